#include "graphics/bildaufbau.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/planblocks.h"
#include "core/system/dialog_haken.h"
#include "core/system/errorfile.h"
#include "core/system/system_blocks.h"
#include "graphics/bild_haken.h"
#include "graphics/bildschirm.h"
#include "graphics/eingabewarten.h"
#include "graphics/geraet.h"
#include "graphics/gks_haken.h"
#include "graphics/layout.h"
#include "graphics/primitive.h"
#include "graphics/segmente.h"
#include "graphics/zeileneditor.h"
#include "graphics/zoom.h"
#include "platform/dienste.h"
#include "platform/eingabe.h"
#include "platform/text.h"
#include "platform/zeichnen.h"

BILDZEILEN_t BILDZEILEN;

namespace kgks {
Vorgaben VORGABEN;
PlanDienste PLAN;

std::string text_nr(gint nr, std::string_view utf8) {
  std::string t = kbase::L1(utf8);
  if (kdialog::HAKEN.etxt) kdialog::HAKEN.etxt(nr, t);
  return t;
}

}  // namespace kgks

namespace {

using kgks::text_nr;

using kgks::KONFIG;
ZOOMSTUFEN_t& ZS = ZOOMSTUFEN;

constexpr gint kLabelfarbe = 977, kWertfarbe = 978;

std::string fest(double v, int dez) {
  char b[64];
  std::snprintf(b, sizeof b, "%.*f", dez, v);
  return b;
}

std::string laenge(double v, int dez) {
  std::string t;
  if (kgks::PLAN.masstext) {
    kgks::PLAN.masstext(v, dez, t);
    return std::string(kbase::trim_right(t));
  }
  return fest(v, dez);
}

std::string planname() {
  return std::string(kbase::trim_right(kdb::plan_name()));
}

// The plan drawn again from its elements (the common tail of PLANAUS,
// PLANFENSTERAUS and the screen build).
void plan_zeichnen() {
  const gint w = KONFIG[1].wkid;
  W_S_DIREKT(0);
  GCLRWK(w, 1);
  if (KONFIG[3].typ > 0) GCLRWK(KONFIG[3].wkid, 1);
  SEGINIT();
  if (kgks::PLAN.rahmen) kgks::PLAN.rahmen(0);
  if (AELEM(0) == 1) return;
  double dx = 0, dy = 0, x0 = 0, y0 = 0, schalter = 0;
  kgks::rasterwerte(dx, dy, x0, y0, schalter);
  if (schalter > 0.1) GKRAST(0, dx, dy, x0, y0);
  if (kgks::PLAN.selpktaus) kgks::PLAN.selpktaus();
}

}  // namespace

void GRAFIKINIT(std::int32_t& status) {
  status = 0;
  SEGINIT();
  for (int k = 1; k < kMassstabSlots; ++k)
    for (int i = 0; i < 4; ++i) ZS.mass_fenster[k][i] = ZS.mass_viewport[k][i] = 0;
  GOPKS(kFehlerdateiEinheit, std::string_view(CSYSCH.installordner, kCsyschPfad));
  if (KONFIG[3].typ > 0) {
    GOPWK(KONFIG[3].wkid, KONFIG[3].verbindung, KONFIG[3].typ);
    GACWK(KONFIG[3].wkid);
    GCLRWK(KONFIG[3].wkid, 1);
  }
  const gint flags[13] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  GSASF(flags);
  for (gint r = 1; r <= 6; ++r) BILDZEILEN.status[r] = r;
  BILDZEILEN.letzter_klick[0] = BILDZEILEN.letzter_klick[1] = 200.0;
}

