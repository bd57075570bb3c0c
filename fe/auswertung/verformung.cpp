#include "fe/auswertung/verformung.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/textutil.h"
#include "core/base/units.h"
#include "core/base/winpath.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/objects.h"
#include "core/system/errorfile.h"
#include "dialogue/meldezeile.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "fe/auswertung/bildlage.h"
#include "fe/auswertung/einstellungen.h"
#include "fe/auswertung/ergebnispruefung.h"
#include "fe/auswertung/kommando.h"
#include "fe/auswertung/plotelemente.h"
#include "fe/auswertung/systemlinien.h"
#include "fe/auswertung/texte.h"
#include "fe/auswertung/zustand.h"
#include "fe/modell/dateinamen.h"
#include "graphics/segmente.h"
#include "solver/libs/dafile.h"
#include "solver/libs/recfile.h"

namespace kausw {

double ZAHL_DISP_FAKTOR = 1000.0;

int verformungsfelder_anlegen(std::int64_t numnp, std::int64_t neq) {
  auto& m = AUSW_MODELL;
  auto& f = AUSW_FLAGS;
  try {
    m.dispx.assign(static_cast<std::size_t>(numnp + 1), 0.0);
    m.dispy.assign(static_cast<std::size_t>(numnp + 1), 0.0);
    m.dispz.assign(static_cast<std::size_t>(numnp + 1), 0.0);
    m.uges.assign(static_cast<std::size_t>(neq + 1), 0.0);
  } catch (const std::bad_alloc&) {
    verformungsfelder_freigeben();
    return 1;
  }
  f.dispx = f.dispy = f.dispz = f.uges = true;
  return 0;
}

void verformungsfelder_freigeben() {
  auto& m = AUSW_MODELL;
  auto& f = AUSW_FLAGS;
  for (auto* v : {&m.dispx, &m.dispy, &m.dispz, &m.uges}) std::vector<double>().swap(*v);
  f.dispx = f.dispy = f.dispz = f.uges = false;
}

}  // namespace kausw

namespace {

using I8 = std::int64_t;

constexpr int kVerEinheit = 2;   // the displacement file, handle 1
constexpr I8 kVerHandle = 1;
constexpr double kStart = 1.0e37;
constexpr std::uint32_t kSatzMax = 8192;

using kausw::txt;

// The name of a result file of the loaded model.
std::string dateiname(std::string_view endung) {
  return kausw::arbeitsname(endung);
}

// The superposed-displacement file: sequential, unformatted (a 4-byte length
// before and after each record), read record by record.
class VfuDatei {
 public:
  bool oeffnen() {
    const std::string name = dateiname("vfu");
    f_ = std::fopen(kbase::native_path(name).c_str(), "rb");
    return f_ != nullptr;
  }
  ~VfuDatei() { schliessen(); }
  void schliessen() {
    if (f_) std::fclose(f_);
    f_ = nullptr;
  }
  bool zurueck() { return f_ && std::fseek(f_, 0, SEEK_SET) == 0; }
  // The next record; its first six reals into v (when given), the rest
  // passed over. False at a short or damaged record.
  bool lesen(double* v) {
    std::uint32_t n = 0, m = 0;
    if (!f_ || std::fread(&n, 4, 1, f_) != 1) return false;
    // A node's record holds MAXNDF reals; a length far beyond is a damaged
    // file.
    if (n > kSatzMax) return false;
    std::vector<unsigned char> b(n);
    if (n > 0 && std::fread(b.data(), 1, n, f_) != n) return false;
    if (std::fread(&m, 4, 1, f_) != 1 || m != n) return false;
    if (v) {
      if (n < 48) return false;
      for (int i = 0; i < 6; ++i) std::memcpy(&v[i], b.data() + 8 * i, 8);
    }
    return true;
  }
  // The records of one node (2 x MAXNDF of them); werte[k] the first six
  // reals of record k for the records asked for (bis the last one asked).
  bool knoten(I8 ndf, I8 bis, double werte[][6]) {
    for (I8 k = 1; k <= 2 * ndf; ++k)
      if (!lesen(k <= bis ? werte[k] : nullptr)) return false;
    return true;
  }

