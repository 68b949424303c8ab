#include "pagecontrol/gwPC.h"

#include <algorithm>

#include "core/gwCanvas.h"
#include "core/gwGeometry.h"
#include "core/gwGraphics.h"
#include "pagecontrol/gwPCCustomPainter.h"
#include "pagecontrol/gwPCGoDialog.h"
#include "pagecontrol/gwPCImageList.h"
#include "pagecontrol/gwPCPaintersFactory.h"
#include "pagecontrol/gwPCRows.h"
#include "pagecontrol/gwPCStrs.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Filer.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/WeakLinks.h"
#include "platform/controls/Application.h"
#include "platform/controls/ControlMessages.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Menus.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/windows/Input.h"
#include "platform/windows/SystemInfo.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WindowTree.h"

namespace {

// The page control's errors: "Class.Method: text".
[[noreturn]] void RaisePCError(const char* ClassAndMethod, const String& Text) {
  throw Exception(String(ClassAndMethod) + ": " + Text);
}

std::vector<TClass>* RegisteredControlClasses = nullptr;
bool HotLightColorAvailable = false;

} // namespace

// ---- TgwTab ----------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwTab) {
  Class.Property("Caption", &TgwTab::Caption, &TgwTab::SetCaption);
  Class.Property("Color", &TgwTab::Color, &TgwTab::SetColor).Default(clDefault);
  Class.Property("Enabled", &TgwTab::Enabled, &TgwTab::SetEnabled).Default(true);
  Class.Property("Highlighted", &TgwTab::Highlighted, &TgwTab::SetHighlighted).Default(false);
  Class.Property("ImageIndex", &TgwTab::ImageIndex, &TgwTab::SetImageIndex).Stored([](TgwTab* Tab) {
    return Tab->OwnImageIndex() != Tab->Index();
  });
  Class.Property("Selected", &TgwTab::Selected, &TgwTab::SetSelected).Default(false);
  Class.Property("Visible", &TgwTab::Visible, &TgwTab::SetVisible).Default(true);
}

TgwTab::TgwTab(TgwTabs* ATabs, Integer AIndex)
    : FTabs(ATabs), FIndex(AIndex), FImageIndex(AIndex) {}

TgwTab::~TgwTab() {
  if (!FTabs) return;
  TgwCustomTabControl* C = Control();
  if (C->FFocusedTab != -1 && C->FFocusedTab == VisibleIndex()) C->FFocusedTab = -1;
  FTabs->RemoveTab(this);
}

void TgwTab::Assign(TPersistent* Source) {
  auto* Tab = dynamic_cast<TgwTab*>(Source);
  if (!Tab) {
    TPersistent::Assign(Source);
    return;
  }
  SetCaption(Tab->FCaption);
  SetEnabled(Tab->FEnabled);
  SetHighlighted(Tab->FHighlighted);
  SetImageIndex(Tab->FImageIndex);
  FObject = Tab->FObject;
  SetVisible(Tab->FVisible);
  SetSelected(Tab->FSelected);
}

TgwCustomTabControl* TgwTab::Control() const {
  return FTabs ? FTabs->Control() : nullptr;
}

void TgwTab::Changed(TgwTabChangeKind Kind) {
  if (TgwCustomTabControl* C = Control()) C->TabChanged(VisibleIndex(), Kind);
}

void TgwTab::ViewChanged() {
  if (TgwCustomTabControl* C = Control()) C->ViewTabsChanged();
}

void TgwTab::SetCaption(const String& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  ViewChanged();
  TgwCustomTabControl* C = Control();
  if (!FVisible || !C || !C->Painter() || C->ComponentState().Contains(csLoading)) return;
  // A new width moves the tabs after it; one that stays only repaints.
  if (C->Painter()->CalculateTabNormalWidth(C->ViewInfo().Tab(VisibleIndex())) != FNormalWidth)
    Changed(tckLayout);
  else if (HasVisibleRect())
    Changed(tckContent);
}

void TgwTab::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  ViewChanged();
  if (HasVisibleRect()) Changed(tckColor);
}

void TgwTab::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  ViewChanged();
  if (HasVisibleRect()) Changed(tckEnabled);
}

void TgwTab::SetHighlighted(bool Value) {
  if (Value == FHighlighted) return;
  FHighlighted = Value;
  ViewChanged();
  if (HasVisibleRect()) Changed(tckHighlighted);
}

Integer TgwTab::ImageIndex() const {
  TgwCustomTabControl* C = Control();
  return C ? C->ResolveTabImageIndex(FIndex) : FImageIndex;
}

void TgwTab::SetImageIndex(Integer Value) {
  Value = std::max(Value, -1);
  if (Value == FImageIndex) return;
  FImageIndex = Value;
  ViewChanged();
  if (HasVisibleRect()) Changed(tckLayout);
}

void TgwTab::SetSelected(bool Value) {
  if (Value == FSelected) return;
  TgwCustomTabControl* C = Control();
  if (C && !C->ComponentState().Contains(csLoading) && Value && C->Painter()) {
    if (C->Painter()->AllowsMultiSelect()) {
      for (Integer I = 0; I < FTabs->Count(); ++I)
        if (FTabs->GetTab(I)->FSelected) {
          C->SetMultiSelect(true);
          break;
        }
    } else if (FIndex != C->TabIndex()) {
      return;
    }
  }
  const bool HadRect = HasVisibleRect();
  FSelected = Value;
  ViewChanged();
  if (HadRect || HasVisibleRect()) Changed(tckSelected);
}

void TgwTab::SetVisible(bool Value) {
  if (Value == FVisible) return;
  TgwCustomTabControl* C = Control();
  if (Value) {
    FVisible = true;
    if (C) C->FVisibleTabs->Add(FIndex);
    Changed(tckLayout);
    return;
  }
  const bool HadRect = HasVisibleRect();
  const Integer OldMain = C ? C->MainTab() : -1;
  FVisible = false;
  if (!C) return;
  C->FVisibleTabs->Remove(FIndex);
  if (HadRect || C->MultiLine())
    Changed(tckLayout);
  else
    C->Relayout();
  // A page control keeps a visible page selected: the tab now in the place.
  if (C->HasPageSheets() && FIndex == C->TabIndex() && C->VisibleTabCount() > 0)
    C->SetTabIndex(C->VisibleTab(std::min(OldMain, C->VisibleTabCount() - 1))->Index());
}

void TgwTab::DropVerticalCaptionBitmap() {
  FVerticalCaptionBitmap.reset();
}

void TgwTab::SetVerticalCaptionBitmap(std::unique_ptr<TBitmap> Value) {
  FVerticalCaptionBitmap = std::move(Value);
}

Integer TgwTab::VisibleIndex() const {
  TgwCustomTabControl* C = Control();
  return C && FVisible ? C->FVisibleTabs->IndexOfTab(FIndex) : -1;
}

bool TgwTab::IsMain() const {
  TgwCustomTabControl* C = Control();
  return C && C->MainTab() != -1 && VisibleIndex() == C->MainTab();
}

bool TgwTab::IsHot() const {
  TgwCustomTabControl* C = Control();
  return C && C->HotTab() != -1 && VisibleIndex() == C->HotTab();
}

bool TgwTab::IsPressed() const {
  TgwCustomTabControl* C = Control();
  return C && C->PressedTab() != -1 && VisibleIndex() == C->PressedTab();
}

bool TgwTab::IsFocused() const {
  TgwCustomTabControl* C = Control();
  return C && C->FocusedTab() != -1 && VisibleIndex() == C->FocusedTab();
}

bool TgwTab::IsEnabled() const {
  TgwCustomTabControl* C = Control();
  return FEnabled && (!C || C->Enabled());
}

Integer TgwTab::Length() const {
  TgwCustomTabControl* C = Control();
  return C && C->Rotate() ? C->TabNormalHeight() : FNormalWidth;
}

TRect TgwTab::FullRect() const {
  TgwCustomTabControl* C = Control();
  return C ? gwPCTabFullRect(*C, FPosition, FNormalWidth, FCorrection) : TRect();
}

TRect TgwTab::VisibleRect() const {
  TgwCustomTabControl* C = Control();
  if (!C || !FVisible) return TRect();
  return gwPCTabVisibleRect(*C, VisibleIndex(), FVisibleRow, FullRect());
}

bool TgwTab::HasVisibleRect() const {
  return !gwRectHasNoArea(VisibleRect());
}

TgwTabPosition TgwTab::Side() const {
  TgwCustomTabControl* C = Control();
  const bool Near = !C || FVisibleRow < C->RowSplit();
  if (!C || C->IsHorizontalStrip()) return Near ? tpTop : tpBottom;
  return Near ? tpLeft : tpRight;
}

Integer TgwTab::ContentOrientationCode() const {
  TgwCustomTabControl* C = Control();
  return gwPCContentOrientationCodes[Side()][C ? C->TextOrientation() : 0];
}

// ---- TgwTabs ---------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwTabs) {}

TgwTabs::TgwTabs(TgwCustomTabControl* AControl) : FControl(AControl) {}

TgwTabs::~TgwTabs() {
  // The control is going: the tabs leave without telling it.
  for (TgwTab* Tab : FTabs)
    Tab->FTabs = nullptr;
}

void TgwTabs::RaiseIndexError(const char* Method, Integer Index) {
  RaisePCError((String("TgwTabs.") + Method).c_str(),
               Format(LoadResString(&sgwPCTabIndexOutOfBounds), {Index}));
}

void TgwTabs::CheckIndex(const char* Method, Integer Index) const {
  if (Index < 0 || Index >= Count()) RaiseIndexError(Method, Index);
}

String TgwTabs::Get(Integer Index) const {
  CheckIndex("Get", Index);
  return FTabs[Index]->Caption();
}

void TgwTabs::Put(Integer Index, const String& S) {
  GetTab(Index)->SetCaption(S);
}

TObject* TgwTabs::GetObject(Integer Index) const {
  return GetTab(Index)->Object();
}

void TgwTabs::PutObject(Integer Index, TObject* AObject) {
  GetTab(Index)->SetObject(AObject);
}

TgwTab* TgwTabs::GetTab(Integer Index) const {
  CheckIndex("GetTab", Index);
  return FTabs[Index];
}

TgwTab* TgwTabs::GetVisibleTab(Integer VisibleIndex) const {
  const Integer VisibleCount = FControl->VisibleTabCount();
  if (VisibleIndex < 0 || VisibleIndex >= VisibleCount)
    RaisePCError("TgwTabs.GetVisibleTab", Format(LoadResString(&sgwPCVisibleIndexOutOfBounds),
                                                 {VisibleIndex, VisibleCount}));
  return FControl->VisibleTab(VisibleIndex);
}

void TgwTabs::Renumber(Integer From, Integer To) {
  for (Integer I = std::max(From, 0); I <= std::min(To, Count() - 1); ++I)
    FTabs[I]->FIndex = I;
}

void TgwTabs::TabsChanged() {
  FControl->FVisibleTabs->Rebuild();
  FControl->TabChanged(-1, tckLayout);
}

void TgwTabs::Insert(Integer Index, const String& S) {
  if (Index < 0 || Index > Count()) RaiseIndexError("Insert", Index);
  auto* Tab = new TgwTab(this, Index);
  Tab->FCaption = S;
  FTabs.Insert(Index, Tab);
  Renumber(Index + 1, Count() - 1);
  // The first tab of a control becomes its selected one, without events.
  if (!FControl->ComponentState().Contains(csLoading) && FControl->TabIndex() == -1 && Count() == 1)
    FControl->FTabIndex = 0;
  TabsChanged();
}

void TgwTabs::Delete(Integer Index) {
  if (FDeleting) return;
  CheckIndex("Delete", Index);
  FDeleting = true;
  TryFinally([&] { FTabs.Delete(Index); }, [&] { FDeleting = false; });
  TabsChanged();
}

void TgwTabs::RemoveTab(TgwTab* Tab) {
  const Integer Index = FTabs.IndexOf(Tab);
  if (Index < 0) return;
  FTabs.Extract(Tab);
  Renumber(Index, Count() - 1);
  if (!FDeleting) TabsChanged(); // Delete reports it once the tab is gone
}

void TgwTabs::Clear() {
  if (FTabs.Empty()) return;
  for (TgwTab* Tab : FTabs)
    Tab->FTabs = nullptr;
  FTabs.Clear();
  TabsChanged();
}

void TgwTabs::Move(Integer CurIndex, Integer NewIndex) {
  if (CurIndex == NewIndex) return;
  CheckIndex("Move", CurIndex);
  CheckIndex("Move", NewIndex);
  FTabs.Move(CurIndex, NewIndex);
  Renumber(std::min(CurIndex, NewIndex), std::max(CurIndex, NewIndex));
  TabsChanged();
}

