/*
 * Stores a symmetric matrix column by column within its profile, factorises it in place and solves
 * with the factors. anlegen fixes the profile and clears the values, addieren fills them,
 * faktorisieren overwrites them with L and D, and loesen then serves one right-hand side per call.
 * After factorising, wert returns factor entries instead of the matrix, so spalte_abziehen belongs
 * before that step. Rows and columns count from 1, so a vector needs n + 1 elements.
 */
#include "frame/profilmatrix.h"

#include <algorithm>
#include <cmath>

namespace krahmen {

void Profilmatrix::anlegen(std::int64_t n, const std::vector<std::int64_t>& erste) {
  n_ = n;
  erste_.assign(std::size_t(n + 1), 1);
  kopf_.assign(std::size_t(n + 2), 0);
  std::int64_t groesse = 0;
  for (std::int64_t j = 1; j <= n; ++j) {
    // The clamp keeps at least the diagonal in each column. With n = 3 and first rows 1, 1, 2 the
    // columns hold 1, 2 and 2 entries, and kopf_[1..4] becomes 0, 1, 3, 5.
    erste_[std::size_t(j)] = std::clamp<std::int64_t>(erste[std::size_t(j)], 1, j);
    kopf_[std::size_t(j)] = groesse;
    groesse += j - erste_[std::size_t(j)] + 1;
  }
  kopf_[std::size_t(n + 1)] = groesse;
  a_.assign(std::size_t(groesse), 0.0);
}

void Profilmatrix::nullen() { std::fill(a_.begin(), a_.end(), 0.0); }

double Profilmatrix::wert(std::int64_t i, std::int64_t j) const {
  if (i > j) std::swap(i, j);
  if (i < erste_[std::size_t(j)]) return 0.0;
  return a_[std::size_t(index(i, j))];
}

void Profilmatrix::addieren(std::int64_t i, std::int64_t j, double v) {
  if (i > j) std::swap(i, j);
  a_[std::size_t(index(i, j))] += v;
}

void Profilmatrix::spalte_abziehen(std::int64_t j, double v, std::vector<double>& b) const {
  for (std::int64_t i = erste_[std::size_t(j)]; i < j; ++i) b[std::size_t(i)] -= v * a_[std::size_t(index(i, j))];
  // Rows below the diagonal come by symmetry from row j of the later columns; a column whose
  // profile starts after row j holds a zero there.
  for (std::int64_t k = j + 1; k <= n_; ++k)
    if (erste_[std::size_t(k)] <= j) b[std::size_t(k)] -= v * a_[std::size_t(index(j, k))];
}

Profilmatrix::Ergebnis Profilmatrix::faktorisieren(bool definit, std::int64_t& zeile) {
  zeile = 0;
  for (std::int64_t j = 1; j <= n_; ++j) {
    const std::int64_t mj = erste_[std::size_t(j)];
    double* a = a_.data();
    const std::int64_t bj = kopf_[std::size_t(j)] - mj;  // a[bj + i] = entry (i, j)
    // g(i, j) = a(i, j) - sum of l(k, i) g(k, j) over the rows both columns hold.
    for (std::int64_t i = mj + 1; i < j; ++i) {
      const std::int64_t mi = erste_[std::size_t(i)];
      const std::int64_t bi = kopf_[std::size_t(i)] - mi;
      const std::int64_t m = std::max(mi, mj);
      // Column i already holds l while column j still holds g, so the sum needs no pivots. Column
      // j must be complete in g before the loop below turns it into l.
      double s = 0.0;
      for (std::int64_t k = m; k < i; ++k) s += a[bi + k] * a[bj + k];
      a[bj + i] -= s;
    }
    const double diagonale = a[bj + j];
    double d = diagonale;
    double skala = std::abs(diagonale);
    for (std::int64_t i = mj; i < j; ++i) {
      const double g = a[bj + i];
      // The entry just before the start of column i + 1 is the pivot of column i.
      const double l = g / a[kopf_[std::size_t(i + 1)] - 1];
      d -= l * g;
      skala = std::max(skala, std::abs(l * g));
      a[bj + i] = l;
    }
    a[bj + j] = d;
    // A mechanism leaves a pivot at round-off level of its diagonal, or of
    // the terms taken off it: with axial stiffnesses a million times the
    // bending ones that round-off reaches 1e-10 of the terms.
    if (std::abs(d) <= 1e-25 || std::abs(d) < 1e-12 * std::abs(diagonale) || std::abs(d) < 1e-9 * skala) {
      zeile = j;
      return kSingulaer;
    }
    if (definit && d <= 0.0) {
      zeile = j;
      return kInstabil;
    }
  }
  return kFaktorisiert;
}

void Profilmatrix::loesen(std::vector<double>& b) const {
  // L y = b
  for (std::int64_t j = 1; j <= n_; ++j) {
    const std::int64_t mj = erste_[std::size_t(j)];
    const std::int64_t bj = kopf_[std::size_t(j)] - mj;
    double s = 0.0;
    for (std::int64_t k = mj; k < j; ++k) s += a_[std::size_t(bj + k)] * b[std::size_t(k)];
    b[std::size_t(j)] -= s;
  }
  for (std::int64_t j = 1; j <= n_; ++j) b[std::size_t(j)] /= a_[std::size_t(index(j, j))];
  // L^T x = y
  for (std::int64_t j = n_; j >= 1; --j) {
    const std::int64_t mj = erste_[std::size_t(j)];
    const std::int64_t bj = kopf_[std::size_t(j)] - mj;
    // Going down from n, b[j] is final once its column is reached, because the later columns have
    // already taken their share off.
    const double xj = b[std::size_t(j)];
    for (std::int64_t k = mj; k < j; ++k) b[std::size_t(k)] -= a_[std::size_t(bj + k)] * xj;
  }
}

}  // namespace krahmen
