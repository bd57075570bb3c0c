// The element groups of the solver input read back: per group its header
// (AUSW_GRUPPEN), the incidences and element kinds (gpoint, ipoint, inz,
// element_typ), where its records lie in the element result file (numegr,
// numegrb, nelemt, mom_recl), the design data of plates, membranes and
// beams from the date-stamp file (group table), and the width and angle of
// plate springs on FEDTAPE. Each group's lines are consumed whole, so that
// the reading stands at the next group.
#pragma once
#include <cstdint>
#include <vector>

// Reads every group from reader slot 1 (and the design lines from slot 2).
// 0 all read; 1 failed (messages "<AUSW> INZIDn", "<AUSW> INZID").
int INZID();

// The readers of the solver element types: (ipoint, inz, numegr, group,
// running element index, element_typ); INZID18 also numegrb.
using InzidLeser = int (*)(std::vector<std::int64_t>& ipoint, std::vector<std::int64_t>& inz,
                           std::vector<std::int64_t>& numegr, const std::int64_t& gruppe, std::int64_t& laufend,
                           std::vector<std::int64_t>& element_typ);
int INZID1(std::vector<std::int64_t>&, std::vector<std::int64_t>&, std::vector<std::int64_t>&, const std::int64_t&,
           std::int64_t&, std::vector<std::int64_t>&);
int INZID13(std::vector<std::int64_t>&, std::vector<std::int64_t>&, std::vector<std::int64_t>&, const std::int64_t&,
            std::int64_t&, std::vector<std::int64_t>&);
int INZID28(std::vector<std::int64_t>&, std::vector<std::int64_t>&, std::vector<std::int64_t>&, const std::int64_t&,
            std::int64_t&, std::vector<std::int64_t>&);
int INZID18(std::vector<std::int64_t>&, std::vector<std::int64_t>&, std::vector<std::int64_t>&, const std::int64_t&,
            std::int64_t&, std::vector<std::int64_t>&, std::vector<std::int64_t>& numegrb);
