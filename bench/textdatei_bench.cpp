// The reader of text files users write: the same lines of German text once
// written in UTF-8 and once in Latin-1, read line by line as the import
// commands read them. "--paired N" reads the two files in turns N times and
// prints the UTF-8 file's time against the Latin-1 file's, for German
// drawing texts and for texts dense in euro signs, dashes and quotation
// marks; "--einmal utf8", "latin1", "typo_utf8" or "typo_latin1" reads one
// file once (for instruction counts:
// valgrind --tool=callgrind --toggle-collect='*einmal_lesen*').
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "bench/bench_main.h"
#include "core/base/fixtext.h"
#include "core/base/textdatei.h"

namespace {

constexpr int kZeilen = 200000;

// Lines as a drawing's texts hold them: mostly ASCII, a few umlauts,
// degree and diameter signs.
const char* const kMuster[] = {
    "Bewehrung der Wände im Erdgeschoß: Ø 12 / 15 cm, unten und oben",
    "Größe der Öffnung 1,20 m x 2,10 m; Sturz über die ganze Länge",
    "Betonfestigkeitsklasse C30/37, Expositionsklasse XC4, XF1",
    "Stütze S3: 4 Ø 20, Bügel Ø 8 / 20 cm, Übergreifung 60 cm",
    "Dachneigung 35°, Schneelast nach Zone 2, Höhe über NN 420 m",
    "Alle Maße in cm, vor Ort zu prüfen",
};

// Lines dense in code page 1252's characters of three bytes in UTF-8
// (euro sign, dash, quotation marks), as in a cost estimate's texts.
const char* const kTypografie[] = {
    "Preis: 12 € – 15 € „netto“ – Lohn 48 € / h – „Zulage“ 3 €",
    "„Achse A“ – „Achse B“ – „Achse C“ – Abstand je 6,00 m",
    "Kosten 1.200 € – 1.450 € – 980 € – „Stand März“",
    "Position 12 – „Decke über EG“ – 34,5 € – „siehe Plan 7“",
};

// The two texts: 0 the German drawing texts, 1 the typographic ones.
std::string datei(bool utf8, int satz = 0) {
  static const std::string ordner = benchutil::scratch_folder("kalmo-textdatei");
  const std::string p = ordner + (satz == 1 ? "/typo_" : "/") + (utf8 ? "utf8.txt" : "latin1.txt");
  static bool gemacht[2][2] = {};
  if (!gemacht[satz][utf8]) {
    std::string inhalt;
    for (int i = 0; i < kZeilen; ++i) {
      const std::string z = std::string(satz == 1 ? kTypografie[i % 4] : kMuster[i % 6]) + " " + std::to_string(i);
      inhalt += (utf8 ? z : kbase::L1(z)) + "\r\n";
    }
    std::ofstream(p, std::ios::binary) << inhalt;
    gemacht[satz][utf8] = true;
  }
  return p;
}

// Reads every line; the number of characters read.
std::size_t einmal_lesen(const std::string& p) {
  kbase::Textleser l(p, 1024);
  std::size_t n = 0;
  for (std::string z; l.next(z);) n += z.size();
  if (!l.offen()) std::abort();
  return n;
}

void lesen(benchmark::State& state, bool utf8, int satz) {
  const std::string p = datei(utf8, satz);
  const std::size_t erwartet = einmal_lesen(p);
  for (auto _ : state) {
    const std::size_t n = einmal_lesen(p);
    if (n != erwartet) std::abort();
    benchmark::DoNotOptimize(n);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(std::filesystem::file_size(p)));
}

void BM_Textleser_Latin1(benchmark::State& state) { lesen(state, false, 0); }
void BM_Textleser_Utf8(benchmark::State& state) { lesen(state, true, 0); }
void BM_Textleser_Typografie_Latin1(benchmark::State& state) { lesen(state, false, 1); }
void BM_Textleser_Typografie_Utf8(benchmark::State& state) { lesen(state, true, 1); }
BENCHMARK(BM_Textleser_Latin1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Textleser_Utf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Textleser_Typografie_Latin1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Textleser_Typografie_Utf8)->Unit(benchmark::kMillisecond);

// Both files of a text in turns: the median of the UTF-8 file's time over
// the Latin-1 file's.
void gepaart_satz(int runden, int satz) {
  const std::string u = datei(true, satz), l = datei(false, satz);
  if (einmal_lesen(u) != einmal_lesen(l)) std::abort();
  std::vector<double> verhaeltnis, tu, tl;
  for (int r = 0; r < runden; ++r) {
    double t[2];
    for (int k = 0; k < 2; ++k) {
      // The order alternates, so that a shared machine's load falls on both.
      const int w = r % 2 == 0 ? k : 1 - k;
      t[w] = benchutil::sekunden([&] { return einmal_lesen(w == 0 ? l : u) > 0; }).wand;
    }
    tl.push_back(t[0]), tu.push_back(t[1]), verhaeltnis.push_back(t[1] / t[0]);
  }
  const auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  std::printf("Textleser%s %d lines, %d rounds: Latin-1 %.1f ms, UTF-8 %.1f ms, UTF-8/Latin-1 %.3f (median)\n",
              satz == 1 ? " (euro, dashes, quotes)" : "", kZeilen, runden, 1e3 * median(tl), 1e3 * median(tu),
              median(verhaeltnis));
}

void gepaart(int runden) {
  gepaart_satz(runden, 0);
  gepaart_satz(runden, 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--einmal") == 0) {
    const std::string was = argv[2];
    const std::size_t n = einmal_lesen(datei(was.ends_with("utf8"), was.starts_with("typo") ? 1 : 0));
    std::printf("%zu\n", n);
    return 0;
  }
  return benchutil::main_mit_runden(argc, argv, &gepaart);
}
