#include "fe/auswertung/hoehenplot.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/units.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "core/system/errorfile.h"
#include "dialogue/auswahl.h"
#include "dialogue/meldezeile.h"
#include "dialogue/zahlen.h"
#include "fe/auswertung/bildlage.h"
#include "fe/auswertung/einstellungen.h"
#include "fe/auswertung/ergebnisdatei.h"
#include "fe/auswertung/federkraefte.h"
#include "fe/auswertung/hoehenlinien.h"
#include "fe/auswertung/kommando.h"
#include "fe/auswertung/plotelemente.h"
#include "fe/auswertung/systemlinien.h"
#include "fe/auswertung/texte.h"
#include "fe/auswertung/zeitverlauf.h"
#include "fe/auswertung/zustand.h"
#include "graphics/segmente.h"

namespace kausw {

HoehenVorgaben HOEHEN_VORGABEN;

void hoehen_teilung(double vmin, double vmax, I8 n, double* stufen) {
  for (I8 k = 1; k <= n + 1; ++k) stufen[k] = vmin + static_cast<double>(k - 1) * (vmax - vmin) / static_cast<double>(n);
}

void knoten_mitteln(I8 n, const double* summe, const I8* anzahl, double* wert, double& vmin, double& vmax) {
  vmin = 1e30;
  vmax = -1e30;
  for (I8 k = 1; k <= n; ++k) {
    const double w = anzahl[k] > 0 ? summe[k] / static_cast<double>(anzahl[k]) : 0.0;
    wert[k] = w;
    vmin = std::min(vmin, w);
    vmax = std::max(vmax, w);
  }
}

int element_dreiecke(I8 knotenzahl, const I8* knoten, std::array<std::array<I8, 3>, 4>& d) {
  if (knotenzahl == 3) {
    d[0] = {knoten[0], knoten[1], knoten[2]};
    return 1;
  }
  for (int i = 0; i < 4; ++i) d[std::size_t(i)] = {knoten[i], knoten[(i + 1) % 4], 0};
  return 4;
}

bool hoehen_gruppe(I8 g) {
  const auto& p = AUSW_GRUPPEN.npar[std::size_t(g)];
  const auto& m = AUSW_MODELL;
  return p[16] != 0 && (p[1] == 13 || p[1] == 16) && p[7] == 1 && m.gpoint[std::size_t(g + 1)] > m.gpoint[std::size_t(g)];
}

bool hoehen_modell() {
  for (I8 g = 1; g <= AUSW_ZUSTAND.numeg(); ++g)
    if (hoehen_gruppe(g)) return true;
  OUT24(kbase::L1("Das Modell hat keine Platten- oder Scheibenelemente für dieses Bild"));
  return false;
}

void hoehen_anmelden() {
  HOEHEN_VORGABEN = {};
  AUSW_BEFEHLE[26] = &AWPLHOEH;
  AUSW_BEFEHLE[55] = &AWPLHOEHU;
  federkraefte_anmelden();
  zeitverlauf_anmelden();
}

}  // namespace kausw