 private:
  std::FILE* f_ = nullptr;
};

// The value of a freedom of a node from the displacement record: the
// equation number of its position, by its absolute value; 0 without one.
double wert(I8 position, I8 knoten) {
  const auto& z = AUSW_ZUSTAND;
  if (position < 1 || position > z.MAXNDF) return 0.0;
  const I8 e = std::llabs(AUSW_MODELL.id_at(position, knoten));
  if (e == 0 || e > z.db_kopf[2]) return 0.0;
  return AUSW_MODELL.uges[e];
}

int pldisp_fehler() {
  kbase::unit_close(AUSW_ZUSTAND.einheit_ver);
  GKSERR("<AUSW> PLDISP");
  return 1;
}

// The deformation scale for the largest displacement m; false below 1e-10.
bool massstab(double vmin, double vmax, double& f) {
  const double m = std::max(std::fabs(vmin), std::fabs(vmax));
  if (m < 1.0e-10) {
    AUSW_ZUSTAND.verformungsmassstab = 0.0;
    return false;
  }
  f = AUSW_ZUSTAND.diagonale / m / 20.0;
  AUSW_ZUSTAND.verformungsmassstab = f;
  return true;
}

// The displacement record of the step and the freedom codes.
bool record_lesen(I8 schritt, bool melden) {
  auto& z = AUSW_ZUSTAND;
  if (DAGETR(AUSW_MODELL.uges.data() + 1, schritt, kVerHandle) != 0) {
    if (melden) GKSIERR("FEHLER in PLDISP beim Lesen von ilstep", schritt);
    return false;
  }
  const I8 n = z.numnp() * z.MAXNDF;
  return static_cast<I8>(AUSW_MODELL.id.size()) > n && FMGETI(AUSW_MODELL.id.data() + 1, n, 8, z.fm_datei) == 0;
}

}  // namespace

int PLDISP(std::int64_t schritt) {
  auto& z = AUSW_ZUSTAND;
  auto& m = AUSW_MODELL;
  const I8 numnp = z.db_kopf[1], nlstep = z.db_kopf[5], neq = z.db_kopf[2];
  if (schritt <= nlstep) {
    if (!record_lesen(schritt, true)) return pldisp_fehler();
    double vmax = -kStart, vmin = kStart;
    for (I8 i = 1; i <= neq; ++i) {
      vmax = std::max(vmax, m.uges[i]);
      vmin = std::min(vmin, m.uges[i]);
    }
    double f = 0;
    if (!massstab(vmin, vmax, f)) return pldisp_fehler();
    for (I8 n = 1; n <= numnp; ++n) {
      m.dispx[n] = m.x[n] + f * wert(z.id_disp[1], n);
      m.dispy[n] = m.y[n] + f * wert(z.id_disp[2], n);
      m.dispz[n] = m.z[n] + f * wert(z.id_disp[3], n);
    }
    return 0;
  }
  // The superposition.
  VfuDatei d;
  if (!d.oeffnen()) return pldisp_fehler();
  const double w = z.isys == 3 || z.isys == 4 ? -1.0 : 1.0;
  const I8 k = z.verf_richtung_max;
  const I8 bis = k == 0 ? 4 : k;
  auto genommen = [&](double r[][6], double* v) -> int {
    if (k == 0) {
      v[0] = r[1][0];
      v[1] = r[2][0];
      v[2] = w * r[3][1];
      v[3] = w * r[4][1];
      return 4;
    }
    v[0] = k <= 2 ? r[k][0] : k <= 4 ? w * r[k][1] : w * r[k][2];
    return 1;
  };
  double r[13][6]{}, v[4]{};
  double vmax = -kStart, vmin = kStart;
  for (I8 n = 1; n <= numnp; ++n) {
    if (!d.knoten(z.MAXNDF, bis, r)) return pldisp_fehler();
    const int c = genommen(r, v);
    for (int i = 0; i < c; ++i) {
      vmax = std::max(vmax, v[i]);
      vmin = std::min(vmin, v[i]);
    }
  }
  double f = 0;
  if (!massstab(vmin, vmax, f)) return pldisp_fehler();
  if (!d.zurueck()) return pldisp_fehler();
  for (I8 n = 1; n <= numnp; ++n) {
    if (!d.knoten(z.MAXNDF, bis, r)) return pldisp_fehler();
    genommen(r, v);
    m.dispx[n] = m.x[n];
    m.dispy[n] = m.y[n];
    m.dispz[n] = m.z[n];
    if (k == 0) {
      m.dispx[n] += f * (v[0] + v[1]);
      m.dispy[n] += f * (v[2] + v[3]);
    } else if (k <= 2) {
      m.dispx[n] += f * v[0];
    } else if (k <= 4) {
      m.dispy[n] += f * v[0];
    } else {
      m.dispz[n] += f * v[0];
    }
  }
  return 0;
}

