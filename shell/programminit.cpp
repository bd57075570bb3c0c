#include "shell/programminit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/fortran_format.h"
#include "core/base/inifile.h"
#include "core/base/sysservice.h"
#include "core/base/trace.h"
#include "core/base/winpath.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/services.h"
#include "core/drawdb/setters.h"
#include "core/system/errorfile.h"
#include "core/system/system_blocks.h"
#include "dialogue/auswahl.h"
#include "dialogue/bild_haken.h"
#include "dialogue/kommandozeile.h"
#include "dialogue/meldezeile.h"
#include "dialogue/textvariablen.h"
#include "graphics/bildaufbau.h"
#include "graphics/eingabewarten.h"
#include "graphics/farben.h"
#include "graphics/gks.h"
#include "graphics/linientypen.h"
#include "graphics/primitive.h"
#include "graphics/schraffur.h"
#include "graphics/segmente.h"
#include "graphics/zeileneditor.h"
#include "graphics/zoom.h"
#include "plans/folien.h"
#include "plans/planneu.h"
#include "plans/planverzeichnis.h"
#include "plans/projekt.h"
#include "plans/standardordner.h"
#include "platform/dienste.h"
#include "platform/einstellungswerte.h"
#include "platform/fensterprozedur.h"
#include "platform/flaechen.h"
#include "platform/text.h"
#include "shell/befehlsgruppen.h"
#include "shell/befehlssystem.h"
#include "shell/bildschirmmenue.h"
#include "shell/kommandoschleife.h"
#include "shell/letzte_dateien.h"
#include "shell/sysdatei.h"
#include "shell/tablett.h"
#include "shell/texte.h"
#include "shell/voreinstellungen.h"

namespace kshell {
bool start_fehlgeschlagen = false;
StartRoutinen STARTROUTINEN;
}  // namespace kshell

