#include "fe/auswertung/risse.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/units.h"
#include "core/drawdb/setters.h"
#include "core/system/errorfile.h"
#include "dialogue/meldezeile.h"
#include "fe/auswertung/bildlage.h"
#include "fe/auswertung/einstellungen.h"
#include "fe/auswertung/ergebnisbefehle.h"
#include "fe/auswertung/formfunktionen.h"
#include "fe/auswertung/oeffnen.h"
#include "fe/auswertung/plotelemente.h"
#include "fe/auswertung/zustand.h"
#include "solver/libs/recfile.h"

namespace kausw {

int gauss_abszissen(std::int64_t n, double* g) {
  static const double t[6][6] = {
      {0.0},
      {-0.5773502691896258, 0.5773502691896258},
      {-0.7745966692414834, 0.0, 0.7745966692414834},
      {-0.8611363115940526, -0.3399810435848563, 0.3399810435848563, 0.8611363115940526},
      {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831, 0.9061798459386640},
      {-0.9324695142031521, -0.6612093864662645, -0.2386191860831969, 0.2386191860831969, 0.6612093864662645,
       0.9324695142031521}};
  if (n < 1 || n > 6) return 0;
  for (std::int64_t i = 0; i < n; ++i) g[i] = t[n - 1][i];
  return static_cast<int>(n);
}

void gauss_ordnungen(std::int64_t code, std::int64_t f, std::int64_t& along_xi, std::int64_t& along_eta) {
  along_xi = along_eta = f;
  switch (code) {
    case 10: along_eta = f - 1; break;
    case 12:
    case 14: along_xi = f - 1; break;
    case 15: along_eta = f - 2; break;
    case 16: along_xi = f - 2; break;
    case 18: along_xi = f - 3; break;
    default: break;
  }
}

}  // namespace kausw

namespace {

using I8 = std::int64_t;

constexpr int kEinheit = 2;
constexpr double kGradBogen = 0.017453292519943295;
constexpr std::string_view kGerissen = "   cracked";

// The running record number of the element result file (advanced once
// before every record passed, read or not) and the record last read, its
// bytes beyond the record length zero.
class Satzleser {
 public:
  explicit Satzleser(I8 laenge) : laenge_(std::max<I8>(laenge, 0)), puffer_(static_cast<std::size_t>(laenge_) + 64) {}
  void setzen(I8 vor) { satz_ = vor; }
  void ueberspringen(I8 n) { satz_ += std::max<I8>(n, 0); }
  bool lesen() {
    ++satz_;
    std::fill(puffer_.begin(), puffer_.end(), 0);
    if (laenge_ == 0 || kbase::unit_read_records(kEinheit, satz_, puffer_.data(), static_cast<std::size_t>(laenge_)) != 0) {
      GKSIERR("FEHLER in CRACK beim Lesen von rec ", satz_);
      return false;
    }
    return true;
  }
  double real(std::size_t at) const {
    float f = 0;
    std::memcpy(&f, puffer_.data() + at, 4);
    return f;
  }
  std::int32_t ganz(std::size_t at) const {
    std::int32_t i = 0;
    std::memcpy(&i, puffer_.data() + at, 4);
    return i;
  }
  std::int16_t kurz(std::size_t at) const {
    std::int16_t i = 0;
    std::memcpy(&i, puffer_.data() + at, 2);
    return i;
  }
  std::string_view text(std::size_t at) const {
    return {reinterpret_cast<const char*>(puffer_.data()) + at, 10};
  }

