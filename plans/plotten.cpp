#include "plans/plotten.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/systime.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/services.h"
#include "core/system/system_blocks.h"
#include "dialogue/bild_haken.h"
#include "graphics/eingabewarten.h"
#include "graphics/geraet.h"
#include "graphics/gks.h"
#include "graphics/primitive.h"
#include "graphics/segmente.h"
#include "graphics/zoom.h"
#include "plans/check.h"
#include "plans/dateiwahl.h"
#include "plans/massstab.h"
#include "plans/plandienste.h"
#include "plans/projekt.h"
#include "plans/zeichnungsgrenzen.h"
#include "platform/ausgabe.h"
#include "platform/dienste.h"
#include "platform/eingabe.h"

using namespace kplan;

namespace kplan {
plot_dienste_t PLOT_DIENSTE;

std::string plotstempel_text() {
  std::string t;
  const std::string vortext(kbase::trim_right(std::string_view(CSYSCH.vortext_dateiname, sizeof CSYSCH.vortext_dateiname)));
  if (!vortext.empty()) t += vortext + "  ";
  const std::string datei(kbase::trim_right(CS_PROJEKTDATEI()));
  const auto s = datei.find_last_of('\\');
  t += text_nr(1222, "DATEI:") +
       (s == std::string::npos || CSYSI4.pfadausgabe == 1 ? datei : datei.substr(s + 1));
  t += text_nr(1223, "  PLAN:") + std::string(kbase::trim_right(kdb::plan_name()));
  std::string datum(12, ' '), zeit(12, ' ');
  DATET(datum);
  TIMET(zeit);
  t += "  " + std::string(kbase::trim_right(datum)) + " " + std::string(kbase::trim_right(zeit)) + "  " +
       std::string(kbase::trim_right(std::string_view(kdialog::WERTE.titel, sizeof kdialog::WERTE.titel)));
  return t.substr(0, 1024);
}
}  // namespace kplan

namespace {

struct Vorgaben {
  std::int64_t ziel = 1, farbe = 1, modus = 1;
  double breite = 1.0, faktor = 1.0;
};
Vorgaben V;

constexpr gint kStempelSegment = 400093;

// The workstation of a device type in the configuration; else the first
// free identifier from 4 on.
gint arbeitsplatz(gint typ) {
  const auto& k = GKS_ARBEITSPLATZ.konfig;
  for (int i = 1; i <= kKonfigDefinitionen; ++i)
    if (k.typ[i] == typ && k.kennung[i] > 0) return k.kennung[i];
  return typ == 22 ? 4 : 5;
}

std::string zahl(double v, int nachkomma) {
  char b[64];
  std::snprintf(b, sizeof b, "%.*f", nachkomma, v);
  return b;
}

// The Esc poll of the element output. A poll runs the window's event loop,
// which costs far more than sending a row; so the keyboard is looked at
// before the first row and then at most every 20 ms (monotonic clock): Esc
// still ends the plot at once for the user, and a plan of 100 000 rows in
// some forty passes is not held up by millions of polls.
class EscAbfrage {
 public:
  bool operator()() {
    // The clock itself is read every 64th row only.
    if (gefragt_ && (++zeilen_ & 63) != 0) return false;
    const auto jetzt = std::chrono::steady_clock::now();
    if (gefragt_ && jetzt - zuletzt_ < std::chrono::milliseconds(20)) return false;
    gefragt_ = true;
    zuletzt_ = jetzt;
    // Input typed meanwhile stays queued for the next prompt.
    return kshell::escape_abfragen();
  }

