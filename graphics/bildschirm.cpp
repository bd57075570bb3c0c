#include "graphics/bildschirm.h"

#include "platform/zeichnen.h"

GKS_BILDSCHIRM_t GKS_BILDSCHIRM;

void GKCLGR() {
  const double* g = GKS_BILDSCHIRM.grafik;
  const double r[4] = {g[0], g[1], g[2], g[3]};
  W_CLIP(0, r);
}

void GKCLWI() {
  const double* c = GKS_BILDSCHIRM.client;
  const double r[4] = {c[0], c[1], c[2], c[3]};
  W_CLIP(0, r);
}
