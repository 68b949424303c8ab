// Data cells of every kind painted the quick way (plain text cells only move
// the DC's origin around their paint) look exactly as painted with the whole
// DC state saved and restored around each cell; pages scrolled in whose
// cells kept their editor layout look exactly as laid out anew; cells of a
// new layout that copied the layout of a cell of their column look exactly
// as laid out alone; texts measured before their cells are drawn look
// exactly as measured while drawn; rows the focus moved between look
// exactly as laid out anew; a selection change made while cells are
// laid out shows in the cells laid out after it; cells whose texts were
// read a column at a time show each record's own text; the rows of every
// text measured for a paint are those a fresh measure gives; the room the
// columns leave shows the view's background colour after every paint.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/gwCanvas.h"
#include "core/gwStyles.h"
#include "editors/framework/gwEditProperties.h"
#include "editors/framework/gwEditViewInfo.h"
#include "editors/framework/gwTextEdit.h"
#include "grid/gwGridCustomTablePainters.h"
#include "grid/gwGridRows.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Raster.h"
#include "platform/graphics/Regions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/windows/HeadlessTesting.h"
#include "platform/windows/Painting.h"
#include "platform/windows/WinMessages.h"
#include "tests/grid/gwGridTableControllerFixture.h"

namespace {

// A paint hook that draws nothing: a cell with a hook always saves its DC.
struct TNoPaintHook {
  void Paint(TgwCustomEditViewInfo*, TgwCanvas*) {}
};

class gwGridDataCellPaintTest : public gwGridTableControllerTest {
protected:
  // Besides text, spin and check: float, date, a long text cut with an
  // ellipsis, and a right-aligned text.
  // Rows beyond the fixture's 30 get values in every column.
  void AddKinds(Integer Rows = 30) {
    AddColumn(View, "", "Float");
    AddColumn(View, "", "DateTime");
    AddColumn(View, "", "String");
    Right = AddColumn(View, "", "String");
    Right->SetPropertiesClassName("TgwTextEditProperties");
    Right->Properties()->Alignment()->SetHorz(taRightJustify);
    Data()->BeginBulkUpdate();
    if (Rows > 30) Data()->SetStoredRecordCount(Rows);
    for (Integer R = 0; R < Rows; ++R) {
      if (R >= 30) {
        Data()->WriteCellValue(R, 0, "n" + std::to_string(R));
        Data()->WriteCellValue(R, 1, R * 10);
        Data()->WriteCellValue(R, 2, R % 2 == 0);
      }
      Data()->WriteCellValue(R, 3, R / 4.0);
      Data()->WriteCellValue(R, 4, VarFromDateTime(45000.0 + R));
      Data()->WriteCellValue(R, 5, "a text much too long for its column " + std::to_string(R));
      Data()->WriteCellValue(R, 6, "r" + std::to_string(R));
    }
    Data()->EndBulkUpdate();
    View->OptionsView()->SetCellEndEllipsis(true);
    Grid->SetBounds(10, 10, 560, 300);
  }

  // Every one of the first Rows rows of Column gets ValueOf(row), in one update.
  void WriteColumn(Integer Column, Integer Rows, const std::function<Variant(Integer)>& ValueOf) {
    Data()->BeginBulkUpdate();
    for (Integer R = 0; R < Rows; ++R)
      Data()->WriteCellValue(R, Column, ValueOf(R));
    Data()->EndBulkUpdate();
  }
  std::vector<TgwGridTableDataCellViewInfo*> DataCells() const {
    std::vector<TgwGridTableDataCellViewInfo*> Cells;
    TgwGridRowsViewInfo* Rows = View->TableViewInfo()->RowsViewInfo();
    for (Integer P = 0; P < Rows->PlacedCount(); ++P)
      for (Integer C = 0; C < Rows->Rows(P)->CellCount(); ++C)
        Cells.push_back(Rows->Rows(P)->Cells(C));
    return Cells;
  }
  // Lays the view out anew, checks its cells, then scrolls a page in
  // (keeping one row) and checks the cells again.
  void CheckNewLayoutAndPageScrolledIn(const std::function<void()>& Check) {
    View->PostLayoutChange(true);
    Process();
    for (const char* Way : {"new layout", "page scrolled in"}) {
      SCOPED_TRACE(Way);
      if (Way[0] == 'p') {
        const Integer Page = View->TableViewInfo()->RowsViewInfo()->VisibleCount();
        Controller()->SetTopRecordIndex(View->TopRecordIndex() + Page - 1);
        Process();
      }
      Check();
    }
  }
  // What each shown cell's editor layout paints, in the site's coordinates.
  std::vector<String> CellLayouts() const {
    std::vector<String> Layouts;
    for (TgwGridTableDataCellViewInfo* Cell : DataCells()) {
      std::ostringstream Out;
      const TgwViewParams& P = Cell->Params();
      Out << Cell->Text() << '|' << P.Color << ',' << P.TextColor << ',' << P.Font << ','
          << P.Bitmap << '|' << Integer(Cell->AlignmentHorz()) << Integer(Cell->AlignmentVert())
          << Cell->MultiLine() << Cell->MultiLinePainting() << Cell->Borders().Contains(bRight)
          << Cell->Borders().Contains(bBottom) << '|';
      TgwCustomEditViewInfo* Info = Cell->EditViewInfo();
      const TPoint O = Info->Origin;
      const auto Put = [&](const TRect& R) {
        Out << R.Left + O.X << ',' << R.Top + O.Y << ',' << R.Right + O.X << ',' << R.Bottom + O.Y
            << '|';
      };
      Put(Info->Bounds);
      Put(Info->ClientRect);
      Out << Info->BackgroundColor << '|' << Info->TextColor << '|' << Info->IsSelected << '|'
          << Info->HotState << '|' << Integer(Info->PaintOptions) << '|';
      if (const auto* Text = AsOrNil<TgwCustomTextEditViewInfo>(Info)) {
        Out << Text->Text << '|' << Text->DrawFlags << '|' << Text->SelLength << '|';
        Put(Text->TextRect);
      }
      Layouts.push_back(Out.str());
    }
    return Layouts;
  }
  Integer KeptCount() const {
    Integer Kept = 0;
    for (TgwGridTableDataCellViewInfo* Cell : DataCells())
      Kept += Cell->KeptEditLayout() ? 1 : 0;
    return Kept;
  }
  Integer FollowedCount() const {
    Integer Followed = 0;
    for (TgwGridTableDataCellViewInfo* Cell : DataCells())
      Followed += Cell->FollowedPlainLayout() ? 1 : 0;
    return Followed;
  }
  // Of the shown rows, how many did not follow a template whole in the
  // column where the fewest did not.
  Integer FewestNotFollowedInAColumn() const {
    TgwGridRowsViewInfo* Shown = View->TableViewInfo()->RowsViewInfo();
    Integer Fewest = Shown->PlacedCount();
    for (Integer C = 0; C < View->ColumnCount(); ++C) {
      Integer NotFollowed = 0;
      for (Integer P = 0; P < Shown->PlacedCount(); ++P)
        if (C < Shown->Rows(P)->CellCount() && !Shown->Rows(P)->Cells(C)->FollowedPlainLayout())
          ++NotFollowed;
      Fewest = std::min(Fewest, NotFollowed);
    }
    return Fewest;
  }
  void SendKeyToSite(WORD Key) {
    SendMessage(View->Site()->Handle(), WM_KEYDOWN, Key, 0);
    SendMessage(View->Site()->Handle(), WM_KEYUP, Key, 0);
    Process();
  }
  // Every pixel of the site, painted again as it stands (no layout).
  std::vector<COLORREF> Repainted() {
    HWND Site = View->Site()->Handle();
    InvalidateRect(Site, nullptr, false);
    UpdateWindow(Site);
    return Shown();
  }
  // Every pixel of the site as the last paint left it.
  std::vector<COLORREF> Shown() const {
    HWND Site = View->Site()->Handle();
    std::vector<COLORREF> Pixels;
    for (Integer Y = 0; Y < View->Site()->ClientHeight(); ++Y)
      for (Integer X = 0; X < View->Site()->ClientWidth(); ++X)
        Pixels.push_back(Headless::WindowPixel(Site, X, Y));
    return Pixels;
  }
  // Two pictures of the site are the same, or where the first difference is.
  void ExpectSamePixels(const std::vector<COLORREF>& Got, const std::vector<COLORREF>& Want) const {
    ASSERT_EQ(Got.size(), Want.size());
    std::size_t Differing = 0, First = 0;
    for (std::size_t I = Got.size(); I-- > 0;)
      if (Got[I] != Want[I]) {
        ++Differing;
        First = I;
      }
    const Integer Width = View->Site()->ClientWidth();
    EXPECT_EQ(Differing, 0u) << "first at (" << Integer(First) % Width << ", "
                             << Integer(First) / Width << ")";
  }

