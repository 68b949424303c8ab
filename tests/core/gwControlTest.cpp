#include <functional>

#include "tests/support/core/gwControlsTestSupport.h"

#include "core/gwCanvas.h"
#include "core/gwPainterBitmaps.h"
#include "core/gwRegion.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Menus.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/rtl/Clock.h"
#include "platform/windows/SystemInfo.h"

namespace {

// Content of a given pixel size shown through the two bars.
class TContentControl : public TgwControl {
public:
  explicit TContentControl(TComponent* AOwner) : TgwControl(AOwner) {}
  Integer ContentWidth = 0;
  Integer ContentHeight = 0;
  bool AllowHide = true;
  bool Compensate = false;
  bool Oscillate = false;
  bool FixedPages = false;
  Integer Recalculations = 0;
  std::vector<std::tuple<TScrollBarKind, TScrollCode, Integer>> Scrolls;

  void RecalculateScrollBars() override {
    ++Recalculations;
    TgwControl::RecalculateScrollBars();
  }

protected:
  void SupplyScrollBarParams() override {
    if (Oscillate) {
      // Wants the vertical bar exactly when it is not there.
      DefineScrollBarRange(sbVertical, 0, 99, 1, HasVisibleVertBar() ? 100 : 10, 0, true, true);
      return;
    }
    if (FixedPages) {
      // Each bar is a few pixels short of its range: shown only for the other's sake.
      DefineScrollBarRange(sbHorizontal, 0, 199, 1, 190, 0, true, true);
      DefineScrollBarRange(sbVertical, 0, 99, 1, 90, 0, true, true);
      return;
    }
    TRect Inner;
    InnerClientBounds(Inner);
    DefineScrollBarRange(sbHorizontal, 0, ContentWidth - 1, 1, Inner.Width(), 0, true, AllowHide);
    DefineScrollBarRange(sbVertical, 0, ContentHeight - 1, 1, Inner.Height(), 0, true, AllowHide);
  }
  bool AllowsScrollBarCompensation(TScrollBarKind) const override { return Compensate; }
  void ScrollContent(TScrollBarKind Kind, TScrollCode Code, Integer& Position) override {
    Scrolls.emplace_back(Kind, Code, Position);
  }
};

class gwControlTest : public gwControlsTestBase {
protected:
  TForm* Form = nullptr;
  TContentControl* Control = nullptr;
  Integer Bar = GetSystemMetrics(SM_CXVSCROLL);