int SET_WKVIEWPORT(const gint& wkid, const gint& typ) {
  if (wkid < 1 || wkid > kArbeitsplaetze) {
    GKSIERR("set_wkviewport: wk_ident wrong", wkid);
    return 1;
  }
  gint fehler = 0, einheit = 0, px = 0, py = 0;
  double xm = 0, ym = 0;
  GQWKSZ(typ, fehler, einheit, xm, ym, px, py);
  if (px <= 0 || py <= 0) return 1;
  double g[4];
  GKGRRE(g);
  const double w = (g[1] - g[0]) * xm / double(px);
  const double h = (g[3] - g[2]) * ym / double(py);
  if (!(w > 0) || !(h > 0)) return 1;
  const double q = h / w;
  if (q > 1) {
    ZS.breite = 1 / q;
    ZS.hoehe = 1;
  } else {
    ZS.breite = 1;
    ZS.hoehe = q;
  }
  double mitte[kZoomstufen + 1][2]{};
  for (gint k = 1; k <= ZS.stufe; ++k) {
    mitte[k][0] = (ZS.fenster[k][0] + ZS.fenster[k][1]) / 2;
    mitte[k][1] = (ZS.fenster[k][2] + ZS.fenster[k][3]) / 2;
  }
  const double yu = ym * g[2] / double(py);
  GSWKVP(wkid, 0, w, yu, yu + h);
  const double e[4] = {0, ZS.breite, 0, ZS.hoehe};
  std::copy(e, e + 4, ZS.fenster[1]);
  std::copy(e, e + 4, ZS.mass_fenster[0]);
  std::copy(e, e + 4, ZS.mass_viewport[0]);
  for (gint k = 1; k <= ZS.stufe; ++k)
    ZOOM_DYNAMISCH(k, 0.0, mitte[k][0], mitte[k][1], mitte[k][0], mitte[k][1]);
  const double* f = ZS.fenster[ZS.stufe];
  GSWKWN(wkid, f[0], f[1], f[2], f[3]);
  GCLRWK(wkid, 1);
  return 0;
}

void SETFENSTER(const gint& k, const double& xmin, const double& xmax, const double& ymin,
                const double& ymax) {
  if (k < 1 || k >= kMassstabSlots) {
    GKSIERR("setfenster: scale wrong", k);
    return;
  }
  const double W = ZS.breite, H = ZS.hoehe;
  const double a = std::fabs(xmax - xmin) / W, b = std::fabs(ymax - ymin) / H;
  if (!(a > 0) || !(b > 0)) {
    // An empty window would give no scale at all: keep the old one.
    GKS2RERR("setfenster: window empty", xmax - xmin, ymax - ymin);
    return;
  }
  double v[4];
  if (b > a) {
    v[0] = 0;
    v[1] = W * a / b;
    v[2] = 0;
    v[3] = H;
  } else {
    v[0] = 0;
    v[1] = W;
    v[2] = (1 - b / a) * H * 0.5;
    v[3] = v[2] + H * b / a;
  }
  const double f[4] = {xmin, xmax, ymin, ymax};
  std::copy(f, f + 4, ZS.mass_fenster[k]);
  std::copy(v, v + 4, ZS.mass_viewport[k]);
  GSWN(k, xmin, xmax, ymin, ymax);
  GSVP(k, v[0], v[1], v[2], v[3]);
  GSELNT(k);
  GSVPIP(k, 0, 0);
}

