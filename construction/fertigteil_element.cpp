// Precast slab elements: reading, writing and drawing an element with its
// label, polygon capture and clean-up, extents, designation texts, sorting.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "construction/fertigteil.h"
#include "core/base/curves.h"
#include "core/base/fixtext.h"
#include "core/base/geom2d.h"
#include "core/base/textutil.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/dataelem.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "dialogue/meldezeile.h"
#include "dialogue/pick.h"
#include "dialogue/punkte.h"
#include "drawing/gemeinsam.h"
#include "drawing/selektion.h"

FILIGRAN_ELEMENT_t FILIGRAN_ELEMENT;

namespace {

auto& E = FILIGRAN_ELEMENT;
constexpr double kPi = 3.141592653589793;

int daten_lesen(std::int64_t objekt, std::int64_t id, std::int64_t ld, double* r, std::int64_t* i) {
  std::int64_t zeile = 0, l = 0, m = 0, n = 0;
  DATFIND(zeile, kFiligranGruppe, objekt, id, 0, l, m, n);
  if (zeile <= 0) return 1;
  std::int64_t id1 = 0, id2 = 0;
  return r ? RDATLES(zeile, id1, id2, ld, m, n, r) : IDATLES(zeile, id1, id2, ld, m, n, i);
}

int text(double x, double y, double grad, std::string_view t) {
  std::int64_t el = 0, p = 0, ref = 0;
  return TEXTE(el, p, x, y, grad, ref, t);
}

int kante(double x1, double y1, double x2, double y2, std::int64_t* zeile = nullptr) {
  std::int64_t el = 0, p[2] = {0, 0};
  double x[2] = {x1, x2}, y[2] = {y1, y2};
  if (KANTE(el, p, x, y) != 0) return 1;
  if (zeile) *zeile = el;
  return 0;
}

// Appends s at position ende + 1 (the text is lengthened as needed).
void anhaengen(std::string& text, std::int64_t& ende, std::string_view s) {
  if (ende < 0) ende = 0;
  text.resize(std::max<std::size_t>(text.size(), static_cast<std::size_t>(ende) + s.size()), ' ');
  text.replace(static_cast<std::size_t>(ende), s.size(), s);
  ende += static_cast<std::int64_t>(s.size());
}

double runden(double v, double schritt) { return std::round(v / schritt) * schritt; }

}  // namespace

