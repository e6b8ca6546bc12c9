#include "sensorsettings.h"