void BILDINIT(std::int32_t& modus) {
  if (GKS_ECHO.sichtbar) LOC_ECHO(0, 0, 0, 0, 0, 0, 0, 0);
  const gint w = KONFIG[1].wkid;
  if (modus == 0) {
    GOPWK(w, KONFIG[1].verbindung, KONFIG[1].typ);
    GACWK(w);
  }
  const gint farben[12] = {970, 971, 972, 973, 974, 975, 981, 981, 980, 977, 976, 965};
  GKLAYO(kgks::VORGABEN.menue_modus, farben);
  if (modus == 0) {
    if (kgks::VORGABEN.menue_modus == 2)
      GKGRVO();
    else
      GKGRRS();
    if (SET_WKVIEWPORT(w, KONFIG[1].typ) == 1) {
      modus = 1;
      return;
    }
    if (KONFIG[2].typ > 0) {
      const gint w2 = KONFIG[2].wkid;
      GOPWK(w2, KONFIG[2].verbindung, KONFIG[2].typ);
      GACWK(w2);
      gint fehler = 0, einheit = 0, px = 0, py = 0;
      double xm = 0, ym = 0;
      GQWKSZ(KONFIG[2].typ, fehler, einheit, xm, ym, px, py);
      if (px <= 0 || py <= 0) {
        modus = 1;
        return;
      }
      const double* f = ZS.fenster[ZS.stufe];
      GSWKWN(w2, f[0], f[1], f[2], f[3]);
      GSWKVP(w2, 0, xm, 0, ym);
    }
  }
  gint R = 0, C = 0;
  GKTXGR(R, C);
  // The dialogue lines and the panels lie outside the drawing area: no clip
  // a plan output left may cut them.
  GKCLWI();
  BILDZEILEN.wahl_melde = R;
  BILDZEILEN.eingabe = R - 1;
  BILDZEILEN.wahl = R - 2;
  for (gint r = 1; r <= 6; ++r) BILDZEILEN.status[r] = r;
  if (kdialog::HAKEN.titel) {
    const std::string t(kbase::trim_right(kdialog::HAKEN.titel()));
    const gint T = std::min<gint>(gint(t.size()), 50);
    if (T > 0) {
      GKTXPM(R, C - T);
      GKTXCO(kLabelfarbe);
      GKTXWR(1, 2, t, T);
    }
  }
  if (kgks::VORGABEN.auswahl_anzeige != 1 && kdialog::HAKEN.wahlzeile_aus)
    kdialog::HAKEN.wahlzeile_aus();
  GKEDNE(R - 1);
  if (kdialog::HAKEN.out22) kdialog::HAKEN.out22(0, "");
  if (kdialog::HAKEN.out24i) kdialog::HAKEN.out24i(0, "");
  STATUSAUS();
  if (kgks::VORGABEN.menue_modus == 0 && kgks::PLAN.menuaus) kgks::PLAN.menuaus();
  if (modus == 0) {
    GKSRST(1);
    if (kgks::plan_geladen()) {
      if (kgks::PLAN.plfenster) kgks::PLAN.plfenster();
      if (kgks::plan_geladen()) plan_zeichnen();
    }
    GKCURS(GKS_ARBEITSPLATZ.wk[w].art, KONFIG[1].verbindung, 750.0, 550.0);
  } else {
    GKSRST(2);
    if (!kgks::plan_geladen()) GCLRWK(w, 1);
    if (REDRAW() == 1) modus = 1;
  }
  // A choice panel open over the drawing is laid over the new screen.
  if (kgks::VORGABEN.auswahl_anzeige == 1 && kdialog::HAKEN.wahlzeile_aus) kdialog::HAKEN.wahlzeile_aus();
  GKCLWI();
}

namespace {

// The left edge of the first hot area that reaches into the band of
// device rows unten..oben (no limit where none does).
double frei_bis(double unten, double oben) {
  double x = 1e30;
  const GKS_SCHALTFLAECHEN_t& s = GKS_SCHALTFLAECHEN;
  for (std::int64_t k = 1; k <= s.anzahl && k <= kSchaltflaechen; ++k)
    if (s.y0[k] <= oben && s.y0[k] + s.hoehe[k] >= unten) x = std::min(x, s.x0[k]);
  return x;
}

// Shortens a path from the left by its first folder ("...\" standing for
// what is left out); false when only the file name is left.
bool vorn_kuerzen(std::string& pfad) {
  const std::string weg = "...\\";
  const std::size_t a = pfad.rfind(weg, 0) == 0 ? weg.size() : 0;
  const std::size_t t = pfad.find_first_of("\\/", a);
  if (t == std::string::npos) return false;
  pfad = weg + pfad.substr(t + 1);
  return true;
}

}  // namespace

