// Opening a calculated model of 29 929 nodes (a plate of 173 x 173 nodes,
// 29 584 quadrilaterals, 1000 node loads): the solver input, its date-stamp
// file and the model database read back by the evaluation, loadtape.dat
// written, against reading the same files' bytes with "cat > /dev/null".
// Paired rounds (open, cat, open, cat, ...), medians; the files stay in the
// page cache for both. The evaluation holds at most 32 000 nodes.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "core/base/winpath.h"
#include "fe/auswertung/kommando.h"
#include "fe/auswertung/oeffnen.h"
#include "fe/auswertung/zustand.h"
#include "solver/libs/recfile.h"

namespace {

namespace fs = std::filesystem;
// 173 x 173 = 29 929 nodes stay below the evaluation's limit of 32 000. The largest square plate
// that would fit has 178 nodes a side (31 684); 179 would give 32 041.
constexpr int kSeite = 173;  // nodes per side
constexpr int kLasten = 1000;

// Builds both text files in memory and writes each in one go, then the database through the record
// routines. Node, load and element counts stand in the headers ahead of their rows, so they are
// taken from the same constants as the loops that write the rows.
void dateien(const fs::path& basis) {
  const int nn = kSeite * kSeite, ne = (kSeite - 1) * (kSeite - 1);
  std::string s;
  s.reserve(8u << 20);
  char z[256];
  s += " ; CODE : 14 12 2026 17 30 5 12\n ; modex : 1\n ; opt_band : 1\n ; nproto : 0\n ; plot_graf : 0\n";
  s += " ; n_hed : 1\n \" Platte\"\n ; ISTADY : 0\n ; ITERATION : 0\n ; NONLIN_K : 0\n ; lin : 0\n";
  std::snprintf(z, sizeof z, " ; numnp : %d\n ; numeg : 1\n ; nlstep : 1\n ; MAXNDF: 6\n", nn);
  s += z;
  s += " 1.0 1.0 -1.0 1.0 1.0 1.0\n ; isys: 3 ; nrefsm: 2\n ; nprdis: 1 ;pr_disp: 0 ; pr_nsteps : 0\n";
  s += " ; id_disp(): 1 2 3\n ; isolver: 1\n 0.0001 100.0 0.00002 0.0003\n 4 0 20 30 1.e7\n 5\n 0.25\n";
  std::snprintf(z, sizeof z, " ; nlhistory: 1 ;nload: %d ;eload: 0\n ; dispcontrol: 0 ;ncondisp: 0\n ; time_flag : 0\n",
                kLasten);
  s += z;
  for (int k = 1; k <= nn; ++k) {
    // Node numbers start at 1 and run along a row first: node 174 gives i = 0, j = 1, the first
    // node of the second row.
    const int i = (k - 1) % kSeite, j = (k - 1) / kSeite;
    // 1 on the plate's outline, else 0; the node row prints it negated, so edge nodes carry -1 in
    // that column.
    const int rand = i == 0 || j == 0 || i == kSeite - 1 || j == kSeite - 1;
    std::snprintf(z, sizeof z, "%6d ; %6d;    1    1   %2d    0    0    1 %10.3f %10.3f %10.3f\n", k, k, -rand,
                  0.05 * i, 0.05 * j, 0.0);
    s += z;
  }
  s += " ; nsupp_rot : 0\n ; doppelt : 0\n ; Lastgeschichte : 1 1 0\n ; Lastfaktor : 1.00\n";
  for (int l = 1; l <= kLasten; ++l) {
    // A step of 29 spreads the loads over the plate: load 1 sits on node 30, load 1000 on node 29
    // 001. As 1000 x 29 is less than nn the remainder never wraps, so no node is loaded twice;
    // more loads or a smaller plate can change that.
    std::snprintf(z, sizeof z, " ; %5d: %6d 3 1 %16.7f\n", l, 1 + (l * 29) % nn, -10.0);
    s += z;
  }
  std::snprintf(z, sizeof z, " ; DKT Elemente : 13 ; nume : %d ; nummat : 1\n 0 4\n 2 1 0 0 0\n 0 0 0 0 0\n", ne);
  s += z;
  s += " ; pr_group_mom : 1\n 0 0 0 0\n 3 4 5\n";
  s += "      1         30000000.      0.20           0.00          25.00\n";
  std::string t;
  t.reserve(6u << 20);
  // Repeats the CODE line of the .slm text exactly, so both files carry the same stamp.
  t += " ; CODE : 14 12 2026 17 30 5 12\n";
  std::snprintf(z, sizeof z, " ; DKT Elemente : 13  ; nume : %d\n ; Querschnittswerte\n", ne);
  t += z;
  int e = 0;
  for (int j = 0; j < kSeite - 1; ++j)
    for (int i = 0; i < kSeite - 1; ++i) {
      ++e;
      // The element's corner with the lowest number; the four nodes then go round the element.
      // Element 1 gets 1 2 175 174, element 173 (first of the second row) 174 175 348 347.
      const int a = j * kSeite + i + 1;
      std::snprintf(z, sizeof z, "%7d    4      1    0     0.200     0.200 %7d %7d %7d %7d      0.00     90.00\n", e, a,
                    a + 1, a + kSeite + 1, a + kSeite);
      s += z;
      std::snprintf(z, sizeof z,
                    "%7d\n  0.2000000  0.0000000  0.0000000  0.0000000\n  0.0000000  0.0000000  0.0000000 "
                    "90.0000000\n  0.0300000  0.0400000  0.0300000  0.0400000  4  1\n",
                    e);
      t += z;
    }
  benchutil::write_file(basis.string() + ".slm", s);
  benchutil::write_file(basis.string() + ".slmz", t);
  // The model database as the solver leaves it.
  std::vector<std::int32_t> kopf(100, 0), id(std::size_t(nn) * 6);
  // Node and element counts again, as in the text files: all three files have to describe the same
  // plate.
  kopf[0] = nn, kopf[1] = 3 * nn, kopf[4] = 1, kopf[8] = 1, kopf[47] = ne;
  for (std::size_t i = 0; i < id.size(); ++i) id[i] = std::int32_t(i % 6 < 3 ? i / 2 + 1 : 0);
  std::vector<double> reell(100, 0.0);
  const std::int32_t schluessel = 20;
  const std::string sul = basis.string() + ".sul";
  // The calls all work on unit 2 and run strictly left to right; the first that fails ends the
  // chain and the program, so no half-written database is measured.
  if (FMOPEN(sul, 2, 181, 512, "UNKNOWN") != 0 || FMINIT(1, 2) != 0 || FMPUTI(kopf.data(), 100, 1, 2) != 0 ||
      FMPUTD(reell.data(), 100, 2, 2) != 0 || FMPUTI(&schluessel, 1, 3, 2) != 0 ||
      FMPUTI(id.data(), std::int64_t(id.size()), 8, 2) != 0 || FMCLOS(2) != 0)
    std::abort();
  // Puts the database one second after its input whatever the real writing times were, so that it
  // is the newer file even where times are compared in whole seconds.
  fs::last_write_time(sul, fs::last_write_time(basis.string() + ".slm") + std::chrono::seconds(1));
}

// "cat" on the files, its output to /dev/null; milliseconds.
double cat(const std::vector<std::string>& f) {
  // The pointers borrow the strings of f, which must live until the spawn; the list has to end
  // with a null pointer.
  std::vector<char*> argv{const_cast<char*>("cat")};
  for (const auto& a : f) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  const auto a = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, "cat", &fa, nullptr, argv.data(), environ) != 0) std::abort();
  int st = 0;
  // The time runs until the child has ended, so it includes starting the process as well as
  // reading.
  waitpid(pid, &st, 0);
  const auto b = std::chrono::steady_clock::now();
  posix_spawn_file_actions_destroy(&fa);
  return benchutil::ms(a, b);
}

