/*
 * Checks the bearing pressure of a concentrated load on a masonry wall, directly under the loaded
 * area and, if a sill is chosen, also in the wall beneath it. Form, record access, calculation,
 * drawing and log share one global state. The calculation turns the input into pressures,
 * resistances and warning flags; drawing and log only read these, so it has to run first. The
 * value schwelle steers all stages: 0 no sill, 1 masonry, 2 reinforced concrete, 3 plain concrete.
 * The function table at the end hands the stages to the common module frame.
 */
#include "modules/teilflaeche.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "core/base/fixtext.h"
#include "core/base/textutil.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "design/betonwerte.h"
#include "design/stahlwerte.h"
#include "design/stb_zustand.h"
#include "design/stbq.h"
#include "modules/formular.h"
#include "modules/mauerwerk_formeln.h"
#include "modules/mauerwerk_werte.h"
#include "modules/mauerwerk_zeilen.h"
#include "modules/modulrahmen.h"
#include "modules/skizze.h"
#include "plans/massstab.h"

TEILFLAECHEN_t TEILFLAECHEN_ZUSTAND;

namespace {

using kbase::L1;
constexpr std::int64_t kGruppe = 120;
// Must equal the highest row in zeilen, since it is written as the record's row count.
constexpr int kZeilen = 22;

void layout() {
  kmodul::mw::layout({2.0, 9.0, 19.5, 26.7}, {2.0, 1.0, 19.5, 9.0}, {12.0, 19.0, 19.0, 25.0}, kZeilen,
                     "Mauerwerk nach DIN1053-100 1.2");
}

// Calls f with each row number and its field, so that reading and writing share one list and
// cannot drift apart. The numbers are the stored format: changing one would misread existing
// records.
template <class F>
void zeilen(F&& f) {
  auto& z = TEILFLAECHEN_ZUSTAND;
  f(1, z.sfk), f(2, z.mg), f(3, z.t), f(4, z.l), f(5, z.a), f(6, z.b_a), f(7, z.a_l), f(8, z.theta);
  f(9, z.f), f(10, z.e_q), f(11, z.situation), f(12, z.genauer), f(13, z.schwelle), f(14, z.sfk_s);
  f(15, z.mg_s), f(16, z.beton), f(17, z.stahl), f(18, z.u), f(19, z.b_s), f(20, z.h_b), f(21, z.e_s);
  f(22, z.n);
}
// A choice stored as position - 1.
int wahl(std::string_view label, const std::string& alt, std::int64_t anzahl, std::int64_t& wert,
         std::int64_t feld, double r) {
  return kmodul::mw::wahl(label, alt, anzahl, wert, -1, feld, 2.5, 6.5, r);
}
using kmodul::mw::reell;

// The order matters, because later limits use earlier entries: the length is at least t, the
// loaded area lies within l and t, and its edge distance is at most l - a. A nonzero status from a
// field ends the form with 1.
int formular(std::int64_t) {
  namespace mw = kmodul::mw;
  auto& z = TEILFLAECHEN_ZUSTAND;
  const double s = ST_MODUL.zeilenabstand, o = ST_MODUL.oben;
  if (mw::feld_sfk(2, "Steinfestigkeit", z.sfk, 2.5, o - 4 * s, 2.5) != 0) return 1;
  if (mw::feld_mg(3, "Mörtelgruppe", z.mg, 6.5, o - 4 * s, 2.5) != 0) return 1;
  static const std::string verfahren = mw::alternativen({"vereinfacht", "genauer"});
  if (wahl("Nachweisverfahren", verfahren, 2, z.genauer, 4, 6 * s) != 0) return 1;
  static const std::string last = mw::alternativen({"normal", "außergewöhnlich"});
  if (wahl("Belastungsart", last, 2, z.situation, 5, 7 * s) != 0) return 1;
  if (reell("Wanddicke (m)", z.t, 0.1, 1.0, 6, 9 * s) != 0) return 1;
  if (reell("Wandlänge (m)", z.l, z.t, 100.0, 7, 10 * s) != 0) return 1;
  if (reell("Länge Teilfläche (m)", z.a, 0.01, z.l, 8, 12 * s) != 0) return 1;
  if (reell("Breite Teilfläche (m)", z.b_a, 0.01, z.t, 9, 13 * s) != 0) return 1;
  if (reell("Randabstand von links (m)", z.a_l, 0.0, mw::grenze(z.l - z.a), 10, 14 * s) != 0) return 1;
  if (reell("Exzentrizität quer (m)", z.e_q, -z.t / 2.0, z.t / 2.0, 11, 15 * s) != 0) return 1;
  if (reell("Einzellast F,Ed (kN)", z.f, 0.1, 1e10, 12, 17 * s) != 0) return 1;
  if (reell("Streckenlast n,Ed (kN/m)", z.n, 0.0, 1e10, 23, 18 * s) != 0) return 1;
  if (reell("Lastausbreitungswinkel (°)", z.theta, 45.0, 70.0, 13, 19 * s) != 0) return 1;
  static const std::string schwelle = mw::alternativen({"keine", "Mauerwerk", "Stahlbeton", "Beton"});
  if (wahl("Auflagerverstärkung", schwelle, 4, z.schwelle, 14, 21 * s) != 0) return 1;
  // Without a sill, fields 15 to 22 are not created.
  if (z.schwelle == 0) return 0;
  // Running row offset, since the number of material fields depends on the sill: two for masonry
  // or reinforced concrete, one for plain concrete.
  double r = 22 * s;
  if (z.schwelle == 1) {
    if (mw::feld_sfk(15, "Steinfestigkeit", z.sfk_s, 2.5, o - r, 6.5) != 0) return 1;
    if (mw::feld_mg(16, "Mörtelgruppe", z.mg_s, 2.5, o - r - s, 6.5) != 0) return 1;
    r += 2 * s;
  } else {
    // The callback lets the user pick a grade, then returns its name from a 12-character buffer
    // with the trailing blanks cut off.
    const int st = mw::feld_dialog(17, "Betongüte", 2.5, o - r, 6.5, [&z] {
      STBQ_BETON(L1("Betongüte"), z.beton);
      std::string t(12, ' ');
      STBQ_TX_BETON(z.beton, t);
      return std::string(kbase::trim_right(t));
    });
    if (st != 0) return 1;
    r += s;
    if (z.schwelle == 2) {
      const int ss = mw::feld_dialog(18, "Betonstahlgüte", 2.5, o - r, 6.5, [&z] {
        STBQ_BETONSTAHL(z.stahl);
        std::string t(12, ' ');
        STBQ_TX_BETONSTAHL(z.stahl, t);
        return std::string(kbase::trim_right(t));
      });
      if (ss != 0) return 1;
      r += s;
    }
  }
  // The outer max keeps the upper limit from falling below the lower limit 0.01 when the loaded
  // area takes up the whole wall length.
  if (reell("Schwellenüberstand längs(m)", z.u, 0.01, std::max(0.01, mw::grenze(z.l - z.a)), 19, r) != 0) return 1;
  if (reell("Schwellenbreite quer (m)", z.b_s, z.b_a, z.t, 20, r + s) != 0) return 1;
  if (reell("Schwellenhoehe (m)", z.h_b, 0.05, 1000.0, 21, r + 2 * s) != 0) return 1;
  return reell("Schwellenexzentrizität quer (m)", z.e_s, -z.t / 2.0, z.t / 2.0, 22, r + 3 * s);
}

// Field 14 is the kind of sill. Its dependent fields are 15 to 22; the line load has number 23 and
// therefore survives the change.
void abhaengige(std::int64_t n) {
  if (n == 14) kmodul::mw::felder_loeschen(kGruppe, 15, 22);
}

}  // namespace

