#include "core/system/errorfile.h"
#include "core/drawdb/services.h"

#include "core/drawdb/fields.h"

namespace kdb {

services svc;

namespace {
std::int64_t own_scale = 1;
std::int64_t own_ref_point = 0;
}  // namespace

plan_values planval{&own_scale, &own_ref_point};

void gkserr(std::string_view tag) {
  if (svc.gkserr) svc.gkserr(tag);
  else GKSERR(tag);
}
void gksierr(std::string_view tag, std::int64_t i) {
  if (svc.gksierr) svc.gksierr(tag, i);
  else GKSIERR(tag, i);
}
void gks3ierr(std::string_view tag, std::int64_t a, std::int64_t b, std::int64_t c) {
  if (svc.gks3ierr) svc.gks3ierr(tag, a, b, c);
  else GKS3IERR(tag, a, b, c);
}
void fehleranzahl_aus() {
  if (svc.fehleranzahl_aus) svc.fehleranzahl_aus();
  else FEHLERANZAHL_AUS();
}
std::string text_nr(std::int64_t nr, std::string_view builtin) {
  std::string text(builtin);
  if (svc.etxt) svc.etxt(nr, text);
  return text;
}
void meldung(std::int64_t nr, std::string_view builtin) { out24(text_nr(nr, builtin)); }
void out24(std::string_view text) {
  if (svc.out24) svc.out24(text);
}
void gselnt(std::int64_t tnr) {
  if (svc.gselnt) svc.gselnt(tnr);
}
void gdsg(std::int64_t seg) {
  if (svc.gdsg) svc.gdsg(seg);
}
void w_s_direkt(std::int32_t flag) {
  if (svc.w_s_direkt) svc.w_s_direkt(flag);
}
void w_bild_kopieren() {
  if (svc.w_bild_kopieren) svc.w_bild_kopieren();
}
double massstab_nenner(std::int64_t k) {
  return svc.massstab_nenner ? svc.massstab_nenner(k) : 1.0;
}
void libezzahl(std::int64_t row, std::int64_t delta) {
  if (svc.libezzahl) {
    svc.libezzahl(row, delta);
    return;
  }
  if (!E_FELD.live(row) || E_FELD.typ(row) != TYP_LINIE) return;
  std::int64_t& c = E_FELD.I(row, 5);
  c += delta;
  if (c < 0) c = 0;
}

}  // namespace kdb

std::int64_t DXF_AUSGABE_AKTIV = 0;
std::int64_t FEHLERZEILEN_FREIGEBEN = 0;
