#include "platform/fensterprozedur.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/base/fixtext.h"
#include "core/base/savefile.h"
#include "core/base/winpath.h"
#include "platform/dienste.h"
#include "platform/eingabe.h"
#include "platform/menue.h"
#include "platform/skript.h"
#include "platform/sprache.h"
#include "platform/zeichnen.h"

namespace kshell {

FensterAktionen FA;
int (*kommando_schleife_haken)(int) = nullptr;
void (*fontliste_haken)() = nullptr;

namespace {

constexpr const char* kHilfeDateien[] = {"2d-hbuch.chm", "bw-hbuch.chm", "fe-hbuch.chm", "pbuch.chm"};
constexpr const char* kHomepage = "https://www.example.org/winkalmo64/";
constexpr const char* kNetzStahlbeton = "https://www.example.org/winkalmo64/stahlbeton/";
constexpr const char* kNetzMauerwerk = "https://www.example.org/winkalmo64/mauerwerk/";
constexpr const char* kHilfedatei = "Hilfedatei kann nicht geöffnet werden";
constexpr const char* kInternetseite = "Internetseite kann nicht geöffnet werden";

void cursor_mitte() {
  const Geraet& g = Z.geraet;
  if (FA.cursor_bildschirm)
    FA.cursor_bildschirm((g.letzte_spalte - g.links) / 2, (g.letzte_zeile - g.oben) / 2);
}

void tippen_mit_cr(const std::string& text) { tippen(text, 13); }

std::string zahl(int i) { return std::to_string(i); }

void sprachtext(const std::string& t) { W_SPRACHTEXT_ZEIGEN(t.c_str()); }

void toolbars_umschalten() {
  toolbars_ini_schreiben();
  if (FA.toolbars_neu) FA.toolbars_neu();
}

// Speech recognition switched from the menu (40011 own, 40012 system).
void erkennung_umschalten(int id) {
  const int ziel = id == 40011 ? 1 : 2;
  if (S.zustand == ziel) {
    S.zustand = 0;
    if (FA.menue_haken) FA.menue_haken(id, false);
    W_SPRACHE_ENDE();
    if (ziel == 1 && S.fenster) {
      S.fenster = false;
      if (sprachfenster_haken) sprachfenster_haken(0, "");
    }
    return;
  }
  if (FA.menue_haken) FA.menue_haken(id, true);
  if (S.zustand != 0) {
    if (S.zustand == 1 && S.fenster) {
      S.fenster = false;
      if (sprachfenster_haken) sprachfenster_haken(0, "");
    }
    W_SPRACHE_ENDE();
    if (FA.menue_haken) FA.menue_haken(S.zustand == 1 ? 40011 : 40012, false);
  }
  if (ziel == 1) {
    W_SPRACHE_EIGEN(nullptr);
    S.zustand = 1;
    S.fenster = true;
    if (sprachfenster_haken) sprachfenster_haken(1, "");
  } else {
    W_SPRACHE_WINDOWS(nullptr);
    S.zustand = 2;
  }
}

// The menu text of a recent-files entry.
bool letzte_datei(int id, std::string& text) {
  if (M.leiste.empty()) return false;
  for (const Menuepunkt& p : M.leiste.back().punkte)
    if (p.id == id) {
      text = p.text;
      return true;
    }
  return false;
}

// Opened files and addresses whose opener has not ended yet: what it says
// when it ends soon after its start is passed on.
struct Oeffnung {
  int pid = -1;
  bool xdg = true;  // the desktop's opener (its exit codes have a meaning)
  std::string was, name;
  std::chrono::steady_clock::time_point bis;
};
std::vector<Oeffnung> oeffnungen;
constexpr auto kOeffnungBeobachten = std::chrono::seconds(10);
constexpr int kOeffnungTakt = 200;  // ms

// Says beside the work (status line, no key taken) what keeps a file,
// address or program from being opened: the subject, the reason (UTF-8), the
// name.
void nicht_geoeffnet(const std::string& was, std::string_view warum, const std::string& name) {
  nebenbei_melden(1, kbase::failure_text_words(kbase::L1(was), warum, name));
}

// The words for a program that could not be started (posix_spawn's reason).
std::string startgrund(int fehler, bool xdg) {
  if (fehler == ENOENT) return xdg ? "kein Programm zum Öffnen" : "Programm nicht vorhanden";
  if (fehler == EACCES) return "Programm ohne Ausführungsrecht";
  return std::string(kbase::read_failure_reason(fehler));
}

// The words for an opener that ended with a failure code. The desktop's
// opener (xdg-open) ends with 2 for a file that is not there, 3 when it
// finds no program for the file or address, 4 when that program fails.
std::string endgrund(int code, bool xdg) {
  if (xdg && code == 2) return "nicht vorhanden";
  if (xdg && code == 3) return "kein Programm zum Öffnen";
  if (xdg && code == 4) return "das Programm zum Öffnen meldet einen Fehler";
  return "Programm endet mit Code " + std::to_string(code);
}

// One look a moment later while an opener is watched (the input pump looks
// too, whenever it is entered).
bool takt = false;
void takt_stellen() {
  if (takt || oeffnungen.empty() || !FA.spaeter) return;
  takt = true;
  FA.spaeter(kOeffnungTakt, [] {
    takt = false;
    oeffnungen_pruefen();
  });
}

// Starts the opener for a file or address (argument list) and watches its
// first seconds. False when it could not be started (said).
bool starten_und_beobachten(const std::vector<std::string>& argumente, bool xdg, const std::string& was,
                            const std::string& name) {
  int fehler = 0;
  const int pid = kind_starten(argumente, "", true, fehler);
  if (pid < 0) {
    nicht_geoeffnet(was, startgrund(fehler, xdg), name);
    return false;
  }
  oeffnungen.push_back({pid, xdg, was, name, std::chrono::steady_clock::now() + kOeffnungBeobachten});
  takt_stellen();
  return true;
}

}  // namespace

void oeffnungen_pruefen() {
  const auto jetzt = std::chrono::steady_clock::now();
  for (std::size_t i = 0; i < oeffnungen.size();) {
    Oeffnung& o = oeffnungen[i];
    int code = 0;
    if (kind_geendet(o.pid, code)) {
      if (code > 0) nicht_geoeffnet(o.was, endgrund(code, o.xdg), o.name);
    } else if (jetzt >= o.bis) {
      // Still running: the file or address is open.
      kind_freigeben(o.pid);
    } else {
      ++i;
      continue;
    }
    oeffnungen.erase(oeffnungen.begin() + long(i));
  }
  takt_stellen();
}

bool oeffnungen_laufen() { return !oeffnungen.empty(); }

std::string editorprogramm() {
  std::string wert;
  if (registry_haken && registry_haken(std::string("WinKALMO64\\") + kVersionText + "\\", "Editor", wert) &&
      !wert.empty())
    return kbase::to_utf8(wert);
  const char* visual = std::getenv("VISUAL");
  if (visual && *visual) return visual;
  return "";
}

std::string absoluter_pfad(const std::string& datei) {
  if (datei.empty()) return {};
  std::error_code f;
  const std::filesystem::path a = std::filesystem::absolute(std::filesystem::path(nativ(datei)), f);
  return f ? std::string() : a.lexically_normal().string();
}

bool editor_starten(const std::string& datei) {
  const std::string editor = editorprogramm();
  const std::string pfad = absoluter_pfad(datei);
  const std::string was = "Datei kann nicht im Editor geöffnet werden";
  const std::string name = pfad.empty() ? kbase::from_utf8(editor) : kbase::windows_path(pfad);
  if (editor.empty()) return !pfad.empty() && starten_und_beobachten({"xdg-open", pfad}, true, was, name);
  if (pfad.empty()) return starten_und_beobachten({editor}, false, "Editor kann nicht gestartet werden", name);
  return starten_und_beobachten({editor, pfad}, false, was, name);
}

bool oeffnen(const std::string& ziel, const std::string& was) {
  if (ziel.empty()) return false;
  // An address is an 8-bit text; a file's path is native (UTF-8) already.
  const bool adresse = ziel.find("://") != std::string::npos;
  const std::string name = adresse ? ziel : kbase::windows_path(ziel);
  if (!adresse) {
    struct stat st {};
    if (stat(ziel.c_str(), &st) != 0) {
      nicht_geoeffnet(was, kbase::read_failure_reason(errno), name);
      return false;
    }
  }
  return starten_und_beobachten({"xdg-open", adresse ? kbase::to_utf8(ziel) : ziel}, true, was, name);
}

bool menuebefehl(int id) {
  if (id >= kIdLetzteDatei && id < kIdLetzteDatei + kLetzteDateienMax) {
    std::string pfad;
    if (!letzte_datei(id, pfad)) return true;
    tippen_mit_cr(etxt(3513, "DATEI 1") + " " + kbase::quoted_item(pfad));
    return true;
  }
  if (id > kIdKnopf && id <= kIdKnopf + std::min(M.knopf_anzahl, kToolbarKnoepfeMax)) {
    tippen_mit_cr(M.knopf_befehl[id - kIdKnopf]);
    cursor_mitte();
    return true;
  }
  if (id > kIdSprachbefehl && id <= kIdSprachbefehl + int(S.liste.size())) {
    const Sprachbefehl& b = S.liste[std::size_t(id - kIdSprachbefehl - 1)];
    tippen_mit_cr(b.befehl);
    sprachtext(b.beschreibung);
    cursor_mitte();
    return true;
  }
  if (id >= 41000 && id <= 41199) {
    tippen_mit_cr(zahl(id - 41000));
    sprachtext(zahl(id - 41000));
    cursor_mitte();
    return true;
  }
  if (id >= 41200 && id <= 41250) {
    const int k = id - 41200;
    if (k <= 9) {
      tippen(zahl(k), 0);
      sprachtext(zahl(k));
    } else if (k == 10) {
      tippen(",", 0);
      sprachtext("Komma");
    } else if (k == 11) {
      tippen("-", 0);
      sprachtext("minus");
    } else if (k == 12 || k == 13) {
      tippen("", 13);
      sprachtext(k == 12 ? "eingabe" : "enter");
    } else if (k == 14 || k == 15) {
      tippen("", 27);
      sprachtext(k == 14 ? "abbrechen" : "stop");
    }
    cursor_mitte();
    return true;
  }
  if (id > kIdMenuePunkt && id <= kIdMenuePunkt + std::min(M.menue_anzahl, kMenuePunkteMax)) {
    tippen_mit_cr(M.menue_befehl[id - kIdMenuePunkt]);
    cursor_mitte();
    return true;
  }
  if (id >= kIdToolbar && id < kIdToolbar + M.n_horizontal + M.n_vertikal) {
    const int i = id - kIdToolbar + 1;
    M.sichtbar[i] = M.sichtbar[i] == 1 ? 0 : 1;
    if (FA.menue_haken) FA.menue_haken(id, M.sichtbar[i] == 1);
    toolbars_umschalten();
    return true;
  }
  switch (id) {
    case kBefehlStart: {
      if (fontliste_haken) fontliste_haken();
      if (kommando_schleife_haken)
        kommando_schleife_haken(0);
      else
        ersatz_schleife();
      if (FA.beenden) FA.beenden(0);
      return true;
    }
    case kBefehlEndeAbfrage: W_ENDE_ABFRAGE(); return true;
    case 40003:
    case 40004:
    case 40005:
    case 40006: oeffnen(nativ(P.sprachordner + kHilfeDateien[id - 40003]), kHilfedatei); return true;
    case 40008: oeffnen(kHomepage, kInternetseite); return true;
    case 40009:
      M.knopfgroesse = M.knopfgroesse == 32 ? 16 : 32;
      if (FA.menue_haken) FA.menue_haken(40009, M.knopfgroesse == 32);
      toolbars_umschalten();
      return true;
    case 40010:
      S.ausgabe = S.ausgabe ? 0 : 1;
      if (FA.menue_haken) FA.menue_haken(40010, S.ausgabe == 1);
      return true;
    case 40011:
    case 40012: erkennung_umschalten(id); return true;
    case 40015: oeffnen(kNetzStahlbeton, kInternetseite); return true;
    case 40016: oeffnen(kNetzMauerwerk, kInternetseite); return true;
    default: return false;
  }
}

void kommandozeile_tippen(std::string pfad) {
  if (pfad.size() >= 2 && pfad.front() == '"' && pfad.back() == '"') pfad = pfad.substr(1, pfad.size() - 2);
  const std::size_t punkt = pfad.find_last_of('.');
  const std::size_t trenner = pfad.find_last_of("\\/");
  if (punkt != std::string::npos && (trenner == std::string::npos || punkt > trenner)) pfad.resize(punkt);
  tippen(etxt(3513, " datei 1") + " " + kbase::quoted_item(pfad), 13);
}

int ersatz_schleife() {
  const std::string hinweis =
      kbase::L1("Kein Befehlssystem geladen – nur „ende“ beendet das Programm.");
  nebenbei_melden(0, hinweis);
  std::string zeile;
  for (;;) {
    int taste = 0, knopf = 0, rad = 0;
    double x = 0, y = 0;
    W_EINGABE(1, taste, x, y, knopf, rad);
    if (taste == 8) {
      if (!zeile.empty()) zeile.pop_back();
    } else if (taste == 27) {
      zeile.clear();
    } else if (taste == 13) {
      std::string t(kbase::trim_right(zeile));
      t.erase(0, std::min(t.find_first_not_of(' '), t.size()));
      std::string g = t;
      for (char& c : g) c = char(std::toupper(static_cast<unsigned char>(c)));
      protokoll("EINGABE: " + t);
      if (g == "ENDE" || g.rfind("ABBRUCH", 0) == 0) return 0;
      const std::string m = kbase::L1("Kein Befehlssystem geladen: „") + t + kbase::L1("“ wird nicht ausgeführt.");
      nebenbei_melden(0, m);
      zeile.clear();
    } else if (taste > 0 && taste < 256) {
      zeile += char(taste);
    }
  }
}

}  // namespace kshell

