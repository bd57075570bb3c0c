#include "plans/dienstbefehle.h"

#include <algorithm>
#include <cmath>

#include "core/base/fixtext.h"
#include "core/base/fortran_format.h"
#include "core/base/sysservice.h"
#include "core/base/textdatei.h"
#include "core/base/winpath.h"
#include "core/drawdb/creators.h"
#include "core/system/befehlstabelle.h"
#include "core/system/system_blocks.h"
#include "dialogue/punkte.h"
#include "graphics/primitive.h"
#include "plans/check.h"
#include "plans/dateiwahl.h"
#include "plans/plandienste.h"
#include "plans/projekt.h"
#include "dialogue/meldezeile.h"
#include "plans/statusanzeige.h"
#include "plans/varianteneinfuegen.h"
#include "platform/dienste.h"
#include "platform/fensterprozedur.h"

namespace {

constexpr char kEditor[] = "notepad.exe";

void editor_oeffnen(std::string_view parameter) {
  const std::string programm = CS_INSTALLPFAD() + kEditor;
  const std::string p(parameter.empty() ? std::string_view(" ") : parameter);
  W_OEFFNEN(programm.data(), int(programm.size()), p.data(), int(p.size()));
}

// A point from the rubber band's origin; 1 on cancel.
int punkt(std::int64_t nr, std::string_view eingebaut, double& x, double& y) {
  double x0 = 0, y0 = 0;
  INILOC(x0, y0);
  std::int64_t zeile = 0;
  return BSPKT(kplan::text_nr(nr, eingebaut), x, y, zeile, x0, y0, 1);
}

// The longest line the coordinate import reads of a file.
constexpr std::size_t kImportZeile = 1024;

// A file that the import commands cannot read: a missing one is "Datei
// existiert nicht" (text nr), one without permission, a folder, FIFO or
// device and a read error "Fehler beim Lesen der Datei" with the name and
// why. Result 1.
int nicht_gelesen(const kbase::Textleser& datei, const std::string& name, std::int64_t nr) {
  if (datei.stand() == kbase::Textleser::Stand::fehlt)
    kplan::meldung(nr, "Datei existiert nicht");
  else
    kplan::meldung_text(kbase::lesefehler_text(kbase::L1("Fehler beim Lesen der Datei"), datei, name));
  return 1;
}

// Says which lines the file did not hold as they were taken (characters
// the 8-bit texts cannot hold, control characters, lines read as Latin-1),
// also where the import stopped at a line: beside the command's message.
void ersetzt_sagen(const kbase::Textleser& datei, const std::string& name) {
  kdialog::lesehinweise_melden(datei, name);
}

// What the import commands remember for the run.
struct Importvorgaben {
  std::int64_t ausgabe = 1;  // "Marken"
  std::string datei = "punkte.dat";
};
Importvorgaben IMPORT;

}  // namespace

std::string CS_INSTALLPFAD() {
  std::string s;
  if (!kbase::trim_right(std::string_view(CSYSCH.installordner, kCsyschPfad)).empty()) {
    std::int64_t laenge = 0;
    Q_SYSPFAD(laenge, s);
    return s;
  }
  // Before the start-up filled the system block: the folder it determined.
  s = kshell::standard_installordner.empty() ? kshell::P.install : kshell::standard_installordner;
  if (!s.empty() && s.back() != '\\' && s.back() != '/') s += '\\';
  return s;
}

int DATEI_EDITIEREN(std::string_view datei) {
  editor_oeffnen(datei);
  return 0;
}

int NOTEPAD_START() {
  editor_oeffnen("");
  return 0;
}

int PUNKT_ZEIGEN() {
  if (CHECK(1) != 0) return 1;
  double x = 0, y = 0;
  if (punkt(425, "Punkt angeben", x, y) != 0) return 0;
  GPM(1, &x, &y);
  return 0;
}

int STATUS_KMD() {
  STATUS_NEU();
  return 0;
}

int KOORDINATEN_IMPORT() {
  if (CHECK(1) != 0) return 1;
  std::int64_t ausgabe = IMPORT.ausgabe;
  if (kplan::wahl(kplan::text_nr(451, "Koordinatenpaare einlesen, Ausgabe als"),
                  {kplan::text_nr(452, "Marken"), kplan::text_nr(453, "Kantenpolygon")}, ausgabe) != 0)
    return 0;
  IMPORT.ausgabe = ausgabe;
  std::string name = IMPORT.datei;
  if (QDATEI(99, name) != 0) return 1;
  IMPORT.datei = name;
  kbase::Textleser quelle(kbase::native_path(name), kImportZeile);
  if (!quelle.offen()) return nicht_gelesen(quelle, name, 456);
  double x0 = 0, y0 = 0;
  if (punkt(3611, "Lage des 1. Punktes", x0, y0) != 0) return 0;
  bool erster = true;
  double dx = 0, dy = 0, vx = 0, vy = 0;
  std::int64_t vorher = 0;  // the polygon's last point (0: not entered yet)
  for (;;) {
    double px = 0, py = 0;
    const int st = kbase::list_read(quelle, {px, py});
    if (st < 0 && !quelle.offen()) {
      ersetzt_sagen(quelle, name);
      return nicht_gelesen(quelle, name, 456);
    }
    if (st < 0) {  // end of the file
      ersetzt_sagen(quelle, name);
      return 0;
    }
    if (st != 0) {
      kplan::meldung(455, "Fehler beim Einlesen");
      ersetzt_sagen(quelle, name);
      return 1;
    }
    if (erster) dx = x0 - px, dy = y0 - py;
    double x = px + dx, y = py + dy;
    // An element that cannot be stored ends the import as failed (the
    // field has said why); what was made stays.
    if (ausgabe == 1) {
      std::int64_t row = 0, p = 0;
      if (MARKE(row, p, x, y) != 0) return 1;
    } else if (!erster) {
      std::int64_t row = 0, p[2] = {0, vorher};
      double xs[2] = {x, vx}, ys[2] = {y, vy};
      if (KANTE(row, p, xs, ys) != 0) return 1;
      vorher = p[0];
    }
    vx = x, vy = y;
    erster = false;
  }
}

