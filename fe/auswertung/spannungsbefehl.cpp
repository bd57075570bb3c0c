// Command 4: stresses, moments and design values of a load case or of the
// design superposition as crosses and numbers in a placed result picture,
// with its title at a point the user gives.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/units.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "core/system/errorfile.h"
#include "dialogue/auswahl.h"
#include "dialogue/meldezeile.h"
#include "fe/auswertung/bildlage.h"
#include "fe/auswertung/einstellungen.h"
#include "fe/auswertung/kommando.h"
#include "fe/auswertung/oeffnen.h"
#include "fe/auswertung/spannungen.h"
#include "fe/auswertung/texte.h"
#include "fe/auswertung/zustand.h"

namespace {
using I8 = std::int64_t;
using kausw::txt;

// Closes what the command opened, on every way out.
struct Einheiten {
  bool objekt = false;
  ~Einheiten() {
    kbase::unit_close(kausw::kEinheitLfu);
    kbase::unit_close(kausw::kEinheitMom);
    if (objekt) OBJEND();
  }
};

int fehler() {
  GKSINFO("<AUSW> AWSPAN ");
  return 1;
}

// "Was soll bei D2BEAM dargestellt werden ?" once, when a plotted group is
// a layered beam; 1 when cancelled.
int balken_wahl(I8& wahl) {
  const auto& z = AUSW_ZUSTAND;
  const auto& liste = AUSW_MODELL.groups_to_plot;
  bool balken = false;
  for (I8 i = 1; i <= z.ngroups_to_plot && static_cast<std::size_t>(i) < liste.size(); ++i) {
    const I8 g = liste[std::size_t(i)];
    if (g >= 1 && g <= kausw::kGruppenMax && AUSW_GRUPPEN.npar[std::size_t(g)][1] == 1) balken = true;
  }
  if (!balken) return 0;
  const std::string e[5] = {txt(6556, "Balkenspannungen"), txt(6557, "Stahlspannungen"), txt(6558, "Dehnungen"),
                            txt(6559, "Normalkräfte"), txt(6560, "Momente")};
  std::vector<char> puffer(5 * kCstringEintrag, ' ');
  for (int i = 0; i < 5; ++i)
    std::memcpy(puffer.data() + i * kCstringEintrag, e[i].data(), std::min(e[i].size(), kCstringEintrag));
  I8 w = 1;
  if (BSWAHLD(txt(6555, "Was soll bei D2BEAM dargestellt werden ?"), puffer.data(),
              static_cast<I8>(kCstringEintrag), 5, w) != 0)
    return 1;
  wahl = w;
  return 0;
}

}  // namespace

std::string kausw::spannungs_titel(std::int64_t schritt) {
  const auto& z = AUSW_ZUSTAND;
  std::string t = z.bemessung_ueberlagerung == 1 ? txt(6561, "GZT, Überlagerung")
                                                 : txt(6562, "GZG, Lastfall") + " " + std::to_string(schritt);
  const bool wand = z.isys == 4;
  switch (z.auswahl) {
    case 1:
      return t + (wand ? txt(6563, ", Hauptspannungen sigma_1/sigma_2 in kN/m²")
                       : txt(6564, ", Hauptmomente m_1/m_2 in kNm/m"));
    case 10: return t + txt(6567, ", Querkräfte in kN/m");
    case 11:
      return t + (wand ? txt(6565, ", Spannungen sigma_x/sigma_y/sigma_xy in MN/m2")
                       : txt(6566, ", Momente m_x/m_y/m_xy in kNm/m"));
    case 12:
      return t + (z.oben_unten == 1   ? txt(6568, ", Bewehrung oben in cm²/m")
                  : z.oben_unten == 2 ? txt(6569, ", Bewehrung unten in cm²/m")
                                      : txt(6570, ", Bewehrung in cm²/m"));
    case 15:
      if (wand) return t + txt(6571, ", Hauptspannungen in kN/m²");
      if (z.oben_unten == 1) return t + txt(6572, ", Bemessunsmomente oben in kNm/m");
      if (z.oben_unten == 2) return t + txt(6573, ", Bemessunsmomente unten in kNm/m");
      if (z.oben_unten == 3) return t + txt(6574, ", Hauptmomente in kNm/m");
      return "";
    default: return "";
  }
}

