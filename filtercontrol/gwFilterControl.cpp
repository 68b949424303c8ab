#include "filtercontrol/gwFilterControl.h"

#include <algorithm>
#include <cerrno>
#include <map>

#include "core/gwCanvas.h"
#include "core/gwGeometry.h"
#include "data/gwDataStorage.h"
#include "data/gwDataStrs.h"
#include "data/gwVariants.h"
#include "editors/framework/gwDropDownEdit.h"
#include "editors/framework/gwEdit.h"
#include "editors/framework/gwEditButtons.h"
#include "editors/framework/gwEditDataBinding.h"
#include "editors/framework/gwEditErrors.h"
#include "editors/framework/gwEditStyles.h"
#include "editors/framework/gwEditViewData.h"
#include "editors/framework/gwEditViewInfo.h"
#include "editors/framework/gwInplaceEditList.h"
#include "editors/framework/gwTextEdit.h"
#include "filtercontrol/gwFilterControlStrs.h"
#include "platform/classes/StringLists.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Menus.h"
#include "platform/controls/Screen.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"
#include "platform/windows/WinApi.h"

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

bool IsRangeOperator(TgwFilterControlOperator ACode) {
  return ACode == fcopBetween || ACode == fcopNotBetween;
}

bool IsListOperator(TgwFilterControlOperator ACode) {
  return ACode == fcopInList || ACode == fcopNotInList;
}

// A range holds its two ends, a list at least one value (a plain value is a
// list of one): rows with any other count could neither show nor write it.
bool HoldsValueCountOfOperator(TgwFilterControlOperator ACode, const Variant& AValue) {
  const bool Range = IsRangeOperator(ACode);
  if (!Range && !IsListOperator(ACode)) return true;
  if (!VarIsArray(AValue)) return !Range;
  const Integer Count = VarArrayHighBound(AValue, 1) - VarArrayLowBound(AValue, 1) + 1;
  return Range ? Count == 2 : Count > 0;
}

} // namespace

TClassOf<TgwCustomEdit> gwFilterValueEditClass(TgwFilterEditHelperClass AHelper) {
  auto* TextHelper = dynamic_cast<const TgwFilterTextEditHelper*>(AHelper);
  return TextHelper ? TextHelper->GetValueEditClass() : nullptr;
}

void gwReadFilterEditValue(TgwCustomEdit* AEdit, Variant& AValue, String& AText) {
  AValue = AEdit->EditValue();
  auto* Text = dynamic_cast<TgwCustomTextEdit*>(AEdit);
  AText = Text ? Text->Text() : VarToStr(AValue);
}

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
  if (FParent) FParent->FChildren.Add(this);
}

TgwCustomRowViewInfo::~TgwCustomRowViewInfo() {
  if (FParent) FParent->FChildren.Extract(this);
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
  FOperator = gwFilterOperatorCodeFor(TgwFilterOperatorKind(ACondition->ConditionKind()),
                                      ACondition->IsBlankValue(ACondition->Value()));
  const Variant& Value = ACondition->Value();
  if (!HoldsValueCountOfOperator(FOperator, Value)) RaiseCantBuild();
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
}

void TgwConditionViewInfo::SetOperator(TgwFilterControlOperator Value) {
  FOperator = Value;
  ShapeValues(true);
}

