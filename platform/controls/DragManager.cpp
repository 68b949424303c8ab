#include "platform/controls/DragManager.h"

#include <cstdlib>

#include "platform/classes/TypInfo.h"
#include "platform/classes/WeakLinks.h"
#include "platform/controls/Application.h"
#include "platform/controls/CustomControls.h"
#include "platform/controls/Screen.h"
#include "platform/graphics/ImageLists.h"
#include "platform/windows/WinApi.h"

// --- Drag objects ------------------------------------------------------------------

GW_DEFINE_CLASS(TDragObject) {}
GW_DEFINE_CLASS(TDragObjectEx) {}
GW_DEFINE_CLASS(TBaseDragControlObject) {}
GW_DEFINE_CLASS(TDragControlObject) {}
GW_DEFINE_CLASS(TDragControlObjectEx) {}

TCursor TDragObject::GetDragCursor(bool Accepted, Integer, Integer) {
  return Accepted ? crDrag : crNoDrop;
}

void TDragObject::Finished(TObject*, Integer, Integer, bool) {}

void TBaseDragControlObject::Finished(TObject* Target, Integer X, Integer Y, bool Accepted) {
  if (!Accepted) Target = nullptr;
  if (TControl* C = Control()) C->DoEndDrag(Target, X, Y);
}

TCursor TDragControlObject::GetDragCursor(bool Accepted, Integer, Integer) {
  if (!Accepted) return crNoDrop;
  return Control() ? Control()->DragCursor() : crDrag;
}

TDragImageList* TDragControlObject::GetDragImages() {
  return Control() ? Control()->GetDragImages() : nullptr;
}

// --- The drag image ---------------------------------------------------------------

namespace {

class TDragImageWindow : public TCustomControl {
  GW_CLASS(TDragImageWindow, TCustomControl)

public:
  TDragImageWindow(TDragImageList* AImages) : TCustomControl(nullptr), FImages(AImages) {
    FVisible = false;
    SetBounds(0, 0, AImages->Width(), AImages->Height());
  }

protected:
  void WMNCHitTest(TWMNCHitTest& Message) { Message.SetResult(HTTRANSPARENT); }
  void CreateParams(TCreateParams& Params) override {
    TCustomControl::CreateParams(Params);
    Params.Style = WS_POPUP;
    Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TRANSPARENT;
    Params.WndParent = Application ? Application->Handle() : nullptr;
  }
  bool IsTopLevel() const override { return true; }
  void Paint() override {
    Canvas()->Brush()->SetColor(clWhite);
    Canvas()->FillRect(ClientRect());
    FImages->Draw(Canvas(), 0, 0, 0);
  }

private:
  TDragImageList* FImages;
};

} // namespace

GW_DEFINE_CLASS(TDragImageWindow) {
  Class.Message(WM_NCHITTEST, &TDragImageWindow::WMNCHitTest);
}

// --- The drag ------------------------------------------------------------------------

class TDragSession {
public:
  TControl* Control = nullptr;
  TDragObject* Object = nullptr;
  bool OwnsObject = false;
  bool Started = false;
  TPoint StartPos;
  Integer Threshold = 0;
  TControl* Target = nullptr;
  bool Accepted = false;
  bool PendingCancel = false;
  Integer Busy = 0;
  HWND CaptureWindow = nullptr;
  TDragImageWindow* Image = nullptr;
  Integer ImageHidden = 0;

  ~TDragSession() { delete Image; }

  void PlaceImage(TPoint Pos) {
    TDragImageList* List = Object ? Object->GetDragImages() : nullptr;
    if (!List || List->Count() == 0) return;
    if (!Image) Image = new TDragImageWindow(List);
    const bool Wanted = Target && Target->ControlStyle().Contains(csDisplayDragImage);
    if (Wanted && ImageHidden == 0)
      SetWindowPos(Image->Handle(), HWND_TOPMOST, Pos.X, Pos.Y, List->Width(), List->Height(),
                   SWP_SHOWWINDOW | SWP_NOACTIVATE);
    else if (Image->HandleAllocated())
      ShowWindow(Image->Handle(), SW_HIDE);
  }

  TObject* Source() const { return Object ? Object->Source() : Control; }
  void MarkEnd(bool Dropped, bool Cancelling) {
    Object->FDropped = Dropped;
    Object->FCancelling = Cancelling;
  }
  void ForgetTarget() {
    Target = nullptr;
    Accepted = false;
    if (Object) Object->FDragTarget = nullptr;
  }

  void Start() {
    Started = true;
    TDragObject* Given = nullptr;
    Control->DoStartDrag(Given);
    if (!Control) return; // the source went away in its handler: PendingCancel
    if (Given) {
      Object = Given;
      OwnsObject = dynamic_cast<TDragObjectEx*>(Given) != nullptr;
    } else {
      Object = new TDragControlObject(Control);
      OwnsObject = true;
    }
  }

  void SendOver(TControl* C, TPoint Screen, TDragState State, bool& Accept) {
    if (PendingCancel) return;
    const TPoint P = C->ScreenToClient(Screen);
    Accept = false;
    C->DragOver(Source(), P.X, P.Y, State, Accept);
  }

  void MoveTo(TPoint Pos) {
    ++Busy;
    MoveStep(Pos);
    --Busy;
  }

