// The mesh commands: mesh areas (group 24), the mesh-list commands of
// group 25 (positions 9, check 10, selection 11, presets 14, initialisation
// 15, change 16, number exchange 19, info 20) and single meshes (group 26:
// create 1, presets 2, change 3, laying parameters 4, laying over a polygon
// 5). They live beside the bar commands: they ask the code values (mesh
// types, materials, laps) and the additional texts.
//
// Every command takes no arguments and returns 0 (done or cancelled at a
// prompt) or 1 (failed: the rest of the command line is dropped).
#pragma once
#include <cstdint>

int MF_ADDIEREN();
int MF_VORBELEGEN();
int MF_AENDERN();

int ML_POSITIONIEREN();
int ML_PRUEFEN();
int ML_SELEKTIEREN();
int ML_VORBELEGEN();
int ML_INITIALISIEREN();
int ML_AENDERN();
int ML_TAUSCH();
int ML_INFO();

int MT_ERZEUGEN();
int MT_VORBELEGEN();
int MT_AENDERN();
int MT_PARAMETER();
int MT_VERLEGEN();

namespace kstb {
// Enters the commands of groups 24-26 into the command table.
void mattenbefehle_anmelden();
// The remembered answers back to their start values (tests).
void mattenbefehle_zuruecksetzen();
namespace detail {
// Remembered answers of each command file, reset together.
void mt_zuruecksetzen();
void mf_zuruecksetzen();
void ml_zuruecksetzen();
}  // namespace detail
}  // namespace kstb
