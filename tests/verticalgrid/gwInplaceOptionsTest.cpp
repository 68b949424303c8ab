// The editing control's and the vertical grid's options: defaults, limits,
// reactions, copying, and the form description.

#include <gtest/gtest.h>

#include "gwInplaceTestFixture.h"
#include "platform/classes/FormText.h"
#include "platform/controls/ControlMessages.h"
#include "platform/windows/WinMessages.h"

namespace {

using gwGridOptionsTest = gwInplaceControlTestOf<TTestGridOptionsControl>;
using gwControlOptionsTest = gwInplaceControlTest;

TEST_F(gwControlOptionsTest, Defaults) {
  TgwControlOptionsBehavior* Behavior = Control->OptionsBehavior();
  EXPECT_FALSE(Behavior->AlwaysShowEditor());
  EXPECT_FALSE(Behavior->CellHints());
  EXPECT_FALSE(Behavior->DragImage());
  EXPECT_FALSE(Behavior->FocusCellOnCycle());
  EXPECT_FALSE(Behavior->FocusFirstCellOnNewRecord());
  EXPECT_FALSE(Behavior->GoToNextCellOnEnter());
  EXPECT_FALSE(Behavior->GoToNextCellOnTab());
  EXPECT_TRUE(Behavior->ImmediateEditor());
  EXPECT_FALSE(Behavior->IncSearch());
  EXPECT_EQ(Behavior->IncSearchItem(), nullptr);
  EXPECT_TRUE(Control->OptionsData()->CancelOnExit());
  EXPECT_TRUE(Control->OptionsData()->Editing());
  TgwControlOptionsView* View = Control->OptionsView();
  EXPECT_FALSE(View->CellAutoHeight());
  EXPECT_FALSE(View->CellEndEllipsis());
  EXPECT_EQ(View->CellTextMaxLineCount(), 0);
  EXPECT_EQ(View->ScrollBars(), ssBoth);
  EXPECT_EQ(View->ShowEditButtons(), ecsbNever);
}

// The calculators' settings leave the defaults they do not name.
TEST_F(gwGridOptionsTest, GridDefaultsAndTheCalculatorsSettings) {
  auto* View = static_cast<TgwvgMultiRecordsOptionsView*>(Control->OptionsView());
  auto* Data = static_cast<TgwvgMultiRecordsOptionsData*>(Control->OptionsData());
  auto* Behavior = static_cast<TgwvgMultiRecordsOptionsBehavior*>(Control->OptionsBehavior());
  EXPECT_TRUE(Behavior->CellHints());
  EXPECT_TRUE(Behavior->BandSizing());
  EXPECT_TRUE(Behavior->HeaderSizing());
  EXPECT_FALSE(Behavior->RowSizing());
  EXPECT_TRUE(Behavior->RowTracking());
  EXPECT_TRUE(Behavior->AllowChangeRecord());
  EXPECT_TRUE(View->AutoScaleBands());
  EXPECT_EQ(View->BandsInterval(), 2);
  EXPECT_FALSE(View->CategoryExplorerStyle());
  EXPECT_EQ(View->GridLines(), vglBoth);
  EXPECT_EQ(View->PaintStyle(), psdotNet);
  EXPECT_EQ(View->RowHeaderMinWidth(), 24);
  EXPECT_EQ(View->RowHeaderWidth(), 100);
  EXPECT_EQ(View->RowHeight(), -1);
  EXPECT_TRUE(View->ShowButtons());
  EXPECT_FALSE(View->ShowEmptyRowImage());
  EXPECT_TRUE(View->ShowHeaders());
  EXPECT_EQ(View->ValueMinWidth(), 40);
  EXPECT_EQ(View->ValueWidth(), 100);
  EXPECT_EQ(View->RecordsInterval(), 0);
  EXPECT_TRUE(Data->Appending() && Data->Deleting() && Data->DeletingConfirmation() &&
              Data->Inserting());

  View->SetRowHeaderWidth(160);
  Data->SetCancelOnExit(false);
  Data->SetAppending(false);
  Data->SetDeleting(false);
  Data->SetDeletingConfirmation(false);
  Data->SetInserting(false);
  EXPECT_EQ(View->RowHeaderWidth(), 160);
  EXPECT_TRUE(Behavior->ImmediateEditor());
  EXPECT_TRUE(Behavior->CellHints());
}

TEST_F(gwGridOptionsTest, ClassicPaintStyleTurnsAnUnsetAlwaysShowEditorOn) {
  auto* View = static_cast<TgwvgOptionsView*>(Control->OptionsView());
  TgwControlOptionsBehavior* Behavior = Control->OptionsBehavior();
  EXPECT_FALSE(Behavior->AlwaysShowEditor());
  EXPECT_EQ(View->GridLineColor(), clBtnFace);
  const Integer OldViewInfo = Control->RecordsViewInfo()->Generation;
  View->SetPaintStyle(psClassic);
  EXPECT_NE(Control->RecordsViewInfo()->Generation, OldViewInfo);
  EXPECT_TRUE(Behavior->AlwaysShowEditor());
  EXPECT_EQ(View->GridLineColor(), clBtnShadow);
  // Once set, it stays what was set; a set colour stays too.
  Behavior->SetAlwaysShowEditor(false);
  View->SetGridLineColor(clRed);
  View->SetPaintStyle(psdotNet);
  View->SetPaintStyle(psClassic);
  EXPECT_FALSE(Behavior->AlwaysShowEditor());
  EXPECT_EQ(View->GridLineColor(), clRed);
  static_cast<TgwvgOptionsBehavior*>(Behavior)->RestoreDefaults();
  View->RestoreDefaults();
  EXPECT_TRUE(Behavior->AlwaysShowEditor());
  EXPECT_EQ(View->GridLineColor(), clBtnShadow);
}

TEST_F(gwGridOptionsTest, SizesAreClamped) {
  auto* View = static_cast<TgwvgMultiRecordsOptionsView*>(Control->OptionsView());
  struct TCase {
    void (TgwvgMultiRecordsOptionsView::*Set)(Integer);
    Integer (TgwvgOptionsView::*Get)() const;
    Integer Given, Stored;
  };
  const TCase Cases[] = {
      {&TgwvgOptionsView::SetRowHeaderWidth, &TgwvgOptionsView::RowHeaderWidth, 10, 24},
      {&TgwvgOptionsView::SetValueMinWidth, &TgwvgOptionsView::ValueMinWidth, 5, 20},
      {&TgwvgOptionsView::SetValueWidth, &TgwvgOptionsView::ValueWidth, 3, 20},
      {&TgwvgOptionsView::SetRowHeight, &TgwvgOptionsView::RowHeight, -7, -1},
      {&TgwvgOptionsView::SetBandsInterval, &TgwvgOptionsView::BandsInterval, -3, 0},
      {&TgwvgOptionsView::SetRowHeaderMinWidth, &TgwvgOptionsView::RowHeaderMinWidth, -5, 0},
  };
  for (const TCase& C : Cases) {
    (View->*C.Set)(C.Given);
    EXPECT_EQ((View->*C.Get)(), C.Stored) << C.Given;
  }
  View->SetRecordsInterval(-1);
  EXPECT_EQ(View->RecordsInterval(), 0);
  // A larger minimum raises the width it limits.
  View->SetRowHeaderWidth(30);
  View->SetRowHeaderMinWidth(50);
  EXPECT_EQ(View->RowHeaderWidth(), 50);
}

TEST_F(gwControlOptionsTest, GoToNextCellOnTabTakesTabFromTheDialog) {
  Control->HandleNeeded();
  auto DialogCode = [&] { return SendMessage(Control->Handle(), WM_GETDLGCODE, 0, 0); };
  EXPECT_EQ(DialogCode() & DLGC_WANTTAB, 0);
  EXPECT_NE(DialogCode() & DLGC_WANTARROWS, 0);
  Control->OptionsBehavior()->SetGoToNextCellOnTab(true);
  EXPECT_NE(DialogCode() & DLGC_WANTTAB, 0);
  Control->OptionsBehavior()->SetGoToNextCellOnTab(false);
  EXPECT_EQ(DialogCode() & DLGC_WANTTAB, 0);
}

TEST_F(gwControlOptionsTest, ViewChangesLayTheControlOut) {
  const Integer Calculations = Control->Calculations;
  Control->OptionsView()->SetCellTextMaxLineCount(2);
  Control->OptionsView()->SetShowEditButtons(ecsbAlways);
  EXPECT_EQ(Control->Calculations, Calculations + 2);
  Control->OptionsView()->SetScrollBars(ssVertical);
  EXPECT_EQ(Control->ScrollBarsMode(), ssVertical);
}

// Every class copies what it declares; a form description read back
// writes the same.
TEST_F(gwGridOptionsTest, AssignAndFormDescriptionRoundTrip) {
  auto* Behavior = static_cast<TgwvgMultiRecordsOptionsBehavior*>(Control->OptionsBehavior());
  auto* Data = static_cast<TgwvgMultiRecordsOptionsData*>(Control->OptionsData());
  auto* View = static_cast<TgwvgMultiRecordsOptionsView*>(Control->OptionsView());
  Behavior->SetAlwaysShowEditor(true);
  Behavior->SetCellHints(false);
  Behavior->SetGoToNextCellOnEnter(true);
  Behavior->SetGoToNextCellOnTab(true);
  Behavior->SetImmediateEditor(false);
  Behavior->SetFocusFirstCellOnNewRecord(true);
  Behavior->SetRowSizing(true);
  Behavior->SetBandSizing(false);
  Behavior->SetAllowChangeRecord(false);
  Data->SetCancelOnExit(false);
  Data->SetEditing(false);
  Data->SetAppending(false);
  Data->SetDeletingConfirmation(false);
  View->SetCellAutoHeight(true);
  View->SetCellTextMaxLineCount(3);
  View->SetShowEditButtons(ecsbFocused);
  View->SetPaintStyle(psClassic);
  View->SetGridLineColor(clRed);
  View->SetRowHeaderWidth(160);
  View->SetValueMinWidth(60);
  View->SetValueWidth(120);
  View->SetGridLines(vglHorizontal);
  View->SetShowHeaders(false);
  View->SetRecordsInterval(4);

  auto* Copy = NewChild<TTestGridOptionsControl>(Form, {10, 320, 410, 390});
  Copy->SetOptionsBehavior(Behavior);
  Copy->SetOptionsData(Data);
  Copy->SetOptionsView(View);
  auto* CopyView = static_cast<TgwvgMultiRecordsOptionsView*>(Copy->OptionsView());
  EXPECT_TRUE(Copy->OptionsBehavior()->AlwaysShowEditor());
  EXPECT_FALSE(Copy->OptionsBehavior()->ImmediateEditor());
  EXPECT_FALSE(
      static_cast<TgwvgMultiRecordsOptionsBehavior*>(Copy->OptionsBehavior())->AllowChangeRecord());
  EXPECT_FALSE(Copy->OptionsData()->Editing());
  EXPECT_EQ(CopyView->PaintStyle(), psClassic);
  EXPECT_EQ(CopyView->GridLineColor(), clRed);
  EXPECT_EQ(CopyView->RowHeaderWidth(), 160);
  EXPECT_EQ(CopyView->RecordsInterval(), 4);
  EXPECT_EQ(CopyView->ShowEditButtons(), ecsbFocused);

  Control->SetName("Grid");
  const String Text = WriteComponentToText(Control);
  EXPECT_NE(Text.find("RecordsInterval = 4"), String::npos) << Text;
  TTestGridOptionsControl Read(nullptr);
  ReadComponentFromText(Text, &Read);
  // A control without a parent has no place in a tab order.
  Read.SetParent(Form);
  Read.SetTabOrder(Control->TabOrder());
  EXPECT_EQ(WriteComponentToText(&Read), Text);
  Read.SetParent(nullptr);
}

} // namespace
