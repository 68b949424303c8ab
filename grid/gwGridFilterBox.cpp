#include "grid/gwGridFilterBox.h"

#include <algorithm>

#include "core/gwCanvas.h"
#include "core/gwGeometry.h"
#include "core/gwLookAndFeelPainters.h"
#include "data/gwDataController.h"
#include "data/gwDataFilter.h"
#include "grid/gwGridCustomTableController.h"
#include "grid/gwGridCustomTableView.h"
#include "grid/gwGridCustomTableViewInfo.h"
#include "grid/gwGridFilterPopup.h"
#include "grid/gwGridFiltering.h"
#include "grid/gwGridStrs.h"
#include "platform/classes/TypInfo.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/rtl/Numbers.h"

namespace {
// Between the box's edge and a button, and between buttons.
constexpr Integer FilterButtonSpacing = 4;
// Around the text, inside the room the buttons leave.
constexpr Integer FilterTextInset = 3;
// The drop-down button never comes closer to the text's end.
constexpr Integer FilterDropDownTextGap = 9;
// Added to the text's height for the box, and to the highest button's.
constexpr Integer FilterTextHeightMargin = 6;
constexpr Integer FilterButtonsHeightMargin = 8;
} // namespace

// --- Buttons --------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomGridFilterButtonViewInfo) {}

TgwCustomGridFilterButtonViewInfo::TgwCustomGridFilterButtonViewInfo(
    TgwGridFilterButtonsViewInfo* AButtons)
    : TgwCustomGridViewCellViewInfo(AButtons->FilterViewInfo()->OwningViewInfo()),
      FButtons(AButtons) {}

TgwGridFilterViewInfo* TgwCustomGridFilterButtonViewInfo::FilterViewInfo() const {
  return FButtons->FilterViewInfo();
}

TgwDataFilterCriteria* TgwCustomGridFilterButtonViewInfo::Filter() const {
  return FilterViewInfo()->Filter();
}

bool TgwCustomGridFilterButtonViewInfo::IsButtonVisible() const {
  return !Filter()->HasNoConditions();
}

void TgwCustomGridFilterButtonViewInfo::GetViewParams(TgwViewParams& Params) {
  Params = FilterViewInfo()->Params();
}

GW_DEFINE_CLASS(TgwGridFilterCloseButtonViewInfo) {}

TPoint TgwGridFilterCloseButtonViewInfo::NaturalSize() {
  return GridView()->LookAndFeelPainter()->FilterCloseButtonExtent();
}

void TgwGridFilterCloseButtonViewInfo::Click() {
  Filter()->DeleteAllItems();
}

TgwCustomGridHitTestClass TgwGridFilterCloseButtonViewInfo::HitTestClass() const {
  return ClassOf<TgwGridFilterCloseButtonHitTest>();
}

TgwCustomGridCellPainterClass TgwGridFilterCloseButtonViewInfo::PainterClass() const {
  return ClassOf<TgwGridFilterCloseButtonPainter>();
}

GW_DEFINE_CLASS(TgwGridFilterActivateButtonViewInfo) {}

bool TgwGridFilterActivateButtonViewInfo::Checked() const {
  return Filter()->Active();
}

TPoint TgwGridFilterActivateButtonViewInfo::NaturalSize() {
  return GridView()->LookAndFeelPainter()->FilterEnableBoxExtent();
}

void TgwGridFilterActivateButtonViewInfo::Click() {
  Filter()->SetActive(!Filter()->Active());
}

TgwCustomGridHitTestClass TgwGridFilterActivateButtonViewInfo::HitTestClass() const {
  return ClassOf<TgwGridFilterActivateButtonHitTest>();
}

TgwCustomGridCellPainterClass TgwGridFilterActivateButtonViewInfo::PainterClass() const {
  return ClassOf<TgwGridFilterActivateButtonPainter>();
}

GW_DEFINE_CLASS(TgwGridFilterCustomizeButtonViewInfo) {}

bool TgwGridFilterCustomizeButtonViewInfo::IsButtonVisible() const {
  return FilterViewInfo()->FilterBox()->CustomizeDialog();
}

TPoint TgwGridFilterCustomizeButtonViewInfo::NaturalSize() {
  EnsureParams();
  TgwLookAndFeelPainterClass Painter = GridView()->LookAndFeelPainter();
  const Integer Border = Painter->ButtonFrameWidth();
  const Integer Margin = Painter->ButtonCaptionMargin();
  return {2 * Border + TextWidth() + 2 * Margin, 2 * Border + TextHeight() + 2 * Margin};
}

void TgwGridFilterCustomizeButtonViewInfo::Click() {
  FilterViewInfo()->Filtering()->CustomizeFilter(nullptr);
}

