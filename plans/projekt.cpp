#include "plans/projekt.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "core/base/fixtext.h"
#include "core/base/inifile.h"
#include "core/base/recfile_typed.h"
#include "core/base/savefile.h"
#include "core/base/sperre.h"
#include "core/base/systime.h"
#include "core/base/textdatei.h"
#include "core/base/winpath.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/planhooks.h"
#include "core/system/errorfile.h"
#include "core/system/system_blocks.h"
#include "dialogue/textvariablen.h"
#include "platform/dienste.h"
#include "platform/einstellungswerte.h"
#include "platform/fensterprozedur.h"
#include "platform/menue.h"
#include "plans/plandienste.h"
#include "plans/planspeichern.h"
#include "plans/planverzeichnis.h"
#include "plans/planwahl.h"
#include "plans/sicherung.h"
#include "plans/standardordner.h"

PROJEKTPFADE_t PROJEKTPFADE;

namespace {
std::string feld(std::string_view wert) {
  return kbase::pad(wert.substr(0, std::min(wert.size(), kPfadfeld)), kPfadfeld);
}
// The user's data folder as the program writes paths, ending in "/": what
// the program writes for itself goes there (the installation may be
// read-only).
std::string datenordner() {
  std::string ordner = kbase::windows_path(kbase::user_data_dir());
  if (!ordner.empty() && ordner.back() != '\\' && ordner.back() != '/') ordner += '/';
  return ordner;
}
}  // namespace

std::string CS_PROJEKTDATEI() { return feld(PROJEKTPFADE.projektdatei); }
std::string CS_SICHERUNGSDATEI() { return feld(PROJEKTPFADE.sicherungsdatei); }
std::string CS_VARIANTENDATEI() { return feld(PROJEKTPFADE.variantendatei); }
std::string CS_ZWPLANDATEI() {
  if (PROJEKTPFADE.zwplandatei.empty()) {
    PROJEKTPFADE.zwplandatei = datenordner() + "ZWDATPL" + std::string(kplan::kExtProjekt);
  }
  return feld(PROJEKTPFADE.zwplandatei);
}
std::int64_t CI_LEN_INSTALLPFAD() {
  std::int64_t laenge = 0;
  std::string pfad;
  Q_SYSPFAD(laenge, pfad);
  return laenge;
}

