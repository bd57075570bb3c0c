// The solver's result files checked against the model before anything is
// taken from them: whole records, as many as the model's load cases need
// and no more than they hold, finite values within the range the file's
// meaning gives. The evaluation checks them before a command draws from
// them (fe/auswertung/ergebnispruefung.*), the design before it designs
// anything (loesungsdateien_pruefen). A file refused is named on the
// message line and in the error file ("Fehler beim Lesen der
// Spannungsdatei <name>: <reason>") and nothing is read from it.
#pragma once
#include <sys/stat.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace kfebem {
using I8 = std::int64_t;

// The largest magnitude a result value of the solver or a value the opening
// keeps from the solver input may have (m, rad, kN, kNm, kN/m2): far beyond
// any structure, and below what a damaged 4-byte real mostly holds.
inline constexpr double kWertGrenze = 1.0e15;
// The design's files: its limit values +-1e30 stand where no load case
// leads (as 4-byte reals a little more).
inline constexpr double kBemessungGrenze = 1.0e31;
// No upper bound on a file's record count.
inline constexpr I8 kSaetzeUnbegrenzt = std::numeric_limits<I8>::max();

// A finite value of at most `grenze` in magnitude (NaN fails).
inline bool wert_zulaessig(double w, double grenze = kWertGrenze) { return std::fabs(w) <= grenze; }

// "Fehler beim Lesen der <art> <name>: <grund>" (8-bit texts) on the
// message line and in the error file; the name in its printable form.
void lesefehler_melden(std::string_view art, std::string_view name, std::string_view grund);

// A result file read by position; closed with the object.
class Ergebnisdatei {
 public:
  explicit Ergebnisdatei(const std::string& name);
  ~Ergebnisdatei();
  Ergebnisdatei(const Ergebnisdatei&) = delete;
  Ergebnisdatei& operator=(const Ergebnisdatei&) = delete;
  // The file is there and a regular file.
  bool da() const { return fd_ >= 0 && S_ISREG(st_.st_mode); }
  I8 groesse() const { return static_cast<I8>(st_.st_size); }
  const struct stat& stand() const { return st_; }
  // n bytes from byte `ab` on; false when the file holds fewer.
  bool lesen(I8 ab, void* ziel, std::size_t n) const;

 private:
  int fd_ = -1;
  struct stat st_ {};
};

// What was found wrong (8-bit); empty when the file is sound.
struct Befund {
  std::string grund;
  bool gut() const { return grund.empty(); }
};
// The reason given in UTF-8; with the record number after it.
Befund befund(std::string_view grund);
Befund satz_befund(std::string_view grund, I8 satz);

// Whole records of `laenge` bytes, at least one; their count into `saetze`.
Befund ganze_saetze(const Ergebnisdatei& d, I8 laenge, I8& saetze);
// n records of a file that holds a record per load case (or per load case
// a run of them: mindestens and hoechstens count those): at least
// `mindestens`, at most `hoechstens`.
Befund satzzahl_pruefen(I8 n, I8 mindestens, I8 hoechstens);
// Records `erster`..`letzter` of `laenge` bytes, read a megabyte at a
// time: in each, the first `werte` 4-byte reals must be sound.
Befund saetze_pruefen(const Ergebnisdatei& d, I8 laenge, I8 erster, I8 letzter, std::size_t werte, double grenze);

// The solver's result files, as the messages name them.
enum class Loesung {
  verformung,  // <base>.ver: displacements per load case
  spannung,    // <base>.mom: element results
  lager,       // <base>.lag: support reactions per load case
};
std::string_view endung(Loesung l);
// The file's name in the messages (8-bit).
std::string dateiart(Loesung l);

// Displacements: one logical record of neq 4-byte reals per load case (or
// eigenform), each on whole physical records of 4096 bytes; between
// `mindestens` and `hoechstens` of them, every value sound. Nothing to
// check without equations.
Befund verformung_pruefen(const Ergebnisdatei& d, I8 neq, I8 mindestens, I8 hoechstens);
// Support reactions: one record of `richtungen` reals per supported node
// and load case; counts and values as above. Nothing to check without
// supported nodes.
Befund lager_pruefen(const Ergebnisdatei& d, I8 knoten, I8 richtungen, I8 mindestens, I8 hoechstens);
// Element results: whole records of `laenge` bytes, between `mindestens`
// and `hoechstens` of them; their count into n. Their values are the
// caller's (which records hold only reals depends on the model's groups).
Befund spannung_saetze(const Ergebnisdatei& d, I8 laenge, I8 mindestens, I8 hoechstens, I8& n);

// The design's check of the files it reads, against BEMESS_MODELL: the
// element results (R·N records at least, the values of the records of the
// groups it designs or superposes), the support reactions (a model with
// supported nodes) and the displacements (N records each). 0 when they are
// sound or not there (the reader then says it cannot open one); 1 after
// the message when one is refused.
int loesungsdateien_pruefen();

}  // namespace kfebem
