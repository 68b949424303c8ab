#include "editors/framework/gwTextEdit.h"

#include <algorithm>
#include <cstring>

#include "core/gwCanvas.h"
#include "core/gwDWMApi.h"
#include "core/gwGeometry.h"
#include "core/gwGraphics.h"
#include "data/gwVariants.h"
#include "editors/framework/gwCountedUnit.h"
#include "editors/framework/gwEdit.h"
#include "editors/framework/gwEditAlignment.h"
#include "editors/framework/gwEditDataBinding.h"
#include "editors/framework/gwEditRepository.h"
#include "editors/framework/gwEditStrs.h"
#include "editors/framework/gwEditUtils.h"
#include "platform/classes/Filer.h"
#include "platform/classes/StringLists.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/WeakLinks.h"
#include "platform/controls/Actions.h"
#include "platform/controls/Clipbrd.h"
#include "platform/controls/DragManager.h"
#include "platform/controls/Menus.h"
#include "platform/controls/Screen.h"
#include "platform/graphics/Text.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FMTBcd.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/StrUtils.h"
#include "platform/windows/Input.h"
#include "platform/windows/MessageLoop.h"
#include "platform/windows/Painting.h"
#include "platform/windows/ScrollBars.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WindowTree.h"

// --- Assigned values ---------------------------------------------------------------------

GW_DEFINE_CLASS(TgwTextEditPropertiesValues) {
  Class
      .Property("DisplayFormat", &TgwTextEditPropertiesValues::DisplayFormat,
                &TgwTextEditPropertiesValues::SetDisplayFormat)
      .Stored(&TgwTextEditPropertiesValues::IsDisplayFormatStored);
  Class
      .Property("EditFormat", &TgwTextEditPropertiesValues::EditFormat,
                &TgwTextEditPropertiesValues::SetEditFormat)
      .Stored(&TgwTextEditPropertiesValues::IsEditFormatStored);
  Class
      .Property("MaxLength", &TgwTextEditPropertiesValues::MaxLength,
                &TgwTextEditPropertiesValues::SetMaxLength)
      .Stored([](TgwTextEditPropertiesValues*) { return false; });
}

TgwTextEditPropertiesValues::TgwTextEditPropertiesValues(TPersistent* AOwner)
    : TgwCustomEditPropertiesValues(AOwner) {}

void TgwTextEditPropertiesValues::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwTextEditPropertiesValues*>(Source);
  if (!Other) return TgwCustomEditPropertiesValues::Assign(Source);
  BeginChange();
  TryFinally(
      [&] {
        TgwCustomEditPropertiesValues::Assign(Source);
        SetDisplayFormat(Other->FDisplayFormat);
        SetEditFormat(Other->FEditFormat);
        SetMaxLength(Other->FMaxLength);
      },
      [&] { EndChange(); });
}

void TgwTextEditPropertiesValues::ResetFlags() {
  BeginChange();
  TryFinally(
      [&] {
        TgwCustomEditPropertiesValues::ResetFlags();
        SetDisplayFormat(false);
        SetEditFormat(false);
        SetMaxLength(false);
      },
      [&] { EndChange(); });
}

void TgwTextEditPropertiesValues::SetDisplayFormat(bool Value) {
  if (FDisplayFormat == Value) return;
  FDisplayFormat = Value;
  NotifyOwner();
}

void TgwTextEditPropertiesValues::SetEditFormat(bool Value) {
  if (FEditFormat == Value) return;
  FEditFormat = Value;
  NotifyOwner();
}

void TgwTextEditPropertiesValues::SetMaxLength(bool Value) {
  if (FMaxLength == Value) return;
  FMaxLength = Value;
  if (auto* Owner = dynamic_cast<TgwCustomTextEditProperties*>(GetOwner()))
    Owner->MaxLengthChanged();
}

bool TgwTextEditPropertiesValues::IsFormatFlagStored(bool AFlag, const char* AName) const {
  auto* Owner = dynamic_cast<TgwCustomTextEditProperties*>(GetOwner());
  return AFlag && Owner && GetPropInfo(Owner, AName) && GetStrProp(Owner, AName).empty();
}

bool TgwTextEditPropertiesValues::IsDisplayFormatStored() const {
  return IsFormatFlagStored(FDisplayFormat, "DisplayFormat");
}

bool TgwTextEditPropertiesValues::IsEditFormatStored() const {
  return IsFormatFlagStored(FEditFormat, "EditFormat");
}

// --- Value helpers -----------------------------------------------------------------------

void gwApplyCharCase(String& S, TEditCharCase ACharCase) {
  if (ACharCase == ecUpperCase)
    S = AnsiUpperCase(S);
  else if (ACharCase == ecLowerCase)
    S = AnsiLowerCase(S);
}

void gwSplitExponent(String& S, String& AExponent) {
  const size_t At = S.find_first_of("Ee");
  if (At == String::npos) {
    AExponent.clear();
    return;
  }
  AExponent = S.substr(At);
  S.erase(At);
}

void gwRemoveThousandSeparators(String& S) {
  const String& Separator = FormatSettings.ThousandSeparator;
  if (Separator.empty()) return;
  for (size_t At = S.find(Separator); At != String::npos; At = S.find(Separator, At))
    S.erase(At, Separator.size());
}

namespace {

bool IsBlank(char C) {
  return static_cast<unsigned char>(C) <= ' ';
}

bool IsDigit(char C) {
  return C >= '0' && C <= '9';
}

} // namespace

void gwInsertThousandSeparators(String& S) {
  const String& Separator = FormatSettings.ThousandSeparator;
  if (Separator.empty()) return;
  size_t Last = S.size();
  while (Last > 0 && IsBlank(S[Last - 1]))
    --Last;
  size_t First = 0;
  while (First < Last && IsBlank(S[First]))
    ++First;
  const String Tail = S.substr(Last);
  const String Head = S.substr(0, First);
  S = S.substr(First, Last - First);
  String Exponent;
  gwSplitExponent(S, Exponent);
  gwRemoveThousandSeparators(S);
  // Walk the digits leftwards from the decimal separator (or the end).
  const size_t Decimal = S.find(FormatSettings.DecimalSeparator);
  size_t End = Decimal == String::npos ? S.size() : Decimal;
  Integer Counter = 0;
  while (End > 1 && IsDigit(S[End - 2])) {
    if (Counter == 2) {
      S.insert(End - 1, Separator);
      Counter = 0;
    } else
      ++Counter;
    --End;
  }
  S = Head + S + Exponent + Tail;
}

bool gwIsNumberText(const String& S) {
  if (S.empty()) return false;
  String Digits = S;
  gwRemoveThousandSeparators(Digits);
  Extended Value;
  return TextToFloat(Digits, Value);
}

// --- Properties --------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomTextEditProperties) {
  Class.Implements<IgwFormatControllerListener>();
}

TgwCustomTextEditProperties::TgwCustomTextEditProperties(TPersistent* AOwner)
    : TgwPropertiesWithValues(AOwner), FLookupItems(std::make_unique<TStringList>()) {
  FLookupItems->SetDuplicates(dupAccept);
  FLookupItems->OnChange = TNotifyEvent(this, &TgwCustomTextEditProperties::LookupItemsChanged);
  gwFormatControllerInstance()->AddFormatListener(this);
}

TgwCustomTextEditProperties::~TgwCustomTextEditProperties() {
  BeginDestruction();
  FLookupItems->OnChange = nullptr;
}

void TgwCustomTextEditProperties::BeforeDestruction() {
  gwFormatControllerInstance()->RemoveFormatListener(this);
  TgwCustomEditProperties::BeforeDestruction();
}

void TgwCustomTextEditProperties::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwCustomTextEditProperties*>(Source);
  if (!Other) return TgwCustomEditProperties::Assign(Source);
  gwInUpdateBatch(this, [&] {
    TgwCustomEditProperties::Assign(Source);
    SetCharCase(Other->FCharCase);
    SetEchoMode(Other->FEchoMode);
    SetListSearchHighlight(Other->FListSearchHighlight);
    SetHideCursor(Other->FHideCursor);
    SetHideSelection(Other->FHideSelection);
    SetImmediateUpdateText(Other->FImmediateUpdateText);
    SetIncrementalSearch(Other->FIncrementalSearch);
    SetExactMatchLookup(Other->FExactMatchLookup);
    SetExtraValidChars(Other->FExtraValidChars);
    // Unsorted first, so the items keep the source's order until sorted.
    SetLookupItemsSorted(false);
    FLookupItems->Assign(Other->FLookupItems.get());
    SetLookupItemsSorted(Other->LookupItemsSorted());
    TgwTextEditPropertiesValues* Mine = AssignedValues();
    TgwTextEditPropertiesValues* Theirs = Other->AssignedValues();
    Mine->SetDisplayFormat(false);
    if (Theirs->DisplayFormat()) SetDisplayFormat(Other->FDisplayFormat);
    Mine->SetEditFormat(false);
    if (Theirs->EditFormat()) SetEditFormat(Other->FEditFormat);
    Mine->SetMaxLength(false);
    if (Theirs->MaxLength()) SetMaxLength(Other->FMaxLength);
    SetOEMConvert(Other->FOEMConvert);
    SetImeMode(Other->FImeMode);
    SetImeName(Other->FImeName);
    SetPasswordChar(Other->FPasswordChar);
    SetUseDisplayFormatWhenEditing(Other->FUseDisplayFormatWhenEditing);
    FOnNewLookupDisplayText = Other->FOnNewLookupDisplayText;
  });
}

void TgwCustomTextEditProperties::DefineProperties(TFiler* Filer) {
  TgwCustomEditProperties::DefineProperties(Filer);
  Filer->DefineProperty(
      "IsDisplayFormatAssigned", [this](TReader& Reader) { ReadDisplayFormatAssigned(Reader); },
      [](TWriter&) {}, false);
}

void TgwCustomTextEditProperties::ReadDisplayFormatAssigned(TReader& Reader) {
  AssignedValues()->SetDisplayFormat(Reader.ReadBoolean());
}

void TgwCustomTextEditProperties::SetFlagValue(bool& AField, bool AValue) {
  if (AField == AValue) return;
  AField = AValue;
  RaiseChanged();
}

void TgwCustomTextEditProperties::SetCharCase(TEditCharCase Value) {
  if (FCharCase == Value) return;
  FCharCase = Value;
  RaiseChanged();
}

String TgwCustomTextEditProperties::DisplayFormat() const {
  if (AssignedValues()->DisplayFormat()) return FDisplayFormat;
  if (ValuesProvider()) {
    const String FieldFormat = ValuesProvider()->DefaultDisplayFormat();
    if (!FieldFormat.empty()) return FieldFormat;
  }
  String Format;
  DefaultDisplayFormat(Format);
  return Format;
}

void TgwCustomTextEditProperties::SetDisplayFormat(const String& Value) {
  if (AssignedValues()->DisplayFormat() && FDisplayFormat == Value) return;
  gwInUpdateBatch(this, [&] {
    AssignedValues()->SetDisplayFormat(true);
    FDisplayFormat = Value;
    FormatChanged();
  });
}

bool TgwCustomTextEditProperties::IsDisplayFormatStored() const {
  return AssignedValues()->DisplayFormat();
}

void TgwCustomTextEditProperties::SetEchoMode(TgwEditEchoMode Value) {
  if (FEchoMode == Value) return;
  FEchoMode = Value;
  RaiseChanged();
}

String TgwCustomTextEditProperties::EditFormat() const {
  bool IsCurrency = false, HasFieldMask = false;
  String Format;
  EffectiveEditFormat(IsCurrency, HasFieldMask, Format, nullptr);
  return Format;
}

void TgwCustomTextEditProperties::SetEditFormat(const String& Value) {
  if (AssignedValues()->EditFormat() && FEditFormat == Value) return;
  gwInUpdateBatch(this, [&] {
    AssignedValues()->SetEditFormat(true);
    FEditFormat = Value;
    FormatChanged();
  });
}

bool TgwCustomTextEditProperties::IsEditFormatStored() const {
  return AssignedValues()->EditFormat();
}

void TgwCustomTextEditProperties::SetExactMatchLookup(bool Value) {
  SetFlagValue(FExactMatchLookup, Value);
}

void TgwCustomTextEditProperties::SetExtraValidChars(const TgwTextEditCharSet& Value) {
  if (FExtraValidChars == Value) return;
  FExtraValidChars = Value;
  RaiseChanged();
}

void TgwCustomTextEditProperties::SetHideCursor(bool Value) {
  SetFlagValue(FHideCursor, Value);
}

void TgwCustomTextEditProperties::SetHideSelection(bool Value) {
  SetFlagValue(FHideSelection, Value);
}

void TgwCustomTextEditProperties::SetImeMode(TImeMode Value) {
  if (FImeMode == Value) return;
  FImeMode = Value;
  RaiseChanged();
}

void TgwCustomTextEditProperties::SetImeName(const TImeName& Value) {
  if (FImeName == Value) return;
  FImeName = Value;
  RaiseChanged();
}

void TgwCustomTextEditProperties::SetImmediateUpdateText(bool Value) {
  SetFlagValue(FImmediateUpdateText, Value);
}

void TgwCustomTextEditProperties::SetIncrementalSearch(bool Value) {
  SetFlagValue(FIncrementalSearch, Value);
}

void TgwCustomTextEditProperties::SetListSearchHighlight(bool Value) {
  if (FListSearchHighlight == Value) return;
  FListSearchHighlight = Value;
  // Only the fixed-list style draws the found part.
  if (TextEditingStyle() == 2) RaiseChanged();
}

TStrings* TgwCustomTextEditProperties::LookupItems() const {
  return FLookupItems.get();
}

void TgwCustomTextEditProperties::SetLookupItems(TStrings* Value) {
  FLookupItems->Assign(Value);
}

bool TgwCustomTextEditProperties::LookupItemsSorted() const {
  return FLookupItems->Sorted();
}

void TgwCustomTextEditProperties::SetLookupItemsSorted(bool Value) {
  FLookupItems->SetSorted(Value);
}

void TgwCustomTextEditProperties::LookupItemsChanged(TObject*) {
  RaiseChanged();
}

Integer TgwCustomTextEditProperties::MaxLength() const {
  return AssignedValues()->MaxLength() ? FMaxLength : DefaultMaxLength();
}

void TgwCustomTextEditProperties::SetMaxLength(Integer Value) {
  if (Value < 0) Value = 0;
  if (AssignedValues()->MaxLength() && FMaxLength == Value) return;
  gwInUpdateBatch(this, [&] {
    FMaxLength = Value;
    if (AssignedValues()->MaxLength())
      MaxLengthChanged();
    else
      AssignedValues()->SetMaxLength(true); // tells MaxLengthChanged
  });
}

bool TgwCustomTextEditProperties::IsMaxLengthStored() const {
  return AssignedValues()->MaxLength();
}

void TgwCustomTextEditProperties::SetOEMConvert(bool Value) {
  SetFlagValue(FOEMConvert, Value);
}

void TgwCustomTextEditProperties::SetPasswordChar(TKeyChar Value) {
  if (FPasswordChar == Value) return;
  FPasswordChar = Value;
  RaiseChanged();
}

void TgwCustomTextEditProperties::SetUseDisplayFormatWhenEditing(bool Value) {
  SetFlagValue(FUseDisplayFormatWhenEditing, Value);
}

TgwTextEditViewStyle TgwCustomTextEditProperties::ViewStyle() const {
  switch (ButtonsViewStyle()) {
  case bvsButtonsOnly:
    return vsButtonsOnly;
  case bvsButtonsAutoWidth:
    return vsButtonsAutoWidth;
  default:
    return FHideCursor ? vsHideCursor : vsNormal;
  }
}

void TgwCustomTextEditProperties::SetViewStyle(TgwTextEditViewStyle Value) {
  if (ViewStyle() == Value) return;
  gwInUpdateBatch(this, [&] {
    SetButtonsViewStyle(Value == vsButtonsOnly        ? bvsButtonsOnly
                        : Value == vsButtonsAutoWidth ? bvsButtonsAutoWidth
                                                      : bvsNormal);
    SetHideCursor(Value != vsNormal);
  });
}

// --- Kind-specific behaviour -------------------------------------------------------------