namespace kfiligran {

void hinweis(std::string_view utf8) { kzeichnen::info(kbase::L1(utf8)); }

int wahl(std::string_view titel, std::initializer_list<std::pair<std::int64_t, std::string_view>> eintraege,
         std::int64_t& index) {
  return kzeichnen::wahl(0, titel, eintraege, index);
}

std::string zahl(std::int64_t wert) {
  std::string t(10, ' ');
  std::int64_t a = 0, b = 0;
  ITEXT(wert, t, a, b);
  return a >= 1 && b >= a ? t.substr(static_cast<std::size_t>(a - 1), static_cast<std::size_t>(b - a + 1)) : t;
}

std::string zahl(double wert, std::int64_t d) { return kzeichnen::zahltext(wert, d); }

int element_von_zeile(std::int64_t gruppe, std::int64_t objekt) {
  if (gruppe != kFiligranGruppe || objekt <= 0) return 1;
  std::int64_t zeile = 0, l = 0, m = 0, n = 0;
  DATFIND(zeile, kFiligranGruppe, objekt, 2, 0, l, m, n);
  return zeile > 0 ? 0 : 1;
}

void vorgaben_uebernehmen() {
  using namespace platte_i;
  namespace r = platte_r;
  const auto& V = FILIGRAN_VORBELEGUNG;
  E.i(DM_LAENGS_GEW) = V.DM_LAENGS_GEW;
  E.i(DM_QUER_GEW) = V.DM_QUER_GEW;
  E.i(GTR_HOEHE) = V.GTR_HOEHE;
  E.i(GTR_DM_OBERGURT) = V.GTR_DM_OBERGURT;
  E.i(GTR_DM_UNTERGURT) = V.GTR_DM_UNTERGURT;
  E.i(GTR_DM_DIAGONALE) = V.GTR_DM_DIAGONALE;
  E.i(GTR_ANZAHL) = V.GTR_ANZAHL;
  E.i(STR_HOEHE) = V.STR_HOEHE;
  E.i(STR_DM_DIAGONALE) = V.STR_DM_DIAGONALE;
  E.i(GTR_PARALLEL) = V.GTR_PARALLEL;
  E.r(r::ABSTAND_LAENGS_GEW) = V.ABSTAND_LAENGS_GEW;
  E.r(r::ABSTAND_QUER_GEW) = V.ABSTAND_QUER_GEW;
  E.r(r::AS_LAENGS_ERF) = V.AS_LAENGS_ERF;
  E.r(r::AS_LAENGS_VORH) = V.AS_LAENGS_VORH;
  E.r(r::AS_QUER_ERF) = V.AS_QUER_ERF;
  E.r(r::AS_QUER_VORH) = V.AS_QUER_VORH;
}

int liste_eintragen(const std::vector<std::int64_t>& liste) {
  for (std::int64_t o : liste) {
    std::int64_t zeile = 0, ld = 0, m = 0, n = 0, id1 = 0, id2 = 0;
    DATFIND(zeile, kFiligranGruppe, o, 2, 0, ld, m, n);
    if (zeile <= 0) return 1;
    std::array<std::int64_t, platte_i::ANZAHL> I{};
    if (IDATLES(zeile, id1, id2, platte_i::ANZAHL, m, n, I.data()) != 0) return 1;
    I[platte_i::N_ELEMENTE - 1] = static_cast<std::int64_t>(liste.size());
    for (std::size_t k = 0; k < static_cast<std::size_t>(kElementeMax); ++k)
      I[platte_i::ELEMENT_OBJ + k] = k < liste.size() ? liste[k] : 0;
    std::int64_t obj = o;
    OBJBEG(obj);
    const int rc = IDATEIN(zeile, 2, 0, platte_i::ANZAHL, platte_i::ANZAHL, 1, I.data());
    OBJEND();
    if (rc != 0) return 1;
  }
  return 0;
}

void element_markieren(std::int64_t objekt) {
  std::int64_t z[1] = {0}, n = 1;
  double wx[2] = {0, 0}, wy[2] = {0, 0};
  OBJFIND(kFiligranGruppe, objekt, z, n);
  if (n >= 1 && z[0] > 0) ESELEKT(1, z[0], 0, wx, wy);
}

int element_picken(std::int64_t& objekt, std::int64_t& zeile) {
  for (;;) {
    double x = 0, y = 0;
    INILOC_PICK(x, y);
    std::int64_t typ = 0, pid = 0, grp = 0;
    if (BSPICKLC("Plattenelement picken", zeile, typ, pid, objekt, grp, x, y, 1) != 0) return 1;
    COUT24();
    // A row of the group without element data (a support label) is no
    // element either.
    if (element_von_zeile(grp, objekt) == 0) return 0;
    OUT24I(0, "Falsches Element");
  }
}

int element_umschreiben(std::int64_t objekt) {
  std::int64_t neu = 0;
  if (OBJBEG(neu) != 0) return 1;
  const int rc = FILIGRAN_ELEMENT_ZEICHNEN() != 0 || FILIGRAN_ELEMENT_SCHREIBEN() != 0 ? 1 : 0;
  OBJEND();
  if (rc != 0) {
    // Field full: the half-made copy goes, the element stays as it was.
    OBJLOE(kFiligranGruppe, neu);
    return 1;
  }
  if (OBJLOE(kFiligranGruppe, objekt) != 0) return 1;
  std::vector<std::int64_t> zeilen(4000);
  std::int64_t n = static_cast<std::int64_t>(zeilen.size());
  OBJFIND(kFiligranGruppe, neu, zeilen.data(), n);
  for (std::int64_t k = 0; k < std::min<std::int64_t>(n, static_cast<std::int64_t>(zeilen.size())); ++k)
    OBJNR_SETZEN(zeilen[static_cast<std::size_t>(k)], objekt);
  return 0;
}

}  // namespace kfiligran

