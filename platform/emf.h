// Our writer of enhanced metafiles (the published EMF record format): the
// output device while a metafile is recorded. Lines become pen, move and
// line-to records, fills brush and polygon records, images stretch-DIB
// records, texts font and text-out records; the header carries the bounds of
// everything drawn, the reference device and the description.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ausgabe.h"

namespace kshell {

// Record types used.
namespace emr {
constexpr std::uint32_t HEADER = 1, POLYGON = 3, SETBRUSHORGEX = 13, EOF_ = 14, SETPIXELV = 15,
                        SETMAPMODE = 17, SETBKMODE = 18, SETPOLYFILLMODE = 19, SETTEXTALIGN = 22,
                        SETTEXTCOLOR = 24, MOVETOEX = 27, INTERSECTCLIPRECT = 30, SAVEDC = 33,
                        RESTOREDC = 34, SETWORLDTRANSFORM = 35, MODIFYWORLDTRANSFORM = 36,
                        SELECTOBJECT = 37, CREATEPEN = 38, CREATEBRUSHINDIRECT = 39,
                        DELETEOBJECT = 40, LINETO = 54, BEGINPATH = 59, ENDPATH = 60,
                        SELECTCLIPPATH = 67, EXTSELECTCLIPRGN = 75, STRETCHDIBITS = 81,
                        EXTCREATEFONTINDIRECTW = 82, EXTTEXTOUTW = 84,
                        CREATEDIBPATTERNBRUSHPT = 94;
constexpr std::uint32_t SIGNATUR = 0x464D4520;  // " EMF"
}  // namespace emr

class EmfGeraet : public Ausgabegeraet {
 public:
  // `beschreibung` is the description with its NULs (8-bit).
  EmfGeraet(std::string beschreibung, int ref_breite_px, int ref_hoehe_px, double pixel_m_x,
            double pixel_m_y);
  void clip(const kraster::Rechteck& r) override;
  void linie(int x1, int y1, int x2, int y2, std::uint32_t farbe, int breite) override;
  void flaeche(const std::vector<kraster::Punkt>& p, const kraster::Pinsel& pinsel) override;
  void bild(const std::vector<kraster::Punkt>& polygon, const std::vector<std::uint32_t>& px, int bw,
            int bh, double x0, double zeile0, int w, int h, double winkel_grad) override;
  void text(const TextAuftrag& t) override;
  int seite_breite() const override { return ref_b_; }
  int seite_hoehe() const override { return ref_h_; }
  // The complete file: header, records, end record.
  std::vector<std::uint8_t> datei() const;
  std::size_t anzahl_records() const { return records_ + 2; }

 private:
  void rec(std::uint32_t typ, const std::vector<std::uint32_t>& worte);
  void grenzen(int x1, int y1, int x2, int y2);
  std::uint32_t objekt();  // a free handle-table index
  void objekt_frei(std::uint32_t ih);
  std::vector<std::uint8_t> daten_;
  std::size_t records_ = 0;
  std::string beschreibung_;
  int ref_b_, ref_h_;
  double pm_x_, pm_y_;
  bool hat_grenzen_ = false;
  int gl_ = 0, gt_ = 0, gr_ = 0, gb_ = 0;
  std::vector<bool> belegt_{true};  // index 0 is the metafile itself
  std::uint16_t handles_ = 1;
};

// Reads the header and walks the records of a metafile: record types in
// order. False when the structure is broken (used by tests and by a check
// before a file is handed on).
bool emf_pruefen(const std::vector<std::uint8_t>& d, std::vector<std::uint32_t>* typen = nullptr);

}  // namespace kshell
