// Form and dimensions of a slab element's plan: dimension chains on all four
// sides of the element's bounding rectangle, and a form 19 x 28 cm on paper
// with title block, girder lists and the material and bar block.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "construction/fertigteil.h"
#include "construction/filigran_plan.h"
#include "core/base/fixtext.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/setters.h"

namespace {

auto& V = FILIGRAN_VORBELEGUNG;
auto& E = FILIGRAN_ELEMENT;
auto& P = kfiligran::PLAN;

// These three set the current text attributes, which hold until the next such call, so each has to
// come before the texts it is meant for.
void t_dim() { SV_TXTATT(1, 0.0, 2, 3, 5, 2, 0, 0.8, 0.0, 1, 0, 0); }
void t_klein() { SV_TXTATT(1, 0.0, 1, 1, 5, 2, 0, 0.8, 0.0, 1, 0, 0); }
void t_gross() { SV_TXTATT(3, 0.0, 3, 1, 5, 2, 0, 0.8, 0.0, 3, 0, 0); }

// A nonzero punkt places the text on an existing plan point, as the title block does with its
// marks.
int text(double x, double y, double grad, std::string_view t, std::int64_t punkt = 0) {
  std::int64_t el = 0, p = punkt, ref = 0;
  return TEXTE(el, p, x, y, grad, ref, t);
}

int marke(double x, double y, std::int64_t& p) {
  std::int64_t el = 0;
  p = 0;
  return MARKE(el, p, x, y);
}

// A point of the chain: a plan point with its place.
struct Punkt {
  std::int64_t p;
  double x, y;
};

// Dimensions between consecutive points along a reference line.
int kette(const std::vector<Punkt>& k, std::int64_t linie) {
  // A chain of k points gives k - 1 dimensions; a single point draws nothing and still succeeds.
  for (std::size_t i = 0; i + 1 < k.size(); ++i) {
    std::int64_t el = 0, p[2] = {k[i].p, k[i + 1].p};
    if (VERMAS(el, p, linie, 1, 0.0, 0) != 0) return 1;
  }
  return 0;
}

// The outline point at (x, y) exactly, or none.
bool umrisspunkt(double x, double y, Punkt& q) {
  // The last point repeats the first and is left out. The exact comparison lets field corners that
  // arose just from cutting strips drop out, since no outline point lies there.
  for (std::size_t i = 0; i + 1 < P.ux.size(); ++i)
    if (P.ux[i] == x && P.uy[i] == y) {
      q = {P.up[i], x, y};
      return true;
    }
  return false;
}

// The first opening point with exactly this x (quer = false) or y.
bool durchbruchpunkt(double w, bool y_wert, Punkt& q) {
  // Goes through the openings in their stored order. One point per coordinate is enough, because
  // the chain measures along one axis.
  for (std::size_t j = 0; j < P.dbx.size(); ++j)
    for (std::size_t i = 0; i < P.dbx[j].size(); ++i)
      if ((y_wert ? P.dby[j][i] : P.dbx[j][i]) == w) {
        q = {P.dbp[j][i], P.dbx[j][i], P.dby[j][i]};
        return true;
      }
  return false;
}

}  // namespace

