#include "plans/sicherung.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/recfile_typed.h"
#include "core/base/savefile.h"
#include "core/base/sperre.h"
#include "core/base/systime.h"
#include "core/base/units.h"
#include "core/base/winpath.h"
#include "core/drawdb/feldpruefung.h"
#include "core/drawdb/plankopf.h"
#include "core/drawdb/plansets.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/planhooks.h"
#include "core/drawdb/undo.h"
#include "platform/dienste.h"
#include "plans/check.h"
#include "plans/plandienste.h"
#include "plans/planspeichern.h"
#include "plans/projekt.h"
#include "plans/statusanzeige.h"

namespace kplan {

namespace {

// A stamp in time order: year, month, day, hour, minute, second, hundredth.
stempel_t zeitfolge(const stempel_t& t) {
  return {t[2], t[1], t[0], t[3], t[4], t[5], t[6]};
}

std::string stempel_text(const stempel_t& t) {
  char d[12], z[12];
  DATE_TO_TEXT(t[0], t[1], t[2], d);
  TIME_TO_TEXT(t[3], t[4], t[5], z);
  return std::string(kbase::trim_right(std::string_view(d, 12))) + " " +
         std::string(kbase::trim_right(std::string_view(z, 12)));
}


// A dataset's fingerprint: its length and two independent 64-bit sums over
// its bytes, so that a backup need not be held in memory to be compared.
struct Abdruck {
  std::uint64_t laenge = 0, h1 = 0, h2 = 0;
  bool operator==(const Abdruck&) const = default;
};

// Takes a dataset's bytes into its fingerprint, in pieces of any length.
class Abdrucker {
 public:
  void nimm(std::string_view x) {
    a_.laenge += x.size();
    std::size_t k = 0;
    while (voll_ > 0 && voll_ < 8 && k < x.size()) wort_[voll_++] = x[k++];
    if (voll_ == 8) {
      mischen(wort_);
      voll_ = 0;
    }
    for (; k + 8 <= x.size(); k += 8) mischen(x.data() + k);
    for (; k < x.size(); ++k) wort_[voll_++] = x[k];
  }
  Abdruck fertig() {
    std::fill(wort_ + voll_, wort_ + 8, '\0');
    mischen(wort_);
    return a_;
  }

 private:
  void mischen(const char* p) {
    std::uint64_t w = 0;
    std::memcpy(&w, p, 8);
    a_.h1 = std::rotl((a_.h1 ^ w) * 0xFF51AFD7ED558CCDull, 31);
    a_.h2 = (a_.h2 + w) * 0x87C37B91114253D5ull;
    a_.h2 ^= a_.h2 >> 29;
  }
  Abdruck a_{0, 0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full};
  char wort_[8]{};
  std::size_t voll_ = 0;
};

// The fingerprints of the plan's datasets in a file (in the order of
// kdb::plan_datensaetze; a missing one empty), the header's last-save stamp left
// out. A dataset is read a piece at a time, never whole in memory. False
// when the file could not be read.
bool plan_abdruecke(std::string_view file, std::string_view name, std::vector<Abdruck>& abdruecke) {
  abdruecke.clear();
  const auto saetze = kdb::plan_datensaetze();
  for (std::size_t i = 0; i < saetze.size(); ++i) {
    Abdrucker a;
    std::string kopf;  // the header, a few kilobytes
    const auto nimm = [&](std::string_view x) {
      if (i == 0) kopf.append(x);
      else a.nimm(x);
    };
    if (kbase::db_eintrag_stuecke(file, kdb::plan_key(saetze[i].praefix, name), nimm) != 0) return false;
    if (i == 0) {
      constexpr std::size_t von = (kdb::kKopfStempel - 1) * 8, bis = von + kdb::kStempelWorte * 8;
      if (kopf.size() >= bis) std::fill(kopf.begin() + von, kopf.begin() + bis, '\0');
      a.nimm(kopf);
    }
    abdruecke.push_back(a.fertig());
  }
  return true;
}

// The fingerprints last taken of a plan in a file, with the file's state
// then (device, inode, size, times, and the count of this program's record
// writes): a file in the same state holds the same plan, so the check before
// reading a plan and the backup after it, or two backups in a row, go
// through it once. A few entries (the project file and the backup file).
struct GemerkterPlan {
  std::string datei, name;
  kbase::unit_stamp stempel;
  std::vector<Abdruck> saetze;
};
std::vector<GemerkterPlan>& gemerkte_plaene() {
  static std::vector<GemerkterPlan> g;
  return g;
}

bool dateistand(std::string_view file, kbase::unit_stamp& s) {
  return kbase::path_exists(std::string(file)) && kbase::db_stempel(file, s) == 0 && s.held == 0;
}

void plan_merken(std::string_view file, std::string_view name, const kbase::unit_stamp& s,
                 const std::vector<Abdruck>& saetze) {
  auto& g = gemerkte_plaene();
  std::erase_if(g, [&](const GemerkterPlan& x) { return x.datei == file && x.name == name; });
  if (g.size() >= 4) g.erase(g.begin());
  g.push_back({std::string(file), std::string(name), s, saetze});
}

// The plan in a file, its fingerprints taken once, when first asked, and
// kept while the holder lives: one check or backup goes through each file
// once, however often it compares (the files are not changed meanwhile);
// a file unchanged since its plan was last gone through is not read again.
class PlanAbdruecke {
 public:
  PlanAbdruecke(std::string_view file, std::string_view name) : file_(file), name_(name) {}
  // Null when the file could not be read.
  const std::vector<Abdruck>* get() {
    if (!gelesen_) {
      gelesen_ = true;
      kbase::unit_stamp vor{}, nach{};
      const bool gestempelt = dateistand(file_, vor);
      for (const GemerkterPlan& g : gemerkte_plaene())
        if (gestempelt && g.datei == file_ && g.name == name_ && g.stempel == vor) {
          v_ = g.saetze;
          ok_ = true;
          return &v_;
        }
      ok_ = plan_abdruecke(file_, name_, v_);
      if (ok_ && gestempelt && dateistand(file_, nach) && nach == vor) plan_merken(file_, name_, vor, v_);
    }
    return ok_ ? &v_ : nullptr;
  }
  const std::string& datei() const { return file_; }

