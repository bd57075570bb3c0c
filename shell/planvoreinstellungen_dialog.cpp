// The plan presets dialog (system command 21): change the presets of the
// plan in memory, store them as the installation's plan presets, or load the
// stored ones into the plan in memory.
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/plankopf.h"
#include "core/system/dialog_haken.h"
#include "core/system/errorfile.h"
#include "shell/dialog_zugang.h"
#include "shell/planvoreinstellungen.h"

namespace kshell {
namespace {

std::int64_t g_menue_wahl = 1;    // entry of the first menu chosen last
std::int64_t g_aendern_wahl = 1;  // entry of the change menu chosen last

std::string t(int nr, const char* utf8) { return text_nr(nr, kbase::L1(utf8)); }

void info(const std::string& text) {
  if (kdialog::HAKEN.out24i) kdialog::HAKEN.out24i(0, text);
}

void neu_zeichnen() {
  if (DIALOG.planaus) DIALOG.planaus();
}

// A choice with the lines given; the entry chosen (1..n), or 0 when aborted.
std::int64_t wahl(int nr, const char* titel, const std::vector<std::string>& zeilen, std::int64_t vorwahl) {
  if (!DIALOG.bswahld) return 0;
  std::int64_t w = vorwahl < 1 || vorwahl > std::int64_t(zeilen.size()) ? 1 : vorwahl;
  if (DIALOG.bswahld(t(nr, titel), zeilen, w) != 0) return 0;
  if (w < 1 || w > std::int64_t(zeilen.size())) return 0;
  return w;
}

// A yes/no question; true for "yes".
bool ja(int nr, const char* frage) {
  if (!DIALOG.q_jn) return false;
  std::int64_t antwort = 1;
  return DIALOG.q_jn(t(nr, frage), antwort) == 0 && antwort == 1;
}

// A factor of the header word w within the limits; false when aborted.
bool faktor(int nr, const char* prompt, int w, double unten, double oben) {
  if (!DIALOG.bsreald) return false;
  double v = kdb::kopf_wert_r8(w);
  if (DIALOG.bsreald(t(nr, prompt), v, unten, oben, 2) != 0) return false;
  if (!(v >= unten && v <= oben)) return false;
  kdb::kopf_setzen_r8(w, v);
  return true;
}

// A font of the font list into header word w; false when aborted.
bool font(int nr, const char* titel, int w) {
  if (!DIALOG.liste_wahl) return false;
  std::int64_t f = kdb::kopf_wert_i8(w);
  if (DIALOG.liste_wahl(t(nr, titel), f) != 0) return false;
  kdb::kopf_setzen_i8(w, f);
  return true;
}

// A two-way colour-output mode into header word w (mode = entry - 1).
bool farbmodus(int nr, const char* titel, int nr_nein, const char* nein, int nr_ja, const char* ja_text, int w) {
  const std::int64_t e = wahl(nr, titel, {t(nr_nein, nein), t(nr_ja, ja_text)}, kdb::kopf_wert_i8(w) + 1);
  if (e == 0) return false;
  kdb::kopf_setzen_i8(w, e - 1);
  return true;
}

// One entry of the change menu. False when the dialog ends (left or
// aborted inside the entry).
bool aendern(std::int64_t eintrag) {
  using namespace kopfwort;
  switch (eintrag) {
    case 2:
      if (!faktor(3103, "Expansion-Faktor aller Elemente außer Text(Std.=0.8)", kExpansion, 0.2, 5.0)) return false;
      neu_zeichnen();
      return true;
    case 3:
      if (!font(3112, "Font für 2D-Elemente", kFont2d)) return false;
      neu_zeichnen();
      return true;
    case 4:
      if (!font(3113, "Font für Bewehrungs-Elemente", kFontBew)) return false;
      neu_zeichnen();
      return true;
    case 5:
      if (!font(3114, "Font für FE-Elemente", kFontFe)) return false;
      neu_zeichnen();
      return true;
    case 6: {
      const std::int64_t e = wahl(3115, "Winkelbemaßung bei Biegeliste",
                                  {t(3116, "keine Bemaßung"), t(3117, "alle Winkel"),
                                   t(3128, "Winkel verschieden n*90°"), t(3216, "Winkel verschieden n*45°"),
                                   t(3217, "Winkel verschieden n*45° oder > 90°")},
                                  kdb::kopf_wert_i8(kBiegelisteWinkel) + 1);
      if (e == 0) return false;
      kdb::kopf_setzen_i8(kBiegelisteWinkel, e - 1);
      return true;
    }
    case 7:
      if (!faktor(3125, "Skalierungsfaktor für Linientypmusterlänge (Std.=1.0)", kLinientypSkal, 0.1, 10.0))
        return false;
      neu_zeichnen();
      return true;
    case 8:
      if (!farbmodus(3705, "Ausgabe der Linienfarbe", 3706, "nein: Farbe = Linienstärke", 3707,
                     "ja: Elementfarbe ausgeben", kLinienfarbe))
        return false;
      if (!farbmodus(3708, "Ausgabe der Textfarbe", 3709, "nein: Farbe = Textstärke", 3710,
                     "ja: Elementfarbe ausgeben", kTextfarbe))
        return false;
      if (!farbmodus(3050, "Ausgabe der Textelement-Farbe", 3051, "nein: Farbe = Textstärke", 3052,
                     "ja: Elementfarbe ausgeben", kTextelementfarbe))
        return false;
      neu_zeichnen();
      return true;
    case 9: {
      const std::int64_t e = wahl(3521, "Maßeinheit_Ausgabe", {t(3522, "Meter"), t(3523, "USA_inch"), t(3524, "ENG_inch")},
                                  kdb::kopf_wert_i8(kEinheit));
      if (e == 0) return false;
      kdb::kopf_setzen_i8(kEinheit, e);
      if (e >= 2) {
        const std::int64_t z = wahl(3606, "Ausgabe_Zollwerte", {t(3607, "als_Bruch"), t(3608, "mit_Kommastellen")},
                                    kdb::kopf_wert_i8(kZollAnzeige) + 1);
        if (z == 0) return false;
        kdb::kopf_setzen_i8(kZollAnzeige, z - 1);
      }
      if (PLANVOREIN.einheitzeichen) PLANVOREIN.einheitzeichen();
      neu_zeichnen();
      return true;
    }
    case 10: {
      if (!PLANVOREIN.stbq_norm) {
        meldung_out24(kbase::L1("Kommando in dieser Ausbaustufe nicht verfügbar"));
        return false;
      }
      std::int64_t norm = kdb::kopf_wert_i8(kNorm);
      if (PLANVOREIN.stbq_norm(norm) != 0) return false;
      kdb::kopf_setzen_i8(kNorm, norm);
      if (PLANVOREIN.stb_set_norm) PLANVOREIN.stb_set_norm(norm);
      if (PLANVOREIN.statusaus) PLANVOREIN.statusaus();
      return true;
    }
    default:
      return false;  // "-----": leave
  }
}

}  // namespace
}  // namespace kshell

