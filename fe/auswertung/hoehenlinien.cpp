#include "fe/auswertung/hoehenlinien.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

#include "core/base/fixtext.h"
#include "core/base/winpath.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "core/system/errorfile.h"
#include "core/system/fe_modell.h"
#include "dialogue/meldezeile.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "drawing/gemeinsam.h"
#include "fe/berechnung/berechnung.h"
#include "fe/modell/befehle.h"
#include "fe/modell/dateinamen.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/knoten.h"
#include "fe/modell/netzelement.h"
#include "fe/modell/start.h"
#include "plans/check.h"

namespace kfe {
HoehenWahl HOEHEN_WAHL;
}  // namespace kfe

namespace {

using I8 = std::int64_t;
using kzeichnen::txt;

constexpr I8 kTypKante = 20;
constexpr I8 kTypNetz = kdb::TYP_FE_ELEMENT;
constexpr I8 kTypText = 70;
constexpr std::size_t kSatz = 104;  // record length of the design results file
constexpr const char* kFehler = "ERROR <KALMO> PEHOEH ";
constexpr const char* kFehlerSchrift = "ERROR <KALMO> PEHOEHSCHR";

void fehler_melden(std::string_view t) {
  OUT24(t);
  GKSERR(t);
}

// The design results file, read record by record (records from 1).
class LfuDatei {
 public:
  explicit LfuDatei(const std::string& pfad) : f_(pfad.empty() ? nullptr : std::fopen(pfad.c_str(), "rb")) {}
  ~LfuDatei() {
    if (f_) std::fclose(f_);
  }
  LfuDatei(const LfuDatei&) = delete;
  LfuDatei& operator=(const LfuDatei&) = delete;
  bool offen() const { return f_ != nullptr; }
  // The first n bytes of record satz; false when the record is not whole.
  bool lesen(I8 satz, void* ziel, std::size_t n) {
    if (!f_ || satz < 1 || n > kSatz) return false;
    if (std::fseek(f_, static_cast<long>((satz - 1) * static_cast<I8>(kSatz)), SEEK_SET) != 0) return false;
    unsigned char puffer[kSatz];
    if (std::fread(puffer, 1, kSatz, f_) != kSatz) return false;
    std::memcpy(ziel, puffer, n);
    return true;
  }

