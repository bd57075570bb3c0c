// Shared set-up of the frame tests: empty fields, one plan scale whose window
// reaches up to y = 100 (so the model's z = 100 - y), the frame classes
// entered as the program enters them, and small builders that store
// members, bearings and loads through the frame's own store routines.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/services.h"
#include "core/system/system_blocks.h"
#include "frame/planelemente.h"
#include "frame/rechenparameter.h"
#include "tests/dialogue/dialogtest.h"

namespace rtest {

class RahmenTest : public ::testing::Test {
 protected:
  dtest::Umgebung u;
  void SetUp() override {
    E_FELD.clear();
    P_FELD.clear();
    COBJECT = {};
    *kdb::planval.current_scale = 1;
    PLAN_MASSSTAEBE = {};
    PLAN_MASSSTAEBE.nenner[1] = 100.0;
    PLAN_MASSSTAEBE.fenster[1] = {-100, 100, -100, 100, 0, 0};
    krahmen::vorgaben_startwerte();
    RS_AKTUELL = {};
    RL_AKTUELL = {};
    RP_AKTUELL = {};
    krahmen::planelemente_anmelden();
  }
  // A member from (x1, y1) to (x2, y2) of the plan with EI and EA (kNm2, kN:
  // E 1e4 MN/m2 and I, A chosen to give them) and a section number.
  static std::int64_t stab(double x1, double y1, double x2, double y2, double ei = 1e4, double ea = 1e10,
                           std::int64_t qnr = 1) {
    auto& v = RS_VORGABE;
    v.set_i(krahmen::SD_QNR, qnr);
    v.set_r(krahmen::SD_E, 1e4);                 // MN/m2 -> 1e7 kN/m2
    v.set_r(krahmen::SD_IY, ei / 1e7 * 1e8);     // cm4
    v.set_r(krahmen::SD_A, ea / 1e7 * 1e4);      // cm2
    RS_AKTUELL.X[1] = x1, RS_AKTUELL.Y[1] = y1, RS_AKTUELL.X[2] = x2, RS_AKTUELL.Y[2] = y2;
    std::int64_t n = 0;
    EXPECT_EQ(RSEIN(n), 0);
    return n;
  }
  // A bearing at (x, y): springs x, y, rotation (-1 fixed, 0 free), angle.
  static std::int64_t lager(double x, double y, double fx, double fy, double fphi, double winkel = 0) {
    RS_AKTUELL.X[1] = x, RS_AKTUELL.Y[1] = y;
    RL_AKTUELL.art = 1;
    RL_AKTUELL.feder_x = fx, RL_AKTUELL.feder_y = fy, RL_AKTUELL.feder_phi = fphi, RL_AKTUELL.winkel = winkel;
    std::int64_t n = 0;
    EXPECT_EQ(RLEIN(n), 0);
    return n;
  }
  // A load of the kind on a member row (kinds 200 and above) or at the point
  // (x, y) (node loads), with value slots 1..4, factor and global angle.
  static std::int64_t last(std::int64_t art, std::int64_t stab, double x, double y, double e1, double e2 = 0,
                           double a = 0, double c = 0, std::int64_t lf = 1, std::int64_t kat = 1,
                           double winkel = 0, double faktor = 1.0) {
    RP_AKTUELL = {};
    RP_AKTUELL.art = art, RP_AKTUELL.stab = stab, RP_AKTUELL.lastfall = lf, RP_AKTUELL.kategorie = kat;
    RP_AKTUELL.x = x, RP_AKTUELL.y = y;
    RP_NEU = {0, e1, e2, a, c, 0, 0, 0, faktor, winkel, 1.0, 1.0};
    std::int64_t n = 0;
    EXPECT_EQ(RPEIN(n), 0);
    return n;
  }
  // Live rows of a type.
  static std::vector<std::int64_t> zeilen(std::int64_t typ) {
    std::vector<std::int64_t> z;
    for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r)
      if (E_FELD.typ(r) == typ) z.push_back(r);
    return z;
  }
  static std::int64_t punkte() {
    std::int64_t n = 0;
    for (std::int64_t p = 1; p <= P_FELD.anzahl; ++p) n += P_FELD.typ(p) == kdb::PT_PUNKT ? 1 : 0;
    return n;
  }
  static bool gezeigt(const std::string& t) {
    for (const auto& s : dtest::gezeigt())
      if (s.find(t) != std::string::npos) return true;
    return false;
  }
};

// The same with a folder of its own for the run's files: the protocol
// "rahmen.erg" in its temp folder, the parameters at their start values and
// the combinations as the load selection.
class RechenTest : public RahmenTest {
 protected:
  std::filesystem::path ordner;
  std::string erg;
  void SetUp() override {
    RahmenTest::SetUp();
    ordner = std::filesystem::temp_directory_path() /
             ("rahmen_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(ordner / "temp");
    kshell::ordner_setzen(ordner.string() + "/");
    erg = (ordner / "temp" / "rahmen.erg").string();
    RA_INIT();
    RA_PARAMETER.LASTAUSWAHL = 0;
  }
  void TearDown() override { std::filesystem::remove_all(ordner); }
};

}  // namespace rtest
