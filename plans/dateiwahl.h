// The file chooser through which commands ask for a file of one of the
// system's types: typed name, list of the files of the type's folder, or
// the file dialog; and the system command that opens a project file.
#pragma once
#include <cstdint>
#include <string>

namespace kplan {
inline constexpr std::int64_t kDateiListeMax = 1000;
inline constexpr std::size_t kDateiNameMax = 1024;
}  // namespace kplan

// 0 chosen (name holds it), 1 cancelled or failed (the message was shown).
int QDATEI(const std::int64_t& typ, std::string& name);
int PROJEKTDATEI_FRAGEN(std::string& name);
// System command 1: choose and open a project file.
int PROJEKTDATEI_WAHL();
