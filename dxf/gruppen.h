// The DXF writer's shared state and small rules: the format version, the
// handle counter and the fixed handles, the output flag's scale transform,
// the group writer DXFO_WRITE through which every group of a file goes, the
// AutoCAD colour index table "ACI.CAD" and the colour, lineweight, line-type
// and layer-name rules every entity writer applies.
#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

// 1018 for AutoCAD R2004, 1009 for R12.
extern std::int64_t DXF_AUSGABE_VERSION;
// 1015: handles, owners, subclass markers and the R2004 sections are written
// when the version is at least this.
extern std::int64_t DXF_VERSION_2000;
extern std::int64_t DXF_HANDLE_ZAEHLER;

// Scale transform of the element being written (filled by the display
// dispatch for every element while the output flag is 1).
struct DXF_TRANSFORMATION_t {
  double X0 = 0.0, Y0 = 0.0, FAKTOR = 1.0;
  std::int64_t MASSSTAB = 1;
};
extern DXF_TRANSFORMATION_t DXF_TRANSFORMATION;

// AutoCAD colour index table: position n = colour number n.
struct ACI_TABELLE_t {
  std::int64_t anzahl = 0;
  std::array<double, 256> rot{}, gruen{}, blau{};  // [1..255]
};
extern ACI_TABELLE_t ACI_TABELLE;

namespace kdxf {

inline constexpr int kFesteHandles = 33;
// The fixed handles (decimal texts of 1 to 33), made by DXF_AUSGABE before
// the file is opened.
enum Fest : int {
  BLOCK_RECORD_TABELLE = 1, MODEL_SPACE = 2, PAPER_SPACE = 3, PAPER_SPACE0 = 4, VPORT_TABELLE = 5,
  VPORT_AKTIV = 6, VIEWPORT1 = 7, VIEWPORT2 = 8, LTYPE_TABELLE = 9, LAYER_TABELLE = 10,
  STYLE_TABELLE = 11, TEXTSTIL = 12, APPID_TABELLE = 14, DIMSTYLE_TABELLE = 15, DIMSTIL_STANDARD = 16,
  DIMSTIL_BESCHRIFTUNG = 17, DIMSTIL_ISO25 = 18, LAYOUT_DICT = 20, LAYOUT_MODEL = 21, LAYOUT1 = 22,
  LAYOUT2 = 23, MLINESTYLE_DICT = 24, MLINESTYLE = 25, WURZEL_DICT = 26, GROUP_DICT = 27,
  WEITERES_DICT = 29, PLOTSTIL_DICT = 30, PLOTSTIL_NORMAL = 31, MODEL_XDICT = 32, SORTENTS = 33
};
// The fixed handles [1..33] (fixed handle 12 is replaced while the tables
// are written).
extern std::array<std::string, kFesteHandles + 1> FESTE_HANDLES;
inline const std::string& fest(Fest f) { return FESTE_HANDLES[static_cast<std::size_t>(f)]; }

// The open DXF file (nullptr: none; every write fails).
extern std::FILE* AUSGABEDATEI;

// True for R2004 output (handles, owners, subclass markers).
inline bool ab2000() { return DXF_AUSGABE_VERSION >= DXF_VERSION_2000; }

// Counts a missing colour table once per output ("ACI.CAD" not found).
void farbe_ohne_tabelle_zuruecksetzen();

// What an R12 file cannot carry, counted per output so that the command can
// say so: hatch fills written as their outline only, ellipses left out.
struct R12Verlust {
  std::int64_t schraffuren = 0;
  std::int64_t ellipsen = 0;
};
extern R12Verlust R12_VERLUST;

// The DXF name of a layer, the same for the table and every entity: the
// layer's text (or "Folie"), "_", the number; characters a DXF name may not
// hold (< > / \ " : ; ? * = ` |) become "_". At most 80 characters.
std::string folienname(std::int64_t layer);
// The style name of a font number: the face name with blanks as "_", or
// "Standard" when the number has no face.
std::string stilname(std::int64_t font);

// A text value in DXF's caret form: a control character as a caret and the
// character 64 above it ("^J" a line feed, "^M" a CR, "^@" a NUL, "^I" a
// tab), a caret itself as "^ ", so that no value holds a line end or a byte
// a reader takes for one, and DXF in reads back what was written.
std::string caret_form(std::string_view text);

// Writes groups one after the other and stops at the first that fails:
// every later call writes nothing and makes no handle; status() is 1 then.
class Gruppen {
 public:
  Gruppen& t(std::int64_t code, std::string_view text);
  Gruppen& i(std::int64_t code, std::int64_t wert);
  Gruppen& r(std::int64_t code, double wert);
  // A new handle as group 5.
  Gruppen& handle();
  Gruppen& fest(std::int64_t code, Fest f) { return t(code, kdxf::fest(f)); }
  // Groups written for R2004 only.
  Gruppen& t2(std::int64_t code, std::string_view text) { return ab2000() ? t(code, text) : *this; }
  Gruppen& handle2() { return ab2000() ? handle() : *this; }
  bool ok() const { return status_ == 0; }
  int status() const { return status_; }
  void fehler() { status_ = 1; }

 private:
  int status_ = 0;
};

}  // namespace kdxf

// One group: the code decides which value is written. 0 written, 1 failed
// (a code outside the table is noted in the error file).
int DXFO_WRITE(const std::int64_t& code, const std::int64_t& ganz, const double& reell, std::string_view text);
// The next handle (decimal digits) into `handle`.
void DXFO_HANDLE(std::string& handle);
// DXF lineweight (hundredths of a millimetre) of a width in millimetres.
void DXFO_LTSCALE(const double& breite, std::int64_t& gewicht);
// DXF line-type name of a program line type.
void DXFO_LTYP(const std::int64_t& linientyp, std::string& name);
// x := x * faktor - x0, y := y * faktor - y0.
void DXFO_TRANS(const double& x0, const double& y0, const double& faktor, double& x, double& y);
// Nearest colour index of a program colour (colour 7 when the table is empty).
std::int64_t DXFO_COLOR(const std::int64_t& farbe);
// Reads "ACI.CAD" of the installation folder into ACI_TABELLE.
void DXF_ACI_LESEN();
// Reads a colour index table from the named native file (the rule of
// DXF_ACI_LESEN).
void DXF_ACI_LESEN_AUS(const std::string& datei);