 private:
  std::FILE* f_;
};

// The component read at a node: the value of the corner record and, for the
// combined components, the partner whose average competes with it.
struct Komponente {
  int wert, partner;  // 0-based positions in the corner record, partner -1 none
};
Komponente komponente(bool scheibe, I8 eintrag) {
  if (scheibe) {
    static constexpr Komponente k[3] = {{0, -1}, {1, -1}, {1, 0}};
    return k[std::clamp<I8>(eintrag, 1, 3) - 1];
  }
  static constexpr Komponente k[6] = {{0, -1}, {1, -1}, {2, -1}, {3, -1}, {2, 0}, {3, 1}};
  return k[std::clamp<I8>(eintrag, 1, 6) - 1];
}

// The corner points (columns 7 to 10) of mesh element row r.
std::array<I8, 4> ecken(I8 r) {
  return {E_FELD.I(r, 7), E_FELD.I(r, 8), E_FELD.I(r, 9), E_FELD.I(r, 10)};
}

// The presets of every type, given back when the command ends.
struct Vorgaben {
  Vorgaben() { SAVE_ATTRIBUTES(); }
  ~Vorgaben() { RESTORE_ATTRIBUTES(); }
  Vorgaben(const Vorgaben&) = delete;
  Vorgaben& operator=(const Vorgaben&) = delete;
};

// The object of the segments, ended on every way out once begun.
struct Objekt {
  bool offen = false;
  int beginnen() {
    I8 n = 0;
    if (OBJBEG(n) != 0) return 1;
    offen = true;
    return 0;
  }
  ~Objekt() {
    if (offen) OBJEND();
  }
};

// Sums of the node values read at the corners.
struct Knotensummen {
  std::vector<double> s1, s2;
  std::vector<I8> n1, n2;
  explicit Knotensummen(I8 knoten)
      : s1(std::size_t(knoten + 1)), s2(std::size_t(knoten + 1)), n1(std::size_t(knoten + 1)),
        n2(std::size_t(knoten + 1)) {}
};

// Reads the corner records of result set 1 into the node sums: false on a
// read error.
bool ecken_lesen(LfuDatei& f, bool scheibe, const Komponente& k, const I8* tabelle, Knotensummen& s) {
  I8 r = 2;
  for (I8 z = 1; z <= E_FELD.anzahl; ++z) {
    if (E_FELD.I(z, 1) != kTypNetz) continue;
    const auto p = ecken(z);
    const bool dreieck = p[3] <= 0;
    r += scheibe && dreieck ? 1 : 4;
    for (I8 c : p) {
      if (c <= 0) continue;
      ++r;
      float w[4] = {0, 0, 0, 0};
      if (!f.lesen(r, w, (scheibe ? 2 : 4) * sizeof(float))) return false;
      const I8 knoten = c <= kfe::kKnotentabelle ? tabelle[c] : 0;
      if (knoten <= 0) continue;
      const auto i = std::size_t(knoten);
      s.s1[i] += w[k.wert];
      ++s.n1[i];
      if (k.partner >= 0) {
        s.s2[i] += w[k.partner];
        ++s.n2[i];
      }
    }
  }
  return true;
}

// Every mesh element contoured: triangles as they are, quadrilaterals as
// four triangles about their centre.
int netz_konturieren(const double* stufen, I8 n, const double* werte, const I8* tabelle) {
  for (I8 z = 1; z <= E_FELD.anzahl; ++z) {
    if (E_FELD.I(z, 1) != kTypNetz) continue;
    const auto p = ecken(z);
    double x[4], y[4], v[4];
    const int m = p[3] > 0 ? 4 : 3;
    for (int c = 0; c < m; ++c) {
      x[c] = P_FELD.X(p[std::size_t(c)]);
      y[c] = P_FELD.Y(p[std::size_t(c)]);
      const I8 k = p[std::size_t(c)] <= kfe::kKnotentabelle ? tabelle[p[std::size_t(c)]] : 0;
      v[c] = k > 0 ? werte[k] : 0.0;
    }
    if (m == 3) {
      x[3] = x[0], y[3] = y[0], v[3] = v[0];
      if (HOEHENLINIEN_DREIECK(stufen, n, x, y, v) != 0) return 1;
      continue;
    }
    double xm = 0, ym = 0, vm = 0;
    for (int c = 0; c < 4; ++c) xm += x[c] / 4, ym += y[c] / 4, vm += v[c] / 4;
    for (int c = 0; c < 4; ++c) {
      const int d = (c + 1) % 4;
      const double tx[4] = {x[c], x[d], xm, x[c]}, ty[4] = {y[c], y[d], ym, y[c]}, tv[4] = {v[c], v[d], vm, v[c]};
      if (HOEHENLINIEN_DREIECK(stufen, n, tx, ty, tv) != 0) return 1;
    }
  }
  return 0;
}

// The levels of the run: "10-er Teilung" 14 steps up to max, "Eingabe"
// typed one by one (a cancel ends the list). false when the choice is
// cancelled.
bool stufen_waehlen(double max) {
  auto& w = kfe::HOEHEN_WAHL;
  const std::string titel = txt(7207, "max-as") + " " + kzeichnen::zahltext(max, 2);
  if (kzeichnen::wahl(0, titel, {{7208, "10-er\u00a0Teilung"}, {7209, "Eingabe"}}, w.modus) != 0) return false;
  if (w.modus == 1) {
    w.anzahl = 14;
    for (I8 k = 1; k <= 14; ++k) w.stufen[std::size_t(k)] = static_cast<double>(k) * max / 14.0;
    return true;
  }
  w.anzahl = 0;
  for (I8 k = 1; k <= kfe::kHoehenStufen; ++k) {
    double s = w.stufen[std::size_t(k)];
    if (BSREALD(txt(7200, "as") + " " + std::to_string(k), s, -1e30, 1e30, 3) != 0) break;
    w.stufen[std::size_t(k)] = s;
    w.anzahl = k;
  }
  return true;
}

bool im_kasten(double x, double y, const double* bx, const double* by) {
  for (int l = 0; l < 4; ++l)
    if ((y - by[l]) * (bx[l + 1] - bx[l]) - (x - bx[l]) * (by[l + 1] - by[l]) < -FE_GLOBALS.FE_GENAUIGKEIT)
      return false;
  return true;
}

// An edge marked as contour segment whose two points are there.
bool ist_segment(I8 r) {
  if (E_FELD.I(r, 1) != kTypKante || E_FELD.I(r, 9) != 1) return false;
  const I8 a = E_FELD.I(r, 7), b = E_FELD.I(r, 8);
  return P_FELD_t::in_field(a) && P_FELD_t::in_field(b) && P_FELD.typ(a) > 0 && P_FELD.typ(b) > 0;
}

// The pick line (a) against segment row r: the parameter on the segment
// when they cross (both parameters within 0 to 1).
bool schneidet(I8 r, double ax1, double ay1, double ax2, double ay2) {
  const double x1 = P_FELD.X(E_FELD.I(r, 7)), y1 = P_FELD.Y(E_FELD.I(r, 7));
  const double x2 = P_FELD.X(E_FELD.I(r, 8)), y2 = P_FELD.Y(E_FELD.I(r, 8));
  const double dx = x2 - x1, dy = y2 - y1, ex = ax2 - ax1, ey = ay2 - ay1;
  const double det = dx * ey - dy * ex;
  if (det == 0.0) return false;
  const double s = ((ax1 - x1) * ey - (ay1 - y1) * ex) / det;
  const double t = ((ax1 - x1) * dy - (ay1 - y1) * dx) / det;
  return s >= 0.0 && s <= 1.0 && t >= 0.0 && t <= 1.0;
}

// Segment r replaced by its label; the segments with an end in the label's
// box go. 1 failed.
int beschriften(I8 r) {
  const I8 p1 = E_FELD.I(r, 7), p2 = E_FELD.I(r, 8);
  const double x1 = P_FELD.X(p1), y1 = P_FELD.Y(p1), x2 = P_FELD.X(p2), y2 = P_FELD.Y(p2);
  const std::string text = kzeichnen::zahltext(E_FELD.R(r, 1), 1);
  double xm = (x1 + x2) / 2, ym = (y1 + y2) / 2;
  double winkel = std::atan2(y2 - y1, x2 - x1) * 180.0 / std::numbers::pi;
  if (winkel < 0) winkel += 360.0;
  if (winkel > 90.0 && winkel < 270.0) winkel -= 180.0;
  // The box of the text at the midpoint, turned with the label.
  double bx[5], by[5];
  if (Q_TXBOX(text, xm, ym, bx, by) != 0) return 1;
  const double c = std::cos(winkel * std::numbers::pi / 180.0), s = std::sin(winkel * std::numbers::pi / 180.0);
  for (int k = 0; k < 5; ++k) {
    const double dx = bx[k] - xm, dy = by[k] - ym;
    bx[k] = xm + c * dx - s * dy;
    by[k] = ym + s * dx + c * dy;
  }
  for (I8 z = 1; z <= E_FELD.anzahl; ++z) {
    if (z == r || !ist_segment(z)) continue;
    const I8 a = E_FELD.I(z, 7), b = E_FELD.I(z, 8);
    if (im_kasten(P_FELD.X(a), P_FELD.Y(a), bx, by) || im_kasten(P_FELD.X(b), P_FELD.Y(b), bx, by))
      if (LOEELEM(z, 1) != 0) return 1;
  }
  I8 objekt = E_FELD.I(r, 12);
  if (LOEELEM(r, 1) != 0 || OBJBEG(objekt) != 0) return 1;
  I8 iel = 0, ipkt = 0, iref = 0;
  const int st = TEXTE(iel, ipkt, xm, ym, winkel, iref, text);
  OBJEND();
  return st == 0 ? 0 : 1;
}

}  // namespace

