// Precast lattice-girder slabs: the presets of the module, the stored form of
// a slab element (one object of group 303 with four data elements), the
// working copy of the element being processed, and the routines that every
// command of the module shares.
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Group of every slab element and of the support labels.
inline constexpr std::int64_t kFiligranGruppe = 303;

// The presets and the values of the last configuration. Lives for the run;
// neither saved with the plan nor in a settings file. FILIGRAN_INIT sets the
// start values (the initialisers below are the same values).
struct FILIGRAN_VORBELEGUNG_t {
  // Materials (MN/m2) and partial factors.
  double FCK = 30.0, FYK = 500.0, FYK_DIAGONALE = 420.0, BETA_CT = 1.4, MUE = 0.6;
  double GAMMA_S = 1.15, GAMMA_C = 1.5, ALPHA_CC = 0.85;
  // Element size (m; thickness cm) and supports.
  double ELEMENT_BREITE_MAX = 2.5, ELEMENT_LAENGE_MAX = 10.0, ELEMENT_DICKE = 5.0;
  double BETONDECKUNG_UNTEN = 0.015, AUFLAGER_LAENGS = 0.04, AUFLAGER_QUER = 0.02;
  // Bar choice: diameters mm, spacings and grid cm, laying-line edge m.
  std::int64_t DM_LAENGS_MIN = 6, DM_LAENGS_MAX = 14;
  double ABSTAND_LAENGS_MIN = 7.5, ABSTAND_LAENGS_MAX = 20.0, RASTER_LAENGS = 2.5;
  std::int64_t VL_MODUS_LAENGS = 1;
  double VL_RAND_LAENGS = 0.075, DECKUNG_ENDE_LAENGS = 0.015;
  std::int64_t DM_QUER_MIN = 6, DM_QUER_MAX = 8;
  double ABSTAND_QUER_MIN = 10.0, ABSTAND_QUER_MAX = 25.0, RASTER_QUER = 5.0;
  std::int64_t VL_MODUS_QUER = 1;
  double VL_RAND_QUER = 0.075, DECKUNG_ENDE_QUER = 0.015;
  // Overhang of the longitudinal bars.
  std::int64_t FORM_WAHL = 1, KROEPFUNG = 1;
  double UEBERSTAND_LAENGE = 0.12, KROEPF_WINKEL = 45.0, KROEPF_ABSTAND_RAND = 0.0;
  double KROEPF_PARALLELABSTAND = 0.05;
  // Lattice girders and shear girders.
  std::int64_t GTR_HOEHE = 14, GTR_DM_OBERGURT = 8, GTR_DM_UNTERGURT = 5, GTR_DM_DIAGONALE = 5;
  double GTR_RANDABSTAND_MIN = 0.2, GTR_KUERZUNG = 0.01, GTR_DIAGONALABSTAND = 20.0;
  std::int64_t STR_HOEHE = 14, STR_DM_DIAGONALE = 6;
  double STR_DIAGONALABSTAND = 20.0;
  // Title block (8-bit texts without trailing blanks) and plan output.
  std::array<std::string, 8> PLANKOPF_TEXTE;
  std::int64_t AUSGABE_FORMULAR = 1;
  double AUSZUG_ABSTAND = 4.0, PLAN_ABSTAND = 22.0;
  std::array<std::int64_t, 5> DM_STUFEN = {6, 8, 10, 12, 14};
  std::int64_t VORBELEGEN_WAHL = 0;
  // Last configuration, given to new elements by the division.
  double DECKENSTAERKE = 20.0, AS_LAENGS_ERF = 4.9, AS_QUER_ERF = 0.0;
  std::int64_t DM_LAENGS_GEW = 0;
  double ABSTAND_LAENGS_GEW = 0.0, AS_LAENGS_VORH = 0.0;
  std::int64_t DM_QUER_GEW = 0;
  double ABSTAND_QUER_GEW = 0.0, AS_QUER_VORH = 0.0;
  std::int64_t GTR_PARALLEL = 1, GTR_ANZAHL = 5;
  double VED = 0.03, TETA = 45.0;
  std::int64_t ZULAGE_TYP = 0;
  double ZULAGE_LAENGE = 1.0;
  // Results of the last verification.
  double STATISCHE_HOEHE = 0, VERANKERUNGSLAENGE = 0, VRD_CT = 0, VRD_CT_F = 0, VED_F = 0, VRD_SY_F = 0,
         VRD_SY = 0, VRD_MAX = 0, VRD_MAX_90 = 0, VRD_SY_F_ZULAGE = 0, VRD_SY_ZULAGE = 0;
};
extern FILIGRAN_VORBELEGUNG_t FILIGRAN_VORBELEGUNG;

