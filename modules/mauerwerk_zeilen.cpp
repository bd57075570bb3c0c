/*
 * Formats the result and protocol lines of the masonry modules, runs their dialog fields and draws
 * the basic parts of their sketches. Labels arrive in UTF-8 and pass through kbase::L1 before they
 * are padded or set in columns, because the fixed columns count one byte per character. A dialog
 * field consists of two drawing objects, the value under its field number and the label under 1000
 * plus that number; whether they exist decides what is asked and drawn. Layout values go through
 * the shared ST_MODUL, so layout() has to run before wahl and reell, which read the top edge from
 * it.
 */
#include "modules/mauerwerk_zeilen.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/fortran_format.h"
#include "core/base/unit_format.h"
#include "core/drawdb/creators.h"
#include "core/base/units.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "modules/formular.h"
#include "modules/mauerwerk_werte.h"

namespace kmodul::mw {

namespace {
std::string zeile(std::string_view format, const std::vector<kbase::FItem>& werte) {
  std::string t(80, ' ');
  kbase::fwrite_into(t, format, werte);
  return t;
}

// The label of field n when it is missing, and whether the value is there:
// 1 there, 0 missing, -1 failed.
int label_und_wert(std::int64_t feld, std::string_view label, double x, double y) {
  const std::int64_t g = COBJECT.modulgruppe2;
  // n goes in as the room in l and comes back as the number of objects found, so it must be set to
  // 2 again before the second search.
  std::int64_t l[2] = {}, n = 2;
  if (OBJFIND(g, 1000 + feld, l, n) != 0) return -1;
  if (n == 0) {
    SET_TXTATTSTD1();
    std::int64_t o = 1000 + feld;
    if (OBJBEG(o) != 0) return -1;
    const int s = text_setzen(x, y, kbase::L1(label));
    // The object is closed before the status is tested, so a failed text does not leave it open.
    OBJEND();
    if (s != 0) return -1;
  }
  n = 2;
  if (OBJFIND(g, feld, l, n) != 0) return -1;
  return n > 0 ? 1 : 0;
}

int wert_setzen(std::int64_t feld, double x, double y, const std::string& text) {
  SET_TXTATTEIN();
  std::int64_t o = feld;
  if (OBJBEG(o) != 0) return 1;
  const int s = text_setzen(x, y, text);
  OBJEND();
  return s;
}
}  // namespace

std::string d0(std::string_view label) { return zeile("(A)", {kbase::L1(label)}); }
std::string strich() { return std::string(80, '-'); }
std::string d1(std::string_view label, double a) { return zeile("(A,T71,F10.3)", {kbase::L1(label), a}); }
std::string d2(std::string_view label, double a, double b) {
  return zeile("(A,T50,F10.3,T71,F10.3)", {kbase::L1(label), a, b});
}
std::string d3(std::string_view label, double a, double b, double c) {
  return zeile("(A,T50,F10.3,T61,F9.3,T71,F10.3)", {kbase::L1(label), a, b, c});
}

void Zeilen::text(double luecke, const std::string& z) {
  // y moves on even after a failure; only the output stops.
  y -= luecke;
  if (status == 0) status = text_setzen(x, y, z);
}

void p_strich(int u) { kbase::unit_write_line(u, std::string(9, ' ') + std::string(70, '-')); }
void p_text(int u, std::string_view text) { kbase::unit_write_line(u, std::string(9, ' ') + kbase::L1(text)); }
void p_int(int u, std::string_view label, std::int64_t wert) {
  kbase::unit_fwrite(u, "(9X,A,T57,I15)", {kbase::L1(label), wert});
}
void p_real(int u, std::string_view label, double wert, std::string_view einheit) {
  kbase::unit_fwrite(u, "(9X,A,T57,F15.3,1X,A)", {kbase::L1(label), wert, kbase::L1(einheit)});
}

void p_kopf(int u, std::string_view titel, std::int64_t sfk, std::int64_t mg) {
  p_strich(u);
  p_text(u, titel);
  p_strich(u);
  p_text(u, "PROTOKOLL DER EINGABEWERTE");
  p_int(u, "Steinfestigkeitsklasse", sfk);
  p_int(u, "Moertelgruppe", mg);
}

void p_festigkeit(int u, double fk, double gamma, double fd) {
  p_text(u, " ");
  p_text(u, "ERGEBNISWERTE, Grenzzustand der Tragfähigkeit");
  p_real(u, "Charakteristische Druckfestigkeit", fk, " MN/m²");
  p_real(u, "Sicherheitsfaktor gamma", gamma, " -");
  p_real(u, "Design-Druckfestigkeit", fd, " MN/m²");
}

std::string alternativen(std::initializer_list<std::string_view> texte) {
  std::string a;
  // Padding must follow the conversion: an umlaut takes two bytes in UTF-8 and would shift every
  // later text against the 80-byte step that wahl passes on.
  for (auto t : texte) a += kbase::pad(kbase::L1(t), 80);
  return a;
}

int feld_dialog(std::int64_t feld, std::string_view label, double x, double y, double dx,
                const std::function<std::string()>& frage) {
  const int da = label_und_wert(feld, label, x, y);
  if (da != 0) return da < 0 ? 1 : 0;
  // frage() is evaluated before wert_setzen opens the value object, so the dialog runs with no
  // object of this field open. A field whose value already exists never gets here and asks
  // nothing.
  return wert_setzen(feld, x + dx, y, frage());
}

int feld_sfk(std::int64_t feld, std::string_view label, std::int64_t& sfk, double x, double y, double dx) {
  return feld_dialog(feld, label, x, y, dx, [&sfk] {
    // The return code can be ignored: a cancel leaves sfk as it was, and the text then shows the
    // old class.
    MWQ_SF(sfk);
    char t[16];
    std::snprintf(t, sizeof t, "SFK %2d", int(sfk));
    return std::string(t);
  });
}

int feld_mg(std::int64_t feld, std::string_view label, std::int64_t& mg, double x, double y, double dx) {
  return feld_dialog(feld, label, x, y, dx, [&mg] {
    MWQ_MG(mg);
    std::string t(20, ' ');
    DIN1053_GET_TEXT_MG(mg, t.data(), 20);
    return std::string(kbase::trim_right(t));
  });
}

void layout(const std::array<double, 4>& zoom, const std::array<double, 4>& ausgabe,
            const std::array<double, 4>& skizze, std::int64_t zeilen, std::string_view titel) {
  auto& s = ST_MODUL;
  s.labelspalte = 2.5;
  s.zeilenabstand = 0.3;
  s.oben = 26.0;
  s.rechts = 19.0;
  // reell passes 2.5 and 6.5 as literals and does not read labelspalte or wertspalte, so a change
  // of these columns has to be made there too.
  s.wertspalte = 6.5;
  s.zoom = zoom;
  s.ausgabe = ausgabe;
  s.skizze = skizze;
  s.satzanzahl = zeilen;
  s.titel = kbase::pad(titel, 50);
  s.position = kbase::pad("1", 9);
}

int wahl(std::string_view label, const std::string& alt, std::int64_t anzahl, std::int64_t& wert,
         std::int64_t versatz, std::int64_t feld, double x, double dx, double r) {
  // With versatz 1 a stored 3 offers entry 2, and picking entry 4 stores 5. The work is done on a
  // copy, so wert keeps its value when the input returns nonzero.
  std::int64_t w = wert - versatz;
  const std::string l = kbase::L1(label);
  if (ST_WEINGABE(l, l, alt.data(), 80, w, anzahl, feld, x, ST_MODUL.oben, dx, r) != 0) return 1;
  wert = w + versatz;
  return 0;
}

int reell(std::string_view label, double& wert, double unten, double oben, std::int64_t feld, double r) {
  const std::string l = kbase::L1(label);
  return ST_REINGABE(l, l, wert, unten, oben, 3, feld, 2.5, ST_MODUL.oben, 6.5, r);
}

// 0.24 - 0.20 gives a double just under 0.04; times 1000 it rounds to 40, and 40 / 1000 is the
// same double as a typed 0.04.
double grenze(double wert) { return std::round(wert * 1000.0) / 1000.0; }

// Stops at the first failure, with the fields before it already deleted. An empty range (bis below
// von) does nothing and returns 0.
int felder_loeschen(std::int64_t gruppe, std::int64_t von, std::int64_t bis) {
  for (std::int64_t n = von; n <= bis; ++n)
    if (OBJLOE(gruppe, n) != 0 || OBJLOE(gruppe, 1000 + n) != 0) return 1;
  return 0;
}

void skizzen_vorgaben() {
  SV_KAATT(1, 3, 3);
  SV_LIATT(3, 1, 1);
  SV_BMATT(1, 1, 1, 9, 2, 2);
  SV_SFATT(4, 3, 1);
}

int rechteck(const double* x, const double* y, std::int64_t* p, bool schraffiert) {
  // A point number of 0 asks KANTE for a new point. The first edge creates p[0] and p[1], the
  // second reuses p[1] and creates p[2], and the fourth joins p[3] to p[0], so the chain closes on
  // shared corners.
  for (int k = 0; k < 4; ++k) p[k] = 0;
  for (int k = 0; k < 4; ++k) {
    std::int64_t iel = 0, ip[2] = {p[k], p[(k + 1) % 4]};
    double ex[2] = {x[k], x[(k + 1) % 4]}, ey[2] = {y[k], y[(k + 1) % 4]};
    if (KANTE(iel, ip, ex, ey) != 0) return 1;
    p[k] = ip[0];
    p[(k + 1) % 4] = ip[1];
  }
  if (!schraffiert) return 0;
  std::int64_t iel = 0, ip[5] = {p[0], p[1], p[2], p[3], p[0]};
  double hx[5] = {x[0], x[1], x[2], x[3], x[0]}, hy[5] = {y[0], y[1], y[2], y[3], y[0]};
  return SCHRAFFUR(iel, 5, ip, hx, hy) == 0 ? 0 : 1;
}

int kante(double x1, double y1, double x2, double y2, std::int64_t* p) {
  std::int64_t iel = 0, ip[2] = {p ? p[0] : 0, p ? p[1] : 0};
  double ex[2] = {x1, x2}, ey[2] = {y1, y2};
  if (KANTE(iel, ip, ex, ey) != 0) return 1;
  if (p) p[0] = ip[0], p[1] = ip[1];
  return 0;
}

int bemassung(std::int64_t p1, std::int64_t p2, double abstand) {
  std::int64_t linie = 0, ip[2] = {p1, p2};
  if (LINIE(linie, ip, 2, abstand, 0.0) != 0) return 1;
  // VERMAS needs the reference line that LINIE has just returned in linie. It gets its own copy of
  // the points, independent of what LINIE leaves in ip.
  std::int64_t iel = 0, jp[2] = {p1, p2};
  return VERMAS(iel, jp, linie, 1, 0.0, 0) == 0 ? 0 : 1;
}

}  // namespace kmodul::mw
