// The four FE words that the frame analysis shares with the FE input: the
// model kind of the plan, the design code of the FE model, the equation
// solver and the load-case mode of the solver settings. They live on the
// ground floor because frame/ lies below fe/ in the layers and both write
// them; fe/fe_globals.* binds them to their plan header words with the rest
// of the FE globals.
#pragma once
#include <cstdint>

struct FE_MODELL_t {
  // -1 undefined, 0 plate, 1 membrane, 2 plane frame.
  std::int64_t FE_MODELLART = -1;
  // Design code of the FE model, 1 to 4 as the RC code values count them.
  std::int64_t FE_NORM = 3;
  // 1 "Skyline_Gauss", 2 "out_of_core", 3 "Skyline_Cholesky".
  std::int64_t FE_ISOLVER = 1;
  // 0 load cases as entered, 1 all loads in load case 1.
  std::int64_t FE_LASTFALL_MODUS = 0;
};
extern FE_MODELL_t FE_MODELL;
