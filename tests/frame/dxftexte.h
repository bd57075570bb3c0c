// The texts of a DXF file as python3-ezdxf reads them, one a line.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/prozess_testhilfe.h"
#include "tests/shell/winkalmo_lauf.h"

namespace rtest {

// The TEXT entities of the model space of `dxf`; the output goes through
// `aus`.
inline std::string dxf_texte(const std::filesystem::path& dxf, const std::filesystem::path& aus) {
  const int rc = testprozess::ausfuehren(
      {"/usr/bin/python3", "-c",
       "import sys, ezdxf\n"
       "d = ezdxf.readfile(sys.argv[1])\n"
       "for e in d.modelspace().query('TEXT'): print(e.dxf.text)\n",
       dxf.string()},
      testprozess::eigene_umgebung(), {"/dev/null", aus.string(), ""}, true);
  EXPECT_EQ(rc, 0);
  return winkalmo::datei(aus.string());
}

}  // namespace rtest
