// The member design after a solver run: steel and timber members get the
// utilisations of their normal and shear stresses, reinforced-concrete
// members the required longitudinal reinforcement, the cracked stiffnesses
// of the next stiffness pass and the shear design. The results go into rows
// 31-33 of each member's result record:
//   31 concrete: 1/7 top and 4/10 bottom reinforcement (cm2), 2/8 and 5/11
//      smallest and largest EI (MNm2), 3/9 and 6/12 smallest and largest EA
//      (MN), the four negative when the end is cracked;
//   32 concrete: 1/7 shear reinforcement (cm2/m), 2/8 resistance without
//      shear reinforcement (kN), 3/9 strut angle, 4/10 strut resistance;
//   33 steel and timber: 1/7 and 4/10 smallest and largest utilisation at
//      the top fibre, 2/8 and 5/11 at the bottom fibre, 3/9 and 6/12 shear.
#pragma once
#include <cstdint>

// Designs every member of the model; 0 done, 1 a member could not be read
// or stored, a stiffness case failed or a timber fire design found no
// charred section (with a message naming the member).
int RA_BEMESSUNG();