 private:
  std::string file_, name_;
  bool gelesen_ = false, ok_ = false;
  std::vector<Abdruck> v_;
};

// True when the plan's datasets in the two files hold the same bytes, the
// last-save stamp of the header aside.
bool gleicher_plan(PlanAbdruecke& a, PlanAbdruecke& b) {
  const std::vector<Abdruck>* x = a.get();
  const std::vector<Abdruck>* y = x ? b.get() : nullptr;
  return y && *x == *y;
}

// The state of the plan in the project file: its last-save stamp and a hash
// of its datasets (the stamp aside), so that neither two saves at the same
// time nor a save of the same plan later pass for the same. False when the
// file holds no such plan.
using stand_t = std::array<std::int64_t, 8>;
bool gespeicherter_stand(PlanAbdruecke& projekt, std::string_view name, stand_t& k) {
  stempel_t p{};
  if (!plan_stempel(projekt.datei(), name, p)) return false;
  const std::vector<Abdruck>* saetze = projekt.get();
  if (!saetze) return false;
  std::copy(p.begin(), p.end(), k.begin());
  std::uint64_t h = 14695981039346656037ull;  // FNV-1a over the datasets' fingerprints
  for (const Abdruck& a : *saetze)
    for (const std::uint64_t w : {a.laenge, a.h1, a.h2}) h = (h ^ w) * 1099511628211ull;
  k[7] = std::bit_cast<std::int64_t>(h);
  return true;
}

// The state of the plan in the project file on which the backup of the
// plan was written (entry "SB_" of the backup file: its work was done on
// that state); false when the backup carries none.
constexpr std::string_view kSicherungsbasis = "SB_";
bool sicherungsbasis(std::string_view s64, std::string_view name, stand_t& k) {
  std::int64_t zeilen = 0, spalten = 0, extra = 0;
  return DB_LESEN_I8(s64, kdb::plan_key(kSicherungsbasis, name), 8, zeilen, spalten, extra, k) == 0 && zeilen == 8;
}

// The save the backup of the plan was written on, against the one the
// project file holds now (its stamp, and its contents where two saves share
// a stamp): the work in the backup came after the stored save only when it
// was written on that very save, whatever the clocks said.
enum class basis_t {
  keine,    // the backup carries none (written on no saved state, or by an older version)
  jetzige,  // the save the project file holds now
  andere,   // another save (basis receives it)
};
basis_t sicherung_auf(std::string_view s64, std::string_view name, PlanAbdruecke& projekt, stand_t& basis) {
  if (!sicherungsbasis(s64, name, basis) || basis == stand_t{}) return basis_t::keine;
  stand_t jetzt{};
  stempel_t p{};
  // Another save stamp tells it without going through the plan.
  if (!plan_stempel(projekt.datei(), name, p) || !std::equal(p.begin(), p.end(), basis.begin()))
    return basis_t::andere;
  return gespeicherter_stand(projekt, name, jetzt) && basis == jetzt ? basis_t::jetzige : basis_t::andere;
}

// Sets the last-save stamp of the plan's header in the file.
int stempel_setzen(std::string_view file, std::string_view name, const stempel_t& t) {
  const std::string key = kdb::plan_key("PL_", name);
  std::vector<double> w(static_cast<std::size_t>(kdb::kKopfWorte), 0.0);
  std::int64_t zeilen = 0, spalten = 0, extra = 0;
  if (DB_LESEN_R8(file, key, kdb::kKopfWorte, zeilen, spalten, extra, w) != 0 || zeilen != kdb::kKopfWorte)
    return 1;
  for (std::size_t i = 0; i < t.size(); ++i) w[kdb::kKopfStempel - 1 + i] = std::bit_cast<double>(t[i]);
  return DB_SCHREIBEN_R8(file, key, kdb::kKopfWorte, kdb::kKopfWorte, 1, extra, w);
}

}  // namespace

bool plan_stempel(std::string_view file, std::string_view name, stempel_t& t) {
  // A missing backup holds no plan (and is not made, empty, by the read).
  if (!kbase::path_exists(std::string(file))) return false;
  std::vector<double> w(static_cast<std::size_t>(kdb::kKopfWorte), 0.0);
  std::int64_t zeilen = 0, spalten = 0, extra = 0;
  if (DB_LESEN_R8(file, kdb::plan_key("PL_", name), kdb::kKopfWorte, zeilen, spalten, extra, w) != 0 ||
      zeilen < kdb::kKopfStempel + kdb::kStempelWorte - 1)
    return false;
  for (std::size_t i = 0; i < t.size(); ++i) t[i] = std::bit_cast<std::int64_t>(w[kdb::kKopfStempel - 1 + i]);
  return true;
}

namespace {

// False when the backup file cannot be read: empty, cut, no record
// database, its directory damaged where it lists no such plan, or the
// plan's datasets in it unreadable or at odds with their directory entries.
bool sicherung_lesbar(const std::string& s64, std::string_view name, PlanAbdruecke& in_s64) {
  std::error_code ec;
  const auto groesse = std::filesystem::file_size(kbase::native_path(s64), ec);
  if (ec || groesse == 0) return false;
  std::int64_t kap = 0, anzahl = 0;
  double version = 0.0;
  if (DB_OEFFNEN_INFO(s64, kap, anzahl, version) != 0 || version == 0.0) return false;
  stempel_t t{};
  if (!plan_stempel(s64, name, t)) return !kbase::db_beschaedigt(s64);
  std::string alle, woerter;
  return in_s64.get() && verzeichnis_fehler(s64, name, alle, woerter) == 0;
}

// Rows of an entry in the directory (0 when there is none).
std::int64_t zeilen_von(std::string_view file, std::string_view art, std::string_view name) {
  std::int64_t typ = 0, zeilen = 0, spalten = 0, extra = 0;
  return DB_EINTRAG_INFO(file, kdb::plan_key(art, name), typ, zeilen, spalten, extra) == 0 ? zeilen : 0;
}

}  // namespace

sicherung_befund sicherung_pruefen(std::string_view name) {
  sicherung_befund s;
  const std::string& s64 = PROJEKTPFADE.sicherungsdatei;
  const std::string& projekt = PROJEKTPFADE.projektdatei;
  if (s64.empty() || !kbase::path_exists(s64)) return s;
  stempel_t b{}, p{};
  const bool p_da = plan_stempel(projekt, name, p);
  if (p_da) s.gespeichert = stempel_text(p);
  PlanAbdruecke in_s64(s64, name), im_projekt(projekt, name);
  if (!sicherung_lesbar(s64, name, in_s64)) {
    s.stand = sicherung_befund::unlesbar;
    return s;
  }
  if (!plan_stempel(s64, name, b)) return s;
  s.wann = stempel_text(b);
  s.stand = sicherung_befund::aelter;
  s.nur_sicherung = !p_da && zeilen_von(projekt, "PL_", name) == 0;
  // Written on the save the project file holds now: work after it, even
  // with a time before it (a clock set back). Written on another save: the
  // backup stands on an older state, whatever the times say (a save lets
  // go of the copy it took up, so one left on another save holds work that
  // save does not: kept by a run, or cut off by a crash). Without such a
  // save (a backup of an older version) the time alone decides; without a
  // readable save stamp in the project file the backup is offered with what
  // it holds. The stamps first: a backup that is neither holds nothing
  // newer, whatever it holds.
  const bool spaeter = p_da && zeitfolge(b) > zeitfolge(p);
  stand_t basis{};
  const basis_t auf = p_da ? sicherung_auf(s64, name, im_projekt, basis) : basis_t::keine;
  if (p_da && !spaeter && auf == basis_t::keine) return s;
  if (gleicher_plan(in_s64, im_projekt)) return s;
  s.stand = sicherung_befund::neuer;
  s.frueher = auf == basis_t::jetzige && zeitfolge(b) < zeitfolge(p);
  // What was saved since the save it was written on is not in it.
  if (auf == basis_t::andere) {
    stempel_t g{};
    std::copy_n(basis.begin(), g.size(), g.begin());
    s.basis = stempel_text(g);
  }
  s.elemente = {zeilen_von(s64, "ER_", name), zeilen_von(projekt, "ER_", name)};
  s.punkte = {zeilen_von(s64, "PR_", name), zeilen_von(projekt, "PR_", name)};
  return s;
}


}  // namespace kplan

