// Steps the solver input writers of plates, membranes and layered plates
// run alike before they write: the mesh check, the test for hinge lines,
// and the load pass that turns every load of the plan into node-load and
// element-load records (scratch files) and load records ("<base>.str").
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fe/berechnung/gelenke.h"

// The self-weight node loads of every beam into the node-load file on
// `einheit` (connected for direct access with records of 32 bytes). 0, 1
// when a beam cannot be read or a record cannot be written.
int FEB_SAMMELN(const std::int64_t& einheit);

namespace kfe {

// Text nr of the text table (the built-in text when it has none), trailing
// blanks cut.
std::string sulm_text(std::int64_t nr, std::string_view eingebaut);
// The error box that ends a failed writer: "Fehler beim Schreiben der
// WinSULM-Eingabedatei", with the system's reason (errno) and the file
// when they are known.
void sulm_fehlerbox(int grund = 0, std::string_view datei = {});

// The typed name of a writer's files: "Dateiname" (50 characters) with the
// proposal in `name`, asked again while the name begins with a blank or is
// refused (the rejected text proposed). 0 with the name; 1 cancelled.
int dateiname_fragen(std::string& name);

// Every mesh element in row order read and checked (triangles FECHK_A3,
// quadrilaterals FECHK_A4); an element with an inadmissible corner angle is
// pointed at and the check goes on, so that all of them are shown. 0; 1
// when a check refused or warned.
int netz_pruefen();

// 0 when the plan has a mesh element or a beam; 1 when it has neither (no
// mesh, only supports and loads, or a mesh the mesher refused): said on the
// message line, in the error file and in a box, and nothing is written.
int elemente_pruefen();

// true when a support row is a hinge line (direction value 1 below -1).
bool hat_gelenklinie();

// "teste Gelenke": when a hinge line exists the mesh nodes closer than
// `abstand` merged, then the double nodes of the hinges (FEGELENK with the
// catch distance fang; knoten[1..kKnotentabelle] its work table). 0; 1
// failed (message shown).
int gelenke_vorbereiten(std::vector<std::int64_t>& knoten, double fang, double abstand,
                        std::vector<DoppelKnoten>& doppel);

// The FE nodes numbered anew (knoten cleared first): every mesh element in
// row order gives its corners without a number the next ones, with
// `mitten` then its own centre node at knoten[kKnotentabelle + k] (k its
// place among the mesh elements); then the beams their ends. numnp nodes,
// nume mesh elements, balken beams.
void knoten_nummerieren(std::vector<std::int64_t>& knoten, bool mitten, std::int64_t& numnp, std::int64_t& nume,
                        std::int64_t& balken);

// Whether the mesh elements and beams fall apart into parts that only the
// double nodes join (a hinge line right across the plate): the solver's
// renumbering follows the elements alone and refuses such a model as
// separate meshes, so its input then keeps the node order. Parts that no
// double node joins either are left to that refusal: they are more likely a
// gap in the mesh than a joint. knoten[point] the node numbers 1..m.
bool nur_ueber_doppelknoten_verbunden(const std::vector<std::int64_t>& knoten, std::int64_t m,
                                      const std::vector<DoppelKnoten>& doppel);

// The node numbers of the corners (columns 7 to 10) of mesh element row r:
// kn[0..ecken-1], knoten[point]. The number of corners.
std::int64_t eckknoten(std::int64_t r, const std::vector<std::int64_t>& knoten, std::int64_t kn[4]);

// The material line of every beam in row order (numbers 1..n) and its
// section record in the companion. 0; 1 when a beam cannot be read or a
// line not written.
int balken_materialien();

// The supports and springs of the m numbered nodes (knoten[point]): fest
// becomes the support table [1..3m] (FEFEDER), federn the number of spring
// records written. 0; 1 failed (message shown).
int lager_sammeln(std::vector<std::int64_t>& fest, std::int64_t& federn, std::int64_t m, double fang,
                  const std::vector<std::int64_t>& knoten);

// The number of mesh elements whose unit weight is above 0. 0; 1 when an
// element cannot be read.
int elemente_mit_wichte(std::int64_t& anzahl);

// The load pass of one writer run over the open files of kfe::SulmDateien.
struct Lastdurchgang {
  bool platte = true;      // degrees of freedom and element-load types of plates
  double fang = 0.02;      // catch distance (m)
  bool protokoll = true;   // a single load over no element also into the error file
  // Results: the highest load case (at least 1), the records of
  // "el-last.da1" and the element loads they hold.
  std::int64_t nlstep = 1, el_saetze = 0, el_lasten = 0;

  // knoten[point] the node numbers (entries 1..kKnotentabelle). Every load
  // row converted, the closing maxima written, then the beams' self weight
  // as node loads (FEB_SAMMELN). Loads over no element go into
  // kfe::lasten_ohne_element (emptied first). 0; 1 failed (message shown).
  int ausfuehren(const std::vector<std::int64_t>& knoten);

 private:
  int last(std::int64_t zeile, const std::vector<std::int64_t>& knoten);
  std::vector<double> px_, py_;
  double max_einzel_ = 0.0, max_linie_ = 0.0, max_flaeche_ = 0.0;
};

}  // namespace kfe
