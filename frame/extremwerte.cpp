// The result envelopes: the solver's results per load case or combination
// reduced to extreme values per member end and bearing for the five result
// slots, with the edge and shear stresses, stored in the result records of
// the member and bearing elements.
#include "frame/extremwerte.h"

#include <array>
#include <cmath>
#include <vector>

#include "design/schub.h"
#include "frame/kombinationen.h"
#include "frame/modell.h"
#include "frame/planelemente.h"
#include "frame/rechenparameter.h"

using namespace krahmen;

namespace {

// Limit state and kind of the five result slots.
constexpr std::int64_t kSlotZustand[6][2] = {{0, 0}, {1, 1}, {2, 1}, {2, 2}, {2, 3}, {3, 1}};

struct Tafel {
  std::vector<double> w;  // column by column, leading dimension ld
  std::int64_t ld = 0, n = 0;
  double& operator()(std::int64_t i, int j) { return w[std::size_t((j - 1) * ld + i - 1)]; }
  void uebergeben() {
    const std::int64_t m = 4;
    LFK_SET_WERTE(w.data(), ld, n, m);
  }
};

// The extremes of column q + 1: MIN and MAX, three values each.
void extreme(int q, std::array<double, 3>& mn, std::array<double, 3>& mx) {
  std::int64_t wahl = RA_PARAMETER.LASTAUSWAHL;
  const std::int64_t spalte = q + 1;
  LFK_GET_EXTREMWERTE(wahl, spalte, mn.data(), mx.data());
}

void regeln(int s) {
  const std::int64_t th = RA_PARAMETER.THEORIE_ORDNUNG;
  LFK_SET_GRENZZUSTAND(th, kSlotZustand[s][0], kSlotZustand[s][1]);
}

// Rows 3 (s - 1) + q + zeile0, base column b: N, V, M (or the three values)
// of the smallest and of the largest q, times the factor.
template <class Block>
void reduzieren(Block& e, int s, int zeile0, int b, double faktor) {
  regeln(s);
  for (int q = 1; q <= 3; ++q) {
    std::array<double, 3> mn{}, mx{};
    extreme(q, mn, mx);
    for (int c = 0; c < 3; ++c) {
      e(zeile0 + 3 * (s - 1) + q, b + 1 + c) = mn[std::size_t(c)] * faktor;
      e(zeile0 + 3 * (s - 1) + q, b + 4 + c) = mx[std::size_t(c)] * faktor;
    }
  }
}

}  // namespace

