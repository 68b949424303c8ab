// The drop-down editors' popup window: its layout over the border styles,
// client edge, shadow, sys panel and grip corners; what it paints; where it
// goes and which corner its grip takes; its size; resizing by the mouse on
// the headless screen; and its close button.

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "core/gwCanvas.h"
#include "editors/framework/gwDropDownEdit.h"
#include "editors/framework/gwEditErrors.h"
#include "editors/framework/gwEditRepository.h"
#include "editors/framework/gwEditViewInfo.h"
#include "platform/classes/StringLists.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Clipbrd.h"
#include "platform/controls/StdCtrls.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/rtl/Format.h"
#include "platform/windows/HeadlessTesting.h"
#include "platform/windows/Input.h"
#include "platform/windows/MessageLoop.h"
#include "platform/windows/SystemInfo.h"
#include "platform/windows/WindowTree.h"
#include "tests/support/core/gwControlsTestSupport.h"
#include "tests/support/editors/gwEditTestFixture.h"

namespace {

// An editor stand-in: a container that answers the popup's questions.
class TPopupHost : public TgwContainer, public IgwEditPopupWindowHost {
  GW_CLASS(TPopupHost, TgwContainer)

public:
  using TgwContainer::TgwContainer;

  TSize Content{120, 80};
  TRect Placed;
  std::vector<Integer> Reasons;
  Integer Ended = 0;
  bool Resized = false;
  bool Query = true;
  // Lookup content: rows of RowHeight; 0 for none; Refuse refuses every size.
  Integer RowHeight = 0;
  bool Refuse = false;
  TgwCustomEditPopupWindow* Popup = nullptr;

  TRect PopupAnchorRect() override { return BoundsRect(); }
  TSize CalcPopupContentSize() override { return Content; }
  void PlaceLookupList(const TRect& ARect) override { Placed = ARect; }
  void CloseUpWithReason(TgwCloseUpReason AReason) override {
    Reasons.push_back(AReason);
    if (Popup) Popup->ClosePopup();
  }
  void EndPopupSession() override { ++Ended; }
  bool PopupUserResized() const override { return Resized; }
  void NotePopupUserResized() override { Resized = true; }
  bool PopupWindowQuery() override { return Query; }
  bool ProvidesLookupContent() override { return RowHeight > 0; }
  bool FitLookupList(TSize& ASize, const TSize&) override {
    if (Refuse) return false;
    ASize.cy = std::max(RowHeight, ASize.cy / RowHeight * RowHeight);
    return true;
  }
};

struct TLayoutCase {
  TgwEditPopupBorderStyle Style;
  bool ClientEdge, Shadow, Panel, Native;
  Byte Corner;
  TRect Extents, Client, Inner, Grip, Close;
};

class EditPopupWindow : public gwControlsTestBase {
protected:
  void SetUp() override {
    gwControlsTestBase::SetUp();
    FrameworkUnits.Initialize();
    Form = NewForm(0, 0, 1000, 730);
    Form->Show();
    Editor = NewChild<TPopupHost>(Form, {100, 100, 260, 121});
    Process();
  }
  void TearDown() override {
    delete Form;
    FrameworkUnits.Finalize();
  }
  TgwCustomEditPopupWindow* NewPopup() {
    auto* Popup = new TgwCustomEditPopupWindow(Editor);
    Editor->Popup = Popup;
    Popup->SetRunsLocalLoop(false);
    Popup->SetTakesFocus(false);
    Popup->SetBorderStyle(epbsSingle);
    return Popup;
  }
  // Shows the popup as the editor does: placed, then laid out.
  void Show(TgwCustomEditPopupWindow* Popup) {
    Popup->PopupFor(nullptr);
    Popup->CalcPopupViewInfo();
    Editor->PlaceLookupList(Popup->PopupViewInfo()->ClientRect);
    Process();
  }
  TRect EditorOnScreen() const {
    const TPoint P = Form->ClientToScreen(Editor->BoundsRect().TopLeft());
    return Bounds(P.X, P.Y, Editor->Width(), Editor->Height());
  }
  // Whether the drag frame's two lines show at X, X - 1 (a checker: one of them).
  static bool FrameLineAt(Integer X, Integer Y, COLORREF Plain) {
    return Headless::ScreenPixel(X, Y) != Plain || Headless::ScreenPixel(X - 1, Y) != Plain;
  }
  void MoveEditor(Integer Left, Integer Top) {
    Editor->SetBounds(Left, Top, Editor->Width(), Editor->Height());
    Process();
  }

  TUnitList FrameworkUnits{gwContainerUnit(), gwDropDownEditUnit()};
  TForm* Form = nullptr;
  TPopupHost* Editor = nullptr;
};

} // namespace

GW_DEFINE_CLASS(TPopupHost) {}

TEST(EditPopupViewInfo, LayoutOverStylesEdgesShadowPanelAndCorners) {
  // A 200 x 150 popup, sizeable, with a close button. Sys panel 18 high
  // (19 with a single frame or native: room for the separator); grip side
  // 16 (17); close button 14 (15) square, 2 pixels in.
  const TLayoutCase Cases[] = {
      {epbsSingle,
       true,
       false,
       false,
       false,
       3,
       {3, 3, 3, 3},
       {3, 3, 197, 147},
       {3, 3, 197, 147},
       {},
       {}},
      {epbsFrame3D,
       false,
       true,
       false,
       false,
       3,
       {4, 4, 7, 7},
       {4, 4, 193, 143},
       {4, 4, 193, 143},
       {},
       {}},
      {epbsDefault,
       true,
       false,
       false,
       false,
       3,
       {0, 0, 0, 0},
       {0, 0, 200, 150},
       {0, 0, 200, 150},
       {},
       {}},
      {epbsFlat,
       true,
       true,
       true,
       false,
       3,
       {3, 3, 6, 24},
       {3, 3, 194, 126},
       {2, 2, 195, 145},
       {179, 129, 195, 145},
       {4, 129, 18, 143}},
      {epbsSingle,
       false,
       false,
       true,
       false,
       0,
       {1, 20, 1, 1},
       {1, 20, 199, 149},
       {1, 1, 199, 149},
       {1, 1, 18, 18},
       {182, 3, 197, 18}},
      {epbsFrame3D,
       true,
       false,
       true,
       false,
       1,
       {6, 24, 6, 6},
       {6, 24, 194, 144},
       {4, 4, 196, 146},
       {180, 4, 196, 20},
       {6, 6, 20, 20}},
      {epbsDefault,
       false,
       false,
       true,
       false,
       2,
       {0, 0, 0, 18},
       {0, 0, 200, 132},
       {0, 0, 200, 150},
       {0, 134, 16, 150},
       {184, 134, 198, 148}},
      // Native: a 1-pixel frame and a 2-pixel client edge whatever the style.
      {epbsFrame3D,
       true,
       false,
       false,
       true,
       3,
       {3, 3, 3, 3},
       {3, 3, 197, 147},
       {3, 3, 197, 147},
       {},
       {}},
      {epbsFlat,
       false,
       true,
       true,
       true,
       3,
       {1, 1, 4, 23},
       {1, 1, 196, 127},
       {1, 1, 196, 146},
       {179, 129, 196, 146},
       {3, 129, 18, 144}},
  };
  for (const TLayoutCase& C : Cases) {
    TgwCustomEditPopupWindowViewInfo V;
    V.Bounds = {0, 0, 200, 150};
    V.PopupBorderStyle = C.Style;
    V.ClientEdge = C.ClientEdge;
    V.Shadow = C.Shadow;
    V.ShowSysPanel = C.Panel;
    V.NativeStyle = C.Native;
    V.GripCorner = C.Corner;
    V.Sizeable = true;
    V.CloseButton = true;
    V.Calculate();
    const String Name = String("style ") + IntToStr(Integer(C.Style)) + " edge " +
                        IntToStr(C.ClientEdge) + " shadow " + IntToStr(C.Shadow) + " panel " +
                        IntToStr(C.Panel) + " native " + IntToStr(C.Native) + " corner " +
                        IntToStr(C.Corner);
    EXPECT_EQ(V.GetBorderExtents(), C.Extents) << Name;
    EXPECT_EQ(V.GetClientExtent(), C.Extents) << Name;
    EXPECT_EQ(V.ClientRect, C.Client) << Name;
    EXPECT_EQ(V.InnerRect, C.Inner) << Name;
    EXPECT_EQ(V.GripArea, C.Grip) << Name;
    EXPECT_EQ(V.CloseButtonRect, C.Close) << Name;
  }
}

TEST(EditPopupViewInfo, SizingZonesAndTheirCursors) {
  // Flat frame with a shadow, grip at the bottom right (layout above).
  TgwCustomEditPopupWindowViewInfo V;
  V.Bounds = {0, 0, 200, 150};
  V.PopupBorderStyle = epbsFlat;
  V.ClientEdge = V.Shadow = V.ShowSysPanel = V.Sizeable = V.CloseButton = true;
  V.Calculate();
  struct {
    TPoint P;
    bool Hit;
    Integer Horz, Vert;
    TCursor Cursor;
  } const Cases[] = {
      {{185, 135}, true, 1, 1, crSizeNWSE}, // the grip
      {{196, 70}, true, 1, 0, crSizeWE},    // the right frame
      {{100, 146}, true, 0, 1, crSizeNS},   // the bottom frame
      {{196, 140}, true, 1, 1, crSizeNWSE}, // the frame at the grip's corner
      {{1, 1}, true, 0, 0, crDefault},      // the far corner's frame drags nothing
      {{100, 70}, false, 0, 0, crDefault},  // inside
      {{250, 10}, false, 0, 0, crDefault},  // outside
  };
  for (const auto& C : Cases) {
    Integer Horz = 7, Vert = 7;
    EXPECT_EQ(V.SizingHitTest(C.P, Horz, Vert), C.Hit) << C.P.X << "," << C.P.Y;
    EXPECT_EQ(Horz, C.Horz) << C.P.X << "," << C.P.Y;
    EXPECT_EQ(Vert, C.Vert) << C.P.X << "," << C.P.Y;
    EXPECT_EQ(gwSizingCursor(Horz, Vert), C.Cursor) << C.P.X << "," << C.P.Y;
  }
  // Grip at the top left: the zones follow it.
  V.GripCorner = 0;
  V.Calculate();
  Integer Horz = 0, Vert = 0;
  EXPECT_TRUE(V.SizingHitTest({1, 70}, Horz, Vert));
  EXPECT_EQ(gwSizingCursor(Horz, Vert), crSizeWE);
  EXPECT_EQ(Horz, -1);
  EXPECT_TRUE(V.SizingHitTest({10, 10}, Horz, Vert));
  EXPECT_EQ(std::pair(Horz, Vert), std::pair(-1, -1));
  EXPECT_EQ(gwSizingCursor(1, -1), crSizeNESW);
  // Not sizeable: nothing is a zone.
  V.Sizeable = false;
  V.Calculate();
  EXPECT_FALSE(V.SizingHitTest({185, 135}, Horz, Vert));
}