 private:
  bool gefragt_ = false;
  unsigned zeilen_ = 0;
  std::chrono::steady_clock::time_point zuletzt_{};
};

// The element classes in plotting order: fills first, thin lines before
// thick ones, texts last. A pass takes a row when the test holds.
std::vector<std::function<bool(std::int64_t)>> durchgaenge() {
  std::vector<std::function<bool(std::int64_t)>> d;
  auto digit = [](std::int64_t r, std::int64_t w) {
    std::int64_t v = 0;
    GETATTRIB(r, w, v);
    return v;
  };
  for (std::vector<int> stile : {std::vector<int>{7}, {1, 2}, {4, 6}, {3, 5, 8}})
    d.push_back([stile, digit](std::int64_t r) {
      if (E_FELD.typ(r) != 60) return false;
      const auto s = digit(r, 21);
      return std::find(stile.begin(), stile.end(), s) != stile.end();
    });
  // Marks (type 10) only make points visible and pickable on the screen:
  // they stay there, as the small squares on the points of texts would
  // otherwise stand in every plot.
  d.push_back([](std::int64_t r) { return E_FELD.typ(r) == 30; });
  std::array<int, 9> breiten{1, 2, 3, 4, 5, 6, 7, 8, 9};
  std::stable_sort(breiten.begin(), breiten.end(),
                   [](int a, int b) { return CIIVOR.WF[static_cast<std::size_t>(a)] < CIIVOR.WF[static_cast<std::size_t>(b)]; });
  for (int w : breiten)
    for (int t : {20, 50, 90, 190})
      d.push_back([w, t, digit](std::int64_t r) { return E_FELD.typ(r) == t && digit(r, 3) == w; });
  for (std::vector<int> typen : {std::vector<int>{40}, {100}, {210}, {230}, {220}, {310}, {340}, {330}, {320}, {510},
                                 {540}, {520}, {530}, {110, 115}, {120}, {140}, {160}, {150}, {130}, {170}, {180},
                                 {80}, {70}})
    d.push_back([typen](std::int64_t r) {
      return std::find(typen.begin(), typen.end(), E_FELD.typ(r)) != typen.end();
    });
  return d;
}

}  // namespace

bool kplan::plot_durchlaufen(const std::function<bool()>& abbruch,
                             const std::function<void(std::int64_t)>& senden) {
  for (const auto& passt : durchgaenge()) {
    for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
      if (abbruch && abbruch()) return false;
      if (E_FELD.I(r, 6) > 0 && E_FELD.typ(r) > 0 && passt(r)) senden(r);
    }
  }
  return true;
}

void PLOTSTEMPEL_AUS(const double& x, const double& y) {
  const gint fett = 0;
  GSTXFP(ATT_VOREINSTELLUNG.font, fett, fett, fett, fett);
  GSTXCI(961);
  // The width of digit 7 in the current scale (the stroke text keeps it to
  // a tenth of the character height).
  GSTXLW(CIIVOR.WF[7] *
         PLAN_MASSSTAEBE.nenner[static_cast<std::size_t>(std::clamp<std::int64_t>(kdb::current_scale(), 0, 12))]);
  GSCHUP(0.0, 1.0);
  GSCHSP(0.0);
  GSCHXP(0.8);
  GSTXP(0);
  GTX(x, y, plotstempel_text());
}

void PLOTSTEMPEL(const std::int64_t& modus, const double& x, const double& y) {
  if (modus != 1) {
    PLOTSTEMPEL_AUS(x, y);
    return;
  }
  const std::string t = plotstempel_text();
  std::int64_t iel = 0, ipkt = 0, iref = 0;
  double px = x, py = y, winkel = 0;
  TEXTE(iel, ipkt, px, py, winkel, iref, t);
}

int PLOTZIEL(std::int64_t& ziel, std::int64_t& typ, std::int64_t& wkid, std::int64_t& verbindung) {
  std::int64_t z = V.ziel;
  if (wahl(text_nr(1196, "Wohin plotten:"),
           {text_nr(2946, "Plotter/Drucker"), text_nr(2947, "Windows-Zwischenablage"), text_nr(2948, "Windows-Metafile")},
           z) != 0 ||
      z < 1 || z > 3)
    return 1;
  V.ziel = z;
  std::int64_t f = V.farbe;
  if (wahl(text_nr(2949, "Wie plotten ?"),
           {text_nr(2950, "alles schwarz/weiss"), text_nr(2951, "alles farbig/mit_Farbsimulation"),
            text_nr(3796, "nur Linien schwarz/weiss"), text_nr(3797, "nur Linien und Truetype-Texte schwarz/weiss")},
           f) != 0 ||
      f < 1 || f > 4)
    return 1;
  V.farbe = f;
  double b = V.breite;
  if (reald(text_nr(424, "Faktor (0<x<10) für Linienbreitensimulation"), b, 0.0, 10.0, 1) != 0) return 1;
  V.breite = b;
  const auto& fe = PLAN_MASSSTAEBE.fenster[1];
  const int hoch = (fe[3] - fe[2]) > (fe[1] - fe[0]) ? 1 : 0;
  const int farbmodus = static_cast<int>(f - 1);
  W_S_DRUCKMODUS(b, hoch, farbmodus);
  const double nenner1 = PLAN_MASSSTAEBE.nenner[1];
  if (z == 1) {
    if (PLOT_DIENSTE.druckdialog == nullptr ||
        PLOT_DIENSTE.druckdialog(kbase::pad(kbase::trim_right(kdb::plan_name()), kdb::kPlanNameLen)) != 0)
      return 1;
  } else if (z == 2) {
    GKSEMF(0, " ");
    GKSEMS(nenner1);
  } else {
    std::string name;
    std::string ordner = PROJEKTPFADE.projektpfad;
    name = ordner + std::string(kbase::trim_right(kdb::plan_name()));
    {
      const kshell::Speicherwahl speichern;  // the metafile is written: a save dialog
      if (QDATEI(11, name) != 0) return 1;
    }
    GKSEMF(15, name);
    GKSEMS(nenner1);
  }
  ziel = z;
  typ = z == 1 ? 22 : 23;
  verbindung = z == 1 ? 8 : 6;
  wkid = arbeitsplatz(typ);
  GKSFAK(b);
  return 0;
}

