// The lookup editor's machinery through a test kind whose list is an
// unbound lookup grid of names (keys are record indexes): the empty base,
// the display column's clamp, typing with and without filtering, the text
// to key conversion, stepping, closing the list by keys and clicks, and
// the characters that count as special input.

#include "editors/gwLookupEdit.h"

#include "data/gwDataController.h"
#include "data/gwDataField.h"
#include "data/gwDataNotices.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"
#include "tests/editors/gwEditorsTestFixture.h"

namespace {

// The list a descendant supplies: a lookup grid the properties own.
class TTestLookupProperties : public TgwCustomLookupEditProperties {
  GW_CLASS(TTestLookupProperties, TgwCustomLookupEditProperties)

public:
  explicit TTestLookupProperties(TPersistent* AOwner)
      : TgwCustomLookupEditProperties(AOwner),
        FGrid(std::make_unique<TgwCustomLookupGrid>(nullptr)) {
    FGrid->SetIsPopupControl(true);
    StartListDataListening();
  }
  ~TTestLookupProperties() override {
    BeginDestruction();
    StopListDataListening();
  }

  Integer ListColumnCount() const override { return FGrid->Columns()->Count(); }
  TgwCustomLookupGrid* ListGrid() const override { return FGrid.get(); }
  TgwCustomDataController* ListDataController() const override { return FGrid->DataController(); }
  Integer ListContentWidth() const override {
    Integer Width = 0;
    for (Integer I = 0; I < FGrid->Columns()->Count(); ++I)
      Width += FGrid->Columns()->Items(I)->Width();
    return Width;
  }
  Integer FitListHeight(Integer AHeight) const override { return FGrid->FitHeight(AHeight); }
  Integer ListHeightForRows(Integer ACount) const override { return FGrid->HeightForRows(ACount); }
  bool IsPointOnListRow(const TPoint& P) const override { return FGrid->IsPointOnRow(P); }
  void SetListHandlers(const TgwLookupGridCloseUpEvent& ACloseUp, const TNotifyEvent& AFocused,
                       const TNotifyEvent& AClick) override {
    FGrid->SetOnCloseUp(ACloseUp);
    FGrid->SetOnFocusedRowChanged(AFocused);
    FGrid->SetOnClick(AClick);
  }
  void ShowListFocusedRow() override { FGrid->MakeFocusedRowVisible(); }
  void DisplayTextOfKey(const Variant& AKey, String& AText) override {
    AText.clear();
    const Integer Record = VarIsNull(AKey) || VarIsEmpty(AKey) ? -1 : AKey.AsInteger();
    TgwCustomDataController* C = ListDataController();
    if (Record >= 0 && Record < C->StoredRecordTotal() && EffectiveDisplayColumnIndex() != -1)
      AText = C->CellText(Record, EffectiveDisplayColumnIndex());
  }
  TClassOf<TgwCustomEdit> EditorType() const override;

private:
  std::unique_ptr<TgwCustomLookupGrid> FGrid;
};

GW_DEFINE_CLASS(TTestLookupProperties) {}

class TTestLookupEdit : public TgwCustomLookupEdit {
  GW_CLASS(TTestLookupEdit, TgwCustomLookupEdit)

public:
  explicit TTestLookupEdit(TComponent* AOwner) : TTestLookupEdit(AOwner, false) {}
  TTestLookupEdit(TComponent* AOwner, bool AIsInplace) : TgwCustomLookupEdit(AOwner, AIsInplace) {
    SetUpLookupEdit();
  }
  TTestLookupProperties* Properties() const {
    return static_cast<TTestLookupProperties*>(TgwCustomEdit::Properties());
  }
  TgwCustomEditPropertiesClass PropertiesType() const override {
    return TTestLookupProperties::StaticClass();
  }
};

GW_DEFINE_CLASS(TTestLookupEdit) {}

TClassOf<TgwCustomEdit> TTestLookupProperties::EditorType() const {
  return TTestLookupEdit::StaticClass();
}

const char* const Names[] = {"Apple",  "apricot", "Banana", "Blueberry",
                             "Cherry", "Черника", "Чай",    "Avocado"};
constexpr Integer NameCount = 8;

} // namespace

