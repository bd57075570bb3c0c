// The command list ("KOMMANDO.CAD") and the macro files ("MAKRO.CAD",
// "MAKROFEM.CAD", "MAKROUSR.CAD", files the user loads or saves): the tables
// the command lookup, the menus, the toolbars and the speech grammar read.
//
// A command is a name and a pair (group, number) that the dispatchers run; a
// macro is a name that stands for a command text. Names beginning with "%"
// are hidden from the command lookup and the name checks.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

constexpr std::int64_t kKommandosMax = 500;
constexpr std::size_t kKommandoname = 20;
constexpr std::size_t kKommandobeschreibung = 40;
constexpr std::int64_t kKommandoRecordsMax = 99999;
constexpr std::int64_t kMakrosMax = 2000;
constexpr std::size_t kMakroname = 20;
constexpr std::size_t kMakronameDatei = 15;  // name columns read from a file
constexpr std::size_t kMakrotext = 60;
constexpr std::size_t kMakrosprache = 50;
constexpr std::int64_t kMakroGruppenMax = 99999;

struct KOMMANDOTABELLE_t {
  std::int64_t anzahl = 0;
  char name[kKommandosMax + 1][kKommandoname];  // entry i at [i], 1..anzahl
  std::int64_t gruppe[kKommandosMax + 1]{};
  std::int64_t nummer[kKommandosMax + 1]{};
  char beschreibung[kKommandosMax + 1][kKommandobeschreibung];
  KOMMANDOTABELLE_t();
  std::string_view name_von(std::int64_t i) const { return {name[i], kKommandoname}; }
  std::string_view beschreibung_von(std::int64_t i) const { return {beschreibung[i], kKommandobeschreibung}; }
};
extern KOMMANDOTABELLE_t KOMMANDOTABELLE;

struct MAKROTABELLE_t {
  std::int64_t anzahl = 0;
  char name[kMakrosMax + 1][kMakroname];
  char text[kMakrosMax + 1][kMakrotext];
  char sprache[kMakrosMax + 1][kMakrosprache];
  MAKROTABELLE_t();
  std::string_view name_von(std::int64_t i) const { return {name[i], kMakroname}; }
  std::string_view text_von(std::int64_t i) const { return {text[i], kMakrotext}; }
  std::string_view sprache_von(std::int64_t i) const { return {sprache[i], kMakrosprache}; }
  // Appends a macro (fields cut or padded). False when the table is full.
  bool anhaengen(std::string_view n, std::string_view t, std::string_view s);
};
extern MAKROTABELLE_t MAKROTABELLE;

// Refills the command table from KOMMANDO.CAD. 0 read, 1 failed.
int KOMMANDO_LES();
// Empties the macro table and reads MAKRO.CAD, MAKROFEM.CAD, MAKROUSR.CAD.
int MAKRO_LES();
// Appends the macros of one file; 1 when it cannot be opened.
int MAKRODATEI_LESEN(std::string_view pfad);
// System command 17: define or edit a user macro.
int MAKRO_DEFINIEREN();
// System command 16: save the macro table under a name asked for.
int MAKROS_SPEICHERN();
// Saves the macro table as name + ".CAD" without dialogue; 1 when the file
// cannot be written.
int MAKROS_SICHERN(std::string_view name);
// The name of the first command (group, number); the buffer is blanked.
void Q_KOMMANDONAME(const std::int64_t& gruppe, const std::int64_t& nummer, char* name,
                    std::int64_t laenge);
// The description of a command, else the speech text of a macro; the buffer
// stays unchanged when neither matches.
void Q_KOMMANDOBESCHREIBUNG(std::string_view name, char* ergebnis, std::int64_t laenge);
// Group and number of a name in the German command list (the name is
// upper-cased in place).
void Q_KOMMANDONUMMER(char* name, std::int64_t laenge, std::int64_t& gruppe, std::int64_t& nummer);

namespace kshell {
// MAKRODATEI_LESEN for a file the user names (system command 11) and the
// user's MAKROUSR.CAD at start-up: with a message (not null) a file
// holding a control character or a tab where a record is read
// (detail::formfehler) is refused whole, its line and column named in the
// message and the error file; the message stays empty when the file was
// read or could not be opened, and what the reader did not take as written
// (kbase::lesehinweis) is said beside the work. Without one the file is
// read as far as it goes, as the start-up reads the installation's macro
// files. Either way no more of a line is read than its record's columns.
int makrodatei_lesen(std::string_view pfad, std::string* meldung);
// The remembered name of the macro definition command (blank at start).
extern std::string makro_name_vorgabe;
// True when a command not beginning with "%" or else such a macro begins
// with the text (first n characters equal, n = the text's size).
bool kommando_oder_makro_da(std::string_view text);
}  // namespace kshell
