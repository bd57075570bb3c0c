// The hatch commands of group 17: add hatches by points or by a closed area
// found from inside or outside, change the fill of a hatch (bitmap stored in
// the plan or named, bitmap pattern, scale, angle), presets.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/winpath.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/dataelem.h"
#include "core/drawdb/elemfield.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/marking.h"
#include "core/drawdb/pointfield.h"
#include "dialogue/auswahl.h"
#include "dialogue/meldezeile.h"
#include "dialogue/pick.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "drawing/gebietssuche.h"
#include "drawing/gemeinsam.h"
#include "drawing/schraffur.h"
#include "graphics/segmente.h"
#include "plans/check.h"
#include "plans/dateiwahl.h"
#include "plans/projekt.h"
#include "platform/flaechen.h"

using namespace kzeichnen;

namespace {

constexpr std::uintmax_t kBitmapBytes = 8000000;

struct Vorgaben {
  std::int64_t addieren = 2, aendern = 1, vorbelegen = 1;
};
Vorgaben V;

// A new hatch from the vertices in CSCHI4, drawn.
int speichern() {
  std::int64_t row = 0;
  if (SCHEIN(row) != 0) return 1;
  return SCHAUS(row) != 0 ? 1 : 0;
}

int punkte_eingeben() {
  auto& c = CSCHI4;
  info(txt(3629, "Das Polygon wird durch Abbruch automatisch geschlossen"));
  double x0 = 0, y0 = 0;
  INILOC(x0, y0);
  const std::string prompt = txt(3630, "Polygonpunkt");
  std::int64_t n = 0;
  while (n < kdb::kBoundaryMax) {
    const std::int64_t i = n + 1;
    if (BSPKT(prompt + "  " + std::to_string(i), c.X(i), c.Y(i), c.P(i), x0, y0, i == 1 ? 1 : 4) != 0) break;
    x0 = c.X(i);
    y0 = c.Y(i);
    n = i;
  }
  if (n < 3) {
    fehler(293, "Es sind mind. 3 Punkte erforderlich!");
    return 1;
  }
  c.anzahl = n;
  return speichern();
}

int gebiete(bool innen) {
  auto& c = CSCHI4;
  for (;;) {
    double x0 = 0, y0 = 0, x = 0, y = 0;
    INILOC(x0, y0);
    if (BSLOC(innen ? txt(288, "Lage innerhalb eines geschlossenen Gebiets angeben")
                    : txt(278, "Lage außerhalb eines geschlossenen Gebiets angeben"),
              x, y, x0, y0, 1) != 0)
      return 0;
    std::int64_t n = kdb::kBoundaryMax;
    const int r = innen ? INNERES_GEBIET(x, y, n, c.pkt.data(), c.x.data(), c.y.data(), c.kreispunkte)
                        : AEUSSERES_GEBIET(x, y, n, c.pkt.data(), c.x.data(), c.y.data(), c.kreispunkte);
    if (r != 0) continue;
    c.anzahl = n;
    if (speichern() != 0) return 1;
  }
}

// The bitmap that replaces a hatch's fill, read and checked before anything
// of the hatch is changed.
struct NeueBitmap {
  std::int64_t breite = 0, hoehe = 0, bits = 0, ebenen = 0, worte = 0;
  std::vector<std::uint8_t> pixel;
};

int zu_gross() {
  fehler(3571, "Die Bitmap ist zu groß!");
  return 1;
}

// 0 read, 1 refused (the message was shown).
int bitmap_lesen(const std::string& pfad, NeueBitmap& b) {
  std::error_code ec;
  const std::filesystem::path p = kbase::native_path(pfad);
  const std::uintmax_t groesse = std::filesystem::file_size(p, ec);
  if (ec) {
    fehler(0, "Die Bitmap kann nicht gelesen werden!");
    return 1;
  }
  if (groesse > kBitmapBytes) return zu_gross();
  b.pixel.assign(std::size_t(kBitmapWorte) * 8, 0);
  int w = 0, h = 0, bpp = 0, pl = 0;
  // The platform's reader takes the program's name, as every routine does.
  const std::string n(kbase::trim_right(pfad));
  W_BMP_LESEN(n.c_str(), static_cast<int>(n.size()), w, h, bpp, pl, b.pixel.data(), b.pixel.size());
  if (w <= 0 || h <= 0 || bpp <= 0 || pl <= 0) {
    fehler(0, "Die Bitmap kann nicht gelesen werden!");
    return 1;
  }
  b.breite = w, b.hoehe = h, b.bits = bpp, b.ebenen = pl;
  b.worte = b.breite * b.hoehe * b.ebenen * b.bits / 64 + 1;
  if (b.worte > kBitmapWorte) return zu_gross();
  return 0;
}

int neu_zeichnen(std::int64_t row) {
  GDSG(row);
  return SCHAUS(row) != 0 ? 1 : 0;
}

int bitmap_aendern(std::int64_t row, bool muster) {
  auto& c = CSCHI4;
  std::int64_t ja = c.art == 0 ? 0 : 1;
  if (Q_JN(txt(3570, "Bitmap im Plan speichern ?"), ja) != 0) return 0;
  if (ja == 0) info(txt(3573, "Die Bitmap muss im Bitmap-Verzeichnis stehen!"));
  std::string pfad;
  if (QDATEI(103, pfad) != 0) return 0;
  pfad = std::string(kbase::trim_right(pfad));
  // A name without folder stands in the bitmap folder.
  if (pfad.find_last_of("\\/") == std::string::npos)
    pfad = (PROJEKTPFADE.bitmappfad.empty() ? PROJEKTPFADE.projektpfad : PROJEKTPFADE.bitmappfad) + pfad;
  NeueBitmap b;
  std::string name;
  if (ja == 1) {
    if (bitmap_lesen(pfad, b) != 0) return 1;
  } else {
    const auto s = pfad.find_last_of("\\/");
    name = s == std::string::npos ? pfad : pfad.substr(s + 1);
    std::error_code ec;
    const auto groesse = std::filesystem::file_size(kbase::native_path(pfad), ec);
    if (!ec && groesse > kBitmapBytes) return zu_gross();
  }
  // Store the new fill first; the old one goes only when that worked.
  std::int64_t fuell = 0, zeile = 0;
  if (ja == 1) {
    std::vector<std::int64_t> worte(std::size_t(b.worte), 0);
    std::memcpy(worte.data(), b.pixel.data(), std::min(b.pixel.size(), worte.size() * 8));
    COBJECT.kennung = 99;
    if (IDATEIN(fuell, b.breite, b.hoehe, kBitmapWorte, b.worte, 1, worte.data()) != 0) {
      COBJECT.kennung = 0;
      return 1;
    }
    COBJECT.kennung = 0;
  } else if (!name.empty() && TEIN(zeile, name, static_cast<std::int64_t>(name.size())) != 0) {
    return 1;
  }
  const std::int64_t alt_fuell = E_FELD.I(row, 9), alt_zeile = E_FELD.I(row, 11);
  if (alt_fuell > 0 && E_FELD.in_use_range(alt_fuell) && E_FELD.typ(alt_fuell) == kdb::TYP_DATEN) ELEMFREI(alt_fuell);
  if (alt_zeile > 0) TLOE(alt_zeile);
  INTSET(E_FELD.I(row, 2), 1, muster ? 6 : 7);
  E_FELD.I(row, 9) = fuell;
  E_FELD.I(row, 10) = ja == 1 ? b.ebenen * 1000 + b.bits : 0;
  E_FELD.I(row, 11) = zeile;
  E_FELD.R(row, 1) = 1.0;
  E_FELD.R(row, 2) = 0.0;
  return neu_zeichnen(row);
}

}  // namespace

