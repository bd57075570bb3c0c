// Supports, displacements and plate springs superposed over the load cases.
#include "fe/bemessung/ergebnisueberlagerung.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/lebytes.h"
#include "core/base/units.h"
#include "core/system/errorfile.h"
#include "dialogue/meldezeile.h"
#include "platform/eingabe.h"
#include "fe/bemessung/ergebnisdateien.h"
#include "fe/bemessung/laeufe.h"
#include "fe/bemessung/ueberlagerung.h"
#include "fe/bemessung/umhuellende.h"
#include "fe/bemessung/zustand.h"
#include "solver/libs/dafile.h"
#include "solver/libs/recfile.h"

namespace kfebem {
namespace {

// Upper bound for n, checked in lager and verformungen before anything is indexed by component.
// The sign array in verformungen is sized from it too, so the check there must stay ahead of the
// loops.
constexpr I8 kKomponentenMax = 6;  // components the envelope table holds

// Shows a run's title on the input line.
void titel(std::string_view text) { OUT22(0, kbase::L1(text)); }

// Sizes the second method's tables for n components, or the first
// method's values table (n x N); false when the memory cannot be had.
bool werte_anlegen(bool methode2, Tabelle& eigene, I8 n, I8 lastfaelle) {
  // The first method fills a table owned by the caller. The second works in the shared
  // UEB_TABELLEN, which are sized first and allocated only if sizing succeeded.
  if (!methode2) return eigene.anlegen(n, lastfaelle);
  return UEB_SETZE_GROESSEN(n) == 0 && UEB_ALLOKIEREN() == 0;
}

// The table the caller fills with V(i, l) for one item.
Tabelle& werte(bool methode2, Tabelle& eigene) { return methode2 ? UEB_TABELLEN.UEB_WERTE : eigene; }

// One item superposed: rows 1..2n of the first method's envelope or of the
// second method's result, into t. The result table is cleared first, so
// that a model whose load cases never lead gives zeros beside the start
// values rather than the rows of the item before.
using Methode1 = int (*)(const Tabelle&, UMHUELLENDEN_TABELLE&, const I8&);

// Hides the choice of method from the three runs: whichever is used, the result for one item ends
// up in t, so the code that stores it is the same for both.
void item_ueberlagern(bool methode2, Methode1 erste, const Tabelle& v, I8 n, UMHUELLENDEN_TABELLE& t) {
  if (!methode2) {
    // The return value is dropped because LAGUEB, DISPUEB and FEDKUEB return 0 in every case.
    erste(v, t, n);
    return;
  }
  UEB_TABELLEN.UEB_ERGEBNIS.nullen();
  UEB_KOMBINIERE();
  // With n = 3 this copies 6 rows of 3 columns; entries of t outside that range are not touched
  // and must not be read.
  for (I8 r = 1; r <= 2 * n; ++r)
    for (I8 i = 1; i <= n; ++i) t(r, i) = UEB_TABELLEN.UEB_ERGEBNIS(r, i);
}

// --- Supports --------------------------------------------------------------

int lager(bool methode2) {
  // Works in three stages: all load cases are read into d, each support is superposed on its own,
  // and the collected tables go to the model store in one call. A failure on the way therefore
  // leaves before anything is stored.
  const auto& m = BEMESS_MODELL;
  const std::string lauf = methode2 ? "BemLagerUeberlagerung2" : "BemLagerUeberlagerung";
  const int einheit = int(m.einheit_ergebnis);
  Tabelle eigene;
  auto fehler = [&] {
    GKSERR("<GETRES>, " + lauf);
    kbase::unit_close(einheit);
    if (methode2) UEB_FREIGEBEN();
    return 1;
  };
  titel("Überlagerung der Auflagerreaktionen");
  if (bericht_kopf("Überlagere Lager (" + lauf + ")") != 0) return fehler();
  const I8 n = m.ndf, s = m.lager_knoten, lastfaelle = m.nlf;
  if (n < 1 || n > kKomponentenMax || s < 1 || lastfaelle < 1) return fehler();
  // One record holds one load case: n four-byte reals for each of the s supports. With n = 3 and s
  // = 10 that is 120 bytes, and record l is load case l.
  const std::size_t satz = std::size_t(4 * n * s);
  kbase::unit_options o;
  o.access = kbase::unit_access::direct;
  o.status = kbase::unit_status::old_file;
  o.record_length = satz;
  o.read_only = true;
  if (kbase::unit_open(einheit, dateiname("lag"), o) != 0) return fehler();
  // D(i, j, l) at [((l - 1) * s + j - 1) * n + i - 1].
  std::vector<double> d(std::size_t(n * s * lastfaelle));
  std::vector<unsigned char> puffer(satz);
  for (I8 l = 1; l <= lastfaelle; ++l) {
    if (kbase::unit_read_records(einheit, l, puffer.data(), satz) != 0) return fehler();
    // Widens the four-byte reals to double in file order. With n = 3 and s = 10, component 2 of
    // support 4 in load case 2 has w = 10 and lands at 30 + 10 = 40, which the index formula above
    // gives as well.
    for (std::size_t w = 0; w < std::size_t(n * s); ++w)
      d[std::size_t((l - 1) * n * s) + w] = kbase::get_f32(puffer.data() + 4 * w);
  }
  if (kbase::unit_close(einheit) != 0) return fehler();
  // One allocation serves all supports, since n and the number of load cases do not change; the
  // loop below overwrites every v(i, l) for each support.
  if (!werte_anlegen(methode2, eigene, n, lastfaelle)) return fehler();
  Tabelle& v = werte(methode2, eigene);
  std::vector<double> r(std::size_t(2 * n * n * s));
  UMHUELLENDEN_TABELLE t;
  kdialog::Fortschritt fortschritt;
  for (I8 j = 1; j <= s; ++j) {
    kshell::fenster_bedienen();
    fortschritt.zeigen(nummer_text("Lager Nr.", j));
    for (I8 l = 1; l <= lastfaelle; ++l)
      for (I8 i = 1; i <= n; ++i) v(i, l) = d[std::size_t(((l - 1) * s + j - 1) * n + i - 1)];
    item_ueberlagern(methode2, &LAGUEB, v, n, t);
    // The row z runs fastest, then the component i, then the support j. With n = 3 each support
    // takes 18 values, so support 2 starts at index 18. Readers of the stored table depend on this
    // order.
    for (I8 i = 1; i <= n; ++i)
      for (I8 z = 1; z <= 2 * n; ++z) r[std::size_t((j - 1) * 2 * n * n + (i - 1) * 2 * n + z - 1)] = t(z, i);
  }
  if (methode2) UEB_FREIGEBEN();
  // schreibfehler has to come before fehler(), because it takes the reason from errno and the
  // calls in fehler() may change it.
  if (FMPUTR(r.data(), I8(r.size()), kSchluesselLager, m.fm_datei) != 0) {
    schreibfehler("sul");
    return fehler();
  }
  bericht_liste("Überlagerung Lager normal beendet");
  return 0;
}

// --- Displacements ---------------------------------------------------------

int verformungen(bool methode2) {
  // Reads the solution vectors of all load cases, then takes each node's directions out of them
  // through the equation numbers, superposes them and writes the node's rows straight to the
  // result file.
  const auto& m = BEMESS_MODELL;
  const std::string lauf = methode2 ? "BemVerformUeberlagerung2" : "BemVerformUeberlagerung";
  const int einheit = int(m.einheit_ergebnis);
  const I8 n = m.ndf, knoten = m.numnp, lastfaelle = m.nlf, gleichungen = m.neq;
  // With a single load case the superposition loop still runs, but its result is not written.
  const bool datei = lastfaelle >= 2;
  Tabelle eigene;
  // Gives up a half-written vfu file, so that the one already in place survives a failure.
  auto fehler = [&](const char* text) {
    GKSERR(text);
    DACLOS(1);
    zwischendatei_verwerfen(einheit, "vfu");
    return 1;
  };
  titel("Überlagerung der Verformungen");
  if (bericht_kopf(methode2 ? "Überlagere Verformungen(BemVerformUeberlagerung2)"
                            : "Überlagere Verformungen (BemVerformUeberlagerung)") != 0)
    return fehler(lauf.c_str());
  // The id array needs one entry more than nodes times directions: 100 nodes with 3 directions
  // need 301. The check comes before any node code is looked up.
  if (n < 1 || n > kKomponentenMax || lastfaelle < 1 || I8(m.id.size()) < knoten * n + 1)
    return fehler(lauf.c_str());
  // Sign per direction: uz of plates and uy of walls point the other way.
  std::array<double, kKomponentenMax + 1> vorzeichen{};
  // Indexed by direction from 1; slot 0 is unused.
  vorzeichen.fill(1.0);
  if (m.isys == kPlattenmodell) vorzeichen[3] = -1.0;
  if (m.isys == kScheibenmodell) vorzeichen[2] = -1.0;
  // U(c, l) at [(l - 1) * E + c].
  std::vector<double> u(std::size_t(gleichungen * lastfaelle + 1));
  // At least one element, so that the read has a valid buffer even when the model has no
  // equations.
  std::vector<double> satz(std::size_t(std::max<I8>(gleichungen, 1)));
  for (I8 l = 1; l <= lastfaelle; ++l) {
    if (DAGETR(satz.data(), l, 1) != 0) return fehler("kann Verformungsdatei nicht lesen");
    // The + 1 leaves slot 0 free because equation numbers start at 1. With 200 equations, load
    // case 2 fills 201 to 400.
    std::copy_n(satz.begin(), gleichungen, u.begin() + (l - 1) * gleichungen + 1);
  }
  DACLOS(1);
  // The same unit number is used for the vfu file next, so whatever is still connected to it is
  // released first.
  kbase::unit_close(einheit);
  if (!datei) {
    // An old file of a run with more load cases does not belong to this one.
    ergebnisdatei_entfernen("vfu");
  } else if (zwischendatei_oeffnen(einheit, "vfu", 1) != 0) {
    return fehler(lauf.c_str());
  }
  if (!werte_anlegen(methode2, eigene, n, lastfaelle)) return fehler(lauf.c_str());
  Tabelle& v = werte(methode2, eigene);
  UMHUELLENDEN_TABELLE t;
  // Each row is framed by its byte count, four bytes before and four after. With n = 3 a row is 24
  // + 8 = 32 bytes and a node's six rows are 192.
  const std::size_t daten = std::size_t(8 * n), laenge = daten + 8;
  std::vector<unsigned char> puffer(std::size_t(2 * n) * laenge);
  // Position in the file counted from 1, as the file is opened with record length 1. With n = 3,
  // node 2 starts at byte 193.
  I8 byte = 1;
  kdialog::Fortschritt fortschritt;
  for (I8 k = 1; k <= knoten; ++k) {
    kshell::fenster_bedienen();
    fortschritt.zeigen(nummer_text("Knoten", k));
    for (I8 l = 1; l <= lastfaelle; ++l)
      for (I8 i = 1; i <= n; ++i) {
        // A code outside 1 to gleichungen means that the direction has no equation of its own. Its
        // displacement is taken as zero and u is not indexed.
        const I8 c = m.knotencode(i, k);
        v(i, l) = c >= 1 && c <= gleichungen ? vorzeichen[std::size_t(i)] * u[std::size_t((l - 1) * gleichungen + c)] : 0.0;
      }
    item_ueberlagern(methode2, &DISPUEB, v, n, t);
    if (!datei) continue;
    for (I8 r = 1; r <= 2 * n; ++r) {
      unsigned char* p = puffer.data() + std::size_t(r - 1) * laenge;
      kbase::put_le32(p, std::uint32_t(daten));
      for (I8 i = 1; i <= n; ++i) kbase::put_f64(p + 4 + 8 * (i - 1), t(r, i));
      kbase::put_le32(p + 4 + daten, std::uint32_t(daten));
    }
    if (kbase::unit_write_records(einheit, byte, puffer.data(), puffer.size()) != 0) {
      schreibfehler("vfu");
      return fehler(lauf.c_str());
    }
    byte += I8(puffer.size());
  }
  // Only this close puts the new file in place of the old one, so its failure counts as a failure
  // of the run.
  if (datei && zwischendatei_abschliessen(einheit, "vfu") != 0) return fehler(lauf.c_str());
  bericht_liste("Überlagerung Verformungen normal beendet");
  return 0;
}

// --- Plate springs ---------------------------------------------------------

int federn(bool methode2) {
  // Goes through the groups in model order and gathers the tables of all plate springs in x, which
  // is stored once at the end. The element-result unit is only read here and stays open on success
  // and on failure.
  const auto& m = BEMESS_MODELL;
  constexpr I8 n = 3;
  Tabelle eigene;
  auto fehler = [&] {
    GKSERR(methode2 ? "<FEDLL>, BemFederUeberlagerung2" : "<FEDLL>, prfeder");
    if (methode2) UEB_FREIGEBEN();
    return 1;
  };
  if (bericht_kopf(methode2 ? "Überlagere Federn (BemFederUeberlagerung2)"
                            : "Überlagere Federn (BemFederUeberlagerung)") != 0)
    return fehler();
  const I8 lastfaelle = m.nlf;
  const std::size_t gruppen = std::size_t(std::max<I8>(m.numeg, 0));
  // The arrays are indexed from 1, and gpoint is also read at g + 1. With two groups, gruppen_typ
  // and numegr need at least 3 entries and gpoint at least 4.
  if (m.gruppen_typ.size() <= gruppen || m.gpoint.size() <= gruppen + 1 || m.numegr.size() <= gruppen)
    return fehler();
  // X(r, i, e) of every spring of every spring group, in model order.
  std::vector<double> x;
  bool gefunden = false;
  UMHUELLENDEN_TABELLE t;
  unsigned char puffer[12];
  for (I8 g = 1; g <= m.numeg; ++g) {
    if (m.gruppen_typ[std::size_t(g)] != kFedertyp) continue;
    gefunden = true;
    titel("Überlagerung der Federreaktionen");
    const I8 anzahl = m.gpoint[std::size_t(g + 1)] - m.gpoint[std::size_t(g)];
    // The load-case count is checked only once a spring group is met, so a model without springs
    // passes even with none. The second method's tables are allocated and freed for each spring
    // group.
    if (lastfaelle < 1 || !werte_anlegen(methode2, eigene, n, lastfaelle)) return fehler();
    Tabelle& v = werte(methode2, eigene);
    kdialog::Fortschritt fortschritt;
    for (I8 e = 1; e <= anzahl; ++e) {
      kshell::fenster_bedienen();
      fortschritt.zeigen(nummer_text("Feder Nr.", e));
      for (I8 l = 1; l <= lastfaelle; ++l) {
        // The file holds all elements of load case 1, then all of load case 2, and so on. With 500
        // elements and a group starting at element 401, its third spring in load case 2 is record
        // 500 + 401 + 3 - 1 = 903.
        const I8 satz = (l - 1) * m.nelemt + m.numegr[std::size_t(g)] + e - 1;
        // Reads just the first 12 bytes of the record, the three spring values.
        if (kbase::unit_read_records(kEinheitMom, satz, puffer, sizeof puffer) != 0) return fehler();
        for (I8 i = 1; i <= n; ++i) v(i, l) = kbase::get_f32(puffer + 4 * (i - 1));
      }
      item_ueberlagern(methode2, &FEDKUEB, v, n, t);
      // Same order as for the supports, row fastest and then component, giving 18 values per
      // spring.
      for (I8 i = 1; i <= n; ++i)
        for (I8 r = 1; r <= 2 * n; ++r) x.push_back(t(r, i));
    }
    if (methode2) UEB_FREIGEBEN();
  }
  // Without a spring group the store is not called at all, so existing contents under the key
  // stay.
  if (gefunden && FMPUTR(x.data(), I8(x.size()), kSchluesselFeder, m.fm_datei) != 0) {
    schreibfehler("sul");
    return fehler();
  }
  bericht_liste("Überlagerung Federn normal beendet");
  return 0;
}

}  // namespace
}  // namespace kfebem

