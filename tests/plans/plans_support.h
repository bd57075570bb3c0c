// Test support for the plan commands: a temporary project folder and user
// configuration folder, an injected clock, and scripted answers to the
// prompts (one answer per prompt, in order; "ABBRUCH" breaks off).
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/base/clock.h"
#include "core/base/fixtext.h"
#include "core/base/recfile_typed.h"
#include "core/base/winpath.h"
#include "plans/folien.h"
#include "plans/massstab.h"
#include "plans/plandienste.h"
#include "plans/planlesen.h"
#include "plans/planneu.h"
#include "plans/planspeichern.h"
#include "plans/planverzeichnis.h"
#include "plans/sicherung.h"
#include "plans/planwahl.h"
#include "plans/check.h"
#include "plans/variante.h"
#include "plans/projekt.h"
#include "tests/core/drawdb/plan_support.h"

namespace plantest {

// The prompt hooks set in SetUp capture nothing, so they reach the running fixture's script and
// records through these pointers. They are valid only between SetUp and TearDown.
inline std::deque<std::string>* g_antworten = nullptr;
inline std::vector<std::string>* g_fragen = nullptr;
inline std::vector<std::vector<std::string>>* g_listen = nullptr;

// The question is recorded before the script is checked, so a prompt that finds no answer still
// shows up in the record. "ABBRUCH" is used up like any other answer, and the hooks turn false
// into their return value 1.
inline bool naechste(std::string_view frage, std::string& a) {
  g_fragen->emplace_back(frage);
  if (g_antworten->empty()) return false;
  a = g_antworten->front();
  g_antworten->pop_front();
  return a != "ABBRUCH";
}

class PlansTest : public PlanFileTest {
 protected:
  void SetUp() override {
    PlanFileTest::SetUp();
    arbeitsordner = std::filesystem::current_path();
    config = dir + "/config/winkalmo64/";
    ::setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
    // The listings open the editor: a program that does nothing.
    ::setenv("WINKALMO64_REG_EDITOR", "true", 1);
    kbase::set_fixed_clock({2026, 12, 13, 10, 20, 30, 45}, 0);
    kdb::psvc.jetzt = nullptr;
    // Also drops hooks that single tests set and SetUp does not assign again, such as prompt or
    // fw_reset.
    kplan::eingabe = {};
    kplan::dienste_anmelden();
    PROJEKTPFADE = {};
    BLATTFORMATE = {};
    kdb::plan_name_setzen("");
    g_antworten = &antworten;
    g_fragen = &fragen;
    g_listen = &listen;
    // The offered list is recorded even when the choice is then broken off. The number is not
    // checked against the list's size.
    kplan::eingabe.bswahld = [](std::string_view t, const std::vector<std::string>& c, std::int64_t& i) {
      g_listen->push_back(c);
      std::string a;
      if (!naechste(t, a)) return 1;
      i = std::stoll(a);
      return 0;
    };
    kplan::eingabe.bstext = [](std::string_view p, std::string& t, std::int64_t) {
      std::string a;
      if (!naechste(p, a)) return 1;
      t = a;
      return 0;
    };
    // Both bounds are allowed. Outside them v keeps its old value, and the caller sees the same 1
    // as for a break-off.
    kplan::eingabe.bsreald = [](std::string_view p, double& v, double lo, double hi, std::int64_t) {
      std::string a;
      if (!naechste(p, a)) return 1;
      const double x = std::stod(a);
      if (x < lo || x > hi) return 1;  // the prompt would ask again; the script ends here
      v = x;
      return 0;
    };
    // "3,4" gives x = 3 and y = 4. Without a comma, npos + 1 wraps to 0, so "5" sets both to 5.
    kplan::eingabe.bsloc = [](std::string_view p, double& x, double& y) {
      std::string a;
      if (!naechste(p, a)) return 1;
      const auto k = a.find(',');
      x = std::stod(a.substr(0, k));
      y = std::stod(a.substr(k + 1));
      return 0;
    };
    // Anything but exactly "JA" counts as no; on a break-off j keeps the default the caller put
    // in.
    kplan::eingabe.q_jn = [](std::string_view p, std::int64_t& j) {
      std::string a;
      if (!naechste(p, a)) return 1;
      j = a == "JA" ? 1 : 0;
      return 0;
    };
    kplan::eingabe.info = [](std::string_view t) { g_info->emplace_back(t); };
    kplan::eingabe.freie_mb = [] { return std::int64_t{100000}; };
  }
  void TearDown() override {
    // Some commands change the current folder (the file chooser).
    std::filesystem::current_path(arbeitsordner);
    kbase::use_system_clock();
    kplan::eingabe = {};
    kdb::plan_name_setzen("");
    PROJEKTPFADE = {};
    // The targets are members of this fixture and end with it.
    g_antworten = nullptr;
    g_fragen = nullptr;
    g_listen = nullptr;
    ::unsetenv("XDG_CONFIG_HOME");
    PlanFileTest::TearDown();
  }
  // Replaces answers still waiting instead of adding to them; fragen and listen keep growing until
  // a test clears them.
  void antworte(std::initializer_list<std::string> a) { antworten.assign(a); }
  // Searches everything logged since the last clear, so clear log.messages before checking a
  // repeated message.
  bool gemeldet(std::string_view utf8) const {
    const std::string t = kbase::L1(utf8);
    for (const auto& m : log.messages)
      if (m.find(t) != std::string::npos) return true;
    return false;
  }
  // A file that cannot be opened gives an empty string, not an error.
  static std::string bytes(const std::string& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Opens the project file "HAUS" in the test folder.
  void projekt_oeffnen() {
    PROJEKTPFADE.projektpfad = dir + "/";
    // A failure here leaves only this helper: the test runs on with projekt empty.
    ASSERT_EQ(PRODATEI("haus"), 0);
    projekt = kbase::native_path(PROJEKTPFADE.projektdatei);
  }
  // A new plan EG: M1:100, A1, landscape, origin at the centre.
  void plan_eg() {
    // The fourth answer is the name, stored as "EG"; breaking off the last prompt still lets PLNEU
    // succeed. At 1:100 the sheet of 841 x 594 mm covers 84.1 x 59.4 m, hence edges at ±42.05 and
    // ±29.7.
    antworte({"9", "3", "1", "eg", "ABBRUCH"});
    ASSERT_EQ(PLNEU(), 0);
  }
  std::string config, projekt;
  std::filesystem::path arbeitsordner;
  std::deque<std::string> antworten;
  std::vector<std::string> fragen;
  std::vector<std::vector<std::string>> listen;
};

}  // namespace plantest