namespace {

int zahl_fehler() {
  kbase::unit_close(AUSW_ZUSTAND.einheit_ver);
  GKSERR("<AUSW> ZAHL_DISP");
  OBJEND();
  return 1;
}

// The largest displacement on the message line, 7 decimals.
void groesste_melden(double groesste) {
  std::string meldung = kbase::pad(txt(6769, "GZG, betragsmäßig größte Verformung (m):"), 100);
  OUT24I_REAL(meldung.data(), static_cast<I8>(meldung.size()), groesste, 7);
}

// The superposed direction's text (1..6); any other direction the text
// `sonst` of number `nr`.
std::string ueberlagerung_text(I8 richtung, I8 nr, const char* sonst) {
  static const char* const kUeberlagert[7] = {"",
                                              "max. Verschiebung in x_Richtung (m)",
                                              "min. Verschiebung in x_Richtung (m)",
                                              "max. Verschiebung in y_Richtung (m)",
                                              "min. Verschiebung in y_Richtung (m)",
                                              "max. Verschiebung in z_Richtung (m)",
                                              "min. Verschiebung in z_Richtung (m)"};
  return richtung >= 1 && richtung <= 6 ? txt(6760 + richtung, kUeberlagert[richtung]) : txt(nr, sonst);
}

// The heading of the numbers.
std::string ueberschrift(I8 schritt, double faktor) {
  const auto& z = AUSW_ZUSTAND;
  if (schritt <= z.db_kopf[5]) {
    static const char* const kRichtung[7] = {"Verformung",
                                             "Verschiebung in x-Richtung (m)",
                                             "Verschiebung in y-Richtung (m)",
                                             "Verschiebung in z-Richtung (m)",
                                             "Verdrehung um die x-Achse (rad)",
                                             "Verdrehung um die y-Achse (rad)",
                                             "Verdrehung um die z-Achse (rad)"};
    const I8 r = z.verf_richtung_zahl >= 1 && z.verf_richtung_zahl <= 6 ? z.verf_richtung_zahl : 0;
    return txt(r == 0 ? 6758 : 6751 + r, kRichtung[r]) + txt(6759, ", GZG, Lastfall") + " " +
           std::to_string(schritt) + txt(6760, ", Faktor:") + " " + kausw::zahl(faktor, 1);
  }
  return ueberlagerung_text(z.verf_richtung_max, 6767, "Fehler") + txt(6768, ", GZG, Faktor:") + " " +
         kausw::zahl(faktor, 1);
}

// "GZG, betragsmäßig größte Verformung (m):" and the value, 7 decimals.
std::string groesste_text(double groesste) {
  return txt(6769, "GZG, betragsmäßig größte Verformung (m):") + " " + kausw::zahl(groesste, 7);
}

// A caption under the placed picture: its lines from the leftmost node on,
// below the lowest, at the heading's height (2.5 mm x the factor for
// numbers). 1 when the scale cannot be read or a text not stored.
int unter_bild(const std::vector<std::string>& zeilen) {
  const auto& z = AUSW_ZUSTAND;
  const auto& m = AUSW_MODELL;
  const I8 numnp = z.numnp();
  if (numnp < 1) return 0;
  const auto [xa, xe] = std::minmax_element(m.xp.begin() + 1, m.xp.begin() + numnp + 1);
  const auto [ya, ye] = std::minmax_element(m.yp.begin() + 1, m.yp.begin() + numnp + 1);
  double mass = 0.0;
  if (Q_ACTMAS(mass) != 0) return 1;
  const double h = kausw::kUnterschriftHoehe * z.zahlenfaktor, zeile = kausw::kUnterschriftAbstand * h * mass;
  AW_TEXTATT(0, h, 1, 2, CTXAL.ausrichtung[2], CTXAL.ausrichtung[10], 0, 0.8, 0.0);
  for (std::size_t i = 0; i < zeilen.size(); ++i)
    if (AW_TEXTE(*xa, *ya - (0.5 + static_cast<double>(i)) * zeile, zeilen[i], 0.0) != 0) return 1;
  return 0;
}

// The caption under the deformed system lines: which deformation it is
// and its largest displacement (the displaced nodes' distance from their
// place over the deformation scale). In the plan view a plate's lines do
// not move: the caption is what the picture tells of its size.
int grafik_beschriften(I8 schritt) {
  const auto& z = AUSW_ZUSTAND;
  const auto& m = AUSW_MODELL;
  const double f = z.verformungsmassstab;
  const I8 numnp = z.numnp();
  if (!(f > 0.0) || numnp < 1) return 0;
  double groesste = 0.0;
  for (I8 n = 1; n <= numnp; ++n)
    groesste = std::max(groesste, std::sqrt((m.dispx[n] - m.x[n]) * (m.dispx[n] - m.x[n]) +
                                            (m.dispy[n] - m.y[n]) * (m.dispy[n] - m.y[n]) +
                                            (m.dispz[n] - m.z[n]) * (m.dispz[n] - m.z[n])) /
                                      f);
  kausw::PlotObjekt objekt;
  if (objekt.beginnen() != 0) return 1;
  ++AUSW_WEITERE.ergebnis_objekt;
  const std::string titel =
      schritt <= z.db_kopf[5]
          ? txt(6758, "Verformung") + txt(6759, ", GZG, Lastfall") + " " + std::to_string(schritt)
          : ueberlagerung_text(z.verf_richtung_max, 6758, "Verformung") + txt(6704, ", GZG");
  if (unter_bild({titel, groesste_text(groesste)}) != 0) return 1;
  groesste_melden(groesste);
  return 0;
}

}  // namespace