void TgwTabs::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwTabs*>(Source);
  if (!Other) {
    TStrings::Assign(Source);
    return;
  }
  BeginUpdate();
  TryFinally(
      [&] {
        Clear();
        for (Integer I = 0; I < Other->Count(); ++I) {
          Add(Other->GetTab(I)->Caption());
          GetTab(I)->Assign(Other->GetTab(I));
        }
      },
      [&] { EndUpdate(); });
}

// ---- TgwVisibleTabList ---------------------------------------------------------------------

GW_DEFINE_CLASS(TgwVisibleTabList) {}

TgwTab* TgwVisibleTabList::GetTab(Integer VisibleIndex) const {
  if (FIndexes.empty())
    RaisePCError("TgwVisibleTabList.GetTab", LoadResString(&sgwPCNoVisibleTabs));
  if (VisibleIndex < 0 || VisibleIndex >= Count())
    RaisePCError("TgwVisibleTabList.GetTab",
                 Format(LoadResString(&sgwPCVisibleIndexOutOfBounds), {VisibleIndex, Count() - 1}));
  return FTabs->GetTab(FIndexes[size_t(VisibleIndex)]);
}

bool TgwVisibleTabList::Find(Integer TabIndex, Integer& Place) const {
  const auto It = std::lower_bound(FIndexes.begin(), FIndexes.end(), TabIndex);
  Place = Integer(It - FIndexes.begin());
  return It != FIndexes.end() && *It == TabIndex;
}

Integer TgwVisibleTabList::IndexOfTab(Integer TabIndex) const {
  if (!FVisibleIndexesValid) {
    FVisibleIndexes.assign(FIndexes.empty() ? 0 : size_t(FIndexes.back()) + 1, -1);
    for (size_t I = 0; I < FIndexes.size(); ++I)
      FVisibleIndexes[size_t(FIndexes[I])] = Integer(I);
    FVisibleIndexesValid = true;
  }
  return TabIndex >= 0 && size_t(TabIndex) < FVisibleIndexes.size()
             ? FVisibleIndexes[size_t(TabIndex)]
             : -1;
}

Integer TgwVisibleTabList::PlaceOfTab(Integer TabIndex) const {
  Integer Place;
  Find(TabIndex, Place);
  return Place;
}

void TgwVisibleTabList::Add(Integer TabIndex) {
  Integer Place;
  if (Find(TabIndex, Place)) return;
  FIndexes.insert(FIndexes.begin() + Place, TabIndex);
  Changed();
}

void TgwVisibleTabList::Remove(Integer TabIndex) {
  Integer Place;
  if (!Find(TabIndex, Place)) return;
  FIndexes.erase(FIndexes.begin() + Place);
  Changed();
}

void TgwVisibleTabList::Changed() {
  FVisibleIndexesValid = false;
  if (TgwCustomTabControl* C = FTabs ? FTabs->Control() : nullptr) C->ViewTabsChanged();
}

void TgwVisibleTabList::Rebuild() {
  FIndexes.clear();
  for (Integer I = 0; I < FTabs->Count(); ++I)
    if (FTabs->GetTab(I)->Visible()) FIndexes.push_back(I);
  Changed();
}

// ---- TgwTabSlants ----------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwTabSlants) {
  Class.Property("Kind", &TgwTabSlants::Kind, &TgwTabSlants::SetKind).Default(skSlant);
  Class.Property("Positions", &TgwTabSlants::Positions, &TgwTabSlants::SetPositions)
      .Default(TgwTabSlantPositions{spLeft});
}

void TgwTabSlants::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TgwTabSlants*>(Source)) {
    FKind = Other->FKind;
    FPositions = Other->FPositions;
    Changed();
    return;
  }
  TPersistent::Assign(Source);
}

void TgwTabSlants::SetKind(TgwTabSlantKind Value) {
  if (Value == FKind) return;
  FKind = Value;
  Changed();
}

void TgwTabSlants::SetPositions(TgwTabSlantPositions Value) {
  if (Value == FPositions) return;
  FPositions = Value;
  Changed();
}

void TgwTabSlants::Changed() {
  if (FOnChange) FOnChange(this);
}

// ---- TgwCustomTabControl: creation ------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomTabControl) {
  Class.Message(CM_ENABLEDCHANGED, &TgwCustomTabControl::CMEnabledChanged);
  Class.Message(CM_FONTCHANGED, &TgwCustomTabControl::CMFontChanged);
  Class.Message(CM_PARENTCOLORCHANGED, &TgwCustomTabControl::CMParentColorChanged);
  Class.Message(CM_DESIGNHITTEST, &TgwCustomTabControl::CMDesignHitTest);
  Class.Message(CM_MOUSELEAVE, &TgwCustomTabControl::CMMouseLeave);
  Class.Message(CM_DIALOGKEY, &TgwCustomTabControl::CMDialogKey);
  Class.Message(CM_DIALOGCHAR, &TgwCustomTabControl::CMDialogChar);
}

// What the painter asks of the control beyond its view info.
class TgwCustomTabControl::TPainterHost final : public TgwPCPainterHost {
public:
  explicit TPainterHost(TgwCustomTabControl* AControl) : FControl(AControl) {}

  const TgwPCViewInfo& ViewInfo() const override { return FControl->FViewInfo; }
  void PrepareTabFont(Integer VisibleIndex, TgwCanvas* Canvas) override {
    FControl->PrepareTabFont(FControl->VisibleTab(VisibleIndex), Canvas);
  }
  void DrawTabByOwner(Integer VisibleIndex, bool& DefaultDraw) override {
    FControl->FOnDrawTab(FControl, FControl->VisibleTab(VisibleIndex), DefaultDraw);
  }
  void PaintTabExtras(TgwCanvas* Canvas, Integer VisibleIndex,
                      const TgwPCImageAndTextData& Data) override {
    FControl->PaintTabExtras(Canvas, FControl->VisibleTab(VisibleIndex), Data);
  }
  void PaintParentBackdrop(TgwCanvas* Canvas, const TRect& Rect) override {
    gwPaintParentBackdrop(FControl, Canvas, Rect);
  }
  void WithTabMeasuringCanvas(const std::function<void(TgwCanvas*)>& Action) override {
    FControl->WithTabMeasuringCanvas(Action);
  }
  Integer TabCaptionWidth(Integer VisibleIndex) override {
    return FControl->TabCaptionWidth(FControl->VisibleTab(VisibleIndex));
  }
  Integer TabCaptionWidthIn(Integer VisibleIndex, TgwCanvas* Canvas) override {
    return FControl->TabCaptionWidthIn(FControl->VisibleTab(VisibleIndex), Canvas);
  }
  void InvalidateRect(const TRect& Rect) override { FControl->RepaintRect(Rect, false); }

private:
  TgwCustomTabControl* FControl;
};

TgwCustomTabControl::TgwCustomTabControl(TComponent* AOwner)
    : TgwControl(AOwner), FTabs(std::make_unique<TgwTabs>(this)) {
  SetBounds(Left(), Top(), 289, 193);
  SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csOpaque, csDoubleClicks,
                   csParentBackground});
  SetTabStop(true);
  // The arrows move between tabs, not to the next control.
  SetWantedKeys({kgArrows});
  FOptions = {pcoAlwaysShowGoDialogButton, pcoGradient, pcoGradientClientArea, pcoRedrawOnResize};
  FVisibleTabs = std::make_unique<TgwVisibleTabList>(FTabs.get());
  FTabSlants = std::make_unique<TgwTabSlants>(this);
  FTabSlants->SetOnChange(TNotifyEvent(this, &TgwCustomTabControl::TabSlantsChanged));
  FImageList = std::make_unique<TgwPCImageList>(this);
  FImageList->SetOnChange(TNotifyEvent(this, &TgwCustomTabControl::HandleImagesChange));
  FImageList->SetOnPrepareBitmap(
      TgwPCPrepareBitmapEvent(this, &TgwCustomTabControl::PrepareImageBitmap));
  FPainterHost = std::make_unique<TPainterHost>(this);
  ChoosePainterForLookAndFeel();
  if (!ComponentState().Contains(csDesigning)) {
    FGoDialog = std::make_unique<TgwPCGoDialog>(nullptr);
    FGoDialog->SetOnSelectTab(
        TgwPCGoDialogSelectEvent(this, &TgwCustomTabControl::SelectTabFromGoDialog));
  }
}

TgwCustomTabControl::~TgwCustomTabControl() {
  BeginDestruction();
  FTabSlants.reset();
  FButtonTimer.reset();
  FGoDialog.reset();
  FImageList.reset();
  FTabs.reset();
  FPainter.reset();
  FVisibleTabs.reset();
}

