// Echo of one material set of a plane element group (type 2) in the layout
// of the group's material model.
#include <cmath>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "solver/membrane/scheibe.h"
#include "solver/membrane/strain2.h"
#include "solver/root/blocks.h"
#include "solver/root/listfmt.h"
#include "solver/root/protocol.h"

using detail::lf::fF;
using detail::lf::fI;

namespace {

// A label and the edit of its value: decimals d in w columns, or an
// integer in 5 columns (the nearest whole number) when w is 0.
struct Item {
  const char* label;
  int w, d;
};

void out(const std::string& s) { detail::list_raw(s); }

long nearest(double v) { return static_cast<long>(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5)); }

std::string value(const Item& it, double v) { return it.w == 0 ? fI(nearest(v), 5) : fF(v, it.w, it.d); }

void head(int set) {
  out(std::string(1, formfd.page) + " Material constants set number " + fI(set, 5));
  out("");
}

// Lines of `items` for c[first ..] as far as the set reaches; true when all
// were written, false when the block stopped at a label without value.
bool lines(const std::vector<Item>& items, const double* c, int first, int nc) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    const int k = first + static_cast<int>(i);
    const std::string label = "    " + kbase::L1(items[i].label);
    if (k > nc) {
      out(label);
      return false;
    }
    out(label + value(items[i], c[k - 1]));
  }
  return true;
}

void standard(int set, const std::vector<Item>& items, const double* c, int first, int nc) {
  head(set);
  if (lines(items, c, first, nc))
    for (int i = 0; i < 3; ++i) out("");
}

const std::vector<Item> kModel1 = {{"Modulus of elasticity ..... ( prop(1) ) . . =", 10, 1},
                                   {"Mue ....................... ( prop(2) ) . . =", 10, 2},
                                   {"Gamma ..................... ( prop(3) ) . . =", 10, 3}};
const std::vector<Item> kModel2 = {
    {"Initial modulus of elasticity ( Es1 ) ..... =", 10, 1}, {"Yielding strain ( eps01 ) ................. =", 10, 5},
    {"Parameter b  1-direction .................. =", 10, 4}, {"Parameter R0 1-direction .................. =", 10, 4},
    {"Parameter A1 1-direction .................. =", 10, 4}, {"Parameter A2 1-direction .................. =", 10, 4},
    {"Reinforcement ratio  1-direction .......... =", 10, 4}, {"Angle of reinforcement to global x-axis.... =", 10, 2},
    {"Initial modulus of elasticity ( Es2 ) ..... =", 10, 1}, {"Yielding strain ( eps02 ) ................. =", 10, 5},
    {"Parameter b  2-direction .................. =", 10, 4}, {"Parameter R0 2-direction .................. =", 10, 4},
    {"Parameter A1 2-direction .................. =", 10, 4}, {"Parameter A2 2-direction .................. =", 10, 4},
    {"Reinforcement ratio  2-direction .......... =", 10, 4}, {"Angle of reinforcement to global x-axis.... =", 10, 2}};
const std::vector<Item> kConcrete = {
    {"Tensile stress ............................ =", 10, 3}, {"Initial modulus of elasticity (e0) ........ =", 10, 1},
    {"Tensile stress after cracking at eps_t..... =", 10, 3}, {"Tensile strain eps_t ...................... =", 10, 4},
    {"Max. stress in compression (betaw) ........ =", 10, 2}, {"Strain at betaw ........................... =", 10, 4},
    {"Strain at concrete crushing ............... =", 10, 4}, {"Strain at zero stress ..................... =", 10, 4}};
const std::vector<Item> kModel5 = {
    {"E0x   initial modulus of elasticity........ =", 10, 1}, {"E1x   modulus of elasticity after yielding. =", 10, 1},
    {"sig1x stress............................... =", 10, 3}, {"eps1x strain............................... =", 10, 5},
    {"eps2x strain at E1......................... =", 10, 5}, {"eps3x ultimate strain...................... =", 10, 5},
    {"sig3x ultimate stress...................... =", 10, 3}, {"Reinforcement ratio  x-direction........... =", 10, 4},
    {"E0y   initial modulus of elasticity........ =", 10, 1}, {"E1y   modulus of elasticity after yielding. =", 10, 1},
    {"sig1y stress............................... =", 10, 3}, {"eps1y strain............................... =", 10, 5},
    {"eps2y strain at E1......................... =", 10, 5}, {"eps3y ultimate strain...................... =", 10, 5},
    {"sig3y ultimate stress...................... =", 10, 3}, {"Reinforcement ratio  y-direction........... =", 10, 4}};
