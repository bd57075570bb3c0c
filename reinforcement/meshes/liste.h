// The list printing primitives that every schedule draws with (mesh list,
// cutting plan, bar schedule, X-length tables): the same drawing goes either
// into the plan as ordinary elements (LISTE_MODUS 1) or straight onto what
// the graphics kernel has open (a printer page, the screen, the segment of
// an element being drawn). Also the printer page set-up and end, the three
// page-header lines read from a header file, and the page header itself.
//
// All lengths are list units: one centimetre on paper, LISTE_FAKTOR metres
// on the plan. The writers multiply every size by LISTE_FAKTOR; the
// primitives pass coordinates through.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct LISTEN_LAYOUT_t {
  std::int64_t LISTE_MODUS = 0;    // 1: plan elements; else GKS primitives
  std::int64_t LISTE_TRAFO = 10;   // normalization transformation of pages
  double LISTE_FAKTOR = 1.0;       // size factor of the current output
  double LISTE_BEZUG = 100.0;      // reference scale of the layout
  double LISTE_MASSSTAB = 1.0;     // scale denominator of the current output
  double LISTE_XMIN = 0, LISTE_XMAX = 19, LISTE_YMIN = 0, LISTE_YMAX = 28;  // page window
  double SKIZZE_BREITE = 0, SKIZZE_HOEHE = 0;  // one sketch cell of the cutting plan
  double SKIZZE_DX = 0.26, SKIZZE_DY = 1.0;
  double LISTE_RAND = 0.5;
  double LISTE_ABSTAND = 1.0;
  double ZUSAMMENSTELLUNG_BREITE = 13.2, ZUSAMMENSTELLUNG_ZEILE = 0.625;
  double TABELLE_BREITE = 8.7, TABELLE_ZEILE = 0.7;
  // Working values of the page writers.
  std::int64_t SEITE_NR = 0;
  std::array<double, 4> SEITE_FENSTER{0, 19, 0, 28};  // x-min, x-max, y-min, y-max
  std::array<double, 2> SEITE_URSPRUNG{0, 0};
  double KOPF_UNTERKANTE = 0;
  double KOPF_ABSTAND = 0.2, KOPF_HOEHE = 3.7, KOPF_ZEILENABSTAND = 0.2;
  std::array<double, 4> SEITE_GERAET{0.014, 0.204, 0, 0.28};  // metres: x-min, x-max, y-min, y-max
  std::array<std::int64_t, 3> LISTE_AUSGABE{};  // workstation, connection, type
  // Where the body of a bar list starts (page origin x, table top y), its
  // row height and the rows a page takes.
  double SEITE_X0 = 0, TABELLE_Y0 = 0, ZEILENHOEHE = 0;
  std::int64_t ZEILEN_JE_SEITE = 0;
  // The count factor of the mesh list's tables (the whole-list factor the
  // mesh-list output was given).
  double ML_FAKTOR = 1.0;
};
extern LISTEN_LAYOUT_t LISTEN_LAYOUT;

// The three page-header lines (80 characters, blank-padded) and the list
// texts of printed lists; not stored with the plan.
inline constexpr std::size_t kListenzeile = 80;
extern std::array<std::string, 3> LISTE_KOPFZEILEN;
extern std::string LISTE_PROJEKT, LISTE_BAUTEIL, LISTE_PLAN, LISTE_UNTERTEXT;

void LISTE_TEXT(const double& x, const double& y, const double& winkel, std::string_view text);
void LISTE_LINIE(const std::int64_t& n, const double* x, const double* y, const std::int64_t& farbe,
                 const std::int64_t& linientyp, const std::int64_t& breite);
// Point 1 centre, 2 on the circle (arc start), 3 arc end, x[3] the arc's
// angle for the plan's arc element; kind 1 circle, 2 arc. 0 done, 1 failed.
int LISTE_KREIS(const std::int64_t& n, const double* x, const double* y, const std::int64_t& art,
                const std::int64_t& farbe, const std::int64_t& linientyp, const std::int64_t& breite);
// Opens, activates and clears the workstation and places the page of
// transformation t on its device (rectangle in metres). 0, or 1 when the
// workstation could not be opened (then nothing else is done).
int LISTE_SEITE_OEFFNEN(const std::int64_t& wkid, const std::int64_t& verbindung, const std::int64_t& typ,
                        const std::int64_t& t, const double& xmin, const double& xmax, const double& ymin,
                        const double& ymax);
void LISTE_SEITE_SCHLIESSEN(const std::int64_t& wkid);
// Kind 1: the mesh-list header file, else the bar-list header file.
void LISTE_KOPF_LESEN(const std::int64_t& art);
void LISTE_INIT();
void LISTE_KOPF(const std::int64_t& untertext, const std::int64_t& seite);

namespace kmatten {
// What the page header needs of the shell; filled at start-up.
struct ListenDienste {
  // The header file preset of a kind (1 mesh list "mlkopf.kop", else bar
  // list "slkopf.kop"); empty: those names.
  std::string (*kopfdatei)(std::int64_t art) = nullptr;
  // The header font (general preset); empty: -1, a stroke font.
  std::int64_t (*kopfschrift)() = nullptr;
};
extern ListenDienste LISTENDIENSTE;
// Where a page of the rectangle xmin..xmax, ymin..ymax (m) lies on a device
// of dx x dy metres: vp = x-min, x-max, y-min, y-max.
void seite_platzieren(double dx, double dy, double xmin, double xmax, double ymin, double ymax, double vp[4]);
}  // namespace kmatten