void TgwCustomTabControl::CreateParams(TCreateParams& Params) {
  TgwControl::CreateParams(Params);
  Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TgwCustomTabControl::CreateWnd() {
  TgwControl::CreateWnd();
  Relayout();
  Realign();
}

void TgwCustomTabControl::Loaded() {
  TgwControl::Loaded();
  Relayout();
  if (FTabIndex == -1) return;
  const Integer Loaded = FTabIndex;
  FTabIndex = -1;
  LockChangeEvents();
  TryFinally([&] { SetTabIndex(Loaded); }, [&] { UnlockChangeEvents(); });
}

// ---- Properties --------------------------------------------------------------------------------

void TgwCustomTabControl::SetHideTabs(bool Value) {
  if (Value == FHideTabs) return;
  FHideTabs = Value;
  Invalidate();
  Realign();
}

void TgwCustomTabControl::SetHotTrack(bool Value) {
  if (Value == FHotTrack) return;
  FHotTrack = Value;
  RefreshHotState();
}

void TgwCustomTabControl::SetImageBorder(Integer Value) {
  if (Value < 0 || Value == FImageBorder) return;
  FImageBorder = Value;
  if (VisibleTabCount() > 0) Relayout();
}

TCustomImageList* TgwCustomTabControl::Images() const {
  return FImageList->BaseImages();
}

void TgwCustomTabControl::SetImages(TCustomImageList* Value) {
  FImageList->SetBaseImages(Value);
}

void TgwCustomTabControl::SetMaxRotatedTabWidth(Integer Value) {
  Value = std::max(Value, 0);
  if (Value > 0) Value = std::max(Value, Painter()->GetMinTabNormalWidth(-1));
  if (Value == FMaxRotatedTabWidth) return;
  FMaxRotatedTabWidth = Value;
  if (FRotate && VisibleTabCount() > 0) Relayout();
}

void TgwCustomTabControl::SetMultiLine(bool Value) {
  if (Value == FMultiLine) return;
  FMultiLine = Value;
  Relayout();
}

void TgwCustomTabControl::SetNavigatorPosition(TgwPCNavigatorPosition Value) {
  if (Value == FNavigatorPosition) return;
  FNavigatorPosition = Value;
  Relayout();
}

void TgwCustomTabControl::SetOptions(TgwPCOptions Value) {
  const TgwPCOptions Changed = (FOptions - Value) + (Value - FOptions);
  FOptions = Value;
  constexpr TgwPCOptions LayoutOptions{pcoAlwaysShowGoDialogButton,
                                       pcoCloseButton,
                                       pcoFixedTabWidthWhenRotated,
                                       pcoGoDialog,
                                       pcoGradient,
                                       pcoGradientClientArea,
                                       pcoNoArrows,
                                       pcoTopToBottomText};
  if (!(Changed * LayoutOptions).Empty())
    Relayout();
  else if (Changed.Contains(pcoUsePageColorForTab))
    Invalidate();
}

void TgwCustomTabControl::SetOwnerDraw(bool Value) {
  if (Value == FOwnerDraw) return;
  FOwnerDraw = Value;
  Invalidate();
}

void TgwCustomTabControl::SetRaggedRight(bool Value) {
  if (Value == FRaggedRight) return;
  FRaggedRight = Value;
  if (FMultiLine) Relayout();
}

void TgwCustomTabControl::SetRotate(bool Value) {
  if (Value && !Painter()->AllowRotate())
    throw Exception(Format(LoadResString(&sgwPCStyleCannotRotate), {Painter()->GetStyleName()}));
  if (Value == FRotate) return;
  FRotate = Value;
  Relayout();
}

void TgwCustomTabControl::SetScrollOpposite(bool Value) {
  if (Value == FScrollOpposite) return;
  FScrollOpposite = Value;
  if (!FMultiLine) return;
  if (FMainTab == -1) {
    Realign();
    return;
  }
  ArrangeRows();
  Realign();
  Invalidate();
}

void TgwCustomTabControl::SetShowFrame(bool Value) {
  if (Value == FShowFrame) return;
  FShowFrame = Value;
  Relayout();
}

void TgwCustomTabControl::SetStyle(TgwPCStyleID Value) {
  if (Value == 0) {
    FStyle = 0;
    ChoosePainterForLookAndFeel();
    return;
  }
  if (Value == FStyle) return;
  const TgwPCPainterClass PainterClass = TgwPCPaintersFactory::GetPainterClass(Value);
  if (!PainterClass) return;
  FStyle = Value;
  ExchangePainter(PainterClass);
}

void TgwCustomTabControl::SetTabHeight(SmallInt Value) {
  if (Value == FTabHeight) return;
  FTabHeight = Value;
  Relayout();
}

void TgwCustomTabControl::SetTabPosition(TgwTabPosition Value) {
  if (Value == FTabPosition) return;
  FTabPosition = Value;
  Relayout();
}

void TgwCustomTabControl::SetTabs(TgwTabs* Value) {
  FTabs->Assign(Value);
}

void TgwCustomTabControl::SetTabSlants(TgwTabSlants* Value) {
  FTabSlants->Assign(Value);
}

void TgwCustomTabControl::SetTabWidth(SmallInt Value) {
  if (Value == FTabWidth) return;
  FTabWidth = Value;
  Relayout();
}

void TgwCustomTabControl::SetFocusable(bool Value) {
  FFocusable = Value;
}

bool TgwCustomTabControl::CanFocus() const {
  return FFocusable && TgwControl::CanFocus();
}

void TgwCustomTabControl::SetUseControlColor(bool Value) {
  if (Value == FUseControlColor) return;
  FUseControlColor = Value;
  Relayout();
}

void TgwCustomTabControl::SetTabCaptionAlignment(TAlignment Value) {
  if (Value == FTabCaptionAlignment) return;
  FTabCaptionAlignment = Value;
  Relayout();
}

void TgwCustomTabControl::TabSlantsChanged(TObject*) {
  Relayout();
}

// ---- Selection --------------------------------------------------------------------------------

void TgwCustomTabControl::SetTabIndex(Integer Value) {
  if (ComponentState().Contains(csLoading)) {
    FTabIndex = Value;
    return;
  }
  if (Value < -1 || Value >= FTabs->Count()) return;
  if (HasPageSheets() && Value != -1 && !FTabs->GetTab(Value)->Visible()) Value = -1;
  if (Value == FTabIndex) return;
  TWeakRef<TgwCustomTabControl> Self(this);
  if (!CanChange(Value) || !Self) return;

  const Integer OldMain = FMainTab;
  FTabIndex = -1;
  RecalculateMainTab();
  for (Integer I = 0; I < FTabs->Count(); ++I)
    FTabs->GetTab(I)->SetSelected(false);
  SetFocusedTab(-1);

  FTabIndex = Value;
  RecalculateMainTab();
  if (OldMain != -1 && OldMain < VisibleTabCount()) TabChanged(OldMain, tckMain);
  if (FMainTab != -1) TabChanged(FMainTab, tckMain);
  UpdateNavigatorButtonStates();

  if (!FMultiLine) {
    if (FMainTab != -1) MakeTabLastShown(FMainTab);
    Relayout();
  } else {
    ArrangeRows();
    Realign();
    Invalidate();
  }
  UpdateNavigatorButtonStates();
  RefreshHotState();
  FireChange();
}

void TgwCustomTabControl::RecalculateMainTab() {
  const Integer Count = VisibleTabCount();
  if (FTabIndex == -1 || Count == 0) {
    FMainTab = -1;
    return;
  }
  FMainTab = std::min(FVisibleTabs->PlaceOfTab(FTabIndex), Count - 1);
}

void TgwCustomTabControl::ClearSelectionQuietly() {
  FTabIndex = -1;
  FMainTab = -1;
}

void TgwCustomTabControl::SetFocusedTab(Integer Value) {
  if (Value == FFocusedTab) return;
  const Integer Old = FFocusedTab;
  FFocusedTab = Value;
  if (Old != -1 && Old < VisibleTabCount()) TabChanged(Old, tckFocused);
  if (Value != -1) TabChanged(Value, tckFocused);
}

bool TgwCustomTabControl::CanChange(Integer) {
  bool Allow = true;
  if (!ChangeEventsLocked() && FOnChanging) FOnChanging(this, Allow);
  return Allow;
}

void TgwCustomTabControl::FireChange() {
  if (!ChangeEventsLocked() && FOnChange) FOnChange(this);
}

void TgwCustomTabControl::LockChangeEvents() {
  ++FChangeEventLockCount;
}

void TgwCustomTabControl::UnlockChangeEvents() {
  if (FChangeEventLockCount > 0) --FChangeEventLockCount;
}

bool TgwCustomTabControl::ChangeEventsLocked() const {
  return FChangeEventLockCount > 0 || ComponentState().Contains(csLoading) ||
         ComponentState().Contains(csDesigning);
}

void TgwCustomTabControl::TabChanged(Integer VisibleIndex, TgwTabChangeKind Kind) {
  if (ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying)) return;
  if (Kind == tckLayout || VisibleIndex == -1)
    Relayout();
  else if (FPainter)
    Painter()->RepaintTab(VisibleIndex, Kind);
}

// ---- The view info the painter reads ------------------------------------------------------

TgwPCCustomPainter* TgwCustomTabControl::Painter() {
  if (FPainter) SyncViewInfo();
  return FPainter.get();
}

void TgwCustomTabControl::SyncViewInfo() {
  TgwPCViewInfo& V = FViewInfo;
  V.FCanvas = GwCanvas();
  V.FFont = Font();
  V.FColor = Color();
  V.FWidth = Width();
  V.FHeight = Height();
  V.FEnabled = Enabled();
  V.FFocused = Focused();
  V.FParentBackground = ParentBackground();
  V.FImageList = FImageList.get();
  V.FActivePageControl = GetActivePageControl();
  V.FLive = !IsTearingDown();
  V.FNativeStyle = LookAndFeel()->NativeStyle();
  V.FOwnerDrawsTabs = FOwnerDraw && FOnDrawTab;
  V.FHideTabs = FHideTabs;
  V.FImageBorder = FImageBorder;
  V.FMaxRotatedTabWidth = FMaxRotatedTabWidth;
  V.FMultiLine = FMultiLine;
  V.FNavigatorPosition = FNavigatorPosition;
  V.FOptions = FOptions;
  V.FRaggedRight = FRaggedRight;
  V.FRotate = FRotate;
  V.FShowFrame = FShowFrame;
  V.FTabHeight = FTabHeight;
  V.FTabPosition = FTabPosition;
  V.FTabWidth = FTabWidth;
  V.FTabSlantKind = FTabSlants->Kind();
  V.FTabSlantPositions = FTabSlants->Positions();
  V.FUseControlColor = FUseControlColor;
  V.FTabCaptionAlignment = FTabCaptionAlignment;
  V.FMainTab = FMainTab;
  V.FHotTab = FHotTab;
  V.FPressedTab = FPressedTab;
  V.FFocusedTab = FFocusedTab;
  V.FFirstVisibleTab = FFirstVisibleTab;
  V.FLastVisibleTab = FLastVisibleTab;
  V.FRowCount = FRowCount;
  V.FRowSplit = FRowSplit;
  V.FRowThickness = FRowThickness;
  V.FTabNormalHeight = FTabNormalHeight;
  V.FWidestCaptionWidth = FWidestCaptionWidth;
  V.FNearRowsRect = FNearRowsRect;
  V.FFarRowsRect = FFarRowsRect;
  V.FVisibleNavigatorButtons = FVisibleNavigatorButtons;
  for (std::size_t I = 0; I < FNavigatorButtonStates.size(); ++I)
    V.FNavigatorButtonStates[I] = FNavigatorButtonStates[I];
  if (FViewTabsStale) {
    // In place: a tab's entry stays where it is while the count holds.
    const Integer Count = VisibleTabCount();
    V.FTabs.resize(std::size_t(Count));
    for (Integer I = 0; I < Count; ++I)
      SyncViewTab(I);
    FViewTabsStale = false;
  }
  // Last: the painter's margins read the rest.
  V.FPageAreaRect = CalculatePageAreaRect();
}

void TgwCustomTabControl::SyncViewTab(Integer VisibleIndex) {
  TgwTab* Tab = FVisibleTabs->GetTab(VisibleIndex);
  TgwPCTabViewInfo& Info = FViewInfo.FTabs[std::size_t(VisibleIndex)];
  Info.FView = &FViewInfo;
  Info.FIndex = Tab->FIndex;
  Info.FVisibleIndex = VisibleIndex;
  Info.FCaption = Tab->FCaption;
  Info.FColor = Tab->FColor;
  Info.FEnabled = Tab->FEnabled;
  Info.FHighlighted = Tab->FHighlighted;
  Info.FSelected = Tab->FSelected;
  Info.FImageIndex = ResolveTabImageIndex(Tab->FIndex);
  Info.FPage = GetPageByIndex(Tab->FIndex);
  Info.FRow = Tab->FRow;
  Info.FVisibleRow = Tab->FVisibleRow;
  Info.FNormalWidth = Tab->FNormalWidth;
  Info.FPosition = Tab->FPosition;
  Info.FCorrection = Tab->FCorrection;
  Info.FVerticalCaptionBitmap = &Tab->FVerticalCaptionBitmap;
}

// ---- The slots the input and the page control fill ----------------------------------------

bool TgwCustomTabControl::QueryCanClose() {
  bool CanClose = true;
  if (FOnCanClose) FOnCanClose(this, CanClose);
  return CanClose;
}

void TgwCustomTabControl::CloseActiveTab() {
  if (FTabIndex == -1) return;
  TWeakRef<TgwCustomTabControl> Self(this);
  FTabs->Delete(FTabIndex);
  if (Self) FireChange();
}

bool TgwCustomTabControl::SelectTabByAccelerator(Word CharCode) {
  for (Integer I = 0; I < FTabs->Count(); ++I) {
    if (!IsAccel(TKeyChar(CharCode), FTabs->GetTab(I)->Caption()) || !CanSelectTab(I) ||
        !CanFocus())
      continue;
    SetTabIndex(I);
    return true;
  }
  return false;
}

bool TgwCustomTabControl::CanSelectTab(Integer Index) const {
  const TgwTab* Tab = FTabs->GetTab(Index);
  return Tab->Visible() && Tab->Enabled();
}

void TgwCustomTabControl::ShowGoDialog() {
  if (!FGoDialog) return;
  FGoDialog->Build(this, FOptions.Contains(pcoSort));
  const TRect Button = Painter()->GetGoDialogButtonBounds();
  const TPoint At = ClientToScreen(TPoint{Button.Left, Button.Bottom});
  TWeakRef<TgwCustomTabControl> Self(this);
  FGoDialog->Popup(At.X, At.Y);
  if (Self) SelectTabFromGoDialog(-1);
}

void TgwCustomTabControl::SelectTabFromGoDialog(Integer Index) {
  FGoDialogShown = false;
  FPressedNavigatorButtons = {};
  if (FNavigatorButtonStates[nbGoDialog] != nbsNormal) {
    const TgwPCNavigatorButtonState Old = FNavigatorButtonStates[nbGoDialog];
    FNavigatorButtonStates[nbGoDialog] = nbsNormal;
    Painter()->RepaintNavigatorButton(nbGoDialog, Old);
  }
  RefreshHotState();
  if (Index != -1) SetTabIndex(Index);
}

Integer TgwCustomTabControl::FindEnabledTab(Integer Start, Integer Step, bool Wrap) const {
  const Integer Count = VisibleTabCount();
  Integer I = Start;
  do {
    if (FVisibleTabs->GetTab(I)->IsEnabled()) return I;
    I += Step;
    if (I < 0 || I >= Count) {
      if (!Wrap) return -1;
      I = I < 0 ? Count - 1 : 0;
    }
  } while (I != Start);
  return -1;
}

void TgwCustomTabControl::FocusTabByKey(Integer VisibleIndex) {
  SetFocusedTab(VisibleIndex);
  if (!FMultiLine) {
    MakeTabLastShown(VisibleIndex);
    Relayout();
  }
  RefreshHotState();
}

bool TgwCustomTabControl::ProcessNavigationKey(Word& Key, TShiftState Shift) {
  const Integer Count = VisibleTabCount();
  if (FHideTabs || Count == 0 || Shift == TShiftState{ssAlt} ||
      Shift == TShiftState{ssShift, ssAlt})
    return false;
  if (Key == VK_RETURN || Key == VK_SPACE) {
    if (FFocusedTab == -1) return false;
    SetTabIndex(FVisibleTabs->GetTab(FFocusedTab)->Index());
    return true;
  }
  const Integer Forward = IsReversedRun() ? -1 : 1;
  Integer Step = 0, Start = -1;
  bool Wrap = false;
  switch (Key) {
  case VK_TAB:
    if (!Shift.Contains(ssCtrl)) return false;
    Wrap = true;
    Step = Shift.Contains(ssShift) ? -Forward : Forward;
    break;
  case VK_LEFT:
  case VK_UP:
    Step = -Forward;
    break;
  case VK_RIGHT:
  case VK_DOWN:
    Step = Forward;
    break;
  case VK_HOME:
    Step = Forward;
    Start = Forward > 0 ? 0 : Count - 1;
    break;
  case VK_END:
    Step = -Forward;
    Start = Forward > 0 ? Count - 1 : 0;
    break;
  default:
    return false;
  }
  if (Start == -1) {
    const Integer From = FFocusedTab != -1 ? FFocusedTab : FMainTab;
    Start = From != -1 ? From + Step : (Step > 0 ? 0 : Count - 1);
    if (Start < 0 || Start >= Count) {
      if (!Wrap) return true;
      Start = Start < 0 ? Count - 1 : 0;
    }
  }
  const Integer Found = FindEnabledTab(Start, Step, Wrap);
  if (Found == -1) return true;
  if (Painter()->HasPushButtonTabs() && Key != VK_TAB)
    FocusTabByKey(Found);
  else if (Found != FMainTab)
    SetTabIndex(FVisibleTabs->GetTab(Found)->Index());
  return true;
}

