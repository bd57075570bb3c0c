// Choosing and reading a plan, copying the plan in memory under a new name,
// discarding it, and deleting a plan from the project file.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kplan {
// Free directory entries a copy or a new plan needs at least.
inline constexpr std::int64_t kFreieEintraegeMin = 21;
// 0 when the project file's directory has room for another plan; 1 when it
// cannot be queried or is full (then said, with what the user can do).
int platz_fuer_plan();
// The plans that the backup file holds and the project file does not (its
// plans given: im_projekt), sorted: work of a run that ended without saving
// (a new plan, a renamed one). None while another program holds the project
// file, in the one-plan mode, or without a backup file.
std::vector<std::string> nur_in_sicherung(const std::vector<std::string>& im_projekt);
// Names those plans of the open project (the message line, and a box with
// all of them and what to do); nothing when there are none.
void nur_in_sicherung_nennen();
}  // namespace kplan

int PLAN_LESEN(const std::int64_t& mode, std::string_view name);
int QPLAN(const std::int64_t& mode, std::string& name);
int PLLES_WAHL();
int PLLES_S64();
int PLKOPIE();
int PLWEG(const std::int64_t& ask);
int PLLOE();
int PL_LOE(std::string_view file, std::string_view name);