void TgwCustomTextEditProperties::LocaleFormatsChanged() {
  FInLocaleChange = true;
  TryFinally([&] { RaiseChanged(); }, [&] { FInLocaleChange = false; });
}

bool TgwCustomTextEditProperties::IsBoundInForce(TgwValueBound ABound) const {
  const bool HasMin = AssignedValues()->MinValue();
  const bool HasMax = AssignedValues()->MaxValue();
  if (HasMin != HasMax) return ABound == TgwValueBound::Min ? HasMin : HasMax;
  return MaxValue() > MinValue();
}

bool TgwCustomTextEditProperties::HasBoundsInForce() const {
  return IsBoundInForce(TgwValueBound::Min) || IsBoundInForce(TgwValueBound::Max);
}

void TgwCustomTextEditProperties::CheckValueBounds(const Variant& ADisplayValue,
                                                   TCaption& AErrorText, TgwCustomEdit* AEdit,
                                                   bool& AError) {
  Variant Value = ADisplayValue;
  if (AEdit) AEdit->DisplayToEditValue(ADisplayValue, Value, AEdit->IsInplace());
  if (!VarIsNumeric(Value) && VarType(Value) != varDate) return;
  const bool Below =
      IsBoundInForce(TgwValueBound::Min) && VarCompareValue(Value, MinValue()) == vrLessThan;
  const bool Above = !Below && IsBoundInForce(TgwValueBound::Max) &&
                     VarCompareValue(Value, MaxValue()) == vrGreaterThan;
  if (!Below && !Above) return;
  AError = true;
  AErrorText = gwLoadLocalizedString(&sgwEditValueOutOfBounds);
}

void TgwCustomTextEditProperties::ValidateShownValue(Variant& ADisplayValue, TCaption& AErrorText,
                                                     bool& AError, TgwCustomEdit* AEdit) {
  if (IsRangeEditor() && HasBoundsInForce())
    CheckValueBounds(ADisplayValue, AErrorText, AEdit, AError);
  TgwCustomEditProperties::ValidateShownValue(ADisplayValue, AErrorText, AError, AEdit);
}

void TgwCustomTextEditProperties::EmptyTextValue(Variant& AValue) const {
  AValue = String();
}

bool TgwCustomTextEditProperties::IsLookupItemText(const String& AText) const {
  const String Wanted = AnsiUpperCase(AText);
  for (Integer I = 0; I < FLookupItems->Count(); ++I)
    if (AnsiUpperCase(FLookupItems->Strings(I)) == Wanted) return true;
  return false;
}

void TgwCustomTextEditProperties::DefaultDisplayFormat(String& AFormat) const {
  AFormat.clear();
}

Integer TgwCustomTextEditProperties::DefaultMaxLength() const {
  return ValuesProvider() ? ValuesProvider()->DefaultMaxLength() : 0;
}

void TgwCustomTextEditProperties::EffectiveEditFormat(bool& AIsCurrency, bool& AHasFieldMask,
                                                      String& AFormat, TgwCustomEdit* AEdit) const {
  AIsCurrency = false;
  AHasFieldMask = false;
  AFormat.clear();
  if (AssignedValues()->EditFormat()) {
    AFormat = FEditFormat;
    return;
  }
  IgwEditDefaultValuesProvider* Provider = ValuesProvider();
  if ((!AEdit || !AEdit->IsHostedInplace()) && Provider && !Provider->DefaultEditMask().empty()) {
    AHasFieldMask = true;
    return;
  }
  if (Provider) {
    AFormat = Provider->DefaultEditFormat();
    if (!AFormat.empty()) return;
  }
  if (AssignedValues()->DisplayFormat())
    AFormat = FDisplayFormat;
  else if (Provider && !Provider->DefaultDisplayFormat().empty())
    AFormat = Provider->DefaultDisplayFormat();
  else
    DefaultDisplayFormat(AFormat);
  if (AFormat.empty() && Provider)
    AIsCurrency = !(DisplayFormatFlags() & 2) && Provider->IsCurrencyValue();
  if (!FUseDisplayFormatWhenEditing) AFormat.clear();
}

void TgwCustomTextEditProperties::FormatChanged() {
  RaiseChanged();
}

void TgwCustomTextEditProperties::MaxLengthChanged() {
  RaiseChanged();
}

void TgwCustomTextEditProperties::ApplyEchoAndCase(String& AText) const {
  if (FEchoMode == eemPassword) {
    const String Echo = Utf8EncodeChar(FPasswordChar ? FPasswordChar : U'*');
    const size_t Count = Utf8Length(AText);
    AText.clear();
    for (size_t I = 0; I < Count; ++I)
      AText += Echo;
    return;
  }
  gwApplyCharCase(AText, FCharCase);
}

bool TgwCustomTextEditProperties::AcceptLookupValue(Variant& AValue, bool) const {
  String Text = VarToStr(AValue);
  if (!Text.empty()) {
    const Integer Style = TextEditingStyle();
    if ((Style == 1 || Style == 2) && UsesLookupData() && !IsLookupItemText(Text)) return false;
  }
  // A text that keeps its case is the value as it stands: not copied again
  // for every cell a layout shows.
  if (FCharCase == ecNormal && VarType(AValue) == varString) return true;
  gwApplyCharCase(Text, FCharCase);
  AValue = Text;
  return true;
}

bool TgwCustomTextEditProperties::IsValueShowable(const Variant& AValue, bool AEditing) const {
  if (VarIsNull(AValue) || !VarIsStr(AValue) || !ValuesAreListTexts(AEditing)) return true;
  Variant Copy = AValue;
  return AcceptLookupValue(Copy, AEditing);
}

bool TgwCustomTextEditProperties::IsValueShowable(const Variant& AValue) const {
  return IsValueShowable(AValue, false);
}

bool TgwCustomTextEditProperties::CanIncrementalSearch() const {
  switch (TextEditingStyle()) {
  case 0:
    return FIncrementalSearch;
  case 1:
  case 2:
    return true;
  default:
    return false;
  }
}

void TgwCustomTextEditProperties::MakeDisplayValue(const Variant& AEditValue, bool AEditing,
                                                   Variant& ADisplayValue) {
  const Variant Copy = AEditValue;
  if (IsValueShowable(Copy, AEditing))
    ConvertToDisplayValue(Copy, ADisplayValue, AEditing);
  else
    UnshowableDisplayValue(Copy, ADisplayValue);
}

void TgwCustomTextEditProperties::UnshowableDisplayValue(const Variant& AValue,
                                                         Variant& ADisplayValue) const {
  try {
    ADisplayValue =
        VarType(AValue) == varDate ? DateTimeToStr(AValue.AsDouble()) : VarToStr(AValue);
  } catch (const EVariantError&) {
    ADisplayValue = String();
  }
}

void TgwCustomTextEditProperties::ValueToDisplayText(const Variant& AValue, String& AText,
                                                     bool ANotEditing) {
  if (UsesProviderDisplayFormat(!ANotEditing) &&
      IsRawTextEditing(false) == TgwEditValueSource::Value) {
    AText = VarToStr(AValue);
  } else {
    DisplayTextOfValue(AValue, !ANotEditing && !CompareByDisplayText(), AText);
  }
  ApplyEchoAndCase(AText);
}

void TgwCustomTextEditProperties::DisplayTextOfValue(const Variant& AEditValue, bool AEditing,
                                                     String& AText) {
  Variant Display;
  MakeDisplayValue(AEditValue, AEditing, Display);
  AText = VarToStr(Display);
}

WideString TgwCustomTextEditProperties::ValueToDisplayText(const Variant& AEditValue) {
  String Text;
  ValueToDisplayText(AEditValue, Text, true);
  return StringToWide(Text);
}

bool TgwCustomTextEditProperties::AreValuesEqual(const Variant& AValue1, const Variant& AValue2) {
  String Text1, Text2;
  ValueToDisplayText(AValue1, Text1, true);
  ValueToDisplayText(AValue2, Text2, true);
  return AnsiCompareStr(Text1, Text2) == 0;
}

Cardinal TgwCustomTextEditProperties::ButtonCapabilityFlags() const {
  return TgwCustomEditProperties::ButtonCapabilityFlags() | 0x15E;
}

void TgwCustomTextEditProperties::ConvertToDisplayValue(const Variant& AEditValue,
                                                        Variant& ADisplayValue, bool AEditing) {
  if (!IsRangeEditor()) {
    if (VarType(AEditValue) == varString)
      ADisplayValue = AEditValue;
    else
      ADisplayValue = VarIsArray(AEditValue) ? Variant(String()) : Variant(VarToStr(AEditValue));
    return;
  }
  if (VarIsNull(AEditValue) || (VarIsStr(AEditValue) && VarToStr(AEditValue).empty())) {
    ADisplayValue = String();
    return;
  }
  if (!VarIsNumeric(AEditValue) && !VarIsFMTBcd(AEditValue) && !VarIsStr(AEditValue))
    throw EConvertError(gwLoadLocalizedString(&sgwEditCantConvertToNumeric));
  if (AEditing) return EditingDisplayText(AEditValue, ADisplayValue);
  const String Format = DisplayFormat();
  if (Format.empty())
    ADisplayValue = VarToStr(AEditValue);
  else
    ADisplayValue = FormatFloat(Format, static_cast<Extended>(AEditValue.AsDouble()));
}

void TgwCustomTextEditProperties::EditingDisplayText(const Variant& AValue,
                                                     Variant& ADisplayValue) {
  bool IsCurrency = false, HasFieldMask = false;
  String Format;
  EffectiveEditFormat(IsCurrency, HasFieldMask, Format, nullptr);
  const Integer Precision = ValuesProvider() ? ValuesProvider()->DefaultPrecision() : 15;
  String Text = VarToStr(AValue);
  TBcd Bcd;
  if (IsCurrency) {
    if (TryStrToBcd(Text, Bcd))
      Text = BcdToStrF(Bcd, ffFixed, Precision, FormatSettings.CurrencyDecimals);
  } else if (!Format.empty()) {
    Text = FormatFloat(Format, static_cast<Extended>(AValue.AsDouble()));
  } else {
    if (TryStrToBcd(Text, Bcd)) Text = BcdToStrF(Bcd, ffGeneral, Precision, 0);
    if (UsesThousandSeparator(false)) gwInsertThousandSeparators(Text);
  }
  ADisplayValue = Text;
}

void TgwCustomTextEditProperties::ReapplyAlignment(TObject* Sender) {
  gwInUpdateBatch(this, [&] { TgwCustomEditProperties::ReapplyAlignment(Sender); });
}

void TgwCustomTextEditProperties::SetAlignment(TgwEditAlignment* Value) {
  gwInUpdateBatch(this, [&] { TgwCustomEditProperties::SetAlignment(Value); });
}

TClassOf<TgwCustomEdit> TgwCustomTextEditProperties::EditorType() const {
  return TgwTextEdit::StaticClass();
}

TClassOf<TgwCustomEditViewData> TgwCustomTextEditProperties::ViewDataType() const {
  return TgwCustomTextEditViewData::StaticClass();
}

TClassOf<TgwCustomEditViewInfo> TgwCustomTextEditProperties::ViewInfoType() const {
  return TgwCustomTextEditViewInfo::StaticClass();
}

// --- Published kind ----------------------------------------------------------------------

GW_DEFINE_CLASS(TgwTextEditProperties) {
  gwPublishTextEditSettings(Class);
}

// --- View data ---------------------------------------------------------------------------

namespace {

// Taller and wider than any text is laid out in.
constexpr Integer UnlimitedExtent = 0x3FFFFFFF;

TFont* StyleFont(TgwCustomEditStyle* AStyle) {
  return AStyle->DirectAccess() ? AStyle->Font() : AStyle->VisibleFont();
}

TColor InverseOf(TColor AColor) {
  return TColor(ColorToRGB(AColor) ^ 0xFFFFFF);
}

bool IsListStyle(Integer AStyle) {
  return AStyle == 2 || AStyle == 3;
}

// Single-line flags turned into word breaks with whole rows, as measuring
// and word wrap break the text.
TgwTextOutputFlags AsWordBreak(TgwTextOutputFlags AFlags) {
  if (AFlags & gwtoSingleLine)
    AFlags = (AFlags & ~gwtoSingleLine) | gwtoWordBreak | gwtoFullRowsOnly;
  return AFlags;
}

Integer BreakIntoRows(TgwCanvas* ACanvas, const String& AText, const TRect& ARect,
                      TgwTextOutputFlags AFlags, Integer AMaxLineCount, TgwTextRows& ARows,
                      bool* AComplete = nullptr, TgwTextVersion AVersion = 0) {
  TgwTextParams Params;
  gwInitCanvasTextParams(ACanvas, AFlags | gwtoRowCountResult, Params);
  Integer Count = 0;
  const bool Complete = gwBreakCanvasTextIntoRows(ACanvas, AText, ARect, Params, ARows, Count,
                                                  AMaxLineCount, AVersion);
  if (AComplete) *AComplete = Complete;
  return Count;
}

} // namespace

void gwTextAreaMargins(bool AIsInplace, TRect& AMargins) {
  AMargins = AIsInplace ? TRect{1, 1, 1, 1} : TRect{1, 1, 1, 3};
}

GW_DEFINE_CLASS(TgwCustomTextEditViewData) {}

TgwCustomTextEditViewData::TgwCustomTextEditViewData(TgwCustomEditProperties* AProperties,
                                                     TgwCustomEditStyle* AStyle, bool AIsInplace)
    : TgwCustomEditViewData(AProperties, AStyle, AIsInplace) {
  // The base constructor read the settings before this class was in place.
  FProviderFormats = TextProperties()->UsesProviderDisplayFormat(false);
  FPlainTexts = TextProperties()->ClassType() == TgwTextEditProperties::StaticClass();
}

TgwCustomTextEditProperties* TgwCustomTextEditViewData::TextProperties() const {
  return static_cast<TgwCustomTextEditProperties*>(Properties());
}

void TgwCustomTextEditViewData::ReadPropertiesSettings() {
  TgwCustomEditViewData::ReadPropertiesSettings();
  FProviderFormats = TextProperties()->UsesProviderDisplayFormat(false);
}

bool TgwCustomTextEditViewData::EditHasFocusState() const {
  return Edit() && Edit()->KeepsDrawValue();
}

bool TgwCustomTextEditViewData::IsStandaloneListStyle() const {
  return !IsInplace() && IsListStyle(TextProperties()->TextEditingStyle());
}

TgwTextOutputFlags TgwCustomTextEditViewData::TextDrawFlags() const {
  TgwTextOutputFlags Flags = gwtoSingleLine | gwtoNoLeftOverflow | gwtoNoTopOverflow;
  if (HorzAlignment() == taRightJustify)
    Flags |= gwtoRight;
  else if (HorzAlignment() == taCenter)
    Flags |= gwtoCentre;
  if (VertAlignment() == taBottomJustify)
    Flags |= gwtoBottom;
  else if (VertAlignment() == taVCenter)
    Flags |= gwtoVCentre;
  return Flags;
}

void TgwCustomTextEditViewData::CalcTextRect(TRect& AMargins) const {
  AMargins = ContentOffsets().Margins;
  if (!IsStandaloneListStyle()) return;
  if (VertAlignment() == taTopJustify) {
    ++AMargins.Top;
    --AMargins.Bottom;
  }
  if (HorzAlignment() == taRightJustify)
    ++AMargins.Right;
  else
    ++AMargins.Left;
}

void TgwCustomTextEditViewData::LayOut(TgwCanvas* ACanvas, const TRect& ABounds,
                                       const TPoint& AMousePos, Integer AButton, TShiftState AShift,
                                       TgwCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) {
  TgwCustomEditViewData::LayOut(ACanvas, ABounds, AMousePos, AButton, AShift, AViewInfo,
                                AIsMouseEvent);
  auto* Info = static_cast<TgwCustomTextEditViewInfo*>(AViewInfo);
  Info->DrawSelectionBar = false;
  Info->EditingStyle = Byte(TextProperties()->TextEditingStyle());
  Info->EditShowsText = EditHasFocusState();
  Info->HasPopup = Edit() && Edit()->HasOpenPopup();

  TRect Margins;
  CalcTextRect(Margins);
  Info->TextRect = Info->ClientRect;
  gwShrinkRectBySides(Info->TextRect, Margins);
  if (!IsInplace()) {
    ACanvas->AssignFont(Info->Font);
    const Integer LineHeight = ACanvas->MeasureTextHeight("Zg");
    TRect& R = Info->TextRect;
    if (R.Height() < LineHeight) R.Bottom = std::min(R.Top + LineHeight, Info->ClientRect.Bottom);
  }

  Info->MaxLineCount = MaxLineCount();
  Info->ForgetTextRows();
  PrepareTextOutput(ACanvas, Info);
}

