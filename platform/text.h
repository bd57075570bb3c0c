// Text output and fonts: dialogue texts in the fixed font (selector 1) or the
// dialogue font, drawing texts in TrueType fonts chosen by font code, their
// measuring, and the font list file. The glyphs are drawn by the window
// library (TrueType through Qt) through the hooks below; without them texts
// draw nothing and measure by the average character width.
#pragma once
#include <string>

#include "platform/ausgabe.h"
#include "platform/raster.h"

namespace kshell {

struct TextHaken {
  // A drawing text into a buffer, in the buffer's clip.
  void (*malen)(kraster::Bild& ziel, const TextAuftrag& t) = nullptr;
  // Width and height of a text (its trailing blanks removed).
  void (*mass)(const TextAuftrag& t, int& breite, int& hoehe) = nullptr;
  // Writes the font list file.
  void (*fontliste)() = nullptr;
};
extern TextHaken THAKEN;

// The text job of a drawing text on the screen or the output device
// (reference point moved for the vertical alignments 2 and 3, row counted
// from `bezugszeile`).
TextAuftrag text_auftrag(const char* text, int laenge, int anzahl, double x, double y,
                         std::uint32_t farbe, int code, int fett, int kursiv, int unterstrichen,
                         int h_ausr, int v_ausr, double breitenfaktor, double abstandsfaktor,
                         double winkel, double groesse, int bezugszeile);

}  // namespace kshell

void W_SYSTEXT(const int& selektor, const char* text, int laenge, const int& anzahl, const double& x,
               const double& y, const int& farbe);
// Width in pixels of the first anzahl characters as W_SYSTEXT writes them;
// -1 without a window (the caller counts character cells).
int W_SYSTEXTBREITE(const int& selektor, const char* text, int laenge, const int& anzahl);
void W_TEXT(const char* text, int laenge, const int& anzahl, const double& x, const double& y,
            const int& farbe, const int& code, const int& fett, const int& kursiv,
            const int& unterstrichen, const int& h_ausr, const int& v_ausr,
            const double& breitenfaktor, const double& abstandsfaktor, const double& winkel,
            const double& groesse);
void W_TEXTMASS(const char* text, int laenge, const int& unbenutzt, int& breite, int& hoehe,
                int& abstieg, int& versalhoehe, const int& code, const int& fett, const int& kursiv,
                const int& unterstrichen, const double& breitenfaktor,
                const double& abstandsfaktor, const double& winkel, const double& groesse);
void W_FONTLISTE();
