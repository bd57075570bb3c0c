// WinKALMO64: the interactive program. The entry lets the subsystems fill
// their tables and hands the start-up over to the window shell.
#include "core/base/clock.h"
#include "core/base/fixtext.h"
#include "core/base/units.h"
#include "core/system/system_blocks.h"
#include "design/anmelden.h"
#include "design/stb_zustand.h"
#include "design/stbq.h"
#include "dialogue/meldezeile.h"
#include "drawing/anmeldung.h"
#include "drawing/einheiten.h"
#include "drawing/fonttabelle.h"
#include "drawing/linien.h"
#include "graphics/anmeldung.h"
#include "graphics/bildaufbau.h"
#include "graphics/gks_geometrie.h"
#include "plans/dateiwahl.h"
#include "plans/planbefehle.h"
#include "plans/plandienste.h"
#include "plans/planspeichern.h"
#include "plans/projekt.h"
#include "reinforcement/stahlkatalog.h"
#include "platform/qt/plattform.h"
#include "shell/bildschirmmenue_aus.h"
#include "shell/dialog_zugang.h"
#include "shell/kommandoschleife.h"
#include "shell/letzte_dateien.h"
#include "shell/planvoreinstellungen.h"
#include "shell/programminit.h"
#include "shell/sysdatei.h"
#include "shell/tablett.h"

int main(int argc, char** argv) {
  // Tests and headless runs inject the clocks (dates, stamps, timers).
  kbase::clock_from_environment();
  kbase::monotonic_from_environment();
  // A save that meets the file-size limit fails like one on a full disk:
  // message, old file kept, the session goes on.
  kbase::file_size_limit_as_error();
  kgks::geometrie_eintragen();  // before the kernel opens: it reads the font catalogue
  kgks::dienste_anmelden();
  kdialog::dialog_einhaengen();
  kplan::dienste_anmelden();
  kplan::befehle_anmelden();
  kzeichnen::anmelden();
  kshell::programm_anmelden();
  kshell::startroutinen_eintragen();
  kshell::tablett_anmelden();
  kshell::menue_anmelden();
  kshell::planvoreinstellungen_anmelden();
  kshell::STARTROUTINEN.linien_vorbelegung = [](double a, double b, double c) {
    LINIEN_VORBELEGUNG.faktor = a;
    LINIEN_VORBELEGUNG.links = b;
    LINIEN_VORBELEGUNG.rechts = c;
  };
  kshell::STARTROUTINEN.einheit_setzen = [](std::int64_t einheit, std::int64_t zoll) {
    CEINHEIT.system = einheit;
    CEINHEIT.zoll = zoll;
    EINHEITZEICHEN();
  };
  // The font table: "fonts.cad" as the shell found it, the installed faces
  // from the list the platform has just written (fonts folder or the
  // installation, never the current folder).
  kshell::STARTROUTINEN.fonttabelle_lesen = [](const std::string& pfad, std::int64_t einheit) {
    TTFONTS_LESEN(pfad, static_cast<std::int64_t>(pfad.size()), einheit);
  };
  kzeichnen::FONTDATEIEN.ttfonts_suchen = [](std::string& pfad) {
    return SYSDATEI_SUCHEN(
        "ttfonts.cad", kbase::trim_right(std::string_view(CSYSCH.fontordner, kCsyschPfad)), pfad);
  };
  // Reinforced-concrete code state, bar catalogue and detailing calculators.
  kstb::anmelden();
  {
    using kshell::Katalog;
    using kshell::Modulstart;
    auto& R = kshell::STARTROUTINEN;
    R.katalog[int(Katalog::stahl)] = &LIES_STAHL_CAD;
    R.katalog[int(Katalog::apsta)] = &LIES_APSTA_CAD;
    // The RC defaults stand here until the module frame takes its start-up over.
    R.modul[int(Modulstart::st_vorbelegen)] = &kstb::zustand_vorbelegen;
    R.modul[int(Modulstart::stb_material)] = &kstb::startmaterial;
    kbew::KATALOG.sysdatei = [](std::string_view name, std::string& pfad) {
      return SYSDATEI_SUCHEN(name, kshell::installordner(), pfad);
    };
    kshell::PLANVOREIN.stbq_norm = &STBQ_NORM;
    kshell::PLANVOREIN.stb_set_norm = [](std::int64_t norm) { STB_SET_NORM(norm); };
  }
  kplan::eingabe.letzte_datei = [](std::string_view pfad) {
    LETZTE_DATEI_MERKEN(pfad);
    W_LETZTE_DATEIEN();
  };
  // A language change in the presets rebuilds the window's menus, toolbars
  // and speech list from the files just read.
  kshell::DIALOG.oberflaeche_neu = &W_OBERFLAECHE_NEU;
  kshell::SCHLEIFE.plsich_s64 = &PLSICH_S64;
  kshell::SCHLEIFE.plsich_ende = &PLSICH_ENDE;
  kshell::SCHLEIFE.projektdatei_wahl = &PROJEKTDATEI_WAHL;
  kshell::SCHLEIFE.qdatei = [](std::int64_t typ, std::string& name) { return QDATEI(typ, name); };
  kshell::START.prog_init = [](int& status) { status = kshell::programm_init(); };
  kshell::START.grafikinit = [] {
    std::int32_t status = 0;
    GRAFIKINIT(status);
    // The picture is rebuilt on a size change only once the kernel is open:
    // before, the rebuild would open the workstation without a configuration.
    kgks::bild_haken_eintragen();
    kshell::tablett_bildaufbau_anschliessen();
  };
  return W_START(argc, argv);
}