bool TgwCustomTextEditViewData::ShouldWordWrap() const {
  TgwCustomTextEditProperties* P = TextProperties();
  return !P->IsMultiLineEditor() && (P->ButtonCapabilityFlags() & 4) && (Flags() & 2);
}

void TgwCustomTextEditViewData::PrepareTextOutput(TgwCanvas* ACanvas,
                                                  TgwCustomTextEditViewInfo* AViewInfo) {
  AViewInfo->DrawFlags = TextDrawFlags();
  if (ShouldWordWrap()) {
    ACanvas->AssignFont(StyleFont(Style()));
    TRect Margins;
    CalcTextRect(Margins);
    TSize Frame;
    GetFrameSizes(Frame);
    const TRect& Offsets = ContentOffsets().Rect;
    Integer Width = AViewInfo->TextRect.Width() + Margins.Left + Margins.Right - Frame.cx -
                    Offsets.Left - Offsets.Right;
    if (HorzAlignment() == taRightJustify) --Width;
    TgwTextRows Rows;
    const TgwTextOutputFlags Flags =
        (AViewInfo->DrawFlags & ~gwtoSingleLine) | gwtoWordBreak | gwtoFullRowsOnly;
    const Integer Count =
        BreakIntoRows(ACanvas, AViewInfo->Text, {0, 0, std::max(1, Width), UnlimitedExtent}, Flags,
                      0, Rows, nullptr, AViewInfo->TextVersion);
    if (Count > 1) {
      AViewInfo->DrawFlags = Flags;
      Integer Height = 0;
      for (Integer I = 0; I < Count; ++I)
        Height += Rows[std::size_t(I)].Height;
      if (Height > AViewInfo->TextRect.Height()) AViewInfo->DrawFlags &= ~gwtoVertMask;
    }
  }
  if (AViewInfo->PaintOptions & 8) AViewInfo->DrawFlags |= gwtoEndEllipsis;
  AViewInfo->ComboBoxLook = DrawsAsComboBox();
}

void TgwCustomTextEditViewData::DisplayValueToText(const Variant& AValue,
                                                   TgwCustomTextEditViewInfo* AViewInfo) {
  AViewInfo->Text = VarToStr(AValue);
  TextProperties()->ApplyEchoAndCase(AViewInfo->Text);
  AViewInfo->ForgetTextRows();
}

void TgwCustomTextEditViewData::TextForValue(const Variant& AValue, String& AText) {
  TgwCustomTextEditProperties* P = TextProperties();
  // Without a provider's format, the plain kind's conversions (lookup
  // check, display value) give a text value back as it is, editing or not.
  if (FProviderFormats || (FPlainTexts && VarType(AValue) == varString)) {
    AText = VarToStr(AValue);
    return P->ApplyEchoAndCase(AText);
  }
  const bool Editing = Edit() ? gwEditCanStartEditing(Edit()) : Focused();
  try {
    P->ValueToDisplayText(AValue, AText, !Editing);
  } catch (...) {
    P->ApplyEchoAndCase(AText);
    throw;
  }
}

String TgwCustomTextEditViewData::DisplayTextOf(const Variant& AValue) {
  String Text;
  TextForValue(AValue, Text);
  if (OnGetDisplayText()) OnGetDisplayText()(this, Text);
  return Text;
}

String TgwCustomTextEditViewData::DisplayTextOfText(String AText) {
  // Subclasses may convert texts their own way.
  if (ClassType() != StaticClass() || !(FProviderFormats || FPlainTexts))
    return DisplayTextOf(AText);
  TextProperties()->ApplyEchoAndCase(AText);
  if (OnGetDisplayText()) OnGetDisplayText()(this, AText);
  return AText;
}

bool TgwCustomTextEditViewData::PassesTextsThrough() const {
  // The plain properties class applies echo and case as this class does.
  const TgwCustomTextEditProperties* P = TextProperties();
  return ClassType() == StaticClass() && FPlainTexts && P->EchoMode() != eemPassword &&
         P->CharCase() == ecNormal;
}

void TgwCustomTextEditViewData::AfterLayOut(TgwCanvas* ACanvas, const Variant& AValue,
                                            TgwCustomEditViewInfo* AViewInfo) {
  auto* Info = static_cast<TgwCustomTextEditViewInfo*>(AViewInfo);
  Info->Text = Option() ? String() : DisplayTextOf(AValue);
  Info->ForgetTextRows();
  CopySelection(Info);
  // Laid out before: whether the text wraps depends on this text, not the
  // one the view info held then.
  if (ACanvas && !gwRectHasNoArea(Info->TextRect)) PrepareTextOutput(ACanvas, Info);
}

void TgwCustomTextEditViewData::CopySelection(TgwCustomTextEditViewInfo* AViewInfo) const {
  AViewInfo->SelStart = FSelStart;
  AViewInfo->SelLength = FSelLength;
  if (FSelLength == 0) return;
  TColor& Background = AViewInfo->SelBackgroundColor;
  TColor& Text = AViewInfo->SelTextColor;
  if (FSelBackgroundColor == clDefault) {
    if (FSelTextColor != clDefault) {
      Background = InverseOf(FSelTextColor);
      Text = FSelTextColor;
    } else if (Style()->Color() == clHighlight) {
      Background = TColor(0);
      Text = TColor(0xFFFFFF);
    } else {
      Background = clHighlight;
      Text = clHighlightText;
    }
  } else {
    Background = FSelBackgroundColor;
    Text = FSelTextColor != clDefault ? FSelTextColor : InverseOf(FSelBackgroundColor);
  }
}

void TgwCustomTextEditViewData::InitViewInfoTheme(TgwEditButtonViewInfo* AButtonViewInfo) {
  TgwCustomEditViewData::InitViewInfoTheme(AButtonViewInfo);
  TgwEditButtonViewInfo* B = AButtonViewInfo;
  if (NativeStyle() && !IsInplace() && gwIsDesktopCompositionOn() &&
      TextProperties()->TextEditingStyle() == 2 && B->ComboBoxStyle && B->Kind == bkDown &&
      B->ThemeState != 4)
    B->ThemeState = 1;
}

void TgwCustomTextEditViewData::MeasureContent(TgwCanvas* ACanvas, TgwCustomEditViewInfo* AViewInfo,
                                               TRect& AExtent) {
  TgwCustomEditViewData::MeasureContent(ACanvas, AViewInfo, AExtent);
  if (!IsInplace() && DrawsAsComboBox() &&
      gwIsThemeAvailable(Style()->LookAndFeel()->NativeStyle(), totEdit))
    ++AExtent.Right;
}

void TgwCustomTextEditViewData::GetContentExtra(TgwCanvas* ACanvas, const Variant& AValue,
                                                const TgwEditSizeProperties& ASizeProperties,
                                                TSize& ASize) {
  TSize Inherited;
  TgwCustomEditViewData::GetContentExtra(ACanvas, AValue, ASizeProperties, Inherited);
  gwMeasureEditTextExtent(ACanvas, this, DisplayTextOf(AValue), TextDrawFlags(), ASizeProperties, 0,
                          true, ASize);
  ASize.cx = std::max(ASize.cx, Inherited.cx);
  ASize.cy = std::max(ASize.cy, Inherited.cy);
}

void gwMeasureEditTextExtent(TgwCanvas* ACanvas, TgwCustomTextEditViewData* AViewData,
                             const String& AText, TgwTextOutputFlags AFlags,
                             const TgwEditSizeProperties& ASizeProperties, Integer ALineCount,
                             bool AAddFrame, TSize& ASize) {
  TgwCustomTextEditViewData* D = AViewData;
  const bool Aligned = D->IsStandaloneListStyle() &&
                       !(D->DrawsAsComboBox() &&
                         gwIsThemeAvailable(D->Style()->LookAndFeel()->NativeStyle(), totEdit));
  ACanvas->AssignFont(StyleFont(D->Style()));
  TSize Frame;
  D->GetFrameSizes(Frame);
  const Integer LineHeight = ACanvas->MeasureTextHeight("Zg");
  const bool EmptyHasNoHeight = (D->Flags() & 1) != 0;
  const Integer MaxLines = ASizeProperties.MaxLineCount;
  TgwTextRows Rows;
  if (ASizeProperties.Width < 0) {
    const bool Wraps = (D->Flags() & 2) && (D->TextProperties()->ButtonCapabilityFlags() & 4);
    if (!(AFlags & gwtoSingleLine) || Wraps) {
      Integer Count = BreakIntoRows(ACanvas, AText, {0, 0, UnlimitedExtent, UnlimitedExtent},
                                    AsWordBreak(AFlags) | gwtoCalcRect, 0, Rows);
      if (ALineCount > 0)
        Count = std::min(Count, ALineCount);
      else if (MaxLines > 0)
        Count = std::min(Count, MaxLines);
      ASize.cx = gwWidestTextRow(Rows, Count);
      ASize.cy = ALineCount > 0 ? ALineCount * LineHeight : LineHeight;
    } else {
      ASize.cy = LineHeight;
      ASize.cx = 0;
      if (!AText.empty()) {
        TRect R{0, 0, 0, 0};
        ACanvas->PlatformCanvas()->RequiredState({csHandleValid, csFontValid});
        DrawText(ACanvas->DeviceHandle(), AText.data(), Integer(AText.size()), &R,
                 gwTextFlagsToDrawText(gwTextFlagsToDrawTextFlags(AFlags)) | DT_CALCRECT);
        ASize.cx = R.Width();
      }
    }
    if (Aligned) ++ASize.cx;
    if (AAddFrame) ASize.cx += Frame.cx;
  } else if (ALineCount == 0) {
    const Integer RowWidth =
        ASizeProperties.Width + (D->IsInplace() ? 0 : 2) + (Aligned ? 0 : 1) - 3;
    if (RowWidth > 0) {
      ASize.cx = ASizeProperties.Width;
      if (AText.empty()) {
        ASize.cy = EmptyHasNoHeight ? 0 : LineHeight;
      } else {
        Integer Count =
            BreakIntoRows(ACanvas, AText, {0, 0, RowWidth, UnlimitedExtent},
                          AsWordBreak(AFlags & ~gwtoVertMask) | gwtoCalcRect, MaxLines, Rows);
        if (MaxLines > 0) Count = std::min(Count, MaxLines);
        ASize.cy = LineHeight * Count;
      }
    } else {
      ASize.cx = 0;
      ASize.cy = AText.empty() && EmptyHasNoHeight ? 0 : LineHeight;
    }
  } else {
    ASize.cx = ASizeProperties.Width;
    ASize.cy = ALineCount * LineHeight;
  }
  if (ASize.cy > 0) ASize.cy += Frame.cy;
}

// --- View info ---------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomTextEditViewInfo) {}

Integer TgwCustomTextEditViewInfo::TextBaselineY() {
  const Integer H = gwScreenCanvas()->FontLineHeight(Font);
  const TgwEditVertAlignment Vert =
      Properties ? Properties->Alignment()->Vert() : TgwEditVertAlignment(taTopJustify);
  switch (Vert) {
  case taBottomJustify:
    return TextRect.Bottom - 1;
  case taVCenter:
    return TextRect.Top + (TextRect.Height() - H) / 2 + H - 1;
  default:
    return TextRect.Top + H - 1;
  }
}

void TgwCustomTextEditViewInfo::PaintContent(TgwCanvas* Canvas) {
  const bool Transparent = IsTransparentNow();
  const TgwEditBackgroundKind Kind = !ComboBoxLook ? TgwEditBackgroundKind::Edit
                                     : IsListStyle(EditingStyle)
                                         ? TgwEditBackgroundKind::DropDownList
                                         : TgwEditBackgroundKind::ComboBox;
  gwPaintEditBackground(Canvas, this, !Transparent && !DrawSelectionBar, Kind);
  TRect R = ClientRect;
  if (!IsInplace) {
    if ((!NativeStyle || DrawSelectionBar) && !Transparent && EditingStyle != 3)
      Canvas->PaintFrameSides(R, BackgroundColor, 1, gwsAll);
    InflateRect(&R, -1, -1);
  }
  if (OwnerDrawing) {
    DrawTextArea(Canvas, R);
  } else {
    if (DrawSelectionBar) Canvas->FillArea(R, clHighlight);
    if (PaintCopy || !InnerVisible || !EditShowsText) DrawSelectionText(Canvas);
  }
  if (!IsInplace && Focused && !HasPopup && !EditShowsText) PaintFocusRect(Canvas, R);
}

bool TgwCustomTextEditViewInfo::PaintKeepsDCState() const {
  // The plain in-place text: a fill and rows that clip inside their own
  // saved state. Subclasses paint more, hooks and buttons anything.
  return ClassType() == StaticClass() && IsInplace && !OwnerDrawing && !NativeStyle && !Shadow &&
         ButtonCount() == 0 && !HasCustomBackground();
}

void TgwCustomTextEditViewInfo::PaintFocusRect(TgwCanvas* ACanvas, const TRect& ARect) {
  ACanvas->CurrentFont()->SetColor(DrawSelectionBar ? clHighlightText : clBtnText);
  ACanvas->ChangeBrushColor(DrawSelectionBar ? clHighlight : BackgroundColor);
  ACanvas->PaintFocusRect(ARect);
}

void TgwCustomTextEditViewInfo::DrawSelectionText(TgwCanvas* ACanvas) {
  if (Text.empty()) return;
  ACanvas->AssignFont(Font);
  ACanvas->CurrentFont()->SetColor(DrawSelectionBar ? clHighlightText : TextColor);
  AfterPaint(ACanvas);
  if (!TextCache.Initialized && DrawNewFittingLine(ACanvas)) return;
  if (!TextCache.Initialized) FillTextCache(ACanvas);
  ACanvas->PlatformCanvas()->RequiredState({csHandleValid, csFontValid});
  const TTextOutputCache& C = TextCache;
  gwPaintTextRows(ACanvas->DeviceHandle(), Text, C.Rect, C.Params, C.Rows, C.RowCount, C.SelStart,
                  C.SelLength, C.SelBackgroundColor, C.SelTextColor, C.ForcedEllipsis);
}

// A new text in the parameters of the last paint (a kept layout showing
// another value) that is one fitting line, nothing selected: measured as it
// is drawn, and its row kept as FillTextCache keeps it.
bool TgwCustomTextEditViewInfo::DrawNewFittingLine(TgwCanvas* ACanvas) {
  TTextOutputCache& C = TextCache;
  if (!C.ParamsKept || SelLength > 0 || gwRectHasNoArea(TextRect)) return false;
  ACanvas->PlatformCanvas()->RequiredState({csHandleValid, csFontValid});
  TgwTextRow Row;
  if (!gwDrawFittingLine(ACanvas->DeviceHandle(), Text, TextRect, C.Params, Row)) return false;
  C.KeepOneRow(TextRect, Row, SelTextColor, SelBackgroundColor);
  return true;
}

void TgwCustomTextEditViewInfo::TTextOutputCache::KeepOneRow(const TRect& ARect,
                                                             const TgwTextRow& Row,
                                                             TColor ASelTextColor,
                                                             TColor ASelBackgroundColor) {
  Rect = ARect;
  Rows.clear();
  Rows.push_back(Row);
  RowCount = 1;
  ForcedEllipsis = false;
  SelStart = 0;
  SelLength = 0;
  SelTextColor = ASelTextColor;
  SelBackgroundColor = ASelBackgroundColor;
  Initialized = true;
}

void TgwCustomTextEditViewInfo::ForgetTextRows() {
  TextCache.Initialized = false;
  TextCache.ParamsKept = false;
  TextVersion = gwNewTextVersion();
}

