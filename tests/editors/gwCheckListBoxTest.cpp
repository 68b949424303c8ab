// The check list box: the edit value in its four encodings, toggling by
// real clicks and keys, sizes and the grid's calls, sorting against ICU's
// collator, form descriptions, and handlers that free what they are in.

#include "editors/gwCheckListBox.h"

#include <gtest/gtest.h>
#include <unicode/coll.h>
#include <unicode/unistr.h>

#include <algorithm>

#include "core/gwDWMApi.h"
#include "data/gwDataUtils.h"
#include "editors/gwEditorsUnits.h"
#include "platform/classes/FormText.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/EditMessages.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Locale.h"
#include "platform/windows/HeadlessTesting.h"
#include "platform/windows/Input.h"
#include "platform/windows/SystemInfo.h"
#include "tests/editors/gwCheckStateLetters.h"
#include "tests/editors/gwEditorFormTest.h"
#include "tests/support/rtl/NeutralLocaleTest.h"

namespace {

struct TValueCounter {
  Integer Count = 0;
  void Call(TObject*) { ++Count; }
};

struct TClickCheckLog {
  std::vector<std::tuple<Integer, TgwCheckBoxState, TgwCheckBoxState>> Calls;
  void Call(TObject*, Integer I, TgwCheckBoxState Before, TgwCheckBoxState After) {
    Calls.emplace_back(I, Before, After);
  }
};

// A binding over a value of its own: it shows the stored value, writes the
// box's on leaving and puts the stored one back on Esc.
class TTestCheckListBinding : public TgwCustomDataBinding {
  GW_CLASS(TTestCheckListBinding, TgwCustomDataBinding)

public:
  using TgwCustomDataBinding::TgwCustomDataBinding;
  Variant ReadStoredValue(TgwEditValueSource, bool) const override { return Stored; }
  void WriteStoredValue(TgwEditValueSource, const Variant& AValue) override {
    Stored = AValue;
    ++Writes;
  }
  bool TryBeginEdit() override { return Editable; }
  void RevertValue() override { SignalValueChange(); }
  void CommitOnExit() override { SignalWriteBack(); }

  Variant Stored = String("banana");
  bool Editable = true;
  Integer Writes = 0;
};

class TBoundCheckListBox : public TgwCheckListBox {
  GW_CLASS(TBoundCheckListBox, TgwCheckListBox)

public:
  explicit TBoundCheckListBox(TComponent* AOwner) : TgwCheckListBox(AOwner) { CreateParts(); }
  TgwCustomDataBindingClass GetDataBindingClass() const override {
    return TTestCheckListBinding::StaticClass();
  }
  TTestCheckListBinding* Binding() const {
    return static_cast<TTestCheckListBinding*>(DataBinding());
  }
};

GW_DEFINE_CLASS(TTestCheckListBinding) {}
GW_DEFINE_CLASS(TBoundCheckListBox) {}

TgwCheckStates StatesOf(TgwCheckListBox* Box) {
  TgwCheckStates States;
  for (Integer I = 0; I < Box->Items()->Count(); ++I)
    States.push_back(Box->GetCheckItem(I)->State());
  return States;
}

} // namespace

class gwCheckListBoxTest : public EditorFormTest {
protected:
  gwCheckListBoxTest() {
    EditorUnits.Add(gwDWMApiUnit());
    gwAddEditorsUnits(EditorUnits);
  }

  TgwCheckListBox* NewBox(std::initializer_list<const char*> Texts, TRect R = {10, 10, 170, 130}) {
    auto* Box = NewChild<TgwCheckListBox>(Form, R);
    for (const char* Text : Texts)
      Box->AddItem()->SetText(Text);
    Process();
    return Box;
  }
  // The middle of item I's check, in the inner list's coordinates.
  static TPoint CheckPoint(TgwCheckListBox* Box, Integer I) {
    TgwCustomInnerCheckListBox* Inner = Box->InnerCheckListBox();
    const TRect R = Inner->CheckRectOf(Inner->ItemRect(I), false);
    return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
  }
  static void ClickCheck(TgwCheckListBox* Box, Integer I) {
    const TPoint P = CheckPoint(Box, I);
    Click(Box->InnerCheckListBox(), P.X, P.Y);
    Process();
  }
};

// --- The edit value -----------------------------------------------------------------------

