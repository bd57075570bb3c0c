// The files through which a plan's FE model goes to the solver and to the
// evaluation: the solver input "<base>.slm", its companion "<base>.slmz",
// the load record file "<base>.str", and the writers' three scratch files
// "lasten.da1" (node loads), "el-last.da1" (element loads) and "el-fed.da1"
// (springs).
//
// Every record writer returns 0 when its lines are written and 1 when a
// write failed; the caller stops and lets SulmDateien give up the run's
// files (an earlier input of the same name stays as it was).
// The input writers of plates and membranes, layered plates, folded plates
// and the plane frame all write through these records, so the solver reads
// one line form.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/fortran_format.h"

// The scratch files of the solver input writers on their units: node loads
// "lasten.da1" on 188, element loads "el-last.da1" on 187, springs
// "el-fed.da1" on 186, all direct access, little-endian, record k at byte
// (k - 1) * record length. The three text files: the input on 189, the
// load record file on 185, the companion on 184. The writer sets
// knotenlasten to 0 before its load pass; every node-load record raises it
// by one (it is the node-load record count of the current FE load record).
struct FE_ARBEITSDATEIEN_t {
  static constexpr int einheit_lasten = 188, einheit_elementlasten = 187, einheit_federn = 186,
                       einheit_str = 185, einheit_begleit = 184, einheit_eingabe = 189;
  // lasten.da1: point, degree of freedom, load case (8-byte integers), value.
  static constexpr std::size_t satzlaenge = 32;
  // el-last.da1: key 310, element, element-load type, load case (integers),
  // value (real), degree of freedom (integer).
  static constexpr std::size_t satzlaenge_elementlast = 48;
  // el-fed.da1: point (integer), three stiffnesses, width, angle (reals).
  static constexpr std::size_t satzlaenge_feder = 48;
  static constexpr const char* lasten = "lasten.da1";
  static constexpr const char* elementlasten = "el-last.da1";
  static constexpr const char* federn = "el-fed.da1";
  std::int64_t knotenlasten = 0;
};
extern FE_ARBEITSDATEIEN_t FE_ARBEITSDATEIEN;

namespace kfe {

// ---------------------------------------------------------------- the six files

// One writer run's six files. oeffnen() connects the three text files,
// written whole beside the project (temporary files until the run is
// complete), and the scratch files in a temporary folder of this run;
// abschliessen() puts the text files in place together, once all three are
// written out, and removes the scratch files with their folder; verwerfen()
// (also the destructor of a run neither finished nor given up) deletes what
// the run wrote, so that an earlier input of the same name stays byte for
// byte.
class SulmDateien {
 public:
  SulmDateien() = default;
  SulmDateien(const SulmDateien&) = delete;
  SulmDateien& operator=(const SulmDateien&) = delete;
  ~SulmDateien();

  // basis: the base name of the files as the program names files
  // ("P:\BAU%EG", or a native folder in 8-bit form), without extension.
  // 0 opened; 1 (the file named in the error file) with no file of the run
  // left.
  // endung names the input ("slm"; the folded-plate description "ein");
  // without begleit no companion is opened (begleit() stays "").
  int oeffnen(std::string_view basis, std::string_view endung = "slm", bool begleit = true);
  // The scratch files and their folder removed, the text files put in place.
  // 0; 1 when a text file could not be written out to the end (then the
  // run's files are gone and the old ones stay).
  int abschliessen();
  // The run's six files closed and deleted.
  void verwerfen();
  // The system's reason (errno) of the failed open or write of a text file
  // that ended the run, 0 when none.
  int grund();
  // That text file (after grund()), as the program names files
  // ("P:\BAU%EG.slm"; "" when none is known).
  std::string fehlerdatei() const;
  bool offen() const { return offen_; }
  // The folder of the scratch files, native ("" when not open).
  const std::string& arbeitsordner() const { return ordner_; }
  // The names of the three text files, as the program names files.
  const std::string& eingabe() const { return slm_; }
  const std::string& begleit() const { return slmz_; }
  const std::string& laststreifen() const { return str_; }

