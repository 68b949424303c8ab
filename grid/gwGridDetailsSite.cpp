#include "grid/gwGridDetailsSite.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "core/gwCanvas.h"
#include "core/gwGeometry.h"
#include "core/gwLookAndFeels.h"
#include "core/gwStyles.h"
#include "grid/gwGrid.h"
#include "grid/gwGridLevel.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/ControlMessages.h"
#include "platform/controls/Menus.h"
#include "platform/rtl/Finally.h"
#include "platform/windows/MessageLoop.h"
#include "platform/windows/WinMessages.h"

GW_DEFINE_CLASS(TgwGridDetailsSiteTabHitTest) {}
GW_DEFINE_CLASS(TgwGridLevelTabControl) {
  Class.Message(CM_DIALOGCHAR, &TgwGridLevelTabControl::CMDialogChar);
  Class.Message(CM_RELEASE, &TgwGridLevelTabControl::CMRelease);
}
GW_DEFINE_CLASS(TgwCustomGridDetailsSiteTabsViewInfo) {}
GW_DEFINE_CLASS(TgwGridDetailsSiteLeftTabsViewInfo) {}
GW_DEFINE_CLASS(TgwGridDetailsSiteTopTabsViewInfo) {}
GW_DEFINE_CLASS(TgwCustomGridDetailsSiteViewInfoCachedInfo) {}
GW_DEFINE_CLASS(TgwCustomGridDetailsSiteViewInfo) {}
GW_DEFINE_CLASS(TgwGridDetailsSitePainter) {}
GW_DEFINE_CLASS(TgwGridDetailsSiteTabsPainter) {}

// --- The tab control --------------------------------------------------------------------------

TgwGridLevelTabControl::TgwGridLevelTabControl(TgwCustomGridDetailsSiteViewInfo* ASiteViewInfo)
    : TgwTabControl(nullptr), FSiteViewInfo(ASiteViewInfo) {
  SetFocusable(false);
  SetUseControlColor(true);
  SetOptions(Options() + TgwPCOptions{pcoFixedTabWidthWhenRotated});
}

TgwGridLevelTabControl::~TgwGridLevelTabControl() = default;

void TgwGridLevelTabControl::SetUnderlinesHotKeys(bool Value) {
  if (Value == FUnderlinesHotKeys) return;
  FUnderlinesHotKeys = Value;
  for (Integer I = 0; I < Tabs()->Count(); ++I) {
    String Caption;
    GetTabCaption(LevelOfTab(I), Caption);
    Tabs()->GetTab(I)->SetCaption(Caption);
  }
}

TgwGridLevel* TgwGridLevelTabControl::LevelOfTab(Integer Index) const {
  return static_cast<TgwGridLevel*>(Tabs()->GetTab(Index)->Object());
}

Integer TgwGridLevelTabControl::TabOfLevel(TgwGridLevel* Level) const {
  for (Integer I = 0; I < Tabs()->Count(); ++I)
    if (LevelOfTab(I) == Level) return I;
  return -1;
}

namespace {

String DoubledAmpersands(const String& Text) {
  String Result;
  for (char C : Text) {
    Result += C;
    if (C == '&') Result += '&';
  }
  return Result;
}

} // namespace

// The tab draws "&" as the accelerator marker: a caption that must show no
// marker has every remaining "&" doubled.
void TgwGridLevelTabControl::GetTabCaption(TgwGridLevel* Level, String& Caption) const {
  Caption = Level->Caption();
  if (!gwGridLevelHotkeysStripped())
    Caption = DoubledAmpersands(Caption);
  else if (!FUnderlinesHotKeys)
    Caption = DoubledAmpersands(StripHotkey(Caption));
}

TgwGridDetailsSiteTabHitTestClass TgwGridLevelTabControl::HitTestClass() const {
  return TgwGridDetailsSiteTabHitTest::StaticClass();
}

