// Paged listings: the caller's lines written into its open output unit page
// by page under the head and foot lines of a template ("kopf.cad"), with the
// date, program, file and project texts and the page number filled in.
#pragma once
#include <cstdint>
#include <string_view>

constexpr int kKopfZeilen = 15;
constexpr std::size_t kKopfBreite = 79;

std::int64_t LISTE_KOPF_INIT(const std::int64_t& einheit, const std::int64_t& seitenlaenge,
                             const std::int64_t& kopfleer, const std::int64_t& startseite,
                             std::string_view programm, std::string_view datei,
                             std::string_view projekt, std::string_view vorlage);
// zeilen: m texts of `laenge` characters one after another.
void LISTE_ZEILEN(const std::int64_t& n, const std::int64_t& k, const std::int64_t& b,
                  const std::int64_t& m, const char* zeilen, std::int64_t laenge);
void LISTE_SCHREIBEN(const std::int64_t& n, const std::int64_t& k, const std::int64_t& b,
                     const std::int64_t& m, const char* zeilen, std::int64_t laenge);
void LISTE_ENDE();

namespace kdialog {
// Lines per page body of the current listing, and its page number.
std::int64_t liste_rumpfzeilen();
std::int64_t liste_seite();
}  // namespace kdialog
