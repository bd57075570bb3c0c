/*
 * Reads beam results from a direct-access file on unit 2 and draws them as diagrams along the
 * beams or as one number per beam. BTHKRAFT asks for case and quantity, lets groesster_wert scan
 * the file for the scale, then goes over the same records again while BTHKRAFT1 draws element by
 * element; BTHKRAFT2 needs no scale and makes one pass. Running record counters stand in for an
 * index, so a pass must take groups, elements and stations in file order and leave out no station.
 * BALKEN_WAHL carries choices from one call to the next.
 */
#include "fe/auswertung/balkenkraefte.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/base/geom2d.h"
#include "core/base/units.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "core/system/errorfile.h"
#include "dialogue/meldezeile.h"
#include "fe/auswertung/blattbeschriftung.h"
#include "fe/auswertung/bildlage.h"
#include "fe/auswertung/einstellungen.h"
#include "fe/auswertung/kommando.h"
#include "fe/auswertung/plotelemente.h"
#include "fe/auswertung/schnitt.h"
#include "fe/auswertung/texte.h"
#include "fe/auswertung/zustand.h"
#include "graphics/segmente.h"

namespace kausw {

// Its members go to the dialogs by reference, so a choice is still set at the next call. `art`
// serves both the directions 1..8 and the design values 1..3, which is why BTHKRAFT sets it back
// during a design.
BalkenWahl BALKEN_WAHL;

// Kinds 1 to 6 are their own component. Kind 7 gives 5, and BTHKRAFT1 then applies the
// eccentricity part itself.
std::int64_t balken_komponente(std::int64_t art) {
  if (art == 7) return 5;
  if (art == 8) return 6;
  return art;
}

// The remaining kinds, Nx and Mx among them, have their ordinate along local z.
bool ordinate_lokal_y(std::int64_t art) { return art == 2 || art == 6 || art == 8; }

namespace {

using I8 = std::int64_t;

// The superposition's extremes, texts 6583..6594.
const std::array<const char*, 13> kExtreme = {"",       "max.Nx", "min.Nx", "max.Vy", "min.Vy", "max.Vz", "min.Vz",
                                              "max.Mx", "min.Mx", "max.My", "min.My", "max.Mz", "min.Mz"};
// Directions, texts 6596..6603.
const std::array<const char*, 9> kRichtungen = {"", "Nx", "Vy", "Vz", "Mx", "My", "Mz", "Mye", "Mze"};

std::vector<std::string> extrem_liste() {
  std::vector<std::string> e;
  for (I8 i = 1; i <= 12; ++i) e.push_back(txt(6582 + i, kExtreme[std::size_t(i)]));
  return e;
}

// "Richtung": Nx .. Mz, for a load case also Mye and Mze.
std::vector<std::string> richtung_liste(bool lastfall) {
  // Entry i is kind i, so the number chosen goes straight into the kind. Callers pass !blu(),
  // which cuts the list to six for the superposition.
  std::vector<std::string> e;
  for (I8 i = 1; i <= (lastfall ? 8 : 6); ++i) e.push_back(txt(6595 + i, kRichtungen[std::size_t(i)]));
  return e;
}

// The type-12 groups with at least one element.
bool balkengruppe(I8 g) {
  const auto& m = AUSW_MODELL;
  return AUSW_GRUPPEN.npar[std::size_t(g)][1] == 12 && m.gpoint[std::size_t(g + 1)] > m.gpoint[std::size_t(g)];
}

// Stations of every element of a group (word 14 intervals + 1; none for a
// negative word).
I8 stationen(I8 g) { return std::max<I8>(AUSW_GRUPPEN.npar[std::size_t(g)][14] + 1, 0); }

// The first record of a group in the load case's block of the element
// result file.
I8 mom_anfang(I8 g, I8 lastfall) {
  // One load case takes nelemt() records, and numegr is the group's first record within them.
  // Example: nelemt 40, numegr 11 and load case 3 give 2 * 40 + 11 = 91.
  return (lastfall - 1) * AUSW_ZUSTAND.nelemt() + AUSW_MODELL.numegr[std::size_t(g)];
}

// n 4-byte reals of a record of unit 2 into w[1..n].
bool werte_lesen(I8 satz, int n, double* w) {
  // Nine reals are the largest n in use, the design record. w needs n + 1 places, and w[0] stays
  // untouched. A record number below 1 is refused before the file is read.
  float f[9]{};
  if (satz < 1 || kbase::unit_read_records(kBalkenEinheit, satz, f, std::size_t(4 * n)) != 0) return false;
  for (int i = 0; i < n; ++i) w[i + 1] = f[i];
  return true;
}

std::string lesefehler_text(const char* wer, bool blu) {
  return std::string(wer) + (blu ? "Kann *.blu Datei nicht lesen" : "Kann *.mom Datei nicht lesen");
}

// Opens the result file on unit 2: the beam design file (checking that its
// stamp is the loaded model's) or the element result file. 1 with the
// message of `wer` when it cannot be opened, read or belongs to another
// model.
int ergebnisdatei_oeffnen(bool blu, const std::string& wer) {
  // Frees the unit first, whatever an earlier call may have left open on it.
  kbase::unit_close(kBalkenEinheit);
  kbase::unit_options o;
  o.access = kbase::unit_access::direct;
  o.status = kbase::unit_status::old_file;
  o.read_only = true;
  // mom_recl is signed; without the clamp a negative length would turn into a huge size_t.
  o.record_length = blu ? kBluSatz : static_cast<std::size_t>(std::max<I8>(AUSW_ZUSTAND.mom_recl, 0));
  if (kbase::unit_open(kBalkenEinheit, arbeitsname(blu ? BLU_DATEI : "mom"), o) != 0) {
    OUT24I(0, wer + (blu ? "Kann *.blu Datei nicht öffnen" : "Kann *.mom Datei nicht öffnen"));
    return 1;
  }
  if (!blu) return 0;
  // The stamp: words 1 to 6 in record 1, word 7 in record 2.
  std::array<std::int64_t, 8> s{};
  // Six words of 8 bytes make the 48 bytes read from record 1, and the seventh follows in record
  // 2. Station data therefore begin at record 3, the start value of the `blu` counters. s[0] is
  // unused, so that word k stands at s[k].
  if (kbase::unit_read_records(kBalkenEinheit, 1, &s[1], 48) != 0 ||
      kbase::unit_read_records(kBalkenEinheit, 2, &s[7], 8) != 0 || s[1] < 0)
    return 1;
  for (std::size_t k = 1; k <= 7; ++k)
    if (s[k] != AUSW_ZUSTAND.modell_stempel[k]) {
      OUT24(txt(7004, "Falsches Datum"));
      return 1;
    }
  return 0;
}

// The case of the result file read: a load case, the superposition
// (nlstep + 1) or the design (nlstep + 2).
struct Fall {
  // With nlstep 3 the load cases are 1 to 3, the superposition is 4 and the design is 5; the last
  // two come from the *.blu file.
  I8 fall = 1;
  bool ueberlagerung() const { return fall == AUSW_ZUSTAND.nlstep() + 1; }
  bool bemessung() const { return fall == AUSW_ZUSTAND.nlstep() + 2; }
  bool blu() const { return ueberlagerung() || bemessung(); }
};

// One station's values into w[1..9]: the next load-case record, the chosen
// extreme's record or the design record; the counters move past the station.
bool station_lesen(const Fall& f, I8 extrem, I8& mom_satz, I8& blu_satz, double* w) {
  // In the element result file one record is one station, so the counter goes up by one.
  if (!f.blu()) return werte_lesen(mom_satz++, 6, w);
  // A station takes 12 records in the *.blu file, one per extreme, and the design values are read
  // from the first. Example: a station starting at record 3 with extreme 9 reads record 11, and
  // the counter goes on to 15.
  const I8 satz = f.bemessung() ? blu_satz : blu_satz + extrem - 1;
  blu_satz += 12;
  return werte_lesen(satz, f.bemessung() ? 9 : 6, w);
}

// Points of the diagram of one element in its local plane: a along the
// element, b along the ordinate.
struct Lokal {
  double a = 0.0, b = 0.0;
};

// Zero falls into the same branch as the negative values, so for a piece that starts at zero the
// caller passes the value of its other end.
void farbe_nach_wert(double v) {
  if (v > 0.0)
    SV_KAATT(1, 964, 8);
  else
    SV_KAATT(1, 962, 2);
}

constexpr std::int64_t kKantenwerte[3] = {1, 0, 0};

// An edge shorter than the store's joint tolerance (a diagram seen
// edge-on, the zero of an interval at its very end) would join its two
// ends into one point: it is left out.
void wertkante(double x1, double y1, double x2, double y2, double w1, double w2) {
  if (std::hypot(x2 - x1, y2 - y1) < 1e-5) return;
  const double x[2] = {x1, x2}, y[2] = {y1, y2}, r[2] = {w1, w2};
  POLYLINIE_W(2, x, y, kKantenwerte, r);
}

// The answer is left in `wahl`, 1 for yes and 2 for no; the return value is that of wahl_texte,
// where nonzero makes BTHKRAFT stop.
int ja_nein_frage(I8& wahl) {
  const std::vector<std::string> e = {txt(6609, "ja"), txt(6610, "nein")};
  return wahl_texte(txt(6608, "Verhältnis I_Gesamt/I_Ersatz berücksichtigen ?"), e, wahl);
}

}  // namespace

// `stuecke` needs room for two pieces. The sign test is strict, so a zero at either end leaves the
// interval whole. Example: v1 = 2 and v2 = -6 meet the base line at xs = 0.25, which gives (0,
// 0.25, 2, 0) and (0.25, 1, 0, -6).
int intervall_teilen(double v1, double v2, Intervallstueck* stuecke) {
  if (!((v1 > 0.0 && v2 < 0.0) || (v1 < 0.0 && v2 > 0.0))) {
    stuecke[0] = {0.0, 1.0, v1, v2};
    return 1;
  }
  // The diagram line (0, v1)-(1, v2) meets the base line (0, 0)-(1, 0).
  double xs = 0, ys = 0, t1 = 0, t2 = 0;
  // A nonzero return falls back to the unsplit interval, so the diagram keeps its line there.
  if (V2SGEGE(0.0, v1, 1.0, v2, 0.0, 0.0, 1.0, 0.0, xs, ys, t1, t2) != 0) {
    stuecke[0] = {0.0, 1.0, v1, v2};
    return 1;
  }
  // The value at the split is written as an exact 0.0, so both pieces meet on the base line
  // without a rounding remainder.
  stuecke[0] = {0.0, xs, v1, 0.0};
  stuecke[1] = {xs, 1.0, 0.0, v2};
  return 2;
}

std::string titel_lastfall(std::int64_t art, std::int64_t lastfall) {
  static const std::array<const char*, 9> titel = {"",
                                                   "Balkenkräfte Nx(kN), Lastfall",
                                                   "Balkenkräfte Vy(kN), Lastfall",
                                                   "Balkenkräfte Vz(kN), Lastfall",
                                                   "Balkenmomente Mx(kNm), Lastfall",
                                                   "Balkenmomente My(kNm), Lastfall",
                                                   "Balkenmomente Mz(kNm), Lastfall",
                                                   "Balkenmomente My+N*e_z(kNm), Lastfall",
                                                   "Balkenmomente Mz+N*e_z(kNm), Lastfall"};
  // Keeps the array index and the text number in range together: kind 1 takes text 6611, kind 8
  // text 6618.
  const I8 a = std::clamp<I8>(art, 1, 8);
  return txt(6610 + a, titel[std::size_t(a)]) + " " + std::to_string(lastfall) + txt(6619, " ,GZG");
}

std::string titel_ueberlagerung(std::int64_t extrem, std::int64_t art) {
  static const std::array<const char*, 7> zug = {"",
                                                 ", zug.Nx(kN)",
                                                 ", zug.Vy(kN)",
                                                 ", zug.Vz(kN)",
                                                 ", zug.Mx(kNm)",
                                                 ", zug.My(kNm)",
                                                 ", zug.Mz(kNm)"};
  // Example: extreme 9 with component 5 takes texts 6591 and 6625, "max.My" and ", zug.My(kNm)".
  const I8 e = std::clamp<I8>(extrem, 1, 12), a = std::clamp<I8>(art, 1, 6);
  return txt(6620, "Schnittkräfte für LFK") + " " + txt(6582 + e, kExtreme[std::size_t(e)]) +
         txt(6620 + a, zug[std::size_t(a)]) + txt(6627, ", GZT");
}

}  // namespace kausw

