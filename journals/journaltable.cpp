#include "journaltable.h"
