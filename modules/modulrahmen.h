// The frame every calculation module of the statics group runs in: the entry
// (new position in a plan of its own, or the stored position edited), the
// common main (title bar, position name, form, record, calculation, output,
// protocol) and the shared module state block.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The shared block of the calculation modules (one module at a time).
struct ST_MODUL_t {
  std::int64_t aendern = 0;        // 1 the form is being changed, 0 new position
  std::int64_t satzanzahl = 0;     // used rows of the input record
  std::int64_t satzzeile = 0;      // element row of the data element, 0 none yet
  std::array<double, 100> satz{};  // the input record
  std::array<double, 4> zoom{};    // form zoom window x1, y1, x2, y2
  std::array<double, 4> ausgabe{}; // output area x1, y1, x2, y2
  double wertspalte = 2.5;         // label to value
  double zeilenabstand = 0.3;
  double labelspalte = 2.5;
  double rechts = 19.0;            // right end of the title bar
  double oben = 26.0;              // y of the title row
  std::array<double, 4> skizze{};  // sketch box x1, x2, y1, y2
  std::string position = std::string(9, ' ');
  std::string titel = std::string(50, ' ');
  double& R(std::int64_t zeile) { return satz[std::size_t(zeile - 1)]; }
  std::int64_t I(std::int64_t zeile) const;
};
extern ST_MODUL_t ST_MODUL;

// Start-up defaults of every calculation module.
void ST_VORBELEGEN();

namespace kmodul {

// What a module gives its frame.
struct Modul {
  std::int64_t objekttyp = 0;
  std::string_view keine_daten;          // "Keine Daten für ... vorhanden"
  std::string_view titelzeile;           // title bar text
  std::string_view protokoll;            // protocol file name
  void (*layout)() = nullptr;            // layout values, title, default position name
  void (*satz_lesen)() = nullptr;        // ST_MODUL.satz into the module's variables
  void (*satz_schreiben)() = nullptr;    // the variables into ST_MODUL.satz and satzanzahl
  // Runs the form's fields from field `ab` on (0 all); 0 done, 1 a field failed.
  int (*formular)(std::int64_t ab) = nullptr;
  // After a pick of value object n: the module deletes the fields depending on it.
  void (*abhaengige)(std::int64_t n) = nullptr;
  int (*rechnen)() = nullptr;            // 0 / 1
  int (*ausgabe)() = nullptr;            // draws into object 9999; 0 / 1
  void (*protokoll_zeilen)(int einheit) = nullptr;
};

// The entry of a module (the command): 0 done, 1 cancelled or failed.
int modul_eintritt(const Modul& m);
// The common main; called by modul_eintritt.
int modul_hauptteil(const Modul& m);

// Writes the module's protocol file: 0, or 1 (named on the message line)
// when it cannot be opened.
int protokoll_schreiben(const Modul& m);

// The running row offset of the form (below the title bar after the name).
inline double zeile = 0.0;

}  // namespace kmodul
