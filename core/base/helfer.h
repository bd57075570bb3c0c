// Helper threads for work spread over the machine's cores. They are made
// once and kept waiting for the whole run, so that handing them work costs
// no thread start.
#pragma once
#include <cstddef>
#include <functional>

namespace kbase {

// Offers arbeit() to each helper thread, which runs it once when it takes
// it up, and returns at once with their number; 0 when there are none (a
// single core) or another start has not been waited for yet: then nothing
// runs. helfer_warten() withdraws the offer and returns when every helper
// that took it up has returned from it (one that had not taken it up by
// then never runs it): so the work must not count on any helper running
// it. arbeit must stay alive until helfer_warten() returns. The work must
// throw nothing.
std::size_t helfer_starten(const std::function<void()>& arbeit);
void helfer_warten();

}  // namespace kbase
