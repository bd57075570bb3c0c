/*
 * Keeps the speech state S and starts helper programs. Recognised rule identifiers enter at
 * sprache_erkannt, wait in erkannte and become menu command events in W_SPRACHEREIGNIS; the flags
 * in S decide which get through. Spoken text goes the other way: W_SPRACHAUSGABE has a program
 * started and the text written to its standard input. Started children sit in one of two lists:
 * the caller asks for the end of those in beobachtete, while those in kinder are reaped by a later
 * start.
 */
#include "platform/sprache.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <deque>

#include "core/base/fixtext.h"
#include "core/base/inifile.h"
#include "platform/dienste.h"
#include "platform/eingabe.h"
#include "platform/skript.h"

extern char** environ;

namespace kshell {

Sprachzustand S;
KernSprache KERN_SPRACHE;
void (*sprachfenster_haken)(int, const std::string&) = nullptr;
std::vector<std::string> sprachprogramm;

namespace {

std::deque<int> erkannte;  // recognised rule identifiers not yet handled
std::vector<pid_t> kinder;       // collected at the next start
std::vector<pid_t> beobachtete;  // their caller asks for their end

bool datei_da(const std::string& p) {
  struct stat s {};
  return stat(p.c_str(), &s) == 0;
}

// The grammars are written into the user's copy of the language folder (the
// installation may be read-only); they are loaded from there, else from the
// language folder, when the files are there.
bool grammatik_da(const char* name) {
  // The installation prefix is cut off so that the rest can name a folder below the user's data:
  // with install "/opt/x/", the folder "/opt/x/sprache/" becomes "sprache/".
  std::string relativ = P.sprachordner;
  if (relativ.compare(0, P.install.size(), P.install) == 0) relativ.erase(0, P.install.size());
  for (char& c : relativ)
    if (c == '\\') c = '/';
  const std::string kopie = kbase::user_data_path(relativ + name);
  return (!kopie.empty() && datei_da(kopie)) || datei_da(nativ(P.sprachordner + name));
}

// Only the presence of the files is tested; their contents are not read here. A grammar that is
// found is active at once.
void grammatiken_laden() {
  S.grammatik_befehle = grammatik_da("kommando.xml");
  S.grammatik_auswahl = grammatik_da("auswahl.xml");
  S.aktiv_befehle = S.grammatik_befehle;
  S.aktiv_auswahl = S.grammatik_auswahl;
}

// Both ends belong to the range; 41200 already counts as a command rule.
bool gehoert_zur_auswahl(int id) { return id >= 41000 && id <= 41199; }

void einsammeln() {
  for (std::size_t i = 0; i < kinder.size();) {
    int st = 0;
    // waitpid gives 0 only while the child still runs. A reaped child and an error both remove the
    // entry, so no stale id stays in the list.
    if (waitpid(kinder[i], &st, WNOHANG) != 0) {
      kinder.erase(kinder.begin() + long(i));
    } else {
      ++i;
    }
  }
}

}  // namespace

int kind_starten(const std::vector<std::string>& argumente, const std::string& eingabe, bool beobachtet,
                 int& fehler) {
  einsammeln();
  fehler = 0;
  if (argumente.empty()) {
    fehler = ENOENT;
    return -1;
  }
  int rohr[2] = {-1, -1};
  // Without O_CLOEXEC the child would inherit the write end too and never see the end of its
  // input, even after the close at the bottom.
  if (pipe2(rohr, O_CLOEXEC) != 0) {
    fehler = errno;
    return -1;
  }
  posix_spawn_file_actions_t aktionen;
  posix_spawn_file_actions_init(&aktionen);
  posix_spawn_file_actions_adddup2(&aktionen, rohr[0], 0);
  posix_spawn_file_actions_addopen(&aktionen, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&aktionen, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& a : argumente) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawnp returns the error number itself instead of setting errno, so r goes straight into
  // fehler.
  const int r = posix_spawnp(&pid, argv[0], &aktionen, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&aktionen);
  close(rohr[0]);
  if (r != 0) {
    close(rohr[1]);
    fehler = r;
    return -1;
  }
  (beobachtet ? beobachtete : kinder).push_back(pid);
  // A short text fits the pipe; a reader that has gone away must not stop us.
  signal(SIGPIPE, SIG_IGN);
  const char* p = eingabe.data();
  std::size_t rest = eingabe.size();
  while (rest > 0) {
    // write may take only a part, so the loop goes on from there. An error ends the writing, but
    // the child's id is still returned.
    ssize_t n = write(rohr[1], p, rest);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    p += n;
    rest -= std::size_t(n);
  }
  close(rohr[1]);
  return int(pid);
}

bool programm_starten(const std::vector<std::string>& argumente, const std::string& eingabe) {
  int fehler = 0;
  return kind_starten(argumente, eingabe, false, fehler) >= 0;
}

// Tells a child's end once: the entry is then removed, and a second call gives false. An unknown
// pid also gives false and leaves code untouched. A child ended by signal 15 gives 128 + 15 = 143.
bool kind_geendet(int pid, int& code) {
  const auto b = std::find(beobachtete.begin(), beobachtete.end(), pid_t(pid));
  if (b == beobachtete.end()) return false;
  int st = 0;
  const pid_t r = waitpid(pid, &st, WNOHANG);
  if (r == 0 || (r < 0 && errno == EINTR)) return false;
  beobachtete.erase(b);
  code = r < 0 ? -1 : WIFEXITED(st) ? WEXITSTATUS(st) : WIFSIGNALED(st) ? 128 + WTERMSIG(st) : -1;
  return true;
}

// Moves the child to kinder, where einsammeln can reap it; otherwise it would remain as a zombie
// after its end.
void kind_freigeben(int pid) {
  const auto b = std::find(beobachtete.begin(), beobachtete.end(), pid_t(pid));
  if (b == beobachtete.end()) return;
  beobachtete.erase(b);
  kinder.push_back(pid);
}

void sprache_erkannt(int regel_id) {
  if (S.zustand == 0) return;
  if (gehoert_zur_auswahl(regel_id) ? !S.aktiv_auswahl : !S.aktiv_befehle) return;
  erkannte.push_back(regel_id);
  W_SPRACHEREIGNIS(nullptr);
}

}  // namespace kshell

