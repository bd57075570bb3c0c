#include "fe/berechnung/rahmen_export.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>

#include "core/base/fixtext.h"
#include "core/base/fortran_format.h"
#include "core/base/savefile.h"
#include "core/base/textutil.h"
#include "core/base/unit_format.h"
#include "core/base/units.h"
#include "core/base/winpath.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/pointfield.h"
#include "core/system/befehlstabelle.h"
#include "core/system/errorfile.h"
#include "core/system/fe_modell.h"
#include "dialogue/meldezeile.h"
#include "dialogue/zahlen.h"
#include "fe/berechnung/knotenlasten.h"
#include "fe/berechnung/sulm_datei.h"
#include "fe/berechnung/sulm_vorbereitung.h"
#include "fe/modell/dateinamen.h"
#include "fe/modell/fe_globals.h"
#include "frame/modell.h"
#include "frame/planelemente.h"
#include "plans/check.h"
#include "plans/projekt.h"
#include "platform/dienste.h"

namespace {

using I8 = std::int64_t;
using krahmen::TYP_LAGER;
using krahmen::TYP_LAST;
using krahmen::TYP_STAB;

constexpr int kEingabe = 189;
constexpr double kPi = 3.141592653589793;

void fehlerbox(const std::string& t) { W_FEHLER_BOX(t.data(), static_cast<int>(t.size())); }

// The lines of the solver input on its unit; the first failed write is kept.
struct Ausgabe {
  bool fehler = false;
  void zeile(std::string_view t) {
    if (!fehler && kbase::unit_write_line(kEingabe, t) != 0) fehler = true;
  }
  void fmt(std::string_view f, const std::vector<kbase::FItem>& w, const kfe::slm::Bezug& bezug = {}) {
    if (!fehler && kfe::slm::formatiert(kEingabe, f, w, bezug) != 0) fehler = true;
  }
  // A record of the shared solver input records.
  void satz(int status) {
    if (status != 0) fehler = true;
  }
};

struct Knotenlast {
  I8 punkt, fhg, lastfall;
  double wert;
};
// An element load: type 2 (line load p1 .. p2 over the member) or 4 (single
// force w2 at w1 from node 1), across the member in its local z.
struct Elementlast {
  I8 stab, lastfall, typ;
  double w1, w2;
};

// The members, their nodes and the loads of the plan in the solver's terms.
struct Modell {
  std::vector<I8> knoten;          // [point] node number, 0 none
  std::vector<I8> stabnummer;      // [row] member number, 0 none
  std::vector<I8> stabzeilen;      // [member] row
  std::vector<I8> knotenpunkte;    // [node] point
  std::vector<I8> codes[4];        // [component][node]
  std::vector<Knotenlast> knotenlasten;
  std::vector<Elementlast> elementlasten;
  I8 nlstep = 1;
};

std::string zahl(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}

// Members in row order, then their end points as nodes in order of first
// appearance.
void nummerieren(Modell& m) {
  m.knoten.assign(std::size_t(P_FELD.anzahl + 1), 0);
  m.stabnummer.assign(std::size_t(E_FELD.anzahl + 1), 0);
  m.stabzeilen.assign(1, 0);
  m.knotenpunkte.assign(1, 0);
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) != TYP_STAB) continue;
    m.stabzeilen.push_back(r);
    m.stabnummer[std::size_t(r)] = I8(m.stabzeilen.size() - 1);
    for (int c : {7, 8}) {
      const I8 p = E_FELD.I(r, c);
      if (p <= 0 || p > P_FELD.anzahl || m.knoten[std::size_t(p)] != 0) continue;
      m.knotenpunkte.push_back(p);
      m.knoten[std::size_t(p)] = I8(m.knotenpunkte.size() - 1);
    }
  }
}

// A load that has no form in the file.
std::string nicht_ausgegeben(I8 zeile, I8 art, I8 lastfall, std::string_view grund) {
  return "Last Zeile " + std::to_string(zeile) + " (Art " + std::to_string(art) + ", Lastfall " +
         std::to_string(lastfall) + "): " + std::string(grund);
}

