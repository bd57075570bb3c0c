// The mesh list in memory: built from the plan's mesh elements (single
// meshes, mesh areas, bent meshes) each time it is output, never stored.
// The check that every mesh element is fit for the list, the build, the
// output values every output reads, the sums the cutting plans leave for
// the summary, and the support baskets of the list.
//
// The global MATTENLISTE is this table; kmatten::MATTENLISTE (mattenliste.h)
// is the hook table of the mesh-list positions. Code inside namespace
// kmatten writes ::MATTENLISTE for the table.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One row of the list: one position.
struct ML_EINTRAG {
  double ML_POS = 0.0;       // mesh-list position (whole number)
  double ML_STUECK = 0.0;    // meshes: sum of factor x count of its elements
  double ML_MATTENNR = 0.0;  // mesh number of its type
  double ML_HOEHE = 0.0;     // length along the longitudinal bars, m
  double ML_BREITE = 0.0;    // width, m
};

struct MATTENLISTE_t {
  // Rows sorted by position, each position once; as many as the plan has
  // positions (the table grows with the input).
  std::vector<ML_EINTRAG> eintraege;
  std::int64_t ML_EINTRAEGE = 0;
  // The distinct mesh numbers of the rows, ascending.
  std::vector<std::int64_t> ML_TYP_NR;
  std::int64_t ML_TYPEN = 0;
  // Output values kept for the whole run: the factor of the whole list
  // except the support baskets (0 until the output command asks it), and
  // 1 "ja" / 2 "nein" for net weights beside the gross weights.
  double ML_GESAMTFAKTOR = 0.0;
  std::int64_t ML_NETTO = 1;
  // What the cutting plans leave per mesh type b (index b - 1, b in the
  // order of ML_TYP_NR): stock meshes, gross and net kg; and the totals.
  std::vector<std::int64_t> ML_TYP_ANZAHL;
  std::vector<double> ML_TYP_BRUTTO, ML_TYP_NETTO;
  double ML_BRUTTO_GESAMT = 0.0, ML_NETTO_GESAMT = 0.0;

  // Row i (1..ML_EINTRAEGE) and mesh type b (1..ML_TYPEN).
  ML_EINTRAG& E(std::int64_t i) { return eintraege[static_cast<std::size_t>(i - 1)]; }
  const ML_EINTRAG& E(std::int64_t i) const { return eintraege[static_cast<std::size_t>(i - 1)]; }
  std::int64_t typ_nr(std::int64_t b) const { return ML_TYP_NR[static_cast<std::size_t>(b - 1)]; }
};
extern MATTENLISTE_t MATTENLISTE;

// The support baskets of the list (up to 10 types). Type count, keys and
// counts are kept with the plan header (words 183-193 and 425-434); weights
// and names are taken from the APSTA.CAD table before every output.
inline constexpr std::int64_t kUkorbTypen = 10;
inline constexpr std::size_t kUkorbName = 15;
// Records the basket prompts pick from (ten groups, up to record 309).
inline constexpr std::int64_t kUkorbSaetze = 309;
struct UKORB_LISTE_t {
  std::int64_t UKORB_TYPEN = 1;
  // Index 1..10; [0] unused.
  std::array<std::int64_t, kUkorbTypen + 1> UKORB_ANZAHL{};
  std::array<std::int64_t, kUkorbTypen + 1> UKORB_SCHLUESSEL{};
  std::array<double, kUkorbTypen + 1> UKORB_GEWICHT{};
  std::array<std::string, kUkorbTypen + 1> UKORB_NAME{};
};
extern UKORB_LISTE_t UKORB_LISTE;

// Check, then build MATTENLISTE (rows and mesh numbers) and the sketch cell
// of the layout (largest catalogue width and length of the list's types).
// 0 built; 1 the check failed (message shown, offending elements selected)
// or no plan is open.
int ML_ERSTELLEN();

namespace kmatten {
// The check alone (command "ML prüfen"): 0 no faults ("keine Fehler in ML
// gefunden" shown), 1 a fault shown with a beep and its elements selected.
int mattenliste_pruefen();

// The one rule for a mesh the list names: its length along the
// longitudinal bars fits the stock length and its width the stock width,
// both within 0.001 m. The check refuses what this refuses, and the cutting
// plan refuses it again (loudly) should the list have changed since.
bool passt_in_lagermatte(double hoehe, double breite, double lager_hoehe, double lager_breite);

// The basket group (1..10) of an APSTA.CAD record number, and each group's
// first record and number of records.
std::int64_t ukorb_gruppe(std::int64_t satz);
struct UkorbGruppe {
  std::int64_t erster, anzahl;
};
inline constexpr std::array<UkorbGruppe, 10> UKORB_GRUPPEN{{{1, 29},
                                                            {30, 36},
                                                            {66, 26},
                                                            {92, 22},
                                                            {114, 37},
                                                            {151, 36},
                                                            {187, 21},
                                                            {208, 39},
                                                            {247, 36},
                                                            {283, 27}}};
// Whether the APSTA.CAD table holds the records the basket groups name;
// when not, "Unterstützungskörbe: APSTA.CAD unvollständig" is shown with a
// beep and the baskets must be refused.
bool ukorb_tabelle_vollstaendig();

// Start values of the output values and the baskets (reinforcement
// start-up): net weights shown, one basket type, keys, counts, weights 0.
void mattenliste_start();
// Binds the basket words of the plan header.
void mattenliste_daten_anmelden();
}  // namespace kmatten
