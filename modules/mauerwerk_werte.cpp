/*
 * Supplies masonry strength values and the dialogues that pick their parameters. The MWQ_
 * functions ask for one parameter each, change the caller's variable only after a confirmed choice
 * and remember that choice in G as a later proposal. The MW_ and DIN1053_ functions compute from
 * their arguments without using G and hand results back through references or character buffers.
 * The two ST_HILFSPROG_ menus join both groups: they ask for what one value needs, compute it and
 * show it on the message line. A cancelled dialogue ends such a menu with 0, like a finished one.
 */
#include "modules/mauerwerk_werte.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "dialogue/auswahl.h"
#include "dialogue/meldezeile.h"
#include "dialogue/zahlen.h"

namespace {

// The position in this list is the column in both strength tables and also the order of the
// choices in MWQ_SF(), so these must change together.
constexpr I8 kKlassen[10] = {2, 4, 6, 8, 12, 20, 28, 36, 48, 60};

// Column of a stone class in kKlassen, -1 when it is none of them.
int spalte(I8 sf) {
  for (int i = 0; i < 10; ++i)
    if (kKlassen[i] == sf) return i;
  return -1;
}

// f_k (DIN 1053-100); 0 marks the cells the code leaves empty for MG III and
// MG IIIa (they take the next weaker mortar's value).
constexpr double kFk[8][10] = {
    {0.9, 1.2, 1.5, 1.8, 2.5, 3.1, 0.9, 0.9, 0.9, 0.9},
    {1.5, 2.2, 2.8, 3.1, 3.7, 5.0, 5.6, 1.5, 1.5, 1.5},
    {1.5, 2.5, 3.1, 3.7, 5.0, 6.0, 7.2, 1.5, 1.5, 1.5},
    {0, 2.8, 3.7, 4.4, 5.6, 7.5, 9.4, 11.0, 12.5, 14.0},
    {0, 0, 0, 0, 6.0, 9.4, 11.0, 12.5, 14.0, 15.5},
    {1.5, 2.2, 2.2, 2.5, 2.8, 2.8, 2.8, 1.5, 1.5, 1.5},
    {1.5, 2.5, 2.8, 3.1, 3.4, 3.4, 3.4, 1.5, 1.5, 1.5},
    {1.8, 3.4, 4.7, 6.2, 6.9, 10.0, 11.6, 1.8, 1.8, 1.8}};
// Fallback of a class not in the table, per mortar.
constexpr double kFkSonst[8] = {0.9, 1.5, 1.5, 2.8, 6.0, 1.5, 1.5, 1.8};

// sigma_0 (DIN 1053-1 Tab. 4a); 0 marks empty cells as above.
constexpr double kSig0[8][10] = {
    {0.3, 0.4, 0.5, 0.6, 0.8, 1.0, 0.3, 0.3, 0.3, 0.3},
    {0.5, 0.7, 0.9, 1.0, 1.2, 1.6, 1.8, 0.5, 0.5, 0.5},
    {0.5, 0.8, 1.0, 1.2, 1.6, 1.9, 2.3, 0.5, 0.5, 0.5},
    {0, 0.9, 1.2, 1.4, 1.8, 2.4, 3.0, 3.5, 4.0, 4.5},
    {0, 0, 0, 0, 1.9, 3.0, 3.5, 4.0, 4.5, 5.0},
    {0.5, 0.7, 0.7, 0.8, 0.9, 0.9, 0.9, 0.5, 0.5, 0.5},
    {0.5, 0.8, 0.9, 1.0, 1.1, 1.1, 1.1, 0.5, 0.5, 0.5},
    {0.6, 1.1, 1.5, 2.0, 2.2, 3.2, 3.7, 0.6, 0.6, 0.6}};
// Each entry equals the first filled cell of its row in kSig0, for example 1.9 for MG IIIa.
constexpr double kSig0Sonst[8] = {0.3, 0.5, 0.5, 0.9, 1.9, 0.5, 0.5, 0.6};

// A table cell; an empty cell of MG III / IIIa takes the next weaker mortar's
// (IIIa -> III -> IIa).
double zelle(const double (&t)[8][10], const double (&sonst)[8], I8 sf, I8 mg) {
  // An unknown mortar gives 0, that is no strength, whereas an unknown stone class gets the
  // fallback of its mortar.
  if (mg < 1 || mg > 8) return 0.0;
  const int s = spalte(sf);
  if (s < 0) return sonst[mg - 1];
  // Walks towards weaker mortars until a filled cell is found. Class 2 with MG IIIa passes two
  // empty cells and ends at MG IIa, which is 1.5 in kFk. The light and thin-bed mortars have no
  // empty cells, so the walk never crosses from them into the normal mortars.
  for (I8 m = mg; m >= 1; --m) {
    const double v = t[m - 1][s];
    if (v > 0.0) return v;
  }
  return sonst[mg - 1];
}

// Last confirmed choices, kept between calls and shared by the dialogues and both menus. The form
// of the wall module asks through MWQ_SF() and MWQ_MG(), so its answers become proposals here as
// well.
struct Gemerkt {
  I8 mg = 2, sf = 12, fuge = 1, steinart = 2, verfahren = 0, tragwerk = 0, lastart = 0;
  I8 wandart = 1;
  I8 menue100 = 1, menue1 = 1;
  double sigdd = 0.0, sigdm = 0.0;
};
Gemerkt G;

std::string L1(std::string_view t) { return kbase::L1(t); }

// A choice list of the texts; wahl in/out 1-based. 0 chosen, 1 cancelled.
int liste(std::string_view titel, const std::vector<std::string>& texte, I8& wahl) {
  std::string alt;
  for (const auto& t : texte) alt += kbase::pad(L1(t), 80);
  // Works on a copy, so a cancelled list leaves the caller's choice alone. Clamping makes sure
  // that the preselected entry exists.
  I8 w = std::clamp<I8>(wahl, 1, I8(texte.size()));
  if (BSWAHLD(L1(titel), alt.data(), 80, I8(texte.size()), w) != 0 || w < 1 || w > I8(texte.size())) return 1;
  wahl = w;
  return 0;
}

const std::vector<std::string>& steinarten() {
  static const std::vector<std::string> t = {"Hohlblocksteine", "Hochlochsteine+Steine_mit_Grifföffnungen",
                                             "Vollstein_ohne_Grifföffnungen"};
  return t;
}

// "title value unit" with 3 decimals on the message line.
void zeigen(std::string_view titel, double wert, std::string_view einheit, int blanks = 1) {
  char b[64];
  std::snprintf(b, sizeof b, "%.3f", wert);
  OUT24(L1(std::string(titel) + std::string(std::size_t(blanks), ' ') + b + std::string(einheit)));
}

// An adhesive value by mortar (fallback outside 1..8), halved for head joints
// that are not mortared.
double haftung(const double (&t)[8], double sonst, I8 fuge, I8 mg) {
  const double v = mg >= 1 && mg <= 8 ? t[mg - 1] : sonst;
  // Any value other than 1 counts as not mortared. For MG IIa an allowable 0.09 becomes 0.045.
  return fuge != 1 ? 0.5 * v : v;
}

// The factors are passed in the order kinds 2, 3, 1, because the last one also serves for numbers
// outside 1 to 3.
double stein_faktor(I8 art, double k2, double k3, double k1) { return art == 2 ? k2 : art == 3 ? k3 : k1; }

}  // namespace

