// The one definition of every shared block of the solver.
#include "solver/root/blocks.h"

erro_t erro;
sulmsys_t sulmsys;
sol_t sol;
tapes_t tapes;
dim_t dim;
work_t work;
formfd_t formfd;
strrec_t strrec;
el_t el;
dimelt_t dimelt;
equiter_t equiter;
dycon_t dycon;
dyvar_t dyvar;
load_t load;
dispcon_t dispcon;
arclen_t arclen;
graf_t graf;
meth4_t meth4;
