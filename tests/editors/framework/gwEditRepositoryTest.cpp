// Repository items and their listeners (order, removal while told, an item
// going under its users), the repository in form descriptions, and the
// registry of editor kinds.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/gwClasses.h"
#include "editors/framework/gwEditRepository.h"
#include "gwEditTestKinds.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/FormText.h"
#include "platform/classes/TypInfo.h"

namespace {

// Records what it hears in a shared journal; may detach listeners or clear
// its item while told.
class TListener : public IgwEditRepositoryItemListener {
public:
  TListener(char AName, std::string& AJournal) : Name(AName), Journal(AJournal) {}
  HRESULT QueryInterface(const TGUID&, void**) override { return E_NOINTERFACE; }
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }

  void ItemDestroying(TgwEditRepositoryItem* ASender) override {
    Journal += 'x';
    Journal += Name;
    PropertiesAlive = ASender->Properties() != nullptr;
    Item = nullptr;
    for (TListener* Each : DetachOnRemoval)
      ASender->DetachObserver(Each);
  }
  void ItemPropertiesModified(TgwEditRepositoryItem* ASender) override {
    Journal += 'c';
    Journal += Name;
    for (TListener* Each : DetachOnChange)
      ASender->DetachObserver(Each);
  }

  char Name;
  std::string& Journal;
  TgwEditRepositoryItem* Item = nullptr;
  bool PropertiesAlive = false;
  std::vector<TListener*> DetachOnRemoval, DetachOnChange;
};

} // namespace

TEST(gwEditRepositoryItem, ListenersAreToldLastFirstOnceEach) {
  std::string Journal;
  TListener A('a', Journal), B('b', Journal), C('c', Journal);
  auto* Item = new TTestRepositoryItem(nullptr);
  for (TListener* Each : {&A, &B, &C, &A}) {
    Item->AttachObserver(Each);
    Each->Item = Item;
  }
  EXPECT_EQ(Item->ListenerCount(), 3);
  Item->Properties()->SetAutoSelect(false);
  EXPECT_EQ(Journal, "cccbca");
  // A listener that detaches others while told: the detached ones are not
  // told, nobody is told twice.
  Journal.clear();
  C.DetachOnChange = {&B};
  Item->Properties()->SetAutoSelect(true);
  EXPECT_EQ(Journal, "ccca");
  Item->AttachObserver(&B);
  Journal.clear();
  B.DetachOnRemoval = {&C, &A};
  delete Item;
  // B was attached last: it goes first and takes the others with it.
  EXPECT_EQ(Journal, "xb");
  EXPECT_TRUE(B.PropertiesAlive);
  EXPECT_EQ(B.Item, nullptr);
}

TEST(gwEditRepositoryItem, UsersLoseTheItemBeforeItsPropertiesGo) {
  std::string Journal;
  TListener Editor('e', Journal);
  TgwEditRepository Repository(nullptr);
  TgwEditRepositoryItem* Item = Repository.AddNewItem(TTestRepositoryItem::StaticClass());
  Item->AttachObserver(&Editor);
  Editor.Item = Item;
  EXPECT_EQ(Repository.Count(), 1);
  delete Item;
  EXPECT_EQ(Journal, "xe");
  EXPECT_TRUE(Editor.PropertiesAlive);
  EXPECT_EQ(Editor.Item, nullptr);
  EXPECT_EQ(Repository.Count(), 0);
}

TEST(gwEditRepository, FreesItsItemsLastFirstWhoeverOwnsThem) {
  std::string Journal;
  TListener First('1', Journal), Second('2', Journal), Third('3', Journal);
  TComponent Form(nullptr);
  {
    TgwEditRepository Repository(&Form);
    Repository.AddNewItem(TTestRepositoryItem::StaticClass())->AttachObserver(&First);
    Repository.CreateOwnedItem(TTestRepositoryItem::StaticClass(), &Form)->AttachObserver(&Second);
    Repository.AddNewItem(TTestRepositoryItem::StaticClass())->AttachObserver(&Third);
    EXPECT_EQ(Form.ComponentCount(), 2);
  }
  EXPECT_EQ(Journal, "x3x2x1");
  EXPECT_EQ(Form.ComponentCount(), 0);
}

