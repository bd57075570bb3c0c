// Reading a plan into memory: the reset of every plan field, the datasets in
// their fixed order, the conversion of data written by older versions, and
// the windows, viewports and sheet frames of the scales.
#pragma once
#include <cstdint>
#include <string_view>

namespace kplan {
inline constexpr std::int64_t kVersionsAbstand = 70;  // newer data still read
}  // namespace kplan

// 0 plan loaded and drawn; 1 not loaded (a message was shown, no plan open).
// The data version of the plan in memory: the version of the program that
// wrote the plan (or the plan presets) last read; 0 when there was none.
std::int64_t& CI_DATENVERSION();
int PLANLES(std::string_view file, std::string_view name);
void PLFELDINIT();
void PLAN_ALTDATEN_ANPASSEN();
void PLFENSTER();
void PLMITTE_INILOC();
