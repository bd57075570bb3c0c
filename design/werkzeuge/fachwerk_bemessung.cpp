// The design run of a strut-and-tie model: the plane truss from the plan,
// solved by the frame solver with iterated tie stiffnesses, the checks of
// struts, ties and nodes after each solution, five passes that narrow the bar
// ends to the node's governing utilisation, and the protocol
// "fw_ergebnis.erg".
#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/fortran_format.h"
#include "core/base/savefile.h"
#include "core/base/units.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "design/betonwerte.h"
#include "design/stahlwerte.h"
#include "design/stb_zustand.h"
#include "design/werkzeuge/fachwerk.h"
#include "dialogue/dateiausgabe.h"
#include "dialogue/meldezeile.h"
#include "drawing/gemeinsam.h"
#include "plans/projekt.h"

namespace {

using I8 = std::int64_t;
using kzeichnen::txt;
auto& T = FW_TABELLEN;
auto& V = FW_VORBELEGUNG;
auto& A = FW_ARBEITSSATZ;

constexpr int kEinheit = 65;
constexpr double kRadGrad = 0.01745329251994;

int melden(std::string_view t) {
  OUT24(txt(0, t));
  return 1;
}

// Unit 65 is closed on every way out of the run; the protocol is written
// whole: a run that stops (its message says why) gives it up, and the old
// protocol stays, as it does when the new one cannot be written.
struct Protokolldatei {
  bool offen = false;
  ~Protokolldatei() {
    if (offen) kbase::unit_close(kEinheit, true);
  }
};

void zeile(const std::string& s) { kbase::unit_write_line(kEinheit, s); }

// Node strengths without, with one and with several ties.
void knotenfestigkeiten(double& g, double& f, double& d) {
  const double fcd = T.fcd, fck = T.fck;
  const double eta = fck > 50 ? 1.1 - fck / 500 : 1.0, nu = 1 - fck / 250;
  if (V.nachweisart == 2) {
    g = fcd, f = 0.8 * fcd, d = 0.6 * fcd;
  } else if (T.norm == 4) {
    g = nu * fcd, f = 0.85 * nu * fcd, d = 0.75 * nu * fcd;
  } else {
    g = 1.1 * eta * fcd, f = 0.75 * eta * fcd, d = 0.75 * eta * fcd;
  }
}

// The strength of a strut's middle by its crack state. Under the Eurocode
// without national annex every cracked strut takes 0.6 ν' fcd.
double strebenfestigkeit(I8 riss) {
  const double fcd = T.fcd, fck = T.fck;
  const double eta = fck > 50 ? 1.1 - fck / 500 : 1.0, nu = 1 - fck / 250;
  if (riss <= 0) return fcd;
  if (T.norm == 4) return 0.6 * nu * fcd;
  return (riss == 1 ? 0.75 : riss == 2 ? 0.6 : 0.525) * eta * fcd;
}

// The factor of a strut end whose width is q times its middle's (or the
// reverse).
double endfaktor(double q) {
  if (q <= 2.2) return 0.2917 * (q - 2.2) * (q - 2.2) + 0.58;
  if (q <= 6.7) return 0.3258 + 0.11555555555555556 * q;
  return 1.1;
}

double verhaeltnis(double srd, double sig) { return sig > 1e-5 ? std::min(srd / sig, 99.99) : 99.99; }

// The transverse tension of a strut (MN) for the method "Stahleinlage".
double querzug(const kfw::Stab& s) {
  const double b = std::max(s.em / 100, 0.01), a = std::min(s.e1, s.e2) / 100, L = s.l, n = std::abs(s.n);
  double t = 0;
  if (b <= L / 2) {
    t = 0.25 * n * (b - a) / b;
  } else if (T.norm == 3) {
    t = a <= L / 4 ? 0.25 * n * std::pow(1 - 0.7 * a / L, 2) : 0.25 * n * (1 - 0.7 * a / L);
  } else if (T.norm == 4) {
    t = 0.25 * n * (1 - 0.7 * a / (L / 2));
  } else {
    t = 0.25 * n * (1 - 0.7 * a / L);
  }
  return std::max(t, 0.0);
}

std::string f(std::string_view format, const std::vector<kbase::FItem>& w) { return kbase::fwrite(format, w); }

// A line of the protocol's tables, field by field (Iw, Fw.d, nX). No field
// shows asterisks and no number touches the one before it: a real that
// does not fit so is written after one blank with as many decimals as then
// fit (12345.678 in 8 columns: " 12345.7"), and a number that does not fit
// even so (a point number above 999 in 3 columns) after one blank, whole;
// the rest of that line then moves to the right.
class Tabellenzeile {
 public:
  Tabellenzeile& x(int n) {
    s_.append(std::size_t(n), ' ');
    return *this;
  }
  Tabellenzeile& i(I8 v, int w) {
    const std::string t = kbase::detail::edit_integer(v, w, -1, false);
    s_ += passt(t) ? t : " " + kbase::detail::edit_integer(v, 0, -1, false);
    return *this;
  }
  Tabellenzeile& f(std::initializer_list<double> werte, int w, int d) {
    for (const double v : werte) {
      std::string t = kbase::detail::edit_fixed(v, w, d, 0, false);
      for (int n = d - 1; n >= 0 && !passt(t); --n) t = " " + kbase::detail::edit_fixed(v, w - 1, n, 0, false);
      s_ += passt(t) ? t : " " + kbase::detail::edit_fixed(v, 0, d, 0, false);
    }
    return *this;
  }
  const std::string& text() const { return s_; }

