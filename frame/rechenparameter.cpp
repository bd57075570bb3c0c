/*
 * Keeps the frame's calculation parameters and evaluation state in two globals and lets nested
 * menus change them. RA_RECHENPARAMETER opens the main menu and passes to one submenu, which
 * writes each accepted answer straight into RA_PARAMETER. The small query helpers sit between the
 * menus and the dialogue routines. RA_INIT sets the start values, and parameter_binden ties the
 * fields to numbered words of the plan header. Partial factors also have to reach the combination
 * rules, so both RA_INIT and the factor menu hand them over after setting them.
 */
#include "frame/rechenparameter.h"

#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/plankopf.h"
#include "design/stb_dialog.h"
#include "design/stbq.h"
#include "dialogue/auswahl.h"
#include "frame/kombinationen.h"
#include "frame/planelemente.h"
#include "plans/check.h"

RA_PARAMETER_t RA_PARAMETER;
RA_AUSW_ZUSTAND_t RA_AUSW_ZUSTAND;

namespace {

using kstb::text;

// The entry last chosen in each menu, counted from 1 and offered again the next time that menu
// opens. These choices are not bound to the plan header, so they belong to the session and not to
// the plan.
struct Menues {
  std::int64_t haupt = 1, stahl = 3, holz = 2, grenzzustand = 1, stahlbeton = 1;
};
Menues G;

struct Eintrag {
  std::int64_t nr;
  const char* text;
};
// Builds the entry list for a menu. An entry with an empty default text stays empty and its number
// is not looked up, as with {0, ""} in the choice of the iteration method.
std::vector<std::string> texte(std::initializer_list<Eintrag> e) {
  std::vector<std::string> v;
  for (const Eintrag& x : e) v.push_back(x.text[0] ? text(x.nr, x.text) : std::string());
  return v;
}

// A choice with the value preselected and stored (counted from 1).
int wahl(std::int64_t nr, const char* titel, std::initializer_list<Eintrag> e, std::int64_t& wert) {
  // The dialogue works on a copy, so a cancelled choice leaves the stored value as it was.
  std::int64_t p = wert;
  if (kstb::wahl(text(nr, titel), texte(e), p) != 0) return 1;
  wert = p;
  return 0;
}
int zahl(std::int64_t nr, const char* prompt, double& wert, double lo, double hi, std::int64_t dez) {
  return kstb::zahl(text(nr, prompt), wert, lo, hi, dez);
}
int ja_nein(std::int64_t nr, const char* frage, std::int64_t& wert) {
  // A stored value other than 1 is offered as no. The answer is written back only when the query
  // succeeds.
  std::int64_t a = wert == 1 ? 1 : 0;
  if (Q_JN(text(nr, frage), a) != 0) return 1;
  wert = a;
  return 0;
}

// Hands over the three factor arrays, each with one element per limit state. The argument order is
// sup, inf, q, while the menu and the plan header use inf, sup, q.
void an_kombinationen() {
  const auto& p = RA_PARAMETER;
  LFK_SET_SICHERHEIT(p.GAMMA_G_SUP.data(), p.GAMMA_G_INF.data(), p.GAMMA_Q.data());
}

int sicherheitsfaktoren() {
  auto& p = RA_PARAMETER;
  if (wahl(6136, "Grenzzustand",
           {{6137, "Tragfähigkeit"}, {6138, "Gebrauchstauglichkeit"}, {6139, "Lagesicherheit"}}, G.grenzzustand))
    return 1;
  // The menu counts from 1 and the arrays from 0: Lagesicherheit is choice 3 and uses element 2 of
  // each array.
  const std::size_t i = std::size_t(G.grenzzustand - 1);
  if (zahl(6140, "Sicherheitsfaktor gamma,g,inf", p.GAMMA_G_INF[i], 0.9, 2.0, 2)) return 1;
  if (zahl(6141, "Sicherheitsfaktor gamma,g,sup", p.GAMMA_G_SUP[i], 0.9, 2.0, 2)) return 1;
  if (zahl(6142, "Sicherheitsfaktor gamma,q", p.GAMMA_Q[i], 0.9, 2.0, 2)) return 1;
  an_kombinationen();
  return 0;
}

// The concrete, timber and steel menus share this one field, so a width entered under one material
// also applies to the others. Only the number of the prompt text differs.
int lastbreite(std::int64_t nr) {
  return zahl(nr, "Lasteinzugsbreite für die Bemessung (m)", RA_PARAMETER.LASTBREITE, 0.01, 10.0, 3);
}

int stahlbeton() {
  auto& p = RA_PARAMETER;
  if (wahl(6143, "Rechenparameter Stahlbeton",
           {{6144, "Materialgesetz Beton"},
            {6145, "Materialgesetz Stahl"},
            {6146, "Biegesteifigkeit"},
            {6147, "Sicherheitsfaktoren"},
            {6148, "Lasteinzugsbreite Bemessung"},
            {6149, "Kriechen + Schwinden"},
            {6150, "Betonzug"},
            {6151, "Querkraft-Mindestbewehrung"},
            {6152, "Steifigkeits-Iteration"}},
           G.stahlbeton))
    return 1;
  switch (G.stahlbeton) {
    case 1:
      return STBQ_KURVE_BETON(p.KURVE_BETON);
    case 2:
      return STBQ_KURVE_STAHL(p.KURVE_STAHL);
    case 3:
      return wahl(6165, "Biegesteifigkeit",
                  {{6166, "aus dem GZT"},
                   {6167, "aus dem GZG selten"},
                   {6168, "aus dem GZG häufig"},
                   {6169, "aus dem GZG quasi-ständig"}},
                  p.BIEGESTEIFIGKEIT);
    case 4:
      if (zahl(6170, "Gamma Beton im GZG für gewähltes Materialgesetz", p.GAMMA_C_GZG, 1.0, 2.0, 2)) return 1;
      if (zahl(6171, "Gamma Beton im GZT für gewähltes Materialgesetz", p.GAMMA_C_GZT, 1.0, 2.0, 2)) return 1;
      if (zahl(6172, "Gamma Stahl im GZG für gewähltes Materialgesetz", p.GAMMA_S_GZG, 1.0, 2.0, 2)) return 1;
      return zahl(6173, "Gamma Stahl im GZT für gewähltes Materialgesetz", p.GAMMA_S_GZT, 1.0, 2.0, 2);
    case 5:
      return lastbreite(6174);
    case 6:
      if (ja_nein(6175, "Kriechen berücksichtigen", p.KRIECHEN)) return 1;
      // The two coefficients are asked for only while creep is on. Switching it off leaves their
      // last values in place for the next time.
      if (p.KRIECHEN == 1) {
        if (zahl(6176, "Kriechbeiwert(-)", p.KRIECHBEIWERT, 1.0, 3.0, 3)) return 1;
        if (zahl(6177, "Relaxationsbeiwert(-)", p.RELAXATION, 0.5, 1.0, 2)) return 1;
      }
      if (ja_nein(6178, "Schwinden berücksichtigen", p.SCHWINDEN)) return 1;
      // Shrinkage is entered as a negative strain in per mille, hence the range from -1 to 0.
      if (p.SCHWINDEN == 1) return zahl(6179, "Schwindmaß(o/oo)", p.SCHWINDMASS, -1.0, 0.0, 3);
      return 0;
    case 7:
      return wahl(6180, "Betonzug",
                  {{6181, "nicht berücksichtigen"}, {6182, "Tension-stiffening"}, {6183, "voller Zug bis fctm"}},
                  p.BETONZUG);
    case 8:
      return wahl(6184, "Querkraft-Mindestbewehrung", {{6185, "nicht berücksichtigen"}, {6186, "berücksichtigen"}},
                  p.QUERKRAFT_MIN);
    case 9: {
      // The method is stored from 0 but the menu counts from 1. The default 1 therefore shows as
      // choice 2, Newton, and is stored as 1 again.
      std::int64_t v = p.ITERATIONSVERFAHREN + 1;
      if (wahl(6187, "Iterationsverfahren", {{6188, "Standard"}, {6189, "Newton"}, {0, ""}}, v)) return 1;
      p.ITERATIONSVERFAHREN = v - 1;
      std::int64_t n = p.STEIF_ITERATIONEN;
      if (kstb::ganzzahl(text(6190, "Anzahl Steifigkeits-Iterationen (0=keine, -1=fragen)"), n, -100, 100)) return 1;
      p.STEIF_ITERATIONEN = n;
      // Any count other than 0, including -1 for asking, switches to second order. Together with
      // rechenmodus, which clears the count when first order is chosen, this keeps a stiffness
      // iteration from being set alongside first order through the menus.
      if (n != 0) p.THEORIE_ORDNUNG = 2;
      return wahl(7366, "Berechnungsart", {{7367, "immer volle Last"}, {7368, "Laststufen"}}, p.BERECHNUNGSART);
    }
  }
  return 0;
}

int holz() {
  auto& p = RA_PARAMETER;
  if (wahl(6191, "Rechenparameter Holz",
           {{6192, "k,def-Werte"}, {6193, "Kriechen"}, {6194, "Lasteinzugsbreite Bemessung"}, {6195, "Brandbemessung"}},
           G.holz))
    return 1;
  switch (G.holz) {
    case 1:
      if (zahl(6196, "k,mod-Wert NKL 1", p.KDEF[1], 0.6, 2.0, 2)) return 1;
      if (zahl(6197, "k,mod-Wert NKL 2", p.KDEF[2], 0.6, 2.0, 2)) return 1;
      return zahl(6198, "k,mod-Wert NKL 3", p.KDEF[3], 0.6, 2.0, 2);
    case 2:
      return ja_nein(6199, "Kriechen berücksichtigen ?", p.HOLZ_KRIECHEN);
    case 3:
      return lastbreite(6200);
    case 4:
      if (ja_nein(6201, "Bemessung für Brand ?", p.BRAND)) return 1;
      if (p.BRAND != 1) return 0;
      if (zahl(6202, "Branddauer (min.)", p.BRANDDAUER, 1.0, 300.0, 1)) return 1;
      return wahl(6203, "Brandbeanspruchung",
                  {{6204, "----"}, {6205, "3-seitig oben nicht"}, {6206, "3-seitig unten nicht"}, {6207, "4-seitig"}},
                  p.BRANDSEITEN);
  }
  return 0;
}

int stahl() {
  if (wahl(6208, "Rechenparameter Stahl", {{6209, "----"}, {6210, "----"}, {6211, "Lasteinzugsbreite Bemessung"}},
           G.stahl))
    return 1;
  // Only the third entry leads to a query; the other two end the menu without changing a
  // parameter.
  if (G.stahl == 3) return lastbreite(6212);
  return 0;
}

int rechenmodus() {
  auto& p = RA_PARAMETER;
  if (wahl(6213, "Rechenmodus", {{6214, "Theorie 1. Ordnung"}, {6215, "Theorie 2. Ordnung"}}, p.THEORIE_ORDNUNG))
    return 1;
  if (p.THEORIE_ORDNUNG == 1) p.STEIF_ITERATIONEN = 0;
  return 0;
}

}  // namespace

