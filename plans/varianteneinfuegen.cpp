#include "plans/varianteneinfuegen.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/geom2d.h"
#include "core/base/recfile_typed.h"
#include "core/base/winpath.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/dataelem.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/feldpruefung.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/plankopf.h"
#include "core/drawdb/plansets.h"
#include "core/drawdb/pointfield.h"
#include "core/drawdb/references.h"
#include "core/drawdb/services.h"
#include "core/system/system_blocks.h"
#include "dialogue/punkte.h"
#include "graphics/bild_haken.h"
#include "graphics/eingabewarten.h"
#include "graphics/gks.h"
#include "graphics/primitive.h"
#include "graphics/segmente.h"
#include "plans/check.h"
#include "plans/dateiwahl.h"
#include "plans/folien.h"
#include "plans/plandienste.h"
#include "plans/planwahl.h"
#include "plans/projekt.h"
#include "plans/statusanzeige.h"
#include "plans/variante.h"

using namespace kplan;

namespace {

constexpr double kGrad = 0.01745329251994;
// Header words (numbered from 0 in the layout, from 1 in PLANKOPF).
constexpr int kWortReferenz = 71, kWortObjekt = 74, kWortGruppe = 75, kWortDatum = kdb::kKopfStempel;
// Header word of the X-length tables' placement: 1 absolute, 0 from the
// shape's first point.
constexpr int kXTabellenLage = 176;

std::int64_t runden(double v) { return static_cast<std::int64_t>(std::llround(std::clamp(v, -9e15, 9e15))); }

std::string zahl(double v, int nachkomma) {
  char b[64];
  std::snprintf(b, sizeof b, "%.*f", nachkomma, v);
  return b;
}

// The datasets of one variant plan, read whole before anything of the plan
// in memory changes.
struct Variante {
  std::int64_t ne = 0, np = 0, nt = 0, nv = 0, nl = 0;
  std::vector<double> er, pr;
  std::vector<std::int64_t> ei, pi, fi;
  std::vector<char> tx, va, fo;
};

int db_fehler() {
  meldung(530, "Fehler in DB_Modul in vales");
  return 1;
}

// Rows of a dataset (0 when it does not exist); false on a failed query.
bool zeilen(const std::string& datei, const std::string& key, std::int64_t& n) {
  std::int64_t typ = 0, s = 0, x = 0;
  n = 0;
  const int r = DB_EINTRAG_INFO(datei, key, typ, n, s, x);
  if (r != 0) n = 0;
  return r == 0 || r == 1;
}

std::int64_t letzte_wahl = 1;

// Staged text lines and parameter names of a cancelled insertion are blanked
// again; the counts were never raised.
struct Staging {
  std::int64_t t0 = 0, nt = 0, v0 = 0, nv = 0;
  bool aktiv = false;
  ~Staging() {
    if (!aktiv) return;
    for (std::int64_t k = 1; k <= nt; ++k) kbase::put_fixed(T_FELD.line(t0 + k), kdb::kTextLen, "");
    for (std::int64_t k = 1; k <= nv; ++k) kbase::put_fixed(PARAMETERFELD.name_ptr(v0 + k), kdb::kParamNameLen, "");
  }
};

struct GummibandAus {
  ~GummibandAus() { LOC_DEF(0, nullptr, nullptr, nullptr); }
};

}  // namespace

int VARDATEI(std::string_view name) {
  if (TDATNAM(name) != 0) return 1;
  std::string n(kbase::trim_right(name));
  const auto a = n.find_first_not_of(' ');
  if (a == std::string::npos) {
    PROJEKTPFADE.variantendatei.clear();
  } else {
    n = n.substr(a);
    std::string pfad = n;
    if (n.find_first_of("\\/") == std::string::npos && !PROJEKTPFADE.variantenpfad.empty()) {
      pfad = PROJEKTPFADE.variantenpfad;
      if (pfad.back() != '\\' && pfad.back() != '/') pfad += '\\';
      pfad += n;
    }
    pfad = gross(pfad);
    const auto punkt = pfad.rfind('.');
    if (punkt == std::string::npos || pfad.compare(punkt, std::string::npos, kExtProjekt) != 0)
      pfad += kExtProjekt;
    PROJEKTPFADE.variantendatei = pfad;
    std::error_code ec;
    const bool da = std::filesystem::exists(kbase::native_path(pfad), ec);
    if (ec) return 1;
    if (!da) {
      info(text_nr(533, "Variantendatei existiert nicht"));
      STATUS_NEU();
      return 0;
    }
  }
  PFADE_SCHREIBEN();
  STATUS_NEU();
  return 0;
}

