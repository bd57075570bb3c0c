// Overlay panels: save-under, showing on window and back buffer, clearing,
// panel text position.
#include <gtest/gtest.h>

#include "platform/panel.h"
#include "tests/platform/testhilfe.h"

using namespace testhilfe;
using kshell::Z;

namespace {
// Stands in for the fixed font: marks the top-left pixel of the text.
void systext_punkt(kraster::Bild& b, int, const std::string& t, int x, int y, std::uint32_t c) {
  if (!t.empty()) b.setze(x, y, c);
}

void panel_vorbereiten() {
  einrichten(40, 40);
  W_S_FARBE(kPalettePanel1, 0, 255, 0, 1);
  W_S_FARBE(kPalettePanel2, 0, 0, 255, 1);
  W_RECHTECK_FUELLEN(0, 39, 0, 39, 1);  // red picture in window and buffer
}
}  // namespace

TEST(Panel1, ShownOnTheWindowOnlyAndRemovedAgain) {
  panel_vorbereiten();
  W_PANEL1_ANLEGEN(10, 5, 1);
  W_PANEL1_LOESCHEN();
  const auto bild = Z.fenster.pixel();
  W_PANEL1_ZEIGEN(5, 30, 10, 5);  // top-left at column 5, row 9
  EXPECT_EQ(Z.fenster.at(5, 9), kGruen);
  EXPECT_EQ(Z.fenster.at(14, 13), kGruen);
  EXPECT_EQ(Z.fenster.at(15, 13), kRot);
  EXPECT_EQ(Z.fenster.at(14, 14), kRot);
  EXPECT_EQ(Z.rueckpuffer.at(5, 9), kRot);  // the back buffer keeps the drawing
  W_PANEL1_WEG(5, 30);
  EXPECT_EQ(Z.fenster.pixel(), bild);
}

TEST(Panel1, DirectOffSavesButShowsAndRestoresNothing) {
  panel_vorbereiten();
  W_PANEL1_ANLEGEN(10, 5, 1);
  W_PANEL1_LOESCHEN();
  W_S_DIREKT(0);
  W_PANEL1_ZEIGEN(5, 30, 10, 5);
  EXPECT_EQ(Z.fenster.at(5, 9), kRot);
  // The window changes meanwhile; removing with direct off restores nothing.
  W_S_DIREKT(1);
  W_PUNKT(6, 30, 3);
  W_S_DIREKT(0);
  W_PANEL1_WEG(5, 30);
  EXPECT_EQ(Z.fenster.at(6, 9), kBlau);
  // With direct on the saved area (red) comes back.
  W_S_DIREKT(1);
  W_PANEL1_WEG(5, 30);
  EXPECT_EQ(Z.fenster.at(6, 9), kRot);
}

TEST(Panel1, TextAtOriginStartsInTheTopLeftPixel) {
  panel_vorbereiten();
  kshell::HAKEN.systext = systext_punkt;
  W_PANEL1_ANLEGEN(10, 5, 1);
  W_PANEL1_LOESCHEN();
  W_PANEL1_TEXT("Ja", 2, 2, 0, 0, 3);
  W_PANEL1_ZEIGEN(5, 30, 10, 5);
  EXPECT_EQ(Z.fenster.at(5, 9), kBlau);
  EXPECT_EQ(Z.fenster.at(6, 9), kGruen);
}

TEST(Panel2, ShownInBackBufferTooAndLimitedToItsSize) {
  panel_vorbereiten();
  W_PANEL2_ANLEGEN(4, 3, 2);
  W_PANEL2_LOESCHEN();
  const auto vorher = Z.rueckpuffer.pixel();
  W_PANEL2_ZEIGEN(10, 20, 50, 50);  // larger than the panel: its own size
  EXPECT_EQ(pixel_von(Z.rueckpuffer, kBlau).size(), 12u);
  EXPECT_EQ(pixel_von(Z.fenster, kBlau).size(), 12u);
  EXPECT_EQ(Z.rueckpuffer.at(10, 19), kBlau);
  EXPECT_EQ(Z.rueckpuffer.at(13, 21), kBlau);
  W_PANEL2_WEG(10, 20);
  EXPECT_EQ(Z.rueckpuffer.pixel(), vorher);
  EXPECT_EQ(Z.fenster.pixel(), vorher);
}

TEST(Panel2, NeverCreatedCopiesNothingAndRecreateReleases) {
  panel_vorbereiten();
  kshell::PANEL[2] = kshell::Panel{};
  const auto vorher = Z.rueckpuffer.pixel();
  W_PANEL2_ZEIGEN(10, 20, 5, 5);
  W_PANEL2_WEG(10, 20);
  EXPECT_EQ(Z.rueckpuffer.pixel(), vorher);
  W_PANEL2_ANLEGEN(-5, 3, 1);  // nothing to show
  W_PANEL2_ZEIGEN(10, 20, 5, 5);
  EXPECT_EQ(Z.rueckpuffer.pixel(), vorher);
}
