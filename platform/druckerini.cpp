#include "platform/druckerini.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace kshell {

namespace {
int* feld(Druckereinstellungen& e, int i) {
  int* f[11] = {&e.ausrichtung, &e.papier, &e.qualitaet, &e.kopien, &e.farbe, &e.duplex,
                &e.quelle, &e.raster, &e.medium, &e.truetype, &e.sortieren};
  return f[i];
}
}  // namespace

bool druckerini_lesen(const std::string& pfad, Druckereinstellungen& e) {
  std::ifstream f(pfad, std::ios::binary);
  if (!f) return false;
  std::string zeile;
  if (!std::getline(f, zeile)) return true;
  if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
  if (zeile.size() > kDruckernameLaenge) zeile.resize(kDruckernameLaenge);
  e.name = zeile;
  for (int i = 0; i < 11 && std::getline(f, zeile); ++i) {
    const char* a = zeile.c_str();
    char* ende = nullptr;
    long v = std::strtol(a, &ende, 10);
    if (ende == a || v < -2147483647L || v > 2147483647L) continue;
    *feld(e, i) = int(v);
  }
  return true;
}

bool druckerini_schreiben(const std::string& pfad, const Druckereinstellungen& e) {
  const std::string tmp = pfad + ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    std::string name = e.name.substr(0, kDruckernameLaenge);
    f << name << '\n';
    Druckereinstellungen k = e;
    for (int i = 0; i < 11; ++i) f << *feld(k, i) << '\n';
    if (!f) {
      f.close();
      std::remove(tmp.c_str());
      return false;
    }
  }
  if (std::rename(tmp.c_str(), pfad.c_str()) != 0) {
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

}  // namespace kshell