using kausw::txt;
using I8 = std::int64_t;

// Reads the stations first, then builds the outline in the element's local plane, turns it into
// space with the local axes, projects it and draws it. `maximum` must not be zero, since the scale
// divides by it. After a return of 0 the counters stand on the first record of the next element;
// after a 1 they may not.
int BTHKRAFT1(std::int64_t& mom_satz, std::int64_t& blu_satz, const double* x, const double* y, const double* z,
              const std::int64_t* gpoint, const std::int64_t* ipoint, const std::int64_t* inz,
              const std::int64_t& gruppe, const std::int64_t& komponente, const double& maximum,
              const std::int64_t& element, const std::int64_t& art, const std::int64_t& extrem,
              const std::int64_t& fall, const double& faktor) {
  using namespace kausw;
  const auto& s = AUSW_ZUSTAND;
  const Fall f{fall};
  // With no stations n is -1: the read loop below does not run and the value vector stays empty.
  const I8 n = stationen(gruppe) - 1;  // intervals
  SV_KAATT(1, 961, 1);
  const I8 ip = ipoint[element];
  // The start and end node of an element stand next to each other in inz.
  const I8 k1 = inz[ip], k2 = inz[ip + 1];
  const double P[6] = {x[k1], y[k1], z[k1], x[k2], y[k2], z[k2]};
  // Section angle and eccentricity of the element.
  double winkel = 0.0, ez = 0.0;
  const auto& grp = AUSW_MODELL.group[std::size_t(gruppe)];
  // `element` counts over the groups, the beam data count from 1 within the group: element 14 of a
  // group starting at 11 is number 4. Where the data are absent or too short, angle and
  // eccentricity stay 0.
  const I8 e_gr = element - gpoint[gruppe] + 1;
  if (grp.bthiiQ && std::size_t(e_gr) < grp.bthiiQ->size()) {
    winkel = (*grp.bthiiQ)[std::size_t(e_gr)][1] * kGrad;
    ez = (*grp.bthiiQ)[std::size_t(e_gr)][4];
  }
  // The axes stand in columns: entries 0, 3, 6 point along the element, 1, 4, 7 are local y and 2,
  // 5, 8 local z.
  double T[9];
  if (LOKALE_ACHSEN(P, winkel, T) != 0) {
    OUT24I(0, "BTHKRAFT1");
    return 1;
  }
  // Every station is read, also of elements with many intervals, so that the
  // counters stay on the records of the next element.
  std::vector<double> v(std::size_t(std::max<I8>(n + 1, 0)));
  for (I8 st = 0; st <= n; ++st) {
    double w[10]{};
    if (!station_lesen(f, extrem, mom_satz, blu_satz, w)) {
      OUT24(lesefehler_text("BTHKRAFT1 - ", f.blu()));
      return 1;
    }
    double wert = 0.0;
    if (f.bemessung()) {
      // Design component 1, 2 or 3 is word 7, 8 or 9: As_unten, As_oben, As_Schub.
      wert = w[std::size_t(6 + komponente)];
    } else {
      wert = faktor * w[std::size_t(komponente)];
      // The eccentric normal force enters only when querschnitt is 1; otherwise Mye equals My.
      // Example: faktor 1, My 10, Nx -50 and ez 0.2 give 10 - (-50 * 0.2) = 20.
      if (art == 7) wert = faktor * w[5] - (faktor * w[1]) * (s.querschnitt == 1 ? ez : 0.0);
    }
    v[std::size_t(st)] = wert;
  }
  // Leaves only after the reading, so the counters are right for the next element. A single
  // station has no interval to draw, and n = 0 would be a divisor below.
  if (n < 1) return 0;

  // A value equal to `maximum` is drawn diagonale / 10 high, and the base line runs diagonale /
  // 1000 beside the beam axis. Example: diagonale 20 and maximum 50 give F = 0.04 and o = 0.02, so
  // 50 is drawn 2 high.
  const double F = s.diagonale / maximum / 10.0, o = s.diagonale / 1000.0;
  const double L = std::sqrt((P[3] - P[0]) * (P[3] - P[0]) + (P[4] - P[1]) * (P[4] - P[1]) +
                             (P[5] - P[2]) * (P[5] - P[2]));
  const int d = ordinate_lokal_y(art) ? 1 : 2;
  // Local points: base start, the stations, base end; then the split points.
  std::vector<Lokal> lp;
  lp.push_back({0.0, o});
  // The minus sign puts positive values on the negative side of the local axis. Station st lands
  // at index st + 1, between the base ends at 0 and n + 2; the pieces and the drawing below rely
  // on this order.
  for (I8 st = 0; st <= n; ++st) lp.push_back({L * double(st) / double(n), o - F * v[std::size_t(st)]});
  lp.push_back({L, o});
  // Pieces of the intervals (load cases and superposition): an interval of
  // opposite signs becomes two pieces meeting on the base line.
  struct Stueck {
    // Indices into lp rather than pointers, because lp still grows while the pieces are collected.
    std::size_t p1, p2;
    double w1, w2;
  };
  std::vector<Stueck> stuecke;
  if (!f.bemessung()) {
    for (I8 i = 0; i < n; ++i) {
      Intervallstueck t[2];
      const int m = intervall_teilen(v[std::size_t(i)], v[std::size_t(i + 1)], t);
      if (m == 1) {
        stuecke.push_back({std::size_t(i + 1), std::size_t(i + 2), t[0].w1, t[0].w2});
        continue;
      }
      const std::size_t mitte = lp.size();
      // The zero lies on the base line, hence b = o. Example: L 6, n 3, interval i = 1 and t2 0.25
      // give 6 * 1.25 / 3 = 2.5 along the element. Appending behind the base end leaves the
      // earlier indices valid.
      lp.push_back({L * (double(i) + t[0].t2) / double(n), o});
      stuecke.push_back({std::size_t(i + 1), mitte, t[0].w1, 0.0});
      stuecke.push_back({mitte, std::size_t(i + 2), 0.0, t[1].w2});
    }
  }
  const std::size_t np = lp.size();
  std::vector<double> gx(np), gy(np), gz(np), xp(np), yp(np);
  for (std::size_t i = 0; i < np; ++i) {
    gx[i] = P[0] + lp[i].a * T[0] + lp[i].b * T[std::size_t(d)];
    gy[i] = P[1] + lp[i].a * T[3] + lp[i].b * T[std::size_t(3 + d)];
    gz[i] = P[2] + lp[i].a * T[6] + lp[i].b * T[std::size_t(6 + d)];
  }
  const double blick[3] = {s.xb, s.yb, s.zb};
  // One call projects the outline and the split points together, so np must be taken after the
  // last split point is in.
  if (PAPERW(1, xp.data(), yp.data(), gx.data(), gy.data(), gz.data(), I8(np), blick) != 0) {
    OUT24I(0, "BTHKRAFT1");
    return 1;
  }
  const std::size_t b1 = 0, b2 = std::size_t(n + 2), d0 = 1, dn = std::size_t(n + 1);
  // Sets its own colour again, because the diagram lines before it have changed the attributes.
  auto basislinie = [&] {
    SV_KAATT(1, 961, 1);
    const double bx[2] = {xp[b2], xp[b1]}, by[2] = {yp[b2], yp[b1]};
    POLYLINIE(2, bx, by);
  };
  if (f.bemessung()) {
    const bool oben = komponente == 2;
    if (oben)
      SV_KAATT(1, 962, 2);
    else
      SV_KAATT(1, 964, 8);
    std::vector<double> r(std::size_t(n + 1));
    // The edge values of As_oben are the negated readings, while the points above were placed with
    // the sign as read.
    for (I8 st = 0; st <= n; ++st) r[std::size_t(st)] = oben ? -v[std::size_t(st)] : v[std::size_t(st)];
    wertkante(xp[b1], yp[b1], xp[d0], yp[d0], 0.0, r.front());
    // Design values are not split at zeros, so the n + 1 stations go out as one polyline in one
    // colour.
    POLYLINIE_W(n + 1, &xp[d0], &yp[d0], kKantenwerte, r.data());
    wertkante(xp[dn], yp[dn], xp[b2], yp[b2], r.back(), 0.0);
    basislinie();
    return 0;
  }
  farbe_nach_wert(v.front());
  wertkante(xp[b1], yp[b1], xp[d0], yp[d0], 0.0, v.front());
  for (const Stueck& t : stuecke) {
    // The second piece of a split interval starts with w1 = 0, so its colour has to come from w2.
    farbe_nach_wert(t.w1 != 0.0 ? t.w1 : t.w2);
    wertkante(xp[t.p1], yp[t.p1], xp[t.p2], yp[t.p2], t.w1, t.w2);
  }
  farbe_nach_wert(v.back());
  wertkante(xp[dn], yp[dn], xp[b2], yp[b2], v.back(), 0.0);
  basislinie();
  return 0;
}