using kshell::S;

void W_SPRACHLISTE() {
  S.liste.clear();
  if (!kshell::KERN_SPRACHE.anzahl || !kshell::KERN_SPRACHE.eintrag) return;
  const int n = kshell::KERN_SPRACHE.anzahl();
  for (int i = 1; i <= n; ++i) {
    std::string name, phrase;
    kshell::KERN_SPRACHE.eintrag(i, name, phrase);
    kshell::Sprachbefehl b;
    // Trailing blanks go before the cut to length. Entries are stored even when empty, so that
    // entry n stays at index n - 1.
    b.befehl = std::string(kbase::trim_right(name)).substr(0, 29);
    b.beschreibung = std::string(kbase::trim_right(phrase)).substr(0, 69);
    S.liste.push_back(b);
  }
}

void W_SPRACHE_EIGEN(void*) { kshell::grammatiken_laden(); }

void W_SPRACHE_WINDOWS(void*) { kshell::grammatiken_laden(); }

void W_SPRACHE_ENDE() {
  S.grammatik_befehle = S.grammatik_auswahl = false;
  S.aktiv_befehle = S.aktiv_auswahl = false;
  kshell::erkannte.clear();
}

void W_SPRACHEREIGNIS(void*) {
  while (!kshell::erkannte.empty()) {
    kshell::Ereignis e;
    e.art = kshell::Ereignis::Befehl;
    e.code = kshell::erkannte.front();
    kshell::erkannte.pop_front();
    kshell::einreihen(e);
  }
}

void W_SPRACHGRAMMATIK(const int& modus) {
  // Switching needs both grammars: with only one loaded, it could turn off the only active one. A
  // modus other than 1 or 2 changes nothing.
  if (!S.grammatik_befehle || !S.grammatik_auswahl) return;
  if (modus == 1) {
    S.aktiv_auswahl = false;
    S.aktiv_befehle = true;
  } else if (modus == 2) {
    S.aktiv_befehle = false;
    S.aktiv_auswahl = true;
  }
}

void W_SPRACHTEXT_ZEIGEN(const char* text) {
  S.letzter_text = text ? text : "";
  if (kshell::sprachfenster_haken) kshell::sprachfenster_haken(2, S.letzter_text);
  kshell::protokoll("SPRACHE: " + S.letzter_text);
}

void W_SPRACHAUSGABE(const char* text, int laenge) {
  // With output switched off no program is started. A failed start is not reported either; the
  // text is then simply not spoken.
  if (S.ausgabe == 0) return;
  const std::string t = kshell::feld_text(text, laenge);
  std::vector<std::string> prog = kshell::sprachprogramm;
  if (prog.empty()) prog = {"espeak-ng", "-v", "de", "--stdin"};
  // The text goes to the program's input, never into its arguments.
  kshell::programm_starten(prog, kbase::to_utf8(t) + "\n");
}

int W_SPRACHFENSTER_PROZEDUR(void*, unsigned nachricht, unsigned long long, long long) {
  constexpr unsigned kClose = 0x0010;
  if (nachricht != kClose) return 1;
  S.fenster = false;
  if (kshell::sprachfenster_haken) kshell::sprachfenster_haken(0, "");
  return 0;
}
