#include "core/base/textdatei.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "core/base/fixtext.h"
#include "tests/nutzer.h"
#include "tests/testordner.h"

using kbase::Textleser;

namespace {

struct Gelesen {
  Textleser::Stand stand;
  std::vector<std::string> zeilen;
  bool utf8 = false;
  std::int64_t ersetzt_erste = 0, ersetzt_zeilen = 0;
};

Gelesen lesen(const std::string& native, std::size_t max) {
  Textleser l(native, max);
  Gelesen g{l.stand(), {}};
  for (std::string z; l.next(z);) g.zeilen.push_back(z);
  g.utf8 = l.utf8();
  g.ersetzt_erste = l.ersetzt().erste;
  g.ersetzt_zeilen = l.ersetzt().zeilen;
  if (l.stand() != Textleser::Stand::offen) g.stand = l.stand();
  return g;
}

void schreiben(const std::filesystem::path& p, const std::string& inhalt) {
  std::ofstream(p, std::ios::binary) << inhalt;
}

}  // namespace

// Whatever an editor wrote, the lines come out as the system's 8-bit texts:
// UTF-8 lines converted, every other line byte for byte; lines cut to the
// maximum at a character, the rest of the line passed over; CR LF, LF and a
// lone CR alike.
TEST(Textleser, LiestUtf8UndLatin1AlsAchtBitTexte) {
  const auto dir = testhilfe::tmpdir("textleser");
  const std::string L = kbase::L1("Wärme Öl");
  struct Fall {
    const char* was;
    std::string inhalt;
    std::size_t max;
    std::vector<std::string> zeilen;
    bool utf8;
    std::int64_t ersetzt_erste, ersetzt_zeilen;
  };
  const std::string lang(100, 'x');
  // A word with one character of two bytes, again and again: one of them
  // always ends the room the reader has for the line so far.
  std::string woerter;
  for (int k = 0; k < 40; ++k) woerter += "abcdeä f";
  const Fall faelle[] = {
      {"UTF-8", "waerme\n" + std::string("Wärme Öl") + "\r\n", 80, {"waerme", L}, true, 0, 0},
      {"Latin-1", "waerme\r\n" + L + "\n", 80, {"waerme", L}, false, 0, 0},
      {"CP1252 bytes", "\x80 \x84x\x93 \x96\n", 80, {"\x80 \x84x\x93 \x96"}, false, 0, 0},
      {"UTF-8 with CP1252 characters", "€ „x“ –\n", 80, {"\x80 \x84x\x93 \x96"}, true, 0, 0},
      {"a line of invalid UTF-8 falls back to Latin-1, the UTF-8 line stays", "Größe\n" + kbase::L1("Größe") + "\n",
       80, {kbase::L1("Größe"), kbase::L1("Größe")}, true, 0, 0},
      {"UTF-8 characters and a Latin-1 byte in one line: the whole line is Latin-1", "Öl \xE4\n", 80,
       {"\xC3\x96l \xE4"}, false, 0, 0},
      {"over-long UTF-8 form is no UTF-8", "a\xC0\xAF\n", 80, {"a\xC0\xAF"}, false, 0, 0},
      {"a character outside the 8-bit set", "ok\nWärme 中 Öl\nok\n中\n", 80,
       {"ok", kbase::L1("Wärme ? Öl"), "ok", "?"}, true, 2, 2},
      {"over-long lines cut, the rest passed over", lang + "\n" + "kurz\n", 80, {lang.substr(0, 80), "kurz"},
       false, 0, 0},
      {"UTF-8 cut at a character, not a byte", std::string(29, 'x') + "öz\nÖ\n", 30,
       {std::string(29, 'x') + kbase::L1("ö"), kbase::L1("Ö")}, true, 0, 0},
      {"a character beyond the cut is not said", std::string(30, 'x') + "中\n", 30, {std::string(30, 'x')}, false,
       0, 0},
      {"a byte beyond the cut makes no Latin-1 line", std::string(29, 'x') + "ä\xE4\n", 30,
       {std::string(29, 'x') + kbase::L1("ä")}, true, 0, 0},
      {"a byte within the cut does", std::string(28, 'x') + "ä\xE4\n", 30, {std::string(28, 'x') + "ä"}, false, 0, 0},
      {"CR LF at the cut", std::string(80, 'y') + "\r\nz\r\n", 80, {std::string(80, 'y'), "z"}, false, 0, 0},
      {"a lone CR ends a line", "a\rb\r\nc\r", 80, {"a", "b", "c"}, false, 0, 0},
      {"a lone CR before CR LF", "\r\r\nx", 80, {"", "", "x"}, false, 0, 0},
      {"last line without LF", "a\nb", 80, {"a", "b"}, false, 0, 0},
      {"blank lines", "\n\r\n\n", 80, {"", "", ""}, false, 0, 0},
      {"byte-order mark dropped", "\xEF\xBB\xBFGröße\n", 80, {kbase::L1("Größe")}, true, 0, 0},
      {"empty file", "", 80, {}, false, 0, 0},
      {"a byte-order mark alone is an empty file", "\xEF\xBB\xBF", 80, {}, false, 0, 0},
      {"a byte-order mark and a line end are one empty line", "\xEF\xBB\xBF\r\n", 80, {""}, false, 0, 0},
      {"characters of three bytes at every place in a word", "a€bc–d„efgh“ij€k–€„x\n", 80,
       {"a\x80" "bc\x96" "d\x84" "efgh\x93" "ij\x80" "k\x96\x80\x84x"}, true, 0, 0},
      {"characters of two bytes up to the end of the room", woerter + "\n", 4000, {kbase::L1(woerter)}, true, 0, 0},
      {"ASCII only", "abc\n", 80, {"abc"}, false, 0, 0},
  };
  int k = 0;
  for (const Fall& f : faelle) {
    const auto p = dir / ("f" + std::to_string(++k) + ".txt");
    schreiben(p, f.inhalt);
    const Gelesen g = lesen(p.string(), f.max);
    EXPECT_EQ(g.stand, Textleser::Stand::offen) << f.was;
    EXPECT_EQ(g.zeilen, f.zeilen) << f.was;
    EXPECT_EQ(g.utf8, f.utf8) << f.was;
    EXPECT_EQ(g.ersetzt_erste, f.ersetzt_erste) << f.was;
    EXPECT_EQ(g.ersetzt_zeilen, f.ersetzt_zeilen) << f.was;
  }
}

