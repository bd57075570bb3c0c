#include "plans/umspeichern.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/winpath.h"
#include "core/drawdb/konvert.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "graphics/geraet.h"
#include "plans/check.h"
#include "plans/dateiwahl.h"
#include "plans/plandienste.h"
#include "plans/planlesen.h"
#include "plans/planspeichern.h"
#include "plans/planverzeichnis.h"
#include "plans/projekt.h"
#include "plans/statusanzeige.h"
#include "platform/eingabe.h"

using namespace kplan;
namespace fs = std::filesystem;

namespace {

std::int64_t letzte_art = 1;

// Input typed meanwhile stays queued for the next prompt.
bool escape() { return kshell::escape_abfragen(); }

bool endet_auf(const std::string& name, std::string_view ext) {
  if (name.size() < ext.size()) return false;
  for (std::size_t i = 0; i < ext.size(); ++i)
    if (kbase::upper_l1(name[name.size() - ext.size() + i]) != ext[i]) return false;
  return true;
}

// The file names (on disk) of the folder with the extension, sorted.
std::vector<std::string> dateien(const std::string& ordner, std::string_view ext) {
  std::vector<std::string> n;
  std::error_code ec;
  for (fs::directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string name = it->path().filename().string();
    if (endet_auf(name, ext)) n.push_back(name);
  }
  std::sort(n.begin(), n.end());
  return n;
}

bool beginnt_mit_prozent(const std::string& name) { return name.rfind("%_", 0) == 0; }

}  // namespace

int UMSPEICHERN() {
  if (CHECK(-3) != 0) return 1;
  std::int64_t art = letzte_art;
  if (wahl(text_nr(2954, "Was umspeichern ?"),
           {text_nr(2955, "von_32_auf_64_bit"), text_nr(2956, "von_alter_auf_neue_Version_64_bit")}, art) != 0 ||
      art < 1 || art > 2)
    return 0;
  letzte_art = art;
  std::string gewaehlt;
  if (QDATEI(art == 1 ? 6 : 1, gewaehlt) != 0) return 0;
  info(art == 1 ? text_nr(2958, "Die Dateien werden in *.p64 umgespeichert")
                : text_nr(2957, "Die Dateien werden vorher in %_*.p64 umbenannt"));
  const std::string_view ext = art == 1 ? std::string_view(".PRO") : kExtProjekt;

  std::string ordner = std::string(kbase::folder_part(gewaehlt));
  for (;;) {
    std::string t = ordner;
    if (name_frage(text_nr(2959, "Verzeichnis der PRO/P64-Dateien angeben"), t, kdb::kMaxPathLength) != 0) return 0;
    t = std::string(kbase::trim_right(t));
    if (TDATNAM(t) != 0) continue;
    ordner = t;
    break;
  }
  if (!ordner.empty() && ordner.back() != '\\' && ordner.back() != '/') ordner += '\\';
  const std::string nativ = kbase::native_path(ordner);
  std::error_code ec;
  if (ordner.empty() || !fs::is_directory(nativ, ec)) {
    meldung(443, "Pfad existiert nicht");
    return 1;
  }

  // A file is never replaced: one whose target exists is left as it is and
  // named at the end.
  std::vector<std::string> uebersprungen;
  auto da = [&](const std::string& name) { return fs::exists(fs::path(nativ) / name, ec); };
  auto ueberspringen = [&](const std::string& name, const std::string& ziel) {
    meldung_text(kbase::L1("Datei existiert schon, nicht überschrieben: ") + kbase::from_utf8(ziel));
    uebersprungen.push_back(name);
  };

  if (art == 2) {
    const auto alle = dateien(nativ, ext);
    if (alle.empty()) {
      meldung(997, "Keine Dateien vorhanden");
      return 1;
    }
    for (const auto& n : alle) {
      if (beginnt_mit_prozent(n)) continue;
      if (da("%_" + n)) {
        ueberspringen(n, "%_" + n);
        continue;
      }
      fs::rename(fs::path(nativ) / n, fs::path(nativ) / ("%_" + n), ec);
    }
  }
  const auto liste = dateien(nativ, ext);
  if (liste.empty()) {
    meldung(997, "Keine Dateien vorhanden");
    return 1;
  }
  for (const auto& n : liste) {
    if (art == 1) {
      const std::string ziel = n.substr(0, n.rfind('.')) + std::string(kExtProjekt);
      if (da(ziel)) {
        ueberspringen(n, ziel);
        continue;
      }
      const std::string alt = kbase::windows_path((fs::path(nativ) / n).string());
      const std::string neu = kbase::windows_path((fs::path(nativ) / ziel).string());
      if (DB_KONVERTIEREN(alt, neu) != 0) return 1;
      continue;
    }
    if (!beginnt_mit_prozent(n)) continue;
    const std::string ziel = n.substr(2);
    if (da(ziel)) {
      ueberspringen(n, ziel);
      continue;
    }
    const std::string quelle = kbase::windows_path((fs::path(nativ) / n).string());
    const std::string neu = kbase::windows_path((fs::path(nativ) / ziel).string());
    std::vector<std::string> plaene;
    if (plannamen(quelle, plaene) != 0) return 1;
    for (const auto& plan : plaene) {
      if (escape()) return 0;
      prompt_zeile(quelle + "  " + plan);
      if (PLANLES(quelle, plan) != 0) continue;
      PL_SPEI(0, neu, plan);
      kdb::plan_name_setzen("");
      bildschirm_leeren(true);
      STATUS_NEU();
    }
  }
  if (!uebersprungen.empty()) {
    std::string t = kbase::L1("Nicht umgespeichert (Ziel existiert):");
    for (const auto& n : uebersprungen) t += " " + kbase::from_utf8(n);
    meldung_text(t);
  }
  return 0;
}