  TgwGridColumn* Right = nullptr;
};

// A content style event for every cell that leaves the styles as they are.
struct TNoContentStyle {
  void Get(TgwCustomGridView*, TgwCustomGridRecord*, TgwCustomGridTableItem*, TgwCustomStyle*&) {}
};

TEST_F(gwGridDataCellPaintTest, CellsPaintedWithoutSavingTheDCLookAsWithIt) {
  AddKinds();
  TgwStyle Odd{nullptr};
  Odd.SetColor(clYellow);
  View->Styles()->SetContentOdd(&Odd);
  View->OptionsBehavior()->SetIncSearch(true);
  View->OptionsSelection()->SetMultiSelect(true);
  Process();
  // A search running in the text column (its matching part drawn in the
  // search colours) has the focus on row 1; rows 3 to 5 selected besides.
  ClickCell(0, NameColumn);
  Press(VK_ESCAPE);
  Type("n1");
  ASSERT_EQ(View->IncSearchText(), "n1");
  Data()->SelectRows(3, 5);
  Process();
  ASSERT_GE(Data()->GetSelectedCount(), 3);

  const struct {
    const char* Case;
    std::function<void()> Make;
  } Cases[] = {
      {"focused", [] {}},
      {"unfocused", [&] { After->SetFocus(); }},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Case);
    Case.Make();
    Process();
    const std::vector<TgwGridTableDataCellViewInfo*> Cells = DataCells();
    ASSERT_GT(Cells.size(), 7u * 10);
    // The plain text cells take the quick way; the rest keep saving.
    Integer Quick = 0;
    for (TgwGridTableDataCellViewInfo* Cell : Cells)
      Quick += Cell->EditViewInfo()->PaintKeepsDCState() ? 1 : 0;
    EXPECT_GE(Quick, Integer(Cells.size()) / 3);
    EXPECT_LT(Quick, Integer(Cells.size()));
    const std::vector<COLORREF> QuickWay = Repainted();

    TNoPaintHook Hook;
    for (TgwGridTableDataCellViewInfo* Cell : Cells)
      Cell->EditViewInfo()->SetOnPaint(TgwEditPaintEvent(&Hook, &TNoPaintHook::Paint));
    const std::vector<COLORREF> Saving = Repainted();
    for (TgwGridTableDataCellViewInfo* Cell : Cells)
      Cell->EditViewInfo()->SetOnPaint({});

    ExpectSamePixels(QuickWay, Saving);
  }
  View->Styles()->SetContentOdd(nullptr);
}

} // namespace

namespace {

// Pages scrolled in by Page Down, whose plain text cells keep the editor
// layout of the record they showed before and take only the new text,
// look and read exactly as the same pages laid out anew: for every column
// kind, odd, selected and focused rows, and whatever changes between the
// scrolls. A style event lays every cell out anew.
TEST_F(gwGridDataCellPaintTest, PagesScrolledInLookAsLaidOutAnew) {
  AddKinds(120);
  TgwStyle Odd{nullptr}, Even{nullptr};
  TNoContentStyle NoStyle;
  const struct {
    const char* Case;
    std::function<void()> Make;
    bool Keeps;
    // Scrolled a page at a time without moving the focus (nor the selection).
    bool KeepsFocus = false;
  } Cases[] = {
      {"plain", [] {}, true},
      {"odd rows yellow",
       [&] {
         Odd.SetColor(clYellow);
         View->Styles()->SetContentOdd(&Odd);
       },
       true},
      {"the odd style turns aqua", [&] { Odd.SetColor(clAqua); }, true},
      {"rows selected across the pages",
       [&] {
         View->OptionsSelection()->SetMultiSelect(true);
         Data()->SelectRows(14, 40);
       },
       true},
      {"rows selected, the focus left behind",
       [&] {
         View->OptionsSelection()->SetMultiSelect(true);
         Data()->SelectRows(14, 40);
       },
       true, true},
      {"the grid without the focus", [&] { After->SetFocus(); }, true},
      {"the right column centred", [&] { Right->Properties()->Alignment()->SetHorz(taCenter); },
       true},
      {"no end ellipsis", [&] { View->OptionsView()->SetCellEndEllipsis(false); }, true},
      {"even rows in a bold font",
       [&] {
         Even.Font()->SetStyle({fsBold});
         View->Styles()->SetContentEven(&Even);
       },
       true},
      {"the mouse over a row of the site",
       [&] {
         const TPoint P = At(View->Site(), 60, View->Site()->ClientHeight() / 2);
         Headless::MoveMouse(P.X, P.Y);
       },
       true},
      {"a content style event",
       [&] {
         View->Styles()->SetOnGetContentStyle(
             TgwGridGetCellStyleEvent(&NoStyle, &TNoContentStyle::Get));
       },
       false},
  };
  View->Site()->SetFocus();
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Case);
    Data()->FocusRow(0);
    Controller()->SetTopRecordIndex(0);
    Process();
    Case.Make();
    Process();
    View->PostLayoutChange(true);
    Process();
    const auto PageDown = [&] {
      if (!Case.KeepsFocus) return SendKeyToSite(VK_NEXT);
      const Integer Shown = View->TableViewInfo()->RowsViewInfo()->VisibleCount();
      Controller()->SetTopRecordIndex(View->TopRecordIndex() + Shown - 1);
      Process();
    };
    // The first press goes to the page's bottom; each two more scroll, the
    // second from layouts the first kept.
    PageDown();
    // Cells of plain records mostly take the inputs a cell of their column
    // worked out in the same pass (none on a page of selected records).
    Integer AllKept = 0, AllFollowed = 0;
    for (Integer Pair = 0; Pair < 2; ++Pair) {
      SCOPED_TRACE(Pair);
      const Integer Top = View->TopRecordIndex();
      PageDown();
      PageDown();
      ASSERT_GT(View->TopRecordIndex(), Top);
      const Integer Kept = KeptCount();
      AllKept += Kept;
      AllFollowed += FollowedCount();
      if (Case.Keeps)
        EXPECT_GE(Kept, Integer(DataCells().size()) / 3);
      else
        EXPECT_EQ(Kept, 0);
      const std::vector<String> Layouts = CellLayouts();
      const std::vector<COLORREF> Pixels = Repainted();
      View->PostLayoutChange(true);
      Process();
      ASSERT_EQ(KeptCount(), 0);
      EXPECT_EQ(Layouts, CellLayouts());
      ExpectSamePixels(Pixels, Repainted());
    }
    if (Case.Keeps) {
      EXPECT_GE(AllFollowed, AllKept / 4);
    }
  }
  View->Styles()->SetOnGetContentStyle({});
  View->Styles()->SetContentOdd(nullptr);
  View->Styles()->SetContentEven(nullptr);
  Headless::MoveMouse(0, 0);
}

