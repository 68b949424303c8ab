// The container control on the headless screen: where its inner edit sits
// for each border style, what the user sees of border, background and shadow,
// hot tracking by the real pointer (not with a button or a modifier held),
// focus and Tab, the window region, and a list box's native scroll bar
// mirrored by the container's own.

#include <gtest/gtest.h>

#include "core/gwCanvas.h"
#include "editors/framework/gwContainer.h"
#include "editors/framework/gwEditUtils.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/ListBoxes.h"
#include "platform/controls/StdCtrls.h"
#include "platform/graphics/Regions.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/Input.h"
#include "platform/windows/WindowTree.h"
#include "tests/support/core/gwControlsTestSupport.h"

namespace {

// A container around a platform edit, as the text editors will be.
class TEditBox : public TgwContainer {
  GW_CLASS(TEditBox, TgwContainer)

public:
  explicit TEditBox(TComponent* AOwner) : TgwContainer(AOwner) {
    Edit = new TEdit(this);
    Edit->SetBorderStyle(bsNone); // the container draws the border
    Edit->SetParent(this);
    SetInnerControl(Edit);
  }
  TEdit* Edit;
};

// An inner list box that tells whose it is, so the size grip may show.
class TInnerList : public TListBox, public IgwContainerInnerControl {
  GW_CLASS(TInnerList, TListBox)

public:
  explicit TInnerList(TComponent* AOwner) : TListBox(AOwner) {}
  TWinControl* InnerControlObject() override { return this; }
  TgwContainer* InnerControlContainer() override { return gwFindContainer(Parent()); }
  HRESULT QueryInterface(const TGUID& IID, void** Obj) override {
    return TListBox::QueryInterface(IID, Obj);
  }
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }
};

class TListContainer : public TgwContainer {
  GW_CLASS(TListContainer, TgwContainer)

public:
  explicit TListContainer(TComponent* AOwner) : TgwContainer(AOwner) {
    List = new TInnerList(this);
    List->SetParent(this);
    SetInnerControl(List);
  }
  TInnerList* List;
};

class Container : public gwControlsTestBase {
protected:
  void SetUp() override {
    gwControlsTestBase::SetUp();
    ContainerUnits.Initialize();
    Form = NewForm(50, 50, 300, 200);
    Form->SetColor(clWhite);
    Form->Show();
  }
  void TearDown() override {
    delete Form;
    ContainerUnits.Finalize();
  }
  template <class T = TEditBox> T* NewBox(TRect R = {20, 20, 120, 44}) {
    auto* Box = NewChild<T>(Form, R);
    Process();
    return Box;
  }
  // The colour the screen shows at a client point of C, as a colour value.
  COLORREF At(TControl* C, Integer X, Integer Y) { return Pixel(C, X, Y); }
  static COLORREF RGBOf(TColor Color) { return ColorToRGB(Color); }

public:
  // Frees the control whose event it is, inside that event.
  void FreeSender(TObject* Sender) {
    delete Sender;
    Freed = true;
  }

protected:
  TUnitList ContainerUnits{gwContainerUnit()};
  TForm* Form = nullptr;
  bool Freed = false;
};

} // namespace

GW_DEFINE_CLASS(TEditBox) {}
GW_DEFINE_CLASS(TInnerList) {}
GW_DEFINE_CLASS(TListContainer) {}

