// Every test executable runs with settings and data folders of its own
// (XDG_CONFIG_HOME, XDG_DATA_HOME), set before the first test and handed on
// to the programs the tests start: a test never reads what a hand run of
// the programs left in the user's folders (a tape file, presets, settings)
// and never writes there. A test that needs other folders sets them itself.
#include <cstdlib>
#include <filesystem>

#include "tests/testordner.h"

namespace {

struct Benutzerordner {
  Benutzerordner() {
    const auto wurzel = testhilfe::tmpdir("benutzer");
    std::filesystem::create_directories(wurzel / "config");
    std::filesystem::create_directories(wurzel / "data");
    ::setenv("XDG_CONFIG_HOME", (wurzel / "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (wurzel / "data").c_str(), 1);
  }
};

const Benutzerordner benutzerordner;

}  // namespace
