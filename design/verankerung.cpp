#include "design/verankerung.h"

#include <algorithm>
#include <cmath>

#include "design/betonwerte.h"
#include "design/stahlwerte.h"
#include "design/stb_zustand.h"

namespace {

constexpr double kNichtZulaessig = 99.0;

// Computes with the given material and gives the caller's back at the end.
struct MaterialKlammer {
  STB_ZUSTAND_t vorher = STB_ZUSTAND;
  ~MaterialKlammer() {
    const std::int64_t norm = STB_ZUSTAND.norm;
    STB_ZUSTAND = vorher;
    STB_ZUSTAND.norm = norm;
  }
};

double dn_mm(std::int64_t n, double d) { return n >= 2 ? d * std::sqrt(double(n)) : d; }

// lb,rqd (m) of the equivalent diameter; sets the material first.
double lb_rqd(std::int64_t beton, std::int64_t stahl, double d, std::int64_t vb, std::int64_t n) {
  STB_SET_MATERIAL(beton, stahl, 0, 2, 1.5, 1.15, 0);
  double fyk = 0.0, gs = 1.15, fbd = 1.0;
  STB_FYK(fyk);
  STB_GET_GAMMAS(gs);
  const double dn = dn_mm(n, d);
  STB_FBD(vb, dn, fbd);
  return dn * 0.25 * fyk / gs / fbd / 1000.0;
}

double auf_cm(double l) {
  const double m = std::trunc(l * 1000.0 + 1e-9);
  const double cm = std::floor(m / 10.0) + (std::fmod(m, 10.0) > 0.0 ? 1.0 : 0.0);
  return cm / 100.0;
}

bool ec2(std::int64_t norm) { return norm == 3 || norm == 4; }

// The inputs of the design, equivalent and lap lengths.
struct Stab {
  std::int64_t norm, beton, stahl, vb, n, bauteil, lage, h, t, nq;
  double d, sum_ast, p, evas, c, a, rho;
  double phi() const { return 0.001 * dn_mm(n, d); }  // bundle-equivalent, m
  double dmm() const { return dn_mm(n, d); }
  double cd() const { return ec2(norm) && h <= 1 ? std::min(c, a / 2.0) : c; }
};

double alfa1(std::int64_t norm, std::int64_t h, std::int64_t t, double phi, double cd, double p) {
  const bool din = norm == 2 || norm == 3;
  if (h == 1 || h == 2) {
    if (t == 2) return din ? kNichtZulaessig : 1.0;
    return (cd > 3.0 * phi || (din && p > 0.001)) ? 0.7 : 1.0;
  }
  if (h == 3) {
    if (t == 2) return din ? kNichtZulaessig : 1.0;
    return cd > 3.0 * phi ? 0.7 : 1.0;
  }
  if (h == 4) {
    if (din) return t == 2 ? kNichtZulaessig : (cd > 3.0 * phi ? 0.5 : 1.0);
    return t == 2 ? 1.0 : (cd > 3.0 * phi ? 0.7 : 1.0);
  }
  return 1.0;
}

double alfa2(const Stab& s) {
  if (s.norm == 2 || s.norm == 3 || s.t == 2) return 1.0;
  const double phi = s.phi();
  const double a2 = s.h <= 0 ? 1.0 - 0.15 * (s.cd() - phi) / phi : 1.0 - 0.15 * (s.cd() - 3.0 * phi) / phi;
  return std::clamp(a2, 0.7, 1.0);
}

// ΣAst,min: a quarter of As for anchorages of beams, none for slabs; for a
// lap the full As (σsd = fyd, no stress being given).
double alfa3(const Stab& s, bool stoss) {
  if (!ec2(s.norm) || s.t != 1) return 1.0;
  double a1 = 0.01;
  STB_STAHL_AS(s.d, a1);
  const double as = double(std::max<std::int64_t>(s.n, 1)) * a1;
  const double min = stoss ? as : (s.bauteil == 1 ? 0.0 : 0.25 * as);
  const double lambda = std::max(s.sum_ast - min, 0.0) / as;
  const double k = s.lage == 1 ? 0.05 : s.lage == 2 ? 0.1 : 0.0;
  return std::clamp(1.0 - k * lambda, 0.7, 1.0);
}

double alfa4(const Stab& s) {
  if (s.nq <= 0) return 1.0;
  if (s.norm == 2 || s.norm == 3) {
    const double d = s.dmm();
    return (s.nq >= 2 && s.h == 0 && ((d < 16.0 && s.n <= 1) || (d < 12.0 && s.n == 2))) ? 0.5 : 0.7;
  }
  return s.h == 0 ? 0.7 : 1.0;
}

double alfa5(const Stab& s, bool zwei_drittel) {
  double a5 = s.t == 2 ? 1.0 : std::clamp(1.0 - 0.04 * std::max(s.p, 0.0), 0.7, 1.0);
  if (s.norm != 4 && s.p < -0.0001) a5 = 1.5;
  if (zwei_drittel && s.norm == 3 && s.p >= 0.0001 && s.t == 1 && s.c >= 10.0 * 0.001 * s.d) a5 = 2.0 / 3.0;
  return a5;
}

double alfa6(std::int64_t norm, std::int64_t t, double phi, double dmm, double c, double a, double rho) {
  if (t == 2) return 1.0;
  if (norm == 4) return std::clamp(std::sqrt(std::max(rho, 0.0) / 25.0), 1.0, 1.5);
  const bool guenstig = norm == 3 ? (a >= 8.0 * phi && c >= 4.0 * phi) : (a + 2.0 * phi >= 10.0 * phi && c >= 5.0 * phi);
  const double grenze = norm == 3 ? 33.0 : 30.0;
  if (rho <= grenze) return guenstig ? 1.0 : (dmm < 16.0 ? 1.2 : 1.4);
  if (dmm < 16.0) return guenstig ? 1.0 : 1.4;
  return guenstig ? 1.4 : 2.0;
}

double lb_min(const Stab& s, double a1, double a4, double lb) {
  const double zehn = 10.0 * s.phi();
  if (s.norm == 2 || s.norm == 3)
    return s.t == 2 ? std::max(0.6 * lb, zehn) : std::max(0.3 * a1 * a4 * lb, zehn);
  return std::max({(s.t == 2 ? 0.6 : 0.3) * s.evas * lb, zehn, 0.1});
}

double l0_min(const Stab& s, double a1, double a6, double lb) {
  const double fuenfzehn = 15.0 * s.phi();
  if (s.norm == 2 || s.norm == 3) return std::max({0.3 * a1 * a6 * lb, fuenfzehn, 0.2});
  return std::max({0.3 * a6 * s.evas * lb, fuenfzehn, 0.2});
}

// lb,d (step of the design length); 1 when not allowed.
int lb_d(const Stab& s, double lb, bool runden, double& lbd) {
  const double a1 = alfa1(s.norm, s.h, s.t, s.phi(), s.cd(), s.p);
  if (a1 >= kNichtZulaessig) return 1;
  const double a4 = alfa4(s);
  const double produkt = std::max(alfa2(s) * alfa3(s, false) * alfa5(s, true), 0.7);
  lbd = std::max(a1 * a4 * produkt * lb * s.evas, lb_min(s, a1, a4, lb));
  if (runden) lbd = auf_cm(lbd);
  return 0;
}

int lb_eq(const Stab& s, double lb, bool runden, double& lbeq) {
  double lbd = 0.0;
  if (lb_d(s, lb, runden, lbd) != 0) return 1;
  const double a1 = alfa1(s.norm, s.h, s.t, s.phi(), s.cd(), s.p);
  const double a4 = alfa4(s);
  const double a5 = alfa5(s, false);
  const double lmin = lb_min(s, a1, a4, lb);
  double e = 0.0;
  if (s.norm == 2) {
    lbeq = std::max(a1 * a4 * a5 * lb * s.evas, lmin);
  } else {
    if (s.norm == 3)
      e = std::max(a1 * a4 * (a5 > 1.0 ? a5 : 1.0) * lb * s.evas, lmin);
    else
      e = std::max(std::min(a1, a4) * lb * s.evas, lmin);
    lbeq = (s.t != 2 && (s.h > 0 || s.nq > 0)) ? e : lbd;
  }
  if (runden) lbeq = auf_cm(lbeq);
  return 0;
}

Stab stab(std::int64_t beton, std::int64_t stahl, double d, std::int64_t vb, std::int64_t n, std::int64_t bauteil,
          std::int64_t lage, std::int64_t h, std::int64_t t, std::int64_t nq, double sum_ast, double p, double evas,
          double c, double a, double rho) {
  return Stab{STB_ZUSTAND.norm, beton, stahl, vb, n, bauteil, lage, h, t, nq, d, sum_ast, p, evas, c, a, rho};
}

}  // namespace

