// The FE presets dialogs at the bounds they accept, in the running
// WinKALMO64: every value they take is held by the plan header, and the
// plan read back is clean (no damage named, saved without a question). A
// negative unit weight is a load upwards; a number the field could not show
// again (F20.3: 1e16 and more, -1e15 and less) is refused at input.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/base/recfile_typed.h"
#include "core/drawdb/plankopf.h"
#include "core/drawdb/plansets.h"
#include "tests/shell/winkalmo_lauf.h"

namespace vorgabengrenzen {

namespace fs = std::filesystem;

// Header word w of plan `plan` as stored in file.
double kopfwort(const fs::path& datei, const char* plan, int w) {
  std::vector<double> k(kdb::kKopfWorte, 0.0);
  std::int64_t z = 0, s = 0, e = 0;
  EXPECT_EQ(DB_LESEN_R8(datei.string(), kdb::plan_key("PL_", plan), kdb::kKopfWorte, z, s, e, k), 0);
  return k[std::size_t(w - 1)];
}

bool gezeigt_teil(const winkalmo::Lauf& l, const std::string& von, const std::string& bis, const std::string& teil) {
  bool darin = false;
  for (const auto& z : l.protokoll) {
    if (z == "EINGABE: " + von) darin = true;
    if (z == "EINGABE: " + bis) darin = false;
    if (darin && z.find(teil) != std::string::npos) return true;
  }
  return false;
}

TEST(Vorgabengrenzen, PresetsAtTheBoundsTheDialogsAcceptReadBackClean) {
  const fs::path ordner = testhilfe::tmpdir("vorgabengrenzen");
  const std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                             "WINKALMO64_CLOCK=2026-12-15 12:00:00", "WINKALMO64_CLOCK_STEP=0"};
  // Plate: thickness 1 cm, steel at 0.4 h, the fields without a range at
  // the largest numbers they show, of either sign, a unit weight of
  // -5 kN/m³; an E of 1e16 MN/m² refused, and one of -5. Beam: h0 and bw
  // 5 cm, flanges just below h0, d at 0.4 h0, flange widths of either sign,
  // unit weight -5; an E of 0 refused. Membrane: thickness 1 cm, negative
  // Poisson ratio and unit weight; a negative E refused. An E modulus is
  // above 0 (the solver stops on any other): the largest the field shows.
  const std::string skript =
      "zeile datei 1 P:\\GRENZEN\n"
      "zeile plneu 7 6 1 platte ]\n"
      "zeile platte_vorbelegen 1\n"
      "antwort 503 text 1009 1\nantwort 503 text 1011 1\n"
      "antwort 503 text 1020 0,4\nantwort 503 text 1021 0,4\nantwort 503 text 1022 0,4\nantwort 503 text 1023 0,4\n"
      "antwort 503 text 1013 1e16\nantwort 503 text 1015 -999999999999999\nantwort 503 text 1016 -999999999999999\n"
      "antwort 503 text 1017 -5\nantwort 503 text 1019 -999999999999999\nantwort 503 text 1018 999999999999999\nantwort 503 ok\n"
      "antwort 503 text 1013 -5\nantwort 503 ok\n"
      "antwort 503 text 1013 999999999999999\nantwort 503 ok\n"
      "zeile platte_vorbelegen 2\n"
      "antwort 501 text 1038 4,99\nantwort 501 text 1039 5\nantwort 501 text 1040 4,99\n"
      "antwort 501 text 1042 -999999999999999\nantwort 501 text 1041 5\nantwort 501 text 1043 999999999999999\n"
      "antwort 501 text 1048 0\nantwort 501 text 1050 -5\nantwort 501 text 1051 2\nantwort 501 text 1052 2\n"
      "antwort 501 ok\n"
      "antwort 501 text 1048 999999999999999\nantwort 501 ok\n"
      "zeile plsich\nzeile plweg 2\n"
      "zeile plneu 7 6 1 scheibe ]\n"
      "zeile fe_was_rechnen 2\nzeile scheibe_vorbelegen 1\n"
      "antwort 504 text 1025 1\nantwort 504 text 1026 -999999999999999\nantwort 504 text 1027 -999999999999999\n"
      "antwort 504 text 1028 -5\nantwort 504 ok\n"
      "antwort 504 text 1026 999999999999999\nantwort 504 ok\n"
      "zeile plsich\nzeile plweg 2\n"
      "zeile plles 1 platte\nzeile plsich\nzeile plweg 2\n"
      "zeile plles 1 scheibe\nzeile plsich\nzeile plweg 2\n"
      "zeile ende\n";
  const winkalmo::Lauf l = winkalmo::starten("vorgabengrenzen", skript, {}, false, {}, umgebung);
  ASSERT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  EXPECT_TRUE(winkalmo::enthaelt(l, "FEHLER: Eingabefehler")) << winkalmo::protokoll_ende(l);

  const fs::path datei = ordner / "GRENZEN.P64";
  struct Wort {
    const char* plan;
    int w;
    double wert;
  };
  constexpr double n = 999999999999999.0, e = n / 0.001;
  for (const Wort& k : {Wort{"PLATTE", 201, 0.01}, Wort{"PLATTE", 246, 0.01}, Wort{"PLATTE", 250, 0.004},
                        Wort{"PLATTE", 202, e}, Wort{"PLATTE", 204, -n}, Wort{"PLATTE", 205, -n},
                        Wort{"PLATTE", 221, -5.0}, Wort{"PLATTE", 222, -n}, Wort{"PLATTE", 223, n},
                        Wort{"PLATTE", 254, 0.05}, Wort{"PLATTE", 255, 0.0499}, Wort{"PLATTE", 257, 0.05},
                        Wort{"PLATTE", 258, -n / 100}, Wort{"PLATTE", 214, e}, Wort{"PLATTE", 224, -5.0},
                        Wort{"PLATTE", 260, 0.02}, Wort{"SCHEIBE", 201, 0.01}, Wort{"SCHEIBE", 202, e},
                        Wort{"SCHEIBE", 205, -n}, Wort{"SCHEIBE", 221, -5.0}})
    EXPECT_DOUBLE_EQ(kopfwort(datei, k.plan, k.w), k.wert) << k.plan << " " << k.w;

  for (const char* plan : {"platte", "scheibe"}) {
    SCOPED_TRACE(plan);
    const std::string lesen = std::string("plles 1 ") + plan;
    EXPECT_TRUE(winkalmo::enthaelt(l, "EINGABE: " + lesen));
    EXPECT_FALSE(gezeigt_teil(l, lesen, "plweg 2", "beschädigt")) << winkalmo::protokoll_ende(l, 200);
  }
  EXPECT_FALSE(winkalmo::gezeigt(l, "Plan ist beschädigt, trotzdem speichern ?"));
}

}  // namespace vorgabengrenzen
