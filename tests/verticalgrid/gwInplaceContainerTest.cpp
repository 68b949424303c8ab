// The editing control: its update protocol, containers, notices and the
// input it hands to its controller.

#include <gtest/gtest.h>

#include "data/gwDataNotices.h"
#include "data/gwDataStrs.h"
#include "editors/gwMemo.h"
#include "gwInplaceTestFixture.h"
#include "platform/controls/Actions.h"
#include "platform/windows/MessageBoxes.h"
#include "platform/windows/WinMessages.h"

namespace {

using gwEditingControlTest = gwInplaceControlTest;

TEST_F(gwEditingControlTest, NestedUpdatesCalculateAndFinishOnce) {
  Control->AddItem();
  const Integer Calculations = Control->Calculations;
  const Integer Updates = Control->Updates;
  Control->BeginUpdate();
  Control->BeginUpdate();
  Control->LayoutChanged();
  Control->EndUpdate();
  EXPECT_EQ(Control->Calculations, Calculations);
  EXPECT_EQ(Control->Updates, Updates);
  Control->EndUpdate();
  EXPECT_EQ(Control->Calculations, Calculations + 1);
  EXPECT_EQ(Control->Updates, Updates + 1);
}

TEST_F(gwEditingControlTest, LayoutChangeWithoutWindowOnlyMarksTheViewInfo) {
  auto* Loose = new TTestRecordsControl(Form);
  Loose->LayoutChanged();
  EXPECT_EQ(Loose->Calculations, 0);
  EXPECT_TRUE(Loose->ViewInfo()->NeedsCalculation());
  Loose->SetParent(Form);
  Loose->HandleNeeded();
  Process();
  EXPECT_GE(Loose->Calculations, 1);
  EXPECT_FALSE(Loose->ViewInfo()->NeedsCalculation());
}

TEST_F(gwEditingControlTest, ItemIndexesFollowTheContainerList) {
  TgwCustomInplaceEditContainer* First = Control->AddItem();
  TgwCustomInplaceEditContainer* Second = Control->AddItem();
  EXPECT_EQ(First->ItemIndex(), 0);
  EXPECT_EQ(Second->ItemIndex(), 1);
  delete First;
  EXPECT_EQ(Control->ContainerCount(), 1);
  EXPECT_EQ(Second->ItemIndex(), 0);
  EXPECT_EQ(Control->DataController()->GetItemObject(0), Second);
}

// A container the data controller refuses leaves the list as it was: the
// next container still reads and writes its own data-controller item.
TEST_F(gwEditingControlTest, RefusedContainerLeavesTheControlAsBefore) {
  TgwCustomInplaceEditContainer* First = Control->AddItem();
  try {
    Control->AddContainer(First);
    FAIL() << "a container linked twice was taken";
  } catch (const EgwInvalidDataControllerOperation& E) {
    EXPECT_EQ(E.Message(), LoadResString(&sgwItemAlreadyExists));
  }
  EXPECT_EQ(Control->ContainerCount(), 1);
  EXPECT_EQ(First->ItemIndex(), 0);
  TgwCustomInplaceEditContainer* Second = Control->AddItem();
  EXPECT_EQ(Second->ItemIndex(), 1);
  Control->SetRecordCount(1);
  Second->SetRecordValue(0, "second");
  First->SetRecordValue(0, "first");
  Variant Value;
  Second->GetRecordValue(0, Value);
  EXPECT_EQ(VarToStr(Value), "second");
}

TEST_F(gwEditingControlTest, DataChangeRelaysOutOnlyWhenAHeightChanges) {
  Control->OptionsView()->SetCellAutoHeight(true);
  TgwCustomInplaceEditContainer* Item = Control->AddItem(ClassOf<TgwMemoProperties>());
  Control->SetRecordCount(2);
  Control->DataController()->FocusRecord(0);
  Item->SetRecordValue(0, "one");
  Process();
  const Integer Calculations = Control->Calculations;
  Item->SetRecordValue(0, "two");
  Process();
  EXPECT_EQ(Control->Calculations, Calculations);
  Item->SetRecordValue(0, "three\r\nlines\r\nhigh");
  Process();
  EXPECT_GT(Control->Calculations, Calculations);
}

TEST_F(gwEditingControlTest, FocusedRecordNoticeGivesPreviousThenNew) {
  Control->AddItem();
  Control->SetRecordCount(3);
  Control->DataController()->FocusRecord(0);
  Control->RecordsController()->FocusChanges.clear();
  Control->DataController()->FocusRecord(2);
  ASSERT_FALSE(Control->RecordsController()->FocusChanges.empty());
  EXPECT_EQ(Control->RecordsController()->FocusChanges.back(), std::make_pair(0, 2));
}

TEST_F(gwEditingControlTest, EscFlagsTheDragCancelOnlyWhileHandled) {
  Control->SetFocus();
  Process();
  Headless::PressKey(VK_ESCAPE);
  Headless::PressKey('A');
  Process();
  EXPECT_EQ(Control->RecordsController()->DragCancelSeen, (std::vector<bool>{true, false}));
  EXPECT_FALSE(Control->Controller()->DragCancel());
}

TEST_F(gwEditingControlTest, ActionsTheControlDeclinesGoToTheDataController) {
  TAction Action(Form);
  EXPECT_TRUE(Control->ExecuteAction(&Action));
  EXPECT_TRUE(Control->UpdateAction(&Action));
  EXPECT_EQ(Control->RecordsData()->Performed, std::vector<TObject*>{&Action});
  EXPECT_EQ(Control->RecordsData()->Checked, std::vector<TObject*>{&Action});
}

TEST_F(gwEditingControlTest, ClampAndChoose) {
  struct TCase {
    Integer Value, Min, Max, Clamped;
    bool Inside;
  };
  for (const TCase& C : {TCase{5, 1, 10, 5, true}, TCase{0, 1, 10, 1, false},
                         TCase{11, 1, 10, 10, false}, TCase{10, 1, 10, 10, true}}) {
    Integer Value = C.Value;
    EXPECT_EQ(gwClampToRange(Value, C.Min, C.Max), C.Inside) << C.Value;
    EXPECT_EQ(Value, C.Clamped) << C.Value;
    EXPECT_EQ(gwInRange(C.Value, C.Min, C.Max), C.Inside) << C.Value;
  }
  EXPECT_EQ(gwChooseInt(true, 1, 2), 1);
  EXPECT_EQ(gwChooseInt(false, 1, 2), 2);
}

TEST_F(gwEditingControlTest, ConfirmOkCancelAsksWithQuestionBox) {
  Headless::AnswerMessageBox(IDOK);
  EXPECT_TRUE(gwConfirmOkCancel("Delete record?", "Confirm"));
  Headless::AnswerMessageBox(IDCANCEL);
  EXPECT_FALSE(gwConfirmOkCancel("Delete record?", "Confirm"));
}

} // namespace