 private:
  std::string s_ = " ";
  bool passt(const std::string& t) const {
    return t.find('*') == std::string::npos && (t[0] == ' ' || s_.back() == ' ');
  }
};

// The node pass: every bar end at a node narrowed to the node's governing
// ratio, never wider than drawn and never below 5 cm.
void knotendurchgang() {
  const double t = V.dicke;
  for (const I8 k : T.knoten) {
    double g = 99.99;
    for (I8 j = 1; j <= T.nlast; ++j)
      if (T.last[j].punkt == k) g = std::min(g, T.last[j].r);
    if (g >= 99.99)
      for (I8 j = 1; j <= T.nlager; ++j)
        if (T.lager[j].punkt == k) g = std::min(g, T.lager[j].r);
    for (int zug = 1; zug >= 0; --zug) {
      if (g < 99.99 || (zug == 1 && V.zugstreben != 1)) continue;
      for (I8 i = 1; i <= T.nstab; ++i) {
        const auto& s = T.stab[i];
        if ((s.n > 0) != (zug == 1)) continue;
        if (s.p1 == k) g = std::min(g, s.r1);
        else if (s.p2 == k) g = std::min(g, s.r2);
      }
    }
    for (I8 i = 1; i <= T.nstab; ++i) {
      auto& s = T.stab[i];
      const bool anfang = s.p1 == k;
      if (!anfang && s.p2 != k) continue;
      const double w0 = anfang ? s.b1 : s.b2, srd = anfang ? s.srd1 : s.srd2;
      if (srd <= 0) continue;
      const double w = 100 * std::min(w0 / 100, std::max(std::abs(s.n / t * g / srd), 0.05));
      const double sig = std::abs(s.n) / (w / 100 * t);
      (anfang ? s.e1 : s.e2) = w;
      (anfang ? s.sig1 : s.sig2) = sig;
      (anfang ? s.r1 : s.r2) = verhaeltnis(srd, sig);
    }
  }
  for (I8 i = 1; i <= T.nstab; ++i) {
    auto& s = T.stab[i];
    if (s.n > 0)
      s.em = std::max(std::min((s.e1 + s.e2) / 2, s.bm), 1.0);
    else
      s.em = std::max(std::min(s.bm, 10 * std::min(s.e1, s.e2)), std::max(std::min(s.e1, s.e2), 1.0));
  }
}

// The model of the run and its solution; the equilibrium of its hinged
// truss, taken apart at the first solution (the geometry, loads and
// bearings stay through the run, only the bars' EA change).
kfw::Stabwerk W;
std::optional<kfw::Gelenkfachwerk> GELENKFACHWERK;

I8 knoten_nr(I8 p) {
  for (std::size_t i = 0; i < W.knoten.size(); ++i)
    if (W.knoten[i].punkt == p) return I8(i) + 1;
  return 0;
}

int loesen() {
  if (!kfw::RAHMEN.rechnen) return melden("Rahmenprogramm ist in dieser Version nicht verfügbar");
  I8 status = 0;
  const int st = kfw::RAHMEN.rechnen(W, kplan::arbeitsdatei("rahmen.erg"), status);
  switch (status) {
    case 1: return melden("Knotennummer fehlt");
    case 2: return melden("Querschnittsnummer fehlt");
    case 5: return melden("Stabnummer fehlt");
    case 6: return melden("Lagernummer fehlt");
    case 10: return melden("System kinematisch");
    default: break;
  }
  // Any other status that leaves no results (a file that cannot be opened)
  // stops the run with the solver's own message.
  if (st != 0) return 1;
  // The solver keeps every bar regular with a token bending stiffness, which
  // carries part of the load, and solves a mechanism through it (a load on a
  // node between two bars in line, a panel without its diagonal). The run
  // designs with the forces of the hinged truss, and refuses a model whose
  // loads the bar forces cannot balance, as the solver refuses a kinematic
  // frame.
  if (!GELENKFACHWERK) GELENKFACHWERK.emplace(W);
  if (!GELENKFACHWERK->kraefte(W)) return melden("System kinematisch");
  for (I8 i = 1; i <= T.nstab; ++i) T.stab[i].n = W.n[std::size_t(i - 1)] * 0.001;
  for (I8 j = 1; j <= T.nlager; ++j) {
    T.lager[j].r1 = W.reaktion[std::size_t(j - 1)][1] * 0.001;
    T.lager[j].r2 = W.reaktion[std::size_t(j - 1)][0] * 0.001;
  }
  return 0;
}

// Model of the plan: bars, then loads and bearings. 0, 1 refused.
int modell(double ymax) {
  W = {};
  GELENKFACHWERK.reset();
  W.e = 1000 * T.ec0m;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) != kdb::TYP_FW_STAB) continue;
    if (T.nstab >= kfw::kMaxStaebe) return melden("zu viele Stäbe");
    I8 row = r;
    if (FW_STAB_LES(row) != 0) return 1;
    // A bar whose ends are one point has no direction to carry a force in.
    if (A.p1 == A.p2 || (std::abs(A.x[1] - A.x[0]) < kzeichnen::kGleich &&
                         std::abs(A.y[1] - A.y[0]) < kzeichnen::kGleich)) {
      kzeichnen::fehler(29, "Punkte identisch");
      return 1;
    }
    auto& s = T.stab[++T.nstab];
    s = {};
    s.nr = T.nstab;
    s.p1 = A.p1, s.p2 = A.p2;
    s.riss = A.riss;
    s.b1 = s.e1 = A.b1;
    s.b2 = s.e2 = A.b2;
    s.bm = s.em = A.bm;
    s.l = std::hypot(A.x[1] - A.x[0], A.y[1] - A.y[0]);
    for (int e = 0; e < 2; ++e) {
      const I8 p = e == 0 ? A.p1 : A.p2;
      if (knoten_nr(p) > 0) continue;
      // Refused only when a node is to be added to a full model.
      if (I8(W.knoten.size()) >= kfw::kMaxKnoten) return melden("zu viele Knoten");
      W.knoten.push_back({p, A.x[std::size_t(e)], ymax - A.y[std::size_t(e)]});
    }
    W.glieder.push_back({r, A.p1, A.p2, W.e});
  }
  if (T.nstab == 0) return melden("Keine Stäbe vorhanden");
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    const I8 typ = E_FELD.typ(r);
    I8 row = r;
    if (typ == kdb::TYP_FW_LAST) {
      if (FW_LAST_LES(row) != 0 || FW_LAST_GEOMETRIE() != 0) return 1;
      if (A.lpunkt <= 0) return melden("LASTBEZUG FEHLT ! ");
      if (T.nlast >= kfw::kMaxLasten) return melden("zu viele Knotenlasten");
      const double F = A.lgroesse * A.lfaktor;
      const double px = F * std::cos(A.phi), py = -F * std::sin(A.phi);
      auto& l = T.last[++T.nlast];
      l = {};
      l.nr = T.nlast, l.punkt = A.lpunkt, l.zeile = r, l.px = px, l.py = py, l.psi = A.psi, l.breite = A.lbreite;
      for (int k = 1; k <= 2; ++k) {
        const double c = k == 1 ? px : py;
        if (std::abs(c) <= 1e-5) continue;
        // Refused only when a record is to be added to a full store.
        if (I8(W.lasten.size()) >= kfw::kMaxKnotenlastsaetze) return melden("zu viele Knotenlasten");
        W.lasten.push_back({A.lpunkt, k, c * 1000});
      }
    } else if (typ == kdb::TYP_FW_LAGER) {
      if (FW_LAGER_LES(row) != 0 || FW_LAGER_GEOMETRIE() != 0) return 1;
      if (A.apunkt == 0) return melden("LAGERBEZUG FEHLT ! ");
      if (T.nlager >= kfw::kMaxLager) return melden("zu viele Lager");
      auto& l = T.lager[++T.nlager];
      l = {};
      l.nr = T.nlager, l.punkt = A.apunkt, l.typ = A.atyp, l.zeile = r, l.winkel = A.awinkel, l.breite = A.abreite;
      W.lager.push_back({A.apunkt, r, A.atyp == 2 ? -1.0 : 0.0, A.awinkel / kRadGrad});
    }
  }
  if (T.nlager == 0) return melden("Keine Lager vorhanden");
  if (T.nlast == 0) return melden("Keine Lasten vorhanden");
  T.knoten.clear();
  for (const auto& k : W.knoten) T.knoten.push_back(k.punkt);
  return 0;
}