namespace kplan {

std::string gross(std::string s) {
  for (char& c : s) c = kbase::upper_l1(c);
  return s;
}

std::string sicherungsname(std::string_view projektdatei) {
  std::string s(kbase::trim_right(projektdatei));
  if (s.empty()) return s;
  const auto punkt = s.rfind('.');
  const auto trenner = s.find_last_of("\\/");
  if (punkt != std::string::npos && (trenner == std::string::npos || punkt > trenner))
    s.resize(punkt);
  return s + std::string(kExtSicherung);
}

std::string pfade_ini() { return kbase::user_config_path("pfade.ini"); }

std::string am_ende_der_links(std::string_view datei) {
  const std::string name(kbase::trim_right(datei));
  const std::string native = kbase::native_path(name);
  std::string ziel = native.empty() ? native : kbase::follow_links(native);
  if (ziel.empty() || ziel == native) return name;
  // A relative link's "." and ".." are taken from the folder as the system
  // reaches it, which its text alone does not say.
  const std::string ordner = kbase::folder_of(ziel) + "/";
  if (ordner.find("/./") != std::string::npos || ordner.find("/../") != std::string::npos) {
    char echt[PATH_MAX];
    if (::realpath(ordner.c_str(), echt)) ziel = kbase::in_folder(echt, kbase::name_of(ziel));
  }
  // Upper case as a typed name, where the file is there to be found by it;
  // one a link names that is not there yet is made under its own name.
  struct stat st {};
  return ::stat(ziel.c_str(), &st) == 0 ? gross(kbase::windows_path(ziel)) : kbase::windows_path(ziel);
}

namespace {
// The open project file is only read here: held by another program, not
// writable for this user, or no lock could be made for it.
bool fremd = false;
kbase::sperre_art fremd_art = kbase::sperre_art::fremd;
std::string fremd_inhaber;  // who holds it ("user auf host (Prozess n)")
int fremd_grund = 0;        // why else (errno)
// The plan in memory when this program took the project file over from a
// program that had held it, and the save it was read on; empty when there
// was none.
std::string uebernommener_plan;
stempel_t uebernommen_auf{};

// Why this program only reads a project file that no other program holds,
// the reason's words in brackets, then the name where given.
std::string nur_lesen_text(std::string_view name = {}) {
  return kbase::failure_text(kbase::L1(fremd_art == kbase::sperre_art::ohne
                                           ? "Projektdatei nur zum Lesen geöffnet, keine Sperre möglich"
                                       : fremd_art == kbase::sperre_art::mehrere_namen
                                           ? "Projektdatei hat mehrere Namen (harte Verknüpfung), nur Lesen möglich"
                                           : "Projektdatei nur zum Lesen geöffnet, ohne S64-Sicherung"),
                             fremd_grund, name);
}

// How long ago a lock file's time was, by the system's clock (the file's
// time is the file system's, never the program's clock): "vor 3 Tagen".
std::string vor(std::time_t zeit) {
  const std::int64_t s = std::max<std::int64_t>(0, static_cast<std::int64_t>(std::time(nullptr) - zeit));
  const auto zahl = [](std::int64_t n, const char* eins, const char* viele) {
    return "vor " + std::to_string(n) + " " + (n == 1 ? eins : viele);
  };
  if (s < 60) return "vor weniger als einer Minute";
  if (s < 3600) return zahl(s / 60, "Minute", "Minuten");
  if (s < 48 * 3600) return zahl(s / 3600, "Stunde", "Stunden");
  return zahl(s / 86400, "Tag", "Tagen");
}

// Asks whether this program takes the project over from the note of a
// holder that may be gone: who, on which machine, since when and in which
// lock file, and what a wrong "Ja" does ("Nein" preselected). True for
// "Ja".
bool uebernehmen_fragen(const kbase::verwaiste_sperre& v) {
  char wann[32] = "?";
  struct tm t {};
  if (::localtime_r(&v.zeit, &t)) std::strftime(wann, sizeof wann, "%d.%m.%Y %H:%M", &t);
  const std::string frage =
      kbase::L1("Projektdatei wird bereits benutzt von ") + v.notiz + kbase::L1(", laut Sperrdatei ") +
      kbase::windows_path(v.sperrdatei) + " vom " + wann + " (" + vor(v.zeit) + ").\n" +
      kbase::L1(v.anderer_rechner ? "Ob das Programm auf dem anderen Rechner noch läuft, kann hier niemand prüfen."
                                  : "Ob dieses Programm noch läuft, zeigt das System nicht.") +
      kbase::L1(" Ist es abgestürzt, kann dieses Programm das Projekt übernehmen; läuft es noch, schreiben "
                "danach zwei Programme in dieselbe Datei.\n\nProjekt übernehmen ?");
  return kshell::FA.frage_nein && kshell::FA.frage_nein(frage, "WinKALMO - Question") == 0;
}

// Locks the project file (program path) and its backup; says so when
// another program holds them, or when this program may only read them.
// fragen: a note whose holder may be gone is offered to be taken over
// (before the file is first read, so that its crash backup and journal
// are then this program's to handle).
void sperren(const std::string& datei, bool melden, bool fragen = false) {
  fremd = false;
  uebernommener_plan.clear();
  if (datei.empty()) {
    kbase::sperre_loesen();
    return;
  }
  std::string inhaber;
  int grund = 0;
  kbase::verwaiste_sperre verwaist;
  kbase::sperre_art art = kbase::sperre_nehmen(datei, inhaber, &grund, &verwaist);
  if (art == kbase::sperre_art::fremd && fragen && !verwaist.sperrdatei.empty() && uebernehmen_fragen(verwaist)) {
    art = kbase::sperre_uebernehmen(datei, verwaist, inhaber, &grund);
    if (art == kbase::sperre_art::gehalten) {
      info(kbase::L1("Projekt übernommen, Sperre ersetzt: ") + datei);
      kdb::gksinfo(kbase::L1("Projekt übernommen, Sperre von ") + verwaist.notiz + " ersetzt: " + datei);
    }
  }
  if (art == kbase::sperre_art::gehalten) return;
  fremd = true;
  fremd_art = art;
  fremd_inhaber = inhaber;
  fremd_grund = grund;
  // The backup belongs to the holder as well, and this program makes none.
  kbase::nur_lesen(sicherungsname(datei));
  if (!melden) return;
  if (art != kbase::sperre_art::fremd) {
    // Said once, also in the error file: nothing of this run's work is
    // kept beside the project.
    const std::string t = nur_lesen_text(datei);
    meldung_text(t);
    kdb::gksinfo(t);
    if (art == kbase::sperre_art::mehrere_namen) {
      // What to do about it, in a box.
      const std::string box = t + kbase::L1(
                                      "\nErgebnisse, Sicherung und Sperre lägen nur neben einem ihrer Namen. Zum "
                                      "Bearbeiten eine Kopie der Datei öffnen oder ihre anderen Namen entfernen.");
      W_INFO_BOX(box.data(), static_cast<int>(box.size()));
    }
    return;
  }
  // The message line holds the short text; who has the file, in a box.
  meldung_text(kbase::L1("Projektdatei wird bereits benutzt, nur Lesen"));
  const std::string box =
      kbase::L1("Projektdatei wird bereits benutzt von ") + inhaber + kbase::L1(", nur Lesen möglich");
  W_INFO_BOX(box.data(), static_cast<int>(box.size()));
}
// The program that held the open project file when it was opened here may
// have ended since: this one then takes the file over (its lock; the file
// and its backup writable here) and says so. True when it holds it now;
// otherwise the read-only state is as this new try found it (another
// holder, or the reason why this user may not write it).
bool uebernehmen() {
  const std::string datei = PROJEKTPFADE.projektdatei;
  sperren(datei, false);
  if (fremd) return false;
  uebernommener_plan = kbase::trim_right(kdb::plan_name());
  uebernommen_auf = PLAN_ZEITSTEMPEL.aenderung;
  meldung_text(kbase::L1("Projektdatei nicht mehr anderswo geöffnet, hier übernommen: ") + datei);
  return true;
}
}  // namespace

void projekt_sperren() { sperren(PROJEKTPFADE.projektdatei, true, true); }

bool projekt_fremd() { return fremd; }

std::string arbeitsordner() {
  const std::string datei(kbase::trim_right(PROJEKTPFADE.projektdatei));
  if (!datei.empty()) {
    // A project file named without a folder lies in the current folder.
    const auto trenner = datei.find_last_of("\\/");
    return trenner == std::string::npos ? std::string() : datei.substr(0, trenner + 1);
  }
  const std::string ordner = datenordner();
  std::error_code f;
  std::filesystem::create_directories(kbase::native_path(ordner, kbase::PathUse::write), f);
  return ordner;
}

std::string arbeitsdatei(std::string_view name) { return arbeitsordner() + std::string(name); }

bool projekt_fremd_melden(bool ende) {
  if (!fremd) return false;
  const bool war_gehalten = fremd_art == kbase::sperre_art::fremd;
  if (war_gehalten && uebernehmen()) return false;
  if (fremd_art != kbase::sperre_art::fremd) {
    const std::string text = kbase::L1(ende ? "Projektdatei nur zum Lesen geöffnet: Ende ohne Sichern"
                                            : "Projektdatei nur zum Lesen geöffnet: hier kein Sichern möglich");
    // Its holder has ended, but this user may not write the file (or no
    // lock can be made for it): not said before, so with its reason.
    meldung_text(war_gehalten ? kbase::failure_text(text, fremd_grund, PROJEKTPFADE.projektdatei) : text);
    if (ende) {
      const std::string box = nur_lesen_text() + kbase::L1(": dieses Programm kann sie nicht sichern, es endet ohne Sichern");
      W_INFO_BOX(box.data(), static_cast<int>(box.size()));
    }
    return true;
  }
  meldung_text(ende ? kbase::L1("Projektdatei anderswo geöffnet: Ende ohne Sichern")
                    : kbase::L1("Projektdatei anderswo geöffnet: hier kein Sichern möglich"));
  if (ende) {
    const std::string box = kbase::L1("Projektdatei wird bereits benutzt von ") + fremd_inhaber +
                            kbase::L1(": dieses Programm kann sie nicht sichern, es endet ohne Sichern");
    W_INFO_BOX(box.data(), static_cast<int>(box.size()));
  }
  return true;
}

std::string nicht_neben_projekt(std::string_view was, const std::string& datei, bool gehalten) {
  if (!fremd || (!gehalten && fremd_art == kbase::sperre_art::fremd)) return {};
  const std::string projekt(kbase::trim_right(PROJEKTPFADE.projektdatei));
  const auto ordner = [](const std::string& native, struct stat& st) {
    const std::string ziel = kbase::follow_links(native);
    return !ziel.empty() && ::stat(kbase::folder_of(ziel).c_str(), &st) == 0;
  };
  struct stat a {}, b {};
  if (!ordner(kbase::native_path(datei), a) || !ordner(kbase::native_path(projekt), b) || a.st_dev != b.st_dev ||
      a.st_ino != b.st_ino)
    return {};
  // A holder that has ended since: the file is this program's now, where
  // this user may write it.
  if (fremd_art == kbase::sperre_art::fremd && uebernehmen()) return {};
  const std::string grund =
      fremd_art == kbase::sperre_art::fremd
          ? kbase::L1("Projektdatei anderswo geöffnet, benutzt von ") + fremd_inhaber
          : kbase::failure_text(kbase::L1(fremd_art == kbase::sperre_art::ohne
                                              ? "Projektdatei nur zum Lesen geöffnet, keine Sperre möglich"
                                              : "Projektdatei nur zum Lesen geöffnet"),
                                fremd_grund, projekt);
  return std::string(was) + ": " + grund;
}

int uebernommen_ueberschreiben_fragen(std::string_view name) {
  const std::string plan(kbase::trim_right(name));
  if (uebernommener_plan.empty() || plan != uebernommener_plan || PLAN_ZEITSTEMPEL.aenderung != uebernommen_auf)
    return 0;
  stempel_t gespeichert{};
  if (!plan_stempel(PROJEKTPFADE.projektdatei, plan, gespeichert) || gespeichert == uebernommen_auf) return 0;
  char d[12], z[12];
  DATE_TO_TEXT(gespeichert[0], gespeichert[1], gespeichert[2], d);
  TIME_TO_TEXT(gespeichert[3], gespeichert[4], gespeichert[5], z);
  meldung_text(kbase::L1("Plan nach dem Lesen anderswo gesichert: ") + plan + " " +
               std::string(kbase::trim_right(std::string_view(d, sizeof d))) + " " +
               std::string(kbase::trim_right(std::string_view(z, sizeof z))));
  std::int64_t ja = 0;
  if (ja_nein(kbase::L1("Plan trotzdem überschreiben ?"), ja) != 0 || ja != 1) return 1;
  uebernommener_plan.clear();
  return 0;
}

void projektdatei_fehler(std::string_view datei, int grund) {
  meldung_text(kbase::path_exists(datei)
                   ? kbase::read_failure_text(kbase::L1("Projektdatei kann nicht geöffnet werden"), grund, datei)
                   : kbase::failure_text(kbase::L1("Projektdatei kann nicht angelegt werden"), grund, datei));
}

bool planname_sicher(std::string_view name) {
  return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

}  // namespace kplan

int TDATNAM(std::string_view name) {
  const auto a = name.find_first_not_of(' ');
  if (a == std::string_view::npos) return 0;
  const std::string_view t = kbase::trim_right(name.substr(a));
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == ':' && (i + 1 >= t.size() || t[i + 1] != '\\')) {
      kplan::meldung(1042, "Backslash nach Doppelpunkt fehlt !");
      return 1;
    }
  }
  return 0;
}

