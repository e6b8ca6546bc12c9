#include "journal.h"

#include <gtest/gtest.h>

TEST(Journal, Placeholder)
{
    SUCCEED();
}
