// The biaxial bending unit's block, defaults, loading routines and the
// preparation of a calculation.
#include "design/schiefe_biegung.h"

#include <algorithm>
#include <cmath>

#include "core/base/fixtext.h"
#include "design/betonwerte.h"
#include "design/querschnittsgeneratoren.h"
#include "design/querschnittspolygon.h"
#include "design/querschnittswerte.h"
#include "design/stahlwerte.h"
#include "design/stb_dialog.h"
#include "design/stb_zustand.h"
#include "dialogue/meldezeile.h"

// Takes loads, parameters and a section into one global block, converts them to calculation units
// and starts the equilibrium iteration. SB_INIT comes first, since it sets the message texts and
// the material state. The setters and the section generator only store input; SB_RECHNEN checks
// it, has vorbereiten scale section, loads and material into rz, computes the uncracked
// stiffnesses and hands over to schleife. SB_GLEICHGEWICHT and SB_GET_STEIFIGKEIT then read the
// outcome from erg. Callers share the block, so a new calculation replaces the state of the one
// before.
SB_EINHEIT_t SB_EINHEIT;

namespace ksb {

void schleife();

namespace {

// Message table: entry k has text number 7308 + k.
constexpr const char *kMeldungen[42] = {
    "Die zulässigen Dehnungen auf der Druckseite sind überschritten.",
    "Der Querschnitt ist überdrückt, wobei die zulässigen",
    "Dehnungen nach DIN/EC2 überschritten werden.",
    "Die zulässigen Dehnungen auf der Zugseite sind überschritten.",
    "Der Querschnitt ist voll gezogen, wobei die zulässigen",
    "Dehnungen nach DIN/EC2 überschritten werden.",
    "Alle Stahleinlagen sind ins Fließen geraten.",
    "Es konnte kein Gleichgewicht zwischen inneren und äußeren",
    "Schnittgr. erzielt werden. Die Bewehrung ist daher zu erhöhen.",
    "Es kann kein Gleichgewicht hergestellt werden.",
    "Die Bewehrungsmenge ist gleichmäßig zu erhöhen.",
    "Die gesamte Zugbewehrung hat ihren maximal vorge. Durchmesser",
    "erreicht. Die Dehnungsgrenze, ab der Stahl erhöht wird,",
    "wurde inzwischen bis auf Null erniedrigt.",
    "Um insgesamt sinnvoll zu bewehren ist der maximal vorgegebene",
    "Durchmesser zu erhöhen, bzw. zusätzlicher Stahl einzulegen.",
    "Ein Bewehrungsstahl hat seinen maximalen vorgegebenen",
    "Durchmesser erreicht.",
    "Um optimal bewehren zu können, sollen aber alle Stähle",
    "gleichmäßig erhöht werden. Die Bewehrung ist demnach",
    "entsprechend zu erhöhen.",
    "Es wird versucht die Bewehrung infolge der Bewehrungs-",
    "erhöhung BEWUP=2 auf die gleiche Art und Weise zu",
    "erhöhen, wobei der maximale Durchmesser der gesamten,",
    "zu erhöhenden Bewehrung schon erreicht ist.",
    "Um insgesamt minimal zu bewehren ist der maximal vor-",
    "gegebene Durchmesser zu erhöhen, bzw. zusätzlicher",
    "Stahl in diesem Bereich einzulegen.",
    "Soll trotzdem versucht werden Gleichgewicht zu er-",
    "zeugen, indem die Dehnungsgrenze, ab der Zugbewehrung",
    "erhöht wird, erniedrigt wird ? Dann gib eine 1 ein.",
    "Alle Stahleinlagen über der Dehnungsgrenze, ab der",
    "Stahl erhöht werden soll, haben ihren maximalen",
    "Durchmesser erreicht.",
    "Der maximal vorgegebene Bewehrungsdurchmesser ist erreicht,",
    "ohne dass Gleichgewicht hergestellt werden konnte.",
    "Konvergenz trotz Konv.sicherung nicht erreichbar: Abbruch",
    "Newton-Verfahren: Die Iteration konvergiert nicht.",
    "Gleichgewicht trotz vieler Iterationen nicht erreichbar.",
    "Die Determinante des Gleichungssystems ist Null.",
    "Zugdehnung wurde deaktiviert, da die Druckzone überlastet ist.",
    "Zugdehnung wurde deaktiviert, da mit ihr kein Gleichgewicht erreichbar ist.",
};

int ablehnen(std::int64_t nr, const char *text) {
  OUT24(kstb::text(nr, text));
  return 1;
}

}  // namespace

// An index outside 1..50 yields a blank line of the usual 80 characters; the static string keeps
// the returned reference valid.
const std::string &meldung(int k) {
  static const std::string leer(80, ' ');
  if (k < 1 || k > kSbMeldungen) return leer;
  return SB_EINHEIT.text[std::size_t(k)];
}

// Reads the block in user units and writes the scaled copy into rz, so repeated calls do not scale
// twice. rz.ftd is left out; SB_RECHNEN converts it after this call. The bar count must already
// lie within 0..kSbStaebe, because only the point count is clamped here.
int vorbereiten(std::int64_t schalter) {
  auto &u = SB_EINHEIT;
  auto &rz = u.rz;
  const auto &p = u.par;
  rz.schritt = p.schrittweite * kSbDehnung;
  rz.zuggrenze = schalter == 1 ? 0.0 : p.max_zugdehnung * kSbDehnung;
  rz.eps_c2 = p.eps_c2 * kSbDehnung;
  rz.eps_cu = p.eps_cu * kSbDehnung;
  rz.eps_yd = p.eps_yd * kSbDehnung;
  rz.eps_su = p.eps_su * kSbDehnung;
  rz.fcd = p.fcd * kSbSpannung;
  rz.ecm = p.ecm * kSbSpannung;
  rz.fyd = p.fyd * kSbSpannung;
  rz.es = p.es * kSbSpannung;
  rz.stahlgrenze = 4.0 * kSbDehnung;
  rz.konvsicherung = rz.meldung_einmal = rz.bew_geaendert = rz.max_erreicht = false;
  rz.norm_r = rz.norm_e = rz.norm_d = rz.norm_r_alt = rz.norm_e_alt = rz.norm_d_alt = 0.0;
  rz.zaehler = 0;
  rz.ebene = rz.r_ext = rz.r_int = {};
  // The outline in calculation units, counter-clockwise (an outline given
  // the other way round is turned: the region sums need a positive area).
  rz.n = std::clamp<std::int64_t>(u.n, 0, kSbPunkte);
  double a = 0.0;
  for (std::int64_t k = 0; k < rz.n; ++k) {
    rz.y[std::size_t(k)] = u.y[std::size_t(k)] * kSbLaenge;
    rz.z[std::size_t(k)] = u.z[std::size_t(k)] * kSbLaenge;
    // Sums twice the signed area over consecutive points, which relies on the closing point being
    // stored as the last one. A rectangle of 0.3 x 0.5 m becomes 3 x 5 dm and gives 30 or -30,
    // depending on its direction.
    if (k > 0) a += rz.y[std::size_t(k - 1)] * rz.z[std::size_t(k)] - rz.y[std::size_t(k)] * rz.z[std::size_t(k - 1)];
  }
  if (a < 0.0) {
    // Both arrays are reversed over the same range, so the pairs stay together, and a closed
    // outline stays closed because its first and last points coincide.
    std::reverse(rz.y.begin(), rz.y.begin() + rz.n);
    std::reverse(rz.z.begin(), rz.z.begin() + rz.n);
  }
  rz.last_y = p.last_y * kSbLaenge;
  rz.last_z = p.last_z * kSbLaenge;
  rz.n_last = p.n * kSbKraft;
  rz.my = p.my * kSbLaenge * kSbKraft;
  rz.mz = p.mz * kSbLaenge * kSbKraft;
  // Each run begins again from the start values; otherwise the bars raised by an earlier design
  // would carry over.
  for (std::int64_t j = 0; j < u.m; ++j) u.stab[std::size_t(j)].wert = u.stab[std::size_t(j)].start;
  // Four points are the minimum because the closing point counts: a triangle is stored as 3 + 1.
  return std::fabs(a) < 1e-20 || rz.n < 4 ? 1 : 0;
}

}  // namespace ksb