int PRODATEI(std::string_view name_in) {
  if (TDATNAM(name_in) != 0) return 1;
  const std::string name(kbase::trim_right(name_in));
  // The file to open is the one that becomes the project file: a bare name
  // lies in the current project folder.
  std::string voll;
  if (name.find('\\') != std::string::npos || name.find('/') != std::string::npos ||
      PROJEKTPFADE.projektpfad.empty()) {
    voll = name;
  } else {
    voll = PROJEKTPFADE.projektpfad;
    if (voll.back() != '\\' && voll.back() != '/') voll += '\\';
    voll += name;
  }
  // Named as it lies: "." and ".." on a drive resolved as its name is
  // (never above the drive's root), for the name shown, the recent files
  // and the lock alike.
  voll = kplan::gross(kbase::resolve_dots(voll));
  // The project is the file at the end of its symbolic links: the files
  // beside it (the FE files, protocols, crash backup, journal and lock) are
  // named after that file, whatever name opened it. The recent files keep
  // the name opened.
  const std::string datei = name.empty() ? voll : kplan::am_ende_der_links(voll + std::string(kplan::kExtProjekt));
  // Locked before it is first opened: a change that its holder has under
  // way is not ours to roll back (nor, until the user takes it over, one
  // that a holder that may be gone left).
  kplan::sperren(datei, false, true);
  auto abgelehnt = [] {
    kplan::sperren(PROJEKTPFADE.projektdatei, true);  // the open file stays locked
    return 1;
  };
  std::int64_t kap = 0, anzahl = 0;
  double version = 0.0;
  int offen = 1, grund = 0;
  bool beschaedigt = false;
  // As the file is before or after a save of another program.
  if (kplan::ungestoert_lesen(datei, [&] {
        offen = DB_OEFFNEN_INFO(datei, kap, anzahl, version);
        grund = offen != 0 ? errno : 0;
        beschaedigt = offen == 0 && version >= 15.0 && kbase::db_beschaedigt(datei);
      }) != 0)
    return abgelehnt();
  if (offen != 0) {
    // A file that opens but is no database of ours (its header is damaged)
    // has no system reason.
    if (grund == 0)
      kplan::meldung_text(kbase::L1("Projektdatei ist beschädigt: ") + datei);
    else
      kplan::projektdatei_fehler(datei, grund);
    return abgelehnt();
  }
  if (version < 15.0) {
    kplan::meldung_text("32-bit-Datei, zuerst in 64 bit konvertieren!");
    return abgelehnt();
  }
  // A damaged file (truncated, directory overlapping) would show no plans
  // and refuse every save: it is not taken as the project file.
  if (beschaedigt) {
    kplan::meldung_text(kbase::L1("Projektdatei ist beschädigt: ") + datei);
    return abgelehnt();
  }
  PROJEKTPFADE.projektdatei = datei;
  PROJEKTPFADE.sicherungsdatei = name.empty() ? voll : kplan::sicherungsname(datei);
  kplan::sperren(datei, true);
  // The recent-files list keeps the path without its extension.
  if (kplan::eingabe.letzte_datei) kplan::eingabe.letzte_datei(voll);
  if (PROJEKTPFADE.plaene_je_datei == 1 && !kbase::trim_right(kdb::plan_name()).empty())
    kdb::plan_name_setzen(kplan::kEinzelplan);
  // The text variables belong to the project file: loaded from it, and
  // stored into it by their dialog.
  kdialog::TXV_UMGEBUNG.projektdatei = datei;
  (void)kplan::ungestoert_lesen(datei, [&] { TXV_LESEN(datei); });
  if (kdb::psvc.statusaus) kdb::psvc.statusaus();
  PFADE_SCHREIBEN();
  // Plans that only the backup holds (a crash before they were ever saved)
  // are named as the project opens.
  kplan::nur_in_sicherung_nennen();
  return 0;
}

