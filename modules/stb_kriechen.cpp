/*
 * Calculates creep and shrinkage of a concrete member and runs the form, record, diagrams and
 * result lines around it. The steps share one global state: record or form fill the inputs,
 * ST_KRIECHEN_RECHNEN stores the results there, and the output prints them. beiwerte derives what
 * does not depend on the age, and the KS_ functions combine it with a time function. The diagrams
 * call the KS_ functions again for each sample instead of reading stored results, so the inputs
 * must still be those of the calculation.
 */
#include "modules/stb_kriechen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/fixtext.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "design/betonwerte.h"
#include "design/stb_zustand.h"
#include "modules/formular.h"
#include "modules/modulrahmen.h"
#include "modules/skizze.h"
#include "modules/stb_felder.h"
#include "plans/massstab.h"

KRIECHEN_ZUSTAND_t KRIECHEN_ZUSTAND;

namespace {

using I8 = std::int64_t;
using K = KRIECHEN_ZUSTAND_t;
auto& Z = KRIECHEN_ZUSTAND;
constexpr I8 kGruppe = 121;

// The norm is asked on every call, so changing it between calculating and drawing would give
// curves that no longer match the printed values.
bool ec2() {
  I8 n = 3;
  STB_GET_NORM(n);
  return n == 3 || n == 4;
}

// The coefficients that do not depend on the age t.
struct Beiwerte {
  // h0 is in cm and the strains are per mille; the formulas divide h0 by h_ref (10 cm) to get a
  // pure number.
  double fcm = 0, fck = 0, t_t = 0, h0 = 0, t0_eff = 0, beta_t0 = 0, beta_fcm = 0, phi_rh = 0, phi0 = 0;
  double beta_h = 0, eps_cas_inf = 0, beta_rh = 0, eps_cd0 = 0, kh = 1;
};

Beiwerte beiwerte(const K& k) {
  Beiwerte b;
  const bool ec = ec2();
  STB_GET_FCM(k.beton, b.fcm);
  STB_GET_FCK(k.beton, b.fck);
  KS_ALTER_WAERME(k, b.t_t);
  b.h0 = 2 * k.ac / k.u;
  // Cement 1, 2, 3 gives the exponent -1, 0, 1; the clamp keeps a stray code within that range.
  const double alpha = double(std::clamp<I8>(k.zement, 1, 3) - 2);
  // A heat-treated age replaces t0 in this coefficient, while beta_c still counts from t0. Without
  // intervals t_t is 0 and t0 is used.
  const double t0t = b.t_t > 0.001 ? b.t_t : k.t0;
  // With t0 = 28 the bracket is 9 / (2 + 54.5) + 1 = 1.159, so cement 3 gives 32.5 days, cement 2
  // keeps 28 and cement 1 gives 24.2. The floor of 0.5 days limits beta_t0 for very young
  // concrete.
  b.t0_eff = std::max(0.5, t0t * std::pow(9 / (2 + std::pow(t0t / k.t1, 1.2)) + 1, alpha));
  b.beta_t0 = 1 / (0.1 + std::pow(b.t0_eff / k.t1, 0.2));
  b.beta_fcm = 16.8 / std::sqrt(b.fcm);
  // The margin of 0.001 keeps a mean strength of exactly 35 in this branch despite rounding.
  const bool eins = ec && b.fcm <= 35.001;
  const double a1 = eins ? 1.0 : std::pow(35 / b.fcm, 0.7), a2 = eins ? 1.0 : std::pow(35 / b.fcm, 0.2),
               a3 = eins ? 1.0 : std::pow(35 / b.fcm, 0.5);
  // With h0 = 26 cm, 50 % humidity and a1 = a2 = 1: cbrt(0.26) = 0.638, so phi_rh = 1 + 0.5 /
  // 0.638 = 1.78.
  b.phi_rh = (1 + a1 * (1 - k.rh / k.rh0) / std::cbrt(0.1 * b.h0 / k.h_ref)) * a2;
  b.phi0 = b.phi_rh * b.beta_fcm * b.beta_t0;
  // The same member gives 150 * 2.6 + 250 = 640 with a3 = 1; the cap takes over for thick members
  // or very humid air.
  b.beta_h = std::min(150 * (1 + std::pow(1.2 * k.rh / k.rh0, 18)) * b.h0 / k.h_ref + 250 * a3, 1500 * a3);
  const I8 s = std::clamp<I8>(k.zement, 1, 3);
  const double alpha_as = s == 1 ? 800 : s == 2 ? 700 : 600;
  b.eps_cas_inf = ec ? -0.0025 * (b.fck - 10) : -0.001 * alpha_as * std::pow(b.fcm / (60 + b.fcm), 2.5);
  const double beta_s1 = std::min(std::pow(35 / b.fcm, 0.1), 1.0);
  const double q = k.rh / k.rh0;
  // Outside the norms of ec2(), very humid air gives a positive value, which is swelling.
  // Otherwise 50 % gives -1.55 * (1 - 0.125) = -1.356. The sign of the drying strain comes from
  // this factor alone.
  b.beta_rh = ec || k.rh < 99 * beta_s1 ? -1.55 * (1 - q * q * q) : 0.25;
  const double ads1 = s == 1 ? 3 : s == 2 ? 4 : 6;
  const double ads2 = s == 1 ? 0.13 : s == 2 ? 0.12 : (ec ? 0.11 : 0.12);
  // Cement 2 with a norm of ec2(), fcm = 33 and 50 %: 0.66 * exp(-0.396) * -1.356 * 0.85 = -0.512
  // per mille.
  b.eps_cd0 = 0.001 * (220 + 110 * ads1) * std::exp(-ads2 * b.fcm / 10) * b.beta_rh * (ec ? 0.85 : 1.0);
  KS_KH(b.h0, b.kh);
  return b;
}

// Time functions; ages before loading or drying give 0 (their roots would
// be of negative numbers).
double beta_c(const K& k, const Beiwerte& b, double t) {
  const double tau = (t - k.t0) / k.t1;
  // 3622 days after loading with beta_h = 640 give (3622 / 4262)^0.3 = 0.952; the value approaches
  // 1, where phi reaches phi0.
  return tau <= 0 ? 0.0 : std::pow(tau / (b.beta_h + tau), 0.3);
}
// This one counts from age 0, not from t0 or ts: 28 days give 1 - exp(-1.058) = 0.653.
double beta_as(const K& k, double t) { return t <= 0 ? 0.0 : 1 - std::exp(-0.2 * std::sqrt(t / k.t1)); }
double beta_ds(const K& k, const Beiwerte& b, double t) {
  const double tau = (t - k.ts) / k.t1, r = b.h0 / k.h_ref;
  if (tau <= 0) return 0.0;
  // Thickness delays drying: 3622 days with r = 2.6 give 3622 / (167.7 + 3622) = 0.956 in the
  // first form and sqrt(3622 / (2366 + 3622)) = 0.778 in the second.
  return ec2() ? tau / (40 * std::pow(r, 1.5) + tau) : std::sqrt(tau / (350 * r * r + tau));
}

}  // namespace

