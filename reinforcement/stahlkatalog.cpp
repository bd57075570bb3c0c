#include "reinforcement/stahlkatalog.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "core/base/fixtext.h"
#include "core/base/textdatei.h"
#include "core/base/winpath.h"
#include "core/drawdb/plankopf.h"
#include "core/system/errorfile.h"

STAHL_KATALOG_t STAHL_KATALOG;
APSTA_TABELLE_t APSTA_TABELLE;

std::int64_t STAHL_KATALOG_t::art(int zeile) const {
  const double k = wert(zeile, 5);
  if (!std::isfinite(k) || std::fabs(k) > 1e15) return 0;
  return std::int64_t(std::llround(k));
}

namespace kbew {

KatalogDienste KATALOG;

namespace {

void lesefehler(std::string_view datei, std::int64_t zeile) {
  GKSERR("Lesefehler in " + std::string(datei) + ", Zeile " + std::to_string(zeile));
}

bool zahl(std::string_view t, double& v) {
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  // Fortran allows an exponent letter D and a number without leading digit.
  std::string s(t);
  for (char& c : s)
    if (c == 'd' || c == 'D') c = 'e';
  const char* a = s.data();
  const char* e = a + s.size();
  auto r = std::from_chars(a, e, v);
  return r.ec == std::errc() && r.ptr == e && std::isfinite(v);
}

// A free-format record reader: values separated by blanks or commas, a
// record may run over several lines, a slash ends it early.
struct FreiLeser {
  kbase::Textleser& in;
  std::int64_t zeile = 0;
  std::string puffer;
  std::size_t pos = 0;
  bool offen = false;  // rest of the current line not yet used

  // 0 read, -1 end of file before the first value, 1 bad value.
  int satz(double* werte, int n) {
    int k = 0;
    while (k < n) {
      if (!offen || pos >= puffer.size()) {
        if (!in.next(puffer)) return -1;  // an unfinished record at the end is dropped
        ++zeile;
        pos = 0;
        offen = true;
      }
      while (pos < puffer.size() && (puffer[pos] == ' ' || puffer[pos] == '\t' || puffer[pos] == ',')) ++pos;
      if (pos >= puffer.size()) continue;
      if (puffer[pos] == '/') {
        offen = false;  // the rest of the line belongs to nobody
        return 0;
      }
      std::size_t e = pos;
      while (e < puffer.size() && puffer[e] != ' ' && puffer[e] != '\t' && puffer[e] != ',' && puffer[e] != '/') ++e;
      double v = 0.0;
      if (!zahl(std::string_view(puffer).substr(pos, e - pos), v)) return 1;
      werte[k++] = v;
      pos = e;
    }
    offen = false;  // a list-directed record ends with its line
    return 0;
  }
};

// A numeric field of fixed width: blanks ignored, all blank = 0; without a
// decimal point the last `dezimalen` digits are decimals.
bool feld(std::string_view t, int dezimalen, double& v) {
  std::string s;
  for (char c : t)
    if (c != ' ') s += c;
  if (s.empty()) {
    v = 0.0;
    return true;
  }
  if (!zahl(s, v)) return false;
  if (s.find('.') == std::string::npos && s.find_first_of("eEdD") == std::string::npos)
    v /= std::pow(10.0, dezimalen);
  return true;
}

// A catalogue read as the user's editor may have written it; what was not
// read as written goes into the error file.
int katalog_lesen(const std::string& pfad, const char* name, int (*lesen)(kbase::Textleser&)) {
  kbase::Textleser in(kbase::native_path(pfad), 1024);
  const int e = lesen(in);
  kdialog::textdatei_notieren(name, in, pfad);
  return e;
}

int stahl_lesen(kbase::Textleser& in) {
  if (!in.offen()) return 1;
  auto& k = STAHL_KATALOG;
  std::memset(k.tabelle, 0, sizeof k.tabelle);
  k.zeilen = 0;
  FreiLeser l{in, 0, {}, 0, false};
  while (k.zeilen < kStahlZeilen) {
    double w[5] = {0, 0, 0, 0, 0};
    const int s = l.satz(w, 5);
    if (s < 0) break;
    if (s > 0) {
      lesefehler("STAHL.CAD", l.zeile);
      k.zeilen = 0;
      return 1;
    }
    for (int c = 0; c < 5; ++c) k.tabelle[c][k.zeilen] = w[c];
    ++k.zeilen;
  }
  return 0;
}

int apsta_lesen(kbase::Textleser& in) {
  if (!in.offen()) return 1;
  auto& a = APSTA_TABELLE;
  a.anzahl = 0;
  std::string z;
  std::int64_t nr = 0;
  while (a.anzahl < kApstaSaetze && in.next(z)) {
    ++nr;
    z.resize(std::max<std::size_t>(z.size(), 26), ' ');
    double key = 0.0, wert = 0.0;
    if (!feld(std::string_view(z).substr(0, 3), 0, key) || !feld(std::string_view(z).substr(3, 7), 3, wert) ||
        key != std::floor(key)) {
      lesefehler("APSTA.CAD", nr);
      a.anzahl = 0;
      return 1;
    }
    const auto i = std::size_t(a.anzahl);
    a.schluessel[i] = std::int64_t(key);
    a.wert[i] = wert;
    std::memcpy(a.name[i], z.data() + 11, kApstaName);
    ++a.anzahl;
  }
  return 0;
}

}  // namespace

int stahl_cad_lesen(const std::string& pfad) { return katalog_lesen(pfad, "STAHL.CAD", &stahl_lesen); }

int apsta_cad_lesen(const std::string& pfad) { return katalog_lesen(pfad, "APSTA.CAD", &apsta_lesen); }

void katalog_anmelden() { kdb::kopf_binden(400, &STAHL_KATALOG.programm); }

}  // namespace kbew

int LIES_STAHL_CAD() {
  std::string p;
  if (!kbew::KATALOG.sysdatei || kbew::KATALOG.sysdatei("STAHL.CAD", p) != 0) return 1;
  return kbew::stahl_cad_lesen(p);
}

int LIES_APSTA_CAD() {
  std::string p;
  if (!kbew::KATALOG.sysdatei || kbew::KATALOG.sysdatei("APSTA.CAD", p) != 0) return 1;
  return kbew::apsta_cad_lesen(p);
}

void APSTA_WERT(const std::int64_t& i, std::int64_t& schluessel, double& wert, char* name, std::int64_t laenge) {
  const auto& a = APSTA_TABELLE;
  if (i < 1 || i > a.anzahl) return;
  schluessel = a.schluessel[i - 1];
  wert = a.wert[i - 1];
  if (name && laenge > 0) kbase::put_fixed(name, std::size_t(laenge), std::string_view(a.name[i - 1], kApstaName));
}

void APSTA_SUCHEN(const std::int64_t& schluessel, std::int64_t& satz) {
  const auto& a = APSTA_TABELLE;
  satz = 0;
  for (std::int64_t i = 1; i <= a.anzahl; ++i)
    if (a.schluessel[i - 1] == schluessel) {
      satz = i;
      return;
    }
}
