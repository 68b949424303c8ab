// A layout pass takes a container's properties, options and look once for
// all its cells: every cell and every pixel must come out as when each cell
// lays itself out alone.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editors/framework/gwSpinEdit.h"
#include "editors/framework/gwTextEdit.h"
#include "editors/gwButtonEdit.h"
#include "gwInplaceTestFixture.h"
#include "platform/windows/HeadlessTesting.h"

namespace {

constexpr Integer Records = 5;
constexpr Integer Items = 3;

class gwInplaceColumnPassTest : public gwInplaceControlTest {
protected:
  // The control laid out by column, and the same one cell by cell.
  TTestRecordsControl* Mine = nullptr;
  TTestRecordsControl* Alone = nullptr;

  void SetUp() override {
    gwInplaceControlTest::SetUp();
    Control->SetVisible(false);
  }

  // Both controls made alike: items, records and values, then ASetUp.
  void Prepare(const std::function<void(TTestRecordsControl*)>& ASetUp,
               TgwCustomEditPropertiesClass AClass) {
    Mine = NewChild<TTestRecordsControl>(Form, {10, 10, 300, 180});
    Alone = NewChild<TTestRecordsControl>(Form, {10, 200, 300, 370});
    Alone->RecordsViewInfo()->CellsCalculateAlone = true;
    const char* Texts[] = {"Row", "\xD0\x81\xD0\xB6 42", "",
                           "a text far longer than the cell is wide", "7"};
    for (TTestRecordsControl* Each : {Mine, Alone}) {
      for (Integer I = 0; I < Items; ++I)
        Each->AddItem(AClass);
      Each->SetRecordCount(Records);
      for (Integer R = 0; R < Records; ++R)
        for (Integer I = 0; I < Items; ++I)
          Each->Containers(I)->SetRecordValue(R, String(Texts[(R + I) % 5]) + (I ? "" : "."));
      ASetUp(Each);
      Each->LayoutChanged();
    }
    Process();
  }
  void Discard() {
    delete Mine;
    delete Alone;
    Process();
  }

  TTestRecordCell* Cell(TTestRecordsControl* AControl, Integer R, Integer I) const {
    return AControl->RecordsViewInfo()->Cell(R, I);
  }

