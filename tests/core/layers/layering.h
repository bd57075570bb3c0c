// The layer order of the source folders, checked on their includes.
//
// The main program's folders stand in layers, ground first (docs/DESIGN.md,
// "Layers"): a file includes only headers of its own folder or of folders
// below it. The one exception is a hook header that a lower folder reads and
// a higher one declares: it is named in an allow-list with its reason. The
// solver stands apart: it includes the solver's folders and the base library
// only. The main program may include the solver's record-file library
// (solver/libs), which both programs link, from the folders above core/ and
// platform/ only. Qt is included only in platform/qt.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace layering {

// One finding: the file (relative to the root, '/' separated), the line
// (from 1) and what is wrong.
struct Finding {
  std::string file;
  int line = 0;
  std::string text;
};

// Headers a lower folder may include from a higher one (path relative to
// the root) -> why.
using AllowList = std::map<std::string, std::string>;

// The project's allow-list: the hook headers that a lower folder includes
// from a higher one, each with its reason. A hook table is declared by the
// lower folder that calls through it (or on the ground floor, core/system,
// when several lower folders read it), so this list stays short.
const AllowList& hook_headers();

// The folders of the layers, ground first; a file belongs to the longest
// folder that begins its path.
const std::vector<std::string>& layer_order();
// The solver's own subfolders.
const std::vector<std::string>& solver_folders();

// Reads every "#include" of the .cpp and .h files under the layer folders
// and the solver below root and returns every include that breaks the
// order, and every source file outside a known folder. Empty: the tree keeps
// its layers.
std::vector<Finding> check_tree(const std::filesystem::path& root, const AllowList& allowed);

// "file:line: text", one finding a line.
std::string report(const std::vector<Finding>& findings);

}  // namespace layering
