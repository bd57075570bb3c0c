// The type-ahead line and the number and text prompts: typed-ahead answers,
// markers, constants, rejected tokens, and the line's state afterwards.
#include "dialogue/kommandozeile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <variant>

#include "core/base/fixtext.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/konstvek.h"
#include "dialogue/meldezeile.h"
#include "dialogue/zahlen.h"
#include "tests/dialogue/dialogtest.h"

namespace {

using dtest::text;

struct Aufruf {
  char art;          // 'I' BSINT, 'D' BSINTD, 'R' BSREAL, 'T' BSTEXT
  double unten, oben;
  int status;
  std::string wert;  // expected value as text ("" = not checked)
};
struct Fall {
  const char* name;
  std::string zeile;
  std::int64_t lesepos;  // read position at the start
  std::vector<dtest::Antwort> antworten;
  std::vector<Aufruf> aufrufe;
  std::string zeile_danach;  // used part afterwards
  std::int64_t lesepos_danach;
  std::vector<std::string> meldungen;  // messages shown, in order (prefix match)
};

std::string ausfuehren(const Aufruf& a) {
  switch (a.art) {
    case 'I': {
      std::int64_t v = -77;
      int st = BSINT("Zahl", v, std::int64_t(a.unten), std::int64_t(a.oben));
      EXPECT_EQ(st, a.status);
      return std::to_string(v);
    }
    case 'R': {
      double v = -77;
      int st = BSREAL("Wert", v, a.unten, a.oben);
      EXPECT_EQ(st, a.status);
      char b[40];
      std::snprintf(b, sizeof b, "%g", v);
      return b;
    }
    default: {
      std::string t(20, ' ');
      int st = kdialog::bstext("Text", t, std::int64_t(a.oben));
      EXPECT_EQ(st, a.status);
      return std::string(kbase::trim_right(t));
    }
  }
}

class Vorschreiben : public ::testing::TestWithParam<Fall> {};

TEST_P(Vorschreiben, ValuesStatusesAndLineAfterwards) {
  const Fall& f = GetParam();
  dtest::Umgebung u;
  P_FELD.anzahl = 0;
  ASSERT_EQ(KONST_SETZEN(3, 2.5), 0);
  ASSERT_EQ(KONST_SETZEN(4, -2.5), 0);
  dtest::zeile(f.zeile);
  KOMMANDOZEILE.lesepos = f.lesepos;
  for (const auto& a : f.antworten) dtest::antworten.push_back(a);
  for (const auto& a : f.aufrufe) {
    std::string w = ausfuehren(a);
    if (!a.wert.empty()) { EXPECT_EQ(w, a.wert) << f.name; }
  }
  EXPECT_TRUE(dtest::antworten.empty()) << "answers left over";
  EXPECT_EQ(KOMMANDOZEILE.belegt(), f.zeile_danach);
  EXPECT_EQ(KOMMANDOZEILE.laenge, std::int64_t(f.zeile_danach.size()));
  EXPECT_EQ(KOMMANDOZEILE.lesepos, f.lesepos_danach);
  std::vector<std::string> meldungen;
  for (const auto& g : dtest::gezeigt())
    if (g != "Zahl" && g != "Wert" && g != "Text") meldungen.push_back(g);
  ASSERT_EQ(meldungen.size(), f.meldungen.size()) << f.name << ": " << (meldungen.empty() ? "" : meldungen[0]);
  for (std::size_t i = 0; i < meldungen.size(); ++i)
    EXPECT_EQ(meldungen[i], kbase::L1(f.meldungen[i])) << f.name;
}

const std::string kGrenzeI = "Eingabe außerhalb der zul. Grenzen:";
const std::string kGrenzeR = "Eingabe außerhalb der zul. Grenzen";

INSTANTIATE_TEST_SUITE_P(
    Zeilen, Vorschreiben,
    ::testing::Values(
        Fall{"real with decimal comma after the command", "CMD 0,5", 5, {},
             {{'R', -9, 9, 0, "0.5"}}, "CMD 0,5", 9, {}},
        Fall{"marker makes the prompt wait", "CMD [", 5, {text("0,5")},
             {{'R', -9, 9, 0, "0.5"}}, "CMD  0,5", 10, {}},
        Fall{"marker before further answers", "[ 7", 1, {text("3")},
             {{'I', 0, 9, 0, "3"}, {'I', 0, 9, 0, "7"}}, " 3  7", 6, {}},
        Fall{"end marker aborts", "]", 1, {}, {{'I', 0, 9, 1, ""}}, "]", 2, {}},
        Fall{"empty line, Esc", "", 1, {dtest::abbruch()}, {{'I', 0, 9, 1, ""}}, " ]", 3, {}},
        Fall{"two integers, one typed line", "", 1, {text("12 7")},
             {{'I', 0, 99, 0, "12"}, {'I', 0, 99, 0, "7"}}, " 12 7", 6, {}},
        Fall{"comma separates integers", "5,6 5 , 6", 1, {},
             {{'I', 0, 9, 0, "5"}, {'I', 0, 9, 0, "6"}, {'I', 0, 9, 0, "5"}, {'I', 0, 9, 0, "6"}},
             "5,6 5 , 6", 10, {}},
        Fall{"lone comma gives 0", ", 4", 1, {}, {{'I', -9, 9, 0, "0"}, {'I', 0, 9, 0, "4"}},
             ", 4", 4, {}},
        Fall{"integer reads 1,5 as two answers", "1,5", 1, {},
             {{'I', 0, 9, 0, "1"}, {'I', 0, 9, 0, "5"}}, "1,5", 4, {}},
        Fall{"real reads an exponent", "1,5e2 -3.25", 1, {},
             {{'R', -1e9, 1e9, 0, "150"}, {'R', -9, 9, 0, "-3.25"}}, "1,5e2 -3.25", 13, {}},
        Fall{"rejected token removed, rest kept", "x 15", 1, {text("3")},
             {{'I', 0, 99, 0, "3"}, {'I', 0, 99, 0, "15"}}, " 3 15", 6, {"falsche Eingabe"}},
        Fall{"constants rounded half away from zero", "K3 k4 K3", 1, {},
             {{'I', -9, 9, 0, "3"}, {'I', -9, 9, 0, "-3"}, {'R', -9, 9, 0, "2.5"}}, "K3 k4 K3",
             9, {}},
        Fall{"missing constant", "K9", 1, {text("4")}, {{'I', 0, 9, 0, "4"}}, " 4", 3,
             {"Konstante existiert nicht"}},
        Fall{"K without a number", "K 5", 1, {text("6")}, {{'I', 0, 9, 0, "6"}}, " 6 5", 4,
             {"falsche Eingabe"}},
        Fall{"K with a word", "Kx 5", 1, {text("6")}, {{'I', 0, 9, 0, "6"}}, " 6 5", 4,
             {"falsche Eingabe"}},
        Fall{"constant beyond the integer limits", "K3 7", 1, {text("1")}, {{'I', 0, 2, 0, "1"}}, " 1 7", 4,
             {kGrenzeI + "  0  2"}},
        Fall{"real: missing constant", "K9", 1, {text("4")}, {{'R', 0, 9, 0, "4"}}, " 4", 4,
             {"Konstante existiert nicht"}},
        Fall{"real: K without a number", "K 5", 1, {text("6")}, {{'R', 0, 9, 0, "6"}}, " 6 5", 4,
             {"falsche Eingabe"}},
        Fall{"real: K with a word", "Kx 5", 1, {text("6")}, {{'R', 0, 9, 0, "6"}}, " 6 5", 4,
             {"falsche Eingabe"}},
        Fall{"constant beyond the real limits", "k4 7", 1, {text("1,5")}, {{'R', 0, 5, 0, "1.5"}}, " 1,5 7", 6,
             {kGrenzeR + "  0  5"}},
        Fall{"integer above the limits", "11", 1, {text("5")}, {{'I', 1, 10, 0, "5"}}, " 5", 3,
             {kGrenzeI + "  1  10"}},
        Fall{"real limits shown as they are", "7", 1, {text("2")}, {{'R', 0.1, 5.0, 0, "2"}}, " 2",
             4, {kGrenzeR + "  0.1  5"}},
        Fall{"wide real limits keep their signs", "2e30", 1, {text("3")}, {{'R', -1e30, 1e30, 0, "3"}}, " 3",
             4, {kGrenzeR + "  -1E+30  1E+30"}},
        Fall{"negative real limit", "-12", 1, {text("-2")}, {{'R', -10, 0, 0, "-2"}}, " -2",
             5, {kGrenzeR + "  -10  0"}},
        Fall{"minus zero is zero", "-0", 1, {}, {{'R', 0, 9, 0, "0"}}, "-0", 4, {}},
        Fall{"integer limits beyond ten digits", "4000000000", 1, {text("1")},
             {{'I', -3000000000.0, 3000000000.0, 0, "1"}}, " 1", 3, {kGrenzeI + "  -3000000000  3000000000"}},
        Fall{"token of 12 characters", "123456789012 3", 1, {text("4")},
             {{'I', 0, 9, 0, "4"}}, " 4 3", 4, {"falsche Eingabe"}},
        Fall{"empty typed answer asks again", "", 1, {text(""), text("8")},
             {{'I', 0, 9, 0, "8"}}, " 8", 3, {}},
        Fall{"quoted text with a blank", "\"Plan A\" x", 1, {}, {{'T', 0, 20, 0, "Plan A"}},
             "\"Plan A\" x", 10, {}},
        Fall{"doubled quote inside a quoted text", "\"12\"\" Rohr\" x", 1, {},
             {{'T', 0, 20, 0, "12\" Rohr"}}, "\"12\"\" Rohr\" x", 13, {}},
        Fall{"apostrophe closed by a double quote", "'ab\"cd", 1, {},
             {{'T', 0, 20, 0, "ab"}}, "'ab\"cd", 6, {}},
        Fall{"empty typed text", "", 1, {text("")}, {{'T', 0, 20, 0, ""}}, " \"\"", 5, {}},
        Fall{"no closing quote removes the rest", "\"abc def", 1, {text("neu")},
             {{'T', 0, 20, 0, "neu"}}, " neu", 6, {"Textende-Zeichen fehlt"}},
        Fall{"text longer than the maximum", "abcdef ok", 1, {text("neu")},
             {{'T', 0, 4, 0, "neu"}}, " neu ok", 6, {"Text zu lang !"}}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return n;
    });

TEST(Vorgaben, DefaultsOfferedAndConfirmed) {
  dtest::Umgebung u;
  std::int64_t i = 5;
  dtest::antworten = {text("\n")};
  EXPECT_EQ(BSINTD("Zahl", i, 1, 10), 0);
  EXPECT_EQ(i, 5);
  EXPECT_EQ(dtest::vorgaben.at(0).substr(0, 2), "5 ");
  dtest::zeile("");
  double r = 2.5;
  dtest::antworten = {text("\n")};
  EXPECT_EQ(BSREALD("Wert", r, 0.0, 10.0, 3), 0);
  EXPECT_DOUBLE_EQ(r, 2.5);
  EXPECT_EQ(dtest::vorgaben.at(1).substr(0, 6), "2.500 ");
  dtest::zeile("");
  dtest::antworten = {text("\n")};
  EXPECT_EQ(BSREALD("Wert", r, 0.0, 10.0, 0), 0);
  EXPECT_EQ(dtest::vorgaben.at(2).substr(0, 2), "3 ");
  EXPECT_DOUBLE_EQ(r, 3.0);
}

// The prompt of a name or a folder offers its default as one quoted item:
// Enter takes exactly the name offered whatever it holds (blanks, quotes,
// ';', markers, what would be a command behind a blank), also one longer
// than the answer line, which shows its beginning; nothing of it stays in
// the line to run as a command, and an answer typed ahead behind the prompt
// is kept for the next one. An edited line is taken as edited, a typed name
// longer than the limit is refused and asked again, a blank default offers
// an empty line.
TEST(Vorgaben, ANameOfferedIsTakenWholeWithEnter) {
  dtest::Umgebung u;
  const std::string lang = "P:\\" + std::string(250, 'O') + " LEER\\" + std::string(40, 'U') + "\\";
  const std::vector<std::string> namen = {"P:\\MIT LEER\\", "P:\\ALT'BAU", "P:\\ZOLL\"ROHR.DXF", "P:\\A;B ] PLNEU 9",
                                          "[ P:\\X", kbase::L1("P:\\Müller & Söhne\\"), lang, lang + "\"X\"",
                                          std::string(1024, 'N')};
  for (const std::string& name : namen) {
    SCOPED_TRACE(name.substr(0, 40));
    dtest::zeile("");
    dtest::vorgaben.clear();
    dtest::antworten = {text("\n")};
    std::string n = name + "   ";
    ASSERT_EQ(kdialog::bsname("Pfad", n, 1024), 0);
    EXPECT_EQ(n, name);
    EXPECT_GT(KOMMANDOZEILE.lesepos, KOMMANDOZEILE.laenge) << KOMMANDOZEILE.belegt();
    ASSERT_EQ(dtest::vorgaben.size(), 1u);
    const std::string q = kbase::quoted_item(name);
    EXPECT_EQ(kbase::trim_right(dtest::vorgaben[0]),
              kbase::trim_right(q.substr(0, std::min<std::size_t>(q.size(), kAntwortLaenge - 1))));
    // A refused answer typed ahead (too long), the answer of the next
    // prompt behind it: the name taken is kept apart from it.
    dtest::zeile(std::string(1025, 'x') + " 7");
    dtest::antworten = {text("\n")};
    n = name;
    ASSERT_EQ(kdialog::bsname("Pfad", n, 1024), 0);
    EXPECT_EQ(n, name);
    std::int64_t i = 0;
    ASSERT_EQ(BSINT("Zahl", i, 0, 9), 0);
    EXPECT_EQ(i, 7);
  }
  // The prompts and the refusal of the long typed answer only.
  for (const std::string& g : dtest::gezeigt())
    if (g != "Text zu lang !" && g != "Pfad" && g != "Zahl") ADD_FAILURE() << "said: " << g;
  // Edited, too long, blank.
  dtest::zeile("");
  std::string n = "P:\\MIT LEER\\";
  dtest::antworten = {text("P:\\MIT")};
  ASSERT_EQ(kdialog::bsname("Pfad", n, 1024), 0);
  EXPECT_EQ(n, "P:\\MIT");
  dtest::zeile("");
  dtest::geschrieben.clear();
  dtest::antworten = {text(std::string(11, 'x')), text("kurz")};
  n = "abc";
  ASSERT_EQ(kdialog::bsname("Name", n, 10), 0);
  EXPECT_EQ(n, "kurz");
  const auto g = dtest::gezeigt();
  EXPECT_EQ(std::count(g.begin(), g.end(), "Text zu lang !"), 1);
  dtest::zeile("");
  dtest::vorgaben.clear();
  dtest::antworten = {text("\n")};
  n = "   ";
  ASSERT_EQ(kdialog::bsname("Name", n, 10), 0);
  EXPECT_EQ(n, "");
  EXPECT_EQ(kbase::trim_right(dtest::vorgaben.at(0)), "");
  dtest::antworten = {dtest::abbruch()};
  n = "alt";
  EXPECT_EQ(kdialog::bsname("Name", n, 10), 1);
  EXPECT_EQ(n, "alt");
}

TEST(Vorgaben, CancelAfterARefusedAnswerKeepsTheValue) {
  // The refused answer is offered again; a cancel then hands back the value
  // the caller came with, not the refused one.
  dtest::Umgebung u;
  std::int64_t i = 5;
  dtest::zeile("11");
  dtest::antworten = {dtest::abbruch()};
  EXPECT_EQ(BSINTD("Zahl", i, 1, 10), 1);
  EXPECT_EQ(i, 5);
  double r = 2.5;
  dtest::zeile("7");
  dtest::antworten = {dtest::abbruch()};
  EXPECT_EQ(BSREALD("Wert", r, 0.1, 5.0, 2), 1);
  EXPECT_DOUBLE_EQ(r, 2.5);
  std::int64_t j = -3;
  dtest::zeile("99");
  dtest::antworten = {dtest::abbruch()};
  EXPECT_EQ(BSINT("Zahl", j, 0, 9), 1);
  EXPECT_EQ(j, -3);
}

TEST(Einfuegen, BsinsAndBsdel) {
  std::string t(20, ' ');
  std::int64_t belegt = 0;
  std::memcpy(t.data(), "abcdef", 6);
  belegt = 6;
  BSDEL(t.data(), 20, 4, 3, belegt);  // last before first: nothing
  EXPECT_EQ(t.substr(0, 6), "abcdef");
  BSDEL(t.data(), 20, 2, 3, belegt);
  EXPECT_EQ(t.substr(0, 6), "adef  ");
  EXPECT_EQ(belegt, 4);
  BSINS(t.data(), 20, 2, belegt, "XY", 2, 1, 2);
  EXPECT_EQ(t.substr(0, 7), "aXYdef ");
  EXPECT_EQ(belegt, 6);
  // Behind the used part: simply written there.
  BSINS(t.data(), 20, 10, belegt, "Z", 1, 1, 1);
  EXPECT_EQ(belegt, 10);

  // A macro text that would reach the end of the line becomes " ]".
  dtest::zeile("");
  KOMMANDOZEILE.lesepos = 9950;
  const std::string makro(60, 'm');
  std::string kopie = makro;
  BSINS(KOMMANDOZEILE.text, kKommandozeileLaenge, KOMMANDOZEILE.lesepos, KOMMANDOZEILE.laenge,
        kopie.data(), 60, 1, 60);
  EXPECT_EQ(kopie, makro);
  EXPECT_EQ(KOMMANDOZEILE.at(9951), ']');
  EXPECT_EQ(KOMMANDOZEILE.laenge, 9951);
}

TEST(Einfuegen, VorschauBlanksTheMarker) {
  dtest::zeile("  [ 5");
  std::int64_t art = -1, pos = -1;
  BSVORSCHAU(art, pos);
  EXPECT_EQ(art, 1);
  EXPECT_EQ(pos, 3);
  EXPECT_EQ(KOMMANDOZEILE.at(3), ' ');
  BSVORSCHAU(art, pos);
  EXPECT_EQ(art, 0);
  EXPECT_EQ(pos, 5);
  struct {
    const char* z;
    std::int64_t art;
  } tab[] = {{"K1", 4}, {"v2", 5}, {"r1", 6}, {"l5", 7}, {"w9", 8}, {"R1", 0}, {"", 1}};
  for (auto& f : tab) {
    dtest::zeile(f.z);
    BSVORSCHAU(art, pos);
    EXPECT_EQ(art, f.art) << f.z;
  }
  dtest::zeile(" ] 3");
  BSVORSCHAU(art, pos);
  EXPECT_EQ(art, 3);
  EXPECT_EQ(KOMMANDOZEILE.lesepos, 3);
}

TEST(Einfuegen, AnswerThatDoesNotFitAborts) {
  dtest::Umgebung u;
  dtest::zeile("");
  KOMMANDOZEILE.lesepos = 9990;
  dtest::antworten = {text("12345678901234567890")};
  std::int64_t v = 0;
  EXPECT_EQ(BSINT("Zahl", v, 0, 9), 1);
  EXPECT_EQ(KOMMANDOZEILE.at(9991), ']');
  // At the very end of the line not even " ]" fits: the prompt ends at once.
  KOMMANDOZEILE.lesepos = kKommandozeileLaenge + 1;
  EXPECT_EQ(BSINT("Zahl", v, 0, 9), 1);
}

}  // namespace