namespace kmodul {
// Restores the built-in proposals, including the remembered menu entries and stresses.
void mauerwerk_zuruecksetzen() { G = {}; }
}  // namespace kmodul

int MWQ_MG(I8& mg) {
  // A valid code from the caller is preselected; otherwise the last confirmed one is.
  I8 w = mg >= 1 && mg <= 8 ? mg : G.mg;
  if (liste("Mörtelgruppe", {"MG_I", "MG_II", "MG_IIa", "MG_III", "MG_IIIa", "LM21", "LM36", "Dünnbettmörtel"}, w))
    return 1;
  mg = G.mg = w;
  return 0;
}

int MWQ_SF(I8& sf) {
  int s = spalte(sf);
  // Falls back to the remembered class, and to the first entry if that is not in the list either.
  // The column counts from 0 and the list from 1, hence the + 1 below and the - 1 on the way back.
  if (s < 0) s = std::max(0, spalte(G.sf));
  I8 w = s + 1;
  if (liste("Steinfestigkeit", {"2", "4", "6", "8", "12", "20", "28", "36", "48", "60"}, w)) return 1;
  sf = G.sf = kKlassen[w - 1];
  return 0;
}

int MWQ_STEINART(I8& art) {
  I8 w = art >= 1 && art <= 3 ? art : G.steinart;
  if (liste("Steinart", steinarten(), w)) return 1;
  art = G.steinart = w;
  return 0;
}

