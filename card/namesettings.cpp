#include "namesettings.h"