namespace {

// The plot from the choice of its target to the closed workstation.
int plot_ausgeben() {
  if (CHECK(1) != 0) return 1;
  std::int64_t ziel = 0, typ = 0, wkid = 0, verbindung = 0;
  // The printer's page takes the orientation of the plan's sheet (the lists
  // on pages, which also go through PLOTZIEL, keep the printer's).
  const auto& fe = PLAN_MASSSTAEBE.fenster[1];
  kshell::seite_ausrichten((fe[3] - fe[2]) > (fe[1] - fe[0]) ? 1 : 0);
  const int gewaehlt = PLOTZIEL(ziel, typ, wkid, verbindung);
  kshell::seite_ausrichten(-1);
  if (gewaehlt != 0) return 0;
  bool massstaeblich = false;
  if (ziel == 1) {
    std::int64_t m = V.modus;
    if (wahl(text_nr(2949, "Wie plotten ?"), {text_nr(2960, "maßstäblich"), text_nr(2961, "passend_auf_das_Papier")},
             m) != 0 ||
        m < 1 || m > 2)
      return 1;
    V.modus = m;
    massstaeblich = m == 1;
  }
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r)
    if (E_FELD.typ(r) > 0 && kdb::selektiert(r)) kdb::abwaehlen(r);
  // The sheet and whatever the drawing holds beyond it: its size on paper,
  // and its place in NDC.
  double bx0 = 0, bx1 = 0, by0 = 0, by1 = 0;
  plotbereich(bx0, bx1, by0, by1, kZeichnungsrand);
  const double n1 = PLAN_MASSSTAEBE.nenner[1];
  const double W = (bx1 - bx0) / n1, H = (by1 - by0) / n1;
  double bereich[4];
  GKWCND(bx0, by0, bereich[0], bereich[2], 1);
  GKWCND(bx1, by1, bereich[1], bereich[3], 1);

