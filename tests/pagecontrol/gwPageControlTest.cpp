// The page control: sheets following their tabs, the page switch with its
// two vetoes and one OnChange, the focus moving with the page, PageIndex,
// sheets leaving, descriptions read in page order, OnShow failures handed
// to the application, and controls freed from inside their events.

#include "editors/framework/gwContainer.h"
#include "gwPCTestSupport.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/FormText.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/WeakLinks.h"
#include "platform/controls/Application.h"
#include "platform/controls/StdCtrls.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

namespace {

// Records the events of a page control; each may run an extra action.
struct TPageEvents {
  std::vector<String> Log;
  bool AllowChanging = true, AllowPageChanging = true;
  std::function<void()> OnChangeAction, OnPageChangingAction, OnShowAction;
  void Changing(TObject*, bool& Allow) {
    Log.push_back("changing");
    Allow = AllowChanging;
  }
  void PageChanging(TObject*, TgwTabSheet* NewPage, bool& Allow) {
    Log.push_back("page changing " + (NewPage ? NewPage->Caption() : String("none")));
    Allow = AllowPageChanging;
    if (OnPageChangingAction) OnPageChangingAction();
  }
  void Change(TObject* Sender) {
    auto* Pages = As<TgwPageControl>(Sender);
    Log.push_back("change " +
                  (Pages->ActivePage() ? Pages->ActivePage()->Caption() : String("none")));
    if (OnChangeAction) OnChangeAction();
  }
  void Show(TObject* Sender) {
    Log.push_back("show " + As<TgwTabSheet>(Sender)->Caption());
    if (OnShowAction) OnShowAction();
  }
  void Hide(TObject* Sender) { Log.push_back("hide " + As<TgwTabSheet>(Sender)->Caption()); }
  void Raised(TObject*, const Exception& E) { Log.push_back("handled " + E.Message()); }
};

class gwPageControlTest : public gwPCTest {
protected:
  TPageEvents Events;

