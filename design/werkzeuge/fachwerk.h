// Strut-and-tie models: bars (type 210), bearings (220) and loads (230) as
// plan elements, the working record through which the module handles one
// element, the presets of the module, the design tables of the last run, the
// element hooks, the drawing, the commands of group 27 and the design run.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The presets; seven of them travel with the plan header.
struct FW_VORBELEGUNG_t {
  std::int64_t nachweisart = 1;    // 1 "eingestellte Norm", 2 "Schlaich"
  std::int64_t zugstreben = 2;     // ties in the node check: 1 with, 2 without
  std::int64_t verschneiden = 1;   // node intersection: 1 on, 2 off (0 for one drawing)
  std::int64_t querzug = 2;        // struts: 1 "Stahleinlage", 2 "Betonzugfestigkeit"
  double dicke = 0.3;              // member thickness, m
  std::int64_t beton = 25;         // concrete class code
  std::int64_t stahl = 1;          // reinforcing steel code
  double gamma_c = 1.5, gamma_s = 1.15;
  std::int64_t riss_neu = 3;       // crack state of new bars
};
extern FW_VORBELEGUNG_t FW_VORBELEGUNG;

// One element at a time.
struct FW_ARBEITSSATZ_t {
  // Bar: points, coordinates (start first, m), widths (cm), crack state.
  std::int64_t p1 = 0, p2 = 0;
  std::array<double, 2> x{}, y{};
  double b1 = 0, b2 = 0, bm = 0;
  std::int64_t riss = 3;
  // Load.
  std::int64_t lpunkt = 0, lkante = 0, leingabe = 0;
  double lwinkel = 0, lbreite = 0, lfaktor = 0, lgroesse = 0, lx = 0, ly = 0;
  // Bearing.
  std::int64_t apunkt = 0, akante = 0, atyp = 1;
  double abreite = 0, ax = 0, ay = 0, aseite = -1, awinkel = 0;
  // Scratch of the drawing and the geometry: the two half outlines of a bar,
  // the load symbol, the bearing symbol (10 points and the roller line), the
  // signed edge angle of a load and its direction angle (radians).
  std::array<double, 5> lx5{}, ly5{}, rx5{}, ry5{};
  std::array<double, 11> sx{}, sy{};
  std::array<double, 12> gx{}, gy{};
  double psi = 0, phi = 0;
  double spitze_x = 0, spitze_y = 0, schwanz_x = 0, schwanz_y = 0;
};
extern FW_ARBEITSSATZ_t FW_ARBEITSSATZ;

namespace kfw {
inline constexpr int kMaxStaebe = 60;
inline constexpr int kMaxLasten = 20;
inline constexpr int kMaxLager = 10;
inline constexpr int kMaxKnoten = 120;
inline constexpr int kMaxKnotenlastsaetze = 20;

struct Stab {
  std::int64_t nr = 0, p1 = 0, p2 = 0, riss = 0;
  double n = 0, k = 0, a = 0, c = 0, ca = 0;
  double b1 = 0, b2 = 0, bm = 0;   // drawn widths, cm
  double e1 = 0, e2 = 0, em = 0;   // effective widths, cm
  double srd1 = 0, srd2 = 0, sig1 = 0, sig2 = 0, r1 = 0, r2 = 0;
  double l = 0;
  double asq = 0;                  // transverse steel of a strut, cm² ("Stahleinlage")
};
struct Last {
  std::int64_t nr = 0, punkt = 0, zeile = 0;
  double px = 0, py = 0, as = 0, sig = 0, srd = 0, r = 0, psi = 0, breite = 0;
};
struct Lager {
  std::int64_t nr = 0, punkt = 0, typ = 0, zeile = 0;
  double r1 = 0, r2 = 0, as = 0, sig = 0, srd = 0, r = 0, winkel = 0, breite = 0;
};
}  // namespace kfw

// The design tables of the last run (in memory only), 1-based.
struct FW_TABELLEN_t {
  std::int64_t nstab = 0, nlast = 0, nlager = 0;
  std::array<kfw::Stab, kfw::kMaxStaebe + 1> stab{};
  std::array<kfw::Last, kfw::kMaxLasten + 1> last{};
  std::array<kfw::Lager, kfw::kMaxLager + 1> lager{};
  // Material of the run: MN/m²; design code.
  double fcd = 0, fck = 0, fyd = 0, ec0m = 0, es = 0;
  std::int64_t norm = 3;
  // Solver node numbers (point numbers) of the run, in node order.
  std::vector<std::int64_t> knoten;
};
extern FW_TABELLEN_t FW_TABELLEN;

