// Bending design of random rectangles and T sections against an independent
// fibre peer: time per design, force evaluations per design, the largest
// gap in the tension reinforcement; the cost of the Escape poll and of the
// fine equilibrium iteration. Usage: bench_section_bench [designs [file]];
// with a file, every design's result is written there in hexadecimal (to
// compare two builds bit for bit).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "core/base/abbruch.h"
#include "design/betonwerte.h"
#include "design/biegebemessung.h"
#include "design/dehnungsebene.h"
#include "design/gleichgewicht.h"
#include "design/stahlwerte.h"
#include "design/stb_zustand.h"

namespace {

using Uhr = std::chrono::steady_clock;

struct Fall {
  std::int64_t typ, klasse, gesetz;
  double bw, h, bo, ho, d1, n, m;
};

// The peer: 200 concrete fibres, parabola-rectangle with n = 2, steel law
// 1 (elastic-plastic) or 2 (hardening to ftk/gamma_s at 25 per mille), the
// plane found by 60 bisection steps along the pivot path.
struct Peer {
  double fcd, ec2 = -2.0, ecu = -3.5, fyd, ftd, es = 200000.0;
  int gesetz;
  double sig_c(double e) const {
    if (e >= 0) return 0;
    if (e <= ec2) return -fcd;
    const double r = 1 - e / ec2;
    return -fcd * (1 - r * r);
  }
  double sig_s(double e) const {
    const double ey = fyd / es * 1000;
    if (std::fabs(e) <= ey) return es * e / 1000;
    const double s = gesetz == 2 ? fyd + (ftd - fyd) * (std::fabs(e) - ey) / (25 - ey) : fyd;
    return e > 0 ? s : -s;
  }
  // Plane along the pivot path, t in [0, 2]: 0..1 e1 = 25, e0 0 -> ecu;
  // 1..2 e0 = ecu, e1 25 -> 0.
  void ebene(double t, double& e0, double& e1) const {
    if (t <= 1) {
      e1 = 25;
      e0 = ecu * t;
    } else {
      e0 = ecu;
      e1 = 25 * (2 - t);
    }
  }
  // Concrete force (kN) and its moment about layer 1 (kNm, positive for
  // compression above it).
  void beton(const Fall& f, double e0, double e1, double& fc, double& mc) const {
    fc = mc = 0;
    const int k = 200;
    const double dz = f.h / k;
    for (int i = 0; i < k; ++i) {
      const double z = (i + 0.5) * dz;
      const double b = (f.typ == 2 && z < f.ho) ? f.bo : f.bw;
      const double s = sig_c(e0 + (e1 - e0) * z / f.d1);
      const double df = s * b * dz * 1000;
      fc += df;
      mc += -df * (f.d1 - z);
    }
  }
  // As of layer 1, or -1 when the peer has no bending plane.
  double bemessen(const Fall& f, double zs) const {
    const double meds = f.m - (f.d1 - zs) * f.n;
    double lo = 0, hi = 2, fc = 0, mc = 0, e0 = 0, e1 = 0;
    ebene(hi, e0, e1);
    beton(f, e0, e1, fc, mc);
    if (mc < meds) return -1;
    ebene(lo, e0, e1);
    beton(f, e0, e1, fc, mc);
    if (mc > meds) return -1;
    for (int i = 0; i < 60; ++i) {
      const double t = (lo + hi) / 2;
      ebene(t, e0, e1);
      beton(f, e0, e1, fc, mc);
      (mc < meds ? lo : hi) = t;
    }
    ebene(hi, e0, e1);
    beton(f, e0, e1, fc, mc);
    const double as = (f.n - fc) / sig_s(e1) * 10;
    return as > 0 ? as : -1;
  }
};

void material(const Fall& f) {
  std::int64_t norm = 4;
  STB_SET_NORM(norm);
  STB_SET_MATERIAL(f.klasse, 500, 0, f.gesetz, 1.5, 1.15, 0);
}

}  // namespace

