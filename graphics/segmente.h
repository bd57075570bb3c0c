// Segments and the display list. While a segment is open, the primitives
// append element records to one display list and their strings to one text
// pool; closing the segment records where its elements lie. Segments can be
// made invisible, undetectable or highlighted, given a priority for picking,
// deleted and redrawn.
//
// The three stores share one discipline: records numbered from 1 with next
// and previous links; used records form one chain in the order taken, free
// records a list linked through next; -99 ends a chain and marks a full store.
#pragma once
#include <bit>
#include <cstdint>
#include <string_view>

#include "core/drawdb/fields.h"
#include "graphics/gks.h"

constexpr std::int32_t kEnde = -99;
constexpr std::int32_t kElementsaetze = 600000;   // display list
// Text pool: room for every line of the plan's text field, and beside it
// for the strings that no text line holds (dimension values, labels, pattern
// and file names, the kernel's own pictures).
constexpr std::int32_t kTextzellenZeilen = std::int32_t(kdb::kTextLines * kdb::kTextLen);
constexpr std::int32_t kTextzellenSonst = 400000;
constexpr std::int32_t kTextzellen = kTextzellenZeilen + kTextzellenSonst;
constexpr std::int32_t kSegmentsaetze = 400000;   // segment table
constexpr std::int32_t kSegmentnamen = 400500;    // names 1..400500
constexpr int kDatenworte = 8;
constexpr int kFesteSegmente = 23;

// Segment flags.
constexpr gint kSichtbar = 2, kErkennbar = 4, kHervorgehoben = 8;

// Opcodes of the display list.
constexpr gint kOpMarker = 1, kOpPolylinie = 2, kOpKreis = 3, kOpBogen = 4, kOpEllipse = 5,
               kOpEllipsenbogen = 6, kOpKurve = 8, kOpFlaeche = 9, kOpText = 10, kOpBild = 11;

// Head of a store: free head, used count, first and last used record, and
// the highest record taken since the store was last emptied. The records
// above that mark lie at the end of the free list, in order, and are still
// as fresh memory left them (all zero, never touched): emptying a store
// clears only the records up to the mark, so that the pages of a large
// store are touched only when it is used. A full store is reported once
// until it is emptied (a redraw empties the stores first).
struct Speicherkopf {
  std::int32_t frei = 1, anzahl = 0, erster = 1, letzter = kEnde;
  std::int32_t hoch = 0;
  bool voll_gemeldet = false;
};

namespace kgks {
// The record after r on a store's free list (kEnde at the end); n is the
// store's capacity.
inline std::int32_t frei_folge(const Speicherkopf& k, const std::int32_t* next, std::int32_t r, std::int32_t n) {
  if (r > k.hoch) return r < n ? r + 1 : kEnde;
  return next[r];
}
// Reports a full store into the error file, the first time since it was
// last emptied.
void voll_melden(Speicherkopf& k, std::string_view text);
}  // namespace kgks

// One data word holds a real or an integer, as the opcode fixes.
using Wort = std::uint64_t;
inline Wort wr(double v) { return std::bit_cast<Wort>(v); }
inline Wort wi(std::int64_t v) { return std::bit_cast<Wort>(v); }
inline double rw(Wort w) { return std::bit_cast<double>(w); }
inline std::int64_t iw(Wort w) { return std::bit_cast<std::int64_t>(w); }

struct GKS_ELEMENTSPEICHER_t {
  Speicherkopf kopf;
  std::int32_t opcode[kElementsaetze + 1];
  std::int32_t pickid[kElementsaetze + 1];
  std::int32_t next[kElementsaetze + 1], prev[kElementsaetze + 1];
  Wort daten[kElementsaetze + 1][kDatenworte];  // words 1..8 at [0..7]
  double r(std::int32_t s, int k) const { return rw(daten[s][k - 1]); }
  std::int64_t i(std::int32_t s, int k) const { return iw(daten[s][k - 1]); }
};
extern GKS_ELEMENTSPEICHER_t GKS_ELEMENTSPEICHER;

