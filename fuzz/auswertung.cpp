// A calculated model from outside opened by the evaluation, as command 1
// opens it: the solver input, its date-stamp file and the model database.
// The input holds the three files one after the other, separated by a zero
// byte; a part that is missing is taken from the small plate of the tests
// (the database made for it at start).
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/drawdb/services.h"
#include "dialogue/meldezeile.h"
#include "fe/auswertung/kommando.h"
#include "fe/auswertung/oeffnen.h"
#include "fe/auswertung/zustand.h"
#include "fuzz/fuzzhilfe.h"
#include "graphics/anmeldung.h"
#include "graphics/gks_geometrie.h"
#include "plans/plandienste.h"
#include "solver/libs/recfile.h"

namespace {

std::string g_slmz;
std::string g_sul;

std::string lesen(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The database of the plate: 9 nodes, 3 groups, at most 5 elements a group.
void datenbank(const std::string& p) {
  std::vector<std::int32_t> kopf(100, 0), id(54);
  kopf[0] = 9, kopf[1] = 27, kopf[4] = 2, kopf[8] = 3, kopf[47] = 5;
  for (std::size_t i = 0; i < id.size(); ++i) id[i] = std::int32_t(i % 6 < 3 ? i + 1 : 0);
  std::vector<double> reell(100, 0.5);
  std::vector<std::int32_t> schluessel = {20, 30, 40};
  FMOPEN(p, 2, 181, 512, "UNKNOWN");
  FMINIT(1, 2);
  FMPUTI(kopf.data(), 100, 1, 2);
  FMPUTD(reell.data(), 100, 2, 2);
  FMPUTI(schluessel.data(), 3, 3, 2);
  FMPUTI(id.data(), 54, 8, 2);
  FMCLOS(2);
}

void einrichten() {
  kgks::geometrie_eintragen();
  kgks::dienste_anmelden();
  kdialog::dialog_einhaengen();
  kplan::dienste_anmelden();
  std::string s = " ; CODE : 14 12 2026 17 30 5 12\n 13 5\n";
  for (int e = 1; e <= 5; ++e) s += std::to_string(e) + " 0.2 0 0 0 0 0 0 90 0.03 0.04 0.05 0.06 4 1\n";
  s += " 12 1\n 1";
  for (int k = 1; k <= 18; ++k) s += " 1.5";
  s += " 0 4 1 0.25\n";
  g_slmz = s;
  const std::string sul = fuzzhilfe::ordner() + "/vorlage.sul";
  datenbank(sul);
  g_sul = lesen(sul);
}

}  // namespace

// After the program's own static set-up (its tables' constructors).
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  einrichten();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* d, std::size_t n) {
  const std::string ein(reinterpret_cast<const char*>(d), n);
  std::vector<std::string> teile;
  std::size_t a = 0;
  for (int k = 0; k < 2; ++k) {
    const std::size_t e = ein.find('\0', a);
    if (e == std::string::npos) break;
    teile.push_back(ein.substr(a, e - a));
    a = e + 1;
  }
  teile.push_back(ein.substr(a));
  if (teile.size() < 2) teile.push_back(g_slmz);
  if (teile.size() < 3) teile.push_back(g_sul);
  const char* endung[] = {"slm", "slmz", "sul"};
  for (int k = 0; k < 3; ++k)
    fuzzhilfe::datei(std::string("modell.") + endung[k],
                     reinterpret_cast<const std::uint8_t*>(teile[std::size_t(k)].data()), teile[std::size_t(k)].size());
  // The results after the input, as the solver writes them.
  const std::filesystem::path sul = fuzzhilfe::ordner() + "/modell.sul";
  std::filesystem::last_write_time(sul, std::filesystem::last_write_time(fuzzhilfe::ordner() + "/modell.slm") +
                                            std::chrono::seconds(1));
  AUSW_OEFFNEN(fuzzhilfe::ordner() + "/modell");
  return 0;
}
