/*
 * Runs the bending calculation of a reinforced concrete section, from input form and data record
 * to sketch and result lines. The global state Z links the steps: record and form fill its inputs,
 * the calculation reads them and writes the results, and the output draws on it, with the cracking
 * values coming from STB_KERNWERTE. biegebemessung() hands the steps to the module frame as
 * function pointers. The output needs a calculation before it; without a valid result it shows
 * just the bare section and a message. Strains are in per mille, forces in kN, lengths in metres
 * and steel areas in cm².
 */
#include "modules/stb_biegung.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/fixtext.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/dataelem.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "design/betonwerte.h"
#include "design/biegebemessung.h"
#include "design/dehnungsebene.h"
#include "design/gleichgewicht.h"
#include "design/kdtafel.h"
#include "design/qs_einheit.h"
#include "design/querschnittsgeneratoren.h"
#include "design/querschnittswerte.h"
#include "design/stb_zustand.h"
#include "design/stbq.h"
#include "dialogue/meldezeile.h"
#include "modules/formular.h"
#include "modules/modulrahmen.h"
#include "modules/skizze.h"
#include "modules/stb_felder.h"
#include "plans/massstab.h"

BIEGEBEM_ZUSTAND_t BIEGEBEM_ZUSTAND;

namespace {

using I8 = std::int64_t;
using kmodul::Zeile;
auto& Z = BIEGEBEM_ZUSTAND;

constexpr I8 kGruppe = 104;

// Edit mode: what the picked field makes depend on it.
bool modus_neu = false;
// Layer count before an edit of field 14; 0 means that no such edit is pending. formular()
// compares the new count with it and then sets it back to 0.
I8 lagen_vorher = 0;

// Modes 2 and 3 design layers 1 and 2, so both must exist; the other modes take given areas and
// can do with one layer.
I8 min_lagen() { return Z.modus == 2 || Z.modus == 3 ? 2 : 1; }

// The sketch box given here (2.5 to 19.0 across, 11.5 to 17.5 up) returns as plain numbers in
// skizze() and ergebniszeilen(), so a change has to be made in all three.
void layout() { kmodul::stb_layout(26.5, {2.5, 19.0, 11.5, 17.5}, 10.5, 27.2, 34, "Biegebemessung 3.5"); }

// The row numbers must match the order of the array in satz_schreiben(): w[k] there is row k + 1
// here.
void satz_lesen() {
  auto& s = ST_MODUL;
  Z.beton = s.I(1);
  Z.stahl = s.I(2);
  Z.modus = s.I(3);
  Z.b = s.R(4);
  Z.h = s.R(5);
  Z.e_oben = s.R(6);
  Z.e_s1 = s.R(7);
  for (int k = 0; k < 4; ++k) Z.as[k] = s.R(8 + k), Z.d[k] = s.R(12 + k);
  Z.m_ed = s.R(16);
  Z.n_ed = s.R(17);
  Z.lagen = s.I(18);
  Z.max_xi = s.R(19);
  Z.typ = s.I(20);
  Z.bo = s.R(21);
  Z.ho = s.R(22);
  Z.gamma_c = s.R(23);
  Z.gamma_s = s.R(24);
  Z.relaxation = s.R(25);
  Z.stahlgesetz = s.I(26);
  Z.betongesetz = s.I(27);
  Z.eps_vor_stahl = s.R(28);
  Z.eps_vor_beton = s.R(29);
  // A value below 1, such as 0, is raised to 1, which is also the lower limit of the form field.
  Z.phi = std::max(s.R(30), 1.0);
  Z.betonzug = s.I(31);
  Z.bu = s.R(32);
  Z.hu = s.R(33);
  Z.iteration = s.I(34);
}

// Whole numbers are stored as reals too, so the record is one run of 34 values. A new input goes
// at the end, with the count raised in the array, the loop, satzanzahl and layout().
void satz_schreiben() {
  auto& s = ST_MODUL;
  const double w[34] = {double(Z.beton),
                        double(Z.stahl),
                        double(Z.modus),
                        Z.b,
                        Z.h,
                        Z.e_oben,
                        Z.e_s1,
                        Z.as[0],
                        Z.as[1],
                        Z.as[2],
                        Z.as[3],
                        Z.d[0],
                        Z.d[1],
                        Z.d[2],
                        Z.d[3],
                        Z.m_ed,
                        Z.n_ed,
                        double(Z.lagen),
                        Z.max_xi,
                        double(Z.typ),
                        Z.bo,
                        Z.ho,
                        Z.gamma_c,
                        Z.gamma_s,
                        Z.relaxation,
                        double(Z.stahlgesetz),
                        double(Z.betongesetz),
                        Z.eps_vor_stahl,
                        Z.eps_vor_beton,
                        Z.phi,
                        double(Z.betonzug),
                        Z.bu,
                        Z.hu,
                        double(Z.iteration)};
  for (int k = 0; k < 34; ++k) s.R(k + 1) = w[k];
  s.satzanzahl = 34;
}

const kmodul::Wahlliste& wahl_stahlgesetz() {
  static const kmodul::Wahlliste w{"ohne_Verfestigung_fyk", "mit_Verfestigung_fyk", "mit_Verfestigung_fyR",
                                   "mit_TensionStiffening_fyR"};
  return w;
}
// The position in this list is one higher than the stored law: Z.betongesetz 0 is the first entry.
// formular() shifts by one in both directions.
const kmodul::Wahlliste& wahl_betongesetz() {
  static const kmodul::Wahlliste w{"Parabel_Rechteck_fck", "Spannungsblock_fck", "bilinear_fck",
                                   "Parabel_Rechteck_fcR", "Parabel_fcR",        "Parabel_fcm",
                                   "Parabel_alfa*fck"};
  return w;
}
// The order is fixed: the chosen position, counted from 1, is the mode that min_lagen(),
// formular() and the switch in the calculation compare with.
const kmodul::Wahlliste& wahl_modus() {
  static const kmodul::Wahlliste w{"Kräfte_für_feste_Dehnungsebene", "Bemessung_Biegung", "Bemessung_symm_Bewehrung",
                                   "Gleichgewicht_suchen"};
  return w;
}
const kmodul::Wahlliste& wahl_typ() {
  static const kmodul::Wahlliste w{"Rechteck", "Platte_oben", "Platte_unten", "I-Querschnitt"};
  return w;
}
const kmodul::Wahlliste& wahl_betonzug() {
  static const kmodul::Wahlliste w{"nicht mitrechnen", "Tension stiffening", "Betonzug bis f,ctm"};
  return w;
}
const kmodul::Wahlliste& wahl_iteration() {
  static const kmodul::Wahlliste w{"Standard", "Newton"};
  return w;
}

void material_setzen(I8 betongesetz, I8 stahlgesetz, I8 betonzug) {
  STB_SET_MATERIAL(Z.beton, Z.stahl, betongesetz, stahlgesetz, Z.gamma_c, Z.gamma_s, betonzug);
}

// The fields in their order; only missing values are asked.
int formular(I8) {
  const auto& s = ST_MODUL;
  const double x0 = s.labelspalte, y0 = s.oben, r = s.zeilenabstand;
  const double A = x0, B = x0 + 4.0, C = x0 + 9.0;
  // Distance from label to value. rf holds dx by reference, so the change to 6.5 further down also
  // moves the fields asked after it.
  double dx = 2.5;
  auto zeile = [&](int n) { return n * r; };
  auto rf = [&](std::string_view l, double& w, double lo, double hi, I8 dez, I8 f, double x, int row) {
    return kmodul::rfeld(l, w, lo, hi, dez, f, x, y0, dx, zeile(row));
  };
  if (kmodul::betonfeld(2, Z.beton, A, y0, dx, zeile(3)) != 0) return 1;
  if (kmodul::stahlfeld(3, Z.stahl, B, y0, dx, zeile(3)) != 0) return 1;
  if (rf("Gamma Beton", Z.gamma_c, 0.1, 10, 3, 4, A, 4) != 0) return 1;
  if (rf("Gamma Stahl", Z.gamma_s, 0.1, 10, 3, 5, B, 4) != 0) return 1;
  // Sets a provisional material to get the strain limit eps_cu2, which bounds the strain fields of
  // mode 1. ST_BIEGEBEMESSUNG_RECHNEN() sets the chosen laws before it calculates.
  material_setzen(0, 2, 0);
  double eps_c2 = 0, eps_cu2 = -3.5;
  STB_GET_EPSC2(eps_c2, eps_cu2);
  dx = 6.5;
  if (kmodul::wfeld("Werkstoffgesetz Stahl", wahl_stahlgesetz(), Z.stahlgesetz, 7, A, y0, dx, zeile(6)) != 0) return 1;
  I8 bg = Z.betongesetz + 1;
  if (kmodul::wfeld("Werkstoffgesetz Beton", wahl_betongesetz(), bg, 28, A, y0, dx, zeile(7)) != 0) return 1;
  Z.betongesetz = bg - 1;
  if (kmodul::wfeld("Berechnungsmodus", wahl_modus(), Z.modus, 8, A, y0, dx, zeile(8)) != 0) return 1;
  // After a change to one of the modes 2 to 4 at least two layers are proposed. In mode 4 the user
  // may still go down to one, because min_lagen() is 1 there.
  if (modus_neu && Z.modus >= 2) Z.lagen = std::max<I8>(Z.lagen, 2);
  modus_neu = false;
  if (kmodul::wfeld("Querschnittsart", wahl_typ(), Z.typ, 9, A, y0, dx, zeile(10)) != 0) return 1;
  const bool rechteck = Z.typ == 1;
  if (rf(rechteck ? "Querschnittsbreite b" : "Stegbreite b", Z.b, 0.01, 100, 3, 10, A, 11) != 0) return 1;
  if (rf(rechteck ? "Querschnittshöhe h" : "Gesamthöhe h", Z.h, 0.01, 100, 3, 11, A, 12) != 0) return 1;
  int row = 13;
  if (Z.typ == 2 || Z.typ == 4) {
    // A flange has to be at least 1 cm wider than the web: with b = 0.3 the smallest entry is
    // 0.31.
    if (rf("Plattenbreite oben", Z.bo, Z.b + 0.01, 100, 3, 12, A, row++) != 0) return 1;
    if (rf("Plattenhöhe oben", Z.ho, 0.01, 100, 3, 13, A, row++) != 0) return 1;
  }
  if (Z.typ == 3 || Z.typ == 4) {
    if (rf("Plattenbreite unten", Z.bu, Z.b + 0.01, 100, 3, 33, A, row++) != 0) return 1;
    if (rf("Plattenhöhe unten", Z.hu, 0.01, 100, 3, 34, A, row++) != 0) return 1;
  }
  Z.lagen = std::clamp<I8>(Z.lagen, min_lagen(), 4);
  if (kmodul::ifeld("Anzahl Stahllagen", Z.lagen, min_lagen(), 4, 14, C, y0, dx, zeile(14)) != 0) return 1;
  if (lagen_vorher > 0) {
    // Fewer layers than before: the fields of the dropped layers go.
    if (Z.lagen < lagen_vorher) {
      if (Z.modus >= 2) kmodul::felder_loeschen(19, 20);
      // The depth of layer k is field 14 + k, its area field 18 + k. Going from 4 layers to 2
      // deletes depths 17 and 18 here and areas 21 and 22 below.
      kmodul::felder_loeschen(15 + Z.lagen, 18);
      kmodul::felder_loeschen(19 + Z.lagen, 22);
    }
    lagen_vorher = 0;
  }
  // Layer 1 sets the effective depth and must lie low in the section: with h = 0.7 between 0.49
  // and 0.69. The other layers may lie anywhere from 0.01 to h - 0.01.
  if (rf("Abstand Lage 1 (=d) von OK Querschn.(m)", Z.d[0], 0.7 * Z.h, Z.h - 0.01, 3, 15, C, 15) != 0) return 1;
  static const char* const tiefe[3] = {"Abstand Lage 2 von OK Querschnitt (m)", "Abstand Lage 3 von OK Querschnitt (m)",
                                       "Abstand Lage 4 von OK Querschnitt (m)"};
  for (int k = 1; k < Z.lagen; ++k)
    if (rf(tiefe[k - 1], Z.d[k], 0.01, Z.h - 0.01, 3, 15 + k, C, 15 + k) != 0) return 1;
  const bool vorgabe = Z.modus == 1 || Z.modus == 4;
  static const char* const flaeche[4] = {"Querschnitt Stahllage 1 (cm²)", "Querschnitt Stahllage 2 (cm²)",
                                         "Querschnitt Stahllage 3 (cm²)", "Querschnitt Stahllage 4 (cm²)"};
  row = vorgabe ? 20 : 21;
  // Modes 1 and 4 ask for the area of each layer. In a design layers 1 and 2 are results, so the
  // loop starts at layer 3 and does nothing when there are two layers.
  for (int k = vorgabe ? 0 : 2; k < Z.lagen; ++k)
    if (rf(flaeche[k], Z.as[k], k == 0 ? 0.01 : 0.0, 1000, 2, 19 + k, C, row++) != 0) return 1;
  if (Z.modus == 1) {
    if (rf("Dehnung Beton oben eps,c2 (o/oo)", Z.e_oben, eps_cu2, 25, 2, 23, A, 20) != 0) return 1;
    // The lower limit is the top strain, so that in mode 1 layer 1 cannot be compressed more than
    // the top edge.
    if (rf("Dehnung Stahllage 1 unten eps,s1 (o/oo)", Z.e_s1, std::max(Z.e_oben, eps_cu2), 25, 2, 24, A, 21) != 0)
      return 1;
  } else {
    if (rf("Normalkraft N_Ed  Zug +  (kN)", Z.n_ed, -1e7, 1e7, 2, 25, A, 20) != 0) return 1;
    if (rf("Moment M_Ed  links + (kNm)", Z.m_ed, 0, 1e7, 2, 26, A, 21) != 0) return 1;
    if (rf("Begrenzung der Druckzonenhöhe max_xi", Z.max_xi, 0.25, 0.617, 3, 27, A, 23) != 0) return 1;
  }
  if (rf("Vordehnung Stahl (o/oo)", Z.eps_vor_stahl, -1, 1, 3, 29, A, 24) != 0) return 1;
  STB_SET_EPS_VOR_STAHL(Z.eps_vor_stahl);
  if (rf("Vordehnung Beton (o/oo)", Z.eps_vor_beton, -1, 1, 3, 30, A, 25) != 0) return 1;
  STB_SET_EPS_VOR_BETON(Z.eps_vor_beton);
  if (rf("Kriechbeiwert (-)", Z.phi, 1, 4, 3, 31, A, 26) != 0) return 1;
  if (rf("Faktor Relaxation", Z.relaxation, 0.5, 1, 3, 6, C, 26) != 0) return 1;
  if (kmodul::wfeld("Betonzug", wahl_betonzug(), Z.betonzug, 32, A, y0, dx, zeile(27)) != 0) return 1;
  return kmodul::wfeld("Iteration", wahl_iteration(), Z.iteration, 35, C, y0, dx, zeile(27));
}

// Gets the number of the edited field and removes the fields that depend on it, or leaves a note
// for the next pass of formular(), which then asks for what is gone.
void abhaengige(I8 n) {
  switch (n) {
    case 8:
      kmodul::felder_loeschen(14, 27);
      modus_neu = true;
      break;
    case 9:
      kmodul::felder_loeschen(10, 13);
      kmodul::felder_loeschen(33, 34);
      break;
    case 11:
      // The limits of d1 are derived from h, so a new h makes d1 be asked again.
      OBJLOE(kGruppe, 15);
      break;
    case 14:
      lagen_vorher = std::max(Z.lagen, min_lagen());
      break;
    default:
      break;
  }
}

}  // namespace