  // A 200 x 100 control at (10, 10) of a shown form.
  void SetUp() override {
    gwControlsTestBase::SetUp();
    Form = NewForm();
    Control = new TContentControl(Form);
    Control->SetBounds(10, 10, 200, 100);
    Control->SetParent(Form);
    Form->Show();
    Headless::ProcessMessages();
  }
  void Show(Integer Width, Integer Height) {
    Control->ContentWidth = Width;
    Control->ContentHeight = Height;
    Control->ReactToResize();
    Headless::ProcessMessages();
  }
  bool HorzShown() const { return Control->HorzScrollBar()->Visible(); }
  bool VertShown() const { return Control->VertScrollBar()->Visible(); }
  TRect Inner() const {
    TRect R;
    Control->InnerClientBounds(R);
    return R;
  }
};

TEST_F(gwControlTest, BarsFollowTheContent) {
  struct TCase {
    Integer Width, Height;
    bool Horz, Vert;
  };
  const Integer B = Bar;
  const TCase Cases[] = {
      {150, 80, false, false},        {200, 100, false, false},       {150, 300, false, true},
      {400, 50, true, false},         {200 - B / 2, 300, true, true}, // the vertical bar takes room
      {400, 100 - B / 2, true, true}, {400, 300, true, true},
  };
  for (const auto& C : Cases) {
    Show(C.Width, C.Height);
    EXPECT_EQ(HorzShown(), C.Horz) << C.Width << "x" << C.Height;
    EXPECT_EQ(VertShown(), C.Vert) << C.Width << "x" << C.Height;
    EXPECT_EQ(Control->SizeGrip()->Visible(), C.Horz && C.Vert);
    EXPECT_EQ(Inner(), (TRect{0, 0, 200 - (C.Vert ? B : 0), 100 - (C.Horz ? B : 0)}));
  }
}

TEST_F(gwControlTest, BarsAndGripAreLaidOutAlongTheEdges) {
  Show(400, 300);
  const Integer H = GetSystemMetrics(SM_CYHSCROLL);
  EXPECT_EQ(Control->HorzScrollBar()->BoundsRect(), (TRect{0, 100 - H, 200 - Bar, 100}));
  EXPECT_EQ(Control->VertScrollBar()->BoundsRect(), (TRect{200 - Bar, 0, 200, 100 - H}));
  EXPECT_EQ(Control->SizeGrip()->BoundsRect(), (TRect{200 - Bar, 100 - H, 200, 100}));
  EXPECT_EQ(Control->VertScrollBar()->Max(), 299);
  EXPECT_EQ(Control->VertScrollBar()->PageSize(), 100 - H);
  EXPECT_EQ(Control->VertScrollBar()->LargeChange(), 100 - H);
  EXPECT_TRUE(Control->IsInternalScrollControl(Control->SizeGrip()));
  EXPECT_FALSE(Control->IsInternalScrollControl(Form));
}

TEST_F(gwControlTest, BorderMovesTheInnerAreaAndTheBarsInwards) {
  Control->LookAndFeel()->SetKind(lfStandard);
  Control->SetBorderStyle(gwcbsDefault);
  Show(150, 300);
  EXPECT_EQ(Control->BorderThickness(), 2);
  EXPECT_EQ(Inner(), (TRect{2, 2, 198 - Bar, 98}));
  EXPECT_EQ(Control->VertScrollBar()->BoundsRect(), (TRect{198 - Bar, 2, 198, 98}));
}

TEST_F(gwControlTest, CompensationDropsBarsShownOnlyForEachOther) {
  Control->FixedPages = true;
  Control->ReactToResize();
  EXPECT_TRUE(HorzShown() && VertShown());
  Control->Compensate = true;
  Control->ReactToResize();
  EXPECT_FALSE(HorzShown());
  EXPECT_FALSE(VertShown());
  Control->FixedPages = false;
  Show(400, 300);
  EXPECT_TRUE(HorzShown() && VertShown());
}

TEST_F(gwControlTest, ScrollBarsModeAndAllowHide) {
  Control->SetScrollBarsMode(ssVertical);
  Show(400, 300);
  EXPECT_FALSE(HorzShown());
  EXPECT_TRUE(VertShown());
  Control->SetScrollBarsMode(ssBoth);
  Control->AllowHide = false;
  Show(100, 50);
  EXPECT_TRUE(HorzShown() && VertShown());
  EXPECT_FALSE(Control->HorzScrollBar()->Enabled());
  EXPECT_FALSE(Control->VertScrollBar()->Enabled());
}

TEST_F(gwControlTest, UpdateLockRecalculatesOnceAtTheLastResume) {
  Control->SuspendScrollBarUpdate();
  Control->SuspendScrollBarUpdate();
  Control->ContentHeight = 500;
  const Integer Before = Control->Recalculations;
  Control->ReactToResize();
  Control->ResumeScrollBarUpdate();
  EXPECT_FALSE(VertShown());
  Control->ResumeScrollBarUpdate();
  EXPECT_TRUE(VertShown());
  Control->ResumeScrollBarUpdate();
  EXPECT_GE(Control->Recalculations - Before, 2); // the locked call and the one at the end
  const Integer AfterResume = Control->Recalculations;
  Control->SuspendScrollBarUpdate();
  Control->ResumeScrollBarUpdate();
  EXPECT_EQ(Control->Recalculations, AfterResume);
}

// A descendant that never settles: the loop ends and the bar is shown, disabled.
TEST_F(gwControlTest, ParameterLoopIsCappedAndShowsTheFlippingBarDisabled) {
  Control->Oscillate = true;
  Control->ReactToResize();
  EXPECT_TRUE(VertShown());
  EXPECT_FALSE(Control->VertScrollBar()->Enabled());
}

// A negative Min with a page beyond Max: stored, applied, nothing raised.
TEST_F(gwControlTest, NegativeMinWithALargePageNeverThrowsFromLayout) {
  struct TNegative : TgwControl {
    explicit TNegative(TComponent* AOwner) : TgwControl(AOwner) {}
    void SupplyScrollBarParams() override {
      DefineScrollBarRange(sbVertical, -50, 5, 1, 30, -50, true, true);
      DefineScrollBarRange(sbHorizontal, 0, 10, 1, -3, 0, true, true);
    }
  };
  auto* Negative = new TNegative(Form);
  Negative->SetBounds(10, 120, 100, 100);
  Negative->SetParent(Form);
  EXPECT_NO_THROW(Negative->ReactToResize());
  EXPECT_TRUE(Negative->VertScrollBar()->Visible());
  EXPECT_EQ(Negative->VertScrollBar()->PageSize(), 30);
  EXPECT_EQ(Negative->VertScrollBar()->Max(), 5);
  EXPECT_FALSE(Negative->HorzScrollBar()->Visible());
}

TEST_F(gwControlTest, ClickingABarScrollsTheContent) {
  Show(150, 300);
  const TRect V = Control->VertScrollBar()->BoundsRect();
  const TPoint P = Control->ClientToScreen({V.Left + 5, V.Bottom - 3});
  Headless::Click(P.X, P.Y);
  ASSERT_FALSE(Control->Scrolls.empty());
  EXPECT_EQ(Control->Scrolls.front(), (std::tuple{sbVertical, scLineDown, 1}));
  EXPECT_EQ(std::get<1>(Control->Scrolls.back()), scEndScroll);
  EXPECT_EQ(Control->VertScrollBar()->Position(), 1);
}

TEST_F(gwControlTest, SystemScrollBarSizeChangeResizesTheBars) {
  Show(400, 300);
  SetSystemMetric(SM_CXVSCROLL, 24);
  SetSystemMetric(SM_CYHSCROLL, 22);
  SendMessage(gwSettingsController()->Window(), WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, 0);
  Headless::ProcessMessages();
  EXPECT_EQ(Control->VertScrollBar()->Width(), 24);
  EXPECT_EQ(Control->HorzScrollBar()->Height(), 22);
  EXPECT_EQ(Inner(), (TRect{0, 0, 176, 78}));
  ResetSystemMetrics();
}

TEST_F(gwControlTest, SettingsControllerKnowsEveryControlWithBars) {
  EXPECT_EQ(gwSettingsController()->ListenerCount(), 1);
  delete Control;
  EXPECT_EQ(gwSettingsController()->ListenerCount(), 0);
  EXPECT_EQ(gwSettingsController()->Window(), nullptr);
}

// A control freed by another while the settings controller tells them all
// of new metrics is not told.
TEST_F(gwControlTest, ControlsFreedWhileTheMetricsChangeAreNotTold) {
  struct THook {
    TControl* Control = nullptr;
    TWndMethod Old;
    Integer Heard = 0;
    std::function<void()> Action;
    void Proc(TMessage& Message) {
      if (Message.Msg == GW_SYSTEM_METRICS_CHANGED) {
        ++Heard;
        if (Action) Action();
      }
      Old(Message);
    }
    void Install(TControl* AControl) {
      Control = AControl;
      Old = Control->WindowProc();
      Control->SetWindowProc(TWndMethod(this, &THook::Proc));
    }
  };
  auto* Victim = new TContentControl(Form);
  auto* Last = new TContentControl(Form);
  for (TControl* Each : {static_cast<TControl*>(Victim), static_cast<TControl*>(Last)}) {
    Each->SetBounds(10, 120, 50, 50);
    Each->SetParent(Form);
  }
  Headless::ProcessMessages();
  ASSERT_EQ(gwSettingsController()->ListenerCount(), 3);
  THook First, Later;
  First.Install(Control);
  Later.Install(Last);
  First.Action = [&] { FreeAndNil(Victim); };
  SendMessage(gwSettingsController()->Window(), WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, 0);
  EXPECT_EQ(Victim, nullptr);
  EXPECT_EQ(First.Heard, 1);
  EXPECT_EQ(Later.Heard, 1);
  EXPECT_EQ(gwSettingsController()->ListenerCount(), 2);
  Control->SetWindowProc(First.Old);
  Last->SetWindowProc(Later.Old);
}

TEST_F(gwControlTest, MessagesReachTheDynamicMethods) {
  struct TEvents {
    std::vector<TObject*> Entered, FocusChanges;
    void Enter(TObject* Sender) { Entered.push_back(Sender); }
    void Focus(TObject* Sender) { FocusChanges.push_back(Sender); }
  } Events;
  Control->SetOnMouseEnter(TNotifyEvent(&Events, &TEvents::Enter));
  Control->SetOnFocusChanged(TNotifyEvent(&Events, &TEvents::Focus));
  Control->Perform(CM_MOUSEENTER, 0, 0);
  EXPECT_EQ(Events.Entered, std::vector<TObject*>{Control});
  SendMessage(Control->Handle(), WM_SETFOCUS, 0, 0);
  SendMessage(Control->Handle(), WM_KILLFOCUS, 0, 0);
  EXPECT_EQ(Events.FocusChanges.size(), 2u);
  EXPECT_EQ(SendMessage(Control->Handle(), WM_ERASEBKGND, 0, 0), 1);
  EXPECT_TRUE(GetWindowLong(Control->Handle(), GWL_STYLE) & LONG(WS_CLIPCHILDREN));
}

TEST_F(gwControlTest, FreedPopupMenuLeavesThePropertyNil) {
  auto* Menu = new TPopupMenu(Form);
  Control->SetPopupMenuComponent(Menu);
  delete Menu;
  EXPECT_EQ(Control->PopupMenuComponent(), nullptr);
}

TEST_F(gwControlTest, FontListenersHearInOrder) {
  struct TListener : IgwFontChangeListener {
    std::vector<Integer>* Log;
    Integer Id;
    TListener(std::vector<Integer>* L, Integer I) : Log(L), Id(I) {}
    void NotifyFontChange(TObject*, TFont*) override { Log->push_back(Id); }
  };
  std::vector<Integer> Log;
  TListener A(&Log, 1), B(&Log, 2);
  Control->SubscribeFontChange(&A);
  Control->SubscribeFontChange(&B);
  Control->Font()->SetSize(14);
  Control->UnsubscribeFontChange(&A);
  Control->Font()->SetSize(15);
  EXPECT_EQ(Log, (std::vector<Integer>{1, 2, 2}));
}

// A listener freed by another is not told; one that frees the control ends
// the walk.
TEST_F(gwControlTest, FontListenersMayFreeEachOtherAndTheControl) {
  struct TListener : IgwFontChangeListener {
    TListener(TgwControl* C, std::vector<Integer>* L, Integer I) : Control(C), Log(L), Id(I) {
      Control->SubscribeFontChange(this);
    }
    ~TListener() override {
      if (Control) Control->UnsubscribeFontChange(this);
    }
    void NotifyFontChange(TObject*, TFont*) override {
      Log->push_back(Id);
      if (Action) Action();
    }
    TgwControl* Control;
    std::vector<Integer>* Log;
    Integer Id;
    std::function<void()> Action;
  };
  std::vector<Integer> Log;
  TListener First(Control, &Log, 1);
  auto* Victim = new TListener(Control, &Log, 2);
  TListener Last(Control, &Log, 3);
  First.Action = [&] {
    delete Victim;
    Victim = nullptr;
  };
  Control->Font()->SetSize(14);
  EXPECT_EQ(Log, (std::vector<Integer>{1, 3}));
  Log.clear();
  First.Action = [&] {
    delete Control;
    Control = nullptr;
    First.Control = Last.Control = nullptr;
  };
  Control->Font()->SetSize(15);
  EXPECT_EQ(Control, nullptr);
  EXPECT_EQ(Log, std::vector<Integer>{1});
}

TEST_F(gwControlTest, PaintsItsBorderUnderEveryPainter) {
  Control->SetBorderStyle(gwcbsDefault);
  for (TgwLookAndFeelKind Kind : {lfFlat, lfStandard, lfUltraFlat, lfOffice11}) {
    Control->LookAndFeel()->SetKind(Kind);
    Control->SetColor(clWhite);
    Control->Invalidate();
    Headless::ProcessMessages();
    const TPoint Edge = Control->ClientToScreen({0, 50});
    EXPECT_NE(Headless::ScreenPixel(Edge.X, Edge.Y), ColorToRGB(clBtnFace)) << int(Kind);
  }
}

class TPaintCounter : public TgwControl {
public:
  explicit TPaintCounter(TComponent* AOwner) : TgwControl(AOwner) {}
  Integer Paints = 0;
  Integer BackgroundChanges = 0;

protected:
  void Paint() override {
    ++Paints;
    TgwControl::Paint();
  }
  void ApplyParentBackground() override { ++BackgroundChanges; }
};

TEST_F(gwControlTest, RepaintingByRegionAndFlushingPendingPaint) {
  auto* Counter = new TPaintCounter(Form);
  Counter->SetBounds(10, 150, 100, 50);
  Counter->SetParent(Form);
  Headless::ProcessMessages();
  const Integer Before = Counter->Paints;
  std::unique_ptr<TgwRegion> Empty(TgwRegion::CreateEmpty());
  Counter->RepaintRegion(Empty.get(), false);
  Counter->RepaintRegion(nullptr, false);
  Headless::ProcessMessages();
  EXPECT_EQ(Counter->Paints, Before);
  std::unique_ptr<TgwRegion> Part(TgwRegion::CreateFromRect({5, 5, 20, 20}));
  Counter->RepaintRegion(Part.get(), false);
  RECT Update{};
  EXPECT_TRUE(GetUpdateRect(Counter->Handle(), &Update, false));
  EXPECT_EQ(TRect(Update), TRect(5, 5, 20, 20));
  gwFlushPendingPaint(Counter);
  EXPECT_EQ(Counter->Paints, Before + 1);
  EXPECT_FALSE(GetUpdateRect(Counter->Handle(), &Update, false));
}

TEST_F(gwControlTest, ParentBackgroundChangeIsAppliedAtTheNextPaint) {
  auto* Counter = new TPaintCounter(Form);
  Counter->SetBounds(10, 150, 100, 50);
  Counter->SetParent(Form);
  EXPECT_TRUE(Counter->ParentBackground());
  Headless::ProcessMessages();
  EXPECT_EQ(Counter->BackgroundChanges, 0);
  Counter->SetParentBackground(false);
  Counter->Invalidate();
  Headless::ProcessMessages();
  EXPECT_EQ(Counter->BackgroundChanges, 1);
  Counter->Invalidate();
  Headless::ProcessMessages();
  EXPECT_EQ(Counter->BackgroundChanges, 1);
}

TEST_F(gwControlTest, MeasuresOnTheScreenUntilItHasAWindow) {
  auto* Early = new TPaintCounter(Form);
  TgwCanvas* First = Early->MeasureCanvas();
  ASSERT_NE(First, nullptr);
  EXPECT_EQ(Early->MeasureCanvas(), First);
  EXPECT_GT(First->MeasureTextWidth("Wg"), 0);
  Early->SetParent(Form);
  Early->HandleNeeded();
  EXPECT_EQ(Early->MeasureCanvas(), Early->GwCanvas());
}

TEST_F(gwControlTest, HostsItsLookAndFeelAndTellsLoading) {
  IgwLookAndFeelContainer* Host = nullptr;
  ASSERT_TRUE(Supports(static_cast<TObject*>(Control), Host));
  EXPECT_EQ(Host->HostedLookAndFeel(), Control->LookAndFeel());
  EXPECT_FALSE(gwIsLoadingComponent(Control));
  EXPECT_FALSE(gwIsLoadingComponent(nullptr));
}

} // namespace