// Times one complete opening; a failed one ends the program and never enters the medians.
double oeffnen(const std::string& basis) {
  const auto a = std::chrono::steady_clock::now();
  if (AUSW_OEFFNEN(basis) != 0) std::abort();
  const auto b = std::chrono::steady_clock::now();
  return benchutil::ms(a, b);
}

}  // namespace

int main(int argc, char** argv) {
  const int runden = argc > 1 ? std::atoi(argv[1]) : 9;
  const fs::path basis = fs::path(benchutil::scratch_folder("kalmo-ausw")) / "platte";
  dateien(basis);
  AUSW_INIT();
  // The first opening of the process (the tape folder made, the reader's
  // buffers and helper threads set up; the files are in the cache).
  const double erste = oeffnen(basis.string());
  // Listed only after the first opening, which writes loadtape.dat: file_size below throws for a
  // file that does not exist.
  std::vector<std::string> f = {basis.string() + ".slm", basis.string() + ".slmz", basis.string() + ".sul",
                                kbase::native_path(kausw::ladeband_pfad())};
  std::uintmax_t bytes = 0;
  for (const auto& p : f) bytes += fs::file_size(p);
  // An untimed run, so that the first measured cat is not the first one of the process.
  cat(f);
  std::vector<double> t_oeffnen, t_cat;
  // Taking turns lets a drift in the machine's load fall on both sides alike.
  for (int r = 0; r < runden; ++r) {
    t_oeffnen.push_back(oeffnen(basis.string()));
    t_cat.push_back(cat(f));
  }
  const double mo = benchutil::median(t_oeffnen), mc = benchutil::median(t_cat);
  double last[3] = {0, 0, 0};
  if (FILE* l = std::fopen("/proc/loadavg", "r")) {
    // -1 marks a load line that could not be read in full; zeros remain when the file cannot be
    // opened.
    if (std::fscanf(l, "%lf %lf %lf", &last[0], &last[1], &last[2]) != 3) last[0] = -1;
    std::fclose(l);
  }
  std::printf("nodes %lld (limit %lld), elements %lld, files %.1f MB\n", (long long)AUSW_ZUSTAND.numnp(),
              (long long)kausw::kKnotenMax, (long long)(AUSW_MODELL.gpoint[2] - 1), bytes / 1e6);
  // Bytes / 1000 / ms is MB/s in decimal megabytes: 5 000 000 bytes in 10 ms give 500.
  std::printf("first  open   %8.2f ms  %7.1f MB/s\n", erste, bytes / 1e3 / erste);
  std::printf("open   median %8.2f ms  %7.1f MB/s\n", mo, bytes / 1e3 / mo);
  std::printf("cat    median %8.2f ms  %7.1f MB/s\n", mc, bytes / 1e3 / mc);
  // Both sides are set against the same bytes, so the throughput ratio is the inverse ratio of the
  // times: cat 4 ms and open 20 ms give 0.200.
  std::printf("open throughput / cat throughput = %.3f (rounds %d, load %.2f %.2f %.2f)\n", mc / mo, runden, last[0],
              last[1], last[2]);
  kausw::dateien_schliessen();
  return 0;
}
