#include "core/base/savefile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/base/fixtext.h"
#include "tests/dateigrenze.h"
#include "tests/testordner.h"

namespace {

namespace fs = std::filesystem;

// A file is replaced only when the new content is whole: written past a
// size limit, dropped without a commit, or failed by its writer, the old
// file stays byte for byte, no temporary file is left, and the reason is
// the system's.
TEST(WholeFile, OldFileStaysUnlessTheNewOneIsWhole) {
  const fs::path dir = testhilfe::tmpdir("wholefile");
  const fs::path ziel = dir / "plan.pdf";
  const std::string alt = "ALT\n", neu(8192, 'n');
  struct Fall {
    const char* name;
    bool grenze, commit, fehler;
    bool ersetzt;
    int grund;
  };
  const Fall faelle[] = {
      {"ganz", false, true, false, true, 0},
      {"groessengrenze", true, true, false, false, EFBIG},
      {"ohne_commit", false, false, false, false, 0},
      {"schreiber_scheitert", false, true, true, false, ENOSPC},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    std::ofstream(ziel, std::ios::binary | std::ios::trunc) << alt;
    int r = -1, grund = -1;
    {
      kbase::WholeFile w(ziel.string());
      ASSERT_TRUE(w.ok());
      ASSERT_EQ(fs::path(w.temp_path()).parent_path(), dir);
      const auto schreiben = [&] {
        (void)w.write(neu);
        if (f.fehler) w.fail(ENOSPC);
        return f.commit ? w.commit() : 1;
      };
      r = f.grenze ? testhilfe::mit_dateigrenze(4096, schreiben) : schreiben();
      grund = w.error();
    }
    EXPECT_EQ(r == 0, f.ersetzt);
    EXPECT_EQ(testhilfe::dateiinhalt(ziel), f.ersetzt ? neu : alt);
    EXPECT_EQ(grund, f.grund);
    EXPECT_TRUE(testhilfe::temporaere_reste(dir).empty());
  }
  // replace_file hands the reason on in errno.
  errno = 0;
  const int r = testhilfe::mit_dateigrenze(4096, [&] { return kbase::replace_file(ziel.string(), neu); });
  EXPECT_EQ(r, 1);
  EXPECT_EQ(errno, EFBIG);
  EXPECT_EQ(kbase::write_failure_reason(EFBIG), "Dateigröße über der erlaubten Grenze");
  EXPECT_EQ(testhilfe::dateiinhalt(ziel), alt);
}

// An appended piece is whole or not there: past a size limit the file is
// cut back to its length before and the reason is the system's; a file that
// is not there is not made.
TEST(AppendWhole, APieceThatCannotBeWrittenWholeIsTakenBack) {
  const fs::path dir = testhilfe::tmpdir("appendwhole");
  const fs::path datei = dir / "AUFNAHME.BEF";
  std::ofstream(datei, std::ios::binary) << "ALT\r\n";
  errno = 0;
  EXPECT_EQ(testhilfe::mit_dateigrenze(16, [&] { return kbase::append_whole(datei.string(), "0123456789\r\n"); }), 1);
  EXPECT_EQ(errno, EFBIG);
  EXPECT_EQ(testhilfe::dateiinhalt(datei), "ALT\r\n");
  EXPECT_EQ(testhilfe::mit_dateigrenze(16, [&] { return kbase::append_whole(datei.string(), "abc\r\n"); }), 0);
  EXPECT_EQ(testhilfe::dateiinhalt(datei), "ALT\r\nabc\r\n");
  EXPECT_EQ(kbase::append_whole((dir / "fehlt.BEF").string(), "x"), 1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_FALSE(fs::exists(dir / "fehlt.BEF"));
}

// The failure message: the text, the name, the reason in the user's words;
// a guess in brackets at the end of the text gives way to the reason, a
// bracket in the name never does, and without words for the reason the
// message stays as it was.
TEST(FailureText, ReasonAfterTheNameInPlaceOfTheGuess) {
  const struct {
    const char* text;
    int err;
    const char* name;
    const char* erwartet;
  } faelle[] = {
      {"Fehler beim Speichern (Datei schreibgeschützt ?)", ENOSPC, "", "Fehler beim Speichern (Datenträger voll)"},
      {"Fehler beim Schreiben in die Datei", EFBIG, "P:\\a (1).txv",
       "Fehler beim Schreiben in die Datei P:\\a (1).txv (Dateigröße über der erlaubten Grenze)"},
      {"Fehler beim Öffnen der Datei      ", EISDIR, "ordner", "Fehler beim Öffnen der Datei ordner"},
      {"Protokoll (alt ?)", 0, "", "Protokoll (alt ?)"},
      {"Datei kann nicht geöffnet werden:", EIO, "rahmen.erg",
       "Datei kann nicht geöffnet werden: rahmen.erg (Ein-/Ausgabefehler des Datenträgers)"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.text);
    EXPECT_EQ(kbase::failure_text(kbase::L1(f.text), f.err, f.name), kbase::L1(f.erwartet));
  }
}

}  // namespace
