// Writing a plan: save (compact, check, write, close), secure (write and
// keep open), the automatic backup into the "*.S64" file, and the two
// writers that other parts call with their own file and plan name.
//
// Every writer changes the file as a whole (core/base/journal.h): the
// datasets are written in place only when every one of them was written,
// under a rollback journal. A failure or a crash at any point leaves the
// old or the new plan, never a mixture.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <functional>
#include <string>
#include <string_view>

int PL_SICH(const std::int64_t& mode, std::string_view file, std::string_view name);
int PL_SPEI(const std::int64_t& mode, std::string_view file, std::string_view name);
int PLSPEI();
int PLSICH();
int PLSICH_S64();

namespace kplan {
// Runs the seven writers of a plan in the save order into file under name
// (compaction flag for points, texts and elements; header mode), as one
// change. 0 written, 1 failed (file unchanged).
int plan_schreiben(std::string_view file, std::string_view name, std::int64_t kompr, std::int64_t kopfmodus);
// Runs arbeit (it is passed the file) as one change of file: kept when
// arbeit gives 0 and the change reaches the disk, else the file stays as it
// was. A write-protected file is refused before anything is done. 0 / 1.
int ganz_oder_gar_nicht(std::string_view file, const std::function<int(std::string_view)>& arbeit);
// The system's reason (an errno value) why the last ganz_oder_gar_nicht
// failed; 0 after success or when the failure had no reason of the system.
int speicherfehler();
// The message of a failed write: the text of number nr (built-in text in
// UTF-8), whose guess in brackets is replaced by the reason when one is
// known ("Fehler beim Speichern (Datenträger voll)").
std::string speicherfehler_text(std::int64_t nr, std::string_view eingebaut, int grund);

// The data check of a plan just read: the live elements whose structure is
// broken (continuation chain or references that name nothing: a damaged
// file) are reported by row. Until the plan is saved with consent, saving
// it over the stored one asks first. The number of damaged rows.
std::int64_t plan_pruefen();
// Forgets the damage found (the fields were reset).
void plan_pruefung_vergessen();
// The directory check of a plan about to be read from file: an entry of its
// datasets whose rows and columns disagree with the records it holds (a
// value changed on the disk) is reported, and so is a header without
// element and point fields in a file that holds such fields without a
// header (their header, its name damaged); the plan is then treated as
// damaged like one with broken element rows. The number of such entries
// (the header without fields counts one).
std::int64_t plan_verzeichnis_pruefen(std::string_view file, std::string_view name);

// The backup of a plan: its last-save stamp (day, month, year, hour, minute,
// second, hundredth) as stored in a file's plan header; false when the file
// holds no such plan.
bool plan_stempel(std::string_view file, std::string_view name, std::array<std::int64_t, 7>& t);
// What the backup file holds of a plan, against the project file.
struct sicherung_befund {
  enum stand_t {
    keine,     // no backup file, or none of this plan
    aelter,    // as the stored plan, or older than its save
    neuer,     // work done after the plan's last save (or the save's time unreadable)
    unlesbar,  // the backup file or its copy of the plan cannot be read
  } stand = keine;
  std::string wann;         // the backup's time of change
  std::string gespeichert;  // the plan's last save in the project file; empty: not readable
  bool frueher = false;     // newer, though its time lies before the save (a clock set back)
  bool nur_sicherung = false;  // the project file holds no plan of this name
  // The save of the plan on which the backup was written, when the project
  // file holds a later one (taking the backup drops what was saved since).
  std::string basis;
  std::array<std::int64_t, 2> elemente{}, punkte{};  // element rows and points: backup, project file
  // The backup holds fewer element rows or points than the stored plan.
  bool weniger() const { return elemente[0] < elemente[1] || punkte[0] < punkte[1]; }
};
// Compares the backup of plan name with the plan in the project file. A
// backup is newer when it differs from the stored plan and was written
// after its last save, or on the state saved now (its work came after that
// save though a clock set back gave it an earlier time).
sicherung_befund sicherung_pruefen(std::string_view name);
// The backup of plan name as it stands now is let go: this run's backups
// of the plan overwrite it (the user declined it, or saves another plan
// under its name).
void sicherung_freigeben(std::string_view name);
// True while this run does not back up the plan in memory, since the
// backup file holds work of another run that would be lost (the status
// panel says so).
bool sicherung_ausgesetzt();
// Sets or ends that state for the plan in memory (the plan choice, after a
// declined backup was kept); redraws the status panel when it changes.
void sicherung_aussetzen(bool aus);
// Before plan name is written into the project file, which holds no such
// plan: a plan of that name that only the backup holds (work of a run that
// ended without saving), neither written by this run nor read from it, is
// said and overwritten only on the user's yes. 0 go on, 1 not.
int nur_gesichertes_fragen(std::string_view name);
}  // namespace kplan
