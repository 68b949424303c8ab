// The hyperlink editor: the prefix rules, which links reach the desktop
// opener (recorded on the headless back end) and which are refused, the
// ways the user opens a link, the hand cursor, the stored prefix, and cells
// painted underlined in the link colour.

#include "editors/gwHyperLinkEdit.h"

#include "core/gwCanvas.h"
#include "editors/framework/gwEditErrors.h"
#include "editors/framework/gwEditRepository.h"
#include "editors/framework/gwEditViewData.h"
#include "editors/framework/gwEditViewInfo.h"
#include "platform/classes/FormText.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/controls/Menus.h"
#include "platform/controls/ShellOpen.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Surface.h"
#include "tests/editors/gwEditorsTestFixture.h"

namespace {

using TRequests = std::vector<std::vector<String>>;

TRequests Opened(const String& ALink) {
  return {{DesktopOpener, ALink}};
}

} // namespace

class gwHyperLinkEditTest : public EditorsControlTest {
protected:
  void SetUp() override {
    EditorsControlTest::SetUp();
    ClearShellOpenRequests();
  }
  void TearDown() override {
    EditorsControlTest::TearDown();
    ClearShellOpenRequests();
  }
  TgwHyperLinkEdit* NewLink(const String& AText,
                            std::function<void(TgwHyperLinkEditProperties*)> ASetUp = {}) {
    auto* Edit = NewEdit<TgwHyperLinkEdit>({10, 10, 200, 31});
    if (ASetUp) ASetUp(Edit->Properties());
    Edit->SetText(AText);
    Process();
    return Edit;
  }
  void Focus(TControl* Edit) {
    static_cast<TWinControl*>(Edit)->SetFocus();
    Process();
    Application->ClearReportedExceptions();
  }
};

TEST_F(gwHyperLinkEditTest, AddPrefixPutsThePrefixBeforeATextWithoutAScheme) {
  TgwHyperLinkEditProperties P(nullptr);
  EXPECT_EQ(P.Prefix(), "http://");
  const std::pair<const char*, const char*> Cases[] = {
      {"example.org", "http://example.org"},
      {"  example.org  ", "http://example.org"},
      {"host:8080/x", "http://host:8080/x"}, // a port is no scheme
      {"http://example.org", "http://example.org"},
      {"https://example.org", "https://example.org"},
      {"HTTP://example.org", "HTTP://example.org"},
      {"Http://", "Http://"},
      {"ftp://files", "ftp://files"},
      {"mailto:me@example.org", "mailto:me@example.org"},
      {"MAILTO:me@example.org", "MAILTO:me@example.org"},
      {"", ""},
      {"   ", ""},
  };
  for (const auto& [Text, Expected] : Cases)
    EXPECT_EQ(P.AddPrefix(Text), Expected) << Text;
  P.SetPrefix("");
  EXPECT_EQ(P.AddPrefix(" example.org "), "example.org");
  P.SetPrefix("news://");
  EXPECT_EQ(P.AddPrefix("NEWS://group"), "NEWS://group");
  EXPECT_EQ(P.AddPrefix("group"), "news://group");
}

TEST_F(gwHyperLinkEditTest, ThePrefixKindsDecideTheStoredAndTheOpenedLink) {
  struct TCase {
    TgwHyperLinkEditUsePrefix Use;
    const char* Typed;
    const char* Stored;
    const char* Opened; // nullptr: refused
  };
  const TCase Cases[] = {
      {upAlways, "example.org", "http://example.org", "http://example.org"},
      {upOnlyOnExecute, "example.org", "example.org", "http://example.org"},
      {upNever, "example.org", "example.org", nullptr},
      {upNever, "https://example.org", "https://example.org", "https://example.org"},
  };
  for (const TCase& C : Cases) {
    auto* Edit = NewLink("", [&](TgwHyperLinkEditProperties* P) { P->SetUsePrefix(C.Use); });
    Focus(Edit);
    Type(C.Typed);
    NewOther()->SetFocus(); // leaving validates
    Process();
    EXPECT_EQ(VarToStr(Edit->EditValue()), C.Stored) << C.Typed;
    Focus(Edit);
    ClearShellOpenRequests();
    PressWith(VK_CONTROL, VK_RETURN);
    if (C.Opened) {
      EXPECT_EQ(ShellOpenRequests(), Opened(C.Opened)) << C.Typed;
      EXPECT_TRUE(Reported().empty()) << C.Typed;
    } else {
      EXPECT_TRUE(ShellOpenRequests().empty()) << C.Typed;
      EXPECT_EQ(Reported().size(), 1u) << C.Typed;
    }
    delete Edit;
  }
}

