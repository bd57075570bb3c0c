// The strain-plane iteration of the biaxial bending unit: Newton steps with
// the system matrix of the iteration kind towards the plane whose internal
// forces balance N, My, Mz, the strain checks and, in the design kinds, the
// raising of bars. Works on the calculation copy prepared by SB_RECHNEN.
#include <chrono>
#include <cmath>

#include "core/base/abbruch.h"
#include "design/schiefe_biegung.h"

namespace ksb {
namespace {

constexpr double kGrad = 0.01745329251994;

void flaggen(int von, int bis) {
  for (int k = von; k <= bis; ++k) SB_EINHEIT.erg.meldung[std::size_t(k)] = 1;
}

}  // namespace
}  // namespace ksb

void SB_LASTVEKTOR(SbVektor &r) {
  const auto &rz = SB_EINHEIT.rz;
  const double a = SB_EINHEIT.par.neigung * ksb::kGrad;
  r = {rz.n_last, rz.last_y * rz.n_last - rz.mz * std::cos(a) - rz.my * std::sin(a),
       rz.last_z * rz.n_last + rz.my * std::cos(a) - rz.mz * std::sin(a)};
}

int SB_STARTEBENE(const SbVektor &r, SbVektor &p) {
  auto &u = SB_EINHEIT;
  SbMatrix g, m3;
  SB_POLYGON_MOMENTE(u.rz.y.data(), u.rz.z.data(), u.rz.n, 2, g, m3);
  // The block's Ecm is already in calculation units (kN/dm²): the start
  // plane is the elastic one of the gross concrete.
  for (int i = 0; i < 3; ++i) p[std::size_t(i)] = r[std::size_t(i)] * 10.0 / (u.rz.ecm * kSbSpannung);
  if (SB_CRAMER(g, p) != 0) return 1;
  u.erg.kappa_y1 = std::fabs(kSbLaenge * p[2]);
  u.erg.kappa_z1 = std::fabs(kSbLaenge * p[1]);
  return 0;
}

void SB_DEHNUNG_EXTREMA(const SbVektor &p, const std::int64_t &n, const double *y, const double *z, double &gross,
                        double &klein) {
  gross = klein = 0.0;
  for (std::int64_t k = 0; k < n; ++k) {
    const double e = p[0] + p[1] * y[k] + p[2] * z[k];
    if (k == 0 || e > gross) gross = e;
    if (k == 0 || e < klein) klein = e;
  }
}

namespace ksb {
namespace {

void extrema_staebe(const SbVektor &p, double &gross, double &klein) {
  const auto &u = SB_EINHEIT;
  gross = klein = 0.0;
  for (std::int64_t j = 0; j < u.m; ++j) {
    const auto &s = u.stab[std::size_t(j)];
    const double e = p[0] + p[1] * s.y * kSbLaenge + p[2] * s.z * kSbLaenge;
    if (j == 0 || e > gross) gross = e;
    if (j == 0 || e < klein) klein = e;
  }
}

void extrema_rand(const SbVektor &p, double &gross, double &klein) {
  const auto &rz = SB_EINHEIT.rz;
  SB_DEHNUNG_EXTREMA(p, rz.n, rz.y.data(), rz.z.data(), gross, klein);
}

}  // namespace
}  // namespace ksb

void SB_SICHERHEITSFAKTOR(const double &eps) {
  auto &u = SB_EINHEIT;
  if (u.par.norm_neu != 0) {
    u.rz.sicherheit = u.par.sicherheit_last;
    return;
  }
  const double a3 = 3.0 * kSbDehnung;
  if (eps >= a3)
    u.rz.sicherheit = 1.75;
  else if (eps > 0.0)
    u.rz.sicherheit = 1.75 + 0.35 * (1.0 - eps / a3);
  else
    u.rz.sicherheit = 2.1;
}

