#include "editors/gwMRUEdit.h"

#include "editors/framework/gwCountedUnit.h"
#include "editors/framework/gwEditButtons.h"
#include "editors/framework/gwEditRepository.h"
#include "editors/gwEditorsStrs.h"
#include "platform/classes/ClassFactories.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Menus.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/rtl/Finally.h"
#include "platform/windows/Input.h"

// --- Properties --------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomMRUEditProperties) {}

TgwCustomMRUEditProperties::TgwCustomMRUEditProperties(TPersistent* AOwner)
    : TgwCustomComboBoxProperties(AOwner) {
  TgwEditButton* Ellipsis = Buttons()->AddButton();
  Ellipsis->SetKind(bkEllipsis);
  Ellipsis->SetDefault(true);
  SetDropDownListStyle(lsEditList);
  SetExactMatchLookup(true);
}

TgwCustomMRUEditProperties::~TgwCustomMRUEditProperties() {
  if (FButtonGlyph) FButtonGlyph->SetOnChange(nullptr);
}

TBitmap* TgwCustomMRUEditProperties::ButtonGlyph() {
  if (!FButtonGlyph) {
    FButtonGlyph = std::make_unique<TBitmap>();
    FButtonGlyph->SetOnChange(TNotifyEvent(this, &TgwCustomMRUEditProperties::GlyphChanged));
  }
  return FButtonGlyph.get();
}

void TgwCustomMRUEditProperties::SetButtonGlyph(TBitmap* Value) {
  if (Value)
    ButtonGlyph()->Assign(Value);
  else if (FButtonGlyph) {
    FButtonGlyph->SetOnChange(nullptr);
    FButtonGlyph.reset();
    GlyphChanged(nullptr);
  }
}

bool TgwCustomMRUEditProperties::HasButtonGlyph() const {
  return FButtonGlyph && !FButtonGlyph->Empty();
}

void TgwCustomMRUEditProperties::GlyphChanged(TObject*) {
  SyncGlyphButton();
  RaiseChanged();
}

// The glyph button shows the glyph, or its own kind without one; the other
// button keeps its own kind (a drop-down button never keeps a glyph).
void TgwCustomMRUEditProperties::SyncGlyphButton() {
  if (FSyncing || Buttons()->Count() <= EllipsisButtonIndex) return;
  FSyncing = true;
  TryFinally(
      [&] {
        TgwEditButton* Drop = Buttons()->ButtonAt(0);
        TgwEditButton* Ellipsis = Buttons()->ButtonAt(EllipsisButtonIndex);
        Drop->SetKind(bkDown);
        Ellipsis->SetKind(bkEllipsis);
        TgwEditButton* Glyph = Buttons()->ButtonAt(GlyphButtonIndex());
        if (HasButtonGlyph()) {
          Glyph->SetGlyph(FButtonGlyph.get());
          Glyph->SetKind(bkGlyph);
        }
        (Glyph == Drop ? Ellipsis : Drop)->SetGlyph(nullptr);
        if (!HasButtonGlyph()) Glyph->SetGlyph(nullptr);
      },
      [&] { FSyncing = false; });
}

void TgwCustomMRUEditProperties::SetMaxItemCount(Integer Value) {
  if (Value < 0) Value = 0;
  if (FMaxItemCount == Value) return;
  FMaxItemCount = Value;
  TrimItems();
  RaiseChanged();
}

void TgwCustomMRUEditProperties::SetShowEllipsis(bool Value) {
  if (FShowEllipsis == Value) return;
  FShowEllipsis = Value;
  gwInUpdateBatch(this, [&] {
    Buttons()->ButtonAt(EllipsisButtonIndex)->SetVisible(Value);
    SyncGlyphButton();
    RaiseChanged();
  });
}

