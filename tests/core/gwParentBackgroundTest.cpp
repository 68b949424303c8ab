#include <gtest/gtest.h>

#include "core/gwGraphics.h"
#include "core/zbThemeManager.h"
#include "core/zbUxTheme.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Application.h"
#include "platform/controls/CustomControls.h"
#include "platform/controls/Forms.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Colors.h"
#include "platform/themes/FakeVisualStyles.h"
#include "platform/windows/HeadlessTesting.h"
#include "platform/windows/Painting.h"
#include "platform/windows/WinApi.h"

namespace {

// Paints its colour; remembers whether a paint was a copy for another control.
class TColouredPanel : public TCustomControl {
  GW_CLASS(TColouredPanel, TCustomControl)

public:
  explicit TColouredPanel(TComponent* AOwner) : TCustomControl(AOwner) {
    SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls, csOpaque});
  }
  bool ClientEdge = false;
  Integer CopyPaints = 0;

protected:
  void CreateParams(TCreateParams& Params) override {
    TCustomControl::CreateParams(Params);
    if (ClientEdge) Params.ExStyle |= WS_EX_CLIENTEDGE;
  }
  void Paint() override {
    if (ControlState().Contains(csPaintCopy)) ++CopyPaints;
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
  }
};

// Shows what lies behind it, with a green dot of its own in the middle.
class TSeeThrough : public TCustomControl {
  GW_CLASS(TSeeThrough, TCustomControl)

public:
  explicit TSeeThrough(TComponent* AOwner) : TCustomControl(AOwner) {}
  bool WithChildren = true;

protected:
  void Paint() override {
    gwPaintParentImageOnCanvas(this, Canvas(), ClientRect(), WithChildren);
    Canvas()->Brush()->SetColor(clLime);
    Canvas()->FillRect({48, 38, 52, 42});
  }
};

} // namespace

GW_DEFINE_CLASS(TColouredPanel) {}
GW_DEFINE_CLASS(TSeeThrough) {}

namespace {

class ParentBackground : public ::testing::Test {
protected:
  ParentBackground() { InitControls(); }
  ~ParentBackground() override { DoneControls(); }

  template <class T> static T* Child(TWinControl* Parent, TRect R) {
    auto* C = new T(Parent->Owner() ? Parent->Owner() : Parent);
    C->SetBounds(R.Left, R.Top, R.Width(), R.Height());
    C->SetParent(Parent);
    return C;
  }

