#include "design/gleichgewicht.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "design/betonwerte.h"
#include "design/biegebemessung.h"
#include "design/dehnungsebene.h"
#include "design/gittersuche.h"
#include "design/querschnittswerte.h"
#include "design/stahlwerte.h"
#include "design/stb_zustand.h"
#include "graphics/geraet.h"

namespace {

constexpr double kDrehpunkt = 0.6285714285714286;  // 2.2 / 3.5
constexpr double kDruckGrenze = -2.2;
constexpr double kStahlGrenze = 25.0;
constexpr double kKeinMoment = 0.0001;

std::int64_t g_mriss_fehler = 0;

// The working section: turned upside down for a negative moment.
struct Schnitt {
  std::int64_t typ = 1;
  double bw = 0, h = 0, bo = 0, ho = 0, bu = 0, hu = 0;
  std::int64_t n = 0;
  std::vector<double> as, d;
  bool gespiegelt = false;

  Schnitt(std::int64_t t, double bw_, double h_, double bo_, double ho_, double bu_, double hu_, std::int64_t n_,
          const double* as_, const double* d_, bool spiegeln)
      : typ(t), bw(bw_), h(h_), bo(bo_), ho(ho_), bu(bu_), hu(hu_), n(std::max<std::int64_t>(n_, 0)) {
    const std::size_t k = static_cast<std::size_t>(std::max<std::int64_t>(n, 1));
    as.assign(k, 0.0);
    d.assign(k, 0.0);
    for (std::int64_t i = 0; i < n; ++i) {
      as[static_cast<std::size_t>(i)] = as_[i];
      d[static_cast<std::size_t>(i)] = d_[i];
    }
    if (!spiegeln) return;
    gespiegelt = true;
    kstb::querschnitt_spiegeln(typ, bo, ho, bu, hu);
    std::vector<double> a2(k), d2(k);
    for (std::int64_t i = 0; i < n; ++i) {
      a2[static_cast<std::size_t>(i)] = as[static_cast<std::size_t>(n - 1 - i)];
      d2[static_cast<std::size_t>(i)] = h - d[static_cast<std::size_t>(n - 1 - i)];
    }
    as = a2;
    d = d2;
  }
};

// Results of one force evaluation, written into the caller's arrays.
struct Kraefte {
  double xi = 0, ni = 0, mi = 0, ms = 0, zs = 0, zi = 0, ea = 0, ei = 0;
  double* fs = nullptr;
  double* fc = nullptr;
  double* zc = nullptr;
  std::vector<double> fs_eigen;
  double fc_eigen[4] = {}, zc_eigen[4] = {};
  explicit Kraefte(std::int64_t n, double* fs_ = nullptr, double* fc_ = nullptr, double* zc_ = nullptr)
      : fs_eigen(static_cast<std::size_t>(std::max<std::int64_t>(n, 1))) {
    fs = fs_ ? fs_ : fs_eigen.data();
    fc = fc_ ? fc_ : fc_eigen;
    zc = zc_ ? zc_ : zc_eigen;
  }
  std::int64_t rechnen(const Schnitt& s, double e0, double e1) {
    std::int64_t ierr = 0;
    STB_KRAEFTE(s.typ, e0, e1, s.bw, s.h, s.bo, s.ho, s.bu, s.hu, s.n, s.as.data(), s.d.data(), xi, fs, fc, zc, ni,
                mi, ms, zs, zi, ea, ei, ierr);
    return ierr;
  }
};

// The last planes of a walk and their forces. The forces are a function of
// the plane alone while the walk runs (section, code state and cracking
// values fixed), and the walk comes back to planes it has just left (the
// step back before the fine step returns to the plane of a failed
// acceptance test or of the step before): such a plane, the same to the
// last bit, takes its forces from here, without a force call (and without
// its Escape poll; the planes evaluated still poll).
class Gedaechtnis {
 public:
  explicit Gedaechtnis(std::int64_t n) {
    for (Eintrag& e : eintraege_) e.fs.resize(static_cast<std::size_t>(std::max<std::int64_t>(n, 1)));
  }
  std::int64_t rechnen(Kraefte& k, const Schnitt& s, double e0, double e1) {
    const std::uint64_t a = bits(e0), b = bits(e1);
    for (const Eintrag& e : eintraege_)
      if (e.gueltig && e.e0 == a && e.e1 == b) {
        holen(e, k, s.n);
        return 0;
      }
    const std::int64_t r = k.rechnen(s, e0, e1);
    if (r == 0) ablegen(eintraege_[naechster_++ % eintraege_.size()], k, s.n, a, b);
    return r;
  }

