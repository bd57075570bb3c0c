// Masonry values: DIN 1053-100 (characteristic and design strengths, partial
// factor) and DIN 1053-1 (allowable stresses), the choice lists of their
// codes and the two value menus of the statics group. Value routines never
// prompt or fail: a code out of range gives the stated fallback.
//
// Codes: stone class = its value 2 .. 60; mortar 1 MG I, 2 MG II, 3 MG IIa,
// 4 MG III, 5 MG IIIa, 6 LM 21, 7 LM 36, 8 thin-bed; stone kind 1 hollow,
// 2 perforated, 3 solid; head joints 1 mortared, else not.
#pragma once
#include <cstdint>
#include <string>

using I8 = std::int64_t;

// Choice lists (0 chosen, 1 cancelled: the code stays).
int MWQ_MG(I8& mg);
int MWQ_SF(I8& sf);
int MWQ_STEINART(I8& art);
int MWQ_FUGENART(I8& fuge);
int MWQ_NACHWEIS_ART(I8& art);
int MWQ_TRAGWERK(I8& tw);
int MWQ_LASTART(I8& la);
int MWQ_K0(double& k0);

// DIN 1053-100.
void MW_GET_FK(const I8& sf, const I8& mg, double& fk);
void MW_GET_FVK0(const I8& fuge, const I8& mg, double& fvk0);
void MW_GET_GAMMA_MATERIAL(const I8& lastart, const double& faktor, double& gamma);
void MW_CALC_FD(const I8& lastart, const I8& sf, const I8& mg, const double& faktor, double& fd);
void MW_CALC_FVK_SCHUB(const I8& tragwerk, const I8& verfahren, const I8& haft, const I8& steinart, const I8& sf,
                       const I8& mg, const I8& fuge, const double& sigdd, const double& fd, double& fvk);
void MW_CALC_FX2(const I8& verfahren, const I8& sf, const I8& mg, const I8& steinart, const I8& fuge,
                 const double& sigdd, double& fx2);
int ST_HILFSPROG_DIN1053_100();

// DIN 1053-1.
void DIN1053_SIG0(const I8& sf, const I8& mg, double& sig0);
void DIN1053_SIG0HS(const I8& fuge, const I8& mg, double& sig0hs);
void DIN1053_MAXTAU(const I8& sf, const I8& steinart, double& maxtau);
void DIN1053_MAXSIGZ(const I8& sf, double& maxsigz);
void DIN1053_ZULTAU(const I8& sf, const I8& mg, const I8& fuge, const I8& steinart, const double& sigdm,
                    double& zultau);
void DIN1053_ZULSIGZ(const I8& sf, const I8& mg, const I8& fuge, const double& sigd, double& zulsigz);
void DIN1053_BETAR(double& m, double& betar);
void DIN1053_GET_TEXT_MG(const I8& mg, char* text, I8 laenge);
void DIN1053_SFTEXT(const I8& sf, const I8& mg, char* text, I8 laenge);
int ST_HILFSPROG_DIN1053();

namespace kmodul {
// The remembered choices of the lists and menus, back to their start values.
void mauerwerk_zuruecksetzen();
}  // namespace kmodul
