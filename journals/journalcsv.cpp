#include "journalcsv.h"