TEST_F(Container, TheInnerEditSitsInsideTheBorderOfEachStyle) {
  auto* Box = NewBox();
  struct TCase {
    TgwContainerBorderStyle Style;
    bool Transparent, Shadow;
    TRect Inner; // the edit's bounds in a 100 x 24 container
  };
  const TCase Cases[] = {
      // A transparent border keeps 2 pixels whatever the style.
      {cbsNone, true, false, {2, 2, 98, 22}},
      {cbsSingle, true, false, {2, 2, 98, 22}},
      {cbs3D, true, false, {2, 2, 98, 22}},
      // The shadow takes 3 more on the right and at the bottom.
      {cbsSingle, true, true, {2, 2, 95, 19}},
      // Without it, the border's own width.
      {cbsNone, false, false, {0, 0, 100, 24}},
      {cbsSingle, false, false, {1, 1, 99, 23}},
      {cbsThick, false, false, {2, 2, 98, 22}},
      {cbsFlat, false, false, {2, 2, 98, 22}},
      {cbsUltraFlat, false, false, {1, 1, 99, 23}},
      {cbsOffice11, false, true, {1, 1, 96, 20}},
  };
  for (const TCase& C : Cases) {
    Box->Style()->SetBorderStyle(C.Style);
    Box->Style()->SetTransparentBorder(C.Transparent);
    Box->Style()->SetShadow(C.Shadow);
    Process();
    EXPECT_EQ(Box->Edit->BoundsRect(), C.Inner) << Integer(C.Style) << C.Transparent << C.Shadow;
  }
  // Missing edges take no border.
  Box->Style()->SetShadow(false);
  Box->Style()->SetBorderStyle(cbsThick);
  Box->Style()->SetEdges({bTop, bBottom});
  Process();
  EXPECT_EQ(Box->Edit->BoundsRect(), (TRect{0, 2, 100, 22}));
}

TEST_F(Container, PaintsBorderBackgroundAndShadow) {
  auto* Box = NewBox();
  Box->Style()->SetBorderStyle(cbsSingle);
  Box->Style()->SetBorderColor(clRed);
  Box->Style()->SetTransparentBorder(false);
  Box->Style()->SetShadow(true);
  Box->Style()->SetColor(clYellow);
  Box->Edit->SetVisible(false); // the background shows
  Process();
  EXPECT_EQ(At(Box, 0, 0), RGBOf(clRed));
  EXPECT_EQ(At(Box, 96, 10), RGBOf(clRed));       // the right border, 3 left of the shadow
  EXPECT_EQ(At(Box, 10, 20), RGBOf(clRed));       // the bottom border
  EXPECT_EQ(At(Box, 5, 5), RGBOf(clYellow));      // the background
  EXPECT_EQ(At(Box, 98, 10), RGBOf(clBtnShadow)); // the shadow strip
  // The shadow starts 3 below the top: above it the parent shows through
  // the window's region.
  EXPECT_EQ(At(Box, 98, 1), RGBOf(clWhite));
  EXPECT_EQ(At(Box, 1, 22), RGBOf(clWhite));
  HRGN Region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(Box->Handle(), Region), ERROR);
  EXPECT_TRUE(PtInRegion(Region, 98, 10));
  EXPECT_FALSE(PtInRegion(Region, 98, 1));
  DeleteObject(Region);
}

TEST_F(Container, HotTrackingFollowsThePointerButNotAButtonOrAModifier) {
  auto* Box = NewBox();
  auto* Other = NewBox({20, 80, 120, 104});
  Box->Style()->SetBorderStyle(cbsUltraFlat);
  Process();
  const TPoint Outside{150, 150};
  Headless::MoveMouse(Outside.X + Form->Left(), Outside.Y + Form->Top());
  EXPECT_EQ(At(Box, 1, 1), RGBOf(clBtnShadow));
  MoveTo(Box, 40, 10);
  EXPECT_TRUE(Box->ViewInfo()->ContainerState & gwcsfHot);
  EXPECT_EQ(At(Box, 1, 1), RGBOf(clHighlight));
  MoveTo(Other, 40, 10);
  EXPECT_FALSE(Box->ViewInfo()->ContainerState & gwcsfHot);
  EXPECT_EQ(At(Box, 1, 1), RGBOf(clBtnShadow));

  // A button or a modifier held on the way in: not hot.
  Headless::PressMouse();
  MoveTo(Box, 41, 10);
  EXPECT_FALSE(Box->ViewInfo()->ContainerState & gwcsfHot);
  Headless::ReleaseMouse();
  MoveTo(Other, 41, 10);
  Headless::WithKey(VK_SHIFT, [&] { MoveTo(Box, 42, 10); });
  EXPECT_FALSE(Box->ViewInfo()->ContainerState & gwcsfHot);
  // Without hot tracking nothing changes either.
  MoveTo(Other, 40, 10);
  Box->Style()->SetHotTrack(false);
  MoveTo(Box, 40, 10);
  EXPECT_EQ(Box->ViewInfo()->HotState, 0);
}

