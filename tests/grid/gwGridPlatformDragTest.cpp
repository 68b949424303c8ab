// Platform drags over and out of a table view: the record a drag rests on,
// the grid's own drag start and the picture it carries.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/gwControls.h"
#include "core/gwStyles.h"
#include "data/gwDataController.h"
#include "grid/gwGrid.h"
#include "grid/gwGridCustomTableController.h"
#include "grid/gwGridTableParts.h"
#include "grid/gwGridTableStyles.h"
#include "platform/classes/FormText.h"
#include "platform/controls/DragManager.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/ImageLists.h"
#include "platform/windows/HeadlessTesting.h"
#include "platform/windows/Input.h"
#include "tests/grid/gwGridTableViewTestSupport.h"

namespace {

class gwGridPlatformDragTest : public gwGridTableViewTest {
protected:
  void SetUp() override {
    gwGridTableViewTest::SetUp();
    View = NewGridTableView("TV");
    for (const char* Name : {"Alpha", "Bravo", "Charlie"}) {
      TgwGridColumn* Column = AddColumn(View, Name, "String");
      Column->SetCaption(Name);
      Column->SetWidth(90);
      Columns.push_back(Column);
    }
    std::vector<TTableRowValues> Rows;
    for (Integer R = 0; R < 12; ++R)
      Rows.push_back({Variant("a" + std::to_string(R)), Variant("b" + std::to_string(R)),
                      Variant("c" + std::to_string(R))});
    FillRows(View, Rows);
    View->OptionsView()->SetGroupByBox(false);
    View->OptionsBehavior()->SetImmediateEditor(false);
    View->Styles()->SetSelection(ColorStyle(clRed));
    View->Styles()->SetInactive(ColorStyle(clBlue));
    Form->SetBounds(0, 0, 600, 400);
    Grid->SetBounds(120, 10, 320, 300);
    Source = NewChild<TTestPanel>(Form, {10, 10, 100, 100});
    Source->SetDragMode(dmAutomatic);
    Mouse->SetDragImmediate(false);
    Form->Show();
    Process();
  }

  TgwStyle* ColorStyle(TColor Color) {
    auto* Style = new TgwStyle(Form);
    Style->SetColor(Color);
    return Style;
  }
  TgwGridTableController* Controller() const {
    return static_cast<TgwGridTableController*>(View->Controller());
  }
  TgwGridSite* Site() const { return View->ViewInfo()->Site(); }
  TgwCustomDataController* Data() const { return View->DataController(); }
  TgwCustomGridRowViewInfo* Row(Integer Position) const {
    return View->TableViewInfo()->RowsViewInfo()->Rows(Position);
  }
  // A site point inside the cell of Column on the row at Position.
  TPoint CellPoint(Integer Position, size_t Column) const {
    const TRect& B = Row(Position)->CellOfItem(Columns[Column])->Bounds();
    return {B.Left + B.Width() / 2, B.Top + B.Height() / 2};
  }
  // What the site shows in each cell of the row at Position, near its
  // right edge (clear of the text).
  std::vector<COLORREF> RowColours(Integer Position) const {
    std::vector<COLORREF> Colours;
    for (size_t C = 0; C < Columns.size(); ++C) {
      const TRect& B = Row(Position)->CellOfItem(Columns[C])->Bounds();
      Colours.push_back(
          Headless::ClientPixel(Site()->Handle(), B.Right - 3, B.Top + B.Height() / 2));
    }
    return Colours;
  }
  // Presses on the panel and carries the drag to a site point.
  void DragFromSourceTo(const TPoint& SitePoint) {
    MoveTo(Source, 20, 20);
    Headless::PressMouse();
    MoveTo(Source, 40, 40);
    ASSERT_TRUE(DragActive());
    MoveTo(Site(), SitePoint.X, SitePoint.Y);
    Process();
  }

  // Presses at a site point and leaves the drag threshold: a drag of the
  // site's own begins when the site may start one there.
  void PressAndPull(const TPoint& SitePoint) {
    const TPoint P = At(Site(), SitePoint.X, SitePoint.Y);
    Headless::MoveMouse(P.X, P.Y);
    Headless::WhenIdle([P] { InjectMouseMove({P.X + 20, P.Y + 6}); });
    Headless::PressMouse();
    Process();
  }
  String StoredText(Integer Row, size_t Column) const {
    return VarToStr(Data()->CellValue(Row, Columns[Column]->Index()));
  }