int ZAHL_DISP(std::int64_t schritt) {
  auto& z = AUSW_ZUSTAND;
  auto& m = AUSW_MODELL;
  const I8 numnp = z.db_kopf[1], nlstep = z.db_kopf[5];
  double faktor = kausw::ZAHL_DISP_FAKTOR;
  if (BSREALD(txt(6751, "Multiplikationsfaktor für die Verformumgen (1000=mm)"), faktor, 1.0, 1e20, 1) != 0)
    return zahl_fehler();
  kausw::ZAHL_DISP_FAKTOR = faktor;
  const double e = z.isys == 3 || z.isys == 4 ? -1.0 : 1.0;
  I8 objekt = 0;
  if (OBJBEG(objekt) != 0) return zahl_fehler();
  ++AUSW_WEITERE.ergebnis_objekt;
  AW_TEXTATT(0, 0.002 * z.zahlenfaktor, 7, 2, CTXAL.ausrichtung[1], CTXAL.ausrichtung[5], 0, 0.8, -0.1);
  std::vector<double> v(static_cast<std::size_t>(numnp + 1), 0.0);
  std::vector<char> genommen(static_cast<std::size_t>(numnp + 1), 0);
  if (schritt <= nlstep) {
    if (!record_lesen(schritt, false)) return zahl_fehler();
    const I8 r = z.verf_richtung_zahl;
    for (I8 n = 1; n <= numnp; ++n) {
      genommen[n] = 1;
      switch (r) {
        case 1: v[n] = wert(z.id_disp[1], n); break;
        case 2: v[n] = e * wert(z.id_disp[2], n); break;
        case 3: v[n] = e * wert(z.id_disp[3], n); break;
        case 4: case 5: case 6: v[n] = wert(r, n); break;
        default: genommen[n] = 0; break;
      }
    }
  } else {
    VfuDatei d;
    if (!d.oeffnen()) return zahl_fehler();
    const I8 k = z.verf_richtung_max;
    double rec[13][6]{};
    for (I8 n = 1; n <= numnp; ++n) {
      if (!d.knoten(z.MAXNDF, std::clamp<I8>(k, 0, 6), rec)) return zahl_fehler();
      if (k < 1 || k > 6) continue;
      v[n] = rec[k][(k - 1) / 2];
      genommen[n] = 1;
    }
  }
  double groesste = 0.0;
  bool eine = false;
  for (I8 n = 1; n <= numnp; ++n) {
    if (!genommen[n]) continue;
    eine = true;
    groesste = std::max(groesste, std::fabs(v[n]));
    std::string t;
    if (kausw::zahl_text(v[n], faktor, t)) AW_TEXTE(m.xp[n], m.yp[n], t, 0.0);
  }

  if (AW_TEXTPUNKT(ueberschrift(schritt, faktor)) != 0) {
    OBJEND();
    return 0;
  }
  // The largest value under the heading as well, in its letters: at the
  // factor chosen a stiff slab may show no number at any node.
  if (eine) {
    double x = 0.0, y = 0.0, mass = 0.0, winkel = z.textwinkel;
    INILOC(x, y);
    if (Q_ACTMAS(mass) != 0) return zahl_fehler();
    const double zeile = 1.6 * ATT_VOREINSTELLUNG.hoehe * mass, w = winkel * 0.01745329251994;
    x += zeile * std::sin(w);
    y -= zeile * std::cos(w);
    if (AW_TEXTE_DIREKT(x, y, groesste_text(groesste), winkel) != 0) return zahl_fehler();
  }
  groesste_melden(groesste);
  OBJEND();
  return 0;
}


