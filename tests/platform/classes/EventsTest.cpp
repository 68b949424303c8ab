#include <gtest/gtest.h>

#include "platform/classes/Events.h"
#include "platform/classes/Objects.h"

namespace {

struct TCounter {
  int Count = 0;
  void Bump(TObject*) { ++Count; }
  void Other(TObject*) { Count += 100; }
  int Add(int A, int& Out) const { return Out = A + Base; }
  int Base = 10;
};

struct TBase {
  virtual ~TBase() = default;
  virtual int Which() { return 1; }
};
struct TDerived : TBase {
  int Which() override { return 2; }
};

int FreeCalls = 0;
void FreeHandler(TObject*) {
  ++FreeCalls;
}
void OtherFreeHandler(TObject*) {}

TEST(Events, DelegatesCallCompareAndClear) {
  FreeCalls = 0; // the count of this run only (tests repeat in one process)
  TCounter A, B;
  TNotifyEvent Event(&A, &TCounter::Bump);
  Event(nullptr);
  EXPECT_EQ(A.Count, 1);

  struct TCase {
    TNotifyEvent Other;
    bool Equal;
  };
  const TCase Cases[] = {
      {TNotifyEvent(&A, &TCounter::Bump), true},
      {TNotifyEvent(&B, &TCounter::Bump), false},  // another object
      {TNotifyEvent(&A, &TCounter::Other), false}, // another method
      {TNotifyEvent(&FreeHandler), false},
      {TNotifyEvent(), false},
  };
  for (const TCase& Case : Cases)
    EXPECT_EQ(Event == Case.Other, Case.Equal);

  EXPECT_EQ(TNotifyEvent(&FreeHandler), TNotifyEvent(&FreeHandler));
  EXPECT_FALSE(TNotifyEvent(&FreeHandler) == TNotifyEvent(&OtherFreeHandler));
  const TNotifyEvent Free(&FreeHandler);
  Free(nullptr);
  EXPECT_EQ(FreeCalls, 1);

  Event.Clear();
  EXPECT_FALSE(Event.Assigned());
  EXPECT_TRUE(Event == nullptr);
  EXPECT_EQ(Event, TNotifyEvent());
  EXPECT_THROW(Event(nullptr), EEventError);
}

TEST(Events, TypedSignaturesConstMembersAndVirtualDispatch) {
  TCounter Counter;
  TEvent<int(int, int&)> Sum(&Counter, &TCounter::Add);
  int Out = 0;
  EXPECT_EQ(Sum(5, Out), 15);
  EXPECT_EQ(Out, 15);

  TDerived Derived;
  TEvent<int()> Which(static_cast<TBase*>(&Derived), &TBase::Which);
  EXPECT_EQ(Which(), 2);

  TEvent<int(int)> Lambda([](int X) { return X * 2; });
  EXPECT_EQ(Lambda(21), 42);
}

TEST(Events, MethodsRoundTripOnlyIntoTheSameSignature) {
  TCounter Counter;
  const TMethod Method = TNotifyEvent(&Counter, &TCounter::Bump).Method();
  EXPECT_EQ(TNotifyEvent::FromMethod(Method), TNotifyEvent(&Counter, &TCounter::Bump));
  EXPECT_FALSE(TNotifyEvent::FromMethod(TMethod()).Assigned());
  using TOtherEvent = TEvent<void(TObject*, bool&)>;
  EXPECT_THROW(TOtherEvent::FromMethod(Method), EEventError);
}

} // namespace
