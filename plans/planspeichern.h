// Writing a plan: save (compact, check, write, close), secure (write and
// keep open), the automatic backup into the "*.S64" file, and the two
// writers that other parts call with their own file and plan name.
//
// Every writer goes through a copy of the file: the datasets are written
// into a temporary copy in the same folder, which replaces the file only
// when every dataset was written. A failure at any point leaves the file
// exactly as it was, so it holds either the old or the new plan, never a
// mixture.
#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

int PL_SICH(const std::int64_t& mode, std::string_view file, std::string_view name);
int PL_SPEI(const std::int64_t& mode, std::string_view file, std::string_view name);
int PLSPEI();
int PLSICH();
int PLSICH_S64();

namespace kplan {
// Runs the seven writers of a plan in the save order into file under name
// (compaction flag for points, texts and elements; header mode), through a
// temporary copy. 0 written, 1 failed (file unchanged).
int plan_schreiben(std::string_view file, std::string_view name, std::int64_t kompr, std::int64_t kopfmodus);
// Runs arbeit on a temporary copy of file (its program path is passed) and
// puts the copy in place of the file when arbeit gives 0. 0 / 1.
int ueber_kopie(std::string_view file, const std::function<int(std::string_view)>& arbeit);
}  // namespace kplan
