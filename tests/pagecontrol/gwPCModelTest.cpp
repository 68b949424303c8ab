// The tab control's model: selection and its events, the tab list and the
// visible list, change kinds, Selected under single- and multi-selecting
// painters, options, the errors with their texts, and the stored page
// rectangle of form descriptions.

#include "gwPCTestSupport.h"
#include "pagecontrol/gwPCCustomPainter.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/FormText.h"
#include "platform/classes/TypInfo.h"

namespace {

class gwPCModelTest : public gwPCTest {
protected:
  void SetUp() override {
    gwPCTest::SetUp();
    RegisterTestPainters();
  }
  TCountingTabControl* NewCounting(std::initializer_list<const char*> Captions,
                                   TgwPCStyleID Style = 0) {
    auto* Tabs = NewChild<TCountingTabControl>(Form, {10, 10, 310, 210});
    if (Style) Tabs->SetStyle(Style);
    for (const char* Caption : Captions)
      Tabs->Tabs()->Add(Caption);
    Headless::ProcessMessages();
    Tabs->Events.clear();
    Tabs->Relayouts = 0;
    Tabs->Paints = 0;
    return Tabs;
  }
};

// The text of the exception Action raises (empty when none).
template <class F> String RaisedText(F Action) {
  try {
    Action();
  } catch (const Exception& E) {
    return E.Message();
  }
  return String();
}

TEST_F(gwPCModelTest, SelectionFollowsTheProtocol) {
  auto* Tabs = NewChild<TCountingTabControl>(Form, {10, 10, 310, 210});
  Tabs->Tabs()->Add("First");
  EXPECT_EQ(Tabs->TabIndex(), 0) << "the first tab is selected";
  Tabs->Tabs()->Add("Second");
  Tabs->Tabs()->Add("Third");
  EXPECT_TRUE(Tabs->Events.empty()) << "without OnChanging or OnChange";

  struct TCase {
    const char* What;
    Integer Value;
    bool Allow;
    Integer Expected;
    std::vector<String> Events;
  };
  const TCase Cases[] = {
      {"another tab", 2, true, 2, {"changing 0", "change 2"}},
      {"the same tab: nothing", 2, true, 2, {}},
      {"the tab count: ignored", 3, true, 2, {}},
      {"below -1: ignored", -2, true, 2, {}},
      {"vetoed: kept, no OnChange", 1, false, 2, {"changing 2"}},
      {"-1 deselects once allowed", -1, true, -1, {"changing 2", "change -1"}},
      {"back", 1, true, 1, {"changing -1", "change 1"}},
  };
  for (const TCase& Case : Cases) {
    Tabs->Events.clear();
    Tabs->AllowChange = Case.Allow;
    Tabs->SetTabIndex(Case.Value);
    EXPECT_EQ(Tabs->TabIndex(), Case.Expected) << Case.What;
    EXPECT_EQ(Tabs->Events, Case.Events) << Case.What;
  }
  EXPECT_EQ(Tabs->MainTab(), 1);
  EXPECT_TRUE(Tabs->VisibleTab(1)->IsMain());

  // Locked, and at design time, neither event fires.
  Tabs->Events.clear();
  Tabs->LockChangeEvents();
  Tabs->SetTabIndex(0);
  Tabs->UnlockChangeEvents();
  Tabs->UnlockChangeEvents(); // at 0: ignored
  Tabs->SetDesigning(true);
  Tabs->SetTabIndex(2);
  Tabs->SetDesigning(false);
  EXPECT_TRUE(Tabs->Events.empty());
  EXPECT_EQ(Tabs->TabIndex(), 2);
  Tabs->SetTabIndex(1);
  EXPECT_EQ(Tabs->Events, (std::vector<String>{"changing 2", "change 1"}));
}

// The main tab stays the selected tab's when tabs come and go before it.
TEST_F(gwPCModelTest, TabsListKeepsIndexesAndTheSelection) {
  auto* Tabs = NewCounting({"A", "B", "C", "D"});
  Tabs->SetTabIndex(2);
  TgwTabs* List = Tabs->Tabs();
  EXPECT_EQ(List->GetTab(3)->ImageIndex(), -1) << "no images: none shown";
  EXPECT_EQ(List->GetTab(3)->OwnImageIndex(), 3) << "a new tab's image is its index";
  List->Insert(0, "Z");
  EXPECT_EQ(List->GetTab(4)->OwnImageIndex(), 3) << "kept when a tab goes before it";
  EXPECT_EQ(List->GetTab(4)->Index(), 4);
  EXPECT_EQ(List->Strings(0), "Z");

  List->Move(4, 1); // "D" to the second place
  EXPECT_EQ(List->Text(), "Z\r\nD\r\nA\r\nB\r\nC\r\n");
  for (Integer I = 0; I < List->Count(); ++I)
    EXPECT_EQ(List->GetTab(I)->Index(), I);

  // Freeing a tab removes it; a deleted one goes too.
  delete List->GetTab(1);
  EXPECT_EQ(List->Text(), "Z\r\nA\r\nB\r\nC\r\n");
  List->Delete(0);
  EXPECT_EQ(List->Text(), "A\r\nB\r\nC\r\n");
  EXPECT_EQ(Tabs->VisibleTabCount(), 3);
  Tabs->SetTabIndex(2);
  List->Delete(2);
  EXPECT_EQ(Tabs->TabIndex(), 1) << "past the end: the last tab";

  // Hidden tabs leave the visible list; its order is the tabs' order.
  List->Add("D");
  List->GetTab(1)->SetVisible(false);
  EXPECT_EQ(Tabs->VisibleTabCount(), 2);
  EXPECT_EQ(Tabs->VisibleTab(1)->Caption(), "D");
  EXPECT_EQ(List->GetTab(1)->VisibleIndex(), -1);
  EXPECT_FALSE(List->GetTab(1)->HasVisibleRect());
  List->GetTab(1)->SetVisible(true);
  EXPECT_EQ(Tabs->VisibleTab(1)->Caption(), "B");

  List->Clear();
  EXPECT_EQ(Tabs->VisibleTabCount(), 0);
  EXPECT_EQ(Tabs->TabIndex(), -1);
  EXPECT_EQ(Tabs->CalculateTabsExtent(), 0);
}

TEST_F(gwPCModelTest, BadInputRaisesTheTextsAndChangesNothing) {
  auto* Tabs = NewCounting({"A", "B", "C"});
  TgwTabs* List = Tabs->Tabs();
  struct TCase {
    const char* What;
    std::function<void()> Action;
    String Text;
  };
  const TCase Cases[] = {
      {"Get", [&] { (void)List->Strings(5); }, "TgwTabs.Get: Tab's index (5) out of bounds"},
      {"GetTab", [&] { List->GetTab(-1); }, "TgwTabs.GetTab: Tab's index (-1) out of bounds"},
      {"Delete", [&] { List->Delete(3); }, "TgwTabs.Delete: Tab's index (3) out of bounds"},
      {"Insert", [&] { List->Insert(4, "X"); }, "TgwTabs.Insert: Tab's index (4) out of bounds"},
      {"Put", [&] { List->SetStrings(3, "X"); }, "TgwTabs.GetTab: Tab's index (3) out of bounds"},
      {"GetVisibleTab", [&] { List->GetVisibleTab(3); },
       "TgwTabs.GetVisibleTab: TabVisibleIndex (3) must be between 0 and 3"},
      {"visible list", [&] { Tabs->VisibleTabs()->GetTab(-1); },
       "TgwVisibleTabList.GetTab: TabVisibleIndex (-1) must be between 0 and 2"},
  };
  for (const TCase& Case : Cases) {
    EXPECT_EQ(RaisedText(Case.Action), Case.Text) << Case.What;
    EXPECT_EQ(List->Text(), "A\r\nB\r\nC\r\n") << Case.What;
    EXPECT_EQ(Tabs->TabIndex(), 0) << Case.What;
  }
  for (Integer I = 0; I < 3; ++I)
    List->GetTab(I)->SetVisible(false);
  EXPECT_EQ(RaisedText([&] { Tabs->VisibleTabs()->GetTab(0); }),
            "TgwVisibleTabList.GetTab: There are no visible tabs");
  List->Clear();
  EXPECT_EQ(RaisedText([&] { Tabs->CalculateTabNormalSizes(); }),
            "TgwCustomTabControl.CalculateTabNormalSizes: Tabs.Count = 0");

  // Values a setter does not take are ignored.
  Tabs->SetImageBorder(3);
  Tabs->SetImageBorder(-1);
  EXPECT_EQ(Tabs->ImageBorder(), 3);
  Tabs->SetStyle(4);
  Tabs->SetStyle(12345);
  EXPECT_EQ(Tabs->Style(), 0);
  EXPECT_EQ(Tabs->Painter()->GetStyleName(), "Tabs");
  Tabs->SetMaxRotatedTabWidth(-5);
  EXPECT_EQ(Tabs->MaxRotatedTabWidth(), 0);
  Tabs->SetMaxRotatedTabWidth(10);
  EXPECT_EQ(Tabs->MaxRotatedTabWidth(), 42) << "raised to the painter's minimum tab width";
}

// Kind 7 relayouts; the others ask the painter to repaint the one tab.
TEST_F(gwPCModelTest, TabChangesRelayoutOrRepaintOneTab) {
  auto* Tabs = NewCounting({"One", "Two", "Three"}, 102);
  TgwTab* Tab = Tabs->Tabs()->GetTab(1);
  struct TCase {
    const char* What;
    std::function<void()> Change;
    bool Relayout;
    std::vector<TRecordingTestPainter::TRepaint> Repaints;
  };
  const TCase Cases[] = {
      {"colour", [&] { Tab->SetColor(clRed); }, false, {{1, tckColor}}},
      {"same colour: nothing", [&] { Tab->SetColor(clRed); }, false, {}},
      {"disabled", [&] { Tab->SetEnabled(false); }, false, {{1, tckEnabled}}},
      {"highlighted", [&] { Tab->SetHighlighted(true); }, false, {{1, tckHighlighted}}},
      {"a caption of the same width", [&] { Tab->SetCaption("Owt"); }, false, {{1, tckContent}}},
      {"a longer caption", [&] { Tab->SetCaption("A much longer caption"); }, true, {}},
      {"an image", [&] { Tab->SetImageIndex(4); }, true, {}},
      {"hidden", [&] { Tab->SetVisible(false); }, true, {}},
      {"shown", [&] { Tab->SetVisible(true); }, true, {}},
      {"selected (the main tab)",
       [&] { Tabs->Tabs()->GetTab(0)->SetSelected(true); },
       false,
       {{0, tckSelected}}},
      {"a new main tab: Selected cleared, both repainted",
       [&] { Tabs->SetTabIndex(2); },
       true,
       {{0, tckSelected}, {0, tckMain}, {2, tckMain}}},
  };
  for (const TCase& Case : Cases) {
    Tabs->Relayouts = 0;
    Tabs->Recorder()->Repaints.clear();
    Case.Change();
    EXPECT_EQ(Tabs->Relayouts > 0, Case.Relayout) << Case.What;
    EXPECT_EQ(Tabs->Recorder()->Repaints, Case.Repaints) << Case.What;
  }
}

// Only the TabIndex tab takes Selected under a tab-like painter; a
// multi-selecting one turns MultiSelect on at the second selection.
TEST_F(gwPCModelTest, SelectedDependsOnThePaintersMultiSelection) {
  auto* Tabs = NewCounting({"A", "B", "C"});
  TgwTabs* List = Tabs->Tabs();
  List->GetTab(1)->SetSelected(true);
  EXPECT_FALSE(List->GetTab(1)->Selected()) << "not the TabIndex tab";
  List->GetTab(0)->SetSelected(true);
  EXPECT_TRUE(List->GetTab(0)->Selected());
  Tabs->SetTabIndex(1);
  EXPECT_FALSE(List->GetTab(0)->Selected()) << "a new selection clears Selected";

  Tabs->SetStyle(101);
  EXPECT_EQ(Tabs->Painter()->GetStyleName(), "Multi");
  List->GetTab(0)->SetSelected(true);
  EXPECT_FALSE(Tabs->MultiSelect()) << "the first selected tab";
  List->GetTab(2)->SetSelected(true);
  EXPECT_TRUE(Tabs->MultiSelect());
  EXPECT_TRUE(List->GetTab(0)->Selected() && List->GetTab(2)->Selected());
}

TEST_F(gwPCModelTest, OptionsRelayoutRepaintOrDoNothing) {
  auto* Tabs = NewCounting({"A", "B"});
  struct TCase {
    TgwPCOption Option;
    bool Relayout, Repaint;
  };
  const TCase Cases[] = {
      {pcoSort, false, false},
      {pcoRedrawOnResize, false, false},
      {pcoUsePageColorForTab, false, true},
      {pcoCloseButton, true, true},
      {pcoTopToBottomText, true, true},
      {pcoNoArrows, true, true},
  };
  for (const TCase& Case : Cases) {
    Tabs->Relayouts = 0;
    Tabs->Paints = 0;
    Tabs->SetOptions(Tabs->Options() + TgwPCOptions{Case.Option});
    Headless::ProcessMessages();
    EXPECT_EQ(Tabs->Relayouts > 0, Case.Relayout) << Case.Option;
    EXPECT_EQ(Tabs->Paints > 0, Case.Repaint) << Case.Option;
  }
}

TEST_F(gwPCModelTest, RotateNeedsAPainterThatRotates) {
  auto* Tabs = NewCounting({"A", "B"});
  Tabs->SetRotate(true);
  Tabs->SetStyle(101); // cannot rotate: Rotate goes off
  EXPECT_FALSE(Tabs->Rotate());
  EXPECT_EQ(RaisedText([&] { Tabs->SetRotate(true); }),
            "Multi style does not support rotation of tabs");
  EXPECT_FALSE(Tabs->Rotate());
  Tabs->SetRotate(false); // allowed
}

// ---- Form descriptions ----

// Notes the rectangle its parent lays children in when it joins it.
class TProbePanel : public TTestPanel {
  GW_CLASS(TProbePanel, TTestPanel)

public:
  using TTestPanel::TTestPanel;
  TRect ParentAreaWhenJoining;
  void SetParent(TWinControl* AParent) override {
    if (AParent) AParent->AdjustClientRect(ParentAreaWhenJoining);
    TTestPanel::SetParent(AParent);
  }
};

GW_DEFINE_CLASS(TProbePanel) {}

class TTabsForm : public TForm {
  GW_CLASS(TTabsForm, TForm)

public:
  TTabsForm(TComponent* AOwner, const String& Text) : TForm(AOwner) { ReadDescription(Text); }
  TgwTabControl* Tabs = nullptr;
  TProbePanel* Panel = nullptr;
  Integer Changes = 0;
  void TabsChange(TObject*) { ++Changes; }
};

GW_DEFINE_CLASS(TTabsForm) {
  Class.Property("Tabs", &TTabsForm::Tabs, &TTabsForm::Tabs).Stored(false);
  Class.Property("Panel", &TTabsForm::Panel, &TTabsForm::Panel).Stored(false);
  Class.Method("TabsChange", &TTabsForm::TabsChange);
}

String Description(const String& StoredRect) {
  return R"(object TabsForm: TTabsForm
  Left = 100
  Top = 100
  ClientWidth = 400
  ClientHeight = 300
  object Tabs: TgwTabControl
    Left = 10
    Top = 10
    Width = 300
    Height = 200
)" + StoredRect +
         R"(    TabIndex = 2
    Tabs.Strings = (
      'One'
      'Two'
      'Three')
    OnChange = TabsChange
    object Panel: TProbePanel
      Left = 0
      Top = 0
      Width = 10
      Height = 10
      Align = alClient
    end
  end
end
)";
}

