// Finding and reading the system files of the installation, and the small
// text-file helpers that the command-system readers share.
//
// System files are looked up in the folder the caller names (the language or
// the installation folder) and then in the default installation folder, never
// in the current folder (a file planted in a project folder must not change
// the commands). The files that the program itself writes into the
// installation (presets, recent files, user macros and menus, toolbar files,
// speech grammars, colour tables, user sheet formats) go to the user's own
// folders instead and are looked for there first: settings files in the
// user's configuration folder, the others in the user's data folder below the
// same relative folder ("deu/", "user/", ...).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Looks for a system file: the user's copy of a file the program writes, then
// the given folder (a backslash is appended when missing), then the default
// installation folder. 0 found (path = the full path), 1 not found (path
// empty). An existence test that fails counts as a missing file.
int SYSDATEI_SUCHEN(std::string_view name, std::string_view ordner, std::string& pfad);

namespace kshell {

// The installation folder (8-bit, ends in "\") and the language folder.
std::string installordner();
std::string sprachordner();
// Sets the language (1 German, 2 English, 3 French, 4 Italian, 5 Russian;
// others German) and the language folder below the installation folder.
void sprache_setzen(std::int64_t sprache);
// The folder name of a language ("deu\", "eng\", ...).
const char* sprachkuerzel(std::int64_t sprache);

// Where the program writes a file that belongs in the installation or
// language folder: the user's configuration folder for settings files,
// else the user's data folder with the folder relative to the installation.
// Other names are written where the caller says. Result: 8-bit path.
std::string schreibpfad(std::string_view ordner, std::string_view name);
// Writes such a settings file (8-bit path) whole through the settings
// writer, its folders made: a failure is said beside the work with the
// file and the reason and holds until the file is written again, and the
// old file stays. 0 done, 1 failed.
int einstellung_sichern(std::string_view pfad, std::string_view inhalt);
// True for the names the program writes (compared without regard to case).
bool benutzerdatei(std::string_view name);

// The printer pen file beside the screen colours: to read (lesen), the
// user's own copy when there is one, else the installation's; to write, the
// user's copy (the installation may be read-only).
std::string stiftdatei(bool lesen);
// A list file of the general presets (mesh catalogue, list heads): a name
// with a folder is that file; a name alone is looked for in the user folder
// of the installation as SYSDATEI_SUCHEN looks. 0 found (path = the full
// path), 1 not found.
int listendatei_suchen(std::string_view name, std::string& pfad);
// A system file copied into the user's folder (the user's own copy of an
// installation file) through the whole-file writer: the copy is complete or
// not there, never cut. "" done, else the failure (8-bit) with the system's
// reason and the name of the file that could not be read or written.
std::string systemdatei_kopieren(std::string_view quelle, std::string_view ziel);
// Why a language cannot be used: the first of the files the program needs
// (command list, macros, menus, menu bar, toolbars) that neither its folder
// nor the user's own copies hold, or that cannot be read: "Datei fehlt:
// NAME" or the read failure with its reason (8-bit); "" when all are there.
std::string sprache_unvollstaendig(std::int64_t sprache);

namespace detail {

// A text file read line by line (8-bit, without the line ends).
struct Textdatei {
  std::vector<std::string> zeilen;
  bool lesefehler = false;  // reading stopped at an input error
  // For each line: the column (from 1) of its first control character (a
  // tab aside), which became '?'; 0 when it held none.
  std::vector<std::size_t> steuerspalte;
  // What the reader did not take as written, in one message with the
  // file's name (kbase::lesehinweis); "" when it took every line so.
  std::string hinweis;
};
// Characters kept of a line whose values are read list-directed (the
// start-up files, the tablet menus): more than any such line holds, so
// that none is cut.
constexpr std::size_t kZeileGanz = 65536;
// A settings or system file the user may edit (commands, macros, menus,
// menu bar and toolbars, presets, recent files, tablet menus, the start-up
// files): read as the user's editor wrote it (kbase::Textleser: LF, CR LF
// or CR line ends, UTF-8 or Latin-1 lines), each line cut to max
// characters. Path as the program builds it (through kbase::native_path).
// With a tag, a file that is no regular file or fails to read, and the
// lines whose characters the 8-bit texts cannot hold or that held control
// characters, are noted in the error file under the tag with the name and
// why. 0 read (maybe with lesefehler), 1 not read (cannot be opened, or no
// regular file).
int benutzertext_lesen(std::string_view pfad, std::size_t max, std::string_view marke, Textdatei& d);
// The message (8-bit) for such a file that was not read: `fehlt` with the
// name when it is not there ("Datei existiert nicht: P:\MENUE1.CAD"), else
// "Fehler beim Lesen der Datei" with why and the name.
std::string nicht_gelesen_text(std::string_view pfad, const std::string& fehlt);
// Where a menu or macro file holds what its reader cannot take: the first
// line (from 1) and its column (from 1, in the line's characters), 0 and 0
// when there is none.
struct Formfehler {
  std::int64_t zeile = 0;
  std::size_t spalte = 0;
};
// The first place in a menu or macro file that its reader cannot take (of
// the first such line, its first such column): a
// control character (the Textleser made it '?': a binary or damaged file)
// or a tab (the records are read in columns counted in characters, and a
// tab shifts what an editor shows in line) within the columns that the
// reader reads of the line (spalten[i] for line i + 1: 1 of a comment, a
// record's width, 0 of a line not read). A comment and what lies beyond a
// record's columns are not read and break nothing, however long; the
// readers keep no more of a line than its record. Why in warum (UTF-8).
Formfehler formfehler(const Textdatei& d, const std::vector<std::size_t>& spalten, std::string& warum);
// The message (8-bit) for a user's command-system file refused whole at
// such a place: "<art> nicht gelesen, Fehler in Zeile n, Spalte s (warum):
// NAME" (art and warum in UTF-8).
std::string formfehler_text(std::string_view art, const Formfehler& f, std::string_view warum, std::string_view pfad);
// Writes the text atomically (temporary file, then rename), creating missing
// folders. 0 done, 1 failed (the old file is then unchanged).
int textdatei_schreiben(std::string_view pfad, std::string_view inhalt);

// Columns von..bis (from 1) of a line, blank-padded to their width.
std::string spalten(std::string_view zeile, std::size_t von, std::size_t bis);
// Upper case of an 8-bit text (code page 1252 letters, umlauts included).
std::string gross(std::string_view t);
// True when t's first n characters equal anfang (n = anfang's size); false
// when t is shorter.
bool beginnt_mit(std::string_view t, std::string_view anfang);
// Equal over n characters, n the larger length without trailing blanks, at
// most `hoechstens` (texts blank-padded to n for the comparison).
bool gleich_ueber(std::string_view a, std::string_view b, std::size_t hoechstens);

}  // namespace detail
}  // namespace kshell