Integer TgwCustomTabControl::ResolveTabImageIndex(Integer Index) {
  Integer Result = FTabs->GetTab(Index)->OwnImageIndex();
  if (FOnGetImageIndex) FOnGetImageIndex(this, Index, Result);
  Result = std::max(Result, -1);
  TCustomImageList* List = Images();
  if (!List || List->Width() <= 0 || List->Height() <= 0 || Result >= List->Count()) return -1;
  return Result;
}

void TgwCustomTabControl::HandleImagesChange(TObject*) {
  Relayout();
}

namespace {

// The same logical font: assigning it again would only remake its handle.
bool SameLogicalFont(TFont* A, TFont* B) {
  return TgwPCFontKey::Of(B).Matches(A);
}

} // namespace

void TgwCustomTabControl::PrepareTabFont(TgwTab* Tab, TgwCanvas* Canvas) {
  if (!SameLogicalFont(Canvas->CurrentFont(), Font())) Canvas->AssignFont(Font());
  // Asked while the painter draws: its view is current.
  Canvas->CurrentFont()->SetColor(FPainter->GetTabTextColor(Tab->VisibleIndex()));
  if (FOnDrawTabEx) FOnDrawTabEx(this, Tab, Canvas->CurrentFont());
}

void TgwCustomTabControl::PrepareImageBitmap(TBitmap* Bitmap) {
  const TgwPCImageAndTextData& Data = FPainter->ImageAndTextData();
  FPainter->PrepareBitmap(Bitmap, Data.ImageRect, Data.VisibleIndex);
}

// ---- Painter choice ------------------------------------------------------------------------

void TgwCustomTabControl::ChoosePainterForLookAndFeel() {
  TgwPCStyleID ID = TgwPCPaintersFactory::GetStyleIDForLookAndFeel(LookAndFeel());
  if (ID == -1) ID = TgwPCPaintersFactory::GetDefaultStyleID(LookAndFeel());
  ExchangePainter(TgwPCPaintersFactory::GetPainterClass(ID));
  FStyle = 0;
}

void TgwCustomTabControl::ExchangePainter(TgwPCPainterClass PainterClass) {
  if (FPainter && PainterClass && FPainter->ClassType() == PainterClass->ClassType()) return;
  FPainter.reset();
  FPainter.reset(TgwPCPaintersFactory::GetPainterInstance(PainterClass, FPainterHost.get()));
  if (FRotate && !Painter()->AllowRotate()) FRotate = false;
  DropVerticalCaptionBitmaps();
  Relayout();
  RepaintWithChildren();
}

void TgwCustomTabControl::LookAndFeelModified(TgwLookAndFeel* Sender, TgwLookAndFeelValues Values) {
  TgwControl::LookAndFeelModified(Sender, Values);
  if (FStyle == 0 || LookAndFeel()->SkinPainter()) ChoosePainterForLookAndFeel();
  Relayout();
  if (Values.Contains(lfvNativeStyle)) RepaintWithChildren();
}

void TgwCustomTabControl::DropVerticalCaptionBitmaps() {
  for (Integer I = 0; I < FTabs->Count(); ++I)
    FTabs->GetTab(I)->DropVerticalCaptionBitmap();
}

// ---- Orientation ------------------------------------------------------------------------------

bool TgwCustomTabControl::IsTabTextVertical() const {
  return IsHorizontalStrip() == FRotate;
}

Integer TgwCustomTabControl::TextOrientation() const {
  if (!IsTabTextVertical()) return 0;
  return FOptions.Contains(pcoTopToBottomText) ? 2 : 1;
}

bool TgwCustomTabControl::IsReversedRun() const {
  const bool TopToBottom = FOptions.Contains(pcoTopToBottomText);
  return IsHorizontalStrip() ? FRotate && TopToBottom : !FRotate && !TopToBottom;
}

Integer TgwCustomTabControl::AlongStart(const TRect& Rect) const {
  return IsHorizontalStrip() ? Rect.Left : Rect.Top;
}

Integer TgwCustomTabControl::AlongEnd(const TRect& Rect) const {
  return IsHorizontalStrip() ? Rect.Right : Rect.Bottom;
}

Integer TgwCustomTabControl::AcrossStart(const TRect& Rect) const {
  return IsHorizontalStrip() ? Rect.Top : Rect.Left;
}

Integer TgwCustomTabControl::AcrossEnd(const TRect& Rect) const {
  return IsHorizontalStrip() ? Rect.Bottom : Rect.Right;
}

TgwPCValuePair TgwCustomTabControl::TabsInterval() const {
  const TgwPCValuePair Interval = FPainter->GetTabsInterval();
  return FRotate ? TgwPCValuePair{Interval.Second, Interval.First} : Interval;
}

// ---- Layout -----------------------------------------------------------------------------------

void TgwCustomTabControl::CalculateTabNormalSizes() {
  if (FTabs->Count() == 0)
    RaisePCError("TgwCustomTabControl.CalculateTabNormalSizes", LoadResString(&sgwPCNoTabs));
  WithTabMeasuringCanvas([&](TgwCanvas*) {
    FTabNormalHeight = Painter()->CalculateTabNormalHeight();
    for (Integer I = 0; I < FTabs->Count(); ++I) {
      TgwTab* Tab = FTabs->GetTab(I);
      Tab->FNormalWidth =
          Tab->Visible() ? FPainter->CalculateTabNormalWidth(FViewInfo.Tab(Tab->VisibleIndex()))
                         : 0;
    }
  });
  ViewTabsChanged();
}

TgwPCFontKey TgwPCFontKey::Of(TFont* Font) {
  return {Font->Height(),      Font->Style(),   Font->Charset(),       Font->Pitch(),
          Font->Orientation(), Font->Quality(), Font->PixelsPerInch(), Font->Name()};
}

bool TgwPCFontKey::Matches(TFont* Font) const {
  return Height == Font->Height() && Style == Font->Style() && Charset == Font->Charset() &&
         Pitch == Font->Pitch() && Orientation == Font->Orientation() &&
         Quality == Font->Quality() && PixelsPerInch == Font->PixelsPerInch() &&
         Name == Font->Name();
}

Integer TgwCustomTabControl::TabCaptionWidth(TgwTab* Tab) {
  Integer Result = 0;
  WithTabMeasuringCanvas([&](TgwCanvas* Canvas) {
    PrepareTabFont(Tab, Canvas);
    Result = TabCaptionWidthIn(Tab, Canvas);
  });
  return Result;
}

Integer TgwCustomTabControl::TabCaptionWidthIn(TgwTab* Tab, TgwCanvas* Canvas) {
  TFont* Font = Canvas->CurrentFont();
  if (Tab->FMeasuredCaptionWidth < 0 || Tab->FMeasuredCaption != Tab->Caption() ||
      !Tab->FMeasuredFont.Matches(Font)) {
    Tab->FMeasuredCaptionWidth = TgwPCCustomPainter::CaptionWidth(Canvas, Tab->Caption());
    Tab->FMeasuredCaption = Tab->Caption();
    Tab->FMeasuredFont = TgwPCFontKey::Of(Font);
  }
  return Tab->FMeasuredCaptionWidth;
}

void TgwCustomTabControl::WithTabMeasuringCanvas(const std::function<void(TgwCanvas*)>& Action) {
  TgwCanvas* Canvas = gwScreenCanvas();
  if (FMeasuringDepth++ == 0) Canvas->PushState();
  TryFinally([&] { Action(Canvas); },
             [&] {
               if (--FMeasuringDepth == 0) Canvas->PopState();
             });
}

void TgwCustomTabControl::Relayout() {
  if (ComponentState().Contains(csLoading) || FRelayoutRunning || !FPainter) return;
  FRelayoutRunning = true;
  TryFinally(
      [&] {
        ResetLayout();
        ViewTabsChanged();
        if (VisibleTabCount() == 0) {
          FVisibleNavigatorButtons = {};
          TakeTabsArea({});
        } else {
          CalculateTabNormalSizes();
          if (FMultiLine)
            LayOutMultiLine();
          else
            LayOutSingleLine();
        }
        FinishLayout();
      },
      [&] { FRelayoutRunning = false; });
}

void TgwCustomTabControl::ResetLayout() {
  const Integer Count = VisibleTabCount();
  Painter()->PrepareLayout();
  const Integer MinWidth = Painter()->GetMinTabNormalWidth(-1);
  if (FMaxRotatedTabWidth > 0 && FMaxRotatedTabWidth < MinWidth) FMaxRotatedTabWidth = MinWidth;
  DropVerticalCaptionBitmaps();
  FNearRowsRect = TRect();
  FFarRowsRect = TRect();
  if (FFirstVisibleTab == -1 && Count > 0) FFirstVisibleTab = 0;
  if (FFirstVisibleTab > Count - 1) FFirstVisibleTab = Count - 1;
  FLastVisibleTab = FFirstVisibleTab;
  if (FHotTab >= Count) FHotTab = -1;
  if (FPressedTab >= Count) FPressedTab = -1;
  FRowCount = 0;
  if (FTabIndex >= FTabs->Count()) FTabIndex = FTabs->Count() - 1;
  // Tabs inserted or removed before it move the main tab: taken from TabIndex
  // now, so that the layout and the corrections see the right one.
  RecalculateMainTab();
  FRowSplit = 0;
  for (Integer I = 0; I < FTabs->Count(); ++I)
    FTabs->GetTab(I)->FCorrection = TRect();
}

void TgwCustomTabControl::TakeTabsArea(TgwPCNavigatorButtons Buttons) {
  FVisibleNavigatorButtons = Buttons;
  FTabsAreaGeometry = Painter()->CalculateTabsAreaGeometry(Buttons);
}

void TgwCustomTabControl::LayOutSingleLine() {
  FRowCount = 1;
  FRowSplit = FTabPosition == tpTop || FTabPosition == tpLeft ? 1 : 0;
  LaySingleRow();
  if (FTabsAreaGeometry.RowLength < 1) return;
  for (Integer I = FFirstVisibleTab; I <= FLastVisibleTab; ++I) {
    FVisibleTabs->GetTab(I)->FRow = 0;
    FVisibleTabs->GetTab(I)->FVisibleRow = 0;
  }
  CalculateRowThickness();
  PlaceRowsAcross();
}

void TgwCustomTabControl::LaySingleRow() {
  const Integer Kept = FFirstVisibleTab;
  FFirstVisibleTab = 0;
  TgwPCNavigatorButtons Buttons;
  if (FOptions.Contains(pcoCloseButton)) Buttons << nbClose;
  if (FOptions.Contains(pcoGoDialog) && FOptions.Contains(pcoAlwaysShowGoDialogButton))
    Buttons << nbGoDialog;
  TakeTabsArea(Buttons);
  if (FTabsAreaGeometry.RowLength < 1) return;
  const Integer Last = VisibleTabCount() - 1;
  PlaceTabs(FFirstVisibleTab, Last, true);
  if (!FAreAllTabsVisible) {
    FFirstVisibleTab = Kept;
    Buttons = {};
    if (!FOptions.Contains(pcoNoArrows)) Buttons << nbTopLeft << nbBottomRight;
    if (FOptions.Contains(pcoCloseButton)) Buttons << nbClose;
    if (FOptions.Contains(pcoGoDialog)) Buttons << nbGoDialog;
    TakeTabsArea(Buttons);
    if (FTabsAreaGeometry.RowLength < 1) return;
    PlaceTabs(FFirstVisibleTab, Last, false);
    // Scrolled as far back as still shows the last tab.
    if (FLastVisibleTab == Last && FAreAllTabsVisible)
      while (FFirstVisibleTab > 0) {
        --FFirstVisibleTab;
        PlaceTabs(FFirstVisibleTab, Last, false);
        if (!FAreAllTabsVisible) {
          ++FFirstVisibleTab;
          PlaceTabs(FFirstVisibleTab, Last, false);
          break;
        }
      }
  }
  FHotNavigatorButtons *= FVisibleNavigatorButtons;
  FPressedNavigatorButtons *= FVisibleNavigatorButtons;
  UpdateNavigatorButtonStates();
}