const std::vector<Item> kModel6 = {
    {"Tensile stress ............................ =", 10, 3}, {"Slope after yielding (et) ................. =", 10, 1},
    {"Tensile stress factor (gamma) ............. =", 10, 2}, {"Initial modulus of elasticity (e0) ........ =", 10, 1},
    {"Max. stress in compression (betaw) ........ =", 10, 2}, {"strain at betaw ........................... =", 10, 4},
    {"Slope parameter z ......................... =", 10, 2}};
const std::vector<Item> kModel7 = {
    {"E0x     initial modulus of elasticity ..... =", 10, 1}, {"betarx  ultimate strength in compression... =", 10, 3},
    {"scrackx max. tensil stress................. =", 10, 3}, {"eps0x   strain at betarx................... =", 10, 5},
    {"espdx   strain at beginning of desc.branch. =", 10, 5}, {"epsux   ultimate strain in compression..... =", 10, 5},
    {"espcx   strain at scrackx.................. =", 10, 5}, {"esptx   ultimate strain in tension......... =", 10, 5},
    {"E0y     initial modulus of elasticity ..... =", 10, 1}, {"betary  ultimate strength in compression... =", 10, 3},
    {"scracky max. tensile strength.............. =", 10, 3}, {"eps0y   strain at betarx................... =", 10, 5},
    {"espdy   strain at beginning of desc.branch. =", 10, 5}, {"epsuy   ultimate strain in compression..... =", 10, 5},
    {"espcy   strain at scrackx.................. =", 10, 5}, {"espty   ultimate strain in tension......... =", 10, 5}};
const std::vector<Item> kModel7b = {
    {"G0    initial shear modulus.............. =", 10, 1}, {"betar   ultimate shear strength............ =", 10, 3},
    {"betarz  brick ultimate strength in tensin.. =", 10, 3}, {"betark  cohesion........................... =", 10, 3},
    {"mue     friction coefficient............... =", 10, 3}, {"h       brick height....................... =", 10, 3},
    {"l       brick length....................... =", 10, 3}, {"gamma   stress factor...................... =", 10, 4}};
const std::vector<Item> kModel12 = {
    {"Elastizitätsmodul.......... ( prop(1) ) . . =", 10, 1}, {"nue........................ ( prop(2) ) . . =", 10, 2},
    {"maxsigma................... ( prop(3) ) . . =", 10, 2}, {"sigma_plast_max............ ( prop(4) ) . . =", 10, 2},
    {"e_plast_max................ ( prop(5) ) . . =", 10, 2}, {"minsigma................... ( prop(6) ) . . =", 10, 2},
    {"sigma_plast_min............ ( prop(7) ) . . =", 10, 2}, {"e_plast_min................ ( prop(8) ) . . =", 10, 2}};
const std::vector<Item> kModel13 = {
    {"Modulus of elasticity ..... ( prop(1) ) . . =", 10, 1}, {"Nue ....................... ( prop(2) ) . . =", 10, 2},
    {"sig_x_max.................. ( prop(3) ) . . =", 10, 2}, {"sig_x_min.................. ( prop(4) ) . . =", 10, 2},
    {"sig_y_max.................. ( prop(5) ) . . =", 10, 2}, {"sig_y_min.................. ( prop(6) ) . . =", 10, 2},
    {"alfa....................... ( prop(7) ) . . =", 10, 2}, {"beta....................... ( prop(8) ) . . =", 10, 2},
    {"coulom..................... ( prop(9) ) . . =", 10, 2}, {"cohaesion.................. ( prop(10)) . . =", 10, 2},
    {"tanfi...................... ( prop(11)) . . =", 10, 2}, {"bruchkrit.................. ( prop(12)) . . =", 10, 2},
    {"npts....................... ( prop(13)) . . =", 10, 2}, {"e0......................... ( prop(14)) . . =", 10, 2},
    {"secant..................... ( prop(15)) . . =", 10, 2}};
const std::vector<Item> kModel14 = {{"E-Modul..(N/mm^2).......... ( prop(1) ) . . =", 10, 1},
                                    {"Betondruckfestigkeit.(N/mm^2) ( prop(2) ) . =", 10, 2}};
