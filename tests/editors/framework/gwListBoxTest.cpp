// The list box: its typing search over whole characters on the virtual
// clock, integral height, a binding that refuses editing, the container's
// painted bars following the list, and the selection tied to data.

#include <gtest/gtest.h>

#include "editors/framework/gwEditDataBinding.h"
#include "editors/framework/gwListBox.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Actions.h"
#include "platform/controls/Application.h"
#include "platform/controls/Forms.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Raster.h"
#include "platform/windows/HeadlessTesting.h"
#include "platform/windows/WindowTree.h"
#include "tests/support/core/gwControlsTestSupport.h"

namespace {

// A binding over a value of its own: reading shows it, writing keeps it.
class TTestListBinding : public TgwCustomDataBinding {
  GW_CLASS(TTestListBinding, TgwCustomDataBinding)

public:
  using TgwCustomDataBinding::TgwCustomDataBinding;
  Variant ReadStoredValue(TgwEditValueSource, bool) const override { return Stored; }
  void WriteStoredValue(TgwEditValueSource, const Variant& AValue) override { Stored = AValue; }
  void RevertValue() override { ++Reverts; }
  // Actions that take the binding as their target run and update on it.
  bool PerformAction(TComponent* AAction) override {
    auto* Action = dynamic_cast<TBasicAction*>(AAction);
    if (!Action || !Action->HandlesTarget(this)) return false;
    Action->ExecuteTarget(this);
    return true;
  }
  bool RefreshActionState(TComponent* AAction) override {
    auto* Action = dynamic_cast<TBasicAction*>(AAction);
    if (!Action || !Action->HandlesTarget(this)) return false;
    Action->UpdateTarget(this);
    return true;
  }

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

// Stores "banana" in the bound value; checked while that is the value. With
// TakesList it takes the inner list box itself as its target first.
class TPickBananaAction : public TCustomAction {
  GW_CLASS(TPickBananaAction, TCustomAction)

public:
  using TCustomAction::TCustomAction;
  bool HandlesTarget(TObject* Target) override {
    return dynamic_cast<TTestListBinding*>(Target) ||
           (TakesList && dynamic_cast<TgwInnerListBox*>(Target));
  }
  void ExecuteTarget(TObject* Target) override {
    auto* Binding = dynamic_cast<TTestListBinding*>(Target);
    if (!Binding) return void(++ListRuns);
    Binding->Stored = String("banana");
    Binding->SignalValueChange();
  }
  void UpdateTarget(TObject* Target) override {
    auto* Binding = dynamic_cast<TTestListBinding*>(Target);
    SetChecked(Binding && VarToStr(Binding->Stored) == "banana");
  }