namespace {

using kausw::I8;
using kausw::txt;

constexpr const char* kFehlerH = "ERROR <AUSW> PLHOEH ";
constexpr const char* kFehlerU = "ERROR <AUSW> PLHOEHU";

// Group 501 and the work arrays, given back on every way out.
struct Gruppe501 {
  bool offen = false;
  int beginnen() {
    I8 g = kausw::kHoehenGruppe;
    if (GRPBEG(g) != 0) return 1;
    offen = true;
    return 0;
  }
  ~Gruppe501() {
    if (offen) GRPEND();
  }
};

// Walks the nodal records of the contoured groups of one load case in the
// order of the file: je_element(element, nodes, count, values) per element,
// values[i] the component at node i. Returns 0, or the record number that
// could not be read.
template <typename F>
I8 knotensaetze(I8 lastfall, I8 komponente, F&& je_element) {
  const auto& z = AUSW_ZUSTAND;
  const auto& m = AUSW_MODELL;
  auto& skip = kausw::HOEHEN_VORGABEN.ueberspringen;
  const I8 k = std::clamp<I8>(komponente, 1, 5) - 1;
  std::vector<I8> knoten;
  std::vector<double> werte;
  kausw::MomFenster datei;
  for (I8 g = 1; g <= z.numeg(); ++g) {
    if (!kausw::hoehen_gruppe(g)) continue;
    const auto& p = AUSW_GRUPPEN.npar[std::size_t(g)];
    I8 irec = (lastfall - 1) * z.nelemt() + m.numegr[std::size_t(g)] - 1;
    for (I8 e = m.gpoint[std::size_t(g)]; e < m.gpoint[std::size_t(g + 1)]; ++e) {
      const I8 a = m.ipoint[std::size_t(e)], n = m.ipoint[std::size_t(e + 1)] - a;
      if (n == 4) skip = p[6] * p[6];
      else if (n == 3) skip = p[1] == 13 ? p[6] + 2 : 1;
      irec += skip;
      knoten.assign(m.inz.begin() + a, m.inz.begin() + a + n);
      werte.assign(std::size_t(n), 0.0);
      for (I8 i = 0; i < n; ++i) {
        float v[5];
        if (datei.lesen(++irec, v, 5) != 0) return irec;
        werte[std::size_t(i)] = v[k];
      }
      je_element(e, knoten.data(), n, werte.data());
    }
  }
  return 0;
}

void lesefehler(std::string_view text, I8 irec) {
  std::string t(text);
  OUT24(t + std::to_string(irec) + " " + std::to_string(AUSW_ZUSTAND.nelemt()));
  GKS2IERR(t, irec, AUSW_ZUSTAND.nelemt());
}

// "min.Moment: -1.23   max.Moment: 4.56" and the stress variant.
std::string min_max_text(double vmin, double vmax) {
  const bool momente = HOEHENLINIEN_ZUSTAND.hl_typ == 1;
  return txt(momente ? 6684 : 6686, momente ? "min.Moment:" : "min.Spannung:") + " " + kausw::zahl(vmin, 2) +
         txt(momente ? 6685 : 6687, momente ? "   max.Moment:" : "   max.Spannung:") + " " + kausw::zahl(vmax, 2);
}

// The title of both pictures: the component's text (membrane models have
// their own), the load case and " ,GZG".
std::string titel(I8 lastfall, bool elementwerte) {
  static const char* const kHoehe[2][5] = {
      {"Höhenlinie für m_x in kNm/m, Lastfall", "Höhenlinie für m_y in kNm/m, Lastfall",
       "Höhenlinie für m_xy in kNm/m, Lastfall", "Höhenlinie für m_1 in kNm/m, Lastfall",
       "Höhenlinie für m_2 in kNm/m, Lastfall"},
      {"Höhenlinie für sigma_x in kN/m², Lastfall", "Höhenlinie für sigma_y in kN/m², Lastfall",
       "Höhenlinie für tau_xy in kN/m², Lastfall", "Höhenlinie für sigma_1 in kN/m², Lastfall",
       "Höhenlinie für sigma_2 in kN/m², Lastfall"}};
  static const char* const kElement[2][5] = {
      {"Elementmomente m_x in kNm/m, Lastfall", "Elementmomente m_y in kNm/m, Lastfall",
       "Elementmomente m_xy in kNm/m, Lastfall", "Elementmomente m_1 in kNm/m, Lastfall",
       "Elementmomente m_2 in kNm/m, Lastfall"},
      {"Spannung sigma_x in kN/m², Lastfall", "Spannung sigma_y in kN/m², Lastfall",
       "Schubspannung tau_xy in kN/m², Lastfall", "Hauptspannung sigma_1 in kN/m², Lastfall",
       "Hauptspannung sigma_2 in kN/m², Lastfall"}};
  const int scheibe = AUSW_ZUSTAND.isys == 4 ? 1 : 0;
  const int k = static_cast<int>(std::clamp<I8>(HOEHENLINIEN_ZUSTAND.hl_groesse, 1, 5)) - 1;
  const I8 nr = (elementwerte ? (scheibe ? 6705 : 6710) : (scheibe ? 6694 : 6699)) + k;
  const char* t = elementwerte ? kElement[scheibe][k] : kHoehe[scheibe][k];
  return txt(nr, t) + " " + std::to_string(lastfall) + txt(6704, " ,GZG");
}

// The levels for the current component of load case `lastfall`, by
// "Teilung" or "Eingabe"; false when cancelled.
bool stufen_waehlen(double vmin, double vmax, I8 lastfall, I8& anzahl) {
  auto& h = kausw::HOEHEN_VORGABEN;
  const auto& hz = HOEHENLINIEN_ZUSTAND;
  I8 weg = h.weg == 2 ? 2 : 1;
  if (kausw::plot_wahl(min_max_text(vmin, vmax), {txt(6688, "Teilung"), txt(6689, "Eingabe")}, weg) != 0)
    return false;
  h.weg = weg;
  if (weg == 1) {
    I8 n = 10;
    if (BSINTD(txt(6690, "Anzahl der Teilungen"), n, 2, 49) != 0) return false;
    kausw::hoehen_teilung(vmin, vmax, n, h.stufen.data());
    anzahl = h.anzahl = n + 1;
    h.fuer = {hz.hl_typ, hz.hl_groesse, lastfall};
    return true;
  }
  const bool momente = HOEHENLINIEN_ZUSTAND.hl_typ == 1;
  anzahl = 0;
  for (I8 k = 1; k <= kausw::kHoehenStufenMax; ++k) {
    const std::string p = txt(momente ? 6691 : 6692, momente ? "mom" : "sig") + " " + std::to_string(k) +
                          txt(6693, " , ESC=Ende");
    double w = h.stufen[std::size_t(k)];
    if (BSREALD(p, w, -1e30, 1e30, 3) != 0) break;
    h.stufen[std::size_t(k)] = w;
    anzahl = k;
  }
  h.anzahl = anzahl;
  h.fuer = {hz.hl_typ, hz.hl_groesse, lastfall};
  return true;
}

// The spatial view: the averaged values lift the nodes, the element edges
// of the last contoured group carry the unscaled values.
// The largest value's size (kept as hl_max) and the scale s of the values
// in the lifted picture: the largest a twentieth of the model's diagonal.
// 1 (with the command's tag) when all values are about 0.
int ueberhoehung(double vmin, double vmax, const char* marke, double& s) {
  const double h = std::max(std::fabs(vmin), std::fabs(vmax));
  HOEHENLINIEN_ZUSTAND.hl_max = h;
  if (h < 1e-7) {
    GKSINFO(marke);
    return 1;
  }
  s = AUSW_ZUSTAND.diagonale / h / 20.0;
  return 0;
}

int raeumlich(const std::vector<double>& werte, double s) {
  auto& z = AUSW_ZUSTAND;
  auto& m = AUSW_MODELL;
  const I8 numnp = z.numnp();
  std::vector<double> hoehe(werte.size());
  for (std::size_t k = 1; k < werte.size(); ++k) hoehe[k] = werte[k] * s;
  const double blick[3] = {z.xb, z.yb, z.zb};
  if (PAPERW(1, m.xp.data() + 1, m.yp.data() + 1, m.x.data() + 1, m.y.data() + 1, hoehe.data() + 1, numnp, blick) !=
      0)
    return 1;
  if (m.groups_to_plot.size() < 2) m.groups_to_plot.resize(2, 0);
  for (I8 g = 1; g <= z.numeg(); ++g) {
    const I8 typ = AUSW_GRUPPEN.npar[std::size_t(g)][1];
    if (typ == 13 || typ == 16) m.groups_to_plot[1] = g;
  }
  z.ngroups_to_plot = 1;
  const double tripel[3] = {1, 0, 0};
  // The side two elements share is drawn once.
  kausw::Kantenregister einmal;
  struct Aktiv {
    explicit Aktiv(kausw::Kantenregister* r) { kausw::SYLIN_KANTENREGISTER = r; }
    ~Aktiv() { kausw::SYLIN_KANTENREGISTER = nullptr; }
  } aktiv(&einmal);
  return SYLIN(m.x.data(), m.y.data(), m.z.data(), m.xp.data(), m.yp.data(), m.gpoint.data(), m.ipoint.data(),
               m.inz.data(), m.id.data(), m.uges.data(), m.groups_to_plot.data(), 0, werte.data(), tripel, 1);
}

}  // namespace