namespace {

class gwControlInputTest : public gwControlTest {
protected:
  TContentControl* Other = nullptr;
  void SetUp() override {
    gwControlTest::SetUp();
    Other = new TContentControl(Form);
    Other->SetBounds(10, 150, 100, 50);
    Other->SetParent(Form);
    Headless::ProcessMessages();
  }
  void PressAt(TControl* C, Integer X, Integer Y, Integer Button) {
    MoveTo(C, X, Y);
    Headless::PressMouse(Button);
  }
};

TEST_F(gwControlInputTest, ClickFocusesUnlessTurnedOff) {
  Other->SetFocus();
  Control->SetClickTakesFocus(false);
  const TPoint P = At(Control, 50, 50);
  Headless::Click(P.X, P.Y);
  Headless::Advance(GetDoubleClickTime() + 1);
  EXPECT_TRUE(Other->Focused());
  Control->SetClickTakesFocus(true);
  Headless::Click(P.X, P.Y);
  EXPECT_TRUE(Control->Focused());
}

// The first click of a double click focuses; the focus then moves away in a
// handler, and the double click must not take it back.
TEST_F(gwControlInputTest, DoubleClickDoesNotRefocus) {
  struct TMover {
    TWinControl* Target;
    void Up(TObject*, TMouseButton, TShiftState, Integer, Integer) { Target->SetFocus(); }
  } Mover{Other};
  Control->SetOnMouseUp(TMouseEvent(&Mover, &TMover::Up));
  const TPoint P = At(Control, 50, 50);
  Headless::DoubleClick(P.X, P.Y);
  EXPECT_TRUE(Other->Focused());
}

TEST_F(gwControlInputTest, DialogCodesFollowTheWantedKeyGroups) {
  struct TCase {
    TgwKeyGroups Keys;
    bool Ctrl;
    LRESULT Code;
  };
  const TCase Cases[] = {{{kgArrows, kgTab}, false, 3},
                         {{kgArrows, kgTab}, true, 1},
                         {{kgAllKeys, kgArrows, kgChars, kgTab}, false, 4 + 1 + 128 + 2},
                         {{}, false, 0}};
  for (const auto& C : Cases) {
    Control->SetWantedKeys(C.Keys);
    LRESULT Code = -1;
    auto Ask = [&] { Code = SendMessage(Control->Handle(), WM_GETDLGCODE, 0, 0); };
    if (C.Ctrl)
      Headless::WithKey(VK_CONTROL, Ask);
    else
      Ask();
    EXPECT_EQ(Code, C.Code);
  }
}

TEST_F(gwControlInputTest, WheelScrollsLinesOfTheVerticalBar) {
  Show(150, 300);
  MoveTo(Control, 50, 50);
  Headless::Wheel(-120);
  ASSERT_EQ(Control->Scrolls.size(), 3u);
  for (const auto& S : Control->Scrolls)
    EXPECT_EQ(S, (std::tuple{sbVertical, scLineDown, 0}));
  Control->Scrolls.clear();
  Show(400, 50);
  Headless::Wheel(120);
  EXPECT_TRUE(Control->Scrolls.empty()) << "no vertical bar: the wheel is not taken";
}

TEST_F(gwControlInputTest, MiddleClickPansUntilEsc) {
  Show(400, 300);
  const TPoint Anchor = At(Control, 80, 40);
  Headless::MoveMouse(Anchor.X, Anchor.Y);
  bool PanningSeen = false;
  // A plain middle click leaves panning on.
  Headless::WhenIdle([&] {
    PanningSeen = Control->IsScrollingContent();
    InjectMouseButton(2, false);
  });
  Headless::WhenIdle([&] { InjectMouseMove({Anchor.X, Anchor.Y + 60}); });
  for (int I = 0; I < 6; ++I)
    Headless::WhenIdle([] { AdvanceClockMilliseconds(20); });
  Headless::WhenIdle([] { InjectKey(VK_ESCAPE, true); });
  Headless::PressMouse(2);
  EXPECT_TRUE(PanningSeen);
  EXPECT_FALSE(Control->IsScrollingContent());
  EXPECT_EQ(Headless::PendingIdleActions(), 0u);
  // 60 pixels down: speed (60 - 14) / 5 + 1 = 10, a line every third tick.
  EXPECT_EQ(Control->Scrolls.size(), 2u);
  for (const auto& S : Control->Scrolls)
    EXPECT_EQ(std::get<1>(S), scLineDown);
  EXPECT_EQ(GetCapture(), nullptr);
  Headless::KeyUp(VK_ESCAPE);
}

// Reads the anchor window while panning runs: the arrows shown are those of
// the axes that scroll, and the ellipse is framed in the window-text colour.
TEST_F(gwControlInputTest, PanningAnchorShowsThePictureOfTheBarsShown) {
  struct TCase {
    Integer Width, Height;
    const char* Picture;
    bool LeftArrow, UpArrow;
  };
  const TCase Cases[] = {{400, 300, "GW_FULLSCROLLBITMAP", true, true},
                         {400, 50, "GW_HORSCROLLBITMAP", true, false},
                         {150, 300, "GW_VERSCROLLBITMAP", false, true}};
  const COLORREF Black = RGB(0, 0, 0);
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Picture);
    Show(C.Width, C.Height);
    const TPoint Anchor = At(Control, 80, 40);
    Headless::MoveMouse(Anchor.X, Anchor.Y);
    const std::unique_ptr<TBitmap> Expected(gwLoadPainterBitmap(C.Picture));
    ASSERT_EQ(Expected->Width(), 29);
    HWND Window = nullptr;
    Integer Mismatches = 0;
    Headless::WhenIdle([&] {
      Window = WindowFromPoint({Anchor.X, Anchor.Y});
      // Inside the frame, pixel for pixel the picture.
      for (Integer Y = 0; Y < 29; ++Y)
        for (Integer X = 0; X < 29; ++X)
          if ((X - 14) * (X - 14) + (Y - 14) * (Y - 14) < 12 * 12 &&
              Headless::WindowPixel(Window, X, Y) !=
                  COLORREF(ColorToRGB(Expected->Canvas()->Pixels(X, Y))))
            ++Mismatches;
      EXPECT_EQ(Headless::WindowPixel(Window, 5, 14) == Black, C.LeftArrow);
      EXPECT_EQ(Headless::WindowPixel(Window, 14, 5) == Black, C.UpArrow);
      EXPECT_EQ(Headless::WindowPixel(Window, 14, 14), Black);
      EXPECT_EQ(Headless::WindowPixel(Window, 0, 14), ColorToRGB(clWindowText));
      EXPECT_EQ(Headless::WindowPixel(Window, 9, 9), RGB(255, 255, 255));
      InjectKey(VK_ESCAPE, true);
    });
    Headless::PressMouse(2);
    ASSERT_NE(Window, nullptr);
    EXPECT_NE(Window, Control->Handle());
    EXPECT_EQ(Mismatches, 0);
    EXPECT_FALSE(IsWindow(Window)) << "the anchor goes with the loop";
    Headless::KeyUp(VK_ESCAPE);
    Headless::ReleaseMouse(2);
    Headless::Advance(1000); // the next press is no double click
  }
}

