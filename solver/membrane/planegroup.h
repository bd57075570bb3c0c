// Pieces the plane element groups share (the isoparametric family, type 2,
// and the hybrid family, type 17): the listing of the group header and of
// the stress pages, the refusal of a header word, the element loads of the
// read phase, the connection of an element's nodes to the equations and
// coordinates, and the group's keys in the model database.
#pragma once
#include <cstdint>
#include <string>

namespace plgroup {

// Group header echo; `isoparametric` adds the blank lines and the block of
// degenerated elements of type 2.
void group_echo(bool isoparametric);
// Page heading of the stress listing with `blanks` empty lines after the
// coordinate-system line; `titles` the column titles of the material model
// (none for a model without a heading).
void stress_page(const char* titles, int blanks);
// " Elementgruppe g: word = v nicht zulaessig (range)" on the protocol; 1.
int refuse_word(const char* word, int value, const char* range);

// Words of a group's arrays that the read phase fills and stores.
struct Arrays {
  int ne = 0, nd = 0, nn = 0, nl = 0;
  std::int64_t mat = 0;  // material constants, nmat reals
  std::int64_t nmat = 0;
  std::int64_t lm = 0, xy = 0, matno = 0, thick = 0, nnode = 0, eltdisp = 0, nodes = 0, kind = 0;
  std::int64_t lel = 0, lhist = 0, lval = 0, liter = 0, ltype = 0;
};

// Element e's equation numbers and coordinates from its nodes (count of
// them), cleared over nd entries first. Result 0, or 1 after a message for
// a node outside the model or a degree-of-freedom code above MAXNDF.
int connect(std::int32_t* a, const Arrays& g, int e, const int* nodes, int count);
// Element line of the listing.
void echo_element(int e, int nnode, int mat, double thick, const int* slots, int nslots);
// The group's element loads from reader slot 1 (types 1 and 2), echoed in
// the layout of the family.
int read_element_loads(std::int32_t* a, const Arrays& g, bool isoparametric);
// Keys b+1..b+8 of the group in the model database.
int store_keys(std::int32_t* a, const Arrays& g);
// Element heading of the read phase.
void echo_element_heading(int nn, bool closing_blank);

}  // namespace plgroup
