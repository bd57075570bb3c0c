// Replacing a file safely: the new content goes to a temporary file in the
// same folder and is renamed over the old file only when it is complete.
#pragma once
#include <string>
#include <string_view>

namespace kbase {

// A file written whole or not at all. The writer writes into temp_path(), a
// fresh file in the target's folder (with the old file's permissions, or
// 0644); commit() flushes it to disk and renames it over the target. Without
// a commit, or when it fails, the temporary file is removed and the target
// stays as it was. error() keeps the system's reason (an errno value) of the
// first step that failed.
class WholeFile {
 public:
  // native: the target (a native path). Missing folders are created when
  // make_folders is true.
  explicit WholeFile(std::string native, bool make_folders = false);
  ~WholeFile();
  WholeFile(const WholeFile&) = delete;
  WholeFile& operator=(const WholeFile&) = delete;
  // False when no temporary file could be made.
  bool ok() const { return fd_ >= 0 || committed_; }
  const std::string& temp_path() const { return tmp_; }
  // The open temporary file (-1 when there is none); a writer that opens
  // temp_path() itself may leave it unused.
  int fd() const { return fd_; }
  // Writes all of content at the end of the temporary file. 0 / 1.
  int write(std::string_view content);
  // The writing failed elsewhere (a stream, a library): its reason is kept
  // (0: none known) and commit() will not put the file in place.
  void fail(int err);
  // Puts the temporary file in place. 0 done, 1 failed (target unchanged).
  int commit();
  int error() const { return err_; }

 private:
  void take(int err);
  std::string target_, tmp_;
  int fd_ = -1, err_ = 0;
  bool failed_ = false, committed_ = false;
};

// Writes content to the native path through a temporary file in the same
// folder (created with the old file's permissions, or 0644), flushes it to
// disk and renames it over the path. Missing folders are created when
// make_folders is true. Result 0 done, 1 failed: the old file is then
// unchanged, the temporary file removed, and errno holds the system's
// reason of the step that failed (0 when there is none).
int replace_file(const std::string& native, std::string_view content, bool make_folders = false);

// The user's words (UTF-8) for why a write failed, from the system's reason
// (errno): "Datenträger voll", "keine Schreibberechtigung", "Datenträger
// schreibgeschützt", "Dateigröße über der erlaubten Grenze",
// "Ein-/Ausgabefehler des Datenträgers"; empty for any other reason.
std::string_view write_failure_reason(int err);

// A failure message with the system's reason: the text (8-bit, trailing
// blanks dropped), the name when one is given, and the user's words for err
// in brackets. A bracket at the end of the text (a guess such as "(Datei
// schreibgeschützt ?)") gives way to them; where err has no words the
// message stays as it is.
std::string failure_text(std::string_view text, int err, std::string_view name = {});

// Appends content to the end of an existing file (native path) as one
// piece: when a write fails the file is cut back to its length before, so
// that it never ends in a part of the content. Result 0 done, 1 failed with
// errno holding the system's reason.
int append_whole(const std::string& native, std::string_view content);

// Creates the folder and its missing parents (native path). Result 0 when the
// folder exists afterwards, 1 otherwise.
int make_folders(const std::string& native);

}  // namespace kbase
