// Bar extract commands and the additional texts that the change commands of
// the reinforcement elements share.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/textdatei.h"
#include "core/drawdb/attrcmds.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/marking.h"
#include "core/drawdb/pointfield.h"
#include "core/drawdb/services.h"
#include "core/system/errorfile.h"
#include "detailing/bewehrung_export.h"
#include "detailing/stabbefehle.h"
#include "dialogue/auswahl.h"
#include "dialogue/meldezeile.h"
#include "dialogue/pick.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "drawing/gemeinsam.h"
#include "drawing/texte.h"
#include "graphics/eingabewarten.h"
#include "graphics/segmente.h"
#include "plans/check.h"
#include "reinforcement/bars/auszug.h"
#include "reinforcement/bars/biegeform.h"
#include "reinforcement/stahlkatalog.h"

using kzeichnen::fehler;
using kzeichnen::txt;

namespace {

// The last answers to the prompts, offered again as presets. Menu answers count from 1.
struct Gemerkt {
  std::int64_t vor_wahl = 1, platz = 1, aend_wahl = 1, aend_platz = 1;
  double textwinkel = 0.0, drehung = 0.0;
  std::int64_t gen_menge = 1, gen_richtung = 1, gen_drehen = 1;
};
Gemerkt g;

// Limits the lines read and sizes the buffer in zusatztext; a buffer for LIES_AZTEXTE_CAD must
// hold this many entries of the given length.
constexpr std::int64_t kAzTexteMax = 100;

bool leer(std::string_view s) { return kbase::trim_right(s).empty(); }

// The bending shape's reference point Q(r) after BFLES and BF_GEOMETRIE.
void bezugspunkt(double& x, double& y) {
  const auto& z = kbew::BF_ZUSTAND;
  // The point arrays count from 1, so a reference number of 0 falls back to point 1 and one too
  // large to the last.
  const auto b = static_cast<std::size_t>(std::clamp<std::int64_t>(z.bezug, 1, kbew::kBfPunkte));
  x = z.px[b];
  y = z.py[b];
}

// Reads and measures the shape; 0 done, Q(r) set.
int form_messen(std::int64_t bf, double& qx, double& qy) {
  // BF_ZUSTAND holds just the shape read last: gummiband has to follow before another shape is
  // read.
  if (BFLES(bf) != 0 || BF_GEOMETRIE(bf) != 0) return 1;
  bezugspunkt(qx, qy);
  return 0;
}

// The shape's points relative to Q(r), turned by the angle (degrees), as
// the rubber band of the point prompts.
void gummiband(double qx, double qy, double winkel) {
  const auto& z = kbew::BF_ZUSTAND;
  const gint n = static_cast<gint>(std::clamp<std::int64_t>(z.n, 0, kbew::kBfPunkte));
  // One point makes no line, so no band is set; the point prompt works without it.
  if (n < 2) return;
  const double w = winkel * kzeichnen::kGradBogen, c = std::cos(w), s = std::sin(w);
  std::vector<double> dx(static_cast<std::size_t>(n)), dy(static_cast<std::size_t>(n));
  for (gint i = 0; i < n; ++i) {
    // Shifted to Q(r) before turning, so the band turns about the point that the cursor carries.
    // At 90 degrees (1, 0) becomes (0, 1).
    const double x = z.px[static_cast<std::size_t>(i + 1)] - qx, y = z.py[static_cast<std::size_t>(i + 1)] - qy;
    dx[static_cast<std::size_t>(i)] = c * x - s * y;
    dy[static_cast<std::size_t>(i)] = s * x + c * y;
  }
  LOC_DEF(1, &n, dx.data(), dy.data());
}
struct GummibandAus {
  // Switches the band off on every way out of the block, a cancelled prompt included.
  ~GummibandAus() { LOC_DEF(0, nullptr, nullptr, nullptr); }
};

int platz_waehlen(std::int64_t titel, std::int64_t b, std::int64_t h, std::int64_t v, std::int64_t& wahl) {
  return kzeichnen::wahl(titel, "AZ addieren", {{b, "beliebig"}, {h, "horizontal"}, {v, "vertikal"}}, wahl);
}

void platz_anwenden(std::int64_t platz, double qx, double qy, double& x, double& y) {
  // Horizontal keeps the height of Q(r), vertical its x: with Q(r) = (2, 5), a pick at (7, 6)
  // becomes (7, 5) for choice 2. Choice 1 leaves the pick alone.
  if (platz == 2) y = qy;
  if (platz == 3) x = qx;
}

int auszug_zeigen(std::int64_t row) {
  GDSG(row);
  // Reads the record again before drawing, so the picture shows what is stored and not values
  // still waiting in AZ_ZUSTAND.
  return AZLES(row) != 0 || AZAUS(row) != 0 ? 1 : 0;
}

// The extract's reference point P(r) after its geometry.
void auszug_bezug(double& x, double& y) {
  const auto& a = kbew::AZ_ZUSTAND;
  // Usable only after AZ_GEOMETRIE has filled the points for this extract.
  const auto b = static_cast<std::size_t>(std::clamp<std::int64_t>(a.bezug, 1, kbew::kAzPunkte));
  x = a.px[b];
  y = a.py[b];
}

// The bending shape that a picked element stands for, 0 for another element.
std::int64_t form_von(std::int64_t row) {
  const std::int64_t t = kstb::detail::typ_von(row);
  if (t == kdb::TYP_BIEGEFORM || t == kdb::TYP_BIEGEMATTE) return row;
  if (t == kdb::TYP_AUSZUG) {
    // An extract keeps the row of its shape in word 11. The type of that row is checked too, so a
    // number that leads elsewhere gives 0.
    const std::int64_t bf = E_FELD.I(row, 11);
    const std::int64_t tb = kstb::detail::typ_von(bf);
    if (tb == kdb::TYP_BIEGEFORM || tb == kdb::TYP_BIEGEMATTE) return bf;
  }
  return 0;
}

// Picks an extract (type 120); 0 picked, leg in id.
int auszug_picken(std::int64_t nr, std::string_view text, std::int64_t& row, std::int64_t& id) {
  // Asks again after an element of another type; only a cancelled pick returns 1.
  for (;;) {
    std::int64_t t = 0, ob = 0, gr = 0;
    if (BSPICK(txt(nr, text), row, t, id, ob, gr) != 0) return 1;
    if (CHECK_TYP(kdb::TYP_AUSZUG, kstb::detail::typ_von(row)) == 0) return 0;
  }
}

}  // namespace

