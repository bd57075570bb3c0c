#include "fe/bemessung/elementmomente.h"

#include <algorithm>
#include <vector>

#include "core/base/lebytes.h"
#include "core/base/units.h"
#include "core/system/errorfile.h"
#include "fe/bemessung/zustand.h"

namespace {
using I8 = std::int64_t;

I8 satzanzahl() { return BEMESS_MODELL.nelemt * BEMESS_MODELL.nlf; }

// The words of record k, or nullptr after the error-file line when k is
// outside the file.
const float* satz_im_block(const float* block, I8 w, I8 k, const char* meldung) {
  const I8 anzahl = satzanzahl();
  if (k <= 0 || k > anzahl) {
    GKS2IERR(meldung, k, anzahl);
    return nullptr;
  }
  return block + (k - 1) * w;
}
// Record k's w words into its place in the block.
void uebernehmen(float* block, I8 w, I8 k, const unsigned char* satz) {
  float* ziel = block + (k - 1) * w;
  for (I8 j = 0; j < w; ++j) ziel[j] = kbase::get_f32(satz + 4 * j);
}
}  // namespace

int bem_lesmom(float* block, const std::int64_t& w, const std::int64_t& einheit) {
  const I8 anzahl = satzanzahl();
  if (anzahl < 1) return 0;
  const auto bytes = static_cast<std::size_t>(4 * w);
  const int u = static_cast<int>(einheit);
  // The records in runs of a few thousand, each run in one read (the
  // records lie `abstand` bytes apart, the last one read to its `bytes`);
  // a run that cannot be read whole is read record by record, so that the
  // copy stops at the failing record as it would alone, with the records
  // before it taken.
  const std::size_t abstand = kbase::unit_record_length(u);
  constexpr I8 kLauf = 4096;
  const auto lauflaenge = [&](I8 saetze) { return abstand * static_cast<std::size_t>(saetze - 1) + bytes; };
  std::vector<unsigned char> lauf(lauflaenge(std::min(anzahl, kLauf)));
  for (I8 erster = 1; erster <= anzahl; erster += kLauf) {
    const I8 saetze = std::min(kLauf, anzahl - erster + 1);
    if (abstand > 0 && kbase::unit_read_records(u, erster, lauf.data(), lauflaenge(saetze)) == 0) {
      for (I8 i = 0; i < saetze; ++i) uebernehmen(block, w, erster + i, lauf.data() + abstand * std::size_t(i));
      continue;
    }
    for (I8 i = erster; i < erster + saetze; ++i) {
      if (kbase::unit_read_records(u, i, lauf.data(), bytes) != 0) {
        GKSERR(" Fehler in bem_lesmom1");
        GKSERR(" Fehler in bem_lesmom");
        return 1;
      }
      uebernehmen(block, w, i, lauf.data());
    }
  }
  return 0;
}

int BEM_GETMOM(const float* block, const std::int64_t& w, double& mx, double& my, double& mxy, double& p, double& vx,
               double& vy, const std::int64_t& satz) {
  const float* s = satz_im_block(block, w, satz, "ERROR in BEM_GETMOM");
  if (!s) return 1;
  mx = s[0];
  my = s[1];
  mxy = s[2];
  p = s[6];
  vx = s[7];
  vy = s[8];
  return 0;
}

int BEM_GETMOMS(const float* block, const std::int64_t& w, double& sx, double& sy, double& txy,
                const std::int64_t& satz) {
  const float* s = satz_im_block(block, w, satz, "ERROR in BEM_GETMOMS");
  if (!s) return 1;
  sx = s[0];
  sy = s[1];
  txy = s[2];
  return 0;
}
