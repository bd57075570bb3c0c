// Damage in a plan's datasets outside its element rows, in the running
// WinKALMO64: the header's reals, the point field, the text lines, the mesh
// catalogue, a layer out of range, a header whose name was damaged, and
// entries of the wrong type or column count. Reading the plan names the
// damage, and the plan is saved over the stored one only with the user's
// yes. Rows marked for removal are not damage.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/base/recfile.h"
#include "core/base/recfile_typed.h"
#include "core/drawdb/plansets.h"
#include "tests/shell/winkalmo_lauf.h"

namespace plandaten {

using namespace winkalmo;
namespace fs = std::filesystem;

Lauf lauf(const fs::path& ordner, const std::string& name, const std::vector<std::string>& zeilen) {
  std::string s;
  for (const auto& z : zeilen) s += (z.rfind("taste ", 0) == 0 ? "" : "zeile ") + z + "\n";
  return starten("pd_" + name, s, {}, false, {},
                 {"WINKALMO64_DRIVE_P=" + ordner.string(), "WINKALMO64_CLOCK=2026-12-13 10:20:30",
                  "WINKALMO64_CLOCK_STEP=0"});
}

// The byte offset of the first record of a plan's entry and its rows.
std::pair<std::int64_t, std::int64_t> eintrag(const fs::path& datei, const char* art, const char* plan = "EG") {
  std::string n = kdb::plan_key(art, plan);
  std::int64_t pos = 1;
  EXPECT_EQ(DB_EINTRAG_SUCHEN(datei.string(), n, 1, pos), 0) << art;
  const std::int64_t erster = DB_AKTUELLER_EINTRAG.wert(kbase::db_first);
  const std::int64_t zeilen = DB_AKTUELLER_EINTRAG.wert(kbase::db_rows);
  DB_SCHLIESSEN(DB_EINHEIT, datei.string(), "            ");
  return {(erster - 1) * 512, zeilen};
}

// Overwrites 8 bytes of the file at the value (row, column) of a stored
// table of 8-byte values.
void wert_setzen(const fs::path& datei, const char* art, std::int64_t zeile, std::int64_t spalte, std::uint64_t bits,
                 const char* plan = "EG") {
  const auto [start, n] = eintrag(datei, art, plan);
  std::string b = winkalmo::datei(datei);
  std::memcpy(b.data() + start + ((spalte - 1) * n + (zeile - 1)) * 8, &bits, 8);
  std::ofstream(datei, std::ios::binary | std::ios::trunc) << b;
}
void real_setzen(const fs::path& d, const char* art, std::int64_t zeile, std::int64_t spalte, double v) {
  wert_setzen(d, art, zeile, spalte, std::bit_cast<std::uint64_t>(v));
}
void ganz_setzen(const fs::path& d, const char* art, std::int64_t zeile, std::int64_t spalte, std::int64_t v,
                 const char* plan = "EG") {
  wert_setzen(d, art, zeile, spalte, std::bit_cast<std::uint64_t>(v), plan);
}
// The value of an 8-byte integer table as stored.
std::int64_t ganz(const fs::path& datei, const char* art, std::int64_t zeile, std::int64_t spalte,
                  const char* plan = "EG") {
  const auto [start, n] = eintrag(datei, art, plan);
  const std::string b = winkalmo::datei(datei);
  std::int64_t v = 0;
  std::memcpy(&v, b.data() + start + ((spalte - 1) * n + (zeile - 1)) * 8, 8);
  return v;
}
// Inverts every bit of n bytes from the offset on.
void kippen(const fs::path& datei, std::int64_t von, std::int64_t n) {
  std::string b = winkalmo::datei(datei);
  for (std::int64_t i = von; i < von + n; ++i) b[std::size_t(i)] = static_cast<char>(~b[std::size_t(i)]);
  std::ofstream(datei, std::ios::binary | std::ios::trunc) << b;
}
// Writes plan EG's entry anew with zeros of another type or column count.
void neu_schreiben(const fs::path& datei, const char* art, bool reell, std::int64_t spalten) {
  const std::int64_t n = eintrag(datei, art).second;
  const std::string key = kdb::plan_key(art, "EG");
  if (reell) {
    std::vector<double> w(std::size_t(n * spalten), 0.0);
    ASSERT_EQ(DB_SCHREIBEN_R8(datei.string(), key, n, n, spalten, 1, w), 0);
  } else {
    std::vector<std::int64_t> w(std::size_t(n * spalten), 0);
    ASSERT_EQ(DB_SCHREIBEN_I8(datei.string(), key, n, n, spalten, 1, w), 0);
  }
}

// A text shown on the message or prompt lines that contains the part.
bool teil_gezeigt(const Lauf& l, const std::string& teil) {
  for (const auto& z : l.protokoll)
    if (z.rfind("TEXT ", 0) == 0 && z.find(teil) != std::string::npos) return true;
  return false;
}

// The message shown, as far as the message line holds it (the error file
// holds it whole): a text of at least 40 characters, or the whole message,
// that begins it.
bool anfang_gezeigt(const Lauf& l, const std::string& meldung) {
  for (const auto& z : l.protokoll) {
    const auto p = z.find(": ");
    if (z.rfind("TEXT ", 0) != 0 || p == std::string::npos) continue;
    const std::string t = z.substr(p + 2);
    if (t.size() >= std::min<std::size_t>(meldung.size(), 40) && meldung.rfind(t, 0) == 0) return true;
  }
  return false;
}

// The inputs and the texts about plans of a run, for a failure's message.
std::string planmeldungen(const Lauf& l) {
  std::string s;
  for (const auto& z : l.protokoll)
    if (z.rfind("EINGABE", 0) == 0 || (z.rfind("TEXT ", 0) == 0 && z.find("Plan") != std::string::npos)) s += z + "\n";
  return s;
}

// The transcript of a run from the line "datei 1 P:\\name" to the next
// "datei" line.
Lauf abschnitt(const Lauf& l, const std::string& name) {
  Lauf t;
  bool darin = false;
  for (const auto& z : l.protokoll) {
    if (z.rfind("EINGABE: datei", 0) == 0) darin = z == "EINGABE: datei 1 P:\\" + name;
    if (darin) t.protokoll.push_back(z);
  }
  return t;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One damage per project file, all read in one run: the message the reading
// gives (empty: none), and whether the plan is read (then "plsich" asks
// before saving, and Enter alone keeps the file).
TEST(Plandaten, DamageOutsideTheElementRowsIsNamedAndNotSavedWithoutConsent) {
  const fs::path ordner = testhilfe::tmpdir("plandaten");
  const fs::path bau = ordner / "BAU.P64";
  fs::copy_file(fs::path(KALMO_TEST_DATA) / "shell" / "data" / "BAU.P64", bau);
  // Saved once by the program (uncompacted) with a text element added: every
  // dataset of the plan, the mesh catalogue of the installation among them.
  ASSERT_EQ(lauf(ordner, "anlegen", {"datei 1 P:\\BAU", "plles", "text 2 0 Achse 2 2", "plsich", "abbruch 2"}).code, 0);
  ASSERT_GT(eintrag(bau, "MR_").second, 0);
  ASSERT_GT(eintrag(bau, "TX_").second, 0);

  struct Fall {
    const char* name;
    std::function<void(const fs::path&)> schaden;
    const char* meldung;  // shown while reading; empty: no damage named
    bool gelesen = true;  // the plan is read (and then asks before saving)
  };
  const std::vector<Fall> faelle = {
      {"FE-Eigengewicht und Wort 222 NaN",
       [](const fs::path& d) {
         real_setzen(d, "PL_", 221, 1, kNaN);
         real_setzen(d, "PL_", 222, 1, kNaN);
       },
       "Plan beschädigt, Plankopf: 221 (FE-Eigengewicht), 222 (FE-Vorgaben)"},
      {"Worte 29-36 NaN",
       [](const fs::path& d) {
         for (int w = 29; w <= 36; ++w) real_setzen(d, "PL_", w, 1, kNaN);
       },
       "Plan beschädigt, Plankopf: 29 (Fenster Maßstab 5), 30 (Fenster Maßstab 5), 31 (Fenster Maßstab 6), "
       "..."},
      {"Maßstab negativ", [](const fs::path& d) { real_setzen(d, "PL_", 55, 1, -100.0); },
       "Plan beschädigt, Plankopf: 55 (Maßstab 1)"},
      {"Punkttyp gekippt", [](const fs::path& d) { ganz_setzen(d, "PI_", 2, 1, ~std::int64_t{10}); },
       "Plan beschädigt, fehlerhafte Punkte: 2"},
      {"Punktzähler gekippt",
       [](const fs::path& d) {
         ganz_setzen(d, "PI_", 3, 4, ~ganz(d, "PI_", 3, 4));
         ganz_setzen(d, "PI_", 5, 5, ~ganz(d, "PI_", 5, 5));
       },
       "Plan beschädigt, fehlerhafte Punkte: 3, 5"},
      {"Punktmaßstab gekippt", [](const fs::path& d) { ganz_setzen(d, "PI_", 1, 2, 1LL << 40); },
       "Plan beschädigt, fehlerhafte Punkte: 1"},
      // One bit of a blank at the end of the text line: a NUL.
      {"Textzeile gekippt",
       [](const fs::path& d) {
         const std::int64_t p = eintrag(d, "TX_").first + 79;
         std::string b = winkalmo::datei(d);
         ASSERT_EQ(b[std::size_t(p)], ' ');
         b[std::size_t(p)] ^= 0x20;
         std::ofstream(d, std::ios::binary | std::ios::trunc) << b;
       },
       "Plan beschädigt, fehlerhafte Textzeilen: 1"},
      {"Mattentabelle gekippt",
       [](const fs::path& d) { kippen(d, eintrag(d, "MR_").first, 8); },  // width of type 1
       "Plan beschädigt, fehlerhafte Mattentypen: 1"},
      {"Folie außer Bereich",
       [](const fs::path& d) { ganz_setzen(d, "EI_", 1, 6, std::int64_t{1} << 40); },
       "Plan beschädigt, fehlerhafte Elemente: 1"},
      {"Elementfeld falscher Typ", [](const fs::path& d) { neu_schreiben(d, "EI_", true, 13); },
       "Plan beschädigt: Elementfeld (EI_EG) hat falschen Datentyp", false},
      {"Punktfeld falsche Spalten", [](const fs::path& d) { neu_schreiben(d, "PI_", false, 4); },
       "Plan beschädigt: Punktfeld (PI_EG) hat 4 statt 5 Spalten", false},
      {"Mattentabelle falsche Spalten", [](const fs::path& d) { neu_schreiben(d, "MR_", true, 13); },
       "Plan beschädigt: Mattentabelle (MR_EG) hat 13 statt 14 Spalten", false},
      {"Name des Plankopfs beschädigt",
       [](const fs::path& d) {
         std::string b = winkalmo::datei(d);
         const auto p = b.find(kdb::plan_key("PL_", "EG"));
         ASSERT_NE(p, std::string::npos);
         ASSERT_EQ(p, b.rfind(kdb::plan_key("PL_", "EG")));
         b[p + 4] = 'X';
         std::ofstream(d, std::ios::binary | std::ios::trunc) << b;
       },
       "Plan beschädigt, Plankopf fehlt: EG", false},
      // Hidden elements carry their layer negated: a stored state, not damage.
      {"Folie verborgen",
       [](const fs::path& d) {
         std::int64_t folie = -2;
         for (std::int64_t h = 1; h <= eintrag(d, "EI_").second && folie < 0; ++h)
           if (ganz(d, "EI_", h, 1) > 0) ganz_setzen(d, "EI_", h, 6, folie++);
       },
       ""},
      // A head marked for removal with its continuation row: passed over as
      // the clean-up does.
      {"zum Entfernen markiert",
       [](const fs::path& d) {
         const std::int64_t n = eintrag(d, "EI_").second;
         for (std::int64_t h = 1; h <= n; ++h) {
           const std::int64_t f = ganz(d, "EI_", h, 4);
           const std::int64_t t = ganz(d, "EI_", h, 1);
           if (t > 0 && t < 900 && f > 0 && f <= n) {
             ganz_setzen(d, "EI_", h, 1, 1030);
             ganz_setzen(d, "EI_", f, 1, -1030);
             return;
           }
         }
         FAIL() << "no element with a continuation row";
       },
       ""},
  };

  std::vector<std::string> zeilen;
  std::vector<std::string> vorher;
  for (std::size_t i = 0; i < faelle.size(); ++i) {
    const std::string name = "D" + std::to_string(i + 1);
    const fs::path d = ordner / (name + ".P64");
    fs::copy_file(bau, d);
    faelle[i].schaden(d);
    vorher.push_back(winkalmo::datei(d));
    // The only plan is read without a question; the plan with the damaged
    // header name is chosen from the list (the damaged entry comes second).
    const bool name_kaputt = !faelle[i].gelesen && std::string(faelle[i].meldung).find("Plankopf") != std::string::npos;
    for (const std::string& z : {"datei 1 P:\\" + name, std::string(name_kaputt ? "plles 2" : "plles"),
                                 std::string("plsich"), std::string("taste ENTER"), std::string("plweg 2")})
      zeilen.push_back(z);
  }
  zeilen.push_back("abbruch 2");
  const Lauf l = lauf(ordner, "lesen", zeilen);
  EXPECT_EQ(l.code, 0);

  for (std::size_t i = 0; i < faelle.size(); ++i) {
    const Fall& f = faelle[i];
    SCOPED_TRACE(f.name);
    const Lauf t = abschnitt(l, "D" + std::to_string(i + 1));
    ASSERT_FALSE(t.protokoll.empty());
    const bool schaden = *f.meldung != '\0';
    if (schaden) {
      EXPECT_TRUE(anfang_gezeigt(t, f.meldung)) << planmeldungen(t);
    } else {
      EXPECT_FALSE(teil_gezeigt(t, "beschädigt")) << planmeldungen(t);
    }
    EXPECT_FALSE(gezeigt(t, "Programmkapazität zu klein für diesen Plan"));
    EXPECT_EQ(gezeigt(t, "Plan ist beschädigt, trotzdem speichern ?"), schaden && f.gelesen);
    // Without the yes the stored plan stays as it was.
    if (schaden) {
      EXPECT_EQ(winkalmo::datei(ordner / ("D" + std::to_string(i + 1) + ".P64")), vorher[i]);
    }
  }
}

// The rows of a plan's element field of a type.
std::vector<std::int64_t> reihen(const fs::path& d, std::int64_t typ, const char* plan = "DXF_IMPORT") {
  std::vector<std::int64_t> r;
  for (std::int64_t z = 1; z <= eintrag(d, "EI_", plan).second; ++z)
    if (ganz(d, "EI_", z, 1, plan) == typ) r.push_back(z);
  return r;
}

// A plan the program made with marks and circles of four kinds: read back,
// it is clean and saved without a question. Damaged on the disk (its
// header's name, its save stamp, column 10 of its marks and circles), the
// read names the damage, "plsich" asks with NEIN preselected, and Enter
// leaves the file byte for byte; nothing is written under a damaged name.
TEST(Plandaten, DamageTheReadNamesIsSavedOnlyWithConsent) {
  const fs::path ordner = testhilfe::tmpdir("plandaten_zustimmung");
  const fs::path plan = ordner / "SCHADEN.P64";
  const Lauf a = lauf(ordner, "zustimmung_anlegen",
                      {"datei 1 P:\\SCHADEN", "plneu 7 6 1 dxf_import ]", "marke 1 0 0 2 1 ]", "kreis 1 5 5 6 5",
                       "kreis 2 10 0 12 0 11 1", "kreis 3 1 5 -3", "kreis 5 20 0 22 0 21 1", "text 2 0 Achse 2 2",
                       "plsich", "abbruch 2"});
  ASSERT_EQ(a.code, 0) << planmeldungen(a);
  ASSERT_EQ(reihen(plan, 50).size(), 4u);
  ASSERT_GE(reihen(plan, 10).size(), 2u);

  struct Fall {
    const char* name;
    std::function<void(const fs::path&)> schaden;
    std::vector<std::string> meldungen;  // named while reading; none: the plan is clean
    std::vector<std::string> lesen = {"plles"};
  };
  const std::vector<Fall> faelle = {
      {"gesund", [](const fs::path&) {}, {}},
      // The header's name: the header without fields is listed and read as
      // damaged; the fields without a header cannot be read.
      {"Name des Plankopfs",
       [](const fs::path& d) {
         std::string b = winkalmo::datei(d);
         const std::string k = kdb::plan_key("PL_", "DXF_IMPORT");
         const auto p = b.find(k);
         ASSERT_NE(p, std::string::npos);
         ASSERT_EQ(p, b.rfind(k));
         b[p + 12] = 'X';
         std::ofstream(d, std::ios::binary | std::ios::trunc) << b;
       },
       {"Plan beschädigt, Plankopf fehlt: DXF_IMPORT", "Plan beschädigt, Plankopf ohne Daten: DXF_IMPORX"},
       {"plles", "1"}},
      {"Sicherungsstempel gekippt",
       [](const fs::path& d) {
         for (int w = 157; w <= 163; ++w) ganz_setzen(d, "PL_", w, 1, ~ganz(d, "PL_", w, 1, "DXF_IMPORT"), "DXF_IMPORT");
       },
       {"Plan beschädigt, Plankopf: 157 (letzte Änderung), 158 (letzte Änderung), 159 (letzte Änderung), ..."}},
      {"Spalte 10 von Marken und Kreisen",
       [](const fs::path& d) {
         for (const std::int64_t typ : {10, 50})
           for (const std::int64_t z : reihen(d, typ)) {
             ASSERT_EQ(ganz(d, "EI_", z, 10, "DXF_IMPORT"), 0);
             ganz_setzen(d, "EI_", z, 10, -1, "DXF_IMPORT");
           }
       },
       {"Plan beschädigt, fehlerhafte Elemente: 1, 2, 3, ..."}},
  };

  std::vector<std::string> zeilen, vorher;
  for (std::size_t i = 0; i < faelle.size(); ++i) {
    const std::string name = "Z" + std::to_string(i + 1);
    fs::copy_file(plan, ordner / (name + ".P64"));
    faelle[i].schaden(ordner / (name + ".P64"));
    vorher.push_back(winkalmo::datei(ordner / (name + ".P64")));
    zeilen.push_back("datei 1 P:\\" + name);
    zeilen.insert(zeilen.end(), faelle[i].lesen.begin(), faelle[i].lesen.end());
    for (const char* z : {"plsich", "taste ENTER", "plweg 2"}) zeilen.push_back(z);
  }
  // The plan read clean is saved without a question; read again, clean.
  for (const char* z : {"datei 1 P:\\Z1", "plles", "plweg 2"}) zeilen.push_back(z);
  zeilen.push_back("abbruch 2");
  const Lauf l = lauf(ordner, "zustimmung_lesen", zeilen);
  EXPECT_EQ(l.code, 0);

  for (std::size_t i = 0; i < faelle.size(); ++i) {
    const Fall& f = faelle[i];
    SCOPED_TRACE(f.name);
    const Lauf t = abschnitt(l, "Z" + std::to_string(i + 1));
    ASSERT_FALSE(t.protokoll.empty());
    for (const std::string& m : f.meldungen) EXPECT_TRUE(anfang_gezeigt(t, m)) << m << "\n" << planmeldungen(t);
    const bool schaden = !f.meldungen.empty();
    if (!schaden) {
      EXPECT_FALSE(teil_gezeigt(t, "beschädigt")) << planmeldungen(t);
    }
    EXPECT_EQ(gezeigt(t, "Plan ist beschädigt, trotzdem speichern ?"), schaden) << planmeldungen(t);
    // Without the yes nothing is written, under no name.
    if (schaden) {
      EXPECT_TRUE(winkalmo::datei(ordner / ("Z" + std::to_string(i + 1) + ".P64")) == vorher[i]) << "changed";
    }
  }
  // Both the header without fields and the fields without a header are
  // listed as damaged.
  const Lauf name = abschnitt(l, "Z2");
  EXPECT_TRUE(enthaelt(name, "WAHL 1 DXF_IMPORX (beschädigt)")) << protokoll_ende(name);
  EXPECT_TRUE(enthaelt(name, "WAHL 2 DXF_IMPORT (beschädigt)")) << protokoll_ende(name);
}

// The stored bytes of plan EG's fields (elements, points, texts, layers),
// one entry after the other.
std::string felder(const fs::path& d) {
  std::string b;
  for (const char* art : {"EI_", "ER_", "PI_", "PR_", "TX_", "FI_", "FO_"}) {
    b += std::string(art) + ":";
    EXPECT_EQ(kbase::db_eintrag_stuecke(d.string(), kdb::plan_key(art, "EG"), [&](std::string_view s) { b += s; }), 0)
        << art;
  }
  return b;
}

// Plan EG of the test project's file d made one of the older data version
// v, with values in its marks' columns 10 and 11; its marks' rows.
std::vector<std::int64_t> als_aeltere_version(const fs::path& d, std::int64_t v) {
  EXPECT_EQ(DB_EXTRA_SETZEN(d.string(), kdb::plan_key("PL_", "EG"), v), 0);
  const auto marken = reihen(d, 10, "EG");
  for (const std::int64_t z : marken) {
    ganz_setzen(d, "EI_", z, 10, 1);
    ganz_setzen(d, "EI_", z, 11, 2);
  }
  return marken;
}

// The test project's plan as an older program left it (the data version of
// that program, and values in columns 10 and 11 of its marks and column 10
// of its circles, which this program does not read) reads clean. Saved by
// this program, which writes its own version with every save, it reads
// clean again and saves without a question, and its fields are those of
// the plan of this version read and saved the same way: the elements mean
// what they meant.
TEST(Plandaten, APlanOfAnOlderVersionReadsCleanOnceSaved) {
  const fs::path ordner = testhilfe::tmpdir("plandaten_alt");
  const fs::path quelle = fs::path(KALMO_TEST_DATA) / "shell" / "data" / "BAU.P64";
  const fs::path alt = ordner / "ALT.P64", neu = ordner / "NEU.P64";
  fs::copy_file(quelle, alt);
  fs::copy_file(quelle, neu);
  const auto marken = als_aeltere_version(alt, 2600);
  ASSERT_EQ(marken.size(), 4u);
  for (const std::int64_t z : reihen(alt, 50, "EG")) ganz_setzen(alt, "EI_", z, 10, 3);

  std::vector<std::string> zeilen;
  for (const char* name : {"ALT", "NEU", "ALT"})
    for (const std::string& z :
         {"datei 1 P:\\" + std::string(name), std::string("plles"), std::string("plsich"), std::string("plweg 2")})
      zeilen.push_back(z);
  zeilen.push_back("abbruch 2");
  const Lauf l = lauf(ordner, "alt", zeilen);
  EXPECT_EQ(l.code, 0) << protokoll_ende(l);

  const Lauf t = abschnitt(l, "ALT");
  ASSERT_FALSE(t.protokoll.empty());
  // Read first as the older version's plan, then as this version's.
  EXPECT_TRUE(teil_gezeigt(t, "Version 26.00")) << planmeldungen(t);
  EXPECT_TRUE(teil_gezeigt(t, "Version 27.03")) << planmeldungen(t);
  EXPECT_FALSE(teil_gezeigt(t, "beschädigt")) << planmeldungen(t);
  EXPECT_FALSE(gezeigt(t, "Plan ist beschädigt, trotzdem speichern ?")) << planmeldungen(t);
  std::int64_t version = 0;
  ASSERT_EQ(DB_EXTRA_LESEN(alt.string(), kdb::plan_key("PL_", "EG"), version), 0);
  EXPECT_EQ(version, 2703);
  for (const std::int64_t z : marken) EXPECT_EQ(ganz(alt, "EI_", z, 1, "EG"), 10) << z;
  EXPECT_TRUE(felder(alt) == felder(neu));
}

// A variant saved in one run and inserted in the next says its version and
// the date and time it was saved.
TEST(Plandaten, AVariantSaysWhenItWasSaved) {
  const fs::path ordner = testhilfe::tmpdir("plandaten_stempel");
  const Lauf a = lauf(ordner, "stempel_var", {"datei 1 P:\\VAR", "plneu 9 3 1 eg ]", "kante 1 0 0 3 3", "ende"});
  ASSERT_EQ(a.code, 0) << protokoll_ende(a);
  const Lauf b = lauf(ordner, "stempel_ziel", {"datei 1 P:\\ZIEL", "plneu 9 3 1 og ]", "vardatei 1 P:\\VAR",
                                               "valesen 1 1 eg 0 5 5", "abbruch 2"});
  EXPECT_TRUE(teil_gezeigt(b, "Version der Variante: 27.03 13.12.2026 10:20:30")) << planmeldungen(b);
}

// The same plan as a variant of that older version, inserted into a plan of
// this version: the plan saved with it reads clean.
TEST(Plandaten, AVariantOfAnOlderVersionLeavesThePlanClean) {
  const fs::path ordner = testhilfe::tmpdir("plandaten_variante");
  const fs::path var = ordner / "VAR.P64";
  fs::copy_file(fs::path(KALMO_TEST_DATA) / "shell" / "data" / "BAU.P64", var);
  ASSERT_EQ(als_aeltere_version(var, 2650).size(), 4u);
  const Lauf l = lauf(ordner, "variante",
                      {"datei 1 P:\\ZIEL", "plneu 9 3 1 og ]", "vardatei 1 P:\\VAR", "valesen 1 1 eg 0 5 5", "plsich",
                       "plweg 2", "plles", "plsich", "plweg 2", "abbruch 2"});
  EXPECT_EQ(l.code, 0) << protokoll_ende(l);
  EXPECT_TRUE(teil_gezeigt(l, "Version der Variante: 26.50")) << planmeldungen(l);
  EXPECT_FALSE(teil_gezeigt(l, "beschädigt")) << planmeldungen(l);
  EXPECT_FALSE(gezeigt(l, "Plan ist beschädigt, trotzdem speichern ?")) << planmeldungen(l);
  // The marks came in: the plan holds four.
  EXPECT_EQ(reihen(ordner / "ZIEL.P64", 10, "OG").size(), 4u);
}

}  // namespace plandaten
