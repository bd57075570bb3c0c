#include "plans/planspeichern.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>

#include "core/base/fixtext.h"
#include "core/base/units.h"
#include "core/base/winpath.h"
#include "core/drawdb/datacheck.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/planhooks.h"
#include "core/drawdb/plankopf.h"
#include "core/drawdb/plansets.h"
#include "core/drawdb/references.h"
#include "plans/check.h"
#include "plans/folien.h"
#include "plans/plandienste.h"
#include "plans/projekt.h"
#include "plans/statusanzeige.h"
#include "plans/variante.h"

namespace kplan {

namespace {

// Copies the whole file (a clone where the file system offers one).
bool kopieren(int von, int nach) {
  if (::ioctl(nach, FICLONE, von) == 0) return true;
  struct stat st {};
  if (::fstat(von, &st) != 0) return false;
  off_t rest = st.st_size;
  while (rest > 0) {
    const ssize_t n = ::copy_file_range(von, nullptr, nach, nullptr, static_cast<size_t>(rest), 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Fall back on plain reads and writes.
      if (::lseek(von, st.st_size - rest, SEEK_SET) < 0) return false;
      char buf[1 << 16];
      while (rest > 0) {
        const ssize_t r = ::read(von, buf, sizeof buf);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        for (ssize_t w = 0; w < r;) {
          const ssize_t k = ::write(nach, buf + w, static_cast<size_t>(r - w));
          if (k < 0 && errno == EINTR) continue;
          if (k <= 0) return false;
          w += k;
        }
        rest -= r;
      }
      return true;
    }
    rest -= n;
  }
  return true;
}

int alle_schreiben(std::string_view file, std::string_view name, std::int64_t kompr, std::int64_t kopfmodus) {
  if (SPKTE(file, name, kompr) != 0) return 1;
  if (SVAR(file, name) != 0) return 1;
  if (SPE_TEXT(file, name, kompr) != 0) return 1;
  if (SPE_FOLIEN(file, name) != 0) return 1;
  if (SPE_MATTEN(file, name) != 0) return 1;
  if (SPLAN(kopfmodus, file, name) != 0) return 1;
  if (SELEM(file, name, kompr) != 0) return 1;
  return 0;
}

}  // namespace

int plan_schreiben(std::string_view file, std::string_view name, std::int64_t kompr, std::int64_t kopfmodus) {
  return ueber_kopie(file, [&](std::string_view kopie) { return alle_schreiben(kopie, name, kompr, kopfmodus); });
}

int ueber_kopie(std::string_view file, const std::function<int(std::string_view)>& arbeit) {
  const std::string ziel = kbase::native_path(file);
  if (ziel.empty()) return 1;
  struct stat st {};
  const bool da = ::stat(ziel.c_str(), &st) == 0;
  if (da && ::access(ziel.c_str(), W_OK) != 0) return 1;  // write-protected
  std::string tmp = ziel + ".neu-XXXXXX";
  const int fd = ::mkstemp(tmp.data());
  if (fd < 0) return 1;
  bool ok = true;
  ::fchmod(fd, da ? (st.st_mode & 07777) : 0644);
  if (da) {
    const int alt = ::open(ziel.c_str(), O_RDONLY | O_CLOEXEC);
    ok = alt >= 0 && kopieren(alt, fd);
    if (alt >= 0) ::close(alt);
  }
  ::close(fd);
  // The writers see the copy under its program path.
  const std::string prog = kbase::windows_path(tmp);
  if (ok) ok = arbeit(prog) == 0;
  if (ok) {
    const int f = ::open(tmp.c_str(), O_RDONLY | O_CLOEXEC);
    ok = f >= 0 && ::fsync(f) == 0;
    if (f >= 0) ::close(f);
  }
  if (ok) ok = ::rename(tmp.c_str(), ziel.c_str()) == 0;
  if (!ok) ::unlink(tmp.c_str());
  return ok ? 0 : 1;
}

}  // namespace kplan

using namespace kplan;

namespace {

std::string planname_jetzt() {
  std::string n(kbase::trim_right(kdb::plan_name()));
  if (PROJEKTPFADE.plaene_je_datei == 1) {
    n = std::string(kEinzelplan);
    kdb::plan_name_setzen(n);
  }
  return n;
}

void letzter_stand(std::string_view datei) {
  info(kbase::L1("Die Datei ist unverändert, sie hält den zuletzt geschriebenen Stand: ") +
       std::string(datei));
}

}  // namespace

int PL_SICH(const std::int64_t& mode, std::string_view file, std::string_view name) {
  if (kbase::trim_right(file).empty() || kbase::trim_right(name).empty()) return 1;
  return plan_schreiben(file, name, 0, mode);
}

int PL_SPEI(const std::int64_t& mode, std::string_view file, std::string_view name) {
  if (kbase::trim_right(file).empty() || kbase::trim_right(name).empty()) return 1;
  info(text_nr(1173, "Datenkompression + Datenprüfung"));
  std::int64_t n = 0;
  DATKOMPR(n);
  TXKOMPR();
  DATEL_PRUEFEN();
  return plan_schreiben(file, name, 1, mode);
}

int PLSPEI() {
  if (CHECK(1) != 0) return 1;
  prompt_zeile(text_nr(1172, "Bitte warten, Plan wird gespeichert !"));
  const std::string name = planname_jetzt();
  if (PL_SPEI(0, PROJEKTPFADE.projektdatei, name) != 0) {
    meldung(1174, "Fehler beim Speichern (Datei schreibgeschützt ?)");
    letzter_stand(PROJEKTPFADE.projektdatei);
    return 1;
  }
  info("");
  bildschirm_leeren(true);
  kdb::plan_name_setzen("");
  STATUS_NEU();
  return 0;
}

int PLSICH() {
  if (CHECK(1) != 0) return 1;
  prompt_zeile(text_nr(1175, "Bitte warten, Plan wird gesichert !"));
  const std::string name = planname_jetzt();
  if (PL_SICH(0, PROJEKTPFADE.projektdatei, name) != 0) {
    meldung(1176, "Fehler beim Sichern (Datei schreibgeschützt ?)");
    letzter_stand(PROJEKTPFADE.projektdatei);
    return 1;
  }
  return 0;
}

int PLSICH_S64() {
  if (CHECK(1) != 0) return 1;
  const std::string name(kbase::trim_right(kdb::plan_name()));
  if (PL_SICH(1, PROJEKTPFADE.sicherungsdatei, name) != 0) {
    info("");
    meldung(1178, "Fehler beim Sichern in S64-Datei");
    letzter_stand(PROJEKTPFADE.sicherungsdatei);
    return 1;
  }
  return 0;
}
