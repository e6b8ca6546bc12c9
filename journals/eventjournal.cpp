#include "eventjournal.h"
