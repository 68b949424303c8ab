// The repository item classes, the registry of items by key and version
// (against a model under random store, drop and destroy sequences), and the
// default editors of value types and dataset fields.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <set>

#include "editors/framework/gwDropDownEdit.h"
#include "editors/framework/gwMaskEdit.h"
#include "editors/gwBlobEdit.h"
#include "editors/gwCheckBox.h"
#include "editors/gwEditDBRegisteredRepositoryItems.h"
#include "editors/gwEditDataRegisteredRepositoryItems.h"
#include "editors/gwEditRepositoryItems.h"
#include "editors/gwEditorsUnits.h"
#include "editors/gwImage.h"
#include "editors/gwImageComboBox.h"
#include "editors/gwMemo.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/FormText.h"
#include "platform/classes/TypInfo.h"
#include "platform/db/Fields.h"
#include "platform/graphics/ImageLists.h"

namespace {

class gwRepositoryItemsTest : public ::testing::Test {
protected:
  void SetUp() override {
    gwAddEditorsUnits(Units);
    Units.Initialize();
  }
  void TearDown() override { Units.Finalize(); }

  TUnitList Units;
};

template <class T> std::unique_ptr<T> NewField(TFieldKind Kind = fkData) {
  auto Field = std::make_unique<T>(nullptr);
  Field->SetFieldKind(Kind);
  return Field;
}

// The class name of the item a registry answers, "" for nil.
String ClassOf(const TgwEditRepositoryItem* Item) {
  return Item ? Item->ClassName() : String();
}

TEST_F(gwRepositoryItemsTest, ValueTypesGetTheirItemAndOnlyTheExactClassMatches) {
  const struct {
    TgwValueTypeClass Type;
    const char* Item;
  } Cases[] = {
      {TgwBooleanValueType::Class(), "TgwEditRepositoryCheckBoxItem"},
      {TgwCurrencyValueType::Class(), "TgwEditRepositoryCurrencyItem"},
      {TgwFMTBcdValueType::Class(), "TgwEditRepositoryCurrencyItem"},
      {TgwDateTimeValueType::Class(), "TgwEditRepositoryDateItem"},
      {TgwSQLTimeStampValueType::Class(), "TgwEditRepositoryDateItem"},
      {TgwStringValueType::Class(), "TgwEditRepositoryTextItem"},
      {TgwWideStringValueType::Class(), "TgwEditRepositoryTextItem"},
      {TgwIntegerValueType::Class(), "TgwEditRepositoryTextItem"},
      {TgwFloatValueType::Class(), "TgwEditRepositoryTextItem"},
      {TgwVariantValueType::Class(), "TgwEditRepositoryTextItem"},
      // An integer descendant: keys never match an ancestor's entry.
      {TgwObjectValueType::Class(), "TgwEditRepositoryTextItem"},
      {nullptr, "TgwEditRepositoryTextItem"},
  };
  TgwEditDataRegisteredRepositoryItems* Registry = gwEditDataRepositoryItemsInstance();
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Item);
    EXPECT_EQ(ClassOf(Registry->FindItemForValueType(Case.Type)), Case.Item);
  }
  // Two currency types, two date types: each its own item, all in the
  // default repository.
  EXPECT_NE(Registry->FindItemForValueType(TgwCurrencyValueType::Class()),
            Registry->FindItemForValueType(TgwFMTBcdValueType::Class()));
  EXPECT_EQ(Registry->FindItemForValueType(TgwBooleanValueType::Class())->Repository(),
            gwDefaultEditRepository());
}