void KS_ALTER_WAERME(const K& k, double& t_t) {
  t_t = 0;
  // The arrays hold defaults in unused places too, so intervalle decides what counts, and the
  // limit of 5 keeps the index inside them. At 20 °C a day counts about 1, at 14 °C about 0.75, so
  // 60 days become 45.
  for (I8 i = 0; i < std::min<I8>(k.intervalle, 5); ++i)
    t_t += k.dt[std::size_t(i)] * std::exp(13.65 - 4000 / (273 + k.temp[std::size_t(i)]));
}

void KS_KH(const double& h0, double& kh) {
  const double b = h0 / 100;
  if (b >= 0.5)
    kh = 0.70;
  else if (b >= 0.3)
    kh = 0.70 + 0.25 * (0.5 - b);
  else if (b >= 0.2)
    kh = 0.75 + (0.3 - b);
  else if (b >= 0.1)
    kh = 0.85 + 1.5 * (0.2 - b);
  else
    kh = 1.0;
}

// The coefficients are derived anew and no stored result in k is read, so phi may be a member of k
// itself, as ST_KRIECHEN_RECHNEN passes it.
void KS_KRIECHZAHL(const K& k, const double& t, double& phi) {
  const Beiwerte b = beiwerte(k);
  phi = k.t0 > t ? 0.0 : b.phi0 * beta_c(k, b, t);
}

