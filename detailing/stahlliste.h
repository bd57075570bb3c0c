// The bar schedule in memory ("Stahlliste"): one row per position number,
// sorted by position, with the lengths and weights of every row and the
// summary by diameter. It is never stored with the plan: SL_ERSTELLEN builds
// it from the positioned bending shapes each time a list is made, and the
// list writers read it until the next build. SL_PRUEFEN checks beforehand
// that the positioned elements fit together.
//
// The table grows with the plan: it starts with room for 500 positions and
// 15 summary rows and takes more when a plan has more (nothing is written
// past its end, no row is dropped).
#pragma once
#include <array>
#include <cstdint>
#include <vector>

// Columns of a row (T(i, column)).
enum SlSpalte : int {
  SL_POS = 1,         // position number (the sort key)
  SL_ANZAHL = 2,      // number of bars: count × factor of the shape
  SL_DM = 3,          // bar diameter (mm)
  SL_DBR_HAKEN = 4,   // mandrel diameter of hooks, loops and stirrups (cm)
  SL_DBR_BIEGUNG = 5, // mandrel diameter of other bends, side cover 0.03 m (cm)
  SL_ANFANG = 6,      // start leg kind of the shape
  SL_ENDE = 7,        // end leg kind of the shape
  SL_ZEILE = 8,       // element row of the bending shape
  SL_LAENGE = 9,      // single (developed) length of one bar (m)
  SL_XLAENGEN = 10,   // number of X-lengths of the shape (0 to 4)
  SL_TEXT = 11,       // text-field line of the extract's additional text, 0 = none
};

// What the bending-shape recognition made of the bar of a row. Status 1:
// not classified (the recognition refused the polyline, or it is not
// installed); then form and variant are 0 and the dimensions 0.
struct SlErkennung {
  std::int64_t status = 1;
  std::int64_t form = 0;      // shape number 1..11, 17 not recognised
  std::int64_t variante = 0;  // where the hooks are (0..3)
  std::array<double, 12> d{}; // d[1..11]: D1..D11, in metres
};

struct STAHLLISTE_t {
  static constexpr std::int64_t kSpalten = 11;
  static constexpr std::int64_t kStartZeilen = 500;
  static constexpr std::int64_t kStartSummen = 15;

  std::int64_t n = 0;  // rows in use
  // The table column by column; spalte[j][i] is row i (1-based) of column j.
  std::array<std::vector<double>, kSpalten + 1> spalte;
  std::vector<double> L1, L2, G;  // [i]: single length, total length (m), weight (kg)
  std::vector<SlErkennung> erkennung;  // [i]: the recognition of the row's bar
  double gesamtgewicht = 0.0;  // sum of G(1..n) (kg); 0 in mode 2
  // Whole-list factor, 1 to 999, entered by the output command; it keeps its
  // value for the program run and starts at 1.
  double faktor = 1.0;
  std::int64_t k = 0;  // summary rows in use
  // summe[r] (1-based): diameter (mm), unit weight (kg/m), total length (m),
  // total weight (kg) as summe[r][1..4].
  std::vector<std::array<double, 5>> summe;

  STAHLLISTE_t();
  double& T(std::int64_t i, int j) { return spalte[std::size_t(j)][std::size_t(i)]; }
  double T(std::int64_t i, int j) const { return spalte[std::size_t(j)][std::size_t(i)]; }
  double& S(std::int64_t r, int j) { return summe[std::size_t(r)][std::size_t(j)]; }
  double S(std::int64_t r, int j) const { return summe[std::size_t(r)][std::size_t(j)]; }
  // Rows available before the table grows.
  std::int64_t kapazitaet() const { return std::int64_t(L1.size()) - 1; }
  // Room for at least `zeilen` rows (the rows in use stay).
  void platz(std::int64_t zeilen);
  // No rows; every column cleared over the room the table has.
  void leeren();
  // The row of position p: an existing row whose position differs by less
  // than 1e-12, else a new row of zeros opened before the first larger
  // position (the later rows move down in every column) or after the last.
  std::int64_t zeile_von(double p);
};
extern STAHLLISTE_t STAHLLISTE;

// Builds the schedule: mode 1 the bars (bending shapes 110, checked first
// with SL_PRUEFEN), mode 2 the bent meshes (115 of at least three points).
// 0 built; 1 not built (no plan, the check failed, an element unreadable).
int SL_ERSTELLEN(const std::int64_t& modus);
// Checks the positioned reinforcement of the plan; the offending elements
// stay selected. 0 no error (warnings possible); 1 errors, or no plan.
int SL_PRUEFEN();

namespace kstb {

// The neighbours the schedule build reaches through this table; filled at
// start by their owners.
struct StahllisteNachbarn {
  // The bending-shape recognition: the n points of a bar (x[0..n-1],
  // y[0..n-1], overwritten with the normal position), the hook-end class m
  // and hook end o → shape, variant, masse[0..10] = D1..D11; 0 processed
  // (shape 17: not recognised), 1 refused. Empty: the rows carry no
  // recognition (status 1).
  int (*biegeform_erkennen)(const std::int64_t& n, double* x, double* y, const std::int64_t& m,
                            const std::int64_t& o, std::int64_t& form, std::int64_t& variante,
                            double* masse) = nullptr;
};
extern StahllisteNachbarn SL_NACHBARN;

// The count of bars a laying line or area (row) lays now, from its lines,
// and its laying length; 1 when its lines no longer meet.
int verlegeanzahl(std::int64_t row, std::int64_t& anzahl, double& laenge);

}  // namespace kstb
