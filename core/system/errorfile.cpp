#include "core/system/errorfile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/base/fixtext.h"
#include "core/base/fmreport.h"
#include "core/base/systime.h"
#include "core/base/textdatei.h"
#include "core/base/winpath.h"
#include "core/system/dialog_haken.h"
#include "core/system/system_blocks.h"

namespace kdialog {

Haken HAKEN;

namespace {

std::int64_t g_fehler = 0;
int g_einheit = kFehlerdateiEinheit;

// The date and time texts of the header, 40 characters each.
std::string datum_text() {
  std::string t(40, ' ');
  DATET(t);
  return t;
}
std::string zeit_text() {
  std::string t(40, ' ');
  TIMET(t);
  return t;
}

std::string ohne_blanks(std::string_view s) { return std::string(kbase::trim_right(s)); }

// Appends one line; a folder or file that cannot be opened loses the entry.
void anhaengen(const std::string& zeile) {
  std::FILE* f = std::fopen(fehlerdatei_pfad().c_str(), "r+b");
  if (!f) return;
  if (std::fseek(f, 0, SEEK_END) == 0) {
    std::fwrite(zeile.data(), 1, zeile.size(), f);
    std::fputc('\n', f);
  }
  std::fclose(f);
}

std::string mit_werten(std::string_view text, const std::string& werte) {
  return ohne_blanks(text) + "  " + werte;
}

std::string reals(int w, int d, std::initializer_list<double> v) {
  std::string s;
  for (double x : v) s += feld_f(x, w, d);
  return s;
}
std::string ints(std::initializer_list<std::int64_t> v) {
  std::string s;
  for (auto x : v) s += feld_i(x, 12);
  return s;
}

}  // namespace

std::int64_t fehleranzahl() { return g_fehler; }

std::string fehlerdatei_pfad() {
  return kbase::native_path(kshell::tempordner() + kFehlerdateiName, kbase::PathUse::write);
}

std::string feld_i(std::int64_t v, int w) {
  std::string s = std::to_string(v);
  if (int(s.size()) > w) return std::string(std::size_t(w), '*');
  return std::string(std::size_t(w) - s.size(), ' ') + s;
}

std::string feld_f(double v, int w, int d) {
  std::string s;
  if (std::isnan(v)) {
    s = "NaN";
  } else if (std::isinf(v)) {
    s = v < 0 ? "-Infinity" : "Infinity";
  } else {
    // Longest finite double is ~310 digits before the point.
    char b[400];
    std::snprintf(b, sizeof b, "%.*f", d, v);
    s = b;
  }
  if (int(s.size()) > w) return std::string(std::size_t(w), '*');
  return std::string(std::size_t(w) - s.size(), ' ') + s;
}

}  // namespace kdialog

namespace {
using namespace kdialog;

void info(const std::string& zeile) { kdialog::anhaengen(zeile); }
void fehler(const std::string& zeile) {
  ++kdialog::g_fehler;
  kdialog::anhaengen(zeile);
}

}  // namespace