namespace kfe {

void dreieck_hoehenlinien(const double* stufen, I8 n, const double* x, const double* y, const double* v,
                          std::vector<HoehenSegment>& aus) {
  aus.clear();
  // What does not change from level to level: the sides' differences.
  double dv[3], dx[3], dy[3];
  bool flach[3];
  for (int s = 0; s < 3; ++s) {
    const int e = (s + 1) % 3;
    dv[s] = v[e] - v[s];
    dx[s] = x[e] - x[s];
    dy[s] = y[e] - y[s];
    flach[s] = std::abs(dv[s]) < 1e-6;
  }
  const HoehenBereich b = hoehen_bereich(v, 3);
  for (I8 j = 1; j <= n; ++j) {
    const double h = stufen[j];
    if (stufe_ausserhalb(b, h)) continue;
    bool da[3] = {false, false, false};
    double px[3] = {0, 0, 0}, py[3] = {0, 0, 0};
    for (int s = 0; s < 3; ++s) {
      if (flach[s]) continue;
      const double t = (h - v[s]) / dv[s];
      if (t < 0.0 || t > 1.0) continue;
      da[s] = true;
      px[s] = x[s] + t * dx[s];
      py[s] = y[s] + t * dy[s];
    }
    static constexpr int paare[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    for (const auto& pr : paare)
      if (da[pr[0]] && da[pr[1]]) aus.push_back({px[pr[0]], py[pr[0]], px[pr[1]], py[pr[1]], h});
  }
}

// A level clearly below or above all corner values crosses no side; the
// margin is far wider than the rounding of (h - v) / dv, so every level whose
// crossing could round to an end of a side is still worked out. With a NaN
// among the values nothing is passed over. For values taken among more
// (an element's corners and centre) the least is no larger, the largest and
// the margin no smaller, and the rounded bounds move the same way: a level
// outside the wider range is outside every triangle's.
HoehenBereich hoehen_bereich(const double* v, int anzahl) {
  HoehenBereich b;
  b.vmin = b.vmax = v[0];
  for (int i = 0; i < anzahl; ++i) {
    b.zahlen = b.zahlen && v[i] == v[i];
    b.vmin = std::min(b.vmin, v[i]);
    b.vmax = std::max(b.vmax, v[i]);
  }
  b.rand = 1e-12 * (std::max(std::abs(b.vmin), std::abs(b.vmax)) + 1.0);
  return b;
}

bool keine_stufe(const double* stufen, I8 n, const HoehenBereich& b) {
  for (I8 j = 1; j <= n; ++j)
    if (!stufe_ausserhalb(b, stufen[j])) return false;
  return true;
}

std::vector<HoehenSegment> dreieck_hoehenlinien(const double* stufen, I8 n, const double* x, const double* y,
                                                const double* v) {
  std::vector<HoehenSegment> aus;
  dreieck_hoehenlinien(stufen, n, x, y, v, aus);
  return aus;
}

std::string hoehen_basisname() {
  const std::string& b = letzte_berechnung();
  return b.empty() ? fe_basisname() : b;
}

bool ist_hoehensegment(I8 zeile) { return zeile >= 1 && zeile <= E_FELD.anzahl && ist_segment(zeile); }

void hoehenlinien_anmelden() {
  HOEHEN_WAHL = {};
  FE_BEFEHLE[26].routine = &PE_HOEHL;
  FE_BEFEHLE[27].routine = &PEHOEHSCHR;
}

}  // namespace kfe

int HOEHENLINIEN_DREIECK(const double* stufen, const I8& n, const double* x, const double* y, const double* v) {
  for (const auto& s : kfe::dreieck_hoehenlinien(stufen, n, x, y, v)) {
    I8 iel = 0, p[2] = {0, 0};
    double sx[2] = {s.x1, s.x2}, sy[2] = {s.y1, s.y2};
    const I8 iw[3] = {1, 0, 0};
    const double rw[2] = {s.stufe, s.stufe};
    if (KANTEW(iel, p, sx, sy, iw, rw) != 0) return 1;
  }
  return 0;
}

int PE_HOEHL() {
  std::vector<I8> tabelle(std::size_t(kfe::kKnotentabelle + 1), 0);
  I8 knoten = 0;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.I(r, 1) != kTypNetz) continue;
    for (I8 p : ecken(r))
      if (p > 0 && p <= kfe::kKnotentabelle && tabelle[std::size_t(p)] == 0) tabelle[std::size_t(p)] = ++knoten;
  }
  if (knoten == 0) kzeichnen::fehler(7213, "Es gibt keine Plattenelemente");
  std::vector<double> werte(std::size_t(knoten + 1), 0.0);
  return PEHOEH(werte.data(), knoten, tabelle.data());
}

