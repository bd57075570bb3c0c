// The presets dialog (system command 13): one setting changed at a time,
// the presets file rewritten after each completed change.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/savefile.h"
#include "core/base/winpath.h"
#include "core/drawdb/plansets.h"
#include "core/system/dialog_haken.h"
#include "core/system/system_blocks.h"
#include "graphics/farben.h"
#include "graphics/geraet.h"
#include "graphics/gks.h"
#include "plans/projekt.h"
#include "plans/standardordner.h"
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

// The folder dialog: a blank answer clears the folder; a folder that exists
// is taken (with a final "\") and the file written; one that does not is
// refused with "Pfad existiert nicht", and the setting and the file stay as
// they were. A folder the program writes into (`beschreiben`: the projects
// and variants) is refused as well when this user may not write there
// ("Pfad nicht beschreibbar (keine Schreibberechtigung): NAME"). The
// program's working folder is never changed. 'genommen' tells whether an
// answer was taken.
int ordner_dialog(int nr, const char* prompt, char* feld, std::int64_t& laenge, bool& genommen,
                  bool beschreiben = false) {
  genommen = false;
  if (!DIALOG.bsname) return 0;
  std::string wert(kbase::trim_right(std::string_view(feld, kCsyschPfad)));
  if (DIALOG.bsname(t(nr, prompt), wert, std::int64_t(kCsyschPfad)) != 0) return 0;
  wert = std::string(kbase::trim_right(wert));
  if (wert.size() > kCsyschPfad) wert.resize(kCsyschPfad);
  if (!wert.empty() && !kbase::is_directory(wert)) {
    meldung_out24(t(3079, "Pfad existiert nicht"));
    return 0;
  }
  if (const int grund = !wert.empty() && beschreiben ? kplan::ordner_schreibgrund(wert) : 0; grund != 0) {
    meldung_out24(kbase::failure_text(kbase::L1("Pfad nicht beschreibbar"), grund, wert));
    return 0;
  }
  pfad_setzen(feld, laenge, wert);
  genommen = true;
  return schreiben();
}

// A standard folder taken acts at once, as after the next start: a folder
// given becomes the current one, a cleared one leaves the current folder.
void standardordner_nehmen(const char* feld, std::int64_t laenge, std::string& standard, std::string& aktuell) {
  standard = pfad_von(feld, laenge);
  if (!standard.empty()) aktuell = standard;
}

// The file dialog of the list files (mesh catalogue, list heads): a file of
// the user folder by its name, or any file of the user's by its full path.
// The setting is the file as it is named on the disk: its name alone when
// it lies in the user folder, else its full path.
int datei_dialog(std::int64_t typ, std::string& setting, int meldung_nr, const char* meldung) {
  if (!DIALOG.qdatei) return 0;
  const std::string user = installordner() + "user\\";
  const auto voll = [&](const std::string& n) { return kbase::last_separator(n) > 0 ? n : user + n; };
  for (;;) {
    std::string name = voll(setting);
    if (DIALOG.qdatei(typ, name) != 0) return 0;
    name = std::string(kbase::trim_right(name));
    const std::string n = name.empty() ? std::string() : kbase::native_path(voll(name));
    struct stat st {};
    if (!n.empty() && ::stat(n.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
      const std::string echt = kbase::windows_path(n);
      const bool im_user = kbase::folder_part(echt) == kbase::windows_path(kbase::native_path(user));
      setting = im_user ? std::string(kbase::file_part(echt)) : echt;
      return schreiben();
    }
    meldung_out24(t(meldung_nr, meldung));
  }
}

// The colour table written after a change of screen colours. When it could
// not be written (said beside the work), the changed colours take the
// values the file still has again, in the table and on the screen: what is
// shown is what the next start shows. 0 written, 1 not.
struct Farbe {
  int i;
  std::int64_t r, g, b;
};
Farbe farbe_von(int i) { return {i, BFARBEN_CAD.rot[i], BFARBEN_CAD.gruen[i], BFARBEN_CAD.blau[i]}; }
int farbtabelle_schreiben(const std::vector<Farbe>& vorher) {
  if (FARBTABELLE_SCHREIBEN(schreibpfad(installordner(), "BFARBEN.CAD"), kFarbeinheit) == 0) return 0;
  for (const Farbe& f : vorher) {
    BFARBEN_CAD.rot[f.i] = f.r;
    BFARBEN_CAD.gruen[f.i] = f.g;
    BFARBEN_CAD.blau[f.i] = f.b;
    W_S_FARBE(f.i, int(f.r), int(f.g), int(f.b), int(BFARBEN_CAD.breite[f.i]));
  }
  if (DIALOG.bildinit) DIALOG.bildinit(1);
  return 1;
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
    const Farbe vorher = farbe_von(i);
    int r = int(vorher.r), g = int(vorher.g), b = int(vorher.b), s = 1;
    W_FARBE_WAEHLEN(i, r, g, b, s);
    if (s != 0) continue;
    BFARBEN_CAD.rot[i] = r;
    BFARBEN_CAD.gruen[i] = g;
    BFARBEN_CAD.blau[i] = b;
    if (farbtabelle_schreiben({vorher}) != 0) return 1;
  }
}

