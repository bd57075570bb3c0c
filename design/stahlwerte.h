// Values of the current reinforcing steel and the lookups of the bar
// catalogue by diameter (rows of the current bar program).
#pragma once
#include <cstdint>

void STB_FYK(double& fyk);
void STB_GET_FYK(const std::int64_t& stahl, double& fyk);
void STB_ESTAHL(double& es);
void STB_FTK(double& ftk);
void STB_FYR(double& fyr, double& ftr);
// fyd; the function value is fyd / Es.
double STB_FYD(double& fyd);
void STB_EPSS(double& eps_yd, double& eps_ud);
void STB_FTD(double& ftd);
void STB_STAHL_AS(const double& ds, double& as);
void STB_STAHL_GEW(const double& ds, double& g);
void STB_STAHL_MAXL(const double& ds, double& l);
// 0 when the catalogue holds the diameter, 1 otherwise.
int STB_STAHL_CHECK_DM(const double& ds);
void STB_STAHL_NEXT_DM(double& ds);
void STB_RABST(const double& l, const double& ds, const double& as, double& s);
void STB_RBABST(const double& as_m, const double& ds, const std::int64_t& schnitte, double& s);
