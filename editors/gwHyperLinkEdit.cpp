#include "editors/gwHyperLinkEdit.h"

#include <cctype>

#include "core/gwCanvas.h"
#include "core/gwGeometry.h"
#include "editors/framework/gwCountedUnit.h"
#include "editors/framework/gwEditErrors.h"
#include "editors/framework/gwEditRepository.h"
#include "editors/gwEditorsStrs.h"
#include "platform/classes/ClassFactories.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Filer.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Menus.h"
#include "platform/controls/Screen.h"
#include "platform/controls/ShellOpen.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"
#include "platform/windows/Cursors.h"

String gwHyperLinkScheme(const String& AText) {
  if (AText.size() >= 7 && SameText(AText.substr(0, 7), "mailto:")) return "mailto";
  std::size_t I = 0;
  while (I < AText.size()) {
    const unsigned char C = static_cast<unsigned char>(AText[I]);
    if (!std::isalnum(C) && C != '+' && C != '-' && C != '.') break;
    ++I;
  }
  if (I == 0 || AText.compare(I, 3, "://") != 0) return String();
  return LowerCase(AText.substr(0, I));
}

// --- Properties --------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomHyperLinkEditProperties) {}

TgwCustomHyperLinkEditProperties::TgwCustomHyperLinkEditProperties(TPersistent* AOwner)
    : TgwCustomTextEditProperties(AOwner), FPrefix(gwLoadLocalizedString(&sgwHyperLinkPrefix)) {
  SetAutoSelect(false);
}

void TgwCustomHyperLinkEditProperties::SetLinkColor(TColor Value) {
  if (FLinkColor == Value) return;
  FLinkColor = Value;
  RaiseChanged();
}

void TgwCustomHyperLinkEditProperties::SetSingleClick(bool Value) {
  if (FSingleClick == Value) return;
  FSingleClick = Value;
  RaiseChanged();
}

void TgwCustomHyperLinkEditProperties::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwCustomHyperLinkEditProperties*>(Source);
  if (!Other) return TgwCustomTextEditProperties::Assign(Source);
  gwInUpdateBatch(this, [&] {
    TgwCustomTextEditProperties::Assign(Source);
    SetLinkColor(Other->LinkColor());
    SetPrefix(Other->Prefix());
    SetSingleClick(Other->SingleClick());
    SetStartKey(Other->StartKey());
    SetUsePrefix(Other->UsePrefix());
    SetOnStartClick(Other->OnStartClick());
  });
}

void TgwCustomHyperLinkEditProperties::DefineProperties(TFiler* Filer) {
  TgwCustomTextEditProperties::DefineProperties(Filer);
  Filer->DefineProperty(
      "Prefix", [this](TReader& Reader) { SetPrefix(Reader.ReadString()); },
      [this](TWriter& Writer) { Writer.WriteString(FPrefix); },
      FPrefix != gwLoadLocalizedString(&sgwHyperLinkPrefix));
}

String TgwCustomHyperLinkEditProperties::AddPrefix(const String& AText) const {
  const String Text = Trim(AText);
  if (FPrefix.empty() || Text.empty() || !gwHyperLinkScheme(Text).empty()) return Text;
  if (Text.size() >= FPrefix.size() && AnsiSameText(Text.substr(0, FPrefix.size()), FPrefix))
    return Text;
  return Trim(FPrefix + Text);
}

bool TgwCustomHyperLinkEditProperties::IsOpenableLink(const String& ALink) const {
  if (ALink.empty() || ALink[0] == '-') return false;
  const String Scheme = gwHyperLinkScheme(ALink);
  if (Scheme.empty()) return false;
  for (const char* Allowed : {"http", "https", "ftp", "mailto"})
    if (Scheme == Allowed) return true;
  return Scheme == gwHyperLinkScheme(FPrefix);
}

TClassOf<TgwCustomEdit> TgwCustomHyperLinkEditProperties::EditorType() const {
  return TgwHyperLinkEdit::StaticClass();
}

TClassOf<TgwCustomEditStyle> TgwCustomHyperLinkEditProperties::StyleType() const {
  return TgwHyperLinkStyle::StaticClass();
}