TEST_F(gwControlInputTest, PanningEndsOnAMiddleDragReleaseOrAnyClick) {
  Show(400, 300);
  const TPoint Anchor = At(Control, 80, 40);
  Headless::MoveMouse(Anchor.X, Anchor.Y);
  Headless::WhenIdle([&] { InjectMouseMove({Anchor.X + 40, Anchor.Y}); });
  Headless::WhenIdle([] { InjectMouseButton(2, false); });
  Headless::PressMouse(2);
  EXPECT_FALSE(Control->IsScrollingContent());
  EXPECT_EQ(Headless::PendingIdleActions(), 0u);

  struct TDowns {
    Integer Count = 0;
    void Down(TObject*, TMouseButton, TShiftState, Integer, Integer) { ++Count; }
  } Downs;
  Control->SetOnMouseDown(TMouseEvent(&Downs, &TDowns::Down));
  Headless::WhenIdle([] { InjectMouseButton(2, false); });
  Headless::WhenIdle([] { InjectMouseButton(0, true); });
  Headless::PressMouse(2);
  EXPECT_EQ(Downs.Count, 1) << "only the middle press; the left one ends panning unseen";
  EXPECT_FALSE(Control->IsScrollingContent());
  Headless::ReleaseMouse(0);
}

// The anchor is a picture: when the form goes while panning, the activation
// and the focus do not move into it (it is no window a user works in).
TEST_F(gwControlInputTest, PanningAnchorNeverTakesTheActivationOrTheFocus) {
  Show(400, 300);
  Control->SetFocus();
  const TPoint Anchor = At(Control, 80, 40);
  Headless::MoveMouse(Anchor.X, Anchor.Y);
  HWND Window = nullptr, Active = nullptr, Focus = nullptr;
  Headless::WhenIdle([&] {
    Window = WindowFromPoint({Anchor.X, Anchor.Y});
    Form->Hide();
    Active = GetActiveWindow();
    Focus = GetFocus();
    InjectMouseButton(0, true);
  });
  Headless::PressMouse(2);
  ASSERT_NE(Window, nullptr);
  ASSERT_NE(Window, Control->Handle());
  EXPECT_NE(Active, Window);
  EXPECT_NE(Focus, Window);
  EXPECT_FALSE(Control->IsScrollingContent());
  Headless::ReleaseMouse(0);
  Headless::ReleaseMouse(2);
}

