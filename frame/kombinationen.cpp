/*
 * Builds the load case combinations of a frame and reduces results per case or combination to
 * their extremes. Everything passes through the one global LFK_ZUSTAND: the factor tables are set
 * first, LFK_SET_GRENZZUSTAND picks the active factors from them, and both halves then read those.
 * The first half writes the combinations to two files. The second takes a table through
 * LFK_SET_WERTE and answers from that copy, one column at a time, so mode, limit state and table
 * must be set before extremes are asked for.
 */
#include "frame/kombinationen.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <sstream>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/fortran_format.h"
#include "core/base/savefile.h"
#include "core/base/winpath.h"
#include "core/system/system_blocks.h"
#include "dialogue/meldezeile.h"
#include "frame/uebertragung.h"

LFK_ZUSTAND_t LFK_ZUSTAND;

using namespace krahmen;

namespace {

// The numbers are keys for text_nr, which is handed the German text beside them as well. The psi
// values are those before the exception made in LFK_GET_PSI.
struct Einwirkung {
  std::int64_t nr_lang;
  const char* lang;
  std::int64_t nr_kurz;
  const char* kurz;
  double psi0, psi1, psi2;
};

// Index = category; 0 stands for "ständig" and every category outside 2..19.
constexpr Einwirkung kEinwirkungen[20] = {
    {6001, "ständig", 6002, "EG", 1.0, 1.0, 1.0},
    {6001, "ständig", 6002, "EG", 1.0, 1.0, 1.0},
    {6003, "A:Wohn/Aufenthaltsraum", 6004, "A", 0.7, 0.5, 0.3},
    {6005, "B:Büroraum", 6006, "B", 0.7, 0.5, 0.3},
    {6007, "C:Versammlungsraum", 6008, "C", 0.7, 0.7, 0.6},
    {6009, "D:Verkaufsraum", 6010, "D", 0.7, 0.7, 0.6},
    {6011, "E:Lagerraum", 6012, "E", 1.0, 0.9, 0.8},
    {6013, "F:Kfz,Gewicht<=30kN", 6014, "F", 0.7, 0.7, 0.6},
    {6015, "G:Kfz,30kN<Gewicht<=160kN", 6016, "G", 0.7, 0.5, 0.3},
    {6017, "H:Dächer", 6018, "H", 0.0, 0.0, 0.0},
    {6019, "Schnee/Eislasten,h<=1000m", 6020, "S1", 0.5, 0.2, 0.0},
    {6021, "Schnee/Eislasten,h>1000m", 6022, "S2", 0.7, 0.5, 0.2},
    {6023, "Windlasten", 6024, "W", 0.6, 0.5, 0.0},
    {6025, "Temperatur", 6026, "T", 0.6, 0.5, 0.0},
    {6027, "Setzung", 6028, "Sz", 1.0, 1.0, 1.0},
    {6029, "Kfz,Gewicht<=30kN", 6030, "J", 0.8, 0.7, 0.5},
    {6031, "K:Hubschrauber", 6032, "K", 0.8, 0.7, 0.5},
    {6033, "T:Treppen+Podeste", 6034, "T", 0.8, 0.7, 0.5},
    {6035, "Z:Zugänge/Balkone", 6036, "Z", 0.8, 0.7, 0.5},
    {6037, "Sonstige", 6038, "So", 0.8, 0.7, 0.5},
};

const Einwirkung& einwirkung(std::int64_t c) { return kEinwirkungen[(c >= 2 && c <= 19) ? c : 0]; }

// Categories 2 to 9 act as one group: when one of them leads, the others count as leading too and
// are not reduced by psi0. From 10 on, a category is a group of its own.
std::int64_t gruppe(std::int64_t c) { return (c >= 2 && c <= 9) ? 2 : c; }

// Pass 1 takes permanent cases (category below 2) with the upper factor, pass 2 with the lower
// one. Variable cases have the same factor in both.
double teilfaktor(std::int64_t c, int durchgang) {
  const auto& z = LFK_ZUSTAND;
  if (c < 2) return durchgang == 1 ? z.gsup : z.ginf;
  return z.gq;
}

// Row and column count from 1. The column stride is the fixed kLfkWerteZeilen, not the number of
// rows in use.
double& wert(std::int64_t i, std::int64_t j) {
  return LFK_ZUSTAND.werte[std::size_t((i - 1) + (j - 1) * kLfkWerteZeilen)];
}

std::string feld_f(double v) { return kbase::detail::edit_fixed(v, 5, 2, 0, false); }
std::string feld_i(std::int64_t v, int w) { return kbase::detail::edit_integer(v, w, -1, false); }

// The subsets of size s of 1..n in colexicographic order.
template <class F>
void teilmengen(int n, int s, F&& je) {
  // Element 0 stays unused; c[1..s] is kept ascending. The callback gets the working vector
  // itself, so it must copy what it wants to keep.
  std::vector<int> c(std::size_t(s + 1));
  for (int i = 1; i <= s; ++i) c[std::size_t(i)] = i;
  for (;;) {
    je(c);
    // Looks for the lowest element with room to move up, then resets those below it to 1, 2, ...
    // With n = 4 and s = 2 the order is 12, 13, 23, 14, 24, 34: after 23 the 2 is blocked by the
    // 3, so the 3 becomes 4 and the 2 falls back to 1.
    int j = 1;
    while (j <= s && c[std::size_t(j)] + 1 == (j < s ? c[std::size_t(j + 1)] : n + 1)) ++j;
    if (j > s) return;
    ++c[std::size_t(j)];
    for (int i = 1; i < j; ++i) c[std::size_t(i)] = i;
  }
}

}  // namespace

