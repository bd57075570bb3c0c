#include "drawing/identisch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "core/drawdb/dispatch.h"
#include "core/drawdb/elemfield.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/services.h"
#include "dialogue/meldezeile.h"
#include "drawing/gemeinsam.h"
#include "drawing/punktwahl.h"
#include "graphics/geraet.h"
#include "plans/check.h"
#include "platform/eingabe.h"

namespace kzeichnen {
double IDENT_FANGWEITE = 0.01;

namespace {

// Input typed meanwhile stays queued for the next prompt.
bool escape() { return kshell::escape_abfragen(); }

struct Zelle {
  std::int64_t x, y;
  bool operator==(const Zelle&) const = default;
};
struct ZellenHash {
  std::size_t operator()(const Zelle& z) const {
    return std::hash<std::int64_t>()(z.x * 73856093 ^ z.y * 19349663);
  }
};

// The identity key of an element, or false when its type is never compared.
bool schluessel(std::int64_t r, std::array<std::int64_t, 5>& k) {
  const std::int64_t t = E_FELD.typ(r);
  k = {t, 0, 0, 0, 0};
  switch (t) {
    case 10:
    case 520: k[1] = E_FELD.I(r, 7); return true;
    case 20:
    case 320:
    case 510:
      k[1] = std::min(E_FELD.I(r, 7), E_FELD.I(r, 8));
      k[2] = std::max(E_FELD.I(r, 7), E_FELD.I(r, 8));
      return true;
    case 70:
      k[1] = E_FELD.I(r, 9);
      return k[1] > 0;
    case 310:
      for (int c = 0; c < 4; ++c) k[static_cast<std::size_t>(c + 1)] = E_FELD.I(r, 7 + c);
      return true;
    default: return false;
  }
}
struct SchluesselHash {
  std::size_t operator()(const std::array<std::int64_t, 5>& k) const {
    std::size_t h = 0;
    for (auto v : k) h = h * 1000003u ^ std::hash<std::int64_t>()(v);
    return h;
  }
};

}  // namespace

std::int64_t identische_punkte_waehlen(double w, std::int64_t massstab, bool (*abbruch)()) {
  // Cells of width w: two candidates closer than w/2 lie in neighbouring
  // cells, and each point is compared with the earlier points of the nine
  // cells around it by the same test as the pairwise search.
  const double h = 0.5 * w;
  std::unordered_map<Zelle, std::vector<std::int64_t>, ZellenHash> gitter;
  std::int64_t anzahl = 0;
  for (std::int64_t j = 1; j <= P_FELD.anzahl; ++j) {
    if ((j & 1023) == 0 && abbruch && abbruch()) break;
    if (P_FELD.typ(j) != kdb::PT_PUNKT || P_FELD.I(j, 2) != massstab || P_FELD.I(j, 5) <= 0) continue;
    const double x = P_FELD.X(j), y = P_FELD.Y(j);
    const Zelle z{static_cast<std::int64_t>(std::floor(x / w)), static_cast<std::int64_t>(std::floor(y / w))};
    bool gleich = false;
    for (std::int64_t dx = -1; dx <= 1 && !gleich; ++dx)
      for (std::int64_t dy = -1; dy <= 1 && !gleich; ++dy) {
        const auto it = gitter.find({z.x + dx, z.y + dy});
        if (it == gitter.end()) continue;
        for (std::int64_t i : it->second)
          if (std::abs(P_FELD.X(i) - x) < h && std::abs(P_FELD.Y(i) - y) < h) {
            gleich = true;
            break;
          }
      }
    if (gleich) {
      P_FELD.I(j, 3) |= std::int64_t{1} << CBIT.selektiert;
      ++anzahl;
    }
    gitter[z].push_back(j);
  }
  return anzahl;
}

std::int64_t identische_elemente_waehlen(bool (*abbruch)()) {
  std::unordered_map<std::array<std::int64_t, 5>, std::int64_t, SchluesselHash> gesehen;
  std::int64_t anzahl = 0;
  kdialog::Fortschritt fortschritt;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    if ((r & 1023) == 0) {
      fortschritt.zeigen("Schleife" + std::to_string(r));
      if (abbruch && abbruch()) break;
    }
    const std::int64_t t = E_FELD.typ(r);
    if (t < 10 || t > 900 || E_FELD.I(r, 6) <= 0) continue;
    std::array<std::int64_t, 5> k{};
    if (!schluessel(r, k)) continue;
    if (!gesehen.emplace(k, r).second) {
      ELEM_EINZELN_MARKIEREN(2, r);
      ++anzahl;
    }
  }
  return anzahl;
}

}  // namespace kzeichnen

using namespace kzeichnen;

int IDENT_ELEMENTE() {
  if (CHECK(1) != 0) return 1;
  OUT22(0, txt(3464, "Bitte kurz warten"));
  const std::int64_t n = identische_elemente_waehlen(&escape);
  if (AELEM(1) != 0) return 1;
  if (n > 0)
    fehler(3762, "Achtung: Selektierte Elemente sind identisch!");
  else
    info(txt(3763, "Es wurden keine identischen Elemente gefunden."));
  return 0;
}

int IDENT_PUNKTE() {
  if (CHECK(1) != 0) return 1;
  if (zahl(1129, "Fangweite (m)", IDENT_FANGWEITE, 1e-9, 1e6, 4) != 0) return 0;
  OUT22(0, txt(3464, "Bitte kurz warten"));
  const std::int64_t n = identische_punkte_waehlen(IDENT_FANGWEITE, kdb::current_scale(), &escape);
  SELPKTAUS();
  if (n > 0)
    fehler(1130, "Achtung: Selektierte Punkte sind identisch!");
  else
    info(txt(1131, "Es wurden keine identischen Punkte gefunden."));
  return 0;
}
