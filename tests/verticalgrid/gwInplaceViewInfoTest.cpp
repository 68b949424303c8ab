// The control's view info, edit cells, painter and styles.

#include <gtest/gtest.h>

#include <functional>

#include "core/gwCanvas.h"
#include "editors/framework/gwEditButtons.h"
#include "editors/framework/gwTextEdit.h"
#include "gwInplaceTestFixture.h"
#include "platform/rtl/Format.h"

namespace {

class gwControlViewInfoTest : public gwInplaceControlTest {
protected:
  TgwCustomInplaceEditContainer* Item = nullptr;

  void SetUp() override {
    gwInplaceControlTest::SetUp();
    Item = Control->AddItem();
    Control->SetRecordCount(3);
    for (Integer R = 0; R < 3; ++R)
      Item->SetRecordValue(R, "Row " + IntToStr(R));
    Control->LayoutChanged();
    Process();
  }
  TTestRecordCell* Cell(Integer ARecord) const {
    return Control->RecordsViewInfo()->Cell(ARecord, 0);
  }
};

TEST_F(gwControlViewInfoTest, ContentAndEditorPlaceWithBordersOnAllSides) {
  TTestRecordCell* First = Cell(0);
  const TRect Display = First->DisplayRect();
  const TRect Client = Control->ViewInfo()->ClientRect();
  EXPECT_EQ(Display, (TRect{Client.Left, Client.Top, Client.Left + TTestRecordsViewInfo::CellWidth,
                            Client.Top + Control->RecordsViewInfo()->RowHeight()}));
  EXPECT_EQ(First->ContentRect(),
            (TRect{Display.Left + 1, Display.Top + 1, Display.Right - 1, Display.Bottom - 1}));
  EXPECT_EQ(First->EditRect(),
            (TRect{Display.Left + 2, Display.Top + 2, Display.Right - 2, Display.Bottom - 2}));
}

TEST_F(gwControlViewInfoTest, HalfScrolledCellPlacesTheEditorOverItsVisiblePart) {
  const Integer Half = Control->RecordsViewInfo()->RowHeight() / 2;
  Control->RecordsViewInfo()->TopOffset = Half;
  Control->LayoutChanged();
  TTestRecordCell* First = Cell(0);
  const TRect Client = Control->ViewInfo()->ClientRect();
  EXPECT_TRUE(First->Visible());
  EXPECT_EQ(First->DisplayRect().Top, Client.Top - Half);
  EXPECT_EQ(First->ClipRect().Top, Client.Top);
  EXPECT_EQ(First->EditRect().Top, Client.Top + 1);
  EXPECT_EQ(First->EditRect().Bottom, First->DisplayRect().Bottom - 2);
  Control->RecordsViewInfo()->TopOffset = 10 * Control->RecordsViewInfo()->RowHeight();
  Control->LayoutChanged();
  EXPECT_FALSE(Cell(0)->Visible());
  EXPECT_EQ(Cell(0)->ClipRect(), (TRect{0, 0, 0, 0}));
}

TEST_F(gwControlViewInfoTest, ShowEditButtonsByItemAndControl) {
  struct TCase {
    TgwEditItemShowEditButtons ItemOption;
    TgwEditingControlEditShowButtons ControlOption;
    bool Focused;
    TgwEditButtonTransparency Expected;
  };
  const TCase Cases[] = {
      {eisbAlways, ecsbNever, false, ebtNone},   {eisbNever, ecsbAlways, true, ebtHideInactive},
      {eisbDefault, ecsbAlways, false, ebtNone}, {eisbDefault, ecsbNever, true, ebtHideInactive},
      {eisbDefault, ecsbFocused, true, ebtNone}, {eisbDefault, ecsbFocused, false, ebtHideInactive},
  };
  Control->DataController()->FocusRecord(0);
  for (const TCase& C : Cases) {
    Item->Options()->SetShowEditButtons(C.ItemOption);
    Control->OptionsView()->SetShowEditButtons(C.ControlOption);
    Item->SetFocused(C.Focused);
    EXPECT_EQ(Cell(0)->GetButtonTransparency(), C.Expected)
        << C.ItemOption << " " << C.ControlOption << " " << C.Focused;
  }
  // Another record of the focused item is not the focused cell.
  Item->SetFocused(true);
  EXPECT_EQ(Cell(1)->GetButtonTransparency(), ebtHideInactive);
}

TEST_F(gwControlViewInfoTest, CustomDrawnCellsWithDone) {
  struct THandler {
    bool Done = false;
    std::vector<Integer> Drawn;
    void Draw(TObject*, TgwCanvas* ACanvas, bool& ADone, TgwEditCellViewInfo* ACell) {
      Drawn.push_back(ACell->GetRecordIndex());
      if (!Done) return;
      ACanvas->FillArea(ACell->ClipRect(), clRed);
      ADone = true;
    }
  } Handler;
  Control->SetOnCustomDrawEditCell(TgwecDrawEditCellEvent(&Handler, &THandler::Draw));
  const TRect Content = Cell(1)->ContentRect();
  Handler.Done = true;
  Control->Invalidate();
  Process();
  EXPECT_EQ(Pixel(Control, Content.Left + 3, Content.Top + 3), ColorToRGB(clRed));
  Handler.Done = false;
  Control->Invalidate();
  Process();
  EXPECT_EQ(Pixel(Control, Content.Left + 3, Content.Top + 3),
            ColorToRGB(Control->CurrentPainter()->ContentColor()));
  EXPECT_EQ(Handler.Drawn.size() % 3, 0u);
  Control->SetOnCustomDrawEditCell({});
}

// Buffered painting covers the client area after a layout change, and only
// the update region otherwise.
TEST_F(gwControlViewInfoTest, BufferedPaintingClipsToWhatWasInvalidated) {
  std::vector<Integer> Drawn;
  struct THandler {
    std::vector<Integer>* Drawn;
    void Draw(TObject*, TgwCanvas*, bool&, TgwEditCellViewInfo* ACell) {
      Drawn->push_back(ACell->GetRecordIndex());
    }
  } Handler{&Drawn};
  Control->SetOnCustomDrawEditCell(TgwecDrawEditCellEvent(&Handler, &THandler::Draw));
  Control->ViewInfo()->Painter()->SetBuffered(true);
  Control->LayoutChanged();
  Drawn.clear();
  Process();
  EXPECT_EQ(Drawn, (std::vector<Integer>{0, 1, 2}));
  EXPECT_FALSE(Control->IsLayoutChangedPending());
  Drawn.clear();
  Cell(1)->InvalidateCell(false);
  Process();
  EXPECT_EQ(Drawn, std::vector<Integer>{1});
  EXPECT_EQ(Pixel(Control, Cell(2)->ContentRect().Left + 3, Cell(2)->ContentRect().Top + 3),
            ColorToRGB(Control->CurrentPainter()->ContentColor()));
  Control->SetOnCustomDrawEditCell({});
}

// A cell's draw handler may free the control or the container it draws,
// painting buffered or not: the paint stops there, and a control that lives
// on paints what is left.
TEST_F(gwControlViewInfoTest, TheControlOrAContainerFreedWhileACellPaints) {
  struct THandler {
    std::function<void()> Free;
    Integer Calls = 0;
    void Draw(TObject*, TgwCanvas*, bool&, TgwEditCellViewInfo*) {
      if (Calls++ == 0) Free();
    }
  };
  for (const bool Buffered : {false, true})
    for (const bool FreeControl : {false, true}) {
      SCOPED_TRACE(testing::Message() << "buffered " << Buffered << ", control " << FreeControl);
      delete Control;
      Control = NewChild<TTestRecordsControl>(Form, {10, 10, 410, 310});
      Item = Control->AddItem();
      TgwCustomInplaceEditContainer* Other = Control->AddItem();
      Control->SetRecordCount(3);
      Other->SetRecordValue(0, "stays");
      Control->ViewInfo()->Painter()->SetBuffered(Buffered);
      Process();
      TWeakRef<TTestRecordsControl> Alive(Control);
      THandler Handler;
      Handler.Free = [&, FreeControl = FreeControl] {
        if (FreeControl) {
          delete Control;
        } else {
          delete Item;
        }
      };
      Control->SetOnCustomDrawEditCell(TgwecDrawEditCellEvent(&Handler, &THandler::Draw));
      Control->Invalidate();
      Process();
      EXPECT_GE(Handler.Calls, 1);
      EXPECT_TRUE(Application->ReportedExceptions().empty());
      if (FreeControl) {
        EXPECT_FALSE(Alive);
        Control = nullptr;
        continue;
      }
      ASSERT_TRUE(Alive);
      Control->Invalidate();
      Process();
      ASSERT_EQ(Control->ContainerCount(), 1);
      EXPECT_EQ(Other->ItemIndex(), 0);
      EXPECT_EQ(Control->RecordsViewInfo()->Cell(0, 0)->EditContainer(), Other);
    }
}

TEST_F(gwControlViewInfoTest, SelectionColoursFollowFocus) {
  TgwLookAndFeelPainterClass Painter = Control->CurrentPainter();
  Form->SetFocus();
  Process();
  Control->Controller()->RefreshSelectionParams();
  EXPECT_EQ(Control->ViewInfo()->SelectionParams().Color, Painter->InactiveColor());
  Control->SetFocus();
  Process();
  EXPECT_EQ(Control->ViewInfo()->SelectionParams().Color, Painter->SelectionColor());
  EXPECT_EQ(Control->ViewInfo()->SelectionBrush()->Color(), Painter->SelectionColor());
}

// Each value comes from the first style that assigns it, else from the
// defaults of the index.
TEST_F(gwControlViewInfoTest, StylesResolveByPriority) {
  TgwStyle ItemStyle(nullptr), ControlStyle(nullptr);
  TFont Font;
  Font.SetName("Arial");
  enum TAssigned { None, InItem, InControl, InBoth };
  TgwCustomControlStyles* Styles = Control->Styles();
  TgwViewParams Defaults;
  Styles->DefaultViewParamsFor(TgwCustomControlStyles::ContentIndex, nullptr, Defaults);
  for (TAssigned Where : {None, InItem, InControl, InBoth}) {
    ItemStyle.ResetValues();
    ControlStyle.ResetValues();
    if (Where == InItem || Where == InBoth) {
      ItemStyle.SetColor(clRed);
      ItemStyle.SetFont(&Font);
    }
    if (Where == InControl || Where == InBoth) {
      ControlStyle.SetColor(clBlue);
      ControlStyle.SetTextColor(clGreen);
    }
    TgwCustomStyle* Order[] = {&ItemStyle, &ControlStyle};
    TgwViewParams Params;
    gwResolveStylesViewParams(Styles, TgwCustomControlStyles::ContentIndex, nullptr, Params, 1,
                              Order);
    const TColor Color = Where == None ? Defaults.Color : Where == InControl ? clBlue : clRed;
    EXPECT_EQ(Params.Color, Color) << Where;
    EXPECT_EQ(Params.TextColor,
              Where == InControl || Where == InBoth ? clGreen : Defaults.TextColor)
        << Where;
    EXPECT_EQ(Params.Font, Where == InItem || Where == InBoth ? ItemStyle.Font() : Defaults.Font)
        << Where;
    EXPECT_EQ(Params.Bitmap, nullptr);
  }
}

TEST_F(gwControlViewInfoTest, BackgroundStyleColoursTheCells) {
  TgwStyle Background(nullptr);
  Background.SetColor(clYellow);
  Control->Styles()->SetBackground(&Background);
  Process();
  const TRect Content = Cell(0)->ContentRect();
  EXPECT_EQ(Pixel(Control, Content.Right - 3, Content.Top + 3), ColorToRGB(clYellow));
  Control->Styles()->SetBackground(nullptr);
}

// A layout pass reuses each cell's value and resolves the background once:
// what changed since the last pass shows, nothing of the last pass stays.
TEST_F(gwControlViewInfoTest, EachLayoutShowsTheTextsAndColoursOfItsTime) {
  TgwStyle Background(nullptr);
  Control->Styles()->SetBackground(&Background);
  struct TStep {
    const char* Text;
    TColor Color;
  } const Steps[] = {
      {"Row 0", clYellow}, {"Row 9", clAqua},
      {"Row 9", clYellow}, {"a text far longer than sixteen bytes", clLime},
      {"", clAqua},        {"Ёж", clYellow},
  };
  for (const TStep& Step : Steps) {
    Item->SetRecordValue(0, String(Step.Text));
    Background.SetColor(Step.Color);
    Control->LayoutChanged();
    Process();
    auto* Info = static_cast<TgwCustomTextEditViewInfo*>(Cell(0)->EditViewInfo());
    EXPECT_EQ(Info->Text, Step.Text);
    EXPECT_EQ(VarToStr(Cell(0)->Value()), Step.Text);
    EXPECT_EQ(Cell(0)->ViewParams().Color, Step.Color) << Step.Text;
    const TRect Content = Cell(0)->ContentRect();
    EXPECT_EQ(Pixel(Control, Content.Right - 3, Content.Top + 3), ColorToRGB(Step.Color))
        << Step.Text;
    EXPECT_EQ(static_cast<TgwCustomTextEditViewInfo*>(Cell(1)->EditViewInfo())->Text, "Row 1");
  }
  Control->Styles()->SetBackground(nullptr);
}

// Each look and feel lays out and paints the cells with their texts.
TEST_F(gwControlViewInfoTest, EveryLookAndFeelPaintsTheCells) {
  for (TgwLookAndFeelKind Kind : {lfFlat, lfStandard, lfUltraFlat, lfOffice11}) {
    Control->LookAndFeel()->SetKind(Kind);
    Process();
    auto* Info = dynamic_cast<TgwCustomTextEditViewInfo*>(Cell(2)->EditViewInfo());
    ASSERT_NE(Info, nullptr);
    EXPECT_EQ(Info->Text, "Row 2");
    Integer Ink = 0;
    const TRect R = Cell(2)->ContentRect();
    const COLORREF Background = ColorToRGB(Control->CurrentPainter()->ContentColor());
    for (Integer X = R.Left; X < R.Right; ++X)
      for (Integer Y = R.Top; Y < R.Bottom; ++Y)
        if (Pixel(Control, X, Y) != Background) ++Ink;
    EXPECT_GT(Ink, 20) << Kind;
  }
}

} // namespace
