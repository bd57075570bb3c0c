/*
 * Designs a concrete section for shear, and for torsion of its main rectangle, from the input form
 * to the sketch and the result lines. Record access, form, calculation and output all work on one
 * global state, reached through Z. The calculation writes the results and the output only reads
 * them, so it must run after each change of input. The function table at the end hands these steps
 * to the common module frame. Forces are in kN, lengths in m, strengths in MN/m² and steel areas
 * in cm², hence the factors 10, 1000 and 10000.
 */
#include "modules/stb_schub.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/fixtext.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "design/betonwerte.h"
#include "design/querschnittsgeneratoren.h"
#include "design/schub.h"
#include "design/stahlwerte.h"
#include "design/stb_zustand.h"
#include "modules/formular.h"
#include "modules/modulrahmen.h"
#include "modules/skizze.h"
#include "modules/stb_felder.h"
#include "plans/massstab.h"

SCHUBBEM_ZUSTAND_t SCHUBBEM_ZUSTAND;

namespace {

using I8 = std::int64_t;
using kmodul::Zeile;
auto& Z = SCHUBBEM_ZUSTAND;
constexpr I8 kGruppe = 106;
constexpr double kGrad = M_PI / 180.0;

void layout() { kmodul::stb_layout(26.0, {13.0, 19.0, 20.5, 25.0}, 12.5, 26.7, 19, "Schubbemessung 1.0"); }

// Maps a record row, 1 to 19 and unchecked, to its real-valued field. Rows 1, 2 and 5 give nullptr
// because they hold integers, which the callers move separately. The table position is the stored
// row, so reordering entries would misread existing records.
double* reale(int zeile) {
  double* const r[19] = {nullptr, nullptr, &Z.gamma_c, &Z.gamma_s, nullptr,  &Z.b,     &Z.h,  &Z.bo, &Z.ho, &Z.as1,
                         &Z.as2,  &Z.n_ed, &Z.v_ed,    &Z.t_ed,    &Z.theta, &Z.alpha, &Z.a1, &Z.bu, &Z.hu};
  return r[zeile - 1];
}

void satz_lesen() {
  auto& s = ST_MODUL;
  Z.beton = s.I(1);
  Z.stahl = s.I(2);
  Z.typ = s.I(5);
  for (int k = 1; k <= 19; ++k)
    if (double* p = reale(k)) *p = s.R(k);
}

// The three integers go out as doubles, although satz_lesen fetches them with I. A new row needs
// an entry in reale, a higher limit in both loops and a higher satzanzahl.
void satz_schreiben() {
  auto& s = ST_MODUL;
  s.R(1) = double(Z.beton);
  s.R(2) = double(Z.stahl);
  s.R(5) = double(Z.typ);
  for (int k = 1; k <= 19; ++k)
    if (double* p = reale(k)) s.R(k) = *p;
  s.satzanzahl = 19;
}

// Creates the fields in turn and gives up with 1 at the first nonzero status. The field numbers 2
// to 20 are identities, not the display order: number 18 stands between 13 and 14. abhaengige
// depends on them.
int formular(I8) {
  const auto& s = ST_MODUL;
  const double A = s.labelspalte, B = A + 4.0, y0 = s.oben, r = s.zeilenabstand;
  double dx = 2.5;
  auto rf = [&](std::string_view l, double& w, double lo, double hi, I8 dez, I8 f, double x, int row) {
    return kmodul::rfeld(l, w, lo, hi, dez, f, x, y0, dx, row * r);
  };
  if (kmodul::betonfeld(2, Z.beton, A, y0, dx, 4 * r) != 0) return 1;
  if (kmodul::stahlfeld(3, Z.stahl, B, y0, dx, 4 * r) != 0) return 1;
  if (rf("Gamma Beton", Z.gamma_c, 0.1, 10, 3, 4, A, 5) != 0) return 1;
  if (rf("Gamma Stahl", Z.gamma_s, 0.1, 10, 3, 5, B, 5) != 0) return 1;
  dx = 6.5;
  if (rf("min. Neigungswinkel Druckstrebe (Grad)", Z.theta, Z.theta_unten, Z.theta_oben, 3, 6, A, 7) != 0) return 1;
  if (rf("Neigungswinkel der Bewehrung (Grad)", Z.alpha, 0, 90, 3, 7, A, 8) != 0) return 1;
  // The order of this list defines the codes 1 to 5 that the tests on Z.typ in the form,
  // calculation and sketch rely on.
  static const kmodul::Wahlliste arten{"Rechteck", "Platte_oben", "Platte_unten", "Platte_oben+unten", "Hohlkasten"};
  if (kmodul::wfeld("Querschnittsart", arten, Z.typ, 8, A, y0, dx, 10 * r) != 0) return 1;
  const bool kasten = Z.typ == 5;
  if (rf(Z.typ == 1 || kasten ? "Gesamtbreite b (m)" : "Stegbreite (m)", Z.b, 0.1, 100, 3, 9, A, 11) != 0) return 1;
  if (rf("Gesamthöhe h (m)", Z.h, 0.1, 100, 3, 10, A, 12) != 0) return 1;
  // For the box, bo and bu hold the two web widths instead of flange widths, while ho and hu
  // remain slab thicknesses and b is the total width.
  if (Z.typ == 2 || Z.typ == 4 || kasten) {
    if (rf(kasten ? "Stegbreite links (m)" : "Plattenbreite oben (m)", Z.bo, 0.01, 100, 3, 11, A, 13) != 0) return 1;
    if (rf("Plattendicke oben (m)", Z.ho, 0.01, 100, 3, 12, A, 14) != 0) return 1;
  }
  if (Z.typ >= 3) {
    if (rf(kasten ? "Stegbreite rechts (m)" : "Plattenbreite unten (m)", Z.bu, 0.01, 100, 3, 19, A, 15) != 0) return 1;
    if (rf("Plattendicke unten (m)", Z.hu, 0.01, 100, 3, 20, A, 16) != 0) return 1;
  }
  if (rf("vorhandene Längsbewehrung As1 unten (cm²)", Z.as1, 0, 1e7, 2, 13, A, 18) != 0) return 1;
  // The upper limit h / 2 keeps the effective depth d = h - a1 at no less than half the height.
  if (rf("Lage der Bewehrung As1 von unten (cm)", Z.a1, 0.01, Z.h / 2, 3, 18, A, 19) != 0) return 1;
  if (rf("vorhandene Längsbewehrung As2 oben (cm²)", Z.as2, 0, 1e7, 2, 14, A, 20) != 0) return 1;
  if (rf("Normalkraft N_Ed (kN) (Druck -)", Z.n_ed, -1e7, 1e7, 2, 15, A, 22) != 0) return 1;
  if (rf("Querkraft V_Ed (kN)", Z.v_ed, -1e7, 1e7, 2, 16, A, 23) != 0) return 1;
  return rf("Torsionsmoment T_Ed (kNm)", Z.t_ed, -1e7, 1e7, 2, 17, A, 24);
}

// Field 8 is the section kind. It decides the labels or the presence of the fields for b, bo, ho,
// bu and hu, so they are removed; the height, field 10, goes too because it lies within the range.
void abhaengige(I8 n) {
  if (n != 8) return;
  kmodul::felder_loeschen(9, 12);
  kmodul::felder_loeschen(19, 20);
}

// Spacing and minimum-stirrup rule for a strut resistance.
void abstaende(double vrdmax, double v) {
  // Z.norm, Z.bw and Z.d must already be set when this is called.
  double rho = 0;
  STB_MINRHO(rho);
  const double sa = std::sin(Z.alpha * kGrad);
  const double cota = std::fabs(sa) > 1e-12 ? std::cos(Z.alpha * kGrad) / sa : 0.0;
  Z.asw_min = rho * Z.bw * sa * 10000.0;
  if (Z.norm == 4) {
    Z.sl_max = 0.75 * Z.d * (1 + cota);
    Z.st_max = std::min(0.75 * Z.d, 0.6);
    Z.sb_max = 0.6 * Z.d * (1 + cota);
    return;
  }
  const bool hoch = kstb::klasse_fck(Z.beton) >= 51;
  const double h = Z.h;
  // The spacing tightens as the strut is used more. With h = 0.7, v = 150 and vrdmax = 400 the
  // ratio is 0.375, so the middle band gives sl_max = min(0.35, 0.3) = 0.3 and st_max = 0.6 for a
  // class below 51.
  if (v <= 0.3 * vrdmax) {
    Z.sl_max = std::min(0.7 * h, hoch ? 0.2 : 0.3);
    Z.st_max = std::min(h, hoch ? 0.6 : 0.8);
  } else if (v <= 0.6 * vrdmax) {
    Z.sl_max = std::min(0.5 * h, hoch ? 0.2 : 0.3);
    Z.st_max = std::min(h, hoch ? 0.4 : 0.6);
  } else {
    Z.sl_max = std::min(0.25 * h, 0.2);
    Z.st_max = std::min(h, hoch ? 0.4 : 0.6);
  }
  Z.sb_max = 0.5 * h * (1 + cota);
}

}  // namespace

