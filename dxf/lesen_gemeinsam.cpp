// The entity dispatch, the reading of one block, the common entity groups
// (layer, line type, colour, lineweight, space, extrusion) with their
// mappings, the look-ups of styles and blocks, and the point transforms from
// object coordinates over the block insertion into the plan.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "core/base/fixtext.h"
#include "core/base/geom2d.h"
#include "core/base/textsearch.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "core/system/errorfile.h"
#include "dialogue/meldezeile.h"
#include "dialogue/punkte.h"
#include "dxf/gruppen.h"
#include "dxf/lesen.h"
#include "graphics/farben.h"

namespace {

using kdxf::Gruppe;

using Leser = int (*)(Gruppe&);
// One row of the dispatch that DXFI_ENTITIES searches. The element flag feeds the element count
// kept for a block while it is defined. An entity counts as one there however many elements its
// reader makes, so the sizes worked out from it are lower bounds.
struct Eintrag {
  const char* name;
  Leser leser;        // nullptr: passed over
  const char* fehler;  // message when the reader fails (nullptr: none)
  bool element;        // makes at least one element row (INSERT: its block's)
};

// In the order of comparison; a name is recognised by its leading
// characters.
const Eintrag kEntitaeten[] = {
    {"POINT", &DXFI_POINT, nullptr, true},
    {"LINE", &DXFI_LINE, "error in line", true},
    {"SOLID", &DXFI_SOLID, "error in solid", true},
    {"CIRCLE", &DXFI_CIRCLE, "error in circle", true},
    {"ARC", &DXFI_ARC, "error in arc", true},
    {"ELLIPSE", &DXFI_ELLIPSE, "error in ellipse", true},
    {"TEXT", &DXFI_TEXT, "error in text", true},
    {"MTEXT", &DXFI_MTEXT, "error in mtext", true},
    {"ATTDEF", &DXFI_ATTDEF, "error in attdef", false},  // none inside blocks
    {"INSERT", &DXFI_INSERT, "error in insert", false},
    {"POLYLINE", &DXFI_POLYLINE, "error in polyline", true},
    {"LWPOLYLINE", &DXFI_LWPOLYLINE, "error in lwpolyline", true},
    {"HATCH", &DXFI_HATCH, "error in hatch", true},
    {"DIMENSION", &DXFI_DIMENSION, "error in dimension", true},
};

// Room kept in the plan when an import stops for want of it: more than the
// largest entity takes whose size is not asked first (a HATCH of 4000
// points), and room to work on.
constexpr std::int64_t kReserveZeilen = 1000;
constexpr std::int64_t kReservePunkte = 5000;
// No caller states a need for text lines, so platz compares this reserve alone with the free ones.
constexpr std::int64_t kReserveTexte = 100;
// Entities beyond the plan's range named one by one; the others counted.
constexpr std::int64_t kGenannt = 10;
}  // namespace

// Reads its first group itself, so the line counter must stand before the first entity. Each
// reader returns with g on the next group of code 0, and the loop tests that group without reading
// again. A return of 0 leaves the closing ENDBLK, ENDSEC or EOF in g, where DXFI_BLOCK looks at
// it.
int DXFI_ENTITIES(Gruppe& g) {
  auto& z = kdxf::LESEZUSTAND;
  if (DXFI_READ(g) != 0) return 1;
  for (;;) {
    if (kdxf::abbruch()) return 1;
    if (g.code != 0) {
      if (DXFI_READ(g) != 0) return 1;
      continue;
    }
    if (g.ist("ENDBLK") || g.ist("ENDSEC") || g.ist("EOF")) return 0;
    const Eintrag* e = nullptr;
    for (const auto& k : kEntitaeten)
      if (g.ist(k.name)) {
        e = &k;
        break;
      }
    // An entity without a reader loses its head here; its other groups then run through the branch
    // for nonzero codes until the next entity begins.
    if (e == nullptr) {
      if (DXFI_READ(g) != 0) return 1;
      continue;
    }
    // benannt quotes this line in messages. It has to be noted before the reader moves the counter
    // on.
    z.entitaet_zeile = DXF_ZEILENZAEHLER;
    // A mark left by an earlier entity's points would otherwise leave out this one.
    z.ausserhalb = false;
    const bool definition = DXF_IN_BLOCKS == 1 && !DXF_BLOCK_TABELLE.empty();
    // Every entity that may make elements finds the plan's reserve free.
    if (DXF_IN_BLOCKS != 1 && !kdxf::platz(0, 0, kdxf::benannt(e->name) + ": kein Platz mehr"))
      return 1;
    if (e->leser(g) != 0) {
      // When the plan is full, platz has already written its messages, so the failure is passed up
      // without another one.
      if (e->fehler != nullptr && !z.voll) {
        const std::string t = kbase::pad(e->fehler, 80);
        OUT24I(0, t);
        GKSTERR("dxfi_entities: ", t);
      }
      return 1;
    }
    // lage_lesen is what the latest layer look-up left behind. Entities on a layer that is not
    // read make nothing later and must not swell the block's size.
    if (definition && e->element && z.lage_lesen != 0) ++DXF_BLOCK_TABELLE.back().elemente;
  }
}