void TgwGridFilterCustomizeButtonViewInfo::GetText(String& S) {
  S = gwLoadLocalizedString(&sgwGridFilterCustomizeButtonCaption);
}

TgwCustomGridHitTestClass TgwGridFilterCustomizeButtonViewInfo::HitTestClass() const {
  return ClassOf<TgwGridFilterCustomizeButtonHitTest>();
}

TgwCustomGridCellPainterClass TgwGridFilterCustomizeButtonViewInfo::PainterClass() const {
  return ClassOf<TgwGridFilterCustomizeButtonPainter>();
}

GW_DEFINE_CLASS(TgwGridFilterDropDownButtonViewInfo) {}

bool TgwGridFilterDropDownButtonViewInfo::IsButtonVisible() const {
  return FilterViewInfo()->Filtering()->HasVisibleMRUItems();
}

TgwCustomGridPopup* TgwGridFilterDropDownButtonViewInfo::Popup() const {
  return FilterViewInfo()->TableViewInfo()->TableView()->TableController()->FilterMRUItemsPopup();
}

bool TgwGridFilterDropDownButtonViewInfo::ClaimsPopup(TgwCustomGridPopup* APopup) const {
  return Is<TgwGridFilterMRUItemsPopup>(APopup) &&
         APopup->GridView() == FilterViewInfo()->TableViewInfo()->TableView();
}

void TgwGridFilterDropDownButtonViewInfo::PopupOwnerBounds(TRect& Rect) {
  TgwGridFilterMRUItemsPopup* DropDown =
      FilterViewInfo()->TableViewInfo()->TableView()->TableController()->FilterMRUItemsPopup();
  Rect = Bounds();
  Rect.Left =
      FilterViewInfo()->TextAreaBounds().Left - DropDown->SideInset(0) - DropDown->ItemTextOffset();
}

TPoint TgwGridFilterDropDownButtonViewInfo::NaturalSize() {
  return GridView()->LookAndFeelPainter()->FilterDropButtonExtent();
}

// The box shows its normal state while its drop-down button is pressed.
void TgwGridFilterDropDownButtonViewInfo::StateChanged(TgwGridCellState PrevState) {
  TgwCustomGridFilterButtonViewInfo::StateChanged(PrevState);
  if (State() == gcsPressed) FilterViewInfo()->SetState(gcsNormal);
}

TgwCustomGridHitTestClass TgwGridFilterDropDownButtonViewInfo::HitTestClass() const {
  return ClassOf<TgwGridFilterDropDownButtonHitTest>();
}

TgwCustomGridCellPainterClass TgwGridFilterDropDownButtonViewInfo::PainterClass() const {
  return ClassOf<TgwGridFilterDropDownButtonPainter>();
}

// --- The buttons together -------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridFilterButtonsViewInfo) {}

TgwGridFilterButtonsViewInfo::TgwGridFilterButtonsViewInfo(TgwGridFilterViewInfo* AFilterViewInfo)
    : FFilterViewInfo(AFilterViewInfo) {
  CreateButtons();
}

TgwGridFilterButtonsViewInfo::~TgwGridFilterButtonsViewInfo() = default;

void TgwGridFilterButtonsViewInfo::CreateButtons() {
  AddButton(ClassOf<TgwGridFilterCloseButtonViewInfo>());
  AddButton(ClassOf<TgwGridFilterActivateButtonViewInfo>());
  AddButton(ClassOf<TgwGridFilterCustomizeButtonViewInfo>());
  FDropDownButton = static_cast<TgwGridFilterDropDownButtonViewInfo*>(
      AddButton(ClassOf<TgwGridFilterDropDownButtonViewInfo>()));
}

TgwCustomGridFilterButtonViewInfo*
TgwGridFilterButtonsViewInfo::AddButton(TgwCustomGridFilterButtonViewInfoClass Class) {
  FButtons.emplace_back(Class.Create(this));
  return FButtons.back().get();
}

Integer TgwGridFilterButtonsViewInfo::SideWidth(bool RightSide) {
  Integer Width = 0;
  for (const auto& Button : FButtons)
    if (Button->IsRightSide() == RightSide && Button->IsButtonVisible())
      Width += Button->NaturalSize().X + FilterButtonSpacing;
  return Width == 0 ? 0 : Width + FilterButtonSpacing;
}

Integer TgwGridFilterButtonsViewInfo::LeftWidth() {
  return SideWidth(false);
}

Integer TgwGridFilterButtonsViewInfo::RightWidth() {
  return SideWidth(true);
}