void TgwConditionViewInfo::CreateValueProperties() {
  if (FValueProperties) Control()->ValuePropertiesChanging(this);
  FEditData.reset();
  FValueProperties.reset();
  TgwCustomEditProperties* Item = ItemProperties();
  FHelper = gwFilterEditsControllerExists()
                ? gwFilterEditsControllerInstance()->HelperForPropertiesClass(Item->ClassType())
                : nullptr;
  if (!FHelper) FHelper = gwFilterEditHelper<TgwFilterTextEditHelper>();
  const TClassOf<TgwCustomEdit> EditClass = gwFilterValueEditClass(FHelper);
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

// --- Row layout ----------------------------------------------------------------------

String TgwCustomRowViewInfo::ButtonCaption() const {
  return FParent ? String("...") : gwLoadLocalizedString(&sgwFilterRootButtonCaption);
}

TgwButtonState TgwCustomRowViewInfo::PartButtonState(TgwFilterControlViewInfo* AViewInfo,
                                                     TgwFilterControlHitPart APart) const {
  if (!AViewInfo->Enabled()) return gwbsDisabled;
  const TgwFilterControlHitTestInfo& Focused = FControl->FocusedInfo();
  if (Focused.Row == this && Focused.HitPart == APart) return gwbsDefault;
  const TgwFilterControlHitTestInfo& Hot = FControl->HotInfo();
  if (FControl->CanHotTrack() && Hot.Row == this && Hot.HitPart == APart) return gwbsHot;
  return gwbsNormal;
}

void TgwCustomRowViewInfo::CalculateRowLayout(TgwFilterControlViewInfo* AViewInfo,
                                              const TRect& ARect) {
  FRowRect = ARect;
  FIndent = Level() * ARect.Height();
  const String Caption = ButtonCaption();
  const Integer Width =
      FParent ? AViewInfo->TextSize(FControl->Font(), "0").cx * Integer(Caption.size())
              : AViewInfo->TextSize(FControl->Font(), Caption + "00").cx;
  FButtonRect = AViewInfo->CentredIn(ARect, ARect.Left + FIndent + 4, {Width, ARect.Height() - 4});
  FButtonState = PartButtonState(AViewInfo, fhpRowButton);
}

Integer TgwCustomRowViewInfo::MeasureRowWidth(TgwFilterControlViewInfo*) const {
  return FButtonRect.Width() + FIndent + 5;
}

void TgwCustomRowViewInfo::LocateHitPart(const TPoint& APoint,
                                         TgwFilterControlHitTestInfo& AInfo) const {
  if (gwRectHoldsPoint(FButtonRect, APoint)) AInfo.HitPart = fhpRowButton;
}

String TgwGroupViewInfo::JunctionCaption(TgwFilterJunction AJunction) {
  static constexpr PResStringRec Captions[] = {&sgwFilterJunctionAnd, &sgwFilterJunctionOr,
                                               &sgwFilterJunctionNotAnd, &sgwFilterJunctionNotOr};
  return gwLoadLocalizedString(Captions[AJunction]);
}

String TgwGroupViewInfo::Caption() const {
  return gwLoadLocalizedString(Parent() ? &sgwFilterGroupCaption : &sgwFilterRootCaption);
}

void TgwGroupViewInfo::CalculateRowLayout(TgwFilterControlViewInfo* AViewInfo, const TRect& ARect) {
  TgwCustomRowViewInfo::CalculateRowLayout(AViewInfo, ARect);
  const TSize Junction = AViewInfo->TextSize(Control()->FontBoolOperator(), JunctionText());
  FJunctionRect =
      AViewInfo->CentredIn(ARect, ButtonRect().Right + 8, {Junction.cx + 2, Junction.cy + 2});
  const TSize Text = AViewInfo->TextSize(Control()->Font(), Caption());
  FCaptionRect = AViewInfo->CentredIn(ARect, FJunctionRect.Right + 8, {Text.cx + 2, Text.cy + 2});
}

Integer TgwGroupViewInfo::MeasureRowWidth(TgwFilterControlViewInfo* AViewInfo) const {
  return TgwCustomRowViewInfo::MeasureRowWidth(AViewInfo) + FJunctionRect.Width() +
         FCaptionRect.Width() + 16;
}

void TgwGroupViewInfo::LocateHitPart(const TPoint& APoint,
                                     TgwFilterControlHitTestInfo& AInfo) const {
  TgwCustomRowViewInfo::LocateHitPart(APoint, AInfo);
  if (AInfo.HitPart == fhpNone && gwRectHoldsPoint(FJunctionRect, APoint))
    AInfo.HitPart = fhpBoolOperator;
}

String TgwConditionViewInfo::ValueSeparator() const {
  if (IsRangeOperator(FOperator)) return gwLoadLocalizedString(&sgwFilterAndCaption);
  return IsListOperator(FOperator) ? ", " : "";
}

void TgwConditionViewInfo::CalculateRowLayout(TgwFilterControlViewInfo* AViewInfo,
                                              const TRect& ARect) {
  TgwCustomRowViewInfo::CalculateRowLayout(AViewInfo, ARect);
  const TSize Item = AViewInfo->TextSize(Control()->FontItem(), FItemText);
  FItemRect = AViewInfo->CentredIn(ARect, ButtonRect().Right + 8, {Item.cx + 2, Item.cy + 2});
  const TSize Operator = AViewInfo->TextSize(Control()->FontCondition(), OperatorText());
  FOperatorRect =
      AViewInfo->CentredIn(ARect, FItemRect.Right + 8, {Operator.cx + 2, Operator.cy + 2});
  FAddValueRect = {};
  if (HasValues())
    CalculateValuesLayout(AViewInfo);
  else
    for (TgwValueInfo& Value : FValues) {
      Value.Rect = {};
      Value.ViewInfo.reset();
    }
}

void TgwConditionViewInfo::CalculateValuesLayout(TgwFilterControlViewInfo* AViewInfo) {
  TFont* Font = Control()->FontValue();
  Integer X = FOperatorRect.Right + 8;
  if (IsListOperator(FOperator)) X += AViewInfo->TextSize(Font, "(").cx;
  const bool Joined = IsRangeOperator(FOperator) || IsListOperator(FOperator);
  const Integer Separator = AViewInfo->TextSize(Font, ValueSeparator()).cx;
  for (Integer I = 0; I < ValueCount(); ++I) {
    CalculateValueLayout(AViewInfo, I, X);
    X += Values(I).Rect.Width() + (Joined ? Separator + 8 : 4);
  }
  if (!IsListOperator(FOperator) || FValues.empty()) return;
  const Integer Left = FValues.back().Rect.Right + AViewInfo->TextSize(Font, ")0").cx;
  FAddValueRect = AViewInfo->CentredIn(
      RowRect(), Left, {AViewInfo->TextSize(Font, "000").cx, RowRect().Height() - 4});
  FAddValueState = PartButtonState(AViewInfo, fhpAddValue);
}

bool TgwConditionViewInfo::IsValueActive(Integer AIndex) const {
  TgwCustomFilterControl* Owner = Control();
  if (!Owner->CanHotTrack()) return false;
  const TgwFilterControlHitTestInfo& Hot = Owner->HotInfo();
  const TgwFilterControlHitTestInfo& Focused = Owner->FocusedInfo();
  return (Hot.Row == this && Hot.HitPart == fhpValue && Hot.ValueIndex == AIndex) ||
         (Owner->HasFocusWithin() && Focused.Row == this && Focused.HitPart == fhpValue &&
          Focused.ValueIndex == AIndex);
}

void TgwConditionViewInfo::CalculateValueLayout(TgwFilterControlViewInfo* AViewInfo, Integer AIndex,
                                                Integer AX) {
  TgwCustomFilterControl* Owner = Control();
  TgwValueInfo& Info = Values(AIndex);
  const bool IsNull = VarIsNull(Info.Value);
  TgwCustomEditProperties* Properties =
      IsNull ? Owner->NullValueProperties() : FValueProperties.get();
  const Variant Display = IsNull                          ? Variant(Owner->NullString())
                          : FHelper->IsValueShownAsText() ? Variant(Info.ValueText)
                                                          : Info.Value;
  const bool Active = IsValueActive(AIndex);
  TgwCustomEditStyle* Style = Owner->ValueStyle();
  Style->SetTextColor(AViewInfo->Enabled() ? Owner->FontValue()->Color() : clBtnShadow);
  Style->SetButtonTransparency(Active ? ebtNone : ebtHideInactive);
  Style->SetColor(Active ? clWindow : Owner->Color());
  TgwCanvas* Canvas = Owner->MeasureCanvas();
  Properties->LockChangeNotify(true);
  TryFinally(
      [&] {
        TSize Size;
        Properties->MeasureValueSize(Canvas, Style, true, Display, {}, Size);
        if (Active) Size.cx = std::max(Size.cx, AViewInfo->MinValueWidth());
        Info.Rect = AViewInfo->CentredIn(RowRect(), AX, Size);
        const std::unique_ptr<TgwCustomEditViewData> Data(Properties->BuildViewData(Style, true));
        Data->SetEnabled(AViewInfo->Enabled());
        Info.ViewInfo.reset(Properties->ViewInfoType().Create());
        gwPlaceViewInfoAt(Data.get(), Canvas, Info.Rect, {-1, -1}, gwmbNone, {},
                          Info.ViewInfo.get(), false);
        Data->AfterLayOut(Canvas, Display, Info.ViewInfo.get());
      },
      [&] { Properties->LockChangeNotify(false); });
}

Integer TgwConditionViewInfo::MeasureRowWidth(TgwFilterControlViewInfo* AViewInfo) const {
  Integer ValuesWidth = 0;
  if (IsListOperator(FOperator))
    ValuesWidth = FAddValueRect.Right - FOperatorRect.Right;
  else if (IsRangeOperator(FOperator) && !FValues.empty())
    ValuesWidth = FValues.back().Rect.Right - FOperatorRect.Right;
  else if (HasValues() && !FValues.empty())
    ValuesWidth = FValues.back().Rect.Width();
  return TgwCustomRowViewInfo::MeasureRowWidth(AViewInfo) + FItemRect.Width() +
         FOperatorRect.Width() + ValuesWidth + 16;
}

void TgwConditionViewInfo::LocateHitPart(const TPoint& APoint,
                                         TgwFilterControlHitTestInfo& AInfo) const {
  TgwCustomRowViewInfo::LocateHitPart(APoint, AInfo);
  if (AInfo.HitPart != fhpNone) return;
  if (gwRectHoldsPoint(FItemRect, APoint))
    AInfo.HitPart = fhpItem;
  else if (gwRectHoldsPoint(FOperatorRect, APoint))
    AInfo.HitPart = fhpOperator;
  else if (gwRectHoldsPoint(FAddValueRect, APoint))
    AInfo.HitPart = fhpAddValue;
  else
    for (Integer I = 0; I < ValueCount(); ++I)
      if (gwRectHoldsPoint(Values(I).Rect, APoint)) {
        AInfo.HitPart = fhpValue;
        AInfo.ValueIndex = I;
        return;
      }
}

} // namespace gwFilterControl

// --- View info -------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwFilterControlViewInfo) {}

TgwFilterControlViewInfo::TgwFilterControlViewInfo(TgwCustomFilterControl* AControl)
    : FControl(AControl) {}

TgwFilterControlViewInfo::~TgwFilterControlViewInfo() = default;

TSize TgwFilterControlViewInfo::TextSize(TFont* AFont, const String& AText) const {
  TgwCanvas* Canvas = FControl->MeasureCanvas();
  Canvas->AssignFont(AFont);
  return Canvas->MeasureText(AText);
}

TRect TgwFilterControlViewInfo::CentredIn(const TRect& ARow, Integer AX, TSize ASize) {
  return Bounds(AX, ARow.Top + (ARow.Height() - ASize.cy) / 2, ASize.cx, ASize.cy);
}

void TgwFilterControlViewInfo::Calculate() {
  TgwCanvas* Canvas = FControl->MeasureCanvas();
  FEnabled = FControl->HasLink() && FControl->Enabled();
  FRowHeight = TextSize(FControl->Font(), "Qq").cy;
  FMinValueWidth = 12 * TextSize(FControl->Font(), "0").cx;
  for (Integer I = 0; I < 3; ++I)
    FRowHeight = std::max(FRowHeight, Canvas->FontLineHeight(FControl->PartFont(I)));
  TSize ValueSize;
  FControl->NullValueProperties()->MeasureValueSize(Canvas, FControl->ValueStyle(), true,
                                                    Variant(String("Yy")), {}, ValueSize);
  FRowHeight = std::max(FRowHeight, ValueSize.cy) * 3 / 2;

  TRect Inner;
  FControl->InnerClientBounds(Inner);
  TRect Row = Bounds(Inner.Left - FControl->LeftPos(), Inner.Top - FControl->TopRow() * FRowHeight,
                     Inner.Width() + FControl->LeftPos(), FRowHeight);
  FMaxRowWidth = 0;
  for (Integer I = 0; I < FControl->RowCount(); ++I) {
    gwFilterControl::TgwCustomRowViewInfo* Each = FControl->Rows(I);
    Each->CalculateRowLayout(this, Row);
    FMaxRowWidth = std::max(FMaxRowWidth, Each->MeasureRowWidth(this));
    Row = gwShiftRect(Row, 0, FRowHeight);
  }
  const Integer Indent = FControl->Rows(FControl->RowCount() - 1)->Indent();
  const Integer Width =
      TextSize(FControl->Font(), gwLoadLocalizedString(&sgwFilterAddConditionCaption) + "00").cx;
  FAddConditionRect = CentredIn(Row, Row.Left + Indent + 4, {Width, FRowHeight - 4});
  FMaxRowWidth = std::max(FMaxRowWidth, Width + Indent + 4);
  RefreshAddConditionState();
  CalculateFocusRect();
}

