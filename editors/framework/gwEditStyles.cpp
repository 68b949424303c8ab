#include "editors/framework/gwEditStyles.h"

#include <array>

#include "platform/classes/TypInfo.h"
#include "platform/rtl/Finally.h"

namespace {

constexpr std::array<const char*, 6> EditValueNames = {"ButtonStyle",      "ButtonTransparency",
                                                       "PopupBorderStyle", "GradientButtons",
                                                       "Gradient",         "GradientDirection"};

} // namespace

// --- Edit style ---------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomEditStyle) {}

TgwCustomEditStyle::TgwCustomEditStyle(TPersistent* AOwner, bool ADirectAccess,
                                       TgwContainerStyle* AParentStyle, Integer AState)
    : TgwContainerStyle(AOwner, ADirectAccess, AParentStyle, AState) {
  FollowFallbackController();
}

const TgwCustomEditStyle* TgwCustomEditStyle::EditHolder(TgwContainerStyleValue Value) const {
  return dynamic_cast<const TgwCustomEditStyle*>(AssignedHolder(Value));
}

bool TgwCustomEditStyle::IsOwnValue(TgwContainerStyleValue Value) const {
  return AssignedHolder(Value) == this;
}

template <class T>
T TgwCustomEditStyle::Lookup(TgwContainerStyleValue Value, T TgwCustomEditStyle::*Field,
                             T (TgwCustomEditStyle::*Fallback)() const) const {
  if (DirectAccess()) return IsOwnValue(Value) ? this->*Field : (this->*Fallback)();
  const TgwCustomEditStyle* Holder = EditHolder(Value);
  return Holder ? Holder->*Field : (this->*Fallback)();
}

template <class T>
void TgwCustomEditStyle::Store(TgwContainerStyleValue Value, T TgwCustomEditStyle::*Field, T New) {
  if (IsOwnValue(Value) && this->*Field == New) return;
  this->*Field = New;
  IncludeValue(Value);
  NoteChange();
}

void TgwCustomEditStyle::Assign(TPersistent* Source) {
  auto* From = dynamic_cast<TgwCustomEditStyle*>(Source);
  if (!From) return TgwContainerStyle::Assign(Source);
  LockChanges();
  TryFinally(
      [&] {
        FButtonStyle = From->FButtonStyle;
        FButtonTransparency = From->FButtonTransparency;
        FGradient = From->FGradient;
        FGradientButtons = From->FGradientButtons;
        FGradientDirection = From->FGradientDirection;
        FPopupBorderStyle = From->FPopupBorderStyle;
        FShowsPopupCloseButton = From->FShowsPopupCloseButton;
        TgwContainerStyle::Assign(Source);
        NoteChange();
      },
      [&] { UnlockChanges(); });
}

// Per state.

TgwEditButtonStyle TgwCustomEditStyle::ButtonStyle() const {
  return Lookup(csvButtonStyle, &TgwCustomEditStyle::FButtonStyle,
                &TgwCustomEditStyle::FallbackButtonStyle);
}

void TgwCustomEditStyle::SetButtonStyle(TgwEditButtonStyle Value) {
  Store(csvButtonStyle, &TgwCustomEditStyle::FButtonStyle, Value);
}

// Shared: kept by the normal style.

TgwEditButtonTransparency TgwCustomEditStyle::ButtonTransparency() const {
  return Lookup(csvButtonTransparency, &TgwCustomEditStyle::FButtonTransparency,
                &TgwCustomEditStyle::FallbackButtonTransparency);
}

void TgwCustomEditStyle::SetButtonTransparency(TgwEditButtonTransparency Value) {
  BaseEditStyle()->Store(csvButtonTransparency, &TgwCustomEditStyle::FButtonTransparency, Value);
}

bool TgwCustomEditStyle::Gradient() const {
  return Lookup(csvGradient, &TgwCustomEditStyle::FGradient, &TgwCustomEditStyle::FallbackGradient);
}

