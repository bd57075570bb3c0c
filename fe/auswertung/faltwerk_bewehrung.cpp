/*
 * Writes one design quantity as text at the centre of folded-plate elements. FA_BEWEHRUNG first
 * asks for the load case and the quantity, then opens the design file on unit 30, reads its two
 * head records and hands two callbacks to facetten. The group callback loads the directions and
 * sets the record number; the element callback reads on from there, reduces the records with
 * faltwerk_werte and writes the result. Because the record number runs on from element to element,
 * a group's elements must be visited in order and without gaps.
 */
#include "fe/auswertung/faltwerk_bewehrung.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/textutil.h"
#include "core/base/units.h"
#include "core/drawdb/objects.h"
#include "core/system/errorfile.h"
#include "dialogue/meldezeile.h"
#include "dialogue/zahlen.h"
#include "fe/auswertung/einstellungen.h"
#include "fe/auswertung/faltwerk.h"
#include "fe/auswertung/texte.h"
#include "fe/auswertung/zustand.h"
#include "graphics/segmente.h"

namespace kausw {

// Serves wahl_texte as both preselection and answer, so a choice lasts until the next call. 1 and
// 2 lead to reinforcement texts, the rest to whole numbers.
std::int64_t FA_BEWEHRUNG_GROESSE = 1;

// Item i of a record is p[i - 1], so index 0 of the results stays 0. Without records the start
// values of -1e30 and 1e30 are returned; a NaN fails both comparisons and is passed over.
FaltwerkWerte faltwerk_werte(const std::vector<std::array<float, 16>>& saetze) {
  FaltwerkWerte w;
  for (int i = 1; i <= 16; ++i) w.groesst[i] = -1.0e30, w.kleinst[i] = 1.0e30;
  for (const auto& p : saetze)
    for (int i = 1; i <= 16; ++i) {
      const double v = p[static_cast<std::size_t>(i - 1)];
      if (v > w.groesst[i]) w.groesst[i] = v;
      if (v < w.kleinst[i]) w.kleinst[i] = v;
    }
  return w;
}

std::string bewehrung_text(double r, double g) {
  // Written as a negation so that a NaN also gives no text. The test comes before the "***" one,
  // so a failed design shows only where it exceeds g.
  if (!(r > g)) return {};
  if (r >= 9998.0) return "***";
  std::string t(20, ' ');
  std::int64_t a = 0, e = 0;
  // a and e are the first and last used columns, counted from 1. r = 5.24 and g = 2.0 give "3.2".
  RTEXT(r - g, 1, t, a, e);
  return e >= a && a >= 1 ? t.substr(static_cast<std::size_t>(a - 1), static_cast<std::size_t>(e - a + 1)) : "";
}

// The limits also keep llround within the range of its result type. -12.5 becomes "-13".
std::string ganzzahl_text(double s) {
  std::string t(20, ' ');
  std::int64_t a = 0, e = 0;
  // Far beyond the ten columns the field shows asterisks either way.
  ITEXT(static_cast<std::int64_t>(std::llround(std::clamp(s, -1.0e15, 1.0e15))), t, a, e);
  return e >= a && a >= 1 ? t.substr(static_cast<std::size_t>(a - 1), static_cast<std::size_t>(e - a + 1)) : "";
}

}  // namespace kausw