void kstb::detail::az_zuruecksetzen() { g = Gemerkt{}; }

int LIES_AZTEXTE_CAD(char* texte, std::int64_t laenge, std::int64_t& anzahl) {
  // Zeroed first, so a missing or unreadable file leaves the caller with no entries.
  anzahl = 0;
  std::string pfad;
  // An unset hook is treated like a file that was not found.
  if (!kbew::KATALOG.sysdatei || kbew::KATALOG.sysdatei("AZTEXTE.CAD", pfad) != 0) {
    OUT24(txt(1396, "Datei AZTEXTE.CAD nicht vorhanden"));
    return 1;
  }
  kbase::Textleser f(pfad, 100);
  if (!f.offen()) {
    GKSTERR("az_text_lesen", kbase::L1("Fehler beim Öffnen"));
    kdialog::textdatei_notieren("az_text_lesen", f, pfad);
    return 1;
  }
  const auto l = static_cast<std::size_t>(std::max<std::int64_t>(laenge, 0));
  std::string zeile;
  // The count is tested before reading, so the loop ends at 100 entries without touching a further
  // line.
  while (anzahl < kAzTexteMax && f.next(zeile)) {
    char* ziel = texte + static_cast<std::size_t>(anzahl) * l;
    // Entries have a fixed length without terminator: short lines are filled with blanks, longer
    // ones cut. With a length of 80, a line of 95 characters loses its last 15.
    std::memset(ziel, ' ', l);
    std::memcpy(ziel, zeile.data(), std::min(zeile.size(), l));
    ++anzahl;
  }
  kdialog::textdatei_notieren("az_text_lesen", f, pfad);
  // next ends the loop at the end of the file and on a read error alike; only the reader's state
  // tells them apart.
  if (f.stand() == kbase::Textleser::Stand::lesefehler) {
    GKSTERR("az_text_lesen", kbase::L1("Fehler beim Lesen"));
    return 1;
  }
  return 0;
}

