// Helper threads for work spread over the machine's cores. They are made
// once and kept waiting for the whole run, so that handing them work costs
// no thread start.
#pragma once
#include <cstddef>
#include <functional>

namespace kbase {

// Starts arbeit() once on each helper thread and returns at once with their
// number; 0 when there are none (a single core) or another start has not
// been waited for yet: then nothing runs. arbeit must stay alive until
// helfer_warten() returns, which is when every helper has returned from it.
// The work must throw nothing.
std::size_t helfer_starten(const std::function<void()>& arbeit);
void helfer_warten();

}  // namespace kbase
