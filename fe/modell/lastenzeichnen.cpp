// The drawing of FE loads: the symbol of the kind and the label.
#include <cmath>
#include <numbers>
#include <tuple>

#include "core/drawdb/attrword.h"
#include "core/drawdb/fields.h"
#include "core/system/fe_modell.h"
#include "drawing/gemeinsam.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/lasten.h"
#include "fe/modell/stift.h"
#include "graphics/primitive.h"

int FEPAUS(const std::int64_t& n) {
  if (n < 1) return 1;
  auto& a = FEP_AKTUELL;
  kzeichnen::segment_auf(n, 21);
  const kfe::Stift s = kfe::stift(n);
  gint fehler = 0;
  double h = 0;
  GQCHH(fehler, h);
  h *= FE_GLOBALS.zf_lasten;
  const std::int64_t modell = FE_MODELL.FE_MODELLART;
  const double x1 = a.x[1], y1 = a.y[1], x2 = a.x[2], y2 = a.y[2];
  double tx = 0, ty = 0, winkel = 0;
  bool beschriften = true;
  switch (a.art) {
    case 1: {
      double x[8] = {x1, x1 + h, x1 + 0.2 * h, x1 + 0.2 * h, x1 - 0.2 * h, x1 - 0.2 * h, x1 - h, x1};
      double y[8] = {y1, y1 + h, y1 + h, y1 + 5 * h, y1 + 5 * h, y1 + h, y1 + h, y1};
      // On a membrane the arrow points the way the load acts: a positive
      // horizontal load to the right, a positive vertical load downwards
      // (as the self weight), a negative one the other way.
      double w = 0.35;
      if (modell == 1) w = (a.richtung == 1 ? std::numbers::pi / 2.0 : 0.0) + (a.wert1 < 0.0 ? std::numbers::pi : 0.0);
      kfe::drehen(8, x, y, x1, y1, w);
      s.linie(8, x, y);
      const double dx = x[5] - x[4], dy = y[5] - y[4], l = std::hypot(dx, dy);
      if (l > 0.0) GSCHUP(-dy / l, dx / l);
      GSTXAL(kAlRechts, kAlUnten);
      tx = x[2], ty = y[2];
      break;
    }
    case 2:
    case 5: {
      const double dx = x2 - x1, dy = y2 - y1, l = std::hypot(dx, dy);
      const double ex = l > 0 ? dx / l : 1.0, ey = l > 0 ? dy / l : 0.0;
      bool unten = true;
      if (modell == 0) {
        const double wx = 0.25 * h * ey, wy = -0.25 * h * ex;
        const double x[5] = {x1 + wx, x2 + wx, x2 - wx, x1 - wx, x1 + wx};
        const double y[5] = {y1 + wy, y2 + wy, y2 - wy, y1 - wy, y1 + wy};
        s.linie(5, x, y);
        tx = (x1 + x2) / 2.0 - 0.25 * h * ey;
        ty = (y1 + y2) / 2.0 + 0.25 * h * ex;
      } else {
        // The band stands on the side from which the resultant pushes
        // (above the line for a downward vertical load, left of it for a
        // horizontal load to the right), the arrow at each end points the
        // way its own value acts: towards the line, or away from it where
        // the value has the other sign.
        const bool gegen = a.wert1 + a.wert2 < 0.0;
        const double seite = gegen ? -1.0 : 1.0;
        const double dxr = (a.richtung == 1 ? -1.0 : 0.0) * seite, dyr = (a.richtung == 1 ? 0.0 : 1.0) * seite;
        const double x[5] = {x1 + h * dxr, x2 + h * dxr, x2 + 2.7 * h * dxr, x1 + 2.7 * h * dxr, x1 + h * dxr};
        const double y[5] = {y1 + h * dyr, y2 + h * dyr, y2 + 2.7 * h * dyr, y1 + 2.7 * h * dyr, y1 + h * dyr};
        s.linie(5, x, y);
        for (const auto& [px, py, wert] : {std::tuple{x1, y1, a.wert1}, std::tuple{x2, y2, a.wert2}}) {
          const bool weg = wert != 0.0 && (wert < 0.0) != gegen;
          const double spitze = weg ? 2.7 : 1.0, basis = weg ? 1.95 : 1.75;
          const double sx = px + spitze * h * dxr, sy = py + spitze * h * dyr;
          const double bx = px + basis * h * dxr, by = py + basis * h * dyr;
          const double qx = -dyr * 0.25 * h, qy = dxr * 0.25 * h;
          const double ax[4] = {sx, bx + qx, bx - qx, sx}, ay[4] = {sy, by + qy, by - qy, sy};
          s.linie(4, ax, ay);
        }
        tx = (x1 + x2) / 2.0 + h * dxr;
        ty = (y1 + y2) / 2.0 + h * dyr;
        // The label reaches on from the band's edge away from the line: up
        // its up vector (the line's left) where that points away from the
        // line, down it where the line was drawn the other way.
        const double quer = -ey * dxr + ex * dyr;
        unten = quer != 0.0 ? quer > 0.0 : !gegen;
      }
      GSCHUP(-ey, ex);
      GSTXAL(kAlMitte, unten ? kAlUnten : kAlOben);
      winkel = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
      break;
    }
    case 3:
    case 4: {
      const int m = static_cast<int>(a.anzahl) + 1;
      if (FE_GLOBALS.FE_LASTSCHRAFFUR == 1 && a.lastfall > 1) {
        const gint stil = GKS_ATTRIBUTE.fuellstil, index = GKS_ATTRIBUTE.fuellindex,
                   farbe = GKS_ATTRIBUTE.fuellfarbe;
        GSFACI(a.lastfall);
        GSFASI(5);
        GSFAIS(CIIVOR.IS[4]);
        GFA(m, &a.x[1], &a.y[1]);
        GSFAIS(stil);
        GSFASI(index);
        GSFACI(farbe);
      }
      s.linie(m, &a.x[1], &a.y[1]);
      double f = 0, sx = 0, sy = 0;
      for (int i = 1; i < m; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const double c = a.x[k] * a.y[k + 1] - a.x[k + 1] * a.y[k];
        f += c;
        sx += (a.x[k] + a.x[k + 1]) * c;
        sy += (a.y[k] + a.y[k + 1]) * c;
      }
      if (std::fabs(f) > 1e-12) {
        tx = sx / (3.0 * f), ty = sy / (3.0 * f);
      } else {
        tx = x1, ty = y1;
      }
      GSCHUP(0.0, 1.0);
      GSTXAL(kAlMitte, kAlHalb);
      break;
    }
    default: beschriften = false; break;
  }
  if (beschriften) {
    a.text = kfe::last_text(a);
    a.text_x = tx + a.text_dx;
    a.text_y = ty + a.text_dy;
    s.text(a.text, a.text_x, a.text_y, winkel);
  }
  kzeichnen::segment_zu();
  return 0;
}
