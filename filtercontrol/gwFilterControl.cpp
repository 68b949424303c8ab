#include "filtercontrol/gwFilterControl.h"

#include <algorithm>
#include <cerrno>
#include <map>

#include "data/gwDataStrs.h"
#include "data/gwVariants.h"
#include "editors/framework/gwEdit.h"
#include "editors/framework/gwEditDataBinding.h"
#include "editors/framework/gwEditErrors.h"
#include "editors/framework/gwTextEdit.h"
#include "filtercontrol/gwFilterControlStrs.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"

using namespace gwFilterControl;

namespace {

// The first index whose item link is ATarget; -1 when none.
Integer LinkIndexOf(IgwFilterControl* ALink, TObject* ATarget) {
  if (!ALink) return -1;
  for (Integer I = 0, Count = ALink->GetCount(); I < Count; ++I)
    if (ALink->GetItemLink(I) == ATarget) return I;
  return -1;
}

[[noreturn]] void RaiseCantBuild() {
  gwRaiseFilterControlError(gwLoadLocalizedString(&sgwFilterCantBuild));
}

// The properties class an editor class edits with, asked of a throwaway
// editor once per class.
TgwCustomEditPropertiesClass PropertiesClassOfEditor(TClassOf<TgwCustomEdit> AEditClass) {
  static std::map<TClass, TgwCustomEditPropertiesClass> Known;
  auto Found = Known.find(AEditClass);
  if (Found != Known.end()) return Found->second;
  std::unique_ptr<TgwCustomEdit> Edit(AEditClass.Create(nullptr, true));
  return Known[AEditClass] = Edit->PropertiesType();
}

// The trimmed text from Position (1-based) to the next ';', and Position
// moved past it; empty once Position is past the end.
String gwTakeSemicolonToken(const String& Text, Integer& Position) {
  const Integer Found = Pos(";", Text, Position);
  const Integer End = Found > 0 ? Found : Integer(Text.size()) + 1;
  String Token = Trim(Copy(Text, Position, End - Position));
  Position = End + 1;
  return Token;
}

// The editor class the helper edits values with; nil: the item's own kind.
TClassOf<TgwCustomEdit> ValueEditClassOf(TgwFilterEditHelperClass AHelper) {
  auto* TextHelper = dynamic_cast<const TgwFilterTextEditHelper*>(AHelper);
  return TextHelper ? TextHelper->GetValueEditClass() : nullptr;
}

bool IsRangeOperator(TgwFilterControlOperator ACode) {
  return ACode == fcopBetween || ACode == fcopNotBetween;
}

bool IsListOperator(TgwFilterControlOperator ACode) {
  return ACode == fcopInList || ACode == fcopNotInList;
}

} // namespace

// --- Criteria ------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwFilterControlCriteria) {}

TgwFilterControlCriteria::TgwFilterControlCriteria(TgwCustomFilterControl* AControl)
    : FControl(AControl) {
  SetVersion(3);
}

Integer TgwFilterControlCriteria::TargetToID(TObject* Target) {
  IgwFilterControl* Link = FControl->GetLink();
  const Integer Index = LinkIndexOf(Link, Target);
  return Index < 0 ? -1 : Link->GetItemLinkID(Index);
}

String TgwFilterControlCriteria::TargetToName(TObject* Target) {
  IgwFilterControl* Link = FControl->GetLink();
  String Name;
  if (const Integer Index = LinkIndexOf(Link, Target); Index >= 0)
    Link->GetItemLinkName(Index, Name);
  return Name;
}

TObject* TgwFilterControlCriteria::TargetFromID(Integer ID) {
  IgwFilterControl* Link = FControl->GetLink();
  if (!Link) return nullptr;
  for (Integer I = 0, Count = Link->GetCount(); I < Count; ++I)
    if (Link->GetItemLinkID(I) == ID) return Link->GetItemLink(I);
  return nullptr;
}

TObject* TgwFilterControlCriteria::TargetFromName(const String& Name) {
  IgwFilterControl* Link = FControl->GetLink();
  if (!Link) return nullptr;
  for (Integer I = 0, Count = Link->GetCount(); I < Count; ++I) {
    String ItemName;
    Link->GetItemLinkName(I, ItemName);
    if (SameText(ItemName, Name)) return Link->GetItemLink(I);
  }
  return nullptr;
}