using namespace kshell;

int W_ENDE_ABFRAGE() {
  static bool fragt = false;
  if (fragt) return 0;
  if (!P.planname.empty()) {
    std::string datei = P.projektdatei;
    const std::size_t s = datei.find_last_of('\\');
    if (s != std::string::npos) datei = datei.substr(s + 1);
    std::string frage = etxt(3516, "Datei:") + "\t" + datei + "\n" + etxt(3517, "Plan:") + "\t" +
                        P.planname + "\n\n" + etxt(3518, "Soll der Plan gesichert werden ?") + "\t\t";
    if (frage.size() > 256) frage.resize(256);
    fragt = true;
    const int antwort = FA.frage ? FA.frage(frage, "WinKALMO - Question") : 2;
    fragt = false;
    if (antwort == 2) return 0;
    ende_tippen(antwort == 0 ? etxt(3514, " ende") : etxt(3515, " abbruch 2"));
  } else {
    ende_tippen(etxt(3515, " abbruch 2"));
  }
  if (S.zustand == 1) W_SPRACHE_ENDE();
  return 1;
}

void W_OEFFNEN(const char* datei, int laenge, const char* parameter, int parameter_laenge) {
  std::string d = feld_text(datei, laenge);
  std::string p = feld_text(parameter, parameter_laenge);
  if (p.size() >= 2 && p.front() == '"' && p.back() == '"') p = p.substr(1, p.size() - 2);
  std::string name = d.substr(d.find_last_of("\\/") == std::string::npos ? 0 : d.find_last_of("\\/") + 1);
  for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (name == "hh.exe") {
    oeffnen(absoluter_pfad(p), kHilfedatei);
  } else if (name == "notepad.exe") {
    editor_starten(p);
  } else if (name == "text2speech.exe") {
    W_SPRACHAUSGABE(p.c_str(), int(p.size()));
  } else if (d.find("://") != std::string::npos) {
    oeffnen(d, kInternetseite);
  } else {
    oeffnen(nativ(d), "Datei kann nicht geöffnet werden");
  }
}

int W_FENSTERPROZEDUR(void*, unsigned nachricht, unsigned long long w, long long) {
  constexpr unsigned kCommand = 0x0111, kSysCommand = 0x0112, kSprachereignis = 40013;
  constexpr unsigned long long kScClose = 0xF060;
  if (nachricht == kCommand) return menuebefehl(int(w & 0xffff)) ? 0 : 1;
  if (nachricht == kSysCommand && (w & 0xfff0) == kScClose) {
    Ereignis e;
    e.art = Ereignis::Befehl;
    e.code = kBefehlEndeAbfrage;
    einreihen(e);
    return 0;
  }
  if (nachricht == kSprachereignis) {
    W_SPRACHEREIGNIS(nullptr);
    return 0;
  }
  return 1;
}
