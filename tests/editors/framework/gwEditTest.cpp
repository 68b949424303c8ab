// The editor's base parts the cell path reads: its properties (own or a
// repository item's), the repository item link with its bad input, the
// data binding's contract, per-cell edit data that outlive their editor,
// the modified flags and the base answers that depend on the provider.

#include <gtest/gtest.h>

#include "editors/framework/gwEdit.h"
#include "editors/framework/gwEditDataBinding.h"
#include "editors/framework/gwEditErrors.h"
#include "editors/framework/gwEditStyles.h"
#include "gwEditTestKinds.h"
#include "platform/classes/TypInfo.h"
#include "tests/support/core/gwControlsTestSupport.h"

namespace {

class TTestBinding : public TgwEditDataBinding {
  GW_CLASS(TTestBinding, TgwEditDataBinding)

public:
  explicit TTestBinding(TgwCustomEdit* AEdit) : TgwEditDataBinding(AEdit) { CreateProvider(); }
  TgwCustomEditDefaultValuesProviderClass ProviderType() const override {
    return TTestValuesProvider::StaticClass();
  }
  TTestValuesProvider* TestProvider() const {
    return static_cast<TTestValuesProvider*>(Provider());
  }
};

// Records the calls the binding and the edit data make.
class TTestEdit : public TgwCustomEdit {
  GW_CLASS(TTestEdit, TgwCustomEdit)

public:
  TTestEdit(TComponent* AOwner, bool AIsInplace = false) : TgwCustomEdit(AOwner, AIsInplace) {
    SetUpEditor();
  }
  TgwCustomEditPropertiesClass PropertiesType() const override {
    return TTestEditProperties::StaticClass();
  }
  TgwEditDataBindingClass DataBindingType() const override { return TTestBinding::StaticClass(); }
  void RespondToPropertiesChange(TgwCustomEditProperties* AProperties) override {
    ++Responses;
    TgwCustomEdit::RespondToPropertiesChange(AProperties);
  }
  void WriteBackValue(const Variant& AValue) override { WrittenBack = VarToStr(AValue); }
  void SyncDisplayFromValue() override { ++Syncs; }
  void ReadShownText(Variant& AValue) const override { AValue = Shown; }
  void StoreEditData(TgwCustomEditData* AEditData) override { Stored.push_back(AEditData); }
  TTestValuesProvider* Provider() const {
    return static_cast<TTestBinding*>(DataBinding())->TestProvider();
  }

  Integer Responses = 0;
  Integer Syncs = 0;
  String WrittenBack;
  String Shown;
  std::vector<TgwCustomEditData*> Stored;
};

// A kind of properties no test editor takes.
class TOtherProperties : public TgwCustomEditProperties {
  GW_CLASS(TOtherProperties, TgwCustomEditProperties)

public:
  using TgwCustomEditProperties::TgwCustomEditProperties;
};

class TOtherItem : public TgwEditRepositoryItem {
  GW_CLASS(TOtherItem, TgwEditRepositoryItem)

public:
  explicit TOtherItem(TComponent* AOwner) : TgwEditRepositoryItem(AOwner) { CreateProperties(); }
  TgwCustomEditPropertiesClass PropertiesType() const override {
    return TOtherProperties::StaticClass();
  }
};

class EditTest : public gwControlsTestBase {
protected:
  void SetUp() override {
    gwControlsTestBase::SetUp();
    EditUnits.Initialize();
    Form = NewForm();
  }
  void TearDown() override {
    delete Form;
    EditUnits.Finalize();
  }
  TTestEdit* NewEdit(bool Inplace = false) {
    auto* Edit = new TTestEdit(Form, Inplace);
    Edit->SetBounds(10, 10, 100, 21);
    Edit->SetParent(Form);
    return Edit;
  }

  TUnitList EditUnits{gwContainerUnit(), gwEditUnit()};
  TForm* Form = nullptr;
};

} // namespace

GW_DEFINE_CLASS(TTestBinding) {}
GW_DEFINE_CLASS(TTestEdit) {}
GW_DEFINE_CLASS(TOtherProperties) {}
GW_DEFINE_CLASS(TOtherItem) {}

