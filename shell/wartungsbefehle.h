// The maintenance command that opens one of the installation's editable
// system files (presets, macros, menus, commands, colours, the error file)
// in the text editor, and the listing of the command names.
#pragma once
#include <cstdint>
#include <string>

// Group 10 number 7: choice of the file, then the editor. Result 0, or 1
// when the user's copy of the file could not be made (said).
int STANDARDDATEI_EDITIEREN();
// Group 10 number 8: the command names five to a page on the message line,
// the next page while the answer is JA. Result 0.
int KOMMANDOLISTE();
// Group 10 number 14: the repair tools for damaged plan data (lines that
// nothing refers to, element rows by pick or index, points and data
// elements nothing uses, texts, the toolbar files). 0, or 1 for an unknown
// choice.
int PROGRAMMIERER();

namespace kshell {
// The file the editor gets for entry k (1..15) of the choice: the copy the
// program reads. A file the program writes into the user's folders is
// copied there from the installation first (whole or not at all), so that
// an edit takes effect and the installation stays as installed. The name as
// the program names files, as the file is named on the disk; "" when that
// copy could not be made, with the failure in *fehler. A list file the
// presets name by its full path is that file.
std::string standarddatei(int k, std::string* fehler = nullptr);
// Page k (from 1) of the command list: five names of 15 characters
// separated by one blank (entries beyond the count blank).
std::string kommandoseite(std::int64_t k);
// The 13 integer columns of an element row as the inspection shows them.
std::string elementzeile(std::int64_t row);
}  // namespace kshell