namespace krahmen {

double kombinationsbeiwert(std::int64_t c, std::int64_t L) {
  if (gruppe(c) < 2) return 1.0;
  double p0 = 0, p1 = 0, p2 = 0;
  LFK_GET_PSI(c, p0, p1, p2);
  const auto& z = LFK_ZUSTAND;
  const bool gleich = gruppe(c) == gruppe(L);
  if (z.grenzzustand == 2 && z.kombination == 2) return gleich ? p1 : p2;
  if (z.grenzzustand == 2 && z.kombination == 3) return p2;
  return gleich ? 1.0 : p0;
}

std::string lfk_pfad(const std::string& windows_pfad, kbase::PathUse zweck) {
  return kbase::native_path(windows_pfad, zweck);
}

}  // namespace krahmen

// Fills only the tables, indexed by limit state less 1. The active factors gsup, ginf and gq stay
// as they are until LFK_SET_GRENZZUSTAND is called; the same holds after LFK_SET_SICHERHEIT.
void LFK_INIT() {
  auto& z = LFK_ZUSTAND;
  z.modus = 1;
  z.norm = 3;
  z.tab_sup = {1.35, 1.0, 1.1};
  z.tab_inf = {1.0, 1.0, 0.9};
  z.tab_q = {1.5, 1.0, 1.5};
  const std::string temp = kshell::tempordner();
  z.teilmengen_datei = temp + "rahmen_lfk1.erg";
  z.kombi_datei = temp + "rahmen_lfk2.erg";
}

void LFK_SET_NORM(const std::int64_t& code) { LFK_ZUSTAND.norm = code; }

void LFK_SET_SICHERHEIT(const double* sup, const double* inf, const double* q) {
  auto& z = LFK_ZUSTAND;
  for (std::size_t i = 0; i < 3; ++i) {
    z.tab_sup[i] = sup[i];
    z.tab_inf[i] = inf[i];
    z.tab_q[i] = q[i];
  }
}

void LFK_SET_GRENZZUSTAND(const std::int64_t& modus, const std::int64_t& grenzzustand, const std::int64_t& art) {
  auto& z = LFK_ZUSTAND;
  z.modus = modus;
  z.grenzzustand = std::clamp<std::int64_t>(grenzzustand, 1, 3);
  // The kind is limited only from above; values below 1 behave like 1, since only 2 and 3 are
  // asked for.
  z.kombination = std::min<std::int64_t>(art, 3);
  const std::size_t i = std::size_t(z.grenzzustand - 1);
  z.gsup = z.tab_sup[i];
  z.ginf = z.tab_inf[i];
  z.gq = z.tab_q[i];
}

void LFK_GET_PSI(const std::int64_t& kategorie, double& psi0, double& psi1, double& psi2) {
  const Einwirkung& e = einwirkung(kategorie);
  psi0 = e.psi0;
  psi1 = e.psi1;
  psi2 = e.psi2;
  // Wind takes 0.2 in place of the table's 0.5 under these two codes. LFK_INIT sets code 3, so 0.2
  // holds unless another code is set.
  if (kategorie == 12 && (LFK_ZUSTAND.norm == 3 || LFK_ZUSTAND.norm == 4)) psi1 = 0.2;
}

