// Reading a calculated model back: the solver input "<base>.slm", its
// date-stamp file "<base>.slmz" and the model database "<base>.sul" become
// the evaluation model (counts, nodes, freedom numbers, direction signs,
// stamp, node loads on loadtape.dat); the element groups are read by the
// incidence readers (inzidenz.h).
//
// Every routine returns 0 done, 1 failed after its messages (the reader's
// own, then the routine's tag "<AUSW> ..." in the error file).
#pragma once
#include "design/freiformat.h"
#include <cstdint>
#include <string_view>

// Reads the model of the base name (full path without extension; blank:
// the user picks the solver input). Fills AUSW_ZUSTAND, AUSW_MODELL and
// AUSW_DATEINAMEN; leaves the model database and FEDTAPE open when done.
// A reading error closes every file of the model and shows "Fehler beim
// Lesen der SULM-Eingabedatei".
int RINPUT(std::string_view basis);

// The sections of the solver input, read from reader slot 1.
int RCOORD();
int RIDDOPP(const std::int64_t& maxndf, const std::int64_t& numnp);
int RLOADS(const std::int64_t& dynamische_lastzeilen);
int RARCLOAD(const std::int64_t& ncondisp, const std::int64_t& numnp, const std::int64_t& maxndf,
             const std::int64_t& nload, const std::int64_t& bogenlaengen_option);
int RDISCONI(const std::int64_t& ncondisp, const std::int64_t& numnp, const std::int64_t& maxndf,
             const std::int64_t& nlhistory);
int RNODMAS(const std::int64_t& massen, const std::int64_t& daempfer, const std::int64_t& numnp,
            const std::int64_t& maxndf);
int RINIDVA(const std::int64_t& n1, const std::int64_t& n2, const std::int64_t& n3, const std::int64_t& istady,
            const std::int64_t& numnp, const std::int64_t& maxndf);
int RSTEPFIL(double& wert, const std::int64_t& nlstep);

// The design lines of the date-stamp file: FR_LESE_1 18 reals, an integer
// 0..1, one 1..9, one 1..3 and a real into werte[1..22]; FR_LESE_2 12 reals,
// an integer 1..9 and one 1..3 into werte[1..14]. 1 at the first value that
// fails.
int FR_LESE_1(double* werte, const std::int64_t& slot);
int FR_LESE_2(double* werte, const std::int64_t& slot);
// The same lines from a window (kausw::in_fenstern): false, with nothing
// stored, when a value is not whole in the window or not in the common form.
bool fr_lese_1_fenster(FrVorlauf::Cursor& c, double* werte);
bool fr_lese_2_fenster(FrVorlauf::Cursor& c, double* werte);