void TgwCustomMRUEditProperties::TrimItems() {
  if (FMaxItemCount <= 0) return;
  TStrings* Items = LookupItems();
  while (Items->Count() > FMaxItemCount) {
    const Integer Last = Items->Count() - 1;
    TWeakRef<TgwCustomMRUEditProperties> Self(this);
    if (FOnDeleteLookupItem) FOnDeleteLookupItem(this, Last);
    if (!Self) return;
    if (Last < Items->Count()) Items->Delete(Last);
  }
}

void TgwCustomMRUEditProperties::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwCustomMRUEditProperties*>(Source);
  gwInUpdateBatch(this, [&] {
    TgwCustomComboBoxProperties::Assign(Source);
    if (Other) {
      SetMaxItemCount(Other->MaxItemCount());
      SetShowEllipsis(Other->ShowEllipsis());
      SetButtonGlyph(Other->HasButtonGlyph() ? Other->FButtonGlyph.get() : nullptr);
      SetOnButtonClick(Other->OnButtonClick());
      SetOnDeleteLookupItem(Other->OnDeleteLookupItem());
    }
    SetLookupItemsSorted(false);
  });
}

TClassOf<TgwCustomEdit> TgwCustomMRUEditProperties::EditorType() const {
  return TgwMRUEdit::StaticClass();
}

void TgwCustomMRUEditProperties::CopyExtraFrom(TgwCustomEditProperties* AProperties) {
  if (auto* Other = dynamic_cast<TgwCustomMRUEditProperties*>(AProperties))
    Other->LookupItems()->Assign(LookupItems());
}

