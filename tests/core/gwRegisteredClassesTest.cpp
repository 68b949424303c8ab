#include <gtest/gtest.h>

#include <vector>

#include "core/gwClasses.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"

namespace {

// Base <- Derived <- DerivedChild; Base <- Sibling; Unrelated.
class TTestBase : public TPersistent {
  GW_CLASS(TTestBase, TPersistent)
};
class TTestDerived : public TTestBase {
  GW_CLASS(TTestDerived, TTestBase)
};
class TTestDerivedChild : public TTestDerived {
  GW_CLASS(TTestDerivedChild, TTestDerived)
};
class TTestSibling : public TTestBase {
  GW_CLASS(TTestSibling, TTestBase)
};
class TTestUnrelated : public TPersistent {
  GW_CLASS(TTestUnrelated, TPersistent)
};
// Registered classes (the answers of the list).
class TTestHelperA : public TObject {
  GW_CLASS(TTestHelperA, TObject)
};
class TTestHelperB : public TObject {
  GW_CLASS(TTestHelperB, TObject)
};
class TTestHelperC : public TObject {
  GW_CLASS(TTestHelperC, TObject)
};
GW_DEFINE_CLASS(TTestBase) {}
GW_DEFINE_CLASS(TTestDerived) {}
GW_DEFINE_CLASS(TTestDerivedChild) {}
GW_DEFINE_CLASS(TTestSibling) {}
GW_DEFINE_CLASS(TTestUnrelated) {}
GW_DEFINE_CLASS(TTestHelperA) {}
GW_DEFINE_CLASS(TTestHelperB) {}
GW_DEFINE_CLASS(TTestHelperC) {}

TClass Base() {
  return TTestBase::StaticClass();
}
TClass Derived() {
  return TTestDerived::StaticClass();
}
TClass DerivedChild() {
  return TTestDerivedChild::StaticClass();
}
TClass Sibling() {
  return TTestSibling::StaticClass();
}
TClass Unrelated() {
  return TTestUnrelated::StaticClass();
}
TClass HelperA() {
  return TTestHelperA::StaticClass();
}
TClass HelperB() {
  return TTestHelperB::StaticClass();
}
TClass HelperC() {
  return TTestHelperC::StaticClass();
}

std::vector<TClass> ItemClassesOf(const TgwRegisteredClassList& List) {
  std::vector<TClass> Result;
  for (Integer I = 0; I < List.PairCount(); ++I)
    Result.push_back(List.PairAt(I).ItemClass);
  return Result;
}

TEST(gwRegisteredClassList, NearestAncestorAnswersTable) {
  TgwRegisteredClassList List;
  List.RegisterPair(Base(), HelperA());
  List.RegisterPair(Derived(), HelperB());
  const struct {
    TClass Asked, Expected;
  } Cases[] = {
      {Base(), HelperA()},    {Derived(), HelperB()}, {DerivedChild(), HelperB()},
      {Sibling(), HelperA()}, {Unrelated(), nullptr}, {TPersistent::StaticClass(), nullptr},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(List.FindRegisteredFor(C.Asked), C.Expected) << C.Asked->ClassName();
  EXPECT_EQ(List.FindRegisteredFor(nullptr), nullptr);
}

TEST(gwRegisteredClassList, AncestorsStandBeforeDescendants) {
  TgwRegisteredClassList List;
  List.RegisterPair(DerivedChild(), HelperC());
  List.RegisterPair(Sibling(), HelperB());
  List.RegisterPair(Base(), HelperA()); // goes before the first descendant
  EXPECT_EQ(ItemClassesOf(List), (std::vector<TClass>{Base(), DerivedChild(), Sibling()}));
  List.RegisterPair(Derived(), HelperB()); // right after its ancestor
  EXPECT_EQ(ItemClassesOf(List),
            (std::vector<TClass>{Base(), Derived(), DerivedChild(), Sibling()}));
  EXPECT_EQ(List.FindRegisteredFor(DerivedChild()), HelperC());
  EXPECT_EQ(List.FindRegisteredFor(Derived()), HelperB());

  Integer Index = -1;
  EXPECT_FALSE(List.LocateItemClass(TPersistent::StaticClass(), Index));
  EXPECT_EQ(Index, 0); // the lowest descendant entry
  Index = -1;
  EXPECT_FALSE(List.LocateItemClass(Unrelated(), Index));
  EXPECT_EQ(Index, -1);
}

TEST(gwRegisteredClassList, LaterRegistrationWinsUntilUnregistered) {
  TgwRegisteredClassList List;
  List.RegisterPair(Base(), HelperA());
  List.RegisterPair(Base(), HelperB());
  EXPECT_EQ(List.PairCount(), 2);
  EXPECT_EQ(List.PairAt(1).RegisteredClass, HelperB());
  EXPECT_EQ(List.FindRegisteredFor(Sibling()), HelperB());
  List.UnregisterPair(Base(), HelperB());
  EXPECT_EQ(List.FindRegisteredFor(Sibling()), HelperA());
  List.UnregisterPair(Base(), HelperC()); // no such pair
  EXPECT_EQ(List.PairCount(), 1);
  List.UnregisterPair(Base(), HelperA());
  EXPECT_EQ(List.FindRegisteredFor(Base()), nullptr);
  EXPECT_THROW(List.PairAt(0), EListError);
}

std::vector<String> TextsOf(const TgwRegisteredClasses& Registry) {
  std::vector<String> Texts;
  for (Integer I = 0; I < Registry.Count(); ++I)
    Texts.push_back(Registry.TextAt(I));
  return Texts;
}

TEST(gwRegisteredClasses, EntriesDescriptionsAndLookup) {
  TgwRegisteredClasses Registry;
  Registry.RegisterEntry(Derived(), "TimeEdit|Represents a time editor");
  Registry.RegisterEntry(Derived(), "Other|kept out"); // already there: first text stays
  Registry.RegisterEntry(Base(), "textEdit|Represents a text editor");
  Registry.RegisterEntry(Sibling(), "Blob");
  EXPECT_EQ(TextsOf(Registry), (std::vector<String>{"TimeEdit|Represents a time editor",
                                                    "textEdit|Represents a text editor", "Blob"}));
  EXPECT_EQ(Registry.DescriptionAt(0), "TimeEdit");
  EXPECT_EQ(Registry.DescriptionAt(2), "Blob");
  EXPECT_EQ(Registry.ClassAt(1), Base());

  EXPECT_EQ(Registry.FindByClassName("TTestSibling"), Sibling());
  EXPECT_EQ(Registry.FindByClassName("ttestsibling"), nullptr); // case-sensitive
  EXPECT_EQ(Registry.FindByClassName("TTestUnrelated"), nullptr);

  // Sorting by name, ignoring case, whatever the registration order.
  Registry.SwitchSorting(true);
  EXPECT_EQ(TextsOf(Registry), (std::vector<String>{"Blob", "textEdit|Represents a text editor",
                                                    "TimeEdit|Represents a time editor"}));
  Registry.RegisterEntry(Unrelated(), "Calc|Represents a calculator");
  EXPECT_EQ(Registry.DescriptionAt(1), "Calc");

  Registry.UnregisterEntry(Base());
  Registry.UnregisterEntry(Base());
  EXPECT_EQ(Registry.Count(), 3);
  EXPECT_EQ(Registry.IndexOfClass(Base()), -1);
}

// Puts every entry whose name begins with "DB" after the others.
class TTestViewRegistry : public TgwRegisteredClasses {
  GW_CLASS(TTestViewRegistry, TgwRegisteredClasses)

public:
  using TgwRegisteredClasses::TgwRegisteredClasses;
  Integer CompareEntries(Integer Index1, Integer Index2) const override {
    const bool DB1 = DescriptionAt(Index1).starts_with("DB");
    const bool DB2 = DescriptionAt(Index2).starts_with("DB");
    if (DB1 != DB2) return DB1 ? 1 : -1;
    return TgwRegisteredClasses::CompareEntries(Index1, Index2);
  }
};
GW_DEFINE_CLASS(TTestViewRegistry) {}

TEST(gwRegisteredClasses, SubclassOrderAndPlatformRegistration) {
  ResetClassRegistry();
  {
    TTestViewRegistry Registry(true);
    Registry.SwitchSorting(true);
    Registry.RegisterEntry(Derived(), "DB Table");
    Registry.RegisterEntry(Base(), "Table");
    Registry.RegisterEntry(Sibling(), "Banded");
    Registry.RegisterEntry(DerivedChild(), "DB Banded");
    EXPECT_EQ(TextsOf(Registry), (std::vector<String>{"Banded", "Table", "DB Banded", "DB Table"}));
    EXPECT_EQ(GetClass("TTestDerived"), Derived());
    Registry.UnregisterEntry(Derived());
    EXPECT_EQ(GetClass("TTestDerived"), Derived()); // the platform keeps it
  }
  TgwRegisteredClasses Quiet(false);
  Quiet.RegisterEntry(Unrelated(), "Unrelated");
  EXPECT_EQ(GetClass("TTestUnrelated"), nullptr);
  ResetClassRegistry();
}

} // namespace