int SF_ADDIEREN() {
  if (CHECK(1) != 0) return 1;
  if (wahl(284, "Schraffur addieren",
           {{285, "Punkte eingeben"}, {286, "Gebiet von innen suchen"}, {287, "Gebiet von außen suchen"}},
           V.addieren) != 0)
    return 0;
  auto& c = CSCHI4;
  schraffur_ohne_fuellung();
  c.pkt.fill(0);
  c.x.fill(0);
  c.y.fill(0);
  if (V.addieren == 1) return punkte_eingeben();
  return gebiete(V.addieren == 2);
}

int SF_AENDERN() {
  if (CHECK(1) != 0) return 1;
  std::int64_t row = 0;
  for (;;) {
    std::int64_t t = 0, id = 0, ob = 0, gr = 0;
    if (BSPICK(txt(3574, "welche Schraffur ändern ?"), row, t, id, ob, gr) != 0) return 0;
    if (CHECK_TYP(kdb::TYP_SCHRAFFUR, t) == 0) break;
  }
  if (wahl(3575, "Schraffur ändern",
           {{3576, "Bitmap einlesen"},
            {3577, "Bitmap-Muster einlesen"},
            {3579, "Skalierungsfaktor Bitmap-Muster"},
            {3578, "Bitmap Winkel"}},
           V.aendern) != 0)
    return 0;
  if (SCHLES(row) != 0) return 1;
  auto& c = CSCHI4;
  switch (V.aendern) {
    case 1:
    case 2:
      return bitmap_aendern(row, V.aendern == 2);
    case 3: {
      double s = c.skala;
      if (zahl(3579, "Skalierungsfaktor für das Bitmap-Muster", s, 0.01, 100.0, 3) != 0) return 0;
      E_FELD.R(row, 1) = s;
      return neu_zeichnen(row);
    }
    default: {
      double w = c.winkel;
      if (zahl(3572, "Winkel für das Bitmap-Muster", w, -360.0, 360.0, 1) != 0) return 0;
      E_FELD.R(row, 2) = w;
      return neu_zeichnen(row);
    }
  }
}

int SF_VORBELEGEN() {
  if (CHECK(1) != 0) return 1;
  if (wahl(3672, "Schraffur vorbelegen",
           {{3670, "Simulationspunkte bei Schraffurgebieten"}, {3126, "Skalierungsfaktor_Schraffur"}},
           V.vorbelegen) != 0)
    return 0;
  if (V.vorbelegen == 1) {
    std::int64_t k = CSCHI4.kreispunkte;
    if (ganzzahl(3671, "Anzahl Kreispunkte bei Schraffurgebieten", k, 8, 100) == 0) CSCHI4.kreispunkte = k;
    return 0;
  }
  double f = PLANVOREINSTELLUNG.schraffur_skal;
  if (zahl(3127, "Skalierungsfaktor für Schraffurlinienabstand (Std.=1.0)", f, 0.1, 10.0, 2) == 0) {
    PLANVOREINSTELLUNG.schraffur_skal = f;
    TYPSICHT(kdb::TYP_SCHRAFFUR);
  }
  return 0;
}
