#include "construction/profiltabellen.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/fortran_format.h"
#include "core/base/textdatei.h"
#include "core/base/winpath.h"
#include "core/system/errorfile.h"
#include "dialogue/auswahl.h"
#include "drawing/gemeinsam.h"

PROFIL_ZUSTAND_t PROFIL_ZUSTAND;

PROFIL_ZUSTAND_t::PROFIL_ZUSTAND_t() : PROFIL_WERTE{}, PROFIL_ZEILEN{} {
  std::memset(PROFIL_BEZEICHNUNG, ' ', sizeof PROFIL_BEZEICHNUNG);
}

namespace kbau {
ProfilDienste PROFIL_DIENSTE;
}

namespace {

constexpr std::size_t kSerienName = 30;
constexpr std::size_t kZeilenName = 80;
// The series choice holds 200 alternatives: a longer list is cut there.
constexpr std::size_t kSerienMax = 200;

using kzeichnen::fehler;
using kzeichnen::txt;

void meldung(std::int64_t nr) {
  switch (nr) {
    case 2457: fehler(2457, "Datei PROFILE.CAD nicht vorhanden"); break;
    case 2458: fehler(2458, "Profildatei nicht vorhanden"); break;
    default: fehler(2459, "Fehler beim Lesen der Profildatei"); break;
  }
}

// A file of the profile folder, read as the user's editor may have written
// it (not open when it is missing). What was not read as written goes into
// the error file when the reader ends.
struct Profildatei {
  std::string pfad;
  kbase::Textleser q;
  explicit Profildatei(std::string_view name) : pfad(finden(name)), q(kbase::native_path(pfad), 1024) {}
  ~Profildatei() { kdialog::textdatei_notieren("profil", q, pfad); }
  static std::string finden(std::string_view name) {
    std::string p;
    if (!kbau::PROFIL_DIENSTE.sysdatei || kbau::PROFIL_DIENSTE.sysdatei(name, p) != 0) return {};
    return p;
  }
};

struct Serien {
  std::vector<std::string> namen;  // 30 characters each
  std::vector<std::int64_t> codes;
};

// The series list: a record per series, name in columns 1-30 and the code
// in column 31 (a blank reads as 0). It ends at the end of the file or at
// the first record whose code is no digit. false: missing (message 2457).
bool serien_lesen(std::string_view name, Serien& s) {
  Profildatei f(name);
  if (!f.q.offen()) {
    meldung(2457);
    return false;
  }
  kbase::Textleser& q = f.q;
  for (std::string z; s.namen.size() < kSerienMax && q.next(z);) {
    const char c = z.size() > kSerienName ? z[kSerienName] : ' ';
    if (c != ' ' && (c < '0' || c > '9')) break;
    s.namen.push_back(kbase::pad(z.substr(0, std::min(z.size(), kSerienName)), kSerienName));
    s.codes.push_back(c == ' ' ? 0 : c - '0');
  }
  return true;
}

// A series file: header, count, then rows of a name record and their values.
// The values go into PROFIL_ZEILEN row by row. 0 read (the row names in
// `zeilen`), 2458 missing, 2459 unreadable or without rows; the message is
// shown.
std::int64_t reihe_lesen(const std::string& serie, std::string_view endung, std::vector<std::string>& zeilen) {
  Profildatei f(std::string(kbase::trim_right(serie)) + std::string(endung));
  if (!f.q.offen()) {
    meldung(2458);
    return 2458;
  }
  kbase::Textleser& q = f.q;
  std::string z;
  std::int64_t n = 0;
  bool fehlerhaft = !q.next(z);  // the header record
  if (!fehlerhaft) {
    const int s = kbase::list_read(q, {n});
    fehlerhaft = s > 0;
    if (s < 0) n = -1;  // the file ends at the count: no rows
  }
  n = std::min<std::int64_t>(n, kProfilWerte);
  while (!fehlerhaft && n >= 0 && zeilen.size() < kProfilZeilen && q.next(z)) {
    const std::size_t i = zeilen.size() + 1;
    std::vector<kbase::FRef> werte;
    for (std::int64_t j = 1; j <= n; ++j) werte.emplace_back(PROFIL_ZUSTAND.PROFIL_ZEILEN[i][j]);
    if (n > 0 && kbase::list_read(q, werte) != 0) {
      fehlerhaft = true;
      break;
    }
    zeilen.push_back(kbase::pad(z.substr(0, std::min(z.size(), kZeilenName)), kZeilenName));
  }
  // A file without rows offers nothing to choose and holds no profile.
  if (fehlerhaft || zeilen.empty()) {
    meldung(2459);
    return 2459;
  }
  return 0;
}

void profil_setzen(const std::string& serie, const std::string& zeile, std::size_t row) {
  const std::string name = std::string(kbase::trim_right(serie)) + zeile;
  std::memcpy(PROFIL_ZUSTAND.PROFIL_BEZEICHNUNG, kbase::pad(name.substr(0, kProfilName), kProfilName).data(),
              kProfilName);
  for (int j = 1; j <= kProfilWerte; ++j) PROFIL_ZUSTAND.PROFIL_WERTE[j] = PROFIL_ZUSTAND.PROFIL_ZEILEN[row][j];
}

int waehlen(std::string_view titel, const std::vector<std::string>& eintraege, std::size_t laenge,
            std::int64_t& wahl) {
  std::string alle;
  for (const auto& e : eintraege) alle += e;
  wahl = 1;
  return BSWAHLD(titel, alle.data(), static_cast<std::int64_t>(laenge), static_cast<std::int64_t>(eintraege.size()),
                 wahl);
}

}  // namespace

