#include "design/stb_dialog.h"

#include "core/base/fixtext.h"
#include "core/base/textutil.h"
#include "dialogue/auswahl.h"
#include "dialogue/meldezeile.h"
#include "dialogue/zahlen.h"
#include "design/stbq.h"

#include <cstdio>

namespace kstb {

std::string text(std::int64_t nr, std::string_view deutsch) {
  std::string t = kbase::L1(deutsch);
  if (nr > 0) t = kdialog::text_nr(nr, t, std::max<std::size_t>(t.size(), kCstringEintrag));
  return std::string(kbase::trim_right(t));
}

int wahl(const std::string& titel, const std::vector<std::string>& eintraege, std::int64_t& pos) {
  const std::int64_t n = std::min<std::int64_t>(std::int64_t(eintraege.size()), kWahlMax);
  std::string feld(std::size_t(n) * kCstringEintrag, ' ');
  for (std::int64_t j = 0; j < n; ++j) {
    const std::string& e = eintraege[std::size_t(j)];
    feld.replace(std::size_t(j) * kCstringEintrag, std::min(e.size(), kCstringEintrag), e, 0,
                 std::min(e.size(), kCstringEintrag));
  }
  std::int64_t w = pos < 1 || pos > n ? 1 : pos;
  if (BSWAHLD(titel, feld.data(), std::int64_t(kCstringEintrag), n, w) != 0) return 1;
  if (w < 1 || w > n) return 1;
  pos = w;
  return 0;
}

int zahl(const std::string& prompt, double& wert, double unten, double oben, std::int64_t dezimalen) {
  double w = wert;
  if (BSREALD(prompt, w, unten, oben, dezimalen) != 0) return 1;
  wert = w;
  return 0;
}

int ganzzahl(const std::string& prompt, std::int64_t& wert, std::int64_t unten, std::int64_t oben) {
  std::int64_t w = wert;
  if (BSINTD(prompt, w, unten, oben) != 0) return 1;
  wert = w;
  return 0;
}

void ergebnis(std::int64_t nr, const char* label, double wert, std::int64_t einheit_nr, const char* einheit) {
  char b[64];
  std::snprintf(b, sizeof b, "%.3f", wert);
  OUT24(text(nr, label) + " " + b + text(einheit_nr, einheit));
}

int bodenpressung(std::int64_t nr_breite, std::int64_t nr_ergebnis, Fundament& f) {
  if (!MODULE.gb_zulsigma) {
    OUT24(kbase::L1("Kommando in dieser Ausbaustufe nicht verfügbar"));
    return 0;
  }
  std::int64_t boden = 0, konsistenz = 0;
  double tiefe = 0.0, grundwasser = 9999.0;
  if (STBQ_BODEN(boden, konsistenz, tiefe, grundwasser) ||
      zahl(text(nr_breite, "Fundamentbreite (m)"), f.breite, 0.1, 100.0) ||
      zahl(text(nr_breite + 1, "Fundamentlänge (0=Str.fund.) (m)"), f.laenge, 0.0, 100.0) ||
      zahl(text(nr_breite + 2, "Lastverhältnis H/V (<= 0,25)"), f.hv, 0.0, 0.25))
    return 1;
  double sigma = 0.0;
  if (MODULE.gb_zulsigma(boden, konsistenz, f.hv, grundwasser, tiefe, f.breite, f.laenge, sigma) != 0) return 2;
  ergebnis(nr_ergebnis, "zul. Bodenpressung =", sigma, nr_ergebnis + 1, " kN/m2");
  return 0;
}

}  // namespace kstb