// Returns 0 on every path. A failed strut is reported through Z.fehler, and the torsion limits are
// judged later by the output.
int ST_SCHUBBEMESSUNG_RECHNEN() {
  Z.fehler = 0;
  // The strength getters below take no material argument, so the material has to be set before
  // them.
  STB_SET_MATERIAL(Z.beton, Z.stahl, 0, 2, Z.gamma_c, Z.gamma_s, 0);
  STB_GET_NORM(Z.norm);
  double fctd = 0, fyd = 0, fcd = 0, fck = 0;
  STB_FCTD(fctd);
  STB_FYD(fyd);
  STB_FCD(fcd);
  STB_FCK(fck);
  // A negative shear force or torsion designs as its magnitude.
  const double v = std::fabs(Z.v_ed), t = std::fabs(Z.t_ed);
  Z.d = Z.h - Z.a1;
  // The 4 cm deduction governs below d = 0.4: d = 0.3 gives 0.26 instead of 0.27, while d = 0.66
  // gives 0.594.
  Z.z = std::min(Z.d - 0.04, 0.9 * Z.d);
  STB_SCHUB1(Z.typ, Z.as1, Z.n_ed, Z.b, Z.h, Z.bo, Z.ho, Z.bu, Z.hu, Z.z, Z.d, Z.vrdct, Z.vrdmax);
  // Cleared here so that the early return below leaves no values from an earlier run.
  Z.theta_ben = Z.theta_min = Z.asw = Z.asw_t = Z.asl_t = Z.interaktion = 0;
  Z.trdmax = 0;
  Z.bw = Z.typ == 5 ? Z.bo + Z.bu : Z.b;
  abstaende(Z.vrdmax, v);
  Z.t_lim = Z.v_t = 0;
  if (v > 0) {
    // With v = 150, t = 50 and bw = 0.3, t_lim is 10 and v_t is 150 + 4.5 * 50 / 0.3 = 900. For v
    // = 0 both stay 0, and then the torsion fails the test grenzen.
    Z.t_lim = Z.bw * v / 4.5;
    Z.v_t = (4.5 * t / (v * Z.bw) + 1) * v;
  }
  STB_QWERTET(Z.norm, Z.typ, Z.b, Z.h, Z.bo, Z.ho, Z.bu, Z.hu, Z.a1, Z.tef, Z.uk, Z.ak, Z.bk, Z.hk);
  // Only tef is kept from the call above. The core is set anew as the centre line of a wall of
  // thickness tef around b by h, which for flanged sections is the web alone.
  Z.bk = Z.b - Z.tef;
  Z.hk = Z.h - Z.tef;
  Z.uk = 2 * (Z.bk + Z.hk);
  Z.ak = Z.bk * Z.hk;
  Z.trdc = 2 * Z.ak * Z.tef * fctd * 1000;
  Z.torsion_kern = Z.ak > 0.01;
  Z.nur_mindest = 0;
  if (t <= 0.001) {
    // Without torsion and with v within vrdct no stirrups are designed; vrdmax and the spacings
    // then remain those of STB_SCHUB1.
    if (v <= Z.vrdct) return 0;
  } else {
    const bool linear = Z.trdc > 0 && Z.vrdct > 0 && t / Z.trdc + v / Z.vrdct <= 1;
    const bool grenzen = Z.v_t <= Z.vrdct && t <= Z.t_lim;
    // This flag only adds a line to the output; the reinforcement below is computed in any case.
    if (Z.norm == 4)
      Z.nur_mindest = linear;
    else if (Z.norm == 3)
      Z.nur_mindest = grenzen || (Z.typ != 5 && linear);
    else
      Z.nur_mindest = grenzen;
  }
  STB_MINTETA(Z.typ, v, t, Z.n_ed, Z.b, Z.h, Z.bo, Z.ho, Z.bu, Z.hu, Z.z, Z.a1, Z.alpha, Z.theta_min);
  Z.theta_ben = std::max(Z.theta_min, Z.theta);
  double nu1 = 0, nu2 = 0;
  STB_GET_NUE1_SCHUB(Z.norm, fck, nu1, nu2);
  const double th = Z.theta_ben * kGrad, al = Z.alpha * kGrad;
  const double cot_t = 1 / std::tan(th), cot_a = std::fabs(std::sin(al)) > 1e-12 ? 1 / std::tan(al) : 0.0;
  Z.vrdmax = nu1 * nu2 * fcd * Z.bw * Z.z * std::sin(th) * std::sin(th) * (cot_t + cot_a) * 1000;
  // The factor 10 turns kN over MN/m² and m into cm²/m: v = 150, fyd = 435, z = 0.594, 30 degree
  // struts and vertical stirrups give 1500 / (435 * 0.594 * 1.732) = 3.35.
  Z.asw = 10 * v / (fyd * Z.z * std::sin(al) * (cot_t + cot_a));
  if (v > Z.vrdmax) Z.fehler = 45;
  // vrdmax has just been replaced by the value for the chosen strut angle, so the spacing bands
  // must be determined again.
  abstaende(Z.vrdmax, v);
  if (Z.torsion_kern) {
    double n1 = 0, n2 = 0;
    STB_GET_NUE_TORSION(Z.norm, Z.typ, fck, n1, n2);
    Z.trdmax = n1 * n2 * fcd * Z.tef * 2 * Z.ak / (cot_t + std::tan(th)) * 1000;
    // Steel of one wall of the closed tube, which the output doubles for two legs. asl_t is per
    // metre of core perimeter, and the output multiplies it by uk.
    Z.asw_t = 10 * t / (fyd * 2 * Z.ak * cot_t);
    Z.asl_t = Z.asw_t * cot_t * cot_t;
  }
  // A core too small for torsion leaves trdmax at 0, and its ratio then counts as 0. For ratios
  // 0.6 and 0.7 the sum below is 1.3, but the squares give only 0.85.
  const double rt = Z.trdmax > 0 ? t / Z.trdmax : 0.0, rv = Z.vrdmax > 0 ? v / Z.vrdmax : 0.0;
  // EN 1992-1-1 (6.29) adds both ratios; the German annex keeps the sum for
  // boxes and takes the squares for solid sections.
  if (Z.norm == 4 || Z.typ == 5)
    Z.interaktion = rt + rv;
  else
    Z.interaktion = rt * rt + rv * rv;
  return 0;
}

