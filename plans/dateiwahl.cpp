#include "plans/dateiwahl.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/savefile.h"
#include "core/base/winpath.h"
#include "core/drawdb/planblocks.h"
#include "dialogue/zahlen.h"
#include "plans/plandienste.h"
#include "plans/planspeichern.h"
#include "plans/planwahl.h"
#include "plans/projekt.h"
#include "plans/sicherung.h"
#include "plans/standardordner.h"

namespace {

struct dateityp {
  std::string ordner;
  std::string maske;   // extension of the mask without "*."
  std::int64_t textnr = 0;
  std::string prompt;  // UTF-8
  std::int64_t dialog = 0;
  std::string ext;     // appended extension, empty: none
};

const std::string& oder(const std::string& a, const std::string& b) { return a.empty() ? b : a; }

dateityp typ_von(std::int64_t t) {
  const auto& p = PROJEKTPFADE;
  switch (t) {
    case 1: return {kplan::standard_oder(p.projektpfad_std, p.projektpfad), "P64", 3530, "Projektatei festlegen", 1, ""};
    case 2: return {kplan::standard_oder(p.variantenpfad_std, p.variantenpfad), "P64", 3531, "Variantendatei festlegen", 2, ""};
    case 3: return {p.projektpfad, "DXF", 3532, "DXF-Datei festlegen", 3, ".DXF"};
    case 4: return {p.projektpfad, "SLM", 3533, "SULM-Datei festlegen", 4, ".SLM"};
    case 5: return {p.projektpfad, "BEF", 3534, "BEF-Datei festlegen", 5, ".BEF"};
    case 6: return {p.projektpfad, "PRO", 3535, "PRO-Datei festlegen", 6, ".PRO"};
    case 7: return {p.layerpfad, "LAY", 3536, "LAY-Datei festlegen", 7, ".LAY"};
    case 8: return {p.userpfad, "mt", 3537, "Dateiname für Matten festlegen", 8, ".MT"};
    case 9: return {p.userpfad, "kop", 3770, "Dateiname für KOP-Datei festlegen", 9, ".KOP"};
    case 10: return {p.userpfad, "bmp", 3771, "Dateiname für BMP-Datei festlegen", 10, ".BMP"};
    case 11: return {p.projektpfad, "emf", 0, "Dateiname für EMF-Datei festlegen", 11, ".EMF"};
    case 101: return {p.userpfad, "kop", 3538, "Dateiname für ML-Kopf festlegen", 9, ".KOP"};
    case 102: return {p.userpfad, "kop", 3539, "Dateiname für SL-Kopf festlegen", 9, ".KOP"};
    case 103: return {oder(p.bitmappfad, p.projektpfad), "bmp", 3772, "Dateiname für BMP-Datei festlegen", 10, ".BMP"};
    case 104: return {oder(p.userpfad, p.projektpfad), "txv", 3794, "Dateiname für TXV-Datei festlegen", 12, ".TXV"};
    case 105: return {oder(p.hatchpfad, p.projektpfad), "pat", 0, "Dateiname für PAT-Datei festlegen", 13, ".PAT"};
    default: return {p.projektpfad, "*", 3540, "Datei festlegen", t, ""};
  }
}

// The folder becomes the current one, where the file is then made: a change
// into a drive takes it into use (see native_path).
bool ordner_wechseln(std::string ordner) {
  if (ordner.size() > 1 && (ordner.back() == '\\' || ordner.back() == '/')) ordner.pop_back();
  if (ordner.empty()) return false;
  return ::chdir(kbase::native_path(ordner, kbase::PathUse::write).c_str()) == 0;
}

// "eingestellter Pfad existiert nicht" with the folder.
void ordner_fehlt(std::string_view ordner) {
  kplan::meldung_text(kbase::failure_text_words(kplan::text_nr(998, "eingestellter Pfad existiert nicht"), "", ordner));
}

bool gleich_gross(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (kbase::upper_l1(a[i]) != kbase::upper_l1(b[i])) return false;
  return true;
}

std::int64_t letzte_wahl = 1;

}  // namespace

