#include "fe/auswertung/ergebnispruefung.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/base/fixtext.h"
#include "fe/auswertung/balkenkraefte.h"
#include "fe/auswertung/spannungen.h"
#include "fe/auswertung/zustand.h"

namespace kausw {

namespace {

using I8 = std::int64_t;
using kfebem::befund;
using kfebem::Befund;
using kfebem::Ergebnisdatei;
using kfebem::ganze_saetze;
using kfebem::saetze_pruefen;
using kfebem::satz_befund;

const auto& Z() { return AUSW_ZUSTAND; }

// The solver's files: at least one record, no more than the model's load
// cases hold.
Befund verformung(const Ergebnisdatei& d) { return kfebem::verformung_pruefen(d, Z().neq(), 1, Z().nlstep()); }

Befund lager(const Ergebnisdatei& d) {
  return kfebem::lager_pruefen(d, Z().lager_knoten(), Z().MAXNDF, 1, Z().nlstep());
}

// Element results: records of the solver's record length (from the model
// database; the evaluation's own where it holds none). The plane and truss
// families may put integers and texts into their records, so the values
// are checked where no group of theirs is in the model.
Befund spannung(const Ergebnisdatei& d) {
  const auto& z = Z();
  if (z.nelemt() < 1) return {};
  const I8 laenge = z.db_kopf[32] > 0 ? z.db_kopf[32] : z.mom_recl;
  I8 n = 0;
  Befund b = kfebem::spannung_saetze(d, laenge, 1, mom_saetze_hoechstens(), n);
  if (!b.gut()) return b;
  for (I8 g = 1; g <= std::min(z.numeg(), kGruppenMax); ++g) {
    const I8 typ = AUSW_GRUPPEN.npar[std::size_t(g)][1];
    if (typ == 2 || typ == 4) return {};
  }
  return saetze_pruefen(d, laenge, 1, n, static_cast<std::size_t>(laenge / 4), kWertGrenze);
}

// The stamp of a design file: the loaded model's, or a date of another run
// (its reader then says "Falsches Datum"); anything else is damage.
enum class Stempel { gleich, anders, kaputt };
Stempel stempel(const std::array<I8, 7>& s) {
  bool gleich = true;
  for (std::size_t k = 0; k < 7; ++k) gleich = gleich && s[k] == Z().modell_stempel[k + 1];
  if (gleich) return Stempel::gleich;
  static constexpr std::array<std::pair<I8, I8>, 7> kBereich = {
      {{1, 31}, {1, 12}, {0, 9999}, {0, 23}, {0, 59}, {0, 59}, {0, 99}}};
  for (std::size_t k = 0; k < 7; ++k)
    if (s[k] < kBereich[k].first || s[k] > kBereich[k].second) return Stempel::kaputt;
  return Stempel::anders;
}
I8 i8_le(const unsigned char* p) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return static_cast<I8>(v);
}

// Design results of plates and walls: the stamp in record 1, the records
// per block n in record 2, then blocks of n records of 4-byte reals (the
// superposition as block 1, or a block per load case). Folded-plate models
// (type 18) have records of 64 bytes.
Befund bemessung(const Ergebnisdatei& d, bool& fremd) {
  bool faltwerk = false;
  for (I8 g = 1; g <= std::min(Z().numeg(), kGruppenMax); ++g)
    faltwerk = faltwerk || AUSW_GRUPPEN.npar[std::size_t(g)][1] == 18;
  const I8 laenge = faltwerk ? 64 : static_cast<I8>(kLfuSatzlaenge);
  I8 n = 0;
  Befund b = ganze_saetze(d, laenge, n);
  if (!b.gut()) return b;
  if (n < 2) return befund("die Datei endet mitten in einem Satz");
  std::vector<unsigned char> kopf(static_cast<std::size_t>(2 * laenge));
  if (!d.lesen(0, kopf.data(), kopf.size())) return befund("die Datei ist nicht lesbar");
  std::array<I8, 7> s{};
  for (std::size_t k = 0; k < 7; ++k) s[k] = i8_le(kopf.data() + 8 * k);
  const Stempel st = stempel(s);
  if (st == Stempel::kaputt) return befund("das Datum der Datei ist ungültig");
  if (st == Stempel::anders) {
    fremd = true;
    return {};
  }
  const I8 je = i8_le(kopf.data() + laenge);
  if (je < 1 || (n - 2) % je != 0) return befund("die Datei endet mitten in einem Block");
  b = kfebem::satzzahl_pruefen((n - 2) / je, 0, std::max<I8>(Z().nlstep(), 1));
  if (!b.gut()) return b;
  return saetze_pruefen(d, laenge, 3, n, static_cast<std::size_t>(laenge / 4), kBemessungGrenze);
}

// Beam design results: the stamp in record 1 (words 1 to 6) and record 2
// (word 7), then 12 records per station, two stations per beam element.
Befund balken(const Ergebnisdatei& d, bool& fremd) {
  const I8 laenge = static_cast<I8>(kBluSatz);
  I8 n = 0;
  Befund b = ganze_saetze(d, laenge, n);
  if (!b.gut()) return b;
  if (n < 2) return befund("die Datei endet mitten in einem Satz");
  std::array<unsigned char, 2 * kBluSatz> kopf{};
  if (!d.lesen(0, kopf.data(), kopf.size())) return befund("die Datei ist nicht lesbar");
  std::array<I8, 7> s{};
  for (std::size_t k = 0; k < 6; ++k) s[k] = i8_le(kopf.data() + 8 * k);
  s[6] = i8_le(kopf.data() + kBluSatz);
  const Stempel st = stempel(s);
  if (st == Stempel::kaputt) return befund("das Datum der Datei ist ungültig");
  if (st == Stempel::anders) {
    fremd = true;
    return {};
  }
  I8 stationen = 0;
  const auto& m = AUSW_MODELL;
  for (I8 g = 1; g <= std::min(Z().numeg(), kGruppenMax); ++g)
    if (AUSW_GRUPPEN.npar[std::size_t(g)][1] == 12 && std::size_t(g + 1) < m.gpoint.size())
      stationen += 2 * (m.gpoint[std::size_t(g + 1)] - m.gpoint[std::size_t(g)]);
  if ((n - 2) % 12 != 0) return befund("die Datei endet mitten in einer Station");
  if (n - 2 > 12 * stationen) return befund("die Datei hat mehr Sätze, als das Modell Balken hat");
  return saetze_pruefen(d, laenge, 3, n, kBluSatz / 4, kBemessungGrenze);
}

// Superposed displacements: sequential, unformatted (a 4-byte length
// before and after each record); 2 x MAXNDF records per node, each of
// MAXNDF 8-byte reals (at least six).
Befund ueberlagerung(const Ergebnisdatei& d) {
  const I8 nd = Z().MAXNDF, erwartet = Z().numnp() * 2 * nd;
  const I8 laenge = 8 * nd;
  if (d.groesse() == 0) return befund("die Datei ist leer");
  if (nd < 6) return {};
  const I8 satz = laenge + 8;
  if (d.groesse() % satz != 0) return befund("die Datei endet mitten in einem Satz");
  if (d.groesse() / satz != erwartet)
    return befund(d.groesse() / satz < erwartet ? "die Datei hat weniger Sätze, als das Modell Knoten hat"
                                                : "die Datei hat mehr Sätze, als das Modell Knoten hat");
  const I8 je = std::max<I8>(1, (1 << 20) / satz);
  std::vector<unsigned char> puffer;
  for (I8 s = 1; s <= erwartet; s += je) {
    const I8 k = std::min(je, erwartet - s + 1);
    puffer.resize(static_cast<std::size_t>(k * satz));
    if (!d.lesen((s - 1) * satz, puffer.data(), puffer.size())) return befund("die Datei ist nicht lesbar");
    for (I8 r = 0; r < k; ++r) {
      const unsigned char* p = puffer.data() + r * satz;
      std::uint32_t vor = 0, nach = 0;
      std::memcpy(&vor, p, 4);
      std::memcpy(&nach, p + 4 + laenge, 4);
      if (vor != static_cast<std::uint32_t>(laenge) || nach != vor) return satz_befund("ungültige Satzlänge in Satz", s + r);
      for (I8 i = 0; i < nd; ++i) {
        double w;
        std::memcpy(&w, p + 4 + 8 * i, 8);
        if (!wert_zulaessig(w, kBemessungGrenze)) return satz_befund("ungültiger Wert in Satz", s + r);
      }
    }
  }
  return {};
}

// A file's extension and its name in the messages (8-bit); the solver's
// files named as the design names them.
struct Art {
  std::string endung, name;
};
Art art(Ergebnis e) {
  using kfebem::Loesung;
  const auto loesung = [](Loesung l) { return Art{std::string(kfebem::endung(l)), kfebem::dateiart(l)}; };
  switch (e) {
    case Ergebnis::verformung: return loesung(Loesung::verformung);
    case Ergebnis::spannung: return loesung(Loesung::spannung);
    case Ergebnis::lager: return loesung(Loesung::lager);
    case Ergebnis::ueberlagerung: return {"vfu", kbase::L1("Datei der überlagerten Verformungen")};
    case Ergebnis::bemessung: return {"lfu", "Bemessungsdatei"};
    case Ergebnis::balken: return {"blu", "Balkenbemessungsdatei"};
  }
  return {};
}
constexpr std::size_t kArten = 6;

// The files found sound, by what they were then.
struct Geprueft {
  bool gut = false;
  dev_t geraet = 0;
  ino_t knoten = 0;
  off_t groesse = 0;
  struct timespec zeit {};
};
std::array<Geprueft, kArten> g_geprueft;

bool wie_geprueft(const Geprueft& g, const struct stat& s) {
  return g.gut && g.geraet == s.st_dev && g.knoten == s.st_ino && g.groesse == s.st_size &&
         g.zeit.tv_sec == s.st_mtim.tv_sec && g.zeit.tv_nsec == s.st_mtim.tv_nsec;
}

}  // namespace