  // A page control with sheets of these captions, each holding an edit.
  TgwPageControl* NewPages(std::initializer_list<const char*> Captions) {
    auto* Pages = NewChild<TgwPageControl>(Form, {10, 10, 310, 210});
    for (const char* Caption : Captions) {
      auto* Sheet = new TgwTabSheet(Form);
      Sheet->SetCaption(Caption);
      Sheet->SetOnShow(TNotifyEvent(&Events, &TPageEvents::Show));
      Sheet->SetOnHide(TNotifyEvent(&Events, &TPageEvents::Hide));
      Sheet->SetPageControl(Pages);
      NewChild<TEdit>(Sheet, {5, 5, 100, 25});
    }
    Pages->SetOnChanging(TgwTabChangingEvent(&Events, &TPageEvents::Changing));
    Pages->SetOnPageChanging(TgwPageChangingEvent(&Events, &TPageEvents::PageChanging));
    Pages->SetOnChange(TNotifyEvent(&Events, &TPageEvents::Change));
    Process();
    Events.Log.clear();
    return Pages;
  }
  void ClickTab(TgwCustomTabControl* Tabs, Integer VisibleIndex) {
    const TRect R = Tabs->VisibleTab(VisibleIndex)->VisibleRect();
    Click(Tabs, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  }
  static std::vector<bool> Shown(TgwPageControl* Pages) {
    std::vector<bool> Result;
    for (Integer I = 0; I < Pages->PageCount(); ++I)
      Result.push_back(Pages->Pages(I)->Visible());
    return Result;
  }
};

TEST_F(gwPageControlTest, SheetsKeepTheirTabsInStep) {
  auto* Pages = NewPages({"One", "Two", "Three"});
  ASSERT_EQ(Pages->Tabs()->Count(), 3);
  EXPECT_EQ(Pages->ActivePage(), Pages->Pages(0)) << "the first sheet put in";
  EXPECT_EQ(Pages->TabIndex(), 0);
  EXPECT_EQ(Shown(Pages), (std::vector<bool>{true, false, false}));
  TgwTabSheet* Two = Pages->Pages(1);
  Two->SetCaption("Second");
  Two->SetEnabled(false);
  Two->SetHighlighted(true);
  Two->SetImageIndex(4);
  TgwTab* Tab = Pages->Tabs()->GetTab(1);
  EXPECT_EQ(Tab->Caption(), "Second");
  EXPECT_FALSE(Tab->Enabled());
  EXPECT_TRUE(Tab->Highlighted());
  EXPECT_EQ(Tab->OwnImageIndex(), 4);
  EXPECT_EQ(Two->Tab(), Tab);
  // The sheet fills the page area.
  Process();
  EXPECT_EQ(Pages->Pages(0)->BoundsRect(), Pages->CalculatePageAreaRect());
}

TEST_F(gwPageControlTest, AClickFiresBothVetoesThenOneChange) {
  auto* Pages = NewPages({"One", "Two", "Three"});
  ClickTab(Pages, 2);
  EXPECT_EQ(Events.Log, (std::vector<String>{"changing", "page changing Three", "hide One",
                                             "show Three", "change Three"}));
  EXPECT_EQ(Pages->ActivePage(), Pages->Pages(2));
  EXPECT_EQ(Shown(Pages), (std::vector<bool>{false, false, true}));

  struct TCase {
    const char* What;
    bool AllowChanging, AllowPageChanging;
    std::vector<String> Log;
  };
  const TCase Cases[] = {
      {"OnChanging refuses", false, true, {"changing"}},
      {"OnPageChanging refuses", true, false, {"changing", "page changing One"}},
  };
  for (const TCase& Case : Cases) {
    Events.Log.clear();
    Events.AllowChanging = Case.AllowChanging;
    Events.AllowPageChanging = Case.AllowPageChanging;
    ClickTab(Pages, 0);
    EXPECT_EQ(Events.Log, Case.Log) << Case.What;
    EXPECT_EQ(Pages->ActivePage(), Pages->Pages(2)) << Case.What;
    EXPECT_EQ(Pages->TabIndex(), 2) << Case.What;
  }

  // In code: OnPageChanging, the switch, OnChange, and the tab follows.
  Events.AllowChanging = Events.AllowPageChanging = true;
  Events.Log.clear();
  Pages->SetActivePage(Pages->Pages(1));
  EXPECT_EQ(Events.Log,
            (std::vector<String>{"page changing Two", "hide Three", "show Two", "change Two"}));
  EXPECT_EQ(Pages->TabIndex(), 1);
  EXPECT_EQ(Pages->MainTab(), 1);
}

TEST_F(gwPageControlTest, ActivePageOfAnotherControlIsIgnored) {
  auto* Pages = NewPages({"One", "Two"});
  auto* Other = NewChild<TgwPageControl>(Form, {320, 10, 500, 200});
  auto* Stranger = new TgwTabSheet(Form);
  Stranger->SetPageControl(Other);
  Events.Log.clear();
  Pages->SetActivePage(Stranger);
  EXPECT_EQ(Pages->ActivePage(), Pages->Pages(0));
  EXPECT_TRUE(Events.Log.empty());
  EXPECT_EQ(Other->ActivePage(), Stranger);
  // Moved to another page control, a sheet leaves the first.
  Pages->Pages(1)->SetPageControl(Other);
  EXPECT_EQ(Pages->PageCount(), 1);
  EXPECT_EQ(Pages->Tabs()->Count(), 1);
  EXPECT_EQ(Other->PageCount(), 2);
  EXPECT_EQ(Other->Tabs()->Strings(1), "Two");
  // Any other parent aborts silently and changes nothing.
  EXPECT_THROW(Stranger->SetParent(Form), EAbort);
  EXPECT_EQ(Stranger->Parent(), Other);
}

TEST_F(gwPageControlTest, FreeingTheActiveSheetActivatesTheNextOrThePrevious) {
  auto* Pages = NewPages({"One", "Two", "Three", "Four"});
  Pages->Pages(2)->SetTabVisible(false);
  Pages->SetActivePage(Pages->Pages(1));
  delete Pages->Pages(1);
  EXPECT_EQ(Pages->ActivePage()->Caption(), "Four") << "the next visible page";
  EXPECT_EQ(Pages->TabIndex(), Pages->ActivePage()->PageIndex());
  delete Pages->ActivePage();
  EXPECT_EQ(Pages->ActivePage()->Caption(), "One") << "the previous when it was last";
  // An inactive sheet leaving keeps the active page and its tab.
  Pages->Pages(1)->SetTabVisible(true);
  Pages->SetActivePage(Pages->Pages(1));
  delete Pages->Pages(0);
  EXPECT_EQ(Pages->ActivePage()->Caption(), "Three");
  EXPECT_EQ(Pages->TabIndex(), 0);
  EXPECT_EQ(Pages->Tabs()->Strings(0), "Three");
  delete Pages->ActivePage();
  EXPECT_EQ(Pages->ActivePage(), nullptr);
  EXPECT_EQ(Pages->TabIndex(), -1);
  EXPECT_EQ(Pages->Tabs()->Count(), 0);
}

TEST_F(gwPageControlTest, HidingTheActiveTabMovesToTheTabInItsPlace) {
  auto* Pages = NewPages({"One", "Two", "Three"});
  Pages->SetActivePage(Pages->Pages(1));
  Pages->Pages(1)->SetTabVisible(false);
  EXPECT_EQ(Pages->ActivePage()->Caption(), "Three");
  EXPECT_EQ(Pages->TabIndex(), 2);
  Pages->Pages(0)->SetTabVisible(false);
  Pages->Pages(2)->SetTabVisible(false);
  EXPECT_EQ(Pages->VisibleTabCount(), 0);
  EXPECT_EQ(Pages->TabIndex(), 2) << "no visible tab left: it stays";
}

TEST_F(gwPageControlTest, PageIndexMovesSheetAndTab) {
  auto* Pages = NewPages({"One", "Two", "Three"});
  Pages->SetActivePage(Pages->Pages(0));
  TgwTabSheet* One = Pages->Pages(0);
  One->SetPageIndex(2);
  EXPECT_EQ(Pages->Pages(2), One);
  EXPECT_EQ(Pages->Tabs()->Strings(2), "One");
  EXPECT_EQ(Pages->TabIndex(), 2) << "the tab follows its page";
  EXPECT_EQ(Pages->MainTab(), 2);
  struct TCase {
    Integer Value;
    const char* Message;
  };
  const TCase Cases[] = {
      {3, "3 is an invalid PageIndex value.  PageIndex must be between 0 and 2"},
      {-1, "List index out of bounds (-1)"},
  };
  for (const TCase& Case : Cases) {
    try {
      One->SetPageIndex(Case.Value);
      ADD_FAILURE() << Case.Value << " raised nothing";
    } catch (const EListError& E) {
      EXPECT_EQ(E.Message(), Case.Message);
    }
    EXPECT_EQ(One->PageIndex(), 2);
  }
  TgwTabSheet Loose(nullptr);
  Loose.SetPageIndex(5);
  EXPECT_EQ(Loose.PageIndex(), -1) << "without page control: nothing";
}

TEST_F(gwPageControlTest, TheFocusFollowsThePage) {
  auto* Pages = NewPages({"One", "Two"});
  auto* FirstEdit = As<TEdit>(Pages->Pages(0)->Controls(0));
  auto* SecondEdit = As<TEdit>(Pages->Pages(1)->Controls(0));
  FirstEdit->SetFocus();
  Process();
  Headless::WithKey(VK_CONTROL, [] { Headless::PressKey(VK_TAB); });
  EXPECT_EQ(Pages->ActivePage(), Pages->Pages(1));
  EXPECT_TRUE(SecondEdit->Focused()) << "the first control of the new page";

  // Switched in code while a control outside the pages has the focus: it
  // keeps it.
  auto* Outside = NewChild<TEdit>(Form, {10, 250, 110, 270});
  Outside->SetFocus();
  Process();
  Pages->SetActivePage(Pages->Pages(0));
  EXPECT_EQ(Pages->ActivePage(), Pages->Pages(0));
  EXPECT_TRUE(Outside->Focused());
}

TEST_F(gwPageControlTest, TheCloseButtonFreesTheActivePage) {
  auto* Pages = NewPages({"One", "Two", "Three"});
  Pages->SetOptions(Pages->Options() + TgwPCOptions{pcoCloseButton});
  Pages->SetActivePage(Pages->Pages(1));
  Process();
  TWeakRef<TgwTabSheet> Two(Pages->Pages(1));
  auto* Painter = As<TgwPCStandardPainter>(Pages->Painter());
  TRect Close;
  for (const TgwPCNavigatorButtonPosition& Position : Painter->NavigatorButtonPositions())
    if (Position.Button == nbClose) Close = Position.Bounds;
  Click(Pages, (Close.Left + Close.Right) / 2, (Close.Top + Close.Bottom) / 2);
  EXPECT_FALSE(Two);
  EXPECT_EQ(Pages->ActivePage()->Caption(), "Three");
}

TEST_F(gwPageControlTest, OnShowRaisingReachesTheApplication) {
  auto* Pages = NewPages({"One", "Two"});
  Application->SetOnException(TExceptionEvent(&Events, &TPageEvents::Raised));
  Events.OnShowAction = [] { throw Exception("no show"); };
  Pages->SetActivePage(Pages->Pages(1));
  Application->SetOnException(TExceptionEvent());
  EXPECT_EQ(Pages->ActivePage(), Pages->Pages(1)) << "the switch went on";
  EXPECT_NE(std::find(Events.Log.begin(), Events.Log.end(), "handled no show"), Events.Log.end());
}

TEST_F(gwPageControlTest, ControlsAndSheetsFreedFromInsideEvents) {
  struct TCase {
    const char* What;
    bool FreeControl;
    std::function<void(TPageEvents&, std::function<void()>)> Arrange;
  };
  const TCase Cases[] = {
      {"the control in OnPageChanging", true,
       [](TPageEvents& E, std::function<void()> Free) { E.OnPageChangingAction = Free; }},
      {"the control in OnChange", true,
       [](TPageEvents& E, std::function<void()> Free) { E.OnChangeAction = Free; }},
      {"the control in OnShow", true,
       [](TPageEvents& E, std::function<void()> Free) { E.OnShowAction = Free; }},
      {"the new sheet in OnPageChanging", false,
       [](TPageEvents& E, std::function<void()> Free) { E.OnPageChangingAction = Free; }},
      {"the new sheet in OnShow", false,
       [](TPageEvents& E, std::function<void()> Free) { E.OnShowAction = Free; }},
  };
  for (const TCase& Case : Cases) {
    Events = TPageEvents();
    auto* Pages = NewPages({"One", "Two", "Three"});
    TWeakRef<TgwPageControl> Control(Pages);
    TWeakRef<TgwTabSheet> Sheet(Pages->Pages(1));
    bool Freed = false;
    Case.Arrange(Events, [&] {
      if (Freed) return;
      Freed = true;
      if (Case.FreeControl)
        delete Control.Get();
      else
        delete Sheet.Get();
    });
    ClickTab(Pages, 1);
    EXPECT_TRUE(Freed) << Case.What;
    if (Case.FreeControl) {
      EXPECT_FALSE(Control) << Case.What;
    } else {
      ASSERT_TRUE(Control) << Case.What;
      EXPECT_FALSE(Sheet) << Case.What;
      EXPECT_EQ(Pages->PageCount(), 2) << Case.What;
      if (Pages->ActivePage()) {
        EXPECT_EQ(Pages->TabIndex(), Pages->ActivePage()->PageIndex()) << Case.What;
      }
      delete Pages;
    }
    Events.OnChangeAction = Events.OnPageChangingAction = Events.OnShowAction = nullptr;
  }
}

// Sheets read from a form description, in page order.
class TPagesForm : public TForm {
  GW_CLASS(TPagesForm, TForm)

public:
  TPagesForm(TComponent* AOwner, const String& Text) : TForm(AOwner) { ReadDescription(Text); }
  TgwPageControl* Pages = nullptr;
};

GW_DEFINE_CLASS(TPagesForm) {
  Class.Property("Pages", &TPagesForm::Pages, &TPagesForm::Pages).Stored(false);
}

TEST_F(gwPageControlTest, DescriptionsGiveSheetsInPageOrder) {
  RegisterClasses({TPagesForm::StaticClass()});
  const String Text = R"(object PagesForm: TPagesForm
  Left = 100
  Top = 100
  ClientWidth = 400
  ClientHeight = 300
  object Pages: TgwPageControl
    Left = 10
    Top = 10
    Width = 300
    Height = 200
    ActivePage = Beta
    object Alpha: TgwTabSheet
      Caption = 'Alpha'
    end
    object Beta: TgwTabSheet
      Caption = 'Beta'
      TabVisible = True
    end
    object Gamma: TgwTabSheet
      Caption = 'Gamma'
      PageIndex = 0
    end
  end
end
)";
  auto Loaded = std::make_unique<TPagesForm>(Application, Text);
  TgwPageControl* Pages = Loaded->Pages;
  ASSERT_NE(Pages, nullptr);
  ASSERT_EQ(Pages->PageCount(), 3);
  EXPECT_EQ(Pages->Pages(0)->Caption(), "Gamma");
  EXPECT_EQ(Pages->Tabs()->Strings(0), "Gamma");
  EXPECT_EQ(Pages->Tabs()->Strings(2), "Beta");
  EXPECT_EQ(Pages->ActivePage()->Caption(), "Beta");
  EXPECT_EQ(Pages->TabIndex(), 2);
  EXPECT_TRUE(Pages->ActivePage()->Visible());