TEST_F(gwRepositoryItemsTest, FieldsGetTheItemOfLookupCurrencyOrTheirType) {
  auto Boolean = NewField<TBooleanField>();
  auto Text = NewField<TStringField>();
  auto Number = NewField<TIntegerField>();
  auto Stamp = NewField<TSQLTimeStampField>();
  auto DateTime = NewField<TDateTimeField>();
  auto Time = NewField<TTimeField>();
  auto Memo = NewField<TMemoField>();
  auto WideMemo = NewField<TWideMemoField>();
  auto Money = NewField<TFloatField>();
  Money->SetCurrency(true);
  auto Plain = NewField<TFloatField>();
  auto Bcd = NewField<TBCDField>();
  Bcd->SetCurrency(true);
  auto LookupFlag = NewField<TBooleanField>(fkLookup);
  auto LookupMoney = NewField<TFloatField>(fkLookup);
  LookupMoney->SetCurrency(true);
  auto Bytes = NewField<TBytesField>();
  auto VarBytes = NewField<TVarBytesField>();
  auto Blob = NewField<TBlobField>();
  auto Graphic = NewField<TGraphicField>();
  auto FmtMemo = NewField<TBlobField>();
  FmtMemo->SetBlobType(ftFmtMemo);
  auto Ole = NewField<TBlobField>();
  Ole->SetBlobType(ftParadoxOle);
  auto Typed = NewField<TBlobField>();
  Typed->SetBlobType(ftTypedBinary);
  const struct {
    TField* Field;
    const char* Item;
  } Cases[] = {
      {nullptr, "TgwEditRepositoryMaskItem"},
      {Boolean.get(), "TgwEditRepositoryCheckBoxItem"},
      {Text.get(), "TgwEditRepositoryMaskItem"},
      {Number.get(), "TgwEditRepositoryMaskItem"},
      {Stamp.get(), "TgwEditRepositoryDateItem"},
      {DateTime.get(), "TgwEditRepositoryDateItem"},
      {Time.get(), "TgwEditRepositoryTimeItem"},
      {Memo.get(), "TgwEditRepositoryMemoItem"},
      {WideMemo.get(), "TgwEditRepositoryMaskItem"},
      {Bytes.get(), "TgwEditRepositoryBlobItem"},
      {VarBytes.get(), "TgwEditRepositoryBlobItem"},
      {Blob.get(), "TgwEditRepositoryBlobItem"},
      {Graphic.get(), "TgwEditRepositoryImageItem"},
      {FmtMemo.get(), "TgwEditRepositoryBlobItem"},
      {Ole.get(), "TgwEditRepositoryBlobItem"},
      {Typed.get(), "TgwEditRepositoryBlobItem"},
      {Money.get(), "TgwEditRepositoryCurrencyItem"},
      {Plain.get(), "TgwEditRepositoryMaskItem"},
      {Bcd.get(), "TgwEditRepositoryCurrencyItem"},
      // A lookup field of any type, currency too, gets the lookup item.
      {LookupFlag.get(), "TgwEditRepositoryLookupComboBoxItem"},
      {LookupMoney.get(), "TgwEditRepositoryLookupComboBoxItem"},
  };
  TgwEditDBRegisteredRepositoryItems* Registry = gwEditDBRepositoryItemsInstance();
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Field ? Case.Field->ClassName() : String("nil"));
    EXPECT_EQ(ClassOf(Registry->FindItemForField(Case.Field)), Case.Item);
  }
  EXPECT_EQ(ClassOf(Registry->ItemForFieldType(ftTimeStamp)), "TgwEditRepositoryDateItem");
  EXPECT_TRUE(Is<TgwImageProperties>(Registry->FindItemForField(Graphic.get())->Properties()));
  EXPECT_TRUE(Is<TgwBlobEditProperties>(Registry->FindItemForField(Blob.get())->Properties()));
  // Each date type has its own item.
  EXPECT_NE(Registry->ItemForFieldType(ftDate), Registry->ItemForFieldType(ftDateTime));
  EXPECT_TRUE(gwIsCurrencyField(Money.get()));
  EXPECT_FALSE(gwIsCurrencyField(Plain.get()));
  EXPECT_FALSE(gwIsCurrencyField(Boolean.get()));

  // The lookup test comes before the currency test and the type table.
  EXPECT_EQ(Registry->FindItemForField(LookupFlag.get()), Registry->LookupItem());
  EXPECT_EQ(Registry->FindItemForField(LookupMoney.get()), Registry->LookupItem());
  EXPECT_EQ(ClassOf(Registry->FindItemForField(Boolean.get())), "TgwEditRepositoryCheckBoxItem");
}