namespace {

constexpr const char* kStandardInstall = "c:\\winkalmo64\\";
constexpr int kSchalterMenuehilfe = 9;  // the switch of "wconfig.cad" for menu help
constexpr const char* kStandardKommandoprozessor = "C:\\WINDOWS\\SYSTEM32\\CMD.EXE";

bool fehler(std::int32_t& status, std::int32_t nr, const std::string& meldung) {
  OUT24I(0, meldung);
  GKSERR(meldung);
  status = nr;
  return false;
}

bool finden(const std::string& name, std::string& pfad) {
  return SYSDATEI_SUCHEN(name, kshell::installordner(), pfad) == 0;
}

std::string mit_trenner(std::string s) {
  s = std::string(kbase::trim_right(s));
  if (!s.empty() && s.back() != '\\' && s.back() != '/') s += '\\';
  return s;
}

// A path field of the system blocks with its length word.
void pfad_setzen(char* feld, std::int64_t& laenge, const std::string& wert) {
  kbase::put_fixed(feld, kCsyschPfad, wert);
  laenge = std::int64_t(kbase::used_length(std::string_view(feld, kCsyschPfad)));
}

// The records of a start-up file; what was not read as written is noted in
// the error file under the file's name.
bool zeilen_lesen(const std::string& name, const std::string& pfad, std::vector<std::string>& z) {
  kshell::detail::Textdatei d;
  if (kshell::detail::benutzertext_lesen(pfad, kshell::detail::kZeileGanz, name, d) != 0) return false;
  z = std::move(d.zeilen);
  return true;
}

// Version, language, extensions, the type-ahead line.
void grundwerte() {
  for (int i = 0; i <= 10; ++i) CSYSI4.attributart[i] = i;
  kshell::sprache_setzen(1);
  kbase::put_fixed(CSYSCH.endung_projekt, kCsyschEndung, kplan::kExtProjekt);
  kbase::put_fixed(CSYSCH.endung_sicherung, kCsyschEndung, kplan::kExtSicherung);
  char v[11];
  W_Q_VERSIONSTEXT(v, 10);
  int nummer = 0;
  W_Q_VERSION(nummer);
  CSYSI4.version = nummer;
  // The version text of the program, which the dialogue shows as the title.
  std::string text = "WinKALMO64 " + std::string(kbase::trim_right(std::string_view(v, 10)));
  text = std::string(kbase::trim_right(text)).substr(0, sizeof kdialog::WERTE.titel);
  kbase::put_fixed(kdialog::WERTE.titel, sizeof kdialog::WERTE.titel, text);
  kdialog::WERTE.titel_laenge = std::int64_t(text.size());
  LOC_SET_ZIEHEN(0);
  KOMMANDOZEILE.setzen("MENU");
  KOMMANDOZEILE.lesepos = 1;
  // Prompts go to the prompt line, not the message line.
  kdialog::MELDEMODUS = 0;
}

// The colours the dialogue writes its lines in: prompts in role colour 978,
// messages in 977. The screen menu's colours (979 first entry, 978 others,
// 977 entries leading to a menu) and the layout's are fixed palette
// indices; their colours are the built-in role colours of the colour table
// unless BFARBEN.CAD gives others.
void rollenfarben() {
  kdialog::WERTE.promptfarbe = 978;
  kdialog::WERTE.meldefarbe = 977;
}

// The line presets once the device configuration is read.
void linien_vorbelegen() {
  const auto& R = kshell::STARTROUTINEN;
  if (R.linien_vorbelegung)
    R.linien_vorbelegung(kshell::kLinienVorbelegung[0], kshell::kLinienVorbelegung[1], kshell::kLinienVorbelegung[2]);
}

// The temp folder (error log, scratch files) lies in the user's data folder:
// the installation may be read-only. A user without one (no home folder
// known) keeps the installation's temp folder.
std::string temp_ordner() {
  const std::string daten = kbase::user_data_dir();
  if (daten.empty()) return kshell::tempordner();
  std::string t = kbase::windows_path(daten);
  if (!t.empty() && t.back() != '\\' && t.back() != '/') t += '/';
  t += "temp/";
  std::error_code ec;
  std::filesystem::create_directories(kbase::native_path(t, kbase::PathUse::write), ec);
  kbase::put_fixed(CSYSCH.tempordner, kCsyschPfad, t);
  CSYSCH.tempordner_laenge = std::int64_t(std::min(t.size(), kCsyschPfad));
  return t;
}

// The folders below the installation folder.
void ordner(const std::string& install) {
  char f[kCsyschPfad + 1] = {};
  W_Q_PROGRAMMPFAD(f, int(kCsyschPfad));
  const std::string programm(f);
  const bool x64 = programm.find("\\x64") != std::string::npos || programm.find("\\X64") != std::string::npos ||
                   programm.find("/x64") != std::string::npos || programm.find("/X64") != std::string::npos;
  pfad_setzen(CSYSCH.programmordner, CSYSCH.programmordner_laenge, install + (x64 ? "x64\\" : "x86\\"));
  pfad_setzen(CSYSCH.fontordner, CSYSCH.fontordner_laenge, install + "fonts\\");
  pfad_setzen(CSYSCH.feordner, CSYSCH.feordner_laenge, install + "fem\\");
  pfad_setzen(CSYSCH.planvorgaben, CSYSCH.planvorgaben_laenge, install + "system.cad");
  pfad_setzen(CSYSCH.bitmappfad, CSYSCH.bitmappfad_laenge, install + "bitmap\\");
  const std::string bitmap = install + "bitmap\\";
  W_S_BITMAPPFAD(bitmap.c_str(), int(bitmap.size()));
  PROJEKTPFADE.layerpfad = install + "layer\\";
  PROJEKTPFADE.userpfad = install + "user\\";
  PROJEKTPFADE.hatchpfad = install + "hatch\\";
}

// Command processor, start folder, recent files, blank files,
// unit numbers and the start values of the interpreter.
void arbeitswerte() {
  // The command processor is only recorded: nothing in the program runs a
  // command line through it.
  const char* comspec = std::getenv("COMSPEC");
  std::string kp = comspec ? std::string(kbase::trim_right(comspec)) : std::string();
  if (kp.empty()) kp = kStandardKommandoprozessor;
  pfad_setzen(CSYSCH.kommandoprozessor, CSYSCH.kommandoprozessor_laenge, kp);
  GKSTINFO("Path to command-processor:", kp);

  std::string akt(kCsyschPfad - 1, ' ');
  Q_AKTVERZ(akt);
  std::string start(kbase::trim_right(akt));
  if (start.empty()) start = "c:\\";
  start = mit_trenner(start);
  pfad_setzen(CSYSCH.startordner, CSYSCH.startordner_laenge, start);
  pfad_setzen(CSYSCH.varianten_startordner, CSYSCH.varianten_startordner_laenge, start);
  GKSTINFO("WinKALMO startdirectory:", start);

  kbase::put_fixed(CSYSCH.waehlerordner1, kCsyschPfad, "");
  kbase::put_fixed(CSYSCH.waehlerordner2, kCsyschPfad, "");
  LETZTE_DATEIEN_LESEN();

  kbase::put_fixed(CSYSCH.planname, kCsyschPlanname, "");
  PROJEKTPFADE.projektdatei.clear();
  PROJEKTPFADE.sicherungsdatei.clear();
  PROJEKTPFADE.variantendatei.clear();
  CSYSI4.einheit_12 = 12;
  CSYSI4.einheit_13 = 13;
  CSYSI4.einheit_14 = 14;
  CSYSI4.einheit_text = 15;
  CSYSI4.einheit_aufzeichnung = 16;
  CSYSI4.einheit_trace = 17;
  CSYSI4.einheit_20 = 20;
  CSYSI4.einheit_21 = 21;
  // The drawing database reads and changes the current scale and the
  // variant reference point in this block from now on.
  CSYSI4.massstab = 0;
  CSYSI4.bezugspunkt = 0;
  kdb::planval.current_scale = &CSYSI4.massstab;
  kdb::planval.ref_point = &CSYSI4.bezugspunkt;
  kshell::AUFZEICHNUNG.an = false;
  TABLETT_MODUS = 0;
  MENUETABELLE.hilfe = 0;
  MENUETABELLE.zeiger_x = 750.0;
  MENUETABELLE.zeiger_y = 550.0;
}

// What the settings files ("winkalmo64.ini", read before the start
// needed the installation folder) held that was not taken: said once with
// the file and the line, or with why the file could not be read.
void einstellungsdateien_melden() {
  for (const kbase::IniBefund& b : kbase::settings_findings()) {
    if (!b.lesefehler.empty()) (void)kshell::nebenbei_fehler(b.datei, b.lesefehler);
    kshell::einstellungen_beschaedigt("Einstellungen", b.datei, b.datei, b.zeilen);
  }
}

// The workstation definitions before the file is read.
void arbeitsplaetze_leeren() {
  GKS_ARBEITSPLATZ.konfig = GksKonfiguration{};
  for (int k = 1; k <= 3; ++k) kgks::KONFIG[k] = {};
}

// CONFIG.CAD ("wconfig.cad"), every value a record of its own, read in free
// format: eight workstation definitions (label, identifier, connection,
// type), ten switches, the printer port and the second port. The end of the
// file ends the reading without error; a bad value in the definitions is
// status 11, one in the switches or ports ends the reading of the file.
bool konfig_lesen(std::int32_t& status) {
  std::string pfad;
  std::vector<std::string> z;
  if (!finden("wconfig.cad", pfad) || !zeilen_lesen("wconfig.cad", pfad, z)) return fehler(status, 12, "Datei CONFIG.CAD fehlt");
  GksKonfiguration& K = GKS_ARBEITSPLATZ.konfig;
  kbase::LineSource q(z);
  bool ende = false;
  for (int ws = 1; ws <= kKonfigDefinitionen && !ende; ++ws) {
    std::string bezeichnung;
    if (!q.next(bezeichnung)) break;
    kbase::put_fixed(K.bezeichnung[ws], kKonfigBezeichnung,
                     std::string_view(bezeichnung).substr(0, kKonfigBezeichnung));
    gint* ziel[3] = {&K.kennung[ws], &K.verbindung[ws], &K.typ[ws]};
    for (gint* w : ziel) {
      std::int64_t v = 0;
      const int s = kbase::list_read(q, {v});
      if (s < 0) {
        ende = true;
        break;
      }
      if (s > 0) return fehler(status, 11, "Fehler in Datei CONFIG.CAD");
      *w = v;
    }
  }
  for (int k = 1; k <= 3; ++k) kgks::KONFIG[k] = {K.kennung[k], K.verbindung[k], K.typ[k]};

  // Defaults of the parts that follow.
  kbase::put_fixed(CSYSCH.druckerport, kCsyschPort, "LPT1");
  kbase::put_fixed(CSYSCH.port2, kCsyschPort, "COM1");
  if (ende) return true;
  for (int i = 1; i <= kKonfigSchalter; ++i) {
    std::int64_t v = 0;
    if (kbase::list_read(q, {v}) != 0) return true;
    K.schalter[i] = v;
    // The menu help switch counts as soon as it is read, even when a later
    // record ends the file or is damaged.
    if (i == kSchalterMenuehilfe) MENUETABELLE.hilfe = v;
  }
  char* port[2] = {CSYSCH.druckerport, CSYSCH.port2};
  for (char* p : port) {
    std::string satz;
    if (!q.next(satz)) return true;
    kbase::put_fixed(p, kCsyschPort, std::string_view(satz).substr(0, kCsyschPort));
  }
  return true;
}

// ATTRIBUT.CAD: marker types, width factors, mark sizes, text heights, the
// interior styles, a sixth table, a count n (cut to 99) and n entries of
// the 100-entry table. Each item list is one free-format read; a list that
// meets the end of the file is status 15, a bad value only skips its list.
bool attribute_lesen(std::int32_t& status) {
  std::string pfad;
  std::vector<std::string> z;
  if (!finden("ATTRIBUT.CAD", pfad) || !zeilen_lesen("ATTRIBUT.CAD", pfad, z)) return fehler(status, 15, "Datei ATTRIBUT.CAD fehlt");
  GksKonfiguration& K = GKS_ARBEITSPLATZ.konfig;
  for (gint& w : K.liste) w = 1;
  K.liste_anzahl = 0;
  kbase::LineSource q(z);
  auto liste = [&](auto* tabelle, std::size_t n) {
    std::vector<kbase::FRef> refs;
    for (std::size_t i = 0; i < n; ++i) refs.emplace_back(tabelle[i]);
    return kbase::list_read(q, refs);
  };
  std::int64_t n = 0;
  int s = 0;
  if ((s = liste(CIIVOR.MT.data(), 10)) >= 0 && (s = liste(CIIVOR.WF.data(), 10)) >= 0 &&
      (s = liste(CIIVOR.MS.data(), 10)) >= 0 && (s = liste(CIIVOR.TH.data(), 10)) >= 0 &&
      (s = liste(CIIVOR.IS.data(), 10)) >= 0 && (s = liste(CIIVOR.T6.data(), 10)) >= 0 &&
      (s = kbase::list_read(q, {n})) >= 0) {
    n = std::clamp<std::int64_t>(n, 0, kAttributliste - 1);
    K.liste_anzahl = n;
    s = n > 0 ? liste(&K.liste[1], std::size_t(n)) : 0;
  }
  if (s < 0) return fehler(status, 15, "Datei ATTRIBUT.CAD fehlt");
  // The attribute dialogue shows the same tables.
  kdialog::AttributTabelle& A = kdialog::ATTRIBUTE;
  for (std::size_t i = 0; i < 10; ++i) {
    A.markertyp[i] = CIIVOR.MT[i];
    A.innenstil[i] = CIIVOR.IS[i];
    A.linienbreite[i] = CIIVOR.WF[i];
    A.markengroesse[i] = CIIVOR.MS[i];
    A.texthoehe[i] = CIIVOR.TH[i];
  }
  return true;
}

// The line types, hatch patterns, screen colours and pens of the graphics
// kernel. The counts of line types and hatches go to the attribute presets,
// which check line-type and pattern numbers against them, and to the
// attribute dialogue's choices.
bool tabellen_lesen(std::int32_t& status) {
  const gint einheit = CSYSI4.einheit_trace;
  std::string pfad;
  if (!finden("LINETYPE.CAD", pfad)) return fehler(status, 2, "Datei LINETYPE.CAD fehlt");
  gint anzahl = 0;
  GKLTLS(pfad, einheit, anzahl);
  PLANVOREINSTELLUNG.nlt = anzahl + 1;
  if (!finden("HATCHES.CAD", pfad)) return fehler(status, 1, "Datei HATCHES.CAD fehlt");
  anzahl = 0;
  GKHALS(pfad, einheit, anzahl);
  PLANVOREINSTELLUNG.nhp = anzahl;
  kdialog::ATTRIBUTE.linientypen = PLANVOREINSTELLUNG.nlt;
  kdialog::ATTRIBUTE.schraffuren = PLANVOREINSTELLUNG.nhp;
  kdialog::ATTRIBUTE.fuellmuster = PLANVOREINSTELLUNG.nwp;
  if (!finden("BFARBEN.CAD", pfad) || FARBTABELLE_LESEN(pfad, einheit) != 0)
    return fehler(status, 5, "Datei BFARBEN.CAD fehlt");
  if (!finden("PFARBEN.CAD", pfad) || GKPFLS(1, pfad, einheit) != 0)
    return fehler(status, 4, "Datei PFARBEN.CAD fehlt");
  return true;
}

// The catalogues of the reinforcement subsystem.
bool kataloge_lesen(std::int32_t& status) {
  struct Fall {
    kshell::Katalog k;
    std::int32_t nr;
    const char* meldung;
  };
  static constexpr Fall faelle[] = {{kshell::Katalog::matten, 16, "Datei MATTEN.MT fehlt"},
                                    {kshell::Katalog::stahl, 17, "Datei STAHL.CAD fehlt"},
                                    {kshell::Katalog::apsta, 10, "Datei APSTA.CAD fehlt"}};
  for (const Fall& f : faelle) {
    int (*lesen)() = kshell::STARTROUTINEN.katalog[int(f.k)];
    if (lesen && lesen() != 0) return fehler(status, f.nr, f.meldung);
  }
  return true;
}

// The names of the kernel's fixed segments (400001..400003,
// 400051..400059, 400089..400099) with their flags reset, and the presets of
// the element classes.
void segmente_und_vorgaben() {
  int k = 0;
  for (gint n = 400001; n <= 400003; ++n) CTXAL.name[++k] = n;
  for (gint n = 400051; n <= 400059; ++n) CTXAL.name[++k] = n;
  for (gint n = 400089; n <= 400099 && k < kFesteSegmente; ++n) CTXAL.name[++k] = n;
  SEGINIT();
  // Segment priorities of the element classes, in class order: marks,
  // edges, lines, dimensions, circles, texts, hatches, curves, variables,
  // ellipses, areas, bending shapes, bar extracts, position marks, laying
  // lines, laying positions, laying areas, meshes, mesh areas, FE mesh
  // elements, FE loads, FE supports, (unused), wall panels, (unused),
  // (unused). Higher priorities lie above lower ones.
  static constexpr double kPrioritaeten[kSegmentklassen] = {
      0.95, 0.2, 0.1,  0.23, 0.21, 0.05, 0.01, 0.65, 0.9, 0.22, 0.09, 0.5,  0.34,
      0.33, 0.6, 0.31, 0.17, 0.15, 0.16, 0.28, 0.3,  0.29, 0.31, 0.28, 0.29, 0.3};
  for (int i = 1; i <= kSegmentklassen; ++i) SEGMENT_PRIORITAETEN[i] = kPrioritaeten[i - 1];
  // Text alignment values: horizontal normal, left, centre, right; vertical
  // normal, bottom, base, half, cap, top.
  static constexpr gint kAusrichtung[kAusrichtungsworte] = {kAlNormal, kAlLinks, kAlMitte, kAlRechts,
                                                           kAlNormal, kAlUnten, kAlBasis, kAlHalb,
                                                           kAlKappe,  kAlOben};
  for (int i = 1; i <= kAusrichtungsworte; ++i) CTXAL.ausrichtung[i] = kAusrichtung[i - 1];
  ATT_VOREINST_INIT();
}

// Input history, walls, layer list, and the modules' own start-up.
void module_starten() {
  const kshell::StartRoutinen& R = kshell::STARTROUTINEN;
  GKHINI();
  if (R.wand_init) R.wand_init();
  if (R.folien_init) R.folien_init();
  for (auto* routine : R.modul)
    if (routine) routine();
  if (R.attribute_sichern) R.attribute_sichern();
}

// Scratch names, the user's folders of the last run, the shell's
// project file and start folder, the text variables.
void pfade_und_textvariablen() {
  // Scratch databases are files the program writes: the user's data folder,
  // since the installation may be read-only.
  // A user without a data folder keeps them in the temp folder.
  const std::string benutzer = kbase::user_data_dir();
  std::string daten = benutzer.empty() ? kshell::tempordner() : kbase::windows_path(benutzer);
  if (!daten.empty() && daten.back() != '\\' && daten.back() != '/') daten += '/';
  pfad_setzen(CSYSCH.zwdatei, CSYSCH.zwdatei_laenge, daten + "ZWDAT" + std::string(kplan::kExtProjekt));
  kbase::put_fixed(CSYSCH.zwplan, kCsyschPlanname, "ZWPLAN");
  PROJEKTPFADE.zwplandatei = daten + "ZWDATPL" + std::string(kplan::kExtProjekt);
  kplan::voreinstellungen_uebernehmen();
  PFADE_LESEN();
  kplan::standardordner_pruefen();
  // The last project is opened again only when its file is still there
  // (its drive may map elsewhere now) and this user may read it: otherwise
  // the run starts without a project, and says why, instead of creating an
  // empty file at the old path or working in one it cannot read.
  if (!PROJEKTPFADE.projektdatei.empty()) {
    const std::string n = kbase::native_path(PROJEKTPFADE.projektdatei);
    struct stat st {};
    int grund = ::stat(n.c_str(), &st) != 0 ? errno
                : S_ISDIR(st.st_mode)             ? EISDIR
                : !S_ISREG(st.st_mode)            ? ENODEV
                                                  : 0;
    if (const int fd = grund == 0 ? ::open(n.c_str(), O_RDONLY | O_CLOEXEC) : -1; fd >= 0)
      ::close(fd);
    else if (grund == 0)
      grund = errno;
    if (grund == ENOENT || grund == ENOTDIR) {
      OUT24I(0, kbase::L1("Letzte Projektdatei nicht gefunden: ") + PROJEKTPFADE.projektdatei);
      GKSTINFO("Projektdatei fehlt:", PROJEKTPFADE.projektdatei);
    } else if (grund != 0) {
      kplan::projektdatei_fehler(PROJEKTPFADE.projektdatei, grund);
    }
    if (grund != 0) {
      PROJEKTPFADE.projektdatei.clear();
      PROJEKTPFADE.sicherungsdatei.clear();
    }
  }
  kplan::projekt_sperren();
  const std::string& projekt = PROJEKTPFADE.projektdatei;
  // The text variables belong to the open project file (their dialog
  // stores them there).
  kdialog::TXV_UMGEBUNG.projektdatei = projekt;
  W_S_PROJEKTDATEI(projekt.c_str(), int(projekt.size()));
  const std::string start(kbase::trim_right(std::string_view(CSYSCH.startordner, kCsyschPfad)));
  W_S_BSPPFAD(start.c_str(), int(start.size()));
  // Without a project file there are no text variables to read.
  if (projekt.empty())
    TXV_ALLE_LOESCHEN();
  else
    (void)kplan::ungestoert_lesen(projekt, [&] { TXV_LESEN(projekt); });
}

}  // namespace