// A press reaches a control of a hidden form while the control holds the
// capture (as after panning when the form was closed): the control cannot
// take the focus then, also when it was the form's active control, and the
// press raises nothing.
TEST_F(gwControlInputTest, PressOnAControlOfAHiddenFormNeitherRaisesNorFocuses) {
  for (TWinControl* Active :
       {static_cast<TWinControl*>(Other), static_cast<TWinControl*>(Control)}) {
    SCOPED_TRACE(Active == Control ? "the control was active" : "another control was active");
    Form->Show();
    Active->SetFocus();
    const std::size_t Reported = Application->ReportedExceptions().size();
    SetCapture(Control->Handle());
    Form->Hide();
    PressAt(Control, 20, 20, 0);
    EXPECT_EQ(Application->ReportedExceptions().size(), Reported);
    EXPECT_FALSE(Control->Focused());
    Headless::ReleaseMouse(0);
    ReleaseCapture();
    Headless::Advance(1000); // the next press is no double click
  }
}

// A press on a control's own scroll bar moves the focus to the control, and
// the form's active control is the focused one; a control that takes no
// focus from a click keeps it where it was. The bar scrolls either way.
TEST_F(gwControlInputTest, PressOnItsScrollBarFocusesTheControlForTheFormToo) {
  for (const bool TakesFocus : {true, false}) {
    SCOPED_TRACE(TakesFocus);
    Show(150, 300);
    Control->VertScrollBar()->SetPosition(0);
    Control->SetClickTakesFocus(TakesFocus);
    Other->SetFocus();
    Headless::ProcessMessages();
    const TRect V = Control->VertScrollBar()->BoundsRect();
    const TPoint P = Control->ClientToScreen({V.Left + 5, V.Bottom - 3});
    Headless::Click(P.X, P.Y);
    Headless::Advance(GetDoubleClickTime() + 1);
    TWinControl* Focused = TakesFocus ? static_cast<TWinControl*>(Control) : Other;
    EXPECT_EQ(GetFocus(), Focused->Handle());
    EXPECT_EQ(Form->ActiveControl(), Focused);
    EXPECT_EQ(Control->VertScrollBar()->Position(), 1);
  }
}

