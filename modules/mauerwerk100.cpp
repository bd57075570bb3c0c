/*
 * Collects the data of a masonry wall or pier in a form, checks it for normal force, shear and
 * edge strain, and writes a sketch with result lines and a protocol. Input and results share one
 * global record, MAUERWERK100_ZUSTAND: formular fills the input, ST_MAUERWERK_DIN1053_100_RECHNEN
 * derives the results from it, and the output and protocol routines just read it. Those two
 * therefore need a calculation run after the last input change, or they show stale values. The
 * module frame gets all these steps as callbacks from mauerwerk100_modul and is started by the
 * entry function at the end. Results per section are kept in arrays with index 0 top, 1 middle, 2
 * bottom.
 */
#include "modules/mauerwerk100.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/fixtext.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "design/schub.h"
#include "dialogue/meldezeile.h"
#include "modules/formular.h"
#include "modules/mauerwerk_formeln.h"
#include "modules/mauerwerk_werte.h"
#include "modules/mauerwerk_zeilen.h"
#include "modules/modulrahmen.h"
#include "modules/skizze.h"
#include "plans/massstab.h"

MAUERWERK100_t MAUERWERK100_ZUSTAND;

namespace {

using kbase::L1;
// The same number serves as the object type of the module and as the form group whose fields
// abhaengige deletes, so the two must change together.
constexpr std::int64_t kGruppe = 117;
// Must equal the highest row number in zeilen, because it is stored as the record length when the
// record is written.
constexpr int kZeilen = 31;

void layout() {
  kmodul::mw::layout({2.0, 6.0, 19.5, 26.7}, {2.0, 1.0, 19.5, 6.0}, {13.0, 19.0, 17.0, 25.0}, kZeilen,
                     "Mauerwerk nach DIN1053-100 1.1");
}

// The record rows in their order: the real, or the integer stored as real.
template <class F>
void zeilen(F&& f) {
  // One list serves reading and writing, so both directions cannot drift apart. The row numbers
  // are the stored format: a new input belongs at the end with the next number, since renumbering
  // would make existing records load into the wrong fields. They are unrelated to the form's field
  // numbers; the wall thickness is row 3 here but field 7 in the form.
  auto& z = MAUERWERK100_ZUSTAND;
  f(1, z.sfk), f(2, z.mg), f(3, z.t), f(4, z.a_o), f(5, z.b), f(6, z.l_o), f(7, z.h_s), f(8, z.halterung);
  f(9, z.n_ed), f(10, z.auflager_o), f(11, z.m_ed), f(12, z.v_ed), f(13, z.fuge), f(14, z.steinart);
  f(15, z.n_ek), f(16, z.m_ek), f(17, z.v_ek), f(18, z.hoehe), f(19, z.situation), f(20, z.vereinfacht);
  f(21, z.gewicht), f(22, z.gamma_g), f(23, z.wind), f(24, z.d), f(25, z.auflager_u), f(26, z.s_o);
  f(27, z.a_u), f(28, z.l_u), f(29, z.s_u), f(30, z.steintyp), f(31, z.b_aussteifung);
}

using kmodul::mw::reell;
using kmodul::mw::wahl;

// Runs through the fields in order and stops with 1 at the first one that does not return 0. The
// order matters, because later limits use earlier values: the thickness bounds the storey height,
// the wall length and the support depths, and the support kinds decide which further fields
// appear.
int formular(std::int64_t) {
  auto& z = MAUERWERK100_ZUSTAND;
  const double s = ST_MODUL.zeilenabstand, o = ST_MODUL.oben;
  const bool neu = ST_MODUL.aendern == 0;
  namespace mw = kmodul::mw;
  if (mw::feld_sfk(2, "Steinfestigkeit:", z.sfk, 2.5, o - 4 * s, 2.5) != 0) return 1;
  if (mw::feld_mg(3, "Mörtelgruppe:", z.mg, 6.5, o - 4 * s, 2.5) != 0) return 1;
  static const std::string typen = mw::alternativen(
      {"Mauerziegel", "Kalksandstein", "Betonstein", "Leichtbetonstein", "Porenbetonstein"});
  if (wahl("Steintyp", typen, 5, z.steintyp, 0, 31, 12.0, 2.5, 4 * s) != 0) return 1;
  static const std::string arten = mw::alternativen(
      {"Hohlblocksteine", "Hochlochsteine+Steine_mit_Grifföffnungen", "Vollstein_ohne_Grifföffnungen"});
  if (wahl("Steinart", arten, 3, z.steinart, 0, 4, 2.5, 6.5, 5 * s) != 0) return 1;
  static const std::string fugen = mw::alternativen({"unvermörtelt", "vermörtelt"});
  // The number after the variable shifts the chosen entry to the stored code. With -1 the two
  // entries become 0 and 1, as the flags here and in the calculation expect; the holding of the
  // wall uses +1, so that its fourth entry, Kragarm, is stored as 5, the code that the buckling
  // length tests.
  if (wahl("Stoßfugenausbildung", fugen, 2, z.fuge, -1, 5, 2.5, 6.5, 6 * s) != 0) return 1;
  static const std::string schub = mw::alternativen({"genau", "vereinfacht"});
  if (wahl("Schubnachweis", schub, 2, z.vereinfacht, -1, 21, 2.5, 6.5, 7 * s) != 0) return 1;
  static const std::string last = mw::alternativen({"normal", "außergewöhnlich"});
  if (wahl("Belastungsart", last, 2, z.situation, -1, 20, 2.5, 6.5, 8 * s) != 0) return 1;
  static const std::string wind = mw::alternativen({"ohne_Wind", "mit_Wind"});
  if (wahl("Wandbelastung", wind, 2, z.wind, -1, 24, 2.5, 6.5, 9 * s) != 0) return 1;
  if (reell("Wanddicke (m)", z.t, 0.1, 1.0, 7, 11 * s) != 0) return 1;
  // Walls thinner than 0.24 m are limited to 2.75 m clear height here. The calculation tests the
  // same limit again, since a record can also be filled by reading stored rows.
  if (reell("lichte Geschoßhöhe (m)", z.h_s, 0.01, z.t >= 0.24 ? 10.0 : 2.75, 8, 12 * s) != 0) return 1;
  if (reell("Wand/Pfeilerlänge (m)", z.b, z.t, 1000.0, 9, 13 * s) != 0) return 1;
  if (reell("Gesamthöhe Wand/Pfeiler (m)", z.hoehe, 0.1, 1000.0, 19, 14 * s) != 0) return 1;
  if (reell("Spezifisches Wandgewicht (kN/m³)", z.gewicht, 0.0, 50.0, 22, 15 * s) != 0) return 1;
  if (reell("Sicherheitsfaktor Wandgewicht", z.gamma_g, 0.9, 1.5, 23, 16 * s) != 0) return 1;
  if (reell("Deckendicke oben(m)", z.d, 0.0, 1.0, 25, 17 * s) != 0) return 1;
  static const std::string oben =
      mw::alternativen({"Zwischenauflager", "Endauflager_normal", "Endauflager_Dach"});
  if (wahl("Auflager oben", oben, 3, z.auflager_o, 0, 6, 2.5, 6.5, 19 * s) != 0) return 1;
  // Depth, span and facing matter for an end support alone. For an intermediate support the fields
  // are skipped and their old values stay in the record, which does no harm because the
  // calculation tests the support kind before using them.
  if (z.auflager_o >= 2) {
    // For a new position the support depth starts at the full wall thickness entered above; when
    // an existing one is changed, its stored depth is kept.
    if (neu) z.a_o = z.t;
    if (reell("Auflagertiefe Endauflager oben (m)", z.a_o, 0.01, z.t, 10, 20 * s) != 0) return 1;
    if (reell("Stützweite Endauflager oben (m)", z.l_o, 0.0, 6.0, 11, 21 * s) != 0) return 1;
    // Facing and support depth together cannot exceed the wall: with t = 0.24 and a_o = 0.175 at
    // most about 0.065 m remain.
    if (reell("Abmauerung Endauflager oben (m)", z.s_o, 0.0, kmodul::mw::grenze(z.t - z.a_o), 12, 22 * s) != 0) return 1;
  }
  static const std::string unten = mw::alternativen({"Zwischenauflager", "Endauflager_normal"});
  if (wahl("Auflager unten", unten, 2, z.auflager_u, 0, 26, 2.5, 6.5, 24 * s) != 0) return 1;
  if (z.auflager_u >= 2) {
    if (neu) z.a_u = z.t;
    if (reell("Auflagertiefe Endauflager unten (m)", z.a_u, 0.01, z.t, 28, 25 * s) != 0) return 1;
    if (reell("Stützweite Endauflager unten (m)", z.l_u, 0.0, 6.0, 29, 26 * s) != 0) return 1;
    if (reell("Abmauerung Endauflager unten (m)", z.s_u, 0.0, kmodul::mw::grenze(z.t - z.a_u), 30, 27 * s) != 0) return 1;
  }
  static const std::string halt = mw::alternativen({"2-seitig", "3-seitig", "4-seitig", "Kragarm"});
  if (wahl("Halterung der Wand", halt, 4, z.halterung, 1, 27, 2.5, 6.5, 29 * s) != 0) return 1;
  if (z.halterung >= 3 &&
      reell("Abstand b Aussteifundswa(ä)nd(e) (m)", z.b_aussteifung, 0.01, 10.0, 32, 30 * s) != 0)
    return 1;
  if (reell("Normalkraft N,Ed (kN)", z.n_ed, 0.1, 1e10, 13, 32 * s) != 0) return 1;
  if (reell("Moment M,Ed (kNm)", z.m_ed, 0.0, 1e10, 14, 33 * s) != 0) return 1;
  if (reell("Querkraft V,Ed (kN)", z.v_ed, 0.0, 1e10, 15, 34 * s) != 0) return 1;
  if (reell("Normalkraft N,Ek (kN)", z.n_ek, 0.1, 1e10, 16, 36 * s) != 0) return 1;
  if (reell("Moment M,Ek (kNm)", z.m_ek, 0.0, 1e10, 17, 37 * s) != 0) return 1;
  if (reell("Querkraft V,Ek (kN)", z.v_ek, 0.0, 1e10, 18, 38 * s) != 0) return 1;
  return 0;
}

// When a choice changes, the fields that hang on it are deleted: the upper support (6) owns 10 to
// 12, the lower support (26) owns 28 to 30, the holding (27) owns 32. These are the field numbers
// given in formular, so a renumbering there must be repeated here.
void abhaengige(std::int64_t n) {
  if (n == 6) kmodul::mw::felder_loeschen(kGruppe, 10, 12);
  if (n == 26) kmodul::mw::felder_loeschen(kGruppe, 28, 30);
  if (n == 27) kmodul::mw::felder_loeschen(kGruppe, 32, 32);
}

// Edge stresses of the rectangle ti x b under n, m (kN, kNm), reference at
// +b/2: the stress there and the compressed length. False when the
// resultant is not inside the wall (no compressed length).
bool spannung(double ti, double b, double n, double m, double& sigma2, double& mittel, double& lc) {
  double s1 = 0, s2 = 0, sx = 0, l = 0;
  sigma2 = mittel = lc = 0.0;
  // An eccentricity of half the length or more puts the resultant on or beyond the edge. The test
  // is skipped for a vanishing normal force, where the quotient would be meaningless; the stress
  // routine then decides.
  if (std::fabs(n) > 1e-8 && std::fabs(m / n) >= b / 2.0) return false;
  // Going from kN and kNm to MN and MNm makes the stresses come out in MN/m², the unit of the
  // strengths they are compared with.
  const double nn = n / 1000.0, mm = m / 1000.0, x = b / 2.0;
  if (STNZ_SPANNUNG(ti, b, nn, mm, x, s1, s2, sx, l) != 0 || l <= 0.0) return false;
  sigma2 = s2;
  mittel = (s1 + s2) / 2.0;
  lc = l;
  return true;
}

}  // namespace