TEST_F(Container, FocusThickensTheBorderWhenHotTracking) {
  auto* Box = NewBox();
  auto* Other = NewBox({20, 80, 120, 104});
  Box->Style()->SetBorderStyle(cbsSingle);
  Box->Style()->SetTransparentBorder(false);
  Box->Style()->SetBorderColor(clBlue);
  Headless::MoveMouse(0, 0);
  Box->Edit->SetFocus();
  Process();
  EXPECT_TRUE(Box->Focused());
  EXPECT_EQ(Box->ViewInfo()->BorderStyle, cbsThick);
  EXPECT_EQ(Box->ViewInfo()->BorderWidth, 2);
  EXPECT_EQ(At(Box, 1, 1), RGBOf(clBlue));
  Box->Style()->SetHotTrack(false);
  Process();
  EXPECT_EQ(Box->ViewInfo()->BorderWidth, 1);
  Other->Edit->SetFocus();
  Process();
  EXPECT_FALSE(Box->Focused());
  // A disabled container draws its disabled style.
  Box->SetEnabled(false);
  Process();
  EXPECT_EQ(Box->ViewInfo()->ContainerState, gwcsfDisabled);
  EXPECT_EQ(Box->ViewInfo()->BackgroundColor, clBtnFace);
}

TEST_F(Container, TabAndShiftTabMoveThroughTheForm) {
  auto* First = NewBox();
  auto* Second = NewBox({20, 50, 120, 74});
  auto* Third = NewBox({20, 80, 120, 104});
  First->Edit->SetFocus();
  Process();
  Headless::PressKey(VK_TAB);
  EXPECT_TRUE(Second->Focused());
  EXPECT_EQ(GetFocus(), Second->Edit->Handle());
  Headless::PressKey(VK_TAB);
  EXPECT_TRUE(Third->Focused());
  Headless::WithKey(VK_SHIFT, [] { Headless::PressKey(VK_TAB); });
  EXPECT_TRUE(Second->Focused());
  // Focusing the container itself hands the focus to its edit.
  First->SetFocus();
  Process();
  EXPECT_EQ(GetFocus(), First->Edit->Handle());
}

TEST_F(Container, AListBoxsNativeBarIsMirroredByTheContainersOwn) {
  auto* Box = NewBox<TListContainer>({20, 20, 140, 100});
  for (Integer I = 0; I < 40; ++I)
    Box->List->Items()->Add("Item " + std::to_string(I));
  Box->UpdateScrollBarsFromInner(false);
  Process();
  TgwControlScrollBar* Bar = Box->VertScrollBar();
  ASSERT_NE(Bar, nullptr);
  EXPECT_TRUE(Bar->Visible());
  SCROLLINFO Info;
  Info.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(Box->List->Handle(), SB_VERT, &Info));
  EXPECT_EQ(Bar->Min(), Info.nMin);
  EXPECT_EQ(Bar->Max(), Info.nMax);
  EXPECT_EQ(Bar->PageSize(), std::min<Integer>(Integer(Info.nPage), Info.nMax));
  Box->List->SetTopIndex(10);
  Box->UpdateScrollBarsFromInner(true);
  EXPECT_EQ(Bar->Position(), 10);
  // The bar lies over the list box's own, in container coordinates.
  SCROLLBARINFO Native;
  ASSERT_TRUE(gwQueryScrollBarInfo(Box->List->Handle(), OBJID_VSCROLL, Native));
  const TPoint TopLeft =
      Box->ScreenToClient(TPoint{Native.rcScrollBar.Left, Native.rcScrollBar.Top});
  EXPECT_EQ(Bar->Left(), TopLeft.X);
  EXPECT_EQ(Bar->Top(), TopLeft.Y);
}

