// Conversion of a project file of the older record-file format into the
// current format, entry by entry: the plan datasets are copied under their
// own names with 4-byte values widened to 8 bytes; texts are copied as they
// are; every other entry stays behind. The drawing database's fields are the
// buffer of the conversion (the plan in memory is lost).
#pragma once
#include <string_view>

// 0 converted or nothing to do (already current, empty file); 1 the older
// file cannot be connected or read, or the work areas cannot be had.
int DB_KONVERTIEREN(std::string_view alt, std::string_view neu);
