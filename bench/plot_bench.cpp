// The plot of a plan of 100 000 elements (edges, circles and texts, a third
// each, on an A1 sheet at 1:1000) fitted onto an A4 PDF page by the running
// WinKALMO64 without a display, against LibreCAD's "dxf2pdf" printing the
// same plan exported as DXF by the program's own DXF output, fitted onto
// A4. Both are whole program runs; the program's run that only opens the
// project file and reads the plan is timed too, so that the plot alone is
// the difference. The plan and the DXF file are made once by a program run
// (python3-ezdxf writes the drawing, DXFIN reads it, the plan is saved and
// DXFAUS writes it out).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_folder.h"


namespace {

namespace fs = std::filesystem;
const fs::path kOrdner = fs::temp_directory_path() / "kalmo_plot_bench";
constexpr int kElemente = 100000;

// A headless run of WinKALMO64 on the typed lines (and dialog answers).
int winkalmo(const std::string& name, const std::vector<std::string>& zeilen) {
  const fs::path skript = kOrdner / (name + ".txt");
  std::ofstream s(skript);
  for (const auto& z : zeilen) s << (z.rfind("antwort ", 0) == 0 ? "" : "zeile ") << z << "\n";
  s.close();
  return benchutil::spawn({"timeout", "600", WINKALMO64_EXE}, kOrdner,
                    {"QT_QPA_PLATFORM=offscreen", "KALMO_SKRIPT=" + skript.string(),
                     "KALMO_PROTOKOLL=" + (kOrdner / (name + ".prot")).string(),
                     "XDG_CONFIG_HOME=" + kOrdner.string(), "XDG_DATA_HOME=" + kOrdner.string(),
                     "XDG_RUNTIME_DIR=" + kOrdner.string(), "KALMO_FENSTER=1280x1024",
                     "WINKALMO64_DRIVE_P=" + (kOrdner / "P").string(), "WINKALMO64_REG_EDITOR=true",
                     std::string("WINKALMO64_REG_INSTALLPATH=") + KALMO_INSTALLATION + "/"});
}

bool einrichten() {
  static int fertig = -1;
  if (fertig >= 0) return fertig == 1;
  fertig = 0;
  fs::remove_all(kOrdner);
  fs::create_directories(kOrdner / "P");
  fs::permissions(kOrdner, fs::perms::owner_all);  // also the runtime folder
  // The Debian package's interpreter (python3-ezdxf), not one earlier in PATH.
  const std::string py =
      "import sys, ezdxf\n"
      "doc = ezdxf.new('R2004')\n"
      "msp = doc.modelspace()\n"
      "for k in range(int(sys.argv[1])):\n"
      "    x, y = 20.0 + k % 300, 20.0 + k // 300\n"
      "    if k % 3 == 0: msp.add_line((x, y), (x + 0.8, y + 0.3))\n"
      "    elif k % 3 == 1: msp.add_circle((x, y), 0.4)\n"
      "    else: msp.add_text('Pos. %d' % k, dxfattribs={'height': 0.25, 'insert': (x, y)})\n"
      "doc.saveas(sys.argv[2])\n";
  if (benchutil::spawn({"/usr/bin/python3", "-c", py, std::to_string(kElemente), (kOrdner / "P" / "IMP.DXF").string()},
                       kOrdner, {}) != 0)
    return false;
  // A1 landscape at 1:1000 (line 12), origin in the middle of the sheet;
  // the drawing read at factor 1, written out as DXF, the plan saved.
  winkalmo("plan", {"datei 1 P:\\BAU", "plneu 12 3 1 eg ]", "dxfin 1 P:\\IMP 3 1 2 0 0 2 1 1",
                    "dxfaus 1 1 P:\\PLAN", "plspei", "ende"});
  fertig = fs::exists(kOrdner / "P" / "BAU.P64") && fs::exists(kOrdner / "P" / "PLAN.DXF") ? 1 : 0;
  return fertig == 1;
}

template <class F>
void zeitnehmen(benchmark::State& st, F lauf) {
  if (!einrichten()) {
    st.SkipWithError("plan or DXF file not made (python3-ezdxf, WinKALMO64)");
    return;
  }
  for (auto _ : st) {
    const auto t0 = std::chrono::steady_clock::now();
    if (!lauf()) {
      st.SkipWithError("run failed");
      break;
    }
    st.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  st.counters["elements"] = kElemente;
}

// Start, project file, plan read: the part of a plot run that is not the plot.
void BM_WinKalmoLesen(benchmark::State& st) {
  zeitnehmen(st, [] { return winkalmo("lesen", {"datei 1 P:\\BAU", "plles", "ende"}) == 0; });
}
BENCHMARK(BM_WinKalmoLesen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The same and the plot fitted onto A4 as a PDF file (the script ends with
// the plot: the program ends there with the code of a script run out).
void BM_WinKalmoPlotPdf(benchmark::State& st) {
  const fs::path pdf = kOrdner / "plot.pdf";
  zeitnehmen(st, [&] {
    fs::remove(pdf);
    winkalmo("plot", {"datei 1 P:\\BAU", "plles", "plotten 1 1 1 2", "antwort drucken " + pdf.string()});
    return fs::exists(pdf) && fs::file_size(pdf) > 1000;
  });
  if (fs::exists(pdf)) st.counters["PDF_MB"] = double(fs::file_size(pdf)) / 1e6;
}
BENCHMARK(BM_WinKalmoPlotPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// LibreCAD 2.2: the exported DXF fitted onto its default page ("-a"; it
// writes the PDF beside the DXF file). It takes the drawing units for
// millimetres: on the file as written ($INSUNITS metres) its page is 1000
// times A4, and with the plan's texts it runs out of memory there and
// crashes. So it gets a copy whose header says millimetres: the same
// entities, fitted onto an A4 page like ours.
bool librecad_dxf(const fs::path& von, const fs::path& nach) {
  std::ifstream e(von, std::ios::binary);
  std::ofstream a(nach, std::ios::binary);
  std::string code, wert;
  bool einheit = false;
  while (std::getline(e, code) && std::getline(e, wert)) {
    if (einheit && code.find("70") != std::string::npos) wert = "     4";
    einheit = wert.rfind("$INSUNITS", 0) == 0;
    a << code << "\n" << wert << "\n";
  }
  return bool(a);
}

void BM_LibreCadDxf2Pdf(benchmark::State& st) {
  const fs::path dxf = kOrdner / "P" / "PLANMM.DXF", pdf = kOrdner / "P" / "PLANMM.pdf";
  if (einrichten() && !fs::exists(dxf)) librecad_dxf(kOrdner / "P" / "PLAN.DXF", dxf);
  zeitnehmen(st, [&] {
    fs::remove(pdf);
    benchutil::spawn({"timeout", "600", "librecad", "dxf2pdf", "-a", dxf.string()}, kOrdner,
                     {"QT_QPA_PLATFORM=offscreen", "XDG_RUNTIME_DIR=" + kOrdner.string()});
    return fs::exists(pdf) && fs::file_size(pdf) > 1000;
  });
  if (fs::exists(pdf)) st.counters["PDF_MB"] = double(fs::file_size(pdf)) / 1e6;
}
BENCHMARK(BM_LibreCadDxf2Pdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