void KS_EPS_CAS(const K& k, const double& t, double& eps) { eps = beiwerte(k).eps_cas_inf * beta_as(k, t); }

void KS_EPS_CD(const K& k, const double& t, double& eps) {
  const Beiwerte b = beiwerte(k);
  eps = k.ts > t ? 0.0 : beta_ds(k, b, t) * (ec2() ? b.kh : 1.0) * b.eps_cd0;
}

// Keeps the intermediate values for the result lines. The sum eps_cs has to come last because it
// reads the two strains stored just before.
void ST_KRIECHEN_RECHNEN() {
  const Beiwerte b = beiwerte(Z);
  Z.fcm = b.fcm;
  Z.fck = b.fck;
  Z.t_t = b.t_t;
  Z.h0 = b.h0;
  Z.t0_eff = b.t0_eff;
  Z.beta_t0 = b.beta_t0;
  Z.beta_fcm = b.beta_fcm;
  Z.phi_rh = b.phi_rh;
  Z.phi0 = b.phi0;
  Z.beta_h = b.beta_h;
  Z.beta_c = beta_c(Z, b, Z.t);
  KS_KRIECHZAHL(Z, Z.t, Z.phi);
  Z.beta_as = beta_as(Z, Z.t);
  Z.eps_cas_inf = b.eps_cas_inf;
  KS_EPS_CAS(Z, Z.t, Z.eps_cas);
  Z.beta_rh = b.beta_rh;
  Z.beta_ds = beta_ds(Z, b, Z.t);
  Z.eps_cd0 = b.eps_cd0;
  KS_EPS_CD(Z, Z.t, Z.eps_cd);
  Z.eps_cs = Z.eps_cas + Z.eps_cd;
}