// Element hooks: row by reference, 0 done, 1 failed.
int FW_STAB_LES(std::int64_t& row);
int FW_STAB_SPEICHERN(std::int64_t& row);
int FW_STAB_ZEI(std::int64_t& row);
int FW_STAB_LOE(std::int64_t& row);
int FW_LAGER_LES(std::int64_t& row);
int FW_LAGER_SPEICHERN(std::int64_t& row);
int FW_LAGER_ZEI(std::int64_t& row);
int FW_LAGER_LOE(std::int64_t& row);
int FW_LAST_LES(std::int64_t& row);
int FW_LAST_SPEICHERN(std::int64_t& row);
int FW_LAST_ZEI(std::int64_t& row);
int FW_LAST_LOE(std::int64_t& row);
void FW_RESET();
void FW_INIT();

// Geometry of the load and the bearing in the record; 0, 1 failed.
int FW_LAST_GEOMETRIE();
int FW_LAGER_GEOMETRIE();
// The cut parameters of a bar end at its node (left and right, seen from the
// node towards the other end). 0.
int FW_KNOTEN_VERSCHNEIDEN(const std::int64_t& row, const std::int64_t& knoten, const double& xk, const double& yk,
                           const double& xa, const double& ya, const double& halbe_breite, double& links,
                           double& rechts);

// Commands of group 27.
int FW_STAB_ADD();
int FW_LAST_ADD();
int FW_LAGER_ADD();
int FW_AENDERN();
int FW_BEMESSEN();
int FW_VORBELEGEN();
int FW_BEFEHL(std::int64_t nr);

// Checks after a solution, and one block of the protocol on unit 65.
int FW_NACHWEISE();
int FW_PROTOKOLL(std::int64_t& zaehler);

namespace kfw {
// The plane truss of a design run as the frame solver takes it (solver axes:
// y downwards; kN, kN/m²) and what it gives back.
struct Stabwerk {
  double e = 0;  // modulus of the one cross-section, kN/m²
  struct Knoten {
    std::int64_t punkt = 0;
    double x = 0, y = 0;
  };
  struct Glied {
    std::int64_t zeile = 0, p1 = 0, p2 = 0;
    double ea = 0;
  };
  struct Auflager {
    std::int64_t punkt = 0, zeile = 0;
    double laengs = 0;  // first local direction: -1 held, 0 free
    double winkel = 0;  // degrees
  };
  struct Knotenlast {
    std::int64_t punkt = 0, richtung = 0;
    double wert = 0;
  };
  std::vector<Knoten> knoten;
  std::vector<Glied> glieder;
  std::vector<Auflager> lager;
  std::vector<Knotenlast> lasten;
  // Results: axial force of each member (tension positive), the reactions
  // of each bearing in its local directions 1 and 2 (kN).
  std::vector<double> n;
  std::vector<std::array<double, 2>> reaktion;
};
// The frame solver, filled by the frame at start-up: solves the truss,
// writes its own protocol to the path; status as the solver gives it (0
// solved). Result 1 when the run must stop (the status says why).
struct RahmenDienst {
  int (*rechnen)(Stabwerk& w, const std::string& protokoll, std::int64_t& status) = nullptr;
};
extern RahmenDienst RAHMEN;

// The forces of the truss with hinged joints and rigid bearings: of all bar
// forces and reactions that balance the loads at every node, those of least
// complementary energy Σ N²·L/EA with the members' EA. Fills n and reaktion
// as the frame solver does. For the solutions of one design run: the
// model's geometry, loads and bearings, which stay through the run, are
// taken apart once; each solution with the members' EA then costs little
// more than a pass over the bars (nothing more for a statically determinate
// model, whose forces do not depend on the stiffnesses).
class Gelenkfachwerk {
 public:
  explicit Gelenkfachwerk(const Stabwerk& w);
  // The forces for w of the model taken apart, with its EA as they are now.
  // False when bar forces cannot balance the loads (a mechanism that its
  // loads move, a load on a point no bar reaches).
  bool kraefte(Stabwerk& w) const;

 private:
  struct Teile;
  std::shared_ptr<const Teile> t_;
};

// Classes 21-23, the copy routine of type 210, the header words and the
// commands of group 27.
void anmelden();
}  // namespace kfw
