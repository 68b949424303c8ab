#pragma once
// The container of the editors and list controls (unit gwContainer): its
// four state styles and the style controller that shares them, the control
// with its view info, the popup window base of the drop-down editors and
// the thread hooks that close popups.

#include <array>
#include <memory>
#include <tuple>
#include <vector>

#include "core/gwClasses.h"
#include "core/gwControls.h"
#include "core/gwLookAndFeelPainters.h"
#include "core/gwLookAndFeels.h"
#include "platform/classes/Components.h"
#include "platform/classes/Events.h"
#include "platform/classes/Sets.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/GraphicsObjects.h"

class TFiler;
class TReader;
class TWriter;
class TgwContainer;
class TgwStyleController;

// ---- Container styles ----

// A style value (0..31) and a set of them. The container's ten:
using TgwContainerStyleValue = Integer;
using TgwContainerStyleValues = TSet<Integer>;
constexpr TgwContainerStyleValue csvBorderColor = 0;
constexpr TgwContainerStyleValue csvBorderStyle = 1;
constexpr TgwContainerStyleValue csvColor = 2;
constexpr TgwContainerStyleValue csvEdges = 3;
constexpr TgwContainerStyleValue csvFont = 4;
constexpr TgwContainerStyleValue csvHotTrack = 5;
constexpr TgwContainerStyleValue csvShadow = 6;
constexpr TgwContainerStyleValue csvTextColor = 7;
constexpr TgwContainerStyleValue csvTextStyle = 8;
constexpr TgwContainerStyleValue csvTransparentBorder = 9;

GW_ENUM(TgwContainerBorderStyle, cbsNone, cbsSingle, cbsThick, cbsFlat, cbs3D, cbsUltraFlat,
        cbsOffice11);

// Visual states, as style indexes.
constexpr Integer gwcsNormal = 0;
constexpr Integer gwcsFocused = 1;
constexpr Integer gwcsDisabled = 2;
constexpr Integer gwcsHot = 3;

class TgwContainerStyle;
using TgwContainerStyleChangedEvent = TEvent<void(TgwContainerStyle* Sender)>;

// Border, colours, font and hot tracking of one visual state. The normal
// (base) style is complete; the focused, disabled and hot styles keep some
// values of their own and fall back to the normal style, then to style
// controllers, then to fixed fallbacks. In direct-access mode the style
// paints with a host's font and colours and never notifies.
class TgwContainerStyle : public TgwInterfacedPersistent {
  GW_CLASS(TgwContainerStyle, TgwInterfacedPersistent)

public:
  using TCreateArgs = std::tuple<TPersistent*, bool, TgwContainerStyle*, Integer>;

  TgwContainerStyle(TPersistent* AOwner, bool ADirectAccess, TgwContainerStyle* AParentStyle,
                    Integer AState);
  ~TgwContainerStyle() override;
  void BeforeDestruction() override;
  void Assign(TPersistent* Source) override;

  // Published values.
  TgwContainerStyleValues AssignedValues() const;
  void SetAssignedValues(TgwContainerStyleValues Value);
  TColor BorderColor() const;
  void SetBorderColor(TColor Value);
  TgwContainerBorderStyle BorderStyle() const;
  void SetBorderStyle(TgwContainerBorderStyle Value);
  virtual TColor Color() const;
  void SetColor(TColor Value);
  TgwBorders Edges() const;
  void SetEdges(TgwBorders Value);
  TFont* Font() const;
  void SetFont(TFont* Value);
  bool HotTrack() const;
  void SetHotTrack(bool Value);
  TgwLookAndFeel* LookAndFeel() const;
  void SetLookAndFeel(TgwLookAndFeel* Value);
  bool Shadow() const;
  void SetShadow(bool Value);
  // Nil when the style follows the default controller.
  TgwStyleController* StyleController() const;
  void SetStyleController(TgwStyleController* Value);
  virtual TColor TextColor() const;
  void SetTextColor(TColor Value);
  virtual TFontStyles TextStyle() const;
  void SetTextStyle(TFontStyles Value);
  bool TransparentBorder() const;
  void SetTransparentBorder(bool Value);

  // The font as painted: Font with TextColor and TextStyle.
  TFont* VisibleFont();
  void LockChanges();
  void UnlockChanges();
  bool FindStyleValue(const String& Name, TgwContainerStyleValue& Index) const;
  bool IsPublishedInStateStyles(const String& Name) const;
  void RefreshFontFromController();