TEST_F(gwHyperLinkEditTest, TheUserOpensTheLinkByKeyDoubleClickOrSingleClick) {
  // Ctrl+Enter, the start key.
  TgwHyperLinkEdit* Edit = NewLink("example.org");
  Focus(Edit);
  PressWith(VK_CONTROL, VK_RETURN);
  EXPECT_EQ(ShellOpenRequests(), Opened("http://example.org"));
  // Another start key; Ctrl+Enter then opens nothing.
  ClearShellOpenRequests();
  Edit->Properties()->SetStartKey(ShortCut(VK_F2, {}));
  PressWith(VK_CONTROL, VK_RETURN);
  EXPECT_TRUE(ShellOpenRequests().empty());
  Press(VK_F2);
  EXPECT_EQ(ShellOpenRequests(), Opened("http://example.org"));
  // A double click on the text; a single click does nothing.
  ClearShellOpenRequests();
  Click(Edit, 20, 10);
  EXPECT_TRUE(ShellOpenRequests().empty());
  const TPoint P = At(Edit, 20, 10);
  Headless::DoubleClick(P.X, P.Y);
  Process();
  EXPECT_EQ(ShellOpenRequests(), Opened("http://example.org"));
  // With SingleClick, a release without a selection opens, a drag that
  // selects does not, and a double click opens no second time.
  ClearShellOpenRequests();
  Edit->Properties()->SetSingleClick(true);
  Process();
  Click(Edit, 20, 10);
  EXPECT_EQ(ShellOpenRequests(), Opened("http://example.org"));
  ClearShellOpenRequests();
  Edit->SelectRange(0, 3);
  const TPoint Q = At(Edit, 20, 10);
  Headless::MoveMouse(Q.X, Q.Y);
  Headless::PressMouse();
  Headless::MoveMouse(Q.X + 40, Q.Y);
  Headless::ReleaseMouse();
  Process();
  EXPECT_GT(Edit->SelectionLength(), 0);
  EXPECT_TRUE(ShellOpenRequests().empty());
}

TEST_F(gwHyperLinkEditTest, AStartHandlerOpensNothing) {
  TgwHyperLinkEdit* Edit = NewLink("example.org");
  Integer Started = 0;
  THandler<void(TObject*)> OnStart{[&](TObject* Sender) {
    EXPECT_EQ(Sender, Edit);
    ++Started;
  }};
  Edit->Properties()->SetOnStartClick(OnStart.Event<TNotifyEvent>());
  Focus(Edit);
  PressWith(VK_CONTROL, VK_RETURN);
  const TPoint P = At(Edit, 20, 10);
  Headless::DoubleClick(P.X, P.Y);
  Process();
  EXPECT_EQ(Started, 2);
  EXPECT_TRUE(ShellOpenRequests().empty());
}

TEST_F(gwHyperLinkEditTest, LinksOutsideTheAllowedSchemesAreRefused) {
  struct TCase {
    const char* Text;
    TgwHyperLinkEditUsePrefix Use;
  };
  const TCase Cases[] = {
      {"file:///etc/passwd", upAlways}, {"smb://host/share", upAlways},
      {"javascript:x", upNever},        {"-h", upNever},
      {"/usr/bin/x", upNever},          {"http://x", upNever}, // the one that opens
  };
  for (const TCase& C : Cases) {
    TgwHyperLinkEdit* Edit =
        NewLink(C.Text, [&](TgwHyperLinkEditProperties* P) { P->SetUsePrefix(C.Use); });
    ClearShellOpenRequests();
    if (String(C.Text) == "http://x") {
      EXPECT_NO_THROW(Edit->OpenLink());
      EXPECT_EQ(ShellOpenRequests(), Opened("http://x"));
    } else {
      try {
        Edit->OpenLink();
        ADD_FAILURE() << C.Text << " was not refused";
      } catch (const EgwEditError& E) {
        EXPECT_NE(String(E.Message()).find(C.Text), String::npos) << E.Message();
      }
      EXPECT_TRUE(ShellOpenRequests().empty()) << C.Text;
      EXPECT_EQ(Edit->Text(), C.Text); // nothing lost
    }
    delete Edit;
  }
  // A prefix of another scheme lets that scheme through, and only it.
  TgwHyperLinkEdit* Edit =
      NewLink("group", [](TgwHyperLinkEditProperties* P) { P->SetPrefix("news://"); });
  ClearShellOpenRequests();
  Edit->OpenLink();
  EXPECT_EQ(ShellOpenRequests(), Opened("news://group"));
  // A blank text opens nothing and raises nothing.
  ClearShellOpenRequests();
  Edit->SetText("   ");
  EXPECT_NO_THROW(Edit->OpenLink());
  EXPECT_TRUE(ShellOpenRequests().empty());
}

TEST_F(gwHyperLinkEditTest, SingleClickShowsTheHandOverTheEditor) {
  TgwHyperLinkEdit* Edit = NewLink("example.org");
  MoveTo(Edit, 20, 10);
  Process();
  EXPECT_EQ(Edit->Cursor(), crDefault); // only with SingleClick
  MoveTo(Form, 5, 200);
  Process();
  Edit->Properties()->SetSingleClick(true);
  MoveTo(Edit, 20, 10);
  Process();
  EXPECT_EQ(Edit->Cursor(), crHandPoint);
  EXPECT_EQ(Edit->InnerTextEdit()->Cursor(), crHandPoint);
  MoveTo(Form, 5, 200);
  Process();
  EXPECT_EQ(Edit->Cursor(), crDefault);
  EXPECT_EQ(Edit->InnerTextEdit()->Cursor(), crDefault);
}