// The loads of the plan as node loads and element loads. Member loads are
// taken apart as the frame's own model build does it (global loads and self
// weight into a part across and a part along the member); the parts along
// the member go to its end nodes as node loads.
int lasten_sammeln(Modell& m, std::vector<std::string>& liste) {
  const I8 modus = FE_MODELL.FE_LASTFALL_MODUS;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) != TYP_LAST) continue;
    I8 n = r;
    if (RPLES(n) != 0) return 1;
    RP_AKTUELL_t p = RP_AKTUELL;
    if (modus == 1) p.lastfall = 1;
    m.nlstep = std::max(m.nlstep, p.lastfall);
    const I8 lf = p.lastfall;
    const double f = p.werte[krahmen::kLastFaktor];
    const double e1 = p.werte[1], e2 = p.werte[2];
    if (p.art < 200) {
      if (p.punkt <= 0 || p.punkt >= I8(m.knoten.size()) || m.knoten[std::size_t(p.punkt)] == 0) {
        OUT24("Fehler bei Einzellasten");
        GKSERR(" Fehler bei Knotenlast <RAHDAT>");
        GKSERR("Lastfall/Lastamplitude " + std::to_string(lf) + " " + zahl(e1));
        liste.push_back(nicht_ausgegeben(r, p.art, lf, "Punkt ist kein Knoten"));
        continue;
      }
      if (p.art == 101) {
        // A part that is only the rounding of the angle (a force at 90
        // degrees along x) is left out; any other part, however small, is
        // the force's.
        const double a = e2 * kPi / 180.0;
        const double fx = e1 * f * std::cos(a), fz = e1 * f * std::sin(a);
        const double rauschen = kfe::kAnteilRauschen * std::abs(e1 * f);
        if (std::abs(fx) > rauschen) m.knotenlasten.push_back({p.punkt, 1, lf, fx});
        if (std::abs(fz) > rauschen) m.knotenlasten.push_back({p.punkt, 3, lf, fz});
      } else if (p.art == 102) {
        m.knotenlasten.push_back({p.punkt, 5, lf, -e1 * f});
      } else {
        liste.push_back(nicht_ausgegeben(r, p.art, lf, "vorgegebene Verschiebung"));
      }
      continue;
    }
    const I8 stab = p.stab > 0 && p.stab < I8(m.stabnummer.size()) ? m.stabnummer[std::size_t(p.stab)] : 0;
    if (stab == 0) {
      OUT24("Fehler bei Elementlasten");
      GKSERR(" Fehler bei Elementlasten <RAHDAT>");
      GKSERR("Lastfall/Lastamplitude " + std::to_string(lf) + " " + zahl(e1));
      liste.push_back(nicht_ausgegeben(r, p.art, lf, "Stab hat keine Nummer"));
      continue;
    }
    const double x1 = RS_AKTUELL.X[1], y1 = RS_AKTUELL.Y[1], x2 = RS_AKTUELL.X[2], y2 = RS_AKTUELL.Y[2];
    const I8 p1 = RS_AKTUELL.P[1], p2 = RS_AKTUELL.P[2];
    const double L = std::hypot(x2 - x1, y2 - y1);
    if (L < 1e-5) {
      liste.push_back(nicht_ausgegeben(r, p.art, lf, "Stab ohne Länge"));
      continue;
    }
    // The solver's local z of a member in its x-z plane is the frame's
    // local z turned round, except for members drawn against the x axis.
    const double vz = x2 - x1 < -1e-8 ? 1.0 : -1.0;
    const double ux = (x2 - x1) / L, uy = (y2 - y1) / L;
    // An axial force N at s from node 1 onto the end nodes.
    auto axial = [&](double N, double s) {
      const double n2 = N * s / L, n1 = N - n2;
      for (auto [pk, w] : {std::pair{p1, n1}, std::pair{p2, n2}}) {
        const double rauschen = kfe::kAnteilRauschen * std::abs(w);
        if (std::abs(w * ux) > rauschen) m.knotenlasten.push_back({pk, 1, lf, w * ux});
        if (std::abs(w * uy) > rauschen) m.knotenlasten.push_back({pk, 3, lf, w * uy});
      }
    };
    std::vector<std::string> offen;
    auto teil = [&](double typ, double w1, double w2, double w3, double w4) {
      switch (int(typ)) {
        case 201: m.elementlasten.push_back({stab, lf, 2, vz * w1, vz * w1}); break;
        case 202:
          if (std::abs(w3) <= 1e-6 * L && std::abs(w4 - L) <= 1e-6 * L) {
            m.elementlasten.push_back({stab, lf, 2, vz * w1, vz * w2});
          } else {
            offen.push_back("Trapezlast über einen Teil des Stabes");
          }
          break;
        case 203: m.elementlasten.push_back({stab, lf, 4, w2, vz * w1}); break;
        case 211: axial(w1 * L, L / 2); break;
        case 212: axial(w1 * w3, w2 + w3 / 2); break;
        case 213: axial(w1, w2); break;
        default: offen.push_back("Lastart ohne Form in der Eingabedatei"); break;
      }
      return 0;
    };
    if (krahmen::stablasten_zerlegen(p, f, x1, -y1, x2, -y2, teil) != 0) return 1;
    for (const auto& g : offen) liste.push_back(nicht_ausgegeben(r, p.art, lf, g));
  }
  return 0;
}

