// A stand-in for the solver program: a shell script that records its
// arguments and standard input and ends as told, for the tests of the
// solver run and the calculation command.
#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace stubtest {

namespace fs = std::filesystem;

// Writes its argument list (NUL-separated) to "argv" and what its standard
// input is to "stdin" beside itself, one line to its output and one to its
// errors, then ends as the file "modus" says: "ok" writes "<base>.sul" and
// ends with 0, "ohne_sul" ends with 0 and writes nothing, "kill" ends by
// SIGKILL, "haengt" writes "<base>.sul" and then runs on (20 s) until it is
// stopped, "stur" does the same but ignores SIGTERM, "protokoll" copies the
// file "protokoll" beside it to "<base>.inf" and ends with 255, a number
// ends with that exit code.
constexpr const char* kSkript =
    "#!/bin/sh\n"
    "d=$(dirname \"$0\")\n"
    "printf '%s\\0' \"$0\" \"$@\" > \"$d/argv\"\n"
    "readlink /proc/$$/fd/0 > \"$d/stdin\"\n"
    "echo \"stub aus\"\n"
    "echo \"stub fehler\" >&2\n"
    "read m < \"$d/modus\"\n"
    "case \"$m\" in\n"
    "  ok) : > \"$1.sul\"; exit 0 ;;\n"
    "  ohne_sul) exit 0 ;;\n"
    "  kill) kill -9 $$ ;;\n"
    "  haengt) : > \"$1.sul\"; exec sleep 20 ;;\n"
    "  stur) trap '' TERM; : > \"$1.sul\"; exec sleep 20 ;;\n"
    "  protokoll) cp \"$d/protokoll\" \"$1.inf\"; exit 255 ;;\n"
    "  *) exit \"$m\" ;;\n"
    "esac\n";

constexpr fs::perms kAusfuehrbar = fs::perms::owner_all;

inline std::string lesen(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

inline void schreiben(const fs::path& p, const std::string& t,
                      fs::perms rechte = fs::perms::owner_read | fs::perms::owner_write) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << t;
  fs::permissions(p, rechte);
}

// The stand-in as `pfad`, told to end as `modus`.
inline void stub(const fs::path& pfad, const std::string& modus) {
  schreiben(pfad, kSkript, kAusfuehrbar);
  schreiben(pfad.parent_path() / "modus", modus + "\n");
}

// The arguments the stand-in in `ordner` was given (none when it did not run).
inline std::vector<std::string> argumente(const fs::path& ordner) {
  std::vector<std::string> a;
  const std::string t = lesen(ordner / "argv");
  for (std::size_t p = 0, e; (e = t.find('\0', p)) != std::string::npos; p = e + 1) a.push_back(t.substr(p, e - p));
  return a;
}

}  // namespace stubtest
