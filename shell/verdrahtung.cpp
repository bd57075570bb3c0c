#include "shell/verdrahtung.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "construction/anmelden.h"
#include "construction/balken.h"
#include "construction/durchlauftraeger.h"
#include "construction/fertigteil.h"
#include "construction/fundament.h"
#include "construction/profiltabellen.h"
#include "construction/querschnitt.h"
#include "construction/treppe.h"
#include "construction/waende.h"
#include "core/base/fixtext.h"
#include "core/base/trace.h"
#include "core/base/winpath.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/planhooks.h"
#include "core/drawdb/services.h"
#include "core/system/errorfile.h"
#include "core/system/system_blocks.h"
#include "design/anmelden.h"
#include "design/stb_zustand.h"
#include "design/stbq.h"
#include "design/verankerung.h"
#include "design/werkzeuge/anmelden.h"
#include "design/werkzeuge/fachwerk.h"
#include "detailing/anmelden.h"
#include "detailing/sl_listen.h"
#include "dialogue/kommandozeile.h"
#include "dialogue/meldezeile.h"
#include "dialogue/textvariablen.h"
#include "drawing/anmeldung.h"
#include "drawing/einheiten.h"
#include "drawing/fonttabelle.h"
#include "drawing/kanten.h"
#include "drawing/linien.h"
#include "dxf/ausgabe.h"
#include "fe/anmelden.h"
#include "fe/auswertung/anmelden.h"
#include "fe/auswertung/kommando.h"
#include "fe/modell/lager.h"
#include "fe/modell/start.h"
#include "frame/befehlshilfe.h"
#include "frame/planelemente.h"
#include "frame/rechenkern_anmelden.h"
#include "frame/rechenparameter.h"
#include "frame/treiber.h"
#include "graphics/anmeldung.h"
#include "graphics/bildaufbau.h"
#include "graphics/gks_geometrie.h"
#include "graphics/gks_haken.h"
#include "modules/anmelden.h"
#include "modules/blattkopf.h"
#include "modules/modulrahmen.h"
#include "plans/check.h"
#include "plans/dateiwahl.h"
#include "plans/planbefehle.h"
#include "plans/plandienste.h"
#include "plans/planspeichern.h"
#include "plans/sicherung.h"
#include "plans/standardordner.h"
#include "plans/plotten.h"
#include "plans/projekt.h"
#include "plans/zeichnungsgrenzen.h"
#include "platform/dienste.h"
#include "platform/fensterprozedur.h"
#include "reinforcement/bars/anmeldung.h"
#include "reinforcement/bars/biegeform.h"
#include "reinforcement/bars/positionszeichen.h"
#include "reinforcement/bars/stab_anmeldung.h"
#include "reinforcement/meshes/liste.h"
#include "reinforcement/meshes/matte.h"
#include "reinforcement/meshes/mattenflaeche.h"
#include "reinforcement/meshes/mattenkatalog.h"
#include "reinforcement/meshes/mattenliste.h"
#include "reinforcement/stahlkatalog.h"
#include "shell/befehlssystem.h"
#include "shell/bildschirmmenue_aus.h"
#include "shell/dialog_zugang.h"
#include "shell/kommandoschleife.h"
#include "shell/letzte_dateien.h"
#include "shell/menueleiste.h"
#include "shell/planvoreinstellungen.h"
#include "shell/programminit.h"
#include "shell/sprachgrammatik.h"
#include "shell/sysdatei.h"
#include "shell/tablett.h"
#include "shell/voreinstellungen.h"
#include "shell/zeichensatz.h"