// A file far longer than the reader's buffer: a UTF-8 character and a CR LF
// that straddle the buffer's edge are read whole, a character invalid only at
// the very end makes only the last line Latin-1.
TEST(Textleser, ZeichenUeberDerPuffergrenze) {
  const auto dir = testhilfe::tmpdir("textleser_puffer");
  std::string inhalt;
  std::vector<std::string> erwartet;
  while (inhalt.size() < 200000) {
    const std::string z = std::string(inhalt.size() % 77, 'a') + "ä€";
    inhalt += z + "\r\n";
    erwartet.push_back(kbase::L1(z));
  }
  schreiben(dir / "gross.txt", inhalt);
  Gelesen g = lesen((dir / "gross.txt").string(), 200);
  EXPECT_TRUE(g.utf8);
  EXPECT_EQ(g.zeilen, erwartet);
  schreiben(dir / "gross2.txt", inhalt + "\xE4");
  g = lesen((dir / "gross2.txt").string(), 200);
  EXPECT_TRUE(g.utf8);
  erwartet.push_back("\xE4");
  EXPECT_EQ(g.zeilen, erwartet);
}

// Wherever the edge of the reader's 64 KiB buffer falls in a line (inside
// a character of two, three or four bytes, between a UTF-8 character and a
// later Latin-1 byte, between CR and LF), the line reads as it does alone.
TEST(Textleser, ZeileGleichWoAuchDiePuffergrenzeLiegt) {
  const auto dir = testhilfe::tmpdir("textleser_grenze");
  const std::string faelle[] = {
      "Größe € 😀 Öl",
      "Öl €" + kbase::L1(" Wärme") + " ß",
      "ab\tc\x01ä",
      "abcdeä fghijkä lmnopqä rstuvwä",
  };
  struct Zeile {
    std::string text;
    std::int64_t latin1, ersetzt, steuer;
    bool operator==(const Zeile&) const = default;
  };
  const auto lesen_ab = [](const std::string& p, std::size_t ab) {
    Textleser l(p, 80);
    std::vector<std::string> z;
    for (std::string s; l.next(s);) z.push_back(s);
    EXPECT_EQ(z.size(), ab + 2) << p;
    return Zeile{z.size() > ab ? z[ab] : "", l.latin1().zeilen, l.ersetzt().zeilen, l.steuerzeichen().zeilen};
  };
  for (const std::string& f : faelle) {
    schreiben(dir / "allein.txt", f + "\r\nEnde\n");
    const Zeile allein = lesen_ab((dir / "allein.txt").string(), 0);
    for (std::size_t d = 0; d <= f.size() + 1; ++d) {
      // The line begins d bytes before the edge.
      schreiben(dir / "rand.txt", std::string(65535 - d, 'p') + "\n" + f + "\r\nEnde\n");
      EXPECT_EQ(lesen_ab((dir / "rand.txt").string(), 1), allein) << f << ", " << d << " bytes before the edge";
    }
  }
}

