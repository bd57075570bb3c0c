// Reinforcement plans of slab elements: for each chosen configured element a
// drawing of its own beside the slab, turned so that its main direction
// points up, at a scale from its length, with its girders, bars,
// dimensions and form. One object per plan (element object + 10000) in
// group 30300.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "construction/fertigteil.h"
#include "construction/filigran_plan.h"
#include "core/base/fixtext.h"
#include "core/base/geom2d.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/setters.h"
#include "dialogue/meldezeile.h"
#include "dialogue/punkte.h"
#include "drawing/gemeinsam.h"
#include "drawing/selektion.h"
#include "plans/check.h"
#include "plans/massstab.h"

// Holds one plan at a time. plan_zeichnen resets and fills it, and the bar, dimension and form
// functions read it, so they have to run before the next element is begun.
kfiligran::Plan kfiligran::PLAN;

namespace {

auto& V = FILIGRAN_VORBELEGUNG;
auto& E = FILIGRAN_ELEMENT;
auto& P = kfiligran::PLAN;
constexpr double kPi = 3.141592653589793;
constexpr double kTol = 0.0001;
constexpr std::int64_t kPlanGruppe = 30300;
constexpr std::int64_t kPlanObjekt = 10000;

// Kept between calls of the command and handed to the choice again, so it starts from the earlier
// answer.
std::int64_t auswahl = 1;  // the choice's last answer

// Whether the plan has a scale 1:s.
bool massstab_da(double s) {
  // The scales are searched in the slots 1 to 9; slot 0 is not looked at.
  for (std::size_t k = 1; k <= 9; ++k)
    if (std::abs(PLAN_MASSSTAEBE.nenner[k] - s) <= 1e-5) return true;
  return false;
}

// Rounds to whole millimetres: 1.23456 becomes 1.235.
double mm(double v) { return std::round(v / 1e-3) * 1e-3; }

// The zeroed ids go in and the ids of the two end points come back in p.
int kante(double x1, double y1, double x2, double y2, std::int64_t* p) {
  std::int64_t el = 0;
  double x[2] = {x1, x2}, y[2] = {y1, y2};
  p[0] = p[1] = 0;
  return KANTE(el, p, x, y);
}

// Types of a list of lengths: a length takes the type of the nearest one
// before it within 0.0001, else the next new type.
std::vector<std::int64_t> typen(const std::vector<double>& l, std::vector<std::pair<double, std::int64_t>>& liste) {
  // Types count from 1, so 0 can mean that no match was found. Lengths 4.2, 3.0, 4.2 give the
  // types 1, 2, 1 and the list 4.2 twice, 3.0 once; the listed length is that of the type's first
  // member.
  std::vector<std::int64_t> t(l.size(), 0);
  liste.clear();
  for (std::size_t k = 0; k < l.size(); ++k) {
    for (std::size_t j = k; j-- > 0;)
      if (std::abs(l[j] - l[k]) < kTol) {
        t[k] = t[j];
        break;
      }
    if (t[k] == 0) {
      liste.emplace_back(l[k], 0);
      t[k] = static_cast<std::int64_t>(liste.size());
    }
    ++liste[static_cast<std::size_t>(t[k] - 1)].second;
  }
  return t;
}

// A type label with its box.
int etikett(std::string_view t, double x, double y, double grad) {
  std::int64_t el = 0, p = 0, ref = 0;
  double tx = x, ty = y, w = grad;
  if (TEXTE(el, p, tx, ty, w, ref, t) != 0) return 1;
  double bx[5] = {}, by[5] = {};
  // The extent of the text just drawn (turned and aligned as drawn); none
  // when the text kernel cannot measure it.
  if (Q_TXBOX(t, x, y, bx, by) != 0) return 0;
  // A label that cannot be measured stays without a box but does not stop the plan.
  for (int k = 0; k < 4; ++k)
    if (!std::isfinite(bx[k]) || !std::isfinite(by[k])) return 0;
  bx[4] = bx[0];
  by[4] = by[0];
  SV_KAATT(1, 5, 1);
  std::int64_t els[4] = {}, ps[5] = {};
  return KANTE_POLY(5, els, ps, bx, by);
}

// The end values of the longitudinal bars at the edges of field f.
void stabenden() {
  const int n = static_cast<int>(P.ux.size());
  // The end cover is the default at both ends and stays for edges along openings, since those
  // match no outline edge.
  P.stabende_unten.assign(P.laengs.felder.size(), V.DECKUNG_ENDE_LAENGS);
  P.stabende_oben.assign(P.laengs.felder.size(), V.DECKUNG_ENDE_LAENGS);
  // Looks for the outline edge that carries the field's edge: both points must lie on its line,
  // and the second one between its ends. The first hit decides.
  auto ende = [&](double xa, double ya, double xb, double yb, double& wert) {
    for (int i = 0; i + 1 < n; ++i) {
      const auto u = static_cast<std::size_t>(i);
      double fx = 0, fy = 0, da = 0, db = 0, ta = 0, tb = 0;
      V2LOTF(P.ux[u], P.uy[u], P.ux[u + 1], P.uy[u + 1], xa, ya, fx, fy, da, ta);
      V2LOTF(P.ux[u], P.uy[u], P.ux[u + 1], P.uy[u + 1], xb, yb, fx, fy, db, tb);
      if (std::abs(da) < kTol && std::abs(db) < kTol && tb > -kTol && tb < 1 + kTol) {
        // Bearing depths are stored per outline edge, counted from 1. A depth of 0.05 gives the
        // end value -0.05, so the bar runs 5 cm past the edge; zero keeps the cover.
        const double a = E.r(platte_r::AUFLAGER + i + 1);
        if (a != 0) wert = -a;
        return;
      }
    }
  };
  for (std::size_t F = 0; F < P.laengs.felder.size(); ++F) {
    const auto& f = P.laengs.felder[F];
    ende(f.x[0], f.y[0], f.x[1], f.y[1], P.stabende_unten[F]);
    ende(f.x[2], f.y[2], f.x[3], f.y[3], P.stabende_oben[F]);
  }
}

// The additional girders, turned and placed like the element, with types
// and labels.
int zulagen(double phi, double xc, double yc, double dx, double dy) {
  // The lists are emptied before the early return, so an element without additional girders leaves
  // none behind in P.
  P.zulagen.clear();
  P.zulage_typen.clear();
  V.ZULAGE_TYP = E.i(platte_i::ZULAGE_TYP);
  const int nz = static_cast<int>(std::clamp<std::int64_t>(E.i(platte_i::N_ZULAGEN), 0, kZulagenMax));
  if (V.ZULAGE_TYP <= 1 || nz == 0) return 0;
  SV_KAATT(4, 5, 1);
  std::vector<double> l;
  std::vector<std::pair<double, double>> mitte;
  for (int k = 1; k <= nz; ++k) {
    double x[2] = {E.r(platte_r::ZULAGE_X1 + k), E.r(platte_r::ZULAGE_X2 + k)};
    double y[2] = {E.r(platte_r::ZULAGE_Y1 + k), E.r(platte_r::ZULAGE_Y2 + k)};
    // Same centre, angle and shift as for the outline, otherwise the girders would not lie inside
    // the turned element.
    if (std::abs(phi) > kTol) V2ROTPI(xc, yc, phi, 2, x, y, x, y);
    kfiligran::Plan::Strecke s;
    s.x1 = mm(x[0] + dx), s.y1 = mm(y[0] + dy), s.x2 = mm(x[1] + dx), s.y2 = mm(y[1] + dy);
    mitte.emplace_back(mm((x[0] + x[1]) / 2 + dx), mm((y[0] + y[1]) / 2 + dy));
    std::int64_t p[2];
    if (kante(s.x1, s.y1, s.x2, s.y2, p) != 0) return 1;
    s.p1 = p[0], s.p2 = p[1];
    P.zulagen.push_back(s);
    // The length is taken in y alone, which relies on the girders standing upright after the turn;
    // the labels are turned by 90 degrees to match.
    l.push_back(std::abs(s.y2 - s.y1));
  }
  const auto t = typen(l, P.zulage_typen);
  for (std::size_t k = 0; k < t.size(); ++k) {
    SV_TXTATT(8, 0.0, 5, 2, 5, 2, 0, 0.8, 0.0, 1, 0, 0);
    if (etikett("Z " + kfiligran::zahl(t[k]), mitte[k].first, mitte[k].second, 90.0) != 0) return 1;
  }
  return 0;
}

// The lattice girders cut by the outline and the openings into segments.
int gitter() {
  P.gtr.clear();
  P.gtr_typen.clear();
  V.GTR_ANZAHL = E.i(platte_i::GTR_ANZAHL);
  V.GTR_PARALLEL = E.i(platte_i::GTR_PARALLEL);
  const bool parallel = V.GTR_PARALLEL == 1;
  // Just 0 and 1 are known directions; with another value the plan gets no girders, and this is
  // not a failure.
  if (V.GTR_PARALLEL != 0 && !parallel) return 0;
  SV_KAATT(4, 5, 1);
  std::vector<std::pair<std::vector<double>*, std::vector<double>*>> polygone = {{&P.ux, &P.uy}};
  for (std::size_t j = 0; j < P.dbx.size(); ++j) polygone.emplace_back(&P.dbx[j], &P.dby[j]);
  std::vector<double> l;
  const int k_max = static_cast<int>(std::clamp<std::int64_t>(E.i(platte_i::GTR_ANZAHL_ELEMENT), 0, 40));
  for (int k = 1; k <= k_max; ++k) {
    const double lage = E.r(platte_r::GTR_LAGE + k);
    // Each girder starts as a line across the whole bounding rectangle, upright at xmin + lage or
    // horizontal at ymin + lage.
    double ax = P.xmin + lage, ay = P.ymin, bx = ax, by = P.ymax;
    if (!parallel) ax = P.xmin, ay = P.ymin + lage, bx = P.xmax, by = ay;
    std::vector<double> w;
    for (const auto& [px, py] : polygone)
      for (std::size_t i = 0; i + 1 < px->size(); ++i) {
        double sx = 0, sy = 0, t1 = 0, t2 = 0;
        if (V2SGEGE(ax, ay, bx, by, (*px)[i], (*py)[i], (*px)[i + 1], (*py)[i + 1], sx, sy, t1, t2) != 0) continue;
        // Keeps crossings that lie on the edge itself, its ends included. Rounding to the
        // tolerance brings hits of two edges in one corner together for the step below.
        if (t2 > -kTol && t2 < 1 + kTol) w.push_back(std::round((parallel ? sy : sx) / kTol) * kTol);
      }
    std::sort(w.begin(), w.end());
    // A point met by two edges (a corner) counts once.
    w.erase(std::unique(w.begin(), w.end(), [](double a, double b) { return std::abs(a - b) < kTol; }), w.end());
    const double kz = V.GTR_KUERZUNG;
    // Pairs of crossings enclose material, and each segment is shortened at both ends. Crossings
    // 0, 2, 3, 6 with kz = 0.05 give 0.05 to 1.95 and 3.05 to 5.95, so lengths of 1.9 and 2.9.
    for (std::size_t j = 0; j + 1 < w.size(); j += 2) {
      kfiligran::Plan::Strecke s;
      if (parallel) s.x1 = s.x2 = ax, s.y1 = w[j] + kz, s.y2 = w[j + 1] - kz;
      else s.y1 = s.y2 = ay, s.x1 = w[j] + kz, s.x2 = w[j + 1] - kz;
      std::int64_t p[2];
      if (kante(s.x1, s.y1, s.x2, s.y2, p) != 0) return 1;
      s.p1 = p[0], s.p2 = p[1];
      P.gtr.push_back(s);
      l.push_back(w[j + 1] - w[j] - 2 * kz);
    }
  }
  const auto t = typen(l, P.gtr_typen);
  for (std::size_t k = 0; k < t.size(); ++k) {
    SV_TXTATT(8, 0.0, 5, 1, 5, 2, 0, 0.8, 0.0, 1, 0, 0);
    const auto& s = P.gtr[k];
    const std::string tx = "G " + kfiligran::zahl(t[k]);
    // l, t and P.gtr share their index. The label stands at a third of the segment's length.
    const int rc = parallel ? etikett(tx, s.x1, s.y1 + l[k] / 3, 90.0) : etikett(tx, s.x1 + l[k] / 3, s.y1, 0.0);
    if (rc != 0) return 1;
  }
  return 0;
}

// One element's plan at 1:s, its bounding rectangle's top-left corner at
// (x0, y0). 1 on failure.
int plan_zeichnen(double s, double x0, double y0) {
  // Drops the previous element's data, because most lists below are filled by appending.
  P = {};
  P.s = s;
  const int n = static_cast<int>(std::clamp<std::int64_t>(E.i(platte_i::N_UMRISS), 0, kUmrissMax));
  const int nd = static_cast<int>(std::clamp<std::int64_t>(E.i(platte_i::N_DURCHBRUCH), 0, kDurchbruchMax));
  for (int k = 1; k <= n; ++k) P.ux.push_back(E.x(k)), P.uy.push_back(E.y(k));
  for (int j = 1; j <= nd; ++j) {
    const int np = static_cast<int>(std::clamp<std::int64_t>(E.i(platte_i::N_DB_PUNKTE + j), 0, kDbPunkteMax));
    P.dbx.emplace_back();
    P.dby.emplace_back();
    for (int k = 1; k <= np; ++k) P.dbx.back().push_back(E.dbx(j, k)), P.dby.back().push_back(E.dby(j, k));
  }
  // The outline repeats its first point, so four points are the least, for a triangle.
  if (P.ux.size() < 4) return 1;
  // Turned so that the main direction points up, about the first point.
  const double phi = kPi / 2 - E.r(platte_r::WINKEL), xc = P.ux[0], yc = P.uy[0];
  auto drehen = [&](std::vector<double>& x, std::vector<double>& y, double w) {
    if (std::abs(w) > kTol) V2ROTPI(xc, yc, w, static_cast<std::int64_t>(x.size()), x.data(), y.data(), x.data(), y.data());
  };
  drehen(P.ux, P.uy, phi);
  for (std::size_t j = 0; j < P.dbx.size(); ++j) drehen(P.dbx[j], P.dby[j], phi);
  // Measured after the turn, since the turn changes which points lie leftmost and topmost.
  const double dx = x0 - *std::min_element(P.ux.begin(), P.ux.end());
  const double dy = y0 - *std::max_element(P.uy.begin(), P.uy.end());
  auto schieben = [&](std::vector<double>& x, std::vector<double>& y) {
    for (auto& v : x) v += dx;
    for (auto& v : y) v += dy;
    // Rounding comes last, so that corners meant to be level really have equal coordinates; the
    // field and dimension functions compare them exactly.
    FILIGRAN_RUNDEN_MM(static_cast<std::int64_t>(x.size()), x.data(), y.data());
  };
  schieben(P.ux, P.uy);
  for (std::size_t j = 0; j < P.dbx.size(); ++j) schieben(P.dbx[j], P.dby[j]);
  // Outline and openings; the closing point takes the first one.
  SV_KAATT(1, 2, 2);
  auto umriss = [&](const std::vector<double>& x, const std::vector<double>& y, std::vector<std::int64_t>& pn) {
    pn.assign(x.size(), 0);
    for (std::size_t i = 0; i + 1 < x.size(); ++i) {
      std::int64_t p[2];
      if (kante(x[i], y[i], x[i + 1], y[i + 1], p) != 0) return 1;
      pn[i] = p[0];
      pn[i + 1] = p[1];
    }
    // The last edge ends on the repeated first point; taking its id from the front gives both
    // entries one plan point.
    if (!pn.empty()) pn.back() = pn.front();
    return 0;
  };
  if (umriss(P.ux, P.uy, P.up) != 0) return 1;
  P.dbp.resize(P.dbx.size());
  for (std::size_t j = 0; j < P.dbx.size(); ++j)
    if (umriss(P.dbx[j], P.dby[j], P.dbp[j]) != 0) return 1;
  // Fields of both directions.
  std::vector<double> x = P.ux, y = P.uy;
  std::vector<std::int64_t> npts;
  for (std::size_t j = 0; j < P.dbx.size(); ++j) {
    x.insert(x.end(), P.dbx[j].begin(), P.dbx[j].end());
    y.insert(y.end(), P.dby[j].begin(), P.dby[j].end());
    npts.push_back(static_cast<std::int64_t>(P.dbx[j].size()));
  }
  const auto np = static_cast<std::int64_t>(P.ux.size());
  if (kfiligran::felder(x, y, np, npts, P.laengs) != 0) return 1;
  const double qx = P.ux[0], qy = P.uy[0];
  // Strips are cut upright, so for the transverse direction the points are turned back by a
  // quarter, cut, and the fields turned forward again. P.quer.ux and uy stay in the turned
  // position.
  V2ROTPI(qx, qy, -kPi / 2, static_cast<std::int64_t>(x.size()), x.data(), y.data(), x.data(), y.data());
  FILIGRAN_RUNDEN_MM(static_cast<std::int64_t>(x.size()), x.data(), y.data());
  if (kfiligran::felder(x, y, np, npts, P.quer) != 0) return 1;
  for (auto& f : P.quer.felder) {
    V2ROTPI(qx, qy, kPi / 2, 4, f.x.data(), f.y.data(), f.x.data(), f.y.data());
    FILIGRAN_RUNDEN_MM(4, f.x.data(), f.y.data());
  }
  if (P.laengs.ux.empty() || P.laengs.uy.empty()) return 1;
  // The distinct values are sorted, so the ends of the lists give the bounding rectangle.
  P.xmin = P.laengs.ux.front(), P.xmax = P.laengs.ux.back();
  P.ymin = P.laengs.uy.front(), P.ymax = P.laengs.uy.back();
  // Needs the longitudinal fields and has to come before the bars, which take their end values
  // from it. Girders follow before the dimensions, which use their end points.
  stabenden();
  if (zulagen(phi, xc, yc, dx, dy) != 0 || gitter() != 0) return 1;
  if (FILIGRAN_BEW_LAENGS(s) != 0 || FILIGRAN_BEW_QUER(s) != 0) return 1;
  std::vector<std::int64_t> z;
  for (const auto& st : P.zulagen) z.push_back(st.p2);
  const auto ng = static_cast<std::int64_t>(P.gtr.size());
  if (FILIGRAN_BEMASSUNG(s, ng, z.data()) != 0) return 1;
  // The form begins 4 cm left of the element's corner and 6 cm above it on paper, 2 m and 3 m at
  // 1:50.
  return FILIGRAN_FORMULAR(s, x0 - 0.04 * s, y0 + 0.06 * s);
}

int ablauf(double m) {
  std::vector<std::int64_t> liste;
  if (kfiligran::satz_waehlen(auswahl, liste) != 0) return 1;
  kfiligran::hinweis("Wahl Deckenfläche:horizontale Anordnung der Pläne!");
  double px = 0, py = 0, x0 = 0, y0 = 0;
  std::int64_t p = 0;
  INILOC(x0, y0);
  if (BSPKT("Ort des Plan Erstellung", px, py, p, x0, y0, 1) != 0) return 1;
  bool gemeldet = false;
  for (std::size_t k = 0; k < liste.size(); ++k) {
    // A fixed distance ties the plan to its element: element 17 gets plan object 10017.
    std::int64_t obj = liste[k] + kPlanObjekt;
    if (OBJBEG(obj) != 0 || FILIGRAN_ELEMENT_LESEN(liste[k]) != 0) return 1;
    const double s = kfiligran::plan_massstab(E.r(platte_r::LAENGE));
    // A scale is created just if the plan lacks it, and then made the active one.
    if (s != m && !massstab_da(s) && PLM2NEU(s, 0.0, 0.0) != 0) return 1;
    if (s != m && PLM2BEL(s) != 0) return 1;
    // The place was picked at scale m, so its coordinates are converted to the same spot on paper:
    // 10 m at 1:50 become 13 m at 1:65.
    const double sx = px * s / m, sy = py * s / m, t = V.PLAN_ABSTAND / 100 * s;
    int rc = 0;
    if (E.i(platte_i::KONFIGURIERT) == 0) {
      // The notice appears once per run, however many elements lack a configuration.
      if (!gemeldet) kfiligran::hinweis("Eine oder mehrere Elementplatten sind nicht konfiguriert");
      gemeldet = true;
    } else {
      // k counts all chosen elements, so one without a configuration leaves its place in the row
      // empty.
      rc = plan_zeichnen(s, static_cast<double>(k) * t + sx, sy);
    }
    if (rc != 0) return 1;
    // The next pass converts the picked point from m again, so m has to be active by then.
    if (s != m && PLM2BEL(m) != 0) return 1;
    double wx[2] = {0, 0}, wy[2] = {0, 0};
    UNSEL(0, 0, wx, wy);
    OBJEND();
  }
  return 0;
}

}  // namespace