// Reads one block from the line counter on: first its header groups, then its entities through
// DXFI_ENTITIES. The caller sets the counter to the block's start and puts it back afterwards. The
// block values and the base point are restored on every way out, because blocks nest and the
// surrounding one goes on with its own.
int DXFI_BLOCK(Gruppe& g) {
  auto& z = kdxf::LESEZUSTAND;
  const bool war_im_block = z.im_block;
  const kdxf::Punkt3 basis_alt = z.einfuegung.basis;
  const std::int64_t farbe_alt = z.blockfarbe, breite_alt = z.blockbreite, typ_alt = z.blocktyp;
  auto zurueck = [&] {
    z.im_block = war_im_block;
    z.einfuegung.basis = basis_alt;
    z.blockfarbe = farbe_alt;
    z.blockbreite = breite_alt;
    z.blocktyp = typ_alt;
  };
  z.im_block = true;
  z.einfuegung.basis = {};
  // The block starts from the values of the reference that draws it; a value not above 0 becomes
  // 1.
  std::int64_t farbe = z.blockfarbe > 0 ? z.blockfarbe : 1;
  std::int64_t breite = z.blockbreite > 0 ? z.blockbreite : 1;
  std::int64_t typ = z.blocktyp > 0 ? z.blocktyp : 1;
  kdxf::Punkt3 basis;
  const bool definition = DXF_IN_BLOCKS == 1 && !DXF_BLOCK_TABELLE.empty();
  bool lesen = true;
  for (;;) {
    if (lesen && (DXFI_READ(g) != 0 || kdxf::abbruch())) {
      zurueck();
      return 1;
    }
    // Reading is skipped for one turn only, after DXFI_ENTITIES has left an unused group in g.
    lesen = true;
    if (g.code == 0) {
      if (g.ist("ENDBLK")) {
        OBJEND();
        zurueck();
        return 0;
      }
      if (g.ist("EOF") || g.ist("ENDSEC")) {  // the block is not closed
        zurueck();
        return 1;
      }
      // The block's first entity: its values hold for the entities.
      z.einfuegung.basis = basis;
      // The header's values come into force only now. Until here a layer "0", colour 0 or BYBLOCK
      // in the header had to find the values of the surrounding reference: with blockfarbe 5
      // outside, a header colour 0 gives 5.
      z.blockfarbe = farbe;
      z.blockbreite = breite;
      z.blocktyp = typ;
      // A group is two lines, code and value. DXFI_ENTITIES reads its first group itself, so the
      // entity's head just read must be given back or the block's first entity would be lost.
      DXF_ZEILENZAEHLER -= 2;
      if (DXFI_ENTITIES(g) != 0) {
        zurueck();
        return 1;
      }
      // g now holds ENDBLK, ENDSEC or EOF; reading on would lose it and run past the block's end.
      lesen = false;
      continue;
    }
    switch (g.code) {
      case 2:
        if (definition) DXF_BLOCK_TABELLE.back().name = g.text.substr(0, 80);
        break;
      case 3:
        if (definition) DXF_BLOCK_TABELLE.back().name2 = g.text.substr(0, 80);
        break;
      case 8:
        // While blocks are being defined the layer is just noted; outside that it is looked up and
        // sets the three values.
        if (definition) DXF_BLOCK_TABELLE.back().lage = g.text.substr(0, 50);
        else DXFI_LAYER(g.text, farbe, typ, breite);
        break;
      case 6: typ = DXFI_LTYP(g.text); break;
      case 62: farbe = DXFI_ACI(g.ganz); break;
      case 370: breite = DXFI_LINEWEIGHT(g.ganz); break;
      case 10: basis.x = g.reell; break;
      case 20: basis.y = g.reell; break;
      case 30: basis.z = g.reell; break;
      case 67: z.bereich = g.ganz; break;
      default: break;
    }
  }
}

