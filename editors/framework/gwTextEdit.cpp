#include "editors/framework/gwTextEdit.h"

#include "editors/framework/gwEdit.h"
#include "editors/framework/gwEditAlignment.h"
#include "editors/framework/gwEditStrs.h"
#include "platform/classes/Filer.h"
#include "platform/classes/StringLists.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FMTBcd.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/StrUtils.h"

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
    : TgwCustomEditProperties(AOwner), FLookupItems(std::make_unique<TStringList>()) {
  CreateOwnedParts();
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

TgwTextEditPropertiesValues* TgwCustomTextEditProperties::AssignedValues() const {
  return static_cast<TgwTextEditPropertiesValues*>(TgwCustomEditProperties::AssignedValues());
}

TgwCustomEditPropertiesValuesClass TgwCustomTextEditProperties::AssignedValuesType() const {
  return TgwTextEditPropertiesValues::StaticClass();
}

void TgwCustomTextEditProperties::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwCustomTextEditProperties*>(Source);
  if (!Other) return TgwCustomEditProperties::Assign(Source);
  OpenUpdateBatch();
  TryFinally(
      [&] {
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
      },
      [&] { CloseUpdateBatch(); });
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
  OpenUpdateBatch();
  TryFinally(
      [&] {
        AssignedValues()->SetDisplayFormat(true);
        FDisplayFormat = Value;
        FormatChanged();
      },
      [&] { CloseUpdateBatch(); });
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
  OpenUpdateBatch();
  TryFinally(
      [&] {
        AssignedValues()->SetEditFormat(true);
        FEditFormat = Value;
        FormatChanged();
      },
      [&] { CloseUpdateBatch(); });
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
  OpenUpdateBatch();
  TryFinally(
      [&] {
        FMaxLength = Value;
        if (AssignedValues()->MaxLength())
          MaxLengthChanged();
        else
          AssignedValues()->SetMaxLength(true); // tells MaxLengthChanged
      },
      [&] { CloseUpdateBatch(); });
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
  OpenUpdateBatch();
  TryFinally(
      [&] {
        SetButtonsViewStyle(Value == vsButtonsOnly        ? bvsButtonsOnly
                            : Value == vsButtonsAutoWidth ? bvsButtonsAutoWidth
                                                          : bvsNormal);
        SetHideCursor(Value != vsNormal);
      },
      [&] { CloseUpdateBatch(); });
}

// --- Kind-specific behaviour -------------------------------------------------------------

void TgwCustomTextEditProperties::LocaleFormatsChanged() {
  FInLocaleChange = true;
  TryFinally([&] { RaiseChanged(); }, [&] { FInLocaleChange = false; });
}

bool TgwCustomTextEditProperties::IsBoundInForce(Integer AKind) const {
  const bool HasMin = AssignedValues()->MinValue();
  const bool HasMax = AssignedValues()->MaxValue();
  if (HasMin != HasMax) return AKind == 0 ? HasMin : HasMax;
  return MaxValue() > MinValue();
}

bool TgwCustomTextEditProperties::HasBoundsInForce() const {
  return IsBoundInForce(0) || IsBoundInForce(1);
}

void TgwCustomTextEditProperties::CheckValueBounds(const Variant& ADisplayValue,
                                                   TCaption& AErrorText, TgwCustomEdit* AEdit,
                                                   bool& AError) {
  Variant Value = ADisplayValue;
  if (AEdit) AEdit->DisplayToEditValue(ADisplayValue, Value, AEdit->IsInplace());
  if (!VarIsNumeric(Value) && VarType(Value) != varDate) return;
  const bool Below = IsBoundInForce(0) && VarCompareValue(Value, MinValue()) == vrLessThan;
  const bool Above =
      !Below && IsBoundInForce(1) && VarCompareValue(Value, MaxValue()) == vrGreaterThan;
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
    gwApplyCharCase(Text, FCharCase);
  }
  AValue = Text;
  return true;
}

