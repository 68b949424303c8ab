// The painters factory: the painter a control gets by style ID and by look
// and feel (with a skin too), the start-up order, the factory freed with its
// last class and made again, and the themed Tabs painter over the recording
// visual-style fake.

#include "gwPCTestSupport.h"
#include "pagecontrol/gwPCCustomPainter.h"
#include "platform/classes/TypInfo.h"
#include "platform/themes/FakeVisualStyles.h"
#include "platform/themes/SystemLibraries.h"

namespace {

template <class F> String FactoryRaisedText(F Action) {
  try {
    Action();
  } catch (const Exception& E) {
    return E.Message();
  }
  return String();
}

using gwPCPaintersFactoryTest = gwPCTest;

// The registered styles in start-up order: name and ID.
struct TStyle {
  const char* Name;
  TgwPCStyleID ID;
};
const TStyle RegisteredStyles[] = {{"Tabs", 1},      {"Buttons", 2},   {"FlatButtons", 3},
                                   {"ExtraFlat", 5}, {"UltraFlat", 6}, {"Flat", 7},
                                   {"Office11", 8},  {"Slanted", 9},   {"OneNote", 10}};

TEST_F(gwPCPaintersFactoryTest, StartUpRegistersThePaintersInOrder) {
  TgwPCPaintersFactory* Factory = TgwPCPaintersFactory::Instance();
  ASSERT_NE(Factory, nullptr);
  ASSERT_EQ(Factory->PainterClasses().size(), std::size(RegisteredStyles));
  for (size_t I = 0; I < std::size(RegisteredStyles); ++I) {
    const TStyle& Style = RegisteredStyles[I];
    EXPECT_EQ(Factory->PainterClasses()[I]->GetStyleName(), Style.Name);
    EXPECT_EQ(Factory->PainterClasses()[I]->GetStyleID(), Style.ID);
    EXPECT_EQ(TgwPCPaintersFactory::GetPainterClass(Style.ID), Factory->PainterClasses()[I]);
  }
  EXPECT_EQ(TgwPCPaintersFactory::GetPainterClass(4), nullptr) << "there is no style 4";
  EXPECT_TRUE(gwPCPainterClass<TgwPCTabsPainter>()->KeepsMainRowNextToPage());
  EXPECT_FALSE(gwPCPainterClass<TgwPCFlatPainter>()->AllowsMultiSelect());
  EXPECT_TRUE(gwPCPainterClass<TgwPCButtonsPainter>()->AllowsMultiSelect());
  EXPECT_TRUE(gwPCPainterClass<TgwPCFlatButtonsPainter>()->HasPushButtonTabs());
  EXPECT_FALSE(gwPCPainterClass<TgwPCButtonsPainter>()->KeepsMainRowNextToPage());
  ASSERT_NE(gwPCRegisteredControlClasses(), nullptr);
  EXPECT_TRUE(gwPCRegisteredControlClasses()->empty());
}

// Style 0 follows the look and feel's tab painter style number: 0 Flat, 1
// and 3 Tabs, 2 UltraFlat, 4 Office11 (Tabs under a skin); a skin
// re-chooses even over an explicit Style.
TEST_F(gwPCPaintersFactoryTest, PainterByLookAndFeel) {
  TgwTabControl* Tabs = NewTabControl({"One", "Two"});
  TgwLookAndFeel* LookAndFeel = Tabs->LookAndFeel();
  struct TCase {
    TgwLookAndFeelKind Kind;
    const char* Painter;
  };
  const TCase Cases[] = {
      {lfFlat, "Flat"}, {lfStandard, "Tabs"}, {lfUltraFlat, "UltraFlat"}, {lfOffice11, "Office11"}};
  for (const TCase& Case : Cases) {
    LookAndFeel->SetKind(Case.Kind);
    EXPECT_EQ(Tabs->Painter()->GetStyleName(), Case.Painter) << Case.Kind;
    EXPECT_EQ(Tabs->Style(), 0);
  }

  // An explicit Style stays through look-and-feel changes...
  Tabs->SetStyle(1);
  TgwPCCustomPainter* Painter = Tabs->Painter();
  Tabs->SetStyle(1);
  EXPECT_EQ(Tabs->Painter(), Painter) << "the same style: the same painter";
  LookAndFeel->SetKind(lfFlat);
  EXPECT_EQ(Tabs->Painter()->GetStyleName(), "Tabs");
  EXPECT_EQ(Tabs->Style(), 1);
  // ... but not a skin; and an Office 2003 look under a skin takes Tabs.
  gwExtendedStylePainters()->RegisterPainter("FlatSkin",
                                             gwPainterClass<TgwFlatLookAndFeelPainter>());
  LookAndFeel->SetSkinName("FlatSkin");
  EXPECT_EQ(Tabs->Painter()->GetStyleName(), "Flat");
  EXPECT_EQ(Tabs->Style(), 0);
  gwExtendedStylePainters()->RegisterPainter("OfficeSkin",
                                             gwPainterClass<TgwOffice11LookAndFeelPainter>());
  LookAndFeel->SetSkinName("OfficeSkin");
  EXPECT_EQ(Tabs->Painter()->GetStyleName(), "Tabs");
  LookAndFeel->SetSkinName("");
  gwExtendedStylePainters()->UnregisterPainter("OfficeSkin");
  gwExtendedStylePainters()->UnregisterPainter("FlatSkin");
}

TEST_F(gwPCPaintersFactoryTest, FreedWithTheLastClassAndMadeAgain) {
  const TgwPCPainterClass Tabs = gwPCPainterClass<TgwPCTabsPainter>();
  const TgwPCPainterClass Flat = gwPCPainterClass<TgwPCFlatPainter>();
  const std::vector<TgwPCPainterClass> All = TgwPCPaintersFactory::Instance()->PainterClasses();
  for (size_t I = 0; I < All.size(); ++I) {
    EXPECT_NE(TgwPCPaintersFactory::Instance(), nullptr) << "before the last";
    TgwPCPaintersFactory::UnregisterPainterClass(All[I]);
  }
  EXPECT_EQ(TgwPCPaintersFactory::Instance(), nullptr);
  EXPECT_EQ(TgwPCPaintersFactory::GetStyleIDForLookAndFeel(gwRootLookAndFeel()), -1);
  EXPECT_EQ(FactoryRaisedText([] { TgwPCPaintersFactory::GetDefaultStyleID(gwRootLookAndFeel()); }),
            "TgwPCPaintersFactory.GetDefaultStyleID: There are no styles registered");
  EXPECT_EQ(FactoryRaisedText([] { TgwTabControl Orphan(nullptr); }),
            "TgwPCPaintersFactory.GetDefaultStyleID: There are no styles registered");
  EXPECT_EQ(FactoryRaisedText([] { TgwPCPaintersFactory::GetPainterInstance(nullptr, nullptr); }),
            "TgwPCPaintersFactory.GetPainterInstance: PCPainterClass is nil");

  TgwPCPaintersFactory::RegisterPainterClass(Flat);
  TgwPCPaintersFactory::RegisterPainterClass(Tabs);
  TgwPCPaintersFactory::RegisterPainterClass(Tabs); // once only
  ASSERT_NE(TgwPCPaintersFactory::Instance(), nullptr);
  EXPECT_EQ(TgwPCPaintersFactory::Instance()->PainterClasses(),
            (std::vector<TgwPCPainterClass>{Flat, Tabs}));
  // Neither is the ultra-flat look's default: the first registered serves.
  gwRootLookAndFeel()->SetKind(lfUltraFlat);
  TgwTabControl Control(nullptr);
  EXPECT_EQ(Control.Painter()->GetStyleName(), "Flat") << "now the first registered";
}

// ---- Themed Tabs over the recording fake ----

class gwPCThemedTest : public gwPCTest {
protected:
  TFakeVisualStyles Fake;