void TgwFilterControlViewInfo::RefreshAddConditionState() {
  if (!FEnabled)
    FAddConditionState = gwbsDisabled;
  else if (FControl->FocusedInfo().HitPart == fhpAddCondition)
    FAddConditionState = gwbsDefault;
  else if (FControl->CanHotTrack() && FControl->HotInfo().HitPart == fhpAddCondition)
    FAddConditionState = gwbsHot;
  else
    FAddConditionState = gwbsNormal;
}

void TgwFilterControlViewInfo::CalculateFocusRect() {
  const TgwFilterControlHitTestInfo& Focused = FControl->FocusedInfo();
  FFocusRect = {};
  if (!FControl->HasLink()) {
    FControl->InnerClientBounds(FFocusRect);
    FFocusRect = gwGrowRect(FFocusRect, -2, -2);
    return;
  }
  auto* Group = dynamic_cast<gwFilterControl::TgwGroupViewInfo*>(Focused.Row);
  auto* Condition = dynamic_cast<gwFilterControl::TgwConditionViewInfo*>(Focused.Row);
  TRect Part;
  if (Focused.HitPart == fhpBoolOperator && Group)
    Part = Group->JunctionRect();
  else if (Focused.HitPart == fhpItem && Condition)
    Part = Condition->ItemRect();
  else if (Focused.HitPart == fhpOperator && Condition)
    Part = Condition->OperatorRect();
  else if (Focused.HitPart == fhpValue && Condition && Focused.ValueIndex >= 0 &&
           Focused.ValueIndex < Condition->ValueCount())
    Part = Condition->Values(Focused.ValueIndex).Rect;
  else
    return;
  FFocusRect = gwGrowRect(Part, 1, 1);
}

void TgwFilterControlViewInfo::HitTest(TShiftState AShift, const TPoint& APoint,
                                       TgwFilterControlHitTestInfo& AInfo) const {
  AInfo = {fhpNone, APoint, AShift,
           FControl->FocusedRow() ? FControl->FocusedRow() : FControl->Root(), -1};
  TRect Inner;
  FControl->InnerClientBounds(Inner);
  if (!gwRectHoldsPoint(Inner, APoint)) return;
  if (gwRectHoldsPoint(FAddConditionRect, APoint)) {
    AInfo.HitPart = fhpAddCondition;
    return;
  }
  for (Integer I = FControl->TopRow(); I < FControl->RowCount(); ++I) {
    gwFilterControl::TgwCustomRowViewInfo* Row = FControl->Rows(I);
    if (!gwRectHoldsPoint(Row->RowRect(), APoint)) continue;
    AInfo.Row = Row;
    Row->LocateHitPart(APoint, AInfo);
    return;
  }
}

void TgwFilterControlViewInfo::PaintText(TgwCanvas* ACanvas, Integer AX, Integer AY,
                                         const String& AText, TFont* AFont) {
  TCanvas* Canvas = ACanvas->PlatformCanvas();
  Canvas->Font()->Assign(AFont);
  Canvas->Brush()->SetStyle(bsClear);
  if (FControl->Enabled()) {
    Canvas->TextOut(AX, AY, AText);
    return;
  }
  Canvas->Font()->SetColor(clBtnHighlight);
  Canvas->TextOut(AX + 1, AY + 1, AText);
  Canvas->Font()->SetColor(clBtnShadow);
  Canvas->TextOut(AX, AY, AText);
}

void TgwFilterControlViewInfo::PaintButton(TgwCanvas* ACanvas, const TRect& ARect,
                                           const String& ACaption, TgwButtonState AState) {
  ACanvas->AssignFont(FControl->Font());
  FControl->CurrentPainter()->PaintPushButton(ACanvas, ARect, ACaption, AState);
}

void TgwFilterControlViewInfo::Paint(TgwCanvas* ACanvas) {
  TRect Inner;
  FControl->InnerClientBounds(Inner);
  ACanvas->FillArea(Inner, FControl->Color());
  for (Integer I = FControl->TopRow(); I < FControl->RowCount(); ++I) {
    gwFilterControl::TgwCustomRowViewInfo* Row = FControl->Rows(I);
    if (ACanvas->IsAreaVisible(Row->RowRect())) PaintRow(ACanvas, Row);
    if (Row->RowRect().Top > Inner.Bottom) break;
  }
  PaintButton(ACanvas, FAddConditionRect, gwLoadLocalizedString(&sgwFilterAddConditionCaption),
              FAddConditionState);
  if (!gwRectHasNoArea(FFocusRect) && FControl->HasFocusWithin())
    ACanvas->PaintFocusRect(FFocusRect);
}

void TgwFilterControlViewInfo::PaintRow(TgwCanvas* ACanvas,
                                        gwFilterControl::TgwCustomRowViewInfo* ARow) {
  ACanvas->FillArea(ARow->RowRect(), FControl->Color());
  PaintButton(ACanvas, ARow->ButtonRect(), ARow->ButtonCaption(), ARow->ButtonState());
  if (auto* Group = dynamic_cast<gwFilterControl::TgwGroupViewInfo*>(ARow))
    PaintGroup(ACanvas, Group);
  else
    PaintCondition(ACanvas, static_cast<gwFilterControl::TgwConditionViewInfo*>(ARow));
  if (FControl->ShowLevelLines() && ARow->Level() > 0) PaintLevelLines(ACanvas, ARow);
}

void TgwFilterControlViewInfo::PaintGroup(TgwCanvas* ACanvas,
                                          gwFilterControl::TgwGroupViewInfo* ARow) {
  const TRect& Caption = ARow->CaptionRect();
  PaintText(ACanvas, Caption.Left, Caption.Top + 1, ARow->Caption(), FControl->Font());
  const TRect& Junction = ARow->JunctionRect();
  PaintText(ACanvas, Junction.Left + 1, Junction.Top + 1, ARow->JunctionText(),
            FControl->FontBoolOperator());
}

void TgwFilterControlViewInfo::PaintCondition(TgwCanvas* ACanvas,
                                              gwFilterControl::TgwConditionViewInfo* ARow) {
  const TRect& Item = ARow->ItemRect();
  PaintText(ACanvas, Item.Left + 1, Item.Top + 1, ARow->ItemText(), FControl->FontItem());
  const TRect& Operator = ARow->OperatorRect();
  PaintText(ACanvas, Operator.Left + 1, Operator.Top + 1, ARow->OperatorText(),
            FControl->FontCondition());
  if (!ARow->HasValues()) return;
  const TgwFilterControlOperator Code = ARow->Operator();
  const bool IsList = IsListOperator(Code);
  // The range's "and" is measured in the value font but drawn in the
  // operator's, as the two have the same width by default.
  TFont* SeparatorFont = IsList ? FControl->FontValue() : FControl->FontCondition();
  const Integer SeparatorGap = IsList ? 2 : 4;
  for (Integer I = 0; I < ARow->ValueCount(); ++I) {
    const gwFilterControl::TgwValueInfo& Value = ARow->Values(I);
    if (Value.ViewInfo) Value.ViewInfo->PaintOn(ACanvas);
    if (I + 1 < ARow->ValueCount() && (IsList || IsRangeOperator(Code)))
      PaintText(ACanvas, Value.Rect.Right + SeparatorGap, Value.Rect.Top + 1,
                ARow->ValueSeparator(), SeparatorFont);
  }
  if (!IsList || ARow->ValueCount() == 0) return;
  PaintText(ACanvas, Operator.Right + 4, Operator.Top, "(", FControl->FontValue());
  const TRect& Last = ARow->Values(ARow->ValueCount() - 1).Rect;
  PaintText(ACanvas, Last.Right + 3, Last.Top + 1, ")", FControl->FontValue());
  PaintButton(ACanvas, ARow->AddValueRect(), "+", ARow->AddValueState());
}

