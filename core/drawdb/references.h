// The table of references per element type (points, element rows, text
// lines, data elements, parameter numbers) and what is built on it: shifting
// the references of appended rows, compacting the text, element and point
// fields with every reference renumbered, and freeing unreferenced text lines,
// orphaned data elements and frame data rows.
#pragma once
#include <cstdint>
#include <functional>

// Rows first..last: references above limit get offset added.
void VAR_VERWEISE_VERSCHIEBEN(const std::int64_t& first, const std::int64_t& last,
                              const std::int64_t& offset, const std::int64_t& limit);
void TEXT_VERWEISE_VERSCHIEBEN(const std::int64_t& first, const std::int64_t& last,
                               const std::int64_t& offset, const std::int64_t& limit);
void ZEILEN_VERWEISE_VERSCHIEBEN(const std::int64_t& first, const std::int64_t& last,
                                 const std::int64_t& offset, const std::int64_t& limit);
void PKT_VERWEISE_VERSCHIEBEN(const std::int64_t& first, const std::int64_t& last,
                              const std::int64_t& offset, const std::int64_t& limit);
// Squeeze the free rows out of a field and renumber every reference to it.
void TFELD_VERDICHTEN();
void EFELD_VERDICHTEN();
void PFELD_VERDICHTEN();
// Frees unreferenced text lines and removes texts whose line is blank.
void TXKOMPR();
// Frees data elements without a group that no element refers to, and
// continuation rows that no row links to.
void DATEL_PRUEFEN();
// Frees the frame data rows (types 410, 420) with their data elements.
void RAHMEN_DATEN_FREI();

namespace kdb {

enum class ref_art { punkt, zeile, text, param, punktliste };

// Visits every reference of one kind held by head row `row` (and, for
// points, the continuation rows of type -360 when row is one). The callback
// gets the element row and column that hold the reference; for point lists it
// gets the data element head and the column of the value. Data element
// references (the element-row kind) name `datel` when the data check follows
// them. References of 0 are visited too; callers test the value.
void verweise(std::int64_t row, ref_art art,
              const std::function<void(std::int64_t row, int col, bool datel)>& fn);

// True when an element's structure is broken: a continuation chain that
// leaves the used rows, loops or holds a row of another type, or a point,
// text-line, element-row or point-list reference that names nothing.
bool struktur_defekt(std::int64_t row);

}  // namespace kdb
