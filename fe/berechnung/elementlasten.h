// Line and area loads of the FE model as the solver takes them: a line load
// becomes a row of single loads placed on the mesh, an area load on a
// convex polygon element loads on the elements it covers completely, an
// area load on any polygon element loads on the covered elements and node
// loads for the partly covered ones; and the two element-load sections of
// the solver input. Element loads go to "el-last.da1", node loads to
// "lasten.da1" (FE_ARBEITSDATEIEN); the writer counts them. Results 0 done,
// 1 failed (the message has been shown; the writer gives up its input).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The line load from point p1 to point p2 (amplitudes q1, q2 in kN/m) as
// round(L / FE_LINIENLAST_ABSTAND) single loads at the middles of equal
// parts, each placed on the mesh within the catch distance fang. A part
// over no element is reported, marked and listed (kfe::lasten_ohne_element)
// and the others go on. arbeit goes unchanged to the placement.
int LINLAST(const double* px, const double* py, const std::int64_t& p1, const std::int64_t& p2, const double& q1,
            const double& q2, const double& fang, const std::int64_t& fhg, const std::int64_t& lastfall,
            const std::int64_t& einheit_lasten, const std::int64_t& arbeit);
// The area load on the convex polygon of points punkte[1..n], typed either
// way round: one element load (amplitude) for every mesh element whose
// corners all lie in it (catch distance fang). marke[1..npunkte] is the
// caller's work array. zaehler counts the records of el-last.da1, neloads
// the element loads.
int FLLAST(const double* px, const double* py, std::int64_t* marke, const std::int64_t* punkte,
           const std::int64_t& n, const std::int64_t& npunkte, const double& wert, const std::int64_t& lastfall,
           const std::int64_t& fhg, const std::int64_t& einheit_elementlasten, std::int64_t& zaehler,
           std::int64_t& neloads, const std::int64_t& typ, const double& fang);
// The area load on any polygon of points punkte[1..n], typed either way
// round: an element load for every element inside it, the covered area
// times the amplitude at the centroid of the covered part onto the corners
// of every element partly under it. status 0 / 1.
void FLLAST3(const double* px, const double* py, const std::int64_t* punkte, const std::int64_t& n,
             const double& wert, const std::int64_t& lastfall, const std::int64_t& fhg,
             const std::int64_t& einheit_elementlasten, const std::int64_t& einheit_lasten, std::int64_t& zaehler,
             std::int64_t& neloads, const std::int64_t& typ, std::int64_t& status);
// The self-weight section: one line per mesh element with a unit weight
// above 0, numbered among all mesh elements.
int EIGENGEWICHT_SCHREIBEN(const std::int64_t& einheit);
// The element-load section from the `anzahl` records of el-last.da1 whose
// key is `schluessel` (310).
int ELEMENTLASTEN_SCHREIBEN(const std::int64_t& anzahl, const std::int64_t& einheit_elementlasten,
                            const std::int64_t& einheit, const std::int64_t& schluessel);

namespace kfe {
// A single load, or the part of a line load, that lay over no element and
// is missing from the solver input: kind 1 single load, 2 line load.
struct LastOhneElement {
  std::int64_t art = 1, lastfall = 1;
  double x = 0, y = 0, wert = 0;
};
// The loads left out by the current writer run; the writer empties the
// list before its load pass.
extern std::vector<LastOhneElement> lasten_ohne_element;
void last_ohne_element(std::int64_t art, std::int64_t lastfall, double x, double y, double wert);
// The text of the warning box listing them (Latin-1, lines separated by
// "\n"); "" when the list is empty.
std::string lasten_ohne_element_text();
// Shows that box when loads were left out. true: none was, the input is
// complete and may be reported as written successfully.
bool lasten_ohne_element_melden();
// The area load just read into FEP_AKTUELL (kind 3 any polygon, 4 convex)
// in load case lastfall for a solver input writer: refused with "doppelte
// Punkte sind nicht erlaubt, Flächenlasten" when two of its points lie
// closer than 0.001; kind 3 shared out by FLLAST3 (a polygon it cannot
// share out is drawn), kind 4 by FLLAST within fang; element loads of type
// typ in direction fhg, counted in zaehler and neloads; then its record in
// the load record file on unit str. px, py [1..] the point field. 0; 1
// failed (message shown).
int flaechenlast_verteilen(const double* px, const double* py, std::int64_t lastfall, std::int64_t fhg,
                           std::int64_t typ, double fang, std::int64_t str, std::int64_t& zaehler,
                           std::int64_t& neloads);
}  // namespace kfe