namespace {

using kausw::BALKEN_WAHL;

// Common way out for the failures in BTHKRAFT. The 1 it returns makes AWBTHSKRAFT add its own
// error entry.
int bthkraft_fehler() {
  kbase::unit_close(kausw::kBalkenEinheit);
  GKSERR("<AUSW> BTHKRAFT");
  OBJEND();
  return 1;
}

// The largest drawn magnitude over every station of every beam; false on a
// read error (message shown).
bool groesster_wert(const kausw::Fall& f, I8 komponente, bool verhaeltnis, double& t) {
  const auto& m = AUSW_MODELL;
  const I8 numeg = AUSW_ZUSTAND.numeg();
  // Starts behind the two stamp records and runs on through the beam groups, whose stations follow
  // each other in the *.blu file. `mom` is instead set anew for each group.
  I8 blu = 3;
  t = 0.0;
  for (I8 g = 1; g <= numeg; ++g) {
    if (!kausw::balkengruppe(g)) continue;
    I8 mom = f.blu() ? 0 : kausw::mom_anfang(g, f.fall);
    const auto& grp = m.group[std::size_t(g)];
    for (I8 e = m.gpoint[std::size_t(g)]; e < m.gpoint[std::size_t(g + 1)]; ++e) {
      const I8 eg = e - m.gpoint[std::size_t(g)] + 1;
      double fak = 1.0;
      // Word 11 of the beam data is the factor asked for in the dialog, 1 where it is absent. The
      // drawing pass looks it up in the same way; a difference would break the scale.
      if (verhaeltnis && grp.bthii && std::size_t(eg) < grp.bthii->size()) fak = (*grp.bthii)[std::size_t(eg)][11];
      for (I8 st = 1; st <= kausw::stationen(g); ++st) {
        double w[10]{};
        bool ok = true;
        if (f.ueberlagerung()) {
          // The twelve extremes all count, not just the chosen one, so diagrams of one component
          // share a scale whichever extreme is drawn.
          for (I8 k = 0; k < 12 && ok; ++k) {
            ok = kausw::werte_lesen(blu + k, 6, w);
            t = std::max(t, std::fabs(fak * w[std::size_t(komponente)]));
          }
          blu += 12;
        } else if (f.bemessung()) {
          ok = kausw::werte_lesen(blu, 9, w);
          blu += 12;
          // As_unten and As_oben share one maximum, so both can be compared when they are drawn
          // into the same picture.
          if (komponente <= 2)
            t = std::max({t, w[7], w[8]});
          else
            t = std::max(t, std::fabs(w[9]));
        } else {
          ok = kausw::werte_lesen(mom++, 6, w);
          t = std::max(t, std::fabs(fak * w[std::size_t(komponente)]));
        }
        if (!ok) {
          OUT24(kausw::lesefehler_text("BTHKRAFT - ", f.blu()));
          return false;
        }
      }
    }
  }
  return true;
}

}  // namespace

