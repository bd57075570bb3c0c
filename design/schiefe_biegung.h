// The biaxial bending unit: design or check of a reinforced-concrete section
// of any polygonal outline with single bars under N, My and Mz. One shared
// block (SB_EINHEIT) and plain routines over it. The frame design drives it
// by SB_SET_PARAMETER once, then per case SB_SET_LASTEN,
// SB_QUERSCHNITT_GENERIEREN, SB_RECHNEN and SB_GET_STEIFIGKEIT; the statics
// module fills the same block from the plan or a file.
//
// The block holds user units: section coordinates in m, stresses MN/m²,
// forces kN, moments kNm, strains per mille, angles in degrees. SB_RECHNEN
// works on a copy in calculation units (dm, kN/dm², kN, kN·dm, absolute
// strains), so the block may be calculated again as it stands; only the bars'
// current values (raised by the design) and the material words taken from
// the code state change.
#pragma once
#include <array>
#include <cstdint>
#include <string>

// The parameter record: 50 words of 8 bytes in the stored order (the module
// keeps it as one data block).
struct SB_PARAMETER_t {
  std::int64_t iterationsart = 3;   // 1 Lauer, 2 Konrad, 3 layers
  std::int64_t bemessungsart = 1;   // 1 As fixed, 2 all bars raised, 3 selectively
  std::int64_t berechnungsart = 0;  // 0 equilibrium iteration, 1 design
  std::int64_t betongesetz = 0;     // 0..5
  std::int64_t stahlgesetz = 1;     // 1..4
  std::int64_t max_iterationen = 100;
  double schranke = 0.01;  // limit of the residual norm
  double datei_wert[2] = {0.0, 0.0};
  double schrittweite = 0.1;  // layer step, per mille
  double sicherheit_last = 1.0;
  double fcd = -14.166666;  // MN/m², negative
  double ecm = 26700.0;
  double eps_c2 = -2.0;  // per mille
  double eps_cu = -3.5;
  double fyd = 434.783;
  double es = 200000.0;
  double eps_yd = 2.174;
  double eps_su = 25.0;
  double n = 0.0;     // kN, compression negative
  double my = 111.0;  // kNm
  double mz = 0.0;
  double last_y = 0.0, last_z = 0.0;  // load point, m
  double neigung = 0.0;               // degrees
  double text_x = 0.0, text_y = 0.0;  // plan listing's upper left point
  double zeilenfaktor = 1.0;
  double ursprung_x = 0.0,
         ursprung_y = 0.0;       // origin of the y-z system in the plan
  double max_zugdehnung = 0.1;   // per mille; 0 = no concrete tension
  std::int64_t beton = 25;       // class code
  std::int64_t stahl = 1;        // 1..6
  std::int64_t norm_neu = 1;     // 1 EC2, 0 DIN 1045 (1988)
  std::int64_t stabeingabe = 1;  // 0 diameters (mm), 1 areas (cm²)
  double gamma_c = 1.5;
  double gamma_s = 1.15;
  double frei_r[3] = {0.0, 0.0, 1.0};
  std::int64_t frei_i[10] = {};
};
static_assert(sizeof(SB_PARAMETER_t) == 50 * 8, "parameter record of 50 words");

constexpr int kSbPunkte = 100;  // outline points, closing point included
constexpr int kSbStaebe = 150;
constexpr int kSbBereich = 320;  // vertices of a clipped region
constexpr int kSbMeldungen = 50;

struct SB_STAB {
  double y = 0.0, z = 0.0;
  double start = 0.0;  // start value ("Mindestdurchmesser" / "Mindestbew.")
  double max = 999.0;
  double wert = 0.0;     // current value
  double flaeche = 0.0;  // working area, then the secant value of the last force evaluation
};

