// The reader's lines read through windows of the file: the same lines in
// any order and with any window size as one buffer split at its line ends
// gives, and the same drawing from a file read through windows of a few
// bytes as from the text in one window.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/drawdb/fields.h"
#include "tests/dxf/lesetest.h"

namespace {

using namespace lesetest;

// The lines as one buffer split at LF, CR LF and lone CR gives them, each
// cut at 256 characters.
std::vector<std::string> geteilt(const std::string& t) {
  std::vector<std::string> z;
  std::size_t a = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] != '\n' && t[i] != '\r') continue;
    z.push_back(t.substr(a, std::min<std::size_t>(i - a, 256)));
    if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
    a = i + 1;
  }
  if (a < t.size()) z.push_back(t.substr(a, std::min<std::size_t>(t.size() - a, 256)));
  return z;
}

// Resets the window size after a test that made it small.
struct Fenster {
  explicit Fenster(std::size_t n) { DXF_ZEILEN.fenster(n); }
  ~Fenster() {
    DXF_ZEILEN.leeren();
    DXF_ZEILEN.fenster(kdxf::DxfZeilen::kFenster);
  }
};

// Reads line k and compares it with the reference.
void gleich(std::int64_t k, const std::vector<std::string>& soll, const std::string& wo) {
  const std::string_view ist = DXF_ZEILEN.zeile(k);
  if (k < 1 || k > std::int64_t(soll.size()))
    EXPECT_TRUE(ist.empty()) << wo << " line " << k;
  else
    EXPECT_EQ(std::string(ist), soll[std::size_t(k - 1)]) << wo << " line " << k;
}

TEST(DxfZeilen, AnyWindowSizeAndAnyOrderGiveTheLinesOfOneBuffer) {
  // 700 lines with every kind of line end, empty lines, lines longer than
  // 256 characters and longer than the windows, then the short cases.
  std::string lang;
  const char* enden[] = {"\n", "\r\n", "\r", "\r\r\n", "\n\r"};
  for (int k = 0; k < 700; ++k)
    lang += std::string(std::size_t(k * 37 % (k % 50 == 0 ? 900 : 12)), char('a' + k % 26)) + enden[k % 5];
  const std::vector<std::string> texte = {lang, lang + "ohne Zeilenende", "", "\r", "\n", "\r\n", "a", "a\r",
                                          "a\r\n\r", "\r\r\r", std::string(300, 'x') + "\r\n" + std::string(5, 'y')};
  const auto dir = testhilfe::tmpdir("dxf_zeilen");
  for (const std::size_t w : {std::size_t(1), std::size_t(2), std::size_t(7), std::size_t(300),
                              kdxf::DxfZeilen::kFenster}) {
    Fenster fenster(w);
    for (std::size_t t = 0; t < texte.size(); ++t) {
      const std::vector<std::string> soll = geteilt(texte[t]);
      const auto pfad = dir / ("z" + std::to_string(t) + ".dxf");
      std::ofstream(pfad, std::ios::binary) << texte[t];
      for (const bool datei : {false, true}) {
        const std::string wo = "text " + std::to_string(t) + " window " + std::to_string(w) + (datei ? " file" : "");
        if (datei) {
          ASSERT_EQ(DXF_ZEILEN.oeffnen(pfad.string()), 0);
          ASSERT_EQ(DXF_ZEILEN.zaehlen(), 0);
        } else {
          DXF_ZEILEN.laden(texte[t]);
        }
        ASSERT_EQ(DXF_ZEILEN.anzahl(), std::int64_t(soll.size())) << wo;
        const std::int64_t n = DXF_ZEILEN.anzahl();
        // In order; one group back (two lines) now and then; far back and
        // forth as a block reference does; outside the file.
        for (std::int64_t k = 1; k <= n; ++k) {
          gleich(k, soll, wo);
          if (k % 9 == 0 && k > 2) {
            gleich(k - 1, soll, wo);
            gleich(k, soll, wo);
          }
        }
        for (std::int64_t k = n; k >= 1; k -= 13) gleich(k, soll, wo);
        for (std::int64_t k = 1; k <= n; k = k * 3 + 1) {
          gleich(k, soll, wo);
          gleich(n + 1 - k, soll, wo);
        }
        gleich(0, soll, wo);
        gleich(n + 1, soll, wo);
      }
    }
  }
  // A file that is not there.
  EXPECT_EQ(DXF_ZEILEN.oeffnen((dir / "fehlt.dxf").string()), 1);
  EXPECT_EQ(DXF_ZEILEN.anzahl(), 0);
}