// Returns 1 if the calculation was broken off and 0 otherwise, even when no equilibrium was found.
// A caller must look at Z.ergebnis to know whether the results count, since strains and forces in
// Z may be overwritten on failure too.
int ST_BIEGEBEMESSUNG_RECHNEN() {
  Z.fehler = 0;
  Z.ergebnis = false;
  STB_SET_MATERIAL(Z.beton, Z.stahl, Z.betongesetz, Z.stahlgesetz, Z.gamma_c, Z.gamma_s, Z.betonzug);
  STB_SET_PHI_KRIECHEN(Z.phi, Z.relaxation);
  STB_SET_EPS_VOR_BETON(Z.eps_vor_beton);
  STB_SET_EPS_VOR_STAHL(Z.eps_vor_stahl);
  double ecm = 0, g = 1;
  STB_ECM(ecm);
  STB_ECM_GAMMA(g);
  Z.ec = ecm / g;
  Z.n_verh = 200000.0 / Z.ec;
  Z.ea_ideell = Z.ei_ideell = Z.ea_gerissen = Z.ei_gerissen = Z.ea_brutto = Z.ei_brutto = 0;
  double i = 0, sm = 0;
  STB_I_QUERSCHNITT(Z.typ, Z.b, Z.h, Z.bo, Z.ho, Z.bu, Z.hu, Z.zs, Z.a, i, sm);
  Z.ei_brutto = i * Z.ec;
  Z.ea_brutto = Z.a * Z.ec;
  Z.fs = Z.fc = Z.zc = {};
  const I8 n = Z.lagen;
  // The kernels work on as_c, so a design does not overwrite the areas entered in as. The pointer
  // stays valid when the switch assigns as_c, because the array is copied in place.
  double* as = Z.as_c.data();
  const double* d = Z.d.data();
  const double d1 = Z.d[0];
  double xi = 0, nsum = 0, msum = 0, ms = 0, zs = 0, zi = 0, ea = 0, ei = 0;
  I8 f = 0;
  switch (Z.modus) {
    case 1:
      Z.as_c = Z.as;
      STB_KRAEFTE(Z.typ, Z.e_oben, Z.e_s1, Z.b, Z.h, Z.bo, Z.ho, Z.bu, Z.hu, n, as, d, xi, Z.fs.data(), Z.fc.data(),
                  Z.zc.data(), nsum, msum, ms, zs, zi, ea, ei, f);
      // Strain difference over d1, in per mille per metre: -3.5 at the top and 25 at layer 1 with
      // d1 = 0.65 give 28.5 / 0.65 = 43.85.
      Z.kappa = std::fabs(Z.e_s1 - Z.e_oben) / d1;
      break;
    case 2:
    case 3:
      // Layers 1 and 2 start from zero because they are to be designed; layers 3 and 4 count with
      // their given areas.
      Z.as_c = {0.0, 0.0, Z.as[2], Z.as[3]};
      xi = Z.max_xi;
      if (Z.modus == 2) {
        STB_BIEGEBEM(0, Z.typ, xi, Z.e_oben, Z.e_s1, Z.n_ed, Z.m_ed, Z.b, Z.h, Z.bo, Z.ho, Z.bu, Z.hu, n, as, d,
                     Z.fs.data(), Z.fc.data(), Z.zc.data(), zi, nsum, msum, ms, f);
        I8 code = 3;
        STB_GET_NORM(code);
        if (code == 1 && f == 0) {
          // The tables of the old code check the design; they report their
          // own failures and leave the results as they are.
          double au = 0, ao = 0, x = 0, z = 0;
          KDTAB(0, Z.beton, Z.typ, Z.b, Z.h, Z.bo, Z.ho, Z.h - d1, Z.d[1], Z.m_ed, Z.n_ed, au, ao, x, z, 0, 0);
        }
      } else {
        STB_BEMBSYM(Z.typ, Z.e_oben, Z.e_s1, Z.n_ed, Z.m_ed, Z.b, Z.h, Z.bo, Z.ho, Z.bu, Z.hu, n, as, d, Z.fs.data(),
                    Z.fc.data(), Z.zc.data(), zi, nsum, msum, ms, f);
      }
      Z.kappa = std::fabs(Z.e_s1 - Z.e_oben) / d1;
      // The kernel gives no stiffness for a design: the plane's own.
      if (f == 0) {
        // This call also replaces forces and sums by those of the final strain plane, and through
        // f its own failure counts as a failure of the design. The height returned in x is not
        // used.
        double x = 0;
        STB_KRAEFTE(Z.typ, Z.e_oben, Z.e_s1, Z.b, Z.h, Z.bo, Z.ho, Z.bu, Z.hu, n, as, d, x, Z.fs.data(), Z.fc.data(),
                    Z.zc.data(), nsum, msum, ms, zs, zi, ea, ei, f);
      }
      break;
    default:
      Z.as_c = Z.as;
      if (Z.iteration == 2) {
        // These calls share data kept between them: forces, section and steel must be set before
        // STB_QS_RECHNEN(), and the getters come after it. If it fails, the function ends with
        // Z.ergebnis still false.
        STB_QS_SET_SCHNITTGROESSEN(Z.n_ed, Z.m_ed);
        STB_QS_SET_QUERSCHNITT(Z.typ, Z.b, Z.h, Z.bo, Z.ho, Z.bu, Z.hu);
        STB_QS_SET_BEWEHRUNG(n, as, d);
        if (STB_QS_RECHNEN(-1) != 0) return 1;
        STB_QS_GET_RANDDEHNUNGEN(Z.e_s1, Z.e_oben);
        STB_QS_GET_SUMMEN(nsum, msum, ms);
        // The getter receives room for ten values; Z.fs holds just the first four.
        std::array<double, 10> fs{};
        STB_QS_GET_STAHLKRAEFTE(fs.data());
        std::copy(fs.begin(), fs.begin() + 4, Z.fs.begin());
        STB_QS_GET_BETONKRAEFTE(Z.fc.data(), Z.zc.data());
        STB_QS_GET_STEIFIGKEITEN(ea, ei, zi, Z.kappa);
        STB_QS_GET_FEHLER(f);
      } else {
        double eps_s = 0;
        I8 gerissen = 0;
        STB_ITERATION_GLEICHGEWICHT(Z.typ, Z.n_ed, Z.m_ed, Z.b, Z.h, Z.bo, Z.ho, Z.bu, Z.hu, n, as, d, Z.e_oben, Z.e_s1,
                                    Z.fs.data(), Z.fc.data(), Z.zc.data(), nsum, msum, ms, Z.kappa, eps_s, zi, ea, ei,
                                    f, gerissen);
      }
      break;
  }
  Z.fehler = f;
  if (f == kstb::kAbbruch) return 1;
  if (f != 0) {
    OUT24(kbase::L1("Kein Gleichgewicht möglich!"));
    return 0;
  }
  Z.ergebnis = true;
  // Sums and stiffnesses reach Z only after the failure checks. After a failed run Z can therefore
  // still hold those of an earlier one, which Z.ergebnis = false marks as not valid.
  Z.sum_h = nsum;
  Z.sum_m = msum;
  Z.m_s1 = ms;
  Z.zs_gerissen = zi;
  Z.ea_gerissen = ea;
  Z.ei_gerissen = ei;
  // Compression zone.
  const double e0 = Z.e_oben, e1 = Z.e_s1;
  // This test comes first, so a plane with both strains 0 counts as fully compressed and gives x =
  // h and xi = 1, not 0.
  if (e0 <= 0 && e1 <= 0) {
    Z.x = Z.h;
    Z.xi = 1.0;
  } else if (e0 >= 0 && e1 >= 0) {
    Z.x = 0;
    Z.xi = 0;
  } else if (std::fabs(Z.kappa) > 1e-5) {
    // Zero point of the straight strain line: -3.5 at the top and a kappa of 43.85 give x = 0.080
    // m, and with d1 = 0.65 xi = 0.123.
    Z.x = std::min(-e0 / Z.kappa, Z.h);
    Z.xi = Z.x / d1;
  } else {
    Z.xi = xi;
    Z.x = xi * d1;
  }
  double zsi = 0, ai = 0, ii = 0, s = 0;
  I_QUER_IDEELL(1, Z.typ, Z.b, Z.h, Z.bo, Z.ho, Z.bu, Z.hu, n, d, as, Z.n_verh, 0.0, zsi, ai, ii, s);
  Z.zs_ideell = zsi;
  Z.a_ideell = ai;
  Z.ea_ideell = ai * Z.ec;
  Z.ei_ideell = ii * Z.ec;
  // Mode 1 has no N_Ed field; its axial force results from the strain plane, so cracking is worked
  // out for that sum.
  const double nr = Z.modus == 1 ? Z.sum_h : Z.n_ed;
  double mcr = 0, kcr = 0, eu = 0, eo = 0, zr = 0, ea_i = 0, ei_i = 0;
  STB_MRISS(Z.typ, n, as, d, Z.b, Z.h, Z.bo, Z.ho, Z.bu, Z.hu, nr, mcr, kcr, eu, eo, zr, ea_i, ei_i);
  return 0;
}

