// The FE evaluation's state: the one state block of the loaded model and of
// the display settings (AUSW_ZUSTAND), its open and allocation flags, the
// model arrays (AUSW_MODELL) with the group table, the two file-name
// buffers (AUSW_DATEINAMEN), the contour choices and the superposition
// vectors of the design. The evaluation opens one model at a time; every
// array is released when the next one is opened.
//
// Numbering from 1 as everywhere in the evaluation: a vector of n entries
// holds n + 1 elements and entry k is [k]; the tables with two indices are
// column-major and reached through an accessor (id(k, knoten),
// element_typ(gruppe, element)).
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kausw {
using I8 = std::int64_t;

// Capacities the model is read into (the reader refuses anything beyond).
inline constexpr I8 kKnotenMax = 32000;        // nodes, as the solver input's ranges
inline constexpr I8 kIpointMax = 100001;       // ipoint: elements + 1
inline constexpr I8 kInzMax = 500001;          // inz: node numbers of all elements
inline constexpr I8 kGruppenMax = 100;         // rows of the group header table
inline constexpr I8 kGruppenWorte = 20;        // words of a group header
inline constexpr I8 kRichtungenMax = 10;       // direction signs held (MAXNDF)
inline constexpr I8 kKopfWorte = 100;          // words of the model database's headers
inline constexpr I8 kBefehleMax = 59;          // evaluation commands 1..59

// Unit numbers of the evaluation's files.
inline constexpr int kEinheitSlm = 1;          // the solver input (reader slot 1)
inline constexpr int kEinheitLadeband = 20;    // loadtape.dat
inline constexpr int kEinheitFedtape = 25;     // FEDTAPE
inline constexpr int kEinheitStufen = 59;      // a load-step file named in the input
inline constexpr int kEinheitSul = 180;        // the model database, record file 1
inline constexpr I8 kSulDatei = 1;             // its record-file number
inline constexpr I8 kSulSatzlaenge = 512;
}  // namespace kausw

// The evaluation state. Fields in the order of the block; the settings that
// the FE presets give start with those values (the member initialisers), the
// words AUSW_INIT sets are set there, the model's words are filled when a
// model is read.
struct AUSW_ZUSTAND_t {
  using I8 = std::int64_t;
  I8 dyn_option = 0;             // 1: fourth value of the dynamics block
  I8 nnoddmp = 0;                // 2: node dampers
  I8 nlhistory = 0;              // 3: load histories
  I8 nload = 0;                  // 4: node load lines
  I8 dispcontrol = 0;            // 5: 0 none, 1 displacement, >= 2 arc-length control
  double verformungsmassstab = 0.0;  // 6: scale of the last deformation drawing
  I8 ncondisp = 0;               // 7: controlled-displacement lines
  I8 MAXNDF = 0;                 // 8: freedoms per node
  I8 richtung = 1;               // 9: 1 tangential, 2 normal
  I8 schrumpf_gruppe = 0;        // 10: group of the last shrink
  double verz_dx = 0.0, verz_dy = 0.0, verz_dz = 0.0;  // 11-13: distortion offsets
  I8 verz_gruppe = 0;            // 14: group to distort, 0 none
  double xb = 0.0, yb = 0.0, zb = 0.0;  // 15-17: view point (typed values x 0.01745329251994)
  double lastfaktor = 1.0;       // 18: load factor of the load drawings
  double schrumpffaktor = 0.0;   // 19
  double balken_verformungsmassstab = 0.0;  // 20: beam lines while the deformed system is drawn
  double bezugspunkt_x = 0.0, bezugspunkt_y = 0.0, bezugspunkt_z = 0.0;  // 21-23: shrink point
  double min_dehnung = 0.0;      // 24
  I8 auswahl = 1;                // 25: result quantity code
  double zahlenfaktor = 1.0;     // 26: factor for number heights
  double min_wert = 0.0;         // 27: smallest stress, moment or force drawn
  I8 mom_recl = 0;               // 28: record length of the element result file
  double diagonale = 0.0;        // 29: diagonal of the model's bounding box
  I8 querschnitt = 0;            // 30: 1 draw beam cross sections
  std::array<I8, 4> id_disp{};   // 31-33: [1..3] positions of the x, y, z displacement
  I8 inz_max = 0;                // 34
  I8 ipoint_max = 0;             // 35
  I8 ngroups_to_plot = 0;        // 36
  double bild_xmin = 0.0, bild_ymin = 0.0, bild_xmax = 0.0, bild_ymax = 0.0;  // 37-40
  std::array<double, 11> richtg_vorz{};  // 41-50: [1..MAXNDF] sign per direction
  I8 fm_datei = 0;               // 51: record-file number of the model database
  std::array<I8, 101> db_kopf{}; // 52-151: [1..100] the solver's integer header
  I8 fe_knoten = 0;              // 152: 1 draw FE nodes, 2 not
  I8 isys = 0;                   // 153: kind of model (3 plate, 4 membrane)
  I8 oben_unten = 0;             // 154
  double symbolfaktor = 1.0;     // 155
  I8 bild_gesetzt = 0;           // 156: a result picture has been placed
  I8 verf_darstellung = 1;       // 157: 1 graphic, 2 numbers
  I8 verf_richtung_max = 5;      // 158
  I8 einheit_ver = 11;           // 159: unit of the displacement files
  I8 ipunkt = 0;                 // 160: integration point
  I8 bemessung_ueberlagerung = 0;  // 161: design values of the superposition drawn
  I8 modell_geladen = 0;         // 162: > 0 a model is loaded
  double weg_inkrement = 0.003490658503988;  // 163: rotation step in radians
  double min_darstellung = 0.0;  // 164
  I8 nelemtb = 0;                // 165: record count of type-18 groups
  double min_querkraft = 0.0;    // 166
  double textwinkel = 0.0;       // 167: degrees
  double texthoehe = 0.002;      // 168: metres
  I8 lamelle = 1;                // 169
  I8 spannung_dehnung = 1;       // 170: 1 stress, 2 strain
  I8 verf_richtung_zahl = 3;     // 171
  double grundbew_x = 0.0, grundbew_y = 0.0;  // 172-173: cm2/m
  double grundbew_3 = 0.0;       // 174: read by the reinforcement plot, set by nothing
  double einfuegepunkt_x = 0.0, einfuegepunkt_y = 0.0;  // 175-176: placement point
  I8 einheit_slmz = 13;          // 177: unit of the date-stamp file
  I8 hl_neu = -1;                // 178: contour choice changed
  std::array<I8, 8> modell_stempel{};  // 179-185: [1..7] FE stamp of the loaded model
  I8 max_pfadlaenge = 1024;      // 186
  double vektorwinkel = 0.0;     // 187: radians