// Converged when every tie's C/A lies within 0.98..1.02; otherwise the
// stiffnesses of all bars are updated.
bool konvergiert() {
  bool ja = true;
  for (I8 i = 1; i <= T.nstab; ++i) {
    auto& s = T.stab[i];
    s.ca = s.n > 0 && s.a > 0 ? s.c / s.a : 0.0;
    if (s.n > 0 && (s.ca < 0.98 || s.ca > 1.02)) ja = false;
  }
  if (ja) return true;
  for (I8 i = 1; i <= T.nstab; ++i) {
    auto& s = T.stab[i];
    double ea = 0;
    if (s.n <= 0) {
      s.a = s.c = s.ca = 0;
      ea = 1000 * T.ec0m * V.dicke * (s.e1 + s.e2 + 2 * s.em) / 400;
    } else {
      s.c = std::max(s.a, 1.0);
      ea = 1000 * T.es * s.c / 10000;
    }
    s.k = ea / 1000;
    W.glieder[std::size_t(i - 1)].ea = ea;
  }
  return false;
}

}  // namespace

int FW_NACHWEISE() {
  const double t = V.dicke, fyd = T.fyd > 0 ? T.fyd : 1.0;
  for (I8 i = 1; i <= T.nstab; ++i) {
    auto& s = T.stab[i];
    // A bar without force: no steel, and its capacity ratio is the cap.
    s.a = s.n > 0 ? std::max(10000 * s.n / fyd, 1.0) : s.n == 0 ? 99.99 : 0.0;
    s.asq = s.n < 0 && V.querzug == 1 ? 10000 * querzug(s) / fyd : 0.0;
    s.sig1 = std::abs(s.n / (s.e1 / 100 * t));
    s.sig2 = std::abs(s.n / (s.e2 / 100 * t));
  }
  for (I8 j = 1; j <= T.nlast; ++j) {
    auto& l = T.last[j];
    const double fn = std::abs(std::sin(l.psi) * l.px - std::cos(l.psi) * l.py);
    l.as = 10000 * fn / fyd;
    l.sig = fn / (l.breite * 0.01 * t);
  }
  for (I8 j = 1; j <= T.nlager; ++j) {
    auto& l = T.lager[j];
    l.as = 10000 * std::abs(l.r1) / fyd;
    l.sig = std::abs(l.r1 / (l.breite * 0.01 * t));
  }
  double g = 0, f = 0, d = 0;
  knotenfestigkeiten(g, f, d);
  for (const I8 k : T.knoten) {
    I8 zuege = 0;
    for (I8 i = 1; i <= T.nstab; ++i)
      if ((T.stab[i].p1 == k || T.stab[i].p2 == k) && T.stab[i].n > 1e-6) ++zuege;
    const double knoten = zuege == 0 ? g : zuege == 1 ? f : d;
    for (I8 i = 1; i <= T.nstab; ++i) {
      auto& s = T.stab[i];
      const bool anfang = s.p1 == k;
      if (!anfang && s.p2 != k) continue;
      double& srd = anfang ? s.srd1 : s.srd2;
      if (s.n < 0) {
        const double w = anfang ? s.e1 : s.e2;
        const double klein = std::min(w, s.em), gross = std::max(w, s.em);
        const double e = endfaktor(klein > 0 ? gross / klein : 1.0) * T.fcd;
        srd = std::min(V.querzug == 1 ? g : e, knoten);
        // As every ratio, at most 99.99 (a strut of next to no force).
        s.a = verhaeltnis(s.em * 0.01 * t * strebenfestigkeit(s.riss), std::abs(s.n));
      } else {
        srd = knoten;
      }
    }
    for (I8 j = 1; j <= T.nlast; ++j)
      if (T.last[j].punkt == k) T.last[j].srd = knoten;
    for (I8 j = 1; j <= T.nlager; ++j)
      if (T.lager[j].punkt == k) T.lager[j].srd = knoten;
  }
  for (I8 i = 1; i <= T.nstab; ++i) {
    auto& s = T.stab[i];
    s.r1 = verhaeltnis(s.srd1, s.sig1);
    s.r2 = verhaeltnis(s.srd2, s.sig2);
  }
  for (I8 j = 1; j <= T.nlast; ++j) T.last[j].r = verhaeltnis(T.last[j].srd, T.last[j].sig);
  for (I8 j = 1; j <= T.nlager; ++j) T.lager[j].r = verhaeltnis(T.lager[j].srd, T.lager[j].sig);
  return 0;
}