TEST_F(EditPopupWindow, SizeFromContentPreferencesAndMinimums) {
  auto* Popup = NewPopup();
  Popup->SetClientEdge(true); // extents 3 all round
  struct {
    bool Fit, Sizeable, Panel;
    Integer PreferredWidth, PreferredHeight, MinWidth, MinHeight;
    TSize Content;
    Integer Width, Height;
  } const Cases[] = {
      {true, false, false, 0, 0, 0, 0, {120, 80}, 126, 86},     // content + extents
      {false, false, false, 0, 0, 0, 0, {120, 80}, 160, 6},     // editor's width; minimum height
      {false, false, false, 0, 0, 0, 40, {120, 80}, 160, 40},   // MinHeight over the minimum
      {false, false, false, 90, 70, 0, 0, {120, 80}, 90, 70},   // preferred
      {true, true, false, 0, 0, 150, 100, {120, 80}, 150, 100}, // sizeable: at least the minimums
      {true, false, false, 0, 0, 150, 100, {120, 80}, 126, 86}, // not sizeable: minimums ignored
      // Sizeable with a sys panel: room for the close button and the grip.
      {true, true, true, 0, 0, 0, 0, {2, 2}, 6 + 15 + 17 + 10, 8 + 19},
  };
  for (const auto& C : Cases) {
    Popup->SetFitContent(C.Fit);
    Popup->SetSizeable(C.Sizeable);
    Popup->SetShowSysPanel(C.Panel);
    Popup->SetCloseButton(C.Panel);
    Popup->SetPreferredWidth(C.PreferredWidth);
    Popup->SetPreferredHeight(C.PreferredHeight);
    Popup->SetMinWidth(C.MinWidth);
    Popup->SetMinHeight(C.MinHeight);
    Editor->Content = C.Content;
    Popup->FitToChildren();
    EXPECT_EQ(Popup->Width(), C.Width) << C.Fit << C.Sizeable << C.Panel << " " << C.PreferredWidth;
    EXPECT_EQ(Popup->Height(), C.Height)
        << C.Fit << C.Sizeable << C.Panel << " " << C.PreferredHeight;
  }
  delete Popup;
}

TEST_F(EditPopupWindow, PlacementAndGripCornerAgainstTheWorkArea) {
  // The work area is 1024 x 738; the editor 160 x 21, the popup 200 x 81.
  struct {
    TPoint EditorAt;
    TgwPopupHorzPlacement Horz;
    bool Shadow;
    std::function<TPoint(const TRect&)> PopupAt; // from the editor's screen rectangle
    Byte Corner;
  } const Cases[] = {
      {{100, 100},
       phpLeft,
       false,
       [](const TRect& E) {
         return TPoint{E.Left, E.Bottom};
       },
       3},
      // No room below: above, grip and sys panel at the top.
      {{100, 690},
       phpLeft,
       false,
       [](const TRect& E) {
         return TPoint{E.Left, E.Top - 81};
       },
       1},
      // Right-aligned and wider than the editor: the grip goes left.
      {{100, 100},
       phpRight,
       false,
       [](const TRect& E) {
         return TPoint{E.Right - 200, E.Bottom};
       },
       2},
      // Pushed back from the work area's right edge.
      {{900, 100},
       phpLeft,
       false,
       [](const TRect& E) {
         return TPoint{824, E.Bottom};
       },
       2},
      {{900, 690},
       phpLeft,
       false,
       [](const TRect& E) {
         return TPoint{824, E.Top - 81};
       },
       0},
      // Above with a shadow: 3 pixels lower, over the editor.
      {{100, 690},
       phpLeft,
       true,
       [](const TRect& E) {
         return TPoint{E.Left, E.Top - 81 + 3};
       },
       1},
  };
  for (const auto& C : Cases) {
    MoveEditor(C.EditorAt.X, C.EditorAt.Y);
    auto* Popup = NewPopup();
    Popup->SetShowSysPanel(true);
    Popup->SetSizeable(true);
    Popup->SetShadow(C.Shadow);
    Popup->HorzPlacement = C.Horz;
    Popup->SetFitContent(false);
    Popup->SetPreferredWidth(200);
    Popup->SetPreferredHeight(81);
    Show(Popup);
    const String Name =
        IntToStr(C.EditorAt.X) + "," + IntToStr(C.EditorAt.Y) + " shadow " + IntToStr(C.Shadow);
    ASSERT_TRUE(gwIsPopupShown(Popup)) << Name;
    EXPECT_EQ(Popup->BoundsRect().TopLeft(), C.PopupAt(EditorOnScreen())) << Name;
    TgwCustomEditPopupWindowViewInfo* V = Popup->PopupViewInfo();
    EXPECT_EQ(V->GripCorner, C.Corner) << Name;
    // The sys panel lies on the grip's side; the content on the other.
    const TRect Panel = V->SysPanelRect();
    if (C.Corner < 2)
      EXPECT_LT(Panel.Top, V->ClientRect.Top) << Name;
    else
      EXPECT_GT(Panel.Bottom, V->ClientRect.Bottom) << Name;
    EXPECT_EQ((C.Corner == 1 || C.Corner == 3), V->GripArea.Left > V->ClientRect.Left + 50) << Name;
    EXPECT_EQ(Editor->Placed, V->ClientRect) << Name;
    delete Popup;
  }
}

TEST_F(EditPopupWindow, WhatItPaints) {
  MoveEditor(100, 600); // the popup opens above: the shadow's bottom strip over the editor goes
  const TPoint OverEditor{EditorOnScreen().Left + 150, EditorOnScreen().Top + 1};
  const COLORREF EditorShows = Headless::ScreenPixel(OverEditor.X, OverEditor.Y);
  auto* Popup = NewPopup();
  Popup->SetShadow(true);
  Popup->SetShowSysPanel(true);
  Popup->SetSizeable(true);
  Popup->SetCloseButton(true);
  Popup->SetFitContent(false);
  Popup->SetPreferredWidth(200);
  Popup->SetPreferredHeight(100);
  Show(Popup);
  ASSERT_EQ(Popup->PopupViewInfo()->GripCorner, 1);
  const TRect B = Popup->BoundsRect();
  auto At = [&](Integer X, Integer Y) { return Headless::ScreenPixel(B.Left + X, B.Top + Y); };
  const COLORREF Text = ColorToRGB(clBtnText), Face = ColorToRGB(clBtnFace),
                 Shade = ColorToRGB(clBtnShadow);
  EXPECT_EQ(At(0, 50), Text); // the single frame
  EXPECT_EQ(At(196, 50), Text);
  EXPECT_EQ(At(198, 50), Shade); // the right shadow strip
  EXPECT_NE(At(198, 1), Shade);  // its top 3 pixels are not the window's
  EXPECT_EQ(At(100, 50), Face);  // the client area
  TgwCustomEditPopupWindowViewInfo* V = Popup->PopupViewInfo();
  EXPECT_EQ(At(100, V->ClientRect.Top - 1), Text); // the separator below the top panel
  EXPECT_EQ(At(100, V->ClientRect.Top - 3), Face); // the panel
  // The grip's lines and the close button's cross are drawn in the panel.
  auto Colours = [&](const TRect& R) {
    std::set<COLORREF> Seen;
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      for (Integer X = R.Left; X < R.Right; ++X)
        Seen.insert(At(X, Y));
    return Seen.size();
  };
  EXPECT_GE(Colours(V->GripRect), 2u);
  EXPECT_GE(Colours(V->CloseButtonRect), 2u);
  // The bottom shadow strip stops where the editor begins: the editor shows there.
  ASSERT_EQ(OverEditor.Y, B.Bottom - 2);
  EXPECT_EQ(Headless::ScreenPixel(OverEditor.X, OverEditor.Y), EditorShows);
  EXPECT_EQ(At(180, 98), Shade); // past the editor's right edge the strip stays
  delete Popup;
}