TEST_F(gwControlInputTest, PopupMenuTakesOnlyMenusAndProviders) {
  auto* NotAMenu = new TContentControl(Form);
  Control->SetPopupMenuComponent(NotAMenu);
  EXPECT_EQ(Control->PopupMenuComponent(), nullptr);
  auto* Menu = new TPopupMenu(Form);
  Control->SetPopupMenuComponent(Menu);
  EXPECT_EQ(Control->GetPopupMenu(), Menu);
}

TEST_F(gwControlInputTest, ContextMenuOutsideTheClientAreaNeverReachesDoContextPopup) {
  struct TProvider : TComponent, IgwPopupMenuProvider {
    explicit TProvider(TComponent* AOwner) : TComponent(AOwner) {}
    std::vector<TPoint> Shown;
    bool IsShortCut(TWMKey&) override { return false; }
    void Popup(Integer X, Integer Y) override { Shown.push_back({X, Y}); }
  };
  auto* Provider = new TProvider(Form);
  Control->SetPopupMenuComponent(Provider);
  const TPoint Outside = At(Control, 300, 20);
  SendMessage(Control->Handle(), WM_CONTEXTMENU, 0, MAKELPARAM(Outside.X, Outside.Y));
  EXPECT_TRUE(Provider->Shown.empty());
  const TPoint Inside = At(Control, 30, 20);
  SendMessage(Control->Handle(), WM_CONTEXTMENU, 0, MAKELPARAM(Inside.X, Inside.Y));
  SendMessage(Control->Handle(), WM_CONTEXTMENU, 0, MAKELPARAM(-1, -1));
  EXPECT_EQ(Provider->Shown, (std::vector<TPoint>{Inside, At(Control, 0, 0)}));
}

} // namespace

