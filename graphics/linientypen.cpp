#include "graphics/linientypen.h"

#include <algorithm>
#include <iterator>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/winpath.h"
#include "core/system/errorfile.h"
#include "graphics/geraet.h"
#include "graphics/primitive.h"
#include "graphics/replay.h"

GKS_LINIENTYPEN_t::GKS_LINIENTYPEN_t() {
  std::memset(name, ' ', sizeof name);
  std::memset(text, ' ', sizeof text);
}
GKS_LINIENTYPEN_t GKS_LINIENTYPEN;

namespace kgks {

namespace {
GKS_LINIENTYPEN_t& LT = GKS_LINIENTYPEN;

struct Standardtyp {
  gint nummer;
  int anzahl;
  double l[6];
};
constexpr Standardtyp kStandard[7] = {
    {2, 2, {0.15, 0.19}},
    {3, 2, {0.003, 0.15}},
    {4, 4, {0.19, 0.15, 0.003, 0.15}},
    {5, 6, {0.19, 0.15, 0.003, 0.15, 0.003, 0.15}},
    {6, 2, {0.1, 0.12}},
    {7, 4, {0.1, 0.08, 0.003, 0.08}},
    {8, 6, {0.1, 0.08, 0.003, 0.08, 0.003, 0.08}},
};

// Below this period (NDC; a thousandth of a pixel on a screen of a thousand
// pixels) a pattern would not visibly advance, or would never end (no
// elements, all lengths zero, the zero factor of the segment storage): such
// a type is drawn continuous.
constexpr double kKleinsteperiode = 1e-6;

bool ist_zahl(const std::string& t, double& v) {
  std::string s = t;
  std::replace(s.begin(), s.end(), 'd', 'e');
  std::replace(s.begin(), s.end(), 'D', 'e');
  char* ende = nullptr;
  v = std::strtod(s.c_str(), &ende);
  return !s.empty() && ende == s.c_str() + s.size() && std::isfinite(v);
}
}  // namespace

int ListenLeser::wert(double& v) {
  for (;;) {
    while (pos_ < zeile_.size() &&
           (zeile_[pos_] == ' ' || zeile_[pos_] == '\t' || zeile_[pos_] == ','))
      ++pos_;
    if (pos_ < zeile_.size()) break;
    if (!datei_.next(zeile_)) return datei_.stand() == kbase::Textleser::Stand::lesefehler ? 1 : 2;
    pos_ = 0;
  }
  std::size_t e = pos_;
  while (e < zeile_.size() && zeile_[e] != ' ' && zeile_[e] != '\t' && zeile_[e] != ',') ++e;
  const std::string t = zeile_.substr(pos_, e - pos_);
  pos_ = e;
  return ist_zahl(t, v) ? 0 : 1;
}

int ListenLeser::ganzzahl(gint& v) {
  double d = 0;
  const int s = wert(d);
  if (s != 0) return s;
  if (!(std::fabs(d) <= 2147483647.0) || d != std::floor(d)) return 1;
  v = gint(d);
  return 0;
}

void linientypen_standard() {
  LT.anzahl = 7;
  for (int k = 1; k <= kLinientypen; ++k) LT.nummer[k] = 0;
  for (int k = 1; k <= 7; ++k) {
    const Standardtyp& s = kStandard[k - 1];
    LT.nummer[k] = s.nummer;
    LT.striche[k] = s.anzahl;
    for (int j = 1; j <= kStrichelemente; ++j) {
      LT.laenge[k][j] = 0.0;
      LT.arbeit[k][j] = 0.0;
    }
    const int n = std::min<int>(int(s.anzahl), int(std::size(s.l)));
    for (int j = 1; j <= n && j <= kStrichelemente; ++j) LT.laenge[k][j] = s.l[j - 1];
    std::memset(LT.name[k], ' ', kLtNameLaenge);
    std::memset(LT.text[k], ' ', kLtTextLaenge);
  }
}

int linientyp_eintrag(gint nummer) {
  for (int k = 1; k <= LT.anzahl && k <= kLinientypen; ++k)
    if (LT.nummer[k] == nummer) return k;
  return 0;
}

// The dash breaker over one run of points (0-based arrays): yields dash
// start and end points pair by pair; the pattern starts at dash 0.
class Strichbrecher {
 public:
  void start(int eintrag, gint n, const double* x, const double* y, double skala) {
    x_ = x, y_ = y, n_ = n, k_ = eintrag, L_ = skala;
    U_ = int(std::clamp<gint>(LT.striche[eintrag], 0, kStrichelemente));
    b_ = 1;
    w_ = D(0);
    s_ = 0;
    e_ = 0;
    i_ = -1;
    aus_ = !naechstes_segment();
    if (!aus_) {
      cx_ = x_[i_], cy_ = y_[i_];
    }
  }
  bool fertig() const { return aus_; }
  // One dash; false when the run has ended.
  bool paar(double& x1, double& y1, double& x2, double& y2) {
    if (aus_) return false;
    x1 = cx_, y1 = cy_;
    if (s_ + w_ > e_) {
      x2 = x_[i_ + 1], y2 = y_[i_ + 1];
      w_ -= e_ - s_;
      s_ = e_;
      if (!naechstes_segment())
        aus_ = true;
      else
        cx_ = x_[i_], cy_ = y_[i_];
      return true;
    }
    x2 = cx_ + w_ * hx_, y2 = cy_ + w_ * hy_;
    const int g = b_ < U_ ? b_ : 0;
    const double G = D(g);
    const int d = g + 1 < U_ ? g + 1 : 0;
    b_ = d + 1;
    const double t = s_ + w_ + G;
    if (t <= e_) {
      cx_ = x2 + G * hx_, cy_ = y2 + G * hy_;
    } else {
      do {
        if (!naechstes_segment()) {
          aus_ = true;
          return true;
        }
      } while (e_ < t);
      const double anfang = e_ - laenge_;
      cx_ = x_[i_] + (t - anfang) * hx_, cy_ = y_[i_] + (t - anfang) * hy_;
    }
    s_ = t;
    w_ = D(d);
    return true;
  }

