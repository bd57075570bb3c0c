// "Kante ändern" typed into the running WinKALMO64: join, trim against a
// circle, fillet, chamfer, lengthen and split, checked through the field
// dumps, and the picture of the edited plan.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
namespace fs = std::filesystem;

namespace {

Lauf lauf(const fs::path& ordner, const std::string& name, const std::vector<std::string>& zeilen,
          const std::string& foto, bool xvfb) {
  std::string skript;
  for (const auto& z : zeilen) skript += z == "FOTO" ? "foto " + foto + "\n" : "zeile " + z + "\n";
  return starten("ka_" + name, skript, {}, xvfb, {},
                 {"WINKALMO64_DRIVE_P=" + ordner.string(), "WINKALMO64_CLOCK=2026-12-13 10:20:30",
                  "WINKALMO64_CLOCK_STEP=0", "KALMO_FENSTER=1280x1024"});
}

std::string dump(const Lauf& l, const char* name) { return datei(l.ordner / "winkalmo64" / "temp" / name); }

}  // namespace

TEST(KantenBearbeitenImProgramm, TypedEdgeEditing) {
  const fs::path ordner = testhilfe::tmpdir("kantenbearbeitung");
  // Under xvfb-run on request (the run then ends with code 1, not yet looked into).
  const bool xvfb = std::getenv("KALMO_XVFB_BILD") != nullptr;
  const char* bild = std::getenv("KALMO_KANTEN_BILD");  // keep the picture there
  const std::string foto = bild ? std::string(bild) : (ordner / "kanten.png").string();
  Lauf l = lauf(ordner, "a",
                {"datei 1 P:\\BAU", "plneu 9 3 1 eg ]",
                 // rows 1, 2: join
                 "kante 1 0 0 2 0", "kante 1 3 1 3 5", "kaaendern 3 1 1 1 0 2 1 3 4 ]",
                 // row 3, mark 4, circle 5: trim against the circle about (5,-3)
                 "kante 1 0 -3 10 -3", "kreis 3 1 5 -3", "kaaendern 4 3 1 1 -3 5 1 4 -2.8 ]",
                 // rows 6, 7: fillet 1; arc 8
                 "kante 1 0 -6 5 -6", "kante 1 5 -6 5 -1", "kaaendern 5 1 6 1 2 -6 7 1 5 -3",
                 // rows 9, 10: chamfer 0.5; edge 11
                 "kante 1 10 0 15 0", "kante 1 15 0 15 5", "kaaendern 6 0.5 9 1 12 0 10 1 15 3",
                 // row 12: shortened by 1 at (24,0)
                 "kante 1 20 0 24 0", "kaaendern 1 1 -1 12 1 22 0 24 0",
                 // row 13: four parts
                 "kante 1 30 0 34 0", "kaaendern 2 4 4 13 1 32 0", "elemdeb 1", "pktedeb", "FOTO", "ende"},
                foto, xvfb);
  ASSERT_EQ(l.code, 0);
  // The points by number, the edges as coordinate quadruples.
  std::map<std::string, std::pair<double, double>> pkt;
  for (const auto& w : woerter(dump(l, "PKTE.DEB")))
    if (w.size() >= 8) pkt[w[0]] = {std::atof(w[6].c_str()), std::atof(w[7].c_str())};
  std::vector<std::vector<double>> kanten, boegen;
  int marken = 0;
  for (const auto& w : woerter(dump(l, "ELEM.DEB"))) {
    if (w.size() < 16) continue;
    if (w[1] == "10") ++marken;
    if (w[1] != "20" && w[1] != "50") continue;
    std::vector<double> e;
    for (int k : {7, 8}) {
      const auto it = pkt.find(w[std::size_t(k)]);
      const auto p = it == pkt.end() ? std::pair<double, double>{1e9, 1e9} : it->second;
      e.push_back(std::round(p.first * 1e6) / 1e6 + 0.0);
      e.push_back(std::round(p.second * 1e6) / 1e6 + 0.0);
    }
    (w[1] == "20" ? kanten : boegen).push_back(e);
  }
  const std::vector<std::vector<double>> soll = {
      {0, 0, 3, 0},     {3, 5, 3, 0},    {0, -3, 4, -3},    {0, -6, 4, -6}, {5, -1, 5, -5},
      {10, 0, 14.5, 0}, {15, 5, 15, 0.5}, {14.5, 0, 15, 0.5}, {20, 0, 23, 0}, {30, 0, 31, 0},
      {31, 0, 32, 0},   {32, 0, 33, 0},   {33, 0, 34, 0}};
  std::string protokoll;
  for (const auto& t : texte(l)) protokoll += t + "\n";
  EXPECT_EQ(kanten, soll) << dump(l, "ELEM.DEB") << dump(l, "PKTE.DEB") << protokoll;
  // The fillet arc from (4,-6) to (5,-5); the circle about (5,-3).
  ASSERT_EQ(boegen.size(), 2u);
  EXPECT_EQ(boegen[1], (std::vector<double>{4, -6, 5, -5}));
  // The circle's centre mark and the three split marks.
  EXPECT_EQ(marken, 4);
  // The picture shows the edited plan: element pixels in the drawing area.
  QImage b(QString::fromStdString(foto));
  ASSERT_FALSE(b.isNull());
  int farbig = 0;
  for (int y = b.height() / 4; y < 3 * b.height() / 4; ++y)
    for (int x = b.width() / 8; x < b.width() / 2; ++x) {
      const QRgb c = b.pixel(x, y);
      farbig += qGreen(c) > 120 && qRed(c) < 100 ? 1 : 0;
    }
  EXPECT_GT(farbig, 50);
}
