// The vertical grid's rows: the tree and its flat list, IDs, heights,
// moves, the stored layout keys, multi-editor cells and the errors.

#include <gtest/gtest.h>

#include "gwVGridTestFixture.h"
#include "platform/classes/StringLists.h"
#include "platform/rtl/RtlConsts.h"

namespace {

using gwVGridRowsTest = gwVGridTest;

TEST_F(gwVGridRowsTest, IdsCountUpAndAreNeverReused) {
  TgwCategoryRow* A = AddCategory("A");
  TgwEditorRow* B = AddEditor("B", A);
  TgwEditorRow* C = AddEditor("C");
  EXPECT_EQ(A->ID(), 0);
  EXPECT_EQ(B->ID(), 1);
  EXPECT_EQ(C->ID(), 2);
  EXPECT_EQ(Grid->Root()->ID(), -1);
  delete B;
  EXPECT_EQ(AddEditor("D")->ID(), 3);
  EXPECT_EQ(Grid->Rows()->FindByID(1), nullptr);
  EXPECT_EQ(Grid->Rows()->FindByID(2), C);
  EXPECT_EQ(Grid->Rows()->FindByID(-1), Grid->Root());
}

TEST_F(gwVGridRowsTest, HeightNeverBelowTheDefault) {
  TgwEditorRow* Row = AddEditor("Row");
  TgwCategoryRow* Category = AddCategory("Category");
  Grid->OptionsView()->SetRowHeight(18);
  ASSERT_EQ(Row->GetDefaultHeight(), 18);
  Row->SetHeight(10);
  EXPECT_EQ(Row->Height(), 10);
  EXPECT_EQ(Row->EffectiveHeight(), 18);
  Row->SetHeight(30);
  EXPECT_EQ(Row->EffectiveHeight(), 30);
  Row->SetHeight(-5);
  EXPECT_EQ(Row->Height(), -1);
  EXPECT_EQ(Row->EffectiveHeight(), 18);
  // A category is measured in its bold font, 4 pixels of room.
  Grid->OptionsView()->SetRowHeight(-1);
  TgwCanvas* Screen = gwScreenCanvas();
  Screen->AssignFont(Grid->CategoryFont());
  EXPECT_EQ(Category->GetDefaultHeight(), Screen->MeasureTextHeight("Qq") + 4);
}

TEST_F(gwVGridRowsTest, MovesRenumberAndTheFlatListIsDepthFirst) {
  TgwCategoryRow* K = AddCategory("K");
  AddEditor("K1", K);
  TgwEditorRow* K2 = AddEditor("K2", K);
  TgwEditorRow* A = AddEditor("A");
  TgwEditorRow* B = AddEditor("B");
  EXPECT_EQ(FlatList(), "K K1 K2 A B");
  B->SetIndex(0);
  EXPECT_EQ(TreeOf(Grid->Root()), "B:0 K:1(K1:0 K2:1) A:2");
  EXPECT_EQ(FlatList(), "B K K1 K2 A");
  const Integer Before = LayoutChanges;
  B->SetIndex(0);
  B->SetIndex(3);
  B->SetIndex(-1);
  EXPECT_EQ(LayoutChanges, Before);
  EXPECT_EQ(TreeOf(Grid->Root()), "B:0 K:1(K1:0 K2:1) A:2");
  K2->SetParent(nullptr);
  A->SetParent(K);
  EXPECT_EQ(TreeOf(Grid->Root()), "B:0 K:1(K1:0 A:1) K2:2");
  EXPECT_EQ(FlatList(), "B K K1 A K2");
  EXPECT_EQ(A->Level(), 1);
  EXPECT_EQ(A->Parent(), K);
  EXPECT_EQ(K2->Parent(), nullptr);
  EXPECT_EQ(K->LastVisibleDescendant(), A);
}

// Under itself or one of its descendants a row would hang the tree in a
// loop that no walk leaves: such a move changes nothing.
TEST_F(gwVGridRowsTest, AMoveThatWouldMakeACycleIsRefused) {
  TgwCategoryRow* K = AddCategory("K");
  TgwCategoryRow* Sub = AddCategory("Sub", K);
  TgwEditorRow* Leaf = AddEditor("Leaf", Sub);
  const String Tree = TreeOf(Grid->Root());
  K->SetParent(Leaf);
  K->SetParent(Sub);
  K->SetParent(K);
  K->SetStoredPropertyValue("AParentID", Leaf->ID());
  EXPECT_EQ(TreeOf(Grid->Root()), Tree);
  EXPECT_EQ(FlatList(), "K Sub Leaf");
  EXPECT_EQ(K->Parent(), nullptr);
  EXPECT_EQ(Leaf->Level(), 2);
}

TEST_F(gwVGridRowsTest, ExpandRecursivelyLaysOutOnce) {
  TgwCategoryRow* K = AddCategory("K");
  TgwCategoryRow* Sub = AddCategory("Sub", K);
  TgwCategoryRow* SubSub = AddCategory("SubSub", Sub);
  TgwEditorRow* Leaf = AddEditor("Leaf", SubSub);
  for (TgwCustomRow* Row : {static_cast<TgwCustomRow*>(SubSub), static_cast<TgwCustomRow*>(Sub),
                            static_cast<TgwCustomRow*>(K)})
    Row->SetExpanded(false);
  EXPECT_FALSE(Grid->IsRowVisible(Leaf));
  const Integer Before = LayoutChanges;
  K->Expand(true);
  EXPECT_EQ(LayoutChanges, Before + 1);
  EXPECT_TRUE(K->Expanded() && Sub->Expanded() && SubSub->Expanded());
  EXPECT_TRUE(Grid->IsRowVisible(Leaf));
  // Without children the flag is set and nothing is laid out.
  Leaf->SetExpanded(false);
  const Integer BeforeLeaf = LayoutChanges;
  Leaf->Expand(false);
  EXPECT_TRUE(Leaf->Expanded());
  EXPECT_EQ(LayoutChanges, BeforeLeaf);
}

TEST_F(gwVGridRowsTest, StoredKeysWithAndWithoutNewLoad) {
  TgwCategoryRow* K = AddCategory("Battle");
  K->SetName("catBattle");
  TgwEditorRow* Child = AddEditor("Attack", K);
  Child->SetName("rowAttack");
  TgwEditorRow* Top = AddEditor("Top");
  Top->SetHeight(25);

  TStringList Keys;
  EXPECT_TRUE(Top->GetStoredProperties(&Keys));
  EXPECT_EQ(Keys.CommaText(), "AParentID,Index,Visible,Height,Expanded");
  Keys.Clear();
  K->GetStoredProperties(&Keys);
  EXPECT_EQ(Keys.Strings(0), "Caption");
  EXPECT_EQ(Keys.Count(), 6);

  Variant Value;
  Top->GetStoredPropertyValue("AParentID", Value);
  EXPECT_TRUE(VarIsType(Value, varInteger));
  EXPECT_EQ(Value.AsInteger(), -1);
  Child->GetStoredPropertyValue("AParentID", Value);
  EXPECT_EQ(Value.AsInteger(), K->ID());
  Top->GetStoredPropertyValue("Height", Value);
  EXPECT_EQ(Value.AsInteger(), 25);
  Top->GetStoredPropertyValue("Index", Value);
  EXPECT_EQ(Value.AsInteger(), 1);
  K->GetStoredPropertyValue("Caption", Value);
  EXPECT_EQ(Value.AsString(), "Battle");
  Top->GetStoredPropertyValue("Caption", Value);
  EXPECT_TRUE(VarIsNull(Value));
  EXPECT_EQ(Child->GetStoredObjectName(), std::to_string(Child->ID()));

  Grid->SetStoredPropertyValue("NewLoad", true);
  Top->GetStoredPropertyValue("AParentID", Value);
  EXPECT_TRUE(VarIsStr(Value));
  EXPECT_EQ(Value.AsString(), "-1");
  Child->GetStoredPropertyValue("AParentID", Value);
  EXPECT_EQ(Value.AsString(), "catBattle");
  EXPECT_EQ(Child->GetStoredObjectName(), "rowAttack");
  EXPECT_EQ(Top->GetStoredObjectName(), std::to_string(Top->ID()));
  // A restore by name leaves the place for the store.
  Child->SetStoredPropertyValue("AParentID", "elsewhere");
  Child->SetStoredPropertyValue("Index", 4);
  EXPECT_EQ(Child->PendingParentName(), "elsewhere");
  EXPECT_EQ(Child->PendingIndex(), 4);
  EXPECT_EQ(Child->Parent(), K);
}

TEST_F(gwVGridRowsTest, RestoringAParentIdMovesTheRow) {
  std::vector<TgwCustomRow*> Rows;
  for (Integer I = 0; I < 8; ++I)
    Rows.push_back(AddCategory("R" + std::to_string(I)));
  AddEditor("Inside", Rows[7]);
  TgwEditorRow* Moved = AddEditor("Moved");
  Moved->SetStoredPropertyValue("AParentID", 7);
  EXPECT_EQ(Moved->Parent(), Rows[7]);
  EXPECT_EQ(Moved->Index(), 1);
  Moved->SetStoredPropertyValue("AParentID", 99);
  EXPECT_EQ(Moved->Parent(), nullptr);
  EXPECT_EQ(Moved->Index(), 8);
  Moved->SetStoredPropertyValue("Visible", false);
  Moved->SetStoredPropertyValue("Height", -7);
  Moved->SetStoredPropertyValue("Index", 0);
  Moved->SetStoredPropertyValue("Unknown", 3);
  EXPECT_FALSE(Moved->Visible());
  EXPECT_EQ(Moved->Height(), -1);
  EXPECT_EQ(Moved->Index(), 0);
  Rows[0]->SetStoredPropertyValue("Caption", "");
  EXPECT_EQ(CaptionOf(Rows[0]), "R0");
  Rows[0]->SetStoredPropertyValue("Caption", "First");
  EXPECT_EQ(CaptionOf(Rows[0]), "First");
}

TEST_F(gwVGridRowsTest, MultiEditorCellsRenumberAfterADeletion) {
  auto* Row = static_cast<TgwMultiEditorRow*>(Grid->AddRow(ClassOf<TgwMultiEditorRow>()));
  TgwEditorPropertiesCollection* Editors = Row->Properties()->Editors();
  for (const char* Caption : {"Min", "Avg", "Max"})
    Editors->AddEditor()->SetCaption(Caption);
  ASSERT_EQ(Row->GetEditContainerCount(), 3);
  EXPECT_EQ(Row->GetEditContainer(2)->CellNumber(), 2);
  EXPECT_EQ(Grid->ContainerCount(), 3);
  Editors->Delete(0);
  ASSERT_EQ(Row->GetEditContainerCount(), 2);
  EXPECT_EQ(Editors->Editor(0)->Caption(), "Avg");
  EXPECT_EQ(Row->GetEditContainer(0)->CellNumber(), 0);
  EXPECT_EQ(Row->GetEditContainer(1)->CellNumber(), 1);
  EXPECT_EQ(Grid->ContainerCount(), 2);
  EXPECT_EQ(Editors->GetNamePath(), Row->GetNamePath() + ".Editors");
  Editors->Editor(0)->SetWidth(5);
  EXPECT_EQ(Editors->Editor(0)->Width(), 20);
  // A row focuses when one of its cells does.
  EXPECT_TRUE(Row->CanFocus());
  Editors->Editor(0)->Options()->SetFocusing(false);
  EXPECT_TRUE(Row->CanFocus());
  Editors->Editor(1)->Options()->SetFocusing(false);
  EXPECT_FALSE(Row->CanFocus());
}

TEST_F(gwVGridRowsTest, CaptionsAndTheirTextFlags) {
  TgwEditorRow* Row = AddEditor("");
  TgwEditorRowProperties* Properties = Row->Properties();
  EXPECT_TRUE(Properties->IsCaptionAssigned());
  EXPECT_FALSE(Properties->IsCaptionStored());
  Properties->ResetCaption();
  EXPECT_FALSE(Properties->IsCaptionAssigned());
  Properties->SetCaption("Strength");
  EXPECT_TRUE(Properties->IsCaptionStored());
  struct TCase {
    TAlignment Horz;
    TgwAlignmentVert Vert;
    Integer Flags;
  };
  for (const TCase& Case : {TCase{taLeftJustify, vaTop, 0}, TCase{taRightJustify, vaTop, 2},
                            TCase{taCenter, vaCenter, 17}, TCase{taRightJustify, vaBottom, 34}}) {
    Properties->SetHeaderAlignmentHorz(Case.Horz);
    Properties->SetHeaderAlignmentVert(Case.Vert);
    EXPECT_EQ(Properties->HeaderTextFlags(), Case.Flags);
  }
  TgwEditorRow* Copy = AddEditor("Other");
  Copy->SetHeight(40);
  Row->Assign(Copy);
  EXPECT_EQ(Properties->Caption(), "Other");
  EXPECT_EQ(Properties->HeaderAlignmentHorz(), taLeftJustify);
  EXPECT_EQ(Row->Height(), 40);
}

TEST_F(gwVGridRowsTest, BadIndexesRaiseAndLeaveTheTreeAlone) {
  TgwCategoryRow* K = AddCategory("K");
  TgwEditorRow* Child = AddEditor("Child", K);
  TgwEditorRow* Stranger = AddEditor("Stranger");
  const String Tree = TreeOf(Grid->Root());
  auto ExpectIndexError = [](auto&& Body) {
    try {
      Body();
      ADD_FAILURE() << "no error";
    } catch (const EgwVerticalGridError& E) {
      EXPECT_EQ(E.Message(), "Index error");
    }
  };
  ExpectIndexError([&] { K->DeleteChild(1); });
  ExpectIndexError([&] { K->DeleteChild(-1); });
  ExpectIndexError([&] { Child->DeleteChild(0); });
  ExpectIndexError([&] { K->RemoveChild(Stranger); });
  ExpectIndexError([&] { Child->Children(0); });
  ExpectIndexError([&] { Grid->Rows()->Items(3); });
  EXPECT_THROW(K->InsertChild(5, AddEditor("Extra")), EListError);
  try {
    Grid->Rows()->AssignRows(nullptr);
    ADD_FAILURE() << "no error";
  } catch (const EgwVerticalGridError& E) {
    EXPECT_EQ(E.Message(), "Can't assign rows");
  }
  EXPECT_EQ(TreeOf(Grid->Root()), Tree + " Extra:2");
}

// A row that never belonged to a grid frees its children and leaves its
// parent without a grid step.
TEST_F(gwVGridRowsTest, AGridlessRowIsFreedWithItsChildren) {
  auto* Parent = new TgwCategoryRow(Form);
  auto* Child = new TgwEditorRow(Form);
  auto* Grandchild = new TgwEditorRow(Form);
  Parent->InsertChild(0, Child);
  Child->InsertChild(0, Grandchild);
  EXPECT_EQ(Child->Grid(), nullptr);
  TWeakRef<TgwEditorRow> GrandchildLink(Grandchild);
  delete Child;
  EXPECT_EQ(Parent->Count(), 0);
  EXPECT_FALSE(GrandchildLink);
  delete Parent;
}

TEST_F(gwVGridRowsTest, RowOptionsCopyAndRestore) {
  TgwEditorRow* Row = AddEditor("Row");
  TgwRowOptions* Options = Row->Options();
  Options->SetMoving(false);
  Options->SetTabStop(false);
  Options->SetFocusing(false);
  EXPECT_FALSE(Row->CanFocus());
  EXPECT_FALSE(Row->Properties()->EditContainer()->CanFocus());
  EXPECT_FALSE(Row->Properties()->EditContainer()->CanTabStop());
  TgwEditorRow* Other = AddEditor("Other");
  Other->SetOptions(Options);
  EXPECT_FALSE(Other->Options()->Moving());
  EXPECT_FALSE(Other->Options()->Focusing());
  Row->SetHeight(33);
  Grid->Rows()->RestoreDefaults();
  EXPECT_TRUE(Options->Moving() && Options->TabStop() && Options->Focusing());
  EXPECT_EQ(Row->Height(), -1);
  EXPECT_TRUE(Row->CanFocus());
}

} // namespace