TgwFilterCriteriaItemClass TgwFilterControlCriteria::ConditionClass() {
  return TgwFilterCriteriaItemClass(TgwFilterControlCriteriaItem::StaticClass());
}

GW_DEFINE_CLASS(TgwFilterControlCriteriaItem) {}

TgwCustomFilterControl* TgwFilterControlCriteriaItem::Control() const {
  auto* Criteria = dynamic_cast<TgwFilterControlCriteria*>(GetCriteria());
  return Criteria ? Criteria->Control() : nullptr;
}

Integer TgwFilterControlCriteriaItem::LinkIndex() const {
  TgwCustomFilterControl* Owner = Control();
  return Owner ? LinkIndexOf(Owner->GetLink(), GetTarget()) : -1;
}

bool TgwFilterControlCriteriaItem::IsLinkIndexValid(Integer AIndex) const {
  TgwCustomFilterControl* Owner = Control();
  return Owner && Owner->GetLink() && AIndex >= 0 && AIndex < Owner->GetLink()->GetCount();
}

String TgwFilterControlCriteriaItem::ReadFieldCaption() {
  String Caption;
  if (const Integer Index = LinkIndex(); IsLinkIndexValid(Index))
    Control()->GetLink()->GetCaption(Index, Caption);
  return Caption;
}

String TgwFilterControlCriteriaItem::ReadFieldName() {
  String Name;
  if (const Integer Index = LinkIndex(); IsLinkIndexValid(Index))
    Control()->GetLink()->GetFieldName(Index, Name);
  return Name;
}

TgwFilterOperatorClass TgwFilterControlCriteriaItem::ChooseOperatorClass() {
  TgwFilterOperatorClass Result = TgwFilterCriteriaItem::ChooseOperatorClass();
  if (TgwCustomFilterControl* Owner = Control()) Owner->AdjustOperatorClass(this, Result);
  return Result;
}

// --- Rows ----------------------------------------------------------------------------

