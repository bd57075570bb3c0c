// The superposition module: load-case attributes, tables and the
// combination by the second method (partial factors, psi0, leading actions,
// exclusion groups).
#include "fe/bemessung/ueberlagerung.h"

#include <algorithm>
#include <new>

// Shared state of the functions below. The load-case counts must be set before UEB_SETZE_GROESSEN
// copies them, UEB_ALLOKIEREN sizes the tables from those copies, and UEB_KOMBINIERE needs
// UEB_WERTE and the attributes filled; it leaves its answer in UEB_ERGEBNIS.
LF_MERKMALE_t LF_MERKMALE;
UEB_TABELLEN_t UEB_TABELLEN;

namespace kfebem {
namespace {

// Start value for the searches, meant to lie beyond any real component so that the first candidate
// replaces it.
constexpr double kGross = 1.0E30;

// Makes n + 1 zeros so that load cases count from 1; element 0 is spare. A negative n gives that
// one element, and without memory v stays empty.
bool vektor(std::vector<I8>& v, I8 n) {
  v = {};
  try {
    v.assign(std::size_t(std::max<I8>(n, 0) + 1), 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// Row r of t += f * column k of V (the n components of load case k).
void addiere(Tabelle& t, I8 r, double f, const Tabelle& v, I8 k, I8 n) {
  double* z = t.zeile(r);
  for (I8 c = 1; c <= n; ++c) z[c - 1] += f * v(c, k);
}

// Row r of t = f * column k of V.
void setze(Tabelle& t, I8 r, double f, const Tabelle& v, I8 k, I8 n) {
  double* z = t.zeile(r);
  for (I8 c = 1; c <= n; ++c) z[c - 1] = f * v(c, k);
}

// Copies the whole row, so the n components that occur together stay together.
void kopiere_zeile(Tabelle& ziel, I8 rz, const Tabelle& quelle, I8 rq, I8 n) {
  std::copy_n(quelle.zeile(rq), n, ziel.zeile(rz));
}

// The most unfavourable member of an exclusion group, per component, added
// to the rows of UEB_MAX / UEB_MIN. The members are the load cases whose
// work mark equals w; fuehrend: factor 1.5 for all, else 1.5 psi0.
void gruppe_waehlen(I8 w, bool fuehrend) {
  // Row i takes the complete vector of the member with the most extreme component i. Members with
  // 10 and -4 and a factor of 1.5 give 15 for the maximum and -6 for the minimum.
  auto& u = UEB_TABELLEN;
  auto& lf = LF_MERKMALE;
  const I8 n = u.UEB_N, m = u.UEB_NLF;
  for (I8 i = 1; i <= n; ++i) {
    // Resetting the diagonal is enough: the rest of a row is read only after setze has overwritten
    // it.
    u.UEB_GRUPPE_MAX(i, i) = -kGross;
    u.UEB_GRUPPE_MIN(i, i) = kGross;
  }
  for (I8 j = 1; j <= m; ++j) {
    if (lf.LF_GRUPPE_ARBEIT[std::size_t(j)] != w) continue;
    const double f =
        fuehrend ? UEB_GAMMA_Q : UEB_GAMMA_Q * UEB_PSI0[std::size_t(lf.LF_EINWIRKUNG[std::size_t(j)])];
    for (I8 i = 1; i <= n; ++i)
      if (u.UEB_GRUPPE_MAX(i, i) < f * u.UEB_WERTE(i, j)) setze(u.UEB_GRUPPE_MAX, i, f, u.UEB_WERTE, j, n);
    for (I8 i = 1; i <= n; ++i)
      if (u.UEB_GRUPPE_MIN(i, i) > f * u.UEB_WERTE(i, j)) setze(u.UEB_GRUPPE_MIN, i, f, u.UEB_WERTE, j, n);
  }
  for (I8 i = 1; i <= n; ++i) {
    // A group that would only relieve the row is left out, since a variable action may be absent.
    // A mark without members leaves the start values, which fail both tests, so nothing is added.
    if (u.UEB_GRUPPE_MAX(i, i) > 0.0)
      for (I8 c = 1; c <= n; ++c) u.UEB_MAX(i, c) += u.UEB_GRUPPE_MAX(i, c);
    if (u.UEB_GRUPPE_MIN(i, i) < 0.0)
      for (I8 c = 1; c <= n; ++c) u.UEB_MIN(i, c) += u.UEB_GRUPPE_MIN(i, c);
  }
}

// A variable load case k with factor f into the rows it makes more extreme.
void ungunstig_addieren(I8 k, double f) {
  auto& u = UEB_TABELLEN;
  const I8 n = u.UEB_N;
  // The sign of component i decides, but the whole vector is added. A component of zero changes
  // neither row.
  for (I8 i = 1; i <= n; ++i) {
    const double v = u.UEB_WERTE(i, k);
    if (v > 0.0) addiere(u.UEB_MAX, i, f, u.UEB_WERTE, k, n);
    if (v < 0.0) addiere(u.UEB_MIN, i, f, u.UEB_WERTE, k, n);
  }
}

}  // namespace

std::string_view einwirkung_text(I8 k) {
  static constexpr std::array<std::string_view, 20> texte = {
      "",
      "ständig",
      "A:Wohn/Aufenthaltsraum",
      "B:Büroraum",
      "C:Versammlungsraum",
      "D:Verkaufsraum",
      "E:Lagerraum",
      "F:Kfz,Gewicht<=30kN",
      "G:Kfz,30kN<Gewicht<=160kN",
      "H:Dächer",
      "Schnee/Eislasten,h<=1000m",
      "Schnee/Eislasten,h>1000m",
      "Windlasten",
      "Temperatur",
      "Setzung",
      "Kfz,Gewicht<=30kN",
      "K:Hubschrauber",
      "T:Treppen+Podeste",
      "Z:Zugänge/Balkone",
      "Sonstige"};
  // Numbers outside 1..kKategorienMax give an empty text; that limit must stay below the 20
  // entries of the array.
  return k >= 1 && k <= kKategorienMax ? texte[std::size_t(k)] : std::string_view{};
}

bool Tabelle::anlegen(I8 zeilen, I8 spalten) {
  // The old contents go first, so a failed allocation leaves an empty table with angelegt_ false.
  // A table of size zero still counts as allocated.
  freigeben();
  zeilen = std::max<I8>(zeilen, 0);
  spalten = std::max<I8>(spalten, 0);
  try {
    w_.assign(std::size_t(zeilen * spalten), 0.0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  zeilen_ = zeilen;
  spalten_ = spalten;
  angelegt_ = true;
  return true;
}

void Tabelle::freigeben() {
  w_ = {};
  zeilen_ = spalten_ = 0;
  angelegt_ = false;
}

void Tabelle::nullen() { std::fill(w_.begin(), w_.end(), 0.0); }

int LF_ANLEGEN(I8 n) {
  auto& lf = LF_MERKMALE;
  LF_FREIGEBEN();
  lf.LF_NLF = n;
  for (auto* v : {&lf.LF_EINWIRKUNG, &lf.LF_GRUPPE_ARBEIT, &lf.LF_GRUPPE, &lf.LF_LEITNUMMER})
    if (!vektor(*v, n)) {
      // One failure releases the vectors already made, so the attributes exist together or not at
      // all.
      LF_FREIGEBEN();
      return 1;
    }
  lf.angelegt = true;
  return 0;
}

int LF_FREIGEBEN() {
  auto& lf = LF_MERKMALE;
  lf.LF_EINWIRKUNG = {};
  lf.LF_GRUPPE_ARBEIT = {};
  lf.LF_GRUPPE = {};
  lf.LF_LEITNUMMER = {};
  // LF_NLF is not reset, so this flag and not the count tells whether the vectors exist.
  lf.angelegt = false;
  return 0;
}

}  // namespace kfebem

int LF_SETZE_NGRUPPEN(const std::int64_t& n) {
  LF_MERKMALE.LF_NGRUPPEN = n;
  return 0;
}

int LF_LEITNUMMERN_PLUS1() {
  auto& lf = LF_MERKMALE;
  if (!lf.angelegt) return 0;
  // Each call shifts the numbers again. A case at 0 becomes 1, the number UEB_KOMBINIERE passes
  // over as never leading.
  for (std::int64_t k = 1; k <= lf.LF_NLF; ++k) lf.LF_LEITNUMMER[std::size_t(k)] += 1;
  return 0;
}

std::int64_t LF_GET_NLF() { return LF_MERKMALE.LF_NLF; }
std::int64_t LF_GET_NGRUPPEN() { return LF_MERKMALE.LF_NGRUPPEN; }

int UEB_SETZE_GROESSEN(const std::int64_t& n) {
  auto& u = UEB_TABELLEN;
  u.UEB_N = n;
  // These are copies: a later change of the load-case or group count has no effect until this runs
  // again.
  u.UEB_NLF = LF_GET_NLF();
  u.UEB_NGRUPPEN = LF_GET_NGRUPPEN();
  return 0;
}

int UEB_ALLOKIEREN() {
  auto& u = UEB_TABELLEN;
  const std::int64_t n = u.UEB_N, m = u.UEB_NLF;
  // In this order; a failure leaves the tables before it allocated.
  struct Groesse {
    kfebem::Tabelle* t;
    std::int64_t zeilen, spalten;
  };
  // The result has two rows per component, 2i - 1 for the maximum and 2i for the minimum;
  // UEB_WERTE has a column per load case.
  const Groesse tabellen[] = {{&u.UEB_MAX, n, n},       {&u.UEB_MIN, n, n},
                              {&u.UEB_G_MAX, n, n},     {&u.UEB_G_MIN, n, n},
                              {&u.UEB_GRUPPE_MAX, n, n}, {&u.UEB_GRUPPE_MIN, n, n},
                              {&u.UEB_ERGEBNIS, 2 * n, n}, {&u.UEB_WERTE, n, m}};
  for (const auto& g : tabellen)
    if (!g.t->anlegen(g.zeilen, g.spalten)) return 1;
  return 0;
}

int UEB_FREIGEBEN() {
  auto& u = UEB_TABELLEN;
  for (auto* t : {&u.UEB_MAX, &u.UEB_MIN, &u.UEB_G_MAX, &u.UEB_G_MIN, &u.UEB_GRUPPE_MAX,
                  &u.UEB_GRUPPE_MIN, &u.UEB_ERGEBNIS, &u.UEB_WERTE})
    if (t->angelegt()) t->freigeben();
  return 0;
}

int UEB_KOMBINIERE() {
  using kfebem::I8;
  auto& u = UEB_TABELLEN;
  auto& lf = LF_MERKMALE;
  const I8 n = u.UEB_N, m = u.UEB_NLF, g = u.UEB_NGRUPPEN;
  auto kat = [&](I8 k) { return lf.LF_EINWIRKUNG[std::size_t(k)]; };
  auto leit = [&](I8 k) { return lf.LF_LEITNUMMER[std::size_t(k)]; };
  auto arbeit = [&](I8 k) -> I8& { return lf.LF_GRUPPE_ARBEIT[std::size_t(k)]; };

  // The permanent part, each row by the sign of its own component.
  u.UEB_G_MAX.nullen();
  u.UEB_G_MIN.nullen();
  for (I8 k = 1; k <= m; ++k) {
    if (kat(k) != 1) continue;
    for (I8 i = 1; i <= n; ++i) {
      const double v = u.UEB_WERTE(i, k);
      // The factor follows component i but applies to the whole load case, so row i remains one
      // consistent set of forces. A zero component takes UEB_GAMMA_G_INF in both tables.
      kfebem::addiere(u.UEB_G_MAX, i, v > 0.0 ? UEB_GAMMA_G_SUP : UEB_GAMMA_G_INF, u.UEB_WERTE, k, n);
      kfebem::addiere(u.UEB_G_MIN, i, v < 0.0 ? UEB_GAMMA_G_SUP : UEB_GAMMA_G_INF, u.UEB_WERTE, k, n);
    }
  }
  // A single permanent load case has nothing to combine, so its factored rows are the result.
  if (m == 1 && kat(1) == 1) {
    for (I8 i = 1; i <= n; ++i) {
      kfebem::kopiere_zeile(u.UEB_ERGEBNIS, 2 * i - 1, u.UEB_G_MAX, i, n);
      kfebem::kopiere_zeile(u.UEB_ERGEBNIS, 2 * i, u.UEB_G_MIN, i, n);
    }
    return 0;
  }
  for (I8 i = 1; i <= n; ++i) {
    // With no load case at all, these start values are what remains on the diagonal.
    u.UEB_ERGEBNIS(2 * i - 1, i) = -kfebem::kGross;
    u.UEB_ERGEBNIS(2 * i, i) = kfebem::kGross;
  }
  if (m < 1) return 0;

  // Tries the leading number of each load case. Cases that share a number repeat the same sums,
  // which the strict comparisons at the end do not store again.
  for (I8 a = 1; a <= m; ++a) {
    const I8 L = leit(a);
    if (L == 1) continue;
    // Copies n * n values from row 1 on, so the rows must lie one behind the other in memory.
    std::copy_n(u.UEB_G_MAX.zeile(1), n * n, u.UEB_MAX.zeile(1));
    std::copy_n(u.UEB_G_MIN.zeile(1), n * n, u.UEB_MIN.zeile(1));
    // The marks are used up below and so are rebuilt for each leading action: 0 is a single case
    // still open, a positive value an open group, a negative one permanent or done.
    for (I8 k = 1; k <= m; ++k) arbeit(k) = kat(k) == 1 ? -1 : lf.LF_GRUPPE[std::size_t(k)];

    // The leading action: its single load cases in full, its groups through
    // their most unfavourable member.
    for (I8 k = 1; k <= m; ++k) {
      const I8 w = arbeit(k);
      if (w < 0 || leit(k) != L) continue;
      if (w == 0) {
        arbeit(k) = -1;
        kfebem::ungunstig_addieren(k, UEB_GAMMA_Q);
      } else {
        // The choice covers every member with mark w, whatever its leading number, so the marks
        // may be turned negative only afterwards. That also keeps the group out of the
        // accompanying pass.
        kfebem::gruppe_waehlen(w, true);
        for (I8 j = 1; j <= m; ++j)
          if (arbeit(j) == w) arbeit(j) = -w;
      }
    }
    // The accompanying single load cases, then the accompanying groups.
    for (I8 k = 1; k <= m; ++k) {
      if (arbeit(k) != 0) continue;
      arbeit(k) = -1;
      kfebem::ungunstig_addieren(k, UEB_GAMMA_Q * UEB_PSI0[std::size_t(kat(k))]);
    }
    // Groups already used as leading carry -w, match no member here and add nothing.
    for (I8 w = 1; w <= g; ++w) kfebem::gruppe_waehlen(w, false);

    for (I8 i = 1; i <= n; ++i) {
      // The diagonal decides and the whole row is taken over, so the other components are those
      // acting together with the extreme one.
      if (u.UEB_MAX(i, i) > u.UEB_ERGEBNIS(2 * i - 1, i))
        kfebem::kopiere_zeile(u.UEB_ERGEBNIS, 2 * i - 1, u.UEB_MAX, i, n);
      if (u.UEB_MIN(i, i) < u.UEB_ERGEBNIS(2 * i, i))
        kfebem::kopiere_zeile(u.UEB_ERGEBNIS, 2 * i, u.UEB_MIN, i, n);
    }
  }
  return 0;
}
