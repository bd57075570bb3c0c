#include "design/din1045.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/trace.h"
#include "design/stahlwerte.h"
#include "design/stb_dialog.h"
#include "design/stbq.h"
#include "design/verankerung.h"
#include "dialogue/meldezeile.h"

namespace {

// Class row 0..4 (B15 .. B55) of the codes n and 10n + 5; -1 otherwise.
int klasse(std::int64_t b) {
  if (b >= 1 && b <= 5) return int(b) - 1;
  if (b >= 15 && b <= 55 && (b - 5) % 10 == 0) return int((b - 5) / 10) - 1;
  return -1;
}

double tau1(std::int64_t beton, std::int64_t vb) {
  double bwn = 15;
  DIN_BETAWN(beton, bwn);
  return ((bwn - 5.0) / 25.0 + 1.0) / double(vb);
}

double alfa1(std::int64_t art, std::int64_t nq, double c, std::int64_t ds) {
  const bool deckung = c >= 3.0 * 0.001 * double(ds);
  if (art == 1 || art == -1) return nq <= 0 ? 1.0 : nq == 1 ? 0.7 : 0.5;
  if (art == 2) return nq > 0 ? (deckung ? 0.5 : 0.7) : (deckung ? 0.7 : 1.0);
  return 1.0;
}

double l1_mit(double a1, std::int64_t beton, std::int64_t stahl, std::int64_t ds, std::int64_t vb, std::int64_t art,
              double evas) {
  double l0 = 0.0, dbr = 0.0;
  DINL0(beton, stahl, ds, vb, l0);
  DIN_DBR(ds, dbr);
  double lmin = 0.01 * double(ds);
  if (art == 2 || art == -2) lmin += 5.0 * dbr;
  return std::max(a1 * evas * l0, lmin);
}

double cm_runden(double x) { return std::round(x * 100.0) / 100.0; }

// Whole centimetres plus one.
double hakenrunden(double l) { return (std::floor(l * 100.0 + 1e-9) + 1.0) / 100.0; }

}  // namespace