// Needs the bars' fields, girders and bounding values in P. zulagen may be null, in which case the
// stored end points are used; otherwise it needs an entry for each additional girder.
int FILIGRAN_BEMASSUNG(const double& s, const std::int64_t& n_gtr, const std::int64_t* zulagen) {
  // Corners of the bounding rectangle; they stay.
  Punkt C[4] = {{0, P.xmin, P.ymin}, {0, P.xmax, P.ymin}, {0, P.xmax, P.ymax}, {0, P.xmin, P.ymax}};
  for (auto& c : C)
    if (marke(c.x, c.y, c.p) != 0) return 1;
  // Reference lines: side (0 bottom, 1 right, 2 top, 3 left), level 1..4.
  std::int64_t L[4][4] = {};
  // The corners run anticlockwise, so a negative distance lies outside the rectangle. At 1:50 the
  // four levels stand 0.8, 1.1, 1.4 and 1.7 m away; the modulo leads the left side back to the
  // first corner.
  for (int seite = 0; seite < 4; ++seite)
    for (int ebene = 0; ebene < 4; ++ebene) {
      std::int64_t p[2] = {C[seite].p, C[(seite + 1) % 4].p};
      if (LINIE(L[seite][ebene], p, 2, -(0.016 + 0.006 * ebene) * s, 0.0) != 0) return 1;
    }
  // Levels count from 1 here and from 0 in the array.
  auto ref = [&](int seite, int ebene) { return L[seite][ebene - 1]; };
  t_dim();
  const bool parallel = V.GTR_PARALLEL == 1, offen = !P.dbx.empty();
  const bool zulage = V.ZULAGE_TYP != 1;
  // Girders.
  std::vector<Punkt> k = {parallel ? C[3] : C[0]};
  const auto ng = std::min<std::int64_t>(n_gtr, static_cast<std::int64_t>(P.gtr.size()));
  for (std::int64_t i = 0; i < ng; ++i) {
    const auto& g = P.gtr[static_cast<std::size_t>(i)];
    // An opening cuts a girder into segments on the same line, and these count once. Comparing
    // with the predecessor is enough because gitter stores the segments of a girder one after the
    // other.
    const bool anders =
        i == 0 || (parallel ? g.x1 != P.gtr[static_cast<std::size_t>(i - 1)].x1 : g.y1 != P.gtr[static_cast<std::size_t>(i - 1)].y1);
    if (anders) k.push_back({g.p2, g.x2, g.y2});
  }
  k.push_back(parallel ? C[2] : C[3]);
  if (kette(k, parallel ? ref(2, 1) : ref(3, 1)) != 0) return 1;
  // Additional girders.
  if (zulage) {
    k = {C[0]};
    for (std::size_t i = 0; i < P.zulagen.size(); ++i) {
      // Unlike the lattice girders, these are compared with all earlier ones, so equal x values
      // need not be neighbours.
      bool neu = true;
      for (std::size_t j = 0; j < i; ++j) neu = neu && P.zulagen[j].x1 != P.zulagen[i].x1;
      if (neu) k.push_back({zulagen ? zulagen[i] : P.zulagen[i].p2, P.zulagen[i].x2, P.zulagen[i].y2});
    }
    k.push_back(C[1]);
    if (kette(k, ref(0, 2)) != 0) return 1;
  }
  // Openings: heights on the left, widths on top.
  if (offen) {
    const auto& ux = P.laengs.ux;
    const auto& uy = P.laengs.uy;
    k = {C[0]};
    Punkt q{};
    // The first and last values are the borders of the rectangle, which the corner points already
    // supply. Values that belong to the outline alone find no opening point and are passed over.
    for (std::size_t i = 1; i + 1 < uy.size(); ++i)
      if (durchbruchpunkt(uy[i], true, q)) k.push_back(q);
    k.push_back(C[3]);
    // Level 1 of this side is free when the girders are measured on top; otherwise their chain
    // takes it and the openings move to level 2.
    if (kette(k, ref(3, parallel ? 1 : 2)) != 0) return 1;
    k = {C[3]};
    for (std::size_t i = 1; i + 1 < ux.size(); ++i)
      if (durchbruchpunkt(ux[i], false, q)) k.push_back(q);
    k.push_back(C[2]);
    if (kette(k, ref(2, parallel ? 2 : 1)) != 0) return 1;
  }
  const auto& fl = P.laengs.felder;
  const auto& fq = P.quer.felder;
  Punkt q{};
  // The outline points on corner c of the fields in order (backwards from
  // the last), a field skipped whose coordinate (y or x of the corner)
  // equals that of the field before, up to the first field reaching the
  // limit.
  auto eckkette = [&](Punkt start, const std::vector<kfiligran::Feld>& f, std::size_t c, bool y_wert,
                      bool rueckwaerts, double grenze) {
    std::vector<Punkt> r = {start};
    auto w = [&](std::size_t F) { return y_wert ? f[F].y[c] : f[F].x[c]; };
    for (std::size_t i = 0; i < f.size(); ++i) {
      const std::size_t F = rueckwaerts ? f.size() - 1 - i : i;
      // The field before means the one visited before, which is F + 1 when walking backwards.
      if (i > 0 && w(F) == w(rueckwaerts ? F + 1 : F - 1)) continue;
      if (umrisspunkt(f[F].x[c], f[F].y[c], q)) r.push_back(q);
      // Tested after the corner has been added, so the point on the limit still closes the chain.
      if (w(F) == grenze) break;
    }
    return r;
  };
  // Bottom: lower-right corners of the longitudinal fields.
  k = eckkette(C[0], fl, 1, false, false, P.xmax);
  // Two points would just give the overall length, which the top chain shows, so at least one
  // point between is required. The additional girders take level 2 when present and push this
  // chain to 3.
  if (k.size() >= 3 && kette(k, ref(0, zulage ? 3 : 2)) != 0) return 1;
  // Right: upper-right corners of the transverse fields.
  k = eckkette(C[1], fq, 1, true, false, P.ymax);
  if (k.size() >= 3 && kette(k, ref(1, 2)) != 0) return 1;
  // Top: upper-left corners of the longitudinal fields, right to left.
  const int oben = parallel && offen ? 3 : 2;
  k = eckkette(C[2], fl, 3, false, true, P.xmin);
  if (k.size() >= 2 && kette(k, ref(2, oben)) != 0) return 1;
  // With an intermediate point the parts no longer show the whole, so the total follows one level
  // further out.
  if (k.size() >= 3 && kette({C[2], C[3]}, ref(2, oben + 1)) != 0) return 1;
  // Left: lower-left corners of the transverse fields, top to bottom.
  const int links = !parallel && offen ? 3 : 2;
  k = eckkette(C[3], fq, 3, true, true, P.ymin);
  if (k.size() >= 2 && kette(k, ref(3, links)) != 0) return 1;
  if (k.size() >= 3 && kette({C[3], C[0]}, ref(3, links + 1)) != 0) return 1;
  // Chain titles.
  if (parallel ? text(P.xmin - 0.003 * s, P.ymax + 0.016 * s, 0.0, "GTR") != 0
               : text(P.xmin - 0.016 * s, P.ymin, 90.0, "GTR") != 0)
    return 1;
  if (zulage && text(P.xmin - 0.003 * s, P.ymin - 0.022 * s, 0.0, "Schubzulage") != 0) return 1;
  // The reference lines are helpers and may go just after the last chain has been drawn along
  // them.
  for (auto& seite : L)
    for (std::int64_t l : seite) LOESCH(l);
  return 0;
}

