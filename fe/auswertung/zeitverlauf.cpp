/*
 * Draws the history of one displacement or support reaction over the load steps and writes it to a
 * text file on request. AW_TIMEHIST places the picture and calls TIMEHISTORY, which asks for kind,
 * node and direction, reads one value per step, scales a copy, fits the window with PLWIND and
 * draws. The answers travel through ZEIT_VORGABEN, so knoten_richtung must run before either
 * reader. Histories count from 1, with slot 0 unused.
 */
#include "fe/auswertung/zeitverlauf.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <new>
#include <regex>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/fortran_format.h"
#include "core/base/units.h"
#include "core/base/winpath.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "core/system/errorfile.h"
#include "dialogue/auswahl.h"
#include "dialogue/dateiausgabe.h"
#include "dialogue/meldezeile.h"
#include "dialogue/zahlen.h"
#include "fe/auswertung/bildlage.h"
#include "fe/auswertung/ergebnisdatei.h"
#include "fe/auswertung/kommando.h"
#include "fe/auswertung/oeffnen.h"
#include "fe/auswertung/plotelemente.h"
#include "fe/auswertung/texte.h"
#include "fe/auswertung/zustand.h"
#include "graphics/bildaufbau.h"
#include "plans/projekt.h"
#include "solver/libs/dafile.h"
#include "solver/libs/recfile.h"

namespace kausw {

// Holds the last answers as the next defaults, and the window limits PLWIND set last.
ZeitVorgaben ZEIT_VORGABEN;

double zeit_massstab(std::int64_t n, double vmin, double vmax) {
  const double d = vmax - vmin;
  // Enlarges small values and never shrinks large ones: 100 steps with values from -0.02 to 0.03
  // give 100 / 0.05 = 2000. A constant history has d = 0 and keeps the factor 1.
  if (d > 0.0 && static_cast<double>(n) > d) return static_cast<double>(n) / d;
  return 1.0;
}

bool zeit_format_gueltig(std::string_view format) {
  static const std::string r = "(?:(?:E|ES|G)[0-9]+\\.[0-9]+(?:E[0-9]+)?|F[0-9]+\\.[0-9]+)";
  // Takes exactly two real descriptors, as a repeat or a pair: "(2e15.7)" and "(F8.0, E15.7)"
  // pass, "(3F8.2)" and "(I5,F10.3)" do not. zeit_zeilen writes the step number as a real, hence
  // no integer descriptor.
  static const std::regex kMuster("\\s*\\(\\s*(?:2\\s*" + r + "|" + r + "\\s*,\\s*" + r + ")\\s*\\)\\s*");
  std::string f(format);
  // The cast matters: toupper is undefined for negative char values such as umlauts where char is
  // signed.
  for (char& c : f) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return std::regex_match(f, kMuster);
}

bool zeit_zeilen(std::string_view format, const std::vector<double>& h, std::string& text) {
  text.clear();
  for (std::size_t j = 1; j < h.size(); ++j) {
    std::vector<std::string> z;
    // Each step must give exactly one line. On false the text may already hold earlier lines, so
    // the caller must not use it.
    if (kbase::fwrite_status(format, {static_cast<double>(j), h[j]}, z) != 0 || z.size() != 1) return false;
    text += z[0] + "\n";
  }
  return true;
}

std::string zeit_dateiname(std::string_view name) {
  const std::string n(kbase::trim_right(name));
  // A leading slash or backslash, or a colon in second place, counts as absolute, so "D:werte.txt"
  // is returned unchanged. Other names go into the project folder, or the model's folder when that
  // is blank.
  const bool absolut = (!n.empty() && (n[0] == '/' || n[0] == '\\')) || (n.size() >= 2 && n[1] == ':');
  if (absolut) return n;
  std::string ordner = PROJEKTPFADE.projektpfad;
  if (kbase::trim_right(ordner).empty()) ordner = std::string(kbase::folder_part(basisname()));
  return kbase::join_path(kbase::trim_right(ordner), n);
}

void zeitverlauf_anmelden() {
  ZEIT_VORGABEN = {};
  AUSW_BEFEHLE[47] = &AW_TIMEHIST;
}

}  // namespace kausw