void GKSINFO(std::string_view text) { info(kdialog::ohne_blanks(text)); }
void GKSTINFO(std::string_view tag, std::string_view text) {
  info(kdialog::ohne_blanks(tag) + "  " + kdialog::ohne_blanks(text));
}
void GKSRINFO(std::string_view text, const double& r1) {
  info(kdialog::mit_werten(text, kdialog::reals(19, 8, {r1})));
}
void GKS2RINFO(std::string_view text, const double& r1, const double& r2) {
  info(kdialog::mit_werten(text, kdialog::reals(19, 8, {r1, r2})));
}
void GKS3RINFO(std::string_view text, const double& r1, const double& r2, const double& r3) {
  info(kdialog::mit_werten(text, kdialog::reals(19, 7, {r1, r2, r3})));
}
void GKS4RINFO(std::string_view text, const double& r1, const double& r2, const double& r3,
               const double& r4) {
  info(kdialog::mit_werten(text, kdialog::reals(15, 5, {r1, r2, r3, r4})));
}
void GKSERR(std::string_view text) { fehler(kdialog::ohne_blanks(text)); }
void GKSTERR(std::string_view tag, std::string_view text) {
  fehler(kdialog::ohne_blanks(tag) + "  " + kdialog::ohne_blanks(text));
}
void GKSIERR(std::string_view text, const std::int64_t& i1) {
  fehler(kdialog::mit_werten(text, kdialog::ints({i1})));
}
void GKS2IERR(std::string_view text, const std::int64_t& i1, const std::int64_t& i2) {
  fehler(kdialog::mit_werten(text, kdialog::ints({i1, i2})));
}
void GKS3IERR(std::string_view text, const std::int64_t& i1, const std::int64_t& i2,
              const std::int64_t& i3) {
  fehler(kdialog::mit_werten(text, kdialog::ints({i1, i2, i3})));
}
void GKS4IERR(std::string_view text, const std::int64_t& i1, const std::int64_t& i2,
              const std::int64_t& i3, const std::int64_t& i4) {
  fehler(kdialog::mit_werten(text, kdialog::ints({i1, i2, i3, i4})));
}
void GKSRERR(std::string_view text, const double& r1) {
  fehler(kdialog::mit_werten(text, kdialog::reals(19, 8, {r1})));
}
void GKS2RERR(std::string_view text, const double& r1, const double& r2) {
  fehler(kdialog::mit_werten(text, kdialog::reals(19, 8, {r1, r2})));
}
void GKS3RERR(std::string_view text, const double& r1, const double& r2, const double& r3) {
  fehler(kdialog::mit_werten(text, kdialog::reals(19, 7, {r1, r2, r3})));
}
void GKS4RERR(std::string_view text, const double& r1, const double& r2, const double& r3,
              const double& r4) {
  fehler(kdialog::mit_werten(text, kdialog::reals(15, 5, {r1, r2, r3, r4})));
}

void FEHLERDATEI_START() {
  kdialog::g_fehler = 0;
  kdialog::g_einheit = kFehlerdateiEinheit;
  std::FILE* f = std::fopen(kdialog::fehlerdatei_pfad().c_str(), "wb");
  if (!f) return;
  const std::string kopf = "Start of WinKALMO-error-file\nDate: " + kdialog::datum_text() +
                           "\nTime: " + kdialog::zeit_text() + "\n";
  std::fwrite(kopf.data(), 1, kopf.size(), f);
  std::fclose(f);
}

void FEHLERANZAHL_AUS() {
  if (kdialog::g_fehler <= 0) return;
  constexpr std::size_t kLaenge = 80;
  std::string text(kLaenge, ' ');
  std::string anfang = kshell::tempordner() + kFehlerdateiName + ": Anzahl Fehler = ";
  text.replace(0, std::min(anfang.size(), kLaenge), anfang.substr(0, kLaenge));
  // The count one blank behind the last non-blank character, or from the
  // last position when that lies beyond the text; cut at the text's end.
  std::size_t letzte = kbase::used_length(text);
  std::size_t ab = std::min(letzte + 2, kLaenge);  // 1-based start
  std::string zahl = std::to_string(kdialog::g_fehler);
  if (zahl.size() > 10) zahl = std::string(10, '*');
  for (std::size_t k = 0; k < zahl.size() && ab - 1 + k < kLaenge; ++k) text[ab - 1 + k] = zahl[k];
  if (kdialog::HAKEN.out24i) kdialog::HAKEN.out24i(0, text);
}

void kdialog::fehlerdatei_fuer_dateibibliotheken() {
  detail::fm_report.build = detail::fm_build::main_program;
  detail::fm_report.gkserr = [](std::string_view t) {
    GKSERR(t);
    return 0;
  };
  detail::fm_report.gksierr = [](std::string_view t, std::int64_t v) {
    GKSIERR(t, v);
    return 0;
  };
  detail::fm_report.gksinfo = [](std::string_view t) {
    GKSINFO(t);
    return 0;
  };
  detail::fm_report.gkstinfo = [](std::string_view tag, std::string_view t) {
    GKSTINFO(tag, t);
    return 0;
  };
}

namespace kdialog {

void textdatei_notieren(std::string_view tag, const kbase::Textleser& leser, std::string_view name) {
  using Stand = kbase::Textleser::Stand;
  if (leser.stand() != Stand::offen && leser.stand() != Stand::fehlt)
    GKSTERR(tag, kbase::lesefehler_text(kbase::L1("Fehler beim Lesen der Datei"), leser, name));
  for (const std::string& t : kbase::lesehinweise(leser, name)) GKSTERR(tag, t);
}

}  // namespace kdialog
