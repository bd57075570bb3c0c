// Services of later subsystems that the drawing database calls: the error
// file, text lookup, message line and prompts of the user dialogue, the
// segments and transformations of the graphics kernel, the drawing switches
// of the shell, the plan values of the plans subsystem and the position
// bookkeeping of the reinforcement. The owning subsystem fills its entries at
// start-up; until then an entry is empty and the drawing database behaves as
// noted beside it (nothing shown, a prompt counts as cancelled, ...).
// Texts are 8-bit (code page 1252), passed without a length limit.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kdb {

struct services {
  // --- User dialogue: error file (appends one line and counts the error) ---
  void (*gkserr)(std::string_view tag) = nullptr;                     // empty: the error file
  void (*gksierr)(std::string_view tag, std::int64_t i) = nullptr;   // empty: the error file
  void (*gks3ierr)(std::string_view tag, std::int64_t a, std::int64_t b,
                   std::int64_t c) = nullptr;                         // empty: the error file
  void (*fehleranzahl_aus)() = nullptr;  // shows the error count; empty: the error file's count
  // Text lookup: replaces text by the table entry of number nr when the table
  // has one; empty: the built-in text stays.
  void (*etxt)(std::int64_t nr, std::string& text) = nullptr;
  // Message line with a beep (errors, warnings); empty: nothing shown.
  void (*out24)(std::string_view text) = nullptr;

  // --- User dialogue: prompts. Result 0 answered, 1 cancelled; empty: 1. ---
  int (*bswahld)(std::string_view title, const std::vector<std::string>& choices,
                 std::int64_t& index) = nullptr;
  // Element pick: row and type of the picked element.
  int (*bspick)(std::string_view prompt, std::int64_t& row, std::int64_t& type) = nullptr;
  int (*bsint)(std::string_view prompt, std::int64_t& value, std::int64_t lo,
               std::int64_t hi) = nullptr;
  int (*bsreal)(std::string_view prompt, double& value, double lo, double hi) = nullptr;
  // Point prompt with rubber band from (x0, y0).
  int (*bspkt)(std::string_view prompt, double& x, double& y, double x0, double y0) = nullptr;
  // Vector prompt: components dx, dy.
  int (*bsvek)(double& dx, double& dy, double x0, double y0) = nullptr;
  // Start point of the rubber band; empty: (0, 0).
  void (*iniloc)(double& x, double& y) = nullptr;

  // --- Plans: CHECK(mode), 0 = the command may run; empty: 0. ---
  int (*check)(std::int64_t mode) = nullptr;
  // Draws the variant reference point; empty: nothing.
  void (*refpkt_aus)() = nullptr;
  // Denominator of scale k (1..9) of the plan's scale table; empty: 1.0.
  double (*massstab_nenner)(std::int64_t k) = nullptr;
  // Lower left window corner of scale k; empty: (0, 0).
  void (*fenster_unten_links)(std::int64_t k, double& x, double& y) = nullptr;
  // True when a plan is open (plan name not blank); empty: no plan open.
  bool (*plan_offen)() = nullptr;

  // --- Graphics kernel ---
  void (*gselnt)(std::int64_t tnr) = nullptr;  // select transformation; empty: nothing
  void (*gdsg)(std::int64_t seg) = nullptr;    // delete segment; empty: nothing
  // Hands the DXF writer the transformation from scale k to scale 1.
  void (*dxf_transformation)(double ratio, double dx, double dy, std::int64_t k) = nullptr;

  // --- Shell drawing switches ---
  void (*w_s_direkt)(std::int32_t flag) = nullptr;  // empty: nothing
  void (*w_bild_kopieren)() = nullptr;              // empty: nothing

  // --- Reinforcement position bookkeeping (mode, position, bit number) ---
  void (*sl_pos_pflege)(std::int64_t mode, std::int64_t pos, std::int64_t bit) = nullptr;
  void (*ml_pos_pflege)(std::int64_t mode, std::int64_t pos, std::int64_t bit) = nullptr;
  // A redraw of the element field begins (true) or ends (false): the
  // reinforcement keeps the laying values of its positions for the draws in
  // between. Empty: nothing.
  void (*zeichnen_rahmen)(bool beginn) = nullptr;
  // Dependants count of a line changed by delta; empty: column 5 of the line
  // changes directly, not below 0.
  void (*libezzahl)(std::int64_t row, std::int64_t delta) = nullptr;

  // --- Trace file: lines written while tracing is on; empty: nothing ---
  // Four labelled integers (T4I), an integer array (TAI), a real array (TAR8)
  // under the routine's name, mode "A" (entry) / "E" (exit) and trace point.
  void (*t4i)(std::string_view name, std::string_view mode, std::int64_t point, std::int64_t a,
              std::int64_t b, std::int64_t c, std::int64_t d) = nullptr;
  void (*tai)(std::string_view name, std::string_view mode, std::int64_t point,
              const std::int64_t* a, std::int64_t n) = nullptr;
  void (*tar8)(std::string_view name, std::string_view mode, std::int64_t point, const double* a,
               std::int64_t n) = nullptr;
};

// The one table, filled at start-up.
extern services svc;

// Values of other subsystems that the drawing database reads and changes:
// the current scale number and the plan's variant reference point (words of
// the system block CSYSI4). The start-up points them at that block; until then
// they point at stand-ins of this library (scale 1, no reference point).
struct plan_values {
  std::int64_t* current_scale;
  std::int64_t* ref_point;
};
extern plan_values planval;

inline std::int64_t current_scale() { return *planval.current_scale; }
inline std::int64_t& ref_point() { return *planval.ref_point; }

// Calls through the table with the behaviour of an empty entry.
void gkserr(std::string_view tag);
void gksierr(std::string_view tag, std::int64_t i);
void gks3ierr(std::string_view tag, std::int64_t a, std::int64_t b, std::int64_t c);
void fehleranzahl_aus();
// Looks text number nr up (built-in text otherwise) and shows it with a beep.
void meldung(std::int64_t nr, std::string_view builtin);
// Shows a text as it is.
void out24(std::string_view text);
void gselnt(std::int64_t tnr);
void gdsg(std::int64_t seg);
void w_s_direkt(std::int32_t flag);
void w_bild_kopieren();
double massstab_nenner(std::int64_t k);
void libezzahl(std::int64_t row, std::int64_t delta);
// The looked-up text of number nr (built-in text otherwise).
std::string text_nr(std::int64_t nr, std::string_view builtin);

}  // namespace kdb

// Switches shared with the DXF writer and the maintenance commands.
// DXF_AUSGABE_AKTIV = 1 while the DXF writer has the plan drawn; then every
// element drawn first hands on the transformation of its scale.
extern std::int64_t DXF_AUSGABE_AKTIV;
// FEHLERZEILEN_FREIGEBEN = 1 while the maintenance command draws the plan to
// remove faulty element rows.
extern std::int64_t FEHLERZEILEN_FREIGEBEN;
