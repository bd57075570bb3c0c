// Detailing rules: minimum concrete class and cover of an exposure class,
// kc of the minimum crack reinforcement, maximum stirrup spacings, the choice
// of stirrups for a required stirrup area and of bars and layers for a
// required bending reinforcement. Lengths m, diameters mm, areas cm² (cm²/m).
#pragma once
#include <cstdint>
#include <string_view>

void STB_CMIN(std::string_view klasse, std::int64_t& beton, double& cmin, double& vorhaltemass);
void STB_CALC_KC(const double& h, const double& fct_eff, const double& sigma_c, double& kc);
void STB_SB(const double& ved, const double& vrdmax, std::int64_t& bereich);
void STB_MAXBAB(const std::int64_t& bauteil, const std::int64_t& beton, const double& h, const std::int64_t& bereich,
                const double& alfa, double& s_quer, double& s_laengs);
int STB_SCHUBBW(const std::int64_t& beton, const double& asw, const std::int64_t& schnitte, const double& h,
                const std::int64_t& bereich, const double& s_min, double& ds, double& s_quer, double& s);
void STB_BIEGEBW(const double& as, const double& b, const double& c, const double& ds_min, const double& ds_max,
                 double& ds, double& abstand, std::int64_t& anzahl, std::int64_t& lagen);