int FILIGRAN_ELEMENT_LESEN(const std::int64_t& objekt) {
  E.DX.fill(0);
  E.DY.fill(0);
  if (daten_lesen(objekt, 1, platte_r::ANZAHL, &E.R[1], nullptr) != 0) return 1;
  if (daten_lesen(objekt, 2, platte_i::ANZAHL, nullptr, &E.I[1]) != 0) return 1;
  if (daten_lesen(objekt, 4, kDurchbruchMax, E.DX.data(), nullptr) != 0) return 1;
  if (daten_lesen(objekt, 5, kDurchbruchMax, E.DY.data(), nullptr) != 0) return 1;
  E.n_liste = std::clamp<std::int64_t>(E.i(platte_i::N_ELEMENTE), 0, kElementeMax);
  for (int k = 1; k <= E.n_liste; ++k) E.liste[static_cast<std::size_t>(k)] = E.i(platte_i::ELEMENT_OBJ + k);
  return 0;
}

int FILIGRAN_ELEMENT_SCHREIBEN() {
  const std::int64_t m = std::max<std::int64_t>(E.i(platte_i::N_DURCHBRUCH), 1);
  std::int64_t z = 0;
  if (RDATEIN(z, 1, 0, platte_r::ANZAHL, platte_r::ANZAHL, 1, &E.R[1]) != 0) return 1;
  z = 0;
  if (IDATEIN(z, 2, 0, platte_i::ANZAHL, platte_i::ANZAHL, 1, &E.I[1]) != 0) return 1;
  z = 0;
  if (RDATEIN(z, 4, 0, kDurchbruchMax, m, kDbPunkteMax, E.DX.data()) != 0) return 1;
  z = 0;
  return RDATEIN(z, 5, 0, kDurchbruchMax, m, kDbPunkteMax, E.DY.data());
}