namespace {
int null_eins(std::string_view titel, std::vector<std::string> texte, I8& wert, I8& gemerkt) {
  // Stored values are 0 and 1, list entries 1 and 2. Anything else in wert is replaced by the
  // remembered value before the shift.
  I8 w = (wert == 0 || wert == 1 ? wert : gemerkt) + 1;
  if (liste(titel, texte, w)) return 1;
  wert = gemerkt = w - 1;
  return 0;
}
}  // namespace

int MWQ_FUGENART(I8& fuge) { return null_eins("Stoßfugenart", {"unvermörtelt", "vermörtelt"}, fuge, G.fuge); }
int MWQ_NACHWEIS_ART(I8& art) {
  return null_eins("Nachweisart", {"genaues_Verfahren", "einfaches_Verfahren"}, art, G.verfahren);
}
int MWQ_TRAGWERK(I8& tw) { return null_eins("Tragwerk", {"Scheibe", "Platte"}, tw, G.tragwerk); }
int MWQ_LASTART(I8& la) { return null_eins("Lastart", {"normal", "außergewöhnlich"}, la, G.lastart); }

int MWQ_K0(double& k0) {
  I8 w = G.wandart;
  if (liste("Wandart", {"Wand", "Pfeiler"}, w)) return 1;
  G.wandart = w;
  // A pier raises the material safety factor by a quarter: MW_GET_GAMMA_MATERIAL() then gives 1.5
  // * 1.25 = 1.875 for the normal load case.
  k0 = w == 2 ? 1.25 : 1.0;
  return 0;
}

void MW_GET_FK(const I8& sf, const I8& mg, double& fk) { fk = zelle(kFk, kFkSonst, sf, mg); }

void MW_GET_FVK0(const I8& fuge, const I8& mg, double& fvk0) {
  static constexpr double t[8] = {0.02, 0.08, 0.18, 0.22, 0.26, 0.18, 0.18, 0.22};
  fvk0 = haftung(t, 0.0, fuge, mg);
}

void MW_GET_GAMMA_MATERIAL(const I8& lastart, const double& faktor, double& gamma) {
  gamma = (lastart == 1 ? 1.3 : 1.5) * faktor;
  // Guards the division in MW_CALC_FD(): a factor near zero yields a very small design strength
  // instead of a huge or infinite one.
  if (gamma < 0.01) gamma = 99.99;
}

void MW_CALC_FD(const I8& lastart, const I8& sf, const I8& mg, const double& faktor, double& fd) {
  double fk = 0, g = 0;
  MW_GET_FK(sf, mg, fk);
  MW_GET_GAMMA_MATERIAL(lastart, faktor, g);
  // Class 12 with MG IIa has f_k = 5.0, so a wall in the normal load case gets 0.85 * 5.0 / 1.5 =
  // 2.83 MN/m².
  fd = 0.85 * fk / g;
}