const std::vector<Item> kModel15 = {{"Compressive strength fc(N/mm^2) ( prop(1) ) =", 10, 1},
                                    {"Tensile strength ft...(N/mm^2)  ( prop(2) ) =", 10, 2},
                                    {"Coefficient R (ca 3.15).......  ( prop(3) ) =", 10, 2},
                                    {"Fracture Energy Gf..(Nmm/mm^2). ( prop(4) ) =", 10, 2},
                                    {"Initial E-Modulus E0..(N/mm^2). ( prop(5) ) =", 10, 2}};
const std::vector<Item> kModel16 = {
    {"E-Modul normal......(MN/m^2)( prop(1) ) . . =", 15, 3}, {"E-Modul parallel....(MN/m^2)( prop(2) ) . . =", 15, 3},
    {"Querdehnung nue............ ( prop(3) ) . . =", 15, 3}, {"b_n........................ ( prop(4) ) . . =", 15, 3},
    {"b_p........................ ( prop(5) ) . . =", 15, 3}, {"b_np....................... ( prop(6) ) . . =", 15, 3},
    {"n_n........................ ( prop(7) ) . . =", 15, 3}, {"n_p........................ ( prop(8) ) . . =", 15, 3},
    {"n_np....................... ( prop(9) ) . . =", 15, 3}, {"Druckfestigkeit f_n.(MN/m^2)( prop(10)) . . =", 15, 3},
    {"Druckfestigkeit f_p.(MN/m^2)( prop(11)) . . =", 15, 3}, {"Reibungswinkel  tan(phi)... ( prop(12)) . . =", 15, 3},
    {"Kohäsion  c.........(MN/m^2)( prop(13)) . . =", 15, 3}, {"Zugfestigkeit  f_zn.(MN/m^2)( prop(14)) . . =", 15, 3},
    {"Zugfestigkeit  f_zq.(MN/m^2)( prop(15)) . . =", 15, 3}, {"alpha...................... ( prop(16)) . . =", 15, 3},
    {"beta....................... ( prop(17)) . . =", 15, 3}, {"Lager-/Stossfuge.......k_sf ( prop(18)) . . =", 15, 3},
    {"2*h/l..................vau. ( prop(19)) . . =", 15, 3}, {"Ganz/Mann..............1/2. ( prop(20)) . . =", 0, 0},
    {"elast./el.-plast.......1/2. ( prop(21)) . . =", 0, 0}, {"G-Modul.(if .gt. 0)........ ( prop(22)) . . =", 15, 3}};
const std::vector<Item> kModel17 = {
    {"Compressive strength fc(N/mm^2) ( prop(1) ) =", 10, 1}, {"Strain at point of fc:  EPSc... ( prop(2) ) =", 10, 1},
    {"Tensile strength ft...(N/mm^2)  ( prop(3) ) =", 10, 2}, {"Initial E-Modulus Eo..(N/mm^2)  ( prop(4) ) =", 10, 2},
    {"Initial Poisson's Ratio  vo..  ( prop(5) ) =", 10, 2}, {"Curve parameter D ............  ( prop(6) ) =", 10, 2},
    {"Failure criterion parameter A   ( prop(7) ) =", 10, 2}, {"Failure criterion parameter B   ( prop(8) ) =", 10, 2},
    {"Failure criterion parameter K1  ( prop(9) ) =", 10, 2}, {"Failure criterion parameter K2  ( prop(10)) =", 10, 2},
    {"tensile softening parameter p1 ( prop(11)) =", 10, 2}, {"tensile softening parameter p2 ( prop(12)) =", 10, 2},
    {"tensile softening parameter p3 ( prop(13)) =", 10, 2}, {"tensile softening parameter p4 ( prop(14)) =", 10, 2}};

// Point table of a multilinear law: at most `room` pairs from c[first].
void points(const double* c, int first, double count, int room) {
  long m = nearest(count);
  if (m > room) m = room;
  for (long i = 1; i <= m; ++i)
    out("    " + fI(i, 5) + fF(c[first + 2 * (i - 1) - 1], 16, 6) + fF(c[first + 2 * (i - 1)], 16, 6));
}