class gwPCFormTest : public gwPCModelTest {
protected:
  void SetUp() override {
    gwPCModelTest::SetUp();
    RegisterClasses({TTabsForm::StaticClass(), TProbePanel::StaticClass()});
  }
  void TearDown() override {
    UnRegisterClasses({TTabsForm::StaticClass(), TProbePanel::StaticClass()});
    gwPCModelTest::TearDown();
  }
};

TEST_F(gwPCFormTest, DescriptionsLoadTabsSelectionAndPage) {
  auto Form = std::make_unique<TTabsForm>(Application, Description(""));
  ASSERT_NE(Form->Tabs, nullptr);
  TgwTabControl* Tabs = Form->Tabs;
  EXPECT_EQ(Tabs->Tabs()->Count(), 3);
  EXPECT_EQ(Tabs->TabIndex(), 2);
  EXPECT_EQ(Form->Changes, 0) << "loading fires no change";
  EXPECT_EQ(Tabs->MainTab(), 2);
  // The child takes the page area once the tabs are laid out.
  const TRect Page = Tabs->CalculatePageAreaRect();
  EXPECT_EQ(Form->Panel->BoundsRect(), Page);
  EXPECT_GT(Page.Top, 20);
}

// The four integers are written by the storage rule and read back; while
// loading, children take the stored rectangle, else 0, 0, Width, Height.
TEST_F(gwPCFormTest, StoredPageRectangleRoundTrips) {
  auto Form = std::make_unique<TTabsForm>(Application, Description(""));
  const String Text = WriteComponentToText(Form->Tabs);
  const TRect Page = Form->Tabs->CalculatePageAreaRect();
  for (const char* Name :
       {"ClientRectBottom", "ClientRectLeft", "ClientRectRight", "ClientRectTop"})
    EXPECT_NE(Text.find(Name), String::npos) << Name;
  EXPECT_NE(Text.find("ClientRectTop = " + std::to_string(Page.Top)), String::npos) << Text;
  EXPECT_LT(Text.find("ClientRectBottom"), Text.find("ClientRectLeft")) << "in this order";
  EXPECT_LT(Text.find("ClientRectRight"), Text.find("ClientRectTop"));

  // Bottom and Left are left out at 0; Right and Top always written (a
  // control too small for its frame has its page at 0, 0).
  TgwTabControl Empty(nullptr);
  Empty.SetBounds(0, 0, 2, 0);
  const String EmptyText = WriteComponentToText(&Empty);
  EXPECT_EQ(Empty.CalculatePageAreaRect(), (TRect{0, 0, 2, 0}));
  EXPECT_NE(EmptyText.find("ClientRectRight = 2"), String::npos) << EmptyText;
  EXPECT_NE(EmptyText.find("ClientRectTop = 0"), String::npos);
  EXPECT_EQ(EmptyText.find("ClientRectBottom"), String::npos);

  // Without a stored rectangle children join against the whole control.
  EXPECT_EQ(Form->Panel->ParentAreaWhenJoining, (TRect{0, 0, 300, 200}));
  EXPECT_EQ(EmptyText.find("ClientRectLeft"), String::npos) << EmptyText;
  // A stored one is used while loading; afterwards the page counts again.
  Form.reset();
  auto Stored = std::make_unique<TTabsForm>(
      Application, Description("    ClientRectBottom = 150\n    ClientRectLeft = 7\n"
                               "    ClientRectRight = 200\n    ClientRectTop = 40\n"));
  EXPECT_EQ(Stored->Panel->ParentAreaWhenJoining, (TRect{7, 40, 200, 150}));
  EXPECT_EQ(Stored->Tabs->CalculatePageAreaRect(), Page);
  EXPECT_EQ(Stored->Panel->BoundsRect(), Page);
  const String Written = WriteComponentToText(Stored->Tabs);
  EXPECT_NE(Written.find("ClientRectTop = " + std::to_string(Page.Top)), String::npos);
}

} // namespace