TEST_F(gwCheckListBoxTest, EditValueInEachFormat) {
  const struct {
    TgwCheckStatesValueFormat Format;
    Variant Value;
    TgwCheckStates Read;
  } Cases[] = {
      {cvfCaptions, "3:Def;2:Ab", {C, U, G}},
      {cvfIndices, "2;0", {C, U, G}},
      {cvfInteger, Int64(1), {C, U, U}},
      {cvfStatesString, "102", {C, U, G}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Integer(Case.Format));
    TgwCheckListBox* Box = NewBox({"Ab", "Xy", "Def"});
    Box->SetEditValueFormat(Case.Format);
    for (auto [I, State] : {std::pair{0, C}, {2, G}})
      Box->GetCheckItem(I)->SetState(State);
    EXPECT_EQ(VarType(Box->EditValue()), VarType(Case.Value));
    EXPECT_EQ(VarToStr(Box->EditValue()), VarToStr(Case.Value));
    EXPECT_EQ(StatesOf(Box), Case.Read);
    // And back: a value sets the states.
    Box->SetEditValue(Null());
    EXPECT_EQ(StatesOf(Box), (TgwCheckStates{U, U, U}));
    Box->SetEditValue(Case.Value);
    EXPECT_EQ(StatesOf(Box), Case.Read);
    delete Box;
  }
}

// Captions cannot keep apart items that share one but not their state: a
// click that would need it is refused and reported, and the box keeps the
// value it had.
TEST_F(gwCheckListBoxTest, ACheckCaptionsCannotKeepIsRefused) {
  TgwCheckListBox* Box = NewBox({"A", "B", "A"});
  Box->SetEditValueFormat(cvfCaptions);
  const String Before = VarToStr(Box->EditValue());
  Application->ClearReportedExceptions();
  ClickCheck(Box, 0);
  ASSERT_EQ(Application->ReportedExceptions().size(), 1u);
  EXPECT_NE(Application->ReportedExceptions()[0].find("share the caption \"A\""), String::npos)
      << Application->ReportedExceptions()[0];
  EXPECT_EQ(StatesOf(Box), (TgwCheckStates{U, U, U}));
  EXPECT_EQ(VarToStr(Box->EditValue()), Before);
  ClickCheck(Box, 1);
  EXPECT_EQ(StatesOf(Box), (TgwCheckStates{U, C, U}));
  EXPECT_EQ(VarToStr(Box->EditValue()), ";1:B");
  // Set together, the two share their state and come back so.
  Box->SetEditValue(String(";1:A1:A"));
  EXPECT_EQ(StatesOf(Box), (TgwCheckStates{C, U, C}));
  EXPECT_EQ(Application->ReportedExceptions().size(), 1u);
  Application->ClearReportedExceptions();
}

TEST_F(gwCheckListBoxTest, ValueChangesOnceOutsideTheLockAndNeverInside) {
  TgwCheckListBox* Box = NewBox({"a", "b", "c"});
  TValueCounter Changes;
  Box->SetOnEditValueChanged(TNotifyEvent(&Changes, &TValueCounter::Call));
  Box->Items()->LockUpdate(true, false);
  Box->GetCheckItem(1)->SetChecked(true);
  Box->Items()->LockUpdate(false, false);
  EXPECT_EQ(Box->EditValue().AsInt64(), 0);
  EXPECT_EQ(Changes.Count, 0);
  Box->GetCheckItem(2)->SetChecked(true);
  EXPECT_EQ(Box->EditValue().AsInt64(), 6);
  EXPECT_EQ(Changes.Count, 1);
  // The same value again tells nothing.
  Box->SetEditValue(Int64(6));
  EXPECT_EQ(Changes.Count, 1);
}

// Grayed goes when the value is an integer: switching to it turns grayed
// items unchecked; set then, grayed is stored as unchecked.
TEST_F(gwCheckListBoxTest, IntegerFormatHasNoGrayed) {
  TgwCheckListBox* Box = NewBox({"a", "b", "c"});
  Box->SetEditValueFormat(cvfStatesString);
  Box->GetCheckItem(0)->SetState(C);
  Box->GetCheckItem(1)->SetState(G);
  EXPECT_EQ(VarToStr(Box->EditValue()), "120");
  Box->SetEditValueFormat(cvfInteger);
  EXPECT_EQ(StatesOf(Box), (TgwCheckStates{C, U, U}));
  EXPECT_EQ(Box->EditValue().AsInt64(), 1);
  Box->GetCheckItem(2)->SetState(G);
  EXPECT_EQ(Box->GetCheckItem(2)->State(), U);
  // With AllowGrayed a click still goes from unchecked to checked.
  Box->SetAllowGrayed(true);
  ClickCheck(Box, 2);
  EXPECT_EQ(Box->GetCheckItem(2)->State(), C);
  // A value set directly is read again in the new format.
  Box->SetEditValue(Int64(2));
  Box->SetEditValueFormat(cvfStatesString);
  EXPECT_EQ(StatesOf(Box), (TgwCheckStates{U, U, U}));
}

