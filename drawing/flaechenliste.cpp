// The area calculation list of the selected areas: a paged ".FLA" file or a
// table of texts and edges in the plan; the totals on the message line.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/fortran_format.h"
#include "core/base/textutil.h"
#include "core/base/units.h"
#include "core/base/winpath.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/services.h"
#include "core/drawdb/setters.h"
#include "core/system/system_blocks.h"
#include "dialogue/dateiausgabe.h"
#include "dialogue/liste.h"
#include "dialogue/meldezeile.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "drawing/einheiten.h"
#include "drawing/flaeche.h"
#include "drawing/gemeinsam.h"
#include "graphics/primitive.h"
#include "plans/check.h"
#include "plans/projekt.h"
#include "platform/dienste.h"

using namespace kzeichnen;

namespace {

// The unit the list file is written on.
constexpr int kListenEinheit = 44;

struct Vorgaben {
  std::int64_t wahl = 2;
  double reduktion = 0.97;
};
Vorgaben V;

struct Summen {
  double a = 0, af = 0;
  int gefunden = 0;
};

// Reads every listed area (selected, visible, type 80) in row order; an area
// that cannot be read is logged, skipped and counted. f returns 1 to stop.
template <class F>
int flaechen(Summen& s, F f) {
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) != kdb::TYP_FLAECHE || E_FELD.I(r, 6) <= 0 || !kdb::selektiert(r)) continue;
    ++s.gefunden;
    if (FLLES(r) != 0) continue;
    if (f(kzeichnen::flaeche_umfang(), kzeichnen::flaeche_wert(), CFLAECHEN.faktor) != 0) return 1;
  }
  return 0;
}

std::string linie79(const std::string& t) { return kbase::pad(t.substr(0, std::min<std::size_t>(t.size(), 79)), 79); }

std::string zahl_f(double v, int w, int d) {
  return kbase::fwrite("(F" + std::to_string(w) + "." + std::to_string(d) + ")", {v});
}

int datei(Summen& s) {
  const std::string plan(kbase::trim_right(kdb::plan_name()));
  std::string name;
  for (;;) {
    std::string t = plan + ".FLA";
    if (kdialog::bsname(txt(361, "Dateiname (z.B. DRUCK.DAT)"), t, 1024) != 0) return -1;
    for (auto& ch : t) ch = kbase::upper_l1(ch);
    if (kbase::trim_right(t).empty() || t[0] == ' ') continue;
    name = std::string(kbase::trim_right(t));
    break;
  }
  // A printer port name is written as a plain file of that name.
  std::string projekt(60, ' '), bauteil(60, ' ');
  if (BSTEXT(txt(362, "Projekttext"), projekt.data(), 60, 60) != 0) return -1;
  if (BSTEXT(txt(363, "Bauteil"), bauteil.data(), 60, 60) != 0) return -1;
  kbase::unit_options o;
  o.status = kbase::unit_status::replace;
  // Written whole: the old list stays until the new one is complete.
  o.whole = true;
  if (kbase::unit_open(kListenEinheit, name, o) != 0) {
    kdialog::oeffnungsfehler_melden(errno, name);
    return 1;
  }
  const auto& p = PROJEKTPFADE;
  LISTE_KOPF_INIT(kListenEinheit, 63, 0, 0, kzeichnen::programmtitel(), p.projektdatei, plan,
                  kzeichnen::listenvorlage());
  auto selbst = [](const std::string& t) { kbase::unit_write_line(kListenEinheit, "  " + linie79(t)); };
  LISTE_ZEILEN(2, 0, 0, 0, nullptr, 79);
  selbst("       F L A E C H E N B E R E C H N U N G                  Polygonmethode");
  selbst("       " + std::string(67, '='));
  LISTE_ZEILEN(2, 0, 0, 0, nullptr, 79);
  const auto pt = kbase::trim_right(projekt), bt = kbase::trim_right(bauteil);
  selbst(pt.empty() ? "" : "       PROJEKT: " + std::string(pt));
  selbst(bt.empty() ? "" : "       BAUTEIL: " + std::string(bt));
  const std::string kopf = linie79(kbase::from_utf8("        BEZEICHNUNG               UMFANG(m)  FLÄCHE(m²)  FAKTOR  FL.RED(m²)")) +
                           linie79("        " + std::string(67, '-'));
  const std::string leer(79, ' ');
  LISTE_SCHREIBEN(2, 0, 0, 1, leer.data(), 79);
  LISTE_SCHREIBEN(5, 0, 0, 1, leer.data(), 79);
  LISTE_SCHREIBEN(5, 0, 0, 2, kopf.data(), 79);
  flaechen(s, [&](double u, double a, double f) {
    LISTE_ZEILEN(1, 1, 0, 2, kopf.data(), 79);
    const std::string t = kbase::pad(std::string(kbase::trim_right(CFLAECHEN.text)).substr(0, 22), 22);
    kbase::unit_write_line(kListenEinheit, std::string(9, ' ') + t + " " + zahl_f(u, 12, 3) + zahl_f(a, 12, 3) +
                                               zahl_f(f, 8, 3) + zahl_f(a * f, 12, 3));
    s.a += a;
    s.af += a * f;
    return 0;
  });
  const std::string summe = linie79(kbase::pad(kbase::from_utf8("        GESAMTFLAECHE (m²):"), 43) + zahl_f(s.a, 12, 3) +
                                    std::string(8, ' ') + zahl_f(s.af, 12, 3)) +
                            linie79("        " + std::string(67, '-'));
  LISTE_SCHREIBEN(3, 0, 0, 1, leer.data(), 79);
  LISTE_SCHREIBEN(2, 0, 0, 2, summe.data(), 79);
  LISTE_ENDE();
  if (kbase::unit_close(kListenEinheit) != 0) {
    kdialog::schreibfehler_melden(errno, name);
    return 1;
  }
  return 0;
}