TEST_F(EditTest, PartsAreMadeOfTheKindsTypes) {
  TTestEdit* Edit = NewEdit();
  EXPECT_EQ(Edit->Properties()->ClassType(), TTestEditProperties::StaticClass());
  EXPECT_EQ(Edit->DataBinding()->ClassType(), TTestBinding::StaticClass());
  EXPECT_EQ(Edit->DataBinding()->GetOwner(), Edit);
  EXPECT_NE(dynamic_cast<TgwEditStyle*>(Edit->Style()), nullptr);
  EXPECT_EQ(Edit->Properties()->ValuesProvider(), Edit->Provider());
  EXPECT_TRUE(VarIsNull(Edit->EditValue()));
  EXPECT_FALSE(Edit->ShouldStoreEditValue());
  EXPECT_TRUE(Edit->AutoSize());
  EXPECT_TRUE(Edit->IsAutoSizing());
  EXPECT_FALSE(NewEdit(true)->IsAutoSizing());
  TgwEditSizeProperties Size;
  Edit->GetDefaultSizeInfo(Size);
  EXPECT_EQ(Size.Height, -1);
  EXPECT_EQ(Size.MaxLineCount, 1);
  EXPECT_EQ(Size.Width, 100);
}

TEST_F(EditTest, AnUnfittingRepositoryItemIsRefusedAndTheOldOneStays) {
  TTestEdit* Edit = NewEdit();
  TTestRepositoryItem Fitting(nullptr);
  TOtherItem Unfitting(nullptr);
  Edit->SetRepositoryItem(&Fitting);
  try {
    Edit->SetRepositoryItem(&Unfitting);
    FAIL() << "no error";
  } catch (const EgwEditError& E) {
    EXPECT_STREQ(E.what(), "The repository item is not acceptable");
  }
  EXPECT_EQ(Edit->RepositoryItem(), &Fitting);
  EXPECT_EQ(Fitting.ListenerCount(), 1);
  EXPECT_EQ(Unfitting.ListenerCount(), 0);
  Edit->SetRepositoryItem(nullptr);
  EXPECT_EQ(Fitting.ListenerCount(), 0);
}

TEST_F(EditTest, RepositoryItemPropertiesReplaceTheOwnOnes) {
  TTestEdit* Edit = NewEdit();
  TTestRepositoryItem Item(nullptr);
  Item.Properties()->SetMaxValue(42);
  Edit->SetRepositoryItem(&Item);
  EXPECT_EQ(gwEditActiveProperties(Edit), Item.Properties());
  // The item's properties take this editor's provider.
  EXPECT_EQ(Item.Properties()->ValuesProvider(), Edit->Provider());
  EXPECT_EQ(Edit->Properties()->ValuesProvider(), nullptr);
  Edit->Responses = 0;
  Item.Properties()->SetAutoSelect(false);
  EXPECT_EQ(Edit->Responses, 1);
  // Own properties changing meanwhile are not heard.
  Edit->Properties()->SetAutoSelect(false);
  EXPECT_EQ(Edit->Responses, 1);
  Edit->SetRepositoryItem(nullptr);
  EXPECT_EQ(gwEditActiveProperties(Edit), Edit->Properties());
  EXPECT_EQ(Edit->Properties()->ValuesProvider(), Edit->Provider());
  Edit->Responses = 0;
  Edit->Properties()->SetAutoSelect(true);
  EXPECT_EQ(Edit->Responses, 1);
}

TEST_F(EditTest, AnItemFreedUnderItsEditorsLeavesThemFirst) {
  TTestEdit* A = NewEdit();
  TTestEdit* B = NewEdit();
  auto* Item = new TTestRepositoryItem(nullptr);
  A->SetRepositoryItem(Item);
  B->SetRepositoryItem(Item);
  delete Item;
  EXPECT_EQ(A->RepositoryItem(), nullptr);
  EXPECT_EQ(B->RepositoryItem(), nullptr);
  EXPECT_EQ(gwEditActiveProperties(A), A->Properties());
  // An editor that goes first leaves the item's listeners.
  auto* Other = new TTestRepositoryItem(nullptr);
  A->SetRepositoryItem(Other);
  delete A;
  EXPECT_EQ(Other->ListenerCount(), 0);
  delete Other;
}

