// Annotations of an FE model drawn into the plan as edges and texts: the
// dimension cross (group 1001) and the FEM information text (group 1000).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// FE command 22: axes from an origin with ticks and their coordinates at
// every multiple of the increment. 0 done or cancelled, 1 failed.
int BEMASSUNGSKREUZ();
// FE command 21: heading, plan scale, the concretes and steels and the
// ranges of the steel centroid distances of the mesh elements and beams.
// 0 done or cancelled, 1 failed.
int FEM_INFOTEXT();

namespace kfe {
// Heading (up to 80 characters) and angle of the information text,
// remembered for the run.
struct InfotextVorgabe {
  std::string ueberschrift = "FEM-Informationen";
  double winkel = 0.0;
};
extern InfotextVorgabe INFOTEXT_VORGABE;
// The lines of the information text for the plan scale n (heading first
// when it is not blank). The material and centroid lines only when the plan
// holds mesh elements or beams. 1 when one of them cannot be read (the
// lines before the material line are given).
int infotext_zeilen(double n, std::vector<std::string>& zeilen);
// Enters FE commands 21 and 22.
void beschriftung_anmelden();
}  // namespace kfe
