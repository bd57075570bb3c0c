// The drawing database's shared blocks: the element field E_FELD, the point
// field P_FELD, the text field T_FELD, the status bit numbers CBIT, the
// current object and group COBJECT and the boundary / point-list block CSCHI4.
//
// Each field is a structure of arrays held column by column with the capacity
// as leading dimension (the layout the plan datasets and the undo ring copy);
// rows, columns and line numbers count from 1 and are reached only through
// the accessors below. The blocks live for the whole run in static storage.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kdb {

// Capacities. "Field full" and every range test depend on them.
inline constexpr std::int64_t kElemRows = 400000;   // element field rows
inline constexpr int kElemIntCols = 13;              // integer columns per row
inline constexpr int kElemRealCols = 2;              // real columns per row
inline constexpr std::int64_t kPointRows = 500000;  // point field rows
inline constexpr int kPointIntCols = 5;              // integer columns per point
inline constexpr std::int64_t kTextLines = 62000;   // text field lines
inline constexpr std::int64_t kTextLen = 80;        // characters per line
inline constexpr std::int64_t kBoundaryMax = 3999;  // point numbers in CSCHI4
inline constexpr std::int64_t kMaxPathLength = 1024;

// A head row with a type of this magnitude or more is to be removed.
inline constexpr std::int64_t kRemoveType = 1000;
// Live elements have types 1..kMaxLiveType.
inline constexpr std::int64_t kMaxLiveType = 900;

// Element type codes (ELEMENTTYP). The class of an element is type / 10.
enum Typ : std::int64_t {
  TYP_MARKE = 10,
  TYP_KANTE = 20,
  TYP_LINIE = 30,
  TYP_BEMASSUNG = 40,
  TYP_KREIS = 50,
  TYP_SCHRAFFUR = 60,
  TYP_TEXT = 70,
  TYP_FLAECHE = 80,
  TYP_ELLIPSE = 90,
  TYP_PARAMETER = 100,
  TYP_BIEGEFORM = 110,
  TYP_BIEGEMATTE = 115,
  TYP_AUSZUG = 120,
  TYP_POSITION = 130,
  TYP_VERLEGELINIE = 140,
  TYP_VERLEGEPOS = 150,
  TYP_VERLEGEFLAECHE = 160,
  TYP_MATTE = 170,
  TYP_MATTENFLAECHE = 180,
  TYP_KURVE = 190,
  TYP_FW_STAB = 210,
  TYP_FW_LAGER = 220,
  TYP_FW_LAST = 230,
  TYP_FE_ELEMENT = 310,
  TYP_FE_LAGER = 320,
  TYP_FE_LAST = 330,
  TYP_FE_BALKEN = 340,
  TYP_FE_350 = 350,
  TYP_FE_360 = 360,
  TYP_FE_370 = 370,
  TYP_FE_380 = 380,
  TYP_FE_390 = 390,
  TYP_FE_WANDLINIE = 400,
  TYP_RAHMEN_DATEN1 = 410,
  TYP_RAHMEN_DATEN2 = 420,
  TYP_STAB = 510,
  TYP_RAHMEN_LAGER = 520,
  TYP_RAHMEN_LAST = 530,
  TYP_WANDSCHEIBE = 540,
  TYP_DATEN = 999,
};

// Point row types of the point field.
inline constexpr std::int64_t PT_PUNKT = 10;
inline constexpr std::int64_t PT_VEKTOR = 20;
inline constexpr std::int64_t PT_KONSTANTE = 30;
// Two coordinates are equal when both differ by less than this.
inline constexpr double kPointTol = 1e-5;

// A range of rows 1..N reached since it was last taken, starting as all
// rows. Held as the distances of its ends from the field's ends, so that a
// field in static storage is zero throughout at start: it lies in the
// zero-initialised storage, not in the program file, and its pages are
// memory of their own only once written.
template <std::int64_t N>
struct Zeilenbereich {
  std::int64_t unten = 0;  // von - 1
  std::int64_t oben = 0;   // N - bis
  void vermerken(std::int64_t row) {
    if (row - 1 < unten) unten = row - 1;
    if (N - row < oben) oben = N - row;
  }
  void alles() { unten = oben = 0; }
  // The range (von > bis: none); the record starts empty again.
  void nehmen(std::int64_t& von, std::int64_t& bis) {
    von = unten + 1, bis = N - oben;
    unten = oben = N;
  }
};

}  // namespace kdb

