// The lookup combo box as a new user meets it: a customer picked from a
// list of 100,000 names, Latin and Cyrillic, by typing, by the arrow keys,
// by Enter and by a click on a row; Esc keeps the customer.
//
//   lookup-demo                 shows the form (on SDL2 when there is a display)
//   lookup-demo --script DIR    under an X server: clicks, types and writes DIR/*.png

#include <functional>
#include <vector>

#include "data/gwDataController.h"
#include "editors/gwDBLookupComboBox.h"
#include "editors/gwEditorsUnits.h"
#include "examples/demo-support/DemoProgram.h"
#include "memdata/zbmdaset.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Labels.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Format.h"

namespace {

constexpr Integer Customers = 100000;

class TDemoForm : public TForm {
public:
  explicit TDemoForm(TComponent* AOwner) : TForm(AOwner) {
    SetCaption("Customers");
    SetBounds(40, 40, 420, 360);
    SetColor(clBtnFace);
    auto* Id = new TIntegerField(this);
    Id->SetFieldName("ID");
    Id->SetDataSet(List);
    auto* Name = new TStringField(this);
    Name->SetFieldName("NAME");
    Name->SetSize(30);
    Name->SetDataSet(List);
    List->Open();
    List->DisableControls();
    for (Integer I = 1; I <= Customers; ++I) {
      List->Append();
      Id->SetAsInteger(I);
      Name->SetAsString((I % 2 ? "Customer " : "Клиент ") + IntToStr(I));
      List->Post();
    }
    List->First();
    List->EnableControls();
    Source->SetDataSet(List);
    auto* Caption = new TLabel(this);
    Caption->SetParent(this);
    Caption->SetBounds(16, 20, 80, 16);
    Caption->SetCaption("Customer");
    Combo = new TgwLookupComboBox(this);
    Combo->SetParent(this);
    Combo->SetBounds(100, 16, 220, 24);
    TgwLookupComboBoxProperties* P = Combo->Properties();
    P->SetListSource(Source);
    P->SetKeyFieldNames("ID");
    P->SetListFieldNames("NAME;ID");
    Combo->SetEditValue(2);
  }

  TzbMemData* List = new TzbMemData(this);
  TDataSource* Source = new TDataSource(this);
  TgwLookupComboBox* Combo = nullptr;
};

TPoint ButtonOf(TControl* C) {
  return C->ClientToScreen({C->Width() - 8, C->Height() / 2});
}

// The scripted user; one key or click per step, each step waiting for what
// the last input does.
class TScript : public TDemoStepScript {
public:
  TScript(TDemoForm* AForm, String ADir) : TDemoStepScript(AForm, std::move(ADir)), F(AForm) {
    Steps = {
        [this] {
          Check(F->Combo->Text() == "Клиент 2", "the customer's name shows");
          Shot("1-start.png");
          Click(ButtonOf(F->Combo));
          Await([this] { return F->Combo->PopupOpen(); });
        },
        [this] {
          Check(F->Combo->PopupOpen(), "the list opens");
          Shot("2-open.png");
          Type("c");
        },
        [this] { Type("u"); },
        [this] { Type("s"); },
        [this] { Type("t"); },
        [this] { Type("o"); },
        [this] { Type("m"); },
        [this] { Type("e"); },
        [this] { Type("r"); },
        [this] { Type(" "); },
        [this] { Type("9"); },
        [this] { Type("9"); },
        [this] { Type("9"); },
        [this] {
          Type("9");
          Await([this] { return Rows() == 6; });
        },
        [this] {
          Check(Rows() == 6, "typing filters the list to six customers");
          Check(F->Combo->Text() == "Customer 9999", "the first match fills the text");
          Shot("3-filtered.png");
          PressKey("Return");
          Await([this] { return !F->Combo->PopupOpen(); });
        },
        [this] {
          Check(!F->Combo->PopupOpen() && F->Combo->EditValue().AsInteger() == 9999,
                "Enter takes the customer");
          PressKey("Down");
          Await([this] { return F->Combo->EditValue().AsInteger() == 10000; });
        },
        [this] {
          Check(F->Combo->EditValue().AsInteger() == 10000 && F->Combo->Text() == "Клиент 10000",
                "Down steps to the next customer");
          Click(ButtonOf(F->Combo));
          Await([this] { return F->Combo->PopupOpen(); });
        },
        [this] {
          Type("к");
          Await([this] { return Rows() == Customers / 2; });
        },
        [this] {
          Check(Rows() == Customers / 2, "a Cyrillic letter filters half the list");
          Shot("4-cyrillic.png");
          PressKey("Escape");
          Await([this] { return !F->Combo->PopupOpen(); });
        },
        [this] {
          Check(F->Combo->EditValue().AsInteger() == 10000, "Esc keeps the customer");
          Click(ButtonOf(F->Combo));
          Await([this] { return F->Combo->PopupOpen(); });
        },
        [this] {
          TgwCustomLookupDBGrid* Grid = F->Combo->Properties()->Grid();
          const Integer RowIndex = Grid->TopRowIndex() + 2;
          const TgwLookupGridRowLayout* Row = Grid->ViewInfo()->RowOf(RowIndex);
          Check(Row != nullptr, "the list shows rows");
          if (!Row) return;
          Clicked = RowIndex + 1; // ids follow the rows
          const TRect& R = Row->Bounds;
          Click(Grid->ClientToScreen({R.Left + 20, (R.Top + R.Bottom) / 2}));
          Await([this] { return !F->Combo->PopupOpen(); });
        },
        [this] {
          Check(!F->Combo->PopupOpen() && F->Combo->EditValue().AsInteger() == Clicked,
                "a click takes the row");
          Shot("5-clicked.png");
        },
    };
  }

private:
  Integer Rows() const { return F->Combo->Properties()->ListDataController()->VisibleRowTotal(); }

  TDemoForm* F;
  Integer Clicked = -1;
};

} // namespace

int main(int argc, char** argv) {
  return RunDemoOf<TDemoForm, TScript>(argc, argv, DemoUnitsOf(gwAddEditorsUnits));
}