// Returns 0 done, 1 failed, 2 cancelled or no standard text to offer. zeile is the row of the
// text, 0 for none, and changes only on success.
int kstb::zusatztext(bool standard, std::int64_t& zeile) {
  const std::string prompt = txt(1315, "Zusatztext (bei Leerzeichen dazwischen in Hochkommas)");
  std::string neu;
  if (!standard) {
    std::string alt(80, ' ');
    if (zeile > 0 && TLES(zeile, alt.data(), 80) != 0) return 1;
    // Two characters more than the text's 80, room for the quotation marks that a text with blanks
    // needs at this prompt.
    std::string puf(82, ' ');
    if (!leer(alt)) {
      const std::string v = GAENSEF(kbase::trim_right(alt), 82);
      std::memcpy(puf.data(), v.data(), std::min(v.size(), puf.size()));
    }
    if (BSTEXT(prompt, puf.data(), 82, 82) != 0) return 2;
    neu = std::string(kbase::trim_right(puf));
  } else {
    std::vector<char> texte(static_cast<std::size_t>(kAzTexteMax) * kCstringEintrag, ' ');
    std::int64_t n = 0;
    if (LIES_AZTEXTE_CAD(texte.data(), kCstringEintrag, n) != 0) return 1;
    if (n < 1) return 2;
    for (std::int64_t j = 1; j <= n; ++j)
      CSTRING.eintrag_setzen(static_cast<std::size_t>(j),
                             std::string_view(texte.data() + static_cast<std::size_t>(j - 1) * kCstringEintrag,
                                              kCstringEintrag));
    std::int64_t w = 1;
    if (kdialog::bswahld_cstring(prompt, n, w) != 0) return 2;
    // The choice counts from 1, the buffer from 0: entry 3 starts at 2 * kCstringEintrag.
    neu = std::string(kbase::trim_right(
        std::string_view(texte.data() + static_cast<std::size_t>(w - 1) * kCstringEintrag, kCstringEintrag)));
  }
  if (neu.size() > 80) neu.resize(80);
  // A blank entry means no additional text: an existing row is deleted and the caller gets 0 to
  // store.
  if (leer(neu)) {
    if (zeile > 0 && TLOE(zeile) != 0) return 1;
    zeile = 0;
    return 0;
  }
  // Works on a copy, so that zeile keeps its old row when TEIN fails.
  std::int64_t l = zeile;
  if (TEIN(l, neu, 80) != 0) return 1;
  zeile = l;
  return 0;
}

int AZ_ADDIEREN() {
  if (CHECK(1) != 0) return 1;
  auto& a = kbew::AZ_ZUSTAND;
  std::int64_t platz = 1;
  // Mode 1 places the extract absolutely; lining it up with the shape is offered for relative
  // extracts only.
  if (a.vor_modus != 1) {
    platz = g.platz;
    if (platz_waehlen(1328, 1329, 1330, 1331, platz) != 0) return 0;
    g.platz = platz;
  }
  std::int64_t bf = 0;
  for (;;) {
    std::int64_t row = 0, t = 0, id = 0, ob = 0, gr = 0;
    if (BSPICK(txt(1332, "Biegeform picken"), row, t, id, ob, gr) != 0) return 0;
    bf = form_von(row);
    if (bf) break;
    fehler(1333, "falsches Element");
  }
  double qx = 0.0, qy = 0.0;
  if (form_messen(bf, qx, qy) != 0) return 1;
  double x = qx, y = qy;
  {
    GummibandAus aus;
    gummiband(qx, qy, a.vor_drehung);
    if (BSRAST(txt(1334, "Ort des Auszugs"), x, y, qx, qy, 1) != 0) return 0;
  }
  platz_anwenden(platz, qx, qy, x, y);
  // The shape's second row names its present extract. That one is deleted before the new one is
  // entered, so the shape does not keep two.
  const std::int64_t r2 = E_FELD.I(bf, 4);
  const std::int64_t alt = E_FELD.in_use_range(r2) ? E_FELD.I(r2, 2) : 0;
  if (kstb::detail::typ_von(alt) == kdb::TYP_AUSZUG) {
    GDSG(alt);
    AZLOE(alt);
  }
  kstb::detail::Folie folie(601);
  a.bf = bf;
  // The first entry is made without the position text, whose place is asked for once the extract
  // can be seen.
  a.textflag = 0;
  // An absolute extract stores the place itself, a relative one its distance from Q(r): for Q(r) =
  // (2, 5) and the place (7, 5) that is (7, 5) or (5, 0).
  a.r1 = a.vor_modus == 1 ? x : x - qx;
  a.r2 = a.vor_modus == 1 ? y : y - qy;
  std::int64_t row = 0;
  if (AZEIN(row) != 0) return 1;
  // Drawn before the text prompts: cancelling one of them returns 0 and leaves the extract in the
  // plan without position text.
  if (AZLES(row) != 0 || AZAUS(row) != 0) return 1;
  double w = g.textwinkel;
  if (BSREALD(txt(1335, "Winkel des Positionstextes"), w, -360.0, 360.0, 3) != 0) return 0;
  g.textwinkel = w;
  double x0 = 0.0, y0 = 0.0;
  INILOC(x0, y0);
  double tx = x0, ty = y0;
  if (BSRAST(txt(1336, "Ort des Positionskreises"), tx, ty, x0, y0, 1) != 0) return 0;
  // The text offset needs P(r) of the stored extract, so the record is read and measured again
  // before the text values are set.
  if (AZLES(row) != 0 || AZ_GEOMETRIE(row, 0) != 0) return 1;
  double px = 0.0, py = 0.0;
  auszug_bezug(px, py);
  a.textflag = 1;
  a.textwinkel = w;
  // Kept relative to P(r), so the position text goes along when the extract is moved.
  a.tdx = tx - px;
  a.tdy = ty - py;
  if (AZEIN(row) != 0) return 1;
  return auszug_zeigen(row);
}