TEST_F(gwRepositoryItemsTest, EveryFieldTypeGetsTheItemOfItsRow) {
  const std::map<TFieldType, const char*> Rows = {
      {ftBoolean, "TgwEditRepositoryCheckBoxItem"}, {ftDate, "TgwEditRepositoryDateItem"},
      {ftTime, "TgwEditRepositoryTimeItem"},        {ftDateTime, "TgwEditRepositoryDateItem"},
      {ftBytes, "TgwEditRepositoryBlobItem"},       {ftVarBytes, "TgwEditRepositoryBlobItem"},
      {ftBlob, "TgwEditRepositoryBlobItem"},        {ftMemo, "TgwEditRepositoryMemoItem"},
      {ftGraphic, "TgwEditRepositoryImageItem"},    {ftFmtMemo, "TgwEditRepositoryBlobItem"},
      {ftParadoxOle, "TgwEditRepositoryBlobItem"},  {ftDBaseOle, "TgwEditRepositoryBlobItem"},
      {ftTypedBinary, "TgwEditRepositoryBlobItem"}, {ftTimeStamp, "TgwEditRepositoryDateItem"},
  };
  TgwEditDBRegisteredRepositoryItems* Registry = gwEditDBRepositoryItemsInstance();
  std::set<TgwEditRepositoryItem*> Distinct;
  for (Integer Ordinal = ftUnknown; Ordinal <= ftOraInterval; ++Ordinal) {
    const auto Type = TFieldType(Ordinal);
    SCOPED_TRACE(Ordinal);
    const auto Row = Rows.find(Type);
    TgwEditRepositoryItem* Item = Registry->ItemForFieldType(Type);
    EXPECT_EQ(ClassOf(Item), Row == Rows.end() ? "TgwEditRepositoryMaskItem" : Row->second);
    if (Row == Rows.end())
      EXPECT_EQ(Item, Registry->FallbackItem());
    else
      Distinct.insert(Item);
  }
  // Every row its own item, none the fallback.
  EXPECT_EQ(Distinct.size(), Rows.size());
  EXPECT_EQ(Distinct.count(Registry->FallbackItem()), 0u);
}

TEST_F(gwRepositoryItemsTest, DestroyingADefaultItemDropsItsEntry) {
  TgwEditDBRegisteredRepositoryItems* Registry = gwEditDBRepositoryItemsInstance();
  auto Boolean = NewField<TBooleanField>();
  delete Registry->FindItemForField(Boolean.get());
  EXPECT_EQ(ClassOf(Registry->FindItemForField(Boolean.get())), "TgwEditRepositoryMaskItem");
  delete Registry->CurrencyItem();
  auto Money = NewField<TFloatField>();
  Money->SetCurrency(true);
  EXPECT_EQ(Registry->CurrencyCount(), 0);
  EXPECT_EQ(Registry->FindItemForField(Money.get()), Registry->FallbackItem());
}

TEST_F(gwRepositoryItemsTest, StartingTwiceActsOnceAndShutdownEmptiesTheRegistries) {
  TgwEditDataRegisteredRepositoryItems* Data = gwEditDataRepositoryItemsInstance();
  TgwEditDBRegisteredRepositoryItems* DB = gwEditDBRepositoryItemsInstance();
  const Integer Items = gwDefaultEditRepository()->Count();
  EXPECT_EQ(Data->ItemCount(), 5);
  EXPECT_EQ(DB->ItemCount(), 14);
  {
    TUnitList Again;
    gwAddEditorsUnits(Again);
    Again.Initialize();
    EXPECT_EQ(gwEditDataRepositoryItemsInstance(), Data);
    EXPECT_EQ(Data->ItemCount(), 5);
    EXPECT_EQ(Data->FallbackCount(), 1);
    EXPECT_EQ(DB->ItemCount(), 14);
    EXPECT_EQ(gwDefaultEditRepository()->Count(), Items);
    Again.Finalize();
  }
  EXPECT_EQ(gwEditDBRepositoryItemsInstance(), DB);
  EXPECT_EQ(DB->CurrencyCount(), 1);
  Units.Finalize();
  // A registry asked for after the shutdown is a new, empty one.
  EXPECT_EQ(gwEditDataRepositoryItemsInstance()->FindItemForValueType(nullptr), nullptr);
  EXPECT_EQ(gwEditDBRepositoryItemsInstance()->FindItemForField(nullptr), nullptr);
  Units.Initialize();
  EXPECT_EQ(ClassOf(gwEditDataRepositoryItemsInstance()->FallbackItem()),
            "TgwEditRepositoryTextItem");
}

// --- The registry --------------------------------------------------------------------

