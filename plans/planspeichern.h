// Writing a plan: save (compact, check, write, close), secure (write and
// keep open), the two writers that other parts call with their own file and
// plan name, and the damage check of a plan read, which the saves obey. The
// automatic backup into the "*.S64" file is plans/sicherung.h.
//
// Every writer changes the file as a whole (core/base/journal.h): the
// datasets are written in place only when every one of them was written,
// under a rollback journal. A failure or a crash at any point leaves the
// old or the new plan, never a mixture.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

int PL_SICH(const std::int64_t& mode, std::string_view file, std::string_view name);
int PL_SPEI(const std::int64_t& mode, std::string_view file, std::string_view name);
int PLSPEI();
int PLSICH();

namespace kplan {
// Runs the seven writers of a plan in the save order into file under name
// (compaction flag for points, texts and elements; header mode), as one
// change. 0 written, 1 failed (file unchanged).
int plan_schreiben(std::string_view file, std::string_view name, std::int64_t kompr, std::int64_t kopfmodus);
// The seven writers alone, inside a change of the file already begun.
int plan_eintraege_schreiben(std::string_view file, std::string_view name, std::int64_t kompr,
                             std::int64_t kopfmodus);
// Deletes the plan's datasets in file (header, elements, points, variant
// parameters, texts, layers, meshes, in this order, stopping at the first
// failure), inside a change of the file already begun. 0 / 1.
int plan_eintraege_loeschen(std::string_view file, std::string_view name);
// Runs arbeit (it is passed the file) as one change of file: kept when
// arbeit gives 0 and the change reaches the disk, else the file stays as it
// was. A write-protected file is refused before anything is done. A file
// made here that belongs to another (vorbild: the project file of a crash
// backup) is readable by no more than that one. 0 / 1.
int ganz_oder_gar_nicht(std::string_view file, const std::function<int(std::string_view)>& arbeit,
                        std::string_view vorbild = {});
// The system's reason (an errno value) why the last ganz_oder_gar_nicht
// failed; 0 after success or when the failure had no reason of the system.
int speicherfehler();
// Asked before the save commands (PLSPEI, PLSICH) write the plan in memory
// into the project file under name: the backup's question about a plan of
// that name that only it holds (nur_gesichertes_fragen, plans/sicherung.h,
// set by dienste_anmelden). 0 save, 1 not; unset: save.
extern int (*vor_dem_speichern)(std::string_view name);
// Called after PLSPEI or PLSICH wrote the plan in memory into the project
// file, while it is still in memory: the backup lets go of its copies of
// the plan, which the save took up (sicherung_verwerfen, plans/sicherung.h,
// set by dienste_anmelden). Unset: nothing.
extern void (*nach_dem_speichern)();
// Before the plan in memory is written into file under a name other than
// its own (a copy): rows under that name that reading names damaged (fields
// without a header, directory entries at odds with their records) are
// written over only on the user's yes, "NEIN" preselected. 0 go on, 1 not.
int beschaedigtes_ziel_fragen(std::string_view file, std::string_view name);
// The message of a failed write: the text of number nr (built-in text in
// UTF-8), whose guess in brackets is replaced by the reason when one is
// known ("Fehler beim Speichern (Datenträger voll)").
std::string speicherfehler_text(std::int64_t nr, std::string_view eingebaut, int grund);

// After a failed write, whose reason the message line shows: the error
// file says that datei still holds its last written state.
void letzter_stand(std::string_view datei);

// The data check of a plan just read: the live elements whose structure is
// broken (continuation chain or references that name nothing: a damaged
// file) are reported by row. Until the plan is saved with consent, saving
// it over the stored one asks first. The number of damaged rows.
std::int64_t plan_pruefen();
// Forgets the damage found (the fields were reset).
void plan_pruefung_vergessen();
// The directory check of a plan about to be read from file: the entries of
// its datasets whose rows and columns disagree with the records they hold
// (a value changed on the disk), and a header without element and point
// fields in a file that holds such fields without a header (their header,
// its name damaged). Found with the plan's read, reported once it is read
// whole (plan_verzeichnis_melden); the plan is then treated as damaged like
// one with broken element rows.
struct Verzeichnisbefund {
  std::string name;
  bool fremder_kopf = false;
  std::vector<std::string> ohne_kopf;  // the plans whose fields have no header
  std::int64_t falsch = 0;             // entries at odds with their records
  std::string alle, woerter;           // each one; the user's word for each dataset
};
Verzeichnisbefund plan_verzeichnis_pruefen(std::string_view file, std::string_view name);
// Reports what was found: the number of such entries (the header without
// fields counts one).
std::int64_t plan_verzeichnis_melden(const Verzeichnisbefund& befund);
// The directory entries of the plan's datasets in file that disagree with
// the records they hold, and a header of this version without all its
// words: one line each in `alle`, the user's word for each dataset once in
// `woerter`. The count.
std::int64_t verzeichnis_fehler(std::string_view file, std::string_view name, std::string& alle,
                                std::string& woerter);

}  // namespace kplan
