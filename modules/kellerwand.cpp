/*
 * Checks a basement wall under earth pressure, from the input form to the sketch, the result lines
 * and the warnings. All steps work on the global KELLERWAND_ZUSTAND: the form or a stored record
 * fills its inputs, the calculation writes the results, and the output reads them. The calculation
 * must run before the output, because it clears the flags that the output sets while printing.
 * Which results are fresh depends on the chosen method, so the output branches on the same method
 * number as the calculation. The module descriptor at the end hands these steps to the common
 * module frame as callbacks.
 */
#include "modules/kellerwand.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/fixtext.h"
#include "core/base/fortran_format.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "design/schub.h"
#include "frame/uebertragung.h"
#include "modules/formular.h"
#include "modules/mauerwerk_formeln.h"
#include "modules/mauerwerk_werte.h"
#include "modules/mauerwerk_zeilen.h"
#include "modules/modulrahmen.h"
#include "modules/skizze.h"
#include "plans/massstab.h"

KELLERWAND_t KELLERWAND_ZUSTAND;

namespace {

using kbase::L1;
constexpr std::int64_t kGruppe = 122;
// Rows in a stored record. The table below binds rows 1 to 25, and the write callback fills row 26
// with 0.
constexpr int kZeilen = 26;

// The last group is the sketch window, 14 to 19 across and 18 to 25 up. ST_KELLERWAND_AUSGABE
// repeats these numbers as literals when it scales the sketch, so both places must change
// together.
void layout() {
  kmodul::mw::layout({2.0, 9.0, 19.5, 26.7}, {2.0, 1.0, 19.5, 9.0}, {14.0, 19.0, 18.0, 25.0}, kZeilen,
                     "Mauerwerk nach DIN1053-100, Kellerwand 1.1");
}

// Single table of record row to field, used for reading and for writing, so the two directions
// cannot drift apart. The row numbers are the storage format: renumbering them would misread
// records already stored. They differ from the form's field numbers, and row 15 (reserve) is
// stored although the form does not ask for it.
template <class F>
void zeilen(F&& f) {
  auto& z = KELLERWAND_ZUSTAND;
  f(1, z.sfk), f(2, z.mg), f(3, z.steintyp), f(4, z.steinart), f(5, z.fuge), f(6, z.situation);
  f(7, z.vereinfacht), f(8, z.verfahren), f(9, z.b), f(10, z.h), f(11, z.t), f(12, z.he), f(13, z.gamma_e);
  f(14, z.kah), f(15, z.reserve), f(16, z.q), f(17, z.n_ekg), f(18, z.n_ekq), f(19, z.gamma_w), f(20, z.d1);
  f(21, z.m_ekg), f(22, z.m_ekq), f(23, z.f_min), f(24, z.f_max), f(25, z.a);
}
using kmodul::mw::reell;
using kmodul::mw::wahl;

// Asks for the fields in order and stops with 1 at the first failure; values taken before that
// stay in the state. The order matters where one input limits another: the wall thickness must be
// known before the bearing depth and the reinforcement distance.
int formular(std::int64_t) {
  namespace mw = kmodul::mw;
  auto& z = KELLERWAND_ZUSTAND;
  const double s = ST_MODUL.zeilenabstand, o = ST_MODUL.oben;
  if (mw::feld_sfk(2, "Steinfestigkeit", z.sfk, 2.5, o - 4 * s, 2.5) != 0) return 1;
  if (mw::feld_mg(3, "Mörtelgruppe", z.mg, 6.5, o - 4 * s, 2.5) != 0) return 1;
  static const std::string typen = mw::alternativen(
      {"Mauerziegel", "Kalksandstein", "Betonstein", "Leichtbetonstein", "Porenbetonstein"});
  if (wahl("Steintyp", typen, 5, z.steintyp, 0, 4, 12.0, 2.5, 4 * s) != 0) return 1;
  static const std::string arten = mw::alternativen(
      {"Hohlblocksteine", "Hochlochsteine+Steine_mit_Grifföffnungen", "Vollstein_ohne_Grifföffnungen"});
  if (wahl("Steinart", arten, 3, z.steinart, 0, 5, 2.5, 6.5, 5 * s) != 0) return 1;
  static const std::string fugen = mw::alternativen({"unvermörtelt", "vermörtelt"});
  // The joint is kept as 0 or 1 although the choices count from 1, hence the offset -1. The output
  // relies on 1 meaning the second text, vermörtelt.
  if (wahl("Stoßfugenausbildung", fugen, 2, z.fuge, -1, 6, 2.5, 6.5, 6 * s) != 0) return 1;
  static const std::string last = mw::alternativen({"normal", "außergewöhnlich"});
  if (wahl("Belastungsart", last, 2, z.situation, -1, 7, 2.5, 6.5, 7 * s) != 0) return 1;
  // The position in this list is the method number that the calculation and the output branch on,
  // so new texts may only be appended, together with their branches.
  static const std::string verfahren = mw::alternativen(
      {"1-achsig vertikal vereinfacht", "2-achsig vereinfacht", "1-achsig vertikal n. Mann", "2-achsig n. Mann",
       "1-achsig horizontal bewehrt", "1-achsig horizontal Gewölbe", "1-achsig horizontal Biegezug",
       "1-achsig vertikal genau"});
  if (wahl("Rechenverfahren", verfahren, 8, z.verfahren, 0, 8, 2.5, 6.5, 8 * s) != 0) return 1;
  static const std::string schub = mw::alternativen({"genauer", "vereinfacht"});
  if (wahl("Schubnachweis", schub, 2, z.vereinfacht, -1, 9, 2.5, 6.5, 9 * s) != 0) return 1;
  if (reell("Wanddicke (m)", z.t, 0.1, 1.0, 10, 11 * s) != 0) return 1;
  if (reell("Lichte Höhe der Wand (m)", z.h, 0.1, 10.0, 11, 12 * s) != 0) return 1;
  // The upper limit is the thickness entered above: with t = 0.3 the bearing depth may reach 0.3
  // m, and the reinforcement distance below at most 0.15 m.
  if (reell("Auflagertiefe der Kellerdecke (m)", z.a, 0.05, z.t, 12, 13 * s) != 0) return 1;
  if (reell("Achsabstand der Aussteifungswände (m)", z.b, 0.1, 30.0, 13, 14 * s) != 0) return 1;
  if (reell("Abstand der Bewehrung d1 von aussen (m)", z.d1, 0.01, z.t / 2.0, 14, 15 * s) != 0) return 1;
  if (reell("Höhe der Erde ab OK Kellerboden (m)", z.he, 0.5, 10.0, 15, 17 * s) != 0) return 1;
  if (reell("Spez. Gewicht der Erde (kN/m³)", z.gamma_e, 0.1, 30.0, 16, 18 * s) != 0) return 1;
  if (reell("Beiwert k,ah (-)", z.kah, 0.1, 0.9, 17, 19 * s) != 0) return 1;
  if (reell("Verkehrslast auf der Erde (kN/m²)", z.q, 0.0, 50.0, 18, 20 * s) != 0) return 1;
  if (reell("Spez. Gewicht der Wand (kN/m³)", z.gamma_w, 0.1, 30.0, 19, 22 * s) != 0) return 1;
  if (reell("Ständige Normalkraft am Wandkopf n,Ekg(kN/m)", z.n_ekg, 0.0, 9999.0, 20, 23 * s) != 0) return 1;
  if (reell("Veränderl. Normalkraft am Wandkopf n,Ekq(kN/m)", z.n_ekq, 0.0, 9999.0, 21, 24 * s) != 0) return 1;
  if (reell("Ständiges Moment am Wandkopf m,Ekg(kNm/m)", z.m_ekg, -9999.0, 9999.0, 22, 25 * s) != 0) return 1;
  if (reell("Veränderl. Moment am Wandkopf m,Ekq(kNm/m)", z.m_ekq, -9999.0, 9999.0, 23, 26 * s) != 0) return 1;
  // A value from 0 to 1 is used as it stands. A negative value, whatever its size, makes the exact
  // method look for the degree of fixity itself.
  if (reell("Einspanngrad LF minN (f<=1,<0=autom.)", z.f_min, -11.0, 1.0, 24, 28 * s) != 0) return 1;
  return reell("Einspanngrad LF maxN (f<=1,<0=autom.)", z.f_max, -11.0, 1.0, 25, 29 * s);
}

// Fixed-end forces of the wall loaded over the height l from the foot by
// the ordinates unten (foot) to oben: shear and moment at foot and head.
struct Einspannung {
  double v_fuss, m_fuss, v_kopf, m_kopf;
};
// Models the wall as up to two segments from the foot: the loaded length l and the unloaded rest h
// - l. Both have the same stiffness, so its size does not affect the fixed-end forces of a linear
// beam.
Einspannung einspannung(double h, double l, double unten, double oben) {
  using namespace krahmen;
  double seg[2 * kSegmentWerte] = {};
  for (int k = 0; k < 2; ++k) {
    seg[k * kSegmentWerte + SEG_EI - 1] = 1000.0;
    seg[k * kSegmentWerte + SEG_EA - 1] = 100.0;
  }
  // The SEG_ constants count from 1, hence the - 1 in each index. The second segment keeps zero
  // load from the initialisation.
  seg[SEG_LAENGE - 1] = l;
  seg[SEG_QA - 1] = unten;
  seg[SEG_QB - 1] = oben;
  // With earth up to the wall head or higher, l equals h and the second segment would have zero
  // length, so only one is passed.
  const std::int64_t n = l < h ? 2 : 1;
  seg[kSegmentWerte + SEG_LAENGE - 1] = h - l;
  const std::int64_t theorie = 1, m1[3] = {}, m2[3] = {};
  double p[6] = {};
  UEBERTR_VERFAHREN(theorie, n, m1, m2, seg, p);
  // The head moment changes sign so that both end moments follow one convention; the caller
  // interpolates linearly between them.
  return {p[1], p[2], p[4], -p[5]};
}

}  // namespace