TClassOf<TgwCustomEditViewInfo> TgwCustomHyperLinkEditProperties::ViewInfoType() const {
  return TgwHyperLinkEditViewInfo::StaticClass();
}

Cardinal TgwCustomHyperLinkEditProperties::ButtonCapabilityFlags() const {
  Cardinal Flags = TgwCustomTextEditProperties::ButtonCapabilityFlags();
  if (FSingleClick) Flags |= 2;
  return Flags;
}

void TgwCustomHyperLinkEditProperties::ValidateShownValue(Variant& ADisplayValue,
                                                          TCaption& AErrorText, bool& AError,
                                                          TgwCustomEdit* AEdit) {
  if (FUsePrefix == upAlways) ADisplayValue = AddPrefix(VarToStr(ADisplayValue));
  TgwCustomTextEditProperties::ValidateShownValue(ADisplayValue, AErrorText, AError, AEdit);
}

GW_DEFINE_CLASS(TgwHyperLinkEditProperties) {
  using T = TgwHyperLinkEditProperties;
  Class.Property("Alignment", &T::Alignment, &T::SetAlignment).Stored(&T::IsAlignmentStored);
  Class.Property("AssignedValues", &T::AssignedValues,
                 [](T* P, TgwTextEditPropertiesValues* V) { P->SetAssignedValues(V); });
  Class.Property("AutoComplete", &T::AutoComplete, &T::SetAutoComplete).Stored(false);
  Class.Property("AutoSelect", &T::AutoSelect, &T::SetAutoSelect).Default(false);
  Class.Property("ClearKey", &T::ClearKey, &T::SetClearKey).Default(0);
  Class.Property("ImeMode", &T::ImeMode, &T::SetImeMode).Default(imDontCare);
  Class.Property("ImeName", &T::ImeName, &T::SetImeName);
  Class.Property("IncrementalSearch", &T::IncrementalSearch, &T::SetIncrementalSearch)
      .Default(true);
  Class.Property("LinkColor", &T::LinkColor, &T::SetLinkColor)
      .Type(ColorTypeInfo())
      .Default(clBlue);
  Class.Property("LookupItems", &T::LookupItems, &T::SetLookupItems);
  Class.Property("LookupItemsSorted", &T::LookupItemsSorted, &T::SetLookupItemsSorted)
      .Default(false);
  Class.Property("Prefix", &T::Prefix, &T::SetPrefix).Stored(false);
  Class.Property("ReadOnly", &T::ReadOnly, &T::SetReadOnly).Stored(&T::IsReadOnlyStored);
  Class.Property("StartKey", &T::StartKey, &T::SetStartKey).Default(16397);
  Class.Property("SingleClick", &T::SingleClick, &T::SetSingleClick).Default(false);
  Class
      .Property("UseLeftAlignmentOnEditing", &T::UseLeftAlignmentOnEditing,
                &T::SetUseLeftAlignmentOnEditing)
      .Stored(&T::IsUseLeftAlignmentOnEditingStored);
  Class.Property("UsePrefix", &T::UsePrefix, &T::SetUsePrefix).Default(upAlways);
  Class.Property("ValidateOnEnter", &T::ValidateOnEnter, &T::SetValidateOnEnter).Default(false);
  Class.Property("OnChange", &T::OnChange, &T::SetOnChange);
  Class.Property("OnEditValueChanged", &T::OnEditValueChanged, &T::SetOnEditValueChanged);
  Class.Property("OnStartClick", &T::OnStartClick, &T::SetOnStartClick);
  Class.Property("OnValidate", &T::OnValidate, &T::SetOnValidate);
}

// --- Style -------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwHyperLinkStyle) {}

TColor TgwHyperLinkStyle::TextColor() const {
  if (DirectAccess()) return TgwEditStyle::TextColor();
  if (auto* Edit = dynamic_cast<TgwCustomEdit*>(Container()))
    if (auto* P = dynamic_cast<TgwCustomHyperLinkEditProperties*>(gwEditActiveProperties(Edit)))
      return P->LinkColor();
  return clBlue;
}

