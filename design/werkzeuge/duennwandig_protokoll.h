// The protocol of a run of the thin-walled section kernel: "schubmpq.erg" in
// the working folder (the open project file's, kplan::arbeitsordner),
// replaced at every run, read by the user only.
// The kernel gathers its lines while it runs (the steps below, in file
// order) and the file is written when the run ends, also when it stops
// with a message (the file then ends where the run stopped).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kdw::protokoll {

// Off: runs gather and write nothing (a measurement of the kernel alone).
inline bool ein = true;
// Starts gathering for a run (nothing is gathered outside a run).
void beginnen();
// Writes what was gathered into the file (whole or not at all) and ends the
// run. 0 written, 1 the file could not be written (errno its reason; the
// old file and the run's results stand).
int schreiben();
bool aktiv();
// The gathered lines (for the tests).
const std::vector<std::string>& zeilen();
// The file's path: the working folder and "schubmpq.erg".
std::string pfad();

// Heading, counts, elements, points, load sets, parameters; the heading of
// the cell search.
void eingabe();
// One cell found: the closing element and point, the path records j..k of
// the cell, the new temporary point and the signed area.
void zelle(std::int64_t element, std::int64_t punkt, std::int64_t j, std::int64_t k, std::int64_t neu,
           double flaeche);
// The cell count; with cells the system of the circulating flows (a and b
// as they were before the solution, column by column with leading
// dimension ld), the flows when solved, the resulting flows per element and
// the temporary points.
void zellen_ende(const double* a, const double* b, std::int64_t ld, bool geloest);
// Second moments per element, centroid, torsion constants, second moments
// of the section, the distances r_t.
void querschnittswerte();
// The element the warping starts from.
void anfangselement(std::int64_t element);
// The mean warping about the centroid; warping-free or the basic and main
// warping ordinates with the warping moments (called before the shear
// centre moves them).
void grundverwoelbung(bool woelbfrei);
// Shear centre; the main warping about it and C_M unless warping-free; the
// points about the principal axes.
void schubmittelpunkt(bool woelbfrei);
// Resultants about the principal axes, bending stresses, static moments
// and shear stresses.
void spannungen();

}  // namespace kdw::protokoll
