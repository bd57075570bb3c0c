// Bending shape commands: a shape from picked lines, the presets of new
// shapes, and the changes of hooks, legs, lines, X-lengths and mandrels.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>

#include "core/drawdb/creators.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/marking.h"
#include "core/drawdb/services.h"
#include "core/drawdb/setters.h"
#include "design/verankerung.h"
#include "detailing/sl_positionen.h"
#include "detailing/stabbefehle.h"
#include "dialogue/auswahl.h"
#include "dialogue/meldezeile.h"
#include "dialogue/pick.h"
#include "dialogue/punkte.h"
#include "drawing/gemeinsam.h"
#include "drawing/linien.h"
#include "graphics/segmente.h"
#include "plans/check.h"
#include "reinforcement/bars/auszug.h"
#include "reinforcement/bars/biegeform.h"
#include "reinforcement/bars/biegeform_zeichnen.h"
#include "reinforcement/bars/linienschnitt.h"
#include "reinforcement/bars/positionszeichen.h"
#include "reinforcement/bars/slvorbelegung.h"
#include "reinforcement/bars/verlegedaten.h"
#include "reinforcement/bars/verlegelinie.h"

using kzeichnen::fehler;
using kzeichnen::info;
using kzeichnen::txt;
using kzeichnen::zahltext;

namespace {

// Last answers of the dialogues, offered as the next proposals. The choices count from 1 as in the
// menus, so vor_art and aend_art hold the leg kind plus one.
struct Gemerkt {
  std::int64_t vor_wahl = 1, vor_art = 1;
  double vor_laenge = 0.2;
  std::int64_t aend_wahl = 1, aend_art = 1;
  double dornfaktor = 15.0;
};
Gemerkt g;

struct Art {
  std::int64_t nr;
  const char* name;
};
// The index is the stored leg kind 0..8. artname and art_waehlen both rely on this order, so
// moving an entry would change the meaning of stored kinds.
constexpr Art kArten[9] = {{1369, "keiner"},         {1370, "feste Länge"},   {1371, "gerade"},
                           {1351, "Bügelhaken 90°"}, {1352, "Bügelhaken 45°"}, {1372, "Haken 90°"},
                           {1373, "Haken 30°"},      {1395, "Stumpfstoß"},    {1398, "Stützenbügelhaken 90°"}};

std::string artname(std::int64_t art) {
  // Kinds outside 0..8 fall back to the entry for no leg instead of reading past the table.
  const Art& a = (art >= 1 && art <= 8) ? kArten[art] : kArten[0];
  return txt(a.nr, a.name);
}

// The nine leg kinds as a choice; entry in/out (kind + 1).
int art_waehlen(std::int64_t titel_nr, std::int64_t& eintrag) {
  // The entries must follow the order of kArten, because callers take the chosen entry minus one
  // as the kind.
  return kzeichnen::wahl(titel_nr, "Schenkelart",
                         {{kArten[0].nr, kArten[0].name}, {kArten[1].nr, kArten[1].name},
                          {kArten[2].nr, kArten[2].name}, {kArten[3].nr, kArten[3].name},
                          {kArten[4].nr, kArten[4].name}, {kArten[5].nr, kArten[5].name},
                          {kArten[6].nr, kArten[6].name}, {kArten[7].nr, kArten[7].name},
                          {kArten[8].nr, kArten[8].name}},
                         eintrag);
}

double hakenlaenge(double dm, std::int64_t art) {
  // The status of STB_LHAK is not passed on; if it writes nothing the result is 0, which
  // schenkelwert would not accept as an answer.
  double l = 0.0;
  STB_LHAK(dm, art, l);
  return l;
}

bool gerade_linie(std::int64_t row) {
  kbew::LinienGeometrie l;
  // False also when the geometry cannot be determined, so a true result means a known, straight
  // line.
  return kbew::linie_geometrie(row, l) == 0 && !l.kreis();
}

// The load and output routines come in as pointers, so one helper serves shapes, extracts and
// marks. Output is skipped when loading fails.
int zeigen(std::int64_t row, int (*les)(const std::int64_t&), int (*aus)(const std::int64_t&)) {
  GDSG(row);
  return les(row) != 0 || aus(row) != 0 ? 1 : 0;
}

// Asks a leg value until its magnitude is at least 0.05; 0 answered.
int schenkelwert(std::int64_t nr, std::string_view text, double& v, double grenze) {
  for (;;) {
    if (kzeichnen::zahl(nr, text, v, -grenze, grenze, 3) != 0) return 1;
    // The magnitude is tested because the sign carries the hook direction: -0.2 is accepted, 0.04
    // is asked again. A cancelled prompt ends the loop with 1.
    if (std::fabs(v) >= 0.05) return 0;
    fehler(1358, "Schenkel zu klein");
  }
}

}  // namespace