TFontStyles TgwHyperLinkStyle::TextStyle() const {
  return TgwEditStyle::TextStyle() + TFontStyles{fsUnderline};
}

// --- View info ---------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwHyperLinkEditViewInfo) {}

TgwHyperLinkEditViewInfo::TgwHyperLinkEditViewInfo() = default;
TgwHyperLinkEditViewInfo::~TgwHyperLinkEditViewInfo() = default;

bool TgwHyperLinkEditViewInfo::SingleClick() const {
  auto* P = dynamic_cast<TgwCustomHyperLinkEditProperties*>(Properties);
  return P && P->SingleClick();
}

bool TgwHyperLinkEditViewInfo::HasActiveButton() const {
  return SingleClick() || TgwCustomTextEditViewInfo::HasActiveButton();
}

bool TgwHyperLinkEditViewInfo::IsPointOnButtons(const TPoint& APoint) const {
  return SingleClick() || TgwCustomTextEditViewInfo::IsPointOnButtons(APoint);
}

void TgwHyperLinkEditViewInfo::PaintContent(TgwCanvas* Canvas) {
  auto* P = dynamic_cast<TgwCustomHyperLinkEditProperties*>(Properties);
  if (!Edit && P && Font) {
    if (!FLinkFont) FLinkFont = std::make_unique<TFont>();
    FLinkFont->Assign(Font);
    FLinkFont->SetStyle(FLinkFont->Style() + TFontStyles{fsUnderline});
    Font = FLinkFont.get();
    if (!IsSelected && !DrawSelectionBar) TextColor = P->LinkColor();
  }
  TgwCustomTextEditViewInfo::PaintContent(Canvas);
}

// --- Editor ------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomHyperLinkEdit) {}

TgwCustomHyperLinkEdit::TgwCustomHyperLinkEdit(TComponent* AOwner, bool AIsInplace)
    : TgwEditorOf(AOwner, AIsInplace) {}

TgwContainerStyleClass TgwCustomHyperLinkEdit::StyleType() const {
  return TgwHyperLinkStyle::StaticClass();
}

void TgwCustomHyperLinkEdit::OpenLink() {
  TgwCustomHyperLinkEditProperties* Own = Properties();
  auto* Item = RepositoryItem()
                   ? dynamic_cast<TgwCustomHyperLinkEditProperties*>(RepositoryItem()->Properties())
                   : nullptr;
  if (Own->OnStartClick() || (Item && Item->OnStartClick())) {
    TWeakRef<TgwCustomHyperLinkEdit> Self(this);
    if (Own->OnStartClick()) Own->OnStartClick()(this);
    if (Self && Item && Item->OnStartClick()) Item->OnStartClick()(this);
    return;
  }
  TgwCustomHyperLinkEditProperties* P = ActiveProperties();
  Variant Shown;
  ReadShownText(Shown);
  String Link = Trim(VarToStr(Shown));
  if (P->UsePrefix() != upNever) Link = P->AddPrefix(Link);
  if (Link.empty()) return;
  if (!P->IsOpenableLink(Link) || !OpenDocument(Link))
    throw EgwEditError(Format(gwLoadLocalizedString(&sgwHyperLinkRefused), {Link}));
}

bool TgwCustomHyperLinkEdit::IsInTextArea(const TPoint& P) const {
  return gwRectHoldsPoint(EditViewInfo()->ClientRect, P);
}

void TgwCustomHyperLinkEdit::MouseDown(TMouseButton Button, TShiftState Shift, Integer X,
                                       Integer Y) {
  TWeakRef<TgwCustomHyperLinkEdit> Self(this);
  TgwCustomTextEdit::MouseDown(Button, Shift, X, Y);
  if (Self && Button == mbLeft && Shift.Contains(ssDouble) && IsInTextArea({X, Y}) &&
      !ActiveProperties()->SingleClick())
    OpenLink();
}

