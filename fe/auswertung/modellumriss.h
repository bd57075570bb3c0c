// The outline of the loaded model (the sides of exactly one element of a
// group, lines of line elements, beam bodies, plate springs, two-level
// elements) and the rotation of the view; the node orders by which the
// outline and the system lines visit an element's nodes.
#pragma once
#include <cstdint>
#include <vector>

// Outline of the groups to plot at the node plot coordinates xp, yp; the
// arrays are the model's, entry k at [k]. `flags` goes on to SYLIN12 (bit
// 0 deformed). 0 drawn, 1 failed (what was drawn stays).
int UMRISS(const double* xp, const double* yp, const std::int64_t* gpoint, const std::int64_t* ipoint,
           const std::int64_t* inz, const std::int64_t* gruppen, const std::int64_t& flags);

// The picture axes for the view point (dx, dy, dz): m[0..2] the picture x
// axis, m[3..5] the picture y axis (unit vectors in model space); for the
// zero direction the identity (m[6..8] = (0, 0, 1)). Always 0.
int DREHMATRIX(double* m, const double& dx, const double& dy, const double& dz);

namespace kausw {
using I8 = std::int64_t;

// The 13 node orders: positions in an element's node list, 0 = no node.
inline constexpr int kMusterLaenge = 25;
extern const I8 kUmrissMuster[14][kMusterLaenge];

// The order an element of solver type `typ` with `nn` nodes is visited in
// (1..13; 0 = the node count has no order), and whether the last point
// joins the first. `vorige` is the order of the element visited before (0
// at the start); the outline and the system lines differ for some types.
struct Umrissform {
  int muster = 1;
  bool geschlossen = false;
};
enum class Zeichnung { Umriss, Systemlinien };
Umrissform umrissform(I8 typ, I8 nn, int vorige, Zeichnung z);

// The outline's sides of one group: for every node the larger nodes it
// shares a side with and how many elements list that side. The lists grow,
// so no side is lost however many neighbours a node has.
class KNOTEN_NACHBARN {
 public:
  explicit KNOTEN_NACHBARN(I8 knoten) : n_(static_cast<std::size_t>(knoten + 1)) {}
  void seite(I8 a, I8 b);
  // Calls f(i, j) for every side of exactly one element, i ascending, then
  // in the order the sides were first met.
  template <typename F>
  void einfache_seiten(F f) const {
    for (std::size_t i = 1; i < n_.size(); ++i)
      for (const auto& [j, c] : n_[i])
        if (c == 1) f(static_cast<I8>(i), j);
  }
  void leeren() {
    for (auto& l : n_) l.clear();
  }

 private:
  std::vector<std::vector<std::pair<I8, I8>>> n_;
};

// The FEDTAPE record of element e (1-based within its group) of group g:
// the records run over the elements of the spring (15) and type-24 groups
// in group order. 0 when g is not such a group.
I8 feder_satz(I8 g, I8 e);

// A two-level element (type 7) at the plot points: the first half of its
// nodes in the order as they are, the second half shifted by (ox, oy), back
// to its first node; one polyline.
void zweistufig(const double* xp, const double* yp, const I8* inz, I8 ipos, I8 nn, const I8* muster, double ox,
                double oy);

// The rectangle of a plate spring at the plan point (x, y): length l along
// the angle (radians), half width w across; 5 points, closed.
void feder_rechteck(double x, double y, double l, double winkel, double w, double* rx, double* ry);
}  // namespace kausw