int PLANVOREIN_DIALOG() {
  using namespace kshell;
  const std::int64_t w = wahl(3444, "Plan-Voreinstellungen",
                              {t(3798, "ändern"), t(3799, "speichern"), t(3800, "lesen")}, g_menue_wahl);
  if (w == 0) return 0;
  g_menue_wahl = w;
  if (w == 2) {
    if (!ja(3445, "AKTUELLE Voreinstellungen speichern?")) return 0;
    if (PLANVOREIN_SCHREIBEN() != 0) {
      // Never reported as stored when the database could not be written.
      meldung_out24(t(733, "Fehler beim Speichern"));
      return 1;
    }
    info(t(3446, "Die Planvoreinstellungen wurden gespeichert."));
    return 0;
  }
  if (w == 3) {
    if (!PLANVOREIN.check || PLANVOREIN.check(1) != 0) return 1;
    if (!ja(3801, "gespeicherte Voreinstellungen für AKTUELLEN Plan lesen?")) return 0;
    PLANVOREIN_LESEN();
    info(t(3802, "Die Planvoreinstellungen wurden gelesen."));
    neu_zeichnen();
    return 0;
  }
  const std::vector<std::string> zeilen = {
      "-----",
      t(3092, "Exp-Faktor Nicht-Text-Elemente"),
      t(3097, "Font für 2D-Elemente"),
      t(3098, "Font für Bw-Elemente"),
      t(3099, "Font für FE-Elemente"),
      t(3100, "BL_Winkel"),
      t(3124, "Skalierungsfaktor Linientypen"),
      t(3014, "Zuordnung Linienstärke"),
      t(3521, "Maßeinheit Ausgabe"),
      t(3612, "Stb-Bemessungsnorm"),
  };
  for (;;) {
    const std::int64_t e = wahl(3089, "Plan-Voreinstellungen ändern", zeilen, g_aendern_wahl);
    if (e == 0) return 0;
    g_aendern_wahl = e;
    if (!aendern(e)) return 0;
  }
}