// Assigning an empty record restores the member initialisers, so the input returns to its start
// values and the results of an earlier run are cleared as well.
void ST_MAUERWERK_DIN1053_100_VORBELEGEN() { MAUERWERK100_ZUSTAND = {}; }

int ST_MAUERWERK_DIN1053_100_RECHNEN() {
  auto& z = MAUERWERK100_ZUSTAND;
  z.flaeche = z.t * z.b;
  z.flaeche_klein = z.flaeche < 0.04 ? 1 : 0;
  z.zu_schlank = 0;
  z.hoehe_code = 0;
  // The height codes overwrite each other, so the last matching test wins. Codes 1 and 2 exclude
  // each other through the 0.24 m thickness and both take precedence over code 3. For t = 0.24
  // with an end support, code 2 starts above 12 x 0.24 = 2.88 m. The code selects the warning text
  // in the output and the protocol.
  if ((z.halterung == 3 || z.halterung == 4) && z.h_s > 3.5) z.hoehe_code = 3;
  if (z.t < 0.24 && z.h_s > 2.75) z.hoehe_code = 1;
  if ((z.auflager_o > 1 || z.auflager_u > 1) && z.t >= 0.24 && z.h_s > 12.0 * z.t) z.hoehe_code = 2;
  MW_GET_FK(z.sfk, z.mg, z.fk);
  // The hole share is fixed at 0.5 here, so a section from 0.04 to below 0.10 m² gets k0 = 1.25.
  // For example 0.24 x 0.30 = 0.072 m² falls into this range, while 0.24 x 1.0 = 0.24 m² gets 1.0.
  MW_GET_K0(0.5, z.flaeche, z.k0);
  const std::int64_t la = z.situation;
  MW_GET_GAMMA_MATERIAL(la, z.k0, z.gamma_m);
  MW_CALC_FD(la, z.sfk, z.mg, z.k0, z.fd);
  // These two messages do not stop the calculation and leave no flag in the record, so they appear
  // neither in the result lines nor in the protocol.
  if (z.halterung == 3 && z.b > 15.0 * z.t) OUT24I(0, "Wandbreite > 15 * Wanddicke");
  if (z.halterung == 4 && z.b > 30.0 * z.t) OUT24I(0, "Wandbreite > 30 * Wanddicke");
  // Shear distribution factor, 1.0 for a squat wall up to 1.5 for a slender one, with height over
  // length limited to 1 to 2. A wall 2.5 m high and 2.0 m long has the ratio 1.25 and gets 1.125;
  // at 1.0 m length the ratio 2.5 is cut to 2 and gives 1.5.
  z.alpha = 1.0 + 0.5 * (std::min(std::max(z.hoehe / z.b, 1.0), 2.0) - 1.0);
  // The smaller depth of the end supports governs the buckling length. If neither end is an end
  // support, a stays at t and the override for short supports does not apply.
  double a = z.t;
  if (z.auflager_o >= 2) a = std::min(a, z.a_o);
  if (z.auflager_u >= 2) a = std::min(a, z.a_u);
  const std::int64_t eins = 1;
  const double null = 0.0;
  MW_CALC_KNICKLAENGE(eins, z.halterung, z.h_s, z.t, z.b_aussteifung, a, null, z.hk);
  if (z.hk / z.t > 25.0) z.zu_schlank = 1;

  // The wall weight: the unit weight is taken per m³.
  const double g = z.gewicht * z.t * z.h_s * z.b;
  // The normal force grows downwards by the factored wall weight, half of it at mid-height. With
  // the start values g = 12 x 0.24 x 2.5 x 1.0 = 7.2 kN, which gives 70, 74.86 and 79.72 kN. The
  // characteristic forces below add the weight without the factor.
  z.n = {z.n_ed, z.n_ed + z.gamma_g * g / 2.0, z.n_ed + z.gamma_g * g};
  // The shear force acts at half the slab depth above the wall, so its lever arm is d/2 at the
  // top, (h_s + d)/2 at mid-height and h_s + d/2 at the bottom. With V = 10 kN, h_s = 2.5 m and d
  // = 0.2 m it adds 1, 13.5 and 26 kNm.
  z.m = {z.m_ed + z.v_ed * z.d / 2.0, z.m_ed + z.v_ed * (z.h_s + z.d) / 2.0, z.m_ed + z.v_ed * (z.h_s + z.d / 2.0)};
  z.v = {z.v_ed, z.v_ed, z.v_ed};
  z.nk = {z.n_ek, z.n_ek + g / 2.0, z.n_ek + g};
  z.mk = {z.m_ek + z.v_ek * z.d / 2.0, z.m_ek + z.v_ek * (z.h_s + z.d) / 2.0,
          z.m_ek + z.v_ek * (z.h_s + z.d / 2.0)};

  const std::int64_t auflager[3] = {z.auflager_o, 1, z.auflager_u};
  for (int i = 0; i < 3; ++i) {
    double ti = z.t;
    // At an end support the section is as thick as the support depth plus the facing. The middle
    // keeps the full wall thickness.
    if (i != 1 && auflager[i] >= 2) ti = i == 0 ? z.a_o + z.s_o : z.a_u + z.s_u;
    std::int64_t art = auflager[i];
    // Under a roof slab the facing does not count, so the thickness set just before is replaced by
    // the bare support depth. A free-standing wall has no slab at its head, hence support kind 1,
    // which switches off the slab reduction.
    if (i == 0 && z.auflager_o == 3) ti = z.a_o;
    if (i == 0 && z.halterung == 5) art = 1;
    z.ti[i] = ti;
    // Gives 1, 2 and 3 for top, middle and bottom. MW_CALC_PHI applies the slenderness at 2 and
    // the slab support at 1 and 3.
    const std::int64_t verfahren = i + 1;
    const double l = i == 0 ? z.l_o : z.l_u;
    MW_CALC_PHI(verfahren, art, z.hk, z.t, z.b, l, z.fk, z.n[i], z.m[i], z.phi[i]);
    z.nrd[i] = z.phi[i] * ti * z.b * z.fd * 1000.0;
    double s2 = 0;
    // The return value can be dropped: a failing call leaves mean stress and compressed length at
    // zero, and the zero length then makes both shear resistances of this section zero.
    spannung(ti, z.b, z.n[i], z.m[i], s2, z.sigma_m[i], z.lc[i]);
  }

  // Shear resistances, also without a shear force (the protocol lists them).
  for (int i = 0; i < 3; ++i) {
    const std::int64_t wand = 0, ein = 1, aus = 0;
    MW_CALC_FVK_SCHUB(wand, z.vereinfacht, ein, z.steinart, z.sfk, z.mg, z.fuge, z.sigma_m[i], z.fd, z.fvk[i]);
    MW_CALC_FVK_SCHUB(wand, z.vereinfacht, aus, z.steinart, z.sfk, z.mg, z.fuge, z.sigma_m[i], z.fd,
                      z.fvk_ohne[i]);
    auto vrd = [&](double f) {
      const double vb = f * z.ti[i] * z.b / z.gamma_m / z.alpha * 1000.0;
      const double vl = f * z.lc[i] * z.ti[i] / z.gamma_m / z.alpha * 1000.0;
      const double v = std::min(vl, vb);
      // Under wind the compressed part may count 4/3, capped at 1.125 times the full section. With
      // a compressed length of 0.6 b the result is 0.8 vb; fully compressed, 1.333 vb is cut to
      // 1.125 vb.
      return z.wind == 1 ? std::min(4.0 / 3.0 * v, 1.125 * vb) : v;
    };
    z.vrd[i] = vrd(z.fvk[i]);
    z.vrd_ohne[i] = vrd(z.fvk_ohne[i]);
  }

  z.eps_lim = 0.1;
  MW_GET_EMODUL(z.steintyp, z.fk, z.e_modul);
  for (int i = 0; i < 3; ++i) {
    // A nearly vanishing normal force would blow up the quotient, so 99.99 m stands for an
    // unlimited eccentricity. It exceeds the permitted b/3 for ordinary wall lengths and so
    // triggers the warning.
    z.ek[i] = std::fabs(z.nk[i]) < 0.01 ? 99.99 : z.mk[i] / z.nk[i];
    double s2 = 0, mittel = 0;
    z.klaffend[i] = !spannung(z.ti[i], z.b, z.nk[i], z.mk[i], s2, mittel, z.lck[i]);
    // The compressive strain at the edge is carried on in a straight line past the zero point to
    // the opposite edge, in per mille. If the whole length is compressed the factor is 0; at half
    // the length it is 1 and both edges strain equally. The flag must be tested first, because lck
    // is 0 for a gaping section and would be divided by.
    z.eps[i] = z.klaffend[i] ? 0.0 : s2 / z.e_modul * 1000.0 * (z.b / z.lck[i] - 1.0);
  }
  return 0;
}

