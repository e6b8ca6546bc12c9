#include "globalsettings.h"
