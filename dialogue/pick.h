// Pick prompts: an element of the plan by a pick of the locator, written into
// the type-ahead line as "row pick-id x y" and read back with the number
// prompts, so a typed or recorded line names the element by its row.
#pragma once
#include <cstdint>
#include <string_view>

int BSPICK(std::string_view prompt, std::int64_t& zeile, std::int64_t& typ, std::int64_t& pickid,
           std::int64_t& objekt, std::int64_t& gruppe);
int BSPICKLC(std::string_view prompt, std::int64_t& zeile, std::int64_t& typ, std::int64_t& pickid,
             std::int64_t& objekt, std::int64_t& gruppe, double& x, double& y,
             const std::int64_t& echo);
int BSPICKSEL(std::string_view prompt, std::int64_t& zeile, std::int64_t& typ,
              std::int64_t& pickid, std::int64_t& objekt, std::int64_t& gruppe);

namespace kdialog {
// Current-scale check of the pick prompts (1; 0 while BSPICKSEL runs).
extern std::int64_t MASSSTAB_PRUEFUNG;
}  // namespace kdialog
