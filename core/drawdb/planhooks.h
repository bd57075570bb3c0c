// Services of later subsystems that the attribute word, the plan header, the
// plan datasets and the undo ring call: the graphics kernel's attribute
// setters and colour table, the redraw of plan and status panel, the mesh
// catalogue, the design code and load-combination setters, the unit
// characters, the error file's info line and the clock. The owning subsystem
// fills its entries at start-up; an empty entry behaves as noted beside it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace kdb {

struct plan_services {
  // --- Graphics kernel: record one value of the output state; empty: nothing.
  void (*gsln)(std::int64_t lt) = nullptr;
  void (*gsplci)(std::int64_t ci) = nullptr;
  void (*gslwsc)(double f) = nullptr;
  void (*gsltsc)(double f) = nullptr;
  void (*gsmk)(std::int64_t mt) = nullptr;
  void (*gspmci)(std::int64_t ci) = nullptr;
  void (*gsmksc)(double f) = nullptr;
  void (*gsmklwsc)(double f) = nullptr;
  void (*gstxci)(std::int64_t ci) = nullptr;
  void (*gstxlw)(double f) = nullptr;
  void (*gstxfp)(std::int64_t font, std::int64_t bold, std::int64_t italic, std::int64_t flag2,
                 std::int64_t underline) = nullptr;
  void (*gschh)(double h) = nullptr;
  void (*gschsp)(double sp) = nullptr;
  void (*gschxp)(double xp) = nullptr;
  void (*gstxp)(std::int64_t path) = nullptr;
  void (*gstxal)(std::int64_t h, std::int64_t v) = nullptr;
  void (*gschup)(double x, double y) = nullptr;
  void (*gsfais)(std::int64_t style) = nullptr;
  void (*gsfasi)(std::int64_t index) = nullptr;
  void (*gsfaci)(std::int64_t ci) = nullptr;
  void (*gksfsn)(std::int64_t kind) = nullptr;
  void (*gksfsc)(double f) = nullptr;
  // Colour table: red, green, blue 0..255 of a colour; empty: 250, 250, 250.
  void (*farbrgb)(std::int64_t colour, std::int64_t& r, std::int64_t& g, std::int64_t& b) = nullptr;
  // Text extent of a text at x, y with the current text state: corners 1..4
  // of its box in cx[0..3], cy[0..3]; result above 0 when it cannot be
  // computed; empty: 1.
  int (*gqtxx)(std::string_view text, double x, double y, double* cx, double* cy) = nullptr;
  // Grid display switched (draws the grid of the current scale); empty: nothing.
  void (*raster_aus)() = nullptr;
  // Redraw of the plan and of the status panel; empty: nothing.
  void (*planaus)() = nullptr;
  void (*statusaus)() = nullptr;
  // Workstation word that every unpack of a header sets to -1; empty: nothing.
  void (*ws_zustand_ruecksetzen)() = nullptr;

  // --- User dialogue: one line in the error file without counting; empty: nothing.
  void (*gksinfo)(std::string_view text) = nullptr;

  // --- Reinforcement meshes: catalogue rebuild (kind, mesh file name), 0/1;
  // empty: 1. Property of a mesh number; empty: 0.
  int (*matten_katalog_init)(std::int64_t kind, std::string_view file) = nullptr;
  double (*matte_wert)(std::int64_t mesh, std::int64_t property) = nullptr;

  // --- Design code and load combinations; empty: nothing.
  void (*stb_set_norm)(std::int64_t& code) = nullptr;
  void (*lfk_set_sicherheit)(const double* gsup, const double* ginf, const double* gq) = nullptr;
  void (*lfk_set_norm)(std::int64_t kind, std::int64_t limit_state, std::int64_t combination) = nullptr;
  // Unit characters from the unit system; empty: nothing.
  void (*einheitzeichen)() = nullptr;

  // --- Plans and shell, for the plan-level routines of the element interface.
  // Empty entries: the plan fields are not reset, nothing is drawn, saving
  // and discarding fail (1).
  void (*plfeldinit)() = nullptr;
  void (*setfenster)(std::int64_t scale, double& xmin, double& xmax, double& ymin, double& ymax) = nullptr;
  void (*plmitte_iniloc)() = nullptr;
  void (*rahmen)(std::int64_t scale) = nullptr;
  int (*plspei)() = nullptr;
  int (*plweg)(std::int64_t mode) = nullptr;
  // Sheet size (m) of a format index 1..; empty: the ISO A series for 1..5.
  bool (*blattformat)(std::int64_t index, double& width, double& height) = nullptr;
  // Type-ahead line: filled with text, read position and length; then the
  // command interpreter runs it (mode 99). Empty: nothing runs.
  void (*kommandozeile_setzen)(std::string_view text, std::int64_t pos, std::int64_t len) = nullptr;
  void (*kommando_schleife)(std::int64_t mode) = nullptr;
  // Segment priority of the edge class while an edge is drawn (KANTEW);
  // empty: nothing.
  void (*kanten_prioritaet)(double& priority, bool set) = nullptr;

  // --- User dialogue prompts of the attribute commands. Result 0 answered,
  // 1 cancelled; empty: cancelled.
  // Graphical or listed choice of an attribute value of a kind (1 marker
  // type, 2 line type, 3 hatch pattern, 5 text heights, 6 colour, 7 line
  // widths, 8 Windows pattern, 9 marker sizes).
  int (*bsattwahl)(std::string_view prompt, std::int64_t kind, std::int64_t& value) = nullptr;
  // Element type from the list "Elementtyp" (10 x the entry).
  int (*bseltyp)(std::int64_t& type) = nullptr;
  // Real number with default, limits and the decimals the limits are shown with.
  int (*bsreald)(std::string_view prompt, double& value, double lo, double hi, std::int64_t decimals) = nullptr;
  // Yes/no; answer in: 0 preselects "NEIN"; out: 0 no, 1 yes.
  int (*q_jn)(std::string_view prompt, std::int64_t& answer) = nullptr;
  // Pick for the selection commands; empty: the element pick of services.h.
  int (*bspicksel)(std::string_view prompt, std::int64_t& row, std::int64_t& type) = nullptr;
  // Information on the message line without a beep; empty: nothing.
  void (*out24i)(std::int64_t nr, std::string_view text) = nullptr;
  // Entry k (1..) of the font list: number and name (32 characters); false
  // when there is no such entry; empty: no fonts.
  bool (*font_eintrag)(std::int64_t k, std::int64_t& number, std::string& name) = nullptr;
  // Redraw of the marked elements (AELEM mode 1); empty: the dispatch's AELEM.
  int (*aelem_markierte)() = nullptr;

  // --- Clock: day, month, year, hour, minute, second, hundredths; empty:
  // the system clock.
  void (*jetzt)(std::int64_t (&t)[7]) = nullptr;
};

extern plan_services psvc;

void gksinfo(std::string_view text);
void jetzt(std::int64_t (&t)[7]);

}  // namespace kdb
