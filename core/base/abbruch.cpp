#include "core/base/abbruch.h"

#include <atomic>

namespace kbase {
namespace {
std::atomic<bool> escape{false};
}
void escape_setzen() { escape.store(true, std::memory_order_release); }
void escape_loeschen() { escape.store(false, std::memory_order_release); }
bool escape_abholen() { return escape.exchange(false, std::memory_order_acq_rel); }
}  // namespace kbase