TEST_F(Container, EachBorderStyleDrawsItsEdges) {
  auto* Box = NewBox();
  Box->Style()->SetTransparentBorder(false);
  Box->Style()->SetHotTrack(false);
  Box->Style()->SetBorderColor(clRed);
  Headless::MoveMouse(0, 0);
  struct TCase {
    TgwContainerBorderStyle Style;
    TColor OuterLeft, InnerLeft, OuterRight, InnerRight;
  };
  // Columns 0 and 1 on the left, 99 and 98 on the right, at mid height.
  const TCase Cases[] = {
      {cbsSingle, clRed, clWindow, clRed, clWindow},
      {cbsThick, clRed, clRed, clRed, clRed},
      {cbsFlat, clBtnShadow, clBtnFace, clBtnHighlight, clBtnFace},
      {cbs3D, clBtnShadow, cl3DDkShadow, clBtnHighlight, cl3DLight},
      {cbsUltraFlat, clBtnShadow, clWindow, clBtnShadow, clWindow},
      {cbsOffice11, clBtnShadow, clWindow, clBtnShadow, clWindow},
      {cbsNone, clWindow, clWindow, clWindow, clWindow},
  };
  for (const TCase& C : Cases) {
    Box->Style()->SetBorderStyle(C.Style);
    Process();
    const Integer Y = 12;
    EXPECT_EQ(At(Box, 0, Y), RGBOf(C.OuterLeft)) << Integer(C.Style);
    EXPECT_EQ(At(Box, 1, Y), RGBOf(C.InnerLeft)) << Integer(C.Style);
    EXPECT_EQ(At(Box, 99, Y), RGBOf(C.OuterRight)) << Integer(C.Style);
    EXPECT_EQ(At(Box, 98, Y), RGBOf(C.InnerRight)) << Integer(C.Style);
    // Top and bottom rows match the left and right columns.
    EXPECT_EQ(At(Box, 50, 0), RGBOf(C.OuterLeft)) << Integer(C.Style);
    EXPECT_EQ(At(Box, 50, 23), RGBOf(C.OuterRight)) << Integer(C.Style);
  }
}

TEST_F(Container, EachLookAndFeelShowsItsBorderShadowAndHotTracking) {
  // Default styles but the look and the shadow: the border style, its
  // colours at rest and under the pointer come from the look and feel.
  struct TCase {
    TgwLookAndFeelKind Kind;
    TColor RestOuter, RestInner, HotOuter, HotInner; // columns 0 and 1
  };
  const TCase Cases[] = {
      {lfFlat, clBtnShadow, clBtnFace, clBtnShadow, cl3DDkShadow},
      {lfStandard, clBtnShadow, cl3DDkShadow, clBtnShadow, cl3DDkShadow},
      // One pixel wide, 1 in: the form shows outside the window's region.
      {lfUltraFlat, clWhite, clBtnShadow, clWhite, gwHotTrackColor(false)},
      {lfOffice11, clWhite, clBtnShadow, clWhite, gwHotTrackColor(true)},
  };
  auto* Away = NewBox({150, 20, 250, 44});
  for (const TCase& C : Cases) {
    auto* Box = NewBox();
    Box->Style()->LookAndFeel()->SetKind(C.Kind);
    Box->Style()->SetShadow(true);
    MoveTo(Away, 50, 12);
    const Integer Y = 10;
    EXPECT_EQ(At(Box, 0, Y), RGBOf(C.RestOuter)) << Integer(C.Kind);
    EXPECT_EQ(At(Box, 1, Y), RGBOf(C.RestInner)) << Integer(C.Kind);
    // The shadow: 3 pixels right and below, starting 3 down and 3 in.
    EXPECT_EQ(At(Box, 98, Y), RGBOf(clBtnShadow)) << Integer(C.Kind);
    EXPECT_EQ(At(Box, 50, 22), RGBOf(clBtnShadow)) << Integer(C.Kind);
    EXPECT_EQ(At(Box, 98, 1), RGBOf(clWhite)) << Integer(C.Kind);
    EXPECT_EQ(At(Box, 1, 22), RGBOf(clWhite)) << Integer(C.Kind);
    // The edit itself is the style's background.
    EXPECT_EQ(At(Box->Edit, Box->Edit->Width() - 2, 2), RGBOf(clWindow)) << Integer(C.Kind);
    MoveTo(Box->Edit, 30, 5);
    EXPECT_TRUE(Box->ViewInfo()->ContainerState & gwcsfHot) << Integer(C.Kind);
    EXPECT_EQ(At(Box, 0, Y), RGBOf(C.HotOuter)) << Integer(C.Kind);
    EXPECT_EQ(At(Box, 1, Y), RGBOf(C.HotInner)) << Integer(C.Kind);
    MoveTo(Away, 50, 12);
    EXPECT_EQ(At(Box, 1, Y), RGBOf(C.RestInner)) << Integer(C.Kind);
    delete Box;
  }
}