namespace {

// Messages and hooks: a designer's hit test, repaints on enabling and on
// focus, and freeing a control whatever it holds.
TEST_F(gwPCModelTest, MessagesRepaintAndAnswerTheDesigner) {
  auto* Tabs = NewCounting({"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight"}, 102);
  Tabs->SetBounds(10, 10, 200, 150); // too narrow: the arrows show
  Headless::ProcessMessages();
  const auto HitTest = [&](Integer X, Integer Y) {
    const TMessage M = TCMDesignHitTest::Make(CM_DESIGNHITTEST, 0, SmallInt(X), SmallInt(Y));
    return Tabs->Perform(M.Msg, M.WParam, M.LParam);
  };
  const TRect Main = Tabs->VisibleTab(0)->FullRect();
  const TRect Second = Tabs->VisibleTab(1)->FullRect();
  EXPECT_EQ(HitTest(Main.Left + 5, Main.Top + 5), 0) << "the main tab";
  EXPECT_EQ(HitTest(Second.Left + 10, Second.Top + 5), 1) << "another tab";
  EXPECT_EQ(HitTest(190, 5), 1) << "an arrow";
  EXPECT_EQ(HitTest(100, 100), 0) << "the page";

  Tabs->Paints = 0;
  Tabs->SetEnabled(false);
  Headless::ProcessMessages();
  EXPECT_GT(Tabs->Paints, 0);
  Tabs->SetEnabled(true);

  Tabs->Recorder()->Repaints.clear();
  Tabs->SetFocus();
  Headless::ProcessMessages();
  const std::vector<TRecordingTestPainter::TRepaint> Focus{{0, tckFocus}};
  EXPECT_EQ(Tabs->Recorder()->Repaints, Focus) << "the main tab, for the focus";

  Tabs->Relayouts = 0;
  Tabs->SetBounds(10, 10, 250, 150);
  EXPECT_GT(Tabs->Relayouts, 0) << "a resize relayouts";
  delete Tabs; // with its tabs, painter and image list
  Headless::ProcessMessages();
}

} // namespace