void TgwCustomEditStyle::SetGradient(bool Value) {
  BaseEditStyle()->Store(csvGradient, &TgwCustomEditStyle::FGradient, Value);
}

bool TgwCustomEditStyle::GradientButtons() const {
  return Lookup(csvGradientButtons, &TgwCustomEditStyle::FGradientButtons,
                &TgwCustomEditStyle::FallbackGradientButtons);
}

void TgwCustomEditStyle::SetGradientButtons(bool Value) {
  BaseEditStyle()->Store(csvGradientButtons, &TgwCustomEditStyle::FGradientButtons, Value);
}

TgwEditGradientDirection TgwCustomEditStyle::GradientDirection() const {
  return Lookup(csvGradientDirection, &TgwCustomEditStyle::FGradientDirection,
                &TgwCustomEditStyle::FallbackGradientDirection);
}

void TgwCustomEditStyle::SetGradientDirection(TgwEditGradientDirection Value) {
  BaseEditStyle()->Store(csvGradientDirection, &TgwCustomEditStyle::FGradientDirection, Value);
}

TgwEditPopupBorderStyle TgwCustomEditStyle::PopupBorderStyle() const {
  return Lookup(csvPopupBorderStyle, &TgwCustomEditStyle::FPopupBorderStyle,
                &TgwCustomEditStyle::FallbackPopupBorderStyle);
}

void TgwCustomEditStyle::SetPopupBorderStyle(TgwEditPopupBorderStyle Value) {
  BaseEditStyle()->Store(csvPopupBorderStyle, &TgwCustomEditStyle::FPopupBorderStyle, Value);
}

bool TgwCustomEditStyle::ShowsPopupCloseButton() const {
  return BaseEditStyle()->FShowsPopupCloseButton;
}

void TgwCustomEditStyle::SetShowsPopupCloseButton(bool Value) {
  TgwCustomEditStyle* Base = BaseEditStyle();
  if (Base->FShowsPopupCloseButton == Value) return;
  Base->FShowsPopupCloseButton = Value;
  Base->NoteChange();
}

// Fallbacks: the table's default on the normal style, the normal style's
// value on a state style.

TgwEditButtonStyle TgwCustomEditStyle::FallbackButtonStyle() const {
  return IsBaseStyle() ? btsDefault : BaseEditStyle()->ButtonStyle();
}

TgwEditButtonTransparency TgwCustomEditStyle::FallbackButtonTransparency() const {
  return IsBaseStyle() ? ebtNone : BaseEditStyle()->ButtonTransparency();
}

bool TgwCustomEditStyle::FallbackGradient() const {
  return IsBaseStyle() ? false : BaseEditStyle()->Gradient();
}

bool TgwCustomEditStyle::FallbackGradientButtons() const {
  return IsBaseStyle() ? false : BaseEditStyle()->GradientButtons();
}

TgwEditGradientDirection TgwCustomEditStyle::FallbackGradientDirection() const {
  return IsBaseStyle() ? dirDown : BaseEditStyle()->GradientDirection();
}

TgwEditPopupBorderStyle TgwCustomEditStyle::FallbackPopupBorderStyle() const {
  return IsBaseStyle() ? epbsDefault : BaseEditStyle()->PopupBorderStyle();
}

// Values by index.

Integer TgwCustomEditStyle::CountStyleValues() const {
  return csvButtonStyle + Integer(EditValueNames.size());
}

bool TgwCustomEditStyle::StyleValueCaption(TgwContainerStyleValue Index, String& Name) const {
  if (Index < csvButtonStyle || Index >= CountStyleValues())
    return TgwContainerStyle::StyleValueCaption(Index, Name);
  Name = EditValueNames[std::size_t(Index - csvButtonStyle)];
  return true;
}

bool TgwCustomEditStyle::IsStyleValueSet(TgwContainerStyleValue Index) const {
  if (Index < csvButtonStyle || Index >= CountStyleValues())
    return TgwContainerStyle::IsStyleValueSet(Index);
  return EditHolder(Index) != nullptr;
}