  // The model's counts in the header words.
  I8 numnp() const { return db_kopf[1]; }
  I8 neq() const { return db_kopf[2]; }
  I8 nlstep() const { return db_kopf[5]; }
  I8 lager_knoten() const { return db_kopf[7]; }
  I8 numeg() const { return db_kopf[9]; }
  I8 nelemt() const { return db_kopf[14]; }
  I8 ISTADY() const { return db_kopf[33]; }
  I8 groesste_gruppe() const { return db_kopf[48]; }
};
extern AUSW_ZUSTAND_t AUSW_ZUSTAND;

// The 100 reals of the model database's second header (kept, not used).
extern std::array<double, 101> AUSW_KOPF_REELL;

// Open and allocation flags. The allocation flags tell which model arrays
// hold a model's data; AUSW_INIT clears all but that of element_typ.
struct AUSW_FLAGS_t {
  bool id = false, x = false, y = false, z = false, gpoint = false, ipoint = false, inz = false,
       numegr = false, xp = false, yp = false, dispx = false, dispy = false, dispz = false,
       uges = false, groups_to_plot = false, element_typ = false, numegrb = false,
       elemt_ltype = false, elemt_el = false, elemt_lhist = false, elemt_load = false;
  bool fedtape_offen = false;  // unit 25
  bool sul_offen = false;      // the model database, record file 1 on unit 180 (SUL_OFFEN)
  bool slmz_offen = false;     // the date-stamp file
};
extern AUSW_FLAGS_t AUSW_FLAGS;

// The group header table: 100 rows of 20 words, word 1 the solver element
// type (npar as the solver input gives it). [g][w], both from 1.
struct AUSW_GRUPPEN_t {
  std::array<std::array<std::int64_t, kausw::kGruppenWorte + 1>, kausw::kGruppenMax + 1> npar{};
};
extern AUSW_GRUPPEN_t AUSW_GRUPPEN;

// One row of the group table `group`: the per-group arrays some element
// types keep; a component not allocated by its group's reader is empty.
struct AUSW_GRUPPE_t {
  // Type 1: per element node count, set, section, 4 nodes, 2 reals.
  struct D2Beam {
    std::int64_t knoten = 0, satz = 0, querschnitt = 0;
    std::array<std::int64_t, 4> inz{};
    double w1 = 0.0, w2 = 0.0;
  };
  // Type 1: per section the leading value and the widths A, B (2n - 1).
  struct D2BeamQ {
    double wert = 0.0;
    std::vector<double> a, b;
  };
  // Type 1: per material set the layer positions.
  struct D2BeamM {
    std::int64_t n = 0;
    std::vector<double> zl, zm, zr;
  };
  std::optional<std::vector<D2Beam>> d2beam;      // [1..nume]
  std::optional<std::vector<D2BeamQ>> d2beamQ;    // [1..sections]
  std::optional<std::vector<D2BeamM>> d2beamM;    // [1..nummat]
  // Types 13, 16: per element 21 words (12 reals, 2 codes as reals, 15-21 not set).
  std::optional<std::vector<std::array<double, 22>>> dkt;    // [e][1..21]
  // Type 12: per element 22 words of the design line; bthiiQ angle, 0, 0, 0.
  std::optional<std::vector<std::array<double, 23>>> bthii;  // [e][1..22]
  std::optional<std::vector<std::array<double, 5>>> bthiiQ;  // [e][1..4]
};

