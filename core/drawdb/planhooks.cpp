#include "core/drawdb/planhooks.h"

#include <ctime>
#include <sys/time.h>

namespace kdb {

plan_services psvc;

void gksinfo(std::string_view text) {
  if (psvc.gksinfo) psvc.gksinfo(text);
}

void jetzt(std::int64_t (&t)[7]) {
  if (psvc.jetzt) {
    psvc.jetzt(t);
    return;
  }
  timeval tv{};
  gettimeofday(&tv, nullptr);
  std::tm tm{};
  const std::time_t s = tv.tv_sec;
  localtime_r(&s, &tm);
  t[0] = tm.tm_mday;
  t[1] = tm.tm_mon + 1;
  t[2] = tm.tm_year + 1900;
  t[3] = tm.tm_hour;
  t[4] = tm.tm_min;
  t[5] = tm.tm_sec;
  t[6] = tv.tv_usec / 10000;
}

}  // namespace kdb