 private:
  static constexpr std::array<double Kraefte::*, 8> kFelder = {&Kraefte::xi, &Kraefte::ni, &Kraefte::mi, &Kraefte::ms,
                                                             &Kraefte::zs, &Kraefte::zi, &Kraefte::ea, &Kraefte::ei};
  struct Eintrag {
    bool gueltig = false;
    std::uint64_t e0 = 0, e1 = 0;
    double werte[8] = {};
    std::vector<double> fs;
    double fc[4] = {}, zc[4] = {};
  };
  static std::uint64_t bits(double v) {
    std::uint64_t u = 0;
    std::memcpy(&u, &v, sizeof u);
    return u;
  }
  static void ablegen(Eintrag& e, const Kraefte& k, std::int64_t n, std::uint64_t a, std::uint64_t b) {
    e.gueltig = true;
    e.e0 = a;
    e.e1 = b;
    for (std::size_t i = 0; i < kFelder.size(); ++i) e.werte[i] = k.*kFelder[i];
    std::copy(k.fs, k.fs + n, e.fs.begin());
    std::copy(k.fc, k.fc + 4, e.fc);
    std::copy(k.zc, k.zc + 4, e.zc);
  }
  static void holen(const Eintrag& e, Kraefte& k, std::int64_t n) {
    for (std::size_t i = 0; i < kFelder.size(); ++i) k.*kFelder[i] = e.werte[i];
    std::copy(e.fs.begin(), e.fs.begin() + n, k.fs);
    std::copy(e.fc, e.fc + 4, k.fc);
    std::copy(e.zc, e.zc + 4, k.zc);
  }
  std::array<Eintrag, 4> eintraege_;
  std::size_t naechster_ = 0;
};

double eps_cu() {
  double c = 0, cu = 0;
  STB_EPSC(c, cu);
  return cu;
}

// N outside what the section can carry at all: the squash load (the whole
// section at the pivot strain) and the tension capacity (25 per mille).
std::int64_t n_pruefen(const Schnitt& s, double n_ed) {
  Kraefte k(s.n);
  if (const std::int64_t r = k.rechnen(s, kDruckGrenze, kDruckGrenze); r != 0) return r;
  if (n_ed < k.ni) return kstb::kKeinGleichgewicht;
  if (const std::int64_t r = k.rechnen(s, kStahlGrenze, kStahlGrenze); r != 0) return r;
  if (n_ed > k.ni) return kstb::kKeinGleichgewicht;
  return 0;
}

// Whether the section lets every force move one way while the walk raises
// e0 at fixed e1 (steel layers between the top edge and layer 1, the
// concrete below layer 1 not compressed: e1 >= 0) or lowers e1 at fixed e0
// (no layer above the top edge); no negative area or width. The laws are
// the code state's (kstb::gitter_suchen_erlaubt).
bool phase_gleichsinnig(const Schnitt& s, bool heben, double e1) {
  if (s.n < 1 || !(s.d[0] > 0.0) || !(s.d[0] <= s.h)) return false;
  for (std::size_t i = 0; i < static_cast<std::size_t>(s.n); ++i) {
    if (!(s.as[i] >= 0.0) || !(s.d[i] >= 0.0)) return false;
    if (heben && !(s.d[i] <= s.d[0])) return false;
  }
  if (s.typ == 5 && !(s.bo + s.bu >= 0.0)) return false;
  return !heben || e1 >= 0.0;
}

// Least distance e1 - e0 of the planes a search passes over: closer, the
// force routine takes the plane as without compression zone.
constexpr double kSuchAbstand = 0.002;
// Plain steps in a row after which a phase is searched.
constexpr int kSuchLauf = 8;

// One phase of the walk: it has just stepped a strain (e0 up, or e1 down)
// from `von`, a plane it evaluated, to the next plane of the grid `von`,
// `von` +- st, ... (its own repeated additions). While the forces move one
// way along the phase, the first plane at which the walk would do more than
// step on (the other side of N, or where the next step leaves the phase or
// comes closer than kSuchAbstand) is found by galloping and bisection, and
// the walk's strain is put on the plane before it. Returns the count of
// planes passed over (the walk's cycles), 0 when the walk goes on as it is.
std::int64_t phase_vorspulen(const Schnitt& s, Gedaechtnis& g, Kraefte& k, bool heben, bool fein_variante,
                             double n_ed, double st, double von, double e0, double e1, std::int64_t frei_zyklen,
                             double& ebene, std::int64_t& fehler) {
  fehler = 0;
  thread_local std::vector<double> gitter;
  gitter.assign(1, von);
  std::size_t ende = static_cast<std::size_t>(std::max<std::int64_t>(frei_zyklen, 0));
  // Grid values up to index i (or up to the phase's end): whether i lies before the end.
  const auto bis = [&](std::size_t i) {
    while (gitter.size() <= i && gitter.size() < ende) {
      const double v = heben ? gitter.back() + st : gitter.back() - st;
      bool schlicht = false;
      if (heben) {
        schlicht = !(v + st > e1) && e1 - v >= kSuchAbstand;
      } else if (fein_variante) {
        schlicht = !(e0 > v - st) && v - e0 >= kSuchAbstand;
      } else {
        const double n = v - st;
        schlicht = n >= 0.0 && n >= e0 && n >= kDruckGrenze && !(e0 >= n) && v - e0 >= kSuchAbstand;
      }
      if (!schlicht) ende = gitter.size();
      gitter.push_back(v);
    }
    return i < ende;
  };
  const auto stopp = [&](std::size_t i, std::int64_t& r) {
    r = heben ? g.rechnen(k, s, gitter[i], e1) : g.rechnen(k, s, e0, gitter[i]);
    if (r != 0) ebene = gitter[i];  // the plane of the abort, as the step walk reports it
    return r == 0 && (heben ? !(n_ed > k.ni) : n_ed > k.ni);
  };
  std::size_t frei = 0, halt = 2;
  for (;;) {
    if (!bis(halt)) {
      halt = ende;
      break;
    }
    const bool halten = stopp(halt, fehler);
    if (fehler != 0) return 0;
    if (halten) break;
    frei = halt;
    halt *= 2;
  }
  halt = kstb::erste_stelle(frei, halt, stopp, fehler);
  if (fehler != 0 || halt < 3) return 0;
  ebene = gitter[halt - 1];
  return static_cast<std::int64_t>(halt) - 2;
}

// The equilibrium walk: coarse and fine steps, acceptance Mi - |M| <= tol.
// `fein_variante` is the fine iteration's walk (flags cleared on entering
// the fine step, no bounds of the pivot). e0, e1 updated in place. Long runs
// of plain steps are searched (phase_vorspulen); planes met again take
// their forces from the walk's memory.
std::int64_t laufen(const Schnitt& s, double n_ed, double m_abs, double grob, double fein, double toleranz,
                    bool fein_variante, Kraefte& k, double& e0, double& e1) {
  const double cu = eps_cu();
  e0 = cu;
  e1 = kStahlGrenze;
  double st = grob;
  bool gehoben = false, gesenkt = false, feinschritt = false, abgelehnt = false;
  const bool suchen = kstb::gitter_suchen_erlaubt();
  const bool heben_ok = suchen && phase_gleichsinnig(s, true, 0.0);
  const bool senken_ok = suchen && phase_gleichsinnig(s, false, 0.0);
  Gedaechtnis gedaechtnis(s.n);
  int lauf = 0;  // plain steps in a row: > 0 raising e0, < 0 lowering e1
  for (std::int64_t zyklus = 1;; ++zyklus) {
    if (zyklus > kstb::kZyklenGrenze) {
      GKBEEP();
      return kstb::kKeinGleichgewicht;
    }
    if (const std::int64_t r = suchen ? gedaechtnis.rechnen(k, s, e0, e1) : k.rechnen(s, e0, e1); r != 0) return r;
    bool annehmen = false;
    if (n_ed > k.ni) {
      if (gesenkt && !feinschritt) {
        e1 += st;
        feinschritt = true;
        st = fein;
        if (fein_variante) gesenkt = false;
        lauf = 0;
        continue;
      }
      if (gesenkt && feinschritt) {
        if (k.mi - m_abs <= toleranz) {
          annehmen = true;
        } else {
          abgelehnt = true;
          gesenkt = feinschritt = false;
          st = grob;
        }
      }
      if (!annehmen) {
        gehoben = true;
        if (e0 + st > e1) {
          e0 = cu;
          if (fein_variante) {
            e1 = std::max(cu, e1 - st);
          } else {
            e1 -= st;
            if (cu > e1) return kstb::kKeinGleichgewicht;
          }
          gehoben = gesenkt = false;
          lauf = 0;
        } else {
          const double von = e0;
          e0 += st;
          lauf = lauf > 0 ? lauf + 1 : 1;
          if (lauf >= kSuchLauf && heben_ok && phase_gleichsinnig(s, true, e1)) {
            lauf = 0;
            std::int64_t r = 0;
            zyklus += phase_vorspulen(s, gedaechtnis, k, true, fein_variante, n_ed, st, von, e0, e1,
                                      kstb::kZyklenGrenze - zyklus, e0, r);
            if (r != 0) return r;
          }
        }
        continue;
      }
    } else {
      if (gehoben && !feinschritt) {
        e0 -= st;
        feinschritt = true;
        st = fein;
        if (fein_variante) gehoben = false;
        lauf = 0;
        continue;
      }
      if (gehoben && feinschritt) {
        if (k.mi - m_abs <= toleranz) {
          annehmen = true;
        } else {
          abgelehnt = true;
          gehoben = feinschritt = false;
          st = grob;
        }
      }
      if (!annehmen) {
        gesenkt = true;
        const double von = e1;
        bool schlicht = false;
        if (fein_variante) {
          if (e0 > e1 - st) {
            e1 = kStahlGrenze;
            e0 += st;
            gehoben = gesenkt = false;
          } else {
            e1 -= st;
            schlicht = true;
          }
        } else {
          double e1n = std::max({e1 - st, e0, kDruckGrenze});
          if (e1n < 0.0) e0 = std::max(e0, cu - kDrehpunkt * e1n);
          if (e0 >= e1n) {
            e1 = kStahlGrenze;
            e0 += st;
            if (e0 > kStahlGrenze) return kstb::kKeinGleichgewicht;
            gehoben = gesenkt = false;
          } else {
            e1 = e1n;
            schlicht = e1n >= 0.0 && e1n == von - st;
          }
        }
        lauf = schlicht ? (lauf < 0 ? lauf - 1 : -1) : 0;
        if (lauf <= -kSuchLauf && senken_ok) {
          lauf = 0;
          std::int64_t r = 0;
          zyklus += phase_vorspulen(s, gedaechtnis, k, false, fein_variante, n_ed, st, von, e0, e1,
                                    kstb::kZyklenGrenze - zyklus, e1, r);
          if (r != 0) return r;
        }
        continue;
      }
    }
    // Accepted. The first pass tested is the ultimate state for N: a moment
    // still short of the target there is beyond the resistance.
    if (!abgelehnt && k.mi < m_abs - toleranz) return kstb::kKeinGleichgewicht;
    return 0;
  }
}

struct Werkstoff {
  double ecm = 0, fctm = 0, es = 0;
  Werkstoff() {
    STB_ECM(ecm);
    STB_FCTM(fctm);
    STB_ESTAHL(es);
  }
};

// One-way walk of the yield and ultimate moments (step 0.0005 per mille).
void grenzmoment(bool bruch, const std::int64_t& typ, const std::int64_t& n, const double* as, const double* d,
                 const double& bw, const double& h, const double& bo, const double& ho, const double& bu,
                 const double& hu, const double& n_ed, double& m, double& kappa, double& e1, double& e0,
                 std::int64_t& ierr) {
  double fyd = 0, es = 0;
  STB_FYD(fyd);
  STB_ESTAHL(es);
  double y = 0, eps_ud = 0;
  STB_EPSS(y, eps_ud);
  const double eps_yd = 1000.0 * fyd / es, cu = eps_cu();
  m = kappa = 0.0;
  ierr = 0;
  const Schnitt s(typ, bw, h, bo, ho, bu, hu, n, as, d, false);
  Kraefte k(s.n);
  e0 = cu;
  e1 = bruch ? eps_ud : eps_yd;
  bool gehoben = false, gesenkt = false;
  for (;;) {
    if (const std::int64_t r = k.rechnen(s, e0, e1); r != 0) {
      ierr = r;
      return;
    }
    if (n_ed > k.ni) {
      if (gesenkt) break;
      gehoben = true;
      e0 += 0.0005;
      if (e0 > 0.0) {
        ierr = kstb::kKeinFliessen;
        return;
      }
    } else {
      if (gehoben) break;
      gesenkt = true;
      e1 = std::max(kDruckGrenze, std::max(e1 - 0.0005, e0));
      if (e1 < 0.0) e0 = std::max(e0, cu - kDrehpunkt * e1);
      if (bruch ? e0 >= e1 : e0 > e1) {
        ierr = kstb::kKeinBruch;
        return;
      }
    }
  }
  m = k.mi;
  kappa = (e1 - e0) / s.d[0] / 1000.0;
}

}  // namespace