// The strain-plane state of the last calculation (calculation units).
struct SB_ZUSTAND_t {
  double lastfaktor = 1.0;     // applied factor
  double sicherheit = 1.0;     // design load factor
  double stahlgrenze = 0.004;  // strain above which bars are raised (kind 3)
  double schritt = 0.0001;     // layer step
  double zuggrenze = 0.0;      // concrete tension limit in force
  std::array<double, 3> r_ext{}, ebene{}, r_int{};
  double norm_r = 0, norm_e = 0, norm_d = 0;
  double norm_r_alt = 0, norm_e_alt = 0, norm_d_alt = 0;
  std::int64_t zaehler = 0;
  bool anzeige = false, konvsicherung = false, meldung_einmal = false;
  bool bew_geaendert = false, max_erreicht = false;
  // Calculation values (calculation units).
  double fcd = 0, ecm = 0, eps_c2 = 0, eps_cu = 0, fyd = 0, ftd = 0, es = 0, eps_yd = 0, eps_su = 0;
  std::int64_t n = 0;  // outline points, closing one included
  std::array<double, kSbPunkte + 1> y{}, z{};
  double last_y = 0, last_z = 0, n_last = 0, my = 0, mz = 0;
  // The region shown by the display.
  std::int64_t bereich_n = 0;
  std::array<double, kSbBereich> bereich_y{}, bereich_z{};
};

struct SB_ERGEBNIS_t {
  double ea1 = 0, eiy1 = 0, eiz1 = 0, kappa_y1 = 0, kappa_z1 = 0;
  double eiy2 = 0, eiz2 = 0, kappa_y2 = 0, kappa_z2 = 0;
  std::int64_t gerissen = 0;
  double zeit = 0.0;                                     // seconds
  std::array<std::int64_t, kSbMeldungen + 1> meldung{};  // [1..50]
};

struct SB_EINHEIT_t {
  SB_PARAMETER_t par;
  std::int64_t n = 0;  // outline points, closing one included
  std::array<double, kSbPunkte + 1> y{}, z{};
  std::int64_t m = 0;  // bars
  std::array<SB_STAB, kSbStaebe> stab{};
  SB_ZUSTAND_t rz;
  SB_ERGEBNIS_t erg;
  std::array<std::string, kSbMeldungen + 1> text;  // [1..50], 80 characters
  // Module data.
  std::string kopfzeile;  // 128 characters
  std::string listenpfad, dateipfad;
  std::int64_t einheit = 102;
  double zeilenabstand = 0.0;
  // Display of each region while it is integrated (the module fills it for
  // its own run; coordinates in calculation units).
  void (*zeigen)(const double *y, const double *z, std::int64_t n) = nullptr;
};
extern SB_EINHEIT_t SB_EINHEIT;

// Fixed factors.
constexpr double kSbLaenge = 10.0;    // m -> dm
constexpr double kSbSpannung = 10.0;  // MN/m² -> kN/dm²
constexpr double kSbKraft = 1.0;
constexpr double kSbDehnung = 0.001;  // per mille -> absolute

void SB_INIT();
void SB_SET_LASTEN(const double &n, const double &my, const double &mz, const double &sicherheit, const double &yp,
                   const double &zp, const double &neigung);
void SB_SET_PARAMETER(const double &schranke, const std::int64_t &iterationsart, const std::int64_t &bemessungsart,
                      const std::int64_t &berechnungsart, const std::int64_t &norm_neu,
                      const std::int64_t &max_iterationen, const std::int64_t &stabeingabe,
                      const double &max_zugdehnung);
// Kinds 1 rectangle, 2 T (flange on top), 3 T (flange at the bottom), 4 I,
// 5 box; p4..p7 by kind; c1, c2 bar row distances from the lower and upper
// edge (m); As1, As2 lower and upper steel (cm²).
void SB_QUERSCHNITT_GENERIEREN(const std::int64_t &art, const double &b, const double &h, const double &p4,
                               const double &p5, const double &p6, const double &p7, const double &c1, const double &c2,
                               const double &as1, const double &as2);