// Element field: 400000 rows of 13 integer columns (1 type, 2 attribute
// word, 3 status bits, 4 first continuation row, 5 dependants count, 6 layer,
// 7-11 class references, 12 object, 13 group) and 2 real columns.
struct E_FELD_t {
  std::array<std::int64_t, kdb::kElemRows * kdb::kElemIntCols> i{};
  std::array<double, kdb::kElemRows * kdb::kElemRealCols> r{};
  std::int64_t anzahl = 0;  // element count: highest row in use, 0 = empty
  std::int64_t frei = 0;    // free hint: where the search for a free row starts
  // The rows reached for writing since the change record was last taken:
  // every non-const accessor widens the range, and the writers past the
  // accessors (whole columns copied or read from a file) call
  // alles_geaendert(). A reader may pass over it (it only lengthens the next
  // refresh); kept indexes of the field take it with aenderungen_nehmen().
  kdb::Zeilenbereich<kdb::kElemRows> geaendert;
  // The same record for the numbering index of objects and groups
  // (core/drawdb/objects.cpp), which takes it on its own.
  kdb::Zeilenbereich<kdb::kElemRows> geaendert_nummern;

  // Integer column col (1..13) of row (1..400000).
  std::int64_t& I(std::int64_t row, int col) {
    vermerken(row);
    return i[static_cast<std::size_t>((col - 1) * kdb::kElemRows + (row - 1))];
  }
  std::int64_t I(std::int64_t row, int col) const {
    return i[static_cast<std::size_t>((col - 1) * kdb::kElemRows + (row - 1))];
  }
  // Real column col (1..2) of row.
  double& R(std::int64_t row, int col) {
    vermerken(row);
    return r[static_cast<std::size_t>((col - 1) * kdb::kElemRows + (row - 1))];
  }
  double R(std::int64_t row, int col) const {
    return r[static_cast<std::size_t>((col - 1) * kdb::kElemRows + (row - 1))];
  }
  std::int64_t typ(std::int64_t row) const { return I(row, 1); }
  // Row within the capacity.
  static bool in_field(std::int64_t row) { return row >= 1 && row <= kdb::kElemRows; }
  // Row within 1..element count.
  bool in_use_range(std::int64_t row) const { return row >= 1 && row <= anzahl; }
  // A live element: a head row within the count with type 1..900.
  bool live(std::int64_t row) const {
    return in_use_range(row) && typ(row) >= 1 && typ(row) <= kdb::kMaxLiveType;
  }
  // All columns of every row to 0, count and hint to 0.
  void clear();
  void vermerken(std::int64_t row) {
    geaendert.vermerken(row);
    geaendert_nummern.vermerken(row);
  }
  void alles_geaendert() {
    geaendert.alles();
    geaendert_nummern.alles();
  }
  // The range of rows reached since the last call (von > bis: none); the
  // record starts empty again. One kept index takes it.
  void aenderungen_nehmen(std::int64_t& von, std::int64_t& bis) { geaendert.nehmen(von, bis); }
  void nummern_aenderungen_nehmen(std::int64_t& von, std::int64_t& bis) { geaendert_nummern.nehmen(von, bis); }
};

// Point field: 500000 rows of 5 integer columns (1 type 0/10/20/30, 2 scale
// or number, 3 status bits, 4 counter 1 users, 5 counter 2 visible users) and
// the coordinates x, y.
struct P_FELD_t {
  std::array<std::int64_t, kdb::kPointRows * kdb::kPointIntCols> i{};
  std::array<double, kdb::kPointRows * 2> r{};
  std::int64_t anzahl = 0;  // point count: highest point in use
  std::int64_t frei = 0;    // point free hint
  // The points whose coordinates were reached for writing since the change
  // record was last taken, as for the element field.
  kdb::Zeilenbereich<kdb::kPointRows> geaendert;