namespace kstb {
std::int64_t mriss_fehler() { return g_mriss_fehler; }
}  // namespace kstb

void STB_ITERATION_GG_GERISSEN(const std::int64_t& typ, const double& n_ed, const double& m_ed, const double& bw,
                               const double& h, const double& bo, const double& ho, const double& bu, const double& hu,
                               const std::int64_t& n, const double* as, const double* d, double& e0, double& e1,
                               double* fs, double* fc, double* zc, double& ni, double& mi, double& ms, double& kappa,
                               double& ea, double& ei, std::int64_t& ierr) {
  const Schnitt s(typ, bw, h, bo, ho, bu, hu, n, as, d, m_ed < -kKeinMoment);
  kappa = 0.0;
  ierr = n_pruefen(s, n_ed);
  if (ierr != 0) return;
  Kraefte k(s.n, fs, fc, zc);
  ierr = laufen(s, n_ed, std::fabs(m_ed), 0.05, 0.005, 0.1, false, k, e0, e1);
  ni = k.ni;
  mi = k.mi;
  ms = k.ms;
  ea = k.ea;
  ei = k.ei;
  if (ierr == 0) kappa = std::fabs(e1 - e0) / s.d[0];
}

void STB_MRISS(const std::int64_t& typ, const std::int64_t& n, const double* as, const double* d, const double& bw,
               const double& h, const double& bo, const double& ho, const double& bu, const double& hu,
               const double& n_ed, double& mcr, double& kappa_cr, double& e_unten, double& e_oben, double& zs,
               double& ea_i, double& ei_i) {
  const Werkstoff w;
  double gs = 0, gc = 0;
  STB_GET_GAMMAS(gs);
  STB_GET_GAMMAC(gc);
  double a = 0, i = 0, s = 0;
  STB_I_QUERSCHNITT(typ, bw, h, bo, ho, bu, hu, zs, a, i, s);
  const double ne = w.es / w.ecm;
  double zsi = 0, ai = 0, ii = 0;
  STB_I_IDEELL_LAGEN(n, as, d, ne, zs, a, i, zsi, ai, ii);
  const double sn = n_ed / ai;
  // The bottom fibre reaches fctm: section modulus about the bottom edge.
  mcr = (1000.0 * w.fctm - sn) * ii / (h - zsi);
  auto& kw = STB_KERNWERTE;
  kw.m_riss = mcr;
  kw.n_riss = n_ed;
  const double k = mcr / ii;
  e_oben = (sn - k * zsi) / w.ecm;
  e_unten = (sn + k * (h - zsi)) / w.ecm;
  kappa_cr = (e_unten - e_oben) / h;
  for (std::int64_t j = 0; j < n && j < 6; ++j) {
    const std::size_t l = static_cast<std::size_t>(j + 1);
    kw.sigma_vor[l] = ne * (sn + k * (d[j] - zsi)) / 1000.0;
    kw.eps_riss[l] = 1000.0 * kw.sigma_vor[l] / w.es;
    kw.sigma_riss[l] = 0.0;
    kw.eps_nach[l] = 0.0;
  }
  const double eins = 1.0;
  STB_SET_GAMMAS(eins);
  STB_SET_GAMMAC(eins);
  const Schnitt sch(typ, bw, h, bo, ho, bu, hu, n, as, d, mcr < -kKeinMoment);
  Kraefte kr(sch.n);
  double e0 = 0, e1 = 0;
  g_mriss_fehler = n_pruefen(sch, n_ed);
  if (g_mriss_fehler == 0) g_mriss_fehler = laufen(sch, n_ed, std::fabs(mcr), 0.05, 0.005, 0.1, false, kr, e0, e1);
  STB_SET_GAMMAS(gs);
  STB_SET_GAMMAC(gc);
  for (std::int64_t j = 0; j < n && j < 6; ++j) {
    const std::size_t l = static_cast<std::size_t>(j + 1);
    const std::int64_t q = sch.gespiegelt ? n - 1 - j : j;
    const double f = g_mriss_fehler == 0 ? kr.fs[q] : 0.0;
    kw.sigma_riss[l] = as[j] > 0.001 ? 10.0 * f / as[j] : 0.0;
    kw.eps_nach[l] = 1000.0 * kw.sigma_riss[l] / w.es;
  }
  ea_i = w.ecm * ai;
  ei_i = w.ecm * ii;
  kw.e_oben_riss = e_oben;
  kw.e_unten_riss = e_unten;
  kw.kappa_riss = kappa_cr;
  kw.zi = zsi;
  kw.zs = zs;
}