// Restores the default inputs and also clears all results and flags.
void ST_KELLERWAND_VORBELEGEN() { KELLERWAND_ZUSTAND = {}; }

// Prepares strengths, normal forces and earth pressures for every method, then runs the chosen
// one. A method writes only its own results, so those of another method keep their earlier values.
// An unsatisfied check is no error here: 1 is returned only if the stress routine of method 7
// fails.
int ST_KELLERWAND_RECHNEN() {
  auto& z = KELLERWAND_ZUSTAND;
  z.flag_nachweis = z.flag_fuge = z.flag_nrd = 0;
  z.durchlaeufe = 0;
  // The order of these calls counts: k0 is needed for gamma_m and fd, and the load factors must be
  // set before the design forces below.
  MW_GET_FK(z.sfk, z.mg, z.fk);
  MW_GET_K0(0.5, 1.0, z.k0);
  MW_GET_GAMMA_MATERIAL(z.situation, z.k0, z.gamma_m);
  MW_CALC_FD(z.situation, z.sfk, z.mg, z.k0, z.fd);
  MW_GET_GAMMA_LAST(z.situation, z.gamma_g, z.gamma_ginf, z.gamma_q);
  MW_GET_KRIECHZAHL(z.steintyp, z.phi_inf);
  // Loaded height, capped at the wall height. The defaults he = 2.25 and h = 2.5 give l = 2.25.
  const double h = z.h, t = z.t, l = std::min(z.he, h);
  // Wall weight above the middle of l and above the foot. With the defaults this is (2.5 - 1.125)
  // * 14 * 0.3 = 5.775 kN/m and 2.5 * 14 * 0.3 = 10.5 kN/m.
  const double gm = (h - l / 2.0) * z.gamma_w * t, gf = h * z.gamma_w * t;
  // The minimum case leaves out the variable load and takes the favourable factor; the maximum
  // case takes both loads. With factors 1.0, 1.35 and 1.5 the default loads give 39 and 1.35 * 39
  // + 1.5 * 70 = 157.65 kN/m.
  const double kopf_min = z.gamma_ginf * z.n_ekg, kopf_max = z.gamma_g * z.n_ekg + z.gamma_q * z.n_ekq;
  z.nk[0] = {z.n_ekg, z.n_ekg + gm, z.n_ekg + gf};
  z.nk[1] = {z.n_ekg + z.n_ekq, z.n_ekg + z.n_ekq + gm, z.n_ekg + z.n_ekq + gf};
  z.ned[0] = {kopf_min, kopf_min + z.gamma_ginf * gm, kopf_min + z.gamma_ginf * gf};
  z.ned[1] = {kopf_max, kopf_max + z.gamma_g * gm, kopf_max + z.gamma_g * gf};
  // Depths below the earth surface at the top of the loaded part, at l/2, at 0.5 m above the foot
  // and at the foot. The defaults give 0, 1.125, 1.75 and 2.25 m; with he = 3.0 and h = 2.5 the
  // first becomes 0.5. The form's lower limit of 0.5 m for he keeps the third from going negative.
  const double tiefe[4] = {std::max(0.0, z.he - h), z.he - l / 2.0, z.he - 0.5, z.he};
  for (int i = 0; i < 4; ++i) {
    // At the foot the defaults give (5 + 19 * 2.25) * 0.333 = 15.9 kN/m². The design value differs
    // in shape too, since soil and surcharge carry different factors.
    z.ek[i] = (z.q + z.gamma_e * tiefe[i]) * z.kah;
    z.ed[i] = (z.gamma_g * z.gamma_e * tiefe[i] + z.gamma_q * z.q) * z.kah;
  }
  const std::int64_t null = 0, eins = 1, modus0 = 0;
  const double breite = 1.0;
  // Shear resistance of a strip 1 m wide for a given moment and normal force; everything else
  // comes from the current state.
  auto vrd = [&](double m, double n) {
    double v = 0;
    MW_CALC_VRD(z.sfk, z.mg, z.steinart, z.fuge, null, eins, z.vereinfacht, eins, m, n, breite, t, h, z.fd,
                z.gamma_m, v);
    return v;
  };
  switch (z.verfahren) {
    case 1:
    case 2: {
      // fd is in MN/m², so the factor 1000 brings the resistance to the kN/m of the normal forces.
      z.nrd = t * z.fd / 3.0 * 1000.0;
      MW_CALC_NLIM_KELLER(t, h, z.he, z.gamma_e, z.nlim_mitte);
      double tt = t, hh = z.he;
      MW_GET_NLIM_TABELLE(tt, hh, z.nlim_kopf);
      z.reduktion = 1.0;
      // Two-way action lowers only the required minimum normal force; the resistance nrd stays as
      // it is.
      if (z.verfahren == 2) {
        MW_GET_REDUKTION_2ACHSIG(z.b, h, z.reduktion);
        z.nlim_kopf *= z.reduktion;
        z.nlim_mitte *= z.reduktion;
      }
      return 0;
    }
    case 3:
    case 4: {
      z.nrd = t * z.fd / 3.0 * 1000.0;
      double n = 0;
      MW_CALC_NLIM_GENAU(t, h, z.he, z.gamma_e, z.kah, z.q, n);
      z.reduktion = 1.0;
      if (z.verfahren == 4) {
        const double h4 = std::pow(h, 4.0);
        // The term equals b^4 / (b^4 + h^4), the share left to the vertical strip. With b = 3.75
        // and h = 2.5 it is about 0.835. At b = h it is exactly 0.5, and narrower walls stay at
        // that floor.
        z.reduktion = std::max(0.5, 1.0 - h4 / (std::pow(z.b, 4.0) + h4));
      }
      // This method yields one required force, so head and middle get the same value.
      z.nlim_kopf = z.nlim_mitte = z.reduktion * n;
      return 0;
    }
    case 5:
      // A horizontal strip, simply supported over the spacing b, carries the pressure at l/2. With
      // factors 1.35 and 1.5 the default pressure is 12.11 kN/m², giving 21.28 kNm/m.
      z.med = z.ed[1] * z.b * z.b / 8.0;
      z.ved = z.ed[1] * z.b / 2.0;
      // The lever arm is 0.9 of the effective depth: 21.28 / (0.9 * 0.27) = 87.6 kN/m, and divided
      // by 43.5 this gives about 2.01, printed in cm² per metre.
      z.as_erf = z.med / (0.9 * (t - z.d1)) / 43.5;
      z.vrd = vrd(0.0, 0.0);
      return 0;
    case 6:
      // The ordinate 0.5 m above the foot is the mean pressure of the lowest metre, as the
      // pressure is linear there.
      z.med = z.ed[2] * z.b * z.b / 8.0;
      z.ved = z.ed[2] * z.b / 2.0;
      // The arch has a rise of t/2 and a compressed depth of t/2, so the thrust divides the moment
      // by t/2 and the stress divides the thrust by t/2 again. A moment of 30.67 kNm/m and t = 0.3
      // give 204.4 kN/m and 1.36 MN/m².
      z.h_ed = z.med / (t / 2.0);
      z.sigma_bogen = z.h_ed / (t / 2.0) / 1000.0;
      MW_GET_FD_GEWOELBE(z.steinart, z.fd, z.fd_bogen);
      // A compressed zone of depth t/2 at the edge has its centre t/4 from the wall axis, hence
      // the moment t * h_ed / 4 beside the thrust.
      z.vrd = vrd(t * z.h_ed / 4.0, z.h_ed);
      return 0;
    case 7: {
      z.med = z.ed[2] * z.b * z.b / 8.0;
      z.ved = z.ed[2] * z.b / 2.0;
      double s = 0, nl = 0;
      const double n0 = 0.0, faser = t / 2.0;
      if (STZ_SPANNUNG(breite, t, n0, z.med, faser, s, nl) != 0) return 1;
      z.sigma_biege = s / 1000.0;
      // Vertical stress from the minimum load, taken 0.5 m above the foot to match the pressure
      // used. The defaults give (39 + 14 * 2.0 * 0.3) / 0.3 / 1000 = 0.158 MN/m² with a factor of
      // 1.0.
      z.sigma_d = (kopf_min + z.gamma_ginf * z.gamma_w * (h - 0.5) * t) / t / 1000.0;
      double fx2 = 0;
      MW_CALC_FX2(modus0, z.sfk, z.mg, z.steinart, z.fuge, z.sigma_d, fx2);
      z.fx2d = fx2 / z.gamma_m;
      z.vrd = vrd(0.0, 0.0);
      return 0;
    }
    default:
      break;
  }

  // Exact vertical method: simply supported and fixed-end forces of the
  // trapezoidal earth pressure over the height l from the foot.
  const double zm = h - l / 2.0;
  for (int k = 0; k < 2; ++k) {
    const auto& e = k == 0 ? z.ek : z.ed;
    const double oben = e[0], unten = e[3], mitte = e[1], delta = (unten - oben) / 2.0;
    // The trapezoid is split into a rectangle acting at l/2 and a triangle acting at l/3 above the
    // foot; the lever over h gives the head reaction. Head and foot together must equal (oben +
    // delta) * l: for the default characteristic pressures 6.49 + 13.27 = 19.76 kN/m.
    z.a_kopf[k] = (oben * (l / 2.0) / h + delta * (l / 3.0) / h) * l;
    z.a_fuss[k] = ((1.0 - (l / 2.0) / h) * oben + (1.0 - (l / 3.0) / h) * delta) * l;
    // Moment at l/2 above the foot, from the foot reaction less the load on the lower half. That
    // load is again a rectangle of ordinate mitte and a triangle of unten - mitte, hence the
    // divisors 8 and 12.
    z.m_feld[k] = (l / 2.0) * z.a_fuss[k] - (l * l / 8.0) * mitte - (unten - mitte) * l * l / 12.0;
    const Einspannung f = einspannung(h, l, unten, oben);
    z.v_ein_fuss[k] = f.v_fuss;
    z.m_ein_fuss[k] = f.m_fuss;
    z.v_ein_kopf[k] = f.v_kopf;
    z.m_ein_kopf[k] = f.m_kopf;
  }
  // Degrees of fixity in hundredths: a negative input reduces automatically
  // from full fixity down to 0.
  const bool auto_min = z.f_min < 0.0, auto_max = z.f_max < 0.0;
  // Whole hundredths avoid rounding drift over many steps. The counters are unused when the degree
  // was entered.
  int j = auto_min ? 100 : 0, g = auto_max ? 100 : 0;
  auto grad = [](bool automatisch, int stufe, double eingabe) { return automatisch ? stufe / 100.0 : eingabe; };
  const double m_kopf_k[2] = {z.m_ekg, z.m_ekg + z.m_ekq};
  // Each pass either returns or lowers one counter by 1, so at most 201 passes occur. The load
  // cases do not influence each other; the order of the tests changes only the number of passes.
  // At degree 0 the search accepts the result even if a limit is exceeded, and the output then
  // prints the warning.
  for (;;) {
    ++z.durchlaeufe;
    z.grad_min = grad(auto_min, j, z.f_min);
    z.grad_max = grad(auto_max, g, z.f_max);
    bool exz[2] = {false, false};
    for (int c = 0; c < 2; ++c) {
      const double f = c == 0 ? z.grad_min : z.grad_max;
      const double mk = f * z.m_ein_kopf[0] - m_kopf_k[c], mf = f * z.m_ein_fuss[0];
      // Superposes the simply supported moment and the line between the end moments, where zm is
      // the distance from the head. With the defaults zm / h = 1.375 / 2.5 = 0.55, so the middle
      // takes 55 percent of the way from head to foot moment.
      const double mm = z.m_feld[0] + mk + (mf - mk) * zm / h;
      const double m[3] = {mk, mm, mf};
      for (int i = 0; i < 3; ++i) {
        z.e_k[c][i] = m[i] / z.nk[c][i];
        // At an eccentricity of t/3 the joint of a rectangular section without tension is open to
        // mid-depth; for t = 0.3 that is 0.10 m. The test uses characteristic values.
        exz[c] = exz[c] || std::fabs(z.e_k[c][i]) > t / 3.0;
      }
    }
    // Restarts before the design checks, since all moments depend on the degree just lowered.
    if (auto_min && j > 0 && exz[0]) {
      --j;
      continue;
    }
    if (auto_max && g > 0 && exz[1]) {
      --g;
      continue;
    }
    const double km = (z.gamma_g * z.m_ekg + z.gamma_q * z.m_ekq) / h;
    bool versagt[2] = {false, false};
    for (int c = 0; c < 2; ++c) {
      const double f = c == 0 ? z.grad_min : z.grad_max;
      const double mkopf = c == 0 ? z.gamma_ginf * z.m_ekg : z.gamma_g * z.m_ekg + z.gamma_q * z.m_ekq;
      const double vkopf = c == 0 ? z.gamma_ginf * z.m_ekg / h : km;
      const double mk = f * z.m_ein_kopf[1] - mkopf, mf = f * z.m_ein_fuss[1];
      z.m_ed[c] = {mk, z.m_feld[1] + mk + (mf - mk) * zm / h, mf};
      // Blends the simply supported and the fully fixed shear: f = 0 leaves the reaction, f = 1
      // the fixed-end shear. The applied head moment adds a couple of moment over h, positive at
      // the head and negative at the foot, so the sum of both shears is unchanged.
      z.v_ed[c][0] = z.a_kopf[1] + vkopf - f * (z.a_kopf[1] - z.v_ein_kopf[1]);
      z.v_ed[c][1] = z.a_fuss[1] - vkopf + f * (z.v_ein_fuss[1] - z.a_fuss[1]);
      for (int i = 0; i < 3; ++i) {
        z.e_d[c][i] = z.m_ed[c][i] / z.ned[c][i];
        const std::int64_t modus = i == 1 ? 1 : 0;
        MW_CALC_NRD(modus, z.e_d[c][i], breite, t, h, z.a, z.fd, z.phi_inf, z.n_rd[c][i]);
        versagt[c] = versagt[c] || z.ned[c][i] > z.n_rd[c][i];
      }
      // Shear is checked only at head and foot, so index 1 here belongs to section 2 of the
      // moments and normal forces.
      z.v_rd[c][0] = vrd(z.m_ed[c][0], z.ned[c][0]);
      z.v_rd[c][1] = vrd(z.m_ed[c][2], z.ned[c][2]);
      versagt[c] = versagt[c] || z.v_ed[c][0] > z.v_rd[c][0] || z.v_ed[c][1] > z.v_rd[c][1];
    }
    if (auto_min && j > 0 && versagt[0]) {
      --j;
      continue;
    }
    if (auto_max && g > 0 && versagt[1]) {
      --g;
      continue;
    }
    return 0;
  }
}