void TgwCustomTextEditViewInfo::ReplaceText(String AText) {
  TakeText(std::move(AText));
}

void TgwCustomTextEditViewInfo::TakeText(String&& AText) {
  // A column of few values (flags, states) shows the same text again.
  if (TextCache.Initialized && AText == Text) return;
  Text = std::move(AText);
  const bool Painted = TextCache.Initialized;
  ForgetTextRows();
  // The same layout, font and flags: the text parameters of the last paint
  // still hold; only the rows are broken again.
  TextCache.ParamsKept = Painted;
}

bool TgwCustomTextEditViewInfo::HasNewTextToBreak() const {
  return !TextCache.Initialized && !Text.empty() && ClassType() == StaticClass() && !OwnerDrawing &&
         !gwRectHasNoArea(TextRect);
}

TgwCustomTextEditViewInfo::TgwCustomTextEditViewInfo(const TgwCustomTextEditViewInfo& From,
                                                     String AText)
    : TgwCustomEditViewInfo(From), ComboBoxLook(From.ComboBoxLook),
      DrawSelectionBar(From.DrawSelectionBar), EditingStyle(From.EditingStyle),
      HasPopup(From.HasPopup), EditShowsText(From.EditShowsText), OwnerDrawing(From.OwnerDrawing),
      DrawFlags(From.DrawFlags), MaxLineCount(From.MaxLineCount), SelStart(From.SelStart),
      SelLength(From.SelLength), SelTextColor(From.SelTextColor),
      SelBackgroundColor(From.SelBackgroundColor), TextRect(From.TextRect), Text(std::move(AText)),
      TextVersion(gwNewTextVersion()) {}

void TgwCustomTextEditViewInfo::FillTextCache(TgwCanvas* ACanvas) {
  TTextOutputCache& C = TextCache;
  C.Rows.clear();
  C.RowCount = 0;
  C.ForcedEllipsis = false;
  if (!C.ParamsKept) gwInitCanvasTextParams(ACanvas, DrawFlags, C.Params);
  C.Rect = TextRect;
  if (!Text.empty() && !gwRectHasNoArea(C.Rect)) {
    ACanvas->PlatformCanvas()->RequiredState({csHandleValid, csFontValid});
    const HDC DC = ACanvas->DeviceHandle();
    if (TgwTextRow Row; gwPlaceFittingLine(DC, Text, C.Rect, C.Params, Row)) {
      C.Rows.push_back(Row);
      C.RowCount = 1;
    } else {
      FillTextRows(DC);
    }
  }
  // The selection counts characters; the rows count bytes.
  C.SelStart = 0;
  C.SelLength = 0;
  if (SelLength > 0) {
    const auto Length = Integer(Utf8Length(Text));
    Integer Start = SelStart, Count = SelLength;
    if (Start < 0 || Start > Length) Count = 0;
    Count = std::clamp(Count, 0, std::max(0, Length - Start));
    if (Count > 0) {
      C.SelStart = Integer(Utf8ByteOffset(Text, std::size_t(Start)));
      C.SelLength = Integer(Utf8ByteOffset(Text, std::size_t(Start + Count))) - C.SelStart;
    }
  }
  C.SelTextColor = SelTextColor;
  C.SelBackgroundColor = SelBackgroundColor;
  C.Initialized = true;
}

void TgwCustomTextEditViewInfo::FillTextRows(HDC DC) {
  TTextOutputCache& C = TextCache;
  C.ForcedEllipsis = !gwBreakTextIntoRows(DC, Text, C.Rect, C.Params, C.Rows, C.RowCount,
                                          MaxLineCount, TextVersion);
  if (C.RowCount <= 0) return;
  if (MaxLineCount > 0 && C.RowCount >= MaxLineCount) {
    C.RowCount = MaxLineCount;
    C.ForcedEllipsis = C.ForcedEllipsis && (DrawFlags & gwtoEndEllipsis) &&
                       (DrawFlags & gwtoFullRowsOnly) && !(DrawFlags & gwtoSingleLine);
  }
  gwPlaceTextRows(DC, C.Rect, C.Params, C.Rows, C.RowCount);
}

void TgwCustomTextEditViewInfo::ShiftBy(Integer DX, Integer DY) {
  TgwCustomEditViewInfo::ShiftBy(DX, DY);
  TextRect = gwShiftRect(TextRect, DX, DY);
  if (!TextCache.Initialized) return;
  TextCache.Rect = gwShiftRect(TextCache.Rect, DX, DY);
  for (TgwTextRow& Row : TextCache.Rows) {
    Row.X += DX;
    Row.Y += DY;
  }
}

bool TgwCustomTextEditViewInfo::GetHintArea(TgwCanvas* ACanvas, const TPoint& APoint,
                                            const TRect& AArea, bool& AIsMultiLine, String& AText,
                                            TRect& ATextRect) {
  AText.clear();
  TRect Area = TextRect;
  if (!IsRectEmpty(&AArea))
    gwIntersectRects(Area, TextRect, gwShiftRect(AArea, -Origin.X, -Origin.Y));
  const TPoint P{APoint.X - Origin.X, APoint.Y - Origin.Y};
  if (!PtInRect(&Area, P) || Text.empty()) return false;

  const TgwTextOutputFlags Flags = (DrawFlags & ~gwtoVertMask) | gwtoRowCountResult;
  const bool MultiLine = (Flags & gwtoWordBreak) && !(Flags & gwtoSingleLine);
  ACanvas->AssignFont(Font);
  TRect RowsRect{TextRect.Left, TextRect.Top, MultiLine ? TextRect.Right : UnlimitedExtent,
                 UnlimitedExtent};
  TgwTextParams Params;
  gwInitCanvasTextParams(ACanvas, Flags, Params);
  TgwTextRows Rows;
  Integer Count = 0;
  bool Fits = gwBreakCanvasTextIntoRows(ACanvas, Text, RowsRect, Params, Rows, Count, MaxLineCount,
                                        TextVersion);
  const HDC DC = ACanvas->DeviceHandle();
  const Integer EmptyRowHeight = ACanvas->MeasureTextHeight("Zg");
  Integer Y = TextRect.Top;
  for (Integer I = 0; Fits && I < Count; ++I) {
    const TgwTextRow& Row = Rows[std::size_t(I)];
    Integer Length = Row.Length;
    while (Length > 0 && Text[std::size_t(Row.Start + Length - 1)] == ' ')
      --Length;
    TSize Size{0, EmptyRowHeight};
    if (Length > 0) gwMeasureTextSpan(DC, Text.data() + Row.Start, Length, Params.ExpandTabs, Size);
    Integer Right = TextRect.Left + Size.cx;
    if ((Flags & gwtoHorzMask) == gwtoRight)
      Right = TextRect.Right;
    else if ((Flags & gwtoHorzMask) == gwtoCentre)
      Right = TextRect.Left + (TextRect.Width() + Size.cx) / 2;
    Y += Size.cy;
    Fits = Size.cx <= TextRect.Width() && Right <= Area.Right && Y <= Area.Bottom;
  }
  if (Fits) return false;
  AIsMultiLine = MultiLine;
  AText = Text;
  ATextRect = gwShiftRect(TextRect, Origin.X, Origin.Y);
  return true;
}

// --- Edit list box ----------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomEditListBox) {}

TgwCustomEditListBox::TgwCustomEditListBox(TComponent* AOwner) : TgwCustomInnerListBox(AOwner) {
  SetStyle(lbVirtualOwnerDraw);
}

void TgwCustomEditListBox::SetItemCount(Integer Value) {
  if (Value == Count()) return;
  if (Style() == lbVirtualOwnerDraw) {
    const Integer Selected = ItemIndex();
    SetCount(Value);
    if (Selected >= 0 && Selected < Value) SetSelected(Selected, true);
    return;
  }
  TStrings* Rows = Items();
  ReserveItems(Value);
  Rows->BeginUpdate();
  TryFinally(
      [&] {
        while (Rows->Count() < Value)
          Rows->Add(String());
        while (Rows->Count() > Value)
          Rows->Delete(Rows->Count() - 1);
      },
      [&] { Rows->EndUpdate(); });
}

void TgwCustomEditListBox::SetItemIndex(Integer Value) {
  TgwCustomInnerListBox::SetItemIndex(Value);
  SelectionChanged();
}

void TgwCustomEditListBox::SelectionChanged() {
  UpdateScrollBarsNow();
  if (FOnSelectionChange) FOnSelectionChange(this);
}

void TgwCustomEditListBox::Click() {
  TWeakRef<TgwCustomEditListBox> Self(this);
  TgwCustomInnerListBox::Click();
  if (Self) SelectionChanged();
}

void TgwCustomEditListBox::ItemCaption(Integer AIndex, String& AText) {
  AText = Items()->Strings(AIndex);
}

Integer TgwCustomEditListBox::HeightForRows(Integer ACount) {
  return ACount * RowHeight(-1);
}

Integer TgwCustomEditListBox::RowHeight(Integer) {
  TgwScreenCanvas* Canvas = gwScreenCanvas();
  Canvas->AssignFont(Font());
  return Canvas->MeasureTextHeight("Wg");
}

Integer TgwCustomEditListBox::ItemTextWidth(Integer AIndex) {
  String Caption;
  ItemCaption(AIndex, Caption);
  TgwScreenCanvas* Canvas = gwScreenCanvas();
  Canvas->AssignFont(Font());
  return Canvas->MeasureTextWidth(Caption);
}

void TgwCustomEditListBox::MeasureItem(Integer, Integer& Height) {
  Height = RowHeight(-1);
}

void TgwCustomEditListBox::DrawItem(Integer Index, TRect Rect, TOwnerDrawState State) {
  if (DrawItemCustom(Index, Rect, State)) return;
  TCanvas* C = Canvas();
  C->FillRect(Rect);
  if (Index < 0 || Index >= Count()) return;
  String Caption;
  ItemCaption(Index, Caption);
  // One line, centred vertically, 2 pixels in from the reading start.
  const TSize Extent = C->TextExtent(Caption);
  const Integer X = UseRightToLeftAlignment() ? Rect.Right - 2 - Extent.cx : Rect.Left + 2;
  C->TextRect(Rect, X, Rect.Top + (Rect.Height() - Extent.cy) / 2, Caption);
}

void TgwCustomEditListBox::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TWeakRef<TgwCustomEditListBox> Self(this);
  TgwCustomInnerListBox::MouseMove(Shift, X, Y);
  if (!Self || !FHotTrack || MouseCapture()) return;
  const Integer Row = ItemAtPos({X, Y}, true);
  if (Row != ItemIndex()) SetItemIndex(Row);
}

bool TgwCustomEditListBox::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  TWeakRef<TgwCustomEditListBox> Self(this);
  if (TgwCustomInnerListBox::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  if (!Self || !HandleAllocated()) return false;
  const WPARAM Code = WheelDelta > 0 ? SB_LINEUP : SB_LINEDOWN;
  for (Integer I = 0; I < Mouse->WheelScrollLines() && Self; ++I)
    SendMessage(Handle(), WM_VSCROLL, Code, 0);
  return true;
}

// --- Lookup data -------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomTextEditLookupData) {
  Class.Implements<IgwTextEditLookupData>();
}

TgwCustomTextEditLookupData::TgwCustomTextEditLookupData(TPersistent* AOwner)
    : TgwInterfacedPersistent(AOwner), FOwnerEdit(dynamic_cast<TgwCustomTextEdit*>(AOwner)) {}

TgwCustomTextEdit* TgwCustomTextEditLookupData::OwnerEdit() const {
  return FOwnerEdit;
}

// Asked once per item while searching: a text editor's properties are
// always text properties.
TgwCustomTextEditProperties* TgwCustomTextEditLookupData::ActiveProperties() const {
  return FOwnerEdit ? static_cast<TgwCustomTextEditProperties*>(gwEditActiveProperties(FOwnerEdit))
                    : nullptr;
}

void TgwCustomTextEditLookupData::ItemText(Integer AIndex, String& AText) const {
  AText = ActiveProperties()->LookupItems()->Strings(AIndex);
}

Integer TgwCustomTextEditLookupData::ItemCount() const {
  TgwCustomTextEditProperties* Properties = ActiveProperties();
  return Properties ? Properties->LookupItems()->Count() : 0;
}

Integer TgwCustomTextEditLookupData::FindItemText(const String& AText) const {
  String Item;
  for (Integer I = 0; I < ItemCount(); ++I) {
    ItemText(I, Item);
    if (AnsiSameText(Item, AText)) return I;
  }
  return -1;
}

void TgwCustomTextEditLookupData::ItemTextForKey(Integer AKey, String& AText) const {
  AText.clear();
  if (AKey >= 0 && AKey < ItemCount()) ItemText(AKey, AText);
}

void TgwCustomTextEditLookupData::GetDisplayText(const Variant& AKey, String& AText) {
  ItemTextForKey(VarIsNull(AKey) || VarIsEmpty(AKey) ? -1 : AKey.AsInteger(), AText);
}

void TgwCustomTextEditLookupData::SetCurrentKey(const Variant& AKey) {
  SelectKey(VarIsNull(AKey) || VarIsEmpty(AKey) ? -1 : AKey.AsInteger());
}

void TgwCustomTextEditLookupData::SetCurrentKeyIndex(Integer AIndex) {
  if (AIndex < -1 || AIndex >= ItemCount()) return;
  FCurrentKey = AIndex;
  MoveItemIndex(AIndex);
}

void TgwCustomTextEditLookupData::MoveItemIndex(Integer AIndex) {
  if (AIndex < -1 || AIndex >= ItemCount() || (AIndex == FItemIndex && AIndex != -1)) return;
  if (TgwCustomEditListBox* List = ListBox(); List && ItemCount() > 0) {
    // Back to the top first, so that no row stays scrolled into view.
    if (AIndex == -1) List->SetItemIndex(0);
    List->SetItemIndex(AIndex);
  }
  FItemIndex = AIndex;
}

void TgwCustomTextEditLookupData::TakeListItemIndex(TObject*) {
  if (ListBox()) FItemIndex = ListBox()->ItemIndex();
}

void TgwCustomTextEditLookupData::SyncListItemCount() {
  if (ListBox()) ListBox()->SetItemCount(ItemCount());
}

void TgwCustomTextEditLookupData::PrepareListBox(TWinControl* AParent) {
  if (!ListBox() && ListBoxClass()) {
    TgwCustomEditListBox* Created = ListBoxClass().Create(AParent);
    Created->SetEdit(FOwnerEdit);
    FListBox.Reset(Created);
  }
  TgwCustomEditListBox* List = ListBox();
  if (!List) return;
  if (FOwnerEdit) {
    TgwContainerStyle* Style = FOwnerEdit->CurrentStateStyle();
    List->SetColor(Style->Color());
    List->Font()->Assign(Style->VisibleFont());
    List->Canvas()->Font()->Assign(List->Font());
  }
  List->SetParent(AParent);
  List->SetOnSelectionChange(TNotifyEvent(this, &TgwCustomTextEditLookupData::TakeListItemIndex));
  // The style first: a change between counted and stored rows empties the list.
  List->ApplyRowSettings();
  SyncListItemCount();
  List->SetItemIndex(FItemIndex);
  List->ItemsChanged();
  SyncItemIndexWithText();
}

void TgwCustomTextEditLookupData::SetListBoxBounds(const TRect& ARect) {
  if (ListBox()) ListBox()->SetBounds(ARect.Left, ARect.Top, ARect.Width(), ARect.Height());
}

bool TgwCustomTextEditLookupData::IsListShown() const {
  TgwCustomEditListBox* List = ListBox();
  return List && List->HandleAllocated() && IsWindowVisible(List->Handle());
}

bool TgwCustomTextEditLookupData::IsMouseOverList(const TPoint& P) {
  TgwCustomEditListBox* List = ListBox();
  if (!List || !List->Parent()) return false;
  const TRect Bounds = List->BoundsRect();
  return PtInRect(&Bounds, List->Parent()->ScreenToClient(P));
}

void TgwCustomTextEditLookupData::RestoreItemIndex() {
  if (OwnerEdit() && !OwnerEdit()->IsInCanModify()) MoveItemIndex(FCurrentKey);
}

