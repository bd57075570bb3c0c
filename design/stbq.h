// The choice queries of the reinforced-concrete parameters: each shows its
// list with the choice prompt, preselects the passed code or the position
// last chosen, and writes the code or value of the chosen line. Result 1 on
// cancel (outputs unchanged unless said), 0 otherwise.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

int STBQ_BETONSTAHL(std::int64_t& code);
int STBQ_BETON(std::string_view prompt, std::int64_t& klasse);
int STBQ_DMS(std::string_view prompt, double& d);
int STBQ_DMM(std::string_view prompt, double& d);
int STBQ_ZUGDRUCK(std::int64_t& code);
int STBQ_VB(std::int64_t& code);
int STBQ_VERANK(const std::int64_t& belastung, std::int64_t& pos);
int STBQ_BDECK_PAUSCHAL(const std::int64_t& belastung, std::int64_t& pos);
int STBQ_LS_PARA(const std::int64_t& belastung, std::int64_t& anteil, std::int64_t& rand, std::int64_t& abstand);
int STBQ_HART(std::int64_t& code);
int STBQ_KRUEMMUNG(std::int64_t& code);
int STBQ_AUFL(std::int64_t& art, double& laenge);
int STBQ_TRAG(std::int64_t& code);
int STBQ_MATTE(std::int64_t& nummer);
int STBQ_VART_ALT(std::int64_t& code);
int STBQ_NQST(std::int64_t& code);
int STBQ_UMWELT(std::int64_t& klasse);
int STBQ_EXPO_BETON(std::int64_t& pos, std::string& code);
int STBQ_EXPO_STAHL(std::int64_t& pos, std::string& code);
int STBQ_EINWIRKUNG(std::int64_t& einwirkung);
int STBQ_KURVE_BETON(std::int64_t& code);
int STBQ_KURVE_STAHL(std::int64_t& code);
int STBQ_VERANK_TYP(std::int64_t& typ);
int STBQ_BEW_LAGE(std::int64_t& code);
int STBQ_BAUTEIL(std::int64_t& art);
int STBQ_BDECK(std::string_view prompt, double& c);
int STBQ_STOSSANTEIL(double& anteil);
int STBQ_EVAS(double& verhaeltnis);
int STBQ_ZAEHLEN_AB_0(std::string_view prompt, std::int64_t& anzahl);
int STBQ_FAKTOR(const std::int64_t& ausschluss, std::string_view prompt, std::int64_t& faktor);
int STBQ_BODEN(std::int64_t& bodenart, std::int64_t& konsistenz, double& tiefe, double& grundwasser);
int STBQ_QUERDRUCK(double& p);
int STBQ_QUERBEW(double& ast);
int STBQ_STABABSTAND_LICHT(double& a);
int STBQ_STABABSTAND_ACHSE(double& a);

// Texts of codes (blank-padded to the text's size).
void STBQ_TX_BETONSTAHL(const std::int64_t& code, std::string& text);
void STBQ_TX_BETON(const std::int64_t& code, std::string& text);
void STBQ_TX_ZUGDRUCK(const std::int64_t& code, std::string& text);
void STB_GET_TEXT_BETONKURVE(const std::int64_t& code, std::string& text);
void STB_GET_TEXT_STAHLKURVE(const std::int64_t& code, std::string& text);

namespace kstb {
// Services of later subsystems; an empty entry behaves as noted.
struct Modulhaken {
  // Exposure classes of the calculation-module frame: kind 1 concrete attack
  // (10 classes), 2 reinforcement corrosion (11); entry i: 5-character code,
  // choice text, description. false: no such entry. Empty: the tables are
  // not available.
  bool (*expo)(std::int64_t art, std::int64_t i, std::string& code, std::string& wahltext,
               std::string& beschreibung) = nullptr;
  // Text of an action 1..19 of the load combinations (form 0 long, > 0
  // short); empty: blank.
  void (*einwirkung_text)(std::int64_t form, std::int64_t einwirkung, std::string& text) = nullptr;
  // Mesh catalogue: number of types, 25-character name and mesh number of
  // type i; empty: no meshes (the query gives 1).
  std::int64_t (*matten_anzahl)() = nullptr;
  void (*matte)(std::int64_t i, std::string& name, double& nummer) = nullptr;
  // Allowable soil pressure (kN/m²); 0 done, 1 refused with its message.
  // Empty: the tool is not available.
  int (*gb_zulsigma)(std::int64_t boden, std::int64_t konsistenz, double hv, double grundwasser, double tiefe,
                     double breite, double laenge, double& sigma) = nullptr;
  // Arrow of the module sketches (tail, tip, head length in sheet metres,
  // head angle in degrees; mode 1 the text at the head). 0 drawn, 1 failed;
  // empty: no arrows.
  int (*pfeil)(const std::int64_t& modus, std::string_view text, const double& xa, const double& ya,
               const double& xb, const double& yb, const double& kopflaenge, const double& kopfwinkel) = nullptr;
};
extern Modulhaken MODULE;
// The remembered choices back to their start values (a new run).
void abfragen_zuruecksetzen();
}  // namespace kstb