using namespace kplan;

namespace {

// A copy of a plan in a backup file that this run wrote (or let go there,
// so that its backups overwrite it): the backup file, the project file it
// belongs to, the plan's name there and the copy's time of change; aktuell
// while it is a copy of the plan in memory.
struct Kopie {
  std::string s64, projekt, name;
  stempel_t stempel{};
  bool aktuell = true;
};

// What this run did with the backup files.
struct Sicherungslauf {
  // The copies of the plan in memory, under every name and in every backup
  // file it had since it was read or made: they follow the plan when it
  // takes another name (PLANAENDERN) or another project file (the one-plan
  // copy), and go together when the plan is saved or left. Besides them,
  // the copies of plans closed without a word about them (PLWEG(0)), which
  // this run's backups may still overwrite.
  std::vector<Kopie> kopien;
  // The plan whose newer backup was reported as kept.
  std::string gemeldet;
  // The plan that this run does not back up, its backup kept.
  std::string ausgesetzt;

  // The backup of plan name with time b in the backup file of the open
  // project is this run's own.
  bool eigene(std::string_view name, const stempel_t& b) const {
    return std::any_of(kopien.begin(), kopien.end(), [&](const Kopie& k) {
      return k.s64 == PROJEKTPFADE.sicherungsdatei && k.name == name && k.stempel == b;
    });
  }
  void eigene_setzen(std::string_view name, const stempel_t& b) {
    std::erase_if(kopien, [&](const Kopie& k) { return k.s64 == PROJEKTPFADE.sicherungsdatei && k.name == name; });
    kopien.push_back({PROJEKTPFADE.sicherungsdatei, PROJEKTPFADE.projektdatei, std::string(name), b});
  }
};
Sicherungslauf sicherungslauf;

// The copy still holds work of this run: its backup file holds the plan
// with the time this run gave it, and other data than the plan of that
// name in its project file (a copy as saved holds no work: it stays).
bool kopie_mit_arbeit(const Kopie& k) {
  stempel_t b{};
  if (k.s64.empty() || !kbase::path_exists(k.s64) || !plan_stempel(k.s64, k.name, b) || b != k.stempel) return false;
  PlanAbdruecke in_s64(k.s64, k.name), im_projekt(k.projekt, k.name);
  return !gleicher_plan(in_s64, im_projekt);
}

// Deletes the plan's copy (its datasets and the save it was written on)
// inside a change of the backup file already begun.
int kopie_eintraege_loeschen(std::string_view f, std::string_view name) {
  std::int64_t nichts[1] = {0};
  if (plan_eintraege_loeschen(f, name) != 0) return 1;
  return DB_SCHREIBEN_I8(f, kdb::plan_key(kSicherungsbasis, name), 0, 0, 0, 0, nichts);
}

// Backups fail: the file and the system's reason of the last failure, said
// once, and again only when either changes, until a backup goes through.
struct Fehlschlag {
  bool an = false;
  std::string datei;
  int grund = 0;
};
Fehlschlag fehlschlag;

// The status line's source of the backup's failures.
constexpr const char* kSicherungQuelle = "S64-Sicherung";

// The backup file could not be changed: said with its name and the system's
// reason beside the command's work (the backup runs between commands: a box
// would take the keys typed for the next one, and on the message line it
// would replace the message of the command just run), where it holds beside
// the other failures of the kind until a backup goes through. The status
// panel shows it behind the plan name while it lasts; the error file notes
// it, and that the file keeps its last state, when it begins or changes,
// not at every try.
void sicherungsfehler(const std::string& s64) {
  const int grund = speicherfehler();
  if (fehlschlag.an && fehlschlag.datei == s64 && fehlschlag.grund == grund) return;
  fehlschlag = {true, s64, grund};
  const std::string t = kbase::failure_text(text_nr(1178, "Fehler beim Sichern in S64-Datei"), grund, s64);
  (void)kshell::nebenbei_fehler(kSicherungQuelle, t);
  letzter_stand(s64);
  STATUS_NEU();
}

// A backup went through after failures: said as they were, once.
void sicherung_wieder_moeglich(const std::string& s64) {
  if (!fehlschlag.an) return;
  fehlschlag = {};
  (void)kshell::nebenbei_behoben(kSicherungQuelle, kbase::L1("S64-Sicherung wieder geschrieben: ") + s64);
  STATUS_NEU();
}

// Lets go of a copy: deleted in one change of its backup file while it
// still holds work of this run. A backup file of another project than the
// open one is changed under that project's lock, taken for the change
// alone; while another program holds it, its backup is that program's.
// True when the copy is gone or holds nothing of this run any more; false
// when its file could not be changed.
bool kopie_verwerfen(const Kopie& k) {
  const bool offen = k.projekt == PROJEKTPFADE.projektdatei;
  if (offen && projekt_fremd()) return true;
  bool ok = true;
  const auto loeschen = [&] {
    if (!kopie_mit_arbeit(k)) return;
    if (ganz_oder_gar_nicht(
            k.s64, [&](std::string_view f) { return kopie_eintraege_loeschen(f, k.name); }, k.projekt) == 0) {
      if (sicherungslauf.gemeldet == k.name) sicherungslauf.gemeldet.clear();
      return;
    }
    sicherungsfehler(k.s64);
    ok = false;
  };
  if (offen) loeschen();
  else (void)kbase::unter_sperre(k.projekt, loeschen);
  return ok;
}

}  // namespace