 private:
  double D(int j) const { return LT.arbeit[k_][j + 1] * L_; }
  // Moves to the next segment of at least 1e-30 length; e grows by it.
  bool naechstes_segment() {
    for (;;) {
      ++i_;
      if (i_ + 1 >= n_) return false;
      const double dx = x_[i_ + 1] - x_[i_], dy = y_[i_ + 1] - y_[i_];
      const double l = std::sqrt(dx * dx + dy * dy);
      if (l < 1e-30) continue;
      hx_ = dx / l, hy_ = dy / l;
      laenge_ = l;
      e_ += l;
      return true;
    }
  }
  const double* x_ = nullptr;
  const double* y_ = nullptr;
  gint n_ = 0, i_ = 0;
  int k_ = 0, U_ = 0, b_ = 1;
  double L_ = 1, w_ = 0, s_ = 0, e_ = 0, cx_ = 0, cy_ = 0, hx_ = 1, hy_ = 0, laenge_ = 0;
  bool aus_ = true;
};

// Whether a table entry breaks into dashes at all (see kKleinsteperiode).
bool gestrichelt(int eintrag, double skala) {
  if (eintrag < 1) return false;
  const int U = int(std::clamp<gint>(LT.striche[eintrag], 0, kStrichelemente));
  double p = 0;
  for (int j = 1; j <= U; ++j) p += std::fabs(LT.arbeit[eintrag][j]);
  p *= std::fabs(skala);
  return U > 0 && std::isfinite(p) && p >= kKleinsteperiode;
}

namespace {
// The resumable breaker's state between GKLTSG calls.
Strichbrecher sg_brecher;
std::vector<double> sg_x, sg_y;

double lauf_x[kPunktpuffer + 3], lauf_y[kPunktpuffer + 3];
double dc_x[kPunktpuffer + 3], dc_y[kPunktpuffer + 3];
double st_x[kStrichpuffer + 1], st_y[kStrichpuffer + 1];
}  // namespace

}  // namespace kgks

using namespace kgks;