// A press of Page Down lets the first plain row of each kind follow the
// templates its columns kept from the press before: anything the view
// changes in between (a width, a column's place, an option, a style, a
// font, an event) shows in the next press's cells and pixels exactly as a
// new layout gives them, whether the change was settled before the press
// or the press comes first.
TEST_F(gwGridDataCellPaintTest, AChangeBetweenTwoPagesShowsAsLaidOutAnew) {
  AddKinds(400);
  TgwStyle Odd{nullptr}, Even{nullptr};
  TNoContentStyle NoStyle;
  struct TMark {
    void Text(TgwCustomGridTableItem*, TgwCustomGridRecord*, String& Text) { Text += "!"; }
  } Mark;
  TgwGridColumn* Float = View->Columns(3);
  const struct {
    const char* Case;
    std::function<void()> Change;
  } Cases[] = {
      {"nothing", [] {}},
      {"a column wider", [&] { Float->SetWidth(Float->Width() + 17); }},
      {"a column moved", [&] { View->ChangeItemIndex(Float, Float->Index() == 0 ? 4 : 0); }},
      {"no grid lines", [&] { View->OptionsView()->SetGridLines(glNone); }},
      {"grid lines again", [&] { View->OptionsView()->SetGridLines(glBoth); }},
      {"no end ellipsis",
       [&] { View->OptionsView()->SetCellEndEllipsis(!View->OptionsView()->CellEndEllipsis()); }},
      {"the right column centred",
       [&] {
         Right->Properties()->Alignment()->SetHorz(
             Right->Properties()->Alignment()->Horz() == taCenter ? taRightJustify : taCenter);
       }},
      {"odd rows yellow",
       [&] {
         Odd.SetColor(clYellow);
         View->Styles()->SetContentOdd(&Odd);
       }},
      {"the odd style turns aqua",
       [&] { Odd.SetColor(Odd.Color() == clAqua ? clYellow : clAqua); }},
      {"even rows in a style", [&] { View->Styles()->SetContentEven(&Even); }},
      {"the even style's font bold",
       [&] {
         Even.Font()->SetStyle(Even.Font()->Style().Contains(fsBold) ? TFontStyles{}
                                                                     : TFontStyles{fsBold});
       }},
      {"the even style's text blue",
       [&] { Even.SetTextColor(Even.TextColor() == clBlue ? clGreen : clBlue); }},
      {"the grid's font larger", [&] { Grid->Font()->SetHeight(Grid->Font()->Height() - 2); }},
      {"a content style event",
       [&] {
         View->Styles()->SetOnGetContentStyle(
             TgwGridGetCellStyleEvent(&NoStyle, &TNoContentStyle::Get));
       }},
      {"no content style event", [&] { View->Styles()->SetOnGetContentStyle({}); }},
      {"a display text event",
       [&] { Float->SetOnGetDisplayText(TgwGridGetDisplayTextEvent(&Mark, &TMark::Text)); }},
      {"no display text event", [&] { Float->SetOnGetDisplayText({}); }},
  };
  View->Site()->SetFocus();
  for (const auto& Case : Cases)
    for (const bool Settled : {true, false}) {
      SCOPED_TRACE(Case.Case);
      SCOPED_TRACE(Settled ? "settled before the press" : "pressed at once");
      Data()->FocusRow(0);
      Controller()->SetTopRecordIndex(0);
      Process();
      View->PostLayoutChange(true);
      Process();
      // To the page's end, then a page scrolled in: its templates are kept.
      SendKeyToSite(VK_NEXT);
      SendKeyToSite(VK_NEXT);
      Case.Change();
      if (Settled) Process();
      const Integer Top = View->TopRecordIndex();
      SendKeyToSite(VK_NEXT);
      // A page that grew takes the focus to its end first.
      if (View->TopRecordIndex() == Top) SendKeyToSite(VK_NEXT);
      UpdateWindow(View->Site()->Handle());
      ASSERT_GT(View->TopRecordIndex(), Top);
      if (std::string(Case.Case) == "nothing") {
        // The first plain row followed the templates the press before kept:
        // in a column of plain texts only the focused row's cell and the
        // one of the row it left did not follow a template whole.
        EXPECT_EQ(FewestNotFollowedInAColumn(), 2);
      }
      const std::vector<String> Layouts = CellLayouts();
      const std::vector<COLORREF> Pixels = Shown();
      View->PostLayoutChange(true);
      Process();
      EXPECT_EQ(Layouts, CellLayouts());
      ExpectSamePixels(Pixels, Repainted());
    }
  View->Styles()->SetContentOdd(nullptr);
  View->Styles()->SetContentEven(nullptr);
}

// The room the columns leave on their right, and below the last row, shows
// the view's background colour (the Background style's, clWindow without
// one) however it was painted: by a scroll by records (a page or a few,
// down or back, the focus on a shown row or left behind; the later ones
// follow the templates the one before kept), a repaint with the site's
// erase, a new layout, a site widened, a horizontal scroll undone by
// widening. Each looks as a repaint of the same state.
TEST_F(gwGridDataCellPaintTest, TheRoomRightOfTheColumnsShowsTheBackgroundAfterEveryPaint) {
  AddKinds(400);
  // Text cells only: a row scrolled in may follow its template whole.
  CountColumn->SetPropertiesClassName("TgwTextEditProperties");
  DoneColumn->SetPropertiesClassName("TgwTextEditProperties");
  TgwGridRowsViewInfo* Rows = View->TableViewInfo()->RowsViewInfo();
  HWND Site = View->Site()->Handle();
  const auto ScrollBy = [&](const std::function<Integer()>& Distance) {
    return [&, Distance] {
      const Integer Top = View->TopRecordIndex();
      Controller()->SetTopRecordIndex(Top + Distance());
      Process();
      UpdateWindow(Site);
      ASSERT_NE(View->TopRecordIndex(), Top);
    };
  };
  const auto Page = [&] { return Rows->VisibleCount() - 1; };
  const auto RepaintErased = [&] {
    InvalidateRect(Site, nullptr, true);
    UpdateWindow(Site);
  };
  const auto NewLayout = [&] {
    View->PostLayoutChange(true);
    Process();
    UpdateWindow(Site);
  };
  const auto Widen = [&] {
    Grid->SetBounds(10, 10, 560, 300);
    Process();
    UpdateWindow(Site);
  };
  const auto ScrollRight = [&] {
    Controller()->SetLeftPos(1000);
    Process();
    UpdateWindow(Site);
    ASSERT_GT(Controller()->LeftPos(), 0);
  };
  const auto Back = [&] { return -Page(); };
  const auto Three = [] { return 3; };
  const struct {
    const char* Case;
    Integer SiteWidth;
    bool FocusShown;
    std::function<void()> Before, Paint;
    Integer Times;
  } Ways[] = {
      {"a page, the focus left behind", 560, false, {}, ScrollBy(Page), 3},
      {"a page, the focus on a shown row", 560, true, {}, ScrollBy(Page), 3},
      {"three records, the focus left behind", 560, false, {}, ScrollBy(Three), 2},
      {"three records, the focus on a shown row", 560, true, {}, ScrollBy(Three), 2},
      {"a page back, the focus left behind", 560, false, {}, ScrollBy(Back), 2},
      {"a page back, the focus on a shown row", 560, true, {}, ScrollBy(Back), 2},
      {"a repaint with the site's erase", 560, true, {}, RepaintErased, 1},
      {"a new layout", 560, true, {}, NewLayout, 1},
      {"the site widened", 500, true, {}, Widen, 1},
      {"the site widened from a horizontal scroll to the right", 300, true, ScrollRight, Widen, 1},
  };
  // Neither white nor the site's erase colour.
  TgwStyle Green{nullptr};
  Green.SetColor(TColor(0x40A070));
  const struct {
    const char* Case;
    TgwStyle* Style;
    COLORREF Colour;
  } Backgrounds[] = {
      {"no Background style", nullptr, ColorToRGB(clWindow)},
      {"a Background style", &Green, ColorToRGB(Green.Color())},
  };
  // The room (right of the data area, below the header, inside the bars)
  // is all Want, or where the first pixel that is not is.
  const auto ExpectRoomIs = [&](COLORREF Want) {
    const TRect Client = View->TableViewInfo()->ClientBounds();
    const Integer Left = View->TableViewInfo()->DataAreaWidth();
    ASSERT_LT(Left, Client.Right);
    Integer Wrong = 0;
    TPoint First{};
    for (Integer Y = Rows->Bounds().Top; Y < Client.Bottom; ++Y)
      for (Integer X = Left; X < Client.Right; ++X)
        if (Headless::WindowPixel(Site, X, Y) != Want && Wrong++ == 0) First = {X, Y};
    EXPECT_EQ(Wrong, 0) << "first at (" << First.X << ", " << First.Y << "): " << std::hex
                        << Headless::WindowPixel(Site, First.X, First.Y);
  };
  View->Site()->SetFocus();
  for (const auto& Background : Backgrounds) {
    SCOPED_TRACE(Background.Case);
    View->Styles()->SetBackground(Background.Style);
    for (const auto& Way : Ways) {
      SCOPED_TRACE(Way.Case);
      Grid->SetBounds(10, 10, Way.SiteWidth, 300);
      Data()->FocusRow(0);
      Controller()->SetLeftPos(0);
      Controller()->SetTopRecordIndex(40);
      Process();
      View->PostLayoutChange(true);
      Process();
      // The focus row's repaint is left to the paint under test.
      if (Way.FocusShown) Data()->FocusRow(View->TopRecordIndex() + 2);
      Process();
      if (Way.Before) Way.Before();
      for (Integer Time = 0; Time < Way.Times; ++Time) {
        SCOPED_TRACE(Time);
        Way.Paint();
        ExpectRoomIs(Background.Colour);
        const std::vector<COLORREF> Pixels = Shown();
        ExpectSamePixels(Pixels, Repainted());
      }
    }
  }
  View->Styles()->SetBackground(nullptr);
}

