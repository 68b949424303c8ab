#include "verticalgrid/gwVGridCustomize.h"

#include <algorithm>

#include "core/gwCanvas.h"
#include "core/gwClasses.h"
#include "editors/gwButtons.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Application.h"
#include "platform/controls/ComCtrls.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Screen.h"
#include "platform/controls/SystemMenus.h"
#include "platform/controls/Timer.h"
#include "platform/graphics/Raster.h"
#include "platform/windows/WindowTree.h"
#include "verticalgrid/gwVGrid.h"
#include "verticalgrid/gwVGridController.h"
#include "verticalgrid/gwVGridNewCategory.h"
#include "verticalgrid/gwVGridPainter.h"
#include "verticalgrid/gwVGridStrs.h"
#include "verticalgrid/gwVGridViewInfo.h"

// --- The lists ------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwVerticalGridItemsCustomizeListBox) {}

TgwVerticalGridItemsCustomizeListBox::TgwVerticalGridItemsCustomizeListBox(
    TComponent* AOwner, TgwCustomVerticalGrid* AGrid, bool ACategories)
    : TgwCustomizeListBox(AOwner), FGrid(AGrid), FCategories(ACategories) {
  SetStyle(lbOwnerDrawFixed);
}

TgwCustomRow* TgwVerticalGridItemsCustomizeListBox::Row(Integer AIndex) const {
  return static_cast<TgwCustomRow*>(Items()->Objects(AIndex));
}

void TgwVerticalGridItemsCustomizeListBox::Fill() {
  const Integer Selected = ItemIndex();
  Items()->BeginUpdate();
  TryFinally(
      [&] {
        Items()->Clear();
        TgwVerticalGridRows* Rows = FGrid->Rows();
        for (Integer I = 0; I < Rows->Count(); ++I) {
          TgwCustomRow* R = Rows->Items(I);
          const bool IsCategory = dynamic_cast<TgwCategoryRow*>(R) != nullptr;
          if (IsCategory != FCategories || R->Visible() || !R->Options()->ShowInCustomizationForm())
            continue;
          auto* Caption = dynamic_cast<TgwCaptionRowProperties*>(R->Properties());
          Items()->AddObject(Caption ? Caption->Caption() : R->Name(), R);
        }
      },
      [&] { Items()->EndUpdate(); });
  // A row being dragged out keeps its selection.
  if (PressedItem() >= 0) SetItemIndex(std::min(Selected, Count() - 1));
  Invalidate();
}

void TgwVerticalGridItemsCustomizeListBox::DrawItem(Integer Index, TRect Rect,
                                                    TOwnerDrawState State) {
  TCanvas* C = Canvas();
  C->Font()->Assign(Font());
  C->Brush()->SetColor(clBtnFace);
  C->FillRect(Rect);
  if (Index < 0 || Index >= Count()) return;
  // The row's header as the grid would show it, without indents.
  auto* ViewInfo = dynamic_cast<TgwvgCustomViewInfo*>(FGrid->ViewInfo());
  auto* Painter = ViewInfo ? dynamic_cast<TgwvgPainter*>(ViewInfo->Painter()) : nullptr;
  if (Painter) {
    TgwCustomRowHeaderInfo* Header = ViewInfo->RowViewInfoFor(Row(Index))->PreparedHeaderInfo();
    Header->Calculate(Rect, nullptr, false);
    TgwCanvas ItemCanvas(C);
    Painter->DrawCustomizationItem(&ItemCanvas, Header);
  }
  if (State.Contains(odSelected))
    PatBlt(C->Handle(), Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), DSTINVERT);
}

void TgwVerticalGridItemsCustomizeListBox::MouseDown(TMouseButton Button, TShiftState Shift,
                                                     Integer X, Integer Y) {
  FPressPoint = {X, Y};
  TgwCustomizeListBox::MouseDown(Button, Shift, X, Y);
}

void TgwVerticalGridItemsCustomizeListBox::BeginItemDrag() {
  TgwCustomizeListBox::BeginItemDrag();
  auto* Controller = dynamic_cast<TgwvgController*>(FGrid->Controller());
  TgwCustomRow* Dragged = ItemIndex() >= 0 ? Row(ItemIndex()) : nullptr;
  if (!Controller || !Dragged || !FGrid->HandleAllocated()) return;
  Controller->BeginCustomizationRowDrag(Dragged,
                                        FGrid->ScreenToClient(ClientToScreen(FPressPoint)));
}