// Words of the integer record PLATTE_I (1-based).
namespace platte_i {
enum : int {
  POSNR = 1, N_UMRISS = 2, DM_LAENGS_GEW = 3, DM_QUER_GEW = 4, GTR_HOEHE = 5, GTR_DM_OBERGURT = 6,
  GTR_DM_UNTERGURT = 7, GTR_DM_DIAGONALE = 8, GTR_ANZAHL = 9, GTR_ANZAHL_ELEMENT = 10, ZULAGE_TYP = 11,
  STR_HOEHE = 12, STR_DM_DIAGONALE = 13, N_ZULAGEN = 14, GTR_PARALLEL = 15, KONFIGURIERT = 16,
  N_DURCHBRUCH = 30, N_DB_PUNKTE = 30,  // N_DB_PUNKTE(j) = word 30 + j
  N_ELEMENTE = 50, ELEMENT_OBJ = 50,    // ELEMENT_OBJ(k) = word 50 + k
  ANZAHL = 100
};
}
// Words of the real record PLATTE_R (1-based); arrays as base + index.
namespace platte_r {
enum : int {
  DECKENSTAERKE = 1, ELEMENT_DICKE = 2, STATISCHE_HOEHE = 3, BETONDECKUNG_UNTEN = 4, FCK = 5, FYK = 6,
  GAMMA_C = 7, ALPHA_CC = 8, GAMMA_S = 9, FYK_DIAGONALE = 10, TETA = 11, ALPHA_DIAGONALE = 12, BETA_CT = 13,
  GTR_DIAGONALABSTAND = 14, STR_DIAGONALABSTAND = 15, VED = 16, VRD_CT = 17, VRD_SY = 18, VRD_MAX = 19,
  VED_F = 20, VRD_CT_F = 21, VRD_SY_F = 22, VRD_SY_ZULAGE = 23, VRD_SY_F_ZULAGE = 24,
  ELEMENT_BREITE_MAX = 25, ELEMENT_LAENGE_MAX = 26, BREITE = 27, LAENGE = 28, WINKEL = 29, FLAECHE = 30,
  GEWICHT = 31, X_SCHWERPUNKT = 32, Y_SCHWERPUNKT = 33, ABSTAND_LAENGS_GEW = 36, ABSTAND_QUER_GEW = 37,
  AS_LAENGS_ERF = 38, AS_LAENGS_VORH = 39, AS_QUER_ERF = 40, AS_QUER_VORH = 41, VERANKERUNGSLAENGE = 42,
  VRD_MAX_90 = 43, HEBELARM_Z = 44, TETA_MIN = 45,
  X_UMRISS = 49, Y_UMRISS = 99, AUFLAGER = 149, GTR_LAGE = 199, ZULAGE_LINIE = 239,  // (i) = base + i
  ZULAGE_X1 = 299, ZULAGE_X2 = 349, ZULAGE_Y1 = 399, ZULAGE_Y2 = 449,
  ANZAHL = 500
};
}

// Limits of the stored form.
inline constexpr int kUmrissMax = 50;      // outline points with the closing point
inline constexpr int kDurchbruchMax = 10;  // openings of an element
inline constexpr int kDbPunkteMax = 10;    // points of an opening with the closing point
inline constexpr int kElementeMax = 50;    // elements of a slab area

// The working copy of the element being processed and the module state that
// lives for the run.
struct FILIGRAN_ELEMENT_t {
  std::array<double, platte_r::ANZAHL + 1> R{};         // PLATTE_R, [1..500]
  std::array<std::int64_t, platte_i::ANZAHL + 1> I{};   // PLATTE_I, [1..100]
  // DURCHBRUCH_X / _Y, column-major with leading dimension 10: opening j,
  // point k at [(k - 1) * 10 + j - 1].
  std::array<double, kDurchbruchMax * kDbPunkteMax> DX{}, DY{};
  // The element list of the command (count and object numbers).
  std::int64_t n_liste = 0;
  std::array<std::int64_t, kElementeMax + 1> liste{};  // [1..n_liste]
  // Rows of the outline edges of the element drawn last.
  std::int64_t n_kanten = 0;
  std::array<std::int64_t, kUmrissMax> kanten{};
  // Position counter of the numbering.
  std::int64_t zaehler = 0;

