// The node-load and spring sections that every solver input writer shares
// (plates and membranes, layered plates, folded plates, the plane frame):
// the load histories with their summed node loads from "lasten.da1", a
// single load inside a mesh element passed on to its corners, the spring
// group from "el-fed.da1", and the support codes of a node.
//
// Arrays are passed as their first element and used from index 1 on (a
// vector of n + 1 elements); the node numbering is the writer's table of
// one entry per point [1..500000], 0 for a point that is no node.
#pragma once
#include <cmath>
#include <cstdint>

// The load-history blocks and node-load lines from the R records of
// "lasten.da1" (R = FE_ARBEITSDATEIEN.knotenlasten): per history u, per
// degree of freedom 1..nfhg, the loads of each node summed, a line for each
// sum but one that is the rounding of loads cancelling each other
// (kfe::ausgeloescht). punkte, fhg, lastfaelle, werte [1..R]
// receive the records; faktoren [1..nlstep] and summen [1..m] are work
// space. zeilen: the number of node-load lines. nur_zaehlen: count only,
// write nothing. 0; 1 when a record cannot be read, a line not written, or
// a record's point has no node (then a marker at the point).
int PRKNLAST(std::int64_t* punkte, std::int64_t* fhg, std::int64_t* lastfaelle, double* werte, double* faktoren,
             double* summen, const std::int64_t& einheit_lasten, const std::int64_t& einheit_eingabe,
             const std::int64_t& nlstep, const std::int64_t& m, const std::int64_t& nfhg, std::int64_t& zeilen,
             const bool& nur_zaehlen, const std::int64_t* knotennummern);

// The single load (x, y) inside a mesh element: the first element (row
// order) whose counter-clockwise edges all pass the test within tol takes it,
// distributed to its corners by FETFLL. px, py [1..] the point field.
// ausserhalb 0 distributed, 1 no element under the point (a marker there and
// "Einzellast liegt über keinem Element" on the message line). 0; 1 when the
// distribution failed.
int EINZELLAST_IN_ELEMENT(const double* px, const double* py, const double& x, const double& y, const double& tol,
                          const std::int64_t& fhg, const std::int64_t& lastfall, const double& wert,
                          const std::int64_t& einheit_lasten, const std::int64_t& einheit2, std::int64_t& ausserhalb);

// The force at (xp, yp) inside the element of row `zeile` (ecken 3 or 4,
// corners[1..ecken] point numbers) onto its corners as node-load records.
// A corner's share below kfe::kAnteilRauschen of the force is the rounding
// of the shape functions (a force at a corner) and goes as 0; the corner of
// the largest share takes what is left, so the shares make the force.
// status 0; 1 for a degenerate element or a failed write.
void FETFLL(const std::int64_t& ecken, const double* px, const double* py, const double& xp, const double& yp,
            const std::int64_t* ecken_punkte, const std::int64_t& fhg, const std::int64_t& lastfall,
            const double& kraft, const std::int64_t& zeile, const std::int64_t& einheit_lasten,
            const std::int64_t& unbenutzt, std::int64_t& status);

// The spring group from the s records of "el-fed.da1". punkte and the five
// real arrays [1..s] receive the records. A wall's springs (scheibe: the
// records' first two values x and y) act on the wall's two directions. 0;
// 1 on a read or write error or a spring whose point has no node (a marker
// at the point).
int PRFEDER(std::int64_t* punkte, double* vertikal, double* dreh_x, double* dreh_y, double* breiten,
            double* winkel, const std::int64_t& einheit_federn, const std::int64_t& einheit_eingabe,
            const std::int64_t& s, const std::int64_t* knotennummern, bool scheibe = false);

// aus[1..3] = the three support codes of node k: aus[j] = tabelle[k + (j - 1) * m]
// (the table's three columns of m entries one after the other).
void IDLAGER(const std::int64_t* tabelle, std::int64_t* aus, const std::int64_t& m, const std::int64_t& k);

namespace kfe {
// A corner's share of a single load, relative to the load, that is no
// share: the shape functions' rounding of a load at a corner stays below it
// (1e-8 on surveyed coordinates of millions of metres in 0.2 m elements,
// 1e-7 on tens of millions in 5 cm ones).
inline constexpr double kAnteilRauschen = 1e-6;
// Whether the sum of loads at one node, `betraege` the sum of their
// magnitudes, is only the rounding of loads that cancel each other (a load
// and its opposite): such a sum is no load and gets no line. Any other sum,
// however small, is a load the user gave and reaches the solver.
inline bool ausgeloescht(double summe, double betraege) { return !(std::abs(summe) > 1e-12 * betraege); }

// The two sections with their work space taken here: what every writer
// calls. knotenlasten_abschnitt runs PRKNLAST (count only when nur_zaehlen).
int knotenlasten_abschnitt(std::int64_t nlstep, std::int64_t knoten, const std::int64_t* knotennummern,
                           bool nur_zaehlen, std::int64_t& zeilen);
int federn_abschnitt(std::int64_t federn, const std::int64_t* knotennummern, bool scheibe = false);
}  // namespace kfe
