// The list box: its typing search over whole characters on the virtual
// clock, integral height, a binding that refuses editing, the container's
// painted bars following the list, and the selection tied to data.

#include <gtest/gtest.h>

#include "editors/framework/gwEditDataBinding.h"
#include "editors/framework/gwListBox.h"
#include "platform/classes/TypInfo.h"
#include "platform/windows/HeadlessTesting.h"
#include "tests/support/core/gwControlsTestSupport.h"

namespace {

// A binding over a value of its own: reading shows it, writing keeps it.
class TTestListBinding : public TgwCustomDataBinding {
  GW_CLASS(TTestListBinding, TgwCustomDataBinding)

public:
  using TgwCustomDataBinding::TgwCustomDataBinding;
  Variant ReadStoredValue(Integer, bool) const override { return Stored; }
  void WriteStoredValue(Integer, const Variant& AValue) override { Stored = AValue; }
  void RevertValue() override { ++Reverts; }

  Variant Stored = Null();
  Integer Reverts = 0;
};

class TBoundListBox : public TgwListBox {
  GW_CLASS(TBoundListBox, TgwListBox)

public:
  explicit TBoundListBox(TComponent* AOwner) : TgwListBox(AOwner) { CreateParts(); }
  TgwCustomDataBindingClass DataBindingType() const override {
    return TTestListBinding::StaticClass();
  }
  TTestListBinding* Binding() const { return static_cast<TTestListBinding*>(DataBinding()); }
};

struct TClicks {
  Integer Clicks = 0, Downs = 0;
  void Click(TObject*) { ++Clicks; }
  void Down(TObject*, TMouseButton, TShiftState, Integer, Integer) { ++Downs; }
  void MeasureZero(TgwListBox*, Integer, Integer& Height) { Height = 0; }
};

class ListBoxTest : public gwControlsTestBase {
protected:
  void SetUp() override {
    gwControlsTestBase::SetUp();
    Units.Initialize();
    Form = NewForm(100, 100, 400, 300);
    Form->Show();
    Process();
  }
  void TearDown() override {
    delete Form;
    Units.Finalize();
  }
  template <class T = TgwListBox> T* NewList(std::initializer_list<const char*> Items) {
    auto* List = new T(Form);
    List->SetBounds(10, 10, 121, 97);
    List->SetParent(Form);
    for (const char* Item : Items)
      List->Items()->Add(Item);
    Process();
    return List;
  }
  static void Type(const String& Text) {
    Headless::TypeText(Text);
    Process();
  }

  TUnitList Units{gwContainerUnit()};
  TForm* Form = nullptr;
};

} // namespace

GW_DEFINE_CLASS(TTestListBinding) {}
GW_DEFINE_CLASS(TBoundListBox) {}

TEST_F(ListBoxTest, TypingSearchesByWholeCharactersWithinTheDelay) {
  TgwListBox* List = NewList({"apple", "abc", "abd", "banana", "cherry", "Жук", "жираф"});
  List->SetAutoCompleteDelay(1000);
  List->InnerListBox()->SetFocus();
  Process();
  struct Step {
    const char* Typed;
    std::int64_t WaitBefore;
    const char* Selected;
  } Steps[] = {
      {"a", 0, "apple"},     {"b", 999, "abc"},     {"c", 1000, "cherry"}, // a new search
      {"\b", 10, "apple"},                                                 // empty: the first item
      {"abd", 1000, "abd"},  {"\b", 10, "abc"},                            // one character off
      {"ЖИ", 1000, "жираф"}, {"\b", 10, "Жук"},                            // Cyrillic, any case
      {"у", 10, "Жук"},      {"\b\b", 10, "apple"},
  };
  for (const Step& S : Steps) {
    Headless::Advance(S.WaitBefore);
    Type(S.Typed);
    ASSERT_GE(List->ItemIndexValue(), 0) << S.Typed;
    EXPECT_EQ(List->Items()->Strings(List->ItemIndexValue()), S.Selected) << S.Typed;
  }
  // Off, typing selects nothing.
  List->SetAutoComplete(false);
  List->SetItemIndexValue(0);
  Headless::Advance(1000);
  Type("b");
  EXPECT_EQ(List->ItemIndexValue(), 0);
}

TEST_F(ListBoxTest, IntegralHeightFitsWholeItems) {
  TgwListBox* List = NewList({"1", "2", "3", "4", "5", "6", "7", "8"});
  List->SetListStyle(lbOwnerDrawFixed);
  List->SetItemHeight(13);
  TRect E;
  List->GetBorderExtent(E);
  ASSERT_EQ(E.Top + E.Bottom, 4);
  List->SetIntegralHeight(true);
  struct Case {
    Integer Requested, Expected;
  } Cases[] = {{50, 43}, {43, 43}, {56, 56}, {10, 17}, {0, 17}};
  for (const Case& C : Cases) {
    List->SetHeight(C.Requested);
    EXPECT_EQ(List->Height(), C.Expected) << C.Requested;
  }
  // Items a measure event makes empty still end the fit: past the list each
  // takes the item height again.
  TClicks Events;
  List->SetListStyle(lbOwnerDrawVariable);
  List->SetItemHeight(16);
  List->SetOnMeasureItem(TgwListBoxMeasureItemEvent(&Events, &TClicks::MeasureZero));
  EXPECT_EQ(List->FittedHeight(50), 36);
  List->SetIntegralHeight(false);
  List->SetHeight(50);
  EXPECT_EQ(List->Height(), 50);
}