namespace {

// The box 3 to 19 by 11 to 20 is the one diagramme scales to, and 20 is the row count of
// satz_schreiben.
void layout() { kmodul::stb_layout(26.0, {3.0, 19.0, 11.0, 20.0}, 8.0, 26.7, 20, "Beiwerte Kriechen + Schwinden 1.0"); }

void satz_lesen() {
  auto& s = ST_MODUL;
  Z.beton = s.I(1);
  Z.zement = s.I(2);
  Z.t = s.R(3);
  Z.t0 = s.R(4);
  Z.ts = s.R(5);
  Z.rh = s.R(6);
  Z.u = s.R(7);
  Z.ac = s.R(8);
  Z.t_max = s.R(9);
  Z.intervalle = s.I(10);
  // Rows 11 to 15 are the durations and 16 to 20 the temperatures; satz_schreiben must keep the
  // same order or stored records change their meaning.
  for (int i = 0; i < 5; ++i) Z.dt[std::size_t(i)] = s.R(11 + i), Z.temp[std::size_t(i)] = s.R(16 + i);
}

void satz_schreiben() {
  auto& s = ST_MODUL;
  const double w[10] = {double(Z.beton), double(Z.zement),    Z.t, Z.t0, Z.ts, Z.rh, Z.u, Z.ac,
                        Z.t_max,         double(Z.intervalle)};
  for (int k = 0; k < 10; ++k) s.R(k + 1) = w[k];
  for (int i = 0; i < 5; ++i) s.R(11 + i) = Z.dt[std::size_t(i)], s.R(16 + i) = Z.temp[std::size_t(i)];
  s.satzanzahl = 20;
}

int formular(I8) {
  const auto& s = ST_MODUL;
  const double A = s.labelspalte, B = A + 8.0, y0 = s.oben, r = s.zeilenabstand;
  // rf takes dx by reference, so the later change to 6.5 moves the values of the fields that
  // follow.
  double dx = 2.5;
  auto rf = [&](std::string_view l, double& w, double lo, double hi, I8 f, double x, int row) {
    return kmodul::rfeld(l, w, lo, hi, 1, f, x, y0, dx, row * r);
  };
  if (kmodul::betonfeld(2, Z.beton, A, y0, dx, 4 * r, "Beton:") != 0) return 1;
  static const kmodul::Wahlliste zement{"S langsam erhärtend", "N normal erhärtend", "R schnell erhärtend, hochfest"};
  if (kmodul::wfeld("Zementklasse", zement, Z.zement, 3, A, y0, dx, 6 * r) != 0) return 1;
  dx = 6.5;
  if (rf("Querschnittsumfang an der Luft (cm)", Z.u, 1, 1e10, 4, A, 8) != 0) return 1;
  if (rf("Querschnittsfläche (cm²)", Z.ac, 1, 1e10, 5, A, 9) != 0) return 1;
  if (rf("Relative Luftfeuchte (%)", Z.rh, 1, 100, 6, A, 10) != 0) return 1;
  if (rf("Betonalter zum betrachteten Zeitpunkt t (Tage)", Z.t, 1, 1e30, 7, B, 8) != 0) return 1;
  if (rf("Betonalter bei Belastungsbeginn t0 (Tage)", Z.t0, 1, 365, 8, B, 10) != 0) return 1;
  if (rf("Betonalter bei Austrocknungsbeginn ts (Tage)", Z.ts, 1, 1e30, 9, B, 11) != 0) return 1;
  // t is entered earlier because it is the lower limit here.
  if (rf("Max. Betonalter für die Darstellung (Tage)", Z.t_max, Z.t, 1e30, 10, B, 13) != 0) return 1;
  if (kmodul::ifeld("Anzahl Wärmebehandlungsintervalle", Z.intervalle, 0, 5, 11, B, y0, dx, 15 * r) != 0) return 1;
  // Interval i uses the fields 12 + 2 i and 13 + 2 i, so five intervals end at 21, the range
  // abhaengige deletes.
  for (int i = 0; i < Z.intervalle && i < 5; ++i) {
    const std::string n = std::to_string(i + 1);
    if (rf("Temperatur delta-T " + n + " (°C)", Z.temp[std::size_t(i)], 0, 80, 12 + 2 * i, B, 16 + 2 * i) != 0)
      return 1;
    if (rf("Wärmebehandlungsintervall " + n + " (Tage)", Z.dt[std::size_t(i)], 0, 1e6, 13 + 2 * i, B, 17 + 2 * i) != 0)
      return 1;
  }
  return 0;
}

void abhaengige(I8 n) {
  // All five possible intervals go when their number changes, so a smaller number leaves no old
  // entries on the form.
  if (n == 11) kmodul::felder_loeschen(12, 21);
}

int kette(double x1, double y1, double x2, double y2) {
  double x[2] = {x1, x2}, y[2] = {y1, y2};
  I8 el[2]{}, p[2]{};
  return KANTE_POLY(2, el, p, x, y) == 0 ? 0 : 1;
}

int marke(double x, double y, double wert, int dez, I8 h, I8 v) {
  SV_TXTATT(8, 0.0018, 8, h, v, 1, 0, 0.8, 0.0, 8, 0, 0);
  char b[48];
  // std::round takes halves away from zero, where %.0f alone can print 2 for 2.5. An age of 1e30
  // needs 31 digits, which the buffer holds.
  std::snprintf(b, sizeof b, "%.*f", dez, dez == 0 ? std::round(wert) : wert);
  return kmodul::text_setzen(x, y, b);
}

// One diagram: axes at height y0, the curves of f (magnitudes, scaled by m)
// and the marks at t and at the last sample.
template <class F>
int diagramm(double y0, const char* achse, double m, std::initializer_list<std::pair<std::array<I8, 3>, F>> kurven,
             const F& markiert, int dez) {
  // At least one day per sample: t_max = 7300 gives steps of 73 days, and the axis length 2.4
  // stands for a days.
  const double a = std::max(Z.t_max, Z.t), w = std::max(a / 100, 1.0);
  auto x = [a](double t) { return t * 2.4 / a; };
  SV_KAATT(1, 3, 3);
  if (STG_PFEIL(1, "Zeit(Tage)", 0, y0, 3, y0, 0.003, 15) != 0) return 1;
  if (STG_PFEIL(1, achse, 0, y0, 0, y0 + 1, 0.003, 15) != 0) return 1;
  for (const auto& [stil, f] : kurven) {
    SV_KAATT(stil[0], stil[1], stil[2]);
    double xa = 0, ya = y0;
    for (int i = 1; i <= 100; ++i) {
      // Strains are negative, so the curves show magnitudes; the marks below keep the sign in
      // their text.
      const double t = i * w, yb = y0 + std::fabs(f(t)) * m;
      if (kette(xa, ya, x(t), yb) != 0) return 1;
      xa = x(t);
      ya = yb;
    }
  }
  SV_KAATT(2, 8, 8);
  const double we = markiert(Z.t), wend = markiert(100 * w);
  const double yt = y0 + std::fabs(we) * m, ye = y0 + std::fabs(wend) * m;
  // Down from the curve to the time axis, and across to the value axis.
  if (kette(x(Z.t), yt, x(Z.t), y0) != 0 || marke(x(Z.t), y0, Z.t, 0, 3, 1) != 0) return 1;
  if (kette(x(Z.t), yt, 0, yt) != 0 || marke(0, yt, we, dez, 3, 1) != 0) return 1;
  if (kette(x(Z.t_max), ye, x(Z.t_max), y0) != 0 || marke(x(Z.t_max), y0, 100 * w, 0, 1, 1) != 0) return 1;
  if (kette(x(Z.t_max), ye, 0, ye) != 0 || marke(0, ye, wend, dez, 3, 5) != 0) return 1;
  return 0;
}

int diagramme() {
  // The time axis is 3 long and the box 16 wide, so 3 / 16 governs over 1 / 9 and the scale is
  // 18.75.
  if (kmodul::skizzenmassstab(100.0 * std::max(3.0 / 16.0, 1.0 / 9.0), 3.0, 11.0) != 0) return 1;
  SV_LIATT(3, 1, 1);
  using Fn = double (*)(double);
  // Converting to a plain function pointer gives the lambdas one common type, which the curve list
  // of diagramm needs.
  const Fn phi = [](double t) {
    double p = 0;
    KS_KRIECHZAHL(Z, t, p);
    return p;
  };
  const Fn cas = [](double t) {
    double e = 0;
    KS_EPS_CAS(Z, t, e);
    return e;
  };
  const Fn cd = [](double t) {
    double e = 0;
    KS_EPS_CD(Z, t, e);
    return e;
  };
  const Fn cs = [](double t) {
    double a = 0, b = 0;
    KS_EPS_CAS(Z, t, a);
    KS_EPS_CD(Z, t, b);
    return a + b;
  };
  // With the factor 2 / 9 a creep coefficient of 4.5 reaches the top of its axis; below, 1 per
  // mille does.
  if (diagramm<Fn>(0.0, "Phi", 2.0 / 9.0, {{{1, 1, 1}, phi}}, phi, 3) != 0) return 1;
  return diagramm<Fn>(1.1, "Eps", 1.0, {{{1, 9, 9}, cas}, {{1, 9, 9}, cd}, {{1, 1, 1}, cs}}, cs, 3);
}

int ergebniszeilen() {
  SET_TXTATTAUS();
  kmodul::Ergebnisblock e(2.5, 11.0 - 3 * 0.3, 0.3);
  int s = 0;
  // Failures are collected, so one bad line does not stop the others and the caller still gets 1.
  auto z = [&](const std::string& t, int schritte = 1) { s |= e.zeile(t, schritte); };
  auto w = [](std::string_view l, double v) { return kmodul::Zeile::wert(l, v); };
  I8 n = 3;
  STB_GET_NORM(n);
  z(kbase::L1("BEIWERTE FÜR KRIECHEN UND SCHWINDEN NACH ") + kmodul::normtext(n));
  z(kmodul::strich());
  z(w("Mittlere Betondruckfestigkeit (MN/m²)", Z.fcm));
  z(w("Wirksame Bauteildicke (cm)", Z.h0));
  z(kmodul::Zeile().a("Ergebnisse Kriechen").text(), 2);
  z(kmodul::strich());
  if (Z.intervalle > 0) z(w("Korrigiertes Betonalter Wärmebehandlung (Tage)", Z.t_t));
  z(w("Wirksames Betonalter bei Belastungsbeginn (Tage)", Z.t0_eff));
  z(w("Faktor beta(t0) (-)", Z.beta_t0));
  z(w("Faktor beta(f,cm) (-)", Z.beta_fcm));
  z(w("Kriechzahl phi(rh) (-)", Z.phi_rh));
  z(w("Grundkriechzahl phi0 für t=oo (-)", Z.phi0));
  z(w("Faktor beta,h(RH) (-)", Z.beta_h), 2);
  z(w("Zeitfaktor Kriechen beta,c(t,t0) (-)", Z.beta_c));
  z(w("Kriechzahl phi(t,t0) (-)", Z.phi));
  z(kmodul::Zeile().a("Ergebnisse Schwinden").text(), 2);
  z(kmodul::strich());
  z(w("Zeitfaktor autogene Schwinddehnung beta,as (-)", Z.beta_as));
  z(w("Endwert der autogenen Schwinddehnung eps,cas0 (o/oo)", Z.eps_cas_inf));
  z(w("Autogene Schwinddehnung eps,cas(t,t0) (o/oo)", Z.eps_cas));
  z(w("Austrocknungsbeiwert beta,RH (-)", Z.beta_rh), 2);
  z(w("Zeitfaktor Trocknungsschwinden beta,ds (-)", Z.beta_ds));
  z(w("Grundwert Trocknungsschwinddehnung eps,cds0 (o/oo)", Z.eps_cd0));
  z(w("Trocknungsschwinddehnung eps,cds(t,ts) (o/oo)", Z.eps_cd));
  z(w("Gesamtdehnung aus Schwinden eps,ges(t,t0) (o/oo)", Z.eps_cs));
  return s;
}

}  // namespace

