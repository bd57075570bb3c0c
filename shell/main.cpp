// WinKALMO64: the interactive program. The entry lets the subsystems fill
// their tables and hands the start-up over to the window shell.
#include "dialogue/meldezeile.h"
#include "graphics/anmeldung.h"
#include "graphics/bildaufbau.h"
#include "graphics/gks_geometrie.h"
#include "plans/plandienste.h"
#include "plans/planspeichern.h"
#include "plans/projekt.h"
#include "shell/kommandoschleife.h"
#include "shell/platform/qt/plattform.h"
#include "shell/programminit.h"
#include "shell/tablett.h"

int main(int argc, char** argv) {
  kgks::geometrie_eintragen();  // before the kernel opens: it reads the font catalogue
  kgks::dienste_anmelden();
  kdialog::dialog_einhaengen();
  kplan::dienste_anmelden();
  kshell::programm_anmelden();
  kshell::tablett_anmelden();
  kshell::SCHLEIFE.plsich_s64 = &PLSICH_S64;
  kshell::SCHLEIFE.plsich_ende = &PLSICH_ENDE;
  kshell::START.prog_init = [](int& status) { status = kshell::programm_init(); };
  kshell::START.grafikinit = [] {
    std::int32_t status = 0;
    GRAFIKINIT(status);
  };
  return W_START(argc, argv);
}