// The pen file written after a change of printer colours; when it could
// not be written (said beside the work) the pens take the values the file
// still has again. 0 written, 1 not.
int stiftdatei_schreiben(const PFARBEN_CAD_t& vorher) {
  if (GKPFSC() == 0) return 0;
  PFARBEN_CAD = vorher;
  return 1;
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
    const auto vorher = std::make_unique<PFARBEN_CAD_t>(PFARBEN_CAD);
    GKSPEN(p, rr, gg, bb);
    if (stiftdatei_schreiben(*vorher) != 0) return 1;
  }
}

int druckerfarben_wie_bildschirm() {
  const std::int64_t w = wahl(3032, "ACHTUNG: Sämtliche Druckerfarben werden überschrieben!",
                              {t(3033, "abbrechen"), t(3034, "überschreiben")}, 1);
  if (w != 2) return 0;
  const auto vorher = std::make_unique<PFARBEN_CAD_t>(PFARBEN_CAD);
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
  return stiftdatei_schreiben(*vorher);
}

int rollenfarben() {
  static const Eintrag rollen[] = {
      {3036, "Fenster_o+u_innen"}, {3037, "Fenster_o+u_R_hell"}, {3038, "Fenster_o+u_R_dunkel"},
      {3039, "Menü_innen"}, {3040, "Menü_R_hell"}, {3041, "Menü_R_dunkel"}, {3042, "Cursor"},
      {3043, "Auswahl/Untermenü"}, {3044, "Meldung/Kommando"}, {3045, "Menü-Überschrift"},
      {3046, "Selektion"}, {3047, "Löschen/Hintergrund"}, {3048, "Planrahmen"}};
  std::vector<std::string> zeilen;
  for (const Eintrag& e : rollen) zeilen.push_back(t(e.nr, e.text));
  std::vector<Farbe> vorher;
  for (int k = 1; k <= int(std::size(rollen)); ++k) vorher.push_back(farbe_von(969 + k));
  for (;;) {
    const std::int64_t k = wahl(3035, "Wahl", zeilen, g_letzte_rolle);
    if (k == 0) {
      if (farbtabelle_schreiben(vorher) != 0) return 1;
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

// The system files of the language folder, read again.
int systemdateien_lesen() {
  for (int (*lesen)() : {&TEXTE_LES, &KOMMANDO_LES, &MAKRO_LES, &MENUE_LES, &MENUESYS_LES, &TOOLBARH_LES, &TOOLBARV_LES})
    if (lesen() != 0) return 1;
  return 0;
}

// A language is taken only when its folder holds what the program needs;
// otherwise it is refused with a message and the language in use stays,
// with its commands, menus and texts.
int sprache() {
  const std::int64_t w = wahl(3076, "Sprache auswählen",
                              {t(3077, "DEUTSCH"), t(3078, "ENGLISH"), "FRANCAIS", "ITALIANO", "RUSSKI"},
                              CSYSI4.sprache);
  if (w == 0) return 0;
  if (const std::string fehlt = sprache_unvollstaendig(w); !fehlt.empty()) {
    meldung_out24(kbase::L1("Sprache nicht gewechselt, ") + fehlt);
    return 1;
  }
  const std::int64_t alt = CSYSI4.sprache;
  sprache_setzen(w);
  if (systemdateien_lesen() != 0) {
    // A file that is there but could not be read whole (noted in the error
    // file): the files of the language in use are read again.
    sprache_setzen(alt);
    systemdateien_lesen();
    meldung_out24(kbase::L1("Sprache nicht gewechselt, Fehler beim Lesen ihrer Dateien"));
    return 1;
  }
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
      // The drawing driver and the bitmap chooser get the folder only once
      // it was taken: an aborted or missing folder leaves theirs as it was.
      bool genommen = false;
      const int r = ordner_dialog(3624, "Bitmap-Verzeichnis (leer = Verzeichnis der Projektdatei)",
                                  CSYSCH.bitmappfad, CSYSCH.bitmappfad_laenge, genommen);
      if (!genommen) return r;
      const std::string b = pfad_von(CSYSCH.bitmappfad, CSYSCH.bitmappfad_laenge);
      W_S_BITMAPPFAD(b.c_str(), int(b.size()));
      PROJEKTPFADE.bitmappfad = b;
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
    case 10: {
      const bool projekt = w == 9;
      bool genommen = false;
      char* feld = projekt ? CSYSCH.projektpfad_std : CSYSCH.variantenpfad_std;
      std::int64_t& laenge = projekt ? CSYSCH.projektpfad_std_laenge : CSYSCH.variantenpfad_std_laenge;
      const int r = projekt ? ordner_dialog(3059, "Standard-Projektpfad (nichts=Startverzeichnis)", feld, laenge,
                                            genommen, true)
                            : ordner_dialog(3060, "Standard-Variantenpfad (nichts=Startverzeichnis)", feld, laenge,
                                            genommen, true);
      if (genommen) {
        if (projekt)
          standardordner_nehmen(feld, laenge, PROJEKTPFADE.projektpfad_std, PROJEKTPFADE.projektpfad);
        else
          standardordner_nehmen(feld, laenge, PROJEKTPFADE.variantenpfad_std, PROJEKTPFADE.variantenpfad);
      }
      return r;
    }
    case 11: {
      // The next plan command works in the mode chosen.
      bool geschrieben = false;
      const int r = schalter(CSYSI4.plaene_je_datei, 3061, "Pläne je Datei",
                             {t(3062, "VIELE_Pläne"), t(3063, "EIN_Plan")}, geschrieben);
      if (geschrieben) PROJEKTPFADE.plaene_je_datei = CSYSI4.plaene_je_datei;
      return r;
    }
    case 12: return datei_dialog(8, VOREIN_A.mattenkatalog, 3068, "Datei existiert nicht im user-Verzeichnis");
    case 13:
      info(t(3067, "Datei für Mattenlistenkopf"));
      return datei_dialog(101, VOREIN_A.mattenkopf, 3068, "Datei existiert nicht");
    case 14:
      info(t(3069, "Datei für Stahllistenkopf"));
      return datei_dialog(102, VOREIN_A.stahlkopf, 3068, "Datei existiert nicht");
    case 15: {
      if (!DIALOG.bstext) return 0;
      std::string a = kbase::pad(kbase::quoted_item(VOREIN_A.projekttext, 1024), 1024);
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
      // The unit the meshes are labelled and listed in now (the plan's) is
      // offered; the one chosen labels them at once and is kept with the
      // plan. Every completed choice redraws the plan, the same unit too.
      // (An abort leaves the presets' unit as it was.)
      bool geschrieben = false;
      const std::int64_t alt = VOREIN_A.verlegeeinheit;
      if (MATTEN_VERLEGEART == 0 || MATTEN_VERLEGEART == 1) VOREIN_A.verlegeeinheit = MATTEN_VERLEGEART;
      const int r = schalter(VOREIN_A.verlegeeinheit, 3064, "Verlegung von:",
                             {t(3065, "Betonstahlmatten(cm)"), t(3066, "Trapezblechen(mm)")}, geschrieben);
      if (geschrieben) MATTEN_VERLEGEART = VOREIN_A.verlegeeinheit;
      else VOREIN_A.verlegeeinheit = alt;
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
      // Taken whole as offered, as the names are.
      if (!DIALOG.bsname) return 0;
      std::string a(CSYSCH.vortext_dateiname, sizeof CSYSCH.vortext_dateiname);
      if (DIALOG.bsname(t(3779, "Vortext Dateiname"), a, 80) != 0) return 0;
      kbase::put_fixed(CSYSCH.vortext_dateiname, sizeof CSYSCH.vortext_dateiname, a);
      return schreiben();
    }
    default: return 0;
  }
}
