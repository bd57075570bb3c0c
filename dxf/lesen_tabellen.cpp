// The TABLES section (line types, text styles, layers; the other tables are
// passed over) and the BLOCKS section, whose blocks are only noted by name
// and start line: every block reference reads them again from the file.
#include <algorithm>

#include "core/base/fixtext.h"
#include "core/base/textsearch.h"
#include "core/drawdb/planblocks.h"
#include "core/system/errorfile.h"
#include "dxf/lesen.h"
#include "plans/folien.h"

namespace {

using kdxf::Gruppe;

constexpr std::int64_t kFolieMax = 32000;

// The program layer of a DXF layer name: the layer list's number when it
// already holds the upper-case name, else the first free number from the
// start layer on, entered into the list. DEFPOINTS is not entered.
std::int64_t programmfolie(const std::string& name) {
  std::string gross(kbase::trim_right(name));
  UPCHAR(gross, 1, static_cast<std::int64_t>(gross.size()));
  if (gross == "DEFPOINTS") return DXF_STARTFOLIE + static_cast<std::int64_t>(DXF_LAYER_TABELLE.size());
  const std::string p = kbase::pad(gross.substr(0, std::min<std::size_t>(gross.size(), 50)), 50);
  for (std::int64_t k = 1; k <= FOLIENLISTE.anzahl; ++k)
    if (std::string(FOLIENLISTE.text_ptr(k), 50) == p && FOLIENLISTE.nummer[std::size_t(k)] > 0)
      return FOLIENLISTE.nummer[std::size_t(k)];
  std::int64_t nr = std::min(DXF_STARTFOLIE, kFolieMax);
  FOLIE_FREI(nr);
  if (nr == 0) return DXF_STARTFOLIE;  // every number taken
  FOLIENLISTE_SETZEN(nr, gross);
  return nr;
}

// One table: the loop of the three table readers. `neu` opens an entry at
// the group naming the table's entry type; `gruppe` takes a group into the
// open entry (there is none before the first entry).
template <class Neu, class Feld>
int tabelle(Gruppe& g, std::string_view eintrag, Neu neu, Feld feld) {
  bool offen = false;
  for (;;) {
    if (DXFI_READ(g) != 0 || kdxf::abbruch()) return 1;
    if (g.code == 0) {
      if (g.ist("ENDTAB")) return 0;
      if (g.ist("EOF")) return 1;  // the file ends inside the table
      if (g.ist(eintrag)) {
        neu();
        offen = true;
      }
      continue;
    }
    if (offen) feld(g);
  }
}

}  // namespace

int DXFI_TABLES(Gruppe& g) {
  DXF_LAYER_TABELLE.clear();
  if (DXFI_READ(g) != 0 || kdxf::abbruch()) return 1;
  for (;;) {
    int st = -1;
    if (g.code == 2 && g.ist("LTYPE")) st = DXFI_TABLE_LTYPE(g);
    else if (g.code == 2 && g.ist("STYLE")) st = DXFI_TABLE_STYLE(g);
    else if (g.code == 2 && g.ist("LAYER")) st = DXFI_TABLE_LAYER(g);
    else if (g.null("ENDSEC")) return 0;
    else if (g.null("EOF")) return 1;
    if (st == 1) return 1;
    if (kdxf::abbruch()) return 1;
    if (st == 0) continue;  // look at the group the table reader left
    if (DXFI_READ(g) != 0) return 1;
  }
}

int DXFI_TABLE_LTYPE(Gruppe& g) {
  return tabelle(
      g, "LTYPE", [] { DXF_LTYPE_TABELLE.emplace_back(); },
      [](const Gruppe& x) {
        auto& t = DXF_LTYPE_TABELLE.back();
        if (x.code == 2) t.name = x.text.substr(0, 40);
        if (x.code == 3) t.beschreibung = x.text.substr(0, 40);
      });
}

int DXFI_TABLE_STYLE(Gruppe& g) {
  return tabelle(
      g, "STYLE", [] { DXF_STYLE_TABELLE.emplace_back(); },
      [](const Gruppe& x) {
        auto& s = DXF_STYLE_TABELLE.back();
        if (x.code == 2) s.name = x.text.substr(0, 32);
        if (x.code == 3 || x.code == 1000) s.font = x.text.substr(0, 32);
        if (x.code == 40 || x.code == 42) s.hoehe = std::max(s.hoehe, x.reell);
      });
}

int DXFI_TABLE_LAYER(Gruppe& g) {
  return tabelle(
      g, "LAYER", [] { DXF_LAYER_TABELLE.emplace_back(); },
      [](const Gruppe& x) {
        auto& l = DXF_LAYER_TABELLE.back();
        if (x.code == 2) {
          l.name = x.text.substr(0, 50);
          l.folie = programmfolie(l.name);
        }
        if (x.code == 62) l.farbe = x.ganz < 0 ? -x.ganz : x.ganz;
        if (x.code == 6) l.linientyp = x.text.substr(0, 50);
        if (x.code == 370) l.gewicht = x.ganz;
      });
}

int DXFI_BLOCKS(Gruppe& g) {
  DXF_IN_BLOCKS = 1;
  for (;;) {
    if (DXFI_READ(g) != 0 || kdxf::abbruch()) break;
    if (g.null("BLOCK")) {
      DXF_BLOCK_TABELLE.emplace_back();
      DXF_BLOCK_TABELLE.back().start = DXF_ZEILENZAEHLER;
      if (DXFI_BLOCK(g) != 0) {
        GKSERR("error in dxfi_blocks");
        break;
      }
      if (g.null("EOF")) break;  // the file ends inside the block
    } else if (g.null("ENDSEC")) {
      DXF_IN_BLOCKS = 0;
      return 0;
    } else if (g.null("EOF")) {
      break;
    }
  }
  DXF_IN_BLOCKS = 0;
  return 1;
}