void SB_INIT() {
  auto &u = SB_EINHEIT;
  // Blanking first gives the entries without a message, 43 to 50, their full 80 characters too.
  for (auto &t : u.text) t.assign(80, ' ');
  for (int k = 1; k <= 42; ++k)
    u.text[std::size_t(k)] = kdialog::text_nr(7308 + k, kbase::L1(ksb::kMeldungen[k - 1]), 80);
  u.par = SB_PARAMETER_t{};
  u.n = 0;
  u.m = 0;
  for (auto &s : u.stab) s = SB_STAB{};
  u.rz = SB_ZUSTAND_t{};
  // Still in MN/m² like the default fyd; SB_RECHNEN sets it anew and scales it.
  u.rz.ftd = 434.783;
  u.erg = SB_ERGEBNIS_t{};
  u.einheit = 102;
  u.kopfzeile = kdialog::text_nr(7305, kbase::L1("BEMESSUNG VON STAHLBETONQUERSCHNITTEN"), 128);
  u.zeigen = nullptr;
  // 25, 1.5 and 1.15 agree with the record's defaults for beton, gamma_c and gamma_s, so the
  // material state and the block start out alike.
  STB_SET_MATERIAL(25, 1, 0, 1, 1.5, 1.15, 0);
}

void SB_SET_LASTEN(const double &n, const double &my, const double &mz, const double &sicherheit, const double &yp,
                   const double &zp, const double &neigung) {
  auto &p = SB_EINHEIT.par;
  p.n = n;
  p.my = my;
  p.mz = mz;
  p.sicherheit_last = sicherheit;
  p.last_y = yp;
  p.last_z = zp;
  p.neigung = neigung;
}