namespace ksb {
namespace {

// Compression beyond the code's limit: the strain at the pivot (at
// (1 - εc2/εcu) of the depth from the more compressed edge) below εc2.
bool ueberdrueckt(double gross, double klein) {
  const auto &rz = SB_EINHEIT.rz;
  return klein < rz.eps_cu + gross * (rz.eps_c2 - rz.eps_cu) / rz.eps_c2;
}

}  // namespace
}  // namespace ksb

int SB_ITERATIONSSCHRITT(const SbVektor &r_ext, SbVektor &p, SbVektor &r_int) {
  auto &rz = SB_EINHEIT.rz;
  SbMatrix k;
  ksb::kraefte(p, SB_EINHEIT.par.iterationsart, r_int, k);
  SbVektor r;
  for (int i = 0; i < 3; ++i) r[std::size_t(i)] = r_ext[std::size_t(i)] - r_int[std::size_t(i)];
  rz.norm_r = std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
  rz.norm_e = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
  rz.norm_d = rz.norm_e - rz.norm_e_alt;
  SbVektor b;
  SB_MATVEK(k, p, b);
  for (int i = 0; i < 3; ++i) b[std::size_t(i)] += r[std::size_t(i)];
  if (SB_CRAMER(k, b) != 0) return 1;
  p = b;
  return 0;
}

namespace ksb {
namespace {

void vormerken() {
  auto &rz = SB_EINHEIT.rz;
  rz.norm_r_alt = rz.norm_r;
  rz.norm_e_alt = rz.norm_e;
  rz.norm_d_alt = rz.norm_d;
}

// Raises every bar; 1 when one cannot be raised (design kind 2).
int alle_erhoehen() {
  auto &u = SB_EINHEIT;
  for (std::int64_t j = 0; j < u.m; ++j) {
    auto &s = u.stab[std::size_t(j)];
    if (SB_BEWEHRUNG_ERHOEHEN(s.wert, s.max) != 0) return 1;
  }
  u.rz.bew_geaendert = true;
  return 0;
}

}  // namespace
}  // namespace ksb

