#include "graphics/gks.h"
#include "gks.h"
#include "dialogue/haken.h"
#include <QPainter>