// Switch 1: concrete carries no tension. 0 done (the outcome lies in the
// message flags), 1 refused (message on the message line) or no gross
// section values.
int SB_RECHNEN(const std::int64_t &schalter);
void SB_GET_STEIFIGKEIT(double &ea, double &eiy, std::int64_t &gerissen);
// False when the last calculation stopped without equilibrium (a message
// other than the informative ones 29-34, 41 and 42 is set); its state II
// values are then those of an earlier calculation.
bool SB_GLEICHGEWICHT();

// ---- section resultants and stiffness matrices (calculation units) ----
using SbVektor = std::array<double, 3>;
using SbMatrix = std::array<double, 9>;  // by columns: (i, j) at [j * 3 + i]

// Clips the outline to the strip of range code 3 (parabola), 4 (constant
// stress), 10 (current layer between oben and unten) into the region
// (SB_EINHEIT.rz.bereich_*); for derivatives see sb_bereich_ableitung.
void SB_BEREICH_POLYGON(const SbVektor &ebene, const std::int64_t &bereich, double oben = 0.0, double unten = 0.0);
// Moments of a closed polygon: mode 1 A, SY, SZ only; 2 the matrix M2 (M3
// cleared); 0 both.
void SB_POLYGON_MOMENTE(const double *y, const double *z, const std::int64_t &n, const std::int64_t &modus,
                        SbMatrix &m2, SbMatrix &m3);
void SB_KRAEFTE_STAHL(const SbVektor &ebene, SbVektor &r);
void SB_SIG_STAHL(const double &eps, double &sigma);
void SB_SIG_BETON_LAMELLE(const double &eps, double &sigma);
void SB_MATVEK(const SbMatrix &a, const SbVektor &x, SbVektor &y);
// 0 solved (x replaced by the solution); 1 singular: message flag 40.
int SB_CRAMER(const SbMatrix &a, SbVektor &x);
// Line of strain g: kind 0 general, 1 vertical, 2 horizontal, 3 none.
void SB_NULLLINIE(const double &g, const SbVektor &ebene, std::int64_t &art, double &y1, double &z1, double &y2,
                  double &z2);
void SB_STABFLAECHE(const double &wert, double &flaeche);

// ---- strain-plane iteration (calculation units) ----
void SB_LASTVEKTOR(SbVektor &r_ext);
// Elastic start plane of the gross outline; 1 when singular (flag 40).
int SB_STARTEBENE(const SbVektor &r_ext, SbVektor &ebene);
void SB_DEHNUNG_EXTREMA(const SbVektor &ebene, const std::int64_t &n, const double *y, const double *z, double &gross,
                        double &klein);
void SB_SICHERHEITSFAKTOR(const double &eps);
// One Newton step; 1 when the system matrix is singular (flag 40).
int SB_ITERATIONSSCHRITT(const SbVektor &r_ext, SbVektor &ebene, SbVektor &r_int);
// Strain checks, raising bars in design kinds 2 and 3; 1 ends the
// calculation with its message flags.
int SB_DEHNUNGEN_PRUEFEN(const SbVektor &ebene);
// Raises one bar by one step; 1 at its maximum in design kind 2.
int SB_BEWEHRUNG_ERHOEHEN(double &wert, const double &max);

namespace ksb {
// The iteration loop over the prepared state.
void schleife();
// Internal forces (N, RY, RZ) of a plane with the system matrix of the
// iteration kind (kind 1 secant, 2 exact tangent, 3 layer tangent), concrete
// and bars, in calculation units of the prepared state.
void kraefte(const SbVektor &ebene, std::int64_t art, SbVektor &r, SbMatrix &k);
// Prepares the calculation copy (material from the parameter record as it
// stands, section and loads scaled) without iterating: for tests and the
// moment-curvature line. 1 when the outline has no area.
int vorbereiten(std::int64_t schalter);
// Message text k (1..50) as stored.
const std::string &meldung(int k);
}  // namespace ksb
