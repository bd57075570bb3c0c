// What a plan file's directory holds: the plans listed in it, whether a
// plan is there, and plans whose header or fields lost their names. Asked by
// the save, the backup and the plan choice alike; nothing here writes. And
// the one way a file that another program may be saving into is read.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kplan {
inline constexpr std::int64_t kPlanListeMax = 1000;
// The names of the plans in file (entries "PL_" with data), at most 1000,
// in directory order. 0 done, 1 the file could not be searched.
int plannamen(std::string_view file, std::vector<std::string>& namen);
// True when the plan has a header dataset with data in file; r receives 2
// when the lookup failed.
bool plan_vorhanden(std::string_view file, std::string_view name, int& r);
// The names under which file holds a plan's element or point field with
// data but no header with data (the header's name was damaged): such a plan
// is listed as damaged, it cannot be read. 0 done, 1 the file could not be
// searched.
int plaene_ohne_kopf(std::string_view file, std::vector<std::string>& namen);
// True when file holds neither an element nor a point field with data under
// the plan's name (a plan without elements, or a header whose name was
// damaged while its fields kept theirs).
bool ohne_felder(std::string_view file, std::string_view name);
// Runs lesen, reads of the file (program path) through the record database,
// so that they never see a save of another program half done: a file that
// this program only reads (another holds it) is read before or after such
// a save, the wait said on the prompt line ("..., bitte warten"; Escape
// breaks it off). 0 read; 1 not read, said on the message line: the wait
// was broken off, or the journal of a save cut off by a crash is beside the
// file, which only a program that may write the file rolls back.
int ungestoert_lesen(std::string_view file, const std::function<void()>& lesen);
}  // namespace kplan
