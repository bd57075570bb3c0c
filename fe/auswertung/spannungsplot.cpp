// The stress walk of command 4: a scan over the element result records of
// every plotted group for the largest value (the drawing scale), then two
// drawing passes over the same records, tension thick, compression thin.
// Each record is found by number: the first record of group g in load
// step s is (s - 1) x nelemt + numegr(g); within a group the elements
// follow in order, within an element its stations in the solver's order,
// then the records at its nodes, which the walk passes over.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/units.h"
#include "core/drawdb/setters.h"
#include "core/system/errorfile.h"
#include "dialogue/meldezeile.h"
#include "dialogue/zahlen.h"
#include "fe/auswertung/einstellungen.h"
#include "fe/auswertung/spannungen.h"
#include "fe/auswertung/texte.h"
#include "fe/auswertung/zustand.h"
#include "solver/libs/recfile.h"

namespace {
using I8 = std::int64_t;
using kausw::txt;

// Ends the walk as a failure (the report is PHSPAN's).
struct Abbruch {};

// The element result file on its unit, read a block of records at a time:
// each record is still addressed by its number, but one read brings many.
class MomLeser {
 public:
  void beginnen() {
    laenge_ = kbase::unit_record_length(kausw::kEinheitMom);
    const std::int64_t groesse = kbase::unit_file_size(kausw::kEinheitMom);
    saetze_ = laenge_ > 0 && groesse > 0 ? groesse / static_cast<std::int64_t>(laenge_) : 0;
    anfang_ = anzahl_ = 0;
  }
  // Record `satz` as n 4-byte reals, widened; false when the file does not
  // hold it or it is shorter than the item list.
  bool lesen(I8 satz, int n, double* v) {
    const unsigned char* p = satz_zeiger(satz, 4 * static_cast<std::size_t>(n));
    if (!p) return false;
    for (int i = 0; i < n; ++i) {
      float f;
      std::memcpy(&f, p + 4 * i, 4);
      v[i] = f;
    }
    return true;
  }
  const unsigned char* satz_zeiger(I8 satz, std::size_t bytes) {
    if (satz < 1 || satz > saetze_ || bytes > laenge_) return nullptr;
    if (satz < anfang_ || satz >= anfang_ + anzahl_) {
      const I8 n = std::min<I8>(std::max<I8>(1, static_cast<I8>(kPuffer / laenge_)), saetze_ - satz + 1);
      puffer_.resize(static_cast<std::size_t>(n) * laenge_);
      if (kbase::unit_read_records(kausw::kEinheitMom, satz, puffer_.data(), puffer_.size()) != 0) {
        anzahl_ = 0;
        return nullptr;
      }
      anfang_ = satz;
      anzahl_ = n;
    }
    return puffer_.data() + static_cast<std::size_t>(satz - anfang_) * laenge_;
  }

 private:
  static constexpr std::size_t kPuffer = 1 << 20;
  std::size_t laenge_ = 0;
  I8 saetze_ = 0, anfang_ = 0, anzahl_ = 0;
  std::vector<unsigned char> puffer_;
};

struct Lauf {
  I8 schritt = 1, balken = 1;
  int stufe = 0;  // 0 the scan, 1 and 2 the drawing passes
  double sigmax = 0.0, sigmaxtr = 0.0, sigmaxco = 0.0;
  I8 irec = 0;
  I8 bemessung_start = 0;
  MomLeser mom;

  bool scan() const { return stufe == 0; }
  I8 pass() const { return stufe; }