  bool TakesList = false;
  Integer ListRuns = 0;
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
GW_DEFINE_CLASS(TPickBananaAction) {}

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
  // While drawing is off the bar waits; drawing on again brings it up to date.
  SendMessage(Inner->Handle(), TWMSetRedraw::Make(false));
  EXPECT_EQ(Inner->Perform(LB_SETTOPINDEX, 30, 0), 0);
  EXPECT_EQ(Bar->Position(), 10);
  SendMessage(Inner->Handle(), TWMSetRedraw::Make(true));
  EXPECT_EQ(Bar->Position(), 30);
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

// An action the focused list does not take goes to its data binding, and
// so does its update; one the list takes never reaches the binding.
TEST_F(ListBoxTest, ActionsTheListLeavesReachItsBinding) {
  auto* List = NewList<TBoundListBox>({"apple", "banana", "cherry"});
  auto* Action = new TPickBananaAction(Form);
  List->SetAction(Action);
  bool Executed = false;
  struct TKeys {
    TPickBananaAction* Action;
    bool* Executed;
    void ShortCut(TWMKey& Key, bool& Handled) {
      if (Key.CharCode() != VK_F5) return;
      *Executed = Action->Execute();
      Handled = true;
    }
  } Keys{Action, &Executed};
  Form->SetOnShortCut(TShortCutEvent(&Keys, &TKeys::ShortCut));
  List->InnerListBox()->SetFocus();
  Process();
  const auto Idle = [] {
    Headless::WhenIdle([] {});
    Application->HandleMessage();
  };
  Idle();
  EXPECT_FALSE(Action->Checked());
  Headless::PressKey(VK_F5);
  Process();
  EXPECT_TRUE(Executed);
  ASSERT_GE(List->ItemIndexValue(), 0);
  EXPECT_EQ(List->Items()->Strings(List->ItemIndexValue()), "banana");
  Idle();
  EXPECT_TRUE(Action->Checked());
  // The list box itself, focused or not, hands it on the same way.
  List->Binding()->Stored = String("apple");
  EXPECT_TRUE(List->ExecuteAction(Action));
  EXPECT_EQ(VarToStr(List->Binding()->Stored), "banana");
  // Taken by the inner list box: the binding is not asked.
  Action->TakesList = true;
  List->Binding()->Stored = String("cherry");
  Headless::PressKey(VK_F5);
  Process();
  EXPECT_EQ(Action->ListRuns, 1);
  EXPECT_EQ(VarToStr(List->Binding()->Stored), "cherry");
  Form->SetOnShortCut(TShortCutEvent());
}

// With the list box's DragMode automatic a press is still the list's (it
// selects), and the list box's drag starts once the pointer moves on; a
// press on an item of a multiple selection drags the selection whole, and
// a press that extends the selection starts no drag.
TEST_F(ListBoxTest, APressSelectsThenDragsTheListBox) {
  struct TDrags {
    Integer Starts = 0;
    void Start(TObject*, TDragObject*&) { ++Starts; }
  };
  struct Case {
    const char* Name;
    bool Multi;
    std::vector<Integer> SelectedBefore;
    Integer Pressed;
    WORD Modifier; // 0: none
    std::vector<Integer> SelectedAfter;
    Integer Starts;
  } Cases[] = {
      {"single", false, {0}, 2, 0, {2}, 1},
      {"on a selected item of many", true, {1, 2}, 2, 0, {1, 2}, 1},
      {"on an unselected item of many", true, {1, 2}, 3, 0, {3}, 1},
      {"on a selected item of many with Ctrl", true, {1, 2}, 1, VK_CONTROL, {1, 2}, 1},
      {"extending with Shift", true, {1}, 3, VK_SHIFT, {1, 2, 3}, 0},
      {"adding with Ctrl", true, {1}, 3, VK_CONTROL, {1, 3}, 0},
  };
  for (const Case& C : Cases) {
    TgwListBox* List = NewList({"a", "b", "c", "d", "e"});
    List->SetMultiSelect(C.Multi);
    List->SetExtendedSelect(true);
    List->SetDragMode(dmAutomatic);
    TDrags Drags;
    List->SetOnStartDrag(TStartDragEvent(&Drags, &TDrags::Start));
    TgwInnerListBox* Inner = List->InnerListBox();
    // The selection before, by clicks (with Ctrl to add): none drags.
    for (Integer I : C.SelectedBefore) {
      const TRect R = List->ItemRect(I);
      if (C.Multi)
        Headless::WithKey(VK_CONTROL, [&] { Click(List, R.Left + 5, R.Top + 2); });
      else
        Click(List, R.Left + 5, R.Top + 2);
      Process();
    }
    ASSERT_EQ(Drags.Starts, 0) << C.Name;
    const TRect Item = List->ItemRect(C.Pressed);
    const auto Drag = [&] {
      MoveTo(List, Item.Left + 5, Item.Top + 2);
      Headless::PressMouse();
      Process();
      MoveTo(List, Item.Left + 25, Item.Top + 30);
      MoveTo(List, Item.Left + 30, Item.Top + 40);
      Headless::ReleaseMouse();
      Process();
    };
    if (C.Modifier)
      Headless::WithKey(C.Modifier, Drag);
    else
      Drag();
    std::vector<Integer> Selected;
    for (Integer I = 0; I < 5; ++I)
      if (C.Multi ? Inner->Selected(I) : Inner->ItemIndex() == I) Selected.push_back(I);
    EXPECT_EQ(Selected, C.SelectedAfter) << C.Name;
    EXPECT_EQ(Drags.Starts, C.Starts) << C.Name;
    EXPECT_EQ(List->DragMode(), dmAutomatic) << C.Name;
    EXPECT_EQ(Inner->DragMode(), dmAutomatic) << C.Name;
    EXPECT_FALSE(List->Dragging()) << C.Name;
    delete List;
  }
}

// A new font makes the inner list's window again, so its items take the
// font's height; the items, the selection, the first shown item and the
// focus stay.
TEST_F(ListBoxTest, ANewFontRemakesTheInnerWindowKeepingItsState) {
  TgwListBox* List = NewList({});
  for (Integer I = 0; I < 40; ++I)
    List->Items()->Add("item " + std::to_string(I));
  TgwInnerListBox* Inner = List->InnerListBox();
  Inner->SetFocus();
  List->SetItemIndexValue(12);
  Inner->SetTopIndex(9);
  Process();
  const HWND Before = Inner->Handle();
  const Integer OldHeight = List->ItemRect(0).Height();
  List->Font()->SetSize(List->Font()->Size() * 2);
  Process();
  EXPECT_NE(Inner->Handle(), Before);
  EXPECT_GT(List->ItemRect(0).Height(), OldHeight);
  EXPECT_EQ(List->ItemRect(0).Height(), Inner->Canvas()->TextHeight("Wg"));
  EXPECT_EQ(List->Items()->Count(), 40);
  EXPECT_EQ(List->ItemIndexValue(), 12);
  EXPECT_EQ(Inner->TopIndex(), 9);
  EXPECT_TRUE(Inner->Focused());
}

namespace {

// A painter whose size-grip face is a colour no other part uses.
class TGripPainter : public TgwStandardLookAndFeelPainter {
  GW_CLASS(TGripPainter, TgwStandardLookAndFeelPainter)

public:
  using TgwStandardLookAndFeelPainter::TgwStandardLookAndFeelPainter;
  TColor SizeGripFaceColor() const override { return TColor(0x00FF00FF); }
};

} // namespace

GW_DEFINE_CLASS(TGripPainter) {}

// The corner between the two painted bars shows the painter's size-grip
// face, and again after the list moves.
TEST_F(ListBoxTest, TheCornerBetweenTheBarsIsThePaintersGripFace) {
  TgwListBox* List = NewList({});
  List->LookAndFeel()->SetOverridePainter(gwPainterClass<TGripPainter>());
  List->SetScrollWidth(400);
  for (Integer I = 0; I < 40; ++I)
    List->Items()->Add("item " + std::to_string(I));
  Process();
  TgwControlScrollBar* H = List->HorzScrollBar();
  TgwControlScrollBar* V = List->VertScrollBar();
  ASSERT_TRUE(H && V && H->Visible() && V->Visible());
  const auto CornerPixel = [&] {
    return Pixel(List, V->Left() + V->Width() / 2, H->Top() + H->Height() / 2);
  };
  EXPECT_EQ(CornerPixel(), COLORREF(0x00FF00FF));
  List->SetBounds(20, 20, 150, 120);
  Process();
  EXPECT_EQ(CornerPixel(), COLORREF(0x00FF00FF));
  // Printed with its frame, the inner list shows the corner too.
  TgwInnerListBox* Inner = List->InnerListBox();
  RECT Window;
  GetWindowRect(Inner->Handle(), &Window);
  TBitmap Print(Window.Width(), Window.Height());
  SendMessage(Inner->Handle(),
              TWMPrint::Make(WM_PRINT, Print.Canvas()->Handle(), PRF_NONCLIENT | PRF_CLIENT));
  const TPoint Corner =
      List->ClientToScreen({V->Left() + V->Width() / 2, H->Top() + H->Height() / 2});
  EXPECT_EQ(GetPixel(Print.Canvas()->Handle(), Corner.X - Window.Left, Corner.Y - Window.Top),
            COLORREF(0x00FF00FF));
}
