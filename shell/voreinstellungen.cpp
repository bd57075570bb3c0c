#include "shell/voreinstellungen.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/savefile.h"
#include "core/base/winpath.h"
#include "core/drawdb/plansets.h"
#include "core/system/errorfile.h"
#include "core/system/system_blocks.h"
#include "dialogue/bild_haken.h"
#include "graphics/bild_haken.h"
#include "graphics/geraet.h"
#include "graphics/gks.h"
#include "platform/dienste.h"
#include "platform/einstellungswerte.h"
#include "platform/flaechen.h"
#include "platform/zeichnen.h"
#include "shell/dialog_zugang.h"
#include "shell/sysdatei.h"

VOREIN_A_t VOREIN_A;

namespace kshell {

namespace {
// A folder as its field keeps it: trimmed, with one separator at its end,
// cut to the field.
std::string ordner_form(std::string wert) {
  wert = std::string(kbase::trim_right(wert));
  if (!wert.empty() && wert.back() != '\\' && wert.back() != '/') wert += '\\';
  if (wert.size() > kCsyschPfad) wert.resize(kCsyschPfad);
  return wert;
}
}  // namespace

void pfad_setzen(char* feld, std::int64_t& laenge, std::string wert) {
  wert = ordner_form(std::move(wert));
  kbase::put_fixed(feld, kCsyschPfad, wert);
  laenge = std::int64_t(wert.size());
}

std::string pfad_von(const char* feld, std::int64_t laenge) {
  const std::size_t n = std::size_t(std::max<std::int64_t>(0, std::min<std::int64_t>(laenge, kCsyschPfad)));
  return std::string(kbase::trim_right(std::string_view(feld, n)));
}

const std::array<Voreinstellungszeile, kVoreinZeilen + 1>& voreinstellungszeilen() {
  constexpr std::int64_t klein = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t gross = std::numeric_limits<std::int64_t>::max();
  static constexpr std::array<Voreinstellungszeile, kVoreinZeilen + 1> tabelle = {{
      {'k', nullptr, nullptr, 0, 0, 0, 0},
      {'k', nullptr, nullptr, 0, 0, 0, 0},
      {'k', nullptr, nullptr, 0, 0, 0, 0},
      {'g', "Anzahl Minuten für automatische Sicherung in *.S64 Datei", "Sicherungszeit", 0, 99, 0, 0},
      {'g', "Anzeige Auswahl: 0 = Standard  1 = mit Bitmap", "Auswahl-Anzeige", 0, 1, 0, 0},
      {'g', "picken der auswahl genau = 1, nur vertikaler cursor = 2", "Auswahl-Modus", 1, 2, 0, 0},
      {'g', "wenn windowsmuster benutzt werden sollen = 1, sonst 0", "Windows Muster", 0, 1, 0, 0},
      {'t', nullptr, "Standard-Projektpfad", 0, 0, 0, 0},
      {'t', nullptr, "Standard-Variantenpfad", 0, 0, 0, 0},
      {'g', "mehrere pläne in eine datei = 0, nur ein plan = 1", "Pläne je Datei", 0, 1, 0, 0},
      {'g', "Mattenmasse in mm = 1,  sonst = 0", "Trapezblech", 0, 1, 0, 0},
      {'t', nullptr, "Datei_ML_Kopf", 0, 0, 0, 0},
      {'t', nullptr, "Datei_SL_Kopf", 0, 0, 0, 0},
      {'t', nullptr, "Projekttext", 0, 0, 0, 0},
      {'g', "font für matten- und stahllistenkopf", "Font_ML/SL_Kopf", klein, gross, 0, 0},
      {'g', "font für matten- und stahlliste", "Font_ML/SL", klein, gross, 0, 0},
      {'g', "font für statikblattkopf", "Font_Blattkopf", klein, gross, 0, 0},
      {'r', "faktor für die vergrößerung beim dynamischen zoom", "Zoom_Faktor_dynamisch", 0, 0, 0.01, 0.5},
      {'r', "faktor für die vergrößerung beim dynamischen pan", "Pan_Faktor_dynamisch", 0, 0, 0.01, 0.5},
      {'g', "Einstellung der aktuellen Sprache 1=DEU 2=ENG", "Sprache", 1, 5, 0, 0},
      {'g', "Linienbreiten-Simulation 1=ein 0=aus", "Linienbreitensimulation", 0, 1, 0, 0},
      {'g', "beep bei Fehler 1=ein 0=aus", "Fehler_beep", 0, 2, 0, 0},
      {'t', nullptr, "Datei_ML", 0, 0, 0, 0},
      {'g', "pfadausgabe auf dem plan  0=nein  1=ja", "Pfadausgabe", 0, 1, 0, 0},
      {'t', nullptr, "Bitmap-Verzeichnis", 0, 0, 0, 0},
      {'g', "text am cursor anzeigen  0=nein  1=ja", "Cursortext", 0, 1, 0, 0},
      {'r', "faktor für die texthoehe des auswahltextes", "Faktor Texthöhe Auswahltext", 0, 0, 0.1, 5.0},
      {'g', "testzeit fuer einen doppelklick (std. = 20 ms)", "Doppelklick", 0, 100, 0, 0},
      {'g', "font auswahltext (std.vektorfont = -1,arial = 1003)", "Font Auswahltext", klein, gross, 0, 0},
      {'r', "faktor pick abstand in % der bildschirmbreite (std. = 0.003)", "Pick-Fangweite", 0, 0, 0.001, 0.009},
      {'t', nullptr, "Vortext Dateiname", 0, 0, 0, 0},
  }};
  return tabelle;
}

namespace {

const Voreinstellungszeile& form(int zeile) { return voreinstellungszeilen()[std::size_t(zeile)]; }

// The first value of a line in free format: the text up to a blank, comma
// or slash.
std::string erster_wert(const std::string& z) {
  std::size_t a = z.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  std::size_t e = z.find_first_of(" ,/", a);
  return z.substr(a, e == std::string::npos ? std::string::npos : e - a);
}

// The number line whose comment a line of the file carries (its first
// value aside): 0 for none.
int kommentar_zeile(const std::string& z) {
  const std::size_t a = z.find_first_not_of(' ');
  const std::size_t e = a == std::string::npos ? a : z.find_first_of(" ,/", a);
  if (e == std::string::npos) return 0;
  std::string_view rest = kbase::trim_right(std::string_view(z).substr(e));
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  for (int k = 3; k <= kVoreinZeilen; ++k)
    if (form(k).kommentar && rest == kbase::L1(form(k).kommentar)) return k;
  return 0;
}

std::string anzahl_zeilen(std::size_t n, const char* eine, const char* mehrere) {
  return n == 1 ? std::string(eine) : std::to_string(n) + " " + mehrere;
}

// Which line of the file holds each setting (1-based, 0: none). The number
// lines are found by their comments, so that a line missing or added
// shifts nothing beyond the next number line: between two such lines the
// text lines are taken in order when their count is right, and none of
// them otherwise (a missing or added line cannot be placed among texts).
// A line without its comment (a file a user wrote by hand) counts by its
// place. What does not fit is added to `was` (the file's line, why).
using Befund = std::vector<std::pair<std::size_t, std::string>>;
std::array<std::size_t, kVoreinZeilen + 1> zeilen_zuordnen(const std::vector<std::string>& z, Befund& was) {
  std::array<std::size_t, kVoreinZeilen + 1> von{};
  std::size_t vor_datei = 0;
  int vor_eintrag = 0;
  for (std::size_t i = 1; i <= z.size() + 1; ++i) {
    const bool ende = i > z.size();
    const int k = ende ? kVoreinZeilen + 1 : kommentar_zeile(z[i - 1]);
    if (k <= vor_eintrag) continue;
    const std::size_t dateizeilen = i - 1 - vor_datei;
    const std::size_t eintraege = std::size_t(k - 1 - vor_eintrag);
    if (dateizeilen == eintraege || ende) {
      for (std::size_t n = 0; n < std::min(dateizeilen, eintraege); ++n)
        von[std::size_t(vor_eintrag) + 1 + n] = vor_datei + 1 + n;
      // The file ends before its last lines (cut, or of an older layout),
      // or holds none at all.
      if (ende && dateizeilen < eintraege) was.emplace_back(z.size() + 1, z.empty() ? "Datei leer" : "Datei endet davor");
    } else if (k > 3) {
      std::string warum = dateizeilen < eintraege
                              ? anzahl_zeilen(eintraege - dateizeilen, "Zeile fehlt", "Zeilen fehlen")
                              : anzahl_zeilen(dateizeilen - eintraege, "Zeile zu viel", "Zeilen zu viel");
      // Several settings lose their lines for one line missing or added:
      // each of them is named.
      if (eintraege > 1) {
        warum += ", betrifft ";
        for (int n = vor_eintrag + 1; n < k; ++n)
          warum += std::string(n == vor_eintrag + 1 ? "" : n + 1 < k ? ", " : " und ") + form(n).name;
      }
      was.emplace_back(vor_datei + 1, warum);
    }
    if (!ende) von[std::size_t(k)] = i;
    vor_datei = i;
    vor_eintrag = k;
  }
  return von;
}

std::string zahl_zeile(std::int64_t v, const char* kommentar) {
  char b[32];
  std::snprintf(b, sizeof b, " %7lld  ", static_cast<long long>(v));
  return b + kbase::L1(kommentar) + "\n";
}

std::string reell_zeile(double v, const char* kommentar) {
  char b[48];
  std::snprintf(b, sizeof b, " %8.4f  ", v);
  return b + kbase::L1(kommentar) + "\n";
}

std::string text_zeile(std::string_view t) { return std::string(kbase::trim_right(t)) + "\n"; }

// The bitmap folder a line 24 names: a folder without drive or root (the
// shipped file names "bitmap\") lies in the installation folder, not in
// whatever folder the program was started from; blank stays blank: the
// project's folder.
std::string bitmapordner(std::string_view zeile) {
  std::string o(kbase::trim_right(zeile));
  if (!o.empty() && o[0] != '\\' && o[0] != '/' && !(o.size() >= 2 && o[1] == ':')) o = installordner() + o;
  return o;
}

// Takes the setting of a line that fits its form: the whole number n or
// the real r of a number line, the text z of a text line.
void einstellung_nehmen(int zeile, const std::string& z, std::int64_t n, double r) {
  switch (zeile) {
    case 3: CSYSI4.sicherungszeit = n; break;
    case 4: CSYSI4.auswahl_anzeige = n; break;
    case 5: VOREIN_A.auswahl_pickmodus = n; break;
    case 6: VOREIN_A.windows_muster = n; break;
    case 7: pfad_setzen(CSYSCH.projektpfad_std, CSYSCH.projektpfad_std_laenge, z); break;
    case 8: pfad_setzen(CSYSCH.variantenpfad_std, CSYSCH.variantenpfad_std_laenge, z); break;
    case 9: CSYSI4.plaene_je_datei = n; break;
    case 10: VOREIN_A.verlegeeinheit = n; break;
    case 11:
      if (kbase::used_length(z)) VOREIN_A.mattenkopf = std::string(kbase::trim_right(z));
      break;
    case 12:
      if (kbase::used_length(z)) VOREIN_A.stahlkopf = std::string(kbase::trim_right(z));
      break;
    case 13: VOREIN_A.projekttext = kbase::pad(z, kProjekttext); break;
    case 14: VOREIN_A.font_listenkopf = n; break;
    case 15: VOREIN_A.font_liste = n; break;
    case 16: VOREIN_A.font_blattkopf = n; break;
    case 17: VOREIN_A.zoomfaktor = r; break;
    case 18: VOREIN_A.panfaktor = r; break;
    case 19:
      // A language whose folder lacks what the program needs (a file of an
      // older version may name one) would leave it without its commands:
      // German stays, and the error file says why.
      if (n != 1) {
        if (const std::string fehlt = sprache_unvollstaendig(n); !fehlt.empty()) {
          GKSTERR("Sprache " + std::to_string(n) + " nicht benutzt, Deutsch:", fehlt);
          n = 1;
        }
      }
      W_S_SPRACHE(int(n));
      sprache_setzen(n);
      GKSTINFO("Speech directory:", sprachordner());
      break;
    case 20:
      CSYSI4.linienbreite_sim = n;
      W_S_LINIENBREITE(int(n));
      break;
    case 21:
      CSYSI4.fehler_beep = n;
      GKSBEP(n);
      break;
    case 22:
      if (kbase::used_length(z)) VOREIN_A.mattenkatalog = std::string(kbase::trim_right(z));
      break;
    case 23: CSYSI4.pfadausgabe = n; break;
    case 24: {
      VOREIN_A.bitmapordner = std::string(kbase::trim_right(z));
      pfad_setzen(CSYSCH.bitmappfad, CSYSCH.bitmappfad_laenge, bitmapordner(z));
      const std::string b = pfad_von(CSYSCH.bitmappfad, CSYSCH.bitmappfad_laenge);
      W_S_BITMAPPFAD(b.c_str(), int(b.size()));
      GKSTINFO("Bitmap path:", b);
      break;
    }
    case 25: CSYSI4.cursortext = n; break;
    case 26: CSYSI4.auswahl_textfaktor = r; break;
    case 27: CSYSI4.doppelklick_ms = n; break;
    case 28: CSYSI4.auswahl_font = n; break;
    case 29:
      VOREIN_A.pickweite = r;
      GKS_ARBEITSPLATZ.pickapertur = r;  // the kernel's pick aperture
      break;
    case 30: kbase::put_fixed(CSYSCH.vortext_dateiname, sizeof CSYSCH.vortext_dateiname, z); break;
  }
}

}  // namespace

void voreinstellungen_start() {
  VOREIN_A = VOREIN_A_t{};
  CSYSI4.sicherungszeit = 5;
  CSYSI4.auswahl_anzeige = 1;
  pfad_setzen(CSYSCH.projektpfad_std, CSYSCH.projektpfad_std_laenge, "");
  pfad_setzen(CSYSCH.variantenpfad_std, CSYSCH.variantenpfad_std_laenge, "");
  CSYSI4.plaene_je_datei = 0;
  CSYSI4.linienbreite_sim = 0;
  CSYSI4.fehler_beep = 1;
  CSYSI4.pfadausgabe = 0;
  pfad_setzen(CSYSCH.bitmappfad, CSYSCH.bitmappfad_laenge, bitmapordner(VOREIN_A.bitmapordner));
  CSYSI4.cursortext = 1;
  CSYSI4.auswahl_textfaktor = 1.0;
  CSYSI4.doppelklick_ms = 20;
  CSYSI4.auswahl_font = 1003;
  std::memset(CSYSCH.vortext_dateiname, ' ', sizeof CSYSCH.vortext_dateiname);
  sprache_setzen(1);
}

void vorgaben_weitergeben() {
  kgks::VORGABEN.cursortext = CSYSI4.cursortext;
  kgks::VORGABEN.doppelklick = CSYSI4.doppelklick_ms;
  kgks::VORGABEN.zoomfaktor = VOREIN_A.zoomfaktor;
  kgks::VORGABEN.panfaktor = VOREIN_A.panfaktor;
  kgks::VORGABEN.auswahl_anzeige = CSYSI4.auswahl_anzeige;
  // The choice panel is answered by a click on its entries: a click during
  // a choice prompt picks.
  kgks::VORGABEN.wahl_pick = CSYSI4.auswahl_anzeige == 1 ? 1 : 0;
  kdialog::WERTE.auswahlmodus = VOREIN_A.auswahl_pickmodus;
  kdialog::WERTE.font_auswahltext = CSYSI4.auswahl_font;
  kdialog::WERTE.faktor_texthoehe_auswahl = CSYSI4.auswahl_textfaktor;
}

}  // namespace kshell

