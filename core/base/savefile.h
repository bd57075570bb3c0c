// Replacing a file safely: the new content is written whole into a
// temporary file in the target's folder before the target changes, and the
// target stays the file the user had (a link followed, its mode, group,
// access ACL, owner and hard links kept).
#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>

namespace kbase {

// A file written whole or not at all. The writer writes through fd() (or,
// for a named temporary file, into temp_path()); commit() flushes the
// content to disk and puts it in the target's place:
// - A symbolic link is followed: the file it points to (at the end of its
//   chain) gets the content, the link stays.
// - A file that this user may not write is refused at once (EACCES, as an
//   in-place write would be); so is anything that is not a plain file.
//   Beside the rights model (see set_rights_model) a file named after it
//   (the model's name without its extension, then '%' or '.': the files the
//   program makes for a project, "HAUS%EG.slm") that has not the rights it
//   gives, or that this user may not write, is replaced where he
//   may put a new file in its place (he may write its folder, and a sticky
//   folder does not keep him from it): the content goes into a new file
//   with the model's rights, renamed over it, which is then his, with one
//   link; otherwise it is written as any other.
// - Normally the temporary file is renamed over the target, with the
//   target's mode, group and access ACL (a new file: the rights model's
//   rights where it lies beside it, see create_like; else the mode the
//   user's umask gives, and the ACL the folder's default gives). Where a rename
//   would not keep the file as it was (a file with further hard links, a
//   file of another owner, a group the user may not give, an ACL that
//   cannot be given to the temporary file), the complete new content is
//   written into the target itself and the old content is put back when
//   that write fails: the target is never left cut.
// - The temporary file has no name while it is written where the file
//   system allows (a killed writer leaves nothing). It is locked, and has
//   the target's group, ACL and mode, before any other program can see it; a
//   named one (".~NAME.~tmp~XXXXXX", also every temporary file where the
//   file system has no files without a name) keeps its lock while its
//   writer lives, and one left by a killed writer is removed, with its
//   journal, by the next write of that name under its lock. Nothing else
//   beside the target is ever removed.
// Without a commit, or when it fails, the target stays as it was. error()
// keeps the system's reason (an errno value) of the first step that failed.
// True for a file name (without folder) of the program's own work files
// beside a user's file: a lock ("NAME-sperre"), a journal ("NAME-journal")
// or a temporary file of this writer (".~NAME.~tmp~XXXXXX"). Lists of the
// user's files never offer them.
bool arbeitsdatei(std::string_view dateiname);

class WholeFile {
 public:
  // native: the target (a native path). Missing folders are created when
  // make_folders is true. named: the temporary file must have a name in the
  // folder (for a writer that opens temp_path() itself).
  explicit WholeFile(std::string native, bool make_folders = false, bool named = false);
  ~WholeFile();
  WholeFile(const WholeFile&) = delete;
  WholeFile& operator=(const WholeFile&) = delete;
  // False when no temporary file could be made (or the target is refused).
  bool ok() const { return fd_ >= 0 || committed_; }
  // The temporary file's path: its name in the folder, or for one without
  // a name the path that reaches it through this process's open file.
  const std::string& temp_path() const { return tmp_; }
  // The open temporary file (-1 when there is none); a writer that opens
  // temp_path() itself may leave it unused.
  int fd() const { return fd_; }
  // The file that takes the content: the target, its links followed.
  const std::string& target() const { return target_; }
  // Writes all of content at the end of the temporary file. 0 / 1.
  int write(std::string_view content);
  // The writing failed elsewhere (a stream, a library): its reason is kept
  // (0: none known) and commit() will not put the file in place.
  void fail(int err);
  // A writer that lost bytes on the way without keeping the system's
  // reason (a stream, a library): the reason is learnt from one byte
  // written behind the end of the temporary file, which fails for the
  // same cause while it lasts (a full disk, the file-size limit), and kept
  // as by fail() (0, none known, when that byte goes through).
  void fail_lost_write();
  // Puts the content in place. 0 done, 1 failed (target unchanged).
  int commit();
  int error() const { return err_; }