  std::int64_t& I(std::int64_t n, int col) {
    return i[static_cast<std::size_t>((col - 1) * kdb::kPointRows + (n - 1))];
  }
  std::int64_t I(std::int64_t n, int col) const {
    return i[static_cast<std::size_t>((col - 1) * kdb::kPointRows + (n - 1))];
  }
  double& X(std::int64_t n) {
    vermerken(n);
    return r[static_cast<std::size_t>(n - 1)];
  }
  double X(std::int64_t n) const { return r[static_cast<std::size_t>(n - 1)]; }
  double& Y(std::int64_t n) {
    vermerken(n);
    return r[static_cast<std::size_t>(kdb::kPointRows + (n - 1))];
  }
  double Y(std::int64_t n) const { return r[static_cast<std::size_t>(kdb::kPointRows + (n - 1))]; }
  std::int64_t typ(std::int64_t n) const { return I(n, 1); }
  static bool in_field(std::int64_t n) { return n >= 1 && n <= kdb::kPointRows; }
  bool in_use_range(std::int64_t n) const { return n >= 1 && n <= anzahl; }
  void clear();
  void vermerken(std::int64_t n) { geaendert.vermerken(n); }
  void alles_geaendert() { geaendert.alles(); }
  void aenderungen_nehmen(std::int64_t& von, std::int64_t& bis) { geaendert.nehmen(von, bis); }
};

// Text field: 62000 lines of 80 blank-padded characters; a blank line is free.
// The one object is static: clear() blanks the lines without writing them
// (kbase::speicher_leeren).
struct T_FELD_t {
  T_FELD_t() { clear(); }
  std::array<char, kdb::kTextLines * kdb::kTextLen> t;
  std::int64_t anzahl = 0;  // line count: highest line in use
  std::int64_t frei = 0;    // line free hint

  char* line(std::int64_t n) { return &t[static_cast<std::size_t>((n - 1) * kdb::kTextLen)]; }
  const char* line(std::int64_t n) const {
    return &t[static_cast<std::size_t>((n - 1) * kdb::kTextLen)];
  }
  std::string_view text(std::int64_t n) const {
    return std::string_view(line(n), static_cast<std::size_t>(kdb::kTextLen));
  }
  bool blank(std::int64_t n) const;
  static bool in_field(std::int64_t n) { return n >= 1 && n <= kdb::kTextLines; }
  bool in_use_range(std::int64_t n) const { return n >= 1 && n <= anzahl; }
  void clear();  // every line blank, count and hint 0
};

// The four status bit numbers (start-up sets 0, 1, 2, 3).
struct CBIT_t {
  std::int64_t selektiert = 0;    // word 1: belongs to the selection
  std::int64_t markiert = 1;      // word 2: marked for the next operation
  std::int64_t gepickt = 2;       // word 3: picked with the element pick test
  std::int64_t neuzeichnen = 3;   // word 4: redraw pending
};

// Current object and group, stamped into columns 12 and 13 of new elements.
struct COBJECT_t {
  std::int64_t objekt = 0;        // word 1: current object, 0 = none
  std::int64_t gruppe = 0;        // word 2: current group, 0 = none
  std::int64_t kennung = 0;       // word 3: 99 = next data element without object/group
  std::int64_t modulgruppe = 0;   // word 4: group of the module whose form is edited
  std::int64_t modulgruppe2 = 0;  // word 5: the same, used as the group for lookups
};