// Besides the three values it returns, this sets lage_lesen and may switch the current FOLIE, so
// calling it has an effect on what is made afterwards.
void DXFI_LAYER(std::string_view name, std::int64_t& farbe, std::int64_t& typ, std::int64_t& breite) {
  auto& z = kdxf::LESEZUSTAND;
  const std::string n(kbase::trim_right(name.substr(0, std::min<std::size_t>(name.size(), 50))));
  z.lage_lesen = 1;
  // Only the layer named "0" stands for the block's values.
  if (n == "0") {
    // The current FOLIE stays as it is here, and whether the layer is read is inherited from the
    // block reference.
    farbe = z.blockfarbe;
    typ = z.blocktyp;
    breite = z.blockbreite;
    z.lage_lesen = z.blocklesen;
    return;
  }
  std::int64_t folie = 0;
  const kdxf::Lagen* gefunden = nullptr;
  for (const auto& l : DXF_LAYER_TABELLE)
    if (kbase::trim_right(l.name) == n) {
      gefunden = &l;
      break;
    }
  if (gefunden != nullptr) {
    farbe = DXFI_ACI(gefunden->farbe);
    typ = DXFI_LTYP(gefunden->linientyp);
    breite = DXFI_LINEWEIGHT(gefunden->gewicht);
    folie = gefunden->folie;
    z.lage_lesen = gefunden->lesen;
  } else {
    // A layer missing from the table gets 1 for all three values and the FOLIE of the table's
    // first layer, or the start value when the table is empty.
    farbe = typ = breite = 1;
    folie = DXF_LAYER_TABELLE.empty() ? DXF_STARTFOLIE : DXF_LAYER_TABELLE.front().folie;
  }
  // FOLIEVOR is called just on a change; a number of 0 or less leaves the current one in force.
  if (folie > 0 && folie != DXF_AKTUELLE_FOLIE) {
    DXF_AKTUELLE_FOLIE = folie;
    FOLIEVOR(0, folie);
  }
}

// Turns a file colour number into the program colour nearest to it in red, green and blue. Colour
// 0 means "by block" and takes the value of the block in force.
std::int64_t DXFI_ACI(std::int64_t aci) {
  if (aci == 256) return 1;
  if (aci == 0) return kdxf::LESEZUSTAND.blockfarbe;
  if (ACI_TABELLE.anzahl < 1) return 1;
  // The sign is dropped, so -7 is looked up as 7. INT64_MIN has no positive counterpart and is
  // replaced before the negation could overflow; the clamp then brings it to the last table entry.
  std::int64_t n = aci < 0 ? (aci == INT64_MIN ? INT64_MAX : -aci) : aci;
  n = std::clamp<std::int64_t>(n, 1, ACI_TABELLE.anzahl);
  double r = ACI_TABELLE.rot[std::size_t(n)], gr = ACI_TABELLE.gruen[std::size_t(n)],
         b = ACI_TABELLE.blau[std::size_t(n)];
  constexpr double kSchwarz = 10.0 / 255.0;
  // Near black is matched as white: (0, 0, 0) is compared as (1, 1, 1). All three parts must lie
  // below the limit, so a dark blue keeps its colour.
  if (r < kSchwarz && gr < kSchwarz && b < kSchwarz) r = gr = b = 1.0;
  double best = 999.0;
  std::int64_t farbe = 1;
  for (std::int64_t k = 1; k <= kBenutzerfarben; ++k) {
    std::int64_t R = 0, G = 0, B = 0;
    FARBRGB(k, R, G, B);
    if (R < 0 || G < 0 || B < 0) continue;
    const double d = std::fabs(r - R / 255.0) + std::fabs(gr - G / 255.0) + std::fabs(b - B / 255.0);
    // With equal distances the lower number wins. If no program colour has usable parts, 1
    // remains.
    if (d < best) {
      best = d;
      farbe = k;
    }
  }
  return farbe;
}

