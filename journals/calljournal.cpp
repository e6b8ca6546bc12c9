#include "calljournal.h"
