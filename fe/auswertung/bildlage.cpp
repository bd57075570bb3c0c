#include "fe/auswertung/bildlage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "core/base/fixtext.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/system/errorfile.h"
#include "dialogue/auswahl.h"
#include "dialogue/meldezeile.h"
#include "dialogue/punkte.h"
#include "drawing/gemeinsam.h"
#include "fe/auswertung/modellumriss.h"
#include "fe/auswertung/texte.h"
#include "fe/auswertung/zustand.h"
#include "graphics/eingabewarten.h"
#include "graphics/gks.h"
#include "graphics/segmentgrenzen.h"
#include "plans/check.h"
#include "plans/massstab.h"
#include "plans/planneu.h"
#include "plans/projekt.h"

namespace kausw {
Bezugsmarke BEZUGSMARKE;
Planbilder PLANBILDER;
}  // namespace kausw

namespace {
using I8 = std::int64_t;

// The rubber band around the cursor, switched off on every way out.
struct Gummiband {
  Gummiband(double hw, double hh) {
    const gint gruppen = 1, punkte[1] = {5};
    const double dx[5] = {-hw, hw, hw, -hw, -hw}, dy[5] = {-hh, -hh, hh, hh, -hh};
    LOC_DEF(gruppen, punkte, dx, dy);
  }
  ~Gummiband() { LOC_DEF(0, nullptr, nullptr, nullptr); }
  Gummiband(const Gummiband&) = delete;
  Gummiband& operator=(const Gummiband&) = delete;
};

int alle_knoten(I8 modus) {
  auto& m = AUSW_MODELL;
  const I8 n = AUSW_ZUSTAND.numnp();
  const double blick[3] = {AUSW_ZUSTAND.xb, AUSW_ZUSTAND.yb, AUSW_ZUSTAND.zb};
  if (n < 1 || m.xp.size() < static_cast<std::size_t>(n + 1) || m.x.size() < static_cast<std::size_t>(n + 1))
    return 1;
  return PAPERW(modus, m.xp.data() + 1, m.yp.data() + 1, m.x.data() + 1, m.y.data() + 1, m.z.data() + 1, n, blick);
}

int fehlschlag() {
  GKSINFO("<AUSW>, PLAZIERE_BILD");
  return 1;
}

// The extent of the loaded model's nodes (x, y) when the plan shows the
// model's input: an element of an FE input class on a layer that is shown.
// False when it does not (a result plan of its own, the input hidden).
bool modell_im_plan(double modell[4]) {
  const auto& e = std::as_const(E_FELD);
  bool gezeigt = false;
  for (I8 r = 1; r <= e.anzahl && !gezeigt; ++r)
    gezeigt = e.typ(r) >= kdb::TYP_FE_ELEMENT && e.typ(r) <= kdb::TYP_FE_WANDLINIE && e.I(r, 6) > 0;
  const auto& m = AUSW_MODELL;
  const I8 n = AUSW_ZUSTAND.numnp();
  if (!gezeigt || n < 1 || m.x.size() < static_cast<std::size_t>(n + 1) || m.y.size() < static_cast<std::size_t>(n + 1))
    return false;
  const auto [xa, xe] = std::minmax_element(m.x.begin() + 1, m.x.begin() + n + 1);
  const auto [ya, ye] = std::minmax_element(m.y.begin() + 1, m.y.begin() + n + 1);
  modell[0] = *xa, modell[1] = *ya, modell[2] = *xe, modell[3] = *ye;
  return true;
}

// The frames of the pictures already placed in the current plan.
std::vector<kausw::Bildrahmen>& bilder_im_plan() {
  auto& b = kausw::PLANBILDER;
  const std::string plan = PROJEKTPFADE.projektdatei + '|' + std::string(kbase::trim_right(kdb::plan_name()));
  if (b.plan != plan) b = {plan, {}};
  return b.rahmen;
}

// What the plan holds beside the model, one box per element on the sheet
// of the current scale: the pictures of this run and of earlier ones
// (their edges, texts, fills, numbers and headings) and whatever else is
// drawn there. The plan keeps no word of which picture an element belongs
// to (a picture is many objects, and the contour plots share group 501),
// but a picture's elements lie over its whole frame, so their boxes stand
// for it; a gap between them that takes a whole picture with the distance
// all round is room indeed. Not counted: the FE input, whatever reaches
// over the model's extent (the drawing the model was put on), as a move
// beside the model leaves them anyway, and marks (the reference mark is a
// point of the first picture, not a picture).
// The boxes are those the elements' segments hold, as for the fit of the
// sheet; one pass over the field.
std::vector<kausw::Bildrahmen> belegt(const double modell[4]) {
  std::vector<kausw::Bildrahmen> boxen;
  const gint k = gint(kplan::aktueller_massstab());
  if (k < 1 || k > 9 || !(GKS_TRANSFORMATION.sx[k] > 0.0) || !(GKS_TRANSFORMATION.sy[k] > 0.0)) return boxen;
  const auto& e = std::as_const(E_FELD);
  for (I8 r = 1; r <= e.anzahl; ++r) {
    double b[4];
    const I8 t = e.typ(r);
    if (!e.live(r) || t == kdb::TYP_MARKE || (t >= kdb::TYP_FE_ELEMENT && t <= kdb::TYP_FE_WANDLINIE) ||
        !kgks::segment_sichtbar(gint(r)) || !kgks::segment_grenzen(gint(r), b))
      continue;
    double x0, y0, x1, y1;
    GKNDWC(b[0], b[2], x0, y0, k);
    GKNDWC(b[1], b[3], x1, y1, k);
    const kausw::Bildrahmen f{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
    if (f.xmin < modell[2] && f.xmax > modell[0] && f.ymin < modell[3] && f.ymax > modell[1]) continue;
    boxen.push_back(f);
  }
  return boxen;
}

// The room a caption under a picture takes on the sheet in plan units at
// the scale `mass`.
double unterschrift(double mass) {
  return kausw::kUnterschriftZeilen * kausw::kUnterschriftAbstand * kausw::kUnterschriftHoehe *
         AUSW_ZUSTAND.zahlenfaktor * mass;
}

// The sheet the plan is printed on, in units of the current scale `mass`:
// its format at that scale, the long side along the window's longer one
// (as Q_PLFORMAT reads the orientation). Where the plan is laid out on it
// the window is that sheet; a fit of the drawing (plmax) makes the window
// the drawing's extent, which is no sheet: so the sheet of the format's
// size lies centred on the window, shifted the least so that the model
// lies on it (centred on the model where the model is the larger). A plan
// of the free format keeps no word of its sides: its window stands for
// the sheet. False when the plan has no window.
bool blatt_im_plan(const double modell[4], double mass, kausw::Bildrahmen& blatt) {
  if (Q_WINDOW(blatt.xmin, blatt.ymin, blatt.xmax, blatt.ymax) != 0 || !(blatt.xmax > blatt.xmin) ||
      !(blatt.ymax > blatt.ymin))
    return false;
  I8 format = 0, lage = 1;
  if (Q_PLFORMAT(format, lage) != 0 || format < 1 || format > BLATTFORMATE.anzahl) return true;
  const auto f = static_cast<std::size_t>(format);
  double w = BLATTFORMATE.lang[f] * mass, h = BLATTFORMATE.kurz[f] * mass;
  if (!(w > 0.0) || !(h > 0.0)) return true;
  if (lage == 2) std::swap(w, h);
  // One axis: the window a..b, the model m0..m1, the sheet's length l.
  auto legen = [](double a, double b, double m0, double m1, double l, double& von, double& bis) {
    const double c = m1 - m0 <= l ? std::clamp(0.5 * (a + b), m1 - 0.5 * l, m0 + 0.5 * l) : 0.5 * (m0 + m1);
    von = c - 0.5 * l;
    bis = c + 0.5 * l;
  };
  legen(blatt.xmin, blatt.xmax, modell[0], modell[2], w, blatt.xmin, blatt.xmax);
  legen(blatt.ymin, blatt.ymax, modell[1], modell[3], h, blatt.ymin, blatt.ymax);
  return true;
}

}  // namespace

namespace kausw {

Verschiebung neben_das_modell(double& px, double& py, double hw, double hh, const double modell[4], double abstand,
                              const std::vector<Bildrahmen>& bilder, const Bildrahmen* blatt) {
  const bool ueber = px - hw < modell[2] && px + hw > modell[0] && py - hh < modell[3] && py + hh > modell[1];
  if (!ueber) return Verschiebung::keine;
  // A frame nearer than the distance is in the way; a little slack, so
  // that a frame put at exactly the distance counts as clear.
  const double spiel = 1e-9 * std::max(1.0, abstand);
  // Each direction d (right, left, above, below) in axes of its own: u
  // along the move, growing, v across it. A rectangle as u-min, u-max,
  // v-min, v-max.
  using Strecken = std::array<double, 4>;
  auto achsen = [](int d, const Bildrahmen& b) -> Strecken {
    if (d == 0) return {b.xmin, b.xmax, b.ymin, b.ymax};
    if (d == 1) return {-b.xmax, -b.xmin, b.ymin, b.ymax};
    if (d == 2) return {b.ymin, b.ymax, b.xmin, b.xmax};
    return {-b.ymax, -b.ymin, b.xmin, b.xmax};
  };
  const Bildrahmen m{modell[0], modell[1], modell[2], modell[3]};
  int beste = -1;
  double bx = px, by = py, weite = 0.0;
  std::vector<std::pair<double, double>> sperren;
  for (int d = 0; d < 4; ++d) {
    const double hu = d < 2 ? hw : hh, hv = d < 2 ? hh : hw;
    double u = achsen(d, m)[1] + abstand + hu, v = d < 2 ? py : px;
    double u_max = std::numeric_limits<double>::infinity();
    if (blatt) {
      const Strecken f = achsen(d, *blatt);
      if (f[3] - f[2] < 2.0 * hv) continue;
      v = std::clamp(v, f[2] + hv, f[3] - hv);
      u = std::max(u, f[0] + hu);
      u_max = f[1] - hu;
    }
    // The centres along u that each frame across v's band shuts out (open
    // intervals); the first centre from u on that none shuts out is free.
    sperren.clear();
    for (const Bildrahmen& b : bilder) {
      const Strecken f = achsen(d, b);
      if (v - hv < f[3] + abstand - spiel && v + hv > f[2] - abstand + spiel)
        sperren.emplace_back(f[0] - abstand - hu, f[1] + abstand + hu);
    }
    std::sort(sperren.begin(), sperren.end());
    for (const auto& [von, bis] : sperren) {
      if (von + spiel >= u) break;
      if (bis - spiel > u) u = bis;
    }
    if (u > u_max + spiel) continue;
    const double x = d == 0 ? u : d == 1 ? -u : v, y = d == 2 ? u : d == 3 ? -u : v;
    const double w = std::hypot(x - px, y - py);
    if (beste < 0 || w < weite) beste = d, bx = x, by = y, weite = w;
  }
  if (beste < 0) return Verschiebung::kein_platz;
  px = bx;
  py = by;
  return Verschiebung::daneben;
}

}  // namespace kausw

int PAPERW(const std::int64_t& modus, double* xp, double* yp, const double* x, const double* y, const double* z,
           const std::int64_t& n, const double* blick) {
  auto& s = AUSW_ZUSTAND;
  if (blick[0] == 0.0 && blick[1] == 0.0 && blick[2] == 0.0) {
    for (I8 k = 0; k < n; ++k) xp[k] = x[k], yp[k] = y[k];
  } else {
    double r[9] = {};
    if (DREHMATRIX(r, blick[0], blick[1], blick[2]) != 0) {
      GKSINFO("<AUSW> PAPERW");
      return 1;
    }
    for (I8 k = 0; k < n; ++k) {
      xp[k] = r[0] * x[k] + r[1] * y[k] + r[2] * z[k];
      yp[k] = r[3] * x[k] + r[4] * y[k] + r[5] * z[k];
    }
  }
  if (modus == 0) return 0;
  if (modus == -1 && n > 0) {
    const auto [xa, xe] = std::minmax_element(xp, xp + n);
    const auto [ya, ye] = std::minmax_element(yp, yp + n);
    s.bild_xmin = *xa, s.bild_xmax = *xe, s.bild_ymin = *ya, s.bild_ymax = *ye;
  }
  s.bild_gesetzt = 1;
  const double zx = modus == 2 ? 0.0 : s.einfuegepunkt_x, zy = modus == 2 ? 0.0 : s.einfuegepunkt_y;
  const double sx = zx - (s.bild_xmin + s.bild_xmax) * 0.5, sy = zy - (s.bild_ymin + s.bild_ymax) * 0.5;
  for (I8 k = 0; k < n; ++k) xp[k] += sx, yp[k] += sy;
  return 0;
}

int PLAZIERE_BILD() {
  auto& s = AUSW_ZUSTAND;
  auto& marke = kausw::BEZUGSMARKE;
  s.bild_gesetzt = 0;
  if (CHECK(1) != 0) return 1;
  I8 wahl = 2;
  if (marke.zeile > 0) {
    const std::string a = kzeichnen::txt(6659, "letzter Punkt"), b = kzeichnen::txt(6660, "neuer Punkt");
    const std::size_t len = std::max(a.size(), b.size());
    std::string eintraege = a + std::string(len - a.size(), ' ') + b + std::string(len - b.size(), ' ');
    wahl = 1;
    if (BSWAHLD(kzeichnen::txt(6658, "Referenzpunkt"), eintraege.data(), static_cast<I8>(len), 2, wahl) != 0)
      return 1;
  }
  if (alle_knoten(-1) != 0) return fehlschlag();
  s.bild_gesetzt = 0;
  {
    const Gummiband band((s.bild_xmax - s.bild_xmin) * 0.5, (s.bild_ymax - s.bild_ymin) * 0.5);
    if (wahl != 1) {
      double x = marke.x, y = marke.y;
      I8 zeile = marke.zeile;
      if (BSPKT(kzeichnen::txt(6661, "Einfügepunkt"), x, y, zeile, marke.x, marke.y, 1) != 0) return 1;
      // A picture never covers the model the plan shows: it goes beside it,
      // 1 cm apart on the sheet from the model and from what the plan
      // holds there, and on the sheet where the sheet has room.
      double modell[4], mass = 0.0;
      if (modell_im_plan(modell) && Q_ACTMAS(mass) == 0) {
        std::vector<kausw::Bildrahmen> bilder = belegt(modell);
        const auto& hier = bilder_im_plan();
        bilder.insert(bilder.end(), hier.begin(), hier.end());
        kausw::Bildrahmen blatt;
        const bool mit_blatt = blatt_im_plan(modell, mass, blatt);
        // The caption some pictures carry under their frame moves with them.
        // Where the sheet has no room, the picture goes beside the model all
        // the same, past the sheet's edge.
        const double band = unterschrift(mass), hw = (s.bild_xmax - s.bild_xmin) * 0.5,
                     hh = (s.bild_ymax - s.bild_ymin + band) * 0.5, abstand = 0.01 * mass;
        double xm = x, ym = y - 0.5 * band;
        auto v = kausw::neben_das_modell(xm, ym, hw, hh, modell, abstand, bilder, mit_blatt ? &blatt : nullptr);
        const bool ueber_den_rand = v == kausw::Verschiebung::kein_platz;
        if (ueber_den_rand) v = kausw::neben_das_modell(xm, ym, hw, hh, modell, abstand, bilder);
        if (v == kausw::Verschiebung::daneben) {
          x = xm;
          y = ym + 0.5 * band;
          if (ueber_den_rand)
            OUT24I(0, kbase::L1("Bild neben dem FE-Modell ragt über den Blattrand"));
          else
            OUT24I(0, kbase::L1("Das Bild läge über dem FE-Modell, Einfügepunkt daneben:") + " " +
                          kausw::zahl(x, 3) + " " + kausw::zahl(y, 3));
        }
      }
      s.einfuegepunkt_x = marke.x = x;
      s.einfuegepunkt_y = marke.y = y;
    }
    if (alle_knoten(-1) != 0) {
      s.bild_gesetzt = 0;
      return fehlschlag();
    }
  }
  // The picture's frame with the room of a caption under it, for the
  // pictures placed after it.
  const double hw = (s.bild_xmax - s.bild_xmin) * 0.5, hh = (s.bild_ymax - s.bild_ymin) * 0.5;
  double mass = 0.0;
  const double band = Q_ACTMAS(mass) == 0 ? unterschrift(mass) : 0.0;
  const kausw::Bildrahmen rahmen{s.einfuegepunkt_x - hw, s.einfuegepunkt_y - hh - band, s.einfuegepunkt_x + hw,
                                 s.einfuegepunkt_y + hh};
  auto& bilder = bilder_im_plan();
  if (std::find(bilder.begin(), bilder.end(), rahmen) == bilder.end()) bilder.push_back(rahmen);
  if (marke.zeile <= 0) {
    I8 zeile = 0, p = 0;
    double x = s.einfuegepunkt_x, y = s.einfuegepunkt_y;
    if (MARKE(zeile, p, x, y) != 0) {
      s.bild_gesetzt = 0;
      return fehlschlag();
    }
    marke.zeile = zeile;
  }
  auto& f = AUSW_WEITERE.planfenster;
  if (Q_WINDOW(f[0], f[1], f[2], f[3]) != 0) {
    s.bild_gesetzt = 0;
    return fehlschlag();
  }
  return 0;
}