// A column's display text event set or removed shows at once in every
// shown cell of the column, as a new layout reads them, with no scroll or
// focus move to lay the cells out again.
TEST_F(gwGridDataCellPaintTest, ADisplayTextEventSetOrRemovedShowsInEveryShownCell) {
  AddKinds();
  struct TMark {
    void Text(TgwCustomGridTableItem*, TgwCustomGridRecord*, String& Text) { Text += "!"; }
  } Mark;
  TgwGridColumn* Float = View->Columns(3);
  Process();
  for (const bool Set : {true, false, true}) {
    SCOPED_TRACE(Set ? "set" : "removed");
    Float->SetOnGetDisplayText(Set ? TgwGridGetDisplayTextEvent(&Mark, &TMark::Text)
                                   : TgwGridGetDisplayTextEvent{});
    Process();
    Integer Marked = 0, Shown = 0;
    for (TgwGridTableDataCellViewInfo* Cell : DataCells())
      if (Cell->Item() == Float) {
        ++Shown;
        Marked += AnsiEndsStr("!", Cell->Text()) ? 1 : 0;
      }
    ASSERT_GT(Shown, 0);
    EXPECT_EQ(Marked, Set ? Shown : 0);
    const std::vector<String> Layouts = CellLayouts();
    const std::vector<COLORREF> Pixels = Repainted();
    View->PostLayoutChange(true);
    Process();
    EXPECT_EQ(Layouts, CellLayouts());
    ExpectSamePixels(Pixels, Repainted());
  }
  Float->SetOnGetDisplayText({});
}

// A focus moved lays out again only the cells the focus draws otherwise:
// the rows it left and reached look exactly as laid out anew, whichever way
// the focus and the selection are drawn, and when the two rows trade their
// cells' looks, whatever else draws their records apart (parity, content
// style events, a display text event, the mouse).
TEST_F(gwGridDataCellPaintTest, RowsTheFocusMovedBetweenLookAsLaidOutAnew) {
  AddKinds();
  TgwStyle Odd{nullptr};
  TgwStyle Marked{nullptr};
  Marked.SetColor(clRed);
  struct TByRecord {
    TgwStyle* Style;
    void Get(TgwCustomGridView*, TgwCustomGridRecord* Record, TgwCustomGridTableItem*,
             TgwCustomStyle*& Given) {
      if (Record->RecordIndex() % 3 == 0) Given = Style;
    }
    void MarkFocused(TgwCustomGridTableItem*, TgwCustomGridRecord* Record, String& Text) {
      if (Record->IsFocused()) Text += " *";
    }
  } ByRecord{&Marked};
  TgwGridColumn* Float = View->Columns(3);
  const struct {
    const char* Case;
    std::function<void()> Make;
  } Cases[] = {
      {"plain", [] {}},
      {"odd rows yellow",
       [&] {
         Odd.SetColor(clYellow);
         View->Styles()->SetContentOdd(&Odd);
       }},
      {"edit buttons on the focused record",
       [&] { View->OptionsView()->SetShowEditButtons(gsebForFocusedRecord); }},
      {"the whole record selected", [&] { View->OptionsSelection()->SetCellSelect(false); }},
      {"the focused cell inverted",
       [&] {
         View->OptionsSelection()->SetCellSelect(true);
         View->OptionsSelection()->SetInvertSelect(true);
       }},
      {"records selected besides",
       [&] {
         View->OptionsSelection()->SetInvertSelect(false);
         View->OptionsSelection()->SetMultiSelect(true);
         Data()->SelectRows(3, 5);
       }},
      {"the grid without the focus", [&] { After->SetFocus(); }},
      {"a content style for every third record",
       [&] {
         View->OptionsSelection()->SetMultiSelect(false);
         View->Styles()->SetContentOdd(nullptr);
         View->Styles()->SetOnGetContentStyle(TgwGridGetCellStyleEvent(&ByRecord, &TByRecord::Get));
       }},
      {"a column's content style for every third record",
       [&] {
         View->Styles()->SetOnGetContentStyle({});
         Float->Styles()->SetOnGetContentStyle(
             TgwGridGetCellStyleEvent(&ByRecord, &TByRecord::Get));
       }},
      {"a display text event marking the focused record",
       [&] {
         Float->Styles()->SetOnGetContentStyle({});
         Float->SetOnGetDisplayText(TgwGridGetDisplayTextEvent(&ByRecord, &TByRecord::MarkFocused));
       }},
      {"the mouse over a row",
       [&] {
         Float->SetOnGetDisplayText({});
         const TPoint P = CellPoint(3, Float);
         Headless::MoveMouse(P.X, P.Y);
       }},
  };
  const struct {
    const char* Move;
    std::function<void()> Make;
  } Moves[] = {
      {"down", [&] { SendKeyToSite(VK_DOWN); }},
      {"down again", [&] { SendKeyToSite(VK_DOWN); }},
      {"up", [&] { SendKeyToSite(VK_UP); }},
      {"to a record by the data", [&] { Data()->FocusRow(7); }},
      {"into a selected record", [&] { Data()->FocusRow(4); }},
      {"a click on another record's cell", [&] { ClickCell(1, Right); }},
      {"to the page's end", [&] { SendKeyToSite(VK_NEXT); }},
      {"a page down", [&] { SendKeyToSite(VK_NEXT); }},
      {"a page up", [&] { SendKeyToSite(VK_PRIOR); }},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Case);
    View->Site()->SetFocus();
    Data()->FocusRow(2);
    Controller()->SetTopRecordIndex(0);
    Process();
    Case.Make();
    Process();
    View->PostLayoutChange(true);
    Process();
    for (const auto& Move : Moves) {
      SCOPED_TRACE(Move.Move);
      const Integer Before = Data()->GetFocusedRowIndex();
      Move.Make();
      Process();
      UpdateWindow(View->Site()->Handle());
      ASSERT_NE(Data()->GetFocusedRowIndex(), Before);
      const std::vector<String> Layouts = CellLayouts();
      const std::vector<COLORREF> Pixels = Shown();
      View->PostLayoutChange(true);
      Process();
      EXPECT_EQ(Layouts, CellLayouts());
      ExpectSamePixels(Pixels, Repainted());
    }
    Headless::MoveMouse(0, 0);
  }
  View->Styles()->SetContentOdd(nullptr);
}

