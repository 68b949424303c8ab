// Lookup grids as a new user meets them: a grid over its own 200 rows of
// names, ranks and a check column, and one bound to a memory table of
// names, flags and notes. A click on a row picks it; keys page and move the
// focused row; a header click sorts.
//
//   lookup-grid-demo                 shows the form (on SDL2 when there is a display)
//   lookup-grid-demo --script DIR    under an X server: clicks, presses keys and writes DIR/*.png

#include <functional>
#include <vector>

#include "data/gwDataField.h"
#include "data/gwDataNotices.h"
#include "editors/gwEditDataRegisteredRepositoryItems.h"
#include "editors/gwEditorsUnits.h"
#include "editors/gwLookupDBGrid.h"
#include "editors/gwLookupGrid.h"
#include "examples/demo-support/DemoProgram.h"
#include "memdata/zbmdaset.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Labels.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Format.h"

namespace {

constexpr Integer OwnRows = 200;
constexpr Integer TableRows = 50;

class TDemoForm : public TForm {
public:
  explicit TDemoForm(TComponent* AOwner) : TForm(AOwner) {
    SetCaption("Lookup grids");
    SetBounds(40, 40, 700, 330);
    SetColor(clBtnFace);
    Own = MakeOwnGrid();
    Bound = MakeBoundGrid();
    Picked = new TLabel(this);
    Picked->SetParent(this);
    Picked->SetBounds(16, 280, 600, 18);
    Picked->SetCaption("Picked: none");
  }

  // The text of a grid's focused row in a column.
  static String FocusedText(TgwCustomLookupGrid* Grid, Integer AColumn) {
    TgwCustomDataController* Data = Grid->DataController();
    const Integer Row = Grid->FocusedRowIndex();
    return Row < 0 ? String() : Data->CellText(Data->RowInfoAt(Row).RecordIndex, AColumn);
  }

  TgwCustomLookupGrid* Own;
  TgwCustomLookupDBGrid* Bound;
  TzbMemData* Table = nullptr;
  TLabel* Picked;

private:
  TgwCustomLookupGrid* MakeOwnGrid() {
    auto* Grid = new TgwCustomLookupGrid(this);
    Grid->SetBounds(16, 16, 320, 250);
    Grid->SetParent(this);
    Grid->BeginGridUpdate();
    const char* const Captions[] = {"Name", "Rank", "Open"};
    const TgwValueTypeClass Types[] = {TgwStringValueType::Class(), TgwIntegerValueType::Class(),
                                       TgwBooleanValueType::Class()};
    for (Integer C = 0; C < 3; ++C) {
      TgwLookupGridColumn* Column = Grid->Columns()->Add();
      Column->SetCaption(Captions[C]);
      Column->SetValueTypeClass(Types[C]);
      // The value type's default editor: the check box for the Boolean.
      Column->SetRepositoryItem(
          gwEditDataRepositoryItemsInstance()->FindItemForValueType(Types[C]));
    }
    TgwCustomDataController* Data = Grid->DataController();
    Data->SetStoredRecordCount(OwnRows);
    for (Integer R = 0; R < OwnRows; ++R) {
      Data->WriteCellValue(R, 0, Variant(Format("Город %d", {R})));
      Data->WriteCellValue(R, 1, Variant((R * 37) % OwnRows));
      Data->WriteCellValue(R, 2, Variant(R % 3 == 0));
    }
    Grid->EndGridUpdate();
    Grid->SetOnCloseUp(TgwLookupGridCloseUpEvent(this, &TDemoForm::CloseUp));
    return Grid;
  }

  TgwCustomLookupDBGrid* MakeBoundGrid() {
    Table = new TzbMemData(this);
    const auto Add = [&](TField* Field, const char* AName) {
      Field->SetFieldName(AName);
      Field->SetDataSet(Table);
    };
    auto* Name = new TStringField(this);
    Name->SetSize(12);
    Add(Name, "NAME");
    auto* Flag = new TBooleanField(this);
    Add(Flag, "FLAG");
    auto* Note = new TMemoField(this);
    Add(Note, "NOTE");
    Table->Open();
    for (Integer I = 0; I < TableRows; ++I) {
      Table->Append();
      Name->SetAsString("Row " + IntToStr(I));
      Flag->SetAsBoolean(I % 2 == 0);
      Note->SetAsString("Note " + IntToStr(I) + "\r\nsecond line");
      Table->Post();
    }
    Table->First();
    auto* Source = new TDataSource(this);
    Source->SetDataSet(Table);
    auto* Grid = new TgwCustomLookupDBGrid(this);
    Grid->SetBounds(352, 16, 320, 250);
    Grid->SetParent(this);
    Grid->SetDataSource(Source);
    Grid->SetColumnsFromFieldNames("NAME;FLAG;NOTE");
    Grid->SetOnCloseUp(TgwLookupGridCloseUpEvent(this, &TDemoForm::CloseUp));
    return Grid;
  }

