// Presets of the precast-slab module: the start values and the presets
// menu of nine pages.
#include <cstdint>
#include <string>
#include <string_view>

#include "construction/fertigteil.h"
#include "core/base/fixtext.h"
#include "dialogue/meldezeile.h"
#include "dialogue/zahlen.h"
#include "drawing/gemeinsam.h"
#include "plans/check.h"

FILIGRAN_VORBELEGUNG_t FILIGRAN_VORBELEGUNG;

namespace {

auto& V = FILIGRAN_VORBELEGUNG;

using kfiligran::hinweis;
using kfiligran::wahl;

// A real prompt offering the field's value; 1 on cancel.
int zahl(std::string_view prompt, double& feld, double unten, double oben, std::int64_t d) {
  return kzeichnen::zahl(0, prompt, feld, unten, oben, d);
}
int ganz(std::string_view prompt, std::int64_t& feld, std::int64_t unten, std::int64_t oben) {
  return kzeichnen::ganzzahl(0, prompt, feld, unten, oben);
}

// A diameter prompt that takes only the allowed values; a refused one is
// asked again, with the message when one is given.
int durchmesser(std::string_view prompt, std::int64_t& feld, std::int64_t unten, std::int64_t oben,
                bool (*erlaubt)(std::int64_t), bool mit_meldung) {
  for (;;) {
    if (ganz(prompt, feld, unten, oben) != 0) return 1;
    if (erlaubt(feld)) return 0;
    if (mit_meldung) kzeichnen::fehler(0, "Unzulässiger Durchmesser");
  }
}
bool gerade(std::int64_t d) { return d % 2 == 0; }
bool gurt_oben(std::int64_t d) { return d != 9 && d != 11 && d != 13 && d != 15; }
bool gurt_unten(std::int64_t d) { return gurt_oben(d) && d != 7; }

int seite_baustoffe() {
  if (zahl("Betongüte fck (MN/m²)", V.FCK, 12, 100, 0) != 0) return 1;
  if (zahl("Streckgrenze fyk der Biegebewehrung/Zulagenbewehrung (MN/m²)", V.FYK, 100, 1000, 0) != 0) return 1;
  if (zahl("Streckgrenze fyk der GTR/STR Diagonalen (MN/m²)", V.FYK_DIAGONALE, 100, 1000, 0) != 0) return 1;
  hinweis("Für Berechnung vrd,ct-fuge:  verzahnt=2.4, rauh=2, glatt=1.4, sehr glatt=0");
  // Only the four roughness factors of the joint are taken; a cancel after
  // a refused value keeps the factor in force before it.
  const double alt = V.BETA_CT;
  for (;;) {
    if (zahl("Rauhigkeitsbeiwert beta,ct für Verbundfuge", V.BETA_CT, 0, 2.4, 1) != 0) {
      V.BETA_CT = alt;
      return 1;
    }
    if (V.BETA_CT == 2.4) V.MUE = 1.0;
    else if (V.BETA_CT == 2.0) V.MUE = 0.7;
    else if (V.BETA_CT == 1.4) V.MUE = 0.6;
    else if (V.BETA_CT == 0.0) V.MUE = 0.0;
    else {
      kzeichnen::fehler(0, "Unzulässiger Wert");
      continue;
    }
    break;
  }
  COUT24();
  if (zahl("Sicherheitsbeiwert gamma für Stahl", V.GAMMA_S, 0, 3, 2) != 0) return 1;
  if (zahl("Sicherheitsbeiwert gamma für Beton", V.GAMMA_C, 0, 3, 2) != 0) return 1;
  return zahl("Abminderungsfaktor alpha für Beton Dauerhaftigkeit", V.ALPHA_CC, 0, 1, 2);
}

int seite_abmessung() {
  hinweis("Typische Breiten: 2.20m, 2.40m, 2.50m, 3.00m");
  if (zahl("Max. Elementbreite (m)", V.ELEMENT_BREITE_MAX, 0, 3, 3) != 0) return 1;
  hinweis("Typische Längen: 6.00m, 7.00m, 10.00m");
  if (zahl("Max. Elementlänge (m)", V.ELEMENT_LAENGE_MAX, 0, 10, 3) != 0) return 1;
  hinweis("Typische Stärken: BT innen 5.0cm, BT außen 6.0cm");
  if (zahl("Elementstärke (cm)", V.ELEMENT_DICKE, 3, 20, 1) != 0) return 1;
  hinweis("Typische Betondeckung: BT innen 1.5cm, BT außen 2.5cm");
  if (zahl("Betondeckung unten (m)", V.BETONDECKUNG_UNTEN, 0.005, 0.2, 3) != 0) return 1;
  hinweis("Typische Auflagerlängen: 0.04m, 0.01m, 0.0");
  if (zahl("Auflagerlänge Richtung Hauptzulagenbewehrung (m)", V.AUFLAGER_LAENGS, -1, 1, 3) != 0) return 1;
  hinweis("Typische Auflagerlängen: 0.02m, 0.01m, 0.0");
  return zahl("Auflagerlänge quer zur Richtung Hauptzulagenbewehrung (m)", V.AUFLAGER_QUER, -1, 1, 3);
}

// The pages of the longitudinal and the transverse bars.
struct BewSeite {
  std::int64_t &dm_min, &dm_max;
  double &ab_min, &ab_max, &raster;
  std::int64_t& vl_modus;
  double &vl_rand, &deckung;
  const char *richtung, *hinweis_max, *raster_prompt, *deckung_prompt;
  bool meldung;
};

int seite_bewehrung(const BewSeite& s) {
  const std::string r = s.richtung;
  COUT24();
  if (durchmesser("Grenze: kleinster zulässiger Stahldurchmesser " + r + " (mm)", s.dm_min, 6, 14, &gerade,
                  s.meldung) != 0)
    return 1;
  if (durchmesser("Grenze: größter zulässiger Stahldurchmesser " + r + " (mm)", s.dm_max, 6, 14, &gerade,
                  s.meldung) != 0)
    return 1;
  if (zahl("Grenze: kleinster zulässiger Stahlabstand " + r + " (cm)", s.ab_min, 5, 25, 1) != 0) return 1;
  hinweis(s.hinweis_max);
  if (zahl("Grenze: größter zulässiger Stahlabstand " + r + " (cm)", s.ab_max, 5, 25, 1) != 0) return 1;
  hinweis("Zur Vermeidung ungewollter Stahlabstände");
  if (zahl(s.raster_prompt, s.raster, 0.5, 25, 1) != 0) return 1;
  COUT24();
  std::int64_t w = 1;
  if (wahl("Verlegelinie",
           {{0, "Anfang- und Endabstand = 0.5*Stahlabstand s"}, {0, "Randabstand beliebig (Anfang=Ende)"}},
           w) != 0)
    return 1;
  if (w == 1) {
    s.vl_modus = 1;
  } else {
    s.vl_modus = 0;
    if (zahl("Randabstand VL (m)", s.vl_rand, 0, 0.125, 3) != 0) return 1;
  }
  hinweis("Verkürzt die Länge der Bewehrungsstäbe!");
  return zahl(s.deckung_prompt, s.deckung, 0, 0.1, 3);
}

int seite_form() {
  hinweis("Mit Kröpfung ist die verbreiteste Fertigungsmethode");
  if (wahl("Form Überstand Hauptzulagenbew.(längs)", {{0, "Gekröpft"}, {0, "Gerade"}}, V.FORM_WAHL) != 0) return 1;
  V.KROEPFUNG = V.FORM_WAHL == 2 ? 0 : 1;
  if (zahl("Überstands Länge (m)", V.UEBERSTAND_LAENGE, 0, 1, 3) != 0) return 1;
  if (zahl("Kröpfungswinkel", V.KROEPF_WINKEL, 10, 60, 0) != 0) return 1;
  if (zahl("Abstand Kröpfung vom Plattenrand (m)", V.KROEPF_ABSTAND_RAND, 0, 0.2, 3) != 0) return 1;
  return zahl("Parallelabstand Kröpfungsschenkel (m)", V.KROEPF_PARALLELABSTAND, 0, 1, 3);
}

int seite_gitter() {
  hinweis("Höhe ist ca. Fertigdecke - 6 oder 7 cm. Grenze bei 30cm");
  if (ganz("GTR Höhe (ganzzahlig,cm)", V.GTR_HOEHE, 7, 30) != 0) return 1;
  hinweis("Maßgebend für Montage (Wahl 8/10/12/14/16)");
  if (durchmesser("GTR dm Obergurt (mm)", V.GTR_DM_OBERGURT, 8, 16, &gurt_oben, true) != 0) return 1;
  hinweis("Bis 16mm. Typisch: 5mm oder 6mm");
  if (durchmesser("GTR dm Untergurt (mm)", V.GTR_DM_UNTERGURT, 5, 16, &gurt_unten, true) != 0) return 1;
  hinweis("Wahl: 5mm, 6mm, 7mm, 8mm");
  if (ganz("GTR dm Diagonale (mm)", V.GTR_DM_DIAGONALE, 5, 8) != 0) return 1;
  hinweis("Korrigiert schmalen Rand bei großer Anzahl GTR");
  if (zahl("GTR min. Randabstand (m)", V.GTR_RANDABSTAND_MIN, 0.07, 0.5, 3) != 0) return 1;
  COUT24();
  if (zahl("Kürzen des GTR zum Einpassen in Schalung, je Seite (m)", V.GTR_KUERZUNG, 0, 0.1, 3) != 0) return 1;
  hinweis("Standard = 20cm");
  return zahl("Abstand der GTR Diagonalen in Längsrichtung (cm)", V.GTR_DIAGONALABSTAND, 0, 50, 1);
}

int seite_schub() {
  hinweis("Höhe ist ca. Fertigdecke - 6 oder 7 cm.  Untergurt=Obergurt=dm 5mm");
  if (ganz("STR-Höhe (ganzzahlig,cm)", V.STR_HOEHE, 8, 30) != 0) return 1;
  hinweis("Wahl: 6mm oder 7mm");
  if (ganz("STR dm Diagonale (mm)", V.STR_DM_DIAGONALE, 6, 7) != 0) return 1;
  hinweis("Standard = 20cm");
  return zahl("Abstand der STR Diagonalen in Längsrichtung (cm)", V.STR_DIAGONALABSTAND, 0, 50, 1);
}

void seite_formular() {
  static constexpr const char* kPrompt[8] = {"Bauvorhaben", "Auftraggeber", "Bauteil",     "Plan Nr.",
                                             "BearbeiterIn", "Auftrags Nr.", "Datum", "Planungsbüro"};
  std::int64_t w = 1;
  for (;;) {
    if (wahl("Texte auf Planausgaben",
             {{0, "Bauvorhaben"}, {0, "AG"}, {0, "Bauteil"}, {0, "Plan Nr."}, {0, "Bearb."}, {0, "Auftrags Nr."},
              {0, "Datum"}, {0, "Planungsbüro"}},
             w) != 0)
      return;
    const bool kurz = w >= 5 && w <= 7;
    const std::size_t n = kurz ? 10 : 30;
    hinweis(kurz ? "max. 10 Zeichen" : "max. 30 Zeichen");
    std::string& t = V.PLANKOPF_TEXTE[static_cast<std::size_t>(w - 1)];
    // The buffer is longer than the limit, so that the prompt refuses a
    // longer answer instead of cutting it.
    std::string puf = kbase::pad(t, 80);
    if (kdialog::bstext(kbase::L1(kPrompt[w - 1]), puf, static_cast<std::int64_t>(n)) != 0) continue;
    t = std::string(kbase::trim_right(puf));
  }
}

int seite_ausgabe() {
  hinweis("Wahl Bewehrungsausgabe: 1=mit Formular, 0=ohne Formular");
  if (ganz("Bewehrungsausgabe mit oder ohne Formular?", V.AUSGABE_FORMULAR, 0, 1) != 0) return 1;
  hinweis("Ermöglicht, den Ort der Auszüge zu verändern");
  if (zahl("Abstand des ersten Auszug vom Plattenelement (cm, M 1:1)", V.AUSZUG_ABSTAND, 1, 10, 1) != 0) return 1;
  hinweis("Abstand mit Formular = 21cm +x, ohne Formular geringer");
  return zahl("Abstand der Bewehrungspläne (cm, M 1:1)", V.PLAN_ABSTAND, 5, 30, 1);
}

}  // namespace