// Number texts of the plan table.
struct Formate {
  bool metrisch = CEINHEIT.system == 1;
  std::int64_t d = CEINHEIT.system == 1 ? 3 : 2;
  std::string laenge(double v) const {
    std::string t(40, ' '), h(30, ' ');
    std::int64_t a = 0, b = 0, ha = 0, hb = 0;
    MASSTEXT(v, 0, d, t, a, b, 0, h, ha, hb);
    return a >= 1 && b >= a ? t.substr(std::size_t(a - 1), std::size_t(b - a + 1)) : "";
  }
  std::string flaeche(double v) const {
    std::string t(40, ' ');
    std::int64_t a = 0, b = 0;
    FLAECHENTEXT(v, 1, d, t, a, b);
    return a >= 1 && b >= a ? t.substr(std::size_t(a - 1), std::size_t(b - a + 1)) : "";
  }
};

// The text presets of the table: stroke font, bold, expansion 0.8, the
// given alignment; 1 when they cannot be set.
int textvorgabe(std::int64_t h) {
  std::int64_t wort = 0, font = 0, fett = 0, kursiv = 0, unter = 0;
  double hoehe = 0, exp = 0, abstand = 0;
  if (ATT_VOREINST(3, kdb::TYP_TEXT, wort, hoehe, exp, abstand, font, fett, kursiv, unter) != 0) return 1;
  INTSET(wort, 1, h);
  INTSET(wort, 2, 1);
  font = -1, fett = 1, kursiv = 0, unter = 0, exp = 0.8;
  return ATT_VOREINST(2, kdb::TYP_TEXT, wort, hoehe, exp, abstand, font, fett, kursiv, unter);
}

int text(double x, double y, const std::string& t) {
  std::int64_t iel = 0, p = 0, ref = 0;
  double px = x, py = y, w = 0;
  return TEXTE(iel, p, px, py, w, ref, t);
}

int kante(double x1, double y1, double x2, double y2) {
  std::int64_t iel = 0, p[2] = {-1, -1};
  double x[2] = {x1, x2}, y[2] = {y1, y2};
  return KANTE(iel, p, x, y);
}