TEST_F(EditPopupWindow, GripDragByTheMouseWithTheFrameOnTheScreen) {
  auto* Popup = NewPopup();
  Popup->SetShowSysPanel(true);
  Popup->SetSizeable(true);
  Popup->SetFitContent(false);
  Popup->SetPreferredWidth(200);
  Popup->SetPreferredHeight(100);
  Show(Popup);
  const TRect Before = Popup->BoundsRect();
  const TRect Grip = Popup->PopupViewInfo()->GripArea;
  const TPoint Start = At(Popup, Grip.Left + 5, Grip.Top + 5);
  Headless::MoveMouse(Start.X, Start.Y);
  EXPECT_EQ(Popup->Cursor(), crSizeNWSE);
  const Integer Y = Before.Top + 50;
  const COLORREF Plain = Headless::ScreenPixel(Before.Right + 49, Y);
  ASSERT_EQ(Headless::ScreenPixel(Before.Right + 48, Y), Plain);
  ASSERT_EQ(Headless::ScreenPixel(Before.Right + 19, Y), Plain);
  Headless::PressMouse();
  EXPECT_TRUE(Popup->Resizing());
  Headless::MoveMouse(Start.X + 50, Start.Y + 30);
  EXPECT_TRUE(Editor->Resized);
  EXPECT_EQ(Popup->BoundsRect(), Before);                // the window waits for the release
  EXPECT_TRUE(FrameLineAt(Before.Right + 49, Y, Plain)); // the frame's right edge
  // Moving back erases it and draws it anew.
  Headless::MoveMouse(Start.X + 20, Start.Y + 10);
  EXPECT_FALSE(FrameLineAt(Before.Right + 49, Y, Plain));
  EXPECT_TRUE(FrameLineAt(Before.Right + 19, Y, Plain));
  Headless::ReleaseMouse();
  EXPECT_FALSE(Popup->Resizing());
  EXPECT_EQ(Popup->BoundsRect(),
            TRect(Before.Left, Before.Top, Before.Right + 20, Before.Bottom + 10));
  EXPECT_EQ(Headless::ScreenPixel(Before.Right + 19, Y), ColorToRGB(clBtnText)); // the frame
  EXPECT_EQ(Editor->Placed, Popup->PopupViewInfo()->ClientRect); // content placed again
  EXPECT_EQ(Editor->Placed.Right, 220 - 1);
  // Dragging far down stops at the work area; far up-left at the minimum size.
  const TRect G2 = Popup->PopupViewInfo()->GripArea;
  const TPoint S2 = At(Popup, G2.Left + 5, G2.Top + 5);
  Headless::MoveMouse(S2.X, S2.Y);
  Headless::PressMouse();
  Headless::MoveMouse(S2.X, 2000);
  Headless::ReleaseMouse();
  EXPECT_EQ(Popup->BoundsRect().Bottom, 738);
  const TRect G3 = Popup->PopupViewInfo()->GripArea;
  const TPoint S3 = At(Popup, G3.Left + 5, G3.Top + 5);
  Headless::MoveMouse(S3.X, S3.Y);
  Headless::PressMouse();
  Headless::MoveMouse(0, 0);
  Headless::ReleaseMouse();
  EXPECT_EQ(Popup->Width(), Popup->MinimumPopupSize().X);
  EXPECT_EQ(Popup->Height(), Popup->MinimumPopupSize().Y);
  EXPECT_EQ(Popup->BoundsRect().TopLeft(), Before.TopLeft());
  delete Popup;
}

TEST_F(EditPopupWindow, DragsKeepTheEditorOverlapAndTheLookupRows) {
  // A popup opening to the right of the editor: its left edge comes back
  // over the editor's last pixel.
  auto* Popup = NewPopup();
  Popup->SetSizeable(true);
  Popup->SetFitContent(false);
  Popup->OpensVertically = false;
  Popup->HorzPlacement = phpRight;
  Popup->VertPlacement = pvpTop;
  Popup->SetPreferredWidth(100);
  Popup->SetPreferredHeight(100);
  Show(Popup);
  const TRect EditorRect = EditorOnScreen();
  ASSERT_EQ(Popup->Left(), EditorRect.Right);
  const TPoint Corner = At(Popup, 99, 99);
  Headless::MoveMouse(Corner.X, Corner.Y);
  Headless::PressMouse();
  Headless::MoveMouse(Corner.X + 10, Corner.Y + 10);
  Headless::ReleaseMouse();
  EXPECT_EQ(Popup->Left(), EditorRect.Right - 1);
  EXPECT_EQ(Popup->BoundsRect().Right, EditorRect.Right + 110);
  delete Popup;

  // Lookup content snaps the height to whole rows of 20, or refuses.
  Popup = NewPopup();
  Popup->SetSizeable(true);
  Popup->SetFitContent(false);
  Popup->SetPreferredWidth(200);
  Popup->SetPreferredHeight(82); // 80 of rows + the single frame
  Editor->RowHeight = 20;
  Show(Popup);
  for (const auto& [By, Height] : {std::pair(15, 82), std::pair(25, 102), std::pair(-35, 62)}) {
    const TPoint P = At(Popup, 100, Popup->Height() - 1);
    Headless::MoveMouse(P.X, P.Y);
    Headless::PressMouse();
    Headless::MoveMouse(P.X, P.Y + By);
    Headless::ReleaseMouse();
    EXPECT_EQ(Popup->Height(), Height) << By;
  }
  Editor->Refuse = true;
  const TPoint P = At(Popup, 100, Popup->Height() - 1);
  Headless::MoveMouse(P.X, P.Y);
  Headless::PressMouse();
  Headless::MoveMouse(P.X + 40, P.Y + 60);
  Headless::ReleaseMouse();
  EXPECT_EQ(Popup->Height(), 62);
  EXPECT_EQ(Popup->Width(), 200);
  delete Popup;
}

TEST_F(EditPopupWindow, CloseButtonAndCloseRequests) {
  auto* Popup = NewPopup();
  Popup->SetShowSysPanel(true);
  Popup->SetSizeable(true);
  Popup->SetCloseButton(true);
  bool Allow = true;
  Integer Asked = 0;
  struct TQuery {
    bool* Allow;
    Integer* Asked;
    void Query(TObject*, bool& CanClose) {
      ++*Asked;
      CanClose = *Allow;
    }
  } Query{&Allow, &Asked};
  Popup->SetOnCloseQuery(TCloseQueryEvent(&Query, &TQuery::Query));
  Show(Popup);
  auto Button = [&] { return Popup->PopupViewInfo()->CloseButtonRect; };
  auto State = [&] { return Popup->PopupViewInfo()->CloseButtonState; };
  const TPoint On = At(Popup, Button().Left + 3, Button().Top + 3);
  Headless::MoveMouse(On.X, On.Y);
  EXPECT_EQ(State(), 2); // hot
  Headless::PressMouse();
  EXPECT_EQ(State(), 3); // pressed
  // Released outside the button: nothing closes.
  const TPoint Off = At(Popup, 100, 30);
  Headless::MoveMouse(Off.X, Off.Y);
  EXPECT_EQ(State(), 1);
  Headless::ReleaseMouse();
  EXPECT_TRUE(gwIsPopupShown(Popup));
  EXPECT_EQ(Asked, 0);
  // A refused close query keeps it open and the button hot.
  Allow = false;
  Headless::MoveMouse(On.X, On.Y);
  Headless::PressMouse();
  Headless::ReleaseMouse();
  EXPECT_EQ(Asked, 1);
  EXPECT_TRUE(gwIsPopupShown(Popup));
  EXPECT_EQ(State(), 2);
  // Allowed: the editor closes it with reason 0.
  Allow = true;
  Headless::PressMouse();
  Headless::ReleaseMouse();
  EXPECT_FALSE(gwIsPopupShown(Popup));
  EXPECT_EQ(Editor->Reasons, std::vector<Integer>{gwcuNone});
  // Modal results map to reasons.
  Editor->Reasons.clear();
  for (TModalResult Result : {mrOk, mrCancel, mrAbort}) {
    Show(Popup);
    Popup->RequestClose(Result);
    EXPECT_FALSE(gwIsPopupShown(Popup));
  }
  EXPECT_EQ(Editor->Reasons, (std::vector<Integer>{gwcuAccept, gwcuCancel, gwcuNone}));
  // An outside click closes it without asking the editor for a reason.
  Editor->Reasons.clear();
  Show(Popup);
  Click(Form, 600, 400);
  EXPECT_FALSE(gwIsPopupShown(Popup));
  EXPECT_TRUE(Editor->Reasons.empty());
  delete Popup;
}

TEST_F(EditPopupWindow, AnInvisibleEditorEndsTheCycleAndCharactersReachTheFocus) {
  auto* Popup = NewPopup();
  Editor->SetVisible(false);
  Popup->PopupFor(nullptr);
  EXPECT_EQ(Editor->Ended, 1);
  EXPECT_FALSE(gwIsPopupShown(Popup));
  Editor->SetVisible(true);
  Process();
  // A character posted to the popup goes to the control focused in it.
  Popup->SetTakesFocus(true);
  auto* Edit = new TEdit(Popup);
  Edit->SetParent(Popup);
  Editor->Content = {Edit->Width(), Edit->Height()};
  Show(Popup);
  Edit->SetFocus();
  Process();
  PostMessage(Popup->Handle(), GW_DROPDOWN_POPUP_CHAR, WPARAM(U'ж'), 0);
  Process();
  EXPECT_EQ(Edit->Text(), "ж");
  Popup->ClosePopup();
  PostMessage(Popup->Handle(), GW_DROPDOWN_POPUP_CHAR, WPARAM('x'), 0);
  Process();
  EXPECT_EQ(Edit->Text(), "ж"); // not while hidden
  delete Popup;
}

// ---- The drop-down editor ----

namespace {

// A drop-down kind whose popup shows a 150 x 90 panel.
class TTestDropDownEdit : public TgwCustomDropDownEdit {
  GW_CLASS(TTestDropDownEdit, TgwCustomDropDownEdit)

public:
  explicit TTestDropDownEdit(TComponent* AOwner) : TTestDropDownEdit(AOwner, false) {}
  TTestDropDownEdit(TComponent* AOwner, bool AIsInplace)
      : TgwCustomDropDownEdit(AOwner, AIsInplace) {
    Content = new TTestPanel(PopupWindow());
    Content->SetParent(PopupWindow());
  }
  TTestPanel* Content = nullptr;
  bool HasContent = true;
  bool HasPopupContent() override { return HasContent; }
  TSize CalcPopupContentSize() override { return {150, 90}; }
  void PlaceLookupList(const TRect& R) override {
    Content->SetBounds(R.Left, R.Top, R.Width(), R.Height());
  }
};

// The same bound to a field.
class TTestBoundDropDownEdit : public TTestDropDownEdit {
  GW_CLASS(TTestBoundDropDownEdit, TTestDropDownEdit)

public:
  explicit TTestBoundDropDownEdit(TComponent* AOwner) : TTestDropDownEdit(AOwner, false) {
    SetUpEditor();
    SetUpMaskEditor();
  }
  TgwEditDataBindingClass DataBindingType() const override {
    return TTestFieldBinding::StaticClass();
  }
  TTestFieldBinding* Field() const { return static_cast<TTestFieldBinding*>(DataBinding()); }
};

class DropDownEdit : public EditControlTest {
protected:
  void SetUp() override {
    EditControlTest::SetUp();
    DropUnits.Initialize();
  }
  void TearDown() override {
    EditControlTest::TearDown();
    DropUnits.Finalize();
  }
  // An editor with three lookup items showing "one", focused.
  template <class T = TTestDropDownEdit> T* NewDropDown() {
    auto* Edit = NewEdit<T>({10, 10, 170, 31});
    Edit->Properties()->LookupItems()->SetText("one\ntwo\nthree");
    Edit->Properties()->SetOnCloseUpWithReason(Reasons.Event<TgwEditCloseUpEvent>());
    Reasons.Fn = [this](TObject*, TgwCloseUpReason R) { Seen.push_back(R); };
    Edit->SetText("one");
    Process();
    Edit->SetFocus();
    Process();
    return Edit;
  }
  // Opens by F4 and highlights "two".
  void OpenAndHighlight(TgwCustomDropDownEdit* Edit) {
    Press(VK_F4);
    ASSERT_TRUE(Edit->PopupOpen());
    Edit->LookupData()->Instance()->MoveItemIndex(1);
  }

