// HEADER and CLASSES sections.
#include "core/drawdb/planblocks.h"
#include "dxf/abschnitte.h"
#include "dxf/gruppen.h"
#include "plans/zeichnungsgrenzen.h"

namespace kdxf {

// The corners start at zero and are filled by plotbereich, which takes both x limits before both y
// limits; swapping arguments would mix the axes without a compile error.
Fenster1 fenster1() {
  Fenster1 f{0, 0, 0, 0, PLAN_MASSSTAEBE.nenner[1]};
  kplan::plotbereich(f.x0, f.x1, f.y0, f.y1);
  return f;
}

// Unlike fenster1, the limits come straight from entry 1 of the scale table, the same entry that
// gives the denominator.
Fenster1 blatt1() {
  const auto& f = PLAN_MASSSTAEBE.fenster[1];
  return {f[0], f[1], f[2], f[3], PLAN_MASSSTAEBE.nenner[1]};
}

}  // namespace kdxf

using kdxf::Gruppen;

// The plot range from fenster1 becomes the extents and the sheet from blatt1 the limits. No single
// write is checked here; the caller learns the outcome from g.status() at the end.
int DXFO_HEADER() {
  const auto f = kdxf::fenster1(), blatt = kdxf::blatt1();
  Gruppen g;
  // Writes group 9 with the variable's name and returns the same writer, so the value groups
  // chained to it follow their name directly, as DXF requires.
  auto var = [&g](const char* name) -> Gruppen& { return g.t(9, name); };
  g.t(0, "SECTION").t(2, "HEADER");
  // Only two identifiers are possible: 1018 and above gives AC1018, anything lower AC1009.
  // DXFI_VERSION has no table row for AC1009 and so reports it as AutoCAD R12.
  var("$ACADVER").t(1, DXF_AUSGABE_VERSION >= 1018 ? "AC1018" : "AC1009");
  var("$ACADMAINTVER").i(70, 0);
  var("$DWGCODEPAGE").t(3, "ANSI_1252");
  var("$AUTHOR").t(1, "WinKALMO64");
  var("$LASTSAVEDBY").t(1, "WinKALMO64");
  var("$INSBASE").r(10, 0.0).r(20, 0.0).r(30, 0.0);
  var("$INSUNITS").i(70, 6);
  // Keep x before y directly after the name: DXFI_VERSION reads just two groups here and its
  // section loop passes over the z group.
  var("$EXTMAX").r(10, f.x1).r(20, f.y1).r(30, 0.0);
  var("$EXTMIN").r(10, f.x0).r(20, f.y0).r(30, 0.0);
  var("$LIMMAX").r(10, blatt.x1).r(20, blatt.y1);
  var("$LIMMIN").r(10, blatt.x0).r(20, blatt.y0);
  var("$FILLMODE").i(70, 1);
  var("$QTEXTMODE").i(70, 0);
  var("$ATTMODE").i(70, 2);
  // Angles run counterclockwise from the positive x axis, in decimal degrees.
  var("$ANGBASE").r(50, 0.0);
  var("$ANGDIR").i(70, 0);
  var("$AUNITS").i(70, 0);
  var("$MEASUREMENT").i(70, 1);
  // Points carry the marks: catch points that show nothing, as the marks
  // are screen aids of the plan.
  var("$PDMODE").i(70, 1);
  var("$PDSIZE").r(40, -1.0);
  var("$SPLFRAME").i(70, 0);
  var("$TILEMODE").i(70, 0);
  var("$VISRETAIN").i(70, 0);
  // Linetype patterns are stretched by the plan's denominator: with 100, a dash of 0.003 is drawn
  // 0.3 long in model units.
  var("$LTSCALE").r(40, f.nenner);
  var("$PSLTSCALE").i(70, 0);
  var("$PSVPSCALE").r(40, 1.0);
  var("$TEXTSTYLE").t(7, "V_Line");
  var("$DIMASO").i(70, 0);
  var("$DIMAUNIT").i(70, 0);
  if (kdxf::ab2000()) {
    var("$ENDCAPS").i(280, 1);
    var("$JOINSTYLE").i(280, 1);
    var("$LWDISPLAY").i(290, 1);
    // A hexadecimal string, not a decimal number: the next free handle, which must lie above every
    // handle used in the file.
    var("$HANDSEED").t(5, "1000000");
    var("$EXTNAMES").i(290, 1);
    struct R {
      const char* n;
      double v;
    };
    struct I {
      const char* n;
      std::int64_t v;
    };
    // The first entry names its type so that the loop can deduce the list's element type. Real
    // values go out under group 40, the integer lists under group 70.
    for (R r : {R{"$DIMSCALE", 1.0}, {"$DIMASZ", 2.5}, {"$DIMEXO", 0.625}, {"$DIMDLI", 3.75}, {"$DIMRND", 0.0},
                {"$DIMDLE", 0.0}, {"$DIMEXE", 1.25}, {"$DIMTP", 0.0}, {"$DIMTM", 0.0}, {"$DIMTXT", 2.5},
                {"$DIMCEN", 2.5}, {"$DIMTSZ", 0.0}})
      var(r.n).r(40, r.v);
    for (I i : {I{"$DIMTOL", 0}, {"$DIMLIM", 0}, {"$DIMTIH", 0}, {"$DIMTOH", 0}, {"$DIMSE1", 0},
                {"$DIMSE2", 0}, {"$DIMTAD", 1}, {"$DIMZIN", 8}})
      var(i.n).i(70, i.v);
    var("$DIMBLK").t(1, " ");
    var("$DIMSHO").i(70, 1);
    var("$DIMPOST").t(1, " ");
    var("$DIMAPOST").t(1, " ");
    var("$DIMALT").i(70, 1);
    var("$DIMALTD").i(70, 3);
    // Alternate units are inches for millimetres: 1 / 25.4 = 0.03937, so 100 becomes about 3.937.
    var("$DIMALTF").r(40, 0.03937007874016);
    var("$DIMLFAC").r(40, 1.0);
    var("$DIMTOFL").i(70, 1);
    var("$DIMTVP").r(40, 0.0);
    var("$DIMTIX").i(70, 0);
    var("$DIMSOXD").i(70, 0);
    var("$DIMSAH").i(70, 0);
    var("$DIMBLK1").t(1, " ");
    var("$DIMBLK2").t(1, " ");
    var("$DIMSTYLE").t(2, "ISO-25");
    var("$DIMCLRD").i(70, 0);
    var("$DIMCLRE").i(70, 0);
    var("$DIMCLRT").i(70, 0);
    var("$DIMTFAC").r(40, 1.0);
    var("$DIMGAP").r(40, 0.625);
    for (I i : {I{"$DIMJUST", 0}, {"$DIMSD1", 0}, {"$DIMSD2", 0}, {"$DIMTOLJ", 0}, {"$DIMTZIN", 0},
                {"$DIMALTZ", 0}, {"$DIMALTTZ", 0}, {"$DIMUPT", 0}, {"$DIMDEC", 2}, {"$DIMTDEC", 2},
                {"$DIMALTU", 2}, {"$DIMALTTD", 3}})
      var(i.n).i(70, i.v);
    var("$DIMTXSTY").t(7, "Standard");
    var("$DIMADEC").i(70, 0);
    var("$DIMALTRND").r(40, 0.0);
    var("$DIMAZIN").i(70, 0);
    // The separator is given as a character code; 44 is the comma.
    var("$DIMDSEP").i(70, 44);
    var("$DIMATFIT").i(70, 3);
    var("$DIMFRAC").i(70, 0);
    var("$DIMLDRBLK").t(1, " ");
    var("$DIMLUNIT").i(70, 2);
    var("$DIMLWD").i(70, -2);
    var("$DIMLWE").i(70, -2);
    var("$DIMTMOVE").i(70, 0);
    var("$XEDIT").i(290, 1);
    var("$CMLSTYLE").t(2, "Standard");
  }
  g.t(0, "ENDSEC");
  return g.status();
}