 private:
  I8 laenge_;
  std::vector<unsigned char> puffer_;
  I8 satz_ = 0;
};

// A crack line of half length w through (x, y) at the angle phi (degrees).
void risslinie(double x, double y, double phi, double w) {
  const double c = w * std::cos(phi * kGradBogen), s = w * std::sin(phi * kGradBogen);
  const double px[2] = {x + c, x - c}, py[2] = {y + s, y - s};
  POLYLINIE(2, px, py);
}

void strecke(double x1, double y1, double x2, double y2) {
  const double px[2] = {x1, x2}, py[2] = {y1, y2};
  POLYLINIE(2, px, py);
}

// The three symbols of the masonry models at (x, y): vertical (the current
// preset), horizontal (preset 1, 2, 2), and the line at 15 degrees (preset
// 1, 4, 4); the presets are set whether a line is drawn or not.
void mauerwerk(double x, double y, double w, bool senkrecht, bool waagerecht, bool schraeg) {
  if (senkrecht) strecke(x, y - w, x, y + w);
  SV_KAATT(1, 2, 2);
  if (waagerecht) strecke(x - w, y, x + w, y);
  SV_KAATT(1, 4, 4);
  if (schraeg) strecke(x - 0.9659258 * w, y - 0.2588190 * w, x + 0.9659258 * w, y + 0.2588190 * w);
}

// A layered-plate group (type 19): the chosen concrete layer's record at
// every Gauss point of the quadrilaterals. 1 failed.
int schichtplatte(I8 g, Satzleser& r, double w) {
  const auto& z = AUSW_ZUSTAND;
  const auto& m = AUSW_MODELL;
  const auto& p = AUSW_GRUPPEN.npar[static_cast<std::size_t>(g)];
  const I8 beton = p[4];
  if (AW_LAMELLE(beton, 0, 0) != 0) return 1;
  if (p[7] != 3 && p[7] != 4) return 0;
  const I8 schnitte = std::max<I8>(p[3], 0), laenge = 4 * std::max<I8>(p[10], 0) + 8;
  const I8 elemente = m.gpoint[g + 1] - m.gpoint[g];
  std::vector<double> tabelle;
  std::vector<I8> schnitt;
  try {
    tabelle.assign(static_cast<std::size_t>(std::max<I8>(schnitte * laenge, 1)), 0.0);
    schnitt.assign(static_cast<std::size_t>(std::max<I8>(elemente, 1)), 0);
  } catch (const std::bad_alloc&) {
    OUT24("Nicht genügend Kernspeicher (CRACK)");
    return 1;
  }
  const I8 schluessel = static_cast<std::size_t>(g) < m.gruppen_schluessel.size() ? m.gruppen_schluessel[static_cast<std::size_t>(g)] : 0;
  if (schnitte > 0 && FMGETD(tabelle.data(), schnitte * laenge, schluessel + 2, z.fm_datei) != 0) return 1;
  if (elemente > 0 && FMGETI(schnitt.data(), elemente, schluessel + 6, z.fm_datei) != 0) return 1;
  const I8 f = p[6];
  double gp[6];
  const int n = kausw::gauss_abszissen(f, gp);
  const I8 lamelle = std::clamp<I8>(z.lamelle, 1, std::max<I8>(beton, 1));
  for (I8 e = m.gpoint[g]; e < m.gpoint[g + 1]; ++e) {
    const I8 a = m.ipoint[e];
    if (m.ipoint[e + 1] - a == 3) {
      r.ueberspringen(f + 2);
      continue;
    }
    // The section's count of steel layers stands behind its seven concrete
    // values.
    const I8 s = schnitt[static_cast<std::size_t>(e - m.gpoint[g])];
    const I8 stahl = s >= 1 && s <= schnitte
                         ? std::max<I8>(std::lround(tabelle[static_cast<std::size_t>((s - 1) * laenge + 7)]), 0)
                         : 0;
    const I8 je_punkt = beton + stahl + 1;
    double px[4], py[4];
    for (int k = 0; k < 4; ++k) {
      const I8 knoten = m.inz[a + k];
      px[k] = knoten > 0 ? m.xp[knoten] : 0.0, py[k] = knoten > 0 ? m.yp[knoten] : 0.0;
    }
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        const double xi = gp[i], eta = gp[j];
        const double N[4] = {(1 - xi) * (1 - eta) / 4, (1 + xi) * (1 - eta) / 4, (1 + xi) * (1 + eta) / 4,
                             (1 - xi) * (1 + eta) / 4};
        double x = 0, y = 0;
        for (int k = 0; k < 4; ++k) x += N[k] * px[k], y += N[k] * py[k];
        r.ueberspringen(lamelle - 1);
        if (!r.lesen()) return 1;
        r.ueberspringen(je_punkt - lamelle);
        const double theta = r.real(20), wa = r.real(24), wb = r.real(28);
        if (r.kurz(32) >= 4 && wa >= z.min_dehnung) risslinie(x, y, theta - 90.0, w);
        if (r.kurz(34) >= 4 && wb >= z.min_dehnung) risslinie(x, y, theta, w);
      }
  }
  return 0;
}