int TEXTDATEI_IMPORT() {
  if (CHECK(1) != 0) return 1;
  std::string name;
  if (QDATEI(99, name) != 0) return 1;
  double faktor = 1.0;
  if (kplan::reald(kplan::text_nr(447, "Faktor für Textabstand (1.0=Textboxhöhe)"), faktor, 0.0, 100.0, 2) != 0)
    return 0;
  double x = 0, y = 0;
  if (punkt(449, "linker oberer Textpunkt", x, y) != 0) return 0;
  kbase::Textleser in(kbase::native_path(name), kImportZeile);
  if (!in.offen()) return nicht_gelesen(in, name, 450);
  // A text holds 80 characters: what lies beyond them is not read.
  for (std::string zeile; in.next(zeile, 80);) {
    const std::string text(kbase::trim_right(zeile));
    if (!text.empty()) {
      std::int64_t row = 0, p = 0, bezug = 0;
      double tx = x, ty = y, winkel = 0.0;
      if (TEXTE(row, p, tx, ty, winkel, bezug, text) != 0) return 1;
    }
    gint fehler = 0;
    double sx = 0, sy = 0, ex[5]{}, ey[5]{};
    GQTXX(1, x, y, text.empty() ? std::string_view(" ") : std::string_view(text), fehler, sx, sy, ex, ey);
    const double hoehe = *std::max_element(ey, ey + 4) - *std::min_element(ey, ey + 4);
    if (fehler == 0 && std::isfinite(hoehe)) y -= hoehe * faktor;
  }
  ersetzt_sagen(in, name);
  if (!in.offen()) return nicht_gelesen(in, name, 450);
  return 0;
}

namespace {

// The steps both folder commands share: ask for the folder until the answer
// is a valid name, test that it exists (the project folder becomes the
// program's current folder, as a project file chosen there makes it; the
// variant folder never does), store it and hand the name last chosen
// (without its folder) to the file routine.
int pfad_wechseln(std::string_view frage, std::string& ordner, const std::string& gewaehlt, bool arbeitsordner,
                  int (*datei)(const std::string& ordner, const std::string& name)) {
  std::string neu;
  for (;;) {
    neu = std::string(kbase::trim_right(ordner));
    if (kplan::name_frage(kplan::text_nr(444, frage), neu, 1024) != 0) return 0;
    neu = kplan::gross(std::string(kbase::trim_right(neu)));
    if (!neu.empty() && TDATNAM(neu) == 0) break;
  }
  // The folder must exist (tested in full, however long).
  std::string test = neu;
  if (test.size() > 1 && (test.back() == '\\' || test.back() == '/')) test.pop_back();
  if (arbeitsordner ? VERZ_WECHSELN(test) != 0 : !kbase::is_directory(test)) {
    kplan::meldung(443, "Pfad existiert nicht");
    return 1;
  }
  ordner = neu;
  std::string name = gewaehlt;
  const auto s = name.find_last_of("\\/");
  if (s != std::string::npos) name = name.substr(s + 1);
  return datei(neu, name) != 0 ? 1 : 0;
}

}  // namespace

int PROJEKTPFAD() {
  return pfad_wechseln("Neuer Pfad (aktueller = Return)", PROJEKTPFADE.projektpfad,
                       PROJEKTPFADE.projektname_gewaehlt, true, [](const std::string& ordner, const std::string& name) {
                         std::string pfad = ordner;
                         if (pfad.back() != '\\' && pfad.back() != '/') pfad += '\\';
                         return PRODATEI(pfad + name);
                       });
}

// The variant file keeps its name in the new folder (the variant file routine
// puts the folder in front of a bare name).
int VARIANTENPFAD() {
  return pfad_wechseln("Neuer Pfad (aktueller = return)?", PROJEKTPFADE.variantenpfad,
                       PROJEKTPFADE.variantenname_gewaehlt, false,
                       [](const std::string&, const std::string& name) { return VARDATEI(name); });
}

namespace kplan {
void dienstbefehle_eintragen() {
  kshell::befehl_eintragen(10, 17, &PROJEKTPFAD);
  kshell::befehl_eintragen(6, 7, &VARIANTENPFAD);
  kshell::befehl_eintragen(10, 6, &NOTEPAD_START);
  kshell::befehl_eintragen(10, 10, &PUNKT_ZEIGEN);
  kshell::befehl_eintragen(10, 12, &STATUS_KMD);
  kshell::befehl_eintragen(10, 15, &KOORDINATEN_IMPORT);
  kshell::befehl_eintragen(10, 19, &TEXTDATEI_IMPORT);
}
}  // namespace kplan