int AZ_AENDERN() {
  if (CHECK(1) != 0) return 1;
  auto& a = kbew::AZ_ZUSTAND;
  OUT24I(0, txt(1300, "Schenkelmaß muss direkt gepickt werden !"));
  std::int64_t row = 0, id = 0;
  if (auszug_picken(1301, "Welchen Auszug ändern ?", row, id) != 0) return 0;
  std::int64_t w = g.aend_wahl;
  if (kzeichnen::wahl(1303, "Auszug ändern",
                      {{1304, "Ort/Winkel_Positionstext"},
                       {1306, "Ort_Schenkelmaße"},
                       {1307, "Ort_Auszug"},
                       {1299, "Auszugart"},
                       {1296, "Auszugwinkel"},
                       {1305, "Zusatztext"},
                       {1293, "Standardzusatztext"}},
                      w) != 0)
    return 0;
  g.aend_wahl = w;
  // Every change starts from the stored record: the cases below take their presets and old values
  // from AZ_ZUSTAND as filled here.
  if (AZLES(row) != 0 || AZ_GEOMETRIE(row, a.wahre_dicke) != 0) return 1;
  double px = 0.0, py = 0.0;
  auszug_bezug(px, py);
  switch (w) {
    case 1: {
      double tw = a.textwinkel;
      if (BSREALD(txt(1308, "Winkel des Pos.textes"), tw, -360.0, 360.0, 3) != 0) return 0;
      double tx = a.tx, ty = a.ty;
      if (BSRAST(txt(1309, "Ort des Positionskreises"), tx, ty, a.tx, a.ty, 1) != 0) return 0;
      a.textwinkel = tw;
      a.textflag = 1;
      a.tdx = tx - px;
      a.tdy = ty - py;
      GDSG(row);
      if (AZEIN(row) != 0) return 1;
      break;
    }
    case 2: {
      // Moves one leg dimension after another, each pick giving the next extract and leg. The loop
      // is left by cancelling a prompt or by a failure.
      for (;;) {
        // A pick without a leg number counts as leg 1.
        const std::int64_t m = std::max<std::int64_t>(id, 1);
        if (m > kbew::kAzTexte) {
          // Legs from 10 on keep no text offset in the record.
          fehler(0, "Schenkelmaß ab Schenkel 10 nicht verschiebbar");
        } else {
          if (AZLES(row) != 0 || AZ_GEOMETRIE(row, a.wahre_dicke) != 0) return 1;
          const auto i = static_cast<std::size_t>(m);
          const double gx = a.g[i], gy = a.hh[i];
          double x = gx, y = gy;
          if (BSLOC(txt(1318, "neuer Textort"), x, y, gx, gy, 1) != 0) return 0;
          // The offsets are stored in the unturned extract, so the shift in the plan is turned
          // back by the extract's angle. At 90 degrees a shift of (0, 1) adds (1, 0).
          const double d = -a.drehung * kzeichnen::kGradBogen, c = std::cos(d), s = std::sin(d);
          const double dx = x - gx, dy = y - gy;
          const std::int64_t r2 = a.zeile2, r3 = a.zeile3;
          if (r2 > 0 && r3 > 0) {
            // Real values lie in integer words as bit patterns. Leg m uses word 4 + m, leg 1 thus
            // word 5, with x in the second row and y in the third.
            E_FELD.I(r2, 4 + static_cast<int>(m)) = std::bit_cast<std::int64_t>(a.ox[i] + c * dx - s * dy);
            E_FELD.I(r3, 4 + static_cast<int>(m)) = std::bit_cast<std::int64_t>(a.oy[i] + s * dx + c * dy);
          }
          if (auszug_zeigen(row) != 0) return 1;
        }
        if (auszug_picken(1316, "Welches Schenkelmaß verschieben ?", row, id) != 0) return 0;
      }
    }
    case 3: {
      std::int64_t platz = 1;
      if (a.modus != 1) {
        platz = g.aend_platz;
        if (platz_waehlen(1319, 1320, 1321, 1322, platz) != 0) return 0;
        g.aend_platz = platz;
      }
      // Taken from the shared state before the shape is measured and the place asked for, so the
      // lines below do not depend on what it holds by then.
      const double drehung = a.drehung;
      const std::int64_t modus = a.modus;
      double qx = 0.0, qy = 0.0;
      if (form_messen(a.bf, qx, qy) != 0) return 1;
      double x = px, y = py;
      {
        GummibandAus aus;
        gummiband(qx, qy, drehung);
        if (BSRAST(txt(1323, "Ort des Auszugs"), x, y, px, py, 1) != 0) return 0;
      }
      platz_anwenden(platz, qx, qy, x, y);
      // Written straight into the record; the AZLES at the end of the function brings it into
      // AZ_ZUSTAND for drawing.
      E_FELD.R(row, 1) = modus == 1 ? x : x - qx;
      E_FELD.R(row, 2) = modus == 1 ? y : y - qy;
      GDSG(row);
      break;
    }
    case 4: {
      std::int64_t m = a.modus + 1;
      if (kzeichnen::wahl(1299, "Auszugart", {{1298, "relativ"}, {1297, "absolut"}}, m) != 0) return 0;
      const std::int64_t neu = m - 1;
      // Choosing the same kind again must not shift the extract, so the place is converted only on
      // a real change and only when there is a third row to keep the kind.
      if (neu != a.modus && a.zeile3 > 0) {
        double qx = 0.0, qy = 0.0;
        if (form_messen(a.bf, qx, qy) != 0) return 1;
        // Adding or taking away Q(r) keeps the extract where it is: with Q(r) = (2, 5) the
        // relative (5, 0) becomes the absolute (7, 5), and back.
        const double s = neu == 1 ? 1.0 : -1.0;
        E_FELD.R(row, 1) += s * qx;
        E_FELD.R(row, 2) += s * qy;
        E_FELD.I(a.zeile3, 2) = neu;
      }
      GDSG(row);
      break;
    }
    case 5: {
      // The preset is the angle entered last at this prompt, not the one of the picked extract.
      double neu = g.drehung;
      if (BSREALD(txt(1292, "Auszugwinkel(°)"), neu, -360.0, 360.0, 1) != 0) return 0;
      g.drehung = neu;
      // The position text turns with the extract by the difference: from 30 to 90 degrees d is 60,
      // so a text at 0 ends at 60 and its offset swings round P(r).
      const double d = neu - a.drehung;
      const double b = d * kzeichnen::kGradBogen, c = std::cos(b), s = std::sin(b);
      a.textwinkel += d;
      const double tx = a.tdx, ty = a.tdy;
      a.tdx = c * tx - s * ty;
      a.tdy = s * tx + c * ty;
      a.drehung = neu;
      GDSG(row);
      if (AZEIN(row) != 0) return 1;
      break;
    }
    default: {
      // Choices 6 and 7 both end here; the additional text needs a position text to stand with.
      if (a.textflag < 1) {
        fehler(1310, "Zusatztext nur bei vorhandenem Positionstext");
        return 0;
      }
      // Stored as 0 to 2, offered as 1 to 3.
      std::int64_t art = std::clamp<std::int64_t>(a.textart, 0, 2) + 1;
      if (kzeichnen::wahl(1311, "Art Auszugstext",
                          {{1312, "nur_am_Auszug"}, {1313, "zusätzlich_in_Biegeliste"}, {1314, "nur_in_Biegeliste"}},
                          art) != 0)
        return 0;
      std::int64_t zeile = a.textzeile;
      // Changes or deletes the text row itself, so the row number has to be written back below;
      // after a deletion that is 0.
      const int st = kstb::zusatztext(w == 7, zeile);
      if (st == 2) return 0;
      if (st != 0) return 1;
      if (a.zeile2 > 0) {
        E_FELD.I(a.zeile2, 2) = zeile;
        E_FELD.I(a.zeile2, 3) = art - 1;
      }
      GDSG(row);
      break;
    }
  }
  // The changes that end with break meet here: the record is read afresh and the extract drawn
  // from it.
  return AZLES(row) != 0 || AZAUS(row) != 0 ? 1 : 0;
}

