// Configuring slab elements: the bars chosen from the required areas, the
// lattice girders verified as shear and joint reinforcement, additional
// girders, the girder layout of every element, stored and drawn.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "construction/fertigteil.h"
#include "construction/filigran_plan.h"
#include "core/base/fixtext.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "design/betonwerte.h"
#include "design/stb_zustand.h"
#include "dialogue/meldezeile.h"
#include "dialogue/zahlen.h"
#include "drawing/gemeinsam.h"
#include "drawing/selektion.h"
#include "plans/check.h"

namespace {

auto& V = FILIGRAN_VORBELEGUNG;
auto& E = FILIGRAN_ELEMENT;
constexpr double kPi = 3.141592653589793;
constexpr double kViertelPi = 0.7853981633974483;
constexpr std::size_t kGitterMax = 40;

using kfiligran::hinweis;
using kfiligran::wahl;
int zahl(std::string_view prompt, double& feld, double unten, double oben, std::int64_t d) {
  return kzeichnen::zahl(0, prompt, feld, unten, oben, d);
}
std::string z(double v, std::int64_t d) { return kfiligran::zahl(v, d); }
const std::string kM2 = kbase::L1("MN/m²");

// Bounds of a strut angle: cot between 1 and 3.
double begrenzt(double t) {
  const double c = 1 / std::tan(t);
  if (c < 1) return kViertelPi;
  if (c > 3) return std::atan(1.0 / 3);
  return t;
}

// One step of the bar choice's change menu (2..5) on diameter d and
// spacing s.
void stufe(std::int64_t w, std::int64_t& d, double& s, std::int64_t dmin, std::int64_t dmax, double smin,
           double smax, double raster) {
  auto dm_korrektur = [&] {
    if (d > dmax) d -= 2;
    if (d < dmin) d += 2;
  };
  if (w == 2) {
    if (d + 2 <= dmax) d += 2;
    if (d < dmin) d += 2;
  } else if (w == 3) {
    if (d > dmax) d -= 2;
    if (d - 2 >= dmin) d -= 2;
  } else {
    dm_korrektur();
  }
  if (w == 4) s += raster;
  if (w == 5 && s > smax) s -= raster;
  if (w == 5) s -= raster;
  if (w != 5 && s > smax) s -= raster;
  if (s < smin) s += raster;
}

// The bar choice and its change loop of one direction. 1 when the command
// ends.
struct Richtung {
  const char *titel, *vorh;
  std::int64_t &dm, &dmin, &dmax;
  double &abstand, &smin, &smax, &raster, &as_vorh, &as_erf;
  bool abbruch_ist_ok;
};

int bewehrung_waehlen(const Richtung& r) {
  if (FILIGRAN_STABWAHL(r.as_vorh, r.abstand, r.dm, V.DM_STUFEN.data(), r.dmin, r.dmax, r.smin, r.smax, r.raster,
                        r.as_erf, kPi, 1e-4) != 0)
    return 1;
  std::int64_t w = 1;
  for (;;) {
    std::string t = "Wahl: ";
    std::int64_t e = static_cast<std::int64_t>(t.size());
    FILIGRAN_STAB_TEXT(r.dm, r.abstand, t, e);
    t += " " + kbase::L1(r.vorh) + z(r.as_vorh, 2) + kbase::L1("cm²/m");
    if (r.as_vorh < r.as_erf - 1e-9) OUT24(kbase::L1("Nachweis nicht erfüllt: ") + t);
    else OUT24I(0, t);
    if (wahl(r.titel,
             {{0, "OK, weiter"}, {0, "dm-Stufe +1"}, {0, "dm-Stufe -1"}, {0, "s Abstandsstufe +1"},
              {0, "s Abstandsstufe -1"}},
             w) != 0)
      return r.abbruch_ist_ok ? 0 : 1;
    if (w == 1) return 0;
    stufe(w, r.dm, r.abstand, r.dmin, r.dmax, r.smin, r.smax, r.raster);
    r.as_vorh = kViertelPi * (r.dm / 10.0) * (r.dm / 10.0) * 100 / r.abstand;
  }
}

// Step 7: the lattice girders. 0 go on, 1 end, 2 Ved 0 (not verified).
int gitter(double W, double& a) {
  bool von_vorn = true;
  for (;;) {
    if (von_vorn) {
      hinweis("Querkraft durch GTR alleine oder plus Schubzulage nachweisen");
      while (zahl("Max. Querkraft Ved (MN/m, Absolutwert)", V.VED, 0, 2, 3) != 0) {
      }
      V.VED = std::abs(V.VED);
      if (V.VED == 0) return 2;
      const kfiligran::Querkraft q = kfiligran::querkraft(V);
      std::string t = q.p1 < 100 ? "ERF. GTR ALS SCHUBBEWEHRUNG:" : "ERF. GTR NUR ALS VERBUNDBEWEHRUNG:";
      t += " vrd,ct/ved=" + z(q.p1, 0) + "% " +
           (q.p1 < 100 ? "Erf. Höhe ~ Deckenst. - 6 oder 7cm" : "Erf. Höhe Verbundbew. ~ 7 bis 10cm");
      hinweis(t);
      if (kzeichnen::ganzzahl(0, "Gitterträger Höhe (ganzzahlig,cm)", V.GTR_HOEHE, 7, 30) != 0) return 1;
      hinweis("Min. zul. Druckstrebe teta " + z(q.teta_min, 1) + "°");
      if (zahl("Druckstrebenwinkel teta (max.=45°)", V.TETA, q.teta_min, 45, 1) != 0) return 1;
      V.VERANKERUNGSLAENGE = kfiligran::verankerung(V);
    }
    for (;;) {
      hinweis("Bei Teilplatte: Ergebnis auf Elementbeschriftung");
      if (kzeichnen::ganzzahl(0, "Anzahl Gitterträger pro Element-Vollplatte", V.GTR_ANZAHL, 1, 38) != 0) return 1;
      a = W / static_cast<double>(V.GTR_ANZAHL);
      if (a < 0.1) kzeichnen::fehler(0, "Angabe GTR Anzahl unzulässig, Anzahl zu groß");
      else if (a > 0.75) kzeichnen::fehler(0, "Angabe GTR Anzahl unzulässig, Anzahl zu klein");
      else break;
    }
    const double p2 = kfiligran::gitter_werte(V, a);
    std::string t = "Abst.=" + z(a * 100, 1) + "cm Anz=" + kfiligran::zahl(V.GTR_ANZAHL) + " ved-f=" +
                    z(V.VED_F, 3) + kM2 + " vrd,ct-f=" + z(V.VRD_CT_F, 3) + kM2 + " vrd,sy-f=" + z(V.VRD_SY_F, 3) +
                    kM2 + " " + z(p2, 0) + "%";
    if (p2 < 100 && V.VRD_CT_F < V.VED_F) OUT24(kbase::L1("Nachweis nicht erfüllt: ") + t);
    else OUT24I(0, t);
    std::int64_t w = 1;
    if (wahl("Eingaben für GTR ändern?",
             {{0, "OK,weiter"}, {0, "ja,ändern (ved,teta,Anz,Höhe)"}, {0, "ja,ändern (nur Anz)"}}, w) != 0)
      return 1;
    if (w == 1) return 0;
    von_vorn = w == 2;
  }
}

// Step 8: additional girders. 1 when the command ends.
int zulagen(double a) {
  for (;;) {
    if (wahl("Schub- bzw. Verbundzulage ergänzen?",
             {{0, "Keine Schubzulage"}, {0, "Typ Gitterträger (wie Grundbewehrung)"}, {0, "Typ Schubträger"}},
             V.ZULAGE_TYP) != 0)
      return 1;
    if (V.ZULAGE_TYP == 1) return 0;
    if (V.ZULAGE_TYP == 3 &&
        kzeichnen::ganzzahl(0, "Schubträger Höhe (ganzzahlig,cm)", V.STR_HOEHE, 8, 30) != 0)
      return 1;
    const double p3 = kfiligran::zulage_werte(V, a);
    std::string t = "Zulage=";
    std::int64_t e = static_cast<std::int64_t>(t.size());
    if (V.ZULAGE_TYP == 2) FILIGRAN_GTR_TEXT(V.GTR_HOEHE, V.GTR_DM_OBERGURT, V.GTR_DM_UNTERGURT, V.GTR_DM_DIAGONALE, t, e);
    else FILIGRAN_STR_TEXT(V.STR_HOEHE, V.STR_DM_DIAGONALE, t, e);
    t += " ved-f=" + z(V.VED_F, 3) + kM2 + " vrd,sy-f (GTR+Zulage)=" + z(V.VRD_SY_F + V.VRD_SY_F_ZULAGE, 3) + kM2 +
         " Verbunddeckung=" + z(p3, 0) + "%";
    if (p3 < 100 && V.VRD_CT_F < V.VED_F) OUT24(kbase::L1("Nachweis nicht erfüllt: ") + t);
    else OUT24I(0, t);
    std::int64_t w = 1;
    if (wahl("Schubzulage ändern?", {{0, "Ok, weiter"}, {0, "Ja, ändern"}}, w) != 0 || w == 1) return 0;
  }
}

// Step 9 for one element: layout, words, rewrite.
int element_konfigurieren(std::int64_t objekt, double W) {
  using namespace platte_r;
  namespace pi = platte_i;
  if (FILIGRAN_ELEMENT_LESEN(objekt) != 0) return 1;
  const double B = V.GTR_PARALLEL == 1 ? E.r(BREITE) : E.r(LAENGE);
  const kfiligran::Lage l = kfiligran::gitter_lage(W, B, V.GTR_ANZAHL, V.GTR_RANDABSTAND_MIN);
  // The record holds 40 girder positions (an outline changed by hand may be
  // far wider than an element).
  if (l.gtr.size() > kGitterMax) {
    kzeichnen::fehler(0, "Zu viele Gitterträger in einem Plattenelement (höchstens 40)");
    return 1;
  }
  for (std::size_t k = 0; k < l.gtr.size(); ++k) E.r(GTR_LAGE + static_cast<int>(k) + 1) = l.gtr[k];
  for (std::size_t k = 0; k < l.linie.size(); ++k) E.r(ZULAGE_LINIE + static_cast<int>(k) + 1) = l.linie[k];
  E.r(DECKENSTAERKE) = V.DECKENSTAERKE;
  E.r(ELEMENT_DICKE) = V.ELEMENT_DICKE;
  E.r(BETONDECKUNG_UNTEN) = V.BETONDECKUNG_UNTEN;
  E.r(FCK) = V.FCK;
  E.r(FYK) = V.FYK;
  E.r(GAMMA_C) = V.GAMMA_C;
  E.r(ALPHA_CC) = V.ALPHA_CC;
  E.r(GAMMA_S) = V.GAMMA_S;
  E.r(FYK_DIAGONALE) = V.FYK_DIAGONALE;
  E.r(TETA) = V.TETA;
  E.r(BETA_CT) = V.BETA_CT;
  E.r(GTR_DIAGONALABSTAND) = V.GTR_DIAGONALABSTAND;
  E.r(STR_DIAGONALABSTAND) = V.STR_DIAGONALABSTAND;
  E.r(VED) = V.VED;
  E.r(STATISCHE_HOEHE) = V.STATISCHE_HOEHE;
  E.r(VRD_CT) = V.VRD_CT;
  E.r(VRD_SY) = V.VRD_SY;
  E.r(VRD_MAX) = V.VRD_MAX;
  E.r(VED_F) = V.VED_F;
  E.r(VRD_CT_F) = V.VRD_CT_F;
  E.r(VRD_SY_F) = V.VRD_SY_F;
  E.r(VERANKERUNGSLAENGE) = V.VERANKERUNGSLAENGE;
  E.r(VRD_MAX_90) = V.VRD_MAX_90;
  E.r(VRD_SY_ZULAGE) = V.ZULAGE_TYP == 1 ? 0 : V.VRD_SY_ZULAGE;
  E.r(VRD_SY_F_ZULAGE) = V.ZULAGE_TYP == 1 ? 0 : V.VRD_SY_F_ZULAGE;
  E.r(ALPHA_DIAGONALE) = kfiligran::NACHWEIS.alpha;
  E.r(HEBELARM_Z) = kfiligran::NACHWEIS.z;
  E.r(TETA_MIN) = kfiligran::NACHWEIS.teta_min;
  kfiligran::vorgaben_uebernehmen();
  E.i(pi::ZULAGE_TYP) = V.ZULAGE_TYP;
  E.i(pi::GTR_ANZAHL_ELEMENT) = static_cast<std::int64_t>(l.gtr.size());
  E.i(pi::N_ZULAGEN) = 0;
  E.i(pi::KONFIGURIERT) = 1;
  return kfiligran::element_umschreiben(objekt);
}

int ablauf() {
  hinweis("Deckenfläche = alle Elemente gleich bewehren");
  std::int64_t art = 2;
  std::vector<std::int64_t> satz;
  if (kfiligran::satz_waehlen(art, satz) != 0) return 1;
  hinweis("Voreinstellung \"Max. Stahlabstand Längs\" kontrollieren!");
  if (zahl("Geplante Deckenstärke (cm)", V.DECKENSTAERKE, 10, 100, 1) != 0) return 1;
  kfiligran::abstand_begrenzen(V);
  if (zahl("Erforderlich as_längs (cm²/m)", V.AS_LAENGS_ERF, 0.05, 30.5, 2) != 0) return 1;
  if (bewehrung_waehlen({"Längsbewehrung ändern?", "vorh. as_längs=", V.DM_LAENGS_GEW, V.DM_LAENGS_MIN,
                         V.DM_LAENGS_MAX, V.ABSTAND_LAENGS_GEW, V.ABSTAND_LAENGS_MIN, V.ABSTAND_LAENGS_MAX,
                         V.RASTER_LAENGS, V.AS_LAENGS_VORH, V.AS_LAENGS_ERF, false}) != 0)
    return 1;
  hinweis("Vorgabe: 20% as_längs, entspricht einachsigem System");
  V.AS_QUER_ERF = 0.2 * V.AS_LAENGS_ERF;
  if (zahl("Erforderlich as_quer in der Elementplatte (cm²/m)", V.AS_QUER_ERF, 0.01, 30, 2) != 0) return 1;
  if (bewehrung_waehlen({"Querbewehrung ändern?", "vorh. as_quer=", V.DM_QUER_GEW, V.DM_QUER_MIN, V.DM_QUER_MAX,
                         V.ABSTAND_QUER_GEW, V.ABSTAND_QUER_MIN, V.ABSTAND_QUER_MAX, V.RASTER_QUER,
                         V.AS_QUER_VORH, V.AS_QUER_ERF, true}) != 0)
    return 1;
  hinweis("Wahl \"Quer zur Längsbewehrung\" ohne Schubzulage");
  std::int64_t r = 1;
  if (wahl("Richtung der Gitterträger",
           {{0, "Parallel zur Längsbewehrung (Normalfall)"}, {0, "Quer zur Längsbewehrung(Platte=Raumgröße)"}},
           r) != 0)
    return 1;
  double W = V.ELEMENT_BREITE_MAX;
  V.GTR_PARALLEL = r == 1 ? 1 : 0;
  if (r == 2) {
    V.ZULAGE_TYP = 1;
    W = V.ELEMENT_LAENGE_MAX;
    V.GTR_ANZAHL = static_cast<std::int64_t>(std::round(0.5 * W / (V.DECKENSTAERKE + 2) * 100));
  }
  double a = W / static_cast<double>(std::max<std::int64_t>(V.GTR_ANZAHL, 1));
  const int g = gitter(W, a);
  if (g == 1) return 1;
  V.ZULAGE_TYP = 1;
  if (g == 2) {
    // Ved 0: nothing verified, no values of an earlier verification and
    // no additional girders.
    kfiligran::nicht_nachgewiesen(V);
    OUT24(kbase::L1("Querkraft nicht nachgewiesen (Ved = 0)"));
  } else if (V.GTR_PARALLEL == 1 && zulagen(a) != 0) {
    return 1;
  }
  for (std::int64_t o : satz)
    if (element_konfigurieren(o, W) != 0) return 1;
  if (V.ZULAGE_TYP == 1) return 0;
  return kfiligran::zulagen_generieren(satz);
}

}  // namespace

