// The dialogue's own plain versions of the text grid, the line editor and the
// point and choice waits, used until the screen layout and the kernel's input
// waits are put in their place. They wait on the shell's input pump (GKWAIT)
// and so also serve headless runs driven by a script.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "dialogue/bild_haken.h"
#include "graphics/bildschirm.h"
#include "graphics/geraet.h"
#include "graphics/gks.h"
#include "graphics/picking.h"
#include "core/drawdb/services.h"
#include "graphics/bild_haken.h"
#include "graphics/zoom.h"

namespace kdialog {

namespace {

// Position and colour for the next text output. eigen_gktxwr does not move the position itself, so
// it has to be set before each piece of text.
struct TextCursor {
  double x = 0, y = 0;
  gint farbe = 1;
} TC;

gint runden(double v) { return static_cast<gint>(std::floor(v + 0.5000001)); }

// Only whole rows and columns count: B.w 800, B.b 4 and B.cw 8 give c = 792 / 8 = 99. A divisor
// that is not positive gives 0 instead of a division.
void eigen_gktxgr(gint& r, gint& c) {
  const auto& B = GKS_BILDSCHIRM;
  double zh = B.ch + B.g;
  r = zh > 0 ? static_cast<gint>((runden(B.h) - 2 * B.b) / zh) : 0;
  c = B.cw > 0 ? static_cast<gint>((runden(B.w) - 2 * B.b) / B.cw) : 0;
}

void eigen_gktxco(const gint& farbe) { TC.farbe = farbe; }

void eigen_gktxpm(const gint& zeile, const gint& spalte) {
  gint r, c;
  eigen_gktxgr(r, c);
  // Positions outside the grid are moved to its edge. The upper bound is at least 1 because the
  // grid may have 0 rows or columns and clamp needs ordered bounds.
  gint z = std::clamp<gint>(zeile, 1, std::max<gint>(r, 1));
  gint s = std::clamp<gint>(spalte, 1, std::max<gint>(c, 1));
  const auto& B = GKS_BILDSCHIRM;
  TC.x = B.x0 + B.b + double(s - 1) * B.cw;
  // Row 1 gets the largest y, and the last row r lies at the base.
  TC.y = B.y0 + B.b - 1 + double(r - z) * (B.ch + B.g);
}

void eigen_gktxwr(const gint& hintergrund, const gint& selektor, std::string_view text,
                  const gint& laenge) {
  // Never more than the view holds, whatever length the caller gives.
  gint n = std::min<gint>(laenge, static_cast<gint>(text.size()));
  if (n <= 0) return;
  GKDSYS(hintergrund, selektor, text, n, TC.x, TC.y, TC.farbe);
}

// One key step of the plain line editor. Returns 0 go on, 1 confirmed,
// 2 aborted.
int taste_bearbeiten(gint taste, char* puf, gint kap, gint& cursor) {
  // puf is a blank-padded field of kap characters without a terminator, and cursor counts from 1.
  // Keys that match no branch change nothing and return 0.
  if (taste == 13) return 1;
  if (taste == 27) return 2;
  if (taste == 8) {
    if (cursor > 1) {
      // Closes the gap from the right: "ABCD " with the cursor at 3 loses the B and becomes "ACD
      // ", the cursor at 2.
      std::memmove(puf + cursor - 2, puf + cursor - 1, std::size_t(kap - cursor + 1));
      puf[kap - 1] = ' ';
      --cursor;
    }
  } else if (taste == kTcEntf) {
    if (cursor <= kap) {
      std::memmove(puf + cursor - 1, puf + cursor, std::size_t(kap - cursor));
      puf[kap - 1] = ' ';
    }
  } else if (taste == kTcLinks) {
    cursor = std::max<gint>(1, cursor - 1);
  } else if (taste == kTcRechts) {
    cursor = std::min<gint>(kap, cursor + 1);
  } else if (taste == kTcPos1) {
    cursor = 1;
  } else if (taste == kTcEnde) {
    gint n = kap;
    while (n > 0 && puf[n - 1] == ' ') --n;
    // One place behind the last character, or on the last place when the field is full.
    cursor = std::min<gint>(kap, n + 1);
  } else if (taste >= 32 && taste <= 255 && taste != 127 && cursor <= kap) {
    // Inserts by shifting the rest to the right; what stood in the last place is lost. At the last
    // place nothing is shifted and the cursor stays, so further keys overwrite that character.
    std::memmove(puf + cursor, puf + cursor - 1, std::size_t(kap - cursor));
    puf[cursor - 1] = static_cast<char>(taste);
    cursor = std::min<gint>(kap, cursor + 1);
  }
  return 0;
}

gint belegt(const char* puf, gint kap) {
  gint n = kap;
  while (n > 0 && puf[n - 1] == ' ') --n;
  return n;
}

void zeile_zeigen(gint zeile, std::string_view prompt, const char* puf, gint kap) {
  // Draws through the hooks, so replaced text routines are used here too. With one of them unset
  // the editing goes on without a display.
  if (!BILD.gktxpm || !BILD.gktxwr || !BILD.gktxco) return;
  GKCLWI();
  BILD.gktxco(GKS_BILDSCHIRM.farben[11] ? GKS_BILDSCHIRM.farben[11] : 1);
  BILD.gktxpm(zeile, 1);
  if (!prompt.empty()) BILD.gktxwr(1, 2, prompt, static_cast<gint>(prompt.size()));
  // The input follows the prompt directly: after 10 characters of prompt it starts in column 11.
  BILD.gktxpm(zeile, static_cast<gint>(prompt.size()) + 1);
  gint n = std::min<gint>(kap, 200);
  BILD.gktxwr(1, 2, std::string_view(puf, std::size_t(n)), n);
  GKCLGR();
}

// Returns 0 on Enter, 1 on Escape or the right button. The editing happens in puf itself, so an
// abort does not bring back the text passed in.
int eigen_gkedit(const gint& wkid, std::string_view prompt, std::string_view,
                 const gint& zeile, const gint&, char* puf, const gint& kap, const gint& cursor0) {
  if (!puf || kap <= 0) return 1;
  gint cursor = std::clamp<gint>(cursor0, 1, kap);
  for (;;) {
    zeile_zeigen(zeile, prompt, puf, kap);
    gint taste = 0, knopf = 0, rad = 0;
    double x = 0, y = 0;
    GKWAIT(1, 0, wkid, taste, x, y, knopf, rad);
    if (knopf == kTcKnopfRechts) return 1;
    // Events without a key are ignored, and the wait starts again.
    if (taste == 0) continue;
    int e = taste_bearbeiten(taste, puf, kap, cursor);
    if (e == 1) return 0;
    if (e == 2) return 1;
  }
}

int eigen_loc_event(const gint& modus, std::string_view, const gint& wkid, const gint&,
                    const double& x0, const double& y0, const double&, const gint&,
                    const gint& tnr, double& x, double& y, gint& segment, gint& pickid,
                    std::string_view eprompt, const gint& zeile, const gint& cursor0,
                    std::string_view, char* puf, const gint& kap, gint& laenge) {
  segment = 0;
  pickid = 0;
  // The start position is the answer when Enter comes on an empty line.
  x = x0;
  y = y0;
  if (puf && kap > 0) std::memset(puf, ' ', std::size_t(kap));
  gint cursor = std::max<gint>(1, cursor0);
  bool getippt = false;
  for (;;) {
    gint taste = 0, knopf = 0, rad = 0;
    double xd = 0, yd = 0;
    GKWAIT(1, 0, wkid, taste, xd, yd, knopf, rad);
    // Tested before the editor, so that Escape also aborts when there is no input buffer.
    if (taste == 27) {
      laenge = 0;
      return 1;
    }
    if (taste != 0 && puf && kap > 0) {
      int e = taste_bearbeiten(taste, puf, kap, cursor);
      if (e == 0) {
        getippt = true;
        zeile_zeigen(zeile, eprompt, puf, kap);
        continue;
      }
      // Typed text takes precedence over a position: its length is returned and the caller has to
      // read the point from puf.
      gint n = belegt(puf, kap);
      if (n > 0) {
        laenge = n;
        return 0;
      }
      if (getippt || e == 1) return 0;  // Enter on an empty line: the start position
      continue;
    }
    if (knopf == kTcKnopfRechts || knopf == kTcKnopfExtra) return 1;
    if (knopf != kTcKnopfLinks) continue;
    // A left click ends the wait even when something has been typed; the point is converted for
    // tnr.
    GKDCWC(xd, yd, x, y, tnr, wkid);
    // Only these two modes also look for an element under the pointer; in the others segment and
    // pickid stay 0.
    if (modus == 9 || modus == 10) {
      double xn = 0, yn = 0;
      GKDCND(xd, yd, xn, yn, wkid);
      GKPICK(xn, yn, segment, pickid);
    }
    return 0;
  }
}

// Unlike the point wait, this one hands back the clicked position as GKWAIT delivered it, without
// conversion. code, segment and pickid are 0 on return, so the caller has to find out what was
// hit.
int eigen_choice_event(const gint&, std::string_view, const char*, const gint&, const gint&,
                       std::string_view eprompt, const gint& zeile, const gint& cursor0,
                       std::string_view, char* puf, const gint& kap, gint& laenge,
                       const gint& wkid, const double& x0, const double& y0, double& x, double& y,
                       gint& code, gint& segment, gint& pickid) {
  laenge = 0;
  code = 0;
  segment = 0;
  pickid = 0;
  x = x0;
  y = y0;
  if (puf && kap > 0) std::memset(puf, ' ', std::size_t(kap));
  gint cursor = std::max<gint>(1, cursor0);
  for (;;) {
    gint taste = 0, knopf = 0, rad = 0;
    double xd = 0, yd = 0;
    GKWAIT(1, 0, wkid, taste, xd, yd, knopf, rad);
    if (taste == 27) return 1;
    if (taste != 0 && puf && kap > 0) {
      int e = taste_bearbeiten(taste, puf, kap, cursor);
      if (e == 0) {
        zeile_zeigen(zeile, eprompt, puf, kap);
        continue;
      }
      // Enter on an empty line returns length 0 as a click does, but with x and y still at x0 and
      // y0.
      laenge = belegt(puf, kap);
      return 0;
    }
    if (knopf == kTcKnopfRechts) return 1;
    if (knopf != kTcKnopfLinks) continue;
    x = xd;
    y = yd;
    return 0;
  }
}

}  // namespace

// The built-in versions stand here from the start and can be replaced one by one. The order must
// match the members of BildHaken.
BildHaken BILD{&eigen_gktxgr, &eigen_gktxco, &eigen_gktxpm, &eigen_gktxwr,
               &eigen_gkedit, &eigen_loc_event, &eigen_choice_event};

DialogWerte::DialogWerte() {
  std::memset(titel, ' ', sizeof titel);
  const char t[] = "WinKALMO64 27.03";
  // Copied without the terminating zero: the rest of the field stays blank and titel_laenge is 16.
  std::memcpy(titel, t, sizeof t - 1);
  titel_laenge = sizeof t - 1;
}
DialogWerte WERTE;
PlanSicht PLANSICHT;

std::int64_t aktueller_massstab() { return kdb::current_scale(); }

const double* zoomfenster() {
  // Levels count from 1, and a level out of range gives the nearest window. The pointer leads into
  // ZOOMSTUFEN itself, so later changes show through it.
  gint k = std::clamp<gint>(ZOOMSTUFEN.stufe, 1, kZoomstufen);
  return ZOOMSTUFEN.fenster[k];
}

std::int64_t auswahl_anzeige() { return kgks::VORGABEN.auswahl_anzeige; }

std::int64_t warte_arbeitsplatz() {
  // The second workstation is preferred, but only with both a number and a type set; then the
  // first, and 1 when neither is configured.
  if (kgks::KONFIG[2].wkid > 0 && kgks::KONFIG[2].typ > 0) return kgks::KONFIG[2].wkid;
  if (kgks::KONFIG[1].wkid > 0) return kgks::KONFIG[1].wkid;
  return 1;
}

}  // namespace kdialog