namespace gwFilterControl {

GW_DEFINE_CLASS(TgwCustomRowViewInfo) {}

TgwCustomRowViewInfo::TgwCustomRowViewInfo(TgwCustomFilterControl* AControl,
                                           TgwGroupViewInfo* AParent)
    : FControl(AControl), FParent(AParent) {
  if (FParent) FParent->FChildren.push_back(this);
}

TgwCustomRowViewInfo::~TgwCustomRowViewInfo() {
  if (!FParent) return;
  auto& Siblings = FParent->FChildren;
  Siblings.erase(std::find(Siblings.begin(), Siblings.end(), this));
}

Integer TgwCustomRowViewInfo::Level() const {
  Integer Result = 0;
  for (const TgwGroupViewInfo* Group = FParent; Group; Group = Group->Parent())
    ++Result;
  return Result;
}

bool TgwCustomRowViewInfo::IsLastChild() const {
  return !FParent || FParent->Children(FParent->ChildCount() - 1) == this;
}

GW_DEFINE_CLASS(TgwGroupViewInfo) {}

TgwGroupViewInfo::TgwGroupViewInfo(TgwCustomFilterControl* AControl,
                                   TgwFilterCriteriaItemList* AList, TgwGroupViewInfo* AParent)
    : TgwCustomRowViewInfo(AControl, AParent) {
  if (!AList) return;
  FJunction = AList->Junction();
  try {
    for (Integer I = 0; I < AList->ChildCount(); ++I) {
      TgwCustomFilterCriteriaItem* Child = AList->ChildAt(I);
      if (auto* List = dynamic_cast<TgwFilterCriteriaItemList*>(Child))
        new TgwGroupViewInfo(AControl, List, this);
      else
        new TgwConditionViewInfo(AControl, As<TgwFilterCriteriaItem>(Child), this);
    }
  } catch (...) {
    DeleteChildren(); // the destructor does not run for a half-made group
    throw;
  }
}

TgwGroupViewInfo::~TgwGroupViewInfo() {
  DeleteChildren();
}

void TgwGroupViewInfo::DeleteChildren() {
  while (!FChildren.empty())
    delete FChildren.back(); // each child leaves the list itself
}

GW_DEFINE_CLASS(TgwConditionViewInfo) {}

TgwConditionViewInfo::TgwConditionViewInfo(TgwCustomFilterControl* AControl,
                                           TgwFilterCriteriaItem* ACondition,
                                           TgwGroupViewInfo* AParent)
    : TgwCustomRowViewInfo(AControl, AParent) {
  if (ACondition)
    ReadCondition(ACondition);
  else
    SetItemIndex(-1);
}

TgwConditionViewInfo::~TgwConditionViewInfo() = default;

void TgwConditionViewInfo::ReadCondition(TgwFilterCriteriaItem* ACondition) {
  IgwFilterControl* Link = Control()->GetLink();
  const Integer Index = LinkIndexOf(Link, ACondition->GetTarget());
  if (!Control()->HasLink() || Index < 0) RaiseCantBuild();
  FItemIndex = Index;
  FItemLink = Link->GetItemLink(Index);
  Link->GetCaption(Index, FItemText);
  FOperator = gwFilterOperatorCodeFor(ACondition->ConditionKind(),
                                      ACondition->IsBlankValue(ACondition->Value()));
  const Variant& Value = ACondition->Value();
  if ((IsRangeOperator(FOperator) || IsListOperator(FOperator)) && VarIsArray(Value)) {
    const String& Caption = ACondition->ValueCaption();
    Integer Position = 1;
    for (Integer I = VarArrayLowBound(Value, 1); I <= VarArrayHighBound(Value, 1); ++I)
      FValues.push_back({VarArrayGet(Value, I), gwTakeSemicolonToken(Caption, Position)});
  } else {
    FValues.push_back({Value, ACondition->ValueCaption()});
  }
  CreateValueProperties();
}

bool TgwConditionViewInfo::HasValues() const {
  return FOperator <= fcopNotLike || IsRangeOperator(FOperator) || IsListOperator(FOperator);
}

String TgwConditionViewInfo::OperatorText() const {
  String Text;
  gwFilterOperatorCaption(FOperator, Text);
  return Text;
}

TgwCustomEditProperties* TgwConditionViewInfo::ItemProperties() const {
  IgwFilterControl* Link = Control()->GetLink();
  if (Control()->HasLink() && FItemIndex >= 0 && FItemIndex < Link->GetCount())
    if (TgwCustomEditProperties* Properties = Link->GetProperties(FItemIndex)) return Properties;
  return Control()->NullValueProperties();
}

void TgwConditionViewInfo::SetItemIndex(Integer Index) {
  if (Index >= 0 && Index == FItemIndex) return;
  if (Index < 0) Index = Control()->DefaultItemIndex();
  IgwFilterControl* Link = Control()->GetLink();
  if (!Control()->HasLink() || Index >= Link->GetCount()) return;
  FItemIndex = Index;
  FItemLink = Link->GetItemLink(Index);
  Link->GetCaption(Index, FItemText);
  CreateValueProperties();
  FOperator = fcopNone;
  if (FAllowedOperators.Contains(fcopLike))
    FOperator = fcopLike;
  else
    for (Integer Code = 0; Code < gwFilterControlOperatorCount; ++Code)
      if (FAllowedOperators.Contains(TgwFilterControlOperator(Code))) {
        FOperator = TgwFilterControlOperator(Code);
        break;
      }
  ShapeValues(false);
  Control()->ValuePropertiesChanging(this);
}

void TgwConditionViewInfo::SetOperator(TgwFilterControlOperator Value) {
  FOperator = Value;
  ShapeValues(true);
}

void TgwConditionViewInfo::CreateValueProperties() {
  FEditData.reset();
  FValueProperties.reset();
  TgwCustomEditProperties* Item = ItemProperties();
  FHelper = gwFilterEditsControllerExists()
                ? gwFilterEditsControllerInstance()->HelperForPropertiesClass(Item->ClassType())
                : nullptr;
  if (!FHelper) FHelper = gwFilterEditHelper<TgwFilterTextEditHelper>();
  const TClassOf<TgwCustomEdit> EditClass = ValueEditClassOf(FHelper);
  FValueProperties.reset(EditClass ? PropertiesClassOfEditor(EditClass).Create(nullptr)
                                   : Item->NewSameKind());
  FHelper->AdjustValueEditProperties(FValueProperties.get(), Item, true);
  FValueType = Control()->HasLink() ? Control()->GetLink()->GetValueType(FItemIndex) : nullptr;
  FAllowedOperators = {};
  FHelper->CollectAllowedOperators(Item, FValueType, true, FAllowedOperators);
  Control()->AdjustAllowedOperators(FAllowedOperators);
}

void TgwConditionViewInfo::ShapeValues(bool AKeep) {
  if (AKeep && HasValues()) {
    if (IsListOperator(FOperator)) return;
    const size_t Wanted = IsRangeOperator(FOperator) ? 2 : 1;
    if (FValues.size() > Wanted) FValues.resize(Wanted);
    while (FValues.size() < Wanted)
      FValues.push_back({});
    return;
  }
  FValues.assign(IsRangeOperator(FOperator) ? 2 : 1, TgwValueInfo{});
}

String TgwConditionViewInfo::ValueCaption(Integer Index, bool AStrict) const {
  const TgwValueInfo& Info = Values(Index);
  const bool Blank =
      VarIsNull(Info.Value) || (AStrict && VarIsStr(Info.Value) && VarToStr(Info.Value).empty());
  return Blank ? gwLoadLocalizedString(&sgwFilterBlankCaption) : Info.ValueText;
}

void TgwConditionViewInfo::WriteCondition(TgwFilterCriteria* ACriteria,
                                          TgwFilterCriteriaItemList* AList) const {
  Variant Value = ValueCount() > 0 ? Values(0).Value : Null();
  String Caption;
  switch (FOperator) {
  case fcopEqual:
  case fcopNotEqual:
    Caption = ValueCaption(0, false);
    break;
  case fcopBlank:
  case fcopNotBlank:
    Value = Null();
    Caption = gwLoadLocalizedString(&sgwFilterBlankCaption);
    break;
  case fcopBetween:
  case fcopNotBetween: {
    const bool Ascending = gwCompareVariants(Values(0).Value, Values(1).Value) < 0;
    const Integer First = Ascending ? 0 : 1;
    Value = gwMakeVariantPair(Values(First).Value, Values(1 - First).Value);
    Caption = ValueCaption(First, false) + ";" + ValueCaption(1 - First, false);
    break;
  }
  case fcopInList:
  case fcopNotInList:
    Value = gwWrapInVariantArray(Values(0).Value);
    Caption = ValueCaption(0, false);
    for (Integer I = 1; I < ValueCount(); ++I) {
      gwAppendToVariantArray(Value, Values(I).Value);
      Caption += ";" + ValueCaption(I, false);
    }
    break;
  default:
    Caption = ValueCount() > 0 ? ValueCaption(0, true) : String();
  }
  ACriteria->AppendCondition(AList, FItemLink, Byte(gwFilterKindOfOperator(FOperator)), Value,
                             Caption);
}

} // namespace gwFilterControl