TgwGridDetailsSiteTabHitTest* TgwGridLevelTabControl::GetHitTest(const TPoint& P) {
  if (!FSiteViewInfo) return nullptr;
  const Integer Visible = FindVisibleTabAtPoint(P.X, P.Y);
  if (Visible == -1) return nullptr;
  auto* HitTest = static_cast<TgwGridDetailsSiteTabHitTest*>(
      gwGridHitTestAt(TgwCustomGridHitTestClass(HitTestClass()), P));
  HitTest->SetLevel(LevelOfTab(VisibleTab(Visible)->Index()));
  HitTest->SetSite(FSiteViewInfo);
  return HitTest;
}

// The captions carry no marker: the levels' own captions hold the accelerators.
bool TgwGridLevelTabControl::SelectTabByAccelerator(Word CharCode) {
  if (!FSiteViewInfo) return false;
  for (Integer I = 0; I < Tabs()->Count(); ++I) {
    if (!IsAccel(TKeyChar(CharCode), LevelOfTab(I)->Caption()) || !CanSelectTab(I)) continue;
    TgwCustomGridView* View = FSiteViewInfo->ActiveView();
    TgwCustomGrid* Grid = FSiteViewInfo->Level()->Control();
    ++FHandlerDepth;
    FFocusActiveViewOnChange = View && Grid && Grid->FocusedView() == View;
    TryFinally([&] { SetTabIndex(I); },
               [&] {
                 FFocusActiveViewOnChange = false;
                 if (--FHandlerDepth == 0 && FReleased) PostMessage(Handle(), CM_RELEASE, 0, 0);
               });
    return true;
  }
  return false;
}

void TgwGridLevelTabControl::PrepareTabFont(TgwTab* Tab, TgwCanvas* Canvas) {
  TgwTabControl::PrepareTabFont(Tab, Canvas);
  if (!FSiteViewInfo || !Tab->Object() || LookAndFeel()->SkinPainter()) return;
  TgwViewParams Params;
  FSiteViewInfo->GetTabParams(static_cast<TgwGridLevel*>(Tab->Object()), Params);
  if (Params.Font) Canvas->AssignFont(Params.Font);
  if (Params.TextColor != clDefault) Canvas->CurrentFont()->SetColor(Params.TextColor);
}

void TgwGridLevelTabControl::FireChange() {
  TgwTabControl::FireChange();
  if (!FSiteViewInfo || TabIndex() == -1 || ChangeEventsLocked()) return;
  FSiteViewInfo->ActiveTabChanged(LevelOfTab(TabIndex()), FFocusActiveViewOnChange);
}

void TgwGridLevelTabControl::Release(TgwGridLevelTabControl* Control) {
  Control->FSiteViewInfo = nullptr;
  if (Control->FHandlerDepth == 0 || !Control->HandleAllocated()) {
    delete Control;
    return;
  }
  Control->FReleased = true;
  Control->Hide();
}

bool TgwGridLevelTabControl::IsMouseMessage(UINT Msg) const {
  return (Msg >= WM_MOUSEFIRST && Msg <= WM_MBUTTONDBLCLK) || Msg == WM_MOUSEWHEEL;
}

void TgwGridLevelTabControl::WndProc(TMessage& Message) {
  if (!IsMouseMessage(Message.Msg)) {
    TgwTabControl::WndProc(Message);
    return;
  }
  TWeakRef<TgwGridLevelTabControl> Self(this);
  ++FHandlerDepth;
  TryFinally(
      [&] {
        TgwTabControl::WndProc(Message);
        // A control let go inside its own handler still hands the message on.
        if (!Self) return;
        if (Message.Msg != WM_MOUSEWHEEL || Message.Result == 0) PassToParent(Message);
      },
      [&] {
        if (Self && --FHandlerDepth == 0 && FReleased) PostMessage(Handle(), CM_RELEASE, 0, 0);
      });
}

void TgwGridLevelTabControl::PassToParent(const TMessage& Message) {
  TWinControl* Target = Parent();
  if (!Target) return;
  TMessage Passed = Message;
  Passed.Result = 0;
  // The wheel's point is on the screen already.
  if (Message.Msg != WM_MOUSEWHEEL) {
    const TPoint P{GET_X_LPARAM(Message.LParam) + Left(), GET_Y_LPARAM(Message.LParam) + Top()};
    Passed.LParam = MAKELPARAM(P.X, P.Y);
  }
  Target->Perform(Passed);
}

