// The drawing of FE supports and hinges.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>

#include "core/base/fixtext.h"
#include "core/drawdb/fields.h"
#include "core/system/fe_modell.h"
#include "drawing/gemeinsam.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/lager.h"
#include "graphics/primitive.h"

namespace {

using I8 = std::int64_t;

// 1 fixed, 2 spring, 0 free.
I8 zustand(double v) {
  // Measured values count as fixed only within 0.01 of -1.0, and as a spring only above 0.1.
  // Whatever remains is drawn as free, so a stiffness of 0.05 gets no label.
  if (std::fabs(v + 1.0) < 0.01) return 1;
  if (v > 0.1) return 2;
  return 0;
}

I8 nint(double v) { return static_cast<I8>(std::llround(v)); }

std::string feder(std::int64_t nr, std::string_view text, double v) {
  return kzeichnen::txt(nr, text) + " " + kzeichnen::zahltext(v, 1);
}

// Point j of k equal steps from end 1 (j = 0) to end 2 (j = k). k must not be 0; both callers
// clamp it to at least 1.
void punkt_auf_linie(const FEL_AKTUELL_t& a, I8 j, I8 k, double& x, double& y) {
  x = a.x1 + static_cast<double>(j) * (a.x2 - a.x1) / static_cast<double>(k);
  y = a.y1 + static_cast<double>(j) * (a.y2 - a.y1) / static_cast<double>(k);
}

void platte(const kfe::Stift& s, double h, double c) {
  const auto& a = FEL_AKTUELL;
  const I8 z[3] = {zustand(a.wert(1)), zustand(a.wert(2)), zustand(a.wert(3))};
  static constexpr std::int64_t einzeln_nr[3] = {7072, 7073, 7074}, linie_nr[3] = {7075, 7076, 7077};
  static constexpr std::string_view einzeln_txt[3] = {"Fz(kN/m)=", "Fdx(kNm/rad)=", "Fdy(kNm/rad)="};
  static constexpr std::string_view linie_txt[3] = {"Fz(kN/m²)=", "Fdx(kNm/m/rad)=", "Fdy(kNm/m/rad)="};
  if (a.art != 2) {
    const double t = a.real1 * std::numbers::pi / 180.0;
    // Three label places below the support, 1.3 character heights apart, turned with it about the
    // support point. With h = 0.35 and c = 1 they lie 0.7, 2.0 and 3.3 below it.
    double x[3] = {a.x1, a.x1, a.x1};
    double y[3] = {a.y1 - 2.0 * h, a.y1 - 2.0 * h - 1.3 * c, a.y1 - 2.0 * h - 2.6 * c};
    kfe::drehen(3, x, y, a.x1, a.y1, t);
    // The up vector runs from the lowest, already turned label place to the support, so the text
    // follows the support's angle. It must be taken after the turn.
    GSCHUP(a.x1 - x[2], a.y1 - y[2]);
    GSTXAL(kAlMitte, kAlOben);
    // Counts used places, not directions: if only the third direction is a spring, its label moves
    // up to the first place.
    int frei = 0;
    for (int i = 0; i < 3; ++i) {
      if (z[i] != 2) continue;
      s.text(feder(einzeln_nr[i], einzeln_txt[i], a.wert(i + 1)), x[frei], y[frei], a.real1);
      ++frei;
    }
    // The symbol takes the angle in radians (t), while the label text above takes degrees (real1).
    FEL_SYMBOL_PLATTE(z[0], z[1], z[2], a.x1, a.y1, h, t, s);
    return;
  }
  const double dx = a.x2 - a.x1, dy = a.y2 - a.y1, l = std::hypot(dx, dy);
  const double w = std::atan2(dy, dx);
  if (z[0] == 2 || z[1] == 2 || z[2] == 2) {
    std::string t;
    for (int i = 0; i < 3; ++i) {
      if (z[i] != 2) continue;
      if (!t.empty()) t += "  ";
      t += feder(linie_nr[i], linie_txt[i], a.wert(i + 1));
    }
    if (t.size() > 100) t.resize(100);
    // A line of length 0 is treated as running along x, which avoids dividing by zero and agrees
    // with atan2(0, 0) = 0 in w.
    const double ux = l > 0 ? dx / l : 1.0, uy = l > 0 ? dy / l : 0.0;
    GSCHUP(-uy, ux);
    GSTXAL(kAlMitte, kAlUnten);
    s.text(t, (a.x1 + a.x2) / 2.0 - h * uy, (a.y1 + a.y2) / 2.0 + h * ux, w * 180.0 / std::numbers::pi);
  }
  // Symbols stand about 5h apart with one on each end. A length of 10 with h = 0.35 gives 5.71, so
  // 6 steps and 7 symbols.
  const I8 k = std::max<I8>(1, nint(l / (5.0 * h)));
  for (I8 j = 0; j <= k; ++j) {
    double x = 0, y = 0;
    punkt_auf_linie(a, j, k, x, y);
    FEL_SYMBOL_PLATTE(z[0], z[1], z[2], x, y, h, w, s);
  }
}

void scheibe(const kfe::Stift& s, double h) {
  const auto& a = FEL_AKTUELL;
  const double hh = 2.0 * h;
  // Any magnitude above 0.1 counts as held, so springs look like fixed directions. Column 10
  // matters only when column 9 is held; otherwise the kind stays 1.
  I8 art = 1;
  if (std::fabs(a.wert(1)) > 0.1) art = std::fabs(a.wert(2)) > 0.1 ? 3 : 2;
  const double w = art == 2 ? std::numbers::pi / 2.0 : 0.0;
  if (a.art != 2) {
    FEL_SYMBOL_SCHEIBE(art, a.x1, a.y1, hh, w, s);
    return;
  }
  const I8 k = std::max<I8>(1, nint(std::hypot(a.x2 - a.x1, a.y2 - a.y1) / (4.0 * hh)));
  for (I8 j = 0; j <= k; ++j) {
    double x = 0, y = 0;
    punkt_auf_linie(a, j, k, x, y);
    FEL_SYMBOL_SCHEIBE(art, x, y, hh, w, s);
  }
}

}  // namespace

