#include "design/stb_dialog.h"

#include "core/base/fixtext.h"
#include "core/base/textutil.h"
#include "dialogue/auswahl.h"
#include "dialogue/meldezeile.h"
#include "dialogue/zahlen.h"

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

}  // namespace kstb