int BemLagerUeberlagerung() { return kfebem::lager(false); }
int BemLagerUeberlagerung2() { return kfebem::lager(true); }
int BemVerformUeberlagerung() { return kfebem::verformungen(false); }
int BemVerformUeberlagerung2() { return kfebem::verformungen(true); }
int BemFederUeberlagerung() { return kfebem::federn(false); }
int BemFederUeberlagerung2() { return kfebem::federn(true); }

// Starts the enumeration with LAGUEB1 as the level routine. The displacement and spring pairs
// below are built alike.
int LAGUEB(const kfebem::Tabelle& v, UMHUELLENDEN_TABELLE& t, const std::int64_t& n) {
  kfebem::methode1(v, n, t, &LAGUEB1);
  return 0;
}
int LAGUEB1(const std::int64_t& letzter, const double* summe, const kfebem::Tabelle& v, UMHUELLENDEN_TABELLE& t,
            const kfebem::Gruppenflaggen& flaggen, const std::int64_t& n) {
  // Hands itself on as the routine for the next level, so the descent stays within the same
  // family; each level routine must pass its own name here.
  return kfebem::methode1_stufe(&LAGUEB1, letzter, summe, v, t, flaggen, n);
}
int DISPUEB(const kfebem::Tabelle& v, UMHUELLENDEN_TABELLE& t, const std::int64_t& n) {
  kfebem::methode1(v, n, t, &DISPUEB1);
  return 0;
}
int DISPUEB1(const std::int64_t& letzter, const double* summe, const kfebem::Tabelle& v, UMHUELLENDEN_TABELLE& t,
             const kfebem::Gruppenflaggen& flaggen, const std::int64_t& n) {
  return kfebem::methode1_stufe(&DISPUEB1, letzter, summe, v, t, flaggen, n);
}
// The level routine of this one is FEDUEB1, spelled without the K.
int FEDKUEB(const kfebem::Tabelle& v, UMHUELLENDEN_TABELLE& t, const std::int64_t& n) {
  kfebem::methode1(v, n, t, &FEDUEB1);
  return 0;
}
int FEDUEB1(const std::int64_t& letzter, const double* summe, const kfebem::Tabelle& v, UMHUELLENDEN_TABELLE& t,
            const kfebem::Gruppenflaggen& flaggen, const std::int64_t& n) {
  return kfebem::methode1_stufe(&FEDUEB1, letzter, summe, v, t, flaggen, n);
}
