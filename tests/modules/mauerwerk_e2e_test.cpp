// The three masonry modules after DIN 1053-100 typed into the running
// WinKALMO64: a new position in a plan of its own, its result lines in the
// element and text fields, the protocol, the rerun in the plan, a picture.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/shell/winkalmo_lauf.h"

namespace mauerwerk_e2e {

using namespace winkalmo;
namespace fs = std::filesystem;

struct Projekt {
  fs::path ordner;
  explicit Projekt(const std::string& name) : ordner(testhilfe::tmpdir("mauerwerk_" + name)) {}
  Lauf lauf(const std::string& name, const std::vector<std::string>& zeilen, const std::string& foto = "") const {
    std::string skript;
    for (const auto& z : zeilen)
      skript += z == "FOTO" ? "foto " + foto + "\n" : z.rfind("groesse ", 0) == 0 || z.rfind("taste ", 0) == 0 ? z + "\n" : "zeile " + z + "\n";
    return starten("mw_" + name, skript, {}, !foto.empty(), {},
                   {"WINKALMO64_DRIVE_P=" + ordner.string(), "WINKALMO64_CLOCK=2026-12-13 10:20:30",
                    "WINKALMO64_CLOCK_STEP=0"});
  }
};

std::string dump(const Lauf& l, const char* name) { return datei(l.ordner / "winkalmo64" / "temp" / name); }

bool hat(const std::string& text, const std::string& teil) { return text.find(teil) != std::string::npos; }

std::string transkript(const Lauf& l) {
  std::string t;
  for (const auto& z : texte(l)) t += z + "\n";
  return t;
}

// A module typed into a new plan of the project (saved at the end), then
// the plan read again: its picture, and the module's rerun in the plan
// left at "was ändern ?" with Escape. The result texts of the first run come back.
struct Ergebnis {
  std::string texte, protokoll, dxf;  // dxf: the plan's DXF file as ezdxf reads it
};
Ergebnis modul_lauf(const std::string& name, const std::string& projekt, const std::vector<std::string>& eingabe,
                    const std::string& befehl) {
  const Projekt p(name);
  std::vector<std::string> z = {"datei 1 P:\\" + projekt};
  z.insert(z.end(), eingabe.begin(), eingabe.end());
  z.insert(z.end(), {"txtdeb", "dxfaus 1 1 P:\\" + projekt, "ende"});
  const Lauf a = p.lauf(name, z);
  EXPECT_EQ(a.code, 0) << transkript(a);
  Ergebnis e{dump(a, "TXT.DEB"), datei(p.ordner / "DIN1053-100.erg"), {}};
  const std::string aus = (p.ordner / "dxf.txt").string();
  EXPECT_EQ(testprozess::ausfuehren({"/usr/bin/python3", std::string(KALMO_TEST_DATA) + "/dxf/pruefen.py",
                                     (p.ordner / (projekt + ".DXF")).string()},
                                    testprozess::eigene_umgebung(), {"/dev/null", aus, ""}, true),
            0);
  e.dxf = datei(aus);
  const std::string foto = (p.ordner / ("mauerwerk_" + name + ".png")).string();
  const Lauf b = p.lauf(name + "_b", {"groesse 1400 1000", "datei 1 P:\\" + projekt, "plles", "FOTO", befehl, "taste ESC",
                                      "abbruch 2"},
                        foto);
  EXPECT_EQ(b.code, 0) << transkript(b);
  EXPECT_TRUE(gezeigt(b, "was ändern ?")) << transkript(b);
  EXPECT_TRUE(fs::exists(foto));
  return e;
}

TEST(MauerwerkImProgramm, WallAndPier) {
  // Name, SFK 12, MG II, the six choices; t h_s b H g gamma_G d, supports
  // 1 1, 2-seitig, N M V, N,k M,k V,k.
  const Ergebnis e = modul_lauf("wand", "MW",
                                {"ST_MAUERWERK_100 WAND1 W1 5 2 1 2 2 1 1 1",
                                 "0.24 2.5 1.0 2.5 12 1.35 0.2 1 1 1 70 0 10 50 10 0"},
                                "ST_MAUERWERK_100");
  const std::string& t = e.texte;
  EXPECT_TRUE(hat(t, "vorh. N,Ed (kN) oben/mitte/unten                     70.000    74.860     79.720")) << t;
  EXPECT_TRUE(hat(t, "zul. Querkraft V,Rd mit f,vk0 (kN)                   20.978    21.492     16.011")) << t;
  EXPECT_TRUE(hat(t, "zul. Querkraft V,Rd ohne f,vk0 (kN)                  12.444    13.308     14.172")) << t;
  EXPECT_TRUE(hat(t, "vorh. Randdehnung (o/oo)                              0.013     0.007      0.003")) << t;
  EXPECT_TRUE(hat(e.protokoll, "         WinKALMO-Mauerwerk nach DIN1053-100")) << e.protokoll;
  EXPECT_TRUE(hat(e.protokoll, "Randdehnung charakteristisch                             0.013  o/oo")) << e.protokoll;
  // The sketch at 1:70.67 from (13, 17): the hatched section t = 0.24 at
  // u = 0.424 and the elevation b = 1.0 at 3u + t; a result line.
  EXPECT_TRUE(hat(e.dxf, "HATCH Folie_1 Continuous 250 18 Solid 1 1 13.6 17 13.9396226 17 13.9396226 20.5377358")) << e.dxf;
  EXPECT_TRUE(hat(e.dxf, "15.1396226 17 16.554717 17 16.554717 20.5377358")) << e.dxf;
  EXPECT_TRUE(hat(e.dxf, "|vorh. N,Ed (kN) oben/mitte/unten                     70.000    74.860     79.720|")) << e.dxf;
}

TEST(MauerwerkImProgramm, PartialAreaWithAReinforcedConcreteSill) {
  // Name, SFK 20, MG II, simplified, normal; t L a b_a a_l e_q F n theta,
  // "Stahlbeton", C25/30, B500A-S, u b_s h_b e_s.
  const Ergebnis e = modul_lauf("teilflaeche", "TF",
                                {"ST_TEILFLAECHENPRESS TF1 T1 6 2 1 1",
                                 "0.24 3.0 0.2 0.2 0.15 0.02 100 30 60 3 4 1 1.0 0.2 0.5 0.02"},
                                "ST_TEILFLAECHENPRESS");
  const std::string& t = e.texte;
  EXPECT_TRUE(hat(t, "    15.000                0.345")) << t;
  EXPECT_TRUE(hat(t, "    14.815                0.341")) << t;
  EXPECT_TRUE(hat(t, "    22.399                2.650")) << t;
  EXPECT_TRUE(hat(t, "     2.833                0.933")) << t;
  EXPECT_TRUE(hat(e.protokoll, "Einzellast F,Ed                                        100.000  kN")) << e.protokoll;
}

TEST(MauerwerkImProgramm, BasementWallByTheExactMethod) {
  // Name, SFK 12, MG II, type, kind, joints, situation, method 8, shear;
  // t h a b d1, h_e gamma_e k_ah q, gamma_w n,g n,q m,g m,q, fixity.
  const Ergebnis e = modul_lauf("keller", "KW",
                                {"ST_KELLERWAND KW1 K1 5 2 1 2 2 1 8 1",
                                 "0.3 2.5 0.3 3.75 0.03 2.5 19 0.333 0 14 39 70 0 0 -1 -1"},
                                "ST_KELLERWAND");
  const std::string& t = e.texte;
  EXPECT_TRUE(hat(t, "Volleinspannmoment unten (kNm/m)                     -4.943")) << t;
  EXPECT_TRUE(hat(t, "Zug. Querkraft am Wandfu")) << t;
  EXPECT_TRUE(hat(t, "    13.181")) << t;
  EXPECT_TRUE(hat(e.protokoll, "         WinKALMO - Kellerwand auf Erddruck")) << e.protokoll;
}

}  // namespace mauerwerk_e2e
