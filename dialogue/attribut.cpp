// Attribute and element-type choice: swatches in the choice segment that the
// user picks, or a choice list for the numeric attributes; element types by
// the names of their classes.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/base/fixtext.h"
#include "dialogue/auswahl.h"
#include "dialogue/bild_haken.h"
#include "dialogue/kommandozeile.h"
#include "dialogue/lesen.h"
#include "dialogue/meldezeile.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "graphics/bildschirm.h"
#include "graphics/farben.h"
#include "graphics/geraet.h"
#include "graphics/gks.h"
#include "graphics/primitive.h"
#include "graphics/segmente.h"
#include "platform/panel.h"

namespace kdialog {
AttributTabelle ATTRIBUTE;
}

using namespace kdialog;

namespace {

constexpr int kKlassen = 56;
constexpr std::size_t kNameLaenge = 25;

struct Klasse {
  int klasse;
  const char* code;
  int text;
};
// Class numbers have gaps, such as 20, 24 to 30 and 35 to 50. A class that is not listed gets a
// blank name from ELTYP_NAME.
constexpr Klasse kKlassenNamen[] = {
    {1, "MA", 757},  {2, "KA", 758},  {3, "LI", 759},  {4, "BM", 760},  {5, "KR", 761},
    {6, "SF", 762},  {7, "TX", 763},  {8, "FL", 764},  {9, "EL", 765},  {10, "VA", 766},
    {11, "BF", 767}, {12, "AZ", 768}, {13, "PZ", 769}, {14, "VL", 770}, {15, "VP", 771},
    {16, "VF", 772}, {17, "MT", 773}, {18, "MF", 774}, {19, "KV", 778}, {21, "FS", 775},
    {22, "FL", 776}, {23, "FP", 777}, {31, "PE", 787}, {32, "PL", 788}, {33, "PP", 789},
    {34, "PB", 790}, {51, "RE", 807}, {52, "RL", 808}, {53, "RP", 809}, {54, "WS", 810}};

// Class number confirmed last, offered as the default the next time; an aborted choice leaves it
// as it was.
std::int64_t eltyp_wahl = 2;
// Kept across calls: each swatch wait starts at the position where the last completed one ended.
double letzter_klick[2] = {0, 0};

// Swatch limit (typed or picked in the wait) and largest number accepted.
std::int64_t swatch_grenze(std::int64_t art) {
  switch (art) {
    case 2: return ATTRIBUTE.linientypen;
    // One less than in hoechste: with 10 hatches, swatches 1 to 9 can be drawn and picked, while
    // 10 passes only when typed ahead, because then the wait is skipped.
    case 3: return ATTRIBUTE.schraffuren - 1;
    case 6: return 960;
    case 8: return ATTRIBUTE.fuellmuster;
    default: return 9;
  }
}
std::int64_t hoechste(std::int64_t art) {
  switch (art) {
    case 2: return ATTRIBUTE.linientypen;
    case 3: return ATTRIBUTE.schraffuren;
    case 6: return 960;
    case 8: return ATTRIBUTE.fuellmuster;
    default: return 9;
  }
}

// GFA closes the area itself, so four corners are enough; GPL in rahmen needs the first corner
// again as a fifth point.
void kasten(double x0, double y0, double b, double h) {
  double x[5] = {x0, x0 + b, x0 + b, x0, x0};
  double y[5] = {y0, y0, y0 + h, y0 + h, y0};
  GFA(4, x, y);
}
void rahmen(double x0, double y0, double b, double h) {
  double x[5] = {x0, x0 + b, x0 + b, x0, x0};
  double y[5] = {y0, y0, y0 + h, y0 + h, y0};
  GPL(5, x, y);
}

// Draws the swatches of a kind into the choice segment.
void swatches(std::int64_t art, std::int64_t wert) {
  const double* f = zoomfenster();
  double w = f[1] - f[0], h = f[3] - f[2];
  double x0 = f[0], y0 = f[2] + 0.015 * h;
  gint name = kWahlSegment;
  // GKS refuses to create a segment whose name is in use, so one left over has to go first.
  if (kgks::segment_vorhanden(name)) GDSG(name);
  GCRSG(name);
  GSVIS(name, 1);
  // Segments start undetectable in GKS; without this no swatch could be picked.
  GSDTEC(name, 1);
  GSSGP(name, 0.99);
  auto farbe = [&](std::int64_t k) -> gint { return k == wert ? 965 : 961; };
  switch (art) {
    case 1:
      for (gint k = 1; k <= 9; ++k) {
        GSPKID(k);
        GSMK(ATTRIBUTE.markertyp[k]);
        GSPMCI(farbe(k));
        double x = x0 + double(k) * w / 10, y = y0 + 0.015 * h;
        GPM(1, &x, &y);
      }
      break;
    case 2: {
      std::int64_t n = swatch_grenze(2);
      // The inner loop advances k, the outer one only counts rows from the bottom up. A short last
      // row is spread over the full width: 20 line types give 15 in the first row and 5 in the
      // second, each of these in a field w/5 wide.
      for (std::int64_t k = 1, zeile = 0; k <= n; ++zeile) {
        std::int64_t m = std::min<std::int64_t>(15, n - k + 1);
        for (std::int64_t i = 0; i < m; ++i, ++k) {
          GSPKID(k);
          GSLN(k);
          GSPLCI(farbe(k));
          double x[2] = {x0 + double(i) * w / double(m) + 0.01 * w,
                         x0 + double(i + 1) * w / double(m) - 0.01 * w};
          double y[2] = {y0 + 0.015 * h * double(zeile + 1), y0 + 0.015 * h * double(zeile + 1)};
          GPL(2, x, y);
        }
      }
      break;
    }
    case 3:
    case 8: {
      std::int64_t n = swatch_grenze(art), je = art == 3 ? 35 : 50;
      for (std::int64_t k = 1, zeile = 0; k <= n; ++zeile) {
        std::int64_t m = std::min(je, n - k + 1);
        for (std::int64_t i = 0; i < m; ++i, ++k) {
          GSPKID(k);
          double xb = x0 + double(i) * w / double(m), yb = y0 + 0.04 * h * double(zeile);
          double bh = (art == 3 ? 0.04 : 0.03) * h;
          GSFAIS(ATTRIBUTE.innenstil[art == 3 ? 3 : 4]);
          GSFASI(k);
          // A hatch is drawn in the fill colour, so the current value can show by colour. Pattern
          // cells bring their own colours, so there a frame marks it instead.
          GSFACI(art == 3 ? farbe(k) : 961);
          kasten(xb, yb, w / double(m), bh);
          if (art == 3) {
            GSPLCI(964);
            rahmen(xb, yb, w / double(m), bh);
          } else if (k == wert) {
            GSPLCI(965);
            rahmen(xb, yb, w / double(m), bh);
          }
        }
      }
      break;
    }
    case 6: {
      // Counts only the defined colours, while k stays the pick identifier. If colour 3 alone is
      // undefined, colour 4 takes place 2, and the 51st defined colour starts the second row.
      std::int64_t platz = 0;
      for (gint k = 1; k <= 960; ++k) {
        if (BFARBEN_CAD.rot[k] < 0) continue;  // undefined: no gap
        std::int64_t zeile = platz / 50, i = platz % 50;
        ++platz;
        double xb = x0 + double(i) * w / 50, yb = y0 + 0.04 * h * double(zeile);
        GSPKID(k);
        GSFAIS(ATTRIBUTE.innenstil[1]);
        GSFACI(k);
        kasten(xb, yb, w / 50, 0.03 * h);
        if (k == wert) {
          GSLWSC(5);
          GSPLCI(981);
          rahmen(xb, yb, w / 50, 0.03 * h);
          GSPLCI(980);
          rahmen(xb - 0.002 * w, yb - 0.002 * h, w / 50 + 0.004 * w, 0.03 * h + 0.004 * h);
          // The line width scale stays in force after the segment is closed, so it is set back for
          // later lines.
          GSLWSC(1);
        }
      }
      break;
    }
    default:
      break;
  }
  GCLSG();
}

}  // namespace

