#include "solver/root/sulm.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/time.h>
#include <unistd.h>

#include "core/base/fixtext.h"
#include "core/base/nblank.h"
#include "core/base/savefile.h"
#include "core/base/winpath.h"
#include "solver/libs/arrays.h"
#include "solver/libs/daunit.h"
#include "solver/libs/units.h"
#include "solver/root/blocks.h"
#include "solver/root/console.h"
#include "solver/root/files.h"
#include "solver/root/hooks.h"
#include "solver/root/input.h"
#include "solver/root/protocol.h"
#include "solver/root/solvers.h"
#include "solver/root/phasetimes.h"
#include "solver/root/stopreq.h"

namespace detail {
namespace {

std::int64_t g_bound_bytes = 0;
constexpr std::int64_t kReserveWords = 50000;  // left to the system and the libraries
constexpr int kCountBound = 65536;             // common upper bound of the input counts

std::int64_t available_memory_bytes() {
  std::ifstream in("/proc/meminfo");
  std::string key;
  std::int64_t value = 0;
  std::string unit;
  while (in >> key >> value) {
    std::getline(in, unit);
    if (key == "MemAvailable:") return value * 1024;
  }
  return -1;
}

std::int64_t current_address_space_bytes() {
  std::ifstream in("/proc/self/statm");
  std::int64_t pages = 0;
  if (!(in >> pages)) return 0;
  return pages * static_cast<std::int64_t>(::sysconf(_SC_PAGESIZE));
}

std::string dashes(int n) { return std::string(static_cast<std::size_t>(n), '-'); }

// Set once a new run (not a continuation) has started its result files: a
// failure after that point removes them, so that no half-written result is
// left beside the model database.
bool g_fresh_results = false;

// Removes a result file of an earlier run so that it cannot be taken for a
// result of this one.
void remove_result(std::string_view ext) {
  std::string name;
  TEXTUM(tapes.base, name, ext, 1024);
  std::remove(kbase::native_path(name).c_str());
}

// The files of a run are made beside its input with the input's rights
// (which the main program gave its project's), from their first moment:
// nobody reads them whom the input keeps out, and whoever may write the
// input may write them in the next run. For the run's length.
struct Eingabevorbild {
  explicit Eingabevorbild(const std::string& basis) {
    const std::string slm = kbase::native_path(basis + ".slm", kbase::PathUse::look);
    kbase::set_rights_model([slm] { return slm; });
  }
  ~Eingabevorbild() { kbase::set_rights_model(nullptr); }
  Eingabevorbild(const Eingabevorbild&) = delete;
  Eingabevorbild& operator=(const Eingabevorbild&) = delete;
};

// The work vector is passed as a pointer `vec` with word w at vec[w] (word
// 0 unused); the block starts on an 8-byte boundary, so 8-byte reals start
// at even words.
struct Run {
  std::int32_t* base = nullptr;  // the allocated block
  std::int32_t* vec = nullptr;   // the work vector, words 1..mtot
  bool ver_open = false;