int SB_DEHNUNGEN_PRUEFEN(const SbVektor &p) {
  using namespace ksb;
  auto &u = SB_EINHEIT;
  auto &rz = u.rz;
  const double a = kSbDehnung;
  double gu = 0, kv = 0, bmax = 0, bmin = 0;
  extrema_rand(p, gu, kv);
  extrema_staebe(p, bmax, bmin);
  const bool zug = kv > 0.0 && gu > 0.0;
  switch (u.par.bemessungsart) {
    case 1: {
      if (kv < 0.0 && kv < rz.eps_cu) {
        if (rz.zuggrenze > 0.0) {
          rz.zuggrenze = 0.0;
          flaggen(41, 41);
          rz.bew_geaendert = true;
          return 0;
        }
        flaggen(1, 1);
        flaggen(8, 9);
        return 1;
      }
      rz.bew_geaendert = false;
      if (gu < 0.0 && kv < 0.0 && ueberdrueckt(gu, kv)) {
        flaggen(2, 3);
        return 1;
      }
      if (u.m > 0 && bmax > 0.0 && bmax > rz.eps_su) {
        flaggen(4, 4);
        return 1;
      }
      SB_SICHERHEITSFAKTOR(bmax);
      if (zug && u.m > 0) {
        if (bmin > rz.eps_yd) {
          flaggen(7, 9);
          return 1;
        }
        if (bmax > rz.eps_su - 2.0 / 3.0 * bmin) {
          flaggen(5, 6);
          flaggen(8, 9);
          return 1;
        }
      }
      return 0;
    }
    case 2: {
      if (kv < 0.0 && kv < rz.eps_cu) return alle_erhoehen();
      if (gu < 0.0 && kv < 0.0 && ueberdrueckt(gu, kv)) return alle_erhoehen();
      rz.bew_geaendert = false;
      if (bmax > 0.0 && bmax > rz.eps_su) return alle_erhoehen();
      SB_SICHERHEITSFAKTOR(bmax);
      if (zug && (bmin > rz.eps_yd || bmax > rz.eps_su - 2.0 / 3.0 * bmin)) return alle_erhoehen();
      return 0;
    }
    default: {
      rz.bew_geaendert = false;
      const double w = kv < 0.0 && gu > 0.0 ? bmax : gu;
      SB_SICHERHEITSFAKTOR(w);
      // Raises the bars that pass the test; true when all tried are at
      // their maximum.
      auto auswahl = [&](auto &&test) {
        int n = 0, i = 0;
        for (std::int64_t j = 0; j < u.m; ++j) {
          auto &s = u.stab[std::size_t(j)];
          const double e = p[0] + p[1] * s.y * kSbLaenge + p[2] * s.z * kSbLaenge;
          if (!test(e)) continue;
          ++n;
          SB_BEWEHRUNG_ERHOEHEN(s.wert, s.max);
          if (rz.max_erreicht) ++i;
        }
        return i > 0 && i == n;
      };
      if (w > rz.eps_su && kv < 0.0 && w >= 1.5 * a - kv) {
        if (auswahl([&](double e) { return e > rz.stahlgrenze; })) {
          if (!rz.meldung_einmal) {
            flaggen(29, 34);
            rz.meldung_einmal = true;
          }
          if (rz.stahlgrenze < 0.0) {
            rz.stahlgrenze = 0.0;
            flaggen(12, 16);
            return 1;
          }
          rz.stahlgrenze -= 0.2 * a;
        }
      }
      if (kv <= rz.eps_cu && w >= 3.0 * a && w < 1.5 * a - kv) {
        double ss = 0.0;
        if (auswahl([&](double e) {
              SB_SIG_STAHL(e, ss);
              return ss >= 0.01 * rz.fyd;
            })) {
          flaggen(22, 28);
          return 1;
        }
      }
      const bool alle = (w > 0.0 && kv > 0.0 && w >= rz.eps_su - 2.0 / 3.0 * kv) ||
                        (w < 3.0 * a && kv <= rz.eps_cu && w >= 0.0) || (w < 0.0 && kv < 0.0 && ueberdrueckt(gu, kv)) ||
                        kv >= rz.eps_yd;
      if (alle) {
        alle_erhoehen();
        if (rz.max_erreicht) {
          flaggen(17, 21);
          return 1;
        }
      }
      return 0;
    }
  }
}