void TgwCustomTextEditLookupData::FireSelectItem() {
  if (FOnSelectItem) FOnSelectItem(this);
}

void TgwCustomTextEditLookupData::NotFound(const String& AText, bool AExactInMru) {
  const Integer Style = ActiveProperties() ? ActiveProperties()->TextEditingStyle() : 0;
  if ((Style == 1 && (AExactInMru || AText.empty())) || (Style == 2 && AExactInMru) ||
      (Style != 1 && Style != 2))
    SetCurrentKeyIndex(-1);
}

bool TgwCustomTextEditLookupData::LocateByPrefix(String& AText, String& ATail, bool AExactInMru,
                                                 bool AFromNext) {
  const Integer Count = ItemCount();
  if (Count == 0) {
    NotFound(AText, AExactInMru);
    return false;
  }
  if (AExactInMru && ActiveProperties()->ExactMatchLookup()) {
    const Integer Found = FindItemText(AText);
    SetCurrentKeyIndex(Found);
    if (Found < 0) return false;
    ATail.clear();
    return true;
  }
  const size_t Length = Utf8Length(AText);
  String Item, Prefix;
  for (Integer I = (AFromNext ? FItemIndex : -1) + 1; Length > 0 && I < Count; ++I) {
    ItemText(I, Item);
    // The item's first Length characters, without walking the rest of it.
    size_t Bytes = 0, Chars = 0;
    for (; Chars < Length && Bytes < Item.size(); ++Chars)
      Bytes += Utf8CharLength(Item, Bytes);
    if (Chars < Length) continue;
    Prefix.assign(Item, 0, Bytes);
    if (!AnsiSameText(Prefix, AText)) continue;
    AText = Prefix;
    ATail = Item.substr(Bytes);
    SetCurrentKeyIndex(I);
    return true;
  }
  NotFound(AText, AExactInMru);
  return false;
}

void TgwCustomTextEditLookupData::SyncItemIndexWithText() {
  TgwCustomTextEdit* Edit = OwnerEdit();
  if (!Edit || Edit->IsInCanModify()) return;
  const String Text = Edit->Text();
  String Item;
  if (FItemIndex < ItemCount()) {
    ItemTextForKey(FItemIndex, Item);
    if (AnsiSameText(Item, Text)) return;
  }
  String Copy = Text, Tail;
  LocateByPrefix(Copy, Tail, true, false);
}

void TgwCustomTextEditLookupData::MoveCurrentItem(Integer ADirection, bool ACycle) {
  const Integer Count = ItemCount();
  if (Count == 0) return;
  const Integer Cur = FItemIndex == -1 ? FCurrentKey : FItemIndex;
  const Integer Rows = ActiveProperties()->LookupRowCount();
  Integer Target = Cur;
  switch (ADirection) {
  case 0:
    Target = 0;
    break;
  case 1:
    Target = Count - 1;
    break;
  case 2:
    Target = Cur + 1 != Count ? Cur + 1 : ACycle ? 0 : Cur;
    break;
  case 3:
    Target = Cur - 1 >= 0 ? Cur - 1 : ACycle ? Count - 1 : Cur;
    break;
  case 4:
    if (Cur == -1)
      Target = ACycle ? Count - 1 : -1;
    else if (Cur == 0 && ACycle)
      Target = Count - 1;
    else
      Target = std::max<Integer>(Cur - Rows + 1, 0);
    break;
  case 5:
    Target = Cur == -1 ? Rows - 1 : Cur + Rows - 1;
    if (Target >= Count) Target = ACycle && Cur == Count - 1 ? 0 : Count - 1;
    break;
  default:
    return;
  }
  // An open list moves its highlight only; the value waits for a choice.
  if (!IsListShown() || (ActiveProperties()->ImmediateUpdateText() && OwnerEdit()->CanModify()))
    SelectKey(Target);
  else
    MoveItemIndex(Target);
}

void TgwCustomTextEditLookupData::SelectKey(Integer AKey) {
  const Integer Old = FCurrentKey;
  SetCurrentKeyIndex(AKey);
  TgwCustomTextEdit* Edit = OwnerEdit();
  if (Edit) Edit->MarkLookupTextSet();
  TWeakRef<TgwCustomTextEdit> Alive(Edit);
  TryFinally(
      [&] {
        if (FCurrentKey != Old) return FireSelectItem();
        if (AKey < 0 || AKey >= ItemCount()) return;
        String Item;
        ItemText(AKey, Item);
        if (!Edit || Edit->Text() != Item) FireSelectItem();
      },
      [&] {
        if (Alive) Edit->ClearLookupTextFlag();
      });
}

void TgwCustomTextEditLookupData::ChooseListedItem() {
  if (FItemIndex == -1) return;
  if (FItemIndex != FCurrentKey && !OwnerEdit()->CanModify()) return;
  const Integer Old = FCurrentKey;
  SelectKey(FItemIndex);
  if (FCurrentKey == Old) FireSelectItem();
}

// --- Inner edit --------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomInnerTextEdit) {
  Class.Implements<IgwContainerInnerControl>();
  Class.Implements<IgwCustomInnerEdit>();
  Class.Implements<IgwInnerTextEdit>();
  Class.Message(WM_KEYDOWN, &TgwCustomInnerTextEdit::WMKeyDown);
  Class.Message(WM_SIZE, &TgwCustomInnerTextEdit::WMSize);
  Class.Message(WM_UNDO, &TgwCustomInnerTextEdit::WMUndo);
  Class.Message(EM_SETSEL, &TgwCustomInnerTextEdit::EMSetSel);
  Class.Message(WM_GETDLGCODE, &TgwCustomInnerTextEdit::WMGetDlgCode);
  Class.Message(WM_CHAR, &TgwCustomInnerTextEdit::WMChar);
  Class.Message(WM_IME_CHAR, &TgwCustomInnerTextEdit::WMImeChar);
  Class.Message(WM_CUT, &TgwCustomInnerTextEdit::WMCut);
  Class.Message(WM_PASTE, &TgwCustomInnerTextEdit::WMPaste);
  Class.Message(WM_CLEAR, &TgwCustomInnerTextEdit::WMClear);
  Class.Message(WM_ERASEBKGND, &TgwCustomInnerTextEdit::WMEraseBkgnd);
  Class.Message(WM_NCPAINT, &TgwCustomInnerTextEdit::WMNCPaint);
  Class.Message(WM_IME_COMPOSITION, &TgwCustomInnerTextEdit::WMImeComposition);
  Class.Message(WM_SETFOCUS, &TgwCustomInnerTextEdit::WMSetFocus);
  Class.Message(WM_KILLFOCUS, &TgwCustomInnerTextEdit::WMKillFocus);
}

TgwCustomInnerTextEdit::TgwCustomInnerTextEdit(TComponent* AOwner) : TCustomEdit(AOwner) {
  SetBorderStyle(bsNone);
  SetParentColor(true);
}

TgwContainer* TgwCustomInnerTextEdit::InnerControlContainer() {
  return Container();
}

TgwCustomEdit* TgwCustomInnerTextEdit::Container() {
  return Editor();
}

TgwCustomEdit* TgwCustomInnerTextEdit::Editor() const {
  return dynamic_cast<TgwCustomEdit*>(Owner());
}

TgwCustomTextEdit* TgwCustomInnerTextEdit::TextEdit() const {
  return dynamic_cast<TgwCustomTextEdit*>(Owner());
}

LRESULT TgwCustomInnerTextEdit::CallDefaultHandler(UINT AMsg, WPARAM AWParam, LPARAM ALParam) {
  TMessage Message{AMsg, AWParam, ALParam, 0};
  TCustomEdit::DefaultHandler(Message);
  return Message.Result;
}

void TgwCustomInnerTextEdit::LockBounds(bool ALock) {
  if (ALock)
    ++FBoundsLock;
  else if (FBoundsLock > 0)
    --FBoundsLock;
}

void TgwCustomInnerTextEdit::SetBounds(Integer ALeft, Integer ATop, Integer AWidth,
                                       Integer AHeight) {
  if (FBoundsLock != 0) return;
  TWeakRef<TgwCustomEdit> Edit(Editor());
  if (!Edit) return TCustomEdit::SetBounds(ALeft, ATop, AWidth, AHeight);
  Edit->LockAlignControls();
  TryFinally([&] { TCustomEdit::SetBounds(ALeft, ATop, AWidth, AHeight); },
             [&] {
               if (Edit) Edit->UnlockAlignControls();
             });
}

void TgwCustomInnerTextEdit::MouseDown(TMouseButton Button, TShiftState Shift, Integer X,
                                       Integer Y) {
  TWeakRef<TgwCustomInnerTextEdit> Self(this);
  TCustomEdit::MouseDown(Button, Shift, X, Y);
  if (TgwCustomEdit* Edit = Self ? Editor() : nullptr)
    gwTellContainerMouseDown(Edit, this, Button, Shift, X, Y);
}

void TgwCustomInnerTextEdit::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TWeakRef<TgwCustomInnerTextEdit> Self(this);
  TCustomEdit::MouseMove(Shift, X, Y);
  if (TgwCustomEdit* Edit = Self ? Editor() : nullptr)
    gwTellContainerMouseMove(Edit, this, Shift, X, Y);
}

void TgwCustomInnerTextEdit::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TWeakRef<TgwCustomInnerTextEdit> Self(this);
  TCustomEdit::MouseUp(Button, Shift, X, Y);
  if (TgwCustomEdit* Edit = Self ? Editor() : nullptr)
    gwTellContainerMouseUp(Edit, this, Button, Shift, X, Y);
}

void TgwCustomInnerTextEdit::Click() {
  TWeakRef<TgwCustomInnerTextEdit> Self(this);
  TCustomEdit::Click();
  if (TgwCustomEdit* Edit = Self ? Editor() : nullptr) Edit->Click();
}

void TgwCustomInnerTextEdit::DblClick() {
  TWeakRef<TgwCustomInnerTextEdit> Self(this);
  TCustomEdit::DblClick();
  if (TgwCustomEdit* Edit = Self ? Editor() : nullptr) Edit->DblClick();
}

void TgwCustomInnerTextEdit::DragOver(TObject* Source, Integer X, Integer Y, TDragState State,
                                      bool& Accept) {
  TgwCustomEdit* Edit = Editor();
  if (!Edit) return TCustomEdit::DragOver(Source, X, Y, State, Accept);
  TInnerDrag Drag{Source, {X + Left(), Y + Top()}, State, Accept};
  Edit->Perform(TCMInnerDrag::Make(CM_INNERDRAGOVER, Drag));
  Accept = Drag.Accept;
}

void TgwCustomInnerTextEdit::DragDrop(TObject* Source, Integer X, Integer Y) {
  TgwCustomEdit* Edit = Editor();
  if (!Edit) return TCustomEdit::DragDrop(Source, X, Y);
  TInnerDrag Drag{Source, {X + Left(), Y + Top()}};
  Edit->Perform(TCMInnerDrag::Make(CM_INNERDRAGDROP, Drag));
}

bool TgwCustomInnerTextEdit::CanFocus() const {
  TgwCustomEdit* Edit = Editor();
  return Edit ? Edit->CanFocusWithForm() : TCustomEdit::CanFocus();
}

bool TgwCustomInnerTextEdit::ExecuteAction(TBasicAction* Action) {
  TWeakRef<TgwCustomInnerTextEdit> Self(this);
  if (!Action) return false;
  if (TCustomEdit::ExecuteAction(Action) || (Self && Action->ExecuteOn(this))) return true;
  TgwCustomEdit* Edit = Self ? Editor() : nullptr;
  return Edit && Edit->DataBinding()->IsDataSourceAware(Action);
}

bool TgwCustomInnerTextEdit::UpdateAction(TBasicAction* Action) {
  TWeakRef<TgwCustomInnerTextEdit> Self(this);
  if (!Action) return false;
  if (TCustomEdit::UpdateAction(Action) || (Self && Action->UpdateOn(this))) return true;
  TgwCustomEdit* Edit = Self ? Editor() : nullptr;
  return Edit && Edit->DataBinding()->CanPostNow(Action);
}

void TgwCustomInnerTextEdit::DefaultHandler(TMessage& Message) {
  if (TgwCustomEdit* Edit = Editor(); Edit && Edit->PreviewInnerMessage(Message)) return;
  TCustomEdit::DefaultHandler(Message);
}

bool TgwCustomInnerTextEdit::BeginsAutoDragOnPress() const {
  return !Editor() && TCustomEdit::BeginsAutoDragOnPress();
}

TWinControl* TgwCustomInnerTextEdit::MessageFilter() const {
  return Editor();
}

void TgwCustomInnerTextEdit::SafelySetFocus() {
  const bool Select = AutoSelect();
  SetAutoSelect(false);
  // An enter handler the focus change runs may free the editor, and this
  // edit with it.
  TWeakRef<TgwCustomInnerTextEdit> Self(this);
  TryFinally([&] { SetFocus(); },
             [&] {
               if (Self) SetAutoSelect(Select);
             });
}

void TgwCustomInnerTextEdit::KeyDown(Word& Key, TShiftState Shift) {
  FKeyConsumed = false;
  TWeakRef<TgwCustomInnerTextEdit> Self(this);
  if (TgwCustomEdit* Edit = Container())
    Key = Word(Edit->Perform(TCMInnerKey::Make(CM_INNERKEYDOWN, Key, Shift)));
  if (!Self) return;
  if (Key == 0) FKeyConsumed = true;
  if (Key != 0) TCustomEdit::KeyDown(Key, Shift);
}

void TgwCustomInnerTextEdit::KeyPress(TKeyChar& Key) {
  FKeyConsumed = false;
  if (Key == 9) Key = 0;
  TWeakRef<TgwCustomInnerTextEdit> Self(this);
  TgwCustomTextEdit* Edit = TextEdit();
  if (Edit && Key != 0) Key = TKeyChar(Edit->Perform(TCMInnerKey::Make(CM_INNERKEYPRESS, Key, {})));
  if (!Self) return;
  if (Key == 0) FKeyConsumed = true;
  // Enter and Esc end an in-place edit or close a popup; a stand-alone
  // editor that should not beep swallows Enter too.
  const bool EndsEdit =
      (Key == 13 || Key == 27) && Edit && (Edit->IsHostedInplace() || Edit->PopupClosedByKey());
  if (Edit && (EndsEdit || (Key == 13 && !Edit->BeepOnEnter()))) {
    Key = 0;
    Edit->SetPopupClosedByKey(false);
  }
  if (Key != 0) TCustomEdit::KeyPress(Key);
}

void TgwCustomInnerTextEdit::KeyUp(Word& Key, TShiftState Shift) {
  FKeyConsumed = false;
  if (Key == VK_TAB) Key = 0;
  TWeakRef<TgwCustomInnerTextEdit> Self(this);
  if (TgwCustomEdit* Edit = Container())
    Key = Word(Edit->Perform(TCMInnerKey::Make(CM_INNERKEYUP, Key, Shift)));
  if (!Self) return;
  if (Key == 0) FKeyConsumed = true;
  if (Key != 0) TCustomEdit::KeyUp(Key, Shift);
}

void TgwCustomInnerTextEdit::SelectAll() {
  if (HandleAllocated()) TCustomEdit::SelectAll();
}

void TgwCustomInnerTextEdit::SetAlignment(TAlignment AValue) {
  TgwCustomEdit* Edit = Container();
  if (Edit && gwEditActiveProperties(Edit)->UseLeftAlignmentOnEditing()) AValue = taLeftJustify;
  TCustomEdit::SetAlignment(AValue);
}

void TgwCustomInnerTextEdit::SetEchoMode(TgwEditEchoMode AValue) {
  if (FEchoMode == AValue) return;
  FEchoMode = AValue;
  UpdateEcho();
}

void TgwCustomInnerTextEdit::SetPasswordChar(TKeyChar AValue) {
  if (FPasswordChar == AValue) return;
  FPasswordChar = AValue;
  if (FEchoMode == eemPassword) UpdateEcho();
}

void TgwCustomInnerTextEdit::UpdateEcho() {
  const TKeyChar Echo = FPasswordChar ? FPasswordChar : TKeyChar(U'*');
  TCustomEdit::SetPasswordChar(FEchoMode == eemPassword ? Echo : TKeyChar(0));
}

