// The most-recently-used editor: what committing a text does to the list,
// its limit and the deletion notice, the popup's Enter, the ellipsis and
// glyph buttons, the list handed back to a host's column, and the sorted
// list it refuses to keep.

#include "editors/gwMRUEdit.h"

#include "editors/framework/gwEditButtons.h"
#include "editors/framework/gwEditRepository.h"
#include "editors/framework/gwEditViewInfo.h"
#include "platform/classes/StringLists.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/controls/StdCtrls.h"
#include "platform/graphics/Bitmaps.h"
#include "tests/editors/gwEditorsTestFixture.h"

class gwMRUEditTest : public EditorsControlTest {
protected:
  TgwMRUEdit* NewMRU(const String& AItems) {
    auto* Edit = NewEdit<TgwMRUEdit>({10, 10, 170, 31});
    Edit->Properties()->LookupItems()->SetText(AItems);
    Process();
    Edit->SetFocus();
    Process();
    return Edit;
  }
  static std::vector<String> Items(TgwCustomMRUEditProperties* P) {
    std::vector<String> Result;
    for (Integer I = 0; I < P->LookupItems()->Count(); ++I)
      Result.push_back(P->LookupItems()->Strings(I));
    return Result;
  }
  // Types a text over the editor's and commits it with Enter.
  void Commit(const String& AText) {
    PressWith(VK_CONTROL, 'A');
    Type(AText);
    Press(VK_RETURN);
  }
};

TEST_F(gwMRUEditTest, ACommittedTextGoesToTheTopAndTheListIsCut) {
  TgwMRUEdit* Edit = NewMRU("Three\nTwo\nOne");
  std::vector<std::pair<Integer, String>> Deleted;
  THandler<void(TgwCustomMRUEditProperties*, Integer)> OnDelete{
      [&](TgwCustomMRUEditProperties* P, Integer Index) {
        Deleted.emplace_back(Index, P->LookupItems()->Strings(Index));
      }};
  Edit->Properties()->SetOnDeleteLookupItem(OnDelete.Event<TgwMRUEditDeleteLookupItemEvent>());
  std::vector<String> New;
  THandler<void(TObject*, const String&)> OnNew{
      [&](TObject*, const String& Text) { New.push_back(Text); }};
  Edit->Properties()->SetOnNewLookupDisplayText(OnNew.Event<TgwNewLookupDisplayTextEvent>());
  Edit->Properties()->SetMaxItemCount(3);
  EXPECT_TRUE(Deleted.empty());
  Commit("Four");
  EXPECT_EQ(Edit->Text(), "Four");
  EXPECT_EQ(Items(Edit->Properties()), (std::vector<String>{"Four", "Three", "Two"}));
  EXPECT_EQ(Deleted, (std::vector<std::pair<Integer, String>>{{3, "One"}}));
  EXPECT_EQ(New, std::vector<String>{"Four"});
  // An entry already listed moves up in its own letter case, told to nobody.
  Commit("two");
  EXPECT_EQ(Items(Edit->Properties()), (std::vector<String>{"Two", "Four", "Three"}));
  EXPECT_EQ(New.size(), 1u);
  // The top entry and an empty text change nothing.
  Commit("TWO");
  Commit("");
  EXPECT_EQ(Items(Edit->Properties()), (std::vector<String>{"Two", "Four", "Three"}));
  // Lowering the limit cuts at once; a negative one is no limit.
  Edit->Properties()->SetMaxItemCount(1);
  EXPECT_EQ(Items(Edit->Properties()), std::vector<String>{"Two"});
  EXPECT_EQ(Deleted.size(), 3u);
  Edit->Properties()->SetMaxItemCount(-1);
  EXPECT_EQ(Edit->Properties()->MaxItemCount(), 0);
  for (const char* Text : {"a", "b", "c"})
    Commit(Text);
  EXPECT_EQ(Items(Edit->Properties()), (std::vector<String>{"c", "b", "a", "Two"}));
}

TEST_F(gwMRUEditTest, LeavingCommitsTheTextToo) {
  TgwMRUEdit* Edit = NewMRU("One");
  Type("Zed");
  NewOther()->SetFocus();
  Process();
  EXPECT_EQ(Items(Edit->Properties()), (std::vector<String>{"Zed", "One"}));
}

TEST_F(gwMRUEditTest, EnterOnAChosenPopupRowAddsNothingMore) {
  TgwMRUEdit* Edit = NewMRU("One\nTwo\nThree");
  Commit("Xyz");
  ASSERT_EQ(Items(Edit->Properties()), (std::vector<String>{"Xyz", "One", "Two", "Three"}));
  PressWith(VK_CONTROL, 'A');
  Type("Half"); // typing opens the list
  ASSERT_TRUE(Edit->PopupOpen());
  Edit->LookupData()->Instance()->MoveItemIndex(2);
  Press(VK_RETURN);
  EXPECT_FALSE(Edit->PopupOpen());
  EXPECT_EQ(Edit->Text(), "Two");
  // The chosen row went to the top; the half-typed text was not listed.
  EXPECT_EQ(Items(Edit->Properties()), (std::vector<String>{"Two", "Xyz", "One", "Three"}));
}