namespace {

using I8 = std::int64_t;
using kausw::txt;

constexpr int kEinheit = 30;
// Bytes per record: the 16 four-byte reals of one integration point.
constexpr std::size_t kSatz = 64;
constexpr const char* kTag = "<AUSW> FA_BEWEHRUNG";

int fehler() {
  GKSINFO(kTag);
  return 1;
}

// The result block of the load case chosen, or of the superposition (block
// 1). 0 chosen, 1 a list cancelled (nothing drawn), 2 the number prompt
// cancelled (a failure).
int block_waehlen(I8 nlstep, I8& block) {
  block = 1;
  if (nlstep == 1) return 0;
  // The superposition, numbered one past the last load case, is preselected.
  I8 w = nlstep + 1;
  if (nlstep >= 20) {
    if (BSINTD(txt(6634, "Welcher Lastfall, (nlstep+1=Überlagerung)"), w, 1, nlstep + 1) != 0) return 2;
  } else {
    std::vector<std::string> e;
    for (I8 i = 1; i <= nlstep; ++i) e.push_back(txt(7350, "LF") + " " + std::to_string(i));
    e.push_back(txt(6550, "Überlagerung"));
    if (kausw::wahl_texte(txt(6549, "Lastfall"), e, w) != 0) return 1;
  }
  // With nlstep = 3, answer 2 gives block 2, while answer 4, the superposition, gives block 1.
  block = w <= nlstep ? w : 1;
  return 0;
}

int groesse_waehlen() {
  // The order of the entries fixes the numbers 1 to 8 that FA_BEWEHRUNG tests, so a new entry
  // needs a matching case there.
  const std::vector<std::string> e = {txt(6636, "oben"),        txt(6637, "unten"),
                                      txt(6638, "max.Bodenpressung"), txt(6639, "min.Bodenpressung"),
                                      txt(6640, "min.Nx"),      txt(6641, "min.Ny"),
                                      txt(6642, "min.Nxy"),     txt(6643, "Schub")};
  return kausw::wahl_texte(txt(6635, "Bewehrung"), e, kausw::FA_BEWEHRUNG_GROESSE);
}

// Unit 30 is closed on every way out once it was opened.
struct Datei {
  ~Datei() { kbase::unit_close(kEinheit); }
};

}  // namespace