int RA_EXTREMWERTE(const std::int64_t& ls, const std::int64_t& art) {
  const auto& m = RAHMEN_MODELL;
  const auto& par = RA_PARAMETER;
  const std::int64_t n = m.NKOMB;
  bool aktiv[6] = {false};
  aktiv[1] = ls == 0 || ls == 1;
  for (int s = 2; s <= 4; ++s) aktiv[s] = ls == 0 || (ls == 2 && art == s - 1);
  aktiv[5] = ls == 0 || ls == 3;
  Tafel t;
  t.ld = kMaxKombinationen;
  t.n = n;
  t.w.assign(std::size_t(t.ld * 4), 0.0);
  for (std::int64_t k = 1; k <= n; ++k) t(k, 1) = double(m.KOMB_KAT[std::size_t(k)]);
  const double breite = par.LASTBREITE;

  for (std::int64_t s = 1; s <= m.NSTAB; ++s) {
    std::int64_t zeile = m.STAB(s, 1);
    if (RSLES(zeile) != 0) return 1;
    auto& e = RS_AKTUELL.ergebnis;
    const auto& d = RS_AKTUELL.daten;
    // Forces at both ends, as computed.
    for (int ende = 0; ende < 2; ++ende) {
      for (std::int64_t k = 1; k <= n; ++k)
        for (int c = 0; c < 3; ++c) t(k, 2 + c) = m.STAB_ERG(s, 2 + 3 * ende + c, k);
      t.uebergeben();
      for (int sl = 1; sl <= 5; ++sl)
        if (aktiv[sl]) reduzieren(e, sl, 0, 6 * ende, 1.0);
    }
    // Displacements (mm, mrad), with the creep of timber.
    const bool holz = d.i(SD_MATERIAL) == 4 && par.HOLZ_KRIECHEN == 1;
    const std::int64_t nkl = std::clamp<std::int64_t>(d.i(SD_STAHL), 1, 3);
    const double kdef = holz ? par.KDEF[std::size_t(nkl)] : 0.0;
    for (int ende = 0; ende < 2; ++ende) {
      for (std::int64_t k = 1; k <= n; ++k) {
        double f = 1000.0;
        if (holz) {
          double p0, p1, p2;
          LFK_GET_PSI(m.KOMB_KAT[std::size_t(k)], p0, p1, p2);
          f = 1000.0 * (1.0 + kdef * p2);
        }
        for (int c = 0; c < 3; ++c) t(k, 2 + c) = m.STAB_ERG(s, 8 + 3 * ende + c, k) * f;
      }
      t.uebergeben();
      for (int sl : {1, 5})
        if (aktiv[sl]) reduzieren(e, sl, 15, 6 * ende, breite);
      if (aktiv[2]) {
        reduzieren(e, 2, 15, 6 * ende, breite);
        // The frequent and quasi-permanent slots from the node's own values.
        const std::int64_t knoten = m.STAB_INDEX(s, 1 + ende);
        const double f = 1000.0 * (1.0 + kdef);
        for (std::int64_t k = 1; k <= n; ++k)
          for (int c = 0; c < 3; ++c) t(k, 2 + c) = m.KNOT_ERG(knoten, 2 + c, k) * f;
        t.uebergeben();
      }
      for (int sl : {3, 4})
        if (aktiv[sl]) reduzieren(e, sl, 15, 6 * ende, breite);
    }
    // Stresses (MN/m2).
    const double A = d.r(SD_A) * 1e-4, I = d.r(SD_IY) * 1e-8, S = d.r(SD_SY) * 1e-6;
    const double zo = -d.r(SD_ZSP), zu = d.r(SD_H) - d.r(SD_ZSP), b = d.r(SD_BMIN);
    const double fk = 0.001 * breite;
    for (int sl = 1; sl <= 5; ++sl) {
      if (!aktiv[sl]) continue;
      const int zeile_s = 33 + sl;
      for (int ende = 0; ende < 2; ++ende) {
        regeln(sl);
        for (std::int64_t k = 1; k <= n; ++k) {
          const double N = m.STAB_ERG(s, 2 + 3 * ende, k) * fk, M = m.STAB_ERG(s, 4 + 3 * ende, k) * fk;
          double su = 0, so = 0;
          RECHNE_SIGMA(N, M, A, I, zu, zo, su, so);
          t(k, 2) = so, t(k, 3) = su, t(k, 4) = 0.0;
        }
        t.uebergeben();
        std::array<double, 3> mn{}, mx{};
        extreme(1, mn, mx);
        e(zeile_s, 6 * ende + 1) = mn[0];
        e(zeile_s, 6 * ende + 4) = mx[0];
        extreme(2, mn, mx);
        e(zeile_s, 6 * ende + 2) = mn[1];
        e(zeile_s, 6 * ende + 5) = mx[1];
      }
      for (int ende = 0; ende < 2; ++ende) {
        for (std::int64_t k = 1; k <= n; ++k) {
          double tau = 0;
          RECHNE_TAU(m.STAB_ERG(s, 3 + 3 * ende, k) * fk, S, I, b, tau);
          t(k, 2) = tau, t(k, 3) = 0.0, t(k, 4) = 0.0;
        }
        t.uebergeben();
        regeln(sl);
        std::array<double, 3> mn{}, mx{};
        extreme(1, mn, mx);
        e(zeile_s, 6 * ende + 3) = mn[0];
        e(zeile_s, 6 * ende + 6) = mx[0];
      }
    }
    // A member whose record cannot be written back fails the call, as a
    // bearing does: its results would be lost without a word.
    if (RSEIN(zeile) != 0) return 1;
  }

  for (std::int64_t l = 1; l <= m.NLAGER; ++l) {
    std::int64_t zeile = std::llround(m.LAGER(l, 6));
    if (RLLES(zeile) != 0) return 1;
    auto& e = RL_AKTUELL.ergebnis;
    for (std::int64_t k = 1; k <= n; ++k)
      for (int c = 0; c < 3; ++c) t(k, 2 + c) = m.LAGER_ERG(l, 2 + c, k);
    t.uebergeben();
    for (int sl = 1; sl <= 5; ++sl)
      if (aktiv[sl]) reduzieren(e, sl, 0, 0, 1.0);
    if (ls == 0) {
      RL_AKTUELL.kennung = m.NLF;
      for (std::int64_t k = 1; k <= m.NLF && k <= kMaxLastfaelle; ++k) {
        for (int c = 0; c < 3; ++c) e(int(15 + k), 1 + c) = m.LAGER_ERG(l, 2 + c, k);
        e(int(15 + k), 4) = double(m.KOMB_KAT[std::size_t(k)]);
      }
    }
    if (RLEIN(zeile) != 0) return 1;
  }
  return 0;
}