  void SetUp() override {
    Fake.SetThemeActive(true);
    InstallVisualStyles(&Fake);
    gwPCTest::SetUp();
  }
  void TearDown() override {
    gwPCTest::TearDown();
    Units.Finalize();
    InstallVisualStyles(nullptr);
    SetSystemLibraryLoader(nullptr);
  }
  // The background parts drawn for a theme class, as "part/state".
  std::vector<std::string> Drawn(const String& ClassName) {
    std::vector<std::string> Result;
    for (const TFakeThemeCall& Call : Fake.Calls())
      if (Call.Function == "DrawThemeBackground" && Call.ClassName == ClassName)
        Result.push_back(std::to_string(Call.Part) + "/" + std::to_string(Call.State));
    return Result;
  }
};

TEST_F(gwPCThemedTest, NativeTabsDrawThemeParts) {
  TgwTabControl* Tabs = NewTabControl({"One", "Two", "Three"});
  EXPECT_FALSE(Tabs->Painter()->IsNative()) << "not without NativeStyle";
  Tabs->LookAndFeel()->SetNativeStyle(true);
  EXPECT_EQ(Tabs->Painter()->GetStyleName(), "Tabs") << "native for the look and feel";
  ASSERT_TRUE(Tabs->Painter()->IsNative());
  EXPECT_TRUE(Tabs->Painter()->AlwaysHotTrack());
  Tabs->SetTabIndex(1);
  Headless::ProcessMessages();
  Fake.ClearCalls();
  Tabs->Invalidate();
  Headless::ProcessMessages();
  // The main tab first (a top item), then the first and last items by their
  // place; the pane last.
  EXPECT_EQ(Drawn("TAB"), (std::vector<std::string>{"5/3", "2/1", "3/1", "9/0"}));

  // Hot tracking is always on: the tab under the pointer draws hot.
  const TRect Last = Tabs->VisibleTab(2)->FullRect();
  MoveTo(Tabs, (Last.Left + Last.Right) / 2, Last.Top + 5);
  EXPECT_EQ(Tabs->HotTab(), 2);
  Fake.ClearCalls();
  Tabs->Invalidate();
  Headless::ProcessMessages();
  EXPECT_EQ(Drawn("TAB"), (std::vector<std::string>{"5/3", "2/1", "3/2", "9/0"}));

  // Navigator buttons are spin parts: the left arrow disabled at the start.
  for (Integer I = 0; I < 12; ++I)
    Tabs->Tabs()->Add("More tabs");
  Tabs->SetTabIndex(0);
  MoveTo(Tabs, 150, 150);
  Fake.ClearCalls();
  Tabs->Invalidate();
  Headless::ProcessMessages();
  EXPECT_EQ(Drawn("SPIN"), (std::vector<std::string>{"4/4", "3/1"}));
  EXPECT_EQ(Tabs->Painter()->GetTabTextColor(1), clBtnText);
}

} // namespace