int FA_BEWEHRUNG(const double* x, const double* y, const double* z, const std::int64_t* gpoint,
                 const std::int64_t* ipoint, const std::int64_t* inz, const std::int64_t* gruppen,
                 const std::int64_t* numegrb) {
  const auto& s = AUSW_ZUSTAND;
  I8 block = 1;
  // Both choices are made before the file is opened, so cancelling leaves unit 30 untouched.
  const int wahl = block_waehlen(s.nlstep(), block);
  if (wahl == 1) return 0;
  if (wahl == 2) return fehler();
  if (groesse_waehlen() != 0) return 0;
  const I8 groesse = kausw::FA_BEWEHRUNG_GROESSE;

  const std::string name = kausw::arbeitsname("lfu");
  kbase::unit_options o;
  o.access = kbase::unit_access::direct;
  o.status = kbase::unit_status::old_file;
  o.record_length = kSatz;
  o.read_only = true;
  if (kbase::unit_open(kEinheit, name, o) != 0) {
    OBJEND();
    GKSINFO(" ERROR subroutine fa_Bewehrung");
    GKSINFO(kbase::L1(" Kann Bemessungsdatei nicht öffnen"));
    GKSINFO(name);
    return 1;
  }
  // Created only once the open has succeeded, and kept until facetten returns because the element
  // callback reads from the unit.
  const Datei datei;
  std::int64_t stempel[7] = {}, nrec = 0;
  if (kbase::unit_read_records(kEinheit, 1, stempel, sizeof stempel) != 0 || stempel[0] < 0) return fehler();
  // nrec is the number of records in one block, the stride between load cases.
  if (kbase::unit_read_records(kEinheit, 2, &nrec, sizeof nrec) != 0) return fehler();

  const double h = 0.0015 * s.zahlenfaktor;
  std::vector<double> richtung;  // [0, m) direction 1, [m, 2m) direction 2
  I8 m = 0, satz = 0;
  std::vector<std::array<float, 16>> punkte;
  return kausw::facetten(
      kTag, x, y, z, gpoint, ipoint, inz, gruppen,
      [&](I8 g) {
        m = gpoint[g + 1] - gpoint[g];
        const int st = kausw::bewehrungsrichtungen(g, m, richtung);
        if (st == 2) OUT24(kbase::L1(" Kann Speicher für BewRichtg() nicht allokieren"));
        // Skips the two head records and the earlier blocks. Block 3 with nrec = 500 and
        // numegrb[g] = 41 starts at 2 + 1000 + 41 = 1043. Setting it anew for each group keeps
        // skipped groups from shifting the position.
        satz = 2 + (block - 1) * nrec + numegrb[g];
        return st == 0 ? 0 : 1;
      },
      [&](I8 g, I8 e, const kausw::Facette& f) {
        const I8 el = gpoint[g] + e - 1, nn = ipoint[el + 1] - ipoint[el];
        const I8 n = AUSW_GRUPPEN.npar[static_cast<std::size_t>(g)][6];
        // A triangle has n + 2 point records, other elements n * n: n = 3 gives 5 or 9. A negative
        // n counts as none.
        const I8 anzahl = std::max<I8>(nn == 3 ? n + 2 : n * n, 0);
        try {
          punkte.resize(static_cast<std::size_t>(anzahl));
        } catch (const std::bad_alloc&) {
          return 1;
        }
        for (I8 k = 0; k < anzahl; ++k)
          if (kbase::unit_read_records(kEinheit, satz++, punkte[static_cast<std::size_t>(k)].data(), kSatz) != 0)
            return 1;
        // Steps over the 3 or 4 further records of the element. A quadrilateral with n = 2 thus
        // takes 4 + 4 = 8 records. This must precede the returns below that carry on with the
        // walk, or the next element would read the wrong records.
        satz += nn == 3 ? 3 : 4;
        if (anzahl == 0) return 0;
        const kausw::FaltwerkWerte w = kausw::faltwerk_werte(punkte);
        const double c[1][3] = {{f.uc, f.vc, 0.0}};
        double zx = 0, zy = 0;
        if (kausw::facette_papier(f, 1, c, &zx, &zy) != 0) return 1;
        if (groesse <= 2) {
          // Direction 1 beside the centre at half height, direction 2 above
          // it, each along its direction as seen in the picture.
          for (int r = 0; r < 2; ++r) {
            // "oben" (1) takes items 1 and 3 for the two directions, "unten" (2) items 2 and 4.
            const double wert = w.groesst[groesse + 2 * r], grund = r == 0 ? s.grundbew_x : s.grundbew_y;
            const std::string t = kausw::bewehrung_text(wert, grund);
            if (t.empty()) continue;
            const double a = richtung[static_cast<std::size_t>(r * m + e - 1)] / 57.2957795;
            // The second point lies one unit along the direction; only the slope between the two
            // projected points is used, so their distance does not matter.
            const double l[2][3] = {{f.uc, f.vc, 0.0}, {f.uc + std::cos(a), f.vc + std::sin(a), 0.0}};
            double px[2], py[2];
            if (kausw::facette_papier(f, 2, l, px, py) != 0) return 1;
            const double winkel = std::atan2(py[1] - py[0], px[1] - px[0]) * 57.2957795;
            // Set for each text, since the alignment differs between the two directions.
            AW_TEXTATT(0, h, 1, 2, CTXAL.ausrichtung[r == 0 ? 1 : 3], CTXAL.ausrichtung[r == 0 ? 8 : 6], 0, 0.8,
                       -0.1);
            AW_TEXTE(zx, zy, t, winkel);
          }
          return 0;
        }
        double v = 0.0;
        bool schreiben = true;
        switch (groesse) {
          // The largest soil pressure is taken as the smallest value of item 9: -120 and -80 give
          // -120. Nothing is written unless it is below zero.
          case 3: v = w.kleinst[9], schreiben = v < 0.0; break;
          // The counterpart takes the largest value of item 10, and zero is left out.
          case 4: v = w.groesst[10], schreiben = v != 0.0; break;
          case 5: v = w.kleinst[14]; break;
          case 6: v = w.kleinst[15]; break;
          case 7: v = w.kleinst[16]; break;
          default: v = w.groesst[11]; break;
        }
        // Returns 0 so that the walk goes on to the next element.
        if (!schreiben) return 0;
        AW_TEXTATT(0, h, 1, 2, CTXAL.ausrichtung[3], CTXAL.ausrichtung[8], 0, 0.8, -0.1);
        AW_TEXTE(zx, zy, kausw::ganzzahl_text(v), 0.0);
        return 0;
      });
}
