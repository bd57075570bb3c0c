// libFuzzer target of the DXF reader: every input is read as the input
// command reads a file after its questions (through windows of a few
// bytes), into an empty plan with the element classes and the screen
// workstation set up once. Built only by
// a compiler with libFuzzer (see bench/CMakeLists.txt); run it on seeds made
// by tests/dxf/lesefixture.py, for example
//   fuzz_dxf_lesen -detect_leaks=0 -max_total_time=600 korpus/
// (the leak check after every input would scan the large fixed fields).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "bench/dxf_umgebung.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t n) {
  static const bool fertig = [] {
    kdxfbench::umgebung(std::filesystem::temp_directory_path() / "kalmo_dxf_fuzz", 300.0, 400.0);
    // Windows of a few bytes: lines and line ends cross them, and every
    // going back finds its line again.
    DXF_ZEILEN.fenster(61);
    return true;
  }();
  (void)fertig;
  kdxfbench::einlesen(std::string(reinterpret_cast<const char*>(daten), n));
  return 0;
}
