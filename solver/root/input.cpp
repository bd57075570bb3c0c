/*
 * Reads the model input of a run into the shared control blocks and the work vector. INPUT runs
 * read_pass, which first takes the control values, then uses their counts to place arrays as word
 * positions in dim.w, and hands those areas to the node, load, mass and element readers. Each area
 * is checked against dim.mtot before a reader gets it, and areas are taken over by later arrays
 * once their readers are done, so the order of the steps matters. If the nodes are renumbered, the
 * new order is stored, the input is reopened and the whole pass runs a second time with that
 * order. Inside the file failures travel as the exception Failed, and the two entry points turn
 * them into a tag and a result code.
 */
#include "solver/root/input.h"

#include <algorithm>
#include <string>

#include "solver/libs/freeformat.h"
#include "solver/libs/units.h"
#include "solver/root/blocks.h"
#include "solver/root/elements.h"
#include "solver/root/files.h"
#include "solver/root/hooks.h"
#include "solver/root/listfmt.h"
#include "solver/root/loads.h"
#include "solver/root/nodes.h"
#include "solver/root/protocol.h"
#include "solver/root/timesteps.h"

namespace {

using namespace detail;
using lf::fG;
using lf::fI;
using wv::ints;
using wv::real;
using wv::rw;

constexpr int kMaxTitles = 1000;
// Limits both the number of plot entries and the node number inside an entry, so a change here
// moves both limits.
constexpr int kMaxPlotEntries = 64000;

// Carries no cause. Where a specific message is wanted, it is written before the throw;
// input_from_start catches the exception as well as INPUT.
struct Failed {};

// Reading helpers: a failure of the reader throws, INPUT turns it into its
// tag and result 1.
int gi(int lo, int hi) {
  int v = 0;
  // The range check is left to FRGETI, which gets both limits. Callers use the result as an array
  // index or size without testing it again, so the limits given must match the arrays behind them.
  if (FRGETI(v, lo, hi, 1) != 0) throw Failed{};
  return v;
}
double gd() {
  double v = 0;
  if (FRGETD(v, 1) != 0) throw Failed{};
  return v;
}
std::string gc(int declared) {
  std::string t;
  int len = 0;
  if (FRGETC(t, declared, len, 1) != 0) throw Failed{};
  // Cuts the text to the length the reader reports: a declared width of 3 with a reported length
  // of 1 gives a string of one character.
  return t.substr(0, static_cast<std::size_t>(len));
}
// Turns the result codes of the called routines (0 is good) into the exception, so that read_pass
// can be written as a straight sequence without a test after each call.
void ok(int rc) {
  if (rc != 0) throw Failed{};
}

// Listing lines: five blanks in front of every text line.
void E(int n) {
  for (int i = 0; i < n; ++i) list_raw("");
}
void T(const std::string& t) { list_raw(lf::l5(t)); }
void TI(const std::string& t, std::int64_t v, int w = 5) { list_raw(lf::l5(t + lf::fN(v, w))); }
void TG(const std::string& t, double v) { list_raw(lf::l5(t + fG(v, 12, 4))); }

// Values read here that no shared block keeps.
struct Local {
  int n_hed = 0;
  int pr_nsteps = 0;
  // The count as it stands in the input. dispcon.ncondisp is set to 1 later when there is no
  // displacement control, so the array sizes and the echo use this copy.
  int ncondisp_read = 0;
};

// The reads follow the order of the values in the input file, so no line may be moved. Flags are
// corrected in between, because some counts override what the file says about nonlinearity.
void read_dynamic_block(int bound) {
  dyvar.int_meth = gi(0, 2);
  dyvar.imass = gi(0, 2);
  dyvar.n_nmass = gi(0, bound);
  dyvar.n_nolimass = gi(0, bound);
  if (dyvar.n_nolimass > 0) equiter.nonlin_m = 1;
  dyvar.idamp = gi(0, 4);
  dyvar.n_ndamp = gi(0, bound);
  equiter.nonlin_d = gi(0, 1);
  // Rayleigh damping is built from the mass and stiffness matrices, so a nonlinear stiffness makes
  // the damping nonlinear too: idamp 4 with nonlin_k 1 turns a nonlin_d of 0 into 1.
  if (equiter.nonlin_d == 0 && equiter.nonlin_k == 1 && dyvar.idamp == 4) equiter.nonlin_d = 1;
  dyvar.n_nolidamp = gi(0, bound);
  // Time-dependent nodal dampers force the flag as well, even if the file gave 0.
  if (dyvar.n_nolidamp > 0) equiter.nonlin_d = 1;
  dycon.rayl1 = gd();
  dycon.rayl2 = gd();
  dyvar.n_iniz_disp = gi(0, bound);
  dyvar.n_iniz_vel = gi(0, bound);
  dyvar.n_iniz_accl = gi(0, bound);
  dycon.alpha = gd();
  dycon.dylta = gd();
}

// Sets to zero what only a dynamic run reads. imass and n_nmass are left out on purpose: in an
// eigenvalue run read_eigen_block has just read them, and the other caller clears them itself.
void clear_dynamics_only() {
  dyvar.int_meth = 0;
  dyvar.n_nolimass = 0;
  dyvar.idamp = 0;
  dyvar.n_ndamp = 0;
  dyvar.n_nolidamp = 0;
  equiter.nonlin_d = 0;
  equiter.nonlin_m = 0;
  dyvar.n_iniz_disp = 0;
  dyvar.n_iniz_vel = 0;
  dyvar.n_iniz_accl = 0;
  dycon.alpha = 0;
  dycon.dylta = 0;
}

void read_eigen_block(int bound) {
  dyvar.eigw_lmeth = gi(1, 2);
  dyvar.imass = gi(0, 2);
  dyvar.n_nmass = gi(0, bound);
  dyvar.neigv = gi(1, bound);
  dyvar.epsm_svi = gd();
  dyvar.nitem = gi(1, 32000);
  dyvar.ifss = gi(0, 1);
  dyvar.ifpr = gi(0, 1);
  dyvar.rtol = gd();
  dyvar.minmass = gd();
  dyvar.ispektrum = gi(0, 1);
  // The four spectrum values stand in the input only when the flag is 1; reading them otherwise
  // would take the values of the load block that follows.
  if (dyvar.ispektrum == 1) {
    dyvar.spec_class = gc(3);
    dyvar.spec_importance = gi(1, 4);
    dyvar.spec_accel = gd();
    dyvar.spec_damping = gd();
    // An empty entry is passed over here and the input goes on with the values kept in dyvar; a
    // filled entry that returns nonzero ends the input.
    if (SULM_HOOKS.set_antwortspektrum &&
        SULM_HOOKS.set_antwortspektrum(dyvar.spec_class, dyvar.spec_accel, dyvar.spec_importance,
                                       dyvar.spec_damping) != 0)
      throw Failed{};
  }
}

void listing_header() {
  E(3);
  T(" P   R   O   T   O   K   O   L   L");
  T("==================================");
  E(3);
}

// Only prints, so it must run after the load and time control values are read. The blocks for
// dynamics, eigenvalues and arc length appear under the same conditions on istady and dispcontrol
// that decide whether a run can use them.
void control_echo(const Local& loc) {
  E(3);
  T(" C O N T R O L   I N F O R M A T I O N");
  E(1);
  TI(" Flag for static or dynamic analysis ......(istady) = ", sulmsys.istady);
  T("      1 =  static analysis");
  T("      2 =  dynamic analysis");
  E(1);
  TI(" Flag for equlibrum iteration...........(iteration) = ", sulmsys.iteration);
  T("      0 =  no iteration");
  T("      1 =  iteration included");
  E(1);
  TI(" Nonlinear material effects included.....(nonlin_k) = ", equiter.nonlin_k);
  T("      0 =  no ");
  T("      1 =  yes");
  TI(" Store linear stiffnesses............(istore_lin_k) = ", sulmsys.istore_lin_k);
  T("      0 = no ");
  T("      1 = yes");
  E(1);
  TI(" Number of nodal points.....................(numnp) = ", sol.i[1]);
  E(1);
  TI(" Number of element groups...................(numeg) = ", sol.i[9]);
  E(1);
  TI(" Number of load/time steps.................(nlstep) = ", sol.i[5]);
  E(1);
  TI(" Solution mode..............................(modex) = ", sulmsys.modex);
  T("      0 =   Data check");
  T("      1 =   Execution");
  E(1);
  TI(" Number of degrees of freedom per node.....(MAXNDF) = ", sulmsys.MAXNDF);
  E(1);
  TI(" System indicator............................(isys) = ", sulmsys.isys);
  E(1);
  TI(" Reformation of stiffness matrix...........(nrefsm) = ", equiter.nrefsm);
  T(" (needed in analysis without itertion ");
  T("  and for Newton Iteration Methode)");
  T("      0 = no stiffness reformation ");
  T("      1 = stiffness reformation each load step");
  T("      2 = stiffness reformation each iteration step");
  E(1);
  if (sulmsys.istady == 1 || sulmsys.istady == 2) {
    TI(" Number of load/time dependend nodal stiff.(n_nolistiff)=", equiter.n_nolistiff);
    E(2);
  }
  E(2);
  TI(" Print out of displacements and stresses............ =", sulmsys.nprdis);
  T("      Eq. 0, each iteration step");
  T("      Eq. 1, each load step");
  E(2);
  T("I T E R A T I O N   I N F O R M A T I O N ");
  E(2);
  TI(" Equilibrium iteration method...............(method) = ", equiter.method);
  T("      1 = Newton-Methods");
  T("      2 = BFGS-Method");
  T("      3 = Broyden-Method");
  T("      4 = Secant stiffness method");
  E(1);
  TI(" Will you use line search and/or accelerator ?..(ls) = ", equiter.ls);
  T("      0 = none");
  T("      1 = line search ( for methods 1 - 3 )");
  T("      2 = accelerator ( for method = 1 ) ");
  T("      3 = line search and accelerator ( method = 1 ) ");
  E(1);
  T(" If method = 1 & nrefsm = 1:  number of iteration");
  TI(" steps until update of stiffnes............(update) = ", equiter.update);
  E(1);
  TI(" If method = 2 or 3 : Maximum number of updatings.. = ", equiter.maxupd);
  E(1);
  TG(" If method = 2 : Condition number for updating.. = ", equiter.condmx);
  E(1);
  TI(" Maximum number of equilibrium iterations permitted. = ", equiter.itemax);
  E(2);
  TG(" Energy convergence tolerance..............(epse) = ", equiter.epse);
  TG(" Force convergence tolerance...............(epsf) = ", equiter.epsf);
  TG(" Absolute force tolerance..................(ftol) = ", equiter.ftol);
  TG(" Absolute displacement tolerance for method = 4   = ", equiter.dtol);
  E(1);
  TG(" Convergence tolerance for line search....(stol)  = ", equiter.stol);
  if (sulmsys.istady == 2) {
    E(3);
    T(" I N F O R M A T I O N    F O R    D Y N A M I C S");
    E(1);
    TI(" Integration method.......................(int_meth) =", dyvar.int_meth);
    T("      1 = single - step - method (Newmark,Trapez.)");
    T("      2 = multi - step - method  : Parks");
    E(1);
    TI(" Including mass effects.....................(imass)  =", dyvar.imass);
    T("      0 = no element mass matrix");
    T("      1 = diagonal mass matrix");
    T("      2 = consistent mass matrix");
    E(1);
    TI(" Number of nodal masses...................(n_nmass)  =", dyvar.n_nmass);
    E(1);
    TI(" Number of time dependend nodal masses.(n_nolimass)  =", dyvar.n_nolimass);
    E(1);
    TI(" Including damping effexts..................(idamp)  =", dyvar.idamp);
    T("      0 = no element damping matrix");
    T("      1 = diagonal damping matrix");
    T("      2 = consistent damping, external effect");
    T("      3 = consistent damping, internal effect");
    T("      4 = consistent damping, Rayleigh damping ");
    E(1);
    TI(" Number of  nodal dampers.................(n_ndamp)  =", dyvar.n_ndamp);
    E(1);
    TI(" Number of time dependend nodal dampers.(n_nolidamp) =", dyvar.n_nolidamp);
    E(1);
    TI(" Nonlinear damping  effects included.....(nonlin_d)  = ", equiter.nonlin_d);
    T("      0 =  no ");
    T("      1 =  yes");
    E(2);
    T(" Coefficients for evaluation of Rayleigh dampint....");
    TG(" rayl1 ........................................ = ", dycon.rayl1);
    TG(" rayl1 ........................................ = ", dycon.rayl2);
    E(2);
    TI(" Number of initial displacements.......(n_iniz_disp) =", dyvar.n_iniz_disp);
    TI(" Number of initial velocities...........(n_iniz_vel) =", dyvar.n_iniz_vel);
    TI(" Number of initial accelerations.......(n_iniz_accl) =", dyvar.n_iniz_accl);
    E(1);
    TG(" Constant for time integration...............(alpha) =", dycon.alpha);
    TG(" Constant for time integration...............(dylta) =", dycon.dylta);
  }
  if (sulmsys.istady == 3) {
    E(3);
    T(" I N F O R M A T I O N E N   Z U R   E I G E N W E R T B E R E C H N U N G");
    E(1);
    TI(" Eigenwert-Loesungsmethode .............(eigw_lmeth) =", dyvar.eigw_lmeth);
    T("      1 = Simultane Vektoriteration");
    T("      2 = Unterraum Iterationsmethode");
    E(1);
    TI(" Including element mass effects.............(imass)  =", dyvar.imass);
    T("      0 = no element mass matrix");
    T("      1 = diagonal element mass matrix");
    T("      2 = consistent element mass matrix");
    E(1);
    TI(" Anzahl der Knotenmassen..................(n_nmass)  =", dyvar.n_nmass);
    TI(" Anzahl der Eigenwerte......................(neigv)  =", dyvar.neigv);
    TG(" Fehlerschranke fuer Iterationsende......(epsm_svi)  =", dyvar.epsm_svi);
  }
  // load block
  list_raw(std::string(1, formfd.page));
  E(1);
  T(" \" L O A D \"   D A T A");
  E(4);
  T(" Number of \"load\" histories.............(nlhistory) = " + lf::fN(load.nlhistory, 5));
  E(1);
  TI(" Number of concentrated loads...............(nload) = ", load.nload);
  E(1);
  TI(" Element loads..............................(eload) = ", load.eload);
  T("      0 =  no element loads");
  T("      1 =  all element loads remain constant");
  T("      2 =  not all element loads remain constant");
  E(3);
  TI(" Calculations performed under displacement control? = ", dispcon.dispcontrol);
  T("       0 = no");
  T("       1 = yes");
  TI(" Number of controling displacements......(ncondisp) = ", loc.ncondisp_read);
  if (dispcon.dispcontrol == 2) {
    E(3);
    T(" Arclength method ....................(arclen_meth) = ");
    TI("       1 = Riks/Wempner", arclen.arclen_meth);
    list_raw(lf::l5(" Number of desired iterations...........(iter_soll) = " + lf::fF(arclen.iter_soll, 5, 0)));
    TG(" Toleranz for relativ convergenz of forces...(ztol) =", arclen.ztol);
    TI(" Number of allowed backspaces............(nzurueck) = ", arclen.nzurueck, 4);
  }
  E(3);
  T(" time_flag    ..........................(time_flag)");
  T("       0 = no input");
  T("       1 = input is time increments");
  TI("       2 = input is absolute time                   = ", sulmsys.time_flag, 4);
  if (sulmsys.istady == 2) {
    E(2);
    TI(" Number of causing accelerations..........(nlaccel) = ", load.nlaccel);
  }
}

// Goes to the protocol rather than the listing, and does not depend on nproto. It is called after
// the equations are numbered and the displacement control is settled, so the equation count is
// known and ncondisp shows 1 in a run without such control.
void short_protocol() {
  auto P = [](const std::string& label, std::int64_t v) { prot_raw(label + lf::fN(v, 5)); };
  prot_raw("; Kurzes Eingabeprotokoll");
  prot_raw("");
  P("; Anzahl der Knoten                    : ", sol.i[1]);
  P("; Anzahl der Elementgruppen            : ", sol.i[9]);
  P("; Anzahl der Lastschritte              : ", sol.i[5]);
  P("; Anzahl der Freiheitsgrade pro Knoten : ", sulmsys.MAXNDF);
  P("; Systemflag  isys                     : ", sulmsys.isys);
  prot_raw("; id_disp()                            : " + fI(sol.i[23], 5) + fI(sol.i[24], 5) + fI(sol.i[25], 5));
  P("; Anzahl der Lastgeschichten           : ", load.nlhistory);
  P("; Anzahl der Einzellasten              : ", load.nload);
  P("; Anzahl der Elementlasten             : ", load.eload);
  P("; Verformungskontrolle                 : ", dispcon.dispcontrol);
  P("; Anzahl der vorgegebe. Verschiebungen : ", dispcon.ncondisp);
  prot_raw("");
  P("; Anzahl der Gleichungen               : ", sol.i[2]);
}

// A storage check of the input layout: `last` is the first word behind the
// arrays laid out; beyond mtot the shortage is reported with ERROR.
void check_storage(std::int64_t last, int message) {
  if (last > dim.mtot) {
    // The first argument is the number of missing words: with mtot = 1000 and last = 1040 it is
    // 40. The throw that follows keeps the caller from handing out an area that does not fit.
    ERROR(last - dim.mtot, message);
    throw Failed{};
  }
}

// Gives the tag of an empty entry and narrows n to 32 bits. The hook refuses n <= 0, so a caller
// whose array may be empty must test the length first.
int call_izero(std::int32_t* p, std::int64_t n) {
  if (!SULM_HOOKS.izero) return fail("IZERO");
  return SULM_HOOKS.izero(p, static_cast<std::int32_t>(n));
}

// One reading pass of the input file from the value after `modex` on.
// Returns 0 done, 2 when a second pass must follow; throws on failure.
int read_pass(std::int32_t* a, int bound, bool second) {
  auto& w = dim.w;
  Local loc;
  // 2. items 1 to 4a
  sulmsys.opt_band = gi(0, 1);
  sulmsys.nproto = gi(0, 1);
  graf.plot_graf = gi(0, 1);
  if (graf.plot_graf == 1) {
    float r[6];
    ok(FRGETVR(r, 6, 1));
    for (int i = 0; i < 6; ++i) graf.r[static_cast<std::size_t>(i)] = r[i];
    graf.count = gi(1, kMaxPlotEntries);
    // only the first entries are kept; the others are read and dropped
    for (int e = 1; e <= graf.count; ++e) {
      // The three reads run from left to right, because each declarator is completed before the
      // next one starts; this matches the order in the file.
      int node = gi(1, kMaxPlotEntries), d = gi(1, sulmcap::kMaxDirections), kind = gi(1, 4);
      if (e <= sulmcap::kGrafEntries) graf.e[static_cast<std::size_t>(e)] = {node, d, kind, 0};
    }
  }
  if (sulmsys.modex == 2) {
    E(1);
    T("THIS IS A RESTART JOB ");
  }
  if (sulmsys.nproto == 1) listing_header();
  loc.n_hed = gi(0, kMaxTitles);
  for (int i = 0; i < loc.n_hed; ++i) {
    // The title is read even when the listing is off, since the reader has to move past it.
    std::string title = gc(kInputText);
    if (sulmsys.nproto == 1) T(title);
  }
  // 3. items 5 to 29
  sulmsys.istady = gi(0, 4);
  sulmsys.iteration = gi(0, 1);
  equiter.nonlin_k = gi(0, 1);
  equiter.n_nolistiff = 0;
  if (sulmsys.istady == 1 || sulmsys.istady == 2) {
    equiter.n_nolistiff = gi(0, bound);
    // Load- or time-dependent nodal stiffnesses make the stiffness nonlinear, whatever the file
    // gave for nonlin_k just before.
    if (equiter.n_nolistiff > 0) equiter.nonlin_k = 1;
  }
  sulmsys.istore_lin_k = gi(0, 1);
  // Slots of sol.i have fixed meanings: 1 is the number of nodes, 9 the number of element groups,
  // 5 the number of steps, and 2 the number of equations, which is known only after the nodes are
  // read.
  sol.i[1] = gi(1, bound);
  sol.i[9] = gi(1, bound);
  // The limit also protects step_output, which is indexed by step number up to this value.
  sol.i[5] = gi(1, sulmcap::kMaxSteps);
  const int nlstep = sol.i[5];
  sulmsys.MAXNDF = gi(1, sulmcap::kMaxDirections);
  {
    // MAXNDF was limited to kMaxDirections just above, so the buffer holds all the values. They
    // are copied with a shift, because richtg_vorz is used from index 1.
    double s[sulmcap::kMaxDirections];
    ok(FRGETVD(s, sulmsys.MAXNDF, 1));
    for (int j = 1; j <= sulmsys.MAXNDF; ++j) sulmsys.richtg_vorz[static_cast<std::size_t>(j)] = s[j - 1];
  }
  sulmsys.isys = gi(0, 5);
  equiter.nrefsm = gi(0, 9990);
  sulmsys.nprdis = gi(0, 1);
  sulmsys.pr_disp = gi(0, 1);
  loc.pr_nsteps = gi(0, nlstep);
  // All steps start at 1 and the list that follows names the ones to set to 0. With nlstep = 5 and
  // the list 2, 4 the steps 1, 3 and 5 keep their 1; a step named twice does no harm.
  for (int s = 1; s <= nlstep; ++s) sulmsys.step_output[static_cast<std::size_t>(s)] = 1;
  for (int i = 0; i < loc.pr_nsteps; ++i) sulmsys.step_output[static_cast<std::size_t>(gi(1, nlstep))] = 0;
  for (int k = 23; k <= 25; ++k) sol.i[static_cast<std::size_t>(k)] = gi(0, 20);
  sol.i[6] = gi(1, 5);
  sulmsys.iunsym = sol.i[6] == 5 ? 1 : 0;
  equiter.epse = gd();
  equiter.epsf = gd();
  equiter.ftol = gd();
  equiter.dtol = gd();
  equiter.method = gi(1, 4);
  // Methods 2 and 3 are refused together with a value of 4 or 5 in sol.i[6], but only when
  // iteration is on; without iteration the method is not checked here.
  if (sulmsys.iteration > 0 && (equiter.method == 2 || equiter.method == 3) && (sol.i[6] == 4 || sol.i[6] == 5)) {
    ERROR(equiter.method, 6);
    throw Failed{};
  }
  equiter.ls = gi(0, 3);
  equiter.update = gi(0, bound);
  if (equiter.update < 1) return 1;  // silent end
  equiter.maxupd = gi(0, bound);
  equiter.condmx = gd();
  equiter.itemax = gi(0, bound);
  equiter.stol = gd();
  // the quasi-Newton updates count in cycles of maxupd
  if (sulmsys.iteration > 0 && (equiter.method == 2 || equiter.method == 3) && equiter.maxupd < 1) {
    detail::prot(detail::FreeLine("maxupd = ") << equiter.maxupd << " nicht zulaessig fuer method " << equiter.method
                                               << " (mindestens 1)");
    throw Failed{};
  }
  // 4. dynamic or eigenvalue block
  if (sulmsys.istady == 2) {
    read_dynamic_block(bound);
  } else if (sulmsys.istady == 3) {
    read_eigen_block(bound);
    clear_dynamics_only();
  } else {
    clear_dynamics_only();
    dyvar.imass = 0;
    dyvar.n_nmass = 0;
    dyvar.n_nolimass = 0;
    dyvar.ispektrum = 0;
  }
  // 5. items 32 to 39
  load.nlhistory = gi(0, bound);
  // Stays at least 1: no histories give 1, three histories give 3.
  load.ldfac = std::max(load.nlhistory, 1);
  load.nload = gi(0, bound);
  load.eload = gi(0, bound);
  dispcon.dispcontrol = gi(0, bound);
  dispcon.ncondisp = gi(0, bound);
  loc.ncondisp_read = dispcon.ncondisp;
  if (dispcon.dispcontrol == 2 && sulmsys.modex == 2) {
    ERROR(sulmsys.modex, 8);
    throw Failed{};
  }
  // the arc-length method has no step loop in this solver: such a run
  // would end normally without a result
  if (dispcon.dispcontrol == 2 && (sulmsys.istady == 1 || sulmsys.istady == 2)) {
    detail::prot("dispcontrol = 2 (Bogenlaengenverfahren) in dieser Version nicht verfuegbar");
    throw Failed{};
  }
  if (dispcon.dispcontrol > 1) {
    arclen.arclen_meth = gi(1, 3);
    arclen.iter_soll = gd();
    arclen.ztol = gd();
    arclen.nzurueck = gi(0, bound);
  }
  // The value exists in the input of a dynamic run only, so other runs must not read it.
  load.nlaccel = sulmsys.istady == 2 ? gi(0, bound) : 0;
  sulmsys.time_flag = gi(0, 2);

  // 6. time values and load-history arrays
  const std::int64_t S = dim.itwo;
  const std::int64_t N = nlstep;
  const std::int64_t H = load.nlhistory;
  const std::int64_t C = loc.ncondisp_read;
  // Used as a factor: without time values the length S * N * T becomes 0 and their array takes no
  // room.
  const std::int64_t T = (sulmsys.istady == 2 || sulmsys.time_flag > 0) ? 1 : 0;
  // Word 1 is the start of the work vector, so a position that no later step sets still points
  // into it and does not keep a value from an earlier pass.
  for (int k = 1; k <= 21; ++k) w[static_cast<std::size_t>(k)] = 1;
  for (int k = 27; k <= 35; ++k) w[static_cast<std::size_t>(k)] = 1;
  // The arrays follow one another, each starting where the one before ends. With S = 2, N = 10, H
  // = 3 and T = 1 the time values take 20 words, the histories 60 and the integers at w[29] 3.
  // Later steps place their arrays from w[1] on, so this part stays intact to the end of the pass.
  w[27] = rw(1, S * N * T);
  w[28] = rw(w[27] + S * N * T, S * N * H);
  w[29] = w[28] + S * N * H;
  w[30] = w[29] + H;
  w[31] = w[30] + C;
  w[32] = rw(w[31] + C, S * C);
  w[33] = w[32] + S * C;
  w[34] = w[33] + S * C;
  w[35] = w[34] + S * C;
  w[36] = w[35] + S * C * C;
  w[1] = w[36] + S * C;
  // the time values are read into their array before the node arrays are
  // checked: the arrays of this step must fit on their own
  check_storage(w[1], 1);
  if (T == 1) ok(INDELTAT(real(a, w[27]), nlstep, 0));
  // 7. echo
  if (sulmsys.nproto == 1) {
    control_echo(loc);
    if (sulmsys.istady == 2) ok(INDELTAT(real(a, w[27]), nlstep, 1));
    else if (sulmsys.time_flag > 0) ok(INDELTAT(real(a, w[27]), nlstep, sulmsys.time_flag));
  }
  // 8. node arrays
  const std::int64_t M = sulmsys.MAXNDF;
  const std::int64_t n = sol.i[1];
  // A second table of the size of id, placed between id and the node order. It has no position in
  // w, so it can be reached only through this local. With 100 nodes and 6 directions each table
  // takes 600 words, and w[46] lies 1200 words behind w[1].
  const std::int64_t idp = w[1] + M * n;
  w[46] = idp + M * n;
  w[41] = w[46] + n;
  w[2] = rw(w[41] + n, S * M * n);
  w[3] = w[2] + S * M * n;
  w[7] = w[3] + S * n;
  w[8] = w[7] + S * n;
  w[10] = w[8] + n;
  check_storage(w[10], 1);
  std::int32_t* perm = ints(a, w[46]);
  // 9. node order
  if (sulmsys.modex == 2 || second) {
    // Reads back what the fm_puti call near the end of a first pass wrote, with the same length
    // and the same 4. A restart and a second pass must both use the stored order, not a fresh one.
    ok(fm_geti(perm, static_cast<int>(n), 4, tapes.h_sul));
  } else {
    if (!SULM_HOOKS.iniperm) {
      fail("<ROOT> INIPERM");
      throw Failed{};
    }
    ok(SULM_HOOKS.iniperm(perm, static_cast<std::int32_t>(n)));
  }
  // 10. nodes and equations
  std::int32_t* id = ints(a, w[1]);
  ok(INCOORD(id, real(a, w[2]), real(a, w[3]), real(a, w[7]), ints(a, w[41]), ints(a, idp), perm));
  sol.i[15] = gi(0, bound);
  ok(IDDOPP(id, ints(a, idp), perm, ints(a, w[8])));
  // Taken only now, because the counts have to be those that hold after INCOORD and IDDOPP; they
  // size the load vector and the support arrays below.
  const std::int64_t neq = sol.i[2];
  const std::int64_t nsupp = sol.i[7];
  // 11. load arrays; the record lists hold every record they are read for
  std::int64_t L = load.nload;
  if (sulmsys.istady == 2) L = std::max<std::int64_t>(L, load.nlaccel);
  L = std::max<std::int64_t>(L, equiter.n_nolistiff);
  // IDDOPP used this area for integers; from here on it is the load vector. It may be placed anew
  // only because IDDOPP has finished.
  w[8] = rw(w[8], S * neq);
  w[10] = w[8] + S * neq;
  w[13] = w[10] + L;
  w[14] = rw(w[13] + L, S * L);
  w[15] = w[14] + S * L;
  w[16] = w[15] + L;
  w[17] = rw(w[16] + L, S * M * nsupp);
  w[18] = rw(w[17] + S * M * nsupp, S * neq);
  w[19] = w[18] + S * neq;
  w[20] = w[19] + S * std::max<std::int64_t>(neq, equiter.n_nolistiff);
  check_storage(w[20], 2);
  ok(LOADS(id, real(a, w[8]), ints(a, w[10]), ints(a, w[13]), real(a, w[14]), ints(a, w[15]), ints(a, w[16]),
           real(a, w[28]), ints(a, w[29]), real(a, w[17]), ints(a, w[41]), real(a, w[18]), real(a, w[19])));
  // 12. displacement control
  if (dispcon.dispcontrol == 1 || dispcon.dispcontrol == 2) {
    const std::int64_t Cl = dispcon.dispcontrol == 2 ? std::max<std::int64_t>(C, load.nload) : C;
    // Takes over the area of the load record lists, which LOADS no longer needs. The load vector
    // at w[8] stays in place, since ARCLOADS receives it.
    w[13] = w[10] + Cl;
    w[14] = rw(w[13] + Cl, S * Cl);
    w[15] = w[14] + S * Cl;
    std::int64_t end = w[15];
    if (dispcon.dispcontrol == 2) {
      w[15] = rw(w[15], S * M * nsupp);
      w[16] = w[15] + S * M * nsupp;
      end = w[16];
    }
    check_storage(end, 2);
    if (dispcon.dispcontrol == 1) {
      if (!SULM_HOOKS.dispconi) {
        fail("<ROOT> DISPCONI");
        throw Failed{};
      }
      ok(SULM_HOOKS.dispconi(ints(a, w[30]), ints(a, w[31]), real(a, w[32]), real(a, w[33]), real(a, w[34]),
                             real(a, w[36]), ints(a, w[29]), id, ints(a, w[10]), ints(a, w[13])));
    } else {
      if (!SULM_HOOKS.arcloads) {
        fail("<ARCLEN> ARCLOADS");
        throw Failed{};
      }
      ok(SULM_HOOKS.arcloads(id, real(a, w[8]), ints(a, w[10]), ints(a, w[13]), real(a, w[14]), real(a, w[15]),
                             ints(a, w[41])));
    }
  } else {
    dispcon.ncondisp = 1;
  }
  // 13. masses, dampers, initial values
  if (sulmsys.istady == 2 || sulmsys.istady == 3) {
    // Each list of step 13 gets room for the longest of them, and for one entry per equation, so
    // the same areas can serve masses, dampers and initial values in turn.
    const std::int64_t R = std::max({neq, std::int64_t{dyvar.n_nmass}, std::int64_t{dyvar.n_nolimass},
                                     std::int64_t{dyvar.n_ndamp}, std::int64_t{dyvar.n_nolidamp},
                                     std::int64_t{dyvar.n_iniz_disp}, std::int64_t{dyvar.n_iniz_vel},
                                     std::int64_t{dyvar.n_iniz_accl}});
    // the direction list lies in the area of the load vector when it fits
    w[10] = std::max(w[10], w[8] + R);
    w[13] = w[10] + R;
    w[14] = rw(w[13] + R, S * neq);
    w[15] = w[14] + S * neq;
    w[16] = w[15] + S * neq;
    w[17] = w[16] + S * R;
    w[18] = rw(w[17] + R, S * dyvar.n_nolimass);
    w[19] = w[18] + S * dyvar.n_nolimass;
    check_storage(w[19], 2);
    ok(NODMAS(id, ints(a, w[8]), ints(a, w[13]), real(a, w[14]), real(a, w[15]), real(a, w[16]), ints(a, w[17]),
              ints(a, w[29])));
    if (sulmsys.istady == 2) ok(INIDVA(id, ints(a, w[8]), ints(a, w[10]), real(a, w[14]), real(a, w[16])));
  }
  // 14. column heights, first word of the element data
  w[10] = rw(w[8] + S * neq);
  dim.nfree = w[10];
  check_storage(dim.nfree, 3);
  ok(call_izero(ints(a, w[8]), neq));
  el.ind = 1;
  // 15.
  short_protocol();
  // 16.
  ok(ELCAL(a));
  // 17. renumbering, first pass only
  if (!second) {
    if (sulmsys.opt_band > 0 && sulmsys.modex != 2) {
      // The work arrays of the renumbering start at w[2] and so overwrite coordinates and all that
      // follows. This is why the input has to be read again afterwards. The node order at w[46]
      // lies below w[2] and survives.
      w[43] = w[2];
      w[44] = w[43] + sol.i[9] + 1;
      w[45] = w[44] + sol.i[14];
      // Multiplied in 64 bits, so that the product of the two counts cannot overflow an int. With
      // 2 groups, sol.i[14] = 50 and sol.i[13] = 8 the three arrays take 3, 50 and 400 words.
      dim.nfree = w[45] + static_cast<std::int64_t>(sol.i[14]) * sol.i[13];
      check_storage(dim.nfree, 3);
      // The test leaves out an empty list area, which the clearing routine would refuse as an
      // error.
      if (dim.nfree > w[45]) ok(call_izero(ints(a, w[45]), dim.nfree - w[45]));
      if (!SULM_HOOKS.elopt || !SULM_HOOKS.optimiere) {
        fail("<ROOT> OPTIMIERE");
        throw Failed{};
      }
      el.ind = 9;
      ok(SULM_HOOKS.elopt(a, ints(a, w[43])));
      ok(SULM_HOOKS.optimiere(a, ints(a, w[43]), ints(a, w[44]), ints(a, w[45]), perm));
    }
    // Also runs without renumbering, so that a later restart finds a node order in the store in
    // either case.
    ok(fm_puti(perm, static_cast<int>(n), 4, tapes.h_sul));
    // 18.
    if (sulmsys.modex != 2 && sulmsys.opt_band > 0) return 2;
  }
  return 0;
}

// Second pass: the input file from its start again.
void restart_input() {
  sulmio::close_unit(tapes.lin);
  std::string name;
  TEXTUM(tapes.base, name, "slm", 1024);
  ok(FRSTART(name, tapes.lin, 1));
  for (int i = 41; i <= 47; ++i) sol.i[static_cast<std::size_t>(i)] = gi(0, 32000);
  sulmsys.modex = gi(0, 3);
  // Puts these units back to their start, so that what the new pass writes does not follow the
  // records of the pass before.
  for (int u : {tapes.lelem, tapes.lnl1, tapes.lnpar, tapes.lout}) sulmio::rewind_unit(u);
  sol.i[12] = 20;
}

}  // namespace

