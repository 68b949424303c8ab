#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/gwClasses.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Controls.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/Streams.h"
#include "tests/support/rtl/NeutralLocaleTest.h"

namespace {

// --- Test classes ---------------------------------------------------------------

class TTestTracked : public TObject {
  GW_CLASS(TTestTracked, TObject)

public:
  TTestTracked(std::vector<Integer>& Log, Integer Id) : FLog(Log), FId(Id) {}
  ~TTestTracked() override { FLog.push_back(FId); }

private:
  std::vector<Integer>& FLog;
  Integer FId;
};
GW_DEFINE_CLASS(TTestTracked) {}

class TgwTestColumn : public TgwComponent {
  GW_CLASS(TgwTestColumn, TgwComponent)

public:
  using TgwComponent::TgwComponent;
};
GW_DEFINE_CLASS(TgwTestColumn) {}

// Exposes its owned components through the designer links.
class TTestLinkingComponent : public TgwComponent {
  GW_CLASS(TTestLinkingComponent, TgwComponent)

public:
  using TgwComponent::TgwComponent;
  std::vector<TComponent*> Targets;

protected:
  void ListDesignerLinkTargets(std::vector<TComponent*>& List) override { List = Targets; }
};
GW_DEFINE_CLASS(TTestLinkingComponent) {}

class TTestMRUItem : public TgwMRUItem {
  GW_CLASS(TTestMRUItem, TgwMRUItem)

public:
  TTestMRUItem(Integer Value, Integer* FreedCount = nullptr) : Value(Value), FFreed(FreedCount) {}
  ~TTestMRUItem() override {
    if (FFreed) ++*FFreed;
  }
  bool IsEqual(const TgwMRUItem* Item) const override {
    return static_cast<const TTestMRUItem*>(Item)->Value == Value;
  }
  Integer Value;

private:
  Integer* FFreed;
};
GW_DEFINE_CLASS(TTestMRUItem) {}

// --- Weak links -------------------------------------------------------------------

TEST(gwObjectLinks, LinksReadNilAfterTheObjectIsDestroyed) {
  ASSERT_FALSE(gwObjectLinksActive());
  EXPECT_EQ(gwLinkObject(nullptr), nullptr);
  EXPECT_FALSE(gwObjectLinksActive());

  auto* Component = new TgwComponent(nullptr);
  auto* Other = new TgwComponent(nullptr);
  TgwObjectLink* First = gwLinkObject(Component);
  TgwObjectLink* Second = gwLinkObject(Component);
  TgwObjectLink* ToOther = gwLinkObject(Other);
  EXPECT_TRUE(gwObjectLinksActive());
  EXPECT_EQ(First->Ref, Component);

  delete Component;
  EXPECT_EQ(First->Ref, nullptr);
  EXPECT_EQ(Second->Ref, nullptr);
  EXPECT_EQ(ToOther->Ref, Other);

  gwUnlinkObject(First);
  gwUnlinkObject(ToOther);
  EXPECT_TRUE(gwObjectLinksActive());
  gwUnlinkObject(Second);
  EXPECT_FALSE(gwObjectLinksActive());
  gwUnlinkObject(nullptr);
  delete Other; // no link left to clear
}

TEST(gwObjectLinks, OwnerAndOwnedDestroyedInEitherOrder) {
  for (bool OwnedFirst : {false, true}) {
    auto* Owner = new TgwComponent(nullptr);
    auto* Owned = new TgwComponent(Owner);
    TgwObjectLinkGuard OwnerLink(Owner);
    TgwObjectLinkGuard OwnedLink(Owned);
    if (OwnedFirst) {
      delete Owned;
      EXPECT_TRUE(OwnerLink.Alive());
      EXPECT_FALSE(OwnedLink.Alive());
    }
    delete Owner;
    EXPECT_FALSE(OwnerLink.Alive());
    EXPECT_FALSE(OwnedLink.Alive());
  }
  EXPECT_FALSE(gwObjectLinksActive());
}

TEST(gwObjectLinks, HandlerDestroyingItsSenderIsNoticed) {
  auto* Sender = new TgwComponent(nullptr);
  TNotifyEvent DestroySender([](TObject* S) { delete S; });
  bool Alive;
  {
    TgwObjectLinkGuard Link(Sender);
    DestroySender(Sender);
    Alive = Link.Alive();
  }
  EXPECT_FALSE(Alive);
  EXPECT_FALSE(gwObjectLinksActive());
}

// --- Owning list ----------------------------------------------------------------

TEST(gwObjectList, ClearFreesItemsInIndexOrder) {
  std::vector<Integer> Freed;
  {
    TgwObjectList List;
    for (Integer I = 0; I < 3; ++I)
      List.Add(new TTestTracked(Freed, I));
    List.Insert(0, new TTestTracked(Freed, 7));
    EXPECT_EQ(List.ObjectAt(0)->ClassName(), "TTestTracked");
    List.Clear();
    EXPECT_EQ(Freed, (std::vector<Integer>{7, 0, 1, 2}));
    EXPECT_EQ(List.Count(), 0);
    List.Add(new TTestTracked(Freed, 9));
  }
  EXPECT_EQ(Freed.back(), 9); // the destructor frees what is left
}

// --- Free-notification relay ----------------------------------------------------

struct TFreedLog {
  std::vector<TComponent*> Freed;
  void Record(TComponent* AComponent) { Freed.push_back(AComponent); }
};

TEST(gwFreeNotificator, RelaysOnlyWatchedComponents) {
  TFreedLog Log;
  auto Notificator = std::make_unique<TgwFreeNotificator>();
  Notificator->OnFreeNotification = TgwFreeNotificationEvent(&Log, &TFreedLog::Record);
  auto* Watched = new TComponent(nullptr);
  auto* Unwatched = new TComponent(nullptr);
  Notificator->Watch(Watched);
  Notificator->Watch(Unwatched);
  Notificator->Unwatch(Unwatched);
  Notificator->Watch(nullptr);
  Notificator->Unwatch(nullptr);
  delete Unwatched;
  EXPECT_TRUE(Log.Freed.empty());
  delete Watched;
  EXPECT_EQ(Log.Freed, std::vector<TComponent*>{Watched});
}

TEST(gwFreeNotificator, DestroyedBeforeWhatItWatches) {
  auto* Watched = new TComponent(nullptr);
  auto* Notificator = new TgwFreeNotificator();
  Notificator->Watch(Watched);
  delete Notificator;
  delete Watched; // must not call back into the freed relay (ASan)
}

// --- Base component ---------------------------------------------------------------

TEST(gwComponent, DesignerLinksAreSetOnlyWhileDesigned) {
  TComponent Form(nullptr);
  auto* Grid = new TTestLinkingComponent(&Form);
  auto* A = new TComponent(&Form);
  auto* B = new TComponent(&Form);
  Grid->Targets = {A, B};

  Grid->RefreshDesignerLinks(); // run time: nothing
  EXPECT_EQ(Grid->FakeComponentLink1(), nullptr);

  Grid->SetDesigning(true);
  Grid->Loaded();
  EXPECT_EQ(Grid->FakeComponentLink1(), A);
  EXPECT_EQ(Grid->FakeComponentLink2(), B);
  EXPECT_EQ(Grid->FakeComponentLink3(), nullptr);
  EXPECT_EQ(GetObjectProp(Grid, "FakeComponentLink2"), B);

  // A linked component that goes away leaves no dangling link.
  delete A;
  EXPECT_EQ(Grid->FakeComponentLink1(), nullptr);
  Grid->Targets = {B, B, B};
  Grid->RefreshDesignerLinks();
  Grid->SetFakeComponentLink1(nullptr);
  EXPECT_EQ(Grid->FakeComponentLink3(), B);
  delete B;
  EXPECT_EQ(Grid->FakeComponentLink2(), nullptr);
  EXPECT_EQ(Grid->FakeComponentLink3(), nullptr);

  // Without an owner the links are left alone.
  TTestLinkingComponent Orphan(nullptr);
  Orphan.SetDesigning(true);
  Orphan.Targets = {Grid};
  Orphan.RefreshDesignerLinks();
  EXPECT_EQ(Orphan.FakeComponentLink1(), nullptr);
}

TEST(gwComponent, IsMarkedDestroyingWhenItsWatchersHear) {
  struct TProbe : TComponent {
    using TComponent::TComponent;
    Integer Heard = 0;
    bool WasDestroying = false;
    void Notification(TComponent* AComponent, TOperation Operation) override {
      TComponent::Notification(AComponent, Operation);
      if (Operation != opRemove) return;
      ++Heard;
      WasDestroying = AComponent->ComponentState().Contains(csDestroying);
    }
  };
  TProbe Probe(nullptr);
  auto* Component = new TgwComponent(nullptr);
  Probe.FreeNotification(Component);
  delete Component;
  EXPECT_EQ(Probe.Heard, 1);
  EXPECT_TRUE(Probe.WasDestroying);
}

// --- Persistent bases -------------------------------------------------------------

TEST(gwPersistent, OwnersAndUncountedInterfaces) {
  TComponent Owner(nullptr);
  TgwOwnedInterfacedPersistent Owned(&Owner);
  EXPECT_EQ(Owned.GetOwner(), &Owner);
  EXPECT_EQ(gwOwnerOfPersistent(&Owned), &Owner);
  EXPECT_EQ(gwOwnerOfPersistent(nullptr), nullptr);
  void* Intf = nullptr;
  EXPECT_EQ(Owned.QueryInterface(IInterface::IID, &Intf), S_OK);
  EXPECT_NE(Intf, nullptr);
  EXPECT_EQ(Owned._AddRef(), -1);
  EXPECT_EQ(Owned._Release(), -1);
  const TGUID Unknown = StringToGUID("{12345678-1234-1234-1234-123456789ABC}");
  EXPECT_EQ(Owned.QueryInterface(Unknown, &Intf), E_NOINTERFACE);

  TgwInterfacedPersistent Settings(&Owned);
  EXPECT_EQ(Settings.GetOwner(), &Owned);
  auto Created = std::unique_ptr<TgwOwnedPersistent>(
      TClassOf<TgwOwnedPersistent>::Of().Create(static_cast<TPersistent*>(&Owner)));
  EXPECT_EQ(Created->Owner(), &Owner);
}

// --- Most-recently-used list ------------------------------------------------------

std::vector<Integer> ValuesOf(const TgwMRUItems& Items) {
  std::vector<Integer> Values;
  for (Integer I = 0; I < Items.EntryCount(); ++I)
    Values.push_back(static_cast<TTestMRUItem*>(Items.EntryAt(I))->Value);
  return Values;
}

TEST(gwMRUItems, AddOrPromote) {
  Integer Freed = 0;
  TgwMRUItems Items;
  for (Integer V : {3, 2, 1})
    Items.AddOrPromote(new TTestMRUItem(V, &Freed));
  EXPECT_EQ(ValuesOf(Items), (std::vector<Integer>{1, 2, 3}));

  Items.AddOrPromote(new TTestMRUItem(3, &Freed)); // equal to the third entry
  EXPECT_EQ(ValuesOf(Items), (std::vector<Integer>{3, 1, 2}));
  EXPECT_EQ(Freed, 1);

  Items.AddOrPromote(Items.EntryAt(2)); // an entry promoted with itself stays alive
  EXPECT_EQ(ValuesOf(Items), (std::vector<Integer>{2, 3, 1}));
  EXPECT_EQ(Freed, 1);

  Items.SetMaxCount(3);
  Items.AddOrPromote(new TTestMRUItem(4, &Freed));
  EXPECT_EQ(ValuesOf(Items), (std::vector<Integer>{4, 2, 3}));
  EXPECT_EQ(Freed, 2);
}

TEST(gwMRUItems, MaxCountTable) {
  const struct {
    Integer MaxCount, StoredMax;
    std::vector<Integer> Left;
  } Cases[] = {
      {2, 2, {1, 2}},
      {-5, 0, {1, 2, 3, 4, 5}},
      {0, 0, {1, 2, 3, 4, 5}},
      {7, 7, {1, 2, 3, 4, 5}},
  };
  for (const auto& C : Cases) {
    Integer Freed = 0;
    TgwMRUItems Items;
    for (Integer V : {5, 4, 3, 2, 1})
      Items.AddOrPromote(new TTestMRUItem(V, &Freed));
    Items.SetMaxCount(C.MaxCount);
    EXPECT_EQ(Items.MaxCount(), C.StoredMax);
    EXPECT_EQ(ValuesOf(Items), C.Left) << C.MaxCount;
    EXPECT_EQ(Freed, 5 - Integer(C.Left.size()));
  }
}

TEST(gwMRUItems, DeleteClearAndIndexErrors) {
  Integer Freed = 0;
  auto Items = std::make_unique<TgwMRUItems>();
  for (Integer V : {3, 2, 1})
    Items->AddOrPromote(new TTestMRUItem(V, &Freed));
  Items->DeleteEntry(1);
  EXPECT_EQ(ValuesOf(*Items), (std::vector<Integer>{1, 3}));
  EXPECT_THROW(Items->DeleteEntry(2), EListError);
  EXPECT_THROW(Items->EntryAt(-1), EListError);
  Items->TrimTo(5);
  EXPECT_EQ(Items->EntryCount(), 2);
  Items->ClearEntries();
  EXPECT_EQ(Freed, 3);
  Items->AddOrPromote(new TTestMRUItem(8, &Freed));
  Items.reset();
  EXPECT_EQ(Freed, 4);
}

// --- Component naming -------------------------------------------------------------

TEST(gwComponentNaming, UniqueNamesTable) {
  TComponent Form(nullptr);
  auto* Parent = new TComponent(&Form);
  Parent->SetName("Grid1");
  auto* Column = new TgwTestColumn(&Form);
  const struct {
    const char* Prefix;
    const char* BaseName;
    TComponent* NameParent;
    const char* Expected;
  } Cases[] = {
      {"", "1st", Parent, "Grid1gwTestColumn1st"},
      {"Tgw", "1st", Parent, "Grid1TestColumn1st"},
      {"tGW", "", nullptr, "TestColumn1"}, // prefix compared ignoring case; counter from 1
      {"Tgw", "Amount", Parent, "Grid1Amount"},
      {"", "Сумма 2", nullptr, "gwTestColumn2"}, // Cyrillic and blanks go, "2" leads
      {"", "My-Field_1", nullptr, "MyField_1"},
  };
  for (const auto& C : Cases) {
    String Name;
    gwMakeUniqueComponentName(&Form, C.NameParent, Column, C.Prefix, C.BaseName, Name);
    EXPECT_EQ(Name, C.Expected) << C.BaseName;
  }

  // Taken names (ignoring case) push the counter on; the component's own
  // name does not count as taken.
  (new TComponent(&Form))->SetName("grid1gwtestcolumn1st");
  (new TComponent(&Form))->SetName("Grid1gwTestColumn1st1");
  String Name;
  gwMakeUniqueComponentName(&Form, Parent, Column, "", "1st", Name);
  EXPECT_EQ(Name, "Grid1gwTestColumn1st2");
  Column->SetName("TestColumn1");
  gwMakeUniqueComponentName(&Form, nullptr, Column, "Tgw", "", Name);
  EXPECT_EQ(Name, "TestColumn1");
  gwMakeUniqueComponentName(&Form, nullptr, nullptr, "Tgw", "", Name);
  EXPECT_EQ(Name, "1");
}

TComponent* ChildOfForm(TComponent* AParent, Integer Index) {
  return AParent->Owner()->Components(Index);
}

TEST(gwComponentNaming, RenameChildrenWithPrefix) {
  TComponent Form(nullptr);
  TComponent Elsewhere(nullptr);
  auto* Grid = new TComponent(&Form);
  Grid->SetName("Grid1");
  auto Named = [&](TComponent* Owner, const char* Name) {
    auto* C = new TComponent(Owner);
    C->SetName(Name);
    return C;
  };
  TComponent* Column = Named(&Form, "grid1Column");
  TComponent* Exact = Named(&Form, "Grid1X");
  TComponent* Blocked = Named(&Form, "Grid1Taken");
  Named(&Form, "Grid2Taken");
  TComponent* Unrelated = Named(&Form, "Other1");
  TComponent* NotOwned = Named(&Elsewhere, "Grid1Foreign");

  gwRenameChildrenWithPrefix(Grid, &Form, "Grid2", "Grid1", Form.ComponentCount(), ChildOfForm);
  EXPECT_EQ(Column->Name(), "Grid2Column");
  EXPECT_EQ(Exact->Name(), "Grid2X");
  EXPECT_EQ(Blocked->Name(), "Grid1Taken"); // the new name is taken: kept
  EXPECT_EQ(Unrelated->Name(), "Other1");
  EXPECT_EQ(Grid->Name(), "Grid1"); // not longer than the prefix
  EXPECT_EQ(NotOwned->Name(), "Grid1Foreign");

  Grid->SetAncestor(true);
  gwRenameChildrenWithPrefix(Grid, &Form, "Grid3", "Grid2", Form.ComponentCount(), ChildOfForm);
  EXPECT_EQ(Column->Name(), "Grid2Column");
}

// --- Small helpers --------------------------------------------------------------

TEST(gwClassesHelpers, ListsStreamsAndCharacters) {
  TList Source, Dest;
  Integer A = 1, B = 2;
  gwListStoreAt(&Source, 2, &B);
  EXPECT_EQ(Source.Count(), 3);
  EXPECT_EQ(gwListItemAt(&Source, 0), nullptr);
  gwListStoreAt(&Source, 0, &A);
  EXPECT_EQ(gwListItemAt(&Source, 2), &B);
  Dest.Add(&B);
  Dest.Add(&B);
  Dest.Add(&B);
  Dest.Add(&B);
  gwCopyListItems(&Source, &Dest);
  ASSERT_EQ(Dest.Count(), 3);
  EXPECT_EQ(Dest.Get(0), &A);
  EXPECT_EQ(Dest.Get(1), nullptr);

  Integer Calls = 0;
  gwInvokeIfAssigned(&A, nullptr, &Calls);
  gwInvokeIfAssigned(
      &A, [](Pointer UserData, Pointer) { ++*static_cast<Integer*>(UserData); }, &Calls);
  EXPECT_EQ(Calls, 1);

  TMemoryStream X, Y;
  EXPECT_TRUE(gwStreamsEqual(&X, &Y));
  X.WriteBuffer("abc", 3);
  Y.WriteBuffer("abd", 3);
  EXPECT_FALSE(gwStreamsEqual(&X, &Y));
  Y.SetSize(0);
  Y.WriteBuffer("abc", 3);
  EXPECT_TRUE(gwStreamsEqual(&X, &Y));
  Y.WriteBuffer("c", 1);
  EXPECT_FALSE(gwStreamsEqual(&X, &Y));

  const String Text = "aЖ€😀";
  EXPECT_EQ(gwCharByteLengthAt(Text, 0), 1);
  EXPECT_EQ(gwCharByteLengthAt(Text, 1), 2);
  EXPECT_EQ(gwCharByteLengthAt(Text, 3), 3);
  EXPECT_EQ(gwCharByteLengthAt(Text, 6), 4);
  EXPECT_EQ(gwCharByteLengthAt(Text, 10), 0);
  EXPECT_EQ(gwCharByteLengthAt(Text, -1), 0);
}

// --- Locale texts -----------------------------------------------------------------

TEST(gwLocaleText, ReadsTheLocaleObjectOrAnswersTheDefault) {
  const TSavedLocale Saved;
  FormatSettings = DefaultFormatSettings();
  FormatSettings.DateSeparator = '.';
  FormatSettings.ShortDateFormat = "dd.MM.yyyy";
  FormatSettings.TimeAMString = ""; // a 24-hour locale
  FormatSettings.ThousandSeparator = "\u00A0";
  LocaleInfo.FirstDayOfWeek = 0;
  LocaleInfo.FirstWeekOfYear = 2;
  const struct {
    LCID Locale;
    LCTYPE Type;
    const char* Expected;
  } Cases[] = {
      {LOCALE_USER_DEFAULT, LOCALE_SDATE, "."},
      {LOCALE_SYSTEM_DEFAULT, LOCALE_SSHORTDATE, "dd.MM.yyyy"},
      {LOCALE_USER_DEFAULT, LOCALE_STIME, ":"},
      {LOCALE_USER_DEFAULT, LOCALE_S1159, ""}, // empty, not the default
      {LOCALE_USER_DEFAULT, LOCALE_S2359, "PM"},
      {LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, "\u00A0"},
      {LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, "."},
      {LOCALE_USER_DEFAULT, LOCALE_ICURRDIGITS, "2"},
      {LOCALE_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK, "0"},
      {LOCALE_USER_DEFAULT, LOCALE_IFIRSTWEEKOFYEAR, "2"},
      {LOCALE_USER_DEFAULT, 0x7FFF, "fallback"}, // no such item
      {0x0419, LOCALE_SDATE, "fallback"},        // another locale
  };
  for (const auto& C : Cases)
    EXPECT_EQ(gwLocaleTextOrDefault(C.Locale, C.Type, "fallback"), C.Expected) << C.Type;
}

} // namespace

namespace {

TEST(gwClassesUnit, GroupsTheLibrarysComponentsWithTheControls) {
  ResetClassRegistry();
  TUnitList Units{gwClassesUnit()};
  Units.Initialize();
  EXPECT_EQ(ClassGroupOf(TgwComponent::StaticClass()), TControl::StaticClass());
  EXPECT_EQ(ClassGroupOf(TComponent::StaticClass()), TPersistent::StaticClass());
  Units.Finalize();
  ResetClassRegistry();
}

} // namespace
