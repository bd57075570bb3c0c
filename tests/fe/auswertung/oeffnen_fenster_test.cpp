// Opening a large calculated model (5625 nodes, a plate of quadrilaterals
// and triangles, 800 beams; each section of the input and of the date-stamp
// file far beyond 64 KB, so that its lines are read in several windows and
// pieces): every value read back as generated; the same model with its
// lines in other forms at chosen places, inside and across windows; faults
// far inside a section refused with the reader's message naming the line.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/units.h"
#include "dialogue/meldezeile.h"
#include "fe/auswertung/kommando.h"
#include "fe/auswertung/oeffnen.h"
#include "fe/auswertung/zustand.h"
#include "platform/dienste.h"
#include "solver/libs/recfile.h"
#include "tests/dialogue/dialogtest.h"
#include "tests/fe/auswertung/oeffnen_hilfen.h"

namespace {

namespace fs = std::filesystem;
using I8 = std::int64_t;

// A line the joining leaves out (two lines made one).
const std::string kAfWeg = "\x01";

// The generated model: the lines of both files (without line ends), where
// each item's first line lies, and the values the opening must give.
struct AfModell {
  static constexpr int kSeite = 75;  // nodes per side
  static constexpr int kBalken = 800;
  int numnp = kSeite * kSeite, nume = 0;
  std::vector<std::string> slm, slmz;
  std::vector<std::size_t> knoten_zeile, element_zeile, balken_zeile, dkt_zeile, bthii_zeile;  // [1..]
  std::size_t knoten_ab = 0, elemente_ab = 0, dkt_ab = 0, bthii_ab = 0;  // first line of each section's window
  std::vector<double> x, y, z;                                            // [1..numnp]
  std::vector<std::vector<I8>> inz;                                       // per element, plates then beams
  std::vector<std::array<double, 15>> dkt;                                // [e][1..14]
  std::vector<std::array<double, 23>> bthii;                              // [b][1..22]
  std::vector<std::int32_t> id;                                           // the database's equation numbers
  I8 saetze_platte = 0;
  int typ = 13;  // of the plate group: 13 (with design lines) or 10

  static std::string f(const char* fmt, double v) {
    char b[64];
    std::snprintf(b, sizeof b, fmt, v);
    return b;
  }