namespace kfiligran {

// art goes in as the preset answer and comes back as the choice made. Both choices need a picked
// element; for the second one it leads to the whole slab.
int satz_waehlen(std::int64_t& art, std::vector<std::int64_t>& satz) {
  if (wahl("Plattenelemente wählen", {{0, "Einzelelement picken"}, {0, "Deckenfläche picken"}}, art) != 0) return 1;
  std::int64_t objekt = 0, zeile = 0;
  if (element_picken(objekt, zeile) != 0) return 1;
  satz = {objekt};
  if (art == 2) {
    if (FILIGRAN_ELEMENT_LESEN(objekt) != 0) return 1;
    // The list counts from 1, so entry 0 is skipped. Reading it has replaced the contents of
    // FILIGRAN_ELEMENT by the picked element.
    satz.assign(E.liste.begin() + 1, E.liste.begin() + 1 + E.n_liste);
  }
  for (std::int64_t o : satz) element_markieren(o);
  return 0;
}

// The limits belong to the smaller scale above them: exactly 3.5 gives 50 and exactly 8.0 gives
// 65.
double plan_massstab(double laenge) {
  if (laenge < 3.5) return 30;
  if (laenge < 8.0) return 50;
  return 65;
}

}  // namespace kfiligran

int FILIGRAN_BEWEHREN() {
  // Both checks come before the group is opened and the attributes are saved, so their early
  // returns leave nothing to close.
  if (CHECK(1) != 0) return 1;
  double m = 0;
  if (Q_ACTMAS(m) != 0) return 1;
  std::int64_t g = kPlanGruppe;
  GRPBEG(g);
  SAVE_ATTRIBUTES();
  COUT24();
  // The result is kept rather than returned at once, because ablauf can stop with an element's
  // object still open. The steps below close it and the group and restore the attributes in either
  // case.
  const int rc = ablauf(m);
  double wx[2] = {0, 0}, wy[2] = {0, 0};
  UNSEL(0, 0, wx, wy);
  OBJEND();
  GRPEND();
  RESTORE_ATTRIBUTES();
  return rc;
}