// A single byte of code page 1252's 0x80-0x9F at any place in a word is no
// UTF-8: the whole line is Latin-1, its earlier UTF-8 characters taken byte
// for byte, and the line is said.
TEST(Textleser, Cp1252ByteImWortMachtDieZeileLatin1) {
  const auto dir = testhilfe::tmpdir("textleser_cp1252");
  for (int b = 0x80; b <= 0x9F; ++b) {
    for (std::size_t k = 0; k < 8; ++k) {
      std::string z = "ä " + std::string(14, 'w');
      z[2 + 8 + k - 2] = char(b);  // at place k of the line's second word
      schreiben(dir / "c.txt", "Öl\n" + z + "\n");
      Textleser l((dir / "c.txt").string(), 80);
      std::string a, s;
      ASSERT_TRUE(l.next(a));
      ASSERT_TRUE(l.next(s));
      EXPECT_EQ(s, z) << std::hex << b << " at " << k;
      EXPECT_EQ(l.latin1().zeilen, 1) << std::hex << b << " at " << k;
      EXPECT_EQ(l.latin1().erste, 2) << std::hex << b << " at " << k;
    }
  }
}

// A file longer than the buffer that ends inside a character of two or
// three bytes without a line end: its lead bytes are never paired with a
// byte the buffer still holds from its piece before; the last line is
// Latin-1.
TEST(Textleser, DateiEndeImZeichenNimmtKeinAltesByte) {
  const auto dir = testhilfe::tmpdir("textleser_ende");
  struct Ende {
    const char *anfang, *rest;  // the character's bytes in the file, the byte that would end it
  };
  for (const Ende& e : {Ende{"\xC3", "\xA4"}, Ende{"\xE2\x82", "\xAC"}}) {
    for (std::size_t r = 8; r <= 40; ++r) {
      std::string a(65535, 'a');
      a += '\n';
      a[r] = e.rest[0];  // what the buffer holds behind the last piece's end
      const std::string b = std::string(r - std::strlen(e.anfang), 'x') + e.anfang;
      schreiben(dir / "e.txt", a + b);
      Textleser l((dir / "e.txt").string(), 80);
      std::string z, letzte;
      std::size_t n = 0;
      for (; l.next(z); ++n) letzte = z;
      EXPECT_EQ(n, 2u) << r;
      EXPECT_EQ(letzte, b) << r;
    }
  }
}

// Only a regular file is read: a folder, a FIFO and a device are refused at
// once (a FIFO without a writer is not waited on), a missing file and one
// without permission cannot be opened; the message names the file and why.
TEST(Textleser, NurGewoehnlicheDateien) {
  const auto dir = testhilfe::tmpdir("textleser_arten");
  std::filesystem::create_directory(dir / "ORDNER.TXV");
  ASSERT_EQ(::mkfifo((dir / "ROHR.TXV").c_str(), 0600), 0);
  schreiben(dir / "gesperrt.txv", "x\n");
  std::filesystem::permissions(dir / "gesperrt.txv", std::filesystem::perms::none);
  struct Fall {
    std::string pfad;
    Textleser::Stand stand;
    const char* meldung;
  };
  const Fall faelle[] = {
      {(dir / "ORDNER.TXV").string(), Textleser::Stand::keine_datei,
       "Fehler beim Lesen der Datei (ist ein Ordner): P:\\X"},
      {(dir / "ROHR.TXV").string(), Textleser::Stand::keine_datei,
       "Fehler beim Lesen der Datei (keine gewöhnliche Datei): P:\\X"},
      {"/dev/zero", Textleser::Stand::keine_datei, "Fehler beim Lesen der Datei (keine gewöhnliche Datei): P:\\X"},
      {(dir / "fehlt.txv").string(), Textleser::Stand::fehlt, "Fehler beim Lesen der Datei (nicht vorhanden): P:\\X"},
      {"", Textleser::Stand::fehlt, "Fehler beim Lesen der Datei (nicht vorhanden): P:\\X"},
      {(dir / "fehlt" / "a.txv").string(), Textleser::Stand::fehlt,
       "Fehler beim Lesen der Datei (nicht vorhanden): P:\\X"},
      {(dir / "ORDNER.TXV" / std::string(300, 'n')).string(), Textleser::Stand::unlesbar,
       "Fehler beim Lesen der Datei (Name zu lang): P:\\X"},
  };
  for (const Fall& f : faelle) {
    Textleser l(f.pfad, 80);
    EXPECT_EQ(l.stand(), f.stand) << f.pfad;
    std::string z;
    if (f.stand != Textleser::Stand::offen) {
      EXPECT_FALSE(l.next(z)) << f.pfad;
    }
    EXPECT_EQ(kbase::lesefehler_text(kbase::L1("Fehler beim Lesen der Datei"), l, "P:\\X"), kbase::L1(f.meldung))
        << f.pfad;
  }
  // A file the user may not read is there, and says so (as an ordinary
  // user: root reads it all the same).
  testhilfe::als_nutzer(dir, [&] {
    Textleser l((dir / "gesperrt.txv").string(), 80);
    EXPECT_EQ(l.stand(), Textleser::Stand::unlesbar);
    EXPECT_EQ(kbase::lesefehler_text(kbase::L1("Fehler beim Öffnen der Datei"), l, "P:\\X"),
              kbase::L1("Fehler beim Öffnen der Datei (keine Leseberechtigung): P:\\X"));
  });
}

