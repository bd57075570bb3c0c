// The GKS state: workstations, normalization transformations, the current
// output workstation and transformation, and the conversions between world
// (WC), normalized (NDC) and device coordinates (DC, pixels as reals, y up).
//
// All arguments are by reference, integers 8 bytes, reals 8 bytes; texts are
// string_views (trailing blanks ignored where a routine says so). Arrays are
// pointers to point 1. Whole pixels are formed only by the device output.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

using gint = std::int64_t;

constexpr int kArbeitsplaetze = 9;      // wkid 1..9
constexpr int kTransformationen = 13;   // 0..12, 0 the fixed identity
constexpr std::size_t kFontordnerLaenge = 1024;
constexpr std::size_t kEmfNameLaenge = 1024;

// Device kinds a workstation reports when open.
constexpr gint kArtSchirm = 8, kArtSchirm2 = 21, kArtDrucker = 22, kArtMetafile = 23,
               kArtSegmentspeicher = 99;

// Rectangles are stored as xmin, xmax, ymin, ymax unless a routine says otherwise.
struct GksArbeitsplatz {
  gint art = 0;        // device kind; 0 not open
  gint verbindung = 0;
  gint typ = 0;        // requested type: 1, 3, 8 screen group; 21, 22, 23; 2 segment storage
  gint aktiv = 0;
  double viewport[4]{};   // DC
  double fenster[4]{};    // NDC
  double meter[4]{};      // device in metres, fixed at open
  double ndcdc[2]{};      // NDC to DC scales x, y
  double pixel_pro_m[2]{};
  double geraet[4]{};     // whole device in DC, fixed at open
  double lt_faktor = 0, sr_faktor = 0;  // line-type and hatch factors
  double clip[4]{};       // NDC: transformation viewport x workstation window
  double marker_faktor = 0;
};

// The device configuration of "wconfig.cad" and the item-8 table of
// "ATTRIBUT.CAD", as the start-up reads them. Entries 1..3 of the
// definitions are also the kernel's workstation entries (kgks::KONFIG).
constexpr int kKonfigDefinitionen = 8;
constexpr std::size_t kKonfigBezeichnung = 30;
constexpr int kKonfigSchalter = 10;
constexpr int kAttributliste = 100;
struct GksKonfiguration {
  char bezeichnung[kKonfigDefinitionen + 1][kKonfigBezeichnung];  // [1..8], blank-padded
  gint kennung[kKonfigDefinitionen + 1]{};
  gint verbindung[kKonfigDefinitionen + 1]{};
  gint typ[kKonfigDefinitionen + 1]{};
  // Switches 1..10 of the file. Switch 7 (trace) opens the trace file and
  // switch 9 (menu help) goes to the screen menu; switch 10 is not used.
  gint schalter[kKonfigSchalter + 1] = {0, 1, 1, 1, 1, 1, 0, 0, 1, 0, 0};
  gint liste[kAttributliste + 1];  // [1..100], all 1 until the file is read
  gint liste_anzahl = 0;
  GksKonfiguration();
};

struct GKS_ARBEITSPLATZ_t {
  GksArbeitsplatz wk[kArbeitsplaetze + 1];  // [1..9]
  gint aktuell = 0;           // current output workstation
  gint akt_art = 0, akt_typ = 0;
  double geraete_clip[4]{};   // DC (or NDC during a clip, see the styled lines)
  gint schirm_b = 639, schirm_h = 479;  // screen size in pixels minus one
  gint clipping = 1;
  double pickapertur = 0.003;
  char fontordner[kFontordnerLaenge];
  gint fontordner_laenge = 0;
  gint emf_nummer = 0;
  char emf_basis[kEmfNameLaenge];
  double emf_massstab = 1.0;
  double geraetefaktor = 0;
  gint orientierung = 0, kopien = 0, wort3 = 0;  // setters nothing reads
  GksKonfiguration konfig;
  GKS_ARBEITSPLATZ_t();
};
extern GKS_ARBEITSPLATZ_t GKS_ARBEITSPLATZ;

struct GKS_TRANSFORMATION_t {
  double fenster[kTransformationen][4]{};    // WC
  double viewport[kTransformationen][4]{};   // NDC
  double sx[kTransformationen]{}, sy[kTransformationen]{};
  gint aktuell = 0;
  GKS_TRANSFORMATION_t();
};
extern GKS_TRANSFORMATION_t GKS_TRANSFORMATION;

// Opening and closing.
void GOPKS(const gint& einheit, std::string_view fontordner);
void GCLKS();
void GOPWK(const gint& wkid, const gint& verbindung, const gint& typ);
void GCLWK(const gint& wkid);
void GACWK(const gint& wkid);
void GDAWK(const gint& wkid);
void GCLRWK(const gint& wkid, const gint& steuerung);
void GSWKWN(const gint& wkid, const double& xmin, const double& xmax, const double& ymin,
            const double& ymax);
void GSWKVP(const gint& wkid, const double& xmin, const double& xmax, const double& ymin,
            const double& ymax);
void GQWKSZ(const gint& typ, gint& fehler, gint& einheit, double& breite_m, double& hoehe_m,
            gint& breite_px, gint& hoehe_px);
void GSWN(const gint& t, const double& xmin, const double& xmax, const double& ymin,
          const double& ymax);
void GSVP(const gint& t, const double& xmin, const double& xmax, const double& ymin,
          const double& ymax);
void GSELNT(const gint& t);
void GSVPIP(const gint& t, const gint& bezug, const gint& prioritaet);
void GQCNTN(gint& fehler, gint& t);
void GSCLIP(const gint& schalter);
void GQCLIP(gint& fehler, gint& anzeiger, double rechteck[4]);
void GQNT(gint& t, gint& fehler, double fenster[4], double viewport[4]);
void GQENTN(const gint& n, gint& fehler, gint& anzahl, gint& n_aus);

// Conversions (no rounding).
void GKWCND(const double& x, const double& y, double& xn, double& yn, const gint& t);
void GKNDWC(const double& xn, const double& yn, double& x, double& y, const gint& t);
void GKNDDC(const double& xn, const double& yn, double& xd, double& yd, const gint& wkid);
void GKDCND(const double& xd, const double& yd, double& xn, double& yn, const gint& wkid);
void GKWCDC(const double& x, const double& y, double& xd, double& yd, const gint& t,
            const gint& wkid);
void GKDCWC(const double& xd, const double& yd, double& x, double& y, const gint& t,
            const gint& wkid);
void GKLWCN(const gint& richtung, const double& l, double& l_aus, const gint& t);
void GKLNWC(const gint& richtung, const double& l, double& l_aus, const gint& t);
void GKLNDC(const gint& richtung, const double& l, double& l_aus, const gint& wkid);
void GKLDCN(const gint& richtung, const double& l, double& l_aus, const gint& wkid);
void GKLDCW(const gint& richtung, const double& l, double& l_aus, const gint& t);

void GKSEMF(const gint& nummer, std::string_view dateiname);
void GKSEMS(const double& massstab);
void GKSFAK(const double& faktor);
gint GKNULL();
namespace kgks {
// Setters of words nothing reads: page orientation, copies, a third word.
void orientierung_setzen(const gint& wert);
void kopien_setzen(const gint& wert);
void wort3_setzen(const gint& wert);
// The font folder without trailing blanks.
std::string_view fontordner();
// Clip rectangle of the current workstation (NDC); the identity when none.
const double* aktueller_clip();
}  // namespace kgks
