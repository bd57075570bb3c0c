// The commands that detail bars: bending shapes (group 21, numbers 1-3),
// bar extracts (21/4, 7, 9, 10), position marks (21/5, 8, 11), laying lines
// and their positioning marks (group 22), laying areas (group 23), and the
// additional texts ("Zusatztext") their change commands share. They live
// above the reinforcement elements because they ask the code values (hook
// lengths) and the bar schedule (recounts, position bookkeeping).
//
// Every command takes no arguments and returns 0 (done or cancelled at a
// prompt) or 1 (failed: the rest of the command line is dropped).
#pragma once
#include <cstdint>
#include <string>

int BF_ADDIEREN();
int BF_VORBELEGEN();
int BF_AENDERN();
// The name of a leg kind (codes outside 1..8: "keiner"), blank-padded.
void SCHENKELART_TEXT(const std::int64_t& art, char* text, std::int64_t laenge);

int AZ_ADDIEREN();
int AZ_AENDERN();
int AZ_VORBELEGEN();
int AZ_GENERIEREN();
// Fills texte[0..anzahl) (entries of laenge characters, blank-padded) from
// AZTEXTE.CAD, at most 100; 0 read, 1 missing or unreadable (reported).
int LIES_AZTEXTE_CAD(char* texte, std::int64_t laenge, std::int64_t& anzahl);

int PZ_ADDIEREN();
int PZ_AENDERN();
int PZ_VORBELEGEN();

int VL_ADDIEREN();
int VP_ADDIEREN();
int VL_AENDERN();
int VP_AENDERN();
int VL_VORBELEGEN();
int VP_VORBELEGEN();

int VF_ADDIEREN();
int VF_AENDERN();
int VF_VORBELEGEN();

namespace kstb {

// Asks an additional text for an element whose text line is `zeile`:
// typed (the current text as default) or chosen from AZTEXTE.CAD
// (standard). A blank text frees the line (zeile 0), any other is written
// into it (a new line when 0). 0 done, 1 failed, 2 cancelled (nothing
// changed).
int zusatztext(bool standard, std::int64_t& zeile);

// The remembered answers of the commands back to their start values.
void stabbefehle_zuruecksetzen();
// Enters the commands of groups 21-23 into the command table.
void stabbefehle_anmelden();

namespace detail {
// Remembered answers of each command file, reset together.
void bf_zuruecksetzen();
void az_zuruecksetzen();
void pz_zuruecksetzen();
void vl_zuruecksetzen();
void vf_zuruecksetzen();
// Layer 600.. for a new element; the user's layer comes back when it ends.
class Folie {
 public:
  explicit Folie(std::int64_t neu);
  ~Folie();
  Folie(const Folie&) = delete;
  Folie& operator=(const Folie&) = delete;

 private:
  std::int64_t alt_ = 1;
};
// A live row's type, 0 otherwise.
std::int64_t typ_von(std::int64_t row);
}  // namespace detail

}  // namespace kstb
