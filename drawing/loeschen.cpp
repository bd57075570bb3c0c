#include "drawing/loeschen.h"

#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "dialogue/pick.h"
#include "drawing/gemeinsam.h"
#include "plans/check.h"

namespace kzeichnen {
LoeschVorgaben LOESCH_VORGABEN;
}

using namespace kzeichnen;

int ELEMENTE_LOESCHEN() {
  if (CHECK(1) != 0) return 1;
  auto& v = LOESCH_VORGABEN;
  if (wahl(979, "löschen",
           {{980, "Elemente picken"}, {981, "selektierte Elemente"}, {982, "nicht selektierte Elemente"}},
           v.wahl) != 0)
    return 0;
  if (v.wahl == 2 || v.wahl == 3) {
    std::int64_t ja = 1;
    if (v.wahl == 2 ? wahl(983, "selekt. Elemente wirklich löschen ?", {{0, "JA"}, {0, "NEIN"}}, ja) != 0
                    : wahl(984, "NICHT selekt. Elemente wirklich löschen ?", {{0, "JA"}, {0, "NEIN"}}, ja) != 0)
      return 0;
    if (ja != 1) return 0;
    return LOEELEM(0, v.wahl == 2 ? 2 : 4) != 0 ? 1 : 0;
  }
  for (;;) {
    std::int64_t row = 0, typ = 0, id = 0, obj = 0, gr = 0;
    if (BSPICKSEL(txt(985, "Element picken"), row, typ, id, obj, gr) != 0) return 0;
    int r = 0;
    if (E_FELD.I(row, 5) > 0 && obj <= 0) {
      fehler(986, "nicht löschbar, da ein anderes Element Bezug darauf hat");
      continue;
    }
    if (gr > 0)
      r = GRPLOE(gr);
    else if (obj > 0)
      r = OBJLOE(gr, obj);
    else
      r = LOEELEM(row, 1);
    if (r != 0) return 1;
  }
}