void kplan::sicherung_freigeben(std::string_view name) {
  stempel_t b{};
  if (!plan_stempel(PROJEKTPFADE.sicherungsdatei, name, b)) return;
  sicherungslauf.eigene_setzen(name, b);
  sicherungslauf.gemeldet.clear();
  if (sicherungslauf.ausgesetzt == name) sicherung_aussetzen(false);
}

void kplan::sicherung_verwerfen() {
  // A copy whose file could not be changed stays this run's: the next save
  // or discard tries again.
  std::erase_if(sicherungslauf.kopien, [](const Kopie& k) { return k.aktuell && kopie_verwerfen(k); });
}

void kplan::sicherung_vergessen() {
  for (Kopie& k : sicherungslauf.kopien) k.aktuell = false;
}

bool kplan::sicherung_ausgesetzt() {
  const std::string& aus = sicherungslauf.ausgesetzt;
  return !aus.empty() && aus == kbase::trim_right(kdb::plan_name());
}

bool kplan::sicherung_fehlt(int& grund) {
  grund = fehlschlag.grund;
  return fehlschlag.an;
}

void kplan::sicherung_aussetzen(bool aus) {
  const std::string neu = aus ? std::string(kbase::trim_right(kdb::plan_name())) : std::string();
  if (neu == sicherungslauf.ausgesetzt) return;
  sicherungslauf.ausgesetzt = neu;
  STATUS_NEU();
}

