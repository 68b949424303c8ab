#include <gtest/gtest.h>

#include "platform/classes/Objects.h"
#include "platform/classes/TypInfo.h"

namespace {

class TAnimal : public TObject {
  GW_CLASS(TAnimal, TObject)

public:
  using TCreateArgs = std::tuple<String>;
  explicit TAnimal(String AName) : FName(std::move(AName)) {}
  virtual String Sound() const = 0;
  const String& Name() const { return FName; }

private:
  String FName;
};

class TDog : public TAnimal {
  GW_CLASS(TDog, TAnimal)

public:
  using TAnimal::TAnimal;
  String Sound() const override { return "Woof"; }
  void Fetch(TObject*) { ++Fetched; }
  int Fetched = 0;
};

class TPuppy : public TDog {
  GW_CLASS(TPuppy, TDog)

public:
  using TDog::TDog;
  String Sound() const override { return "Yip"; }
};

// Records, from BeforeDestruction, what the object still was.
class TWitness : public TObject {
  GW_CLASS(TWitness, TObject)

public:
  explicit TWitness(String* Seen) : FSeen(Seen) {}
  void BeforeDestruction() override { *FSeen = ClassName(); }

private:
  String* FSeen;
};

class TLateWitness : public TWitness {
  GW_CLASS(TLateWitness, TWitness)

public:
  using TWitness::TWitness;
};

class TSecondBase {
public:
  virtual ~TSecondBase() = default;
  int Padding = 7;
};

// TObject is not at the start of this object: deletion must still free the
// right address. (GCC cannot see that the destroying delete finds the start.)
#pragma GCC diagnostic ignored "-Wfree-nonheap-object"
class TMixed : public TSecondBase, public TWitness {
  GW_CLASS(TMixed, TWitness)

public:
  using TWitness::TWitness;
};

GW_DEFINE_CLASS(TAnimal) {}
GW_DEFINE_CLASS(TDog) {
  Class.Method("Fetch", &TDog::Fetch);
}
GW_DEFINE_CLASS(TPuppy) {}
GW_DEFINE_CLASS(TWitness) {}
GW_DEFINE_CLASS(TLateWitness) {}
GW_DEFINE_CLASS(TMixed) {}

TEST(Objects, MetaclassesKnowNamesParentsAndAncestry) {
  TPuppy Puppy("Rex");
  EXPECT_EQ(Puppy.ClassName(), "TPuppy");
  EXPECT_EQ(Puppy.ClassType(), TPuppy::StaticClass());
  EXPECT_EQ(Puppy.ClassParent(), TDog::StaticClass());
  EXPECT_EQ(TAnimal::StaticClass()->ClassParent(), TObject::StaticClass());
  EXPECT_EQ(TObject::StaticClass()->ClassParent(), nullptr);
  EXPECT_TRUE(Puppy.InheritsFrom(TAnimal::StaticClass()));
  EXPECT_TRUE(Puppy.InheritsFrom(TObject::StaticClass()));
  EXPECT_FALSE(TDog::StaticClass()->InheritsFrom(TPuppy::StaticClass()));
  EXPECT_FALSE(TDog::StaticClass()->InheritsFrom(nullptr));
  // Classes of another branch, at a depth the chain also passes through.
  EXPECT_FALSE(Puppy.InheritsFrom(TWitness::StaticClass()));
  EXPECT_FALSE(Puppy.InheritsFrom(TLateWitness::StaticClass()));
  EXPECT_FALSE(TMixed::StaticClass()->InheritsFrom(TAnimal::StaticClass()));
  EXPECT_TRUE(TMixed::StaticClass()->InheritsFrom(TWitness::StaticClass()));
  EXPECT_TRUE(Puppy.ClassNameIs("tpuppy"));
}

TEST(Objects, VirtualConstructorCreatesTheExactClass) {
  const TClassOf<TAnimal> Classes[] = {TDog::StaticClass(), TPuppy::StaticClass()};
  const char* Sounds[] = {"Woof", "Yip"};
  for (int I = 0; I < 2; ++I) {
    std::unique_ptr<TAnimal> Animal(Classes[I].Create("Rex"));
    EXPECT_EQ(Animal->ClassType(), Classes[I].Class());
    EXPECT_EQ(Animal->Sound(), Sounds[I]);
    EXPECT_EQ(Animal->Name(), "Rex");
  }
}

TEST(Objects, AbstractClassesAndWrongClassValuesAreRefused) {
  EXPECT_FALSE(TAnimal::StaticClass()->CanCreate());
  TClassOf<TAnimal> Abstract = TAnimal::StaticClass();
  try {
    Abstract.Create("x");
    FAIL();
  } catch (const EInvalidOperation& E) {
    EXPECT_STREQ(E.what(), "Cannot create an instance of TAnimal");
  }
  EXPECT_THROW((void)TClassOf<TDog>(TWitness::StaticClass()), EInvalidCast);
  EXPECT_THROW(TClassOf<TDog>().Create("x"), EInvalidCast);
  // A constructor with other argument types is not the virtual constructor.
  EXPECT_THROW(TDog::StaticClass()->CreateWith<>(), EInvalidOperation);
}

TEST(Objects, IsAndAsCheckTheClass) {
  TDog Dog("Rex");
  TObject* Object = &Dog;
  EXPECT_TRUE(Is<TAnimal>(Object));
  EXPECT_FALSE(Is<TPuppy>(Object));
  EXPECT_FALSE(Is<TDog>(nullptr));
  EXPECT_EQ(As<TAnimal>(Object), &Dog);
  EXPECT_EQ(As<TDog>(nullptr), nullptr);
  try {
    As<TPuppy>(Object);
    FAIL();
  } catch (const EInvalidCast& E) {
    EXPECT_STREQ(E.what(), "Invalid class typecast");
  }
}

TEST(Objects, DeleteRunsBeforeDestructionOnTheWholeObject) {
  String Seen;
  TObject* Late = new TLateWitness(&Seen);
  delete Late;
  EXPECT_EQ(Seen, "TLateWitness");

  TWitness* Mixed = new TMixed(&Seen);
  ASSERT_NE(static_cast<void*>(Mixed), dynamic_cast<void*>(Mixed));
  delete Mixed; // ASan reports a bad free if the address were wrong
  EXPECT_EQ(Seen, "TMixed");

  TWitness* Nil = nullptr;
  FreeAndNil(Nil);
  auto* ToFree = new TWitness(&Seen);
  FreeAndNil(ToFree);
  EXPECT_EQ(ToFree, nullptr);
}

TEST(Objects, PublishedMethodsBindByNameAndAnswerTheirName) {
  TPuppy Puppy("Rex");
  const TMethod Method = Puppy.MethodAddress("FETCH");
  ASSERT_TRUE(Method.Assigned());
  TNotifyEvent Event = TNotifyEvent::FromMethod(Method);
  Event(nullptr);
  EXPECT_EQ(Puppy.Fetched, 1);
  EXPECT_EQ(Event, TNotifyEvent(&Puppy, &TDog::Fetch));
  EXPECT_EQ(Puppy.MethodName(Method), "Fetch");
  EXPECT_FALSE(Puppy.MethodAddress("Sit").Assigned());

  TDog Other("Max");
  EXPECT_EQ(Other.MethodName(Method), ""); // bound to another object
  EXPECT_EQ(Puppy.MethodName(TMethod()), "");
}

TEST(Objects, GuidsParseAndPrint) {
  constexpr TGUID Guid = StringToGUID("{00112233-4455-6677-8899-AABBCCDDEEFF}");
  static_assert(Guid.D1 == 0x00112233 && Guid.D2 == 0x4455 && Guid.D3 == 0x6677);
  static_assert(Guid.D4[0] == 0x88 && Guid.D4[7] == 0xFF);
  EXPECT_EQ(GUIDToString(Guid), "{00112233-4455-6677-8899-AABBCCDDEEFF}");
}

} // namespace

namespace {
// Counts its teardowns; its destructor begins the destruction as the rule asks.
class TTornDown : public TObject {
  GW_CLASS(TTornDown, TObject)

public:
  explicit TTornDown(int* Count) : FCount(Count) {}
  ~TTornDown() override { BeginDestruction(); }
  void BeforeDestruction() override { ++*FCount; }

private:
  int* FCount;
};
} // namespace
GW_DEFINE_CLASS(TTornDown) {}

TEST(Objects, BeforeDestructionRunsOnceWhicheverWayTheObjectEnds) {
  int Count = 0;
  delete new TTornDown(&Count);
  EXPECT_EQ(Count, 1);
  { TTornDown OnStack(&Count); }
  EXPECT_EQ(Count, 2);
  {
    struct THolder {
      TTornDown Member;
    } Holder{TTornDown(&Count)};
  }
  EXPECT_EQ(Count, 3);
}