// Bit i is item i: items past the 64th take no part in the value.
TEST_F(gwCheckListBoxTest, IntegerValueHoldsSixtyFourItems) {
  auto* Box = NewChild<TgwCheckListBox>(Form, {10, 10, 170, 130});
  Box->Items()->BeginUpdate();
  for (Integer I = 0; I < 66; ++I)
    Box->AddItem()->SetText(IntToStr(I));
  Box->Items()->EndUpdate();
  Box->GetCheckItem(63)->SetChecked(true);
  Box->GetCheckItem(64)->SetChecked(true);
  EXPECT_EQ(Box->EditValue().AsInt64(), Int64(1) << 63);
  Box->SetEditValue(Int64(1) << 63 | 1);
  EXPECT_TRUE(Box->GetCheckItem(0)->Checked());
  EXPECT_TRUE(Box->GetCheckItem(63)->Checked());
  EXPECT_FALSE(Box->GetCheckItem(64)->Checked());
}

// --- Mouse and keys ------------------------------------------------------------------------

// A fully visible check toggles on release over it; one cut by the bottom
// toggles at the press, before the list scrolls it into view.
TEST_F(gwCheckListBoxTest, PressesToggleAtReleaseOrAtOnce) {
  TgwCheckListBox* Box =
      NewBox({"one", "two", "three", "four", "five", "six", "seven", "eight"}, {10, 10, 170, 10});
  TgwCustomInnerCheckListBox* Inner = Box->InnerCheckListBox();
  const Integer Row = Inner->ItemHeightFor();
  TRect E;
  Box->GetBorderExtent(E);
  Box->SetHeight(E.Top + E.Bottom + Row * 3 + Row / 2);
  Process();
  TClickCheckLog Log;
  Box->SetOnClickCheck(TgwClickCheckEvent(&Log, &TClickCheckLog::Call));

  TPoint P = CheckPoint(Box, 1);
  MoveTo(Inner, P.X, P.Y);
  Headless::PressMouse();
  Process();
  EXPECT_FALSE(Box->GetCheckItem(1)->Checked());
  EXPECT_EQ(Inner->PressedCheck(), 1);
  Headless::ReleaseMouse();
  Process();
  EXPECT_TRUE(Box->GetCheckItem(1)->Checked());
  ASSERT_EQ(Log.Calls.size(), 1u);
  EXPECT_EQ(Log.Calls[0], std::make_tuple(1, U, C));

  // Pressed, moved off, released: nothing (another item, so that the
  // press is no double click).
  P = CheckPoint(Box, 2);
  MoveTo(Inner, P.X, P.Y);
  Headless::PressMouse();
  Process();
  EXPECT_EQ(Inner->PressedCheck(), 2);
  MoveTo(Inner, P.X + 60, P.Y);
  Process();
  EXPECT_EQ(Inner->PressedCheck(), -1);
  Headless::ReleaseMouse();
  Process();
  EXPECT_FALSE(Box->GetCheckItem(2)->Checked());

  // The fourth row shows only half.
  P = CheckPoint(Box, 3);
  ASSERT_LT(P.Y, Inner->ClientHeight());
  MoveTo(Inner, P.X, P.Y);
  Headless::PressMouse();
  Process();
  EXPECT_TRUE(Box->GetCheckItem(3)->Checked());
  Headless::ReleaseMouse();
  Process();
  EXPECT_EQ(Log.Calls.size(), 2u);
}