namespace {

using kausw::I8;
using kausw::txt;

// Node and direction, asked again while the direction does not fit the
// kind; false when cancelled.
bool knoten_richtung(const I8* id, I8 art) {
  auto& v = kausw::ZEIT_VORGABEN;
  const auto& z = AUSW_ZUSTAND;
  for (;;) {
    // The remembered node may exceed the node count of the model now loaded. The inner max keeps
    // the upper bound at 1 or more, since clamp needs ordered bounds.
    I8 k = std::clamp<I8>(v.knoten, 1, std::max<I8>(z.numnp(), 1));
    if (BSINTD(txt(0, "Welcher Knoten"), k, 1, z.numnp()) != 0) return false;
    v.knoten = k;
    I8 r = std::clamp<I8>(v.richtung, 1, std::max<I8>(z.MAXNDF, 1));
    if (BSINTD(txt(0, "Welche Richtung"), r, 1, z.MAXNDF) != 0) return false;
    v.richtung = r;
    // The codes lie node by node, counted from 1: node 3, direction 2 with MAXNDF 6 is id[14]. A
    // positive code is an equation number, which a displacement needs; a reaction needs a code of
    // 0 or below.
    const I8 code = id[(k - 1) * z.MAXNDF + r];
    if (art == 1 && code < 1) {
      OUT24(txt(0, "Festhaltung in dieser Richtung"));
    } else if (art == 2 && code > 0) {
      OUT24(txt(0, "keine Festhaltung in dieser Richtung"));
    } else {
      return true;
    }
  }
}

constexpr I8 kVerHandle = 1;

// The history h[1..n] of the displacement of equation id(direction, node).
bool verformungen(I8* id, std::vector<double>& h) {
  const auto& z = AUSW_ZUSTAND;
  const auto& v = kausw::ZEIT_VORGABEN;
  const I8 nd = z.numnp() * z.MAXNDF;
  if (FMGETI(id + 1, nd, 8, z.fm_datei) != 0) return false;
  // The deformation display uses the same handle and may have left it open.
  DACLOS(kVerHandle);
  if (DAOPEN(kausw::arbeitsname("ver"), kVerHandle, z.einheit_ver, 4096, z.neq(), 4, "OLD") != 0) {
    GKSERR(txt(0, "Kann Verformungsdatei nicht öffnen"));
    return false;
  }
  const I8 gl = id[(v.knoten - 1) * z.MAXNDF + v.richtung];
  std::vector<double> u(std::size_t(std::max<I8>(z.neq(), 1)));
  // Checked before the loop because gl - 1 indexes u there.
  bool gut = gl >= 1 && gl <= z.neq();
  for (I8 j = 1; gut && j <= z.nlstep(); ++j) {
    // A record holds the values of all equations for one step, so the whole of it is read to take
    // one. The first failed read ends the loop, and the file is still closed below.
    gut = DAGETR(u.data(), j, kVerHandle) == 0;
    if (gut) h[std::size_t(j)] = u[std::size_t(gl - 1)];
  }
  DACLOS(kVerHandle);
  return gut;
}

// The history of the reaction of the node's support in the direction.
bool auflagerkraefte(std::vector<double>& h) {
  const auto& z = AUSW_ZUSTAND;
  const auto& v = kausw::ZEIT_VORGABEN;
  std::vector<I8> lager(std::size_t(z.numnp() + 1), 0);
  if (FMGETI(lager.data() + 1, z.numnp(), 10, z.fm_datei) != 0) return false;
  const I8 s = lager[std::size_t(v.knoten)];
  const I8 d = z.MAXNDF, S = z.lager_knoten();
  // The support number selects the place within the record, so it must lie in 1..S before any
  // offset is formed from it.
  if (s < 1 || s > S || d < 1) return false;
  const int e = static_cast<int>(z.einheit_ver);
  kbase::unit_close(e);
  kbase::unit_options o;
  o.access = kbase::unit_access::direct;
  o.status = kbase::unit_status::old_file;
  // One record per step: d reals of 4 bytes for each of the S supports.
  o.record_length = static_cast<std::size_t>(4 * d * S);
  o.read_only = true;
  if (kbase::unit_open(e, kausw::arbeitsname("lag"), o) != 0) return false;
  bool gut = true;
  for (I8 j = 1; gut && j <= z.nlstep(); ++j) {
    float f = 0;
    // Counted from 0: support 2, direction 3 with d = 6 gives 6 + 3 - 1 = 8, which is byte 32 of
    // the record.
    const I8 stelle = (s - 1) * d + v.richtung - 1;
    std::vector<unsigned char> satz(std::size_t(4 * d * S));
    gut = kbase::unit_read_records(e, j, satz.data(), satz.size()) == 0;
    if (gut) std::memcpy(&f, satz.data() + 4 * stelle, 4);
    h[std::size_t(j)] = f;
  }
  kbase::unit_close(e);
  return gut;
}

int fehler() {
  GKSERR("<AUSW> TIMEHISTORY");
  return 1;
}

void linie(double x1, double y1, double x2, double y2) {
  const double x[2] = {x1, x2}, y[2] = {y1, y2};
  POLYLINIE(2, x, y);
}

}  // namespace