// --- The control ---------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomFilterControl) {}

TgwCustomFilterControl::TgwCustomFilterControl(TComponent* AOwner)
    : TgwControl(AOwner), FCriteria(CriteriaClass().Create(this)),
      FRoot(std::make_unique<TGroupRow>(this, nullptr, nullptr)),
      FNullValueProperties(std::make_unique<TgwTextEditProperties>(nullptr)) {
  RebuildRowList();
  FocusRow(FRoot.get());
}

TgwCustomFilterControl::~TgwCustomFilterControl() {
  BeginDestruction();
  FRows.clear();
  FRoot.reset();
}

void TgwCustomFilterControl::BeforeDestruction() {
  TgwControl::BeforeDestruction();
}

bool TgwCustomFilterControl::HasLink() const {
  IgwFilterControl* Link = GetLink();
  return Link && Link->GetCount() > 0;
}

void TgwCustomFilterControl::LinkChanged() {
  IgwFilterControl* Link = GetLink();
  TgwFilterCriteria* Source = Link ? Link->GetCriteria() : nullptr;
  if (!Source) {
    Clear();
    return;
  }
  if (Source != FCriteria.get()) FCriteria->AssignCriteria(Source, false);
  try {
    BuildFromCriteria();
  } catch (EgwFilterControlError&) {
    // Rows that miss part of the link's filter must never be applied to it.
    ClearRows();
    FBuildFailed = true;
    throw;
  }
}

