// Bending design of random rectangles and T sections against an independent
// fibre peer: time per design, force evaluations per design, the largest
// gap in the tension reinforcement; the cost of the Escape poll and of the
// fine equilibrium iteration. Kernel and peer run in paired rounds
// (SECTION_BENCH_ROUNDS, 5; medians); then the kernel once more with the
// walk over every plane of its grid, whose results must equal the searched
// ones bit for bit. Usage: bench_section_bench [designs [file]]; with a file,
// every design's result is written there in hexadecimal (to compare two
// builds bit for bit).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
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

// Everything a design gives back.
struct Ergebnis {
  std::int64_t ierr = 0;
  double xi = 0, e0 = 0, e1 = 0, zi = 0, ni = 0, mi = 0, ms = 0;
  double as[2] = {}, fs[2] = {}, fc[4] = {}, zc[4] = {};
};

double kern_lauf(const std::vector<Fall>& faelle, std::vector<Ergebnis>& aus) {
  double t = 0;
  for (std::size_t i = 0; i < faelle.size(); ++i) {
    const Fall& f = faelle[i];
    material(f);
    Ergebnis& k = aus[i];
    k = Ergebnis{};
    k.xi = 0.617;
    const double d[2] = {f.d1, 0.05};
    const auto t0 = Uhr::now();
    STB_BIEGEBEM(0, f.typ, k.xi, k.e0, k.e1, f.n, f.m, f.bw, f.h, f.bo, f.ho, 0, 0, 2, k.as, d, k.fs, k.fc, k.zc, k.zi,
                 k.ni, k.mi, k.ms, k.ierr);
    t += std::chrono::duration<double>(Uhr::now() - t0).count();
  }
  return t;
}

double peer_lauf(const std::vector<Fall>& faelle, std::vector<double>& as_peer) {
  double t = 0;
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
    as_peer[i] = p.bemessen(f, zs);
    t += std::chrono::duration<double>(Uhr::now() - t0).count();
  }
  return t;
}