void ST_TEILFLAECHENPRESSUNG_VORBELEGEN() { TEILFLAECHEN_ZUSTAND = {}; }

// Returns 0 in every case; exceeded limits appear only in lage, pressung and zu_kurz. Stresses are
// in MN/m², forces in kN and steel areas in cm².
int ST_TEILFLAECHENPRESSUNG_RECHNEN() {
  auto& z = TEILFLAECHEN_ZUSTAND;
  z.a_1 = z.a * z.b_a;
  z.a_w = z.l * z.t;
  z.pressung = z.zu_kurz = 0;
  // The 0.001 is a tolerance of 1 mm for rounding. With t = 0.3, e_q = 0.05 and b_a = 0.2 the area
  // ends exactly at the wall face and passes. Later tests overwrite earlier ones, so of several
  // position errors only the one with the highest code is reported.
  z.lage = z.t / 2.0 + 0.001 < std::fabs(z.e_q) + z.b_a / 2.0 ? 1 : 0;
  if (z.schwelle > 0) {
    if (std::fabs(z.e_s) + z.b_s / 2.0 > z.t / 2.0 + 0.001) z.lage = 2;
    if (std::fabs(z.e_q - z.e_s) + z.b_a / 2.0 > z.b_s / 2.0 + 0.001) z.lage = 3;
  }
  const double loch = 0.5;
  MW_GET_FK(z.sfk, z.mg, z.fk);
  // k0 feeds the safety factor and the design strength, so it has to be found before both.
  MW_GET_K0(loch, z.a_w, z.k0);
  MW_GET_GAMMA_MATERIAL(z.situation, z.k0, z.gamma_m);
  MW_CALC_FD(z.situation, z.sfk, z.mg, z.k0, z.fd);
  const double a_r = std::max(0.0, z.l - z.a_l - z.a), e_min = std::min(z.a_l, a_r);
  // An increase of the strength requires the load in the middle third of the thickness and a
  // limited area. For t = 0.3 that means |e_q| up to 0.05 and a_1 up to 0.18 m².
  const bool mittig = z.t / 6.0 >= std::fabs(z.e_q) && z.a_1 <= 2.0 * z.t * z.t;
  // The refined method grows with the distance to the nearer wall end: e_min = 1.0 and a = 0.25
  // give 1.4, and the cap 1.5 is reached at five times a. The simplified one jumps from 1.0 to 1.3
  // beyond three times a.
  if (z.genauer == 1)
    z.beta = mittig ? std::min(1.0 + 0.1 * e_min / z.a, 1.5) : 1.0;
  else
    z.beta = e_min > 3.0 * z.a && mittig ? 1.3 : 1.0;
  // The overhang is cut off at the wall ends, so l_b can be shorter than a + 2 * u and the load
  // may sit off the sill's centre.
  z.u_l = std::min(z.u, z.a_l);
  z.u_r = std::min(z.u, a_r);
  z.l_b = z.u_l + z.a + z.u_r;
  // Horizontal spread over the sill height, with theta measured from the horizontal: h_b = 0.5 at
  // 60 degrees gives 0.289 per side, again limited by the wall ends.
  const double c = z.h_b / std::tan(z.theta * std::numbers::pi / 180.0);
  z.s_l = std::min(c, z.a_l);
  z.s_r = std::min(c, a_r);
  z.l_2 = z.a + z.s_l + z.s_r;
  // A masonry sill keeps the beta found above and applies it to the strength of the sill instead
  // of the wall.
  if (z.schwelle == 1) {
    double k0s = 0;
    MW_GET_FK(z.sfk_s, z.mg_s, z.fk_s);
    MW_GET_K0(loch, z.a_w, k0s);
    MW_GET_GAMMA_MATERIAL(z.situation, k0s, z.gamma_s);
    MW_CALC_FD(z.situation, z.sfk_s, z.mg_s, k0s, z.fd_s);
    z.beta_2 = 1.0;
  } else if (z.schwelle == 2 || z.schwelle == 3) {
    const std::int64_t bauteil = z.schwelle == 3 ? 1 : 0;
    STB_GET_FCK(z.beton, z.fk_s);
    STB_CALC_GAMMAC(bauteil, z.situation, z.gamma_c);
    // Copied because the output prints gamma_s for every kind of sill; the factor of the
    // reinforcing steel is kept apart in gamma_st.
    z.gamma_s = z.gamma_c;
    z.fd_s = 0.85 * z.fk_s / z.gamma_c;
    z.beta_2 = 1.0;
    if (z.schwelle == 3) {
      z.beta = 1.0;
    } else {
      double fyk = 0;
      STB_GET_FYK(z.stahl, fyk);
      STB_CALC_GAMMAS(z.situation, z.gamma_st);
      // The spread area must be centred under the load, so the smaller overhang m counts on both
      // sides, up to three times a in total.
      const double m = std::min(z.u_l, z.u_r), l2 = std::min(2.0 * m + z.a, 3.0 * z.a);
      // As a_1 is a * b_a, the root is sqrt(l2 / a). With a = 0.3 and m = 0.2, l2 is 0.7 and beta
      // 1.53, provided the sill is at least 0.4 high; a lower one gets 1.0.
      z.beta = z.h_b < l2 - z.a ? 1.0 : std::min(std::sqrt(z.b_a * l2 / z.a_1), 3.0);
      z.w = 2.0 * m + z.a;
      // Splitting force from the spread of the load: f = 100, a = 0.3 and w = 0.7 give 25 * (1 -
      // 0.429) = 14.3 kN.
      z.z_s = 0.25 * z.f * (1.0 - z.a / z.w);
      // Dividing by 10 converts N/mm² to kN/cm², so kN over f gives cm².
      const double f = fyk / 10.0 / z.gamma_st;
      z.as_s = z.z_s / f;
      // The inner term is the distance of the load from the sill's centre. An edge force arises
      // only beyond one sixth of l_b: a = 0.25 with overhangs 0 and 1.0 gives 0.5 / 1.25 - 1/6 =
      // 0.233 times f. Smaller distances are clamped to 0.
      z.z_r = std::max(0.0, (std::max(0.0, z.l_b / 2.0 - m - z.a / 2.0) / z.l_b - 1.0 / 6.0) * z.f);
      z.as_r = z.z_r / f;
      z.z_s2 = 0.3 * z.z_r;
      z.as_2 = z.z_s2 / f;
    }
  }
  // The line load acts per metre of wall, so it is divided by the width only. f = 100, n = 20 on
  // 0.3 by 0.2 m give (1667 + 100) / 1000 = 1.77.
  z.sigma_1 = (z.f / z.a_1 + z.n / z.b_a) / 1000.0;
  z.r_1 = (z.schwelle == 0 ? z.fd : z.fd_s) * z.beta;
  if (z.sigma_1 > z.r_1) z.pressung = 1;
  if (z.schwelle > 0) {
    z.a_2 = z.l_2 * z.b_s;
    z.sigma_2 = (z.f / z.a_2 + z.n / z.b_s) / 1000.0;
    // Under the sill the wall's own strength counts, without an increase because beta_2 is 1.0.
    z.r_2 = z.fd * z.beta_2;
    if (z.sigma_2 > z.r_2) z.pressung = 1;
    // The load spreads beyond the ends of the sill, so l_2 is longer than the sill that should
    // carry it.
    if (z.l_2 > z.l_b + 0.001) z.zu_kurz = 1;
  }
  return 0;
}

