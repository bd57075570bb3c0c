// What the start-up's readers find in the user's files (a damaged presets
// file, a macro file with a tab in a name, a menu file with a long comment
// line holding a tab and a tab beyond a record's columns) in the running
// WinKALMO64: said in the transcript and the error file, and standing in
// the window's status line once it is shown, until the next message; the
// menu file is read over its first 104 columns, its comment not at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/shell/startmeldungen.h"

using namespace winkalmo;
namespace fs = std::filesystem;

namespace {

using namespace startmeldungen;

TEST(StartmeldungenImProgramm, WhatTheReadersFindStandsInTheStatusLineUntilTheNextMessage) {
  const Lauf l = starten("startmeldungen",
                         "groesse 1280 1024\nstatuszeile\nzeile MENAUS EIGENES\nzeile ZZEINS\nstatuszeile\n"
                         "zeile voreinstellungen 5 7\nstatuszeile\nzeile abbruch 2\n",
                         {}, false, &beschaedigen);
  ASSERT_EQ(l.code, 0) << protokoll_ende(l);
  // Said once each, into the transcript and the error file.
  EXPECT_EQ(std::count(l.protokoll.begin(), l.protokoll.end(), "STATUS: " + vorein_meldung(l)), 1)
      << protokoll_ende(l, 200);
  EXPECT_EQ(std::count(l.protokoll.begin(), l.protokoll.end(), "STATUS: " + makro_meldung(l)), 1)
      << protokoll_ende(l, 200);
  const std::string fehler = datei(l.ordner / "winkalmo64" / "temp" / "WinKALMO.err");
  EXPECT_NE(fehler.find(makro_meldung(l)), std::string::npos) << fehler;
  EXPECT_NE(fehler.find(vorein_meldung(l)), std::string::npos) << fehler;
  // In the window's status line from its start, and after commands that
  // say nothing there; the next message (the presets written anew) ends
  // both.
  const std::vector<std::string> beide = {vorein_meldung(l), makro_meldung(l)};
  EXPECT_EQ(statuszeile(l, 0), beide) << protokoll_ende(l, 200);
  EXPECT_EQ(statuszeile(l, 1), beide) << protokoll_ende(l, 200);
  EXPECT_EQ(statuszeile(l, 2), std::vector<std::string>{"Datei wieder geschrieben: " +
                                                        (l.ordner / "winkalmo64" / "VOREIN_A.CAD").string()})
      << protokoll_ende(l, 200);
  // The whole macro file was refused: neither of its macros is there. The
  // menu file with its long comment line and its tabs where no record is
  // read was read.
  EXPECT_TRUE(gezeigt_bei(l, "ZZEINS", "Kommando/Makro ist nicht eindeutig oder nicht vorhanden!"))
      << protokoll_ende(l, 200);
  bool eigenes = false;
  for (const auto& z : l.protokoll) eigenes = eigenes || z.ends_with(": EIGENES");
  EXPECT_TRUE(eigenes) << protokoll_ende(l, 200);
  EXPECT_EQ(fehler.find("MENUEUSR.CAD"), std::string::npos) << fehler;
}

}  // namespace