void STATUSAUS() {
  GKCLWI();
  gint R = 0, C = 0;
  GKTXGR(R, C);
  double cw = 0, ch = 0, g = 0;
  GKTXMT(cw, ch, g);
  // The panel's right edge inside its frame: no text runs beyond it.
  const double rechts = GKS_BILDSCHIRM.text_oben[1] - GKS_BILDSCHIRM.b;
  if (C - 17 > 0) {
    // Every row blanked up to that edge, so that nothing of a wider layout
    // stays (not over the hot areas that reach up into the last rows; the
    // background of a blank is one cell wide)
    const double je = std::round(cw);
    for (gint r = 1; r <= 6; ++r) {
      GKTXPO(r, 2);
      const double x = kgks::textcursor_x(), y = kgks::textcursor_y();
      const double bis = std::min(frei_bis(y, y + ch - 1), rechts + 1);
      const gint k = je > 0 ? gint(std::clamp(std::floor((bis - x) / je), 0.0, 400.0)) : std::min<gint>(C - 17, 150);
      GKTXCO(kWertfarbe);
      if (k > 0) GKTXWR(1, 2, std::string(std::size_t(k), ' '), k);
    }
  }
  kgks::Statuswerte s;
  if (kgks::PLAN.statuswerte) kgks::PLAN.statuswerte(s);
  const gint m = kgks::aktueller_massstab();
  const double nenner = m >= 1 && m <= kdb::kScales ? PLAN_MASSSTAEBE.nenner[std::size_t(m)] : 1.0;
  double dx = 0, dy = 0, x0 = 0, y0 = 0, schalter = 0;
  kgks::rasterwerte(dx, dy, x0, y0, schalter);
  const double fang = PLAN_MASSSTAEBE.fangweite;
  const bool neu = kgks::PLAN.neuer_plan && kgks::PLAN.neuer_plan() == 1;
  struct Feld {
    gint zeile, lspalte, nr;
    const char* label;
    gint wspalte;
    std::string wert;
    bool pfad = false;  // may be shortened from the left
  };
  Feld felder[] = {
      {1, 2, 1250, "Projektdatei:", 12, s.projektdatei.substr(0, 150), true},
      {1, 82, 1264, "Maßstab 1:", 91, fest(nenner, 1)},
      {1, 97, 1252, "Folie", 106, s.folie},
      {2, 2, 1255, "Variantendatei", 12, s.variantendatei.substr(0, 55), true},
      {2, 82, 1258, "Ursprung_dx", 91, laenge(x0, 4)},
      {2, 97, 1259, "Ursprung_dy", 106, laenge(y0, 4)},
      {2, 112, 3616, "Stb-Norm", 121, s.norm},
      {3, 2, 1260, "Planname", 12,
       neu ? std::string() : planname() + (s.planzusatz.empty() ? "" : " (" + s.planzusatz + ")")},
      {3, 67, 1261, "Blattformat", 76, s.blattformat.substr(0, 10)},
      {3, 82, 1253, "Raster_x", 91, laenge(dx, 4)},
      {3, 97, 1254, "Raster_y", 106, laenge(dy, 4)},
      {3, 112, 1263, "Fangweite", 121, laenge(fang, 4)},
      {4, 2, 3320, "Stabstahl  Beton", 12, s.beton_stab},
      {4, 20, 3327, "Betonstahl", 28, s.stahl_stab},
      {4, 36, 1257, "Durchmesser", 46, fest(s.durchmesser, 3)},
      {4, 53, 3321, "Verbundber.", 61, s.verbund_stab == 1 ? "VB_I" : "VB_II"},
      {4, 67, 3322, "Stabbündel", 76, std::to_string(s.buendel)},
      {4, 82, 3328, "Belastung", 91, s.zugdruck == 2 ? text_nr(0, "Druck") : text_nr(0, "Zug")},
      {4, 97, 3330, "erf./vorh.As", 106, fest(s.verhaeltnis_stab, 2)},
      {4, 112, 3329, "Beiwert alfa1", 121, fest(s.alfa1, 2)},
      {4, 127, 3332, "Beiwert alfa6", 136, fest(s.alfa6, 2)},
      {5, 2, 3319, "Matten:    Beton", 12, s.beton_matte},
      {5, 20, 3327, "Betonstahl", 28, s.stahl_matte},
      {5, 36, 1262, "Mattenart", 46, s.matte.substr(0, 25)},
      {5, 53, 3321, "Verbundber.", 61, s.verbund_matte == 1 ? "VB_I" : "VB_II"},
      {5, 67, 1251, "Mattenbreite", 76, laenge(s.matte_breite, 3)},
      {5, 82, 1256, "Mattenhöhe", 91, laenge(s.matte_hoehe, 3)},
      {5, 97, 3359, "erf./vorh.as", 106, fest(s.verhaeltnis_matte, 2)},
      {5, 112, 3357, "2E-Stoß quer", 121, laenge(s.stoss_quer, 3)},
      {5, 127, 3358, "2E-Stoß längs", 136, laenge(s.stoss_laengs, 3)},
  };
  // The labels are set in the proportional dialogue font: a text starts at
  // its column unless the text before it in the row reaches there, then one
  // cell behind that text. A row ends at the panel's right edge, or before
  // the hot areas at the top of the menu column where they reach up into
  // the panel. A row that would run beyond is set closer (each text right
  // behind the one before it), and what still does not fit is left out, a
  // label with its value whole or not at all.
  struct Stelle {
    std::string_view text;
    double x = 0, ende = 0;
  };
  std::vector<std::string> labels;
  for (const Feld& f : felder) labels.push_back(text_nr(f.nr, f.label));
  std::size_t i = 0;
  while (i < std::size(felder)) {
    const gint z = felder[i].zeile;
    std::size_t n = i;
    while (n < std::size(felder) && felder[n].zeile == z) ++n;
    GKTXPO(z, 1);
    const double grenze = std::min(frei_bis(kgks::textcursor_y(), kgks::textcursor_y() + ch - 1) - cw, rechts);
    // label and value of every field of the row: at their columns, or close
    std::vector<Stelle> st(2 * (n - i));
    auto setzen = [&](bool eng) {
      double ende = -1e30;
      for (std::size_t k = 0; k < st.size(); ++k) {
        const Feld& f = felder[i + k / 2];
        Stelle& t = st[k];
        t.text = kbase::trim_right(k % 2 == 0 ? std::string_view(labels[i + k / 2]) : std::string_view(f.wert));
        t.x = t.ende = ende;
        if (t.text.empty()) continue;
        GKTXPO(z, k % 2 == 0 ? f.lspalte : f.wspalte);
        const double luecke = k % 2 == 0 && k > 0 ? 2 * cw : cw;
        t.x = eng && ende > -1e29 ? ende + luecke : std::max(kgks::textcursor_x(), ende + cw);
        t.ende = ende = t.x + kgks::textbreite(2, t.text);
      }
      return ende;
    };
    // A narrow window: the row set close, then a path at its start
    // shortened from the left (its file name stays whole).
    if (setzen(false) > grenze && setzen(true) > grenze && felder[i].pfad)
      while (vorn_kuerzen(felder[i].wert) && setzen(true) > grenze) {
      }
    for (std::size_t k = 0; k < st.size(); k += 2) {
      if (std::max(st[k].ende, st[k + 1].ende) > grenze) break;
      for (std::size_t j = k; j < k + 2; ++j) {
        if (st[j].text.empty()) continue;
        GKTXPO(z, 1);
        kgks::textcursor_x_setzen(st[j].x);
        GKTXCO(j % 2 == 0 ? kLabelfarbe : kWertfarbe);
        GKTXWR(0, 2, st[j].text, gint(st[j].text.size()));
      }
    }
    i = n;
  }
  const std::string plan = planname();
  W_S_PLANNAME(plan.data(), int(plan.size()));
  W_S_PROJEKTDATEI(s.projektdatei.data(), int(s.projektdatei.size()));
  if (!s.arbeitsordner.empty()) W_S_BSPPFAD(s.arbeitsordner.data(), int(s.arbeitsordner.size()));
  GKCLGR();
}

void PLANAUS() {
  if (!kgks::plan_geladen()) return;
  plan_zeichnen();
}

void PLANFENSTERAUS() {
  if (!kgks::plan_geladen()) return;
  if (kgks::PLAN.plfenster) kgks::PLAN.plfenster();
  if (kgks::plan_geladen()) plan_zeichnen();
}

void GRAFIKENDE() {
  if (KONFIG[3].typ > 0) {
    GDAWK(KONFIG[3].wkid);
    GCLWK(KONFIG[3].wkid);
  }
  GDAWK(KONFIG[1].wkid);
  GCLWK(KONFIG[1].wkid);
  if (KONFIG[2].typ > 0) {
    GDAWK(KONFIG[2].wkid);
    GCLWK(KONFIG[2].wkid);
  }
  GCLKS();
}

namespace kgks {

void bild_haken_eintragen() {
  kshell::HAKEN.bildinit = [](int m) {
    std::int32_t modus = m;
    BILDINIT(modus);
  };
}

}  // namespace kgks