#include "platform/dienste.h"

namespace {

std::string g_datei, g_ordner;
bool g_einmal = false;  // the dialog gives its file once, then it is cancelled
bool dateiwahl(const std::string& ordner, const std::string&, int, const std::string&,
               std::string& gewaehlt) {
  g_ordner = ordner;
  gewaehlt = g_datei;
  if (g_einmal) g_datei.clear();
  return !gewaehlt.empty();
}

TEST(Datei, TypedAheadOrChosenInTheDialog) {
  dtest::Umgebung u;
  auto alt = kshell::dateiwahl_haken;
  kshell::dateiwahl_haken = &dateiwahl;
  std::string name = kbase::pad("P:\\Projekte\\", 60);
  dtest::zeile("\"P:\\mit Blank\\Haus.P64\" 5");
  ASSERT_EQ(BSDATEI(1, "Projekt", name.data(), 60, 60), 0);
  EXPECT_EQ(std::string(kbase::trim_right(name)), "P:\\mit Blank\\Haus.P64");
  EXPECT_EQ(dtest::wartezahl, 0);
  // Line used up: the dialog starts in the folder of the name given; the
  // path comes back without its extension, quoted in the line.
  g_datei = "/tmp/plaene/Haus.P64";
  dtest::zeile("CMD");
  KOMMANDOZEILE.lesepos = 4;
  ASSERT_EQ(BSDATEI(1, "Projekt", name.data(), 60, 60), 0);
  EXPECT_EQ(std::string(kbase::trim_right(name)), "/tmp/plaene/Haus");
  EXPECT_EQ(KOMMANDOZEILE.belegt(), "CMD\"/tmp/plaene/Haus\"");
  EXPECT_EQ(g_ordner.rfind("P:\\mit Blank", 0), 0u) << "starts in the folder of the name passed in";
  // A name holding quotes and blanks chosen in the dialog (the marker "["
  // asks for it) reaches the caller whole, and what follows in the line
  // stays for the next prompt.
  g_datei = "/tmp/12\" Rohr/'alt' bau.P64";
  dtest::zeile("CMD [ 5");
  KOMMANDOZEILE.lesepos = 4;
  ASSERT_EQ(BSDATEI(1, "Projekt", name.data(), 60, 60), 0);
  EXPECT_EQ(std::string(kbase::trim_right(name)), "/tmp/12\" Rohr/'alt' bau");
  std::int64_t n = 0;
  ASSERT_EQ(BSINT("Zahl", n, 0, 9), 0);
  EXPECT_EQ(n, 5);
  g_datei.clear();
  dtest::zeile("");
  EXPECT_EQ(BSDATEI(1, "Projekt", name.data(), 60, 60), 1);
  EXPECT_EQ(KOMMANDOZEILE.belegt(), " ]");
  // A file whose path the name cannot hold (here 60 characters; the file
  // chooser's 1024) is refused as a typed one is, never cut into the name
  // of another file; the dialog comes again (here it is then cancelled).
  for (const std::size_t n : {std::size_t(61), std::size_t(2000)}) {
    g_datei = "/tmp/" + std::string(n - 9, 'l') + "/Haus.P64";
    g_einmal = true;
    dtest::geschrieben.clear();
    dtest::zeile("");
    EXPECT_EQ(BSDATEI(1, "Projekt", name.data(), 60, 60), 1) << n;
    const auto g = dtest::gezeigt();
    EXPECT_EQ(std::count(g.begin(), g.end(), "Text zu lang !"), 1) << n;
  }
  g_einmal = false;
  kshell::dateiwahl_haken = alt;
}

// A name or text that the program puts into the command line as one quoted
// item is read back whole by the text prompt, whatever it holds (an
// apostrophe, a double quote, a blank, an abort marker, what would be a
// command behind a blank), and the answer behind it stays for the next
// prompt; nothing is said, nothing waits.
TEST(Zitat, AQuotedItemIsReadBackWholeWhateverItHolds) {
  dtest::Umgebung u;
  const std::vector<std::string> namen = {
      "P:\\ALT'BAU", "P:\\ZOLL\"ROHR", "P:\\MIT LEER", "P:\\A;B ] PLNEU 9", "'P:\\X'", "\"", "\"\"\"",
      "P:\\ENDE\"", "[ P:\\", kbase::L1("P:\\Müller & Söhne"), "\"P:\\ALT'BAU\" ende"};
  for (const std::string& name : namen) {
    SCOPED_TRACE(name);
    dtest::zeile("DATEI 1 " + kbase::quoted_item(name) + " 7");
    KOMMANDOZEILE.lesepos = 9;
    std::string t(60, ' ');
    ASSERT_EQ(kdialog::bstext("Name", t, 60), 0);
    EXPECT_EQ(kbase::trim_right(t), name);
    std::int64_t n = 0;
    ASSERT_EQ(BSINT("Zahl", n, 0, 9), 0);
    EXPECT_EQ(n, 7);
    EXPECT_EQ(KOMMANDOZEILE.lesepos, KOMMANDOZEILE.laenge + 1);
    EXPECT_EQ(dtest::wartezahl, 0);
  }
  for (const std::string& g : dtest::gezeigt()) ADD_FAILURE() << "said: " << g;
}

}  // namespace
