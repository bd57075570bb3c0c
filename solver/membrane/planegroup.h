// Pieces the plane element groups share (the isoparametric family, type 2,
// and the hybrid family, type 17): the listing of the group header and of
// the stress pages, the refusal of a header word, the element loads of the
// read phase, the connection of an element's nodes to the equations and
// coordinates, and the group's keys in the model database.
#pragma once
#include <cstdint>
#include <string>

#include "solver/root/elements.h"
#include "solver/root/protocol.h"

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
// The words of a group of the wall families (S4, hybrid), whose layouts
// name them alike.
template <class WallLayout>
Arrays wall_arrays(const WallLayout& L, std::int64_t set_values) {
  Arrays g;
  g.ne = L.numel;
  g.nd = L.nd;
  g.nn = L.nmax;
  g.nl = L.nload;
  g.mat = L.mat;
  g.nmat = set_values * L.nset;
  g.lm = L.lm;
  g.xy = L.xy;
  g.matno = L.matno;
  g.thick = L.thick;
  g.nnode = L.nnode;
  g.eltdisp = L.eltdisp;
  g.nodes = L.nodes;
  g.kind = L.kind;
  g.lel = L.lel;
  g.lhist = L.lhist;
  g.lval = L.lval;
  g.liter = L.liter;
  g.ltype = L.ltype;
  return g;
}

// How a family reads and lists its element loads: the types it takes
// (1..max_type), the reals of a load of a type (1 or 2), the refusal of a
// load it has no vector for (1 after its message; g.nnode the node counts
// of the elements), the listing lines before load j's line, and the gap
// before and width of the values in that line.
struct LoadInput {
  int max_type = 2;
  int (*values)(int type) = nullptr;
  int (*refused)(const std::int32_t* a, const Arrays& g, int j, int iel, int type) = nullptr;
  void (*heading)(int j, int type) = nullptr;
  const char* gap = "   ";
  int width = 10;
};
// The group's element loads from reader slot 1: per load its element,
// history, type, iteration flag and values, into the load arrays (two
// reals a load), listed when the run lists its input. Result 0, or 1.
int read_loads(std::int32_t* a, const Arrays& g, const LoadInput& in);
// The same for the plane families (types 1 and 2, two values), echoed in
// the layout of the family.
int read_element_loads(std::int32_t* a, const Arrays& g, bool isoparametric);
// Keys b+1..b+8 of the group in the model database (when the run keeps
// one).
int store_keys(std::int32_t* a, const Arrays& g);
// True when the element-load selector skips a load of this iteration flag
// (selector 0 skips flag 1, selector 1 skips every other flag).
bool select_skips(int iter);
// The load-factor word of `load` from the history at the current step.
void set_factor(const std::int32_t* a, int history);
// Element heading of the read phase.
void echo_element_heading(int nn, bool closing_blank);

// Stress phases of an element group: the print switch and, while it is on
// and npar(11) asks for it, the element number lines with a page heading
// (`page`) every `page_lines` lines. The plane families' switch is on in
// phases 4 and 8, in phase 3 with output at every iteration, and their
// pages hold 60 - npar(6)^2 lines.
class StressLines {
 public:
  explicit StressLines(void (*page)());
  StressLines(void (*page)(), int iprint, int page_lines);
  int iprint = 0;
  void element(int e);

 private:
  void (*page_)();
  int page_lines_ = 0;
  int lines_ = 0;
};
// The current initial strains of element e (2 reals per element from word
// eps_base): recomputed from the element loads (`loads`, the group's loads
// by element, built once a pass) unless the load-vector routine froze
// them. Result 0 or 1.
int initial_strains(std::int32_t* a, const Arrays& g, const detail::elgroup::LoadsByElement& loads,
                    std::int64_t eps_base, int e, double* eps0);

// The element of an element load as the load pass assembles it (nf
// freedoms a node).
struct Loaded {
  const std::int32_t* lm = nullptr;
  const std::int32_t* nodes = nullptr;
  int nnode = 0;
  int nf = 2;
};
// The words the load pass reads: ne elements, nl loads, the freedom codes
// and the load arrays.
inline Arrays load_words(int ne, int nl, std::int64_t eltdisp, std::int64_t lel, std::int64_t lhist,
                         std::int64_t lval, std::int64_t liter, std::int64_t ltype) {
  Arrays g;
  g.ne = ne;
  g.nl = nl;
  g.eltdisp = eltdisp;
  g.lel = lel;
  g.lhist = lhist;
  g.lval = lval;
  g.liter = liter;
  g.ltype = ltype;
  return g;
}
// Checks the loaded element of load j (1-based); 1 after a message.
int loaded_element(const Arrays& g, int j, int e);
// Assembles element load vector pe (factor of the load's history, the
// group's degree-of-freedom codes, support reactions).
int add_element_load(std::int32_t* a, const Arrays& g, const Loaded& x, const double* pe);
// Values of element load j.
void load_values(const std::int32_t* a, const Arrays& g, int j, double* val);
// Loads phases 6 and 7 of an element group (the plane families, the plate,
// the layered plate): every load the element-load selector takes; fetch(e,
// loaded) prepares element e, form(ltype, val, pe) its load vector (at
// most 50 values).
template <class Fetch, class Form>
int element_load_pass(std::int32_t* a, const Arrays& g, Fetch&& fetch, Form&& form) {
  double pe[50];
  for (int j = 1; j <= g.nl; ++j) {
    const int iter = a[g.liter + j - 1];
    if (select_skips(iter)) continue;
    const int e = a[g.lel + j - 1];
    if (loaded_element(g, j, e) != 0) return 1;
    Loaded x;
    if (fetch(e, x) != 0) return 1;
    set_factor(a, a[g.lhist + j - 1]);
    double val[2];
    load_values(a, g, j, val);
    if (form(a[g.ltype + j - 1], val, pe) != 0) return 1;
    if (add_element_load(a, g, x, pe) != 0) return 1;
  }
  return 0;
}

// Element cards of a group with their generation rule: the first card must
// be element 1's (else `missing` and the number of the card read go to the
// protocol); an element without a card of its own repeats the card before
// it, moved on by `advance`; the next card is read once its element is
// reached. `read(card)` and `build(e, card)` give 0, or 1 after a message.
template <class Card, class Read, class Build, class Advance>
int generate_elements(int numel, const char* missing, Read read, Build build, Advance advance) {
  if (numel <= 0) return 0;
  Card card, cur;
  if (read(card) != 0) return 1;
  if (card.n != 1) {
    detail::prot(detail::FreeLine(missing) << card.n);
    return 1;
  }
  for (int e = 1;; ++e) {
    if (card.n == e) cur = card;
    if (build(e, cur) != 0) return 1;
    if (e == numel) return 0;
    advance(cur);
    if (card.n < e + 1 && read(card) != 0) return 1;
  }
}

}  // namespace plgroup
