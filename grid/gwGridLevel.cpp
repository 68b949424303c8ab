#include "grid/gwGridLevel.h"

#include <algorithm>

#include "data/gwDataController.h"
#include "data/gwDataRelations.h"
#include "grid/gwGrid.h"
#include "grid/gwGridCustomView.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Menus.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/rtl/Finally.h"

// --- Options --------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridLevelOptions) {
  Class
      .Property("DetailFrameColor", &TgwGridLevelOptions::DetailFrameColor,
                &TgwGridLevelOptions::SetDetailFrameColor)
      .Default(clDefault)
      .Type(ColorTypeInfo());
  Class
      .Property("DetailFrameWidth", &TgwGridLevelOptions::DetailFrameWidth,
                &TgwGridLevelOptions::SetDetailFrameWidth)
      .Default(1);
  Class
      .Property("DetailTabsPosition", &TgwGridLevelOptions::DetailTabsPosition,
                &TgwGridLevelOptions::SetDetailTabsPosition)
      .Default(dtpNone);
  Class
      .Property("TabsForEmptyDetails", &TgwGridLevelOptions::TabsForEmptyDetails,
                &TgwGridLevelOptions::SetTabsForEmptyDetails)
      .Default(true);
}

GW_DEFINE_CLASS(TgwGridRootLevelOptions) {}

void TgwGridLevelOptions::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwGridLevelOptions*>(Source);
  if (!Other) {
    TPersistent::Assign(Source);
    return;
  }
  SetDetailFrameColor(Other->FDetailFrameColor);
  SetDetailFrameWidth(Other->FDetailFrameWidth);
  SetDetailTabsPosition(Other->FDetailTabsPosition);
  SetTabsForEmptyDetails(Other->FTabsForEmptyDetails);
}

TPersistent* TgwGridLevelOptions::GetOwner() const {
  return FLevel;
}

void TgwGridLevelOptions::Changed(bool Size) {
  FLevel->Changed(Size);
}

void TgwGridLevelOptions::SetDetailFrameColor(TColor Value) {
  if (Value == FDetailFrameColor) return;
  FDetailFrameColor = Value;
  Changed(false);
}

TColor TgwGridLevelOptions::EffectiveDetailFrameColor() const {
  if (FDetailFrameColor != clDefault) return FDetailFrameColor;
  TgwCustomGrid* Grid = FLevel->Control();
  return (Grid ? Grid->CurrentPainter() : gwPainterClass<TgwStandardLookAndFeelPainter>())
      ->DetailFrameColor();
}

void TgwGridLevelOptions::SetDetailFrameWidth(Integer Value) {
  Value = std::max<Integer>(Value, 0);
  if (Value == FDetailFrameWidth) return;
  FDetailFrameWidth = Value;
  Changed(true);
}

void TgwGridLevelOptions::SetDetailTabsPosition(TgwGridDetailTabsPosition Value) {
  if (Value == FDetailTabsPosition) return;
  FDetailTabsPosition = Value;
  Changed(true);
}

void TgwGridLevelOptions::SetTabsForEmptyDetails(bool Value) {
  if (Value == FTabsForEmptyDetails) return;
  FTabsForEmptyDetails = Value;
  Changed(true);
}

// --- Styles ---------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridLevelStyles) {
  Class.Property("Tab", &TgwGridLevelStyles::Tab, &TgwGridLevelStyles::SetTab);
  Class.Property("TabsBackground", &TgwGridLevelStyles::TabsBackground,
                 &TgwGridLevelStyles::SetTabsBackground);
  Class.Property("OnGetOwnTabStyle", &TgwGridLevelStyles::OnGetOwnTabStyle,
                 &TgwGridLevelStyles::SetOnGetOwnTabStyle);
  Class.Property("OnGetTabStyle", &TgwGridLevelStyles::OnGetTabStyle,
                 &TgwGridLevelStyles::SetOnGetTabStyle);
}

TgwGridLevelStyles::TgwGridLevelStyles(TgwGridLevel* ALevel) : TgwStyles(ALevel), FLevel(ALevel) {}

void TgwGridLevelStyles::Assign(TPersistent* Source) {
  TgwStyles::Assign(Source);
  if (auto* Other = dynamic_cast<TgwGridLevelStyles*>(Source)) {
    SetTab(Other->Tab());
    SetTabsBackground(Other->TabsBackground());
    FOnGetOwnTabStyle = Other->FOnGetOwnTabStyle;
    FOnGetTabStyle = Other->FOnGetTabStyle;
  }
}

