#include <cmath>
#include <cstdio>
#include <string>

#include "construction/stuetze.h"
#include "construction/stuetze_intern.h"
#include "core/base/fixtext.h"
#include "core/base/textutil.h"
#include "dialogue/auswahl.h"
#include "dialogue/meldezeile.h"
#include "drawing/gemeinsam.h"

namespace {

auto& S = STUETZE_ZUSTAND;
using kbau::kStueKandidaten;
using kzeichnen::txt;

constexpr double kPiViertel = 0.7855;  // as the layouts have always been sized
constexpr double kPiViertel2 = 1.571;  // two bars

double flaeche(double n, double d) {
  const double e = d / 10.0;
  return n * (M_PI / 4.0) * e * e;
}

// Bars that fit on a face: the clear width in cm over bar plus spacing.
std::int64_t passen(double breite_cm, double e, double s) { return static_cast<std::int64_t>(breite_cm / (e + s)); }

void kein_querschnitt() { kzeichnen::fehler(2893, "Querschnitt ist nicht zu bewehren! Querschnitt ändern!"); }

std::string liste(const std::array<std::int64_t, kStueLagen + 1>& anz,
                  const std::array<double, kStueLagen + 1>& dm, std::int64_t n) {
  std::string l;
  for (std::int64_t i = 1; i <= n; ++i)
    l += kbase::pad(kbau::stue_eintrag(anz[static_cast<std::size_t>(i)], dm[static_cast<std::size_t>(i)]), 20);
  return l;
}

int waehlen(std::int64_t nr, std::string_view titel, const std::string& l, std::int64_t n, std::int64_t& wahl) {
  wahl = 1;
  return BSWAHLD(txt(nr, titel), l.data(), 20, n, wahl);
}

}  // namespace

namespace kbau {

std::string stue_eintrag(std::int64_t anzahl, double d) {
  std::string t = " ";
  std::string a = std::to_string(anzahl);
  t += std::string(a.size() < 3 ? 3 - a.size() : 0, ' ') + a + "/";
  char buf[16];
  std::snprintf(buf, sizeof buf, "%4.1f", d);
  t += buf;
  t += " ";
  return kbase::pad(t, 20);
}

void stue_info(std::int64_t nr, std::string_view text, double wert, std::int64_t d) {
  std::string t = kbase::pad(txt(nr, text), 110);
  std::int64_t ende = 0;
  RTEXT_ANH(t, wert, d, ende);
  OUT24I(0, kbase::trim_right(t));
}

int stue_y_lagen() {
  const double c = S.STUE_DECKUNG, b = S.STUE_BREITE;
  S.STUE_Y_ZAHL = 0;
  for (const auto& k : kStueKandidaten) {
    const double e = k.d / 10.0;
    std::int64_t n = 1;
    while (n <= 11 && n * kPiViertel * e * e < S.STUE_AS_Y) ++n;
    const std::int64_t fit = passen((b - 2 * c) * 100.0 + k.s - 2 * k.buegel / 10.0, e, k.s);
    if (fit >= n && n >= 2 && n <= 11) {
      const auto i = static_cast<std::size_t>(++S.STUE_Y_ZAHL);
      S.STUE_Y_ANZ[i] = n, S.STUE_Y_DM[i] = k.d, S.STUE_Y_BUEDM[i] = k.buegel;
    }
  }
  return S.STUE_Y_ZAHL == 0 ? 1 : 0;
}

int stue_z_lagen() {
  const double c = S.STUE_DECKUNG, h = S.STUE_DICKE;
  const double ey = S.STUE_Y_DM[static_cast<std::size_t>(S.STUE_Y_WAHL)] / 10.0;
  const double r = S.STUE_AS_Z - kPiViertel2 * ey * ey;
  S.STUE_Z_ZAHL = 0;
  S.STUE_OHNE_Z = 0;
  if (r <= 0) {
    S.STUE_OHNE_Z = 1;
    S.STUE_Z_WAHL = 1;
    S.STUE_Z_ZAHL = 1;
    S.STUE_Z_ANZ[1] = 0, S.STUE_Z_DM[1] = 0, S.STUE_Z_BUEDM[1] = 0;
    return 0;
  }
  for (const auto& k : kStueKandidaten) {
    const double e = k.d / 10.0;
    std::int64_t n = 1;
    while (n <= 9 && n * (M_PI / 4.0) * e * e < r) ++n;
    const std::int64_t fit = passen((h - 2 * c) * 100.0 - 2 * ey - k.s - 2 * k.buegel / 10.0, e, k.s);
    if (fit >= n && n <= 9) {
      const auto i = static_cast<std::size_t>(++S.STUE_Z_ZAHL);
      S.STUE_Z_ANZ[i] = n, S.STUE_Z_DM[i] = k.d, S.STUE_Z_BUEDM[i] = k.buegel;
    }
  }
  return S.STUE_Z_ZAHL == 0 ? 1 : 0;
}

int stue_g_lagen() {
  const double c = S.STUE_DECKUNG, a = std::min(S.STUE_BREITE, S.STUE_DICKE);
  S.STUE_G_ZAHL = 0;
  for (const auto& k : kStueKandidaten) {
    const double e = k.d / 10.0;
    std::int64_t m = 4;
    while (m <= 40 && m * kPiViertel * e * e < S.STUE_AS_G) m += 4;
    const std::int64_t fit = passen((a - 2 * c) * 100.0 + k.s - 2 * k.buegel / 10.0, e, k.s);
    if (fit >= m / 4 + 1 && m <= 40) {
      const auto i = static_cast<std::size_t>(++S.STUE_G_ZAHL);
      S.STUE_G_ANZ[i] = m, S.STUE_G_DM[i] = k.d, S.STUE_G_BUEDM[i] = k.buegel;
    }
  }
  return S.STUE_G_ZAHL == 0 ? 1 : 0;
}

}  // namespace kbau