void kstb::detail::bf_zuruecksetzen() { g = Gemerkt{}; }

void SCHENKELART_TEXT(const std::int64_t& art, char* text, std::int64_t laenge) {
  if (laenge <= 0) return;
  // The buffer is padded with blanks and gets no terminating zero. A name longer than laenge is
  // cut at that many bytes.
  std::memset(text, ' ', static_cast<std::size_t>(laenge));
  const std::string s = artname(art);
  std::memcpy(text, s.data(), std::min(s.size(), static_cast<std::size_t>(laenge)));
}

// Collects lines until the user cancels or all slots are full, then creates the shape from them.
// Cancelling is the normal way to finish, so the line count is judged only after the loop.
int BF_ADDIEREN() {
  if (CHECK(1) != 0) return 1;
  auto& z = kbew::BF_ZUSTAND;
  z.linie.fill(0);
  std::int64_t n = 0;
  while (n < kbew::kBfLinien) {
    std::int64_t row = 0, t = 0, id = 0, ob = 0, gr = 0;
    if (BSPICK(txt(1340, "picke Linie Nr.") + " " + std::to_string(n + 1), row, t, id, ob, gr) != 0) break;
    // Refused picks leave n alone, so the same line number is asked for again.
    if (CHECK_TYP(kdb::TYP_LINIE, kstb::detail::typ_von(row)) != 0) continue;
    const auto k = static_cast<std::size_t>(n);
    // Neighbouring lines must meet in a corner; slot n holds the line picked last, since slots
    // count from 1.
    if (n >= 1 && PARALLEL(z.linie[k], row) != 0) continue;
    // With lines A, B, A and a straight B, both corners would be the same point and the leg on B
    // would have no length. A curved B can meet A at two different points and is therefore let
    // through.
    if (n >= 2 && row == z.linie[k - 1] && gerade_linie(z.linie[k])) {
      fehler(1341, "nicht zulässig, da Schenkllänge = 0");
      continue;
    }
    z.linie[k + 1] = row;
    ++n;
  }
  // Each pair of neighbours gives one corner, and a leg needs two ends. Without end legs that
  // takes three lines; with a preset start or end leg, one corner and so two lines are enough.
  if (z.vor_anfang_art == 0 && z.vor_ende_art == 0) {
    if (n < 3) {
      fehler(1342, "mind. 3 Linien erforderlich");
      return 0;
    }
  } else if (n < 2) {
    fehler(1343, "mind. 2 Linien erforderlich");
    return 0;
  }
  z.linien = n;
  // Sets the layer preset to 600 while the shape is created; the destructor puts the old one back
  // on every return below.
  kstb::detail::Folie folie(600);
  std::int64_t row = 0;
  if (BFEIN(row) != 0) return 1;
  return BFLES(row) != 0 || BFAUS(row) != 0 ? 1 : 0;
}

