#include "shell/voreinstellungen.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/base/fixtext.h"
#include "core/drawdb/plansets.h"
#include "core/system/errorfile.h"
#include "core/system/system_blocks.h"
#include "dialogue/bild_haken.h"
#include "graphics/bild_haken.h"
#include "graphics/geraet.h"
#include "graphics/gks.h"
#include "platform/dienste.h"
#include "platform/flaechen.h"
#include "platform/zeichnen.h"
#include "shell/dialog_zugang.h"
#include "shell/sysdatei.h"

VOREIN_A_t VOREIN_A;

namespace kshell {

void pfad_setzen(char* feld, std::int64_t& laenge, std::string wert) {
  wert = std::string(kbase::trim_right(wert));
  if (!wert.empty() && wert.back() != '\\' && wert.back() != '/') wert += '\\';
  if (wert.size() > kCsyschPfad) wert.resize(kCsyschPfad);
  kbase::put_fixed(feld, kCsyschPfad, wert);
  laenge = std::int64_t(wert.size());
}

std::string pfad_von(const char* feld, std::int64_t laenge) {
  const std::size_t n = std::size_t(std::max<std::int64_t>(0, std::min<std::int64_t>(laenge, kCsyschPfad)));
  return std::string(kbase::trim_right(std::string_view(feld, n)));
}

namespace {

// The first value of a line in free format: the text up to a blank, comma
// or slash.
std::string erster_wert(const std::string& z) {
  std::size_t a = z.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  std::size_t e = z.find_first_of(" ,/", a);
  return z.substr(a, e == std::string::npos ? std::string::npos : e - a);
}

bool ganz(const std::string& z, std::int64_t& wert) {
  const std::string t = erster_wert(z);
  if (t.empty()) return false;
  char* ende = nullptr;
  const long long v = std::strtoll(t.c_str(), &ende, 10);
  if (*ende != '\0') return false;
  wert = v;
  return true;
}

bool reell(const std::string& z, double& wert) {
  std::string t = erster_wert(z);
  if (t.empty()) return false;
  for (char& c : t)
    if (c == 'd' || c == 'D') c = 'e';
  char* ende = nullptr;
  const double v = std::strtod(t.c_str(), &ende);
  if (*ende != '\0') return false;
  wert = v;
  return true;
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
  pfad_setzen(CSYSCH.bitmappfad, CSYSCH.bitmappfad_laenge, installordner() + "bitmap\\");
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
  // Each line in turn; the first that is missing or cannot be read as its
  // value ends the reading, later settings keep their start values.
  for (std::size_t i = 0; i < d.zeilen.size() && i < 30; ++i) {
    std::string z = d.zeilen[i];
    if (z.size() > kVoreinDateiname) z.resize(kVoreinDateiname);
    const int zeile = int(i) + 1;
    std::int64_t n = 0;
    double r = 0;
    bool ok = true;
    switch (zeile) {
      case 1:
      case 2: break;
      case 3: ok = ganz(z, CSYSI4.sicherungszeit); break;
      case 4: ok = ganz(z, CSYSI4.auswahl_anzeige); break;
      case 5: ok = ganz(z, VOREIN_A.auswahl_pickmodus); break;
      case 6: ok = ganz(z, VOREIN_A.windows_muster); break;
      case 7: pfad_setzen(CSYSCH.projektpfad_std, CSYSCH.projektpfad_std_laenge, z); break;
      case 8: pfad_setzen(CSYSCH.variantenpfad_std, CSYSCH.variantenpfad_std_laenge, z); break;
      case 9: ok = ganz(z, CSYSI4.plaene_je_datei); break;
      case 10: ok = ganz(z, VOREIN_A.verlegeeinheit); break;
      case 11:
        if (kbase::used_length(z)) VOREIN_A.mattenkopf = std::string(kbase::trim_right(z));
        break;
      case 12:
        if (kbase::used_length(z)) VOREIN_A.stahlkopf = std::string(kbase::trim_right(z));
        break;
      case 13: VOREIN_A.projekttext = kbase::pad(z, kProjekttext); break;
      case 14: ok = ganz(z, VOREIN_A.font_listenkopf); break;
      case 15: ok = ganz(z, VOREIN_A.font_liste); break;
      case 16: ok = ganz(z, VOREIN_A.font_blattkopf); break;
      case 17: ok = reell(z, VOREIN_A.zoomfaktor); break;
      case 18: ok = reell(z, VOREIN_A.panfaktor); break;
      case 19:
        ok = ganz(z, n);
        if (ok) {
          // A language whose folder lacks what the program needs (a file
          // of an older version may name one) would leave it without its
          // commands: German stays, and the error file says why.
          if (n != 1) {
            if (const std::string fehlt = sprache_unvollstaendig(n); !fehlt.empty()) {
              GKSTERR("Sprache " + std::to_string(n) + " nicht benutzt, Deutsch:", fehlt);
              n = 1;
            }
          }
          W_S_SPRACHE(int(n));
          sprache_setzen(n);
          GKSTINFO("Speech directory:", sprachordner());
        }
        break;
      case 20:
        ok = ganz(z, CSYSI4.linienbreite_sim);
        if (ok) W_S_LINIENBREITE(int(CSYSI4.linienbreite_sim));
        break;
      case 21:
        ok = ganz(z, CSYSI4.fehler_beep);
        if (ok) GKSBEP(CSYSI4.fehler_beep);
        break;
      case 22:
        if (kbase::used_length(z)) VOREIN_A.mattenkatalog = std::string(kbase::trim_right(z));
        break;
      case 23: ok = ganz(z, CSYSI4.pfadausgabe); break;
      case 24: {
        // A folder without drive or root (the shipped file names "bitmap\")
        // lies in the installation folder, not in whatever folder the
        // program was started from; blank stays blank: the project's folder.
        std::string o(kbase::trim_right(z));
        if (!o.empty() && o[0] != '\\' && o[0] != '/' && !(o.size() >= 2 && o[1] == ':')) o = installordner() + o;
        pfad_setzen(CSYSCH.bitmappfad, CSYSCH.bitmappfad_laenge, o);
        const std::string b = pfad_von(CSYSCH.bitmappfad, CSYSCH.bitmappfad_laenge);
        W_S_BITMAPPFAD(b.c_str(), int(b.size()));
        GKSTINFO("Bitmap path:", b);
        break;
      }
      case 25: ok = ganz(z, CSYSI4.cursortext); break;
      case 26: ok = reell(z, r) && (CSYSI4.auswahl_textfaktor = r, true); break;
      case 27: ok = ganz(z, CSYSI4.doppelklick_ms); break;
      case 28: ok = ganz(z, CSYSI4.auswahl_font); break;
      case 29:
        ok = reell(z, VOREIN_A.pickweite);
        if (ok) GKS_ARBEITSPLATZ.pickapertur = VOREIN_A.pickweite;  // the kernel's pick aperture
        break;
      case 30: kbase::put_fixed(CSYSCH.vortext_dateiname, sizeof CSYSCH.vortext_dateiname, z); break;
    }
    if (!ok) return;
  }
}

int VOREIN_A_SCHREIBEN() {
  using namespace kshell;
  std::string s;
  s += kbase::L1("Datei für allgemeine Voreinstellungen von WinKALMO") + "\n";
  s += std::string(50, '-') + "\n";
  s += zahl_zeile(CSYSI4.sicherungszeit, "Anzahl Minuten für automatische Sicherung in *.S64 Datei");
  s += zahl_zeile(CSYSI4.auswahl_anzeige, "Anzeige Auswahl: 0 = Standard  1 = mit Bitmap");
  s += zahl_zeile(VOREIN_A.auswahl_pickmodus, "picken der auswahl genau = 1, nur vertikaler cursor = 2");
  s += zahl_zeile(VOREIN_A.windows_muster, "wenn windowsmuster benutzt werden sollen = 1, sonst 0");
  s += text_zeile(pfad_von(CSYSCH.projektpfad_std, CSYSCH.projektpfad_std_laenge));
  s += text_zeile(pfad_von(CSYSCH.variantenpfad_std, CSYSCH.variantenpfad_std_laenge));
  s += zahl_zeile(CSYSI4.plaene_je_datei, "mehrere pläne in eine datei = 0, nur ein plan = 1");
  s += zahl_zeile(VOREIN_A.verlegeeinheit, "Mattenmasse in mm = 1,  sonst = 0");
  s += text_zeile(VOREIN_A.mattenkopf);
  s += text_zeile(VOREIN_A.stahlkopf);
  s += text_zeile(VOREIN_A.projekttext);
  s += zahl_zeile(VOREIN_A.font_listenkopf, "font für matten- und stahllistenkopf");
  s += zahl_zeile(VOREIN_A.font_liste, "font für matten- und stahlliste");
  s += zahl_zeile(VOREIN_A.font_blattkopf, "font für statikblattkopf");
  s += reell_zeile(VOREIN_A.zoomfaktor, "faktor für die vergrößerung beim dynamischen zoom");
  s += reell_zeile(VOREIN_A.panfaktor, "faktor für die vergrößerung beim dynamischen pan");
  s += zahl_zeile(CSYSI4.sprache, "Einstellung der aktuellen Sprache 1=DEU 2=ENG");
  s += zahl_zeile(CSYSI4.linienbreite_sim, "Linienbreiten-Simulation 1=ein 0=aus");
  s += zahl_zeile(CSYSI4.fehler_beep, "beep bei Fehler 1=ein 0=aus");
  s += text_zeile(VOREIN_A.mattenkatalog);
  s += zahl_zeile(CSYSI4.pfadausgabe, "pfadausgabe auf dem plan  0=nein  1=ja");
  s += text_zeile(pfad_von(CSYSCH.bitmappfad, CSYSCH.bitmappfad_laenge));
  s += zahl_zeile(CSYSI4.cursortext, "text am cursor anzeigen  0=nein  1=ja");
  s += reell_zeile(CSYSI4.auswahl_textfaktor, "faktor für die texthoehe des auswahltextes");
  s += zahl_zeile(CSYSI4.doppelklick_ms, "testzeit fuer einen doppelklick (std. = 20 ms)");
  s += zahl_zeile(CSYSI4.auswahl_font, "font auswahltext (std.vektorfont = -1,arial = 1003)");
  s += reell_zeile(VOREIN_A.pickweite, "faktor pick abstand in % der bildschirmbreite (std. = 0.003)");
  s += text_zeile(std::string_view(CSYSCH.vortext_dateiname, sizeof CSYSCH.vortext_dateiname));
  if (detail::textdatei_schreiben(schreibpfad(installordner(), kVoreinDatei), s) == 0) return 0;
  GKSTERR(kVoreinDatei, "Fehler beim Schreiben");
  meldung_out24(text_nr(733, "Fehler beim Speichern"));
  return 1;
}
