// The superposition module of the FE design: the load-case attributes of the
// loaded model (LF_MERKMALE), the tables of the current caller (UEB_TABELLEN)
// and the combination of one result point by the second method
// (UEB_KOMBINIERE, ueberlagerung.cpp).
//
// A caller sizes the tables with its number of components n
// (UEB_SETZE_GROESSEN, after the load-case definitions have been read),
// allocates them (UEB_ALLOKIEREN), then for every result point fills
// UEB_WERTE(1..n, 1..m), calls UEB_KOMBINIERE and reads UEB_ERGEBNIS
// (1..2n, 1..n): row 2i-1 the combination with the largest value of
// component i, row 2i the one with the smallest, each with the accompanying
// values of all components. UEB_FREIGEBEN when the run ends or fails. One
// caller at a time; the tables belong to whoever allocated them last.
//
// Numbering from 1 everywhere: the per-load-case vectors hold n + 1
// entries, entry k at [k]; the tables are reached through (row, column).
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

// The attributes of the load cases of the loaded FE model (8-byte
// integers). The evaluation sizes the four vectors when it reads a model
// (LF_ANLEGEN) and releases them with the model; the design run fills
// them from the load-case definition file (LVG_LESEN) at its start.
struct LF_MERKMALE_t {
  std::int64_t LF_NLF = 0;       // load cases m of the model
  std::int64_t LF_NGRUPPEN = 0;  // exclusion groups, 0 when none is defined
  // [1..LF_NLF]: action category 1..19 (1 permanent); leading-action number
  // plus one (1: never leads; equal numbers lead together); exclusion group
  // 1..LF_NGRUPPEN (0 none); the work copy UEB_KOMBINIERE marks.
  std::vector<std::int64_t> LF_EINWIRKUNG, LF_GRUPPE_ARBEIT, LF_GRUPPE, LF_LEITNUMMER;
  bool angelegt = false;
};
extern LF_MERKMALE_t LF_MERKMALE;

int LF_SETZE_NGRUPPEN(const std::int64_t& n);
int LF_LEITNUMMERN_PLUS1();
std::int64_t LF_GET_NLF();
std::int64_t LF_GET_NGRUPPEN();

// Partial factors and the combination coefficients of the action
// categories (UEB_PSI0[1..20]; 20 is "no category"). Fixed: they do not
// follow the design code of the plan.
inline constexpr double UEB_GAMMA_Q = 1.5;
inline constexpr double UEB_GAMMA_G_SUP = 1.35;
inline constexpr double UEB_GAMMA_G_INF = 1.0;
inline constexpr std::array<double, 21> UEB_PSI0 = {
    0.0,                                          // (unused)
    1.0, 0.7, 0.7, 0.7, 0.7, 1.0, 0.7, 0.7, 0.0,  // 1-9
    0.5, 0.7, 0.6, 0.6, 1.0, 0.8, 0.8, 0.8, 0.8,  // 10-18
    0.8, 0.0};                                    // 19, 20

namespace kfebem {
using I8 = std::int64_t;

inline constexpr I8 kKategorienMax = 19;  // categories a definition file may hold

// The name under which the load-case dialog offers category k (1..19),
// UTF-8; "" for any other k.
std::string_view einwirkung_text(I8 k);

// A table of reals with 1-based (row, column); rows lie contiguous.
class Tabelle {
 public:
  // Sizes the table (a negative extent counts as 0); false when the memory
  // cannot be had (the table is then released).
  bool anlegen(I8 zeilen, I8 spalten);
  void freigeben();
  bool angelegt() const { return angelegt_; }
  I8 zeilen() const { return zeilen_; }
  I8 spalten() const { return spalten_; }
  double& operator()(I8 r, I8 c) { return w_[std::size_t((r - 1) * spalten_ + (c - 1))]; }
  double operator()(I8 r, I8 c) const { return w_[std::size_t((r - 1) * spalten_ + (c - 1))]; }
  // Row r as a pointer to its first entry (column 1).
  double* zeile(I8 r) { return w_.data() + (r - 1) * spalten_; }
  const double* zeile(I8 r) const { return w_.data() + (r - 1) * spalten_; }
  void nullen();

 private:
  std::vector<double> w_;
  I8 zeilen_ = 0, spalten_ = 0;
  bool angelegt_ = false;
};

// The evaluation's side: LF_MERKMALE sized for a model of n load cases
// (released first when allocated; the contents stay undefined until the
// load-case definitions are read), and released. 1 when the memory cannot
// be had.
int LF_ANLEGEN(I8 n);
int LF_FREIGEBEN();
}  // namespace kfebem

// The tables of the current caller.
struct UEB_TABELLEN_t {
  std::int64_t UEB_N = 0;         // components n
  std::int64_t UEB_NLF = 0;       // load cases m (LF_NLF when sized)
  std::int64_t UEB_NGRUPPEN = 0;  // exclusion groups (LF_NGRUPPEN when sized)
  kfebem::Tabelle UEB_WERTE;      // n x m: value of component i in load case k
  kfebem::Tabelle UEB_ERGEBNIS;   // 2n x n: the extreme combinations
  kfebem::Tabelle UEB_G_MAX, UEB_G_MIN;          // n x n: permanent parts
  kfebem::Tabelle UEB_MAX, UEB_MIN;              // n x n: under one leading action
  kfebem::Tabelle UEB_GRUPPE_MAX, UEB_GRUPPE_MIN;  // n x n: chosen group member
};
extern UEB_TABELLEN_t UEB_TABELLEN;

int UEB_SETZE_GROESSEN(const std::int64_t& n);
int UEB_ALLOKIEREN();
int UEB_FREIGEBEN();
int UEB_KOMBINIERE();
