#include "fe/modell/voreinstellungen.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <unistd.h>

#include "core/base/fixtext.h"
#include "core/base/fortran_format.h"
#include "core/base/inifile.h"
#include "core/base/savefile.h"
#include "core/base/winpath.h"
#include "core/system/fe_modell.h"
#include "design/freiformat.h"
#include "fe/modell/eigenschaftsdialoge.h"
#include "fe/modell/fe_globals.h"
#include "plans/check.h"
#include "platform/dialogbox.h"
#include "platform/dienste.h"

namespace kfe {

std::string fe_benutzerordner() { return kbase::windows_path(kbase::user_data_path("fem/")); }
std::string temp_standardordner() { return kbase::windows_path(kbase::user_data_path("temp/")); }

namespace {

constexpr int kEinheit = 4;
constexpr std::int64_t kMaxMB = 2147;

void box(const std::string& latin) { W_FEHLER_BOX(latin.data(), static_cast<int>(latin.size())); }

std::string fe_init_inhalt(std::int64_t norm) {
  const auto& s = FE_GLOBALS.FE_STEMPEL;
  std::string z = kbase::L1(" ; Standardeinstellungen für FE-Berechnungen\n");
  z += " ; CODE " + kbase::fwrite("(I2,I3,I6,I5,I3,I3,I3)", {s[0], s[1], s[2], s[3], s[4], s[5], s[6]}) + "\n";
  z += " ;\n";
  z += " ; Bemessungsnorm    1 = DIN 1045 1988\n";
  z += " ; 3 = EC 2 1/2011   2 = DIN 1045 8/2008   : " + std::to_string(norm) + "\n";
  return z;
}

// Size and folder of an existing tape file; unchanged where it cannot be read.
void tape_lesen(const std::string& datei, std::int64_t& mbyte, std::string& ordner) {
  if (!kbase::path_exists(datei)) return;
  if (FRSTART(datei, kEinheit, 1) != 0) return;
  std::int64_t n = 0;
  if (FRGETI(n, 1, 536870910, 1) == 0) {
    mbyte = n * 4 / 1000000;
    std::string t;
    std::int64_t l = 0;
    if (FRGETC(t, 1024, l, 1) == 0) {
      t = std::string(kbase::trim_right(t));
      for (const char* muster : {"\\fileldat.da1", "/fileldat.da1"}) {
        const std::size_t p = t.find(muster);
        if (p != std::string::npos && p > 0) {
          ordner = t.substr(0, p + 1);
          break;
        }
      }
    }
  }
  FRENDE(kEinheit);
}

// The folder takes a file: a file of the program's own written and removed
// again, without a name where the file system allows it, else under a name
// that no other file has (made exclusively), so that no file of the user's
// there is touched.
bool schreibbar(const std::string& ordner) {
  const std::string o = kbase::native_path(ordner, kbase::PathUse::write);
  int fd = ::open(o.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  std::string name;
  if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    name = (o.empty() || o.back() == '/' ? o : o + '/') + ".~winkalmo-pruefung-XXXXXX";
    fd = ::mkstemp(name.data());
    if (fd < 0) name.clear();
  }
  if (fd < 0) return false;
  static constexpr char kProbe[] = "hallo";
  const bool ok = ::write(fd, kProbe, sizeof kProbe - 1) == ssize_t(sizeof kProbe - 1);
  const bool zu = ::close(fd) == 0;
  if (!name.empty()) ::unlink(name.c_str());
  return ok && zu;
}

}  // namespace

}  // namespace kfe