void LFK_GET_EINW_TXT(const std::int64_t& form, const std::int64_t& kategorie, std::string& text) {
  const Einwirkung& e = einwirkung(kategorie);
  const bool kurz = form > 0;
  std::string t = kbase::L1(kurz ? e.kurz : e.lang);
  t = kdialog::text_nr(kurz ? e.nr_kurz : e.nr_lang, t, kurz ? 5 : 40);
  t = std::string(kbase::trim_right(t));
  // The incoming length of the caller's string sets the width to pad to, so it must be sized
  // before the call.
  text = kbase::pad(t, text.size());
}

int LFK_GET_KOMBINATIONEN(const std::int64_t& modus, const std::int64_t& grenzzustand, const std::int64_t& art,
                          const std::int64_t& ld, const std::int64_t& n, const std::int64_t* LF) {
  auto& z = LFK_ZUSTAND;
  LFK_SET_GRENZZUSTAND(modus, grenzzustand, art);
  z.kombi_zeilen = z.kombi_zeilen_alle = 0;
  if (n > kLfkLastfaelleMax || n < 0) {
    // Status 1 with errno 0 means a case count out of range; a file failure also returns 1 but
    // leaves its own error in errno.
    errno = 0;
    return 1;
  }
  // Both files are made in memory and written whole: a combination file cut
  // short would let the run compute fewer combinations without a word.
  std::ostringstream teil, kombi;
  auto lf = [LF, ld](std::int64_t j) { return LF[j - 1]; };
  // LF has two columns with leading dimension ld: load case numbers first, then their categories.
  auto kat = [LF, ld](std::int64_t j) { return LF[(j - 1) + ld]; };

  auto zeile = [&](const std::vector<std::int64_t>& glieder, int durchgang, std::int64_t L) {
    // Counts before the limit is tested, so that the total for the closing message includes the
    // lines left out.
    ++z.kombi_zeilen_alle;
    if (z.kombi_zeilen >= kKombinationenMax) return;
    std::string s = feld_i(std::int64_t(glieder.size()), 5) + " ";
    for (const std::int64_t j : glieder) {
      // Pass 0 marks a load case on its own, written with both factors 1.
      const double gamma = durchgang == 0 ? 1.0 : teilfaktor(kat(j), durchgang);
      const double psi = durchgang == 0 ? 1.0 : kombinationsbeiwert(kat(j), L);
      s += feld_f(gamma) + feld_f(psi) + " " + feld_i(lf(j), 4) + " ";
    }
    kombi << s << '\n';
    ++z.kombi_zeilen;
  };

  if (modus != 2) {
    // Outside mode 2 the cases stay unfactored here because LFK_GET_EXTREMWERTE applies gamma and
    // psi when it superposes them. In mode 2 the factors are already in the lines and must not be
    // applied again there.
    for (std::int64_t j = 1; j <= n; ++j) zeile({j}, 0, 0);
  } else {
    z.kategorien_anzahl = 0;
    std::int64_t staendig = 0;
    for (std::int64_t j = 1; j <= n; ++j) {
      const std::int64_t c = kat(j);
      if (c < 2) ++staendig;
      auto* ende = z.kategorien.begin() + z.kategorien_anzahl;
      if (std::find(z.kategorien.begin(), ende, c) == ende) z.kategorien[std::size_t(z.kategorien_anzahl++)] = c;
    }
    // Subsets from the largest down, each of them only with all permanent
    // cases; the subset file holds those that reach the combination file.
    for (int s = int(n); s >= 1; --s) {
      // Example: cases of categories 1, 2 and 12 in limit state 1. The full set gives 2 passes
      // times 3 leading categories = 6 lines, the two pairs with the permanent case 4 each, the
      // permanent case alone 2, and the pair without it none: 16 lines. In limit state 2 there is
      // one pass, hence 8.
      teilmengen(int(n), s, [&](const std::vector<int>& c) {
        std::vector<std::int64_t> glieder;
        std::int64_t mit_staendig = 0;
        for (int i = 1; i <= s; ++i) {
          glieder.push_back(c[std::size_t(i)]);
          if (kat(c[std::size_t(i)]) < 2) ++mit_staendig;
        }
        if (staendig != 0 && mit_staendig != staendig) return;
        const int durchgaenge = (z.grenzzustand != 2 && mit_staendig > 0) ? 2 : 1;
        std::int64_t leitend = 0;
        for (std::int64_t k = 0; k < z.kategorien_anzahl; ++k)
          for (const std::int64_t j : glieder)
            if (kat(j) == z.kategorien[std::size_t(k)]) {
              // Counts each category once however many cases it has, matching the lines the loop
              // below writes per pass.
              ++leitend;
              break;
            }
        if (z.kombi_zeilen >= kKombinationenMax) {
          // Must add exactly what the loop below would have produced, otherwise the reported total
          // is wrong.
          z.kombi_zeilen_alle += durchgaenge * leitend;  // counted only
          return;
        }
        std::string t = feld_i(s, 5) + " ";
        for (const std::int64_t j : glieder) t += feld_i(j, 5) + " ";
        teil << t << '\n';
        for (int d = 1; d <= durchgaenge; ++d)
          for (std::int64_t k = 0; k < z.kategorien_anzahl; ++k) {
            const std::int64_t L = z.kategorien[std::size_t(k)];
            // A permanent category may lead too; all variable cases then take their accompanying
            // value.
            if (std::none_of(glieder.begin(), glieder.end(), [&](std::int64_t j) { return kat(j) == L; })) continue;
            zeile(glieder, d, L);
          }
      });
    }
  }
  // Both written out before either is put in place.
  kbase::WholeFile t(lfk_pfad(z.teilmengen_datei, kbase::PathUse::write)),
      k(lfk_pfad(z.kombi_datei, kbase::PathUse::write));
  (void)t.write(teil.str());
  (void)k.write(kombi.str());
  // The results of write are ignored above because error() is asked here, before any commit.
  for (kbase::WholeFile* f : {&t, &k})
    if (f->error() != 0) {
      errno = f->error();
      return 1;
    }
  for (kbase::WholeFile* f : {&t, &k})
    if (f->commit() != 0) {
      errno = f->error();
      return 1;
    }
  // Reaching the limit is only reported; the status remains 0.
  if (z.kombi_zeilen_alle > z.kombi_zeilen) {
    std::ostringstream m;
    m << z.kombi_zeilen_alle << " Lastfallkombinationen, gerechnet werden nur die ersten " << kKombinationenMax;
    OUT24(kbase::L1(m.str()));
  }
  return 0;
}

