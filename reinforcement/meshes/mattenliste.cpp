#include "reinforcement/meshes/mattenliste.h"

namespace kmatten {
MattenlisteDienste MATTENLISTE;
}