TEST_F(gwMRUEditTest, TheEllipsisButtonClicksAndTheGlyphMovesWithIt) {
  TgwMRUEdit* Edit = NewMRU("One");
  TgwEditButtons* Buttons = Edit->Properties()->Buttons();
  ASSERT_EQ(Buttons->Count(), 2);
  EXPECT_EQ(Buttons->ButtonAt(0)->Kind(), bkDown);
  EXPECT_EQ(Buttons->ButtonAt(1)->Kind(), bkEllipsis);
  EXPECT_TRUE(Buttons->ButtonAt(1)->Default());
  std::vector<TObject*> Clicks;
  THandler<void(TObject*)> OnClick{[&](TObject* Sender) { Clicks.push_back(Sender); }};
  Edit->Properties()->SetOnButtonClick(OnClick.Event<TNotifyEvent>());
  PressWith(VK_CONTROL, VK_RETURN);
  EXPECT_EQ(Clicks, std::vector<TObject*>{Edit});
  // The drop-down button opens the list and clicks nothing.
  const TRect Drop = Edit->EditViewInfo()->Button(0)->Bounds;
  Click(Edit, Drop.Left + 3, Drop.Top + 3);
  EXPECT_TRUE(Edit->PopupOpen());
  Press(VK_ESCAPE);
  const TRect Dots = Edit->EditViewInfo()->Button(1)->Bounds;
  Click(Edit, Dots.Left + 3, Dots.Top + 3);
  EXPECT_EQ(Clicks.size(), 2u);
  // A glyph goes on the ellipsis button, and on the drop-down button while
  // the ellipsis is hidden; no button keeps it when it goes.
  TBitmap Glyph;
  Glyph.SetSize(8, 8);
  Edit->Properties()->SetButtonGlyph(&Glyph);
  EXPECT_EQ(Buttons->ButtonAt(0)->Kind(), bkDown);
  EXPECT_EQ(Buttons->ButtonAt(1)->Kind(), bkGlyph);
  Edit->Properties()->SetShowEllipsis(false);
  EXPECT_FALSE(Buttons->ButtonAt(1)->Visible());
  EXPECT_EQ(Edit->Properties()->GlyphButtonIndex(), 0);
  EXPECT_EQ(Buttons->ButtonAt(0)->Kind(), bkGlyph);
  EXPECT_EQ(Buttons->ButtonAt(1)->Kind(), bkEllipsis);
  PressWith(VK_CONTROL, VK_RETURN); // no default button shows
  EXPECT_EQ(Clicks.size(), 2u);
  Edit->Properties()->SetShowEllipsis(true);
  EXPECT_EQ(Buttons->ButtonAt(0)->Kind(), bkDown);
  EXPECT_FALSE(Buttons->ButtonAt(0)->HasGlyph());
  Edit->Properties()->SetShowEllipsis(false);
  Edit->Properties()->SetButtonGlyph(nullptr);
  EXPECT_EQ(Buttons->ButtonAt(0)->Kind(), bkDown);
}

TEST_F(gwMRUEditTest, TheListLearnedInACellGoesBackToTheColumn) {
  TTestInplaceHost* Host = NewHost();
  auto* Column =
      static_cast<TgwMRUEditProperties*>(Host->AddColumn(TgwMRUEditProperties::StaticClass()));
  Column->LookupItems()->SetText("One");
  TgwCustomEdit* Editor = Host->Edit(0, 0);
  ASSERT_TRUE(Is<TgwMRUEdit>(Editor));
  Process();
  Type("Cell");
  ASSERT_TRUE(Host->HideEditor());
  EXPECT_EQ(Items(Column), (std::vector<String>{"Cell", "One"}));
  EXPECT_EQ(VarToStr(Host->Value(0, 0)), "Cell");
  // Another kind's properties take nothing.
  TgwComboBoxProperties Other(nullptr);
  static_cast<TgwMRUEdit*>(Editor)->Properties()->CopyExtraFrom(&Other);
  EXPECT_EQ(Other.LookupItems()->Count(), 0);
}

TEST_F(gwMRUEditTest, TheListIsNeverSorted) {
  TgwMRUEdit* Edit = NewMRU("b\na");
  Edit->Properties()->SetLookupItemsSorted(true);
  EXPECT_FALSE(Edit->Properties()->LookupItemsSorted());
  TgwComboBoxProperties Sorted(nullptr);
  Sorted.SetSorted(true);
  TgwMRUEditProperties Copy(nullptr);
  Copy.Assign(&Sorted);
  EXPECT_FALSE(Copy.LookupItemsSorted());
  // Even a list sorted behind the properties' back takes the new top entry.
  static_cast<TStringList*>(Edit->Properties()->LookupItems())->SetSorted(true);
  Commit("c");
  EXPECT_TRUE(Reported().empty());
  EXPECT_EQ(Items(Edit->Properties()).front(), "c");
}

TEST_F(gwMRUEditTest, TheUnitRegistersTheKindWithTheTextHelper) {
  TgwRegisteredClasses* Kinds = gwEditorPropertiesRegistry();
  const Integer Index = Kinds->IndexOfClass(TgwMRUEditProperties::StaticClass());
  ASSERT_GE(Index, 0);
  EXPECT_EQ(Kinds->TextAt(Index),
            "MRUEdit|Represents a text editor displaying the list of most recently used items "
            "(MRU) within a dropdown window");
  TgwFilterEditHelperClass Helper = gwFilterEditsControllerInstance()->HelperForPropertiesClass(
      TgwMRUEditProperties::StaticClass());
  ASSERT_NE(Helper, nullptr);
  EXPECT_EQ(Helper->ClassType(), TgwFilterTextEditHelper::StaticClass());
}