// Finds the width digit from 1 to 9 whose entry in CIIVOR.WF is nearest. The file gives
// hundredths, so 25 is compared as 0.25; of two equally near widths the lower digit is kept.
std::int64_t DXFI_LINEWEIGHT(std::int64_t gewicht) {
  if (gewicht == 0) return kdxf::LESEZUSTAND.blockbreite;
  const double w = std::fabs(static_cast<double>(gewicht)) / 100.0;
  std::int64_t ziffer = 1;
  double best = std::min(std::fabs(CIIVOR.WF[1] - w), 99999.0);
  for (std::size_t d = 2; d <= 9; ++d) {
    const double a = std::fabs(CIIVOR.WF[d] - w);
    if (a < best) {
      best = a;
      ziffer = static_cast<std::int64_t>(d);
    }
  }
  return ziffer;
}

// Three steps in fixed order: BYBLOCK, then the file's own line type table, then the list of known
// names. The table is compared in the file's spelling, the list in capitals, so "Dashed" without a
// table entry still gives 2.
std::int64_t DXFI_LTYP(std::string_view name) {
  std::string gross(name.substr(0, std::min<std::size_t>(name.size(), 40)));
  UPCHAR(gross, 1, static_cast<std::int64_t>(gross.size()));
  if (gross.compare(0, 7, "BYBLOCK") == 0) return kdxf::LESEZUSTAND.blocktyp;
  const std::string_view n = kbase::trim_right(name.substr(0, std::min<std::size_t>(name.size(), 40)));
  for (const auto& t : DXF_LTYPE_TABELLE)
    if (kbase::trim_right(t.name) == n) {
      // An entry without a program type ends the table search, but the name still gets its chance
      // in the list below.
      if (t.programm > 0) return t.programm;
      break;
    }
  static const struct {
    std::int64_t typ;
    const char* namen[7];
  } kNamen[] = {
      {2, {"GESTRICHELT", "HIDDEN", "DASHED", "ACAD_ISO02W100"}},
      {3, {"PUNKT", "DOT", "ACAD_ISO07W100", "DOTTED"}},
      {4, {"STRICHPUNKT", "BORDER", "BORDERX2", "DASHDOT", "DASHDOTX2", "ACAD_ISO04W100"}},
      {5, {"GETRENNT", "DIVIDE", "DIVIDEX2", "ACAD_ISO05W100"}},
      {6, {"VERDECKT", "VERDECKT2", "DASHED2", "HIDDEN2"}},
      {7, {"MITTE", "BORDER2", "DASHDOT2", "ACAD_ISO10W100"}},
      {8, {"DIVIDE2", "ACAD_ISO12W100"}},
      {9, {"DOT2"}},
      {10, {"DOTX2"}},
      {11, {"ACAD_ISO06W100"}},
      {12, {"ACAD_ISO14W100"}},
      {13, {"ACAD_ISO13W100"}},
      {14, {"ACAD_ISO15W100"}},
      {16, {"HIDDENX2", "DASHEDX2", "ACAD_ISO03W100"}},
      {17, {"ACAD_ISO11W100"}},
      {18, {"CENTER2"}},
      {19, {"CENTER", "ACAD_ISO08W100"}},
      {20, {"CENTERX2"}},
      {21, {"PHANTOM2"}},
      {22, {"PHANTOM", "ACAD_ISO09W100"}},
      {23, {"PHANTOMX2"}},
  };
  const std::string_view g = kbase::trim_right(gross);
  for (const auto& r : kNamen)
    for (const char* k : r.namen)
      if (k != nullptr && g == k) return r.typ;
  return 1;
}

void DXFI_STYLENAME(std::string_view name, std::string& font, double& hoehe) {
  const std::string_view n = kbase::trim_right(name.substr(0, std::min<std::size_t>(name.size(), 32)));
  for (const auto& s : DXF_STYLE_TABELLE)
    if (kbase::trim_right(s.name) == n) {
      font = s.font;
      hoehe = s.hoehe;
      return;
    }
  font = "V_Line";
  hoehe = 0.0025;
}