  TUnitList DropUnits{gwTextEditUnit(), gwMaskEditUnit(), gwDropDownEditUnit()};
  THandler<void(TObject*, TgwCloseUpReason)> Reasons;
  std::vector<Integer> Seen;
};

} // namespace

GW_DEFINE_CLASS(TTestDropDownEdit) {}
GW_DEFINE_CLASS(TTestBoundDropDownEdit) {}

TEST_F(DropDownEdit, CloseUpReasonsByKeysClicksAndFocus) {
  TEdit* Other = NewOther();
  struct {
    const char* Name;
    std::function<void(TgwCustomDropDownEdit*)> Close;
    bool ReadOnly, PostOnTab;
    Integer Reason;
    const char* Text;
  } const Cases[] = {
      {"F4", [this](auto*) { Press(VK_F4); }, false, false, gwcuToggle, "two"},
      {"Alt+Down", [this](auto*) { PressWith(VK_MENU, VK_DOWN); }, false, false, gwcuToggle, "two"},
      {"Alt+Up", [this](auto*) { PressWith(VK_MENU, VK_UP); }, false, false, gwcuToggle, "two"},
      {"Enter", [this](auto*) { Press(VK_RETURN); }, false, false, gwcuAccept, "two"},
      {"Enter read-only", [this](auto*) { Press(VK_RETURN); }, true, false, gwcuCancel, "one"},
      {"Esc", [this](auto*) { Press(VK_ESCAPE); }, false, false, gwcuCancel, "one"},
      {"Tab posting", [this](auto*) { Press(VK_TAB); }, false, true, gwcuTab, "two"},
      {"Tab", [this](auto*) { Press(VK_TAB); }, false, false, gwcuNone, "one"},
      {"outside click", [&](auto*) { Click(Other, 5, 5); }, false, false, gwcuNone, "one"},
      {"focus moved",
       [&](auto*) {
         Other->SetFocus();
         Process();
       },
       false, false, gwcuNone, "one"},
      {"PopupOpen false",
       [this](auto* E) {
         E->SetPopupOpen(false);
         Process();
       },
       false, false, gwcuNone, "one"},
  };
  for (const auto& C : Cases) {
    Seen.clear();
    auto* Edit = NewDropDown();
    Edit->Properties()->SetReadOnly(C.ReadOnly);
    Edit->Properties()->SetPostPopupValueOnTab(C.PostOnTab);
    OpenAndHighlight(Edit);
    C.Close(Edit);
    EXPECT_FALSE(Edit->PopupOpen()) << C.Name;
    EXPECT_EQ(Seen, std::vector<Integer>{C.Reason}) << C.Name;
    EXPECT_EQ(Edit->Text(), C.Text) << C.Name;
    delete Edit;
  }
}

TEST_F(DropDownEdit, EscWhileOpenOnlyClosesThePopup) {
  auto* Edit = NewDropDown();
  Edit->Properties()->SetImmediateDropDown(false);
  Edit->Properties()->SetIncrementalSearch(false);
  Edit->SelectWholeText();
  Type("xyz");
  ASSERT_EQ(Edit->Text(), "xyz");
  Press(VK_F4);
  ASSERT_TRUE(Edit->PopupOpen());
  Press(VK_ESCAPE);
  EXPECT_FALSE(Edit->PopupOpen());
  EXPECT_EQ(Edit->Text(), "xyz");         // the editor's own Esc did not run
  EXPECT_FALSE(Edit->PopupClosedByKey()); // its character was swallowed
  Press(VK_ESCAPE);
  EXPECT_EQ(Edit->Text(), "one"); // closed: Esc is the editor's again
  delete Edit;
}

TEST_F(DropDownEdit, TheButtonTogglesAndIsNotHotWhileOpen) {
  auto* Edit = NewDropDown();
  TgwCustomEditViewInfo* V = Edit->EditViewInfo();
  ASSERT_EQ(V->ButtonCount(), 1);
  const TRect Button = V->Button(0)->Bounds;
  Click(Edit, Button.Left + 3, Button.Top + 3);
  ASSERT_TRUE(Edit->PopupOpen());
  // The popup lies below the editor's visible area, left-aligned, sized
  // from its content.
  TRect Visible;
  Edit->GetInnerAreaRect(Visible);
  const TPoint Below =
      Form->ClientToScreen({Edit->Left() + Visible.Left, Edit->Top() + Visible.Bottom});
  EXPECT_EQ(Edit->PopupWindow()->Left(), Below.X);
  EXPECT_EQ(Edit->PopupWindow()->Top(), Below.Y);
  EXPECT_EQ(Edit->PopupWindow()->Width(), 150 + 2); // the single frame of the default style
  // The pointer rests on the button, which is not drawn hot while its popup shows.
  Edit->RefreshView(Edit->ScreenToClient(gwGetCursorPos()), 0, {}, true);
  EXPECT_EQ(Edit->EditViewInfo()->Button(0)->State, ebstNormal);
  Press(VK_F4);
  Edit->RefreshView(Edit->ScreenToClient(gwGetCursorPos()), 0, {}, true);
  EXPECT_EQ(Edit->EditViewInfo()->Button(0)->State, ebstHot);
  Seen.clear();
  Click(Edit, Button.Left + 3, Button.Top + 3);
  ASSERT_TRUE(Edit->PopupOpen());
  // A second press on the button closes it and does not open it again.
  Click(Edit, Button.Left + 3, Button.Top + 3);
  EXPECT_FALSE(Edit->PopupOpen());
  EXPECT_EQ(Seen, std::vector<Integer>{gwcuNone});
  Click(Edit, Button.Left + 3, Button.Top + 3);
  EXPECT_TRUE(Edit->PopupOpen());
  delete Edit;
}

TEST_F(DropDownEdit, TypingOpensWithImmediateDropDownAndEventsFireInOrder) {
  auto* Edit = NewDropDown();
  std::vector<String> Events;
  THandler<void(TObject*)> Init{[&](TObject*) { Events.push_back("init"); }};
  THandler<void(TObject*)> Popup{[&](TObject*) { Events.push_back("popup"); }};
  THandler<void(TObject*)> CloseUp{[&](TObject*) { Events.push_back("closeup"); }};
  Edit->Properties()->SetOnInitPopup(Init.Event<TNotifyEvent>());
  Edit->Properties()->SetOnPopup(Popup.Event<TNotifyEvent>());
  Edit->Properties()->SetOnCloseUp(CloseUp.Event<TNotifyEvent>());
  Edit->SelectWholeText();
  Type("t");
  EXPECT_TRUE(Edit->PopupOpen());
  EXPECT_EQ(Edit->Text(), "two"); // the character went in and the search completed it
  Type("w");
  Press(VK_ESCAPE);
  EXPECT_EQ(Events, (std::vector<String>{"init", "popup", "closeup"}));
  // Without ImmediateDropDown typing only types.
  Edit->Properties()->SetImmediateDropDown(false);
  Type("o");
  EXPECT_FALSE(Edit->PopupOpen());
  delete Edit;
}

TEST_F(DropDownEdit, NoContentOrAFailingInitPopupLeavesItClosed) {
  auto* Edit = NewDropDown();
  Integer Inits = 0;
  THandler<void(TObject*)> Init{[&](TObject*) {
    if (++Inits == 2) throw EgwEditError(String("no popup today"));
  }};
  Edit->Properties()->SetOnInitPopup(Init.Event<TNotifyEvent>());
  Edit->HasContent = false;
  Press(VK_F4);
  EXPECT_FALSE(Edit->PopupOpen());
  Edit->HasContent = true;
  // The exception passes on and the next opening starts a new cycle.
  EXPECT_THROW(Edit->OpenPopup(), EgwEditError);
  Process();
  EXPECT_FALSE(Edit->PopupOpen());
  Press(VK_F4);
  EXPECT_TRUE(Edit->PopupOpen());
  EXPECT_EQ(Inits, 3);
  delete Edit;
}