void TgwGridLevelStyles::DefaultViewParamsFor(Integer Index, TObject* AData,
                                              TgwViewParams& AParams) {
  TgwStyles::DefaultViewParamsFor(Index, AData, AParams);
  TgwCustomGrid* Grid = FLevel->Control();
  if (Grid) AParams.Font = Grid->Font();
  const TgwLookAndFeelPainterClass Painter =
      Grid ? Grid->CurrentPainter() : gwPainterClass<TgwStandardLookAndFeelPainter>();
  if (Index == TabIndex) {
    AParams.Color = Painter->TabColor();
    AParams.TextColor = Painter->TabTextColor();
  } else if (Index == TabsBackgroundIndex) {
    AParams.Color = clDefault;
  }
}

void TgwGridLevelStyles::DoGetOwnTabStyle(TgwCustomGridRecord* AMasterRecord,
                                          TgwCustomStyle*& AStyle) {
  if (FOnGetOwnTabStyle.Assigned()) FOnGetOwnTabStyle(FLevel, AMasterRecord, AStyle);
}

void TgwGridLevelStyles::GetTabParams(TgwCustomGridRecord* AMasterRecord, TgwGridLevel* ATabLevel,
                                      TgwViewParams& AParams) {
  TgwCustomStyle* Style = nullptr;
  if (FOnGetTabStyle.Assigned()) FOnGetTabStyle(FLevel, ATabLevel, Style);
  ATabLevel->Styles()->DoGetOwnTabStyle(AMasterRecord, Style);
  ResolveViewParams(TabIndex, nullptr, Style, AParams);
}

void TgwGridLevelStyles::StyleIndexChanged(Integer Index) {
  TgwStyles::StyleIndexChanged(Index);
  FLevel->Changed(true);
}

// --- The level ------------------------------------------------------------------------------

namespace {
bool HotkeysStripped = true;
} // namespace

bool gwGridLevelHotkeysStripped() {
  return HotkeysStripped;
}

void gwSetGridLevelHotkeysStripped(bool Value) {
  HotkeysStripped = Value;
}

GW_DEFINE_CLASS(TgwGridLevel) {
  Class.Property("Caption", &TgwGridLevel::Caption, &TgwGridLevel::SetCaption);
  Class.Property("GridView", &TgwGridLevel::GridView, &TgwGridLevel::SetGridView);
  Class.Property("ImageIndex", &TgwGridLevel::ImageIndex, &TgwGridLevel::SetImageIndex).Default(-1);
  Class
      .Property("MaxDetailHeight", &TgwGridLevel::MaxDetailHeight,
                &TgwGridLevel::SetMaxDetailHeight)
      .Default(0);
  Class.Property("Options", &TgwGridLevel::Options, &TgwGridLevel::SetOptions);
  Class.Property("Styles", &TgwGridLevel::Styles, &TgwGridLevel::SetStyles);
  Class.Property("Visible", &TgwGridLevel::Visible, &TgwGridLevel::SetVisible).Default(true);
  Class.Property("OnGetGridView", &TgwGridLevel::OnGetGridView, &TgwGridLevel::SetOnGetGridView);
}

GW_DEFINE_CLASS(TgwGridRootLevel) {}

TgwGridLevel::TgwGridLevel(TComponent* AOwner) : TgwComponent(AOwner) {
  MakeParts();
}

TgwGridLevel::~TgwGridLevel() {
  BeginDestruction();
}

void TgwGridLevel::MakeParts() {
  FStyles.reset(StylesClass().Create(this));
  FOptions.reset(OptionsClass().Create(this));
}

void TgwGridLevel::BeforeDestruction() {
  FItems.Clear();
  SetGridView(nullptr);
  if (FParent) FParent->RemoveChild(this);
  TgwComponent::BeforeDestruction();
}

template <class TBody> void TgwGridLevel::InGridChanges(TBody Body) {
  TgwCustomGrid* Grid = FControl;
  if (!Grid) {
    Body();
    return;
  }
  Grid->SuspendChanges();
  TryFinally(Body, [&] { Grid->ResumeChanges(); });
}

void TgwGridLevel::SetCaption(const String& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  Changed(true);
}

void TgwGridLevel::SetImageIndex(Integer Value) {
  Value = std::max<Integer>(Value, -1);
  if (Value == FImageIndex) return;
  FImageIndex = Value;
  Changed(true);
}

void TgwGridLevel::SetMaxDetailHeight(Integer Value) {
  Value = std::max<Integer>(Value, 0);
  if (Value == FMaxDetailHeight) return;
  FMaxDetailHeight = Value;
  Changed(true);
}