// The node-load section: one load history per load case (factor 1 in its
// own step), then the loads summed per history, freedom and node.
void knotenlasten_schreiben(Ausgabe& a, const Modell& m, I8& zeilen, bool schreiben) {
  // (history, freedom, node): the sum and the sum of the magnitudes
  std::map<std::tuple<I8, I8, I8>, std::pair<double, double>> summe;
  for (const auto& k : m.knotenlasten) {
    auto& s = summe[{k.lastfall, k.fhg, m.knoten[std::size_t(k.punkt)]}];
    s.first += k.wert;
    s.second += std::abs(k.wert);
  }
  zeilen = 0;
  for (const auto& [k, w] : summe) zeilen += kfe::ausgeloescht(w.first, w.second) ? 0 : 1;
  if (!schreiben) return;
  for (I8 l = 1; l <= m.nlstep && !a.fehler; ++l) a.satz(kfe::slm::lastgeschichte(kEingabe, l, m.nlstep));
  a.satz(kfe::slm::lastspalten(kEingabe));
  I8 nr = 0;
  for (const auto& [k, w] : summe) {
    if (kfe::ausgeloescht(w.first, w.second) || a.fehler) continue;
    a.satz(kfe::slm::knotenlast(kEingabe, ++nr, std::get<2>(k), std::get<1>(k), std::get<0>(k), w.first));
  }
}