  double& r(int w) { return R[static_cast<std::size_t>(w)]; }
  std::int64_t& i(int w) { return I[static_cast<std::size_t>(w)]; }
  double& x(int k) { return R[static_cast<std::size_t>(platte_r::X_UMRISS + k)]; }  // outline point k
  double& y(int k) { return R[static_cast<std::size_t>(platte_r::Y_UMRISS + k)]; }
  double& dbx(int j, int k) { return DX[static_cast<std::size_t>((k - 1) * kDurchbruchMax + j - 1)]; }
  double& dby(int j, int k) { return DY[static_cast<std::size_t>((k - 1) * kDurchbruchMax + j - 1)]; }
};
extern FILIGRAN_ELEMENT_t FILIGRAN_ELEMENT;

// The routines the extension library calls by name.
extern "C" {
// Start values of the presets; called once at start-up.
void FILIGRAN_INIT();
// Command 46: traces a slab area and divides it into elements.
int FILIGRAN_AUFTEILEN();
// Command 47: position numbers.
int FILIGRAN_POSITION();
// Command 50: does nothing.
int FILIGRAN_RECHNEN();
// Command 48: bars and lattice girders chosen, verified and stored.
int FILIGRAN_KONFIGURIEREN();
}
// The bar pair of the smallest provided area (cm2/m) not below the
// required one: diameters from the five steps within dmin..dmax, spacings
// smin, smin + step, ... up to smax (cm). 1 after "Zulagen Voreinstellungen
// ändern" when no pair reaches it.
int FILIGRAN_STABWAHL(double& as, double& abstand, std::int64_t& dm, const std::int64_t* stufen,
                      const std::int64_t& dmin, const std::int64_t& dmax, const double& smin, const double& smax,
                      const double& raster, const double& erf, const double& pi, const double& toleranz);
// Commands 53 and 54: change and delete an element.
int FILIGRAN_AENDERN();
int FILIGRAN_LOESCHEN();
// Command 45: the presets menu. 0 done, 1 no plan.
int FILIGRAN_VORBELEGEN();

// The element of the object in group 303 into the working copy. 1 when a
// data element is missing or unreadable.
int FILIGRAN_ELEMENT_LESEN(const std::int64_t& objekt);
// The working copy as four new data elements of the current object.
int FILIGRAN_ELEMENT_SCHREIBEN();
// The working copy drawn into the current object: outline, openings, the
// five label lines and the additional girders.
int FILIGRAN_ELEMENT_ZEICHNEN();
// Captures a closed polygon of caught points. anzahl: room in, points with
// the closing point out. 1 on cancel or when the room runs out unclosed.
int FILIGRAN_POLYGON_FANGEN(std::string_view prompt, std::int64_t& anzahl, std::int64_t* punkte, double* x,
                            double* y);
int FILIGRAN_POLYGON_KOLLINEAR(std::int64_t& anzahl, double* x, double* y);
int FILIGRAN_POLYGON_DOPPELT(std::int64_t& anzahl, double* x, double* y);
// A counter-clockwise copy (room for anzahl + 1 points in x, y). 1 when the
// inside test cannot be made.
int FILIGRAN_POLYGON_ORIENTIEREN(const std::int64_t& anzahl, double* x, double* y, double* xo, double* yo);
int FILIGRAN_AUSDEHNUNG(const std::int64_t& anzahl, const double* x, const double* y, const double& winkel,
                        double& ausdehnung, const double& pi);
// Designation texts appended to text after position ende (ende updated).
void FILIGRAN_STAB_TEXT(const std::int64_t& dm, const double& abstand, std::string& text, std::int64_t& ende);
void FILIGRAN_GTR_TEXT(const std::int64_t& hoehe, const std::int64_t& og, const std::int64_t& ug,
                       const std::int64_t& dg, std::string& text, std::int64_t& ende);