  void CloseUp(TObject* Sender, bool AAccept) {
    auto* Grid = static_cast<TgwCustomLookupGrid*>(Sender);
    Picked->SetCaption(AAccept ? "Picked: " + FocusedText(Grid, 0) : String("Picked: none"));
  }
};

// The middle of a grid's row, in screen coordinates.
TPoint RowPoint(TgwCustomLookupGrid* Grid, Integer ARow) {
  const TgwLookupGridRowLayout* Row = Grid->ViewInfo()->RowOf(ARow);
  if (!Row) return {-1, -1};
  const TRect& R = Row->Bounds;
  return Grid->ClientToScreen({(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
}

// The text of the first row in a column.
String TopText(TgwCustomLookupGrid* Grid, Integer AColumn) {
  TgwCustomDataController* Data = Grid->DataController();
  return Data->CellText(Data->RowInfoAt(0).RecordIndex, AColumn);
}

TPoint HeaderPoint(TgwCustomLookupGrid* Grid, Integer AColumn) {
  const TRect R = Grid->ViewInfo()->ColumnBounds()[std::size_t(AColumn)];
  return Grid->ClientToScreen({(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
}

// The scripted user; each step waits for what the last input does.
class TScript : public TDemoStepScript {
public:
  TScript(TDemoForm* AForm, String ADir) : TDemoStepScript(AForm, std::move(ADir)), F(AForm) {
    TgwCustomLookupGrid* Own = F->Own;
    Steps = {
        [this] { Shot("1-start.png"); },
        [this, Own] {
          Check(Own->ViewInfo()->FullyVisibleCount() > 5, "the grid shows its rows");
          TgwCustomDataController* Data = F->Bound->DataController();
          Check(Data->VisibleRowTotal() > 0 &&
                    Data->CellText(Data->RowInfoAt(0).RecordIndex, 0) == "Row 0",
                "the bound grid shows the table");
          Click(RowPoint(Own, 2));
          Await([this] { return F->Picked->Caption() == "Picked: Город 2"; });
        },
        [this, Own] {
          Check(F->Picked->Caption() == "Picked: Город 2", "a click picks the row");
          Check(Own->Focused(), "the clicked grid takes the focus");
          PressKey("Next");
          Await([Own] { return Own->FocusedRowIndex() > 2; });
        },
        [this, Own] {
          const Integer Page = Own->ViewInfo()->FullyVisibleCount();
          Check(Own->FocusedRowIndex() == Page - 1, "Page Down goes to the last row shown");
          PressKey("Next");
          Await([Own, Page] { return Own->FocusedRowIndex() > Page - 1; });
        },
        [this, Own] {
          const Integer Page = Own->ViewInfo()->FullyVisibleCount();
          Check(Own->FocusedRowIndex() == 2 * Page - 2 && Own->TopRowIndex() == Page - 1,
                "a second Page Down pages the rows");
          Shot("2-paged.png");
          PressKey("End");
          Await([Own] { return Own->FocusedRowIndex() == OwnRows - 1; });
        },
        [this, Own] {
          Check(Own->FocusedRowIndex() == OwnRows - 1, "End goes to the last row");
          Check(Own->ViewInfo()->RowOf(OwnRows - 1) != nullptr, "and shows it");
          Click(HeaderPoint(Own, 1));
          Await([Own] { return Own->Columns()->Items(1)->SortOrder() == soAscending; });
        },
        [this, Own] {
          Check(Own->Columns()->Items(1)->SortOrder() == soAscending, "a header click sorts");
          Check(TopText(Own, 1) == "0", "the rows follow the rank");
          Shot("3-sorted.png");
          Click(HeaderPoint(Own, 1));
          Await([Own] { return Own->Columns()->Items(1)->SortOrder() == soDescending; });
        },
        [this, Own] {
          Check(TopText(Own, 1) == IntToStr(OwnRows - 1), "a second click turns the order over");
          Click(RowPoint(Bound(), 3));
          Await([this] { return F->Picked->Caption() == "Picked: Row 3"; });
        },
        [this] {
          Check(F->Picked->Caption() == "Picked: Row 3", "a click picks a table row");
          PressKey("Down");
          Await([this] { return Bound()->FocusedRowIndex() == 4; });
        },
        [this] {
          Check(Bound()->FocusedRowIndex() == 4, "Down moves in the bound grid");
          Check(TDemoForm::FocusedText(Bound(), 0) == "Row 4", "to the next record");
          Shot("4-bound.png");
        },
    };
  }

private:
  TgwCustomLookupGrid* Bound() const { return F->Bound; }

  TDemoForm* F;
};

} // namespace

int main(int argc, char** argv) {
  return RunDemoOf<TDemoForm, TScript>(argc, argv, DemoUnitsOf(gwAddEditorsUnits));
}
