#include "tests/core/layers/layering.h"

#include <algorithm>
#include <fstream>
#include <cctype>
#include <sstream>
#include <string_view>

namespace fs = std::filesystem;

namespace layering {

const std::vector<std::string>& layer_order() {
  static const std::vector<std::string> order = {
      "core/base",     "core/system",  "core/drawdb",      "platform",      "graphics",
      "dialogue",      "plans",        "drawing",          "reinforcement", "design",
      "design/werkzeuge", "detailing", "construction",     "frame",         "modules",
      "fe/modell",     "fe/netz",      "fe/berechnung",    "fe/bemessung",  "fe/auswertung",
      "fe",            "dxf",          "shell"};
  return order;
}

const AllowList& hook_headers() {
  static const AllowList allowed = {};
  return allowed;
}

const std::vector<std::string>& solver_folders() {
  static const std::vector<std::string> folders = {
      "root", "libs", "utilities", "modal", "membrane", "Modelle", "s4", "hybrid",
      "dkt", "dklay", "plfed", "bthalt", "truss", "meth4", "linear", "arclen"};
  return folders;
}

namespace {

constexpr int kSolver = 1000;   // rank of the solver's folders
constexpr int kUnknown = -1;

bool begins_with_folder(const std::string& path, const std::string& folder) {
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
         path[folder.size()] == '/';
}

// The top folders the check walks.
std::vector<std::string> top_folders() {
  std::vector<std::string> tops = {"solver"};
  for (const auto& f : layer_order()) {
    const std::string top = f.substr(0, f.find('/'));
    if (std::find(tops.begin(), tops.end(), top) == tops.end()) tops.push_back(top);
  }
  return tops;
}

struct Place {
  int rank = kUnknown;   // index in layer_order(), kSolver, or kUnknown
  std::string folder;    // the layer folder or "solver/<sub>"
};

Place place_of(const std::string& path) {
  Place best;
  const auto& order = layer_order();
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (begins_with_folder(path, order[i]) && order[i].size() > best.folder.size()) {
      best.rank = static_cast<int>(i);
      best.folder = order[i];
    }
  }
  if (best.rank != kUnknown) return best;
  for (const auto& sub : solver_folders()) {
    if (begins_with_folder(path, "solver/" + sub)) return {kSolver, "solver/" + sub};
  }
  return best;
}

// The include as a path relative to the root, found as the compiler finds
// it: beside the including file first, then from the root (the one include
// folder of the build).
std::string resolve(const fs::path& root, const std::string& file, const std::string& include) {
  const fs::path beside = (fs::path(file).parent_path() / include).lexically_normal();
  if (fs::exists(root / beside)) return beside.generic_string();
  return fs::path(include).lexically_normal().generic_string();
}

const std::string kRank0 = "core/base";

// Why including `target` from a file at `from` breaks the order; empty when
// it does not.
std::string offence(const Place& from, const std::string& target, const AllowList& allowed) {
  if (allowed.count(target)) return {};
  const Place to = place_of(target);
  if (from.rank == kSolver) {
    if (to.rank == kSolver || to.folder == kRank0) return {};
    return "the solver includes only its own folders and core/base";
  }
  if (to.rank == kSolver) {
    if (begins_with_folder(target, "solver/libs") && !begins_with_folder(from.folder + "/", "core") &&
        !begins_with_folder(from.folder + "/", "platform"))
      return {};
    return "the main program includes of the solver only its record-file library (solver/libs),"
           " and only above core/ and platform/";
  }
  if (to.rank == kUnknown) return "includes a folder outside the layer order";
  // The platform libraries link the base library only.
  if (from.folder == "platform" && to.folder != kRank0 && to.folder != "platform")
    return "the platform layer includes only core/base";
  if (to.rank > from.rank) return "includes " + to.folder + ", a layer above " + from.folder;
  return {};
}

// An include directive: kind '"' or '<' and the path; kind 0 for any other
// line.
struct Directive {
  char kind = 0;
  std::string path;
};

Directive include_of(std::string_view line) {
  auto skip_blanks = [&line] {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  };
  skip_blanks();
  if (line.empty() || line.front() != '#') return {};
  line.remove_prefix(1);
  skip_blanks();
  if (line.substr(0, 7) != "include") return {};
  line.remove_prefix(7);
  skip_blanks();
  if (line.empty() || (line.front() != '"' && line.front() != '<')) return {};
  const char open = line.front();
  const auto end = line.find(open == '"' ? '"' : '>', 1);
  if (end == std::string_view::npos) return {};
  return {open, std::string(line.substr(1, end - 1))};
}

// Qt's headers: <QWidget>, <QtCore/...>, <qpa/...> are all Qt's own.
bool is_qt(const std::string& header) {
  return (header.size() > 1 && header[0] == 'Q' && std::isupper(static_cast<unsigned char>(header[1]))) ||
         header.rfind("Qt", 0) == 0 || header.rfind("qpa/", 0) == 0;
}

void check_file(const fs::path& root, const std::string& file, const AllowList& allowed,
                std::vector<Finding>& out) {
  const Place from = place_of(file);
  if (from.rank == kUnknown) {
    out.push_back({file, 0, "file outside the folders of the layer order"});
    return;
  }
  std::ifstream in(root / file);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const Directive d = include_of(line);
    if (d.kind == '"') {
      const std::string why = offence(from, resolve(root, file, d.path), allowed);
      if (!why.empty()) out.push_back({file, number, "#include \"" + d.path + "\": " + why});
    } else if (d.kind == '<' && is_qt(d.path) && !begins_with_folder(file, "platform/qt")) {
      out.push_back({file, number, "Qt is included only in platform/qt"});
    }
  }
}

}  // namespace

std::vector<Finding> check_tree(const fs::path& root, const AllowList& allowed) {
  std::vector<std::string> files;
  for (const auto& top : top_folders()) {
    const fs::path dir = root / top;
    if (!fs::is_directory(dir)) continue;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
      if (!e.is_regular_file()) continue;
      const auto ext = e.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      files.push_back(e.path().lexically_relative(root).generic_string());
    }
  }
  std::sort(files.begin(), files.end());
  std::vector<Finding> out;
  for (const auto& f : files) check_file(root, f, allowed, out);
  return out;
}

std::string report(const std::vector<Finding>& findings) {
  std::ostringstream s;
  for (const auto& f : findings) s << f.file << ':' << f.line << ": " << f.text << '\n';
  return s.str();
}

}  // namespace layering