namespace {

// True when (px, py) is a corner of the triangle: a level through a corner
// gives the segments that can come twice.
bool an_ecke(double px, double py, const double* x, const double* y) {
  for (int i = 0; i < 3; ++i)
    if (std::fabs(px - x[i]) <= 1e-9 * (1.0 + std::fabs(x[i])) && std::fabs(py - y[i]) <= 1e-9 * (1.0 + std::fabs(y[i])))
      return true;
  return false;
}

// The segments of one triangle, each an object of its own. A segment is
// drawn once: none of no length (a level that only touches a corner), none
// that the picture holds already (a level through a corner yields the
// segment from it twice, and a level along a side both triangles of the
// side yield); `einmal` knows the segments from corners.
// A contour segment as drawn on the paper, with its level.
struct Strich {
  double x1, y1, x2, y2, stufe;
};

int dreieck_zeichnen(const double* stufen, I8 n, const double* x, const double* y, const double* v,
                     const double* blick, double s, kausw::Kantenregister& einmal,
                     std::vector<Strich>* gezeichnet = nullptr) {
  // The segments' storage stays from triangle to triangle.
  static std::vector<kfe::HoehenSegment> segmente;
  kfe::dreieck_hoehenlinien(stufen, n, x, y, v, segmente);
  for (const auto& g : segmente) {
    const double ex[2] = {g.x1, g.x2}, ey[2] = {g.y1, g.y2}, ez[2] = {s * g.stufe, s * g.stufe};
    double px[2], py[2];
    if (PAPERW(1, px, py, ex, ey, ez, 2, blick) != 0) return 1;
    if (std::fabs(px[1] - px[0]) <= kausw::kGleicherPunkt && std::fabs(py[1] - py[0]) <= kausw::kGleicherPunkt)
      continue;
    if ((an_ecke(g.x1, g.y1, x, y) || an_ecke(g.x2, g.y2, x, y)) &&
        !einmal.neu(px[0], py[0], px[1], py[1], g.stufe, g.stufe))
      continue;
    const I8 tripel[3] = {1, 0, 0};
    const double r[2] = {g.stufe, g.stufe};
    if (kausw::objekt_polylinie(2, px, py, tripel, r) != 0) return 1;
    if (gezeichnet) gezeichnet->push_back({px[0], py[0], px[1], py[1], g.stufe});
  }
  return 0;
}

// One label per contour line, so that the lines tell their levels: the
// segments of a level that meet at their ends form one line; its level
// (2 decimals) stands on the middle of one of its segments, along it and
// upright (numbers' height 2 mm x the factor for numbers): on the longest
// segment whose label keeps clear of the labels placed before. A line
// shorter than its label, or without such a segment, gets none. The labels
// are one object. With `naehe` > 0 the ends of a level closer than that
// join too: the element values' lines break where they cross an element
// side, by as much as the elements' values differ there.
int stufen_beschriften(const std::vector<Strich>& s, double naehe = 0.0) {
  if (s.empty()) return 0;
  std::vector<std::size_t> wurzel(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) wurzel[i] = i;
  auto finden = [&](std::size_t i) {
    while (wurzel[i] != i) i = wurzel[i] = wurzel[wurzel[i]];
    return i;
  };
  // The segments' ends sorted by level and place: equal neighbours join
  // their segments.
  struct Ende {
    double stufe;
    std::int64_t x, y;
    std::size_t strich;
  };
  std::vector<Ende> enden;
  enden.reserve(2 * s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    enden.push_back({s[i].stufe, std::llround(s[i].x1 * 1e6), std::llround(s[i].y1 * 1e6), i});
    enden.push_back({s[i].stufe, std::llround(s[i].x2 * 1e6), std::llround(s[i].y2 * 1e6), i});
  }
  auto ort = [](const Ende& e) { return std::tie(e.stufe, e.x, e.y); };
  std::sort(enden.begin(), enden.end(), [&](const Ende& a, const Ende& b) { return ort(a) < ort(b); });
  for (std::size_t k = 1; k < enden.size(); ++k)
    if (ort(enden[k]) == ort(enden[k - 1])) wurzel[finden(enden[k].strich)] = finden(enden[k - 1].strich);
  if (naehe > 0.0) {
    // The ends by level and cell of side naehe: neighbours within naehe in
    // the same or an adjacent cell.
    std::map<std::tuple<double, std::int64_t, std::int64_t>, std::vector<std::size_t>> zellen;
    auto zelle = [naehe](double v) { return static_cast<std::int64_t>(std::floor(v / naehe)); };
    for (std::size_t i = 0; i < s.size(); ++i)
      for (const auto& [px, py] : {std::pair{s[i].x1, s[i].y1}, std::pair{s[i].x2, s[i].y2}})
        zellen[{s[i].stufe, zelle(px), zelle(py)}].push_back(i);
    for (std::size_t i = 0; i < s.size(); ++i)
      for (const auto& [px, py] : {std::pair{s[i].x1, s[i].y1}, std::pair{s[i].x2, s[i].y2}})
        for (std::int64_t dx = -1; dx <= 1; ++dx)
          for (std::int64_t dy = -1; dy <= 1; ++dy) {
            const auto z = zellen.find({s[i].stufe, zelle(px) + dx, zelle(py) + dy});
            if (z == zellen.end()) continue;
            for (const std::size_t j : z->second) {
              const bool nah = std::hypot(s[j].x1 - px, s[j].y1 - py) <= naehe ||
                               std::hypot(s[j].x2 - px, s[j].y2 - py) <= naehe;
              if (nah) wurzel[finden(j)] = finden(i);
            }
          }
  }
  std::vector<double> laengen(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) laengen[i] = std::hypot(s[i].x2 - s[i].x1, s[i].y2 - s[i].y1);
  auto laenge = [&](std::size_t i) { return laengen[i]; };
  // The lines in the order of their first segment, each with its length and
  // its segments, the longest first.
  std::vector<std::size_t> nach_linie(s.size()), linie(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) nach_linie[i] = i, linie[i] = finden(i);
  std::stable_sort(nach_linie.begin(), nach_linie.end(), [&](std::size_t a, std::size_t b) {
    return linie[a] != linie[b] ? linie[a] < linie[b] : laenge(a) > laenge(b);
  });
  struct Linie {
    std::size_t erster, von, bis;  // first segment; its segments nach_linie[von, bis)
    double laenge;
  };
  std::vector<Linie> linien;
  for (std::size_t k = 0; k < nach_linie.size(); ++k) {
    const std::size_t i = nach_linie[k];
    if (linien.empty() || linie[nach_linie[linien.back().von]] != linie[i]) linien.push_back({i, k, k, 0.0});
    Linie& l = linien.back();
    l.erster = std::min(l.erster, i);
    l.bis = k + 1;
    l.laenge += laenge(i);
  }
  std::sort(linien.begin(), linien.end(), [](const Linie& a, const Linie& b) { return a.erster < b.erster; });
  double mass = 0.0;
  if (Q_ACTMAS(mass) != 0) return 1;
  // The labels are the picture's last object.
  I8 objekt = 0;
  if (OBJBEG(objekt) != 0) return 1;
  struct Schluss {
    ~Schluss() { OBJEND(); }
  } schluss;
  const double h = 0.002 * AUSW_ZUSTAND.zahlenfaktor, hoehe = h * mass;
  AW_TEXTATT(0, h, 7, 2, CTXAL.ausrichtung[3], CTXAL.ausrichtung[6], 0, 0.8, 0.0);
  struct Kasten {
    double x0, y0, x1, y1;
  };
  std::vector<Kasten> belegt;
  for (const Linie& l : linien) {
    const std::string text = kausw::zahl(s[l.erster].stufe, 2);
    const double breite = static_cast<double>(text.size()) * 0.8 * hoehe;
    if (l.laenge < breite) continue;
    for (std::size_t k = l.von; k < l.bis; ++k) {
      const std::size_t i = nach_linie[k];
      const Strich& g = s[i];
      double ux = (g.x2 - g.x1) / laenge(i), uy = (g.y2 - g.y1) / laenge(i);
      if (ux < 0.0 || (ux == 0.0 && uy < 0.0)) ux = -ux, uy = -uy;  // upright
      const double mx = (g.x1 + g.x2) * 0.5, my = (g.y1 + g.y2) * 0.5, nx = -uy, ny = ux;
      // The label's box: along the segment its width, across it the height
      // above the line, a fifth of the height more all round.
      Kasten kasten{1e300, 1e300, -1e300, -1e300};
      for (const double a : {-0.5 * breite - 0.2 * hoehe, 0.5 * breite + 0.2 * hoehe})
        for (const double b : {-0.2 * hoehe, 1.2 * hoehe}) {
          const double px = mx + a * ux + b * nx, py = my + a * uy + b * ny;
          kasten = {std::min(kasten.x0, px), std::min(kasten.y0, py), std::max(kasten.x1, px),
                    std::max(kasten.y1, py)};
        }
      const bool frei = std::none_of(belegt.begin(), belegt.end(), [&](const Kasten& o) {
        return kasten.x0 < o.x1 && o.x0 < kasten.x1 && kasten.y0 < o.y1 && o.y0 < kasten.y1;
      });
      if (!frei) continue;
      belegt.push_back(kasten);
      if (AW_TEXTE(mx, my, text, std::atan2(uy, ux) * 57.29577951308232) != 0) return 1;
      break;
    }
  }
  return 0;
}

// The contour segments of one element whose corners (nodes kn[0..n-1])
// carry the values ev[0..]: a triangle, or four triangles around the
// centre, which takes the mean of the four corners' places and values. An
// element no level reaches gives no segment and is passed over whole; one
// of fewer than 3 nodes is no area. 1 when a segment cannot be drawn.
int element_hoehenlinien(const I8* kn, I8 n, const double* ev, const double* stufen, I8 anzahl, const double* blick,
                         double s, kausw::Kantenregister& einmal, std::vector<Strich>& gezeichnet) {
  if (n < 3) return 0;
  const auto& m = AUSW_MODELL;
  const I8 numnp = AUSW_ZUSTAND.numnp();
  const int ecken = n == 3 ? 3 : 4;
  double ex[4], ey[4], w[5];
  double mx = 0, my = 0, mv = 0;
  for (int i = 0; i < ecken; ++i) {
    const auto k = std::size_t(std::clamp<I8>(kn[i], 0, numnp));
    ex[i] = m.x[k], ey[i] = m.y[k], w[i] = ev[i];
    mx += ex[i] / 4.0, my += ey[i] / 4.0, mv += ev[i] / 4.0;
  }
  w[4] = mv;
  if (kfe::keine_stufe(stufen, anzahl, kfe::hoehen_bereich(w, ecken == 3 ? 3 : 5))) return 0;
  // The triangles by the corners' places in the element (0 the centre).
  static constexpr I8 kStellen[4] = {1, 2, 3, 4};
  std::array<std::array<I8, 3>, 4> dreiecke;
  const int t = kausw::element_dreiecke(ecken, kStellen, dreiecke);
  for (int d = 0; d < t; ++d) {
    double x[4], y[4], v[4];
    for (int i = 0; i < 3; ++i) {
      const I8 k = dreiecke[std::size_t(d)][std::size_t(i)];
      x[i] = k == 0 ? mx : ex[k - 1];
      y[i] = k == 0 ? my : ey[k - 1];
      v[i] = k == 0 ? mv : w[k - 1];
    }
    x[3] = x[0], y[3] = y[0], v[3] = v[0];
    if (dreieck_zeichnen(stufen, anzahl, x, y, v, blick, s, einmal, &gezeichnet) != 0) return 1;
  }
  return 0;
}

}  // namespace

