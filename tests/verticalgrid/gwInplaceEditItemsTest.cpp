// Edit containers: their properties, value types, cells and data.

#include <gtest/gtest.h>

#include <functional>

#include "data/gwDataStorage.h"
#include "editors/framework/gwSpinEdit.h"
#include "editors/framework/gwTextEdit.h"
#include "editors/gwCheckBox.h"
#include "editors/gwEditDataRegisteredRepositoryItems.h"
#include "editors/gwEditRepositoryItems.h"
#include "gwInplaceTestFixture.h"

namespace {

using gwEditContainerTest = gwInplaceControlTest;

TEST_F(gwEditContainerTest, DefaultPropertiesFollowTheValueType) {
  TgwCustomInplaceEditContainer* Item = Control->AddItem();
  EXPECT_TRUE(Is<TgwCustomTextEditProperties>(Item->CurrentProperties()));
  auto* Binding = static_cast<TgwItemDataBinding*>(Item->DataBinding());
  Binding->SetValueType("Boolean");
  EXPECT_TRUE(Is<TgwCustomCheckBoxProperties>(Item->CurrentProperties()));
  Binding->SetValueType("Integer");
  EXPECT_EQ(Item->CurrentProperties(), gwEditDataRepositoryItemsInstance()
                                           ->FindItemForValueType(TgwIntegerValueType::Class())
                                           ->Properties());
  // Own properties come before the default; a repository item before both.
  Item->SetPropertiesClassName("TgwSpinEditProperties");
  EXPECT_EQ(Item->CurrentProperties(), Item->Properties());
  TgwEditRepositoryItem Repository(nullptr);
  Item->SetRepositoryItem(&Repository);
  EXPECT_EQ(Item->CurrentProperties(), Repository.Properties());
  Item->SetRepositoryItem(nullptr);
  // An unknown class name drops the own properties.
  Item->SetPropertiesClassName("TgwNoSuchProperties");
  EXPECT_EQ(Item->Properties(), nullptr);
  EXPECT_EQ(Item->PropertiesClassName(), "");
}

TEST_F(gwEditContainerTest, ValueTypeReachesTheDataController) {
  TgwCustomInplaceEditContainer* Item = Control->AddItem();
  auto* Binding = static_cast<TgwItemDataBinding*>(Item->DataBinding());
  Binding->SetValueType("Currency");
  EXPECT_EQ(Control->DataController()->GetItemValueTypeClass(Item->ItemIndex()),
            TgwCurrencyValueType::Class());
  EXPECT_EQ(Binding->ValueType(), "Currency");
  Binding->SetValueType("NoSuchType");
  EXPECT_EQ(Binding->ValueType(), "Currency");
  EXPECT_EQ(Control->DataController()->GetItemValueTypeClass(Item->ItemIndex()),
            TgwCurrencyValueType::Class());
}

TEST_F(gwEditContainerTest, ValueTypeIsStoredUnlessSetToString) {
  TgwCustomInplaceEditContainer* Item = Control->AddItem();
  auto* Binding = static_cast<TgwItemDataBinding*>(Item->DataBinding());
  EXPECT_TRUE(Binding->IsValueTypeStored());
  EXPECT_EQ(Binding->ValueType(), "String");
  Binding->SetValueType("String");
  EXPECT_FALSE(Binding->IsValueTypeStored());
  Binding->SetValueType("Float");
  EXPECT_TRUE(Binding->IsValueTypeStored());
  TgwCustomInplaceEditContainer* Other = Control->AddItem();
  Other->DataBinding()->Assign(Binding);
  EXPECT_EQ(Other->GetValueTypeClass(), TgwFloatValueType::Class());
}

// A record whose properties differ gets a view data of its own, freed when
// it goes back to the item's properties; a nil answer keeps the item's.
TEST_F(gwEditContainerTest, PropertiesPerRecord) {
  TgwCustomInplaceEditContainer* Item = Control->AddItem();
  Control->SetRecordCount(2);
  TgwSpinEditProperties Spin(nullptr);
  bool UseSpin = true;
  struct THandler {
    TgwSpinEditProperties* Spin;
    bool* UseSpin;
    void Get(TObject*, Integer ARecord, TgwCustomEditProperties*& AProperties) {
      AProperties = ARecord == 1 && *UseSpin ? Spin : nullptr;
    }
  } Handler{&Spin, &UseSpin};
  Item->SetOnGetEditProperties(TgwGetEditPropertiesEvent(&Handler, &THandler::Get));
  Control->LayoutChanged();
  TTestRecordCell* Plain = Control->RecordsViewInfo()->Cell(0, 0);
  TTestRecordCell* Own = Control->RecordsViewInfo()->Cell(1, 0);
  EXPECT_EQ(Plain->Properties(), Item->CurrentProperties());
  EXPECT_FALSE(Plain->HasPrivateViewData());
  EXPECT_EQ(Own->Properties(), &Spin);
  EXPECT_TRUE(Own->HasPrivateViewData());
  UseSpin = false;
  Control->LayoutChanged();
  Own = Control->RecordsViewInfo()->Cell(1, 0);
  EXPECT_EQ(Own->Properties(), Item->CurrentProperties());
  EXPECT_FALSE(Own->HasPrivateViewData());
  EXPECT_EQ(Own->ViewData(), Item->EditViewData());
  Item->SetOnGetEditProperties({});
}

TEST_F(gwEditContainerTest, CellHeightIsTextHeightAndBorders) {
  TgwCustomInplaceEditContainer* Item = Control->AddItem();
  Control->SetRecordCount(1);
  Item->SetRecordValue(0, "Text");
  Control->LayoutChanged();
  TTestRecordCell* Cell = Control->RecordsViewInfo()->Cell(0, 0);
  TSize Text;
  Cell->ViewData()->MeasureValueSize(Item->GetCanvas(), Cell->Value(),
                                     {-1, 0, Cell->ContentRect().Width()}, nullptr, Text);
  EXPECT_EQ(Item->GetCellHeight(Cell), Text.cy + 2);
  Cell->SetBorders({bLeft, bRight});
  EXPECT_EQ(Item->GetCellHeight(Cell), Text.cy);
}

// The calculators' cells: a spin row with the thousands format, and a
// Boolean row shown as a cleared check box.
TEST_F(gwEditContainerTest, CalculatorCells) {
  TgwCustomInplaceEditContainer* Number = Control->AddItem(ClassOf<TgwSpinEditProperties>());
  auto* Spin = static_cast<TgwSpinEditProperties*>(Number->Properties());
  Spin->SetMinValue(1);
  Spin->SetMaxValue(1000000);
  Spin->SetDisplayFormat("0,");
  static_cast<TgwItemDataBinding*>(Number->DataBinding())->SetValueType("Integer");
  TgwCustomInplaceEditContainer* Flag = Control->AddItem();
  static_cast<TgwItemDataBinding*>(Flag->DataBinding())->SetValueType("Boolean");
  Control->SetRecordCount(1);
  Number->SetRecordValue(0, 100000);
  Flag->SetRecordValue(0, false);
  Control->LayoutChanged();
  auto* NumberInfo = dynamic_cast<TgwCustomTextEditViewInfo*>(
      Control->RecordsViewInfo()->Cell(0, 0)->EditViewInfo());
  ASSERT_NE(NumberInfo, nullptr);
  EXPECT_EQ(NumberInfo->Text, "100,000");
  auto* FlagInfo = dynamic_cast<TgwCustomCheckBoxViewInfo*>(
      Control->RecordsViewInfo()->Cell(0, 1)->EditViewInfo());
  ASSERT_NE(FlagInfo, nullptr);
  EXPECT_EQ(FlagInfo->State, cbsUnchecked);
}

TEST_F(gwEditContainerTest, ValuesGoThroughTheDataController) {
  TgwCustomInplaceEditContainer* Item = Control->AddItem();
  Control->SetRecordCount(2);
  Control->DataController()->FocusRecord(1);
  Item->SetValue("focused");
  Variant Value;
  Item->GetRecordValue(1, Value);
  EXPECT_EQ(VarToStr(Value), "focused");
  Item->GetValue(Value);
  EXPECT_EQ(VarToStr(Value), "focused");
  // Not editing: no edit value.
  Item->GetEditValue(Value);
  EXPECT_TRUE(VarIsEmpty(Value));
  EXPECT_FALSE(Item->SetEditValue("x"));
}

TEST_F(gwEditContainerTest, FocusingOffLeavesNoFocusedItem) {
  TgwCustomInplaceEditContainer* Item = Control->AddItem();
  Item->SetFocused(true);
  EXPECT_TRUE(Item->IsFocused());
  Item->Options()->SetFocusing(false);
  EXPECT_FALSE(Item->IsFocused());
  EXPECT_EQ(Control->Controller()->FocusedItem(), nullptr);
  Item->SetFocused(true);
  EXPECT_FALSE(Item->IsFocused());
}

// The properties handler a layout asks per record may free its container
// or the control: the layout stops there, and a control that lives on lays
// out the containers left.
TEST_F(gwEditContainerTest, TheContainerOrTheControlFreedByItsPropertiesHandler) {
  struct THandler {
    std::function<void()> Free;
    Integer Calls = 0;
    void Get(TObject*, Integer, TgwCustomEditProperties*&) {
      if (Calls++ == 0) Free();
    }
  };
  for (const bool FreeControl : {false, true}) {
    SCOPED_TRACE(FreeControl ? "the control" : "the container");
    delete Control;
    Control = NewChild<TTestRecordsControl>(Form, {10, 10, 410, 310});
    TgwCustomInplaceEditContainer* Item = Control->AddItem();
    TgwCustomInplaceEditContainer* Other = Control->AddItem();
    Control->SetRecordCount(3);
    Other->SetRecordValue(1, "stays");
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
    Item->SetOnGetEditProperties(TgwGetEditPropertiesEvent(&Handler, &THandler::Get));
    Control->LayoutChanged();
    Process();
    EXPECT_GE(Handler.Calls, 1);
    EXPECT_TRUE(Application->ReportedExceptions().empty());
    if (FreeControl) {
      EXPECT_FALSE(Alive);
      Control = nullptr;
      continue;
    }
    ASSERT_TRUE(Alive);
    ASSERT_EQ(Control->ContainerCount(), 1);
    EXPECT_EQ(Control->RecordsViewInfo()->Cell(1, 0)->EditContainer(), Other);
    EXPECT_FALSE(Control->ViewInfo()->NeedsCalculation());
  }
}

// Containers, properties, repository items and the control go in any order.
TEST_F(gwEditContainerTest, PartsFreedInAnyOrder) {
  auto* Repository = new TgwEditRepositoryItem(nullptr);
  TgwCustomInplaceEditContainer* Shared = Control->AddItem(nullptr, Form);
  Shared->SetRepositoryItem(Repository);
  TgwCustomInplaceEditContainer* Own = Control->AddItem(ClassOf<TgwSpinEditProperties>(), Form);
  Control->SetRecordCount(3);
  Control->LayoutChanged();
  Process();
  delete Repository;
  EXPECT_EQ(Shared->RepositoryItem(), nullptr);
  Process();
  Own->SetPropertiesClass(ClassOf<TgwTextEditProperties>());
  Process();
  delete Control;
  Control = nullptr;
  // The containers outlive the control and go later with the form.
  EXPECT_EQ(Shared->EditingControl(), nullptr);
  EXPECT_EQ(Own->ItemIndex(), -1);
  Own->SetPropertiesClass(ClassOf<TgwSpinEditProperties>());
  delete Own;
}

} // namespace
