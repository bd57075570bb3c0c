// Routines the kernel core calls but that are built elsewhere: the styled
// lines, hatches, curves, ellipses, markers and stroke texts of the kernel's
// later topics (each owner fills its entries at start-up), and the shell's
// text and input routines (set to the shell's own routines; tests put
// recorders in their place).
//
// An empty entry gives the fallback named beside it, so that a test of the
// core or a start without the owner still draws what it can:
//  - GKLTPL: the polyline clipped to the workstation and drawn continuous;
//  - GKHATC: interior styles 1 and 2 (solid) as the clipped polygon filled
//    in the colour, other styles nothing;
//  - markers, circles, ellipses, curves, stroke texts: nothing drawn;
//  - curve distances: 1e99 (never hit); text extent (stroke): a zero box;
//  - stroke-font start: no error; font names: blank (so GSTXFP gives -1);
//  - the pen file: "PFARBEN.CAD" in the font folder;
//  - W_TEXT, W_TEXTMASS, W_SYSTEXT: nothing drawn, zero extent;
//  - W_EINGABE: an empty queue (all results 0).
// The shell entries are filled from the start.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/eingabe.h"
#include "platform/text.h"

namespace kgks {

using gint = std::int64_t;

struct KernHaken {
  // Styled line output; result passed on from the device output.
  int (*gkltpl)(const gint& n, const double* x, const double* y, const gint& farbe,
                const gint& linientyp, const double& breite) = nullptr;
  // Scaling of the working dash lengths and hatch spacings.
  void (*gkltsc)(const double& faktor) = nullptr;
  void (*gkhasc)(const double& faktor) = nullptr;
  // Fill-area hatching; x and y hold n + 1 slots (slot n+1 is overwritten).
  void (*gkhatc)(const gint& n, double* x, double* y, const gint& farbe, const gint& stil,
                 const gint& index, const double& breite) = nullptr;
  void (*gkmkau)(const gint& typ, const double& gx, const double& gy, const double& x,
                 const double& y, const gint& farbe, const double& breite) = nullptr;
  void (*gkkrau)(const gint& fuellung, const gint& art, const gint& n, const double* x,
                 const double* y, const gint& farbe, const gint& linientyp,
                 const double& breite) = nullptr;
  void (*gkelau)(const gint& art, const double& xm, const double& ym, const double& a,
                 const double& b, const double* param, const gint& farbe, const gint& linientyp,
                 const double& breite) = nullptr;
  // Curve output: bezier, cubic, interpolating spline.
  void (*gkbzau)(const gint& n, const double* x, const double* y, const gint& geschlossen,
                 const gint& punkte, const gint& farbe, const gint& linientyp,
                 const double& breite) = nullptr;
  void (*gkcuau)(const gint& n, const double* x, const double* y, const gint& geschlossen,
                 const gint& punkte, const gint& farbe, const gint& linientyp,
                 const double& breite) = nullptr;
  void (*gkspau)(const gint& n, const double* x, const double* y, const gint& geschlossen,
                 const gint& punkte, const gint& farbe, const gint& linientyp,
                 const double& breite) = nullptr;
  // Signed distances from the curves.
  void (*gkbzdi)(const gint& n, const double* x, const double* y, const gint& geschlossen,
                 const gint& punkte, const double& px, const double& py, double& d) = nullptr;
  void (*gkcudi)(const gint& n, const double* x, const double* y, const gint& geschlossen,
                 const gint& punkte, const double& px, const double& py, double& d) = nullptr;
  void (*gkspdi)(const gint& n, const double* x, const double* y, const gint& geschlossen,
                 const gint& punkte, const double& px, const double& py, double& d) = nullptr;
  // Stroke texts: state from the attributes (quelle 0) or a stored text
  // element (its head record), drawing, extent.
  void (*gktxst)(const gint& quelle, const gint& farbe, const double& breite) = nullptr;
  void (*gktxau)(const gint& frei, const gint& n, std::string_view text, const double& x,
                 const double& y) = nullptr;
  void (*gktxex)(const double& x, const double& y, const gint& n, std::string_view text,
                 double& sx, double& sy, double& kx, double& ky, double* ex,
                 double* ey) = nullptr;
  // Baseline length of the stroke-text state (for GQCHW), NDC.
  double (*gktxbl)() = nullptr;
  // Stroke-font table start for the font folder; result: errors counted.
  gint (*fonts_init)(const gint& einheit, std::string_view ordner) = nullptr;
  // Q_FONTNAME: the TrueType face name of a font number (blank: none).
  void (*q_fontname)(const gint& nummer, char* text, std::size_t laenge) = nullptr;
  // The printer pen file: where it is read (lesen: the user's own copy
  // first, else the installation's) or written (the user's folder). Empty:
  // the font folder.
  std::string (*stiftdatei)(bool lesen) = nullptr;
};
extern KernHaken KERN;

// W_TEXTMASS with the kernel's argument order and real results.
void textmass(const char* text, int laenge, const int& code, const int& fett, const int& kursiv,
              const int& unterstrichen, const double& breitenfaktor, const double& abstandsfaktor,
              const double& winkel, const double& groesse, double& breite, double& hoehe,
              double& abstieg, double& versal);

struct ShellHaken {
  void (*w_text)(const char* text, int laenge, const int& anzahl, const double& x,
                 const double& y, const int& farbe, const int& code, const int& fett,
                 const int& kursiv, const int& unterstrichen, const int& h_ausr,
                 const int& v_ausr, const double& breitenfaktor, const double& abstandsfaktor,
                 const double& winkel, const double& groesse) = &W_TEXT;
  void (*w_textmass)(const char* text, int laenge, const int& code, const int& fett,
                     const int& kursiv, const int& unterstrichen, const double& breitenfaktor,
                     const double& abstandsfaktor, const double& winkel, const double& groesse,
                     double& breite, double& hoehe, double& abstieg,
                     double& versal) = &textmass;
  void (*w_systext)(const int& selektor, const char* text, int laenge, const int& anzahl,
                    const double& x, const double& y, const int& farbe) = &W_SYSTEXT;
  int (*w_systextbreite)(const int& selektor, const char* text, int laenge,
                         const int& anzahl) = &W_SYSTEXTBREITE;
  void (*w_eingabe)(const int& block, int& taste, double& x, double& y, int& knopf,
                    int& rad) = &W_EINGABE;
};
extern ShellHaken SHELL;

}  // namespace kgks
