// The check of the element field as read from a file: every row's values
// against what its columns allow, so that a damaged file is named before the
// plan is drawn or saved over the stored one. The same for the plan's other
// tables: the header's real words, the point field, the text lines and the
// mesh catalogue.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kdb {

// True when t is the type of an element head of this program (a live
// element, or the data element 999).
bool elementtyp_bekannt(std::int64_t t);

// The rows of the element field whose values are out of what their columns
// allow, in ascending order, each element once (by its head row; a row that
// belongs to no element by itself):
// - the type: 0 (free), a known element type, 999 (data element), a
//   magnitude of 1000 and more (head or continuation row marked for
//   removal), or a continuation row of a known type;
// - a live element's structure (`struktur_defekt`): its continuation chain
//   and the points, text lines, rows and point lists it refers to;
// - a live element's attribute word (ten decimal digits), status bits,
//   dependants count, object and group: not negative; its layer (negated
//   while hidden): of a magnitude of at most kFolieGrenze;
// - a data element's chain of data rows and its dimensions;
// - every real value of an element's rows, and the coordinates of the
//   points it refers to: finite (no NaN, no infinity);
// - in a plan of this program's data version, the columns it writes in one
//   form only: a mark's columns 10 and 11 are 0, a circle's column 10 is 0
//   and its kind (column 11) 1-6.
std::vector<std::int64_t> beschaedigte_elemente();

// Row `row` of a plan of an older data version brought into the form that
// beschaedigte_elemente asks of a plan of this version, whose data version
// every save writes: a mark's columns 10 and 11 and a circle's column 10
// become 0 (no routine of this program reads them; a mark is its point, a
// circle its points, kind and real). A circle's kind stays as it is: which
// of the six kinds a row means cannot be told from its other columns, and a
// kind outside 1-6 is one the program cannot draw in any version. Rows of
// other types are left alone.
void form_angleichen(std::int64_t row);

// Layer numbers reach at most this (the older files' 4-byte integers).
inline constexpr std::int64_t kFolieGrenze = 2147483647;

// The words (1..512) of the plan header just read (PLANKOPF, up to its
// stored rows) that their fields do not allow, in ascending order: every
// real word (those bound to a real variable, and the plan view words 70-73)
// finite; the scale denominators (55-63) not negative; the save stamps
// (157-163, and from data version 2307 on the creation stamp 419-425) a
// date and a time, or all zero.
std::vector<int> beschaedigte_kopfworte();
// The field a header word belongs to, in the user's words.
std::string kopfwort_name(int w);

// The rows 1..count of the point field whose values their columns do not
// allow: type 0, 10, 20 or 30; a point's scale 0..9, a vector's or
// constant's number 1 and more; status bits and both counters not negative;
// the coordinates of a row in use finite.
std::vector<std::int64_t> beschaedigte_punkte();

// The lines 1..count of the text field holding a character that no text
// holds: a control character (tab aside) or a byte without a character.
std::vector<std::int64_t> beschaedigte_textzeilen();

// The mesh types 1..count of the plan's catalogue whose name holds such a
// character or whose properties are not finite, or whose lengths, weight,
// steel areas and spacings (properties 1-9) are negative; all types when
// the laying kind is neither 0 nor 1.
std::vector<std::int64_t> beschaedigte_mattentypen();

// The datasets of a plan in a file, header first, in the order a plan is
// saved: the key prefix, the stored type and columns of the table it is read
// into, and the user's words for the table ("Elementfeld") and for what it
// holds ("Elemente").
struct PlanDatensatz {
  const char* praefix;
  std::int64_t typ, spalten;
  const char* feld;
  const char* wort;
};
std::span<const PlanDatensatz> plan_datensaetze();

// The first of the plan's datasets in file whose stored type or column
// count is not that of the table it is read into, as the user is told of it
// (8-bit: "Elementfeld (EI_EG) hat 12 statt 13 Spalten"); empty when there
// is none. The readers refuse such an entry as they refuse one too large
// for its table.
std::string datensatz_schaden(std::string_view file, std::string_view plan);

// True when header word w is bound to an 8-byte real variable
// (core/drawdb/plankopf.cpp, kopf_binden).
bool kopfwort_reell(int w);

}  // namespace kdb