void PROG_INIT(std::int32_t& status) {
  kshell::start_fehlgeschlagen = true;
  grundwerte();
  std::string install = mit_trenner(kshell::P.install);
  if (install.empty()) install = kStandardInstall;
  kshell::ordner_setzen(install);
  kshell::sprache_setzen(1);
  ordner(install);
  const std::string temp = temp_ordner();
  kshell::befehlssystem_anschliessen();
  FEHLERDATEI_START();
  GKSTINFO("Install-directory", install);
  einstellungsdateien_melden();
  arbeitswerte();
  arbeitsplaetze_leeren();
  TABLETT_INIT();
  if (!konfig_lesen(status)) return;
  rollenfarben();
  linien_vorbelegen();
  VOREIN_A_LESEN();
  if (kshell::STARTROUTINEN.blattkopf_lesen) kshell::STARTROUTINEN.blattkopf_lesen();
  if (kshell::STARTROUTINEN.einheit_setzen) kshell::STARTROUTINEN.einheit_setzen(kshell::kEinheitMeter, 0);
  const gint spur = GKS_ARBEITSPLATZ.konfig.schalter[7];
  if (spur > 0) TINIT(CSYSI4.einheit_trace, 1, temp + "trace.dat", spur);
  if (!attribute_lesen(status)) return;
  if (!tabellen_lesen(status)) return;
  if (TEXTE_LES() != 0) {
    fehler(status, 14, "Datei TEXTE.CAD fehlt");
    return;
  }
  {
    // The sheet formats, with the further formats of the user folder.
    std::string dinfmt;
    SYSDATEI_SUCHEN("DINFMT.CAD", kshell::installordner() + "user\\", dinfmt);
    kplan::blattformate_lesen(dinfmt);
  }
  if (!kataloge_lesen(status)) return;
  segmente_und_vorgaben();
  module_starten();
  int s = 0;
  kshell::befehlssystem_dateien_lesen(s);
  if (s != 0) {
    status = s;
    return;
  }
  pfade_und_textvariablen();
  kshell::start_fehlgeschlagen = false;
}

