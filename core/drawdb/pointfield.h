// Points of the point field (shared within a scale, counted by their users)
// and lines of the text field.
#pragma once
#include <cstdint>
#include <string_view>

// Enters or takes a point for a new reference: n > 0 takes point n, n = 0
// reuses an equal visible point of the current scale or makes one, n < 0
// always makes one after the highest point. Status 0 / 1.
int PKTEIN(std::int64_t& n, double& x, double& y);
// Releases one reference of point n. Status 0 / 1 ("pktloe index").
int PKTLOE(const std::int64_t& n);
int PKTLES(const std::int64_t& n, double& x, double& y);
int PKT_SETZEN(const std::int64_t& n, const double& x, const double& y);
// First row of any type at (x, y) in the given scale (any scale when <= 0).
void PKTSUCH(const double& x, const double& y, const std::int64_t& scale, std::int64_t& n);
// Changes counter 2 (visible users) / counter 1 (users) of point n.
void PKTSICHT(const std::int64_t& n, const std::int64_t& delta);
void PKTBEZUG(const std::int64_t& n, const std::int64_t& delta);
int PKTPLATZ(std::int64_t& n);
int PKTNEU(std::int64_t& n);
void PKTFREI(const std::int64_t& n);

// Text lines of 80 characters.
int TEIN(std::int64_t& n, std::string_view text, std::int64_t len);
int TLES(const std::int64_t& n, char* text, std::int64_t len);
int TLOE(const std::int64_t& n);

std::int64_t GETMAXPFADLAENGE();

namespace kdb {
// PKTEIN finds equal points through an index of the point field. Whoever
// writes type, scale or coordinates of point rows other than through PKTEIN,
// PKTLOE and PKT_SETZEN (reading, undo, compaction, conversion) calls this.
void punktfeld_geaendert();
}  // namespace kdb