TEST(Textleser, MeldungNenntDieErsteErsetzteZeile) {
  const auto dir = testhilfe::tmpdir("textleser_meldung");
  struct Fall {
    std::string inhalt, meldung;
  };
  const Fall faelle[] = {
      {"Öl\n", ""},
      {"a\n中\n", "Nicht darstellbare Zeichen durch ? ersetzt in Zeile 2 der Datei P:\\A.TXT"},
      {"中\nÖ\n中\n", "Nicht darstellbare Zeichen durch ? ersetzt in Zeile 1 und 1 weiteren Zeile der Datei P:\\A.TXT"},
      {"中\n中\n中\n", "Nicht darstellbare Zeichen durch ? ersetzt in Zeile 1 und 2 weiteren Zeilen der Datei P:\\A.TXT"},
  };
  for (const Fall& f : faelle) {
    schreiben(dir / "a.txt", f.inhalt);
    Textleser l((dir / "a.txt").string(), 80);
    for (std::string z; l.next(z);) {
    }
    const auto h = kbase::lesehinweise(l, "P:\\A.TXT");
    EXPECT_EQ(h.empty() ? "" : h.front(), f.meldung) << f.inhalt;
  }
}

// A UTF-8 file whose line 5000 holds one Latin-1 byte: every other line
// keeps its umlauts, that line is read as Latin-1 and said with the file's
// name; a file of Latin-1 lines alone is read as its editor wrote it and
// nothing is said.
TEST(Textleser, EineLatin1ZeileVerdirbtDieAnderenNicht) {
  const auto dir = testhilfe::tmpdir("textleser_gemischt");
  std::string utf8, latin1;
  std::vector<std::string> erwartet;
  for (int i = 1; i <= 5001; ++i) {
    const std::string z = (i == 5000 ? kbase::L1("Größe") : std::string("Größe ")) + std::to_string(i);
    utf8 += z + "\r\n";
    erwartet.push_back(i == 5000 ? z : kbase::L1(z));
    latin1 += kbase::L1(std::string("Größe ") + std::to_string(i)) + "\r\n";
  }
  schreiben(dir / "a.txv", utf8);
  schreiben(dir / "b.txv", latin1);
  {
    Textleser l((dir / "a.txv").string(), 80);
    std::vector<std::string> z;
    for (std::string s; l.next(s);) z.push_back(s);
    EXPECT_EQ(z, erwartet);
    EXPECT_EQ(kbase::lesehinweise(l, "P:\\A.TXV"),
              std::vector<std::string>{"Zeichen als Latin-1 gelesen (kein UTF-8) in Zeile 5000 der Datei P:\\A.TXV"});
  }
  {
    Textleser l((dir / "b.txv").string(), 80);
    std::string letzte;
    std::int64_t n = 0;
    for (std::string s; l.next(s); ++n) letzte = s;
    EXPECT_EQ(n, 5001);
    EXPECT_EQ(letzte, kbase::L1("Größe 5001"));
    EXPECT_EQ(l.latin1().zeilen, 5001);
    EXPECT_TRUE(kbase::lesehinweise(l, "P:\\B.TXV").empty());
  }
}

// No control character reaches a line unsaid: a NUL, an escape or a form
// feed becomes '?' in a UTF-8 line and a Latin-1 line alike, a tab stays;
// a CR whose LF begins the next piece of the file is one line end.
TEST(Textleser, SteuerzeichenWerdenFragezeichen) {
  const auto dir = testhilfe::tmpdir("textleser_steuer");
  struct Fall {
    const char* was;
    std::string inhalt;
    std::vector<std::string> zeilen, hinweise;
  };
  const std::string rand(65535, 'r');
  const Fall faelle[] = {
      {"NUL and escape, tab kept", std::string("eins\tzwei\n") + std::string("a\0b\x1B\n", 5) + "c\fd\n",
       {"eins\tzwei", "a?b?", "c?d"},
       {"Steuerzeichen durch ? ersetzt in Zeile 2 und 1 weiteren Zeile der Datei P:\\S.TXT"}},
      {"in a UTF-8 line", std::string("Öl\0\n", 4), {kbase::L1("Öl?")},
       {"Steuerzeichen durch ? ersetzt in Zeile 1 der Datei P:\\S.TXT"}},
      {"in a Latin-1 line", kbase::L1("Öl") + "\x01\n", {kbase::L1("Öl?")},
       {"Steuerzeichen durch ? ersetzt in Zeile 1 der Datei P:\\S.TXT"}},
      {"lone CRs of an old editor", "eins\rzwei\rdrei\r", {"eins", "zwei", "drei"}, {}},
      {"CR LF over the buffer's edge", rand + "\r\nx\r\n", {rand, "x"}, {}},
      {"lone CR at the buffer's edge", rand + "\ry\n", {rand, "y"},
       {"Einzelnes CR als Zeilenende gelesen in Zeile 1 der Datei P:\\S.TXT"}},
  };
  for (const Fall& f : faelle) {
    schreiben(dir / "s.txt", f.inhalt);
    Textleser l((dir / "s.txt").string(), 70000);
    std::vector<std::string> z;
    for (std::string s; l.next(s);) z.push_back(s);
    EXPECT_EQ(z, f.zeilen) << f.was;
    EXPECT_EQ(kbase::lesehinweise(l, "P:\\S.TXT"), f.hinweise) << f.was;
  }
}

