#include "fe/bemessung/elementmomente.h"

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
}  // namespace

int bem_lesmom(float* block, const std::int64_t& w, const std::int64_t& einheit) {
  const I8 anzahl = satzanzahl();
  if (anzahl < 1) return 0;
  const auto bytes = static_cast<std::size_t>(4 * w);
  std::vector<unsigned char> satz(bytes);
  for (I8 i = 1; i <= anzahl; ++i) {
    if (kbase::unit_read_records(static_cast<int>(einheit), i, satz.data(), bytes) != 0) {
      GKSERR(" Fehler in bem_lesmom1");
      GKSERR(" Fehler in bem_lesmom");
      return 1;
    }
    float* ziel = block + (i - 1) * w;
    for (I8 j = 0; j < w; ++j) ziel[j] = kbase::get_f32(satz.data() + 4 * j);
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