void TgwCustomInnerTextEdit::SetSelLength(Integer AValue) {
  if (HandleAllocated()) TCustomEdit::SetSelLength(AValue);
}

void TgwCustomInnerTextEdit::SetSelStart(Integer AValue) {
  if (HandleAllocated()) TCustomEdit::SetSelStart(AValue);
}

void TgwCustomInnerTextEdit::UpdateMargins() {
  if (HandleAllocated())
    SendMessage(Handle(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(0, 1));
}

void TgwCustomInnerTextEdit::CreateWnd() {
  TCustomEdit::CreateWnd();
  UpdateMargins();
}

void TgwCustomInnerTextEdit::WMSize(TMessage& Message) {
  DispatchInherited(StaticClass(), Message);
  UpdateMargins();
}

// A key that changed nothing in the edit goes to the host once more.
void TgwCustomInnerTextEdit::WMKeyDown(TWMKey& Message) {
  TgwCustomInnerTextEditPrevState State;
  gwSaveInnerEditState(this, true, State);
  TWeakRef<TgwCustomInnerTextEdit> Self(this);
  DispatchInherited(StaticClass(), Message);
  if (!Self || FKeyConsumed || gwInnerEditStateChanged(this, State) || Message.CharCode() == 0)
    return;
  TgwCustomEdit* Edit = Container();
  if (!Edit) return;
  Word Key = Message.CharCode();
  gwEditFireKeyDown(Edit, Key, KeyDataToShiftState(Message.KeyData()));
  if (Self) Message.SetCharCode(Key);
}

void TgwCustomInnerTextEdit::WMUndo(TMessage& Message) {
  DispatchInherited(StaticClass(), Message);
  if (TgwCustomTextEdit* Edit = TextEdit()) Edit->RefreshMaskedText();
}

void TgwCustomInnerTextEdit::EMSetSel(TMessage& Message) {
  DispatchInherited(StaticClass(), Message);
  if (FOnSelChange) FOnSelChange(this);
}

void gwSaveInnerEditState(IgwInnerTextEdit* AEdit, bool ASaveText,
                          TgwCustomInnerTextEditPrevState& AState) {
  AState.TextSaved = ASaveText;
  if (ASaveText) {
    Variant Value;
    AEdit->GetEditValue(Value);
    AState.Text = VarToStr(Value);
  }
  AState.SelStart = AEdit->GetSelStart();
  AState.SelLength = AEdit->GetSelLength();
}

bool gwInnerEditStateChanged(IgwInnerTextEdit* AEdit,
                             const TgwCustomInnerTextEditPrevState& AState) {
  if (!AEdit->Control()->HandleAllocated()) return true;
  if (AEdit->GetSelStart() != AState.SelStart || AEdit->GetSelLength() != AState.SelLength)
    return true;
  if (!AState.TextSaved) return false;
  Variant Value;
  AEdit->GetEditValue(Value);
  return !AnsiSameText(VarToStr(Value), AState.Text);
}

void TgwCustomInnerTextEdit::WMGetDlgCode(TMessage& Message) {
  DispatchInherited(StaticClass(), Message);
  Message.Result |= DLGC_WANTCHARS;
  TgwCustomEdit* Edit = Container();
  if (Edit && Edit->IsEmbedded() && !(GetKeyState(VK_CONTROL) < 0)) Message.Result |= DLGC_WANTTAB;
  if (Edit && (Edit->IsHostedInplace() || Edit->HasOpenPopup())) Message.Result |= DLGC_WANTALLKEYS;
}

void TgwCustomInnerTextEdit::WMChar(TWMChar& Message) {
  TWeakRef<TgwCustomInnerTextEdit> Self(this);
  const String TextBefore = Text();
  const Integer StartBefore = SelStart(), LengthBefore = SelLength();
  DispatchInherited(StaticClass(), Message);
  if (!Self) return;
  TgwCustomTextEdit* Edit = TextEdit();
  if (!Edit) return;
  Edit->ClearLookupTextFlag();
  const bool Changed =
      SelStart() != StartBefore || SelLength() != LengthBefore || !AnsiSameText(Text(), TextBefore);
  if (!FKeyConsumed && Changed) Edit->SetSearchSelection(false);
}

// Characters arrive whole: an IME character is typed as any other, through
// the editor's key handling.
void TgwCustomInnerTextEdit::WMImeChar(TWMChar& Message) {
  Message.SetResult(Perform(TWMChar::Make(WM_CHAR, Message.CharCode(), Message.KeyData())));
}

// A composition is input: none while the editor may not change.
void TgwCustomInnerTextEdit::WMImeComposition(TMessage& Message) {
  if (TgwCustomEdit* Edit = Editor(); Edit && !Edit->CanModify()) return;
  DispatchInherited(StaticClass(), Message);
}

void TgwCustomInnerTextEdit::WMSetFocus(TMessage& Message) {
  TWeakRef<TgwCustomInnerTextEdit> Self(this);
  DispatchInherited(StaticClass(), Message);
  TgwCustomEdit* Edit = Self ? Editor() : nullptr;
  if (!Edit || Edit->IsBeingDestroyed() || ComponentState().Contains(csDestroying)) return;
  // From the editor's own window: the editor told itself already.
  if (Edit->HandleAllocated() && TWMSetFocus(Message).FocusedWnd() == Edit->Handle()) return;
  Edit->FireFocusChanged();
}

void TgwCustomInnerTextEdit::WMKillFocus(TMessage& Message) {
  TWeakRef<TgwCustomInnerTextEdit> Self(this);
  DispatchInherited(StaticClass(), Message);
  TgwCustomEdit* Edit = Self ? Editor() : nullptr;
  if (Edit && !Edit->IsBeingDestroyed() && !ComponentState().Contains(csDestroying))
    Edit->FireFocusChanged();
}

template <class F> void TgwCustomInnerTextEdit::AsEditing(F Body) {
  if (TgwCustomTextEdit* Edit = TextEdit()) Edit->RunEditingInput(Body);
}

void TgwCustomInnerTextEdit::WMCut(TMessage&) {
  AsEditing([this] {
    TgwCustomEdit* Edit = Container();
    if (ReadOnly())
      Edit->CopyToClipboard();
    else
      Edit->CutToClipboard();
  });
}

void TgwCustomInnerTextEdit::WMPaste(TMessage&) {
  if (ReadOnly()) return;
  AsEditing([this] { Container()->PasteFromClipboard(); });
}

void TgwCustomInnerTextEdit::WMClear(TMessage&) {
  if (ReadOnly()) return;
  AsEditing([this] { TextEdit()->DeleteSelectedText(); });
}

// --- Editor ------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomTextEdit) {
  Class.Message(WM_GETTEXT, &TgwCustomTextEdit::WMGetText);
  Class.Message(WM_GETTEXTLENGTH, &TgwCustomTextEdit::WMGetTextLength);
  Class.Message(WM_SETTEXT, &TgwCustomTextEdit::WMSetText);
  Class.Message(WM_CHAR, &TgwCustomTextEdit::WMChar);
}

TgwCustomTextEdit::TgwCustomTextEdit(TComponent* AOwner, bool AIsInplace)
    : TgwEditorOf(AOwner, AIsInplace) {
  if (auto* Inner = InnerTextEdit()) {
    Inner->SetColor(clWindow);
    Inner->SetOnSelChange(TNotifyEvent(this, &TgwCustomTextEdit::UpdateCaretHighlight));
  }
  SetWidth(121);
  SetHeight(21);
  if (Properties()->UsesLookupData())
    ReplaceLookupData(std::make_unique<TgwCustomTextEditLookupData>(this));
}

void TgwCustomTextEdit::ReplaceLookupData(std::unique_ptr<TgwCustomTextEditLookupData> AData) {
  if (FLookupData) FLookupData->SetOnSelectItem(nullptr);
  FLookupData = std::move(AData);
  if (FLookupData)
    FLookupData->SetOnSelectItem(TNotifyEvent(this, &TgwCustomTextEdit::PostItemIndexValue));
}

TgwCustomTextEdit::~TgwCustomTextEdit() {
  BeginDestruction();
}

void TgwCustomTextEdit::BeforeDestruction() {
  FTextAtDestruction = Text();
  if (FLookupData) FLookupData->SetOnSelectItem(nullptr);
  TgwCustomEdit::BeforeDestruction();
}

TClass TgwCustomTextEdit::InnerControlType() const {
  return TgwCustomInnerTextEdit::StaticClass();
}

TgwCustomInnerTextEdit* TgwCustomTextEdit::InnerTextEdit() const {
  return InnerEdit() ? dynamic_cast<TgwCustomInnerTextEdit*>(InnerEdit()->Control()) : nullptr;
}

bool TgwCustomTextEdit::IsInCanModify() const {
  return TgwCustomEdit::IsInCanModify();
}

String TgwCustomTextEdit::Text() const {
  Variant Shown;
  ReadShownText(Shown);
  return VarToStr(Shown);
}

void TgwCustomTextEdit::SetText(const String& Value) {
  AssignTextInput(Value);
}

void TgwCustomTextEdit::CurrentText(String& AText) const {
  AText = Text();
}

void TgwCustomTextEdit::RunEditingInput(const std::function<void()>& ABody) {
  TWeakRef<TgwCustomTextEdit> Self(this);
  const bool Was = IsEditing();
  SetEditingFlag(true);
  TryFinally(ABody, [&] {
    if (Self) SetEditingFlag(Was);
  });
}

bool TgwCustomTextEdit::AllowsTyping() const {
  return ActiveProperties()->TextEditingStyle() != 3;
}

bool TgwCustomTextEdit::IsTextChangingKey(TKeyChar AKey) const {
  return AKey == 8 || AKey == 22 || AKey == 24 || AKey >= 32;
}

void TgwCustomTextEdit::ReadShownText(Variant& AValue) const {
  if (auto* Inner = InnerTextEdit())
    AValue = Inner->Text();
  else
    AValue = String();
}

void TgwCustomTextEdit::ReadEditingValue(Variant& AValue) const {
  AValue = Text();
}

void TgwCustomTextEdit::ShowText(const String& AText) {
  auto* Inner = InnerTextEdit();
  if (!Inner) return;
  const bool Was = FShowing;
  FShowing = true;
  TryFinally([&] { Inner->SetText(AText); }, [&] { FShowing = Was; });
}

void TgwCustomTextEdit::WriteBackValue(const Variant& AValue) {
  ShowText(VarToStr(AValue));
}

void TgwCustomTextEdit::SyncDisplayFromValue() {
  TgwCustomTextEditProperties* P = ActiveProperties();
  const bool Editing = Focused();
  const Variant Value = EditValue();
  Variant Display;
  if (P->IsValueShowable(Value, Editing))
    FormatDisplayValue(Value, Display, Editing);
  else if (Editing)
    P->EmptyTextValue(Display);
  else
    P->UnshowableDisplayValue(Value, Display);
  FRefreshingFromValue = true;
  TryFinally([&] { WriteBackValue(Display); },
             [&] {
               FRefreshingFromValue = false;
               SyncLookupSelection();
               UpdateDrawValue();
             });
}

void TgwCustomTextEdit::RefreshShownText() {
  Variant Value;
  DisplayToEditValue(Text(), Value, false);
  StoreEditValue(Value, false);
}

void TgwCustomTextEdit::ApplyDataValue(const Variant& AValue) {
  WriteBackValue(AValue);
  if (!IsEditing()) {
    SyncLookupSelection();
    RefreshShownText();
  }
}

bool TgwCustomTextEdit::AssignTextInput(const String& AText) {
  Variant Value = AText;
  if (!ActiveProperties()->AcceptLookupValue(Value, gwEditCanStartEditing(this))) return false;
  if (IsEditing() && !CanModify()) return false;
  ApplyDataValue(Value);
  return true;
}

void TgwCustomTextEdit::SelectWholeText() {
  if (auto* Inner = InnerTextEdit()) Inner->SelectAll();
}

Integer TgwCustomTextEdit::SelectionStart() const {
  const Integer Style = ActiveProperties()->TextEditingStyle();
  if (Style == 3 || (Style == 2 && !FSearchSelectionShown) || !InnerTextEdit()) return 0;
  return InnerTextEdit()->SelStart();
}

Integer TgwCustomTextEdit::SelectionLength() const {
  const Integer Style = ActiveProperties()->TextEditingStyle();
  if (Style == 3 || (Style == 2 && !FSearchSelectionShown) || !InnerTextEdit()) return 0;
  return InnerTextEdit()->SelLength();
}

void TgwCustomTextEdit::SetSelectionStart(Integer Value) {
  if (ActiveProperties()->TextEditingStyle() != 3 && InnerTextEdit())
    InnerTextEdit()->SetSelStart(Value);
}

void TgwCustomTextEdit::SetSelectionLength(Integer Value) {
  if (ActiveProperties()->TextEditingStyle() != 3 && InnerTextEdit())
    InnerTextEdit()->SetSelLength(Value);
}

void TgwCustomTextEdit::SelectRange(Integer AStart, Integer ALength) {
  SetSelectionStart(AStart);
  SetSelectionLength(ALength);
}

Integer TgwCustomTextEdit::CaretIndex() const {
  auto* Inner = InnerTextEdit();
  return Inner ? Inner->CaretPosition() : 0;
}

Integer TgwCustomTextEdit::ItemIndex() const {
  if (!FLookupData) return -1;
  Variant Key;
  FLookupData->GetCurrentKey(Key);
  return IsEmptyVariant(Key);
}

Integer TgwCustomTextEdit::IsEmptyVariant(const Variant& AValue) const {
  return AValue.AsInteger();
}

bool TgwCustomTextEdit::BindingReport() const {
  return DataBinding()->IsEditModified();
}

void TgwCustomTextEdit::SetSearchSelection(bool AOn) {
  if (FSearchSelectionShown == AOn || !HandleAllocated()) return;
  FSearchSelectionShown = AOn;
  gwEditRefreshMouseState(this);
  UpdateDrawValue();
}

// --- Who shows the text ------------------------------------------------------------------

TgwCustomTextEditViewInfo* TgwCustomTextEdit::TextViewInfo() const {
  return dynamic_cast<TgwCustomTextEditViewInfo*>(ViewInfo());
}

bool TgwCustomTextEdit::KeepsDrawValue() const {
  TgwCustomTextEditProperties* P = ActiveProperties();
  const Integer Style = P->TextEditingStyle();
  return (Style == 0 || Style == 1) && InnerTextEdit() && !InDesignMode() &&
         (IsFocusWithin() || P->Alignment()->Horz() == taLeftJustify);
}

void TgwCustomTextEdit::UpdateDrawValue() {
  TgwCustomTextEditViewInfo* Info = TextViewInfo();
  if (!Info || HasNoInnerEditor()) return;
  const std::unique_ptr<TgwCustomEditViewData> Data = MakeViewData();
  if (auto* TextData = dynamic_cast<TgwCustomTextEditViewData*>(Data.get()))
    TextData->DisplayValueToText(Text(), Info);
  if (!HandleAllocated()) return;
  gwEditRefreshMouseState(this);
  PaintSelectionState(Info);
  InvalidateRect(Handle(), nullptr, false);
}

void TgwCustomTextEdit::PaintSelectionState(TgwCustomTextEditViewInfo* AViewInfo) {
  const Integer Style = ActiveProperties()->TextEditingStyle();
  if (Style != 2 && Style != 3) return;
  AViewInfo->ForgetTextRows();
  if (Style == 3 || !FSearchSelectionShown || !ActiveProperties()->ListSearchHighlight()) {
    AViewInfo->SelLength = 0;
    return;
  }
  if (AViewInfo->DrawSelectionBar) {
    // The bar highlights the whole text: the typed part stands out.
    AViewInfo->SelStart = 0;
    AViewInfo->SelLength = Integer(Utf8Length(AViewInfo->Text)) - SelectionLength();
    AViewInfo->SelTextColor = clHighlight;
    AViewInfo->SelBackgroundColor = clHighlightText;
  } else {
    AViewInfo->SelStart = SelectionStart();
    AViewInfo->SelLength = SelectionLength();
    AViewInfo->SelTextColor = clHighlightText;
    AViewInfo->SelBackgroundColor = clHighlight;
  }
}