 private:
  void take(int err);
  bool make_temp(bool named, const struct stat* alt);
  bool like_target(const struct stat* alt);
  int put_by_rename();
  int put_in_place();
  void drop_temp();
  std::string target_, folder_, tmp_, link_;
  std::string model_;  // a new target's rights model (empty: the umask's)
  int fd_ = -1, err_ = 0;
  bool failed_ = false, committed_ = false, named_ = false, in_place_ = false;
};

// Makes the new file native (EEXIST when a file of that name is there) for
// a file that belongs to the file `like` (both native paths): the crash
// backup of a project file, a journal or a lock beside its file. From its
// first moment it is readable by no more than `like`, and writable by
// whoever may write `like`: it has `like`'s group, access ACL and mode
// (exactly, not narrowed by the umask; made by another user than `like`'s
// owner, its ACL gives that owner his rights by an entry of his own, as far
// as the ACL's mask lets it), without the group's rights where
// the group cannot be given and with the owner's alone where the ACL cannot,
// before it gets its name (made without a name where the file system
// allows, else under its name with the owner's rights alone until it has
// them). Its owner keeps reading and writing it. Where `like` is empty, the
// rights model takes its place when the file lies in the model's folder (see
// set_rights_model); where `like` is missing, or none applies, the umask
// decides, as for any new file. flags: O_RDWR or O_WRONLY. `inhalt` is
// written into it before it gets its name (where the file system makes it
// without one; else right after). The open file, or -1 with errno (nothing
// is left then).
int create_like(const std::string& native, const std::string& like, int flags, std::string_view inhalt = {});

// The rights model: a function that names (a native path; empty: none) the
// file whose rights every new file the program makes in that file's folder
// takes, from its first moment (create_like): in the main program the open
// project file, so that the files made beside a project for it (its solver
// input, results, logs, protocols, lists) are readable by no more than the
// project and writable by whoever may write it; in the solver its input
// file, which the main program made so. A file of the model's own kind (the
// same extension: another project beside a project) is a file of its own and
// takes the umask's rights. A user who may not write the model and is not
// its owner makes no new file beside it (EACCES): its writers could not
// write it, and it would keep them out. nullptr: none, the umask decides.
void set_rights_model(std::function<std::string()> model);

// Opens the native path as ::open(native, flags, 0666) does (flags with
// O_CREAT: the file is made where it is missing), except that a file made
// new gets its rights as create_like(native, "", ...) gives them (the rights
// model's beside it, else the umask's). One that is there, opened with
// O_CREAT to be written beside the rights model and named after it (see
// WholeFile) without its rights, gets
// them first: emptied (O_TRUNC), it is replaced as WholeFile replaces it
// (also one this user may not write); else its owner gives them to it in
// place (rights_like). Elsewhere, or where that cannot be, it keeps its
// own. Of a new file's flags only the access mode counts. The open file, or
// -1 with errno.
int open_or_create(const std::string& native, int flags);

// An existing file that belongs to the file `like` (a native path; fd the
// file, open): where its rights are not `like`'s (its mode not `like`'s
// with the owner's reading and writing, the group's rights for another
// group, another access ACL), it gets `like`'s rights as create_like gives
// them: one wider than `like` is narrowed, so that no one else reads it, and
// one narrower (made by an older build under a narrow umask) is widened to
// them, so that whoever may write `like` may write it. Nothing is done where
// `like` is missing. 0, or -1 with errno when its rights could not be set (a
// file of another owner: EPERM).
int rights_like(int fd, const std::string& like);

// 0 where a writer of this program can put new content in the place of the
// file `native` (a native path, its links followed): one that is there this
// user may write, or that a writer replaces by a new file (see WholeFile);
// with `entfernt` (the file is removed before it is made anew) one he may
// remove (he may write its folder, and a sticky folder does not keep him
// from the file). One that
// is not there he may make (he may write its folder, and the rights model
// lets him, see set_rights_model). A missing folder is not judged here (0):
// the writer names it. Else the reason (errno): EACCES, EISDIR for a
// folder, ENODEV for anything else that is no plain file, ... Nothing is
// changed.
int replace_refused(const std::string& native, bool entfernt = false);

// A file that is there and belongs to the file `like` (both native paths;
// a crash backup beside its project file) but has not the rights that
// create_like gives, and that this user may not give it (another's, or one
// he may not write): where he may put a new file in its place, its content
// goes into a new file of his with those rights, renamed over it (one link,
// he its owner). No change under way may be in it (a journal rolled back
// first, no other program writing it). 0 done or nothing to do; -1 with
// errno when the copy failed (the file unchanged).
int copy_with_rights_of(const std::string& native, const std::string& like);

// Writes content to the native path as WholeFile does. Missing folders are
// created when make_folders is true. Result 0 done, 1 failed: the old file
// is then unchanged, and errno holds the system's reason of the step that
// failed (0 when there is none).
int replace_file(const std::string& native, std::string_view content, bool make_folders = false);

// The folder part of a native path ("." for a bare name, "/" at the root),
// the name behind it, and a name in a folder.
std::string folder_of(const std::string& p);
std::string name_of(const std::string& p);
std::string in_folder(const std::string& folder, const std::string& name);

// The file a native path names at the end of its chain of symbolic links
// (relative links resolved from their own folder); a missing file is named
// where it would be made. Empty, with errno, for a chain without end.
std::string follow_links(const std::string& native);

// The program's own reason, given as an errno value where a file is not
// made: it would lie beside a project file that this user may only read
// (no file of his is made there; see model_for in savefile.cpp).
inline constexpr int kNebenNurGelesenemProjekt = 4097;

// The user's words (UTF-8) for why a file could not be written, from the
// system's reason (errno; kNebenNurGelesenemProjekt: "Projektdatei nur zum
// Lesen geöffnet"): "Datenträger voll", "keine Schreibberechtigung",
// "Datenträger schreibgeschützt", "Dateigröße über der erlaubten Grenze",
// "Ein-/Ausgabefehler des Datenträgers", "Ordner nicht vorhanden", "ist ein
// Ordner", "Name zu lang", ...; empty for any other reason.
std::string_view write_failure_reason(int err);
// The same for a file that could not be read: "nicht vorhanden", "keine
// Leseberechtigung", "ist ein Ordner", "Ein-/Ausgabefehler des
// Datenträgers", "Name zu lang", "Verweise ohne Ende", ...; empty for any
// other reason.
std::string_view read_failure_reason(int err);

// A failure message with the system's reason: the text (8-bit, trailing
// blanks dropped, and a colon or full stop at its end where something
// follows), the user's words for err in brackets, and
// after a colon the name when one is given ("Fehler beim Schreiben in die
// Datei (Datenträger voll): P:\X\ALT.TXV"): the reason comes before the
// name, which a narrow message line cuts. A bracket at the end of the text
// (a guess such as "(Datei schreibgeschützt ?)") gives way to the reason;
// where err has no words the text is left without one.
std::string failure_text(std::string_view text, int err, std::string_view name = {});
// The same for a file that could not be read ("Fehler beim Öffnen der Datei
// (keine Leseberechtigung): P:\X\PUNKTE.DAT").
std::string read_failure_text(std::string_view text, int err, std::string_view name = {});
// The same with the user's words (UTF-8, empty: none) given.
std::string failure_text_words(std::string_view text, std::string_view warum, std::string_view name = {});

// Appends content to the end of an existing file (native path) as one
// piece, at its end as it is at that moment (O_APPEND: pieces of two
// writers never overwrite one another): when a write fails the file is cut
// back to its length before, so that it never ends in a part of the
// content. Result 0 done, 1 failed with errno holding the system's reason.
int append_whole(const std::string& native, std::string_view content);

// Creates the folder and its missing parents (native path). Result 0 when the
// folder exists afterwards, 1 otherwise.
int make_folders(const std::string& native);

namespace detail {
// For tests of failure paths: the next flush to disk of a file written
// whole fails with err, once (0: none).
void inject_sync_fault(int err);
// The next link of a temporary file into the folder fails with err, once.
void inject_link_fault(int err);
// Temporary files are made as on a file system without files without a
// name (true) or as the file system allows (false).
void without_tmpfile(bool ohne);
// The next giving of a file's access ACL to its temporary file (or to a
// file made by create_like) fails with err, once.
void inject_acl_fault(int err);
// The same for the next giving of a file's group, and of its mode.
void inject_chown_fault(int err);
void inject_chmod_fault(int err);
// f is called once, with the name, at the moment the next temporary file,
// or the next file made by create_like, gets its name in the folder (before
// the writer goes on), so that a test can hold a writer there or look at
// the file; nullptr: none.
void on_temp_named(void (*f)(const std::string& path));
}  // namespace detail

}  // namespace kbase