int FILIGRAN_ELEMENT_ZEICHNEN() {
  using namespace platte_i;
  namespace r = platte_r;
  double M = 0;
  if (Q_ACTMAS(M) != 0) return 1;
  SV_KAATT(1, 5, 1);
  const int n = static_cast<int>(std::clamp<std::int64_t>(E.i(N_UMRISS), 0, kUmrissMax));
  E.n_kanten = 0;
  for (int k = 1; k < n; ++k) {
    if (kante(E.x(k), E.y(k), E.x(k + 1), E.y(k + 1), &E.kanten[static_cast<std::size_t>(E.n_kanten)]) != 0)
      return 1;
    ++E.n_kanten;
  }
  const int nd = static_cast<int>(std::clamp<std::int64_t>(E.i(N_DURCHBRUCH), 0, kDurchbruchMax));
  for (int j = 1; j <= nd; ++j) {
    const int np = static_cast<int>(std::clamp<std::int64_t>(E.i(N_DB_PUNKTE + j), 0, kDbPunkteMax));
    for (int k = 1; k < np; ++k)
      if (kante(E.dbx(j, k), E.dby(j, k), E.dbx(j, k + 1), E.dby(j, k + 1)) != 0) return 1;
  }
  // Five label lines across the main direction, line 3 on the centroid.
  const double a = E.r(r::WINKEL), nx = std::cos(a + kPi / 2), ny = std::sin(a + kPi / 2);
  const double sx = E.r(r::X_SCHWERPUNKT) + 0.012 * M * nx, sy = E.r(r::Y_SCHWERPUNKT) + 0.012 * M * ny;
  const double grad = a * 180.0 / kPi;
  auto zeile = [&](int i, std::string_view t) { return text(sx - i * 0.004 * M * nx, sy - i * 0.004 * M * ny, grad, t); };
  using kfiligran::zahl;
  SV_TXTATT(3, 0.0, 3, 2, 5, 2, 0, 1.0, 0.0, 3, 0, 0);
  if (zeile(1, E.i(POSNR) == 0 ? std::string("00") : zahl(E.i(POSNR))) != 0) return 1;
  SV_TXTATT(1, 0.0, 2, 2, 5, 2, 0, 1.0, 0.0, 2, 0, 0);
  if (zeile(2, "B " + zahl(E.r(r::BREITE), 3) + "m/L " + zahl(E.r(r::LAENGE), 3) + "m") != 0) return 1;
  if (zeile(3, "F " + zahl(E.r(r::FLAECHE), 3) + kbase::L1("m²/Gew ") + zahl(E.r(r::GEWICHT), 1) + "to") != 0)
    return 1;
  auto& V = FILIGRAN_VORBELEGUNG;
  V.DM_LAENGS_GEW = E.i(DM_LAENGS_GEW);
  V.DM_QUER_GEW = E.i(DM_QUER_GEW);
  V.ABSTAND_LAENGS_GEW = E.r(r::ABSTAND_LAENGS_GEW);
  V.ABSTAND_QUER_GEW = E.r(r::ABSTAND_QUER_GEW);
  const bool konf = E.i(KONFIGURIERT) == 1;
  std::string t4 = "as-l d X-XX/as-q d X-XX", t5 = "GTR HXXX OXX/UX/DX";
  if (konf) {
    std::int64_t e = 0;
    t4.clear();
    anhaengen(t4, e, "as-l ");
    FILIGRAN_STAB_TEXT(E.i(DM_LAENGS_GEW), E.r(r::ABSTAND_LAENGS_GEW), t4, e);
    anhaengen(t4, e, "/as-q ");
    FILIGRAN_STAB_TEXT(E.i(DM_QUER_GEW), E.r(r::ABSTAND_QUER_GEW), t4, e);
    e = 0;
    t5.clear();
    anhaengen(t5, e, zahl(E.i(GTR_ANZAHL_ELEMENT)) + " ");
    FILIGRAN_GTR_TEXT(E.i(GTR_HOEHE), E.i(GTR_DM_OBERGURT), E.i(GTR_DM_UNTERGURT), E.i(GTR_DM_DIAGONALE), t5, e);
    // Configured without a shear force: nothing was verified.
    if (E.r(r::VED) == 0) anhaengen(t5, e, " nicht nachgewiesen");
  }
  if (zeile(4, t4) != 0 || zeile(5, t5) != 0) return 1;
  // Additional girders.
  const int nz = static_cast<int>(std::clamp<std::int64_t>(E.i(N_ZULAGEN), 0, 50));
  if (E.i(ZULAGE_TYP) != 1 && nz > 0) {
    SV_KAATT(4, 5, 1);
    SV_TXTATT(8, 0.0, 5, 2, 5, 2, 0, 0.8, 0.0, 1, 0, 0);
    for (int k = 1; k <= nz; ++k) {
      const double x1 = E.r(r::ZULAGE_X1 + k), y1 = E.r(r::ZULAGE_Y1 + k);
      const double x2 = E.r(r::ZULAGE_X2 + k), y2 = E.r(r::ZULAGE_Y2 + k);
      if (kante(x1, y1, x2, y2) != 0) return 1;
      const std::string art = E.i(ZULAGE_TYP) == 3 ? "STR " : "GTR ";
      if (text((x1 + x2) / 2, (y1 + y2) / 2, grad, art + zahl(std::hypot(x2 - x1, y2 - y1), 2) + "m") != 0)
        return 1;
    }
  }
  return 0;
}

int FILIGRAN_POLYGON_FANGEN(std::string_view prompt, std::int64_t& anzahl, std::int64_t* punkte, double* x,
                            double* y) {
  const std::int64_t raum = anzahl;
  OUT24I(0, prompt);
  double rx = 0, ry = 0;
  INILOC(rx, ry);
  std::int64_t k = 1;
  while (k <= raum) {
    double px = 0, py = 0;
    std::int64_t p = 0;
    if (BSFANG("Punkt " + kfiligran::zahl(k), px, py, p, rx, ry, 4) != 0) return 1;
    px = runden(px, 1e-4);
    py = runden(py, 1e-4);
    if (k > 1 && p == punkte[k - 2]) {
      kzeichnen::fehler(0, "Punkt wurde schon gepickt");
      continue;
    }
    if (k == 3 && p == punkte[0]) {
      kzeichnen::fehler(0, "Unzulässig, Punkt 3 = Punkt 1, keine Fläche");
      continue;
    }
    if (k > 3 && p == punkte[0]) {
      punkte[k - 1] = p;
      x[k - 1] = x[0];
      y[k - 1] = y[0];
      anzahl = k;
      return 0;
    }
    if (k == raum) {
      // The room is used up and the polygon is still open.
      kzeichnen::fehler(0, "Zu viele Punkte, Polygon nicht geschlossen");
      anzahl = raum;
      return 1;
    }
    punkte[k - 1] = p;
    x[k - 1] = px;
    y[k - 1] = py;
    rx = px;
    ry = py;
    ++k;
  }
  return 1;
}

