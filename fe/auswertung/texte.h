// Result texts of the evaluation: the text presets and the writer of one
// result text, the heading at a point the user gives, the free text, the
// co-ordinate cross and the value of a picked result edge. Texts become
// ordinary text elements of the plan, lines ordinary edges.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Text presets of result texts through SV_TXTATT; the colour is also the
// line-width class (outside 1..9: 1), precision 0. The alignments are words
// of CTXAL.
int AW_TEXTATT(const std::int64_t& klasse, const double& hoehe, const std::int64_t& farbe,
               const std::int64_t& font, const std::int64_t& horizontal, const std::int64_t& vertikal,
               const std::int64_t& pfad, const double& breite, const double& abstand);
// One free text element at (x, y) with the angle (degrees) and the current
// text presets; a blank text creates nothing. The status of TEXTE.
// AW_TEXTE hands copies of the co-ordinates on, AW_TEXTE_DIREKT the caller's.
int AW_TEXTE(const double& x, const double& y, std::string_view text, const double& winkel);
int AW_TEXTE_DIREKT(double& x, double& y, std::string_view text, double& winkel);

// Asks the text point (and the text when it is blank) and writes it there
// inside the caller's plan object; 1 without a placed picture or on cancel
// (the object then closed).
int AW_TEXTPUNKT(std::string_view text);
// Command 36: a free text at a point of the result picture.
int AW_TEXT();
// Command 39 (mode 0): the co-ordinate cross X, Y, Z in the current view.
int AW_KOORDINATENKREUZ(const std::int64_t& modus);
// Command 51: the value a picked result edge carries, as a text with a
// leader line.
int AW_KANTENWERT();

namespace kausw {

// One arrow of the co-ordinate cross: the 7 outline points and the label
// point (index 7) in model co-ordinates relative to the origin, for the
// arrow length a on the plan (already times the scale denominator).
struct Pfeil {
  std::array<double, 8> x{}, y{}, z{};
  char name = ' ';
};
// The arrows Y, X, Z in drawing order.
std::array<Pfeil, 3> kreuz_pfeile(double a);

// The end of an edge (x1, y1)-(x2, y2) whose value a pick at (px, py) shows:
// 1 up to the middle (t <= 0.5, the middle included), else 2.
int kantenende(double px, double py, double x1, double y1, double x2, double y2);
// A real with the given decimals, without blanks ("???" when it does not
// fit its field of 40).
std::string zahl(double wert, std::int64_t dezimalen);
// Decimals of a support or spring force by its magnitude: below 0.0001 none,
// below 1 three, below 10 two, below 100 one, else none.
std::int64_t kraft_dezimalen(double wert);
// A value as the edge-value command writes it: times 1000 with the unit
// flag 1, two decimals, without blanks ("12.30").
std::string kantenwert_text(double wert, std::int64_t einheit);

// A displacement as a number at its node: v = factor x value; written only
// when |v| > 0.9, rounded to the nearest integer (halves away from zero).
// False when nothing is written.
bool zahl_text(double wert, double faktor, std::string& text);

// The text of number nr of the text table (the built-in German text, given
// in UTF-8, when the table has none), trailing blanks cut.
std::string txt(std::int64_t nr, std::string_view eingebaut);
// "Kein Fenster gesetzt" on the message line with a beep; 1.
int kein_fenster();
// Enter the text commands into the evaluation's command table.
void texte_anmelden();
void textbefehle_anmelden();

// Kept for the run: the arrow length of the cross (on the plan) and its last
// origin.
struct KreuzVorgaben {
  double pfeil = 0.01, ux = 0.0, uy = 0.0;
};
extern KreuzVorgaben KREUZ;

}  // namespace kausw