void STB_AUFRUNDEN_CM(double& l) { l = auf_cm(l); }

void STB_CALC_DS_BUENDEL(const std::int64_t& n, const double& d, double& dn) { dn = dn_mm(n, d); }

void STB_LB(const std::int64_t& runden, const std::int64_t& beton, const std::int64_t& stahl, const double& d,
            const std::int64_t& vb, const std::int64_t& n, double& lb) {
  MaterialKlammer k;
  lb = lb_rqd(beton, stahl, d, vb, n);
  if (runden == 1) lb = auf_cm(lb);
}

namespace {
// lb,d or lb,eq of a bar with the given material; status 1 when not allowed.
int laenge(int (*art)(const Stab&, double, bool, double&), std::int64_t runden, const Stab& s, double& out) {
  MaterialKlammer k;
  const double lb = lb_rqd(s.beton, s.stahl, s.d, s.vb, s.n);
  double l = 0.0;
  const int st = art(s, lb, runden == 1, l);
  out = st == 0 ? l : 0.0;
  return st;
}
}  // namespace

int STB_LB_D(const std::int64_t& runden, const std::int64_t& beton, const std::int64_t& stahl, const double& d,
             const std::int64_t& vb, const std::int64_t& n, const std::int64_t& bauteil, const std::int64_t& lage,
             const std::int64_t& h, const std::int64_t& t, const std::int64_t& nq, const double& sum_ast,
             const double& p, const double& evas, const double& c, const double& a, double& lbd) {
  return laenge(&lb_d, runden, stab(beton, stahl, d, vb, n, bauteil, lage, h, t, nq, sum_ast, p, evas, c, a, 0.0), lbd);
}

