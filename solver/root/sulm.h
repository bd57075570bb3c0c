// The run driver: one complete solver run on one input file.
#pragma once
#include <cstdint>
#include <string_view>

// status: 0 success, -1 failure, -2 not enough memory for the work vector.
// Always returns after closing the run's files.
void SULM(int& status, std::string_view input_name);

namespace detail {
// Upper bound in bytes for the work vector: the process's address-space
// limit and the available memory; the environment variable
// WINSULM_MEMORY_LIMIT (bytes) or set_memory_bound lowers it (tests).
std::int64_t memory_bound_bytes();
void set_memory_bound(std::int64_t bytes);  // 0 = no bound of the caller's
// The console banner of a phase ("I N P U T    P H A S E" ...).
void phase_banner(std::string_view title);
// Seconds since midnight, with hundredths.
double seconds_since_midnight();
}  // namespace detail
