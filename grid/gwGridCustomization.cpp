#include "grid/gwGridCustomization.h"

#include "core/gwCanvas.h"
#include "core/gwControls.h"
#include "core/gwLookAndFeelPainters.h"
#include "core/gwLookAndFeels.h"
#include "grid/gwGrid.h"
#include "grid/gwGridCustomView.h"
#include "grid/gwGridStrs.h"
#include "pagecontrol/gwPC.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/WeakLinks.h"
#include "platform/controls/Application.h"
#include "platform/windows/WinApi.h"
#include "platform/windows/WindowTree.h"

// --- Inner list box -------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomGridItemsInnerListBox) {
  Class.Message(WM_MOUSEMOVE, &TgwCustomGridItemsInnerListBox::WMMouseMove);
  Class.Message(WM_CANCELMODE, &TgwCustomGridItemsInnerListBox::WMCancelMode);
}

TgwCustomGridItemsInnerListBox::TgwCustomGridItemsInnerListBox(TComponent* AOwner)
    : TgwInnerListBox(AOwner) {}

TgwCustomGridItemsListBox* TgwCustomGridItemsInnerListBox::ItemsListBox() const {
  return dynamic_cast<TgwCustomGridItemsListBox*>(Container());
}

void TgwCustomGridItemsInnerListBox::CreateParams(TCreateParams& Params) {
  TgwInnerListBox::CreateParams(Params);
  Params.WindowClass.style |= CS_VREDRAW;
}

void TgwCustomGridItemsInnerListBox::CreateWnd() {
  TgwInnerListBox::CreateWnd();
  if (TgwCustomGridItemsListBox* Box = ItemsListBox()) Box->RefreshItemHeight();
}

void TgwCustomGridItemsInnerListBox::DrawItem(Integer Index, TRect Rect, TOwnerDrawState State) {
  TgwCustomGridItemsListBox* Box = ItemsListBox();
  if (!Box) return;
  Box->DrawListItem(GwCanvas(), Rect, State.Contains(odSelected), Index);
  if (State.Contains(odFocused)) GwCanvas()->PaintFocusRect(Rect);
}

void TgwCustomGridItemsInnerListBox::WMMouseMove(TWMMouse& Message) {
  if (FPendingDragItemIndex >= 0)
    MouseMove(KeysToShiftState(Message.Keys()), Message.XPos(), Message.YPos());
  else
    DispatchInherited(StaticClass(), Message);
}

void TgwCustomGridItemsInnerListBox::WMCancelMode(TMessage& Message) {
  FPendingDragItemIndex = -1;
  DispatchInherited(StaticClass(), Message);
}

void TgwCustomGridItemsInnerListBox::MouseDown(TMouseButton Button, TShiftState Shift, Integer X,
                                               Integer Y) {
  if (Button == mbLeft) {
    FPendingDragItemIndex = ItemAtPos({X, Y}, true);
    FPressPoint = {X, Y};
  }
  TgwInnerListBox::MouseDown(Button, Shift, X, Y);
}

void TgwCustomGridItemsInnerListBox::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  const Integer Pending = FPendingDragItemIndex;
  if (Pending >= 0 &&
      !(gwWithinDragThreshold(FPressPoint, X, Y) && ItemAtPos({X, Y}, true) == Pending)) {
    FPendingDragItemIndex = -1;
    TWeakRef<TgwCustomGridItemsInnerListBox> Self(this);
    if (TgwCustomGridItemsListBox* Box = ItemsListBox()) Box->StartItemDrag(Pending, FPressPoint);
    if (!Self) return;
  }
  TgwInnerListBox::MouseMove(Shift, X, Y);
}

void TgwCustomGridItemsInnerListBox::MouseUp(TMouseButton Button, TShiftState Shift, Integer X,
                                             Integer Y) {
  FPendingDragItemIndex = -1;
  TgwInnerListBox::MouseUp(Button, Shift, X, Y);
}