int ST_KRIECHEN_AUSGABE() { return kmodul::stb_ausgabe(&diagramme, &ergebniszeilen); }

void ST_KRIECHEN_VORBELEGEN() {
  // Copying a fresh object also resets the reference values and old results, not just the inputs.
  const KRIECHEN_ZUSTAND_t frisch;
  Z = frisch;
}

namespace kmodul {
const Modul& kriechen() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const Modul m = [] {
    Modul m;
    m.objekttyp = kGruppe;
    m.keine_daten = "Keine Daten für Kriechen und Schwinden vorhanden";
    m.titelzeile = "WinKALMO - Kriech- + Schwindbeiwerte   Position";
    m.protokoll = "kriechen.erg";
    m.layout = &layout;
    m.satz_lesen = &satz_lesen;
    m.satz_schreiben = &satz_schreiben;
    m.formular = &formular;
    m.abhaengige = &abhaengige;
    m.rechnen = [] {
      ST_KRIECHEN_RECHNEN();
      return 0;
    };
    m.ausgabe = &ST_KRIECHEN_AUSGABE;
    m.protokoll_zeilen = [](int u) { kmodul::stb_protokoll(u, "WinKALMO Beiwerte für Kriechen + Schwinden", Z.beton); };
    return m;
  }();
  return m;
}
}  // namespace kmodul

int ST_KRIECHEN() { return kmodul::modul_eintritt(kmodul::kriechen()); }
int ST_KRIECHEN_EINGABE() { return kmodul::modul_hauptteil(kmodul::kriechen()); }