void ELTYP_NAME(const std::int64_t& typ, char* name, std::int64_t laenge) {
  if (!name || laenge <= 0) return;
  // The last digit of the type is dropped: 34 gives class 3, "LI". Types below 10 fall to class 1,
  // those above 569 to class 56, which has no name.
  std::int64_t k = std::clamp<std::int64_t>(typ / 10, 1, kKlassen);
  std::string n(kNameLaenge, ' ');
  for (const auto& e : kKlassenNamen)
    if (e.klasse == k) {
      n = kbase::pad(e.code, kNameLaenge);
      etxt(e.text, n);
    }
  kbase::put_fixed(name, std::size_t(laenge), n);
}

int BSELTYP(std::int64_t& typ) {
  for (std::int64_t k = 1; k <= kKlassen; ++k)
    ELTYP_NAME(k * 10, CSTRING.eintrag[k - 1], std::int64_t(kNameLaenge));
  // Only the first 25 characters were written above. This pads each entry to its full width, so
  // nothing of an earlier list remains behind the name. The temporary string keeps source and
  // target apart.
  for (std::int64_t k = 1; k <= kKlassen; ++k)
    kbase::put_fixed(CSTRING.eintrag[k - 1], kCstringEintrag,
                     std::string(CSTRING.eintrag[k - 1], kNameLaenge));
  CSTRING.setzen("Elementtyp");
  ETXT(917, CSTRING.meldung, kCstringMeldung);
  std::int64_t wahl = eltyp_wahl;
  // Classes with blank names are not shown, but the others keep their numbers, so the answer is
  // the class number itself; class 3 returns type 30.
  int st = bswahld_cstring(CSTRING.text(), kKlassen, wahl);
  if (st != 0) return 1;
  eltyp_wahl = wahl;
  typ = wahl * 10;
  return 0;
}