  explicit AfModell(int plattentyp = 13) : typ(plattentyp) {
    const int S = kSeite;
    auto zeile = [](std::vector<std::string>& v, const std::string& s) { v.push_back(s); };
    // Head of the input.
    for (const char* s : {" ; CODE : 14 12  2026   17 30  5 12", " ; modex     : 1", " ; opt_band  : 1",
                          " ; nproto    : 0", " ; plot_graf : 0", " ; n_hed     : 1", " \" Grosse Platte\"", " ;",
                          " ;", " ; ISTADY   0 = lineare Statik                   : 0",
                          " ; ITERATION  0 = nein   1 = ja                    : 0",
                          " ; NONLIN_K   0 = lin stiffnes   1 = nonlinear     : 0",
                          " ; lin. Anteil der Steifigkeitsmatrix auf Platte   : 0", " ;"})
      zeile(slm, s);
    zeile(slm, " ; numnp, Anzahl der Knoten : " + std::to_string(numnp));
    for (const char* s :
         {" ; numeg, Anzahl der Elementgruppen :     2", " ; nlstep, Anzahl der Lastfaelle/Laststufen :     2",
          " ; MAXNDF: 6", " ; Richtg_vorz     ux   uy   uz   Ix   Iy   Iz",
          "                  1.0  1.0 -1.0  1.0  1.0  1.0", " ; isys:     3 ; nrefsm: 2",
          " ; nprdis: 1    ;pr_disp: 0    ; pr_nsteps : 0", " ; id_disp(): 1  2  3", " ; isolver:  1",
          " ; epse: 0.0001    ;epsf: 100.0", " ; ftol: 0.00002   ;dtol: 0.0003",
          " ; iteration method: 4  ;line search: 0   ;update: 20", " ; max updates: 30 ;condmx: 1.e7",
          " ; itemax: 5", " ; STOL convergenz tolerance:  0.25", " ;",
          " ; nlhistory:     2   ;nload:     3  ;eload:     0", " ; dispcontrol: 0     ;ncondisp: 0",
          " ; time_flag : 0"})
      zeile(slm, s);
    knoten_ab = slm.size();
    zeile(slm, " ; 1 = fest   0 = frei      x         y       z");
    zeile(slm, " ; KNOTENKOORDINATEN VZ DX DY  X Y Z");
    x.assign(std::size_t(numnp + 1), 0.0);
    y = z = x;
    knoten_zeile.assign(std::size_t(numnp + 1), 0);
    for (int k = 1; k <= numnp; ++k) {
      const int i = (k - 1) % S, j = (k - 1) / S;
      const int rand = i == 0 || j == 0 || i == S - 1 || j == S - 1;
      const std::string sx = f("%10.3f", 0.25 * i), sy = f("%10.3f", 0.5 * j), sz = f("%10.4f", 0.0007 * (k % 13));
      char b[160];
      std::snprintf(b, sizeof b, "%6d ; %6d;    1    1   %2d    0    0    1 %s %s %s", k, k + 20, -rand, sx.c_str(),
                    sy.c_str(), sz.c_str());
      knoten_zeile[std::size_t(k)] = slm.size();
      zeile(slm, b);
      x[std::size_t(k)] = std::strtod(sx.c_str(), nullptr);
      y[std::size_t(k)] = std::strtod(sy.c_str(), nullptr);
      z[std::size_t(k)] = std::strtod(sz.c_str(), nullptr);
    }
    for (const char* s : {" ; nsupp_rot : 0", " ;", " ; Keine doppelten Knoten : 0", " ;", " ; KNOTENLASTEN",
                          " ; Nummer der Lastgeschichte :     1", " ; Lasttyp, 1 = Kraefte :     1",
                          " ; ReadFile : 0", " ; Lastfaktor(en) :       1.00      0.00",
                          " ; Nummer der Lastgeschichte :     2", " ; Lasttyp, 1 = Kraefte :     1",
                          " ; ReadFile : 0", " ; Lastfaktor(en) :       0.00      1.00",
                          " ;     1:     5          3           1           4.0000000",
                          " ;     2:  5000          3           2          10.0000000",
                          " ;     3:     2          4           2           1.5000000", " ;"})
      zeile(slm, s);
    // The plate: squares, every seventh cut into two triangles.
    std::vector<std::string> elemente;
    element_zeile.assign(1, 0);
    for (int j = 0; j < S - 1; ++j)
      for (int i = 0; i < S - 1; ++i) {
        const int a = j * S + i + 1, q = j * (S - 1) + i;
        if (q % 7 == 3) {
          inz.push_back({a, a + 1, a + S + 1});
          inz.push_back({a, a + S + 1, a + S});
          saetze_platte += typ == 13 ? 2 * 7 : 2 * 4;
        } else {
          inz.push_back({a, a + 1, a + S + 1, a + S});
          saetze_platte += typ == 13 ? 8 : 4;
        }
      }
    nume = int(inz.size());
    zeile(slm, " ; DKT Elemente : " + std::to_string(typ) + "     ; nume : " + std::to_string(nume) +
                   " ; nummat :     2 ;dummy : 0 ; mxnods : 4");
    for (const char* s : {" ; nint : 2 ; model : 1 ; indnl : 0 ; dummy : 0 ; dummy : 0",
                          " ; pr_group : 0 ; neloads :    0 ; dummy : 0 ; Mxy :  0 ; dummy : 0 ",
                          " ; pr_group_mom : 1 ; dummy : 0 ; dummy : 0 ; dummy : 0 ; dummy : 0 ",
                          typ == 13 ? " 3 4 5" : " 1 2 3 4 5 6", " ; Materialmodell  E-modul  Querdehnung  Elast_bettung gamma",
                          "      1         30000000.      0.20           0.00          25.00",
                          "      2         30000000.      0.20           0.00          25.00"})
      zeile(slm, s);
    elemente_ab = slm.size();
    for (int e = 1; e <= nume; ++e) {
      const auto& k = inz[std::size_t(e - 1)];
      char b[200];
      if (typ == 10 && k.size() == 4)
        std::snprintf(b, sizeof b, "%7d    4      %d    0     0.200 %7lld %7lld %7lld %7lld", e, 1 + e % 2,
                      (long long)k[0], (long long)k[1], (long long)k[2], (long long)k[3]);
      else if (typ == 10)
        std::snprintf(b, sizeof b, "%7d    3      %d    0     0.200 %7lld %7lld %7lld", e, 1 + e % 2, (long long)k[0],
                      (long long)k[1], (long long)k[2]);
      else if (k.size() == 4)
        std::snprintf(b, sizeof b, "%7d    4      %d    0     0.200     0.200 %7lld %7lld %7lld %7lld      0.00     90.00",
                      e, 1 + e % 2, (long long)k[0], (long long)k[1], (long long)k[2], (long long)k[3]);
      else
        std::snprintf(b, sizeof b, "%7d    3      %d    0     0.200     0.200 %7lld %7lld %7lld              0.00     90.00",
                      e, 1 + e % 2, (long long)k[0], (long long)k[1], (long long)k[2]);
      element_zeile.push_back(slm.size());
      zeile(slm, b);
    }
    // The beams along the node numbers.
    for (const char* s : {" ; BTHII Balken-Elemente", " ;"}) zeile(slm, s);
    zeile(slm, " ; BTHII Elemente : 12     ; nume : " + std::to_string(kBalken) +
                   " ; nummat :     1 ; itype : 0 ; mxnods : 2");
    for (const char* s : {" ; dummy : 0 ; model : 1 ; indnl : 0 ; dummy : 0 ; dummy : 0",
                          " ; pr_group : 0 ; neloads : 0 ; dummy : 0 ; nteil : 1 ; direcf : 0 ",
                          " ; pr_group_mom : 1 ; dummy : 0 ; dummy : 0 ; dummy : 0 ; dummy : 0 ", " 1 2 3 4 5 6",
                          "      1    30000000.    12500000.     0.150   0.3125E-02   0.1125E-02   0.2800E-02"})
      zeile(slm, s);
    balken_zeile.assign(1, 0);
    for (int b = 1; b <= kBalken; ++b) {
      char t[160];
      std::snprintf(t, sizeof t, "%7d      1  1 1 1 1 1 1 1 1 1 1 1 1 %7d %7d      0.0   0.30000 0.50000", b, b, b + 1);
      balken_zeile.push_back(slm.size());
      zeile(slm, t);
      inz.push_back({b, b + 1});
    }
    zeile(slm, " ;");
    // The date-stamp file: per element its number and its design line.
    zeile(slmz, " ; CODE : 14 12  2026   17 30  5 12");
    if (typ == 13) zeile(slmz, " ; DKT Elemente : 13  ; nume : " + std::to_string(nume));
    dkt_ab = slmz.size();
    if (typ == 13) zeile(slmz, " ; Querschnittswerte");
    dkt.assign(std::size_t(nume + 1), {});
    dkt_zeile.assign(1, 0);
    for (int e = 1; e <= nume && typ == 13; ++e) {
      auto& w = dkt[std::size_t(e)];
      std::string l[3];
      for (int v = 1; v <= 12; ++v) {
        const std::string s = f("%11.7f", 0.2 + 0.0001 * (e % 97) + (v == 8 ? 90.0 : 0.0) - 0.01 * v);
        w[std::size_t(v)] = std::strtod(s.c_str(), nullptr);
        l[(v - 1) / 4] += s;
      }
      w[13] = double(1 + e % 9);
      w[14] = double(1 + e % 3);
      dkt_zeile.push_back(slmz.size());
      zeile(slmz, f("%7.0f", double(e)));
      zeile(slmz, l[0]);
      zeile(slmz, l[1]);
      zeile(slmz, l[2] + "  " + std::to_string(1 + e % 9) + "  " + std::to_string(1 + e % 3));
    }
    zeile(slmz, " ; BTHII Elemente : 12  ; nume : " + std::to_string(kBalken));
    bthii_ab = slmz.size();
    zeile(slmz, " ; TQuerschnittswerte");
    bthii.assign(std::size_t(kBalken + 1), {});
    bthii_zeile.assign(1, 0);
    for (int b = 1; b <= kBalken; ++b) {
      auto& w = bthii[std::size_t(b)];
      std::string l[2];
      for (int v = 1; v <= 18; ++v) {
        const std::string s = f(" %.4f", v + 0.001 * b);
        w[std::size_t(v)] = std::strtod(s.c_str(), nullptr);
        l[(v - 1) / 9] += s;
      }
      w[19] = b % 2;
      w[20] = 1 + b % 9;
      w[21] = 1 + b % 3;
      w[22] = 0.25 * (b % 5);
      bthii_zeile.push_back(slmz.size());
      zeile(slmz, " " + std::to_string(b));
      zeile(slmz, l[0]);
      zeile(slmz, l[1]);
      zeile(slmz, " " + std::to_string(b % 2) + " " + std::to_string(1 + b % 9) + " " + std::to_string(1 + b % 3) +
                      " " + f("%.2f", 0.25 * (b % 5)));
    }
    // The database's equation numbers: 3 per node.
    id.resize(std::size_t(numnp) * 6);
    for (std::size_t i = 0; i < id.size(); ++i) id[i] = std::int32_t(i % 6 < 3 ? (i / 6) * 3 + i % 6 + 1 : 0);
  }

