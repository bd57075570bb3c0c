// A new plan in memory (scale, sheet format, orientation, name, origin) and
// the change of the open plan's main scale, sheet size, orientation or name.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kplan {
// Highest index of the sheet-format table, and the number of built-in
// formats after the free size.
inline constexpr std::int64_t kFormateMax = 30;
inline constexpr std::int64_t kFormateEingebaut = 5;
inline constexpr std::size_t kFormatname = 10;
// Presets the built-in formats and appends those of a further-formats file
// ("DINFMT.CAD": per format a record with the 10-character name and a
// free-format record with the long and the short side in metres). Each pair
// read completely appends one format; reading stops at the end of the file,
// at a record that cannot be read as two positive sides, or when the table
// is full. An empty path presets only. The number of formats appended.
std::int64_t blattformate_lesen(std::string_view pfad);
}  // namespace kplan

// Sheet formats 0..30: name (10 characters, held without trailing blanks),
// long and short side in metres; entry 0 is the free size. anzahl = entries
// after entry 0.
struct BLATTFORMATE_t {
  std::array<std::string, kplan::kFormateMax + 1> name;
  std::array<double, kplan::kFormateMax + 1> lang{};
  std::array<double, kplan::kFormateMax + 1> kurz{};
  std::int64_t anzahl = kplan::kFormateEingebaut;
  BLATTFORMATE_t();
};
extern BLATTFORMATE_t BLATTFORMATE;

// The sheet format of the plan in memory (index 0..30 into BLATTFORMATE).
std::int64_t& CI_BLATTFORMAT();

int PLNEU();
int PLAN_AENDERN();
int QFORMAT(std::string_view prompt, std::int64_t& format);