  void release() {
    numsolve::set_equation_numbers(nullptr, 0, 0);
    std::free(base);
    base = nullptr;
    vec = nullptr;
  }
  ~Run() { release(); }
};

}  // namespace

void set_memory_bound(std::int64_t bytes) { g_bound_bytes = bytes; }

std::int64_t memory_bound_bytes() {
  std::int64_t bound = INT64_MAX;
  rlimit rl {};
  if (::getrlimit(RLIMIT_AS, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY) {
    std::int64_t free_as = static_cast<std::int64_t>(rl.rlim_cur) - current_address_space_bytes();
    bound = std::min(bound, free_as);
  }
  std::int64_t avail = available_memory_bytes();
  if (avail >= 0) bound = std::min(bound, avail);
  if (const char* env = std::getenv("WINSULM_MEMORY_LIMIT")) {
    char* end = nullptr;
    long long v = std::strtoll(env, &end, 10);
    if (end != env && v >= 0) bound = std::min<std::int64_t>(bound, v);
  }
  if (g_bound_bytes > 0) bound = std::min(bound, g_bound_bytes);
  return bound < 0 ? 0 : bound;
}

double seconds_since_midnight() {
  timeval tv {};
  ::gettimeofday(&tv, nullptr);
  std::time_t t = tv.tv_sec;
  std::tm lt {};
  ::localtime_r(&t, &lt);
  int hundredths = static_cast<int>(tv.tv_usec / 10000);
  return lt.tm_hour * 3600.0 + lt.tm_min * 60.0 + lt.tm_sec + hundredths / 100.0;
}

void phase_banner(std::string_view title) {
  std::string mid = ";" + std::string(17, ' ') + std::string(title);
  if (mid.size() < 60) mid.resize(60, ' ');
  con_raw(std::string(54, ' '));
  con_raw(";" + dashes(59));
  con_raw(";" + std::string(59, ' '));
  con_raw(mid);
  con_raw(";" + std::string(59, ' '));
  con_raw(";" + dashes(59));
  con_raw(std::string(60, ' '));
  con_raw("");
}

}  // namespace detail

namespace {

using namespace detail;

// Work vector: from the requested length plus the reserve downwards in steps
// of the reserve; the final vector leaves the reserve free. Linux grants
// nearly any request, so a size counts as available only within the bound of
// memory_bound_bytes(). Result 0, or 1 when nothing fits.
int allocate_work(Run& run) {
  std::int64_t L = work.length + kReserveWords;
  prot(FreeLine("Speicher vorher ") << static_cast<long long>(L));
  const std::int64_t bound_words = memory_bound_bytes() / 4;
  auto fits = [&](std::int64_t words) { return words > 0 && words + 1 <= bound_words; };
  void* p = nullptr;
  while (L > 0) {
    if (fits(L) && (p = std::calloc(static_cast<std::size_t>(L + 1), 4)) != nullptr) break;
    L -= kReserveWords;
  }
  if (L <= 0) return 1;
  std::free(p);
  L -= kReserveWords;
  if (L <= 0) return 1;
  run.base = static_cast<std::int32_t*>(std::calloc(static_cast<std::size_t>(L + 1), 4));
  if (!run.base) return 1;
  advise_large_pages(run.base, (L + 1) * 4);
  run.vec = run.base;
  prot(FreeLine("Speicher allokiert ") << static_cast<long long>(L));
  work.length = L;
  dim.mtot = L;
  return 0;
}

// Model-database keys 1, 2, 3 and 8, then the database is closed.
int store_model(Run& run) {
  const int numeg = sol.i[9];
  const std::int64_t nid = static_cast<std::int64_t>(sulmsys.MAXNDF) * sol.i[1];
  if (numeg < 0 || numeg > sulmcap::kMaxGroups || nid < 0 || dim.w[1] < 1 ||
      dim.w[1] + nid - 1 > dim.mtot || nid > INT32_MAX)
    return fail("<ROOT> SULM");
  if (fm_puti(&sol.i[1], sulmcap::kSolWords, 1, tapes.h_sul) != 0) return 1;
  if (fm_putd(&sol.d[1], sulmcap::kSolWords, 2, tapes.h_sul) != 0) return 1;
  if (fm_puti(&sol.group_key[1], numeg, 3, tapes.h_sul) != 0) return 1;
  if (fm_puti(run.vec + dim.w[1], static_cast<int>(nid), 8, tapes.h_sul) != 0) return 1;
  if (fm_clos(tapes.h_sul) != 0) return 1;
  return 0;
}

// The sizing of a run that a storage stop ended at `need` words (what that
// stage needed): the model is read again and the analysis's partition laid
// out, quietly, in a vector of that many words; where a stage stops short in
// turn (a later one, or one whose room depends on the vector, as the choice
// of the node order), again at its words, until both pass. Result the first
// size at which they pass, or the words known when memory does not give the
// next size, the input stops for another reason or no partition is at hand.
// `stored`: the model was stored, so its database is closed.
std::int64_t whole_run_need(std::int64_t need, bool stored) {
  constexpr int kRounds = 50;  // a stop per stage, groups larger than the ones before
  const work_t kept = work;
  const dim_t dim_kept = dim;
  const std::int64_t room = memory_bound_bytes() / 4 - kReserveWords;
  sulmio::set_silent(true);
  std::string sul;
  TEXTUM(tapes.base, sul, "sul", 1024);
  const bool reopened = stored && fm_open(sul, tapes.h_sul, 17, tapes.reclen, "OLD") == 0;
  if (!stored || (reopened && fm_init(0, tapes.h_sul) == 0)) {
    for (int round = 0; round < kRounds && need + 1 <= room; ++round) {
      std::unique_ptr<std::int32_t, decltype(&std::free)> v(
          static_cast<std::int32_t*>(std::calloc(static_cast<std::size_t>(need + 1), 4)), &std::free);
      if (!v) break;
      work.length = need;
      work.need = 0;
      dim.mtot = need;
      sol.i[4] = 0;
      strrec.reclen = 1;
      bool fits = input_from_start() == 0 && SULM_HOOKS.input && SULM_HOOKS.input(v.get(), kCountBound) == 0;
      if (fits && sulmsys.modex != 0)
        fits = SULM_HOOKS.addres && SULM_HOOKS.partition && SULM_HOOKS.addres(v.get(), dim.w[2], dim.w[8]) == 0 &&
               SULM_HOOKS.partition() == 0;
      if (fits || work.need <= need) break;
      need = work.need;
    }
  }
  if (reopened) fm_clos(tapes.h_sul);
  sulmio::set_silent(false);
  work = kept;
  dim = dim_kept;
  return need;
}

int solution_phase(Run& run) {
  using sulmio::Access;
  using sulmio::Form;
  const bool fresh = sulmsys.modex != 2;
  g_fresh_results = fresh;
  // 9.
  if (sulmio::open_unit(tapes.lnl2, tapes.files[10], Form::unformatted, Access::sequential, 0, "unknown") != 0)
    return fail("<ROOT> SULM");
  // 10. support reactions; a new run starts the results of an earlier one empty
  std::string name;
  TEXTUM(tapes.base, name, "lag", 1024);
  if (sol.i[7] > 0) {
    std::int64_t rl = static_cast<std::int64_t>(sol.i[7]) * 4 * sulmsys.MAXNDF;
    if (sulmio::open_unit(tapes.llag, name, Form::unformatted, Access::direct, rl, fresh ? "replace" : "unknown") != 0)
      return fail("<ROOT> SULM");
  } else if (fresh) {
    std::remove(kbase::native_path(name).c_str());
  }
  // 11. displacements
  TEXTUM(tapes.base, name, "ver", 1024);
  prot_raw("");
  {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%5d", 4 * sol.i[2]);
    prot_raw(kbase::L1("; Record-Länge Verformungen : ") + buf);
  }
  if (fresh) std::remove(kbase::native_path(name).c_str());
  if (da_open(name, tapes.h_ver, tapes.lver, 4096, 4 * sol.i[2], sulmsys.modex == 2 ? "OLD" : "UNKNOWN") != 0)
    return 1;
  run.ver_open = true;
  // 12. element results
  TEXTUM(tapes.base, name, "mom", 1024);
  if (sulmio::open_unit(tapes.lmom, name, Form::unformatted, Access::direct, strrec.reclen,
                        fresh ? "replace" : "unknown") != 0)
    return fail("<ROOT> SULM");
  // the eigenvalue scratch file of the subspace iteration, now that the
  // input has told which method runs
  if (sulmsys.istady == 3 && dyvar.eigw_lmeth == 2 &&
      sulmio::open_unit(tapes.leig[1], "", Form::unformatted, Access::sequential, 0, "scratch") != 0)
    return fail("<ROOT> SULM");
  // 13.
  if (sulmsys.isys == 4 && HPITCH(tapes.lout, "4") != 0) return 1;
  // 14.
  phase_banner("S O L U T I O N   P H A S E");
  if (!SULM_HOOKS.addres) return fail("<ROOT> ADDRES");
  if (SULM_HOOKS.addres(run.vec, dim.w[2], dim.w[8]) != 0) return 1;
  switch (sulmsys.istady) {
    case 0: return SULM_HOOKS.linear ? SULM_HOOKS.linear(run.vec) : fail("<LINEAR> LINEAR");
    case 1:
    case 2: return SULM_HOOKS.steploop ? SULM_HOOKS.steploop(run.vec) : fail("<ROOT> SULM");
    case 3: return SULM_HOOKS.eigwert ? SULM_HOOKS.eigwert(run.vec) : fail("<MODAL> EIGWERT");
    case 4: return SULM_HOOKS.method4 ? SULM_HOOKS.method4(run.vec) : fail("<METH4> METHOD4");
    default: prot(FreeLine("ERROR istady ") << sulmsys.istady); return 1;
  }
}

}  // namespace

void SULM(int& status, std::string_view input_name) {
  install_solver_reporting();
  // SIGTERM or a second interrupt ends the run at once with its error
  // status, anywhere in it
  const stopreq::Watch watch;
  status = 0;
  // 1. ".slm" or ".SLM" only when it ends the name
  std::string name(input_name.substr(0, static_cast<std::size_t>(NBLANK(input_name))));
  std::size_t n = name.size();
  std::size_t p1 = name.rfind(".slm"), p2 = name.rfind(".SLM");
  std::size_t p = std::string::npos;
  if (p1 != std::string::npos) p = p1;
  if (p2 != std::string::npos && (p == std::string::npos || p2 > p)) p = p2;
  if (p != std::string::npos && n >= 4 && p == n - 4) name.resize(p);
  // 2.
  tapes.base = name;
  const Eingabevorbild vorbild(name);
  GET_ENVR("sulm2011", tapes.envdir, tapes.envlen);
  // 3.
  const double start = seconds_since_midnight();
  erro.iscreen = 1;
  erro.itrace = 0;
  erro.idebug = 0;
  formfd.page = ' ';
  strrec.reclen = 1;
  strrec.counter = 0;
  dim.itwo = 2;
  dim.nint = 1;

  g_fresh_results = false;
  work.need = 0;
  work.whole_run = true;
  Run run;
  bool memory_end = false;
  bool stored = false;
  bool ok = false;
  std::string scratch(1024, ' ');
  do {
    // 4.
    if (OPNIOF(scratch) != 0) break;
    // 5.
    if (allocate_work(run) != 0) {
      memory_end = true;
      break;
    }
    // 6.
    phase_banner("I N P U T    P H A S E");
    sol.i[4] = 0;
    if (!SULM_HOOKS.input) {
      fail("<ROOT> INPUT");
      break;
    }
    if (SULM_HOOKS.input(run.vec, kCountBound) != 0) break;
    // 7.
    sol.i[31] = 4 * sol.i[2];
    sol.i[32] = strrec.reclen;
    sol.i[33] = sulmsys.istady;
    if (store_model(run) != 0) break;
    stored = true;
    // the equation numbers, checked by the store, for the stop messages
    numsolve::set_equation_numbers(run.vec + dim.w[1], sol.i[1], sulmsys.MAXNDF);
    sulmio::close_unit(tapes.lin);
    // 8. data check: no result files; none of an earlier run is left beside
    // the new model database
    if (sulmsys.modex == 0) {
      remove_result("ver");
      remove_result("mom");
      remove_result("lag");
    } else if (solution_phase(run) != 0) {
      break;
    }
    // 15. normal end
    if (sulmsys.modex != 0) {
      run.ver_open = false;
      if (da_clos(tapes.h_ver) != 0) break;
    }
    if (fm_clos(tapes.h_restart) != 0 || fm_clos(tapes.h_load) != 0 || fm_clos(tapes.h_dispcon) != 0) break;
    double t = seconds_since_midnight() - start;
    if (t < 0) t += 86400.0;
    if (sulmsys.iteration == 1) {
      con("");
      con(FreeLine("TOTAL NUMBER OF ITERATION  STEPS .... =")
          << static_cast<long long>(SULM_HOOKS.iterations ? SULM_HOOKS.iterations() : 0));
    }
    con("");
    con(dashes(44));
    con("T H A N K   Y O U  for using  S U L M");
    con(FreeLine("Rechenzeit [sec] = ") << t);
    if (sulmsys.isys == 4 && HPITCH(tapes.lout, "1") != 0) break;
    prot("");
    prot(dashes(43));
    prot("Normales Programmende ohne Fehler");
    prot(dashes(43));
    prot("");
    prot(dashes(44));
    prot("T H A N K   Y O U  for using  S U L M");
    prot(FreeLine("Rechenzeit in [sec] : ") << t);
    ok = true;
  } while (false);

  if (!ok) {
    if (memory_end) {
      prot("Speicher ist nicht ausreichend");
      prot("kontaktieren Sie den Hersteller");
      status = -2;
    } else {
      // 16. error end
      status = -1;
      // a storage stop: what the whole run needs, not only the stage that
      // stopped, in the protocol and on the console
      if (work.need > 0) {
        const std::string hint = storage_hint(whole_run_need(work.need, stored));
        prot_raw(hint);
        con_raw(hint);
      }
      con("");
      con(dashes(43));
      // the run's own protocol, where the failing routines left their messages
      std::string inf;
      TEXTUM(tapes.base, inf, "inf", 1024);
      con("ERROR: siehe " + inf.substr(0, static_cast<std::size_t>(NBLANK(inf))));
      con("Berechnung durch WinSULM wurde abgebrochen");
    }
    drop_results_of_failed_run();
    // the stores of a failed run are closed too, so that nothing of them is
    // left half-written or held open into the next run
    if (run.ver_open) da_clos(tapes.h_ver);
  }
  // stores the run leaves open otherwise (the support-load store; after an
  // error end all of them) are closed, so nothing is held into the next run
  close_open_stores();
  phasetimes::report();
  // 18. cleanup: every unit of the run is closed, the protocol last
  run.release();
  // the settings file was this run's: a storage message outside a run names
  // none
  work.file.clear();
  work.given = 0;
  work.need = 0;
  work.whole_run = false;
  // a listing or result file that cannot be written out completely makes
  // the run a failure, never a success
  int lost = sulmio::close_unit(tapes.lout);
  for (int u : {tapes.lin, tapes.lelem, tapes.lnpar, tapes.ldat, tapes.lnl1, tapes.lnl2, tapes.leig[1],
                tapes.ltap, tapes.lstm, tapes.lstm_lin})
    sulmio::close_unit(u);
  lost |= sulmio::close_unit(tapes.llag) | sulmio::close_unit(tapes.lmom);
  if (lost != 0 && status == 0) {
    prot(FreeLine("Fehler beim Schreiben: ") << tapes.base);
    status = -1;
  }
  // a failed new run leaves no result files that could be read as its
  // results (a continuation keeps the records of the earlier run); the
  // protocol keeps ending with the failed routines' tags
  if (status != 0 && g_fresh_results) {
    remove_result("ver");
    remove_result("lag");
    remove_result("mom");
  }
  g_fresh_results = false;
  if (sulmio::close_unit(erro.lprot) != 0 && status == 0) status = -1;
  sulmio::close_all_units();
  du_close_all();  // units of the record files that no store holds any more
}
