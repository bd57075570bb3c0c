#include "frame/befehlshilfe.h"

#include "core/drawdb/creators.h"
#include "dialogue/pick.h"
#include "dialogue/punkte.h"
#include "drawing/gemeinsam.h"
#include "frame/lagerbefehle.h"
#include "frame/lastbefehle.h"
#include "frame/stabbefehle.h"
#include "frame/knoten_vereinen.h"
#include "frame/wandscheiben.h"

namespace krahmen {

ErgebnisAnzeige ERGEBNIS_ANZEIGE;

std::int64_t anzeige_kennung() { return ERGEBNIS_ANZEIGE.kennung ? ERGEBNIS_ANZEIGE.kennung() : 1; }

std::int64_t element_picken(std::int64_t nr, std::string_view text, std::int64_t typ, double& x, double& y,
                            bool warnen) {
  const std::string prompt = kzeichnen::txt(nr, text);
  for (;;) {
    INILOC_PICK(x, y);
    std::int64_t zeile = 0, gepickt = 0, id = 0, objekt = 0, gruppe = 0;
    gefragt(BSPICKLC(prompt, zeile, gepickt, id, objekt, gruppe, x, y, 1));
    if (gepickt == typ) return zeile;
    if (warnen) CHECK_TYP(typ, gepickt);
  }
}

std::int64_t punkt_fangen(std::int64_t nr, std::string_view text, double& x, double& y) {
  double x0 = 0, y0 = 0;
  INILOC(x0, y0);
  x = x0, y = y0;
  std::int64_t p = 0;
  gefragt(BSFANG(kzeichnen::txt(nr, text), x, y, p, x0, y0, 1));
  return p;
}

}  // namespace krahmen

namespace krahmen {

void befehle_anmelden() {
  stabbefehle_anmelden();
  lagerbefehle_anmelden();
  lastbefehle_anmelden();
  // Wall panels and node merging.
  wandscheiben_anmelden();
  knoten_vereinen_anmelden();
}

}  // namespace krahmen
