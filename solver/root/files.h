// Files, units and file names of a solver run.
#pragma once
#include <string>
#include <string_view>

// Fixes every unit of the run, opens protocol, listing, input file, model
// database and work files, reads the CODE stamp, `modex` and "sulmtap.def".
// `name` is scratch. Result 0, or 1 after a message in the protocol.
int OPNIOF(std::string& name);
// Left-justifies the input name and applies the command switches ("/t"
// trace, "/d" debug prints). Result 0, or 1 when the name is empty.
int RFILNAM(std::string& name);
// Value of an environment variable; length = characters before the first
// blank of the value.
void GET_ENVR(std::string_view variable, std::string& value, int& length);
// Moves the text left to its first non-blank character (keeping its size);
// length = position of its last non-blank character, 0 when all blank.
void LEN_STR(std::string& text, int& length, int declared);
// 0 when the name is acceptable, 1 when it holds a ":" not followed by "\".
int TDATNAM(std::string_view name);
// out = name (without trailing blanks) + "." + extension. Result 0 when that
// fits into `maximum` characters, else the length needed (out is then empty).
int TEXTUM(std::string_view name, std::string& out, std::string_view extension, int maximum);

namespace detail {
// The switches given on the command line ("/t", "/d", "/t/d"); here they
// are separate arguments, since "/" separates the folders of a path.
void set_command_switches(std::string_view switches);
// The "sulmtap.def" found by the search (empty when none), with the console
// announcement of the place it was found.
std::string find_sulmtap();
// A run that failed before its input said whether it continues an earlier
// run (an empty, cut or damaged input): the result files of the earlier run
// beside it are removed, so that none is taken for a result of this one. A
// fresh run has removed them already when it read its mode; a
// continuation keeps them.
void drop_results_of_failed_run();
// Folder that stands in for the fixed solver folder of the installation.
std::string fe_folder();
}  // namespace detail