void TgwCustomTabControl::PlaceTabs(Integer First, Integer Last, bool PlaceAll) {
  const bool Reversed = IsReversedRun();
  const Integer RowStart = AlongStart(FTabsAreaGeometry.PlacementArea);
  const Integer RowEnd = RowStart + FTabsAreaGeometry.RowLength; // exclusive
  const Integer Interval = TabsInterval().First;
  Integer Start = Reversed ? RowEnd - 1 : RowStart;
  TgwTab* Tab = nullptr;
  for (Integer I = First; I <= Last; ++I) {
    Tab = FVisibleTabs->GetTab(I);
    FLastVisibleTab = I;
    const Integer Length = Tab->Length();
    const Integer Along = Reversed ? Start - Length + 1 : Start;
    (IsHorizontalStrip() ? Tab->FPosition.X : Tab->FPosition.Y) = Along;
    Start = Reversed ? Start - Length - Interval : Start + Length + Interval;
    if (!PlaceAll && I < Last && (Reversed ? Start < RowStart : Start >= RowEnd)) break;
  }
  if (!Tab) return;
  const Integer Along = IsHorizontalStrip() ? Tab->FPosition.X : Tab->FPosition.Y;
  FAreAllTabsVisible =
      FLastVisibleTab == Last && (Reversed ? Along >= RowStart : Along + Tab->Length() <= RowEnd);
}

void TgwCustomTabControl::LayOutMultiLine() {
  TakeTabsArea({});
  if (FTabsAreaGeometry.RowLength < 1) return;
  BreakIntoRows();
  if (FRowCount < 2) {
    LaySingleRow();
    FRowCount = 1;
    for (Integer I = 0; I < VisibleTabCount(); ++I)
      FVisibleTabs->GetTab(I)->FRow = 0;
  } else {
    StretchAndPlaceRows();
  }
  CalculateRowThickness();
  ArrangeRows();
}

void TgwCustomTabControl::BreakIntoRows() {
  const Integer Count = VisibleTabCount();
  auto Lengths = std::vector<Integer>(size_t(Count));
  for (Integer I = 0; I < Count; ++I)
    Lengths[size_t(I)] = FVisibleTabs->GetTab(I)->Length();
  const TgwPCRowBreak Break = gwPCBreakIntoRows(Lengths, FTabsAreaGeometry.RowLength,
                                                TabsInterval().First, !(FRotate && FRaggedRight));
  FRowCount = Break.RowCount;
  for (Integer I = 0; I < Count; ++I) {
    TgwTab* Tab = FVisibleTabs->GetTab(I);
    Tab->FRow = Break.Rows[size_t(I)];
    // A tab longer than the row gets a row of its own, cut to the row.
    if (!FRotate && Lengths[size_t(I)] >= FTabsAreaGeometry.RowLength &&
        Painter()->GetMinTabNormalWidth(I) < FTabsAreaGeometry.RowLength)
      Tab->FNormalWidth = FTabsAreaGeometry.RowLength;
  }
}

void TgwCustomTabControl::StretchAndPlaceRows() {
  const bool Stretch = !FRotate && !FRaggedRight;
  const Integer Interval = TabsInterval().First;
  const Integer Count = VisibleTabCount();
  Integer First = 0;
  while (First < Count) {
    const Integer Row = FVisibleTabs->GetTab(First)->FRow;
    Integer Last = First;
    while (Last + 1 < Count && FVisibleTabs->GetTab(Last + 1)->FRow == Row)
      ++Last;
    Integer Used = Interval * (Last - First), Widths = 0;
    for (Integer I = First; I <= Last; ++I) {
      Used += FVisibleTabs->GetTab(I)->Length();
      Widths += FVisibleTabs->GetTab(I)->FNormalWidth;
    }
    const Integer Free = FTabsAreaGeometry.RowLength - Used;
    if (Stretch && Free > 0 && Widths > 0) {
      Integer Left = Free;
      for (Integer I = First; I < Last; ++I) {
        TgwTab* Tab = FVisibleTabs->GetTab(I);
        const Integer Share = Tab->FNormalWidth * Free / Widths;
        Tab->FNormalWidth += Share;
        Left -= Share;
      }
      FVisibleTabs->GetTab(Last)->FNormalWidth += Left;
    }
    PlaceTabs(First, Last, true);
    First = Last + 1;
  }
}

void TgwCustomTabControl::CalculateRowThickness() {
  FWidestCaptionWidth = 0;
  if (!FRotate) {
    FRowThickness = FTabNormalHeight;
    return;
  }
  const bool AllTabs = FOptions.Contains(pcoFixedTabWidthWhenRotated) || FMultiLine;
  const Integer First = AllTabs ? 0 : FFirstVisibleTab;
  const Integer Last = AllTabs ? VisibleTabCount() - 1 : FLastVisibleTab;
  TgwTab* Widest = nullptr;
  for (Integer I = std::max(First, 0); I <= Last; ++I) {
    TgwTab* Tab = FVisibleTabs->GetTab(I);
    if (!Widest || Tab->FNormalWidth > Widest->FNormalWidth) Widest = Tab;
  }
  FRowThickness = Widest ? Widest->FNormalWidth : 0;
  if (Widest)
    WithTabMeasuringCanvas([&](TgwCanvas* Canvas) {
      PrepareTabFont(Widest, Canvas);
      FWidestCaptionWidth = Canvas->MeasureTextWidth(Widest->Caption());
    });
  if (FMaxRotatedTabWidth >= 1 && FMaxRotatedTabWidth >= Painter()->GetMinTabNormalWidth(-1) &&
      FMaxRotatedTabWidth < FRowThickness)
    FRowThickness = FMaxRotatedTabWidth;
}

void TgwCustomTabControl::ArrangeRows() {
  if (FRowCount == 0) return;
  const Integer Rows = FRowCount;
  const bool TopToBottom = FOptions.Contains(pcoTopToBottomText);
  const bool Reverse = IsHorizontalStrip() ? (FRotate && !TopToBottom) != (FTabPosition == tpBottom)
                                           : (!FRotate && TopToBottom) != (FTabPosition == tpRight);
  const Integer Count = VisibleTabCount();
  for (Integer I = 0; I < Count; ++I) {
    TgwTab* Tab = FVisibleTabs->GetTab(I);
    Tab->FVisibleRow = Reverse ? Rows - Tab->FRow - 1 : Tab->FRow;
  }
  Integer Split = Rows;
  if (FMainTab != -1 && FMainTab < Count) {
    const Integer MainRow = FVisibleTabs->GetTab(FMainTab)->FVisibleRow;
    if (FScrollOpposite)
      Split = MainRow + 1;
    else if (Painter()->KeepsMainRowNextToPage())
      for (Integer I = 0; I < Count; ++I) {
        TgwTab* Tab = FVisibleTabs->GetTab(I);
        Tab->FVisibleRow = (Tab->FVisibleRow + Rows - MainRow - 1) % Rows;
      }
  }
  if (FTabPosition == tpBottom || FTabPosition == tpRight) {
    for (Integer I = 0; I < Count; ++I) {
      TgwTab* Tab = FVisibleTabs->GetTab(I);
      Tab->FVisibleRow = Rows - Tab->FVisibleRow - 1;
    }
    Split = Rows - Split;
  }
  FRowSplit = Split;
  PlaceRowsAcross();
}

void TgwCustomTabControl::PlaceRowsAcross() {
  const TgwPCTabsAreaGeometry& G = FTabsAreaGeometry;
  const Integer Rows = FRowCount, Split = FRowSplit, Thickness = FRowThickness;
  const Integer Gap = TabsInterval().Second;
  for (Integer I = 0; I < VisibleTabCount(); ++I) {
    TgwTab* Tab = FVisibleTabs->GetTab(I);
    const Integer V = Tab->FVisibleRow;
    const Integer Across =
        V < Split ? AcrossStart(G.PlacementArea) + V * (Thickness + Gap)
                  : AcrossEnd(G.PlacementArea) - (Rows - V) * Thickness - (Rows - V - 1) * Gap;
    (IsHorizontalStrip() ? Tab->FPosition.Y : Tab->FPosition.X) = Across;
  }
  // The rectangles the rows are clipped to.
  Integer NearEnd =
      std::min(AcrossEnd(G.RowBounds),
               AcrossStart(G.PlacementArea) + Split * (Thickness + Gap) - Gap + G.NearExtension);
  Integer FarStart =
      std::max(AcrossStart(G.RowBounds), AcrossEnd(G.PlacementArea) + Gap + G.FarExtension -
                                             (Rows - Split) * (Thickness + Gap));
  if (Split > 0 && Split < Rows) {
    if (FTabPosition == tpTop || FTabPosition == tpLeft)
      FarStart = std::max(FarStart, NearEnd + G.RowGap);
    else
      NearEnd = std::min(NearEnd, FarStart - G.RowGap);
  }
  const Integer A0 = AlongStart(G.RowBounds), A1 = AlongEnd(G.RowBounds);
  const Integer C0 = AcrossStart(G.RowBounds), C1 = AcrossEnd(G.RowBounds);
  if (IsHorizontalStrip()) {
    FNearRowsRect = {A0, C0, A1, NearEnd};
    FFarRowsRect = {A0, FarStart, A1, C1};
  } else {
    FNearRowsRect = {C0, A0, NearEnd, A1};
    FFarRowsRect = {FarStart, A0, C1, A1};
  }
  // A correction may read those before it: each goes into the view at once.
  ViewTabsChanged();
  for (Integer I = 0; I < VisibleTabCount(); ++I) {
    const TRect Correction = Painter()->GetTabCorrection(I);
    FVisibleTabs->GetTab(I)->FCorrection = Correction;
    FViewInfo.FTabs[std::size_t(I)].FCorrection = Correction;
  }
}

void TgwCustomTabControl::FinishLayout() {
  for (Integer I = 0; I < VisibleTabCount(); ++I) {
    TgwTab* Tab = FVisibleTabs->GetTab(I);
    if (Tab->ImageIndex() != -1 && Tab->HasVisibleRect()) TabChanged(I, tckContent);
  }
  if (FImageList->HasImages())
    FImageList->SetImageRotationAngle(Painter()->IsNative() ? 0 : TextOrientation());
  Realign();
  Invalidate();
  RecalculateMainTab();
  UpdateNavigatorButtonStates();
  RefreshHotState();
}

Integer TgwCustomTabControl::CalculateTabsExtent() {
  const Integer Count = VisibleTabCount();
  if (Count == 0) return 0;
  CalculateTabNormalSizes();
  TgwPCNavigatorButtons Buttons;
  if (FOptions.Contains(pcoCloseButton)) Buttons << nbClose;
  if (FOptions.Contains(pcoGoDialog) && FOptions.Contains(pcoAlwaysShowGoDialogButton))
    Buttons << nbGoDialog;
  TakeTabsArea(Buttons);
  const Integer Interval = TabsInterval().First;
  const Integer RowStart = AlongStart(FTabsAreaGeometry.PlacementArea);
  Integer End = RowStart;
  for (Integer I = 0; I < Count; ++I)
    End += FVisibleTabs->GetTab(I)->Length() + (I > 0 ? Interval : 0);
  const Integer RowEnd = RowStart + FTabsAreaGeometry.RowLength;
  FAreAllTabsVisible = End <= RowEnd;
  return (IsHorizontalStrip() ? Width() : Height()) + End - RowEnd;
}

Integer TgwCustomTabControl::FindVisibleTabAtPoint(Integer X, Integer Y) {
  const Integer Count = VisibleTabCount();
  if (Count == 0 || FRowCount == 0) return -1;
  const Integer First = FMultiLine ? 0 : std::max(FFirstVisibleTab, 0);
  const Integer Last = FMultiLine ? Count - 1 : FLastVisibleTab;
  for (Integer I = First; I <= Last; ++I)
    if (gwRectHoldsXY(FVisibleTabs->GetTab(I)->VisibleRect(), X, Y) &&
        Painter()->IsPointInTab(I, X, Y))
      return I;
  return -1;
}

TRect TgwCustomTabControl::CalculatePageAreaRect() {
  TRect Result{0, 0, Width(), Height()};
  if (!FPainter) return Result; // being made
  gwShrinkRectBySides(Result, FPainter->GetPageAreaMargins());
  if (Result.Right < Result.Left) Result.Right = Result.Left;
  if (Result.Bottom < Result.Top) Result.Bottom = Result.Top;
  return Result;
}

void TgwCustomTabControl::ScrollTabs(TgwPCNavigatorButton Button) {
  if (FNavigatorButtonStates[Button] == nbsDisabled) return;
  const bool TowardsLast = (Button == nbBottomRight) != IsReversedRun();
  FFirstVisibleTab += TowardsLast ? 1 : -1;
  Relayout();
}