struct GKS_TEXTSPEICHER_t {
  Speicherkopf kopf;
  char zeichen[kTextzellen + 1];
  std::int32_t next[kTextzellen + 1], prev[kTextzellen + 1];
};
extern GKS_TEXTSPEICHER_t GKS_TEXTSPEICHER;

struct GKS_SEGMENTTABELLE_t {
  Speicherkopf kopf;
  std::int32_t name[kSegmentsaetze + 1];
  std::int32_t erstes[kSegmentsaetze + 1];
  std::int32_t anzahl[kSegmentsaetze + 1];
  std::int32_t flags[kSegmentsaetze + 1];
  double prioritaet[kSegmentsaetze + 1];
  std::int32_t next[kSegmentsaetze + 1], prev[kSegmentsaetze + 1];
  std::int32_t namenkarte[kSegmentnamen + 1];  // name -> record, 0 none
  std::int32_t namen_hoch = 0;  // the highest name entered since the table was emptied
  // The open segment.
  struct {
    gint name = 0;
    std::int32_t erstes = 0, anzahl = 0;
    gint flags = kSichtbar | kErkennbar;
    double prioritaet = 0;
    gint pickid = 0;
  } offen;
};
extern GKS_SEGMENTTABELLE_t GKS_SEGMENTTABELLE;

namespace kgks {
// True while a segment of that name exists (clearing the segment storage
// removes every segment).
bool segment_vorhanden(const gint& name);
}  // namespace kgks

// Words of the text alignment values in CTXAL: 1..4 horizontal (normal,
// left, centre, right), 5..10 vertical (normal, bottom, base, half, cap,
// top); the start-up sets them to the kAl* values of primitive.h.
constexpr int kAusrichtungsworte = 10;

// Fixed segment names and their flags, and the text alignment values (the
// shared block CTXAL).
struct CTXAL_t {
  gint name[kFesteSegmente + 1]{};
  gint flag[kFesteSegmente + 1]{};
  gint ausrichtung[kAusrichtungsworte + 1]{};
};
extern CTXAL_t CTXAL;

// The segment priority of each element class (1..26), set at start-up; a
// class's draw routine hands its entry to GSSGP for every element segment.
constexpr int kSegmentklassen = 26;
extern double SEGMENT_PRIORITAETEN[kSegmentklassen + 1];

void GCRSG(const gint& name);
void GCLSG();
void GDSG(const gint& name);
void GSVIS(const gint& name, const gint& flag);
void GSDTEC(const gint& name, const gint& flag);
void GSHLIT(const gint& name, const gint& pickid, const gint& flag);
void GSSGP(const gint& name, const double& prioritaet);
void GSPKID(const gint& pickid);
void GRSGWK(const gint& wkid);
void GCSGWK(const gint& wkid, const gint& name);
void GCSGCO(const gint& wkid, const gint& name, const gint& farbe);
// Appends one record; 0 stored, 1 the display list is full. The calling
// primitive counts a stored record in the open segment.
int ELINS(const gint& opcode, const Wort worte[8]);
// Appends ceil(a*b/8) records holding the a*b words (the last padded with
// zeros) and counts the stored ones in the open segment; 0 all stored.
int GKELBL(const gint& opcode, const gint& a, const gint& b, const Wort* worte);
// Reads a*b words from the records following `satz`; satz ends on the last read.
void GKELBR(gint& satz, const gint& a, const gint& b, Wort* worte);
void GKELFR(const gint& satz);
// Appends n characters; result the number stored (stops at a full pool).
gint TXINS(std::string_view zeichen, const gint& n);
void GKTXRD(const gint& erste, gint& n, char* text, const gint& kapazitaet);
void GKTXFR(gint& erste, const gint& n);
void GKSGIN();
void SEGINIT();

namespace kgks {
// Whether a segment is open, and its visibility flag.
inline bool segment_offen() { return GKS_SEGMENTTABELLE.offen.name > 0; }
inline bool sichtbar() { return (GKS_SEGMENTTABELLE.offen.flags & kSichtbar) != 0; }
// Appends a record and counts it in the open segment when stored.
bool satz_anhaengen(gint opcode, const Wort worte[8]);
// The record of a segment name (0 none or a wrong name).
std::int32_t segmentsatz(gint name);
}  // namespace kgks
