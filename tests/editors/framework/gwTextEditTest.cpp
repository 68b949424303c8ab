// The text editor driven by real keys on the headless back end: incremental
// search and completion over lookup items in each editing style, the lookup
// data's search and stepping, input composition under MaxLength, the
// clipboard, WM_GETTEXT sizes, Tab, Enter and Esc.

#include <algorithm>
#include <cstring>
#include <functional>

#include "core/gwCanvas.h"
#include "editors/framework/gwEditUtils.h"
#include "editors/framework/gwMaskEdit.h"
#include "editors/framework/gwTextEdit.h"
#include "platform/classes/StringLists.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Clipbrd.h"
#include "platform/controls/EditMessages.h"
#include "platform/controls/Menus.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Raster.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"
#include "platform/windows/Caret.h"
#include "platform/windows/Painting.h"
#include "platform/windows/WinMessages.h"
#include "tests/support/editors/gwEditTestFixture.h"
#include "tests/support/rtl/NeutralLocaleTest.h"

namespace {

// A list-bound kind (as combo boxes are) in a chosen editing style.
class TStyledTextProperties : public TgwTextEditProperties {
  GW_CLASS(TStyledTextProperties, TgwTextEditProperties)

public:
  using TgwTextEditProperties::TgwTextEditProperties;
  Integer TextEditingStyle() const override { return Style; }
  void Assign(TPersistent* Source) override {
    if (auto* Other = dynamic_cast<TStyledTextProperties*>(Source)) Style = Other->Style;
    TgwTextEditProperties::Assign(Source);
  }
  Integer Style = 0;
};

class TStyledTextEdit : public TgwCustomTextEdit {
  GW_CLASS(TStyledTextEdit, TgwCustomTextEdit)

public:
  explicit TStyledTextEdit(TComponent* AOwner) : TgwCustomTextEdit(AOwner, false) { SetUpEditor(); }
  TStyledTextProperties* Styled() const {
    return static_cast<TStyledTextProperties*>(TgwCustomEdit::Properties());
  }
  TgwCustomEditPropertiesClass PropertiesType() const override {
    return TStyledTextProperties::StaticClass();
  }
};

// Steps its items by keys and the wheel, as the drop-down kinds do.
class TSteppingTextEdit : public TStyledTextEdit {
  GW_CLASS(TSteppingTextEdit, TStyledTextEdit)

public:
  using TStyledTextEdit::TStyledTextEdit;
  bool AllowsLookupStepping(bool) const override { return !ActiveProperties()->ReadOnly(); }
};

// A lookup that shows the plain edit list box, as the drop-down kinds show
// theirs in the popup.
class TListedLookupData : public TgwCustomTextEditLookupData {
  GW_CLASS(TListedLookupData, TgwCustomTextEditLookupData)

public:
  using TgwCustomTextEditLookupData::TgwCustomTextEditLookupData;
  TgwCustomEditListBoxClass ListBoxClass() const override {
    return TgwCustomEditListBox::StaticClass();
  }
};

class TListedTextEdit : public TStyledTextEdit {
  GW_CLASS(TListedTextEdit, TStyledTextEdit)

public:
  explicit TListedTextEdit(TComponent* AOwner) : TStyledTextEdit(AOwner) {
    ReplaceLookupData(std::make_unique<TListedLookupData>(this));
  }
};

} // namespace

GW_DEFINE_CLASS(TStyledTextProperties) {}
GW_DEFINE_CLASS(TStyledTextEdit) {}
GW_DEFINE_CLASS(TSteppingTextEdit) {}
GW_DEFINE_CLASS(TListedLookupData) {}
GW_DEFINE_CLASS(TListedTextEdit) {}

class gwTextEditTest : public EditControlTest {
protected:
  template <class T = TStyledTextEdit>
  T* NewLookupEdit(Integer AStyle,
                   std::initializer_list<const char*> AItems = {"Apple", "apricot", "Banana"}) {
    auto* Edit = NewEdit<T>();
    Edit->Styled()->Style = AStyle;
    for (const char* Each : AItems)
      Edit->Styled()->LookupItems()->Add(Each);
    Process();
    Edit->SetFocus();
    Process();
    return Edit;
  }
  static String Selected(TgwCustomTextEdit* Edit) {
    const String Text = Edit->Text();
    auto* Inner = Edit->InnerTextEdit();
    return Utf8Copy(Text, Inner->SelStart(), Inner->SelLength());
  }
};

TEST_F(gwTextEditTest, TypingCompletesFromTheLookupItems) {
  struct Step {
    const char* Typed;
    const char* Text;
    const char* Selected;
  };
  struct Case {
    Integer Style;
    std::vector<Step> Steps;
  };
  const Case Cases[] = {
      {1,
       {{"a", "Apple", "pple"},
        {"p", "Apple", "ple"},
        {"r", "apricot", "icot"},
        {"x", "apricot", "icot"}}},
      {0, {{"a", "Apple", "pple"}, {"p", "Apple", "ple"}, {"z", "Apz", ""}}},
      {2, {{"b", "Banana", "anana"}, {"q", "Banana", "anana"}}},
  };
  for (const Case& C : Cases) {
    auto* Edit = NewLookupEdit(C.Style);
    for (const Step& S : C.Steps) {
      Type(S.Typed);
      EXPECT_EQ(Edit->Text(), S.Text) << C.Style << " after " << S.Typed;
      EXPECT_EQ(Selected(Edit), S.Selected) << C.Style << " after " << S.Typed;
    }
    delete Edit;
  }
}

TEST_F(gwTextEditTest, CyrillicItemsAreSearchedWithoutRegardToCase) {
  auto* Edit = NewLookupEdit(1, {"Яблоко", "ёжик", "Ёлка"});
  Type("ё");
  EXPECT_EQ(Edit->Text(), "ёжик");
  EXPECT_EQ(Selected(Edit), "жик");
  Type("Л");
  EXPECT_EQ(Edit->Text(), "Ёлка");
  EXPECT_EQ(Selected(Edit), "ка");
  EXPECT_EQ(Edit->ItemIndex(), 2);
}

TEST_F(gwTextEditTest, MiddleOfTheTextDoesNotSearch) {
  auto* Edit = NewLookupEdit(0);
  Type("Bx");
  EXPECT_EQ(Edit->Text(), "Bx");
  Press(VK_HOME);
  Type("a");
  EXPECT_EQ(Edit->Text(), "aBx");
  EXPECT_EQ(Selected(Edit), "");
}

TEST_F(gwTextEditTest, BackspaceInFixedListSearchesAgainWithOneCharacterLess) {
  auto* Edit = NewLookupEdit(2);
  Type("ap");
  EXPECT_EQ(Edit->Text(), "Apple");
  Type("r");
  EXPECT_EQ(Edit->Text(), "apricot");
  Press(VK_BACK);
  EXPECT_EQ(Edit->Text(), "Apple");
  EXPECT_EQ(Selected(Edit), "ple");
}

TEST_F(gwTextEditTest, LocateFindsByPrefixWithoutWrapping) {
  auto* Edit = NewLookupEdit(0);
  IgwTextEditLookupData* Lookup = gwQueryLookupData(Edit);
  ASSERT_NE(Lookup, nullptr);
  struct Case {
    bool FromNext;
    bool Found;
    const char* Text;
    const char* Tail;
  };
  const Case Cases[] = {
      {false, true, "Ap", "ple"}, {true, true, "ap", "ricot"}, {true, false, "ap", ""}};
  for (const Case& C : Cases) {
    String Text = "ap", Tail;
    EXPECT_EQ(Lookup->Locate(Text, Tail, C.FromNext), C.Found) << C.Text;
    if (!C.Found) continue;
    EXPECT_EQ(Text, C.Text);
    EXPECT_EQ(Tail, C.Tail);
  }
  String Empty, Tail;
  EXPECT_FALSE(Lookup->Locate(Empty, Tail, false));
}

