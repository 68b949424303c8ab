#include "gwFilterFixture.h"
#include "platform/classes/TypInfo.h"

GW_DEFINE_CLASS(TTestField) {}
GW_DEFINE_CLASS(TTestCondition) {}
GW_DEFINE_CLASS(TTestCriteria) {}