namespace kplan {
void voreinstellungen_uebernehmen() {
  auto text = [](const char* t, std::int64_t n) {
    return n > 0 ? std::string(t, static_cast<std::size_t>(std::min<std::int64_t>(n, 1024))) : std::string();
  };
  PROJEKTPFADE.projektpfad_std = text(CSYSCH.projektpfad_std, CSYSCH.projektpfad_std_laenge);
  PROJEKTPFADE.variantenpfad_std = text(CSYSCH.variantenpfad_std, CSYSCH.variantenpfad_std_laenge);
  PROJEKTPFADE.bitmappfad = text(CSYSCH.bitmappfad, CSYSCH.bitmappfad_laenge);
  PROJEKTPFADE.plaene_je_datei = CSYSI4.plaene_je_datei;
  // A standard folder that is not there leaves the current folder as it
  // is without one, until it is (standardordner_pruefen).
  PROJEKTPFADE.projektpfad = standard_oder(PROJEKTPFADE.projektpfad_std, PROJEKTPFADE.projektpfad);
  PROJEKTPFADE.variantenpfad = standard_oder(PROJEKTPFADE.variantenpfad_std, PROJEKTPFADE.variantenpfad);
}
}  // namespace kplan

namespace {
// Whether the current folder is the standard one (set, and there at the
// start): the folders of the last run are then not taken.
bool standard_da(const std::string& standard, const std::string& aktuell) {
  return !standard.empty() && aktuell == standard;
}
}  // namespace