  static std::string verbinden(const std::vector<std::string>& zeilen, bool crlf) {
    std::string s;
    s.reserve(zeilen.size() * 90);
    for (const auto& z : zeilen)
      if (z != kAfWeg) s += z + (crlf ? "\r\n" : "\n");
    return s;
  }
  // The item of a section whose line holds the byte at `bytes` behind the
  // section's first line: the last item of the first window.
  static std::size_t am_rand(const std::vector<std::string>& zeilen, std::size_t ab,
                             const std::vector<std::size_t>& posten, std::size_t bytes) {
    std::size_t n = 0, i = ab;
    for (; i < zeilen.size() && n + zeilen[i].size() + 1 <= bytes; ++i) n += zeilen[i].size() + 1;
    std::size_t p = 1;
    while (p + 1 < posten.size() && posten[p + 1] <= i) ++p;
    return p;
  }
};

// A line with its runs of blanks made single ones (so that two fit in the
// examined columns).
std::string knapp(const std::string& l) {
  std::string k;
  for (char c : l)
    if (c != ' ' || k.empty() || k.back() != ' ') k += c;
  return k;
}

const AfModell& af_modell() {
  static const AfModell m;
  return m;
}

struct AuswFenster : AuswOeffnenGrundlage {
  AfModell m = af_modell();
  bool crlf = false;
  bool ohne_letztes_ende = false;  // the date-stamp file's last line without its line end
  void SetUp() override { beginnen("ausw_fenster"); }
  std::string basis() const { return (ordner / "gross").string(); }
  void schreiben() {
    std::ofstream(ordner / "gross.slm", std::ios::binary) << AfModell::verbinden(m.slm, crlf);
    std::string begleit = AfModell::verbinden(m.slmz, crlf);
    if (ohne_letztes_ende) begleit.erase(begleit.find_last_not_of("\r\n") + 1);
    std::ofstream(ordner / "gross.slmz", std::ios::binary) << begleit;
    oeffnen_datenbank(ordner / "gross.sul", m.numnp, 2, std::max(m.nume, AfModell::kBalken), m.id);
    fs::last_write_time(ordner / "gross.sul", fs::last_write_time(ordner / "gross.slm") + std::chrono::seconds(1));
  }
  int oeffnen() {
    boxen().clear();
    dtest::geschrieben.clear();
    return AUSW_OEFFNEN(basis());
  }
  // The opened model against the generated values, all of them.
  void pruefen() {
    const auto& z = AUSW_ZUSTAND;
    auto& am = AUSW_MODELL;
    ASSERT_EQ(z.modell_geladen, 1);
    ASSERT_EQ(z.numnp(), m.numnp);
    ASSERT_EQ(z.numeg(), 2);
    I8 falsch = 0;
    for (int k = 1; k <= m.numnp; ++k) {
      const auto i = std::size_t(k);
      if (am.x[i] != m.x[i] || am.y[i] != m.y[i] || am.z[i] != m.z[i]) {
        if (++falsch < 5) ADD_FAILURE() << "node " << k << ": " << am.x[i] << " " << am.y[i] << " " << am.z[i];
      }
    }
    EXPECT_EQ(falsch, 0) << "nodes with other coordinates";
    ASSERT_GE(am.id.size(), m.id.size() + 1);
    EXPECT_TRUE(std::equal(m.id.begin(), m.id.end(), am.id.begin() + 1, [](std::int32_t a, I8 b) { return a == b; }))
        << "equation numbers";
    // Incidences, element after element, plates then beams; the kinds.
    ASSERT_GE(am.ipoint.size(), m.inz.size() + 2);
    EXPECT_EQ(am.gpoint[1], 1);
    EXPECT_EQ(am.gpoint[2], m.nume + 1);
    EXPECT_EQ(am.gpoint[3], I8(m.inz.size()) + 1);
    falsch = 0;
    for (std::size_t e = 0; e < m.inz.size(); ++e) {
      const I8 a = am.ipoint[e + 1];
      const std::vector<I8> ist(am.inz.begin() + a, am.inz.begin() + am.ipoint[e + 2]);
      if (ist != m.inz[e] && ++falsch < 5) ADD_FAILURE() << "element " << e + 1;
    }
    EXPECT_EQ(falsch, 0) << "elements with other nodes";
    for (I8 e = 1; e <= m.nume; ++e) ASSERT_EQ(am.element_typ_at(1, e), 0) << e;
    for (I8 b = 1; b <= AfModell::kBalken; ++b) ASSERT_EQ(am.element_typ_at(2, b), 0) << b;
    // Records: plates 8 a quadrilateral, 7 a triangle; beams 2 each.
    EXPECT_EQ(z.nelemt(), m.saetze_platte + 2 * AfModell::kBalken);
    EXPECT_EQ(am.numegr[1], 1);
    EXPECT_EQ(am.numegr[2], m.saetze_platte + 1);
    // The design lines.
    ASSERT_EQ(am.group[1].dkt.has_value(), m.typ == 13);
    ASSERT_TRUE(am.group[2].bthii.has_value());
    falsch = 0;
    for (int e = 1; e <= m.nume && m.typ == 13; ++e)
      for (int v = 1; v <= 14; ++v)
        if ((*am.group[1].dkt)[std::size_t(e)][std::size_t(v)] != m.dkt[std::size_t(e)][std::size_t(v)] &&
            ++falsch < 5)
          ADD_FAILURE() << "dkt " << e << " value " << v;
    for (int b = 1; b <= AfModell::kBalken; ++b)
      for (int v = 1; v <= 22; ++v)
        if ((*am.group[2].bthii)[std::size_t(b)][std::size_t(v)] != m.bthii[std::size_t(b)][std::size_t(v)] &&
            ++falsch < 5)
          ADD_FAILURE() << "bthii " << b << " value " << v;
    EXPECT_EQ(falsch, 0) << "design values";
    // The node loads on the tape, with their signs.
    std::vector<kausw::Knotenlast> lasten;
    ASSERT_EQ(kausw::ladeband_lesen(lasten), 0);
    ASSERT_EQ(lasten.size(), 3u);
    EXPECT_EQ(lasten[0].knoten, 5);
    EXPECT_EQ(lasten[0].wert, -4.0);
    EXPECT_EQ(lasten[1].knoten, 5000);
    EXPECT_EQ(lasten[1].wert, -10.0);
    EXPECT_EQ(lasten[1].geschichte, 2);
    EXPECT_EQ(lasten[2].richtung, 4);
    EXPECT_EQ(lasten[2].wert, 1.5);
    EXPECT_TRUE(boxen().empty());
  }
  // What the opening showed (for a failure's report).
  static std::string gezeigt_text() {
    std::string s;
    for (const auto& t : dtest::gezeigt()) s += t + "\n";
    for (const auto& b : boxen()) s += b + "\n";
    return s;
  }
  // The reader's line-number message ("line" and the number in 7 columns).
  std::vector<std::string> zeilenmeldungen() const {
    std::vector<std::string> v;
    for (const auto& t : dtest::gezeigt())
      if (t.rfind("line ", 0) == 0) v.push_back(t);
    return v;
  }
  static std::string zeilenmeldung(std::size_t zeile) {
    char b[32];
    std::snprintf(b, sizeof b, "line %7zu", zeile);
    return b;
  }
};

}  // namespace

