// Allocation and release of element rows, and the selection and mark of
// single elements, of all elements and of points.
#pragma once
#include <cstdint>

// Allocates the first free row from max(n, free hint); n = the row, or 0 and
// "Elementfeld ist voll" when the field is full. Status 0 / 1.
int ELEMPLATZ(std::int64_t& n);
// Frees row n and every continuation row chained to it.
void ELEMFREI(const std::int64_t& n);

// Mode > 0 marks live element n; mode 2 also selects it, mode 3 unselects it.
void ELEM_EINZELN_MARKIEREN(const std::int64_t& mode, const std::int64_t& n);
// Mode > 0 clears the mark of live element n; mode 2 also unselects it.
void ELEM_ENTMARKIEREN(const std::int64_t& mode, const std::int64_t& n);
// Clears the selected bit, the mark of every element of type 1..899.
void ELEM_ALLE_ABWAEHLEN();
void ELEM_ALLE_ENTMARKIEREN();
// Clears the mark of every point of type 10; mode 1 only of the current scale.
void PKTE_ENTMARKIEREN(const std::int64_t& mode);