namespace kfiligran {

NachweisWerte NACHWEIS;

void abstand_begrenzen(FILIGRAN_VORBELEGUNG_t& v) {
  v.ABSTAND_LAENGS_MAX = std::min(v.ABSTAND_LAENGS_MAX, std::max(15.0, std::min(v.DECKENSTAERKE, 25.0)));
}

Querkraft querkraft(FILIGRAN_VORBELEGUNG_t& v) {
  Querkraft q;
  const double d = v.DECKENSTAERKE / 100 - v.BETONDECKUNG_UNTEN - v.DM_QUER_GEW / 1000.0 - v.DM_LAENGS_GEW / 2000.0;
  v.STATISCHE_HOEHE = d;
  const double rho = std::min(2.0, v.AS_LAENGS_VORH / (100 * d));
  const double kappa = std::min(2.0, 1 + std::sqrt(20 / (100 * d)));
  v.VRD_CT = 0.1 * kappa * std::pow(rho * v.FCK, 0.33333333) * d;
  q.p1 = v.VRD_CT * 100 / v.VED;
  const double z = std::min(0.9 * d, d - 2 * (v.BETONDECKUNG_UNTEN + 0.005));
  v.VED_F = v.VED / z;
  v.VRD_CT_F = 0.042 * v.BETA_CT * std::pow(v.FCK, 0.33333333);
  const double t_min = std::atan(1.0 / 3);
  double t1 = t_min;
  if (v.VED_F > v.VRD_CT_F) t1 = v.MUE > 0 ? begrenzt(std::atan((1 - v.VRD_CT_F / v.VED_F) / 1.2 / v.MUE)) : kViertelPi;
  const double c = 0.24 * z * std::pow(v.FCK, 0.33333333);
  const double t2 = v.VED <= c ? t_min : begrenzt(std::atan((1 - c / v.VED) / 1.2));
  q.teta_min = std::max(t1, t2) * 180 / kPi;
  NACHWEIS.z = z;
  NACHWEIS.teta_min = q.teta_min;
  return q;
}

double verankerung(const FILIGRAN_VORBELEGUNG_t& v) {
  STB_SET_MATERIAL(static_cast<std::int64_t>(v.FCK), static_cast<std::int64_t>(v.FYK), 0, 2, v.GAMMA_C, v.GAMMA_S, 0);
  double fbd = 0;
  STB_FBD(1, static_cast<double>(v.DM_LAENGS_GEW), fbd);
  if (v.DECKENSTAERKE > 30) fbd *= 0.7;
  const double fyd = v.FYK / v.GAMMA_S;
  const double lb = v.DM_LAENGS_GEW / 4000.0 * fyd / fbd;
  const double zug = lb * (v.VED * 10000 / std::tan(v.TETA * kPi / 180) * 0.5 / fyd) / v.AS_LAENGS_VORH;
  return std::max({10 * v.DM_LAENGS_GEW / 1000.0, 0.3 * lb, zug});
}

namespace {
// The strut angle of the resistances and its cot (45 degrees exactly is
// taken a hair steeper).
double cot_teta(double teta) {
  double t = teta * kPi / 180;
  if (t == kViertelPi) return 1 / 1.0002000200026668;
  return 1 / std::tan(t);
}
}  // namespace

double gitter_werte(FILIGRAN_VORBELEGUNG_t& v, double a) {
  const double z = NACHWEIS.z;
  const double alpha = std::atan(v.GTR_HOEHE / (0.5 * v.GTR_DIAGONALABSTAND));
  NACHWEIS.alpha = alpha;
  const double dg = v.GTR_DM_DIAGONALE / 10.0;
  NACHWEIS.asw = kViertelPi * dg * dg * (2 / a) * (100 / v.GTR_DIAGONALABSTAND);
  const double ct = cot_teta(v.TETA), ca = 1 / std::tan(alpha);
  v.VRD_SY_F = v.FYK_DIAGONALE * (NACHWEIS.asw / 10000) / v.GAMMA_S * (ct + ca) * std::sin(alpha);
  v.VRD_SY = 0.9 * z > v.GTR_HOEHE / 100.0 ? 0 : z * v.VRD_SY_F;
  const double fc = 0.75 * z * v.FCK * v.ALPHA_CC / v.GAMMA_C;
  v.VRD_MAX = (ct + ca) * fc / (ct * ct + 1);
  v.VRD_MAX_90 = fc / (ct + 1 / ct);
  return v.VRD_SY_F * 100 / v.VED_F;
}

double zulage_werte(FILIGRAN_VORBELEGUNG_t& v, double a) {
  const double ct = cot_teta(v.TETA), z = NACHWEIS.z;
  double hoehe = v.GTR_HOEHE;
  if (v.ZULAGE_TYP == 3) {
    const double beta = std::max(kViertelPi, std::atan(v.STR_HOEHE / v.STR_DIAGONALABSTAND));
    const double dg = v.STR_DM_DIAGONALE / 10.0;
    const double A = kViertelPi * dg * dg * (2 / a) * (100 / v.STR_DIAGONALABSTAND) / 10000 * v.FYK_DIAGONALE / v.GAMMA_S;
    v.VRD_SY_F_ZULAGE = A * (1 / std::tan(beta) + ct) * std::sin(beta) + A * ct;
    hoehe = static_cast<double>(v.STR_HOEHE);
  } else {
    v.VRD_SY_F_ZULAGE = v.VRD_SY_F;
  }
  v.VRD_SY_ZULAGE = 0.9 * z > hoehe / 100 ? 0 : z * v.VRD_SY_F_ZULAGE;
  return (v.VRD_SY_F + v.VRD_SY_F_ZULAGE) * 100 / v.VED_F;
}

void nicht_nachgewiesen(FILIGRAN_VORBELEGUNG_t& v) {
  v.STATISCHE_HOEHE = v.VERANKERUNGSLAENGE = v.VRD_CT = v.VRD_CT_F = v.VED_F = v.VRD_SY_F = v.VRD_SY = v.VRD_MAX =
      v.VRD_MAX_90 = v.VRD_SY_F_ZULAGE = v.VRD_SY_ZULAGE = 0;
  NACHWEIS = {};
}

Lage gitter_lage(double W, double B, std::int64_t n, double rmin) {
  Lage l;
  const double a = W / static_cast<double>(std::max<std::int64_t>(n, 1));
  std::int64_t k = n;
  double e = a / 2, s = a;
  if (std::abs(W - B) <= 1e-4) {
    if (rmin > a / 2) {
      e = rmin;
      s = n > 1 ? (W - 2 * rmin) / static_cast<double>(n - 1) : 0;
    }
  } else {
    k = static_cast<std::int64_t>(std::ceil(B / a - 1e-12));
    if (k < 2) {
      k = 1;
      e = B / 2;
      s = 0;
    } else {
      e = std::max(rmin, (B - a * static_cast<double>(k - 1)) / 2);
      s = (B - 2 * e) / static_cast<double>(k - 1);
    }
  }
  for (std::int64_t i = 0; i < k; ++i) l.gtr.push_back(e + static_cast<double>(i) * s);
  l.linie.push_back(e / 2);
  if (k == 1) {
    l.linie.push_back(1.5 * e);
  } else {
    l.linie.push_back(e / 2 + (e + s) / 2);
    for (std::int64_t j = 3; j <= k; ++j) l.linie.push_back(l.linie[1] + static_cast<double>(j - 2) * s);
    l.linie.push_back(l.linie.back() + (e + s) / 2);
  }
  return l;
}

}  // namespace kfiligran