// A scroll by records moves the rows already painted (and the indicator
// beside them) and paints only what came in: every pixel the scroll left
// is the one a paint of the whole site gives, whatever stands around the
// rows and however the records move. A one-record step leaves one row to
// paint.
TEST_F(gwGridDataCellPaintTest, RowsMovedByAScrollLookAsTheSitePaintedAnew) {
  AddKinds(120);
  HWND Site = View->Site()->Handle();
  const auto Differing = [&](const std::vector<COLORREF>& Left) {
    const std::vector<COLORREF> Anew = Repainted();
    std::size_t Count = 0;
    for (std::size_t I = 0; I < Left.size() && I < Anew.size(); ++I)
      Count += Left[I] != Anew[I] ? 1 : 0;
    return Left.size() == Anew.size() ? Count : Left.size() + Anew.size();
  };
  const struct {
    const char* Case;
    std::function<void()> Make;
    bool Moves; // false: the site repaints whole
  } Settings[] = {
      {"plain", [] {}, true},
      {"indicator, footer and filter row",
       [&] {
         View->OptionsView()->SetIndicator(true);
         View->OptionsView()->SetFooter(true);
         View->FilterRow()->SetVisible(true);
       },
       true},
      {"the new-item row with its text, horizontal lines only",
       [&] {
         View->NewItemRow()->SetVisible(true);
         View->OptionsView()->SetGridLines(glHorizontal);
       },
       true},
      {"rows selected, the grid without the focus",
       [&] {
         View->OptionsSelection()->SetMultiSelect(true);
         Data()->SelectRows(10, 40);
         After->SetFocus();
       },
       true},
      {"a column merging equal values", [&] { Right->Options()->SetCellMerging(true); }, false},
  };
  const struct {
    const char* Case;
    std::function<void()> Scroll;
  } Scrolls[] = {
      {"Page Down", [&] { SendKeyToSite(VK_NEXT); }},
      {"Page Down again", [&] { SendKeyToSite(VK_NEXT); }},
      {"Page Up to the page's top, then a page up",
       [&] {
         SendKeyToSite(VK_PRIOR);
         SendKeyToSite(VK_PRIOR);
       }},
      {"three records down, the focus kept",
       [&] {
         Controller()->SetTopRecordIndex(View->TopRecordIndex() + 3);
         Process();
       }},
      // Sent to the site: the wheel turns over it with or without the focus.
      {"the wheel, two notches down",
       [&] {
         const TPoint P = At(View->Site(), 100, View->Site()->ClientHeight() / 2);
         SendMessage(Site, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-240)), MAKELPARAM(P.X, P.Y));
         Process();
       }},
      // Its pixels spoilt and left to the next paint: what waits moves
      // with them.
      {"two records up, a spoilt row waiting to be painted",
       [&] {
         const TRect Row = View->TableViewInfo()->RowsViewInfo()->Rows(2)->Bounds();
         HDC DC = GetDC(Site);
         HBRUSH Magenta = CreateSolidBrush(RGB(255, 0, 255));
         FillRect(DC, &Row, Magenta);
         DeleteObject(Magenta);
         ReleaseDC(Site, DC);
         InvalidateRect(Site, &Row, false);
         Controller()->SetTopRecordIndex(View->TopRecordIndex() - 2);
         Process();
       }},
  };
  for (const auto& Setting : Settings) {
    SCOPED_TRACE(Setting.Case);
    View->Site()->SetFocus();
    Data()->FocusRow(0);
    Controller()->SetTopRecordIndex(0);
    Setting.Make();
    View->PostLayoutChange(true);
    Process();
    // The focus goes to the page's end: each later press scrolls.
    SendKeyToSite(VK_NEXT);
    for (const auto& Step : Scrolls) {
      SCOPED_TRACE(Step.Case);
      const Integer Top = View->TopRecordIndex();
      Step.Scroll();
      ASSERT_NE(View->TopRecordIndex(), Top);
      EXPECT_EQ(Differing(Shown()), 0u);
    }
    // One record down, the focus in sight: the rows kept wait for no paint.
    Data()->FocusRow(View->TopRecordIndex() + 4);
    Process();
    Controller()->SetTopRecordIndex(View->TopRecordIndex() + 1);
    TgwGridRowsViewInfo* Rows = View->TableViewInfo()->RowsViewInfo();
    // The last two may reach the strip that came in under the cut last row.
    ASSERT_GT(Rows->PlacedCount(), 3);
    const TRect First = Rows->Rows(0)->Bounds();
    const TRect Kept{First.Left, First.Top, First.Right,
                     Rows->Rows(Rows->PlacedCount() - 3)->Bounds().Bottom};
    HRGN Waiting = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(Site, Waiting, false);
    EXPECT_EQ(RectInRegion(Waiting, &Kept) != 0, !Setting.Moves);
    DeleteObject(Waiting);
    Process();
    EXPECT_EQ(Differing(Shown()), 0u);
    View->OptionsView()->SetIndicator(false);
    View->OptionsView()->SetFooter(false);
    View->FilterRow()->SetVisible(false);
    View->NewItemRow()->SetVisible(false);
    View->OptionsView()->SetGridLines(glBoth);
    View->OptionsSelection()->SetMultiSelect(false);
    Right->Options()->SetCellMerging(false);
  }
  Headless::MoveMouse(0, 0);
}

// The new texts of a page scrolled in (and of a first paint) are measured
// before any cell is drawn: the pages look exactly as with each text
// measured as its cell is drawn, whatever fonts, alignments and cuts the
// columns have, and what is drawn after the records finds the canvas's
// font as it was.
TEST_F(gwGridDataCellPaintTest, TextsMeasuredBeforeTheCellsAreDrawnLookAsMeasuredWhileDrawn) {
  AddKinds(120);
  TgwStyle Odd{nullptr}, Even{nullptr};
  Odd.SetColor(clYellow);
  View->Styles()->SetContentOdd(&Odd);
  const struct {
    const char* Case;
    std::function<void()> Make;
  } Cases[] = {
      {"plain", [] {}},
      {"the float column showing two values in turn, each text measured once",
       [&] { WriteColumn(3, 120, [](Integer R) { return Variant(R % 2 / 4.0); }); }},
      {"even rows bold, odd rows large and italic",
       [&] {
         Even.Font()->SetStyle({fsBold});
         View->Styles()->SetContentEven(&Even);
         Odd.Font()->SetSize(14);
         Odd.Font()->SetStyle({fsItalic});
       }},
      {"the right column centred", [&] { Right->Properties()->Alignment()->SetHorz(taCenter); }},
      {"no end ellipsis", [&] { View->OptionsView()->SetCellEndEllipsis(false); }},
      {"rows as high as their wrapped texts",
       [&] { View->OptionsView()->SetCellAutoHeight(true); }},
      {"a footer drawn after the records", [&] { View->OptionsView()->SetFooter(true); }},
      {"rows selected, the grid without the focus",
       [&] {
         View->OptionsSelection()->SetMultiSelect(true);
         Data()->SelectRows(14, 40);
         After->SetFocus();
       }},
  };
  const auto PagesShown = [&](bool First) {
    const bool Was = gwSetNewTextsMeasuredFirst(First);
    std::vector<std::vector<COLORREF>> Pages;
    Data()->FocusRow(0);
    Controller()->SetTopRecordIndex(0);
    View->PostLayoutChange(true);
    Process();
    Pages.push_back(Shown());
    for (Integer Press = 0; Press < 3; ++Press) {
      SendKeyToSite(VK_NEXT);
      Pages.push_back(Shown());
    }
    gwSetNewTextsMeasuredFirst(Was);
    return Pages;
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Case);
    View->Site()->SetFocus();
    Case.Make();
    Process();
    const std::vector<std::vector<COLORREF>> WhileDrawn = PagesShown(false);
    const std::vector<std::vector<COLORREF>> Before = PagesShown(true);
    ASSERT_GT(View->TopRecordIndex(), 0);
    ASSERT_EQ(WhileDrawn.size(), Before.size());
    for (std::size_t Page = 0; Page < Before.size(); ++Page) {
      SCOPED_TRACE(Page);
      ExpectSamePixels(WhileDrawn[Page], Before[Page]);
    }
  }
  View->Styles()->SetContentOdd(nullptr);
  View->Styles()->SetContentEven(nullptr);
}

// What a text's measure wrote and its draw reads: the text parameters, the
// rows and where they stand, the cut and the selection.
std::string MeasuredRowsOf(const TgwCustomTextEditViewInfo& Text) {
  const TgwCustomTextEditViewInfo::TTextOutputCache& C = Text.TextCache;
  const TgwTextParams& P = C.Params;
  std::ostringstream Out;
  Out << P.LineHeight << ',' << P.ExternalLeading << ',' << P.RowHeight << ',' << P.EllipsisWidth
      << ',' << Integer(P.BreakChar) << ',' << P.HorzAlignment << ',' << P.VertAlignment << ','
      << P.MaxCharWidth << ',' << Integer(P.CharSet) << ',' << P.WordBreak << P.SingleLine
      << P.ExpandTabs << P.EndEllipsis << P.AddExternalLeading << P.FullRowsOnly << P.NoClip
      << P.KeptOnly << P.NoLeftOverflow << P.NoTopOverflow << P.CharBreak << P.RowCountResult
      << P.CalcOnly << '|' << C.Rect.Left << ',' << C.Rect.Top << ',' << C.Rect.Right << ','
      << C.Rect.Bottom << '|' << C.RowCount << ',' << C.ForcedEllipsis << '|' << C.SelStart << ','
      << C.SelLength << ',' << C.SelTextColor << ',' << C.SelBackgroundColor << '|';
  for (const TgwTextRow& Row : C.Rows)
    Out << Row.Start << '+' << Row.Length << ' ' << Row.Width << 'x' << Row.Height << ' '
        << Row.BreakCount << " at " << Row.X << ',' << Row.Y << '|';
  return Out.str();
}

