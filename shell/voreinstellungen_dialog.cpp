// The presets dialog (system command 13): one setting changed at a time,
// the presets file rewritten after each completed change.
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/sysservice.h"
#include "core/base/winpath.h"
#include "core/system/dialog_haken.h"
#include "core/system/system_blocks.h"
#include "graphics/farben.h"
#include "graphics/geraet.h"
#include "graphics/gks.h"
#include "platform/dienste.h"
#include "platform/flaechen.h"
#include "platform/zeichnen.h"
#include "shell/bildschirmmenue.h"
#include "shell/dialog_zugang.h"
#include "shell/kommandodateien.h"
#include "shell/menueleiste.h"
#include "shell/sprachgrammatik.h"
#include "shell/sysdatei.h"
#include "shell/texte.h"
#include "shell/voreinstellungen.h"

namespace kshell {
namespace {

constexpr std::int64_t kFarbeinheit = 15;  // the general sequential unit

std::int64_t g_letzte_wahl = 1;     // entry chosen last
std::int64_t g_letzte_farbe = 1;    // screen colour chosen last
std::int64_t g_letzter_stift = 0;   // printer pen chosen last
std::int64_t g_letzte_rolle = 1;    // role colour chosen last

struct Eintrag {
  int nr;
  const char* text;
};
constexpr std::array<Eintrag, 29> kEintraege = {{
    {3009, "Bildschirm-Farbpalette"}, {3010, "Drucker-Farbpalette"},
    {3011, "Druckerfarben wie Bildschirmfarben"}, {3012, "WinKALMO-Farben"},
    {3013, "Sicherungszeit"}, {3623, "Bitmap-Verzeichnis"}, {3015, "Auswahl-Modus"},
    {3016, "Windows Muster"}, {3017, "Standard-Projektpfad"}, {3018, "Standard-Variantenpfad"},
    {3019, "Pläne je Datei"}, {3020, "Datei_ML"}, {3021, "Datei_ML_Kopf"}, {3022, "Datei_SL_Kopf"},
    {3023, "Projekttext"}, {3024, "Font_ML/SL"}, {3025, "Font_Blattkopf"},
    {3026, "Zoom_Faktor_dynamisch"}, {3027, "Pan_Faktor_dynamisch"}, {3028, "Sprache"},
    {3447, "Linienbreitensimulation"}, {3467, "Fehler_beep"}, {3384, "Trapezblech"},
    {3542, "Pfadausgabe"}, {3730, "Cursortext"}, {3733, "Auswahl-Anzeige"}, {3743, "Doppelklick"},
    {3776, "Pick-Fangweite"}, {3779, "Vortext Dateiname"},
}};

std::string t(int nr, const char* utf8) { return text_nr(nr, kbase::L1(utf8)); }

// A choice; the entry chosen (1..n), or 0 when aborted.
std::int64_t wahl(int nr, const char* titel, std::vector<std::string> zeilen, std::int64_t vorwahl) {
  if (!DIALOG.bswahld) return 0;
  std::int64_t w = vorwahl < 1 || vorwahl > std::int64_t(zeilen.size()) ? 1 : vorwahl;
  if (DIALOG.bswahld(t(nr, titel), zeilen, w) != 0) return 0;
  return w;
}

int schreiben() {
  vorgaben_weitergeben();
  return VOREIN_A_SCHREIBEN();
}

void info(const std::string& text) {
  if (kdialog::HAKEN.out24i) kdialog::HAKEN.out24i(0, text);
}

// The folder dialog: 0 also when the folder does not exist (then the file is
// not written). 'geschrieben' tells whether the file was written.
int ordner_dialog(int nr, const char* prompt, char* feld, std::int64_t& laenge, bool& geschrieben) {
  geschrieben = false;
  if (!DIALOG.bstext) return 0;
  std::string a(feld, kCsyschPfad);
  if (DIALOG.bstext(t(nr, prompt), a, std::int64_t(kCsyschPfad)) != 0) return 0;
  a = kbase::pad(a, kCsyschPfad);
  std::string wert(kbase::trim_right(a));
  if (wert.empty()) {
    std::memset(feld, ' ', kCsyschPfad);
    laenge = 0;
    geschrieben = true;
    return schreiben();
  }
  kbase::put_fixed(feld, kCsyschPfad, wert);
  laenge = std::int64_t(wert.size());
  if (VERZ_WECHSELN(wert) != 0) {
    meldung_out24(t(3079, "Pfad existiert nicht"));
    return 0;
  }
  if (wert.back() != '\\' && wert.back() != '/' && wert.size() < kCsyschPfad) {
    wert += '\\';
    kbase::put_fixed(feld, kCsyschPfad, wert);
    laenge = std::int64_t(wert.size());
  }
  geschrieben = true;
  return schreiben();
}

int ordner_dialog(int nr, const char* prompt, char* feld, std::int64_t& laenge) {
  bool geschrieben = false;
  return ordner_dialog(nr, prompt, feld, laenge, geschrieben);
}

// The file dialog of the list files: the name of a file in the user folder.
int datei_dialog(std::int64_t typ, std::string& setting, int meldung_nr, const char* meldung) {
  if (!DIALOG.qdatei) return 0;
  const std::string user = installordner() + "user\\";
  for (;;) {
    std::string name = user + setting;
    if (DIALOG.qdatei(typ, name) != 0) return 0;
    name = std::string(kbase::trim_right(name));
    if (!name.empty() && kbase::path_exists(user + name)) {
      setting = name;
      return schreiben();
    }
    meldung_out24(t(meldung_nr, meldung));
  }
}

int bildschirmfarben() {
  for (;;) {
    if (!DIALOG.bsattwahl ||
        DIALOG.bsattwahl(t(3029, "Bildschimfarbe auswählen"), 6, g_letzte_farbe) != 0) {
      if (DIALOG.bildinit) DIALOG.bildinit(1);
      return 0;
    }
    const int i = int(g_letzte_farbe);
    if (i < 0 || i >= kFarben) continue;
    int r = int(BFARBEN_CAD.rot[i]), g = int(BFARBEN_CAD.gruen[i]), b = int(BFARBEN_CAD.blau[i]), s = 1;
    W_FARBE_WAEHLEN(i, r, g, b, s);
    if (s != 0) continue;
    BFARBEN_CAD.rot[i] = r;
    BFARBEN_CAD.gruen[i] = g;
    BFARBEN_CAD.blau[i] = b;
    if (FARBTABELLE_SCHREIBEN(schreibpfad(installordner(), "BFARBEN.CAD"), kFarbeinheit) != 0) return 1;
  }
}

int druckerfarben() {
  for (;;) {
    if (!DIALOG.bsintd || DIALOG.bsintd(t(3030, "Druckerfarbe wählen (0-290)"), g_letzter_stift, 0, 290) != 0)
      return 0;
    const std::int32_t p = std::int32_t(g_letzter_stift);
    std::int32_t r = 0, g = 0, b = 0;
    GKQPEN(p, r, g, b);
    int rr = r, gg = g, bb = b;
    if (!DIALOG.farbe_fragen || DIALOG.farbe_fragen(rr, gg, bb) != 0) continue;
    GKSPEN(p, rr, gg, bb);
    GKPFSC();
  }
}

int druckerfarben_wie_bildschirm() {
  const std::int64_t w = wahl(3032, "ACHTUNG: Sämtliche Druckerfarben werden überschrieben!",
                              {t(3033, "abbrechen"), t(3034, "überschreiben")}, 1);
  if (w != 2) return 0;
  for (int i = 1; i < kFarben; ++i) {
    std::memcpy(PFARBEN_CAD.name[i], BFARBEN_CAD.name[i], kFarbnameLaenge);
    std::int64_t r = BFARBEN_CAD.rot[i], g = BFARBEN_CAD.gruen[i], b = BFARBEN_CAD.blau[i];
    if (r > 245 && g > 245 && b > 245) {
      r = g = b = 0;
    } else if (r < 9 && g < 9 && b < 9 && !(r < 0 && g < 0 && b < 0)) {
      r = g = b = 255;
    }
    GKSPEN(i, std::int32_t(r), std::int32_t(g), std::int32_t(b));
  }
  GKPFSC();
  return 0;
}

int rollenfarben() {
  static const Eintrag rollen[] = {
      {3036, "Fenster_o+u_innen"}, {3037, "Fenster_o+u_R_hell"}, {3038, "Fenster_o+u_R_dunkel"},
      {3039, "Menü_innen"}, {3040, "Menü_R_hell"}, {3041, "Menü_R_dunkel"}, {3042, "Cursor"},
      {3043, "Auswahl/Untermenü"}, {3044, "Meldung/Kommando"}, {3045, "Menü-Überschrift"},
      {3046, "Selektion"}, {3047, "Löschen/Hintergrund"}, {3048, "Planrahmen"}};
  std::vector<std::string> zeilen;
  for (const Eintrag& e : rollen) zeilen.push_back(t(e.nr, e.text));
  for (;;) {
    const std::int64_t k = wahl(3035, "Wahl", zeilen, g_letzte_rolle);
    if (k == 0) {
      if (FARBTABELLE_SCHREIBEN(schreibpfad(installordner(), "BFARBEN.CAD"), kFarbeinheit) != 0) return 1;
      if (DIALOG.bildinit) DIALOG.bildinit(1);
      return 0;
    }
    g_letzte_rolle = k;
    const int i = 969 + int(k);
    int r = int(BFARBEN_CAD.rot[i]), g = int(BFARBEN_CAD.gruen[i]), b = int(BFARBEN_CAD.blau[i]), s = 1;
    W_FARBE_WAEHLEN(i, r, g, b, s);
    if (s != 0) continue;
    BFARBEN_CAD.rot[i] = r;
    BFARBEN_CAD.gruen[i] = g;
    BFARBEN_CAD.blau[i] = b;
  }
}

int sprache() {
  const std::int64_t w = wahl(3076, "Sprache auswählen",
                              {t(3077, "DEUTSCH"), t(3078, "ENGLISH"), "FRANCAIS", "ITALIANO", "RUSSKI"},
                              CSYSI4.sprache);
  if (w == 0) return 0;
  sprache_setzen(w);
  for (int (*lesen)() : {&TEXTE_LES, &KOMMANDO_LES, &MAKRO_LES, &MENUE_LES, &MENUESYS_LES, &TOOLBARH_LES, &TOOLBARV_LES})
    if (lesen() != 0) return 1;
  SPRACHGRAMMATIK_SCHREIBEN();
  const int r = schreiben();
  W_S_SPRACHE(int(w));
  if (DIALOG.oberflaeche_neu) DIALOG.oberflaeche_neu();
  return r;
}

// Choice whose entry minus one is the setting; 'geschrieben' tells whether
// a choice was made and the file written.
int schalter(std::int64_t& setting, int nr, const char* titel, std::vector<std::string> zeilen,
             bool& geschrieben) {
  geschrieben = false;
  const std::int64_t w = wahl(nr, titel, std::move(zeilen), setting + 1);
  if (w == 0) return 0;
  setting = w - 1;
  geschrieben = true;
  return schreiben();
}

int schalter(std::int64_t& setting, int nr, const char* titel, std::vector<std::string> zeilen) {
  bool geschrieben = false;
  return schalter(setting, nr, titel, std::move(zeilen), geschrieben);
}

int ganzzahl(std::int64_t& setting, int nr, const char* prompt, std::int64_t unten, std::int64_t oben) {
  std::int64_t v = setting;
  if (!DIALOG.bsintd || DIALOG.bsintd(t(nr, prompt), v, unten, oben) != 0) return 0;
  setting = v;
  return schreiben();
}

int reell(double& setting, int nr, const char* prompt, double unten, double oben, std::int64_t dez) {
  double v = setting;
  if (!DIALOG.bsreald || DIALOG.bsreald(t(nr, prompt), v, unten, oben, dez) != 0) return 0;
  setting = v;
  return schreiben();
}

int font(std::int64_t& setting, int nr, const char* prompt) {
  std::int64_t f = setting;
  if (!DIALOG.liste_wahl || DIALOG.liste_wahl(t(nr, prompt), f) != 0) return 0;
  setting = f;
  return 1;  // chosen; the caller writes
}

}  // namespace
}  // namespace kshell

