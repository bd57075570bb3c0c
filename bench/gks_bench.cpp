// Replay of a display list of 100 000 polyline segments into the back buffer,
// against drawing the same lines directly with QPainter into a QImage of the
// same size.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <filesystem>
#include <random>
#include <vector>

#include "core/system/errorfile.h"
#include "core/system/system_blocks.h"
#include "graphics/bildschirm.h"
#include "graphics/gks.h"
#include "graphics/primitive.h"
#include "graphics/segmente.h"
#include "platform/zeichnen.h"
#include "bench/bildschirm_umgebung.h"

namespace {

using benchbild::kH;
using benchbild::kW;
constexpr int kSegmente = 100000;
constexpr int kPunkte = 4;  // points per polyline

struct Szene {
  std::vector<double> x, y;  // world coordinates, kPunkte per segment
  bool fertig = false;
};

Szene& szene() {
  static Szene s;
  if (s.fertig) return s;
  std::mt19937 zufall(42);
  std::uniform_real_distribution<double> px(0, 64), py(0, 51.2), d(-2, 2);
  for (int k = 0; k < kSegmente; ++k) {
    double x0 = px(zufall), y0 = py(zufall);
    for (int j = 0; j < kPunkte; ++j) {
      s.x.push_back(x0);
      s.y.push_back(y0);
      x0 += d(zufall);
      y0 += d(zufall);
    }
  }
  s.fertig = true;
  return s;
}

void gks_einrichten() {
  static bool offen = false;
  if (offen) return;
  offen = true;
  const auto ordner = std::filesystem::temp_directory_path() / "kalmo_gks_bench";
  // World metres x 20 on the 1279 x 1023 pixels.
  benchbild::einrichten(ordner, 64, 51.2);
  W_S_FARBE(1, 255, 0, 0, 1);
  W_S_FARBE(311, 0, 0, 0, 1);
  const Szene& s = szene();
  // Store without drawing: open each segment invisible, then make it visible
  // without a redraw (flags only) so that the benchmark times the replay alone.
  for (int k = 0; k < kSegmente; ++k) {
    GCRSG(k + 1);
    GSVIS(k + 1, 0);
    GPL(kPunkte, &s.x[std::size_t(k) * kPunkte], &s.y[std::size_t(k) * kPunkte]);
    GCLSG();
    GKS_SEGMENTTABELLE.flags[kgks::segmentsatz(k + 1)] |= std::int32_t(kSichtbar);
  }
}

void BM_Replay(benchmark::State& st) {
  gks_einrichten();
  for (auto _ : st) {
    GRSGWK(1);
    benchmark::DoNotOptimize(kshell::Z.rueckpuffer.pixel().data());
  }
  st.SetItemsProcessed(st.iterations() * kSegmente);
  // Pixels set, to compare the work with the direct drawing.
  double n = 0;
  for (std::uint32_t c : kshell::Z.rueckpuffer.pixel()) n += c == 0xffff0000u;
  st.counters["red_pixels"] = n;
}
BENCHMARK(BM_Replay)->Unit(benchmark::kMillisecond);

void BM_QPainter(benchmark::State& st) {
  const Szene& s = szene();
  // The same lines in device pixels (20 pixels a metre, y up).
  std::vector<QPointF> p(s.x.size());
  for (std::size_t k = 0; k < s.x.size(); ++k) p[k] = QPointF(s.x[k] * 20, (kH - 1) - s.y[k] * 20);
  QImage bild(kW, kH, QImage::Format_RGB32);
  bild.fill(Qt::black);
  for (auto _ : st) {
    QPainter maler(&bild);
    maler.setClipRect(0, 0, kW, kH);
    maler.setPen(QPen(QColor(255, 0, 0), 0));
    for (int k = 0; k < kSegmente; ++k) maler.drawPolyline(&p[std::size_t(k) * kPunkte], kPunkte);
    maler.end();
    benchmark::DoNotOptimize(bild.constBits());
  }
  st.SetItemsProcessed(st.iterations() * kSegmente);
  double n = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) n += bild.pixel(x, y) == 0xffff0000u;
  st.counters["red_pixels"] = n;
}
BENCHMARK(BM_QPainter)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