void PFADE_LESEN() {
  const std::string pfad = kplan::pfade_ini();
  // As the user's editor may have written it; what was not read as written
  // goes into the error file.
  kbase::Textleser in(pfad, 1024);
  if (!in.offen()) {
    kdialog::textdatei_notieren("pfade.ini", in, kbase::windows_path(pfad));
    return;
  }
  PROJEKTPFADE.systemdatei = kbase::windows_path(pfad);
  // A line that held a control character names no folder or file: its
  // entry stays as it was, and it is said.
  std::vector<std::string> was;
  std::string zeile;
  for (int n = 1; n <= 4; ++n) {
    if (!in.next(zeile)) break;
    if (in.zeile_mit_steuerzeichen()) {
      was.push_back(kshell::zeile_warum(n, "Steuerzeichen"));
      continue;
    }
    const std::string wert(kbase::trim_right(zeile));
    switch (n) {
      case 1:
        if (!standard_da(PROJEKTPFADE.projektpfad_std, PROJEKTPFADE.projektpfad)) PROJEKTPFADE.projektpfad = wert;
        break;
      case 2:
        if (!standard_da(PROJEKTPFADE.variantenpfad_std, PROJEKTPFADE.variantenpfad))
          PROJEKTPFADE.variantenpfad = wert;
        break;
      case 3:
        // A link (as a build before wrote the name opened): the file at
        // its end, as an opening names it.
        PROJEKTPFADE.projektdatei = wert.empty() ? wert : kplan::am_ende_der_links(wert);
        PROJEKTPFADE.sicherungsdatei = kplan::sicherungsname(PROJEKTPFADE.projektdatei);
        break;
      case 4:
        PROJEKTPFADE.variantendatei = wert;
        break;
    }
  }
  kdialog::textdatei_notieren("pfade.ini", in, PROJEKTPFADE.systemdatei);
  kshell::einstellungen_beschaedigt("Pfade", pfad, pfad, was);
}