void STB_MFLIESS(const std::int64_t& typ, const std::int64_t& n, const double* as, const double* d, const double& bw,
                 const double& h, const double& bo, const double& ho, const double& bu, const double& hu,
                 const double& n_ed, double& m, double& kappa, double& e1, double& e0, std::int64_t& ierr) {
  grenzmoment(false, typ, n, as, d, bw, h, bo, ho, bu, hu, n_ed, m, kappa, e1, e0, ierr);
}

void STB_MBRUCH(const std::int64_t& typ, const std::int64_t& n, const double* as, const double* d, const double& bw,
                const double& h, const double& bo, const double& ho, const double& bu, const double& hu,
                const double& n_ed, double& m, double& kappa, double& e1, double& e0, std::int64_t& ierr) {
  grenzmoment(true, typ, n, as, d, bw, h, bo, ho, bu, hu, n_ed, m, kappa, e1, e0, ierr);
}

void STB_ITERATION_GLEICHGEWICHT(const std::int64_t& typ, const double& n_ed, const double& m_ed, const double& bw,
                                 const double& h, const double& bo, const double& ho, const double& bu,
                                 const double& hu, const std::int64_t& n, const double* as, const double* d,
                                 double& e0, double& e1, double* fs, double* fc, double* zc, double& ni, double& mi,
                                 double& ms, double& kappa, double& eps_s, double& zi, double& ea, double& ei,
                                 std::int64_t& ierr, std::int64_t& gerissen) {
  ierr = 0;
  ei = 0.0;
  const Schnitt s(typ, bw, h, bo, ho, bu, hu, n, as, d, m_ed < -kKeinMoment);
  double mcr = std::fabs(m_ed), zs = 0, eai = 0, eii = 0;
  STB_MRISS(s.typ, s.n, s.as.data(), s.d.data(), s.bw, s.h, s.bo, s.ho, s.bu, s.hu, n_ed, mcr, kappa, e1, e0, zs, eai,
            eii);
  if (kstb::mriss_fehler() == kstb::kAbbruch) {
    ierr = kstb::kAbbruch;
    return;
  }
  gerissen = 0;
  const Werkstoff w;
  const double eps_cr = 1000.0 * w.fctm / w.ecm;
  ierr = n_pruefen(s, n_ed);
  if (ierr != 0) return;
  Kraefte k(s.n, fs, fc, zc);
  ierr = laufen(s, n_ed, std::fabs(m_ed), 0.0001, 0.00002, 0.01, true, k, e0, e1);
  ni = k.ni;
  mi = k.mi;
  ms = k.ms;
  zi = k.zi;
  ea = k.ea;
  ei = k.ei;
  if (ierr != 0) return;
  gerissen = (e1 >= eps_cr || e0 >= eps_cr) ? 1 : 0;
  kappa = std::fabs(e1 - e0) / s.d[0];
  eps_s = e0 + (e1 - e0) / s.d[0] * k.zs;
  if (e0 > 0.0 || e1 > 0.0) {
    ea = std::min(eai, ea);
    ei = std::min(eii, ei);
  }
}

