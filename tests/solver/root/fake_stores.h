// An in-memory stand-in for the record-file and direct-access libraries, so
// that the run control can be tested on its own. Stores live in a map by
// file name and survive a close (a re-opened "OLD" store sees its keys).
#pragma once
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "solver/root/hooks.h"

namespace fakestore {

// Holds plain bytes per key, without the type they were written with; a read is checked by size
// alone.
struct Store {
  std::map<int, std::vector<unsigned char>> keys;
};
struct Handle {
  bool open = false;
  std::string name;
  std::string status;
  bool scratch = false;
};

// Function-local statics in inline functions give one shared instance for all source files that
// include this header.
inline std::map<std::string, Store>& files() { static std::map<std::string, Store> f; return f; }
inline std::map<int, Handle>& handles() { static std::map<int, Handle> h; return h; }
inline std::vector<std::string>& log() { static std::vector<std::string> l; return l; }
inline int& fail_open_handle() { static int h = 0; return h; }

// Finds the keys behind a handle. A scratch store gets a name made from its handle, so it never
// mixes with a named file. Unknown handles and stores are created empty on first use.
inline Store& store(int h) {
  Handle& hd = handles()[h];
  return files()[hd.scratch ? "<scratch" + std::to_string(h) + ">" : hd.name];
}

// Logs every attempt, also a failing one. A real one-byte file is written for a new store, because
// a later "OLD" open looks for the file on disk.
inline int fmopen(std::string_view name, int h, int, int, std::string_view status) {
  log().push_back("FMOPEN " + std::to_string(h) + " " + std::string(status) + " " + std::string(name));
  if (h == fail_open_handle()) return 1;
  Handle& hd = handles()[h];
  hd.open = true;
  hd.name = std::string(name);
  hd.status = std::string(status);
  hd.scratch = status == "SCRATCH";
  if (status == "OLD" && !std::filesystem::exists(hd.name)) return 1;
  if (!hd.scratch && !std::filesystem::exists(hd.name)) std::ofstream(hd.name).put('x');
  return 0;
}
// Mode 1 empties the store; with another mode the keys of an earlier run stay readable.
inline int fminit(int mode, int h) {
  if (mode == 1) store(h).keys.clear();
  return 0;
}
// Only the handle is closed. The keys stay under the file name, but put and get refuse until the
// next open.
inline int fmclos(int h) {
  log().push_back("FMCLOS " + std::to_string(h));
  handles()[h].open = false;
  return 0;
}
// Replaces the whole value of key k, also by a shorter one. With n = 0 the key exists but is
// empty, and a is not touched.
template <class T>
int put(const T* a, int n, int k, int h) {
  if (!handles()[h].open) return 1;
  auto& v = store(h).keys[k];
  v.resize(static_cast<std::size_t>(n) * sizeof(T));
  if (n) std::memcpy(v.data(), a, v.size());
  return 0;
}
// Reading fewer values than stored is allowed; a missing key or too few bytes returns 1 and leaves
// a unchanged.
template <class T>
int get(T* a, int n, int k, int h) {
  if (!handles()[h].open) return 1;
  auto& keys = store(h).keys;
  auto it = keys.find(k);
  if (it == keys.end() || it->second.size() < static_cast<std::size_t>(n) * sizeof(T)) return 1;
  if (n) std::memcpy(a, it->second.data(), static_cast<std::size_t>(n) * sizeof(T));
  return 0;
}
// Keeps the log and the existence of the file, but no records.
inline int daopen(std::string_view name, int h, int, int, int, std::string_view status) {
  log().push_back("DAOPEN " + std::to_string(h) + " " + std::string(status) + " " + std::string(name));
  if (status == "OLD" && !std::filesystem::exists(std::string(name))) return 1;
  if (!std::filesystem::exists(std::string(name))) std::ofstream(std::string(name)).put('v');
  return 0;
}
inline int daclos(int h) {
  log().push_back("DACLOS " + std::to_string(h));
  return 0;
}
inline int nlfopen(std::string_view, std::string_view, int, int) { return 0; }

// Installs the fake in the hook table (and clears what the last test left).
inline void install() {
  // Tests depend on this start from nothing: handle 0 stands for no forced failure, and the hook
  // table is reset before the fakes go in, so no hook of an earlier test survives.
  files().clear();
  handles().clear();
  log().clear();
  fail_open_handle() = 0;
  SULM_HOOKS = sulm_hooks_t{};
  SULM_HOOKS.fmopen = fmopen;
  SULM_HOOKS.fminit = fminit;
  SULM_HOOKS.fmclos = fmclos;
  SULM_HOOKS.fmputi = put<std::int32_t>;
  SULM_HOOKS.fmgeti = get<std::int32_t>;
  SULM_HOOKS.fmputd = put<double>;
  SULM_HOOKS.fmgetd = get<double>;
  SULM_HOOKS.daopen = daopen;
  SULM_HOOKS.daclos = daclos;
  SULM_HOOKS.nlfopen = nlfopen;
}

}  // namespace fakestore
