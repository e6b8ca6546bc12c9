#include "concfile.h"