bool TgwCustomTextEdit::RefreshView(const TPoint& P, Integer Button, TShiftState Shift,
                                    bool IsMouseEvent) {
  const bool Changed = TgwCustomEdit::RefreshView(P, Button, Shift, IsMouseEvent);
  SetDoubleBuffered(!KeepsDrawValue());
  if (Changed) SyncInnerEditLook();
  ClipInnerEdit();
  return Changed;
}

void TgwCustomTextEdit::MeasureInnerBounds(const TRect& Available, TControl* Control,
                                           TgwInnerControlClip& Clip) {
  if (!KeepsDrawValue()) {
    Clip = {false, {}};
    return;
  }
  TRect Area = Available;
  if (TgwCustomEditViewInfo* Info = EditViewInfo()) {
    Area = Info->ClientRect;
    const Integer Style = ActiveProperties()->TextEditingStyle();
    if (IsInplace()) {
      ++Area.Top;
      --Area.Bottom;
    } else if (Info->NativeStyle && Info->ThemedObjectType == totComboBox && Style <= 1) {
      --Area.Right;
      --Area.Bottom;
    }
  }
  TgwCustomEdit::MeasureInnerBounds(Area, Control, Clip);
}

// --- Stepping, properties and placement ---------------------------------------------------

bool TgwCustomTextEdit::CanStepLookup(bool AByWheel) const {
  return ActiveProperties()->UsesLookupData() && AllowsLookupStepping(AByWheel) && FLookupData &&
         FLookupData->ItemCount() > 0;
}

Variant TgwCustomTextEdit::CurrentLookupKey() const {
  Variant Key;
  if (FLookupData) FLookupData->GetCurrentKey(Key);
  return Key;
}

void TgwCustomTextEdit::StepLookup(Integer ADirection) {
  const Variant Old = CurrentLookupKey();
  TWeakRef<TgwCustomTextEdit> Self(this);
  LockChangeNotices();
  FLookupStepping = true;
  LockValueNotify(true);
  TryFinally([&] { FLookupData->Go(ADirection, false); },
             [&] {
               if (!Self) return;
               LockValueNotify(false);
               FLookupStepping = false;
               UnlockChangeNotices(true);
             });
  if (!Self || gwVariantsEqual(CurrentLookupKey(), Old)) return;
  gwEditMarkModifiedAndChange(this);
  if (Self && BindingReport() && ActiveProperties()->ImmediatePost() && ValidateEdit(true) && Self)
    PostValue(false);
}

// PgUp, PgDn, Up and Down step the items (Home and End too in a fixed list).
bool TgwCustomTextEdit::StepsOnKey(Word AKey, TShiftState AShift) {
  const bool Ctrl = AShift.Contains(ssCtrl);
  Integer Direction = -1;
  switch (AKey) {
  case VK_PRIOR:
    Direction = Ctrl ? 0 : 4;
    break;
  case VK_NEXT:
    Direction = Ctrl ? 1 : 5;
    break;
  case VK_UP:
    Direction = 3;
    break;
  case VK_DOWN:
    Direction = 2;
    break;
  case VK_HOME:
    Direction = 0;
    break;
  case VK_END:
    Direction = 1;
    break;
  default:
    return false;
  }
  const bool HomeOrEnd = AKey == VK_HOME || AKey == VK_END;
  if (HomeOrEnd && ActiveProperties()->TextEditingStyle() != 2) return false;
  if (!CanStepLookup(false)) return false;
  StepLookup(Direction);
  return true;
}

void TgwCustomTextEdit::ProcessNavigationKey(Word& AKey, TShiftState AShift) {
  if (AKey == 0) return;
  TgwCustomTextEditProperties* P = ActiveProperties();
  const Integer Style = P->TextEditingStyle();
  const TShortCut Short = ShortCut(AKey, AShift);
  const bool OwnKey = (P->ClearKey() != 0 && Short == P->ClearKey()) || Short == P->ClickKey();
  TWeakRef<TgwCustomTextEdit> Self(this);
  if (Style == 2 && !OwnKey && (AKey == VK_LEFT || AKey == VK_RIGHT || AKey == VK_DELETE)) {
    SetSearchSelection(false);
    gwEditFireKeyDown(this, AKey, AShift);
    AKey = 0;
    return;
  }
  TgwCustomInnerTextEdit* Inner = InnerTextEdit();
  if (Inner) Inner->SetKeyConsumed(true);
  const Word Key = AKey;
  const bool WasShown = FSearchSelectionShown;
  TgwCustomEdit::ProcessNavigationKey(AKey, AShift);
  if (!Self) return;
  if (Key == VK_RETURN && WasShown) SelectWholeText();
  if (AKey == VK_LEFT || AKey == VK_RIGHT) {
    const Integer Start = SelectionStart(), Length = SelectionLength();
    if (!AShift.Contains(ssShift) && Length > 0) {
      SelectRange(AKey == VK_RIGHT ? Start + Length : Start, 0);
      AKey = 0;
    }
    SetSearchSelection(false);
  } else if (AKey == VK_DELETE) {
    if (Style == 1) {
      gwEditFireKeyDown(this, AKey, AShift);
      AKey = 0;
    } else {
      SetSearchSelection(false);
    }
  } else if (AKey != 0 && StepsOnKey(AKey, AShift)) {
    AKey = 0;
  } else if (AKey == VK_PRIOR || AKey == VK_NEXT || AKey == VK_UP || AKey == VK_DOWN) {
    if (!P->IsMultiLineEditor()) {
      gwEditFireKeyDown(this, AKey, AShift);
      AKey = 0;
    }
  } else if (AKey == VK_END && Style != 2 && SelectionLength() == 0) {
    SetSearchSelection(false);
  }
  if (Self && AKey != 0 && Inner) Inner->SetKeyConsumed(false);
}

bool TgwCustomTextEdit::AcceptsNumericChar(Word AKey, TShiftState AShift) const {
  if (AKey == VK_DELETE) return true;
  const bool Steps = (AKey == VK_PRIOR || AKey == VK_NEXT ||
                      ((AKey == VK_UP || AKey == VK_DOWN) && !AShift.Contains(ssAlt))) &&
                     !HasOpenPopup() && CanStepLookup(false);
  return Steps || TgwCustomEdit::AcceptsNumericChar(AKey, AShift);
}

void TgwCustomTextEdit::KeyPress(TKeyChar& Key) {
  // The Esc that reverted the value ends a close of the popup by key that
  // its own character never reached.
  if (Key == 27 && IsEscapeHandled() && FPopupClosedByKey && !HasOpenPopup())
    FPopupClosedByKey = false;
  TgwCustomEdit::KeyPress(Key);
}

void TgwCustomTextEdit::EndKeyActivation() {
  const bool WasHooked = IsInnerHooked();
  TgwCustomEdit::EndKeyActivation();
  TgwCustomInnerTextEdit* Inner = InnerTextEdit();
  if (!WasHooked || !Inner || ComponentState().Contains(csDestroying) ||
      !Inner->HandleAllocated() || GetFocus() != Inner->Handle())
    return;
  // The focus the hook saw arrives now, keeping what the typed key left.
  const bool Select = Inner->AutoSelect();
  Inner->SetAutoSelect(false);
  TryFinally([&] { SendMessage(Inner->Handle(), WM_SETFOCUS, 0, 0); },
             [&] { Inner->SetAutoSelect(Select); });
}

Integer TgwCustomTextEdit::GetInnerTextIndent() const {
  TgwCustomTextEditViewInfo* Info = TextViewInfo();
  return Info ? Info->TextRect.Left - Info->Bounds.Left : 0;
}

bool TgwCustomTextEdit::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  if (TgwCustomEdit::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  if (!CanStepLookup(true)) return false;
  // The open popup's list scrolls by the wheel; the closed editor steps.
  if (HasOpenPopup()) {
    TWinControl* List = FLookupData->ActiveControl();
    return List && List->DoMouseWheel(Shift, WheelDelta, MousePos);
  }
  if (!IsWheelAllowed(Shift)) return false;
  if (CanModify()) StepLookup(WheelDelta > 0 ? 3 : 2);
  return true;
}

void TgwCustomTextEdit::SetItemIndex(Integer AValue) {
  if (!FLookupData) return;
  const Integer Old = ItemIndex();
  TWeakRef<TgwCustomTextEdit> Self(this);
  LockValueNotify(true);
  TryFinally(
      [&] {
        FLookupData->SetCurrentKeyIndex(AValue);
        Variant Value;
        ValueForItemIndex(FLookupData->CurrentKey(), Value);
        const Variant Current = EditValue();
        if (VarType(Value) != VarType(Current) || VarToStr(Value) != VarToStr(Current))
          SetEditValue(Value);
      },
      [&] {
        if (Self) LockValueNotify(false);
      });
  if (!Self || ItemIndex() == Old) return;
  MarkUnmodified();
  Click();
}

void TgwCustomTextEdit::ValueForItemIndex(Integer AIndex, Variant& AValue) {
  String Item;
  if (FLookupData) FLookupData->GetDisplayText(AIndex, Item);
  DisplayToEditValue(Item, AValue, false);
}

TObject* TgwCustomTextEdit::CurrentLookupEntry() const {
  const Integer Index = ItemIndex();
  TStrings* Items = ActiveProperties()->LookupItems();
  return Index >= 0 && Index < Items->Count() ? Items->Objects(Index) : nullptr;
}

bool TgwCustomTextEdit::ValueNeedsPosting() const {
  return !IsInplace() && !DataBinding()->ValuesProvider()->IsDataAware();
}

void TgwCustomTextEdit::CommitDisplayText() {
  if (HasNoInnerEditor()) return;
  TgwCustomTextEditProperties* P = ActiveProperties();
  const Integer Style = P->TextEditingStyle();
  if (Style == 0 || Style == 3) {
    if (!IsModified()) DataBinding()->RefreshEditDisplay();
    return;
  }
  if (!(IsModified() && !IsValidatedSinceChange()) && !ValueNeedsPosting())
    return SyncDisplayFromValue();
  Variant Shown = Text();
  if (P->AcceptLookupValue(Shown, true)) return;
  Variant Empty;
  P->EmptyTextValue(Empty);
  TWeakRef<TgwCustomTextEdit> Self(this);
  KeepingModifiedFlags([&] { DataBinding()->PutDisplayValue(Empty); });
  if (Self && !IsModified()) RefreshShownText();
}

void TgwCustomTextEdit::CheckBoundsOnEdit() {
  TgwCustomTextEditProperties* P = ActiveProperties();
  if (DataBinding()->CanModify() && P->IsRangeEditor() && InnerTextEdit() && P->HasBoundsInForce())
    EnforceValueBounds();
}

void TgwCustomTextEdit::PushPropertiesToInnerEdit() {
  IgwInnerTextEdit* Inner = InnerTextEditInterface();
  TgwCustomTextEditProperties* P = ActiveProperties();
  Inner->SetImeMode(P->ImeMode());
  Inner->SetImeName(P->ImeName());
  Inner->SetAlignment(P->Alignment()->Horz());
  Inner->SetAutoSelect(P->AutoSelect() && !IsInplace());
  Inner->SetCharCase(P->CharCase());
  Inner->SetEchoMode(P->EchoMode());
  Inner->SetHideSelection(P->HideSelection());
  Inner->SetMaxLength(P->MaxLength());
  Inner->SetOEMConvert(P->OEMConvert());
  Inner->SetPasswordChar(P->PasswordChar());
}

IgwInnerTextEdit* TgwCustomTextEdit::InnerTextEditInterface() const {
  return InnerTextEdit();
}

void TgwCustomTextEdit::RespondToPropertiesChange(TgwCustomEditProperties* AProperties) {
  TgwCustomInnerTextEdit* Inner = InnerTextEdit();
  if (Inner) Inner->SetAlignment(ActiveProperties()->Alignment()->Horz());
  if (FLookupData) {
    FLookupData->Refresh();
    if (!FLookupTextFlag) FLookupData->TextChanged();
  }
  if (Inner && !KeepsDrawValue()) UpdateDrawValue();
  if (Inner) PushPropertiesToInnerEdit();
  CheckBoundsOnEdit();
  if (!IsPosting()) CommitDisplayText();
  UpdateDrawValue();
  TgwCustomEdit::RespondToPropertiesChange(AProperties);
  if (Inner) Inner->Invalidate();
}

Integer TgwCustomTextEdit::InnerTextHeight() const {
  TgwCustomInnerTextEdit* Inner = InnerTextEdit();
  return Inner ? gwScreenCanvas()->FontLineHeight(Inner->Font()) : 0;
}

void TgwCustomTextEdit::FitInnerEditToClient() {
  TgwCustomInnerTextEdit* Inner = InnerTextEdit();
  TgwCustomEditViewInfo* Info = EditViewInfo();
  if (FFitting || !Inner || !Info) return;
  FFitting = true;
  TryFinally(
      [&] {
        const Integer H = InnerTextHeight();
        const TRect& Client = Info->ClientRect;
        TRect M;
        gwTextAreaMargins(IsInplace(), M);
        const Integer Lowest = Client.Top + M.Top;
        Integer Top = Lowest;
        switch (ActiveProperties()->Alignment()->Vert()) {
        case taBottomJustify:
          Top = Client.Bottom - H - M.Bottom;
          break;
        case taVCenter:
          Top = Lowest + (Client.Height() - M.Top - M.Bottom - H) / 2;
          break;
        default:
          break;
        }
        Top = std::max(Top, Lowest);
        const TRect Bounds{Client.Left + M.Left, Top, Client.Right + 1 - M.Right, Top + H};
        if (Inner->BoundsRect() != Bounds)
          Inner->SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
      },
      [&] { FFitting = false; });
}

void TgwCustomTextEdit::ReapplyProperties() {
  ActiveProperties()->RaiseChanged();
  SyncDisplayFromValue();
}

void TgwCustomTextEdit::SyncInnerEditLook() {
  TgwCustomInnerTextEdit* Inner = InnerTextEdit();
  TgwCustomEditViewInfo* Info = EditViewInfo();
  if (!Inner || !Info || IsCreating()) return;
  Inner->SetColor(Info->BackgroundColor);
  TFont Font;
  Font.Assign(CurrentStateStyle()->VisibleFont());
  Font.SetColor(Info->TextColor);
  if (Inner->Font()->Color() != Font.Color() || Inner->Font()->Name() != Font.Name() ||
      Inner->Font()->Height() != Font.Height() || Inner->Font()->Style() != Font.Style())
    Inner->SetFont(&Font);
}

void TgwCustomTextEdit::FireNewLookupDisplayText(const String& AText) {
  TWeakRef<TgwCustomTextEdit> Self(this);
  if (const auto& Handler = Properties()->OnNewLookupDisplayText()) Handler(this, AText);
  TgwCustomTextEditProperties* Active = Self ? ActiveProperties() : nullptr;
  if (Active && Active != Properties())
    if (const auto& Handler = Active->OnNewLookupDisplayText()) Handler(this, AText);
}

void TgwCustomTextEdit::ApplyDataValueLocked(const Variant& AValue) {
  // An empty text is no new entry for the list.
  const String Text = VarToStr(AValue);
  if (FLookupData && ActiveProperties()->TextEditingStyle() == 0 && !Text.empty() &&
      !FLookupData->ContainsText(Text)) {
    TWeakRef<TgwCustomTextEdit> Self(this);
    FireNewLookupDisplayText(Text);
    if (!Self) return;
  }
  TgwCustomEdit::ApplyDataValueLocked(AValue);
}

void TgwCustomTextEdit::ReplaceText(const String& AText) {
  if (!CanModify()) return;
  SetText(AText);
  MarkModified();
}

void TgwCustomTextEdit::ActivateInplace(std::unique_ptr<TgwCustomEditData>& AEditData) {
  TWeakRef<TgwCustomTextEdit> Self(this);
  TgwCustomEdit::ActivateInplace(AEditData);
  if (!Self || !HandleAllocated()) return;
  SelectRange(0, 0);
  if (ActiveProperties()->AutoSelect()) SelectWholeText();
}

