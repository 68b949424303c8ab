#include <gtest/gtest.h>

#include <set>

#include "platform/classes/Messages.h"
#include "platform/classes/Objects.h"
#include "platform/classes/TypInfo.h"

namespace {

// Three levels: the middle class has no mouse handler, so the leaf's
// inherited call must skip it and reach the base.
class TReceiverBase : public TObject {
  GW_CLASS(TReceiverBase, TObject)

public:
  std::vector<String> Trail;
  void DefaultHandler(TMessage& Message) override {
    Trail.push_back("default");
    Message.Result = -1;
  }

  // Handlers stay protected: the class table is a member of the class.
protected:
  void WMLButtonDown(TWMMouse& Message) {
    Trail.push_back("base " + std::to_string(Message.XPos()) + "," +
                    std::to_string(Message.YPos()));
    Message.SetResult(10);
  }
  void WMKeyDown(TWMKey& Message) {
    Trail.push_back("base key");
    DispatchInherited(StaticClass(), Message);
  }
};

class TReceiverMiddle : public TReceiverBase {
  GW_CLASS(TReceiverMiddle, TReceiverBase)

protected:
  void WMKeyDown(TWMKey& Message) {
    Trail.push_back("middle key " + std::to_string(Message.CharCode()));
    DispatchInherited(StaticClass(), Message);
  }
  void CMMouseEnter(TCMMouseEnter& Message) {
    Trail.push_back(Message.Control() == this ? "enter self" : "enter other");
  }
};

class TReceiverLeaf : public TReceiverMiddle {
  GW_CLASS(TReceiverLeaf, TReceiverMiddle)

protected:
  void WMLButtonDown(TWMMouse& Message) {
    Trail.push_back("leaf keys " + std::to_string(Message.Keys()));
    DispatchInherited(StaticClass(), Message);
    Message.SetResult(Message.Result() + 1);
  }
  // Takes the plain message: a handler that closes its own object.
  void WMChar(TMessage& Message) {
    if (Message.WParam == 'q') delete this;
  }
};

// Handlers at message numbers spread over the whole range, neighbours and
// ends included; the leaf overrides some and adds others.
constexpr Cardinal ManyBaseIds[] = {0,      1,      2,      5,         6,      100,
                                    0x200,  0x201,  0x3FF,  0x400,     0xB000, 0xB001,
                                    0xB00F, 0xBC00, 0xFFFE, 0xFFFFFFFE};
constexpr Cardinal ManyLeafIds[] = {3, 6, 7, 0x201, 0x500, 0xB002, 0xFFFFFFFF};
constexpr Cardinal OneId = 0x300;

class TManyBase : public TObject {
  GW_CLASS(TManyBase, TObject)

public:
  String Ran;
  void DefaultHandler(TMessage&) override { Ran = "default"; }

protected:
  void Handle(TMessage&) { Ran = "base"; }
};

class TManyLeaf : public TManyBase {
  GW_CLASS(TManyLeaf, TManyBase)

protected:
  void Handle(TMessage&) { Ran = "leaf"; }
};

class TOneHandler : public TManyBase {
  GW_CLASS(TOneHandler, TManyBase)

protected:
  void Handle(TMessage&) { Ran = "one"; }
};

} // namespace

GW_DEFINE_CLASS(TReceiverBase) {
  Class.Message(WM_LBUTTONDOWN, &TReceiverBase::WMLButtonDown);
  Class.Message(WM_KEYDOWN, &TReceiverBase::WMKeyDown);
}
GW_DEFINE_CLASS(TReceiverMiddle) {
  Class.Message(WM_KEYDOWN, &TReceiverMiddle::WMKeyDown);
  Class.Message(CM_MOUSEENTER, &TReceiverMiddle::CMMouseEnter);
}
GW_DEFINE_CLASS(TReceiverLeaf) {
  Class.Message(WM_LBUTTONDOWN, &TReceiverLeaf::WMLButtonDown);
  Class.Message(WM_CHAR, &TReceiverLeaf::WMChar);
}

GW_DEFINE_CLASS(TManyBase) {
  for (Cardinal Id : ManyBaseIds)
    Class.Message(Id, &TManyBase::Handle);
}
GW_DEFINE_CLASS(TManyLeaf) {
  for (Cardinal Id : ManyLeafIds)
    Class.Message(Id, &TManyLeaf::Handle);
}
GW_DEFINE_CLASS(TOneHandler) {
  Class.Message(OneId, &TOneHandler::Handle);
}

TEST(Messages, InheritedHandlersRunFromTheLeafUpAndSkipClassesWithoutOne) {
  TReceiverLeaf Leaf;
  TMessage Down = TWMMouse::Make(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, -3, 70);
  Leaf.Dispatch(Down);
  EXPECT_EQ(Leaf.Trail, (std::vector<String>{"leaf keys 5", "base -3,70"}));
  EXPECT_EQ(Down.Result, 11);

  Leaf.Trail.clear();
  TMessage Key = TWMKey::Make(WM_KEYDOWN, 0x41);
  Leaf.Dispatch(Key);
  // The base's inherited call finds no ancestor handler and ends in DefaultHandler.
  EXPECT_EQ(Leaf.Trail, (std::vector<String>{"middle key 65", "base key", "default"}));
  EXPECT_EQ(Key.Result, -1);
}

