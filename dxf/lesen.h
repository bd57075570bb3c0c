// The DXF reader: the input command DXFIN and its presets, the lines of the
// file, the group reader, the header, table and block readers, the entity
// dispatch with the common entity groups and the point transforms, and the
// entity readers that make ordinary elements through the element creators.
//
// Every reader works on one set of group buffers (code, integer, real,
// text), reads groups up to the next group with code 0 and returns with that
// group still in the buffers. Status results: 0 done, 1 failed or cancelled.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kdxf {

// The group buffers handed from reader to reader.
struct Gruppe {
  std::int64_t code = 0;
  std::int64_t ganz = 0;
  double reell = 0.0;
  std::string text;  // the value line (cut at 256 characters)
  // The text names the word when it begins with it (names in a DXF file are
  // compared on their leading characters).
  bool ist(std::string_view wort) const { return text.compare(0, wort.size(), wort) == 0; }
  bool null(std::string_view wort) const { return code == 0 && ist(wort); }
};

inline constexpr std::size_t kZeilenlaenge = 256;
// Block references inside block references: at most this deep.
inline constexpr std::int64_t kBlocktiefe = 64;
// Counts of elements saturate here, far above every field of the plan.
inline constexpr std::int64_t kUnbegrenzt = 1'000'000'000'000'000;
// A product of counts (0 for a count below 1), saturated.
inline std::int64_t mal(std::int64_t a, std::int64_t b) {
  if (a <= 0 || b <= 0) return 0;
  return a > kUnbegrenzt / b ? kUnbegrenzt : std::min(a * b, kUnbegrenzt);
}

// The lines of the file, read through a few windows of the file rather
// than held whole: the lines are counted once (with the start of every
// 128th line kept), then read in order. Going back to an earlier line (a
// group left for the next reader, a block read again for every reference)
// starts from the nearest kept line, or from the last lines read.
class DxfZeilen {
 public:
  static constexpr std::size_t kFenster = 32 * 1024;  // bytes of one window
  static constexpr std::size_t kFensterzahl = 8;
  static constexpr std::int64_t kMarke = 128;  // lines between kept starts

  DxfZeilen() = default;
  DxfZeilen(const DxfZeilen&) = delete;
  DxfZeilen& operator=(const DxfZeilen&) = delete;

  std::int64_t anzahl() const { return zeilen_; }
  // Line k (1-based) without its line end, cut at 256 characters; empty
  // outside the file. The text stays valid until the next call.
  std::string_view zeile(std::int64_t k);
  // A text read as the file (lines end in LF, CR LF or CR), counted.
  void laden(std::string inhalt);
  // Opens a file for reading: 0 opened, 1 not opened (grund() says why).
  int oeffnen(const std::string& pfad);
  // The system's reason (errno) the last open failed; 0 when none is known.
  int grund() const { return grund_; }
  // The file begins with these bytes.
  bool beginnt_mit(std::string_view s);
  // Counts the lines of the opened file: 0 done, 1 not read.
  int zaehlen();
  // Closes the file and gives the windows back.
  void leeren();
  // The window size (tests: small windows make every line cross one).
  void fenster(std::size_t bytes) { leeren(); fenster_ = bytes < 1 ? 1 : bytes; }

 private:
  struct Fenster {
    std::int64_t anfang = -1;  // file offset of the first byte; -1 empty
    std::size_t laenge = 0;
    std::uint64_t benutzt = 0;
    std::vector<char> daten;
  };
  // The bytes from `pos` to the end of its window; empty at the end of the
  // file or when it could not be read.
  std::string_view stueck(std::int64_t pos) {
    return pos >= sicht_anfang_ && pos < sicht_ende_ ? sicht(pos) : holen(pos);
  }
  // The bytes of the last window from `pos` on (empty beyond them).
  std::string_view sicht(std::int64_t pos) const {
    if (pos < sicht_anfang_ || pos >= sicht_ende_) return {};
    return std::string_view(sicht_ + (pos - sicht_anfang_), static_cast<std::size_t>(sicht_ende_ - pos));
  }
  // stueck() in another window than the last one.
  std::string_view holen(std::int64_t pos);
  // Reads the line starting at `pos` into zeile_ and moves `pos` behind its
  // line end.
  void lesen_ab(std::int64_t& pos);
  void springen(std::int64_t k);

