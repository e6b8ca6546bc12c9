#include "concset.h"