// The machine's load average (the benchmark may share it).
std::string last() {
  char zeile[128] = "?";
  if (std::FILE* l = std::fopen("/proc/loadavg", "r")) {
    if (!std::fgets(zeile, sizeof zeile, l)) std::snprintf(zeile, sizeof zeile, "?");
    std::fclose(l);
  }
  std::string t = zeile;
  while (!t.empty() && t.back() == '\n') t.pop_back();
  return t;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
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
  const std::string last_vorher = last();
  // Kernel and peer in paired rounds (the machine may be shared: medians).
  std::FILE* ergebnisse = argc > 2 ? std::fopen(argv[2], "w") : nullptr;
  std::vector<Ergebnis> kern(faelle.size()), schritt(faelle.size());
  std::vector<double> as_peer(faelle.size(), -1), t_kern_runde, t_peer_runde, verhaeltnis;
  const char* runden_text = std::getenv("SECTION_BENCH_ROUNDS");
  const int runden = runden_text ? std::max(1, std::atoi(runden_text)) : 5;
  std::int64_t aufrufe_kern = 0;
  for (int runde = 0; runde < runden; ++runde) {
    kstb::kraefte_aufrufe = 0;
    t_kern_runde.push_back(kern_lauf(faelle, kern));
    if (runde == 0) aufrufe_kern = kstb::kraefte_aufrufe;
    t_peer_runde.push_back(peer_lauf(faelle, as_peer));
    verhaeltnis.push_back(t_kern_runde.back() / t_peer_runde.back());
  }
  const double t_kern = median(t_kern_runde), t_peer = median(t_peer_runde);
  const double aufrufe = double(aufrufe_kern) / double(faelle.size());
  // The same designs by the walk over every plane of the grid: the results
  // must be the same to the last bit.
  kstb::bemessung_jeder_schritt = true;
  kstb::kraefte_aufrufe = 0;
  const double t_schritt = kern_lauf(faelle, schritt);
  const std::int64_t aufrufe_schritt = kstb::kraefte_aufrufe;
  kstb::bemessung_jeder_schritt = false;
  std::size_t abweichend = 0;
  double as_abweichung = 0;
  for (std::size_t i = 0; i < faelle.size(); ++i) {
    if (std::memcmp(&kern[i], &schritt[i], sizeof(Ergebnis)) == 0) continue;
    if (abweichend++ < 10)
      std::printf("  differs from the step walk: design %zu (ierr %lld/%lld, As %a/%a, e0 %a/%a, e1 %a/%a)\n", i,
                  static_cast<long long>(kern[i].ierr), static_cast<long long>(schritt[i].ierr), kern[i].as[0],
                  schritt[i].as[0], kern[i].e0, schritt[i].e0, kern[i].e1, schritt[i].e1);
    as_abweichung = std::max(as_abweichung, std::fabs(kern[i].as[0] - schritt[i].as[0]));
  }
  std::int64_t fehler = 0;
  for (std::size_t i = 0; i < faelle.size(); ++i) {
    const Ergebnis& k = kern[i];
    if (k.ierr != 0) ++fehler;
    if (ergebnisse)
      std::fprintf(ergebnisse, "%zu %lld %a %a %a %a %a %a %a %a\n", i, static_cast<long long>(k.ierr), k.as[0],
                   k.as[1], k.e0, k.e1, k.xi, k.ni, k.mi, k.zi);
  }
  // Gap against the peer; only designs with tension steel alone are compared.
  double luecke = 0, luecke_abs = 0;
  std::size_t verglichen = 0;
  for (std::size_t i = 0; i < faelle.size(); ++i) {
    const Fall& f = faelle[i];
    const Ergebnis& k = kern[i];
    const double as = as_peer[i];
    if (!(k.ierr == 0 && k.as[1] == 0.0 && k.e0 < 0 && k.e1 > 0) || !(as > 0)) continue;
    ++verglichen;
    // Relative gaps of small areas (a difference of two large forces)
    // say little: relative from 2 cm² on, absolute for all.
    luecke_abs = std::max(luecke_abs, std::fabs(k.as[0] - as));
    const double g = as >= 2.0 ? std::fabs(k.as[0] - as) / as : 0.0;
    if (g > luecke && std::getenv("SECTION_BENCH_DETAIL"))
      std::printf("  gap %.3f: design %zu typ=%lld law=%lld bw=%.6f h=%.6f bo=%.6f ho=%.6f d1=%.6f "
                  "N=%.6f M=%.6f ke0=%.6f ke1=%.6f: kernel %.4f, peer %.4f cm2\n",
                  g, i, static_cast<long long>(f.typ), static_cast<long long>(f.gesetz), f.bw, f.h, f.bo, f.ho, f.d1,
                  f.n, f.m, k.e0, k.e1, k.as[0], as);
    luecke = std::max(luecke, g);
  }
  // Escape poll against one force evaluation.
  const int polls = 10000000;
  auto t0 = Uhr::now();
  int gesehen = 0;
  for (int i = 0; i < polls; ++i) gesehen += kbase::escape_abholen() ? 1 : 0;
  const double t_poll = std::chrono::duration<double>(Uhr::now() - t0).count() / polls;
  // One force evaluation: the step walk's time a call (almost all of it
  // force evaluations).
  const double t_kraefte = t_schritt / double(aufrufe_schritt);
  // Fine equilibrium iteration.
  {
    std::int64_t norm = 4;
    STB_SET_NORM(norm);
    STB_SET_MATERIAL(30, 500, 0, 1, 1.5, 1.15, 0);
  }
  // Five calls (N -200, M 60 to 140), in paired rounds with the walk over
  // every plane (the step walk, the before): time, force evaluations, and
  // the results of both to the bit.
  struct Fein {
    double fs[2], fc[4], zc[4], e0, e1, ni, mi, ms, kappa, eps, zi, ea, ei;
    std::int64_t ierr, ger;
  };
  const int fein = 5;
  const auto fein_lauf = [&](bool jeder_schritt, std::vector<Fein>& r) {
    const double as2[2] = {5, 5}, d2[2] = {0.45, 0.05};
    kstb::bemessung_jeder_schritt = jeder_schritt;
    r.assign(fein, Fein{});
    const auto t = Uhr::now();
    for (int i = 0; i < fein; ++i) {
      Fein& f = r[static_cast<std::size_t>(i)];
      STB_ITERATION_GLEICHGEWICHT(1, -200, 60.0 + 20 * i, 0.3, 0.5, 0, 0, 0, 0, 2, as2, d2, f.e0, f.e1, f.fs, f.fc,
                                  f.zc, f.ni, f.mi, f.ms, f.kappa, f.eps, f.zi, f.ea, f.ei, f.ierr, f.ger);
    }
    kstb::bemessung_jeder_schritt = false;
    return std::chrono::duration<double>(Uhr::now() - t).count() / fein;
  };
  std::vector<Fein> fein_gesucht, fein_schritt;
  std::vector<double> t_fein_runde, t_fein_schritt_runde;
  std::int64_t aufrufe_fein = 0, aufrufe_fein_schritt = 0;
  const int fein_runden = std::max(1, std::min(runden, 3));
  for (int runde = 0; runde < fein_runden; ++runde) {
    kstb::kraefte_aufrufe = 0;
    t_fein_schritt_runde.push_back(fein_lauf(true, fein_schritt));
    aufrufe_fein_schritt = kstb::kraefte_aufrufe;
    kstb::kraefte_aufrufe = 0;
    t_fein_runde.push_back(fein_lauf(false, fein_gesucht));
    aufrufe_fein = kstb::kraefte_aufrufe;
  }
  const double t_fein = median(t_fein_runde), t_fein_schritt = median(t_fein_schritt_runde);
  const bool fein_gleich = std::memcmp(fein_gesucht.data(), fein_schritt.data(), fein * sizeof(Fein)) == 0;
  if (ergebnisse)
    for (const Fein& f : fein_gesucht)
      std::fprintf(ergebnisse, "fine %lld %lld %a %a %a %a %a %a\n", static_cast<long long>(f.ierr),
                   static_cast<long long>(f.ger), f.e0, f.e1, f.ni, f.mi, f.kappa, f.ei);
  if (ergebnisse) std::fclose(ergebnisse);
  std::printf("section kernel: %d designs (rectangles and T, C20-C50, laws 1 and 2), %lld without design\n", anzahl,
              static_cast<long long>(fehler));
  std::printf("  load average before %s, after %s\n", last_vorher.c_str(), last().c_str());
  std::printf("  kernel  %.4f ms a design (median of %d rounds), %.1f force evaluations a design\n",
              1000 * t_kern / anzahl, runden, aufrufe);
  std::printf("  peer    %.4f ms a design (200 fibres, 60 bisection steps), ratio %.2f (median of the rounds' "
              "ratios %.2f)\n", 1000 * t_peer / anzahl, t_kern / t_peer, median(verhaeltnis));
  std::printf("  step walk %.4f ms a design, %.0f force evaluations a design: %zu designs differ (largest As "
              "difference %g cm²)\n", 1000 * t_schritt / anzahl, double(aufrufe_schritt) / anzahl, abweichend,
              as_abweichung);
  std::printf("  largest As gap %.2f %% (As >= 2 cm²), %.3f cm² absolute, over %zu designs compared\n",
              100 * luecke, luecke_abs, verglichen);
  std::printf("  Escape poll %.1f ns, %.2f %% of a force evaluation (%.3f us)%s\n", 1e9 * t_poll,
              100 * t_poll / t_kraefte, 1e6 * t_kraefte, gesehen ? " (Escape seen)" : "");
  std::printf("  fine equilibrium iteration %.3f s a call, %.0f force evaluations a call (median of %d rounds)\n",
              t_fein, double(aufrufe_fein) / fein, fein_runden);
  std::printf("  fine iteration, step walk %.3f s a call, %.0f force evaluations a call: results %s\n",
              t_fein_schritt, double(aufrufe_fein_schritt) / fein, fein_gleich ? "identical" : "DIFFER");
  return 0;
}