void TgwFilterControlViewInfo::PaintLevelLines(TgwCanvas* ACanvas,
                                               gwFilterControl::TgwCustomRowViewInfo* ARow) {
  // Dots where x and y have the same parity, as an 8 x 8 pattern brush draws them.
  const auto Dotted = [&](const TRect& R) {
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      for (Integer X = R.Left; X < R.Right; ++X)
        ACanvas->PutPixel(X, Y, (X - Y) % 2 == 0 ? cl3DDkShadow : FControl->Color());
  };
  const TRect& Row = ARow->RowRect();
  const Integer Half = FRowHeight / 2;
  const Integer Middle = ARow->ButtonRect().Width() / 2;
  const Integer X0 = ARow->Parent()->ButtonRect().Left + Middle;
  Dotted(Bounds(X0, Row.Top, 1, Half));
  if (!ARow->IsLastChild()) Dotted(Bounds(X0, Row.Top + Half, 1, Half + 1));
  Dotted({X0, Row.Top + Half, ARow->ButtonRect().Left - 3, Row.Top + Half + 1});
  for (gwFilterControl::TgwGroupViewInfo* Ancestor = ARow->Parent(); Ancestor->Parent();
       Ancestor = Ancestor->Parent())
    if (!Ancestor->IsLastChild())
      Dotted(Bounds(Ancestor->Parent()->ButtonRect().Left + Middle, Row.Top, 1, Row.Height()));
}

// --- The control ---------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomFilterControl) {
  Class.Implements<IgwFormatControllerListener>();
  Class.Message(CM_ENABLEDCHANGED, &TgwCustomFilterControl::CMEnabledChanged);
}

namespace {

struct TPartFontDefault {
  TColor Color;
  bool Underlined;
};
constexpr TPartFontDefault PartFontDefaults[] = {
    {clRed, true}, {clGreen, true}, {clMaroon, true}, {clBlue, false}};

TFontStyles DefaultPartFontStyle(Integer AIndex) {
  return PartFontDefaults[AIndex].Underlined ? TFontStyles{fsUnderline} : TFontStyles{};
}

} // namespace

TgwCustomFilterControl::TgwCustomFilterControl(TComponent* AOwner)
    : TgwControl(AOwner), FCriteria(CriteriaClass().Create(this)),
      FRoot(std::make_unique<TGroupRow>(this, nullptr, nullptr)),
      FNullString(gwLoadLocalizedString(&sgwFilterNullString)),
      FNullValueProperties(std::make_unique<TgwTextEditProperties>(nullptr)) {
  for (Integer I = 0; I < Integer(FPartFonts.size()); ++I) {
    auto& Font = FPartFonts[size_t(I)];
    Font = std::make_unique<TFont>();
    Font->Assign(this->Font());
    Font->SetColor(PartFontDefaults[I].Color);
    Font->SetStyle(DefaultPartFontStyle(I));
    Font->SetOnChange(TNotifyEvent(this, &TgwCustomFilterControl::PartFontChanged));
  }
  FValueStyle = std::make_unique<TgwCustomEditStyle>(nullptr, true, nullptr, gwcsNormal);
  FValueStyle->SetFont(FontValue());
  FValueStyle->SetButtonTransparency(ebtHideUnselected);
  FViewInfo = std::make_unique<TgwFilterControlViewInfo>(this);
  RebuildRowList();
  FocusRow(FRoot.get());
  SetBorderStyle(gwcbsDefault);
  SetParentColor(false);
  SetColor(clBtnFace);
  SetBounds(Left(), Top(), 300, 200);
  SetWantTabs(false);
  CreateRowMenu();
  CreateListEditor();
  FInplaceEditList = std::make_unique<TgwInplaceEditList>();
  gwFormatControllerInstance()->AddFormatListener(this);
}

TgwCustomFilterControl::~TgwCustomFilterControl() {
  BeginDestruction();
  FRows.clear();
  FRoot.reset();
  FViewInfo.reset();
}

void TgwCustomFilterControl::BeforeDestruction() {
  // The focus leaves the control as a whole first, so that no exit reaches
  // it while it goes (a handler could free it a second time) and its
  // editors leave quietly.
  if (TCustomForm* Form = GetParentForm(this)) Form->DefocusControl(this, true);
  // The list editor is the control's own, not one of the children that go
  // with their parent; the value editor goes with them, and its list
  // forgets it.
  if (FListEditor) FListEditor->SetParent(nullptr);
  FValueEditor = nullptr;
  gwFormatControllerInstance()->RemoveFormatListener(this);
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
  FHot = {};
  FRoot = std::move(ARoot);
  FBuildFailed = false;
  RebuildRowList();
  FocusRow(FRoot.get());
  FTopRow = 0;
  FLeftPos = 0;
}

void TgwCustomFilterControl::BuildFromCriteria() {
  BeginUpdate();
  TryFinally([&] { TakeRows(BuildRows(FCriteria.get())); }, [&] { EndUpdate(); });
}

void TgwCustomFilterControl::ApplyRowsToCriteria() {
  HideValueEditor(true);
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
  HideValueEditor(false);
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
  FHot = {};
  FRoot->DeleteChildren();
  FRoot->SetJunction(fjAnd);
  RebuildRowList();
  FocusRow(FRoot.get());
  FTopRow = 0;
  FLeftPos = 0;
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
  // Forgotten before a new row can take a removed one's place.
  if (RowIndex(FListRow) < 0) FListRow = nullptr;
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
  // The area below the new row comes into view first, then its item.
  FFocused.Row = Row;
  SetFocusPart(fhpAddCondition);
  SetFocusPart(fhpItem);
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
  FFocused.HitPart = fhpValue;
  FFocused.ValueIndex = Row->ValueCount() - 1;
  if (HandleAllocated()) {
    FViewInfo->Calculate();
    TRect Inner;
    InnerClientBounds(Inner);
    FLeftPos = std::max(0, FViewInfo->MaxRowWidth() - Inner.Right + 2);
  }
  LayoutChanged();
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
  MakeFocusedVisible();
}

void TgwCustomFilterControl::RemoveRow() {
  if (!HasLink() || FFocused.Row == FRoot.get()) return;
  TRow* Row = FFocused.Row;
  while (Row->Parent() != FRoot.get() && Row->Parent()->ChildCount() == 1)
    Row = Row->Parent();
  FocusRow(FRows.at(size_t(RowIndex(Row) - 1)));
  FHot = {};
  delete Row;
  RebuildRowList();
  MakeFocusedVisible();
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
  MakeFocusedVisible();
}

void TgwCustomFilterControl::ValuePropertiesChanging(TConditionRow* ARow) {
  if (FValueEditor && FValueEditor->Properties() && FFocused.Row == ARow) HideValueEditor(false);
  if (FInplaceEditList && ARow->ValueProperties())
    FInplaceEditList->DropEditor(ARow->ValueProperties());
}

