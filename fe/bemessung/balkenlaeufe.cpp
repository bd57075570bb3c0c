// The beam runs: at both ends of every beam the six section forces of all
// load cases superposed into twelve extreme combinations, each designed for
// bending and shear, written with the station's reinforcement to the beam
// result file (<base>.blu, 96-byte records).
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/lebytes.h"
#include "core/base/unit_format.h"
#include "core/base/units.h"
#include "core/system/errorfile.h"
#include "design/kdtafel.h"
#include "dialogue/meldezeile.h"
#include "platform/eingabe.h"
#include "fe/bemessung/ergebnisdateien.h"
#include "fe/bemessung/laeufe.h"
#include "fe/bemessung/schub.h"
#include "fe/bemessung/tafeln.h"
#include "fe/bemessung/ueberlagerung.h"
#include "fe/bemessung/umhuellende.h"
#include "fe/bemessung/versagen.h"
#include "solver/libs/lebytes.h"

namespace kfebem {
namespace {

constexpr std::size_t kBluSatz = 96;
constexpr std::array<double, 9> kFck = {12, 16, 20, 25, 30, 35, 40, 45, 50};

// The words of a beam's section record the runs use. A flagged beam
// (positive My stretches its top face) is designed for -My: the design's
// top and bottom are then the beam's own, so the results stand as they
// come (its tension steel under positive My is top steel).
struct Balken {
  double bw, b1, b2, h, hf1, hf2, faktor, ac, d1, d2, zu;
  bool gedreht;  // positive My stretches the top face
  I8 beton, stahl;
  double beff() const { return bw + b1 + b2; }
  double hf() const { return ((b1 + bw / 2.0) * hf1 + (b2 + bw / 2.0) * hf2) / beff(); }
};

Balken balken(const std::array<double, 23>& w) {
  return {w[1],  w[2],  w[3],  w[4],  w[5],          w[6],  w[11],
          w[15], w[17], w[18], w[22], w[19] != 0.0, I8(std::lround(w[20])), I8(std::lround(w[21]))};
}

// The station's results over its twelve rows.
struct Station {
  double unten = 0.0, oben = 0.0, vz_max = 0.0, vrdmax = 0.0;
};

int satz_schreiben(I8 satz, const unsigned char* b, std::size_t n) {
  if (kbase::unit_write_records(kEinheitLfu, satz, b, n) != 0) return schreibfehler(BLU_DATEI);
  return 0;
}

int kopf_schreiben() {
  std::array<unsigned char, 48> b{};
  for (int i = 0; i < 6; ++i) kbase::put_i64(b.data() + 8 * i, BEMESS_MODELL.stempel[std::size_t(i + 1)]);
  if (satz_schreiben(1, b.data(), b.size()) != 0) return 1;
  std::array<unsigned char, 8> c{};
  kbase::put_i64(c.data(), BEMESS_MODELL.stempel[7]);
  return satz_schreiben(2, c.data(), c.size());
}

void nicht_bemessen(I8 k) {
  kbase::unit_fwrite(kEinheitBericht, "(A,I5)", {kbase::L1("Bemessung nicht möglich, Balkenelement"), k});
}

// One row of the first method: kh bending, tau0 shear. 1 when the beam's
// steel or concrete is unknown to the tables.
int zeile_methode1(const Balken& b, const double* r, Station& s) {
  auto& z = BEMESS_ZUSTAND;
  const double nx = r[0], vz = r[2], m = b.gedreht ? -r[4] : r[4];
  const bool unten = m > 0.0;
  const double breite = unten ? b.beff() : b.bw;
  const double zs = unten ? b.zu - b.d1 : b.h - b.zu - b.d2;
  const double d = unten ? b.h - b.d1 : b.h - b.d2;
  double asw = 0.0;
  I8 status = 0;
  SCHUB_TAU0(vz, b.bw, d, b.h, b.beton, b.stahl, 3, asw, status);
  if (status == kSchubStahlUnbekannt || status == kSchubBetonUnbekannt) return 1;
  z.h = b.h;
  z.b = breite;
  double ra = 0.0, rb = 0.0;
  I8 st = 0;
  if (KHTAB(m, nx, ra, rb, b.d2, b.d1, zs, st) != 0 && !(ra == -9999.0 && rb == -9999.0)) return 1;
  s.unten = std::max(s.unten, std::fabs(rb));
  s.vz_max = std::max(s.vz_max, std::fabs(vz));
  s.oben = std::max(s.oben, std::fabs(ra));
  z.schub_max = std::max(z.schub_max, asw);
  z.schub_min = std::min(z.schub_min, asw);
  return 0;
}

// One row of the second method: kd bending of the T section, stirrups by
// V_Rd. A section beyond the tables goes to the run's list.
int zeile_methode2(const Balken& b, const double* r, Station& s) {
  auto& z = BEMESS_ZUSTAND;
  const double nx = r[0], vz = r[2], m = b.gedreht ? -r[4] : r[4];
  const I8 fck = I8(kFck[std::size_t(b.beton - 1)]);
  double as1 = 0.0, as2 = 0.0;
  const I8 art = 2;
  kstb::KdVerweigerung kd;
  if (kstb::kdtab_still(fck, art, b.bw, b.h, b.beff(), b.hf(), b.d1, b.d2, m, nx, as1, as2, z.x, z.z, kd) != 0 &&
      as1 == -9999.0) {
    Verweigerung v;
    v.m = kd.m;
    v.n = kd.n;
    v.k = kd.kd;
    v.d = kd.d;
    v.h = b.h;
    v.b = kd.b;
    v.dt = kd.a_zug;
    v.dc = kd.a_druck;
    VERSAGEN.verweigert(v);
  }
  s.unten = std::max(s.unten, std::fabs(as1));
  s.oben = std::max(s.oben, std::fabs(as2));
  s.vz_max = std::max(s.vz_max, std::fabs(vz));
  const double sigma_cp = b.ac > 0.0 ? (nx / 1000.0) / b.ac : 0.0;
  const double c = (b.d1 + b.d2) / 2.0, d = b.h - c, winkel = 90.0;
  double asw = 0.0, theta = 0.0;
  SCHUB_BUEGEL(FE_BEMESSUNGSNORM(), vz, sigma_cp, b.bw, d, z.z, c, double(fck), winkel, asw, s.vrdmax, theta);
  z.schub_max = std::max(z.schub_max, asw);
  z.schub_min = std::min(z.schub_min, asw);
  return 0;
}

class Balkenlauf {
 public:
  explicit Balkenlauf(bool methode2) : m2_(methode2) {}