void GKLTLS(std::string_view datei, const gint&, gint& anzahl) {
  // As the user's editor may have written it; what was not read as written
  // goes into the error file.
  kbase::Textleser f(kbase::native_path(kbase::trim_right(datei)), kListenzeile);
  if (!f.offen()) {
    kdialog::textdatei_notieren("gkltls", f, kbase::trim_right(datei));
    // The file cannot be read: the built-in table, noted in the error file.
    GKSTERR("gkltls: cannot open, built-in line types:", datei);
    linientypen_standard();
    anzahl = LT.anzahl;
    return;
  }
  bool fehler = false;
  std::string z;
  gint k = 0;
  // The end of the file, or a read error (fehler set).
  const auto zu_ende = [&] {
    fehler = f.stand() == kbase::Textleser::Stand::lesefehler;
    return true;
  };
  if (!f.next(z)) {
    fehler = true;
  } else {
    for (int e = 1; e <= kLinientypen; ++e) {
      std::memset(LT.name[e], ' ', kLtNameLaenge);
      if (!f.next(z) && zu_ende()) break;
      kbase::put_fixed(LT.name[e], kLtNameLaenge, z);
      std::memset(LT.text[e], ' ', kLtTextLaenge);
      if (!f.next(z) && zu_ende()) break;
      kbase::put_fixed(LT.text[e], kLtTextLaenge, z);
      ListenLeser lies(f);
      gint nr = 0, cnt = 0;
      int s = lies.ganzzahl(nr);
      if (s == 0) s = lies.ganzzahl(cnt);
      // A dash count must be 0 or more; up to 10 are kept, further lengths
      // are read and dropped.
      if (s == 0 && (cnt < 0 || cnt > 1000000)) s = 1;
      std::vector<double> l;
      for (gint j = 0; s == 0 && j < cnt; ++j) {
        double v = 0;
        s = lies.wert(v);
        l.push_back(v);
      }
      lies.ende();
      if (s == 2) break;
      if (s != 0) { fehler = true; break; }
      LT.nummer[e] = nr;
      LT.striche[e] = std::min<gint>(cnt, kStrichelemente);
      for (int j = 1; j <= kStrichelemente; ++j)
        LT.laenge[e][j] = j <= LT.striche[e] ? l[std::size_t(j - 1)] : 0.0;
      k = e;
    }
  }
  kdialog::textdatei_notieren("gkltls", f, kbase::trim_right(datei));
  if (fehler) {
    GKSTERR("gkltls: read error, built-in line types:", datei);
    linientypen_standard();
  } else {
    LT.anzahl = k;
    for (gint e = k + 1; e <= kLinientypen; ++e) LT.nummer[e] = 0;
  }
  anzahl = LT.anzahl;
}

void GKLTSC(const double& faktor) {
  for (int k = 1; k <= LT.anzahl && k <= kLinientypen; ++k)
    for (int j = 1; j <= LT.striche[k] && j <= kStrichelemente; ++j)
      LT.arbeit[k][j] = LT.laenge[k][j] * faktor;
}

int GKLTPL(const gint& n, const double* x, const double* y, const gint& farbe,
           const gint& linientyp, const double& breite) {
  const gint w = GKS_ARBEITSPLATZ.aktuell;
  double bd = 0;
  GKLNDC(0, breite * 0.001, bd, w);
  double clip[4];
  std::copy(aktueller_clip(), aktueller_clip() + 4, clip);
  const double skala = GKS_ATTRIBUTE.lt_skala;
  const int eintrag = linientyp >= 2 ? linientyp_eintrag(linientyp) : 0;
  const bool striche = gestrichelt(eintrag, skala);
  int ergebnis = 0;
  gint j = 1;
  while (j <= n) {
    // The clip takes at most one point buffer; a longer line goes on from
    // the last point of the part taken.
    const gint teil = std::min<gint>(n - j + 1, kPunktpuffer);
    gint m = 0, next = 0;
    GKPLCL(clip, teil, x + (j - 1), y + (j - 1), m, lauf_x, lauf_y, next);
    if (m == 0 && next > teil && j + teil - 1 < n) {
      j = j + teil - 1;
      continue;
    }
    if (m == 0) break;
    if (!striche) {
      for (gint k = 0; k < m; ++k) GKNDDC(lauf_x[k], lauf_y[k], dc_x[k], dc_y[k], w);
      ergebnis = GKDLIN(m, dc_x, dc_y, farbe, bd);
    } else {
      Strichbrecher br;
      br.start(eintrag, m, lauf_x, lauf_y, skala);
      gint c = 0;
      auto ausgeben = [&]() {
        for (gint k = 1; k + 1 <= c; k += 2) {
          double x1, y1, x2, y2;
          GKNDDC(st_x[k], st_y[k], x1, y1, w);
          GKNDDC(st_x[k + 1], st_y[k + 1], x2, y2, w);
          ergebnis = GKDSTR(x1, y1, x2, y2, farbe, bd);
        }
        c = 0;
      };
      double x1, y1, x2, y2;
      while (br.paar(x1, y1, x2, y2)) {
        if (c + 2 > kStrichpuffer) ausgeben();
        st_x[c + 1] = x1, st_y[c + 1] = y1, st_x[c + 2] = x2, st_y[c + 2] = y2;
        c += 2;
      }
      ausgeben();
    }
    if (next > teil && j + teil - 1 < n)
      j = j + teil - 1;
    else
      j = j + next - 1;
  }
  return ergebnis;
}