// The point (a, b) is the top left corner of the form, with y falling towards its foot. The first
// lines copy the element's values into V, and the bar texts at the end read them from there.
int FILIGRAN_FORMULAR(const double& s, const double& a, const double& b) {
  using kfiligran::zahl;
  V.ZULAGE_TYP = E.i(platte_i::ZULAGE_TYP);
  V.DM_LAENGS_GEW = E.i(platte_i::DM_LAENGS_GEW);
  V.DM_QUER_GEW = E.i(platte_i::DM_QUER_GEW);
  V.ABSTAND_LAENGS_GEW = E.r(platte_r::ABSTAND_LAENGS_GEW);
  V.ABSTAND_QUER_GEW = E.r(platte_r::ABSTAND_QUER_GEW);
  const std::string pos = zahl(E.i(platte_i::POSNR));
  const bool formular = V.AUSGABE_FORMULAR == 1;
  if (formular) {
    SV_KAATT(1, 1, 1);
    // Paper size times scale: at 1:50 the frame is 9.5 m wide and 14 m high. The fifth point
    // closes it.
    double rx[5] = {a, a, a + 0.19 * s, a + 0.19 * s, a}, ry[5] = {b, b - 0.28 * s, b - 0.28 * s, b, b};
    std::int64_t els[4] = {}, ps[5] = {};
    if (KANTE_POLY(5, els, ps, rx, ry) != 0) return 1;
    // A 2 cm title strip at the top and a 4 cm strip at the foot, the latter split into three
    // columns at 11 and 15 cm.
    const double linien[5][4] = {{a, b - 0.02 * s, a + 0.19 * s, b - 0.02 * s},
                                 {a + 0.124 * s, b - 0.02 * s, a + 0.124 * s, b},
                                 {a, b - 0.24 * s, a + 0.19 * s, b - 0.24 * s},
                                 {a + 0.11 * s, b - 0.28 * s, a + 0.11 * s, b - 0.24 * s},
                                 {a + 0.15 * s, b - 0.28 * s, a + 0.15 * s, b - 0.24 * s}};
    for (const auto& l : linien) {
      std::int64_t el = 0, p[2] = {0, 0};
      double x[2] = {l[0], l[2]}, y[2] = {l[1], l[3]};
      if (KANTE(el, p, x, y) != 0) return 1;
    }
    t_klein();
    // Label and value marks of the title block; the texts stand on them.
    struct Feld {
      // A null label skips the mark and the text, an empty one sets just the mark.
      const char* label;
      double lx, ly;
      int text;  // 1..8, 0 none
      double tx, ty;
    };
    // The offsets are metres on paper, to the right and downwards from the form's corner: 0.004 is
    // 4 mm.
    const Feld kopf[] = {{"BV:", 0.004, 0.006, 1, 0.016, 0.006},    {"BT:", 0.004, 0.010, 3, 0.016, 0.010},
                         {"Bea:", 0.004, 0.014, 5, 0.016, 0.014},   {"AG:", 0.064, 0.006, 2, 0.080, 0.006},
                         {"P.-Nr.:", 0.064, 0.010, 4, 0.080, 0.010}, {"Auf.Nr.:", 0.064, 0.014, 6, 0.080, 0.014},
                         {"Dat:", 0.004, 0.018, 7, 0.016, 0.018},   {nullptr, 0, 0, 8, 0.128, 0.006},
                         {"Bewehrungsplan Deckenelement", 0.128, 0.010, 0, 0, 0},
                         {"", 0.064, 0.018, 0, 0, 0}};
    for (const auto& f : kopf) {
      std::int64_t p = 0;
      if (f.label) {
        if (marke(a + f.lx * s, b - f.ly * s, p) != 0) return 1;
        if (*f.label && text(a + f.lx * s, b - f.ly * s, 0.0, f.label, p) != 0) return 1;
      }
      if (f.text > 0) {
        if (marke(a + f.tx * s, b - f.ty * s, p) != 0) return 1;
        // The numbers in the table count from 1, the stored texts from 0.
        const std::string t = V.PLANKOPF_TEXTE[static_cast<std::size_t>(f.text - 1)];
        if (text(a + f.tx * s, b - f.ty * s, 0.0, t, p) != 0) return 1;
      }
    }
    t_gross();
    std::int64_t p = 0;
    if (marke(a + 0.128 * s, b - 0.018 * s, p) != 0 || text(a + 0.128 * s, b - 0.018 * s, 0.0, "POS " + pos, p) != 0)
      return 1;
    if (marke(a + 0.162 * s, b - 0.018 * s, p) != 0 || text(a + 0.162 * s, b - 0.018 * s, 0.0, "ANZ 1", p) != 0)
      return 1;
  } else {
    t_gross();
    if (text(a + 0.04 * s, b - 0.236 * s, 0.0, "Positions Nr. " + pos) != 0) return 1;
  }
  // Girder lists.
  t_klein();
  double x = formular ? a + 0.114 * s : a + 0.04 * s, y = formular ? b - 0.246 * s : b - 0.24 * s;
  // Writes at the shared cursor and moves it 4 mm down on paper, so the order of the calls is the
  // order of the lines.
  auto zeile = [&](const std::string& t) {
    const int rc = text(x, y, 0.0, t);
    y -= 0.004 * s;
    return rc;
  };
  // The type number is the place in the list plus one, the same number the labels in the plan
  // carry. An entry of three girders of the first type starts with "3 G1 L= ".
  auto typliste = [&](const std::vector<std::pair<double, std::int64_t>>& liste, const char* buchstabe) {
    for (std::size_t c = 0; c < liste.size(); ++c)
      if (zeile(zahl(liste[c].second) + " " + buchstabe + zahl(static_cast<std::int64_t>(c + 1)) + " L= " +
                zahl(liste[c].first, 3) + "m") != 0)
        return 1;
    return 0;
  };
  std::string t;
  std::int64_t e = 0;
  FILIGRAN_GTR_TEXT(E.i(platte_i::GTR_HOEHE), E.i(platte_i::GTR_DM_OBERGURT), E.i(platte_i::GTR_DM_UNTERGURT),
                    E.i(platte_i::GTR_DM_DIAGONALE), t, e);
  if (zeile(t) != 0 || typliste(P.gtr_typen, "G") != 0) return 1;
  if (V.ZULAGE_TYP > 1 && E.i(platte_i::N_ZULAGEN) > 0) {
    y -= 0.002 * s;
    // Both t and e are handed to the text routine, so they are reset to begin a new line instead
    // of keeping the girder text.
    t.clear();
    e = 0;
    if (V.ZULAGE_TYP == 2)
      FILIGRAN_GTR_TEXT(E.i(platte_i::GTR_HOEHE), E.i(platte_i::GTR_DM_OBERGURT), E.i(platte_i::GTR_DM_UNTERGURT),
                        E.i(platte_i::GTR_DM_DIAGONALE), t, e);
    else
      FILIGRAN_STR_TEXT(E.i(platte_i::STR_HOEHE), E.i(platte_i::STR_DM_DIAGONALE), t, e);
    if (zeile(t) != 0 || typliste(P.zulage_typen, "Z") != 0) return 1;
  }
  if (!formular) return 0;
  // Material and bars.
  x = a + 0.152 * s;
  y = b - 0.246 * s;
  struct Wert {
    const char* label;
    double wert;
    std::int64_t d;
    const char* einheit;
  };
  // The cover is stored in metres and converted to centimetres, while the thickness is printed as
  // stored.
  const Wert werte[] = {{"cnom(u):", E.r(platte_r::BETONDECKUNG_UNTEN) * 100, 1, "cm"},
                        {"dicke:", E.r(platte_r::ELEMENT_DICKE), 1, "cm"},
                        {"BtG: C", E.r(platte_r::FCK), 0, ""},
                        {"StG: BSt", E.r(platte_r::FYK), 0, "S"},
                        {"fyk-d:", E.r(platte_r::FYK_DIAGONALE), 0, "MN/m²"}};
  for (const auto& w : werte) {
    // Converted before the sizes are taken, so the lengths passed on count the characters of the
    // converted text, which matters for the raised two.
    const std::string einheit = kbase::L1(w.einheit), label = kbase::L1(w.label);
    std::int64_t ende = 0;
    std::string z;
    FILIGRAN_ZEILE_REAL(label, static_cast<std::int64_t>(label.size()), static_cast<std::int64_t>(label.size()),
                        einheit, static_cast<std::int64_t>(einheit.size()), static_cast<std::int64_t>(einheit.size()),
                        w.wert, w.d, ende, z);
    if (zeile(z) != 0) return 1;
  }
  // The prefix is handed over with e at its end, so the bar text continues behind it.
  t = "as-l: ";
  e = static_cast<std::int64_t>(t.size());
  FILIGRAN_STAB_TEXT(V.DM_LAENGS_GEW, V.ABSTAND_LAENGS_GEW, t, e);
  if (zeile(t) != 0) return 1;
  t = "as-q: ";
  e = static_cast<std::int64_t>(t.size());
  FILIGRAN_STAB_TEXT(V.DM_QUER_GEW, V.ABSTAND_QUER_GEW, t, e);
  return zeile(t);
}