int main(int argc, char** argv) {
  const int anzahl = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
  std::mt19937_64 rng(31);
  std::uniform_real_distribution<double> u(0, 1);
  const std::int64_t klassen[] = {20, 25, 30, 35, 40, 45, 50};
  std::vector<Fall> faelle;
  for (int i = 0; i < anzahl; ++i) {
    Fall f{};
    f.typ = u(rng) < 0.5 ? 1 : 2;
    f.klasse = klassen[static_cast<int>(u(rng) * 7) % 7];
    f.gesetz = u(rng) < 0.5 ? 1 : 2;
    f.bw = 0.2 + 0.3 * u(rng);
    f.h = 0.3 + 0.7 * u(rng);
    f.bo = f.typ == 2 ? f.bw + 0.2 + 1.0 * u(rng) : 0;
    f.ho = f.typ == 2 ? 0.1 + 0.1 * u(rng) : 0;
    f.d1 = f.h - 0.05;
    material(f);
    double fcd = 0;
    STB_FCD(fcd);
    const double a = f.bw * f.h + (f.typ == 2 ? (f.bo - f.bw) * f.ho : 0);
    const double squash = a * fcd * 1000;
    const double mu = 0.02 + 0.28 * u(rng);
    f.n = -0.4 * squash * u(rng) + (u(rng) < 0.1 ? 0.05 * squash * u(rng) : 0);
    f.m = mu * f.bw * f.d1 * f.d1 * fcd * 1000;
    faelle.push_back(f);
  }
  // Kernel.
  std::vector<double> as_kern(faelle.size(), -1), e0_kern(faelle.size()), e1_kern(faelle.size());
  std::FILE* ergebnisse = argc > 2 ? std::fopen(argv[2], "w") : nullptr;
  kstb::kraefte_aufrufe = 0;
  double t_kern = 0;
  std::int64_t fehler = 0;
  for (std::size_t i = 0; i < faelle.size(); ++i) {
    const Fall& f = faelle[i];
    material(f);
    double xi = 0.617, e0 = 0, e1 = 0, zi = 0, ni = 0, mi = 0, ms = 0;
    double as[2] = {}, d[2] = {f.d1, 0.05}, fs[2] = {}, fc[4] = {}, zc[4] = {};
    std::int64_t ierr = 0;
    const auto t0 = Uhr::now();
    STB_BIEGEBEM(0, f.typ, xi, e0, e1, f.n, f.m, f.bw, f.h, f.bo, f.ho, 0, 0, 2, as, d, fs, fc, zc, zi, ni, mi, ms,
                 ierr);
    t_kern += std::chrono::duration<double>(Uhr::now() - t0).count();
    if (ierr != 0) ++fehler;
    if (ergebnisse)
      std::fprintf(ergebnisse, "%zu %lld %a %a %a %a %a %a %a %a\n", i, static_cast<long long>(ierr), as[0], as[1], e0,
                   e1, xi, ni, mi, zi);
    // Only designs with tension steel alone are compared.
    if (ierr == 0 && as[1] == 0.0 && e0 < 0 && e1 > 0) as_kern[i] = as[0];
    e0_kern[i] = e0;
    e1_kern[i] = e1;
  }
  const double aufrufe = double(kstb::kraefte_aufrufe) / double(faelle.size());
  // Peer.
  double t_peer = 0, luecke = 0, luecke_abs = 0;
  std::size_t verglichen = 0;
  for (std::size_t i = 0; i < faelle.size(); ++i) {
    const Fall& f = faelle[i];
    material(f);
    Peer p{};
    STB_FCD(p.fcd);
    STB_FYD(p.fyd);
    p.ftd = 525.0 / 1.15;
    p.gesetz = static_cast<int>(f.gesetz);
    const double at = f.typ == 2 ? (f.bo - f.bw) * f.ho : 0, aw = f.bw * f.h;
    const double zs = (at * f.ho / 2 + aw * f.h / 2) / (at + aw);
    const auto t0 = Uhr::now();
    const double as = p.bemessen(f, zs);
    t_peer += std::chrono::duration<double>(Uhr::now() - t0).count();
    if (as > 0 && as_kern[i] > 0) {
      ++verglichen;
      // Relative gaps of small areas (a difference of two large forces)
      // say little: relative from 2 cm² on, absolute for all.
      luecke_abs = std::max(luecke_abs, std::fabs(as_kern[i] - as));
      const double g = as >= 2.0 ? std::fabs(as_kern[i] - as) / as : 0.0;
      if (g > luecke && std::getenv("SECTION_BENCH_DETAIL"))
        std::printf("  gap %.3f: design %zu typ=%lld law=%lld fcd=%.6f fyd=%.6f bw=%.6f h=%.6f bo=%.6f ho=%.6f d1=%.6f "
                    "N=%.6f M=%.6f ke0=%.6f ke1=%.6f: kernel %.4f, peer %.4f cm2\n",
                    g, i, static_cast<long long>(f.typ), static_cast<long long>(f.gesetz), p.fcd, p.fyd, f.bw, f.h,
                    f.bo, f.ho, f.d1, f.n, f.m, e0_kern[i], e1_kern[i], as_kern[i], as);
      luecke = std::max(luecke, g);
    }
  }
  // Escape poll against one force evaluation.
  const int polls = 10000000;
  auto t0 = Uhr::now();
  int gesehen = 0;
  for (int i = 0; i < polls; ++i) gesehen += kbase::escape_abholen() ? 1 : 0;
  const double t_poll = std::chrono::duration<double>(Uhr::now() - t0).count() / polls;
  const double t_kraefte = t_kern / double(kstb::kraefte_aufrufe);
  // Fine equilibrium iteration.
  {
    std::int64_t norm = 4;
    STB_SET_NORM(norm);
    STB_SET_MATERIAL(30, 500, 0, 1, 1.5, 1.15, 0);
  }
  const double as2[2] = {5, 5}, d2[2] = {0.45, 0.05};
  double fs[2], fc[4], zc[4], e0 = 0, e1 = 0, ni = 0, mi = 0, ms = 0, kappa = 0, eps = 0, zi = 0, ea = 0, ei = 0;
  std::int64_t ierr = 0, ger = 0;
  t0 = Uhr::now();
  kstb::kraefte_aufrufe = 0;
  const int fein = 5;
  for (int i = 0; i < fein; ++i) {
    STB_ITERATION_GLEICHGEWICHT(1, -200, 60.0 + 20 * i, 0.3, 0.5, 0, 0, 0, 0, 2, as2, d2, e0, e1, fs, fc, zc, ni, mi,
                                ms, kappa, eps, zi, ea, ei, ierr, ger);
    if (ergebnisse)
      std::fprintf(ergebnisse, "fine %lld %lld %a %a %a %a %a %a\n", static_cast<long long>(ierr),
                   static_cast<long long>(ger), e0, e1, ni, mi, kappa, ei);
  }
  const double t_fein = std::chrono::duration<double>(Uhr::now() - t0).count() / fein;
  const std::int64_t aufrufe_fein = kstb::kraefte_aufrufe;
  if (ergebnisse) std::fclose(ergebnisse);
  std::printf("section kernel: %d designs (rectangles and T, C20-C50, laws 1 and 2), %lld without design\n", anzahl,
              static_cast<long long>(fehler));
  std::printf("  kernel  %.3f ms a design, %.0f force evaluations a design\n", 1000 * t_kern / anzahl, aufrufe);
  std::printf("  peer    %.3f ms a design (200 fibres, 60 bisection steps), ratio %.1f\n", 1000 * t_peer / anzahl,
              t_kern / t_peer);
  std::printf("  largest As gap %.2f %% (As >= 2 cm²), %.3f cm² absolute, over %zu designs compared\n",
              100 * luecke, luecke_abs, verglichen);
  std::printf("  Escape poll %.1f ns, %.2f %% of a force evaluation (%.2f us)%s\n", 1e9 * t_poll,
              100 * t_poll / t_kraefte, 1e6 * t_kraefte, gesehen ? " (Escape seen)" : "");
  std::printf("  fine equilibrium iteration %.3f s a call, %.0f force evaluations a call\n", t_fein,
              double(aufrufe_fein) / fein);
  return 0;
}
