// Replacing a file safely: the new content goes to a temporary file in the
// same folder and is renamed over the old file only when it is complete.
#pragma once
#include <string>
#include <string_view>

namespace kbase {

// Writes content to the native path through a temporary file in the same
// folder (created with the old file's permissions, or 0644), flushes it to
// disk and renames it over the path. Missing folders are created when
// make_folders is true. Result 0 done, 1 failed: the old file is then
// unchanged and the temporary file removed.
int replace_file(const std::string& native, std::string_view content, bool make_folders = false);

// Creates the folder and its missing parents (native path). Result 0 when the
// folder exists afterwards, 1 otherwise.
int make_folders(const std::string& native);

}  // namespace kbase