int kplan::nur_gesichertes_fragen(std::string_view name) {
  const std::string& s64 = PROJEKTPFADE.sicherungsdatei;
  stempel_t b{};
  if (s64.empty() || !kbase::path_exists(s64) || !plan_stempel(s64, name, b) || sicherungslauf.eigene(name, b) ||
      zeilen_von(PROJEKTPFADE.projektdatei, "PL_", name) != 0)
    return 0;
  // The plan in memory was read from it.
  if (name == kbase::trim_right(kdb::plan_name()) && b == PLAN_ZEITSTEMPEL.aenderung) return 0;
  meldung_text(kbase::L1("S64-Sicherung hält anderen Plan dieses Namens"));
  const std::string box =
      kbase::L1("Die S64-Sicherung hält einen Plan ") + std::string(name) + " vom " + stempel_text(b) +
      kbase::L1(", der nicht in der Projektdatei steht (Absturz ?). Mit JA geht er verloren; mit NEIN wird nichts "
                "gesichert (anderer Name: PLANAENDERN, übernehmen: PLLES).");
  W_INFO_BOX(box.data(), static_cast<int>(box.size()));
  std::int64_t ja = 0;
  if (ja_nein(kbase::L1("Plan der S64-Sicherung überschreiben ?"), ja) != 0 || ja != 1) return 1;
  sicherung_freigeben(name);
  return 0;
}