// Alt plus a letter reaches the tabs through the site only.
void TgwGridLevelTabControl::CMDialogChar(TCMDialogChar&) {}

void TgwGridLevelTabControl::DragOver(TObject* Source, Integer X, Integer Y, TDragState State,
                                      bool& Accept) {
  TgwTabControl::DragOver(Source, X, Y, State, Accept);
  if (TControl* Target = Parent()) Target->DragOver(Source, X + Left(), Y + Top(), State, Accept);
}

void TgwGridLevelTabControl::CMRelease(TMessage&) {
  delete this;
}

// --- The tab strip ----------------------------------------------------------------------------

TgwCustomGridDetailsSiteTabsViewInfo::TgwCustomGridDetailsSiteTabsViewInfo(
    TgwCustomGridDetailsSiteViewInfo* ASiteViewInfo)
    : FSiteViewInfo(ASiteViewInfo) {}

TgwCustomGridDetailsSiteTabsViewInfo::~TgwCustomGridDetailsSiteTabsViewInfo() {
  // A parent window frees its children: the control may be gone already.
  if (TgwGridLevelTabControl* Control = FTabControlLink.Get()) {
    if (!Control->ComponentState().Contains(csDestroying) && !Control->HandleAllocated())
      Control->SetParent(nullptr);
    TgwGridLevelTabControl::Release(Control);
  }
}

void TgwCustomGridDetailsSiteTabsViewInfo::Init() {
  FTabControl = TabControlClass().Create(FSiteViewInfo);
  FTabControlLink.Reset(FTabControl);
  ApplyHotKeys();
  FillTabs();
  ApplyOrientation();
  ApplyLook();
}

Integer TgwCustomGridDetailsSiteTabsViewInfo::Height() {
  if (FHeight == -1) FHeight = CalculateHeight();
  return FHeight;
}

Integer TgwCustomGridDetailsSiteTabsViewInfo::Width() {
  if (FWidth == -1) FWidth = CalculateWidth();
  return FWidth;
}

void TgwCustomGridDetailsSiteTabsViewInfo::PrepareMeasuring() {
  const Integer W = std::max<Integer>(FSiteViewInfo->MaxWidth(), 1);
  const Integer H = std::max<Integer>(FSiteViewInfo->MaxHeight(), 1);
  if (FTabControl->Width() != W || FTabControl->Height() != H)
    FTabControl->SetBounds(FTabControl->Left(), FTabControl->Top(), W, H);
}

// Along the strip the tabs' own extent; across it the page area's start.
Integer TgwCustomGridDetailsSiteTabsViewInfo::CalculateHeight() {
  PrepareMeasuring();
  if (IsVertical()) return FTabControl->CalculateTabsExtent();
  return FTabControl->CalculatePageAreaRect().Top;
}

Integer TgwCustomGridDetailsSiteTabsViewInfo::CalculateWidth() {
  PrepareMeasuring();
  if (!IsVertical()) return FTabControl->CalculateTabsExtent();
  return FTabControl->CalculatePageAreaRect().Left;
}

TColor TgwCustomGridDetailsSiteTabsViewInfo::BackgroundColor() const {
  TgwViewParams Params;
  FSiteViewInfo->Level()->Styles()->ResolveViewParams(TgwGridLevelStyles::TabsBackgroundIndex,
                                                      nullptr, nullptr, Params);
  return Params.Color;
}

Integer TgwCustomGridDetailsSiteTabsViewInfo::ScrollPosition() const {
  return FTabControl->FirstVisibleTab();
}

void TgwCustomGridDetailsSiteTabsViewInfo::SetScrollPosition(Integer Value) {
  for (Integer Step = 0; Step < FTabControl->VisibleTabCount(); ++Step) {
    const Integer Before = FTabControl->FirstVisibleTab();
    if (Before >= Value) return;
    FTabControl->ScrollTabs(nbBottomRight);
    if (FTabControl->FirstVisibleTab() == Before) return;
  }
}

TgwGridDetailsSiteTabsPainterClass TgwCustomGridDetailsSiteTabsViewInfo::PainterClass() const {
  return TgwGridDetailsSiteTabsPainter::StaticClass();
}