TEST_F(Container, ColourAndFontSetOnTheControlGoToItsStyle) {
  auto* Box = NewBox();
  Box->SetColor(clAqua);
  Process();
  EXPECT_EQ(Box->Style()->Color(), clAqua);
  EXPECT_TRUE(Box->Style()->AssignedValues().Contains(csvColor));
  EXPECT_EQ(Box->Edit->Color(), clAqua); // the edit follows the style
  EXPECT_EQ(At(Box->Edit, Box->Edit->Width() - 2, 2), RGBOf(clAqua));

  const Integer Size = Box->Style()->Font()->Size();
  Box->Font()->SetSize(Size + 4);
  Process();
  EXPECT_EQ(Box->Style()->Font()->Size(), Size + 4);
  EXPECT_EQ(Box->Edit->Font()->Size(), Size + 4);
  // A font the style had not assigned before stays unassigned.
  EXPECT_FALSE(Box->Style()->AssignedValues().Contains(csvFont));

  // Values set on the style reach the control without flowing back.
  Box->Style()->SetColor(clYellow);
  Process();
  EXPECT_EQ(Box->Edit->Color(), clYellow);
  EXPECT_EQ(Box->Style()->Color(), clYellow);
}

TEST_F(Container, KeysReachTheEditAndTheBorderShowsTheArrow) {
  auto* Box = NewBox();
  Box->Style()->SetTransparentBorder(false);
  Box->Style()->SetBorderStyle(cbsThick);
  Box->Edit->SetText("");
  Process();
  // Characters sent to the container are the edit's.
  SendMessage(Box->Handle(), WM_CHAR, 'x', 0);
  EXPECT_EQ(Box->Edit->Text(), "x");
  Box->Edit->SetFocus();
  Box->Edit->SetSelStart(1);
  Headless::TypeText("yz");
  EXPECT_EQ(Box->Edit->Text(), "xyz");
  // The pointer over the border: an arrow; over the edit: the edit's own.
  MoveTo(Box, 1, 12);
  EXPECT_EQ(StandardCursorId(GetCursor()), IDC_ARROW);
  MoveTo(Box, 50, 12);
  EXPECT_EQ(StandardCursorId(GetCursor()), IDC_IBEAM);
}