  Headless::TScreen Screen;
};

TEST_F(ParentBackground, TheParentAndTheSiblingsBeforeShowThroughATransparentChild) {
  auto* Form = new TForm(Application);
  Form->SetBounds(100, 100, 300, 240);
  // A red panel; a blue sibling with a sunken edge overlaps the transparent
  // child's top-left corner; a sibling after the child is never painted in.
  auto* Panel = Child<TColouredPanel>(Form, {10, 10, 210, 160});
  Panel->SetColor(clRed);
  auto* Before = new TColouredPanel(Form);
  Before->ClientEdge = true;
  Before->SetColor(clBlue);
  Before->SetBounds(0, 0, 40, 40);
  Before->SetParent(Panel);
  auto* SeeThrough = Child<TSeeThrough>(Panel, {20, 20, 120, 100});
  auto* After = Child<TColouredPanel>(Panel, {100, 70, 140, 110});
  After->SetColor(clYellow);
  Form->Show();

  struct Case {
    bool WithChildren;
    TPoint At;         // in the transparent child
    COLORREF Expected; // as that child drew it
  };
  const COLORREF Highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  const Case Cases[] = {
      {true, {5, 5}, RGB(0, 0, 255)},   // the sibling's client area
      {true, {19, 5}, Highlight},       // its sunken edge, outer right line
      {true, {30, 30}, RGB(255, 0, 0)}, // the panel
      {true, {50, 40}, RGB(0, 255, 0)}, // the child's own painting on top
      {false, {5, 5}, RGB(255, 0, 0)},  // without children only the parent
      {false, {19, 5}, RGB(255, 0, 0)},
  };
  for (const Case& C : Cases) {
    SeeThrough->WithChildren = C.WithChildren;
    SeeThrough->Invalidate();
    Headless::ProcessMessages();
    EXPECT_EQ(Headless::WindowPixel(SeeThrough->Handle(), C.At.X, C.At.Y), C.Expected)
        << C.WithChildren << " " << C.At.X << "," << C.At.Y;
  }
  EXPECT_GT(Panel->CopyPaints, 0);
  EXPECT_EQ(After->CopyPaints, 0);
  // The copy state is only set while copying.
  EXPECT_FALSE(Panel->ControlState().Contains(csPaintCopy));
  delete Form;
}

TEST_F(ParentBackground, TheBackdropIsTheVisualStylesUnlessTheParentIsDoubleBuffered) {
  auto* Form = new TForm(Application);
  Form->SetBounds(100, 100, 200, 200);
  auto* Panel = Child<TColouredPanel>(Form, {0, 0, 100, 100});
  Panel->SetColor(clRed);
  auto* Control = Child<TSeeThrough>(Panel, {10, 10, 50, 50});
  Form->Show();
  Headless::ProcessMessages();
  TFakeVisualStyles Fake;
  struct Case {
    TFakeVisualStyles* Styles;
    bool DoubleBuffered;
    bool Themed;
  };
  const Case Cases[] = {{&Fake, false, true}, {&Fake, true, false}, {nullptr, false, false}};
  for (const Case& C : Cases) {
    InstallVisualStyles(C.Styles);
    TUnitList Units{zbUxThemeUnit(), zbThemeManagerUnit()};
    Units.Initialize();
    Panel->SetDoubleBuffered(C.DoubleBuffered);
    Fake.ClearCalls();
    TBitmap Bitmap;
    Bitmap.SetSize(8, 8);
    TgwCanvas Canvas(Bitmap.Canvas());
    Canvas.PlatformCanvas()->Brush()->SetColor(clWhite);
    Canvas.PlatformCanvas()->FillRect({0, 0, 8, 8});
    gwPaintParentBackdrop(Control, &Canvas, {0, 0, 8, 8});
    const bool Themed = !Fake.Calls().empty() &&
                        Fake.Calls().back().Function == "DrawThemeParentBackground" &&
                        Fake.Calls().back().Window == Control->Handle();
    EXPECT_EQ(Themed, C.Themed) << C.DoubleBuffered;
    EXPECT_EQ(Bitmap.Canvas()->Pixels(4, 4), C.Themed ? TColor(clWhite) : TColor(clRed))
        << C.DoubleBuffered;
    Units.Finalize();
    InstallVisualStyles(nullptr);
  }
  delete Form;
}

TEST_F(ParentBackground, AControlWithoutParentPaintsNothing) {
  TSeeThrough Orphan(nullptr);
  TBitmap Bitmap;
  Bitmap.SetSize(4, 4);
  Bitmap.Canvas()->Brush()->SetColor(clWhite);
  Bitmap.Canvas()->FillRect({0, 0, 4, 4});
  gwPaintParentImageOnCanvas(&Orphan, Bitmap.Canvas(), {0, 0, 4, 4}, true);
  EXPECT_EQ(Bitmap.Canvas()->Pixels(1, 1), TColor(clWhite));
}

TEST_F(ParentBackground, AnInvalidatedAreaWaitsForTheNextPaint) {
  auto* Form = new TForm(Application);
  Form->SetBounds(100, 100, 200, 200);
  auto* Panel = Child<TColouredPanel>(Form, {0, 0, 100, 100});
  Form->Show();
  Headless::ProcessMessages();
  RECT Update;
  gwInvalidateArea(Panel->Handle(), {10, 10, 20, 20}, false);
  ASSERT_TRUE(GetUpdateRect(Panel->Handle(), &Update, false));
  EXPECT_EQ(TRect(Update), (TRect{10, 10, 20, 20}));
  Headless::ProcessMessages();
  EXPECT_FALSE(GetUpdateRect(Panel->Handle(), &Update, false));
  delete Form;
}

} // namespace