namespace {

using gwControlChildComponentTest = gwControlTest;

TEST_F(gwControlChildComponentTest, BelongsToItsControlUntilEitherGoes) {
  auto* Child = new TgwControlChildComponent(Control, true);
  EXPECT_EQ(Child->Owner(), Form);
  EXPECT_EQ(Child->GetParentComponent(), Control);
  EXPECT_TRUE(Child->HasParent());
  auto* Loose = new TgwControlChildComponent(nullptr);
  EXPECT_FALSE(Loose->HasParent());
  Loose->SetParentComponent(Control);
  EXPECT_EQ(Loose->Control(), Control);
  delete Loose;
  EXPECT_EQ(ClassGroupOf(TgwControlChildComponent::StaticClass()), TControl::StaticClass());
  auto* Unowned = new TgwControlChildComponent(Control, false);
  EXPECT_EQ(Unowned->Owner(), nullptr);
  delete Unowned;
}

} // namespace

namespace {

// Owned by the form and made after the control: the control goes first.
TEST_F(gwControlChildComponentTest, OutlivingItsControlIsSafe) {
  auto* Child = new TgwControlChildComponent(Control, true);
  delete Control;
  Control = nullptr;
  EXPECT_EQ(Child->Control(), nullptr);
  EXPECT_FALSE(Child->HasParent());
}

} // namespace

// A control with a child, on a form whose description binds the control's
// events to the form's methods.
class TEventBox : public TgwControl {
  GW_CLASS(TEventBox, TgwControl)

public:
  explicit TEventBox(TComponent* AOwner) : TgwControl(AOwner) {
    SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls});
  }
};

