// The scales of a plan (scale 1 the sheet, scales 2..9 second scales), the
// sheet frame of a scale, the extents of the drawing and the check of typed
// plan names.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kplan {
inline constexpr std::int64_t kRahmenSegment = 400050;
// Viewport of each scale 1..9 ([k][0..3] x-min, x-max, y-min, y-max).
extern std::array<std::array<double, 4>, 10> viewport;
// True while the frame segment of scale k exists.
extern std::array<bool, 10> rahmen_da;
// The start of the next point and pick input (centre of the current scale).
extern double iniloc_x, iniloc_y;
// Window of scale k (1..9) as x-min, x-max, y-min, y-max, and setting it.
double& fx0(std::int64_t k);
double& fx1(std::int64_t k);
double& fy0(std::int64_t k);
double& fy1(std::int64_t k);
double& start_x(std::int64_t k);
double& start_y(std::int64_t k);
double& nenner(std::int64_t k);
std::int64_t& aktueller_massstab();
// Window of scale 1 fitted onto the screen with equal aspect.
void setfenster(double x0, double x1, double y0, double y1);
// Scale 1's viewport taken over from the graphics when the screen fits the
// window itself.
void viewport_abgleichen();
// Sets the initial input positions.
void iniloc_setzen(double x, double y);
}  // namespace kplan

void RAHMEN(const std::int64_t& n);
int PLMAXKOORDS(double& xmin, double& xmax, double& ymin, double& ymax);
int PLMAX();
int TPLNAM(std::string& name);
int MASSTAB_WAHL(std::string_view prompt, double& nenner);
int Q_MASSTAB(std::int64_t& k, double& nenner);
int MASSTAB_SETZEN(const std::int64_t& n);
int MASSTAB_WECHSELN();
int MASSTAB_NEU();
int MASSTAB_AENDERN();
int MASSTAB_LOESCHEN();
int PLM2NEU(const double& nenner, const double& x, const double& y);
int PLM2BEL(const double& nenner);
int PLM2LOE(const std::int64_t& n);