  TgwGridTableView* View = nullptr;
  std::vector<TgwGridColumn*> Columns;
  TTestPanel* Source = nullptr;
};

const COLORREF Red = ColorToRGB(clRed);

// --- The record a drag from elsewhere rests on ---

TEST_F(gwGridPlatformDragTest, TheRecordUnderADragIsDrawnSelectedAndActive) {
  const std::vector<COLORREF> Highlighted(3, Red);
  struct TCase {
    const char* Name;
    bool Highlighting, CellSelect, InvertSelect, MultiSelect;
    bool RowShown; // row 3 in the active selection's colour under the drag
  };
  const TCase Cases[] = {
      {"whole rows", true, false, true, false, true},
      {"cells, inverted", true, true, true, false, true},
      {"cells, multi-selection", true, true, false, true, true},
      // Only the focused cell of the focused record shows a selection then.
      {"cells, one record", true, true, false, false, false},
      {"highlighting off", false, false, true, false, false},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    View->OptionsBehavior()->SetDragHighlighting(Case.Highlighting);
    View->OptionsSelection()->SetCellSelect(Case.CellSelect);
    View->OptionsSelection()->SetInvertSelect(Case.InvertSelect);
    View->OptionsSelection()->SetMultiSelect(Case.MultiSelect);
    ASSERT_TRUE(Data()->FocusRow(0));
    Process();
    const std::vector<COLORREF> Plain = RowColours(5);
    ASSERT_NE(Plain[1], Red);
    DragFromSourceTo(CellPoint(3, 1));
    EXPECT_EQ(Controller()->DragHighlightedRecord() != nullptr, Case.Highlighting);
    EXPECT_EQ(RowColours(3) == Highlighted, Case.RowShown);
    EXPECT_EQ(RowColours(5), Plain);
    // The highlight follows the drag to another record, and goes when the
    // drag leaves the grid.
    MoveTo(Site(), CellPoint(5, 0).X, CellPoint(5, 0).Y);
    Process();
    EXPECT_EQ(RowColours(3), Plain);
    EXPECT_EQ(RowColours(5) == Highlighted, Case.RowShown);
    MoveTo(Source, 20, 20);
    Process();
    EXPECT_EQ(Controller()->DragHighlightedRecord(), nullptr);
    EXPECT_EQ(RowColours(5), Plain);
    // Dropped on a record (refused: nothing takes it), none stays lit.
    MoveTo(Site(), CellPoint(4, 2).X, CellPoint(4, 2).Y);
    Headless::ReleaseMouse();
    Process();
    EXPECT_FALSE(DragActive());
    EXPECT_EQ(Controller()->DragHighlightedRecord(), nullptr);
    EXPECT_EQ(RowColours(4), Plain);
    EXPECT_EQ(Data()->GetFocusedRowIndex(), 0);
  }
}

// --- A drag of the grid's own records ---

TEST_F(gwGridPlatformDragTest, ADragOfTheRecordsFirstPostsOrCancelsTheRecordBeingEdited) {
  Site()->SetDragMode(dmAutomatic);
  struct TCase {
    const char* Name;
    bool Insert;        // Ins before, else a value typed into Bravo of row 2
    const char* Bravo2; // stored once the drag runs; nil: as before
  };
  const TCase Cases[] = {{"changed: posted", false, "z"},
                         {"inserted, unchanged: cancelled", true, nullptr}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Click(Site(), CellPoint(2, 1).X, CellPoint(2, 1).Y);
    ASSERT_EQ(View->FocusedItem(), Columns[1]);
    const String Before = StoredText(2, 1);
    if (Case.Insert) {
      Headless::PressKey(VK_INSERT);
    } else {
      Headless::TypeText("z");
    }
    Process();
    ASSERT_NE(Data()->GetEditingState() & (gwesInserting | gwesEditing), 0);
    // The press leaves the editor for another cell of the same record.
    PressAndPull(CellPoint(2, 0));
    EXPECT_TRUE(Site()->Dragging());
    EXPECT_EQ(Data()->GetEditingState(), 0);
    EXPECT_EQ(View->ViewData()->RecordCount(), 12);
    EXPECT_EQ(StoredText(2, 1), Case.Bravo2 ? String(Case.Bravo2) : Before);
    Headless::ReleaseMouse();
    Process();
    EXPECT_FALSE(DragActive());
  }
}

TEST_F(gwGridPlatformDragTest, OnlyARecordBeginsADragAndItsCursorCountsTheSelectedRecords) {
  Site()->SetDragMode(dmAutomatic);
  View->OptionsSelection()->SetMultiSelect(true);
  View->OptionsSelection()->SetCellSelect(false);
  // A header's press moves its column inside the grid instead.
  TgwGridHeaderViewInfo* Header = View->TableViewInfo()->HeaderViewInfo();
  const TRect H = Header->Bounds();
  PressAndPull({H.Left + 30, H.Top + H.Height() / 2});
  EXPECT_FALSE(DragActive());
  Headless::ReleaseMouse();
  Process();
  struct TCase {
    bool ShiftClickFirst; // selects rows 1 to 3 before the drag
    TCursor Cursor;
  };
  for (const TCase Case : {TCase{false, crgwGridDrag}, TCase{true, crgwGridMultiDrag}}) {
    SCOPED_TRACE(Case.ShiftClickFirst);
    Click(Site(), CellPoint(1, 0).X, CellPoint(1, 0).Y);
    if (Case.ShiftClickFirst)
      Headless::WithKey(VK_SHIFT, [&] { Click(Site(), CellPoint(3, 0).X, CellPoint(3, 0).Y); });
    Process();
    PressAndPull(CellPoint(Case.ShiftClickFirst ? 2 : 1, 1));
    ASSERT_TRUE(Site()->Dragging());
    EXPECT_EQ(Site()->DragCursor(), Case.Cursor);
    Headless::ReleaseMouse();
    Process();
  }
}

// Says which record and item it was asked about.
struct TDragTextAnswer {
  void Get(TgwCustomGridTableView*, TgwCustomGridRecord* Record, TgwCustomGridTableItem* Item,
           String& Text) {
    Text += " of " + std::to_string(Record->Index()) + "/" + Item->Name();
  }
};

TEST_F(gwGridPlatformDragTest, ADragCarriesTheFocusedCellsTextInALabel) {
  Site()->SetDragMode(dmAutomatic);
  TgwStyle* Label = ColorStyle(clRed);
  Label->SetTextColor(clYellow);
  View->Styles()->SetSelection(Label);
  TDragTextAnswer Answer;
  struct TCase {
    bool DragDropText, Handler;
    const char* Text; // empty: no picture
  };
  const TCase Cases[] = {{false, false, ""}, {true, false, "b4"}, {true, true, "b4 of 4/Bravo"}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Text);
    View->OptionsBehavior()->SetDragDropText(Case.DragDropText);
    View->SetOnGetDragDropText(Case.Handler
                                   ? TgwGridGetDragDropTextEvent(&Answer, &TDragTextAnswer::Get)
                                   : TgwGridGetDragDropTextEvent());
    Headless::Advance(1000); // no double click
    PressAndPull(CellPoint(4, 1));
    ASSERT_TRUE(Site()->Dragging());
    EXPECT_EQ(Controller()->DragText(), Case.Text);
    TDragImageList* Images = Site()->GetDragImages();
    if (!*Case.Text) {
      EXPECT_EQ(Images, nullptr);
      Headless::ReleaseMouse();
      Process();
      continue;
    }
    ASSERT_NE(Images, nullptr);
    // The text in the grid's font, 35 pixels wider and 10 higher.
    TBitmap Measure;
    Measure.Canvas()->SetFont(Grid->Font());
    const TSize Text = Measure.Canvas()->TextExtent(Case.Text);
    EXPECT_EQ(Images->Width(), Text.cx + 35);
    EXPECT_EQ(Images->Height(), Text.cy + 10);
    // Over the grid the picture hangs from the pointer: three frames in
    // the text colour from 25 pixels in, the text inside them.
    MoveTo(Site(), 60, 150);
    Process();
    ASSERT_NE(DragImageWindow(), nullptr);
    const TPoint P = At(Site(), 60, 150);
    const Integer Middle = P.Y + Images->Height() / 2;
    const COLORREF Yellow = ColorToRGB(clYellow);
    // Text edges blend yellow into what lies under the label.
    const auto Yellowish = [](COLORREF C) {
      return GetRValue(C) > 200 && GetGValue(C) > 100 && GetBValue(C) < 80;
    };
    for (Integer Frame = 0; Frame < 3; ++Frame) {
      EXPECT_EQ(Headless::ScreenPixel(P.X + 25 + Frame, Middle), Yellow) << Frame;
      EXPECT_EQ(Headless::ScreenPixel(P.X + Images->Width() - 1 - Frame, Middle), Yellow) << Frame;
      EXPECT_EQ(Headless::ScreenPixel(P.X + 40, P.Y + Frame), Yellow) << Frame;
    }
    Integer TextPixels = 0;
    for (Integer Y = P.Y + 5; Y < P.Y + Images->Height() - 5; ++Y)
      for (Integer X = P.X + 30; X < P.X + Images->Width() - 5; ++X)
        TextPixels += Yellowish(Headless::ScreenPixel(X, Y));
    EXPECT_GT(TextPixels, 10);
    Headless::ReleaseMouse();
    Process();
    EXPECT_EQ(Controller()->DragText(), "");
  }
}