class DxfFenster : public Lesen {
 protected:
  struct Bild {
    kdxf::Ende ende;
    std::int64_t zeile, elemente;
    std::vector<ztest::Entitaet> dxf;
  };
  static Bild bild(kdxf::Ende e) { return {e, DXF_ZEILENZAEHLER, E_FELD.anzahl, dxf}; }
  static Bild aus_text(const std::string& t) {
    E_FELD.clear();
    P_FELD.clear();
    return bild(lesen(t));
  }
  static Bild aus_datei(const std::filesystem::path& pfad) {
    E_FELD.clear();
    P_FELD.clear();
    kdxf::lesen_beginnen();
    farben();
    EXPECT_EQ(DXF_ZEILEN.oeffnen(pfad.string()), 0);
    EXPECT_EQ(DXF_ZEILEN.zaehlen(), 0);
    DXF_ZEILEN_GELESEN = DXF_ZEILEN.anzahl();
    dxf.clear();
    return bild(kdxf::abschnitte_lesen(false));
  }
};

TEST_F(DxfFenster, AFileReadThroughSmallWindowsDrawsAsTheTextInOne) {
  DXF_BEMASSUNGSMODUS = 2;  // dimensions drawn from their blocks
  // Block references far behind their blocks (an array of copies among
  // them), hatches (a group read and left for the next reader), dimensions
  // as blocks, a cut file.
  std::string bloecke = gruppen({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "A"}, {10, "0"}, {20, "0"},
                                 {0, "LINE"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}, {0, "ARC"}, {10, "0"},
                                 {20, "0"}, {40, "1"}, {50, "0"}, {51, "90"}, {0, "ENDBLK"}, {0, "ENDSEC"}});
  std::vector<std::pair<int, std::string>> e;
  for (int k = 0; k < 200; ++k)
    e.insert(e.end(), {{0, "LINE"}, {10, std::to_string(k)}, {20, "0"}, {11, std::to_string(k)}, {21, "5"}});
  for (int k = 0; k < 30; ++k)
    e.insert(e.end(), {{0, "INSERT"}, {2, "A"}, {10, std::to_string(k)}, {20, "9"}, {50, std::to_string(k * 12)}});
  e.insert(e.end(), {{0, "INSERT"}, {2, "A"}, {10, "0"}, {20, "20"}, {70, "3"}, {71, "2"}, {44, "2"}, {45, "3"}});
  std::string selbst = bloecke + entitaeten(e);
  struct Fall {
    std::string name, text;
  } faelle[] = {{"blocks", selbst},
                {"blocks cut", selbst.substr(0, selbst.size() * 2 / 3)},
                {"R2018 hatches", fixture("R2018", "schraffur")},
                {"R2013 dimensions", fixture("R2013", "schraffur")}};
  const auto dir = testhilfe::tmpdir("dxf_fenster");
  for (const auto& f : faelle) {
    const Bild soll = aus_text(f.text);
    const auto pfad = dir / "f.dxf";
    std::ofstream(pfad, std::ios::binary) << f.text;
    for (const std::size_t w : {std::size_t(61), std::size_t(4096)}) {
      Fenster fenster(w);
      const Bild ist = aus_datei(pfad);
      EXPECT_EQ(ist.ende, soll.ende) << f.name << " " << w;
      EXPECT_EQ(ist.zeile, soll.zeile) << f.name << " " << w;
      EXPECT_EQ(ist.elemente, soll.elemente) << f.name << " " << w;
      ASSERT_EQ(ist.dxf.size(), soll.dxf.size()) << f.name << " " << w;
      for (std::size_t i = 0; i < ist.dxf.size(); ++i) {
        EXPECT_EQ(ist.dxf[i].art, soll.dxf[i].art) << f.name << " " << i;
        EXPECT_EQ(ist.dxf[i].werte, soll.dxf[i].werte) << f.name << " " << i;
        EXPECT_EQ(ist.dxf[i].text, soll.dxf[i].text) << f.name << " " << i;
      }
    }
    EXPECT_GT(soll.elemente, 10) << f.name;
  }
  // The blocks' copies: 30 references and an array of 3 x 2, each a line
  // and an arc, beside the 200 lines.
  const Bild b = aus_text(selbst);
  EXPECT_EQ(b.ende, kdxf::Ende::normal);
  EXPECT_EQ(art("LINE").size(), 236u);
  EXPECT_EQ(art("ARC").size(), 36u);
}

}  // namespace