  void MoveStep(TPoint Pos) {
    if (!Started) {
      if (Threshold > 0 && std::abs(Pos.X - StartPos.X) < Threshold &&
          std::abs(Pos.Y - StartPos.Y) < Threshold)
        return;
      Start();
      if (!Object || PendingCancel) return;
    }
    TControl* Now = FindDragTarget(Pos, false);
    if (Now != Target) {
      if (Target) {
        bool Ignored = false;
        SendOver(Target, Pos, dsDragLeave, Ignored);
      }
      Target = Now;
      Accepted = false;
      if (Target) SendOver(Target, Pos, dsDragEnter, Accepted);
    } else if (Target) {
      SendOver(Target, Pos, dsDragMove, Accepted);
    }
    if (!Object) return;
    Object->FDragTarget = Target;
    Object->FDragPos = Pos;
    PlaceImage(Pos);
    const TPoint Local = Target ? Target->ScreenToClient(Pos) : Pos;
    if (::Screen) ::SetCursor(::Screen->Cursors(Object->GetDragCursor(Accepted, Local.X, Local.Y)));
  }
};

TDragSession* DragSession = nullptr;

namespace {

void EndSession(bool Drop) {
  TDragSession* S = DragSession;
  DragSession = nullptr;
  if (GetCapture() == S->CaptureWindow) ReleaseCapture();
  if (S->Started && S->Object) {
    POINT Pos;
    GetCursorPos(&Pos);
    TControl* Target = S->Target;
    TWeakRef<TObject> TargetAlive(Target);
    TWeakRef<TObject> SourceAlive(S->Control);
    bool Accepted = S->Accepted && Drop && Target;
    if (Target) {
      bool Ignored = false;
      S->SendOver(Target, Pos, dsDragLeave, Ignored);
      if (!TargetAlive) Target = nullptr, Accepted = false;
    }
    S->MarkEnd(Accepted, !Drop);
    TPoint Local = Target ? Target->ScreenToClient(Pos) : TPoint(Pos);
    if (!SourceAlive) S->Control = nullptr;
    if (Accepted) Target->DragDrop(S->Source(), Local.X, Local.Y);
    if (!SourceAlive) S->Control = nullptr;
    if (!TargetAlive) Target = nullptr, Accepted = false;
    if (!Drop && S->Control) S->Control->DragCanceled();
    if (S->Object) S->Object->Finished(Accepted ? Target : nullptr, Local.X, Local.Y, Accepted);
    if (S->OwnsObject) delete S->Object;
  }
  delete S;
  if (::Screen)
    ::SetCursor(::Screen->Cursors(crDefault == ::Screen->Cursor() ? crArrow : ::Screen->Cursor()));
}

} // namespace

void BeginDragOf(TControl* Control, bool Immediate, Integer Threshold) {
  if (DragSession || !Control) return;
  auto* S = new TDragSession();
  S->Control = Control;
  POINT P;
  GetCursorPos(&P);
  S->StartPos = P;
  S->Threshold = Threshold >= 0 ? Threshold : (Mouse ? Mouse->DragThreshold() : 5);
  auto* Windowed = dynamic_cast<TWinControl*>(Control);
  TWinControl* Holder = Windowed ? Windowed : Control->Parent();
  if (Holder) {
    S->CaptureWindow = Holder->Handle();
    SetCapture(S->CaptureWindow);
  }
  DragSession = S;
  if (Immediate) {
    S->Started = false;
    S->Threshold = 0;
    S->MoveTo(P);
  }
  if (DragSession && DragSession->PendingCancel) FinishDrag(false);
}

void BeginAutoDrag(TControl* Control) {
  BeginDragOf(Control, Mouse ? Mouse->DragImmediate() : true, -1);
}

void FinishDrag(bool Drop) {
  if (DragSession) EndSession(Drop);
}

TControl* CurrentDragControl() {
  return DragSession ? DragSession->Control : nullptr;
}

TDragObject* CurrentDragObject() {
  return DragSession ? DragSession->Object : nullptr;
}

bool DragActive() {
  return DragSession && DragSession->Started;
}

void DragControlDestroyed(TControl* Control) {
  if (!DragSession) return;
  if (DragSession->Target == Control) {
    DragSession->ForgetTarget();
  }
  if (DragSession->Control == Control) {
    DragSession->Control = nullptr;
    DragSession->PendingCancel = true;
    if (DragSession->Busy == 0) FinishDrag(false);
  }
}

void HideDragImage() {
  if (!DragSession) return;
  if (DragSession->ImageHidden++ == 0 && DragSession->Image &&
      DragSession->Image->HandleAllocated())
    ShowWindow(DragSession->Image->Handle(), SW_HIDE);
}

void ShowDragImage() {
  if (!DragSession || DragSession->ImageHidden == 0) return;
  if (--DragSession->ImageHidden == 0 && DragSession->Object)
    DragSession->PlaceImage(DragSession->Object->DragPos());
}

HWND DragImageWindow() {
  if (!DragSession || !DragSession->Image || !DragSession->Image->HandleAllocated()) return nullptr;
  return IsWindowVisible(DragSession->Image->Handle()) ? DragSession->Image->Handle() : nullptr;
}

bool DragSessionFilterMessage(const MSG& Msg) {
  switch (Msg.message) {
  case WM_MOUSEMOVE:
    DragSession->MoveTo(Msg.pt);
    if (DragSession && DragSession->PendingCancel) FinishDrag(false);
    return true;
  case WM_LBUTTONUP:
  case WM_RBUTTONUP:
    FinishDrag(DragSession->Started);
    return true;
  case WM_RBUTTONDOWN:
  case WM_CANCELMODE:
    FinishDrag(false);
    return true;
  case WM_KEYDOWN:
    if (Msg.wParam == VK_ESCAPE) {
      FinishDrag(false);
      return true;
    }
    return false;
  case WM_CAPTURECHANGED:
    return false;
  default:
    return false;
  }
}