TEST(Messages, MessageWithoutHandlerReachesDefaultHandler) {
  TReceiverLeaf Leaf;
  TMessage Paint{WM_PAINT, 0, 0, 0};
  Leaf.Dispatch(Paint);
  EXPECT_EQ(Leaf.Trail, std::vector<String>{"default"});
  EXPECT_EQ(Paint.Result, -1);

  // A class up the chain answers only for itself and its ancestors.
  TReceiverBase Base;
  TMessage Enter = TCMMouseEnter::Make(CM_MOUSEENTER, &Base);
  Base.Dispatch(Enter);
  EXPECT_EQ(Base.Trail, std::vector<String>{"default"});
}

TEST(Messages, TypedRecordsCarryObjectsAndCoordinatesWithoutCasts) {
  TReceiverLeaf Leaf, Other;
  TMessage Enter = TCMMouseEnter::Make(CM_MOUSEENTER, &Leaf);
  Leaf.Dispatch(Enter);
  TMessage EnterOther = TCMMouseEnter::Make(CM_MOUSEENTER, &Other);
  Leaf.Dispatch(EnterOther);
  EXPECT_EQ(Leaf.Trail, (std::vector<String>{"enter self", "enter other"}));

  TMessage Corner = TWMMouse::Make(WM_LBUTTONDOWN, 0, -32768, 32767);
  TWMMouse Record(Corner);
  EXPECT_EQ(Record.XPos(), -32768);
  EXPECT_EQ(Record.YPos(), 32767);
}

TEST(Messages, CharacterRecordCarriesAWholeCodePoint) {
  for (TKeyChar Char : {U'a', U'\u00E9', U'\uFFFF', U'\U00010041', U'\U0001F600', U'\U0010FFFF'}) {
    TMessage Message = TWMChar::Make(WM_CHAR, Char, 0x20000001);
    TWMChar Record(Message);
    EXPECT_EQ(Record.CharCode(), Char);
    EXPECT_EQ(Record.KeyData(), 0x20000001);
    Record.SetCharCode(U'\U0002F800');
    EXPECT_EQ(TWMChar(Message).CharCode(), U'\U0002F800');
  }
}

TEST(Messages, HandlerThatDestroysItsObjectLeavesDispatchUntouched) {
  // LeakSanitizer and AddressSanitizer check that the object is freed once
  // and not read after its handler returned.
  auto* Leaf = new TReceiverLeaf;
  TMessage Quit = TWMKey::Make(WM_CHAR, 'q');
  Leaf->Dispatch(Quit);
  EXPECT_EQ(Quit.Result, 0);
}

// Every message number near a handler's, and all the low ones, reaches the
// nearest handler up the chain or the default handler, whatever the size of
// the tables looked in.
TEST(Messages, EveryMessageFindsTheNearestHandlerOfItsNumber) {
  const std::set<Cardinal> Base(std::begin(ManyBaseIds), std::end(ManyBaseIds));
  const std::set<Cardinal> Leaf(std::begin(ManyLeafIds), std::end(ManyLeafIds));
  std::set<Cardinal> Probes;
  for (Cardinal Msg = 0; Msg < 0x1000; ++Msg)
    Probes.insert(Msg);
  for (const auto& Ids : {Base, Leaf, std::set<Cardinal>{OneId, 0xBC00}})
    for (Cardinal Id : Ids)
      for (Cardinal Near : {Id - 2, Id - 1, Id, Id + 1, Id + 2})
        Probes.insert(Near);
  TManyBase BaseObject;
  TManyLeaf LeafObject;
  TOneHandler OneObject;
  auto Expected = [&](Cardinal Msg, const std::set<Cardinal>& Own) -> String {
    if (Own.count(Msg)) return &Own == &Leaf ? "leaf" : &Own == &Base ? "base" : "one";
    return Base.count(Msg) ? "base" : "default";
  };
  const std::set<Cardinal> One{OneId};
  for (Cardinal Msg : Probes) {
    SCOPED_TRACE(Msg);
    TMessage M{Msg, 0, 0, 0};
    BaseObject.Dispatch(M);
    EXPECT_EQ(BaseObject.Ran, Base.count(Msg) ? "base" : "default");
    LeafObject.Dispatch(M);
    EXPECT_EQ(LeafObject.Ran, Expected(Msg, Leaf));
    OneObject.Dispatch(M);
    EXPECT_EQ(OneObject.Ran, Expected(Msg, One));
    EXPECT_EQ(TManyLeaf::StaticClass()->FindOwnMessageHandler(Msg) != nullptr,
              Leaf.count(Msg) == 1);
    EXPECT_EQ(TOneHandler::StaticClass()->FindOwnMessageHandler(Msg) != nullptr, Msg == OneId);
    EXPECT_EQ(TObject::StaticClass()->FindMessageHandler(Msg), nullptr);
  }
}
