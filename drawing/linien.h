// The line (type 30): construction and reference lines by one or two
// reference points and two reals, and the radius and point circles. Its
// drawn geometry is computed from the points at every read and draw.
#pragma once
#include <cstdint>

// The presets copied into new lines and the kind of the line read last.
struct LINIEN_VORBELEGUNG_t {
  double faktor = 0.2;   // overhang factor of two-point lines
  double links = 2.0;    // left overhang of one-point lines (m)
  double rechts = 2.0;   // right overhang of one-point lines (m)
  std::int64_t art = 0;  // current line kind
};
extern LINIEN_VORBELEGUNG_t LINIEN_VORBELEGUNG;

// Arrays x, y are 1-based as in the description of the line: pass pointers
// to arrays of 8 entries (entries 1..7 used; x[0] unused).
int LILES(const std::int64_t& row, std::int64_t* punkte, double* x, double* y, std::int64_t& art);
void LIRECH(const std::int64_t& row, double* x, double* y);
int LIEIN(const std::int64_t& art, std::int64_t& row, std::int64_t* punkte, double* x, double* y);
int LIAUS(const std::int64_t& row, double* x, double* y);
int LILOE(const std::int64_t& row);
void LIBEZZAHL(const std::int64_t& row, const std::int64_t& n);
int LITEST(const std::int64_t& typ, const std::int64_t& row, const std::int64_t& gewuenscht);
int LIBEZPKTE(const std::int64_t& row, std::int64_t& art);

int LI_ADDIEREN();
int LI_AENDERN();
int LI_ZEIGEN();
int LI_VORBELEGEN();
int LI_CHECKEN();

namespace kzeichnen {
// The work record between read and draw of the dispatch (1-based).
struct LinienArbeit {
  std::int64_t punkte[3]{};
  double x[8]{}, y[8]{};
  std::int64_t art = 0;
};
extern LinienArbeit LINIEN_ARBEIT;
int linie_lesen(std::int64_t& row);
int linie_zeichnen(std::int64_t& row);
int linie_loeschen(std::int64_t& row);

// Defaults of the line commands for the run.
struct LinienBefehle {
  std::int64_t wahl = 1;
  double abstand = 1.0, block_abstand = 0.5, radius = 0.5;
  std::int64_t anzahl = 5;
  std::int64_t aendern_wahl = 2, absrel = 2;
  double abs_abstand = 1.0, rel_abstand = 0.01, winkel = 0.0;
  // "Linienbezüge_anzeigen" until the user chooses otherwise: Enter at the
  // first "Linien checken" of a run deletes no line.
  std::int64_t checken_wahl = 2;
};
extern LinienBefehle LINIEN_BEFEHLE;

// Services of later subsystems: the bar schedule recount (mode); empty:
// nothing to recount.
struct Nachbarn {
  void (*sl_anzahlen_aktualisieren)(std::int64_t modus) = nullptr;
};
extern Nachbarn NACHBARN;
}  // namespace kzeichnen