int schreiben(Modell& m) {
  Ausgabe a;
  const I8 numnp = I8(m.knotenpunkte.size() - 1), nume = I8(m.stabzeilen.size() - 1);
  I8 nload = 0;
  knotenlasten_schreiben(a, m, nload, false);
  const auto& s = FE_GLOBALS.FE_STEMPEL;
  a.satz(kfe::slm::stempel(kEingabe, s.data()));
  for (const char* t : {" ; modex     : 1", " ; opt_band  : 1", " ; nproto    : 0", " ; plot_graf : 0",
                        " ; n_hed     : 1", " \"Mein ganz persönlicher Text\"", " ;", " ;",
                        " ; ISTADY   0 = lineare Statik mit Lastfällen      : 0",
                        " ; ITERATION  0 = nein   1 = ja                    : 0",
                        " ; NONLIN_K   0 = lin stiffnes   1 = nonlinear     : 0",
                        " ; lin. Anteil der Steifigkeitsmatrix auf Platte   : 0", " ;"})
    a.zeile(kbase::L1(t));
  a.fmt("(\" ; numnp, Anzahl der Knoten : \",I5)", {numnp});
  a.fmt("(\" ; numeg, Anzahl der Elementgruppen : \",I5)", {I8(nume > 0 ? 1 : 0)});
  a.fmt(kbase::L1("(\" ; nlstep, Anzahl der Lastfälle/Laststufen : \",I5)"), {m.nlstep});
  a.zeile(" ; MAXNDF: 6");
  a.zeile(kbase::L1(" ; Richtg_vorz     ux   uy   uz   èx   èy   èz"));
  a.fmt("(16X,6F5.1)", {1.0, 1.0, 1.0, 1.0, 1.0, 1.0});
  a.fmt("(\" ; isys: \",I5,\" ; nrefsm: 2\")", {I8{5}});
  a.zeile(" ; nprdis: 1    ;pr_disp: 0    ; pr_nsteps : 0");
  a.zeile(" ; id_disp(): 1  2  3");
  a.fmt("(\" ; isolver: \",I2)", {std::clamp<I8>(FE_MODELL.FE_ISOLVER, 1, 3)});
  for (const char* t : {" ; epse: 0.0001    ;epsf: 100.0", " ; ftol: 0.00002   ;dtol: 0.0003",
                        " ; iteration method: 4  ;line search: 0   ;update: 20", " ; max updates: 30 ;condmx: 1.e7",
                        " ; itemax: 5", " ; STOL convergenz tolerance:  0.25"})
    a.zeile(t);
  a.satz(kfe::slm::lastzahlen(kEingabe, m.nlstep, nload, I8(m.elementlasten.empty() ? 0 : 1)));
  a.satz(kfe::slm::knotenkopf(kEingabe));
  // Freedoms ux, uy, uz, rx, ry, rz: the plane's three from the bearings
  // (x, y, rotation), the other three held.
  for (I8 k = 1; k <= numnp; ++k) {
    const I8 p = m.knotenpunkte[std::size_t(k)];
    double x = 0, y = 0;
    if (PKTLES(p, x, y) != 0) return 1;
    const auto c = [&](int i) { return m.codes[i][std::size_t(k)]; };
    a.fmt("(I5,\" ;\",I5,\";\",3(I5,\"    1\"),3F10.3)", {k, p, c(2), c(3), c(1), x, 0.0, y}, {"Knoten", k});
  }
  a.satz(kfe::slm::nsupp_rot(kEingabe));
  a.satz(kfe::slm::doppelknoten_kopf(kEingabe, 0));
  a.satz(kfe::slm::knotenlasten_kopf(kEingabe));
  knotenlasten_schreiben(a, m, nload, true);
  if (nume > 0) {
    const std::string strich = " ;" + std::string(53, '-');
    for (const std::string& t : {std::string(" ;"), strich, std::string(" ; BTHII Balken-Elemente"), strich,
                                std::string(" ;")})
      a.zeile(t);
    a.fmt("(\" ; BTHII Elemente : 12     ; nume : \",I5,\" ; nummat : \",I5,\" ; itype : 0 ; mxnods : 2\")",
          {nume, nume});
    a.zeile(" ; dummy : 0 ; model : 1 ; indnl : 0 ; dummy : 0 ; dummy : 0");
    // One station at each end: the solver takes nothing else.
    a.fmt("(\" ; pr_group : 0 ; neloads : \",I5,\" ; dummy : 0 ; nteil : 1 ; direcf : 0 \")",
          {I8(m.elementlasten.size())});
    a.zeile(" ; pr_group_mom : 1 ; dummy : 0 ; dummy : 0 ; dummy : 0 ; dummy : 0 ");
    a.zeile(" 1 2 3 4 5 6");
    a.zeile(" ; Mtyp    E-modul   G-modul    Flaeche       I_y          I_z          I_t");
    // The member record holds MN/m2, cm2 and cm4; the file kN and m.
    std::vector<std::array<int, 12>> gelenke(std::size_t(nume + 1));
    for (I8 s = 1; s <= nume; ++s) {
      I8 r = m.stabzeilen[std::size_t(s)];
      if (RSLES(r) != 0) return 1;
      const auto& d = RS_AKTUELL.daten;
      a.satz(kfe::slm::balken_material(kEingabe, s, d.r(krahmen::SD_E) * 1000.0, d.r(krahmen::SD_G) * 1000.0,
                                       d.r(krahmen::SD_A) * 1e-4, d.r(krahmen::SD_IY) * 1e-8,
                                       d.r(krahmen::SD_IY) * 1e-8, d.r(krahmen::SD_IT) * 1e-8));
      // Releases N, V, M of each end: the freedoms ux, uz, ry of that end.
      auto& g = gelenke[std::size_t(s)];
      g.fill(1);
      for (int e = 0; e < 2; ++e)
        for (int k = 0; k < 3; ++k)
          if (d.i(krahmen::SD_GELENK1 + 3 * e + k) == 1) g[std::size_t(6 * e + 2 * k)] = 0;
    }
    a.satz(kfe::slm::balken_spalten(kEingabe));
    for (I8 s = 1; s <= nume; ++s) {
      const I8 r = m.stabzeilen[std::size_t(s)];
      std::vector<kbase::FItem> w{s, s};
      for (int f : gelenke[std::size_t(s)]) w.emplace_back(f);
      for (int c : {7, 8}) {
        const I8 p = E_FELD.I(r, c);
        w.emplace_back(p > 0 && p < I8(m.knoten.size()) ? m.knoten[std::size_t(p)] : I8{0});
      }
      a.fmt("(I7,I6,1X,12I2,2X,2I5,\"    0.0     0.0   0.0\")", w);
    }
    for (const auto& e : m.elementlasten) {
      if (e.typ == 2)
        a.fmt("(\"; El:\",I5,\" ; Lf:\",I5,\" ; Lastart:  2 ; iter:  0 ; dir: 3 ; p1:\",F10.5,\" ; p2:\",F10.5)",
              {e.stab, e.lastfall, e.w1, e.w2}, {"Stab", e.stab});
      else
        a.fmt("(\"; El:\",I5,\" ; Lf:\",I5,\" ; Lastart:  4 ; iter:  0 ; dir: 3 ; a:\",F10.5,\" ; P:\",F10.5)",
              {e.stab, e.lastfall, e.w1, e.w2}, {"Stab", e.stab});
    }
  }
  return a.fehler ? 1 : 0;
}

}  // namespace