TgwFilterControlCriteriaClass TgwCustomFilterControl::CriteriaClass() const {
  return TgwFilterControlCriteriaClass(TgwFilterControlCriteria::StaticClass());
}

std::unique_ptr<TgwCustomFilterControl::TGroupRow>
TgwCustomFilterControl::BuildRows(TgwFilterControlCriteria* ACriteria) {
  return std::make_unique<TGroupRow>(this, ACriteria->Root(), nullptr);
}

void TgwCustomFilterControl::TakeRows(std::unique_ptr<TGroupRow> ARoot) {
  FRows.clear();
  FRoot = std::move(ARoot);
  FBuildFailed = false;
  RebuildRowList();
  FocusRow(FRoot.get());
}

void TgwCustomFilterControl::BuildFromCriteria() {
  BeginUpdate();
  TryFinally([&] { TakeRows(BuildRows(FCriteria.get())); }, [&] { EndUpdate(); });
}

void TgwCustomFilterControl::ApplyRowsToCriteria() {
  if (!IsValid()) return;
  FCriteria->HoldChanges();
  TryFinally(
      [&] {
        FCriteria->DeleteAllItems();
        WriteGroup(FRoot.get(), FCriteria->Root());
      },
      [&] { FCriteria->ReleaseChanges(); });
  FCriteria->PrepareOperators();
}

void TgwCustomFilterControl::WriteGroup(TGroupRow* AGroup, TgwFilterCriteriaItemList* AList) {
  AList->SetJunction(AGroup->Junction());
  for (Integer I = 0; I < AGroup->ChildCount(); ++I) {
    TRow* Child = AGroup->Children(I);
    if (auto* Group = dynamic_cast<TGroupRow*>(Child))
      WriteGroup(Group, AList->AddList(fjAnd));
    else
      static_cast<TConditionRow*>(Child)->WriteCondition(FCriteria.get(), AList);
  }
}

void TgwCustomFilterControl::CheckRowsBuilt() const {
  if (FBuildFailed) RaiseCantBuild();
}

void TgwCustomFilterControl::CheckComplete() {
  for (TRow* Row : FRows)
    if (!Row->IsComplete()) {
      auto* Condition = static_cast<TConditionRow*>(Row);
      FFocused.Row = Row;
      SetFocusPart(Condition->ItemText().empty() ? fhpItem : fhpOperator);
      gwRaiseFilterControlError(gwLoadLocalizedString(&sgwFilterIncompleteCondition));
    }
}

void TgwCustomFilterControl::DoApplyFilter() {
  IgwFilterControl* Link = GetLink();
  TgwFilterCriteria* LinkCriteria = Link ? Link->GetCriteria() : nullptr;
  if (!LinkCriteria) return;
  CheckRowsBuilt();
  CheckComplete();
  ApplyRowsToCriteria();
  const bool Different = LinkCriteria != FCriteria.get();
  TWeakRef<TgwCustomFilterControl> Self(this);
  TWeakRef<TgwFilterCriteria> Target(LinkCriteria);
  LinkCriteria->HoldChanges();
  TryFinally(
      [&] {
        if (Different) LinkCriteria->AssignItems(FCriteria.get(), false);
        if (FOnApplyFilter.Assigned()) FOnApplyFilter(this);
      },
      [&] {
        if (Target) Target->ReleaseChanges();
        if (!Self) return;
        if (Different && Target) FCriteria->AssignCriteria(Target.Get(), false);
        BuildFromCriteria();
      });
}

void TgwCustomFilterControl::Clear() {
  BeginUpdate();
  TryFinally(
      [&] {
        ClearRows();
        FCriteria->DeleteAllItems();
        FBuildFailed = false;
      },
      [&] { EndUpdate(); });
}

