// Pixel buffers get their store at the first drawing that does not cover
// them whole in one colour; until then every pixel has the ground colour.
// The pixels must be those of a buffer filled at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/panel.h"
#include "tests/platform/testhilfe.h"

using namespace testhilfe;
using kshell::Z;

namespace {

constexpr int kB = 8, kH = 6;

// What a buffer filled at once holds after the same steps.
struct Voll {
  std::vector<std::uint32_t> px = std::vector<std::uint32_t>(kB * kH, kSchwarz);
  void rechteck(int l, int t, int r, int b, std::uint32_t c) {
    for (int y = t; y < b; ++y)
      for (int x = l; x < r; ++x) px[std::size_t(y) * kB + x] = c;
  }
};

struct Fall {
  const char* name;
  std::function<void(kraster::Bild&, Voll&)> schritte;
  bool speicher;  // a store afterwards
};

kraster::Bild gruene_quelle(int w, int h) {
  kraster::Bild q;
  q.anlegen(w, h, kGruen);
  return q;
}

const Fall kFaelle[] = {
    {"nichts", [](kraster::Bild&, Voll&) {}, false},
    {"ganz_gefuellt",
     [](kraster::Bild& b, Voll& v) {
       b.fuellen({-3, -3, kB + 5, kH + 5}, kRot);
       v.rechteck(0, 0, kB, kH, kRot);
     },
     false},
    {"ganz_gefuellt_im_clip",
     [](kraster::Bild& b, Voll& v) {
       b.clip = {1, 1, 4, 3};
       b.clip_an = true;
       b.fuellen({0, 0, kB, kH}, kRot);
       v.rechteck(1, 1, 4, 3, kRot);
     },
     true},
    {"eine_zeile",
     [](kraster::Bild& b, Voll& v) {
       b.spanne(2, 6, 1, kRot);
       v.rechteck(1, 2, 7, 3, kRot);
     },
     true},
    {"gefuellt_dann_punkt",
     [](kraster::Bild& b, Voll& v) {
       b.fuellen({0, 0, kB, kH}, kRot);
       b.setze(3, 4, kBlau);
       v.rechteck(0, 0, kB, kH, kRot);
       v.rechteck(3, 4, 4, 5, kBlau);
     },
     true},
    {"punkt_dann_ganz_gefuellt",
     [](kraster::Bild& b, Voll& v) {
       b.setze(3, 4, kBlau);
       b.fuellen({0, 0, kB, kH}, kRot);
       v.rechteck(0, 0, kB, kH, kRot);
     },
     false},
    {"linie",
     [](kraster::Bild& b, Voll& v) {
       kraster::linie(b, 0, 1, 4, 1, kBlau, 1, true);
       v.rechteck(0, 1, 5, 2, kBlau);
     },
     true},
    {"kopie_aus_leerer_quelle_teilweise",
     [](kraster::Bild& b, Voll& v) {
       kraster::kopieren(b, 2, 1, gruene_quelle(3, 3), 0, 0, 3, 3);
       v.rechteck(2, 1, 5, 4, kGruen);
     },
     true},
    {"kopie_aus_leerer_quelle_ganz",
     [](kraster::Bild& b, Voll& v) {
       kraster::kopieren(b, -1, -1, gruene_quelle(kB + 2, kH + 2), 0, 0, kB + 2, kH + 2);
       v.rechteck(0, 0, kB, kH, kGruen);
     },
     false},
    {"kopie_aus_gezeichneter_quelle",
     [](kraster::Bild& b, Voll& v) {
       kraster::Bild q = gruene_quelle(kB, kH);
       q.setze(0, 0, kRot);
       kraster::kopieren(b, 1, 1, q, 0, 0, 2, 2);
       v.rechteck(1, 1, 2, 2, kRot);
       v.rechteck(2, 1, 3, 3, kGruen);
       v.rechteck(1, 2, 2, 3, kGruen);
     },
     true},
    {"neu_angelegt_nach_zeichnen",
     [](kraster::Bild& b, Voll& v) {
       b.setze(3, 4, kBlau);
       b.anlegen(kB, kH, kRot);
       v.rechteck(0, 0, kB, kH, kRot);
     },
     false},
};

class Pixelspeicher : public ::testing::TestWithParam<Fall> {};

TEST_P(Pixelspeicher, GibtDiePixelEinesSofortGefuelltenPuffers) {
  kraster::Bild b;
  b.anlegen(kB, kH, kSchwarz);
  Voll v;
  GetParam().schritte(b, v);
  EXPECT_EQ(b.angelegt(), GetParam().speicher);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kB; ++x) ASSERT_EQ(b.at(x, y), v.px[std::size_t(y) * kB + x]) << x << "," << y;
  EXPECT_TRUE(std::equal(b.pixel().begin(), b.pixel().end(), v.px.begin(), v.px.end()));
}