void STB_MKAPPA_LINIE_RECHNEN(const std::int64_t& typ, const double& n_ed, const double& bw, const double& h,
                              const double& bo, const double& ho, const double& bu, const double& hu,
                              const std::int64_t& n, const double* as, const double* d, double* tabelle,
                              std::int64_t& zeilen, std::int64_t& ierr) {
  const std::int64_t r = zeilen;
  zeilen = 0;
  ierr = 0;
  const Schnitt s(typ, bw, h, bo, ho, bu, hu, n, as, d, false);
  Kraefte k(s.n);
  const double cu = eps_cu();
  double basis = cu, e0 = cu, e1 = kStahlGrenze, kl = 0.0, ds = -9999.0;
  bool gehoben = false, gesenkt = false;
  auto feld = [&](std::int64_t zeile, int spalte) -> double& { return tabelle[(spalte - 1) * r + (zeile - 1)]; };
  for (;;) {
    if (const std::int64_t e = k.rechnen(s, e0, e1); e != 0) {
      ierr = e;
      return;
    }
    if (e0 > 0.0) break;
    bool punkt = false;
    if (n_ed > k.ni) {
      if (gesenkt) {
        punkt = true;
      } else {
        gehoben = true;
        basis += 0.005;
        e0 = basis;
      }
    } else {
      if (gehoben) {
        punkt = true;
      } else {
        gesenkt = true;
        e1 = std::max(kDruckGrenze, std::max(e1 - 0.005, e0));
        if (e1 < 0.0) e0 = std::max(e0, cu - kDrehpunkt * e1);
        if (!(e0 < e1)) {
          basis += 0.005;
          e0 = basis;
          e1 = kStahlGrenze;
          gehoben = gesenkt = false;
        }
      }
    }
    if (!punkt) continue;
    const double kk = (e1 - e0) / s.d[0];
    if (std::fabs(kk - kl) >= ds) {
      ++zeilen;
      feld(zeilen, 1) = k.mi;
      feld(zeilen, 2) = kk;
      feld(zeilen, 3) = e1;
      feld(zeilen, 4) = e0;
      kl = kk;
      ds = feld(1, 2) / 30.0;
    }
    if (zeilen >= r - 1) break;
    gehoben = gesenkt = false;
  }
  ++zeilen;
  for (int c = 1; c <= 4; ++c) feld(zeilen, c) = 0.0;
}

