#include "graphics/farben.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/textdatei.h"
#include "core/base/winpath.h"
#include "core/system/errorfile.h"
#include "graphics/gks.h"
#include "graphics/gks_haken.h"
#include "platform/ausgabe.h"
#include "platform/menue.h"
#include "platform/zeichnen.h"

BFARBEN_CAD_t::BFARBEN_CAD_t() {
  for (int i = 0; i < kFarben; ++i) {
    breite[i] = 1;
    rot[i] = gruen[i] = blau[i] = -1;
    std::memset(name[i], ' ', kFarbnameLaenge);
  }
}
PFARBEN_CAD_t::PFARBEN_CAD_t() {
  for (int i = 0; i < kFarben; ++i) {
    rot[i] = gruen[i] = blau[i] = -1;
    breite[i] = 1.0;
    stil[i] = 1;
    std::memset(name[i], ' ', kFarbnameLaenge);
  }
}

BFARBEN_CAD_t BFARBEN_CAD;
PFARBEN_CAD_t PFARBEN_CAD;

namespace {

struct Standard {
  int i, r, g, b;
};
constexpr Standard kStandard[] = {
    {0, 0, 0, 0},         {1, 240, 240, 240},   {2, 255, 0, 0},      {3, 50, 200, 10},
    {4, 12, 184, 250},    {5, 236, 188, 44},    {6, 255, 138, 50},   {7, 191, 255, 191},
    {8, 120, 255, 255},   {9, 255, 251, 64},    {961, 240, 240, 240}, {962, 255, 45, 45},
    {963, 11, 234, 22},   {964, 73, 78, 241},   {965, 255, 255, 0},  {966, 255, 146, 64},
    {967, 217, 27, 222},  {968, 204, 154, 220}, {969, 255, 250, 120}, {970, 150, 150, 150},
    {971, 177, 177, 177}, {972, 95, 95, 95},    {973, 150, 150, 150}, {974, 177, 177, 177},
    {975, 95, 95, 95},    {976, 240, 240, 240}, {977, 0, 0, 113},    {978, 255, 255, 176},
    {979, 235, 1, 66},    {980, 252, 0, 252},   {981, 0, 0, 0},      {982, 239, 239, 239},
    {983, 240, 0, 0},     {984, 50, 200, 10},   {985, 12, 184, 250}, {986, 236, 188, 44},
    {987, 255, 138, 50},  {988, 60, 255, 0},    {989, 120, 255, 255}, {990, 255, 250, 120},
};

void an_palette(int i) {
  W_S_FARBE(i, int(BFARBEN_CAD.rot[i]), int(BFARBEN_CAD.gruen[i]), int(BFARBEN_CAD.blau[i]),
            int(BFARBEN_CAD.breite[i]));
}

// Fixed-column reading as a formatted read does it: the line is padded with
// blanks; blanks inside a numeric field are ignored; an all-blank field is 0.
std::string feld(const std::string& z, std::size_t ab, std::size_t w) {
  std::string f = ab < z.size() ? z.substr(ab, w) : std::string();
  f.resize(w, ' ');
  return f;
}
bool lies_i(const std::string& z, std::size_t ab, std::size_t w, std::int64_t& v) {
  std::string f;
  for (char c : feld(z, ab, w))
    if (c != ' ') f.push_back(c);
  v = 0;
  if (f.empty()) return true;
  std::size_t k = 0;
  if (f[0] == '+' || f[0] == '-') k = 1;
  if (k == f.size()) return false;
  for (std::size_t j = k; j < f.size(); ++j)
    if (f[j] < '0' || f[j] > '9') return false;
  try {
    v = std::stoll(f);
  } catch (...) {
    return false;
  }
  return true;
}
// Fw.d: without a decimal point the last d digits are the decimals.
bool lies_f(const std::string& z, std::size_t ab, std::size_t w, int d, double& v) {
  std::string f;
  for (char c : feld(z, ab, w))
    if (c != ' ') f.push_back(c);
  v = 0;
  if (f.empty()) return true;
  char* ende = nullptr;
  v = std::strtod(f.c_str(), &ende);
  if (ende == f.c_str() || *ende != '\0' || !std::isfinite(v)) return false;
  if (f.find_first_of(".eEdD") == std::string::npos) v /= std::pow(10.0, d);
  return true;
}

std::string fi(std::int64_t v, int w) {
  std::string s = std::to_string(v);
  if (int(s.size()) > w) return std::string(std::size_t(w), '*');
  return std::string(std::size_t(w) - s.size(), ' ') + s;
}
std::string ff(double v, int w, int d) {
  char b[400];
  std::snprintf(b, sizeof b, "%.*f", d, v);
  std::string s = b;
  if (int(s.size()) > w || !std::isfinite(v)) return std::string(std::size_t(w), '*');
  return std::string(std::size_t(w) - s.size(), ' ') + s;
}

// A colour table written whole: the old file stays as it was when the new
// one cannot be written, and the failure is said beside the work.
bool ganz_schreiben(std::string_view datei, const std::string& inhalt) {
  return kshell::einstellung_schreiben(kbase::native_path(kbase::trim_right(datei), kbase::PathUse::write), inhalt);
}

std::string bfarben_zeile(int i, std::int64_t r, std::int64_t g, std::int64_t b, std::int64_t w,
                          const char* name) {
  return " " + fi(i, 5) + fi(r, 5) + fi(g, 5) + fi(b, 5) + fi(w, 5) + "  " +
         std::string(name, kFarbnameLaenge);
}

std::int64_t runden(double v) { return std::int64_t(std::lround(v)); }

}  // namespace