// Leaves betongesetz and stahlgesetz as they are. max_zugdehnung lasts only until SB_RECHNEN
// derives it from the material, unless rz.anzeige is set, and SB_QUERSCHNITT_GENERIEREN puts
// stabeingabe back to 1.
void SB_SET_PARAMETER(const double &schranke, const std::int64_t &iterationsart, const std::int64_t &bemessungsart,
                      const std::int64_t &berechnungsart, const std::int64_t &norm_neu,
                      const std::int64_t &max_iterationen, const std::int64_t &stabeingabe,
                      const double &max_zugdehnung) {
  auto &p = SB_EINHEIT.par;
  p.schranke = schranke;
  p.iterationsart = iterationsart;
  p.bemessungsart = bemessungsart;
  p.berechnungsart = berechnungsart;
  p.norm_neu = norm_neu;
  p.max_iterationen = max_iterationen;
  p.stabeingabe = stabeingabe;
  p.max_zugdehnung = max_zugdehnung;
}

// Builds outline and bars in the generator's axes, then moves both to the axes of the block. An
// unknown kind returns early with the old outline and bars still in place.
void SB_QUERSCHNITT_GENERIEREN(const std::int64_t &art, const double &b, const double &h, const double &p4,
                               const double &p5, const double &p6, const double &p7, const double &c1, const double &c2,
                               const double &as1, const double &as2) {
  auto &u = SB_EINHEIT;
  // The bar values below are steel areas, so they must not be read as diameters.
  u.par.stabeingabe = 1;
  double x[kSbPunkte + 1] = {}, y[kSbPunkte + 1] = {};
  std::int64_t n = 0;
  int oa = 0, ob = 0;  // upper-edge points (1-based)
  const double null = 0.0;
  switch (art) {
    case 1:
      QS_GEN1(null, null, 1, b, h, 0.0, 0.0, n, x, y);
      oa = 4;
      ob = 3;
      break;
    case 2:
      QS_GEN1(null, null, 2, b, h, p4, p5, n, x, y);
      oa = 6;
      ob = 5;
      break;
    case 3:
      QS_GEN1(null, null, 4, b, h, p4, p5, n, x, y);
      oa = 6;
      ob = 5;
      break;
    case 4:
      QS_GEN3(null, null, b, h, p4, p5, p6, p7, n, x, y);
      oa = 8;
      ob = 7;
      break;
    case 5:
      // p6 goes before p5 here, unlike the call for kind 4.
      QS_GEN2(null, null, b, h, p4, p6, p5, p7, n, x, y);
      oa = 4;
      ob = 3;
      break;
    default: return;
  }
  // The larger edge distance serves as side distance for both rows: c1 = 0.04 and c2 = 0.05 put
  // the corner bars 0.05 m from the side, while each row keeps its own vertical distance.
  const double c = std::max(c1, c2);
  std::int64_t m = 0;
  auto stab = [&](double sx, double sy, double wert) {
    auto &s = u.stab[std::size_t(m++)];
    s = SB_STAB{};
    s.y = sx;
    s.z = sy;
    s.start = wert;
    s.max = 999.0;
  };
  // A row of 0.01 cm² or less gets no bars; otherwise its steel is split equally, 6 cm² into three
  // bars of 2 cm².
  if (as1 > 0.01) {
    stab(x[0] + c, y[0] + c1, as1 / 3.0);
    stab(x[0] + b / 2.0, y[0] + c1, as1 / 3.0);
    stab(x[1] - c, y[1] + c1, as1 / 3.0);
  }
  if (as2 > 0.01) {
    const double xa = x[oa - 1], ya = y[oa - 1], xb = x[ob - 1], yb = y[ob - 1];
    stab(xa + c, ya - c2, as2 / 3.0);
    stab(xa + b / 2.0, ya - c2, as2 / 3.0);
    stab(xb - c, yb - c2, as2 / 3.0);
  }
  u.m = m;
  QS_WERTE w;
  const std::int64_t nd = n - 1;
  QUERSCHNITTSWERTE_POLYGON(0, nd, x, y, w);
  const double xs = w(2), ys = w(3);
  u.n = n;
  for (std::int64_t k = 0; k < n; ++k) {
    // Reversing both axes is a half turn, so the direction of the outline is kept. z now points
    // down: with ys = 0.25 the lower edge at y = 0 gets z = 0.25.
    u.y[std::size_t(k)] = xs - x[k];
    u.z[std::size_t(k)] = ys - y[k];
  }
  // The bars need the same shift and turn as the outline, or they would lie outside their places
  // in the section.
  for (std::int64_t j = 0; j < m; ++j) {
    auto &s = u.stab[std::size_t(j)];
    s.y = xs - s.y;
    s.z = ys - s.z;
  }
}