class gwLookupEditTest : public EditorsControlTest {
protected:
  // Columns Name and Code over the names; Code is 100 + the record index.
  TTestLookupEdit* NewLookup() {
    auto* Edit = NewEdit<TTestLookupEdit>({10, 10, 170, 31});
    TgwCustomLookupGrid* Grid = Edit->Properties()->ListGrid();
    Grid->BeginGridUpdate();
    for (Integer I = 0; I < 2; ++I) {
      TgwLookupGridColumn* Column = Grid->Columns()->Add();
      Column->SetValueTypeClass(I == 0 ? TgwStringValueType::Class()
                                       : TgwIntegerValueType::Class());
      Column->SetWidth(I == 0 ? 120 : 60);
    }
    TgwCustomDataController* Data = Grid->DataController();
    Data->SetStoredRecordCount(NameCount);
    for (Integer R = 0; R < NameCount; ++R) {
      Data->WriteCellValue(R, 0, Variant(String(Names[R])));
      Data->WriteCellValue(R, 1, Variant(100 + R));
    }
    Grid->EndGridUpdate();
    Process();
    return Edit;
  }
  static TgwCustomDataController* Data(TTestLookupEdit* AEdit) {
    return AEdit->Properties()->ListDataController();
  }
  static std::vector<String> VisibleNames(TTestLookupEdit* AEdit) {
    std::vector<String> Shown;
    TgwCustomDataController* C = Data(AEdit);
    for (Integer Row = 0; Row < C->VisibleRowTotal(); ++Row)
      Shown.push_back(C->CellText(C->RowInfoAt(Row).RecordIndex, 0));
    return Shown;
  }
  void Focus(TTestLookupEdit* AEdit) {
    AEdit->SetFocus();
    Process();
  }
  void Open(TTestLookupEdit* AEdit) {
    Focus(AEdit);
    Press(VK_F4);
    ASSERT_TRUE(AEdit->PopupOpen());
  }
};

TEST_F(gwLookupEditTest, TheBaseKindHasNoListAndFindsNothing) {
  auto* Edit = NewEdit<TgwCustomLookupEdit>();
  TgwCustomLookupEditProperties* P = Edit->Properties();
  TgwCustomLookupEditLookupData* Lookup = Edit->LookupEditData();
  EXPECT_EQ(TgwCustomLookupEdit(Form).Width(), 145);
  EXPECT_TRUE(Lookup->HasNoRecords());
  EXPECT_EQ(P->EffectiveDisplayColumnIndex(), -1);
  P->SetDisplayColumnIndex(5);
  EXPECT_EQ(P->DisplayColumnIndex(), 0);
  String Text = "a", Tail;
  EXPECT_FALSE(Lookup->SearchText(Text, Tail));
  EXPECT_FALSE(Lookup->LocateExactText("a"));
  EXPECT_FALSE(P->IsLookupItemText("a"));
  String Shown = "x";
  Lookup->GetDisplayText(3, Shown);
  EXPECT_EQ(Shown, "");
  Lookup->StepTo(2, true);
  EXPECT_TRUE(VarIsNull(Lookup->Key()));
  // Constructor values.
  EXPECT_EQ(P->DropDownListStyle(), lsEditFixedList);
  EXPECT_TRUE(P->IncrementalFiltering());
  EXPECT_FALSE(P->DropDownAutoSize());
  EXPECT_FALSE(P->DropDownSizeable());
  EXPECT_EQ(P->DropDownHeight(), 0);
  EXPECT_EQ(P->DropDownWidth(), 0);
  // Opening the popup of an empty list shows nothing.
  Edit->SetFocus();
  Process();
  Press(VK_F4);
  EXPECT_FALSE(Edit->PopupOpen());
}