void FILIGRAN_STR_TEXT(const std::int64_t& hoehe, const std::int64_t& dg, std::string& text, std::int64_t& ende);
// One output line: label, value, unit.
void FILIGRAN_ZEILE_REAL(std::string_view label, std::int64_t label_laenge, std::int64_t label_ende,
                         std::string_view einheit, std::int64_t einheit_laenge, std::int64_t einheit_ende,
                         const double& wert, const std::int64_t& dezimalen, std::int64_t& ende, std::string& zeile);
void FILIGRAN_ZEILE_INT(std::string_view label, std::int64_t label_laenge, std::int64_t label_ende,
                        std::string_view einheit, std::int64_t einheit_laenge, std::int64_t einheit_ende,
                        const std::int64_t& wert, std::int64_t& ende, std::string& zeile);
void FILIGRAN_SORT_REAL(const std::int64_t& anzahl, const double* quelle, double* ziel);
void FILIGRAN_SORT_INT(const std::int64_t& anzahl, const std::int64_t* quelle, std::int64_t* ziel);
void FILIGRAN_RUNDEN_MM(const std::int64_t& anzahl, double* x, double* y);

namespace kfiligran {
// The module's fixed texts (UTF-8 in the source): an information line and
// a choice without text numbers.
void hinweis(std::string_view utf8);
int wahl(std::string_view titel, std::initializer_list<std::pair<std::int64_t, std::string_view>> eintraege,
         std::int64_t& index);
// A whole number written without blanks; a real with d decimals likewise.
std::string zahl(std::int64_t wert);
std::string zahl(double wert, std::int64_t d);
// A rewrite of the element in the working copy under its object number:
// drawn and stored under a new object first, then the old object deleted and
// the new rows given its number. A full field leaves the old element as it
// was. 0 done, 1 failed.
int element_umschreiben(std::int64_t objekt);
// The element of a picked row: 0 and its object when the row is a drawing
// of a slab element (group 303 with an integer record), else 1.
int element_von_zeile(std::int64_t gruppe, std::int64_t objekt);
// The bar and girder words of the presets (diameters, spacings, areas,
// girder kinds, count and direction) into the working copy.
void vorgaben_uebernehmen();
// Every element of the list gets the list as its slab area (its integer
// record rewritten in place). 1 when one cannot be read or stored.
int liste_eintragen(const std::vector<std::int64_t>& liste);
// The element highlighted (all rows of its object).
void element_markieren(std::int64_t objekt);
// The pick loop of the commands: an element picked under "Plattenelement
// picken" until a slab element is hit ("Falsches Element" otherwise). 1 on
// cancel.
int element_picken(std::int64_t& objekt, std::int64_t& zeile);
// The verification of the configuration on the presets block (values in
// the block's result fields; MN, m).
struct Querkraft {
  double p1 = 0, teta_min = 0;  // vrd,ct / ved in %, smallest strut angle (degrees)
};
struct NachweisWerte {
  double z = 0, teta_min = 0, alpha = 0, asw = 0;  // lever arm, degrees, radians, cm2/m2
};
extern NachweisWerte NACHWEIS;
// The largest longitudinal spacing for the slab thickness: 15 cm up to a
// slab of 15 cm, the thickness up to 25 cm, never raised.
void abstand_begrenzen(FILIGRAN_VORBELEGUNG_t& v);
// d, vrd,ct, ved-f, vrd,ct-f and the strut angle bounds.
Querkraft querkraft(FILIGRAN_VORBELEGUNG_t& v);
// The anchorage length at the support.
double verankerung(const FILIGRAN_VORBELEGUNG_t& v);
// Girder resistances for girder spacing a; vrd,sy-f / ved-f in %.
double gitter_werte(FILIGRAN_VORBELEGUNG_t& v, double a);
// Resistances of the additional girders; (girders + additional) / ved-f in %.
double zulage_werte(FILIGRAN_VORBELEGUNG_t& v, double a);
// Ved 0: every result 0.
void nicht_nachgewiesen(FILIGRAN_VORBELEGUNG_t& v);
// Girder positions across an element of extent b (distribution width w, n
// girders per full element, smallest edge distance rmin) and the lines of
// the additional girders between them.
struct Lage {
  std::vector<double> gtr, linie;
};
Lage gitter_lage(double w, double b, std::int64_t n, double rmin);
// Registers the commands of the module in the construction group.
void anmelden();
}  // namespace kfiligran