void GKLTSG(const gint& linientyp, const gint& n, const double* x, const double* y,
            const gint& m, gint& anzahl, double* xo, double* yo, gint& zustand) {
  anzahl = 0;
  if (zustand == 0) {
    const int e = linientyp_eintrag(linientyp);
    const double skala = GKS_ATTRIBUTE.lt_skala;
    if (LT.anzahl < 1 || e == 0 || !gestrichelt(e, skala)) {
      const gint c = std::min<gint>(std::max<gint>(n, 0), std::max<gint>(m, 0));
      for (gint k = 1; k <= c; ++k) xo[k - 1] = x[k - 1], yo[k - 1] = y[k - 1];
      anzahl = c;
      zustand = 1;
      return;
    }
    // The breaker keeps its own copy: the caller may reuse its arrays.
    sg_x.assign(x, x + std::max<gint>(n, 0));
    sg_y.assign(y, y + std::max<gint>(n, 0));
    sg_brecher.start(e, gint(sg_x.size()), sg_x.data(), sg_y.data(), skala);
    if (sg_brecher.fertig()) {
      zustand = 3;
      return;
    }
  } else if (zustand != 2) {
    return;
  }
  for (;;) {
    if (sg_brecher.fertig()) {
      zustand = 3;
      return;
    }
    if (anzahl + 2 > m) {
      zustand = 2;
      return;
    }
    double x1, y1, x2, y2;
    if (!sg_brecher.paar(x1, y1, x2, y2)) {
      zustand = 3;
      return;
    }
    xo[anzahl] = x1, yo[anzahl] = y1, xo[anzahl + 1] = x2, yo[anzahl + 1] = y2;
    anzahl += 2;
  }
}

void GKLTDF(const gint& nummer, gint& anzahl, double* laengen) {
  anzahl = 0;
  const int e = linientyp_eintrag(nummer);
  if (e == 0) return;
  anzahl = std::clamp<gint>(LT.striche[e], 0, kStrichelemente);
  for (gint j = 1; j <= anzahl; ++j) laengen[j - 1] = LT.laenge[e][j];
}

void GKLTNA(const gint& nummer, char* text, std::size_t laenge) {
  if (nummer < 2) {
    kbase::put_fixed(text, laenge, "Continuous");
    return;
  }
  const int e = linientyp_eintrag(nummer);
  if (e == 0)
    kbase::put_fixed(text, laenge, "");
  else
    kbase::put_fixed(text, laenge, std::string_view(LT.text[e], kLtTextLaenge));
}

void GKLTNM(const gint& nummer, char* text, std::size_t laenge) {
  if (nummer < 2) {
    kbase::put_fixed(text, laenge, "Continuous___________");
    return;
  }
  const int e = linientyp_eintrag(nummer);
  if (e == 0)
    kbase::put_fixed(text, laenge, "");
  else
    kbase::put_fixed(text, laenge, std::string_view(LT.name[e], kLtNameLaenge));
}