Integer TgwGridFilterButtonsViewInfo::Height() {
  Integer Highest = -1;
  for (const auto& Button : FButtons)
    if (Button->IsButtonVisible()) Highest = std::max(Highest, Button->NaturalSize().Y);
  return Highest < 0 ? 0 : Highest + FilterButtonsHeightMargin;
}

void TgwGridFilterButtonsViewInfo::Calculate(const TRect& Bounds) {
  Integer Left = Bounds.Left + FilterButtonSpacing;
  Integer Right = Bounds.Right - FilterButtonSpacing;
  for (const auto& Button : FButtons) {
    Button->ResetParams();
    Button->SetVisible(Button->IsButtonVisible());
    if (!Button->Visible()) {
      Button->CalculateFromRect({});
      continue;
    }
    const TPoint Size = Button->NaturalSize();
    Integer X = Button->IsRightSide() ? Right - Size.X : Left;
    if (Button.get() == FDropDownButton) {
      TRect Text;
      FFilterViewInfo->TextBounds(Text);
      X = std::max(X, Text.Left + FFilterViewInfo->TextWidth() + FilterDropDownTextGap);
    }
    const Integer Y = MulDiv(1, Bounds.Top + Bounds.Bottom - Size.Y, 2);
    Button->Calculate(X, Y, Size.X, Size.Y);
    if (Button->IsRightSide())
      Right = X - FilterButtonSpacing;
    else
      Left = Button->Bounds().Right + FilterButtonSpacing;
  }
}

void TgwGridFilterButtonsViewInfo::Hide() {
  for (const auto& Button : FButtons) {
    Button->SetVisible(false);
    Button->CalculateFromRect({});
  }
}

TgwCustomGridHitTest* TgwGridFilterButtonsViewInfo::GetHitTest(const TPoint& P) {
  for (const auto& Button : FButtons)
    if (Button->Visible())
      if (TgwCustomGridHitTest* Hit = Button->GetHitTest(P)) return Hit;
  return nullptr;
}

// --- The box --------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridFilterViewInfo) {}

TgwGridFilterViewInfo::TgwGridFilterViewInfo(TgwCustomGridTableViewInfo* AViewInfo)
    : TgwCustomGridPartViewInfo(AViewInfo) {
  FButtons.reset(ButtonsViewInfoClass().Create(this));
}

TgwGridFilterViewInfo::~TgwGridFilterViewInfo() = default;

TgwGridFilterButtonsViewInfoClass TgwGridFilterViewInfo::ButtonsViewInfoClass() const {
  return ClassOf<TgwGridFilterButtonsViewInfo>();
}

TgwGridFilterBox* TgwGridFilterViewInfo::FilterBox() const {
  return TableViewInfo()->TableView()->FilterBox();
}

TgwCustomGridTableFiltering* TgwGridFilterViewInfo::Filtering() const {
  return TableViewInfo()->TableView()->Filtering();
}

TgwDataFilterCriteria* TgwGridFilterViewInfo::Filter() const {
  return TableViewInfo()->TableView()->DataController()->Filter();
}

Integer TgwGridFilterViewInfo::DockingEdge() const {
  return FilterBox()->Position() == fpTop ? 0 : 1;
}

bool TgwGridFilterViewInfo::IsVisibleHook() const {
  switch (FilterBox()->Visible()) {
  case fvAlways:
    return true;
  case fvNonEmpty:
    return !Filter()->HasNoConditions();
  default:
    return false;
  }
}

bool TgwGridFilterViewInfo::HotTrack() const {
  return Filtering()->HasVisibleMRUItems();
}

// The filter, its text and the style may have changed since the last
// layout: the parameters are taken afresh.
Integer TgwGridFilterViewInfo::CalculateHeight() {
  ResetParams();
  EnsureParams();
  return std::max(TextHeight() + FilterTextHeightMargin, FButtons->Height());
}

void TgwGridFilterViewInfo::AfterBoundsSet() {
  TgwCustomGridPartViewInfo::AfterBoundsSet();
  SetVisible(Height() > 0);
  if (Visible())
    FButtons->Calculate(Bounds());
  else
    FButtons->Hide();
}

void TgwGridFilterViewInfo::CalculateTextAreaBounds(TRect& Rect) {
  Rect = Bounds();
  Rect.Left += FButtons->LeftWidth() + FilterTextInset;
  Rect.Right -= FButtons->RightWidth() + FilterTextInset;
}

void TgwGridFilterViewInfo::TextBounds(TRect& Rect) {
  Rect = TextAreaBounds();
}

void TgwGridFilterViewInfo::GetText(String& S) {
  S = Filter()->ComposeCaptionText();
  if (S.empty()) S = gwLoadLocalizedString(&sgwGridFilterIsEmpty);
}