int FW_PROTOKOLL(I8& zaehler) {
  zeile("");
  zeile(" NR PKT KEN  LGKSEN  LGKPAR  LGZEAS  LGDVSI  LGDZSI  LGSIVH  LAGWKL LAGBR");
  for (I8 j = 1; j <= T.nlager; ++j) {
    const auto& l = T.lager[j];
    zeile(Tabellenzeile()
              .i(l.nr, 2).i(l.punkt, 3).i(l.typ, 6).i(l.zeile, 6).x(1)
              .f({l.r1, l.r2, l.as, l.sig, l.srd, l.r, l.winkel, l.breite}, 8, 3)
              .text());
  }
  zeile("");
  zeile(" NR PKT LASKRX LASKRY   LSZEAS LSDVSI LSDZSI LSSIVH LASWKL LASBR");
  for (I8 j = 1; j <= T.nlast; ++j) {
    const auto& l = T.last[j];
    zeile(Tabellenzeile()
              .i(l.nr, 2).i(l.punkt, 3).i(l.zeile, 3).x(3)
              .f({l.px, l.py}, 7, 3).x(1)
              .f({l.as, l.sig, l.srd, l.r, l.psi, l.breite}, 7, 3)
              .text());
  }
  zeile("");
  zeile("  STBNR STBP1 STBP2  RISS STBBR1 STBBR2 STBBRM");
  for (I8 i = 1; i <= T.nstab; ++i) {
    const auto& s = T.stab[i];
    zeile(Tabellenzeile().i(s.nr, 6).i(s.p1, 6).i(s.p2, 6).i(s.riss, 6).f({s.e1, s.e2, s.em}, 7, 1).text());
  }
  zeile("");
  zeile("  STBNR  STABKR    STBEAV    SZERAS    SZVOAS   SZASVH SDZSIG  STVSI1  STVSI2  SSIVH1  SSIVH2");
  for (I8 i = 1; i <= T.nstab; ++i) {
    const auto& s = T.stab[i];
    zeile(Tabellenzeile()
              .i(s.nr, 4)
              .f({s.n, s.k, s.a, s.c, s.ca}, 10, 3)
              .f({s.srd1, s.sig1, s.sig2, s.r1, s.r2}, 8, 3)
              .text());
  }
  const std::string sterne = " " + std::string(45, '*');
  zeile(sterne);
  zeile(" ENDE ITERATION " + f("(I5)", {zaehler}));
  zeile(sterne);
  return 0;
}