namespace {

// Writes the backup of the plan in memory into the backup file, and deletes
// there the plan's copies under the names in alte (its earlier names) in
// the same change, so that a crash leaves its work under one name. Its header
// carries the time of the plan's last change: the last save's when the plan
// is as saved in the project file, the last backup's when it has not changed
// since, else the time now; never a time after now (a clock set back, a save
// on a machine whose clock runs ahead). 0 written, 1 failed (file unchanged).
int sicherung_schreiben(const std::string& s64, const std::string& name, PlanAbdruecke& in_s64,
                        PlanAbdruecke& im_projekt, const std::vector<std::string>& alte) {
  stempel_t alt{};
  const std::vector<Abdruck>* vorher = plan_stempel(s64, name, alt) ? in_s64.get() : nullptr;
  // The saved state the backup is written on (zeros: the project file holds
  // no such plan yet). A plan that no command has worked on since it was
  // read (no undo copy) holds no work of this run: what reading changed (an
  // older plan converted) is not offered as work after the save.
  stand_t basis{};
  const bool gespeichert = gespeicherter_stand(im_projekt, name, basis);
  if (kdb::undo_anzahl() == 0 || !gespeichert) basis.fill(0);
  const std::vector<Abdruck>* projekt = im_projekt.get();
  std::vector<Abdruck> neu;
  const int r = ganz_oder_gar_nicht(s64, [&](std::string_view f) {
    stempel_t jetzt{}, t{};
    for (const std::string& a : alte)
      if (kopie_eintraege_loeschen(f, a) != 0) return 1;
    if (plan_eintraege_schreiben(f, name, 0, 1) != 0) return 1;
    if (DB_SCHREIBEN_I8(f, kdb::plan_key(kSicherungsbasis, name), 8, 8, 1, 0, basis) != 0) return 1;
    if (!plan_abdruecke(f, name, neu) || !plan_stempel(f, name, jetzt)) return 1;  // the header holds now
    const bool wie_projekt = projekt && neu == *projekt;
    if (!(wie_projekt && plan_stempel(PROJEKTPFADE.projektdatei, name, t))) {
      if (!vorher || neu != *vorher) return 0;
      t = alt;
    }
    return zeitfolge(t) < zeitfolge(jetzt) ? stempel_setzen(f, name, t) : 0;
  }, PROJEKTPFADE.projektdatei);
  // The backup as written, for the next one (the stamp is not in the
  // fingerprints).
  kbase::unit_stamp jetzt{};
  if (r == 0 && dateistand(s64, jetzt)) plan_merken(s64, name, jetzt, neu);
  return r;
}

// Why the backup of the plan in memory is not to be overwritten by this
// run's backup: it holds work that would be lost.
enum class behalten_t {
  nein,
  neuer,          // work after the save the plan in memory started from
  nur_sicherung,  // a plan of this name that only the backup holds
  anderer_stand,  // work on another save, kept (at the plan choice, or since it is later)
};

// The keep rule: a backup not written by this run, holding other work than
// the project file, and not the one the plan in memory was read from, is
// kept when it was written on the save the project file holds now (its work
// came after it, whatever its time says), when only the backup holds a plan
// of this name, when this run keeps it (the user kept it at the plan
// choice; a save of this run does not end that), or when it was changed
// after the state the plan in memory started from.
behalten_t sicherung_behalten(const std::string& s64, const std::string& name, PlanAbdruecke& in_s64,
                              PlanAbdruecke& im_projekt) {
  stempel_t b{};
  const stempel_t& ausgang = PLAN_ZEITSTEMPEL.aenderung;
  if (!plan_stempel(s64, name, b) || sicherungslauf.eigene(name, b) || b == ausgang) return behalten_t::nein;
  const bool nur_s64 = zeilen_von(PROJEKTPFADE.projektdatei, "PL_", name) == 0;
  stand_t basis{};
  const basis_t auf = nur_s64 ? basis_t::keine : sicherung_auf(s64, name, im_projekt, basis);
  const bool spaeter = zeitfolge(b) > zeitfolge(ausgang);
  if (!(nur_s64 || auf == basis_t::jetzige || spaeter || sicherung_ausgesetzt()) || gleicher_plan(in_s64, im_projekt))
    return behalten_t::nein;
  if (nur_s64) return behalten_t::nur_sicherung;
  return auf == basis_t::andere || (auf == basis_t::keine && !spaeter) ? behalten_t::anderer_stand
                                                                        : behalten_t::neuer;
}

}  // namespace