void TgwCustomHyperLinkEdit::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TWeakRef<TgwCustomHyperLinkEdit> Self(this);
  TgwCustomTextEdit::MouseUp(Button, Shift, X, Y);
  if (Self && Button == mbLeft && IsInTextArea({X, Y}) && ActiveProperties()->SingleClick() &&
      SelectionLength() == 0)
    OpenLink();
}

void TgwCustomHyperLinkEdit::KeyDown(Word& Key, TShiftState Shift) {
  if (Key != 0 && ShortCut(Key, Shift) == ActiveProperties()->StartKey()) {
    Key = 0;
    OpenLink();
    return;
  }
  TgwCustomTextEdit::KeyDown(Key, Shift);
}

void TgwCustomHyperLinkEdit::SetLinkCursor(TCursor ACursor) {
  if (auto* Inner = InnerTextEdit()) Inner->SetCursor(ACursor);
  SetCursor(ACursor);
  if (Screen) ::SetCursor(Screen->Cursors(ACursor));
}

void TgwCustomHyperLinkEdit::FirePointerEnter(TControl* Control) {
  if (ActiveProperties()->SingleClick() && Cursor() == crDefault) {
    FSavedCursor = Cursor();
    SetLinkCursor(crHandPoint);
  }
  TgwCustomTextEdit::FirePointerEnter(Control);
}

void TgwCustomHyperLinkEdit::FirePointerLeave(TControl* Control) {
  if (ActiveProperties()->SingleClick()) SetLinkCursor(FSavedCursor);
  TgwCustomTextEdit::FirePointerLeave(Control);
}

void TgwCustomHyperLinkEdit::ActivateWithMouse(TShiftState AShift, Integer X, Integer Y,
                                               std::unique_ptr<TgwCustomEditData>& AEditData) {
  if (IsInplace() && ActiveProperties()->SingleClick() && Cursor() == crDefault) {
    FSavedCursor = Cursor();
    SetLinkCursor(crHandPoint);
  }
  TgwCustomTextEdit::ActivateWithMouse(AShift, X, Y, AEditData);
}

void TgwCustomHyperLinkEdit::SelectWholeText() {
  if (IsInplace() && ActiveProperties()->SingleClick()) return;
  TgwCustomTextEdit::SelectWholeText();
}

void TgwCustomHyperLinkEdit::RespondToPropertiesChange(TgwCustomEditProperties* AProperties) {
  TgwCustomTextEdit::RespondToPropertiesChange(AProperties);
  ApplyStyleChange(nullptr);
}

GW_DEFINE_CLASS(TgwHyperLinkEdit) {
  using T = TgwHyperLinkEdit;
  Class.Property("Properties", &T::Properties, &T::SetProperties);
  Class.Property("BeepOnEnter", &T::BeepOnEnter, &T::SetBeepOnEnter).Default(true);
  Class.Property("Text", &T::Text, &T::SetText);
}

TgwHyperLinkEdit::TgwHyperLinkEdit(TComponent* AOwner, bool AIsInplace)
    : TgwEditorOf(AOwner, AIsInplace) {
  if (auto* Inner = InnerTextEdit()) Inner->SetColor(clWindow);
}

// --- Filter helper and unit --------------------------------------------------------------

GW_DEFINE_CLASS(TgwFilterHyperLinkEditHelper) {}

TClassOf<TgwCustomEdit> TgwFilterHyperLinkEditHelper::GetValueEditClass() const {
  return TgwHyperLinkEdit::StaticClass();
}

namespace {

void InitializeHyperLinkEdit() {
  gwRegisterEditorKind<TgwHyperLinkEdit, TgwHyperLinkEditProperties, TgwFilterHyperLinkEditHelper>(
      gwLoadLocalizedString(&sgwHyperLinkEditDescription));
}

void FinalizeHyperLinkEdit() {
  gwUnregisterEditorKind<TgwHyperLinkEdit, TgwHyperLinkEditProperties,
                         TgwFilterHyperLinkEditHelper>();
}

} // namespace

TUnit gwHyperLinkEditUnit() {
  static Integer Counter = 0;
  return gwCountedUnit("gwHyperLinkEdit", Counter, InitializeHyperLinkEdit, FinalizeHyperLinkEdit);
}