TEST_F(Container, InnerControlOrContainerFreedWhileInUse) {
  auto* Box = NewBox();
  auto* Other = NewBox({20, 80, 120, 104});
  // The edit goes: the container keeps painting and tracking without it.
  delete Box->Edit;
  EXPECT_EQ(Box->InnerControl(), nullptr);
  MoveTo(Box, 40, 10);
  EXPECT_TRUE(Box->ViewInfo()->ContainerState & gwcsfHot);
  Box->Invalidate();
  Process();
  // A hot container freed while its hover watch runs, and one freed as the
  // pointer enters it: the pointer moves on and the timers run.
  delete Box;
  MoveTo(Other, 40, 10);
  Other->SetOnMouseEnter(TNotifyEvent(this, &Container::FreeSender));
  MoveTo(Form, 200, 150);
  MoveTo(Other, 41, 11);
  Headless::Advance(500);
  Process();
  MoveTo(Form, 210, 160);
  Headless::Advance(500);
  Process();
  EXPECT_TRUE(Freed);
}

TEST_F(Container, TheMouseIsOverAControlOnlyInAnActiveApplicationAndForm) {
  auto* Box = NewBox();
  auto* Other = NewBox({20, 80, 120, 104});
  Form->SetFocus();
  MoveTo(Box, 1, 12); // its border
  EXPECT_TRUE(gwIsMouseOverControl(Box));
  EXPECT_FALSE(gwIsMouseOverControl(Box->Edit));
  EXPECT_FALSE(gwIsMouseOverControl(Other));
  EXPECT_FALSE(gwIsMouseOverControl(nullptr));
  // Over the inner edit: the window under the pointer is the edit's.
  MoveTo(Box->Edit, 30, 5);
  EXPECT_TRUE(gwIsMouseOverControl(Box->Edit));
  EXPECT_FALSE(gwIsMouseOverControl(Box));
  SetApplicationActive(false);
  EXPECT_FALSE(gwIsMouseOverControl(Box->Edit));
  SetApplicationActive(true);
  // Another form active: this one's controls are not under the mouse.
  TForm* Second = NewForm(400, 300, 100, 80);
  Second->Show();
  Second->SetFocus();
  Process();
  MoveTo(Box->Edit, 30, 5);
  EXPECT_FALSE(gwIsMouseOverControl(Box->Edit));
  delete Second;
}

TEST_F(Container, ScalingScalesTheStylesFontOnce) {
  auto* Box = NewBox();
  Box->Style()->Font()->SetSize(10); // assigned on the style itself
  Process();
  ASSERT_TRUE(Box->Style()->AssignedValues().Contains(csvFont));
  Box->ScaleBy(3, 2);
  Process();
  EXPECT_EQ(Box->Style()->Font()->Size(), 15);
  EXPECT_EQ(Box->Font()->Size(), 15);
  EXPECT_EQ(Box->Edit->Font()->Size(), 15);
  EXPECT_EQ(Box->Width(), 150);
  // A font the style does not set is the parent's: scaling leaves it, and
  // nothing flows into the style.
  auto* Plain = NewBox({20, 80, 120, 104});
  const Integer Size = Plain->Font()->Size();
  Plain->ScaleBy(2, 1);
  Process();
  EXPECT_FALSE(Plain->Style()->AssignedValues().Contains(csvFont));
  EXPECT_EQ(Plain->Font()->Size(), Size);
  EXPECT_EQ(Plain->Style()->Font()->Size(), Size);
}

TEST_F(Container, DragModeAndKindAreAlsoTheInnerControls) {
  auto* Box = NewBox();
  Box->SetDragMode(dmAutomatic);
  Box->SetDragKind(dkDock);
  EXPECT_EQ(Box->Edit->DragMode(), dmAutomatic);
  EXPECT_EQ(Box->Edit->DragKind(), dkDock);
  // As a form description sets them, through the published properties.
  SetEnumProp(Box, "DragMode", "dmManual");
  SetEnumProp(Box, "DragKind", "dkDrag");
  EXPECT_EQ(Box->Edit->DragMode(), dmManual);
  EXPECT_EQ(Box->Edit->DragKind(), dkDrag);
}