TEST_F(gwCheckListBoxTest, DoubleClickSpaceAndDisabledItems) {
  TgwCheckListBox* Box = NewBox({"a", "b", "c"});
  TgwCustomInnerCheckListBox* Inner = Box->InnerCheckListBox();
  // A double click on a check: the first release toggles, the double click again.
  const TPoint P = Inner->ClientToScreen(CheckPoint(Box, 0));
  Headless::DoubleClick(P.X, P.Y);
  Process();
  EXPECT_EQ(Box->GetCheckItem(0)->State(), U);
  EXPECT_EQ(Box->ItemIndex(), 0);
  // On the text, a double click toggles only while allowed.
  const TRect Text = Inner->ItemRect(1);
  const TPoint OnText =
      Inner->ClientToScreen(TPoint{Text.Right - 10, (Text.Top + Text.Bottom) / 2});
  Headless::DoubleClick(OnText.X, OnText.Y);
  Process();
  EXPECT_EQ(Box->GetCheckItem(1)->State(), C);
  Box->SetAllowDblClickToggle(false);
  Headless::DoubleClick(OnText.X, OnText.Y);
  Process();
  EXPECT_EQ(Box->GetCheckItem(1)->State(), C);

  // Space toggles the selected item.
  Headless::PressKey(VK_SPACE);
  Process();
  EXPECT_EQ(Box->GetCheckItem(1)->State(), U);
  Headless::PressKey(VK_DOWN);
  Headless::PressKey(VK_SPACE);
  Process();
  EXPECT_EQ(Box->ItemIndex(), 2);
  EXPECT_EQ(Box->GetCheckItem(2)->State(), C);

  // A disabled item takes neither.
  Box->GetCheckItem(0)->SetEnabled(false);
  ClickCheck(Box, 0);
  EXPECT_EQ(Box->GetCheckItem(0)->State(), U);
  Box->SetItemIndex(0);
  Headless::PressKey(VK_SPACE);
  Process();
  EXPECT_EQ(Box->GetCheckItem(0)->State(), U);
  EXPECT_EQ(Box->EditValue().AsInt64(), 4);
}

// Without checks the box is a single choice bound by its text.
TEST_F(gwCheckListBoxTest, ChecksHiddenBindOneChoiceByText) {
  auto* Box = NewChild<TBoundCheckListBox>(Form, {10, 10, 170, 130});
  for (const char* Text : {"Apple", "Banana", "Cherry"})
    Box->AddItem()->SetText(Text);
  Box->SetShowChecks(false);
  TgwCheckListBox* Other = NewBox({"x"}, {200, 10, 300, 100});
  TTestCheckListBinding* Binding = Box->Binding();
  TgwCustomInnerCheckListBox* Inner = Box->InnerCheckListBox();
  const auto ClickRow = [&](Integer I) {
    const TRect R = Inner->ItemRect(I);
    Click(Inner, R.Right - 10, (R.Top + R.Bottom) / 2);
    Process();
  };
  // Pulled: the stored text selects its item whatever the letter case.
  Binding->SignalValueChange();
  EXPECT_EQ(Box->ItemIndex(), 1);

  // A click chooses another row; Esc puts the stored one back.
  ClickRow(2);
  EXPECT_EQ(Box->ItemIndex(), 2);
  Headless::PressKey(VK_ESCAPE);
  Process();
  EXPECT_EQ(Box->ItemIndex(), 1);
  EXPECT_EQ(Binding->Writes, 0);

  // An arrow chooses too, and leaving writes the chosen text back.
  Headless::PressKey(VK_DOWN);
  Process();
  EXPECT_EQ(Box->ItemIndex(), 2);
  Other->SetFocus();
  Process();
  EXPECT_EQ(Binding->Writes, 1);
  EXPECT_EQ(VarToStr(Binding->Stored), "Cherry");
  for (Integer I = 0; I < 3; ++I)
    EXPECT_EQ(Box->GetCheckItem(I)->State(), U) << I; // nothing checked on the way

  // A binding that may not edit keeps the choice against clicks and arrows.
  Binding->Editable = false;
  ClickRow(0);
  Headless::PressKey(VK_UP);
  Process();
  EXPECT_EQ(Box->ItemIndex(), 2);
  EXPECT_TRUE(Box->Focused());

  // A stored text no item has selects none.
  Binding->Stored = String("Durian");
  Binding->SignalValueChange();
  EXPECT_EQ(Box->ItemIndex(), -1);
}

// --- Sizes and the grid's calls -------------------------------------------------------------