// Every text of a first paint and of pages scrolled in (before and after
// rows scrolled in one at a time), measured or given the rows of an equal
// text measured earlier in the pass, holds the rows a fresh measure of its
// own layout gives, where they stand included: texts repeated down a column
// whose odd and even rows were laid out apart, and across columns of one
// width.
TEST_F(gwGridDataCellPaintTest, MeasuredRowsAreThoseOfAFreshMeasure) {
  AddKinds(120);
  TgwStyle Odd{nullptr}, Even{nullptr};
  const struct {
    const char* Case;
    std::function<void()> Make;
  } Cases[] = {
      {"plain", [] {}},
      {"one value in every row, odd rows in a colour of their own",
       [&] {
         WriteColumn(3, 120, [](Integer) { return Variant(0.5); });
         Odd.SetColor(clYellow);
         View->Styles()->SetContentOdd(&Odd);
       }},
      {"the long text column as wide as the name column, showing its texts",
       [&] {
         View->Columns(5)->SetWidth(NameColumn->Width());
         WriteColumn(5, 120, [](Integer R) { return Variant("n" + std::to_string(R)); });
       }},
      {"even rows bold, odd rows large and italic",
       [&] {
         Even.Font()->SetStyle({fsBold});
         View->Styles()->SetContentEven(&Even);
         Odd.Font()->SetSize(14);
         Odd.Font()->SetStyle({fsItalic});
       }},
      {"rows as high as their wrapped texts",
       [&] { View->OptionsView()->SetCellAutoHeight(true); }},
      {"rows selected, the grid without the focus",
       [&] {
         View->OptionsSelection()->SetMultiSelect(true);
         Data()->SelectRows(14, 40);
         After->SetFocus();
       }},
  };
  TBitmap Pixels(8, 8);
  TgwCanvas Canvas(Pixels.Canvas());
  const auto ExpectFreshRows = [&] {
    const std::vector<TgwGridTableDataCellViewInfo*> Cells = DataCells();
    Integer Measured = 0;
    for (TgwGridTableDataCellViewInfo* Cell : Cells) {
      const auto* Text = AsOrNil<TgwCustomTextEditViewInfo>(Cell->EditViewInfo());
      if (!Text || Text->ClassType() != TgwCustomTextEditViewInfo::StaticClass() ||
          !Text->TextCache.Initialized)
        continue;
      ++Measured;
      TgwCustomTextEditViewInfo Fresh(*Text, Text->Text);
      Canvas.AssignFont(Fresh.Font);
      Fresh.BreakNewTextBeforePaint(&Canvas);
      EXPECT_EQ(MeasuredRowsOf(*Text), MeasuredRowsOf(Fresh)) << Cell->Text();
    }
    EXPECT_GE(Measured, Integer(Cells.size()) / 2);
  };
  View->Site()->SetFocus();
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Case);
    Case.Make();
    Process();
    Data()->FocusRow(0);
    Controller()->SetTopRecordIndex(0);
    View->PostLayoutChange(true);
    Process();
    {
      SCOPED_TRACE("first paint");
      ExpectFreshRows();
    }
    // The first press moves the focus to the page's last row.
    SendKeyToSite(VK_NEXT);
    SendKeyToSite(VK_NEXT);
    {
      SCOPED_TRACE("page scrolled in");
      ASSERT_GT(View->TopRecordIndex(), 0);
      ExpectFreshRows();
    }
    for (Integer Row = 0; Row < 5; ++Row)
      SendKeyToSite(VK_DOWN);
    SendKeyToSite(VK_NEXT);
    {
      SCOPED_TRACE("page scrolled in after rows scrolled in one at a time");
      ExpectFreshRows();
    }
  }
  View->Styles()->SetContentOdd(nullptr);
  View->Styles()->SetContentEven(nullptr);
}

// A text equal to one measured before, in a text rectangle of the same size
// that stands elsewhere in its layout (as a cell moved by a scroll), takes
// that row moved with the rectangle; one of another size is measured anew:
// either way its rows are those of a fresh measure.
TEST_F(gwGridDataCellPaintTest, ARowTakenFromAnEqualTextMovesWithItsRectangle) {
  AddKinds();
  Process();
  // Right-aligned: where the row stands follows the rectangle's right side.
  TgwGridTableDataCellViewInfo* Cell =
      View->TableViewInfo()->RowsViewInfo()->Rows(0)->CellOfItem(Right);
  const auto* Held = AsOrNil<TgwCustomTextEditViewInfo>(Cell->EditViewInfo());
  ASSERT_TRUE(Held);
  const Integer RowHeight = Cell->Bounds().Height();
  const struct {
    const char* Case;
    Integer DX, DY, Wider;
  } Cases[] = {
      {"in place", 0, 0, 0},
      {"a row lower", 0, RowHeight, 0},
      {"a row higher and to the right", 37, -RowHeight, 0},
      {"up and to the left", -5, -3, 0},
      {"wider", 0, 0, 20},
  };
  TBitmap Pixels(8, 8);
  TgwCanvas Canvas(Pixels.Canvas());
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Case);
    TgwCustomTextEditViewInfo First(*Held, Held->Text), Moved(*Held, Held->Text),
        Fresh(*Held, Held->Text);
    for (TgwCustomTextEditViewInfo* Text : {&Moved, &Fresh}) {
      Text->ShiftBy(Case.DX, Case.DY);
      Text->TextRect.Right += Case.Wider;
    }
    {
      TgwNewCellTextMeasurer Measurer(&Canvas);
      ASSERT_TRUE(Measurer.Measure(Cell, &First));
      ASSERT_TRUE(Measurer.Measure(Cell, &Moved));
    }
    Canvas.AssignFont(Fresh.Font);
    Fresh.BreakNewTextBeforePaint(&Canvas);
    EXPECT_EQ(MeasuredRowsOf(Moved), MeasuredRowsOf(Fresh));
  }
}

// A scroll holds the mouse position for its cells: the next scroll sees
// where the mouse is then, and lays the cell under it out anew.
TEST_F(gwGridDataCellPaintTest, EachScrollLaysOutTheCellUnderTheMouseAnew) {
  AddKinds(120);
  View->Site()->SetFocus();
  Process();
  SendKeyToSite(VK_NEXT);
  SendKeyToSite(VK_NEXT);
  TgwGridRowsViewInfo* Rows = View->TableViewInfo()->RowsViewInfo();
  for (const Integer Under : {3, 6, 2}) {
    SCOPED_TRACE(Under);
    const TPoint P = CellPoint(Under, Right);
    Headless::MoveMouse(P.X, P.Y);
    SendKeyToSite(VK_NEXT);
    for (const Integer Position : {Under - 1, Under, Under + 1})
      EXPECT_EQ(Rows->Rows(Position)->CellOfItem(Right)->KeptEditLayout(), Position != Under)
          << Position;
  }
  Headless::MoveMouse(0, 0);
}

