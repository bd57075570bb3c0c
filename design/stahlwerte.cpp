#include "design/stahlwerte.h"

#include <cmath>

#include "design/stb_zustand.h"
#include "reinforcement/stahlkatalog.h"

namespace {

bool passt(int zeile, double ds) {
  const auto& k = STAHL_KATALOG;
  return k.art(zeile) == k.programm && std::fabs(ds - k.wert(zeile, 1)) < 0.001;
}

// Column value of the first matching row whose value exceeds 0.001.
double nachschlagen(double ds, int spalte, double sonst) {
  const auto& k = STAHL_KATALOG;
  double w = sonst;
  bool gefunden = false;
  for (int r = 1; r <= k.zeilen && r <= kStahlZeilen; ++r) {
    if (!passt(r, ds)) continue;
    w = k.wert(r, spalte);
    gefunden = true;
    if (w > 0.001) break;
  }
  return gefunden ? w : sonst;
}

bool mit_fyr() { return STB_ZUSTAND.stahlgesetz == 3 || STB_ZUSTAND.stahlgesetz == 4; }
double grad() { return (STB_ZUSTAND.stahl == 500 || STB_ZUSTAND.stahl == -500) ? 500.0 : 420.0; }

}  // namespace

void STB_FYK(double& fyk) { fyk = grad(); }
void STB_GET_FYK(const std::int64_t& stahl, double& fyk) {
  fyk = (stahl == 500 || stahl == -500 || stahl == 1 || stahl == 2 || stahl == 5 || stahl == 6) ? 500.0 : 420.0;
}
void STB_ESTAHL(double& es) { es = 200000.0; }
void STB_FTK(double& ftk) { ftk = grad() == 500.0 ? 525.0 : 500.0; }
void STB_FYR(double& fyr, double& ftr) {
  fyr = 1.1 * grad();
  ftr = (STB_ZUSTAND.stahl < 0 ? 1.08 : 1.05) * fyr;
}
double STB_FYD(double& fyd) {
  fyd = (mit_fyr() ? 1.1 * grad() : STB_ZUSTAND.fyk) / STB_ZUSTAND.gamma_s;
  return fyd / 200000.0;
}
void STB_EPSS(double& eps_yd, double& eps_ud) {
  double fyd = 0.0;
  STB_FYD(fyd);
  eps_yd = fyd / 200000.0 * 1000.0;
  // 25 per mille; under EC2 1/2011 class A steel (eps_uk 25) has only
  // 0.9 eps_uk. Class B keeps 25, well below its 0.9 x 50.
  const auto& z = STB_ZUSTAND;
  eps_ud = z.norm == 4 && z.stahl > 0 ? 0.9 * 25.0 : 25.0;
}
void STB_FTD(double& ftd) {
  if (mit_fyr()) {
    double fyr = 0.0, ftr = 0.0;
    STB_FYR(fyr, ftr);
    ftd = ftr / STB_ZUSTAND.gamma_s;
  } else {
    double ftk = 0.0;
    STB_FTK(ftk);
    ftd = ftk / STB_ZUSTAND.gamma_s;
  }
}
void STB_STAHL_AS(const double& ds, double& as) { as = nachschlagen(ds, 4, 0.01); }
void STB_STAHL_GEW(const double& ds, double& g) { g = nachschlagen(ds, 2, 0.0); }
void STB_STAHL_MAXL(const double& ds, double& l) { l = nachschlagen(ds, 3, 0.01); }
int STB_STAHL_CHECK_DM(const double& ds) {
  for (int r = 1; r <= STAHL_KATALOG.zeilen && r <= kStahlZeilen; ++r)
    if (passt(r, ds)) return 0;
  return 1;
}
void STB_STAHL_NEXT_DM(double& ds) {
  const auto& k = STAHL_KATALOG;
  const int n = int(std::min<std::int64_t>(k.zeilen, kStahlZeilen));
  int i = 0;
  for (int r = 1; r <= n && i == 0; ++r)
    if (passt(r, ds)) i = r;
  if (i == 0) return;
  for (int j = i; j <= n; ++j) {
    if (k.art(j) != k.programm) continue;
    const double d = k.wert(j < n ? j + 1 : j, 1);
    if (d > ds) {
      ds = d;
      return;
    }
  }
}
void STB_RABST(const double& l, const double& ds, const double& as, double& s) {
  double a = 0.01;
  STB_STAHL_AS(ds, a);
  s = a / as * (l - ds / 1000.0);
}
void STB_RBABST(const double& as_m, const double& ds, const std::int64_t& schnitte, double& s) {
  double a = 0.01;
  STB_STAHL_AS(ds, a);
  s = double(schnitte) * a / as_m;
}