int STB_LB_EQ(const std::int64_t& runden, const std::int64_t& beton, const std::int64_t& stahl, const double& d,
              const std::int64_t& vb, const std::int64_t& n, const std::int64_t& bauteil, const std::int64_t& lage,
              const std::int64_t& h, const std::int64_t& t, const std::int64_t& nq, const double& sum_ast,
              const double& p, const double& evas, const double& c, const double& a, double& lbeq) {
  return laenge(&lb_eq, runden, stab(beton, stahl, d, vb, n, bauteil, lage, h, t, nq, sum_ast, p, evas, c, a, 0.0),
                lbeq);
}

int STB_L0(const std::int64_t& beton, const std::int64_t& stahl, const double& d, const std::int64_t& vb,
           const std::int64_t& n, const std::int64_t& bauteil, const std::int64_t& lage, const std::int64_t& h,
           const std::int64_t& t, const std::int64_t& nq, const double& sum_ast, const double& p,
           const double& evas, const double& c, const double& a, const double& rho, double& l0) {
  MaterialKlammer k;
  const Stab s = stab(beton, stahl, d, vb, n, bauteil, lage, h, t, nq, sum_ast, p, evas, c, a, rho);
  const double lb = lb_rqd(beton, stahl, d, vb, n);
  const double a1 = alfa1(s.norm, s.h, s.t, s.phi(), s.cd(), s.p);
  if (a1 >= kNichtZulaessig) {
    l0 = 0.0;
    return 1;
  }
  const double a6 = alfa6(s.norm, s.t, s.phi(), s.dmm(), s.c, s.a, s.rho);
  double l = 0.0;
  if (ec2(s.norm)) {
    double a5 = s.t == 2 ? 1.0 : std::clamp(1.0 - 0.04 * std::max(s.p, 0.0), 0.7, 1.0);
    if (s.norm == 3 && s.p < -0.0001) a5 = 1.5;
    // As for anchorages, the product α2·α3·α5 stays at 0.7 or above.
    const double produkt = std::max(alfa2(s) * alfa3(s, true) * a5, 0.7);
    l = lb * a1 * produkt * a6 * s.evas;
  } else {
    double lbeq = 0.0;
    if (lb_eq(s, lb, false, lbeq) != 0) {
      l0 = 0.0;
      return 1;
    }
    l = a6 * lbeq;
  }
  l0 = auf_cm(std::max(l, l0_min(s, a1, a6, lb)));
  return 0;
}