// The model arrays. Their names are those of the release messages.
struct AUSW_MODELL_t {
  using I8 = std::int64_t;
  std::vector<I8> id;                      // (MAXNDF, numnp), through id(k, n)
  std::vector<double> x, y, z;             // [1..numnp]
  std::vector<I8> element_typ;             // (numeg, largest group), through element_typ_at
  I8 element_typ_ld = 0;                   // its leading dimension (numeg)
  std::vector<I8> gpoint;                  // [1..numeg + 1]
  std::vector<I8> ipoint;                  // [1..ipoint_max]
  std::vector<I8> inz;                     // [1..inz_max]
  std::vector<I8> numegr, numegrb;         // [1..numeg + 1]
  std::vector<I8> groups_to_plot;          // [1..numeg]
  std::vector<double> xp, yp;              // [1..numnp]: positions on the paper
  std::vector<double> dispx, dispy, dispz; // [1..numnp]: displaced positions
  std::vector<double> uges;                // [1..neq]: one displacement record
  std::vector<I8> elemt_ltype, elemt_el, elemt_lhist;  // beam element load plot
  std::vector<double> elemt_load;
  std::vector<I8> gruppen_schluessel;      // [1..numeg]: first database key of each group
  std::vector<AUSW_GRUPPE_t> group;        // [1..numeg]; empty = not allocated
  bool group_angelegt = false;
  I8 fedtape_saetze = 0;                   // records written to FEDTAPE
  I8 ladeband_saetze = 0;                  // records written to loadtape.dat by this open

  I8& id_at(I8 k, I8 knoten) { return id[static_cast<std::size_t>((knoten - 1) * AUSW_ZUSTAND.MAXNDF + k)]; }
  I8& element_typ_at(I8 g, I8 e) {
    return element_typ[static_cast<std::size_t>((e - 1) * element_typ_ld + g)];
  }
};
extern AUSW_MODELL_t AUSW_MODELL;

// Base name of the loaded model's files (full path without extension) and
// the work buffer each routine builds its file name in; 1024 characters,
// blank-padded.
struct AUSW_DATEINAMEN_t {
  std::string basis = std::string(1024, ' ');
  std::string arbeit = std::string(1024, ' ');
};
extern AUSW_DATEINAMEN_t AUSW_DATEINAMEN;

// Contour choices of commands 27 and 40, and the largest magnitude of the
// last contour plot.
struct HOEHENLINIEN_ZUSTAND_t {
  std::int64_t hl_art = 1;       // 1 "eben", 2 "räumlich"
  std::int64_t hl_groesse = 1;   // 1..5
  std::int64_t hl_typ = 0;       // 0 none, 1 moments, 2 stresses
  double hl_max = 0.0;
};
extern HOEHENLINIEN_ZUSTAND_t HOEHENLINIEN_ZUSTAND;

// Further words of the evaluation: the result object counter, the plan
// window taken when a picture is placed, the unit of the design result
// files.
struct AUSW_WEITERE_t {
  std::int64_t ergebnis_objekt = 1;
  std::array<double, 4> planfenster{};  // xmin, ymin, xmax, ymax
  std::int64_t einheit_bemessung = 14;
};
extern AUSW_WEITERE_t AUSW_WEITERE;


namespace kausw {
// The base name without trailing blanks.
std::string basisname();
// base + "." + extension into the work buffer; the name without trailing
// blanks.
std::string arbeitsname(std::string_view endung);

// The evaluation's own temporary folder of this program run (created at
// the first call, removed when the program ends), with a final "/"; "" when
// it cannot be created. Native (the system's name).
const std::string& arbeitsordner();
// loadtape.dat in that folder, as the program names files (the unit table
// opens it).
std::string ladeband_pfad();

// loadtape.dat: one 32-byte record per node load, node, direction and load
// history as 8-byte integers and the value as an 8-byte real, little-endian,
// in the order written.
struct Knotenlast {
  I8 knoten = 0, richtung = 0, geschichte = 0;
  double wert = 0.0;
};
inline constexpr std::size_t kLadebandSatz = 32;
// Reads every record of loadtape.dat; 1 when it cannot be opened or read.
int ladeband_lesen(std::vector<Knotenlast>& saetze);

// FEDTAPE: one 16-byte record per element of the plate-spring (type 15) and
// type-24 groups, width and angle in radians as 8-byte reals, on unit 25
// (direct access, anonymous, gone when closed). Record k (1-based) of
// AUSW_MODELL.fedtape_saetze; 1 when it cannot be read.
inline constexpr std::size_t kFedtapeSatz = 16;
int fedtape_lesen(I8 satz, double& breite, double& winkel);
}  // namespace kausw