void TgwGridLevel::SetGridView(TgwCustomGridView* Value) {
  if (Value == FGridView) return;
  if (Value && Value->Level() && Value->Level() != this) Value->Level()->SetGridView(nullptr);
  TgwCustomGridView* Old = FGridView;
  if (Old) {
    Old->LockUpdate();
    TryFinally(
        [&] {
          for (TgwGridLevel* Child : FItems)
            Child->FreeDataRelation();
          AttachViewData(false);
        },
        [&] { Old->AbandonUpdate(); });
    Old->ClearLevel();
  }
  FGridView = Value;
  if (Value && FControl) Value->AssignOwnerControl(FControl);
  if (FParent) FParent->RebuildVisibleItems();
  if (Value) {
    Value->LockUpdate();
    TryFinally(
        [&] {
          Value->SetLevel(this);
          if (FVisible) AttachViewData(true);
          for (TgwGridLevel* Child : FItems)
            Child->MakeDataRelation();
          Changed(false);
        },
        [&] { Value->UnlockUpdate(); });
  }
  TgwCustomGrid* Grid = FControl;
  if (!Grid) return;
  if (Value) {
    if ((!Old && !Grid->FocusedView()) || (Old && Old->IsFocusedView())) Value->SetFocused(true);
  } else if (Old) {
    Old->SetFocused(false);
  }
}

void TgwGridLevel::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  if (Value && FGridView) AttachViewData(true);
  if (FParent) FParent->VisibleChildChanged(this);
  if (!Value) Deactivate();
  if (Value && FControl && !FControl->ActiveLevel()) Activate();
  Changed(true);
  if (FControl) FControl->ValidateFocusedView();
  if (!Value && FGridView) AttachViewData(false);
}

void TgwGridLevel::AttachViewData(bool Attach) {
  if (!FGridView || IsRoot()) return;
  TgwCustomDataController* Data = FGridView->DataController();
  Data->AttachAsPattern(Attach ? DataRelation() : nullptr, !IsTop());
}

void TgwGridLevel::MakeDataRelation() {
  FreeDataRelation();
  if (!FParent || !FParent->FGridView) return;
  FDataRelation.Reset(FParent->FGridView->DataController()->GetRelations()->AddRelationFor(this));
  if (FGridView && FVisible) AttachViewData(true);
}

void TgwGridLevel::FreeDataRelation() {
  TgwCustomDataRelation* Relation = FDataRelation.Get();
  FDataRelation.Reset();
  delete Relation;
}

Integer TgwGridLevel::Index() const {
  return FParent ? FParent->FItems.IndexOf(this) : -1;
}

bool TgwGridLevel::IsRoot() const {
  return FControl && FControl->RootLevel() == this;
}

bool TgwGridLevel::IsTop() const {
  return FParent && FParent->IsRoot();
}

bool TgwGridLevel::IsActive() const {
  return FControl && FControl->ActiveLevel() == this;
}

bool TgwGridLevel::IsShownInTree() const {
  if (IsRoot()) return true;
  if (!FVisible || !FParent) return false;
  if (IsTop() && !IsActive()) return false;
  return FParent->IsShownInTree();
}

bool TgwGridLevel::IsVisibleInChain() const {
  for (const TgwGridLevel* Level = this; Level; Level = Level->FParent)
    if (!Level->FVisible) return false;
  return true;
}

void TgwGridLevel::Activate() {
  if (IsTop() && FControl) FControl->SetActiveLevel(this);
}

void TgwGridLevel::Deactivate() {
  if (IsActive()) FControl->DeactivateLevel();
}

void TgwGridLevel::RebuildVisibleItems() {
  FVisibleItems.clear();
  for (TgwGridLevel* Child : FItems)
    if (Child->FVisible) FVisibleItems.push_back(Child);
}

void TgwGridLevel::VisibleChildChanged(TgwGridLevel* AChild) {
  const Integer OldCount = VisibleCount();
  RebuildVisibleItems();
  if (FGridView) FGridView->VisibleDetailLevelsChanged(AChild, OldCount, VisibleCount());
}

void TgwGridLevel::SetControl(TgwCustomGrid* Value) {
  FControl = Value;
  if (FGridView && Value) FGridView->AssignOwnerControl(Value);
  for (TgwGridLevel* Child : FItems)
    Child->SetControl(Value);
}

void TgwGridLevel::AddChild(TgwGridLevel* AChild) {
  if (AChild->FParent) AChild->FParent->RemoveChild(AChild);
  InGridChanges([&] {
    FItems.Add(AChild);
    AChild->FParent = this;
    AChild->SetControl(FControl);
    RebuildVisibleItems();
    AChild->MakeDataRelation();
    if (IsRoot() && !FControl->ActiveLevel() && !FControl->ComponentState().Contains(csLoading))
      FControl->SetActiveLevel(nullptr);
    Changed(true);
  });
}