TEST_F(gwLookupEditTest, TheDisplayColumnIsClampedToTheColumns) {
  TTestLookupEdit* Edit = NewLookup();
  TTestLookupProperties* P = Edit->Properties();
  Integer Notices = 0;
  THandler<void(TObject*)> Count{[&](TObject*) { ++Notices; }};
  P->SetOnPropertiesChanged(Count.Event<TNotifyEvent>());
  P->SetDisplayColumnIndex(5);
  EXPECT_EQ(P->DisplayColumnIndex(), 1);
  EXPECT_EQ(Notices, 1);
  P->SetDisplayColumnIndex(7);
  EXPECT_EQ(Notices, 1); // clamped to the same index: no change
  P->SetDisplayColumnIndex(-3);
  EXPECT_EQ(P->DisplayColumnIndex(), 0);
  EXPECT_EQ(Notices, 2);
}

TEST_F(gwLookupEditTest, TypingFindsTheRowAndCompletesTheText) {
  TTestLookupEdit* Edit = NewLookup();
  Edit->Properties()->SetIncrementalFiltering(false);
  Open(Edit);
  Type("bl");
  EXPECT_EQ(Edit->Text(), "Blueberry");
  EXPECT_EQ(Edit->SelectionStart(), 2);
  EXPECT_EQ(Edit->SelectionLength(), 7);
  EXPECT_EQ(Edit->LookupEditData()->Key().AsInteger(), 3);
  EXPECT_EQ(Data(Edit)->GetFocusedRecordIndex(), 3);
  EXPECT_EQ(VisibleNames(Edit).size(), size_t(NameCount)); // no filter
  Press(VK_RETURN);
  EXPECT_FALSE(Edit->PopupOpen());
  EXPECT_EQ(Edit->EditValue().AsInteger(), 3);
  EXPECT_EQ(Edit->Text(), "Blueberry");
}

TEST_F(gwLookupEditTest, FilteringKeepsTheMatchingRowsInLatinAndCyrillic) {
  TTestLookupEdit* Edit = NewLookup();
  Open(Edit);
  Type("a");
  EXPECT_EQ(VisibleNames(Edit), (std::vector<String>{"Apple", "apricot", "Avocado"}));
  EXPECT_EQ(Edit->Text(), "Apple");
  Type("p");
  EXPECT_EQ(VisibleNames(Edit), (std::vector<String>{"Apple", "apricot"}));
  // Backspace takes back the last typed letter and widens the filter.
  Press(VK_BACK);
  EXPECT_EQ(Edit->Text(), "Apple");
  EXPECT_EQ(Edit->SelectionStart(), 1);
  EXPECT_EQ(VisibleNames(Edit), (std::vector<String>{"Apple", "apricot", "Avocado"}));
  Press(VK_BACK);
  EXPECT_EQ(Edit->Text(), "");
  EXPECT_EQ(VisibleNames(Edit).size(), size_t(NameCount));
  Edit->SetText("");
  Process();
  Type("ч");
  EXPECT_EQ(VisibleNames(Edit), (std::vector<String>{"Черника", "Чай"}));
  EXPECT_EQ(Edit->Text(), "Черника"); // the list's letter case
  Type("а");
  EXPECT_EQ(VisibleNames(Edit), (std::vector<String>{"Чай"}));
  EXPECT_EQ(Edit->Text(), "Чай");
  Press(VK_ESCAPE);
  EXPECT_FALSE(Edit->PopupOpen());
  // Closing drops the filter.
  EXPECT_EQ(VisibleNames(Edit).size(), size_t(NameCount));
}

