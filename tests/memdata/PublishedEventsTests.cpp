// The table publishes the platform's dataset events through the dataset
// itself: a form description binds each by name.

#include <gtest/gtest.h>

#include "memdata/zbmdaset.h"
#include "platform/classes/TypInfo.h"

TEST(TablePublishing, EveryDatasetEventIsAPublishedMethodProperty) {
  const char* const Events[] = {"BeforeOpen",   "AfterOpen",     "BeforeClose",  "AfterClose",
                                "BeforeInsert", "AfterInsert",   "BeforeEdit",   "AfterEdit",
                                "BeforePost",   "AfterPost",     "BeforeCancel", "AfterCancel",
                                "BeforeDelete", "AfterDelete",   "BeforeScroll", "AfterScroll",
                                "OnCalcFields", "OnDeleteError", "OnEditError",  "OnNewRecord",
                                "OnPostError",  "OnFilterRecord"};
  TzbMemData Table(nullptr);
  for (const char* Name : Events) {
    SCOPED_TRACE(Name);
    const TPropInfo* Prop = GetPropInfo(&Table, Name);
    ASSERT_NE(Prop, nullptr);
    EXPECT_EQ(Prop->Kind(), tkMethod);
  }
  // Set through the property table, read back through the typed accessor.
  struct THandler : TObject {
    void Opened(TDataSet*) {}
  } Handler;
  const TDataSetNotifyEvent Opened(&Handler, &THandler::Opened);
  GetPropInfo(&Table, "AfterOpen")->SetMethod(&Table, Opened.Method());
  EXPECT_TRUE(Table.AfterOpen() == Opened);
}
