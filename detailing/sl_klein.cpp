// The small bending list on the plan: per position a circle with its number,
// count and diameter, the single length and a sketch, in columns below a
// corner; all sizes follow the list text height h.
#include <cmath>
#include <string>

#include "core/drawdb/creators.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "detailing/sl_listen.h"
#include "detailing/stahlliste.h"
#include "drawing/einheiten.h"
#include "graphics/primitive.h"
#include "reinforcement/bars/biegeform.h"
#include "reinforcement/meshes/liste.h"

namespace {
constexpr std::int64_t kGruppe = 203, kFolie = 801;
}

// Each position gets a cell 16 h wide and 8 h high, with circle, count and length on the left and
// a 6 h square sketch box from 8 h on.
int BIEGELISTE_KLEIN(const std::int64_t& spalten, const double& ecke_x, const double& ecke_y) {
  kstb::ListenFolie folie(kFolie);
  double n = 0.0;
  if (Q_ACTMAS(n) != 0 || !(n > 0.0)) return 1;
  LISTEN_LAYOUT.LISTE_FAKTOR = n / LISTEN_LAYOUT.LISTE_BEZUG;
  const double expansion = kstb::imperial() ? 0.5 : 0.7;
  auto schrift = [&](std::int64_t farbe, gint h, gint v) {
    SV_TXTATT(1, 0.0, farbe, h, v, kstb::listenschrift(), 0, expansion, 0.0, 2, 0, 0);
  };
  GSCHUP(0.0, 1.0);
  // The text preset has to be set before Q_TXHGT, which returns the height h that all sizes below
  // depend on.
  schrift(2, kAlLinks, kAlOben);
  double h = 0.0;
  Q_TXHGT(h);
  // Divided by the scale n, because the sketch takes its text height on paper while h is in plan
  // units.
  const double skizze_h = 0.7 * h / n;
  if (!folie.gruppe_beginnen(kGruppe)) return 1;
  if (SL_ERSTELLEN(1) != 0) return 1;
  SV_KAATT(1, 3, 3);
  SV_KRATT(1, 3, 3);
  const auto& s = STAHLLISTE;
  // At least one column, so the division below cannot be by zero.
  const std::int64_t k = std::max<std::int64_t>(spalten, 1);
  // Rounded up: ten positions in three columns give 12 / 3 = 4 a column, filled 4, 4 and 2. It is
  // 0 only for an empty schedule, where the loop with the remainder is not entered.
  const std::int64_t je_spalte = (s.n + k - 1) / k;
  double x = ecke_x, y = ecke_y;
  // The list is in plan mode for the sketches.
  const std::int64_t modus = LISTEN_LAYOUT.LISTE_MODUS;
  LISTEN_LAYOUT.LISTE_MODUS = 1;
  // Restores the list mode on every return, including the early ones inside the loop.
  struct Modus {
    std::int64_t m;
    ~Modus() { LISTEN_LAYOUT.LISTE_MODUS = m; }
  } zurueck{modus};
  for (std::int64_t i = 1; i <= s.n; ++i) {
    // With four a column, positions 5 and 9 start a new column at the top.
    if (i > 1 && (i - 1) % je_spalte == 0) {
      x += 16.0 * h;
      y = ecke_y;
    }
    std::int64_t iel = 0, p[3] = {0, 0, 0};
    double kx[4] = {x + 1.5 * h, 0, 0, 1.5 * h}, ky[4] = {y - 1.5 * h, 0, 0, 0};
    if (KREIS(iel, p, kx, ky, 3) != 0) return 1;
    auto text = [&](double tx, double ty, const std::string& t) {
      std::int64_t e = 0, pk = 0, ref = 0;
      double w = 0.0;
      return TEXTE(e, pk, tx, ty, w, ref, t) != 0;
    };
    schrift(2, kAlMitte, kAlHalb);
    if (text(x + 1.5 * h, y - 1.5 * h, kstb::ganz_text(s.T(i, SL_POS)))) return 1;
    schrift(1, kAlLinks, kAlHalb);
    if (text(x + 3.5 * h, y - 1.5 * h,
             kstb::ganz_text(s.T(i, SL_ANZAHL) * s.faktor) + std::string(1, SONDERZEICHEN.z[1]) +
                 kstb::zahl_text(s.T(i, SL_DM), 3)))
      return 1;
    schrift(1, kAlLinks, kAlUnten);
    if (text(x, y - 5.5 * h, "l = " + kstb::laenge_text(s.L1[std::size_t(i)], 0, 3))) return 1;
    const std::int64_t zeile = std::llround(s.T(i, SL_ZEILE));
    // Unlike in the other lists' sketch cells, an unreadable shape ends the list here with 1.
    if (BFLES(zeile) != 0 || BF_GEOMETRIE(zeile) != 0) return 1;
    BIEGEFORM_SKIZZE(6.0 * h, 6.0 * h, x + 8.0 * h, y - 6.0 * h, skizze_h, 1.5 * h);
    y -= 8.0 * h;
  }
  return 0;
}