TEST_F(EditTest, BindingContract) {
  TTestEdit* Edit = NewEdit();
  TgwEditDataBinding* Binding = Edit->DataBinding();
  Variant V;
  Binding->ReadEditValue(V);
  EXPECT_TRUE(VarIsNull(V));
  Edit->Shown = "shown";
  Binding->ReadShownText(V);
  EXPECT_EQ(VarToStr(V), "shown");
  Binding->PutDisplayValue(String("typed"));
  EXPECT_EQ(Edit->WrittenBack, "typed");
  const Integer Syncs = Edit->Syncs;
  Binding->RefreshEditDisplay();
  EXPECT_EQ(Edit->Syncs, Syncs + 1);
  EXPECT_FALSE(Binding->IsEditModified());
  EXPECT_TRUE(Binding->CanModify());
  EXPECT_FALSE(Binding->IsEditFocused()); // not focused: nothing marked
  EXPECT_FALSE(Edit->IsModified());
  EXPECT_TRUE(Binding->EnterEditMode());
  EXPECT_TRUE(Edit->IsModified());
  EXPECT_TRUE(Edit->IsModifiedAfterEnter());
  EXPECT_TRUE(Binding->IsEditModifiedAlt());
  EXPECT_TRUE(Binding->IsModifiedNow());
  EXPECT_FALSE(Binding->CanModify());
  EXPECT_FALSE(Binding->IsDataSourceAware(nullptr));
  EXPECT_FALSE(Binding->CanPostNow(nullptr));
  Edit->Provider()->DataActive = false;
  EXPECT_FALSE(Binding->IsDataAvailable());
  EXPECT_TRUE(Edit->IsReadOnlyNow());
  Edit->Provider()->DataActive = true;
  EXPECT_FALSE(Edit->IsReadOnlyNow());
  // A focused editor is marked modified by the focus question.
  Edit->MarkUnmodified();
  EXPECT_FALSE(Edit->IsModified());
  Form->Show();
  Edit->SetFocus();
  Process();
  EXPECT_TRUE(Binding->IsEditFocused());
  EXPECT_TRUE(Edit->IsModified());
}

TEST_F(EditTest, ResolvingPropertiesOfASharedItemAnswersOnlyThisEditor) {
  TTestEdit* A = NewEdit();
  TTestEdit* B = NewEdit();
  A->Responses = B->Responses = 0;
  A->DataBinding()->ResolveProperties();
  EXPECT_EQ(A->Responses, 1);
  EXPECT_EQ(B->Responses, 0);
  TTestRepositoryItem Item(nullptr);
  A->SetRepositoryItem(&Item);
  B->SetRepositoryItem(&Item);
  A->Responses = B->Responses = 0;
  A->DataBinding()->ResolveProperties();
  EXPECT_EQ(A->Responses, 1);
  EXPECT_EQ(B->Responses, 0);
  EXPECT_FALSE(Item.Properties()->ChangePending() && Item.Properties()->UpdateCount() > 0);
  A->SetRepositoryItem(nullptr);
  B->SetRepositoryItem(nullptr);
}

TEST_F(EditTest, EditDataOutliveTheirEditor) {
  TTestEdit* Edit = NewEdit();
  auto Data = std::make_unique<TgwCustomEditData>(Edit);
  EXPECT_TRUE(Data->Cleared()); // not the editor's current data yet
  EXPECT_TRUE(Edit->Stored.empty());
  Edit->SetEditData(Data.get());
  ASSERT_EQ(Edit->Stored.size(), 1u);
  EXPECT_FALSE(Data->Cleared());
  Data->Clear();
  EXPECT_EQ(Edit->Stored.size(), 2u);
  EXPECT_FALSE(Data->Cleared());
  // Another cell's data: cleared, not initialised.
  TgwCustomEditData Other(Edit);
  EXPECT_TRUE(Other.Cleared());
  EXPECT_EQ(Edit->Stored.size(), 2u);
  delete Edit;
  EXPECT_EQ(Data->Edit(), nullptr);
  EXPECT_EQ(Other.Edit(), nullptr);
  Data->Clear();
  EXPECT_TRUE(Data->Cleared());
}

TEST_F(EditTest, ModifiedFlagsAndTheChangeLockStack) {
  TTestEdit* Edit = NewEdit();
  Edit->MarkModified();
  EXPECT_TRUE(Edit->IsModified() && Edit->IsModifiedAfterEnter());
  Edit->KeepingModifiedFlags([&] {
    Edit->MarkUnmodified();
    EXPECT_FALSE(Edit->IsModified() || Edit->IsModifiedAfterEnter());
    Edit->KeepingModifiedFlags([&] { Edit->MarkModified(); });
    EXPECT_FALSE(Edit->IsModified() || Edit->IsModifiedAfterEnter());
  });
  EXPECT_TRUE(Edit->IsModified() && Edit->IsModifiedAfterEnter());
  Edit->MarkValueTaken();
  EXPECT_FALSE(Edit->IsModified());
  EXPECT_TRUE(Edit->IsModifiedAfterEnter());
}

