#include "editors/gwButtonEdit.h"

#include "editors/framework/gwCountedUnit.h"
#include "editors/framework/gwEditButtons.h"
#include "editors/framework/gwEditRepository.h"
#include "editors/framework/gwEditStyles.h"
#include "editors/gwEditorsStrs.h"
#include "platform/classes/ClassFactories.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Controls.h"

// --- Properties --------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomButtonEditProperties) {}

TgwCustomButtonEditProperties::TgwCustomButtonEditProperties(TPersistent* AOwner)
    : TgwCustomMaskEditProperties(AOwner) {
  TgwEditButton* Button = Buttons()->AddButton();
  Button->SetKind(bkEllipsis);
  Button->SetDefault(true);
}

TClassOf<TgwCustomEdit> TgwCustomButtonEditProperties::EditorType() const {
  return TgwButtonEdit::StaticClass();
}

GW_DEFINE_CLASS(TgwButtonEditProperties) {
  using T = TgwButtonEditProperties;
  Class.Property("AssignedValues", &T::AssignedValues,
                 [](T* P, TgwTextEditPropertiesValues* V) { P->SetAssignedValues(V); });
  Class.Property("Alignment", &T::Alignment, &T::SetAlignment).Stored(&T::IsAlignmentStored);
  Class.Property("AutoSelect", &T::AutoSelect, &T::SetAutoSelect).Default(true);
  Class.Property("BeepOnError", &T::BeepOnError, &T::SetBeepOnError).Default(false);
  Class.Property("Buttons", &T::Buttons, &T::SetButtons);
  Class.Property("CaseInsensitive", &T::CaseInsensitive, &T::SetCaseInsensitive).Default(true);
  Class.Property("CharCase", &T::CharCase, &T::SetCharCase).Default(ecNormal);
  Class.Property("ClearKey", &T::ClearKey, &T::SetClearKey).Default(0);
  Class.Property("ClickKey", &T::ClickKey, &T::SetClickKey).Default(gwDefaultClickKey);
  Class.Property("EchoMode", &T::EchoMode, &T::SetEchoMode).Default(eemNormal);
  Class.Property("EditMask", &T::EditMask, &T::SetEditMask);
  Class.Property("HideCursor", &T::HideCursor, &T::SetHideCursor).Default(false);
  Class.Property("HideSelection", &T::HideSelection, &T::SetHideSelection).Default(true);
  Class.Property("IgnoreMaskBlank", &T::IgnoreMaskBlank, &T::SetIgnoreMaskBlank).Default(false);
  Class.Property("IncrementalSearch", &T::IncrementalSearch, &T::SetIncrementalSearch)
      .Default(true);
  Class.Property("LookupItems", &T::LookupItems, &T::SetLookupItems);
  Class.Property("LookupItemsSorted", &T::LookupItemsSorted, &T::SetLookupItemsSorted)
      .Default(false);
  Class.Property("MaskKind", &T::MaskKind, &T::SetMaskKind).Default(emkStandard);
  Class.Property("MaxLength", &T::MaxLength, &T::SetMaxLength).Stored(&T::IsMaxLengthStored);
  Class.Property("OEMConvert", &T::OEMConvert, &T::SetOEMConvert).Default(false);
  Class.Property("ReadOnly", &T::ReadOnly, &T::SetReadOnly).Stored(&T::IsReadOnlyStored);
  Class.Property("ValidateOnEnter", &T::ValidateOnEnter, &T::SetValidateOnEnter).Default(true);
  Class.Property("ViewStyle", &T::ViewStyle, &T::SetViewStyle).Default(vsNormal);
  Class.Property("OnButtonClick", &T::OnButtonClick, &T::SetOnButtonClick);
  Class.Property("OnChange", &T::OnChange, &T::SetOnChange);
  Class.Property("OnEditValueChanged", &T::OnEditValueChanged, &T::SetOnEditValueChanged);
  Class.Property("OnNewLookupDisplayText", &T::OnNewLookupDisplayText,
                 &T::SetOnNewLookupDisplayText);
  Class.Property("OnValidate", &T::OnValidate, &T::SetOnValidate);
}

// --- Editor ------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomButtonEdit) {}

TgwCustomButtonEdit::TgwCustomButtonEdit(TComponent* AOwner, bool AIsInplace)
    : TgwEditorOf(AOwner, AIsInplace) {
  SetUpMaskEditor();
}

TgwContainerStyleValues TgwCustomButtonEdit::StyleValueMask() const {
  TgwContainerStyleValues Mask = TgwCustomMaskEdit::StyleValueMask();
  Mask.Exclude(csvButtonStyle);
  Mask.Exclude(csvButtonTransparency);
  Mask.Exclude(csvGradientButtons);
  return Mask;
}

GW_DEFINE_CLASS(TgwButtonEdit) {
  using T = TgwButtonEdit;
  Class.Property("Properties", &T::Properties, &T::SetProperties);
  Class.Property("BeepOnEnter", &T::BeepOnEnter, &T::SetBeepOnEnter).Default(true);
  Class.Property("Text", &T::Text, &T::SetText);
}

TgwButtonEdit::TgwButtonEdit(TComponent* AOwner, bool AIsInplace)
    : TgwEditorOf(AOwner, AIsInplace) {
  if (auto* Inner = InnerTextEdit()) Inner->SetColor(clWindow);
  SetUpMaskEditor();
}

void TgwButtonEdit::ReadState(TReader& Reader) {
  if (!FButtonsReset) {
    Properties()->Buttons()->Clear();
    gwEditActiveProperties(this)->Buttons()->Clear();
    FButtonsReset = true;
  }
  TgwCustomButtonEdit::ReadState(Reader);
}

// --- Unit --------------------------------------------------------------------------------

namespace {

void InitializeButtonEdit() {
  gwRegisterEditorKind<TgwButtonEdit, TgwButtonEditProperties>(
      gwLoadLocalizedString(&sgwButtonEditDescription));
}

void FinalizeButtonEdit() {
  gwUnregisterEditorKind<TgwButtonEdit, TgwButtonEditProperties>();
}

} // namespace

TUnit gwButtonEditUnit() {
  static Integer Counter = 0;
  return gwCountedUnit("gwButtonEdit", Counter, InitializeButtonEdit, FinalizeButtonEdit);
}
