// The design state, the choice of the runs, the load-case definitions and
// the opening of the element-result file.
#include "fe/bemessung/zustand.h"

#include <charconv>
#include <optional>

#include "core/base/fixtext.h"
#include "core/base/units.h"
#include "core/base/winpath.h"
#include "core/system/errorfile.h"
#include "core/system/fe_modell.h"
#include "fe/bemessung/ueberlagerung.h"
#include "fe/modell/dateinamen.h"
#include "platform/dienste.h"
#include "solver/libs/recfile.h"

BEMESS_MODELL_t BEMESS_MODELL;
BEMESS_ZUSTAND_t BEMESS_ZUSTAND;

bool AUSSCHLUSSGRUPPEN_t::enthaelt(I8 j, I8 k) const {
  // An index outside 1..anzahl is answered with false before it can reach the arrays.
  if (j < 1 || j > anzahl) return false;
  for (I8 i = 1; i <= mitglieder[std::size_t(j)]; ++i)
    if (liste[std::size_t(j)][std::size_t(i)] == k) return true;
  return false;
}

namespace kfebem {
namespace {

// The definition file read as the list-directed reads take it: each read
// starts on a fresh line and goes on over the following lines until it has
// its values; what is left of its last line is passed over.
class Listenleser {
 public:
  explicit Listenleser(int einheit) : einheit_(einheit) {}
  // The next read: starts on the next line.
  void neuer_satz() {
    // Dropping the rest of the line makes the next ganzzahl fetch a new one.
    zeile_.clear();
    pos_ = 0;
  }
  std::optional<I8> ganzzahl() {
    for (;;) {
      // Runs of blanks, commas and tabs count as one separator, so "3,,4" gives two values and no
      // empty one between them.
      while (pos_ < zeile_.size() && (zeile_[pos_] == ' ' || zeile_[pos_] == ',' || zeile_[pos_] == '\t'))
        ++pos_;
      if (pos_ < zeile_.size()) break;
      // End of file and a read error look the same to the caller: no value.
      if (kbase::unit_read_line(einheit_, zeile_) != kbase::line_result::ok) return std::nullopt;
      pos_ = 0;
    }
    std::size_t ende = pos_;
    while (ende < zeile_.size() && zeile_[ende] != ' ' && zeile_[ende] != ',' && zeile_[ende] != '\t') ++ende;
    const char* a = zeile_.data() + pos_;
    const char* e = zeile_.data() + ende;
    // std::from_chars does not accept a leading plus sign.
    if (a != e && *a == '+') ++a;
    I8 wert = 0;
    const auto r = std::from_chars(a, e, wert);
    // The whole token must be an integer within 64 bits; "1.5" stops at the point and is refused.
    if (r.ec != std::errc{} || r.ptr != e) return std::nullopt;
    pos_ = ende;
    return wert;
  }

 private:
  int einheit_;
  std::string zeile_;
  std::size_t pos_ = 0;
};

// What the file holds, checked before anything is taken over.
struct Definitionen {
  std::vector<I8> einwirkung, leitnummer, gruppe;  // [1..N]
  AUSSCHLUSSGRUPPEN_t gruppen;
};

// Expects the sections in file order: n categories, n leading-action numbers, then the group count
// and one read per group. After false, d may be partly filled and must be discarded.
bool definitionen_lesen(Listenleser& in, I8 n, Definitionen& d) {
  d.einwirkung.assign(std::size_t(n + 1), 0);
  d.leitnummer.assign(std::size_t(n + 1), 0);
  d.gruppe.assign(std::size_t(n + 1), 0);
  in.neuer_satz();
  for (I8 k = 1; k <= n; ++k) {
    const auto v = in.ganzzahl();
    // A category the superposition has no factor for is refused.
    if (!v || *v < 1 || *v > kKategorienMax) return false;
    d.einwirkung[std::size_t(k)] = *v;
  }
  in.neuer_satz();
  for (I8 k = 1; k <= n; ++k) {
    const auto v = in.ganzzahl();
    // 0 is allowed here; raised by one after the takeover it becomes 1, the number that never
    // leads.
    if (!v || *v < 0) return false;
    d.leitnummer[std::size_t(k)] = *v;
  }
  auto& g = d.gruppen;
  // A single load case has nothing to exclude, so the group section is not even looked for and the
  // group count stays 0.
  if (n < 2) return true;
  in.neuer_satz();
  const auto anzahl = in.ganzzahl();
  if (!anzahl || *anzahl < 0 || *anzahl > kGruppenMax) return false;
  g.anzahl = *anzahl;
  for (I8 j = 1; j <= g.anzahl; ++j) {
    in.neuer_satz();
    const auto mitglieder = in.ganzzahl();
    if (!mitglieder || *mitglieder < 0 || *mitglieder > kLastfaelleMax) return false;
    g.mitglieder[std::size_t(j)] = *mitglieder;
    for (I8 i = 1; i <= *mitglieder; ++i) {
      const auto m = in.ganzzahl();
      // Only load cases of the model, and of the 100 the groups can mark.
      if (!m || *m < 1 || *m > n || *m > kLastfaelleMax) return false;
      g.liste[std::size_t(j)][std::size_t(i)] = *m;
      g.markiert[std::size_t(*m)] = true;
      // A load case listed in groups 1 and 3 keeps only 3 here, the last one read, whereas liste
      // holds it under both.
      d.gruppe[std::size_t(*m)] = j;
    }
  }
  return true;
}

}  // namespace

Verfahren elementverfahren(I8 norm, I8 lastfaelle) {
  // Code 1 with a single load case leaves nothing to superpose; the support, beam and spring runs
  // below make no such distinction.
  if (norm == 1) return lastfaelle == 1 ? Verfahren::einzeln : Verfahren::methode1;
  if (norm == 2 || norm == 3) return Verfahren::methode2;
  return Verfahren::keiner;
}

Verfahren ueberlagerungsverfahren(I8 norm) {
  if (norm == 1) return Verfahren::methode1;
  if (norm == 2 || norm == 3) return Verfahren::methode2;
  return Verfahren::keiner;
}

I8 FE_BEMESSUNGSNORM() { return FE_MODELL.FE_NORM; }

void umhuellende_zuruecksetzen() {
  auto& z = BEMESS_ZUSTAND;
  z.as_max = {};
  z.as_moment = {};
  z.schub_max = z.schub_min = 0.0;
  z.v_max = z.v_max_vx = z.v_max_vy = 0.0;
  // Starts far above real pressures so that the first value compared becomes the minimum. The
  // principal stresses sigma1_max and sigma2_min are not reset here.
  z.p_min = 1.0E38;
}

int modellspeicher_sichern() {
  if (!BEMESS_MODELL.sul_offen) return 0;
  return FMSAVE(BEMESS_MODELL.fm_datei) == 0 ? 0 : 1;
}

std::string dateiname(std::string_view endung) {
  char name[1024];
  // The result is cut from the full buffer by its trailing blanks, not by a terminating zero.
  TEXTUM(BEMESS_MODELL.basis, name, sizeof name, endung, sizeof name);
  return std::string(kbase::trim_right(std::string_view(name, sizeof name)));
}

}  // namespace kfebem

