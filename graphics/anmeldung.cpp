#include "graphics/anmeldung.h"

#include "core/drawdb/planhooks.h"
#include "core/drawdb/services.h"
#include "graphics/bildaufbau.h"
#include "graphics/farben.h"
#include "graphics/gks.h"
#include "graphics/primitive.h"
#include "graphics/segmente.h"
#include "platform/zeichnen.h"

namespace kgks {

void dienste_anmelden() {
  auto& p = kdb::psvc;
  p.gsln = [](std::int64_t v) { GSLN(v); };
  p.gsplci = [](std::int64_t v) { GSPLCI(v); };
  p.gslwsc = [](double v) { GSLWSC(v); };
  p.gsltsc = [](double v) { GSLTSC(v); };
  p.gsmk = [](std::int64_t v) { GSMK(v); };
  p.gspmci = [](std::int64_t v) { GSPMCI(v); };
  p.gsmksc = [](double v) { GSMKSC(v); };
  p.gsmklwsc = [](double v) { GSMKLWSC(v); };
  p.gstxci = [](std::int64_t v) { GSTXCI(v); };
  p.gstxlw = [](double v) { GSTXLW(v); };
  p.gstxfp = [](std::int64_t font, std::int64_t fett, std::int64_t kursiv, std::int64_t zweit,
                std::int64_t unterstrichen) { GSTXFP(font, fett, kursiv, zweit, unterstrichen); };
  p.gschh = [](double v) { GSCHH(v); };
  p.gschsp = [](double v) { GSCHSP(v); };
  p.gschxp = [](double v) { GSCHXP(v); };
  p.gstxp = [](std::int64_t v) { GSTXP(v); };
  p.gstxal = [](std::int64_t h, std::int64_t v) { GSTXAL(h, v); };
  p.gschup = [](double x, double y) { GSCHUP(x, y); };
  p.gsfais = [](std::int64_t v) { GSFAIS(v); };
  p.gsfasi = [](std::int64_t v) { GSFASI(v); };
  p.gsfaci = [](std::int64_t v) { GSFACI(v); };
  p.gksfsn = [](std::int64_t v) { GKSFSN(v); };
  p.gksfsc = [](double v) { GKSFSC(v); };
  p.farbrgb = [](std::int64_t farbe, std::int64_t& r, std::int64_t& g, std::int64_t& b) {
    FARBRGB(farbe, r, g, b);
  };
  // The extent on the screen workstation: corners 1..4 of the text's box.
  p.gqtxx = [](std::string_view text, double x, double y, double* cx, double* cy) -> int {
    gint fehler = 1;
    double sx = 0.0, sy = 0.0, ex[5]{}, ey[5]{};
    GQTXX(1, x, y, text, fehler, sx, sy, ex, ey);
    for (int k = 0; k < 4; ++k) {
      cx[k] = ex[k];
      cy[k] = ey[k];
    }
    return fehler > 0 ? 1 : 0;
  };

  // Redraw of the plan and the status panel, fitting of a scale's window.
  p.planaus = [] { PLANAUS(); };
  p.statusaus = [] { STATUSAUS(); };
  p.setfenster = [](std::int64_t k, double& xmin, double& xmax, double& ymin, double& ymax) {
    SETFENSTER(k, xmin, xmax, ymin, ymax);
  };

  auto& s = kdb::svc;
  s.gselnt = [](std::int64_t t) { GSELNT(t); };
  s.gdsg = [](std::int64_t seg) { GDSG(seg); };
  s.w_s_direkt = [](std::int32_t schalter) { W_S_DIREKT(schalter); };
  s.w_bild_kopieren = [] { W_BILD_KOPIEREN(); };
}

}  // namespace kgks