INSTANTIATE_TEST_SUITE_P(Faelle, Pixelspeicher, ::testing::ValuesIn(kFaelle),
                         [](const auto& info) { return std::string(info.param.name); });

// The start: the surfaces laid out twice (the window's resize events) and
// cleared whole, a panel laid out and cleared; nothing of it needs a store.
// A panel shown saves only the area it covers, and removing it restores the
// window exactly.
TEST(Pixelspeicher, StartNimmtKeinenSpeicherUndPanelSichertNurSeineFlaeche) {
  einrichten(200, 100);
  kshell::flaeche_einrichten(200, 100, 0, 0);
  W_RECHTECK_FUELLEN(0, 199, 0, 99, 1);
  EXPECT_FALSE(Z.rueckpuffer.angelegt());
  EXPECT_FALSE(Z.fenster.angelegt());
  EXPECT_EQ(Z.fenster.at(199, 99), kRot);
  W_S_FARBE(kPalettePanel1, 0, 255, 0, 1);
  W_PANEL1_ANLEGEN(150, 40, 1);
  W_PANEL1_LOESCHEN();
  EXPECT_FALSE(kshell::PANEL[1].bild.angelegt());
  EXPECT_FALSE(kshell::PANEL[1].sicherung.angelegt());
  W_LINIE(0, 50, 199, 50, 3);
  const auto vorher = Z.fenster.pixel();
  W_PANEL1_ZEIGEN(10, 60, 30, 12);
  EXPECT_EQ(kshell::PANEL[1].sicherung.breite, 30);
  EXPECT_EQ(kshell::PANEL[1].sicherung.hoehe, 12);
  EXPECT_EQ(Z.fenster.at(10, 39), kGruen);
  W_PANEL1_WEG(10, 60);
  EXPECT_EQ(Z.fenster.pixel(), vorher);
}