TEST_F(gwRepositoryItemsTest, EmptyRegistryAnswersNil) {
  TgwEditDataRegisteredRepositoryItems Data;
  TgwEditDBRegisteredRepositoryItems DB;
  EXPECT_EQ(Data.FallbackItem(), nullptr);
  EXPECT_EQ(Data.NewestItemFor(5), nullptr);
  EXPECT_EQ(Data.FindItemForValueType(TgwBooleanValueType::Class()), nullptr);
  auto Boolean = NewField<TBooleanField>();
  EXPECT_EQ(DB.FindItemForField(Boolean.get()), nullptr);
  EXPECT_EQ(DB.FindItemForField(nullptr), nullptr);
  EXPECT_EQ(DB.CurrencyItem(), nullptr);
  DB.DropItem(3, 1);
  DB.DropFallbackItem(1);
}

TEST_F(gwRepositoryItemsTest, APairKeepsItsFirstItemAndVersionsAnswerNewestFirst) {
  TgwEditRegisteredRepositoryItems Registry;
  auto Fallback1 = std::make_unique<TgwEditRepositoryTextItem>(nullptr);
  auto Fallback0 = std::make_unique<TgwEditRepositoryTextItem>(nullptr);
  auto Version1 = std::make_unique<TgwEditRepositoryTextItem>(nullptr);
  auto Version3 = std::make_unique<TgwEditRepositoryTextItem>(nullptr);
  TgwEditRepositoryTextItem Second(nullptr);
  Registry.SetFallbackItem(1, Fallback1.get());
  Registry.SetFallbackItem(0, Fallback0.get());
  EXPECT_EQ(Registry.FallbackItem(), Fallback0.get());
  Registry.PutItem(7, 3, Version3.get());
  Registry.PutItem(7, 1, Version1.get());
  Registry.PutItem(7, 1, &Second);
  EXPECT_EQ(Second.ListenerCount(), 0);
  EXPECT_EQ(Registry.ItemCount(), 2);
  EXPECT_EQ(Registry.NewestItemFor(7), Version3.get());
  EXPECT_EQ(Registry.NewestItemFor(6), Fallback0.get());
  Version3.reset();
  EXPECT_EQ(Registry.NewestItemFor(7), Version1.get());
  Version1.reset();
  EXPECT_EQ(Registry.NewestItemFor(7), Fallback0.get());
  Fallback0.reset();
  EXPECT_EQ(Registry.NewestItemFor(7), Fallback1.get());
  Registry.DropFallbackItem(1);
  EXPECT_EQ(Fallback1->ListenerCount(), 0);
  EXPECT_EQ(Registry.NewestItemFor(7), nullptr);
}

TEST_F(gwRepositoryItemsTest, KeysArePointerSizedAndSigned) {
  TgwEditRegisteredRepositoryItems Registry;
  TgwEditRepositoryTextItem Low(nullptr), High(nullptr), Negative(nullptr);
  const TgwRegisteredItemKey Wide = TgwRegisteredItemKey(1) << 40;
  Registry.PutItem(Wide, 0, &High);
  Registry.PutItem(Wide + 1, 0, &Low);
  Registry.PutItem(-Wide, 0, &Negative);
  EXPECT_EQ(Registry.NewestItemFor(Wide), &High);
  EXPECT_EQ(Registry.NewestItemFor(Wide + 1), &Low);
  EXPECT_EQ(Registry.NewestItemFor(-Wide), &Negative);
  EXPECT_EQ(Registry.NewestItemFor(0), nullptr);
}

// One item under two entries: dropping one entry must leave the registry
// listening, or destroying the item would leave the other entry dangling.
TEST_F(gwRepositoryItemsTest, AnItemHeldTwiceIsHeardUntilItsLastEntryGoes) {
  TgwEditDBRegisteredRepositoryItems Registry;
  auto Shared = std::make_unique<TgwEditRepositoryTextItem>(nullptr);
  Registry.AddItemForFieldType(ftString, 0, Shared.get());
  Registry.AddItemForFieldType(ftInteger, 0, Shared.get());
  Registry.AddCurrencyItem(0, Shared.get());
  EXPECT_EQ(Shared->ListenerCount(), 1);
  Registry.RemoveItemForFieldType(ftString, 0);
  EXPECT_EQ(Shared->ListenerCount(), 1);
  Registry.RemoveItemForFieldType(ftInteger, 0);
  EXPECT_EQ(Shared->ListenerCount(), 1);
  Registry.AddItemForFieldType(ftInteger, 0, Shared.get());
  Shared.reset();
  EXPECT_EQ(Registry.ItemForFieldType(ftInteger), nullptr);
  EXPECT_EQ(Registry.CurrencyItem(), nullptr);
  EXPECT_EQ(Registry.ItemCount(), 0);
  EXPECT_EQ(Registry.CurrencyCount(), 0);
}

