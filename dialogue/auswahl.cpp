#include "dialogue/auswahl.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "core/base/fixtext.h"
#include "dialogue/bild_haken.h"
#include "dialogue/kommandozeile.h"
#include "dialogue/lesen.h"
#include "dialogue/meldezeile.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "graphics/bildschirm.h"
#include "graphics/eingabewarten.h"
#include "graphics/geraet.h"
#include "graphics/gks.h"
#include "graphics/primitive.h"
#include "graphics/bildaufbau.h"
#include "graphics/segmente.h"
#include "platform/panel.h"
#include "platform/skript.h"
#include "platform/sprache.h"

namespace kdialog {

namespace {

struct Wahl {
  std::int64_t aktiv = 0;
  char titel[128];
  char eintrag[kWahlMax][80];
  std::int64_t anzahl = 0, vorwahl = 1, erste = 1, letzte = 0;
  // Columns of the alternatives of the page shown: first column, length.
  std::int64_t spalte[kWahlMax + 1]{}, laenge[kWahlMax + 1]{};
  bool marke = false;
  Wahl() {
    std::memset(titel, ' ', sizeof titel);
    std::memset(eintrag, ' ', sizeof eintrag);
  }
} W;

std::int64_t nb(std::string_view s) { return static_cast<std::int64_t>(kbase::used_length(s)); }

void text_an(gint zeile, gint spalte, std::int64_t farbe, std::string_view t) {
  if (t.empty()) return;
  GKCLWI();
  if (BILD.gktxco) BILD.gktxco(farbe);
  if (BILD.gktxpm) BILD.gktxpm(zeile, spalte);
  if (BILD.gktxwr) BILD.gktxwr(1, 2, t, static_cast<gint>(t.size()));
  GKCLGR();
}

gint wahlzeile(gint r) { return MELDEMODUS != 0 ? r : r - 2; }

// Draws the title and the current page; sets the page's last alternative.
void zeile_zeigen() {
  gint r = 0, c = 0;
  if (BILD.gktxgr) BILD.gktxgr(r, c);
  gint z = wahlzeile(r);
  std::string_view titel(W.titel, sizeof W.titel);
  std::int64_t tl = nb(titel);
  text_an(z, 2, 978, titel.substr(0, std::size_t(tl)));
  std::int64_t spalte = tl + 3;
  W.marke = false;
  W.letzte = W.erste - 1;
  for (std::int64_t j = W.erste; j <= W.anzahl; ++j) {
    W.laenge[j] = 0;
    std::string_view e(W.eintrag[j - 1], 80);
    std::int64_t n = nb(e);
    if (n == 0) {
      W.letzte = j;
      continue;
    }
    if (spalte + n - 1 >= c - 6) {
      text_an(z, c - 5, 977, ">>>>>>>");
      W.marke = true;
      break;
    }
    text_an(z, spalte, j == W.vorwahl ? 979 : 977, e.substr(0, std::size_t(n)));
    W.spalte[j] = spalte;
    W.laenge[j] = n;
    W.letzte = j;
    spalte += n + 1;
  }
}

// The alternative of the page under a click (device position); 0 none, -1
// the continuation mark.
std::int64_t getroffen(double x, double y) {
  gint r = 0, c = 0;
  if (BILD.gktxgr) BILD.gktxgr(r, c);
  const auto& B = GKS_BILDSCHIRM;
  if (B.cw <= 0) return 0;
  std::int64_t spalte = static_cast<std::int64_t>(std::floor((x - B.x0 - B.b) / B.cw)) + 1;
  double unten = B.y0 + B.b - 1 + double(r - wahlzeile(r)) * (B.ch + B.g);
  double oben = unten + B.ch + B.g;
  if (W.marke && spalte >= c - 5 && spalte < c && y <= unten + B.ch) return -1;
  bool zeile_ok = WERTE.auswahlmodus == 2 || (y >= unten && y < oben);
  if (!zeile_ok) return 0;
  for (std::int64_t j = W.erste; j <= W.letzte; ++j)
    if (W.laenge[j] > 0 && spalte >= W.spalte[j] && spalte < W.spalte[j] + W.laenge[j]) return j;
  return 0;
}

// The choice panel: the alternatives as texts of the choice segment in an
// overlay panel along the lower edge of the graphics area.
struct Panel {
  bool offen = false;
  gint tnr = 0;
  double x = 0, y = 0;  // upper left corner of the panel (device)
} PN;

bool panel_zeigen() {
  gint fehler = 0;
  GQCNTN(fehler, PN.tnr);
  GSELNT(0);
  gint wk = warte_wkid();
  GSTXFP(WERTE.font_auswahltext, 0, 0, 0, 0);
  GSCHUP(0.0, 1.0);
  GSCHSP(0.0);
  GSCHXP(1.0);
  GSTXAL(1, 5);
  const auto& B = GKS_BILDSCHIRM;
  double zelle = 0;
  GKLDCN(1, B.ch + B.g, zelle, wk);
  double hoehe = 0.65 * WERTE.faktor_texthoehe_auswahl * zelle;
  GSCHH(hoehe);
  double sx = 0, sy = 0, ex[5] = {}, ey[5] = {};
  GQTXX(wk, 0.0, 0.0, "E", fehler, sx, sy, ex, ey);
  if (fehler != 0) {
    GSELNT(PN.tnr);
    return false;
  }
  // Width and height of the letter's box (the concatenation point is not
  // the width for every font).
  double w = 0, h = 0;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      w = std::max(w, std::fabs(ex[i] - ex[j]));
      h = std::max(h, std::fabs(ey[i] - ey[j]));
    }
  if (!(w > 0)) w = std::fabs(sx);
  if (!(w > 0)) w = 0.549 * hoehe;  // a text measure without a font
  if (!(h > 0)) h = hoehe;
  OUT22(1, {W.titel, sizeof W.titel});
  const double* f = zoomfenster();
  std::int64_t zellen_je_zeile = static_cast<std::int64_t>((f[1] - f[0]) / w) + 1;
  // Rows: each alternative takes its length plus 3 cells.
  std::int64_t zeilen = 1, belegt = 0;
  for (std::int64_t j = 1; j <= W.anzahl; ++j) {
    std::int64_t n = nb({W.eintrag[j - 1], 80});
    if (n == 0) continue;
    if (belegt > 0 && belegt + n + 3 > zellen_je_zeile) {
      ++zeilen;
      belegt = 0;
    }
    belegt += n + 3;
  }
  double ph = double(zeilen) * 1.5 * h + 0.5 * h;
  double phd = 0;
  GKLNDC(1, ph, phd, wk);
  double breite = B.grafik[1] - B.grafik[0] + 1;
  PN.x = B.grafik[0];
  PN.y = B.grafik[2] + phd;
  W_PANEL2_ANLEGEN(breite, phd, 0);
  W_PANEL2_LOESCHEN();
  W_PANEL2_ZEIGEN(PN.x, PN.y, breite, phd);
  gint name = kWahlSegment;
  if (kgks::segment_vorhanden(name)) GDSG(name);
  GCRSG(name);
  GSVIS(name, 1);
  GSDTEC(name, 1);
  GSSGP(name, 0.99);
  std::int64_t zeile = 0;
  belegt = 0;
  for (std::int64_t j = 1; j <= W.anzahl; ++j) {
    std::int64_t n = nb({W.eintrag[j - 1], 80});
    if (n == 0) continue;
    if (belegt > 0 && belegt + n + 3 > zellen_je_zeile) {
      ++zeile;
      belegt = 0;
    }
    GSPKID(j);
    GSTXCI(j == W.vorwahl ? 962 : 961);
    GTX(f[0] + w + double(belegt) * w, f[2] + 0.5 * h + double(zeile) * 1.5 * h,
        std::string_view(W.eintrag[j - 1], std::size_t(n)));
    belegt += n + 3;
  }
  GCLSG();
  PN.offen = true;
  kgks::WAHLFELD_OBEN = PN.y;
  return true;
}

void panel_weg() {
  if (!PN.offen) return;
  gint name = kWahlSegment;
  if (kgks::segment_vorhanden(name)) GDSG(name);
  GSELNT(PN.tnr);
  W_PANEL2_WEG(PN.x, PN.y);
  PN.offen = false;
  kgks::WAHLFELD_OBEN = 0;
}

// The alternatives offered, for the transcript of a scripted run: the
// title, then each alternative with its number.
void protokoll_wahl() {
  kshell::protokoll("WAHL: " + std::string(kbase::trim_right({W.titel, sizeof W.titel})));
  for (std::int64_t j = 1; j <= W.anzahl; ++j) {
    const std::string_view e = kbase::trim_right({W.eintrag[j - 1], 80});
    if (!e.empty()) kshell::protokoll("WAHL " + std::string(e));
  }
}

int ende(int st) {
  panel_weg();
  W.aktiv = 0;
  W_SPRACHGRAMMATIK(1);
  return st;
}

}  // namespace

