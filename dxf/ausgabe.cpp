#include "dxf/ausgabe.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "core/base/fixtext.h"
#include "core/base/savefile.h"
#include "core/base/winpath.h"
#include "core/drawdb/services.h"
#include "core/system/befehlstabelle.h"
#include "dialogue/auswahl.h"
#include "dialogue/meldezeile.h"
#include "drawing/gemeinsam.h"
#include "dxf/abschnitte.h"
#include "dxf/entitaeten.h"
#include "dxf/gruppen.h"
#include "dxf/lesen.h"
#include "plans/check.h"
#include "plans/dateiwahl.h"
#include "plans/projekt.h"
#include "platform/dienste.h"

namespace {

// Remembered for the run: the last format (1 R2004, 2 R12) and file name.
std::int64_t g_format = 1;
std::string g_name = "plan_xy.dxf";

std::string txt(std::int64_t nr, std::string_view eingebaut) {
  return std::string(kbase::trim_right(kdialog::text_nr(nr, kbase::from_utf8(eingebaut))));
}

int abschnitte() {
  const bool r2004 = kdxf::ab2000();
  if (DXFO_HEADER() != 0) return 1;
  if (r2004 && DXFO_CLASSES() != 0) return 1;
  if (DXFO_TABLES() != 0) return 1;
  if (r2004 && DXFO_BLOCKS() != 0) return 1;
  if (DXFO_ENTITIES() != 0) return 1;
  if (r2004 && DXFO_OBJECTS() != 0) return 1;
  return DXFO_WRITE(0, 0, 0.0, "EOF");
}

}  // namespace

namespace kdxf {

std::string erfolgsmeldung(const std::string& erfolg) {
  const auto& v = R12_VERLUST;
  if (v.schraffuren == 0 && v.ellipsen == 0) return erfolg;
  std::string t = "DXF-Datei erstellt; R12:";
  if (v.schraffuren > 0)
    t += " " + std::to_string(v.schraffuren) + (v.schraffuren == 1 ? " Schraffur" : " Schraffuren") +
         " nur als Umriss";
  if (v.ellipsen > 0)
    t += std::string(v.schraffuren > 0 ? "," : "") + " " + std::to_string(v.ellipsen) +
         (v.ellipsen == 1 ? " Ellipse fehlt" : " Ellipsen fehlen");
  return t;
}

int datei_schreiben(const std::string& pfad, int* grund) {
  DXF_VERSION_2000 = 1015;
  DXF_ACI_LESEN();
  farbe_ohne_tabelle_zuruecksetzen();
  DXF_HANDLE_ZAEHLER = 0;
  R12_VERLUST = {};
  for (int k = 1; k <= kFesteHandles; ++k) DXFO_HANDLE(FESTE_HANDLES[std::size_t(k)]);
  // Written whole: the file takes the target's place only when every group
  // has been written and the file is on the disk.
  kbase::WholeFile datei(pfad);
  const auto ende = [&](int st) {
    if (grund) *grund = datei.error();
    return st;
  };
  if (!datei.ok()) return ende(1);
  const int fd = ::dup(datei.fd());
  std::FILE* f = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
  if (!f) {
    datei.fail(errno);
    if (fd >= 0) ::close(fd);
    return ende(1);
  }
  std::setvbuf(f, nullptr, _IOFBF, 1 << 20);
  AUSGABEDATEI = f;
  int st = abschnitte();
  AUSGABEDATEI = nullptr;
  // The stream keeps no reason of a write it lost on the way.
  if (std::fflush(f) != 0 || std::ferror(f)) datei.fail_lost_write();
  if (std::fclose(f) != 0) datei.fail(errno);
  if (st != 0) datei.fail(0);
  return ende(datei.commit() == 0 ? 0 : 2);
}

}  // namespace kdxf

