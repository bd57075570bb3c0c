// Design results of the precast slab elements written into the plan: a
// sheet with the basis of the design, and sheets of four element blocks
// each, read from what the configuration stored in the elements.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "construction/fertigteil.h"
#include "construction/fertigteil_blatt.h"
#include "core/base/fixtext.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "dialogue/meldezeile.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"

namespace {

using namespace kfiligran::blatt;
auto& E = FILIGRAN_ELEMENT;
constexpr double kHoehe = 280;  // sheet height, mm
constexpr std::string_view kNichtErfuellt = "Nachweis nicht erfüllt";

// The basis of the design: pitches below the line before, style, text.
struct Grundzeile {
  double schritt;
  Stil stil;
  std::string_view text;
};
constexpr Grundzeile kGrundlage[] = {
    {0, Stil::titel, "Grundlage der Bemessung"},
    {1.5, Stil::normal, "Stat. Höhe d = Deckenstärke-cnom-dmquer-dmlängs/2"},
    {1, Stil::normal, "Innerer Hebelarm z:"},
    {1, Stil::normal, "Min. aus  z = d - 2 * (cnom + 5mm) oder z = 0.9 * d"},
    {1.5, Stil::normal, "vrd,ct=0.1 * kappa * d * (rho * fck)**(1/3) "},
    {1, Stil::normal, "vrd,sy=as * fyd * z * (cot teta+1/tan alpha)*sin alpha"},
    {1, Stil::normal, "vrd,max= z * 0.75 * fcd * (cot teta + cot alpha) /\t (1+ (cot teta)**2)"},
    {1, Stil::normal, "vrd,max (alpha=90°) = \tz * 0.75 * fcd / (cot teta+tan teta)"},
    {1, Stil::normal, "Querkraft in Fuge ved-f = max. absolut Querkraft/z"},
    {1, Stil::normal, "Widerst. Beton in Fuge vrd,ct-f= 0.042 * beta * fck**(1/3)"},
    {1, Stil::normal, "Widerst. Stahl in Fuge vrd,sy-f= vrd,sy / z"},
    {1, Stil::normal, "as Schubdiagonale = \t2 * Fläche Diagonale * 1 / abst x * 1 / abst y"},
    {1, Stil::normal, "Begrenzung für Druckwinkel teta:"},
    {1, Stil::normal, "1.0 <= cot teta <= 1.2 * mue / (1 - vrd,ct_f/ved_f) <= 3.0"},
    {1.5, Stil::normal, "Hebelarm z: cnom_oben ~ cnom_unten + 5mm"},
    {1, Stil::normal, "rho für vrd,ct ohne Gitterträger Untergurte"},
    {1, Stil::normal, "Winkel alpha der STR-Diagonalen wird niemals kleiner 45°"},
    {1, Stil::normal, "Druckwinkel teta für Schub und Verbund niemals größer 45°"},
    {1, Stil::normal, "Gleiche Begrenzung min. Druckwinkel teta \tfür Verbund- und Schubberechnung"},
    {1, Stil::normal, "Schubbewehrung vrd,sy wird auf 0.0 gesetzt, wenn Träger  \tHöhe < 90% Hebelarm z"},
    {1, Stil::normal, "Erf. lbnet (direkt) als gerader Stab incl. \tFaktor 0.7 für direktes Aufl."},
    {1, Stil::normal, "Bemessungsergebnisse beziehen sich auf eine Vollplatte"},
    {5, Stil::titel, "Prüfhinweise:"},
    {1.5, Stil::normal, "Zweiachsige Beanspruchung:"},
    {1, Stil::normal, "-Wenn erf. Querbew. im Element GTR max. Abstand 2*Deckenstärke"},
    {1, Stil::normal, "-Wenn erf. Querbew. auf Element und positives Moment"},
    {1, Stil::normal, "  GTR max. Abstand 5*Deckenstärke bzw. max. 75cm"},
    {1, Stil::normal, "-Wenn erf. Querbew. auf Element und negatives Moment"},
    {1, Stil::normal, "  GTR max. Abstand 2*Deckenstärke"},
    {1, Stil::normal, "-Wenn erf. Querbew. auf Element \tgeringere stat. Höhe d beachten"},
    {1, Stil::normal, "-aserfq auf Element= erf. Querbew. *\t d Querbew.in Platte/d Querbew.auf Platte"},
    {1.5, Stil::normal, "Schubkraft nur bis 30% vrd,max über Diagonalen abtragen"},
    {1, Stil::normal, "Drillproblematik wurde bei Aufteilung nicht berücksichtigt"},
    {1, Stil::normal, "GTR als Verbundbewehrung brauchen \tnur 2cm aus Element herausragen"},
    {1, Stil::normal, "GTR als Schubbewehrung müssen Höhe der oberen\tBewehrung erreichen"},
    {1, Stil::normal, "Höhe der GTR + obere Bewehrung muß\tobere Betondeckung gewähren"},
    {1, Stil::normal, "Aufstandshöhe GTR (wenn parallel zur Längsbew.)\t= cnom unten + dm Querbew."},
};

int grundlage(const Blatt& b) {
  // The formulas are those of DIN 1045-1 whatever code the plan is set to.
  stil(Stil::normal);
  if (b.text(10, 32, kbase::L1("Formeln nach DIN 1045-1, unabhängig von der eingestellten Norm")) != 0) return 1;
  double y = 40;
  for (const auto& z : kGrundlage) {
    y += z.schritt * kZeile;
    stil(z.stil);
    if (b.text(10, y, kbase::L1(z.text)) != 0) return 1;
  }
  return 0;
}

// One line of an element block: label, value, unit; 8-bit texts.
std::string zeile_real(std::string_view label_utf8, double wert, std::int64_t d, std::string_view einheit_utf8,
                       std::int64_t spalte = 0) {
  const std::string l = kbase::L1(label_utf8), u = kbase::L1(einheit_utf8);
  std::string z;
  std::int64_t ende = 0;
  const auto n = static_cast<std::int64_t>(l.size());
  FILIGRAN_ZEILE_REAL(l, spalte > 0 ? spalte : n, n, u, static_cast<std::int64_t>(u.size()),
                      static_cast<std::int64_t>(u.size()), wert, d, ende, z);
  return z;
}
std::string zeile_int(std::string_view label_utf8, std::int64_t wert, std::string_view einheit_utf8) {
  const std::string l = kbase::L1(label_utf8), u = kbase::L1(einheit_utf8);
  std::string z;
  std::int64_t ende = 0;
  const auto n = static_cast<std::int64_t>(l.size());
  FILIGRAN_ZEILE_INT(l, n, n, u, static_cast<std::int64_t>(u.size()), static_cast<std::int64_t>(u.size()), wert, ende,
                     z);
  return z;
}

std::string zulage_art() {
  if (E.i(platte_i::N_ZULAGEN) <= 0) return "---";
  const std::int64_t t = E.i(platte_i::ZULAGE_TYP);
  return t == 2 ? "GTR" : t == 3 ? "STR" : "---";
}

// The element in the working copy as a block at the slot (mm from the
// sheet's top left corner). A verification that failed is said on its line.
int element_block(const Blatt& b, double sx, double sy, std::int64_t posnr) {
  namespace r = platte_r;
  namespace i = platte_i;
  auto R = [](int w) { return E.r(w); };
  const bool zulagen = E.i(i::N_ZULAGEN) > 0;
  const bool nachgewiesen = R(r::VED) != 0;
  auto fehlt = [](bool nicht_erfuellt, std::string z) {
    return nicht_erfuellt ? z + " " + kbase::L1(kNichtErfuellt) : z;
  };
  // Areas, shear (resistance of the concrete or of the girders) and joint
  // (concrete or girders), each with the additional girders when present.
  const bool as_l = R(r::AS_LAENGS_VORH) < R(r::AS_LAENGS_ERF) - 1e-9;
  const bool as_q = R(r::AS_QUER_VORH) < R(r::AS_QUER_ERF) - 1e-9;
  const double vsy = R(r::VRD_SY) + (zulagen ? R(r::VRD_SY_ZULAGE) : 0);
  const double vsy_f = R(r::VRD_SY_F) + (zulagen ? R(r::VRD_SY_F_ZULAGE) : 0);
  const bool schub = nachgewiesen && R(r::VRD_CT) < R(r::VED) && vsy < R(r::VED);
  const bool fuge = nachgewiesen && R(r::VRD_CT_F) < R(r::VED_F) && vsy_f < R(r::VED_F);

  std::string gtr;
  std::int64_t e = 0;
  FILIGRAN_GTR_TEXT(E.i(i::GTR_HOEHE), E.i(i::GTR_DM_OBERGURT), E.i(i::GTR_DM_UNTERGURT), E.i(i::GTR_DM_DIAGONALE),
                    gtr, e);
  gtr = "Typ GTR: " + gtr.substr(0, static_cast<std::size_t>(std::clamp<std::int64_t>(e, 0, 20)));
  if (!nachgewiesen) gtr += " nicht nachgewiesen";

  struct Zeile {
    double schritt;
    std::string text;
  };
  const Zeile zeilen[] = {
      {1.3, zeile_real("Betongüte: C", R(r::FCK), 0, "")},
      {1, zeile_real("Stahlgüte: BSt", R(r::FYK), 0, "S")},
      {1, zeile_real("fyk-Diagonale:", R(r::FYK_DIAGONALE), 0, "MN/m²")},
      {1.3, zeile_real("Erf as-l:", R(r::AS_LAENGS_ERF), 2, "cm²/m")},
      {1, fehlt(as_l, zeile_real("Vor as-l (ohne GTR):", R(r::AS_LAENGS_VORH), 2, "cm²/m"))},
      {1, zeile_real("Erf as-q:", R(r::AS_QUER_ERF), 2, "cm²/m")},
      {1, fehlt(as_q, zeile_real("Vor as-q:", R(r::AS_QUER_VORH), 2, "cm²/m"))},
      {1, zeile_real("Deckenstärke:", R(r::DECKENSTAERKE), 1, "cm")},
      {1, zeile_real("Statische Höhe d:", 100 * R(r::STATISCHE_HOEHE), 1, "cm")},
      {1, zeile_real("Innerer Hebelarm z:", 100 * R(r::HEBELARM_Z), 1, "cm")},
      {1, zeile_real("Druckstreben Winkel teta:", R(r::TETA), 1, "°")},
      {1, zeile_real("Winkel teta (min.):", R(r::TETA_MIN), 1, "°")},
      {1, zeile_real("Erf. lbnet (direkt):", 0.7 * R(r::VERANKERUNGSLAENGE), 3, "m")},
      {1, gtr},
      {1, zeile_int("Anz. GTR pro Vollplatte:", E.i(i::GTR_ANZAHL), "Stk")},
      {1, zeile_int("Vorh. Anz. GTR :", E.i(i::GTR_ANZAHL_ELEMENT), "Stk")},
      {1, "Typ Schubzulage: " + zulage_art()},
      {1, zeile_real("Breite Vollplatte:", R(r::ELEMENT_BREITE_MAX), 2, "m")},
      {1, zeile_real("Vorh. Breite:", R(r::BREITE), 2, "m")},
      {1.3, zeile_real("ved max (absolut):", R(r::VED), 3, "MN/m")},
      {1, zeile_real("vrd,ct:", R(r::VRD_CT), 3, "MN/m")},
      {1, fehlt(schub && !zulagen, zeile_real("vrd,sy:", R(r::VRD_SY), 3, "MN/m", 8))},
      {1, zeile_real("30% vrd,max:", 0.3 * R(r::VRD_MAX), 3, "MN/m")},
      {1, zeile_real("30% vrd,max (alpha=90°):", 0.3 * R(r::VRD_MAX_90), 3, "MN/m")},
      {1.3, zeile_real("ved-fuge:", R(r::VED_F), 3, "MN/m²")},
      {1, zeile_real("vrd,ct-fuge:", R(r::VRD_CT_F), 3, "MN/m²")},
      {1, fehlt(fuge && !zulagen, zeile_real("vrd,sy-fuge:", R(r::VRD_SY_F), 3, "MN/m²"))},
      {1.3, fehlt(schub, zeile_real("vrd,sy (GTR+Zulage):", vsy, 3, "MN/m"))},
      {1, fehlt(fuge, zeile_real("vrd,sy-fuge (GTR+Zulage):", vsy_f, 3, "MN/m²"))},
  };
  stil(Stil::titel);
  if (b.text(sx, sy, "Bemessung Pos.Nr. " + kfiligran::zahl(posnr)) != 0) return 1;
  stil(Stil::normal);
  double y = sy;
  const std::size_t n = std::size(zeilen) - (zulagen ? 0 : 2);
  for (std::size_t k = 0; k < n; ++k) {
    y += zeilen[k].schritt * kZeile;
    if (b.text(sx, y, zeilen[k].text) != 0) return 1;
  }
  return 0;
}

// The elements of printing places von..bis-1 on one sheet.
int element_blatt(const Elemente& el, const Blatt& b, std::size_t von, std::size_t bis) {
  constexpr double slot[4][2] = {{10, 27}, {110, 27}, {10, 155}, {110, 155}};
  for (std::size_t c = von; c < bis; ++c) {
    if (lesen(el, c) != 0) return 1;
    const auto& s = slot[c - von];
    if (element_block(b, s[0], s[1], el.nummer(c)) != 0) return 1;
    if (c == von) {
      const std::int64_t letzte = von + 3 < el.folge.size() ? el.nummer(von + 3) : el.groesste();
      if (b.rahmen(kHoehe, "Übersicht Bemessung Deckenelemente", el.nummer(von), letzte) != 0) return 1;
    }
  }
  return 0;
}

int ablauf() {
  double s = 0;
  if (Q_ACTMAS(s) != 0) return 1;
  OUT24I(1, "Ausgabe von Bemessungsergebnissen");
  std::int64_t wahl = 1;
  if (kfiligran::wahl("Auswahl Bemessung",
                      {{0, "Alle Elemente"}, {0, "4 Elemente ab best. Posnr."}, {0, "Nur Algorithmen"}}, wahl) != 0)
    return 1;
  Elemente el;
  if (sammeln(el) != 0) return 1;
  if (el.objekt.empty()) {
    OUT24I(0, "Kein Plattenelement vorhanden");
    return 1;
  }
  std::size_t von = 0, bis = el.folge.size();
  if (wahl == 2) {
    for (;;) {
      std::int64_t p = el.kleinste();
      if (BSINT("Gesuchte Positions Nr.", p, el.kleinste(), el.groesste()) != 0) return 1;
      std::size_t c = 0;
      while (c < el.folge.size() && el.nummer(c) != p) ++c;
      if (c < el.folge.size()) {
        von = c;
        bis = std::min(c + 4, el.folge.size());
        break;
      }
      OUT24I(0, "Positionsnummer nicht vergeben!");
    }
  }
  Blatt b{s, 0, 0};
  double rx = 0, ry = 0;
  INILOC(rx, ry);
  if (BSRAST("Ort der Ausgabe (linke obere Ecke)", b.x0, b.y0, rx, ry, 1) != 0) return 0;
  std::int64_t objekt = kObjekt;
  if (OBJBEG(objekt) != 0) return 1;
  SV_KAATT(1, 1, 1);
  if (wahl == 2) return element_blatt(el, b, von, bis);
  if (grundlage(b) != 0 || b.rahmen(kHoehe, "Übersicht Bemessung Deckenelemente", el.kleinste(), el.groesste()) != 0)
    return 1;
  if (wahl == 3) return 0;
  for (std::size_t c = 0, p = 1; c < el.folge.size(); c += 4, ++p) {
    const Blatt bp{s, b.x0 + 220.0 * static_cast<double>(p) * s / 1000, b.y0};
    if (element_blatt(el, bp, c, std::min(c + 4, el.folge.size())) != 0) return 1;
  }
  return 0;
}

}  // namespace

int FILIGRAN_AUSGABE() { return kfiligran::blatt::befehl(&ablauf); }