// Entries 3 to 5 set display, counting and table placement and return from their own branch.
// Entries 1 and 2 share the code at the end, which asks for a leg kind and, where needed, its
// value.
int BF_VORBELEGEN() {
  auto& z = kbew::BF_ZUSTAND;
  std::int64_t w = g.vor_wahl;
  if (kzeichnen::wahl(1344, "Biegeform vorbelegen",
                      {{1345, "Anfangsschenkel"},
                       {1346, "Endschenkel"},
                       {3691, "Darstellung"},
                       {3457, "Zählweise BF ohne Bezug"},
                       {3094, "X-Längen"}},
                      w) != 0)
    return 0;
  g.vor_wahl = w;
  if (w == 3) {
    if (Q_JN(txt(3619, "BF ausrunden"), z.ausrunden) != 0) return 0;
    if (Q_JN(txt(3697, "BF in wahrer Dicke"), z.wahre_dicke) != 0) return 0;
    // Menu entries count from 1 and the state from 0, hence the plus one here and the minus one
    // when storing.
    std::int64_t d = z.kreisdarstellung + 1;
    if (kzeichnen::wahl(3701, "Darstellung der Biegeformkreise",
                        {{3694, "nur Kreis"}, {3695, "nur Füllung"}, {3696, "Kreis + Füllung"}}, d) != 0)
      return 0;
    z.kreisdarstellung = d - 1;
    for (std::int64_t t : {kdb::TYP_BIEGEFORM, kdb::TYP_BIEGEMATTE, kdb::TYP_AUSZUG, kdb::TYP_POSITION}) TYPSICHT(t);
    return 0;
  }
  if (w == 4) {
    std::int64_t m = SL_VORBELEGUNG.zaehlweise + 1;
    if (kzeichnen::wahl(3457, "Zählweise BF ohne Bezug",
                        {{3458, "Anzahl BF aufaddieren"}, {3459, "gleiche Anzahl an alle BF"}}, m) != 0)
      return 0;
    SL_VORBELEGUNG.zaehlweise = m - 1;
    // The counts are brought up to date under the new rule before AELEM is called.
    SL_ANZAHLEN_AKTUALISIEREN(1);
    return AELEM(4) != 0 ? 1 : 0;
  }
  if (w == 5) {
    std::int64_t p = z.xtab_lage + 1;
    if (kzeichnen::wahl(3107, "Platzierung der X-Längentabelle", {{3108, "relativ_zur_BF"}, {3109, "absolut"}}, p) !=
        0)
      return 0;
    const std::int64_t neu = p - 1;
    // Without this return, choosing the same placement again would shift the stored tables a
    // second time.
    if (neu == z.xtab_lage) return 0;
    z.xtab_lage = neu;
    for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
      if (E_FELD.typ(r) != kdb::TYP_BIEGEFORM || E_FELD.I(r, 9) <= 0) continue;
      if (BFLES(r) != 0 || BF_GEOMETRIE(r) != 0) continue;
      // Converts the stored table corner between an offset and plan coordinates. With the first
      // point at (10, 5), the offset (1, 2) becomes (11, 7), and switching back subtracts the
      // point again.
      const double s = neu == 1 ? 1.0 : -1.0;
      z.x[2] += s * z.px[1];
      z.x[3] += s * z.py[1];
      // BFEIN takes its row by reference; the copy keeps the loop counter out of its reach.
      std::int64_t row = r;
      BFEIN(row);
    }
    return 0;
  }
  // Start or end leg.
  std::int64_t e = g.vor_art;
  if (art_waehlen(1347, e) != 0) return 0;
  g.vor_art = e;
  const std::int64_t art = e - 1;
  // Kinds that ask for no value keep 0.05, the smallest magnitude schenkelwert accepts.
  double v = 0.05;
  const double dm = SL_VORBELEGUNG.durchmesser;
  if (art == kbew::SA_FESTE_LAENGE || art == kbew::SA_GERADE) {
    // Shown as a hint only; the prompt itself starts from the length entered last time.
    info(txt(1394, "Vorschlag als Mindestlänge =") + " " + zahltext(hakenlaenge(dm, 0), 2));
    v = g.vor_laenge;
    if (schenkelwert(1353, "Schenkellänge (m)", v, 20.0) != 0) return 0;
    g.vor_laenge = v;
  } else if (kbew::ist_haken(art)) {
    // Hooks start from the length computed for the preset diameter, not from the last input, so a
    // changed diameter changes the proposal.
    v = hakenlaenge(dm, kbew::hakenart(art));
    info(txt(1354, "Vorschlag nach Norm für vorbelegten dm !"));
    const bool buegel = art == kbew::SA_BUEGELHAKEN_90 || art == kbew::SA_STUETZENBUEGELHAKEN_90;
    if (schenkelwert(buegel ? 1355 : 1357, "Hakenlänge (m)", v, 20.0) != 0) return 0;
  }
  if (w == 1) {
    z.vor_anfang_art = art;
    z.vor_anfang_wert = v;
  } else {
    z.vor_ende_art = art;
    z.vor_ende_wert = v;
  }
  return 0;
}