int ST_TEILFLAECHENPRESSUNG_AUSGABE() {
  namespace mw = kmodul::mw;
  const auto& z = TEILFLAECHEN_ZUSTAND;
  std::int64_t o = 9999;
  if (OBJBEG(o) != 0) return 1;
  // Once OBJBEG has succeeded, every exit must go through ende so that the object is closed.
  auto ende = [](int s) {
    OBJEND();
    return s;
  };
  // Scale denominator that fits the wall and its margins into 7 by 6 cm. For l = 2.0 and t = 0.3
  // the height governs: 100 * 4.7 / 6 = 78.3.
  const double nenner = 100.0 * std::max((z.l + 1.8) / 7.0, (z.t + 4.4) / 6.0);
  if (kmodul::skizzenmassstab(nenner, 12.0, 19.0) != 0) return ende(1);
  // u is 0.6 cm on paper expressed in metres, so gaps look alike at any scale. The plan lies at
  // the bottom, and the elevation above it shows a strip 2 m high.
  const double u = 0.6 * nenner / 100.0, y0 = z.t + 2 * u, y1 = y0 + 2.0, l = z.l, t = z.t;
  const double xa = u + z.a_l, xb = u + z.a_l + z.a;
  // First error sticks: k and mass do nothing once s is nonzero, which is why it is tested only
  // after whole groups of calls.
  int s = 0;
  auto k = [&s](double x1, double y1_, double x2, double y2, std::int64_t* p = nullptr) {
    if (s == 0) s = mw::kante(x1, y1_, x2, y2, p);
  };
  auto mass = [&s](std::int64_t p1, std::int64_t p2, double abstand) {
    if (s == 0) s = mw::bemassung(p1, p2, abstand);
  };
  mw::skizzen_vorgaben();
  // Elevation of the top zone, the ends of the loaded area, dimensions.
  std::int64_t links[2] = {}, oben[2] = {}, rechts[2] = {}, pa[2] = {}, pb[2] = {};
  k(u, y0, u, y1, links);
  // Each edge starts from the end point number of the one before, so neighbours share their
  // corner, and the dimensions refer to the same points.
  oben[0] = links[1];
  k(u, y1, l + u, y1, oben);
  rechts[0] = oben[1];
  k(l + u, y1, l + u, y0, rechts);
  k(xa, y1, xa, y1 + 0.25 * u, pa);
  k(xb, y1, xb, y1 + 0.25 * u, pb);
  if (z.a_l > 0.01) mass(oben[0], pa[0], u);
  mass(pa[0], pb[0], u);
  if (l > z.a_l + z.a) mass(pb[0], oben[1], u);
  if (s != 0) return ende(1);
  // Loads.
  SV_KAATT(1, 3, 3);
  std::string ft(40, ' ');
  std::int64_t e1 = 0, e2 = 0;
  RTEXT(z.f, 1, ft, e1, e2);
  // RTEXT gives the first and last character as positions counted from 1, hence the shift for
  // substr. Unusable positions leave the arrow without a label.
  const std::string label = e1 >= 1 && e2 >= e1 ? ft.substr(std::size_t(e1 - 1), std::size_t(e2 - e1 + 1)) : "";
  if (STG_PFEIL(0, label, xa + z.a / 2.0, y1 + 3 * u, xa + z.a / 2.0, y1, 0.003, 15.0) != 0) return ende(1);
  if (z.n > 0.01) {
    const double x[2] = {u, l + u}, y[2] = {y1 + 0.5 * u, y1 + 0.5 * u};
    if (STG_TRAPEZLAST(1, x, y, 0.002, z.n, z.n, 0.0, l, 0.0, 0, 0.004) != 0) return ende(1);
  }
  const double xs1 = xa - z.u_l, xs2 = xb + z.u_r;
  if (z.schwelle > 0) {
    SV_KAATT(2, 1, 1);
    if (z.a_l > 0.001) k(xa, y1, xa - z.s_l, y1 - z.h_b);
    if (l > z.a_l + z.a) k(xb, y1, xb + z.s_r, y1 - z.h_b);
    SV_KAATT(1, 3, 3);
    std::int64_t p1[2] = {}, p2[2] = {}, p3[2] = {};
    k(xs1, y1, xs1, y1 - z.h_b, p1);
    p2[0] = p1[1];
    k(xs1, y1 - z.h_b, xs2, y1 - z.h_b, p2);
    p3[0] = p2[1];
    k(xs2, y1 - z.h_b, xs2, y1, p3);
    if (s == 0) {
      // The outline repeats its first point to close the polygon, so four corners need five
      // entries.
      std::int64_t iel = 0, ip[5] = {p1[0], p1[1], p2[1], p3[1], p1[0]};
      const double hx[5] = {xs1, xs1, xs2, xs2, xs1}, hy[5] = {y1, y1 - z.h_b, y1 - z.h_b, y1, y1};
      SV_SFATT(4, 3, 1);
      s = SCHRAFFUR(iel, 5, ip, hx, hy) == 0 ? 0 : 1;
    }
    mass(p1[1], p1[0], u);
    mass(p2[0], p2[1], u);
  }
  // Plan section with the sill and the loaded area.
  if (s == 0) {
    const double x[4] = {u, u + l, u + l, u}, y[4] = {0, 0, t, t};
    std::int64_t p[4] = {};
    s = mw::rechteck(x, y, p, false);
    mass(p[0], p[1], -u);
    mass(p[0], p[3], u);
  }
  if (s == 0 && z.schwelle > 0) {
    // A positive eccentricity moves the rectangle towards y = 0: t = 0.3, b_s = 0.2 and e_s = 0.05
    // put its edge exactly on the wall face. The loaded area follows the same rule with e_q.
    const double yu = (t - z.b_s) / 2.0 - z.e_s;
    const double x[4] = {xs1, xs2, xs2, xs1}, y[4] = {yu, yu, yu + z.b_s, yu + z.b_s};
    std::int64_t p[4] = {};
    SV_SFATT(4, 3, 1);
    s = mw::rechteck(x, y, p, true);
  }
  if (s == 0) {
    const double yu = (t - z.b_a) / 2.0 - z.e_q;
    const double x[4] = {xa, xb, xb, xa}, y[4] = {yu, yu, yu + z.b_a, yu + z.b_a};
    std::int64_t p[4] = {};
    SV_SFATT(1, 3, 2);
    s = mw::rechteck(x, y, p, true);
    mass(p[1], p[2], u);
  }
  if (s != 0) return ende(1);
  if (PLM2BEL(100.0) != 0) return ende(1);
  SET_TXTATTAUS();

  const double sp = ST_MODUL.zeilenabstand;
  mw::Zeilen zl{2.5, 19.0 - 9 * sp, sp};
  zl.text(sp, mw::d0("Mauwerk nach DIN1053-100, Teilflächenpressung"));
  zl.text(sp, mw::strich());
  zl.text(sp, mw::d1("Charakteristische Druckfestigkeit f,k (MN/m²)", z.fk));
  zl.text(sp, mw::d2("Gamma / Design-Druckfestigkeit f,d (MN/m²)", z.gamma_m, z.fd));
  zl.text(2 * sp, mw::d0("Nachweis direkt unter der Lastfläche"));
  zl.text(sp, mw::d1("Lastfläche (cm2)", z.a_1 * 10000.0));
  zl.text(sp, mw::d1("Erhöhungsfaktor alfa (-)", z.beta));
  // The resistance is printed first, then the existing pressure.
  zl.text(sp, mw::d2("Zulässige / vorhandene Pressung sig,d (MN/m²)", z.r_1, z.sigma_1));
  if (z.schwelle > 0) {
    zl.text(2 * sp, mw::d0("Nachweis unter der Auflagerverstärkung"));
    zl.text(sp, mw::d1("Charakteristische Druckfestigkeit f,k (MN/m²)", z.fk_s));
    zl.text(sp, mw::d2("Gamma / Design-Druckfestigkeit f,d (MN/m²)", z.gamma_s, z.fd_s));
    zl.text(sp, mw::d1("Länge der Auflagerverstärkung (m)", z.l_b));
    zl.text(sp, mw::d1("Länge der Lastfläche (m)", z.l_2));
    zl.text(sp, mw::d1("Lastfläche unter der Auflagerverstärkung (cm²)", z.a_2 * 10000.0));
    zl.text(sp, mw::d1("Erhöhungsfaktor alfa (-)", z.beta_2));
    zl.text(sp, mw::d2("Zulässige / vorhandene Pressung sig,d (MN/m²)", z.r_2, z.sigma_2));
  }
  if (z.schwelle == 2) {
    zl.text(2 * sp, mw::d2("Spaltzugkraft Zs,d(kN) / erf. As(cm²)", z.z_s, z.as_s));
    zl.text(sp, mw::d2("Lage der Bew. für Zs,d ab OK Schwelle von/bis (m)", 0.1 * z.w, 0.9 * z.w));
    if (z.z_r > 0.01) {
      zl.text(sp, mw::d2("Randzugkraft Zr,d(kN) / erf. As(cm²)", z.z_r, z.as_r));
      zl.text(sp, mw::d2("Spaltzugkraft Zs2,d(kN) / erf. As(cm²)", z.z_s2, z.as_2));
      zl.text(sp, mw::d1("Lage der Bewehrung für Zs2,d ab OK Schwelle (m)", 2.0 / 3.0 * z.h_b));
    }
  }
  // Only the first warning is set off by a double gap; those after it follow at normal spacing.
  double luecke = 2 * sp;
  auto warnung = [&](const char* t) {
    zl.text(luecke, mw::d0(t));
    luecke = sp;
  };
  static constexpr const char* lage[4] = {"", "Achtung: Lastfläche liegt außerhalb der Wand!",
                                          "Achtung: Schwelle liegt außerhalb der Wand!",
                                          "Achtung: Lastfläche liegt außerhalb der Schwelle!"};
  // The range test protects the index into the table, whose order must match the codes set by the
  // calculation.
  if (z.lage >= 1 && z.lage <= 3) warnung(lage[z.lage]);
  if (z.pressung == 1) warnung("Achtung: Die zul. Pressung ist überschritten!");
  if (z.zu_kurz == 1) warnung("Achtung: Die Auflagerverstärkung ist zu kurz!");
  return ende(zl.status);
}

