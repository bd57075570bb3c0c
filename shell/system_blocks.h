// Shared blocks of the start-up: the folders and the version.
//
// The start-up fills them once, before any routine of the graphics kernel or
// the user dialogue runs. Only the fields that are used so far are here; the
// start-up's own issue adds the rest of the block.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

constexpr std::size_t kCsyschPfad = 1024;   // folder paths
constexpr std::size_t kCsyschPlanname = 40;

struct CSYSCH_t {
  char installordner[kCsyschPfad];  // installation folder, ends in "\"
  char tempordner[kCsyschPfad];     // installation folder followed by "temp\"
  std::int64_t tempordner_laenge = 0;  // without trailing blanks
  char planname[kCsyschPlanname];   // blank when no plan is loaded
  CSYSCH_t();
};
extern CSYSCH_t CSYSCH;

struct CSYSI4_t {
  std::int64_t version = 2703;
  std::int64_t massstab = 0;  // current scale number; below 1: none
};
extern CSYSI4_t CSYSI4;

namespace kshell {
// Sets the installation folder and the temp folder below it ("temp\").
void ordner_setzen(std::string_view installordner);
}  // namespace kshell