namespace {

// A closed chain of edges through the points.
int kette(std::initializer_list<std::array<double, 2>> p) {
  double x[16], y[16];
  I8 el[16]{}, nr[16]{};
  I8 n = 0;
  for (const auto& q : p) x[n] = q[0], y[n] = q[1], ++n;
  return KANTE_POLY(n, el, nr, x, y) == 0 ? 0 : 1;
}

int rechteck_schraffiert(double x1, double y1, double x2, double y2) {
  if (kette({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}}) != 0) return 1;
  SV_SFATT(4, 3, 1);
  const double xs[4] = {x1, x2, x2, x1}, ys[4] = {y1, y1, y2, y2};
  I8 iel = 0, p[4]{};
  return SCHRAFFUR(iel, 4, p, xs, ys) == 0 ? 0 : 1;
}

void skizzentext() { SV_TXTATT(1, 0.0, 2, 0, 0, -1, 0, 0.8, 0.0, 1, 1, 0); }

int text(double x, double y, std::string_view t) {
  skizzentext();
  return kmodul::text_setzen(x, y, kbase::L1(t));
}

// The test rounds at the printed decimals: -0.04 with d = 1 becomes -0.4, rounds to zero and is
// printed as 0.0, while -0.06 stays -0.1.
std::string zahl(double v, int d) {
  char b[48];
  // No "-0.0" for a value that rounds to zero.
  const double r = std::pow(10.0, d);
  std::snprintf(b, sizeof b, "%.*f", d, std::round(v * r) == 0 ? 0.0 : v);
  return b;
}

