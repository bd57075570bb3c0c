/*
 * Asks for an element of the plan and returns its row, pick identifier, type, object and group.
 * The shared routine pick() lets BSVORSCHAU decide whether input is needed; if so, it waits at the
 * locator, writes the pick, a typed reply or an abort into the type-ahead line and asks again. The
 * values are then read from that line with the number prompts, so the text written and the order
 * of reading must agree. The three public prompts differ in start position, echo and scale check.
 */
#include "dialogue/pick.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/base/fixtext.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "dialogue/bild_haken.h"
#include "dialogue/kommandozeile.h"
#include "dialogue/lesen.h"
#include "dialogue/meldezeile.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "graphics/geraet.h"

namespace kdialog {
std::int64_t MASSSTAB_PRUEFUNG = 1;
}

using namespace kdialog;

namespace {

constexpr std::size_t kPickText = 70;

// Builds the text that the prompts at the end of pick() read back, in the order row, identifier,
// x, y. Row 12 with identifier 3 gives "12" right-aligned in 7 places and "3" in 5, each after a
// blank.
std::string pick_text(std::int64_t zeile, std::int64_t pickid, double x, double y) {
  char b[32];
  std::snprintf(b, sizeof b, " %7lld %5lld", static_cast<long long>(zeile),
                static_cast<long long>(pickid));
  std::string s = std::string(b) + " " + g21_14(x) + " " + g21_14(y);
  return kbase::pad(s, kPickText);
}

enum class Art { pick, lc, sel };

int pick(Art art, std::string_view prompt, std::int64_t& zeile, std::int64_t& typ,
         std::int64_t& pickid, std::int64_t& objekt, std::int64_t& gruppe, double& x, double& y,
         std::int64_t echo) {
  auto& K = KOMMANDOZEILE;
  double px = x, py = y;
  std::int64_t et = 0;
  // Only lc starts at the caller's x and y with the caller's echo; the others start from the last
  // pick with echo type 0.
  if (art == Art::lc) et = echotyp(echo);
  else INILOC_PICK(px, py);
  std::int64_t vart = 0, vpos = 0;
  BSVORSCHAU(vart, vpos);
  // 3 ends the prompt as aborted, 1 calls for input, and other values go straight to the reading
  // below.
  if (vart == 3) return 1;
  while (vart == 1) {
    // Interactive pass.
    OUT22(0, prompt);
    zeile = 0;
    typ = 0;
    pickid = 1;
    bool angenommen = false;
    while (!angenommen) {
      FANGART = 0;
      char puf[kAntwortLaenge];
      std::memset(puf, ' ', sizeof puf);
      gint laenge = 0, seg = 0, pid = 0;
      double xr = px, yr = py;
      int st = BILD.loc_event ? BILD.loc_event(9, prompt, warte_wkid(), et, px, py, PLAN_MASSSTAEBE.fangweite, 0,
                                               std::max<std::int64_t>(aktueller_massstab(), 0), xr, yr,
                                               seg, pid, ">", eingabezeile(), 1, "PI", puf, kAntwortLaenge, laenge)
                              : 1;
      if (st != 0) {
        if (K.lesepos <= kKommandozeileLaenge) abbruch_einfuegen();
        BSVORSCHAU(vart, vpos);
        return 1;
      }
      if (laenge > 0) {
        // A typed line goes into the type-ahead line as a whole: the
        // element named by its row (row, pick identifier, x, y), as typed
        // ahead, and the rest for the prompts that follow.
        const std::string_view t = kbase::trim_right({puf, std::size_t(std::min<gint>(laenge, kAntwortLaenge))});
        if (t.empty()) continue;
        antwort_einfuegen(t);
        // Leaves with angenommen still false; BSVORSCHAU below decides whether the line now holds
        // enough to read.
        break;
      }
      if (seg < 1 || seg > E_FELD.anzahl) {
        GKBEEP();
        // With echo types 1 and 2 the start point stays fixed; below that the next wait starts
        // where the locator was left.
        if (et < 1) px = xr, py = yr;
        continue;
      }
      if (MASSSTAB_PRUEFUNG == 1 && kdb::massstab(seg) != aktueller_massstab()) {
        OUT24(text_nr(750, kbase::L1("Achtung: Element war nicht vom aktuellen Maßstab!"), kPickText));
        if (et < 1) px = xr, py = yr;
        continue;
      }
      std::string t(kbase::trim_right(pick_text(seg, pid, xr, yr)));
      // A pick that no longer fits is given up for the abort marker, since a cut-off text would be
      // read as wrong values.
      if (K.lesepos + static_cast<std::int64_t>(t.size()) > kKommandozeileNutzbar) {
        abbruch_einfuegen();
      } else {
        einfuegen_getrennt(t);
      }
      SET_INILOC_PICK(xr, yr);
      px = xr;
      py = yr;
      if (art == Art::lc) {
        x = xr;
        y = yr;
      }
      angenommen = true;
    }
    BSVORSCHAU(vart, vpos);
    if (vart == 3) return 1;
  }
  // Read the four values with the number prompts.
  std::int64_t z = 0, pid = 0;
  // The limits keep a typed row within the table before it is used as an index below. Locals take
  // the values first, so an abort among the four prompts hands out no half-read row.
  if (BSINT(text_nr(746, "Elementindex", kPickText), z, 1, E_FELD.anzahl) != 0) return 1;
  if (BSINT(text_nr(747, "Pick-Identifier", kPickText), pid, 0, 999999) != 0) return 1;
  double rx = x, ry = y;
  if (BSREAL(text_nr(748, "x-Koordinate", kPickText), rx, -1e30, 1e30) != 0) return 1;
  if (BSREAL(text_nr(749, "y-Koordinate", kPickText), ry, -1e30, 1e30) != 0) return 1;
  // The other kinds read the coordinates too, because they stand in the line, and then drop them.
  if (art == Art::lc) {
    x = rx;
    y = ry;
  }
  zeile = z;
  pickid = pid;
  typ = E_FELD.I(z, 1);
  objekt = E_FELD.I(z, 12);
  gruppe = E_FELD.I(z, 13);
  return 0;
}

}  // namespace

int BSPICK(std::string_view prompt, std::int64_t& zeile, std::int64_t& typ, std::int64_t& pickid,
           std::int64_t& objekt, std::int64_t& gruppe) {
  double x = 0, y = 0;
  return pick(Art::pick, prompt, zeile, typ, pickid, objekt, gruppe, x, y, 1);
}

int BSPICKLC(std::string_view prompt, std::int64_t& zeile, std::int64_t& typ, std::int64_t& pickid,
             std::int64_t& objekt, std::int64_t& gruppe, double& x, double& y,
             const std::int64_t& echo) {
  return pick(Art::lc, prompt, zeile, typ, pickid, objekt, gruppe, x, y, echo);
}

int BSPICKSEL(std::string_view prompt, std::int64_t& zeile, std::int64_t& typ,
              std::int64_t& pickid, std::int64_t& objekt, std::int64_t& gruppe) {
  // The flag is global: left at 0, it would let later picks accept elements of other scales.
  MASSSTAB_PRUEFUNG = 0;
  double x = 0, y = 0;
  int st = pick(Art::sel, prompt, zeile, typ, pickid, objekt, gruppe, x, y, 1);
  MASSSTAB_PRUEFUNG = 1;
  return st;
}