int PLSICH_S64() {
  if (CHECK(1) != 0) return 1;
  // The backup of a project file that another program holds is its own.
  if (projekt_fremd()) return 0;
  const std::string name(kbase::trim_right(kdb::plan_name()));
  const std::string& s64 = PROJEKTPFADE.sicherungsdatei;
  PlanAbdruecke in_s64(s64, name), im_projekt(PROJEKTPFADE.projektdatei, name);
  const behalten_t behalten = sicherung_behalten(s64, name, in_s64, im_projekt);
  if (behalten != behalten_t::nein) {
    // Said once; a backup on another save kept at the plan choice was said
    // there.
    if (sicherungslauf.gemeldet != name && !(behalten == behalten_t::anderer_stand && sicherung_ausgesetzt())) {
      sicherungslauf.gemeldet = name;
      meldung_text(behalten == behalten_t::nur_sicherung ? kbase::L1("Plan nur in S64-Sicherung, wird nicht überschrieben")
                   : behalten == behalten_t::neuer
                       ? kbase::L1("S64-Sicherung ist neuer, wird nicht überschrieben")
                       : kbase::L1("S64-Sicherung bleibt, Änderungen ohne S64-Sicherung"));
    }
    sicherung_aussetzen(true);
    return 0;
  }
  // The plan's copies under its earlier names (before PLANAENDERN) go with
  // this backup: its work is then offered under its name now, and never
  // under an old name as well, where it would be taken into another plan.
  auto& kopien = sicherungslauf.kopien;
  std::vector<std::string> alte;
  for (const Kopie& k : kopien)
    if (k.aktuell && k.s64 == s64 && k.name != name && kopie_mit_arbeit(k)) alte.push_back(k.name);
  if (sicherung_schreiben(s64, name, in_s64, im_projekt, alte) != 0) {
    sicherungsfehler(s64);
    return 1;
  }
  sicherung_wieder_moeglich(s64);
  std::erase_if(kopien, [&](const Kopie& k) { return k.aktuell && k.s64 == s64 && k.name != name; });
  // Those in the backup of another project file (the plan saved into
  // another one in the one-plan mode) go after it.
  std::erase_if(kopien, [&](const Kopie& k) { return k.aktuell && k.s64 != s64 && kopie_verwerfen(k); });
  sicherungslauf.gemeldet.clear();
  sicherung_aussetzen(false);
  stempel_t b{};
  if (plan_stempel(s64, name, b)) sicherungslauf.eigene_setzen(name, b);
  else std::erase_if(kopien, [&](const Kopie& k) { return k.s64 == s64 && k.name == name; });
  return 0;
}
