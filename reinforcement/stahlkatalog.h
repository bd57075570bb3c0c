// The bar catalogue (STAHL.CAD: diameter, unit weight, delivery length, bar
// area and bar program per row) and the support-type table of the mesh list
// (APSTA.CAD), read once at start-up.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

constexpr int kStahlZeilen = 60;
constexpr int kApstaSaetze = 400;
constexpr int kApstaName = 15;

struct STAHL_KATALOG_t {
  // tabelle[c - 1][r - 1]: column c (1 diameter mm, 2 kg/m, 3 max. length m,
  // 4 area cm², 5 bar program: 1 Deutschland, 2 USA, 3 Kanada, 99 mesh wires)
  // of row r.
  double tabelle[5][kStahlZeilen]{};
  std::int64_t zeilen = 0;
  std::int64_t programm = 1;  // current bar program; kept in the plan header
  double wert(int zeile, int spalte) const { return tabelle[spalte - 1][zeile - 1]; }
  // The row's bar program, rounded half away from zero.
  std::int64_t art(int zeile) const;
};
extern STAHL_KATALOG_t STAHL_KATALOG;

struct APSTA_TABELLE_t {
  std::int64_t schluessel[kApstaSaetze]{};
  double wert[kApstaSaetze]{};
  char name[kApstaSaetze][kApstaName]{};
  std::int64_t anzahl = 0;
};
extern APSTA_TABELLE_t APSTA_TABELLE;

// 0 read, 1 missing, unopenable or unreadable (a bad record is logged with
// its line).
int LIES_STAHL_CAD();
int LIES_APSTA_CAD();
// Record i (1..count): key, value, name (blank-padded or cut to laenge);
// outside: nothing written.
void APSTA_WERT(const std::int64_t& i, std::int64_t& schluessel, double& wert, char* name, std::int64_t laenge);
// The first record with the key; 0 when none has it.
void APSTA_SUCHEN(const std::int64_t& schluessel, std::int64_t& satz);

namespace kbew {
// Reading from a given file (the start-up finds it among the system files).
int stahl_cad_lesen(const std::string& pfad);
int apsta_cad_lesen(const std::string& pfad);
// Finds a system file of the installation; 0 found. Filled by the shell;
// empty: not found.
struct KatalogDienste {
  int (*sysdatei)(std::string_view name, std::string& pfad) = nullptr;
};
extern KatalogDienste KATALOG;
// Binds the current bar program to its plan-header word (400).
void katalog_anmelden();
}  // namespace kbew
