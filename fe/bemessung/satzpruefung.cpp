// The checks of the solver's result files shared by the evaluation and the
// design, and the design's check before a run.
#include "fe/bemessung/satzpruefung.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "core/base/druckbar.h"
#include "core/base/fixtext.h"
#include "core/base/winpath.h"
#include "core/system/errorfile.h"
#include "dialogue/meldezeile.h"
#include "fe/bemessung/ergebnisueberlagerung.h"
#include "fe/bemessung/laeufe.h"
#include "fe/bemessung/zustand.h"

namespace kfebem {

void lesefehler_melden(std::string_view art, std::string_view name, std::string_view grund) {
  // Only the name goes through druckbar; art and grund are inserted as they come, so they must
  // already be 8-bit texts, as dateiart and Befund supply them.
  std::string t = kbase::L1("Fehler beim Lesen der ") + std::string(art) + " " + kbase::druckbar(name);
  if (!grund.empty()) t += ": " + std::string(grund);
  OUT24(t);
  GKSERR(t);
}

Ergebnisdatei::Ergebnisdatei(const std::string& name)
    : fd_(::open(kbase::native_path(name).c_str(), O_RDONLY | O_CLOEXEC)) {
  // Without its status the file could be neither typed nor measured, so it counts as not opened.
  // An open descriptor therefore goes with a filled st_; otherwise da() is false.
  if (fd_ >= 0 && ::fstat(fd_, &st_) != 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

Ergebnisdatei::~Ergebnisdatei() {
  if (fd_ >= 0) ::close(fd_);
}

bool Ergebnisdatei::lesen(I8 ab, void* ziel, std::size_t n) const {
  auto* p = static_cast<unsigned char*>(ziel);
  // pread may deliver less than asked, so the loop goes on from the byte reached. An interrupted
  // call is repeated; end of file or another error gives false, and ziel may then be partly
  // filled. Reading by position leaves the descriptor's offset alone.
  while (n > 0) {
    const ssize_t r = ::pread(fd_, p, n, static_cast<off_t>(ab));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    p += r, ab += r, n -= static_cast<std::size_t>(r);
  }
  return true;
}

Befund befund(std::string_view grund) { return {kbase::L1(grund)}; }
Befund satz_befund(std::string_view grund, I8 satz) { return {kbase::L1(grund) + " " + std::to_string(satz)}; }

namespace {

// The first n 4-byte reals at p: all finite and within the limit.
bool reelle_gut(const unsigned char* p, std::size_t n, double grenze) {
  for (std::size_t i = 0; i < n; ++i) {
    float f;
    // Copied rather than cast, since p is a byte buffer and a float access through it would break
    // the aliasing rules.
    std::memcpy(&f, p + 4 * i, 4);
    if (!wert_zulaessig(f, grenze)) return false;
  }
  return true;
}

// A file of a record (or a run of records) per load case: whole records,
// their count within the bounds, every value sound.
Befund je_lastfall(const Ergebnisdatei& d, I8 laenge, std::size_t werte, I8 mindestens, I8 hoechstens) {
  I8 n = 0;
  // The order matters: n is valid only after the whole-record check, and the values are read only
  // once the count fits.
  Befund b = ganze_saetze(d, laenge, n);
  if (b.gut()) b = satzzahl_pruefen(n, mindestens, hoechstens);
  if (!b.gut()) return b;
  return saetze_pruefen(d, laenge, 1, n, werte, kWertGrenze);
}

}  // namespace

Befund ganze_saetze(const Ergebnisdatei& d, I8 laenge, I8& saetze) {
  saetze = 0;
  // Tested on its own because 0 % laenge is 0 and an empty file would pass as whole records.
  if (d.groesse() == 0) return befund("die Datei ist leer");
  // The sign test comes first and keeps a record length of 0 out of the modulo.
  if (laenge <= 0 || d.groesse() % laenge != 0) return befund("die Datei endet mitten in einem Satz");
  saetze = d.groesse() / laenge;
  return {};
}

// Both bounds are inclusive, so passing the same number twice demands exactly that count.
Befund satzzahl_pruefen(I8 n, I8 mindestens, I8 hoechstens) {
  if (n < mindestens) return befund("die Datei hat weniger Sätze, als das Modell Lastfälle hat");
  if (n > hoechstens) return befund("die Datei hat mehr Sätze, als das Modell Lastfälle hat");
  return {};
}

Befund saetze_pruefen(const Ergebnisdatei& d, I8 laenge, I8 erster, I8 letzter, std::size_t werte, double grenze) {
  // Records per block: 256 for records of 4096 bytes, and 1 when a record is longer than a
  // megabyte. laenge must be positive, which the callers ensure by running ganze_saetze first, and
  // 4 * werte must not exceed it, or reelle_gut would read past the record.
  const I8 je = std::max<I8>(1, (1 << 20) / laenge);
  std::vector<unsigned char> puffer;
  for (I8 s = erster; s <= letzter; s += je) {
    // The last block is cut to what remains: with je = 256 and records 1 to 300 the blocks hold
    // 256 and 44.
    const I8 n = std::min(je, letzter - s + 1);
    puffer.resize(static_cast<std::size_t>(n * laenge));
    // Records count from 1, so record s starts at byte (s - 1) * laenge.
    if (!d.lesen((s - 1) * laenge, puffer.data(), puffer.size())) return befund("die Datei ist nicht lesbar");
    for (I8 k = 0; k < n; ++k)
      if (!reelle_gut(puffer.data() + k * laenge, werte, grenze)) return satz_befund("ungültiger Wert in Satz", s + k);
  }
  return {};
}

std::string_view endung(Loesung l) {
  switch (l) {
    case Loesung::verformung: return "ver";
    case Loesung::spannung: return "mom";
    case Loesung::lager: return "lag";
  }
  return {};
}

std::string dateiart(Loesung l) {
  switch (l) {
    case Loesung::verformung: return kbase::L1("Verformungsdatei");
    case Loesung::spannung: return kbase::L1("Spannungsdatei");
    case Loesung::lager: return kbase::L1("Auflagerkraftdatei");
  }
  return {};
}

Befund verformung_pruefen(const Ergebnisdatei& d, I8 neq, I8 mindestens, I8 hoechstens) {
  if (neq < 1) return {};
  // Rounds the 4 * neq bytes up to whole 4096-byte blocks: neq = 1000 gives 4096, neq = 1025 gives
  // 8192. The values checked stop at neq, so the padding behind them may hold anything.
  return je_lastfall(d, (4 * neq + 4095) / 4096 * 4096, static_cast<std::size_t>(neq), mindestens, hoechstens);
}

Befund lager_pruefen(const Ergebnisdatei& d, I8 knoten, I8 richtungen, I8 mindestens, I8 hoechstens) {
  if (knoten < 1 || richtungen < 1) return {};
  return je_lastfall(d, 4 * knoten * richtungen, static_cast<std::size_t>(knoten * richtungen), mindestens, hoechstens);
}

Befund spannung_saetze(const Ergebnisdatei& d, I8 laenge, I8 mindestens, I8 hoechstens, I8& n) {
  Befund b = ganze_saetze(d, laenge, n);
  if (!b.gut()) return b;
  return satzzahl_pruefen(n, mindestens, hoechstens);
}

namespace {

// The element-result records of load case 1 the design reads: those of the
// plate and wall groups it designs (material 1), of the beams and of the
// plate springs, each group's from its first record to the next group's;
// neighbouring runs joined.
std::vector<std::pair<I8, I8>> gelesene_saetze() {
  const auto& m = BEMESS_MODELL;
  std::vector<std::pair<I8, I8>> laeufe;
  // The group tables are indexed from 1, so the last usable group is size - 1. The shortest table
  // limits the loop, and an empty one gives -1 and no groups at all.
  const auto g_max = std::min<I8>({m.numeg, I8(m.gruppen_typ.size()) - 1, I8(m.gruppen_material.size()) - 1,
                                   I8(m.numegr.size()) - 1});
  // A group's records end where the next group's begin, the last group's
  // with the load case.
  const auto ende = [&m](I8 g) {
    // With group starts 1 and 11 and nelemt = 15, group 1 covers records 1 to 10 and group 2
    // covers 11 to 15.
    return g < m.numeg && std::size_t(g + 1) < m.numegr.size() ? m.numegr[std::size_t(g + 1)] - 1 : m.nelemt;
  };
  for (I8 g = 1; g <= g_max; ++g) {
    const I8 typ = m.gruppen_typ[std::size_t(g)];
    const bool flaeche = typ == kTypPlatte || typ == kTypScheibe || typ == kTypScheibe4;
    // The material test applies to plates and walls alone; beams and springs are taken whatever
    // their material.
    if (!(flaeche && m.gruppen_material[std::size_t(g)] == 1) && typ != kTypBalken && typ != kFedertyp) continue;
    const I8 von = std::max<I8>(m.numegr[std::size_t(g)], 1);
    const I8 bis = std::min(ende(g), m.nelemt);
    // A group without records yields an empty range, which must not enter the list.
    if (von > bis) continue;
    // Joining adjacent ranges saves reads and lets spannung_fuer_bemessung recognise full coverage
    // as the single run 1 to nelemt.
    if (!laeufe.empty() && laeufe.back().second + 1 == von) laeufe.back().second = bis;
    else laeufe.emplace_back(von, bis);
  }
  return laeufe;
}

Befund spannung_fuer_bemessung(const Ergebnisdatei& d) {
  const auto& m = BEMESS_MODELL;
  const I8 laenge = m.mom_recl, r = m.nelemt, n_lf = m.nlf;
  if (r < 1 || n_lf < 1) return {};
  I8 n = 0;
  const Befund b =
      spannung_saetze(d, laenge, r * n_lf, m.mom_saetze > 0 ? m.mom_saetze : kSaetzeUnbegrenzt, n);
  if (!b.gut()) return b;
  const auto laeufe = gelesene_saetze();
  const auto werte = static_cast<std::size_t>(laenge / 4);
  // All records of every load case in one run when the groups read cover
  // the load case.
  if (laeufe.size() == 1 && laeufe[0].first == 1 && laeufe[0].second == r)
    return saetze_pruefen(d, laenge, 1, r * n_lf, werte, kWertGrenze);
  for (I8 l = 1; l <= n_lf; ++l)
    for (const auto& [von, bis] : laeufe) {
      // Shifts the run of load case 1 to load case l: with r = 15, the run 11 to 15 becomes
      // records 26 to 30 for l = 2.
      const Befund w = saetze_pruefen(d, laenge, (l - 1) * r + von, (l - 1) * r + bis, werte, kWertGrenze);
      if (!w.gut()) return w;
    }
  return {};
}

}  // namespace

// Goes through the files in a fixed order and stops at the first one refused, so at most one
// message appears per call. Model types other than plate and wall return 0 unchecked.
int loesungsdateien_pruefen() {
  const auto& m = BEMESS_MODELL;
  if (m.isys != kPlattenmodell && m.isys != kScheibenmodell) return 0;
  for (Loesung l : {Loesung::spannung, Loesung::lager, Loesung::verformung}) {
    if (l == Loesung::lager && m.lager_knoten < 1) continue;
    const std::string name = dateiname(endung(l));
    const Ergebnisdatei d(name);
    // A missing file is no error here and the next one is still checked.
    if (!d.da()) continue;
    Befund b;
    switch (l) {
      case Loesung::spannung: b = spannung_fuer_bemessung(d); break;
      // nlf as both bounds demands exactly one run of records per load case; the same holds for
      // the displacements below.
      case Loesung::lager: b = lager_pruefen(d, m.lager_knoten, m.ndf, m.nlf, m.nlf); break;
      case Loesung::verformung: b = verformung_pruefen(d, m.neq, m.nlf, m.nlf); break;
    }
    if (!b.gut()) {
      lesefehler_melden(dateiart(l), name, b.grund);
      return 1;
    }
  }
  return 0;
}

}  // namespace kfebem