  // Written back: the sheets in page order, read again alike.
  const String Written = WriteComponentToText(Loaded.get());
  EXPECT_LT(Written.find("object Gamma"), Written.find("object Alpha")) << Written;
  Loaded.reset();
  UnRegisterClasses({TPagesForm::StaticClass()});
}

// A control with a font of its own keeps it when read onto a sheet, as it
// does on the form itself.
TEST_F(gwPageControlTest, AnOwnFontReadOntoASheetStays) {
  RegisterClasses({TPagesForm::StaticClass(), TgwContainer::StaticClass()});
  const String Box = R"(
      object %s: TgwContainer
        Left = 8
        Top = 8
        Width = 120
        Height = 40
        Style.Font.Height = -19
        Style.Font.Name = 'Courier New'
        Style.Font.Style = [fsBold]
        Style.IsFontAssigned = True
      end)";
  auto BoxNamed = [&](const String& Name) { return Format(Box, {Name}); };
  const String Text = "object PagesForm: TPagesForm\n"
                      "  Font.Height = -11\n"
                      "  ClientWidth = 400\n"
                      "  ClientHeight = 300\n" +
                      BoxNamed("OnForm") +
                      "\n"
                      "  object Pages: TgwPageControl\n"
                      "    Left = 10\n"
                      "    Top = 60\n"
                      "    Width = 300\n"
                      "    Height = 200\n"
                      "    ActivePage = Sheet\n"
                      "    object Sheet: TgwTabSheet\n"
                      "      Caption = 'Sheet'\n" +
                      BoxNamed("OnSheet") +
                      "\n"
                      "    end\n"
                      "  end\n"
                      "end\n";
  auto Loaded = std::make_unique<TPagesForm>(Application, Text);
  Loaded->Show();
  Process();
  for (const char* Name : {"OnForm", "OnSheet"}) {
    SCOPED_TRACE(Name);
    auto* C = dynamic_cast<TgwContainer*>(Loaded->FindComponent(Name));
    ASSERT_NE(C, nullptr);
    EXPECT_FALSE(C->ParentFont());
    EXPECT_TRUE(C->Style()->AssignedValues().Contains(csvFont));
    EXPECT_EQ(C->Font()->Height(), -19);
    EXPECT_EQ(C->Font()->Name(), "Courier New");
    EXPECT_EQ(C->Style()->Font()->Height(), -19);
    EXPECT_EQ(C->Style()->Font()->Style(), TFontStyles{fsBold});
  }
  Loaded.reset();
  UnRegisterClasses({TPagesForm::StaticClass(), TgwContainer::StaticClass()});
}

} // namespace
