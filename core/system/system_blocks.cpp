#include "core/system/system_blocks.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/base/fixtext.h"

CSYSCH_t::CSYSCH_t() {
  std::memset(installordner, ' ', sizeof installordner);
  std::memset(tempordner, ' ', sizeof tempordner);
  std::memset(planname, ' ', sizeof planname);
  std::memset(sprachpfad, ' ', sizeof sprachpfad);
  std::memset(projektpfad_std, ' ', sizeof projektpfad_std);
  std::memset(variantenpfad_std, ' ', sizeof variantenpfad_std);
  std::memset(bitmappfad, ' ', sizeof bitmappfad);
  std::memset(vortext_dateiname, ' ', sizeof vortext_dateiname);
  for (char* f : {programmordner, fontordner, feordner,
                  planvorgaben, kommandoprozessor, startordner, varianten_startordner,
                  waehlerordner1, waehlerordner2, zwdatei})
    std::memset(f, ' ', kCsyschPfad);
  std::memset(endung_projekt, ' ', sizeof endung_projekt);
  std::memset(endung_sicherung, ' ', sizeof endung_sicherung);
  std::memset(zwplan, ' ', sizeof zwplan);
  std::memset(druckerport, ' ', sizeof druckerport);
  std::memset(port2, ' ', sizeof port2);
}

CSYSCH_t CSYSCH;
CSYSI4_t CSYSI4;

namespace kshell {

void ordner_setzen(std::string_view installordner) {
  std::string ordner(kbase::trim_right(installordner));
  if (!ordner.empty() && ordner.back() != '\\' && ordner.back() != '/') ordner += '\\';
  kbase::put_fixed(CSYSCH.installordner, kCsyschPfad, ordner);
  std::string temp = ordner + "temp\\";
  kbase::put_fixed(CSYSCH.tempordner, kCsyschPfad, temp);
  CSYSCH.tempordner_laenge = std::int64_t(std::min(temp.size(), kCsyschPfad));
}

std::string tempordner() {
  const auto n = std::size_t(std::clamp<std::int64_t>(CSYSCH.tempordner_laenge, 0, kCsyschPfad));
  return std::string(kbase::trim_right(std::string_view(CSYSCH.tempordner, n)));
}

}  // namespace kshell