int PEHOEH(double* werte, const I8& knoten, const I8* tabelle) {
  if (CHECK(1) != 0) return 1;
  const Vorgaben vorgaben;
  Knotensummen summen(knoten);
  auto& w = kfe::HOEHEN_WAHL;
  const std::string basis = kfe::hoehen_basisname();
  char name[1024];
  TEXTUM(basis, name, sizeof name, "lfu", 1024);
  const std::string_view n = kbase::trim_right(std::string_view(name, sizeof name));
  // The name stays the same for the run: a failed open or a file without
  // result sets ends the command instead of asking again.
  LfuDatei f(n.empty() ? std::string() : kbase::native_path(n));
  if (!f.offen()) {
    kzeichnen::fehler(7211, "Kann Überlagerungsdatei *.lfu nicht öffnen");
    return 1;
  }
  I8 stempel[7] = {};
  if (!f.lesen(1, stempel, sizeof stempel)) {
    fehler_melden(kFehler);
    return 1;
  }
  for (std::size_t i = 0; i < 7; ++i)
    if (stempel[i] != FE_GLOBALS.FE_STEMPEL[i]) {
      kzeichnen::fehler(7195, "Falsches Datum, neu rechnen");
      return 1;
    }
  I8 kopf[3] = {};
  if (!f.lesen(2, kopf, sizeof kopf) || kopf[2] != 2) {
    fehler_melden(kFehler);
    return 1;
  }
  if (kopf[1] < 1) {
    OUT24(txt(7196, "Es gibt nur soviele Lastfälle:") + " " + std::to_string(kopf[1]));
    return 1;
  }
  const I8 art = FE_MODELL.FE_MODELLART;
  const bool scheibe = art == 1;
  int st = 0;
  if (scheibe)
    st = kzeichnen::wahl(7197, "Bewehrung", {{7198, "as_x"}, {7199, "as_y"}, {7200, "as"}}, w.komponente);
  else
    st = kzeichnen::wahl(7197, "Bewehrung",
                         {{7200, "as_oben_x"}, {7201, "as_unten_x"}, {7202, "as_oben_y"}, {7203, "as_unten_y"},
                          {7204, "as_oben"}, {7205, "as_unten"}},
                         w.komponente);
  if (st != 0) return 0;
  const Komponente k = komponente(scheibe, w.komponente);
  if ((art == 0 || art == 1) && !ecken_lesen(f, scheibe, k, tabelle, summen)) {
    fehler_melden(kFehler);
    return 1;
  }
  double max = -1e30;
  for (I8 i = 1; i <= knoten; ++i) {
    const auto j = std::size_t(i);
    double v = summen.n1[j] > 0 ? summen.s1[j] / static_cast<double>(summen.n1[j]) : 0.0;
    if (k.partner >= 0) v = std::max(v, summen.n2[j] > 0 ? summen.s2[j] / static_cast<double>(summen.n2[j]) : 0.0);
    werte[i] = v;
    max = std::max(max, v);
  }
  if (max < 1e-7) {
    fehler_melden(kFehler);
    return 1;
  }
  Objekt objekt;
  if (objekt.beginnen() != 0) {
    fehler_melden(kFehler);
    return 1;
  }
  SV_KAATT(1, 962, 2);
  if (!stufen_waehlen(max)) return 0;
  if (netz_konturieren(w.stufen.data(), w.anzahl, werte, tabelle) != 0) {
    fehler_melden(kFehler);
    return 1;
  }
  return 0;
}