void TgwCustomGridItemsInnerListBox::KeyDown(Word& Key, TShiftState Shift) {
  if (Key == VK_ESCAPE)
    if (TgwCustomGridItemsListBox* Box = ItemsListBox())
      if (TgwCustomGridView* View = Box->GridView(); View && View->Site())
        View->Site()->StopDragAndDrop(false);
  TgwInnerListBox::KeyDown(Key, Shift);
}

// --- Items list box -------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomGridItemsListBox) {}

TgwCustomGridItemsListBox::TgwCustomGridItemsListBox(TComponent* AOwner) : TgwListBox(AOwner) {
  CreateParts();
  Style()->SetBorderStyle(cbsNone);
  Style()->SetHotTrack(false);
  Style()->SetTransparentBorder(false);
  StyleFocused()->SetBorderStyle(cbsNone);
  StyleHot()->SetBorderStyle(cbsNone);
  if (TgwCustomGridView* View = GridView(); View && View->Control())
    Style()->LookAndFeel()->AttachMaster(View->Control()->LookAndFeel());
  SetParentFont(true);
  SetListStyle(lbOwnerDrawFixed);
  SetSorted(true);
}

TgwInnerListBoxClass TgwCustomGridItemsListBox::InnerListBoxType() const {
  return ClassOf<TgwCustomGridItemsInnerListBox>();
}

TgwCustomGridCustomizationForm* TgwCustomGridItemsListBox::Form() const {
  return dynamic_cast<TgwCustomGridCustomizationForm*>(Owner());
}

TgwCustomGridView* TgwCustomGridItemsListBox::GridView() const {
  TgwCustomGridCustomizationForm* F = Form();
  return F ? F->GridView() : nullptr;
}

TgwCustomGridItemsInnerListBox* TgwCustomGridItemsListBox::ItemsInnerListBox() const {
  return static_cast<TgwCustomGridItemsInnerListBox*>(InnerListBox());
}

TObject* TgwCustomGridItemsListBox::ItemOf(Integer Index) const {
  return Items()->Objects(Index);
}

Integer TgwCustomGridItemsListBox::IndexOfItem(TObject* Item) const {
  return Items()->IndexOfObject(Item);
}

void TgwCustomGridItemsListBox::RefreshItemHeight() {
  if (InnerListBox() && InnerListBox()->HandleAllocated()) SetItemHeight(ItemHeightNeeded());
}

void TgwCustomGridItemsListBox::LookAndFeelModified(TgwLookAndFeel* Sender,
                                                    TgwLookAndFeelValues Values) {
  TgwListBox::LookAndFeelModified(Sender, Values);
  RefreshItemHeight();
}

void TgwCustomGridItemsListBox::PaintItem(TgwCanvas* ACanvas, const TRect& R, TObject* Item) {
  ACanvas->ChangeBrushColor(Color());
  ACanvas->AssignFont(Font());
  DrawListItem(ACanvas, R, false, IndexOfItem(Item));
}

void TgwCustomGridItemsListBox::StartItemDrag(Integer Index, const TPoint& PressPoint) {
  TgwCustomGridView* View = GridView();
  auto* Site = View ? dynamic_cast<TgwGridSite*>(View->Site()) : nullptr;
  if (!Site || !Site->HandleAllocated()) return;
  InnerListBox()->SetItemIndex(Index);
  TgwCustomGridHitTest* HitTest = DragHitTest();
  if (!HitTest) return;
  const TPoint P = Site->ScreenToClient(InnerListBox()->ClientToScreen(PressPoint));
  Site->EnterDragAndDropFrom(P, HitTest);
}

// --- Customization form ---------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomGridCustomizationForm) {}