TgwGridLevelTabControlClass TgwCustomGridDetailsSiteTabsViewInfo::TabControlClass() const {
  return TgwGridLevelTabControl::StaticClass();
}

void TgwCustomGridDetailsSiteTabsViewInfo::ApplyHotKeys() {
  FTabControl->SetUnderlinesHotKeys(FSiteViewInfo->UnderlinesAccelerators());
}

void TgwCustomGridDetailsSiteTabsViewInfo::RefreshHotKeys() {
  ApplyHotKeys();
}

void TgwCustomGridDetailsSiteTabsViewInfo::FillTabs() {
  TgwGridLevel* Level = FSiteViewInfo->Level();
  TgwGridLevel* Active = FSiteViewInfo->ActiveLevel();
  std::vector<TgwGridLevel*> Shown;
  for (Integer I = 0; I < Level->VisibleCount(); ++I)
    if (TgwGridLevel* Child = Level->VisibleItems(I);
        Child == Active || FSiteViewInfo->IsTabVisible(Child))
      Shown.push_back(Child);
  TgwTabs* Tabs = FTabControl->Tabs();
  bool Same = Tabs->Count() == Integer(Shown.size());
  for (Integer I = 0; Same && I < Tabs->Count(); ++I) {
    String Caption;
    FTabControl->GetTabCaption(Shown[size_t(I)], Caption);
    TgwTab* Tab = Tabs->GetTab(I);
    Same = Tab->Object() == Shown[size_t(I)] && Tab->Caption() == Caption &&
           Tab->OwnImageIndex() == Shown[size_t(I)]->ImageIndex();
  }
  FTabControl->LockChangeEvents();
  TryFinally(
      [&] {
        if (!Same) {
          Tabs->Clear();
          for (TgwGridLevel* Child : Shown) {
            String Caption;
            FTabControl->GetTabCaption(Child, Caption);
            Tabs->AddObject(Caption, Child);
            Tabs->GetTab(Tabs->Count() - 1)->SetImageIndex(Child->ImageIndex());
          }
          FHeight = FWidth = -1;
        }
        const Integer ActiveTab = FTabControl->TabOfLevel(Active);
        FTabControl->SetTabIndex(ActiveTab != -1 || Tabs->Count() == 0 ? ActiveTab : 0);
      },
      [&] { FTabControl->UnlockChangeEvents(); });
}

void TgwCustomGridDetailsSiteTabsViewInfo::ApplyOrientation() {
  FTabControl->SetRotate(Rotate());
  FTabControl->SetTabPosition(TabPosition());
}

void TgwCustomGridDetailsSiteTabsViewInfo::ApplyLook() {
  if (const TColor Background = BackgroundColor(); Background != clDefault)
    FTabControl->SetColor(Background);
  if (TgwCustomGrid* Grid = FSiteViewInfo->Level()->Control()) {
    TgwGridLevelTabs* Settings = Grid->LevelTabs();
    FTabControl->SetImageBorder(Settings->ImageBorder());
    FTabControl->SetImages(Settings->Images());
    FTabControl->SetTabCaptionAlignment(Settings->CaptionAlignment());
    FTabControl->SetStyle(Settings->Style());
    FTabControl->SetTabSlants(Settings->Slants());
    FTabControl->LookAndFeel()->AttachMaster(Grid->LookAndFeel());
  }
  ApplyTabColors();
}

void TgwCustomGridDetailsSiteTabsViewInfo::ApplyTabColors() {
  TgwViewParams Default;
  FSiteViewInfo->GetTabsDefaultParams(Default);
  for (Integer I = 0; I < FTabControl->Tabs()->Count(); ++I) {
    TgwViewParams Params;
    FSiteViewInfo->GetTabParams(FTabControl->LevelOfTab(I), Params);
    if (Params.Color != Default.Color) FTabControl->Tabs()->GetTab(I)->SetColor(Params.Color);
  }
}

void TgwCustomGridDetailsSiteTabsViewInfo::Calculate(const TRect& SiteBounds) {
  FBounds = SiteBounds;
  AdjustBounds();
  const TRect R = GetTabControlBounds();
  FTabControl->SetBounds(R.Left, R.Top, R.Width(), R.Height());
  if (FTabControl->Parent() != FSiteViewInfo->SiteControl())
    FTabControl->SetParent(FSiteViewInfo->SiteControl());
  FTabControl->Show();
}

