#include "modules/blattkopf.h"

#include <cstdio>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/inifile.h"
#include "core/base/savefile.h"
#include "core/base/textdatei.h"
#include "core/base/textutil.h"
#include "core/base/winpath.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/setters.h"
#include "core/system/errorfile.h"
#include "core/system/system_blocks.h"
#include "dialogue/auswahl.h"
#include "dialogue/meldezeile.h"
#include "dialogue/zahlen.h"
#include "drawing/texte.h"

ST_BLATTKOPF_t ST_BLATTKOPF_WERTE;

namespace kmodul {

BlattkopfVorgaben BLATTKOPF_VORGABEN;

std::string skopf_schreibpfad() { return kbase::windows_path(kbase::user_config_path("SKOPF.CAD")); }

std::string skopf_lesepfad() {
  const std::string u = skopf_schreibpfad();
  if (!u.empty() && kbase::path_exists(u)) return u;
  return std::string(kbase::trim_right(std::string_view(CSYSCH.installordner, kCsyschPfad))) + "SKOPF.CAD";
}

}  // namespace kmodul

namespace {

std::string txt(std::int64_t nr, std::string_view eingebaut) {
  return std::string(kbase::trim_right(kdialog::text_nr(nr, kbase::L1(eingebaut))));
}

std::string feld32(std::string_view t) { return kbase::pad(t.substr(0, std::min<std::size_t>(t.size(), 32)), 32); }

// Reads a number from the first token of the line; false when it is none.
bool zahl(const std::string& z, double& w) {
  char* ende = nullptr;
  const auto a = z.find_first_not_of(' ');
  const std::string t = a == std::string::npos ? std::string() : z.substr(a, z.find(' ', a) - a);
  w = std::strtod(t.c_str(), &ende);
  return !t.empty() && ende && *ende == '\0';
}

// Defaults, file, project preset, numbers. 0 done, 1 a number line that is
// no number (the following numbers keep their defaults).
int laden() {
  auto& b = ST_BLATTKOPF_WERTE;
  b = {};
  std::vector<std::string> z(10, std::string(32, ' '));
  // As the user's editor may have written it; what was not read as written
  // goes into the error file.
  const std::string pfad = kmodul::skopf_lesepfad();
  kbase::Textleser f(kbase::native_path(pfad), 32);
  std::string l;
  for (int i = 0; i < 10 && f.next(l); ++i) z[std::size_t(i)] = feld32(l);
  kdialog::textdatei_notieren("SKOPF.CAD", f, pfad);
  b.name1 = z[0], b.name2 = z[1], b.projekt = z[2], b.position = z[3], b.seite = z[4];
  if (kbase::trim_right(b.projekt).empty() && kmodul::BLATTKOPF_VORGABEN.projekttext)
    b.projekt = feld32(kmodul::BLATTKOPF_VORGABEN.projekttext());
  double* werte[4] = {&b.rand_oben, &b.rand_links, &b.rand_rechts, &b.hoehe};
  for (int i = 0; i < 4; ++i) {
    if (kbase::trim_right(z[std::size_t(5 + i)]).empty()) continue;
    double w = 0;
    if (!zahl(z[std::size_t(5 + i)], w)) return 1;
    *werte[i] = w;
  }
  if (!kbase::trim_right(z[9]).empty()) {
    double w = 0;
    if (!zahl(z[9], w)) return 1;
    b.orientierung = std::int64_t(w);
  }
  return 0;
}

std::int64_t kopffont() { return kmodul::BLATTKOPF_VORGABEN.font ? kmodul::BLATTKOPF_VORGABEN.font() : -1; }

int text(double x, double y, double winkel, std::string_view t) {
  std::int64_t iel = 0, ipkt = 0, iref = 0;
  double xx = x, yy = y, w = winkel;
  const std::string s(kbase::trim_right(t));
  if (s.empty()) return 0;
  return TEXTE(iel, ipkt, xx, yy, w, iref, s) == 0 ? 0 : 1;
}

// The value text ends one blank behind its last non-blank (at most 32).
std::string wert(std::string_view t) {
  std::string s(kbase::trim_right(t.substr(0, std::min<std::size_t>(t.size(), 32))));
  if (s.size() < 32) s += ' ';
  return s;
}

int zeichnen(std::string_view position, std::string_view seite) {
  const auto& b = ST_BLATTKOPF_WERTE;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0, s = 0;
  if (kbase::trim_right(kdb::plan_name()).empty()) return 1;
  if (Q_WINDOW(x0, y0, x1, y1) != 0 || Q_ACTMAS(s) != 0 || s <= 0) return 1;
  const bool vertikal = b.orientierung == 2;
  // Box corners in "header" coordinates (u along the header, v across it),
  // turned into the plan for the vertical header.
  double uL, uR, vT, vB;
  if (!vertikal) {
    uL = x0 + b.rand_links * s, uR = x1 - b.rand_rechts * s;
    vT = y1 - b.rand_oben * s, vB = vT - b.hoehe * s;
  } else {
    // u runs down the right edge (plan y, negated), v across it (plan x).
    uL = -(y1 - b.rand_links * s), uR = -(y0 + b.rand_rechts * s);
    vT = x1 - b.rand_oben * s, vB = vT - b.hoehe * s;
  }
  auto px = [&](double u, double v) { return vertikal ? v : u; };
  auto py = [&](double u, double v) { return vertikal ? -u : v; };
  const double winkel = vertikal ? -90.0 : 0.0;
  const double sep[3] = {uR - 0.11 * s, uR - 0.06 * s, uR - 0.03 * s};
  std::int64_t obj = 0;
  if (OBJBEG(obj) != 0) return 1;
  auto fehler = [] {
    OBJEND();
    return 1;
  };
  SV_KAATT(1, 963, 3);
  {
    double x[5] = {px(uL, vB), px(uR, vB), px(uR, vT), px(uL, vT), px(uL, vB)};
    double y[5] = {py(uL, vB), py(uR, vB), py(uR, vT), py(uL, vT), py(uL, vB)};
    std::int64_t iel[4] = {}, ip[5] = {};
    if (KANTE_POLY(5, iel, ip, x, y) != 0) return fehler();
    for (double u : sep) {
      double xs[2] = {px(u, vB), px(u, vT)}, ys[2] = {py(u, vB), py(u, vT)};
      std::int64_t e[1] = {}, p[2] = {};
      if (KANTE_POLY(2, e, p, xs, ys) != 0) return fehler();
    }
  }
  const std::int64_t font = kopffont();
  // Horizontal alignment 1 left, 3 right; vertical 1 top, 5 bottom.
  SV_TXTATT(0, 0.003, 3, 1, 1, font, 0, 0.8, 0.0, 3, 1, 0);
  if (text(px(uL, vT), py(uL, vT), winkel, " " + b.name1) != 0) return fehler();
  SV_TXTATT(0, 0.003, 3, 1, 5, font, 0, 0.8, 0.0, 3, 1, 0);
  if (text(px(uL, vB), py(uL, vB), winkel, " " + b.name2) != 0) return fehler();
  SV_TXTATT(1, 0.0, 1, 1, 1, font, 0, 0.7, 0.0, 1, 0, 0);
  const std::string labels[3] = {txt(3232, " Projekt"), txt(3233, " Position"), txt(3234, " Seite")};
  for (int i = 0; i < 3; ++i) {
    // The label keeps its leading blank: trim only the right.
    std::int64_t iel = 0, ipkt = 0, iref = 0;
    double xx = px(sep[i], vT), yy = py(sep[i], vT), w = winkel;
    if (TEXTE(iel, ipkt, xx, yy, w, iref, kbase::trim_right(labels[i])) != 0) return fehler();
  }
  SV_TXTATT(1, 0.0, 2, 3, 5, font, 0, 0.7, 0.0, 2, 0, 0);
  const std::string pos = kbase::trim_right(position).empty() ? b.position : std::string(position);
  const std::string sei = kbase::trim_right(seite).empty() ? b.seite : std::string(seite);
  const std::pair<double, std::string> werte[3] = {{sep[1], b.projekt}, {sep[2], pos}, {uR, sei}};
  for (const auto& [u, t] : werte) {
    const std::string w = wert(t);
    if (kbase::trim_right(w).empty()) continue;
    std::int64_t iel = 0, ipkt = 0, iref = 0;
    double xx = px(u, vB), yy = py(u, vB), wi = winkel;
    if (TEXTE(iel, ipkt, xx, yy, wi, iref, w) != 0) return fehler();
  }
  OBJEND();
  return 0;
}

std::int64_t& letzte_wahl() {
  static std::int64_t w = 2;
  return w;
}

int frage_text(std::int64_t nr, std::string_view eingebaut, std::string& feld, std::int64_t max) {
  std::string t(84, ' ');
  GAENSEF(kbase::trim_right(feld), t.data(), 84);
  if (BSTEXT(txt(nr, eingebaut), t.data(), 84, max + 2) != 0) return 1;
  std::string v(kbase::trim_right(t));
  // A default taken as offered comes back in its quotes.
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  feld = feld32(v.substr(0, std::min<std::size_t>(v.size(), std::size_t(max))));
  return 0;
}

int projekt_fragen(ST_BLATTKOPF_t& b) {
  if (kbase::trim_right(b.projekt).empty() && kmodul::BLATTKOPF_VORGABEN.projekttext)
    b.projekt = feld32(kmodul::BLATTKOPF_VORGABEN.projekttext());
  if (frage_text(3226, "Projekt (max. 30 Zeichen)", b.projekt, 30) != 0) return 1;
  if (frage_text(3227, "Position (max. 30 Zeichen)", b.position, 30) != 0) return 1;
  return frage_text(3228, "Seite (max.5 Zeichen)", b.seite, 5);
}

int schreiben(const ST_BLATTKOPF_t& b) {
  std::string z[10] = {b.name1, b.name2, b.projekt, b.position, b.seite};
  const double r[4] = {b.rand_oben, b.rand_links, b.rand_rechts, b.hoehe};
  for (int i = 0; i < 4; ++i) {
    std::string t(32, ' ');
    std::int64_t e = 0, l = 0;
    RTEXT(r[i], 4, t, e, l);
    z[5 + i] = t;
  }
  {
    std::string t(32, ' ');
    std::int64_t e = 0, l = 0;
    ITEXT(b.orientierung, t, e, l);
    z[9] = t;
  }
  std::string inhalt;
  for (auto& l : z) inhalt += feld32(l) + "\r\n";
  const std::string pfad = kmodul::skopf_schreibpfad();
  if (pfad.empty() || kbase::replace_file(kbase::native_path(pfad, kbase::PathUse::write), inhalt, true) != 0) {
    OUT24(kbase::L1("SKOPF.CAD kann nicht geschrieben werden: ") + pfad);
    return 1;
  }
  return 0;
}

}  // namespace