  void ExpectSameAsAlone(bool AByColumn) {
    for (Integer R = 0; R < Records; ++R)
      for (Integer I = 0; I < Items; ++I) {
        SCOPED_TRACE(std::to_string(R) + ":" + std::to_string(I));
        TTestRecordCell* Ours = Cell(Mine, R, I);
        TTestRecordCell* Theirs = Cell(Alone, R, I);
        ASSERT_TRUE(Ours && Theirs);
        EXPECT_EQ(Ours->SelfCalculations == 0, AByColumn && !Ours->Alone);
        EXPECT_GT(Theirs->SelfCalculations, 0);
        EXPECT_EQ(VarToStr(Ours->Value()), VarToStr(Theirs->Value()));
        EXPECT_EQ(Ours->Properties() == Cell(Mine, 0, I)->Properties(),
                  Theirs->Properties() == Cell(Alone, 0, I)->Properties());
        EXPECT_EQ(Ours->CellHeight(), Theirs->CellHeight());
        EXPECT_EQ(Ours->EditRect(), Theirs->EditRect());
        EXPECT_EQ(Ours->ViewParams().Color, Theirs->ViewParams().Color);
        EXPECT_EQ(Ours->ViewParams().TextColor, Theirs->ViewParams().TextColor);
        auto* MineText = dynamic_cast<TgwCustomTextEditViewInfo*>(Ours->EditViewInfo());
        auto* TheirText = dynamic_cast<TgwCustomTextEditViewInfo*>(Theirs->EditViewInfo());
        ASSERT_EQ(MineText != nullptr, TheirText != nullptr);
        if (MineText) {
          EXPECT_EQ(MineText->Text, TheirText->Text);
          EXPECT_EQ(MineText->TextRect, TheirText->TextRect);
        }
      }
    Integer Differ = 0;
    for (Integer Y = 0; Y < Mine->Height(); ++Y)
      for (Integer X = 0; X < Mine->Width(); ++X)
        if (Headless::WindowPixel(Mine->Handle(), X, Y) !=
            Headless::WindowPixel(Alone->Handle(), X, Y))
          ++Differ;
    EXPECT_EQ(Differ, 0);
  }
};

struct TCase {
  const char* Name;
  TgwCustomEditPropertiesClass Class;
  std::function<void(TTestRecordsControl*)> SetUp;
  bool ByColumn; // the column pass applies (else cell by cell)
};

TEST_F(gwInplaceColumnPassTest, EveryCellAndPixelAsWhenEachCellLaysItselfOut) {
  static TgwStyle Background(nullptr);
  Background.SetColor(clYellow);
  Background.SetTextColor(clNavy);
  static TgwSpinEditProperties Spin(nullptr);
  struct THandler {
    void Get(TObject*, Integer ARecord, TgwCustomEditProperties*& AProperties) {
      AProperties = ARecord % 2 ? &Spin : nullptr;
    }
  };
  static THandler Handler;
  auto FocusSecondCell = [](TTestRecordsControl* C) {
    C->DataController()->FocusRecord(1);
    C->Containers(1)->SetFocused(true);
  };
  const TCase Cases[] = {
      {"texts sharing the value type's properties", nullptr, [](TTestRecordsControl*) {}, true},
      {"buttons on the focused cell", ClassOf<TgwButtonEditProperties>(),
       [&](TTestRecordsControl* C) {
         C->OptionsView()->SetShowEditButtons(ecsbFocused);
         FocusSecondCell(C);
       },
       true},
      {"buttons on every cell but one item's", ClassOf<TgwButtonEditProperties>(),
       [](TTestRecordsControl* C) {
         C->OptionsView()->SetShowEditButtons(ecsbAlways);
         C->Containers(2)->Options()->SetShowEditButtons(eisbNever);
       },
       true},
      {"incremental search on the focused item", nullptr,
       [&](TTestRecordsControl* C) {
         C->OptionsBehavior()->SetIncSearch(true);
         FocusSecondCell(C);
       },
       true},
      {"one line ending in an ellipsis", nullptr,
       [](TTestRecordsControl* C) {
         C->OptionsView()->SetCellEndEllipsis(true);
         C->OptionsView()->SetCellTextMaxLineCount(1);
       },
       true},
      {"a background style", nullptr,
       [](TTestRecordsControl* C) { C->Styles()->SetBackground(&Background); }, true},
      {"a record's own properties", nullptr,
       [](TTestRecordsControl* C) {
         for (Integer I = 0; I < Items; ++I)
           C->Containers(I)->SetOnGetEditProperties(
               TgwGetEditPropertiesEvent(&Handler, &THandler::Get));
       },
       false},
      {"measured heights", nullptr,
       [](TTestRecordsControl* C) { C->OptionsView()->SetCellAutoHeight(true); }, false},
      {"some cells alone among the column's", nullptr,
       [](TTestRecordsControl* C) {
         if (C->RecordsViewInfo()->CellsCalculateAlone) return;
         C->LayoutChanged();
         C->RecordsViewInfo()->Cell(1, 1)->Alone = true;
         C->RecordsViewInfo()->Cell(3, 0)->Alone = true;
       },
       true},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Prepare(Case.SetUp, Case.Class);
    // A second pass, over the cells the first made.
    for (TTestRecordsControl* Each : {Mine, Alone}) {
      for (Integer R = 0; R < Records; ++R)
        for (Integer I = 0; I < Items; ++I)
          Cell(Each, R, I)->SelfCalculations = 0;
      Each->LayoutChanged();
    }
    Process();
    ExpectSameAsAlone(Case.ByColumn);
    Discard();
  }
}

} // namespace
