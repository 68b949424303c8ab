#include "platform/controls/CustomControls.h"

#include "platform/classes/TypInfo.h"
#include "platform/classes/WeakLinks.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/windows/WinApi.h"

// --- TControlCanvas -------------------------------------------------------------

GW_DEFINE_CLASS(TControlCanvas) {}

TControlCanvas::~TControlCanvas() {
  FreeHandle();
}

void TControlCanvas::SetControl(TControl* Value) {
  if (FControl == Value) return;
  FreeHandle();
  FControl = Value;
}

void TControlCanvas::FreeHandle() {
  if (!FWindowDC) return;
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

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {
  FCanvas = new TControlCanvas();
  FCanvas->SetControl(this);
}

TGraphicControl::~TGraphicControl() {
  BeginDestruction();
  delete FCanvas;
}

void TGraphicControl::WMPaint(TMessage& Message) {
  HDC DC = reinterpret_cast<HDC>(Message.WParam);
  if (!DC) return;
  FCanvas->FreeHandle();
  FCanvas->Lock();
  FCanvas->SetHandle(DC);
  TWeakRef<TObject> Alive(this);
  try {
    FCanvas->Font()->Assign(Font());
    Paint();
  } catch (...) {
    if (Alive) FCanvas->SetHandle(nullptr), FCanvas->Unlock();
    throw;
  }
  if (!Alive) return;
  FCanvas->SetHandle(nullptr);
  FCanvas->Unlock();
}

// --- TCustomControl -------------------------------------------------------------------

GW_DEFINE_CLASS(TCustomControl) {}

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {
  FCanvas = new TControlCanvas();
  FCanvas->SetControl(this);
}

TCustomControl::~TCustomControl() {
  BeginDestruction();
  delete FCanvas;
}

void TCustomControl::PaintWindow(HDC DC) {
  FCanvas->FreeHandle();
  FCanvas->Lock();
  FCanvas->SetHandle(DC);
  TWeakRef<TObject> Alive(this);
  try {
    FCanvas->Font()->Assign(Font());
    Paint();
  } catch (...) {
    if (Alive) FCanvas->SetHandle(nullptr), FCanvas->Unlock();
    throw;
  }
  if (!Alive) return;
  FCanvas->SetHandle(nullptr);
  FCanvas->Unlock();
}