TEST_F(ListBoxTest, AReadOnlyBindingIgnoresKeysAndClicksButTakesTheFocus) {
  TgwListBox* List = NewList({"a", "b", "c", "d", "e"});
  auto* Other = NewChild<TgwListBox>(Form, {200, 10, 300, 100});
  TClicks Events;
  List->SetOnClick(TNotifyEvent(&Events, &TClicks::Click));
  List->SetOnMouseDown(TMouseEvent(&Events, &TClicks::Down));
  List->SetItemIndexValue(1);
  List->SetReadOnly(true);
  Other->SetFocus();
  Process();
  const TRect Item = List->ItemRect(3);
  Click(List, Item.Left + 5, Item.Top + 2);
  EXPECT_TRUE(List->Focused());
  EXPECT_EQ(List->ItemIndexValue(), 1);
  EXPECT_EQ(Events.Clicks, 0);
  EXPECT_EQ(Events.Downs, 1);
  for (WORD Key : {VK_DOWN, VK_END, VK_NEXT, VK_HOME}) {
    Headless::PressKey(Key);
    Process();
  }
  Type("d");
  EXPECT_EQ(List->ItemIndexValue(), 1);
  EXPECT_EQ(Events.Clicks, 0);
  // Editable again, the same input selects.
  List->SetReadOnly(false);
  Click(List, Item.Left + 5, Item.Top + 2);
  EXPECT_EQ(List->ItemIndexValue(), 3);
  EXPECT_EQ(Events.Clicks, 1);
  Headless::PressKey(VK_DOWN);
  Process();
  EXPECT_EQ(List->ItemIndexValue(), 4);
}

TEST_F(ListBoxTest, ThePaintedBarFollowsTheWheelKeysAndMessages) {
  TgwListBox* List = NewList({});
  for (Integer I = 0; I < 100; ++I)
    List->Items()->Add("item " + std::to_string(I));
  Process();
  TgwControlScrollBar* Bar = List->VertScrollBar();
  ASSERT_NE(Bar, nullptr);
  ASSERT_TRUE(Bar->Visible());
  TgwInnerListBox* Inner = List->InnerListBox();
  const auto Follows = [&](const char* What) {
    EXPECT_GT(Inner->TopIndex(), 0) << What;
    EXPECT_EQ(Bar->Position(), Inner->TopIndex()) << What;
  };
  Inner->SetFocus();
  MoveTo(List, 40, 40);
  Headless::Wheel(-120);
  Process();
  Follows("wheel");
  Headless::PressKey(VK_END);
  Process();
  Follows("End");
  EXPECT_EQ(List->ItemIndexValue(), 99);
  EXPECT_EQ(List->Perform(LB_SETTOPINDEX, 10, 0), 0);
  Process();
  EXPECT_EQ(Inner->TopIndex(), 10);
  Follows("LB_SETTOPINDEX");
}

TEST_F(ListBoxTest, TheSelectionIsTiedToTheBoundValue) {
  auto* List = NewList<TBoundListBox>({"a", "b", "c"});
  List->Binding()->Stored = String("b");
  List->DataBinding()->SignalValueChange();
  EXPECT_EQ(List->ItemIndexValue(), 1);
  List->Binding()->Stored = String("none");
  List->DataBinding()->SignalValueChange();
  EXPECT_EQ(List->ItemIndexValue(), -1);
  List->SetItemIndexValue(2);
  List->DataBinding()->SignalWriteBack();
  EXPECT_EQ(VarToStr(List->Binding()->Stored), "c");
  List->SetItemIndexValue(-1);
  List->DataBinding()->SignalWriteBack();
  EXPECT_EQ(VarToStr(List->Binding()->Stored), "");
  List->InnerListBox()->SetFocus();
  Process();
  Headless::PressKey(VK_ESCAPE);
  Process();
  EXPECT_EQ(List->Binding()->Reverts, 1);
  // A list freed from inside its click.
  TWeakRef<TgwListBox> Alive(List);
  struct TFree {
    TWeakRef<TgwListBox>* Alive;
    void Click(TObject*) { delete Alive->Get(); }
  } Free{&Alive};
  List->SetOnClick(TNotifyEvent(&Free, &TFree::Click));
  const TRect Item = List->ItemRect(0);
  Click(List, Item.Left + 5, Item.Top + 2);
  EXPECT_FALSE(Alive);
}

TEST_F(ListBoxTest, AnInnerListBoxWithoutContainerSearchesAlone) {
  auto* Inner = NewChild<TgwCustomInnerListBox>(Form, {10, 150, 110, 250});
  for (const char* Item : {"apple", "banana", "blue"})
    Inner->Items()->Add(Item);
  Inner->SetFocus();
  Process();
  Type("bl");
  EXPECT_EQ(Inner->ItemIndex(), 2);
  EXPECT_EQ(Inner->SearchText(), "bl");
  Headless::PressKey(VK_UP);
  Process();
  EXPECT_EQ(Inner->ItemIndex(), 1);
}