std::int64_t wahl_aktiv() { return W.aktiv; }

int bswahld_cstring(std::string_view titel, std::int64_t anzahl, std::int64_t& wahl) {
  return BSWAHLD(titel, &CSTRING.eintrag[0][0], kCstringEintrag,
                 std::min<std::int64_t>(anzahl, kCstringEintraege), wahl);
}

}  // namespace kdialog

using namespace kdialog;

int BSWAHLD(std::string_view titel, const char* alternativen, std::int64_t elementlaenge,
            const std::int64_t& anzahl, std::int64_t& wahl) {
  auto& K = KOMMANDOZEILE;
  W.aktiv = -1;
  if (wahl < 1 || wahl > anzahl) wahl = 1;
  W.vorwahl = wahl;
  W.anzahl = std::clamp<std::int64_t>(anzahl, 0, kWahlMax);
  W.erste = 1;
  kbase::put_fixed(W.titel, sizeof W.titel, titel.substr(0, std::min<std::size_t>(titel.size(), 128)));
  std::memset(W.eintrag, ' ', sizeof W.eintrag);
  W_SPRACHGRAMMATIK(2);
  for (std::int64_t j = 1; j <= W.anzahl && alternativen && elementlaenge > 0; ++j) {
    std::string_view t(alternativen + (j - 1) * elementlaenge, std::size_t(elementlaenge));
    t = kbase::trim_right(t.substr(0, std::min<std::size_t>(t.size(), 80)));
    if (t.empty()) continue;
    std::string e = std::to_string(j) + " " + std::string(t);
    kbase::put_fixed(W.eintrag[j - 1], 80, e);
  }
  bool zeigen = false;
  if (K.lesepos <= K.laenge) {
    std::int64_t p = ifb(K.sicht(), K.lesepos, K.laenge);
    if (p <= K.laenge) {
      if (K.at(p) == ']') {
        K.lesepos = p + 1;
        return ende(1);
      }
      if (K.at(p) == '[') {
        K.at(p) = ' ';
        zeigen = true;
      }
    } else {
      zeigen = true;
    }
  } else {
    zeigen = true;
  }
  bool abgewiesen = false;
  while (zeigen) {
    // (offered again after a refused item: the transcript has the list)
    if (!abgewiesen) protokoll_wahl();
    if (auswahl_anzeige() == 1) {
      if (!panel_zeigen()) return ende(1);
    } else {
      COUT22();
      zeile_zeigen();
      W_SPRACHAUSGABE(W.titel, int(nb({W.titel, sizeof W.titel})));
    }
    std::int64_t gewaehlt = 0;
    std::string getippt;
    bool abbruch = false;
    while (gewaehlt == 0 && getippt.empty() && !abbruch) {
      gint r = 0, c = 0;
      if (BILD.gktxgr) BILD.gktxgr(r, c);
      char puf[1024];
      std::memset(puf, ' ', sizeof puf);
      gint laenge = 0, code = 0, seg = 0, pickid = 0;
      // The wait starts where the last choice was clicked (the screen
      // build's start value until then).
      double* klick = BILDZEILEN.letzter_klick;
      double x = klick[0], y = klick[1];
      int st = BILD.choice_event
                   ? BILD.choice_event(1, {W.titel, sizeof W.titel}, &W.eintrag[0][0], 80, W.anzahl, ">",
                                       r - 1, 1, "PD", puf, 1024, laenge, warte_wkid(), klick[0],
                                       klick[1], x, y, code, seg, pickid)
                   : 1;
      klick[0] = x;
      klick[1] = y;
      if (st != 0) {
        abbruch = true;
        break;
      }
      if (laenge > 0) {
        // A typed line goes into the type-ahead line as a whole, as at a
        // number prompt: its first item answers the choice, the rest stays
        // for the prompts that follow.
        const std::string_view t = kbase::trim_right({puf, std::size_t(std::min<gint>(laenge, 1024))});
        if (t.empty()) continue;
        getippt = std::string(t);
        break;
      }
      if (seg == kWahlSegment) {
        if (pickid < 1 || pickid > W.anzahl) {
          GKBEEP();
          continue;
        }
        gewaehlt = pickid;
        break;
      }
      std::int64_t j = auswahl_anzeige() == 1 ? 0 : getroffen(x, y);
      if (j == -1) {
        W.erste = W.letzte + 1;
        COUT22();
        zeile_zeigen();
        continue;
      }
      gewaehlt = j > 0 ? j : W.vorwahl;
    }
    panel_weg();
    if (abbruch) {
      if (!abbruch_einfuegen()) return ende(1);
    } else {
      antwort_einfuegen(getippt.empty() ? std::to_string(gewaehlt) : getippt);
    }
    zeigen = false;
    std::int64_t p = ifb(K.sicht(), K.lesepos, K.laenge);
    if (p <= K.laenge && K.at(p) == ']') {
      K.lesepos = p + 1;
      return ende(1);
    }
    if (p <= K.laenge && K.at(p) == '[') {
      K.at(p) = ' ';
      zeigen = true;
      abgewiesen = false;
    } else {
      // A typed item that chooses nothing: said once, taken out of the
      // line, and the alternatives are offered again.
      abgewiesen = !ganzzahl_annehmbar(1, anzahl);
      zeigen = abgewiesen;
    }
  }
  std::int64_t n = wahl;
  int st = BSINT(text_nr(756, "Auswahl"), n, 1, anzahl);
  if (st == 0) wahl = n;
  return ende(st);
}

