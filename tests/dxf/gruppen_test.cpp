// The group writer's forms, handles, lineweights, colours, the scale
// transform, the colour index file and the layer names.
#include <filesystem>
#include <fstream>

#include "core/base/fixtext.h"
#include "dxf/gruppen.h"
#include "dxf/lesen.h"
#include "plans/folien.h"
#include "tests/dxf/dxftest.h"
#include "tests/platform/testhilfe.h"

using namespace dxftest;

namespace {

class Gruppenschreiber : public DxfTest {};

TEST_F(Gruppenschreiber, CodeDecidesTheValueAndItsForm) {
  struct Fall {
    long code;
    std::int64_t ganz;
    double reell;
    const char* text;
    const char* erwartet;
  };
  const Fall faelle[] = {
      {0, 0, 0, "SECTION", "  0\r\nSECTION\r\n"},
      {2, 0, 0, "HEADER   ", "  2\r\nHEADER\r\n"},
      {1, 0, 0, "    ", "  1\r\n \r\n"},
      {70, 70000, 0, "", " 70\r\n   4464\r\n"},
      {62, -3, 0, "", " 62\r\n     -3\r\n"},
      {90, (std::int64_t{1} << 32) + 5, 0, "", " 90\r\n           5\r\n"},
      {450, 123456789012, 0, "", "450\r\n          123456789012\r\n"},
      {1071, 1001, 0, "", "1071\r\n        1001\r\n"},
      {10, 0, 1.0, "", " 10\r\n   1.00000000000000     \r\n"},
      {40, 0, 0.05, "", " 40\r\n  5.000000000000000E-002\r\n"},
      {20, 0, 0.0, "", " 20\r\n  0.000000000000000E+000\r\n"},
      {20, 0, -0.25, "", " 20\r\n -0.250000000000000     \r\n"},
      {11, 0, 270.000000000051, "", " 11\r\n   270.000000000051     \r\n"},
      {40, 0, 0.03937007874016, "", " 40\r\n  3.937007874016000E-002\r\n"},
      {40, 0, 3.75, "", " 40\r\n   3.75000000000000     \r\n"},
      {10, 0, -1.5e15, "", " 10\r\n -1.500000000000000E+015\r\n"},
      {10, 0, 0.09999999999999999, "", " 10\r\n  0.100000000000000     \r\n"},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(DXFO_WRITE(f.code, f.ganz, f.reell, f.text), 0) << f.code;
    EXPECT_EQ(text(), f.erwartet) << f.code;
  }
}

// No value holds a raw control character: each is written in DXF's caret
// form (the character 64 above it after a caret), a caret itself as "^ ",
// so a CR or LF in a text never ends the value's line; DXF in reads the
// caret back, a tab as the tab and the other control characters as blanks.
TEST_F(Gruppenschreiber, ControlCharactersInCaretForm) {
  const struct {
    std::string text, geschrieben, gelesen;
  } faelle[] = {
      {"eins\rzwei\r\ndrei", "eins^Mzwei^M^Jdrei", "eins zwei  drei"},
      {std::string("a\0b\tc\x1B", 6), "a^@b^Ic^[", "a b\tc "},
      {"x\ty", "x^Iy", "x\ty"},
      {"nichts zu tun", "nichts zu tun", "nichts zu tun"},
      {"m^2 ^", "m^ 2 ^ ", "m^2 ^"},
      {"\x1F\x01", "^_^A", "  "},
      {kbase::L1("Größe"), kbase::L1("Größe"), kbase::L1("Größe")},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(DXFO_WRITE(1, 0, 0.0, f.text), 0);
    EXPECT_EQ(text(), "  1\r\n" + f.geschrieben + "\r\n") << f.geschrieben;
    std::string t = kdxf::caret_form(f.text);
    DXFI_TEXTCODES(t);
    EXPECT_EQ(t, f.gelesen) << f.geschrieben;
  }
}

// A character to write otherwise is found at any place of a value, also
// beside umlauts and other bytes above 0x7F, as a character-by-character
// look finds it.
TEST(CaretForm, FindsEachCharacterAtEveryPlace) {
  const auto von_hand = [](const std::string& t) {
    std::string w;
    for (const char c : t) {
      if (static_cast<unsigned char>(c) < 0x20) w += '^', w += static_cast<char>(c + 0x40);
      else if (c == '^') w += "^ ";
      else w += c;
    }
    return w;
  };
  const std::string grund = kbase::L1("Größe über 20 m Länge");
  for (const char c : {'^', '\t', '\x01', '\x1F', '\0', ' ', '\x7F', '\xA0', '\x80'}) {
    for (std::size_t k = 0; k < grund.size(); ++k) {
      std::string t = grund;
      t[k] = c;
      EXPECT_EQ(kdxf::caret_form(t), von_hand(t)) << int(static_cast<unsigned char>(c)) << " at " << k;
    }
  }
}

TEST_F(Gruppenschreiber, CodeOutsideTheTableWritesItsLineAndFails) {
  for (long c : {85L, 101L, 1072L, -1L}) {
    EXPECT_EQ(DXFO_WRITE(c, 1, 1.0, "x"), 1) << c;
    const auto g = text();
    EXPECT_EQ(g.substr(0, g.find("\r\n")), c >= 100 ? std::to_string(c) : " " + std::to_string(c));
    EXPECT_EQ(g.find("\r\n") + 2, g.size()) << "no value line";
  }
  // Without a file every write fails.
  std::FILE* f = kdxf::AUSGABEDATEI;
  kdxf::AUSGABEDATEI = nullptr;
  EXPECT_EQ(DXFO_WRITE(0, 0, 0, "EOF"), 1);
  kdxf::AUSGABEDATEI = f;
}

TEST_F(Gruppenschreiber, HandlesFollowTheFixedOnesAndAFailedGroupStopsTheRest) {
  EXPECT_EQ(kdxf::fest(kdxf::MODEL_SPACE), "2");
  EXPECT_EQ(kdxf::fest(kdxf::SORTENTS), "33");
  std::string h;
  DXFO_HANDLE(h);
  EXPECT_EQ(h, "34");
  kdxf::Gruppen g;
  g.t(0, "A").i(85, 1).handle().t(0, "B");
  EXPECT_EQ(g.status(), 1);
  EXPECT_EQ(DXF_HANDLE_ZAEHLER, 34);
  EXPECT_EQ(text(), "  0\r\nA\r\n 85\r\n");
}

TEST(Linienstaerke, WidthsInMillimetresGiveTheStandardLineweights) {
  // Above 2.11 mm the widest lineweight (not the thinnest, 5).
  const std::pair<double, std::int64_t> faelle[] = {{0.25, 25}, {0.26, 30}, {0.0, 0},   {-1.0, 0},  {2.11, 211},
                                                    {2.12, 211}, {2.5, 211}, {0.1, 13},  {0.3, 30},  {0.005, 5},
                                                    {0.045, 5},  {0.055, 9}, {1.58, 158}, {1e300, 211}};
  for (const auto& [b, w] : faelle) {
    std::int64_t g = -1;
    DXFO_LTSCALE(b, g);
    EXPECT_EQ(g, w) << b;
  }
}

TEST(Transformation, ScalesThenMoves) {
  double x = 3, y = 4;
  DXFO_TRANS(1.0, 0.5, 2.0, x, y);
  EXPECT_EQ(x, 5.0);
  EXPECT_EQ(y, 7.5);
}

TEST_F(Gruppenschreiber, LineTypeNamesOutsideTheTableAreContinuous) {
  for (std::int64_t lt : {0, 1, 9, 100}) {
    std::string n;
    DXFO_LTYP(lt, n);
    EXPECT_EQ(n, "Continuous") << lt;
  }
}

TEST_F(Gruppenschreiber, ColourIsTheNearestIndexAndTiesGoToTheLowerPosition) {
  std::int64_t r = 0, g = 0, b = 0;
  FARBRGB(1, r, g, b);
  // Two entries equally near the colour: the first of them.
  ACI_TABELLE.anzahl = 2;
  auto setzen = [&](int k, double v) {
    ACI_TABELLE.rot[std::size_t(k)] = double(r) / 255 + v;
    ACI_TABELLE.gruen[std::size_t(k)] = double(g) / 255;
    ACI_TABELLE.blau[std::size_t(k)] = double(b) / 255;
  };
  setzen(1, 0.1);
  setzen(2, -0.1);
  EXPECT_EQ(DXFO_COLOR(1), 1);
  setzen(1, 0.2);
  EXPECT_EQ(DXFO_COLOR(1), 2);
  // Colours outside 0..999 are taken as (250, 250, 250): the white entry.
  farbtabelle();
  EXPECT_EQ(DXFO_COLOR(5000), 7);
  EXPECT_EQ(DXFO_COLOR(-4), 7);
  // No table: colour 7.
  ACI_TABELLE = {};
  EXPECT_EQ(DXFO_COLOR(1), 7);
}

TEST(Farbtabelle, ReadsRecordsUpTo255AndStopsAtADamagedOne) {
  const auto dir = testhilfe::tmpdir("aci");
  const std::string p = (dir / "ACI.CAD").string();
  {
    std::ofstream f(p);
    for (int k = 1; k <= 300; ++k) f << k << " 0.5, 0.25 " << (k % 2) << "\r\n";
  }
  DXF_ACI_LESEN_AUS(p);
  EXPECT_EQ(ACI_TABELLE.anzahl, 255);
  EXPECT_EQ(ACI_TABELLE.gruen[255], 0.25);
  EXPECT_EQ(ACI_TABELLE.blau[255], 1.0);
  std::ofstream(p) << "1 1 0 0\n2 0 1\n0\n3 x 0 0\n4 0 0 1\n";
  DXF_ACI_LESEN_AUS(p);
  // Record 2 spans two lines (list-directed); record 3 holds a word.
  EXPECT_EQ(ACI_TABELLE.anzahl, 2);
  std::ofstream(p) << "";
  DXF_ACI_LESEN_AUS(p);
  EXPECT_EQ(ACI_TABELLE.anzahl, 0);
  DXF_ACI_LESEN_AUS((dir / "fehlt.CAD").string());
  EXPECT_EQ(ACI_TABELLE.anzahl, 0);
  // The installation's table: 255 standard colours, 1 red, 7 white.
  DXF_ACI_LESEN_AUS(std::string(KALMO_TEST_DATA) + "/../installation/ACI.CAD");
  EXPECT_EQ(ACI_TABELLE.anzahl, 255);
  EXPECT_EQ(ACI_TABELLE.rot[1], 1.0);
  EXPECT_EQ(ACI_TABELLE.gruen[1], 0.0);
  EXPECT_EQ(ACI_TABELLE.blau[7], 1.0);
}

TEST(Folienname, OneNameForTableAndEntitiesWithoutForbiddenCharacters) {
  FOLIENINIT();
  FOLIENLISTE_SETZEN(12, "Schalung");
  FOLIENLISTE_SETZEN(13, "a<b>c/d\\e\"f:g;h?i*j=k`l|m");
  FOLIENLISTE_SETZEN(14, std::string(50, 'x'));
  EXPECT_EQ(kdxf::folienname(12), "Schalung_12");
  EXPECT_EQ(kdxf::folienname(13), "a_b_c_d_e_f_g_h_i_j_k_l_m_13");
  EXPECT_EQ(kdxf::folienname(7), "Folie_7");
  EXPECT_EQ(kdxf::folienname(14), std::string(50, 'x') + "_14");
  FOLIENINIT();
}

}  // namespace