// Writes one CLASS record per table row; abschnitte_lesen passes over this section on import.
int DXFO_CLASSES() {
  struct Klasse {
    const char *satz, *name;
    // Written as groups 91 (instance count) and 281, which is 1 for classes whose objects are
    // entities, such as HATCH, and 0 for the others.
    std::int64_t anzahl, entitaet;
  };
  static constexpr Klasse klassen[] = {
      {"ACDBDICTIONARYWDFLT", "AcDbDictionaryWithDefault", 1, 0},
      {"ACDBDICTIONARYVAR", "AcDbDictionaryVar", 1, 0},
      {"ACDBPLACEHOLDER", "AcDbPlaceHolder", 2, 0},
      {"LAYOUT", "AcDbLayout", 3, 0},
      {"SORTENTSTABLE", "AcDbSortentsTable", 1, 0},
      {"HATCH", "AcDbHatch", 22, 1},
      {"LWPOLYLINE", "AcDbPolyline", 22, 1},
  };
  Gruppen g;
  g.t(0, "SECTION").t(2, "CLASSES");
  for (const auto& k : klassen) {
    g.t(0, "CLASS").t(1, k.satz).t(2, k.name).t(3, "ObjectDBX Classes").i(90, 0);
    // Group 91 belongs to the class record only from AC1018 on, so older output leaves it out.
    if (DXF_AUSGABE_VERSION >= 1018) g.i(91, k.anzahl);
    g.i(280, 0).i(281, k.entitaet);
  }
  g.t(0, "ENDSEC");
  return g.status();
}
