#include "plans/planwahl.h"

#include <algorithm>

#include "core/base/fixtext.h"
#include "core/base/recfile_typed.h"
#include "core/base/sysservice.h"
#include "core/base/winpath.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/planhooks.h"
#include "core/drawdb/plankopf.h"
#include "core/drawdb/plansets.h"
#include "core/drawdb/services.h"
#include "dialogue/kommandozeile.h"
#include "platform/dienste.h"
#include "plans/check.h"
#include "plans/dateiwahl.h"
#include "plans/folien.h"
#include "plans/plandienste.h"
#include "plans/planlesen.h"
#include "plans/planspeichern.h"
#include "plans/planverzeichnis.h"
#include "plans/projekt.h"
#include "plans/sicherung.h"
#include "plans/variante.h"

namespace kplan {

std::vector<std::string> nur_in_sicherung(const std::vector<std::string>& im_projekt) {
  std::vector<std::string> nur;
  const std::string& s64 = PROJEKTPFADE.sicherungsdatei;
  std::vector<std::string> in_s64;
  if (projekt_fremd() || PROJEKTPFADE.plaene_je_datei == 1 || s64.empty() || !kbase::path_exists(s64) ||
      plannamen(s64, in_s64) != 0)
    return nur;
  for (const std::string& n : in_s64)
    if (std::find(im_projekt.begin(), im_projekt.end(), n) == im_projekt.end()) nur.push_back(n);
  NAMEN_SORTIEREN(nur, static_cast<std::int64_t>(nur.size()));
  return nur;
}

namespace {
// The longest text a box shows whole (8-bit characters).
constexpr std::size_t kBoxtext = 256;

// The names behind the text, as many as fit within the length (8-bit
// characters), ", ..." for those left out.
std::string mit_namen(std::string text, const std::vector<std::string>& namen, std::size_t laenge) {
  for (std::size_t i = 0; i < namen.size(); ++i) {
    const std::string n = (i ? ", " : "") + namen[i];
    const std::size_t rest = i + 1 < namen.size() ? 5 : 0;  // room for ", ..."
    if (text.size() + n.size() + rest > laenge) return text + (i ? ", ..." : "...");
    text += n;
  }
  return text;
}
}  // namespace

void nur_in_sicherung_nennen() {
  std::vector<std::string> im_projekt;
  if (projekt_fremd() || plannamen(PROJEKTPFADE.projektdatei, im_projekt) != 0) return;
  const std::vector<std::string> nur = nur_in_sicherung(im_projekt);
  if (nur.empty()) return;
  meldung_text(mit_namen(kbase::L1(nur.size() == 1 ? "Plan nur in S64-Sicherung: " : "Pläne nur in S64-Sicherung: "),
                         nur, kbase::kMessageLineLength));
  const std::string box = mit_namen(kbase::L1("PLLES bietet zur Übernahme an, was nur in der S64-Sicherung steht, "
                                              "nicht in der Projektdatei (ungesicherte Arbeit, Absturz ?): "),
                                    nur, kBoxtext);
  W_INFO_BOX(box.data(), static_cast<int>(box.size()));
}

int platz_fuer_plan() {
  std::int64_t kap = 0, anzahl = 0;
  double version = 0.0;
  if (DB_OEFFNEN_INFO(PROJEKTPFADE.projektdatei, kap, anzahl, version) != 0) return 1;
  if (kap - anzahl >= kFreieEintraegeMin) return 0;
  meldung_text(kbase::L1("Projektdatei voll: kein Platz für einen weiteren Plan"));
  const std::string box =
      kbase::L1("Das Verzeichnis der Projektdatei ist voll (") + std::to_string(anzahl) + " von " +
      std::to_string(kap) +
      kbase::L1(" Einträgen belegt), ein weiterer Plan hat darin keinen Platz. Abhilfe: nicht mehr benötigte "
                "Pläne löschen (PLLOE) oder mit DATEI eine neue Projektdatei anlegen.");
  W_INFO_BOX(box.data(), static_cast<int>(box.size()));
  return 1;
}

namespace {

std::int64_t wahl_art = 2, wahl_eintrag = 1;

// Asks for a typed plan name until it is not blank; upper case. Names that
// could leave the project folder when they become part of a file name are
// refused and asked again. 1 on break-off.
int name_fragen(std::int64_t nr, std::string_view prompt, std::string& name) {
  for (;;) {
    std::string t;
    if (text(text_nr(nr, prompt), t, kTypedNameMax) != 0) return 1;
    if (kbase::trim_right(t).empty()) continue;
    if (!planname_sicher(t)) {
      meldung_text(kbase::L1("Planname darf kein \"/\", \"\\\" oder \"..\" enthalten"));
      continue;
    }
    name = gross(std::string(kbase::trim_right(t)));
    return 0;
  }
}

// The only plan is read without a question; its name typed behind the
// command all the same (plain or quoted) is that question's answer: it is
// read over, so that it is not run as the next command.
void eigenen_namen_ueberlesen(const std::string& name) {
  auto& K = KOMMANDOZEILE;
  if (K.lesepos > K.laenge) return;
  std::int64_t p = K.lesepos;
  while (p <= K.laenge && static_cast<unsigned char>(K.at(p)) <= 32) ++p;
  if (p > K.laenge) return;
  std::int64_t a = p, e = p;  // the name's characters a..e-1
  std::int64_t hinter = p;    // the token's last character
  if (K.at(p) == '"' || K.at(p) == '\'') {
    const char q = K.at(p);
    a = e = p + 1;
    while (e <= K.laenge && K.at(e) != q) ++e;
    if (e > K.laenge) return;
    hinter = e;
  } else {
    while (e <= K.laenge && static_cast<unsigned char>(K.at(e)) > 32) ++e;
    hinter = e - 1;
  }
  const std::string getippt(K.text + a - 1, std::size_t(e - a));
  if (gross(getippt) != gross(name)) return;
  K.lesepos = hinter + 2;
}

}  // namespace

namespace {

// The title of the plan choice of QPLAN's mode.
std::string wahl_titel(std::int64_t mode) {
  return mode == 1   ? text_nr(1212, "Variante lesen:")
         : mode == 2 ? text_nr(1213, "Plan aus S64-Datei lesen:")
                     : text_nr(1211, "Plan lesen:");
}

// The list of the plan choice: the plans, then those that only the backup
// holds, marked so.
std::vector<std::string> planliste(const std::vector<std::string>& namen, const std::vector<std::string>& nur_s64) {
  std::vector<std::string> liste = namen;
  for (const std::string& o : nur_s64) liste.push_back(o + " (nur in S64-Sicherung)");
  return liste;
}

// The plan of entry e (1-based) of that list; false when there is none.
bool aus_planliste(const std::vector<std::string>& namen, const std::vector<std::string>& nur_s64, std::int64_t e,
                   std::string& name) {
  const auto i = static_cast<std::size_t>(e - 1);
  if (e < 1 || i >= namen.size() + nur_s64.size()) return false;
  name = i < namen.size() ? namen[i] : nur_s64[i - namen.size()];
  return true;
}

// The plan choice when plans are damaged: the plans of the list, then the
// damaged ones marked so; a damaged one chosen is named again and nothing is
// read.
int beschaedigt_waehlen(std::int64_t mode, std::string_view datei, const std::vector<std::string>& namen,
                        const std::vector<std::string>& nur_s64, const std::vector<std::string>& ohne_kopf,
                        std::string& name) {
  std::vector<std::string> liste = planliste(namen, nur_s64);
  const std::size_t gut = liste.size();
  // A header without fields may be the lost header of those fields, its
  // name damaged: marked too (still read as damaged when chosen).
  for (std::size_t i = 0; i < namen.size(); ++i)
    if (ohne_felder(datei, namen[i])) liste[i] += kbase::L1(" (beschädigt)");
  for (const std::string& o : ohne_kopf) liste.push_back(o + kbase::L1(" (beschädigt)"));
  const std::string titel = wahl_titel(mode);
  std::int64_t e = 1;
  if (wahl(titel + " " + text_nr(1217, "Pläne:"), liste, e) != 0 || e < 1 ||
      e > static_cast<std::int64_t>(liste.size()))
    return 0;
  if (aus_planliste(namen, nur_s64, e, name)) return 0;
  meldung_text(kbase::L1("Plan beschädigt, Plankopf fehlt: ") + ohne_kopf[static_cast<std::size_t>(e - 1) - gut]);
  return 0;
}

// A box with a text longer than the message line.
void box_zeigen(const std::string& text) { W_INFO_BOX(text.data(), static_cast<int>(text.size())); }

// What sicherung_anbieten leaves to do.
enum class angebot { projekt, sicherung, projekt_ohne_sicherung };

// Tells what the backup holds of plan name and offers it when it holds
// work after the plan's last save: the backup is to be read, or the project
// file (with the backup kept against this run's backups when the user does
// not let it go). The message line takes a short text, a box the details.
angebot sicherung_anbieten(const std::string& name) {
  const sicherung_befund s = sicherung_pruefen(name);
  const std::string nach_sichern =
      s.gespeichert.empty() ? std::string() : kbase::L1(" nach dem Sichern vom ") + s.gespeichert;
  if (s.stand == sicherung_befund::unlesbar) {
    // Lost is the work after the plan's last save that only the backup
    // held (after a crash).
    meldung_text(kbase::L1("S64-Sicherung unlesbar: ungesicherte Änderungen verloren"));
    const std::string t = kbase::L1("S64-Sicherung beschädigt, nicht lesbar. Änderungen an Plan ") + name +
                          nach_sichern +
                          kbase::L1(", die nur in ihr standen (Absturz), sind verloren; gelesen wird die Projektdatei.");
    box_zeigen(t);
    kdb::gksinfo(t + " " + PROJEKTPFADE.sicherungsdatei);
    return angebot::projekt;
  }
  if (s.stand != sicherung_befund::neuer) return angebot::projekt;
  if (s.nur_sicherung)
    info(kbase::L1("Plan nur in S64-Sicherung vom ") + s.wann);
  else if (s.gespeichert.empty())
    info(kbase::L1("S64-Sicherung vom ") + s.wann + kbase::L1(", Planzeit unlesbar"));
  else if (!s.basis.empty())
    info(kbase::L1("S64-Sicherung vom ") + s.wann);
  else
    info(kbase::L1("S64-Sicherung ist neuer: ") + s.wann);
  if (s.frueher) meldung_text(kbase::L1("S64-Sicherung trägt frühere Zeit: Uhr zurückgestellt ?"));
  std::int64_t ja = 1;
  // Written on an earlier save than the project file holds: taking it
  // drops what was saved since, and Enter alone keeps the stored plan.
  if (!s.basis.empty()) {
    meldung_text(kbase::L1("S64-Sicherung auf älterem Stand der Projektdatei"));
    box_zeigen(kbase::L1("Die S64-Sicherung des Plans ") + name + " vom " + s.wann +
               kbase::L1(" beruht auf dem Stand der Projektdatei vom ") + s.basis +
               kbase::L1("; diese hält einen späteren vom ") + s.gespeichert +
               kbase::L1(". Mit JA geht verloren, was seitdem gesichert wurde."));
    ja = 0;
  }
  // A backup that holds less than the stored plan is said so, and Enter
  // alone keeps the stored plan.
  if (s.weniger()) {
    meldung_text(kbase::L1("S64-Sicherung enthält weniger als die Projektdatei"));
    box_zeigen(kbase::L1("Die S64-Sicherung des Plans ") + name +
               kbase::L1(" enthält weniger als der Plan in der Projektdatei: Elemente ") +
               std::to_string(s.elemente[0]) + " statt " + std::to_string(s.elemente[1]) + ", Punkte " +
               std::to_string(s.punkte[0]) + " statt " + std::to_string(s.punkte[1]) +
               kbase::L1(". Mit NEIN wird der Plan der Projektdatei gelesen, die Sicherung bleibt."));
    ja = 0;
  }
  if (ja_nein(kbase::L1("Plan aus S64-Datei übernehmen ?"), ja) == 0 && ja == 1) return angebot::sicherung;
  if (s.nur_sicherung) return angebot::projekt;
  // Declined: the backup is let go, so that this run is backed up again, or
  // kept, and this run is not backed up (Enter alone keeps it).
  std::int64_t weg = 0;
  if (ja_nein(kbase::L1("Alte S64-Sicherung verwerfen ?"), weg) == 0 && weg == 1) {
    sicherung_freigeben(name);
    return angebot::projekt;
  }
  meldung_text(kbase::L1("S64-Sicherung bleibt, Änderungen ohne S64-Sicherung"));
  return angebot::projekt_ohne_sicherung;
}

}  // namespace
}  // namespace kplan

