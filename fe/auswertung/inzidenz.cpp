#include "fe/auswertung/inzidenz.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <new>
#include <string>

#include "core/base/fixtext.h"
#include "core/base/units.h"
#include "core/system/errorfile.h"
#include "design/freiformat.h"
#include "dialogue/meldezeile.h"
#include "fe/auswertung/eingabe_lesen.h"
#include "fe/auswertung/zeilenfenster.h"
#include "fe/auswertung/zustand.h"
#include "platform/dienste.h"
#include "solver/libs/recfile.h"

namespace {

using I8 = std::int64_t;
using V = std::vector<I8>;
using namespace kausw;

constexpr I8 kSlm = 1;
constexpr I8 kSlmz = 2;

// The reading of a group ends; the messages were shown.
struct Abbruch {};

void box(const std::string& t) { W_FEHLER_BOX(t.data(), static_cast<int>(t.size())); }


// The state of one group's reading.
struct Gruppe {
  V& ipoint;
  V& inz;
  V& numegr;
  V* numegrb;
  I8 g;
  I8& k;  // running element index
  V& element_typ;
  std::array<I8, 21> npar{};
  I8 typ = 0;
  std::string tag;  // "<AUSW> INZIDn"

  // The next values of the solver input; a failure ends the group.
  static I8 ganz(I8 lo, I8 hi) {
    I8 v = 0;
    if (FRGETI(v, lo, hi, kSlm) != 0) throw Abbruch{};
    return v;
  }
  static double reell() {
    double v = 0.0;
    if (FRGETR(v, kSlm) != 0) throw Abbruch{};
    return v;
  }
  static void reelle(I8 n) {
    for (I8 j = 0; j < n; ++j) reell();
  }
  static void ganze(I8 n, I8 lo, I8 hi) {
    for (I8 j = 0; j < n; ++j) ganz(lo, hi);
  }

  I8 nume() const { return npar[2]; }
  I8 nummat() const { return std::max<I8>(npar[3], 1); }
  I8 mxnods() const { return npar[5]; }
  I8 nint() const { return npar[6]; }
  I8 model() const { return npar[7]; }
  bool mom() const { return npar[16] == 1; }

