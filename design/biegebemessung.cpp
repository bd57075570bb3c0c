#include "design/biegebemessung.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "design/betonwerte.h"
#include "design/dehnungsebene.h"
#include "design/gittersuche.h"
#include "design/querschnittswerte.h"
#include "design/stahlwerte.h"
#include "design/stb_zustand.h"
#include "design/werkstoffgesetze.h"

namespace kstb {
bool bemessung_jeder_schritt = false;

bool gitter_suchen_erlaubt() {
  const auto& z = STB_ZUSTAND;
  if (bemessung_jeder_schritt) return false;
  return z.betonzug < 2 && !(z.betongesetz >= 4 && z.betongesetz <= 6);
}
}  // namespace kstb

namespace {

constexpr double kSchritt = 0.01;       // strain step, per mille
constexpr double kFlaechenSchritt = 0.1; // compression-layer step, cm²
constexpr double kDruckGrenze = -2.2;   // least layer-1 strain of the symmetric search
constexpr double kDrehpunkt = 0.6285714285714286;
constexpr double kZugDehnung = 5.0;     // strains reported for pure tension

// One design: the (possibly mirrored) section, its layers and the state of
// the last force evaluation.
struct Bemessung {
  std::int64_t typ = 1;
  double bw = 0, h = 0, bo = 0, ho = 0, bu = 0, hu = 0;
  std::int64_t n = 0;
  std::vector<double> as, d, fs;
  double fc[4] = {}, zc[4] = {};
  double e0 = 0, e1 = 0, xi = 0, zs = 0, zi = 0, ea = 0, ei = 0, nn = 0, m = 0, ms = 0;
  std::int64_t zaehler = 0;
  bool biegeergebnis = false;  // the result is a plane of the bending search
  double fyd = 0, es = 0, eps_yd = 0, eps_ud = 0, eps_c = 0, eps_cu = 0;

  Bemessung(std::int64_t t, double bw_, double h_, double bo_, double ho_, double bu_, double hu_, std::int64_t n_,
            const double* d_)
      : typ(t), bw(bw_), h(h_), bo(bo_), ho(ho_), bu(bu_), hu(hu_), n(n_) {
    const std::size_t k = static_cast<std::size_t>(std::max<std::int64_t>(n, 1));
    as.assign(k, 0.0);
    fs.assign(k, 0.0);
    d.assign(k, 0.0);
    for (std::int64_t i = 0; i < n; ++i) d[static_cast<std::size_t>(i)] = d_[i];
    STB_FYD(fyd);
    STB_ESTAHL(es);
    eps_yd = fyd / es * 1000.0;
    double y = 0;
    STB_EPSS(y, eps_ud);
    STB_EPSC(eps_c, eps_cu);
  }

  std::int64_t auswerten() {
    ++zaehler;
    std::int64_t ierr = 0;
    STB_KRAEFTE(typ, e0, e1, bw, h, bo, ho, bu, hu, n, as.data(), d.data(), xi, fs.data(), fc, zc, nn, m, ms, zs, zi,
                ea, ei, ierr);
    return ierr;
  }
  bool grenze() const { return zaehler >= kstb::kBemessungsGrenze; }