// Byte offsets in a smeared-crack record of a plane element: the angle,
// the first crack text (the second follows it), the first principal strain
// (the second follows it).
struct SatzLage {
  std::size_t winkel = 0, text = 0, dehnung = 0;
};

SatzLage satz_lage(I8 modell, I8 art) {
  // The stresses of the point (the hoop stress fourth in an axisymmetric
  // group, model 6 only ever three), the principal stresses and the angle;
  // then a crack text and a state word per direction (the hoop direction
  // the third), model 6's two steel stresses, and the two principal
  // strains.
  const std::size_t spannungen = art == 0 && modell != 6 ? 4 : 3, richtungen = spannungen - 1;
  SatzLage l;
  l.winkel = 4 * (spannungen + 2);
  l.text = l.winkel + 4;
  l.dehnung = l.text + 14 * richtungen + (modell == 6 ? 8 : 0);
  return l;
}

// A plane-element group (type 2) of a cracking material model: every
// result point of the sub-cells. 1 failed.
int scheibe(I8 g, Satzleser& r, double w) {
  const auto& z = AUSW_ZUSTAND;
  auto& m = AUSW_MODELL;
  const auto& p = AUSW_GRUPPEN.npar[static_cast<std::size_t>(g)];
  const I8 modell = p[7];
  if (modell != 3 && modell != 4 && modell != 6 && modell != 9 && modell != 10 && modell != 16) return 0;
  const I8 c = std::max<I8>(p[10], 1), f = p[6], dreieck = p[14];
  const SatzLage lage = satz_lage(modell, p[4]);
  for (I8 e = m.gpoint[g]; e < m.gpoint[g + 1]; ++e) {
    const I8 code = m.element_typ_at(g, e - m.gpoint[g] + 1);
    I8 fx = 0, fy = 0;
    kausw::gauss_ordnungen(code, f, fx, fy);
    double gx[6], gy[6];
    const int nx = kausw::gauss_abszissen(fx, gx), ny = kausw::gauss_abszissen(fy, gy);
    // The nodes in the order of the shape functions: the variable element
    // lists its corners, then the optional nodes present.
    const I8 a = m.ipoint[e], nn = m.ipoint[e + 1] - a;
    std::vector<I8> knoten;
    I8 anzahl = nn, optional[5] = {};
    if (code <= 9 && nn >= 5 && nn <= 9) {
      anzahl = 4;
      for (I8 k = 0; k < 4; ++k) knoten.push_back(m.inz[a + k]);
      for (I8 k = 5; k <= nn; ++k)
        if (m.inz[a + k - 1] > 0) optional[anzahl++ - 4] = k, knoten.push_back(m.inz[a + k - 1]);
    } else {
      for (I8 k = 0; k < std::min<I8>(nn, 25); ++k) knoten.push_back(m.inz[a + k]);
    }
    for (I8 ci = 1; ci <= c; ++ci)
      for (I8 cj = 1; cj <= c; ++cj)
        for (int i = 0; i < nx; ++i)
          for (int j = 0; j < ny; ++j) {
            const double xi = -1.0 + (2.0 * static_cast<double>(ci) - 1.0) / static_cast<double>(c) + gx[i] / static_cast<double>(c);
            const double eta = -1.0 + (2.0 * static_cast<double>(cj) - 1.0) / static_cast<double>(c) + gy[j] / static_cast<double>(c);
            double N[25] = {};
            FORM8(N, xi, eta, anzahl, optional, dreieck, code);
            double x = 0, y = 0;
            for (std::size_t k = 0; k < knoten.size(); ++k)
              if (knoten[k] > 0) x += N[k] * m.xp[knoten[k]], y += N[k] * m.yp[knoten[k]];
            if (!r.lesen()) return 1;
            if (modell == 16) {
              const I8 k1 = r.ganz(24);
              const double wa = r.real(0), wb = r.real(4);
              mauerwerk(x, y, w, k1 == 92 || (k1 == 10 && wa >= 0.0), k1 == 91 || (k1 == 10 && wb >= 0.0),
                        k1 == 41 || k1 == 42 || k1 == 90);
            } else if (modell == 9) {
              // The record holds no values that would decide state 10:
              // that state draws no line.
              const I8 k4 = r.ganz(36), k5 = r.ganz(40), k6 = r.ganz(44), k7 = r.ganz(48);
              mauerwerk(x, y, w, k4 > 0 || k7 == 92, k5 > 0 || k7 == 91, k6 != 0 || k7 == 41 || k7 == 42 || k7 == 90);
            } else {
              const double theta = r.real(lage.winkel);
              if (r.text(lage.text) == kGerissen && r.real(lage.dehnung) >= z.min_dehnung) risslinie(x, y, theta - 90.0, w);
              if (r.text(lage.text + 10) == kGerissen && r.real(lage.dehnung + 4) >= z.min_dehnung)
                risslinie(x, y, theta, w);
            }
          }
  }
  return 0;
}

}  // namespace