int ST_MAUERWERK_DIN1053_100_AUSGABE() {
  namespace mw = kmodul::mw;
  const auto& z = MAUERWERK100_ZUSTAND;
  std::int64_t o = 9999;
  if (OBJBEG(o) != 0) return 1;
  // Once OBJBEG has succeeded, each return goes through this helper, so that the object is closed
  // on failure too.
  auto ende = [](int s) {
    OBJEND();
    return s;
  };
  // The larger of the width and height demands sets the scale. With the start values these are
  // 4.24 / 6 = 0.707 and 3.75 / 8 = 0.469, so nenner is about 70.7. The spacing u below is then
  // 0.42 m, which is 6 mm at that scale and keeps the gaps constant on paper.
  const double nenner = 100.0 * std::max((z.t + z.b + 3.0) / 6.0, 1.5 * z.h_s / 8.0);
  if (kmodul::skizzenmassstab(nenner, 13.0, 17.0) != 0) return ende(1);
  const double u = 0.6 * nenner / 100.0, t = z.t, h = z.h_s, d = z.d;
  int s = 0;
  // Draws an edge unless an earlier step failed. The first error stays in s and turns the
  // remaining calls into no-ops, so one test after the whole elevation is enough.
  auto k = [&s](double x1, double y1, double x2, double y2) {
    if (s == 0) s = mw::kante(x1, y1, x2, y2);
  };
  mw::skizzen_vorgaben();
  {
    const double x[4] = {u, u + t, u + t, u}, y[4] = {0, 0, h, h};
    std::int64_t p[4] = {};
    s = mw::rechteck(x, y, p, true);
    if (s == 0) s = mw::bemassung(p[0], p[1], -(d + u));
    if (s == 0) s = mw::bemassung(p[0], p[3], 2.0 * u);
  }
  // Slab below.
  const double xu = z.auflager_u == 1 ? 0.0 : u + t - z.a_u;
  k(xu, -0.2, 2 * u + t, -0.2);
  if (z.auflager_u == 1)
    k(0, 0, u, 0);
  else
    k(xu, -0.2, xu, 0);
  k(2 * u + t, 0, u + t, 0);
  if (z.auflager_u >= 2 && z.s_u > 0.01) {
    k(u, 0, u, -0.2);
    k(u + z.s_u, 0, u + z.s_u, -0.2);
    k(u, -0.2, u + t - z.a_u, -0.2);
  }
  // Slab above.
  const double xo = z.auflager_o == 1 ? 0.0 : u + t - z.a_o;
  if (z.halterung != 5) {
    k(xo, h + d, 2 * u + t, h + d);
    if (z.auflager_o == 1)
      k(0, h, u, h);
    else
      k(xo, h + d, xo, h);
    k(2 * u + t, h, u + t, h);
  }
  if (z.auflager_o >= 2 && z.s_o > 0.01) {
    k(u, h, u, h + d);
    k(u + z.s_o, h, u + z.s_o, h + d);
    k(u, h + d, u + t - z.a_o, h + d);
  }
  // Elevation.
  const double j = 3 * u + t, b = z.b;
  if (s == 0) {
    const double x[4] = {j, j + b, j + b, j}, y[4] = {0, 0, h, h};
    std::int64_t p[4] = {};
    s = mw::rechteck(x, y, p, true);
    if (s == 0) s = mw::bemassung(p[0], p[1], -(d + u));
  }
  k(j, -0.2, j + b, -0.2);
  if (z.halterung != 5) k(j, h + d, j + b, h + d);
  if (s != 0) return ende(1);
  // Loads.
  SV_KAATT(1, 3, 3);
  const double xm = j + b / 2.0, ym = h + d / 2.0;
  if (STG_PFEIL(0, "N", xm, ym + 2 * u, xm, ym, 0.003, 15.0) != 0 ||
      STG_MOMENT(1, "M", xm, ym, 0.004, 90.0, 0.003, 45.0) != 0 ||
      STG_PFEIL(0, "V", xm - u, ym, xm + u, ym, 0.003, 15.0) != 0)
    return ende(1);
  if (PLM2BEL(100.0) != 0) return ende(1);
  SET_TXTATTAUS();

  const double sp = ST_MODUL.zeilenabstand;
  // zl collects the status of the text lines, so the calls are not tested one by one; the final
  // return passes it on.
  mw::Zeilen zl{2.5, 17.0 - 9 * sp, sp};
  zl.text(sp, mw::d0("Mauwerk nach DIN1053-100, Nachweis der Tragfähigkeit"));
  zl.text(sp, mw::strich());
  zl.text(sp, mw::d1("Halterung (2/3/4-seitig)", double(z.halterung)));
  zl.text(sp, mw::d1("Charakteristische Druckfestigkeit f,k (MN/m²)", z.fk));
  zl.text(sp, mw::d2("Gamma / Design-Druckfestigkeit f,d (MN/m²)", z.gamma_m, z.fd));
  zl.text(2 * sp, mw::d1("Knicklänge(m)", z.hk));
  zl.text(sp, mw::d1("Beiwert alfa (Schubspannungsverteilung)", z.alpha));
  zl.text(2 * sp, mw::d3("vorh. N,Ed (kN) oben/mitte/unten", z.n[0], z.n[1], z.n[2]));
  zl.text(sp, mw::d3("zul. N,Rd (kN) oben/mitte/unten", z.nrd[0], z.nrd[1], z.nrd[2]));
  zl.text(sp, mw::d3("phi_gesamt", z.phi[0], z.phi[1], z.phi[2]));
  bool zu_gross = false;
  for (int i = 0; i < 3; ++i) zu_gross = zu_gross || z.n[i] > z.nrd[i];
  if (zu_gross) zl.text(sp, mw::d0("Achtung: Normalkraft ist zu groß!"));
  static constexpr const char* hoehe[4] = {"", "Achtung: Lichte Geschoßhöhe > 2,75 m",
                                           "Achtung: Lichte Geschoßhöhe > 12*d",
                                           "Achtung: Lichte Geschosshoehe > 3,50 m"};
  if (z.hoehe_code >= 1 && z.hoehe_code <= 3) zl.text(sp, mw::d0(hoehe[z.hoehe_code]));
  if (z.flaeche_klein == 1) zl.text(sp, mw::d0("Achtung: Fläche < 0.04 m² ist unzulaessig."));
  if (z.zu_schlank == 1) zl.text(sp, mw::d0("Achtung: Schlankheit > 25 ist unzulaessig."));
  if (z.v_ed > 0.0) {
    zl.text(2 * sp, mw::d3("Länge der Spannungsfläche (m)", z.lc[0], z.lc[1], z.lc[2]));
    zl.text(sp, mw::d3("mittlere Druckspannung (MN/m²)", z.sigma_m[0], z.sigma_m[1], z.sigma_m[2]));
    zl.text(sp, mw::d3("Zul. Schubspannung f,vk mit f,vk0 (MN/m²)", z.fvk[0], z.fvk[1], z.fvk[2]));
    zl.text(sp, mw::d3("Zul. Schubspannung f,vk ohne f,vk0 (MN/m²)", z.fvk_ohne[0], z.fvk_ohne[1], z.fvk_ohne[2]));
    zl.text(sp, mw::d3("zul. Querkraft V,Rd mit f,vk0 (kN)", z.vrd[0], z.vrd[1], z.vrd[2]));
    zl.text(sp, mw::d3("zul. Querkraft V,Rd ohne f,vk0 (kN)", z.vrd_ohne[0], z.vrd_ohne[1], z.vrd_ohne[2]));
    bool v_gross = false;
    // The check uses the resistance with f,vk0; the values without it are listed for information
    // and raise no warning.
    for (int i = 0; i < 3; ++i) v_gross = v_gross || z.v[i] > z.vrd[i];
    if (v_gross) zl.text(sp, mw::d0("Achtung: Querkraft ist zu groß!"));
  }
  // The serviceability part is left out when the characteristic eccentricity is below 0.1 mm in
  // all three sections. The substitute value 99.99 for a missing normal force brings it in.
  if (std::fabs(z.ek[0]) >= 1e-4 || std::fabs(z.ek[1]) >= 1e-4 || std::fabs(z.ek[2]) >= 1e-4) {
    zl.text(2 * sp, mw::d0("Mauwerk nach DIN1053-100, Nachweis der Gebrauchstauglichkeit"));
    zl.text(sp, mw::strich());
    zl.text(sp, mw::d1("E-Modul (MN/m²)", z.e_modul));
    zl.text(sp, mw::d1("zul. Exzentrizität (m)", z.b / 3.0));
    zl.text(sp, mw::d1("zulässige Randdehnung (o/oo)", z.eps_lim));
    zl.text(sp, mw::d3("Länge der Spannungsfläche(m) oben/mitte/unten", z.lck[0], z.lck[1], z.lck[2]));
    zl.text(sp, mw::d3("vorh. Exzentrizität (m)", z.ek[0], z.ek[1], z.ek[2]));
    // A section whose joint gapes past the middle has no edge strain.
    std::string eps = mw::d3("vorh. Randdehnung (o/oo)", z.eps[0], z.eps[1], z.eps[2]);
    // Start and width of the three number columns in the line that mw::d3 builds. A gaping
    // section's number is overwritten by blanks and a dash of the same total width, so the other
    // columns stay in place. If the layout of mw::d3 changes, these positions must follow.
    static constexpr std::size_t spalte[3][2] = {{49, 10}, {60, 9}, {70, 10}};
    bool klaffend = false;
    for (int i = 0; i < 3; ++i)
      if (z.klaffend[i]) {
        eps.replace(spalte[i][0], spalte[i][1], std::string(spalte[i][1] - 1, ' ') + "-");
        klaffend = true;
      }
    zl.text(sp, eps);
    bool eps_gross = false, e_gross = false;
    for (int i = 0; i < 3; ++i) {
      // A gaping section holds strain 0 as a mere placeholder, so it is excluded here and reported
      // by its own message.
      eps_gross = eps_gross || (!z.klaffend[i] && z.eps[i] > z.eps_lim);
      e_gross = e_gross || z.ek[i] > z.b / 3.0;
    }
    if (klaffend) zl.text(sp, mw::d0("Klaffende Fuge über die Mitte"));
    if (eps_gross) zl.text(2 * sp, mw::d0("Achtung: Randdehnung ist zu groß!"));
    if (e_gross) zl.text(eps_gross ? sp : 2 * sp, mw::d0("Achtung: Exzentrizität ist zu groß!"));
  }
  return ende(zl.status);
}

