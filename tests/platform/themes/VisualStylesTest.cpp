#include <gtest/gtest.h>

#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Regions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/themes/FakeVisualStyles.h"
#include "platform/themes/SystemLibraries.h"

namespace {

template <class F> F Entry(const TSystemLibrary& Library, const char* Name) {
  return reinterpret_cast<F>(Library.ProcAddress(Name));
}

TEST(SystemLibraries, VisualStylesAreMissingUntilAnImplementationIsInstalled) {
  EXPECT_EQ(LoadSystemLibrary("UxTheme.dll"), nullptr);
  TFakeVisualStyles Fake;
  InstallVisualStyles(&Fake);
  EXPECT_NE(LoadSystemLibrary("uxtheme.DLL"), nullptr);
  InstallVisualStyles(nullptr);
  EXPECT_EQ(LoadSystemLibrary("UxTheme.dll"), nullptr);
  EXPECT_EQ(LoadSystemLibrary("nosuch.dll"), nullptr);
}

TEST(SystemLibraries, CompositionQueryFollowsTheSwitch) {
  const auto Library = LoadSystemLibrary("dwmapi.dll");
  ASSERT_NE(Library, nullptr);
  const auto Query = Entry<TDwmIsCompositionEnabled>(*Library, "DwmIsCompositionEnabled");
  ASSERT_NE(Query, nullptr);
  BOOL Enabled = 1;
  EXPECT_EQ(Query(&Enabled), S_OK);
  EXPECT_EQ(Enabled, 0);
  SetDesktopCompositionEnabled(true);
  EXPECT_EQ(Query(&Enabled), S_OK);
  EXPECT_EQ(Enabled, 1);
  SetDesktopCompositionEnabled(false);
  EXPECT_EQ(Query(nullptr), E_INVALIDARG);
}

TEST(SystemLibraries, AReplacedLoaderIsUsedUntilReset) {
  SetSystemLibraryLoader([](const String&) { return std::unique_ptr<TSystemLibrary>(); });
  EXPECT_EQ(LoadSystemLibrary("msimg32.dll"), nullptr);
  SetSystemLibraryLoader(nullptr);
  const auto Library = LoadSystemLibrary("msimg32.dll");
  ASSERT_NE(Library, nullptr);
  EXPECT_NE(Library->ProcAddress("GradientFill"), nullptr);
  EXPECT_EQ(Library->ProcAddress("AlphaBlend"), nullptr);
}

TEST(FakeVisualStyles, OpensTheFirstClassOfAListThatIsNotRefused) {
  TFakeVisualStyles Fake;
  Fake.RefuseClass("explorer::scrollbar");
  struct Case {
    const char16_t* List;
    const char* Opened; // "" when nothing opens
  };
  const Case Cases[] = {{u"ScrollBar", "SCROLLBAR"},
                        {u"Explorer::ScrollBar;ScrollBar", "SCROLLBAR"},
                        {u"Explorer::ScrollBar", ""},
                        {u";;Edit", "EDIT"},
                        {u"", ""}};
  for (const Case& C : Cases) {
    const HTHEME Theme = Fake.OpenThemeData(nullptr, C.List);
    EXPECT_EQ(Fake.ClassOfHandle(Theme), C.Opened) << WideToString(C.List);
    EXPECT_EQ(Theme != nullptr, *C.Opened != 0);
  }
  EXPECT_EQ(Fake.OpenThemeData(nullptr, nullptr), nullptr);
}

TEST(FakeVisualStyles, ClosedOrInventedHandlesAreRefused) {
  TFakeVisualStyles Fake;
  const HTHEME Theme = Fake.OpenThemeData(nullptr, u"Button");
  const TRect Box = Rect(0, 0, 4, 4);
  EXPECT_EQ(Fake.CloseThemeData(Theme), S_OK);
  EXPECT_EQ(Fake.CloseThemeData(Theme), E_HANDLE);
  EXPECT_EQ(Fake.DrawThemeBackground(Theme, nullptr, 1, 1, &Box, nullptr), E_HANDLE);
  EXPECT_EQ(Fake.DrawThemeBackground(reinterpret_cast<HTHEME>(0x999), nullptr, 1, 1, &Box, nullptr),
            E_HANDLE);
  EXPECT_TRUE(Fake.Calls().empty());
}

TEST(FakeVisualStyles, RecordsDrawingCallsWithTheirArguments) {
  TFakeVisualStyles Fake;
  const HTHEME Theme = Fake.OpenThemeData(nullptr, u"Edit");
  const TRect Box = Rect(2, 3, 40, 20);
  RECT Content{};
  EXPECT_EQ(Fake.DrawThemeEdge(Theme, nullptr, 0, 0, &Box, 10, 15, &Content), S_OK);
  EXPECT_EQ(Fake.DrawThemeText(Theme, nullptr, 1, 5, u"abcdef", 3, 32, 0, &Box), S_OK);
  EXPECT_EQ(Fake.DrawThemeParentBackground(nullptr, nullptr, &Box), S_OK);
  ASSERT_EQ(Fake.Calls().size(), 3u);
  EXPECT_EQ(Fake.Calls()[0].Function, "DrawThemeEdge");
  EXPECT_EQ(Fake.Calls()[0].Edge, 10u);
  EXPECT_EQ(Fake.Calls()[0].EdgeFlags, 15u);
  EXPECT_EQ(Content, Box);
  EXPECT_EQ(Fake.Calls()[1].Text, u"abc");
  EXPECT_EQ(Fake.Calls()[1].ClassName, "EDIT");
  EXPECT_EQ(Fake.Calls()[2].Function, "DrawThemeParentBackground");
  EXPECT_EQ(Fake.Calls()[2].ClipRect, Box);
}

TEST(FakeVisualStyles, AnswersSizesMarginsColoursAndRegions) {
  TFakeVisualStyles Fake;
  const HTHEME Theme = Fake.OpenThemeData(nullptr, u"ComboBox");
  Fake.SetContentMargins("COMBOBOX", 1, 1, Rect(1, 2, 3, 4));
  const TRect Box = Rect(0, 0, 100, 100);
  RECT Content{};
  EXPECT_EQ(Fake.GetThemeBackgroundContentRect(Theme, nullptr, 1, 1, &Box, &Content), S_OK);
  EXPECT_EQ(Content, Rect(1, 2, 97, 96));
  EXPECT_EQ(Fake.GetThemeBackgroundContentRect(Theme, nullptr, 1, 2, &Box, &Content), S_OK);
  EXPECT_EQ(Content, Box);
  COLORREF Color = 0;
  EXPECT_EQ(Fake.GetThemeColor(Theme, 1, 1, TMT_BORDERCOLOR, &Color), E_PROP_ID_UNSUPPORTED);
  HRGN Region = nullptr;
  EXPECT_EQ(Fake.GetThemeBackgroundRegion(Theme, nullptr, 1, 1, &Box, &Region), S_OK);
  EXPECT_TRUE(PtInRegion(Region, 99, 99));
  EXPECT_FALSE(PtInRegion(Region, 100, 50));
  DeleteObject(Region);
}

TEST(FakeVisualStyles, ThemeNamesNeedRoomForTheirTerminator) {
  TFakeVisualStyles Fake;
  Fake.SetThemeNames(u"Luna.msstyles", u"HomeStead", u"NormalSize");
  WideChar File[14], Color[32], Size[32];
  EXPECT_EQ(Fake.GetCurrentThemeName(File, 14, Color, 32, Size, 32), S_OK);
  EXPECT_EQ(WideString(File), u"Luna.msstyles");
  EXPECT_EQ(WideString(Color), u"HomeStead");
  EXPECT_TRUE(FAILED(Fake.GetCurrentThemeName(File, 13, Color, 32, Size, 32)));
  Fake.SetThemeActive(false);
  EXPECT_TRUE(FAILED(Fake.GetCurrentThemeName(File, 14, Color, 32, Size, 32)));
}

TEST(FakeVisualStyles, RemovedEntryPointsAreMissingFromTheLibrary) {
  TFakeVisualStyles Fake;
  Fake.RemoveEntryPoint("DrawThemeEdge");
  const auto Library = Fake.MakeLibrary();
  EXPECT_EQ(Library->ProcAddress("DrawThemeEdge"), nullptr);
  EXPECT_NE(Library->ProcAddress("DrawThemeBackground"), nullptr);
}

TEST(FakeVisualStyles, EntryPointsOfAnUninstalledFakeFail) {
  auto Fake = std::make_unique<TFakeVisualStyles>();
  InstallVisualStyles(Fake.get());
  const auto Library = LoadSystemLibrary("UxTheme.dll");
  const auto Open = Entry<TOpenThemeData>(*Library, "OpenThemeData");
  const auto Active = Entry<TIsThemeActive>(*Library, "IsThemeActive");
  EXPECT_NE(Open(nullptr, u"Button"), nullptr);
  EXPECT_EQ(Active(), 1);
  InstallVisualStyles(nullptr);
  Fake.reset();
  EXPECT_EQ(Open(nullptr, u"Button"), nullptr);
  EXPECT_EQ(Active(), 0);
}

} // namespace
