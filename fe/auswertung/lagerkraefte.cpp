/*
 * Writes one support-reaction component as a number at each supported node and lets the user place
 * a heading. PLLAGKR asks for the load step or combination, opens the plan object, loads the table
 * that gives each node its support number, and then takes one of two ways: the envelope table from
 * the model database, or the step table read through LagDatei. Both ways hand a lookup by support
 * number to the same writing loop. The answers stay in LAGERKRAFT_WAHL as presets for the next
 * call.
 */
#include "fe/auswertung/lagerkraefte.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/units.h"
#include "core/system/errorfile.h"
#include "dialogue/auswahl.h"
#include "dialogue/meldezeile.h"
#include "dialogue/zahlen.h"
#include "fe/auswertung/einstellungen.h"
#include "fe/auswertung/plotelemente.h"
#include "fe/auswertung/texte.h"
#include "fe/auswertung/zustand.h"
#include "graphics/segmente.h"
#include "solver/libs/recfile.h"

namespace kausw {

LagerkraftWahl LAGERKRAFT_WAHL;

std::string lagerkraft_text(double wert) {
  return zahl(wert, kraft_dezimalen(wert));
}

}  // namespace kausw

namespace {

using I8 = std::int64_t;
using kausw::txt;

struct Text {
  I8 nr;
  const char* eingebaut;
};

// The order is that of the rows in the envelope table: row 2c - 1 is the maximum and row 2c the
// minimum of component c, so row 5 is max.Az. The chosen list position is used directly as the
// row.
constexpr Text kZeilen[12] = {{6718, "max.Ax"}, {6719, "min.Ax"}, {6720, "max.Ay"}, {6721, "min.Ay"},
                              {6722, "max.Az"}, {6723, "min.Az"}, {6724, "max.Mx"}, {6725, "min.Mx"},
                              {6726, "max.My"}, {6727, "min.My"}, {6728, "max.Mz"}, {6729, "min.Mz"}};
// Position c here, in kSchritt and in kZugehoerig means the same component, so the three tables
// must keep one order.
constexpr Text kKomponenten[6] = {{6730, "Ax"}, {6731, "Ay"}, {6732, "Az"}, {6733, "Mx"}, {6734, "My"}, {6735, "Mz"}};
constexpr Text kSchritt[6] = {{6736, "Auflagerkräfte Ax(kN), Lastfall"},   {6737, "Auflagerkräfte Ay(kN), Lastfall"},
                              {6738, "Auflagerkräfte Az(kN), Lastfall"},   {6739, "Auflagermomente Mx(kNm), Lastfall"},
                              {6740, "Auflagermomente My(kNm), Lastfall"}, {6741, "Auflagermomente Mz(kNm), Lastfall"}};
constexpr Text kZugehoerig[6] = {{6743, ", zug.Ax(kN)"}, {6744, ", zug.Ay(kN)"},  {6745, ", zug.Az(kN)"},
                                 {6746, ", zug.Mx(kNm)"}, {6747, ", zug.My(kNm)"}, {6748, ", zug.Mz(kNm)"}};

// A choice of the first n texts of the table, the kept answer preselected.
int auswahl(I8 titelnr, const char* titel, const Text* texte, I8 n, I8& wahl) {
  constexpr std::size_t kEintrag = 80;
  // The entries are fields of 80 characters padded with blanks, without a terminator; a longer
  // text is cut.
  std::vector<char> puffer(static_cast<std::size_t>(n) * kEintrag, ' ');
  for (I8 i = 0; i < n; ++i) {
    const std::string t = txt(texte[i].nr, texte[i].eingebaut);
    std::memcpy(puffer.data() + i * kEintrag, t.data(), std::min(t.size(), kEintrag));
  }
  // The kept answer may come from a model with more directions, so it is brought into the range of
  // this list. It is replaced only once the choice has succeeded.
  I8 w = std::clamp<I8>(wahl, 1, n);
  if (BSWAHLD(txt(titelnr, titel), puffer.data(), static_cast<I8>(kEintrag), n, w) != 0) return 1;
  wahl = w;
  return 0;
}

// The support-reaction file on the unit of the result files, closed on
// every way out.
class LagDatei {
 public:
  explicit LagDatei(int einheit) : einheit_(einheit) {}
  ~LagDatei() {
    if (offen_) kbase::unit_close(einheit_);
  }
  LagDatei(const LagDatei&) = delete;
  LagDatei& operator=(const LagDatei&) = delete;
  // Records 1..n of S x d reals into tabelle; false when the file cannot be
  // opened or is shorter.
  bool lesen(I8 S, I8 d, I8 n, std::vector<float>& tabelle) {
    // One record holds one load step: d four-byte reals for each of S supports, so S = 3 and d = 6
    // give 72 bytes. All n records are fetched by a single read starting at record 1.
    kbase::unit_options o;
    o.access = kbase::unit_access::direct;
    o.status = kbase::unit_status::old_file;
    o.record_length = static_cast<std::size_t>(4 * S * d);
    o.read_only = true;
    if (kbase::unit_open(einheit_, kausw::arbeitsname("lag"), o) != 0) return false;
    // Set only while the unit is open, so that the destructor closes it if the allocation below
    // throws, and does not close it a second time after the normal end.
    offen_ = true;
    tabelle.assign(static_cast<std::size_t>(n * S * d), 0.0f);
    const bool gut = kbase::unit_read_records(einheit_, 1, tabelle.data(), tabelle.size() * 4) == 0;
    offen_ = false;
    // The close stands first in the condition so that it also runs after a failed read.
    return kbase::unit_close(einheit_) == 0 && gut;
  }