TgwCustomGridCustomizationForm::TgwCustomGridCustomizationForm(TgwCustomGridController* AController)
    : TForm(nullptr), FController(AController) {
  SetCaption(gwLoadLocalizedString(&sgwGridCustomizationFormCaption));
  SetBorderStyle(bsSizeToolWin);
  if (TgwCustomGrid* Grid = GridView()->Control()) Font()->Assign(Grid->Font());
}

TgwCustomGridCustomizationForm::~TgwCustomGridCustomizationForm() {
  BeginDestruction();
  FFollowTimer.reset();
  // The controller lets the form go without freeing it again.
  if (FController && FController->CustomizationForm() == this) FController->SetCustomization(false);
}

void TgwCustomGridCustomizationForm::Prepare() {
  CalculateOffset();
  CreateControls();
}

TgwCustomGridView* TgwCustomGridCustomizationForm::GridView() const {
  return FController->GridView();
}

void TgwCustomGridCustomizationForm::CalculateOffset() {
  TgwCanvas* Measure = gwScreenCanvas();
  Measure->AssignFont(Font());
  FOffset = Measure->MeasureTextHeight("Qq") / 6;
}

void TgwCustomGridCustomizationForm::CreateControls() {
  FPageControl = new TgwPageControl(this);
  TRect R;
  PageControlBounds(R);
  FPageControl->SetBounds(R.Left, R.Top, R.Width(), R.Height());
  FPageControl->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  FPageControl->SetFocusable(false);
  FPageControl->SetHotTrack(true);
  if (TgwCustomGrid* Grid = GridView()->Control())
    FPageControl->LookAndFeel()->AttachMaster(Grid->LookAndFeel());
  FPageControl->SetParent(this);
  CreatePages();
}

void TgwCustomGridCustomizationForm::ContentBounds(TRect& R) {
  R = ClientRect();
  R = {R.Left + FOffset, R.Top + FOffset, R.Right - FOffset, R.Bottom - FOffset};
}

TgwTabSheet* TgwCustomGridCustomizationForm::AddPage(const String& Caption, bool TabVisible) {
  auto* Sheet = new TgwTabSheet(this);
  Sheet->SetCaption(Caption);
  Sheet->SetTabVisible(TabVisible);
  Sheet->SetPageControl(FPageControl);
  return Sheet;
}

void TgwCustomGridCustomizationForm::ActivatePage(TgwTabSheet* Sheet) {
  if (Sheet && Sheet->TabVisible()) FPageControl->SetActivePage(Sheet);
}

// A popup owned by the site's window: it stays above the grid's form.
void TgwCustomGridCustomizationForm::CreateParams(TCreateParams& Params) {
  TForm::CreateParams(Params);
  Params.Style |= WS_POPUP;
  TgwControl* Site = GridView()->Site();
  Params.WndParent = Site && Site->HandleAllocated() ? Site->Handle() : nullptr;
}

void TgwCustomGridCustomizationForm::DoShow() {
  TForm::DoShow();
  if (FFollowTimer) return;
  FFollowTimer = std::make_unique<TgwTimer>(nullptr);
  FFollowTimer->SetInterval(100);
  FFollowTimer->SetOnTimer(TNotifyEvent(this, &TgwCustomGridCustomizationForm::FollowTimerTick));
}

void TgwCustomGridCustomizationForm::DoClose(TCloseAction& Action) {
  TForm::DoClose(Action);
  FFollowTimer.reset();
  Action = caFree;
}

bool TgwCustomGridCustomizationForm::SiteShows() const {
  TgwControl* Site = GridView()->Site();
  return Site && Site->HandleAllocated() && IsWindowVisible(Site->Handle());
}

void TgwCustomGridCustomizationForm::FollowTimerTick(TObject*) {
  if (Application->Minimized())
    ShowWindow(Handle(), SW_HIDE);
  else if (!SiteShows())
    FController->SetCustomization(false);
  else if (!IsWindowVisible(Handle()))
    ShowWindow(Handle(), SW_SHOWNOACTIVATE);
}
