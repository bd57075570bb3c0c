// Design formulas for masonry with partial safety factors (DIN 1053-100),
// shared by the wall and pier, partial-area and basement wall modules:
// partial factors, k0, modulus, limits of the shear and tensile strengths,
// buckling length, reduction factor, creep, the minimum normal force of
// basement walls and the resistances of a wall strip. Lengths m, stresses
// MN/m², forces kN, moments kNm. The routines keep no state and report
// nothing; the two choice dialogs remember their last choice for the run.
#pragma once
#include <cstdint>

using I8 = std::int64_t;

// Choice dialogs: 0 chosen, 1 cancelled (the value stays).
int MWQ_LOCHANTEIL(I8& code);  // 1 ">=35%", 2 "<35%"
int MWQ_STEINTYP(I8& typ);     // 1 clay .. 5 aerated concrete

// Situation 1 accidental, else persistent and transient.
void MW_GET_GAMMA_LAST(const I8& situation, double& gamma_g, double& gamma_ginf, double& gamma_q);
void MW_GET_K0(const double& lochanteil, const double& flaeche, double& k0);
void MW_GET_EMODUL(const I8& steintyp, const double& fk, double& e);
void MW_GET_MAXFVK(const I8& steinart, const I8& sf, double& maxfvk);
void MW_GET_FBZ(const I8& steinart, const I8& sf, double& fbz);
void MW_GET_MAXFX2(const I8& sf, double& maxfx2);
// Method 1 rho_2 by thickness, else by eccentricity; holding 3 three-sided,
// 4 four-sided, 5 free-standing, else two-sided.
void MW_CALC_KNICKLAENGE(const I8& verfahren, const I8& halterung, const double& h, const double& t,
                         const double& b, const double& a, const double& e, double& hk);
// Method 2 slenderness only (mid-height), 1 or >= 3 eccentricity and slab,
// <= 0 all three; slab kind 2 end support of span l, 3 roof slab.
void MW_CALC_PHI(const I8& verfahren, const I8& decke, const double& hk, const double& t, const double& de,
                 const double& l, const double& fk, const double& n, const double& m, double& phi);
void MW_GET_KRIECHZAHL(const I8& steintyp, double& phi_inf);
void MW_GET_FD_GEWOELBE(const I8& steinart, const double& fd, double& fd_gewoelbe);
void MW_CALC_NLIM_KELLER(const double& t, const double& h, const double& he, const double& gamma_e, double& nlim);
// t and he are clamped in place to the table's range.
void MW_GET_NLIM_TABELLE(double& t, double& he, double& nlim);
void MW_GET_REDUKTION_2ACHSIG(const double& b, const double& h, double& faktor);
void MW_CALC_NLIM_GENAU(const double& t, const double& h, const double& he, const double& gamma_e,
                        const double& kah, const double& q, double& nlim);
// Method 1 mid-height (buckling, creep), else head or foot.
void MW_CALC_NRD(const I8& verfahren, const double& e, const double& b, const double& t, const double& h,
                 const double& a, const double& fd, const double& phi_inf, double& nrd);
// Shear kind 1 plate shear, else wall shear; simplified 1; adhesion 1 the
// adhesive strength counts. A failing stress call leaves v_rd unwritten.
void MW_CALC_VRD(const I8& sf, const I8& mg, const I8& steinart, const I8& fuge, const I8& erhoehung,
                 const I8& schubart, const I8& vereinfacht, const I8& haftung, const double& m, const double& n,
                 const double& b, const double& d, const double& h, const double& fd, const double& gamma_m,
                 double& vrd);

namespace kmodul {
// The buckling length of a wall held on 2, 3 or 4 sides or free-standing
// from rho_2 h: the DIN 1053-100 wall and the DIN 1053-1 wall share it.
double knicklaenge_gehalten(I8 halterung, double rho2, double h, double b);
// rho_2 by the eccentricity with the overrides of a short support depth a.
double rho2_exzentrizitaet(double e, double t, double a);
// The remembered choices of the two dialogs back to entry 1.
void formeln_zuruecksetzen();
}  // namespace kmodul
