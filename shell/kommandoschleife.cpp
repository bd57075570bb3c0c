#include "shell/kommandoschleife.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "core/base/clock.h"
#include "core/base/fixtext.h"
#include "core/base/savefile.h"
#include "core/base/sperre.h"
#include "core/base/systime.h"
#include "core/base/textdatei.h"
#include "core/base/winpath.h"
#include "core/drawdb/services.h"
#include "core/drawdb/undo.h"
#include "core/system/system_blocks.h"
#include "dialogue/auswahl.h"
#include "dialogue/dateiausgabe.h"
#include "dialogue/kommandozeile.h"
#include "dialogue/meldezeile.h"
#include "dialogue/zahlen.h"
#include "graphics/geraet.h"
#include "platform/eingabe.h"
#include "shell/befehlsgruppen.h"
#include "shell/bildschirmmenue.h"
#include "shell/kommandodateien.h"
#include "shell/voreinstellungen.h"

std::int64_t TABLETT_MODUS = 0;

namespace kshell {

SchleifenDienste SCHLEIFE;
Aufzeichnung AUFZEICHNUNG;
std::int64_t letzte_sicherung = 0;

std::int64_t monoton_hs() { return kbase::monotonic_hundredths(); }

namespace {
// Commands running now (a command may run the interpreter again).
int laufende_befehle = 0;
struct Befehlslauf {
  Befehlslauf() { ++laufende_befehle; }
  ~Befehlslauf() { --laufende_befehle; }
  Befehlslauf(const Befehlslauf&) = delete;
  Befehlslauf& operator=(const Befehlslauf&) = delete;
};
}  // namespace

bool befehl_oder_abspielen() { return laufende_befehle > 0 || AUFZEICHNUNG.abspielen; }

}  // namespace kshell

using namespace kshell;