int HOEHENLINIE_DREIECK(const double* stufen, const I8& n, const double* x, const double* y, const double* v,
                        const double* blick, const double& s) {
  kausw::Kantenregister einmal;
  return dreieck_zeichnen(stufen, n, x, y, v, blick, s, einmal);
}

int PLHOEH(const I8& lastfall) {
  auto& z = AUSW_ZUSTAND;
  auto& m = AUSW_MODELL;
  auto& hz = HOEHENLINIEN_ZUSTAND;
  if (hz.hl_typ == 0) {
    OUT24(txt(6683, "erst Art der Höhenlinie einstellen"));
    return 0;
  }
  if (!kausw::hoehen_modell()) return 0;
  Gruppe501 gruppe;
  if (gruppe.beginnen() != 0) return 1;
  SV_KAATT(1, 962, 2);
  const I8 numnp = z.numnp();
  std::vector<double> summe, werte;
  std::vector<I8> anzahl;
  try {
    summe.assign(std::size_t(numnp + 1), 0.0);
    werte.assign(std::size_t(numnp + 1), 0.0);
    anzahl.assign(std::size_t(numnp + 1), 0);
  } catch (const std::bad_alloc&) {
    OUT24(kbase::L1("Nicht genügend Kernspeicher für Ausgabe (PLHOEH)"));
    return 1;
  }
  const I8 fehler = knotensaetze(lastfall, hz.hl_groesse, [&](I8, const I8* kn, I8 n, const double* w) {
    for (I8 i = 0; i < n; ++i)
      if (kn[i] >= 1 && kn[i] <= numnp) summe[std::size_t(kn[i])] += w[i], ++anzahl[std::size_t(kn[i])];
  });
  if (fehler != 0) {
    lesefehler(" FEHLER in PLHOEH, irec, nelemt ", fehler);
    return 1;
  }
  double vmin = 0, vmax = 0;
  kausw::knoten_mitteln(numnp, summe.data(), anzahl.data(), werte.data(), vmin, vmax);
  double s = 0;
  if (ueberhoehung(vmin, vmax, kFehlerH, s) != 0) return 1;
  if (hz.hl_art == 2) {
    if (raeumlich(werte, s) != 0) {
      GKSINFO(kFehlerH);
      return 1;
    }
    return 0;
  }
  I8 anzahl_stufen = 0;
  if (!stufen_waehlen(vmin, vmax, lastfall, anzahl_stufen)) return 0;
  const double blick[3] = {z.xb, z.yb, z.zb};
  const double* stufen = kausw::HOEHEN_VORGABEN.stufen.data();
  kausw::Kantenregister einmal;
  std::vector<Strich> gezeichnet;
  for (I8 g = 1; g <= z.numeg(); ++g) {
    if (!kausw::hoehen_gruppe(g)) continue;
    for (I8 e = m.gpoint[std::size_t(g)]; e < m.gpoint[std::size_t(g + 1)]; ++e) {
      const I8 a = m.ipoint[std::size_t(e)], n = m.ipoint[std::size_t(e + 1)] - a;
      const I8* kn = m.inz.data() + a;
      double ev[4] = {};
      for (I8 i = 0; i < std::min<I8>(n, 4); ++i) ev[i] = werte[std::size_t(std::clamp<I8>(kn[i], 0, numnp))];
      if (element_hoehenlinien(kn, n, ev, stufen, anzahl_stufen, blick, s, einmal, gezeichnet) != 0) {
        GKSINFO(kFehlerH);
        return 1;
      }
    }
  }
  if (stufen_beschriften(gezeichnet) != 0) {
    GKSINFO(kFehlerH);
    return 1;
  }
  AW_TEXTPUNKT(titel(lastfall, false));
  return 0;
}