void TgwCustomTabControl::MakeTabLastShown(Integer VisibleIndex) {
  if (FMultiLine || VisibleIndex < 0 || VisibleIndex >= VisibleTabCount()) return;
  if (VisibleIndex < FFirstVisibleTab) {
    FFirstVisibleTab = VisibleIndex;
    return;
  }
  if ((VisibleIndex == FLastVisibleTab && FAreAllTabsVisible) || VisibleIndex < FLastVisibleTab)
    return;
  const Integer RowLength =
      Painter()->CalculateTabsAreaGeometry(FVisibleNavigatorButtons).RowLength;
  FFirstVisibleTab = VisibleIndex;
  if (RowLength < 1) return;
  const Integer Interval = TabsInterval().First;
  Integer Used = FVisibleTabs->GetTab(VisibleIndex)->Length();
  while (Interval + Used < RowLength && FFirstVisibleTab > 0) {
    --FFirstVisibleTab;
    Used += Interval + FVisibleTabs->GetTab(FFirstVisibleTab)->Length();
  }
  if (Used > RowLength) ++FFirstVisibleTab;
}

// ---- Navigator buttons and hot state -----------------------------------------------------

bool TgwCustomTabControl::IsNavigatorButtonEnabled(TgwPCNavigatorButton Button) const {
  const TgwPCNavigatorButton TowardsLast = IsReversedRun() ? nbTopLeft : nbBottomRight;
  switch (Button) {
  case nbClose:
    return FMainTab != -1;
  case nbGoDialog:
    return true;
  default:
    if (Button == TowardsLast)
      return !(FLastVisibleTab == VisibleTabCount() - 1 &&
               (FAreAllTabsVisible || FLastVisibleTab == FFirstVisibleTab));
    return FFirstVisibleTab > 0;
  }
}

void TgwCustomTabControl::UpdateNavigatorButtonStates() {
  for (TgwPCNavigatorButton Button : {nbTopLeft, nbBottomRight, nbClose}) {
    if (!FVisibleNavigatorButtons.Contains(Button)) continue;
    const TgwPCNavigatorButtonState Old = FNavigatorButtonStates[Button];
    if (!IsNavigatorButtonEnabled(Button)) {
      if (Old == nbsDisabled) continue;
      FHotNavigatorButtons = {};
      FPressedNavigatorButtons = {};
      SetNavigatorButtonState(Button, nbsDisabled);
    } else if (Old == nbsDisabled) {
      SetNavigatorButtonState(Button, nbsNormal);
    }
  }
}

void TgwCustomTabControl::SetNavigatorButtonState(TgwPCNavigatorButton Button,
                                                  TgwPCNavigatorButtonState State) {
  const TgwPCNavigatorButtonState Old = FNavigatorButtonStates[Button];
  if (Old == State) return;
  FNavigatorButtonStates[Button] = State;
  Painter()->RepaintNavigatorButton(Button, Old);
  RefreshHotState();
}

void TgwCustomTabControl::RefreshHotState() {
  const TComponentState State = ComponentState();
  if (State.Contains(csLoading) || State.Contains(csDestroying) || State.Contains(csDesigning) ||
      !HandleAllocated() || FGoDialogShown || !FPainter)
    return;
  POINT Cursor{};
  GetCursorPos(&Cursor);
  const TPoint P = ScreenToClient(Cursor);
  const bool LeftDown = (GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0;
  TgwPCNavigatorButtons HotButtons;
  Integer HotTab = -1;
  if ((FHotTrack || Painter()->AlwaysHotTrack()) && Enabled()) {
    TgwPCNavigatorButton Button;
    if (!LeftDown && Painter()->GetNavigatorButtonAt(P.X, P.Y, Button) &&
        FVisibleNavigatorButtons.Contains(Button) && FNavigatorButtonStates[Button] != nbsPressed &&
        FNavigatorButtonStates[Button] != nbsDisabled) {
      HotButtons << Button;
    } else if (!(Painter()->HasPushButtonTabs() && LeftDown)) {
      HotTab = FindVisibleTabAtPoint(P.X, P.Y);
      if (HotTab != -1 && !FVisibleTabs->GetTab(HotTab)->IsEnabled()) HotTab = -1;
    }
  }
  if (HotButtons != FHotNavigatorButtons) {
    const TgwPCNavigatorButtons Old = FHotNavigatorButtons;
    FHotNavigatorButtons = HotButtons;
    for (TgwPCNavigatorButton Button : {nbTopLeft, nbBottomRight, nbGoDialog, nbClose}) {
      if (Old.Contains(Button) && FNavigatorButtonStates[Button] == nbsHot) {
        FNavigatorButtonStates[Button] = nbsNormal;
        Painter()->RepaintNavigatorButton(Button, nbsHot);
      }
      if (HotButtons.Contains(Button)) {
        const TgwPCNavigatorButtonState Was = FNavigatorButtonStates[Button];
        FNavigatorButtonStates[Button] = nbsHot;
        Painter()->RepaintNavigatorButton(Button, Was);
      }
    }
  }
  if (HotTab != FHotTab) {
    const Integer Old = FHotTab;
    FHotTab = HotTab;
    if (Old != -1 && Old < VisibleTabCount()) Painter()->RepaintTab(Old, tckHot);
    if (HotTab != -1) Painter()->RepaintTab(HotTab, tckHot);
  }
}

// ---- Input ------------------------------------------------------------------------------------

bool TgwCustomTabControl::IsNavigatorButtonAt(Integer X, Integer Y, TgwPCNavigatorButton& Button) {
  return Painter()->GetNavigatorButtonAt(X, Y, Button) && FVisibleNavigatorButtons.Contains(Button);
}

void TgwCustomTabControl::SetPressedTab(Integer Value) {
  if (Value == FPressedTab) return;
  const Integer Old = FPressedTab;
  FPressedTab = Value;
  if (Old != -1 && Old < VisibleTabCount()) Painter()->RepaintTab(Old, tckPressed);
  if (Value != -1) Painter()->RepaintTab(Value, tckPressed);
}

void TgwCustomTabControl::SelectTabByClick(Integer VisibleIndex, bool Ctrl) {
  TgwTab* Tab = FVisibleTabs->GetTab(VisibleIndex);
  if (FMultiSelect && Painter()->AllowsMultiSelect() && Ctrl) {
    if (VisibleIndex == FMainTab)
      SetTabIndex(-1);
    else
      Tab->SetSelected(!Tab->Selected());
    return;
  }
  TWeakRef<TgwCustomTabControl> Self(this);
  SetTabIndex(Tab->Index());
  if (Self && !ComponentState().Contains(csLoading)) SignalDesignerModified();
}

void TgwCustomTabControl::StartButtonTimer() {
  if (!FButtonTimer) {
    FButtonTimer = std::make_unique<TgwTimer>(nullptr);
    FButtonTimer->SetOnTimer(TNotifyEvent(this, &TgwCustomTabControl::ButtonTimerTick));
  }
  FButtonTimer->SetEnabled(false);
  FButtonTimer->SetInterval(300);
  FButtonTimer->SetEnabled(true);
}

void TgwCustomTabControl::StopButtonTimer() {
  if (FButtonTimer) FButtonTimer->SetEnabled(false);
}

void TgwCustomTabControl::ButtonTimerTick(TObject*) {
  FButtonTimer->SetInterval(150);
  for (TgwPCNavigatorButton Button : {nbTopLeft, nbBottomRight})
    if (FPressedNavigatorButtons.Contains(Button)) {
      ScrollTabs(Button);
      return;
    }
  StopButtonTimer();
}

void TgwCustomTabControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TWeakRef<TgwCustomTabControl> Self(this);
  TgwControl::MouseDown(Button, Shift, X, Y);
  if (!Self) return;
  const bool Designing = ComponentState().Contains(csDesigning);
  if ((!Designing && Button != mbLeft) || FHideTabs) return;
  RefreshHotState();
  TgwPCNavigatorButton Pressed;
  if (IsNavigatorButtonAt(X, Y, Pressed)) {
    const TgwPCNavigatorButtonState State = FNavigatorButtonStates[Pressed];
    if (State == nbsPressed || State == nbsDisabled) return;
    FNavigatorButtonStates[Pressed] = nbsPressed;
    FPressedNavigatorButtons = {Pressed};
    Painter()->RepaintNavigatorButton(Pressed, State);
    if (Pressed == nbTopLeft || Pressed == nbBottomRight) {
      ScrollTabs(Pressed);
      if (FPressedNavigatorButtons.Contains(Pressed)) StartButtonTimer();
    }
    return;
  }
  const Integer Tab = FindVisibleTabAtPoint(X, Y);
  if (Tab == -1 || (!Designing && !FVisibleTabs->GetTab(Tab)->IsEnabled())) return;
  if (Painter()->HasPushButtonTabs() && !Designing)
    SetPressedTab(Tab);
  else
    SelectTabByClick(Tab, Shift.Contains(ssCtrl));
}

void TgwCustomTabControl::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TWeakRef<TgwCustomTabControl> Self(this);
  TgwControl::MouseMove(Shift, X, Y);
  if (!Self || FHideTabs || FGoDialogShown) return;
  TgwPCNavigatorButton Over;
  const bool OverButton = IsNavigatorButtonAt(X, Y, Over);
  for (TgwPCNavigatorButton Button : {nbTopLeft, nbBottomRight, nbGoDialog, nbClose}) {
    if (!FPressedNavigatorButtons.Contains(Button) || (OverButton && Over == Button)) continue;
    StopButtonTimer();
    FPressedNavigatorButtons = {};
    const TgwPCNavigatorButtonState Old = FNavigatorButtonStates[Button];
    FNavigatorButtonStates[Button] = nbsNormal;
    Painter()->RepaintNavigatorButton(Button, Old);
  }
  if (FPressedTab != -1 && FindVisibleTabAtPoint(X, Y) != FPressedTab) SetPressedTab(-1);
  RefreshHotState();
}

void TgwCustomTabControl::ReleaseNavigatorButton(TgwPCNavigatorButton Button) {
  const bool WasPressed = FPressedNavigatorButtons.Contains(Button);
  if (!ComponentState().Contains(csDesigning) && Button == nbGoDialog && WasPressed) {
    FGoDialogShown = true;
    ShowGoDialog();
    return;
  }
  if (FNavigatorButtonStates[Button] == nbsPressed) FPressedNavigatorButtons = {};
  SetNavigatorButtonState(Button, nbsNormal);
  if (!ComponentState().Contains(csDesigning) && Button == nbClose && WasPressed) {
    TWeakRef<TgwCustomTabControl> Self(this);
    if (QueryCanClose() && Self) CloseActiveTab();
  }
}

void TgwCustomTabControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TWeakRef<TgwCustomTabControl> Self(this);
  TgwControl::MouseUp(Button, Shift, X, Y);
  if (!Self || Button != mbLeft || FHideTabs || FGoDialogShown) return;
  const bool Designing = ComponentState().Contains(csDesigning);
  TgwPCNavigatorButton Released;
  if (IsNavigatorButtonAt(X, Y, Released)) {
    StopButtonTimer();
    if (FNavigatorButtonStates[Released] != nbsDisabled) ReleaseNavigatorButton(Released);
    return;
  }
  const Integer Tab = FindVisibleTabAtPoint(X, Y);
  if (Tab == -1 || (!Designing && !FVisibleTabs->GetTab(Tab)->IsEnabled())) return;
  if (Painter()->HasPushButtonTabs() && !Designing && Tab == FPressedTab) {
    SetPressedTab(-1);
    SelectTabByClick(Tab, Shift.Contains(ssCtrl));
    if (!Self) return;
  }
  RefreshHotState();
}

bool TgwCustomTabControl::ScrollByWheel(TgwPCNavigatorButton Button, TPoint MousePos) {
  if (FMultiLine || FFirstVisibleTab == -1 || FFirstVisibleTab >= VisibleTabCount()) return false;
  const TPoint P = ScreenToClient(MousePos);
  const TRect Band = FVisibleTabs->GetTab(FFirstVisibleTab)->FullRect();
  const bool Within = IsHorizontalStrip() ? P.Y >= Band.Top && P.Y < Band.Bottom
                                          : P.X >= Band.Left && P.X < Band.Right;
  if (!Within) return false;
  if (FNavigatorButtonStates[Button] != nbsDisabled) ScrollTabs(Button);
  return true;
}

bool TgwCustomTabControl::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  return TgwControl::DoMouseWheelDown(Shift, MousePos) || ScrollByWheel(nbBottomRight, MousePos);
}

bool TgwCustomTabControl::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  return TgwControl::DoMouseWheelUp(Shift, MousePos) || ScrollByWheel(nbTopLeft, MousePos);
}

void TgwCustomTabControl::KeyDown(Word& Key, TShiftState Shift) {
  TWeakRef<TgwCustomTabControl> Self(this);
  TgwControl::KeyDown(Key, Shift);
  if (Self) ProcessNavigationKey(Key, Shift);
}