void STB_KAPPA(const double& m, const double& mcr, const double& kappa_cr, const double& my, const double& kappa_y,
               const double& mu, const double& kappa_u, double& kappa) {
  // A segment of no length ends at its end value.
  if (m <= mcr)
    kappa = mcr != 0.0 ? m * kappa_cr / mcr : kappa_cr;
  else if (m >= my)
    kappa = mu != my ? kappa_y + (m - my) * (kappa_u - kappa_y) / (mu - my) : kappa_u;
  else
    kappa = my != mcr ? kappa_cr + (m - mcr) * (kappa_y - kappa_cr) / (my - mcr) : kappa_y;
}

void STB_ITERATION_KAPPA(const std::int64_t& typ, const double& n_ed, const double& m_ed, const double& bw,
                         const double& h, const double& bo, const double& ho, const double& bu, const double& hu,
                         const std::int64_t& n, const double* as, const double* d, double& kappa, double& ea,
                         double& ei, std::int64_t& ierr, std::int64_t& gerissen) {
  ierr = 0;
  const Schnitt s(typ, bw, h, bo, ho, bu, hu, n, as, d, m_ed < -kKeinMoment);
  const double m_abs = std::fabs(m_ed);
  double mcr = 0, eu = 0, eo = 0, zs = 0, eai = 0, eii = 0;
  STB_MRISS(s.typ, s.n, s.as.data(), s.d.data(), s.bw, s.h, s.bo, s.ho, s.bu, s.hu, n_ed, mcr, kappa, eu, eo, zs, eai,
            eii);
  ea = eai;
  ei = eii;
  if (mcr >= m_abs) {
    // Uncracked: the curvature of the transformed section under M.
    kappa = m_abs / eii;
    return;
  }
  if (kstb::mriss_fehler() == kstb::kAbbruch) {
    ierr = kstb::kAbbruch;
    GKBEEP();
    return;
  }
  gerissen = 1;
  std::vector<double> fs(static_cast<std::size_t>(std::max<std::int64_t>(s.n, 1)));
  double fc[4] = {}, zc[4] = {}, ni = 0, mi = 0, ms = 0, k = 0, eaw = 0, eiw = 0, e0 = 0, e1 = 0;
  const double kein = 0.0;  // the working section is already turned
  STB_ITERATION_GG_GERISSEN(s.typ, n_ed, m_abs + kein, s.bw, s.h, s.bo, s.ho, s.bu, s.hu, s.n, s.as.data(), s.d.data(),
                            e0, e1, fs.data(), fc, zc, ni, mi, ms, k, eaw, eiw, ierr);
  if (ierr > 0) {
    GKBEEP();
    return;
  }
  if (e0 <= 0.0 && e1 <= 0.0) {
    ea = eai;
    ei = eii;
  } else if (e0 >= 0.0 && e1 >= 0.0) {
    ea = std::min(eai, eaw);
    ei = std::max(0.01 * eii, std::min(eii, eiw));
  } else {
    ea = std::min(eai, eaw);
    ei = std::min(eii, eiw);
  }
  kappa = std::fabs(e1 - e0) / s.d[0];
}