  std::ifstream datei_;
  bool offen_ = false;
  int grund_ = 0;
  std::string text_;  // the text of laden()
  bool aus_text_ = false;
  std::int64_t groesse_ = 0;
  std::int64_t zeilen_ = 0;
  std::vector<std::int64_t> marken_;  // [j] = start of line j*kMarke+1
  std::size_t fenster_ = kFenster;
  std::vector<Fenster> fenster_liste_;
  std::size_t letztes_ = 0;  // window of the last byte read
  // The bytes of that window: [sicht_anfang_, sicht_ende_) at sicht_.
  const char* sicht_ = nullptr;
  std::int64_t sicht_anfang_ = 0, sicht_ende_ = 0;
  std::uint64_t uhr_ = 0;
  std::int64_t naechste_ = 1;  // line that starts at pos_
  std::int64_t pos_ = 0;
  // The starts of the last lines read: line n at [n % kZuletzt].
  static constexpr std::size_t kZuletzt = 8;
  std::array<std::pair<std::int64_t, std::int64_t>, kZuletzt> zuletzt_{};
  std::string zeile_;
};

struct Punkt3 {
  double x = 0.0, y = 0.0, z = 0.0;
};

struct Lagen {  // one DXF layer
  std::string name;  // as in the file
  std::int64_t farbe = 1;
  std::string linientyp = "CONTINUOUS";
  std::int64_t gewicht = 25;
  std::int64_t lesen = 1;
  std::int64_t folie = 0;  // program layer its entities go to
};
struct Stil {
  std::string name = "V_Line", font = "V_Line";
  double hoehe = 0.0025;
};
struct Linientyp {
  std::string name = "CONTINUOUS", beschreibung = "CONTINUOUS";
  std::int64_t programm = 0;
};
struct Block {
  std::int64_t start = 0;
  std::string name, lage, name2;
  // Noted while the blocks are defined: the entities that make elements
  // (on layers read) and the blocks inserted, with their copies.
  std::int64_t elemente = 0;
  std::vector<std::pair<std::string, std::int64_t>> einfuegungen;
  // Element rows one copy makes at least (-1 not yet known).
  std::int64_t umfang = -1;
};

// The insert transform of the enclosing block reference.
struct Einfuegung {
  Punkt3 punkt, basis, skala{1.0, 1.0, 1.0}, versatz;
  double drehung = 0.0;  // degrees
};

}  // namespace kdxf

// The lines of the file and the number of the last line consumed.
extern kdxf::DxfZeilen DXF_ZEILEN;
extern std::int64_t DXF_ZEILEN_GELESEN;
extern std::int64_t DXF_ZEILENZAEHLER;

// Placement.
extern double DXF_FAKTOR;
extern std::array<double, 2> DXF_EXTMAX, DXF_EXTMIN, DXF_LIMMAX, DXF_LIMMIN;
extern bool DXF_EXTENTS_GELESEN;
extern kdxf::Punkt3 DXF_MITTE, DXF_EINFUEGEPUNKT;

// Choices and defaults.
extern std::int64_t DXF_BEREICH;
extern double DXF_GRENZWERT;
extern std::int64_t DXF_STARTFOLIE;
extern std::int64_t DXF_BEMASSUNGSMODUS;
extern std::int64_t DXF_AKTUELLE_FOLIE;

// Header values.
extern std::int64_t DXF_VERSION;
extern std::string DXF_VERSIONSTEXT;
extern std::int64_t DXF_FILLMODE;

// Tables kept while reading (they grow as the file asks).
extern std::vector<kdxf::Lagen> DXF_LAYER_TABELLE;
extern std::vector<kdxf::Stil> DXF_STYLE_TABELLE;
extern std::vector<kdxf::Linientyp> DXF_LTYPE_TABELLE;
extern std::vector<kdxf::Block> DXF_BLOCK_TABELLE;
extern std::int64_t DXF_IN_BLOCKS;