// The kind and the angle serve as presets for extracts and return at once. The other settings
// change how extracts look, so those cases go on to TYPSICHT for the whole type.
int AZ_VORBELEGEN() {
  auto& a = kbew::AZ_ZUSTAND;
  std::int64_t w = g.vor_wahl;
  if (kzeichnen::wahl(1324, "Auszug vorbelegen",
                      {{1299, "Auszugart"},
                       {1296, "Auszugwinkel"},
                       {3095, "Faktor_AZ_Texthöhe"},
                       {3618, "AZ_versetzen"},
                       {3698, "Darstellung"}},
                      w) != 0)
    return 0;
  g.vor_wahl = w;
  switch (w) {
    case 1: {
      std::int64_t m = a.vor_modus + 1;
      if (kzeichnen::wahl(1299, "Auszugart", {{1298, "relativ"}, {1297, "absolut"}}, m) == 0) a.vor_modus = m - 1;
      return 0;
    }
    case 2: {
      double d = a.vor_drehung;
      if (BSREALD(txt(1292, "Auszugwinkel(°)"), d, -360.0, 360.0, 1) == 0) a.vor_drehung = d;
      return 0;
    }
    case 3: {
      double f = a.textfaktor;
      if (BSREALD(txt(3110, "Textgrößenfaktor der Maßzahlen am Auszug (Std.=0.75)"), f, 0.1, 1.0, 3) != 0) return 0;
      a.textfaktor = f;
      break;
    }
    case 4:
      if (Q_JN(txt(3618, "AZ_versetzen"), a.versetzen) != 0) return 0;
      break;
    default: {
      if (Q_JN(txt(3699, "AZ in wahrer Dicke"), a.wahre_dicke) != 0) return 0;
      std::int64_t d = a.kreisdarstellung + 1;
      if (kzeichnen::wahl(3702, "Darstellung der Auszugkreise",
                          {{3694, "nur Kreis"}, {3695, "nur Füllung"}, {3696, "Kreis + Füllung"}}, d) != 0)
        return 0;
      a.kreisdarstellung = d - 1;
      std::int64_t f = a.markierfarbe;
      if (BSATTWAHL(txt(3739, "Textfarbe Stahllistenkennzeichnung"), 6, f) != 0) return 0;
      a.markierfarbe = f;
      break;
    }
  }
  TYPSICHT(kdb::TYP_AUSZUG);
  return 0;
}