int plan(Summen& s) {
  info(txt(364, "Achtung: Textattribute vorher festlegen !"));
  double f = 1.0;
  if (zahl(365, "Faktor für Textabstand (1.0=Textboxhöhe)", f, 0.0, 100.0, 2) != 0) return -1;
  double x0 = 0, y0 = 0, ix = 0, iy = 0;
  std::int64_t pp = 0;
  INILOC(ix, iy);
  if (BSPKT(txt(366, "linker oberer Textpunkt"), x0, y0, pp, ix, iy, 1) != 0) return -1;
  if (textvorgabe(1) != 0) return 1;
  std::int64_t obj = 0;
  if (OBJBEG(obj) != 0) return 1;
  SETATT(-kdb::TYP_TEXT);
  gint fe = 0;
  double sx = 0, sy = 0, ex[5]{}, ey[5]{};
  GQTXX(1, x0, y0, "W", fe, sx, sy, ex, ey);
  const double w = std::fabs(ex[1] - ex[0]), h = std::fabs(ey[3] - ey[0]), st = f * h;
  const double xs[5] = {x0 + w, x0 + 36 * w, x0 + 48 * w, x0 + 56 * w, x0 + 68 * w}, xr = x0 + 69 * w;
  const Formate fm;
  auto regel = [&](double y) { return kante(x0, y - st / 2, xr, y - st / 2); };
  auto links = [&] { return textvorgabe(1); };
  auto rechts = [&] { return textvorgabe(3); };
  if (kante(x0, y0, xr, y0) != 0) return 1;
  double y = y0 - st / 2;
  bool kopf = links() == 0 && text(xs[0], y, txt(3591, "BEZEICHNUNG")) == 0 && rechts() == 0 &&
              text(xs[1], y, txt(3592, "UMFANG")) == 0 && text(xs[2], y, txt(3593, "FLÄCHE")) == 0 &&
              text(xs[3], y, txt(3594, "FAKTOR")) == 0 && text(xs[4], y, txt(3595, "FLÄCHExFAK")) == 0;
  if (kopf) {
    y -= st;
    const std::string fl = fm.metrisch ? txt(3597, "(m²)") : txt(3602, "(sqft)");
    kopf = text(xs[1], y, fm.metrisch ? txt(3596, "(m)") : txt(3601, "(ft/in)")) == 0 && text(xs[2], y, fl) == 0 &&
           text(xs[3], y, txt(3598, "(-)")) == 0 && text(xs[4], y, fl) == 0;
    if (kopf) {
      y -= st;
      if (links() != 0 || regel(y) != 0) return 1;
      y -= st;
    }
  }
  // A text that cannot be stored ends the list (the field's message was
  // shown): totals without that area would be wrong.
  const int voll = flaechen(s, [&](double u, double a, double fk) {
    if (links() != 0) return 1;
    const std::string t(kbase::trim_right(CFLAECHEN.text));
    if (text(xs[0], y, t.substr(0, std::min<std::size_t>(t.size(), 23))) != 0 || rechts() != 0 ||
        text(xs[1], y, fm.laenge(u)) != 0 || text(xs[2], y, fm.flaeche(a)) != 0 ||
        text(xs[3], y, zahltext(fk, 3)) != 0 || text(xs[4], y, fm.flaeche(a * fk)) != 0)
      return 1;
    y -= st;
    s.a += a;
    s.af += a * fk;
    return 0;
  });
  if (voll != 0) {
    OBJEND();
    return 1;
  }
  if (links() != 0 || regel(y) != 0) return 1;
  y -= st;
  if (text(xs[0], y, txt(3599, "GESAMTFLÄCHE")) != 0 || rechts() != 0 || text(xs[2], y, fm.flaeche(s.a)) != 0 ||
      text(xs[4], y, fm.flaeche(s.af)) != 0)
    return 1;
  y -= st;
  if (links() != 0 || regel(y) != 0) return 1;
  if (std::fabs(V.reduktion - 1.0) > 1e-4) {
    y -= st;
    if (text(xs[0], y, txt(3600, "RED.FAKTOR / RED. GESAMTFLÄCHE")) != 0 || rechts() != 0 ||
        text(xs[3], y, zahltext(V.reduktion, 3)) != 0 || text(xs[4], y, fm.flaeche(s.af * V.reduktion)) != 0)
      return 1;
    y -= st;
    if (links() != 0 || regel(y) != 0) return 1;
  }
  if (kante(x0, y - st / 2, x0, y0) != 0 || kante(xr, y - st / 2, xr, y0) != 0) return 1;
  OBJEND();
  return 0;
}

}  // namespace

int FL_AUSGEBEN() {
  SAVE_ATTRIBUTES();
  struct Zurueck {
    ~Zurueck() { RESTORE_ATTRIBUTES(); }
  } zurueck;
  if (CHECK(1) != 0) return 1;
  if (wahl(358, "FL_ausgeben", {{359, "Datei"}, {360, "Plan"}}, V.wahl) != 0) return 0;
  if (zahl(811, "Reduktionflaktor z.B. für Putzabzug", V.reduktion, 0.0, 10.0, 3) != 0) return 0;
  Summen s;
  const int r = V.wahl == 1 ? datei(s) : plan(s);
  if (r < 0) return 0;
  if (r != 0) return 1;
  if (s.gefunden == 0) {
    fehler(367, "Es sind keine Elemente selektiert");
    return 0;
  }
  const Formate fm;
  OUT24I(0, txt(326, "Fläche(brutto/mit_Faktor) =") + " " + fm.flaeche(s.a) + "/" + fm.flaeche(s.af * V.reduktion) +
                " " + (fm.metrisch ? txt(327, "m²") : txt(3590, "sqft")));
  return 0;
}

namespace kzeichnen {

std::string listenvorlage() {
  const std::string vorlage = kbase::join_path(PROJEKTPFADE.userpfad, "KOPF.CAD");
  if (kbase::path_exists(vorlage)) return vorlage;
  return kbase::join_path(std::string(kbase::trim_right(std::string_view(CSYSCH.installordner, kCsyschPfad))),
                          "kopf.cad");
}

std::string programmtitel() { return kbase::pad(std::string("WinKALMO64 ") + kshell::kVersionText, 50); }

}  // namespace kzeichnen
