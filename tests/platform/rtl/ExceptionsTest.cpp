#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"

TEST(Exceptions, KeepMessageAndFamily) {
  try {
    throw EReadError("Stream read error");
  } catch (const EStreamError& e) {
    EXPECT_EQ(e.Message(), "Stream read error");
    EXPECT_STREQ(e.what(), "Stream read error");
  }
  EXPECT_THROW(Abort(), EAbort);
}
