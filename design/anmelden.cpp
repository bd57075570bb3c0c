#include "design/anmelden.h"

#include "core/drawdb/planhooks.h"
#include "core/system/befehlstabelle.h"
#include "design/din1045.h"
#include "design/hilfsprogramme.h"
#include "design/stb_zustand.h"
#include "reinforcement/stahlkatalog.h"

namespace kstb {

void anmelden() {
  kdb::psvc.stb_set_norm = [](std::int64_t& code) { STB_SET_NORM(code); };
  kbew::katalog_anmelden();
  kshell::befehl_eintragen(20, 6, &STB_HILFSPROGRAMME);
  kshell::befehl_eintragen(25, 17, [] { return DIN_HILFSPROGRAMME(0); });
}

}  // namespace kstb