int BTHKRAFT() {
  using namespace kausw;
  auto& w = BALKEN_WAHL;
  auto& m = AUSW_MODELL;
  const I8 nlstep = AUSW_ZUSTAND.nlstep();
  // The case: "Bemessung", "Überlagerung", then the load cases.
  std::vector<std::string> faelle = {txt(6580, "Bemessung"), txt(6581, "Überlagerung")};
  for (I8 l = 1; l <= nlstep; ++l) faelle.push_back(txt(7350, "LF") + std::to_string(l));
  if (wahl_texte(txt(6579, "Lastfall"), faelle, w.fall_eintrag) != 0) return 0;
  // The list starts with the two special cases. With nlstep 3, entry 1 becomes case 5, entry 2
  // case 4, and entries 3 to 5 load cases 1 to 3.
  const Fall f{w.fall_eintrag == 1 ? nlstep + 2 : w.fall_eintrag == 2 ? nlstep + 1 : w.fall_eintrag - 2};
  if (f.ueberlagerung() && wahl_texte(txt(7016, "Lastfallkombination"), extrem_liste(), w.extrem) != 0) return 0;
  bool platziert = false;
  for (;;) {
    if (f.bemessung()) {
      const std::vector<std::string> arten = {txt(6605, "As_unten"), txt(6606, "As_oben"), txt(6607, "As_Schub")};
      if (wahl_texte(txt(6604, "Art"), arten, w.art) != 0) return 0;
    } else if (wahl_texte(txt(6595, "Richtung"), richtung_liste(!f.blu()), w.art) != 0) {
      return 0;
    }
    bool verhaeltnis = false;
    if (!f.blu()) {
      // Starts at "nein" on each call; unlike the other choices this answer is not kept.
      I8 jn = 2;
      if (ja_nein_frage(jn) != 0) return 0;
      verhaeltnis = jn == 1;
    }
    if (!platziert) {
      // Done once per call, so a further round of the loop draws into the picture already placed.
      if (PLAZIERE_BILD() != 0) return 0;
      platziert = true;
    }
    if (ergebnisdatei_oeffnen(f.blu(), "BTHKRAFT - ") != 0) return bthkraft_fehler();
    I8 c = balken_komponente(w.art);
    if (f.bemessung()) {
      // From here the design value lives in c. `art` goes back to 1, which is a valid direction
      // for the other cases and gives BTHKRAFT1 an ordinate along local z.
      c = w.art;
      w.art = 1;
    }
    double t = 0.0;
    if (!groesster_wert(f, c, verhaeltnis, t)) return bthkraft_fehler();
    // t becomes the divisor of the scale, so a result of zeros ends here, before the object is
    // begun.
    if (t == 0.0) {
      OUT24I(0, "bthkraft, max_k = 0");
      return bthkraft_fehler();
    }
    I8 objekt = 0;
    if (OBJBEG(objekt) != 0) return bthkraft_fehler();
    ++AUSW_WEITERE.ergebnis_objekt;
    SV_KAATT(1, 1, 1);
    // Back to record 3, so that the drawing pass reads the stations the scan has read. BTHKRAFT1
    // moves both counters by reference.
    I8 blu = 3;
    for (I8 g = 1; g <= AUSW_ZUSTAND.numeg(); ++g) {
      if (!balkengruppe(g)) continue;
      I8 mom = f.blu() ? 0 : mom_anfang(g, f.fall);
      const auto& grp = m.group[std::size_t(g)];
      for (I8 e = m.gpoint[std::size_t(g)]; e < m.gpoint[std::size_t(g + 1)]; ++e) {
        const I8 eg = e - m.gpoint[std::size_t(g)] + 1;
        double fak = 1.0;
        if (verhaeltnis && grp.bthii && std::size_t(eg) < grp.bthii->size())
          fak = (*grp.bthii)[std::size_t(eg)][11];
        if (BTHKRAFT1(mom, blu, m.x.data(), m.y.data(), m.z.data(), m.gpoint.data(), m.ipoint.data(),
                      m.inz.data(), g, c, t, e, w.art, w.extrem, f.fall, fak) != 0)
          return bthkraft_fehler();
      }
    }
    kbase::unit_close(kBalkenEinheit);
    std::string titel;
    if (f.bemessung()) {
      static const std::array<std::pair<I8, const char*>, 3> t3 = {
          {{6628, "Biegebewehrung unten As1(cm²)"}, {6629, "Biegebewehrung oben As2(cm²)"},
           {6630, "Querkraftbewehrung asw(cm²/m)"}}};
      const auto& e = t3[std::size_t(std::clamp<I8>(c, 1, 3) - 1)];
      titel = txt(e.first, e.second);
    } else if (f.ueberlagerung()) {
      titel = titel_ueberlagerung(w.extrem, w.art);
    } else {
      titel = titel_lastfall(w.art, f.fall);
    }
    // Pads the title with blanks or cuts it, so it has exactly 80 bytes.
    titel.resize(80, ' ');
    if (AW_TEXTPUNKT(titel) != 0) return 0;
    OBJEND();
    if (!(f.bemessung() && c == 1)) return 0;
    // After the bottom reinforcement the top one into the same picture.
    w.art = 2;
  }
}