TgwContainerStyleValues TgwCustomEditStyle::HiddenStyleValues() const {
  return {csvEdges,
          csvFont,
          csvHotTrack,
          csvShadow,
          csvTransparentBorder,
          csvButtonTransparency,
          csvPopupBorderStyle,
          csvGradientButtons,
          csvGradient,
          csvGradientDirection};
}

bool TgwCustomEditStyle::IsInplaceStyle() const {
  const TgwContainer* Owner = Container();
  return Owner && Owner->IsHostedInplace();
}

TgwStyleController* TgwCustomEditStyle::FallbackController() const {
  if (DirectAccess() || IsInplaceStyle()) return nullptr;
  return gwDefaultStyleController();
}

GW_DEFINE_CLASS(TgwEditStyle) {
  using S = TgwEditStyle;
  Class.Property("ButtonStyle", &S::ButtonStyle, &S::SetButtonStyle).Stored([](S* Style) {
    return Style->StoresValue(csvButtonStyle, "ButtonStyle");
  });
  Class.Property("ButtonTransparency", &S::ButtonTransparency, &S::SetButtonTransparency)
      .Stored(
          [](S* Style) { return Style->StoresValue(csvButtonTransparency, "ButtonTransparency"); });
  Class.Property("Gradient", &S::Gradient, &S::SetGradient).Stored([](S* Style) {
    return Style->StoresValue(csvGradient, "Gradient");
  });
  Class.Property("GradientDirection", &S::GradientDirection, &S::SetGradientDirection)
      .Stored(
          [](S* Style) { return Style->StoresValue(csvGradientDirection, "GradientDirection"); });
  Class.Property("PopupBorderStyle", &S::PopupBorderStyle, &S::SetPopupBorderStyle)
      .Stored([](S* Style) { return Style->StoresValue(csvPopupBorderStyle, "PopupBorderStyle"); });
}

// --- Controller ---------------------------------------------------------------------

GW_DEFINE_CLASS(TgwEditStyleController) {
  using C = TgwEditStyleController;
  Class.Property("Style", &C::Style, &C::SetStyle);
  Class.Property("StyleDisabled", &C::StyleDisabled, &C::SetStyleDisabled);
  Class.Property("StyleFocused", &C::StyleFocused, &C::SetStyleFocused);
  Class.Property("StyleHot", &C::StyleHot, &C::SetStyleHot);
  Class.Property("OnStyleChanged", &C::OnStyleChanged, &C::SetOnStyleChanged);
}

TgwEditStyleController::TgwEditStyleController(TComponent* AOwner) : TgwStyleController(AOwner) {
  CreateStyles();
}

TgwContainerStyleClass TgwEditStyleController::StyleType() const {
  return TgwEditStyle::StaticClass();
}

TgwEditStyle* TgwEditStyleController::EditStyles(Integer State) const {
  return static_cast<TgwEditStyle*>(Styles()->Styles(State));
}

void TgwEditStyleController::SetEditStyles(Integer State, TgwEditStyle* Value) {
  Styles()->SetStyles(State, Value);
}

// --- Button style of a layout -------------------------------------------------------

TgwEditButtonStyle gwEffectiveButtonStyle(const TgwCustomEditStyle* AStyle, bool AIsInplace) {
  const TgwEditButtonStyle Own = AStyle->ButtonStyle();
  if (Own != btsDefault) return Own;
  const TgwEditBorderStyle Border = AStyle->BorderStyle();
  if (AIsInplace || (Border == ebsNone && !AStyle->HotTrack())) {
    switch (AStyle->LookAndFeel()->Kind()) {
    case lfFlat:
      return btsFlat;
    case lfStandard:
      return bts3D;
    case lfUltraFlat:
      return btsUltraFlat;
    case lfOffice11:
      return btsOffice11;
    }
  }
  static constexpr std::array<TgwEditButtonStyle, 7> ByBorder = {
      btsSimple, btsHotFlat, bts3D, btsFlat, bts3D, btsUltraFlat, btsOffice11};
  return ByBorder[std::size_t(Border)];
}