int Q_JN(std::string_view frage, std::int64_t& antwort) {
  CSTRING.eintrag_setzen(1, "NEIN");
  ETXT(1046, CSTRING.eintrag[0], kCstringEintrag);
  CSTRING.eintrag_setzen(2, "JA");
  ETXT(1047, CSTRING.eintrag[1], kCstringEintrag);
  std::int64_t wahl = (antwort == 0 || antwort == 11) ? 1 : 2;
  int st = bswahld_cstring(frage, 2, wahl);
  if (st == 0) antwort = wahl == 2 ? 1 : 0;
  return st;
}

void WAHLZEILE_AUS() {
  if (W.aktiv == 0) return;
  if (auswahl_anzeige() != 1) {
    zeile_zeigen();
    return;
  }
  if (!PN.offen) return;
  // The screen was built anew (a new window size): what the panel covered
  // is gone, so it is not put back; the panel is laid over the new screen
  // where it now belongs.
  gint name = kWahlSegment;
  if (kgks::segment_vorhanden(name)) GDSG(name);
  GSELNT(PN.tnr);
  PN.offen = false;
  kgks::WAHLFELD_OBEN = 0;
  panel_zeigen();
}

void SET_MELDEMODUS(const std::int64_t& modus) {
  MELDEMODUS = modus;
  if (modus == 0) COUT24();
}