int FILIGRAN_POLYGON_DOPPELT(std::int64_t& anzahl, double* x, double* y) {
  if (anzahl < 1) return 0;
  std::int64_t m = 1;
  for (std::int64_t i = 1; i < anzahl; ++i) {
    if (std::abs(x[i] - x[m - 1]) > 1e-4 || std::abs(y[i] - y[m - 1]) > 1e-4) {
      x[m] = x[i];
      y[m] = y[i];
      ++m;
    }
  }
  anzahl = m;
  return 0;
}

int FILIGRAN_POLYGON_KOLLINEAR(std::int64_t& anzahl, double* x, double* y) {
  const std::int64_t m = anzahl - 1;  // distinct points, the last one repeats the first
  if (m < 3) return 0;
  auto richtung = [&](std::int64_t a, std::int64_t b) {
    double w = 0;
    V2WINKEL(x[(a % m + m) % m], y[(a % m + m) % m], x[b % m], y[b % m], w);
    return w;
  };
  auto ecke = [&](std::int64_t j) { return std::abs(richtung(j - 1, j) - richtung(j, j + 1)) > 1e-4; };
  std::int64_t s = -1;
  for (std::int64_t j = 1; j <= m && s < 0; ++j)
    if (ecke(j % m)) s = j % m;
  if (s < 0) return 0;
  std::vector<double> nx, ny;
  for (std::int64_t k = 0; k < m; ++k) {
    const std::int64_t j = (s + k) % m;
    if (k > 0 && std::abs(x[j] - x[s]) < 1e-4 && std::abs(y[j] - y[s]) < 1e-4) break;
    if (k == 0 || ecke(j)) {
      nx.push_back(x[j]);
      ny.push_back(y[j]);
    }
  }
  nx.push_back(nx.front());
  ny.push_back(ny.front());
  anzahl = static_cast<std::int64_t>(nx.size());
  std::copy(nx.begin(), nx.end(), x);
  std::copy(ny.begin(), ny.end(), y);
  return 0;
}

int FILIGRAN_POLYGON_ORIENTIEREN(const std::int64_t& anzahl, double* x, double* y, double* xo, double* yo) {
  if (anzahl < 2) return 1;
  double px = 0, py = 0, fx = 0, fy = 0;
  V2LOTAB(x[0], y[0], x[1], y[1], 0.02, 0.5, px, py, fx, fy);
  std::int64_t innen = 0;
  if (V2PINF(anzahl, x, y, 1, &px, &py, &innen) != 0) return 1;
  for (std::int64_t i = 0; i < anzahl; ++i) {
    const std::int64_t q = innen == -1 ? i : anzahl - 1 - i;
    xo[i] = x[q];
    yo[i] = y[q];
  }
  return 0;
}

int FILIGRAN_AUSDEHNUNG(const std::int64_t& anzahl, const double* x, const double* y, const double& winkel,
                        double& ausdehnung, const double& pi) {
  if (anzahl < 1) {
    ausdehnung = 0;
    return 1;
  }
  const double x2 = x[0] + std::cos(winkel + pi / 2), y2 = y[0] + std::sin(winkel + pi / 2);
  double lo = 0, hi = 0;
  for (std::int64_t i = 0; i < anzahl; ++i) {
    double fx = 0, fy = 0, d = 0, t = 0;
    V2LOTF(x[0], y[0], x2, y2, x[i], y[i], fx, fy, d, t);
    lo = std::min(lo, d);
    hi = std::max(hi, d);
  }
  ausdehnung = hi - lo;
  return 0;
}

