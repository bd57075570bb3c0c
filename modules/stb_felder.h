// What the reinforced-concrete section modules share: the concrete class and
// steel grade fields of their forms, choice lists, deleting dependent
// fields, and result lines of 80 characters with tab columns and fixed
// decimals.
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace kmodul {

// Concrete class (chosen from the class list, shown as its class text) and
// steel grade fields, at (x, y - dy) with the value at x + dx. A cancelled
// choice keeps the code. 0 / 1 (lookup or text failed).
int betonfeld(std::int64_t feld, std::int64_t& klasse, double x, double y, double dx, double dy,
              std::string_view label = "Beton");
int stahlfeld(std::int64_t feld, std::int64_t& stahl, double x, double y, double dx, double dy);

// Choice texts of equal length for ST_WEINGABE, in the text code of the plan.
struct Wahlliste {
  std::string texte;
  std::int64_t laenge = 0, anzahl = 0;
  Wahlliste(std::initializer_list<std::string_view> t);
};

// Real, integer and choice field with the label as the prompt (UTF-8 texts).
int rfeld(std::string_view label, double& wert, double unten, double oben, std::int64_t dez, std::int64_t feld,
          double x, double y, double dx, double dy);
int ifeld(std::string_view label, std::int64_t& wert, std::int64_t unten, std::int64_t oben, std::int64_t feld,
          double x, double y, double dx, double dy);
int wfeld(std::string_view label, const Wahlliste& w, std::int64_t& wahl, std::int64_t feld, double x, double y,
          double dx, double dy);

// Deletes the value and the label of the fields von..bis of the form group.
void felder_loeschen(std::int64_t von, std::int64_t bis);

// One result line of 80 characters: a text, a tab to column n (1-based), a
// real right-aligned in w columns with d decimals ("*" when it does not fit).
class Zeile {
 public:
  Zeile& a(std::string_view utf8);
  Zeile& t(int spalte);
  Zeile& f(double v, int w, int d);
  // Label, then values in columns 71-80 (and 40-49) as most result lines are.
  static std::string wert(std::string_view label, double v, int d = 3);
  static std::string werte(std::string_view label, int t1, double v1, double v2, int d1 = 3, int d2 = 3);
  const std::string& text() const { return s_; }

 private:
  std::string s_ = std::string(80, ' ');
  std::size_t p_ = 0;
};
std::string strich();  // 80 "-"
// The name of a design code (plan text code).
std::string normtext(std::int64_t norm);

// Writes result lines one below the other at x, starting one step below y.
class Ergebnisblock {
 public:
  Ergebnisblock(double x, double y, double s) : x_(x), y_(y), s_(s) {}
  // schritte row pitches down, then the line; 0 / 1.
  int zeile(std::string_view text, int schritte = 1);
  double y() const { return y_; }

 private:
  double x_, y_, s_;
};

// The layout values of a section module: top y, sketch box (x1, x2, y1,
// y2), the form's zoom window from y1 to y2 (x 2.0 to 19.5; the output area
// below it from y 1.0), record count and title.
void stb_layout(double oben, const std::array<double, 4>& skizze, double zoom_unten, double zoom_oben,
                std::int64_t satzanzahl, std::string_view titel);

// The output object 9999: the sketch in its second scale, back to the plan's
// scale, then the result lines. 0 / 1.
int stb_ausgabe(int (*skizze)(), int (*zeilen)());

// The protocol: title, 79 "-", "BETON" and the class code, then (when the
// word is given) the steel word and the magnitude of the steel code.
void stb_protokoll(int einheit, std::string_view titel, std::int64_t beton, std::string_view stahlwort = {},
                   std::int64_t stahl = 0);

}  // namespace kmodul