void MW_CALC_FVK_SCHUB(const I8& tragwerk, const I8& verfahren, const I8& haft, const I8& steinart, const I8& sf,
                       const I8& mg, const I8& fuge, const double& sigdd, const double& fd, double& fvk) {
  double f0 = 0;
  MW_GET_FVK0(fuge, mg, f0);
  // Without adhesion only the friction part is left in the formulas below.
  if (haft != 1) f0 = 0.0;
  const double s = std::abs(sigdd), fbk = double(sf);
  // Out-of-plane shear has friction 0.6 and no upper limit here. In-plane shear uses 0.4 and is
  // capped by the stone: class 12, kind 2, MG IIa with mortared joints at 0.5 MN/m² gives 0.18 +
  // 0.2 = 0.38 and is cut to 0.016 * 12 = 0.192.
  if (tragwerk == 1) {
    fvk = f0 + 0.6 * s;
  } else if (verfahren == 1) {
    fvk = std::min(f0 + 0.4 * s, stein_faktor(steinart, 0.016, 0.020, 0.012) * fbk);
  } else {
    const double fbz = stein_faktor(steinart, 0.033, 0.040, 0.025) * fbk;
    const double grenze = fbz > 0 ? 0.45 * fbz * std::sqrt(1.0 + s / fbz) : 0.0;
    // The smallest of three failure modes governs: sliding in the joint, cracking of the stone,
    // and crushing. The last has nothing left once the compression reaches fd, and is held at 0
    // instead of going negative.
    fvk = std::min({f0 + 0.4 * s, grenze, std::max(0.0, fd - s)});
  }
}

void MW_CALC_FX2(const I8& verfahren, const I8& sf, const I8& mg, const I8& steinart, const I8& fuge,
                 const double& sigdd, double& fx2) {
  double f0 = 0;
  MW_GET_FVK0(fuge, mg, f0);
  double grenze = 0;
  if (verfahren == 1) {
    switch (sf) {
      case 2: grenze = 0.02; break;
      case 4: grenze = 0.04; break;
      case 6: grenze = 0.08; break;
      case 8: grenze = 0.10; break;
      case 12: grenze = 0.20; break;
      case 20: grenze = 0.30; break;
      // Classes from 28 upwards share one limit, and a class that is not in the list gets the
      // lowest.
      default: grenze = sf > 27 ? 0.40 : 0.02;
    }
  } else {
    // Half the tensile strength of the stone, but at most 0.75. Class 12 of kind 2 gives 0.033 *
    // 12 / 2 = 0.198.
    grenze = std::min(0.75, stein_faktor(steinart, 0.033, 0.040, 0.025) * double(sf) / 2.0);
  }
  fx2 = std::min(0.4 * f0 + 0.24 * std::abs(sigdd), grenze);
}