  [[noreturn]] void lesefehler() const {
    GKSIERR(" FEHLER in PHSPAN, irec ", irec);
    GKSIERR(" FEHLER in PHSPAN, nelemt ", AUSW_ZUSTAND.nelemt());
    throw Abbruch{};
  }
  void lesen(int n, double* v) {
    if (!mom.lesen(irec, n, v)) lesefehler();
  }
  // The bytes of the current record (at least `bytes` of them).
  const unsigned char* roh(std::size_t bytes) {
    const unsigned char* p = mom.satz_zeiger(irec, bytes);
    if (!p) lesefehler();
    return p;
  }
  // The next record as n reals.
  void naechster(int n, double* v) {
    ++irec;
    lesen(n, v);
  }
  void maximum() {
    const auto& w = SPANNUNGSWERTE;
    sigmax = std::max({sigmax, std::fabs(w.wert1), std::fabs(w.wert2)});
  }
  double massstab(double m, double teiler) const { return AUSW_ZUSTAND.diagonale / m / teiler; }
};

void pruefen(int status) {
  if (status != 0) throw Abbruch{};
}

// An integration order beyond the station tables.
[[noreturn]] void ordnung_fehlt(I8 ordnung) {
  GKSIERR(" FEHLER in PHSPAN, Integrationsordnung ", ordnung);
  throw Abbruch{};
}

void gauss(I8 k, I8 b, double& r) {
  if (!kausw::gauss_punkt(k, b, r)) ordnung_fehlt(b);
}

// Station k (1..b*b) of the Gauss scheme, r outer, s inner.
void gauss2(I8 k, I8 b, double& r, double& s) {
  gauss((k - 1) / b + 1, b, r);
  gauss((k - 1) % b + 1, b, s);
}

void dreieck(I8 k, I8 b, double& r, double& s) {
  if (!kausw::dreiecks_punkt(k, b, r, s)) ordnung_fehlt(b);
}

// Station k of a triangle (the triangle table) or of a quadrilateral (b x b
// Gauss points).
void station(bool drei, I8 k, I8 b, double& r, double& s) {
  if (drei) dreieck(k, b, r, s);
  else gauss2(k, b, r, s);
}

struct Gruppe {
  I8 g = 0;
  const std::array<I8, kausw::kGruppenWorte + 1>& npar;
  I8 typ() const { return npar[1]; }
  I8 erstes() const { return AUSW_MODELL.gpoint[std::size_t(g)]; }
  I8 ende() const { return AUSW_MODELL.gpoint[std::size_t(g + 1)]; }
};

struct Element {
  I8 e, erste, knoten, im;  // number, first incidence position, node count, number in the group
};
Element element(const Gruppe& gr, I8 e) {
  const auto& m = AUSW_MODELL;
  return {e, m.ipoint[std::size_t(e)], m.ipoint[std::size_t(e + 1)] - m.ipoint[std::size_t(e)], e - gr.erstes() + 1};
}

const double* X() { return AUSW_MODELL.x.data(); }
const double* Y() { return AUSW_MODELL.y.data(); }
const double* Z() { return AUSW_MODELL.z.data(); }
const I8* INZ() { return AUSW_MODELL.inz.data(); }

// The plane record into the block (values 1-5, the angle as value 6 when
// read whole); the axisymmetric record carries the third component as
// value 4.
void ebener_satz(Lauf& L, bool axial, bool ganz) {
  auto& w = SPANNUNGSWERTE;
  double v[7] = {};
  const int n = (axial ? 6 : 5) + (ganz ? 1 : 0);
  L.naechster(n, v);
  w.sx = v[0], w.sy = v[1], w.txy = v[2];
  const int o = axial ? 1 : 0;
  if (axial) w.komp3 = v[3];
  w.s1 = v[3 + o], w.s2 = v[4 + o];
  if (ganz) w.winkel = v[5 + o];
}

// --------------------------------------------------------------- type 2 and the cell scheme

// The stations of the cell scheme: w x w cells, p x q stations each.
template <typename F>
void zellen(I8 w, I8 p, I8 q, F station) {
  for (I8 i = 1; i <= w; ++i)
    for (I8 j = 1; j <= w; ++j)
      for (I8 k = 1; k <= p; ++k)
        for (I8 l = 1; l <= q; ++l) {
          double gr = 0, gs = 0;
          gauss(k, p, gr);
          gauss(l, q, gs);
          const double r = -1.0 + (2.0 * i - 1.0) / w + gr / w, s = -1.0 + (2.0 * j - 1.0) / w + gs / w;
          station(r, s);
        }
}

bool modell_im_scan(I8 m) { return m == 1 || m == 3 || m == 4 || m == 6 || m == 7 || m == 9 || m == 10 || (m >= 13 && m <= 17); }
bool modell_gezeichnet(I8 m) { return m <= 4 || m == 6 || m == 7 || m == 9 || m == 10 || (m >= 13 && m <= 17); }

void typ2(Lauf& L, const Gruppe& gr) {
  auto& w = SPANNUNGSWERTE;
  const I8 model = gr.npar[7], b = gr.npar[6], zw = std::max<I8>(gr.npar[10], 1);
  const bool axial = gr.npar[4] == 0;
  if (L.scan() ? !(modell_im_scan(model) || model == 2) : !modell_gezeichnet(model)) return;
  const double mass = L.scan() ? 0.0 : L.massstab(L.sigmax, 10.0);
  for (I8 e = gr.erstes(); e < gr.ende(); ++e) {
    const Element el = element(gr, e);
    const I8 form = AUSW_MODELL.element_typ_at(gr.g, el.im);
    I8 p = b, q = b;
    if (form == 10) q = b - 1;
    else if (form == 12 || form == 14) p = b - 1;
    else if (form == 15) q = b - 2;
    else if (form == 16) p = b - 2;
    else if (form == 18) p = b - 3;
    if (p < 1 || q < 1) ordnung_fehlt(b);
    zellen(zw, p, q, [&](double r, double s) {
      I8 marke = 0;
      if (model == 2) {
        double v[3] = {};
        L.naechster(axial ? 3 : 2, v);
        w.stahl_x = v[0], w.stahl_y = v[1];
        if (axial) w.komp3 = v[2];
      } else if (axial) {
        ebener_satz(L, true, !L.scan());
      } else if (model == 6 || (model == 3 && !L.scan())) {
        ebener_satz(L, false, true);
        if (model == 6) {
          const unsigned char* z = L.roh(60);
          float f[2];
          std::memcpy(f, z + 52, 8);
          w.stahl_x = f[0], w.stahl_y = f[1];
        } else {
          const unsigned char* z = L.roh(52);
          std::int32_t code;
          std::memcpy(&code, z + 48, 4);
          marke = code == 106 ? 1 : 0;
        }
      } else {
        ebener_satz(L, false, !L.scan());
      }
      pruefen(SIGTYPE());
      if (L.scan()) {
        if (modell_im_scan(model) || model == 2) L.maximum();
        return;
      }
      pruefen(SKREUZ(X(), Y(), INZ(), el.erste, mass, el.knoten, r, s, L.pass(), gr.npar[14], 2, form, marke));
    });
  }
}

// Types 3, 8 and 14 (model 1): the cell scheme with b x b stations.
void typ3_8_14(Lauf& L, const Gruppe& gr) {
  if (gr.npar[7] != 1) return;
  const I8 typ = gr.typ(), b = gr.npar[6], zw = std::max<I8>(gr.npar[10], 1);
  const double mass = L.scan() ? 0.0 : L.massstab(L.sigmax, typ == 3 ? 20.0 : 10.0);
  for (I8 e = gr.erstes(); e < gr.ende(); ++e) {
    const Element el = element(gr, e);
    const I8 form = AUSW_MODELL.element_typ_at(gr.g, el.im);
    zellen(zw, b, b, [&](double r, double s) {
      ebener_satz(L, false, !L.scan());
      pruefen(SIGTYPE());
      if (L.scan()) return L.maximum();
      if (typ == 14) pruefen(SKREUZW(X(), Y(), INZ(), el.erste, mass, 4, r, s, L.pass()));
      else pruefen(SKREUZ(X(), Y(), INZ(), el.erste, mass, el.knoten, r, s, L.pass(), 0, typ, form, 0));
    });
  }
}

// Types 16 and 17: Gauss stations (one for a triangle), then one record
// per node.
void typ16_17(Lauf& L, const Gruppe& gr) {
  auto& w = SPANNUNGSWERTE;
  const I8 typ = gr.typ(), b = gr.npar[6];
  const bool axial = gr.npar[4] == 0;
  const I8 art = AUSW_ZUSTAND.auswahl;
  const double mass = L.scan() ? 0.0 : (art == 10 || art == 11) ? 1.0 : L.massstab(L.sigmax, 20.0);
  for (I8 e = gr.erstes(); e < gr.ende(); ++e) {
    const Element el = element(gr, e);
    const I8 form = AUSW_MODELL.element_typ_at(gr.g, el.im);
    const bool drei = el.knoten == 3;
    const I8 n = drei ? 1 : b * b;
    if (!L.scan()) w.punkte = n, w.punkt = 0;
    for (I8 k = 1; k <= n; ++k) {
      double r = 0, s = 0;
      if (!drei) gauss2(k, b, r, s);
      ebener_satz(L, axial, !L.scan());
      pruefen(SIGTYPE());
      if (L.scan()) {
        L.maximum();
        continue;
      }
      ++w.punkt;
      pruefen(SKREUZ(X(), Y(), INZ(), el.erste, mass, el.knoten, r, s, L.pass(), 0, typ, form, 0));
    }
    L.irec += el.knoten;
    if (!L.scan()) w.bemessungssatz += el.knoten;
  }
}

// Type 22 (model 1): Gauss stations of a quadrilateral, triangle stations
// of a triangle; each element takes b x b + node count records, as the
// model's record count gives them.
void typ22(Lauf& L, const Gruppe& gr) {
  if (gr.npar[7] != 1) return;
  auto& w = SPANNUNGSWERTE;
  const I8 b = gr.npar[6];
  const I8 art = AUSW_ZUSTAND.auswahl;
  const double mass = L.scan() ? 0.0 : (art == 10 || art == 11) ? 1.0 : L.massstab(L.sigmax, 20.0);
  for (I8 e = gr.erstes(); e < gr.ende(); ++e) {
    const Element el = element(gr, e);
    const I8 start = L.irec;
    const bool drei = el.knoten == 3;
    const I8 n = drei ? b + 2 : b * b;
    if (!L.scan()) w.punkte = n, w.punkt = drei ? 1 : 0;
    for (I8 k = 1; k <= n; ++k) {
      double r = 0, s = 0;
      station(drei, k, b, r, s);
      ebener_satz(L, false, !L.scan());
      pruefen(SIGTYPE());
      if (L.scan()) {
        L.maximum();
        continue;
      }
      if (drei) {
        pruefen(SKREUZD(X(), Y(), INZ(), el.erste, mass, el.knoten, r, s, L.pass()));
        ++w.punkt;
      } else {
        ++w.punkt;
        pruefen(SKREUZ(X(), Y(), INZ(), el.erste, mass, el.knoten, r, s, L.pass(), 0, 22, el.knoten, 0));
      }
    }
    L.irec = start + b * b + el.knoten;
  }
}

// Type 11: one record per layer at every station; the layer asked in the
// scan, 1 to the layers the records hold.
I8 SCHICHT = 1;
void typ11(Lauf& L, const Gruppe& gr) {
  if (gr.npar[7] != 1) return;
  const I8 lagen = std::max<I8>(gr.npar[4], 1);
  if (L.scan()) {
    I8 l = std::clamp<I8>(SCHICHT, 1, lagen);
    if (BSINTD(txt(6657, "Welche Element-Schicht"), l, 1, lagen) != 0) throw Abbruch{};
    SCHICHT = l;
  }
  const I8 nr = gr.npar[14], ns = gr.npar[15];
  const double mass = L.scan() ? 0.0 : std::fabs(L.sigmax) > 1e-10 ? L.massstab(L.sigmax, 10.0) : 0.0;
  L.irec -= gr.npar[4];
  for (I8 e = gr.erstes(); e < gr.ende(); ++e) {
    const Element el = element(gr, e);
    for (I8 k = 1; k <= nr; ++k)
      for (I8 l = 1; l <= ns; ++l) {
        double r = 0, s = 0;
        gauss(k, nr, r);
        gauss(l, ns, s);
        L.irec += gr.npar[4];
        const I8 hier = L.irec;
        L.irec = hier + SCHICHT - 1;
        ebener_satz(L, false, !L.scan());
        L.irec = hier;
        pruefen(SIGTYPE());
        if (L.scan()) {
          L.maximum();
          continue;
        }
        pruefen(SKREUZS(X(), Y(), INZ(), el.erste, mass, el.knoten, r, s, L.pass(), Z(), 0, 11));
      }
  }
}

// --------------------------------------------------------------- plates

// The next record of two triples and a thickness (facets: membrane
// stresses and moments; layered plates of model 1: the lower and the upper
// face).
void zwei_tripel(Lauf& L) {
  auto& w = SPANNUNGSWERTE;
  double v[10] = {};
  L.naechster(10, v);
  w.sx = v[0], w.sy = v[1], w.txy = v[2], w.mx = v[3], w.my = v[4], w.mxy = v[5], w.dicke = v[9];
}

// Types 13 and 18: stations (b + 2 of the triangle table, b x b Gauss
// points), then the records at the nodes.
void platte(Lauf& L, const Gruppe& gr) {
  if (gr.npar[7] != 1) return;
  auto& w = SPANNUNGSWERTE;
  const I8 typ = gr.typ(), b = gr.npar[6];
  const I8 art = AUSW_ZUSTAND.auswahl;
  const bool eins = art == 10 || art == 11 || (typ == 13 && art == 15);
  const double mass = L.scan() ? 0.0 : eins ? 1.0 : L.massstab(L.sigmax, 20.0);
  for (I8 e = gr.erstes(); e < gr.ende(); ++e) {
    const Element el = element(gr, e);
    const I8 form = AUSW_MODELL.element_typ_at(gr.g, el.im);
    const bool drei = el.knoten == 3;
    const I8 n = drei ? b + 2 : b * b;
    if (!L.scan()) w.punkte = n, w.punkt = drei ? 1 : 0;
    for (I8 k = 1; k <= n; ++k) {
      double r = 0, s = 0;
      station(drei, k, b, r, s);
      double v[10] = {};
      if (typ == 13) {
        L.naechster(L.scan() ? 5 : 9, v);
        w.sx = v[0], w.sy = v[1], w.txy = v[2], w.s1 = v[3], w.s2 = v[4];
        if (!L.scan()) w.winkel = v[5], w.qx = v[7], w.qy = v[8];
        pruefen(SIGTYPE());
      } else {
        zwei_tripel(L);
        pruefen(SIG_FACETTE());
      }
      if (L.scan()) {
        L.maximum();
        continue;
      }
      if (typ == 18) {
        if (!drei) ++w.punkt;
        pruefen(SFKREUZ(X(), Y(), Z(), INZ(), el.erste, mass, el.knoten, r, s, L.pass(), 18, 0));
        if (drei) ++w.punkt;
      } else if (drei) {
        pruefen(SKREUZD(X(), Y(), INZ(), el.erste, mass, el.knoten, r, s, L.pass()));
        ++w.punkt;
      } else {
        ++w.punkt;
        pruefen(SKREUZ(X(), Y(), INZ(), el.erste, mass, el.knoten, r, s, L.pass(), 0, 13, form, 0));
      }
    }
    L.irec += el.knoten;
    if (!L.scan()) w.bemessungssatz += el.knoten;
  }
}

// Type 19, the layered plate. A triangle holds the records of the plate
// triangle the solver computes it as (its stations and its nodes); it is
// passed over. A quadrilateral of model 1 holds one record per station
// (the stresses of the lower and the upper face); of models 3 and 4 per
// station the concrete layers, the steel layers of its material set and
// the section forces.
void typ19(Lauf& L, const Gruppe& gr) {
  auto& w = SPANNUNGSWERTE;
  auto& z = AUSW_ZUSTAND;
  const I8 model = gr.npar[7], b = gr.npar[6], nlay = gr.npar[4], nst = gr.npar[10];
  if (model != 1 && model != 3 && model != 4) return;
  if (L.scan() && model != 1) AW_LAMELLE(nlay, nst, 1);
  const I8 lam = z.lamelle;
  const double mass =
      L.scan() ? 0.0 : (z.auswahl == 10 || z.auswahl == 11) ? 1.0 : L.massstab(L.sigmax, 20.0);
  std::vector<double> tabelle;
  std::vector<std::int32_t> saetze;
  const I8 zeilen = 4 * nst + 8;
  const I8 anzahl = gr.ende() - gr.erstes();
  if (model != 1) {
    try {
      tabelle.assign(static_cast<std::size_t>(std::max<I8>(0, zeilen) * std::max<I8>(0, gr.npar[3])), 0.0);
      saetze.assign(static_cast<std::size_t>(std::max<I8>(0, anzahl)), 0);
    } catch (const std::bad_alloc&) {
      OUT24(kbase::L1("Nicht genügend Kernspeicher (PHSPAN)"));
      throw Abbruch{};
    }
    const auto& sk = AUSW_MODELL.gruppen_schluessel;
    const I8 key = gr.g < static_cast<I8>(sk.size()) ? sk[std::size_t(gr.g)] : 0;
    if (key < 1 || (!tabelle.empty() && FMGETD(tabelle.data(), static_cast<I8>(tabelle.size()), key + 2, z.fm_datei) != 0) ||
        (!saetze.empty() && FMGETI(saetze.data(), static_cast<I8>(saetze.size()), key + 6, z.fm_datei) != 0))
      throw Abbruch{};
  }
  auto zeichnen = [&](const Element& el, double r, double s) {
    if (L.scan()) return L.maximum();
    pruefen(SKREUZ(X(), Y(), INZ(), el.erste, mass, 4, r, s, L.pass(), 0, 19, 0, 0));
  };
  for (I8 e = gr.erstes(); e < gr.ende(); ++e) {
    const Element el = element(gr, e);
    if (el.knoten == 3) {
      L.irec += (b == 2 ? 4 : 3) + 3;
      continue;
    }
    if (!L.scan()) w.punkt = 0, w.punkte = model == 1 ? b * b : 0;
    I8 nst_el = 0;
    if (model != 1) {
      const I8 satz = saetze[std::size_t(el.im - 1)];
      if (satz >= 1 && satz <= gr.npar[3]) nst_el = std::llround(tabelle[std::size_t((satz - 1) * zeilen + 7)]);
      if (!L.scan()) w.punkte = b * b * (nlay + nst_el + 1);
    }
    for (I8 k = 1; k <= b * b; ++k) {
      double r = 0, s = 0;
      gauss2(k, b, r, s);
      double v[10] = {};
      if (model == 1) {
        zwei_tripel(L);
        pruefen(SIG_DKLAY());
        if (L.scan()) {
          L.maximum();
          continue;
        }
        ++w.punkt;
        double rr = r, ss = s;
        pruefen(SFKREUZ(X(), Y(), Z(), INZ(), el.erste, mass, 4, rr, ss, L.pass(), 19, 0));
        continue;
      }
      for (I8 i = 1; i <= nlay; ++i) {
        ++L.irec;
        if (!L.scan()) ++w.punkt;
        if (i != lam) continue;
        L.lesen(8, v);
        w.sx = v[0], w.sy = v[1], w.txy = v[2], w.s1 = v[3], w.s2 = v[4], w.winkel = v[5];
        w.eps_beton[1] = v[6], w.eps_beton[2] = v[7];
        pruefen(SIG_DKLAY1());
        zeichnen(el, r, s);
      }
      for (I8 st = 1; st <= nst_el; ++st) {
        ++L.irec;
        if (!L.scan()) ++w.punkt;
        if (nlay + st != lam) continue;
        L.lesen(4, v);
        w.wert1 = v[0], w.wert2 = v[1], w.winkel = 0.0;
        w.eps_stahl[1] = v[2], w.eps_stahl[2] = v[3];
        zeichnen(el, r, s);
      }
      ++L.irec;
      if (!L.scan()) ++w.punkt;
      if (lam == nlay + nst + 1) {
        L.lesen(6, v);
        for (int q = 0; q < 6; ++q) w.schnitt[std::size_t(q + 1)] = v[q];
        pruefen(SIG_DKLAY1());
        zeichnen(el, r, s);
      }
    }
  }
}

// --------------------------------------------------------------- line elements

// Type 1, the layered beam: per station the concrete fibres, the steel
// layers of the element's set and the section forces.
void typ1(Lauf& L, const Gruppe& gr) {
  const auto& grp = AUSW_MODELL.group;
  if (static_cast<std::size_t>(gr.g) >= grp.size()) return;
  const auto& gt = grp[std::size_t(gr.g)];
  if (!gt.d2beam || !gt.d2beamQ || !gt.d2beamM) return;
  const I8 b = gr.npar[6], fasern = 2 * gr.npar[4] - 1, wahl = L.balken;
  const bool gleich = gr.npar[18] != 0;
  if (wahl < 1 || wahl > 5) return;
  const double mass = L.scan() ? 0.0 : L.massstab(L.sigmax, 20.0);
  const auto& x = AUSW_MODELL.x;
  const auto& z = AUSW_MODELL.z;
  for (I8 e = gr.erstes(); e < gr.ende(); ++e) {
    const Element el = element(gr, e);
    if (el.im < 1 || static_cast<std::size_t>(el.im) >= gt.d2beam->size()) continue;
    const auto& d = (*gt.d2beam)[std::size_t(el.im)];
    const I8 n = d.satz >= 1 && static_cast<std::size_t>(d.satz) < gt.d2beamM->size()
                     ? (*gt.d2beamM)[std::size_t(d.satz)].n
                     : 0;
    const AUSW_GRUPPE_t::D2BeamQ* q = d.querschnitt >= 1 && static_cast<std::size_t>(d.querschnitt) < gt.d2beamQ->size()
                                          ? &(*gt.d2beamQ)[std::size_t(d.querschnitt)]
                                          : nullptr;
    const I8 a = d.inz[0], o = d.inz[std::size_t(std::clamp<I8>(d.knoten, 1, 4) - 1)];
    const double laenge = std::hypot(x[std::size_t(o)] - x[std::size_t(a)], z[std::size_t(o)] - z[std::size_t(a)]);
    for (I8 k = 1; k <= b; ++k) {
      double xi = 0;
      if (gleich ? !kausw::stations_punkt(k, b, xi) : !kausw::gauss_punkt(k, b, xi)) ordnung_fehlt(b);
      const double p = x[std::size_t(a)] + (1.0 + xi) * laenge * 0.5;
      double v[2] = {};
      if (wahl == 1 || wahl == 3) {
        for (I8 f = 1; f <= fasern; ++f) {
          L.naechster(wahl == 1 ? 1 : 2, v);
          if (L.scan()) {
            L.sigmax = std::max(L.sigmax, std::fabs(v[0]));
            continue;
          }
          const double h = z[std::size_t(a)] + (q && static_cast<std::size_t>(f) < q->b.size() ? q->b[std::size_t(f)] : 0.0);
          pruefen(sigD2BEAM(mass, L.pass(), v[0], p, h, wahl));
        }
        L.irec += n + 1;
      } else if (wahl == 2) {
        L.irec += fasern;
        const double t = (1.0 + xi) / 2.0;
        const double N1 = 1 + t * (2 * t - 3), N2 = -4 * t * (t - 1), N3 = t * (2 * t - 1);
        const auto& m = (*gt.d2beamM)[std::size_t(std::max<I8>(d.satz, 0))];
        for (I8 l = 1; l <= n; ++l) {
          L.naechster(1, v);
          if (L.scan()) {
            L.sigmax = std::max(L.sigmax, std::fabs(v[0]));
            continue;
          }
          auto at = [&](const std::vector<double>& z) {
            return static_cast<std::size_t>(l) < z.size() ? z[std::size_t(l)] : 0.0;
          };
          const double h = (q ? q->wert : 0.0) + N1 * at(m.zl) + N2 * at(m.zm) + N3 * at(m.zr);
          pruefen(sigD2BEAM(mass, L.pass(), v[0], p, h, 2));
        }
        L.irec += 1;
      } else {
        L.irec += fasern + n + 1;
        L.lesen(wahl == 4 ? 1 : 2, v);
        const double wert = wahl == 4 ? v[0] : v[1];
        if (L.scan()) L.sigmax = std::max(L.sigmax, std::fabs(wert));
        else pruefen(sigD2BEAM(mass, L.pass(), wert, p, 0.0, wahl));
      }
    }
  }
}

// Types 4 (truss: the axial stress of b stations) and 7 (interface: the
// tangential or normal stress of b x max(1, npar(10)) stations).
void linie(Lauf& L, const Gruppe& gr) {
  const I8 typ = gr.typ(), b = gr.npar[6];
  const I8 n = typ == 4 ? b : b * std::max<I8>(1, gr.npar[10]);
  const I8 richtung = AUSW_ZUSTAND.richtung;
  if (typ == 7 && richtung != 1 && richtung != 2) {
    GKSIERR(" FEHLER in PHSPAN, richtung ", richtung);
    throw Abbruch{};
  }
  double& maximum = typ == 4 ? L.sigmaxtr : L.sigmaxco;
  const double mass = L.scan() ? 0.0 : L.massstab(maximum, 10.0);
  const auto& x = AUSW_MODELL.x;
  const auto& y = AUSW_MODELL.y;
  for (I8 e = gr.erstes(); e < gr.ende(); ++e) {
    const Element el = element(gr, e);
    const I8 n1 = INZ()[el.erste], n2 = INZ()[el.erste + (typ == 4 ? 1 : 2)];
    const double dx = x[std::size_t(n2)] - x[std::size_t(n1)], dy = y[std::size_t(n2)] - y[std::size_t(n1)];
    const double laenge = std::hypot(dx, dy);
    for (I8 k = 1; k <= n; ++k) {
      double v[4] = {};
      L.naechster(typ == 4 ? 1 : richtung == 1 ? 3 : 4, v);
      const double wert = typ == 4 ? v[0] : richtung == 1 ? v[2] : v[3];
      if (L.scan()) {
        maximum = std::max(maximum, std::fabs(wert));
        continue;
      }
      double r = 0;
      gauss((k - 1) % b + 1, b, r);
      pruefen(SPPFEIL(X(), Y(), INZ(), el.erste, mass, typ == 4 ? el.knoten : el.knoten / 2, r, wert, dx, dy, laenge,
                      L.pass(), typ));
    }
  }
}

void gruppe(Lauf& L, I8 g) {
  if (g < 1 || g > AUSW_ZUSTAND.numeg() || g > kausw::kGruppenMax) return;
  const Gruppe gr{g, AUSW_GRUPPEN.npar[std::size_t(g)]};
  if (gr.npar[16] == 0) return;
  L.irec = (L.schritt - 1) * AUSW_ZUSTAND.nelemt() + AUSW_MODELL.numegr[std::size_t(g)] - 1;
  switch (gr.typ()) {
    case 1: typ1(L, gr); break;
    case 2: typ2(L, gr); break;
    case 3: case 8: case 14: typ3_8_14(L, gr); break;
    case 4: case 7: linie(L, gr); break;
    case 11: typ11(L, gr); break;
    case 13: case 18: platte(L, gr); break;
    case 16: case 17: typ16_17(L, gr); break;
    case 19: typ19(L, gr); break;
    case 22: typ22(L, gr); break;
    default: break;
  }
}

}  // namespace

