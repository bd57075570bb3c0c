// Configuring precast slab elements: the bar choice, the verification of
// the lattice girders, their layout, and the command typed in on a divided
// room.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "construction/fertigteil.h"
#include "core/drawdb/objects.h"
#include "tests/construction/fertigtest.h"

namespace fertigtest {

TEST(FiligranStabwahl, SmallestAreaNotBelowTheRequirement) {
  struct Fall {
    double erf;
    std::int64_t dmin, dmax;
    double smin, smax, raster;
    int rc;
    std::int64_t d;
    double s, as;
  };
  const Fall faelle[] = {
      {4.9, 6, 14, 7.5, 20, 2.5, 0, 8, 10, 5.027},
      {0.98, 6, 8, 10, 25, 5, 0, 6, 25, 1.131},
      // Largest pair 14/7.5 with 20.53: refused.
      {30.5, 6, 14, 7.5, 20, 2.5, 1, 0, 0, 0},
      {20.5, 6, 14, 7.5, 20, 2.5, 0, 14, 7.5, 20.525},
      // A slab of 18 cm: spacings up to 18.
      {6.0, 6, 14, 7.5, 18, 2.5, 0, 10, 12.5, 6.283},
      // A slab of 12 cm: at most 15 cm, so 6/10 instead of 8/20.
      {2.5, 6, 14, 7.5, 15, 2.5, 0, 6, 10, 2.827},
      {2.5, 6, 14, 7.5, 20, 2.5, 0, 8, 20, 2.513},
  };
  const std::int64_t stufen[5] = {6, 8, 10, 12, 14};
  for (const auto& f : faelle) {
    double as = 0, s = 0;
    std::int64_t d = 0;
    EXPECT_EQ(FILIGRAN_STABWAHL(as, s, d, stufen, f.dmin, f.dmax, f.smin, f.smax, f.raster, f.erf,
                                3.141592653589793, 1e-4),
              f.rc)
        << f.erf;
    if (f.rc != 0) continue;
    EXPECT_EQ(d, f.d) << f.erf;
    EXPECT_EQ(s, f.s) << f.erf;
    EXPECT_NEAR(as, f.as, 1e-3) << f.erf;
  }
}

TEST(FiligranStabwahl, LongitudinalSpacingLimitedByTheSlab) {
  struct Fall {
    double vorher, h, nachher;
  };
  for (const Fall& f : {Fall{20, 18, 18}, Fall{20, 12, 15}, Fall{20, 14, 15}, Fall{20, 26, 20}, Fall{12, 18, 12},
                        Fall{25, 30, 25}}) {
    FILIGRAN_VORBELEGUNG_t v;
    v.ABSTAND_LAENGS_MAX = f.vorher;
    v.DECKENSTAERKE = f.h;
    kfiligran::abstand_begrenzen(v);
    EXPECT_EQ(v.ABSTAND_LAENGS_MAX, f.nachher) << f.h;
  }
}

TEST(FiligranNachweis, GirdersAsShearAndJointReinforcement) {
  struct Fall {
    double h;
    std::int64_t dl;
    double sl, asl;
    std::int64_t dq;
    double ved, teta;
    std::int64_t gtr;
    // expected
    double d, vrd_ct, p1, z, ved_f, vrd_ct_f, teta_min, vrd_sy_f, p2, vrd_sy, vrd_max, vrd_max90;
  };
  const Fall faelle[] = {
      {20, 8, 10, 5.0265, 6, 0.03, 45, 14, 0.175, 0.0718, 239, 0.135, 0.222, 0.183, 18.4, 0.200, 90, 0.0270, 1.475,
       0.861},
      {18, 10, 12.5, 6.2832, 6, 0.05, 45, 12, 0.154, 0.0710, 142, 0.114, 0.439, 0.183, 39.0, 0.202, 46, 0.0230, -1,
       -1},
  };
  for (const auto& f : faelle) {
    FILIGRAN_VORBELEGUNG_t v;
    v.DECKENSTAERKE = f.h;
    v.DM_LAENGS_GEW = f.dl;
    v.ABSTAND_LAENGS_GEW = f.sl;
    v.AS_LAENGS_VORH = f.asl;
    v.DM_QUER_GEW = f.dq;
    v.VED = f.ved;
    v.TETA = f.teta;
    v.GTR_HOEHE = f.gtr;
    const auto q = kfiligran::querkraft(v);
    EXPECT_NEAR(v.STATISCHE_HOEHE, f.d, 5e-4) << f.h;
    EXPECT_NEAR(v.VRD_CT, f.vrd_ct, 5e-5) << f.h;
    EXPECT_NEAR(q.p1, f.p1, 0.5) << f.h;
    EXPECT_NEAR(kfiligran::NACHWEIS.z, f.z, 5e-4) << f.h;
    EXPECT_NEAR(v.VED_F, f.ved_f, 5e-4) << f.h;
    EXPECT_NEAR(v.VRD_CT_F, f.vrd_ct_f, 5e-4) << f.h;
    EXPECT_NEAR(q.teta_min, f.teta_min, 0.05) << f.h;
    const double p2 = kfiligran::gitter_werte(v, 0.5);
    EXPECT_NEAR(v.VRD_SY_F, f.vrd_sy_f, 5e-4) << f.h;
    EXPECT_NEAR(p2, f.p2, 0.5) << f.h;
    EXPECT_NEAR(v.VRD_SY, f.vrd_sy, 5e-5) << f.h;
    if (f.vrd_max > 0) {
      EXPECT_NEAR(kfiligran::NACHWEIS.alpha, 0.9505, 5e-5);
      EXPECT_NEAR(kfiligran::NACHWEIS.asw, 3.93, 5e-3);
      EXPECT_NEAR(v.VRD_MAX, f.vrd_max, 5e-4);
      EXPECT_NEAR(v.VRD_MAX_90, f.vrd_max90, 5e-4);
    }
  }
  // The anchorage length of the first case (C30/37, good bond, 8 mm,
  // fbd 3.0 MN/m2): 0.3 lb = 0.3 x 0.290 governs over 10 ds = 0.08; above a
  // slab of 30 cm the bond is worse.
  {
    FILIGRAN_VORBELEGUNG_t w;
    w.DM_LAENGS_GEW = 8, w.AS_LAENGS_VORH = 5.0265, w.VED = 0.03, w.TETA = 45;
    EXPECT_NEAR(kfiligran::verankerung(w), 0.0870, 5e-4);
    w.DECKENSTAERKE = 32;
    EXPECT_NEAR(kfiligran::verankerung(w), 0.0870 / 0.7, 5e-4);
  }
  // Additional girders of the girder type double the joint resistance.
  FILIGRAN_VORBELEGUNG_t v;
  v.DM_LAENGS_GEW = 8, v.DM_QUER_GEW = 6, v.AS_LAENGS_VORH = 5.0265, v.VED = 0.03, v.ZULAGE_TYP = 2;
  kfiligran::querkraft(v);
  kfiligran::gitter_werte(v, 0.5);
  EXPECT_NEAR(kfiligran::zulage_werte(v, 0.5), 180, 0.5);
  EXPECT_NEAR(v.VRD_SY_F + v.VRD_SY_F_ZULAGE, 0.400, 5e-4);
  // A smooth joint without friction bounds the strut angle at 45 degrees.
  v.BETA_CT = 0, v.MUE = 0;
  EXPECT_NEAR(kfiligran::querkraft(v).teta_min, 45, 1e-9);
  // A girder lower than 0.9 z carries no shear.
  v = {};
  v.DM_LAENGS_GEW = 8, v.DM_QUER_GEW = 6, v.AS_LAENGS_VORH = 5.0265, v.VED = 0.03, v.GTR_HOEHE = 12;
  kfiligran::querkraft(v);
  kfiligran::gitter_werte(v, 0.5);
  EXPECT_EQ(v.VRD_SY, 0);
  EXPECT_GT(v.VRD_SY_F, 0);
}

TEST(FiligranNachweis, GirderPositionsAcrossTheElement) {
  struct Fall {
    double w, b;
    std::int64_t n;
    double rmin;
    std::vector<double> gtr, linie;
  };
  const Fall faelle[] = {
      {2.5, 2.5, 5, 0.2, {0.25, 0.75, 1.25, 1.75, 2.25}, {0.125, 0.5, 1.0, 1.5, 2.0, 2.375}},
      {2.5, 2.5, 5, 0.3, {0.3, 0.775, 1.25, 1.725, 2.2}, {0.15, 0.5375, 1.0125, 1.4875, 1.9625, 2.35}},
      // Narrower than a spacing: one girder in the middle.
      {2.5, 0.2, 5, 0.2, {0.1}, {0.05, 0.15}},
      {2.5, 1.2, 5, 0.2, {0.2, 0.6, 1.0}, {0.1, 0.4, 0.8, 1.1}},
  };
  for (const auto& f : faelle) {
    const auto l = kfiligran::gitter_lage(f.w, f.b, f.n, f.rmin);
    ASSERT_EQ(l.gtr.size(), f.gtr.size()) << f.b;
    for (std::size_t k = 0; k < f.gtr.size(); ++k) EXPECT_NEAR(l.gtr[k], f.gtr[k], 1e-9) << f.b << " " << k;
    ASSERT_EQ(l.linie.size(), f.linie.size()) << f.b;
    for (std::size_t k = 0; k < f.linie.size(); ++k) EXPECT_NEAR(l.linie[k], f.linie[k], 1e-9) << f.b << " " << k;
  }
}

class Konfigurieren : public Filigran {
 protected:
  void SetUp() override {
    Filigran::SetUp();
    o = raum_teilen();
    ASSERT_EQ(o.size(), 3u);
  }
  std::vector<std::int64_t> o;
};

TEST_F(Konfigurieren, SlabAreaWithAdditionalGirders) {
  // Slab 20, as 4.9 and 0.98 taken, girders parallel, Ved 0.03, height 14,
  // teta 45, 5 girders; additional girders of the girder type.
  ASSERT_EQ(lauf(48, "2 " + pick(o[1]) + "20 4.9 1 0.98 1 1 0.03 14 45 5 1 2 1"), 0);
  EXPECT_TRUE(gezeigt(kbase::L1("Nachweis nicht erfüllt")));
  EXPECT_TRUE(gezeigt("ERF. GTR NUR ALS VERBUNDBEWEHRUNG: vrd,ct/ved=239%"));
  EXPECT_TRUE(gezeigt(kbase::L1("Min. zul. Druckstrebe teta 18.4°")));
  EXPECT_EQ(objekte(), o);
  const std::int64_t anzahl[3] = {5, 5, 1};
  for (int k = 0; k < 3; ++k) {
    ASSERT_EQ(FILIGRAN_ELEMENT_LESEN(o[static_cast<std::size_t>(k)]), 0);
    auto& E = FILIGRAN_ELEMENT;
    EXPECT_EQ(E.i(platte_i::KONFIGURIERT), 1);
    EXPECT_EQ(E.i(platte_i::DM_LAENGS_GEW), 8);
    EXPECT_EQ(E.r(platte_r::ABSTAND_LAENGS_GEW), 10);
    EXPECT_EQ(E.i(platte_i::DM_QUER_GEW), 6);
    EXPECT_EQ(E.r(platte_r::ABSTAND_QUER_GEW), 25);
    EXPECT_EQ(E.i(platte_i::GTR_ANZAHL_ELEMENT), anzahl[k]);
    EXPECT_EQ(E.i(platte_i::ZULAGE_TYP), 2);
    EXPECT_EQ(E.i(platte_i::N_ZULAGEN), 0);
    EXPECT_NEAR(E.r(platte_r::VRD_SY_F), 0.200, 5e-4);
    EXPECT_NEAR(E.r(platte_r::VRD_SY_F_ZULAGE), 0.200, 5e-4);
    EXPECT_NEAR(E.r(platte_r::STATISCHE_HOEHE), 0.175, 1e-9);
    EXPECT_NEAR(E.r(platte_r::TETA_MIN), 18.43, 5e-3);
    EXPECT_NEAR(E.r(platte_r::GTR_LAGE + 1), k == 2 ? 0.1 : 0.25, 1e-9);
    EXPECT_GE(E.r(platte_r::VERANKERUNGSLAENGE), 0.08);
  }
  const auto t = plantexte();
  EXPECT_EQ(std::count(t.begin(), t.end(), "as-l d 8-10/as-q d 6-25"), 3);
  EXPECT_EQ(std::count(t.begin(), t.end(), "5 GTR H140 O8/U5/D5"), 2);
  EXPECT_EQ(std::count(t.begin(), t.end(), "1 GTR H140 O8/U5/D5"), 1);
}

TEST_F(Konfigurieren, WithoutShearForceNothingOfAnEarlierVerificationIsStored) {
  ASSERT_EQ(lauf(48, "2 " + pick(o[0]) + "20 4.9 1 0.98 1 1 0.03 14 45 5 1 2 1"), 0);
  // One element again with Ved 0: zeros, no additional girders offered.
  dtest::geschrieben.clear();
  ASSERT_EQ(lauf(48, "1 " + pick(o[0]) + "20 4.9 1 0.98 1 1 0 5"), 0);
  EXPECT_TRUE(gezeigt("Querkraft nicht nachgewiesen (Ved = 0)"));
  ASSERT_EQ(FILIGRAN_ELEMENT_LESEN(o[0]), 0);
  auto& E = FILIGRAN_ELEMENT;
  EXPECT_EQ(E.i(platte_i::ZULAGE_TYP), 1);
  for (int w : {platte_r::VRD_CT, platte_r::VRD_SY_F, platte_r::VRD_SY_F_ZULAGE, platte_r::VERANKERUNGSLAENGE,
                platte_r::STATISCHE_HOEHE})
    EXPECT_EQ(E.r(w), 0) << w;
  const auto t = plantexte();
  EXPECT_EQ(std::count(t.begin(), t.end(), "5 GTR H140 O8/U5/D5 nicht nachgewiesen"), 1);
  // The other elements keep what they had.
  ASSERT_EQ(FILIGRAN_ELEMENT_LESEN(o[1]), 0);
  EXPECT_NEAR(E.r(platte_r::VRD_SY_F), 0.200, 5e-4);
}

TEST_F(Konfigurieren, BarStepsGirdersAcrossAndRefusals) {
  auto& V = FILIGRAN_VORBELEGUNG;
  // as 30.5 cannot be provided: the command ends.
  EXPECT_EQ(lauf(48, "1 " + pick(o[0]) + "20 30.5"), 1);
  EXPECT_TRUE(gezeigt(kbase::L1("Zulagen Voreinstellungen ändern")));
  // d +1 at the largest diameter keeps it, s -1 at the smallest spacing
  // keeps it; girders across: 23 proposed for 10 m and 20 cm, no
  // additional girders; a count of 200 cm spacing is refused first.
  V.DM_LAENGS_MAX = 10;
  EXPECT_EQ(lauf(48, "1 " + pick(o[0]) + "20 4.9 2 2 5 5 5 1 0.98 1 2 0.03 14 45 10 23 1"), 0);
  EXPECT_TRUE(gezeigt(kbase::L1("Angabe GTR Anzahl unzulässig, Anzahl zu klein")));
  EXPECT_EQ(V.DM_LAENGS_GEW, 10);
  EXPECT_EQ(V.ABSTAND_LAENGS_GEW, 7.5);
  EXPECT_EQ(V.GTR_PARALLEL, 0);
  EXPECT_EQ(V.GTR_ANZAHL, 23);
  ASSERT_EQ(FILIGRAN_ELEMENT_LESEN(o[0]), 0);
  EXPECT_EQ(FILIGRAN_ELEMENT.i(platte_i::ZULAGE_TYP), 1);
  EXPECT_EQ(FILIGRAN_ELEMENT.i(platte_i::GTR_PARALLEL), 0);
  // Across the bars the element's length 4.08 holds ceil(4.08 / 0.4348) girders.
  EXPECT_EQ(FILIGRAN_ELEMENT.i(platte_i::GTR_ANZAHL_ELEMENT), 10);
  // An outline changed to 12 m across holds more girders than the record:
  // refused, the element as it was.
  FILIGRAN_ELEMENT.r(platte_r::BREITE) = 12;
  std::int64_t g = kFiligranGruppe;
  GRPBEG(g);
  ASSERT_EQ(kfiligran::element_umschreiben(o[0]), 0);
  GRPEND();
  dtest::geschrieben.clear();
  EXPECT_EQ(lauf(48, "1 " + pick(o[0]) + "20 4.9 1 0.98 1 1 0.03 14 45 25 1 1"), 1);
  EXPECT_TRUE(gezeigt(kbase::L1("Zu viele Gitterträger in einem Plattenelement (höchstens 40)")));
  ASSERT_EQ(FILIGRAN_ELEMENT_LESEN(o[0]), 0);
  EXPECT_EQ(FILIGRAN_ELEMENT.i(platte_i::GTR_ANZAHL_ELEMENT), 10);
}

}  // namespace fertigtest