int PEHOEHSCHR() {
  I8 gemerkt = 0;
  if (QV_ATT(kTypText, gemerkt) != 0) {
    fehler_melden(kFehlerSchrift);
    return 1;
  }
  struct Zurueck {
    I8 wort;
    ~Zurueck() { SV_ATT(kTypText, wort); }
  } zurueck{gemerkt};
  double xs = 0, ys = 0;
  INILOC(xs, ys);
  for (;;) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    I8 p = 0;
    if (BSPKT(txt(7018, "Punkt 1"), x1, y1, p, xs, ys, 1) != 0) return 0;
    if (BSPKT(txt(7019, "Punkt 2"), x2, y2, p, x1, y1, 4) != 0) return 0;
    xs = x2, ys = y2;
    I8 wort = gemerkt;
    S_TXAL(2, 3, wort);
    S_TXFONT(-1, 0, 0, 0, 0);
    S_TXHGT(0, wort, 0.0025 * FE_GLOBALS.zf_netz);
    S_TXCOL(2, wort);
    if (SV_ATT(kTypText, wort) != 0) {
      fehler_melden(kFehlerSchrift);
      return 1;
    }
    for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
      if (!ist_segment(r) || !schneidet(r, x1, y1, x2, y2)) continue;
      if (beschriften(r) != 0) {
        fehler_melden(kFehlerSchrift);
        return 1;
      }
    }
  }
}
