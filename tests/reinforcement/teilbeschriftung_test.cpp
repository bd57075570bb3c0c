// The texts of a part mesh in a cutting-plan sketch: at full size where they
// fit (the places of the layout), smaller or along the part where they do
// not, the position alone, or nothing; never across the outline or on top
// of each other.
#include "reinforcement/meshes/teilbeschriftung.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kmatten::Teiltextlage;
using kmatten::Teiltextmasse;

// Texts of 1.5 mm on a printed page (list units of 1 cm): "101" 0.27 wide,
// "6.000" and "2.300" 0.45 wide, 0.15 high.
const Teiltextmasse kMasse{{0.27, 0.45, 0.45}, 0.15};

TEST(Teilbeschriftung, FullSizeTextsStandWhereTheLayoutPutsThem) {
  const Teiltextlage l = kmatten::teiltexte_anordnen(2.3, 6.0, kMasse, 1.0);
  EXPECT_EQ(l.texte, 3);
  EXPECT_EQ(l.skala, 1.0);
  EXPECT_FALSE(l.gedreht);
  double px[3], py[3], box[3][4];
  kmatten::teiltexte_orte(l, kMasse, 1.0, 4.0, 20.0, 6.0, px, py, box);
  // The position 0.015 in from the corner; the height 0.0375 + A below it;
  // the width 0.0015 + A below that.
  EXPECT_NEAR(px[0], 4.015, 1e-12);
  EXPECT_NEAR(py[0], 19.985, 1e-12);
  EXPECT_NEAR(py[1], 19.985 - 0.0375 - 0.15, 1e-12);
  EXPECT_NEAR(py[2], 19.985 - 0.0375 - 0.15 - 0.0015 - 0.15, 1e-12);
  EXPECT_NEAR(px[2], 4.015, 1e-12);
}

TEST(Teilbeschriftung, TextsFitTheirPartOrAreLeftOut) {
  struct Fall {
    double b, h;       // the part in list units
    int texte;
    double skala;
    bool gedreht;
  };
  const Fall faelle[] = {
      {2.30, 6.00, 3, 1.0, false},  // room enough
      {0.51, 0.60, 3, 1.0, false},  // just room
      {0.42, 6.00, 3, 0.8, false},  // narrow: smaller
      {2.30, 0.40, 3, 0.6, false},  // low: the smallest size
      {0.30, 6.00, 1, 1.0, true},   // narrower still: the position along the part
      {2.30, 0.30, 1, 1.0, false},  // lower still: the position alone
      {0.24, 0.24, 1, 0.6, false},  // a small piece: a small position
      {0.08, 0.08, 0, 1.0, false},  // nothing fits
  };
  for (const Fall& f : faelle) {
    const std::string was = std::to_string(f.b) + " x " + std::to_string(f.h);
    const Teiltextlage l = kmatten::teiltexte_anordnen(f.b, f.h, kMasse, 1.0);
    EXPECT_EQ(l.texte, f.texte) << was;
    EXPECT_EQ(l.skala, f.skala) << was;
    EXPECT_EQ(l.gedreht, f.gedreht) << was;
    // The part's top-left corner at (1, 9).
    double px[3], py[3], box[3][4];
    kmatten::teiltexte_orte(l, kMasse, 1.0, 1.0, 9.0, f.h, px, py, box);
    for (int k = 0; k < l.texte; ++k) {
      EXPECT_GE(box[k][0], 1.0) << was << " text " << k;
      EXPECT_LE(box[k][1], 1.0 + f.b) << was << " text " << k;
      EXPECT_GE(box[k][2], 9.0 - f.h) << was << " text " << k;
      EXPECT_LE(box[k][3], 9.0) << was << " text " << k;
      for (int j = 0; j < k; ++j) {
        const bool getrennt = box[k][0] >= box[j][1] || box[j][0] >= box[k][1] || box[k][2] >= box[j][3] ||
                              box[j][2] >= box[k][3];
        EXPECT_TRUE(getrennt) << was << " texts " << j << " and " << k;
      }
    }
  }
}

// Along the part the lines run right from its left edge, each reading
// upwards from its lower edge.
TEST(Teilbeschriftung, TurnedTextsReadUpwardsFromTheLowerEdge) {
  const Teiltextlage l{3, 1.0, true};
  double px[3], py[3], box[3][4];
  kmatten::teiltexte_orte(l, kMasse, 1.0, 1.0, 9.0, 6.0, px, py, box);
  EXPECT_NEAR(py[0], 3.015, 1e-12);
  EXPECT_NEAR(px[0], 1.015, 1e-12);
  EXPECT_NEAR(px[1], 1.015 + 0.15 + 0.0375, 1e-12);
  EXPECT_NEAR(box[1][3], 3.015 + 0.45, 1e-12);
  EXPECT_NEAR(box[0][1], 1.015 + 0.15, 1e-12);
}

}  // namespace
