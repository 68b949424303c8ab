#include "platform/controls/CustomControls.h"

#include "platform/classes/TypInfo.h"
#include "platform/classes/WeakLinks.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/rtl/Finally.h"
#include "platform/windows/WinApi.h"

// --- TControlCanvas -------------------------------------------------------------

namespace {

// Paints a control through its canvas on DC. Paint may free the control (and
// its canvas), so the canvas is let go only while the control lives.
template <class P>
void PaintThroughCanvas(TControl* Control, TControlCanvas* Canvas, HDC DC, P Paint) {
  Canvas->FreeHandle();
  Canvas->Lock();
  Canvas->SetHandle(DC);
  const TScopeLink Alive(Control);
  TryFinally(
      [&] {
        Canvas->AssignFont(Control->Font(), Control->FontStamp());
        Paint();
      },
      [&] {
        if (!Alive) return;
        Canvas->SetHandle(nullptr);
        Canvas->Unlock();
      });
}

} // namespace

GW_DEFINE_CLASS(TControlCanvas) {}

TControlCanvas::~TControlCanvas() {
  FreeHandle();
}

void TControlCanvas::SetControl(TControl* Value) {
  if (FControl == Value) return;
  FreeHandle();
  FControl = Value;
}

void TControlCanvas::AssignFont(TFont* Source) {
  AssignFont(Source, Source->ChangeStamp());
}

void TControlCanvas::AssignFont(TFont* Source, std::uint64_t SourceStamp) {
  // Stamps are never given twice: equal ones mean the same two fonts, unchanged.
  if (SourceStamp != FAssignedStamp || Font()->ChangeStamp() != FOwnStamp) [[unlikely]]
    AssignChangedFont(Source, SourceStamp);
}

// Out of line: a control's paints mostly find both fonts as they were.
[[gnu::noinline]] void TControlCanvas::AssignChangedFont(TFont* Source, std::uint64_t SourceStamp) {
  TFont* Own = Font();
  Own->Assign(Source);
  FAssignedStamp = SourceStamp;
  FOwnStamp = Own->ChangeStamp();
}

void TControlCanvas::FreeHandle() {
  if (FWindowDC) [[unlikely]]
    ReleaseWindowDC();
}

// Out of line: a paint mostly finds no window DC taken.
[[gnu::noinline]] void TControlCanvas::ReleaseWindowDC() {
  SetHandle(nullptr);
  ReleaseDC(FWindow, FWindowDC);
  FWindowDC = nullptr;
  FWindow = nullptr;
}

void TControlCanvas::CreateHandle() {
  if (!FControl) return;
  auto* Windowed = dynamic_cast<TWinControl*>(FControl);
  TWinControl* Owner = Windowed ? Windowed : FControl->Parent();
  if (!Owner) return;
  FWindow = Owner->Handle();
  FWindowDC = GetDC(FWindow);
  if (!Windowed) {
    // A graphic control draws in its parent's DC, moved and clipped to it.
    const TRect R = FControl->BoundsRect();
    IntersectClipRect(FWindowDC, R.Left, R.Top, R.Right, R.Bottom);
    SetViewportOrgEx(FWindowDC, R.Left, R.Top, nullptr);
  }
  SetHandle(FWindowDC);
}

// --- TGraphicControl ----------------------------------------------------------------

GW_DEFINE_CLASS(TGraphicControl) {
  Class.Message(WM_PAINT, &TGraphicControl::WMPaint);
}

// Out of line and unseen: a subclass mostly paints, and a body seen where
// the paint is called would be guessed at and laid out in the middle of its
// code.
[[gnu::noipa]] void TGraphicControl::Paint() {}

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {
  FCanvas.SetControl(this);
}

TGraphicControl::~TGraphicControl() {
  BeginDestruction();
}

void TGraphicControl::WMPaint(TWMPaint& Message) {
  HDC DC = Message.DC();
  if (!DC) return;
  PaintThroughCanvas(this, &FCanvas, DC, [this] { Paint(); });
}

// --- TCustomControl -------------------------------------------------------------------

GW_DEFINE_CLASS(TCustomControl) {}

// Out of line, as TGraphicControl's: a subclass mostly paints.
[[gnu::noipa]] void TCustomControl::Paint() {}

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {
  FCanvas.SetControl(this);
}

TCustomControl::~TCustomControl() {
  BeginDestruction();
}

[[gnu::hot]] void TCustomControl::PaintWindow(HDC DC) {
  PaintThroughCanvas(this, &FCanvas, DC, [this] { Paint(); });
}