int FW_BEMESSEN() {
  FW_RESET();
  double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  if (Q_WINDOW(xmin, ymin, xmax, ymax) != 0) return 1;
  STB_SET_MATERIAL(V.beton, V.stahl, 0, 2, V.gamma_c, V.gamma_s, 0);
  STB_FCD(T.fcd);
  STB_FCK(T.fck);
  STB_FYD(T.fyd);
  STB_EC0M(T.ec0m);
  STB_ESTAHL(T.es);
  STB_GET_NORM(T.norm);
  if (modell(ymax) != 0) return 1;
  for (I8 i = 1; i <= T.nstab; ++i) T.stab[i].k = 100, T.stab[i].c = 1.0;

  Protokolldatei datei;
  const std::string pfad = kplan::arbeitsdatei("fw_ergebnis.erg");
  kbase::unit_options o;
  o.status = kbase::unit_status::replace;
  o.whole = true;
  if (pfad.empty() || kbase::unit_open(kEinheit, pfad, o) != 0) {
    OUT24(kbase::failure_text(txt(0, "Fehler beim Öffnen der Protokolldatei."), pfad.empty() ? 0 : errno, pfad));
    return 1;
  }
  datei.offen = true;
  OUT22(0, txt(2759, "Fachwerk wird bemessen"));

  I8 c = 0, p = 0;
  enum { zaehlen, rechnen, pruefen } schritt = zaehlen;
  for (;;) {
    if (schritt == zaehlen) {
      if (++c > 100) {
        OUT24I(0, txt(2760, "1.Iteration der Steifigkeiten abgebrochen"));
        schritt = pruefen;
        continue;
      }
      schritt = rechnen;
    }
    if (schritt == rechnen) {
      if (loesen() != 0) return 1;
      FW_NACHWEISE();
      if (c == 1 || (c % 10 == 0 && c <= 500)) FW_PROTOKOLL(c);
      schritt = pruefen;
      if (!konvergiert()) {
        if (p == 0) {
          schritt = zaehlen;
          continue;
        }
        if (++c <= 500) {
          schritt = rechnen;
          continue;
        }
        OUT24I(0, txt(2761, "2.Iteration der Steifigkeiten abgebrochen"));
      }
    }
    // The node passes: five, each followed by solutions until the tie
    // stiffnesses settle again.
    if (p >= 5) break;
    ++p;
    knotendurchgang();
    if (++c <= 500)
      schritt = rechnen;
    else
      OUT24I(0, txt(2761, "2.Iteration der Steifigkeiten abgebrochen"));
  }
  FW_PROTOKOLL(c);
  datei.offen = false;
  // The design goes into the plan also when its protocol cannot be written;
  // the command then ends as failed, with the reason.
  const bool protokoll = kbase::unit_close(kEinheit) == 0;
  if (protokoll)
    OUT24I(0, txt(2762, "Bemessung des Fachwerks ist beendet"));
  else
    kdialog::schreibfehler_melden(errno, pfad);
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    const I8 typ = E_FELD.typ(r);
    if (typ == kdb::TYP_FW_STAB || typ == kdb::TYP_FW_LAGER || typ == kdb::TYP_FW_LAST) kdb::markieren(r);
    if (typ != kdb::TYP_FW_STAB) continue;
    for (I8 i = 1; i <= T.nstab; ++i) {
      const auto& s = T.stab[i];
      if (s.p1 != E_FELD.I(r, 7) || s.p2 != E_FELD.I(r, 8)) continue;
      E_FELD.R(r, 1) = s.e1;
      E_FELD.I(r, 10) = std::bit_cast<I8>(s.em);
      E_FELD.R(r, 2) = s.e2;
    }
  }
  return AELEM(1) != 0 || !protokoll ? 1 : 0;
}
