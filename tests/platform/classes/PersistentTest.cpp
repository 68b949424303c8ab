#include <gtest/gtest.h>

#include "platform/classes/Components.h"
#include "platform/classes/Persistent.h"
#include "platform/classes/TypInfo.h"

namespace {

class TPen : public TPersistent {
  GW_CLASS(TPen, TPersistent)

public:
  explicit TPen(TPersistent* AOwner = nullptr) : FOwner(AOwner) {}
  TPersistent* GetOwner() const override { return FOwner; }
  void Assign(TPersistent* Source) override {
    if (auto* Other = dynamic_cast<TPen*>(Source)) {
      Width = Other->Width;
      return;
    }
    TPersistent::Assign(Source);
  }
  int Width = 1;

private:
  TPersistent* FOwner;
};

// Knows how to copy itself into a pen, though a pen does not know it.
class TBrush : public TPersistent {
  GW_CLASS(TBrush, TPersistent)

public:
  void AssignTo(TPersistent* Dest) override {
    if (auto* Pen = dynamic_cast<TPen*>(Dest)) {
      Pen->Width = 99;
      return;
    }
    TPersistent::AssignTo(Dest);
  }
};

class ISpeaker : public virtual IInterface {
  GW_INTERFACE("{6C1A4D1E-0B7B-4A43-9E55-2C3B7D1F0A01}")
  virtual String Speak() = 0;
};

class ICounter : public virtual IInterface {
  GW_INTERFACE("{6C1A4D1E-0B7B-4A43-9E55-2C3B7D1F0A02}")
  virtual int Next() = 0;
};

class TSpeaker : public TInterfacedObject, public ISpeaker {
  GW_CLASS(TSpeaker, TInterfacedObject)

public:
  explicit TSpeaker(bool* Freed) : FFreed(Freed) {}
  ~TSpeaker() override { *FFreed = true; }
  String Speak() override { return "hello"; }

private:
  bool* FFreed;
};

class TOwnedSpeaker : public TInterfacedPersistent, public ISpeaker {
  GW_CLASS(TOwnedSpeaker, TInterfacedPersistent)

public:
  explicit TOwnedSpeaker(TPersistent* AOwner) : FOwner(AOwner) {}
  TPersistent* GetOwner() const override { return FOwner; }
  String Speak() override { return "owned"; }

private:
  TPersistent* FOwner;
};

// An owner that counts references for the objects it owns.
class TCountingOwner : public TPersistent, public virtual IInterface {
  GW_CLASS(TCountingOwner, TPersistent)

public:
  HRESULT QueryInterface(const TGUID& IID, void** Obj) override {
    return GetInterface(IID, Obj) ? S_OK : E_NOINTERFACE;
  }
  Integer _AddRef() override { return ++Count; }
  Integer _Release() override { return --Count; }
  int Count = 0;
};

GW_DEFINE_CLASS(TPen) {}
GW_DEFINE_CLASS(TBrush) {}
GW_DEFINE_CLASS(TSpeaker) {
  Class.Implements<ISpeaker>();
}
GW_DEFINE_CLASS(TOwnedSpeaker) {
  Class.Implements<ISpeaker>();
}
GW_DEFINE_CLASS(TCountingOwner) {
  Class.Implements<IInterface>();
}

TEST(Persistent, AssignCopiesOrRaisesTheAssignError) {
  TPen A, B;
  B.Width = 5;
  A.Assign(&B);
  EXPECT_EQ(A.Width, 5);
  TBrush Brush;
  A.Assign(&Brush); // the source's AssignTo knows the way
  EXPECT_EQ(A.Width, 99);

  struct TCase {
    TPersistent* Dest;
    TPersistent* Source;
    const char* Message;
  };
  TPersistent Plain;
  const TCase Cases[] = {
      {&A, nullptr, "Cannot assign a nil to a TPen"},
      {&Brush, &A, "Cannot assign a TPen to a TBrush"},
      {&Plain, &Brush, "Cannot assign a TBrush to a TPersistent"},
  };
  for (const TCase& Case : Cases) {
    try {
      Case.Dest->Assign(Case.Source);
      ADD_FAILURE() << Case.Message;
    } catch (const EConvertError& E) {
      EXPECT_EQ(E.Message(), Case.Message);
    }
  }
  EXPECT_EQ(A.Width, 99);
}

TEST(Persistent, NamePathsFollowOwners) {
  TComponent Form(nullptr);
  Form.SetName("Form1");
  TPen Pen(&Form);
  TPen Inner(&Pen);
  TPen Loose;
  EXPECT_EQ(Pen.GetNamePath(), "Form1.TPen");
  EXPECT_EQ(Inner.GetNamePath(), "Form1.TPen.TPen");
  EXPECT_EQ(Loose.GetNamePath(), "TPen");
}

TEST(Persistent, SupportsIsACheckedCast) {
  bool Freed = false;
  auto* Speaker = new TSpeaker(&Freed);
  TInterfacePtr<ISpeaker> Held;
  {
    ISpeaker* Intf = nullptr;
    ASSERT_TRUE(Supports(Speaker, Intf));
    Held = Intf;
  }
  EXPECT_EQ(Held->Speak(), "hello");
  EXPECT_EQ(Speaker->RefCount(), 1);
  ICounter* Counter = reinterpret_cast<ICounter*>(1);
  EXPECT_FALSE(Supports(Speaker, Counter));
  EXPECT_EQ(Counter, nullptr);
  EXPECT_TRUE(Supports<IInterface>(Speaker));
  EXPECT_FALSE(Supports<ISpeaker>(static_cast<TObject*>(nullptr)));

  // From one interface of the object to another, through QueryInterface.
  ISpeaker* Again = nullptr;
  ASSERT_TRUE(Supports(static_cast<IInterface*>(Held.Get()), Again));
  EXPECT_EQ(Speaker->RefCount(), 2);
  Again->_Release();
  EXPECT_FALSE(Freed);
  Held = nullptr; // the last reference frees it
  EXPECT_TRUE(Freed);
}

TEST(Persistent, InterfacedPersistentCountsThroughItsOwnerOnly) {
  TOwnedSpeaker Alone(nullptr);
  EXPECT_EQ(Alone._AddRef(), -1);
  EXPECT_EQ(Alone._Release(), -1);

  TCountingOwner Owner;
  TOwnedSpeaker Owned(&Owner);
  {
    ISpeaker* Intf = nullptr;
    ASSERT_TRUE(Supports(&Owned, Intf));
    TInterfacePtr<ISpeaker> Held(Intf);
    EXPECT_EQ(Owner.Count, 1);
    EXPECT_EQ(Held->Speak(), "owned");
  }
  EXPECT_EQ(Owner.Count, 0);

  // A component as owner does not count either.
  TComponent Component(nullptr);
  TOwnedSpeaker ByComponent(&Component);
  EXPECT_EQ(ByComponent._AddRef(), -1);
  ISpeaker* Intf = nullptr;
  EXPECT_TRUE(Supports(&ByComponent, Intf));
  EXPECT_EQ(Intf->Speak(), "owned");
}

} // namespace