TEST_F(gwLookupEditTest, AnUnmatchedPrefixEmptiesOnlyAFreeTextList) {
  const struct {
    TgwEditDropDownListStyle Style;
    std::vector<String> Left;
  } Cases[] = {
      {lsEditList, {}},
      {lsEditFixedList, {"Banana", "Blueberry"}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Integer(Case.Style));
    TTestLookupEdit* Edit = NewLookup();
    Edit->Properties()->SetDropDownListStyle(Case.Style);
    Open(Edit);
    Type("b");
    ASSERT_EQ(VisibleNames(Edit), (std::vector<String>{"Banana", "Blueberry"}));
    String Text = "bz", Tail;
    EXPECT_FALSE(Edit->LookupEditData()->SearchText(Text, Tail));
    EXPECT_EQ(VisibleNames(Edit), Case.Left);
    EXPECT_FALSE(Edit->LookupEditData()->IsFocusedSelectedItem());
    Press(VK_ESCAPE);
    delete Edit;
  }
}

TEST_F(gwLookupEditTest, TextBecomesTheKeyOfItsRow) {
  TTestLookupEdit* Edit = NewLookup();
  TgwCustomLookupEditLookupData* Lookup = Edit->LookupEditData();
  Lookup->AssignCurrentKey(2);
  const struct {
    const char* Text;
    Variant Key;
  } Cases[] = {
      {"Banana", 2}, // the current key's own text keeps it
      {"cherry", 4}, // another row's text, any letter case
      {"Cherry pie", Null()},
      {"", Null()},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Text);
    Variant Value;
    Edit->DisplayToEditValue(String(Case.Text), Value, true);
    EXPECT_TRUE(VarSameValue(Value, Case.Key)) << VarToStr(Value);
  }
  // Rows with the same text: the current key's own text keeps it.
  Data(Edit)->WriteCellValue(6, 0, Variant(String("Banana")));
  Lookup->AssignCurrentKey(6);
  Variant Value;
  Edit->DisplayToEditValue(String("Banana"), Value, true);
  EXPECT_EQ(Value.AsInteger(), 6);
}

TEST_F(gwLookupEditTest, StepsWrapOnlyWithCycle) {
  TTestLookupEdit* Edit = NewLookup();
  TgwCustomLookupEditLookupData* Lookup = Edit->LookupEditData();
  Integer Selected = 0;
  THandler<void(TObject*)> Count{[&](TObject*) { ++Selected; }};
  Lookup->SetOnSelectItem(Count.Event<TNotifyEvent>());
  const struct {
    Integer From, Direction;
    bool Cycle;
    Integer To;
  } Cases[] = {
      {NameCount - 1, 2, true, 0},
      {NameCount - 1, 2, false, NameCount - 1},
      {0, 3, true, NameCount - 1},
      {0, 3, false, 0},
      {2, 2, false, 3},
      {2, 3, false, 1},
      {5, 0, false, 0},
      {2, 1, false, NameCount - 1},
      {0, 5, false, 7},
      {7, 4, false, 0},
  };
  Edit->Properties()->SetDropDownRows(7);
  for (const auto& Case : Cases) {
    SCOPED_TRACE(IntToStr(Case.From) + " " + IntToStr(Case.Direction));
    Lookup->AssignCurrentKey(Case.From);
    const Integer Before = Selected;
    Lookup->StepTo(Case.Direction, Case.Cycle);
    EXPECT_EQ(Lookup->Key().AsInteger(), Case.To);
    EXPECT_EQ(Data(Edit)->GetFocusedRecordIndex(), Case.To);
    EXPECT_TRUE(Lookup->IsFocusedSelectedItem());
    EXPECT_EQ(Selected, Before + 1); // a closed list takes the row at once
  }
  // An open list only moves its focus: Enter or a click takes the row.
  Open(Edit);
  Lookup->SetOnSelectItem(Count.Event<TNotifyEvent>());
  const Integer Before = Selected;
  Press(VK_DOWN);
  EXPECT_EQ(Selected, Before);
  Press(VK_RETURN);
  EXPECT_EQ(Selected, Before + 1);
}

TEST_F(gwLookupEditTest, ArrowKeysStepAndTheValueFollows) {
  TTestLookupEdit* Edit = NewLookup();
  Edit->SetEditValue(1);
  Process();
  EXPECT_EQ(Edit->Text(), "apricot");
  Focus(Edit);
  Press(VK_DOWN);
  EXPECT_EQ(Edit->EditValue().AsInteger(), 2);
  EXPECT_EQ(Edit->Text(), "Banana");
  Press(VK_UP);
  Press(VK_UP);
  EXPECT_EQ(Edit->EditValue().AsInteger(), 0);
  EXPECT_EQ(Edit->Text(), "Apple");
}

