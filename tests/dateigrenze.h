// Runs a piece of a test under a file-size limit, as a full disk or a user's
// quota would stop a write half-way: SIGXFSZ is ignored, so that a write
// past the limit fails with EFBIG instead of ending the process. Standard
// library and POSIX only, for the tests of every folder.
#pragma once
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace testhilfe {

template <class F>
auto mit_dateigrenze(rlim_t bytes, F arbeit) {
  rlimit alt{}, grenze{};
  getrlimit(RLIMIT_FSIZE, &alt);
  grenze = alt;
  grenze.rlim_cur = bytes;
  const auto vorher = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &grenze);
  struct Zurueck {
    rlimit alt;
    void (*vorher)(int);
    ~Zurueck() {
      setrlimit(RLIMIT_FSIZE, &alt);
      std::signal(SIGXFSZ, vorher);
    }
  } zurueck{alt, vorher};
  return arbeit();
}

// The file-size limit of the writers' tables: below every new content they
// write, above none of the old ones.
constexpr rlim_t kKleineGrenze = 64;

// A file's bytes ("" when it cannot be read).
inline std::string dateiinhalt(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// The old file a writer is to replace, made before the writer runs: after a
// failed write it must hold exactly the old content.
struct AlteDatei {
  std::filesystem::path pfad;
  std::string inhalt;
  AlteDatei(std::filesystem::path p, std::string alt = "ALT\r\n") : pfad(std::move(p)), inhalt(std::move(alt)) {
    std::filesystem::create_directories(pfad.parent_path());
    std::ofstream(pfad, std::ios::binary | std::ios::trunc) << inhalt;
  }
  std::string jetzt() const { return dateiinhalt(pfad); }
};

// The temporary files (".~NAME.~tmp~XXXXXX") a writer left in the folder.
inline std::vector<std::string> temporaere_reste(const std::filesystem::path& ordner) {
  std::vector<std::string> rest;
  for (const auto& e : std::filesystem::directory_iterator(ordner))
    if (e.path().filename().string().rfind(".~", 0) == 0) rest.push_back(e.path().string());
  return rest;
}

// What a writer has written so far into the temporary file of a file it
// writes whole (a path as WholeFile::temp_path gives it; "" when there is
// none).
inline std::string zwischenstand(const std::string& temp_path) {
  return temp_path.empty() ? std::string() : dateiinhalt(temp_path);
}

}  // namespace testhilfe
