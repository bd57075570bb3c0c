#include "plans/statusanzeige.h"

#include <string>
#include <string_view>

#include "core/base/fixtext.h"
#include "core/base/savefile.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/planhooks.h"
#include "core/drawdb/services.h"
#include "graphics/bild_haken.h"
#include "plans/folien.h"
#include "plans/planneu.h"
#include "plans/sicherung.h"
#include "plans/projekt.h"

int STATUS_NEU() {
  if (kdb::psvc.statusaus) kdb::psvc.statusaus();
  return 0;
}

namespace kplan {

std::int64_t& neuer_plan() {
  static std::int64_t flag = 0;
  return flag;
}

void statuswerte(kgks::Statuswerte& w) {
  w.projektdatei = PROJEKTPFADE.projektdatei;
  w.variantendatei = PROJEKTPFADE.variantendatei;
  w.arbeitsordner = PROJEKTPFADE.projektpfad;
  if (kbase::trim_right(kdb::plan_name()).empty()) return;
  std::string folie;
  Q_FOLIENTEXT(aktuelle_folie(), folie);
  w.folie = std::string(kbase::trim_right(folie));
  const std::int64_t f = PLAN_MASSSTAEBE.blattformat;
  if (f >= 0 && f <= BLATTFORMATE.anzahl) w.blattformat = BLATTFORMATE.name[static_cast<std::size_t>(f)];
  // The backup file holds another run's work, which this run's backups
  // would overwrite: this run is not backed up.
  if (sicherung_ausgesetzt()) w.planzusatz = "ohne S64-Sicherung";
  // Backups fail: said with the reason until one goes through again.
  if (int grund = 0; sicherung_fehlt(grund)) {
    const std::string_view warum = kbase::write_failure_reason(grund);
    w.planzusatz = "S64-Sicherung fehlgeschlagen";
    if (!warum.empty()) w.planzusatz += ": " + kbase::L1(warum);
  }
}

}  // namespace kplan