// Lists the top section alone (index 0) for forces, resistances and strain. N,Ek can be taken
// straight from the input because no wall weight has been added at the top, whereas the moments
// come from the result arrays, since they contain the shear force times half the slab depth.
void ST_MAUERWERK_DIN1053_100_PROTOKOLL(int u) {
  namespace mw = kmodul::mw;
  const auto& z = MAUERWERK100_ZUSTAND;
  mw::p_kopf(u, "WinKALMO-Mauerwerk nach DIN1053-100", z.sfk, z.mg);
  mw::p_int(u, "Steinart", z.steinart);
  mw::p_int(u, "Stoßfuge vermörtelt", z.fuge);
  mw::p_int(u, "Schubbemessung vereinfacht", z.vereinfacht);
  mw::p_int(u, "Außergewöhnlicher Lastfall", z.situation);
  mw::p_real(u, "Wanddicke", z.t, " m");
  mw::p_real(u, "Wand/Pfeilerlaenge", z.b, " m");
  mw::p_real(u, "Gesamthöhe Wand/Pfeiler", z.hoehe, " m");
  mw::p_real(u, "Lichte Geschosshöhe", z.h_s, " m");
  mw::p_int(u, "Halterung (2/3/4-seitig)", z.halterung);
  mw::p_real(u, "Normalkraft N,Ed", z.n[0], " kN");
  mw::p_real(u, "Moment M,Ed", z.m[0], " kNm");
  mw::p_real(u, "Querkraft V,Ed", z.v_ed, " kN");
  mw::p_real(u, "Normalkraft N,Ek", z.n_ek, " kN");
  mw::p_real(u, "Moment M,Ek", z.mk[0], " kNm");
  mw::p_real(u, "Querkraft V,Ek", z.v_ek, " kN");
  static constexpr const char* hoehe[4] = {"", "Achtung: Lichte Geschosshoehe > 2,75 m",
                                           "Achtung: Lichte Geschosshoehe > 12*d",
                                           "Achtung: Lichte Geschosshoehe > 3,50 m"};
  if (z.hoehe_code >= 1 && z.hoehe_code <= 3) mw::p_text(u, hoehe[z.hoehe_code]);
  if (z.flaeche_klein == 1) mw::p_text(u, "Achtung: Fläche < 0.04 m² ist unzulaessig.");
  if (z.zu_schlank == 1) mw::p_text(u, "Achtung: Schlankheit > 25 ist unzulaessig.");
  mw::p_festigkeit(u, z.fk, z.gamma_m, z.fd);
  mw::p_real(u, "Knicklaenge", z.hk, " m");
  mw::p_real(u, "Schlankheit", z.hk / z.t, " -");
  mw::p_real(u, "Faktor phi_gesamt", z.phi[0], " -");
  mw::p_real(u, "zul. Normalkraft N,Rd", z.nrd[0], " kN");
  mw::p_real(u, "zul. Querkraft V,Rd mit f,vk0", z.vrd[0], " kN");
  mw::p_real(u, "zul. Querkraft V,Rd ohne f,vk0", z.vrd_ohne[0], " kN");
  mw::p_text(u, " ");
  mw::p_text(u, "ERGEBNISWERTE, Grenzzustand der Gebrauchstauglichkeit");
  mw::p_real(u, "Exzentrizität charakteristisch", z.ek[0], " m");
  if (z.klaffend[0])
    mw::p_text(u, "Randdehnung charakteristisch: Klaffende Fuge über die Mitte");
  else
    mw::p_real(u, "Randdehnung charakteristisch", z.eps[0], " o/oo");
}

namespace kmodul {
const Modul& mauerwerk100_modul() {
  // Built once on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const Modul m = [] {
    Modul m;
    m.objekttyp = kGruppe;
    m.keine_daten = "Keine Daten für Mauerwerk DIN1053-100 vorhanden";
    m.titelzeile = "WinKALMO - Mauerwerk DIN1053-100 Position";
    m.protokoll = "DIN1053-100.erg";
    m.layout = &layout;
    m.satz_lesen = [] { zeilen(kmodul::mw::SatzLesen{}); };
    m.satz_schreiben = [] {
      zeilen(kmodul::mw::SatzSchreiben{});
      ST_MODUL.satzanzahl = kZeilen;
    };
    m.formular = &formular;
    m.abhaengige = &abhaengige;
    m.rechnen = &ST_MAUERWERK_DIN1053_100_RECHNEN;
    m.ausgabe = &ST_MAUERWERK_DIN1053_100_AUSGABE;
    m.protokoll_zeilen = &ST_MAUERWERK_DIN1053_100_PROTOKOLL;
    return m;
  }();
  return m;
}
}  // namespace kmodul

int ST_MAUERWERK_DIN1053_100() { return kmodul::modul_eintritt(kmodul::mauerwerk100_modul()); }