namespace {

int skizze() {
  const double w = Z.typ >= 2 && Z.typ <= 4 ? std::max(Z.bo, Z.bu) : 0.0;
  // Scale denominator that fits 1.5 times the section into 6 by 4.5 cm. For b = 0.3 and h = 0.7
  // the height governs: 100 * 1.05 / 4.5 = 233 / 10, about 1 : 23.
  const double D = 100.0 * std::max((1.5 * Z.b + w) / (19.0 - 13.0), 1.5 * Z.h / (25.0 - 20.5));
  if (kmodul::skizzenmassstab(D, 13.0, 20.5) != 0) return 1;
  SV_KAATT(1, 3, 3);
  SV_LIATT(3, 1, 1);
  SV_SFATT(4, 5, 4);
  const double s = D * 0.005;
  switch (Z.typ) {
    case 2:
      return QS_ZEICHNEN(0, 0, 2, Z.b, Z.h, Z.bo, Z.ho, s);
    case 3:
      return QS_ZEICHNEN(0, 0, 4, Z.b, Z.h, Z.bu, Z.hu, s);
    case 4:
      return QS_ZEICHNEN3(0, 0, Z.b, Z.h, Z.bo, Z.ho, Z.bu, Z.hu, s);
    case 5:
      return QS_ZEICHNEN2(0, 0, Z.b, Z.h, Z.bo, Z.bu, Z.ho, Z.hu, s);
    default:
      return QS_ZEICHNEN(0, 0, 1, Z.b, Z.h, 0, 0, s);
  }
}

int ergebniszeilen() {
  SET_TXTATTAUS();
  kmodul::Ergebnisblock e(2.5, 20.5 - 8 * 0.3, 0.3);
  int s = 0;
  // Status bits accumulate, so a failing line does not stop the later ones but still reaches the
  // caller.
  auto z = [&](const std::string& t, int schritte = 1) { s |= e.zeile(t, schritte); };
  auto w = [](std::string_view l, double a, double b) { return Zeile::werte(l, 50, a, b); };
  z(kbase::L1("BEMESSUNG FÜR QUERKRAFT UND TORSION NACH ") + kmodul::normtext(Z.norm));
  z(kmodul::strich());
  z(w("Druckstrebennachweis  V,Rdc/V,Rdmax (kN)", Z.vrdct, Z.vrdmax));
  z(w("Neigungswinkel Teta min./benutzt(Grad)", Z.theta_min, Z.theta_ben));
  z(w("Höchstabstände Bügel quer/längs (m)", Z.st_max, Z.sl_max));
  z(w("Höchstabstände Schrägstäbe quer/längs (m)", Z.st_max, Z.sb_max));
  z(w("Querkraftbewehrung min. / erf.(cm²/m)", Z.asw_min, Z.asw));
  if (Z.fehler == 45) z(Zeile().a("Druckstrebenversagen").text(), 2);
  const double t = std::fabs(Z.t_ed);
  if (t < 0.01) return s;
  z(Zeile().a("Torsionsbemessung nur für Hauptquerschnitt").text(), 2);
  z(kmodul::strich());
  z(w("Kernumfang(m) / Kernfläche(cm²)", Z.uk, Z.ak * 10000));
  if (!Z.torsion_kern) {
    z(Zeile().a("Kernfläche zu klein (<= 100 cm²), keine Torsionsbemessung möglich").text(), 2);
    return s;
  }
  z(w("erf.Bügelbew. je Schenkel(cm²/m)/2-schn.(cm²/m)", Z.asw_t, 2 * Z.asw_t));
  z(w("erf.Längsbew. je m Umfang(cm²/m)/gesamt(cm²)", Z.asl_t, Z.asl_t * Z.uk));
  z(w("Torsionswiderstände T,Rdc/T,Rdmax (kNm)", Z.trdc, Z.trdmax));
  if (t > Z.trdmax) {
    z(Zeile().a("Druckstrebennachweis nicht erfüllt (T_Ed > T_Rdmax)").text(), 2);
    return s;
  }
  if (Z.nur_mindest == 1) z(Zeile().a("Keine Querkraft- und Torsionsbew. außer Mind.bew. erf.").text(), 2);
  if (std::fabs(Z.v_ed) < 0.01) return s;
  z(Zeile().a("Nachweis für die Kombination Querkraft + Torsion").text(), 2);
  z(kmodul::strich());
  z(w("Druckstrebennachweis zul./vorh. Faktor", 1.0, Z.interaktion));
  return s;
}

}  // namespace