int ST_HILFSPROG_DIN1053_100() {
  // The choice goes straight into G, so the menu opens next time on the entry used last.
  if (liste("Hilfsprogramme DIN1053-100", {"Gamma_Material", "Druck_f,k", "Schub_f,vk", "Zug_f,x2"}, G.menue100))
    return 0;
  // Copies serve as starting values for the dialogues, which write confirmed answers back to G
  // themselves.
  I8 sf = G.sf, mg = G.mg, art = G.steinart, fuge = G.fuge, la = G.lastart, tw = G.tragwerk, vf = G.verfahren;
  double k0 = 1.0, w = 0.0;
  switch (G.menue100) {
    case 1:
      if (MWQ_LASTART(la) || MWQ_K0(k0)) return 0;
      MW_GET_GAMMA_MATERIAL(la, k0, w);
      zeigen("Sicherheitsfaktor Material gamma =", w, " -");
      return 0;
    case 2:
      if (MWQ_SF(sf) || MWQ_MG(mg)) return 0;
      MW_GET_FK(sf, mg, w);
      zeigen("charakt. Druckfestigkeit f,k =", w, " MN/m²");
      return 0;
    case 3: {
      if (MWQ_TRAGWERK(tw) || MWQ_NACHWEIS_ART(vf) || MWQ_SF(sf) || MWQ_MG(mg) || MWQ_STEINART(art) ||
          MWQ_FUGENART(fuge))
        return 0;
      // In the simplified method fd does not enter the result and only limits the stress that can
      // be typed in. The exact method needs the real value, so load case and wall kind are asked
      // first.
      double fd = 10.0;
      if (vf != 1) {
        if (MWQ_LASTART(la) || MWQ_K0(k0)) return 0;
        MW_CALC_FD(la, sf, mg, k0, fd);
      }
      // The remembered stress may come from a stronger wall and is cut to the present limit before
      // it is proposed.
      double s = std::min(G.sigdd, fd);
      if (BSREALD(L1("mittlere Design-Druckspannung (MN/m²)"), s, 0.0, fd, 3) != 0) return 0;
      G.sigdd = s;
      MW_CALC_FVK_SCHUB(tw, vf, 1, art, sf, mg, fuge, s, fd, w);
      zeigen("charakt. Schubfestigkeit f,vk =", w, " MN/m²");
      return 0;
    }
    case 4: {
      if (MWQ_NACHWEIS_ART(vf) || MWQ_SF(sf) || MWQ_MG(mg) || MWQ_STEINART(art) || MWQ_FUGENART(fuge)) return 0;
      double s = G.sigdd;
      if (BSREALD(L1("mittlere Design-Druckspannung (MN/m²)"), s, 0.0, 1e10, 3) != 0) return 0;
      G.sigdd = s;
      MW_CALC_FX2(vf, sf, mg, art, fuge, s, w);
      zeigen("charakt. Zugfestigkeit f,x2 =", w, " MN/m²");
      return 0;
    }
    default:
      return 0;
  }
}

void DIN1053_SIG0(const I8& sf, const I8& mg, double& sig0) { sig0 = zelle(kSig0, kSig0Sonst, sf, mg); }

void DIN1053_SIG0HS(const I8& fuge, const I8& mg, double& sig0hs) {
  // Each value is half of the characteristic one in MW_GET_FVK0(), but an unknown mortar gets 0.01
  // here instead of 0.
  static constexpr double t[8] = {0.01, 0.04, 0.09, 0.11, 0.13, 0.09, 0.09, 0.11};
  sig0hs = haftung(t, 0.01, fuge, mg);
}

void DIN1053_MAXTAU(const I8& sf, const I8& steinart, double& maxtau) {
  maxtau = stein_faktor(steinart, 0.012, 0.014, 0.010) * double(sf);
}

void DIN1053_MAXSIGZ(const I8& sf, double& maxsigz) {
  switch (sf) {
    case 2: maxsigz = 0.01; break;
    case 4: maxsigz = 0.02; break;
    case 6: maxsigz = 0.04; break;
    case 8: maxsigz = 0.05; break;
    case 12: maxsigz = 0.10; break;
    case 20: maxsigz = 0.15; break;
    // These limits are half of those in the simplified branch of MW_CALC_FX2(), again with the
    // lowest for an unlisted class.
    default: maxsigz = sf >= 28 ? 0.20 : 0.01;
  }
}

void DIN1053_ZULTAU(const I8& sf, const I8& mg, const I8& fuge, const I8& steinart, const double& sigdm,
                    double& zultau) {
  double s0 = 0, mt = 0;
  DIN1053_SIG0HS(fuge, mg, s0);
  DIN1053_MAXTAU(sf, steinart, mt);
  // Adhesion plus friction, limited by the stone. With 0.04 for MG II, sigdm = 0.292 and class 12
  // of kind 2 this is 0.098, below the cap of 0.144.
  zultau = std::min(s0 + 0.20 * sigdm, mt);
}

