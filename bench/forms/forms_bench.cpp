// A full-HD borderless form of 432 standard controls on the headless back
// end: a full repaint, one control repainted, the pointer over a control that
// changes its look, and the form built, shown and freed. Each has a floor:
// the same rectangles, frames and texts drawn straight onto one bitmap.
// Besides, the same drawing calls timed alone inside the message loop (a
// control's paint) and outside it (straight onto the bitmap), the main
// pairs timed in turn (their ratio from the same moments of the machine),
// and a form whose windows each do the floor's drawing of their cell (what
// the windows cost a full repaint without the controls' own code).
// Outside the timed region each checks that it did its work: every window
// it repaints is filled with magenta first, and afterwards no magenta pixel
// is left, the paints counted are the ones expected and every control's
// cell shows more than its background.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "bench/support/SmokeRun.h"
#include "bench/support/TimeInTurn.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Application.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Labels.h"
#include "platform/controls/ListBoxes.h"
#include "platform/controls/StdCtrls.h"
#include "platform/graphics/Blit.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/FrameControls.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Raster.h"
#include "platform/graphics/Text.h"
#include "platform/windows/HeadlessTesting.h"
#include "platform/windows/WinApi.h"

namespace {

constexpr Integer FormWidth = 1920;
constexpr Integer FormHeight = 1080;
constexpr Integer Columns = 24;
constexpr Integer CellWidth = FormWidth / Columns; // 80
constexpr Integer CellHeight = 60;

enum class TKind { Label, Edit, Button, CheckBox, Radio, Panel, ListBox, Memo };
constexpr Integer KindCount = 8;
// The full form's controls (18 rows of 24); two rows in a smoke run.
const Integer FullForm = SmokeSized<Integer>(432, 48);

TKind KindOf(Integer I) {
  return TKind(I % KindCount);
}

TRect CellRect(Integer I) {
  const Integer Left = (I % Columns) * CellWidth + 3, Top = (I / Columns) * CellHeight + 3;
  const TKind Kind = KindOf(I);
  const bool Tall = Kind == TKind::Panel || Kind == TKind::ListBox || Kind == TKind::Memo;
  return {Left, Top, Left + CellWidth - 6, Top + (Tall ? CellHeight - 6 : 22)};
}

String CaptionOf(Integer I) {
  static const char* Names[] = {"Label", "Edit", "Button", "Check", "Option", "Panel", "", ""};
  return String(Names[I % KindCount]) + " " + std::to_string(I);
}

std::vector<String> LinesOf(Integer I) {
  return {"Item " + std::to_string(I) + ".1", "Item " + std::to_string(I) + ".2",
          "Item " + std::to_string(I) + ".3"};
}

TControl* MakeControl(TForm* Form, Integer I) {
  const TRect R = CellRect(I);
  TControl* C = nullptr;
  switch (KindOf(I)) {
  case TKind::Label: {
    auto* L = new TLabel(Form);
    L->SetAutoSize(false);
    C = L;
    break;
  }
  case TKind::Edit:
    C = new TEdit(Form);
    break;
  case TKind::Button:
    C = new TButton(Form);
    break;
  case TKind::CheckBox:
    C = new TCheckBox(Form);
    break;
  case TKind::Radio:
    C = new TRadioButton(Form);
    break;
  case TKind::Panel:
    C = new TPanel(Form);
    break;
  case TKind::ListBox: {
    auto* L = new TListBox(Form);
    for (const String& S : LinesOf(I))
      L->Items()->Add(S);
    C = L;
    break;
  }
  case TKind::Memo: {
    auto* M = new TMemo(Form);
    for (const String& S : LinesOf(I))
      M->Lines()->Add(S);
    C = M;
    break;
  }
  }
  C->SetBounds(R.Left, R.Top, R.Width(), R.Height());
  if (KindOf(I) != TKind::ListBox && KindOf(I) != TKind::Memo) C->SetText(CaptionOf(I));
  C->SetParent(Form);
  return C;
}

void EnterPanel(TObject* Sender) {
  static_cast<TPanel*>(Sender)->SetColor(clHighlight);
}

void LeavePanel(TObject* Sender) {
  static_cast<TPanel*>(Sender)->SetColor(clBtnFace);
}

// The headless screen, the controls and one shown form of Count controls.
class TFormSession {
public:
  explicit TFormSession(Integer Count = FullForm) : FScreen(FormWidth, FormHeight) {
    InitControls();
    Form = Build(Count, &FControls);
  }
  ~TFormSession() {
    delete Form;
    DoneControls();
  }
  static TForm* Build(Integer Count, std::vector<TControl*>* Made = nullptr) {
    auto* Form = new TForm(Application);
    Form->SetBorderStyle(bsNone);
    Form->SetBounds(0, 0, FormWidth, FormHeight);
    for (Integer I = 0; I < Count; ++I) {
      TControl* C = MakeControl(Form, I);
      if (Made) Made->push_back(C);
    }
    Form->Show();
    Headless::ProcessMessages();
    return Form;
  }
  TControl* Control(TKind Kind) const {
    for (std::size_t I = 0; I < FControls.size(); ++I)
      if (KindOf(Integer(I)) == Kind) return FControls[I];
    return nullptr;
  }
  TForm* Form;

private:
  Headless::TScreen FScreen;
  std::vector<TControl*> FControls;
};

bool ShowsColour(TControl* C, Integer X, Integer Y, TColor Colour) {
  const TPoint P = C->ClientToScreen({X, Y});
  return Headless::ScreenPixel(P.X, P.Y) == ColorToRGB(Colour);
}

constexpr COLORREF Magenta = RGB(255, 0, 255);

// Fills a window, frame included, with magenta. The form clips its
// children, so each window is filled on its own.
void FillMagenta(HWND Window) {
  RECT R;
  GetWindowRect(Window, &R);
  const RECT Whole{0, 0, R.Right - R.Left, R.Bottom - R.Top};
  HDC DC = GetWindowDC(Window);
  HBRUSH Brush = CreateSolidBrush(Magenta);
  FillRect(DC, &Whole, Brush);
  DeleteObject(Brush);
  ReleaseDC(Window, DC);
}

std::vector<HWND> WindowsOf(TForm* Form) {
  std::vector<HWND> Result{Form->Handle()};
  EnumChildWindows(
      Form->Handle(),
      [](HWND Child, LPARAM Into) {
        reinterpret_cast<std::vector<HWND>*>(Into)->push_back(Child);
        return BOOL(1);
      },
      LPARAM(&Result));
  return Result;
}

// The windows that took a WM_PAINT while it is alive, from the queue or
// sent straight to them (an update of a whole tree paints without the queue).
class TPaintCount {
public:
  TPaintCount()
      : FTaken(SetWindowsHookEx(WH_GETMESSAGE, &CountTaken, nullptr, 0)),
        FSent(SetWindowsHookEx(WH_CALLWNDPROC, &CountSent, nullptr, 0)) {
    Painted().clear();
  }
  ~TPaintCount() {
    UnhookWindowsHookEx(FSent);
    UnhookWindowsHookEx(FTaken);
  }
  TPaintCount(const TPaintCount&) = delete;
  TPaintCount& operator=(const TPaintCount&) = delete;
  static std::multiset<HWND>& Painted() {
    static std::multiset<HWND> Instance;
    return Instance;
  }

private:
  static LRESULT CountTaken(Integer Code, WPARAM Remove, LPARAM Param) {
    const MSG* Msg = reinterpret_cast<const MSG*>(Param);
    if (Code == HC_ACTION && Remove && Msg->message == WM_PAINT) Painted().insert(Msg->hwnd);
    return CallNextHookEx(nullptr, Code, Remove, Param);
  }
  static LRESULT CountSent(Integer Code, WPARAM Flag, LPARAM Param) {
    const CWPSTRUCT* Msg = reinterpret_cast<const CWPSTRUCT*>(Param);
    if (Code == HC_ACTION && Msg->message == WM_PAINT) Painted().insert(Msg->hwnd);
    return CallNextHookEx(nullptr, Code, Flag, Param);
  }
  HHOOK FTaken;
  HHOOK FSent;
};

// What a repaint of Windows must show: none of the magenta they were filled
// with, in screen rectangle Area; each window painted once; and every
// control cell of the form more than one colour. An empty answer: all well.
std::string CheckRepaint(const std::vector<HWND>& Windows, RECT Area,
                         const std::function<void()>& Repaint) {
  for (HWND W : Windows)
    FillMagenta(W);
  std::multiset<HWND> Painted;
  {
    TPaintCount Count;
    Repaint();
    Painted = TPaintCount::Painted();
  }
  Integer Left = 0;
  for (Integer Y = Area.Top; Y < Area.Bottom; ++Y)
    for (Integer X = Area.Left; X < Area.Right; ++X)
      Left += Headless::ScreenPixel(X, Y) == Magenta;
  if (Left) return std::to_string(Left) + " pixels kept their magenta";
  for (HWND W : Windows)
    if (Painted.count(W) != 1)
      return std::to_string(Painted.count(W)) + " paints of a window instead of 1";
  return "";
}

// Whether every control's cell shows more than one colour (its text at least).
template <class TPixel> std::string CheckCellsDrawn(Integer Count, TPixel Pixel) {
  for (Integer I = 0; I < Count; ++I) {
    const TRect R = CellRect(I);
    const COLORREF First = Pixel(R.Left, R.Top);
    bool More = false;
    for (Integer Y = R.Top; Y < R.Bottom && !More; ++Y)
      for (Integer X = R.Left; X < R.Right && !More; ++X)
        More = Pixel(X, Y) != First;
    if (!More) return "control " + std::to_string(I) + " shows one colour only";
  }
  return "";
}

void Check(benchmark::State& State, const std::string& Fault) {
  if (!Fault.empty()) State.SkipWithError(Fault.c_str());
}

const RECT WholeForm{0, 0, FormWidth, FormHeight};

// Every window invalidated and the whole tree updated at once, as a repaint
// of a form does; anything left waiting is painted by the loop.
[[gnu::noinline]] void RepaintEveryWindow(TForm* Form) {
  RedrawWindow(Form->Handle(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Headless::ProcessMessages();
}

// Every window of the form, frames and children included, painted again.
void FormFullRepaint(benchmark::State& State) {
  const Integer Count = Integer(State.range(0));
  TFormSession Session(Count);
  for (auto _ : State)
    RepaintEveryWindow(Session.Form);
  Check(State, CheckRepaint(WindowsOf(Session.Form), WholeForm,
                            [&] { RepaintEveryWindow(Session.Form); }));
  Check(State, CheckCellsDrawn(Count, Headless::ScreenPixel));
}
BENCHMARK(FormFullRepaint)->ArgName("controls")->Arg(FullForm)->Unit(benchmark::kMillisecond);

[[gnu::noinline]] void RepaintOne(TControl* C) {
  C->Invalidate();
  Headless::ProcessMessages();
}

RECT ScreenRectOf(TControl* C) {
  const TPoint P = C->ClientToScreen({0, 0});
  return {P.X, P.Y, P.X + C->Width(), P.Y + C->Height()};
}

// With 8 and with 432 controls: the cost must not follow the form's size.
void FormOneControlRepaint(benchmark::State& State) {
  TFormSession Session(Integer(State.range(0)));
  auto* Button = static_cast<TWinControl*>(Session.Control(TKind::Button));
  for (auto _ : State)
    RepaintOne(Button);
  Check(State, CheckRepaint({Button->Handle()}, ScreenRectOf(Button), [&] { RepaintOne(Button); }));
  if (!ShowsColour(Button, 2, 2, clBtnFace)) State.SkipWithError("the button did not paint");
}
BENCHMARK(FormOneControlRepaint)
    ->ArgName("controls")
    ->Arg(8)
    ->Arg(FullForm)
    ->Unit(benchmark::kMicrosecond);

// The pointer entering a panel that turns to the highlight colour, and leaving it.
class THover {
public:
  explicit THover(TFormSession& Session)
      : FPanel(static_cast<TPanel*>(Session.Control(TKind::Panel))) {
    FPanel->SetOnMouseEnter(TNotifyEvent(&EnterPanel));
    FPanel->SetOnMouseLeave(TNotifyEvent(&LeavePanel));
    FInside = FPanel->ClientToScreen({4, 4});
    FOutside = {FInside.X - 6, FInside.Y}; // the gap left of the panel
  }
  // In and out once; each move's drawing is read where the panel drew it,
  // as the floor reads its bitmap. Kept out of line: profiles collect it by
  // name whatever the build inlines.
  [[gnu::noinline]] void InAndOut() {
    Headless::MoveMouse(FInside.X, FInside.Y);
    Missed += Headless::WindowPixel(FPanel->Handle(), 4, 4) != Lit;
    Headless::MoveMouse(FOutside.X, FOutside.Y);
    Missed += Headless::WindowPixel(FPanel->Handle(), 4, 4) != Plain;
  }
  // What the moves showed, and the screen composed from the windows.
  void Check(benchmark::State& State) {
    if (Missed) State.SkipWithError("the panel did not show the pointer over it");
    Headless::MoveMouse(FInside.X, FInside.Y);
    if (Headless::ScreenPixel(FInside.X, FInside.Y) != Lit)
      State.SkipWithError("the screen did not show the lit panel");
    Headless::MoveMouse(FOutside.X, FOutside.Y);
    if (Headless::ScreenPixel(FInside.X, FInside.Y) != Plain)
      State.SkipWithError("the screen did not show the panel left");
  }
  const COLORREF Lit = ColorToRGB(clHighlight), Plain = ColorToRGB(clBtnFace);
  Integer Missed = 0;

private:
  TPanel* FPanel;
  TPoint FInside, FOutside;
};

void FormHoverChangesLook(benchmark::State& State) {
  TFormSession Session(Integer(State.range(0)));
  THover Hover(Session);
  for (auto _ : State)
    Hover.InAndOut();
  Hover.Check(State);
}
BENCHMARK(FormHoverChangesLook)
    ->ArgName("controls")
    ->Arg(8)
    ->Arg(FullForm)
    ->Unit(benchmark::kMicrosecond);

void FormBuildShowFree(benchmark::State& State) {
  Headless::TScreen Screen(FormWidth, FormHeight);
  InitControls();
  for (auto _ : State)
    delete TFormSession::Build(FullForm);
  TForm* Form = TFormSession::Build(FullForm);
  if (Form->ControlCount() != FullForm) State.SkipWithError("controls missing");
  Check(State, CheckCellsDrawn(FullForm, Headless::ScreenPixel));
  delete Form;
  DoneControls();
}
BENCHMARK(FormBuildShowFree)->Unit(benchmark::kMillisecond);

// ---- The floor: the same drawing straight onto one bitmap ----

class TBitmapScreen {
public:
  TBitmapScreen() {
    DC = CreateCompatibleDC(nullptr);
    BITMAPINFO Info{};
    Info.bmiHeader.biWidth = FormWidth;
    Info.bmiHeader.biHeight = -FormHeight;
    Info.bmiHeader.biBitCount = 32;
    Bitmap = CreateDIBSection(DC, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
    // Written once before any timing, as a form's back buffer is by its first
    // paint: the first write to a fresh page costs tens of microseconds here,
    // and the allocator may hand out fresh pages for a new bitmap, so a timed
    // run would otherwise pay for thousands of them.
    std::memset(Bits, 0, std::size_t(FormWidth) * std::size_t(FormHeight) * 4);
    OldBitmap = SelectObject(DC, Bitmap);
    Font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
    OldFont = SelectObject(DC, Font);
    SetBkMode(DC, TRANSPARENT);
  }
  ~TBitmapScreen() {
    SelectObject(DC, OldFont);
    SelectObject(DC, OldBitmap);
    DeleteObject(Font);
    DeleteObject(Bitmap);
    DeleteDC(DC);
  }
  // What the bitmap shows at a point (DIB bytes are blue, green, red).
  COLORREF operator()(Integer X, Integer Y) const {
    const auto* P = static_cast<const BYTE*>(Bits) + (Y * FormWidth + X) * 4;
    return RGB(P[2], P[1], P[0]);
  }
  HDC DC;

private:
  void* Bits = nullptr;
  HBITMAP Bitmap;
  HGDIOBJ OldBitmap;
  HFONT Font;
  HGDIOBJ OldFont;
};

HBRUSH SysBrush(Integer Index) {
  return GetSysColorBrush(Index);
}

void DrawTextIn(HDC DC, const String& S, RECT R, UINT Format) {
  DrawText(DC, S.data(), Integer(S.size()), &R, Format | DT_SINGLELINE | DT_NOPREFIX);
}

// What control I paints, drawn with the drawing layer alone; a panel is
// filled with the system colour Face.
void PaintFloorControl(HDC DC, Integer I, Integer Face = COLOR_BTNFACE) {
  RECT R = CellRect(I);
  const String Caption = CaptionOf(I);
  switch (KindOf(I)) {
  case TKind::Label:
    FillRect(DC, &R, SysBrush(COLOR_BTNFACE));
    DrawTextIn(DC, Caption, R, DT_LEFT | DT_TOP);
    break;
  case TKind::Edit:
    FillRect(DC, &R, SysBrush(COLOR_WINDOW));
    DrawEdge(DC, &R, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    DrawTextIn(DC, Caption, {R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1}, DT_LEFT);
    break;
  case TKind::Button:
    DrawFrameControl(DC, &R, DFC_BUTTON, DFCS_BUTTONPUSH);
    DrawTextIn(DC, Caption, R, DT_CENTER | DT_VCENTER);
    break;
  case TKind::CheckBox:
  case TKind::Radio: {
    FillRect(DC, &R, SysBrush(COLOR_BTNFACE));
    RECT Box{R.Left, R.Top + 4, R.Left + 13, R.Top + 17};
    DrawFrameControl(DC, &Box, DFC_BUTTON,
                     KindOf(I) == TKind::Radio ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK);
    DrawTextIn(DC, Caption, {R.Left + 17, R.Top, R.Right, R.Bottom}, DT_LEFT | DT_VCENTER);
    break;
  }
  case TKind::Panel:
    FillRect(DC, &R, SysBrush(Face));
    DrawEdge(DC, &R, BDR_RAISEDOUTER, BF_RECT | BF_ADJUST);
    DrawTextIn(DC, Caption, R, DT_CENTER | DT_VCENTER);
    break;
  case TKind::ListBox:
  case TKind::Memo: {
    FillRect(DC, &R, SysBrush(COLOR_WINDOW));
    DrawEdge(DC, &R, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    Integer Top = R.Top;
    for (const String& S : LinesOf(I)) {
      DrawTextIn(DC, S, {R.Left + 1, Top, R.Right, Top + 13}, DT_LEFT);
      Top += 13;
    }
    break;
  }
  }
}

// Kept out of line: profiles collect it by name.
[[gnu::noinline]] void PaintFloorForm(HDC DC, Integer Count) {
  RECT All{0, 0, FormWidth, FormHeight};
  FillRect(DC, &All, SysBrush(COLOR_BTNFACE));
  for (Integer I = 0; I < Count; ++I)
    PaintFloorControl(DC, I);
}

void FloorFullRepaint(benchmark::State& State) {
  TBitmapScreen Screen;
  for (auto _ : State)
    PaintFloorForm(Screen.DC, Integer(State.range(0)));
  Check(State, CheckCellsDrawn(Integer(State.range(0)), std::cref(Screen)));
}
BENCHMARK(FloorFullRepaint)->ArgName("controls")->Arg(FullForm)->Unit(benchmark::kMillisecond);

void FloorOneControl(benchmark::State& State) {
  TBitmapScreen Screen;
  const Integer Button = 2;
  for (auto _ : State)
    PaintFloorControl(Screen.DC, Button);
  const TRect R = CellRect(Button);
  if (Screen(R.Left + 2, R.Top + 2) != ColorToRGB(clBtnFace))
    State.SkipWithError("the button did not paint");
}
BENCHMARK(FloorOneControl)->Unit(benchmark::kMicrosecond);

// The hovered panel painted in its two colours, as the pointer comes and goes.
constexpr Integer HoveredPanel = 5;

// Returns the number of the two paints that did not show their colour.
// Kept out of line, as InAndOut is.
[[gnu::noinline]] Integer PaintFloorHover(TBitmapScreen& Screen) {
  const TRect R = CellRect(HoveredPanel);
  PaintFloorControl(Screen.DC, HoveredPanel, COLOR_HIGHLIGHT);
  Integer Missed = Screen(R.Left + 4, R.Top + 4) != ColorToRGB(clHighlight);
  PaintFloorControl(Screen.DC, HoveredPanel);
  return Missed + (Screen(R.Left + 4, R.Top + 4) != ColorToRGB(clBtnFace));
}

void FloorHover(benchmark::State& State) {
  TBitmapScreen Screen;
  Integer Missed = 0;
  for (auto _ : State)
    Missed += PaintFloorHover(Screen);
  if (Missed) State.SkipWithError("the panel did not paint");
}
BENCHMARK(FloorHover)->Unit(benchmark::kMicrosecond);

// ---- The same drawing inside the message loop and outside it ----

// The floor's drawing of control I, and the seconds it took.
double DrawTimed(HDC DC, Integer I) {
  const auto Start = std::chrono::steady_clock::now();
  PaintFloorControl(DC, I);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

// A button's cell of the form.
constexpr Integer TimedCell = 10;

// A window whose paint does the floor's drawing of its cell and times only
// that drawing. In place of the timed cell's control: what the loop around
// the drawing costs the drawing itself (caches), not the loop's own work. In
// every cell: what is left of a full repaint without the controls' own
// code (the invalidation, paint queue, messages, DCs and the form's erase).
class TFloorCellWindow : public TCustomControl {
  GW_CLASS(TFloorCellWindow, TCustomControl)

public:
  explicit TFloorCellWindow(TComponent* AOwner)
      : TCustomControl(AOwner),
        FFont(CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma")) {
    SetControlStyle(ControlStyle() + TControlStyle{csOpaque});
  }
  ~TFloorCellWindow() override { DeleteObject(FFont); }
  Integer Cell = TimedCell;
  double Seconds = 0;
  Integer Paints = 0;

protected:
  void Paint() override {
    HDC DC = Canvas()->Handle();
    const TRect Place = CellRect(Cell);
    POINT Origin;
    SetViewportOrgEx(DC, -Place.Left, -Place.Top, &Origin);
    const HGDIOBJ Font = SelectObject(DC, FFont);
    const Integer Mode = SetBkMode(DC, TRANSPARENT);
    Seconds += DrawTimed(DC, Cell);
    ++Paints;
    SetBkMode(DC, Mode);
    SelectObject(DC, Font);
    SetViewportOrgEx(DC, Origin.X, Origin.Y, nullptr);
  }

private:
  HFONT FFont;
};

} // namespace

GW_DEFINE_CLASS(TFloorCellWindow) {}

namespace {

TFloorCellWindow* PutFloorCell(TForm* Form, Integer Cell) {
  auto* Window = new TFloorCellWindow(Form);
  Window->Cell = Cell;
  const TRect Place = CellRect(Cell);
  Window->SetBounds(Place.Left, Place.Top, Place.Width(), Place.Height());
  Window->SetParent(Form);
  return Window;
}

// The timed drawing in place of the timed cell's own control, shown.
TFloorCellWindow* PutTimedDrawing(TForm* Form) {
  delete Form->Controls(TimedCell);
  TFloorCellWindow* Timed = PutFloorCell(Form, TimedCell);
  Headless::ProcessMessages();
  return Timed;
}

// The seconds of the timed drawing in one repaint of its window.
[[gnu::noinline]] double RepaintTimed(TFloorCellWindow* Timed) {
  Timed->Seconds = 0;
  Timed->Invalidate();
  Headless::ProcessMessages();
  return Timed->Seconds;
}

// On the full form, in place of the cell's own button.
void FormDrawingInsideLoop(benchmark::State& State) {
  TFormSession Session;
  TFloorCellWindow* Timed = PutTimedDrawing(Session.Form);
  const Integer PaintsBefore = Timed->Paints;
  for (auto _ : State)
    State.SetIterationTime(RepaintTimed(Timed));
  if (Timed->Paints - PaintsBefore != Integer(State.iterations()))
    State.SkipWithError("a repaint did not paint the control once");
  if (!ShowsColour(Timed, 2, 2, clBtnFace)) State.SkipWithError("the control did not paint");
}
BENCHMARK(FormDrawingInsideLoop)->UseManualTime()->Unit(benchmark::kMicrosecond);

void FloorDrawingOutsideLoop(benchmark::State& State) {
  TBitmapScreen Screen;
  for (auto _ : State)
    State.SetIterationTime(DrawTimed(Screen.DC, TimedCell));
  const TRect Cell = CellRect(TimedCell);
  if (Screen(Cell.Left + 2, Cell.Top + 2) != ColorToRGB(clBtnFace))
    State.SkipWithError("the button did not paint");
}
BENCHMARK(FloorDrawingOutsideLoop)->UseManualTime()->Unit(benchmark::kMicrosecond);

// ---- The form and its floor in turn (see TimeInTurn.h) ----

void FullRepaintInTurn(benchmark::State& State) {
  TFormSession Session;
  TBitmapScreen Floor;
  TimeInTurn(
      State, SmokeSized<Integer>(8, 1),
      [&] { return SecondsOf([&] { RepaintEveryWindow(Session.Form); }); },
      [&] { return SecondsOf([&] { PaintFloorForm(Floor.DC, FullForm); }); });
  Check(State, CheckRepaint(WindowsOf(Session.Form), WholeForm,
                            [&] { RepaintEveryWindow(Session.Form); }));
  Check(State, CheckCellsDrawn(FullForm, Headless::ScreenPixel));
  Check(State, CheckCellsDrawn(FullForm, std::cref(Floor)));
}
BENCHMARK(FullRepaintInTurn)->UseManualTime()->Unit(benchmark::kMillisecond);

// One control of a form of Count repainted, in turn with its floor.
void TimeOneControlInTurn(benchmark::State& State, Integer Count) {
  TFormSession Session(Count);
  TBitmapScreen Floor;
  auto* Button = static_cast<TWinControl*>(Session.Control(TKind::Button));
  TimeInTurn(
      State, SmokeSized<Integer>(2000, 1), [&] { return SecondsOf([&] { RepaintOne(Button); }); },
      [&] { return SecondsOf([&] { PaintFloorControl(Floor.DC, 2); }); });
  Check(State, CheckRepaint({Button->Handle()}, ScreenRectOf(Button), [&] { RepaintOne(Button); }));
  if (!ShowsColour(Button, 2, 2, clBtnFace)) State.SkipWithError("the button did not paint");
}

void OneControlRepaintInTurn(benchmark::State& State) {
  TimeOneControlInTurn(State, FullForm);
}
BENCHMARK(OneControlRepaintInTurn)->UseManualTime()->Unit(benchmark::kMicrosecond);

// On a form of 8 too: the separate cases of the small form swung most.
void OneControlOfEightRepaintInTurn(benchmark::State& State) {
  TimeOneControlInTurn(State, 8);
}
BENCHMARK(OneControlOfEightRepaintInTurn)->UseManualTime()->Unit(benchmark::kMicrosecond);

void DrawingInsideLoopInTurn(benchmark::State& State) {
  TFormSession Session;
  TFloorCellWindow* Timed = PutTimedDrawing(Session.Form);
  TBitmapScreen Floor;
  const Integer PaintsBefore = Timed->Paints;
  const Integer Block = SmokeSized<Integer>(2000, 1);
  TimeInTurn(
      State, Block, [&] { return RepaintTimed(Timed); },
      [&] { return DrawTimed(Floor.DC, TimedCell); });
  if (Timed->Paints - PaintsBefore != Integer(State.iterations()) * Block)
    State.SkipWithError("a repaint did not paint the control once");
  if (!ShowsColour(Timed, 2, 2, clBtnFace)) State.SkipWithError("the control did not paint");
  const TRect Cell = CellRect(TimedCell);
  if (Floor(Cell.Left + 2, Cell.Top + 2) != ColorToRGB(clBtnFace))
    State.SkipWithError("the floor's button did not paint");
}
BENCHMARK(DrawingInsideLoopInTurn)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The pointer in and out of a panel, in turn with its floor.
void HoverInTurn(benchmark::State& State) {
  TFormSession Session(Integer(State.range(0)));
  THover Hover(Session);
  TBitmapScreen Floor;
  Integer FloorMissed = 0;
  TimeInTurn(
      State, SmokeSized<Integer>(2000, 1), [&] { return SecondsOf([&] { Hover.InAndOut(); }); },
      [&] { return SecondsOf([&] { FloorMissed += PaintFloorHover(Floor); }); });
  Hover.Check(State);
  if (FloorMissed) State.SkipWithError("the floor's panel did not paint");
}
BENCHMARK(HoverInTurn)
    ->ArgName("controls")
    ->Arg(8)
    ->Arg(FullForm)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Every control of the full form replaced by a window that does the floor's
// drawing of its cell, and the floor, timed in turn: the part of the full
// repaint's ratio that the windows themselves cost, whatever the controls
// draw.
void FloorCellWindowsInTurn(benchmark::State& State) {
  Headless::TScreen Screen(FormWidth, FormHeight);
  InitControls();
  auto* Form = new TForm(Application);
  Form->SetBorderStyle(bsNone);
  Form->SetBounds(0, 0, FormWidth, FormHeight);
  std::vector<TFloorCellWindow*> Cells;
  for (Integer I = 0; I < FullForm; ++I)
    Cells.push_back(PutFloorCell(Form, I));
  Form->Show();
  Headless::ProcessMessages();
  TBitmapScreen Floor;
  TimeInTurn(
      State, SmokeSized<Integer>(8, 1),
      [&] { return SecondsOf([&] { RepaintEveryWindow(Form); }); },
      [&] { return SecondsOf([&] { PaintFloorForm(Floor.DC, FullForm); }); });
  Check(State, CheckRepaint(WindowsOf(Form), WholeForm, [&] { RepaintEveryWindow(Form); }));
  Check(State, CheckCellsDrawn(FullForm, Headless::ScreenPixel));
  for (Integer I = 0; I < FullForm; ++I)
    if (Headless::ScreenPixel(CellRect(I).Left + 2, CellRect(I).Top + 2) !=
        Floor(CellRect(I).Left + 2, CellRect(I).Top + 2))
      State.SkipWithError("a cell's window shows other pixels than the floor");
  delete Form;
  DoneControls();
}
BENCHMARK(FloorCellWindowsInTurn)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
