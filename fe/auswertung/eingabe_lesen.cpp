#include "fe/auswertung/eingabe_lesen.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <utility>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "core/base/druckbar.h"
#include "core/base/fixtext.h"
#include "core/base/units.h"
#include "core/base/winpath.h"
#include "core/system/errorfile.h"
#include "design/freiformat.h"
#include "dialogue/meldezeile.h"
#include "fe/auswertung/ergebnispruefung.h"
#include "fe/auswertung/inzidenz.h"
#include "fe/auswertung/oeffnen.h"
#include "fe/auswertung/zeilenfenster.h"
#include "fe/auswertung/zustand.h"
#include "plans/dateiwahl.h"
#include "platform/dienste.h"
#include "solver/libs/recfile.h"

namespace {

using I8 = std::int64_t;
using namespace kausw;

constexpr I8 kSlm = 1;   // reader slot of the solver input
constexpr I8 kSlmz = 2;  // reader slot of the date-stamp file
constexpr I8 kStufen = 3;
constexpr I8 kZaehlerMax = 32000;
constexpr I8 kSatzlaengeMax = 1 << 16;  // bytes of an element result record

void box(const std::string& t) { W_FEHLER_BOX(t.data(), static_cast<int>(t.size())); }

// Reading ends: the reason is given by the thrower (messages shown).
struct Lesefehler {};
struct Speicherfehler {};

void ok(int status) {
  if (status != 0) throw Lesefehler{};
}
I8 ganz(I8 lo, I8 hi, I8 slot = kSlm) {
  I8 v = 0;
  ok(FRGETI(v, lo, hi, slot));
  return v;
}
double reell(I8 slot = kSlm) {
  double v = 0.0;
  ok(FRGETR(v, slot));
  return v;
}
void reelle_ueberlesen(I8 n, I8 slot = kSlm) {
  for (I8 k = 0; k < n; ++k) reell(slot);
}

// A message of this reading named the file that failed.
bool g_gemeldet = false;

// A value the model keeps must be finite and within the limit; otherwise
// the message names the file and its line.
bool wert_gut(double w, I8 slot) {
  if (wert_zulaessig(w)) return true;
  lesefehler_melden("Eingabedatei", arbeitsname(slot == kSlmz ? "slmz" : "slm"),
                    kbase::L1("ungültiger Wert in Zeile ") + std::to_string(FRZEILE(slot)));
  g_gemeldet = true;
  return false;
}
double gehaltener_wert(I8 slot = kSlm) {
  const double w = reell(slot);
  if (!wert_gut(w, slot)) throw Lesefehler{};
  return w;
}
// The model database is refused; the message names it.
void modelldatei_fehler(std::string_view grund) {
  lesefehler_melden("Modelldatei", arbeitsname("sul"), kbase::L1(grund));
  g_gemeldet = true;
}

// Vectors of the model sized to n + 1 (entry k at [k]).
template <class T>
void anlegen(std::vector<T>& v, I8 n, bool& flag) {
  try {
    v.assign(static_cast<std::size_t>(n + 1), T{});
  } catch (const std::bad_alloc&) {
    throw Speicherfehler{};
  }
  flag = true;
}

// The node-load tape: 32-byte records, written from record 1 on. The
// records gather in memory and go to the file in large transfers (one
// write per record made a large model's tape cost more than its reading).
struct Ladeband {
  I8 satz = 0;
  bool offen = false;
  std::vector<unsigned char> wartend;  // records behind record `geschrieben`
  I8 geschrieben = 0;
  int oeffnen(bool neu) {
    geschrieben = satz;
    wartend.clear();
    const std::string pfad = ladeband_pfad();
    if (pfad.empty()) return 1;
    kbase::unit_options o;
    o.access = kbase::unit_access::direct;
    o.status = neu ? kbase::unit_status::replace : kbase::unit_status::unknown;
    o.record_length = kLadebandSatz;
    if (kbase::unit_open(kEinheitLadeband, pfad, o) != 0) return 1;
    offen = true;
    return 0;
  }
  int schreiben(I8 knoten, I8 richtung, I8 geschichte, double wert) {
    unsigned char p[kLadebandSatz];
    auto le = [&p](int off, std::uint64_t v) {
      for (int i = 0; i < 8; ++i) p[off + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    le(0, static_cast<std::uint64_t>(knoten));
    le(8, static_cast<std::uint64_t>(richtung));
    le(16, static_cast<std::uint64_t>(geschichte));
    std::uint64_t w;
    std::memcpy(&w, &wert, sizeof w);
    le(24, w);
    wartend.insert(wartend.end(), p, p + sizeof p);
    ++satz;
    return wartend.size() >= kTransfer ? ausgeben() : 0;
  }
  int ausgeben() {
    if (wartend.empty()) return 0;
    const int r = kbase::unit_write_records(kEinheitLadeband, geschrieben + 1, wartend.data(), wartend.size());
    wartend.clear();
    geschrieben = satz;
    return r != 0 ? 1 : 0;
  }
  // Closes the tape; what an earlier model left behind its records goes.
  int schliessen() {
    if (!offen) return 0;
    if (ausgeben() != 0) {
      offen = false;
      kbase::unit_close(kEinheitLadeband);
      return 1;
    }
    offen = false;
    const int t = kbase::unit_truncate(kEinheitLadeband, satz * static_cast<I8>(kLadebandSatz));
    return kbase::unit_close(kEinheitLadeband) != 0 || t != 0 ? 1 : 0;
  }
  ~Ladeband() {
    if (offen) kbase::unit_close(kEinheitLadeband);
  }
  static constexpr std::size_t kTransfer = 64 * 1024;
};

// Records this opening wrote to loadtape.dat (RLOADS first, RARCLOAD after).
I8 g_ladeband_saetze = 0;
// Load-dependent node springs of a calculation in load steps: their count
// stands in the header, their lines behind the node loads.
I8 g_knotenfedern = 0;

bool datei_da(const std::string& name) {
  std::error_code f;
  return std::filesystem::is_regular_file(kbase::native_path(name), f);
}

// The results belong to this input only when the solver wrote them after
// it: a model database older than the solver input is of an earlier input.
bool ergebnisse_aktuell(const std::string& slm, const std::string& sul) {
  std::error_code f1, f2;
  const auto a = std::filesystem::last_write_time(kbase::native_path(slm), f1);
  const auto b = std::filesystem::last_write_time(kbase::native_path(sul), f2);
  return !f1 && !f2 && b >= a;
}

// The files the reading opened, closed on a way out that failed; the box of
// the failure (or of the failed close) last. A failure the reader reported
// names its file (unless a check here named one already).
int lesefehler() {
  if (!g_gemeldet) {
    const std::string datei = FRFEHLERDATEI();
    if (!datei.empty()) lesefehler_melden("Eingabedatei", datei, "");
  }
  bool schliessfehler = false;
  if (kbase::unit_connected(kEinheitSlm) && kbase::unit_close(kEinheitSlm) != 0) schliessfehler = true;
  const int slmz = static_cast<int>(AUSW_ZUSTAND.einheit_slmz);
  if (AUSW_FLAGS.slmz_offen) {
    if (kbase::unit_close(slmz) != 0) schliessfehler = true;
    AUSW_FLAGS.slmz_offen = false;
  }
  if (kbase::unit_connected(kEinheitStufen)) kbase::unit_close(kEinheitStufen);
  // Nothing of a model that could not be read stays connected.
  if (kausw::dateien_schliessen() != 0) schliessfehler = true;
  box(schliessfehler ? kbase::L1("Kann Eingabedatei nicht schließen")
                     : std::string("Fehler beim Lesen der SULM-Eingabedatei"));
  return 1;
}

// The box of an input that cannot be opened; a file that is there but
// holds no line to read is named as a reading error first.
void nicht_lesbar(const std::string& name) {
  if (datei_da(name)) lesefehler_melden("Eingabedatei", name, kbase::L1("die Datei ist leer oder nicht lesbar"));
  box("Kann Eingabedatei " + kbase::druckbar(name) + " nicht " + kbase::L1("öffnen"));
}

// Opens the date-stamp file's and the solver input's reader slots.
int fr_oeffnen(const std::string& name, I8 einheit, I8 slot) {
  return FRSTART(name, einheit, slot);
}

}  // namespace

int RINPUT(std::string_view basis_ein) {
  auto& z = AUSW_ZUSTAND;
  auto& m = AUSW_MODELL;
  auto& f = AUSW_FLAGS;
  // 1. The base name.
  std::string basis(kbase::trim_right(basis_ein));
  if (basis.empty()) {
    CSTRING.setzen("");
    std::string gewaehlt;
    if (QDATEI(4, gewaehlt) != 0) return 1;
    basis = std::string(kbase::trim_right(gewaehlt));
    const std::size_t p = basis.size() >= 4 ? basis.size() - 4 : std::string::npos;
    if (p != std::string::npos && (basis.compare(p, 4, ".slm") == 0 || basis.compare(p, 4, ".SLM") == 0))
      basis.resize(p);
  }
  if (basis.size() > 1020) {
    box("Kann Eingabedatei " + kbase::druckbar(basis) + " nicht " + kbase::L1("öffnen"));
    return 1;
  }
  AUSW_DATEINAMEN.basis = kbase::pad(basis, 1024);
  g_gemeldet = false;
  FRFEHLERDATEI_LOESCHEN();
  // 2. The solver input.
  const std::string slm = arbeitsname("slm");
  if (!datei_da(slm) || fr_oeffnen(slm, kEinheitSlm, kSlm) != 0) {
    nicht_lesbar(slm);
    kbase::unit_close(kEinheitSlm);
    return 1;
  }
  // 3. FEDTAPE, empty.
  if (f.fedtape_offen) kbase::unit_close(kEinheitFedtape);
  f.fedtape_offen = false;
  m.fedtape_saetze = 0;
  {
    kbase::unit_options o;
    o.access = kbase::unit_access::direct;
    o.status = kbase::unit_status::scratch;
    o.record_length = kFedtapeSatz;
    if (kbase::unit_open(kEinheitFedtape, "FEDTAPE", o) != 0) {
      GKSERR("<AUSW> RINPUT: FEDTAPE");
      return lesefehler();
    }
    f.fedtape_offen = true;
  }
  // 4. The date-stamp file.
  const std::string slmz = arbeitsname("slmz");
  if (!datei_da(slmz) || fr_oeffnen(slmz, z.einheit_slmz, kSlmz) != 0) {
    nicht_lesbar(slmz);
    kbase::unit_close(kEinheitSlm);
    kbase::unit_close(static_cast<int>(z.einheit_slmz));
    kausw::dateien_schliessen();
    return 1;
  }
  f.slmz_offen = true;
  // 5. The model database; only results the solver wrote after this input.
  const std::string sul = arbeitsname("sul");
  z.fm_datei = kSulDatei;
  if (f.sul_offen) FMCLOS(kSulDatei);
  f.sul_offen = false;
  if (!datei_da(sul) || FMOPEN(sul, kSulDatei, kEinheitSul, kSulSatzlaenge, "OLD") != 0) {
    OUT24("Kann Eingabedatei " + kbase::druckbar(sul) + " nicht " + kbase::L1("öffnen"));
    return lesefehler();
  }
  f.sul_offen = true;
  if (!ergebnisse_aktuell(slm, sul)) {
    OUT24(kbase::L1("Die Ergebnisse ") + kbase::druckbar(sul) + kbase::L1(" sind älter als die Eingabedatei *.slm"));
    GKSERR("<AUSW> RINPUT: *.sul vor *.slm geschrieben");
    return lesefehler();
  }
  // 6. Its headers and group keys, each as long as the solver stored it.
  auto schluessel_da = [](I8 k, I8 n) { return dfms.h[kSulDatei].C(static_cast<int>(k)) >= n; };
  if (FMINIT(0, kSulDatei) != 0) {
    std::error_code fc;
    modelldatei_fehler(std::filesystem::file_size(kbase::native_path(sul), fc) == 0
                           ? "die Datei ist leer"
                           : "Kopf oder Inhaltsverzeichnis ungültig");
    GKSINFO("<AUSW> RINPUT");
    return lesefehler();
  }
  if (!schluessel_da(1, kKopfWorte) || FMGETI(&z.db_kopf[1], kKopfWorte, 1, kSulDatei) != 0 ||
      !schluessel_da(2, kKopfWorte) || FMGETD(&AUSW_KOPF_REELL[1], kKopfWorte, 2, kSulDatei) != 0) {
    modelldatei_fehler("die Kopfsätze fehlen oder sind unvollständig");
    GKSINFO("<AUSW> RINPUT");
    return lesefehler();
  }
  const I8 numeg_db = z.db_kopf[9];
  if (numeg_db < 1 || numeg_db > kGruppenMax || !schluessel_da(3, numeg_db)) {
    modelldatei_fehler("ungültige Zahl der Elementgruppen");
    GKSIERR("<AUSW> RINPUT: Elementgruppen der Datenbank", numeg_db);
    return lesefehler();
  }
  try {
    m.gruppen_schluessel.assign(static_cast<std::size_t>(numeg_db + 1), 0);
  } catch (const std::bad_alloc&) {
    OUT24("ERROR subroutine RINPUT - Speicher reicht nicht aus");
    return lesefehler();
  }
  if (FMGETI(&m.gruppen_schluessel[1], numeg_db, 3, kSulDatei) != 0) {
    modelldatei_fehler("die Schlüssel der Elementgruppen sind nicht lesbar");
    return lesefehler();
  }
  // The file is as long as its header says: one cut, doubled or appended
  // to is damaged (whole records, compared by division: the header's count
  // is never multiplied). The groups' keys lie in the directory.
  {
    std::error_code fc;
    const auto laenge = std::filesystem::file_size(kbase::native_path(sul), fc);
    const auto satz = static_cast<std::uintmax_t>(kSulSatzlaenge);
    if (fc || laenge % satz != 0 || static_cast<I8>(laenge / satz) != dfms.h[kSulDatei].next - 1) {
      modelldatei_fehler("die Dateilänge passt nicht zum Inhaltsverzeichnis");
      return lesefehler();
    }
    for (I8 g = 1; g <= numeg_db; ++g)
      if (m.gruppen_schluessel[std::size_t(g)] < 1 || m.gruppen_schluessel[std::size_t(g)] > kFmKeys) {
        modelldatei_fehler("ungültiger Schlüssel einer Elementgruppe");
        return lesefehler();
      }
  }
  const I8 numnp_db = z.db_kopf[1];

  g_ladeband_saetze = 0;
  try {
    // Date check.
    for (int k = 1; k <= 7; ++k) z.modell_stempel[std::size_t(k)] = ganz(0, kZaehlerMax);
    std::array<I8, 8> stempel{};
    for (int k = 1; k <= 7; ++k) stempel[std::size_t(k)] = ganz(0, kZaehlerMax, kSlmz);
    for (int k = 1; k <= 7; ++k)
      if (stempel[std::size_t(k)] != z.modell_stempel[std::size_t(k)]) {
        box("Eingabedateien *.slm und *.slmz haben unterschiedliches Datum");
        throw Lesefehler{};
      }
    // Header of the solver input.
    ganz(0, 3);  // modex
    ganz(0, 1);  // opt_band
    ganz(0, 1);  // nproto
    if (ganz(0, 1) == 1) {  // plot_graf
      reelle_ueberlesen(6);
      const I8 n = ganz(1, 64000);
      for (I8 k = 0; k < n; ++k) {
        ganz(1, 64000);
        ganz(1, 20);
        ganz(1, 4);
      }
    }
    const I8 n_hed = ganz(0, 1000);
    for (I8 k = 0; k < n_hed; ++k) {
      std::string t;
      I8 l = 0;
      ok(FRGETC(t, 132, l, kSlm));
    }
    z.db_kopf[33] = ganz(0, 4);  // ISTADY
    ganz(0, 1);
    ganz(0, 1);
    g_knotenfedern = z.ISTADY() == 1 || z.ISTADY() == 2 ? ganz(0, kZaehlerMax) : 0;
    ganz(0, 1);
    z.db_kopf[1] = ganz(1, kKnotenMax);   // numnp
    const I8 numeg = ganz(1, kZaehlerMax);
    if (numeg > kGruppenMax || numeg != numeg_db) {
      // The group table holds 100 groups; the database must be of this input.
      GKSIERR(numeg > kGruppenMax ? "<AUSW> RINPUT: mehr als 100 Elementgruppen"
                                  : "<AUSW> RINPUT: Elementgruppen von *.slm und *.sul verschieden",
              numeg);
      throw Lesefehler{};
    }
    z.db_kopf[9] = numeg;
    z.db_kopf[5] = ganz(0, kZaehlerMax);  // nlstep
    z.MAXNDF = ganz(1, 20);
    if (z.MAXNDF > kRichtungenMax) {
      GKSIERR("<AUSW> RINPUT: mehr als 10 Freiheitsgrade je Knoten", z.MAXNDF);
      throw Lesefehler{};
    }
    for (I8 k = 1; k <= z.MAXNDF; ++k) z.richtg_vorz[std::size_t(k)] = gehaltener_wert();
    // The database's counts must be those of this input: nodes, equations
    // (at most one per node and direction), supported nodes, the element
    // result file's record length.
    {
      const I8 nn = z.numnp();
      const char* grund = nullptr;
      if (numnp_db != nn) grund = "die Knotenzahl passt nicht zur Eingabedatei";
      else if (z.neq() < 0 || z.neq() > nn * z.MAXNDF) grund = "die Gleichungszahl passt nicht zum Modell";
      else if (z.lager_knoten() < 0 || z.lager_knoten() > nn) grund = "die Zahl der Lagerknoten passt nicht zum Modell";
      else if (z.db_kopf[32] < 0 || z.db_kopf[32] > kSatzlaengeMax) grund = "ungültige Satzlänge der Elementergebnisse";
      if (grund) {
        modelldatei_fehler(grund);
        throw Lesefehler{};
      }
    }
    z.isys = ganz(0, 5);
    ganz(0, 2);  // nrefsm
    ganz(0, 1);  // nprdis
    ganz(0, 1);  // pr_disp
    const I8 nlstep = z.nlstep();
    const I8 pr_nsteps = ganz(0, nlstep);
    {
      std::vector<char> schritte;
      try {
        schritte.assign(static_cast<std::size_t>(nlstep + 1), 0);
      } catch (const std::bad_alloc&) {
        throw Speicherfehler{};
      }
      for (I8 k = 0; k < pr_nsteps; ++k) schritte[std::size_t(ganz(1, nlstep))] = 1;
    }
    for (int k = 1; k <= 3; ++k) z.id_disp[std::size_t(k)] = ganz(0, 20);
    ganz(1, 3);  // isolver
    reelle_ueberlesen(4);
    ganz(1, 4);
    ganz(0, 3);
    ganz(0, kZaehlerMax);
    ganz(0, kZaehlerMax);
    reell();
    ganz(0, kZaehlerMax);
    reell();
    // Dynamics and eigenvalues.
    I8 massen = 0, anfang[3] = {0, 0, 0};
    z.dyn_option = 0;
    z.nnoddmp = 0;
    if (z.ISTADY() == 2) {
      ganz(0, 1);
      ganz(0, 2);
      massen = ganz(0, kZaehlerMax);
      z.dyn_option = ganz(0, 4);
      z.nnoddmp = ganz(0, kZaehlerMax);
      ganz(0, 1);
      reelle_ueberlesen(2);
      for (I8& a : anfang) a = ganz(0, kZaehlerMax);
      reelle_ueberlesen(2);
    } else if (z.ISTADY() == 3) {
      ganz(1, 2);
      ganz(0, 2);
      massen = ganz(1, kZaehlerMax);
      z.db_kopf[5] = ganz(1, kZaehlerMax);  // eigenforms
      reell();
      ganz(1, kZaehlerMax);
      ganz(0, 1);
      ganz(0, 1);
      reell();
    }
    z.nlhistory = ganz(0, kZaehlerMax);
    z.nload = ganz(0, kZaehlerMax);
    ganz(0, kZaehlerMax);  // eload
    z.dispcontrol = ganz(0, kZaehlerMax);
    z.ncondisp = ganz(0, kZaehlerMax);
    I8 bogen = 0;
    if (z.dispcontrol == 2) {
      bogen = ganz(0, kZaehlerMax);
      reelle_ueberlesen(2);
      ganz(0, kZaehlerMax);
    }
    const I8 dyn_lasten = z.ISTADY() == 2 ? ganz(0, kZaehlerMax) : 0;
    const I8 time_flag = ganz(0, kZaehlerMax);
    if (z.ISTADY() == 2 || time_flag > 0) {
      const I8 art = ganz(0, 2);
      if (art == 0) {
        reelle_ueberlesen(z.nlstep());
      } else if (art == 1) {
        double w = 0.0;
        ok(RSTEPFIL(w, z.nlstep()));
      } else {
        reell();
      }
    }
    // Model part.
    const I8 numnp = z.numnp();
    try {
      m.id.assign(static_cast<std::size_t>(z.MAXNDF * numnp + 1), 0);
    } catch (const std::bad_alloc&) {
      throw Speicherfehler{};
    }
    f.id = true;
    anlegen(m.x, numnp, f.x);
    anlegen(m.y, numnp, f.y);
    anlegen(m.z, numnp, f.z);
    const I8 groesste = z.groesste_gruppe();
    if (groesste < 0 || groesste >= kIpointMax) {
      GKSIERR("<AUSW> RINPUT: Elemente je Gruppe", groesste);
      throw Lesefehler{};
    }
    try {
      m.element_typ.assign(static_cast<std::size_t>(numeg * groesste + 1), 0);
    } catch (const std::bad_alloc&) {
      throw Speicherfehler{};
    }
    m.element_typ_ld = numeg;
    f.element_typ = true;
    ok(RCOORD());
    ganz(0, kZaehlerMax);
    ok(RIDDOPP(z.MAXNDF, numnp));
    ok(RLOADS(dyn_lasten));
    if (z.dispcontrol == 1) ok(RDISCONI(z.ncondisp, numnp, z.MAXNDF, z.nlhistory));
    if (z.dispcontrol >= 2) ok(RARCLOAD(z.ncondisp, numnp, z.MAXNDF, z.nload, bogen));
    if (z.ISTADY() == 2 || z.ISTADY() == 3) {
      ok(RNODMAS(massen, z.nnoddmp, numnp, z.MAXNDF));
      ok(RINIDVA(anfang[0], anfang[1], anfang[2], z.ISTADY(), numnp, z.MAXNDF));
    }
    anlegen(m.gpoint, numeg + 1, f.gpoint);
    anlegen(m.numegr, numeg + 1, f.numegr);
    anlegen(m.numegrb, numeg + 1, f.numegrb);
    z.ipoint_max = kIpointMax;
    z.inz_max = kInzMax;
    anlegen(m.ipoint, z.ipoint_max, f.ipoint);
    anlegen(m.inz, z.inz_max, f.inz);
    ok(INZID());
    // The date-stamp file ends with the design lines of the last group that
    // has them: anything behind them is not of this model.
    if (const I8 zeile = FRMEHR(kSlmz); zeile > 0) {
      lesefehler_melden("Eingabedatei", arbeitsname("slmz"),
                        kbase::L1("Daten hinter der letzten Elementgruppe in Zeile ") + std::to_string(zeile));
      g_gemeldet = true;
      throw Lesefehler{};
    }
    if (UEB_VEKTOREN_ANLEGEN(z.nlstep()) != 0) throw Speicherfehler{};
  } catch (const Lesefehler&) {
    return lesefehler();
  } catch (const Speicherfehler&) {
    OUT24("ERROR subroutine RINPUT - Speicher reicht nicht aus");
    return lesefehler();
  }
  m.ladeband_saetze = g_ladeband_saetze;
  const bool schliessfehler = kbase::unit_close(kEinheitSlm) != 0 ||
                              kbase::unit_close(static_cast<int>(z.einheit_slmz)) != 0;
  f.slmz_offen = false;
  if (schliessfehler) {
    box(kbase::L1("Kann Eingabedatei nicht schließen"));
    kausw::dateien_schliessen();
    return 1;
  }
  return 0;
}

int RCOORD() {
  auto& z = AUSW_ZUSTAND;
  auto& m = AUSW_MODELL;
  const I8 numnp = z.numnp();
  const I8 nd = z.MAXNDF;
  // Nodes without a line stand at the origin, never at what the arrays held.
  std::fill(m.x.begin(), m.x.end(), 0.0);
  std::fill(m.y.begin(), m.y.end(), 0.0);
  std::fill(m.z.begin(), m.z.end(), 0.0);
  I8 k = 0;
  // The node lines in their common form a window at a time, the rest (and
  // any line in another form) value by value.
  I8 gelesen = 0;
  in_fenstern(
      kSlm,
      [&](FrVorlauf::Cursor& c) {
        I8 nr = 0;
        std::array<I8, kRichtungenMax + 1> id{};
        double xyz[3];
        if (!c.ganz(nr, 1, numnp)) return false;
        for (I8 j = 1; j <= nd; ++j)
          if (!c.ganz(id[std::size_t(j)], -1, 1)) return false;
        if (!c.reell(xyz[0]) || !c.reell(xyz[1]) || !c.reell(xyz[2])) return false;
        // A co-ordinate out of range is left to the value-by-value reading,
        // which names it.
        if (!wert_zulaessig(xyz[0]) || !wert_zulaessig(xyz[1]) || !wert_zulaessig(xyz[2])) return false;
        for (I8 j = 1; j <= nd; ++j) m.id_at(j, nr) = id[std::size_t(j)];
        m.x[std::size_t(nr)] = xyz[0];
        m.y[std::size_t(nr)] = xyz[1];
        m.z[std::size_t(nr)] = xyz[2];
        k = nr;
        ++gelesen;
        return true;
      },
      [&] { return k != numnp; }, [&] { return numnp - gelesen; });
  while (k != numnp) {
    if (FRGETI(k, 1, numnp, kSlm) != 0) break;
    bool gut = true;
    for (I8 j = 1; j <= nd && gut; ++j) gut = FRGETI(m.id_at(j, k), -1, 1, kSlm) == 0;
    auto koordinate = [](double& w) { return FRGETR(w, kSlm) == 0 && wert_gut(w, kSlm); };
    if (!gut || !koordinate(m.x[std::size_t(k)]) || !koordinate(m.y[std::size_t(k)]) ||
        !koordinate(m.z[std::size_t(k)])) {
      k = 0;
      break;
    }
  }
  if (k != numnp || dfms.h[kSulDatei].C(8) < nd * numnp ||
      FMGETI(&m.id[1], nd * numnp, 8, kSulDatei) != 0) {
    GKSERR("<AUSW> RCOORD");
    return 1;
  }
  // Equation numbers (negative: coupled to the equation of that number)
  // within the database's equation count.
  const I8 neq = z.neq();
  for (I8 i = 1; i <= nd * numnp; ++i)
    if (m.id[std::size_t(i)] < -neq || m.id[std::size_t(i)] > neq) {
      modelldatei_fehler("ungültige Gleichungsnummer");
      GKSERR("<AUSW> RCOORD");
      return 1;
    }
  return 0;
}

int RIDDOPP(const std::int64_t& maxndf, const std::int64_t& numnp) {
  I8 n = 0;
  bool gut = FRGETI(n, 0, kZaehlerMax, kSlm) == 0;
  for (I8 e = 0; e < n && gut; ++e) {
    I8 r = 0, k = 0;
    gut = FRGETI(r, 1, maxndf, kSlm) == 0 && FRGETI(k, 1, numnp, kSlm) == 0;
    for (I8 j = 0; j < k && gut; ++j) {
      I8 knoten = 0;
      gut = FRGETI(knoten, 1, numnp, kSlm) == 0;
    }
  }
  if (!gut) {
    GKSERR("<AUSW> RIDDOPP");
    return 1;
  }
  return 0;
}

int RLOADS(const std::int64_t& dynamische_lastzeilen) {
  auto& z = AUSW_ZUSTAND;
  const I8 numnp = z.numnp(), nd = z.MAXNDF, nlh = z.nlhistory;
  auto lesefehler_rloads = [] {
    GKSINFO("<AUSW> RLOADS");
    return 1;
  };
  for (I8 h = 0; h < nlh; ++h) {
    I8 v = 0;
    if (FRGETI(v, 1, nlh, kSlm) != 0 || FRGETI(v, 1, 3, kSlm) != 0 || FRGETI(v, 0, 2, kSlm) != 0)
      return lesefehler_rloads();
    for (I8 s = 0; s < z.nlstep(); ++s) {
      double w = 0.0;
      if (FRGETR(w, kSlm) != 0) return lesefehler_rloads();
    }
  }
  if (z.nload > 0) {
    Ladeband band;
    if (band.oeffnen(true) != 0) {
      GKSIERR("FEHLER in RLOADS beim Oeffnen von tape", kEinheitLadeband);
      return 1;
    }
    for (I8 l = 0; l < z.nload; ++l) {
      I8 knoten = 0, richtung = 0, geschichte = 0;
      double wert = 0.0;
      if (FRGETI(knoten, 1, numnp, kSlm) != 0 || FRGETI(richtung, 1, nd, kSlm) != 0 ||
          FRGETI(geschichte, 1, nlh, kSlm) != 0 || FRGETR(wert, kSlm) != 0 || !wert_gut(wert, kSlm))
        return lesefehler_rloads();
      if (band.schreiben(knoten, richtung, geschichte, wert * z.richtg_vorz[std::size_t(richtung)]) != 0) {
        GKSIERR("FEHLER in RLOADS beim Schreiben aus tape", kEinheitLadeband);
        return 1;
      }
    }
    if (band.schliessen() != 0) {
      GKSIERR("FEHLER in RLOADS beim Schreiben aus tape", kEinheitLadeband);
      return 1;
    }
    g_ladeband_saetze = band.satz;
  }
  for (I8 l = 0; l < g_knotenfedern; ++l) {
    I8 v = 0;
    double w = 0.0;
    if (FRGETI(v, 1, numnp, kSlm) != 0 || FRGETI(v, 1, nd, kSlm) != 0 || FRGETI(v, 1, std::max<I8>(nlh, 1), kSlm) != 0 ||
        FRGETR(w, kSlm) != 0)
      return lesefehler_rloads();
  }
  for (I8 l = 0; l < dynamische_lastzeilen; ++l) {
    I8 v = 0;
    double w = 0.0;
    if (FRGETI(v, 1, numnp, kSlm) != 0 || FRGETI(v, 1, nd, kSlm) != 0 || FRGETI(v, 1, nlh, kSlm) != 0 ||
        FRGETR(w, kSlm) != 0)
      return lesefehler_rloads();
  }
  return 0;
}

int RARCLOAD(const std::int64_t& ncondisp, const std::int64_t& numnp, const std::int64_t& maxndf,
             const std::int64_t& nload, const std::int64_t& bogenlaengen_option) {
  Ladeband band;
  // The arc-length loads follow the node loads of RLOADS.
  band.satz = g_ladeband_saetze;
  if (band.oeffnen(band.satz == 0) != 0) {
    GKSIERR(" FEHLER in RARCLOAD beim Oeffnen von tape", kEinheitLadeband);
    return 1;
  }
  auto zeile = [&](I8& k, I8& r, double& w) {
    return FRGETI(k, 1, numnp, kSlm) == 0 && FRGETI(r, 1, maxndf, kSlm) == 0 && FRGETR(w, kSlm) == 0;
  };
  I8 k = 0, r = 0;
  double w = 0.0;
  bool gut = true;
  for (I8 l = 0; l < nload && gut; ++l) gut = zeile(k, r, w);
  for (I8 l = 0; l < ncondisp && gut; ++l) {
    gut = zeile(k, r, w) && wert_gut(w, kSlm);
    if (gut && band.schreiben(k, r, 1, w) != 0) gut = false;
  }
  if (gut && bogenlaengen_option == 3) gut = zeile(k, r, w);
  // The records still waiting are written on closing: a failure there is
  // one of the writing.
  if (!gut || band.schliessen() != 0) {
    GKSINFO("<AUSW> RARCLOAD");
    return 1;
  }
  g_ladeband_saetze = band.satz;
  return 0;
}

int RDISCONI(const std::int64_t& ncondisp, const std::int64_t& numnp, const std::int64_t& maxndf,
             const std::int64_t& nlhistory) {
  // The lines are checked and consumed; nothing of the evaluation reads them.
  for (I8 l = 0; l < ncondisp; ++l) {
    I8 v = 0;
    double w = 0.0;
    if (FRGETI(v, 1, numnp, kSlm) != 0 || FRGETI(v, 1, maxndf, kSlm) != 0 ||
        FRGETI(v, 1, nlhistory, kSlm) != 0 || FRGETR(w, kSlm) != 0) {
      GKSINFO("<AUSW> RDISCONI");
      return 1;
    }
  }
  return 0;
}

int RNODMAS(const std::int64_t& massen, const std::int64_t& daempfer, const std::int64_t& numnp,
            const std::int64_t& maxndf) {
  const char* texte[2] = {"RNODMAS: Anzahl der Knotenmassen > Anzahl der Freiheitsgrade",
                          "RNODMAS: Anzahl der Knotendämpfer > Anzahl der Freiheitsgrade"};
  const I8 n[2] = {massen, daempfer};
  for (int a = 0; a < 2; ++a) {
    if (n[a] > 0 && n[a] > numnp * maxndf) {
      GKSERR(kbase::L1(texte[a]));
      GKSERR("<AUSW> RNODMAS");
      return 1;
    }
    for (I8 l = 0; l < n[a]; ++l) {
      I8 v = 0;
      double w = 0.0;
      if (FRGETI(v, 1, numnp, kSlm) != 0 || FRGETI(v, 1, maxndf, kSlm) != 0 || FRGETR(w, kSlm) != 0) {
        GKSERR("<AUSW> RNODMAS");
        return 1;
      }
    }
  }
  return 0;
}

int RINIDVA(const std::int64_t& n1, const std::int64_t& n2, const std::int64_t& n3, const std::int64_t& istady,
            const std::int64_t& numnp, const std::int64_t& maxndf) {
  const I8 zeilen = n1 + (istady == 2 ? n2 + n3 : 0);
  for (I8 l = 0; l < zeilen; ++l) {
    I8 v = 0;
    double w = 0.0;
    if (FRGETI(v, 1, numnp, kSlm) != 0 || FRGETI(v, 1, maxndf, kSlm) != 0 || FRGETR(w, kSlm) != 0) {
      GKSERR("<AUSW> RINIDVA");
      return 1;
    }
  }
  return 0;
}

int RSTEPFIL(double& wert, const std::int64_t& nlstep) {
  std::string name;
  I8 l = 0;
  bool gut = FRGETC(name, 1024, l, kSlm) == 0;
  kbase::unit_close(kEinheitStufen);
  gut = gut && FRSTART(kbase::trim_right(name), kEinheitStufen, kStufen) == 0;
  for (I8 s = 0; s < nlstep && gut; ++s) gut = FRGETR(wert, kStufen) == 0;
  kbase::unit_close(kEinheitStufen);
  if (!gut) {
    GKSERR("<ROOT> RSTEPFIL");
    return 1;
  }
  return 0;
}

namespace {

// n reals into werte[1..n], then integers of the given ranges behind them,
// then `nachher` reals, from a slot or a window; false at the first value
// that fails.
struct AusSlot {
  I8 slot;
  bool reell(double& w) { return FRGETR(w, slot) == 0 && wert_gut(w, slot); }
  bool ganz(I8& v, I8 lo, I8 hi) { return FRGETI(v, lo, hi, slot) == 0; }
};
// From a window a value out of range leaves the line to the value-by-value
// reading, which names it.
struct AusFenster {
  FrVorlauf::Cursor& c;
  bool reell(double& w) { return c.reell(w) && wert_zulaessig(w); }
  bool ganz(I8& v, I8 lo, I8 hi) { return c.ganz(v, lo, hi); }
};
template <class Quelle>
bool design_werte(Quelle& q, double* werte, I8 n, std::initializer_list<std::pair<I8, I8>> codes, I8 nachher) {
  I8 k = 1;
  for (; k <= n; ++k)
    if (!q.reell(werte[k])) return false;
  for (const auto& [lo, hi] : codes) {
    I8 v = 0;
    if (!q.ganz(v, lo, hi)) return false;
    werte[k++] = static_cast<double>(v);
  }
  for (I8 j = 0; j < nachher; ++j, ++k)
    if (!q.reell(werte[k])) return false;
  return true;
}
int design_zeile(double* werte, I8 n, std::initializer_list<std::pair<I8, I8>> codes, I8 nachher, I8 slot) {
  AusSlot q{slot};
  return design_werte(q, werte, n, codes, nachher) ? 0 : 1;
}
// From a window the values are stored only when the whole line was there
// in the common form.
bool design_zeile_fenster(FrVorlauf::Cursor& c, double* werte, I8 n, std::initializer_list<std::pair<I8, I8>> codes,
                          I8 nachher) {
  std::array<double, 32> w{};
  AusFenster q{c};
  if (!design_werte(q, w.data(), n, codes, nachher)) return false;
  const I8 zahl = n + static_cast<I8>(codes.size()) + nachher;
  std::copy(w.begin() + 1, w.begin() + 1 + zahl, werte + 1);
  return true;
}

}  // namespace

bool fr_lese_1_fenster(FrVorlauf::Cursor& c, double* werte) {
  return design_zeile_fenster(c, werte, 18, {{0, 1}, {1, 9}, {1, 3}}, 1);
}
bool fr_lese_2_fenster(FrVorlauf::Cursor& c, double* werte) {
  return design_zeile_fenster(c, werte, 12, {{1, 9}, {1, 3}}, 0);
}

int FR_LESE_1(double* werte, const std::int64_t& slot) { return design_zeile(werte, 18, {{0, 1}, {1, 9}, {1, 3}}, 1, slot); }

int FR_LESE_2(double* werte, const std::int64_t& slot) { return design_zeile(werte, 12, {{1, 9}, {1, 3}}, 0, slot); }
