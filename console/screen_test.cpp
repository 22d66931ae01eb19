#include "console/screen.h"
#include <gtest/gtest.h>
TEST(Screen, Placeholder) { TextScreen s; EXPECT_EQ(s.width(), 80); }