// Returns the line where the block starts, or 0 when there is none; block_zeichnen draws nothing
// for 0.
std::int64_t DXFI_BLOCKNAME(std::string_view name) {
  const kdxf::Block* b = kdxf::block_suchen(name);
  return b == nullptr ? 0 : b->start;
}

namespace kdxf {

namespace {
// The block names beside the table: the name (trailing blanks cut) of the
// first block of every name among the entries [0, erfasst). The blocks are
// only appended, each named in its header before any reference is read,
// so the entries are taken in as they come.
struct Blockindex {
  std::unordered_map<std::string, std::size_t> erster;
  std::size_t erfasst = 0;
};
Blockindex g_blockindex;
}  // namespace

// Table and index must be emptied together. If a table of 5 blocks were cleared alone and refilled
// with 6 before the next search, the size test in block_suchen would see no shrinking, and old
// names would lead to the wrong blocks.
void bloecke_leeren() {
  DXF_BLOCK_TABELLE.clear();
  g_blockindex = {};
}

// The pointer leads into DXF_BLOCK_TABELLE itself and must not be used after the table is cleared.
Block* block_suchen(std::string_view name) {
  // Names match exactly (a name AB does not find a block ABC); the first
  // block of a name counts.
  const std::string_view n = kbase::trim_right(name);
  if (n.empty()) return nullptr;
  auto& t = DXF_BLOCK_TABELLE;
  auto& x = g_blockindex;
  if (x.erfasst > t.size()) x = {};
  // Only entries added since the last search are taken in; emplace leaves a name already present
  // untouched, which keeps the first block.
  for (; x.erfasst < t.size(); ++x.erfasst) x.erster.emplace(kbase::trim_right(t[x.erfasst].name), x.erfasst);
  const auto e = x.erster.find(std::string(n));
  return e == x.erster.end() ? nullptr : &t[e->second];
}

namespace {
// Counts the elements one copy of the block makes, nested blocks included. With 3 elements of its
// own and 10 copies of a block of 4, the result is 3 + 10 * 4 = 43. A value of 0 or more in
// b.umfang is a finished result and is reused, so a block referenced from many places is worked
// out once.
std::int64_t umfang(Block& b, std::int64_t tiefe) {
  if (b.umfang >= 0) return b.umfang;
  if (b.umfang == -2 || tiefe > kBlocktiefe) return 0;  // inserts itself, or too deep to be read
  // Marks the block as being counted; meeting it again further down adds 0 instead of recursing
  // without end.
  b.umfang = -2;
  std::int64_t n = std::min(b.elemente, kUnbegrenzt);
  for (const auto& [name, kopien] : b.einfuegungen)
    if (Block* u = block_suchen(name); u != nullptr)
      n = std::min(n + mal(kopien, umfang(*u, tiefe + 1)), kUnbegrenzt);
  b.umfang = n;
  return n;
}
}  // namespace

std::int64_t block_umfang(Block& b) { return umfang(b, 1); }

std::string benannt(std::string_view entitaet) {
  return std::string(entitaet) + " in Zeile " + std::to_string(LESEZUSTAND.entitaet_zeile);
}

// The caller keeps the counter between calls. With 12 entities left out, ten are named, the
// eleventh brings the closing notice and the twelfth is merely counted.
void auslassen(std::string_view entitaet, std::int64_t& anzahl, std::string_view grund, std::string_view weitere) {
  ++anzahl;
  if (anzahl <= kGenannt) {
    const std::string t = benannt(entitaet) + ": " + std::string(grund) + ", ausgelassen";
    OUT24I(0, t);
    GKSTERR("dxfin: ", t);
  }
  if (anzahl == kGenannt + 1) OUT24I(0, weitere);
}

void bereich_pruefen(double x, double y) {
  // Written as a negated "within" so that a NaN, for which every comparison is false, counts as
  // outside too.
  if (!(std::fabs(x) <= kdialog::kKoordinatenGrenze && std::fabs(y) <= kdialog::kKoordinatenGrenze))
    LESEZUSTAND.ausserhalb = true;
}

// Asked once after all points of an entity are converted, so several points outside still count as
// one entity. The mark is cleared on the way, and the readers return 0 so that the import goes on.
bool ausserhalb(std::string_view entitaet) {
  auto& z = LESEZUSTAND;
  if (!z.ausserhalb) return false;
  z.ausserhalb = false;
  auslassen(entitaet, z.abgewiesen, kbase::from_utf8("außerhalb ±1e10"),
            kbase::from_utf8("Weitere Elemente außerhalb ±1e10 nur gezählt"));
  return true;
}

bool platz(std::int64_t zeilen, std::int64_t punkte, std::string_view was) {
  auto& z = LESEZUSTAND;
  // After the first refusal each further request fails silently, which keeps the messages from
  // repeating while the nested readers unwind.
  if (z.voll) return false;
  // The plan's fields as they are asked: what the entity needs beside the
  // reserve, what is in use, and how much of it the reading took.
  const struct {
    const char* name;
    std::int64_t bedarf, kapazitaet, belegt, vorher;
  } felder[] = {
      {"Elemente", zeilen + kReserveZeilen, kdb::kElemRows, E_FELD.anzahl, z.zeilen_vorher},
      {"Punkte", punkte + kReservePunkte, kdb::kPointRows, P_FELD.anzahl, z.punkte_vorher},
      {"Textzeilen", kReserveTexte, kdb::kTextLines, T_FELD.anzahl, z.texte_vorher},
  };
  for (const auto& f : felder) {
    const std::int64_t frei = f.kapazitaet - f.belegt;
    // The reserve is part of the need: a request for 0 elements still fails with 999 rows free.
    // The first field too small is the one reported.
    if (frei >= f.bedarf) continue;
    z.voll = true;
    const std::string meldung[3] = {
        kbase::from_utf8("DXF-Zeichnung zu groß für den Plan"), std::string(was),
        "Abgebrochen; eingelesen: " + std::to_string(std::max<std::int64_t>(f.belegt - f.vorher, 0)) + " " + f.name +
            ", frei: " + std::to_string(std::max<std::int64_t>(frei, 0))};
    for (const auto& t : meldung) {
      OUT24I(0, t);
      GKSTERR("dxfin: ", t);
    }
    return false;
  }
  return true;
}

}  // namespace kdxf