// The wheel scrolls the focused box's rows.
TEST_F(gwCheckListBoxTest, TheWheelScrollsTheRows) {
  TgwCheckListBox* Box = NewBox({});
  for (Integer I = 0; I < 40; ++I)
    Box->AddItem()->SetText("item " + IntToStr(I));
  Process();
  TgwCustomInnerCheckListBox* Inner = Box->InnerCheckListBox();
  Inner->SetFocus();
  MoveTo(Inner, 30, 20);
  Headless::Wheel(-120);
  Process();
  EXPECT_EQ(Inner->TopIndex(), 3);
  Headless::Wheel(120);
  Process();
  EXPECT_EQ(Inner->TopIndex(), 0);
}

TEST_F(gwCheckListBoxTest, IntegralHeightSnapsToWholeRows) {
  TgwCheckListBox* Box = NewBox({"a", "b", "c", "d", "e", "f"});
  const Integer Row = Box->InnerCheckListBox()->ItemHeightFor();
  TRect E;
  Box->GetBorderExtent(E);
  Box->SetIntegralHeight(true);
  Box->SetHeight(E.Top + E.Bottom + Row * 5 / 2);
  EXPECT_EQ(Box->Height(), E.Top + E.Bottom + 2 * Row);
  EXPECT_EQ(Box->Height(), Box->CalculateHeightForRows(2));
  Box->SetHeight(E.Top + E.Bottom + 3 * Row);
  EXPECT_EQ(Box->Height(), E.Top + E.Bottom + 3 * Row);
  // A scroll width the box cannot show adds the horizontal bar.
  Box->SetScrollWidth(Box->Width() * 2);
  const Integer Bar = GetSystemMetrics(SM_CYHSCROLL);
  Box->SetHeight(E.Top + E.Bottom + Row * 5 / 2 + Bar);
  EXPECT_EQ(Box->Height(), E.Top + E.Bottom + 2 * Row + Bar);
  // Too small still gives one row.
  Box->SetHeight(3);
  EXPECT_EQ(Box->Height(), E.Top + E.Bottom + Row + Bar);
}

