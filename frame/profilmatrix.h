// A symmetric matrix stored by its profile (the upper triangle column by
// column from the first row that holds a value down to the diagonal),
// factorised as L D L^T without pivoting and solved for one right-hand side.
// The frame's system matrix couples only the equations of nodes joined by a
// member, so the profile is far smaller than the square, and the
// factorisation's cost follows the profile.
#pragma once
#include <cstdint>
#include <vector>

namespace krahmen {

class Profilmatrix {
 public:
  // n equations; erste[j] (1-based, [1..n]) the first row of column j.
  void anlegen(std::int64_t n, const std::vector<std::int64_t>& erste);
  std::int64_t n() const { return n_; }
  // First row held in column j; entries held in all.
  std::int64_t erste(std::int64_t j) const { return erste_[std::size_t(j)]; }
  std::int64_t groesse() const { return std::int64_t(a_.size()); }
  void nullen();
  // Entry (i, j) of the symmetric matrix; i and j in either order, inside the
  // profile (outside: 0 to read, a fault to write).
  double wert(std::int64_t i, std::int64_t j) const;
  void addieren(std::int64_t i, std::int64_t j, double v);
  // Column j of the full matrix times v, subtracted from b (all rows but j).
  void spalte_abziehen(std::int64_t j, double v, std::vector<double>& b) const;

  // Result of the factorisation.
  enum Ergebnis { kFaktorisiert = 0, kSingulaer = 10, kInstabil = 11 };
  // Factorises in place. A pivot of magnitude 1e-25 or less, one below
  // 1e-12 of its own diagonal or below 1e-9 of the largest term taken off
  // that diagonal, is singular; with `definit` a pivot of 0 or
  // less is instability. `zeile` = the equation of the failing pivot.
  Ergebnis faktorisieren(bool definit, std::int64_t& zeile);
  // Solves with the factors: b becomes x.
  void loesen(std::vector<double>& b) const;

 private:
  std::int64_t n_ = 0;
  std::vector<std::int64_t> erste_;  // [1..n]
  std::vector<std::int64_t> kopf_;   // [1..n+1]: index of (erste[j], j); kopf[n+1] = size
  std::vector<double> a_;
  std::int64_t index(std::int64_t i, std::int64_t j) const { return kopf_[std::size_t(j)] + (i - erste_[std::size_t(j)]); }
};

}  // namespace krahmen