int VARDATEI_KMD() {
  std::string name;
  if (QDATEI(2, name) != 0) return 0;
  return VARDATEI(name);
}

int VALES() {
  if (CHECK(1) != 0 || CHECK(2) != 0) return 1;
  std::int64_t wahl_nr = letzte_wahl;
  if (wahl(text_nr(516, "Variante einlesen als"), {text_nr(517, "Einzelelemente"), text_nr(518, "Objekt")},
           wahl_nr) != 0 ||
      wahl_nr < 1 || wahl_nr > 2)
    return 0;
  letzte_wahl = wahl_nr;
  const bool als_objekt = wahl_nr == 2;
  std::string name;
  if (PROJEKTPFADE.plaene_je_datei == 1) {
    name = std::string(kEinzelplan);
  } else if (QPLAN(1, name) != 0 || kbase::trim_right(name).empty()) {
    return 0;
  }
  name = gross(std::string(kbase::trim_right(name)));
  const std::string datei = PROJEKTPFADE.variantendatei;
  const std::string pl = kdb::plan_key("PL_", name);
  if (pl.empty()) return db_fehler();
  auto key = [&](const char* code) { return kdb::plan_key(code, name); };

  GummibandAus gummi_aus;
  struct MeldungAus {
    ~MeldungAus() { meldezeile_leeren(); }
  };

  // Header: only reference point, object and group bounds and the date.
  PLANKOPF.wort.fill(0.0);
  std::int64_t z = 0, s = 0, version = 0;
  if (DB_LESEN_R8(datei, pl, kdb::kKopfWorte, z, s, version, PLANKOPF.wort) != 0) return db_fehler();
  if (z <= 0) {
    meldung(519, "Variante existiert nicht");
    return 1;
  }
  const auto& k = PLANKOPF;
  // The save stamp's words are whole numbers (day, month, year, hour,
  // minute, second).
  auto zwei = [&](int w) {
    const std::string t = std::to_string(k.i8(kWortDatum + w));
    return t.size() < 2 ? "0" + t : t;
  };
  info(text_nr(0, "Version der Variante:") + " " + zahl(static_cast<double>(version) / 100.0, 2) + " " + zwei(0) +
       "." + zwei(1) + "." + std::to_string(k.i8(kWortDatum + 2)) + " " + zwei(3) + ":" + zwei(4) + ":" + zwei(5));
  const std::int64_t d = CSYSI4.version - version;
  if (d > 70) {
    meldung(3679, "Variante zu alt: Pläne mit neuester Version umspeichern");
    return 1;
  }
  if (-d > 70) {
    meldung(3620, "Version zu alt für diese Daten !");
    return 1;
  }
  if (-d >= 1) meldung(1166, "Neue Daten mit alter Version lesen kann Fehler verursachen !");
  const std::int64_t ref = std::llabs(runden(k.r8(kWortReferenz)));
  const std::int64_t wort73 = runden(k.r8(kWortObjekt)), wort74 = runden(k.r8(kWortGruppe));

  // Object and group numbers.
  std::int64_t f_obj = 0, f_grp = 0;
  OBJBEG(f_obj);
  OBJEND();
  GRPBEG(f_grp);
  GRPEND();
  const std::int64_t obj_off = std::max(f_obj, wort73) + 1, grp_off = std::max(f_grp, wort74) + 1;

  // Capacities: a variant must leave a free row in every field.
  Variante v;
  std::int64_t n_er = 0, n_pr = 0, n_tx = 0, n_va = 0;
  if (!zeilen(datei, key("ER_"), n_er) || !zeilen(datei, key("PR_"), n_pr) || !zeilen(datei, key("TX_"), n_tx) ||
      !zeilen(datei, key("VA_"), n_va))
    return db_fehler();
  if (n_er >= kdb::kElemRows - E_FELD.anzahl) {
    meldung(525, "Variante hat zu viele Elemente");
    return 1;
  }
  if (n_pr >= kdb::kPointRows - P_FELD.anzahl) {
    meldung(526, "Variante hat zu viele Punkte");
    return 1;
  }
  if (n_tx >= kdb::kTextLines - T_FELD.anzahl) {
    meldung(527, "Variante hat zu viele Texte");
    return 1;
  }
  if (n_va >= kdb::kParamsMax - PARAMETERFELD.anzahl) {
    meldung(528, "Variante hat zu viele Parameter");
    return 1;
  }

  // The datasets, whole, into arrays of their own.
  const std::int64_t e0 = E_FELD.anzahl, p0 = P_FELD.anzahl, t0 = T_FELD.anzahl, v0 = PARAMETERFELD.anzahl;
  Staging staging;
  try {
    const std::int64_t le = std::max<std::int64_t>(n_er, 1), lp = std::max<std::int64_t>(n_pr, 1);
    v.er.assign(static_cast<std::size_t>(le * 2), 0.0);
    v.ei.assign(static_cast<std::size_t>(le * kdb::kElemIntCols), 0);
    v.pr.assign(static_cast<std::size_t>(lp * 2), 0.0);
    v.pi.assign(static_cast<std::size_t>(lp * kdb::kPointIntCols), 0);
    v.tx.assign(static_cast<std::size_t>(std::max<std::int64_t>(n_tx, 1) * kdb::kTextLen), ' ');
    v.fi.assign(static_cast<std::size_t>(kdb::kLayersMax), 0);
    v.fo.assign(static_cast<std::size_t>(kdb::kLayersMax * kdb::kLayerTextLen), ' ');
  } catch (const std::bad_alloc&) {
    meldung(524, "Speicher nicht ausreichend für Variante");
    return 1;
  }
  std::int64_t ne = 0, ne2 = 0, np = 0, np2 = 0, c = 0, x = 0;
  const std::int64_t le = std::max<std::int64_t>(n_er, 1), lp = std::max<std::int64_t>(n_pr, 1);
  if (DB_LESEN_R8(datei, key("ER_"), le, ne, c, x, v.er) != 0 ||
      DB_LESEN_I8(datei, key("EI_"), le, ne2, c, x, v.ei) != 0 ||
      DB_LESEN_R8(datei, key("PR_"), lp, np, c, x, v.pr) != 0 ||
      DB_LESEN_I8(datei, key("PI_"), lp, np2, c, x, v.pi) != 0)
    return db_fehler();
  if (ne != ne2 || np != np2 || ne > n_er || np > n_pr) return db_fehler();
  std::int64_t nt = 0, nv = 0, nl = 0, nl2 = 0;
  if (DB_LESEN_CH(datei, key("TX_"), kdb::kTextLen, std::max<std::int64_t>(n_tx, 1), nt, c, x, v.tx) != 0 ||
      nt > n_tx)
    return db_fehler();
  std::vector<char> va(static_cast<std::size_t>((kdb::kParamsMax - v0) * kdb::kParamNameLen), ' ');
  if (DB_LESEN_CH(datei, key("VA_"), kdb::kParamNameLen, kdb::kParamsMax - v0, nv, c, x, va) != 0 || nv > n_va)
    return db_fehler();
  if (DB_LESEN_I8(datei, key("FI_"), kdb::kLayersMax, nl, c, x, v.fi) != 0 ||
      DB_LESEN_CH(datei, key("FO_"), kdb::kLayerTextLen, kdb::kLayersMax, nl2, c, x, v.fo) != 0)
    return db_fehler();
  v.ne = ne;
  v.np = np;
  v.nt = nt;
  v.nv = nv;
  v.nl = std::min(nl, nl2);
  if (ref > v.np) return db_fehler();
  // Staged into the fields after their last entries; counts not yet raised.
  staging = {t0, nt, v0, nv, true};
  for (std::int64_t k2 = 1; k2 <= nt; ++k2)
    std::copy_n(&v.tx[static_cast<std::size_t>((k2 - 1) * kdb::kTextLen)], kdb::kTextLen, T_FELD.line(t0 + k2));
  std::copy_n(va.begin(), nv * kdb::kParamNameLen, PARAMETERFELD.name_ptr(v0 + 1));

  auto EI = [&](std::int64_t r, int col) -> std::int64_t& {
    return v.ei[static_cast<std::size_t>((col - 1) * le + (r - 1))];
  };
  auto ER = [&](std::int64_t r, int col) -> double& { return v.er[static_cast<std::size_t>((col - 1) * le + (r - 1))]; };
  auto PI = [&](std::int64_t r, int col) -> std::int64_t& {
    return v.pi[static_cast<std::size_t>((col - 1) * lp + (r - 1))];
  };
  auto PX = [&](std::int64_t r) -> double& { return v.pr[static_cast<std::size_t>(r - 1)]; };
  auto PY = [&](std::int64_t r) -> double& { return v.pr[static_cast<std::size_t>(lp + r - 1)]; };

  // Hidden elements arrive visible; points become plain points of the
  // current scale.
  for (std::int64_t r = 1; r <= ne; ++r)
    if (EI(r, 1) >= 1 && EI(r, 1) <= 899) EI(r, 6) = std::llabs(EI(r, 6));
  const std::int64_t massstab = kdb::current_scale();
  double xmin = 1e30, xmax = -1e30, ymin = 1e30, ymax = -1e30;
  for (std::int64_t r = 1; r <= np; ++r) {
    if (PI(r, 1) == 0) continue;
    if (PI(r, 1) != kdb::PT_PUNKT) {
      PI(r, 1) = kdb::PT_PUNKT;
      PI(r, 3) = 0;
    }
    PI(r, 5) = PI(r, 4);
    PI(r, 2) = massstab;
    xmin = std::min(xmin, PX(r));
    xmax = std::max(xmax, PX(r));
    ymin = std::min(ymin, PY(r));
    ymax = std::max(ymax, PY(r));
  }
  const double xr = ref > 0 ? PX(ref) : 0.0, yr = ref > 0 ? PY(ref) : 0.0;

  double grad = 0;
  if (reald(text_nr(521, "Drehwinkel(°)"), grad, -360.0, 360.0, 2) != 0) return 0;
  const double winkel = grad * kGrad;

  // Values of the new parameters: asked, or computed later from an expression.
  auto& werte = kdb::PARAMETER_WERTE;
  const auto& dienste = VARIANTEN_DIENSTE;
  for (std::int64_t j = 1; j <= nv; ++j) {
    const std::int64_t slot = v0 + j;
    double& w = werte[static_cast<std::size_t>(slot - 1)];
    const std::string pn(kbase::trim_right(std::string_view(PARAMETERFELD.name_ptr(slot), kdb::kParamNameLen)));
    if (pn.find_first_not_of(' ') == std::string::npos) {
      w = 0;
      continue;
    }
    if (dienste.ist_ausdruck != nullptr && dienste.ist_ausdruck(pn) == 1) {
      info(text_nr(0, "Rechenausdruck wird später ausgewertet"));
      w = -1e30;
      continue;
    }
    for (;;) {
      double wert = w < -1e10 ? 0.0 : w;
      const std::string kurz = pn.substr(pn.find_first_not_of(' ')).substr(0, 30);
      if (reald(text_nr(522, "Zahlenwert für") + " " + kurz, wert, -1e10, 1e20, 3) != 0) return 0;
      if (std::fabs(wert) < 1e-4) continue;
      w = wert;
      break;
    }
  }

  // The variant's outline on the cursor, held at its reference point.
  {
    const double cx[5] = {xmin, xmax, xmax, xmin, xmin}, cy[5] = {ymin, ymin, ymax, ymax, ymin};
    double dx[5], dy[5];
    for (int i = 0; i < 5; ++i) {
      const double px = (np > 0 ? cx[i] : 0.0) - xr, py = (np > 0 ? cy[i] : 0.0) - yr;
      V2ROTP(0.0, 0.0, px, py, winkel, dx[i], dy[i]);
    }
    const gint gruppen = 1, punkte[1] = {5};
    LOC_DEF(gruppen, punkte, dx, dy);
  }
  double xi = 0, yi = 0;
  const std::string prompt = ref > 0 ? text_nr(523, "Referenzpunkt")
                                     : text_nr(520, "Kein Referenzpunkt vorhanden, Referenzpunkt = Ursprung");
  if (loc(prompt, xi, yi) != 0) return 0;

  // Expression parameters over the new names and values.
  for (std::int64_t j = 1; j <= nv; ++j) {
    const std::int64_t slot = v0 + j;
    if (werte[static_cast<std::size_t>(slot - 1)] > -1e20) continue;
    std::vector<std::string> namen;
    std::vector<double> ws;
    for (std::int64_t i = 1; i <= nv; ++i) {
      namen.emplace_back(PARAMETERFELD.name_ptr(v0 + i), static_cast<std::size_t>(kdb::kParamNameLen));
      ws.push_back(werte[static_cast<std::size_t>(v0 + i - 1)]);
    }
    std::string ausdruck(PARAMETERFELD.name_ptr(slot), static_cast<std::size_t>(kdb::kParamNameLen));
    double ergebnis = 0;
    if (dienste.param_rechnen == nullptr || dienste.param_rechnen(namen, ws, ausdruck, ergebnis) != 0) {
      meldung(529, "Parameterfehler");
      return 1;
    }
    werte[static_cast<std::size_t>(slot - 1)] = ergebnis;
  }
  const std::int64_t pos = dienste.q_slpos != nullptr ? dienste.q_slpos() : 0;

  // From here on the plan changes.
  staging.aktiv = false;
  for (std::int64_t kk = 1; kk <= ne; ++kk) {
    const std::int64_t row = e0 + kk;
    for (int col = 1; col <= kdb::kElemIntCols; ++col) E_FELD.I(row, col) = EI(kk, col);
    E_FELD.R(row, 1) = ER(kk, 1);
    E_FELD.R(row, 2) = ER(kk, 2);
    // A row of an older version takes the form of this one, whose version
    // the plan is saved with.
    if (version < kdb::kProgrammVersion) kdb::form_angleichen(row);
    if (E_FELD.I(row, 1) <= 0) continue;
    std::int64_t& o = E_FELD.I(row, 12);
    std::int64_t& g = E_FELD.I(row, 13);
    if (g == 501) {
      o = 999999;
    } else if (als_objekt) {
      if (g <= 0) o = f_obj;
    } else {
      if (g <= 0 && o > 0) o += obj_off;
      if (g > 1000) g += grp_off;
    }
  }
  for (std::int64_t kk = 1; kk <= np; ++kk) {
    const std::int64_t p = p0 + kk;
    for (int col = 1; col <= kdb::kPointIntCols; ++col) P_FELD.I(p, col) = PI(kk, col);
    P_FELD.X(p) = PX(kk) + (xi - xr);
    P_FELD.Y(p) = PY(kk) + (yi - yr);
  }
  E_FELD.anzahl = e0 + ne;
  P_FELD.anzahl = p0 + np;
  T_FELD.anzahl = t0 + nt;
  PARAMETERFELD.anzahl = v0 + nv;
  kdb::punktfeld_geaendert();

  for (std::int64_t row = e0 + 1; row <= e0 + ne; ++row) {
    const std::int64_t typ = E_FELD.I(row, 1);
    if (typ < 1 || typ > 899) continue;
    kdb::markieren(row);
    INTSET(E_FELD.I(row, 2), 6, massstab);
    if ((typ == 110 || typ == 140 || typ == 160) && E_FELD.I(row, 7) > 0) E_FELD.I(row, 7) += pos + 1;
    std::int64_t index = 0;
    const std::int64_t folie = E_FELD.I(row, 6);
    FOLIE_INDEX(folie, index);
    if (index <= 0) {
      for (std::int64_t l = 1; l <= v.nl; ++l)
        if (v.fi[static_cast<std::size_t>(l - 1)] == folie) {
          FOLIENLISTE_SETZEN(folie, std::string_view(&v.fo[static_cast<std::size_t>((l - 1) * kdb::kLayerTextLen)],
                                                     static_cast<std::size_t>(kdb::kLayerTextLen)));
          break;
        }
    }
  }
  if (ref > 0) PKTLOE(p0 + ref);
  if (ne > 0) {
    ZEILEN_VERWEISE_VERSCHIEBEN(e0 + 1, e0 + ne, e0, 0);
    PKT_VERWEISE_VERSCHIEBEN(e0 + 1, e0 + ne, p0, 0);
    TEXT_VERWEISE_VERSCHIEBEN(e0 + 1, e0 + ne, t0, 0);
    VAR_VERWEISE_VERSCHIEBEN(e0 + 1, e0 + ne, v0, 0);
  }
  // The new rows' own places and angles, with their references in place: an
  // extract kept at a place of the plan (mode "absolut") and the X-length
  // table of a bending shape or bent mesh, whose upper left corner is a
  // place of the plan when the plan places the tables absolutely, move with
  // the variant as the points do; the turn is left to the rules of each
  // class, once the points have turned (as after the point edit's turn:
  // a rule reads its element's places).
  std::vector<std::int64_t> neue;
  for (std::int64_t row = e0 + 1; row <= e0 + ne; ++row) {
    const std::int64_t typ = E_FELD.I(row, 1);
    if (typ < 1 || typ > 899) continue;
    neue.push_back(row);
    if (typ == kdb::TYP_AUSZUG) {
      const std::int64_t r2 = kdb::folgezeile(row), r3 = r2 > 0 ? kdb::folgezeile(r2) : 0;
      if (r3 > 0 && E_FELD.I(r3, 2) == 1) {
        E_FELD.R(row, 1) += xi - xr;
        E_FELD.R(row, 2) += yi - yr;
      }
    }
    if ((typ == kdb::TYP_BIEGEFORM || typ == kdb::TYP_BIEGEMATTE) && kdb::kopf_wert_i8(kXTabellenLage) != 0) {
      std::int64_t* x = kdb::datenwort(E_FELD.I(row, 9), 2);
      std::int64_t* y = kdb::datenwort(E_FELD.I(row, 9), 3);
      if (x && y) {
        *x = std::bit_cast<std::int64_t>(std::bit_cast<double>(*x) + (xi - xr));
        *y = std::bit_cast<std::int64_t>(std::bit_cast<double>(*y) + (yi - yr));
      }
    }
  }
  const bool gedreht = winkel != 0.0 && dienste.winkel_drehen;
  if (winkel != 0.0) {
    for (std::int64_t p = p0 + 1; p <= p0 + np; ++p) {
      double a = 0, b = 0;
      V2ROTP(xi, yi, P_FELD.X(p), P_FELD.Y(p), winkel, a, b);
      P_FELD.X(p) = a;
      P_FELD.Y(p) = b;
    }
    kdb::punktfeld_geaendert();
    if (gedreht) dienste.winkel_drehen(neue, grad, xi, yi);
  }
  PARAMETER_ANWENDEN(0, werte, e0);
  const int aus = AELEM(2);
  // What the rules could not carry over, once the new elements are drawn.
  if (gedreht && dienste.nicht_uebernommene_melden) dienste.nicht_uebernommene_melden();
  if (kgks::PLAN.selpktaus) kgks::PLAN.selpktaus();
  OBJLOE(501, 999999);
  OBJEND();
  GRPEND();
  meldezeile_leeren();
  if (aus != 0) return db_fehler();
  return 0;
}

