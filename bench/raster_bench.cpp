// 100 000 lines into a 1280 x 1024 back buffer: through W_LINIE, through a
// plain Bresenham loop over the same buffer (the floor), and through QPainter
// on a QImage. The ratios to the plain loop are printed at the end.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/zeichnen.h"

namespace {

constexpr int kB = 1280, kH = 1024, kLinien = 100000;

struct Strecke {
  int x1, y1, x2, y2;
};

const std::vector<Strecke>& strecken() {
  static std::vector<Strecke> s = [] {
    std::vector<Strecke> v;
    unsigned z = 12345;
    auto r = [&](int n) {
      z = z * 1103515245u + 12345u;
      return int((z >> 8) % unsigned(n));
    };
    for (int i = 0; i < kLinien; ++i) v.push_back({r(kB), r(kH), r(kB), r(kH)});
    return v;
  }();
  return s;
}

void einrichten() {
  W_S_FARBE(kPaletteHintergrund, 0, 0, 0, 1);
  W_S_FARBE(1, 255, 255, 255, 1);
  kshell::flaeche_einrichten(kB, kH, 0, 0);
  W_S_DIREKT(0);
}

void BM_W_LINIE(benchmark::State& st) {
  einrichten();
  const auto& s = strecken();
  const double last = kH - 1;
  for (auto _ : st) {
    for (const Strecke& l : s) {
      const double x1 = l.x1, y1 = last - l.y1, x2 = l.x2, y2 = last - l.y2;
      W_LINIE(x1, y1, x2, y2, 1);
    }
    benchmark::DoNotOptimize(kshell::Z.rueckpuffer.pixel().data());
  }
}

void BM_Bresenham(benchmark::State& st) {
  std::vector<std::uint32_t> puffer(std::size_t(kB) * kH, 0xff000000u);
  const auto& s = strecken();
  const std::uint32_t c = 0xffffffffu;
  for (auto _ : st) {
    for (const Strecke& l : s) {
      int x = l.x1, y = l.y1;
      const int dx = std::abs(l.x2 - l.x1), dy = -std::abs(l.y2 - l.y1);
      const int sx = l.x1 < l.x2 ? 1 : -1, sy = l.y1 < l.y2 ? 1 : -1;
      int err = dx + dy;
      for (;;) {
        puffer[std::size_t(y) * kB + x] = c;
        if (x == l.x2 && y == l.y2) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
          err += dy;
          x += sx;
        }
        if (e2 <= dx) {
          err += dx;
          y += sy;
        }
      }
    }
    benchmark::DoNotOptimize(puffer.data());
  }
}

void BM_QPainter(benchmark::State& st) {
  QImage bild(kB, kH, QImage::Format_RGB32);
  bild.fill(Qt::black);
  const auto& s = strecken();
  for (auto _ : st) {
    QPainter p(&bild);
    p.setPen(QPen(Qt::white, 0));
    for (const Strecke& l : s) p.drawLine(l.x1, l.y1, l.x2, l.y2);
    p.end();
    benchmark::DoNotOptimize(bild.bits());
  }
}

BENCHMARK(BM_W_LINIE)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bresenham)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainter)->Unit(benchmark::kMillisecond);

// Collects the times to print the ratios.
class Verhaeltnis : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) zeiten[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> zeiten;
};

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  Verhaeltnis rep;
  benchmark::RunSpecifiedBenchmarks(&rep);
  const double boden = rep.zeiten["BM_Bresenham"];
  if (boden > 0) {
    std::printf("W_LINIE / plain loop: %.2f\n", rep.zeiten["BM_W_LINIE"] / boden);
    std::printf("QPainter / plain loop: %.2f\n", rep.zeiten["BM_QPainter"] / boden);
  }
  benchmark::Shutdown();
  return 0;
}
