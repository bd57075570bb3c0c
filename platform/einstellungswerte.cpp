#include "platform/einstellungswerte.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/base/fixtext.h"
#include "core/base/winpath.h"
#include "platform/dienste.h"

namespace kshell {

namespace {

std::string_view ohne_blanks(std::string_view t) {
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  return kbase::trim_right(t);
}

std::string reell_text(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}

}  // namespace

std::string ganzzahl_lesen(std::string_view text, std::int64_t unten, std::int64_t oben, std::int64_t& wert) {
  const std::string t(ohne_blanks(text));
  std::size_t i = (!t.empty() && (t[0] == '+' || t[0] == '-')) ? 1 : 0;
  if (i == t.size()) return "keine ganze Zahl";
  for (std::size_t k = i; k < t.size(); ++k)
    if (t[k] < '0' || t[k] > '9') return "keine ganze Zahl";
  errno = 0;
  const long long v = std::strtoll(t.c_str(), nullptr, 10);
  if (errno == ERANGE) return "Zahl zu groß";
  if (v < unten || v > oben) return "nicht zwischen " + std::to_string(unten) + " und " + std::to_string(oben);
  wert = v;
  return "";
}

std::string zahl_lesen(std::string_view text, double unten, double oben, double& wert) {
  std::string t(ohne_blanks(text));
  bool ziffer = false;
  for (char& c : t) {
    if (c >= '0' && c <= '9') {
      ziffer = true;
    } else if (c == 'd' || c == 'D') {
      c = 'e';
    } else if (c != '+' && c != '-' && c != '.' && c != 'e' && c != 'E') {
      return "keine Zahl";  // nan, inf, a hexadecimal number, a word
    }
  }
  if (!ziffer) return "keine Zahl";
  errno = 0;
  char* ende = nullptr;
  const double v = std::strtod(t.c_str(), &ende);
  if (*ende != '\0') return "keine Zahl";
  if (errno == ERANGE && std::fabs(v) > 1.0) return "Zahl zu groß";
  if (!std::isfinite(v)) return "keine Zahl";
  if (v < unten || v > oben) return "nicht zwischen " + reell_text(unten) + " und " + reell_text(oben);
  wert = v;
  return "";
}

std::string name_pruefen(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return "Steuerzeichen";
  return "";
}

std::string zeile_warum(std::int64_t zeile, std::string_view warum_utf8) {
  return "Zeile " + std::to_string(zeile) + " (" + kbase::L1(warum_utf8) + ")";
}

void einstellungen_beschaedigt(std::string_view art, const std::string& quelle, const std::string& gelesen,
                               const std::vector<std::string>& was, std::size_t startwerte) {
  if (was.empty()) return;
  // A file of random bytes fails in nearly every line: the first few are
  // named, the others counted.
  constexpr std::size_t kGenannt = 4;
  std::string t = kbase::L1(art) + " nicht gelesen in ";
  for (std::size_t i = 0; i < was.size() && i < kGenannt; ++i) t += (i ? ", " : "") + was[i];
  if (was.size() > kGenannt) t += " und " + std::to_string(was.size() - kGenannt) + " weiteren";
  t += std::max(was.size(), startwerte) == 1 ? "; Startwert genommen: " : "; Startwerte genommen: ";
  t += kbase::windows_path(gelesen);
  (void)nebenbei_fehler(quelle.empty() ? gelesen : quelle, t);
}

}  // namespace kshell