// Looks at the type-ahead line first: state 3 ends the prompt, state 1 opens a list or the
// swatches, anything else goes straight to BSINT. A picked swatch is written into that line as a
// number, so picked and typed answers are read by the same call. On entry wert is the default; on
// failure it comes back as 0.
int BSATTWAHL(std::string_view prompt, const std::int64_t& art, std::int64_t& wert) {
  auto& K = KOMMANDOZEILE;
  if (wert < 1) wert = 1;
  // Every return passes through here, so a failed choice cannot leave the default standing as if
  // it were chosen.
  auto fertig = [&](int st) {
    COUT22();
    if (st != 0) wert = 0;
    return st;
  };
  std::int64_t vart = 0, vpos = 0;
  BSVORSCHAU(vart, vpos);
  if (vart == 3) return fertig(1);
  if (vart == 1 && (art == 5 || art == 7 || art == 9)) {
    for (int k = 1; k <= 9; ++k) {
      // Text heights are shown times 100, so 0.0035 appears as 0.35; the value returned is the
      // list number 1 to 9, not the size.
      double v = art == 5 ? ATTRIBUTE.texthoehe[k] * 100 : art == 7 ? ATTRIBUTE.linienbreite[k]
                                                                    : ATTRIBUTE.markengroesse[k];
      char b[32];
      std::snprintf(b, sizeof b, art == 5 ? "%.2f" : "%5.2f", v);
      CSTRING.eintrag_setzen(std::size_t(k), b);
    }
    std::int64_t w = wert;
    int st = bswahld_cstring(prompt, 9, w);
    wert = w;
    return fertig(st);
  }
  while (vart == 1) {
    gint fehler = 0, tnr = 0;
    // The current transformation is saved on each pass and selected again once the wait is over.
    GQCNTN(fehler, tnr);
    GSELNT(0);
    // With the choice panel setting the swatches lie on an overlay panel
    // along the lower edge of the graphics area.
    const auto& B = GKS_BILDSCHIRM;
    double panel_x = B.grafik[0], panel_y = 0;
    bool panel = auswahl_anzeige() == 1 && art != 4;
    if (panel) {
      double anteil = art == 2 ? 0.08 : art == 8 ? 0.1 : 0.07;
      if (art == 6)
        anteil = 0.045 * std::ceil(double(std::max<std::int64_t>(BFARBEN_CAD.benutzerfarben - 1, 1)) / 50.0);
      double breite = B.grafik[1] - B.grafik[0] + 1;
      double hoehe = anteil * (B.grafik[3] - B.grafik[2] + 1);
      panel_y = B.grafik[2] + hoehe;
      W_PANEL2_ANLEGEN(breite, hoehe, 0);
      W_PANEL2_LOESCHEN();
      W_PANEL2_ZEIGEN(panel_x, panel_y, breite, hoehe);
    }
    swatches(art, wert);
    OUT22(1, prompt);
    std::int64_t n = 0;
    std::string getippt;
    bool abbruch = false;
    while (n == 0 && getippt.empty() && !abbruch) {
      char puf[kAntwortLaenge];
      std::memset(puf, ' ', sizeof puf);
      gint laenge = 0, seg = 0, pid = 0;
      double x = letzter_klick[0], y = letzter_klick[1];
      // Without a locator hook the wait counts as aborted.
      int st = BILD.loc_event ? BILD.loc_event(10, prompt, warte_wkid(), 0, letzter_klick[0], letzter_klick[1],
                                               0.0, 0, 0, x, y, seg, pid, ">", eingabezeile(), 1, "PI", puf,
                                               kAntwortLaenge, laenge)
                              : 1;
      if (st != 0) {
        abbruch = true;
        break;
      }
      letzter_klick[0] = x;
      letzter_klick[1] = y;
      if (laenge > 0) {
        // The typed line as a whole into the type-ahead line: its first
        // item is the answer, the rest stays for the prompts that follow.
        const std::string_view t = kbase::trim_right({puf, std::size_t(std::min<gint>(laenge, kAntwortLaenge))});
        if (t.empty()) continue;
        getippt = std::string(t);
        break;
      } else if (seg == kWahlSegment && seg != 0) {
        if (pid < 1 || pid > swatch_grenze(art)) {
          GKBEEP();
          continue;
        }
        n = pid;
      } else {
        // A click beside the swatches confirms the current value.
        n = wert;
      }
    }
    gint name = kWahlSegment;
    if (kgks::segment_vorhanden(name)) GDSG(name);
    GSELNT(tnr);
    if (panel) W_PANEL2_WEG(panel_x, panel_y);
    if (abbruch) {
      // If the abort cannot be put into the line, the prompt ends here; otherwise the line is
      // examined again like any answer.
      if (!abbruch_einfuegen()) return fertig(1);
    } else {
      antwort_einfuegen(getippt.empty() ? std::to_string(n) : getippt);
    }
    BSVORSCHAU(vart, vpos);
    if (vart == 3) return fertig(1);
    // A typed item that is no swatch: said once, removed, offered again.
    if (vart != 1 && !ganzzahl_annehmbar(1, swatch_grenze(art))) vart = 1;
  }
  std::int64_t v = wert;
  int st = BSINT(prompt, v, 1, hoechste(art));
  if (st == 0) wert = v;
  (void)K;
  return fertig(st);
}
