// The plot command in this process: the A1 plans of 42 000 and 84 000 DXF
// lines, arcs and texts at 1:100 (70 000 and 140 000 element rows, far
// beyond the sheet and on it; bench/a1_plaene.h), plotted by PLOTTEN fitted
// onto an A4 page of the printer, a PDF file through the print dialog's
// scripted answer (Qt without a display): the plan check, the plot region,
// every element's segment through the print workstation onto the page, the
// stamp. Without the program's start, the project file and the plan's read.
// Alone per size, and the plan and twice the plan in turns: the time per
// doubling.
//
//   bench_plotten_bench --pdf N B F   reads the plan of N entities (B 1
//                                     beyond the sheet, 0 on it), plots
//                                     it into the PDF file F and ends
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "bench/a1_plaene.h"
#include "bench/bench_folder.h"
#include "bench/bench_main.h"
#include "bench/dxf_umgebung.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "dialogue/kommandozeile.h"
#include "plans/plotten.h"
#include "plans/projekt.h"
#include "platform/qt/plattform.h"
#include "platform/skript.h"

namespace kqt {
void text_haken_setzen();
}  // namespace kqt

namespace {

namespace fs = std::filesystem;

const fs::path& ordner() {
  static const fs::path o = benchutil::scratch_folder("kalmo_plotten_bench");
  return o;
}

std::string pdf_datei() { return (ordner() / "plot.pdf").string(); }

// The program's surroundings once: the screen, the installation's fonts and
// print colours, the window library's texts, the printer settings in the
// scratch folder, the print dialog answered by printing into pdf_datei().
void einrichten() {
  static bool fertig = false;
  if (fertig) return;
  fertig = true;
  setenv("XDG_CONFIG_HOME", ordner().c_str(), 1);
  setenv("XDG_DATA_HOME", ordner().c_str(), 1);
  kdxfbench::umgebung(ordner(), 300.0, 400.0, KALMO_INSTALLATION "/");
  kqt::text_haken_setzen();
  kplan::PLOT_DIENSTE.druckdialog = [](std::string_view titel) {
    kshell::skript_aus_text("antwort drucken " + pdf_datei() + "\n");
    int status = 1;
    W_DRUCKDIALOG(titel.data(), static_cast<int>(titel.size()), status);
    return status == 0 ? 0 : 1;
  };
}

// The A1 plan of n entities (beyond the sheet or on it) read in.
bool plan(int n, bool draussen) {
  static std::string geladen;
  const std::string name = std::to_string(n) + (draussen ? "b" : "s");
  einrichten();
  if (geladen == name) return true;
  geladen = name;
  return a1plan::lesen(ordner(), n, draussen);
}

// The command with its answers: the printer, all black and white, line
// width factor 1, fitted onto the paper.
bool plotten() {
  fs::remove(pdf_datei());
  KOMMANDOZEILE.setzen("1 1 1 2");
  return PLOTTEN() == 0 && fs::exists(pdf_datei()) && fs::file_size(pdf_datei()) > 1000;
}

void BM_Plotten(benchmark::State& st) {
  if (!plan(int(st.range(0)), st.range(1) != 0)) {
    st.SkipWithError("plan not read");
    return;
  }
  for (auto _ : st)
    if (!plotten()) st.SkipWithError("no PDF");
  st.counters["rows"] = double(E_FELD.anzahl);
  st.counters["PDF_MB"] = double(fs::file_size(pdf_datei())) / 1e6;
}
BENCHMARK(BM_Plotten)
    ->ArgNames({"entities", "beyond"})
    ->ArgsProduct({{42000, 84000}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The plan and twice the plan in turns (each read in before its plot, not
// timed).
void BM_PlottenPaar(benchmark::State& st) {
  const int n = int(st.range(0));
  const bool draussen = st.range(1) != 0;
  auto lauf = [draussen](int m) { return plan(m, draussen) ? benchutil::sekunden(plotten) : benchutil::Zeit{}; };
  benchutil::paar(st, [&] { return lauf(n); }, [&] { return lauf(2 * n); });
}
BENCHMARK(BM_PlottenPaar)
    ->ArgNames({"entities", "beyond"})
    ->ArgsProduct({{42000}, {1, 0}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  if (argc == 5 && std::string_view(argv[1]) == "--pdf") {
    if (!plan(std::atoi(argv[2]), std::atoi(argv[3]) != 0) || !plotten()) return 1;
    fs::copy_file(pdf_datei(), argv[4], fs::copy_options::overwrite_existing);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