int ST_BLATTKOPF_LESEN() { return laden(); }

int ST_BLATTKOPF_SPEICHERN() { return schreiben(ST_BLATTKOPF_WERTE); }

int ST_BLATTKOPF_PROJEKT() { return projekt_fragen(ST_BLATTKOPF_WERTE); }

int ST_BLATTKOPF_AUS(std::string_view position, std::string_view seite) {
  laden();
  return zeichnen(position, seite);
}

int ST_BLATTKOPF() {
  const std::string alt = kbase::pad(txt(3236, "vorbelegen"), 80) + kbase::pad(txt(3237, "ausgeben"), 80);
  std::int64_t w = letzte_wahl();
  if (BSWAHLD(txt(3235, "Blattkopf"), alt.data(), 80, 2, w) != 0 || w < 1 || w > 2) return 0;
  letzte_wahl() = w;
  if (w == 2) return ST_BLATTKOPF_AUS("", "");
  laden();
  ST_BLATTKOPF_t b = ST_BLATTKOPF_WERTE;
  struct Rand {
    std::int64_t nr;
    const char* text;
    double* wert;
    double unten, oben;
  };
  const Rand raender[4] = {{3220, "Rand_oben (echte m)", &b.rand_oben, 0.0, 1.0},
                           {3221, "Rand_links (echte m)", &b.rand_links, 0.0, 1.0},
                           {3222, "Rand_rechts (echte m)", &b.rand_rechts, 0.0, 1.0},
                           {3223, "Kopfhöhe (echte m)", &b.hoehe, 0.005, 0.1}};
  for (const Rand& r : raender)
    if (BSREALD(txt(r.nr, r.text), *r.wert, r.unten, r.oben, 3) != 0) return 0;
  if (frage_text(3224, "Name Zeile 1 (max. 30 Zeichen)", b.name1, 30) != 0) return 0;
  if (frage_text(3225, "Name Zeile 2 (max. 30 Zeichen)", b.name2, 30) != 0) return 0;
  if (projekt_fragen(b) != 0) return 0;
  const std::string ori = kbase::pad(txt(3230, "horizontal"), 80) + kbase::pad(txt(3231, "vertikal"), 80);
  std::int64_t o = b.orientierung == 2 ? 2 : 1;
  if (BSWAHLD(txt(3229, "Kopforientierung"), ori.data(), 80, 2, o) != 0 || o < 1 || o > 2) return 0;
  b.orientierung = o;
  ST_BLATTKOPF_WERTE = b;
  return schreiben(b);
}