using namespace kplan;

int QPLAN(const std::int64_t& mode, std::string& name) {
  name.clear();
  const std::string& datei = mode == 1   ? PROJEKTPFADE.variantendatei
                             : mode == 2 ? PROJEKTPFADE.sicherungsdatei
                                         : PROJEKTPFADE.projektdatei;
  std::vector<std::string> namen;
  // A backup file that is not there lists no plans (looking into it would
  // leave an empty one behind).
  if (mode == 2 && !kbase::path_exists(datei)) {
    meldung(0, "Keine Pläne vorhanden");
    return 0;
  }
  // The directory as it is before or after a save of another program.
  int r = 0;
  bool beschaedigt = false;
  std::vector<std::string> ohne_kopf;
  if (ungestoert_lesen(datei, [&] {
        r = plannamen(datei, namen);
        beschaedigt = r == 0 && namen.empty() && kbase::db_beschaedigt(datei);
        if (r == 0) r = plaene_ohne_kopf(datei, ohne_kopf);
      }) != 0)
    return 1;
  // A damaged file (a truncated backup, say) lists no plans: said as it is,
  // rather than "no plans".
  if (beschaedigt) {
    meldung_text(kbase::L1("Datei ist beschädigt: ") + datei);
    return 1;
  }
  if (r != 0) return 1;
  // Plans whose header lost its name are named and listed as damaged.
  for (const std::string& o : ohne_kopf) meldung_text(kbase::L1("Plan beschädigt, Plankopf fehlt: ") + o);
  const std::int64_t n = static_cast<std::int64_t>(namen.size());
  NAMEN_SORTIEREN(namen, n);
  // Plans that only the backup holds (work of a run that ended without
  // saving) follow, marked; chosen, the backup is offered.
  const std::vector<std::string> nur_s64 = mode == 0 ? nur_in_sicherung(namen) : std::vector<std::string>{};
  // Nothing readable besides: said, and nothing to choose.
  if (!ohne_kopf.empty())
    return n == 0 && nur_s64.empty() ? 0 : beschaedigt_waehlen(mode, datei, namen, nur_s64, ohne_kopf, name);
  // The only plan of a project or backup file is taken without asking, in
  // either mode: in the one-plan mode it may still carry its own name.
  if (n == 1 && mode != 1 && nur_s64.empty()) {
    name = namen[0];
    eigenen_namen_ueberlesen(name);
    return 0;
  }
  if (PROJEKTPFADE.plaene_je_datei == 1) {
    if (n <= 1) {
      name = std::string(kEinzelplan);
      return 0;
    }
  } else {
    if (n == 0 && nur_s64.empty()) {
      meldung(0, "Keine Pläne vorhanden");
      return 0;
    }
  }
  const std::string titel = wahl_titel(mode);
  std::int64_t art = wahl_art;
  if (wahl(titel, {text_nr(1214, "Name"), text_nr(1215, "Auswahl")}, art) != 0) return 0;
  wahl_art = art;
  if (art == 1) {
    std::string t;
    if (name_fragen(1216, "Planname", t) == 0) name = t;
    return 0;
  }
  std::int64_t e = wahl_eintrag;
  if (wahl(text_nr(1217, "Pläne:"), planliste(namen, nur_s64), e) != 0 || !aus_planliste(namen, nur_s64, e, name))
    return 0;
  wahl_eintrag = e;
  return 0;
}

