#pragma once
// The editors' state styles: the container's ten values and six of their
// own (button style, button transparency, popup border style, gradient
// buttons, gradient and its direction), and the component that shares one
// set of edit styles among editors. Values no style or controller assigns
// come from the default edit style controller, except for in-place editors.

#include "editors/framework/gwContainer.h"
#include "editors/framework/gwEditButtons.h"

GW_ENUM(TgwEditButtonTransparency, ebtNone, ebtInactive, ebtAlways, ebtHideInactive,
        ebtHideUnselected);
GW_ENUM(TgwEditPopupBorderStyle, epbsDefault, epbsSingle, epbsFrame3D, epbsFlat);
GW_ENUM(TgwEditGradientDirection, dirNone, dirLeft, dirRight, dirUp, dirDown);

// The editors' name for the container's border styles.
using TgwEditBorderStyle = TgwContainerBorderStyle;
inline constexpr TgwEditBorderStyle ebsNone = cbsNone;
inline constexpr TgwEditBorderStyle ebsSingle = cbsSingle;
inline constexpr TgwEditBorderStyle ebsThick = cbsThick;
inline constexpr TgwEditBorderStyle ebsFlat = cbsFlat;
inline constexpr TgwEditBorderStyle ebs3D = cbs3D;
inline constexpr TgwEditBorderStyle ebsUltraFlat = cbsUltraFlat;
inline constexpr TgwEditBorderStyle ebsOffice11 = cbsOffice11;

// The six values an edit style adds to the container's ten.
constexpr TgwContainerStyleValue csvButtonStyle = 10;
constexpr TgwContainerStyleValue csvButtonTransparency = 11;
constexpr TgwContainerStyleValue csvPopupBorderStyle = 12;
constexpr TgwContainerStyleValue csvGradientButtons = 13;
constexpr TgwContainerStyleValue csvGradient = 14;
constexpr TgwContainerStyleValue csvGradientDirection = 15;

class TgwCustomEditStyle : public TgwContainerStyle {
  GW_CLASS(TgwCustomEditStyle, TgwContainerStyle)

public:
  TgwCustomEditStyle(TPersistent* AOwner, bool ADirectAccess, TgwContainerStyle* AParentStyle,
                     Integer AState);
  // The six values and the close-button flag, then the container's.
  void Assign(TPersistent* Source) override;

  // Each state has its own.
  TgwEditButtonStyle ButtonStyle() const;
  void SetButtonStyle(TgwEditButtonStyle Value);
  // The rest are shared: a state style reads and sets the normal style's.
  TgwEditButtonTransparency ButtonTransparency() const;
  void SetButtonTransparency(TgwEditButtonTransparency Value);
  bool Gradient() const;
  void SetGradient(bool Value);
  bool GradientButtons() const;
  void SetGradientButtons(bool Value);
  TgwEditGradientDirection GradientDirection() const;
  void SetGradientDirection(TgwEditGradientDirection Value);
  TgwEditPopupBorderStyle PopupBorderStyle() const;
  void SetPopupBorderStyle(TgwEditPopupBorderStyle Value);
  // A drop-down's popup shows a close button; no style value.
  bool ShowsPopupCloseButton() const;
  void SetShowsPopupCloseButton(bool Value);

  virtual TgwEditButtonStyle FallbackButtonStyle() const;
  virtual TgwEditButtonTransparency FallbackButtonTransparency() const;
  virtual bool FallbackGradient() const;
  virtual bool FallbackGradientButtons() const;
  virtual TgwEditGradientDirection FallbackGradientDirection() const;
  virtual TgwEditPopupBorderStyle FallbackPopupBorderStyle() const;

  Integer CountStyleValues() const override;
  bool StyleValueCaption(TgwContainerStyleValue Index, String& Name) const override;
  bool IsStyleValueSet(TgwContainerStyleValue Index) const override;
  TgwContainerStyleValues HiddenStyleValues() const override;
  // None in direct-access mode and for in-place editors.
  TgwStyleController* FallbackController() const override;

  // The owning container when it edits in place.
  bool IsInplaceStyle() const;
  TgwCustomEditStyle* BaseEditStyle() { return static_cast<TgwCustomEditStyle*>(BaseStyle()); }
  const TgwCustomEditStyle* BaseEditStyle() const {
    return static_cast<const TgwCustomEditStyle*>(BaseStyle());
  }

private:
  // Assigned on this very style (also in direct-access mode).
  bool IsOwnValue(TgwContainerStyleValue Value) const;
  // The edit style that assigns Value, or nil.
  const TgwCustomEditStyle* EditHolder(TgwContainerStyleValue Value) const;
  template <class T>
  T Lookup(TgwContainerStyleValue Value, T TgwCustomEditStyle::*Field,
           T (TgwCustomEditStyle::*Fallback)() const) const;
  template <class T> void Store(TgwContainerStyleValue Value, T TgwCustomEditStyle::*Field, T New);

  TgwEditButtonStyle FButtonStyle = btsDefault;
  TgwEditButtonTransparency FButtonTransparency = ebtNone;
  bool FGradient = false;
  bool FGradientButtons = false;
  TgwEditGradientDirection FGradientDirection = dirDown;
  TgwEditPopupBorderStyle FPopupBorderStyle = epbsDefault;
  bool FShowsPopupCloseButton = true;
};

using TgwCustomEditStyleClass = TClassOf<TgwCustomEditStyle>;

// Publishes the editor values for form descriptions.
class TgwEditStyle : public TgwCustomEditStyle {
  GW_CLASS(TgwEditStyle, TgwCustomEditStyle)

public:
  using TgwCustomEditStyle::TgwCustomEditStyle;
};

// Shares one set of edit styles among editors.
class TgwEditStyleController : public TgwStyleController {
  GW_CLASS(TgwEditStyleController, TgwStyleController)

public:
  explicit TgwEditStyleController(TComponent* AOwner);
  TgwContainerStyleClass StyleType() const override;

  TgwEditStyle* EditStyles(Integer State) const;
  void SetEditStyles(Integer State, TgwEditStyle* Value);
  TgwEditStyle* Style() const { return EditStyles(gwcsNormal); }
  void SetStyle(TgwEditStyle* Value) { SetEditStyles(gwcsNormal, Value); }
  TgwEditStyle* StyleDisabled() const { return EditStyles(gwcsDisabled); }
  void SetStyleDisabled(TgwEditStyle* Value) { SetEditStyles(gwcsDisabled, Value); }
  TgwEditStyle* StyleFocused() const { return EditStyles(gwcsFocused); }
  void SetStyleFocused(TgwEditStyle* Value) { SetEditStyles(gwcsFocused, Value); }
  TgwEditStyle* StyleHot() const { return EditStyles(gwcsHot); }
  void SetStyleHot(TgwEditStyle* Value) { SetEditStyles(gwcsHot, Value); }
};

// Where a layout's button style comes from: the style's own unless
// btsDefault, else the look (in place, or without border and hot
// tracking), else the border style.
TgwEditButtonStyle gwEffectiveButtonStyle(const TgwCustomEditStyle* AStyle, bool AIsInplace);