int skizze() {
  const double b = Z.b, h = Z.h;
  double w = b;
  if (Z.typ == 2) w = Z.bo;
  if (Z.typ == 3) w = Z.bu;
  if (Z.typ == 4) w = std::max(Z.bo, Z.bu);
  // Scale that fits the drawing into the sketch box: three section widths into 16.5 across or 1.1
  // heights into 6.0 up, whichever needs more. A rectangle with b = 0.3 and h = 0.7 gives 5.5 and
  // 12.8, so D is 12.8.
  const double D = 100.0 * std::max(3.0 * w / (19.0 - 2.5), 1.1 * h / (17.5 - 11.5));
  if (kmodul::skizzenmassstab(D, 2.5, 11.5) != 0) return 1;
  SV_MAATT(1, 1, 1, 1);
  SV_KAATT(1, 3, 3);
  SV_LIATT(3, 1, 1);
  // Spacing unit of the sketch: 0.6 on paper turned into section metres, so D = 12.8 gives 0.077.
  // Distances given in u keep their paper size for small and large sections alike.
  const double u = 2.0 * 0.3 * D / 100.0;
  double o = 0;
  if (Z.typ == 2 || Z.typ == 4) o = std::max(o, (Z.bo - b) / 2);
  if (Z.typ == 3 || Z.typ == 4) o = std::max(o, (Z.bu - b) / 2);
  // Left edge of the web. The larger flange overhang o is kept free beside it, so the widest part
  // starts at u.
  const double xw = u + o;
  int s = 0;
  // Dimension lines half a spacing unit apart: clear of the strain diagram
  // and of the result lines below the sketch box.
  SV_SFATT(4, 3, 1);
  // Type 2 passes the left edge of the web, types 3 and 4 that of the bottom flange. The shape
  // code given to QS_ZEICHNEN is not Z.typ: type 3 is code 4 there.
  switch (Z.typ) {
    case 2:
      s = QS_ZEICHNEN(xw, 0.0, 2, b, h, Z.bo, Z.ho, 0.5 * u);
      break;
    case 3:
      s = QS_ZEICHNEN(xw - (Z.bu - b) / 2, 0.0, 4, b, h, Z.bu, Z.hu, 0.5 * u);
      break;
    case 4:
      s = QS_ZEICHNEN3(xw - (Z.bu - b) / 2, 0.0, b, h, Z.bo, Z.ho, Z.bu, Z.hu, 0.5 * u);
      break;
    default:
      s = QS_ZEICHNEN(xw, 0.0, 1, b, h, 0.0, 0.0, 0.5 * u);
      break;
  }
  if (s != 0) return 1;
  SV_KAATT(1, 4, 4);
  // Depths count from the top edge but the sketch has its origin at the bottom, hence h - d here
  // and below.
  for (int k = 0; k < Z.lagen; ++k)
    if (kette({{xw + 0.04, h - Z.d[k]}, {xw + b - 0.04, h - Z.d[k]}}) != 0) return 1;
  if (!Z.ergebnis) return 0;
  // Strains.
  const double ws = 4.0 * u / 25.0, d1 = Z.d[0];
  // Shifting the zero line by the top strain puts the top point of the diagram at 3u + b + 2o
  // whatever its value, clear of the section.
  const double x0 = 3.0 * u + b + 2.0 * o - Z.e_oben * ws;
  SV_KAATT(1, 1, 1);
  if (kette({{x0, h - d1}, {x0 + Z.e_s1 * ws, h - d1}, {x0 + Z.e_oben * ws, h}, {x0, h}, {x0, h - d1}}) != 0) return 1;
  const int dez = std::fabs(Z.e_oben) < 1.0 || std::fabs(Z.e_s1) < 1.0 ? 4 : 2;
  if (text(x0, h, zahl(Z.e_oben, dez)) != 0 || text(x0, h - d1, zahl(Z.e_s1, dez)) != 0) return 1;
  // Steel forces.
  const double xs = x0 + 0.5 * u + std::max(Z.e_s1, 0.0) * ws;
  for (int k = 0; k < Z.lagen; ++k)
    if (std::fabs(Z.fs[k]) > 0.001 &&
        STG_PFEIL(1, kbase::L1(zahl(Z.fs[k], 1)), xs, h - Z.d[k], xs + 2 * u, h - Z.d[k], 0.003, 15.0) != 0)
      return 1;
  if (text(xs, h + u, "Stahl(kN)") != 0) return 1;
  // Concrete forces: compression, tension, bottom flange.
  const double xc = xs + 2.5 * u;
  for (int k = 0; k < 3; ++k)
    if (std::fabs(Z.fc[k]) > 0.001 &&
        STG_PFEIL(1, zahl(Z.fc[k], 1), xc, h - Z.zc[k], xc + 2 * u, h - Z.zc[k], 0.003, 15.0) != 0)
      return 1;
  // The headings alternate between two rows so that they do not overlap.
  if (text(xc, h + 1.7 * u, "Beton(kN)") != 0) return 1;
  // Reinforcement panel.
  const double xa = xc + 2.5 * u;
  SV_KAATT(1, 3, 3);
  if (rechteck_schraffiert(xa, 0.0, xa + 2 * u, h) != 0) return 1;
  if ((Z.typ == 2 || Z.typ == 4) && kette({{xa, h - Z.ho}, {xa + 2 * u, h - Z.ho}}) != 0) return 1;
  if ((Z.typ == 3 || Z.typ == 4) && kette({{xa, Z.hu}, {xa + 2 * u, Z.hu}}) != 0) return 1;
  SV_KAATT(1, 4, 4);
  for (int k = 0; k < Z.lagen; ++k) {
    if (kette({{xa, h - Z.d[k]}, {xa + 2 * u, h - Z.d[k]}}) != 0) return 1;
    if (Z.modus >= 2 && Z.as_c[k] > 0.01 && text(xa, h - Z.d[k], zahl(Z.as_c[k], 2)) != 0) return 1;
  }
  SV_KAATT(4, 1, 1);
  if (kette({{xa, h - Z.zs}, {xa + 2 * u, h - Z.zs}}) != 0) return 1;
  if (Z.modus >= 2 && text(xa, h + u, "As(cm²)") != 0) return 1;
  // Sums about the centroid and about layer 1.
  const double xm = xa + 2.5 * u;
  SV_KAATT(1, 1, 1);
  // The same axial force is drawn at two levels, each with its own moment: sum_m about the
  // centroid and m_s1 about layer 1.
  const double ym[2] = {h - Z.zs, h - d1}, mm[2] = {Z.sum_m, Z.m_s1};
  for (int k = 0; k < 2; ++k) {
    if (STG_PFEIL(1, zahl(Z.sum_h, 1), xm, ym[k], xm + 2 * u, ym[k], 0.003, 15.0) != 0) return 1;
    if (STG_MOMENT(1, zahl(mm[k], 1), xm + 3 * u, ym[k], 0.005, 0.0, 0.003, 45.0) != 0) return 1;
  }
  return text(xm, h + 1.7 * u, "Summe H(kN)/M(kNm)");
}