int LVG_LESEN() {
  using namespace kfebem;
  // Common exit for all failures, including those before the unit is open; it returns 1 so that
  // callers can return it directly.
  auto fehler = [] {
    kbase::unit_close(kEinheitLvg);
    const std::string t = kbase::L1("Kann Lastfallausschlüsse nicht vollständig einlesen");
    W_FEHLER_BOX(t.data(), static_cast<int>(t.size()));
    return 1;
  };
  auto& lf = LF_MERKMALE;
  const I8 n = lf.LF_NLF;
  // The vectors must already have been sized by LF_ANLEGEN, since the copy loop below writes
  // entries 1..n without resizing.
  if (!lf.angelegt) return fehler();
  kbase::unit_options o;
  o.access = kbase::unit_access::sequential;
  o.status = kbase::unit_status::old_file;
  o.read_only = true;
  if (kbase::unit_open(kEinheitLvg, dateiname(LVG_DATEI), o) != 0) return fehler();
  Listenleser in(kEinheitLvg);
  // Everything is read into d first; the shared state is written only once the whole file has
  // passed its checks.
  Definitionen d;
  if (!definitionen_lesen(in, n, d)) return fehler();
  for (I8 k = 1; k <= n; ++k) {
    lf.LF_EINWIRKUNG[std::size_t(k)] = d.einwirkung[std::size_t(k)];
    lf.LF_LEITNUMMER[std::size_t(k)] = d.leitnummer[std::size_t(k)];
    lf.LF_GRUPPE[std::size_t(k)] = d.gruppe[std::size_t(k)];
  }
  BEMESS_ZUSTAND.AUSSCHLUSSGRUPPEN = d.gruppen;
  LF_SETZE_NGRUPPEN(d.gruppen.anzahl);
  // Must follow the copy of the raw numbers and run once per copy: 0 becomes 1 and 2 becomes 3,
  // and a second pass would shift them again.
  LF_LEITNUMMERN_PLUS1();
  kbase::unit_close(kEinheitLvg);
  return 0;
}

int OPDIAC(std::string_view name, const std::int64_t& einheit, const std::int64_t& satzlaenge) {
  const std::string datei(kbase::trim_right(name));
  // Tested separately so that a missing file is reported with its name; the other failures give
  // only the routine's own message.
  if (!kbase::path_exists(datei)) {
    GKSTERR("Datei nicht gefunden", datei);
    GKSERR("<fedll,Bemess>, OPDIAC");
    return 1;
  }
  kbase::unit_options o;
  o.access = kbase::unit_access::direct;
  o.status = kbase::unit_status::old_file;
  // A negative length converted to size_t would turn into a huge one. The clamped 0 never reaches
  // unit_open, because the next test refuses lengths of 0 and below first.
  o.record_length = std::size_t(std::max<std::int64_t>(satzlaenge, 0));
  if (satzlaenge <= 0 || kbase::unit_open(int(einheit), datei, o) != 0) {
    GKSERR("<fedll,Bemess>, OPDIAC");
    return 1;
  }
  return 0;
}
