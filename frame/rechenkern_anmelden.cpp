#include "frame/rechenkern_anmelden.h"

#include <string>

#include "core/base/fixtext.h"
#include "core/system/befehlstabelle.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/planhooks.h"
#include "design/duennwandig_befehl.h"
#include "design/stb_zustand.h"
#include "design/stbq.h"
#include "frame/kombinationen.h"
#include "frame/lastzeichnung.h"
#include "frame/planelemente.h"
#include "frame/rechenparameter.h"

namespace krahmen {

void rechenkern_anmelden() {
  // The calculation parameters live in the plan header; command 17 of the
  // frame group changes them.
  parameter_binden();
  // The bracing system of the section tools reads the plan's node loads.
  kdw::STATIK_BEFEHLE.rahmenlast = [](std::int64_t row, kdw::RahmenLast& last) {
    std::int64_t n = row;
    if (RPLES(n) != 0) return 1;
    const auto& p = RP_AKTUELL;
    last = {p.art, p.lastfall, p.werte[1], p.werte[2], p.x, p.y};
    return 0;
  };
  kshell::befehl_eintragen(30, 17, &RA_RECHENPARAMETER);
  // Frame loads are drawn by their class (read and delete: the plan
  // elements).
  {
    kdb::klassen_routinen r = kdb::KLASSEN[53];
    r.aus = &RPAUS;
    kdb::klasse_eintragen(53, r);
  }
  // A plan read or an undo step hands the partial factors and the limit
  // state and combination of the evaluation to the combination rules.
  kdb::psvc.lfk_set_sicherheit = [](const double* gsup, const double* ginf, const double* gq) {
    LFK_SET_SICHERHEIT(gsup, ginf, gq);
  };
  kdb::psvc.lfk_set_norm = [](std::int64_t modus, std::int64_t grenzzustand, std::int64_t art) {
    LFK_SET_GRENZZUSTAND(modus, grenzzustand, art);
  };
  kstb::DIENSTE.lfk_norm = [](std::int64_t code) { LFK_SET_NORM(code); };
  // The action texts of the code-value queries (form 0 long, else short),
  // without trailing blanks.
  kstb::MODULE.einwirkung_text = [](std::int64_t form, std::int64_t kategorie, std::string& text) {
    std::string t(form > 0 ? 5 : 40, ' ');
    LFK_GET_EINW_TXT(form, kategorie, t);
    text = std::string(kbase::trim_right(t));
  };
}

}  // namespace krahmen