class TEventsForm : public TForm {
  GW_CLASS(TEventsForm, TForm)

public:
  TEventsForm(TComponent* AOwner, const String& Text) : TForm(AOwner) { ReadDescription(Text); }
  TEventBox* Box = nullptr;
  TEventBox* Inner = nullptr;
  std::vector<String> Log;
  void BoxEnter(TObject* Sender) { Log.push_back("enter " + NameOf(Sender)); }
  void BoxLeave(TObject* Sender) { Log.push_back("leave " + NameOf(Sender)); }
  void BoxFocus(TObject* Sender) { Log.push_back("focus " + NameOf(Sender)); }

private:
  static String NameOf(TObject* Sender) { return static_cast<TComponent*>(Sender)->Name(); }
};

GW_DEFINE_CLASS(TEventBox) {}

GW_DEFINE_CLASS(TEventsForm) {
  Class.Property("Box", &TEventsForm::Box, &TEventsForm::Box).Stored(false);
  Class.Property("Inner", &TEventsForm::Inner, &TEventsForm::Inner).Stored(false);
  Class.Method("BoxEnter", &TEventsForm::BoxEnter);
  Class.Method("BoxLeave", &TEventsForm::BoxLeave);
  Class.Method("BoxFocus", &TEventsForm::BoxFocus);
}

namespace {

const char* const EventsDescription = R"(object EventsForm: TEventsForm
  Left = 100
  Top = 100
  ClientWidth = 300
  ClientHeight = 200
  object Box: TEventBox
    Left = 20
    Top = 20
    Width = 200
    Height = 120
    OnMouseEnter = BoxEnter
    OnMouseLeave = BoxLeave
    OnFocusChanged = BoxFocus
    object Inner: TEventBox
      Left = 100
      Top = 40
      Width = 50
      Height = 40
    end
  end
end
)";

class gwControlEventsTest : public gwControlsTestBase {
protected:
  void SetUp() override {
    gwControlsTestBase::SetUp();
    RegisterClasses({TEventBox::StaticClass()});
  }
  void TearDown() override { UnRegisterClasses({TEventBox::StaticClass()}); }
};

// One pointer entry fires the control's one OnMouseEnter once, whatever the
// description bound; entering a child tells the control too.
TEST_F(gwControlEventsTest, DescribedHandlersHearEachCrossingOnce) {
  auto* Form = new TEventsForm(Application, EventsDescription);
  ASSERT_NE(Form->Box, nullptr);
  Form->Show();
  Headless::ProcessMessages();
  MoveTo(Form, 5, 5);
  Form->Log.clear(); // the box took the focus when shown
  MoveTo(Form->Box, 10, 10);
  EXPECT_EQ(Form->Log, (std::vector<String>{"enter Box"}));
  MoveTo(Form->Inner, 10, 10);
  MoveTo(Form->Box, 10, 10);
  MoveTo(Form, 5, 5);
  EXPECT_EQ(Form->Log, (std::vector<String>{"enter Box", "leave Box", "enter Box", "leave Box",
                                            "enter Box", "leave Box"}));
  Form->Log.clear();
  Form->Inner->SetFocus();
  Form->Box->SetFocus();
  EXPECT_EQ(Form->Log, (std::vector<String>{"focus Box", "focus Box"}));
  delete Form;
}

} // namespace

namespace {
// A part of a control (a header item, a cell) that takes the capture while pressed.
class TCapturingPart : public TObject, public IgwCaptureLossListener {
public:
  explicit TCapturingPart(Integer& ALost) : FLost(ALost) {}
  void CaptureLost() override { ++FLost; }

private:
  Integer& FLost;
};
} // namespace

TEST_F(gwControlInputTest, APartFreedWhileItHoldsTheCaptureIsForgottenAndTheCaptureEnds) {
  Integer Lost = 0;
  auto* Part = new TCapturingPart(Lost);
  struct TTaker {
    TgwControl* Control;
    TObject* Part;
    void Down(TObject*, TMouseButton, TShiftState, Integer, Integer) {
      Control->AssignCaptureTarget(Part);
    }
  } Taker{Control, Part};
  Control->SetOnMouseDown(TMouseEvent(&Taker, &TTaker::Down));
  PressAt(Control, 50, 50, 0);
  ASSERT_EQ(Control->CaptureTarget(), Part);
  EXPECT_EQ(GetCapture(), Control->Handle());
  delete Part; // while the button is down
  EXPECT_EQ(Control->CaptureTarget(), nullptr);
  Headless::ReleaseMouse(0);
  EXPECT_EQ(Lost, 0) << "a freed part is told nothing";
  EXPECT_EQ(GetCapture(), nullptr);

  // A part still there hears that the press ended.
  TCapturingPart Kept(Lost);
  Taker.Part = &Kept;
  PressAt(Control, 50, 50, 0);
  Headless::ReleaseMouse(0);
  EXPECT_EQ(Lost, 1);
  EXPECT_EQ(Control->CaptureTarget(), nullptr);
}