// --- The customizing object ---------------------------------------------------------------

GW_DEFINE_CLASS(TgwVerticalGridCustomizing) {}

TgwVerticalGridCustomizing::TgwVerticalGridCustomizing(TPersistent* AOwner)
    : TgwOwnedInterfacedPersistent(AOwner) {}

TgwVerticalGridCustomizing::~TgwVerticalGridCustomizing() {
  SetVisible(false);
}

void TgwVerticalGridCustomizing::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TgwVerticalGridCustomizing*>(Source)) {
    SetFormRowCount(Other->FormRowCount());
    SetVisible(Other->Visible());
    return;
  }
  TgwOwnedInterfacedPersistent::Assign(Source);
}

TgwCustomVerticalGrid* TgwVerticalGridCustomizing::Grid() const {
  return static_cast<TgwCustomVerticalGrid*>(Owner());
}

void TgwVerticalGridCustomizing::SetFormRowCount(Integer Value) {
  FFormRowCount = std::max(2, Value);
}

void TgwVerticalGridCustomizing::SetVisible(bool Value) {
  if (Value == FVisible) return;
  if (Value) {
    if (!Grid()->HasRows()) return;
    Show();
  } else
    Hide();
}

void TgwVerticalGridCustomizing::Show() {
  FVisible = true;
  FSavedDragMode = Grid()->DragMode();
  Grid()->SetDragMode(dmAutomatic);
  CreateControls();
}

void TgwVerticalGridCustomizing::CreateControls() {
  FForm = new TgwVerticalGridCustomizationForm(nullptr, this);
  FForm->SetCaption(gwLoadLocalizedString(&sgwvgCustomize));
  FForm->SetBorderStyle(bsSizeToolWin);
  FForm->SetBorderIcons(TBorderIcons{biSystemMenu});
  FForm->Font()->Assign(Grid()->Font());
  TgwCanvas* Measure = gwScreenCanvas();
  Measure->AssignFont(Grid()->Font());
  FLineHeight = Measure->MeasureTextHeight("Wg") + 4;
  FForm->SetClientWidth(31 * Measure->MeasureTextWidth("0"));
  FForm->SetClientHeight((FFormRowCount + 1) * FLineHeight);
  FForm->Constraints()->SetMinWidth(FForm->Width());
  FForm->SetColor(clBtnFace);
  HMENU Menu = GetSystemMenu(FForm->Handle(), false);
  DeleteMenu(Menu, 7, MF_BYPOSITION);
  DeleteMenu(Menu, 5, MF_BYPOSITION);
  for (UINT Command : {SC_MAXIMIZE, SC_MINIMIZE, SC_RESTORE})
    DeleteMenu(Menu, Command, MF_BYCOMMAND);

  FRowsList = new TgwVerticalGridItemsCustomizeListBox(FForm, Grid(), false);
  FPageControl = new TPageControl(FForm);
  FPageControl->SetHotTrack(true);
  FRowsSheet = new TTabSheet(FForm);
  FRowsSheet->SetCaption(gwLoadLocalizedString(&sgwvgRowsPage));
  if (FShowCategoriesPage) {
    FCategoriesList = new TgwVerticalGridItemsCustomizeListBox(FForm, Grid(), true);
    FCategoriesList->SetOnClick(TNotifyEvent(this, &TgwVerticalGridCustomizing::CategoriesClick));
    FCategoriesSheet = new TTabSheet(FForm);
    FCategoriesSheet->SetCaption(gwLoadLocalizedString(&sgwvgCategoriesPage));
    FButtonPanel = new TPanel(FForm);
    FButtonPanel->SetAlign(alBottom);
    FButtonPanel->SetHeight(35);
    FButtonPanel->SetBevelOuter(bvNone);
    FButtonPanel->SetVisible(FShowCategoryButtons);
    FNewButton = new TgwButton(FForm);
    FNewButton->SetBounds(7, 7, 75, 25);
    FNewButton->SetCaption(gwLoadLocalizedString(&sgwvgNewCategoryButton));
    FNewButton->SetTabOrder(0);
    FNewButton->SetOnClick(TNotifyEvent(this, &TgwVerticalGridCustomizing::NewClick));
    FDeleteButton = new TgwButton(FForm);
    FDeleteButton->SetBounds(90, 7, 75, 25);
    FDeleteButton->SetCaption(gwLoadLocalizedString(&sgwvgDeleteCategoryButton));
    FDeleteButton->SetTabOrder(1);
    FDeleteButton->SetEnabled(false);
    FDeleteButton->SetOnClick(TNotifyEvent(this, &TgwVerticalGridCustomizing::DeleteClick));
    for (TgwButton* Button : {FNewButton, FDeleteButton})
      Button->LookAndFeel()->AttachMaster(Grid()->LookAndFeel());
  }
  ArrangeControls();
}

