#include "drawing/parameter.h"

#include <cctype>
#include <cstring>

#include "core/base/fixtext.h"
#include "core/base/textutil.h"
#include "dialogue/meldezeile.h"
#include "drawing/gemeinsam.h"
#include "drawing/rechner.h"

namespace {
bool name_zeichen(char c) {
  const auto u = static_cast<unsigned char>(c);
  return std::isdigit(u) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
         std::strchr("()*+,-./", c) != nullptr;
}
}  // namespace

int PARAM_RECHNEN(const std::vector<std::string>& namen, const std::vector<double>& werte, std::string& ausdruck,
                  double& ergebnis) {
  for (std::size_t i = 0; i < namen.size() && i < werte.size(); ++i) {
    const std::string_view n0 = namen[i];
    const auto a = n0.find_first_not_of(' ');
    if (a == std::string_view::npos) continue;
    const std::string n(kbase::trim_right(n0.substr(a)));
    bool gut = true;
    for (char c : n)
      if (!name_zeichen(c)) {
        OUT24(kzeichnen::txt(515, "Unzulässiges Zeichen:") + c);
        gut = false;
        break;
      }
    if (!gut) continue;
    std::string w(20, ' ');
    std::int64_t p = 0, q = 0;
    RTEXT(werte[i], 8, w, p, q);
    const std::string ersatz = "(" + std::string(kbase::trim_right(w.substr(w.find_first_not_of(' ')))) + ")";
    for (auto k = ausdruck.find(n); k != std::string::npos; k = ausdruck.find(n))
      ausdruck.replace(k, n.size(), ersatz);
  }
  return MATHE(ausdruck, ergebnis);
}

int IST_AUSDRUCK(const std::string& text) {
  for (char c : text)
    if (!(c == ' ' || std::isdigit(static_cast<unsigned char>(c)) || std::strchr("()*+,-./^", c))) return 1;
  return 0;
}