TEST_F(gwTextEditTest, SteppingThroughTheItems) {
  auto* Edit = NewLookupEdit(0, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
  TgwCustomTextEditLookupData* Lookup = gwQueryLookupData(Edit)->Instance();
  struct Case {
    Integer From;
    Integer Direction;
    bool Cycle;
    Integer To;
  };
  const Case Cases[] = {{9, 2, false, 9}, {9, 2, true, 0},  {-1, 5, false, 7}, {3, 5, false, 9},
                        {0, 3, true, 9},  {0, 3, false, 0}, {5, 4, false, 0},  {2, 1, false, 9}};
  for (const Case& C : Cases) {
    Lookup->SetCurrentKeyIndex(C.From);
    Lookup->MoveCurrentItem(C.Direction, C.Cycle);
    EXPECT_EQ(Lookup->CurrentKey(), C.To) << C.From << " " << C.Direction << " " << C.Cycle;
  }
  // Choosing a key shows its item.
  Lookup->SelectKey(4);
  EXPECT_EQ(Edit->Text(), "e");
}

TEST_F(gwTextEditTest, TheLookupListHoldsTheItemCountAndFollowsTheMouse) {
  auto* Edit = NewLookupEdit<TListedTextEdit>(
      0, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"});
  IgwTextEditLookupData* Lookup = gwQueryLookupData(Edit);
  TgwCustomTextEditLookupData* Data = Lookup->Instance();
  Lookup->PrepareList(Form);
  TgwCustomEditListBox* List = Data->ListBox();
  ASSERT_NE(List, nullptr);
  EXPECT_EQ(Lookup->ActiveControl(), List);
  EXPECT_EQ(List->Edit(), Edit);
  EXPECT_EQ(List->Count(), 12);
  // Rows by count: added and deleted items reach the list when it refreshes.
  Edit->Styled()->LookupItems()->Add("m");
  Lookup->Refresh();
  EXPECT_EQ(List->Count(), 13);
  // A new count keeps the selected row while it is still there.
  List->SetItemIndex(5);
  List->SetItemCount(14);
  EXPECT_EQ(List->ItemIndex(), 5);
  List->SetItemCount(5);
  EXPECT_EQ(List->ItemIndex(), -1);
  Edit->Styled()->LookupItems()->Delete(12);
  Edit->Styled()->LookupItems()->Delete(11);
  Lookup->Refresh();
  EXPECT_EQ(List->Count(), 11);
  const Integer Row = List->ItemHeight();
  ASSERT_GT(Row, 0);
  Lookup->PositionList(Bounds(200, 40, 80, 5 * Row));
  Process();

  // The row under the pointer is highlighted; the value waits for a choice.
  const TPoint OnRow2 = At(List, 10, 2 * Row + Row / 2);
  Headless::MoveMouse(OnRow2.X, OnRow2.Y);
  Process();
  EXPECT_EQ(List->ItemIndex(), 2);
  EXPECT_EQ(Data->ItemIndex(), 2);
  EXPECT_EQ(Data->CurrentKey(), -1);
  EXPECT_TRUE(Lookup->IsMouseOverList(OnRow2));
  const TPoint Beside = At(List, 90, Row);
  EXPECT_FALSE(Lookup->IsMouseOverList(Beside));
  // Not while the list holds the mouse.
  List->SetMouseCapture(true);
  const TPoint OnRow4 = At(List, 10, 4 * Row + Row / 2);
  Headless::MoveMouse(OnRow4.X, OnRow4.Y);
  Process();
  EXPECT_EQ(List->ItemIndex(), 2);
  List->SetMouseCapture(false);

  // Stepping while the list shows moves the highlight only, unless the
  // text follows at once.
  Data->MoveCurrentItem(2, false);
  EXPECT_EQ(List->ItemIndex(), 3);
  EXPECT_EQ(Edit->Text(), "");
  // A change of the settings re-syncs the list with the (empty) text.
  Edit->Styled()->SetImmediateUpdateText(true);
  EXPECT_EQ(List->ItemIndex(), -1);
  Data->MoveCurrentItem(2, false);
  EXPECT_EQ(Edit->Text(), "a");
  EXPECT_EQ(Data->CurrentKey(), 0);
  EXPECT_EQ(List->ItemIndex(), 0);
  // A choice far down scrolls; no choice takes the list back to its top.
  Data->SelectKey(10);
  EXPECT_EQ(List->ItemIndex(), 10);
  EXPECT_GT(List->TopIndex(), 0);
  Data->SetCurrentKeyIndex(-1);
  EXPECT_EQ(List->ItemIndex(), -1);
  EXPECT_EQ(List->TopIndex(), 0);
}

TEST_F(gwTextEditTest, TypeInTextKeepsToMaxLength) {
  auto* Edit = NewLookupEdit(0, {});
  Edit->Styled()->SetMaxLength(5);
  Type("abcde");
  Edit->SelectRange(2, 0);
  Edit->TypeInText("X");
  EXPECT_EQ(Edit->Text(), "abXcd");
  EXPECT_EQ(Edit->InnerTextEdit()->SelStart(), 3);

  Edit->Styled()->SetMaxLength(0);
  Edit->SetText("abcdef");
  Edit->Styled()->SetMaxLength(3);
  Edit->SelectRange(5, 0);
  Edit->TypeInText("Y");
  EXPECT_EQ(Edit->Text(), "abcdef");
}

TEST_F(gwTextEditTest, ReadOnlyTurnsCutIntoCopy) {
  auto* Edit = NewLookupEdit(0, {});
  Type("hello");
  Edit->SelectRange(0, 2);
  Clipboard()->SetAsText("before");
  Edit->InnerTextEdit()->SetReadOnly(true);
  SendMessage(Edit->InnerTextEdit()->Handle(), WM_CUT, 0, 0);
  Process();
  EXPECT_EQ(Clipboard()->AsText(), "he");
  EXPECT_EQ(Edit->Text(), "hello");
  SendMessage(Edit->InnerTextEdit()->Handle(), WM_PASTE, 0, 0);
  SendMessage(Edit->InnerTextEdit()->Handle(), WM_CLEAR, 0, 0);
  Process();
  EXPECT_EQ(Edit->Text(), "hello");
  Edit->InnerTextEdit()->SetReadOnly(false);
  Edit->SelectRange(5, 0);
  SendMessage(Edit->InnerTextEdit()->Handle(), WM_PASTE, 0, 0);
  Process();
  EXPECT_EQ(Edit->Text(), "hellohe");
}

TEST_F(gwTextEditTest, GetTextCutsWholeCharactersToTheBuffer) {
  auto* Edit = NewLookupEdit(0, {});
  Edit->SetText("Жук");
  struct Case {
    std::size_t Size;
    LRESULT Answer;
    const char* Copied;
  };
  const Case Cases[] = {{0, 0, "untouched"}, {1, 0, ""},    {2, 0, ""},    {3, 2, "Ж"},
                        {6, 4, "Жу"},        {7, 6, "Жук"}, {64, 6, "Жук"}};
  for (const Case& C : Cases) {
    char Buffer[64];
    std::strcpy(Buffer, "untouched");
    const LRESULT Answer = SendMessage(Edit->Handle(), TWMGetText::Make(Buffer, C.Size));
    EXPECT_EQ(Answer, C.Answer) << C.Size;
    EXPECT_STREQ(Buffer, C.Copied) << C.Size;
  }
  EXPECT_EQ(SendMessage(Edit->Handle(), WM_GETTEXTLENGTH, 0, 0), 6);
}

TEST_F(gwTextEditTest, CaretIndexAfterTypingAtTheEndOfALongText) {
  auto* Edit = NewLookupEdit(0, {});
  Edit->SetText(String(40000, 'x'));
  Press(VK_END);
  Type("ab");
  EXPECT_EQ(Edit->CaretIndex(), 40002);
}

TEST_F(gwTextEditTest, EnterAndTabNeverReachTheEditorsKeyPress) {
  auto* Edit = NewLookupEdit(0, {});
  std::vector<TKeyChar> Seen;
  THandler<void(TObject*, TKeyChar&)> OnKey{[&](TObject*, TKeyChar& K) { Seen.push_back(K); }};
  Edit->SetOnKeyPress(OnKey.Event<TKeyPressEvent>());
  Edit->SetBeepOnEnter(false);
  Press(VK_TAB);
  Edit->SetFocus();
  Process();
  Press(VK_RETURN);
  Type("a");
  EXPECT_EQ(std::count(Seen.begin(), Seen.end(), TKeyChar(9)), 0);
  EXPECT_EQ(Edit->Text(), "a");
}

TEST_F(gwTextEditTest, ImeTextArrivesWholeAndSearches) {
  auto* Edit = NewLookupEdit(1, {"Жёлтый", "Жук"});
  Headless::TypeImeText("жу");
  Process();
  EXPECT_EQ(Edit->Text(), "Жук");
  EXPECT_EQ(Selected(Edit), "к");
  EXPECT_EQ(Edit->SelectionStart(), 2);
}

TEST_F(gwTextEditTest, RegroupingKeepsTheCaretBehindTheSameDigit) {
  struct Case {
    const char* Separator;
    const char* Text;
    Integer Caret;
    const char* Grouped;
    Integer GroupedCaret;
  };
  const Case Cases[] = {{",", "12345", 4, "12,345", 5},
                        {",", "1,2345", 5, "12,345", 5},
                        {"\u00A0", "1234567", 2, "1\u00A0234\u00A0567", 3},
                        {",", "12a45", 3, "12a45", 3}};
  TSavedLocale Saved;
  for (const Case& C : Cases) {
    FormatSettings.ThousandSeparator = C.Separator;
    auto* Edit = NewLookupEdit(0, {});
    Edit->SetText(C.Text);
    Edit->SelectRange(C.Caret, 0);
    gwReformatNumberEditText(Edit);
    EXPECT_EQ(Edit->Text(), C.Grouped) << C.Text;
    EXPECT_EQ(Edit->SelectionStart(), C.GroupedCaret) << C.Text;
    delete Edit;
  }
}

TEST_F(gwTextEditTest, InplaceEditorActivatedByATypedCharacterPostsToItsCell) {
  TTestInplaceHost* Host = NewHost();
  auto* Column =
      static_cast<TgwTextEditProperties*>(Host->AddColumn(TgwTextEditProperties::StaticClass()));
  for (const char* Each : {"Apple", "Banana"})
    Column->LookupItems()->Add(Each);
  Host->SetValue(0, 0, String());
  auto* Edit = dynamic_cast<TgwTextEdit*>(Host->EditWithKey(0, 0, U'b'));
  ASSERT_NE(Edit, nullptr);
  Process();
  EXPECT_EQ(Edit->Text(), "Banana");
  Press(VK_RIGHT);
  Type("s");
  EXPECT_EQ(Edit->Text(), "Bananas");
  ASSERT_TRUE(Host->HideEditor());
  EXPECT_EQ(VarToStr(Host->Value(0, 0)), "Bananas");
}

TEST_F(gwTextEditTest, UnitRegistersTextEditAndItsFilterHelper) {
  TUnitList Units{gwTextEditUnit()};
  Units.Initialize();
  TgwRegisteredClasses* Kinds = gwEditorPropertiesRegistry();
  const Integer Index = Kinds->IndexOfClass(TgwTextEditProperties::StaticClass());
  ASSERT_GE(Index, 0);
  EXPECT_EQ(Kinds->TextAt(Index), "TextEdit|Represents a single line text editor");
  const TgwFilterEditHelperClass Helper = gwFilterEditHelper<TgwFilterTextEditHelper>();
  for (TClass Kind :
       {TClass(TgwTextEditProperties::StaticClass()), TClass(TStyledTextProperties::StaticClass())})
    EXPECT_EQ(gwFilterEditsControllerInstance()->HelperForPropertiesClass(Kind), Helper);
  Units.Finalize();
  EXPECT_TRUE(!gwFilterEditsControllerExists() ||
              gwFilterEditsControllerInstance()->HelperForPropertiesClass(
                  TgwTextEditProperties::StaticClass()) != Helper);

  // The helper prepares a value editor as the filter control wants it.
  TgwTextEditProperties Item(nullptr), Value(nullptr);
  Item.SetAutoSelect(false);
  Item.SetViewStyle(vsHideCursor);
  Helper->AdjustValueEditProperties(&Value, &Item, false);
  EXPECT_TRUE(Value.AutoSelect());
  EXPECT_TRUE(Value.HideSelection());
  EXPECT_EQ(Value.ViewStyle(), vsNormal);
}

TEST_F(gwTextEditTest, KeysAndTheWheelStepThroughTheItems) {
  const std::initializer_list<const char*> Items = {"a", "b", "c", "d", "e",
                                                    "f", "g", "h", "i", "j"};
  struct {
    Integer Style;
    Integer From;
    WORD Modifier, Key;
    Integer Wheel;
    const char* Text;
  } Cases[] = {
      {0, 2, 0, VK_DOWN, 0, "d"},
      {0, 2, 0, VK_UP, 0, "b"},
      {0, 0, 0, VK_UP, 0, "a"},
      {0, 9, 0, VK_DOWN, 0, "j"},
      {0, 0, 0, VK_NEXT, 0, "h"},
      {0, 2, VK_CONTROL, VK_NEXT, 0, "j"},
      {0, 9, 0, VK_PRIOR, 0, "c"},
      {0, 5, VK_CONTROL, VK_PRIOR, 0, "a"},
      // Home and End step only a fixed list; elsewhere they move the caret.
      {0, 5, 0, VK_HOME, 0, "f"},
      {2, 5, 0, VK_HOME, 0, "a"},
      {2, 5, 0, VK_END, 0, "j"},
      {1, 4, 0, VK_DOWN, 0, "f"},
      {0, 4, 0, 0, -120, "f"},
      {0, 4, 0, 0, 120, "d"},
  };
  for (const auto& C : Cases) {
    auto* Edit = NewLookupEdit<TSteppingTextEdit>(C.Style, Items);
    Integer Changes = 0;
    THandler<void(TObject*)> Changed{[&](TObject*) { ++Changes; }};
    Edit->SetItemIndex(C.From);
    Process();
    ASSERT_EQ(Edit->ItemIndex(), C.From);
    Edit->Styled()->SetOnChange(Changed.Event<TNotifyEvent>());
    // The inner edit never answers the wheel itself, not even by its own
    // handler: the editor steps.
    Integer InnerWheels = 0;
    THandler<void(TObject*, TShiftState, Integer, TPoint, bool&)> ClaimWheel{
        [&](TObject*, TShiftState, Integer, TPoint, bool& Handled) {
          ++InnerWheels;
          Handled = true;
        }};
    Edit->InnerTextEdit()->SetOnMouseWheel(ClaimWheel.Event<TMouseWheelEvent>());
    if (C.Wheel) {
      const TPoint Centre = Edit->ClientToScreen({Edit->Width() / 2, Edit->Height() / 2});
      Headless::MoveMouse(Centre.X, Centre.Y);
      Headless::Wheel(C.Wheel);
      Process();
    } else if (C.Modifier) {
      PressWith(C.Modifier, C.Key);
    } else {
      Press(C.Key);
    }
    const std::string What = "style " + std::to_string(C.Style) + " from " +
                             std::to_string(C.From) + " key " + std::to_string(C.Key) + " wheel " +
                             std::to_string(C.Wheel);
    EXPECT_EQ(Edit->Text(), C.Text) << What;
    EXPECT_EQ(VarToStr(Edit->EditValue()), C.Text) << What;
    const bool Moved = String(C.Text) != String(Items.begin()[C.From]);
    // A stepping key asks to edit before it steps, also at the list's end.
    const bool Asked =
        C.Wheel || C.Key == VK_UP || C.Key == VK_DOWN || C.Key == VK_PRIOR || C.Key == VK_NEXT;
    EXPECT_EQ(Edit->IsModified(), Moved || Asked) << What;
    EXPECT_EQ(Changes > 0, Moved) << What;
    EXPECT_EQ(InnerWheels, 0) << What;
    delete Edit;
  }
  // A plain text editor and a read-only stepping one keep their item.
  auto* Plain = NewLookupEdit(0, Items);
  Plain->SetItemIndex(3);
  Press(VK_DOWN);
  EXPECT_EQ(Plain->Text(), "d");
  delete Plain;
  auto* ReadOnly = NewLookupEdit<TSteppingTextEdit>(0, Items);
  ReadOnly->SetItemIndex(3);
  ReadOnly->Styled()->SetReadOnly(true);
  Press(VK_DOWN);
  EXPECT_EQ(ReadOnly->Text(), "d");
}

TEST_F(gwTextEditTest, SettingTheItemIndexShowsItsItemAndClicksOnChange) {
  auto* Edit = NewLookupEdit(0, {"one", "two", "three"});
  Integer Clicks = 0;
  THandler<void(TObject*)> Clicked{[&](TObject*) { ++Clicks; }};
  Edit->SetOnClick(Clicked.Event<TNotifyEvent>());
  const struct {
    Integer Index;
    const char* Text;
    Integer Clicks;
  } Steps[] = {{1, "two", 1}, {1, "two", 1}, {2, "three", 2}, {-1, "", 3}, {7, "", 3}};
  for (const auto& S : Steps) {
    Edit->SetItemIndex(S.Index);
    EXPECT_EQ(Edit->Text(), S.Text) << S.Index;
    EXPECT_EQ(VarToStr(Edit->EditValue()), S.Text) << S.Index;
    EXPECT_EQ(Clicks, S.Clicks) << S.Index;
    EXPECT_FALSE(Edit->IsModified());
  }
}

// Unfocused, the editor shows its value in its character case, as a cell
// does; focused, the text is what the inner edit keeps in that case.
TEST_F(gwTextEditTest, TheShownValueTakesTheCharacterCase) {
  for (TEditCharCase Case : {ecLowerCase, ecUpperCase}) {
    SCOPED_TRACE(Integer(Case));
    auto* Edit = NewEdit<TStyledTextEdit>();
    NewOther()->SetFocus();
    Edit->Styled()->SetCharCase(Case);
    Edit->SetEditValue(String("MiXeD"));
    Process();
    const String Expected = Case == ecLowerCase ? "mixed" : "MIXED";
    EXPECT_EQ(Edit->InnerTextEdit()->Text(), Expected);
    Edit->SetFocus();
    Process();
    EXPECT_EQ(Edit->InnerTextEdit()->Text(), Expected);
    delete Edit;
  }
}

TEST_F(gwTextEditTest, PropertyChangesReachTheInnerEdit) {
  auto* Edit = NewLookupEdit(0, {});
  TgwCustomInnerTextEdit* Inner = Edit->InnerTextEdit();
  auto* P = Edit->Styled();
  P->SetCharCase(ecUpperCase);
  P->SetMaxLength(4);
  P->SetHideSelection(false);
  P->Alignment()->SetHorz(taRightJustify);
  EXPECT_EQ(Inner->CharCase(), ecUpperCase);
  EXPECT_EQ(Inner->MaxLength(), 4);
  EXPECT_FALSE(Inner->HideSelection());
  // Editing is left-aligned unless the properties say otherwise.
  EXPECT_EQ(Inner->Alignment(), taLeftJustify);
  P->SetUseLeftAlignmentOnEditing(false);
  EXPECT_EQ(Inner->Alignment(), taRightJustify);
  Type("abcdef");
  EXPECT_EQ(Edit->Text(), "ABCD");

  EXPECT_EQ(Inner->PasswordChar(), 0);
  P->SetEchoMode(eemPassword);
  EXPECT_EQ(Inner->PasswordChar(), TKeyChar(U'*'));
  P->SetPasswordChar(U'•');
  EXPECT_EQ(Inner->PasswordChar(), TKeyChar(U'•'));
  P->SetEchoMode(eemNormal);
  EXPECT_EQ(Inner->PasswordChar(), 0);

  // In place the inner edit never selects all by itself.
  P->SetAutoSelect(true);
  EXPECT_TRUE(Inner->AutoSelect());
  TTestInplaceHost* Host = NewHost();
  auto* Column =
      static_cast<TgwTextEditProperties*>(Host->AddColumn(TgwTextEditProperties::StaticClass()));
  Column->SetAutoSelect(true);
  Host->SetValue(0, 0, String("x"));
  auto* Inplace = dynamic_cast<TgwTextEdit*>(Host->EditWithKey(0, 0, U'y'));
  ASSERT_NE(Inplace, nullptr);
  EXPECT_FALSE(Inplace->InnerTextEdit()->AutoSelect());
}

TEST_F(gwTextEditTest, TheInnerEditIsOneLineHighByTheVerticalAlignment) {
  for (TgwEditVertAlignment Vert : {taTopJustify, taBottomJustify, taVCenter}) {
    auto* Edit = NewEdit<TStyledTextEdit>({10, 10, 130, 70});
    Edit->Styled()->Alignment()->SetVert(Vert);
    Process();
    const TRect Client = Edit->EditViewInfo()->ClientRect;
    const TRect Inner = Edit->InnerTextEdit()->BoundsRect();
    const Integer H = Edit->InnerTextHeight();
    ASSERT_GT(H, 0);
    EXPECT_EQ(Inner.Height(), H);
    EXPECT_EQ(Inner.Left, Client.Left + 1);
    EXPECT_EQ(Inner.Right, Client.Right);
    const Integer Top = Vert == taTopJustify      ? Client.Top + 1
                        : Vert == taBottomJustify ? Client.Bottom - 3 - H
                                                  : Client.Top + 1 + (Client.Height() - 4 - H) / 2;
    EXPECT_EQ(Inner.Top, Top) << Integer(Vert);
    delete Edit;
  }
}

TEST_F(gwTextEditTest, AListBoundTextTheListRefusesIsCommittedEmpty) {
  for (Integer Style : {0, 1}) {
    auto* Edit = NewEdit<TStyledTextEdit>();
    Edit->Styled()->Style = Style;
    Edit->Styled()->LookupItems()->Add("Apple");
    Edit->SetEditValue(String("Pear"));
    Process();
    ASSERT_EQ(Edit->Text(), "Pear");
    // Any change of the properties commits what is shown.
    Edit->Styled()->SetHideSelection(false);
    EXPECT_EQ(Edit->Text(), Style == 0 ? "Pear" : "") << Style;
    delete Edit;
  }
}

namespace {
// Counts the undo re-applications a mask kind would make.
class TUndoCountingEdit : public TStyledTextEdit {
  GW_CLASS(TUndoCountingEdit, TStyledTextEdit)

public:
  using TStyledTextEdit::TStyledTextEdit;
  void RefreshMaskedText() override { ++Refreshes; }
  Integer Refreshes = 0;
};
} // namespace

GW_DEFINE_CLASS(TUndoCountingEdit) {}

TEST_F(gwTextEditTest, TheInnerEditAnswersItsInterfaceAndTellsTheEditor) {
  auto* Edit = NewLookupEdit<TUndoCountingEdit>(0, {});
  IgwInnerTextEdit* Inner = nullptr;
  ASSERT_TRUE(Supports(Edit->InnerTextEdit(), IgwInnerTextEdit::IID, (void**)&Inner));
  // The container's margins frame the text: none of the edit's own on the
  // left, one on the right, also after a resize.
  EXPECT_EQ(Edit->InnerTextEdit()->LeftMargin(), 0);
  EXPECT_EQ(Edit->InnerTextEdit()->RightMargin(), 1);
  Edit->SetWidth(200);
  Process();
  EXPECT_EQ(Edit->InnerTextEdit()->LeftMargin(), 0);

  // Echo: the own password character, "*" without one, none in normal echo.
  const struct {
    TgwEditEchoMode Echo;
    TKeyChar Own, Shown;
  } Echoes[] = {{eemNormal, U'#', 0}, {eemPassword, U'#', U'#'}, {eemPassword, 0, U'*'}};
  for (const auto& E : Echoes) {
    Inner->SetEchoMode(E.Echo);
    Inner->SetPasswordChar(E.Own);
    EXPECT_EQ(Edit->InnerTextEdit()->PasswordChar(), E.Shown) << Integer(E.Echo);
    EXPECT_EQ(Inner->GetPasswordChar(), E.Own);
  }
  Inner->SetEchoMode(eemNormal);

  // A selection set by message tells the selection-change handler.
  Type("hello");
  Integer SelChanges = 0;
  THandler<void(TObject*)> SelChanged{[&](TObject*) { ++SelChanges; }};
  Inner->SetOnSelChange(SelChanged.Event<TNotifyEvent>());
  SendMessage(Edit->InnerTextEdit()->Handle(), EM_SETSEL, 1, 3);
  EXPECT_EQ(SelChanges, 1);
  EXPECT_EQ(Inner->GetSelStart(), 1);
  EXPECT_EQ(Inner->GetSelLength(), 2);
  EXPECT_EQ(Inner->GetSelText(), "el");

  // An undo lets the editor apply its mask again.
  SendMessage(Edit->InnerTextEdit()->Handle(), WM_UNDO, 0, 0);
  EXPECT_EQ(Edit->Refreshes, 1);

  // The state before a key, and whether the key changed it.
  Edit->InnerTextEdit()->SetText("hello");
  Edit->SelectRange(1, 2);
  TgwCustomInnerTextEditPrevState State;
  gwSaveInnerEditState(Inner, true, State);
  EXPECT_FALSE(gwInnerEditStateChanged(Inner, State));
  Edit->InnerTextEdit()->SetText("HELLO");
  Edit->SelectRange(1, 2);
  EXPECT_FALSE(gwInnerEditStateChanged(Inner, State)) << "case alone is no change";
  Edit->InnerTextEdit()->SetText("help");
  Edit->SelectRange(1, 2);
  EXPECT_TRUE(gwInnerEditStateChanged(Inner, State));
  gwSaveInnerEditState(Inner, false, State);
  Edit->InnerTextEdit()->SetText("other");
  Edit->SelectRange(1, 2);
  EXPECT_FALSE(gwInnerEditStateChanged(Inner, State)) << "no text saved";
  Edit->SelectRange(0, 2);
  EXPECT_TRUE(gwInnerEditStateChanged(Inner, State));
}

TEST_F(gwTextEditTest, AKeyThatChangesNothingReachesTheHostOnceMore) {
  auto* Edit = NewLookupEdit(0, {});
  Type("ab");
  std::vector<Word> Heard;
  THandler<void(TObject*, Word&, TShiftState)> Hook{
      [&](TObject*, Word& AKey, TShiftState) { Heard.push_back(AKey); }};
  Edit->SetHostKeyHook(Hook.Event<TgwEditHostKeyEvent>());
  // Left moves the caret: the edit used the key.
  Press(VK_LEFT);
  EXPECT_TRUE(Heard.empty());
  Press(VK_HOME);
  EXPECT_TRUE(Heard.empty());
  // At the start Left changes nothing: the host hears it.
  Press(VK_LEFT);
  EXPECT_EQ(Heard, std::vector<Word>{VK_LEFT});
}

TEST_F(gwTextEditTest, ATextTheItemsDoNotHoldIsAnnouncedWhenItBecomesTheValue) {
  auto* Other = NewOther();
  auto* Edit = NewLookupEdit(0, {"Apple", "Banana"});
  std::vector<String> Heard;
  THandler<void(TObject*, const TCaption&)> Announce{
      [&](TObject*, const TCaption& AText) { Heard.push_back(AText); }};
  Edit->Styled()->SetOnNewLookupDisplayText(Announce.Event<TgwNewLookupDisplayTextEvent>());
  const struct {
    const char* Typed;
    std::vector<String> Heard;
  } Cases[] = {{"Cherry", {"Cherry"}}, {"ba", {}}, {"", {}}};
  for (const auto& C : Cases) {
    Heard.clear();
    Edit->SetFocus();
    Process();
    Edit->SelectWholeText();
    Press(VK_DELETE);
    Type(C.Typed);
    Other->SetFocus();
    Process();
    EXPECT_EQ(Heard, C.Heard) << C.Typed;
  }
}

TEST_F(gwTextEditTest, TheInnerEditTakesTheLayoutsColours) {
  auto* Edit = NewLookupEdit(0, {});
  Edit->Style()->SetColor(clYellow);
  Edit->Style()->SetTextColor(clRed);
  Process();
  EXPECT_EQ(Edit->InnerTextEdit()->Color(), clYellow);
  EXPECT_EQ(Edit->InnerTextEdit()->Font()->Color(), clRed);
}

TEST_F(gwTextEditTest, AnInplaceEditorStartsAtTheTextsStartOrSelectsIt) {
  for (bool AutoSelect : {true, false}) {
    TTestInplaceHost* Host = NewHost();
    auto* Column =
        static_cast<TgwTextEditProperties*>(Host->AddColumn(TgwTextEditProperties::StaticClass()));
    Column->SetAutoSelect(AutoSelect);
    Host->SetValue(0, 0, String("value"));
    auto* Edit = dynamic_cast<TgwTextEdit*>(Host->Edit(0, 0));
    ASSERT_NE(Edit, nullptr);
    Process();
    EXPECT_EQ(Edit->Text(), "value");
    EXPECT_EQ(Edit->SelectionStart(), 0) << AutoSelect;
    EXPECT_EQ(Edit->SelectionLength(), AutoSelect ? 5 : 0) << AutoSelect;
    Host->HideEditor();
    delete Host;
  }
}

TEST_F(gwTextEditTest, AnAutoSizedEditorIsOneLineOfItsFontHigh) {
  const auto LineOf = [](TFont* AFont) {
    gwScreenCanvas()->AssignFont(AFont);
    return gwScreenCanvas()->MeasureTextHeight("Zg");
  };
  std::vector<Integer> Heights, Lines;
  for (Integer FontHeight : {-11, -24}) {
    auto* Edit = new TgwTextEdit(Form);
    Edit->Style()->Font()->SetHeight(FontHeight);
    Edit->SetParent(Form);
    Edit->SetText("Zg");
    Process();
    ASSERT_TRUE(Edit->AutoSize());
    Heights.push_back(Edit->Height());
    Lines.push_back(LineOf(Edit->Style()->VisibleFont()));
  }
  EXPECT_GT(Lines[1], Lines[0]);
  EXPECT_EQ(Heights[1] - Heights[0], Lines[1] - Lines[0]);
}

TEST_F(gwTextEditTest, KeysThatChangeTheValueWithoutTypingPassOnlyWhenItMayChange) {
  const std::initializer_list<const char*> Items = {"a", "b", "c", "d", "e",
                                                    "f", "g", "h", "i", "j"};
  struct {
    WORD Key;
    const char* Changed;
  } Cases[] = {{VK_DELETE, ""}, {VK_DOWN, "e"}, {VK_UP, "c"}, {VK_NEXT, "j"}, {VK_PRIOR, "a"}};
  for (const auto& C : Cases) {
    for (bool MayEdit : {true, false}) {
      auto* Edit = NewLookupEdit<TSteppingTextEdit>(0, Items);
      Edit->SetItemIndex(3);
      Edit->SelectRange(0, 0);
      THandler<void(TObject*, bool&)> Editing{
          [&](TObject*, bool& ACanEdit) { ACanEdit = MayEdit; }};
      Edit->SetOnEditing(Editing.Event<TgwEditEditingEvent>());
      std::vector<Word> Heard;
      THandler<void(TObject*, Word&, TShiftState)> Hook{
          [&](TObject*, Word& AKey, TShiftState) { Heard.push_back(AKey); }};
      Edit->SetHostKeyHook(Hook.Event<TgwEditHostKeyEvent>());
      Press(C.Key);
      const std::string What = "key " + std::to_string(C.Key) + (MayEdit ? " editable" : "");
      EXPECT_EQ(Edit->Text(), MayEdit ? String(C.Changed) : String("d")) << What;
      EXPECT_EQ(Edit->IsModified(), MayEdit) << What;
      // A refused key goes to the host instead.
      EXPECT_EQ(Heard.size(), MayEdit ? 0u : 1u) << What;
      delete Edit;
    }
  }
}

TEST_F(gwTextEditTest, AnEscThatRevertsEndsACloseByKeyWhoseCharacterWasLost) {
  auto* Edit = NewLookupEdit(0, {});
  ASSERT_TRUE(Edit->BeepOnEnter());
  Type("x");
  ASSERT_TRUE(Edit->IsModified());
  // A popup closed by Enter whose character never came.
  Edit->SetPopupClosedByKey(true);
  Press(VK_ESCAPE);
  EXPECT_EQ(Edit->Text(), "");
  EXPECT_FALSE(Edit->PopupClosedByKey());
  // So the next Enter reaches the platform edit, which beeps.
  const std::size_t Beeps = Headless::Beeps().size();
  Press(VK_RETURN);
  EXPECT_EQ(Headless::Beeps().size(), Beeps + 1);
  // Without a revert the Esc itself ends the close.
  Edit->SetPopupClosedByKey(true);
  Press(VK_ESCAPE);
  EXPECT_FALSE(Edit->PopupClosedByKey());
}

TEST_F(gwTextEditTest, AKeyThatActivatesTheEditorReplacesTheTextAndKeepsTheCaretAfterIt) {
  for (bool AutoSelect : {true, false}) {
    auto* Other = NewOther();
    auto* Edit = NewLookupEdit(0, {});
    Edit->Styled()->SetAutoSelect(AutoSelect);
    Edit->SetText("abc");
    Other->SetFocus();
    Process();
    std::unique_ptr<TgwCustomEditData> Data;
    Edit->ActivateWithKey(U'y', Data);
    Process();
    TgwCustomInnerTextEdit* Inner = Edit->InnerTextEdit();
    EXPECT_EQ(GetFocus(), Inner->Handle()) << AutoSelect;
    // Selected on activation with AutoSelect, else the caret at the start.
    EXPECT_EQ(Edit->Text(), AutoSelect ? "y" : "yabc") << AutoSelect;
    const Integer After = 1;
    EXPECT_EQ(Edit->SelectionStart(), After) << AutoSelect;
    EXPECT_EQ(Edit->SelectionLength(), 0) << AutoSelect;
    // The caret is shown behind the typed character.
    POINT Caret{};
    ASSERT_TRUE(GetCaretPos(&Caret));
    const LRESULT Last = SendMessage(Inner->Handle(), EM_POSFROMCHAR, WPARAM(After - 1), 0);
    EXPECT_GT(Caret.X, SHORT(LOWORD(Last))) << AutoSelect;
    EXPECT_FALSE(Edit->IsInnerHooked());
    delete Edit;
    delete Other;
  }
}

TEST_F(gwTextEditTest, TheInnerEditNeitherErasesNorFramesItself) {
  auto* Edit = NewLookupEdit(0, {});
  Edit->SetText("text");
  Process();
  HWND Inner = Edit->InnerTextEdit()->Handle();
  HDC DC = GetWindowDC(Inner);
  const RECT Mark{0, 0, 4, 4};
  FillRect(DC, &Mark, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(SendMessage(Inner, TWMEraseBkgnd::Make(DC)), 1);
  EXPECT_EQ(SendMessage(Inner, WM_NCPAINT, 1, 0), 0);
  ReleaseDC(Inner, DC);
  EXPECT_EQ(Headless::WindowPixel(Inner, 1, 1) & 0xFFFFFF, 0u);
}

TEST_F(gwTextEditTest, PastingByKeyGoesThroughTheEditorsRules) {
  struct {
    Integer Style;
    const char* Clip;
    WORD Modifier, Key;
    const char* Text;
  } Cases[] = {
      // A list-bound text takes only an item.
      {1, "Pear", VK_CONTROL, 'V', ""},
      {1, "Banana", VK_CONTROL, 'V', "Banana"},
      {1, "Pear", VK_SHIFT, VK_INSERT, ""},
      {1, "Apple", VK_SHIFT, VK_INSERT, "Apple"},
      // Free text is cut to MaxLength.
      {0, "Watermelon", VK_CONTROL, 'V', "Water"},
  };
  for (const auto& C : Cases) {
    auto* Edit = NewLookupEdit(C.Style);
    if (C.Style == 0) Edit->Styled()->SetMaxLength(5);
    Process();
    Clipboard()->SetAsText(C.Clip);
    PressWith(C.Modifier, C.Key);
    EXPECT_EQ(Edit->Text(), C.Text) << C.Style << " " << C.Clip << " " << C.Key;
    delete Edit;
  }
  // Cut by Shift+Delete and Ctrl+X goes through the editor too: a read-only
  // edit copies.
  auto* Edit = NewLookupEdit(0, {});
  Type("hello");
  for (WORD Modifier : {VK_CONTROL, VK_SHIFT}) {
    Edit->InnerTextEdit()->SetReadOnly(true);
    Edit->SelectRange(0, 2);
    Clipboard()->SetAsText("before");
    PressWith(Modifier, Modifier == VK_CONTROL ? WORD('X') : WORD(VK_DELETE));
    EXPECT_EQ(Clipboard()->AsText(), "he") << Modifier;
    EXPECT_EQ(Edit->Text(), "hello") << Modifier;
  }
}

namespace {
// Records what its inner edit offers it before the edit's default handling.
class TPreviewingTextEdit : public TStyledTextEdit {
  GW_CLASS(TPreviewingTextEdit, TStyledTextEdit)

public:
  using TStyledTextEdit::TStyledTextEdit;
  bool PreviewInnerMessage(TMessage& Message) override {
    Previewed.push_back(Message.Msg);
    return TStyledTextEdit::PreviewInnerMessage(Message);
  }
  std::vector<UINT> Previewed;
};
} // namespace

GW_DEFINE_CLASS(TPreviewingTextEdit) {}

// The inner edit stays where the editor put it while its bounds are locked;
// an unlock more than the locks does not let a later lock go.
TEST_F(gwTextEditTest, TheInnerEditMovesOnlyWhileItsBoundsAreFree) {
  auto* Edit = NewLookupEdit(0, {});
  TgwCustomInnerTextEdit* Inner = Edit->InnerTextEdit();
  const TRect Placed = Inner->BoundsRect();
  const struct {
    Integer Locks, Unlocks;
    bool Moves;
  } Cases[] = {{1, 0, false}, {2, 1, false}, {2, 2, true}, {0, 3, true}, {1, 0, false}};
  for (const auto& C : Cases) {
    for (Integer I = 0; I < C.Locks; ++I)
      Inner->LockBounds(true);
    for (Integer I = 0; I < C.Unlocks; ++I)
      Inner->LockBounds(false);
    Inner->SetBounds(Placed.Left + 1, Placed.Top, Placed.Width() - 2, Placed.Height());
    const TRect Now = Inner->BoundsRect();
    EXPECT_EQ(Now != Placed, C.Moves) << C.Locks << " " << C.Unlocks;
    Inner->LockBounds(false);
    Inner->LockBounds(false);
    Inner->SetBounds(Placed.Left, Placed.Top, Placed.Width(), Placed.Height());
    ASSERT_EQ(Inner->BoundsRect(), Placed);
  }
}

// The inner edit can take the focus exactly when its editor can, the
// editor's form included.
TEST_F(gwTextEditTest, TheInnerEditIsFocusableAsItsEditor) {
  auto* Edit = NewLookupEdit(0, {});
  TgwCustomInnerTextEdit* Inner = Edit->InnerTextEdit();
  const struct {
    const char* Name;
    std::function<void(bool)> Set;
  } Cases[] = {
      {"editor disabled", [&](bool On) { Edit->SetEnabled(!On); }},
      {"editor hidden", [&](bool On) { Edit->SetVisible(!On); }},
      {"form disabled", [&](bool On) { Form->SetEnabled(!On); }},
  };
  EXPECT_TRUE(Inner->CanFocus());
  for (const auto& C : Cases) {
    C.Set(true);
    EXPECT_FALSE(Inner->CanFocus()) << C.Name;
    EXPECT_EQ(Inner->CanFocus(), Edit->CanFocusWithForm()) << C.Name;
    C.Set(false);
    EXPECT_TRUE(Inner->CanFocus()) << C.Name;
  }
}

// Clicks, Tab and another control's click: the editor hears its inner
// edit's focus come and go.
TEST_F(gwTextEditTest, TheInnerEditsFocusReachesTheEditor) {
  auto* Other = NewOther();
  auto* Edit = NewEdit<TStyledTextEdit>();
  Process();
  Other->SetFocus();
  Process();
  std::vector<bool> Seen;
  THandler<void(TObject*)> Changed{[&](TObject*) { Seen.push_back(Edit->Focused()); }};
  Edit->SetOnFocusChanged(Changed.Event<TNotifyEvent>());
  Click(Edit->InnerTextEdit(), 5, 5);
  Process();
  ASSERT_TRUE(Edit->InnerTextEdit()->Focused());
  EXPECT_EQ(Seen, std::vector<bool>{true});
  Seen.clear();
  Click(Other, 5, 5);
  Process();
  EXPECT_EQ(Seen, std::vector<bool>{false});
  Seen.clear();
  Press(VK_TAB);
  ASSERT_TRUE(Edit->Focused());
  ASSERT_FALSE(Seen.empty());
  EXPECT_TRUE(Seen.back());
}

// An exit handler that frees its editor as the focus leaves by a click or
// by Tab: the editor's own exit steps stop there.
TEST_F(gwTextEditTest, AnEditorFreedByItsExitHandlerIsLeftAlone) {
  for (bool ByTab : {false, true}) {
    TEdit* Other = NewOther();
    auto* Edit = NewLookupEdit(0);
    TWeakRef<TgwCustomTextEdit> Alive(Edit);
    THandler<void(TObject*)> Free{[&](TObject*) { delete Alive.Get(); }};
    Edit->SetOnExit(Free.Event<TNotifyEvent>());
    Type("ap");
    if (ByTab)
      Press(VK_TAB);
    else
      Click(Other, 5, 5);
    Process();
    EXPECT_FALSE(Alive) << ByTab;
    EXPECT_TRUE(Other->Focused()) << ByTab;
    delete Other;
  }
}

// The host's enter handler frees the host, and its in-place editor with it,
// while an activation moves the focus into the editor's inner edit.
TEST_F(gwTextEditTest, AHostFreedByItsEnterHandlerWhileActivatingAnEditor) {
  const struct {
    const char* Name;
    std::function<void(TTestInplaceHost*)> Activate;
  } Cases[] = {
      {"plain", [](TTestInplaceHost* Host) { Host->Edit(0, 0); }},
      {"by key", [](TTestInplaceHost* Host) { Host->EditWithKey(0, 0, U'b'); }},
      {"by mouse", [](TTestInplaceHost* Host) { Host->EditWithMouse(0, 0, {ssLeft}, 5, 5); }},
  };
  for (const auto& C : Cases) {
    TEdit* Other = NewOther();
    TTestInplaceHost* Host = NewHost();
    Host->AddColumn(TgwTextEditProperties::StaticClass());
    Other->SetFocus();
    Process();
    TWeakRef<TTestInplaceHost> Alive(Host);
    THandler<void(TObject*)> Free{[&](TObject*) { delete Alive.Get(); }};
    Host->SetOnEnter(Free.Event<TNotifyEvent>());
    C.Activate(Host);
    Process();
    EXPECT_FALSE(Alive) << C.Name;
    delete Other;
  }
}

// The value-changed handler frees the host while Down makes the host hide
// its editor: the validation that wrote the value stops there.
TEST_F(gwTextEditTest, AHostFreedByTheValueChangedHandlerWhileItHidesItsEditor) {
  for (TClass Kind : {TgwTextEditProperties::StaticClass(), TgwMaskEditProperties::StaticClass()}) {
    TTestInplaceHost* Host = NewHost();
    Host->AddColumn(Kind);
    TWeakRef<TTestInplaceHost> Alive(Host);
    THandler<void(TObject*)> Free{[&](TObject*) { delete Alive.Get(); }};
    TgwCustomEdit* Edit = Host->Edit(0, 0);
    Process();
    Type("a");
    Edit->Properties()->SetOnEditValueChanged(Free.Event<TNotifyEvent>());
    Press(VK_DOWN);
    EXPECT_FALSE(Alive) << Kind->ClassName();
  }
}

// A right click on the text shows the editor's menu, or the edit's own
// without one; the editor's menu shortcuts work while typing.
TEST_F(gwTextEditTest, TheEditorsMenuComesBeforeTheInnerEditsOwn) {
  auto* Edit = NewLookupEdit<TPreviewingTextEdit>(0, {});
  auto* Menu = new TPopupMenu(Form);
  auto* Item = new TMenuItem(Menu);
  Item->SetCaption("Mark");
  Item->SetShortCut(ShortCut('K', TShiftState{ssCtrl}));
  Integer Clicks = 0;
  THandler<void(TObject*)> Clicked{[&](TObject*) { ++Clicks; }};
  Item->SetOnClick(Clicked.Event<TNotifyEvent>());
  Menu->Items()->Add(Item);
  for (bool WithMenu : {true, false}) {
    Edit->SetPopupMenuComponent(WithMenu ? Menu : nullptr);
    ClearPopupCalls();
    ScriptPopupChoice(TPopupChoice());
    const TPoint P = At(Edit->InnerTextEdit(), 5, 5);
    Headless::Click(P.X, P.Y, 1);
    Process();
    ASSERT_EQ(PopupCalls().size(), 1u) << WithMenu;
    EXPECT_EQ(PopupCalls()[0].Menu == Menu, WithMenu);
    EXPECT_NE(std::find(Edit->Previewed.begin(), Edit->Previewed.end(), WM_CONTEXTMENU),
              Edit->Previewed.end());
  }
  ClearPopupCalls();
  Edit->SetPopupMenuComponent(Menu);
  Type("ab");
  PressWith(VK_CONTROL, 'K');
  EXPECT_EQ(Clicks, 1);
  EXPECT_EQ(Edit->Text(), "ab");
}

// An IME composition reaches the edit only while the editor may change.
TEST_F(gwTextEditTest, ACompositionReachesTheEditOnlyWhileTheEditorMayChange) {
  for (bool ReadOnly : {false, true}) {
    auto* Edit = NewLookupEdit<TPreviewingTextEdit>(0, {});
    Edit->Styled()->SetReadOnly(ReadOnly);
    Process();
    Edit->Previewed.clear();
    Headless::TypeImeText("ж");
    Process();
    const bool Composed = std::find(Edit->Previewed.begin(), Edit->Previewed.end(),
                                    WM_IME_COMPOSITION) != Edit->Previewed.end();
    EXPECT_EQ(Composed, !ReadOnly);
    EXPECT_EQ(Edit->Text(), ReadOnly ? "" : "ж");
    delete Edit;
  }
}

// In automatic drag mode a press on the text drags the editor itself and
// leaves the caret; in manual mode the press moves the caret.
TEST_F(gwTextEditTest, APressOnTheTextDragsTheEditorInAutomaticMode) {
  auto* Other = NewOther();
  struct TDrops {
    Integer Starts = 0;
    TObject* Source = nullptr;
    void Start(TObject*, TDragObject*&) { ++Starts; }
    void Over(TObject*, TObject*, Integer, Integer, TDragState, bool& Accept) { Accept = true; }
    void Drop(TObject*, TObject* ASource, Integer, Integer) { Source = ASource; }
  };
  for (TDragMode Mode : {dmAutomatic, dmManual}) {
    auto* Edit = NewLookupEdit(0, {});
    Type("hello");
    TDrops Drops;
    Edit->SetDragMode(Mode);
    Edit->SetOnStartDrag(TStartDragEvent(&Drops, &TDrops::Start));
    Other->SetOnDragOver(TDragOverEvent(&Drops, &TDrops::Over));
    Other->SetOnDragDrop(TDragDropEvent(&Drops, &TDrops::Drop));
    MoveTo(Edit->InnerTextEdit(), 1, 3);
    Headless::PressMouse();
    Process();
    MoveTo(Other, 20, 5);
    MoveTo(Other, 25, 8);
    Headless::ReleaseMouse();
    Process();
    const bool Automatic = Mode == dmAutomatic;
    EXPECT_EQ(Drops.Starts, Automatic ? 1 : 0) << Automatic;
    EXPECT_EQ(Drops.Source, Automatic ? static_cast<TObject*>(Edit) : nullptr) << Automatic;
    EXPECT_EQ(Edit->InnerTextEdit()->SelStart(), Automatic ? 5 : 0) << Automatic;
    EXPECT_FALSE(Edit->Dragging());
    delete Edit;
  }
}

// The mouse on the text is the editor's too: its events hear the press and
// the release at the same place in its own coordinates, and its clicks; a
// drag over the text is offered to the editor and dropped on it.
TEST_F(gwTextEditTest, TheMouseOnTheTextReachesTheEditor) {
  auto* Edit = NewLookupEdit(0, {});
  TgwCustomInnerTextEdit* Inner = Edit->InnerTextEdit();
  std::vector<String> Heard;
  auto Place = [](Integer X, Integer Y) { return IntToStr(X) + "," + IntToStr(Y); };
  THandler<void(TObject*, TMouseButton, TShiftState, Integer, Integer)> Down{
      [&](TObject*, TMouseButton, TShiftState, Integer X, Integer Y) {
        Heard.push_back("down " + Place(X, Y));
      }};
  THandler<void(TObject*, TMouseButton, TShiftState, Integer, Integer)> Up{
      [&](TObject*, TMouseButton, TShiftState, Integer X, Integer Y) {
        Heard.push_back("up " + Place(X, Y));
      }};
  THandler<void(TObject*)> Clicked{[&](TObject*) { Heard.push_back("click"); }};
  THandler<void(TObject*)> Doubled{[&](TObject*) { Heard.push_back("double"); }};
  Edit->SetOnMouseDown(Down.Event<TMouseEvent>());
  Edit->SetOnMouseUp(Up.Event<TMouseEvent>());
  Edit->SetOnClick(Clicked.Event<TNotifyEvent>());
  Edit->SetOnDblClick(Doubled.Event<TNotifyEvent>());
  const String OnText = Place(Inner->Left() + 3, Inner->Top() + 4);
  Click(Inner, 3, 4);
  Process();
  // The platform's order: the click before the release.
  EXPECT_EQ(Heard, (std::vector<String>{"down " + OnText, "click", "up " + OnText}));
  Heard.clear();
  const TPoint P = At(Inner, 3, 4);
  Headless::DoubleClick(P.X, P.Y);
  Process();
  EXPECT_EQ(std::count(Heard.begin(), Heard.end(), "double"), 1);

  auto* Other = NewOther();
  Other->SetDragMode(dmAutomatic);
  TObject* Dropped = nullptr;
  String DroppedAt;
  THandler<void(TObject*, TObject*, Integer, Integer, TDragState, bool&)> Over{
      [&](TObject*, TObject*, Integer, Integer, TDragState, bool& Accept) { Accept = true; }};
  THandler<void(TObject*, TObject*, Integer, Integer)> Drop{
      [&](TObject*, TObject* Source, Integer X, Integer Y) {
        Dropped = Source;
        DroppedAt = Place(X, Y);
      }};
  Edit->SetOnDragOver(Over.Event<TDragOverEvent>());
  Edit->SetOnDragDrop(Drop.Event<TDragDropEvent>());
  MoveTo(Other, 5, 5);
  Headless::PressMouse();
  Process();
  MoveTo(Inner, 6, 3);
  MoveTo(Inner, 7, 4);
  Headless::ReleaseMouse();
  Process();
  EXPECT_EQ(Dropped, static_cast<TObject*>(Other));
  EXPECT_EQ(DroppedAt, Place(Inner->Left() + 7, Inner->Top() + 4));
}

// The editor is hot while the pointer is over its text, and not once the
// pointer has left the text for another control: its ultra-flat frame shows it.
TEST_F(gwTextEditTest, ThePointerOverTheTextMakesTheEditorHot) {
  auto* Edit = NewEdit<TStyledTextEdit>();
  auto* Other = NewOther();
  Edit->Style()->SetBorderStyle(cbsUltraFlat);
  Process();
  TgwCustomInnerTextEdit* Inner = Edit->InnerTextEdit();
  auto Hot = [&] { return (Edit->ViewInfo()->ContainerState & gwcsfHot) != 0; };
  auto Frame = [&] { return Pixel(Edit, 1, 10); };
  MoveTo(Other, 5, 5);
  Process();
  EXPECT_FALSE(Hot());
  EXPECT_EQ(Frame(), ColorToRGB(clBtnShadow));
  MoveTo(Inner, 5, 5);
  Process();
  EXPECT_TRUE(Hot());
  EXPECT_EQ(Frame(), ColorToRGB(gwHotTrackColor(false)));
  MoveTo(Inner, 8, 6);
  MoveTo(Other, 5, 5);
  Process();
  EXPECT_FALSE(Hot());
  EXPECT_EQ(Frame(), ColorToRGB(clBtnShadow));
}
