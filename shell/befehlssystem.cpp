#include "shell/befehlssystem.h"

#include <string>

#include "dialogue/dialog_haken.h"
#include "dialogue/errorfile.h"
#include "shell/bildschirmmenue.h"
#include "shell/kommandodateien.h"
#include "shell/menueleiste.h"
#include "shell/sprachgrammatik.h"

namespace kshell {

void befehlssystem_dateien_lesen(int& status) {
  struct Schritt {
    int (*lesen)();
    const char* meldung;
    int status;
  };
  const Schritt schritte[] = {
      {&KOMMANDO_LES, "Datei KOMMANDO.CAD fehlt", kStatusKommando},
      {&MAKRO_LES, "Datei MAKRO.CAD fehlt", kStatusMakro},
      {&MENUE_LES, "Datei MENUE.CAD fehlt", kStatusMenue},
      {&MENUESYS_LES, "Datei MENUE-SYS.CAD fehlt", kStatusMenueleiste},
      {&TOOLBARH_LES, "Datei toolbar-hor.cad fehlt", kStatusMenueleiste},
      {&TOOLBARV_LES, "Datei toolbar-ver.cad fehlt", kStatusMenueleiste},
  };
  for (const Schritt& s : schritte) {
    if (s.lesen() == 0) continue;
    if (kdialog::HAKEN.out24i) kdialog::HAKEN.out24i(0, s.meldung);
    GKSERR(s.meldung);
    status = s.status;
    return;
  }
  SPRACHGRAMMATIK_SCHREIBEN();
  menue_zugang_anschliessen();
  sprachliste_anschliessen();
}

}  // namespace kshell