void TgwCustomFilterControl::ClearRows() {
  FRoot->DeleteChildren();
  FRoot->SetJunction(fjAnd);
  RebuildRowList();
  FocusRow(FRoot.get());
}

bool TgwCustomFilterControl::IsValid() const {
  return std::all_of(FRows.begin(), FRows.end(), [](TRow* Row) { return Row->IsComplete(); });
}

String TgwCustomFilterControl::FilterCaption() {
  ApplyRowsToCriteria();
  return FCriteria->ComposeCaptionText();
}

String TgwCustomFilterControl::FilterText() {
  ApplyRowsToCriteria();
  return FCriteria->ComposeFilterText();
}

Integer TgwCustomFilterControl::RowIndex(const TRow* ARow) const {
  auto Found = std::find(FRows.begin(), FRows.end(), ARow);
  return Found == FRows.end() ? -1 : Integer(Found - FRows.begin());
}

void TgwCustomFilterControl::RebuildRowList() {
  FRows.clear();
  FRows.push_back(FRoot.get());
  AddRowsOf(FRoot.get());
}

void TgwCustomFilterControl::AddRowsOf(TGroupRow* AGroup) {
  for (Integer I = 0; I < AGroup->ChildCount(); ++I) {
    TRow* Child = AGroup->Children(I);
    FRows.push_back(Child);
    if (auto* Group = dynamic_cast<TGroupRow*>(Child)) AddRowsOf(Group);
  }
}

TgwCustomFilterControl::TGroupRow* TgwCustomFilterControl::GroupOf(TRow* ARow) const {
  if (auto* Group = dynamic_cast<TGroupRow*>(ARow)) return Group;
  return ARow->Parent();
}

void TgwCustomFilterControl::AddCondition(TRow* ARow) {
  if (!HasLink()) return;
  auto* Row = new TConditionRow(this, nullptr, GroupOf(ARow ? ARow : FRows.back()));
  RebuildRowList();
  FocusRow(Row);
  LayoutChanged();
}

void TgwCustomFilterControl::AddGroup() {
  if (!HasLink()) return;
  auto* Group = new TGroupRow(this, nullptr, GroupOf(FFocused.Row));
  RebuildRowList();
  AddCondition(Group);
}

void TgwCustomFilterControl::AddValue() {
  auto* Row = dynamic_cast<TConditionRow*>(FFocused.Row);
  if (!HasLink() || !Row) return;
  Row->AddValue();
  SetFocusPart(fhpValue, Row->ValueCount() - 1);
}

void TgwCustomFilterControl::RemoveFocused() {
  auto* Row = dynamic_cast<TConditionRow*>(FFocused.Row);
  if (Row && FFocused.HitPart == fhpValue && IsListOperator(Row->Operator()) &&
      Row->ValueCount() > 1)
    RemoveValue();
  else
    RemoveRow();
}

void TgwCustomFilterControl::RemoveValue() {
  auto* Row = dynamic_cast<TConditionRow*>(FFocused.Row);
  if (!HasLink() || !Row || FFocused.ValueIndex < 0 || FFocused.ValueIndex >= Row->ValueCount())
    return;
  Row->DeleteValue(FFocused.ValueIndex);
  if (FFocused.ValueIndex > 0) --FFocused.ValueIndex;
  LayoutChanged();
}

void TgwCustomFilterControl::RemoveRow() {
  if (!HasLink() || FFocused.Row == FRoot.get()) return;
  TRow* Row = FFocused.Row;
  while (Row->Parent() != FRoot.get() && Row->Parent()->ChildCount() == 1)
    Row = Row->Parent();
  FocusRow(FRows.at(size_t(RowIndex(Row) - 1)));
  delete Row;
  RebuildRowList();
  LayoutChanged();
}

void TgwCustomFilterControl::FocusRow(TRow* ARow) {
  FFocused.Row = ARow;
  FFocused.HitPart = dynamic_cast<TGroupRow*>(ARow) ? fhpBoolOperator : fhpItem;
  FFocused.ValueIndex = -1;
}

