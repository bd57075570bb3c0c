#include "platform/dialogbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/skript.h"

namespace {

using kdlg::Art;

// Dialog 900 with a tab control whose page 901 holds a list, a combo box,
// an edit field, a check box and a button; 902 a second page.
class DialogboxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kdlg::LAEUFER = nullptr;
    kdlg::vorlage_eintragen({900, "Haupt", 400, 300, {{10, Art::reiter, "", 5, 5, 390, 250}, {1, Art::ok, "OK", 5, 270, 60, 20}}});
    kdlg::vorlage_eintragen({901, "Seite", 380, 230,
                             {{20, Art::liste, "", 5, 5, 200, 100},
                              {21, Art::auswahl, "", 5, 110, 100, 20},
                              {22, Art::feld, "", 5, 140, 100, 20},
                              {23, Art::haken, "Auch hier", 5, 170, 100, 20},
                              {24, Art::knopf, "übernehmen", 110, 110, 80, 20}}});
    kdlg::vorlage_eintragen({902, "Zwei", 380, 230, {{30, Art::feld, "", 5, 5, 100, 20}}});
  }
  void TearDown() override {
    for (int id : {900, 901, 902}) kdlg::vorlage_entfernen(id);
    kshell::skript_aus_text("");
  }

  // The dialog with its pages; the button writes the combo's entry into the
  // selected list entries, the field's callback counts its changes.
  std::unique_ptr<kdlg::Dialog> bauen() {
    auto d = kdlg::dialog_anlegen(900);
    auto& s = d->seite_einfuegen(10, kdlg::dialog_anlegen(901), "Lastfälle");
    d->seite_einfuegen(10, kdlg::dialog_anlegen(902), "Ausschlüsse");
    s.anzahl_setzen(20, 3);
    for (int i = 1; i <= 3; ++i) s.eintrag_setzen(20, i, "LF " + std::to_string(i));
    for (const char* t : {"ständig", "Wind", "Schnee"}) d->eintrag_anfuegen(21, t);
    d->auswahl_setzen(21, 1);
    s.rueckruf(24, [dd = d.get()](int) {
      for (int p : dd->auswahlen(20)) dd->eintrag_setzen(20, p, dd->eintrag(21, dd->auswahl(21)));
    });
    d->rueckruf(22, [this](int id) { aenderungen += id == 22; });
    return d;
  }

  static bool im_protokoll(const std::string& z) {
    const auto& p = kshell::protokoll_zeilen();
    return std::find(p.begin(), p.end(), z) != p.end();
  }

  int aenderungen = 0;
};

TEST_F(DialogboxTest, ScriptAnswersSetValuesAcrossPagesAndCallTheCallbacks) {
  kshell::skript_aus_text(
      "antwort 900 wahl 20 2 3\n"
      "antwort 900 wahl 21 3\n"
      "antwort 900 knopf 24\n"
      "antwort 900 text 22 2,5 cm\n"
      "antwort 900 haken 23 1\n"
      "antwort 900 reiter 10 2\n"
      "antwort 900 text 30 x\n"
      "antwort 900 ok\n"
      "zeile danach\n");
  auto d = bauen();
  EXPECT_EQ(d->ausfuehren(), 0);
  EXPECT_EQ(d->eintrag(20, 1), "LF 1");
  EXPECT_EQ(d->eintrag(20, 2), "Schnee");
  EXPECT_EQ(d->eintrag(20, 3), "Schnee");
  EXPECT_EQ(d->text(22), "2,5 cm");
  EXPECT_EQ(aenderungen, 1);
  EXPECT_EQ(d->haken(23), 1);
  EXPECT_EQ(d->auswahl(10), 2);
  EXPECT_EQ(d->text(30), "x");
  // The closing state of controls and entries is in the transcript.
  EXPECT_TRUE(im_protokoll("DIALOG 900 zu: Haupt"));
  EXPECT_TRUE(im_protokoll("  SEITE 901: Lastfälle"));
  EXPECT_TRUE(im_protokoll("    2* Schnee"));
  EXPECT_TRUE(im_protokoll("  23 haken 1: Auch hier"));
  // The line after the dialog's answers is left for the input.
  EXPECT_FALSE(kshell::skript_antwort());
}

// How the dialog ends, and what it leaves of the script for the message
// boxes after it.
struct Ende {
  const char* skript;
  int ergebnis;
  const char* rest;  // the answer a message box takes afterwards
};

class DialogboxEnde : public DialogboxTest, public ::testing::WithParamInterface<Ende> {};

TEST_P(DialogboxEnde, ScriptThatRunsOutOrAnswersAnotherDialogCancels) {
  kshell::skript_aus_text(GetParam().skript);
  auto d = bauen();
  EXPECT_EQ(d->ausfuehren(), GetParam().ergebnis);
  const auto a = kshell::skript_antwort();
  EXPECT_EQ(a.value_or("-"), GetParam().rest);
}

INSTANTIATE_TEST_SUITE_P(Faelle, DialogboxEnde,
                         ::testing::Values(Ende{"", 1, "-"},                                   // ran out
                                           Ende{"antwort 900 wahl 20 1\n", 1, "-"},           // ran out
                                           Ende{"antwort 900 abbrechen\nantwort ja\n", 1, "ja"},
                                           Ende{"antwort ok\n", 1, "ok"},                      // a box's answer
                                           Ende{"antwort 515 ok\nantwort ja\n", 1, "-"},      // another dialog
                                           Ende{"antwort 900 ok\nantwort 255 0 0\n", 0, "255 0 0"}));

TEST_F(DialogboxTest, AnswersForMissingOrDisabledControlsChangeNothing) {
  kshell::skript_aus_text(
      "antwort 900 text 99 x\n"
      "antwort 900 text 22 neu\n"
      "antwort 900 wahl 20\n"
      "antwort 900 wahl 20 7\n"
      "antwort 900 drehen 20\n"
      "antwort 900 ok\n");
  auto d = bauen();
  d->aktiv_setzen(22, false);
  d->auswahl_setzen(20, 2);
  EXPECT_EQ(d->ausfuehren(), 0);
  EXPECT_EQ(d->text(22), "");
  EXPECT_EQ(aenderungen, 0);
  EXPECT_TRUE(d->auswahlen(20).empty());  // 7 is no entry: nothing selected
  EXPECT_TRUE(im_protokoll("SKRIPT? text 99 x"));
  EXPECT_TRUE(im_protokoll("SKRIPT? text 22 neu"));
  EXPECT_TRUE(im_protokoll("SKRIPT? drehen 20"));
}

TEST_F(DialogboxTest, DeletingAnEntryMovesTheSelectionWithTheEntries) {
  auto d = bauen();
  d->auswahl_setzen(20, std::vector<int>{1, 3});
  d->eintrag_loeschen(20, 1);
  EXPECT_EQ(d->anzahl(20), 2);
  EXPECT_EQ(d->eintrag(20, 1), "LF 2");
  EXPECT_EQ(d->auswahlen(20), std::vector<int>{2});
  d->anzahl_setzen(20, 1);
  EXPECT_TRUE(d->auswahlen(20).empty());
  EXPECT_EQ(kdlg::dialog_anlegen(123), nullptr);
}

}  // namespace