namespace {

std::string text_von(std::int64_t nr, std::string_view eingebaut) {
  std::string t = kdialog::text_nr(nr, eingebaut);
  return std::string(kbase::trim_right(t));
}

void melden(std::int64_t nr, std::string_view eingebaut) { OUT24(text_von(nr, eingebaut)); }
void zeigen(std::int64_t sprache, std::string_view t) { OUT24I(sprache, t); }

bool plan_offen() {
  return kdb::svc.plan_offen ? kdb::svc.plan_offen()
                             : kbase::used_length(std::string_view(CSYSCH.planname, kCsyschPlanname)) > 0;
}

void zeile_leeren() {
  KOMMANDOZEILE.setzen("");
  KOMMANDOZEILE.lesepos = 1;
  KOMMANDOZEILE.laenge = 0;
}

// Rule 4 of the line: the consumed part goes, the rest moves to the front.
void verbrauchtes_entfernen() {
  auto& z = KOMMANDOZEILE;
  const std::int64_t weg = z.lesepos - 1;
  if (weg <= 0) return;
  std::string rest(z.text + weg, std::size_t(kKommandozeileLaenge - weg));
  rest.append(std::size_t(weg), ' ');
  std::memcpy(z.text, rest.data(), std::size_t(kKommandozeileLaenge));
  z.laenge = std::max<std::int64_t>(0, z.laenge - weg);
  z.lesepos = 1;
}

std::string nativ(const std::string& p) { return kbase::native_path(p); }

// Appends one record to the recording file, whole or not at all. False
// when it was not appended: without a file name silently, otherwise (the
// file gone, or a write that failed) the failure is said with its reason.
bool anhaengen(const std::string& satz) {
  if (AUFZEICHNUNG.datei.empty()) return false;
  const std::string n = nativ(AUFZEICHNUNG.datei);
  int grund = ENOENT;
  if (std::filesystem::exists(n)) {
    if (kbase::append_whole(n, satz + "\r\n") == 0) return true;
    grund = errno;
  }
  kdialog::schreibfehler_melden(grund, AUFZEICHNUNG.datei);
  return false;
}

int datei_fragen(std::string& name) {
  if (SCHLEIFE.qdatei) return SCHLEIFE.qdatei(5, name);
  std::string t(1024, ' ');
  const int s = kdialog::bstext(text_von(430, "Dateiname"), t, 1024);
  if (s != 0) return 1;
  name = std::string(kbase::trim_right(t));
  if (name.empty()) return 1;
  if (kbase::extension_of(name).empty()) name += ".BEF";
  return 0;
}

// The recording file's lock, held while this run records into it.
kbase::Dateisperre& aufzeichnungssperre() {
  static kbase::Dateisperre s;
  return s;
}

// System command 19.
int aufzeichnung_starten() {
  AUFZEICHNUNG.datei.clear();
  aufzeichnungssperre().loesen();
  std::string name;
  if (datei_fragen(name) != 0) return 1;
  zeigen(0, name);
  // Two programs recording into one file would mix their records: one
  // that another program records into is refused before anything is
  // written.
  std::string inhaber;
  if (aufzeichnungssperre().nehmen(name, inhaber) == kbase::sperre_art::fremd) {
    melden(0, kbase::L1("Datei wird bereits aufgezeichnet von ") + inhaber + ": " + name);
    return 1;
  }
  // A file of that name stays as it was when the new one cannot be made.
  if (kdialog::datei_ausgeben(name, "HMELDUNG \"Start der Aufzeichnung\" 0\r\n", name) != 0) {
    aufzeichnungssperre().loesen();
    return 1;
  }
  AUFZEICHNUNG.datei = name;
  AUFZEICHNUNG.an = true;
  zeile_leeren();
  return 0;
}

// System command 20.
int aufzeichnung_beenden() {
  AUFZEICHNUNG.an = false;
  const bool angehaengt = anhaengen("PLGENERIEREN");
  aufzeichnungssperre().loesen();
  if (!angehaengt) return 1;
  AUFZEICHNUNG.datei.clear();
  zeigen(1, text_von(0, "Aufzeichnung wurde beendet"));
  // The rest of the line runs on; recording is off, so the stop command
  // itself is not written.
  return 0;
}

// The file being played back, read as the user's editor wrote it (UTF-8
// or Latin-1, records of up to 10000 characters); open while the playback
// runs.
std::unique_ptr<kbase::Textleser> abspiel_leser;

void abspielen_ende(bool mit_zeit) {
  const std::string datei = AUFZEICHNUNG.abspieldatei;
  const std::unique_ptr<kbase::Textleser> leser = std::move(abspiel_leser);
  AUFZEICHNUNG.abspielen = false;
  AUFZEICHNUNG.abspieldatei.clear();
  zeile_leeren();
  if (!mit_zeit) return;
  char t[32];
  std::snprintf(t, sizeof t, "Time(sec): %9.1f", double(monoton_hs() - AUFZEICHNUNG.start) / 100.0);
  zeigen(0, t);
  // What ended the playback early, or what it could not take as written,
  // is said after the time.
  if (!leser) return;
  kdialog::lesehinweise_melden(*leser, datei);
  if (leser->stand() == kbase::Textleser::Stand::lesefehler)
    OUT24(kbase::lesefehler_text(kbase::L1("Fehler beim Lesen der Datei"), *leser, datei));
}

// System command 8, up to the opened file. False when it ended before a
// file was opened (the line is then blanked).
bool abspielen_starten() {
  double warte = 1.0;
  if (BSREALD(text_von(462, "Wartezeit (0-100 sec.)"), warte, 0.0, 100.0, 1) != 0) {
    abspielen_ende(false);
    return false;
  }
  std::string name;
  for (;;) {
    if (datei_fragen(name) != 0) {
      abspielen_ende(false);
      return false;
    }
    zeigen(0, name);
    std::error_code ec;
    const bool da = std::filesystem::is_regular_file(nativ(name), ec);
    if (ec && ec != std::errc::no_such_file_or_directory) {
      abspielen_ende(false);
      return false;
    }
    if (da) break;
    melden(461, "Datei existiert nicht");
  }
  auto leser = std::make_unique<kbase::Textleser>(nativ(name), std::size_t(kKommandozeileLaenge));
  if (!leser->offen()) {
    OUT24(kbase::lesefehler_text(kbase::L1("Fehler beim Lesen der Datei"), *leser, name));
    abspielen_ende(false);
    return false;
  }
  abspiel_leser = std::move(leser);
  AUFZEICHNUNG.abspielen = true;
  AUFZEICHNUNG.abspieldatei = name;
  AUFZEICHNUNG.gelesen = 0;
  AUFZEICHNUNG.start = monoton_hs();
  AUFZEICHNUNG.verzoegerung = std::llround(warte * 100.0);
  return true;
}

// The next record of the playback into the line; false at its end.
bool naechster_satz() {
  if (AUFZEICHNUNG.verzoegerung > 0) {
    warte_hs(AUFZEICHNUNG.verzoegerung);
  }
  gint taste = 0;
  DRV_KEYPR(taste);
  if (taste == 27) return false;
  if (taste == 32) {
    zeigen(1, text_von(463, "Ablauf angehalten, weiter mit bel. Taste"));
    do DRV_KEYPR(taste);
    while (taste < 1);
    COUT24();
  }
  std::string satz;
  if (!abspiel_leser || !abspiel_leser->next(satz)) return false;
  ++AUFZEICHNUNG.gelesen;
  KOMMANDOZEILE.setzen(satz);
  return true;
}

// How the loop goes on after a command: weiter at the backup (step 1)
// without the checks of a finished command, abbruch the rest of the line is
// dropped, ende the run ends, fertig the command is done, suchen a new line
// is there for the lookup.
enum class Folge { weiter, abbruch, ende, fertig, suchen };

void tablett_umschalten(std::int64_t modus) {
  TABLETT_MODUS = modus;
  COUT22();
  COUT23();
  COUT24();
  if (SCHLEIFE.bild_neu) SCHLEIFE.bild_neu();
  if (modus == 0 && SCHLEIFE.menueaus) SCHLEIFE.menueaus();
}

// A system command whose routine belongs to a subsystem not loaded yet.
int rufen(int (*f)()) {
  if (f) return f();
  OUT24(kbase::L1("Kommando in dieser Ausbaustufe nicht verfügbar"));
  return 1;
}

Folge systembefehl(std::int64_t nummer, std::int32_t& modus) {
  auto status = [](int s) { return s == 1 ? Folge::abbruch : Folge::fertig; };
  switch (nummer) {
    case 1: return status(rufen(SCHLEIFE.projektdatei_wahl));
    case 2: tablett_umschalten(0); return Folge::fertig;
    case 3: {
      if (!plan_offen()) return Folge::ende;
      std::int64_t antwort = 0;
      const int s = Q_JN(text_von(459, "wirklich abbrechen ohne sichern ?"), antwort);
      if (s != 0) return Folge::weiter;
      if (antwort != 1) return Folge::fertig;
      // The work is thrown away: the backup does not offer it again.
      if (SCHLEIFE.plan_verwerfen) SCHLEIFE.plan_verwerfen();
      return Folge::ende;
    }
    case 4: {
      int s = 0;
      if (SCHLEIFE.plsich_ende)
        s = SCHLEIFE.plsich_ende();
      else
        s = plan_offen() ? 1 : 0;
      return s == 1 ? Folge::abbruch : Folge::ende;
    }
    case 5: modus = 1; return Folge::weiter;
    case 6: modus = 2; return Folge::weiter;
    case 7: tablett_umschalten(2); return Folge::fertig;
    case 8:
      // The first record replaces the line at once: the rest of the line
      // that held the playback command is dropped and that command is not
      // recorded.
      if (!abspielen_starten()) return Folge::fertig;
      if (naechster_satz()) return Folge::suchen;
      abspielen_ende(true);
      return Folge::fertig;
    case 9: return status(rufen(SCHLEIFE.tablett_menue));
    case 10: return status(rufen(SCHLEIFE.menuedatei));
    case 11: return status(MAKRODATEI_WAHL());
    case 12: OUT24("not yet implemented under Windows"); return Folge::fertig;
    case 13: return status(VOREIN_A_DIALOG());
    case 14: return status(rufen(SCHLEIFE.tablett_sichern));
    case 15: return status(rufen(SCHLEIFE.tablett_feld));
    case 16: return status(MAKROS_SPEICHERN());
    case 17: return status(MAKRO_DEFINIEREN());
    case 18: OUT24("not implemented under Windows"); return Folge::fertig;
    case 19: return status(aufzeichnung_starten());
    case 20: return status(aufzeichnung_beenden());
    case 21: return status(rufen(SCHLEIFE.planvoreinstellungen));
    case 22: PLZURUECK(); return Folge::fertig;
    case 23: return status(rufen(SCHLEIFE.drucker_einrichten));
    case 24: return status(MENUE_WAEHLEN());
    default: return Folge::fertig;
  }
}

}  // namespace