// A lone CR ends a line in every file. In a file whose other lines end in
// LF or CR LF it is a stray one, which an editor that knows only those
// shows inside a line: each line it ended is said, wherever it stands (at
// the end of the buffer's piece, behind the cut of a long line, at the
// file's end); a file of lone CRs alone, and a CR LF split by the piece's
// end, say nothing.
TEST(Textleser, EinzelnesCrUnterLfZeilenWirdGesagt) {
  const auto dir = testhilfe::tmpdir("textleser_cr");
  const std::string rand(65535, 'r');
  struct Fall {
    const char* was;
    std::string inhalt;
    std::size_t max;
    std::vector<std::string> zeilen, hinweise;
  };
  const std::string cr1 = "Einzelnes CR als Zeilenende gelesen in Zeile ";
  const Fall faelle[] = {
      {"a stray CR in a comment", "eins\n% Kommentar\rRest\ndrei\r\n", 80, {"eins", "% Kommentar", "Rest", "drei"},
       {cr1 + "2 der Datei P:\\C.TXT"}},
      {"two of them, the first before any LF", "a\rb\rc\n", 80, {"a", "b", "c"},
       {cr1 + "1 und 1 weiteren Zeile der Datei P:\\C.TXT"}},
      {"lone CRs alone", "a\rb\rc\r", 80, {"a", "b", "c"}, {}},
      {"CR LF alone", "a\r\nb\r\n", 80, {"a", "b"}, {}},
      {"at the file's end", "a\nb\r", 80, {"a", "b"}, {cr1 + "2 der Datei P:\\C.TXT"}},
      {"behind the cut of a long line", "x\n" + std::string(10000, 'k') + "\rz\n", 80,
       {"x", std::string(80, 'k'), "z"}, {cr1 + "2 der Datei P:\\C.TXT"}},
      {"at the end of the buffer's piece", "x\n" + rand.substr(2) + "\ry\n", 70000, {"x", rand.substr(2), "y"},
       {cr1 + "2 der Datei P:\\C.TXT"}},
      {"at the end of the buffer's piece and of the file", "x\n" + rand.substr(2) + "\r", 70000,
       {"x", rand.substr(2)}, {cr1 + "2 der Datei P:\\C.TXT"}},
      {"CR LF split by the buffer's piece", "x\n" + rand.substr(2) + "\r\ny\n", 70000, {"x", rand.substr(2), "y"},
       {}},
      {"behind the cut, at the end of the buffer's piece", "x\n" + rand.substr(2) + "\ry\n", 80,
       {"x", rand.substr(0, 80), "y"}, {cr1 + "2 der Datei P:\\C.TXT"}},
  };
  for (const Fall& f : faelle) {
    schreiben(dir / "c.txt", f.inhalt);
    Textleser l((dir / "c.txt").string(), f.max);
    std::vector<std::string> z;
    for (std::string s; l.next(s);) z.push_back(s);
    EXPECT_EQ(z, f.zeilen) << f.was;
    EXPECT_EQ(kbase::lesehinweise(l, "P:\\C.TXT"), f.hinweise) << f.was;
  }
}

// A read that fails half way: the lines before it were handed out, the
// reader stops and says why.
TEST(Textleser, LesefehlerMittendrin) {
  const auto dir = testhilfe::tmpdir("textleser_lesefehler");
  std::string inhalt;
  for (int i = 0; i < 20000; ++i) inhalt += "Zeile " + std::to_string(i) + "\n";
  schreiben(dir / "l.txt", inhalt);
  Textleser l((dir / "l.txt").string(), 80);
  kbase::detail::inject_read_fault(EIO, 1);
  std::int64_t n = 0;
  for (std::string s; l.next(s);) ++n;
  EXPECT_GT(n, 1000);
  EXPECT_LT(n, 20000);
  EXPECT_EQ(l.stand(), Textleser::Stand::lesefehler);
  EXPECT_EQ(kbase::lesefehler_text(kbase::L1("Fehler beim Lesen der Datei"), l, "P:\\L.TXT"),
            kbase::L1("Fehler beim Lesen der Datei (Ein-/Ausgabefehler des Datenträgers): P:\\L.TXT"));
}