int PLAN_LESEN(const std::int64_t& mode, std::string_view name) {
  if (CHECK(3) != 0) return 1;
  const std::string datei = mode == 1   ? PROJEKTPFADE.sicherungsdatei
                            : mode == 2 ? std::string(kbase::trim_right(CS_ZWPLANDATEI()))
                            : mode == 3 ? PROJEKTPFADE.variantendatei
                                        : PROJEKTPFADE.projektdatei;
  return PLANLES(datei, name);
}

int PLLES_WAHL() {
  if (CHECK(3) != 0) return 1;
  std::string name;
  if (QPLAN(0, name) != 0) return 0;
  if (name.empty()) return 0;
  // Work that a run ended without saving (a crash) is in the backup only:
  // said, and offered instead of the stored plan. The program that holds
  // the project file keeps its backup up to date itself.
  const angebot a = projekt_fremd() ? angebot::projekt : sicherung_anbieten(name);
  if (a == angebot::sicherung) return PLANLES(PROJEKTPFADE.sicherungsdatei, name);
  const int r = PLANLES(PROJEKTPFADE.projektdatei, name);
  sicherung_aussetzen(r == 0 && a == angebot::projekt_ohne_sicherung);
  return r;
}

int PLLES_S64() {
  if (CHECK(3) != 0) return 1;
  std::string name;
  if (QPLAN(2, name) != 0) return 0;
  if (name.empty()) return 0;
  return PLANLES(PROJEKTPFADE.sicherungsdatei, name);
}

