// DXF files from outside, read as the input command reads them after its
// questions, into an empty plan with the element classes and the screen
// workstation set up once. The reader's windows are a few bytes small, so
// that lines and line ends cross them and every going back finds its line
// again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "bench/dxf_umgebung.h"
#include "fuzz/fuzzhilfe.h"

// After the program's own static set-up (its tables' constructors).
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kdxfbench::umgebung(fuzzhilfe::ordner(), 300.0, 400.0);
  DXF_ZEILEN.fenster(61);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* d, std::size_t n) {
  kdxfbench::einlesen(std::string(reinterpret_cast<const char*>(d), n));
  return 0;
}