// The model as the solver writes it: every value as generated; opening it
// again gives the same state.
TEST_F(AuswFenster, CommonFormReadsEveryValue) {
  schreiben();
  ASSERT_EQ(oeffnen(), 0) << (boxen().empty() ? "" : boxen()[0]);
  pruefen();
  const AUSW_ZUSTAND_t einmal = AUSW_ZUSTAND;
  const auto inz = AUSW_MODELL.inz;
  const auto ipoint = AUSW_MODELL.ipoint;
  const auto id = AUSW_MODELL.id;
  const auto x = AUSW_MODELL.x;
  const auto dkt = *AUSW_MODELL.group[1].dkt;
  ASSERT_EQ(oeffnen(), 0);
  EXPECT_EQ(std::memcmp(&einmal, &AUSW_ZUSTAND, sizeof einmal), 0);
  EXPECT_EQ(AUSW_MODELL.inz, inz);
  EXPECT_EQ(AUSW_MODELL.ipoint, ipoint);
  EXPECT_EQ(AUSW_MODELL.id, id);
  EXPECT_EQ(AUSW_MODELL.x, x);
  EXPECT_EQ(*AUSW_MODELL.group[1].dkt, dkt);
  pruefen();
}

// Lines in other forms that mean the same values, at places early in the
// first window, at the first window's end and far in the second, in every
// section: two items on one line, an item over two lines, labels and a "#"
// inside a label within a line, blank lines and lines blank as far as they
// are examined, values beyond column 132; once with LF, once with CR LF,
// the date-stamp file's last line (a design line) without its line end.
TEST_F(AuswFenster, OtherFormsGiveTheSameModel) {
  auto& s = m.slm;
  auto& t = m.slmz;
  const std::size_t rk = AfModell::am_rand(s, m.knoten_ab, m.knoten_zeile, 65536);
  const std::size_t re = AfModell::am_rand(s, m.elemente_ab, m.element_zeile, 65536);
  const std::size_t rd = AfModell::am_rand(t, m.dkt_ab, m.dkt_zeile, 65536);
  ASSERT_GT(rk, 100u);
  ASSERT_GT(re, 100u);
  ASSERT_GT(rd, 100u);
  ASSERT_LT(rk + 100, std::size_t(m.numnp));
  // Whole x co-ordinates in other spellings.
  const char* schreibweisen[] = {"%.0f", "+%.0f", "%.0f.", "%.0fE0", "0.%.0fd+01", "%.0f.000e-0"};
  for (std::size_t j : {std::size_t(3), std::size_t(61)})
    for (std::size_t w = 0; w < 6; ++w) {
      const std::size_t k = 75 * j + 41 + 4 * w;  // x = (40 + 4 w) / 4, whole
      std::string& l = s[m.knoten_zeile[k]];
      ASSERT_EQ(m.x[k], double(10 + w));
      char b[32];
      std::snprintf(b, sizeof b, schreibweisen[w], w == 4 ? double(10 + w) : double(10 + w));
      std::string neu = b;
      if (w == 4) neu = "0." + std::to_string(10 + w) + "d+02";
      l.replace(l.size() - 32, 10, std::string(10 - neu.size(), ' ') + neu);
    }
  // Two nodes on one line.
  for (std::size_t k : {std::size_t(4), rk - 6, rk + 50, std::size_t(m.numnp - 1)}) {
    s[m.knoten_zeile[k]] = knapp(s[m.knoten_zeile[k]]) + "   " + knapp(s[m.knoten_zeile[k + 1]]);
    s[m.knoten_zeile[k + 1]] = kAfWeg;
  }
  // A node over two lines: its codes, then its coordinates.
  for (std::size_t k : {std::size_t(7), rk - 2, rk, rk + 1, std::size_t(3000)}) {
    std::string& l = s[m.knoten_zeile[k]];
    const std::size_t p = l.size() - 33;
    l = l.substr(0, p) + "\n" + l.substr(p);
  }
  // Labels, a "#" inside one, a long blank stretch and values beyond column 132.
  for (std::size_t k : {std::size_t(10), rk + 3, std::size_t(4000)}) {
    std::string& l = s[m.knoten_zeile[k]];
    l.insert(l.size() - 33, " ; x : ;#9 5: ");
  }
  for (std::size_t k : {std::size_t(12), rk + 5, std::size_t(5000)}) {
    std::string& l = s[m.knoten_zeile[k]];
    l += std::string(140 - l.size(), ' ') + "99 98 97";
  }
  // Blank lines, and one blank as far as it is examined.
  for (std::size_t k : {std::size_t(15), rk - 1, std::size_t(4500)}) {
    s[m.knoten_zeile[k]] += "\n\n     \n" + std::string(133, ' ') + "77 77";
  }
  // A comment line longer than several of the window's pieces, early and
  // just before the first window's end.
  for (std::size_t k : {std::size_t(20), rk - 3}) {
    std::string lang = " ; Bemerkung ";
    for (int i = 0; lang.size() < 100000; ++i) lang += std::to_string(i) + " ";
    s[m.knoten_zeile[k]] += "\n" + lang;
  }
  // Elements: two on a line, one over two lines, labels, blank lines.
  for (std::size_t e : {std::size_t(3), re - 1, re + 20, std::size_t(m.nume - 1)}) {
    s[m.element_zeile[e]] = knapp(s[m.element_zeile[e]]) + " " + knapp(s[m.element_zeile[e + 1]]);
    s[m.element_zeile[e + 1]] = kAfWeg;
  }
  for (std::size_t e : {std::size_t(9), re - 3, re + 1, std::size_t(5000)}) {
    std::string& l = s[m.element_zeile[e]];
    l.insert(l.find(" 0.200"), "\n ; Knoten :\n");
  }
  for (std::size_t e : {std::size_t(20), re + 2, std::size_t(5500)}) {
    std::string& l = s[m.element_zeile[e]];
    l.insert(12, " ;#: ");
    l += std::string(150 - l.size(), ' ') + "1 2 3";
    l += "\n";
  }
  // The design lines: an element's number and its first values on one
  // line, two elements on one line, blank lines between.
  for (std::size_t e : {std::size_t(2), rd - 1, rd, std::size_t(4000)}) {
    const std::size_t i = m.dkt_zeile[e];
    t[i] += " " + t[i + 1];
    t[i + 1] = kAfWeg;
  }
  for (std::size_t e : {std::size_t(50), rd + 2, std::size_t(5000)}) {
    t[m.dkt_zeile[e] + 3] += " " + t[m.dkt_zeile[e + 1]];
    t[m.dkt_zeile[e + 1]] = kAfWeg;
  }
  for (std::size_t e : {std::size_t(30), rd + 1, std::size_t(6000)}) {
    t[m.dkt_zeile[e]] += "\n\n ; Element :\n";
  }
  for (std::size_t b : {std::size_t(5), std::size_t(400), std::size_t(AfModell::kBalken - 1)}) {
    const std::size_t i = m.bthii_zeile[b];
    t[i + 1] += " ; q : ";
    std::string& l = t[i + 2];
    l.insert(l.find(' ', 30), "\n");
  }
  for (bool mit_cr : {false, true}) {
    SCOPED_TRACE(mit_cr ? "CR LF" : "LF");
    crlf = mit_cr;
    ohne_letztes_ende = true;
    std::vector<std::string> ss = s, tt = t;
    if (mit_cr) {
      // The lines split above carry their own line ends.
      auto cr = [](std::vector<std::string>& v) {
        for (auto& l : v)
          for (std::size_t p = l.find('\n'); p != std::string::npos; p = l.find('\n', p + 2)) l.insert(p, "\r");
      };
      cr(m.slm);
      cr(m.slmz);
    }
    schreiben();
    m.slm = ss;
    m.slmz = tt;
    ASSERT_EQ(oeffnen(), 0) << gezeigt_text();
    pruefen();
  }
}

