#include <gtest/gtest.h>

#include "platform/classes/Collections.h"
#include "platform/classes/Components.h"
#include "platform/classes/TypInfo.h"

namespace {

class TColumn : public TCollectionItem {
  GW_CLASS(TColumn, TCollectionItem)

public:
  explicit TColumn(TCollection* Collection) : TCollectionItem(Collection) {}
  String DisplayName() const override {
    return Caption.empty() ? TCollectionItem::DisplayName() : Caption;
  }
  void Assign(TPersistent* Source) override {
    if (auto* Other = dynamic_cast<TColumn*>(Source)) {
      Caption = Other->Caption;
      Width = Other->Width;
      return;
    }
    TCollectionItem::Assign(Source);
  }
  void SetWidth(int Value) {
    Width = Value;
    Changed(false);
  }
  String Caption;
  int Width = 64; // set by the constructor: seen by cnAdded only when whole
};

// Records what the collection reports.
class TColumns : public TOwnedCollection {
  GW_CLASS(TColumns, TOwnedCollection)

public:
  explicit TColumns(TPersistent* AOwner) : TOwnedCollection(AOwner, TColumn::StaticClass()) {}
  std::vector<String> Log;

protected:
  void Update(TCollectionItem* Item) override {
    Log.push_back(Item ? "update " + Item->DisplayName() : String("update all"));
  }
  void Notify(TCollectionItem* Item, TCollectionNotification Action) override {
    static const char* Names[] = {"added", "extracting", "deleting"};
    Log.push_back(String(Names[Action]) + " " + std::to_string(static_cast<TColumn*>(Item)->Width));
  }
};

class TGrid : public TComponent {
  GW_CLASS(TGrid, TComponent)

public:
  explicit TGrid(TComponent* AOwner) : TComponent(AOwner) {}
  TColumns* Columns() const { return FColumns.get(); }
  void SetColumns(TColumns* Value) { FColumns->Assign(Value); }

private:
  std::unique_ptr<TColumns> FColumns = std::make_unique<TColumns>(this);
};

GW_DEFINE_CLASS(TColumn) {}
GW_DEFINE_CLASS(TColumns) {}
GW_DEFINE_CLASS(TGrid) {
  Class.Property("Columns", &TGrid::Columns, &TGrid::SetColumns);
}

TColumn* AddColumn(TCollection& Columns, const char* Caption) {
  auto* Column = static_cast<TColumn*>(Columns.Add());
  Column->Caption = Caption;
  return Column;
}

TEST(Collections, AddInsertDeleteAndIndexes) {
  TGrid Grid(nullptr);
  TColumns& Columns = *Grid.Columns();
  TColumn* A = AddColumn(Columns, "A");
  TColumn* B = AddColumn(Columns, "B");
  auto* C = static_cast<TColumn*>(Columns.Insert(0));
  C->Caption = "C";
  EXPECT_EQ(Columns.Count(), 3);
  EXPECT_EQ(Columns.Items(0), C);
  EXPECT_EQ(A->Index(), 1);
  EXPECT_EQ(C->ID(), 2);
  EXPECT_EQ(Columns.FindItemID(1), B);
  EXPECT_EQ(Columns.FindItemID(7), nullptr);
  EXPECT_EQ(A->Collection(), &Columns);
  EXPECT_EQ(A->GetOwner(), &Columns);
  EXPECT_EQ(Columns.ItemClass().Class(), TColumn::StaticClass());

  B->SetIndex(0);
  EXPECT_EQ(Columns.Items(0), B);
  EXPECT_EQ(Columns.Items(1), C);

  Columns.Delete(1); // C
  EXPECT_EQ(Columns.Count(), 2);
  delete A; // an item freed directly leaves its collection
  EXPECT_EQ(Columns.Count(), 1);
  EXPECT_EQ(B->Index(), 0);
  // IDs are never reused.
  EXPECT_EQ(Columns.Add()->ID(), 3);
  Columns.Clear();
  EXPECT_EQ(Columns.Count(), 0);
}

TEST(Collections, BadIndexesRaiseAndChangeNothing) {
  TColumns Columns(nullptr);
  TColumn* A = AddColumn(Columns, "A");
  struct TCase {
    std::function<void()> Action;
    const char* Message;
  };
  const TCase Cases[] = {
      {[&] { Columns.Items(1); }, "List index out of bounds (1)"},
      {[&] { Columns.Items(-1); }, "List index out of bounds (-1)"},
      {[&] { Columns.Delete(3); }, "List index out of bounds (3)"},
      {[&] { Columns.Insert(2); }, "List index out of bounds (2)"},
      {[&] { A->SetIndex(1); }, "List index out of bounds (1)"},
  };
  for (const TCase& Case : Cases) {
    try {
      Case.Action();
      ADD_FAILURE() << Case.Message;
    } catch (const EListError& E) {
      EXPECT_EQ(E.Message(), Case.Message);
    }
  }
  EXPECT_EQ(Columns.Count(), 1);
  EXPECT_EQ(Columns.Items(0), A);
}

TEST(Collections, NotificationsSeeWholeItemsAndUpdatesBatch) {
  TColumns Columns(nullptr);
  TColumn* A = AddColumn(Columns, "A");
  A->SetWidth(80);
  EXPECT_EQ(Columns.Log, (std::vector<String>{"added 64", "update all", "update A"}));

  Columns.Log.clear();
  Columns.BeginUpdate();
  AddColumn(Columns, "B");
  A->SetWidth(90);
  Columns.Delete(0);
  EXPECT_EQ(Columns.Log, (std::vector<String>{"added 64", "deleting 90", "extracting 90"}));
  Columns.EndUpdate();
  EXPECT_EQ(Columns.Log.back(), "update all");

  // Moving an item to another collection of the same item class.
  TColumns Other(nullptr);
  TColumn* B = static_cast<TColumn*>(Columns.Items(0));
  B->SetCollection(&Other);
  EXPECT_EQ(Columns.Count(), 0);
  EXPECT_EQ(Other.Items(0), B);
  TCollection Foreign(TCollectionItem::StaticClass());
  TCollectionItem* Plain = Foreign.Add();
  EXPECT_THROW(Plain->SetCollection(&Other), EListError);
  EXPECT_EQ(Plain->Collection(), &Foreign);
}

TEST(Collections, SortReordersAtOnceKeepingEqualItemsInTheirOrder) {
  TColumns Columns(nullptr);
  for (const char* Caption : {"c", "a", "b", "a"})
    AddColumn(Columns, Caption);
  TColumn* FirstA = static_cast<TColumn*>(Columns.Items(1));
  Columns.Log.clear();
  Columns.Sort([](TCollectionItem* L, TCollectionItem* R) {
    return static_cast<TColumn*>(L)->Caption < static_cast<TColumn*>(R)->Caption;
  });
  std::vector<String> Order;
  for (Integer I = 0; I < Columns.Count(); ++I)
    Order.push_back(static_cast<TColumn*>(Columns.Items(I))->Caption);
  EXPECT_EQ(Order, (std::vector<String>{"a", "a", "b", "c"}));
  EXPECT_EQ(Columns.Items(0), FirstA);
  EXPECT_EQ(FirstA->Index(), 0);
  EXPECT_EQ(Columns.Log, (std::vector<String>{"update all"}));
  // Items leave from anywhere: the first, then the rest from the back.
  delete Columns.Items(0);
  EXPECT_EQ(static_cast<TColumn*>(Columns.Items(0))->Caption, "a");
  Columns.Clear();
  EXPECT_EQ(Columns.Count(), 0);
}

TEST(Collections, AssignCopiesItemsAndNamePathsUseThePropertyName) {
  TComponent Form(nullptr);
  Form.SetName("Form1");
  TGrid Grid(&Form);
  Grid.SetName("Grid1");
  AddColumn(*Grid.Columns(), "A")->Width = 10;
  AddColumn(*Grid.Columns(), "B")->Width = 20;
  EXPECT_EQ(Grid.Columns()->GetNamePath(), "Grid1.Columns");
  EXPECT_EQ(Grid.Columns()->Items(1)->GetNamePath(), "Grid1.Columns[1]");
  EXPECT_EQ(TColumns(nullptr).GetNamePath(), "TColumns");

  TGrid Copy(nullptr);
  SetObjectProp(&Copy, "Columns", Grid.Columns()); // the setter assigns
  ASSERT_EQ(Copy.Columns()->Count(), 2);
  auto* Second = static_cast<TColumn*>(Copy.Columns()->Items(1));
  EXPECT_EQ(Second->Caption, "B");
  EXPECT_EQ(Second->Width, 20);
  EXPECT_EQ(Second->DisplayName(), "B");
  EXPECT_THROW(Copy.Columns()->Assign(&Grid), EConvertError);
  EXPECT_EQ(Copy.Columns()->Count(), 2);
  EXPECT_EQ(TCollection(TCollectionItem::StaticClass()).Add()->DisplayName(), "TCollectionItem");
}

} // namespace