void STB_LS_MAT(const std::int64_t& stossart, const std::int64_t& beton, const std::int64_t& stahl, const double& d,
                const std::int64_t& vb, const std::int64_t& n, const double& as_vorh, const double& evas,
                const double& s, double& l) {
  MaterialKlammer k;
  if (stossart == 1) {
    const std::int64_t norm = STB_ZUSTAND.norm;
    l = d <= 6.0 ? 0.15 : d <= 8.5 ? 0.25 : 0.35;
    if ((norm == 2 || norm == 3) && d > 12.0) l = 0.5;
    // Within the lap one pitch of the main wires for wires up to 6 mm, two
    // for thicker wires.
    l = std::max(l, (d > 6.0 ? 2.0 : 1.0) * s);
  } else {
    const double lb = lb_rqd(beton, stahl, d, vb, n);
    const double a7 = std::clamp(0.4 + as_vorh / 8.0, 1.0, 2.0);
    l = std::max({a7 * lb * evas, 0.3 * a7 * lb, s, 0.2});
  }
  l = auf_cm(l);
}

void STB_LS_MAT_MASCHE(const double& l, const double& masche, const double& ueberstand, double& b) {
  double x = 2.0 * ueberstand;
  if (masche > 0.0)
    while (l - 0.001 > x) x += masche;
  b = x;
}

void STB_LB_AUFB(const std::int64_t& beton, const std::int64_t& stahl, const double& d, const std::int64_t& vb,
                 const std::int64_t& zone, const std::int64_t& n, const std::int64_t& reduziert, double& l) {
  MaterialKlammer k;
  double x = lb_rqd(beton, stahl, d, vb, n) * (zone == 1 ? 0.6 : 1.3);
  if (reduziert > 0) x *= 0.7;
  l = auf_cm(x);
}

void STB_DBR(const std::int64_t& kruemmung, const double& d, const double& c, double& dbr) {
  if (kruemmung <= 0) {
    // EC2 without national annex switches at 16 mm, the German annex at 20 mm.
    const double grenze = STB_ZUSTAND.norm == 4 ? 16.0 : 20.0;
    const bool duenn = STB_ZUSTAND.norm == 4 ? d <= grenze : d < grenze;
    dbr = (duenn ? 0.004 : 0.007) * d;
    return;
  }
  if (c > 0.1 && c > 0.007 * d)
    dbr = 0.01 * d;
  else if (c > 0.05 && c > 0.003 * d)
    dbr = 0.015 * d;
  else
    dbr = 0.02 * d;
}

void STB_MINSABQ(const double& d, double& s) { s = 0.001 * d + std::max(0.001 * d, 0.02); }

void STB_LHAK(const double& d, const std::int64_t& art, double& l) {
  double dbr = 0.0;
  STB_DBR(0, d, 0.0, dbr);
  const double r = dbr / 2.0;
  const double phi = 0.001 * d;
  switch (art < 0 ? -art : art) {
    case 1: l = (phi + r) * 1.41 + std::max(5.0 * phi, 0.05); break;   // 135°: 5φ, at least 50 mm
    case 2: l = std::max(15.0 * phi, 0.07) + phi + r; break;
    case 3: l = 6.0 * phi + r; break;
    case 4: l = (phi + r) * 1.8 + 5.0 * phi; break;
    default: l = std::max(10.0 * phi, 0.07) + phi + r; break;          // 90°: 10φ, at least 70 mm
  }
  l = auf_cm(l);
}

void STB_CALC_ALFA1(const std::int64_t& h, const std::int64_t& t, const double& d, const double& c, const double& a,
                    const double& p, double& alfa) {
  const std::int64_t norm = STB_ZUSTAND.norm;
  const double cd = ec2(norm) && h <= 1 ? std::min(c, a / 2.0) : c;
  alfa = alfa1(norm, h, t, 0.001 * d, cd, p);
}

void STB_CALC_ALFA6(const std::int64_t& t, const double& d, const double& c, const double& a, const double& rho,
                    double& alfa) {
  alfa = alfa6(STB_ZUSTAND.norm, t, 0.001 * d, d, c, a, rho);
}