namespace kgks {
void farben_standard() {
  for (int i = 1; i < kFarben; ++i) {
    std::memset(BFARBEN_CAD.name[i], ' ', kFarbnameLaenge);
    BFARBEN_CAD.rot[i] = BFARBEN_CAD.gruen[i] = BFARBEN_CAD.blau[i] = -1;
    BFARBEN_CAD.breite[i] = 1;
  }
  for (const Standard& s : kStandard) {
    BFARBEN_CAD.rot[s.i] = s.r;
    BFARBEN_CAD.gruen[s.i] = s.g;
    BFARBEN_CAD.blau[s.i] = s.b;
  }
  BFARBEN_CAD.breite[0] = 0;
  for (int i = 0; i <= 9; ++i) an_palette(i);
  for (int i = 961; i <= 990; ++i) an_palette(i);
}
}  // namespace kgks

std::int64_t FARBTABELLE_LESEN(std::string_view datei, const std::int64_t& einheit) {
  kgks::farben_standard();
  BFARBEN_CAD.benutzerfarben = 0;
  const std::string name(kbase::trim_right(datei));
  // A blank, number, red, green, blue, width (5 columns each), 2 blanks,
  // the name.
  kbase::Textleser f(kbase::native_path(name), 28 + kFarbnameLaenge);
  if (!f.offen()) {
    kdialog::textdatei_notieren("bfarben", f, name);
    // The count of user colours stays at its floor of 9.
    BFARBEN_CAD.benutzerfarben = 9;
    return 1;
  }
  std::string z;
  while (f.next(z)) {
    std::int64_t i, r, g, b, w;
    if (!lies_i(z, 1, 5, i) || !lies_i(z, 6, 5, r) || !lies_i(z, 11, 5, g) ||
        !lies_i(z, 16, 5, b) || !lies_i(z, 21, 5, w))
      break;
    if (i < 0 || i >= kFarben) continue;
    if (i < 961) ++BFARBEN_CAD.benutzerfarben;
    const std::string farbname = feld(z, 28, kFarbnameLaenge);
    std::memcpy(BFARBEN_CAD.name[i], farbname.data(), kFarbnameLaenge);
    BFARBEN_CAD.rot[i] = r;
    BFARBEN_CAD.gruen[i] = g;
    BFARBEN_CAD.blau[i] = b;
    BFARBEN_CAD.breite[i] = w;
    an_palette(int(i));
  }
  kdialog::textdatei_notieren("bfarben", f, name);
  if (BFARBEN_CAD.benutzerfarben < 1) BFARBEN_CAD.benutzerfarben = 9;
  return 0;
}

