// Shared set-up of the DXF tests: the writer's output into memory, the fixed
// handles made as the output command makes them, a colour index table, the
// groups of the written text read back; and for the runs of WinKALMO64 a
// project folder on P: and the checking programs' output.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/drawdb/attrword.h"
#include "core/drawdb/planblocks.h"
#include "dxf/gruppen.h"
#include "graphics/farben.h"
#include "tests/shell/winkalmo_lauf.h"

namespace dxftest {

struct Gruppe {
  long code;
  std::string wert;  // the value line without its line end, as written
};

// The groups of a written text (lines end in CR LF).
inline std::vector<Gruppe> gruppen(const std::string& s) {
  std::vector<std::string> z;
  std::size_t a = 0;
  while (a < s.size()) {
    std::size_t e = s.find("\r\n", a);
    if (e == std::string::npos) e = s.size();
    z.push_back(s.substr(a, e - a));
    a = e + 2;
  }
  std::vector<Gruppe> g;
  for (std::size_t i = 0; i + 1 < z.size(); i += 2) g.push_back({std::strtol(z[i].c_str(), nullptr, 10), z[i + 1]});
  return g;
}

inline std::string ohne_blanks(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return s.empty() ? s : " ";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The codes of the groups, in order.
inline std::vector<long> codes(const std::vector<Gruppe>& g) {
  std::vector<long> c;
  for (const auto& x : g) c.push_back(x.code);
  return c;
}

// Colour index 1 red, 2 yellow, 3 green, 4 cyan, 5 blue, 6 magenta, 7 white.
inline void farbtabelle() {
  ACI_TABELLE = {};
  const double t[7][3] = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}};
  for (int k = 0; k < 7; ++k) {
    ACI_TABELLE.rot[std::size_t(k + 1)] = t[k][0];
    ACI_TABELLE.gruen[std::size_t(k + 1)] = t[k][1];
    ACI_TABELLE.blau[std::size_t(k + 1)] = t[k][2];
  }
  ACI_TABELLE.anzahl = 7;
}

class DxfTest : public ::testing::Test {
 protected:
  char* puffer_ = nullptr;
  std::size_t groesse_ = 0;

  void SetUp() override {
    DXF_AUSGABE_VERSION = 1018;
    DXF_VERSION_2000 = 1015;
    DXF_HANDLE_ZAEHLER = 0;
    for (int k = 1; k <= kdxf::kFesteHandles; ++k) DXFO_HANDLE(kdxf::FESTE_HANDLES[std::size_t(k)]);
    DXF_TRANSFORMATION = {};
    farbtabelle();
    PLANVOREINSTELLUNG.nlt = 8;
    PLANVOREINSTELLUNG.linientyp_skal = 1.0;
    PLANVOREINSTELLUNG.schraffur_skal = 1.0;
    PLAN_MASSSTAEBE.nenner[1] = 100.0;
    PLAN_MASSSTAEBE.fenster[1] = {0.0, 42.0, 0.0, 29.7, 0.0, 0.0};
    kdxf::AUSGABEDATEI = open_memstream(&puffer_, &groesse_);
  }
  void TearDown() override {
    if (kdxf::AUSGABEDATEI) std::fclose(kdxf::AUSGABEDATEI);
    kdxf::AUSGABEDATEI = nullptr;
    std::free(puffer_);
    DXF_TRANSFORMATION = {};
  }
  // Everything written since the last call.
  std::string text() {
    std::fflush(kdxf::AUSGABEDATEI);
    std::string s(puffer_, groesse_);
    std::fclose(kdxf::AUSGABEDATEI);
    std::free(puffer_);
    puffer_ = nullptr;
    groesse_ = 0;
    kdxf::AUSGABEDATEI = open_memstream(&puffer_, &groesse_);
    return s;
  }
  std::vector<Gruppe> geschrieben() { return gruppen(text()); }
};

const std::string kPython = "/usr/bin/python3";
const std::string kSkripte = std::string(KALMO_TEST_DATA) + "/dxf/";

// A project folder of its own, mapped to P:, for runs of WinKALMO64 with a
// fixed clock. A run is a list of typed lines; a line "foto <file>" takes a
// picture instead, a line "antwort ..." answers a dialogue (the plot's file),
// "taste ..." and "fenstertaste ..." press a key, "menue ..." clicks a menu
// item.
struct Projekt {
  std::filesystem::path ordner;
  std::string praefix;
  Projekt(const std::string& praefix, const std::string& name)
      : ordner(testhilfe::tmpdir(praefix + name)), praefix(praefix) {}
  winkalmo::Lauf lauf(const std::string& name, const std::vector<std::string>& zeilen,
                      const std::vector<std::string>& vorsatz = {}) const {
    std::string skript;
    auto eigen = [](const std::string& z) {
      for (const char* w : {"foto ", "antwort ", "taste ", "fenstertaste ", "menue "})
        if (z.rfind(w, 0) == 0) return true;
      return false;
    };
    for (const auto& z : zeilen) skript += (eigen(z) ? z : "zeile " + z) + "\n";
    return winkalmo::starten(praefix + name, skript, {}, false, {},
                             {"WINKALMO64_DRIVE_P=" + ordner.string(), "WINKALMO64_CLOCK=2026-12-13 10:20:30",
                              "WINKALMO64_CLOCK_STEP=0"},
                             vorsatz);
  }
};

// Runs a program in `dir`; its standard output comes back.
inline std::string ausgabe(std::vector<std::string> args, const std::filesystem::path& dir) {
  const std::string aus = (dir / "ausgabe.txt").string();
  const int rc = testprozess::ausfuehren(std::move(args), testprozess::eigene_umgebung(), {"/dev/null", aus, ""}, true);
  EXPECT_EQ(rc, 0);
  return winkalmo::datei(aus);
}

// The end of a run's transcript, for a failure's message.
inline std::string ende(const winkalmo::Lauf& l) {
  std::string s;
  for (std::size_t i = l.protokoll.size() > 15 ? l.protokoll.size() - 15 : 0; i < l.protokoll.size(); ++i)
    s += l.protokoll[i] + "\n";
  return s;
}

// A text shown on the message or prompt line begins with `anfang`.
inline bool gezeigt_anfang(const winkalmo::Lauf& l, const std::string& anfang) {
  for (const auto& z : l.protokoll) {
    const auto p = z.find(": ");
    if (z.rfind("TEXT ", 0) == 0 && p != std::string::npos && z.compare(p + 2, anfang.size(), anfang) == 0)
      return true;
  }
  return false;
}

// A new plan EG; DXFIN of a file: "alles", factor 1, draw it now,
// insertion point (0, 0), all layers, no font or line-type changes.
const std::string kNeu = "plneu 9 3 1 eg ]";
inline std::string dxfin(const std::string& name) { return "dxfin 1 " + name + " 3 1 2 0 0 2 1 1"; }

// The public DXF samples written by other programs (kept outside the
// project: ../shared/dxf-samples beside the checkout, or KALMO_DXF_SAMPLES);
// empty when there are none.
inline std::filesystem::path proben() {
  if (const char* e = std::getenv("KALMO_DXF_SAMPLES")) return e;
  const std::filesystem::path quelle = std::filesystem::path(KALMO_TEST_DATA).parent_path();
  for (const auto& p : {quelle.parent_path() / "shared" / "dxf-samples",
                        quelle.parent_path().parent_path() / "shared" / "dxf-samples"})
    if (std::filesystem::exists(p / "README.md")) return p;
  return {};
}

}  // namespace dxftest