int PLHOEHU(const I8& lastfall) {
  auto& z = AUSW_ZUSTAND;
  auto& m = AUSW_MODELL;
  auto& hz = HOEHENLINIEN_ZUSTAND;
  if (hz.hl_typ == 0) {
    OUT24(txt(6683, "erst Art der Höhenlinie einstellen"));
    GKSINFO(kFehlerU);
    GRPEND();
    OBJEND();
    return 1;
  }
  if (!kausw::hoehen_modell()) return 0;
  Gruppe501 gruppe;
  if (gruppe.beginnen() != 0) return 1;
  SV_KAATT(1, 962, 2);
  double vmin = 1e30, vmax = -1e30;
  I8 fehler = knotensaetze(lastfall, hz.hl_groesse, [&](I8, const I8*, I8 n, const double* w) {
    for (I8 i = 0; i < n; ++i) vmin = std::min(vmin, w[i]), vmax = std::max(vmax, w[i]);
  });
  if (fehler != 0) {
    lesefehler(" FEHLER in PLHOEHU, irec, nelemt ", fehler);
    return 1;
  }
  double s = 0;
  if (ueberhoehung(vmin, vmax, kFehlerU, s) != 0) return 1;
  OUT24I(0, min_max_text(vmin, vmax));
  // In the plan view the outlines lie in the plan: the levels are traced
  // through every element at its own values and labelled as the contours
  // of the averaged values are, at the levels last chosen for them where
  // they were chosen for this component and load case; before any choice
  // and for another quantity at ten divisions of this picture's extremes.
  // Nothing is asked.
  const bool eben = hz.hl_art != 2;
  const auto& h = kausw::HOEHEN_VORGABEN;
  const bool eigene = h.fuer == kausw::Stufenwahl{hz.hl_typ, hz.hl_groesse, lastfall};
  I8 anzahl_stufen = eigene ? h.anzahl : 0;
  std::array<double, kausw::kHoehenStufenMax + 1> teilung{};
  const double* stufen = h.stufen.data();
  if (anzahl_stufen == 0) {
    kausw::hoehen_teilung(vmin, vmax, 10, teilung.data());
    anzahl_stufen = 11;
    stufen = teilung.data();
  }
  std::vector<Strich> gezeichnet;
  const double blick[3] = {z.xb, z.yb, z.zb};
  bool gescheitert = false;
  // The elements' sides on the paper, summed: a quarter of their mean
  // length joins the pieces of a line across the sides.
  double seiten = 0.0;
  I8 anzahl_seiten = 0;
  // A side two elements share with the same values at its ends is drawn
  // once (a slab continuous over a line support: the support moment), and
  // a level along a side where the outline carries it already.
  kausw::Kantenregister einmal;
  fehler = knotensaetze(lastfall, hz.hl_groesse, [&](I8, const I8* kn, I8 n, const double* w) {
    if (gescheitert) return;
    const I8 ecken = n == 3 ? 3 : 4;
    double ex[5], ey[5], ez[5], r[5], px[5], py[5];
    for (I8 i = 0; i <= ecken; ++i) {
      const I8 j = i == ecken ? 0 : i;
      const auto k = std::size_t(std::clamp<I8>(kn[j], 0, z.numnp()));
      ex[i] = m.x[k], ey[i] = m.y[k], r[i] = w[j], ez[i] = s * w[j];
    }
    const I8 tripel[3] = {1, 0, 0};
    if (PAPERW(1, px, py, ex, ey, ez, ecken + 1, blick) != 0) {
      gescheitert = true;
      return;
    }
    for (I8 i = 0; i < ecken; ++i) seiten += std::hypot(px[i + 1] - px[i], py[i + 1] - py[i]);
    anzahl_seiten += ecken;
    if (kausw::objekt_polylinie(ecken + 1, px, py, tripel, r, &einmal) != 0 ||
        (eben && element_hoehenlinien(kn, n, w, stufen, anzahl_stufen, blick, s, einmal, gezeichnet) != 0))
      gescheitert = true;
  });
  if (fehler != 0) {
    lesefehler(" FEHLER in PLHOEHU, irec, nelemt ", fehler);
    return 1;
  }
  if (gescheitert ||
      stufen_beschriften(gezeichnet, anzahl_seiten > 0 ? 0.25 * seiten / static_cast<double>(anzahl_seiten) : 0.0) != 0) {
    GKSINFO(kFehlerU);
    return 1;
  }
  AW_TEXTPUNKT(titel(lastfall, true));
  return 0;
}

