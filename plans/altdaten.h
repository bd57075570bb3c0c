// Conversion of plans written by older data versions, run once on the fields
// just read (PLAN_ALTDATEN_ANPASSEN, declared in plans/planlesen.h).
//
// Most steps only rewrite rows of the element field. Where a step needs the
// routines of an element class (hatches, FE loads, bending shapes, laying
// lines, the bar schedule, meshes, FE data), it calls them through the table
// kplan::ALTDATEN, which the owning subsystem fills at start-up. An empty
// entry never stops the reading: the step then does what the rows alone
// allow, or nothing (noted beside each entry).
#pragma once
#include <cstdint>
#include <string_view>

namespace kplan {

struct altdaten_t {
  // Hatch of the old storage format: reads row n into CSCHI4 (point numbers
  // and their count). 0 done. Empty: the point numbers are taken from the
  // rows (columns 7-11 of the head, 5-13 of each continuation row, up to the
  // first number that is not positive).
  int (*schlesalt)(std::int64_t n) = nullptr;
  // FE load of the old row layout: read it, delete it, and store the load
  // just read anew (row out). 0 done. Empty (any of the three): the load is
  // rewritten into the current layout from its rows.
  int (*feplesalt)(std::int64_t n) = nullptr;
  int (*feploealt)(std::int64_t n) = nullptr;
  int (*fepein)(std::int64_t& n) = nullptr;
  // Bending shape of row n read and its geometry computed: start-leg kind,
  // value of the first leg, first and second shape point. 0 done. Empty: the
  // extracts of old plans keep their text offsets.
  int (*biegeform)(std::int64_t n, std::int64_t& anfangsart, double& schenkel1, double& x1,
                   double& y1, double& x2, double& y2) = nullptr;
  // Laying line of row n read and its geometry computed: the laying factor,
  // the length from the start point to the end point on its base line. 0
  // done. Empty: positioning marks of old plans stay as they are.
  int (*verlegelinie)(std::int64_t n, double& faktor) = nullptr;
  // Count of the bar-schedule position pos (its elements recounted). 0 done.
  // Empty: nothing.
  int (*sl_pos_anzahl)(std::int64_t pos, std::int64_t& anzahl) = nullptr;
  // Recount of the whole bar schedule, lap lengths of the current mesh
  // type, conversion of the FE data of old plans. Empty: nothing.
  void (*sl_anzahlen_aktualisieren)() = nullptr;
  void (*matte_stoss)() = nullptr;
  void (*updatefekleinerv12)() = nullptr;
  // Information box (8-bit text). Empty: W_INFO_BOX.
  void (*info_box)(std::string_view text) = nullptr;
};
extern altdaten_t ALTDATEN;

}  // namespace kplan