bool TgwCustomTextEditProperties::IsValueShowable(const Variant& AValue, bool AEditing) const {
  if (VarIsNull(AValue) || !VarIsStr(AValue)) return true;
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
  else if (VarType(Copy) == varDate)
    ADisplayValue = DateTimeToStr(Copy.AsDouble());
  else
    ADisplayValue = VarToStr(Copy);
}

void TgwCustomTextEditProperties::ValueToDisplayText(const Variant& AValue, String& AText,
                                                     bool ANotEditing) {
  if (!IsRawTextEditing(false) && UsesProviderDisplayFormat(!ANotEditing)) {
    AText = VarToStr(AValue);
  } else {
    Variant Display;
    MakeDisplayValue(AValue, !ANotEditing && !CompareByDisplayText(), Display);
    AText = VarToStr(Display);
  }
  ApplyEchoAndCase(AText);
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
  OpenUpdateBatch();
  TryFinally([&] { TgwCustomEditProperties::ReapplyAlignment(Sender); },
             [&] { CloseUpdateBatch(); });
}

void TgwCustomTextEditProperties::SetAlignment(TgwEditAlignment* Value) {
  OpenUpdateBatch();
  TryFinally([&] { TgwCustomEditProperties::SetAlignment(Value); }, [&] { CloseUpdateBatch(); });
}

// --- Published kind ----------------------------------------------------------------------

GW_DEFINE_CLASS(TgwTextEditProperties) {
  using T = TgwTextEditProperties;
  Class.Property("AssignedValues", &T::AssignedValues,
                 [](T* P, TgwTextEditPropertiesValues* V) { P->SetAssignedValues(V); });
  Class.Property("Alignment", &T::Alignment, &T::SetAlignment).Stored(&T::IsAlignmentStored);
  Class.Property("AutoSelect", &T::AutoSelect, &T::SetAutoSelect).Default(true);
  Class.Property("BeepOnError", &T::BeepOnError, &T::SetBeepOnError).Default(false);
  Class.Property("CharCase", &T::CharCase, &T::SetCharCase).Default(ecNormal);
  Class.Property("ClearKey", &T::ClearKey, &T::SetClearKey).Default(0);
  Class.Property("EchoMode", &T::EchoMode, &T::SetEchoMode).Default(eemNormal);
  Class.Property("HideSelection", &T::HideSelection, &T::SetHideSelection).Default(true);
  Class.Property("ImeMode", &T::ImeMode, &T::SetImeMode).Default(imDontCare);
  Class.Property("ImeName", &T::ImeName, &T::SetImeName);
  Class.Property("IncrementalSearch", &T::IncrementalSearch, &T::SetIncrementalSearch)
      .Default(true);
  Class.Property("LookupItems", &T::LookupItems, &T::SetLookupItems);
  Class.Property("LookupItemsSorted", &T::LookupItemsSorted, &T::SetLookupItemsSorted)
      .Default(false);
  Class.Property("MaxLength", &T::MaxLength, &T::SetMaxLength).Stored(&T::IsMaxLengthStored);
  Class.Property("OEMConvert", &T::OEMConvert, &T::SetOEMConvert).Default(false);
  Class.Property("ReadOnly", &T::ReadOnly, &T::SetReadOnly).Stored(&T::IsReadOnlyStored);
  Class
      .Property("UseLeftAlignmentOnEditing", &T::UseLeftAlignmentOnEditing,
                &T::SetUseLeftAlignmentOnEditing)
      .Stored(&T::IsUseLeftAlignmentOnEditingStored);
  Class.Property("ValidateOnEnter", &T::ValidateOnEnter, &T::SetValidateOnEnter).Default(false);
  Class.Property("OnChange", &T::OnChange, &T::SetOnChange);
  Class.Property("OnEditValueChanged", &T::OnEditValueChanged, &T::SetOnEditValueChanged);
  Class.Property("OnValidate", &T::OnValidate, &T::SetOnValidate);
  Class.Property("OnNewLookupDisplayText", &T::OnNewLookupDisplayText,
                 &T::SetOnNewLookupDisplayText);
}