TEST_F(DropDownEdit, PopupSizeSettingsAndTheUsersSize) {
  EXPECT_TRUE(gwFilterEditHelper<TgwFilterDropDownEditHelper>()->CanKeepEditButtons());
  TgwCustomDropDownEditProperties P(nullptr);
  EXPECT_EQ(P.Buttons()->Count(), 1);
  EXPECT_EQ(P.Buttons()->ButtonAt(0)->Kind(), bkDown);
  struct {
    Integer MinWidth, Width, Stored;
  } const Widths[] = {{100, 50, 100}, {100, 0, 0}, {100, -5, 0}, {0, 50, 50}, {-3, 40, 40}};
  for (const auto& C : Widths) {
    P.SetPopupMinWidth(C.MinWidth);
    P.SetPopupWidth(C.Width);
    EXPECT_EQ(P.PopupWidth(), C.Stored) << C.MinWidth << " " << C.Width;
    EXPECT_GE(P.PopupMinWidth(), 0);
  }
  P.SetPopupMinHeight(80);
  P.SetPopupHeight(30);
  EXPECT_EQ(P.PopupHeight(), 80);
  P.SetPopupMinHeight(120); // re-clamps the height
  EXPECT_EQ(P.PopupHeight(), 120);
  P.SetPopupAlignment(taRightJustify);
  EXPECT_EQ(P.PopupAlignHorz(), phpRight);
  EXPECT_EQ(P.PopupAlignment(), taRightJustify);

  // A sizeable popup resized by its grip reopens at the user's size.
  auto* Edit = NewDropDown();
  Edit->Properties()->SetPopupSizeable(true);
  Edit->Properties()->SetPopupSysPanelStyle(true);
  Press(VK_F4);
  TgwCustomEditPopupWindow* Popup = Edit->PopupWindow();
  const TRect Grip = Popup->PopupViewInfo()->GripArea;
  ASSERT_FALSE(IsRectEmpty(&Grip));
  const TPoint Start = At(Popup, Grip.Left + 4, Grip.Top + 4);
  const TSize Before{Popup->Width(), Popup->Height()};
  Headless::MoveMouse(Start.X, Start.Y);
  Headless::PressMouse();
  Headless::MoveMouse(Start.X + 40, Start.Y + 25);
  Headless::ReleaseMouse();
  EXPECT_TRUE(Edit->UserResized());
  Press(VK_ESCAPE);
  EXPECT_EQ(Edit->Properties()->PopupWidth(), Before.cx + 40);
  EXPECT_EQ(Edit->Properties()->PopupHeight(), Before.cy + 25);
  delete Edit;
}

TEST_F(DropDownEdit, ImmediatePostOnlyForTakingReasonsWhenBound) {
  struct {
    WORD Key;
    bool ImmediatePost;
    size_t Writes;
  } const Cases[] = {
      {VK_F4, true, 1}, {VK_RETURN, true, 1}, {VK_ESCAPE, true, 0}, {VK_F4, false, 0}};
  for (const auto& C : Cases) {
    auto* Edit = NewDropDown<TTestBoundDropDownEdit>();
    Edit->Properties()->SetImmediatePost(C.ImmediatePost);
    Edit->Field()->Writes.clear();
    OpenAndHighlight(Edit);
    Press(C.Key);
    EXPECT_FALSE(Edit->PopupOpen()) << C.Key;
    EXPECT_EQ(Edit->Field()->Writes.size(), C.Writes) << C.Key << " " << C.ImmediatePost;
    if (C.Writes) {
      EXPECT_EQ(Edit->Field()->Writes.back(), Variant("two")) << C.Key;
    }
    delete Edit;
  }
}

// ---- The combo box ----

namespace {

class ComboBox : public DropDownEdit {
protected:
  TgwComboBox* NewCombo(Integer Count) {
    auto* Combo = NewEdit<TgwComboBox>({10, 10, 170, 31});
    Combo->Properties()->SetOnCloseUpWithReason(Reasons.Event<TgwEditCloseUpEvent>());
    Reasons.Fn = [this](TObject*, TgwCloseUpReason R) { Seen.push_back(R); };
    for (Integer I = 0; I < Count; ++I)
      Combo->Properties()->Items()->Add("item " + IntToStr(I));
    Process();
    Combo->SetFocus();
    Process();
    return Combo;
  }
  static TgwComboBoxListBox* List(TgwComboBox* Combo) { return Combo->ComboLookupData()->List(); }
};

} // namespace

TEST_F(ComboBox, TwentyItemsInEightRowsWithAScrollBar) {
  auto* Combo = NewCombo(20);
  Combo->Properties()->SetDropDownRows(0);
  Combo->Properties()->SetDropDownRows(-3);
  EXPECT_EQ(Combo->Properties()->DropDownRows(), 8);
  Press(VK_F4);
  ASSERT_TRUE(Combo->PopupOpen());
  TgwComboBoxListBox* L = List(Combo);
  ASSERT_NE(L, nullptr);
  const Integer Row = L->ItemHeight();
  ASSERT_GT(Row, 0);
  TgwCustomEditPopupWindow* Popup = Combo->PopupWindow();
  const TRect E = Popup->PopupViewInfo()->GetClientExtent();
  EXPECT_EQ(L->Height(), 8 * Row);
  EXPECT_EQ(Popup->Height(), 8 * Row + E.Top + E.Bottom);
  EXPECT_EQ(L->Count(), 20);
  EXPECT_TRUE(GetWindowLong(L->Handle(), GWL_STYLE) & WS_VSCROLL);
  // Widened by the scroll bar: the widest text plus 4 plus the bar, at least the editor's width.
  const Integer Text = gwScreenCanvas()->MeasureTextWidth("item 19");
  EXPECT_EQ(Popup->Width(), std::max(Text + 4 + GetSystemMetrics(SM_CXVSCROLL) + E.Left + E.Right,
                                     Combo->PopupAnchorRect().Width()));
  // Fewer items than rows: only their rows.
  delete Combo;
  Combo = NewCombo(3);
  Press(VK_F4);
  EXPECT_EQ(List(Combo)->Height(), 3 * Row);
  delete Combo;
}

// The wheel scrolls the open list and leaves the chosen item alone; closed,
// it steps through the items.
TEST_F(ComboBox, TheWheelScrollsTheOpenList) {
  auto* Combo = NewCombo(20);
  Combo->SetItemIndex(0);
  Process();
  Press(VK_F4);
  ASSERT_TRUE(Combo->PopupOpen());
  TgwComboBoxListBox* L = List(Combo);
  MoveTo(L, 20, 10);
  Headless::Wheel(-120);
  Process();
  EXPECT_TRUE(Combo->PopupOpen());
  EXPECT_EQ(L->TopIndex(), 3);
  Headless::Wheel(120);
  Process();
  EXPECT_EQ(L->TopIndex(), 0);
  EXPECT_EQ(Combo->ItemIndex(), 0);
  Press(VK_ESCAPE);
  ASSERT_FALSE(Combo->PopupOpen());
  MoveTo(Combo, 20, 10);
  Headless::Wheel(-120);
  Process();
  EXPECT_EQ(Combo->ItemIndex(), 1);
  delete Combo;
}

TEST_F(ComboBox, ChoosingByMouseAndKeys) {
  auto* Combo = NewCombo(5);
  Combo->SetItemIndex(0);
  Process();
  Press(VK_F4);
  TgwComboBoxListBox* L = List(Combo);
  const Integer Row = L->ItemHeight();
  // Down moves the highlight only; Enter takes it.
  Press(VK_DOWN);
  Press(VK_DOWN);
  EXPECT_EQ(L->ItemIndex(), 2);
  EXPECT_EQ(Combo->Text(), "item 0");
  Press(VK_RETURN);
  EXPECT_EQ(Combo->Text(), "item 2");
  EXPECT_EQ(Seen, std::vector<Integer>{gwcuAccept});
  // A click on a row takes it and closes with reason 4; the editor keeps the focus.
  Seen.clear();
  Press(VK_F4);
  Click(L, 10, 3 * Row + Row / 2);
  EXPECT_FALSE(Combo->PopupOpen());
  EXPECT_EQ(Combo->Text(), "item 3");
  EXPECT_EQ(Seen, std::vector<Integer>{gwcuAccept});
  EXPECT_TRUE(Combo->Focused());
  // Pressed on a row, released below the list: nothing taken, still open.
  Seen.clear();
  Press(VK_F4);
  const TPoint On = At(L, 10, Row / 2);
  Headless::MoveMouse(On.X, On.Y);
  Headless::PressMouse();
  Headless::MoveMouse(On.X, On.Y + 10 * Row);
  Headless::ReleaseMouse();
  Process();
  EXPECT_TRUE(Combo->PopupOpen());
  EXPECT_EQ(Combo->Text(), "item 3");
  EXPECT_TRUE(Seen.empty());
  Press(VK_ESCAPE);
  EXPECT_EQ(Combo->Text(), "item 3");
  delete Combo;
}

TEST_F(ComboBox, TheListDrawsTheItemsWithoutCopyingThem) {
  auto* Combo = NewCombo(5);
  Combo->SetItemIndex(1);
  Process();
  Press(VK_F4);
  TgwComboBoxListBox* L = List(Combo);
  ASSERT_NE(L, nullptr);
  EXPECT_EQ(L->Count(), 5);
  EXPECT_EQ(L->Items()->Strings(3), "");
  String Caption;
  L->ItemCaption(3, Caption);
  EXPECT_EQ(Caption, "item 3");
  // The chosen row on the highlight, its text two pixels in from the left
  // and centred in the row.
  const Integer Row = L->ItemHeight();
  const COLORREF Highlight = ColorToRGB(clHighlight);
  const TPoint Origin = At(L, 0, Row);
  Integer InkLeft = -1, InkTop = Row, InkBottom = -1;
  for (Integer Y = 0; Y < Row; ++Y)
    for (Integer X = 0; X < 30; ++X)
      if (Headless::ScreenPixel(Origin.X + X, Origin.Y + Y) != Highlight) {
        if (InkLeft < 0 || X < InkLeft) InkLeft = X;
        InkTop = std::min(InkTop, Y);
        InkBottom = std::max(InkBottom, Y);
      }
  EXPECT_GE(InkLeft, 2);
  EXPECT_LE(InkLeft, 3);
  EXPECT_EQ(Headless::ScreenPixel(Origin.X + 1, Origin.Y + Row / 2), Highlight);
  EXPECT_GT(InkBottom, InkTop);
  const TPoint Unchosen = At(L, 1, Row / 2);
  EXPECT_EQ(Headless::ScreenPixel(Unchosen.X, Unchosen.Y), ColorToRGB(L->Color()));
  // Items added while closed are rows at the next opening, measured anew.
  Press(VK_ESCAPE);
  const Integer Narrow = Combo->PopupWindow()->Width();
  Combo->Properties()->Items()->Add("item 5 with a text far wider than the editor");
  Press(VK_F4);
  EXPECT_EQ(L->Count(), 6);
  EXPECT_GT(Combo->PopupWindow()->Width(), Narrow);
  Press(VK_ESCAPE);
  // So is a new font.
  const Integer Wide = Combo->PopupWindow()->Width();
  Combo->Style()->Font()->SetSize(Combo->Style()->Font()->Size() * 2);
  Process();
  Press(VK_F4);
  EXPECT_GT(Combo->PopupWindow()->Width(), Wide);
  Press(VK_ESCAPE);
  delete Combo;
}