void TgwGridFilterViewInfo::GetViewParams(TgwViewParams& Params) {
  TableViewInfo()->TableView()->Styles()->ResolveViewParams(gwGridTableStyleFilterBox, nullptr,
                                                            nullptr, Params);
}

TBitmap* TgwGridFilterViewInfo::BackgroundBitmap() const {
  TBitmap* Bitmap = TableViewInfo()->TableView()->BackgroundBitmaps()->FilterBox();
  return Bitmap && !Bitmap->Empty() ? Bitmap : nullptr;
}

TgwCustomGridHitTest* TgwGridFilterViewInfo::GetHitTest(const TPoint& P) {
  if (!Visible() || Height() == 0) return nullptr;
  if (TgwCustomGridHitTest* Hit = FButtons->GetHitTest(P)) return Hit;
  return TgwCustomGridPartViewInfo::GetHitTest(P);
}

TgwCustomGridHitTestClass TgwGridFilterViewInfo::HitTestClass() const {
  return ClassOf<TgwGridFilterHitTest>();
}

TgwCustomGridCellPainterClass TgwGridFilterViewInfo::PainterClass() const {
  return ClassOf<TgwGridFilterPainter>();
}

// The text shows underlined while hot or pressed; the view repaints the
// box itself once it has been laid out.
void TgwGridFilterViewInfo::StateChanged(TgwGridCellState PrevState) {
  TgwCustomGridPartViewInfo::StateChanged(PrevState);
  if (!gwRectHasNoArea(Bounds())) GridView()->PostRepaintRect(Bounds());
  if (State() == gcsPressed) FButtons->DropDownButton()->SetState(gcsPressed);
}

// --- Painters -------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomGridFilterButtonPainter) {}

TgwLookAndFeelPainterClass TgwCustomGridFilterButtonPainter::LookAndFeelPainter() const {
  return static_cast<TgwCustomGridViewCellViewInfo*>(ViewInfo())->GridView()->LookAndFeelPainter();
}

GW_DEFINE_CLASS(TgwGridFilterCloseButtonPainter) {}

void TgwGridFilterCloseButtonPainter::Paint() {
  LookAndFeelPainter()->PaintFilterCloseButton(Canvas(), ViewInfo()->Bounds(),
                                               ViewInfo()->ButtonState());
}

GW_DEFINE_CLASS(TgwGridFilterActivateButtonPainter) {}

void TgwGridFilterActivateButtonPainter::Paint() {
  auto* Button = static_cast<TgwGridFilterActivateButtonViewInfo*>(ViewInfo());
  LookAndFeelPainter()->PaintFilterEnableBox(Canvas(), Button->Bounds(), Button->ButtonState(),
                                             Button->Checked());
}

GW_DEFINE_CLASS(TgwGridFilterCustomizeButtonPainter) {}

void TgwGridFilterCustomizeButtonPainter::Paint() {
  Canvas()->AssignFont(ViewInfo()->Params().Font);
  LookAndFeelPainter()->PaintPushButton(Canvas(), ViewInfo()->Bounds(), ViewInfo()->Text(),
                                        ViewInfo()->ButtonState());
}

GW_DEFINE_CLASS(TgwGridFilterDropDownButtonPainter) {}

void TgwGridFilterDropDownButtonPainter::Paint() {
  LookAndFeelPainter()->PaintFilterDropButton(Canvas(), ViewInfo()->Bounds(),
                                              ViewInfo()->ButtonState(), false);
}

GW_DEFINE_CLASS(TgwGridFilterPainter) {}

void TgwGridFilterPainter::DrawBackground() {
  auto* Box = static_cast<TgwGridFilterViewInfo*>(ViewInfo());
  Box->GridView()->LookAndFeelPainter()->PaintFilterBackdrop(
      Canvas(), Box->Bounds(), false, Box->Params().Color, Box->BackgroundBitmap());
}

// The canvas has its own copy of the font: the underline goes with it.
void TgwGridFilterPainter::BeforeDrawText() {
  if (ViewInfo()->State() == gcsNormal) return;
  TFont* Font = Canvas()->CurrentFont();
  if (!Font->Style().Contains(fsUnderline))
    Font->SetStyle(Font->Style() + TFontStyles{fsUnderline});
}

void TgwGridFilterPainter::Paint() {
  TgwCustomGridCellPainter::Paint();
  TgwGridFilterButtonsViewInfo* Buttons =
      static_cast<TgwGridFilterViewInfo*>(ViewInfo())->ButtonsViewInfo();
  for (Integer I = 0; I < Buttons->Count(); ++I)
    if (Buttons->Items(I)->Visible()) Buttons->Items(I)->Paint(Canvas());
}