namespace {

// Commands 26 and 55: nothing on a model without contoured groups; else
// the load case (kept per command), the element result file on unit 2, the
// picture, the plot.
int hoehen_befehl(I8& kept, std::string_view oeffnungsfehler, int (*plot)(const I8&), std::string_view marke) {
  if (!kausw::hoehen_modell()) return 0;
  const I8 nlstep = AUSW_ZUSTAND.nlstep();
  I8 lastfall = 1;
  if (nlstep > 1) {
    lastfall = kept;
    if (AW_LASTFALL_EINZEL(lastfall, nlstep) != 0) return 0;
  }
  kept = lastfall;
  kausw::ErgebnisDatei datei;
  if (datei.oeffnen() != 0) {
    OUT24(kbase::L1(oeffnungsfehler));
    return 1;
  }
  if (PLAZIERE_BILD() != 0) return 0;
  if (plot(lastfall) != 0) {
    GKSINFO(marke);
    return 1;
  }
  return 0;
}

}  // namespace

int AWPLHOEH() {
  return hoehen_befehl(kausw::HOEHEN_VORGABEN.lastfall, "ERROR subroutine AWPLHOEH - Kann *.mom Datei nicht öffnen",
                       &PLHOEH, "<AUSW> AWPLHOEH ");
}

int AWPLHOEHU() {
  return hoehen_befehl(kausw::HOEHEN_VORGABEN.lastfall_u, "ERROR in AWPLHOEHU - Kann *.mom Datei nicht öffnen",
                       &PLHOEHU, "<AUSW> AWPLHOEHU");
}
