// Values of structural steel grades and timber strength classes for the
// frame program, the timber factors (kmod, kdef, kh, fire) and the residual
// section of a charred member, the grade and class choices and utilisation
// ratios (stress / design strength in kN/m²).
#pragma once
#include <cstdint>
#include <string>

void STAHL_GET_RECHENWERT(const std::int64_t& wert, const std::int64_t& sorte, double& v);
void STAHL_GET_GAMMA(const std::int64_t& situation, double& g);
void STAHL_GET_TEXT_STAHLSORTE(const std::int64_t& sorte, std::string& text);
int STAHL_Q_STAHL(std::int64_t& sorte);
void STAHL_RECHNE_SIGMA(const std::int64_t& situation, const std::int64_t& sorte, const double& n, const double& m,
                        const double& a, const double& i, const double& z1, const double& z2, double& r1, double& r2);
void STAHL_RECHNE_TAU(const std::int64_t& situation, const std::int64_t& sorte, const double& v, const double& s,
                      const double& i, const double& t, double& r);

void HOLZ_GET_RECHENWERT(const std::int64_t& wert, const std::int64_t& klasse, double& v);
void HOLZ_GET_TEXT_FESTIGKEIT(const std::int64_t& klasse, std::string& text);
int HOLZ_Q_FKLASSE(std::int64_t& klasse);
int HOLZ_Q_NKL(std::int64_t& nkl);
void HOLZ_GET_KLED(const std::int64_t& einwirkung, std::int64_t& kled);
void HOLZ_GET_KMOD(const std::int64_t& nkl, const std::int64_t& kled, double& kmod);
void HOLZ_GET_KDEF(const std::int64_t& nkl, double& kdef);
void HOLZ_GET_GAMMA(const std::int64_t& situation, double& g);
void HOLZ_GET_KH(const std::int64_t& klasse, const double& h, double& kh);
void HOLZ_GET_ABBRAND(const std::int64_t& klasse, const double& t, double& e);
void HOLZ_GET_KMOD_BRAND(const std::int64_t& art, const std::int64_t& klasse, const double& u, const double& a,
                         double& f);
void HOLZ_RECHNE_SIGMA(const std::int64_t& klasse, const double& gamma, const double& kmod, const double& n,
                       const double& m, const double& a, const double& i, const double& z1, const double& z2,
                       double& r1, double& r2);
void HOLZ_RECHNE_TAU(const std::int64_t& klasse, const double& gamma, const double& kmod, const double& v,
                     const double& s, const double& i, const double& b, double& r);
void HOLZ_I_QUERSCHNITT(const std::int64_t& typ, const double& b, const double& h, const double& bo, const double& ho,
                        const double& bu, const double& hu, double& z_oben, double& z_unten, double& b_min,
                        double& umfang, double& a, double& i, double& s, const std::int64_t& brandseiten,
                        const double& e);

namespace kstb {
void stahl_holz_zuruecksetzen();
}