namespace {
std::string kopfzeile(std::string_view format, std::string_view label, std::string_view w1, std::string_view w2) {
  std::string t(80, ' ');
  kbase::fwrite_into(t, format, {L1(label), std::string(w1), std::string(w2)});
  return t;
}
}  // namespace

// Draws the sketch, prints the result lines and sets the warning flags by comparing the stored
// results. Returns 1 if the sketch fails, otherwise the status gathered by the line writer.
int ST_KELLERWAND_AUSGABE() {
  namespace mw = kmodul::mw;
  auto& z = KELLERWAND_ZUSTAND;
  std::int64_t o = 9999;
  if (OBJBEG(o) != 0) return 1;
  // Once the object is open, every exit must pass through here so that it gets closed.
  auto ende = [](int s) {
    OBJEND();
    return s;
  };
  const double s2 = 0.6, t = z.t, h = z.h;
  // Picks the scale at which both width and height fit the window. The defaults need (0.3 + 2.5 +
  // 1.8) / 5 = 0.92 across and 3.8 / 7 = 0.54 up, so the denominator is 92.
  const double nenner = 100.0 * std::max((t + 2.5 + 3.0 * s2) / (19.0 - 14.0), (h + 0.7 + s2) / (25.0 - 18.0));
  if (kmodul::skizzenmassstab(nenner, 14.0, 18.0) != 0) return ende(1);
  // Turns 0.6 cm on paper into metres of the model, 0.552 m at 1:92, so the margins look the same
  // at any scale.
  const double u = s2 * nenner / 100.0, yf = t + 2.0 * u, yh = yf + h;
  int s = 0;
  // Skips drawing after the first error, so a run of edges needs only one test of s at its end.
  auto k = [&s](double x1, double y1, double x2, double y2) {
    if (s == 0) s = mw::kante(x1, y1, x2, y2);
  };
  mw::skizzen_vorgaben();
  std::int64_t p[4] = {};
  {
    const double x[4] = {u, u + t, u + t, u}, y[4] = {yf, yf, yh, yh};
    s = mw::rechteck(x, y, p, true);
  }
  k(u, yh + 0.2, u + t + 0.5, yh + 0.2);
  k(u, yf - 0.5, u + t + 0.5, yf - 0.5);
  k(u + t, yh, u + t + 0.5, yh);
  k(u + t, yf, u + t + 0.5, yf);
  k(u, yh, u, yh + 0.2);
  k(u, yf, u, yf - 0.5);
  // Corners 0 and 1 span the thickness, corners 1 and 2 the height.
  if (s == 0) s = mw::bemassung(p[0], p[1], -(u + 0.5));
  if (s == 0) s = mw::bemassung(p[1], p[2], -(u + 0.5));
  if (s != 0) return ende(1);
  SV_KAATT(1, 3, 3);
  const double xm = u + t / 2.0;
  if (STG_PFEIL(0, "N", xm, yh + 0.1 + 2.0 * u, xm, yh + 0.1, 0.003, 15.0) != 0 ||
      STG_MOMENT(1, "M", xm, yh + 0.1, 0.004, 90.0, 0.003, 45.0) != 0)
    return ende(1);
  const double ye = yf + z.he;
  k(u, ye, u - 2.0, ye);
  if (s != 0) return ende(1);
  if (z.q > 0.01) {
    const double x[2] = {u - 2.0, u}, y[2] = {ye, ye};
    if (STG_TRAPEZLAST(1, x, y, 0.002, z.q, z.q, 0.0, 1.85, 0.0, 0, 0.005) != 0) return ende(1);
  }
  {
    const double x[2] = {u - 0.5, u - 0.5}, y[2] = {yf, ye};
    if (STG_TRAPEZLAST(2, x, y, 0.002, z.ek[3], z.ek[0], 0.0, z.he, 0.0, 0, 0.015) != 0) return ende(1);
  }
  if (PLM2BEL(100.0) != 0) return ende(1);
  SET_TXTATTAUS();

  const double sp = 0.3, lu = 0.6;
  mw::Zeilen zl{2.5, 18.0 - 5 * sp, sp};
  zl.text(sp, mw::d0("Mauwerk nach DIN1053-100, Kellerwand auf Erddruck"));
  zl.text(sp, mw::strich());
  zl.text(sp, mw::d1("Charakteristische Druckfestigkeit f,k (MN/m²)", z.fk));
  zl.text(sp, mw::d2("Gamma / Design-Druckfestigkeit f,d (MN/m²)", z.gamma_m, z.fd));
  zl.text(sp, mw::d1("Kriechzahl Phi-oo (-)", z.phi_inf));
  // The tab positions end the first heading at column 59 and the second at column 80, whatever the
  // heading's length: GZT starts at 78, maxN at 77, bei he/2 at 73.
  constexpr std::string_view kA = "(A,T57,A,T78,A)", kB = "(A,T56,A,T73,A)", kC = "(A,T56,A,T77,A)";
  zl.text(lu, kopfzeile(kA, "Erddruck", "GZG", "GZT"));
  zl.text(sp, mw::strich());
  zl.text(sp, mw::d2("Erddruck oben (kN/m²)", z.ek[0], z.ed[0]));
  zl.text(sp, mw::d2("Erddruck bei he/2 (kN/m²)", z.ek[1], z.ed[1]));
  zl.text(sp, mw::d2("Erddruck bei 0,5 m (kN/m²)", z.ek[2], z.ed[2]));
  zl.text(sp, mw::d2("Erddruck am Wandfuß (kN/m²)", z.ek[3], z.ed[3]));
  const std::int64_t v = z.verfahren;
  if (v >= 1 && v <= 4) {
    zl.text(lu, kopfzeile(kB, v <= 2 ? "Nachweis vereinfacht" : "Nachweis nach Prof. Mann", "oben", "bei he/2"));
    zl.text(sp, mw::strich());
    if (v == 2 || v == 4) zl.text(sp, mw::d1("Reduktionsfaktor für 2-achsige Lastabtragung (-)", z.reduktion));
    zl.text(sp, mw::d2("Max. vorhandene Normalkraft n,Ed (kN/m)", z.ned[1][0], z.ned[1][1]));
    zl.text(sp, mw::d2("Max. zulässige Normalkraft n,Rd (kN/m)", z.nrd, z.nrd));
    zl.text(sp, mw::d2("Min. vorhandene Normalkraft n,Ed (kN/m)", z.ned[0][0], z.ned[0][1]));
    zl.text(sp, mw::d2("Min. erforderliche Normalkraft n,lim,d (kN/m)", z.nlim_kopf, z.nlim_mitte));
    // The maximum normal force fails where either section exceeds n,Rd;
    // the simplified methods take the two minimum values as alternatives.
    const bool max_kopf = z.ned[1][0] > z.nrd, max_mitte = z.ned[1][1] > z.nrd;
    const bool min_kopf = z.nlim_kopf > z.ned[0][0], min_mitte = z.nlim_mitte > z.ned[0][1];
    if (max_kopf || max_mitte) z.flag_nachweis = 1;
    if (v <= 2 ? (min_kopf && min_mitte) : (min_kopf || min_mitte)) z.flag_nachweis = 1;
  } else if (v >= 5 && v <= 7) {
    static constexpr const char* titel[3] = {
        "Nachweis als hor. bewehrtes Mauerwerk für den mittleren Erddruck bei he/2",
        "Nachweis als hor. Gewölbe für den mittleren Erddruck im untersten m",
        "Nachweis auf hor. Biegezug für den mittleren Erddruck im untersten 1m-Streifen"};
    zl.text(lu, mw::d0(titel[v - 5]));
    zl.text(sp, mw::strich());
    // Must name the same ordinate that the calculation used: l/2 for method 5, 0.5 m above the
    // foot for 6 and 7.
    zl.text(sp, mw::d1("Mittlerer Erddruck e,dm (kN/m²)", v == 5 ? z.ed[1] : z.ed[2]));
    if (v == 7) zl.text(sp, mw::d1("Mittlere vertikale Druckspannung (MN/m²)", z.sigma_d));
    zl.text(sp, mw::d1("Max. Biegemoment m,Ed (kNm/m)", z.med));
    zl.text(sp, mw::d1("Max. Querkraft v,Ed (kN/m)", z.ved));
    zl.text(sp, mw::d1("Zul. Querkraft v,Rd (kN/m)", z.vrd));
    if (z.ved > z.vrd) z.flag_nachweis = 1;
    if (v == 5) zl.text(sp, mw::d1("Erf. Bewehrung as,erf (cm²/m/Seite)", z.as_erf));
    if (v == 6) {
      zl.text(sp, mw::d1("Max. Gewölbeschub h,Ed (kN/m)", z.h_ed));
      zl.text(sp, mw::d2("Zul./vorh. Gewölbe-Druckspannung f,d(MN/m²)", z.fd_bogen, z.sigma_bogen));
      if (z.sigma_bogen > z.fd_bogen) z.flag_nachweis = 1;
    }
    if (v == 7) {
      zl.text(sp, mw::d2("Zul./vorh. hor. Biegezugspannung f,x2d (MN/m²)", z.fx2d, z.sigma_biege));
      if (z.sigma_biege > z.fx2d) z.flag_nachweis = 1;
    }
  } else {
    zl.text(lu, kopfzeile(kA, "Schnittgrößen aus Erddruck", "GZG", "GZT"));
    zl.text(sp, mw::strich());
    auto zwei = [&](const char* label, const std::array<double, 2>& w) { zl.text(sp, mw::d2(label, w[0], w[1])); };
    zwei("Max. Biegemoment bei he/2, oben + unten gelenkig (kNm/m)", z.m_feld);
    zwei("Zug. Querkraft am Wandkopf (kN/m)", z.a_kopf);
    zwei("Zug. Querkraft am Wandfuß (kN/m)", z.a_fuss);
    zwei("Volleinspannmoment oben (kNm/m)", z.m_ein_kopf);
    zwei("Volleinspannmoment unten (kNm/m)", z.m_ein_fuss);
    zwei("Zug. Querkraft oben (kN/m)", z.v_ein_kopf);
    zwei("Zug. Querkraft unten (kN/m)", z.v_ein_fuss);
    zl.text(lu, kopfzeile(kA, "Exzentrizitäten mit umgelagerten Momenten", "GZG", "GZT"));
    zl.text(sp, mw::strich());
    static constexpr const char* exz[2][3] = {
        {"Exzentrizität LF minN oben (m)", "Exzentrizität LF minN mitte (m)", "Exzentrizität LF minN unten (m)"},
        {"Exzentrizität LF maxN oben (m)", "Exzentrizität LF maxN mitte (m)", "Exzentrizität LF maxN unten (m)"}};
    for (int c = 0; c < 2; ++c)
      for (int i = 0; i < 3; ++i) {
        zl.text(sp, mw::d2(exz[c][i], z.e_k[c][i], z.e_d[c][i]));
        // Repeats the limit of the fixity search on the final values. With an automatic degree it
        // can only be exceeded when the search ended at 0.
        if (std::fabs(z.e_k[c][i]) > t / 3.0) z.flag_fuge = 2;
      }
    zl.text(lu, kopfzeile(kC, "Genauer Nachweis nach DIN 1053-100 1-achsig vertikal", "minN", "maxN"));
    zl.text(sp, mw::strich());
    auto paar = [&](const char* label, double a, double b) { zl.text(sp, mw::d2(label, a, b)); };
    paar("Angesetzter Einspanngrad oben + unten (-)", z.grad_min, z.grad_max);
    paar("Moment M,Ed oben (kNm/m)", z.m_ed[0][0], z.m_ed[1][0]);
    paar("Moment M,Ed bei he/2 (kNm/m)", z.m_ed[0][1], z.m_ed[1][1]);
    paar("Moment M,Ed unten (kNm/m)", z.m_ed[0][2], z.m_ed[1][2]);
    paar("Normalkraft N,Ed oben (kN/m)", z.ned[0][0], z.ned[1][0]);
    paar("Normalkraft N,Ed bei he/2 (kN/m)", z.ned[0][1], z.ned[1][1]);
    paar("Normalkraft N,Ed unten (kN/m)", z.ned[0][2], z.ned[1][2]);
    paar("Querkraft V,Ed oben (kN/m)", z.v_ed[0][0], z.v_ed[1][0]);
    paar("Querkraft V,Ed unten (kN/m)", z.v_ed[0][1], z.v_ed[1][1]);
    paar("Normalkraft N,Rd oben (kN/m)", z.n_rd[0][0], z.n_rd[1][0]);
    paar("Normalkraft N,Rd bei he/2 (kN/m)", z.n_rd[0][1], z.n_rd[1][1]);
    paar("Normalkraft N,Rd unten (kN/m)", z.n_rd[0][2], z.n_rd[1][2]);
    for (int c = 0; c < 2; ++c)
      for (int i = 0; i < 3; ++i)
        if (z.ned[c][i] > z.n_rd[c][i]) z.flag_nrd = 1;
    paar("Querkraft V,Rd oben (kN/m)", z.v_rd[0][0], z.v_rd[1][0]);
    paar("Querkraft V,Rd unten (kN/m)", z.v_rd[0][1], z.v_rd[1][1]);
    for (int c = 0; c < 2; ++c)
      if (z.a_kopf[1] > z.v_rd[c][0] || z.a_fuss[1] > z.v_rd[c][1]) z.flag_nachweis = 2;
  }
  // Value 1 comes from methods 1 to 7 and gives the general message; value 2 comes from method 8
  // and names the shear.
  if (z.flag_nachweis == 1) zl.text(lu, mw::d0("ACHTUNG: Nachweis nicht erfüllt !"));
  if (z.flag_fuge == 2) zl.text(lu, mw::d0("ACHTUNG: Fuge klafft über die Mitte im GZG !"));
  if (z.flag_nrd == 1) zl.text(lu, mw::d0("ACHTUNG: Zul. Normalkraft N,Rd ist überschritten !"));
  if (z.flag_nachweis == 2) zl.text(lu, mw::d0("ACHTUNG: Zul. Querkraft V,Rd ist überschritten !"));
  zl.y -= sp;
  // Limits of use of the simplified methods. They only print a warning and set no flag.
  if (v == 1 || v == 2) {
    if (z.he > h) zl.text(sp, mw::d0("ACHTUNG: Höhe der Erdanschüttung muss <= lichte Wandhöhe sein !"));
    if (h > 2.6) zl.text(sp, mw::d0("ACHTUNG: Lichte Wandhöhe muss <= 2.60 m sein !"));
    if (t < 0.24) zl.text(sp, mw::d0("ACHTUNG: Wanddicke muss >= 0.24 m sein !"));
  }
  // These are the methods that carry load horizontally; the purely vertical ones 1, 3 and 8 are
  // left out.
  if ((v == 2 || (v >= 4 && v <= 7)) && z.fuge != 1) zl.text(sp, mw::d0("ACHTUNG: Die Stoßfuge muss vermörtelt sein !"));
  return ende(zl.status);
}

