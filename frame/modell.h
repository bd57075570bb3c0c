// The frame model: the tables the frame solver works on (nodes, members,
// sections, stiffnesses, bearings, node and member loads) and the result
// tables it adds, the model build from the plan (RA_BEL, RA_BEL_L), the
// resets and the messages of the solver's status codes.
//
// The tables are column-major with 1-based (row, column). Their size is the
// model's: they start at the limits of the model build (120 nodes and
// members, 20 sections, 30 bearings, 20 node loads, 200 member loads, 1024
// combinations), which stay the build's limits; a caller that fills the
// tables itself may make them larger first (krahmen::modell_groesse). The
// result tables take room for combinations as they are calculated.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

struct RP_AKTUELL_t;

namespace krahmen {

inline constexpr std::int64_t kMaxKnoten = 120;
inline constexpr std::int64_t kMaxStaebe = 120;
inline constexpr std::int64_t kMaxQuer = 20;
inline constexpr std::int64_t kMaxLager = 30;
inline constexpr std::int64_t kMaxKnotenlasten = 20;
inline constexpr std::int64_t kMaxStablasten = 200;
inline constexpr std::int64_t kMaxLastfaelle = 20;
inline constexpr std::int64_t kMaxKombinationen = 1024;
inline constexpr std::int64_t kMaxIterationen = 50;

// A table of `zeilen` rows (its leading dimension) and fixed columns,
// optionally a third index (the combination).
template <class T>
struct Tabelle {
  std::vector<T> w;
  std::int64_t ld = 0, spalten = 0, ebenen = 1;
  void groesse(std::int64_t z, std::int64_t s, std::int64_t e = 1) {
    ld = z, spalten = s, ebenen = e;
    w.assign(static_cast<std::size_t>(z * s * e), T{});
  }
  void nullen() { std::fill(w.begin(), w.end(), T{}); }
  // At least e planes of the third index, the values of those there kept
  // (the third index is the outermost, so the table only grows at its end).
  void ebenen_mindestens(std::int64_t e) {
    if (e <= ebenen) return;
    ebenen = e;
    w.resize(static_cast<std::size_t>(ld * spalten * e), T{});
  }
  T& operator()(std::int64_t i, std::int64_t j, std::int64_t k = 1) {
    return w[static_cast<std::size_t>((k - 1) * ld * spalten + (j - 1) * ld + (i - 1))];
  }
  T operator()(std::int64_t i, std::int64_t j, std::int64_t k = 1) const {
    return w[static_cast<std::size_t>((k - 1) * ld * spalten + (j - 1) * ld + (i - 1))];
  }
};

}  // namespace krahmen

struct RAHMEN_MODELL_t {
  RAHMEN_MODELL_t();
  // Counts.
  std::int64_t NKNOT = 0, NSTAB = 0, NQUER = 0, NLAGER = 0, NKLAST = 0, NSLAST = 0;
  std::int64_t NSTEIF = 0;  // stiffness passes; negative: ask before each further pass
  std::int64_t ISTUFE = 0;  // pass counter of the stiffness iteration
  std::int64_t RM_MODUS = 0;  // 1: members are truss members
  // Model tables.
  krahmen::Tabelle<double> KOORD;         // node: point, x, z, node angle (rad)
  krahmen::Tabelle<std::int64_t> STAB;    // member: row, P1, P2, section, hinges 5-10, 11-12 work
  krahmen::Tabelle<double> QUER;          // section: number, A, Iy, IT, E, G
  krahmen::Tabelle<double> STEIF;         // member: EI, EA, GA start; EI, EA, GA end; bedding; 0
  krahmen::Tabelle<double> LAGER;         // bearing: point, springs x, z, phi, angle, row
  krahmen::Tabelle<double> KLAST;         // node load: point, case, dof, value, category
  krahmen::Tabelle<double> SLAST;         // member load: row, case, kind, p1, p2, a, c, STAB row, category
  // Results of the solver.
  std::int64_t NGL = 0, NLF = 0, NKOMB = 0;
  krahmen::Tabelle<std::int64_t> LF_TAB;      // load case, category (sorted)
  krahmen::Tabelle<std::int64_t> STAB_INDEX;  // node rows of start and end, section row
  std::vector<std::int64_t> KOMB_LF;          // [1..20]
  std::vector<double> KOMB_GAMMA, KOMB_PSI;   // [1..20]
  std::vector<std::int64_t> KOMB_KAT;         // [1..combinations]
  krahmen::Tabelle<double> STAB_ERG;          // member x 13 x combination
  krahmen::Tabelle<double> KNOT_ERG;          // node x 4 x combination
  krahmen::Tabelle<double> LAGER_ERG;         // bearing x 4 x combination
  std::vector<double> STAB_EPS;               // [1..members]
  // Sizes of the tables (rows); the limits of the build by default.
  std::int64_t max_knoten = 0, max_staebe = 0, max_lager = 0, max_kombinationen = 0;
};
extern RAHMEN_MODELL_t RAHMEN_MODELL;

// Empties the model (mode 1: members are truss members).
void RA_RESET(const std::int64_t& mode);
// Empties the load tables.
void RA_RESET_LASTEN();
// Builds the whole model from the frame elements of the plan; 0 built, 1
// failed (with a message, except where the window or an element read fails
// or there is no member).
int RA_BEL();
// Builds the load tables anew with the current ISTUFE.
int RA_BEL_L();
// Shows the message of a solver status code; 1 when the calculation must stop.
int RA_FEHLER(const std::int64_t& code);

namespace krahmen {
// Gives the tables room for a model of the given size (rows of the node,
// member, bearing and load tables and combinations of the results); never
// below the limits of the build. Empties the model.
void modell_groesse(std::int64_t knoten, std::int64_t staebe, std::int64_t lager, std::int64_t kombinationen,
                    std::int64_t knotenlasten = 0, std::int64_t stablasten = 0);
// Room in the result tables (STAB_ERG, KNOT_ERG, LAGER_ERG, KOMB_KAT) for
// combination k (1 <= k <= max_kombinationen). The tables start with one
// combination and grow by doubling as the calculation reaches further ones,
// so that a program that never calculates a frame does not carry the room
// for the largest model.
void ergebnisplatz(std::int64_t k);
// Row of a node (point number) in KOORD, 0 when absent.
std::int64_t knoten_zeile(double punkt);
// The member load p (kinds 200 and above; its member read into RS_AKTUELL)
// with the factor f as the model's member loads in local member axes: one
// call of stablast(kind, w1, w2, w3, w4) per part, as SLAST holds them
// (global loads and self weight become a transverse part 201/202/203 and an
// axial part 211/212/213). The member's ends in model axes (z = top of the
// window - y). 0, or the first result of stablast that is not 0.
int stablasten_zerlegen(const RP_AKTUELL_t& p, double f, double x1, double z1, double x2, double z2,
                        const std::function<int(double, double, double, double, double)>& stablast);
}  // namespace krahmen