TEST_F(ComboBox, AFixedListOpensOnAClickOnItsText) {
  auto* Combo = NewCombo(3);
  Combo->Properties()->SetDropDownListStyle(lsFixedList);
  Process();
  Click(Combo, 20, 10);
  EXPECT_TRUE(Combo->PopupOpen());
  // A click on the text while open closes it and does not open it again.
  Click(Combo, 20, 10);
  EXPECT_FALSE(Combo->PopupOpen());
  Click(Combo, 20, 10);
  EXPECT_TRUE(Combo->PopupOpen());
  // A release over a row takes it.
  TgwComboBoxListBox* L = List(Combo);
  Click(L, 10, L->ItemHeight() * 2 + 2);
  EXPECT_FALSE(Combo->PopupOpen());
  EXPECT_EQ(Combo->Text(), "item 2");
  EXPECT_EQ(Seen, (std::vector<Integer>{gwcuNone, gwcuAccept}));
  // The free-text style does not open on a click.
  Combo->Properties()->SetDropDownListStyle(lsEditList);
  Click(Combo, 20, 10);
  EXPECT_FALSE(Combo->PopupOpen());
  delete Combo;
}

TEST_F(ComboBox, AFocusedFixedListShowsItsItemOnTheHighlightOrDrawsIt) {
  TEdit* Other = NewOther();
  auto* Combo = NewCombo(3);
  Combo->Properties()->SetDropDownListStyle(lsFixedList);
  Combo->SetItemIndex(1);
  Process();
  const auto Pixel = [&](Integer X, Integer Y) {
    const TPoint P = Combo->ClientToScreen({X, Y});
    return Headless::ScreenPixel(P.X, P.Y);
  };
  const auto Counts = [&](COLORREF AColor) {
    const TRect T = Combo->TextViewInfo()->TextRect;
    Integer N = 0;
    for (Integer Y = T.Top; Y < T.Bottom; ++Y)
      for (Integer X = T.Left; X < T.Right; ++X)
        N += Pixel(X, Y) == AColor;
    return N;
  };
  const COLORREF Highlight = ColorToRGB(clHighlight), Red = ColorToRGB(clRed);
  // Focused: the text on the highlight; unfocused or open: on the ground.
  EXPECT_GT(Counts(Highlight), 0);
  EXPECT_GT(Counts(ColorToRGB(clHighlightText)), 0);
  Press(VK_F4);
  EXPECT_EQ(Counts(Highlight), 0);
  Press(VK_ESCAPE);
  EXPECT_GT(Counts(Highlight), 0);
  Other->SetFocus();
  Process();
  EXPECT_EQ(Counts(Highlight), 0);

  // OnDrawItem draws the text area for the item shown.
  struct TCall {
    TgwCustomComboBox* Control;
    Integer Index;
    TOwnerDrawState State;
    TColor Brush;
  };
  std::vector<TCall> Calls;
  THandler<void(TgwCustomComboBox*, TgwCanvas*, Integer, const TRect&, TOwnerDrawState)> Draw;
  Draw.Fn = [&](TgwCustomComboBox* C, TgwCanvas* Canvas, Integer I, const TRect& R,
                TOwnerDrawState S) {
    Calls.push_back({C, I, S, Canvas->PlatformCanvas()->Brush()->Color()});
    Canvas->FillArea(R, clRed);
  };
  Combo->Properties()->SetOnDrawItem(Draw.Event<TgwEditDrawItemEvent>());
  Combo->SetFocus();
  Process();
  Other->SetFocus();
  Process();
  ASSERT_FALSE(Calls.empty());
  EXPECT_EQ(Calls.back().Control, Combo);
  EXPECT_EQ(Calls.back().Index, 1);
  EXPECT_EQ(Calls.back().State, TOwnerDrawState{odComboBoxEdit});
  EXPECT_GT(Counts(Red), 0);
  Combo->SetFocus();
  Process();
  EXPECT_EQ(Calls.back().State, (TOwnerDrawState{odComboBoxEdit, odFocused, odSelected}));
  EXPECT_EQ(Calls.back().Brush, clHighlight);
  // Without an item the text is painted.
  Calls.clear();
  Combo->SetItemIndex(-1);
  Combo->Repaint();
  Process();
  EXPECT_TRUE(Calls.empty() || Calls.back().Index != -1);
  EXPECT_EQ(Counts(Red), 0);

  // A cell without an editor finds its value among the items; no control.
  Calls.clear();
  TgwCustomEditStyle Style(nullptr, false, nullptr, gwcsNormal);
  std::unique_ptr<TgwCustomEditViewData> Data(Combo->Properties()->BuildViewData(&Style, true));
  auto Info = std::unique_ptr<TgwCustomEditViewInfo>(
      static_cast<TgwCustomEditViewInfo*>(Combo->Properties()->ViewInfoType().Create()));
  TBitmap Cell(100, 20);
  TgwCanvas Canvas(Cell.Canvas());
  gwPlaceViewInfoAt(Data.get(), &Canvas, {0, 0, 100, 20}, {-1, -1}, gwmbNone, {}, Info.get(),
                    false);
  Data->AfterLayOut(&Canvas, String("item 2"), Info.get());
  Info->PaintOn(&Canvas);
  ASSERT_EQ(Calls.size(), 1u);
  EXPECT_EQ(Calls[0].Control, nullptr);
  EXPECT_EQ(Calls[0].Index, 2);
  delete Combo;
}

TEST_F(ComboBox, EmptyItemsAndInitPopupFillingThem) {
  auto* Combo = NewCombo(0);
  Press(VK_F4);
  EXPECT_FALSE(Combo->PopupOpen());
  THandler<void(TObject*)> Fill{[&](TObject*) {
    if (Combo->Properties()->Items()->Count() == 0) Combo->Properties()->Items()->Add("late");
  }};
  Combo->Properties()->SetOnInitPopup(Fill.Event<TNotifyEvent>());
  Press(VK_F4);
  ASSERT_TRUE(Combo->PopupOpen());
  EXPECT_EQ(List(Combo)->Count(), 1);
  Press(VK_DOWN);
  Press(VK_RETURN);
  EXPECT_EQ(Combo->Text(), "late");
  delete Combo;
}

TEST_F(ComboBox, RevertableDoubleClickWraps) {
  auto* Combo = NewCombo(3);
  Combo->Properties()->SetRevertable(true);
  Combo->SetItemIndex(2);
  ASSERT_EQ(Combo->Text(), "item 2");
  Process();
  // The inner platform edit keeps double clicks to itself: the editor's
  // double click is called as the container would.
  Combo->DblClick();
  Process();
  EXPECT_EQ(Combo->Text(), "item 0");
  Combo->DblClick();
  EXPECT_EQ(Combo->Text(), "item 1");
  Combo->Properties()->SetRevertable(false);
  Combo->DblClick();
  EXPECT_EQ(Combo->Text(), "item 1");
  EXPECT_FALSE(Combo->PopupOpen());
  delete Combo;
}

TEST_F(ComboBox, GripDragsSnapToWholeRows) {
  auto* Combo = NewCombo(20);
  Combo->Properties()->SetDropDownSizeable(true);
  Press(VK_F4);
  TgwCustomEditPopupWindow* Popup = Combo->PopupWindow();
  TgwComboBoxListBox* L = List(Combo);
  const Integer Row = L->ItemHeight();
  ASSERT_EQ(L->Height(), 8 * Row);
  ASSERT_TRUE(Popup->ShowSysPanel()); // sizeable: the panel with its grip
  for (const auto& [By, Rows] :
       {std::pair(Row / 3, 8), std::pair(Row + Row / 2, 9), std::pair(-(2 * Row + 2), 7)}) {
    const TRect Grip = Popup->PopupViewInfo()->GripArea;
    const TPoint Start = At(Popup, Grip.Left + 4, Grip.Top + 4);
    Headless::MoveMouse(Start.X, Start.Y);
    Headless::PressMouse();
    Headless::MoveMouse(Start.X, Start.Y + By);
    Headless::ReleaseMouse();
    EXPECT_EQ(L->Height(), Rows * Row) << By;
  }
  delete Combo;
}

TEST_F(ComboBox, OwnerMeasuredAndDrawnRows) {
  auto* Combo = NewCombo(4);
  THandler<void(TgwCustomComboBox*, Integer, TgwCanvas*, Integer&)> Measure{
      [](TgwCustomComboBox*, Integer I, TgwCanvas*, Integer& H) { H = 10 + 5 * I; }};
  THandler<void(TgwCustomComboBox*, TgwCanvas*, Integer, const TRect&, TOwnerDrawState)> Draw{
      [](TgwCustomComboBox*, TgwCanvas* C, Integer I, const TRect& R, TOwnerDrawState) {
        C->FillArea(R, I % 2 ? clRed : clBlue);
      }};
  Combo->Properties()->SetOnMeasureItem(Measure.Event<TgwComboMeasureItemEvent>());
  Combo->Properties()->SetOnDrawItem(Draw.Event<TgwEditDrawItemEvent>());
  Press(VK_F4);
  TgwComboBoxListBox* L = List(Combo);
  EXPECT_EQ(L->Height(), 10 + 15 + 20 + 25);
  EXPECT_EQ(L->Style(), lbOwnerDrawVariable);
  EXPECT_EQ(Pixel(L, 5, 5), ColorToRGB(clBlue));
  EXPECT_EQ(Pixel(L, 5, 10 + 5), ColorToRGB(clRed));
  EXPECT_EQ(Pixel(L, 5, 10 + 15 + 5), ColorToRGB(clBlue));
  Press(VK_ESCAPE);
  // Without the measuring event: fixed rows of ItemHeight.
  Combo->Properties()->SetOnMeasureItem(nullptr);
  Combo->Properties()->SetItemHeight(17);
  Press(VK_F4);
  EXPECT_EQ(L->Style(), lbVirtualOwnerDraw);
  EXPECT_EQ(L->Count(), 4);
  EXPECT_EQ(L->Height(), 4 * 17);
  delete Combo;
}