// Offers restart_input to callers outside this file; they get a result code, as Failed is not
// visible to them.
int detail::input_from_start() {
  try {
    restart_input();
  } catch (const Failed&) {
    return fail("<ROOT> INPUT");
  }
  return 0;
}

// Runs at most two passes. A result of 1 can come with the tag or, when `update` is below 1,
// without it, so a caller cannot count on a message.
int INPUT(std::int32_t* a, int bound) {
  trace("<ROOT>  INPUT");
  bool second = false;
  // areas the element families take from the top of the work vector in
  // the first pass are handed back before the input is read again
  const std::int64_t top = dim.mtot;
  try {
    for (;;) {
      int rc = read_pass(a, bound, second);
      if (rc == 1) return 1;  // `update` below 1: nothing is written
      if (rc == 0) break;
      restart_input();
      dim.mtot = top;
      second = true;
    }
  } catch (const Failed&) {
    return fail("<ROOT> INPUT");
  }
  // 19.
  sol.i[21] = sulmsys.MAXNDF;
  sol.i[22] = sulmsys.isys;
  sol.i[26] = load.nlhistory;
  sol.i[27] = load.nload;
  sol.i[28] = load.eload;
  sol.i[29] = dispcon.dispcontrol;
  sol.i[30] = dispcon.ncondisp;
  return 0;
}