TEST_F(gwHyperLinkEditTest, ThePrefixIsStoredOnlyWhenItDiffers) {
  const std::pair<const char*, const char*> Cases[] = {
      {"http://", nullptr},
      {"HTTP://", "Properties.Prefix = 'HTTP://'"},
      {"", "Properties.Prefix = ''"},
  };
  for (const auto& [Prefix, Line] : Cases) {
    TgwHyperLinkEdit* Edit =
        NewLink("x", [&](TgwHyperLinkEditProperties* P) { P->SetPrefix(Prefix); });
    Edit->SetName("Link");
    const String Text = WriteComponentToText(Edit);
    if (Line) {
      EXPECT_NE(Text.find(Line), String::npos) << Text;
    } else {
      EXPECT_EQ(Text.find("Prefix"), String::npos) << Text;
    }
    delete Edit;
  }
  auto* Read = static_cast<TgwHyperLinkEdit*>(ReadComponentFromText(
      "object Link: TgwHyperLinkEdit\n  Properties.Prefix = ''\nend\n", nullptr));
  ASSERT_NE(Read, nullptr);
  EXPECT_EQ(Read->Properties()->Prefix(), "");
  delete Read;
}

TEST_F(gwHyperLinkEditTest, CellsAreUnderlinedInTheLinkColour) {
  TgwHyperLinkEditProperties P(nullptr);
  P.SetLinkColor(clRed);
  TgwCustomEditStyle Style(nullptr, false, nullptr, gwcsNormal);
  Style.LookAndFeel()->SetNativeStyle(false);
  Style.SetColor(clWindow);
  const auto PaintCell = [&](bool ASelected, TBitmap& ABitmap) {
    ABitmap.SetPixelFormat(pf32bit);
    ABitmap.SetSize(120, 20);
    TgwCanvas Canvas(ABitmap.Canvas());
    std::unique_ptr<TgwCustomEditViewData> Data(P.BuildViewData(&Style, true));
    std::unique_ptr<TgwCustomEditViewInfo> Info(P.ViewInfoType().Create());
    ASSERT_TRUE(Is<TgwHyperLinkEditViewInfo>(Info.get()));
    gwPlaceViewInfoAt(Data.get(), &Canvas, {0, 0, 120, 20}, {-1, -1}, gwmbNone, {}, Info.get(),
                      false);
    Info->IsSelected = ASelected;
    Data->AfterLayOut(&Canvas, "example", Info.get());
    Info->PaintOn(&Canvas);
  };
  // The widest run of one colour on a row: the underline is one.
  const auto WidestRun = [](TBitmap& ABitmap, TColor AColor) {
    Integer Widest = 0;
    for (Integer Y = 0; Y < ABitmap.Height(); ++Y)
      for (Integer X = 0, Run = 0; X < ABitmap.Width(); ++X) {
        const TColor C = TColor(ColorRefFromPixel(ABitmap.Surface()->Pixel(X, Y)) & 0xFFFFFF);
        Run = C == AColor ? Run + 1 : 0;
        Widest = std::max(Widest, Run);
      }
    return Widest;
  };
  TBitmap Plain, Selected;
  PaintCell(false, Plain);
  PaintCell(true, Selected);
  EXPECT_GT(WidestRun(Plain, TColor(0x0000FF)), 25); // the underline of "example"
  EXPECT_EQ(WidestRun(Selected, TColor(0x0000FF)), 0);
  EXPECT_GT(WidestRun(Selected, TColor(ColorToRGB(clWindowText))), 25);
}

TEST_F(gwHyperLinkEditTest, TheEditorPaintsItsTextInTheLinkColour) {
  TgwHyperLinkEdit* Edit = NewLink("example.org");
  Edit->Properties()->SetLinkColor(clRed);
  Process();
  EXPECT_EQ(Edit->ActiveStyle()->TextColor(), clRed);
  EXPECT_TRUE(Edit->ActiveStyle()->TextStyle().Contains(fsUnderline));
  Edit->Style()->SetTextColor(clGreen); // the link colour holds
  EXPECT_EQ(Edit->ActiveStyle()->TextColor(), clRed);
}

TEST_F(gwHyperLinkEditTest, TheUnitRegistersTheKindAndItsFilterHelper) {
  TgwRegisteredClasses* Kinds = gwEditorPropertiesRegistry();
  const Integer Index = Kinds->IndexOfClass(TgwHyperLinkEditProperties::StaticClass());
  ASSERT_GE(Index, 0);
  EXPECT_EQ(Kinds->TextAt(Index),
            "HyperLink|Represents a text editor with hyperlink functionality");
  TgwFilterEditHelperClass Helper = gwFilterEditsControllerInstance()->HelperForPropertiesClass(
      TgwHyperLinkEditProperties::StaticClass());
  ASSERT_NE(Helper, nullptr);
  EXPECT_EQ(Helper->ClassType(), TgwFilterHyperLinkEditHelper::StaticClass());
}