void FILIGRAN_STAB_TEXT(const std::int64_t& dm, const double& abstand, std::string& text, std::int64_t& ende) {
  const bool ganz = std::abs(abstand - std::round(abstand)) < 1e-6;
  anhaengen(text, ende, "d " + kfiligran::zahl(dm) + "-" + kfiligran::zahl(abstand, ganz ? 0 : 1));
}

void FILIGRAN_GTR_TEXT(const std::int64_t& hoehe, const std::int64_t& og, const std::int64_t& ug,
                       const std::int64_t& dg, std::string& text, std::int64_t& ende) {
  using kfiligran::zahl;
  anhaengen(text, ende, "GTR H" + zahl(hoehe * 10) + " O" + zahl(og) + "/U" + zahl(ug) + "/D" + zahl(dg));
}

void FILIGRAN_STR_TEXT(const std::int64_t& hoehe, const std::int64_t& dg, std::string& text, std::int64_t& ende) {
  anhaengen(text, ende, "STR H" + kfiligran::zahl(hoehe * 10) + "-D" + kfiligran::zahl(dg));
}

namespace {
void zeile_bauen(std::string_view label, std::int64_t label_laenge, std::string_view wert, std::string_view einheit,
                 std::int64_t einheit_ende, bool blank_immer, std::int64_t& ende, std::string& zeile) {
  zeile = kbase::pad(label.substr(0, std::min<std::size_t>(label.size(), static_cast<std::size_t>(label_laenge))),
                     static_cast<std::size_t>(std::max<std::int64_t>(label_laenge, 0)));
  zeile += " ";
  zeile += wert;
  const std::size_t ne = static_cast<std::size_t>(std::clamp<std::int64_t>(einheit_ende, 0, static_cast<std::int64_t>(einheit.size())));
  if (ne > 0 || blank_immer) zeile += " ";
  zeile += einheit.substr(0, ne);
  ende = static_cast<std::int64_t>(zeile.size());
}
}  // namespace

void FILIGRAN_ZEILE_REAL(std::string_view label, std::int64_t label_laenge, std::int64_t,
                         std::string_view einheit, std::int64_t, std::int64_t einheit_ende,
                         const double& wert, const std::int64_t& dezimalen, std::int64_t& ende, std::string& zeile) {
  zeile_bauen(label, label_laenge, kfiligran::zahl(wert, dezimalen), einheit, einheit_ende, false, ende, zeile);
}

void FILIGRAN_ZEILE_INT(std::string_view label, std::int64_t label_laenge, std::int64_t,
                        std::string_view einheit, std::int64_t, std::int64_t einheit_ende,
                        const std::int64_t& wert, std::int64_t& ende, std::string& zeile) {
  zeile_bauen(label, label_laenge, kfiligran::zahl(wert), einheit, einheit_ende, true, ende, zeile);
}

void FILIGRAN_SORT_REAL(const std::int64_t& anzahl, const double* quelle, double* ziel) {
  std::copy(quelle, quelle + std::max<std::int64_t>(anzahl, 0), ziel);
  for (std::int64_t i = 0; i < anzahl; ++i) std::iter_swap(ziel + i, std::min_element(ziel + i, ziel + anzahl));
}

void FILIGRAN_SORT_INT(const std::int64_t& anzahl, const std::int64_t* quelle, std::int64_t* ziel) {
  std::copy(quelle, quelle + std::max<std::int64_t>(anzahl, 0), ziel);
  for (std::int64_t i = 0; i < anzahl; ++i) std::iter_swap(ziel + i, std::min_element(ziel + i, ziel + anzahl));
}

void FILIGRAN_RUNDEN_MM(const std::int64_t& anzahl, double* x, double* y) {
  for (std::int64_t i = 0; i < anzahl; ++i) {
    x[i] = runden(x[i], 1e-3);
    y[i] = runden(y[i], 1e-3);
  }
}