namespace kshell {

namespace {
Fensterroutinen g_fenster;
}

void programm_verdrahten(StartHaken& start, const Fensterroutinen& fenster) {
  g_fenster = fenster;
  kgks::geometrie_eintragen();  // before the kernel opens: it reads the font catalogue
  kgks::dienste_anmelden();
  kdialog::dialog_einhaengen();
  kplan::dienste_anmelden();
  kplan::befehle_anmelden();
  kzeichnen::anmelden();
  kdxf::anmelden();
  krahmen::planelemente_anmelden();
  kbew::verlegung_anmelden();  // laying lines, positioning marks, laying areas
  programm_anmelden();
  startroutinen_eintragen();
  tablett_anmelden();
  menue_anmelden();
  planvoreinstellungen_anmelden();
  STARTROUTINEN.linien_vorbelegung = [](double a, double b, double c) {
    LINIEN_VORBELEGUNG.faktor = a;
    LINIEN_VORBELEGUNG.links = b;
    LINIEN_VORBELEGUNG.rechts = c;
  };
  STARTROUTINEN.einheit_setzen = [](std::int64_t einheit, std::int64_t zoll) {
    CEINHEIT.system = einheit;
    CEINHEIT.zoll = zoll;
    EINHEITZEICHEN();
  };
  // The font table: "fonts.cad" as the shell found it, the installed faces
  // from the list the platform has just written (fonts folder or the
  // installation, never the current folder).
  STARTROUTINEN.fonttabelle_lesen = [](const std::string& pfad, std::int64_t einheit) {
    TTFONTS_LESEN(pfad, static_cast<std::int64_t>(pfad.size()), einheit);
  };
  kgks::KERN.stiftdatei = &stiftdatei;
  kzeichnen::FONTDATEIEN.ttfonts_suchen = [](std::string& pfad) {
    return SYSDATEI_SUCHEN(
        "ttfonts.cad", kbase::trim_right(std::string_view(CSYSCH.fontordner, kCsyschPfad)), pfad);
  };
  // Reinforced-concrete code state, bar catalogue and detailing calculators;
  // the section tools; the bar schedule, bar and mesh commands, mesh list.
  kstb::anmelden();
  kstb::werkzeuge_anmelden();
  kstb::bewehren_anmelden();
  // Strut-and-tie models: their presets at start-up, their tables emptied
  // with the plan fields.
  STARTROUTINEN.modul[int(Modulstart::fw)] = &FW_INIT;
  kplan::eingabe.fw_reset = &FW_RESET;
  // Frame solver core: combination rules, calculation parameters, load drawing.
  krahmen::rechenkern_anmelden();
  // Frame calculation and evaluation: commands 13, 15, 16, 18 and the
  // result display of members and bearings.
  krahmen::treiber_anmelden();
  // Members, bearings and loads: their commands and drawing.
  krahmen::befehle_anmelden();
  // Calculation modules: statics commands, defaults, exposure classes, printer hook.
  kmodul::anmelden();
  STARTROUTINEN.blattkopf_lesen = [] { ST_BLATTKOPF_LESEN(); };
  kmodul::BLATTKOPF_VORGABEN.projekttext = [] { return VOREIN_A.projekttext; };
  kmodul::BLATTKOPF_VORGABEN.font = [] { return VOREIN_A.font_blattkopf; };
  STARTROUTINEN.modul[int(Modulstart::ra)] = &RA_INIT;
  // Steel construction: its commands, and the profile tables found in the
  // installation's folder "profile\".
  kbau::anmelden();
  // Start-up values of the beam commands.
  STARTROUTINEN.modul[int(Modulstart::querschnitt)] = &QUERSCHNITT_INIT;
  STARTROUTINEN.modul[int(Modulstart::dlt)] = &DLT_INIT;
  STARTROUTINEN.modul[int(Modulstart::balken)] = &BALKEN_INIT;
  STARTROUTINEN.modul[int(Modulstart::fundament)] = &FUNDAMENT_INIT;
  kbau::PROFIL_DIENSTE.sysdatei = [](std::string_view name, std::string& pfad) {
    return SYSDATEI_SUCHEN(name, installordner() + "profile\\", pfad);
  };
  // Walls, windows and doors; stairs.
  STARTROUTINEN.wand_init = &WAND_INIT;
  STARTROUTINEN.modul[int(Modulstart::treppe)] = &TREPPE_INIT;
  // Precast lattice-girder slabs: the presets' start values.
  STARTROUTINEN.modul[int(Modulstart::filigran)] = &FILIGRAN_INIT;
  // FE model input: header words, FE globals, command group 29.
  kfe::anmelden();
  STARTROUTINEN.modul[int(Modulstart::pe)] = [] { PE_INIT(); };
  STARTROUTINEN.modul[int(Modulstart::pb)] = &PB_INIT;
  STARTROUTINEN.modul[int(Modulstart::pl)] = &PL_INIT;
  STARTROUTINEN.modul[int(Modulstart::pp)] = &PP_INIT;
  // FE evaluation: command group 33, its start routine.
  kausw::anmelden();
  STARTROUTINEN.modul[int(Modulstart::ausw)] = &AUSW_INIT;
  {
    auto& R = STARTROUTINEN;
    R.katalog[int(Katalog::stahl)] = &LIES_STAHL_CAD;
    R.katalog[int(Katalog::apsta)] = &LIES_APSTA_CAD;
    R.modul[int(Modulstart::st_vorbelegen)] = &ST_VORBELEGEN;
    R.modul[int(Modulstart::stb_material)] = &kstb::startmaterial;
    kbew::KATALOG.sysdatei = [](std::string_view name, std::string& pfad) {
      return SYSDATEI_SUCHEN(name, installordner(), pfad);
    };
    // The mesh catalogue and the list heads: from the user folder of the
    // installation, or the user's own file by its full path.
    kmatten::anmelden();
    kmatten::matten_anmelden();
    kmatten::mattenflaeche_anmelden();  // mesh areas: class 18, header words
    kmatten::mattenliste_anmelden();    // mesh-list positions and their bookkeeping
    kmatten::DIENSTE.datei_suchen = &listendatei_suchen;
    kmatten::DIENSTE.mattendatei = [] { return VOREIN_A.mattenkatalog; };
    kmatten::DIENSTE.ls_mat = [](std::int64_t beton, std::int64_t stahl, double d, std::int64_t verbund, double as,
                                 double verhaeltnis, double s, double& l) {
      STB_LS_MAT(0, beton, stahl, d, verbund, 1, as, verhaeltnis, s, l);
    };
    kmatten::DIENSTE.ls_mat_masche = [](double l, double masche, double ueberstand, double& b) {
      STB_LS_MAT_MASCHE(l, masche, ueberstand, b);
    };
    // The mesh-type choice of the design queries lists the catalogue.
    kstb::MODULE.matten_anzahl = [] { return std::clamp<std::int64_t>(MATTEN_KATALOG.anzahl, 0, kdb::kMeshTypes); };
    kstb::MODULE.matte = [](std::int64_t i, std::string& name, double& nummer) {
      name = std::string(MATTEN_KATALOG.name(i));
      nummer = MATTEN_KATALOG.wert(i, kmatten::NUMMER);
    };
    R.katalog[int(Katalog::matten)] = &kmatten::katalog_start;
    // The list primitives: layout start values, header files and font.
    R.modul[int(Modulstart::liste)] = &LISTE_INIT;
    kmatten::LISTENDIENSTE.kopfdatei = [](std::int64_t art) {
      return art == 1 ? VOREIN_A.mattenkopf : VOREIN_A.stahlkopf;
    };
    kmatten::LISTENDIENSTE.kopfschrift = [] { return VOREIN_A.font_listenkopf; };
    // The bar lists: project designation and list font of the presets.
    kstb::SL_AUSGABE_DIENSTE.projekttext = [] { return std::string_view(VOREIN_A.projekttext); };
    kstb::SL_AUSGABE_DIENSTE.listenschrift = [] { return VOREIN_A.font_liste; };
    PLANVOREIN.stbq_norm = &STBQ_NORM;
    PLANVOREIN.stb_set_norm = [](std::int64_t norm) { STB_SET_NORM(norm); };
  }
  bewehrung_verdrahten();
  kplan::eingabe.letzte_datei = [](std::string_view pfad) {
    LETZTE_DATEI_MERKEN(pfad);
    if (g_fenster.letzte_dateien) g_fenster.letzte_dateien();
  };
  // A language change in the presets rebuilds the window's menus, toolbars
  // and speech list from the files just read.
  DIALOG.oberflaeche_neu = fenster.oberflaeche_neu;
  kdialog::fehlerdatei_fuer_dateibibliotheken();  // the record-file libraries report into the error file
  // Failures beside the work go into the error file as they begin.
  kshell::fehlerdatei_haken = [](const std::string& t) { GKSINFO(t); };
  befehlssystem_anschliessen();
  menue_zugang_anschliessen();
  sprachliste_anschliessen();
  DIALOG.tdatnam = [](std::string_view name) { return TDATNAM(name); };
  DIALOG.qdatei = [](std::int64_t typ, std::string& name) { return QDATEI(typ, name); };
  // The text variables' file names are asked as every other file's.
  kdialog::TXV_UMGEBUNG.qdatei = [](std::int64_t typ, std::string& name) { return QDATEI(typ, name); };
  // A command line handed over by an element routine runs through the
  // command interpreter.
  kdb::psvc.kommandozeile_setzen = [](std::string_view text, std::int64_t pos, std::int64_t len) {
    KOMMANDOZEILE.setzen(text);
    KOMMANDOZEILE.lesepos = pos;
    KOMMANDOZEILE.laenge = len;
  };
  kdb::psvc.kommando_schleife = [](std::int64_t modus) {
    std::int32_t m = static_cast<std::int32_t>(modus);
    KOMMANDO_SCHLEIFE(m);
  };
  kplan::PLOT_DIENSTE.druckdialog = [](std::string_view titel) {
    if (!g_fenster.druckdialog) return 1;
    int status = 1;
    g_fenster.druckdialog(titel.data(), static_cast<int>(titel.size()), status);
    return status == 0 ? 0 : 1;
  };
  DIALOG.farbe_fragen = [](int& rot, int& gruen, int& blau) {
    if (!g_fenster.farbe_fragen) return 1;
    int status = 1;
    g_fenster.farbe_fragen(0, rot, gruen, blau, status);
    return status;
  };
  ZEICHENSATZ.check = [](std::int64_t modus) { return CHECK(modus); };
  // The font tools list the fonts the choice of a font offers.
  ZEICHENSATZ.fonts_anzahl = [] {
    std::int64_t n = 0, nummer = 0;
    std::string name;
    while (kzeichnen::fontliste_eintrag(n + 1, nummer, name)) ++n;
    return n;
  };
  ZEICHENSATZ.font = [](std::int64_t i, std::int64_t& nummer, std::string& name) {
    if (!kzeichnen::fontliste_eintrag(i, nummer, name)) name.clear();
  };
  // "Add like" a picked edge follows the edge's direction.
  KONTEXT.kales = [](std::int64_t zeile, std::int64_t punkte[2], double x[2], double y[2]) {
    return KALES(zeile, punkte, x, y);
  };
  // The drawing database's trace lines go to the trace file.
  kdb::svc.t4i = [](std::string_view name, std::string_view modus, std::int64_t punkt, std::int64_t a,
                    std::int64_t b, std::int64_t c, std::int64_t d) {
    T4I(modus.empty() ? ' ' : modus[0], name, punkt, a, b, c, d);
  };
  kdb::svc.tai = [](std::string_view name, std::string_view modus, std::int64_t punkt, const std::int64_t* a,
                    std::int64_t n) {
    if (n > 0) TAI(modus.empty() ? ' ' : modus[0], name, punkt, n, n, 1, {a, std::size_t(n)});
  };
  kdb::svc.tar8 = [](std::string_view name, std::string_view modus, std::int64_t punkt, const double* a,
                     std::int64_t n) {
    if (n > 0) TAR8(modus.empty() ? ' ' : modus[0], name, punkt, n, n, 1, {a, std::size_t(n)});
  };
  SCHLEIFE.plsich_s64 = &PLSICH_S64;
  SCHLEIFE.vor_befehl = &kplan::standardordner_pruefen;
  SCHLEIFE.nach_befehl = &kplan::blattrand_pruefen;
  SCHLEIFE.plsich_ende = &PLSICH_ENDE;
  SCHLEIFE.plan_verwerfen = &kplan::sicherung_verwerfen;
  SCHLEIFE.projektdatei_wahl = &PROJEKTDATEI_WAHL;
  SCHLEIFE.qdatei = [](std::int64_t typ, std::string& name) { return QDATEI(typ, name); };
  SCHLEIFE.drucker_einrichten = fenster.drucker_einrichten;
  start.prog_init = [](int& status) { status = programm_init(); };
  // The failure message names the error file as it lies on the disk.
  start.fehlerdatei = [] { return kbase::windows_path(kdialog::fehlerdatei_pfad()); };
  start.grafikinit = [] {
    std::int32_t status = 0;
    GRAFIKINIT(status);
    grafik_verdrahten();
  };
}

void bewehrung_verdrahten() {
  // Bar elements: bending shapes, extracts, position marks; their code
  // values; the start-up values of the reinforcement presets.
  kbew::staebe_anmelden();
  kbew::BEW_DIENSTE.stb_dbr = &STB_DBR;
  kbew::BEW_DIENSTE.stb_lhak = &STB_LHAK;
  kbew::BEW_DIENSTE.stb_aufrunden_cm = &STB_AUFRUNDEN_CM;
  STARTROUTINEN.modul[int(Modulstart::bew)] = &BEW_INIT;
  kdb::svc.zeichnen_rahmen = [](bool beginn) { kbew::positionsindex(beginn); };
}

void grafik_verdrahten() {
  // The picture is rebuilt on a size change only once the kernel is open:
  // before, the rebuild would open the workstation without a configuration.
  kgks::bild_haken_eintragen();
  tablett_bildaufbau_anschliessen();
}

}  // namespace kshell