// Who shows the text changes with the focus and the alignment: the inner
// edit's clip follows.
void TgwCustomTextEdit::ClipInnerEdit() {
  TWinControl* Inner = InnerControl();
  if (!Inner || !HandleAllocated() || IsBeingDestroyed()) return;
  TRect Area;
  AdjustClientRect(Area);
  AlignControls(Inner, Area);
}

void TgwCustomTextEdit::SyncLookupSelection() {
  if (FLookupData) SetSearchSelection(false);
}

void TgwCustomTextEdit::PostItemIndexValue(TObject*) {
  Variant Key;
  FLookupData->GetCurrentKey(Key);
  String ItemText;
  FLookupData->GetDisplayText(Key, ItemText);
  Variant Value;
  DisplayToEditValue(ItemText, Value, false);
  const Variant Old = EditValue();
  const bool Differs = VarType(Value) != VarType(Old) || VarToStr(Value) != VarToStr(Old);
  if (!Differs && !CanModify()) return;
  TWeakRef<TgwCustomTextEdit> Self(this);
  HoldingChangeNotices([&] { StoreEditValueChecked(Value); });
  if (!Self) return;
  if (Differs) MarkModified();
  SelectWholeText();
}

bool TgwCustomTextEdit::ComposeInputText(const String& AInserted, String& AResult,
                                         Integer& ACaret) {
  AResult.clear();
  ACaret = 0;
  TgwCustomTextEditProperties* P = ActiveProperties();
  const Integer Style = P->TextEditingStyle();
  if (IsEditing() && Style == 3) return false;
  if (Style >= 2) SelectWholeText();
  const String Shown = Text();
  auto* Inner = InnerTextEdit();
  const Integer Start = Inner ? Inner->SelStart() : 0;
  const Integer Length = Inner ? Inner->SelLength() : 0;
  const size_t StartByte = Utf8ByteOffset(Shown, Start);
  const size_t EndByte = Utf8ByteOffset(Shown, Start + Length);
  const String Before = Shown.substr(0, StartByte), After = Shown.substr(EndByte);
  const Integer MaxLength = P->MaxLength();
  if (IsEditing() && (Style == 0 || Style == 3) && MaxLength > 0) {
    const String Head = Before + AInserted;
    ACaret = std::min<Integer>(static_cast<Integer>(Utf8Length(Head)), MaxLength);
    if (ACaret < Start) return false;
    AResult = Utf8Copy(Head + After, 0, MaxLength);
  } else {
    AResult = Style == 2 ? AInserted : Before + AInserted + After;
    ACaret = Start + static_cast<Integer>(Utf8Length(AInserted));
  }
  Variant Value = AResult;
  if (!P->AcceptLookupValue(Value, gwEditCanStartEditing(this))) return false;
  if (IsEditing() && !CanModify()) return false;
  AResult = VarToStr(Value);
  return true;
}

void TgwCustomTextEdit::TypeInText(const String& AText) {
  String Result;
  Integer Caret = 0;
  bool Accepted = false;
  RunEditingFlag(Focused(), [&] { Accepted = ComposeInputText(AText, Result, Caret); });
  if (!Accepted) return;
  ApplyDataValue(Result);
  SetSelectionStart(Caret);
  SetSelectionLength(0);
}

void TgwCustomTextEdit::DeleteSelectedText() {
  auto* Inner = InnerTextEdit();
  if (!Inner || Inner->SelLength() == 0) return;
  const String Shown = Text();
  const Integer Start = Inner->SelStart();
  const size_t From = Utf8ByteOffset(Shown, Start);
  const size_t To = Utf8ByteOffset(Shown, Start + Inner->SelLength());
  bool Accepted = false;
  RunEditingFlag(Focused(),
                 [&] { Accepted = AssignTextInput(Shown.substr(0, From) + Shown.substr(To)); });
  if (Accepted) SelectRange(Start, 0);
}

void TgwCustomTextEdit::RunEditingFlag(bool AOn, const std::function<void()>& ABody) {
  TWeakRef<TgwCustomTextEdit> Self(this);
  const bool Was = IsEditing();
  SetEditingFlag(AOn);
  TryFinally(ABody, [&] {
    if (Self) SetEditingFlag(Was);
  });
}

void TgwCustomTextEdit::CopyToClipboard() {
  auto* Inner = InnerTextEdit();
  if (!Inner) return;
  if (ActiveProperties()->TextEditingStyle() >= 2) SelectWholeText();
  if (Inner->SelLength() > 0) Inner->CopyToClipboard();
}

void TgwCustomTextEdit::CutToClipboard() {
  auto* Inner = InnerTextEdit();
  if (!Inner || Inner->SelLength() == 0) return;
  if (Focused()) {
    String Result;
    Integer Caret = 0;
    bool Accepted = false;
    RunEditingFlag(true, [&] { Accepted = ComposeInputText(String(), Result, Caret); });
    if (Accepted) Inner->CutToClipboardDirect();
  } else {
    Inner->CopyToClipboard();
    TypeInText(String());
  }
}

void TgwCustomTextEdit::PasteFromClipboard() {
  auto* Inner = InnerTextEdit();
  if (!Inner || !Clipboard()->HasFormat(CF_TEXT)) return;
  const String Pasted = Clipboard()->AsText();
  if (Focused()) {
    String Result;
    Integer Caret = 0;
    bool Accepted = false;
    RunEditingFlag(true, [&] { Accepted = ComposeInputText(Pasted, Result, Caret); });
    if (Accepted) Inner->PasteFromClipboardDirect();
  } else
    TypeInText(Pasted);
}

bool TgwCustomTextEdit::CanSearchOnType() const {
  const Integer Style = ActiveProperties()->TextEditingStyle();
  if (Style == 1 || Style == 2) return true;
  auto* Inner = InnerTextEdit();
  if (!Inner) return false;
  const bool NoSelection = Inner->SelLength() == 0;
  return (NoSelection && Inner->SelStart() == static_cast<Integer>(Utf8Length(Text()))) ||
         !NoSelection || FSearchSelectionShown;
}

bool TgwCustomTextEdit::SearchAndComplete(String& AText) {
  String Tail;
  const bool Found = FLookupData->LocateByPrefix(AText, Tail, false, false);
  FSearchSelectionShown = Found;
  const Integer Style = ActiveProperties()->TextEditingStyle();
  if (AText.empty() && Style != 2) {
    ApplyDataValue(String());
    FSearchSelectionShown = false;
  }
  if (Found) {
    ShowText(AText + Tail);
    NoteContentChanged(this);
    SelectRange(static_cast<Integer>(Utf8Length(AText)), static_cast<Integer>(Utf8Length(Tail)));
  }
  UpdateDrawValue();
  return Found;
}

void TgwCustomTextEdit::FilterKeyPress(TKeyChar& AKey) {
  auto* Inner = InnerTextEdit();
  if (Inner) Inner->SetKeyConsumed(true);
  TgwCustomEdit::FilterKeyPress(AKey);
  if (AKey == 0) return;
  TgwCustomTextEditProperties* P = ActiveProperties();
  ClearLookupTextFlag();
  const Integer Style = P->TextEditingStyle();
  const Variant OldKey = CurrentLookupKey();
  bool Found = false;
  RunEditingFlag(true, [&] {
    if (Style == 2 && AKey == 8 && !P->ListSearchHighlight()) {
      AKey = 0;
      SetSearchSelection(false);
      return;
    }
    const bool WasShown = FSearchSelectionShown;
    LockValueNotify(true);
    TryFinally(
        [&] {
          if (!FLookupData || !Inner || !P->CanIncrementalSearch()) return;
          const String Shown = Text();
          const Integer Start = Inner->SelStart(), Length = Inner->SelLength();
          const size_t StartByte = Utf8ByteOffset(Shown, Start);
          if (AKey == 8) {
            if (Style == 1 && !Shown.empty() && !FSearchSelectionShown) {
              SelectRange(Start, static_cast<Integer>(Utf8Length(Shown)) - Start);
              FSearchSelectionShown = true;
            }
            if (FSearchSelectionShown) {
              String Head = Shown.substr(0, Utf8ByteOffset(Shown, Inner->SelStart()));
              Head.erase(Utf8PrevChar(Head, Head.size()));
              MarkLookupTextSet();
              Found = SearchAndComplete(Head);
            }
            if (Style == 2) AKey = 0;
          } else if (AKey > 31 && CanSearchOnType()) {
            MarkLookupTextSet();
            const String Typed = Utf8EncodeChar(AKey);
            String Search;
            if (Length > 0)
              Search = Shown.substr(0, StartByte) + Typed;
            else if (Style == 2 && WasShown) {
              Search = Shown + Typed;
              Found = SearchAndComplete(Search);
              if (!Found) Search = Typed;
            } else if (Style != 2)
              Search = Shown.substr(0, StartByte) + Typed + Shown.substr(StartByte);
            else
              Search = Typed;
            if (!Found) Found = SearchAndComplete(Search);
            if (!Found && Style == 2 && !P->ListSearchHighlight()) {
              Search = Typed;
              Found = SearchAndComplete(Search);
            }
            if (!Found && (Style == 1 || Style == 2)) {
              AKey = 0;
              if (Style == 1 && !Shown.empty()) FSearchSelectionShown = true;
              if (Style == 2 && P->ListSearchHighlight() && WasShown) FSearchSelectionShown = true;
            }
          }
        },
        [&] { LockValueNotify(false); });
  });
  if (FLookupData && !gwVariantsEqual(CurrentLookupKey(), OldKey))
    gwEditMarkModifiedAndChange(this);
  if (Found) AKey = 0;
  if (AKey != 0 && Inner) Inner->SetKeyConsumed(false);
}

void TgwCustomTextEdit::NoteContentChanged(TObject* Sender) {
  if (FShowing && !FLookupTextFlag) return;
  TgwCustomEdit::NoteContentChanged(Sender);
  TgwCustomTextEditProperties* P = ActiveProperties();
  if (!KeepsDrawValue()) UpdateDrawValue();
  if (Focused() && P->IsRangeEditor() && P->UsesThousandSeparator(FRefreshingFromValue))
    gwReformatNumberEditText(this);
}

void TgwCustomTextEdit::DoExit() {
  TWeakRef<TgwCustomTextEdit> Self(this);
  TgwCustomEdit::DoExit();
  // The exit handler may have freed the editor.
  if (Self) SetSearchSelection(false);
}

void TgwCustomTextEdit::WMGetText(TWMGetText& Message) {
  if (Message.BufferSize() < 1) return Message.SetResult(0);
  String Shown;
  if (TgwCustomEdit::Properties())
    CurrentText(Shown);
  else
    Shown = FTextAtDestruction;
  // Cut to the buffer at a character boundary, the terminator included.
  size_t Bytes = 0;
  while (Bytes < Shown.size()) {
    const size_t Next = Utf8NextChar(Shown, Bytes);
    if (Next + 1 > Message.BufferSize()) break;
    Bytes = Next;
  }
  std::memcpy(Message.Buffer(), Shown.data(), Bytes);
  Message.Buffer()[Bytes] = 0;
  Message.SetResult(static_cast<LRESULT>(Bytes));
}

void TgwCustomTextEdit::WMGetTextLength(TMessage& Message) {
  String Shown;
  if (TgwCustomEdit::Properties())
    CurrentText(Shown);
  else
    Shown = FTextAtDestruction;
  Message.Result = static_cast<LRESULT>(Shown.size());
}

void TgwCustomTextEdit::WMSetText(TWMSetText& Message) {
  if (FInSetText) return DispatchInherited(StaticClass(), Message.Message());
  FInSetText = true;
  TryFinally(
      [&] { Message.SetResult(AssignTextInput(Message.Text() ? Message.Text() : "") ? 1 : 0); },
      [&] { FInSetText = false; });
}

void TgwCustomTextEdit::WMChar(TMessage& Message) {
  if (auto* Inner = InnerTextEdit(); Inner && Inner->HandleAllocated())
    Message.Result = SendMessage(Inner->Handle(), Message);
  else
    DispatchInherited(StaticClass(), Message);
}

GW_DEFINE_CLASS(TgwTextEdit) {
  Class.Property("BeepOnEnter", &TgwTextEdit::BeepOnEnter, &TgwTextEdit::SetBeepOnEnter)
      .Default(true);
  Class.Property("Properties", &TgwTextEdit::Properties, &TgwTextEdit::SetProperties);
}

// --- Unit routines -----------------------------------------------------------------------

IgwTextEditLookupData* gwQueryLookupData(TgwCustomEdit* AEdit) {
  auto* Edit = dynamic_cast<TgwCustomTextEdit*>(AEdit);
  return Edit ? Edit->LookupData() : nullptr;
}

bool gwEditCanStartEditing(TgwCustomEdit* AEdit) {
  return !gwEditActiveProperties(AEdit)->CompareByDisplayText() || AEdit->Focused();
}

void gwEditMarkModifiedAndChange(TgwCustomEdit* AEdit) {
  AEdit->MarkModified();
  AEdit->FireChange();
}

TgwCustomTextEditProperties* gwTextEditActiveProperties(TgwCustomEdit* AEdit) {
  return dynamic_cast<TgwCustomTextEditProperties*>(gwEditActiveProperties(AEdit));
}

void gwReformatNumberEditText(TgwCustomTextEdit* AEdit) {
  String Grouped = AEdit->Text();
  gwInsertThousandSeparators(Grouped);
  if (!gwIsNumberText(Grouped)) return;
  const String& Separator = FormatSettings.ThousandSeparator;
  auto IsSeparatorAt = [&](const String& S, size_t At) {
    return !Separator.empty() && S.compare(At, Separator.size(), Separator) == 0;
  };
  // Characters before the caret that are not the separator.
  const String Before = AEdit->Text();
  const size_t CaretByte = Utf8ByteOffset(Before, AEdit->SelectionStart());
  Integer Digits = 0;
  for (size_t At = 0; At < CaretByte;) {
    if (IsSeparatorAt(Before, At)) {
      At += Separator.size();
      continue;
    }
    ++Digits;
    At = Utf8NextChar(Before, At);
  }
  AEdit->WriteBackValue(Grouped);
  if (Digits == 0) return;
  const String After = AEdit->Text();
  Integer Seen = 0, Chars = 0;
  for (size_t At = 0; At < After.size(); ++Chars) {
    if (IsSeparatorAt(After, At)) {
      At += Separator.size();
      continue;
    }
    At = Utf8NextChar(After, At);
    if (++Seen == Digits) return AEdit->SetSelectionStart(Chars + 1);
  }
}

// --- Filter helper and unit --------------------------------------------------------------

GW_DEFINE_CLASS(TgwFilterTextEditHelper) {}

TClassOf<TgwCustomEdit> TgwFilterTextEditHelper::GetValueEditClass() const {
  return TgwTextEdit::StaticClass();
}

void TgwFilterTextEditHelper::AdjustValueEditProperties(TgwCustomEditProperties* AProperties,
                                                        TgwCustomEditProperties* AItemProperties,
                                                        bool AKeepButtons) const {
  TgwCustomFilterEditHelper::AdjustValueEditProperties(AProperties, AItemProperties, AKeepButtons);
  AProperties->SetAutoSelect(true);
  if (auto* Text = dynamic_cast<TgwCustomTextEditProperties*>(AProperties)) {
    Text->SetHideSelection(true);
    Text->SetViewStyle(vsNormal);
  }
}

void TgwFilterTextEditHelper::WriteFilterValue(TgwCustomEdit* AEdit, TgwCustomEditProperties*,
                                               const Variant& AValue) const {
  AEdit->SetEditValue(AValue);
}

namespace {

void InitializeTextEdit() {
  gwRegisterEditorKind<TgwTextEdit, TgwTextEditProperties, TgwFilterTextEditHelper>(
      "TextEdit|Represents a single line text editor");
}

void FinalizeTextEdit() {
  gwUnregisterEditorKind<TgwTextEdit, TgwTextEditProperties, TgwFilterTextEditHelper>();
}

} // namespace

TUnit gwTextEditUnit() {
  static Integer Counter = 0;
  return gwCountedUnit("gwTextEdit", Counter, InitializeTextEdit, FinalizeTextEdit);
}