TgwCustomGridHitTest* TgwCustomGridDetailsSiteTabsViewInfo::GetHitTest(const TPoint& P) {
  if (!FTabControl->Parent() || !gwRectHoldsPoint(FBounds, P)) return nullptr;
  TgwGridDetailsSiteTabHitTest* HitTest =
      FTabControl->GetHitTest({P.X - FTabControl->Left(), P.Y - FTabControl->Top()});
  if (!HitTest) return nullptr;
  HitTest->SetPos(P);
  FSiteViewInfo->InitTabHitTest(HitTest);
  return HitTest;
}

bool TgwCustomGridDetailsSiteTabsViewInfo::ProcessAccelerator(Word CharCode) {
  return FTabControl->SelectTabByAccelerator(CharCode);
}

void TgwGridDetailsSiteLeftTabsViewInfo::AdjustBounds() {
  BoundsRef().Right = std::min(BoundsRef().Left + Width(), BoundsRef().Right);
}

void TgwGridDetailsSiteLeftTabsViewInfo::AdjustSiteHeight(Integer& H) {
  H = std::max(H, Height());
}

void TgwGridDetailsSiteLeftTabsViewInfo::AdjustClientBounds(TRect& Rect) {
  Rect.Left += Width();
}

void TgwGridDetailsSiteTopTabsViewInfo::AdjustBounds() {
  BoundsRef().Bottom = std::min(BoundsRef().Top + Height(), BoundsRef().Bottom);
}

void TgwGridDetailsSiteTopTabsViewInfo::AdjustSiteWidth(Integer& W) {
  W = std::max(W, Width());
}

void TgwGridDetailsSiteTopTabsViewInfo::AdjustClientBounds(TRect& Rect) {
  Rect.Top += Height();
}

// --- The site ---------------------------------------------------------------------------------

TgwCustomGridDetailsSiteViewInfo::TgwCustomGridDetailsSiteViewInfo(TgwGridLevel* ALevel)
    : TgwComponent(nullptr), FLevel(ALevel) {}

TgwCustomGridDetailsSiteViewInfo::~TgwCustomGridDetailsSiteViewInfo() {
  BeginDestruction();
}

void TgwCustomGridDetailsSiteViewInfo::BeforeDestruction() {
  FDestroyingSite = true;
  FTabsViewInfo.reset();
  TgwComponent::BeforeDestruction();
}

void TgwCustomGridDetailsSiteViewInfo::CreateTabs() {
  if (TgwCustomGridDetailsSiteTabsViewInfoClass Class = TabsViewInfoClass(); Class) {
    FTabsViewInfo.reset(Class.Create(this));
    FTabsViewInfo->Init();
  }
}

Integer TgwCustomGridDetailsSiteViewInfo::CalculateHeight() {
  const Integer TopTabs = TopTabsHeight();
  Integer H = 0;
  if (HasActiveView()) {
    FFullyVisible = false;
    H = ActiveView()->ViewInfo()->NeededHeight(AvailableWidth(), AvailableHeight() - TopTabs,
                                               FFullyVisible);
  } else {
    FFullyVisible = true;
    H = EmptyHeight();
  }
  H += 2 * FrameWidth() + TopTabs;
  if (FTabsViewInfo) FTabsViewInfo->AdjustSiteHeight(H);
  FNormalHeight = std::min(H, MaxNormalHeight());
  Integer Result = FFullyVisible ? std::max<Integer>(std::min(H, MaxHeight()), 0) : MaxHeight();
  FNormalHeight = std::max(FNormalHeight, Result);
  return Result;
}

Integer TgwCustomGridDetailsSiteViewInfo::CalculateWidth() {
  const Integer LeftTabs = LeftTabsWidth();
  Integer W = EmptyWidth();
  if (HasActiveView()) {
    W = 0;
    ActiveView()->ViewInfo()->CalculateWidth(AvailableWidth() - LeftTabs, W);
  }
  W += 2 * FrameWidth() + LeftTabs;
  if (FTabsViewInfo) FTabsViewInfo->AdjustSiteWidth(W);
  return std::min(std::max(W, MinWidth()), MaxWidth());
}