TEST_F(gwCheckListBoxTest, GridCallsFindSizeAndForward) {
  TgwCheckListBox* Box = NewBox({"short", "a much longer item text", "mid"});
  TgwCustomInnerCheckListBox* Inner = Box->InnerCheckListBox();
  for (Integer I = 0; I < 3; ++I) {
    const TRect R = Box->ItemBounds(I);
    EXPECT_EQ(R.Top, Inner->ItemRect(I).Top + Inner->Top());
    EXPECT_EQ(Box->FindItemAtPoint({R.Left + 5, (R.Top + R.Bottom) / 2}), I);
  }
  const TRect Last = Box->ItemBounds(2);
  EXPECT_EQ(Box->FindItemAtPoint({Last.Left + 5, Last.Bottom + 3}, true), -1);
  EXPECT_EQ(Box->IndexOfObject(nullptr), 0);
  Box->GetCheckItem(2)->SetItemObject(Box);
  EXPECT_EQ(Box->IndexOfObject(Box), 2);
  EXPECT_EQ(Box->Items()->IndexOfText("MID"), 2);

  // The auto width is the widest item's, each part counted once.
  Integer Widest = 0;
  for (Integer I = 0; I < 3; ++I)
    Widest = std::max(Widest, Box->CalculateItemWidth(I));
  EXPECT_EQ(Box->CalculateAutoWidth(), Widest);
  EXPECT_EQ(Widest, Box->CalculateItemWidth(1));
  Box->SetWidth(Box->CalculateAutoWidth());
  Process();
  // The longest text then ends inside the box.
  EXPECT_GT(Box->CalculateItemWidth(1) - Inner->CheckAreaWidth(), 0);

  // List-box messages go to the inner list.
  EXPECT_EQ(SendMessage(Box->Handle(), LB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(Box->GetListItemCount(), 3);
  Box->ClearItems();
  EXPECT_EQ(Box->GetListItemCount(), 0);
}

// Case-insensitive, in the order of the locale's collator: Cyrillic before
// Latin under ru_RU.
TEST_F(gwCheckListBoxTest, SortingFollowsTheLocaleCollator) {
  TSavedLocale Saved;
  const String Before = LocaleInfo.LocaleName;
  LoadLocale("ru_RU");
  const std::vector<String> Texts{"бета", "Alpha", "ёж", "Ель", "zeta", "Альфа", "beta", "жук"};
  auto* Box = NewChild<TgwCheckListBox>(Form, {10, 10, 170, 130});
  for (const String& Text : Texts)
    Box->AddItem()->SetText(Text);
  Box->GetCheckItem(1)->SetChecked(true);
  Box->SetSorted(true);

  UErrorCode Status = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> Collator(
      icu::Collator::createInstance(icu::Locale("ru_RU"), Status));
  ASSERT_TRUE(U_SUCCESS(Status));
  Collator->setStrength(icu::Collator::SECONDARY);
  std::vector<String> Expected = Texts;
  std::stable_sort(Expected.begin(), Expected.end(), [&](const String& A, const String& B) {
    UErrorCode S = U_ZERO_ERROR;
    return Collator->compare(icu::UnicodeString::fromUTF8(A), icu::UnicodeString::fromUTF8(B), S) <
           0;
  });
  std::vector<String> Got;
  for (Integer I = 0; I < Box->Items()->Count(); ++I) {
    Got.push_back(Box->GetCheckItem(I)->Text());
    EXPECT_EQ(Box->InnerCheckListBox()->Items()->Strings(I), Got.back());
  }
  EXPECT_EQ(Got, Expected);
  EXPECT_EQ(Got.front(), "Альфа");
  // The check went with its item.
  EXPECT_TRUE(Box->GetCheckItem(Box->Items()->IndexOfText("alpha"))->Checked());
  // A new text sorts into place.
  Box->GetCheckItem(0)->SetText("яблоко");
  EXPECT_EQ(Box->GetCheckItem(Box->Items()->Count() - 1)->Text(), "zeta");
  delete Box;
  LoadLocale(Before);
}

// --- Form descriptions and teardown ---------------------------------------------------------

TEST_F(gwCheckListBoxTest, ItemsRoundTripThroughAFormDescription) {
  TgwCheckListBox* Box = NewBox({"Первый", "Second", "Третий"});
  Box->SetName("Filter");
  Box->SetEditValueFormat(cvfStatesString);
  Box->GetCheckItem(0)->SetState(G);
  Box->GetCheckItem(1)->SetEnabled(false);
  Box->GetCheckItem(1)->SetImageIndex(4);
  Box->GetCheckItem(2)->SetState(C);
  Box->GetCheckItem(2)->SetTag(9);
  Box->SetShowChecks(false);
  const String Text = WriteComponentToText(Box);
  delete Box;
  auto* Read = static_cast<TgwCheckListBox*>(ReadComponentFromText(Text, nullptr));
  ASSERT_NE(Read, nullptr);
  Read->SetParent(Form);
  Process();
  ASSERT_EQ(Read->Items()->Count(), 3);
  EXPECT_EQ(Read->GetCheckItem(0)->Text(), "Первый");
  EXPECT_EQ(StatesOf(Read), (TgwCheckStates{G, U, C}));
  EXPECT_FALSE(Read->GetCheckItem(1)->Enabled());
  EXPECT_EQ(Read->GetCheckItem(1)->ImageIndex(), 4);
  EXPECT_EQ(Read->GetCheckItem(2)->Tag(), 9);
  EXPECT_EQ(Read->EditValueFormat(), cvfStatesString);
  EXPECT_FALSE(Read->ShowChecks());
  EXPECT_EQ(Read->GetListItemCount(), 3);
  EXPECT_EQ(WriteComponentToText(Read), Text);
  delete Read;
}

TEST_F(gwCheckListBoxTest, HandlersMayDeleteItemsAndTheBoxMayGoWhileCaptured) {
  TgwCheckListBox* Box = NewBox({"a", "b", "c"});
  struct TDeleter {
    TgwCheckListBox* Box;
    void Call(TObject*, Integer I, TgwCheckBoxState, TgwCheckBoxState) { Box->Items()->Delete(I); }
  } Deleter{Box};
  Box->SetOnClickCheck(TgwClickCheckEvent(&Deleter, &TDeleter::Call));
  ClickCheck(Box, 1);
  ASSERT_EQ(Box->Items()->Count(), 2);
  EXPECT_EQ(Box->GetListItemCount(), 2);
  EXPECT_EQ(Box->GetCheckItem(1)->Text(), "c");

  const TPoint P = CheckPoint(Box, 0);
  MoveTo(Box->InnerCheckListBox(), P.X, P.Y);
  Headless::PressMouse();
  Process();
  delete Box;
  Headless::ReleaseMouse();
  Process();
  EXPECT_EQ(Form->ControlCount(), 0);
}
