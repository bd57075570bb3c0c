// The element-group frame: the entry each element family runs for every
// group and phase (phase code, npar and group number in `el`). A family
// gives only what differs: its group head (`Head`), the layout of its block
// and its phase entries (`Phases`); set-up, storage check, dispatch, the
// element loop of the matrix phases and the tags on failure are the frame's.
#pragma once
#include <cstdint>
#include <initializer_list>

#include "solver/root/assembly.h"
#include "solver/root/blocks.h"
#include "solver/root/elements.h"
#include "solver/root/listfmt.h"
#include "solver/root/protocol.h"
#include "solver/root/renumber.h"
#include "solver/root/results.h"
#include "solver/root/stopreq.h"

namespace detail::elgroup {

// What the phase 1 set-up of a family differs in. Phase 1 runs, in this
// order: `header` when `header_first`; the record length of the result
// records and the node and element counts of the run; the group head of the
// listing (`echo`, when listed); "Materialmodel m nicht definiert" unless
// `model_known`; `header` (unless first); `complete` (npar(9) and the
// family's own words); the group's model-database keys. Later phases run
// `header` alone.
struct Head {
  int record_bytes = 0;
  int max_nodes = 0;            // most nodes of an element
  void (*echo)() = nullptr;
  bool model_known = true;
  int (*header)() = nullptr;    // checks (or fixes) the header words: 0, or 1 after a message
  bool header_first = false;
  int (*complete)() = nullptr;  // 0, or 1 after a message
  int keys = 9;
  const char* no_room = nullptr;  // the family's own message for a block that does not fit
};
// The set-up above. Result 0, or 1 after a message.
int set_up(const Head& h);

// The phase entries of a family; an empty entry does nothing.
template <class Layout>
struct Phases {
  using Pass = int (*)(std::int32_t* a, const Layout& L);
  const char* tag = "";                               // the phase driver's tag
  void (*begin)(const Layout& L) = nullptr;           // at the start of every phase
  int (*prepare)(std::int32_t* a, int phase) = nullptr;  // before the entries of phases 2 to 8
  Pass read = nullptr;       // 1 (and, with `read_otherwise`, every phase code not named here)
  Pass stiffness = nullptr;  // 2
  Pass stresses = nullptr;   // 3, 4, 8, with the result records of the pass
  Pass mass = nullptr;       // 5
  Pass damping = nullptr;    // 6
  Pass loads = nullptr;      // 7
  // 9: the renumbering table from the node counts and node lists of the
  // group's elements
  int (*renumber)(std::int32_t*, std::int32_t*, std::int32_t*, const std::int32_t*, const std::int32_t*) = OPTI_EL;
  std::int64_t Layout::*counts = nullptr;
  std::int64_t Layout::*nodes = nullptr;
  bool read_otherwise = true;
};

// The phase driver. Result 0, or 1 after a message and the driver's tag.
template <class Layout>
int dispatch(std::int32_t* a, const Layout& L, const Phases<Layout>& f) {
  trace(f.tag);
  if (f.begin) f.begin(L);
  const int phase = el.ind;
  if (phase >= 2 && phase <= 8 && f.prepare && f.prepare(a, phase) != 0) return fail(f.tag);
  auto run = [&](typename Phases<Layout>::Pass p) { return p ? p(a, L) : 0; };
  int rc = 0;
  switch (phase) {
    case 1: rc = run(f.read); break;
    case 2: rc = run(f.stiffness); break;
    case 3: case 4: case 8: rc = f.stresses ? mom_pass([&] { return f.stresses(a, L); }) : 0; break;
    case 5: rc = run(f.mass); break;
    case 6: rc = run(f.damping); break;
    case 7: rc = run(f.loads); break;
    case 9:
      if (f.counts) rc = f.renumber(a + dim.w[43], a + dim.w[44], a + dim.w[45], a + L.*f.counts, a + L.*f.nodes);
      break;
    default: rc = f.read_otherwise ? run(f.read) : 0; break;
  }
  if (rc != 0) return fail(f.tag);
  return 0;
}

// The family entry: set-up, the layout of the block from the first free
// word, the storage check, then `place` (the family's own words outside
// the block; 1 after its message ends the entry as it stands) and the
// phase driver. Result 0, or 1 after a message and `tag`.
template <class Layout>
int run_group(std::int32_t* a, const char* tag, const Head& h, Layout (*layout)(std::int64_t),
              int (*driver)(std::int32_t* a, const Layout& L), int (*place)(std::int32_t* a, Layout& L) = nullptr) {
  trace(tag);
  if (set_up(h) != 0) return fail(tag);
  Layout L = layout(dim.nfree);
  if (set_group_extent(L.end) != 0) {
    if (!h.no_room) return fail(tag);
    prot(h.no_room);
    return 1;
  }
  if (place && place(a, L) != 0) return 1;
  if (driver(a, L) != 0) return fail(tag);
  return 0;
}

// Element e as restored from the group store: 0 when `intact` (its counts
// and material set within the group's), else 1 after "Elementdaten
// beschaedigt, Element e" (the loops would read past the group's arrays).
int restored(int e, bool intact);

// The vectors a stress pass works on: displacements, internal forces,
// support reactions and the support numbers of the nodes.
struct StressVectors {
  const double* U;
  double* Fint;
  double* RS;
  const std::int32_t* suppno;
};
inline StressVectors stress_vectors(std::int32_t* a) {
  return {wv::real(a, dim.w[10]), wv::real(a, dim.w[8]), wv::real(a, dim.w[42]), a + dim.w[41]};
}

// One key of a group's block in the model database: `count` values from
// word `word` on, 8-byte reals or 4-byte words.
struct Key {
  int key = 0;  // offset from the group's first key
  std::int64_t word = 0;
  std::int64_t count = 0;
  bool reals = false;
};
// The tail of a read phase: the keys in the order given, when the run keeps
// a model database (modex 0 or 1). Result 0, or 1 after a message.
int store_keys(const std::int32_t* a, std::initializer_list<Key> keys);

// The element loop of the matrix phases (stiffness, mass, damping): every
// element e = 1..ne is fetched (0, or 1 after a message; a family with
// history blocks reads them here, so that their stream stays in step),
// one none of whose nf-per-node equations takes part in the pass is passed
// over, and body(e, x) forms and assembles the others.
template <class Elem, class Fetch, class Body>
int element_loop(int ne, int nf, Fetch&& fetch, Body&& body) {
  Elem x{};
  for (int e = 1; e <= ne; ++e) {
    sulmsys.element = e;
    if (stopreq::aborted()) return 1;
    if (fetch(e, x) != 0) return 1;
    if (!numasm::active(x.lm, nf * x.nnode)) continue;
    if (body(e, x) != 0) return 1;
  }
  return 0;
}

}  // namespace detail::elgroup
