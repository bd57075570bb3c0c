// The texts of a part mesh in a cutting-plan sketch: its position number
// (underlined), its height and its width, stacked from the part's top-left
// corner. Texts that do not fit the part are set smaller or, in a part that
// stands higher than wide, along it (reading upwards), then the position
// alone; a part too small even for that keeps no text (its values stand in
// the mesh list). So the texts of a sketch never lie on top of each other
// or across an outline.
#pragma once

namespace kmatten {

// The three texts at full size, in the units of the drawing: the widths of
// position, height and width text, and the height A of the position's box.
struct Teiltextmasse {
  double breite[3] = {0.0, 0.0, 0.0};
  double hoehe = 0.0;
};

// Where the texts of a part go.
struct Teiltextlage {
  int texte = 3;          // 3 position, height and width; 1 position only; 0 none
  double skala = 1.0;     // on the text size (and the gaps between the lines)
  bool gedreht = false;   // along the part, reading upwards
};

// The smaller sizes tried, the last the smallest text still set.
inline constexpr double kTeiltextSkalen[] = {1.0, 0.8, 0.6};

// The lie of the texts in a part of pw x ph (drawing units); fk the size
// factor of the list (the margins and gaps are 0.015, 0.0375 and 0.0015
// times fk, as at full size).
Teiltextlage teiltexte_anordnen(double pw, double ph, const Teiltextmasse& m, double fk);

// For a part of height ph whose top-left corner is (x, y): the start point
// of each text (aligned left and top in its own lie) and its box (x-min,
// x-max, y-min, y-max); texts beyond lage.texte are not set.
void teiltexte_orte(const Teiltextlage& lage, const Teiltextmasse& m, double fk, double x, double y, double ph,
                    double px[3], double py[3], double box[3][4]);

}  // namespace kmatten