// Random stores, drops and item destructions against a model: newest items,
// fallbacks, counts and listening must agree after every step.
TEST_F(gwRepositoryItemsTest, RandomSequencesAgreeWithAModel) {
  constexpr Integer ItemTotal = 6, KeyTotal = 4, VersionTotal = 3;
  for (unsigned Seed = 1; Seed <= 40; ++Seed) {
    SCOPED_TRACE(Seed);
    std::mt19937 Random(Seed);
    auto Pick = [&](Integer N) { return Integer(Random() % unsigned(N)); };
    std::vector<std::unique_ptr<TgwEditRepositoryTextItem>> Items;
    for (Integer I = 0; I < ItemTotal; ++I)
      Items.push_back(std::make_unique<TgwEditRepositoryTextItem>(nullptr));
    auto Registry = std::make_unique<TgwEditRegisteredRepositoryItems>();
    // Key -1 stands for the fallback list.
    std::map<std::pair<Integer, Integer>, TgwEditRepositoryItem*> Model;
    auto Newest = [&](Integer Key) -> TgwEditRepositoryItem* {
      TgwEditRepositoryItem* Found = nullptr;
      for (const auto& [Pair, Item] : Model)
        if (Pair.first == Key) Found = Item;
      return Found;
    };
    auto Fallback = [&]() -> TgwEditRepositoryItem* {
      for (const auto& [Pair, Item] : Model)
        if (Pair.first == -1) return Item;
      return nullptr;
    };
    for (Integer Step = 0; Step < 200; ++Step) {
      const Integer Key = Pick(KeyTotal + 1) - 1, Version = Pick(VersionTotal);
      TgwEditRepositoryTextItem* Item = Items[size_t(Pick(ItemTotal))].get();
      switch (Pick(4)) {
      case 0:
      case 1:
        if (!Item) break;
        Model.try_emplace({Key, Version}, Item);
        if (Key < 0)
          Registry->SetFallbackItem(Version, Item);
        else
          Registry->PutItem(Key, Version, Item);
        break;
      case 2:
        Model.erase({Key, Version});
        if (Key < 0)
          Registry->DropFallbackItem(Version);
        else
          Registry->DropItem(Key, Version);
        break;
      default: {
        auto& Slot = Items[size_t(Pick(ItemTotal))];
        if (!Slot) break;
        std::erase_if(Model, [&](const auto& Entry) { return Entry.second == Slot.get(); });
        Slot.reset();
      }
      }
      ASSERT_EQ(Registry->FallbackItem(), Fallback());
      for (Integer K = 0; K < KeyTotal; ++K)
        ASSERT_EQ(Registry->NewestItemFor(K), Newest(K) ? Newest(K) : Fallback());
      Integer Stored = 0;
      for (const auto& Entry : Model)
        Stored += Entry.first.first >= 0;
      ASSERT_EQ(Registry->ItemCount(), Stored);
      ASSERT_EQ(Registry->FallbackCount(), Integer(Model.size()) - Stored);
      for (const auto& Each : Items)
        if (Each) {
          const bool Held = std::any_of(Model.begin(), Model.end(), [&](const auto& Entry) {
            return Entry.second == Each.get();
          });
          ASSERT_EQ(Each->ListenerCount(), Held ? 1 : 0);
        }
    }
    // Half the runs free the registry first, half the items.
    if (Seed % 2) Registry.reset();
    while (!Items.empty()) {
      Items.erase(Items.begin() + Pick(Integer(Items.size())));
    }
    Registry.reset();
  }
}

// --- The item classes ----------------------------------------------------------------

// Writes its components without a parent as its children, as a form does.
class TRepositoryRoot : public TComponent {
  GW_CLASS(TRepositoryRoot, TComponent)

public:
  using TComponent::TComponent;
  void GetChildren(const TGetChildProc& Proc, TComponent*) override {
    for (Integer I = 0; I < ComponentCount(); ++I)
      if (!Components(I)->HasParent()) Proc(Components(I));
  }
};

