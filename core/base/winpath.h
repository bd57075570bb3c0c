// Windows-style paths ("P:\PROJEKT\HAUS.P64") turned into native paths, and
// the small path helpers that take a path apart.
//
// Paths inside the program are 8-bit texts (code page 1252) written with "\"
// or "/" and an optional drive letter. File names on disk are UTF-8.
// Positions returned here count from 1; 0 means "none".
//
// One conversion: a name is the program's everywhere (also when a routine
// takes a name, opens or makes its file itself: the unit tables, the
// services, the locks, the solver's units). native_path makes the system's
// name of it at the moment it is handed to the system (a system call, or a
// class that takes the system's name: WholeFile, Textleser, replace_file,
// the streams), and that result goes nowhere else. A name the system gives
// (the environment, the user's folders, the program's folder, the
// arguments, a folder listing, a scratch folder under TMPDIR) becomes the
// program's name through windows_path where it enters. See
// docs/core-base.md.
#pragma once
#include <string>
#include <string_view>

namespace kbase {

// What a path is wanted for: to look at what is there (an existence query,
// a read) or to write (a file created or opened for writing, a folder made,
// a file renamed or copied there). Only writing makes a drive's own folder
// (see drive_root).
enum class PathUse { look, write };

// The native (UTF-8) path for a path as the program builds it (8-bit):
// - trailing blanks are dropped, "\" and "/" both separate components,
//   repeated separators count as one;
// - "X:\rest" (and "X:rest") starts at the root configured for drive X
//   (see drive_root: never the file system's root for a drive that no
//   setting maps), its "." and ".." resolved first (resolve_dots: never
//   above the drive's root); a path without a drive stays absolute or
//   relative, its dots left to the system;
// - every component that does not exist under its exact name is looked up
//   case-insensitively in the folder resolved so far (umlauts included);
//   the first component found under neither name, and all after it, keep the
//   name as given. So a new file is created under its given name in the
//   folder so resolved, and an existing case variant is used (overwritten)
//   rather than a second file created beside it.
// A trailing separator is kept. "" for a blank path and for a path on a
// drive that has no folder (see drive_root).
std::string native_path(std::string_view path, PathUse use = PathUse::look);

// The 8-bit program form of a native path: under the root of a drive (the
// configured one, or the drive's own folder, see drive_root) it becomes
// "X:\..." with backslashes; otherwise (also a path whose part below the
// root holds a "." or ".." component, which would then be resolved against
// the root) the native path converted to 8-bit, unchanged. native_path of
// the result is the native path again (a character that code page 1252
// lacks is "?" in the 8-bit form and found again among the names there by
// the case-insensitive look-up).
std::string windows_path(std::string_view native);

// A path on a drive ("X:\..." or "X:...") with its "." and ".." components
// resolved as the system those names come from resolves them: by the
// path's text alone, ".." at the drive's root staying at the root
// ("P:\..\A" is "P:\A", "P:\A\..\.." is "P:\"). Its separators become "\",
// repeated ones count as one, a trailing one is kept. Any other path comes
// back as it is (trailing blanks dropped). The name the program keeps for a
// file the user named (the project file) is this one, so that it names the
// file as it lies.
std::string resolve_dots(std::string_view path);

// The native root folder of a drive letter: a root set with set_drive_root,
// else the environment variable WINKALMO64_DRIVE_<X>, else the entry <X> of
// the section [Drives] of the settings (inifile.h), else the drive's own
// folder "laufwerk-<X>" in the user's data folder (user_data_dir), never the
// file system's root. That folder is made and named once a run through
// system_hooks().message ("Laufwerk P: ist ~/...") when the drive is first
// used to write, never on a look. Without a data folder (no home folder known)
// the drive has no folder: "" is returned, and the first use to write says
// so on the message line ("Laufwerk P: nicht zugeordnet, kein HOME-Ordner
// bekannt"). The result never ends in a separator except for "/" itself; ""
// for a character that is no drive letter.
std::string drive_root(char letter, PathUse use = PathUse::look);
// True when a root for the letter is set or configured (not the drive's own
// folder).
bool drive_configured(char letter);
// Sets (root not empty) or clears (empty) the root of a drive for this run;
// it takes precedence over the environment and the settings files. The
// drive's own folder is named again when it is next used.
void set_drive_root(char letter, std::string_view native_root);

// Position (from 1) of the last "\" or "/" in the path without its trailing
// blanks; 0 when there is none.
std::size_t last_separator(std::string_view path);
// The folder part of a path: everything up to and including its last
// separator (or "X:" when the path is "X:name"); empty when there is none.
std::string_view folder_part(std::string_view path);
// The file name part: everything after the folder part, trailing blanks
// dropped.
std::string_view file_part(std::string_view path);
// Position (from 1, in the whole path) of the dot that starts the extension of
// the file name part; 0 when the file name has no dot. A name that starts
// with its only dot (".profile") has no extension.
std::size_t extension_dot(std::string_view path);
// The extension without its dot ("" when none).
std::string_view extension_of(std::string_view path);
// The path without the extension and its dot.
std::string_view without_extension(std::string_view path);
// The path with its extension replaced by ext (ext without dot; an empty ext
// drops the extension).
std::string with_extension(std::string_view path, std::string_view ext);
// Folder and name joined with one separator: a "\" is put between them unless
// the folder is empty or already ends in a separator or ':'.
std::string join_path(std::string_view folder, std::string_view name);

// True when the path (resolved as native_path does) names an existing file
// or folder.
bool path_exists(std::string_view path);
bool is_directory(std::string_view path);

// Case folding of the 8-bit texts: upper case of a code page 1252 byte
// (a-z, the accented letters including the umlauts, š, œ, ž, ÿ; ß stays).
char upper_l1(char c);
// Equal ignoring case (upper_l1) byte by byte.
bool equal_nocase(std::string_view a, std::string_view b);

}  // namespace kbase
