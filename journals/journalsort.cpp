#include "journalsort.h"