int PLKOPIE() {
  if (CHECK(1) != 0) return 1;
  if (PROJEKTPFADE.plaene_je_datei == 1) {
    // One plan per file: the copy is the plan saved into another project file.
    // (The plan goes with it on purpose, unlike a project switch by "datei".)
    const std::string vorher = PROJEKTPFADE.projektdatei;
    std::string name;
    if (PROJEKTDATEI_FRAGEN(name) != 0) return 0;
    if (PRODATEI(name) != 0) return 1;
    if (PROJEKTPFADE.projektdatei == vorher) return 0;
    return PLSPEI();
  }
  if (projekt_fremd_melden()) return 1;
  const std::string& datei = PROJEKTPFADE.projektdatei;
  if (platz_fuer_plan() != 0) return 1;
  std::string neu;
  if (name_fragen(1180, "neuer Planname", neu) != 0) return 0;
  int r = 0;
  if (plan_vorhanden(datei, neu, r)) {
    meldung(1181, "Plan existiert schon");
    return 1;
  }
  if (r == 2 || beschaedigtes_ziel_fragen(datei, neu) != 0 || nur_gesichertes_fragen(neu) != 0) return 1;
  std::int64_t t[7];
  kdb::jetzt(t);
  for (int i = 0; i < 7; ++i) PLAN_ZEITSTEMPEL.erstellung[static_cast<std::size_t>(i)] = t[i];
  prompt_zeile(text_nr(1182, "Bitte warten, Plan wird kopiert !"));
  if (PL_SPEI(0, datei, neu) != 0) {
    meldung(1184, "Fehler beim Kopieren (Datei schreibgeschützt ?)");
    return 1;
  }
  // The plan is closed, its work in the copy: the backup does not offer
  // it again under the plan's name.
  sicherung_verwerfen();
  bildschirm_leeren(true);
  kdb::plan_name_setzen("");
  if (kdb::psvc.statusaus) kdb::psvc.statusaus();
  return 0;
}