void TgwCustomFilterControl::LoadFromStream(TStream* AStream) {
  if (!HasLink()) RaiseCantBuild();
  std::unique_ptr<TgwFilterControlCriteria> Fresh(CriteriaClass().Create(this));
  Fresh->AssignCriteria(FCriteria.get(), false); // the settings
  Fresh->ReadCriteria(AStream);
  std::unique_ptr<TGroupRow> Rows = BuildRows(Fresh.get());
  BeginUpdate();
  TryFinally(
      [&] {
        HideValueEditor(false);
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

// --- Look, layout and scrolling ---------------------------------------------------------

void TgwCustomFilterControl::SetPartFont(Integer AIndex, TFont* Value) {
  PartFont(AIndex)->Assign(Value);
}

bool TgwCustomFilterControl::IsPartFontStored(Integer AIndex) const {
  const TFont* Part = PartFont(AIndex);
  return !SameText(Part->Name(), Font()->Name()) || Part->Height() != Font()->Height() ||
         Part->Charset() != Font()->Charset() || Part->Color() != PartFontDefaults[AIndex].Color ||
         Part->Style() != DefaultPartFontStyle(AIndex);
}

void TgwCustomFilterControl::PartFontChanged(TObject*) {
  LayoutChanged();
}

void TgwCustomFilterControl::SetHotTrackOnUnfocused(bool Value) {
  if (FHotTrackOnUnfocused == Value) return;
  FHotTrackOnUnfocused = Value;
  LayoutChanged();
}

void TgwCustomFilterControl::SetNullString(const String& Value) {
  if (FNullString == Value) return;
  FNullString = Value;
  LayoutChanged();
}

bool TgwCustomFilterControl::IsNullStringStored() const {
  return FNullString != gwLoadLocalizedString(&sgwFilterNullString);
}

void TgwCustomFilterControl::SetShowLevelLines(bool Value) {
  FShowLevelLines = Value;
  Invalidate();
}

void TgwCustomFilterControl::SetWantTabs(bool Value) {
  FWantTabs = Value;
  TgwKeyGroups Keys{kgAllKeys, kgArrows, kgChars};
  if (Value) Keys.Include(kgTab);
  SetWantedKeys(Keys);
}

bool TgwCustomFilterControl::HasFocusWithin() const {
  return Focused();
}

bool TgwCustomFilterControl::CanHotTrack() const {
  return Enabled() && (FHotTrackOnUnfocused || HasFocusWithin()) && HasLink();
}

void TgwCustomFilterControl::SetTopRow(Integer Value) {
  const Integer Visible = FViewInfo->RowHeight() > 0 ? ClientHeight() / FViewInfo->RowHeight() : 0;
  Value = std::max(0, std::min(Value, RowCount() - Visible + 1));
  if (Value == FTopRow) return;
  FTopRow = Value;
  LayoutChanged();
}

void TgwCustomFilterControl::SetLeftPos(Integer Value) {
  Value = std::max(0, std::min(Value, FViewInfo->MaxRowWidth() - ClientWidth() + 1));
  if (Value == FLeftPos) return;
  FLeftPos = Value;
  LayoutChanged();
}

void TgwCustomFilterControl::LayoutChanged() {
  if (FLockCount > 0 || ComponentState().Contains(csDestroying) ||
      ComponentState().Contains(csLoading) || !HandleAllocated() ||
      (FListEditor && FListEditor->PopupOpen()))
    return;
  ++FLockCount;
  TryFinally([&] { UpdateLayout(); }, [&] { --FLockCount; });
}

void TgwCustomFilterControl::UpdateLayout() {
  FViewInfo->Calculate();
  TRect Inner;
  InnerClientBounds(Inner);
  const Integer RowHeight = FViewInfo->RowHeight();
  while (FTopRow > 0 && Inner.Bottom - FViewInfo->AddConditionRect().Bottom >= RowHeight + 2) {
    --FTopRow;
    FViewInfo->Calculate();
  }
  const Integer Spare = Inner.Right + FLeftPos - FViewInfo->MaxRowWidth() - 2;
  if (FLeftPos > 0 && Spare > 0) {
    FLeftPos = std::max(0, FLeftPos - Spare);
    FViewInfo->Calculate();
  }
  RecalculateScrollBars();
  Invalidate();
}

void TgwCustomFilterControl::SupplyScrollBarParams() {
  const Integer RowHeight = FViewInfo->RowHeight();
  if (RowHeight == 0) return;
  DefineScrollBarRange(sbVertical, 0, RowCount() - 1, 1, ClientHeight() / RowHeight - 1, FTopRow,
                       true, true);
  DefineScrollBarRange(sbHorizontal, 0, FViewInfo->MaxRowWidth(), 1, ClientWidth(), FLeftPos, true,
                       true);
}

void TgwCustomFilterControl::ScrollContent(TScrollBarKind Kind, TScrollCode Code,
                                           Integer& Position) {
  const bool Vertical = Kind == sbVertical;
  const Integer RowHeight = std::max(1, FViewInfo->RowHeight());
  const Integer Line = Vertical ? 1 : 8;
  const Integer Page = Vertical ? ClientHeight() / RowHeight - 1 : ClientWidth();
  Integer Target = Vertical ? FTopRow : FLeftPos;
  switch (Code) {
  case scLineUp:
    Target -= Line;
    break;
  case scLineDown:
    Target += Line;
    break;
  case scPageUp:
    Target -= Page;
    break;
  case scPageDown:
    Target += Page;
    break;
  case scTrack:
    Target = Position;
    break;
  default:
    break;
  }
  if (Vertical)
    SetTopRow(Target);
  else
    SetLeftPos(Target);
  Position = Vertical ? FTopRow : FLeftPos;
}

void TgwCustomFilterControl::CreateWnd() {
  TgwControl::CreateWnd();
  LayoutChanged();
}

void TgwCustomFilterControl::Paint() {
  TgwControl::Paint();
  FViewInfo->Paint(GwCanvas());
}

void TgwCustomFilterControl::InvalidateRow(TRow* ARow) {
  if (ARow && RowIndex(ARow) >= 0) RepaintRect(ARow->RowRect(), false);
}

void TgwCustomFilterControl::UpdateHotPart(const TgwFilterControlHitTestInfo& APrevious) {
  const auto HasHotLook = [](TgwFilterControlHitPart Part) {
    return Part == fhpRowButton || Part == fhpValue || Part == fhpAddCondition ||
           Part == fhpAddValue;
  };
  if (!HasHotLook(APrevious.HitPart) && !HasHotLook(FHot.HitPart)) return;
  if (APrevious.Row == FHot.Row && APrevious.HitPart == FHot.HitPart &&
      APrevious.ValueIndex == FHot.ValueIndex)
    return;
  const TgwButtonState AddCondition = FViewInfo->AddConditionState();
  FViewInfo->Calculate();
  if (HasHotLook(APrevious.HitPart)) InvalidateRow(APrevious.Row);
  if (HasHotLook(FHot.HitPart)) InvalidateRow(FHot.Row);
  if (AddCondition != FViewInfo->AddConditionState())
    RepaintRect(FViewInfo->AddConditionRect(), false);
}

void TgwCustomFilterControl::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TgwControl::MouseMove(Shift, X, Y);
  const TgwFilterControlHitTestInfo Previous = FHot;
  FViewInfo->HitTest(Shift, {X, Y}, FHot);
  UpdateHotPart(Previous);
}

TCursor TgwCustomFilterControl::CursorAtPoint(Integer X, Integer Y) const {
  if (!CanHotTrack()) return crDefault;
  TgwFilterControlHitTestInfo Info;
  FViewInfo->HitTest({}, {X, Y}, Info);
  return Info.HitPart == fhpNone ? crDefault : crHandPoint;
}

void TgwCustomFilterControl::FirePointerLeave(TControl* Control) {
  TWeakRef<TgwCustomFilterControl> Self(this);
  TgwControl::FirePointerLeave(Control);
  if (!Self || Control != this) return;
  FHot = {};
  LayoutChanged();
}

void TgwCustomFilterControl::FireFocusChanged() {
  TWeakRef<TgwCustomFilterControl> Self(this);
  TgwControl::FireFocusChanged();
  if (!Self) return;
  if (HandleAllocated()) FViewInfo->HitTest({}, ScreenToClient(Mouse->CursorPos()), FHot);
  LayoutChanged();
}

void TgwCustomFilterControl::ReactToResize() {
  TgwControl::ReactToResize();
  LayoutChanged();
}

void TgwCustomFilterControl::BroadcastFontChange() {
  TgwControl::BroadcastFontChange();
  if (ComponentState().Contains(csLoading) && !ComponentState().Contains(csReading)) return;
  BeginUpdate();
  TryFinally(
      [&] {
        for (auto& Part : FPartFonts) {
          Part->SetName(Font()->Name());
          Part->SetHeight(Font()->Height());
          Part->SetCharset(Font()->Charset());
        }
      },
      [&] { EndUpdate(); });
}

void TgwCustomFilterControl::LookAndFeelModified(TgwLookAndFeel*, TgwLookAndFeelValues) {
  LayoutChanged();
}

void TgwCustomFilterControl::CMEnabledChanged(TMessage& Message) {
  DispatchInherited(StaticClass(), Message);
  LayoutChanged();
}

// --- Focus and keys ----------------------------------------------------------------------

void TgwCustomFilterControl::FocusNextPart(bool ATab) {
  auto* Condition = dynamic_cast<TConditionRow*>(FFocused.Row);
  switch (FFocused.HitPart) {
  case fhpRowButton:
    SetFocusPart(Condition ? fhpItem : fhpBoolOperator);
    break;
  case fhpBoolOperator:
  case fhpAddValue:
    if (ATab) FocusNextRow(true);
    break;
  case fhpItem:
    SetFocusPart(fhpOperator);
    break;
  case fhpOperator:
    if (Condition && Condition->HasValues())
      SetFocusPart(fhpValue, 0);
    else if (ATab)
      FocusNextRow(true);
    break;
  case fhpValue:
    if (Condition && FFocused.ValueIndex + 1 < Condition->ValueCount())
      SetFocusPart(fhpValue, FFocused.ValueIndex + 1);
    else if (Condition && IsListOperator(Condition->Operator()))
      SetFocusPart(fhpAddValue);
    else if (ATab)
      FocusNextRow(true);
    break;
  case fhpAddCondition:
    if (!ATab) {
      FocusRow(FRows.back());
      SetFocusPart(FFocused.HitPart);
    }
    break;
  default:
    break;
  }
}

void TgwCustomFilterControl::FocusPrevPart(bool ATab) {
  switch (FFocused.HitPart) {
  case fhpRowButton:
    if (ATab) FocusPrevRow(true);
    break;
  case fhpAddCondition:
    FocusPrevRow(ATab);
    break;
  case fhpBoolOperator:
  case fhpItem:
    SetFocusPart(fhpRowButton);
    break;
  case fhpOperator:
    SetFocusPart(fhpItem);
    break;
  case fhpValue:
    if (FFocused.ValueIndex > 0)
      SetFocusPart(fhpValue, FFocused.ValueIndex - 1);
    else
      SetFocusPart(fhpOperator);
    break;
  case fhpAddValue:
    if (auto* Condition = dynamic_cast<TConditionRow*>(FFocused.Row))
      SetFocusPart(fhpValue,
                   FFocused.ValueIndex >= 0 ? FFocused.ValueIndex : Condition->ValueCount() - 1);
    break;
  default:
    break;
  }
}

void TgwCustomFilterControl::FocusNextRow(bool ATab) {
  const Integer Index = RowIndex(FFocused.Row);
  if (Index < 0 || Index + 1 >= RowCount()) {
    SetFocusPart(fhpAddCondition);
    return;
  }
  TRow* Next = FRows[size_t(Index + 1)];
  if (ATab) {
    FFocused.Row = Next;
    SetFocusPart(fhpRowButton);
  } else {
    FocusRow(Next);
    SetFocusPart(FFocused.HitPart);
  }
}

void TgwCustomFilterControl::FocusPrevRow(bool ATab) {
  TRow* Target;
  if (FFocused.HitPart == fhpAddCondition)
    Target = FRows.back();
  else if (FFocused.Row == FRoot.get() || RowIndex(FFocused.Row) <= 0)
    return;
  else
    Target = FRows[size_t(RowIndex(FFocused.Row) - 1)];
  if (!ATab) {
    FocusRow(Target);
    SetFocusPart(FFocused.HitPart);
    return;
  }
  FFocused.Row = Target;
  auto* Condition = dynamic_cast<TConditionRow*>(Target);
  if (!Condition)
    SetFocusPart(fhpBoolOperator);
  else if (!Condition->HasValues())
    SetFocusPart(fhpOperator);
  else if (IsListOperator(Condition->Operator()))
    SetFocusPart(fhpAddValue);
  else
    SetFocusPart(fhpValue, Condition->ValueCount() - 1);
}

TRect TgwCustomFilterControl::FocusedPartRect() const {
  auto* Group = dynamic_cast<TGroupRow*>(FFocused.Row);
  auto* Condition = dynamic_cast<TConditionRow*>(FFocused.Row);
  switch (FFocused.HitPart) {
  case fhpRowButton:
    return FFocused.Row == FRoot.get() ? gwShiftRect(FRoot->ButtonRect(), -4, 0)
                                       : FFocused.Row->ButtonRect();
  case fhpBoolOperator:
    return Group ? Group->JunctionRect() : TRect{};
  case fhpItem:
    return Condition ? Condition->ItemRect() : TRect{};
  case fhpOperator:
    return Condition ? Condition->OperatorRect() : TRect{};
  case fhpValue:
    return Condition && FFocused.ValueIndex >= 0 && FFocused.ValueIndex < Condition->ValueCount()
               ? Condition->Values(FFocused.ValueIndex).Rect
               : TRect{};
  case fhpAddCondition:
    return FViewInfo->AddConditionRect();
  case fhpAddValue:
    return Condition ? Condition->AddValueRect() : TRect{};
  default:
    return {};
  }
}

void TgwCustomFilterControl::MakeFocusedVisible() {
  if (!HandleAllocated() || FLockCount > 0) return;
  FViewInfo->Calculate();
  TRect Inner;
  InnerClientBounds(Inner);
  const Integer Index = std::max(0, RowIndex(FFocused.Row));
  if (Index < FTopRow) {
    FTopRow = Index;
  } else {
    Integer Bottom = FFocused.HitPart == fhpAddCondition ? FViewInfo->AddConditionRect().Bottom
                                                         : FFocused.Row->RowRect().Bottom;
    while (Bottom > Inner.Bottom && FTopRow < RowCount()) {
      ++FTopRow;
      Bottom -= FViewInfo->RowHeight();
    }
  }
  FViewInfo->Calculate();
  TRect Part = FocusedPartRect();
  Integer Shift = 0;
  if (Part.Right >= Inner.Right) Shift = Part.Right - (Inner.Right - 2);
  Part = gwShiftRect(Part, -Shift, 0);
  if (Part.Left < Inner.Left) Shift -= Inner.Left - Part.Left;
  FLeftPos = std::max(0, FLeftPos + Shift);
  LayoutChanged();
}

void TgwCustomFilterControl::ActivatePart(TgwFilterControlHitPart APart, bool AByMouse) {
  switch (APart) {
  case fhpRowButton:
    ShowRowMenu();
    break;
  case fhpBoolOperator:
    EditBoolOperator();
    break;
  case fhpItem:
    EditItem();
    break;
  case fhpOperator:
    EditOperator();
    break;
  case fhpValue:
    ShowValueEditor(AByMouse ? 2 : 0, 0);
    break;
  case fhpAddCondition:
    AddCondition(nullptr);
    break;
  case fhpAddValue:
    AddValue();
    break;
  default:
    break;
  }
}

void TgwCustomFilterControl::KeyDown(Word& Key, TShiftState Shift) {
  TWeakRef<TgwCustomFilterControl> Self(this);
  TgwControl::KeyDown(Key, Shift);
  if (!Self) return;
  const bool Ctrl = Shift.Contains(ssCtrl);
  switch (Key) {
  case VK_TAB:
    if (Ctrl) {
      if (TWinControl* Parent = this->Parent())
        Parent->SelectNext(this, !Shift.Contains(ssShift), true);
    } else if (Shift.Empty()) {
      FocusNextPart(true);
    } else if (Shift == TShiftState{ssShift}) {
      FocusPrevPart(true);
    }
    Key = 0;
    break;
  case VK_LEFT:
    FocusPrevPart(false);
    break;
  case VK_RIGHT:
    FocusNextPart(false);
    break;
  case VK_UP:
    FocusPrevRow(false);
    break;
  case VK_DOWN:
    FocusNextRow(false);
    break;
  case VK_INSERT:
    if (Shift.Empty()) AddCondition(FFocused.Row);
    break;
  case VK_DELETE:
    if (Ctrl) RemoveFocused();
    break;
  default:
    break;
  }
}

void TgwCustomFilterControl::KeyPress(TKeyChar& Key) {
  TWeakRef<TgwCustomFilterControl> Self(this);
  TgwControl::KeyPress(Key);
  if (!Self) return;
  if (Key == VK_RETURN || Key == ' ')
    ActivatePart(FFocused.HitPart, false);
  else if (Key >= ' ' && FFocused.HitPart == fhpValue) // Tab's character follows its move
    ShowValueEditor(1, Key);
}

void TgwCustomFilterControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X,
                                       Integer Y) {
  TWeakRef<TgwCustomFilterControl> Self(this);
  TgwControl::MouseDown(Button, Shift, X, Y);
  if (!Self || FValueError || !HasLink()) return;
  FViewInfo->HitTest(Shift, {X, Y}, FHot);
  if (FHot.HitPart == fhpNone || FEditMode != femNone || Button != mbLeft) return;
  FFocused = FHot;
  MakeFocusedVisible();
  ActivatePart(FFocused.HitPart, true);
}

// --- List editor ---------------------------------------------------------------------------

namespace {

// The list editor: Space picks the highlighted entry instead of searching.
class TgwFilterListEditor : public TgwComboBox {
  GW_CLASS(TgwFilterListEditor, TgwComboBox)

public:
  TgwFilterListEditor() : TgwComboBox(nullptr, true) {}

protected:
  void KeyDown(Word& Key, TShiftState Shift) override {
    if (Key == VK_SPACE) Key = VK_RETURN;
    TgwComboBox::KeyDown(Key, Shift);
  }
  void KeyPress(TKeyChar& Key) override {
    if (Key != ' ') TgwComboBox::KeyPress(Key);
  }
};

} // namespace

GW_DEFINE_CLASS(TgwFilterListEditor) {}

void TgwCustomFilterControl::CreateListEditor() {
  FListEditor = std::make_unique<TgwFilterListEditor>();
  FListEditor->SetVisible(false);
  FListEditor->SetParentColor(true);
  TgwComboBoxProperties* Properties = FListEditor->Properties();
  Properties->SetDropDownListStyle(lsFixedList);
  Properties->Buttons()->ButtonAt(0)->SetVisible(false);
  Properties->SetOnCloseUp(TNotifyEvent(this, &TgwCustomFilterControl::ListEditorCloseUp));
  FListEditor->SetOnExit(TNotifyEvent(this, &TgwCustomFilterControl::ListEditorExit));
}

void TgwCustomFilterControl::FillItemList() {
  FListEntries.clear();
  IgwFilterControl* Link = GetLink();
  for (Integer I = 0, Count = Link->GetCount(); I < Count; ++I) {
    TgwCustomEditProperties* Properties = Link->GetProperties(I);
    // Items whose editors cannot filter are not offered.
    if (!Properties || !(Properties->ButtonCapabilityFlags() & gwFilteringCapability)) continue;
    String Caption;
    Link->GetCaption(I, Caption);
    FListEntries.emplace_back(Caption, I);
  }
}

void TgwCustomFilterControl::FillOperatorList() {
  FListEntries.clear();
  auto* Row = As<TConditionRow>(FFocused.Row);
  TgwFilterControlOperators Allowed = Row->AllowedOperators();
  AdjustAllowedOperators(Allowed);
  for (Integer Code = 0; Code < gwFilterControlOperatorCount; ++Code)
    if (Allowed.Contains(TgwFilterControlOperator(Code))) {
      String Caption;
      gwFilterOperatorCaption(Code, Caption);
      FListEntries.emplace_back(Caption, Code);
    }
}

void TgwCustomFilterControl::EditItem() {
  auto* Row = dynamic_cast<TConditionRow*>(FFocused.Row);
  if (!HasLink() || !Row) return;
  FillItemList();
  ShowListEditor(femItemList, Row->ItemRect(), Row->ItemText(), FontItem(), FSortItems);
}

void TgwCustomFilterControl::EditOperator() {
  auto* Row = dynamic_cast<TConditionRow*>(FFocused.Row);
  if (!HasLink() || !Row) return;
  FillOperatorList();
  ShowListEditor(femOperatorList, Row->OperatorRect(), Row->OperatorText(), FontCondition(), false);
}

void TgwCustomFilterControl::EditBoolOperator() {
  auto* Group = dynamic_cast<TGroupRow*>(FFocused.Row);
  if (!HasLink() || !Group) return;
  FListEntries.clear();
  for (Integer Junction = fjAnd; Junction <= fjNotOr; ++Junction)
    FListEntries.emplace_back(TGroupRow::JunctionCaption(TgwFilterJunction(Junction)), Junction);
  ShowListEditor(femBoolOperatorList, Group->JunctionRect(), Group->JunctionText(),
                 FontBoolOperator(), false);
}

void TgwCustomFilterControl::ShowListEditor(TgwFilterControlEditMode AMode, const TRect& ARect,
                                            const String& AText, TFont* AFont, bool ASorted) {
  TgwComboBoxProperties* Properties = FListEditor->Properties();
  TStrings* Items = Properties->Items();
  Items->BeginUpdate();
  TryFinally(
      [&] {
        Items->Clear();
        for (const auto& Entry : FListEntries)
          Items->Add(Entry.first);
      },
      [&] { Items->EndUpdate(); });
  Properties->SetSorted(ASorted);
  Properties->SetDropDownRows(std::min<Integer>(12, Integer(FListEntries.size())));
  FListEditor->Style()->SetFont(AFont);
  FListEditor->Style()->Font()->SetStyle({}); // the list's entries are not underlined
  FEditMode = AMode;
  FListRow = FFocused.Row;
  FListEditor->SetParent(this);
  FListEditor->SetBounds(ARect.Left, ARect.Top, ARect.Width(), ARect.Height());
  FListEditor->SetEditValue(AText);
  FListEditor->SetVisible(true);
  FListEditor->SetFocus();
  FListEditor->SetPopupOpen(true);
}

void TgwCustomFilterControl::HideListEditor() {
  FEditMode = femNone;
  FListEditor->SetVisible(false);
}

void TgwCustomFilterControl::ListEditorExit(TObject*) {
  if (FEditMode == femItemList || FEditMode == femOperatorList || FEditMode == femBoolOperatorList)
    HideListEditor();
}

void TgwCustomFilterControl::ListEditorCloseUp(TObject*) {
  if (!FListEditor->IsModifiedAfterEnter()) return;
  const String Text = VarToStr(FListEditor->EditValue());
  auto Found = std::find_if(FListEntries.begin(), FListEntries.end(),
                            [&](const auto& Entry) { return Entry.first == Text; });
  if (Found == FListEntries.end()) return;
  if (FListRow) TakeListValue(FListRow, Found->second);
  HideListEditor();
  MakeFocusedVisible();
  if (CanFocus()) SetFocus();
}

// The pick is the row's the list opened on; the focus moves on with it only
// when that row still has the focus.
void TgwCustomFilterControl::TakeListValue(TRow* ARow, Integer AValue) {
  const bool Focused = ARow == FFocused.Row;
  switch (FEditMode) {
  case femItemList: {
    auto* Row = As<TConditionRow>(ARow);
    Row->SetItemIndex(AValue);
    if (Focused) FFocused.HitPart = fhpOperator;
    if (Row->AllowedOperators().Contains(fcopLike) && Row->ValueType() &&
        Row->ValueType()->HoldsText())
      Row->SetOperator(fcopLike); // also when the same item was picked again
    break;
  }
  case femBoolOperatorList:
    As<TGroupRow>(ARow)->SetJunction(TgwFilterJunction(AValue));
    break;
  case femOperatorList: {
    auto* Row = As<TConditionRow>(ARow);
    Row->SetOperator(TgwFilterControlOperator(AValue));
    if (Focused && Row->HasValues()) {
      FFocused.HitPart = fhpValue;
      FFocused.ValueIndex = 0;
    }
    break;
  }
  default:
    break;
  }
}

// --- Value editor ---------------------------------------------------------------------------

void TgwCustomFilterControl::ShowValueEditor(Integer AMode, TKeyChar AKey) {
  auto* Row = dynamic_cast<TConditionRow*>(FFocused.Row);
  if (!HasLink() || !Row || FFocused.ValueIndex < 0 || FFocused.ValueIndex >= Row->ValueCount())
    return;
  MakeFocusedVisible();
  PrepareValueEditor();
  FValueEditor->SendToBack();
  if (AMode == 1)
    FValueEditor->ActivateWithKey(AKey, Row->EditDataSlot());
  else if (AMode == 2)
    FValueEditor->ActivateWithMouse(FFocused.Shift, FFocused.MousePos.X, FFocused.MousePos.Y,
                                    Row->EditDataSlot());
  else
    FValueEditor->ActivateInplace(Row->EditDataSlot());
}

void TgwCustomFilterControl::PrepareValueEditor() {
  auto* Row = As<TConditionRow>(FFocused.Row);
  FEditMode = femValueEditor;
  // The row's value properties are the helper's preparation of the item's.
  TgwCustomEdit* Edit = FInplaceEditList->AcquireEditor(Row->ValueProperties());
  FValueEditor = Edit;
  Row->Helper()->WriteFilterValue(Edit, Edit->Properties(), Row->Values(FFocused.ValueIndex).Value);
  if (Row->Operator() == fcopLike || Row->Operator() == fcopNotLike)
    if (auto* Text = dynamic_cast<TgwCustomTextEditProperties*>(Edit->Properties())) {
      TgwTextEditCharSet Chars = Text->ExtraValidChars();
      Chars.set(Byte(FCriteria->PercentWildcard()));
      Chars.set(Byte(FCriteria->UnderscoreWildcard()));
      Text->SetExtraValidChars(Chars);
    }
  const TRect& Bounds = Row->Values(FFocused.ValueIndex).Rect;
  Edit->Style()->SetFont(FontValue());
  Edit->Style()->SetColor(clWindow);
  Edit->SetParent(this);
  Edit->SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
  Edit->SetOnExit(TNotifyEvent(this, &TgwCustomFilterControl::ValueEditorExit));
  Edit->SetOnKeyDown(TKeyEvent(this, &TgwCustomFilterControl::ValueEditorKeyDown));
  Edit->SetHostKeyHook(TgwEditHostKeyEvent(this, &TgwCustomFilterControl::ValueEditorHostKey));
}

void TgwCustomFilterControl::HideValueEditor(bool AAccept) {
  FValueError = false;
  if (FEditMode == femValueEditor) FEditMode = femNone;
  TgwCustomEdit* Edit = FValueEditor;
  if (!Edit) return;
  auto* Row = As<TConditionRow>(FFocused.Row);
  if (AAccept) {
    FEditMode = femValueEditor; // until the value is taken
    if (!Edit->RunValidation()) throw EAbort("");
    Variant Value;
    String Shown;
    gwReadFilterEditValue(Edit, Value, Shown);
    try {
      gwTakeFilterValue(Edit, Value, Row->Operator(), Row->ValueType(), Row->Helper());
    } catch (...) {
      FValueError = true;
      throw;
    }
    FEditMode = femNone;
    Row->Values(FFocused.ValueIndex) = {Value, Shown};
  }
  if (Edit->Focused()) Edit->MarkUnmodified();
  Edit->SetOnExit({});
  FValueEditor = nullptr;
  // The editor leaves with the focus, whose handlers may free this control
  // (and the editor with it).
  FireWhileAlive(
      this, [&] { Edit->SetParent(nullptr); }, [&] { MakeFocusedVisible(); });
}

void TgwCustomFilterControl::AcceptValueEditor() {
  TgwCustomEdit* Edit = FValueEditor;
  try {
    HideValueEditor(true);
  } catch (...) {
    // A refused value raises before the editor leaves: both are there.
    if (Edit && FValueEditor == Edit && Edit->CanFocus()) Edit->SetFocus();
    throw;
  }
}

void TgwCustomFilterControl::ValueEditorKeyDown(TObject*, Word& Key, TShiftState Shift) {
  // Hiding the editor moves the focus, whose handlers may free this control.
  switch (Key) {
  case VK_TAB:
    if (!FWantTabs) return;
    Key = 0;
    FireWhileAlive(
        this, [&] { AcceptValueEditor(); }, [&] { SetFocus(); },
        [&] {
          if (Shift.Contains(ssShift))
            FocusPrevPart(true);
          else
            FocusNextPart(true);
        });
    break;
  case VK_RETURN:
    Key = 0;
    FireWhileAlive(
        this, [&] { AcceptValueEditor(); }, [&] { SetFocus(); });
    break;
  case VK_ESCAPE:
    Key = 0;
    FireWhileAlive(
        this, [&] { HideValueEditor(false); }, [&] { SetFocus(); });
    break;
  case VK_DELETE:
    if (Shift != TShiftState{ssCtrl}) return;
    Key = 0;
    FireWhileAlive(
        this, [&] { HideValueEditor(false); }, [&] { SetFocus(); }, [&] { RemoveFocused(); });
    break;
  default:
    break;
  }
}

void TgwCustomFilterControl::ValueEditorHostKey(TObject*, Word& Key, TShiftState Shift) {
  if (Key != VK_UP && Key != VK_DOWN) return;
  FireWhileAlive(
      this, [&] { AcceptValueEditor(); }, [&] { SetFocus(); }, [&] { KeyDown(Key, Shift); });
  Key = 0;
}

void TgwCustomFilterControl::ValueEditorExit(TObject*) {
  if (FValueEditor) AcceptValueEditor();
}

// --- Row menu ------------------------------------------------------------------------------

TPopupMenu* TgwCustomFilterControl::RowMenu() const {
  return FRowMenu.Get();
}

void TgwCustomFilterControl::CreateRowMenu() {
  FRowMenu.Reset(new TPopupMenu(this));
  static constexpr PResStringRec Captions[] = {&sgwFilterMenuAddCondition, &sgwFilterMenuAddGroup,
                                               nullptr, &sgwFilterMenuRemoveRow};
  for (Integer I = 0; I < 4; ++I) {
    auto* Item = new TMenuItem(FRowMenu.Get());
    Item->SetCaption(Captions[I] ? gwLoadLocalizedString(Captions[I]) : String("-"));
    Item->SetTag(I);
    Item->SetOnClick(TNotifyEvent(this, &TgwCustomFilterControl::RowMenuClick));
    FRowMenu->Items()->Add(Item);
  }
}

void TgwCustomFilterControl::ShowRowMenu() {
  if (!HasLink()) return;
  const bool OnRoot = FFocused.Row == FRoot.get();
  const bool CanRemove = !OnRoot || FRoot->ChildCount() > 0;
  FRowMenu->Items()->Items(2)->SetVisible(CanRemove);
  FRowMenu->Items()->Items(3)->SetVisible(CanRemove);
  FRowMenu->Items()->Items(3)->SetCaption(
      gwLoadLocalizedString(OnRoot ? &sgwFilterMenuClearAll : &sgwFilterMenuRemoveRow));
  const TRect& Button = FFocused.Row->ButtonRect();
  const TPoint At = ClientToScreen({Button.Left, Button.Bottom});
  FEditMode = femRowMenu;
  TWeakRef<TgwCustomFilterControl> Self(this);
  TryFinally([&] { FRowMenu->Popup(At.X, At.Y); },
             [&] {
               if (Self) FEditMode = femNone;
             });
}

void TgwCustomFilterControl::RowMenuClick(TObject* Sender) {
  switch (As<TMenuItem>(Sender)->Tag()) {
  case 0:
    AddCondition(FFocused.Row);
    break;
  case 1:
    AddGroup();
    break;
  case 3:
    if (FFocused.Row == FRoot.get())
      Clear();
    else
      RemoveRow();
    break;
  default:
    break;
  }
}

// --- The published control ------------------------------------------------------------

GW_DEFINE_CLASS(TgwFilterControl) {
  using T = TgwFilterControl;
  Class.Implements<IgwFilterControlDialogLink>();
  Class.Property("FontBoolOperator", &T::FontBoolOperator, &T::SetFontBoolOperator)
      .Stored([](const T* C) { return C->IsPartFontStored(0); });
  Class.Property("FontItem", &T::FontItem, &T::SetFontItem).Stored([](const T* C) {
    return C->IsPartFontStored(1);
  });
  Class.Property("FontCondition", &T::FontCondition, &T::SetFontCondition).Stored([](const T* C) {
    return C->IsPartFontStored(2);
  });
  Class.Property("FontValue", &T::FontValue, &T::SetFontValue).Stored([](const T* C) {
    return C->IsPartFontStored(3);
  });
  Class.Property("HotTrackOnUnfocused", &T::HotTrackOnUnfocused, &T::SetHotTrackOnUnfocused)
      .Default(true);
  Class.Property("LinkComponent", &T::LinkComponent, &T::SetLinkComponent);
  Class.Property("NullString", &T::NullString, &T::SetNullString).Stored(&T::IsNullStringStored);
  Class.Property("ShowLevelLines", &T::ShowLevelLines, &T::SetShowLevelLines).Default(true);
  Class.Property("SortItems", &T::SortItems, &T::SetSortItems).Default(false);
  Class.Property("WantTabs", &T::WantTabs, &T::SetWantTabs).Default(false);
  Class.Property("OnApplyFilter", &T::OnApplyFilter, &T::SetOnApplyFilter);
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
