// The calculation modules' share of the start: commands of the statics
// group, start-up defaults, exposure classes, printer hook.
#pragma once
#include <cstdint>
#include <string>

// The printer hook of the record-file close: sends nothing.
void DRUCK_LEER(std::int64_t& einheit);

// Modules of other subsystems that this version does not hold: each says so
// (beep) and gives 1; their start-up defaults do nothing.
int ST_FUNDAMENT();
int ST_STUETZE();
int ST_DURCHSTANZEN();
int ST_STB_WAND();
int ST_STREIFENFUNDAMENT();
int ST_STURZ();
int ST_DLT();
void ST_STREIFENFUNDAMENT_VORBELEGEN();
void ST_FUNDAMENT_VORBELEGEN();
void ST_DURCHSTANZEN_VORBELEGEN();
void ST_STUETZE_VORBELEGEN();
void ST_STURZ_VORBELEGEN();
void ST_DLT_VORBELEGEN();
// Allowable soil pressure: the soil tables are not in this version (1).
int GB_ZULSIGMA(std::int64_t boden, std::int64_t konsistenz, double hv, double grundwasser, double tiefe,
                double breite, double laenge, double& sigma);

namespace kmodul {

// Exposure classes: art 1 concrete attack (10), 2 reinforcement corrosion
// (11); entry i (1-based): 5-character code, 80-character choice text,
// 90-character description. Filled from the text table at start-up.
struct Expositionsklasse {
  std::string code = std::string(5, ' ');
  std::string wahl = std::string(80, ' ');
  std::string beschreibung = std::string(90, ' ');
};
struct Expositionsklassen {
  Expositionsklasse stahl[11];
  Expositionsklasse beton[10];
};
extern Expositionsklassen EXPO;
void expo_lesen();

// Enters the commands and fills the hooks (the wiring calls it).
void anmelden();

}  // namespace kmodul