// Hatch boundary and point lists of data elements, and the fill of a hatch
// (the exchange block of the hatch class). Index 4000 of P, x and y holds
// the copy of vertex 1 that closes a polygon of at most 3999 vertices.
inline constexpr std::int64_t kBitmapWorte = 1000000;  // 64-bit words of a stored bitmap
inline constexpr int kMusterFamilien = 200;            // line families of a user pattern
inline constexpr int kMusterSpalten = 11;
//
// The arrays have no initialiser of their own: the one object is static, so
// they start as zeros without the start-up writing 8 MB of zeros over them
// (a CSCHI4_t{} still clears them).
struct CSCHI4_t {
  std::array<std::int64_t, kdb::kBoundaryMax + 1> pkt;  // point numbers
  std::int64_t anzahl = 0;                              // their count
  std::int64_t worte = 0;                               // bitmap words
  std::array<std::int64_t, kBitmapWorte> bild;          // bitmap pixel words
  std::int64_t namenszeile = 0;                           // text line of the bitmap name
  std::int64_t kreispunkte = 36;                          // circle points of the area search
  std::int64_t bits = 0, breite = 0, hoehe = 0, ebenen = 0;
  std::int64_t art = 0;           // fill data: 0 none, 1 bitmap pixels, 2 user pattern
  std::int64_t fuellzeile = 0;    // row of the fill data element
  std::int64_t musterzeilen = 0;  // line families of the pattern table
  std::array<double, kdb::kBoundaryMax + 1> x;           // x of each boundary point
  std::array<double, kdb::kBoundaryMax + 1> y;           // y of each boundary point
  double skala = 1.0, winkel = 0.0;
  std::array<double, kMusterFamilien * kMusterSpalten> muster;  // column by column
  std::string name = std::string(80, ' ');                        // bitmap file name
  std::int64_t& P(std::int64_t k) { return pkt[static_cast<std::size_t>(k - 1)]; }
  double& X(std::int64_t k) { return x[static_cast<std::size_t>(k - 1)]; }
  double& Y(std::int64_t k) { return y[static_cast<std::size_t>(k - 1)]; }
};

extern E_FELD_t E_FELD;
extern P_FELD_t P_FELD;
extern T_FELD_t T_FELD;
extern CBIT_t CBIT;
extern COBJECT_t COBJECT;
extern CSCHI4_t CSCHI4;

namespace kdb {

// Bit tests and changes on status words (bit numbers 0..63 from CBIT).
inline bool bit_an(std::int64_t word, std::int64_t bit) {
  return (static_cast<std::uint64_t>(word) >> (bit & 63)) & 1u;
}
inline std::int64_t bit_gesetzt(std::int64_t word, std::int64_t bit) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(word) |
                                   (std::uint64_t{1} << (bit & 63)));
}
inline std::int64_t bit_geloescht(std::int64_t word, std::int64_t bit) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(word) &
                                   ~(std::uint64_t{1} << (bit & 63)));
}

// Status bits of element rows and points by their CBIT role.
inline bool markiert(std::int64_t row) { return bit_an(E_FELD.I(row, 3), CBIT.markiert); }
inline bool selektiert(std::int64_t row) { return bit_an(E_FELD.I(row, 3), CBIT.selektiert); }
inline void markieren(std::int64_t row) {
  E_FELD.I(row, 3) = bit_gesetzt(E_FELD.I(row, 3), CBIT.markiert);
}
inline void entmarkieren(std::int64_t row) {
  E_FELD.I(row, 3) = bit_geloescht(E_FELD.I(row, 3), CBIT.markiert);
}
inline void selektieren(std::int64_t row) {
  E_FELD.I(row, 3) = bit_gesetzt(E_FELD.I(row, 3), CBIT.selektiert);
}
inline void abwaehlen(std::int64_t row) {
  E_FELD.I(row, 3) = bit_geloescht(E_FELD.I(row, 3), CBIT.selektiert);
}

// Decimal digit k (1 = units) of an attribute word: (word mod 10^k) div
// 10^(k-1), with the sign of the word as the remainder. Inline, so that a
// constant k divides by a constant.
inline std::int64_t ziffer(std::int64_t word, int k) {
  std::int64_t p = 1;
  for (int j = 1; j < k; ++j) p *= 10;
  return (word % (p * 10)) / p;
}
// Scale number of an element row: digit 6 of its attribute word.
inline std::int64_t massstab(std::int64_t row) { return ziffer(E_FELD.I(row, 2), 6); }

// Row r1 (first continuation) and r2 of a head row, 0 when absent or when the
// link leaves the element field.
std::int64_t folgezeile(std::int64_t row);
std::int64_t folgezeile2(std::int64_t row);

// Empties the element, point and text fields.
void felder_leeren();

}  // namespace kdb