void model9(int set, const double* c) {
  const int b = strain2.nmod;      // constants per direction, 2n + 8
  const int room = (b - 8) / 2;    // pairs of a direction
  auto C = [&](int k) { return c[k - 1]; };
  out(std::string(1, formfd.page));
  out("Material constants set number " + fI(set, 5));
  out("");
  out("    Direction 1");
  out("");
  out("Number of points ...........................=" + fI(nearest(C(1)), 5));
  out("Initial modul of elasticity................ =" + fF(C(2), 15, 2));
  out("Calculate secant modulus (1/0=Y/N)......... =" + fI(nearest(C(3)), 5));
  out("Orthotropic Direction (1/prinzipal,2/user). =" + fI(nearest(C(4)), 5));
  out("Angle of Ortho.axis to r-axis of element... =" + fF(C(5), 15, 2));
  out("Shear stresses permited (1/0=Y/N).......... =" + fI(nearest(C(6)), 5));
  out("sig_p_max ................................. =" + fF(C(7), 15, 2));
  out("sig_p_min.................................. =" + fF(C(8), 15, 2));
  auto table = [&](int base) {
    out("");
    out("");
    out("    Point          Stress         Epsilon");
    out("");
    points(c, base + 9, C(base + 1), room);
  };
  table(0);
  const char* title[2] = {"    Direction 2 ", "    Direction 12 "};
  for (int d = 1; d <= 2; ++d) {
    const int base = d * b;
    for (int i = 0; i < 3; ++i) out("");
    out(title[d - 1]);
    out("");
    out("Number of points ...........................=" + fI(nearest(C(base + 1)), 5));
    out("Initial modul of elasticity................ =" + fF(C(base + 2), 15, 2));
    out("Calculate secant modulus (1/0=Y/N)......... =" + fI(nearest(C(base + 3)), 5));
    if (d == 1) {
      out("dummy...................................... =" + fF(C(base + 4), 15, 3));
      out("alfa - emodulus  reduction factor.......... =" + fF(C(base + 5), 15, 5));
      out("beta - gmodulus  reduction factor.......... =" + fF(C(base + 6), 15, 5));
      out("sig_n_max ................................. =" + fF(C(base + 7), 15, 2));
      out("sig_n_min.................................. =" + fF(C(base + 8), 15, 2));
    } else {
      out("Check failure criteria (0/1/2/3=N/type).... =" + fI(nearest(C(base + 4)), 5));
      out("Friction coefficient....................... =" + fF(C(base + 5), 15, 3));
      out("Cohaesion.................................. =" + fF(C(base + 6), 15, 3));
      out("k_sf normal/paralle join strength ratio.... =" + fF(C(base + 7), 15, 2));
      out("2h/l brike height/length ration............ =" + fF(C(base + 8), 15, 2));
    }
    table(base);
  }
}

}  // namespace

int MATRT2(int set, const double* c) {
  detail::trace("<MEMBRANE> MATRT2");
  const int nc = el.npar[9];
  switch (el.npar[7]) {
    case 1: standard(set, kModel1, c, 1, nc); break;
    case 2:
      standard(set, kModel2, c, 1, nc);
      if (nc > 16)
        standard(set, std::vector<Item>(kModel2.begin(), kModel2.begin() + std::min(8, nc - 16)), c, 17, nc);
      break;
    case 3: case 4: case 10: standard(set, kConcrete, c, 1, nc); break;
    case 5: standard(set, kModel5, c, 1, nc); break;
    case 6:
      head(set);
      out("    C o n c r e t e");
      lines(kModel6, c, 1, nc);
      out("");
      out("");
      out("");
      out("    R e i n f o r c e m e n t");
      lines(kModel5, c, 8, nc);
      for (int i = 0; i < 3; ++i) out("");
      break;
    case 7:
      head(set);
      lines(kModel7, c, 1, nc);
      if (nc > 16) {
        out("");
        lines(kModel7b, c, 17, nc);
      }
      for (int i = 0; i < 3; ++i) out("");
      break;
    case 9: model9(set, c); break;
    case 12: standard(set, kModel12, c, 1, nc); break;
    case 13:
      head(set);
      lines(kModel13, c, 1, nc);
      points(c, 16, c[12], (nc - 15) / 2);
      for (int i = 0; i < 3; ++i) out("");
      break;
    case 14: standard(set, kModel14, c, 1, nc); break;
    case 15: standard(set, kModel15, c, 1, nc); break;
    case 16: standard(set, kModel16, c, 1, nc); break;
    case 17: standard(set, kModel17, c, 1, nc); break;
    default: break;
  }
  return 0;
}