// Forms the window leaves to the value-by-value reading (a token longer
// than 20 characters, a number of 16 digits and more), early, at the first
// window's end and far behind it, in each section: the same model.
TEST_F(AuswFenster, FormsReadValueByValueGiveTheSameModel) {
  const AfModell& g = af_modell();
  const std::size_t rk = AfModell::am_rand(g.slm, g.knoten_ab, g.knoten_zeile, 65536);
  const std::size_t re = AfModell::am_rand(g.slm, g.elemente_ab, g.element_zeile, 65536);
  const std::size_t rd = AfModell::am_rand(g.slmz, g.dkt_ab, g.dkt_zeile, 65536);
  // The z coordinate of a node (0.0007 * (k % 13)), with k % 13 == 0 it is 0.
  auto knoten = [](std::size_t k, const std::string& z) {
    return [k, z](AfModell& m) {
      std::string& l = m.slm[m.knoten_zeile[k]];
      l = l.substr(0, l.size() - 10) + " " + z;
    };
  };
  struct Fall {
    std::string name;
    std::function<void(AfModell&)> aendern;
  };
  const std::vector<Fall> faelle = {
      {"long real in node 26", knoten(26, "0.00000000000000000000000")},
      {"16 digits in the node at the window's end", knoten(rk - rk % 13, "0000000000000000")},
      {"long real in node 5005", knoten(5005, "+0.000000000000000000000")},
      {"17 significant digits in element 2", [](AfModell& m) {
         std::string& l = m.slm[m.element_zeile[2]];
         l.replace(l.find("0.200"), 5, "0.20000000000000000");
       }},
      {"long integer at the element window's end", [re](AfModell& m) {
         std::string& l = m.slm[m.element_zeile[re]];
         l.replace(l.find("    0  "), 5, "  +0000000000000000000");
       }},
      {"long real far in the design lines", [](AfModell& m) {
         std::string& l = m.slmz[m.dkt_zeile[5000] + 1];
         const std::string alt = l.substr(0, 11);
         l = " " + alt + "00000000000000" + l.substr(11);
       }},
      {"19 digits at the design window's end", [rd](AfModell& m) {
         std::string& l = m.slmz[m.dkt_zeile[rd] + 3];
         l.insert(l.size() - 4, "000000000000000000");
       }},
      {"two nodes on one line, the second with a long real", [](AfModell& m) {
         std::string& l = m.slm[m.knoten_zeile[324]];
         std::string zweite = knapp(m.slm[m.knoten_zeile[325]]);
         zweite = zweite.substr(0, zweite.rfind(' ')) + " 0.00000000000000000000000";
         l = knapp(l) + "   " + zweite;
         m.slm[m.knoten_zeile[325]] = kAfWeg;
       }},
      {"long real in a beam's design line", [](AfModell& m) {
         std::string& l = m.slmz[m.bthii_zeile[600] + 2];
         l += "0000000000000000000000";
       }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    m = g;
    f.aendern(m);
    schreiben();
    ASSERT_EQ(oeffnen(), 0) << gezeigt_text();
    m = g;
    pruefen();
  }
}

// Faults far inside a section: the opening is refused, and the reader's
// message names the line of the fault, also where the lines before it were
// in other forms and went value by value.
TEST_F(AuswFenster, FaultsFarInsideNameTheirLine) {
  const AfModell& g = af_modell();
  struct Fall {
    std::string name;
    std::function<void(AfModell&)> aendern;
    bool begleit;            // in the date-stamp file
    std::size_t zeile;       // 1-based line of the fault in its file
  };
  auto ersetzen = [](std::string& l, const std::string& alt, const std::string& neu) {
    const auto p = l.find(alt);
    ASSERT_NE(p, std::string::npos) << alt;
    l.replace(p, alt.size(), neu);
  };
  const std::vector<Fall> faelle = {
      {"node number 20000 in the line of node 5000",
       [&](AfModell& m) { ersetzen(m.slm[m.knoten_zeile[5000]], "  5000 ;", " 20000 ;"); }, false,
       g.knoten_zeile[5000] + 1},
      {"a code out of range in node 30",
       [&](AfModell& m) { ersetzen(m.slm[m.knoten_zeile[30]], "    1    1 ", "    1    2 "); }, false,
       g.knoten_zeile[30] + 1},
      {"a bad real in element line 5500",
       [&](AfModell& m) { ersetzen(m.slm[m.element_zeile[5500]], "0.200     0.200", "0.200     0.2x0"); }, false,
       g.element_zeile[5500] + 1},
      {"a node out of range in element 6000",
       [&](AfModell& m) {
         const std::string nr = " " + std::to_string(m.inz[5999].back()) + " ";
         std::string& l = m.slm[m.element_zeile[6000]];
         const auto p = l.rfind(nr);
         ASSERT_NE(p, std::string::npos);
         l.replace(p, nr.size(), " 9999 ");
       },
       false, g.element_zeile[6000] + 1},
      {"increm on element 5000, not the last (no line named)",
       [&](AfModell& m) {
         std::string& l = m.slm[m.element_zeile[5000]];
         const auto p = l.find("    0     0.200");
         ASSERT_NE(p, std::string::npos);
         l.replace(p, 5, "    3");
       },
       false, 0},
      {"two elements on one line, the second with a node out of range",
       [&](AfModell& m) {
         std::string zweite = knapp(m.slm[m.element_zeile[3001]]);
         const std::string nr = " " + std::to_string(m.inz[3000].back()) + " ";
         const auto p = zweite.rfind(nr);
         ASSERT_NE(p, std::string::npos);
         zweite.replace(p, nr.size(), " 7777 ");
         m.slm[m.element_zeile[3000]] = knapp(m.slm[m.element_zeile[3000]]) + " " + zweite;
         m.slm[m.element_zeile[3001]] = kAfWeg;
       },
       false, g.element_zeile[3000] + 1},
      {"a wrong element number in the design lines",
       [&](AfModell& m) { m.slmz[m.dkt_zeile[4000]] = "   4001"; }, true, g.dkt_zeile[4000] + 1},
      {"a code out of range in a beam's design line",
       [&](AfModell& m) { m.slmz[m.bthii_zeile[700] + 3] = " 0 4 7 0.25"; }, true, g.bthii_zeile[700] + 4},
      {"node 20000 behind blank lines and lines in other forms",
       [&](AfModell& m) {
         m.slm[m.knoten_zeile[40]] += "\n\n" + std::string(140, ' ') + "5";
         std::string& l = m.slm[m.knoten_zeile[41]];
         l = l.substr(0, 20) + "\n" + l.substr(20);
         std::string& z = m.slm[m.knoten_zeile[52]];
         z = z.substr(0, z.size() - 10) + " 0.000000000000000000000000";
         ersetzen(m.slm[m.knoten_zeile[5200]], "  5200 ;", " 20000 ;");
       },
       false, g.knoten_zeile[5200] + 1 + 3},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    m = g;
    f.aendern(m);
    if (HasFatalFailure()) return;
    schreiben();
    EXPECT_EQ(oeffnen(), 1);
    EXPECT_EQ(AUSW_ZUSTAND.modell_geladen, 0);
    ASSERT_FALSE(boxen().empty());
    EXPECT_EQ(boxen().back(), "Fehler beim Lesen der SULM-Eingabedatei");
    const auto gezeigt = dtest::gezeigt();
    const std::string datei = (ordner / (f.begleit ? "gross.slmz" : "gross.slm")).string();
    bool datei_genannt = false;
    for (const auto& t : gezeigt) datei_genannt |= t == "ERROR: reading file " + datei;
    EXPECT_EQ(datei_genannt, f.zeile != 0) << datei;
    if (f.zeile == 0) EXPECT_TRUE(zeilenmeldungen().empty());
    else EXPECT_EQ(zeilenmeldungen(), std::vector<std::string>{zeilenmeldung(f.zeile)});
    EXPECT_FALSE(kbase::unit_connected(kausw::kEinheitSlm));
  }
  // And the model opens again as before.
  m = g;
  schreiben();
  ASSERT_EQ(oeffnen(), 0);
  pruefen();
}

// A plate of type 10 (one real before the nodes, none behind, no design
// lines): as generated, also with two elements on one line and one over two
// lines at the first window's end, and with its rest read value by value
// from a long real on.
TEST_F(AuswFenster, PlateOfTypeTen) {
  static const AfModell g(10);
  const std::size_t re = AfModell::am_rand(g.slm, g.elemente_ab, g.element_zeile, 65536);
  m = g;
  schreiben();
  ASSERT_EQ(oeffnen(), 0) << gezeigt_text();
  pruefen();
  for (std::size_t e : {re - 1, std::size_t(4000)}) {
    m.slm[m.element_zeile[e]] = knapp(m.slm[m.element_zeile[e]]) + " " + knapp(m.slm[m.element_zeile[e + 1]]);
    m.slm[m.element_zeile[e + 1]] = kAfWeg;
  }
  for (std::size_t e : {re - 3, re + 1}) {
    std::string& l = m.slm[m.element_zeile[e]];
    l.insert(l.find(" 0.200"), "\n");
  }
  schreiben();
  ASSERT_EQ(oeffnen(), 0) << gezeigt_text();
  pruefen();
  std::string& l = m.slm[m.element_zeile[5000]];
  l.replace(l.find("0.200"), 5, "0.2000000000000000000000");
  schreiben();
  ASSERT_EQ(oeffnen(), 0) << gezeigt_text();
  pruefen();
}