namespace {

// One line as the rules say, decoded the plain way, a byte at a time: valid
// UTF-8 character by character, otherwise byte for byte; a control
// character as '?'. Which byte is what is the reader's own table.
struct Erwartet {
  std::string text;
  bool latin = false, ersetzt = false, steuer = false;
  std::size_t spalte = 0;  // of the first control character
  bool cr = false;         // ended by a lone CR
};

Erwartet von_hand(const std::string& z) {
  Erwartet e;
  std::string u;
  bool gueltig = true;
  using kbase::detail::Byteart;
  for (std::size_t k = 0; k < z.size() && gueltig;) {
    const auto b = static_cast<unsigned char>(z[k]);
    const Byteart art = kbase::detail::byteart(z[k]);
    const int n = art == Byteart::erstes2   ? 2
                  : art == Byteart::erstes3 ? 3
                  : art == Byteart::erstes4 ? 4
                  : b < 0x80                ? 1
                                            : 0;
    std::uint32_t cp = n == 1 ? b : n == 2 ? b & 0x1F : n == 3 ? b & 0x0F : b & 0x07;
    if (n == 0 || k + std::size_t(n) > z.size()) {
      gueltig = false;
      break;
    }
    for (int j = 1; j < n; ++j) {
      const char c = z[k + std::size_t(j)];
      if (kbase::detail::byteart(c) != Byteart::folgebyte) gueltig = false;
      cp = cp << 6 | (static_cast<unsigned char>(c) & 0x3F);
    }
    const std::uint32_t kleinste[] = {0, 0, 0x80, 0x800, 0x10000};
    if (!gueltig || cp < kleinste[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      gueltig = false;
      break;
    }
    char c = '?';
    if (n == 1 && art != Byteart::bleibt) {
      if (!e.steuer) e.spalte = u.size() + 1;
      e.steuer = true;
    } else if (n == 1) {
      c = char(cp);
    } else if (!kbase::to_8bit(cp, c)) {
      c = '?';
      e.ersetzt = true;
    }
    u += c;
    k += std::size_t(n);
  }
  if (gueltig) {
    e.text = u;
    return e;
  }
  e = {};
  e.latin = true;
  for (char c : z) {
    const bool s = !kbase::detail::bleibt_latin1(kbase::detail::byteart(c));
    if (s && !e.steuer) e.spalte = e.text.size() + 1;
    e.steuer = e.steuer || s;
    e.text += s ? '?' : c;
  }
  return e;
}

}  // namespace

// Lines of every make, at every place in a word, at the buffer's edges and
// at the end of the room the reader has for a line so far, read as the
// plain byte-at-a-time decoding reads them (the text, what was replaced,
// and the column of the first control character): ASCII runs of any
// length, characters of two bytes alone, side by side and across a word's
// end, longer UTF-8 characters, a stray Latin-1 byte that makes its line
// Latin-1, controls, and LF, CR LF and lone CR ends. A second file holds
// controls, characters without a byte and Latin-1 bytes only now and then,
// between long runs of UTF-8 lines.
TEST(Textleser, WieVonHandGelesen) {
  const auto dir = testhilfe::tmpdir("textleser_von_hand");
  std::mt19937 zufall(20261217);
  const auto w = [&](int n) { return int(zufall() % unsigned(n)); };
  const char* const ende[] = {"\n", "\r\n", "\r"};
  // (A thin space and the rupee sign have no byte in code page 1252.)
  const std::string typo[] = {"€", "„", "–", "“", "…", "ä", "‰", "\xE2\x80\x89", "₹"};
  const std::string zwei[] = {"ä", "ß", "Ø", "°", "\xC2\xA0", "ÿ", "À", "\xC2\xBF"};
  const std::string andere[] = {"€", "中", "😀", "\xC2\x85", "„", "–", "“", "™", "Œ"};
  // Bytes that make a line Latin-1: umlauts and code page 1252's characters.
  const char latin_byte[] = {'\xE4', '\xD6', '\x80', '\x84', '\x93', '\x96', '\x9F'};
  // selten: one line in `selten` may hold a control, a character without a
  // byte or a Latin-1 byte (0: any line).
  const auto machen = [&](const std::string& name, int selten) {
    std::string inhalt;
    std::vector<Erwartet> erwartet;
    bool vorher_cr = false;
    while (inhalt.size() < 400000) {
      std::string z;
      const bool alles = selten == 0 || w(selten) == 0;
      const bool latin = alles && w(8) == 0;
      // Now and then a line longer than the reader's room so far.
      for (int teile = w(30) == 0 ? 40 + w(160) : w(12); teile > 0; --teile) {
        switch (w(11)) {
          case 0: z += alles ? andere[w(9)] : typo[w(4)]; break;
          case 10:
            for (int n = w(8); n > 0; --n) z += typo[w(alles ? 9 : 4)] + std::string(std::size_t(w(3)), 'x');
            break;
          case 1: z += alles ? char(1 + w(31)) : '\t'; break;
          case 2: z += '\t'; break;
          case 3:
          case 4:
          case 5: z += zwei[w(8)]; break;
          default: z += std::string(std::size_t(w(20)), char('a' + w(26)));
        }
      }
      if (latin) z.insert(std::size_t(w(int(z.size()) + 1)), 1, latin_byte[w(7)]);
      std::erase_if(z, [](char c) { return c == '\r' || c == '\n'; });
      // (An empty line ended by LF right behind a lone CR would be one CR LF.)
      const int e = w(3);
      inhalt += z + ende[e == 0 && z.empty() && vorher_cr ? 1 : e];
      vorher_cr = e == 2;
      erwartet.push_back(von_hand(z));
      erwartet.back().cr = e == 2;
    }
    schreiben(dir / name, inhalt);
    return erwartet;
  };
  for (const int selten : {0, 40}) {
    const std::string name = "z" + std::to_string(selten) + ".txt";
    const std::vector<Erwartet> erwartet = machen(name, selten);
    Textleser l((dir / name).string(), 4000);
    std::size_t n = 0;
    std::int64_t latin = 0, ersetzt = 0, steuer = 0, cr = 0, cr_letzte = 0;
    for (std::string s; l.next(s); ++n) {
      ASSERT_LT(n, erwartet.size());
      const Erwartet& e = erwartet[n];
      ASSERT_EQ(s, e.text) << "line " << n + 1 << ", " << name;
      EXPECT_EQ(l.zeile_mit_steuerzeichen(), e.steuer) << "line " << n + 1 << ", " << name;
      EXPECT_EQ(l.steuerspalte(), e.spalte) << "line " << n + 1 << ", " << name;
      latin += e.latin, ersetzt += e.ersetzt, steuer += e.steuer, cr += e.cr;
      if (e.cr) cr_letzte = std::int64_t(n) + 1;
    }
    EXPECT_EQ(n, erwartet.size());
    EXPECT_EQ(l.latin1().zeilen, latin) << name;
    EXPECT_EQ(l.ersetzt().zeilen, ersetzt) << name;
    EXPECT_EQ(l.steuerzeichen().zeilen, steuer) << name;
    EXPECT_EQ(l.cr_allein().zeilen, cr) << name;
    EXPECT_EQ(l.cr_allein().letzte, cr_letzte) << name;
    EXPECT_TRUE(l.lf_gelesen()) << name;
  }
}

// The buffer's piece of the file runs out anywhere in a pattern of lines:
// inside a character of two or three bytes, between CR and LF, behind a
// lone CR. Whatever place of the lines that is, each line reads as it does
// alone; and a file is said to hold UTF-8 only for a character within a
// line's room.
TEST(Textleser, MusterUeberDiePuffergrenze) {
  const auto dir = testhilfe::tmpdir("textleser_stuecke");
  const std::string muster[] = {"ä€xy\r\n", "„a\r", "Öl\t€z\n", "\n", "\xC2\xA0–\r\n"};
  for (const std::string& m : muster) {
    // The second line moves the lines behind it against the words and the
    // piece's end a byte at a time, round every place of the pattern.
    for (std::size_t e = 0; e < 2 * m.size() + 2; ++e) {
      std::string inhalt = "Kopf\n" + std::string(e, 'y') + "\n";
      std::vector<std::string> zeilen = {"Kopf", std::string(e, 'y')};
      const std::string z = von_hand(m.substr(0, m.find_first_of("\r\n"))).text;
      while (inhalt.size() < 70000) inhalt += m, zeilen.push_back(z);
      inhalt += "Ende ohne Zeilenende €";
      zeilen.push_back(von_hand("Ende ohne Zeilenende €").text);
      schreiben(dir / "s.txt", inhalt);
      Textleser l((dir / "s.txt").string(), 200);
      std::size_t n = 0;
      for (std::string s; l.next(s); ++n) {
        ASSERT_LT(n, zeilen.size());
        ASSERT_EQ(s, zeilen[n]) << "line " << n + 1 << ", shift " << e;
      }
      EXPECT_EQ(n, zeilen.size()) << e;
      EXPECT_EQ(l.latin1().zeilen + l.ersetzt().zeilen + l.steuerzeichen().zeilen, 0) << e;
      // Each line of the pattern ended by a lone CR is counted once,
      // wherever the piece's end fell.
      const bool cr = m.back() == '\r';
      EXPECT_EQ(l.cr_allein().zeilen, cr ? std::int64_t(zeilen.size()) - 3 : 0) << e;
    }
  }
  // ASCII lines and one with an umlaut beyond or within the room.
  for (const std::size_t max : {40, 41}) {
    std::string inhalt;
    for (int k = 0; k < 3000; ++k) inhalt += "Zeile " + std::to_string(k) + "\n";
    inhalt += std::string(40, 'x') + "ä\n";
    for (int k = 0; k < 3000; ++k) inhalt += "Zeile " + std::to_string(k) + "\n";
    schreiben(dir / "u.txt", inhalt);
    Textleser l((dir / "u.txt").string(), max);
    for (std::string s; l.next(s);) {
    }
    EXPECT_EQ(l.utf8(), max == 41) << max;
  }
}

// A character of two or three bytes at every place of a word and across
// its end, ones code page 1252 has no byte for, a control, a Latin-1 byte
// and a broken character there, in lines that hold such characters before
// and behind: each line reads as the plain decoding reads it, and so
// wherever the line's room ends.
TEST(Textleser, ZeichenAnDerWortgrenze) {
  const auto dir = testhilfe::tmpdir("textleser_wort");
  const std::string zeichen[] = {"–", "€", "“", "ä", "\xC2\xA0", "∅", "\xE2\x83\xAC",
                                 "‰", "₹", "\xE2\x80\x89", "\x01", "\xE4", "\xE2\x80S"};
  const auto datei = [&](const std::string& name, std::size_t arten) {
    std::string inhalt;
    std::vector<std::string> zeilen;
    for (std::size_t k = 0; k < arten; ++k) {
      for (std::size_t d = 50; d <= 140; ++d) {
        const std::string z = "„" + std::string(d, 'x') + zeichen[k] + "y€" + std::string(d % 9, 'z') + "–";
        inhalt += z + "\r\n";
        zeilen.push_back(von_hand(z).text);
      }
    }
    schreiben(dir / name, inhalt);
    return zeilen;
  };
  const auto pruefen = [&](const std::string& name, const std::vector<std::string>& zeilen, std::size_t max) {
    Textleser l((dir / name).string(), max);
    std::size_t n = 0;
    for (std::string s; l.next(s); ++n) {
      ASSERT_LT(n, zeilen.size());
      ASSERT_EQ(s, zeilen[n].substr(0, max)) << "line " << n + 1 << ", room " << max;
    }
    EXPECT_EQ(n, zeilen.size());
  };
  pruefen("alle.txt", datei("alle.txt", std::size(zeichen)), 400);
  // UTF-8 lines alone: a character beyond the cut makes no Latin-1 line.
  const std::vector<std::string> gueltig = datei("utf8.txt", 10);
  for (std::size_t max = 64; max <= 140; max += 3) pruefen("utf8.txt", gueltig, max);
}

// Each control byte in line 20 of a longer UTF-8 file, among lines dense in
// euro signs, dashes and quotation marks that go through the words, is
// replaced and noted as the file of that one line has it (the tab kept as
// it is, and so a DEL).
TEST(Textleser, SteuerbyteInDerLangenDateiWieAllein) {
  const auto dir = testhilfe::tmpdir("textleser_steuerbyte");
  std::vector<int> bytes;
  for (int b = 0; b < 0x20; ++b)
    if (b != '\n' && b != '\r') bytes.push_back(b);
  bytes.push_back(0x7F);
  const auto alle = [](const std::string& p) {
    Textleser l(p, 200);
    std::vector<std::string> z;
    for (std::string s; l.next(s);) z.push_back(s);
    return std::pair(z, kbase::lesehinweise(l, "P:\\S.TXT"));
  };
  for (const int b : bytes) {
    const std::string zeile = "Seite" + std::string(1, char(b)) + "2 € – „netto“";
    schreiben(dir / "allein.txt", zeile + "\r\n");
    const auto [allein, hinweis] = alle((dir / "allein.txt").string());
    ASSERT_EQ(allein.size(), 1u) << b;
    std::string inhalt;
    std::vector<std::string> erwartet;
    for (int k = 1; k <= 44; ++k) {
      const std::string z = k == 20 ? zeile : "Preis " + std::to_string(k) + " € – „netto“ – Lohn 48 € / h";
      inhalt += z + "\r\n";
      erwartet.push_back(k == 20 ? allein[0] : von_hand(z).text);
    }
    schreiben(dir / "lang.txt", inhalt);
    const auto [lang, hinweis_lang] = alle((dir / "lang.txt").string());
    EXPECT_EQ(lang, erwartet) << b;
    EXPECT_EQ(allein[0], von_hand(zeile).text) << b;
    if (b == '\t' || b == 0x7F) {
      EXPECT_TRUE(hinweis.empty()) << b;
      EXPECT_TRUE(hinweis_lang.empty()) << b;
    } else {
      EXPECT_EQ(hinweis, std::vector<std::string>{"Steuerzeichen durch ? ersetzt in Zeile 1 der Datei P:\\S.TXT"}) << b;
      EXPECT_EQ(hinweis_lang, std::vector<std::string>{"Steuerzeichen durch ? ersetzt in Zeile 20 der Datei P:\\S.TXT"})
          << b;
    }
  }
}