int DXF_AUSGABE() {
  DXF_VERSION_2000 = 1015;
  if (CHECK(1) != 0) return 1;
  static constexpr char formate[] = "AutoCAD R2004AutoCAD R12  ";
  std::int64_t wahl = g_format;
  if (BSWAHLD("Ausgabeformat", formate, 13, 2, wahl) != 0) return 0;
  g_format = wahl;
  DXF_AUSGABE_VERSION = wahl == 1 ? 1018 : 1009;
  OUT24I(0, DXF_AUSGABE_VERSION >= 1015 ? "Die DXF-Ausgabe erfolgt im Format AutoCAD R2004"
                                        : "Die DXF-Ausgabe erfolgt im Format AutoCAD R12");
  std::string name = g_name;
  for (;;) {
    {
      const kshell::Speicherwahl speichern;  // the file is written: a save dialog
      if (QDATEI(3, name) != 0) return 0;
    }
    g_name = name;
    if (!name.empty() && name[0] != ' ') break;
    OUT24(txt(481, "Fehler im Dateinamen"));
  }
  const std::string datei = kbase::resolve_dots(name);
  // Beside a project file this user may only read he makes no file: it
  // would be his and keep the project's writers out.
  if (const std::string t = kplan::nicht_neben_projekt(kbase::L1("Keine DXF-Datei"), datei, false);
      !t.empty()) {
    OUT24(t);
    return 1;
  }
  OUT22(0, txt(3464, "Bitte kurz warten"));
  int grund = 0;
  const int st = kdxf::datei_schreiben(kbase::native_path(datei, kbase::PathUse::write), &grund);
  if (st != 0) {
    OUT24(kbase::failure_text(st == 1 ? txt(483, "Fehler beim Öffnen der Datei") : txt(484, "Fehler beim Schreiben in die Datei"),
                              grund, datei));
    return 1;
  }
  OUT24(kdxf::erfolgsmeldung(txt(482, "DXF-Datei erfolgreich erstellt")));
  return 0;
}

namespace kdxf {

void anmelden() {
  auto& s = kzeichnen::DXF_SCHREIBER;
  s.line = [](double x1, double y1, double x2, double y2, std::int64_t lt, std::int64_t c, std::int64_t l,
              double w) { DXFO_LINE(x1, y1, x2, y2, lt, c, l, w); };
  s.point = [](double x, double y, std::int64_t c, std::int64_t l) { DXFO_POINT(x, y, c, l); };
  s.circle = [](std::int64_t k, const double* x, const double* y, std::int64_t lt, std::int64_t c, std::int64_t l,
                double w) { DXFO_CIRCLE(k, x, y, lt, c, l, w); };
  s.ellipse = [](std::int64_t k, double xc, double yc, double rx, double ry, double incl, double a, double b,
                 std::int64_t lt, std::int64_t c, std::int64_t l,
                 double w) { DXFO_ELLIPSE(k, xc, yc, rx, ry, incl, a, b, lt, c, l, w); };
  s.polyline = [](std::int64_t n, const double* x, const double* y, std::int64_t lt, std::int64_t c,
                  std::int64_t l, double w) { DXFO_POLYLINE(n, x, y, lt, c, l, w); };
  s.hatch = [](std::int64_t st, std::int64_t m, std::int64_t d5, std::int64_t n, const double* x, const double* y,
               std::int64_t lt, std::int64_t c, std::int64_t l,
               double w) { DXFO_HATCH(st, m, d5, n, x, y, lt, c, l, w); };
  s.text = [](std::string_view t, double x, double y, double angle, double height, double expansion,
              double spacing, std::int64_t ha, std::int64_t va, std::int64_t hd, std::int64_t c, std::int64_t path,
              std::int64_t l, double one, std::int64_t font, std::int64_t bold, std::int64_t italic,
              std::int64_t underline, double w) {
    DXFO_TEXT(t, x, y, angle, height, expansion, spacing, ha, va, hd, c, path, l, one, font, bold, italic,
              underline, w);
  };
  kdb::svc.dxf_transformation = [](double faktor, double x0, double y0, std::int64_t k) {
    DXF_TRANSFORMATION = {x0, y0, faktor, k};
  };
  kshell::befehl_eintragen(28, 16, &DXF_AUSGABE);
  leser_anmelden();
}

}  // namespace kdxf