void TgwGridLevel::RemoveChild(TgwGridLevel* AChild) {
  if (AChild->FParent != this) return;
  InGridChanges([&] {
    FItems.Extract(AChild);
    RebuildVisibleItems();
    AChild->FParent = nullptr;
    AChild->FreeDataRelation();
    AChild->Deactivate();
    Changed(true);
  });
}

void TgwGridLevel::MoveChild(TgwGridLevel* AChild, Integer AIndex) {
  const Integer From = FItems.IndexOf(AChild);
  if (From < 0) return;
  const Integer To = std::clamp<Integer>(AIndex, 0, Count() - 1);
  InGridChanges([&] {
    FItems.Move(From, To);
    RebuildVisibleItems();
    if (FGridView && AChild->DataRelation())
      FGridView->DataController()->GetRelations()->MoveRelation(
          AChild->DataRelation()->IndexInList(), To);
    Changed(true);
  });
}

TgwGridLevel* TgwGridLevel::AddNewChild() {
  auto* Child = LevelClass().Create(Owner());
  AddChild(Child);
  return Child;
}

TComponent* TgwGridLevel::GetParentComponent() const {
  if (IsTop()) return FControl;
  return FParent;
}

void TgwGridLevel::SetParentComponent(TComponent* Value) {
  if (auto* Grid = dynamic_cast<TgwCustomGrid*>(Value))
    Grid->RootLevel()->AddChild(this);
  else if (auto* Level = dynamic_cast<TgwGridLevel*>(Value))
    Level->AddChild(this);
}

void TgwGridLevel::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  TgwComponent::GetChildren(Proc, Root);
  for (TgwGridLevel* Child : FItems)
    if (Child->Owner() == Root) Proc(Child);
}

void TgwGridLevel::SetChildOrder(TComponent* Child, Integer Order) {
  if (auto* Level = dynamic_cast<TgwGridLevel*>(Child)) MoveChild(Level, Order);
}

void TgwGridLevel::Changed(bool Size) {
  if (!FControl) return;
  if (Size)
    FControl->PostGridSizeChange();
  else
    FControl->PostGridLayoutChange();
}

void TgwGridLevel::CheckDetailHeight(Integer& Height) const {
  Height = std::max<Integer>(Height, 0);
  if (FMaxDetailHeight != 0 && Height > FMaxDetailHeight) Height = FMaxDetailHeight;
}

String TgwGridLevel::DisplayCaption() const {
  return HotkeysStripped ? StripHotkey(FCaption) : FCaption;
}

TgwGridLevelClass TgwGridLevel::LevelClass() const {
  return TgwGridLevel::StaticClass();
}

TgwGridLevelOptionsClass TgwGridLevel::OptionsClass() const {
  return TgwGridLevelOptions::StaticClass();
}

TgwGridLevelStylesClass TgwGridLevel::StylesClass() const {
  return TgwGridLevelStyles::StaticClass();
}

// The master records arrive with the views' records: until then the event
// is asked with none.
TgwCustomGridView* TgwGridLevel::CreateDetailView(TgwCustomDataRelation* Relation,
                                                  Integer MasterRecordIndex) {
  TgwCustomGridView* Candidate = FGridView;
  if (FOnGetGridView.Assigned()) FOnGetGridView(this, nullptr, Candidate);
  if (!Candidate || !FVisible || !FControl) return nullptr;
  TgwCustomGridView* Clone = Candidate->CreateCloneFor(FControl);
  TgwCustomGridView* Structure = FGridView ? FGridView : Candidate;
  Clone->LockUpdate();
  TryFinally(
      [&] {
        Clone->FAssigningPattern = true;
        TryFinally([&] { Clone->Assign(Candidate); }, [&] { Clone->FAssigningPattern = false; });
        Clone->DataController()->GetRelations()->CopyRelations(
            Structure->DataController()->GetRelations());
        Clone->DataController()->SetMasterRelation(Relation, MasterRecordIndex);
        Clone->SetLevel(this);
      },
      [&] { Clone->AbandonUpdate(); });
  Candidate->AddClone(Clone);
  return Clone;
}

// --- Root level -----------------------------------------------------------------------------

TgwGridRootLevel::TgwGridRootLevel(TComponent* AOwner) : TgwGridLevel(AOwner) {
  MakeParts();
}

TgwGridLevelOptionsClass TgwGridRootLevel::OptionsClass() const {
  return TgwGridRootLevelOptions::StaticClass();
}