int QDATEI(const std::int64_t& typ_in, std::string& name) {
  const std::int64_t typ = std::llabs(typ_in);
  const dateityp d = typ_von(typ);
  const std::string prompt =
      d.textnr > 0 ? kplan::text_nr(d.textnr, d.prompt) : kbase::L1(d.prompt);
  std::int64_t weg = 3;
  if (kplan::wahl(kplan::text_nr(992, "Dateiname festlegen:"),
                  {kplan::text_nr(993, "Name"), kplan::text_nr(994, "Auswahl"), "Windows"}, weg) != 0)
    return 1;
  std::string text;
  if (weg == 1) {
    // A kind that adds its own extension (and the project and variant files,
    // whose ".P64" the opening adds) takes the name without one; a file of
    // any kind is named as it is on the disk, extension and all.
    const std::string eigene = typ == 1 || typ == 2 ? std::string(".P64") : d.ext;
    kplan::info(eigene.empty() ? kbase::L1("Dateiname (mit Extension)")
                               : kplan::text_nr(995, "Dateiname (ohne extension)"));
    // The name of the file made last carries the kind's own extension: it
    // is offered without it, as the prompt asks, so that it can be taken
    // as offered.
    std::string vorgabe(kbase::trim_right(name));
    if (!eigene.empty() && kbase::file_part(vorgabe).size() > eigene.size() &&
        kbase::equal_nocase(std::string_view(vorgabe).substr(vorgabe.size() - eigene.size()), eigene))
      vorgabe.resize(vorgabe.size() - eigene.size());
    for (;;) {
      std::string t = vorgabe;
      if (kplan::name_frage(prompt, t, static_cast<std::int64_t>(kplan::kDateiNameMax)) != 0) return 1;
      // A '.' in the file part is refused where the extension is added; one
      // in a folder of a typed path ("/home/bau.v2/halle") is part of the
      // path.
      if (kbase::trim_right(t).empty()) {
        kplan::meldung_text(kbase::L1("Dateiname fehlt"));
        continue;
      }
      if (t[0] == ' ') {
        kplan::meldung_text(kbase::L1("Dateiname darf nicht mit einem Leerzeichen beginnen"));
        continue;
      }
      if (!eigene.empty() && kbase::file_part(kbase::trim_right(t)).find('.') != std::string::npos) {
        kplan::meldung_text(kbase::L1("Dateiname ohne Extension angeben: " + eigene + " wird angefügt"));
        continue;
      }
      if (TDATNAM(t) != 0) continue;
      text = t;
      break;
    }
  } else if (weg == 2) {
    // The folder is listed where it is: the program's working folder stays.
    std::string ordner = d.ordner;
    if (ordner.size() > 1 && (ordner.back() == '\\' || ordner.back() == '/')) ordner.pop_back();
    const std::string nativ = ordner.empty() ? std::string() : kbase::native_path(ordner);
    DIR* dir = nativ.empty() ? nullptr : ::opendir(nativ.c_str());
    if (!dir) {
      ordner_fehlt(d.ordner);
      return 1;
    }
    // A file of one kind is offered by the part of its name before the last
    // '.' (they all share the extension); it is chosen under its own name
    // (its extension as on the disk). A file of any kind is offered and
    // chosen by its whole name. The program's own lock, journal and
    // temporary files are never offered.
    const bool jede = d.maske == "*";
    std::vector<std::string> namen;
    std::multimap<std::string, std::string> endung;
    while (dirent* e = ::readdir(dir)) {
      const std::string n = kbase::windows_path(e->d_name);
      const auto p = jede ? std::string::npos : n.rfind('.');
      if (n == "." || n == ".." || kbase::arbeitsdatei(e->d_name)) continue;
      if (!jede && (p == std::string::npos || !gleich_gross(n.substr(p + 1), d.maske))) continue;
      if (static_cast<std::int64_t>(namen.size()) >= kplan::kDateiListeMax) break;
      namen.push_back(p == std::string::npos ? n : n.substr(0, p));
      endung.emplace(namen.back(), p == std::string::npos ? std::string() : n.substr(p));
    }
    ::closedir(dir);
    if (namen.empty()) {
      kplan::meldung(997, "Keine Dateien vorhanden");
      return 1;
    }
    NAMEN_SORTIEREN(namen, static_cast<std::int64_t>(namen.size()));
    std::int64_t k = std::min<std::int64_t>(letzte_wahl, static_cast<std::int64_t>(namen.size()));
    if (kplan::wahl(prompt, namen, k) != 0 || k < 1 || k > static_cast<std::int64_t>(namen.size())) return 1;
    letzte_wahl = k;
    const std::string& basis = namen[static_cast<std::size_t>(k - 1)];
    // Project and variant files are named without extension and their
    // folder (the callers put the current one in front); any other file
    // with the listed folder, unless the caller wants the name alone.
    if (typ == 1 || typ == 2) {
      name = basis;
    } else {
      std::string vorn = typ_in > 0 ? d.ordner : std::string();
      if (!vorn.empty() && vorn.back() != '\\' && vorn.back() != '/') vorn += '\\';
      // Files that share the part before the '.' (PUNKTE.DAT, PUNKTE.TXT)
      // are listed once each: the n-th of them in the list is the n-th
      // found.
      auto e = endung.equal_range(basis).first;
      std::advance(e, std::count(namen.begin(), namen.begin() + (k - 1), basis));
      name = vorn + basis + e->second;
    }
    return 0;
  } else {
    std::string t;
    if (kplan::eingabe.bsdatei) {
      if (kplan::eingabe.bsdatei(d.dialog, prompt, d.ordner, t) != 0) return 1;
    } else {
      std::vector<char> puffer(kplan::kDateiNameMax, ' ');
      if (BSDATEI(d.dialog, prompt, puffer.data(), static_cast<std::int64_t>(puffer.size()),
                  static_cast<std::int64_t>(puffer.size())) != 0)
        return 1;
      t.assign(puffer.begin(), puffer.end());
    }
    text = t;
  }
  // Upper case, the type's extension, and the folder of types 1 and 2.
  text = std::string(kbase::trim_right(text));
  const std::size_t t = std::min<std::size_t>(text.size(), 1020);
  for (std::size_t i = 0; i < t; ++i) text[i] = kbase::upper_l1(text[i]);
  const bool ext = weg == 1 ? !d.ext.empty() : (d.dialog >= 3 && d.dialog <= 8) || d.dialog == 11;
  if (ext) text = text.substr(0, t) + d.ext;
  // The folder part ends at the last separator of either kind.
  const auto s = text.find_last_of("\\/");
  std::size_t ds = s == std::string::npos ? 0 : s + 1;
  if (typ == 1) {
    if (ds > 0) {
      PROJEKTPFADE.projektpfad = text.substr(0, ds);
    } else {
      ds = PROJEKTPFADE.projektpfad.size();
    }
    PROJEKTPFADE.projektname_gewaehlt = text.substr(0, t);
    if (ds > 0 && !ordner_wechseln(PROJEKTPFADE.projektpfad)) {
      // A folder that is not there is named; any other reason is said as
      // the project file's, which cannot be made there.
      const int grund = errno;
      if (grund == ENOENT || grund == ENOTDIR)
        ordner_fehlt(PROJEKTPFADE.projektpfad);
      else
        kplan::projektdatei_fehler(
            kplan::gross((s == std::string::npos ? PROJEKTPFADE.projektpfad : std::string()) + text) +
                std::string(kplan::kExtProjekt),
            grund);
      return 1;
    }
  } else if (typ == 2) {
    if (ds > 0) PROJEKTPFADE.variantenpfad = text.substr(0, ds);
    PROJEKTPFADE.variantenname_gewaehlt = text.substr(0, t);
  }
  if (typ_in < 0 && ds > 0 && s != std::string::npos) text = text.substr(s + 1);
  name = text;
  return 0;
}

int PROJEKTDATEI_FRAGEN(std::string& name) { return QDATEI(1, name); }

int PROJEKTDATEI_WAHL() {
  std::string name;
  if (PROJEKTDATEI_FRAGEN(name) != 0) return 0;
  // A plan belongs to the project file it was read from: before another
  // file becomes the project, the plan may be saved into its own file, and
  // is then closed, so that a later save never writes it into the other
  // project. Esc keeps the plan and the project as they are; "NEIN"
  // discards the plan's work, as "plweg" does, so that the backup does not
  // offer it again.
  if (!kbase::trim_right(kdb::plan_name()).empty()) {
    std::int64_t ja = 1;
    if (kplan::ja_nein(kplan::text_nr(0, "Plan in der bisherigen Projektdatei sichern ?"), ja) != 0) return 0;
    if (ja == 1 && PLSICH() != 0) return 1;
    if (ja != 1) kplan::sicherung_verwerfen();
    PLWEG(0);
  }
  if (PRODATEI(name) != 0) return 1;
  if (PROJEKTPFADE.plaene_je_datei == 1 && kbase::trim_right(kdb::plan_name()).empty())
    return PLLES_WAHL() != 0 ? 1 : 0;
  return 0;
}