namespace kfe {

int RAHFED(std::vector<std::int64_t> codes[4], std::int64_t numnp, const std::vector<std::int64_t>& knoten) {
  for (int c = 1; c <= 3; ++c) codes[c].assign(std::size_t(numnp + 1), 0);
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) != TYP_LAGER) continue;
    I8 n = r;
    if (RLLES(n) != 0) return 1;
    const auto& l = RL_AKTUELL;
    const double s[4] = {0.0, l.feder_phi, l.feder_x, l.feder_y};
    if (s[1] < -1.0) continue;
    if (E_FELD.I(r, 8) != 0) {
      GKSERR("rahfed: Fehler in FEFEDER");
      OUT24("rahfed: Fehler in FEFEDER");
      return 1;
    }
    const I8 p = E_FELD.I(r, 7);
    const I8 k = p > 0 && p < I8(knoten.size()) ? knoten[std::size_t(p)] : 0;
    if (k <= 0 || k > numnp) {
      OUT24(kbase::L1(" Einzellager hängt nicht an FE-Knoten"));
      GKSERR("rahfed: Fehler in FEFEDER");
      return 1;
    }
    bool feder = false;
    for (int c = 1; c <= 3; ++c) feder = feder || s[c] > 0.0;
    if (feder) {
      OUT24(kbase::L1("Federlager werden für WinSULM nicht ausgegeben"));
      return 1;
    }
    // The codes hold the plan's x and y: a turned bearing is written only
    // when it is held (or free) in both directions alike.
    if (std::abs(std::remainder(l.winkel, 180.0)) > 1e-9 && (s[2] == -1.0) != (s[3] == -1.0)) {
      OUT24(kbase::L1("Gedrehte Lager werden für WinSULM nicht ausgegeben"));
      return 1;
    }
    for (int c = 1; c <= 3; ++c)
      if (s[c] == -1.0) codes[c][std::size_t(k)] = -1;
  }
  return 0;
}