// Prints fk, gamma_m and fd as the calculation left them, so it must not run before it.
void ST_TEILFLAECHENPRESSUNG_PROTOKOLL(int u) {
  namespace mw = kmodul::mw;
  const auto& z = TEILFLAECHEN_ZUSTAND;
  mw::p_kopf(u, "WinKALMO-Mauerwerk nach DIN1053-100", z.sfk, z.mg);
  mw::p_int(u, "Schubbemessung vereinfacht", z.genauer);
  mw::p_int(u, "Außergewöhnlicher Lastfall", z.situation);
  mw::p_real(u, "Wanddicke", z.t, " m");
  mw::p_real(u, "Laenge Teilfläche", z.a, " m");
  mw::p_real(u, "Einzellast F,Ed", z.f, " kN");
  mw::p_festigkeit(u, z.fk, z.gamma_m, z.fd);
}

namespace kmodul {
const Modul& teilflaeche_modul() {
  static const Modul m = [] {
    Modul m;
    m.objekttyp = kGruppe;
    m.keine_daten = "Keine Daten für Mauerwerk DIN1053-100 vorhanden";
    m.titelzeile = "WinKALMO - Teilfl.pressung DIN1053-100 Position";
    m.protokoll = "DIN1053-100.erg";
    m.layout = &layout;
    m.satz_lesen = [] { zeilen(kmodul::mw::SatzLesen{}); };
    // The row count is set after the rows because the shared list in zeilen does not set it.
    m.satz_schreiben = [] {
      zeilen(kmodul::mw::SatzSchreiben{});
      ST_MODUL.satzanzahl = kZeilen;
    };
    m.formular = &formular;
    m.abhaengige = &abhaengige;
    m.rechnen = &ST_TEILFLAECHENPRESSUNG_RECHNEN;
    m.ausgabe = &ST_TEILFLAECHENPRESSUNG_AUSGABE;
    m.protokoll_zeilen = &ST_TEILFLAECHENPRESSUNG_PROTOKOLL;
    return m;
  }();
  return m;
}
}  // namespace kmodul

int ST_TEILFLAECHENPRESSUNG() { return kmodul::modul_eintritt(kmodul::teilflaeche_modul()); }
