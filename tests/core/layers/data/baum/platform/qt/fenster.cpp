#include <QWidget>
#include "platform/raster.h"
#include "core/system/tab.h"