void TgwCustomTabControl::CMDialogKey(TCMDialogKey& Message) {
  const bool HasFocus =
      Focused() || (HandleAllocated() && GetFocus() && IsChild(Handle(), GetFocus()));
  Word Key = Message.CharCode();
  if (HasFocus && ProcessNavigationKey(Key, KeyboardStateToShiftState())) {
    Message.SetResult(1);
    return;
  }
  DispatchInherited(StaticClass(), Message);
}

void TgwCustomTabControl::CMDialogChar(TCMDialogChar& Message) {
  if (SelectTabByAccelerator(Word(Message.CharCode()))) {
    Message.SetResult(1);
    return;
  }
  DispatchInherited(StaticClass(), Message);
}

void TgwCustomTabControl::CMMouseLeave(TCMMouseLeave& Message) {
  DispatchInherited(StaticClass(), Message);
  RefreshHotState();
}

void TgwCustomTabControl::FireFocusChanged() {
  TgwControl::FireFocusChanged();
  if (IsTearingDown() || FMainTab == -1 || FMainTab >= VisibleTabCount()) return;
  if (FVisibleTabs->GetTab(FMainTab)->HasVisibleRect()) Painter()->RepaintTab(FMainTab, tckFocus);
}

// ---- Painting, sizing and messages ----------------------------------------------------------

void TgwCustomTabControl::Paint() {
  if (IsTearingDown() || !FPainter) return;
  Painter()->SaveClipRegion();
  TryFinally([&] { FPainter->PaintControl(); }, [&] { FPainter->RestoreClipRegion(); });
}

void TgwCustomTabControl::Resize() {
  Relayout();
  Realign();
  if (FOptions.Contains(pcoRedrawOnResize) && FPainter && Painter()->NeedsRedrawOnResize())
    Invalidate();
  TgwControl::Resize();
}

void TgwCustomTabControl::CMEnabledChanged(TMessage& Message) {
  // Disabling moves the focus off a control on it, whose exit may free it.
  TWeakRef<TgwCustomTabControl> Self(this);
  DispatchInherited(StaticClass(), Message);
  if (Self) Invalidate();
}

void TgwCustomTabControl::CMFontChanged(TMessage& Message) {
  TWeakRef<TgwCustomTabControl> Self(this);
  DispatchInherited(StaticClass(), Message);
  if (Self) Relayout();
}

void TgwCustomTabControl::CMParentColorChanged(TMessage& Message) {
  DispatchInherited(StaticClass(), Message);
  Invalidate();
}

void TgwCustomTabControl::CMDesignHitTest(TCMDesignHitTest& Message) {
  const Integer X = Message.XPos(), Y = Message.YPos();
  TgwPCNavigatorButton Button;
  if (Painter()->GetNavigatorButtonAt(X, Y, Button) && FVisibleNavigatorButtons.Contains(Button) &&
      (Button == nbTopLeft || Button == nbBottomRight)) {
    Message.SetResult(1);
    return;
  }
  const Integer Tab = FindVisibleTabAtPoint(X, Y);
  Message.SetResult(Tab != -1 && Tab != FMainTab ? 1 : 0);
}

// ---- Stored page rectangle -------------------------------------------------------------------

TRect TgwCustomTabControl::StoredOrCurrentPageRect() {
  if (!ComponentState().Contains(csLoading)) return CalculatePageAreaRect();
  if (FPageRectRead) return FStoredPageRect;
  return TRect{0, 0, Width(), Height()};
}

void TgwCustomTabControl::AdjustClientRect(TRect& Rect) {
  Rect = StoredOrCurrentPageRect();
}

void TgwCustomTabControl::DefineProperties(TFiler* Filer) {
  TgwControl::DefineProperties(Filer);
  auto* Ancestor = dynamic_cast<TgwCustomTabControl*>(Filer->Ancestor());
  const TRect Own = StoredOrCurrentPageRect();
  const TRect Inherited = Ancestor ? Ancestor->StoredOrCurrentPageRect() : TRect();
  struct TSide {
    const char* Name;
    Integer TRect::*Field;
    bool StoredWithoutAncestor;
  };
  const TSide Sides[] = {{"ClientRectBottom", &TRect::Bottom, Own.Bottom != 0},
                         {"ClientRectLeft", &TRect::Left, Own.Left != 0},
                         {"ClientRectRight", &TRect::Right, true},
                         {"ClientRectTop", &TRect::Top, true}};
  for (const TSide& Side : Sides) {
    const bool HasData =
        Ancestor ? Own.*(Side.Field) != Inherited.*(Side.Field) : Side.StoredWithoutAncestor;
    const bool MarksRead = Side.Field == &TRect::Top;
    Filer->DefineProperty(
        Side.Name,
        [this, Field = Side.Field, MarksRead](TReader& Reader) {
          FStoredPageRect.*Field = Reader.ReadInteger();
          if (MarksRead) FPageRectRead = true;
        },
        [Value = Own.*(Side.Field)](TWriter& Writer) { Writer.WriteInteger(Value); }, HasData);
  }
}

// ---- Published
// -----------------------------------------------------------------------------------

namespace {

// What the tab control and the page control both publish; the page control
// leaves out the tab list, its selection and OnChanging.
template <class T> void PublishTabControl(TClassBuilder<T>& Class, bool AsTabStrip) {
  Class.Property("Focusable", &T::Focusable, &T::SetFocusable).Default(true);
  Class.Property("HideTabs", &T::HideTabs, &T::SetHideTabs).Default(false);
  Class.Property("HotTrack", &T::HotTrack, &T::SetHotTrack).Default(false);
  Class.Property("ImageBorder", &T::ImageBorder, &T::SetImageBorder).Default(0);
  Class.Property("Images", &T::Images, &T::SetImages);
  Class.Property("LookAndFeel", &T::LookAndFeel, &T::SetLookAndFeel);
  Class.Property("MaxRotatedTabWidth", &T::MaxRotatedTabWidth, &T::SetMaxRotatedTabWidth)
      .Default(0);
  Class.Property("MultiLine", &T::MultiLine, &T::SetMultiLine).Default(false);
  if (AsTabStrip) Class.Property("MultiSelect", &T::MultiSelect, &T::SetMultiSelect).Default(false);
  Class.Property("NavigatorPosition", &T::NavigatorPosition, &T::SetNavigatorPosition)
      .Default(npRightTop);
  Class.Property("Options", &T::Options, &T::SetOptions)
      .Default(TgwPCOptions{pcoAlwaysShowGoDialogButton, pcoGradient, pcoGradientClientArea,
                            pcoRedrawOnResize});
  Class.Property("OwnerDraw", &T::OwnerDraw, &T::SetOwnerDraw).Default(false);
  Class.Property("RaggedRight", &T::RaggedRight, &T::SetRaggedRight).Default(false);
  Class.Property("Rotate", &T::Rotate, &T::SetRotate).Default(false);
  Class.Property("ScrollOpposite", &T::ScrollOpposite, &T::SetScrollOpposite).Default(false);
  Class.Property("ShowFrame", &T::ShowFrame, &T::SetShowFrame).Default(false);
  Class.Property("Style", &T::Style, &T::SetStyle).Default(0);
  Class.Property("TabHeight", &T::TabHeight, &T::SetTabHeight).Default(SmallInt(0));
  if (AsTabStrip) Class.Property("TabIndex", &T::TabIndex, &T::SetTabIndex).Default(-1);
  Class.Property("TabPosition", &T::TabPosition, &T::SetTabPosition).Default(tpTop);
  if (AsTabStrip) Class.Property("Tabs", &T::Tabs, &T::SetTabs);
  Class.Property("TabSlants", &T::TabSlants, &T::SetTabSlants);
  Class.Property("TabWidth", &T::TabWidth, &T::SetTabWidth).Default(SmallInt(0));
  Class.Property("OnCanClose", &T::OnCanClose, &T::SetOnCanClose);
  Class.Property("OnChange", &T::OnChange, &T::SetOnChange);
  if (AsTabStrip) Class.Property("OnChanging", &T::OnChanging, &T::SetOnChanging);
  Class.Property("OnDrawTab", &T::OnDrawTab, &T::SetOnDrawTab);
  Class.Property("OnDrawTabEx", &T::OnDrawTabEx, &T::SetOnDrawTabEx);
  Class.Property("OnGetImageIndex", &T::OnGetImageIndex, &T::SetOnGetImageIndex);
}

} // namespace

GW_DEFINE_CLASS(TgwTabControl) {
  PublishTabControl(Class, true);
}

// ---- TgwTabSheet -----------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwTabSheet) {
  Class.Message(CM_TEXTCHANGED, &TgwTabSheet::CMTextChanged);
  Class.Message(CM_ENABLEDCHANGED, &TgwTabSheet::CMEnabledChanged);
  Class.Message(CM_COLORCHANGED, &TgwTabSheet::CMColorChanged);
  Class.Message(CM_PARENTCOLORCHANGED, &TgwTabSheet::CMColorChanged);
  Class.Message(CM_VISIBLECHANGED, &TgwTabSheet::CMVisibleChanged);
  Class.Message(WM_ERASEBKGND, &TgwTabSheet::WMEraseBkgnd);
  Class.Property("Highlighted", &TgwTabSheet::Highlighted, &TgwTabSheet::SetHighlighted)
      .Default(false);
  Class.Property("ImageIndex", &TgwTabSheet::ImageIndex, &TgwTabSheet::SetImageIndex).Default(-1);
  Class.Property("PageIndex", &TgwTabSheet::PageIndex, &TgwTabSheet::SetPageIndex);
  Class.Property("TabVisible", &TgwTabSheet::TabVisible, &TgwTabSheet::SetTabVisible).Default(true);
  Class.Property("OnHide", &TgwTabSheet::OnHide, &TgwTabSheet::SetOnHide);
  Class.Property("OnShow", &TgwTabSheet::OnShow, &TgwTabSheet::SetOnShow);
}

TgwTabSheet::TgwTabSheet(TComponent* AOwner) : TCustomControl(AOwner) {
  SetAlign(alClient);
  SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls, csNoDesignVisible});
  SetVisible(false);
  SetTabStop(false);
}

TgwTabSheet::~TgwTabSheet() {
  BeginDestruction();
  if (FPageControl) FPageControl->RemovePage(this);
}

void TgwTabSheet::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TgwTabSheet::SetPageControl(TgwPageControl* Value) {
  SetParent(Value);
}

void TgwTabSheet::SetParent(TWinControl* AParent) {
  if (AParent && AParent == FPageControl) {
    TCustomControl::SetParent(AParent);
    return;
  }
  auto* NewControl = dynamic_cast<TgwPageControl*>(AParent);
  if (AParent && !NewControl) Abort();
  if (FPageControl) FPageControl->RemovePage(this);
  if (!NewControl) {
    TCustomControl::SetParent(nullptr);
    return;
  }
  NewControl->InsertPage(this);
  if (!NewControl->ComponentState().Contains(csLoading) && !NewControl->ActivePage())
    NewControl->SetActivePage(this);
}

void TgwTabSheet::AttachToPageControl(TgwPageControl* Value) {
  FPageControl = Value;
  TCustomControl::SetParent(Value);
}

void TgwTabSheet::UpdateTab() {
  if (!FPageControl || !FTab || FPageControl->ComponentState().Contains(csLoading)) return;
  TWeakRef<TgwTabSheet> Self(this);
  FTab->SetCaption(Caption());
  FTab->SetEnabled(Enabled());
  FTab->SetImageIndex(FImageIndex);
  FTab->SetHighlighted(FHighlighted);
  FTab->SetVisible(FTabVisible);
  // A hidden tab has handed the selection on already (or kept it, with no
  // visible tab left).
  if (Self && FPageControl && FPageControl->ActivePage() == this && FTabVisible)
    FPageControl->SetTabIndex(FTab->Index());
}

void TgwTabSheet::SetHighlighted(bool Value) {
  if (Value == FHighlighted) return;
  FHighlighted = Value;
  UpdateTab();
}

void TgwTabSheet::SetImageIndex(Integer Value) {
  if (Value == FImageIndex) return;
  FImageIndex = Value;
  UpdateTab();
}

Integer TgwTabSheet::PageIndex() const {
  return FPageControl ? FPageControl->IndexOfPage(this) : -1;
}

void TgwTabSheet::SetPageIndex(Integer Value) {
  if (!FPageControl) return;
  const Integer Last = FPageControl->PageCount() - 1;
  if (Value > Last) throw EListError(Format(LoadResString(&sgwPCInvalidPageIndex), {Value, Last}));
  if (Value < 0) throw EListError(&SListIndexError, {Value});
  const Integer Old = PageIndex();
  if (Old == Value) return;
  auto& Pages = FPageControl->FPages;
  Pages.erase(Pages.begin() + Old);
  Pages.insert(Pages.begin() + Value, this);
  FPageControl->Tabs()->Move(Old, Value);
  UpdateTab();
  FPageControl->SyncTabIndexQuietly();
}

void TgwTabSheet::SetTabVisible(bool Value) {
  if (Value == FTabVisible) return;
  FTabVisible = Value;
  UpdateTab();
  if (Value && FPageControl && FPageControl->PageCount() == 1 && !FPageControl->ActivePage())
    FPageControl->SetActivePage(this);
}