void ST_KELLERWAND_PROTOKOLL(int u) {
  namespace mw = kmodul::mw;
  const auto& z = KELLERWAND_ZUSTAND;
  mw::p_kopf(u, "WinKALMO - Kellerwand auf Erddruck", z.sfk, z.mg);
  mw::p_festigkeit(u, z.fk, z.gamma_m, z.fd);
}

namespace kmodul {
// Built once on the first call and shared afterwards, so callers may keep the reference.
const Modul& kellerwand_modul() {
  static const Modul m = [] {
    Modul m;
    m.objekttyp = kGruppe;
    m.keine_daten = "Keine Daten für Kellerwand DIN1053-100 vorhanden";
    m.titelzeile = "WinKALMO - Kellerwand auf Erddruck     Position";
    m.protokoll = "DIN1053-100.erg";
    m.layout = &layout;
    m.satz_lesen = [] { zeilen(kmodul::mw::SatzLesen{}); };
    // Row 26 has no field in the table, so it is set explicitly before the row count is stored.
    m.satz_schreiben = [] {
      zeilen(kmodul::mw::SatzSchreiben{});
      ST_MODUL.R(26) = 0.0;
      ST_MODUL.satzanzahl = kZeilen;
    };
    m.formular = &formular;
    m.rechnen = &ST_KELLERWAND_RECHNEN;
    m.ausgabe = &ST_KELLERWAND_AUSGABE;
    m.protokoll_zeilen = &ST_KELLERWAND_PROTOKOLL;
    return m;
  }();
  return m;
}
}  // namespace kmodul

int ST_KELLERWAND() { return kmodul::modul_eintritt(kmodul::kellerwand_modul()); }
int ST_KELLERWAND_EINGABE() { return kmodul::modul_hauptteil(kmodul::kellerwand_modul()); }