GW_DEFINE_CLASS(TRepositoryRoot) {}

TEST_F(gwRepositoryItemsTest, EveryItemClassStreamsByNameWithItsProperties) {
  const char* const Names[] = {
      "TgwEditRepositoryTextItem",      "TgwEditRepositoryButtonItem",
      "TgwEditRepositoryImageItem",     "TgwEditRepositoryComboBoxItem",
      "TgwEditRepositoryMaskItem",      "TgwEditRepositoryPopupItem",
      "TgwEditRepositoryCalcItem",      "TgwEditRepositoryDateItem",
      "TgwEditRepositoryCurrencyItem",  "TgwEditRepositorySpinItem",
      "TgwEditRepositoryMemoItem",      "TgwEditRepositoryImageComboBoxItem",
      "TgwEditRepositoryBlobItem",      "TgwEditRepositoryCheckBoxItem",
      "TgwEditRepositoryTimeItem",      "TgwEditRepositoryMRUItem",
      "TgwEditRepositoryHyperLinkItem", "TgwEditRepositoryRadioGroupItem",
  };
  RegisterClasses({TRepositoryRoot::StaticClass(), TgwEditRepository::StaticClass()});
  TRepositoryRoot Root(nullptr);
  Root.SetName("Root");
  auto* Repository = new TgwEditRepository(&Root);
  Repository->SetName("Repository");
  Integer Index = 0;
  for (const char* Name : Names) {
    const TClass Class = GetClass(Name);
    ASSERT_NE(Class, nullptr) << Name;
    TgwEditRepositoryItem* Item = Repository->CreateOwnedItem(Class, &Root);
    Item->SetName("Item" + IntToStr(Index++));
    // The properties are of the item's own kind and read back through the
    // published property.
    EXPECT_EQ(GetObjectProp(Item, "Properties"), Item->Properties());
    EXPECT_EQ(Item->Properties()->ClassType(), Item->PropertiesType().Class());
    Item->Properties()->SetReadOnly(true);
  }
  const String Text = WriteComponentToText(&Root);
  TRepositoryRoot Copy(nullptr);
  ReadComponentFromText(Text, &Copy);
  auto* Read = dynamic_cast<TgwEditRepository*>(Copy.FindComponent("Repository"));
  ASSERT_NE(Read, nullptr) << Text;
  ASSERT_EQ(Read->Count(), Integer(std::size(Names)));
  Integer Published = 0;
  for (Integer I = 0; I < Read->Count(); ++I) {
    EXPECT_EQ(Read->Items(I)->ClassName(), Names[I]);
    // Kinds that publish ReadOnly wrote it and read it back.
    if (!IsPublishedProp(Read->Items(I)->Properties(), "ReadOnly")) continue;
    ++Published;
    EXPECT_TRUE(Read->Items(I)->Properties()->ReadOnly()) << Names[I];
  }
  EXPECT_GE(Published, 9);
  EXPECT_EQ(WriteComponentToText(&Copy), Text);
}

TEST_F(gwRepositoryItemsTest, WritingPropertiesCopiesAndNeverTakesTheObject) {
  TgwEditRepositoryMemoItem Item(nullptr);
  TgwMemoProperties Given(nullptr);
  Given.SetWantTabs(true);
  Given.SetMaxLength(12);
  TgwMemoProperties* Own = Item.Properties();
  Item.SetProperties(&Given);
  EXPECT_EQ(Item.Properties(), Own);
  EXPECT_TRUE(Own->WantTabs());
  EXPECT_EQ(Own->MaxLength(), 12);
}

TEST_F(gwRepositoryItemsTest, AnImageListFreedUnderTheImageComboItemIsForgotten) {
  TgwEditRepositoryImageComboBoxItem Item(nullptr);
  auto* Images = new TCustomImageList(nullptr);
  auto* Large = new TCustomImageList(nullptr);
  Item.Properties()->SetImages(Images);
  Item.Properties()->SetLargeImages(Large);
  delete Images;
  EXPECT_EQ(Item.Properties()->Images(), nullptr);
  EXPECT_EQ(Item.Properties()->LargeImages(), Large);
  delete Large;
  EXPECT_EQ(Item.Properties()->LargeImages(), nullptr);
}

} // namespace