namespace {

// The X-lengths of the shape in the state (entry 6); 0 answered, 2
// cancelled.
int xlaengen(std::int64_t bf) {
  auto& z = kbew::BF_ZUSTAND;
  // Layout of x: 1 count, 2 and 3 table corner, 4 laying length, 5 spacing, 6 to 9 leg numbers, 10
  // to 13 start lengths, 14 to 17 end lengths. All are doubles, so the count is rounded and
  // limited to four.
  std::int64_t n = std::clamp<std::int64_t>(std::llround(z.x[1]), 0, 4);
  if (kzeichnen::ganzzahl(1379, "Anzahl x-Längen", n, 0, 4) != 0) return 2;
  if (n == 0) {
    // Only the count is cleared; the other values stay and serve as proposals when X-lengths are
    // switched on again.
    z.x[1] = 0.0;
    return 0;
  }
  double abstand = z.x[5], laenge = z.x[4];
  std::int64_t vorhanden = 0;
  // A shape with a schedule position can take spacing and length from its laying elements. The
  // user is asked only when none are reported (0); for -1 a message appears and the values at hand
  // are used.
  if (E_FELD.I(bf, 7) >= 1) POS_VERLEGUNG(E_FELD.I(bf, 7), abstand, laenge, vorhanden);
  if (vorhanden == -1) fehler(1380, "Mehrere VL/VF mit versch. Abständen/Längen vorhanden !");
  if (vorhanden == 0) {
    if (abstand == 0.0) abstand = 0.3;
    if (laenge < 0.01) laenge = 3.0;
    if (kzeichnen::zahl(1381, "Abstand(+)/Anzahl(-)", abstand, -100000.0, 100000.0, 3) != 0) return 2;
    if (kzeichnen::zahl(1382, "Velegelänge (m)", laenge, 0.01, 1000.0, 3) != 0) return 2;
  }
  // Input goes into a copy that reaches the state at the very end, so cancelling in the middle
  // leaves the previous X-lengths complete.
  double x[kbew::kXWerte + 1]{};
  std::copy(z.x.begin(), z.x.end(), x);
  const std::int64_t az = E_FELD.I(E_FELD.I(bf, 4), 2);
  std::int64_t gewaehlt[5]{};
  for (std::int64_t k = 1; k <= n; ++k) {
    std::int64_t row = 0, t = 0, id = 0, ob = 0, gr = 0;
    double px = 0.0, py = 0.0;
    for (;;) {
      INILOC_PICK(px, py);
      if (BSPICKLC(txt(1383, "Biegeform/Auszugschenkel picken"), row, t, id, ob, gr, px, py, 1) != 0) return 2;
      // A leg may be picked on the shape itself or on its extract; without an extract (az 0 or
      // less) only the shape counts.
      if (row != bf && (az <= 0 || row != az)) {
        fehler(1384, "falsches Element");
        continue;
      }
      t = kstb::detail::typ_von(row);
      if (t != kdb::TYP_BIEGEFORM && t != kdb::TYP_AUSZUG) {
        fehler(1385, "falsches Element");
        continue;
      }
      if (id < 1) {
        fehler(1386, "Das ist kein Biegeformschenkel");
        continue;
      }
      // Searches only the legs chosen so far, 1 to k - 1; gewaehlt + k is the end position and
      // means not found. A leg may appear in the table once.
      if (std::find(gewaehlt + 1, gewaehlt + k, id) != gewaehlt + k) {
        fehler(1387, "Schenkel identisch");
        continue;
      }
      break;
    }
    gewaehlt[k] = id;
    const auto i = static_cast<std::size_t>(k);
    // Proposals come from the same table slot, whichever leg was picked; unset slots start with
    // 1.0 and 2.0.
    double a = z.x[9 + i] > 0.0 ? z.x[9 + i] : 1.0, b = z.x[13 + i] > 0.0 ? z.x[13 + i] : 2.0;
    if (kzeichnen::zahl(1388, "Anfangslänge Schenkel (m)", a, 0.01, 100.0, 3) != 0) return 2;
    if (kzeichnen::zahl(1389, "Endlänge Schenkel (m)", b, 0.01, 100.0, 3) != 0) return 2;
    x[5 + i] = static_cast<double>(id);
    x[9 + i] = a;
    x[13 + i] = b;
  }
  const double x1 = z.px[1], y1 = z.py[1];
  // The corner is picked in plan coordinates, so a relative one gets the shape's first point added
  // here and subtracted again before storing.
  double tx = z.xtab_lage == 1 ? x[2] : x[2] + x1, ty = z.xtab_lage == 1 ? x[3] : x[3] + y1;
  std::int64_t pkt = 0;
  if (BSPKT(txt(1390, "Linker oberer Eckpunkt der Tabelle"), tx, ty, pkt, x1, y1, 1) != 0) return 2;
  x[1] = static_cast<double>(n);
  x[2] = z.xtab_lage == 1 ? tx : tx - x1;
  x[3] = z.xtab_lage == 1 ? ty : ty - y1;
  x[4] = laenge;
  x[5] = abstand;
  // Leg numbers left over from a longer table are cleared.
  for (std::int64_t k = n + 1; k <= 4; ++k) x[5 + k] = 0.0;
  std::copy(x, x + kbew::kXWerte + 1, z.x.begin());
  return 0;
}

// Picks the line of the shape to replace and its new line; 0 done, 2
// cancelled.
int linie_tauschen() {
  auto& z = kbew::BF_ZUSTAND;
  std::int64_t alt = 0, t = 0, id = 0, ob = 0, gr = 0, k = 0;
  for (;;) {
    if (BSPICK(txt(1375, "alte_Linie"), alt, t, id, ob, gr) != 0) return 2;
    if (CHECK_TYP(kdb::TYP_LINIE, kstb::detail::typ_von(alt)) != 0) continue;
    // Leaves k at the first slot holding the line, or at linien + 1 when there is none. If a line
    // occurs twice, just its first slot is exchanged.
    for (k = 1; k <= z.linien; ++k)
      if (z.linie[static_cast<std::size_t>(k)] == alt) break;
    if (k <= z.linien) break;
    fehler(1376, "Linie gehört nicht zur Biegeform");
  }
  std::int64_t neu = 0;
  for (;;) {
    if (BSPICK(txt(1377, "neue_Linie"), neu, t, id, ob, gr) != 0) return 2;
    if (CHECK_TYP(kdb::TYP_LINIE, kstb::detail::typ_von(neu)) != 0) continue;
    // The new line must form a corner with each neighbour it has; the first and last slot have
    // only one.
    if (k > 1 && PARALLEL(z.linie[static_cast<std::size_t>(k - 1)], neu) != 0) continue;
    if (k < z.linien && PARALLEL(neu, z.linie[static_cast<std::size_t>(k + 1)]) != 0) continue;
    break;
  }
  z.linie[static_cast<std::size_t>(k)] = neu;
  // The shape gives up one use of the old line and takes one of the new, which keeps the use
  // counts in step.
  LIBEZZAHL(alt, -1);
  LIBEZZAHL(neu, 1);
  return 0;
}

}  // namespace