// Every field an editor layout writes that a plain text cell reads or
// paints, in the layout's own coordinates.
std::string LayoutFields(TgwCustomEditViewInfo* Info) {
  std::ostringstream Out;
  const auto Put = [&](const TRect& R) {
    Out << R.Left << ',' << R.Top << ',' << R.Right << ',' << R.Bottom << '|';
  };
  for (const TRect& R :
       {Info->Bounds, Info->ClientRect, Info->BorderRect, Info->InnerEditRect, Info->BorderExtent})
    Put(R);
  Out << Info->BackgroundColor << '|' << Info->BorderColor << '|' << Integer(Info->BorderStyle)
      << '|' << Info->BorderWidth << '|' << Info->HotState << '|' << Info->NativeStyle << '|'
      << Info->Origin.X << ',' << Info->Origin.Y << '|' << Info->Transparent << Info->Enabled
      << Info->Focused << Info->IsSelected << Info->IsInplace << Info->HasInplaceOffsets << '|'
      << (Info->Font ? Info->Font->Name() + ' ' + std::to_string(Info->Font->Height()) : "-") << '|'
      << Info->TextColor << '|' << Integer(Info->PaintOptions) << '|' << Info->Properties << '|'
      << Info->ButtonCount() << '|';
  if (const auto* Text = AsOrNil<TgwCustomTextEditViewInfo>(Info)) {
    Out << Text->Text << '|' << Text->DrawFlags << '|' << Text->SelStart << ',' << Text->SelLength
        << '|' << Text->SelTextColor << ',' << Text->SelBackgroundColor << '|' << Text->ComboBoxLook
        << Text->MaxLineCount << Integer(Text->EditingStyle) << '|';
    Put(Text->TextRect);
  }
  return Out.str();
}

// Cells of a new layout that copied the layout of a cell of their column
// laid out before them (both fresh, equal layout inputs) read and paint
// exactly as each cell's editor laid out alone, in every setting that
// changes a layout; with a style event every cell is laid out by itself.
// The parameters a cell took from another of its column are those it
// works out alone.
TEST_F(gwGridDataCellPaintTest, CopiedLayoutsLookAsLaidOutAlone) {
  AddKinds(60);
  TgwStyle Odd{nullptr}, Even{nullptr};
  TNoContentStyle NoStyle;
  const struct {
    const char* Case;
    std::function<void()> Make;
    bool Copies;
  } Cases[] = {
      {"plain", [] {}, true},
      {"odd rows yellow",
       [&] {
         Odd.SetColor(clYellow);
         View->Styles()->SetContentOdd(&Odd);
       },
       true},
      {"rows selected",
       [&] {
         View->OptionsSelection()->SetMultiSelect(true);
         Data()->SelectRows(3, 9);
       },
       true},
      {"the grid without the focus", [&] { After->SetFocus(); }, true},
      {"the right column centred", [&] { Right->Properties()->Alignment()->SetHorz(taCenter); },
       true},
      {"no end ellipsis", [&] { View->OptionsView()->SetCellEndEllipsis(false); }, true},
      {"scrolled down", [&] { Controller()->SetTopRecordIndex(17); }, true},
      {"even rows in a bold font",
       [&] {
         Even.Font()->SetStyle({fsBold});
         View->Styles()->SetContentEven(&Even);
       },
       true},
      {"a record focused in the middle", [&] { Data()->FocusRow(22); }, true},
      {"the mouse over a row of the site",
       [&] {
         const TPoint P = At(View->Site(), 60, View->Site()->ClientHeight() / 2);
         Headless::MoveMouse(P.X, P.Y);
       },
       true},
      {"a content style event",
       [&] {
         View->Styles()->SetOnGetContentStyle(
             TgwGridGetCellStyleEvent(&NoStyle, &TNoContentStyle::Get));
       },
       false},
  };
  View->Site()->SetFocus();
  const Integer Width = View->Site()->ClientWidth(), Height = View->Site()->ClientHeight();
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Case);
    Case.Make();
    Process();
    View->PostLayoutChange(true);
    Process();
    const std::vector<TgwGridTableDataCellViewInfo*> Cells = DataCells();
    TBitmap CopiedPixels(Width, Height), AlonePixels(Width, Height);
    TgwCanvas CopiedCanvas(CopiedPixels.Canvas()), AloneCanvas(AlonePixels.Canvas());
    Integer Copied = 0;
    for (TgwGridTableDataCellViewInfo* Cell : Cells) {
      Copied += Cell->CopiedEditLayout() ? 1 : 0;
      const TgwViewParams Taken = Cell->Params();
      Cell->ResetParams();
      Cell->EnsureParams();
      const TgwViewParams& Own = Cell->Params();
      EXPECT_TRUE(Taken.Bitmap == Own.Bitmap && Taken.Color == Own.Color &&
                  Taken.Font == Own.Font && Taken.TextColor == Own.TextColor)
          << Cell->Text();
      TgwCustomEditViewInfo* Held = Cell->EditViewInfo();
      std::unique_ptr<TgwCustomEditViewInfo> Alone(
          TClassOf<TgwCustomEditViewInfo>(Cell->Properties()->ViewInfoType()).Create());
      Cell->CalculateEditViewInfo(Alone.get(), View->ViewInfo()->MousePos());
      EXPECT_EQ(LayoutFields(Held), LayoutFields(Alone.get())) << Cell->Text();
      // The cell's own text is taken from its layout, wherever that was made.
      if (const auto* Text = AsOrNil<TgwCustomTextEditViewInfo>(Alone.get())) {
        EXPECT_EQ(Cell->Text(), Text->Text);
      }
      Held->PaintOn(&CopiedCanvas);
      Alone->PaintOn(&AloneCanvas);
    }
    if (Case.Copies)
      EXPECT_GE(Copied, Integer(Cells.size()) / 3);
    else
      EXPECT_EQ(Copied, 0);
    Integer Differing = 0;
    for (Integer Y = 0; Y < Height; ++Y)
      for (Integer X = 0; X < Width; ++X)
        Differing += CopiedPixels.Canvas()->Pixels(X, Y) != AlonePixels.Canvas()->Pixels(X, Y);
    EXPECT_EQ(Differing, 0);
  }
  View->Styles()->SetOnGetContentStyle({});
  View->Styles()->SetContentOdd(nullptr);
  View->Styles()->SetContentEven(nullptr);
  Headless::MoveMouse(0, 0);
}

// The text events of a new layout come row by row, as its rows are placed,
// though the other columns' cells are laid out a column at a time; each
// cell shows what its event made of its text.
TEST_F(gwGridDataCellPaintTest, TextEventsOfANewLayoutComeRowByRow) {
  AddKinds(60);
  struct TLog {
    std::vector<std::pair<Integer, Integer>> Calls; // record, column
    void Display(TgwCustomGridTableItem* Item, TgwCustomGridRecord* Record, String& Text) {
      Calls.push_back({Record->RecordIndex(), Item->Index()});
      Text += " (shown)";
    }
    void Stored(TgwCustomGridTableItem* Item, Integer Record, String& Text) {
      Calls.push_back({Record, Item->Index()});
      Text = "s" + std::to_string(Record);
    }
  } Log;
  TgwGridColumn* Float = View->Columns(3);
  TgwGridColumn* Long = View->Columns(5);
  Float->SetOnGetDisplayText(TgwGridGetDisplayTextEvent(&Log, &TLog::Display));
  Long->SetOnGetDataText(TgwGridGetDataTextEvent(&Log, &TLog::Stored));
  Process();
  // Pages scrolled in lay out the cells that follow a column's template a
  // column at a time too; the scroll here leaves the focus where it is.
  const struct {
    const char* Case;
    std::function<void()> Show;
  } Ways[] = {
      {"a new layout",
       [&] {
         View->PostLayoutChange(true);
         Process();
       }},
      {"a page scrolled in",
       [&] {
         const Integer Page = View->TableViewInfo()->RowsViewInfo()->VisibleCount();
         Controller()->SetTopRecordIndex(View->TopRecordIndex() + Page - 1);
         Process();
       }},
  };
  for (const auto& Way : Ways) {
    SCOPED_TRACE(Way.Case);
    Log.Calls.clear();
    Way.Show();
    ASSERT_FALSE(Log.Calls.empty());
    EXPECT_TRUE(std::is_sorted(Log.Calls.begin(), Log.Calls.end()));
    Integer Shown = 0;
    for (TgwGridTableDataCellViewInfo* Cell : DataCells()) {
      const Integer Record = Cell->GridRecord()->RecordIndex();
      if (Cell->Item() == Float) {
        EXPECT_TRUE(Cell->Text().ends_with(" (shown)")) << Cell->Text();
        ++Shown;
      }
      if (Cell->Item() == Long) {
        EXPECT_EQ(Cell->Text(), "s" + std::to_string(Record));
      }
    }
    EXPECT_GT(Shown, 5);
  }
  ASSERT_GT(View->TopRecordIndex(), 0);
  Float->SetOnGetDisplayText({});
  Long->SetOnGetDataText({});
}