namespace {

// An 8 x 8 glyph: a red square on a lime (transparent) ground.
std::unique_ptr<TBitmap> RedSquareGlyph() {
  auto Glyph = std::make_unique<TBitmap>(8, 8);
  Glyph->SetPixelFormat(pf32bit);
  Glyph->Canvas()->Brush()->SetColor(clLime);
  Glyph->Canvas()->FillRect({0, 0, 8, 8});
  Glyph->Canvas()->Brush()->SetColor(clRed);
  Glyph->Canvas()->FillRect({2, 2, 6, 6});
  Glyph->SetTransparentColor(clLime);
  return Glyph;
}

bool ButtonShowsRed(TgwCustomEdit* AEdit, Integer AIndex) {
  const TRect B = AEdit->EditViewInfo()->Button(AIndex)->Bounds;
  for (Integer Y = B.Top; Y < B.Bottom; ++Y)
    for (Integer X = B.Left; X < B.Right; ++X) {
      const TPoint P = AEdit->ClientToScreen({X, Y});
      if (Headless::ScreenPixel(P.X, P.Y) == ColorToRGB(clRed)) return true;
    }
  return false;
}

} // namespace

TEST_F(ComboBox, TheButtonGlyphReplacesTheArrowAndMovesBetweenButtons) {
  auto* Combo = NewCombo(3);
  TgwComboBoxProperties* P = Combo->Properties();
  TgwEditButton* Drop = P->Buttons()->ButtonAt(0);
  ASSERT_NE(P->ButtonGlyph(), nullptr);
  EXPECT_EQ(Drop->Kind(), bkDown);
  EXPECT_FALSE(P->IsButtonGlyphStored());
  const auto Glyph = RedSquareGlyph();
  P->SetButtonGlyph(Glyph.get());
  Process();
  EXPECT_EQ(Drop->Kind(), bkGlyph);
  EXPECT_TRUE(P->IsButtonGlyphStored());
  EXPECT_TRUE(ButtonShowsRed(Combo, 0));
  // Copied with the settings; the filter control's combo boxes have none.
  TgwComboBoxProperties Copy(nullptr);
  Copy.Assign(P);
  EXPECT_EQ(Copy.Buttons()->ButtonAt(0)->Kind(), bkGlyph);
  EXPECT_TRUE(Copy.IsButtonGlyphStored());
  gwFilterEditHelper<TgwFilterComboBoxHelper>()->AdjustValueEditProperties(&Copy, P, true);
  EXPECT_FALSE(Copy.IsButtonGlyphStored());
  EXPECT_EQ(Copy.Buttons()->ButtonAt(0)->Kind(), bkDown);

  // Moved to a second button: the first is an arrow again.
  TgwEditButton* Second = P->Buttons()->AddButton();
  Second->SetKind(bkEllipsis);
  P->SetGlyphButtonIndex(1);
  Process();
  EXPECT_EQ(Drop->Kind(), bkDown);
  EXPECT_FALSE(Drop->IsGlyphStored());
  EXPECT_EQ(Second->Kind(), bkGlyph);
  EXPECT_FALSE(ButtonShowsRed(Combo, 0));
  EXPECT_TRUE(ButtonShowsRed(Combo, 1));
  // An empty glyph turns the glyph button back into an arrow.
  TBitmap Empty;
  P->SetButtonGlyph(&Empty);
  EXPECT_EQ(Second->Kind(), bkDown);
  // No button at the index: no glyph to read.
  P->SetGlyphButtonIndex(5);
  EXPECT_EQ(P->ButtonGlyph(), nullptr);
  delete Combo;
}

// A new look of the editor while its list is open: the popup is laid out
// and painted again in it, exactly as it opens in that look.
TEST_F(ComboBox, ANewLookOfTheEditorRepaintsItsOpenPopup) {
  auto* Combo = NewCombo(5);
  auto Shot = [&] {
    const TRect B = Combo->PopupWindow()->BoundsRect();
    std::vector<COLORREF> Pixels{COLORREF(B.Width()), COLORREF(B.Height())};
    for (Integer Y = 0; Y < B.Height(); ++Y)
      for (Integer X = 0; X < B.Width(); ++X)
        Pixels.push_back(Headless::ScreenPixel(B.Left + X, B.Top + Y));
    return Pixels;
  };
  auto Differing = [](const std::vector<COLORREF>& A, const std::vector<COLORREF>& B) {
    if (A.size() != B.size()) return Integer(std::max(A.size(), B.size()));
    Integer Count = 0;
    for (std::size_t I = 0; I < A.size(); ++I)
      Count += A[I] != B[I];
    return Count;
  };
  TgwLookAndFeel* Look = Combo->Style()->LookAndFeel();
  Look->SetKind(lfUltraFlat);
  Process();
  Press(VK_F4);
  ASSERT_TRUE(Combo->PopupOpen());
  const auto Before = Shot();
  Look->SetKind(lfStandard);
  Process();
  ASSERT_TRUE(Combo->PopupOpen());
  const auto Live = Shot();
  Press(VK_F4);
  Press(VK_F4);
  ASSERT_TRUE(Combo->PopupOpen());
  const auto Fresh = Shot();
  EXPECT_GT(Differing(Before, Fresh), 0) << "the two looks draw the same popup";
  EXPECT_EQ(Differing(Live, Fresh), 0);
  // The editor's popup look follows its style's.
  EXPECT_EQ(Combo->PopupLookAndFeel()->Kind(), lfStandard);
  delete Combo;
}

TEST_F(ComboBox, RegisteredWithItsFilterHelper) {
  TgwRegisteredClasses* Kinds = gwEditorPropertiesRegistry();
  const Integer Index = Kinds->IndexOfClass(TgwComboBoxProperties::StaticClass());
  ASSERT_GE(Index, 0);
  EXPECT_EQ(Kinds->TextAt(Index), "ComboBox|Represents the combo box editor");
  const TgwFilterEditHelperClass Helper = gwFilterEditHelper<TgwFilterComboBoxHelper>();
  EXPECT_EQ(gwFilterEditsControllerInstance()->HelperForPropertiesClass(
                TgwComboBoxProperties::StaticClass()),
            Helper);
  TgwComboBoxProperties Item(nullptr), Value(nullptr);
  Item.SetDropDownRows(3);
  Item.SetDropDownListStyle(lsFixedList);
  Item.SetRevertable(true);
  Value.Assign(&Item);
  EXPECT_EQ(Value.DropDownRows(), 3);
  EXPECT_EQ(Value.TextEditingStyle(), 2);
  Helper->AdjustValueEditProperties(&Value, &Item, false);
  EXPECT_EQ(Value.DropDownRows(), 8);
  EXPECT_EQ(Value.DropDownListStyle(), lsEditList);
  EXPECT_FALSE(Value.ImmediateDropDown());
  EXPECT_FALSE(Value.Revertable());
}

// ---- The popup editor ----

namespace {

class PopupEdit : public DropDownEdit {
protected:
  void SetUp() override {
    DropDownEdit::SetUp();
    Home = NewChild<TTestPanel>(Form, {200, 100, 400, 200});
    Hosted = NewChild<TTestPanel>(Home, {10, 10, 130, 90});
    Hosted->SetVisible(false);
    Process();
  }
  TgwPopupEdit* NewPopupEdit(TControl* Control) {
    auto* Edit = NewEdit<TgwPopupEdit>({10, 10, 170, 31});
    Edit->Properties()->SetPopupControl(Control);
    Process();
    Edit->SetFocus();
    Process();
    return Edit;
  }
  TTestPanel* Home = nullptr;
  TTestPanel* Hosted = nullptr;
};

} // namespace

TEST_F(PopupEdit, APanelIsHostedAndGivenBack) {
  auto* Edit = NewPopupEdit(Hosted);
  EXPECT_EQ(Edit->Properties()->PopupWidth(), 250);
  EXPECT_EQ(Edit->Properties()->PopupHeight(), 200);
  EXPECT_TRUE(Edit->Properties()->PopupSizeable());
  EXPECT_TRUE(Edit->Properties()->ImmediatePopup());
  Press(VK_F4);
  ASSERT_TRUE(Edit->PopupOpen());
  TgwCustomEditPopupWindow* Popup = Edit->PopupWindow();
  EXPECT_EQ(Hosted->Parent(), Popup);
  EXPECT_TRUE(Hosted->Visible());
  EXPECT_EQ(Hosted->Align(), alClient);
  // Its own size plus the frame: at least the minimum 100 x 100.
  const TRect E = Popup->PopupViewInfo()->GetClientExtent();
  EXPECT_EQ(Popup->Width(), 120 + E.Left + E.Right);
  EXPECT_EQ(Popup->Height(), 100);
  EXPECT_EQ(Hosted->BoundsRect(), Popup->PopupViewInfo()->ClientRect);
  Press(VK_ESCAPE);
  Process();
  EXPECT_FALSE(Edit->PopupOpen());
  EXPECT_EQ(Hosted->Parent(), Home);
  EXPECT_EQ(Hosted->BoundsRect(), TRect(10, 10, 130, 90));
  EXPECT_FALSE(Hosted->Visible());
  EXPECT_EQ(Hosted->Align(), alNone);
  // Without auto size: 250 x 200.
  Edit->Properties()->SetPopupAutoSize(false);
  Press(VK_F4);
  EXPECT_EQ(Popup->Width(), 250);
  EXPECT_EQ(Popup->Height(), 200);
  EXPECT_EQ(Hosted->Width(), 250 - E.Left - E.Right);
  Press(VK_ESCAPE);
  delete Edit;
}

