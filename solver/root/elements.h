// Element groups: reading them (ELCAL), the element-group stores written as
// record chains (SQPUT/SQGET), and the element dispatcher ELEMNT, which
// calls the entry of the group's element family by the element type npar(1).
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

// Entry of an element family: the whole work vector; it reads the phase
// code, npar and the group number from `el`. Result 0, or 1 after its tag.
using element_family_entry = int (*)(std::int32_t* a);

// The family entries by element type (1..29); the families fill their
// entries at start-up (2 SCHEIBE0, 12 BTHII0, 13 DKT0, 15 PLFED0, 16 S4_0,
// 17 H4_0, 19 DKLAY0). A family type whose entry is empty is reported as
// not implemented in this version.
struct element_families_t {
  std::array<element_family_entry, 30> entry{};
};
extern element_families_t ELEMENT_FAMILIES;

// Reads all element groups (phase 1) and writes the element-group stores.
int ELCAL(std::int32_t* a);
// Dispatches the current group by npar(1).
int ELEMNT(std::int32_t* a);
// Record chain of n elements of w bytes in records of at most m bytes.
int SQPUT(const void* array, int n, int m, int unit, int w);
// Reads a record chain; n receives the stored count. capacity_bytes, when
// not negative, bounds what may be read into the array (a longer chain is
// refused).
int SQGET(void* array, int& n, int m, int unit, int w, std::int64_t capacity_bytes = -1);
// One unformatted record of max(count, 0) bytes.
int SQWRITE(const void* bytes, int count, int unit);
int SQREAD(void* bytes, int count, int unit);

namespace detail::elgroup {

constexpr int kChainRecord = 512;  // record limit of the element-group stores

// Rewinds the element-group stores (units 1 and 29) and the beam family's
// stores (31, 32; only 31 in the renumbering pass).
void rewind_stores(bool renumbering_pass);
// Reads the next group (control chain into npar, element data to nfree).
// Result 0, or 1 after a message and "<ROOT> ELGROUP".
int read_next(std::int32_t* a);
// For a family in phase 1: when modex is 0 or 1, takes the next free
// model-database key as the current group's first key, advances it by
// `keys` and stores npar there. Result 0 or 1.
int start_block(int keys);
// Storage check of a family: group data start = nfree, end as given; sets
// the group length (word 38) and clears the material length (word 39).
// Result 0, or 1 after ERROR (message 3 in phase 1, else 4).
int set_group_extent(std::int64_t end);
// Equation numbers of element e's nodes (count of them) for the group's
// freedom codes (ncodes model freedom numbers, 0 = not connected): entry
// ncodes k + f of lm := |ID| of freedom codes[f] of node k (0 for code 0).
// Result 0, or 1 after " ERROR Element e: Knoten n nicht zwischen 1 und
// numnp" or " ERROR Vektor eltdisp, Verbindung lokale / globale
// Freiheitsgrad, Elementgruppe g" for a code above MAXNDF.
int node_equations(const std::int32_t* a, int e, const int* nodes, int count, const std::int32_t* codes, int ncodes,
                   std::int32_t* lm);
// The material sets of a group from reader slot 1: per set its number
// (1..nsets) and nvalues reals; set k goes to the words base + 2 nvalues
// (k - 1) on. take(k, values) checks and lists each set (0, or 1 after a
// message). Result 0, or 1.
int read_sets(std::int32_t* a, std::int64_t base, int nsets, int nvalues, int (*take)(int, const double*));
// The nvalues reals of one material set from reader slot 1, noting the
// input line of each for the checks below (read_sets reads its sets so).
// Result 0, or 1 after the reader's message.
int read_set_values(double* values, int nvalues);
// Values no material or section can have, refused at input with the line
// they stand in: "ERROR Materialsatz k: <what> v nicht zulaessig
// (<range>), Eingabezeile n". A modulus (Young's, shear) must be above 0; Poisson's ratio
// of an isotropic material lies above -1 and at most 0.5. c is the value's
// place (0-based) in the set just read by read_set_values. Result 0, or 1
// after the message.
int check_modulus(int set, const double* values, int c, const char* what);
int check_poisson(int set, const double* values, int c);
// A section value (area, moment of inertia) or a shear modulus that may be
// 0 but never below.
int check_not_negative(int set, const double* values, int c, const char* what);
// The thickness of element e (on the element line just read) must be above
// 0: "ERROR Element e: Dicke t nicht zulaessig (> 0), Eingabezeile n". Result 0,
// or 1 after the message.
int check_thickness(int e, double t, const char* what = "Dicke");
// n reals of the work vector from word w (8-byte reals at any word) under
// model-database key `key` of handle h. Result 0, or 1 after a message.
int put_reals(const std::int32_t* a, std::int64_t w, std::int64_t n, int key, int h);
// Fills the group-pass table of the numerics (done at start-up).
void install_pass_hooks();
// Factor of load history h at the current step from the factor table of
// the work vector a; 0 outside the table (the element-load passes).
double history_factor(const std::int32_t* a, int h);
// A group's element loads by element, listed once a pass from their
// element numbers (lel[0 .. nl - 1]): the load numbers j (1..nl) of
// element e in their input order, so that a pass over the elements finds
// each one's loads without looking through all the others' (a look through
// all of them for every element grew with the square of the model). An
// element number outside 1..elements names no element of the group and is
// left out; an empty list (no loads, or the set-up phase) has none.
class LoadsByElement {
 public:
  LoadsByElement() = default;
  LoadsByElement(const std::int32_t* lel, std::int64_t nl, std::int64_t elements);
  std::span<const std::int32_t> of(std::int64_t e) const;

 private:
  std::vector<std::int64_t> first_;  // [e - 1] .. [e]: element e's place in loads_
  std::vector<std::int32_t> loads_;
};
// The head of an element line from reader slot 1: element number n
// (1..ne), node count or element kind (lo..hi), material set (1..nsets)
// and node increment (0..number of nodes, 0 meaning 1). Result 0, or 1.
int read_line_head(int& n, int& count, int lo, int hi, int& mat, int& inc, int ne, int nsets);
// Lays a group's element-load arrays out from word w for nl loads
// (element numbers, history numbers, `value_words` words of values a load,
// iteration flags, types) into L.lel .. L.ltype; returns the word behind
// them.
template <class GroupLayout>
std::int64_t lay_out_loads(GroupLayout& L, std::int64_t w, std::int64_t nl, std::int64_t value_words = 4) {
  L.lel = w;
  L.lhist = L.lel + nl;
  L.lval = L.lhist + nl;
  L.liter = L.lval + value_words * nl;
  L.ltype = L.liter + nl;
  return L.ltype + nl;
}

}  // namespace detail::elgroup
