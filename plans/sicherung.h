// The automatic backup of the plan in memory into the project's "*.S64"
// file, and the check of that backup against the project file when a plan
// is chosen: a backup holds work after the plan's last save when it differs
// from the stored plan and was written on the state saved now; written on
// another save, it stands on an older state, whatever the clocks said. The
// plan's datasets are compared by fingerprints, taken a piece at a time and
// kept while the file is unchanged.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/drawdb/plankopf.h"

// Writes the backup of the plan in memory (kept when the backup file holds
// newer work of another run). 0 written or kept, 1 failed.
int PLSICH_S64();

namespace kplan {
// A save stamp as the plan header holds it.
using stempel_t = std::array<std::int64_t, kdb::kStempelWorte>;
// A plan's last-save stamp (day, month, year, hour, minute,
// second, hundredth) as stored in a file's plan header; false when the file
// holds no such plan.
bool plan_stempel(std::string_view file, std::string_view name, stempel_t& t);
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
  // file holds another one since (taking the backup drops what was saved
  // since, whatever the clocks said).
  std::string basis;
  std::array<std::int64_t, 2> elemente{}, punkte{};  // element rows and points: backup, project file
  // The backup holds fewer element rows or points than the stored plan.
  bool weniger() const { return elemente[0] < elemente[1] || punkte[0] < punkte[1]; }
};
// Compares the backup of plan name with the plan in the project file. A
// backup that differs from the stored plan is newer when it was written on
// the state saved now (its work came after that save, even where a clock set
// back gave it an earlier time); written on another save, it is on an older
// state (basis), whatever its time; without a record of its save (an older
// version's backup), when it is later than the save by its time.
sicherung_befund sicherung_pruefen(std::string_view name);
// The backup of plan name as it stands now is let go: this run's backups
// of the plan overwrite it (the user declined it, or saves another plan
// under its name).
void sicherung_freigeben(std::string_view name);
// The plan in memory was saved (under any name, into any project file),
// copied by PLKOPIE, which closes it, or left without saving as the user
// confirmed ("plweg", "abbruch" and the window's close box answered "Nein",
// another project file chosen without saving it, the plan deleted): every
// copy of it that this run wrote into a backup file (or let go there) goes,
// under each name the plan had and in the backup of each project file it
// belonged to, so that discarded work is not offered again and saved work is
// in the project file alone. A copy as saved in its project file stays (it
// holds no work), and so does a backup of another run (kept by the user, or
// never offered). So a backup left on another save than the project file
// holds is work that save does not hold, and the next run can judge it by the
// save alone, whatever the clocks said. Only a crash or a killed program
// leaves the run's copy, to be offered at the next read.
void sicherung_verwerfen();
// The plan in memory is closed without a word about its copies (PLWEG(0):
// after the project switch's question, the FE model plan after its save,
// the element interface): they stay in the backup files as they are (this
// run's backups may still overwrite them), and the next plan's save or
// discard leaves them alone.
void sicherung_vergessen();
// True while this run does not back up the plan in memory, since the
// backup file holds work of another run that would be lost (the status
// panel says so).
bool sicherung_ausgesetzt();
// True while the backups of this run fail (since the last backup that went
// through), with the system's reason of the last failure (errno; 0 none
// known); the status panel says so.
bool sicherung_fehlt(int& grund);
// Sets or ends that state for the plan in memory (the plan choice, after a
// declined backup was kept); redraws the status panel when it changes.
void sicherung_aussetzen(bool aus);
// Before plan name is written into the project file, which holds no such
// plan: a plan of that name that only the backup holds (work of a run that
// ended without saving), neither written by this run nor read from it, is
// said and overwritten only on the user's yes. 0 go on, 1 not.
int nur_gesichertes_fragen(std::string_view name);
}  // namespace kplan