int PROFIL_LESEN(std::int64_t& code) {
  Serien s;
  if (!serien_lesen("profile.tab", s)) return 2;
  std::int64_t serie = 1;
  if (s.namen.empty() || waehlen(txt(2429, "Walzstahlprofil:"), s.namen, kSerienName, serie) != 0) return 2;
  std::vector<std::string> zeilen;
  const std::string& name = s.namen[static_cast<std::size_t>(serie - 1)];
  if (reihe_lesen(name, ".tab", zeilen) != 0) return 2;
  std::int64_t row = 1;
  if (waehlen(name, zeilen, kZeilenName, row) != 0) return 2;
  profil_setzen(name, zeilen[static_cast<std::size_t>(row - 1)], static_cast<std::size_t>(row));
  code = 1000 * s.codes[static_cast<std::size_t>(serie - 1)] + row;
  return 0;
}

int PROFILTAB_LESEN(const std::int64_t& code) {
  Serien s;
  if (!serien_lesen("PROFILE.TAB", s)) return 1;
  const std::int64_t serie = code / 1000, row = code - 1000 * (code / 1000);
  // A code that the lists do not hold names no profile.
  if (serie < 1 || serie > static_cast<std::int64_t>(s.namen.size())) {
    meldung(2459);
    return 1;
  }
  std::vector<std::string> zeilen;
  const std::string& name = s.namen[static_cast<std::size_t>(serie - 1)];
  if (reihe_lesen(name, ".TAB", zeilen) != 0) return 1;
  if (row < 1 || row > static_cast<std::int64_t>(zeilen.size())) {
    meldung(2459);
    return 1;
  }
  profil_setzen(name, zeilen[static_cast<std::size_t>(row - 1)], static_cast<std::size_t>(row));
  return 0;
}

void PROFIL_WERT(std::int64_t& k, double& wert) {
  if (k < 1 || k > kProfilWerte) k = 1;
  wert = PROFIL_ZUSTAND.PROFIL_WERTE[k];
}

void PROFIL_NAME(char* name, std::int64_t laenge) {
  const std::string_view n = kbase::trim_right(std::string_view(PROFIL_ZUSTAND.PROFIL_BEZEICHNUNG, kProfilName));
  const std::size_t m = std::min<std::size_t>(static_cast<std::size_t>(std::max<std::int64_t>(laenge, 0)), n.size());
  std::memcpy(name, n.data(), m);
}
