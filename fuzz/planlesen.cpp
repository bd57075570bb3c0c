// Plans read from a project file from outside, as the plan commands do:
// every plan of the file's directory is read into the fields (and drawn,
// with no workstation open).
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/recfile_typed.h"
#include "core/drawdb/services.h"
#include "dialogue/meldezeile.h"
#include "fuzz/fuzzhilfe.h"
#include "graphics/anmeldung.h"
#include "graphics/gks_geometrie.h"
#include "plans/plandienste.h"
#include "plans/planlesen.h"

namespace {

void einrichten() {
  kgks::geometrie_eintragen();
  kgks::dienste_anmelden();
  kdialog::dialog_einhaengen();
  kplan::dienste_anmelden();
}

}  // namespace

// After the program's own static set-up (its tables' constructors).
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  einrichten();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* d, std::size_t n) {
  const std::string f = fuzzhilfe::datei("PROJEKT.P64", d, n);
  std::vector<std::string> plaene;
  std::int64_t pos = 1;
  for (int k = 0; k < 2100; ++k) {
    std::string name(80, ' ');
    if (DB_FINDEN(f, name, 1, pos) != 0) break;
    const std::string t(kbase::trim_right(name));
    if (t.size() > 3 && t.compare(0, 3, "PL_") == 0) plaene.push_back(t.substr(3));
  }
  for (const std::string& p : plaene) PLANLES(f, p);
  return 0;
}