void FEL_SYMBOL_PLATTE(const std::int64_t& s1, const std::int64_t& s2, const std::int64_t& s3, const double& x,
                       const double& y, const double& h, const double& winkel, const kfe::Stift& stift) {
  // Without a spring in s2 or s3 the symbol stays parallel to the axes, even on a sloping line.
  const double w = s2 == 2 || s3 == 2 ? winkel : 0.0;
  // Turns a polyline about (x, y) and draws it. The buffers take five points, just enough for the
  // closed square, which repeats its first corner; a longer list would overrun them.
  auto zug = [&](std::initializer_list<std::pair<double, double>> p) {
    double px[5], py[5];
    int n = 0;
    for (auto [u, v] : p) px[n] = u, py[n++] = v;
    kfe::drehen(n, px, py, x, y, w);
    stift.linie(n, px, py);
  };
  zug({{x - h, y - h}, {x + h, y - h}, {x + h, y + h}, {x - h, y + h}, {x - h, y - h}});
  if (s1 > 0) {
    zug({{x - h, y - h}, {x + h, y + h}});
    zug({{x + h, y - h}, {x - h, y + h}});
  }
  if (s3 > 0) zug({{x + h, y + h}, {x, y + 2.0 * h}, {x - h, y + h}});
  if (s2 > 0) zug({{x + h, y - h}, {x + 2.0 * h, y}, {x + h, y + h}});
}

void FEL_SYMBOL_SCHEIBE(const std::int64_t& art, const double& x, const double& y, const double& h,
                        const double& winkel, const kfe::Stift& stift) {
  // A triangle with its tip on the supported point and its base h below; the roller line follows
  // another h/2 further down. Both turn about the tip.
  double px[4] = {x, x - h, x + h, x}, py[4] = {y, y - h, y - h, y};
  kfe::drehen(4, px, py, x, y, winkel);
  stift.linie(4, px, py);
  if (art == 3) return;
  double lx[2] = {x - h, x + h}, ly[2] = {y - 1.5 * h, y - 1.5 * h};
  kfe::drehen(2, lx, ly, x, y, winkel);
  stift.linie(2, lx, ly);
}