TEST(gwEditRepositoryItem, ParentLinkAcceptsOnlyARepository) {
  TgwEditRepository One(nullptr), Two(nullptr);
  TComponent NotARepository(nullptr);
  TTestRepositoryItem Item(nullptr);
  EXPECT_FALSE(Item.HasParent());
  Item.SetParentComponent(&One);
  EXPECT_EQ(Item.GetParentComponent(), &One);
  EXPECT_TRUE(Item.HasParent());
  Item.SetParentComponent(&NotARepository);
  EXPECT_EQ(Item.Repository(), &One);
  Item.SetRepository(&Two);
  Item.SetRepository(&Two);
  EXPECT_EQ(One.Count(), 0);
  EXPECT_EQ(Two.Count(), 1);
  Item.SetRepository(nullptr);
  EXPECT_EQ(Two.Count(), 0);
}

TEST(gwEditRepositoryItem, UniqueNamesFollowTheRepositoryAndTheClass) {
  TgwEditRepository Repository(nullptr);
  Repository.SetName("EditRepository1");
  String Name;
  TTestRepositoryItem Loose(nullptr);
  Loose.MakeUniqueName(Name);
  EXPECT_EQ(Name, "");
  Loose.SetRepository(&Repository);
  Loose.MakeUniqueName(Name);
  EXPECT_EQ(Name, "EditRepository1"); // no "TgwEditRepository" in the class name
  TgwEditRepositoryItem Plain(nullptr);
  Plain.SetRepository(&Repository);
  Plain.MakeUniqueName(Name);
  EXPECT_EQ(Name, "EditRepository1Item");
  Plain.SetRepository(nullptr);
  Loose.SetRepository(nullptr);
}

TEST(gwEditRepositoryItem, AssignPropertiesCopiesIntoTheOwnedObject) {
  TTestRepositoryItem Item(nullptr);
  TTestEditProperties Source(nullptr);
  Source.SetMaxValue(8);
  TgwCustomEditProperties* Own = Item.Properties();
  Item.AssignProperties(&Source);
  EXPECT_EQ(Item.Properties(), Own);
  EXPECT_EQ(Own->MaxValue(), 8);
  EXPECT_EQ(Own->Owner(), &Item);
  EXPECT_EQ(Own->ClassType(), TTestEditProperties::StaticClass());
}

// Writes its components without a parent as its children, as a form does.
class TTestRepositoryForm : public TComponent {
  GW_CLASS(TTestRepositoryForm, TComponent)

public:
  using TComponent::TComponent;
  void GetChildren(const TGetChildProc& Proc, TComponent*) override {
    for (Integer I = 0; I < ComponentCount(); ++I)
      if (!Components(I)->HasParent()) Proc(Components(I));
  }
};

GW_DEFINE_CLASS(TTestRepositoryForm) {}