  int ausfuehren() {
    const auto& m = BEMESS_MODELL;
    // Refused sections and exceeded shear limits are said once per beam,
    // after the beams.
    const Sammeln sammeln(Elementart::balken, m2_ ? Schubart::vrd : Schubart::tau);
    if (bericht_kopf(m2_ ? "Bemesse Balken (BemBThIIUeberlagerung2)" : "Bemesse Balken(BemBThIIUeberlagerung1)") != 0)
      return fehler();
    if (zwischendatei_oeffnen(kEinheitLfu, BLU_DATEI, kBluSatz) != 0) {
      GKSTERR(kbase::L1(" Kann nicht Datei öffnen: "), dateiname(BLU_DATEI));
      return fehler();
    }
    offen_ = true;
    if (kopf_schreiben() != 0) return fehler();
    const auto g_max = std::min<I8>(m.numeg, I8(m.gruppen_typ.size()) - 1);
    for (I8 g = 1; g <= g_max; ++g) {
      if (m.gruppen_typ[std::size_t(g)] != kTypBalken) continue;
      OUT22(0, "Bemessung der Balkenelemente");
      if (m2_) {
        UEB_FREIGEBEN();
        if (UEB_SETZE_GROESSEN(6) != 0 || UEB_ALLOKIEREN() != 0) return fehler();
      }
      const I8 n = m.gpoint[std::size_t(g + 1)] - m.gpoint[std::size_t(g)];
      kdialog::Fortschritt fortschritt;
      for (I8 k = 1; k <= n; ++k) {
        kshell::fenster_bedienen();
        fortschritt.zeigen(nummer_text("Balken Nr.", k));
        if (element(g, k) != 0) return fehler();
      }
      if (m2_) UEB_FREIGEBEN();
    }
    offen_ = false;
    if (zwischendatei_abschliessen(kEinheitLfu, BLU_DATEI) != 0) return fehler();
    if (VERSAGEN.schreiben() != 0) return fehler();
    bericht_liste("Überlagerung Balken normal beendet");
    return 0;
  }

 private:
  bool m2_;
  bool offen_ = false;
  I8 satz_ = 2;
  Tabelle v_;  // N x 12: the forces of both stations in each load case

  int fehler() {
    if (VERSAGEN.sammelt()) VERSAGEN.schreiben();
    if (offen_) zwischendatei_verwerfen(kEinheitLfu, BLU_DATEI);
    offen_ = false;
    GKSERR(m2_ ? "<FEDLL>, BemBThIIUeberlagerung2" : "<FEDLL>, BemBThIIUeberlagerung1");
    UEB_FREIGEBEN();
    return 1;
  }

