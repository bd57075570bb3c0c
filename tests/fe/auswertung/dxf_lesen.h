// A DXF file the program wrote into a folder, read by ezdxf through
// tests/dxf/pruefen.py: the first line holds the reports of the recovering
// reader and of the audit, then one line per model-space entity.
#pragma once
#include <filesystem>
#include <string>

#include "tests/prozess_testhilfe.h"
#include "tests/shell/winkalmo_lauf.h"

namespace awdxf {

// The report on the file of that stem in the folder ("" when there is none
// or the script fails).
inline std::string pruefen(const std::filesystem::path& ordner, const std::string& stamm) {
  std::filesystem::path dxf;
  for (const auto& e : std::filesystem::directory_iterator(ordner))
    if (e.path().stem() == stamm) dxf = e.path();
  if (dxf.empty()) return {};
  const std::string aus = (ordner / (stamm + "_dxf.txt")).string();
  if (testprozess::ausfuehren({"/usr/bin/python3", std::string(KALMO_TEST_DATA) + "/dxf/pruefen.py", dxf.string()},
                              testprozess::eigene_umgebung(), {"/dev/null", aus, ""}, true) != 0)
    return {};
  return winkalmo::datei(aus);
}

}  // namespace awdxf
