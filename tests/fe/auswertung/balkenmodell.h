// The simply supported beam of 6 m in 4 members as solver input and
// date-stamp file, laid out as the program writes them: nodes at 1.5 m
// along x, held at the ends (the first also along x and about x), a
// uniform member load along local z in load case 1. The solver's beams
// take one interval (two stations) per member.
#pragma once
#include <cstdio>
#include <string>

namespace awbalken {

// The solver input with the member load q (kN/m along local z).
inline std::string slm(double q) {
  std::string s =
      " ; CODE : 14 12  2026   17 30  5 12\n"
      " ; modex     : 1\n ; opt_band  : 1\n ; nproto    : 0\n ; plot_graf : 0\n ; n_hed     : 1\n"
      " \" Balken\"\n ;\n ;\n"
      " ; ISTADY   0 = lineare Statik : 0\n ; ITERATION : 0\n ; NONLIN_K : 0\n ; lin. Anteil : 0\n ;\n"
      " ; numnp, Anzahl der Knoten :     5\n ; numeg, Anzahl der Elementgruppen :     1\n"
      " ; nlstep, Anzahl der Lastfaelle :     1\n ; MAXNDF: 6\n ; Richtg_vorz     ux   uy   uz   Ix   Iy   Iz\n"
      "                  1.0  1.0  1.0  1.0  1.0  1.0\n"
      " ; isys:     3 ; nrefsm: 2\n ; nprdis: 1    ;pr_disp: 0    ; pr_nsteps : 0\n ; id_disp(): 1  2  3\n"
      " ; isolver:  1\n ; epse: 0.0001    ;epsf: 100.0\n ; ftol: 0.00002   ;dtol: 0.0003\n"
      " ; iteration method: 4  ;line search: 0   ;update: 20\n ; max updates: 30 ;condmx: 1.e7\n ; itemax: 5\n"
      " ; STOL convergenz tolerance:  0.25\n ;\n"
      " ; nlhistory:     1   ;nload:     0  ;eload:     1\n ; dispcontrol: 0     ;ncondisp: 0\n ; time_flag : 0\n"
      " ; KNOTENKOORDINATEN\n";
  const char* codes[5] = {"   -1   -1   -1   -1    0    0", "    0    0    0    0    0    0",
                          "    0    0    0    0    0    0", "    0    0    0    0    0    0",
                          "    0   -1   -1    0    0    0"};
  for (int k = 0; k < 5; ++k) {
    char z[120];
    std::snprintf(z, sizeof z, "%5d%s%10.3f%10.3f%10.3f\n", k + 1, codes[k], 1.5 * k, 0.0, 0.0);
    s += z;
  }
  s += " ; nsupp_rot : 0\n ;\n ; Keine doppelten Knoten : 0\n ;\n ; KNOTENLASTEN\n ;\n"
       " ; Nummer der Lastgeschichte :     1\n ; Lasttyp, 1 = Kraefte :     1\n ; ReadFile : 0\n"
       " ; Lastfaktor(en) :       1.00\n ;\n"
       " ; BTHII Elemente : 12     ; nume :     4 ; nummat :     1 ; itype : 0 ; mxnods : 2\n"
       " ; dummy : 0 ; model : 1 ; indnl : 0 ; dummy : 0 ; dummy : 0\n"
       " ; pr_group : 0 ; neloads : 4 ; dummy : 0 ; nteil : 1 ; direcf : 0 \n"
       " ; pr_group_mom : 1 ; dummy : 0 ; dummy : 0 ; dummy : 0 ; dummy : 0 \n 1 2 3 4 5 6\n"
       "      1    30000000.    12500000.     0.150   0.3125E-02   0.1125E-02   0.2800E-02\n";
  for (int e = 1; e <= 4; ++e)
    s += "      " + std::to_string(e) + "      1  1 1 1 1 1 1 1 1 1 1 1 1      " + std::to_string(e) + "      " +
         std::to_string(e + 1) + "      0.0   0.30000 0.50000\n";
  for (int e = 1; e <= 4; ++e) {
    char z[120];
    std::snprintf(z, sizeof z, " ; Element :     %d    1    2  0    3  %.1f  %.1f\n", e, q, q);
    s += z;
  }
  return s;
}

// The date-stamp file: the stamp and the design lines of the 4 members.
inline std::string slmz() {
  std::string s = " ; CODE : 14 12  2026   17 30  5 12\n ; BTHII Elemente : 12  ; nume : 4\n ; TQuerschnittswerte\n";
  for (int e = 1; e <= 4; ++e)
    s += " " + std::to_string(e) + "\n 0.3 0 0 0.5 0 0 0 0 0 0 1 0 0 0 0.15 0 0.05 0.05 0 4 1 0.25\n";
  return s;
}

}  // namespace awbalken