void DIN_BETAWN(const std::int64_t& beton, double& b) {
  const int k = klasse(beton);
  b = k < 0 ? 15.0 : 15.0 + 10.0 * k;
}
void DIN_BETAR(const std::int64_t& beton, double& b) {
  static constexpr double kBr[5] = {10.5, 17.5, 23.0, 27.0, 30.0};
  const int k = klasse(beton < 0 && beton >= -5 ? -beton : beton);
  b = k < 0 ? 10.5 : kBr[k];
}
void DIN_BETAS(const std::int64_t& stahl, double& b) {
  if (stahl == 2 || stahl == 220 || stahl == -3)
    b = 220;
  else if (stahl == 3 || stahl == 420 || stahl == -2)
    b = 420;
  else
    b = 500;
}
void DINL0(const std::int64_t& beton, const std::int64_t& stahl, const std::int64_t& ds, const std::int64_t& vb,
           double& l0) {
  double bs = 500;
  DIN_BETAS(stahl, bs);
  l0 = double(ds) * bs / (7000.0 * tau1(beton, vb));
}
void DINL1(const std::int64_t& beton, const std::int64_t& stahl, const std::int64_t& ds, const std::int64_t& vb,
           const std::int64_t& art, const std::int64_t& nq, const double& evas, const double& c, double& l1) {
  l1 = l1_mit(alfa1(art, nq, c, ds), beton, stahl, ds, vb, art, evas);
}
void DINL2(const std::int64_t& beton, const std::int64_t& stahl, const std::int64_t& ds, const std::int64_t& vb,
           const std::int64_t& art, const std::int64_t& nq, const double& evas, const double& c,
           const std::int64_t& auflager, const double& auflagerlaenge, double& l2) {
  double l1 = 0.0;
  DINL1(beton, stahl, ds, vb, art, nq, evas, c, l1);
  const double d = 0.001 * double(ds);
  l2 = auflager <= 0 ? std::max({2.0 / 3.0 * l1, auflagerlaenge / 3.0, 6.0 * d})
                     : std::max({l1, auflagerlaenge / 3.0, 10.0 * d});
}
void DINL4(const std::int64_t& beton, const std::int64_t& stahl, const std::int64_t& ds, const std::int64_t& vb,
           const std::int64_t& art, double& l) {
  DINL0(beton, stahl, ds, vb, l);
  l *= 0.6 * (art == 2 || art == -2 ? 0.7 : 1.0);
}
void DINL5(const std::int64_t& beton, const std::int64_t& stahl, const std::int64_t& ds, const std::int64_t& vb,
           const std::int64_t& art, double& l) {
  DINL0(beton, stahl, ds, vb, l);
  l *= 1.3 * (art == 2 || art == -2 ? 0.7 : 1.0);
}
void DINLU(const std::int64_t& beton, const std::int64_t& stahl, const std::int64_t& ds, const std::int64_t& vb,
           const double& anteil, const std::int64_t& art, const std::int64_t& nq, const double& evas, const double& c,
           double& lu) {
  const double a1 = std::max(alfa1(art, nq, c, ds), 0.7);
  const double l1 = l1_mit(a1, beton, stahl, ds, vb, art, evas);
  double au = 0.0;
  if (ds < 16)
    au = anteil < 0.2 ? 1.2 : anteil < 0.5 ? 1.4 : 1.6;
  else
    au = anteil < 0.2 ? 1.4 : anteil < 0.5 ? 1.8 : 2.2;
  if (vb == 2) au = std::max(0.75 * au, 1.0);
  double dbr = 0.0;
  DIN_DBR(ds, dbr);
  const double d = 0.001 * double(ds);
  if (art < 0)
    DINL0(beton, stahl, ds, vb, lu);
  else if (art == 2)
    lu = std::max({au * l1, 1.5 * dbr, 0.2});
  else
    lu = std::max({au * l1, 15.0 * d, 0.2});
  const double reell[3] = {anteil, evas, c};
  const std::int64_t ganz[6] = {beton, stahl, ds, vb, art, nq};
  TAR8('A', "DINLU", 1, 3, 3, 1, reell);
  TAI(' ', "DINLU", 2, 6, 6, 1, ganz);
  T4R8('E', "DINLU", 3, a1, au, l1, lu);
}
void DINBDECK(const std::int64_t& umwelt, const std::int64_t& ds, const std::int64_t& trag, double& c) {
  // Columns ds <= 12, 13..18, 19..22, 23..28, > 28; the reduced value for
  // plate structures and precast members where the table gives one.
  static constexpr double kC[4][5] = {{0.015, 0.015, 0.020, 0.025, 0.030},
                                      {0.020, 0.020, 0.020, 0.025, 0.030},
                                      {0.025, 0.025, 0.025, 0.025, 0.030},
                                      {0.035, 0.035, 0.035, 0.035, 0.035}};
  static constexpr double kR[4][5] = {{0.010, 0.015, 0.020, 0.025, 0.030},
                                      {0.015, 0.015, 0.020, 0.025, 0.030},
                                      {0.020, 0.020, 0.020, 0.025, 0.030},
                                      {0.030, 0.030, 0.030, 0.030, 0.030}};
  const int z = umwelt >= 1 && umwelt <= 3 ? int(umwelt) - 1 : 3;
  const int s = ds <= 12 ? 0 : ds <= 18 ? 1 : ds <= 22 ? 2 : ds <= 28 ? 3 : 4;
  c = (trag == 2 || trag == 3) ? kR[z][s] : kC[z][s];
}
void DIN_DBR(const std::int64_t& ds, double& dbr) { dbr = (ds >= 20 ? 0.007 : 0.004) * double(ds); }
void DIN_MINSABQ(const std::int64_t& ds, double& s) {
  const double d = 0.001 * double(ds);
  s = d + std::max(d, 0.02);
}
void DIN_LHAK(const std::int64_t& ds, double& l) {
  double dbr = 0.0;
  DIN_DBR(ds, dbr);
  l = hakenrunden(0.006 * double(ds) + dbr / 2.0);
}
void DIN_LBHAK(const std::int64_t& ds, const std::int64_t& art, double& l) {
  double dbr = 0.0;
  DIN_DBR(ds, dbr);
  l = hakenrunden(((art == 1 || art == -1) ? 0.006 : 0.011) * double(ds) + dbr / 2.0);
}
void DIN_TAU0P(const std::int64_t& beton, const std::int64_t& flag, double& tau, double& tau02) {
  static constexpr double kT[5][3] = {{0.35, 0.25, 1.2}, {0.5, 0.35, 1.8}, {0.6, 0.4, 2.4}, {0.7, 0.5, 2.7},
                                      {0.8, 0.55, 3.0}};
  const int k = beton == 25 ? 1 : beton == 35 ? 2 : beton == 45 ? 3 : beton == 55 ? 4 : 0;
  tau = flag > 0 ? kT[k][1] : kT[k][0];
  tau02 = kT[k][2];
}
void DIN_TAU0B(const std::int64_t& beton, double& tau011, double& tau02, double& tau03) {
  static constexpr double kT[5][3] = {{0.5, 1.2, 2.0}, {0.75, 1.8, 3.0}, {1.0, 2.4, 4.0}, {1.1, 2.7, 4.5},
                                      {1.25, 3.0, 5.0}};
  const int k = std::max(klasse(beton), 0);
  tau011 = kT[k][0];
  tau02 = kT[k][1];
  tau03 = kT[k][2];
}
void DIN_K12(const double& d, double& k1, double& k2) {
  k1 = std::clamp(0.2 / d + 0.33, 0.5, 1.0);
  k2 = std::clamp(0.12 / d + 0.6, 0.7, 1.0);
}
void DIN_MAXBABL(const double& d, const std::int64_t& zone, double& s) {
  const double f = zone == 1 ? 0.8 : zone == 2 ? 0.6 : 0.3;
  const double cap = zone == 1 ? 0.25 : zone == 2 ? 0.20 : 0.15;
  s = cm_runden(std::min(f * d, cap));
}
void DIN_MINBABL(const double& d, const std::int64_t& zone, double& s) {
  const double f = zone == 1 ? 0.8 : zone == 2 ? 0.6 : 0.3;
  s = cm_runden(std::min(f * d, 0.09));
}
int DIN_SCHUBB(const double& as, const double& d, const std::int64_t& zone, const double& s_min, std::int64_t& ds,
               double& s) {
  double smax = 0.0, s0 = 0.0;
  DIN_MAXBABL(d, zone, smax);
  DIN_MINBABL(d, zone, s0);
  s0 = std::max(s0, s_min);
  double dm = double(std::max<std::int64_t>(ds, 6));
  double x = smax;
  for (;;) {
    double a1 = 0.01;
    STB_STAHL_AS(dm, a1);
    if (as <= 2.0 * a1 / x) {
      ds = std::llround(dm);
      s = x;
      return 0;
    }
    x -= 0.005;
    if (x < s0 - 1e-12) {
      x = smax;
      const double vorher = dm;
      if (dm < 40.0) STB_STAHL_NEXT_DM(dm);
      // 40 mm reached, or no larger diameter in the bar program: not found.
      if (vorher >= 40.0 || dm <= vorher) {
        ds = std::llround(vorher);
        s = smax;
        return 1;
      }
    }
  }
}
void DIN_BIEGEB(const double& as, const double& b, const double& c, const std::int64_t& ds_min,
                const std::int64_t& ds_max, std::int64_t& ds, double& abstand, std::int64_t& anzahl,
                std::int64_t& lagen) {
  const double f = b - 0.024 - 2.0 * (c + 0.006);
  const double vorgabe = abstand;
  double d = 8.0;
  std::int64_t l = 1, i = 2;
  for (;;) {
    if (d < double(ds_min)) d = double(ds_min);
    double a1 = 0.01;
    STB_STAHL_AS(d, a1);
    const double s = std::max(0.001 * d + std::max(0.001 * d, 0.02), vorgabe);
    const double k = std::round(f / s);
    if (as <= double(i * l) * a1) {
      anzahl = i * l;
      abstand = f / double(anzahl - 1);
      ds = std::llround(d);
      lagen = l;
      return;
    }
    if (double(i) < k + 1.0) {
      ++i;
      continue;
    }
    i = 2;
    const double vorher = d;
    if (d < double(ds_max)) STB_STAHL_NEXT_DM(d);
    // The largest diameter, or no larger one in the bar program: one more layer.
    if (vorher >= double(ds_max) || d <= vorher) {
      ++l;
      d = 8.0;
    }
  }
}
void DINH_SIG(const std::int64_t& guete, const std::int64_t& art, const std::int64_t& lastfall, double& sigma) {
  static constexpr double kS[8][6] = {{13, 10, 7, 14, 11, 11},         {10.5, 8.5, 0, 10.5, 8.5, 10},
                                      {11, 8.5, 6, 11, 8.5, 10},        {2, 2, 2, 2, 2, 3},
                                      {0.9, 0.9, 0.9, 0.9, 0.9, 1.0},   {0.9, 0.9, 0.9, 1.2, 1.2, 1.0},
                                      {0.9, 1.0, 1.0, 1.6, 1.6, 1.6},   {0, 0.05, 0.05, 0.25, 0.25, 0.05}};
  if (guete < 1 || guete > 6 || art < 1 || art > 8) {
    sigma = 0.00001;
    return;
  }
  sigma = kS[art - 1][guete - 1] * (lastfall == 2 ? 1.15 : 1.0);
}
void DINH_EMOD(const std::int64_t& guete, double& e1, double& e2, double& e3, double& e4) {
  if (guete == 4 || guete == 5) {
    e1 = 11000, e2 = 300, e3 = 500, e4 = 500;
  } else if (guete == 6) {
    e1 = 12500, e2 = 600, e3 = 1000, e4 = 600;
  } else {
    e1 = 10000, e2 = 300, e3 = 500, e4 = 330;
  }
}
void DINS_SIG(const std::int64_t& guete, const std::int64_t& art, const std::int64_t& lastfall, double& sigma) {
  static constexpr double kS[4][6] = {{140, 160, 92, 160, 180, 104},
                                      {210, 240, 139, 240, 270, 156},
                                      {275, 310, 180, 310, 350, 200},
                                      {410, 410, 240, 460, 460, 270}};
  if (art < 1 || art > 3) {
    sigma = 0.00001;
    return;
  }
  const int g = guete == 52 ? 1 : guete == 460 ? 2 : guete == 690 ? 3 : 0;
  sigma = kS[g][(lastfall == 2 ? 3 : 0) + art - 1];
}
void DINS_EMOD(const std::int64_t& guete, double& e, double& g, double& fy) {
  e = 210000;
  g = 38000;
  fy = guete == 52 ? 360 : guete == 460 ? 460 : guete == 690 ? 690 : 240;
}

