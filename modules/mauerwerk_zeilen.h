// Shared pieces of the masonry modules after DIN 1053-100: result lines in
// the plan and protocol lines (fixed columns), choice texts of the form,
// and the two dialog fields (stone strength class, mortar group).
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "modules/modulrahmen.h"

namespace kmodul::mw {

// Result lines of the plan, 80 characters: the label alone (D0), dashes,
// one value in columns 71-80 (D1), two in 50-59 and 71-80 (D2), three in
// 50-59, 61-69 and 71-80 (D3); 3 decimals. The label is given in UTF-8.
std::string d0(std::string_view label);
std::string strich();
std::string d1(std::string_view label, double a);
std::string d2(std::string_view label, double a, double b);
std::string d3(std::string_view label, double a, double b, double c);

// A block of result lines written downwards from (x, y): each line first
// moves y down by its gap. Keeps the first failure.
struct Zeilen {
  double x = 2.5, y = 0.0, s = 0.3;
  int status = 0;
  void text(double luecke, const std::string& zeile);
};

// Protocol lines: 9 blanks, then the text; an integer or a real (3
// decimals, unit text after one blank) right-aligned in columns 57-71.
void p_strich(int u);
void p_text(int u, std::string_view text);
void p_int(int u, std::string_view label, std::int64_t wert);
void p_real(int u, std::string_view label, double wert, std::string_view einheit);

// The protocol's head (dashes, title, dashes, "PROTOKOLL DER EINGABEWERTE",
// stone class, mortar group) and the masonry strengths after the heading of
// the load-bearing results.
void p_kopf(int u, std::string_view titel, std::int64_t sfk, std::int64_t mg);
void p_festigkeit(int u, double fk, double gamma, double fd);

// The choice texts (UTF-8) one after the other, 80 Latin-1 characters each.
std::string alternativen(std::initializer_list<std::string_view> texte);

// The fields of the stone strength class (value "SFK nn") and of the mortar
// group (its name): the label when missing; the dialog and the value text
// when the value object is missing (a cancel keeps the value). 0 / 1.
int feld_sfk(std::int64_t feld, std::string_view label, std::int64_t& sfk, double x, double y, double dx);
// A dialog field: `frage` runs the dialog and gives the value text (Latin-1).
int feld_dialog(std::int64_t feld, std::string_view label, double x, double y, double dx,
                const std::function<std::string()>& frage);
int feld_mg(std::int64_t feld, std::string_view label, std::int64_t& mg, double x, double y, double dx);

// The record rows into the module's variables and back (integers stored
// as reals, read back rounded).
struct SatzLesen {
  void operator()(int r, double& v) const { v = ST_MODUL.R(r); }
  void operator()(int r, std::int64_t& v) const { v = ST_MODUL.I(r); }
};
struct SatzSchreiben {
  void operator()(int r, double v) const { ST_MODUL.R(r) = v; }
  void operator()(int r, std::int64_t v) const { ST_MODUL.R(r) = double(v); }
};

// The layout of a masonry form: label column 2.5, rows 0.3 apart from the
// top 26.0, right edge 19.0, position "1"; zoom and output windows and the
// sketch box as given.
void layout(const std::array<double, 4>& zoom, const std::array<double, 4>& ausgabe,
            const std::array<double, 4>& skizze, std::int64_t zeilen, std::string_view titel);

// A choice field (the label is the prompt) stored as position + versatz; the
// entry offered is the stored value minus versatz. Label at x, value at
// x + dx, r below the top.
int wahl(std::string_view label, const std::string& alt, std::int64_t anzahl, std::int64_t& wert,
         std::int64_t versatz, std::int64_t feld, double x, double dx, double r);
// A real field with 3 decimals, label at 2.5, value at 9.0, r below the top.
int reell(std::string_view label, double& wert, double unten, double oben, std::int64_t feld, double r);

// A field limit computed from other values, on the field's 3 decimals
// (0.24 - 0.20 must accept 0.040).
double grenze(double wert);

// Deletes the value and label objects of the fields von..bis of the group.
int felder_loeschen(std::int64_t gruppe, std::int64_t von, std::int64_t bis);

// The sketch presets: edges, lines, dimensions, hatches.
void skizzen_vorgaben();
// Closed edge chain through the n corners (the first repeated at the end
// by the routine), hatched inside when `schraffiert`; the corner points in p.
int rechteck(const double* x, const double* y, std::int64_t* p, bool schraffiert);
// Open edge from (x1, y1) to (x2, y2).
// p (2, optional): the end points, in (0 a new point) and out.
int kante(double x1, double y1, double x2, double y2, std::int64_t* p = nullptr);
// Dimension (kind 1) between two points on a reference line at the offset.
int bemassung(std::int64_t p1, std::int64_t p2, double abstand);

}  // namespace kmodul::mw