int ergebnis_pruefen(Ergebnis e) {
  const auto i = static_cast<std::size_t>(e);
  const Art a = art(e);
  const std::string name = arbeitsname(a.endung);
  const Ergebnisdatei d(name);
  if (!d.da()) return 0;
  Geprueft& g = g_geprueft[i];
  if (wie_geprueft(g, d.stand())) return 0;
  g.gut = false;
  bool fremd = false;
  Befund b;
  switch (e) {
    case Ergebnis::verformung: b = verformung(d); break;
    case Ergebnis::spannung: b = spannung(d); break;
    case Ergebnis::lager: b = lager(d); break;
    case Ergebnis::ueberlagerung: b = ueberlagerung(d); break;
    case Ergebnis::bemessung: b = bemessung(d, fremd); break;
    case Ergebnis::balken: b = balken(d, fremd); break;
  }
  if (!b.gut()) {
    lesefehler_melden(a.name, name, b.grund);
    return 1;
  }
  if (!fremd) g = {true, d.stand().st_dev, d.stand().st_ino, d.stand().st_size, d.stand().st_mtim};
  return 0;
}

int befehl_ergebnisse_pruefen(std::int64_t n) {
  using E = Ergebnis;
  auto pruefen = [](std::initializer_list<E> dateien) {
    for (E e : dateien)
      if (ergebnis_pruefen(e) != 0) return 1;
    return 0;
  };
  const I8 auswahl = AUSW_ZUSTAND.auswahl;
  switch (n) {
    case 3: return pruefen({E::verformung});
    case 4:
      // The design quantities come from the design result file.
      return auswahl == 10 || auswahl == 12 || auswahl == 15 ? pruefen({E::spannung, E::bemessung})
                                                             : pruefen({E::spannung});
    case 5: case 26: case 43: case 55: return pruefen({E::spannung});
    case 10: return pruefen({E::lager});
    case 22: case 50: return pruefen({E::spannung, E::balken});
    case 44: case 45: case 46: return pruefen({E::bemessung});
    case 47: return pruefen({E::verformung, E::lager});
    default: return 0;
  }
}

void ergebnispruefungen_vergessen() { g_geprueft = {}; }

std::int64_t mom_saetze_hoechstens() {
  const auto& z = AUSW_ZUSTAND;
  return z.ISTADY() == 0 ? z.nlstep() * z.nelemt() : kfebem::kSaetzeUnbegrenzt;
}

}  // namespace kausw