void TgwVerticalGridCustomizing::ArrangeControls() {
  FPageControl->SetAlign(alClient);
  FPageControl->SetParent(FForm);
  FRowsSheet->SetPageControl(FPageControl);
  for (TgwVerticalGridItemsCustomizeListBox* List : {FRowsList, FCategoriesList}) {
    if (!List) continue;
    List->SetAlign(alClient);
    List->SetParentFont(true);
    List->SetParentColor(true);
  }
  FRowsList->SetParent(FRowsSheet);
  if (FCategoriesSheet) {
    FCategoriesSheet->SetPageControl(FPageControl);
    FButtonPanel->SetParent(FCategoriesSheet);
    FNewButton->SetParent(FButtonPanel);
    FDeleteButton->SetParent(FButtonPanel);
    FCategoriesList->SetParent(FCategoriesSheet);
  }
  PlaceForm();
  RefreshLists();
  FForm->Show();
}

// At first at the grid's top-right corner, pulled inside the desktop; then
// where the user left it.
void TgwVerticalGridCustomizing::PlaceForm() {
  TPoint At = FLastPosition;
  if (At.X == -10000 && At.Y == -10000) {
    At = Grid()->ClientToScreen({Grid()->Width(), 0});
    const TRect Desktop = Screen->DesktopRect();
    At.X = std::min(At.X, Desktop.Right - FForm->Width());
    At.Y = std::min(At.Y, Desktop.Bottom - FForm->Height());
    At.X = std::max(At.X, Desktop.Left);
    At.Y = std::max(At.Y, Desktop.Top);
  }
  FForm->SetBounds(At.X, At.Y, FForm->Width(), FForm->Height());
}

void TgwVerticalGridCustomizing::Hide() {
  if (FHiding) return;
  FHiding = true;
  TryFinally(
      [&] {
        FVisible = false;
        if (FForm) {
          FLastPosition = {FForm->Left(), FForm->Top()};
          TgwVerticalGridCustomizationForm* Form = FForm;
          FreeControls();
          FForm = nullptr;
          if (Grid()->ComponentState().Contains(csDestroying))
            delete Form;
          else
            Form->Release();
        }
        Grid()->SetDragMode(FSavedDragMode);
        Grid()->DoCustomizationFormVisibleChanged();
      },
      [&] { FHiding = false; });
}

void TgwVerticalGridCustomizing::FreeControls() {
  delete FNewButton;
  delete FDeleteButton;
  delete FButtonPanel;
  delete FRowsList;
  delete FCategoriesList;
  delete FRowsSheet;
  delete FCategoriesSheet;
  delete FPageControl;
  FNewButton = FDeleteButton = nullptr;
  FButtonPanel = nullptr;
  FRowsList = FCategoriesList = nullptr;
  FRowsSheet = FCategoriesSheet = nullptr;
  FPageControl = nullptr;
}

void TgwVerticalGridCustomizing::Refresh() {
  RefreshLists();
}

void TgwVerticalGridCustomizing::RefreshLists() {
  if (!FForm) return;
  FRowsList->Fill();
  if (FCategoriesList) FCategoriesList->Fill();
  UpdateDeleteButton();
}

bool TgwVerticalGridCustomizing::IsPointOverList(const TPoint& AScreenPoint,
                                                 TgwCustomRow* ARow) const {
  TgwVerticalGridItemsCustomizeListBox* List =
      dynamic_cast<TgwCategoryRow*>(ARow) ? FCategoriesList : FRowsList;
  if (!FForm || !List || !List->HandleAllocated()) return false;
  const TRect Client = List->ClientRect();
  const TPoint P = List->ScreenToClient(AScreenPoint);
  return P.X >= Client.Left && P.X < Client.Right && P.Y >= Client.Top && P.Y < Client.Bottom;
}

void TgwVerticalGridCustomizing::ShowPageFor(TgwCustomRow* ARow) {
  if (!FPageControl) return;
  const bool Category = dynamic_cast<TgwCategoryRow*>(ARow) != nullptr;
  FPageControl->SetActivePage(Category && FCategoriesSheet ? FCategoriesSheet : FRowsSheet);
}

