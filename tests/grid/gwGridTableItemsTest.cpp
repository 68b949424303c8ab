// Items of a table-like view: IDs, indexes, captions, widths, visibility,
// focus, grouping through loading, their data bindings, the navigator's
// post, and freeing the parts in every order.

#include <gtest/gtest.h>

#include "core/gwGraphics.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/FormText.h"
#include "platform/rtl/Exceptions.h"
#include "tests/grid/gwGridTableTestSupport.h"

namespace {

class gwGridTableItemsTest : public gwGridTableTest {
protected:
  void SetUp() override {
    gwGridTableTest::SetUp();
    View = NewTableView("V1");
  }
  TTestTableItem* NewItem(const char* Name) { return AddItem(View, Name, "String"); }
  std::vector<Integer> IDs() const {
    std::vector<Integer> Result;
    for (Integer I = 0; I < View->ItemCount(); ++I)
      Result.push_back(View->Items(I)->ID());
    return Result;
  }
  std::string Order() const {
    std::string Text;
    for (Integer I = 0; I < View->ItemCount(); ++I)
      Text += View->Items(I)->Name() + std::to_string(View->Items(I)->Index());
    return Text;
  }

  TTestTableView* View = nullptr;
};

TEST_F(gwGridTableItemsTest, IDsAreNeverReusedExceptTheLastOne) {
  NewItem("A");
  NewItem("B");
  TTestTableItem* C = NewItem("C");
  EXPECT_EQ(IDs(), (std::vector<Integer>{0, 1, 2}));
  delete C;
  EXPECT_EQ(NewItem("D")->ID(), 2);
  delete View->FindItemByName("B");
  EXPECT_EQ(NewItem("E")->ID(), 3);
  EXPECT_EQ(IDs(), (std::vector<Integer>{0, 2, 3}));
  EXPECT_EQ(View->FindItemByID(3)->Name(), "E");
  EXPECT_EQ(View->FindItemByID(1), nullptr);
  // Each item is its data controller's item at the same index.
  for (Integer I = 0; I < View->ItemCount(); ++I)
    EXPECT_EQ(View->DataController()->GetItemObject(I), View->Items(I));
}

TEST_F(gwGridTableItemsTest, ChangeItemIndexClampsAndKeepsTheDataInStep) {
  for (const char* Name : {"A", "B", "C", "D", "E"})
    NewItem(Name);
  View->DataController()->SetStoredRecordCount(1);
  View->DataController()->WriteCellValue(0, 1, "b");
  View->ChangeItemIndex(View->Items(1), 100);
  EXPECT_EQ(Order(), "A0C1D2E3B4");
  EXPECT_EQ(View->DataController()->CellText(0, 4), "b");
  View->ChangeItemIndex(View->Items(4), -3);
  EXPECT_EQ(Order(), "B0A1C2D3E4");
  EXPECT_EQ(View->VisibleItems(0)->Name(), "B");
  EXPECT_EQ(View->DataController()->CellText(0, 0), "b");
}

TEST_F(gwGridTableItemsTest, CaptionsFollowTheAssignedRule) {
  std::unique_ptr<TRecordingGrid> G(new TRecordingGrid(nullptr));
  G->SetName("Owner");
  auto* Owned = new TTestTableView(G.get());
  Owned->SetName("W");
  Owned->SetParentComponent(G.get());
  TTestTableItem* Item = AddItem(Owned, "A", "String");
  // Equal to the default (empty): stays unassigned.
  Item->SetCaption("");
  EXPECT_FALSE(Item->IsCaptionAssigned());
  Item->SetCaption("Name");
  Item->SetCaption("");
  EXPECT_TRUE(Item->IsCaptionAssigned());
  EXPECT_EQ(Item->EffectiveAlternateCaption(), "");
  Item->SetAlternateCaption("Alt");
  EXPECT_EQ(Item->EffectiveAlternateCaption(), "Alt");
  const String Text = WriteComponentToText(G.get());
  EXPECT_NE(Text.find("IsCaptionAssigned = True"), String::npos);
  EXPECT_EQ(Text.find("Caption = ''"), String::npos);

  std::unique_ptr<TComponent> Read(ReadComponentFromText(Text, nullptr));
  auto* Copy = static_cast<TgwCustomGridTableItem*>(Read->FindComponent("A"));
  ASSERT_NE(Copy, nullptr);
  EXPECT_TRUE(Copy->IsCaptionAssigned());
  EXPECT_EQ(Copy->Caption(), "");
  EXPECT_EQ(Copy->AlternateCaption(), "Alt");
}

TEST_F(gwGridTableItemsTest, WidthsAreHeldToTheirMinimum) {
  TTestTableItem* Item = NewItem("A");
  EXPECT_EQ(Item->Width(), 64);
  EXPECT_FALSE(Item->IsWidthAssigned());
  Item->SetWidth(5);
  EXPECT_EQ(Item->Width(), 20);
  Item->SetMinWidth(40);
  EXPECT_EQ(Item->Width(), 40);
  Item->SetMinWidth(-3);
  EXPECT_EQ(Item->MinWidth(), 0);
  Item->SetBestFitMaxWidth(-1);
  EXPECT_EQ(Item->BestFitMaxWidth(), 0);
}

TEST_F(gwGridTableItemsTest, BestFitMeasuresTheWidestTextAndKeepsToItsMaximum) {
  TTestTableItem* Item = NewItem("A");
  const Integer Empty = Item->BestFitWidth();
  const String Wide = "WWWWWWWWWWWWWWWWWWWW";
  View->DataController()->SetStoredRecordCount(3);
  View->DataController()->WriteCellValue(0, 0, "i");
  View->DataController()->WriteCellValue(1, 0, Wide);
  const Integer TextWidth = gwFontTextWidth(Grid->Font(), Wide);
  ASSERT_GT(TextWidth, 150);
  const Integer Measured = Item->BestFitWidth();
  // The text with its margins, then the editor's frame (what the empty
  // item measured).
  EXPECT_GE(Measured, TextWidth + 2);
  EXPECT_LE(Measured, TextWidth + Empty + 8);
  Item->SetBestFitMaxWidth(100);
  EXPECT_EQ(Item->BestFitWidth(), 100);
  // A narrow content stays under the maximum.
  View->DataController()->WriteCellValue(1, 0, "i");
  EXPECT_LT(Item->BestFitWidth(), 100);
}

TEST_F(gwGridTableItemsTest, VisibilityFocusAndHiding) {
  TTestTableItem* A = NewItem("A");
  TTestTableItem* B = NewItem("B");
  TTestTableItem* C = NewItem("C");
  EXPECT_EQ(View->VisibleItemCount(), 3);
  // The first shown item took the focus.
  EXPECT_EQ(View->FocusedItem(), A);
  // Focusing off moves the focus on.
  A->Options()->SetFocusing(false);
  EXPECT_EQ(View->FocusedItem(), B);
  C->Options()->SetFocusing(false);
  B->Options()->SetFocusing(false);
  EXPECT_EQ(View->FocusedItem(), nullptr);
  C->Options()->SetFocusing(true);
  B->SetVisible(false);
  A->SetVisible(false);
  EXPECT_EQ(View->VisibleItemCount(), 1);
  EXPECT_EQ(C->VisibleIndex(), 0);
  EXPECT_FALSE(C->CanHide());
  A->SetVisible(true);
  EXPECT_TRUE(C->CanHide());
  EXPECT_EQ(C->VisibleIndex(), 1);
  // A detached item is not visible until a view takes it.
  auto* Loose = new TTestTableItem(Form);
  EXPECT_FALSE(Loose->Visible());
  Loose->SetParentComponent(View);
  EXPECT_TRUE(Loose->Visible());
  EXPECT_EQ(Loose->ID(), 3);
}

TEST_F(gwGridTableItemsTest, GroupingRemembersVisibilityOnce) {
  Fill(View, 6);
  TgwCustomGridTableItem* Item = View->Items(1);
  Item->SetGroupIndex(0);
  EXPECT_TRUE(Item->WasVisibleBeforeGrouping());
  EXPECT_EQ(Item->GroupIndex(), 0);
  EXPECT_EQ(View->GroupedItems(0), Item);
  Item->SetVisible(false);
  Item->SetGroupIndex(1);
  EXPECT_TRUE(Item->WasVisibleBeforeGrouping());
}

TEST_F(gwGridTableItemsTest, StoredGroupIndexesApplyInOrderWhateverTheLoadOrder) {
  for (bool Reversed : {false, true}) {
    SCOPED_TRACE(Reversed);
    std::unique_ptr<TRecordingGrid> G(new TRecordingGrid(nullptr));
    G->SetName("Owner");
    auto* Source = new TTestTableView(G.get());
    Source->SetName("W");
    Source->SetParentComponent(G.get());
    Fill(Source, 5);
    Source->Items(Reversed ? 2 : 0)->SetGroupIndex(0);
    Source->Items(Reversed ? 0 : 2)->SetGroupIndex(1);
    const String Text = WriteComponentToText(G.get());
    std::unique_ptr<TComponent> Read(ReadComponentFromText(Text, nullptr));
    auto* Copy = static_cast<TTestTableView*>(Read->FindComponent("W"));
    ASSERT_EQ(Copy->GroupedItemCount(), 2);
    EXPECT_EQ(Copy->GroupedItems(0)->Name(), Reversed ? "WF" : "WI");
    EXPECT_EQ(Copy->GroupedItems(1)->Name(), Reversed ? "WI" : "WF");
    // Grouping while loading keeps the remembered visibility untouched.
    EXPECT_FALSE(Copy->GroupedItems(0)->WasVisibleBeforeGrouping());
  }
}

TEST_F(gwGridTableItemsTest, RemovingTheIncSearchItemClearsIt) {
  TTestTableItem* A = NewItem("A");
  View->SetIncSearchItem(A);
  delete A;
  EXPECT_EQ(View->IncSearchItem(), nullptr);
  EXPECT_EQ(View->FocusedItem(), nullptr);
}

// A form description may name the binding class of an unbound item.
TEST_F(gwGridTableItemsTest, TheBindingClassIsKnownByName) {
  EXPECT_EQ(GetClass("TgwGridItemDataBinding"), TgwGridItemDataBinding::StaticClass());
  EXPECT_EQ(NewItem("A")->DataBinding()->ClassType(), TgwGridItemDataBinding::StaticClass());
}

TEST_F(gwGridTableItemsTest, BadNamesAndCaptionsChangeNothing) {
  TTestTableItem* A = NewItem("A");
  A->SetPropertiesClassName("TNoSuchProperties");
  EXPECT_EQ(A->PropertiesClassName(), "");
  EXPECT_EQ(A->Properties(), nullptr);
  // The value type's default editor is in use.
  EXPECT_NE(A->EffectiveProperties(), nullptr);
  A->DataBinding()->SetValueType("NoSuchType");
  EXPECT_EQ(A->DataBinding()->ValueType(), "String");
  A->DataBinding()->SetValueType("integer");
  EXPECT_EQ(A->DataBinding()->ValueType(), "String");
  A->DataBinding()->SetValueType("Integer");
  EXPECT_EQ(A->DataBinding()->ValueType(), "Integer");
  EXPECT_TRUE(A->DataBinding()->IsValueTypeStored());
  A->DataBinding()->SetValueType("String");
  EXPECT_FALSE(A->DataBinding()->IsValueTypeStored());
  // Detached: reports nothing, raises nothing.
  auto* Loose = new TTestTableItem(Form);
  Loose->SetWidth(30);
  Loose->SetCaption("x");
  EXPECT_EQ(Loose->Width(), 30);
  EXPECT_EQ(Loose->DataBinding(), nullptr);
}

TEST_F(gwGridTableItemsTest, ARepeatedFilterValueMovesToTheFrontWithItsOldText) {
  TgwGridFilterMRUValueItems* Items = NewItem("A")->DataBinding()->FilterMRUValueItems();
  Items->SetMaxCount(3);
  Items->AddValue(1, "one");
  Items->AddValue(2, "two");
  Items->AddValue(1.0, "uno");
  ASSERT_EQ(Items->EntryCount(), 2);
  EXPECT_EQ(Items->Entry(0)->DisplayText, "one");
  EXPECT_EQ(Items->Entry(1)->DisplayText, "two");
  Items->AddValue(3, "three");
  Items->AddValue(4, "four");
  EXPECT_EQ(Items->EntryCount(), 3);
  EXPECT_EQ(Items->Entry(2)->DisplayText, "one");
}

TEST_F(gwGridTableItemsTest, NavigatorPostWritesTheEditorValueFirst) {
  Fill(View, 3);
  TgwCustomDataController* Data = View->DataController();
  Data->FocusRow(1);
  View->SetFocusedItem(View->Items(0));
  View->DoAction(9);
  ASSERT_TRUE(View->IsEditing());
  EXPECT_EQ(View->EditingItem(), View->Items(0));
  View->EditorValue = 4242;
  View->DoAction(10);
  EXPECT_FALSE(View->IsEditing());
  // The data controller's post asks for the editor's value once more.
  ASSERT_FALSE(View->PostedEditorValues.empty());
  EXPECT_EQ(View->PostedEditorValues.front(), 1);
  EXPECT_EQ(Data->CellValue(1, 0), Variant(4242));
  EXPECT_FALSE(View->IsActionSupported(15));
  // The grid's navigator reaches the focused view.
  IgwNavigator* Navigator = nullptr;
  EXPECT_TRUE(Supports(static_cast<TObject*>(View), Navigator));
}

// Each order is checked by the address sanitizer.
TEST_F(gwGridTableItemsTest, PartsGoInEveryOrder) {
  for (const char* First : {"grid", "view", "item", "form"}) {
    SCOPED_TRACE(First);
    TTestTableView* Each = NewTableView("W");
    Fill(Each, 20);
    Each->ViewData()->RecordOfRow(3);
    if (std::string(First) == "grid") delete Grid, Grid = nullptr;
    if (std::string(First) == "view") delete Each;
    if (std::string(First) == "item") delete Each->Items(1);
    if (std::string(First) == "form") {
      delete Form;
      Form = nullptr;
      Form = NewForm(100, 100, 400, 300);
      Grid = new TRecordingGrid(Form);
      Grid->SetParent(Form);
      View = nullptr;
      continue;
    }
    for (const char* Name : {"W", "WI", "WS", "WF"})
      delete Form->FindComponent(Name);
    if (!Grid) {
      Grid = new TRecordingGrid(Form);
      Grid->SetParent(Form);
    }
  }
}

TEST_F(gwGridTableItemsTest, AnItemFreedInsideItsOwnEventLeavesNothingBehind) {
  Fill(View, 4);
  View->Items(1)->SetOnGetDataText(
      TgwGridGetDataTextEvent(+[](TgwCustomGridTableItem* Sender, Integer, String& Text) {
        Text = "gone";
        delete Sender;
      }));
  String Text;
  View->DataController()->ReadCellText(2, 1, Text);
  EXPECT_EQ(Text, "gone");
  EXPECT_EQ(View->ItemCount(), 2);
  EXPECT_EQ(View->DataController()->GetItemCount(), 2);
  EXPECT_EQ(View->DataController()->CellText(2, 1), "0.5");
}

} // namespace