void FILIGRAN_INIT() {
  V = FILIGRAN_VORBELEGUNG_t{};
  V.PLANKOPF_TEXTE = {kbase::L1("Neubau Wohnhaus"), kbase::L1("Bauherr"),   kbase::L1("Decke über EG"),
                      kbase::L1("FT-01"),           kbase::L1("XX"),        kbase::L1("A-0001"),
                      kbase::L1("01.01.2027"),      kbase::L1("Planungsbüro")};
}

int FILIGRAN_VORBELEGEN() {
  if (CHECK(1) != 0) return 1;
  BewSeite laengs{V.DM_LAENGS_MIN,
                  V.DM_LAENGS_MAX,
                  V.ABSTAND_LAENGS_MIN,
                  V.ABSTAND_LAENGS_MAX,
                  V.RASTER_LAENGS,
                  V.VL_MODUS_LAENGS,
                  V.VL_RAND_LAENGS,
                  V.DECKUNG_ENDE_LAENGS,
                  "laengs",
                  "Zwischen 15 und 25 cm bei entspr. Deckenst.;  Verminderung autom. in \"Konfigurieren\"",
                  "Verlegerasterabstand Längsbewehrung (cm)",
                  "Betondeckung an den Enden der Längsbewehrung (m)",
                  false};
  BewSeite quer{V.DM_QUER_MIN,
                V.DM_QUER_MAX,
                V.ABSTAND_QUER_MIN,
                V.ABSTAND_QUER_MAX,
                V.RASTER_QUER,
                V.VL_MODUS_QUER,
                V.VL_RAND_QUER,
                V.DECKUNG_ENDE_QUER,
                "quer",
                "Maximaler Abstand quer = 25cm",
                "Verlegerasterabstand Querbewehrung (cm)",
                "Betondeckung an den Enden der Querbewehrung (m)",
                true};
  for (;;) {
    hinweis("Bewehrung Längs = Hauptzulagenbewehrung");
    if (wahl("Vorbelegung",
             {{0, "Baustoffe"}, {0, "El-Abmessung"}, {0, "Bew.Längs"}, {0, "Bew.Quer"}, {0, "Form Bew.Längs"},
              {0, "Gitterträger"}, {0, "Schubträger"}, {0, "Formular"}, {0, "Ausgabe"}},
             V.VORBELEGEN_WAHL) != 0)
      return 0;
    switch (V.VORBELEGEN_WAHL) {
      case 1: seite_baustoffe(); break;
      case 2: seite_abmessung(); break;
      case 3: seite_bewehrung(laengs); break;
      case 4: seite_bewehrung(quer); break;
      case 5: seite_form(); break;
      case 6: seite_gitter(); break;
      case 7: seite_schub(); break;
      case 8: seite_formular(); break;
      default: seite_ausgabe(); break;
    }
  }
}
