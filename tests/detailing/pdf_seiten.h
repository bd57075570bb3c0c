// Printed lists in PDF files: the list fonts of a run's presets made
// TrueType (so that the pages carry text), the page count and the text of
// a page (pdfinfo and pdftotext of poppler-utils).
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace pdftest {

namespace fs = std::filesystem;

// The list fonts of the presets become TrueType (Arial), so that the printed
// lists are text of their PDF pages.
inline void listen_truetype(const fs::path& inst) {
  const fs::path p = inst / "VOREIN_A.CAD";
  std::ifstream in(p, std::ios::binary);
  std::vector<std::string> z;
  for (std::string s; std::getline(in, s);) z.push_back(s);
  in.close();
  ASSERT_GE(z.size(), 15u);
  ASSERT_NE(z[14].find("stahlliste"), std::string::npos) << z[14];
  z[13] = "    1003  font f\xFCr matten- und stahllistenkopf\r";
  z[14] = "    1003  font f\xFCr matten- und stahlliste\r";
  std::ofstream out(p, std::ios::binary);
  for (const auto& s : z) out << s << '\n';
}

inline std::string ausfuehren(const std::string& befehl) {
  std::string r;
  FILE* f = ::popen(befehl.c_str(), "r");
  if (!f) return r;
  char puffer[4096];
  for (std::size_t n; (n = std::fread(puffer, 1, sizeof puffer, f)) > 0;) r.append(puffer, n);
  ::pclose(f);
  return r;
}

inline int seiten(const fs::path& pdf) {
  if (!fs::exists(pdf)) return 0;
  const std::string info = ausfuehren("pdfinfo '" + pdf.string() + "' 2>/dev/null");
  const auto p = info.find("Pages:");
  return p == std::string::npos ? -1 : std::atoi(info.c_str() + p + 6);
}

// The text of a PDF page, runs of blanks made one.
inline std::string seitentext(const fs::path& pdf, int seite) {
  const std::string t = ausfuehren("pdftotext -layout -f " + std::to_string(seite) + " -l " + std::to_string(seite) +
                                   " '" + pdf.string() + "' - 2>/dev/null");
  std::string r;
  for (char c : t) {
    const char b = (c == '\n' || c == '\t') ? ' ' : c;
    if (b == ' ' && !r.empty() && r.back() == ' ') continue;
    r += b;
  }
  return r;
}

// The words of a PDF page with their boxes (points, y down from the top of
// the page), as pdftotext places them.
struct Wort {
  std::string text;
  double x0, y0, x1, y1;
};
inline std::vector<Wort> woerter(const fs::path& pdf, int seite) {
  const std::string n = std::to_string(seite);
  const std::string xml =
      ausfuehren("pdftotext -f " + n + " -l " + n + " -bbox '" + pdf.string() + "' - 2>/dev/null");
  std::vector<Wort> w;
  const std::regex re(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  for (auto i = std::sregex_iterator(xml.begin(), xml.end(), re); i != std::sregex_iterator(); ++i)
    w.push_back({(*i)[5], std::stod((*i)[1]), std::stod((*i)[2]), std::stod((*i)[3]), std::stod((*i)[4])});
  return w;
}

}  // namespace pdftest