namespace kstb {
namespace {
struct Din {
  std::int64_t stahl = 1, beton = 2, werkzeug = 1;
  Fundament fundament{2.0, 0.0, 0.0};
  double as = 2.3, verlegebreite = 0.15;
  std::int64_t stabzahl = 2;
};
Din D;
}  // namespace
void din_zuruecksetzen() { D = Din{}; }
}  // namespace kstb

int STBQ_STAHL(std::string_view prompt, std::int64_t& stahl) {
  using namespace kstb;
  stahl = 500;
  std::int64_t p = D.stahl;
  if (wahl(std::string(kbase::trim_right(prompt)),
           {text(1448, "Betonstabstahl_500"), text(1449, "Betonstabstahl_420"), text(1537, "Betonstahlmatten_500")},
           p) != 0)
    return 1;
  D.stahl = p;
  stahl = p == 1 ? 500 : p == 2 ? 420 : -500;
  return 0;
}

int QBETON(std::string_view prompt, std::int64_t& beton) {
  using namespace kstb;
  std::int64_t p = D.beton;
  if (wahl(std::string(kbase::trim_right(prompt)),
           {text(1443, "B15"), text(1444, "B25"), text(1445, "B35"), text(1446, "B45"), text(1447, "B55")}, p) != 0)
    return 1;
  D.beton = p;
  beton = 10 * p + 5;
  return 0;
}