TEST(gwEditRepositoryStreaming, ItemsAreTheRepositorysChildren) {
  ResetClassRegistry();
  RegisterClasses({TTestRepositoryForm::StaticClass(), TgwEditRepository::StaticClass(),
                   TTestRepositoryItem::StaticClass()});
  TTestRepositoryForm Form(nullptr);
  Form.SetName("Form1");
  TComponent Elsewhere(nullptr);
  auto* Repository = new TgwEditRepository(&Form);
  Repository->SetName("EditRepository1");
  auto* Spin = static_cast<TTestRepositoryItem*>(
      Repository->CreateOwnedItem(TTestRepositoryItem::StaticClass(), &Form));
  Spin->SetName("Spin");
  Spin->Properties()->SetMaxValue(99);
  Spin->Properties()->SetReadOnly(true);
  Spin->Properties()->Buttons()->AddButton()->SetKind(bkEllipsis);
  auto* Other = static_cast<TTestRepositoryItem*>(
      Repository->CreateOwnedItem(TTestRepositoryItem::StaticClass(), &Elsewhere));
  Other->SetName("NotWritten");

  const String Text = WriteComponentToText(&Form);
  EXPECT_NE(Text.find("object EditRepository1: TgwEditRepository"), String::npos) << Text;
  EXPECT_NE(Text.find("object Spin: TTestRepositoryItem"), String::npos) << Text;
  EXPECT_NE(Text.find("Properties.MaxValue = 99"), String::npos) << Text;
  EXPECT_EQ(Text.find("NotWritten"), String::npos) << Text;
  // The item is nested in the repository, not beside it.
  EXPECT_LT(Text.find("EditRepository1"), Text.find("Spin"));
  EXPECT_EQ(Text.find("end\n  object Spin"), String::npos) << Text;

  TTestRepositoryForm Copy(nullptr);
  ReadComponentFromText(Text, &Copy);
  auto* CopyRepository = dynamic_cast<TgwEditRepository*>(Copy.FindComponent("EditRepository1"));
  ASSERT_NE(CopyRepository, nullptr);
  ASSERT_EQ(CopyRepository->Count(), 1);
  TgwEditRepositoryItem* CopySpin = CopyRepository->Items(0);
  EXPECT_EQ(CopySpin->Name(), "Spin");
  EXPECT_EQ(CopySpin->Owner(), &Copy);
  EXPECT_EQ(CopySpin->Properties()->MaxValue(), 99);
  EXPECT_TRUE(CopySpin->Properties()->ReadOnly());
  EXPECT_EQ(CopySpin->Properties()->Buttons()->Count(), 1);
  EXPECT_EQ(WriteComponentToText(&Copy), Text);
  delete Other;
  ResetClassRegistry();
}

TEST(gwEditorPropertiesRegistry, SortedByNameOneEntryPerClass) {
  gwFreeEditRegistries();
  TgwRegisteredClasses* Registry = gwEditorPropertiesRegistry();
  EXPECT_EQ(gwEditorPropertiesRegistry(), Registry);
  EXPECT_TRUE(Registry->Sorted());
  Registry->RegisterEntry(TTestEditProperties::StaticClass(), "TextEdit|A test text editor");
  Registry->RegisterEntry(TgwCustomEditProperties::StaticClass(), "ButtonEdit|Buttons");
  Registry->RegisterEntry(TTestEditProperties::StaticClass(), "TextEdit|A test text editor");
  ASSERT_EQ(Registry->Count(), 2);
  EXPECT_EQ(Registry->DescriptionAt(0), "ButtonEdit");
  EXPECT_EQ(Registry->ClassAt(1), TTestEditProperties::StaticClass());
  EXPECT_EQ(Registry->FindByClassName("TTestEditProperties"), TTestEditProperties::StaticClass());
  // Class registration with the platform stays off.
  EXPECT_EQ(GetClass("TTestEditProperties"), nullptr);
  gwFreeEditRegistries();
  EXPECT_EQ(gwEditorPropertiesRegistry()->Count(), 0);
  gwFreeEditRegistries();
}

TEST(gwDefaultEditRepository, MadeOnFirstUseWithoutOwner) {
  gwFreeEditRegistries();
  TgwEditRepository* Repository = gwDefaultEditRepository();
  EXPECT_EQ(gwDefaultEditRepository(), Repository);
  EXPECT_EQ(Repository->Owner(), nullptr);
  std::string Journal;
  TListener Listener('l', Journal);
  Repository->AddNewItem(TTestRepositoryItem::StaticClass())->AttachObserver(&Listener);
  gwFreeEditRegistries();
  EXPECT_EQ(Journal, "xl");
}
