#include "drawing/folienbefehle.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/marking.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/services.h"
#include "dialogue/auswahl.h"
#include "dialogue/zahlen.h"
#include "drawing/gemeinsam.h"
#include "graphics/segmente.h"
#include "plans/check.h"
#include "plans/folien.h"

namespace kzeichnen {
FolienVorgaben FOLIEN_VORGABEN;

namespace {

bool lebt(std::int64_t r) { return E_FELD.typ(r) > 0; }

// The visibility rule: the layer column's sign, the segment's visibility
// and detectability, the points' visible-user counters.
void verbergen(std::int64_t r) {
  E_FELD.I(r, 6) = -E_FELD.I(r, 6);
  GSVIS(r, 0);
  GSDTEC(r, 0);
  ELEMSICHT(r, -1);
}
void zeigen(std::int64_t r, bool punkte = true) {
  E_FELD.I(r, 6) = std::llabs(E_FELD.I(r, 6));
  GSVIS(r, 1);
  GSDTEC(r, 1);
  if (punkte) ELEMSICHT(r, 1);
}

int liste_waehlen(std::string_view titel, const std::vector<std::string>& namen, std::int64_t& index) {
  std::size_t len = 1;
  for (const auto& n : namen) len = std::max(len, n.size());
  std::string alle;
  for (const auto& n : namen) alle += kbase::pad(n, len);
  return BSWAHLD(titel, alle.data(), static_cast<std::int64_t>(len), static_cast<std::int64_t>(namen.size()),
                 index);
}

std::string folienname(std::int64_t nr) {
  std::string t;
  Q_FOLIENTEXT(nr, t);
  t = std::string(kbase::trim_right(t));
  if (t.empty()) t = txt(656, "Folie");
  return t + "_" + std::to_string(nr);
}

}  // namespace
}  // namespace kzeichnen

using namespace kzeichnen;

int QFOLIE(const std::int64_t& modus, std::string_view titel, std::int64_t& nummer) {
  if (CHECK(1) != 0) return 1;
  auto& v = FOLIEN_VORGABEN;
  if (modus == 0) {
    if (wahl(0, titel,
             {{702, "im_Plan_vorhandene_Folie_auswählen"}, {3420, "Foliennummer_eingeben"},
              {703, "Folie_aus_Folienliste_auswählen"}},
             v.methode) != 0)
      return 1;
  } else if (modus >= 1 && modus <= 3) {
    v.methode = modus;
  }
  if (v.methode == 2) {
    std::int64_t n = nummer;
    if (BSINTD(titel, n, 1, 999999) != 0) return 1;
    nummer = n;
    return 0;
  }
  if (v.methode == 3) {
    std::vector<std::string> namen;
    std::int64_t idx = 0;
    for (std::int64_t k = 1; k <= FOLIENLISTE.anzahl; ++k) {
      const std::int64_t nr = FOLIENLISTE.nummer[static_cast<std::size_t>(k)];
      namen.push_back(nr < 1 ? std::string(" ") : folienname(nr));
      if (nr == nummer && idx == 0) idx = k;
    }
    if (namen.empty()) return 1;
    if (liste_waehlen(txt(656, "Folie"), namen, idx) != 0) return 1;
    nummer = FOLIENLISTE.nummer[static_cast<std::size_t>(idx)];
    return 0;
  }
  std::vector<std::int64_t> benutzt(1000);
  std::int64_t n = 0;
  GET_PLAN_FOLIEN(1000, benutzt.data(), n);
  if (n < 1) {
    fehler(705, "Keine Folien vorhanden");
    return 1;
  }
  std::vector<std::string> namen;
  for (std::int64_t k = 0; k < n; ++k) namen.push_back(folienname(benutzt[static_cast<std::size_t>(k)]));
  std::int64_t idx = v.position;
  if (liste_waehlen(titel, namen, idx) != 0) return 1;
  v.position = idx;
  nummer = benutzt[static_cast<std::size_t>(idx - 1)];
  return 0;
}

int FOLIEUN(const std::int64_t& modus, const std::int64_t& wert, const std::int64_t& bis, std::int64_t& anzahl) {
  anzahl = 0;
  if (CHECK(1) != 0 || modus < 1 || modus > 5) return 1;
  auto passt = [&](std::int64_t r) {
    const std::int64_t f = E_FELD.I(r, 6);
    if (f <= 0) return false;  // hidden already (or no layer)
    switch (modus) {
      case 1: return lebt(r);
      case 2: return lebt(r) && f == wert;
      case 3: return E_FELD.typ(r) == wert;
      case 4: return lebt(r) && f >= wert && f <= bis;
      default: return r == wert;
    }
  };
  if (modus == 5) {
    if (E_FELD.in_use_range(wert) && passt(wert)) {
      verbergen(wert);
      anzahl = 1;
    }
    return 0;
  }
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r)
    if (passt(r)) {
      verbergen(r);
      ++anzahl;
    }
  return 0;
}

int FOLIESI(const std::int64_t& modus, const std::int64_t& wert, const std::int64_t& bis) {
  if (CHECK(1) != 0 || modus < 1 || modus > 4) return 1;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    const std::int64_t f = E_FELD.I(r, 6);
    if (f >= 0) continue;
    const std::int64_t a = -f;
    bool ja = false;
    switch (modus) {
      case 1: ja = lebt(r); break;
      case 2: ja = lebt(r) && a == wert; break;
      case 3: ja = E_FELD.typ(r) == wert; break;
      default: ja = lebt(r) && a >= wert && a <= bis; break;
    }
    if (ja) zeigen(r, modus != 1);
  }
  if (modus == 1)  // every point visible again
    for (std::int64_t p = 1; p <= P_FELD.anzahl; ++p) P_FELD.I(p, 5) = P_FELD.I(p, 4);
  return 0;
}

int FOLIEAEN(const std::int64_t& modus, const std::int64_t& wert, const std::int64_t& neu) {
  if (CHECK(1) != 0 || modus < 1 || modus > 3) return 1;
  const std::int64_t ziel = std::llabs(neu);
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    const std::int64_t f = E_FELD.I(r, 6);
    bool ja = false;
    switch (modus) {
      case 1: ja = E_FELD.typ(r) == wert; break;
      case 2: ja = lebt(r) && kdb::bit_an(E_FELD.I(r, 3), CBIT.selektiert); break;
      default: ja = lebt(r) && std::llabs(f) == wert; break;
    }
    if (ja) E_FELD.I(r, 6) = f < 0 ? -ziel : ziel;
  }
  return 0;
}