namespace kshell {

std::span<const SpaeterGefuellt> spaeter_gefuellt() {
  // Entries whose empty value is the built behaviour (a stand-in seam for the
  // tests, with the built routine as the fallback) are listed with "seam:"
  // and what the empty entry does; entries that stay empty for good, because
  // nothing of the program fills or needs them, with "gap:" and the reason.
  static constexpr std::string_view kWeitereFe =
      "gap: further FE element types (350-390): the data check and the reference shift know their point "
      "columns; no class routine reads, draws or deletes them";
  static constexpr std::string_view kRahmendaten =
      "gap: frame data rows (410, 420): freed with their data elements when an older plan is read; no class "
      "routine reads, draws or deletes them";
  static constexpr SpaeterGefuellt liste[] = {
      // Element classes (type / 10): all their routines; "class.routine" for
      // one routine of a built class.
      {"kdb::KLASSEN", "5.les", "seam: empty, the circle's draw routine reads it (KR_RECHNE)"},
      {"kdb::KLASSEN", "35", kWeitereFe},  // gap: FE element types 350-390
      {"kdb::KLASSEN", "36", kWeitereFe},  // gap: FE element types 350-390
      {"kdb::KLASSEN", "37", kWeitereFe},  // gap: FE element types 350-390
      {"kdb::KLASSEN", "38", kWeitereFe},  // gap: FE element types 350-390
      {"kdb::KLASSEN", "39", kWeitereFe},  // gap: FE element types 350-390
      {"kdb::KLASSEN", "41", kRahmendaten},  // gap: frame data rows
      {"kdb::KLASSEN", "42", kRahmendaten},  // gap: frame data rows
      {"kdb::psvc", "ws_zustand_ruecksetzen",  // gap: the header's workstation word
       "gap: unpacking a plan header sets one word of the workstation state to -1; what that word means is the "
       "graphics kernel's business"},
      {"kdb::psvc", "bspicksel", "seam: empty uses the element pick of kdb::svc"},
      {"kdb::psvc", "aelem_markierte", "seam: empty uses AELEM of the class dispatch"},
      {"kbase::system_hooks()", "beep", "seam: empty sounds the terminal bell"},
      {"kbase::system_hooks()", "read_key", "seam: empty reads the terminal"},
      {"kbase::system_hooks()", "w_plattenplatz", "seam: empty asks statvfs"},
      {"kplan::ALTDATEN", "info_box", "seam: empty shows W_INFO_BOX"},
      {"kplan::eingabe", "bswahld", "seam: empty asks BSWAHLD"},
      {"kplan::eingabe", "bstext", "seam: empty asks BSTEXT"},
      {"kplan::eingabe", "bsreald", "seam: empty asks BSREALD"},
      {"kplan::eingabe", "bsloc", "seam: empty asks BSLOC"},
      {"kplan::eingabe", "q_jn", "seam: empty asks Q_JN"},
      {"kplan::eingabe", "info", "seam: empty writes OUT24I"},
      {"kplan::eingabe", "prompt", "seam: empty writes OUT22"},
      {"kplan::eingabe", "freie_mb", "seam: empty asks statvfs"},
      {"kplan::eingabe", "bsdatei", "seam: empty asks BSDATEI"},
      {"kplan::eingabe", "set_iniloc", "seam: empty calls SET_INILOC and SET_INILOC_PICK"},
      // FE commands (group 29, SUBPLAT) of the FE subsystems still to come.
      // Evaluation commands (group 33, AUSW_KOMMANDO) not entered yet: those
      // of the result plots and stress plots.
  };
  return liste;
}

}  // namespace kshell
