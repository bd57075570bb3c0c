// What the element classes and commands of the drawing share: the DXF entity
// writers (a table the DXF subsystem fills), the segment bracket of a draw
// routine, the storing stamp of a new row, and small prompt helpers that look
// their text up by number first.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace kzeichnen {

// Degrees to radians: the constant the drawing has always used (not pi/180).
inline constexpr double kGradBogen = 0.01745329251994;
// Two points closer than this in x and y are the same place.
inline constexpr double kGleich = 1e-5;

// The entity writers of the DXF output. While DXF_AUSGABE_AKTIV is 1 the draw
// routines hand their element to these; an empty entry writes nothing.
struct DxfSchreiber {
  void (*line)(double x1, double y1, double x2, double y2, std::int64_t lt, std::int64_t colour,
               std::int64_t layer, double width) = nullptr;
  void (*point)(double x, double y, std::int64_t colour, std::int64_t layer) = nullptr;
  // kind 1 circle about point 1 through point 2, 2 arc about 1 from 2 to 3.
  void (*circle)(std::int64_t kind, const double* x, const double* y, std::int64_t lt, std::int64_t colour,
                 std::int64_t layer, double width) = nullptr;
  void (*ellipse)(std::int64_t kind, double xc, double yc, double rx, double ry, double incl, double start,
                  double end, std::int64_t lt, std::int64_t colour, std::int64_t layer, double width) = nullptr;
  void (*polyline)(std::int64_t n, const double* x, const double* y, std::int64_t lt, std::int64_t colour,
                   std::int64_t layer, double width) = nullptr;
  void (*hatch)(std::int64_t style, std::int64_t pattern, std::int64_t digit5, std::int64_t n, const double* x,
                const double* y, std::int64_t lt, std::int64_t colour, std::int64_t layer, double width) = nullptr;
  void (*text)(std::string_view text, double x, double y, double angle, double height, double expansion,
               double spacing, std::int64_t halign, std::int64_t valign, std::int64_t hdigit, std::int64_t colour,
               std::int64_t path, std::int64_t layer, double one, std::int64_t font, std::int64_t bold,
               std::int64_t italic, std::int64_t underline, double width) = nullptr;
};
extern DxfSchreiber DXF_SCHREIBER;

// True while the DXF writer has the plan drawn.
bool dxf_aktiv();
// Line type, colour and line-width factor of a row (GETATTRIB 2, 1, 3 and
// the width table).
struct Linienattribute {
  std::int64_t lt = 0, farbe = 0;
  double breite = 0;
};
Linienattribute linienattribute(std::int64_t row);
// A text that an element draws beside its lines (dimension numbers, area
// labels), written as TEXT while the DXF writer runs: measured with the
// kernel's text attributes in force, the text colour and height digit of the
// element (GETATTRIB 4, 5), its layer; angle in degrees.
void dxf_beschriftung(std::int64_t row, std::string_view text, double x, double y, double winkel);

// The bracket of every draw routine: SETATT, the segment named by the row,
// visible and detectable unless the layer is hidden, the class priority
// (index of SEGMENT_PRIORITAETEN). segment_zu closes it.
void segment_auf(std::int64_t row, int prioritaet_index);
void segment_zu();

// The stamp of a new row: type, attribute word (the preset of the type with
// digit 6 set to the current scale; the preset keeps it), current layer,
// object and group; the other columns 0.
void zeile_stempeln(std::int64_t row, std::int64_t typ);

// The text of number nr (built-in German text otherwise, UTF-8 in the
// source), without trailing blanks.
std::string txt(std::int64_t nr, std::string_view eingebaut);
// Message line with a beep / information line.
void fehler(std::int64_t nr, std::string_view eingebaut);
void info(std::string_view text);
// A choice list: title and alternatives by number and built-in text (nr 0 =
// no number). index in/out; 0 answered, 1 cancelled.
int wahl(std::int64_t titel_nr, std::string_view titel,
         std::initializer_list<std::pair<std::int64_t, std::string_view>> eintraege, std::int64_t& index);
// Number prompts by text number.
int zahl(std::int64_t nr, std::string_view eingebaut, double& wert, double unten, double oben,
         std::int64_t dezimalen);
int ganzzahl(std::int64_t nr, std::string_view eingebaut, std::int64_t& wert, std::int64_t unten,
             std::int64_t oben);
// A real written with d decimals, without blanks.
std::string zahltext(double wert, std::int64_t d);

// Paged text listings: the page-header template (the user's KOPF.CAD, else
// the installation's kopf.cad) and the program title (50 characters).
std::string listenvorlage();
std::string programmtitel();

}  // namespace kzeichnen
