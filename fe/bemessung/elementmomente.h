// The element results of the design held in memory: the whole element-result
// file (records 1 .. R·N of L bytes, load case l in records l·R - R + 1 ..
// l·R) copied into one block that the calling run owns, and the values of a
// record taken from there. The block is addressed in 4-byte words, w = L / 4
// per record; R and N are those of the model the design works on.
#pragma once
#include <cstdint>

// Reads records 1 .. R·N of the element-result file on the unit into the
// block (at least R·N·w words); 0, or 1 after two lines in the error file
// when a record cannot be read (the block then partly filled).
int bem_lesmom(float* block, const std::int64_t& w, const std::int64_t& einheit);
// Plate record k: m_x, m_y, m_xy, p, v_x, v_y (words 1, 2, 3, 7, 8, 9).
// 0, or 1 with k and R·N in the error file when k is outside 1 .. R·N.
int BEM_GETMOM(const float* block, const std::int64_t& w, double& mx, double& my, double& mxy, double& p, double& vx,
               double& vy, const std::int64_t& satz);
// Wall record k: sigma_x, sigma_y, tau_xy (words 1, 2, 3); 0 or 1 as above.
int BEM_GETMOMS(const float* block, const std::int64_t& w, double& sx, double& sy, double& txy,
                const std::int64_t& satz);