std::string projektdatei_name(std::string_view name) {
  const std::string n(kbase::trim_right(name));
  if (n.find_first_of("\\/") != std::string::npos || (n.size() >= 2 && n[1] == ':') || PROJEKTPFADE.projektpfad.empty())
    return n;
  return kbase::join_path(PROJEKTPFADE.projektpfad, n);
}

int rahmen_export(std::string_view basis, std::vector<std::string>& nicht_geschrieben) {
  nicht_geschrieben.clear();
  Modell m;
  OUT24I(0, "bestimme Anzahl Elemente und Gleichnungen");
  nummerieren(m);
  const I8 numnp = I8(m.knotenpunkte.size() - 1);
  // Without a member the input would hold no node: nothing for the solver.
  if (numnp < 1) {
    const std::string t = "Der Rahmen hat keine Stäbe";
    OUT24(kbase::L1(t));
    GKSERR(kbase::L1(t));
    fehlerbox(kbase::L1(t));
    return 1;
  }
  OUT24I(0, "bestimme Lager");
  if (RAHFED(m.codes, numnp, m.knoten) != 0) return 1;
  OUT24I(0, "bestimme Lasten");
  if (lasten_sammeln(m, nicht_geschrieben) != 0) return 1;
  char name[1024];
  TEXTUM(basis, name, sizeof name, "slm", 1024);
  const std::string datei(kbase::trim_right(std::string_view(name, sizeof name)));
  kbase::unit_options o;
  o.access = kbase::unit_access::sequential;
  o.status = kbase::unit_status::replace;
  // Written whole: an earlier file of that name stays until this one is
  // complete, and stays as it was when it cannot be.
  o.whole = true;
  if (datei.empty() || kbase::unit_open(kEingabe, datei, o) != 0) {
    fehlerbox(kbase::failure_text("Datei kann nicht geschrieben werden:", datei.empty() ? 0 : errno, datei));
    return 1;
  }
  OUT24I(0, "erstelle jetzt Eingabedatei");
  int st = schreiben(m), grund = 0;
  if (st != 0) {
    // The unit keeps the reason of a failed line.
    if (kbase::unit_flush(kEingabe) != 0) grund = errno;
    kbase::unit_close(kEingabe, true);
  } else if (kbase::unit_close(kEingabe) != 0) {
    st = 1;
    grund = errno;
  }
  if (st != 0) fehlerbox(kbase::failure_text("Fehler beim Schreiben der WinSULM-Eingabedatei", grund, datei));
  return st;
}

void rahmen_export_anmelden() { kshell::befehl_eintragen(30, 4, &RA_SULM_DATEI); }

}  // namespace kfe

int RA_SULM_DATEI() {
  if (CHECK(1) != 0) return 1;
  if (FE_MODELL.FE_MODELLART != 2) {
    OUT24("Elementtyp Rahmen nicht definiert");
    return 1;
  }
  std::string name(kbase::trim_right(kdb::plan_name()));
  if (kfe::dateiname_fragen(name) != 0) return 0;
  double fangweite = 0.02;
  if (BSREALD(kbase::L1("Fangweite für Linienlager etc. in (m)"), fangweite, 0.01, 1.0, 2) != 0) return 0;
  std::vector<std::string> liste;
  if (kfe::rahmen_export(kfe::projektdatei_name(name), liste) != 0) return 1;
  if (!liste.empty()) {
    std::string t = kbase::L1("Nicht in die WinSULM-Eingabedatei übernommen:");
    for (const auto& z : liste) t += "\n" + kbase::L1(z);
    OUT24(kbase::L1("Nicht alle Lasten wurden übernommen"));
    fehlerbox(t);
    return 0;
  }
  OUT24I(0, "MicroSULM Eingabedatei erfolgreich erstellt");
  return 0;
}