TEST_F(EditTest, CanBeginDataEditByPlacementReadOnlyAndProvider) {
  enum TReadOnly { Unassigned, AssignedFalse, AssignedTrue };
  struct Case {
    bool Inplace;
    TReadOnly ReadOnly;
    bool FieldReadOnly, Modifiable, EditMode, Expected;
  } Cases[] = {
      {false, Unassigned, false, true, true, true},
      {false, Unassigned, false, false, true, false},
      {false, Unassigned, false, true, false, false},
      {false, AssignedFalse, true, false, false, true},
      {false, AssignedTrue, false, true, true, false},
      {true, Unassigned, true, true, true, false},
      {true, AssignedFalse, true, false, false, true},
      {true, Unassigned, false, true, false, false},
  };
  for (const Case& C : Cases) {
    TTestEdit* Edit = NewEdit(C.Inplace);
    TTestValuesProvider* Provider = Edit->Provider();
    Provider->FieldReadOnly = C.FieldReadOnly;
    Provider->Modifiable = C.Modifiable;
    Provider->EditMode = C.EditMode;
    if (C.Inplace) gwAttachValuesProvider(Edit->Properties(), Provider);
    if (C.ReadOnly != Unassigned) Edit->Properties()->SetReadOnly(C.ReadOnly == AssignedTrue);
    EXPECT_EQ(Edit->CanBeginDataEdit(), C.Expected)
        << C.Inplace << C.ReadOnly << C.FieldReadOnly << C.Modifiable << C.EditMode;
    delete Edit;
  }
}

TEST_F(EditTest, CharactersTheProviderRefuses) {
  TTestEdit* Edit = NewEdit();
  Edit->Provider()->SetTextHandler = false;
  EXPECT_FALSE(Edit->IsCharValid(U'x'));
  EXPECT_TRUE(Edit->IsCharValid(U'y'));
  Edit->Provider()->SetTextHandler = true;
  EXPECT_TRUE(Edit->IsCharValid(U'x'));
}

TEST_F(EditTest, ValidationRunsTheHandlersOnce) {
  struct THandlers {
    Integer Own = 0, Shared = 0;
    String Replace;
    bool Fail = false;
    void OwnHandler(TObject*, Variant& V, TCaption& Text, bool& Error) {
      ++Own;
      EXPECT_EQ(Text, "Invalid input value. Use escape key to abandon changes");
      if (!Replace.empty()) V = Replace;
      Error = Fail;
    }
    void SharedHandler(TObject*, Variant&, TCaption&, bool&) { ++Shared; }
  };
  TTestEdit* Edit = NewEdit();
  Edit->Shown = "shown text";
  struct Case {
    bool WithItem;
    String Replace;
    bool Fail;
    String Expected;
  } Cases[] = {
      {false, "", false, "typed"},
      {false, "", true, "shown text"},
      {false, "other", true, "other"},
      {true, "", false, "typed"},
  };
  for (const Case& C : Cases) {
    THandlers Handlers;
    Handlers.Replace = C.Replace;
    Handlers.Fail = C.Fail;
    TTestRepositoryItem Item(nullptr);
    Item.Properties()->SetOnValidate(TgwEditValidateEvent(&Handlers, &THandlers::OwnHandler));
    Edit->Properties()->SetOnValidate(TgwEditValidateEvent(&Handlers, &THandlers::OwnHandler));
    if (C.WithItem) {
      Edit->SetRepositoryItem(&Item);
      Edit->Properties()->SetOnValidate(TgwEditValidateEvent(&Handlers, &THandlers::SharedHandler));
    }
    Variant Display = String("typed");
    TCaption Text;
    bool Error = false;
    gwEditActiveProperties(Edit)->ValidateShownValue(Display, Text, Error, Edit);
    EXPECT_EQ(VarToStr(Display), C.Expected);
    EXPECT_EQ(Error, C.Fail);
    EXPECT_EQ(Handlers.Own, 1) << C.WithItem;
    EXPECT_EQ(Handlers.Shared, 0);
    Edit->SetRepositoryItem(nullptr);
    Edit->Properties()->SetOnValidate(nullptr);
  }
  // Without a textual value nothing runs.
  static_cast<TTestEditProperties*>(Edit->Properties())->Textual = false;
  Variant Display = String("typed");
  TCaption Text;
  bool Error = false;
  Edit->Properties()->ValidateShownValue(Display, Text, Error, Edit);
  EXPECT_TRUE(Text.empty());
}