std::int64_t FARBTABELLE_SCHREIBEN(std::string_view datei, const std::int64_t& einheit) {
  std::string inhalt;
  for (int i = 0; i < kFarben; ++i) {
    if (BFARBEN_CAD.rot[i] < 0 || BFARBEN_CAD.gruen[i] < 0 || BFARBEN_CAD.blau[i] < 0) continue;
    inhalt += bfarben_zeile(i, BFARBEN_CAD.rot[i], BFARBEN_CAD.gruen[i], BFARBEN_CAD.blau[i],
                           BFARBEN_CAD.breite[i], BFARBEN_CAD.name[i]);
    inhalt += '\n';
  }
  return ganz_schreiben(datei, inhalt) ? 0 : 1;
}

std::int64_t FARBVERLAUF_SCHREIBEN(std::string_view datei, const std::int64_t& einheit,
                                   const double& hue, const double& saettigung) {
  struct Schattierung {
    std::int64_t i, r, g, b;
  };
  std::vector<Schattierung> neu;
  std::string inhalt;
  double l = 0.1;
  static const char kLeer[kFarbnameLaenge + 1] = "                                        ";
  for (int k = 0; k < kSchattierungen; ++k, l += 0.05) {
    const std::int64_t i = BFARBEN_CAD.benutzerfarben + 1 + k;
    // Shades never reach the role colours: the last ones are dropped.
    if (i > kBenutzerfarben) break;
    std::int64_t r, g, b;
    FARBHSL(hue, saettigung, l, r, g, b);
    inhalt += bfarben_zeile(int(i), r, g, b, 1, kLeer);
    inhalt += '\n';
    neu.push_back({i, r, g, b});
  }
  // The colours change with the file: a file that was not written leaves
  // the palette as the file still has it.
  if (!ganz_schreiben(datei, inhalt)) return 1;
  for (const Schattierung& s : neu) {
    W_S_FARBE(int(s.i), int(s.r), int(s.g), int(s.b), 1);
    BFARBEN_CAD.rot[s.i] = s.r;
    BFARBEN_CAD.gruen[s.i] = s.g;
    BFARBEN_CAD.blau[s.i] = s.b;
    BFARBEN_CAD.benutzerfarben = s.i;
  }
  return 0;
}

void FARBRGB(const std::int64_t& index, std::int64_t& r, std::int64_t& g, std::int64_t& b) {
  if (index < 0 || index >= kFarben) {
    r = g = b = 250;
    return;
  }
  r = BFARBEN_CAD.rot[index];
  g = BFARBEN_CAD.gruen[index];
  b = BFARBEN_CAD.blau[index];
}

void RGB_HSL(const std::int64_t& r8, const std::int64_t& g8, const std::int64_t& b8, double& h,
             double& s, double& l) {
  const double r = double(r8) / 255, g = double(g8) / 255, b = double(b8) / 255;
  const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
  l = (mx + mn) / 2;
  if (mx - mn < 1e-4) {
    h = 0;
    s = 0;
    return;
  }
  const double d = mx - mn;
  s = l <= 0.5 ? d / (mx + mn) : d / (2 - mx - mn);
  if (std::fabs(mx - r) < 1e-4) {
    h = (g - b) / d + (g < b ? 6 : 0);
  } else if (std::fabs(mx - g) < 1e-4) {
    h = (b - r) / d + 2;
  } else {
    h = (r - g) / d + 4;
  }
  h /= 6;
}

void FARBHSL(const double& h, const double& s, const double& l, std::int64_t& r,
             std::int64_t& g, std::int64_t& b) {
  if (s <= 1e-5) {
    r = g = b = runden(255 * l);
    return;
  }
  const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
  const double p = 2 * l - q;
  auto f = [&](double t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 0.5) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
  };
  r = runden(255 * f(h + 1.0 / 3));
  g = runden(255 * f(h));
  b = runden(255 * f(h - 1.0 / 3));
}