TEST_F(PopupEdit, AFormLosesItsBorderWhileHosted) {
  auto* Hosted = new TForm(nullptr);
  Hosted->SetBounds(0, 0, 150, 120);
  Hosted->SetBorderStyle(bsSizeable);
  auto* Edit = NewPopupEdit(Hosted);
  Press(VK_F4);
  ASSERT_TRUE(Edit->PopupOpen());
  EXPECT_EQ(Hosted->BorderStyle(), bsNone);
  EXPECT_EQ(Hosted->Parent(), Edit->PopupWindow());
  Press(VK_ESCAPE);
  Process();
  EXPECT_EQ(Hosted->BorderStyle(), bsSizeable);
  EXPECT_EQ(Hosted->Parent(), nullptr);
  EXPECT_EQ(Hosted->BoundsRect(), TRect(0, 0, 150, 120));
  delete Edit;
  delete Hosted;
}

TEST_F(PopupEdit, CircularHostingIsRefused) {
  auto* Panel = NewChild<TTestPanel>(Form, {5, 5, 300, 60});
  auto* Edit = new TgwPopupEdit(Form);
  Edit->SetBounds(5, 5, 160, 21);
  Edit->SetParent(Panel);
  for (TControl* Bad : {static_cast<TControl*>(Panel), static_cast<TControl*>(Edit),
                        static_cast<TControl*>(Edit->PopupWindow())}) {
    Edit->Properties()->SetPopupControl(Bad);
    try {
      Edit->OpenPopup();
      ADD_FAILURE() << "no error";
    } catch (const EgwEditError& E) {
      EXPECT_EQ(String(E.Message()), "Circular referencing is not allowed");
    }
    Process();
    EXPECT_FALSE(Edit->PopupOpen());
  }
  // The cycle was never opened: a proper control opens at once.
  Edit->Properties()->SetPopupControl(Hosted);
  Edit->OpenPopup();
  Process();
  EXPECT_TRUE(Edit->PopupOpen());
  delete Edit;
}

TEST_F(PopupEdit, TheHostedControlOrItsOldParentFreed) {
  // Freed while closed: PopupControl forgets it and nothing drops down.
  auto* Edit = NewPopupEdit(Hosted);
  delete Hosted;
  Hosted = nullptr;
  EXPECT_EQ(Edit->Properties()->PopupControl(), nullptr);
  Press(VK_F4);
  EXPECT_FALSE(Edit->PopupOpen());
  // The old parent freed while shown: the control stays hidden without a parent.
  auto* Lone = NewChild<TTestPanel>(Home, {0, 0, 120, 110});
  Edit->Properties()->SetPopupControl(Lone);
  Press(VK_F4);
  ASSERT_TRUE(Edit->PopupOpen());
  delete Home;
  Home = nullptr;
  Press(VK_ESCAPE);
  Process();
  EXPECT_FALSE(Edit->PopupOpen());
  EXPECT_EQ(Lone->Parent(), nullptr);
  EXPECT_FALSE(Lone->Visible());
  // Freed while hosted.
  Edit->Properties()->SetPopupControl(Lone);
  Press(VK_F4);
  ASSERT_TRUE(Edit->PopupOpen());
  delete Lone;
  EXPECT_EQ(Edit->Properties()->PopupControl(), nullptr);
  Edit->SetPopupOpen(false);
  Process();
  delete Edit;
}

TEST_F(PopupEdit, RegisteredAsAKind) {
  TgwRegisteredClasses* Kinds = gwEditorPropertiesRegistry();
  const Integer Index = Kinds->IndexOfClass(TgwPopupEditProperties::StaticClass());
  ASSERT_GE(Index, 0);
  EXPECT_EQ(Kinds->TextAt(Index), "PopupEdit|Represents an edit control with a dropdown list");
}

// ---- In place ----

TEST_F(ComboBox, InACellTheListOpensBelowItAndTheHostGetsTheValue) {
  TTestInplaceHost* Host = NewHost();
  auto* P =
      static_cast<TgwComboBoxProperties*>(Host->AddColumn(TgwComboBoxProperties::StaticClass()));
  P->Items()->SetText("red\ngreen\nblue");
  P->SetDropDownSizeable(true);
  Host->SetValue(0, 0, "red");
  Host->SetValue(0, 1, "blue");
  auto* Combo = As<TgwComboBox>(Host->Edit(0, 0));
  Process();
  // In a cell with the popup closed the arrows are the host's.
  Press(VK_F4);
  ASSERT_TRUE(Combo->PopupOpen());
  const TRect Cell = Host->CellRect(0, 0);
  EXPECT_EQ(Combo->PopupWindow()->Top(), Host->ClientToScreen(Cell.BottomRight()).Y);
  EXPECT_EQ(Combo->PopupWindow()->Left(), Host->ClientToScreen(Cell.TopLeft()).X);
  Press(VK_DOWN);
  Press(VK_RETURN);
  EXPECT_FALSE(Combo->PopupOpen());
  EXPECT_EQ(Combo->Text(), "green");
  // The user's popup size is the cell's edit data, not the properties'.
  Press(VK_F4);
  TgwCustomEditPopupWindow* Popup = Combo->PopupWindow();
  const TRect Grip = Popup->PopupViewInfo()->GripArea;
  const TPoint Start = At(Popup, Grip.Left + 4, Grip.Top + 4);
  const Integer Wider = Popup->Width() + 30;
  Headless::MoveMouse(Start.X, Start.Y);
  Headless::PressMouse();
  Headless::MoveMouse(Start.X + 30, Start.Y);
  Headless::ReleaseMouse();
  Press(VK_ESCAPE);
  auto* Data = dynamic_cast<TgwCustomDropDownEditData*>(Host->CellData(0, 0));
  ASSERT_NE(Data, nullptr);
  EXPECT_TRUE(Data->Sized);
  EXPECT_EQ(Data->Width, Wider);
  EXPECT_EQ(P->PopupWidth(), 0);
  EXPECT_TRUE(Host->HideEditor());
  EXPECT_EQ(Host->Value(0, 0), Variant("green"));
}

TEST_F(PopupEdit, ImmediatePopupOpensOnActivationInACell) {
  TTestInplaceHost* Host = NewHost();
  auto* P =
      static_cast<TgwPopupEditProperties*>(Host->AddColumn(TgwPopupEditProperties::StaticClass()));
  P->SetPopupControl(Hosted);
  auto* Edit = As<TgwPopupEdit>(Host->Edit(0, 0));
  Process();
  EXPECT_TRUE(Edit->PopupOpen());
  EXPECT_EQ(Hosted->Parent(), Edit->PopupWindow());
  EXPECT_TRUE(Host->HideEditor());
  Process();
  EXPECT_FALSE(Edit->PopupOpen());
  EXPECT_EQ(Hosted->Parent(), Home);
}

TEST_F(ComboBox, APasteOpensTheListWhichFollowsThePastedText) {
  struct {
    bool ImmediateDropDown;
    const char* Clip;
    bool Opens;
    Integer Index;
  } Cases[] = {{true, "item 3", true, 3}, {false, "item 3", false, 3}, {true, "", false, -1}};
  for (const auto& C : Cases) {
    auto* Combo = NewCombo(5);
    Combo->Properties()->SetImmediateDropDown(C.ImmediateDropDown);
    Clipboard()->SetAsText(C.Clip);
    PressWith(VK_CONTROL, 'V');
    Process();
    EXPECT_EQ(Combo->Text(), C.Clip) << C.Clip;
    EXPECT_EQ(Combo->PopupOpen(), C.Opens) << C.ImmediateDropDown << C.Clip;
    EXPECT_EQ(Combo->ItemIndex(), C.Index) << C.ImmediateDropDown << C.Clip;
    if (C.Opens) {
      EXPECT_EQ(List(Combo)->ItemIndex(), C.Index);
      // The caret stands behind a whole item: shown as found.
      EXPECT_TRUE(Combo->SearchSelectionShown());
      // Enter takes it.
      Press(VK_RETURN);
      EXPECT_EQ(VarToStr(Combo->EditValue()), C.Clip);
    }
    delete Combo;
  }
}

TEST_F(ComboBox, TypedTextFindsItsItemAndTheOpenListFollows) {
  auto* Combo = NewCombo(5);
  Combo->Properties()->SetIncrementalSearch(false);
  Integer Changes = 0;
  THandler<void(TObject*)> Changed{[&](TObject*) { ++Changes; }};
  Combo->Properties()->SetOnChange(Changed.Event<TNotifyEvent>());
  Combo->Properties()->SetImmediateDropDown(false);
  Type("item 2");
  EXPECT_EQ(Combo->ItemIndex(), 2);
  EXPECT_GT(Changes, 0);
  // While the list shows, its highlight follows each change of the text.
  Press(VK_F4);
  ASSERT_TRUE(Combo->PopupOpen());
  Press(VK_BACK);
  Type("4");
  EXPECT_EQ(Combo->Text(), "item 4");
  EXPECT_EQ(List(Combo)->ItemIndex(), 4);
  Press(VK_RETURN);
  EXPECT_EQ(VarToStr(Combo->EditValue()), "item 4");
  EXPECT_EQ(Combo->ItemIndex(), 4);
  delete Combo;
}

TEST_F(ComboBox, ThePopupOfASeeThroughFormIsSeeThrough) {
  Form->SetAlphaBlendValue(128);
  Form->SetAlphaBlend(true);
  Process();
  auto* Combo = NewCombo(5);
  Press(VK_F4);
  ASSERT_TRUE(Combo->PopupOpen());
  TgwCustomEditPopupWindow* Popup = Combo->PopupWindow();
  EXPECT_TRUE(Popup->AlphaBlend());
  BYTE Alpha = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(Popup->Handle(), nullptr, &Alpha, nullptr));
  EXPECT_EQ(Alpha, 128);
  Press(VK_ESCAPE);
  delete Combo;
  // An opaque form's popup is opaque.
  Form->SetAlphaBlend(false);
  Combo = NewCombo(5);
  Press(VK_F4);
  EXPECT_FALSE(Combo->PopupWindow()->AlphaBlend());
  delete Combo;
}