std::string normtext() {
  I8 code = 3;
  STB_GET_NORM(code);
  return kmodul::normtext(code);
}

int ergebniszeilen() {
  SET_TXTATTAUS();
  // The block steps down before it writes, so the first line stands at 10.0, one step below the
  // 10.3 given here.
  kmodul::Ergebnisblock e(2.5, 11.5 - 4 * 0.3, 0.3);
  auto z = [&e](const std::string& t, int schritte = 1) { return e.zeile(t, schritte); };
  auto w = [](std::string_view l, double a, double b, int d1 = 3, int d2 = 3) {
    return Zeile::werte(l, 40, a, b, d1, d2);
  };
  // The status values are joined with |, so a failed line does not stop those after it and is
  // still reported at the end.
  int s = z(kbase::L1("BEMESSUNG FÜR BIEGUNG NACH ") + normtext());
  s |= z(kmodul::strich());
  if (!Z.ergebnis) return s | z(Zeile().a("Kein Gleichgewicht möglich!").text(), 2);
  s |= z(Zeile().a("Stahlkräfte im Querschnitt").t(34).a("Spannung (MN/m²)").t(71).a("Kraft (kN)").text(), 2);
  s |= z(kmodul::strich());
  static const char* const lage[4] = {"Stahllage 1", "Stahllage 2", "Stahllage 3", "Stahllage 4"};
  for (int k = 0; k < Z.lagen; ++k) {
    // Layer 1 is listed even without an area; other layers with 0.01 cm² or less are left out.
    if (k > 0 && Z.as_c[k] <= 0.01) continue;
    // kN per cm² times 10 gives MN/m²: 100 kN on 4 cm² is 250. An area of 0 yields 0 instead of a
    // division by zero.
    const double sigma = Z.as_c[k] != 0 ? 10.0 * Z.fs[k] / Z.as_c[k] : 0.0;
    s |= z(w(lage[k], sigma, Z.fs[k], 2, 2));
  }
  s |= z(Zeile().a("Betonkräfte im Querschnitt").t(38).a("Hebelarm (m)").t(71).a("Kraft (kN)").text(), 2);
  s |= z(kmodul::strich());
  s |= z(w("Resultierende Betonkraft", Z.zc[3], Z.fc[3], 3, 2));
  static const char* const beton[3] = {"Gesamtbetondruckkraft", "Gesamtbetonzugkraft",
                                       "Betonkraft in der Platte unten"};
  for (int k = 0; k < 3; ++k)
    if (std::fabs(Z.fc[k]) > 0.001) s |= z(w(beton[k], Z.zc[k], Z.fc[k], 3, 2));
  s |= z(w("Druckzonenhöhe: xi(-), x(m)", Z.xi, Z.xi * Z.d[0]), 2);
  s |= z(w("Schwerpunkt zs von OK, zs1 (m)", Z.zs, Z.d[0] - Z.zs));
  s |= z(w("Summe H (kN),  Summe M (kNm)", Z.sum_h, Z.sum_m), 2);
  s |= z(Zeile().a("Steifigkeiten").t(43).a("EA (MN)").t(70).a("EIy (MN m²)").text(), 2);
  s |= z(kmodul::strich());
  s |= z(w("ungerissen brutto", Z.ea_brutto, Z.ei_brutto));
  s |= z(w("ungerissen ideell", Z.ea_ideell, Z.ei_ideell));
  s |= z(w("gerissen", Z.ea_gerissen, Z.ei_gerissen));
  // kappa is printed without a factor, because strains in per mille already make it 1000 times the
  // curvature.
  s |= z(w("zs gerissen(m),Krümmung kappa*1000(1/m)", Z.zs_gerissen, Z.kappa), 2);
  s |= z(Zeile().a("Riss-Schnittgrößen für N = const.").text(), 2);
  s |= z(kmodul::strich());
  const auto& r = STB_KERNWERTE;
  s |= z(w("N,riss (kN), M,riss (kNm)", r.n_riss, r.m_riss));
  s |= z(w("kappa*1000 (1/m), zs ideell von OK (m)", r.kappa_riss, r.zi));
  s |= z(w("Dehnungen oben/unten ungerissen (o/oo)", r.e_oben_riss, r.e_unten_riss));
  // The steel stresses in STB_KERNWERTE are indexed from 1, unlike the layer arrays in Z.
  for (int k = 1; k <= Z.lagen; ++k)
    if (std::fabs(r.sigma_riss[std::size_t(k)]) > 0.01)
      s |= z(w("Stahlspannung vor/nach reissen (MN/m²)", r.sigma_vor[std::size_t(k)], r.sigma_riss[std::size_t(k)]));
  return s != 0 ? 1 : 0;
}

}  // namespace