 private:
  // The reason and its file kept (the first failure).
  void fehler(int grund, const std::string& datei);
  // The name of text file k (0 input, 1 companion, 2 load records).
  const std::string& name(int k) const;
  bool offen_ = false;
  int grund_ = 0;
  std::string ordner_, slm_, slmz_, str_, fehlerdatei_;
};

// ------------------------------------------------------------- scratch records

// Appends node-load record FE_ARBEITSDATEIEN.knotenlasten + 1 and counts it.
int knotenlast_schreiben(std::int64_t einheit, std::int64_t punkt, std::int64_t fhg, std::int64_t lastfall,
                         double wert);
int knotenlast_lesen(std::int64_t einheit, std::int64_t satz, std::int64_t& punkt, std::int64_t& fhg,
                     std::int64_t& lastfall, double& wert);
// Element-load record zaehler + 1 written with key 310, then zaehler + 1.
int elementlast_schreiben(std::int64_t einheit, std::int64_t& zaehler, std::int64_t element, std::int64_t typ,
                          std::int64_t lastfall, double wert, std::int64_t fhg);
int elementlast_lesen(std::int64_t einheit, std::int64_t satz, std::int64_t& schluessel, std::int64_t& element,
                      std::int64_t& typ, std::int64_t& lastfall, double& wert, std::int64_t& fhg);
// Spring record zaehler + 1 written, then zaehler + 1.
int feder_schreiben(std::int64_t einheit, std::int64_t& zaehler, std::int64_t punkt, const double steif[3],
                    double breite, double winkel);
int feder_lesen(std::int64_t einheit, std::int64_t satz, std::int64_t& punkt, double steif[3], double& breite,
                double& winkel);

// ------------------------------------------------------- records of "<base>.slm"
namespace slm {

// How a file's reader takes its values: WinSULM (and the evaluation) read
// the input as a row of values, only their order counting, each a token of
// at most kTokenMax characters set off by blanks (or by the ";" and ":" of a
// label) within the first kSpaltenMax columns (`wertfolge`); a reader outside
// the system may take fixed columns (`spalten`).
enum class Leser { wertfolge, spalten };
inline constexpr std::size_t kTokenMax = 20, kSpaltenMax = 132;

// The lines of one record layout for the values, as the reader takes them.
// A value its field holds exactly stays as laid out (a line of such values
// is the layout's, byte for byte). For `wertfolge`:
// - a real its field holds only rounded (a plate of 0.0125 m in F10.3) is
//   written in the field with the digits its width allows: the shortest
//   form that reads back as the same number when that fits ("0.0125",
//   "4e-08"), else as many digits as fit; the line's columns stay. The
//   rounding of a calculated value in its last bits (0.1 * 3 as "0.300")
//   is no rounding the width could mend: that field stays too.
// - a value its field cannot hold (asterisks; a value that fills its field
//   and runs into the text beside it; an exponent of three digits, which
//   the layout writes without its letter), and a value other than 0 that
//   its width could only give as 0, is written in the shortest form that
//   reads back as the same number, set off by blanks.
// Only a field that fills its width is read back as the reader would; a
// plain decimal's value is known from its decimals.
// false when a value has no such form (not finite, or for `spalten` no
// room in its field) or stands past column kSpaltenMax; `unlesbar` is then
// its item (from 0).
bool lesbare_zeilen(std::string_view format, const std::vector<kbase::FItem>& werte, std::vector<std::string>& zeilen,
                    std::size_t& unlesbar, Leser leser = Leser::wertfolge);

// What a line's values belong to, named when one of them cannot be
// written: "Feder 3 an Knoten 57" (was UTF-8; knoten 0: no node named).
struct Bezug {
  const char* was = nullptr;
  std::int64_t nr = 0;
  std::int64_t knoten = 0;
};

// Writes the lines of lesbare_zeilen on the unit. A value that cannot be
// written is said with what it belongs to, the value and the file (message
// line and error file). 0; 1 then or when a write failed.
int formatiert(int einheit, std::string_view format, const std::vector<kbase::FItem>& werte, const Bezug& bezug = {},
               Leser leser = Leser::wertfolge);

// Model kinds as FE_MODELLART: 0 plate (system type 3), 1 membrane (4).
constexpr std::int64_t kPlatte = 0, kScheibe = 1;

// " ; CODE : " and the seven values of the FE stamp (day, month, year, hour,
// minute, second, hundredths); also the first line of the companion.
int stempel(int einheit, const std::int64_t stempel[7]);
// The header block: numnp nodes, numeg element groups, nlstep load steps;
// umnummerieren false asks the solver to keep the node order (opt_band 0).
int kopf(int einheit, std::int64_t modellart, std::int64_t numnp, std::int64_t numeg, std::int64_t nlstep,
         bool umnummerieren = true);
// The same for a nonlinear calculation in load steps with equilibrium
// iteration and tangent stiffness, with the count of load-dependent node
// springs (0) that the solver reads for such a calculation.
int kopf_nichtlinear(int einheit, std::int64_t modellart, std::int64_t numnp, std::int64_t numeg,
                     std::int64_t nlstep, bool umnummerieren = true);
// The solver control block with the equation solver (1..3).
int steuerung(int einheit, std::int64_t modellart, std::int64_t isolver);
// The control block of the nonlinear calculation (initial reference
// stiffness, iteration method 2 renewed every iteration, 15 iterations).
int steuerung_nichtlinear(int einheit, std::int64_t modellart, std::int64_t isolver);
// The load-count block: nlhistory, nload node-load lines, eload 0 / 1.
int lastzahlen(int einheit, std::int64_t nlhistory, std::int64_t nload, std::int64_t eload);
// The heading of the node table.
int knotenkopf(int einheit);
// A plate node: number, point (a comment), codes of uz, rotation x and
// rotation y (0 free, -1 supported), x, y.
int knoten_platte(int einheit, std::int64_t knoten, std::int64_t punkt, const std::int64_t codes[3], double x,
                  double y);
// A membrane node: number, codes of ux and uy, x, y.
int knoten_scheibe(int einheit, std::int64_t knoten, const std::int64_t codes[2], double x, double y);
// " ; nsupp_rot : 0".
int nsupp_rot(int einheit);
// The double-node heading with the number of coupling lines (0: none).
int doppelknoten_kopf(int einheit, std::int64_t kopplungszeilen,
                      std::string_view titel = " ; Anzahl doppelten Knoten :");
// The coupling lines of one double-node pair (code 2: deflection, 3: both
// rotations, 0: none); kopplungszeilen(code) lines.
int kopplung(int einheit, std::int64_t code, std::int64_t knoten1, std::int64_t knoten2);
std::int64_t kopplungszeilen(std::int64_t code);
// The node-load heading.
int knotenlasten_kopf(int einheit);
// The block of load history l of nlstep (factor 1.00 at l, eight a line).
int lastgeschichte(int einheit, std::int64_t l, std::int64_t nlstep);
// The same with the factors faktoren[1..nlstep].
int lastgeschichte(int einheit, std::int64_t l, const double* faktoren, std::int64_t nlstep);
// The column line before the node loads of one history.
int lastspalten(int einheit);
// One node-load line: running number, node, degree of freedom, history,
// summed load.
int knotenlast(int einheit, std::int64_t nummer, std::int64_t knoten, std::int64_t fhg, std::int64_t geschichte,
               double last);

// The mesh element group: banner and header (nume elements and materials,
// neloads element-load lines; plates also the torsion switch mxy).
int platten_kopf(int einheit, std::int64_t nume, std::int64_t neloads, std::int64_t mxy);
int scheiben_kopf(int einheit, std::int64_t nume, std::int64_t neloads,
                  std::string_view materialkopf = " ; Materialmodell  E-modul  Querdehnung  gamma");
int platten_material(int einheit, std::int64_t nummer, double emodul, double querdehnung, double bettung,
                     double wichte);
int scheiben_material(int einheit, std::int64_t nummer, double emodul, double querdehnung, double wichte);
// knoten[0..ecken-1], ecken 3 or 4.
int platten_element(int einheit, std::int64_t nummer, std::int64_t ecken, std::int64_t material, double hx,
                    double hy, const std::int64_t* knoten, double richtung_x, double richtung_y);
int scheiben_element(int einheit, std::int64_t nummer, std::int64_t ecken, std::int64_t material, double dicke,
                     const std::int64_t* knoten);
// Self weight: the heading, then one line per element (history 1, element
// load type 4 plate, 3 membrane).
int eigengewicht_kopf(int einheit);
int eigengewicht(int einheit, std::int64_t modellart, std::int64_t element, double wichte);
// Element loads: the heading, then one line per record of "el-last.da1".
int elementlasten_kopf(int einheit, std::int64_t modellart);
int elementlast_platte(int einheit, std::int64_t element, std::int64_t geschichte, double wert);
int elementlast_scheibe(int einheit, std::int64_t element, std::int64_t geschichte, std::int64_t fhg, double wert);
// The beam group: banner and header, one material line per beam, the
// column line, one element line per beam.
int balken_kopf(int einheit, std::int64_t nume);
int balken_material(int einheit, std::int64_t nummer, double emodul, double gmodul, double flaeche, double iy,
                    double iz, double it);
int balken_spalten(int einheit);
int balken_element(int einheit, std::int64_t nummer, std::int64_t material, std::int64_t knoten1,
                   std::int64_t knoten2, double breite, double hoehe);
// The spring group: banner and header, material lines, the element heading,
// element lines. A plate's springs act on w and the rotations about x and
// y (directions 3, 4, 5), a wall's on its displacements in x and y: the
// group's direction line then is 3 1 2, direction 3 (held at every wall
// node) takes the first value, x and y the second and third, turned by the
// element's angle as the rotations of a plate.
int federn_kopf(int einheit, std::int64_t nume, bool scheibe = false);
// knoten: the node of the spring (said when a value cannot be written).
int feder_material(int einheit, std::int64_t nummer, double vertikal, double dreh_x, double dreh_y,
                   std::int64_t knoten = 0);
int feder_elementkopf(int einheit);
int feder_element(int einheit, std::int64_t nummer, double breite, double winkel, std::int64_t knoten);

}  // namespace slm

// ------------------------------------------------------ records of "<base>.slmz"
namespace slmz {
// "; DKT Elemente : 13  ; nume : " (plate) or the membrane line, and
// "; Querschnittswerte".
int elemente_kopf(int einheit, std::int64_t modellart, std::int64_t nume);
int balken_kopf(int einheit, std::int64_t nume);
}  // namespace slmz

// ------------------------------------------------------- records of "<base>.str"
namespace str {
// Records A and B of one load: kind code (1, 5, 3, 4), n points, load case,
// degree of freedom; werte[0..nwerte-1].
int last_kopf(int einheit, std::int64_t art, std::int64_t n, std::int64_t lastfall, std::int64_t fhg,
              const double* werte, std::int64_t nwerte);
// The closing record: largest single, line and area load.
int maxima(int einheit, double einzel, double linie, double flaeche);
}  // namespace str

}  // namespace kfe

// The companion's lines of mesh element nr: the number, then its data
// record daten[1..21] in single precision (values 13, 14 as integers).
int ELEMENTWERTE_SCHREIBEN(const std::int64_t& einheit, const std::int64_t& nr, const double* daten);
// The same for beam nr and its data record daten[1..22] (19..21 integers).
int BALKENWERTE_SCHREIBEN(const std::int64_t& einheit, const std::int64_t& nr, const double* daten);
// Record C of a load in "<base>.str": a single load (n = 1) x, y, 0.0; a line
// or area load the n x values, the n y values, n times 0.0. x, y [1..n].
int LASTKOORDINATEN_SCHREIBEN(const std::int64_t& einheit, const std::int64_t& n, const double* x,
                              const double* y);