namespace kdxf {
// The items of the entity readers.
struct Lesezustand {
  std::int64_t blockfarbe = 1, blockbreite = 1, blocktyp = 1;
  std::int64_t bereich = 0;  // space flag: the last group 67
  bool im_block = false;
  bool bemassungsblock = false;
  std::int64_t blocktiefe = 0;
  Einfuegung einfuegung;
  std::string lage;  // layer name of the current entity
  std::int64_t lage_lesen = 1;  // its layer's answer to the layer questions
  std::int64_t blocklesen = 1;  // the answer that the layer 0 stands for
  // The line of the current entity's name (for the messages about it).
  std::int64_t entitaet_zeile = 0;
  // A point beyond the plan's range was placed since the last check.
  bool ausserhalb = false;
  // Entities left out for such points.
  std::int64_t abgewiesen = 0;
  // Texts raised to the least height the text attributes take.
  std::int64_t angehoben = 0;
  // The plan has no room for more: the reading stops.
  bool voll = false;
  // The element rows, points and text lines in use when the reading began.
  std::int64_t zeilen_vorher = 0, punkte_vorher = 0, texte_vorher = 0;
  // Element rows that one copy of a block took (by its start line).
  std::unordered_map<std::int64_t, std::int64_t> zeilen_je_kopie;
};
extern Lesezustand LESEZUSTAND;
// The file's texts are UTF-8 ($ACADVER AC1021 and later).
extern bool DXF_UTF8;

// Resets the reader state as every import starts.
void lesezustand_zuruecksetzen();
// The common acceptance test: not in the definition pass, the space choice
// takes the entity's space, and its layer was not answered "NEIN".
bool anlegen();
// Esc pressed (polls the keyboard).
bool abbruch();
// The check of an entity's points before it is made: true when one of the
// points placed since the last check lies beyond the plan's range (the
// limit of typed coordinates); the entity is then named and counted, and
// nothing of it is made. The mark is cleared.
bool ausserhalb(std::string_view entitaet);
// "NAME in Zeile n": the entity being read, for the messages about it.
std::string benannt(std::string_view entitaet);
// An entity left out and why ("NAME in Zeile n: grund, ausgelassen"),
// counted in `anzahl`: the first ten are named, then `weitere` says once
// that the rest is only counted.
void auslassen(std::string_view entitaet, std::int64_t& anzahl, std::string_view grund, std::string_view weitere);
// Marks a point of the plan beyond the range of typed coordinates (for the
// next `ausserhalb` check).
void bereich_pruefen(double x, double y);
// Room in the plan for `zeilen` element rows and `punkte` points more,
// beside a reserve that the largest entity fits into (text lines: the
// reserve alone): true when there is; else the reading stops (message with
// `was` and the field that is full, LESEZUSTAND.voll).
bool platz(std::int64_t zeilen, std::int64_t punkte, std::string_view was);
// Resets the reader state and the tables and reads the colour table, as
// every import starts.
void lesen_beginnen();
// The file loaded in DXF_ZEILEN looked over before anything is asked: 0
// every group can be read; 1 refused with its message: "Leere Datei" (no
// group at all), "Keine DXF-Datei" (the first group is not 0/SECTION or
// 0/EOF, comments 999 before it aside), or "Fehler in Zeile n" at the
// first code or value that cannot be read. The line counter is 0 again.
int datei_pruefen();
// How the section loop ended: at "EOF" or a dialogue's cancel or "NEIN"
// (normal), at a group that could not be read, or at a failing section
// reader or Esc (the error end with "Fehler in Zeile").
// `voll`: stopped before the plan's fields ran full.
enum class Ende { normal, gruppe, fehler, voll };
// The section loop over the lines of the file; `dialoge` runs the placement
// after the header and the table dialogue after the tables.
Ende abschnitte_lesen(bool dialoge);
// Fills the command table (group 28 numbers 15 and 27).
void leser_anmelden();
}  // namespace kdxf

// Commands.
int DXFIN();
int DXFI_VORBELEGEN();