  // Turned upside down for a negative moment.
  void spiegeln() {
    kstb::querschnitt_spiegeln(typ, bo, ho, bu, hu);
    std::vector<double> g(d.size());
    for (std::int64_t i = 0; i < n; ++i) g[static_cast<std::size_t>(i)] = h - d[static_cast<std::size_t>(n - 1 - i)];
    d = g;
  }
};

// Two layers carry a tension force with small eccentricity alone (written
// without dividing by N, which may be 0). One layer alone can do so only
// when the second would take nothing.
std::int64_t zugverteilung(Bemessung& b, double n_ed, double m_abs) {
  const double d2 = b.n > 1 ? b.d[1] : b.zs;
  const double a1 = std::fabs(b.d[0] - b.zs), a2 = std::fabs(d2 - b.zs);
  const double as1 = (a2 * n_ed + m_abs) / (b.fyd * (a1 + a2)) * 10.0;
  const double as2 = (a1 * n_ed - m_abs) / (b.fyd * (a1 + a2)) * 10.0;
  if (b.n < 2 && as2 > 0.0) return kstb::kKeinGleichgewicht;
  b.as[0] = as1;
  b.fs[0] = as1 * b.fyd / 10.0;
  b.nn = b.fs[0];
  b.m = b.fs[0] * (b.d[0] - b.zs);
  if (b.n > 1) {
    b.as[1] = as2;
    b.fs[1] = as2 * b.fyd / 10.0;
    b.nn += b.fs[1];
    b.m += b.fs[1] * (b.d[1] - b.zs);
  }
  b.ms = b.m - (b.d[0] - b.zs) * b.nn;
  b.e0 = b.e1 = kZugDehnung;
  for (int k = 0; k < 4; ++k) b.fc[k] = b.zc[k] = 0.0;
  return 0;
}

double gesamt_ohne_unterflansch(const Bemessung& b, double& zs) {
  double a = 0, i = 0, s = 0;
  const double null = 0.0;
  STB_I_QUERSCHNITT(b.typ, b.bw, b.h, b.bo, b.ho, null, null, zs, a, i, s);
  return a;
}

// The grids of the walks: every strain made from the one before by one
// step, by the same subtraction or addition as the walks make it, so each
// value is the walk's to the last bit. Layer 1 from its start strain (the
// steel's limit strain) down to the first value below 0; the top edge from
// the ultimate strain up to the first value >= 0 (none when that takes too
// many steps).
const std::vector<double>& stahl_gitter(double eps_ud) {
  thread_local std::vector<double> g;
  if (!g.empty() && g.front() == eps_ud) return g;
  g.assign(1, eps_ud);
  while (g.back() >= 0.0) g.push_back(g.back() - kSchritt);
  return g;
}
const std::vector<double>& rand_gitter(double eps_cu) {
  thread_local std::vector<double> g;
  if (!g.empty() && g.front() == eps_cu) return g;
  g.assign(1, eps_cu);
  while (g.back() < 0.0 && g.size() <= 100000) g.push_back(g.back() + kSchritt);
  if (!(g.back() >= 0.0)) g.resize(1);
  return g;
}
// First index of the layer-1 grid at or below e (the grid's size if none).
std::size_t stahl_bis(const std::vector<double>& g, double e) {
  return static_cast<std::size_t>(
      std::partition_point(g.begin(), g.end(), [e](double w) { return !(w <= e); }) - g.begin());
}

// Whether every force of the section moves one way along the walks' phases
// (raising e0 at layer 1's start strain, lowering layer 1 at the ultimate
// top strain while layer 1 is not compressed), also as the force routine
// sums it (see the section kernel in docs/DESIGN.md): no concrete tension
// (it would work below layer 1 against the rest, and drops when it cracks),
// a concrete law without a falling branch, layer 1 inside the section, layer
// 2 between the top edge and layer 1, no negative width or area.
bool gitter_monoton(const Bemessung& b) {
  if (!kstb::gitter_suchen_erlaubt()) return false;
  if (b.n < 1 || !(b.d[0] > 0.0) || !(b.d[0] <= b.h)) return false;
  if (b.n >= 2 && !(b.d[1] >= 0.0 && b.d[1] <= b.d[0])) return false;
  for (const double a : b.as)
    if (!(a >= 0.0)) return false;
  return b.typ != 5 || b.bo + b.bu >= 0.0;
}

// Called after a walk evaluated its first plane (index 0 of `gitter`), with
// the walk's strain `ebene` that runs over the grid: finds by bisection the
// first index in 1..ende at which the walk does more than take the next step
// (`stopp` of the evaluated plane; at `ende` the walk leaves the phase
// without looking), and puts the walk on the index before it with the count
// of planes it would have evaluated up to there. The walk then goes on as
// ever. `stopp` moves one way along the grid, so the bisection finds the
// index the walk reaches step by step; one found too early costs only steps.
// `versetzt`: the walk was put on another plane.
template <class Stopp>
std::int64_t vorspulen(Bemessung& b, double& ebene, const std::vector<double>& gitter, std::size_t ende, Stopp stopp,
                       bool& versetzt) {
  versetzt = false;
  const std::int64_t vorher = b.zaehler - 1;
  if (ende < 2 || ende >= gitter.size() || vorher + static_cast<std::int64_t>(ende) >= kstb::kBemessungsGrenze)
    return 0;
  std::int64_t fehler = 0;
  const std::size_t halt = kstb::erste_stelle(0, ende, [&](std::size_t i, std::int64_t& r) {
    ebene = gitter[i];
    r = b.auswerten();
    return r == 0 && stopp();
  }, fehler);
  if (fehler != 0) return fehler;
  ebene = gitter[halt - 1];
  b.zaehler = vorher + static_cast<std::int64_t>(halt - 1);
  versetzt = true;
  return 0;
}

std::int64_t symmetrisch(Bemessung& b, double n_ed, double m_abs) {
  if (b.n < 2) return kstb::kKeinGleichgewicht;
  double fcd = 0;
  STB_FCD(fcd);
  double zs0 = 0;
  const double a = gesamt_ohne_unterflansch(b, zs0);
  double as0 = 0;
  if (n_ed >= 0.0) {
    as0 = n_ed / b.fyd * 5.0;
    b.e0 = b.e1 = kZugDehnung;
  } else {
    as0 = std::max(0.0, (std::fabs(n_ed) - fcd * 1000.0 * a) / b.fyd * 5.0);
    b.e0 = b.e1 = kDruckGrenze;
  }
  b.as[0] = b.as[1] = as0;
  if (m_abs < 1e-4) return b.auswerten();
  for (;;) {
    b.e1 = b.eps_ud;
    b.e0 = b.eps_cu;
    bool heben = false, senken = false, neu = false, gesucht = false;
    while (!neu) {
      if (b.grenze()) return kstb::kKeinGleichgewicht;
      if (const std::int64_t r = b.auswerten(); r != 0) return r;
      if (!gesucht && gitter_monoton(b)) {
        // Raising e0, or lowering layer 1 down to 0 (below it the walk turns
        // about the pivot): the first plane past N.
        gesucht = true;
        bool versetzt = false;
        const bool rauf = !(n_ed < b.nn);
        const auto stopp = [&] { return rauf ? n_ed < b.nn : !(n_ed < b.nn); };
        const std::int64_t r = rauf ? vorspulen(b, b.e0, rand_gitter(b.eps_cu), rand_gitter(b.eps_cu).size() - 1,
                                                stopp, versetzt)
                                    : vorspulen(b, b.e1, stahl_gitter(b.eps_ud), stahl_gitter(b.eps_ud).size() - 1,
                                                stopp, versetzt);
        if (r != 0) return r;
        if (versetzt) continue;
      }
      gesucht = true;
      bool pruefen = false;
      if (n_ed < b.nn) {
        if (heben) {
          pruefen = true;
        } else {
          senken = true;
          const double e1 = b.e1 - kSchritt;
          if (e1 <= kDruckGrenze + 1e-9) {
            b.as[0] += kFlaechenSchritt;
            b.as[1] += kFlaechenSchritt;
            neu = true;
            continue;
          }
          b.e1 = e1;
          if (b.e1 < 0.0) b.e0 = std::max(b.e0, b.eps_cu - kDrehpunkt * b.e1);
        }
      } else {
        if (senken) {
          pruefen = true;
        } else {
          heben = true;
          b.e0 += kSchritt;
          if (b.e0 >= 0.0) return zugverteilung(b, n_ed, m_abs);
        }
      }
      if (pruefen) {
        if (m_abs - b.m > 0.0) {
          const double da = ((m_abs - b.m) / (b.d[0] - b.d[1])) / b.fyd * 10.0;
          b.as[0] += da;
          b.as[1] += da;
          neu = true;
          continue;
        }
        return b.auswerten();
      }
    }
  }
}

// The design of one tension layer with compression steel as needed.
std::int64_t biegung(Bemessung& b, double xi_max, double n_ed, double m_abs) {
  double zs0 = 0;
  gesamt_ohne_unterflansch(b, zs0);
  const double m_eds = m_abs - (b.d[0] - zs0) * n_ed;
  b.e0 = b.eps_cu;
  b.e1 = b.eps_ud;
  bool nachlassen = false, wachsen = false, druckstahl = false, gesucht = false;
  for (;;) {
    if (b.grenze()) return kstb::kKeinGleichgewicht;
    b.as[0] = 0.0;
    if (const std::int64_t r = b.auswerten(); r != 0) return r;
    if (!gesucht && gitter_monoton(b)) {
      // Raising e0: the first plane short of the moment; lowering layer 1:
      // the first that carries, or at yield or xi_max.
      gesucht = true;
      bool versetzt = false;
      const bool rauf = b.ms >= m_eds;
      std::int64_t r = 0;
      if (rauf) {
        const std::vector<double>& g = rand_gitter(b.eps_cu);
        r = vorspulen(b, b.e0, g, g.size() - 1, [&] { return !(b.ms >= m_eds); }, versetzt);
      } else if (b.xi < xi_max) {
        const std::vector<double>& g = stahl_gitter(b.eps_ud);
        r = vorspulen(b, b.e1, g, stahl_bis(g, b.eps_yd),
                      [&] { return b.ms >= m_eds || !(b.xi < xi_max); }, versetzt);
      }
      if (r != 0) return r;
      if (versetzt) continue;
    }
    gesucht = true;
    if (b.ms >= m_eds) {
      if (wachsen) break;
      nachlassen = true;
      b.e0 += kSchritt;
      if (b.e0 >= 0.0) return zugverteilung(b, n_ed, m_abs);
    } else {
      if (nachlassen) {
        // The plane before still carried the moment: design on it.
        b.e0 -= kSchritt;
        if (const std::int64_t r = b.auswerten(); r != 0) return r;
        break;
      }
      wachsen = true;
      if (druckstahl) {
        if (b.n < 2) return kstb::kKeinGleichgewicht;
        b.as[1] += kFlaechenSchritt;
      } else {
        if (b.e1 <= b.eps_yd) {
          b.e1 = b.eps_yd;
          druckstahl = true;
        }
        if (b.xi < xi_max)
          b.e1 -= kSchritt;
        else
          druckstahl = true;
      }
    }
  }
  double er = 0.05 * b.eps_yd, sr = 0.2 * b.fyd, sigma = 0.0;
  STB_SIGSTAHL(b.e1, er, sr, sigma);
  const double as1 = (n_ed - b.nn) / sigma * 10.0;
  if (as1 <= 0.0) return symmetrisch(b, n_ed, m_abs);
  b.as[0] = as1;
  const std::int64_t r = b.auswerten();
  b.biegeergebnis = r == 0;
  return r;
}

void zurueckgeben(Bemessung& b, bool gespiegelt, double* as, double* fs) {
  for (std::int64_t i = 0; i < b.n; ++i) {
    const std::size_t k = static_cast<std::size_t>(gespiegelt ? b.n - 1 - i : i);
    as[i] = std::max(0.0, b.as[k]);
    fs[i] = b.fs[k];
  }
}

// The common frame of STB_BIEGEBEM and STB_BEMB.
std::int64_t bemessen(std::int64_t mode, Bemessung& b, double& xi, double n_ed, double m_ed, double* as, double* fs) {
  for (std::int64_t i = 0; i < b.n; ++i) as[i] = fs[i] = 0.0;
  if (std::fabs(n_ed) < 1e-5 && std::fabs(m_ed) < 1e-5) {
    xi = 0.0;
    return 0;
  }
  const bool gespiegelt = m_ed < 0.0;
  if (gespiegelt) b.spiegeln();
  const double m_abs = std::fabs(m_ed);
  std::int64_t r = 0;
  if (mode == 1 || m_abs < 0.001) {
    r = symmetrisch(b, n_ed, m_abs);
  } else {
    r = biegung(b, xi, n_ed, m_abs);
    if (r == 0 && b.biegeergebnis) xi = b.xi;
  }
  zurueckgeben(b, gespiegelt, as, fs);
  return r;
}

// The designed plane and its concrete and internal forces, as the callers get them.
void ebene_uebergeben(const Bemessung& b, double& e0, double& e1, double* fc, double* zc, double& zi,
                      double& n_int, double& m_int, double& ms_int) {
  e0 = b.e0;
  e1 = b.e1;
  for (int k = 0; k < 4; ++k) {
    fc[k] = b.fc[k];
    zc[k] = b.zc[k];
  }
  zi = b.zi;
  n_int = b.nn;
  m_int = b.m;
  ms_int = b.ms;
}

}  // namespace