void LFK_SET_WERTE(const double* werte, const std::int64_t& ld, const std::int64_t& n, const std::int64_t& m) {
  auto& z = LFK_ZUSTAND;
  // Surplus rows and columns are dropped. The source is read with the caller's ld, the copy has
  // its own stride, and later changes to the caller's array need a new call.
  z.werte_zeilen = std::clamp<std::int64_t>(n, 0, kLfkWerteZeilen);
  z.werte_spalten = std::clamp<std::int64_t>(m, 0, kLfkWerteSpalten);
  for (std::int64_t j = 1; j <= z.werte_spalten; ++j)
    for (std::int64_t i = 1; i <= z.werte_zeilen; ++i) wert(i, j) = werte[(i - 1) + (j - 1) * ld];
}

// MIN and MAX each receive three values belonging to the extreme of the chosen column (2 to 4),
// not three separate extremes. The selection wahl is changed in the caller when there are fewer
// than two rows.
void LFK_GET_EXTREMWERTE(std::int64_t& wahl, const std::int64_t& spalte, double* MIN, double* MAX) {
  const auto& z = LFK_ZUSTAND;
  const std::int64_t n = z.werte_zeilen;
  const std::int64_t t = std::clamp<std::int64_t>(spalte, 2, 4);
  auto kat = [](std::int64_t i) { return std::int64_t(std::llround(wert(i, 1))); };
  auto zeilenwerte = [](std::int64_t i, double* v) {
    for (int k = 0; k < 3; ++k) v[k] = wert(i, k + 2);
  };
  for (int k = 0; k < 3; ++k) {
    MIN[k] = 1e30;
    MAX[k] = -1e30;
  }
  if (z.modus == 2) {
    double v[3];
    for (std::int64_t i = 1; i <= n; ++i) {
      zeilenwerte(i, v);
      // The strict comparison keeps the first of equal rows, and the whole row is copied so that
      // the three values come from one combination.
      if (v[t - 2] < MIN[t - 2]) std::copy(v, v + 3, MIN);
      if (v[t - 2] > MAX[t - 2]) std::copy(v, v + 3, MAX);
    }
    return;
  }
  if (n < 2) wahl = 1;
  if (wahl >= 1) {
    if (n < 1) {
      for (int k = 0; k < 3; ++k) MIN[k] = MAX[k] = 0.0;
      return;
    }
    // A positive selection names a single row, cut to the last one, and MIN equals MAX.
    const std::int64_t i = std::min(wahl, n);
    const double f = kat(i) < 2 ? z.gsup : z.gq;
    for (int k = 0; k < 3; ++k) MIN[k] = MAX[k] = f * wert(i, k + 2);
    return;
  }
  // -1 takes permanent cases only, -3 all cases with psi = 1; neither depends on the leading row
  // k, so one round is enough. -2 adds all variable cases with psi, while 0 adds only those that
  // push towards the extreme sought.
  const std::int64_t k_ende = (wahl == -1 || wahl == -3) ? 1 : n;
  // Example for selection 0 with the start factors of limit state 1: permanent 10, wind 4, snow
  // (10) -2. Pass 1 with wind leading gives MAX = 13.5 + 6 = 19.5; pass 2 with snow leading gives
  // MIN = 10 - 3 = 7.
  for (int durchgang = 1; durchgang <= 2; ++durchgang) {
    const double gg = durchgang == 1 ? z.gsup : z.ginf;
    for (std::int64_t k = 1; k <= k_ende; ++k) {
      double G[3] = {}, U[3] = {}, O[3] = {};
      for (std::int64_t i = 1; i <= n; ++i)
        if (kat(i) < 2)
          for (int c = 0; c < 3; ++c) G[c] += gg * wert(i, c + 2);
      if (wahl != -1) {
        for (std::int64_t i = 1; i <= n; ++i) {
          if (kat(i) < 2) continue;
          const double psi = wahl == -3 ? 1.0 : kombinationsbeiwert(kat(i), kat(k));
          double b[3];
          for (int c = 0; c < 3; ++c) b[c] = z.gq * psi * wert(i, c + 2);
          if (wahl == -2 || wahl == -3) {
            for (int c = 0; c < 3; ++c) U[c] += b[c], O[c] += b[c];
          } else if (b[t - 2] < -1e-5) {
            for (int c = 0; c < 3; ++c) U[c] += b[c];
          } else if (b[t - 2] > 1e-5) {
            for (int c = 0; c < 3; ++c) O[c] += b[c];
          } else {
            // A case that hardly touches the chosen column joins each sum value by value, only
            // where it does not work against what is there. With O = 5 a contribution of 2 is
            // added, one of -2 is not, so the order of the rows matters.
            for (int c = 0; c < 3; ++c) {
              if (b[c] * O[c] >= -1e-4) O[c] += b[c];
              if (b[c] * U[c] >= -1e-4) U[c] += b[c];
            }
          }
        }
      }
      double unten[3], oben[3];
      for (int c = 0; c < 3; ++c) {
        unten[c] = G[c] + U[c];
        oben[c] = G[c] + O[c];
      }
      const std::size_t s = std::size_t(t - 2);
      if (std::fabs(unten[s] - MIN[s]) >= 1e-5) {
        if (unten[s] < MIN[s]) std::copy(unten, unten + 3, MIN);
      } else {
        // On a tie in the chosen column, each value of larger magnitude is kept: {-10, 3, 4} met
        // by {-10, -5, 2} becomes {-10, -5, 4}. The three values may then stem from different
        // superpositions.
        for (int c = 0; c < 3; ++c)
          if (std::fabs(unten[c]) > std::fabs(MIN[c])) MIN[c] = unten[c];
      }
      if (std::fabs(oben[s] - MAX[s]) >= 1e-5) {
        if (oben[s] > MAX[s]) std::copy(oben, oben + 3, MAX);
      } else {
        for (int c = 0; c < 3; ++c)
          if (std::fabs(oben[c]) > std::fabs(MAX[c])) MAX[c] = oben[c];
      }
    }
  }
}