// Group and header reader.
int DXFI_READ(kdxf::Gruppe& g);
int DXFI_VERSION(kdxf::Gruppe& g);

// Table and block section readers.
int DXFI_TABLES(kdxf::Gruppe& g);
int DXFI_TABLE_LTYPE(kdxf::Gruppe& g);
int DXFI_TABLE_STYLE(kdxf::Gruppe& g);
int DXFI_TABLE_LAYER(kdxf::Gruppe& g);
int DXFI_BLOCKS(kdxf::Gruppe& g);

// Entity dispatch, block reading and the common groups.
int DXFI_ENTITIES(kdxf::Gruppe& g);
int DXFI_BLOCK(kdxf::Gruppe& g);
void DXFI_LAYER(std::string_view name, std::int64_t& farbe, std::int64_t& typ, std::int64_t& breite);
std::int64_t DXFI_ACI(std::int64_t aci);
std::int64_t DXFI_LINEWEIGHT(std::int64_t gewicht);
std::int64_t DXFI_LTYP(std::string_view name);
void DXFI_STYLENAME(std::string_view name, std::string& font, double& hoehe);
std::int64_t DXFI_BLOCKNAME(std::string_view name);
namespace kdxf {
// The block that DXFI_BLOCKNAME finds, nullptr when there is none.
Block* block_suchen(std::string_view name);
// Empties the block table and its index of names (every import starts so).
void bloecke_leeren();
// The element rows one copy of the block makes at least: one per entity
// that makes an element, the blocks inserted in it with their copies
// (blocks nested deeper than the reading goes, or inserting themselves,
// count nothing more). Saturates far above the field's rows.
std::int64_t block_umfang(Block& b);
}  // namespace kdxf
void DXFI_OCS(const double& nx, const double& ny, const double& nz, double& x, double& y, double& z);
void DXFI_TRANSFORM(double& x, double& y, double& z);

// Entity readers.
int DXFI_LINE(kdxf::Gruppe& g);
int DXFI_POINT(kdxf::Gruppe& g);
int DXFI_SOLID(kdxf::Gruppe& g);
int DXFI_CIRCLE(kdxf::Gruppe& g);
int DXFI_ARC(kdxf::Gruppe& g);
int DXFI_ELLIPSE(kdxf::Gruppe& g);

// Text readers: TEXT, ATTDEF, ATTRIB (the attributes after an INSERT, up to
// their SEQEND) and MTEXT, and the conversion of their codes in place.
int DXFI_TEXT(kdxf::Gruppe& g);
int DXFI_ATTDEF(kdxf::Gruppe& g);
int DXFI_ATTRIB(kdxf::Gruppe& g);
int DXFI_MTEXT(kdxf::Gruppe& g);
void DXFI_TEXTCODES(std::string& text);
void DXFI_MTEXTCODES(std::string& text);

// Block references: the INSERT reader and the insert step of the point
// transform alone.
int DXFI_INSERT(kdxf::Gruppe& g);
void DXFI_INSERT_TRANSFORM(double& x, double& y, double& z);

int DXFI_LWPOLYLINE(kdxf::Gruppe& g);
int DXFI_POLYLINE(kdxf::Gruppe& g);
int DXFI_VERTEX(kdxf::Gruppe& g);
int DXFI_HATCH(kdxf::Gruppe& g);
int DXFI_DIMENSION(kdxf::Gruppe& g);

namespace kdxf {
// Attributes of one entity as the common groups set them.
struct Attribute {
  std::int64_t typ = 1, farbe = 1, breite = 1;
  Punkt3 extrusion{0.0, 0.0, 1.0};
  // Handles groups 6, 8, 62, 67, 370, 210/220/230; true when it was one.
  bool gruppe(const Gruppe& g);
};
// A file point into the plan: OCS with the extrusion, then the transform.
void umrechnen(const Punkt3& extrusion, double& x, double& y, double z = 0.0);
// One polyline segment by the bulge rule (file coordinates); the creators'
// results are not needed by the callers that pass them over.
int segment(const Punkt3& extrusion, double x1, double y1, double x2, double y2, double b);
}  // namespace kdxf
