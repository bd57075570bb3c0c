#include "plans/statusanzeige.h"

#include "core/drawdb/planhooks.h"

int STATUS_NEU() {
  if (kdb::psvc.statusaus) kdb::psvc.statusaus();
  return 0;
}