std::int64_t GKPFLS(const std::int64_t& speichern, std::string_view datei,
                    const std::int64_t& einheit) {
  PFARBEN_CAD = PFARBEN_CAD_t();
  const std::string name(kbase::trim_right(datei));
  // A blank, number, red, green, blue (5 columns each), width (8), style
  // (5), a blank, the name.
  kbase::Textleser f(kbase::native_path(name), 35 + kFarbnameLaenge);
  if (!f.offen()) {
    kdialog::textdatei_notieren("pfarben", f, name);
    return 0;
  }
  std::string z;
  while (f.next(z)) {
    std::int64_t i, r, g, b, stil;
    double w;
    if (!lies_i(z, 1, 5, i) || !lies_i(z, 6, 5, r) || !lies_i(z, 11, 5, g) ||
        !lies_i(z, 16, 5, b) || !lies_f(z, 21, 8, 3, w) || !lies_i(z, 29, 5, stil))
      break;
    if (i < 0 || i >= kFarben) continue;
    W_S_DRUCKFARBE(int(i), int(r), int(g), int(b), w);
    if (speichern == 1) {
      PFARBEN_CAD.rot[i] = r;
      PFARBEN_CAD.gruen[i] = g;
      PFARBEN_CAD.blau[i] = b;
      PFARBEN_CAD.breite[i] = w;
      PFARBEN_CAD.stil[i] = stil;
      const std::string farbname = feld(z, 35, kFarbnameLaenge);
      std::memcpy(PFARBEN_CAD.name[i], farbname.data(), kFarbnameLaenge);
    }
  }
  kdialog::textdatei_notieren("pfarben", f, name);
  return 0;
}

namespace kgks {
std::string stiftdatei(bool lesen) {
  if (KERN.stiftdatei) return KERN.stiftdatei(lesen);
  return std::string(fontordner()) + (lesen ? "PFARBEN.CAD" : "pfarben.cad");
}
}  // namespace kgks

std::int64_t GKPFSC() {
  const std::string pfad = kgks::stiftdatei(false);
  auto zeile = [](int i, std::int64_t r, std::int64_t g, std::int64_t b) {
    return " " + fi(i, 5) + fi(r, 5) + fi(g, 5) + fi(b, 5) + ff(PFARBEN_CAD.breite[i], 8, 3) +
           fi(PFARBEN_CAD.stil[i], 5) + " " + std::string(PFARBEN_CAD.name[i], kFarbnameLaenge) + '\n';
  };
  std::string inhalt = zeile(0, 0, 0, 0);
  for (int i = 1; i < kFarben; ++i) {
    if (PFARBEN_CAD.rot[i] < 0 || PFARBEN_CAD.gruen[i] < 0 || PFARBEN_CAD.blau[i] < 0) continue;
    inhalt += zeile(i, PFARBEN_CAD.rot[i], PFARBEN_CAD.gruen[i], PFARBEN_CAD.blau[i]);
  }
  return ganz_schreiben(pfad, inhalt) ? 0 : 1;
}

void GKSPEN(const std::int32_t& stift, const std::int32_t& r, const std::int32_t& g,
            const std::int32_t& b) {
  if (stift < 0 || stift >= kFarben) return;
  PFARBEN_CAD.rot[stift] = r;
  PFARBEN_CAD.gruen[stift] = g;
  PFARBEN_CAD.blau[stift] = b;
}

void GKQPEN(const std::int32_t& stift, std::int32_t& r, std::int32_t& g, std::int32_t& b) {
  if (stift < 0 || stift >= kFarben) return;
  r = std::int32_t(PFARBEN_CAD.rot[stift]);
  g = std::int32_t(PFARBEN_CAD.gruen[stift]);
  b = std::int32_t(PFARBEN_CAD.blau[stift]);
}