Integer TgwCustomGridDetailsSiteViewInfo::TopTabsHeight() const {
  return FTabsViewInfo && !FTabsViewInfo->IsVertical() ? FTabsViewInfo->Height() : 0;
}

Integer TgwCustomGridDetailsSiteViewInfo::LeftTabsWidth() const {
  return FTabsViewInfo && FTabsViewInfo->IsVertical() ? FTabsViewInfo->Width() : 0;
}

TColor TgwCustomGridDetailsSiteViewInfo::BackgroundColor() const {
  TgwCustomGrid* Grid = FLevel->Control();
  return Grid ? Grid->Color() : clBtnFace;
}

void TgwCustomGridDetailsSiteViewInfo::GetClientBounds(TRect& Rect) const {
  Rect = FBounds;
  if (FTabsViewInfo) FTabsViewInfo->AdjustClientBounds(Rect);
  const Integer Frame = FrameWidth();
  Rect = {Rect.Left + Frame, Rect.Top + Frame, Rect.Right - Frame, Rect.Bottom - Frame};
}

TRect TgwCustomGridDetailsSiteViewInfo::ClientBounds() const {
  TRect Rect;
  GetClientBounds(Rect);
  return Rect;
}

TColor TgwCustomGridDetailsSiteViewInfo::SiteFrameColor() const {
  return FLevel->Options()->EffectiveDetailFrameColor();
}

Integer TgwCustomGridDetailsSiteViewInfo::FrameWidth() const {
  return FLevel->Options()->DetailFrameWidth();
}

Integer TgwCustomGridDetailsSiteViewInfo::MaxNormalHeight() const {
  return std::numeric_limits<Integer>::max();
}

TgwGridDetailsSitePainterClass TgwCustomGridDetailsSiteViewInfo::PainterClass() const {
  return TgwGridDetailsSitePainter::StaticClass();
}

TgwCustomGridDetailsSiteTabsViewInfoClass
TgwCustomGridDetailsSiteViewInfo::TabsViewInfoClass() const {
  switch (FLevel->Options()->DetailTabsPosition()) {
  case dtpLeft:
    return TgwGridDetailsSiteLeftTabsViewInfo::StaticClass();
  case dtpTop:
    return TgwGridDetailsSiteTopTabsViewInfo::StaticClass();
  default:
    return nullptr;
  }
}

bool TgwCustomGridDetailsSiteViewInfo::HasActiveView() {
  TgwCustomGridView* View = ActiveView();
  return View && !View->IsDestroying();
}

TgwCustomGridView* TgwCustomGridDetailsSiteViewInfo::ActiveView() {
  if (!FActiveViewFound) {
    FActiveViewFound = true;
    FActiveView.Reset(FindActiveView());
  }
  TgwCustomGridView* View = FActiveView.Get();
  return View && !View->IsDestroying() ? View : nullptr;
}

void TgwCustomGridDetailsSiteViewInfo::GetTabsDefaultParams(TgwViewParams& Params) {
  FLevel->Styles()->DefaultViewParamsFor(TgwGridLevelStyles::TabIndex, nullptr, Params);
}

void TgwCustomGridDetailsSiteViewInfo::GetTabParams(TgwGridLevel* TabLevel, TgwViewParams& Params) {
  FLevel->Styles()->GetTabParams(MasterRecord(), TabLevel, Params);
}

void TgwCustomGridDetailsSiteViewInfo::InitTabHitTest(TgwGridDetailsSiteTabHitTest*) {}

TgwGridDetailsSiteCachedInfoPtr TgwCustomGridDetailsSiteViewInfo::SaveCachedInfo() {
  TgwGridDetailsSiteCachedInfoPtr Info(CachedInfoClass().Create());
  if (FTabsViewInfo) Info->TabsScrollPosition = FTabsViewInfo->ScrollPosition();
  return Info;
}

TgwCustomGridDetailsSiteViewInfoCachedInfoClass
TgwCustomGridDetailsSiteViewInfo::CachedInfoClass() const {
  return TgwCustomGridDetailsSiteViewInfoCachedInfo::StaticClass();
}