// Keeps its load case and direction in lastfall2 and richtung2, apart from the choices of command
// 22; the extreme starts at 9 on each call.
int BTHKRAFT2() {
  using namespace kausw;
  auto& w = BALKEN_WAHL;
  auto& s = AUSW_ZUSTAND;
  auto& m = AUSW_MODELL;
  const I8 nlstep = s.nlstep();
  I8 fall = 1;
  // With a single load case the dialog is skipped and case 1 is taken.
  if (nlstep != 1) {
    if (AW_LASTFALL_WAHL(w.lastfall2, nlstep) != 0) return 0;
    fall = w.lastfall2;
  }
  const Fall f{fall};
  I8 extrem = 9;
  if (f.ueberlagerung() && wahl_texte(txt(7016, "Lastfallkombination"), extrem_liste(), extrem) != 0) return 0;
  if (wahl_texte(txt(6595, "Richtung"), richtung_liste(!f.blu()), w.richtung2) != 0) return 0;
  auto fehler = [] {
    kbase::unit_close(kBalkenEinheit);
    GKSERR("<AUSW> BTHKRAFT2");
    OBJEND();
    return 1;
  };
  // The dialogs are finished by now, so a cancel above leaves no file open and no object begun.
  if (ergebnisdatei_oeffnen(f.blu(), "BTHKRAFT2 -  ") != 0) return fehler();
  const I8 c = balken_komponente(w.richtung2);
  I8 objekt = 0;
  if (OBJBEG(objekt) != 0) return fehler();
  ++AUSW_WEITERE.ergebnis_objekt;
  AW_TEXTATT(0, 0.0015 * s.zahlenfaktor, 1, 2, CTXAL.ausrichtung[3], CTXAL.ausrichtung[6], 0, 0.8, -0.1);
  const double blick[3] = {s.xb, s.yb, s.zb};
  I8 blu = 3;
  for (I8 g = 1; g <= s.numeg(); ++g) {
    if (!balkengruppe(g)) continue;
    I8 mom = f.blu() ? 0 : mom_anfang(g, f.fall);
    for (I8 e = m.gpoint[std::size_t(g)]; e < m.gpoint[std::size_t(g + 1)]; ++e) {
      // The start bounds lie far outside the expected values, so the first station replaces both.
      double mn = 1e15, mx = -1e15;
      for (I8 st = 1; st <= stationen(g); ++st) {
        double v[10]{};
        if (!station_lesen(f, extrem, mom, blu, v)) {
          OUT24(lesefehler_text("BTHKRAFT2 - ", f.blu()));
          return fehler();
        }
        mn = std::min(mn, v[std::size_t(c)]);
        mx = std::max(mx, v[std::size_t(c)]);
      }
      const I8 ip = m.ipoint[std::size_t(e)];
      const auto k1 = std::size_t(m.inz[std::size_t(ip)]), k2 = std::size_t(m.inz[std::size_t(ip + 1)]);
      const double gx[2] = {m.x[k1], m.x[k2]}, gy[2] = {m.y[k1], m.y[k2]}, gz[2] = {m.z[k1], m.z[k2]};
      double xp[2], yp[2];
      if (PAPERW(1, xp, yp, gx, gy, gz, 2, blick) != 0) return fehler();
      const double dx = xp[1] - xp[0], dy = yp[1] - yp[0];
      // The text runs along the element (up vector (-dy, dx)).
      const double winkel = dx == 0.0 && dy == 0.0 ? 0.0 : std::atan2(dy, dx) / kGrad;
      // The value of larger magnitude keeps its sign: -12 and 8 give -12. On a tie the minimum
      // wins, so -8 and 8 give -8.
      const double wert = std::fabs(mx) > std::fabs(mn) ? mx : mn;
      AW_TEXTE((xp[0] + xp[1]) / 2, (yp[0] + yp[1]) / 2, zahl(wert, 1), winkel);
    }
  }
  OBJEND();
  kbase::unit_close(kBalkenEinheit);
  std::string titel = f.ueberlagerung() ? titel_ueberlagerung(extrem, w.richtung2) : titel_lastfall(w.richtung2, fall);
  titel.resize(80, ' ');
  AW_TEXTPUNKT(titel);
  return 0;
}

// A cancel comes back as 0 and is not reported; a 1 gets a second error entry here.
int AWBTHSKRAFT() {
  if (BTHKRAFT() == 1) {
    GKSERR("<AUSW> AWBTHSKRAFT ");
    return 1;
  }
  return 0;
}

// The picture is placed before the dialogs here, since BTHKRAFT2 does not place one itself.
int AWBTHSKRAFT2() {
  if (PLAZIERE_BILD() != 0) return 0;
  if (BTHKRAFT2() == 1) {
    GKSERR("<AUSW> AWBTHSKRAFT ");
    return 1;
  }
  return 0;
}

namespace kausw {

// The index is the command number. A later assignment to the same slot would replace the routine
// entered here.
void balken_schnitt_beschriftung_anmelden() {
  AUSW_BEFEHLE[22] = &AWBTHSKRAFT;
  AUSW_BEFEHLE[50] = &AWBTHSKRAFT2;
  AUSW_BEFEHLE[28] = &PESCHNITT;
  AUSW_BEFEHLE[35] = &AW_BESCHRIFTUNG;
}

}  // namespace kausw