 private:
  int einheit_;
  bool offen_ = false;
};

int fehler() {
  GKSINFO("<AUSW> PLLAGKR");
  return 1;
}

}  // namespace

int PLLAGKR(const double* xp, const double* yp) {
  const auto& z = AUSW_ZUSTAND;
  auto& wahl = kausw::LAGERKRAFT_WAHL;
  const I8 S = z.lager_knoten(), n = z.nlstep(), d = z.MAXNDF, numnp = z.numnp();
  if (S <= 0) {
    OUT24(txt(6717, "Keine Lager vorhanden"));
    return 1;
  }
  // The lists offer only what the model's d directions hold.
  const I8 komponenten = std::min<I8>(d, 6), zeilen = std::min<I8>(2 * d, 12);
  if (komponenten < 1) return fehler();
  const bool eigenformen = z.ISTADY() == 3;
  // Step n + 1 stands for the load-case combination; it does not exist for eigenmodes, where the
  // range ends at n.
  I8 fall = std::clamp<I8>(wahl.fall, 1, eigenformen ? std::max<I8>(n, 1) : n + 1);
  if (eigenformen) {
    // Cancelling leaves before the answer is stored and before a plan object is begun, and is no
    // failure.
    if (BSINTD(txt(6662, "Welcher Lastschritt (Eigenform)"), fall, 1, std::max<I8>(n, 1)) != 0) return 0;
  } else if (AW_LASTFALL_WAHL(fall, n) != 0) {
    return 0;
  }
  wahl.fall = fall;
  kausw::PlotObjekt objekt;
  if (objekt.beginnen() != 0) return fehler();
  AW_TEXTATT(0, z.texthoehe * z.zahlenfaktor, 1, 1, CTXAL.ausrichtung[2], CTXAL.ausrichtung[6], 0, 0.6, 0.0);
  std::vector<I8> lager;
  try {
    lager.assign(static_cast<std::size_t>(std::max<I8>(numnp, 1)), 0);
  } catch (const std::bad_alloc&) {
    OUT24(kbase::L1("Nicht genügend Kernspeicher für Ausgabe (PLLAGKR)"));
    return fehler();
  }
  // Entry k - 1 is the support number of node k; a number outside 1..S marks a node that gets no
  // label.
  if (FMGETI(lager.data(), numnp, 10, z.fm_datei) != 0) return fehler();
  // wert_von maps a support number to its value, which keeps the loop independent of the table's
  // layout. The paper points start at index 1, the support numbers at 0.
  auto schreiben = [&](auto wert_von) {
    for (I8 k = 1; k <= numnp; ++k) {
      const I8 s = lager[static_cast<std::size_t>(k - 1)];
      if (s >= 1 && s <= S) AW_TEXTE(xp[k], yp[k], kausw::lagerkraft_text(wert_von(s)), 0.0);
    }
  };
  std::string kopf;
  if (!eigenformen && fall == n + 1) {
    // The envelope table A(row, component, support): 2d rows, d components.
    const I8 anzahl = S * 2 * d * d;
    // The stored length under key 11 is compared first, so a model without a full envelope table
    // is refused before the memory is requested and the lists are shown.
    auto& h = dfms.h[static_cast<std::size_t>(std::clamp<I8>(z.fm_datei, 1, kFmHandles))];
    if (h.state != dfms_handle_t::ready || h.C(11) < anzahl) return fehler();
    std::vector<double> a;
    try {
      a.assign(static_cast<std::size_t>(anzahl), 0.0);
    } catch (const std::bad_alloc&) {
      OUT24(kbase::L1("Nicht genügend Kernspeicher für Ausgabe (PLLAGKR)"));
      return fehler();
    }
    if (FMGETR(a.data(), anzahl, 11, z.fm_datei) != 0) return fehler();
    if (auswahl(7016, "Lastfallkombination", kZeilen, zeilen, wahl.zeile) != 0) return fehler();
    if (auswahl(7017, "Lagerreaktion", kKomponenten, komponenten, wahl.komponente) != 0) return fehler();
    const I8 r = wahl.zeile, c = wahl.komponente;
    // The row runs fastest, then the component, then the support: with d = 6, support 2, component
    // 3 and row 5 lie at 72 + 24 + 4 = 100.
    schreiben([&](I8 s) { return a[static_cast<std::size_t>((s - 1) * 2 * d * d + (c - 1) * 2 * d + r - 1)]; });
    // Row 5 with component 4 gives, in the built-in wording, "Auflagerreaktionen für LFK max.Az,
    // zug.Mx(kNm), GZT".
    kopf = txt(6742, "Auflagerreaktionen für LFK") + " " + txt(kZeilen[r - 1].nr, kZeilen[r - 1].eingebaut) +
           txt(kZugehoerig[c - 1].nr, kZugehoerig[c - 1].eingebaut) + txt(6682, ", GZT");
  } else {
    if (auswahl(7017, "Lagerreaktion", kKomponenten, komponenten, wahl.komponente) != 0) return fehler();
    std::vector<float> t;
    LagDatei lag(static_cast<int>(z.einheit_ver));
    if (!lag.lesen(S, d, n, t)) return fehler();
    const I8 c = wahl.komponente;
    // The component runs fastest, then the support, then the step: with S = 3 and d = 6, step 2,
    // support 1, component 3 lie at 18 + 0 + 2 = 20.
    schreiben([&](I8 s) { return static_cast<double>(t[static_cast<std::size_t>((fall - 1) * S * d + (s - 1) * d + c - 1)]); });
    kopf = txt(kSchritt[c - 1].nr, kSchritt[c - 1].eingebaut) + " " + std::to_string(fall) + txt(6704, ", GZG");
  }
  AW_TEXTPUNKT(kopf);
  return 0;
}
