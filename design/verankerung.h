// Detailing lengths of bars and welded meshes under the current design code:
// basic, design and equivalent anchorage length, lap lengths of bars and
// meshes, bent-up bars, mandrel diameters, bar spacing and hook lengths.
// Diameters in mm, lengths, covers and spacings in m, areas cm² (cm²/m),
// transverse pressure MN/m² (+ pressure), lapped share %.
//
// The routines that need lb,rqd compute with the given concrete class and
// steel grade (concrete law 0, steel law 2, gamma_c 1.5, gamma_s 1.15) and
// give the caller's material back afterwards. A result that the code does
// not allow (hook or loop in compression under codes 2 and 3) gives status 1
// and a length of 0.
#pragma once
#include <cstdint>

// Codes: round 1 = up to whole cm; vb 1 good bond, 2 poor; n bars in a
// bundle; bauteil 0 beam, 1 slab; lage 0 outside, 1 inside, 2 in a corner;
// h 0 straight, 1 hook, 2 angle hook, 3 loop, 4 loop with dbr > 15 ds;
// t 1 tension, 2 compression; nq welded cross bars 0, 1, 2 (>= 2).
void STB_LB(const std::int64_t& runden, const std::int64_t& beton, const std::int64_t& stahl, const double& d,
            const std::int64_t& vb, const std::int64_t& n, double& lb);
int STB_LB_D(const std::int64_t& runden, const std::int64_t& beton, const std::int64_t& stahl, const double& d,
             const std::int64_t& vb, const std::int64_t& n, const std::int64_t& bauteil, const std::int64_t& lage,
             const std::int64_t& h, const std::int64_t& t, const std::int64_t& nq, const double& sum_ast,
             const double& p, const double& evas, const double& c, const double& a, double& lbd);
int STB_LB_EQ(const std::int64_t& runden, const std::int64_t& beton, const std::int64_t& stahl, const double& d,
              const std::int64_t& vb, const std::int64_t& n, const std::int64_t& bauteil, const std::int64_t& lage,
              const std::int64_t& h, const std::int64_t& t, const std::int64_t& nq, const double& sum_ast,
              const double& p, const double& evas, const double& c, const double& a, double& lbeq);
int STB_L0(const std::int64_t& beton, const std::int64_t& stahl, const double& d, const std::int64_t& vb,
           const std::int64_t& n, const std::int64_t& bauteil, const std::int64_t& lage, const std::int64_t& h,
           const std::int64_t& t, const std::int64_t& nq, const double& sum_ast, const double& p,
           const double& evas, const double& c, const double& a, const double& rho, double& l0);
// Lap kind 1: distribution wires; any other: main wires in two planes.
void STB_LS_MAT(const std::int64_t& stossart, const std::int64_t& beton, const std::int64_t& stahl, const double& d,
                const std::int64_t& vb, const std::int64_t& n, const double& as_vorh, const double& evas,
                const double& s, double& l);
void STB_LS_MAT_MASCHE(const double& l, const double& masche, const double& ueberstand, double& b);
void STB_LB_AUFB(const std::int64_t& beton, const std::int64_t& stahl, const double& d, const std::int64_t& vb,
                 const std::int64_t& zone, const std::int64_t& n, const std::int64_t& reduziert, double& l);
// Bend kind <= 0: hooks, loops, stirrups; > 0: bent-up bars and other bends.
void STB_DBR(const std::int64_t& kruemmung, const double& d, const double& c, double& dbr);
void STB_MINSABQ(const double& d, double& s);
// Hook kinds 0 stirrup hook 90°, 1 stirrup hook 135°, 2 column stirrup hook
// 90°, 3 hook 90°, 4 hook 150°.
void STB_LHAK(const double& d, const std::int64_t& art, double& l);
void STB_AUFRUNDEN_CM(double& l);
void STB_CALC_DS_BUENDEL(const std::int64_t& n, const double& d, double& dn);
void STB_CALC_ALFA1(const std::int64_t& h, const std::int64_t& t, const double& d, const double& c, const double& a,
                    const double& p, double& alfa1);
void STB_CALC_ALFA6(const std::int64_t& t, const double& d, const double& c, const double& a, const double& rho,
                    double& alfa6);