// What the view's own drag events saw, each run of one kind once.
struct TViewDragLog {
  std::vector<std::string> Events;
  TObject* Panel = nullptr;
  void Note(const std::string& Event) {
    if (Events.empty() || Events.back() != Event) Events.push_back(Event);
  }
  void Start(TObject*, TDragObject*&) { Note("start"); }
  void Over(TObject*, TObject* Source, Integer, Integer, TDragState, bool& Accept) {
    Note(Source == Panel ? "over from the panel" : "over");
    Accept = true;
  }
  void Drop(TObject*, TObject* Source, Integer, Integer) {
    Note(Source == Panel ? "drop from the panel" : "drop");
  }
  void End(TObject*, TObject* Target, Integer, Integer) {
    Note(Target == Panel ? "end on the panel" : "end");
  }
  void PanelOver(TObject*, TObject*, Integer, Integer, TDragState, bool& Accept) { Accept = true; }
  void PanelDrop(TObject*, TObject*, Integer, Integer) {}
};

TEST_F(gwGridPlatformDragTest, TheViewsOwnDragModeAndDragEventsDriveItsSite) {
  TViewDragLog Log;
  Log.Panel = Source;
  Source->SetOnDragOver(TDragOverEvent(&Log, &TViewDragLog::PanelOver));
  Source->SetOnDragDrop(TDragDropEvent(&Log, &TViewDragLog::PanelDrop));
  View->SetDragMode(dmAutomatic);
  View->SetOnStartDrag(TStartDragEvent(&Log, &TViewDragLog::Start));
  View->SetOnDragOver(TDragOverEvent(&Log, &TViewDragLog::Over));
  View->SetOnDragDrop(TDragDropEvent(&Log, &TViewDragLog::Drop));
  View->SetOnEndDrag(TEndDragEvent(&Log, &TViewDragLog::End));
  EXPECT_EQ(View->DragMode(), dmAutomatic);
  EXPECT_NE(WriteComponentToText(Form).find("DragMode = dmAutomatic"), String::npos);

  // Dropped from the panel onto a record.
  DragFromSourceTo(CellPoint(4, 0));
  Headless::ReleaseMouse();
  Process();
  EXPECT_EQ(Log.Events, (std::vector<std::string>{"over from the panel", "drop from the panel"}));

  // A record carried out onto the panel and dropped there.
  Log.Events.clear();
  PressAndPull(CellPoint(2, 1));
  ASSERT_TRUE(Site()->Dragging());
  MoveTo(Source, 30, 30);
  Headless::ReleaseMouse();
  Process();
  EXPECT_FALSE(DragActive());
  ASSERT_FALSE(Log.Events.empty());
  EXPECT_EQ(Log.Events.front(), "start");
  EXPECT_EQ(Log.Events.back(), "end on the panel");

  // Back to manual: a pull moves no record.
  View->SetDragMode(dmManual);
  EXPECT_EQ(Site()->DragMode(), dmManual);
  PressAndPull(CellPoint(3, 1));
  EXPECT_FALSE(Site()->Dragging());
  Headless::ReleaseMouse();
  Process();
}

} // namespace