  int element(I8 g, I8 k) {
    const auto& m = BEMESS_MODELL;
    auto& z = BEMESS_ZUSTAND;
    z.element = k;
    VERSAGEN.element(g, k, 2);
    const auto& daten = BEMESS_ELEMENTE.balken;
    if (std::size_t(g) >= daten.size() || std::size_t(k) >= daten[std::size_t(g)].size()) {
      GKS2IERR("Balken ohne Bemessungsdaten, Gruppe, Element = ", g, k);
      return 1;
    }
    const Balken b = balken(daten[std::size_t(g)][std::size_t(k)]);
    z.stahl = b.stahl;
    z.beton = b.beton;
    // A class the tables do not know fails the beam instead of leaving it
    // the previous row's or beam's results.
    if (m2_ && (b.beton < 1 || b.beton > 9)) {
      GKS2IERR(kbase::L1(" Wert für Beton unzulässig, Klasse, Element = "), b.beton, k);
      nicht_bemessen(k);
      return 1;
    }
    if (!v_.anlegen(m.nlf, 12)) return 1;
    std::vector<unsigned char> satz(std::size_t(std::max<I8>(m.mom_recl, 24)));
    for (I8 l = 1; l <= m.nlf; ++l)
      for (I8 s = 0; s < 2; ++s) {
        const I8 r = m.numegr[std::size_t(g)] - 2 + 2 * k + s + (l - 1) * m.nelemt;
        if (m.mom_recl < 24 || kbase::unit_read_records(kEinheitMom, r, satz.data(), satz.size()) != 0) {
          GKSIERR("<GETRES> Fehler beim Lesen der Elementergebnisse, Satz ", r);
          return 1;
        }
        for (I8 c = 1; c <= 6; ++c) v_(l, 6 * s + c) = b.faktor * kbase::get_f32(satz.data() + 4 * (c - 1));
      }
    for (I8 s = 1; s <= 2; ++s)
      if (station(b, k, s) != 0) {
        nicht_bemessen(k);
        return 1;
      }
    return VERSAGEN.element_schreiben();
  }

  int station(const Balken& b, I8 k, I8 s) {
    const auto& m = BEMESS_MODELL;
    auto& z = BEMESS_ZUSTAND;
    auto& t = UEB_TABELLEN;
    UMHUELLENDEN_TABELLE u;
    if (m2_) {
      for (I8 l = 1; l <= m.nlf; ++l)
        for (I8 c = 1; c <= 6; ++c) t.UEB_WERTE(c, l) = v_(l, 6 * (s - 1) + c);
      if (UEB_KOMBINIERE() != 0) return 1;
      for (I8 i = 1; i <= 12; ++i)
        for (I8 c = 1; c <= 6; ++c) u(i, c) = t.UEB_ERGEBNIS(i, c);
    } else {
      BALKUEB(v_, s, u);
    }
    Station st;
    z.schub_max = z.schub_min = 0.0;
    z.punkt = s;
    z.int_punkte = 0;
    auto& kombination = VERSAGEN.kombination;
    kombination.art = Kombination::Art::zeile;
    for (I8 i = 1; i <= 12; ++i) {
      kombination.nummer = i;
      double r[6];
      for (I8 c = 1; c <= 6; ++c) r[c - 1] = u(i, c);
      if ((m2_ ? zeile_methode2(b, r, st) : zeile_methode1(b, r, st)) != 0) return 1;
    }
    double schub = z.schub_max;
    if (z.schub_min < 0.0) {
      schub = z.schub_min;
      VERSAGEN.schub(m2_ ? st.vrdmax : 0.0, st.vz_max);
    }
    for (I8 i = 1; i <= 12; ++i) {
      std::array<unsigned char, 36> b{};
      const double w[9] = {u(i, 1), u(i, 2), u(i, 3), u(i, 4), u(i, 5), u(i, 6), st.unten, st.oben, schub};
      for (std::size_t j = 0; j < 9; ++j) kbase::put_f32(b.data() + 4 * j, detail::to_float(w[j]));
      if (satz_schreiben(++satz_, b.data(), b.size()) != 0) return 1;
    }
    return 0;
  }
};

}  // namespace
}  // namespace kfebem

int BALKUEB(const kfebem::Tabelle& v, const std::int64_t& station, UMHUELLENDEN_TABELLE& t) {
  const std::int64_t n = v.zeilen();
  kfebem::Tabelle w;
  if (!w.anlegen(6, n)) return 0;
  for (std::int64_t l = 1; l <= n; ++l)
    for (std::int64_t c = 1; c <= 6; ++c) w(c, l) = v(l, 6 * (station - 1) + c);
  kfebem::methode1(w, 6, t, &BALKUEB1);
  return 0;
}

int BALKUEB1(const std::int64_t& letzter, const double* summe, const kfebem::Tabelle& v, UMHUELLENDEN_TABELLE& t,
             const kfebem::Gruppenflaggen& flaggen, const std::int64_t& n) {
  return kfebem::methode1_stufe(&BALKUEB1, letzter, summe, v, t, flaggen, n);
}

int BemBThIIUeberlagerung1() { return kfebem::Balkenlauf(false).ausfuehren(); }
int BemBThIIUeberlagerung2() { return kfebem::Balkenlauf(true).ausfuehren(); }