int AZ_GENERIEREN() {
  if (CHECK(1) != 0) return 1;
  OUT24I(0, txt(1397, "Die Generierung erfolgt nur für den aktuellen Maßstab!"));
  std::int64_t menge = g.gen_menge, richtung = g.gen_richtung, drehen = g.gen_drehen;
  if (kzeichnen::wahl(1325, "Auszüge generieren", {{1326, "alle_BF"}, {1327, "selektierte_BF"}}, menge) != 0)
    return 0;
  g.gen_menge = menge;
  if (kzeichnen::wahl(1337, "Richtung der Anordnung", {{1338, "nach_unten"}, {1339, "nach_rechts"}}, richtung) != 0)
    return 0;
  g.gen_richtung = richtung;
  if (kzeichnen::wahl(3766, "Drehen zulassen?", {{3767, "drehen"}, {3768, "kein_drehen"}}, drehen) != 0) return 0;
  g.gen_drehen = drehen;
  double x0 = 0.0, y0 = 0.0;
  INILOC(x0, y0);
  double X0 = x0, Y0 = y0;
  if (BSRAST(txt(1294, "linke obere Ecke der Liste"), X0, Y0, x0, y0, 1) != 0) return 0;
  double nenner = 0.0;
  if (Q_ACTMAS(nenner) != 0) return 1;
  // The gap grows with the scale's denominator to look the same on paper: 50 gives 0.275, and
  // twice that, 0.55, is used as spacing.
  const double luecke = 0.0055 * nenner;
  const bool unten = richtung == 1;
  const double textwinkel = unten ? 0.0 : -90.0;
  const std::int64_t massstab = kdb::current_scale();
  // Fixed before the loop, so rows added while extracts are generated are not visited.
  const std::int64_t ende = E_FELD.anzahl;
  const auto& z = kbew::BF_ZUSTAND;
  for (std::int64_t i = 1; i <= ende; ++i) {
    const std::int64_t t = kstb::detail::typ_von(i);
    if (t != kdb::TYP_BIEGEFORM && t != kdb::TYP_BIEGEMATTE) continue;
    if (menge == 2 && ((E_FELD.I(i, 3) >> CBIT.selektiert) & 1) == 0) continue;
    std::int64_t m = 0;
    GETATTRIB(i, 9, m);
    if (m != massstab) continue;
    double qx = 0.0, qy = 0.0;
    // A shape that cannot be read or measured is passed over; the list goes on without it.
    if (form_messen(i, qx, qy) != 0) continue;
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    BF_UMGRENZUNG(xmin, ymin, xmax, ymax);
    double rho = 0.0;
    const double w = xmax - xmin, h = ymax - ymin;
    // Turning keeps the list short in its own direction: going down, a shape 0.3 wide and 2.0 high
    // is laid flat. Equal sides are not turned.
    if (drehen == 1 && (unten ? h > w : w > h)) {
      rho = -90.0;
      const double b = -1.5707963267946, c = std::cos(b), s = std::sin(b);
      // The box of the turned shape is built anew from its points, starting from reversed extremes
      // that the first point replaces.
      xmin = ymin = 1e300;
      xmax = ymax = -1e300;
      for (std::int64_t k = 1; k <= z.n; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        const double dx = z.px[kk] - qx, dy = z.py[kk] - qy;
        // At -90 degrees (dx, dy) becomes (dy, -dx) about Q(r), the same turn that rho hands to
        // AZUG_NEU.
        const double x = qx + c * dx - s * dy, y = qy + s * dx + c * dy;
        xmin = std::min(xmin, x), xmax = std::max(xmax, x);
        ymin = std::min(ymin, y), ymax = std::max(ymax, y);
      }
    }
    std::int64_t az = 0;
    // Places Q(r) so that the upper left corner of the box meets (X0, Y0): with X0 = 10, qx = 2
    // and xmin = 1.5 it goes to x = 10.5.
    if (AZUG_NEU(1, rho, az, i, X0 + qx - xmin, Y0 - (ymax - qy)) != 0) continue;
    // From here the four values are the box of the finished extract; the text place and the step
    // to the next one follow from it.
    AZ_UMGRENZUNG(xmin, ymin, xmax, ymax);
    // The position text stands to the right at mid-height in a list going down, and centred below
    // in one going right.
    const double kx = unten ? xmax + 2 * luecke : (xmin + xmax) / 2;
    const double ky = unten ? (ymin + ymax) / 2 : ymin - 2 * luecke;
    if (AZUGTX_ABSOLUT(az, kx, ky, textwinkel) != 0) continue;
    // The next corner lies one extract and one spacing further: a height of 0.3 at a denominator
    // of 50 moves Y0 down by 0.85.
    if (unten)
      Y0 -= (ymax - ymin) + 2 * luecke;
    else
      X0 += (xmax - xmin) + 2 * luecke;
  }
  return 0;
}
