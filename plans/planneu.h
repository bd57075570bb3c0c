// A new plan in memory (scale, sheet format, orientation, name, origin) and
// the change of the open plan's main scale, sheet size, orientation or name.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kplan {
inline constexpr std::int64_t kFormateMax = 30;
}  // namespace kplan

// Sheet formats 0..30: name, long and short side in metres; entry 0 is the
// free size. anzahl = entries after entry 0.
struct BLATTFORMATE_t {
  std::array<std::string, kplan::kFormateMax + 1> name;
  std::array<double, kplan::kFormateMax + 1> lang{};
  std::array<double, kplan::kFormateMax + 1> kurz{};
  std::int64_t anzahl = 5;
  BLATTFORMATE_t();
};
extern BLATTFORMATE_t BLATTFORMATE;

int PLNEU();
int PLAN_AENDERN();
int QFORMAT(std::string_view prompt, std::int64_t& format);