namespace {

struct Eingabe {
  std::int64_t beton = 0, stahl = 0, ds = 0, vb = 1, art = 0, nq = 0;
  double d = 0.0, c = 0.03, evas = 1.0;
};

int durchmesser(Eingabe& e) {
  if (STBQ_DMS(kstb::text(1416, "Durchmesser"), e.d)) return 1;
  e.ds = std::llround(e.d);
  return 0;
}

int gemeinsam(Eingabe& e, bool art) {
  if (QBETON(kstb::text(1414, "Betonsorte"), e.beton) || STBQ_STAHL(kstb::text(1415, "Stahlsorte"), e.stahl) ||
      durchmesser(e) || STBQ_VB(e.vb))
    return 1;
  return art ? STBQ_VART_ALT(e.art) : 0;
}

int verankerung(Eingabe& e) {
  return STBQ_NQST(e.nq) || STBQ_BDECK(kstb::text(1417, "Betondeckung(m)"), e.c) || STBQ_EVAS(e.evas);
}

// 1 cancelled, 0 done, 2 refused.
int din_werkzeug(std::int64_t w) {
  using namespace kstb;
  Eingabe e;
  double l = 0.0;
  switch (w) {
    case 1:
      if (gemeinsam(e, false)) return 1;
      DINL0(e.beton, e.stahl, e.ds, e.vb, l);
      ergebnis(1418, "l0 =", l, 1419, " m");
      return 0;
    case 2:
      if (gemeinsam(e, true) || verankerung(e)) return 1;
      DINL1(e.beton, e.stahl, e.ds, e.vb, e.art, e.nq, e.evas, e.c, l);
      ergebnis(1420, "l1 =", l, 1421, " m");
      return 0;
    case 3: {
      std::int64_t auflager = 0;
      double al = 0.0;
      if (gemeinsam(e, true) || verankerung(e) || STBQ_AUFL(auflager, al)) return 1;
      DINL2(e.beton, e.stahl, e.ds, e.vb, e.art, e.nq, e.evas, e.c, auflager, al, l);
      ergebnis(1422, "l2 =", l, 1423, " m");
      return 0;
    }
    case 4:
    case 5:
      if (gemeinsam(e, true)) return 1;
      if (w == 4)
        DINL4(e.beton, e.stahl, e.ds, e.vb, e.art, l);
      else
        DINL5(e.beton, e.stahl, e.ds, e.vb, e.art, l);
      ergebnis(w == 4 ? 1424 : 1425, w == 4 ? "l4 =" : "l5 =", l, 1423, " m");
      return 0;
    case 6: {
      double anteil = 100.0;
      if (gemeinsam(e, true) || STBQ_NQST(e.nq) || STBQ_BDECK(text(1417, "Betondeckung(m)"), e.c) ||
          STBQ_STOSSANTEIL(anteil) || STBQ_EVAS(e.evas))
        return 1;
      DINLU(e.beton, e.stahl, e.ds, e.vb, anteil / 100.0, e.art, e.nq, e.evas, e.c, l);
      ergebnis(1426, "lu =", l, 1423, " m");
      return 0;
    }
    case 7: {
      std::int64_t umwelt = 1, trag = 1;
      if (STBQ_UMWELT(umwelt) || STBQ_TRAG(trag) || durchmesser(e)) return 1;
      DINBDECK(umwelt, e.ds, trag, l);
      // The label carries its own blank at the end.
      char b[64];
      std::snprintf(b, sizeof b, "%.3f", l);
      OUT24(text(1427, "BETONDECKUNG =") + " " + b + text(1423, " m"));
      return 0;
    }
    case 8:
      if (durchmesser(e)) return 1;
      DIN_DBR(e.ds, l);
      ergebnis(1428, "DBR =", l, 1423, " m");
      return 0;
    case 9:
    case 10: {
      std::int64_t haken = 3;
      if (durchmesser(e) || STBQ_HART(haken)) return 1;
      STB_LHAK(e.d, haken, l);
      ergebnis(1429, "Länge Haken =", l, 1423, " m");
      return 0;
    }
    case 11: {
      if (durchmesser(e) || ganzzahl(text(1431, "Stabanzahl"), D.stabzahl, 1, 1000)) return 1;
      double a1 = 0.01;
      STB_STAHL_AS(e.d, a1);
      // The area of one bar becomes the next default of tool 12.
      D.as = a1;
      ergebnis(1432, "As =", double(D.stabzahl) * a1, 1433, " cm2");
      return 0;
    }
    case 12:
      if (durchmesser(e) || zahl(text(1434, "gesamtes As (cm2)"), D.as, 0.001, 10000.0) ||
          zahl(text(1435, "Verlegebreite (m)"), D.verlegebreite, 0.001, 10000.0))
        return 1;
      STB_RABST(D.verlegebreite, e.d, D.as, l);
      ergebnis(1436, "Stababstand =", l, 1437, " m");
      return 0;
    case 13:
      return bodenpressung(1438, 1441, D.fundament);
    default:
      return 1;
  }
}

}  // namespace

int DIN_HILFSPROGRAMME(const std::int64_t& werkzeug) {
  using namespace kstb;
  std::int64_t w = werkzeug;
  if (w < 1 || w > 13) {
    w = D.werkzeug;
    if (wahl(text(1400, "DIN1045alt_rechnen"),
             {text(1401, "l0"), text(1402, "l1"), text(1403, "l2"), text(1404, "l4"), text(1405, "l5"),
              text(1406, "lü"), text(1407, "Betondeckung"), text(1408, "Biegerollendurchmesser"),
              text(1409, "l_Haken"), text(1410, "l_Bügelhaken"), text(1411, "As(cm2)"), text(1412, "Stababstand"),
              text(1413, "zul.Bodenpressung")},
             w) != 0)
      return 0;
  }
  D.werkzeug = w;
  return din_werkzeug(w) == 2 ? 1 : 0;
}
