#include <algorithm>
#include <cmath>

#include "construction/stuetze.h"
#include "construction/stuetze_intern.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/setters.h"
#include "plans/check.h"

namespace {

auto& S = STUETZE_ZUSTAND;

// A point of a member above: its number, x (0 x0, 1 x0 - 0.5, 2 x0 + b,
// 3 x0 + b + 0.5) and y = y_o + cu u + cuy u_y + cuz u_z + cd d.
struct OPunkt {
  int nr, x, cu, cuy, cuz, cd;
};
struct OKante {
  int i, j;
};
struct OFall {
  OPunkt p[20];
  OKante voll[8];
  OKante strich[3];
  OKante decke;  // the top line
};

// [kind - 1][case]: cases slab; beam y; beam z; beams y and z (y deeper, z deeper, equal);
// beam y and slab; beam z and slab; beams y and z and slab (y deeper, z deeper, equal).
constexpr OFall kOben[3][11] = {
    {
        // slab
        {{{10, 0, 0, 0, 0, 0}, {11, 1, 0, 0, 0, 0}, {12, 1, 0, 0, 0, 1}, {13, 0, 0, 0, 0, 1}, {14, 2, 0, 0, 0, 1}, {15, 3, 0, 0, 0, 1}, {16, 3, 0, 0, 0, 0}, {17, 2, 0, 0, 0, 0}},
         {{10, 11}, {12, 13}, {14, 15}, {16, 17}},
         {},
         {13, 14}},
        // beam along y
        {{{10, 0, 0, 0, 0, 0}, {11, 1, 0, 0, 0, 0}, {12, 1, 1, 0, 0, 0}, {13, 0, 1, 0, 0, 0}, {14, 2, 1, 0, 0, 0}, {15, 3, 1, 0, 0, 0}, {16, 3, 0, 0, 0, 0}, {17, 2, 0, 0, 0, 0}},
         {{10, 11}, {12, 13}, {14, 15}, {16, 17}},
         {},
         {13, 14}},
        // beam along z
        {{{12, 0, 0, 0, 0, 0}, {13, 0, 1, 0, 0, 0}, {14, 2, 1, 0, 0, 0}, {15, 2, 0, 0, 0, 0}, {16, 0, 0, 0, 0, 0}},
         {{12, 13}, {14, 15}},
         {{15, 16}},
         {13, 14}},
        // beams y and z, y deeper
        {{{10, 0, 0, 0, 0, 0}, {11, 1, 0, 0, 0, 0}, {12, 1, 0, 1, 0, 0}, {13, 0, 0, 1, 0, 0}, {14, 2, 0, 1, 0, 0}, {15, 3, 0, 1, 0, 0}, {16, 3, 0, 0, 0, 0}, {17, 2, 0, 0, 0, 0}, {22, 0, 0, 1, -1, 0}, {23, 0, 0, 1, 0, 0}, {24, 2, 0, 1, 0, 0}, {25, 2, 0, 1, -1, 0}, {26, 0, 0, 1, -1, 0}},
         {{10, 11}, {12, 13}, {14, 15}, {16, 17}},
         {{22, 23}, {24, 25}, {25, 26}},
         {13, 14}},
        // beams y and z, z deeper
        {{{10, 0, 0, 0, 0, 0}, {11, 0, 0, -1, 1, 0}, {12, 1, 0, 0, 1, 0}, {13, 0, 0, 0, 1, 0}, {14, 2, 0, 0, 1, 0}, {15, 3, 0, 0, 1, 0}, {16, 3, 0, -1, 1, 0}, {17, 2, 0, -1, 1, 0}, {18, 2, 0, 0, 0, 0}, {19, 0, 0, -1, 1, 0}, {20, 1, 0, -1, 1, 0}, {22, 0, 0, -1, 1, 0}, {23, 0, 0, 0, 1, 0}, {24, 2, 0, 0, 1, 0}, {25, 2, 0, -1, 1, 0}},
         {{10, 11}, {12, 13}, {14, 15}, {16, 17}, {17, 18}, {19, 20}},
         {{22, 23}, {24, 25}},
         {13, 14}},
        // beams y and z, equal
        {{{10, 0, 0, 0, 0, 0}, {11, 1, 0, 0, 0, 0}, {12, 1, 0, 1, 0, 0}, {13, 0, 0, 1, 0, 0}, {14, 2, 0, 1, 0, 0}, {15, 3, 0, 1, 0, 0}, {16, 3, 0, 0, 0, 0}, {17, 2, 0, 0, 0, 0}, {22, 0, 0, 0, 0, 0}, {23, 0, 0, 1, 0, 0}, {24, 2, 0, 1, 0, 0}, {25, 2, 0, 0, 0, 0}},
         {{10, 11}, {12, 13}, {14, 15}, {16, 17}},
         {{22, 23}, {24, 25}, {9, 10}},
         {13, 14}},
        // beam along y and slab
        {{{10, 0, 0, 0, 0, 0}, {11, 1, 0, 0, 0, 0}, {12, 1, 1, 0, 0, 0}, {13, 0, 1, 0, 0, 0}, {14, 2, 1, 0, 0, 0}, {15, 3, 1, 0, 0, 0}, {16, 3, 0, 0, 0, 0}, {17, 2, 0, 0, 0, 0}, {18, 1, 1, 0, 0, 1}, {19, 0, 1, 0, 0, 1}, {20, 2, 1, 0, 0, 1}, {21, 3, 1, 0, 0, 1}},
         {{10, 11}, {12, 13}, {14, 15}, {16, 17}, {18, 19}, {20, 21}},
         {{13, 14}},
         {19, 20}},
        // beam along z and slab
        {{{10, 0, 0, 0, 0, 0}, {11, 0, 1, 0, 0, 0}, {12, 1, 1, 0, 0, 0}, {13, 0, 1, 0, 0, 0}, {14, 2, 1, 0, 0, 0}, {15, 3, 1, 0, 0, 0}, {16, 2, 1, 0, 0, 0}, {17, 2, 0, 0, 0, 0}, {18, 1, 1, 0, 0, 1}, {19, 0, 1, 0, 0, 1}, {20, 2, 1, 0, 0, 1}, {21, 3, 1, 0, 0, 1}},
         {{10, 11}, {12, 13}, {14, 15}, {16, 17}, {18, 19}, {20, 21}},
         {{9, 10}},
         {19, 20}},
        // beams y and z and slab, y deeper
        {{{10, 0, 0, 0, 0, 0}, {11, 1, 0, 0, 0, 0}, {12, 1, 0, 1, 0, 0}, {13, 0, 0, 1, 0, 0}, {14, 2, 0, 1, 0, 0}, {15, 3, 0, 1, 0, 0}, {16, 3, 0, 0, 0, 0}, {17, 2, 0, 0, 0, 0}, {18, 1, 0, 1, 0, 1}, {19, 0, 0, 1, 0, 1}, {20, 2, 0, 1, 0, 1}, {21, 3, 0, 1, 0, 1}, {22, 0, 0, 1, -1, 0}, {23, 0, 0, 1, 0, 0}, {24, 2, 0, 1, 0, 0}, {25, 2, 0, 1, -1, 0}, {26, 0, 0, 1, -1, 0}},
         {{10, 11}, {12, 13}, {14, 15}, {16, 17}, {18, 19}, {20, 21}},
         {{22, 23}, {24, 25}, {25, 26}},
         {19, 20}},
        // beams y and z and slab, z deeper
        {{{10, 0, 0, 0, 0, 0}, {11, 0, 0, -1, 1, 0}, {12, 1, 0, 0, 1, 0}, {13, 0, 0, 0, 1, 0}, {14, 2, 0, 0, 1, 0}, {15, 3, 0, 0, 1, 0}, {16, 3, 0, -1, 1, 0}, {17, 2, 0, -1, 1, 0}, {18, 1, 0, 0, 1, 1}, {19, 0, 0, 0, 1, 1}, {20, 2, 0, 0, 1, 1}, {21, 3, 0, 0, 1, 1}, {22, 0, 0, -1, 1, 0}, {23, 1, 0, -1, 1, 0}, {24, 2, 0, -1, 1, 0}, {25, 2, 0, 0, 0, 0}, {26, 0, 0, -1, 1, 0}, {27, 0, 0, 0, 1, 0}, {28, 2, 0, 0, 1, 0}, {29, 2, 0, -1, 1, 0}},
         {{10, 11}, {12, 13}, {14, 15}, {16, 17}, {18, 19}, {20, 21}, {22, 23}, {24, 25}},
         {{26, 27}, {28, 29}, {9, 10}},
         {19, 20}},
        // beams y and z and slab, equal
        {{{10, 0, 0, 0, 0, 0}, {11, 1, 0, 0, 0, 0}, {12, 1, 0, 1, 0, 0}, {13, 0, 0, 1, 0, 0}, {14, 2, 0, 1, 0, 0}, {15, 3, 0, 1, 0, 0}, {16, 3, 0, 0, 0, 0}, {17, 2, 0, 0, 0, 0}, {18, 1, 0, 1, 0, 1}, {19, 0, 0, 1, 0, 1}, {20, 2, 0, 1, 0, 1}, {21, 3, 0, 1, 0, 1}, {22, 0, 0, 0, 0, 0}, {23, 0, 0, 1, 0, 0}, {24, 2, 0, 1, 0, 0}, {25, 2, 0, 0, 0, 0}},
         {{10, 11}, {12, 13}, {14, 15}, {16, 17}, {18, 19}, {20, 21}},
         {{22, 23}, {24, 25}, {9, 10}},
         {19, 20}},
    },
    {
        // slab
        {{{10, 0, 0, 0, 0, 0}, {11, 0, 0, 0, 0, 1}, {12, 2, 0, 0, 0, 1}, {13, 3, 0, 0, 0, 1}, {14, 3, 0, 0, 0, 0}, {15, 2, 0, 0, 0, 0}},
         {{10, 11}, {12, 13}, {14, 15}},
         {},
         {11, 12}},
        // beam along y
        {{{10, 0, 0, 0, 0, 0}, {11, 0, 1, 0, 0, 0}, {12, 2, 1, 0, 0, 0}, {13, 3, 1, 0, 0, 0}, {14, 3, 0, 0, 0, 0}, {15, 2, 0, 0, 0, 0}},
         {{10, 11}, {12, 13}, {14, 15}},
         {},
         {11, 12}},
        // beam along z
        {{{10, 0, 0, 0, 0, 0}, {11, 0, 1, 0, 0, 0}, {12, 2, 1, 0, 0, 0}, {13, 2, 0, 0, 0, 0}},
         {{10, 11}, {12, 13}},
         {{9, 10}},
         {11, 12}},
        // beams y and z, y deeper
        {{{10, 0, 0, 0, 0, 0}, {11, 0, 0, 1, 0, 0}, {12, 2, 0, 1, 0, 0}, {13, 3, 0, 1, 0, 0}, {14, 3, 0, 0, 0, 0}, {15, 2, 0, 0, 0, 0}, {20, 0, 0, 1, -1, 0}, {21, 2, 0, 1, -1, 0}, {22, 2, 0, 1, 0, 0}},
         {{10, 11}, {12, 13}, {14, 15}},
         {{20, 21}, {21, 22}},
         {11, 12}},
        // beams y and z, z deeper
        {{{10, 0, 0, 0, 0, 0}, {11, 0, 0, -1, 1, 0}, {12, 2, 0, -1, 1, 0}, {13, 3, 0, -1, 1, 0}, {14, 2, 0, -1, 1, 0}, {15, 2, 0, 0, 0, 0}, {16, 0, 0, -1, 1, 0}, {17, 0, 0, 0, 1, 0}, {18, 2, 0, 0, 1, 0}, {19, 3, 0, 0, 1, 0}, {20, 0, 0, 0, 0, 0}, {21, 2, 0, 0, 0, 0}, {22, 2, 0, -1, 1, 0}, {23, 2, 0, 0, 1, 0}},
         {{10, 11}, {12, 13}, {14, 15}, {16, 17}, {18, 19}},
         {{20, 21}, {22, 23}},
         {17, 18}},
        // beams y and z, equal
        {{{10, 0, 0, 0, 0, 0}, {11, 0, 0, 1, 0, 0}, {12, 2, 0, 1, 0, 0}, {13, 3, 0, 1, 0, 0}, {14, 3, 0, 0, 0, 0}, {15, 2, 0, 0, 0, 0}, {20, 0, 0, 0, 0, 0}, {21, 2, 0, 0, 0, 0}, {22, 2, 0, 1, 0, 0}},
         {{10, 11}, {12, 13}, {14, 15}},
         {{20, 21}, {21, 22}},
         {11, 12}},
        // beam along y and slab
        {{{10, 0, 0, 0, 0, 0}, {11, 0, 1, 0, 0, 0}, {12, 2, 1, 0, 0, 0}, {13, 3, 1, 0, 0, 0}, {14, 3, 0, 0, 0, 0}, {15, 2, 0, 0, 0, 0}, {16, 0, 1, 0, 0, 0}, {17, 0, 1, 0, 0, 1}, {18, 2, 1, 0, 0, 1}, {19, 3, 1, 0, 0, 1}},
         {{10, 11}, {12, 13}, {14, 15}, {16, 17}, {18, 19}},
         {{11, 12}},
         {17, 18}},
        // beam along z and slab
        {{{10, 0, 0, 0, 0, 0}, {11, 0, 1, 0, 0, 0}, {12, 2, 1, 0, 0, 0}, {13, 3, 1, 0, 0, 0}, {14, 2, 1, 0, 0, 0}, {15, 2, 0, 0, 0, 0}, {16, 0, 1, 0, 0, 0}, {17, 0, 1, 0, 0, 1}, {18, 2, 1, 0, 0, 1}, {19, 3, 1, 0, 0, 1}},
         {{10, 11}, {12, 13}, {14, 15}, {16, 17}, {18, 19}},
         {{9, 10}},
         {17, 18}},
        // beams y and z and slab, y deeper
        {{{10, 0, 0, 0, 0, 0}, {11, 0, 0, 1, 0, 0}, {12, 2, 0, 1, 0, 0}, {13, 3, 0, 1, 0, 0}, {14, 3, 0, 0, 0, 0}, {15, 2, 0, 0, 0, 0}, {16, 0, 0, 1, 0, 0}, {17, 0, 0, 1, 0, 1}, {18, 2, 0, 1, 0, 1}, {19, 3, 0, 1, 0, 1}, {20, 0, 0, 1, -1, 0}, {21, 2, 0, 1, -1, 0}, {22, 2, 0, 1, 0, 0}},
         {{10, 11}, {12, 13}, {14, 15}, {16, 17}, {18, 19}},
         {{20, 21}, {21, 22}},
         {17, 18}},
        // beams y and z and slab, z deeper
        {{{10, 0, 0, 0, 0, 0}, {11, 0, 0, -1, 1, 0}, {12, 2, 0, -1, 1, 0}, {13, 3, 0, -1, 1, 0}, {14, 2, 0, -1, 1, 0}, {15, 2, 0, 0, 0, 0}, {16, 0, 0, -1, 1, 0}, {17, 0, 0, 0, 1, 0}, {18, 2, 0, 0, 1, 0}, {19, 3, 0, 0, 1, 0}, {20, 2, 0, -1, 1, 0}, {21, 2, 0, 0, 1, 0}, {22, 0, 0, 0, 1, 0}, {23, 0, 0, 0, 1, 1}, {24, 2, 0, 0, 1, 1}, {25, 3, 0, 0, 1, 1}},
         {{10, 11}, {12, 13}, {14, 15}, {16, 17}, {18, 19}, {22, 23}, {24, 25}},
         {{9, 10}, {20, 21}},
         {23, 24}},
        // beams y and z and slab, equal
        {{{10, 0, 0, 0, 0, 0}, {11, 0, 0, 1, 0, 0}, {12, 2, 0, 1, 0, 0}, {13, 3, 0, 1, 0, 0}, {14, 3, 0, 0, 0, 0}, {15, 2, 0, 0, 0, 0}, {16, 0, 0, 1, 0, 0}, {17, 0, 0, 1, 0, 1}, {18, 2, 0, 1, 0, 1}, {19, 3, 0, 1, 0, 1}, {20, 0, 0, 0, 0, 0}, {21, 2, 0, 0, 0, 0}, {22, 2, 0, 1, 0, 0}},
         {{10, 11}, {12, 13}, {14, 15}, {16, 17}, {18, 19}},
         {{20, 21}, {21, 22}},
         {17, 18}},
    },
    {
        // slab
        {{{10, 0, 0, 0, 0, 0}, {11, 1, 0, 0, 0, 0}, {12, 1, 0, 0, 0, 1}, {13, 0, 0, 0, 0, 1}, {14, 2, 0, 0, 0, 1}, {15, 2, 0, 0, 0, 0}},
         {{10, 11}, {12, 13}, {14, 15}},
         {},
         {13, 14}},
        // beam along y
        {{{10, 0, 0, 0, 0, 0}, {11, 1, 0, 0, 0, 0}, {12, 1, 1, 0, 0, 0}, {13, 0, 1, 0, 0, 0}, {14, 2, 1, 0, 0, 0}, {15, 2, 0, 0, 0, 0}},
         {{10, 11}, {12, 13}, {14, 15}},
         {},
         {13, 14}},
        // beam along z
        {{{12, 0, 0, 0, 0, 0}, {13, 0, 1, 0, 0, 0}, {14, 2, 1, 0, 0, 0}, {15, 2, 0, 0, 0, 0}, {20, 2, 0, 0, 0, 0}, {21, 0, 0, 0, 0, 0}},
         {{12, 13}, {14, 15}},
         {{20, 21}},
         {13, 14}},
        // beams y and z, y deeper
        {{{10, 0, 0, 0, 0, 0}, {11, 1, 0, 0, 0, 0}, {12, 1, 0, 1, 0, 0}, {13, 0, 0, 1, 0, 0}, {14, 2, 0, 1, 0, 0}, {15, 2, 0, 0, 0, 0}, {20, 2, 0, 1, -1, 0}, {21, 0, 0, 1, -1, 0}, {22, 0, 0, 1, 0, 0}},
         {{10, 11}, {12, 13}, {14, 15}},
         {{20, 21}, {21, 22}},
         {13, 14}},
        // beams y and z, z deeper
        {{{10, 0, 0, 0, 0, 0}, {11, 0, 0, -1, 1, 0}, {12, 1, 0, 0, 1, 0}, {13, 0, 0, 0, 1, 0}, {14, 2, 0, 0, 1, 0}, {15, 2, 0, -1, 1, 0}, {20, 2, 0, -1, 1, 0}, {21, 2, 0, 0, 0, 0}, {22, 0, 0, 0, 0, 0}, {23, 0, 0, -1, 1, 0}, {24, 1, 0, -1, 1, 0}, {25, 0, 0, -1, 1, 0}, {26, 0, 0, 0, 1, 0}},
         {{10, 11}, {12, 13}, {14, 15}, {20, 21}, {23, 24}},
         {{21, 22}, {25, 26}},
         {13, 14}},
        // beams y and z, equal
        {{{10, 0, 0, 0, 0, 0}, {11, 1, 0, 0, 0, 0}, {12, 1, 0, 1, 0, 0}, {13, 0, 0, 1, 0, 0}, {14, 2, 0, 1, 0, 0}, {15, 2, 0, 0, 0, 0}, {20, 2, 0, 0, 0, 0}, {21, 0, 0, 0, 0, 0}, {22, 0, 0, 1, 0, 0}},
         {{10, 11}, {12, 13}, {14, 15}},
         {{20, 21}, {21, 22}},
         {13, 14}},
        // beam along y and slab
        {{{10, 0, 0, 0, 0, 0}, {11, 1, 0, 0, 0, 0}, {12, 1, 1, 0, 0, 0}, {13, 0, 1, 0, 0, 0}, {14, 2, 1, 0, 0, 0}, {15, 2, 0, 0, 0, 0}, {16, 2, 1, 0, 0, 0}, {17, 2, 1, 0, 0, 1}, {18, 0, 1, 0, 0, 1}, {19, 1, 1, 0, 0, 1}},
         {{10, 11}, {12, 13}, {14, 15}, {16, 17}, {18, 19}},
         {{13, 14}},
         {17, 18}},
        // beam along z and slab
        {{{10, 0, 0, 0, 0, 0}, {11, 0, 1, 0, 0, 0}, {12, 1, 1, 0, 0, 0}, {13, 0, 1, 0, 0, 0}, {14, 2, 1, 0, 0, 0}, {15, 2, 0, 0, 0, 0}, {16, 2, 1, 0, 0, 0}, {17, 2, 1, 0, 0, 1}, {18, 0, 1, 0, 0, 1}, {19, 1, 1, 0, 0, 1}, {20, 2, 0, 0, 0, 0}, {21, 0, 0, 0, 0, 0}},
         {{10, 11}, {12, 13}, {14, 15}, {16, 17}, {18, 19}},
         {{20, 21}},
         {17, 18}},
        // beams y and z and slab, y deeper
        {{{10, 0, 0, 0, 0, 0}, {11, 1, 0, 0, 0, 0}, {12, 1, 0, 1, 0, 0}, {13, 0, 0, 1, 0, 0}, {14, 2, 0, 1, 0, 0}, {15, 2, 0, 0, 0, 0}, {16, 2, 0, 1, 0, 0}, {17, 2, 0, 1, 0, 1}, {18, 0, 0, 1, 0, 1}, {19, 1, 0, 1, 0, 1}, {20, 2, 0, 1, -1, 0}, {21, 0, 0, 1, -1, 0}, {22, 0, 0, 1, 0, 0}},
         {{10, 11}, {12, 13}, {14, 15}, {16, 17}, {18, 19}},
         {{20, 21}, {21, 22}},
         {17, 18}},
        // beams y and z and slab, z deeper
        {{{10, 0, 0, 0, 0, 0}, {11, 0, 0, -1, 1, 0}, {12, 1, 0, 0, 1, 0}, {13, 0, 0, 0, 1, 0}, {14, 2, 0, 0, 1, 0}, {15, 2, 0, -1, 1, 0}, {16, 2, 0, 0, 1, 0}, {17, 2, 0, 0, 1, 1}, {18, 0, 0, 0, 1, 1}, {19, 1, 0, 0, 1, 1}, {20, 2, 0, -1, 1, 0}, {21, 2, 0, 0, 0, 0}, {22, 0, 0, 0, 0, 0}, {23, 0, 0, -1, 1, 0}, {24, 1, 0, -1, 1, 0}, {25, 0, 0, -1, 1, 0}, {26, 0, 0, 0, 1, 0}},
         {{10, 11}, {12, 13}, {14, 15}, {16, 17}, {18, 19}, {20, 21}, {23, 24}},
         {{21, 22}, {25, 26}},
         {17, 18}},
        // beams y and z and slab, equal
        {{{10, 0, 0, 0, 0, 0}, {11, 1, 0, 0, 0, 0}, {12, 1, 0, 1, 0, 0}, {13, 0, 0, 1, 0, 0}, {14, 2, 0, 1, 0, 0}, {15, 2, 0, 0, 0, 0}, {16, 2, 0, 1, 0, 0}, {17, 2, 0, 1, 0, 1}, {18, 0, 0, 1, 0, 1}, {19, 1, 0, 1, 0, 1}, {20, 2, 0, 0, 0, 0}, {21, 0, 0, 0, 0, 0}, {22, 0, 0, 1, 0, 0}},
         {{10, 11}, {12, 13}, {14, 15}, {16, 17}, {18, 19}},
         {{20, 21}, {21, 22}},
         {17, 18}},
    },
};

// The case of the member above (index of kOben's second dimension).
int oben_fall() {
  const std::int64_t r = S.STUE_UZ_RICHTUNG_OBEN;
  const double uy = S.STUE_UZ_OBEN_Y, uz = S.STUE_UZ_OBEN_Z;
  const int beide = uy > uz ? 3 : uz > uy ? 4 : 5;
  if (S.STUE_OBEN == 2) return r == 1 ? 1 : r == 2 ? 2 : beide;
  if (S.STUE_OBEN == 3) return r == 1 ? 6 : r == 2 ? 7 : beide + 5;
  return 0;
}

double x_von(int code) {
  const double x0 = S.STUE_X0, b = S.STUE_BREITE;
  return code == 0 ? x0 : code == 1 ? x0 - 0.5 : code == 2 ? x0 + b : x0 + b + 0.5;
}

// The edge from point i to point j, dashed or solid; both point numbers
// are kept.
int kante(int i, int j, bool strich = false) {
  auto ui = static_cast<std::size_t>(i), uj = static_cast<std::size_t>(j);
  if (strich && SV_ATT(20, S.STUE_ATT_STRICH) != 0) return 1;
  std::int64_t el = 0, p[2] = {S.STUE_PUNKT[ui], S.STUE_PUNKT[uj]};
  double x[2] = {S.STUE_PX[ui], S.STUE_PX[uj]}, y[2] = {S.STUE_PY[ui], S.STUE_PY[uj]};
  const int st = KANTE(el, p, x, y);
  if (strich && SV_ATT(20, S.STUE_ATT_VOLL) != 0) return 1;
  if (st != 0) return 1;
  S.STUE_PUNKT[ui] = p[0];
  S.STUE_PUNKT[uj] = p[1];
  return 0;
}

void punkt(int i, double x, double y) {
  S.STUE_PX[static_cast<std::size_t>(i)] = x;
  S.STUE_PY[static_cast<std::size_t>(i)] = y;
}

void nullen(int von, int bis) {
  for (int i = von; i <= bis; ++i) S.STUE_PUNKT[static_cast<std::size_t>(i)] = 0;
}

int oben_zeichnen(double y_o) {
  nullen(10, 29);
  const OFall& f = kOben[S.STUE_ART - 1][oben_fall()];
  const double u = S.STUE_UZ_OBEN, uy = S.STUE_UZ_OBEN_Y, uz = S.STUE_UZ_OBEN_Z, d = S.STUE_DECKE_OBEN;
  for (const auto& p : f.p)
    if (p.nr > 0) punkt(p.nr, x_von(p.x), y_o + p.cu * u + p.cuy * uy + p.cuz * uz + p.cd * d);
  for (const auto& k : f.voll)
    if (k.i > 0 && kante(k.i, k.j) != 0) return 1;
  for (const auto& k : f.strich)
    if (k.i > 0 && kante(k.i, k.j, true) != 0) return 1;
  if (S.STUE_WEITER == 0 && kante(f.decke.i, f.decke.j) != 0) return 1;
  return 0;
}

// The member below, points from 30 on.
struct Unten {
  int n = 29;
  int neu(double x, double y) {
    punkt(++n, x, y);
    return n;
  }
  int linie(double x1, double y1, double x2, double y2, bool strich = false) {
    const int i = neu(x1, y1), j = neu(x2, y2);
    return kante(i, j, strich);
  }
};

// Sides of the member below: left, right.
void unten_seiten(bool& links, bool& rechts) {
  links = rechts = true;
  if ((S.STUE_ART == 2 || S.STUE_ART == 3) && S.STUE_RAND == 2) {
    links = S.STUE_ART == 3;
    rechts = S.STUE_ART == 2;
  } else if (S.STUE_ART == 4 && S.STUE_KRAG_UNTEN != 1) {
    links = S.STUE_KRAG_UNTEN == 3;
    rechts = S.STUE_KRAG_UNTEN == 2;
  }
}

int unten_zeichnen(double y_u) {
  nullen(30, kStuePunkte);
  const double x0 = S.STUE_X0, b = S.STUE_BREITE;
  bool li = true, re = true;
  unten_seiten(li, re);
  const double xl = li ? x0 - 0.5 : x0, xr = re ? x0 + b + 0.5 : x0 + b;
  Unten w;
  // Upper edges beside the column at height y, the flush end from y down
  // to y - t.
  auto oberkante = [&](double y) {
    if (li && w.linie(x0 - 0.5, y, x0, y) != 0) return 1;
    if (re && w.linie(x0 + b, y, x0 + b + 0.5, y) != 0) return 1;
    return 0;
  };
  auto buendig = [&](double y, double t) {
    if (!li && w.linie(x0, y, x0, y - t) != 0) return 1;
    if (!re && w.linie(x0 + b, y, x0 + b, y - t) != 0) return 1;
    return 0;
  };
  auto band = [&](double y, double t) {
    if (oberkante(y) != 0 || w.linie(xl, y - t, xr, y - t) != 0) return 1;
    return buendig(y, t);
  };
  auto fuss = [&] { return w.linie(x0, y_u, x0 + b, y_u, true); };
  // The section of a z member under the column from y1 down to y2, solid or
  // dashed, with or without its bottom.
  auto schnitt = [&](double y1, double y2, bool strich, bool boden) {
    if (w.linie(x0, y1, x0, y2, strich) != 0 || w.linie(x0 + b, y1, x0 + b, y2, strich) != 0) return 1;
    return boden ? w.linie(x0, y2, x0 + b, y2, strich) : 0;
  };
  switch (S.STUE_UNTEN) {
    case 1: {
      const double u = S.STUE_UEZ, s = S.STUE_DECKE_UEZ;
      if (S.STUE_UEZ_RICHTUNG == 2) {
        if (schnitt(y_u, y_u - u, false, false) != 0 || oberkante(y_u - u) != 0 ||
            w.linie(xl, y_u - u - s, xr, y_u - u - s) != 0 || buendig(y_u - u, s) != 0)
          return 1;
        return fuss();
      }
      if (oberkante(y_u) != 0 || w.linie(xl, y_u - u, xr, y_u - u) != 0 ||
          w.linie(xl, y_u - u - s, xr, y_u - u - s) != 0)
        return 1;
      return buendig(y_u, u) != 0 ? 1 : buendig(y_u - u, s);
    }
    case 2: return band(y_u, S.STUE_DECKE_UNTEN);
    case 3: {
      const double t = S.STUE_FUNDAMENT, a = x0 - 0.45, e = x0 + b + 0.45;
      const double px[6] = {x0, a, a, e, e, x0 + b}, py[6] = {y_u, y_u, y_u - t, y_u - t, y_u, y_u};
      for (int i = 0; i < 5; ++i)
        if (w.linie(px[i], py[i], px[i + 1], py[i + 1]) != 0) return 1;
      return 0;
    }
    default: break;
  }
  const std::int64_t r = S.STUE_UZ_RICHTUNG_UNTEN;
  if (r == 1) return band(y_u, S.STUE_UZ_UNTEN);
  if (r == 2) return schnitt(y_u, y_u - S.STUE_UZ_UNTEN, false, true) != 0 ? 1 : fuss();
  const double uy = S.STUE_UZ_UNTEN_Y, uz = S.STUE_UZ_UNTEN_Z;
  if (uz > uy) {
    // The z section solid down to the y band, whose lower face is flush
    // with the z section's.
    const double ob = y_u - (uz - uy);
    if (schnitt(y_u, ob, false, false) != 0 || band(ob, uy) != 0 || schnitt(ob, y_u - uz, true, false) != 0) return 1;
    return fuss();
  }
  if (band(y_u, uy) != 0 || schnitt(y_u, y_u - uz, true, uy > uz) != 0) return 1;
  return fuss();
}

}  // namespace