void PFADE_SCHREIBEN() {
  const std::string pfad = kplan::pfade_ini();
  PROJEKTPFADE.systemdatei = kbase::windows_path(pfad);
  std::string inhalt;
  for (const std::string* s : {&PROJEKTPFADE.projektpfad, &PROJEKTPFADE.variantenpfad,
                               &PROJEKTPFADE.projektdatei, &PROJEKTPFADE.variantendatei}) {
    inhalt += *s;
    inhalt += '\n';
  }
  // Written beside the command's work: a failure is said beside it.
  (void)kshell::einstellung_schreiben(pfad, inhalt, true);
}

void Q_SYSPFAD(std::int64_t& length, std::string& path) {
  path = std::string(kbase::trim_right(std::string_view(CSYSCH.installordner, sizeof CSYSCH.installordner)));
  if (path.empty()) {
    path = "c:\\winkalmo64\\";
  } else if (path.back() != '\\' && path.back() != '/') {
    path += '\\';
  }
  length = static_cast<std::int64_t>(path.size());
}

void Q_PROPFAD(std::string& path) {
  path = PROJEKTPFADE.projektdatei;
  const auto p = path.rfind('\\');
  if (p != std::string::npos) path.resize(p + 1);
}

void Q_PRODATEI(const std::int64_t& mode, std::string& name) {
  name = PROJEKTPFADE.projektdatei;
  const auto p = name.rfind('\\');
  if (mode != 1 && p != std::string::npos) name = name.substr(p + 1);
}

void NAMEN_SORTIEREN(std::vector<std::string>& names, std::int64_t n) {
  n = std::min<std::int64_t>(n, static_cast<std::int64_t>(names.size()));
  if (n <= 1) return;
  std::size_t laenge = 0;
  for (std::int64_t i = 0; i < n; ++i) laenge = std::max(laenge, names[static_cast<std::size_t>(i)].size());
  const std::size_t c = std::min<std::size_t>(laenge, 256);
  auto schluessel = [c](const std::string& s) {
    std::string k = s.substr(0, std::min(s.size(), c));
    k.resize(c, ' ');
    return k;
  };
  // Selection sort: the first of equal smallest names wins, as the lists
  // show them.
  for (std::int64_t i = 0; i + 1 < n; ++i) {
    std::int64_t best = -1;
    std::string bk = schluessel(names[static_cast<std::size_t>(i)]);
    for (std::int64_t j = i + 1; j < n; ++j) {
      const std::string kj = schluessel(names[static_cast<std::size_t>(j)]);
      if (kj < bk) {
        bk = kj;
        best = j;
      }
    }
    if (best >= 0) std::swap(names[static_cast<std::size_t>(i)], names[static_cast<std::size_t>(best)]);
  }
}

void EINZELPLAN_NAME(const std::int64_t& flag, std::string& name) {
  if (flag >= 0) name = std::string(kplan::kEinzelplan);
}

int PLSICH_ENDE() {
  // A program that only reads another's project file ends without saving:
  // it says so rather than refusing the end.
  if (!kplan::projekt_fremd_melden(true) && !kbase::trim_right(kdb::plan_name()).empty()) {
    if (PLSICH() != 0) return 1;
  }
  kplan::bildschirm_leeren();
  return 0;
}
