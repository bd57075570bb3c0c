// The load-combination rules: action categories 1..19 with their combination
// coefficients and texts, the partial factors of three limit states, the
// combination files of a second-order calculation ("rahmen_lfk1.erg" subsets,
// "rahmen_lfk2.erg" combinations, in the temp folder) and the extreme-value
// superposition of single load cases.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/base/winpath.h"

namespace krahmen {
inline constexpr std::int64_t kLfkWerteZeilen = 1024;
inline constexpr std::int64_t kLfkWerteSpalten = 4;
inline constexpr std::int64_t kLfkLastfaelleMax = 20;
// The solver computes at most this many combination lines; the combination
// file stops there.
inline constexpr std::int64_t kKombinationenMax = 1024;
}  // namespace krahmen

struct LFK_ZUSTAND_t {
  std::int64_t modus = 1;         // 2: explicit combinations, otherwise single load cases
  std::int64_t norm = 3;          // design code 1..4
  std::int64_t grenzzustand = 0;  // 1 ultimate, 2 serviceability, 3 equilibrium
  std::int64_t kombination = 0;   // serviceability: 1 rare, 2 frequent, 3 quasi-permanent
  double gsup = 0, ginf = 0, gq = 0;                      // current factors
  std::array<double, 3> tab_sup{}, tab_inf{}, tab_q{};  // per limit state
  std::string teilmengen_datei, kombi_datei;            // Windows paths
  std::array<std::int64_t, krahmen::kLfkLastfaelleMax> kategorien{};
  std::int64_t kategorien_anzahl = 0;
  // LFK_WERTETABELLE: column 1 the category as a real, 2..4 one quantity;
  // entry (i, j) at [(i - 1) + (j - 1) * 1024].
  std::array<double, krahmen::kLfkWerteZeilen * krahmen::kLfkWerteSpalten> werte{};
  std::int64_t werte_zeilen = 0, werte_spalten = 0;
  // Lines the last LFK_GET_KOMBINATIONEN would have written and has written.
  std::int64_t kombi_zeilen_alle = 0, kombi_zeilen = 0;
};
extern LFK_ZUSTAND_t LFK_ZUSTAND;

void LFK_INIT();
void LFK_SET_NORM(const std::int64_t& code);
void LFK_SET_SICHERHEIT(const double* sup, const double* inf, const double* q);
void LFK_SET_GRENZZUSTAND(const std::int64_t& modus, const std::int64_t& grenzzustand, const std::int64_t& art);
void LFK_GET_PSI(const std::int64_t& kategorie, double& psi0, double& psi1, double& psi2);
// form > 0: the short code (5 characters), else the long text (40); the
// text keeps its length (blank-padded, cut to it).
void LFK_GET_EINW_TXT(const std::int64_t& form, const std::int64_t& kategorie, std::string& text);
// LF(ld, 2): load-case number, action category; n <= 20. Writes both
// files, each whole or not at all. 0 written (after line 1 024 with a
// message on the message line), 1 a file could not be written (errno its
// reason; an old file stays as it was) or more than 20 load cases (errno
// 0): the combination file of the call names LFK_ZUSTAND.kombi_datei.
int LFK_GET_KOMBINATIONEN(const std::int64_t& modus, const std::int64_t& grenzzustand, const std::int64_t& art,
                          const std::int64_t& ld, const std::int64_t& n, const std::int64_t* LF);
void LFK_SET_WERTE(const double* werte, const std::int64_t& ld, const std::int64_t& n, const std::int64_t& m);
void LFK_GET_EXTREMWERTE(std::int64_t& wahl, const std::int64_t& spalte, double* MIN, double* MAX);

namespace krahmen {
// Combination coefficient of a load of category c when category L leads, by
// the current limit state and kind.
double kombinationsbeiwert(std::int64_t c, std::int64_t L);
// The file paths of the rules as native paths (to write: see native_path).
std::string lfk_pfad(const std::string& windows_pfad, kbase::PathUse zweck = kbase::PathUse::look);
}  // namespace krahmen