void TgwTabSheet::CMTextChanged(TMessage& Message) {
  DispatchInherited(StaticClass(), Message);
  UpdateTab();
}

void TgwTabSheet::CMEnabledChanged(TMessage& Message) {
  DispatchInherited(StaticClass(), Message);
  UpdateTab();
}

void TgwTabSheet::CMColorChanged(TMessage& Message) {
  DispatchInherited(StaticClass(), Message);
  UpdateTab();
  Invalidate();
}

void TgwTabSheet::CMVisibleChanged(TMessage& Message) {
  TWeakRef<TgwTabSheet> Self(this);
  DispatchInherited(StaticClass(), Message);
  if (!Self || ComponentState().Contains(csDestroying)) return;
  const TNotifyEvent& Event = Visible() ? FOnShow : FOnHide;
  if (!Event) return;
  try {
    Event(this);
  } catch (...) {
    if (Self) Application->HandleException(this);
  }
}

void TgwTabSheet::WMEraseBkgnd(TWMEraseBkgnd& Message) {
  if (!FPageControl || !FPageControl->Painter()) return;
  TgwPCCustomPainter* Painter = FPageControl->Painter();
  if (Painter->IsNative()) {
    Painter->DrawSheetBackground(Message.DC(), this);
    Message.SetResult(1);
    return;
  }
  // The page control's canvas drawn into the sheet's context, moved so that
  // the page background lines up with the one around the sheet.
  TCanvas* Canvas = FPageControl->GwCanvas()->PlatformCanvas();
  Canvas->Lock();
  POINT Origin{};
  OffsetWindowOrgEx(Message.DC(), Left(), Top(), &Origin);
  const HDC Kept = Canvas->Handle();
  TryFinally(
      [&] {
        Canvas->SetHandle(Message.DC());
        Painter->PaintSheetBackground();
      },
      [&] {
        Canvas->SetHandle(Kept);
        SetWindowOrgEx(Message.DC(), Origin.X, Origin.Y, nullptr);
        Canvas->Unlock();
      });
  Message.SetResult(1);
}

// ---- TgwPageControl --------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwPageControl) {
  Class.Message(CM_CONTROLCHANGE, &TgwPageControl::CMControlChange);
  PublishTabControl(Class, false);
  Class.Property("ActivePage", &TgwPageControl::ActivePage, &TgwPageControl::SetActivePage);
  Class.Property("OnPageChanging", &TgwPageControl::OnPageChanging,
                 &TgwPageControl::SetOnPageChanging);
}

TgwPageControl::TgwPageControl(TComponent* AOwner) : TgwCustomTabControl(AOwner) {}

TgwPageControl::~TgwPageControl() {
  BeginDestruction();
}

void TgwPageControl::BeforeDestruction() {
  // The sheets outlive this as children being freed: they forget it first.
  for (TgwTabSheet* Page : FPages) {
    Page->FPageControl = nullptr;
    Page->FTab = nullptr;
  }
  FPages.clear();
  FActivePage = nullptr;
  TgwCustomTabControl::BeforeDestruction();
}

Integer TgwPageControl::IndexOfPage(const TgwTabSheet* Page) const {
  const auto It = std::find(FPages.begin(), FPages.end(), Page);
  return It == FPages.end() ? -1 : Integer(It - FPages.begin());
}

TWinControl* TgwPageControl::GetActivePageControl() const {
  return FActivePage;
}

TWinControl* TgwPageControl::GetPageByIndex(Integer Index) const {
  return Pages(Index);
}

TgwTabSheet* TgwPageControl::FindNextPage(TgwTabSheet* Current, bool GoForward,
                                          bool CheckTabVisible, bool Wrap) const {
  const Integer Count = PageCount();
  if (Count == 0) return nullptr;
  const Integer Start = IndexOfPage(Current);
  const Integer Step = GoForward ? 1 : -1;
  Integer I = Start == -1 ? (GoForward ? 0 : Count - 1) : Start + Step;
  for (Integer Seen = 0; Seen < (Start == -1 ? Count : Count - 1); ++Seen, I += Step) {
    if (I < 0 || I >= Count) {
      if (!Wrap) return nullptr;
      I = I < 0 ? Count - 1 : 0;
    }
    TgwTabSheet* Page = FPages[size_t(I)];
    if (!CheckTabVisible || (Page->TabVisible() && Page->Enabled())) return Page;
  }
  return nullptr;
}

void TgwPageControl::InsertPage(TgwTabSheet* Page) {
  HandleNeeded();
  FInsertingPage = true;
  TryFinally(
      [&] {
        FPages.push_back(Page);
        Page->AttachToPageControl(this);
        Page->FTab = Tabs()->GetTab(Tabs()->Add(Page->Caption()));
        Page->UpdateTab();
      },
      [&] { FInsertingPage = false; });
}

void TgwPageControl::RemovePage(TgwTabSheet* Page) {
  const bool CheckVisible = !ComponentState().Contains(csDesigning);
  const bool WasActive = Page == FActivePage;
  TgwTabSheet* Next = FindNextPage(Page, true, CheckVisible, false);
  if (!Next) Next = FindNextPage(Page, false, CheckVisible, false);
  FPages.erase(FPages.begin() + IndexOfPage(Page));
  if (Page->FTab) Tabs()->Delete(Page->FTab->Index());
  Page->FTab = nullptr;
  ClearSelectionQuietly();
  // Only the active page's leaving moves to another page.
  if (WasActive)
    SetActivePage(Next == Page ? nullptr : Next);
  else
    SyncTabIndexQuietly();
  Page->FPageControl = nullptr;
}

void TgwPageControl::SyncTabIndexQuietly() {
  LockChangeEvents();
  const bool Setting = std::exchange(FSettingActivePage, true);
  TryFinally(
      [&] {
        const Integer Index =
            FActivePage && FActivePage->TabVisible() ? FActivePage->PageIndex() : -1;
        if (Index == TabIndex()) ClearSelectionQuietly();
        SetTabIndex(Index);
      },
      [&] {
        FSettingActivePage = Setting;
        UnlockChangeEvents();
      });
}

void TgwPageControl::SetActivePage(TgwTabSheet* Value) {
  if (FSettingActivePage || (Value && Value->FPageControl != this)) return;
  TWeakRef<TgwPageControl> Self(this);
  ChangeActivePage(Value);
  if (Self && FActivePage == Value) SyncTabIndexQuietly();
}

void TgwPageControl::ChangeActivePage(TgwTabSheet* Page) {
  if (Page == FActivePage) return;
  TWeakRef<TgwPageControl> Self(this);
  TWeakRef<TgwTabSheet> NewPage(Page);
  if (!ChangeEventsLocked() && FOnPageChanging) {
    bool Allow = true;
    FOnPageChanging(this, Page, Allow);
    if (!Self || !Allow || NewPage.Get() != Page) return;
  }
  TCustomForm* Form = GetParentForm(this);
  if (Form && FActivePage && Form->ActiveControl() &&
      FActivePage->ContainsControl(Form->ActiveControl())) {
    Form->SetActiveControl(FActivePage);
    if (!Self) return;
    if (Form->ActiveControl() != FActivePage) {
      SetTabIndex(FActivePage->PageIndex());
      return;
    }
  }
  TWinControl* FocusAfter = nullptr;
  if (Page && Form && Form->ActiveControl() == FActivePage && FActivePage) {
    if (Page->Enabled() && Visible() && Enabled())
      FocusAfter = Parent() && Parent()->CanFocus() ? static_cast<TWinControl*>(Page) : this;
    else
      FocusAfter = this;
  }
  TgwTabSheet* Old = FActivePage;
  TWeakRef<TgwTabSheet> OldPage(Old);
  if (Old) Old->SetVisible(false);
  if (!Self) return;
  if (NewPage) {
    Page->BringToFront();
    Page->SetVisible(true);
    if (!Self) return;
    if (NewPage) Page->Invalidate();
  }
  if (FocusAfter && Form) Form->SetActiveControl(FocusAfter);
  if (!Self) return;
  FActivePage = NewPage.Get();
  TgwCustomTabControl::FireChange();
  if (!Self || !FActivePage) return;
  if (Form && Form->ActiveControl() == FActivePage) FActivePage->SelectFirst();
  if (Self && ComponentState().Contains(csDesigning)) SignalDesignerModified();
}

bool TgwPageControl::CanChange(Integer NewTabIndex) {
  TWeakRef<TgwPageControl> Self(this);
  if (!TgwCustomTabControl::CanChange(NewTabIndex) || !Self) return false;
  if (NewTabIndex == -1 || ChangeEventsLocked() || !FOnPageChanging) return true;
  bool Allow = true;
  FOnPageChanging(this, Pages(NewTabIndex), Allow);
  return Self && Allow;
}

void TgwPageControl::SyncActivePageWithTabIndex() {
  SetActivePage(TabIndex() == -1 ? nullptr : Pages(TabIndex()));
}

void TgwPageControl::FireChange() {
  TWeakRef<TgwPageControl> Self(this);
  LockChangeEvents();
  TryFinally([&] { SyncActivePageWithTabIndex(); },
             [&] {
               if (Self) UnlockChangeEvents();
             });
  if (Self) TgwCustomTabControl::FireChange();
}

void TgwPageControl::CloseActiveTab() {
  delete FActivePage;
}

void TgwPageControl::HandleImagesChange(TObject* Sender) {
  if (FInsertingPage) return;
  for (TgwTabSheet* Page : FPages)
    if (Page->FTab) Page->FTab->SetImageIndex(Page->ImageIndex());
  TgwCustomTabControl::HandleImagesChange(Sender);
}

void TgwPageControl::Relayout() {
  TgwCustomTabControl::Relayout();
  if (FActivePage) FActivePage->Invalidate();
}

void TgwPageControl::Loaded() {
  TgwCustomTabControl::Loaded();
  TWeakRef<TgwPageControl> Self(this);
  for (size_t I = 0; I < FPages.size() && Self; ++I)
    FPages[I]->UpdateTab();
  if (!Self) return;
  SyncTabIndexQuietly();
  if (!ComponentState().Contains(csDesigning) && FActivePage && !FActivePage->Enabled())
    SetActivePage(nullptr);
}

void TgwPageControl::ShowControl(TControl* AControl) {
  if (auto* Page = dynamic_cast<TgwTabSheet*>(AControl); Page && Page->FPageControl == this)
    SetActivePage(Page);
  TgwCustomTabControl::ShowControl(AControl);
}

void TgwPageControl::GetChildren(const TGetChildProc& Proc, TComponent*) {
  for (TgwTabSheet* Page : FPages)
    Proc(Page);
}

void TgwPageControl::SetChildOrder(TComponent* Child, Integer Order) {
  if (auto* Page = dynamic_cast<TgwTabSheet*>(Child); Page && Page->FPageControl == this)
    Page->SetPageIndex(Order);
}

bool TgwPageControl::ShouldFocusOnClickAt(Integer X, Integer Y) const {
  if (!TgwCustomTabControl::ShouldFocusOnClickAt(X, Y)) return false;
  const Integer Tab = const_cast<TgwPageControl*>(this)->FindVisibleTabAtPoint(X, Y);
  return Tab != -1 && Tab == MainTab();
}

void TgwPageControl::RedirectInsertedControl(TControl* Control) {
  if (!ComponentState().Contains(csDesigning) || Is<TgwTabSheet>(Control) || !Parent()) return;
  Control->SetBounds(Control->Left() + Left(), Control->Top() + Top(), Control->Width(),
                     Control->Height());
  Control->SetParent(Parent());
}

void TgwPageControl::CMControlChange(TCMControlChange& Message) {
  DispatchInherited(StaticClass(), Message);
  if (Message.Inserting()) RedirectInsertedControl(Message.Control());
}

// ---- Unit
// ----------------------------------------------------------------------------------------

std::vector<TClass>* gwPCRegisteredControlClasses() {
  return RegisteredControlClasses;
}

bool gwPCHotLightColorAvailable() {
  return HotLightColorAvailable;
}

TUnit gwPCUnit() {
  return {"gwPC",
          [] {
            const TPlatformVersion Version = GetPlatformVersion();
            HotLightColorAvailable = (Version.PlatformId == 1 && Version.Minor != 0) ||
                                     (Version.PlatformId == 2 && Version.Major == 5);
            RegisteredControlClasses = new std::vector<TClass>();
            RegisterClasses({TgwTabControl::StaticClass(), TgwPageControl::StaticClass(),
                             TgwTabSheet::StaticClass()});
          },
          [] {
            UnRegisterClass(TgwTabSheet::StaticClass());
            UnRegisterClass(TgwPageControl::StaticClass());
            UnRegisterClass(TgwTabControl::StaticClass());
            delete std::exchange(RegisteredControlClasses, nullptr);
          }};
}