GW_DEFINE_CLASS(TgwMRUEditProperties) {
  using T = TgwMRUEditProperties;
  Class.Property("Alignment", &T::Alignment, &T::SetAlignment).Stored(&T::IsAlignmentStored);
  Class.Property("AssignedValues", &T::AssignedValues,
                 [](T* P, TgwTextEditPropertiesValues* V) { P->SetAssignedValues(V); });
  Class.Property("AutoSelect", &T::AutoSelect, &T::SetAutoSelect).Default(true);
  Class.Property("BeepOnError", &T::BeepOnError, &T::SetBeepOnError).Default(false);
  Class.Property("ButtonGlyph", &T::ButtonGlyph, &T::SetButtonGlyph).Stored(&T::HasButtonGlyph);
  Class.Property("CaseInsensitive", &T::CaseInsensitive, &T::SetCaseInsensitive).Default(true);
  Class.Property("CharCase", &T::CharCase, &T::SetCharCase).Default(ecNormal);
  Class.Property("ClearKey", &T::ClearKey, &T::SetClearKey).Default(0);
  Class.Property("ClickKey", &T::ClickKey, &T::SetClickKey).Default(gwDefaultClickKey);
  Class.Property("DropDownAutoWidth", &T::DropDownAutoWidth, &T::SetDropDownAutoWidth)
      .Default(true);
  Class.Property("DropDownListStyle", &T::DropDownListStyle, &T::SetDropDownListStyle)
      .Default(lsEditList);
  Class.Property("DropDownRows", &T::DropDownRows, &T::SetDropDownRows).Default(8);
  Class.Property("DropDownSizeable", &T::DropDownSizeable, &T::SetDropDownSizeable).Default(false);
  Class.Property("DropDownWidth", &T::DropDownWidth, &T::SetDropDownWidth).Default(0);
  Class.Property("EditMask", &T::EditMask, &T::SetEditMask);
  Class.Property("HideSelection", &T::HideSelection, &T::SetHideSelection).Default(true);
  Class.Property("IgnoreMaskBlank", &T::IgnoreMaskBlank, &T::SetIgnoreMaskBlank).Default(false);
  Class.Property("ImeMode", &T::ImeMode, &T::SetImeMode).Default(imDontCare);
  Class.Property("ImeName", &T::ImeName, &T::SetImeName);
  Class.Property("ImmediateDropDown", &T::ImmediateDropDown, &T::SetImmediateDropDown)
      .Default(true);
  Class.Property("ImmediatePost", &T::ImmediatePost, &T::SetImmediatePost).Default(false);
  Class.Property("ImmediateUpdateText", &T::ImmediateUpdateText, &T::SetImmediateUpdateText)
      .Default(false);
  Class.Property("IncrementalSearch", &T::IncrementalSearch, &T::SetIncrementalSearch)
      .Default(true);
  Class.Property("LookupItemsSorted", &T::LookupItemsSorted, &T::SetLookupItemsSorted)
      .Default(false);
  Class.Property("ItemHeight", &T::ItemHeight, &T::SetItemHeight).Default(0);
  Class.Property("LookupItems", &T::LookupItems, &T::SetLookupItems);
  Class.Property("MaskKind", &T::MaskKind, &T::SetMaskKind).Default(emkStandard);
  Class.Property("MaxItemCount", &T::MaxItemCount, &T::SetMaxItemCount).Default(0);
  Class.Property("MaxLength", &T::MaxLength, &T::SetMaxLength).Stored(&T::IsMaxLengthStored);
  Class.Property("OEMConvert", &T::OEMConvert, &T::SetOEMConvert).Default(false);
  Class.Property("PopupAlignment", &T::PopupAlignment, &T::SetPopupAlignment)
      .Default(taLeftJustify);
  Class.Property("PostPopupValueOnTab", &T::PostPopupValueOnTab, &T::SetPostPopupValueOnTab)
      .Default(false);
  Class.Property("ReadOnly", &T::ReadOnly, &T::SetReadOnly).Stored(&T::IsReadOnlyStored);
  Class.Property("Revertable", &T::Revertable, &T::SetRevertable).Default(false);
  Class.Property("ShowEllipsis", &T::ShowEllipsis, &T::SetShowEllipsis).Default(true);
  Class
      .Property("UseLeftAlignmentOnEditing", &T::UseLeftAlignmentOnEditing,
                &T::SetUseLeftAlignmentOnEditing)
      .Stored(&T::IsUseLeftAlignmentOnEditingStored);
  Class.Property("ValidateOnEnter", &T::ValidateOnEnter, &T::SetValidateOnEnter).Default(true);
  Class.Property("OnButtonClick", &T::OnButtonClick, &T::SetOnButtonClick);
  Class.Property("OnChange", &T::OnChange, &T::SetOnChange);
  Class.Property("OnCloseUp", &T::OnCloseUp, &T::SetOnCloseUp);
  Class.Property("OnDeleteLookupItem", &T::OnDeleteLookupItem, &T::SetOnDeleteLookupItem);
  Class.Property("OnDrawItem", &T::OnDrawItem, &T::SetOnDrawItem);
  Class.Property("OnEditValueChanged", &T::OnEditValueChanged, &T::SetOnEditValueChanged);
  Class.Property("OnInitPopup", &T::OnInitPopup, &T::SetOnInitPopup);
  Class.Property("OnMeasureItem", &T::OnMeasureItem, &T::SetOnMeasureItem);
  Class.Property("OnNewLookupDisplayText", &T::OnNewLookupDisplayText,
                 &T::SetOnNewLookupDisplayText);
  Class.Property("OnPopup", &T::OnPopup, &T::SetOnPopup);
  Class.Property("OnValidate", &T::OnValidate, &T::SetOnValidate);
}

// --- Editor ------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomMRUEdit) {}

TgwCustomMRUEdit::TgwCustomMRUEdit(TComponent* AOwner, bool AIsInplace)
    : TgwEditorOf(AOwner, AIsInplace) {
  if (auto* Inner = InnerTextEdit()) Inner->SetColor(clWindow);
  SetUpMaskEditor();
  SetUpComboBox();
  SetUpMRUEdit();
}

void TgwCustomMRUEdit::SetUpMRUEdit() {
  IgwTextEditLookupData* Data = LookupData();
  if (!Data) return;
  FPostItemIndexValue = Data->GetOnSelectItem();
  Data->SetOnSelectItem(TNotifyEvent(this, &TgwCustomMRUEdit::ItemChosen));
}

