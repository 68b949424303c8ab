#include "editors/framework/gwEditButtons.h"

#include "core/gwControls.h"
#include "core/gwGeometry.h"
#include "core/gwGraphics.h"
#include "core/gwRegion.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Controls.h"
#include "platform/graphics/Bitmaps.h"

// --- Button -----------------------------------------------------------------------

GW_DEFINE_CLASS(TgwEditButton) {
  Class.Property("Caption", &TgwEditButton::Caption, &TgwEditButton::SetCaption);
  Class
      .Property("ContentAlignment", &TgwEditButton::ContentAlignment,
                &TgwEditButton::SetContentAlignment)
      .Default(taCenter);
  Class.Property("Default", &TgwEditButton::Default, &TgwEditButton::SetDefault).Default(false);
  Class.Property("Enabled", &TgwEditButton::Enabled, &TgwEditButton::SetEnabled).Default(true);
  Class.Property("Glyph", &TgwEditButton::Glyph, &TgwEditButton::SetGlyph)
      .Stored(&TgwEditButton::IsGlyphStored);
  Class.Property("Kind", &TgwEditButton::Kind, &TgwEditButton::SetKind).Default(bkDown);
  Class.Property("LeftAlignment", &TgwEditButton::LeftAlignment, &TgwEditButton::SetLeftAlignment)
      .Default(false);
  Class.Property("Stretchable", &TgwEditButton::Stretchable, &TgwEditButton::SetStretchable)
      .Default(true);
  Class.Property("Tag", &TgwEditButton::Tag, &TgwEditButton::SetTag).Default(0);
  Class.Property("Visible", &TgwEditButton::Visible, &TgwEditButton::SetVisible).Default(true);
  Class.Property("Width", &TgwEditButton::Width, &TgwEditButton::SetWidth).Default(0);
}

TgwEditButton::TgwEditButton(TCollection* ACollection) : TCollectionItem(ACollection) {}

TgwEditButton::~TgwEditButton() {
  if (FGlyph) FGlyph->SetOnChange(nullptr);
}

template <class T> void TgwEditButton::Store(T& Field, const T& Value) {
  if (Field == Value) return;
  Field = Value;
  Changed(false);
}

void TgwEditButton::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwEditButton*>(Source);
  if (!Other) return TCollectionItem::Assign(Source);
  if (Collection()) Collection()->BeginUpdate();
  FCaption = Other->FCaption;
  FVisibleCaption = Other->FVisibleCaption;
  FContentAlignment = Other->FContentAlignment;
  SetDefault(Other->FDefault);
  FEnabled = Other->FEnabled;
  SetGlyph(Other->FGlyph.get());
  FKind = Other->FKind;
  FLeftAlignment = Other->FLeftAlignment;
  FStretchable = Other->FStretchable;
  FTag = Other->FTag;
  FTextColor = Other->FTextColor;
  FVisible = Other->FVisible;
  FWidth = Other->FWidth;
  Changed(false);
  if (Collection()) Collection()->EndUpdate();
}

void TgwEditButton::SetCaption(const String& Value) {
  if (FCaption == Value) return;
  FCaption = Value;
  FVisibleCaption = gwRemoveHotkeyPrefix(Value);
  Changed(false);
}

void TgwEditButton::SetContentAlignment(TAlignment Value) {
  Store(FContentAlignment, Value);
}

void TgwEditButton::SetDefault(bool Value) {
  if (Value == FDefault) return;
  if (Value)
    if (auto* Buttons = dynamic_cast<TgwEditButtons*>(Collection()))
      for (Integer I = 0; I < Buttons->Count(); ++I)
        Buttons->ButtonAt(I)->FDefault = false;
  FDefault = Value;
  Changed(true);
}

void TgwEditButton::SetEnabled(bool Value) {
  Store(FEnabled, Value);
}

TBitmap* TgwEditButton::Glyph() {
  if (!FGlyph) {
    FGlyph = std::make_unique<TBitmap>();
    FGlyph->SetOnChange(TNotifyEvent(this, &TgwEditButton::GlyphChanged));
  }
  return FGlyph.get();
}

void TgwEditButton::SetGlyph(TBitmap* Value) {
  if (!Value)
    FGlyph.reset();
  else
    Glyph()->Assign(Value);
  Changed(false);
}

void TgwEditButton::GlyphChanged(TObject*) {
  Changed(false);
}

bool TgwEditButton::IsGlyphStored() const {
  return FGlyph && !FGlyph->Empty();
}

void TgwEditButton::SetKind(TgwEditButtonKind Value) {
  Store(FKind, Value);
}

void TgwEditButton::SetLeftAlignment(bool Value) {
  Store(FLeftAlignment, Value);
}

void TgwEditButton::SetStretchable(bool Value) {
  Store(FStretchable, Value);
}

void TgwEditButton::SetVisible(bool Value) {
  Store(FVisible, Value);
}

void TgwEditButton::SetWidth(Integer Value) {
  Store(FWidth, Value);
}

void TgwEditButton::SetTextColor(TColor Value) {
  Store(FTextColor, Value);
}

// --- Collection -------------------------------------------------------------------

GW_DEFINE_CLASS(TgwEditButtons) {}

TgwEditButtons::TgwEditButtons(TPersistent* AOwner, TCollectionItemClass AItemClass)
    : TCollection(AItemClass), FOwner(AOwner) {}

TgwEditButton* TgwEditButtons::AddButton() {
  return static_cast<TgwEditButton*>(Add());
}

TgwEditButton* TgwEditButtons::ButtonAt(Integer Index) const {
  return static_cast<TgwEditButton*>(Items(Index));
}

Integer TgwEditButtons::VisibleCount() const {
  Integer Result = 0;
  for (Integer I = 0; I < Count(); ++I)
    Result += ButtonAt(I)->Visible();
  return Result;
}

void TgwEditButtons::Update(TCollectionItem*) {
  if (FOnChange.Assigned()) FOnChange(this);
}

// --- View info --------------------------------------------------------------------

GW_DEFINE_CLASS(TgwEditButtonViewInfo) {}

void TgwEditButtonViewInfo::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwEditButtonViewInfo*>(Source);
  if (!Other) return TPersistent::Assign(Source);
  ThemeState = Other->ThemeState;
  BackgroundColor = Other->BackgroundColor;
  Bounds = Other->Bounds;
  Style = Other->Style;
  State = Other->State;
}

bool TgwEditButtonViewInfo::LooksLike(const TgwEditButtonViewInfo* Old) const {
  return Style == Old->Style && State == Old->State && BackgroundColor == Old->BackgroundColor &&
         ThemeState == Old->ThemeState;
}

std::unique_ptr<TgwRegion>
TgwEditButtonViewInfo::RepaintRegionSince(const TgwEditButtonViewInfo* Old) const {
  if (LooksLike(Old)) return std::unique_ptr<TgwRegion>(TgwRegion::CreateEmpty());
  return std::unique_ptr<TgwRegion>(TgwRegion::CreateFromRect(Bounds));
}

bool TgwEditButtonViewInfo::HitTest(TWinControl* Control, const TgwEditButtonViewInfo* Old,
                                    const TPoint& Origin) const {
  if (LooksLike(Old)) return false;
  gwInvalidateArea(Control->Handle(), gwShiftRectByPoint(Bounds, Origin), OwnerErases);
  return true;
}