int PLWEG(const std::int64_t& ask) {
  if (ask == 1) {
    info(text_nr(1229, "Alle seit dem letzten Sichern/Speichern gemachten Änderungen gehen verloren !"));
    // Enter alone keeps the plan: "NEIN" is the default, every time.
    std::int64_t ja = 0;
    if (ja_nein(text_nr(1165, "Plan wirklich wegwerfen ?"), ja) != 0 || ja != 1) return 0;
    // What was discarded is not offered again from the backup.
    sicherung_verwerfen();
  }
  sicherung_vergessen();
  kdb::plan_name_setzen("");
  bildschirm_leeren(true);
  return 0;
}

int PLLOE() {
  if (CHECK(55) != 0) return 1;
  if (projekt_fremd_melden()) return 1;
  std::string name(kbase::trim_right(kdb::plan_name()));
  const bool im_speicher = !name.empty();
  if (name.empty()) {
    if (PROJEKTPFADE.plaene_je_datei == 1) {
      name = std::string(kEinzelplan);
    } else if (name_fragen(1160, "Planname", name) != 0) {
      return 0;
    }
  }
  std::int64_t ja = 0;
  if (ja_nein(text_nr(1164, "Plan wirklich löschen ?"), ja) != 0 || ja != 1) return 0;
  if (PL_LOE(PROJEKTPFADE.projektdatei, name) != 0) {
    kdb::plan_name_setzen("");
    return 1;
  }
  // Its backup goes with it: a deleted plan is not offered as work that only
  // the backup holds.
  const std::string& s64 = PROJEKTPFADE.sicherungsdatei;
  int r = 0;
  if (kbase::path_exists(s64) && plan_vorhanden(s64, name, r)) (void)PL_LOE(s64, name);
  // So do its copies under the names it had before (PLANAENDERN).
  if (im_speicher) sicherung_verwerfen();
  bildschirm_leeren(true);
  kdb::plan_name_setzen("");
  if (kdb::psvc.statusaus) kdb::psvc.statusaus();
  return 0;
}

int PL_LOE(std::string_view file, std::string_view name) {
  if (kbase::trim_right(file).empty() || kbase::trim_right(name).empty()) return 1;
  // All datasets go, or none: the deletion is one change of the file.
  return ganz_oder_gar_nicht(file, [&](std::string_view f) { return plan_eintraege_loeschen(f, name); });
}
