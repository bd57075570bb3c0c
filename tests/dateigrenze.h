// Runs a piece of a test under a file-size limit, as a full disk or a user's
// quota would stop a write half-way: SIGXFSZ is ignored, so that a write
// past the limit fails with EFBIG instead of ending the process. Standard
// library and POSIX only, for the tests of every folder.
#pragma once
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>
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

// The temporary files (".~NAME.XXXXXX") a writer left in the folder.
inline std::vector<std::string> temporaere_reste(const std::filesystem::path& ordner) {
  std::vector<std::string> rest;
  for (const auto& e : std::filesystem::directory_iterator(ordner))
    if (e.path().filename().string().rfind(".~", 0) == 0) rest.push_back(e.path().string());
  return rest;
}

}  // namespace testhilfe
