// Mesh-list positions: giving a mesh element its position, keeping the
// elements of one position consistent (ML_POS_PFLEGE), marking mesh
// elements by a property, and the lowest and highest position in use.
//
// Single meshes (170), mesh areas (180) and bent meshes (115) carry the
// position in main column 7; elements of one position are one row of the
// mesh list. The bent mesh of a position gives the single meshes and areas
// of that position its bent dimension (their column 9 names it).
#pragma once
#include <cstdint>

namespace kmatten {
struct MattenlisteDienste {
  // ML_POS_SETZEN(position, row in/out): mesh-list position on a bending
  // shape (it becomes a bent mesh), extract or mark; 0 set. Empty: 1.
  int (*ml_pos_setzen)(std::int64_t position, std::int64_t& row) = nullptr;
  // The lowest and highest mesh-list position in use. Empty: 0 and 0.
  void (*q_mlpos)(std::int64_t& niedrigste, std::int64_t& hoechste) = nullptr;
  // The lowest mesh-list position in use (none: 99999999). Empty: 0.
  void (*q_mlpos_min)(std::int64_t& niedrigste) = nullptr;
};
extern MattenlisteDienste MATTENLISTE;

// An index of the mesh elements (115, 170, 180) by position, built in one
// pass: while it is on (positionsindex(true) .. positionsindex(false)),
// ML_POS_PFLEGE visits only the rows of its position instead of passing
// over the whole field twice. Positions must not change while it is on
// (the bookkeeping itself changes none).
void positionsindex(bool an);
bool positionsindex_an();

// Lowest and highest position of the mesh elements (0 counts); none: lowest
// 999999999, highest 0. The exported Q_MLPOS_MAX and Q_MLPOS_MIN (lowest;
// none: 99999999) reach them through MATTENLISTE.
void mlpos_max(std::int64_t& niedrigste, std::int64_t& hoechste);
void mlpos_min(std::int64_t& niedrigste);

// Fills MATTENLISTE and the drawing database's bookkeeping entry, and
// binds the support-basket words of the plan header.
void mattenliste_anmelden();
}  // namespace kmatten

// Gives the element of `row` the mesh-list position (a bar extract or
// position mark stands for its bending shape: row then names the shape; a
// bending shape becomes a bent mesh of the current mesh type). 0 done, 1 no
// mesh element or the redraw failed.
int ML_POS_SETZEN(const std::int64_t& position, std::int64_t& row);
// Brings the elements of one position into line: single meshes and areas
// count their drawn size, bent meshes link them and take their count; with
// mode not 0 every touched element gets the status bit.
void ML_POS_PFLEGE(const std::int64_t& modus, const std::int64_t& position, const std::int64_t& bit);
// Marks the mesh elements whose property equals the value: criterion 1
// position, 2 concrete, 3 steel, 4 bond zone, 5 mesh number; mode 1 also
// selects, 2 deselects them.
void ML_MARKIEREN(const std::int64_t& modus, const std::int64_t& kriterium, const std::int64_t& wert,
                  const std::int64_t& bit);