void TgwCustomGridDetailsSiteViewInfo::RestoreCachedInfo(TgwGridDetailsSiteCachedInfoPtr Info) {
  if (Info && FTabsViewInfo) FTabsViewInfo->SetScrollPosition(Info->TabsScrollPosition);
}

void TgwCustomGridDetailsSiteViewInfo::RefreshTabHotKeys() {
  if (FTabsViewInfo) FTabsViewInfo->RefreshHotKeys();
}

void TgwCustomGridDetailsSiteViewInfo::Calculate(Integer ALeft, Integer ATop) {
  FBounds = TRect{ALeft, ATop, ALeft + Width(), ATop + Height()};
  if (FTabsViewInfo) FTabsViewInfo->Calculate(FBounds);
  if (HasActiveView()) ActiveView()->ViewInfo()->CalculateAt(ClientBounds());
}

TgwCustomGridHitTest* TgwCustomGridDetailsSiteViewInfo::GetHitTest(const TPoint& P) {
  if (FTabsViewInfo)
    if (TgwCustomGridHitTest* HitTest = FTabsViewInfo->GetHitTest(P)) return HitTest;
  if (!HasActiveView()) return nullptr;
  TgwCustomGridViewInfo* Info = ActiveView()->ViewInfo();
  const TPoint Origin = Info->Site()->BoundsRect().TopLeft();
  if (!gwRectHoldsPoint(Info->Site()->BoundsRect(), P)) return nullptr;
  return Info->HitTestAt(P.X - Origin.X, P.Y - Origin.Y);
}

void TgwCustomGridDetailsSiteViewInfo::ReleaseActiveView(bool SiteStays) {
  TgwCustomGridView* View = FActiveView.Get();
  if (SiteStays || !View || View->IsDestroying() || !View->ViewInfo()) return;
  TgwGridSite* Site = View->ViewInfo()->Site();
  if (Site && Site->Parent() == SiteControl()) Site->SetLeft(TgwGridSite::ParkedLeft);
}

bool TgwCustomGridDetailsSiteViewInfo::IsTabVisible(TgwGridLevel* ALevel) {
  return FLevel->Options()->TabsForEmptyDetails() || DetailHasData(ALevel);
}

bool TgwCustomGridDetailsSiteViewInfo::ProcessAccelerator(Word CharCode) {
  return FTabsViewInfo && FTabsViewInfo->ProcessAccelerator(CharCode);
}

void TgwCustomGridDetailsSiteViewInfo::Paint(TgwCanvas* Canvas) {
  std::unique_ptr<TgwGridDetailsSitePainter> Painter(PainterClass().Create(Canvas, this));
  Painter->Paint();
}

// --- Painters ---------------------------------------------------------------------------------

void TgwGridDetailsSitePainter::Paint() {
  if (FViewInfo->FrameWidth() != 0) DrawFrame();
  if (FViewInfo->TabsViewInfo()) DrawTabs();
  DrawBackground();
}

void TgwGridDetailsSitePainter::DrawFrame() {
  const Integer Frame = FViewInfo->FrameWidth();
  const TRect Client = FViewInfo->ClientBounds();
  const TRect R{Client.Left - Frame, Client.Top - Frame, Client.Right + Frame,
                Client.Bottom + Frame};
  FCanvas->PaintFrameSides(R, FViewInfo->SiteFrameColor(), Frame);
}

void TgwGridDetailsSitePainter::DrawTabs() {
  TgwCustomGridDetailsSiteTabsViewInfo* Tabs = FViewInfo->TabsViewInfo();
  std::unique_ptr<TgwGridDetailsSiteTabsPainter> Painter(
      Tabs->PainterClass().Create(FCanvas, Tabs));
  Painter->Paint();
}

void TgwGridDetailsSitePainter::DrawBackground() {
  FCanvas->FillArea(FViewInfo->ClientBounds(), FViewInfo->BackgroundColor());
}

void TgwGridDetailsSiteTabsPainter::Paint() {
  FCanvas->ExcludeFromClip(FViewInfo->Bounds());
}