int SB_RECHNEN(const std::int64_t &schalter) {
  auto &u = SB_EINHEIT;
  auto &p = u.par;
  auto &rz = u.rz;
  // Refusals: the block stays as it is.
  if (p.berechnungsart == 0 && p.bemessungsart != 1)
    return ksb::ablehnen(7301, "Bewehrung muss fest bleiben für GG-Iteration");
  // Together the next three checks let betongesetz 0 with stahlgesetz 1 pass for any iteration
  // kind. Other laws need kind 3 and the new norm, and betongesetz 1 is refused in every
  // combination.
  if (p.iterationsart == 3 && p.norm_neu == 0 && (p.betongesetz > 0 || p.stahlgesetz > 1))
    return ksb::ablehnen(7303, "Materialgesetz nur mit neuer Norm möglich.");
  if (p.iterationsart == 3 && p.norm_neu != 0 && p.betongesetz == 1)
    return ksb::ablehnen(7304, "Spannungsblock momentan nicht möglich.");
  if (p.iterationsart != 3 && (p.betongesetz > 0 || p.stahlgesetz > 1))
    return ksb::ablehnen(7302, "Materialgesetz nur mit Lamellenverfahren möglich.");
  // A design without bars could only restart for ever.
  if (p.bemessungsart != 1 && u.m <= 0) return ksb::ablehnen(0, "Bemessung ohne Bewehrungsstäbe nicht möglich.");
  // Guards the fixed arrays here and in rz before anything is copied; a negative bar count gets
  // this far only with bemessungsart 1.
  if (u.n > kSbPunkte || u.m > kSbStaebe || u.m < 0) return ksb::ablehnen(0, "Querschnitt zu groß.");
  rz.ftd = p.fyd;
  // With rz.anzeige set, the material words in the record are used as they stand, and ftd stays
  // equal to fyd. The flag holds for one calculation: the exits after the refusals clear it.
  if (!rz.anzeige) {
    STB_ESTAHL(p.es);
    STB_FYD(p.fyd);
    STB_FTD(rz.ftd);
    double fctm = 0.0;
    STB_FCTM(fctm);
    STB_EPSS(p.eps_yd, p.eps_su);
    STB_ECM(p.ecm);
    double fcd = 0.0;
    STB_FCD(fcd);
    // Compression is negative throughout, so the sign is forced whatever STB_FCD delivers.
    p.fcd = -std::fabs(fcd);
    STB_EPSC(p.eps_c2, p.eps_cu);
    // Strain at which the concrete reaches fctm, in per mille: 2.67 / 26700 * 1000 = 0.1. It needs
    // the ecm read just before.
    p.max_zugdehnung = fctm / p.ecm * 1000.0;
  }
  // The stiffnesses in erg are not cleared, so the state II values may stem from an earlier run.
  u.erg.meldung = {};
  u.erg.gerissen = 0;
  u.erg.zeit = 0.0;
  const bool anzeige = rz.anzeige;
  const double ftd = rz.ftd;
  const int leer = ksb::vorbereiten(schalter);
  // Scaled once per run, 434.783 to 4347.83 kN/dm²; the factor cannot build up because ftd is set
  // from fyd again at each start.
  rz.ftd = ftd * kSbSpannung;
  rz.anzeige = anzeige;
  if (leer != 0) {
    rz.anzeige = false;
    return 1;
  }
  // Gross and ideal section values (state I), in metres and cm².
  QS_WERTE w;
  double y[kSbPunkte + 1] = {}, z[kSbPunkte + 1] = {};
  for (std::int64_t k = 0; k < u.n; ++k) {
    y[k] = u.y[std::size_t(k)];
    z[k] = u.z[std::size_t(k)];
  }
  if (QUERSCHNITTSWERTE_POLYGON(0, u.n - 1, y, z, w) != 0) {
    rz.anzeige = false;
    return 1;
  }
  // The block keeps the direction in which the outline was entered, only the copy in rz is turned,
  // so area and moments of inertia may come out negative here.
  const double a = std::fabs(w(1));
  double as[kSbStaebe + 1] = {}, sy[kSbStaebe + 1] = {}, sz[kSbStaebe + 1] = {};
  for (std::int64_t j = 0; j < u.m; ++j) {
    auto &s = u.stab[std::size_t(j)];
    SB_STABFLAECHE(s.wert, as[j]);
    // Renewed for each run, since the force evaluation later stores its secant value in the same
    // field.
    s.flaeche = as[j] * kSbLaenge * kSbLaenge;
    sy[j] = s.y;
    sz[j] = s.z;
  }
  // Ratio by which steel counts as concrete in the ideal section; the defaults give 200000 /
  // 26700, about 7.5.
  const double alfa = p.es / p.ecm;
  double zi = 0, ai = 0, iy = 0, iz = 0;
  STB_I_IDEELL_LAGEN(u.m, as, sz, alfa, w(3), a, std::fabs(w(6)), zi, ai, iy);
  // The second call swaps in the y coordinates for bending about z and overwrites zi and ai.
  STB_I_IDEELL_LAGEN(u.m, as, sy, alfa, w(2), a, std::fabs(w(7)), zi, ai, iz);
  u.erg.eiy1 = iy * p.ecm;
  u.erg.eiz1 = iz * p.ecm;
  u.erg.ea1 = ai * p.ecm;
  ksb::schleife();
  rz.anzeige = false;
  return 0;
}

// A refused SB_RECHNEN leaves the flags untouched, so its return value has to be checked first.
// Flag 41 alone still counts as equilibrium; 41 together with 39 does not.
bool SB_GLEICHGEWICHT() {
  const auto &m = SB_EINHEIT.erg.meldung;
  for (int k = 1; k <= kSbMeldungen; ++k) {
    const bool hinweis = (k >= 29 && k <= 34) || k == 41 || k == 42;
    if (m[std::size_t(k)] != 0 && !hinweis) return false;
  }
  return true;
}

void SB_GET_STEIFIGKEIT(double &ea, double &eiy, std::int64_t &gerissen) {
  const auto &e = SB_EINHEIT.erg;
  ea = e.ea1;
  if (e.gerissen == 1) {
    eiy = e.eiy2;
    gerissen = 1;
  } else {
    eiy = e.eiy1;
  }
}