void DIN1053_ZULSIGZ(const I8& sf, const I8& mg, const I8& fuge, const double& sigd, double& zulsigz) {
  double s0 = 0, mz = 0;
  DIN1053_SIG0HS(fuge, mg, s0);
  DIN1053_MAXSIGZ(sf, mz);
  // MG IIa with mortared joints at 0.5 MN/m² gives 0.036 + 0.06 = 0.096, just under the 0.10 of
  // class 12.
  zulsigz = std::min(0.4 * s0 + 0.12 * sigd, mz);
}

void DIN1053_BETAR(double& m, double& betar) {
  static constexpr double t[12][2] = {{1.5, 1.3},   {2.5, 2.1},   {3.5, 3.0},   {5.0, 4.3},
                                      {6.0, 5.1},   {7.0, 6.0},   {9.0, 7.7},   {11.0, 9.0},
                                      {13.0, 10.5}, {16.0, 12.5}, {20.0, 15.0}, {25.0, 17.5}};
  // The caller's m is changed to its absolute value as well. The table is matched within 0.01 and
  // not interpolated, so -5.0 gives 4.3, and a value between two entries gives the preset 1.3.
  m = std::abs(m);
  betar = 1.3;
  for (const auto& p : t)
    if (std::abs(m - p[0]) <= 0.01) {
      betar = p[1];
      return;
    }
}

namespace {
void fest(char* text, I8 laenge, const std::string& s) {
  // Fills exactly laenge characters, cutting or padding with blanks, and writes no terminating
  // zero. Callers have to work with the length.
  for (I8 i = 0; i < laenge; ++i) text[i] = i < I8(s.size()) ? s[std::size_t(i)] : ' ';
}
}  // namespace

void DIN1053_GET_TEXT_MG(const I8& mg, char* text, I8 laenge) {
  static const char* t[8] = {"MG I", "MG II", "MG IIa", "MG III", "MG IIIa", "LM 21", "LM 36", "Dünnbettmörtel"};
  // A code outside 1 to 8 is shown as the first mortar, so the text alone does not reveal an
  // invalid code.
  fest(text, laenge, L1(t[mg >= 1 && mg <= 8 ? mg - 1 : 0]));
}

void DIN1053_SFTEXT(const I8& sf, const I8& mg, char* text, I8 laenge) {
  static const char* t[8] = {"I", "II", "IIa", "III", "IIIa", "LM21", "LM36", "DB"};
  fest(text, laenge, "SFK " + std::to_string(sf) + " / " + t[mg >= 1 && mg <= 8 ? mg - 1 : 0]);
}

int ST_HILFSPROG_DIN1053() {
  if (liste("Hilfsprogramme_DIN1053", {"Sigma_0", "zul_Tau", "zul_Sigma_z"}, G.menue1)) return 0;
  I8 sf = G.sf, mg = G.mg;
  if (MWQ_SF(sf) || MWQ_MG(mg)) return 0;
  double w = 0;
  if (G.menue1 == 1) {
    DIN1053_SIG0(sf, mg, w);
    zeigen("Grundwert der zul. Druckspannung sig0 =", w, " MN/m²");
    return 0;
  }
  I8 art = G.steinart, fuge = G.fuge;
  // The stone kind only matters for the shear value; the joint kind is asked for shear and bending
  // tension alike, since both start from the adhesion.
  if (G.menue1 == 2 && MWQ_STEINART(art)) return 0;
  if (MWQ_FUGENART(fuge)) return 0;
  double s = G.sigdm;
  if (BSREALD(L1("mittlere Druckspannung (MN/m²)"), s, 0.0, 1e10, 3) != 0) return 0;
  G.sigdm = s;
  if (G.menue1 == 2) {
    DIN1053_ZULTAU(sf, mg, fuge, art, s, w);
    zeigen("zul. Schubspannung zul_tau =", w, " MN/m²", 2);
  } else {
    DIN1053_ZULSIGZ(sf, mg, fuge, s, w);
    zeigen("zul. Biegezugspannung zul_sigz =", w, " MN/m²", 2);
  }
  return 0;
}