int CRACK(const std::int64_t& schritt) {
  const auto& z = AUSW_ZUSTAND;
  const auto& m = AUSW_MODELL;
  kausw::PlotObjekt objekt;
  auto fehler = [] {
    GKSERR("<AUSW> CRACK ");
    return 1;
  };
  if (objekt.beginnen() != 0) return fehler();
  ++AUSW_WEITERE.ergebnis_objekt;
  const double w = z.diagonale / 50.0;
  Satzleser r(z.mom_recl);
  for (I8 gi = 1; gi <= z.ngroups_to_plot; ++gi) {
    const I8 g = m.groups_to_plot[static_cast<std::size_t>(gi)];
    if (g < 1 || g > z.numeg() || g > kausw::kGruppenMax) continue;
    const auto& p = AUSW_GRUPPEN.npar[static_cast<std::size_t>(g)];
    if (p[16] == 0) continue;
    r.setzen((schritt - 1) * z.nelemt() + m.numegr[static_cast<std::size_t>(g)] - 1);
    if (p[1] == 19) {
      if (schichtplatte(g, r, w) != 0) return fehler();
    } else if (p[1] == 2 && m.gpoint[g + 1] > m.gpoint[g]) {
      if (scheibe(g, r, w) != 0) return fehler();
    }
  }
  return 0;
}

int AWCRACK() {
  const auto& z = AUSW_ZUSTAND;
  I8 schritt = 1;
  // A cancelled choice ends the command: no step is drawn that the user
  // did not choose.
  if (z.nlstep() > 1 && kausw::lastschritt_frage(schritt) != 0) return 0;
  kbase::unit_close(kEinheit);
  kbase::unit_options o;
  o.access = kbase::unit_access::direct;
  o.status = kbase::unit_status::old_file;
  o.record_length = static_cast<std::size_t>(std::max<I8>(z.mom_recl, 1));
  o.read_only = true;
  if (kbase::unit_open(kEinheit, kausw::arbeitsname("mom"), o) != 0) {
    GKSINFO(" ERROR subroutine AWCRACK");
    GKSINFO(kbase::L1(" Kann Spannungsdatei nicht öffnen"));
    return 1;
  }
  struct Schliessen {
    ~Schliessen() { kbase::unit_close(kEinheit); }
  } schliessen;
  return kausw::gruppen_bild_plot(true, "<AUSW> AWCRACK ", [&] { return CRACK(schritt); });
}