void KOMMANDO_SCHLEIFE(std::int32_t& modus) {
  auto& z = KOMMANDOZEILE;
  z.lesepos = 1;
  AUFZEICHNUNG.abspielen = false;
  const std::int64_t prompt_nr = 458;
  // Where the next pass starts: at the backup (step 1), at the prompt after
  // an aborted command (step 5), or at the lookup of a line already there.
  enum class Start { sicherung, prompt, suche };
  Start start = Start::sicherung;
  for (;;) {
    bool zeile_da = start == Start::suche;
    if (start == Start::sicherung) {
      // 1. Automatic backup (monotonic clock: no stop at midnight).
      if (CSYSI4.sicherungszeit > 0 && plan_offen()) {
        const std::int64_t jetzt = monoton_hs();
        if (letzte_sicherung == 0 || jetzt - letzte_sicherung > CSYSI4.sicherungszeit * 6000) {
          if (!SCHLEIFE.plsich_s64 || SCHLEIFE.plsich_s64() != 1) letzte_sicherung = jetzt;
        }
      }
      // 2. Recording of the line just run. A line that cannot be appended
      // ends the recording (a recording with a gap would replay something
      // else); the failure has been said.
      if (z.lesepos > 1 && z.laenge > 0 && AUFZEICHNUNG.an &&
          !anhaengen(std::string(z.text, std::size_t(std::min(z.lesepos - 1, kKommandozeileLaenge))))) {
        AUFZEICHNUNG.an = false;
        aufzeichnungssperre().loesen();
      }
      if (z.lesepos <= z.laenge) {
        // 3. Text remains.
        verbrauchtes_entfernen();
        zeile_da = true;
      } else if (AUFZEICHNUNG.abspielen) {
        // 4. The next line of the playback.
        if (naechster_satz())
          zeile_da = true;
        else {
          abspielen_ende(true);
          if (modus == 99) return;
          continue;
        }
      }
    }
    start = Start::sicherung;
    if (!zeile_da) {
      // 5. Prompt for a new line.
      for (;;) {
        zeile_leeren();
        COUT23();
        OUT22(1, text_von(TABLETT_MODUS == 2 ? 457 : prompt_nr, "KOMMANDO"));
        int s = 0;
        if (TABLETT_MODUS == 2)
          s = SCHLEIFE.tablett_zeile ? SCHLEIFE.tablett_zeile() : (TABLETT_MODUS = 0, 1);
        else
          s = KOMMANDO_EINGABE();
        if (s != 1) break;
        // A line asked for inside a command: the exit query's answer ends
        // that command first.
        if (modus == 99 && ende_steht_an()) return;
      }
    }
    // 6. Lookup.
    std::int64_t gruppe = 0, nummer = 0;
    Folge f = Folge::fertig;
    if (KOMMANDO_SUCHEN(gruppe, nummer) == 1) {
      melden(465, "Kommando/Makro ist nicht eindeutig oder nicht vorhanden!");
      z.lesepos = 1;
      f = Folge::abbruch;
    } else if (gruppe != 0) {
      // 7. Undo copy, except for undo itself and the view-only commands.
      const bool nur_ansicht = (gruppe == 1 && nummer == 22) || (gruppe == 2 && nummer >= 7 && nummer <= 9);
      if (plan_offen() && !nur_ansicht) PLZUSTAND();
      // 8. Dispatch.
      if (SCHLEIFE.vor_befehl) SCHLEIFE.vor_befehl();
      const Befehlslauf lauf;
      if (gruppe == 1) {
        f = systembefehl(nummer, modus);
      } else if (gruppe >= 2 && gruppe <= kBefehlsgruppenMax) {
        f = befehlsgruppe_ausfuehren(gruppe, nummer) == 1 ? Folge::abbruch : Folge::fertig;
      }
      if (f != Folge::ende && SCHLEIFE.nach_befehl) SCHLEIFE.nach_befehl();
    }
    if (f == Folge::ende) {
      modus = 0;
      return;
    }
    if (f == Folge::weiter) continue;
    if (f == Folge::suchen) {
      start = Start::suche;
      continue;
    }
    if (f == Folge::abbruch) {
      // 9. The rest of the line is dropped; a playback ends. The next line
      // is asked for at once (the backup waits for a command that ran).
      if (AUFZEICHNUNG.abspielen) abspielen_ende(true);
      zeile_leeren();
      if (modus == 99) return;
      start = Start::prompt;
      continue;
    }
    // 10. Done. In mode 99 the command just run is recorded by the level
    // that called (it finds the line used up behind it).
    if (modus == 99 && z.lesepos > z.laenge && !AUFZEICHNUNG.abspielen) return;
  }
}

namespace kshell {

int kommando_schleife_starten(int modus) {
  std::int32_t m = modus;
  KOMMANDO_SCHLEIFE(m);
  return m;
}

}  // namespace kshell
