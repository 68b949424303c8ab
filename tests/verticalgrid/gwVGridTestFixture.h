#pragma once
// A shown form holding an unbound vertical grid named "vg", with helpers
// that add rows by kind and describe the tree.

#include "gwInplaceTestFixture.h"
#include "verticalgrid/gwVGrid.h"

class gwVGridTest : public gwControlsTestBase {
protected:
  TUnitList GridUnits;
  TForm* Form = nullptr;
  TgwVirtualVerticalGrid* Grid = nullptr;
  Integer LayoutChanges = 0;

  void SetUp() override {
    gwControlsTestBase::SetUp();
    GridUnits.Add(gwDataStorageUnit());
    gwAddEditorsUnits(GridUnits);
    gwAddVerticalGridUnits(GridUnits);
    GridUnits.Initialize();
    Form = NewForm(100, 100, 600, 400);
    Form->Show();
    // The form owns the grid and its rows, as a form description does.
    Grid = new TgwVirtualVerticalGrid(Form);
    Grid->SetBounds(10, 10, 240, 150);
    Grid->SetParent(Form);
    Grid->SetName("vg");
    Grid->SetOnLayoutChanged(TNotifyEvent(this, &gwVGridTest::CountLayout));
    Process();
  }
  void TearDown() override {
    delete Form;
    GridUnits.Finalize();
  }
  void CountLayout(TObject*) { ++LayoutChanges; }

  TgwCategoryRow* AddCategory(const String& ACaption, TgwCustomRow* AParent = nullptr) {
    auto* Row = static_cast<TgwCategoryRow*>(Grid->AddChildRow(AParent, ClassOf<TgwCategoryRow>()));
    Row->Properties()->SetCaption(ACaption);
    return Row;
  }
  TgwEditorRow* AddEditor(const String& ACaption, TgwCustomRow* AParent = nullptr) {
    auto* Row = static_cast<TgwEditorRow*>(Grid->AddChildRow(AParent, ClassOf<TgwEditorRow>()));
    Row->Properties()->SetCaption(ACaption);
    return Row;
  }
  static String CaptionOf(TgwCustomRow* ARow) {
    if (auto* Multi = dynamic_cast<TgwCustomMultiEditorRow*>(ARow)) return Multi->Name();
    return static_cast<TgwCaptionRowProperties*>(ARow->Properties())->Caption();
  }
  // The flat list: each row's caption, with "(" and ")" around children.
  static String TreeOf(TgwCustomRow* ARow) {
    String Text;
    for (Integer I = 0; I < ARow->Count(); ++I) {
      TgwCustomRow* Child = ARow->Children(I);
      if (!Text.empty()) Text += " ";
      Text += CaptionOf(Child) + ":" + std::to_string(Child->Index());
      if (Child->HasChildren()) Text += "(" + TreeOf(Child) + ")";
    }
    return Text;
  }
  String FlatList() const {
    String Text;
    for (Integer I = 0; I < Grid->Rows()->Count(); ++I)
      Text += (I ? " " : "") + CaptionOf(Grid->Rows()->Items(I));
    return Text;
  }
};
