// The tables of the typified steel connections in the installation's folder
// "profile\": beam sizes per series, moment end plates (ih1..ih4), shear
// end plates (is, ish) with their plate widths (is16 .. ish24) and notches
// (ik). Lengths in millimetres, forces kN, moments kNm. A connection key is
// series index x 1000 + nominal size (1 IPE, 2 HEA, 3 HEB, 4 HEM), compared
// exactly with column 1 of the rows.
#pragma once
#include <cstdint>
#include <string>

constexpr int kStpProfilZeilen = 36;
constexpr int kStpZeilen = 2000;
constexpr int kStpSpalten = 21;

// A beam size as its table gives it (mm).
struct STP_PROFIL {
  std::int64_t n = 0;
  double b = 0, h = 0, s = 0, d = 0, t = 0;
};

// The rows of a connection table: value j of row i, both from 1.
struct STP_TABELLE {
  std::int64_t zeilen = 0;
  double w[kStpZeilen + 1][kStpSpalten + 1]{};
};

// The table folder: the installation folder (CSYSCH) and "profile\".
std::string stp_ordner();

// Reads the beam table of series 1..4 and lets the user choose a size from
// the rows read ("Profilgröße:"). 0 chosen, 1 cancelled, 2 the file missing
// ("Datei nicht gefunden !").
int STP_PROFILTAB_LESEN(std::int64_t serie, STP_PROFIL& p);
// Offers the first `anzahl` rows (at most those read) of the plate width
// table of the bolt (16, 20, 24) and class (1 = 4.6, 2 = 10.9): width, e2,
// e1 (mm). 0 chosen, 1 cancelled, 2 missing.
int STP_BREITENTAB_LESEN(std::int64_t durchmesser, std::int64_t klasse, std::int64_t anzahl, double& breite,
                         double& e2, double& e1);
// Reads a connection table of `spalten` values a row; a record that cannot
// be read still counts as a row (its values 0). 0 read, 1 missing.
int STP_TABELLE_LESEN(const std::string& datei, std::int64_t spalten, STP_TABELLE& t);

// Moment end plates: the bounds from the first row of the key (My from
// -column 2 to column 3, |Vz| up to column 4); false when no row has the key
// or its column 2 is below 1e-6 (not typified).
bool STP_GRENZEN_IH(const STP_TABELLE& t, double key, double& my_unten, double& my_oben, double& vz);
// The last row in file order with the key that holds My (by its sign) and
// |Vz|; 0 when none.
std::int64_t STP_WAHL_IH(const STP_TABELLE& t, double key, double my, double vz);
// Shear end plates: column 4 of the last row with the key and bolt; 0 when
// none.
double STP_GRENZE_IS(const STP_TABELLE& t, double key, double durchmesser);
// The first row with the key and bolt whose column 4 holds |Vz|; 0 when none.
std::int64_t STP_WAHL_IS(const STP_TABELLE& t, double key, double durchmesser, double vz);
// The first row with the key whose column 4 holds |Vz|, any bolt; 0 when none.
std::int64_t STP_WAHL_IS_KLINK(const STP_TABELLE& t, double key, double vz);
// Notches: the last row with key, kind and depth gives the remaining height
// e (column 4) and the resistance of column c (5..11); false when none or
// the resistance is below 1e-6.
bool STP_WERT_IK(const STP_TABELLE& t, double key, double art, double tiefe, std::int64_t spalte, double& e,
                 double& v);