// Changes one property of a picked shape: load it, find out which end is meant, alter the state or
// a field, write it back, then redraw the shape and the extract and mark attached to it.
// Cancelling a dialogue returns 0 before anything is written to the shape.
int BF_AENDERN() {
  if (CHECK(1) != 0) return 1;
  auto& z = kbew::BF_ZUSTAND;
  double px = 0.0, py = 0.0;
  INILOC_PICK(px, py);
  std::int64_t bf = 0, t = 0, id = 0, ob = 0, gr = 0;
  for (;;) {
    std::int64_t row = 0;
    if (BSPICKLC(txt(1359, "Biegeform/Auszug picken"), row, t, id, ob, gr, px, py, 1) != 0) return 0;
    t = kstb::detail::typ_von(row);
    if (t == kdb::TYP_BIEGEFORM || t == kdb::TYP_BIEGEMATTE) {
      bf = row;
      break;
    }
    // An extract names its shape in column 11, so picking either one leads to the same shape.
    if (t == kdb::TYP_AUSZUG && kstb::detail::typ_von(E_FELD.I(row, 11)) != 0) {
      bf = E_FELD.I(row, 11);
      break;
    }
    fehler(1360, "nur BF oder AZ zulässig");
  }
  if (BFLES(bf) != 0 || BF_GEOMETRIE(bf) != 0) return 1;
  // Kept from before the change, because the position mark's leg number is corrected further down
  // by comparing with these.
  const std::int64_t alt_anfang = z.anfang_art, alt_ende = z.ende_art, alt_n = z.n;
  const std::int64_t schenkel = z.n - 1;
  // Legs up to h belong to the start, later ones to the end: with five legs h is 2, so leg 3 means
  // the end.
  std::int64_t h = schenkel >= 2 ? schenkel / 2 : 0;
  if (h < 1) {
    const double d1 = std::hypot(px - z.px[1], py - z.py[1]);
    const auto n = static_cast<std::size_t>(std::max<std::int64_t>(z.n, 1));
    const double d2 = std::hypot(px - z.px[n], py - z.py[n]);
    // A single leg cannot be split by number, so the pick point decides. Nearer the first point h
    // is 1 and leg 1 means the start; otherwise h is 0 and it means the end.
    h = d1 <= d2 ? 1 : 0;
  }
  const bool ende = id > h;
  info(txt(1345, "Anfangsschenkel") + " " + artname(z.anfang_art) + " " + zahltext(z.anfang_wert, 3) + " " +
       txt(1346, "Endschenkel") + " " + artname(z.ende_art) + " " + zahltext(z.ende_wert, 3));
  std::int64_t w = g.aend_wahl;
  if (kzeichnen::wahl(1361, "BF ändern",
                      {{1362, "Hakenart"},
                       {1363, "Hakenlänge"},
                       {1364, "Hakenrichtung"},
                       {1365, "Bezugslinie"},
                       {1366, "Hakenart+Hakenlänge"},
                       {1367, "X-Länge"},
                       {3711, "Biegerollendurchmesser"}},
                      w) != 0)
    return 0;
  g.aend_wahl = w;
  const std::int64_t r2 = E_FELD.I(bf, 4);
  bool speichern = true;
  if (w == 7) {
    double f = g.dornfaktor;
    if (kzeichnen::zahl(3712, "Faktor D_br", f, 0.0, 30.0, 3) != 0) return 0;
    g.dornfaktor = f;
    // The factor goes straight into the second row, so BFEIN is skipped, and the reload in zeigen
    // brings it into effect.
    E_FELD.I(r2, 13) = std::bit_cast<std::int64_t>(f);
    speichern = false;
  } else if (w == 4) {
    if (linie_tauschen() != 0) return 0;
  } else {
    std::int64_t art = ende ? z.ende_art : z.anfang_art;
    double wert = ende ? z.ende_wert : z.anfang_wert;
    if (w == 1 || w == 5) {
      std::int64_t e = g.aend_art;
      if (art_waehlen(1368, e) != 0) return 0;
      g.aend_art = e;
      art = e - 1;
    }
    if (w == 2 || w == 5) {
      double v = wert;
      if (kbew::ist_haken(g.aend_art - 1)) {
        v = hakenlaenge(z.dm, kbew::hakenart(g.aend_art - 1));
        info(txt(1356, "Vorschlag nach DIN für vorhandenen dm !"));
      }
      if (schenkelwert(1374, "Schenkellänge (m)", v, 50.0) != 0) return 0;
      // Only the magnitude is taken from the input, so the direction stays: entering 0.3 for a
      // hook stored as -0.2 gives -0.3.
      wert = std::fabs(v) * (wert < 0.0 ? -1.0 : 1.0);
    }
    // The direction is held in the sign alone, so turning a hook means negating its value.
    if (w == 3) wert = -wert;
    if (w == 6) {
      // xlaengen has already put its result into the state, so the leg kind and value are left as
      // they are.
      if (xlaengen(bf) != 0) return 0;
    } else if (ende) {
      z.ende_art = art;
      z.ende_wert = wert;
    } else {
      z.anfang_art = art;
      z.anfang_wert = wert;
    }
    // Two lines have one corner and without an end leg no length. Returning before BFEIN leaves
    // the stored shape as it was.
    if (z.linien < 3 && z.anfang_art == 0 && z.ende_art == 0) {
      fehler(1378, "unzulässig, da Länge = 0!");
      return 1;
    }
  }
  if (speichern) {
    std::int64_t row = bf;
    if (BFEIN(row) != 0) return 1;
  }
  // Loads the shape again after the write, so the point count read next is the new one.
  if (zeigen(bf, BFLES, BFAUS) != 0) return 1;
  const std::int64_t neu_n = z.n;
  const std::int64_t az = E_FELD.I(r2, 2), pz = E_FELD.I(r2, 3);
  if (kstb::detail::typ_von(az) == kdb::TYP_AUSZUG && zeigen(az, AZLES, AZAUS) != 0) return 1;
  if (kstb::detail::typ_von(pz) == kdb::TYP_POSITION) {
    // A reference into the mark's row: changes to k are stored at once and picked up when the mark
    // is reloaded.
    std::int64_t& k = E_FELD.I(pz, 8);
    // A leg added or removed at the start renumbers all that follow. If the points go from 4 to 5,
    // a mark on leg 2 moves to 3 and so stays on the same piece of the bar; in the other direction
    // it never drops below 1.
    if (z.anfang_art != alt_anfang) {
      if (neu_n > alt_n) ++k;
      if (neu_n < alt_n) k = std::max<std::int64_t>(k - 1, 1);
    }
    // The mark moves down only when its own leg is gone, onto the last leg.
    if (z.ende_art != alt_ende && k >= neu_n) k = std::max<std::int64_t>(neu_n - 1, 1);
    if (zeigen(pz, PZLES, PZAUS) != 0) return 1;
  }
  // A bent mesh with a position also appears in the mesh list, so that position is updated there
  // if the service is set; AELEM runs either way.
  if (E_FELD.typ(bf) == kdb::TYP_BIEGEMATTE && E_FELD.I(bf, 7) >= 1) {
    if (kdb::svc.ml_pos_pflege) kdb::svc.ml_pos_pflege(1, E_FELD.I(bf, 7), CBIT.neuzeichnen);
    if (AELEM(4) != 0) return 1;
  }
  return 0;
}

// ---------------------------------------------------------------------------

kstb::detail::Folie::Folie(std::int64_t neu) {
  // Reads the current layer preset before replacing it, so that the destructor can restore it;
  // nested guards unwind in the right order.
  QV_FOLIE(alt_);
  FOLIEVOR(0, neu);
}

kstb::detail::Folie::~Folie() { FOLIEVOR(0, alt_); }

std::int64_t kstb::detail::typ_von(std::int64_t row) {
  // Returns 0 for rows outside the used range, so callers can compare the type of an unchecked
  // link directly.
  return row >= 1 && row <= E_FELD.anzahl && E_FELD.in_use_range(row) ? E_FELD.typ(row) : 0;
}

void kstb::stabbefehle_zuruecksetzen() {
  detail::bf_zuruecksetzen();
  detail::az_zuruecksetzen();
  detail::pz_zuruecksetzen();
  detail::vl_zuruecksetzen();
  detail::vf_zuruecksetzen();
}