namespace {

// The design result file on its unit: the stamp of record 1 must be the
// loaded model's (a file of another model is refused), record 2 gives the
// records per block. 0 with the design record number set.
int bemessung_oeffnen(I8 block) {
  auto& z = AUSW_ZUSTAND;
  const std::string name = kausw::arbeitsname("lfu");
  kbase::unit_options o;
  o.access = kbase::unit_access::direct;
  o.status = kbase::unit_status::old_file;
  o.record_length = kausw::kLfuSatzlaenge;
  o.read_only = true;
  if (kbase::unit_open(kausw::kEinheitLfu, name, o) != 0) {
    GKSINFO(" ERROR subroutine AWSPAN");
    GKSINFO(kbase::L1(" Kann Bemessungsdatei nicht öffnen"));
    GKSINFO(name);
    return 1;
  }
  std::int64_t stempel[7] = {}, n = 0;
  if (kbase::unit_read_records(kausw::kEinheitLfu, 1, stempel, sizeof stempel) != 0 ||
      kbase::unit_read_records(kausw::kEinheitLfu, 2, &n, sizeof n) != 0 || stempel[0] < 0)
    return fehler();
  for (int k = 0; k < 7; ++k)
    if (stempel[k] != z.modell_stempel[std::size_t(k + 1)]) {
      OUT24(txt(7004, "Falsches Datum"));
      GKSINFO(kbase::L1("Falsches Datum"));
      return fehler();
    }
  SPANNUNGSWERTE.einheit = kausw::kEinheitLfu;
  SPANNUNGSWERTE.bemessungssatz = (block - 1) * n + 2;
  return 0;
}

}  // namespace

int AWSPAN() {
  auto& z = AUSW_ZUSTAND;
  const I8 art = z.auswahl, nl = z.nlstep();
  const bool bemessung = art == 10 || art == 12 || art == 15;
  I8 schritt = 1;
  if (bemessung) {
    schritt = nl + 1;
    if (z.oben_unten == 0 && AW_LASTFALL_WAHL(schritt, nl) != 0) return 0;
  } else if (nl != 1) {
    if (AW_LASTFALL_EINZEL(schritt, nl) != 0) return 0;
  }
  Einheiten offen;
  kbase::unit_options o;
  o.access = kbase::unit_access::direct;
  o.status = kbase::unit_status::old_file;
  o.record_length = static_cast<std::size_t>(std::max<I8>(z.mom_recl, 1));
  o.read_only = true;
  if (kbase::unit_open(kausw::kEinheitMom, kausw::arbeitsname("mom"), o) != 0) {
    GKSINFO(" ERROR subroutine AWSPAN");
    GKSINFO(kbase::L1(" Kann Spannungsdatei nicht öffnen"));
    return 1;
  }
  if (AW_GRUPPENWAHL(AUSW_MODELL.groups_to_plot.data()) != 0) return 0;
  I8 balken = 1;
  if (balken_wahl(balken) != 0) return 0;
  if (PLAZIERE_BILD() != 0) return 0;
  SV_KAATT(1, 1, 1);
  z.bemessung_ueberlagerung = 0;
  if (bemessung) {
    const bool ueberlagerung = schritt == nl + 1;
    z.bemessung_ueberlagerung = ueberlagerung ? 1 : 0;
    if (bemessung_oeffnen(ueberlagerung ? 1 : schritt) != 0) return 1;
  }
  I8 nummer = 0;
  if (OBJBEG(nummer) != 0) return fehler();
  offen.objekt = true;
  ++AUSW_WEITERE.ergebnis_objekt;
  // The superposition has no records of its own in the element result
  // file: its stations are walked in the records of load step 1, its values
  // come from the design result file.
  const I8 mom_schritt = schritt > nl ? 1 : schritt;
  if (PHSPAN(mom_schritt, balken) != 0) return fehler();
  kbase::unit_close(kausw::kEinheitLfu);
  if (kbase::unit_close(kausw::kEinheitMom) != 0) return fehler();
  const std::string t = kausw::spannungs_titel(schritt);
  if (t.empty()) return 0;
  // The text point closes the object itself when it fails.
  offen.objekt = false;
  if (AW_TEXTPUNKT(kbase::pad(t, 256)) == 0) OBJEND();
  return 0;
}

namespace kausw {

void kreuze_anmelden() { AUSW_BEFEHLE[4] = &AWSPAN; }

}  // namespace kausw