namespace ksb {
namespace {

void lasten_anpassen(SbVektor &r_ext) {
  auto &u = SB_EINHEIT;
  auto &rz = u.rz;
  if (u.par.berechnungsart != 1) return;
  if (std::fabs(rz.lastfaktor - rz.sicherheit) > 1e-5) {
    for (auto &x : r_ext) x *= rz.sicherheit / rz.lastfaktor;
    rz.lastfaktor = rz.sicherheit;
  }
}

}  // namespace

void schleife() {
  auto &u = SB_EINHEIT;
  auto &rz = u.rz;
  auto &erg = u.erg;
  const auto &par = u.par;
  if (std::fabs(rz.n_last) < 1e-5 && std::fabs(rz.my) < 1e-5 && std::fabs(rz.mz) < 1e-5) return;
  const auto t0 = std::chrono::steady_clock::now();
  rz.lastfaktor = par.sicherheit_last;
  SbVektor &p = rz.ebene;
  SbVektor &r_ext = rz.r_ext;
  for (;;) {  // restart point
    SB_LASTVEKTOR(r_ext);
    int wachstum = 0;
    if (par.berechnungsart == 0)
      for (auto &x : r_ext) x *= rz.lastfaktor;
    if (SB_STARTEBENE(r_ext, p) != 0) return;
    rz.zaehler = 0;
    double bmax = 0, bmin = 0;
    extrema_staebe(p, bmax, bmin);
    SB_SICHERHEITSFAKTOR(bmax);
    if (par.berechnungsart == 1) {
      for (auto &x : r_ext) x *= rz.sicherheit;
      rz.lastfaktor = rz.sicherheit;
    }
    bool neustart = false;
    for (;;) {
      if (kbase::escape_abholen()) return;
      if (SB_ITERATIONSSCHRITT(r_ext, p, rz.r_int) != 0) return;
      ++rz.zaehler;
      if (rz.zaehler == 1) {
        vormerken();
        if (SB_DEHNUNGEN_PRUEFEN(p) != 0) return;
        lasten_anpassen(r_ext);
        if (rz.bew_geaendert) {
          neustart = true;
          break;
        }
        continue;
      }
      const bool divergent = std::fabs(rz.norm_d) > std::fabs(rz.norm_d_alt) && rz.norm_r > rz.norm_r_alt;
      if (divergent || rz.zaehler >= par.max_iterationen) {
        if (divergent && ++wachstum <= 3) {
          vormerken();
          continue;
        }
        // Concrete tension softens the section where it cracks, and Newton's
        // steps can circle there for ever; the cracked section without
        // concrete tension still has its equilibrium: start again without it.
        const bool sicherung_zuerst = par.iterationsart == 1 && !rz.konvsicherung && rz.zaehler < par.max_iterationen;
        if (rz.zuggrenze > 0.0 && !sicherung_zuerst) {
          rz.zuggrenze = 0.0;
          flaggen(42, 42);
          neustart = true;
          break;
        }
        if (rz.zaehler >= par.max_iterationen) {
          flaggen(39, 39);
        } else if (par.iterationsart != 1) {
          flaggen(38, 38);
        } else if (!rz.konvsicherung) {
          rz.konvsicherung = true;
          neustart = true;
          break;
        } else {
          flaggen(37, 37);
        }
        return;
      }
      vormerken();
      wachstum = 0;
      if (SB_DEHNUNGEN_PRUEFEN(p) != 0) return;
      lasten_anpassen(r_ext);
      if (rz.bew_geaendert) {
        neustart = true;
        break;
      }
      if (rz.norm_r <= par.schranke) break;
    }
    if (neustart) continue;
    break;
  }
  // Converged.
  erg.zeit = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  erg.kappa_y2 = std::fabs(kSbLaenge * p[2]);
  erg.kappa_z2 = std::fabs(kSbLaenge * p[1]);
  auto steif = [](double m, double kappa, double ei1) {
    if (kappa <= 1e-20) return ei1;
    return std::min(std::fabs(m / kSbKraft / kappa / kSbLaenge * 0.001), ei1);
  };
  erg.eiy2 = steif(r_ext[2], erg.kappa_y2, erg.eiy1);
  erg.eiz2 = steif(r_ext[1], erg.kappa_z2, erg.eiz1);
  double gu = 0, kv = 0;
  extrema_rand(p, gu, kv);
  erg.gerissen = gu > rz.zuggrenze ? 1 : 0;
}

}  // namespace ksb

int SB_BEWEHRUNG_ERHOEHEN(double &wert, const double &max) {
  auto &u = SB_EINHEIT;
  auto &rz = u.rz;
  rz.bew_geaendert = true;
  const double kappe = u.par.stabeingabe == 0 ? 40.0 : 999.0;
  if (wert >= max || wert >= kappe) {
    if (u.par.bemessungsart == 2) {
      rz.max_erreicht = false;
      ksb::flaggen(35, 36);
      return 1;
    }
    if (u.par.bemessungsart == 3) {
      rz.max_erreicht = true;
      return 0;
    }
  }
  rz.max_erreicht = false;
  if (u.par.stabeingabe != 0) {
    wert += 0.5;
    return 0;
  }
  static constexpr double kReihe[] = {6, 8, 10, 12, 14, 16, 20, 25, 28, 32, 40};
  for (double d : kReihe) {
    if (wert < d - 0.00001) {
      wert = d;
      return 0;
    }
  }
  wert = 40.0;
  return 0;
}