void TgwCustomFilterControl::SetFocusPart(TgwFilterControlHitPart APart, Integer AValueIndex) {
  FFocused.HitPart = APart;
  auto* Row = dynamic_cast<TConditionRow*>(FFocused.Row);
  if (Row && AValueIndex >= 0 && AValueIndex < Row->ValueCount()) FFocused.ValueIndex = AValueIndex;
  LayoutChanged();
}

void TgwCustomFilterControl::ValuePropertiesChanging(TConditionRow*) {}

void TgwCustomFilterControl::LoadFromStream(TStream* AStream) {
  if (!HasLink()) RaiseCantBuild();
  std::unique_ptr<TgwFilterControlCriteria> Fresh(CriteriaClass().Create(this));
  Fresh->AssignCriteria(FCriteria.get(), false); // the settings
  Fresh->ReadCriteria(AStream);
  std::unique_ptr<TGroupRow> Rows = BuildRows(Fresh.get());
  BeginUpdate();
  TryFinally(
      [&] {
        std::swap(FCriteria, Fresh);
        TakeRows(std::move(Rows));
      },
      [&] { EndUpdate(); });
}

void TgwCustomFilterControl::SaveToStream(TStream* AStream) {
  CheckRowsBuilt();
  CheckComplete();
  ApplyRowsToCriteria();
  FCriteria->StoreToStream(AStream);
}

void TgwCustomFilterControl::LoadFromFile(const String& AFileName) {
  TFileStream Stream(AFileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(&Stream);
}

void TgwCustomFilterControl::SaveToFile(const String& AFileName) {
  TMemoryStream Bytes;
  SaveToStream(&Bytes);
  const String Temporary = AFileName + ".saving";
  try {
    TFileStream File(Temporary, fmCreate);
    File.WriteBuffer(Bytes.Memory(), Integer(Bytes.Size()));
  } catch (...) {
    DeleteFile(Temporary);
    throw;
  }
  if (!RenameFile(Temporary, AFileName)) {
    const Integer Error = errno;
    DeleteFile(Temporary);
    throw EFCreateError(&SFCreateError, {AFileName, SysErrorMessage(Error)});
  }
}

void TgwCustomFilterControl::AdjustAllowedOperators(TgwFilterControlOperators& AOperators) const {
  if (FCriteria->SupportedLike()) return;
  AOperators.Exclude(fcopLike);
  AOperators.Exclude(fcopNotLike);
}

Integer TgwCustomFilterControl::DefaultItemIndex() const {
  IgwFilterControl* Link = GetLink();
  if (!FSortItems || !Link || Link->GetCount() == 0) return 0;
  Integer Best = 0;
  String BestCaption;
  Link->GetCaption(0, BestCaption);
  for (Integer I = 1, Count = Link->GetCount(); I < Count; ++I) {
    String Caption;
    Link->GetCaption(I, Caption);
    if (AnsiCompareText(Caption, BestCaption) < 0) {
      Best = I;
      BestCaption = Caption;
    }
  }
  return Best;
}

void TgwCustomFilterControl::EndUpdate() {
  --FLockCount;
  LayoutChanged();
}

// --- The published control ------------------------------------------------------------

GW_DEFINE_CLASS(TgwFilterControl) {
  using T = TgwFilterControl;
  Class.Property("LinkComponent", &T::LinkComponent, &T::SetLinkComponent);
}

IgwFilterControl* TgwFilterControl::GetLink() const {
  IgwFilterControl* Link = nullptr;
  if (FLinkComponent) Supports(FLinkComponent, Link);
  return Link;
}

void TgwFilterControl::SetLinkComponent(TComponent* Value) {
  if (Value && !Supports<IgwFilterControl>(Value)) Value = nullptr;
  if (Value == FLinkComponent) {
    if (!Value) Clear();
    return;
  }
  if (FLinkComponent) FLinkComponent->RemoveFreeNotification(this);
  FLinkComponent = Value;
  if (FLinkComponent) FLinkComponent->FreeNotification(this);
  LinkChanged();
}

void TgwFilterControl::Notification(TComponent* AComponent, TOperation Operation) {
  TgwCustomFilterControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FLinkComponent) SetLinkComponent(nullptr);
}