int FILIGRAN_STABWAHL(double& as, double& abstand, std::int64_t& dm, const std::int64_t* stufen,
                      const std::int64_t& dmin, const std::int64_t& dmax, const double& smin, const double& smax,
                      const double& raster, const double& erf, const double& pi, const double& toleranz) {
  struct Paar {
    std::int64_t d;
    double s, as;
  };
  std::vector<Paar> tabelle;
  for (int k = 0; k < 5; ++k) {
    const std::int64_t d = stufen[k];
    if (d < dmin) continue;
    if (d > dmax) break;
    for (int j = 0; raster > 0; ++j) {
      const double s = smin + j * raster;
      if (s > smax + 1e-9) break;
      tabelle.push_back({d, s, 100 / s * (pi * 0.25) * (d * 0.1) * (d * 0.1)});
    }
  }
  std::vector<double> werte, sortiert(tabelle.size());
  for (const auto& p : tabelle) werte.push_back(p.as);
  FILIGRAN_SORT_REAL(static_cast<std::int64_t>(werte.size()), werte.data(), sortiert.data());
  const auto m = std::find_if(sortiert.begin(), sortiert.end(), [&](double v) { return v >= erf; });
  if (m == sortiert.end()) {
    kzeichnen::fehler(0, "Zulagen Voreinstellungen ändern");
    return 1;
  }
  for (const auto& p : tabelle)
    if (std::abs(p.as - *m) <= 10 * toleranz) {
      dm = p.d;
      abstand = p.s;
      as = *m;
      return 0;
    }
  return 1;
}

int FILIGRAN_KONFIGURIEREN() {
  if (CHECK(1) != 0) return 1;
  SAVE_ATTRIBUTES();
  std::int64_t g = kFiligranGruppe;
  GRPBEG(g);
  const int rc = ablauf();
  OBJEND();
  GRPEND();
  RESTORE_ATTRIBUTES();
  double wx[2] = {0, 0}, wy[2] = {0, 0};
  UNSEL(0, 0, wx, wy);
  return rc;
}