int PLWIND(const I8& massstab, double& xmin, double& xmax, double& ymin, double& ymax) {
  // Widens the limits by a margin, then stretches one direction to the window's proportions, so
  // nothing is cut off. Example: x 0..75, y 0..30 in a 2:1 window. The margin 10 gives spans of 95
  // and 50; t = 47.5 is below 50, so x grows by 2.5 on each side to 100.
  const double e = std::max(ymax - ymin, xmax - xmin) / 7.5;
  xmin -= e, xmax += e, ymin -= e, ymax += e;
  double wx0 = 0, wy0 = 0, wx1 = 0, wy1 = 0;
  if (Q_WINDOW(wx0, wy0, wx1, wy1) != 0 || !(wx1 > wx0) || !(wy1 > wy0)) {
    GKSERR("<AUSW> PLWIND");
    return 1;
  }
  const double W = wx1 - wx0, H = wy1 - wy0;
  const double dx = xmax - xmin, dy = ymax - ymin;
  if (dx > dy) {
    const double t = H / W * dx;
    if (t > dy) {
      ymin -= (t - dy) / 2, ymax += (t - dy) / 2;
    } else {
      const double a = (W / H * dy - dx) / 2;
      xmin -= a, xmax += a;
    }
  } else {
    const double t = W / H * dy;
    if (t > dx) {
      xmin -= (t - dx) / 2, xmax += (t - dx) / 2;
    } else {
      const double a = (H / W * dx - dy) / 2;
      ymin -= a, ymax += a;
    }
  }
  auto& v = kausw::ZEIT_VORGABEN;
  v.xmin = xmin, v.xmax = xmax, v.ymin = ymin, v.ymax = ymax;
  SETFENSTER(static_cast<gint>(massstab), xmin, xmax, ymin, ymax);
  return 0;
}

int TIMEHISTORY(I8* id) {
  auto& z = AUSW_ZUSTAND;
  auto& v = kausw::ZEIT_VORGABEN;
  if (kausw::plot_wahl(txt(0, "Wahl"), {txt(0, "Verformungen"), txt(0, "Auflagerkräfte")}, v.art) != 0)
    return fehler();
  if (!knoten_richtung(id, v.art)) return fehler();
  kausw::PlotObjekt objekt;
  if (objekt.beginnen() != 0) return fehler();
  SV_KAATT(1, 961, 1);
  const I8 n = z.nlstep();
  std::vector<double> h;
  try {
    h.assign(std::size_t(n + 1), 0.0);
  } catch (const std::bad_alloc&) {
    GKSERR(txt(0, "Kann Speicher für BewRichtg() nicht allokieren"));
    return fehler();
  }
  if (!(v.art == 1 ? verformungen(id, h) : auflagerkraefte(h))) return fehler();
  // The diagram, scaled so that the values span about as much as the steps.
  double vmin = 0, vmax = 0;
  MINMAX(h.data() + 1, vmin, vmax, n);
  const double K = kausw::zeit_massstab(n, vmin, vmax);
  // Only the copy is scaled; h keeps the true values for the message and the file.
  std::vector<double> s(h);
  for (auto& w : s) w *= K;
  double smin = 0, smax = 0;
  MINMAX(s.data() + 1, smin, smax, n);
  double xmin = 0, xmax = static_cast<double>(n);
  // PLWIND changes smin and smax in place, so the vertical axis drawn below spans the full window
  // height.
  if (PLWIND(1, xmin, xmax, smin, smax) != 0) return fehler();
  z.bild_gesetzt = 1;
  linie(-1, 0, static_cast<double>(n + 1), 0);
  linie(0, smin, 0, smax);
  // Step j lies at x = j, and the first segment starts at the origin.
  for (I8 j = 1; j <= n; ++j) linie(static_cast<double>(j - 1), j == 1 ? 0.0 : s[std::size_t(j - 1)], static_cast<double>(j), s[std::size_t(j)]);
  OBJEND();
  // A refused format or a failed write asks again from the start. "nein" or a written file ends
  // with 0, a cancelled question with the error status although the diagram is already drawn.
  for (;;) {
    std::string meldung = txt(0, "min.Wert:") + " " + kausw::zahl(vmin, 5) + txt(0, "   max-Wert:") + " " +
                          kausw::zahl(vmax, 5);
    OUT24I(0, meldung);
    I8 ja = 2;
    if (kausw::plot_wahl(txt(0, "Ausgabe in Datei"), {"ja", "nein"}, ja) != 0) return fehler();
    if (ja == 2) return 0;
    std::string name = kausw::arbeitsname("hys");
    if (kdialog::bsname(txt(0, "Name der Ausgabedatei"), name, 1024) != 0) return fehler();
    std::string format = kbase::pad("(2e15.7)", 80);
    if (kdialog::bstext(txt(0, "Format (2f15.5)"), format, 80) != 0) return fehler();
    // All lines are made before the file is touched: a format that cannot
    // write them leaves no partial file, and a file that cannot be written
    // whole is said and leaves the old one.
    std::string text;
    if (kausw::zeit_format_gueltig(kbase::trim_right(format)) && kausw::zeit_zeilen(kbase::trim_right(format), h, text) &&
        kdialog::datei_ausgeben(kausw::zeit_dateiname(name), text, kbase::trim_right(name)) == 0)
      return 0;
  }
}

int AW_TIMEHIST() {
  // Cancelling the placement is no error, so the command ends with 0.
  if (PLAZIERE_BILD() != 0) return 0;
  if (TIMEHISTORY(AUSW_MODELL.id.data()) != 0) {
    GKSINFO("<AUSW> AW_TIMEHIST");
    return 1;
  }
  return 0;
}