namespace {
constexpr gint kReferenzSegment = 400095;
}

void REFPKT_AUS() {
  const std::int64_t p = kdb::ref_point();
  if (p < 1 || !P_FELD.in_use_range(p)) return;
  std::int64_t s = P_FELD.I(p, 2);
  if (s < 1 || s > kdb::kScales || PLAN_MASSSTAEBE.nenner[static_cast<std::size_t>(s)] < 1e-6) s = 1;
  const std::int64_t aktuell = kdb::current_scale();
  if (s != aktuell) GSELNT(s);
  if (kgks::segment_vorhanden(kReferenzSegment)) GDSG(kReferenzSegment);
  GCRSG(kReferenzSegment);
  GSVIS(kReferenzSegment, 1);
  GSDTEC(kReferenzSegment, 0);
  GSTXAL(CTXAL.ausrichtung[3], CTXAL.ausrichtung[8]);
  GSTXCI(1);
  GSCHH(CIIVOR.TH[1] * PLAN_MASSSTAEBE.nenner[static_cast<std::size_t>(s)]);
  GSCHUP(0.0, 1.0);
  GSCHSP(0.0);
  GSCHXP(0.8);
  GSTXP(0);
  GTX(P_FELD.X(p), P_FELD.Y(p), "RP");
  GCLSG();
  if (s != aktuell && aktuell >= 1) GSELNT(aktuell);
}

void REFPKT_LOESCHEN() {
  const std::int64_t p = kdb::ref_point();
  if (p == 0) return;
  if (kgks::segment_vorhanden(kReferenzSegment)) GDSG(kReferenzSegment);
  kdb::ref_point() = 0;
  PKTLOE(std::llabs(p));
}

int REFPKT_SETZEN() {
  if (CHECK(1) != 0) return 1;
  double x = 0, y = 0, x0 = 0, y0 = 0;
  std::int64_t zeile = 0, p = 0;
  if (BSFANG(text_nr(532, "Referenzpunkt"), x, y, zeile, x0, y0, 1) != 0) return 1;
  PKTSUCH(x, y, kdb::current_scale(), p);
  if (p <= 0) PKTSUCH(x, y, 0, p);
  if (p <= 0) return 1;
  REFPKT_LOESCHEN();
  double px = 0, py = 0;
  if (PKTLES(p, px, py) != 0 || PKTEIN(p, px, py) != 0) return 1;
  kdb::ref_point() = p;
  REFPKT_AUS();
  return 0;
}