int ST_SCHUBBEMESSUNG_AUSGABE() { return kmodul::stb_ausgabe(&skizze, &ergebniszeilen); }

// Resets the results as well as the input to the defaults in the struct.
void ST_SCHUBBEMESSUNG_VORBELEGEN() {
  const SCHUBBEM_ZUSTAND_t frisch;
  Z = frisch;
}

namespace kmodul {
const Modul& schubbemessung() {
  // Built once on the first call; later calls return the same object.
  static const Modul m = [] {
    Modul m;
    m.objekttyp = kGruppe;
    m.keine_daten = "Keine Daten für Schubbemessung vorhanden";
    m.titelzeile = "WinKALMO - SCHUBBEMESSUNG           Position";
    m.protokoll = "schubbem.erg";
    m.layout = &layout;
    m.satz_lesen = &satz_lesen;
    m.satz_schreiben = &satz_schreiben;
    m.formular = &formular;
    m.abhaengige = &abhaengige;
    m.rechnen = &ST_SCHUBBEMESSUNG_RECHNEN;
    m.ausgabe = &ST_SCHUBBEMESSUNG_AUSGABE;
    m.protokoll_zeilen = [](int u) {
      kmodul::stb_protokoll(u, "WinKALMO SCHUBBEMESSUNG", Z.beton, "BAUSTAHL", Z.stahl);
    };
    return m;
  }();
  return m;
}
}  // namespace kmodul

int ST_SCHUBBEMESSUNG() { return kmodul::modul_eintritt(kmodul::schubbemessung()); }
int ST_SCHUBBEMESSUNG_EINGABE() { return kmodul::modul_hauptteil(kmodul::schubbemessung()); }