int RA_RECHENPARAMETER() {
  if (CHECK(1) != 0) return 1;
  if (wahl(6130, "Rechenparameter",
           {{6131, "Sicherheitsfaktoren Last"}, {6132, "Stahlbeton"}, {6133, "Holz"}, {6134, "Stahl"}, {6135, "Rechenmodus"}},
           G.haupt))
    return 0;
  // The submenus' return values are dropped on purpose, since a cancel inside one is not a failure
  // of the command.
  switch (G.haupt) {
    case 1:
      sicherheitsfaktoren();
      break;
    case 2:
      stahlbeton();
      break;
    case 3:
      holz();
      break;
    case 4:
      stahl();
      break;
    case 5:
      rechenmodus();
      break;
  }
  // A cancel keeps what was changed before it; the command is done.
  return 0;
}

void RA_INIT() {
  krahmen::vorgaben_startwerte();
  auto& p = RA_PARAMETER;
  // The structure's own defaults leave the partial factors and KDEF at 0, so the arrays have to be
  // filled after this reset and before the combination rules receive them. Assigning in place
  // keeps the field addresses that parameter_binden passes on.
  p = RA_PARAMETER_t{};
  // The elements stand for ultimate, serviceability and equilibrium. A permanent load in the
  // equilibrium state thus takes 0.9 where it acts favourably and 1.1 where it does not.
  p.GAMMA_G_INF = {1.0, 1.0, 0.9};
  p.GAMMA_G_SUP = {1.35, 1.0, 1.1};
  p.GAMMA_Q = {1.5, 1.0, 1.5};
  p.KDEF = {1.0, 0.6, 0.8, 2.0};
  RA_AUSW_ZUSTAND = RA_AUSW_ZUSTAND_t{};
  an_kombinationen();
  LFK_INIT();
}