  virtual void NoteChange();
  virtual void OnControllerAltered(TgwStyleController* Controller);
  virtual void OnControllerReleased(TgwStyleController* Controller);
  virtual TColor FallbackBorderColor() const;
  virtual TgwContainerBorderStyle FallbackBorderStyle() const;
  virtual TColor FallbackColor() const;
  virtual TgwBorders FallbackEdges() const;
  virtual bool FallbackHotTrack() const;
  virtual bool FallbackShadow() const;
  virtual TColor FallbackTextColor() const;
  virtual TFontStyles FallbackTextStyle() const;
  virtual bool FallbackTransparentBorder() const;
  virtual void OnFontAltered(TObject* Sender);
  virtual TgwStyleController* FallbackController() const;
  // What containers paint with.
  virtual TColor EffectiveColor() const;
  virtual TgwContainerStyleValues HiddenStyleValues() const;
  virtual Integer CountStyleValues() const;
  virtual bool StyleValueCaption(TgwContainerStyleValue Index, String& Name) const;
  virtual bool IsBorderShown() const;
  // Whether the value is assigned here or by a controller.
  virtual bool IsStyleValueSet(TgwContainerStyleValue Index) const;
  virtual void ResetToFallbacks();

  TgwContainerStyle* ParentStyle() const { return FParentStyle; }
  // The normal style of the set (this one for the base style).
  TgwContainerStyle* BaseStyle() { return FParentStyle ? FParentStyle : this; }
  const TgwContainerStyle* BaseStyle() const { return FParentStyle ? FParentStyle : this; }
  bool IsBaseStyle() const { return FParentStyle == nullptr; }
  Integer State() const { return FState; }
  bool DirectAccess() const { return FDirectAccess; }
  bool IsDestroying() const { return FDestroying; }
  // The owner when it is a container.
  TgwContainer* Container() const;
  // The controller whose styles the lookup follows (the base style's).
  TgwStyleController* ActiveController() const;
  // Whether a form description gets the value of that index and name.
  bool StoresValue(TgwContainerStyleValue Index, const String& Name) const;

  GW_EVENT_PROPERTY(TgwContainerStyleChangedEvent, OnChanged)

protected:
  void DefineProperties(TFiler* Filer) override;
  // The style that assigns Value: this one, or one of a controller's styles
  // of the same state; nil when none does.
  const TgwContainerStyle* AssignedHolder(TgwContainerStyleValue Value) const;
  void IncludeValue(TgwContainerStyleValue Value);
  // Takes FallbackController as the controller: the constructor calls it,
  // and a descendant whose fallback differs calls it again at the end of its
  // own (a base constructor cannot reach the descendant's override).
  void FollowFallbackController();

private:
  friend class TgwStyleController;

  void LookAndFeelChanged(TgwLookAndFeel* Sender, TgwLookAndFeelValues Values);
  void ReadFontAssigned(TReader& Reader);
  bool ControllerChainReaches(TgwStyleController* Value) const;
  bool ParentColorApplies() const;

  TgwContainerStyle* FParentStyle;
  Byte FState;
  bool FDirectAccess;
  TgwContainerStyleValues FAssignedValues;
  TColor FBorderColor = clWindowFrame;
  TgwContainerBorderStyle FBorderStyle = cbsNone;
  TgwBorders FEdges = gwAllBorders;
  bool FHotTrack = true;
  bool FShadow = false;
  bool FTransparentBorder = true;
  TColor FColor = clWindow;
  TColor FTextColor = clWindowText;
  TFontStyles FTextStyle;
  std::unique_ptr<TFont> FOwnFont;
  TFont* FFont = nullptr; // the own font, or the host's in direct-access mode
  std::unique_ptr<TFont> FVisibleFont;
  std::unique_ptr<TgwLookAndFeel> FLookAndFeel;
  TgwStyleController* FStyleController = nullptr;
  TgwContainerStyleChangedEvent FOnChanged;
  Integer FUpdateCount = 0;
  bool FModified = false;
  bool FDestroying = false;
  Integer FFontAssignedLock = 0;
};

using TgwContainerStyleClass = TClassOf<TgwContainerStyle>;

// The four styles of a container, popup or controller, by state.
class TgwContainerStyles : public TObject {
  GW_CLASS(TgwContainerStyles, TObject)

public:
  using TCreateArgs = std::tuple<TPersistent*, TgwContainerStyleClass>;

  TgwContainerStyles(TPersistent* AOwner, TgwContainerStyleClass AStyleClass);
  ~TgwContainerStyles() override;

  TgwContainerStyle* Styles(Integer State) const { return FStyles.at(std::size_t(State)).get(); }
  // Assigns into the existing style.
  void SetStyles(Integer State, TgwContainerStyle* Value);
  TgwContainerStyle* Style() const { return Styles(gwcsNormal); }
  TgwContainerStyle* StyleDisabled() const { return Styles(gwcsDisabled); }
  TgwContainerStyle* StyleFocused() const { return Styles(gwcsFocused); }
  TgwContainerStyle* StyleHot() const { return Styles(gwcsHot); }
  void SetOnChanged(const TgwContainerStyleChangedEvent& Value);

private:
  std::array<std::unique_ptr<TgwContainerStyle>, 4> FStyles;
};