namespace kfe {

void gelenk_zeichnen(const Stift& s, double hh) {
  const auto& a = FEL_AKTUELL;
  double lx = 0, ly = 0, ux = 0, uy = 1;
  if (a.art == 2) {
    const double dx = a.x2 - a.x1, dy = a.y2 - a.y1, l = std::hypot(dx, dy);
    // Shorter lines than 0.001 have no usable direction and are drawn as if they ran along y.
    double ex = 0, ey = 1;
    if (l > 0.001) ex = dx / l, ey = dy / l;
    // The offset to the right of the line: for a line along +x it is (0, -hh). The label therefore
    // sits on the opposite, left edge, with its up vector pointing away from the band.
    const double nx = hh * ey, ny = -hh * ex;
    const double x[5] = {a.x1 + nx, a.x2 + nx, a.x2 - nx, a.x1 - nx, a.x1 + nx};
    const double y[5] = {a.y1 + ny, a.y2 + ny, a.y2 - ny, a.y1 - ny, a.y1 + ny};
    s.linie(5, x, y);
    lx = (a.x1 + a.x2) / 2.0 - hh * ey;
    ly = (a.y1 + a.y2) / 2.0 + hh * ex;
    ux = -ey, uy = ex;
  } else {
    const double x[5] = {a.x1 - hh, a.x1 + hh, a.x1 + hh, a.x1 - hh, a.x1 - hh};
    const double y[5] = {a.y1 - hh, a.y1 - hh, a.y1 + hh, a.y1 + hh, a.y1 - hh};
    s.linie(5, x, y);
    lx = a.x1, ly = a.y1 + hh;
  }
  // Codes come in pairs that share a label, such as -2 and -5. An unlisted code leaves the text
  // empty, but the outline is still drawn.
  const I8 code = nint(a.wert(1));
  std::string t;
  if (code == -2 || code == -5) t = kzeichnen::txt(7078, "M-Gelenk");
  else if (code == -3 || code == -6) t = kzeichnen::txt(7079, "V-Gelenk");
  else if (code == -4 || code == -7) t = kbase::pad(kzeichnen::txt(7080, "Schlitz "), 8);
  GSCHUP(ux, uy);
  GSTXAL(kAlMitte, kAlUnten);
  // Recovers the text angle from the up vector: (0, 1) gives 0 degrees, (-1, 0) gives 90.
  s.text(t, lx, ly, std::atan2(-ux, uy) * 180.0 / std::numbers::pi);
}

}  // namespace kfe

// Row n only selects the segment and the pen. Geometry and values come from FEL_AKTUELL, so the
// record must already hold that row.
int FELAUS(const std::int64_t& n) {
  if (n < 1) return 1;
  kzeichnen::segment_auf(n, 22);
  const kfe::Stift s = kfe::stift(n);
  // A reference, so replacing a factor of 0 or less by 1.0 also changes the global value for later
  // drawing.
  double& f = FE_GLOBALS.zf_lager;
  if (f <= 0.0) f = 1.0;
  gint fehler = 0;
  double c = 0;
  GQCHH(fehler, c);
  GSCHXP(0.8);
  GSCHSP(-0.1);
  // Symbol size follows the current character height: c = 0.5 with factor 1 gives h = 0.175.
  const double h = 0.35 * f * c;
  switch (FE_MODELL.FE_MODELLART) {
    case 0:
      // Separates supports from hinges by column 9: a fixed support holds -1.0 and passes, while
      // hinge codes start at -2 and fall through to the hinge drawing.
      if (FEL_AKTUELL.wert(1) >= -1.01)
        platte(s, h, c);
      else
        kfe::gelenk_zeichnen(s, h / 2.0);
      break;
    case 1: scheibe(s, h); break;
    default: break;
  }
  kzeichnen::segment_zu();
  return 0;
}