// While direct drawing is on the window and the back buffer share one store;
// what goes to one of them alone (direct drawing off, a panel on the window,
// another clip) must not show in the other.
TEST(Pixelspeicher, FensterUndRueckpufferTeilenBisEinerAbweicht) {
  einrichten(60, 40);
  W_RECHTECK_FUELLEN(0, 59, 0, 39, 1);
  W_LINIE(0, 20, 59, 20, 3);
  W_RECHTECK_FUELLEN(5, 10, 5, 10, 2);
  EXPECT_TRUE(Z.fenster.angelegt());
  EXPECT_TRUE(Z.fenster.gleich_wie(Z.rueckpuffer));
  EXPECT_EQ(Z.fenster.at(30, 19), kBlau);
  EXPECT_EQ(Z.fenster.at(7, 32), kGruen);
  const auto bild = Z.fenster.pixel();

  W_S_DIREKT(0);
  W_PUNKT(1, 1, 2);
  W_S_DIREKT(1);
  EXPECT_EQ(Z.rueckpuffer.at(1, 38), kGruen);
  EXPECT_EQ(Z.fenster.pixel(), bild);
  W_BILD_KOPIEREN();
  EXPECT_EQ(Z.fenster.pixel(), Z.rueckpuffer.pixel());

  // A clip set while direct drawing was off holds for the back buffer only.
  W_S_DIREKT(0);
  const double r[4] = {0, 9, 0, 39};
  W_CLIP(0, r);
  W_S_DIREKT(1);
  W_LINIE(0, 30, 59, 30, 2);
  EXPECT_EQ(Z.fenster.at(40, 9), kGruen);
  EXPECT_EQ(Z.rueckpuffer.at(40, 9), kRot);
  EXPECT_EQ(Z.rueckpuffer.at(5, 9), kGruen);

  einrichten(60, 40);
  W_S_FARBE(kPalettePanel1, 0, 255, 0, 1);
  W_RECHTECK_FUELLEN(0, 59, 0, 39, 1);
  W_LINIE(0, 20, 59, 20, 3);
  const auto vorher = Z.rueckpuffer.pixel();
  W_PANEL1_ANLEGEN(10, 5, 1);
  W_PANEL1_LOESCHEN();
  W_PANEL1_ZEIGEN(5, 30, 10, 5);
  EXPECT_EQ(Z.fenster.at(5, 9), kGruen);
  EXPECT_EQ(Z.rueckpuffer.pixel(), vorher);
  W_PANEL1_WEG(5, 30);
  EXPECT_EQ(Z.fenster.pixel(), vorher);
}

// A window's store lies on a 2 MB boundary in a mapping of its own that is
// offered to the large pages (VmFlags "hg" in /proc/self/smaps); its copy at
// the first write into a shared store too; a small store comes from the heap.
TEST(Pixelspeicher, FensterspeicherLiegtAufGrossenSeiten) {
  auto grosse_seiten = [](const void* p) {
    const auto a = reinterpret_cast<std::uintptr_t>(p);
    std::ifstream f("/proc/self/smaps");
    bool drin = false;
    for (std::string z; std::getline(f, z);) {
      unsigned long von = 0, bis = 0;
      if (!z.empty() && std::isxdigit(static_cast<unsigned char>(z[0])) && z.find('-') < z.find(' ') &&
          std::sscanf(z.c_str(), "%lx-%lx", &von, &bis) == 2) {
        drin = a >= von && a < bis;
        continue;
      }
      if (drin && z.rfind("VmFlags:", 0) == 0) return z.find(" hg") != std::string::npos;
    }
    return false;
  };
  // (Without large pages in the system the mapping only keeps its place.)
  std::string thp;
  std::getline(std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled"), thp);
  const bool mit_thp = !thp.empty() && thp.find("[never]") == std::string::npos;
  constexpr std::uintptr_t kZweiMB = std::uintptr_t(2) << 20;
  kraster::Bild a;
  a.anlegen(1280, 986, kSchwarz);
  a.setze(5, 7, kRot);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a.pixel().data()) % kZweiMB, 0u);
  EXPECT_EQ(grosse_seiten(a.pixel().data()), mit_thp);
  kraster::Bild b;
  b.anlegen(1280, 986, kSchwarz);
  b.teilen(a);
  b.setze(1279, 985, kGruen);
  EXPECT_NE(b.pixel().data(), a.pixel().data());
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b.pixel().data()) % kZweiMB, 0u);
  EXPECT_EQ(grosse_seiten(b.pixel().data()), mit_thp);
  EXPECT_EQ(b.at(5, 7), kRot);
  EXPECT_EQ(b.at(1279, 985), kGruen);
  EXPECT_EQ(a.at(1279, 985), kSchwarz);
  kraster::Bild c;
  c.anlegen(100, 100, kSchwarz);
  c.setze(1, 1, kRot);
  EXPECT_FALSE(grosse_seiten(c.pixel().data()));
}

}  // namespace
