#include "plans/standardordner.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "core/base/fixtext.h"
#include "core/base/savefile.h"
#include "core/base/winpath.h"
#include "platform/dienste.h"
#include "plans/projekt.h"

namespace kplan {

int ordner_schreibgrund(std::string_view ordner) {
  if (!kbase::is_directory(ordner)) return ENOENT;
  const std::string n = kbase::native_path(ordner);
  return ::faccessat(AT_FDCWD, n.c_str(), W_OK | X_OK, AT_EACCESS) == 0 ? 0 : errno;
}

const std::string& standard_oder(const std::string& standard, const std::string& aktuell) {
  return !standard.empty() && kbase::is_directory(standard) ? standard : aktuell;
}

namespace {

// One standard folder: its setting and the current folder it gives, with
// what was last said of it.
struct Standardordner {
  const char* name;  // the setting's name, also the source of what is said
  int zeile;         // its line of the presets file
  std::string PROJEKTPFADE_t::*standard;
  std::string PROJEKTPFADE_t::*aktuell;
  std::string ordner;  // the folder looked at last
  int grund = 0;       // why it is not taken as it is (0: taken)
  std::string ersatz;  // the current folder taken in its place while it is not there
};

Standardordner ordner[] = {
    {"Standard-Projektpfad", 7, &PROJEKTPFADE_t::projektpfad_std, &PROJEKTPFADE_t::projektpfad, {}, 0, {}},
    {"Standard-Variantenpfad", 8, &PROJEKTPFADE_t::variantenpfad_std, &PROJEKTPFADE_t::variantenpfad, {}, 0, {}},
};

void pruefen(Standardordner& o) {
  const std::string& standard = PROJEKTPFADE.*o.standard;
  std::string& aktuell = PROJEKTPFADE.*o.aktuell;
  const bool neu = standard != o.ordner;
  if (!neu && o.grund == 0) return;
  const int grund = standard.empty() ? 0 : ordner_schreibgrund(standard);
  if (!neu && grund == o.grund) return;
  const bool fehlte = !neu && o.grund == ENOENT;
  o.ordner = standard;
  o.grund = grund;
  if (grund == ENOENT) {
    if (neu) o.ersatz = aktuell;
    (void)kshell::nebenbei_fehler(
        o.name, kbase::failure_text_words("Voreinstellungen Zeile " + std::to_string(o.zeile) + ": " + o.name +
                                              " existiert nicht, gilt sobald vorhanden",
                                          "", standard));
    return;
  }
  // There now: it is the current folder where the one taken in its place
  // still is.
  if (fehlte && aktuell == o.ersatz) aktuell = standard;
  if (grund != 0) {
    (void)kshell::nebenbei_fehler(
        o.name, kbase::failure_text("Voreinstellungen Zeile " + std::to_string(o.zeile) + ": " + o.name +
                                        " nicht beschreibbar",
                                    grund, standard));
  } else {
    (void)kshell::nebenbei_behoben(
        o.name, fehlte ? kbase::failure_text_words(std::string(o.name) + " jetzt vorhanden", "", standard) : "");
  }
}

}  // namespace

void standardordner_pruefen() {
  for (Standardordner& o : ordner) pruefen(o);
}

}  // namespace kplan