void TgwVerticalGridCustomizing::CreateCategory() {
  String Caption;
  if (!gwRunNewCategoryDialog(FForm, Grid()->LookAndFeel(), Caption)) return;
  Grid()->WithUpdateLockHeld([&] {
    auto* Row = static_cast<TgwCategoryRow*>(Grid()->AddRow(ClassOf<TgwCategoryRow>()));
    Row->SetVisible(false);
    Row->Properties()->SetCaption(Caption);
    String Name;
    gwMakeUniqueComponentName(Grid()->Owner(), Grid(), Row, "Tgw", "RuntimeCreatedRow", Name);
    Row->SetName(Name);
  });
  RefreshLists();
}

void TgwVerticalGridCustomizing::DeleteSelectedCategory() {
  if (!FCategoriesList || FCategoriesList->ItemIndex() < 0) return;
  TgwCustomRow* Row = FCategoriesList->Row(FCategoriesList->ItemIndex());
  FCategoriesList->Items()->Delete(FCategoriesList->ItemIndex());
  delete Row;
  RefreshLists();
}

void TgwVerticalGridCustomizing::LookAndFeelChanged() {
  for (TWinControl* Control :
       std::initializer_list<TWinControl*>{FRowsList, FCategoriesList, FPageControl})
    if (Control) Control->Invalidate();
}

void TgwVerticalGridCustomizing::FormShown() {
  Grid()->DoCustomizationFormVisibleChanged();
}

void TgwVerticalGridCustomizing::FormClosed() {
  Hide();
}

void TgwVerticalGridCustomizing::NewClick(TObject*) {
  CreateCategory();
}

void TgwVerticalGridCustomizing::DeleteClick(TObject*) {
  DeleteSelectedCategory();
}

void TgwVerticalGridCustomizing::CategoriesClick(TObject*) {
  UpdateDeleteButton();
}

void TgwVerticalGridCustomizing::UpdateDeleteButton() {
  if (FDeleteButton) FDeleteButton->SetEnabled(FCategoriesList->ItemIndex() >= 0);
}

// --- The form ---------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwVerticalGridCustomizationForm) {}

TgwVerticalGridCustomizationForm::TgwVerticalGridCustomizationForm(
    TComponent* AOwner, TgwVerticalGridCustomizing* ACustomizing)
    : TForm(AOwner), FCustomizing(ACustomizing) {}

TgwVerticalGridCustomizationForm::~TgwVerticalGridCustomizationForm() = default;

// A popup owned by the grid's window (by none while the grid goes).
void TgwVerticalGridCustomizationForm::CreateParams(TCreateParams& Params) {
  TForm::CreateParams(Params);
  Params.Style |= WS_POPUP;
  TgwCustomVerticalGrid* Grid = FCustomizing ? FCustomizing->Grid() : nullptr;
  Params.WndParent =
      Grid && !Grid->ComponentState().Contains(csDestroying) && Grid->HandleAllocated()
          ? Grid->Handle()
          : nullptr;
}

void TgwVerticalGridCustomizationForm::DoShow() {
  TForm::DoShow();
  if (!FHookTimer) {
    FHookTimer = std::make_unique<TTimer>(nullptr);
    FHookTimer->SetInterval(100);
    FHookTimer->SetOnTimer(TNotifyEvent(this, &TgwVerticalGridCustomizationForm::HookTimerTick));
  }
  if (FCustomizing) FCustomizing->FormShown();
}

void TgwVerticalGridCustomizationForm::DoClose(TCloseAction& Action) {
  TForm::DoClose(Action);
  FHookTimer.reset();
  if (FCustomizing && FCustomizing->Form() == this) {
    // The customizing object frees the form; the platform must not.
    Action = caNone;
    FCustomizing->FormClosed();
  }
}

void TgwVerticalGridCustomizationForm::HookTimerTick(TObject*) {
  if (!FCustomizing) return;
  TgwCustomVerticalGrid* Grid = FCustomizing->Grid();
  if (Application->Minimized()) {
    ShowWindow(Handle(), SW_HIDE);
  } else if (!Grid->Visible() || !Grid->HandleAllocated() || !IsWindowVisible(Grid->Handle())) {
    FCustomizing->SetVisible(false);
  } else if (!IsWindowVisible(Handle())) {
    ShowWindow(Handle(), SW_SHOWNOACTIVATE);
  }
}