int STUETZE_ZEICHNEN() {
  if (CHECK(1) != 0) return 1;
  if (SV_ATT(20, S.STUE_ATT_VOLL) != 0) return 1;
  const double x0 = S.STUE_X0, y0 = S.STUE_Y0, b = S.STUE_BREITE, h = S.STUE_DICKE;
  nullen(1, kStuePunkte);
  punkt(1, x0, y0);
  punkt(2, x0 + b, y0);
  punkt(3, x0 + b, y0 + h);
  punkt(4, x0, y0 + h);
  punkt(5, x0, y0);
  for (int i = 1; i <= 4; ++i)
    if (kante(i, i + 1) != 0) return 1;
  if (S.STUE_DARSTELLUNG != 1) return 0;
  const double y_o = y0 + h + 15.0 * S.STUE_TEXTHOEHE + S.STUE_HOEHE, y_u = y_o - S.STUE_HOEHE;
  punkt(6, x0, y_o);
  punkt(7, x0, y_u);
  punkt(8, x0 + b, y_u);
  punkt(9, x0 + b, y_o);
  punkt(10, x0, y_o);
  if (kante(6, 7) != 0 || kante(8, 9) != 0) return 1;
  if (S.STUE_ART == 4) {
    if (kante(9, 10) != 0) return 1;
  } else if (oben_zeichnen(y_o) != 0) {
    return 1;
  }
  return unten_zeichnen(y_u);
}

