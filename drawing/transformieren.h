// Copy, rotate and mirror of the selected elements. The commands know each
// element class through its entry in the copy table: a routine that reads the
// source row, transforms the coordinates and angles of its work record, stores
// it as a new element without point numbers, gives it the source's attribute
// word and layer and draws it. Each class enters itself when it is built.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

int KOPIEREN();
int ROTIEREN();
int SPIEGELN();

namespace kzeichnen {

// The transformation of one copy.
struct Abbildung {
  enum Art { schieben, drehen, spiegeln } art = schieben;
  double dx = 0, dy = 0;                  // shift
  double cx = 0, cy = 0, bogen = 0, grad = 0;  // rotation about C: radians and degrees
  // The mirror axis A1-A2 and its direction in (-pi/2, pi/2] (spiegelung).
  double ax1 = 0, ay1 = 0, ax2 = 0, ay2 = 0, phi = 0;
  void punkt(double& x, double& y) const;
  void punkte(std::int64_t n, double* x, double* y) const;
  // A text angle in degrees.
  double textwinkel(double w) const;
  // A direction vector (not a place): turned, or mirrored, by the map
  // without its shift. Components of the matrix within 1e-12 of 0 or 1
  // are taken exact, so a quarter turn or a mirror at an axis parallel to
  // x or y gives exact components.
  void vektor(double& vx, double& vy) const;
  // An axis in degrees (an axis and its reverse are one axis) turned or
  // mirrored, into [0, 180); a shift keeps it as it stands.
  double achse(double w) const;
};

// An axis in degrees turned by alpha degrees, and mirrored at a line of
// direction phi (radians); each into [0, 180), within 1e-9 of a whole
// degree taken whole.
double achse_gedreht(double w, double alpha);
double achse_gespiegelt(double w, double phi);

// What a copy routine or an in-place rule could not carry over (a line of
// the error file and of the box the command shows at its end, Latin-1): the
// copy commands list them under "Nicht kopiert:", the point edit under
// "Nicht übernommen:".
void nicht_kopiert(std::string zeile);
// The lines said since the command began, shown under the heading kopf (UTF-8)
// in the error file and in a box with as many as its 256 characters hold,
// then the number of the others; the list emptied. True when there was any.
bool nicht_kopierte_melden(std::string_view kopf);
// The list emptied at the start of a command.
void nicht_kopierte_leeren();
// What the in-place rules could not carry over, said as above under
// "Nicht übernommen:" (the point edit, a plan inserted turned).
bool nicht_uebernommene_melden();

// Result of a copy routine: 0 copied, 1 failure (the pass stops), 2 passed
// over, 3 this copy not made (said through nicht_kopiert; the next copy of
// the element is tried).
using Kopierer = int (*)(std::int64_t row, const Abbildung& a);
// The rule of a class in place: the points of row were moved by the turn or
// mirror a (the point edit); what the element keeps in its own columns
// (angles, directions, order of points, values with a direction) follows
// the map, through the routine the class's copy maps its record with where
// the two map the same values. What it cannot hold is dropped and said
// through nicht_kopiert.
using Nachfuehrer = void (*)(std::int64_t row, const Abbildung& a);
struct KopierKlasse {
  Kopierer kopieren = nullptr;
  Nachfuehrer nachfuehren = nullptr;
};
// By element type 1..999. An empty entry: the class is passed over by the
// copy commands, and the point edit leaves it to its points alone.
extern std::array<KopierKlasse, 1000> KOPIERKLASSEN;

// What a class has in the table: a copy routine that maps its points alone
// (punkte), a copy routine that maps values of its own too (angles,
// directions, order of points) and so the in-place rule that maps the same
// (werte), or the in-place rule alone (ort: the copy commands pass it over).
enum class Abbild { punkte, werte, ort };
struct AbbildTyp {
  std::int64_t typ;
  Abbild art;
};
// Every type of the table; each is entered by its own module (the start-up
// check walks these).
inline constexpr AbbildTyp ABBILDTYPEN[] = {
    {10, Abbild::punkte},  {20, Abbild::punkte},  {30, Abbild::ort},     {50, Abbild::werte},
    {60, Abbild::werte},   {70, Abbild::werte},   {80, Abbild::werte},   {90, Abbild::werte},
    {110, Abbild::ort},    {115, Abbild::ort},    {120, Abbild::ort},    {130, Abbild::ort},
    {140, Abbild::ort},    {170, Abbild::werte},  {190, Abbild::punkte}, {210, Abbild::punkte},
    {310, Abbild::werte},  {320, Abbild::werte},  {330, Abbild::werte},  {340, Abbild::werte},
    {510, Abbild::punkte}};
void kopierklasse_eintragen(std::int64_t typ, Kopierer k);
void nachfuehrung_eintragen(std::int64_t typ, Nachfuehrer n);
// The in-place rule of row's class under a turn or mirror a (none: nothing).
void nachfuehren(std::int64_t row, const Abbildung& a);
// The in-place rules of the rows whose points a command has turned or
// mirrored by a: class by class in the order of the types, each class's
// rows in row order, so that a rule that reads other elements (a bending
// shape reads its lines) finds them followed already.
void zeilen_nachfuehren(std::vector<std::int64_t> zeilen, const Abbildung& a);
// The turn by grad degrees about (cx, cy), and the mirror at the line
// A1-A2, as the commands build them.
Abbildung drehung(double grad, double cx, double cy);
Abbildung spiegelung(double x1, double y1, double x2, double y2);
// The copy routines of the classes of the drawing, entered at start-up.
void kopierklassen_anmelden();

// The frame presets (the member data a new frame member takes): saved when
// one of the three commands starts and restored at every exit, because the
// members' copy routine passes each source member's data through them. The
// frame module fills the table; empty: there are no frame presets to keep.
struct RahmenVorgaben {
  void (*sichern)() = nullptr;  // RS_SICHERN
  void (*zurueck)() = nullptr;  // RS_ZURUECK
};
extern RahmenVorgaben RAHMEN_VORGABEN;

// The mirror axis: an edge or a straight line picked (anything else refused
// by its check and picked again); for a line the two points on its drawn
// straight. 0 done, 1 cancelled, 2 the picked element cannot be read.
int spiegelachse(std::int64_t nr, std::string_view prompt, double& x1, double& y1, double& x2, double& y2);

// Columns 2 and 6 of the source into the new row.
void attribute_uebernehmen(std::int64_t quelle, std::int64_t neu);

struct TransformVorgaben {
  std::int64_t kopien = 1, modus = 4;
  double dx = 1.0, dy = 1.0, laenge = 1.0, winkel = 0.0;
  std::int64_t drehungen = 1;
  double drehwinkel = 0.0;
};
extern TransformVorgaben TRANSFORM_VORGABEN;

}  // namespace kzeichnen