int PHSPAN(const std::int64_t& schritt, const std::int64_t& balken) {
  auto& w = SPANNUNGSWERTE;
  const auto& z = AUSW_ZUSTAND;
  SV_KAATT(1, 961, 7);
  // The circle about a labelled point in the thinnest width: printed, it
  // stays the small ring the screen shows (width 7 filled it to a dot).
  SV_KRATT(1, 961, 1);
  w.wert1 = w.wert2 = 1.0;
  Lauf L;
  L.schritt = schritt;
  L.balken = balken;
  L.bemessung_start = w.bemessungssatz;
  L.mom.beginnen();
  const auto& liste = AUSW_MODELL.groups_to_plot;
  auto alle = [&] {
    for (I8 i = 1; i <= z.ngroups_to_plot && static_cast<std::size_t>(i) < liste.size(); ++i)
      gruppe(L, liste[std::size_t(i)]);
  };
  try {
    L.stufe = 0;
    alle();
    if (std::fabs(L.sigmax) < 1e-7 && std::fabs(L.sigmaxtr) < 1e-7 && std::fabs(L.sigmaxco) < 1e-7) {
      GKSRERR("sigmax : ", L.sigmax);
      GKSRERR("sigmaxtr : ", L.sigmaxtr);
      GKSRERR("sigmaxco : ", L.sigmaxco);
      throw Abbruch{};
    }
    for (int pass = 1; pass <= 2; ++pass) {
      if (pass == 1) SV_KAATT(1, 964, 8);
      else SV_KAATT(1, 962, 2);
      L.stufe = pass;
      // Both passes walk the design records from the same start.
      w.bemessungssatz = L.bemessung_start;
      alle();
    }
  } catch (const Abbruch&) {
    GKSRERR("ERROR <AUSW> PHSPAN sigmax ", L.sigmax);
    return 1;
  }
  return 0;
}