void TgwCustomMRUEdit::AddItem(const String& AText) {
  if (AText.empty()) return;
  TgwCustomMRUEditProperties* P = ActiveProperties();
  TStrings* Items = P->LookupItems();
  const Integer Index = Items->IndexOf(AText);
  if (Index == 0) return;
  if (P->LookupItemsSorted()) P->SetLookupItemsSorted(false);
  if (Index > 0) {
    Items->Move(Index, 0);
    return;
  }
  TWeakRef<TgwCustomMRUEdit> Self(this);
  FireNewLookupDisplayText(AText);
  if (!Self) return;
  P = ActiveProperties();
  P->LookupItems()->Insert(0, AText);
  P->TrimItems();
}

void TgwCustomMRUEdit::FireButtonClick(Integer AIndex) {
  if (AIndex != TgwCustomMRUEditProperties::EllipsisButtonIndex) return;
  TWeakRef<TgwCustomMRUEdit> Self(this);
  if (Properties()->OnButtonClick()) Properties()->OnButtonClick()(this);
  if (!Self || !RepositoryItem()) return;
  if (auto* Item = dynamic_cast<TgwCustomMRUEditProperties*>(RepositoryItem()->Properties()))
    if (Item->OnButtonClick()) Item->OnButtonClick()(this);
}

void TgwCustomMRUEdit::KeyDown(Word& Key, TShiftState Shift) {
  if (Key == VK_RETURN && !Shift.Contains(ssAlt)) {
    const bool RowChosen =
        PopupOpen() && LookupData() && LookupData()->Instance()->ItemIndex() >= 0;
    if (!RowChosen) {
      TWeakRef<TgwCustomMRUEdit> Self(this);
      AddItem(Text());
      if (!Self) return;
    }
  }
  TgwCustomComboBox::KeyDown(Key, Shift);
}

void TgwCustomMRUEdit::ApplyDataValueLocked(const Variant& AValue) {
  TWeakRef<TgwCustomMRUEdit> Self(this);
  AddItem(Text());
  if (Self) TgwCustomComboBox::ApplyDataValueLocked(AValue);
}

void TgwCustomMRUEdit::ItemChosen(TObject* Sender) {
  TWeakRef<TgwCustomMRUEdit> Self(this);
  if (FPostItemIndexValue) FPostItemIndexValue(Sender);
  if (!Self || LookupStepping() || !CanModify()) return;
  AddItem(Text());
}

GW_DEFINE_CLASS(TgwMRUEdit) {
  using T = TgwMRUEdit;
  Class.Property("Properties", &T::Properties, &T::SetProperties);
  Class.Property("BeepOnEnter", &T::BeepOnEnter, &T::SetBeepOnEnter).Default(true);
  Class.Property("Text", &T::Text, &T::SetText);
}

TgwMRUEdit::TgwMRUEdit(TComponent* AOwner, bool AIsInplace) : TgwEditorOf(AOwner, AIsInplace) {
  if (auto* Inner = InnerTextEdit()) Inner->SetColor(clWindow);
  SetUpMaskEditor();
  SetUpComboBox();
  SetUpMRUEdit();
}

// --- Unit --------------------------------------------------------------------------------

namespace {

void InitializeMRUEdit() {
  gwRegisterEditorKind<TgwMRUEdit, TgwMRUEditProperties, TgwFilterTextEditHelper>(
      gwLoadLocalizedString(&sgwMRUEditDescription));
}

void FinalizeMRUEdit() {
  gwUnregisterEditorKind<TgwMRUEdit, TgwMRUEditProperties, TgwFilterTextEditHelper>();
}

} // namespace

TUnit gwMRUEditUnit() {
  static Integer Counter = 0;
  return gwCountedUnit("gwMRUEdit", Counter, InitializeMRUEdit, FinalizeMRUEdit);
}