// The texts of a layout's cells, read a column at a time, are each data
// record's own as read cell by cell, in a new layout and a page scrolled
// in: grouped rows, the new item and filter rows, kept texts and a data
// text event around them.
TEST_F(gwGridDataCellPaintTest, TextsReadAColumnAtATimeAreEachRecordsOwn) {
  AddKinds(60);
  struct TStored {
    void Get(TgwCustomGridTableItem*, Integer Record, String& Text) {
      Text = "e" + std::to_string(Record);
    }
  } Stored;
  const struct {
    const char* Case;
    std::function<void()> Set, Reset;
  } Settings[] = {
      {"plain", [] {}, [] {}},
      {"grouped",
       [&] {
         DoneColumn->SetGroupIndex(0);
         Data()->ExpandAllGroups();
       },
       [&] { DoneColumn->SetGroupIndex(-1); }},
      {"new item and filter rows",
       [&] {
         View->NewItemRow()->SetVisible(true);
         View->FilterRow()->SetVisible(true);
         View->ViewData()->FilterRow()->SetValue(6, "r%");
       },
       [&] {
         View->ViewData()->FilterRow()->SetValue(6, Null());
         View->NewItemRow()->SetVisible(false);
         View->FilterRow()->SetVisible(false);
       }},
      {"kept texts",
       [&] {
         Data()->SetItemTextStored(6, true);
         for (Integer R = 0; R < 60; ++R)
           Data()->WriteCellText(R, 6, "t" + std::to_string(R));
       },
       [&] { Data()->SetItemTextStored(6, false); }},
      {"a data text event",
       [&] { View->Columns(3)->SetOnGetDataText(TgwGridGetDataTextEvent(&Stored, &TStored::Get)); },
       [&] { View->Columns(3)->SetOnGetDataText({}); }},
  };
  for (const auto& Setting : Settings) {
    SCOPED_TRACE(Setting.Case);
    Setting.Set();
    CheckNewLayoutAndPageScrolledIn([&] {
      Integer Read = 0;
      std::vector<Integer> Records;
      for (TgwGridTableDataCellViewInfo* Cell : DataCells()) {
        if (!Cell->ReadsCellText()) continue;
        String Own = "unread";
        Cell->GridRecord()->GetDisplayText(Cell->Item()->Index(), Own);
        EXPECT_EQ(Cell->Text(), Own);
        ++Read;
        if (Cell->Item()->Index() == 0) Records.push_back(Cell->GridRecord()->RecordIndex());
      }
      EXPECT_GT(Read, 20);
      // The view's controller reads a column as it reads each cell.
      for (Integer Item = 0; Item < View->ColumnCount(); ++Item) {
        std::vector<String> Texts(Records.size());
        Data()->ReadColumnTexts(Item, Records, Texts);
        for (size_t I = 0; I < Records.size(); ++I)
          EXPECT_EQ(Texts[I], Data()->CellText(Records[I], Item)) << Item;
      }
    });
    Setting.Reset();
    Controller()->SetTopRecordIndex(0);
  }
}

// Texts a layout takes as they are still show their column's case and
// echo, in a new layout and a page scrolled in.
TEST_F(gwGridDataCellPaintTest, TextsTakenAsTheyAreKeepTheirColumnsCaseAndEcho) {
  AddKinds(60);
  auto* Properties = static_cast<TgwCustomTextEditProperties*>(Right->Properties());
  const struct {
    const char* Case;
    std::function<void()> Set;
    std::function<String(const String&)> Shown;
  } Settings[] = {
      {"upper case", [&] { Properties->SetCharCase(ecUpperCase); },
       [](const String& Own) { return AnsiUpperCase(Own); }},
      {"password", [&] { Properties->SetEchoMode(eemPassword); },
       [](const String& Own) { return String(Own.size(), '*'); }},
  };
  for (const auto& Setting : Settings) {
    SCOPED_TRACE(Setting.Case);
    Setting.Set();
    CheckNewLayoutAndPageScrolledIn([&] {
      Integer Checked = 0;
      for (TgwGridTableDataCellViewInfo* Cell : DataCells()) {
        if (Cell->Item() != Right || !Cell->ReadsCellText()) continue;
        String Own;
        Cell->GridRecord()->GetDisplayText(Right->Index(), Own);
        EXPECT_EQ(Cell->Text(), Setting.Shown(Own));
        ++Checked;
      }
      EXPECT_GT(Checked, 5);
    });
    Properties->SetCharCase(ecNormal);
    Properties->SetEchoMode(eemNormal);
    Controller()->SetTopRecordIndex(0);
  }
}

} // namespace

// Makes its change once, as the cells of one record take their style.
struct TChangeAtRecord {
  Integer At = -1;
  std::function<void()> Change;
  void Get(TgwCustomGridView*, TgwCustomGridRecord* Record, TgwCustomGridTableItem*,
           TgwCustomStyle*&) {
    if (Change && Record && Record->Index() == At) std::exchange(Change, nullptr)();
  }
};

// A layout asks once whether a drag highlights a record; a change of the
// highlight, or of anything else the selection shows, made while the layout
// runs (by an event of a cell) shows in every cell laid out after it.
TEST_F(gwGridDataCellPaintTest, ASelectionChangeWhileCellsAreLaidOutShowsInTheCellsAfterIt) {
  constexpr Integer At = 3;
  const struct {
    const char* Case;
    std::function<void()> Before;
    std::function<void()> During;
  } Cases[] = {
      {"selection hidden",
       [&] {
         View->OptionsSelection()->SetMultiSelect(true);
         Data()->SelectRows(5, 9);
         After->SetFocus();
       },
       [&] { View->OptionsSelection()->SetHideSelection(true); }},
      {"the grid loses the focus",
       [&] {
         View->OptionsSelection()->SetMultiSelect(true);
         View->OptionsSelection()->SetHideSelection(true);
         Data()->SelectRows(5, 9);
         View->Site()->SetFocus();
       },
       [&] { After->SetFocus(); }},
      {"a record highlighted by a drag", [] {},
       [&] { Controller()->SetDragHighlightedRecord(View->ViewData()->RecordOfRow(6)); }},
      {"the highlight of a drag gone",
       [&] { Controller()->SetDragHighlightedRecord(View->ViewData()->RecordOfRow(6)); },
       [&] { Controller()->SetDragHighlightedRecord(nullptr); }},
  };
  TChangeAtRecord Changer;
  const auto Selected = [&](TgwGridTableDataCellViewInfo* Cell) {
    return View->DrawsCellSelected(Cell->GridRecord(), Cell->Item(), Cell);
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Case);
    View->OptionsSelection()->SetMultiSelect(false);
    View->OptionsSelection()->SetHideSelection(false);
    Controller()->SetDragHighlightedRecord(nullptr);
    View->Site()->SetFocus();
    Grid->SetFocusedView(View);
    Data()->FocusRow(0);
    Process();
    Case.Before();
    Process();
    std::vector<bool> Was;
    for (TgwGridTableDataCellViewInfo* Cell : DataCells())
      Was.push_back(Selected(Cell));
    Changer.At = At;
    Changer.Change = Case.During;
    View->Styles()->SetOnGetContentStyle(TgwGridGetCellStyleEvent(&Changer, &TChangeAtRecord::Get));
    View->ViewInfo()->Recalculate();
    ASSERT_FALSE(Changer.Change) << "the change was not made";
    const std::vector<TgwGridTableDataCellViewInfo*> Cells = DataCells();
    Integer Changed = 0;
    for (std::size_t I = 0; I < Cells.size(); ++I) {
      TgwGridTableDataCellViewInfo* Cell = Cells[I];
      if (Cell->GridRecord()->Index() <= At) continue;
      Changed += Was[I] != Selected(Cell) ? 1 : 0;
      TgwViewParams Now;
      View->Styles()->GetDataCellParams(Cell->GridRecord(), Cell->Item(), Now, true, Cell);
      EXPECT_EQ(Cell->Params().Color, Now.Color) << Cell->GridRecord()->Index();
      EXPECT_EQ(Cell->Params().TextColor, Now.TextColor) << Cell->GridRecord()->Index();
    }
    EXPECT_GT(Changed, 0) << "the change leaves every cell as it was";
    View->Styles()->SetOnGetContentStyle({});
  }
  Process();
}