void STB_BIEGEBEM(const std::int64_t& mode, const std::int64_t& typ, double& xi, double& e0, double& e1,
                  const double& n_ed, const double& m_ed, const double& bw, const double& h, const double& bo,
                  const double& ho, const double& bu, const double& hu, const std::int64_t& n, double* as,
                  const double* d, double* fs, double* fc, double* zc, double& zi, double& n_int, double& m_int,
                  double& ms_int, std::int64_t& ierr) {
  Bemessung b(typ, bw, h, bo, ho, bu, hu, n, d);
  e0 = e1 = 0.0;
  ierr = bemessen(mode, b, xi, n_ed, m_ed, as, fs);
  if (b.zaehler == 0) return;
  ebene_uebergeben(b, e0, e1, fc, zc, zi, n_int, m_int, ms_int);
}

void STB_BEMB(const std::int64_t& typ, double& xi, const double& n_ed, const double& m_ed, const double& bw,
              const double& h, const double& bo, const double& ho, const double& bu, const double& hu,
              const std::int64_t& n, double* as, const double* d, std::int64_t& ierr) {
  Bemessung b(typ, bw, h, bo, ho, bu, hu, n, d);
  std::vector<double> fs(static_cast<std::size_t>(std::max<std::int64_t>(n, 1)));
  ierr = bemessen(0, b, xi, n_ed, m_ed, as, fs.data());
}

