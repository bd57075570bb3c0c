// Marking along references (lines and their dependants, points and their
// elements, groups and objects), redrawing all elements of a type, and the
// visible-user counters of points when elements are hidden or shown.
#pragma once
#include <cstdint>
#include <functional>

void TYPSICHT(const std::int64_t& t);
void ELEM_BEZUGSLINIEN_MARKIEREN(const std::int64_t& mode, std::int64_t& n, std::int64_t& count);
void ELEM_MARKIEREN(const std::int64_t& mode, const std::int64_t& L, std::int64_t& count);
void ELEM_PKTE_MARKIEREN(const std::int64_t& n, const std::int64_t& mode, std::int64_t& found);
void ELEMSICHT(const std::int64_t& n, const std::int64_t& delta);

namespace kdb {
// Calls fn(line row) for each reference line that element i depends on
// (dimensions, texts, bending shapes, laying lines and areas, meshes); a line
// named twice is handed on twice.
void bezugslinien(std::int64_t i, const std::function<void(std::int64_t)>& fn);
// Calls fn(point) for every point of element n that the marking and
// visibility routines follow (point lists of data elements included).
void element_punkte(std::int64_t n, const std::function<void(std::int64_t)>& fn);
// Marks the group of row i (column 13), or else its object (column 12), with
// GRPMARK / OBJMARK in the given mode; a row in neither marks nothing.
void gruppe_markieren(std::int64_t i, std::int64_t mode);
// Marks row i, which depends on a reference line, with the rows its
// continuation row names (of a bending shape or bent mesh, a laying line):
// mode 1 marks, 2 also selects, 3 deselects. Its group is left to the
// caller.
void abhaengige_markieren(std::int64_t i, std::int64_t mode);
}  // namespace kdb
