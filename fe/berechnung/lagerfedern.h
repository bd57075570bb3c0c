// Supports of the FE mesh for the solver input: fixed directions become
// fixity marks of the FE nodes (the support codes of the node table),
// elastic directions spring records in "el-fed.da1" (the spring group). A
// line support finds its FE nodes within the catch distance and gives each
// its share of the length.
//
// Fixity marks: three columns of m entries one after the other, 1-based:
// entry (d, k) at fest[k + (d - 1) * m], -1 fixed, else 0 (read with
// IDLAGER). Lists and arrays are used from index 1.
#pragma once
#include <cstdint>

// Every support (type 320, direction value 1 not below -1; hinges are
// passed over) into fixity marks and spring records. fest [1..3m] is cleared
// here; zaehler counts the spring records (only increased); liste and
// arbeit are work space of groesse entries. 0; 1 with the messages (a
// support on no FE node, a line support on fewer than two, a failed write).
int FEFEDER(std::int64_t* fest, std::int64_t* liste, std::int64_t& zaehler, const std::int64_t& einheit,
            double* arbeit, const double& fangweite, const std::int64_t& m, const std::int64_t& groesse,
            const std::int64_t* knotennummern);

// The line support from point p1 to point p2: its FE nodes within the catch
// distance, sorted by x (by y when the support runs steeper than 45°), each
// with half the distance to its neighbours as width and the support's angle
// (degrees; 0 in a wall model, whose springs act in x and y); a spring record per node when hat_federn (federwerte[1..3]),
// the fixity marks lagerfest[1..3] (-1 fixed) per node. px, py [1..] the
// point field. 0; 1 with "Linienlager hängt nicht an mind. 2 FE-Knoten" and
// arrows at both ends.
int LINIENLAGER_KNOTEN(std::int64_t* liste, const double* px, const double* py, const double* federwerte,
                       const std::int64_t* knotennummern, const std::int64_t& p1, const std::int64_t& p2,
                       const double& fangweite, std::int64_t& zaehler, const std::int64_t& einheit, double* arbeit,
                       std::int64_t* fest, const std::int64_t& m, const std::int64_t* lagerfest,
                       const bool& hat_federn, const std::int64_t& groesse);