void STB_BEMBSYM(const std::int64_t& typ, double& e0, double& e1, const double& n_ed, const double& m_ed,
                 const double& bw, const double& h, const double& bo, const double& ho, const double& bu,
                 const double& hu, const std::int64_t& n, double* as, const double* d, double* fs, double* fc,
                 double* zc, double& zi, double& n_int, double& m_int, double& ms_int, std::int64_t& ierr) {
  Bemessung b(typ, bw, h, bo, ho, bu, hu, n, d);
  ierr = symmetrisch(b, n_ed, std::fabs(m_ed));
  if (n >= 2) {
    as[0] = std::max(0.0, b.as[0]);
    as[1] = std::max(0.0, b.as[1]);
  }
  for (std::int64_t i = 0; i < n; ++i) fs[i] = b.fs[static_cast<std::size_t>(i)];
  ebene_uebergeben(b, e0, e1, fc, zc, zi, n_int, m_int, ms_int);
}

void STB_BBSYM(const std::int64_t& typ, const double& n_ed, const double& m_ed, const double& bw, const double& h,
               const double& bo, const double& ho, const double& bu, const double& hu, const std::int64_t& n,
               double* as, const double* d, std::int64_t& ierr) {
  Bemessung b(typ, bw, h, bo, ho, bu, hu, n, d);
  ierr = symmetrisch(b, n_ed, std::fabs(m_ed));
  if (n >= 2) {
    as[0] = std::max(0.0, b.as[0]);
    as[1] = std::max(0.0, b.as[1]);
  }
}

void STB_REINERZUG(const double& m, const double& n, double& z1, double& z2, double& f1, double& f2) {
  if (n < 1e-5) return;
  z1 = std::fabs(z1);
  z2 = std::fabs(z2);
  f1 = (z2 + m / n) / (z1 + z2) * n;
  f2 = (z1 - m / n) / (z1 + z2) * n;
}

void STB_SKRAFT(const double& m, const double& n, const double& unbenutzt, double& z, const double& hebel, double& f) {
  (void)unbenutzt;
  if (n > 1e-5 && std::fabs(m / n) < z) {
    z = std::fabs(z);
    f = (m / n + z) / (2.0 * z) * n;
  } else {
    f = n + (std::fabs(m) - z * n) / hebel;
  }
}