TEST_F(gwLookupEditTest, EnterTakesTheRowAndEscapeKeepsTheKey) {
  TTestLookupEdit* Edit = NewLookup();
  std::vector<Integer> Reasons;
  THandler<void(TObject*, TgwCloseUpReason)> Note{
      [&](TObject*, TgwCloseUpReason R) { Reasons.push_back(R); }};
  Edit->Properties()->SetOnCloseUpWithReason(Note.Event<TgwEditCloseUpEvent>());
  Edit->SetEditValue(4);
  Open(Edit);
  EXPECT_EQ(Data(Edit)->GetFocusedRecordIndex(), 4); // the list opens on the key
  Press(VK_DOWN);
  Press(VK_ESCAPE);
  EXPECT_EQ(Edit->EditValue().AsInteger(), 4);
  EXPECT_EQ(Edit->Text(), "Cherry");
  Press(VK_F4);
  Press(VK_DOWN);
  Press(VK_RETURN);
  EXPECT_EQ(Edit->EditValue().AsInteger(), 5);
  EXPECT_EQ(Edit->Text(), "Черника");
  EXPECT_EQ(Reasons, (std::vector<Integer>{gwcuCancel, gwcuAccept}));
}

TEST_F(gwLookupEditTest, AClickOnARowTakesIt) {
  TTestLookupEdit* Edit = NewLookup();
  Open(Edit);
  TgwCustomLookupGrid* Grid = Edit->Properties()->ListGrid();
  ASSERT_TRUE(Grid->Parent() == Edit->PopupWindow());
  const TgwLookupGridRowLayout* Row = Grid->ViewInfo()->RowOf(3);
  ASSERT_TRUE(Row);
  const TPoint P = Grid->ClientToScreen(
      {(Row->Bounds.Left + Row->Bounds.Right) / 2, (Row->Bounds.Top + Row->Bounds.Bottom) / 2});
  Headless::Click(P.X, P.Y);
  Process();
  EXPECT_FALSE(Edit->PopupOpen());
  EXPECT_EQ(Edit->EditValue().AsInteger(), 3);
  EXPECT_EQ(Edit->Text(), "Blueberry");
  // The list lives with the properties, not with the popup.
  delete Edit;
  Process();
}

TEST_F(gwLookupEditTest, TheListIsSizedForItsRows) {
  TTestLookupEdit* Edit = NewLookup();
  Edit->Properties()->SetDropDownRows(5);
  Open(Edit);
  TgwCustomLookupGrid* Grid = Edit->Properties()->ListGrid();
  EXPECT_EQ(Grid->Height(), Grid->HeightForRows(5));
  Type("b");
  EXPECT_EQ(Grid->Height(), Grid->HeightForRows(2)); // the list follows the filter
  Press(VK_BACK);
  EXPECT_EQ(Grid->Height(), Grid->HeightForRows(5));
}

TEST_F(gwLookupEditTest, SpecialInputCharacters) {
  TgwCustomLookupEditProperties P(nullptr);
  const struct {
    char Ch;
    TShiftState Shift;
    bool Special;
  } Cases[] = {
      {'!', {}, true},       {'&', {}, true},       {'(', {}, true},  {'"', {}, true},
      {'(', {ssAlt}, false}, {'!', {ssCtrl}, true}, {'#', {}, false}, {'$', {ssAlt}, false},
      {'#', {ssCtrl}, true}, {'$', {ssCtrl}, true}, {'a', {}, false}, {')', {ssCtrl}, false},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(String(1, Case.Ch));
    EXPECT_EQ(P.IsSpecialInputChar(Word(Case.Ch), Case.Shift), Case.Special);
  }
}