namespace {
struct V3 {
  double x, y, z;
};
V3 kreuz(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double laenge(V3 a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }
// Gives the angle from 0 to pi, without a direction, and 0 if either vector has no length. The
// clamp catches rounding just beyond 1, for which acos would return NaN.
double winkel(V3 a, V3 b) {
  const double la = laenge(a), lb = laenge(b);
  if (la == 0.0 || lb == 0.0) return 0.0;
  return std::acos(std::clamp((a.x * b.x + a.y * b.y + a.z * b.z) / (la * lb), -1.0, 1.0));
}
}  // namespace

void DXFI_OCS(const double& nx, const double& ny, const double& nz, double& x, double& y, double& z) {
  // The usual normal (0, 0, 1) changes nothing; leaving here also spares the coordinates the
  // rounding of the rotations.
  if (std::fabs(nx) < 1e-10 && std::fabs(ny) < 1e-10 && std::fabs(nz - 1.0) < 1e-10) return;
  const V3 n{nx, ny, nz};
  // Close to the Z axis the cross product with Z would nearly vanish, so the Y axis serves there
  // instead.
  V3 ax = (std::fabs(nx) < 1.0 / 64 && std::fabs(ny) < 1.0 / 64) ? kreuz(n, {0, 1, 0}) : kreuz(n, {0, 0, 1});
  const double l = laenge(ax);
  if (l > 0.0) ax = {ax.x / l, ax.y / l, ax.z / l};
  const V3 ay = kreuz(n, ax);
  const double f1 = winkel(ax, {1, 0, 0}), f2 = winkel(ay, {0, 1, 0}), f3 = winkel(n, {0, 0, 1});
  if (f1 >= 1e-10) {
    const double yy = y * std::cos(f1) + z * std::sin(f1), zz = -y * std::sin(f1) + z * std::cos(f1);
    y = yy;
    z = zz;
  }
  if (f2 >= 1e-10) {
    const double xx = x * std::cos(f2) + z * std::sin(f2), zz = -x * std::sin(f2) + z * std::cos(f2);
    x = xx;
    z = zz;
  }
  if (f3 >= 1e-10) {
    const double xx = x * std::cos(f3) + y * std::sin(f3), yy = -x * std::sin(f3) + y * std::cos(f3);
    x = xx;
    y = yy;
  }
  // With the normal (0, 0, -1), f1 is 0 and f2 and f3 are pi: the point (3, 2, 0) becomes (-3, 2,
  // 0), then (3, -2, 0), and these sign changes give (-3, 2, 0), the mirror image expected.
  x = -x;
  y = -y;
}

// Insertion first, then shift and scale into the plan: with centre 10, factor 0.001 and insertion
// point 5, an x of 30 becomes 20 * 0.001 + 5 = 5.02. DXFI_DIMENSION sets bemassungsblock in mode
// 2, and the block's points then skip the insertion.
void DXFI_TRANSFORM(double& x, double& y, double& z) {
  auto& z0 = kdxf::LESEZUSTAND;
  if (!z0.bemassungsblock) DXFI_INSERT_TRANSFORM(x, y, z);
  x = (x - DXF_MITTE.x) * DXF_FAKTOR + DXF_EINFUEGEPUNKT.x;
  y = (y - DXF_MITTE.y) * DXF_FAKTOR + DXF_EINFUEGEPUNKT.y;
  z = (z - DXF_MITTE.z) * DXF_FAKTOR + DXF_EINFUEGEPUNKT.z;
  // The plan's range is that of typed coordinates.
  kdxf::bereich_pruefen(x, y);
}

namespace kdxf {

// Returns true when the group is used up here, so the reader's own handling does not see it. Later
// groups overwrite earlier ones: a layer's values hold until a group 6, 62 or 370 follows.
bool Attribute::gruppe(const Gruppe& g) {
  switch (g.code) {
    case 8:
      LESEZUSTAND.lage = g.text;
      DXFI_LAYER(g.text, farbe, typ, breite);
      return true;
    case 6: typ = DXFI_LTYP(g.text); return true;
    case 62: farbe = DXFI_ACI(g.ganz); return true;
    case 370: breite = DXFI_LINEWEIGHT(g.ganz); return true;
    case 67: LESEZUSTAND.bereich = g.ganz; return true;
    case 210: extrusion.x = g.reell; return true;
    case 220: extrusion.y = g.reell; return true;
    case 230: extrusion.z = g.reell; return true;
    default: return false;
  }
}

// The normal is applied before the insertion, which works on world coordinates. z comes by value,
// so the caller gets back x and y alone.
void umrechnen(const Punkt3& n, double& x, double& y, double z) {
  DXFI_OCS(n.x, n.y, n.z, x, y, z);
  DXFI_TRANSFORM(x, y, z);
}

// Makes one polyline segment, straight or curved. b is the bulge, the tangent of a quarter of the
// arc's angle: 0.41421356 stands for a quarter circle, 0 for a straight line.
int segment(const Punkt3& n, double x1, double y1, double x2, double y2, double b) {
  double ax = x1, ay = y1, xt = 0, yt = 0;
  // The third point of the arc is found in file coordinates and then converted like the ends, so
  // it follows any mirroring by the normal or the scale. Ends that coincide give no direction, and
  // the point stays at the first end.
  if (std::hypot(x2 - x1, y2 - y1) >= 1e-30) V2LOTAB(x1, y1, x2, y2, b, 0.5, ax, ay, xt, yt);
  umrechnen(n, x1, y1);
  umrechnen(n, x2, y2);
  umrechnen(n, ax, ay);
  std::int64_t iel = 0;
  std::int64_t p[4] = {0, 0, 0, 0};
  if (std::fabs(b) <= 1e-10) {
    double x[2] = {x1, x2}, y[2] = {y1, y2};
    return KANTE(iel, p, x, y);
  }
  double xf = 0, yf = 0, d = 0, t = 0;
  if (std::hypot(x2 - x1, y2 - y1) >= 1e-30) V2LOTF(x1, y1, x2, y2, ax, ay, xf, yf, d, t);
  if ((d > 0 && b < 0) || (d < 0 && b > 0)) b = -b;
  if (b < 0) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const double w = std::fabs(b) > 0.999999999 ? M_PI : 4.0 * std::atan(std::fabs(b));
  double x[4] = {x1, x2, ax, w}, y[4] = {y1, y2, ay, 0.0};
  return KREIS(iel, p, x, y, 4);
}

}  // namespace kdxf
