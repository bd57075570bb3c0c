// Point prompts: a position in the plan from the type-ahead line (absolute,
// "r" relative to the start point, "l"/"w" polar, constants K<n>, vectors
// V<n>) or from the locator, whose position is written into the line as text
// and read back. Catching to existing points and grid rounding apply to
// locator positions (and to every point during playback of a recording).
#pragma once
#include <cstdint>
#include <string_view>

int BSPKT(std::string_view prompt, double& x, double& y, std::int64_t& zeile, const double& x0,
          const double& y0, const std::int64_t& echo);
int BSFANG(std::string_view prompt, double& x, double& y, std::int64_t& zeile, const double& x0,
           const double& y0, const std::int64_t& echo);
int BSRAST(std::string_view prompt, double& x, double& y, const double& x0, const double& y0,
           const std::int64_t& echo);
int BSLOC(std::string_view prompt, double& x, double& y, const double& x0, const double& y0,
          const std::int64_t& echo);
int BSPKT_KANTE(std::string_view prompt, double& x, double& y, const double& x0, const double& y0,
                const std::int64_t& echo);
int BSVEK(double& vx, double& vy, double& x0, double& y0);
void INILOC(double& x, double& y);
void SET_INILOC(const double& x, const double& y);
void INILOC_PICK(double& x, double& y);
void SET_INILOC_PICK(const double& x, const double& y);
void PUNKT_FANGEN(double& x, double& y, std::int64_t& zeile);
void RASTER_RUNDEN(double& x, double& y);

namespace kdialog {
// The plan's range: a point entered by coordinates lies within
// -1e10 .. 1e10 in x and y (the limits of lengths and radii).
inline constexpr double kKoordinatenGrenze = 1e10;
// Catch-marker kind: 1 while BSPKT runs, 2 while BSFANG runs, else 0.
extern std::int64_t FANGART;
// 1 when the point being read came from the locator (or during playback).
extern std::int64_t LOCATOR_FLAG;
// Echo type of the locator wait for an echo mode.
std::int64_t echotyp(std::int64_t echo);
// The workstation of the waits.
std::int64_t warte_wkid();
// The row of the input line in the dialogue area (the last row but one of
// the text grid), where the locator waits echo what is typed.
std::int64_t eingabezeile();
// Inserts a text at the read position, keeping it apart from a following
// item by one blank; " ]" when the answer end would pass 9999.
void einfuegen_getrennt(std::string_view s);
}  // namespace kdialog