namespace {

// The point number of the drawn point at (x, y); 0 when none.
std::int64_t punkt_bei(double x, double y) {
  for (std::size_t i = 1; i <= kStuePunkte; ++i)
    if (S.STUE_PUNKT[i] > 0 && std::fabs(S.STUE_PX[i] - x) < 1e-6 && std::fabs(S.STUE_PY[i] - y) < 1e-6)
      return S.STUE_PUNKT[i];
  return 0;
}

// A construction line through points i and j at the distance to the left.
int hilfslinie(std::int64_t& el, int i, int j, double abstand) {
  std::int64_t p[2] = {S.STUE_PUNKT[static_cast<std::size_t>(i)], S.STUE_PUNKT[static_cast<std::size_t>(j)]};
  return LINIE(el, p, 2, abstand, 0.0);
}

int mass_pkt(std::int64_t p1, std::int64_t p2, std::int64_t linie) {
  std::int64_t el = 0, p[2] = {p1, p2};
  return VERMAS(el, p, linie, 1, 0.0, 0);
}

// A vertical dimension at x from y1 to y2.
int senkrecht(double x, double y1, double y2, std::int64_t linie) {
  const std::int64_t a = punkt_bei(x, y1), e = punkt_bei(x, y2);
  if (a == 0 || e == 0) return 1;
  return mass_pkt(a, e, linie);
}

int oben_bemassen(double y_o, std::int64_t l8, std::int64_t l5) {
  const double x0 = S.STUE_X0, b = S.STUE_BREITE;
  const double u = S.STUE_UZ_OBEN, uy = S.STUE_UZ_OBEN_Y, uz = S.STUE_UZ_OBEN_Z, d = S.STUE_DECKE_OBEN;
  const std::int64_t art = S.STUE_ART;
  const double xe = art == 2 ? x0 : x0 - 0.5;
  const double xs = art == 1 ? x0 + b + 0.5 : art == 2 ? x0 : x0 + b;
  const int fall = oben_fall();
  double oben = 0;  // the beams' top under a slab
  switch (fall) {
    case 0: return senkrecht(xe, y_o, y_o + d, l8);
    case 1: case 6:
      if (senkrecht(xe, y_o, y_o + u, l8) != 0) return 1;
      oben = u;
      break;
    case 2: case 7:
      if (senkrecht(x0, y_o, y_o + u, l8) != 0) return 1;
      oben = u;
      break;
    case 3: case 8:
      if (senkrecht(xe, y_o, y_o + uy, l8) != 0) return 1;
      if (senkrecht(art == 2 ? x0 + b : x0, y_o + uy - uz, y_o + uy, l5) != 0) return 1;
      oben = uy;
      break;
    case 4: case 9:
      if (senkrecht(x0, y_o, y_o + uz, l8) != 0 || senkrecht(xe, y_o + uz - uy, y_o + uz, l5) != 0) return 1;
      oben = uz;
      break;
    default:
      if (senkrecht(xe, y_o, y_o + uy, l8) != 0) return 1;
      oben = uy;
      break;
  }
  return fall >= 6 ? senkrecht(xs, y_o + oben, y_o + oben + d, l8) : 0;
}

int unten_bemassen(double y_u, std::int64_t l8, std::int64_t l5) {
  const double x0 = S.STUE_X0, b = S.STUE_BREITE;
  bool li = true, re = true;
  unten_seiten(li, re);
  const double xe = li && re ? x0 - 0.5 : !li ? x0 : x0 + b;
  switch (S.STUE_UNTEN) {
    case 1: {
      const double u = S.STUE_UEZ, s = S.STUE_DECKE_UEZ;
      const double xs = li && re ? x0 + b + 0.5 : xe;
      if (senkrecht(S.STUE_UEZ_RICHTUNG == 2 ? x0 : xe, y_u, y_u - u, l8) != 0) return 1;
      return senkrecht(xs, y_u - u, y_u - u - s, l8);
    }
    case 2: return senkrecht(xe, y_u, y_u - S.STUE_DECKE_UNTEN, l8);
    case 3: return senkrecht(x0 - 0.45, y_u, y_u - S.STUE_FUNDAMENT, l8);
    default: break;
  }
  const std::int64_t r = S.STUE_UZ_RICHTUNG_UNTEN;
  if (r == 1) return senkrecht(xe, y_u, y_u - S.STUE_UZ_UNTEN, l8);
  if (r == 2) return senkrecht(x0, y_u, y_u - S.STUE_UZ_UNTEN, l8);
  const double uy = S.STUE_UZ_UNTEN_Y, uz = S.STUE_UZ_UNTEN_Z;
  if (uz > uy) {
    const double ob = y_u - (uz - uy);
    if (senkrecht(x0, y_u, ob, l8) != 0) return 1;
    return senkrecht(xe, ob, ob - uy, l8);
  }
  if (senkrecht(xe, y_u, y_u - uy, l8) != 0) return 1;
  return uy > uz ? senkrecht(li && !re ? x0 : x0 + b, y_u, y_u - uz, l5) : 0;
}

}  // namespace

int STUETZE_BEMASSEN() {
  std::int64_t la = 0, lb = 0;
  if (hilfslinie(la, 3, 4, -0.15) != 0 || hilfslinie(lb, 4, 5, -0.15) != 0) return 1;
  if (mass_pkt(S.STUE_PUNKT[3], S.STUE_PUNKT[4], la) != 0 || mass_pkt(S.STUE_PUNKT[4], S.STUE_PUNKT[5], lb) != 0)
    return 1;
  if (S.STUE_DARSTELLUNG != 1) return 0;
  std::int64_t l8 = 0, l5 = 0;
  if (hilfslinie(l8, 6, 7, -0.8) != 0 || hilfslinie(l5, 6, 7, -0.5) != 0) return 1;
  if (mass_pkt(S.STUE_PUNKT[6], S.STUE_PUNKT[7], l8) != 0) return 1;
  if (S.STUE_ART != 4 && oben_bemassen(S.STUE_PY[6], l8, l5) != 0) return 1;
  return unten_bemassen(S.STUE_PY[7], l8, l5);
}