  GOPWK(wkid, verbindung, typ);
  GACWK(wkid);
  gint fehler = 0, einheit = 0, bpx = 0, hpx = 0;
  double PW = 0, PH = 0;
  GQWKSZ(typ, fehler, einheit, PW, PH, bpx, hpx);
  struct Schliessen {
    gint w;
    bool seite = false;
    ~Schliessen() {
      GSCLIP(1);
      if (!seite) GKSDEV(1);
      GDAWK(w);
      GCLWK(w);
      LOC_DEF(0, nullptr, nullptr, nullptr);
    }
  } schliessen{wkid};
  if (PW < 0.001 || PH < 0.001) {
    meldung(1224, "Plotter hat Papiergröße 0");
    return 1;
  }
  const double* vp = bereich;  // x min, x max, y min, y max (NDC)
  const std::int64_t c = std::clamp<std::int64_t>(kdb::current_scale(), 1, kdb::kScales);
  bool abschnitte = false;
  for (;;) {
    info(text_nr(2940, "Plotterpapierformat:") + zahl(PW, 3) + "/" + zahl(PH, 3) + text_nr(2941, "  Planformat:") +
         "  " + zahl(W, 3) + "/" + zahl(H, 3) + text_nr(2942, " m2"));
    double wx0 = 0, wx1 = 0, wy0 = 0, wy1 = 0, vx = PW, vy = PH;
    if (massstaeblich) {
      double f = V.faktor;
      if (reald(text_nr(1132, "Vergrößerungs/Verkleinerungsfaktor"), f, 0.01, 100.0, 2) != 0) break;
      V.faktor = f;
      // Each page by its own factor: once in sections, a factor that fits
      // still plots the whole sheet (and the pages go on).
      if (std::fabs(W / PW * f) <= 1 && std::fabs(H / PH * f) <= 1) {
        vx = std::min(PW, W * f);
        vy = std::min(PH, H * f);
        wx0 = vp[0], wx1 = vp[1], wy0 = vp[2], wy1 = vp[3];
      } else {
        abschnitte = true;
        const double den = PLAN_MASSSTAEBE.nenner[static_cast<std::size_t>(c)];
        const double gx = PW / 2 * den / f, gy = PH / 2 * den / f;
        const double dx[5] = {-gx, gx, gx, -gx, -gx}, dy[5] = {-gy, -gy, gy, gy, -gy};
        const gint gruppen = 1, punkte[1] = {5};
        LOC_DEF(gruppen, punkte, dx, dy);
        const auto& fc = PLAN_MASSSTAEBE.fenster[static_cast<std::size_t>(c)];
        double px = 0.5 * (fc[0] + fc[1]), py = 0.5 * (fc[2] + fc[3]);
        if (loc(text_nr(2943, "Papiermitte/Plotausschnitt festlegen"), px, py) != 0) break;
        LOC_DEF(0, nullptr, nullptr, nullptr);
        GKWCND(px - gx, py - gy, wx0, wy0, c);
        GKWCND(px + gx, py + gy, wx1, wy1, c);
      }
    } else {
      // Unzoomed, the whole region; zoomed into a detail, the part of it
      // the screen shows.
      wx0 = vp[0], wx1 = vp[1], wy0 = vp[2], wy1 = vp[3];
      if (ZOOMSTUFEN.stufe > 1) {
        const auto& z = ZOOMSTUFEN.fenster[std::clamp<gint>(ZOOMSTUFEN.stufe, 1, kZoomstufen)];
        wx0 = std::max(z[0], wx0);
        wx1 = std::min(z[1], wx1);
        wy0 = std::max(z[2], wy0);
        wy1 = std::min(z[3], wy1);
      }
      const double rx = (wx1 - wx0) / PW, ry = (wy1 - wy0) / PH;
      if (ry > rx) {
        vx = PW * rx / ry;
        vy = PH;
      } else {
        vx = PW;
        vy = PH * ry / rx;
      }
    }
    prompt_zeile(text_nr(2944, "Bitte warten, plotten/drucken läuft"));
    GSWKVP(wkid, 0.0, vx, 0.0, vy);
    // The page clips at its window only: what lies beyond the sheet is
    // plotted with the rest.
    GSCLIP(0);
    GSWKWN(wkid, wx0, wx1, wy0, wy1);
    GKPGBG(wkid);
    if (ziel != 2) {
      double X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
      GKNDWC(wx0, wy0, X0, Y0, c);
      GKNDWC(wx1, wy1, X1, Y1, c);
      const double h = 0.29 / std::max(vx, vy) * std::max(X1 - X0, Y1 - Y0) * 0.005;
      if (kgks::segment_vorhanden(kStempelSegment)) GDSG(kStempelSegment);
      GCRSG(kStempelSegment);
      GSVIS(kStempelSegment, 1);
      GSDTEC(kStempelSegment, 0);
      GSCHH(h);
      GSTXAL(CTXAL.ausrichtung[4], CTXAL.ausrichtung[6]);
      PLOTSTEMPEL_AUS(X1 - h, Y0);
      GCLSG();
      GCSGWK(wkid, kStempelSegment);
      GDSG(kStempelSegment);
    }
    // Esc ends the plot without ending the page.
    if (!plot_durchlaufen(EscAbfrage{}, [&](std::int64_t r) {
          if (kgks::segment_vorhanden(r)) GCSGWK(wkid, r);
        }))
      break;
    for (gint s : {400001, 400003, 400002})
      if (kgks::segment_vorhanden(s)) GCSGWK(wkid, s);
    GKPGEN(wkid);
    schliessen.seite = true;
    if (!abschnitte) break;
  }
  meldezeile_leeren();
  return 0;
}

}  // namespace

// A plot whose file (or printer) did not get it whole has said so when its
// workstation closed: the command failed.
int PLOTTEN() {
  GKS_GERAET.ausgabe_fehler = false;
  const int st = plot_ausgeben();
  return GKS_GERAET.ausgabe_fehler ? 1 : st;
}