int SULMTAP_SCHREIBEN(const std::string& datei, std::int64_t laenge, const std::string& ordner_ein) {
  const std::string o(kbase::trim_right(ordner_ein));
  std::string z = kbase::L1(" ; automatisch von WinKALMO64 generierte Datei\n");
  z += " " + std::to_string(laenge) + kbase::L1("    ; Länge des Arbeitsvektors in 4 bytes\n");
  z += kbase::L1(" ") + std::string(26, ' ') + kbase::L1("; Gesamtlänge in Bytes ist = Länge * 4\n");
  z += " " + std::string(26, ' ') + "; length of work vector in 4 bytes\n";
  z += " " + std::string(26, ' ') + "; total length of work vector in bytes is = length * 4\n";
  const struct {
    const char* datei;  // empty: "default"
    const char* kommentar;
  } zeilen[] = {
      {"fileldat.da1", "    ; Datei für allgemeine Elementdaten"},
      {"fildebug.da1", "    ; Debug und Info Datei, früher fort8.da1"},
      {"", "                 ; Datei für Verformungen, nur PATH angeben"},
      {"", "                 ; Datei für Elementspannungen, nur PATH angeben"},
      {"filnpar.da1", "     ; Datei für npar Vektor"},
      {"filallg.da1", "     ; allgemeine Datei für Zwischenwerte"},
      {"filloads.da1", "    ; Datei für Lasten"},
      {"fildcon.da1", "     ; Datei für Verformungssteuerung"},
      {"filsqnl1.da1", "    ; Datei für nichtlineare Materialdaten, Datei 1, letzter"},
      {"filsqnl2.da1", "    ; Datei für nichtlineare Materialdaten, Datei 2, Iter.-Schritt"},
      {"filmatn1.da1", "    ; Datei für nichtlineare Materialdaten, Datei 2, konvergiert"},
      {"filmatn2.da1", "    ; Datei für nichtlineare Materialdaten, Datei 2, konvergiert"},
      {"fillagkr.da1", "    ; Datei für Lagerkräfte"},
  };
  for (const auto& l : zeilen) {
    const std::string name = *l.datei ? o + l.datei : std::string("default");
    z += " \"" + name + "\"" + kbase::L1(l.kommentar) + "\n";
  }
  for (int i = 0; i < 4; ++i) z += " \"default\"                 ; noch nicht benutzt\n";
  const std::string n = kbase::native_path(datei, kbase::PathUse::write);
  return n.empty() ? 1 : kbase::replace_file(n, z, true);
}

int DialogGVoreinstellungen() {
  using namespace kfe;
  if (CHECK(1) == 1) return 1;
  auto d = kdlg::dialog_anlegen(515);
  if (!d) {
    dialog_fehlt(515);
    return 1;
  }
  const std::string fe_ordner = fe_benutzerordner();
  std::string ordner = temp_standardordner();
  kbase::make_folders(kbase::native_path(ordner, kbase::PathUse::write));
  std::int64_t mbyte = 40;
  tape_lesen(fe_ordner + "sulmtap.def", mbyte, ordner);
  d->text_setzen(1072, ordner);
  d->text_setzen(1073, std::to_string(mbyte));
  for (const char* t : {"DIN 1045, 7/1988", "DIN 1045, 8/2008", "EC 2, 1/2011"}) d->eintrag_anfuegen(1070, t);
  const std::int64_t norm = FE_MODELL.FE_NORM;
  d->auswahl_setzen(1070, norm >= 1 && norm <= 3 ? int(norm) : 3);
  d->aktiv_setzen(1070, true);
  d->haken_setzen(1071, 0);
  if (d->ausfuehren() != 0) return 1;

  // Size and folder are checked before anything is written, so that a
  // refused entry leaves the presets file, the plan's design code and the
  // tape file as they were. The size in MB, 1 to 2147 (the work vector's
  // words must fit a 4-byte integer).
  std::int64_t groesse = 0;
  const std::string t = d->text(1073);
  if (t.find_first_not_of(' ') == std::string::npos || kbase::list_read(t, {kbase::FRef(groesse)}) != 0 ||
      groesse < 1 || groesse > kMaxMB) {
    box("Fehler DialogGVoreinstellungen");
    return 1;
  }
  const std::int64_t laenge = groesse * 1000000 / 4;

  std::string o = d->text(1072);
  o.erase(0, o.find_first_not_of(' ') == std::string::npos ? o.size() : o.find_first_not_of(' '));
  o = std::string(kbase::trim_right(o));
  // A native folder ("/...") ends in "/", a Windows one in a backslash.
  if (!o.empty() && o.back() != '\\' && o.back() != '/') o += o.front() == '/' ? '/' : '\\';
  // An empty folder would put the work files beside the program, a quote
  // would end the name in the tape file: both are refused.
  if (o.empty() || o.find('"') != std::string::npos || !schreibbar(o)) {
    box(kbase::L1("Pfad ist unzulässig: ") + o);
    return 1;
  }
  const std::int64_t gewaehlt = d->auswahl(1070) > 0 ? d->auswahl(1070) : 3;
  const std::string fe_init = fe_ordner + "fe_init.cad";
  const std::string fe_init_nativ = kbase::native_path(fe_init, kbase::PathUse::write);
  if (fe_init_nativ.empty() || kbase::replace_file(fe_init_nativ, fe_init_inhalt(gewaehlt), true) != 0) {
    box(kbase::L1("Fehler beim Schreiben der Datei, ") + fe_init);
    return 1;
  }
  if (d->haken(1071)) FE_MODELL.FE_NORM = gewaehlt;
  const std::string tape = fe_ordner + "sulmtap.def";
  if (SULMTAP_SCHREIBEN(tape, laenge, o) != 0) {
    box(kbase::L1("Fehler beim Schreiben der Datei, ") + tape);
    return 1;
  }
  return 0;
}
