#include "grid/gwGridTableCustomization.h"

#include "core/gwCanvas.h"
#include "core/gwLookAndFeelPainters.h"
#include "grid/gwGridCustomTableView.h"
#include "grid/gwGridStrs.h"
#include "grid/gwGridTableView.h"
#include "pagecontrol/gwPC.h"
#include "platform/classes/TypInfo.h"
#include "platform/graphics/Colors.h"
#include "platform/rtl/Finally.h"

// --- Item lists -----------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomGridTableItemsListBox) {}

TgwCustomGridTableView* TgwCustomGridTableItemsListBox::TableView() const {
  return dynamic_cast<TgwCustomGridTableView*>(GridView());
}

void TgwCustomGridTableItemsListBox::FillItemEntries() {
  TgwCustomGridTableView* View = TableView();
  TStrings* Entries = Items();
  Entries->BeginUpdate();
  TryFinally(
      [&] {
        Entries->Clear();
        if (!View) return;
        for (Integer I = 0; I < View->ItemCount(); ++I) {
          TgwCustomGridTableItem* Item = View->Items(I);
          if (Item->CanMove() && Item->VisibleForCustomization() && !Item->Visible())
            Entries->AddObject(Item->EffectiveAlternateCaption(), Item);
        }
      },
      [&] { Entries->EndUpdate(); });
}

GW_DEFINE_CLASS(TgwGridTableItemsListBox) {}

TgwGridTableItemsListBox::TgwGridTableItemsListBox(TComponent* AOwner)
    : TgwCustomGridTableItemsListBox(AOwner) {
  SetColor(clBtnFace);
}

TgwGridTableView* TgwGridTableItemsListBox::GridTableView() const {
  return dynamic_cast<TgwGridTableView*>(GridView());
}

Integer TgwGridTableItemsListBox::ItemHeightNeeded() {
  TgwCanvas* Canvas = InnerListBox()->GwCanvas();
  Canvas->AssignFont(Font());
  return 2 * GridView()->LookAndFeelPainter()->HeaderFrameWidth() +
         Canvas->MeasureTextHeight("Qq") + 4;
}

void TgwGridTableItemsListBox::DrawListItem(TgwCanvas* ACanvas, const TRect& R, bool Selected,
                                            Integer Index) {
  TgwLookAndFeelPainterClass Painter = GridView()->LookAndFeelPainter();
  TRect Text = Painter->HeaderContentBounds(R, gwAllBorders);
  Text = {Text.Left + 1, Text.Top, Text.Right - 1, Text.Bottom};
  TgwGridTableView* View = GridTableView();
  const bool EndEllipsis = View && View->OptionsView()->HeaderEndEllipsis();
  const String Caption =
      Index >= 0 && Index < Items()->Count() ? Items()->Strings(Index) : String();
  Painter->PaintHeader(ACanvas, R, Text, {}, gwAllBorders, Selected ? gwbsHot : gwbsNormal,
                       taLeftJustify, vaCenter, false, EndEllipsis, Caption, Font(), clBtnText,
                       clBtnFace);
  if (Selected) Painter->PaintHeaderPressedOverlay(ACanvas, R);
}

GW_DEFINE_CLASS(TgwGridTableColumnsListBox) {}

TgwCustomGridHitTest* TgwGridTableColumnsListBox::DragHitTest() {
  const Integer Index = InnerListBox()->ItemIndex();
  auto* Column = Index >= 0 ? dynamic_cast<TgwGridColumn*>(ItemOf(Index)) : nullptr;
  if (!Column) return nullptr;
  auto* Hit = static_cast<TgwGridColumnHeaderHitTest*>(
      gwGridHitTestAt(TgwGridColumnHeaderHitTest::StaticClass(), {-1, -1}));
  Hit->SetViewInfo(nullptr);
  Hit->SetGridView(GridView());
  Hit->SetColumn(Column);
  return Hit;
}

void TgwGridTableColumnsListBox::RefreshItemHeight() {
  TgwGridTableItemsListBox::RefreshItemHeight();
  const Integer Index = InnerListBox()->ItemIndex();
  TObject* Selected = Index >= 0 ? ItemOf(Index) : nullptr;
  FillItemEntries();
  InnerListBox()->SetItemIndex(IndexOfItem(Selected));
}

// --- Forms ----------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomGridTableCustomizationForm) {}

TgwCustomGridTableView* TgwCustomGridTableCustomizationForm::TableView() const {
  return dynamic_cast<TgwCustomGridTableView*>(GridView());
}

TgwCustomGridTableItemsListBoxClass TgwCustomGridTableCustomizationForm::ItemsListBoxClass() const {
  return ClassOf<TgwCustomGridTableItemsListBox>();
}

bool TgwCustomGridTableCustomizationForm::ItemsPageVisible() const {
  TgwCustomGridTableView* View = TableView();
  return View && View->OptionsCustomize()->ItemMoving();
}

void TgwCustomGridTableCustomizationForm::CreatePages() {
  TgwCustomGridCustomizationForm::CreatePages();
  FItemsPage = AddPage(ItemsPageCaption(), ItemsPageVisible());
}

void TgwCustomGridTableCustomizationForm::CreateControls() {
  TgwCustomGridCustomizationForm::CreateControls();
  FItemsListBox = ItemsListBoxClass().Create(this);
  FItemsListBox->SetAlign(alClient);
  FItemsListBox->SetParent(FItemsPage);
  FItemsListBox->RefreshItemHeight();
}

void TgwCustomGridTableCustomizationForm::RefreshItemLists() {
  TgwCustomGridCustomizationForm::RefreshItemLists();
  if (FItemsListBox) FItemsListBox->RefreshItemHeight();
}

GW_DEFINE_CLASS(TgwGridTableCustomizationForm) {}

TgwCustomGridTableItemsListBoxClass TgwGridTableCustomizationForm::ItemsListBoxClass() const {
  return ClassOf<TgwGridTableColumnsListBox>();
}

String TgwGridTableCustomizationForm::ItemsPageCaption() const {
  return gwLoadLocalizedString(&sgwGridColumnsPageCaption);
}