using TgwContainerStylesClass = TClassOf<TgwContainerStyles>;

// Shares one style set among any number of controls: their styles take the
// values they do not assign themselves from it.
class TgwStyleController : public TComponent {
  GW_CLASS(TgwStyleController, TComponent)

public:
  explicit TgwStyleController(TComponent* AOwner);
  ~TgwStyleController() override;
  void BeforeDestruction() override;
  void Loaded() override;

  virtual void AttachListener(TgwContainerStyle* Style);
  virtual TgwContainerStyleClass StyleType() const;
  virtual TgwContainerStylesClass StylesType() const;
  virtual void DetachListener(TgwContainerStyle* Style);

  TgwContainerStyles* Styles() const { return FStyles.get(); }
  TgwContainerStyle* Style() const { return FStyles->Style(); }
  // OnStyleChanged, then every listening style.
  void NotifyListeners();
  // Rescales an assigned font once, else asks the next controller.
  void ScaleFont(Integer M, Integer D);
  Integer ListenerCount() const { return Integer(FListeners.size()); }
  bool IsDestroying() const { return FDestroying; }
  // Published in streams: the normal style's controller, read only.
  TgwStyleController* FakeStyleController() const;
  void SetFakeStyleController(TgwStyleController*) {}

  GW_EVENT_PROPERTY(TNotifyEvent, OnStyleChanged)

protected:
  // Makes the style set of StylesType and StyleType, dropping the one there
  // was: the constructor calls it, and a descendant that changes the types
  // calls it again at the end of its own.
  void CreateStyles();

private:
  void StylesChanged(TgwContainerStyle* Sender);

  std::vector<TgwContainerStyle*> FListeners; // not owned
  std::unique_ptr<TgwContainerStyles> FStyles;
  bool FDestroying = false;
  bool FFontScaled = false;
  TNotifyEvent FOnStyleChanged;
};

// The controller every style follows unless told otherwise; set by the unit
// that creates it (nil until then).
TgwStyleController* gwDefaultStyleController();
void gwSetDefaultStyleController(TgwStyleController* Controller);

// ---- Container ----

// The window of every stand-alone editor and list control: a border, a
// background and a shadow by its four state styles, and at most one inner
// platform control placed inside the border.
class TgwContainer : public TgwControl {
  GW_CLASS(TgwContainer, TgwControl)

public:
  explicit TgwContainer(TComponent* AOwner);
  ~TgwContainer() override;
  void BeforeDestruction() override;
  void Loaded() override;

  TgwContainerStyles* Styles() const { return FStyles.get(); }
  TgwContainerStyle* Style() const { return FStyles->Style(); }
  void SetStyle(TgwContainerStyle* Value) { FStyles->SetStyles(gwcsNormal, Value); }
  TgwContainerStyle* StyleDisabled() const { return FStyles->StyleDisabled(); }
  void SetStyleDisabled(TgwContainerStyle* Value) { FStyles->SetStyles(gwcsDisabled, Value); }
  TgwContainerStyle* StyleFocused() const { return FStyles->StyleFocused(); }
  void SetStyleFocused(TgwContainerStyle* Value) { FStyles->SetStyles(gwcsFocused, Value); }
  TgwContainerStyle* StyleHot() const { return FStyles->StyleHot(); }
  void SetStyleHot(TgwContainerStyle* Value) { FStyles->SetStyles(gwcsHot, Value); }
  TgwStyleController* FakeStyleController() const { return Style()->StyleController(); }
  void SetFakeStyleController(TgwStyleController*) {}
  bool IsCreating() const { return FCreating; }
  bool IsBeingDestroyed() const;

  virtual void ApplyStyleChange(TgwContainerStyle* Sender);
  virtual bool UsesParentBackground() const { return false; }
  virtual TgwContainerStyleClass StyleType() const;
  virtual TgwContainerStylesClass StylesType() const;
  virtual TgwContainerStyleValues StyleValueMask() const { return {}; }
  virtual bool IsHostedInplace() const { return false; }

protected:
  // Makes the style set of StylesType and StyleType (see TgwStyleController).
  void CreateStyles();
  // Font and colour pushed from the style, not the user's.
  bool InternalSetting() const { return FInternalSetting; }

private:
  std::unique_ptr<TgwContainerStyles> FStyles;
  bool FCreating = false;
  bool FDestroying = false;
  bool FInternalSetting = false;
};

TUnit gwContainerUnit();
