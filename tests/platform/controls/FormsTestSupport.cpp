#include "FormsTestSupport.h"

#include "platform/classes/TypInfo.h"

GW_DEFINE_CLASS(TTestPanel) {}
GW_DEFINE_CLASS(TTestShape) {}