  [[noreturn]] void fehler(const std::string& text) {
    GKSERR(text);
    throw Abbruch{};
  }
  // An element with these nodes at the running index; the kind when the
  // element's number fits the table.
  void speichern(const I8* knoten, I8 nn, I8 elnr, std::optional<I8> art) {
    auto& z = AUSW_ZUSTAND;
    const I8 anfang = ipoint[std::size_t(k)];
    if (k + 1 > z.ipoint_max || anfang + nn - 1 > z.inz_max)
      fehler(kbase::L1("Das Modell hat mehr Elemente oder Elementknoten, als die Auswertung fasst"));
    for (I8 j = 0; j < nn; ++j) inz[std::size_t(anfang + j)] = knoten[j];
    ipoint[std::size_t(k + 1)] = anfang + nn;
    ++k;
    if (art) {
      if (elnr < 1 || elnr > z.groesste_gruppe()) fehler("Elementnummer ausserhalb der Gruppengroesse");
      AUSW_MODELL.element_typ_at(g, elnr) = *art;
    }
  }
  void records(I8 n) { AUSW_ZUSTAND.db_kopf[14] += n; }
  void recl(I8 n) { AUSW_ZUSTAND.mom_recl = std::max(AUSW_ZUSTAND.mom_recl, n); }
  // Element loads: per line element, history, type, iteration flag and the
  // type's number of reals.
  void lasten(std::initializer_list<I8> reelle_je_typ) {
    const I8 typen = static_cast<I8>(reelle_je_typ.size());
    const I8 nlh = std::max<I8>(AUSW_ZUSTAND.nlhistory, 1);
    for (I8 l = 0; l < npar[12]; ++l) {
      ganz(1, std::max<I8>(nume(), 1));
      ganz(1, nlh);
      const I8 t = ganz(1, typen);
      ganz(0, 1);
      reelle(*(reelle_je_typ.begin() + (t - 1)));
    }
  }
  // Material sets: set number and n values each.
  void material(I8 n) {
    for (I8 s = 0; s < npar[3]; ++s) {
      ganz(1, nummat());
      reelle(n);
    }
  }
  // The design lines of the date-stamp file: type, count, then per element
  // its number and its line.
  void begleit_kopf() {
    I8 v = 0;
    if (FRGETI(v, typ, typ, kSlmz) != 0 || FRGETI(v, nume(), nume(), kSlmz) != 0)
      fehler("Falsche Gruppendaten in *.slmz");
  }
  void begleit_element(I8 e) {
    I8 v = 0;
    if (FRGETI(v, e, e, kSlmz) != 0) fehler("Falsche Gruppendaten in *.slmz");
  }
  // Per element its number and its design line into tabelle[e]: a window
  // at a time where they stand in the common form, else value by value.
  template <class Tabelle>
  void begleit_elemente(Tabelle& tabelle, bool (*fenster)(FrVorlauf::Cursor&, double*),
                        int (*einzeln)(double*, const I8&)) {
    I8 e = 1;
    in_fenstern(
        kSlmz,
        [&](FrVorlauf::Cursor& c) {
          I8 v = 0;
          if (!c.ganz(v, e, e) || !fenster(c, tabelle[std::size_t(e)].data())) return false;
          ++e;
          return true;
        },
        [&] { return e <= nume(); }, [&] { return nume() - e + 1; });
    for (; e <= nume(); ++e) {
      begleit_element(e);
      if (einzeln(tabelle[std::size_t(e)].data(), kSlmz) != 0) throw Abbruch{};
    }
  }
};

// Where the values of an element line come from. Value by value: a value
// that fails ends the group after the reader's messages. From a window: a
// value that is not there in the common form leaves the line to the
// value-by-value reading (nothing of it stored), which then gives the
// messages.
struct Einzeln {
  bool ganz(I8& v, I8 lo, I8 hi) {
    v = Gruppe::ganz(lo, hi);
    return true;
  }
  bool reell(double& w) {
    w = Gruppe::reell();
    return true;
  }
  // A value read but not allowed here: the message, the group ends.
  template <class Melden>
  bool abgelehnt(Melden&& melden) {
    melden();
    throw Abbruch{};
  }
};
struct ImFenster {
  FrVorlauf::Cursor& c;
  bool ganz(I8& v, I8 lo, I8 hi) { return c.ganz(v, lo, hi); }
  bool reell(double& w) { return c.reell(w); }
  template <class Melden>
  bool abgelehnt(Melden&&) {
    return false;
  }
};
// n reals passed over.
template <class Quelle>
bool reelle_ueber(Quelle& q, I8 n) {
  double w = 0.0;
  for (I8 j = 0; j < n; ++j)
    if (!q.reell(w)) return false;
  return true;
}

// The element lines of a group: zeile(quelle) reads one line's values and,
// when all are there, takes them into the model (false: a value was not in
// the window); weiter() whether another line follows. The lines in the
// common form are taken a window at a time, the others value by value.
template <class Zeile, class Weiter, class Offen>
void elementzeilen(Zeile&& zeile, Weiter&& weiter, Offen&& offen) {
  in_fenstern(
      kSlm,
      [&](FrVorlauf::Cursor& c) {
        ImFenster q{c};
        return zeile(q);
      },
      weiter, offen);
  Einzeln q;
  while (weiter()) zeile(q);
}

std::optional<I8> keine() { return std::nullopt; }

// Record lengths of the result file by model (0: the table gives none).
I8 recl_typ10(I8 model) {
  switch (model) {
    case 1: return 36;
    case 2: return 20;
    case 3: case 4: return 52;
    case 5: return 20;
    case 6: return 100;
    default: return 0;
  }
}

template <class T>
void anlegen(std::optional<std::vector<T>>& c, I8 n, const char* text) {
  try {
    c.emplace(static_cast<std::size_t>(n + 1));
  } catch (const std::bad_alloc&) {
    box(text);
    throw Abbruch{};
  }
}

// DKT/DKQ plates (13) and their relatives 10, 18, 19, 22, 27, 28: the
// element lines hold number, node count, set, increm, reals, the nodes and
// trailing reals.
void platte(Gruppe& gr) {
  auto& z = AUSW_ZUSTAND;
  const I8 typ = gr.typ;
  const I8 numnp = z.numnp();
  if (typ == 13) {
    gr.begleit_kopf();
    auto& c = AUSW_MODELL.group[std::size_t(gr.g)].dkt;
    anlegen(c, gr.nume(), "Inzid13:Kann dkt nicht allokieren");
    gr.begleit_elemente(*c, fr_lese_2_fenster, FR_LESE_2);
  }
  gr.numegr[std::size_t(gr.g)] = z.nelemt() + 1;
  if (typ == 18) (*gr.numegrb)[std::size_t(gr.g)] = z.nelemtb + 1;
  const I8 model = gr.model();
  if (typ == 18) gr.recl(model == 1 ? 40 : 0);
  else if (typ == 19) gr.recl(model >= 1 && model <= 4 ? 40 : 0);
  else if (typ == 22) gr.recl(model == 1 ? 36 : 0);
  else gr.recl(recl_typ10(model));
  const I8 steuer = typ == 10 || typ == 18 || typ == 19 ? 6 : typ == 27 ? 4 : 3;
  gr.ganze(steuer, 0, 20);
  // Material values after the set number.
  I8 mwerte = 0;
  if (typ == 10 || typ == 13 || typ == 18) mwerte = model == 1 ? 4 : 0;
  else if (typ == 22 || typ == 27 || typ == 28) mwerte = model == 1 ? 3 : 0;
  else if (typ == 19) mwerte = model == 1 ? 3 : (model == 3 || model == 4) ? 8 + 4 * gr.npar[10] : 0;
  gr.material(mwerte);
  // Layered plates: the steel layers of each set from the model database.
  std::vector<double> tabelle;
  if (typ == 19 && mwerte > 0) {
    try {
      tabelle.assign(static_cast<std::size_t>(mwerte * gr.nummat()), 0.0);
    } catch (const std::bad_alloc&) {
      OUT24(kbase::L1("Nicht genügend Kernspeicher (INZID19)"));
      throw Abbruch{};
    }
    const auto& sk = AUSW_MODELL.gruppen_schluessel;
    const I8 key = gr.g < static_cast<I8>(sk.size()) ? sk[std::size_t(gr.g)] + 2 : 0;
    const I8 n = static_cast<I8>(tabelle.size());
    if (key < 1 || key > kFmKeys || dfms.h[kSulDatei].C(static_cast<int>(key)) < n ||
        FMGETD(tabelle.data(), n, key, kSulDatei) != 0)
      gr.fehler("<AUSW> INZID19: Materialtabelle");
  }
  const I8 nint = gr.nint();
  const I8 nzh = gr.npar[4];
  const I8 vor = typ == 13 || typ == 19 || typ == 27 || typ == 28 ? 2 : 1;
  const I8 nach = typ == 10 ? 0 : 2;
  const I8 nn_lo = typ == 22 ? 3 : 1, nn_hi = std::max<I8>(gr.mxnods(), nn_lo);
  std::vector<I8> knoten;
  I8 elnr = 0;
  bool fertig = false;
  // One element line's values taken into the model.
  auto element = [&](I8 nr, I8 nn, I8 satz, I8 increm) {
    elnr = nr;
    I8 r = 0;
    switch (typ) {
      case 10: r = nint * nint; break;
      case 18: r = nn == 3 ? 5 + nint : 4 + nint * nint; break;
      // Types 13 and 19 as the solver writes them: a triangle is computed as
      // the plate triangle (3 stations, 4 for order 2, then its 3 nodes); a
      // plate quadrilateral has b x b stations and its 4 nodes, a layered
      // quadrilateral of model 1 one record per station.
      case 13: r = nn == 3 ? (nint == 2 ? 4 : 3) + 3 : nint * nint + nn; break;
      case 19: {
        if (nn == 3) {
          r = (nint == 2 ? 4 : 3) + 3;
        } else if (model == 1) {
          r = nint * nint;
        } else if (model == 3 || model == 4) {
          const I8 s = static_cast<I8>(std::llround(tabelle[std::size_t((satz - 1) * mwerte + 7)]));
          r = (s + nzh + 1) * nint * nint;
        } else {
          r = (nzh + 1) * nint * nint;
        }
        break;
      }
      case 22: r = nint * nint + nn; break;
      default: r = nn + 2 + nint; break;
    }
    if (gr.mom()) gr.records(r);
    if (typ == 18) z.nelemtb += nn == 3 ? 5 + nint : 4 + nint * nint;
    gr.speichern(knoten.data(), nn, elnr, I8{0});
    if (elnr != gr.nume() && increm != 0) {
      GKSERR("Fehler in INZID" + std::to_string(typ));
      GKSIERR(kbase::L1(typ == 27 || typ == 28 ? "increm muss null sein, ist aber " : "increm muß null sein, ist aber "),
              increm);
      throw Abbruch{};
    }
    fertig = elnr == gr.nume();
  };
  elementzeilen(
      [&](auto& q) {
        I8 nr = 0, nn = 0, satz = 0, increm = 0;
        if (!q.ganz(nr, 1, gr.nume()) || !q.ganz(nn, nn_lo, nn_hi) || !q.ganz(satz, 1, gr.nummat()) ||
            !q.ganz(increm, 0, numnp) || !reelle_ueber(q, vor))
          return false;
        knoten.resize(std::size_t(nn));
        for (I8& n : knoten)
          if (!q.ganz(n, 0, numnp)) return false;
        if (!reelle_ueber(q, nach)) return false;
        element(nr, nn, satz, increm);
        return true;
      },
      [&] { return !fertig; }, [&] { return gr.nume() - elnr; });
  if (typ == 22) gr.lasten({2, 2, 1, 1});
  else gr.lasten({2, 1, 1, 1});
}

// Elements generated between two lines: the nodes of the element before
// plus increm.
struct Generierung {
  std::vector<I8> knoten;
  I8 nummer = 0, increm = 0;
};

// Types 2, 4, 7, 17: element lines with increm and generation.
void generierend(Gruppe& gr) {
  auto& z = AUSW_ZUSTAND;
  const I8 typ = gr.typ, model = gr.model(), numnp = z.numnp(), nint = gr.nint();
  const I8 n10 = gr.npar[10], n9 = gr.npar[9];
  gr.numegr[std::size_t(gr.g)] = z.nelemt() + 1;
  // Record length and material values by type and model.
  I8 rl = 0, mw = -1;
  if (typ == 2) {
    static const I8 l2[] = {0, 28, 32, 78, 78, 20, 100, 66, 72, 78, 78, 78, 78, 78, 48, 78, 32, 36};
    if (model >= 1 && model <= 17) rl = l2[model];
    switch (model) {
      // model 1: E, Poisson's ratio and the third value, as the solver
      // reads a set
      case 1: mw = 3; break;
      case 14: mw = 2; break;
      case 2: mw = gr.npar[4] == 0 ? 24 : 16; break;
      case 3: mw = 7; break;
      case 4: case 10: mw = 8; break;
      case 5: mw = 16; break;
      case 6: mw = 23; break;
      case 7: mw = 24; break;
      case 9: mw = 6 * n9 + 24; break;
      case 13: mw = 2 * n9 + 15; break;
      case 15: mw = 5; break;
      case 16: mw = 22; break;
      case 17: mw = 14; break;
      default: gr.fehler("Materialmodell " + std::to_string(model));
    }
  } else if (typ == 4) {
    static const I8 l4[] = {0, 8, 16, 52, 16, 16};
    if (model >= 1 && model <= 5) rl = l4[model];
    switch (model) {
      case 1: mw = 1; break;
      case 2: mw = 6; break;
      case 3: mw = 7; break;
      case 4: mw = 2 * n9 + 3; break;
      case 5: mw = 5; break;
      default: mw = 0;
    }
    if (n10 == 1 && (z.dyn_option > 0 || z.nnoddmp > 0)) ++mw;
  } else if (typ == 7) {
    rl = model >= 1 && model <= 12 ? 28 : 0;
    static const I8 m7[] = {0, 2, 12, 15, 10, -1, -1, 8, 9, 8, 13, 20, 9};
    mw = model >= 1 && model <= 12 && m7[model] >= 0 ? m7[model] : model == 6 ? 4 * n9 + 12 : n9;
  } else {  // 17
    if (model != 1) gr.fehler("Materialmodell " + std::to_string(model));
    rl = 28;
    // E, Poisson's ratio and the third value, as the solver reads a set.
    mw = 3;
  }
  gr.recl(rl);
  gr.ganze(typ == 4 ? 3 : 2, 0, 20);
  gr.material(mw);
  if (typ == 4) gr.records(nint * gr.nume());
  if (typ == 7) gr.records(nint * gr.nume() * std::max<I8>(n10, 1));
  // Nodes of an element by its ieltyp (type 2).
  auto knoten_zahl = [](I8 ieltyp) -> I8 {
    switch (ieltyp) {
      case 4: return 4;
      case 5: case 6: case 7: case 8: case 9: return 9;
      case 10: case 18: return 10;
      case 11: return 12;
      case 12: return 14;
      case 13: return 16;
      case 14: return 20;
      case 15: return 8;
      case 16: return 15;
      case 17: return 25;
      default: return 0;  // no such element
    }
  };
  auto records_2 = [&](I8 ieltyp) {
    I8 a = nint, b = nint;
    if (ieltyp == 10 || ieltyp == 12 || ieltyp == 14) b = nint - 1;
    if (ieltyp == 15) b = nint - 2;
    if (ieltyp == 16) a = nint - 2;
    if (ieltyp == 18) a = nint - 3;
    return n10 * n10 * a * b;
  };
  Generierung vorher;
  bool generiert = false, fertig = false;
  I8 elnr = 0, ieltyp_gen = 0;
  std::vector<I8> knoten;
  elementzeilen(
      [&](auto& q) {
        I8 nr = 0, nn = 0, ieltyp = 0, v = 0, increm = 0;
        if (!q.ganz(nr, 1, gr.nume())) return false;
        if (typ == 2) {
          if (!q.ganz(ieltyp, 3, 18)) return false;
          if (generiert) ieltyp = ieltyp_gen;
          nn = knoten_zahl(ieltyp);
          if (nn == 0)
            return q.abgelehnt([ieltyp] { GKSIERR(" irgendein Fehler in Scheibe, ieltyp ", ieltyp); });
        } else {
          if (!q.ganz(nn, typ == 17 ? 3 : 1, typ == 17 ? 18 : std::max<I8>(gr.mxnods(), 1))) return false;
          if (typ == 17 && nn != 4) return q.abgelehnt([nn] { GKSIERR(" irgendein Fehler in Scheibe, ieltyp ", nn); });
        }
        if (!q.ganz(v, 1, gr.nummat()) || !q.ganz(increm, 0, numnp) || !reelle_ueber(q, typ == 4 ? 3 : 1))
          return false;
        knoten.resize(static_cast<std::size_t>(nn));
        for (I8& n : knoten)
          if (!q.ganz(n, 0, numnp)) return false;
        elnr = nr;
        // The solver writes the records of every element of the group, the
        // generated ones and that of a generation's closing line too: all
        // of them are the group's records of one load case. Type 2 writes
        // its stations, the hybrid plane element (17) its Gauss stations and
        // its 4 corners.
        auto saetze = [&] {
          if (!gr.mom()) return;
          if (typ == 2) gr.records(records_2(ieltyp));
          else if (typ == 17) gr.records(nint * nint + 4);
        };
        if (generiert) {
          // The elements between the generating line and this one.
          for (I8 e = vorher.nummer + 1; e < elnr; ++e) {
            for (I8& n : vorher.knoten) n += vorher.increm;
            gr.speichern(vorher.knoten.data(), static_cast<I8>(vorher.knoten.size()), e, keine());
            saetze();
          }
        }
        const bool eigene_zeile = !generiert;
        const std::optional<I8> art = !eigene_zeile ? keine()
                                      : typ == 2   ? std::optional<I8>(ieltyp)
                                      : typ == 17  ? std::optional<I8>(nn)
                                                   : std::optional<I8>(0);
        gr.speichern(knoten.data(), nn, elnr, art);
        saetze();
        generiert = increm != 0 && elnr != gr.nume();
        if (generiert) {
          vorher = {knoten, elnr, increm};
          ieltyp_gen = ieltyp;
        }
        fertig = elnr == gr.nume();
        return true;
      },
      [&] { return !fertig; }, [&] { return gr.nume() - elnr; });
  if (typ == 2 || typ == 17) gr.lasten({2, 2});
}

// Beams (12, 23): date-stamp lines, element lines with release flags.
void balken(Gruppe& gr) {
  auto& z = AUSW_ZUSTAND;
  const I8 typ = gr.typ, model = gr.model(), numnp = z.numnp();
  const I8 nteil = gr.npar[14];
  if (nteil < 1) gr.fehler(kbase::L1("Teilung nteil muß mindestens 1 sein"));
  AUSW_GRUPPE_t& grp = AUSW_MODELL.group[std::size_t(gr.g)];
  if (typ == 12) {
    gr.begleit_kopf();
    anlegen(grp.bthii, gr.nume(), "Inzid12:Kann bthii nicht allokieren");
    anlegen(grp.bthiiQ, gr.nume(), "Inzid12:Kann bthiiQ nicht allokieren");
    gr.begleit_elemente(*grp.bthii, fr_lese_1_fenster, FR_LESE_1);
  }
  gr.numegr[std::size_t(gr.g)] = z.nelemt() + 1;
  I8 mw = 0, rl = 0;
  if (typ == 12 && (model == 1 || model == 2)) mw = model == 1 ? 6 : 9, rl = 24;
  else if (typ == 23 && (model == 1 || model == 2)) mw = model == 1 ? 19 : 130, rl = model == 1 ? 52 : 24;
  else gr.fehler("Materialmodell " + std::to_string(model));
  gr.recl(rl);
  gr.records((nteil + 1) * gr.nume());
  gr.ganze(6, 0, 20);
  gr.material(mw);
  I8 elnr = 0;
  bool fertig = false;
  elementzeilen(
      [&](auto& q) {
        I8 nr = 0, v = 0, knoten[2] = {0, 0};
        double winkel = 0.0;
        if (!q.ganz(nr, 1, gr.nume()) || !q.ganz(v, 1, gr.nummat())) return false;
        for (int j = 0; j < 12; ++j)
          if (!q.ganz(v, 0, 1)) return false;
        if (!q.ganz(knoten[0], 0, numnp) || !q.ganz(knoten[1], 0, numnp)) return false;
        if (gr.npar[15] == 1 ? !q.ganz(v, 0, numnp) : !q.reell(winkel)) return false;
        if (!reelle_ueber(q, 2)) return false;
        elnr = nr;
        if (grp.bthiiQ) (*grp.bthiiQ)[std::size_t(elnr)] = {0.0, winkel, 0.0, 0.0, 0.0};
        gr.speichern(knoten, 2, elnr, I8{0});
        fertig = elnr == gr.nume();
        return true;
      },
      [&] { return !fertig; }, [&] { return gr.nume() - elnr; });
  if (typ == 12) gr.lasten({4, 3, 2, 3, 3});
  else gr.lasten({2, 2, 2, 16, 16, 16, 2, 2, 2, 16, 16, 16, 2, 2, 2, 2, 2, 2, 16, 16, 16, 2, 2, 16, 16});
}

// Plate springs (15) and type 24: one FEDTAPE record per element.
void federn(Gruppe& gr) {
  auto& z = AUSW_ZUSTAND;
  auto& m = AUSW_MODELL;
  gr.numegr[std::size_t(gr.g)] = z.nelemt() + 1;
  gr.recl(12);
  gr.records(gr.nume());
  gr.ganze(3, 0, 20);
  gr.material(3);
  I8 elnr = 0;
  do {
    elnr = gr.ganz(1, gr.nume());
    gr.ganz(1, gr.nummat());
    const double breite = gr.reell();
    const double winkel = gr.reell() * 0.017453293;
    I8 knoten = gr.ganz(0, z.numnp());
    unsigned char p[kFedtapeSatz];
    auto le = [&p](int off, double d) {
      std::uint64_t v;
      std::memcpy(&v, &d, sizeof v);
      for (int i = 0; i < 8; ++i) p[off + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    le(0, breite);
    le(8, winkel);
    if (!AUSW_FLAGS.fedtape_offen ||
        kbase::unit_write_records(kEinheitFedtape, m.fedtape_saetze + 1, p, sizeof p) != 0) {
      GKSIERR(" FEHLER in INZID" + std::to_string(gr.typ) + " beim Schreiben auf tape", kEinheitFedtape);
      throw Abbruch{};
    }
    ++m.fedtape_saetze;
    gr.speichern(&knoten, 1, elnr, I8{0});
  } while (elnr != gr.nume());
}

// 4-node plane elements (16): design lines, node count 3 or 4.
void scheibe16(Gruppe& gr) {
  auto& z = AUSW_ZUSTAND;
  gr.begleit_kopf();
  auto& c = AUSW_MODELL.group[std::size_t(gr.g)].dkt;
  anlegen(c, gr.nume(), "Inzid16:Kann dkt nicht allokieren");
  gr.begleit_elemente(*c, fr_lese_2_fenster, FR_LESE_2);
  gr.numegr[std::size_t(gr.g)] = z.nelemt() + 1;
  if (gr.model() != 1) gr.fehler("Materialmodell " + std::to_string(gr.model()));
  gr.recl(28);
  gr.ganze(2, 0, 20);
  gr.material(3);
  const I8 nint = gr.nint();
  I8 elnr = 0;
  bool fertig = false;
  elementzeilen(
      [&](auto& q) {
        I8 nr = 0, nn = 0, v = 0, increm = 0;
        if (!q.ganz(nr, 1, gr.nume()) || !q.ganz(nn, 3, 18)) return false;
        if (nn != 3 && nn != 4) return q.abgelehnt([nn] { GKSIERR(" irgendein Fehler in Scheibe, ieltyp ", nn); });
        if (!q.ganz(v, 1, gr.nummat()) || !q.ganz(increm, 0, z.numnp()) || !reelle_ueber(q, 1)) return false;
        I8 knoten[4];
        for (I8 j = 0; j < nn; ++j)
          if (!q.ganz(knoten[j], 0, z.numnp())) return false;
        elnr = nr;
        if (gr.mom()) gr.records(nn == 3 ? 4 : 4 + nint * nint);
        gr.speichern(knoten, nn, elnr, nn);
        fertig = elnr == gr.nume() || increm != 0;
        return true;
      },
      [&] { return !fertig; }, [&] { return gr.nume() - elnr; });
  gr.lasten({2, 2, 1});
}

// Interface elements (14).
void fuge14(Gruppe& gr) {
  auto& z = AUSW_ZUSTAND;
  gr.numegr[std::size_t(gr.g)] = z.nelemt() + 1;
  if (gr.model() != 1) gr.fehler("Materialmodell " + std::to_string(gr.model()));
  gr.recl(32);
  gr.records(gr.nume() * gr.nint() * gr.nint() * gr.npar[10] * gr.npar[10]);
  gr.ganze(3, 0, 20);
  gr.material(2);
  const I8 nl = std::max<I8>(z.nlstep(), 1);
  I8 elnr = 0;
  do {
    elnr = gr.ganz(1, gr.nume());
    const I8 flag = gr.ganz(0, 1);
    gr.ganz(1, gr.nummat());
    const I8 erster = gr.ganz(1, nl);
    gr.ganz(erster, nl);
    gr.reelle(5);
    const I8 nn = flag == 0 ? 10 : 14;
    I8 knoten[14];
    for (I8 j = 0; j < nn; ++j) knoten[j] = gr.ganz(0, z.numnp());
    gr.speichern(knoten, nn, elnr, I8{0});
  } while (elnr != gr.nume());
  gr.lasten({2});
}

// Contact elements (6).
void kontakt6(Gruppe& gr) {
  auto& z = AUSW_ZUSTAND;
  gr.numegr[std::size_t(gr.g)] = z.nelemt() + 1;
  gr.recl(gr.model() >= 1 && gr.model() <= 4 ? 1 : 0);
  gr.ganze(3, 0, 20);
  gr.material(gr.model() == 1 ? 2 : gr.model() == 2 ? 16 : 0);
  std::vector<I8> knoten;
  I8 elnr = 0;
  do {
    elnr = gr.ganz(1, gr.nume());
    const I8 nn = gr.ganz(1, std::max<I8>(gr.mxnods(), 1));
    gr.ganz(1, gr.nummat());
    gr.reelle(2);
    gr.ganz(0, z.numnp());
    knoten.resize(std::size_t(nn));
    for (I8& n : knoten) n = gr.ganz(0, z.numnp());
    gr.speichern(knoten.data(), nn, elnr, I8{0});
  } while (elnr != gr.nume());
}

// Bars in the x-z plane (1): layer positions, sections, elements.
void stab1(Gruppe& gr) {
  auto& z = AUSW_ZUSTAND;
  AUSW_GRUPPE_t& grp = AUSW_MODELL.group[std::size_t(gr.g)];
  const I8 model = gr.model(), nint = gr.nint(), n4 = gr.npar[4], n10 = gr.npar[10], n12 = gr.npar[12];
  gr.numegr[std::size_t(gr.g)] = z.nelemt() + 1;
  gr.recl(model == 1 ? 8 : (model >= 2 && model <= 8) ? 22 : 0);
  gr.ganze(3, 0, 20);
  anlegen(grp.d2beamM, gr.npar[3], "Inzid1:Kann d2beamM nicht allokieren");
  const I8 vorweg = model == 1 ? 2 : model == 7 ? 10 : model == 8 ? 16 : 0;
  I8 grenze = 0;
  switch (model) {
    case 1: grenze = 7 * n12 + 3; break;
    case 2: grenze = 6; break;
    case 3: grenze = 7; break;
    case 4: grenze = 8; break;
    case 5: grenze = 2; break;
    case 6: grenze = 1; break;
    case 7: grenze = 11 * n12 + 11; break;
    case 8: grenze = 11 * n12 + 17; break;
    default: grenze = 0;
  }
  for (I8 s = 1; s <= gr.npar[3]; ++s) {
    const I8 nr = gr.ganz(1, gr.nummat());
    gr.reelle(vorweg);
    const I8 n = gr.ganz(0, grenze);
    auto& m = (*grp.d2beamM)[std::size_t(nr)];
    try {
      m.n = n;
      m.zl.assign(std::size_t(n + 1), 0.0);
      m.zm.assign(std::size_t(n + 1), 0.0);
      m.zr.assign(std::size_t(n + 1), 0.0);
    } catch (const std::bad_alloc&) {
      box("Inzid1:Kann zl() nicht allokieren");
      throw Abbruch{};
    }
    for (I8 l = 1; l <= n; ++l) {
      if (model == 1 || model == 8) {
        gr.reell();
        m.zl[std::size_t(l)] = gr.reell();
        m.zm[std::size_t(l)] = gr.reell();
        m.zr[std::size_t(l)] = gr.reell();
        gr.reelle(model == 1 ? 3 : 7);
      } else {
        gr.reelle(model == 7 ? 11 : 1);
      }
    }
  }
  anlegen(grp.d2beamQ, n10, "Inzid1:Kann d2beamQ nicht allokieren");
  for (I8 q = 1; q <= n10; ++q) {
    gr.ganz(1, std::max<I8>(n10, 1));
    auto& s = (*grp.d2beamQ)[std::size_t(q)];
    s.wert = gr.reell();
    const I8 laenge = std::max<I8>(2 * n4 - 1, 0);
    s.a.assign(std::size_t(laenge + 1), 0.0);
    s.b.assign(std::size_t(laenge + 1), 0.0);
    for (I8 p = 1; p <= n4; ++p) {
      s.a[std::size_t(2 * p - 1)] = gr.reell();
      s.b[std::size_t(2 * p - 1)] = gr.reell();
    }
    for (I8 k = 2; k < laenge; k += 2) {
      s.a[std::size_t(k)] = 0.5 * (s.a[std::size_t(k - 1)] + s.a[std::size_t(k + 1)]);
      s.b[std::size_t(k)] = 0.5 * (s.b[std::size_t(k - 1)] + s.b[std::size_t(k + 1)]);
    }
    for (I8 k = 1; k <= laenge; ++k) s.b[std::size_t(k)] += s.wert;
  }
  anlegen(grp.d2beam, gr.nume(), "Inzid1:Kann d2beam nicht allokieren");
  I8 elnr = 0;
  do {
    elnr = gr.ganz(1, gr.nume());
    const I8 nn = gr.ganz(1, std::clamp<I8>(gr.mxnods(), 1, 4));
    const I8 satz = gr.ganz(1, gr.nummat());
    const I8 qs = gr.ganz(1, std::max<I8>(n10, 1));
    const double w1 = gr.reell(), w2 = gr.reell();
    gr.ganz(0, z.numnp());
    gr.ganz(0, std::max<I8>(z.nlstep(), 0));
    gr.ganz(-1, std::max<I8>(z.nlstep(), 0));
    AUSW_GRUPPE_t::D2Beam d{nn, satz, qs, {}, w1, w2};
    for (I8 j = 0; j < nn; ++j) d.inz[std::size_t(j)] = gr.ganz(0, z.numnp());
    (*grp.d2beam)[std::size_t(elnr)] = d;
    if (gr.mom()) gr.records(((*grp.d2beamM)[std::size_t(satz)].n + 2 * n4) * nint);
    gr.speichern(d.inz.data(), nn, elnr, I8{0});
  } while (elnr != gr.nume());
  gr.lasten({1, 0, 1});
}

int lesen(V& ipoint, V& inz, V& numegr, V* numegrb, I8 g, I8& k, V& element_typ) {
  Gruppe gr{ipoint, inz, numegr, numegrb, g, k, element_typ, {}, 0, {}};
  for (I8 w = 1; w <= kGruppenWorte; ++w) gr.npar[std::size_t(w)] = AUSW_GRUPPEN.npar[std::size_t(g)][std::size_t(w)];
  gr.typ = gr.npar[1];
  gr.tag = (gr.typ == 4 ? " <AUSW> INZID" : "<AUSW> INZID") + std::to_string(gr.typ);
  try {
    switch (gr.typ) {
      case 1: stab1(gr); break;
      case 2: case 4: case 7: case 17: generierend(gr); break;
      case 6: kontakt6(gr); break;
      case 10: case 13: case 18: case 19: case 22: case 27: case 28: platte(gr); break;
      case 12: case 23: balken(gr); break;
      case 14: fuge14(gr); break;
      case 15: case 24: federn(gr); break;
      case 16: scheibe16(gr); break;
      default: return 0;
    }
  } catch (const Abbruch&) {
    GKSERR(gr.tag);
    return 1;
  }
  return 0;
}

}  // namespace

int INZID1(V& ipoint, V& inz, V& numegr, const I8& g, I8& k, V& element_typ) {
  return lesen(ipoint, inz, numegr, nullptr, g, k, element_typ);
}
int INZID13(V& ipoint, V& inz, V& numegr, const I8& g, I8& k, V& element_typ) {
  return lesen(ipoint, inz, numegr, nullptr, g, k, element_typ);
}
int INZID28(V& ipoint, V& inz, V& numegr, const I8& g, I8& k, V& element_typ) {
  return lesen(ipoint, inz, numegr, nullptr, g, k, element_typ);
}
int INZID18(V& ipoint, V& inz, V& numegr, const I8& g, I8& k, V& element_typ, V& numegrb) {
  return lesen(ipoint, inz, numegr, &numegrb, g, k, element_typ);
}

int INZID() {
  auto& z = AUSW_ZUSTAND;
  auto& m = AUSW_MODELL;
  m.ipoint[1] = 1;
  z.db_kopf[14] = 0;
  z.nelemtb = 0;
  z.mom_recl = 1;
  const I8 numeg = z.numeg();
  // The table is made anew for each model (never one of another size).
  try {
    m.group.assign(static_cast<std::size_t>(numeg + 1), AUSW_GRUPPE_t{});
  } catch (const std::bad_alloc&) {
    box("Inzid:Kann group nicht allokieren");
    GKSINFO("<AUSW> INZID");
    return 1;
  }
  m.group_angelegt = true;
  I8 k = 1;
  for (I8 g = 1; g <= numeg; ++g) {
    m.gpoint[std::size_t(g)] = k;
    auto& npar = AUSW_GRUPPEN.npar[std::size_t(g)];
    npar.fill(0);
    int s = FRGETVI(&npar[1], kGruppenWorte, 0, 50000, kSlm);
    if (s == 0) {
      const I8 typ = npar[1];
      if (typ == 18) s = INZID18(m.ipoint, m.inz, m.numegr, g, k, m.element_typ, m.numegrb);
      else s = lesen(m.ipoint, m.inz, m.numegr, nullptr, g, k, m.element_typ);
    }
    if (s != 0) {
      GKSERR("<AUSW> INZID");
      return 1;
    }
  }
  m.gpoint[std::size_t(numeg + 1)] = k;
  return 0;
}
