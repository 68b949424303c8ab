#include <gtest/gtest.h>

#include <functional>

#include "core/zbThemeManager.h"
#include "core/zbUxTheme.h"
#include "platform/controls/Application.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/rtl/PlatformVersion.h"
#include "platform/rtl/StrUtils.h"
#include "platform/themes/FakeVisualStyles.h"
#include "platform/windows/HeadlessTesting.h"
#include "platform/windows/MessageLoop.h"
#include "platform/windows/WindowTree.h"
#include "zbVisualStyleUnits.h"

namespace {

// Binds the visual-style units against a fake (or none) at a given version.
class VisualStyleUnits : public TVisualStyleUnits {
public:
  explicit VisualStyleUnits(TFakeVisualStyles* Fake, Integer Major = 6, Integer Minor = 1)
      : TVisualStyleUnits({zbUxThemeUnit(), zbThemeManagerUnit()}, Fake, Major, Minor) {}
};

class ThemeManager : public ::testing::Test {
protected:
  TFakeVisualStyles Fake;
};

TEST(ThemeBinding, LoadsFromVersionFiveOneWhenALibraryIsThere) {
  struct Case {
    Integer Major, Minor;
    bool Loaded;
  };
  const Case Cases[] = {{4, 10, false}, {5, 0, false}, {5, 1, true}, {6, 0, true}, {10, 0, true}};
  for (const Case& C : Cases) {
    TFakeVisualStyles Fake;
    VisualStyleUnits Units(&Fake, C.Major, C.Minor);
    SCOPED_TRACE(testing::Message() << C.Major << "." << C.Minor);
    EXPECT_EQ(zbUxThemeGlobalValue(), C.Loaded);
    EXPECT_EQ(zbUxThemeLoaded(), C.Loaded);
    EXPECT_EQ(zbThemesUsable(), C.Loaded);
    EXPECT_EQ(zbOpenThemeHandle(totScrollBar) != nullptr, C.Loaded);
    EXPECT_EQ(zbThemeChangedEventReceiver() != nullptr, C.Loaded);
  }
}

TEST(ThemeBinding, WithoutAnImplementationNothingIsUsableAndNotificatorsNeverFire) {
  VisualStyleUnits Units(nullptr);
  EXPECT_TRUE(zbUxThemeGlobalValue());
  EXPECT_FALSE(zbUxThemeLoaded());
  EXPECT_FALSE(zbThemesUsable());
  EXPECT_FALSE(zbThemedObjectAvailable(totButton));
  EXPECT_EQ(zbOpenThemeHandle(totButton), nullptr);
  EXPECT_EQ(zbCloseThemeHandle(totButton), 1);
  EXPECT_FALSE(zbIsStandardXPTheme());
  EXPECT_EQ(zbThemeChangedEventReceiver(), nullptr);
  EXPECT_FALSE(IsThemeActive());
  TzbThemeChangedNotificator Notificator; // registers nowhere, harmless
}

TEST_F(ThemeManager, ThemesSwitchedOffByTheUserOpenNothing) {
  Fake.SetThemeActive(false);
  VisualStyleUnits Units(&Fake);
  EXPECT_TRUE(zbUxThemeLoaded());
  EXPECT_FALSE(zbThemesUsable());
  EXPECT_EQ(zbOpenThemeHandle(totScrollBar), nullptr);
  EXPECT_TRUE(Fake.OpenRequests().empty());
}

TEST_F(ThemeManager, CachesOneHandlePerTypeAndReopensForAnotherClassList) {
  VisualStyleUnits Units(&Fake);
  const HTHEME First = zbOpenThemeHandle(totScrollBar);
  ASSERT_NE(First, nullptr);
  EXPECT_EQ(Fake.ClassOfHandle(First), "SCROLLBAR");
  EXPECT_EQ(zbOpenThemeHandle(totScrollBar), First);
  EXPECT_EQ(zbOpenThemeHandle(totScrollBar, u"scrollbar"), First);
  EXPECT_EQ(Fake.OpenRequests().size(), 1u);
  EXPECT_EQ(Fake.CloseCount(), 0);

  const HTHEME Other = zbOpenThemeHandle(totScrollBar, u"Explorer::ScrollBar;ScrollBar");
  EXPECT_NE(Other, nullptr);
  EXPECT_NE(Other, First);
  EXPECT_EQ(Fake.CloseCount(), 1);
  EXPECT_EQ(Fake.OpenHandleCount(), 1);
  EXPECT_EQ(zbCachedThemeClassList(totScrollBar), u"Explorer::ScrollBar;ScrollBar");

  // Closing all keeps the class list for the next open.
  zbCloseAllThemeHandles();
  EXPECT_EQ(Fake.OpenHandleCount(), 0);
  EXPECT_NE(zbOpenThemeHandle(totScrollBar), nullptr);
  EXPECT_EQ(Fake.OpenRequests().back(), u"Explorer::ScrollBar;ScrollBar");
}

TEST_F(ThemeManager, ATypeWhoseThemeDoesNotOpenIsNotAvailable) {
  Fake.RefuseClass("Spin");
  VisualStyleUnits Units(&Fake);
  EXPECT_EQ(zbOpenThemeHandle(totSpin), nullptr);
  EXPECT_EQ(zbCachedThemeClassList(totSpin), u"");
  EXPECT_FALSE(zbThemedObjectAvailable(totSpin));
  EXPECT_TRUE(zbThemedObjectAvailable(totButton));
  EXPECT_TRUE(zbThemesUsable());
  EXPECT_TRUE(zbThemesUsable({totButton, totTab}));
  EXPECT_FALSE(zbThemesUsable({totButton, totSpin}));
}

TEST_F(ThemeManager, ClosingOneTypeAnswersAsThePlatform) {
  VisualStyleUnits Units(&Fake);
  EXPECT_EQ(zbCloseThemeHandle(totHeader), 0); // nothing cached
  ASSERT_NE(zbOpenThemeHandle(totHeader), nullptr);
  EXPECT_EQ(zbCloseThemeHandle(totHeader), S_OK);
  EXPECT_EQ(zbCachedThemeClassList(totHeader), u"");
  EXPECT_EQ(Fake.OpenHandleCount(), 0);
}

TEST_F(ThemeManager, DefaultClassListsFollowTheTypeTable) {
  EXPECT_EQ(zbDefaultThemeClassList(totButton), u"Button");
  EXPECT_EQ(zbDefaultThemeClassList(totScrollBar), u"ScrollBar");
  EXPECT_EQ(zbDefaultThemeClassList(totStartPanel), u"StartPanel");
  EXPECT_EQ(zbDefaultThemeClassList(totWindow), u"Window");
}

TEST_F(ThemeManager, StandardThemeFilesAreRecognisedByTheirNameInAnyCase) {
  struct Case {
    const char16_t* File;
    bool Standard;
  };
  const Case Cases[] = {
      {u"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles", true},
      {u"D:\\elsewhere\\luna.MSSTYLES", true},
      {u"Royale.msstyles", true},
      {u"C:\\Themes\\Zune.msstyles", false},
      {u"C:\\Themes\\Luna.msstyles.bak", false},
  };
  for (const Case& C : Cases) {
    TFakeVisualStyles Fake;
    Fake.SetThemeNames(C.File, u"NormalColor", u"NormalSize");
    VisualStyleUnits Units(&Fake);
    EXPECT_EQ(zbIsStandardXPTheme(), C.Standard) << WideToString(C.File);
  }
  Fake.SetThemeNames(u"Luna.msstyles", u"NormalColor", u"NormalSize");
  Fake.SetThemeNameFails(true);
  VisualStyleUnits Units(&Fake);
  EXPECT_FALSE(zbIsStandardXPTheme());
}

// Counts its calls and runs an optional action on each.
struct Probe {
  int Count = 0;
  std::function<void()> Action;
  void Fire() {
    ++Count;
    if (Action) Action();
  }
  void Attach(TzbThemeChangedNotificator& Notificator) {
    Notificator.SetOnThemeChanged(TEvent<void()>(this, &Probe::Fire));
  }
};

TEST_F(ThemeManager, ThemeChangeClosesEveryHandleAndFiresEachNotificatorOnce) {
  VisualStyleUnits Units(&Fake);
  ASSERT_NE(zbOpenThemeHandle(totButton), nullptr);
  ASSERT_NE(zbOpenThemeHandle(totEdit), nullptr);
  Probe PA, PB;
  TzbThemeChangedNotificator A, B, Silent;
  PA.Attach(A);
  PB.Attach(B);
  zbThemeChangedEventReceiver()->ThemeChanged();
  EXPECT_EQ(Fake.OpenHandleCount(), 0);
  EXPECT_EQ(PA.Count, 1);
  EXPECT_EQ(PB.Count, 1);
  const auto Opened = Fake.OpenRequests().size();
  EXPECT_NE(zbOpenThemeHandle(totButton), nullptr); // opened again on demand
  EXPECT_EQ(Fake.OpenRequests().size(), Opened + 1);
}

// The platform's theme-change broadcast reaches the receiver's window, under
// an application whose handler takes what the window procedure raises.
class ThemeChangeWindow : public ThemeManager {
protected:
  ThemeChangeWindow() { InitControls(); }
  ~ThemeChangeWindow() override { DoneControls(); }
  Headless::TScreen Screen;
};

TEST_F(ThemeChangeWindow, TheBroadcastClosesEveryHandleAndFiresEachNotificatorOnce) {
  HWND Window = nullptr;
  {
    VisualStyleUnits Units(&Fake);
    Window = zbThemeChangedEventReceiver()->Window();
    ASSERT_TRUE(IsWindow(Window));
    for (TzbThemeObjectKind Kind : {totButton, totEdit, totScrollBar})
      ASSERT_NE(zbOpenThemeHandle(Kind), nullptr);
    Probe PA, PB;
    TzbThemeChangedNotificator A, B;
    PA.Attach(A);
    PB.Attach(B);
    Fake.SetThemeActive(false);
    BroadcastThemeChanged();
    EXPECT_EQ(Fake.OpenHandleCount(), 0);
    EXPECT_FALSE(zbThemesUsable());
    EXPECT_EQ(PA.Count, 1);
    EXPECT_EQ(PB.Count, 1);
    // Other broadcasts are not theme changes.
    BroadcastSysColorChange();
    EXPECT_EQ(PA.Count, 1);
  }
  EXPECT_FALSE(IsWindow(Window));
}

TEST_F(ThemeChangeWindow, AFailingNotificatorGoesToTheApplicationsHandler) {
  VisualStyleUnits Units(&Fake);
  ASSERT_NE(zbOpenThemeHandle(totButton), nullptr);
  Probe Failing, After;
  TzbThemeChangedNotificator First, Second;
  Failing.Attach(First);
  After.Attach(Second);
  Failing.Action = [] { throw Exception("theme failed"); };
  Application->ClearReportedExceptions();
  BroadcastThemeChanged();
  EXPECT_EQ(Fake.OpenHandleCount(), 0);
  ASSERT_EQ(Application->ReportedExceptions().size(), 1u);
  EXPECT_EQ(Application->ReportedExceptions()[0], "theme failed");
  EXPECT_EQ(After.Count, 0); // the walk ended with the exception
}

TEST_F(ThemeChangeWindow, WithoutTheLibraryThereIsNoWindowToHearIt) {
  VisualStyleUnits Units(nullptr);
  TzbThemeChangedNotificator Notificator;
  Probe P;
  P.Attach(Notificator);
  BroadcastThemeChanged();
  EXPECT_EQ(P.Count, 0);
}

TEST_F(ThemeManager, ThemeChangeRereadsTheActiveFlag) {
  VisualStyleUnits Units(&Fake);
  Fake.SetThemeActive(false);
  zbThemeChangedEventReceiver()->ThemeChanged();
  EXPECT_FALSE(zbThemesUsable());
  Fake.SetThemeActive(true);
  zbThemeChangedEventReceiver()->ThemeChanged();
  EXPECT_TRUE(zbThemesUsable());
}

TEST_F(ThemeManager, HandlersThatFreeOrAddNotificatorsNeverMakeTheWalkDangle) {
  VisualStyleUnits Units(&Fake);
  Probe P1, P2, P3, PAdded;
  auto* First = new TzbThemeChangedNotificator;
  auto* Second = new TzbThemeChangedNotificator;
  auto* Third = new TzbThemeChangedNotificator;
  TzbThemeChangedNotificator* Added = nullptr;
  P1.Attach(*First);
  P2.Attach(*Second);
  P3.Attach(*Third);
  // The first frees itself and the third, and registers a new one.
  P1.Action = [&] {
    FreeAndNil(First);
    FreeAndNil(Third);
    Added = new TzbThemeChangedNotificator;
    PAdded.Attach(*Added);
  };
  zbThemeChangedEventReceiver()->ThemeChanged();
  EXPECT_EQ(P1.Count, 1);
  EXPECT_EQ(P2.Count, 1);
  EXPECT_EQ(P3.Count, 0);
  EXPECT_EQ(PAdded.Count, 0); // waits for the next change
  zbThemeChangedEventReceiver()->ThemeChanged();
  EXPECT_EQ(P2.Count, 2);
  EXPECT_EQ(PAdded.Count, 1);
  delete Second;
  delete Added;
}

TEST_F(ThemeManager, NotificatorsOutlivingTheUnitAreFreedSafely) {
  auto* Survivor = new TzbThemeChangedNotificator;
  {
    VisualStyleUnits Units(&Fake);
    delete Survivor;
    Survivor = new TzbThemeChangedNotificator;
  }
  delete Survivor;
}

// --- Wrappers -------------------------------------------------------------------

TEST_F(ThemeManager, WrappersForwardTheirArguments) {
  VisualStyleUnits Units(&Fake);
  const HTHEME Theme = zbOpenThemeHandle(totButton);
  const TRect Box = Rect(1, 2, 30, 40), Clip = Rect(0, 0, 10, 10);
  EXPECT_EQ(zbDrawThemeBackgroundRect(Theme, nullptr, 1, 3, Box, &Clip), S_OK);
  EXPECT_EQ(zbDrawThemeTextAnsi(Theme, nullptr, 1, 1, "Да ok", 37, 0, Box), S_OK);
  ASSERT_EQ(Fake.Calls().size(), 2u);
  const TFakeThemeCall& Background = Fake.Calls()[0];
  EXPECT_EQ(Background.Function, "DrawThemeBackground");
  EXPECT_EQ(Background.ClassName, "BUTTON");
  EXPECT_EQ(Background.State, 3);
  EXPECT_EQ(Background.Rect, Box);
  EXPECT_TRUE(Background.HasClipRect);
  EXPECT_EQ(Background.ClipRect, Clip);
  const TFakeThemeCall& Text = Fake.Calls()[1];
  EXPECT_EQ(Text.Text, u"Да ok");
  EXPECT_EQ(Text.TextFlags, 37u);

  Fake.SetPartSize("button", 3, 1, TS_TRUE, {13, 13});
  SIZE Size{};
  EXPECT_EQ(zbGetThemePartSizeNoRect(Theme, nullptr, 3, 1, TS_TRUE, &Size), S_OK);
  EXPECT_EQ(Size, (TSize{13, 13}));
  EXPECT_TRUE(FAILED(zbGetThemePartSizeNoRect(Theme, nullptr, 3, 1, TS_MIN, &Size)));
  Fake.SetColor("Button", 1, 1, TMT_TEXTCOLOR, 0x123456);
  COLORREF Color = 0;
  EXPECT_EQ(GetThemeColor(Theme, 1, 1, TMT_TEXTCOLOR, &Color), S_OK);
  EXPECT_EQ(Color, 0x123456u);
}

TEST_F(ThemeManager, UnboundEntryPointsAnswerFailure) {
  Fake.RemoveEntryPoint("DrawThemeText");
  Fake.RemoveEntryPoint("GetThemeColor");
  Fake.RemoveEntryPoint("IsThemeBackgroundPartiallyTransparent");
  Fake.SetPartiallyTransparent("Button", 1, 1, true);
  VisualStyleUnits Units(&Fake);
  const HTHEME Theme = zbOpenThemeHandle(totButton);
  ASSERT_NE(Theme, nullptr);
  EXPECT_EQ(zbDrawThemeTextAnsi(Theme, nullptr, 1, 1, "x", 0, 0, Rect(0, 0, 5, 5)), E_NOTIMPL);
  COLORREF Color = 7;
  EXPECT_EQ(GetThemeColor(Theme, 1, 1, TMT_TEXTCOLOR, &Color), E_NOTIMPL);
  EXPECT_EQ(Color, 7u);
  EXPECT_FALSE(IsThemeBackgroundPartiallyTransparent(Theme, 1, 1));
  EXPECT_TRUE(Fake.Calls().empty());
}

TEST_F(ThemeManager, WithoutTheActiveQueryOrTheOpenCallThemesAreNotUsable) {
  {
    TFakeVisualStyles NoActive;
    NoActive.RemoveEntryPoint("IsThemeActive");
    VisualStyleUnits Units(&NoActive);
    EXPECT_TRUE(zbUxThemeLoaded());
    EXPECT_FALSE(zbThemesUsable());
  }
  Fake.RemoveEntryPoint("OpenThemeData");
  VisualStyleUnits Units(&Fake);
  EXPECT_TRUE(zbThemesUsable());
  EXPECT_EQ(zbOpenThemeHandle(totButton), nullptr);
  EXPECT_FALSE(zbThemedObjectAvailable(totButton));
}

HRESULT SelectingParentBackground(HWND, HDC DC, const RECT*) {
  SelectObject(DC, GetStockObject(SYSTEM_FONT)); // as a parent's painting may
  return S_OK;
}

TEST(ThemeWrappers, ParentBackgroundKeepsTheSelectedFont) {
  SetSystemLibraryLoader([](const String& Name) -> std::unique_ptr<TSystemLibrary> {
    if (Name != UxThemeLibraryName) return nullptr;
    return std::make_unique<TSystemLibraryTable>(std::map<String, void*>{
        {"DrawThemeParentBackground", reinterpret_cast<void*>(&SelectingParentBackground)}});
  });
  {
    VisualStyleUnits Units(nullptr);
    const HDC DC = CreateCompatibleDC(nullptr);
    const HGDIOBJ Font = GetStockObject(DEFAULT_GUI_FONT);
    SelectObject(DC, Font);
    EXPECT_EQ(DrawThemeParentBackground(nullptr, DC, nullptr), S_OK);
    EXPECT_EQ(GetCurrentObject(DC, OBJ_FONT), Font);
    DeleteDC(DC);
  }
  SetSystemLibraryLoader(nullptr);
}

} // namespace