int AWDISP() {
  auto& z = AUSW_ZUSTAND;
  auto& m = AUSW_MODELL;
  const I8 numnp = z.db_kopf[1], neq = z.db_kopf[2], nlstep = z.db_kopf[5];
  // The four displacement arrays live for this call only.
  struct Freigabe {
    ~Freigabe() { kausw::verformungsfelder_freigeben(); }
  } freigabe;
  if (kausw::verformungsfelder_anlegen(numnp, neq) != 0) {
    OUT24(txt(6553, "AWDISP: Speicher reicht nicht aus"));
    return 1;
  }
  DACLOS(kVerHandle);
  kbase::unit_close(kVerEinheit);
  if (DAOPEN(dateiname("ver"), kVerHandle, kVerEinheit, 4096, neq, 4, "OLD") != 0) {
    OUT24(txt(6554, "AWDISP: Kann Verformungsdatei nicht öffnen"));
    return 1;
  }
  I8 schritt = 1;
  if (nlstep > 1) {
    if (z.db_kopf[33] == 0) {
      schritt = nlstep + 1;
      if (AW_LASTFALL_WAHL(schritt, nlstep) != 0) return 0;
    } else {
      schritt = nlstep;
      if (BSINTD(txt(6552, "Welcher Lastschritt (Eigenform)"), schritt, 1, nlstep) != 0) return 0;
    }
  }
  if (schritt > nlstep && kausw::ergebnis_pruefen(kausw::Ergebnis::ueberlagerung) != 0) return 1;
  z.bild_gesetzt = 0;
  if (z.verf_darstellung == 1) {
    if (PLDISP(schritt) != 0) return 1;
    DACLOS(kVerHandle);
    if (PLAZIERE_BILD() != 0) return 0;
    const double blick[3] = {z.xb, z.yb, z.zb};
    if (PAPERW(1, m.xp.data() + 1, m.yp.data() + 1, m.dispx.data() + 1, m.dispy.data() + 1, m.dispz.data() + 1,
               numnp, blick) != 0)
      return 1;
    std::vector<double> arbeit;
    try {
      arbeit.assign(static_cast<std::size_t>(numnp + 1), 0.0);
    } catch (const std::bad_alloc&) {
      OUT24(txt(6553, "AWDISP: Speicher reicht nicht aus"));
      return 1;
    }
    const double block[3] = {0, 0, 0};
    if (SYLIN(m.x.data(), m.y.data(), m.z.data(), m.xp.data(), m.yp.data(), m.gpoint.data(), m.ipoint.data(),
              m.inz.data(), m.id.data(), m.uges.data(), m.groups_to_plot.data(), 1, arbeit.data(), block,
              schritt) != 0)
      return 1;
    if (grafik_beschriften(schritt) != 0) {
      GKSINFO("<AUSW> AWDISP");
      return 1;
    }
    return 0;
  }
  if (z.verf_darstellung == 2) {
    if (PLAZIERE_BILD() != 0) return 0;
    if (ZAHL_DISP(schritt) != 0) return 1;
  }
  return 0;
}

namespace kausw {

void verformung_anmelden() { AUSW_BEFEHLE[3] = &AWDISP; }

}  // namespace kausw
