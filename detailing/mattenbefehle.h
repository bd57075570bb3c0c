// The mesh commands: mesh areas (group 24), the mesh-list commands of
// group 25 (positions 9, check 10, selection 11, presets 14, initialisation
// 15, change 16, number exchange 19, info 20) and single meshes (group 26:
// create 1, presets 2, change 3, laying parameters 4, laying over a polygon
// 5). They live beside the bar commands: they ask the code values (mesh
// types, materials, laps) and the additional texts.
//
// Every command takes no arguments and returns 0 (done or cancelled at a
// prompt) or 1 (failed: the rest of the command line is dropped).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

int MF_ADDIEREN();
int MF_VORBELEGEN();
int MF_AENDERN();

int ML_POSITIONIEREN();
int ML_PRUEFEN();
int ML_SELEKTIEREN();
int ML_VORBELEGEN();
int ML_INITIALISIEREN();
int ML_AENDERN();
int ML_TAUSCH();
int ML_INFO();
// Output 13 (the list into the plan, on printer pages or as the text file
// LISTE_1.MAT) and preview 18 of the cutting plans on the screen.
int ML_AUSGEBEN();
int ML_VORSCHAU();
// The built list drawn: art 1 into the plan (group 201), else on printer
// pages; asks the support baskets first. 0 done or cancelled, 1 failed.
int ML_ZEICHNEN(const std::int64_t& art);
// The list on printer pages of the plot target (below 1: nothing), on
// layer 802.
void ML_SEITEN(const std::int64_t& ziel, const std::int64_t& typ, const std::int64_t& wkid,
               const std::int64_t& verbindung);

int MT_ERZEUGEN();
int MT_VORBELEGEN();
int MT_AENDERN();
int MT_PARAMETER();
int MT_VERLEGEN();

namespace kstb {
// Enters the commands of groups 24-26 into the command table.
void mattenbefehle_anmelden();
// The remembered answers back to their start values (tests).
void mattenbefehle_zuruecksetzen();
namespace detail {
// Remembered answers of each command file, reset together.
void mt_zuruecksetzen();
void mf_zuruecksetzen();
void ml_zuruecksetzen();
void ml_ausgabe_zuruecksetzen();
}  // namespace detail
// The text file of the built list (the counts multiplied by the whole-list
// factor in place); 0 written, 1 not openable or not written (said on the
// message line).
int ml_textdatei(const std::string& name);
// The stirrup-mesh table on pages: n rows, r1 rows of room below the tables
// of the first page, r2 on a further page (one row of each is the table's
// head); the pieces in order, page 0 the first.
struct Tabellenstueck {
  std::int64_t seite;
  bool rechts;
  std::int64_t erste, letzte;
  bool operator==(const Tabellenstueck&) const = default;
};
std::vector<Tabellenstueck> buegelmatten_verteilung(std::int64_t n, std::int64_t r1, std::int64_t r2);
// The pages of ML_SEITEN; 0 done, 1 ended early.
int ml_seiten(std::int64_t ziel, std::int64_t typ, std::int64_t wkid, std::int64_t verbindung);
}  // namespace kstb