namespace krahmen {

void parameter_menues_zuruecksetzen() { G = Menues{}; }

// The word numbers are part of the saved plan. Moving a field to another number would make
// existing plans load a different value into it.
void parameter_binden() {
  auto& p = RA_PARAMETER;
  using kdb::kopf_binden;
  auto& a = RA_AUSW_ZUSTAND;
  kopf_binden(270, &a.KENNUNG);
  kopf_binden(271, &a.GROESSE);
  kopf_binden(272, &a.GRENZZUSTAND);
  kopf_binden(273, &a.KOMBINATION);
  kopf_binden(274, &a.MATERIAL);
  kopf_binden(275, &p.LASTAUSWAHL_ART);
  // Partial factors: per limit state inf, sup, q.
  const int erstes[3] = {276, 283, 286};
  // The first group takes words 276 to 278, the others 283 to 285 and 286 to 288. Words 279 to 282
  // between them belong to other fields, so the groups cannot be computed with one fixed step.
  for (std::size_t i = 0; i < 3; ++i) {
    kopf_binden(erstes[i], &p.GAMMA_G_INF[i]);
    kopf_binden(erstes[i] + 1, &p.GAMMA_G_SUP[i]);
    kopf_binden(erstes[i] + 2, &p.GAMMA_Q[i]);
  }
  kopf_binden(279, &a.SKALIERUNG);
  kopf_binden(280, &p.KURVE_BETON);
  kopf_binden(281, &p.KURVE_STAHL);
  kopf_binden(282, &p.BETONZUG);
  kopf_binden(289, &a.TEXT_X);
  kopf_binden(290, &a.TEXT_Y);
  // Gives words 291 to 293 to service classes 1 to 3; KDEF[0] is not bound.
  for (std::size_t i = 1; i <= 3; ++i) kopf_binden(290 + int(i), &p.KDEF[i]);
  kopf_binden(294, &p.HOLZ_KRIECHEN);
  kopf_binden(295, &p.BIEGESTEIFIGKEIT);
  kopf_binden(296, &p.GAMMA_C_GZG);
  kopf_binden(297, &p.GAMMA_C_GZT);
  kopf_binden(298, &p.GAMMA_S_GZG);
  kopf_binden(299, &p.GAMMA_S_GZT);
  // Element i goes to word 299 + i, so the maxima fill words 300 to 349 and element 0 is not
  // saved.
  for (std::size_t i = 1; i <= 50; ++i) kopf_binden(299 + int(i), &a.MAXWERT[i]);
  kopf_binden(351, &p.LASTBREITE);
  kopf_binden(352, &p.BRAND);
  kopf_binden(353, &p.BRANDDAUER);
  kopf_binden(354, &p.BRANDSEITEN);
  kopf_binden(355, &p.QUERKRAFT_MIN);
  kopf_binden(356, &p.KRIECHBEIWERT);
  kopf_binden(357, &p.SCHWINDMASS);
  kopf_binden(358, &p.KRIECHEN);
  kopf_binden(359, &p.SCHWINDEN);
  kopf_binden(398, &p.THEORIE_ORDNUNG);
  kopf_binden(402, &p.STEIF_ITERATIONEN);
  kopf_binden(403, &p.RELAXATION);
  kopf_binden(404, &p.ITERATIONSVERFAHREN);
  kopf_binden(436, &p.BERECHNUNGSART);
}

}  // namespace krahmen
