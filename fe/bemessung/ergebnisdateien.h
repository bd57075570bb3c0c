// The files the FE design leaves beside the solver input: the design
// results of plates and walls (<base>.lfu, 104-byte records), the beam and
// displacement results (<base>.blu, <base>.vfu) and the design report
// (<base>.BemessInfo).
//
// Each result file is written under a temporary name beside its own
// (<name>.neu) and renamed over it only when complete, so that a reader
// never meets a half-written file or records of an earlier run under the
// new stamp; a design that fails removes the result files
// (ergebnisdateien_loeschen).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace kfebem {
using I8 = std::int64_t;

inline constexpr std::size_t kLfuSatz = 104;  // bytes of a design-result record
inline constexpr int kPlattenWerte = 13;      // R4 values of a plate record
inline constexpr int kScheibenWerte = 6;      // R4 values of a wall record

// Opens <base>.<endung> to be written whole, empty, on the unit for direct
// access with records of `satzlaenge` bytes (1: a byte stream); the file of
// the last run stays until it is complete. 1 when it cannot be created
// (said by oeffnungsfehler; the caller logs its own tag).
int zwischendatei_oeffnen(int einheit, std::string_view endung, std::size_t satzlaenge);
// Closes the unit and puts the file in place of <base>.<endung>; 1 when
// that fails (the old file then stays; a failed write is said).
int zwischendatei_abschliessen(int einheit, std::string_view endung);
// Gives the file of the unit up (the old one stays); a unit connected to
// any other file is only closed.
void zwischendatei_verwerfen(int einheit, std::string_view endung);

// A file of the design that cannot be written (or made), said with the
// system's reason (errno as the failed call left it) and the file's name on
// the message line and in the error file: "Fehler beim Schreiben in die
// Datei (Datenträger voll): P:\BAU%EG.lfu" ("Fehler beim Öffnen der Datei"
// for one that cannot be made). Only the first failure of a design run is
// said (bericht_oeffnen starts a run): what fails after it, on the same
// disk or while the run is given up, is its consequence. Both return 1.
int schreibfehler(std::string_view endung);
int oeffnungsfehler(std::string_view endung);

// Removes <base>.<endung>, giving up a writer of it under way.
void ergebnisdatei_entfernen(std::string_view endung);
// Removes <base>.lfu, .blu and .vfu, giving up their writers under way (a
// failed design leaves none of them).
void ergebnisdateien_loeschen();

// The design-result file on unit 4. lfu_oeffnen logs
// " Kann Datei nicht öffnen: " (or the text given) with the name when it fails.
int lfu_oeffnen(std::string_view meldung = " Kann Datei nicht öffnen: ");
// Record 1: the seven words of the model's FE stamp.
int lfu_stempel_schreiben();
// Record 2: the stride S, the load cases N, 2, and the concrete, steel and
// axis distances BEMESS_ZUSTAND holds now.
int lfu_kopf_schreiben(I8 schrittweite, I8 lastfaelle);
// A plate record (13 values) or a wall record (6 values) as record `satz`.
int lfu_platte_schreiben(I8 satz, const double* werte);
int lfu_scheibe_schreiben(I8 satz, const double* werte);
int lfu_abschliessen();
void lfu_verwerfen();

// The design report on unit 14: opened afresh at the start of a design
// run, closed at its end. Lines are given in UTF-8 and written 8-bit.
int bericht_oeffnen();
int bericht_schliessen();
// Writes the report out and puts it in place; 1, the failure said, when it
// cannot be written (the old report then stays).
int bericht_abschliessen();
int bericht_zeile(std::string_view text);
// A list-directed line: the items after one blank.
int bericht_liste(std::string_view text);
// The heading of a run: 50 hyphens, " " + the run's name, 50 hyphens.
int bericht_kopf(std::string_view lauf);

}  // namespace kfebem
