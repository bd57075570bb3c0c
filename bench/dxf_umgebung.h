// The program's surroundings for the DXF benchmarks and the reader's fuzzing
// target: a scratch folder with the installation's colour index table, the
// error file, a 1280 x 1024 back buffer with the screen workstation over a
// window of the given size (with an installation folder, the kernel's texts
// in its fonts), the element classes and the DXF commands; and the reading
// of a DXF text into an empty plan.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/system/errorfile.h"
#include "core/system/system_blocks.h"
#include "drawing/anmeldung.h"
#include "dxf/ausgabe.h"
#include "dxf/lesen.h"
#include "graphics/anmeldung.h"
#include "graphics/bildschirm.h"
#include "graphics/gks.h"
#include "graphics/gks_geometrie.h"
#include "graphics/segmente.h"
#include "platform/zeichnen.h"
#include "bench/bildschirm_umgebung.h"

namespace kdxfbench {


inline void umgebung(const std::filesystem::path& ordner, double breite, double hoehe,
                     std::string_view installation = "") {
  // The kernel's geometry (texts, curves) in place before it opens: it
  // reads the installation's font catalogue then.
  if (!installation.empty()) kgks::geometrie_eintragen();
  benchbild::einrichten(ordner, breite, hoehe, installation);
  // The colour index table of the installation (the colour rules search it
  // for every entity).
  std::filesystem::copy_file(std::filesystem::path(KALMO_INSTALLATION) / "ACI.CAD", ordner / "ACI.CAD",
                             std::filesystem::copy_options::overwrite_existing);
  kgks::dienste_anmelden();
  kzeichnen::anmelden();
  kdxf::anmelden();
  PLAN_MASSSTAEBE.nenner[1] = 100.0;
  PLAN_MASSSTAEBE.fenster[1] = {0.0, breite, 0.0, hoehe, 0.0, 0.0};
  SEGINIT();
}

// Reads the lines in DXF_ZEILEN into an empty plan at factor 1 and (0, 0),
// everything, as the input command does after its questions.
inline kdxf::Ende einlesen() {
  kdb::felder_leeren();
  GKSGIN();  // no segments of an earlier plan
  kdxf::lesen_beginnen();
  DXF_FAKTOR = 1.0;
  DXF_MITTE = {};
  DXF_EINFUEGEPUNKT = {};
  DXF_BEREICH = 2;
  DXF_ZEILEN_GELESEN = DXF_ZEILEN.anzahl();
  const kdxf::Ende e = kdxf::abschnitte_lesen(false);
  DXF_ZEILEN.leeren();
  return e;
}

// A DXF text read as the file.
inline kdxf::Ende einlesen(std::string inhalt) {
  DXF_ZEILEN.laden(std::move(inhalt));
  return einlesen();
}

// A DXF file read through the reader's windows as the input command reads
// it; Ende::gruppe when it could not be opened or read.
inline kdxf::Ende datei_einlesen(const std::string& pfad) {
  if (DXF_ZEILEN.oeffnen(pfad) != 0 || DXF_ZEILEN.zaehlen() != 0) {
    DXF_ZEILEN.leeren();
    return kdxf::Ende::gruppe;
  }
  return einlesen();
}

}  // namespace kdxfbench