int ST_BIEGEBEMESSUNG_AUSGABE() { return kmodul::stb_ausgabe(&skizze, &ergebniszeilen); }

void ST_BIEGEBEMESSUNG_VORBELEGEN() {
  // A new object carries the defaults of the struct, so old results and Z.ergebnis are reset along
  // with the inputs.
  const BIEGEBEM_ZUSTAND_t frisch;
  Z = frisch;
}

namespace kmodul {
const Modul& biegebemessung() {
  // Built once at the first call; the returned reference stays valid for the rest of the run.
  static const Modul m = [] {
    Modul m;
    m.objekttyp = kGruppe;
    m.keine_daten = "Keine Daten für Biegebemessung vorhanden";
    m.titelzeile = "WinKALMO - BIEGEBEMESSUNG           Position";
    m.protokoll = "biegebem.erg";
    m.layout = &layout;
    m.satz_lesen = &satz_lesen;
    m.satz_schreiben = &satz_schreiben;
    m.formular = &formular;
    m.abhaengige = &abhaengige;
    m.rechnen = &ST_BIEGEBEMESSUNG_RECHNEN;
    m.ausgabe = &ST_BIEGEBEMESSUNG_AUSGABE;
    m.protokoll_zeilen = [](int u) {
      kmodul::stb_protokoll(u, "WinKALMO BIEGEBEMESSUNG", Z.beton, "BETONSTAHL", Z.stahl);
    };
    return m;
  }();
  return m;
}
}  // namespace kmodul

int ST_BIEGEBEMESSUNG() {
  // Marks left from an earlier edit would otherwise raise the layer count or delete fields in this
  // session.
  modus_neu = false;
  lagen_vorher = 0;
  return kmodul::modul_eintritt(kmodul::biegebemessung());
}

int ST_BIEGEBEMESSUNG_EINGABE() { return kmodul::modul_hauptteil(kmodul::biegebemessung()); }
