// Line types and styled line output: the line-type table read from
// "LINETYPE.CAD" (with a built-in table of seven types when the file cannot
// be read), the styled polyline that clips, breaks into dashes and draws,
// the resumable dash breaker of the hatch generator, and the lookups of the
// DXF writer.
//
// Line types 0 and 1 are continuous and need no entry. Lengths of the file
// are turned into NDC by the workstation's line-type factor (GKLTSC) and the
// line-type scale attribute.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/textdatei.h"
#include "graphics/gks.h"

constexpr int kLinientypen = 99;        // entries of the table
constexpr int kStrichelemente = 10;     // dash elements per type
constexpr std::size_t kLtNameLaenge = 15, kLtTextLaenge = 50;
constexpr int kStrichpuffer = 3999;     // dash ends collected before drawing

struct GKS_LINIENTYPEN_t {
  gint anzahl = 0;
  gint nummer[kLinientypen + 1]{};                          // [1..99]
  gint striche[kLinientypen + 1]{};
  double laenge[kLinientypen + 1][kStrichelemente + 1]{};   // as read, [k][1..10]
  double arbeit[kLinientypen + 1][kStrichelemente + 1]{};   // times the factor
  char name[kLinientypen + 1][kLtNameLaenge];
  char text[kLinientypen + 1][kLtTextLaenge];
  GKS_LINIENTYPEN_t();
};
extern GKS_LINIENTYPEN_t GKS_LINIENTYPEN;

void GKLTLS(std::string_view datei, const gint& einheit, gint& anzahl);
void GKLTSC(const double& faktor);
int GKLTPL(const gint& n, const double* x, const double* y, const gint& farbe,
           const gint& linientyp, const double& breite);
// Resumable dash breaker: state 0 starts, 2 means "call again", 1 the type
// was not found (points copied), 3 done. Arrays are 1-based pointers to
// point 1.
void GKLTSG(const gint& linientyp, const gint& n, const double* x, const double* y,
            const gint& m, gint& anzahl, double* xo, double* yo, gint& zustand);
void GKLTDF(const gint& nummer, gint& anzahl, double* laengen);
void GKLTNA(const gint& nummer, char* text, std::size_t laenge);
void GKLTNM(const gint& nummer, char* text, std::size_t laenge);

namespace kgks {
// The built-in table (count 7, numbers 2..8).
void linientypen_standard();
// Table entry of a line-type number (0 none).
int linientyp_eintrag(gint nummer);
// Characters kept of a line of the line-type and hatch files: more than any
// of their lines holds, so that none is cut.
constexpr std::size_t kListenzeile = 65536;
// One list-directed read from a text file (as the user's editor wrote it):
// values separated by blanks or commas, spanning lines as needed; `ende` skips the rest of the last line
// read (the next read starts on a fresh line). wert(): 0 read, 1 error (a
// token that is not a number, or a read error), 2 end of file. ganzzahl() reads a whole
// number of a 4-byte integer's range (the files' numbers and counts); any
// other value is an error (1), a damaged record.
class ListenLeser {
 public:
  explicit ListenLeser(kbase::Textleser& datei) : datei_(datei) {}
  int wert(double& v);
  int ganzzahl(gint& v);
  void ende() { zeile_.clear(), pos_ = 0; }
 private:
  kbase::Textleser& datei_;
  std::string zeile_;
  std::size_t pos_ = 0;
};
}  // namespace kgks