int PROG_START() {
  std::int32_t status = 0;
  PROG_INIT(status);
  if (status > 0) {
    GKSERR("Fehlernummer: " + std::to_string(status));
    return status;
  }
  std::int32_t g = 0;
  GRAFIKINIT(g);
  if (g <= 0) {
    std::int32_t modus = 0;
    KOMMANDO_SCHLEIFE(modus);
  }
  GRAFIKENDE();
  if (g == 2) GKSERR(kbase::L1("ein Geräte-Treiber fehlt"));
  if (g == 3) GKSERR("Datei CGIR.CAD fehlt");
  if (g > 0) GKSERR("Fehlernummer: " + std::to_string(g));
  return g;
}

namespace kshell {

void startroutinen_eintragen() {
  STARTROUTINEN.folien_init = &FOLIENINIT;
  STARTROUTINEN.attribute_sichern = &SAVE_ATTRIBUTES;
}

int programm_init() {
  std::int32_t s = 0;
  PROG_INIT(s);
  if (s > 0) GKSERR("Fehlernummer: " + std::to_string(s));
  return s;
}

void fontliste_schritt() {
  W_FONTLISTE();
  const std::string ordner = mit_trenner(std::string(kbase::trim_right(std::string_view(CSYSCH.fontordner, kCsyschPfad))));
  if (ordner.empty()) return;
  std::string pfad;
  if (SYSDATEI_SUCHEN("fonts.cad", ordner, pfad) != 0) return;
  if (STARTROUTINEN.fonttabelle_lesen) STARTROUTINEN.fonttabelle_lesen(pfad, CSYSI4.einheit_text);
}

void programm_anmelden() {
  befehlsgruppen_eintragen();
  kommando_schleife_haken = [](int modus) {
    if (start_fehlgeschlagen) return 0;
    return kommando_schleife_starten(modus);
  };
  fontliste_haken = [] {
    if (!start_fehlgeschlagen) fontliste_schritt();
  };
  befehl_laeuft = &befehl_oder_abspielen;
}

}  // namespace kshell