int STUETZE_BEWEHRUNG_WAEHLEN() {
  if (S.STUE_MOMENT == 3) {
    if (kbau::stue_g_lagen() != 0) {
      kein_querschnitt();
      return 1;
    }
    kbau::stue_info(2898, "erf. As,tot (cm2) =", S.STUE_AS_G);
    return waehlen(2899, "Mögliche Gesamtbewehrung:", liste(S.STUE_G_ANZ, S.STUE_G_DM, S.STUE_G_ZAHL),
                   S.STUE_G_ZAHL, S.STUE_G_WAHL);
  }
  if (kbau::stue_y_lagen() != 0) {
    kein_querschnitt();
    return 1;
  }
  kbau::stue_info(2894, "erf.Asy 1/2 (cm2) =", S.STUE_AS_Y);
  if (waehlen(2895, "Mögliche Bewehrung in y-Achse:", liste(S.STUE_Y_ANZ, S.STUE_Y_DM, S.STUE_Y_ZAHL),
              S.STUE_Y_ZAHL, S.STUE_Y_WAHL) != 0)
    return 1;
  if (kbau::stue_z_lagen() != 0) {
    kein_querschnitt();
    return 1;
  }
  if (S.STUE_OHNE_Z == 0) {
    kbau::stue_info(2896, "erf.Asz 1/2 (cm2) =", S.STUE_AS_Z);
    if (waehlen(2897, "Mögliche Bewehrung in z-Achse:", liste(S.STUE_Z_ANZ, S.STUE_Z_DM, S.STUE_Z_ZAHL),
                S.STUE_Z_ZAHL, S.STUE_Z_WAHL) != 0)
      return 1;
  }
  const auto y = static_cast<std::size_t>(S.STUE_Y_WAHL), z = static_cast<std::size_t>(S.STUE_Z_WAHL);
  S.STUE_Y_BUEDM[y] = std::max(S.STUE_Y_BUEDM[y], S.STUE_Z_BUEDM[z]);
  return 0;
}

void STUETZE_FLAECHEN() {
  S.STUE_A_Y_OBEN = flaeche(double(S.STUE_N_Y_OBEN), S.STUE_DM_Y_OBEN);
  S.STUE_A_Z_OBEN = flaeche(double(S.STUE_N_Z_OBEN), S.STUE_DM_Z_OBEN);
  S.STUE_A_UNTEN = flaeche(double(S.STUE_N_UNTEN), S.STUE_DM_UNTEN);
  if (S.STUE_MOMENT == 3) {
    const auto g = static_cast<std::size_t>(S.STUE_G_WAHL);
    S.STUE_AS_G_VORH = flaeche(double(S.STUE_G_ANZ[g]), S.STUE_G_DM[g]);
    S.STUE_AS_Y_VORH = S.STUE_AS_Z_VORH = 0;
  } else {
    const auto y = static_cast<std::size_t>(S.STUE_Y_WAHL), z = static_cast<std::size_t>(S.STUE_Z_WAHL);
    S.STUE_AS_Y_VORH = flaeche(2.0 * double(S.STUE_Y_ANZ[y]), S.STUE_Y_DM[y]);
    S.STUE_AS_Z_VORH = flaeche(2.0 * double(S.STUE_Z_ANZ[z]), S.STUE_Z_DM[z]);
    S.STUE_AS_G_VORH = 0;
  }
}

int STUETZE_BEWEHRUNGSGRAD() {
  S.STUE_MUE_MAX = S.STUE_WEITER == 1 ? 4.5 : 9.0;
  const double a_a = std::max(S.STUE_A_UNTEN, S.STUE_A_Y_OBEN + S.STUE_A_Z_OBEN);
  const double vorh = S.STUE_MOMENT == 3 ? S.STUE_AS_G_VORH : S.STUE_AS_Y_VORH + S.STUE_AS_Z_VORH;
  S.STUE_MUE = (vorh + a_a) / (S.STUE_BREITE * 100.0 * S.STUE_DICKE * 100.0) * 100.0;
  if (S.STUE_MUE <= S.STUE_MUE_MAX) return 0;
  kbau::stue_info(2928, "Bewehrungsgrad größer als üblich: mue =", S.STUE_MUE);
  std::int64_t ja = 0;
  if (Q_JN(txt(2929, "Mit erhöhtem Bewehrungsgrad weiter ?"), ja) != 0) return 0;
  return ja == 1 ? 0 : 1;
}