void VOREIN_A_LESEN() {
  using namespace kshell;
  voreinstellungen_start();
  // Whatever the file gave (or the start values when it ends early).
  struct Weitergabe {
    ~Weitergabe() {
      vorgaben_weitergeben();
      // The laying unit is the mesh module's word, until a plan read brings
      // the one stored with its catalogue.
      MATTEN_VERLEGEART = VOREIN_A.verlegeeinheit;
    }
  } weitergabe;
  GKSBEP(CSYSI4.fehler_beep);
  std::string pfad;
  if (SYSDATEI_SUCHEN(kVoreinDatei, installordner(), pfad) != 0) return;
  detail::Textdatei d;
  if (detail::benutzertext_lesen(pfad, kVoreinDateiname, kVoreinDatei, d) != 0) return;
  // Each setting from its line (zeilen_zuordnen): one whose line does not
  // fit keeps its start value, the others take what the file gives, and
  // what did not fit is said once with the file and the line; it holds in
  // the status line until the file is written again.
  Befund befund;
  const auto von = zeilen_zuordnen(d.zeilen, befund);
  std::size_t startwerte = 0;
  for (int zeile = 3; zeile <= kVoreinZeilen; ++zeile) {
    const std::size_t dateizeile = von[std::size_t(zeile)];
    if (dateizeile == 0) {
      ++startwerte;
      continue;
    }
    std::string z = d.zeilen[dateizeile - 1];
    if (z.size() > kVoreinDateiname) z.resize(kVoreinDateiname);
    const Voreinstellungszeile& f = form(zeile);
    std::int64_t n = 0;
    double r = 0;
    // The reader has made a control character '?': the line is said as one
    // that holds it.
    const bool steuer = d.steuerspalte[dateizeile - 1] != 0;
    std::string warum = steuer         ? std::string("Steuerzeichen")
                        : f.art == 'g' ? ganzzahl_lesen(erster_wert(z), f.g_unten, f.g_oben, n)
                        : f.art == 'r' ? zahl_lesen(erster_wert(z), f.r_unten, f.r_oben, r)
                                       : name_pruefen(z);
    if (warum.empty()) {
      einstellung_nehmen(zeile, z, n, r);
    } else {
      befund.emplace_back(dateizeile, warum);
      ++startwerte;
    }
  }
  std::stable_sort(befund.begin(), befund.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> was;
  for (const auto& [zeile, warum] : befund) was.push_back(zeile_warum(std::int64_t(zeile), warum));
  einstellungen_beschaedigt("Voreinstellungen",
                            kbase::native_path(schreibpfad(installordner(), kVoreinDatei), kbase::PathUse::write),
                            kbase::native_path(pfad), was, startwerte);
}

int VOREIN_A_SCHREIBEN() {
  using namespace kshell;
  const auto k = [](int zeile) { return form(zeile).kommentar; };
  std::string s;
  s += kbase::L1("Datei für allgemeine Voreinstellungen von WinKALMO") + "\n";
  s += std::string(50, '-') + "\n";
  s += zahl_zeile(CSYSI4.sicherungszeit, k(3));
  s += zahl_zeile(CSYSI4.auswahl_anzeige, k(4));
  s += zahl_zeile(VOREIN_A.auswahl_pickmodus, k(5));
  s += zahl_zeile(VOREIN_A.windows_muster, k(6));
  s += text_zeile(pfad_von(CSYSCH.projektpfad_std, CSYSCH.projektpfad_std_laenge));
  s += text_zeile(pfad_von(CSYSCH.variantenpfad_std, CSYSCH.variantenpfad_std_laenge));
  s += zahl_zeile(CSYSI4.plaene_je_datei, k(9));
  s += zahl_zeile(VOREIN_A.verlegeeinheit, k(10));
  s += text_zeile(VOREIN_A.mattenkopf);
  s += text_zeile(VOREIN_A.stahlkopf);
  s += text_zeile(VOREIN_A.projekttext);
  s += zahl_zeile(VOREIN_A.font_listenkopf, k(14));
  s += zahl_zeile(VOREIN_A.font_liste, k(15));
  s += zahl_zeile(VOREIN_A.font_blattkopf, k(16));
  s += reell_zeile(VOREIN_A.zoomfaktor, k(17));
  s += reell_zeile(VOREIN_A.panfaktor, k(18));
  s += zahl_zeile(CSYSI4.sprache, k(19));
  s += zahl_zeile(CSYSI4.linienbreite_sim, k(20));
  s += zahl_zeile(CSYSI4.fehler_beep, k(21));
  s += text_zeile(VOREIN_A.mattenkatalog);
  s += zahl_zeile(CSYSI4.pfadausgabe, k(23));
  // The bitmap folder keeps the form its line had while it is the folder
  // that line names ("bitmap\" stays relative to the installation), with
  // its final separator as every folder line.
  const std::string bitmap = pfad_von(CSYSCH.bitmappfad, CSYSCH.bitmappfad_laenge);
  s += text_zeile(ordner_form(bitmapordner(VOREIN_A.bitmapordner)) == bitmap ? ordner_form(VOREIN_A.bitmapordner)
                                                                              : bitmap);
  s += zahl_zeile(CSYSI4.cursortext, k(25));
  s += reell_zeile(CSYSI4.auswahl_textfaktor, k(26));
  s += zahl_zeile(CSYSI4.doppelklick_ms, k(27));
  s += zahl_zeile(CSYSI4.auswahl_font, k(28));
  s += reell_zeile(VOREIN_A.pickweite, k(29));
  s += text_zeile(std::string_view(CSYSCH.vortext_dateiname, sizeof CSYSCH.vortext_dateiname));
  return einstellung_sichern(schreibpfad(installordner(), kVoreinDatei), s);
}
