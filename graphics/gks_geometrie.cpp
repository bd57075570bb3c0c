/*
 * Connects the geometry routines to the hook tables KERN and ZEICHNUNG. Most are entered directly;
 * curves go through templates that copy the points into two shared buffers, and some database
 * routines through adapters that give them writable locals. Since the buffers are shared, a curve
 * call must finish before the next one starts.
 */
#include "graphics/gks_geometrie.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/drawdb/creators.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "graphics/ellipsen.h"
#include "graphics/fontwerkzeug.h"
#include "graphics/gks_haken.h"
#include "graphics/kurven.h"
#include "graphics/linientypen.h"
#include "graphics/schraffur.h"
#include "graphics/strichfont.h"
#include "graphics/strichtext.h"

namespace kgks {

namespace {

// The curve routines may write into their points (closing point, sorting):
// the hooks hand them a scratch copy with room for the closing point.
std::vector<double> kopie_x, kopie_y;
// A negative n counts as 0. Two zeroed slots follow the points: n = 4 gives 6 slots, with 4 and 5
// spare. The next call overwrites the contents and may move the buffers.
void kopieren(gint n, const double* x, const double* y) {
  const std::size_t m = std::size_t(std::max<gint>(n, 0));
  kopie_x.assign(m + 2, 0.0);
  kopie_y.assign(m + 2, 0.0);
  std::copy(x, x + m, kopie_x.begin());
  std::copy(y, y + m, kopie_y.begin());
}

// F is a template argument, so each instance is a plain function whose address fits a hook entry.
template <auto F>
void aus(const gint& n, const double* x, const double* y, const gint& g, const gint& N,
         const gint& f, const gint& t, const double& b) {
  kopieren(n, x, y);
  F(n, kopie_x.data(), kopie_y.data(), g, N, f, t, b);
}

// Only the points are copied; d is the caller's own variable.
template <auto F>
void di(const gint& n, const double* x, const double* y, const gint& g, const gint& N,
        const double& px, const double& py, double& d) {
  kopieren(n, x, y);
  F(n, kopie_x.data(), kopie_y.data(), g, N, px, py, d);
}

int objbeg(gint& n) { return OBJBEG(n); }

// The font tool's elements: marks and labels at a point the tool keeps.
int marke(gint& zeile, gint& punkt, const double& x, const double& y) {
  double px = x, py = y;
  return MARKE(zeile, punkt, px, py);
}
int texte(gint& zeile, const gint& punkt, const double& x, const double& y, const gint& winkel,
          const gint& bezug, std::string_view text) {
  // Unlike in marke, the point number is copied too, so the caller's stays unchanged.
  gint p = punkt, b = bezug;
  double px = x, py = y, w = double(winkel);
  return TEXTE(zeile, p, px, py, w, b, text);
}

}  // namespace

// Leaves q_fontname and stiftdatei untouched, so their owners may fill them before or after.
void geometrie_eintragen() {
  KernHaken& K = KERN;
  K.gkltpl = GKLTPL;
  K.gkltsc = GKLTSC;
  K.gkhasc = GKHASC;
  K.gkhatc = GKHATC;
  K.gkmkau = GKMKAU;
  K.gkkrau = GKKRAU;
  K.gkelau = GKELAU;
  K.gkbzau = aus<GKBZAU>;
  K.gkcuau = aus<GKCUAU>;
  K.gkspau = aus<GKSPAU>;
  K.gkbzdi = di<GKBZDI>;
  K.gkcudi = di<GKCUDI>;
  K.gkspdi = di<GKSPDI>;
  K.gktxst = GKTXST;
  K.gktxau = GKTXAU;
  K.gktxex = GKTXEX;
  K.gktxbl = strichtext_grundlinie;
  K.fonts_init = fonts_starten;
  ZeichnungHaken& Z = ZEICHNUNG;
  Z.save_attributes = SAVE_ATTRIBUTES;
  Z.restore_attributes = RESTORE_ATTRIBUTES;
  Z.objbeg = objbeg;
  Z.objend = OBJEND;
  Z.sv_kaatt = [](const gint& t, const gint& f, const gint& b) { SV_KAATT(t, f, b); };
  Z.kante_poly = KANTE_POLY;
  Z.marke = marke;
  Z.texte = texte;
}

}  // namespace kgks