int VOREIN_A_DIALOG() {
  using namespace kshell;
  std::vector<std::string> zeilen;
  for (const Eintrag& e : kEintraege) zeilen.push_back(t(e.nr, e.text));
  const std::int64_t w = wahl(395, "Allg. Voreinstellungen", zeilen, g_letzte_wahl);
  if (w == 0) return 0;
  g_letzte_wahl = w;
  switch (w) {
    case 1: return bildschirmfarben();
    case 2: return druckerfarben();
    case 3: return druckerfarben_wie_bildschirm();
    case 4: return rollenfarben();
    case 5: return ganzzahl(CSYSI4.sicherungszeit, 3049, "Sicherungszeit in die *.s64-Datei in Minuten", 1, 99);
    case 6: {
      // The drawing driver gets the folder only once the file holds it: an
      // aborted or missing folder leaves the driver's folder as it was.
      bool geschrieben = false;
      const int r = ordner_dialog(3624, "Bitmap-Verzeichnis (leer = Verzeichnis der Projektdatei)",
                                  CSYSCH.bitmappfad, CSYSCH.bitmappfad_laenge, geschrieben);
      if (!geschrieben) return r;
      const std::string b(CSYSCH.bitmappfad, std::size_t(std::clamp<std::int64_t>(CSYSCH.bitmappfad_laenge, 0, kCsyschPfad)));
      W_S_BITMAPPFAD(b.c_str(), int(b.size()));
      return r;
    }
    case 7: {
      const std::int64_t a = wahl(3053, "Auswahlmodus",
                                  {t(3054, "Cursor_muss_genau_treffen"), t(3055, "nur_horizontaler_Cursor_maßgebend")},
                                  VOREIN_A.auswahl_pickmodus);
      if (a == 0) return 0;
      VOREIN_A.auswahl_pickmodus = a;
      return schreiben();
    }
    case 8:
      return schalter(VOREIN_A.windows_muster, 3056, "Windows-Muster",
                      {t(3057, "ohne_Windows_Muster"), t(3058, "mit_Windows_Muster")});
    case 9:
      return ordner_dialog(3059, "Standard-Projektpfad (nichts=Startverzeichnis)", CSYSCH.projektpfad_std,
                           CSYSCH.projektpfad_std_laenge);
    case 10:
      return ordner_dialog(3060, "Standard-Variantenpfad (nichts=Startverzeichnis)", CSYSCH.variantenpfad_std,
                           CSYSCH.variantenpfad_std_laenge);
    case 11:
      return schalter(CSYSI4.plaene_je_datei, 3061, "Pläne je Datei", {t(3062, "VIELE_Pläne"), t(3063, "EIN_Plan")});
    case 12: return datei_dialog(-8, VOREIN_A.mattenkatalog, 3068, "Datei existiert nicht im user-Verzeichnis");
    case 13:
      info(t(3067, "Datei für Mattenlistenkopf"));
      return datei_dialog(-101, VOREIN_A.mattenkopf, 3068, "Datei existiert nicht");
    case 14:
      info(t(3069, "Datei für Stahllistenkopf"));
      return datei_dialog(-102, VOREIN_A.stahlkopf, 3068, "Datei existiert nicht");
    case 15: {
      if (!DIALOG.bstext) return 0;
      std::string a = kbase::pad("\"" + std::string(kbase::trim_right(VOREIN_A.projekttext)) + "\"", 1024);
      if (DIALOG.bstext(t(3070, "Projekttext"), a, 1024) != 0) return 0;
      VOREIN_A.projekttext = kbase::pad(std::string_view(a).substr(0, std::min<std::size_t>(a.size(), kProjekttext)),
                                        kProjekttext);
      return schreiben();
    }
    case 16: {
      // Both fonts or neither: an abort of the second question keeps the first.
      std::int64_t kopf = VOREIN_A.font_listenkopf, liste = VOREIN_A.font_liste;
      if (font(kopf, 3071, "Font für Matten/StahllistenKOPF") == 0) return 0;
      if (font(liste, 3072, "Font für Matten/Stahlliste") == 0) return 0;
      VOREIN_A.font_listenkopf = kopf;
      VOREIN_A.font_liste = liste;
      return schreiben();
    }
    case 17:
      if (font(VOREIN_A.font_blattkopf, 3073, "Font für Blattkopf") == 0) return 0;
      return schreiben();
    case 18: return reell(VOREIN_A.zoomfaktor, 3074, "Faktor für dynamischen Zoom", 0.01, 0.5, 2);
    case 19: return reell(VOREIN_A.panfaktor, 3075, "Faktor für dynamischen Pan", 0.01, 0.5, 2);
    case 20: return sprache();
    case 21: {
      CSYSI4.linienbreite_sim = CSYSI4.linienbreite_sim == 0 ? 1 : 0;
      const int r = schreiben();
      W_S_LINIENBREITE(int(CSYSI4.linienbreite_sim));
      if (DIALOG.redraw) DIALOG.redraw();
      return r;
    }
    case 22: {
      bool geschrieben = false;
      const int r = schalter(CSYSI4.fehler_beep, 3467, "Fehler_beep",
                             {t(3468, "aus"), t(3469, "beep_kurz"), t(3470, "beep_lang")}, geschrieben);
      if (geschrieben) GKSBEP(CSYSI4.fehler_beep);
      return r;
    }
    case 23: {
      // Every completed choice redraws the plan, the same unit chosen again too.
      bool geschrieben = false;
      const int r = schalter(VOREIN_A.verlegeeinheit, 3064, "Verlegung von:",
                             {t(3065, "Betonstahlmatten(cm)"), t(3066, "Trapezblechen(mm)")}, geschrieben);
      if (geschrieben && DIALOG.planaus) DIALOG.planaus();
      return r;
    }
    case 24:
      return schalter(CSYSI4.pfadausgabe, 3542, "Pfadausgabe", {t(3543, "ohne_Pfad"), t(3544, "mit_pfad")});
    case 25: {
      std::int64_t a = CSYSI4.cursortext;
      if (!DIALOG.q_jn || DIALOG.q_jn(t(3731, "Text am Cursor ausgeben?"), a) != 0) return 0;
      CSYSI4.cursortext = a;
      return schreiben();
    }
    case 26: {
      const std::int64_t a = wahl(3733, "Auswahl-Anzeige", {t(3734, "Standard"), t(3735, "mit Bitmap")},
                                  CSYSI4.auswahl_anzeige + 1);
      if (a == 0) return 0;
      // The three answers are taken together: an abort of a later question
      // leaves all three settings as they were.
      std::int64_t schrift = CSYSI4.auswahl_font;
      if (font(schrift, 3748, "Font Auswahltext") == 0) return 0;
      double f = CSYSI4.auswahl_textfaktor;
      if (!DIALOG.bsreald || DIALOG.bsreald(t(3736, "Faktor Texthöhe Auswahltext"), f, 0.1, 5.0, 2) != 0) return 0;
      CSYSI4.auswahl_anzeige = a - 1;
      CSYSI4.auswahl_font = schrift;
      CSYSI4.auswahl_textfaktor = f;
      return schreiben();
    }
    case 27:
      return ganzzahl(CSYSI4.doppelklick_ms, 3742, "Testzeit fuer Doppelklick (Standard = 20 Millisekunden)", 0, 100);
    case 28: {
      const int r = reell(VOREIN_A.pickweite, 3777, "Faktor Pick-Fangweite (Standard = 0,003)", 0.001, 0.009, 3);
      GKS_ARBEITSPLATZ.pickapertur = VOREIN_A.pickweite;
      return r;
    }
    case 29: {
      if (!DIALOG.bstext) return 0;
      std::string a(CSYSCH.vortext_dateiname, sizeof CSYSCH.vortext_dateiname);
      if (DIALOG.bstext(t(3779, "Vortext Dateiname"), a, 80) != 0) return 0;
      kbase::put_fixed(CSYSCH.vortext_dateiname, sizeof CSYSCH.vortext_dateiname, a);
      return schreiben();
    }
    default: return 0;
  }
}
