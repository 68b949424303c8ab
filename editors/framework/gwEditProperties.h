#pragma once
// The settings and cell behaviour of an editor kind (TgwCustomEditProperties):
// what a stand-alone editor, a grid column, a vertical-grid row, a filter
// condition or a repository item owns. Properties lay out, paint, measure,
// convert, compare and validate values without any control. Values a
// property object does not assign come from a default-values provider (the
// data the editor is bound to); which ones were assigned is kept by
// TgwCustomEditPropertiesValues.

#include <memory>
#include <vector>

#include "core/gwClasses.h"
#include "data/gwDataTypes.h"
#include "editors/framework/gwEditButtons.h"
#include "editors/framework/gwEditFrameworkFwd.h"
#include "platform/classes/Alignment.h"
#include "platform/classes/Events.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/Variants.h"

class TgwCanvas;

using TShortCut = Word;
using TCaption = String;
using TKeyChar = char32_t;

// --- Layout records ----------------------------------------------------------------------

// What a measurement may use: the wanted height (-1 automatic), the most
// lines and the available width (-1 none).
struct TgwEditSizeProperties {
  Integer Height = -1;
  Integer MaxLineCount = 0;
  Integer Width = -1;
};

// How far a layout's content keeps from its bounds, as view data compute it
// and an editor caches it.
struct TgwEditContentOffsets {
  TRect Rect;
  TRect Margins;
  // Bit 1: a pressed button's content moves by (1, 1).
  Byte Flags = 2;
  Integer HorzRemainder = 0;
  Integer NativeHeightCorrection = 0;
};

// --- Default values --------------------------------------------------------------------

// The kind of value the data an editor is bound to holds, with the numbers
// the providers of other libraries answer.
enum TgwEditValueKind : Byte {
  evkUnknown = 0,
  evkBinary = 1,
  evkPicture = 2,
  evkText = 3,
  evkOle = 4
};

// What the data an editor is bound to says about its values. The operations
// keep their order: hosts of other libraries call them by position.
class IgwEditDefaultValuesProvider : public virtual IInterface {
  GW_INTERFACE("{AE727882-6FDF-4E3A-AB35-E58AB28EFE7B}")

public:
  virtual bool AllowsEditMode() = 0;
  // Every properties object using this provider lets it go.
  virtual void ReleaseUsers() = 0;
  virtual TAlignment DefaultAlignment() = 0;
  virtual TgwEditValueKind DefaultValueKind() = 0;
  virtual bool IsFieldModifiable() = 0;
  virtual String DefaultDisplayFormat() = 0;
  virtual String DefaultEditFormat() = 0;
  virtual String DefaultEditMask() = 0;
  virtual bool IsFloatValue() = 0;
  virtual Integer DefaultMaxLength() = 0;
  virtual Double DefaultMaxValue() = 0;
  virtual Double DefaultMinValue() = 0;
  virtual Integer DefaultPrecision() = 0;
  virtual bool IsFieldReadOnly() = 0;
  virtual bool IsFieldRequired() = 0;
  // The object behind the interface: what users compare.
  virtual TObject* ProviderObject() = 0;
  virtual bool IsDataAware() = 0;
  virtual bool IsSpecialFieldKind() = 0;
  virtual bool IsCurrencyValue() = 0;
  virtual bool IsDataActive() = 0;
  virtual bool HasDisplayFormat(bool AEditing) = 0;
  virtual bool HasEditMask() = 0;
  virtual bool HasSetTextHandler() = 0;
  virtual bool IsCharValid(TKeyChar AChar) = 0;
};

// Neutral answers; the data-bound providers of the grids and the dataset
// editors override them. A provider that goes makes its users forget it.
class TgwCustomEditDefaultValuesProvider : public TgwInterfacedPersistent,
                                           public IgwEditDefaultValuesProvider {
  GW_CLASS(TgwCustomEditDefaultValuesProvider, TgwInterfacedPersistent)

public:
  explicit TgwCustomEditDefaultValuesProvider(TPersistent* AOwner);
  ~TgwCustomEditDefaultValuesProvider() override;
  void BeforeDestruction() override;

  bool AllowsEditMode() override { return true; }
  void ReleaseUsers() final;
  TAlignment DefaultAlignment() override { return taLeftJustify; }
  TgwEditValueKind DefaultValueKind() override { return evkText; }
  bool IsFieldModifiable() override { return true; }
  String DefaultDisplayFormat() override { return {}; }
  String DefaultEditFormat() override { return {}; }
  String DefaultEditMask() override { return {}; }
  bool IsFloatValue() override { return false; }
  Integer DefaultMaxLength() override { return 0; }
  Double DefaultMaxValue() override { return 0; }
  Double DefaultMinValue() override { return 0; }
  Integer DefaultPrecision() override { return 15; }
  bool IsFieldReadOnly() override { return false; }
  bool IsFieldRequired() override { return false; }
  TObject* ProviderObject() final { return this; }
  bool IsSpecialFieldKind() override { return false; }
  bool IsCurrencyValue() override { return false; }
  bool IsDataActive() override { return true; }
  bool IsDataAware() override { return false; }
  bool HasDisplayFormat(bool) override { return false; }
  bool HasEditMask() override { return false; }
  bool HasSetTextHandler() override { return false; }
  bool IsCharValid(TKeyChar) override { return true; }
};

using TgwCustomEditDefaultValuesProviderClass = TClassOf<TgwCustomEditDefaultValuesProvider>;

// --- Assigned values ---------------------------------------------------------------------

// Which of the overridable values the properties assigned themselves.
class TgwCustomEditPropertiesValues : public TPersistent {
  GW_CLASS(TgwCustomEditPropertiesValues, TPersistent)

public:
  using TCreateArgs = std::tuple<TPersistent*>;

  explicit TgwCustomEditPropertiesValues(TPersistent* AOwner);
  TPersistent* GetOwner() const override { return FOwner; }
  // The three flags in one change of the owner.
  void Assign(TPersistent* Source) override;

  bool MaxValue() const { return FMaxValue; }
  void SetMaxValue(bool Value);
  bool MinValue() const { return FMinValue; }
  void SetMinValue(bool Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  virtual void ResetFlags();
  // Stored only set, with the owner's value 0 and the owner publishing it.
  bool IsMaxValueStored() const;
  bool IsMinValueStored() const;

protected:
  void BeginChange();
  void EndChange();
  void NotifyOwner();
  // Sets a flag; the owner hears of a change.
  void SetFlag(bool& Flag, bool Value);

private:
  friend class TgwCustomEditProperties;
  TgwCustomEditProperties* Properties() const;
  bool IsFlagStored(bool Flag, const char* Name) const;

  TPersistent* FOwner;
  bool FMaxValue = false;
  bool FMinValue = false;
  bool FReadOnly = false;
};

using TgwCustomEditPropertiesValuesClass = TClassOf<TgwCustomEditPropertiesValues>;

// --- Properties --------------------------------------------------------------------------

// 0 normal, 1 buttons only, 2 buttons with automatic width.
GW_ENUM(TgwEditButtonsViewStyle, bvsNormal, bvsButtonsOnly, bvsButtonsAutoWidth);

using TgwEditButtonClickEvent = TEvent<void(TObject* Sender, Integer AButtonIndex)>;
using TgwEditValidateEvent =
    TEvent<void(TObject* Sender, Variant& ADisplayValue, TCaption& AErrorText, bool& AError)>;
// Sender and the close-up reason of a drop-down popup.
using TgwEditClosePopupEvent = TEvent<void(TObject* Sender, Byte AReason)>;

using TgwCustomEditPropertiesClass = TClassOf<TgwCustomEditProperties>;

// The default Ctrl+Enter.
inline constexpr TShortCut gwDefaultClickKey = 16397;

class TgwCustomEditProperties : public TgwInterfacedPersistent {
  GW_CLASS(TgwCustomEditProperties, TgwInterfacedPersistent)

public:
  explicit TgwCustomEditProperties(TPersistent* AOwner);
  ~TgwCustomEditProperties() override;
  void BeforeDestruction() override;
  void Assign(TPersistent* Source) override;

  // --- Values ----------------------------------------------------------------------------
  bool AutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool Value);
  bool BeepOnError() const { return FBeepOnError; }
  void SetBeepOnError(bool Value) { FBeepOnError = Value; }
  TgwEditButtons* Buttons() const { return FButtons.get(); }
  void SetButtons(TgwEditButtons* Value);
  TgwEditButtonsViewStyle ButtonsViewStyle() const { return FButtonsViewStyle; }
  void SetButtonsViewStyle(TgwEditButtonsViewStyle Value);
  TShortCut ClearKey() const { return FClearKey; }
  void SetClearKey(TShortCut Value) { FClearKey = Value; }
  TShortCut ClickKey() const { return FClickKey; }
  void SetClickKey(TShortCut Value) { FClickKey = Value; }
  bool ImmediatePost() const { return FImmediatePost; }
  void SetImmediatePost(bool Value) { FImmediatePost = Value; }
  bool UseLeftAlignmentOnEditing() const { return FUseLeftAlignmentOnEditing; }
  void SetUseLeftAlignmentOnEditing(bool Value);
  bool IsUseLeftAlignmentOnEditingStored() const;
  bool ValidateOnEnter() const { return FValidateOnEnter; }
  void SetValidateOnEnter(bool Value) { FValidateOnEnter = Value; }
  // The editor paints no background.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  // An in-place editor follows the mouse wheel only while set.
  bool UseMouseWheel() const { return FUseMouseWheel; }
  void SetUseMouseWheel(bool Value) { FUseMouseWheel = Value; }
  // Assigned, else the provider's, else 0.
  virtual Double MaxValue() const;
  void SetMaxValue(Double Value);
  virtual Double MinValue() const;
  void SetMinValue(Double Value);
  // The limits are stored only when assigned.
  bool IsMaxValueStored() const;
  bool IsMinValueStored() const;
  // Assigned, else the provider's, else False.
  bool ReadOnly() const;
  void SetReadOnly(bool Value);
  bool IsReadOnlyStored() const;
  // Refreshed on every read: the assigned values, with the unassigned
  // horizontal alignment taken from the provider.
  TgwEditAlignment* Alignment();
  virtual void SetAlignment(TgwEditAlignment* Value);
  bool IsAlignmentStored() const;
  TgwCustomEditPropertiesValues* AssignedValues() const { return FAssignedValues.get(); }
  void SetAssignedValues(TgwCustomEditPropertiesValues* Value);
  IgwEditDefaultValuesProvider* ValuesProvider() const { return FProvider; }
  TgwFreeNotificator* FreeNotificator() const { return FFreeNotificator.get(); }

  GW_EVENT_PROPERTY(TgwEditButtonClickEvent, OnButtonClick)
  GW_EVENT_PROPERTY(TNotifyEvent, OnChange)
  GW_EVENT_PROPERTY(TgwEditClosePopupEvent, OnClosePopup)
  GW_EVENT_PROPERTY(TNotifyEvent, OnEditValueChanged)
  GW_EVENT_PROPERTY(TgwEditValidateEvent, OnValidate)
  // What the owner installs to hear the properties change (Sender: them).
  GW_EVENT_PROPERTY(TNotifyEvent, OnPropertiesChanged)

  // --- Change notices ----------------------------------------------------------------
  void OpenUpdateBatch();
  // At the outermost level, with ARaise, one change when something changed.
  void CloseUpdateBatch(bool ARaise = true);
  void LockChangeNotify(bool AValue) { FChangeLocked = AValue; }
  bool IsChangeSuppressed() const { return FChangeLocked || FUpdateCount > 0; }
  // Positive while the change handler runs.
  Integer ChangeHandlerDepth() const { return FInChangeHandler; }
  Integer UpdateCount() const { return FUpdateCount; }
  bool ChangePending() const { return FChangedPending; }

  // --- Kind-specific behaviour (the editor kinds override) ----------------------------------
  virtual void ReapplyAlignment(TObject* Sender);
  virtual void OnSubobjectChanged(TObject* Sender);
  virtual bool HasTextualValue() const { return false; }
  virtual bool IsActivatable() const { return true; }
  virtual void DropValuesProvider();
  virtual void ForgetComponent(TComponent* AComponent);
  virtual TgwCustomEditPropertiesValuesClass AssignedValuesType() const;
  virtual TAlignment EffectiveHorzAlignment() const;
  // Bit 0: a provider's display format may apply; bit 1: also while editing.
  virtual Byte DisplayFormatFlags() const { return 0; }
  virtual String ValidationErrorCaption() const;
  virtual bool UsesProviderDisplayFormat(bool AEditing) const;
  virtual TClassOf<TgwCustomEditViewData> ViewDataType() const;
  virtual bool IsFilterable() const { return false; }
  virtual bool WantsTabKey() const { return false; }
  virtual bool CompareByDisplayText() const { return true; }
  virtual bool HasValueComparer() const { return false; }
  virtual TgwEditButtonsClass ButtonsType() const;
  virtual TClassOf<TgwCustomEdit> EditorType() const;
  virtual TClassOf<TgwCustomEditStyle> StyleType() const;
  virtual TClassOf<TgwCustomEditViewInfo> ViewInfoType() const;
  virtual void RaiseChanged();
  virtual bool AreValuesEqual(const Variant& AValue1, const Variant& AValue2);
  // A new object of the same class, without owner.
  virtual TgwCustomEditProperties* NewSameKind() const;
  // View data of ViewDataType for these properties; the caller owns them.
  // AOption is a kind's own flag, false from the base callers.
  virtual TgwCustomEditViewData* BuildViewData(TgwCustomEditStyle* AStyle, bool AIsInplace,
                                               bool AOption = false);
  virtual void AfterChangedHook() {}
  virtual WideString ValueToDisplayText(const Variant& AEditValue);
  virtual Cardinal CapabilityFlags() const { return 0; }
  // 32 with at least one button.
  virtual Cardinal ButtonCapabilityFlags() const;
  virtual bool IsActivationChar(TKeyChar) const { return false; }
  virtual bool IsValueShowable(const Variant&) const { return true; }
  virtual bool NeedsValueCommit() const { return false; }
  virtual void ConvertToDisplayValue(const Variant& AEditValue, Variant& ADisplayValue,
                                     bool AIsInplace);
  virtual void ResetDefaults();
  virtual void CopyExtraFrom(TgwCustomEditProperties*) {}
  // Runs OnValidate (the repository item's too); nothing without a textual
  // value. An empty error text becomes ValidationErrorCaption.
  virtual void ValidateShownValue(Variant& ADisplayValue, TCaption& AErrorText, bool& AError,
                                  TgwCustomEdit* AEdit);
  // How an editor of these properties exchanges its value with the data
  // (AEditing: for a focused editor).
  virtual TgwEditValueSource IsRawTextEditing(bool) const { return TgwEditValueSource::Value; }

  // Whether an in-place editor of these properties may change its value.
  bool CanModifyInplace() const;
  // The size a cell or an editor needs for AValue, measured through view
  // data made for the purpose.
  void MeasureValueSize(TgwCanvas* ACanvas, TgwCustomEditStyle* AStyle, bool AIsInplace,
                        const Variant& AValue, const TgwEditSizeProperties& ASizeProperties,
                        TSize& ASize);
  // Whether the handlers changed the display value. With an error and the
  // text unchanged, the display value becomes the editor's shown text.
  bool RunValidation(Variant& ADisplayValue, TCaption& AErrorText, bool& AError,
                     TgwCustomEdit* AEdit);

protected:
  // Makes AssignedValues of its type, dropping the one there was: the
  // constructor calls it, and a level that changes the type (see
  // TgwPropertiesWithValues) calls it again in its own. The buttons are made
  // once, so the buttons a level adds stay.
  void CreateAssignedValues();

private:
  friend class TgwCustomEditPropertiesValues;
  friend void gwAttachValuesProvider(TgwCustomEditProperties* AProperties,
                                     IgwEditDefaultValuesProvider* AProvider);
  bool IsOwnerDestroying() const;
  bool IsOwnerWriting() const;

  bool FAutoSelect = true;
  bool FBeepOnError = false;
  std::unique_ptr<TgwEditButtons> FButtons;
  TgwEditButtonsViewStyle FButtonsViewStyle = bvsNormal;
  TShortCut FClearKey = 0;
  TShortCut FClickKey = gwDefaultClickKey;
  bool FImmediatePost = false;
  bool FUseLeftAlignmentOnEditing = true;
  bool FValidateOnEnter = false;
  TgwEditButtonClickEvent FOnButtonClick;
  TNotifyEvent FOnChange;
  TgwEditClosePopupEvent FOnClosePopup;
  TNotifyEvent FOnEditValueChanged;
  TgwEditValidateEvent FOnValidate;
  TNotifyEvent FOnPropertiesChanged;
  Double FMaxValue = 0;
  Double FMinValue = 0;
  bool FReadOnly = false;
  bool FTransparent = false;
  bool FUseMouseWheel = true;
  std::unique_ptr<TgwEditAlignment> FAlignment;
  std::unique_ptr<TgwEditAlignment> FInnerAlignment;
  std::unique_ptr<TgwCustomEditPropertiesValues> FAssignedValues;
  std::unique_ptr<TgwFreeNotificator> FFreeNotificator;
  Integer FUpdateCount = 0;
  bool FChangedPending = false;
  bool FChangeLocked = false;
  Integer FInChangeHandler = 0;
  IgwEditDefaultValuesProvider* FProvider = nullptr;
};

// Runs ABody inside one update batch of AProperties (ABody alone without
// them), closed however ABody ends: at the outermost level one change notice
// when something changed.
template <class B> auto gwInUpdateBatch(TgwCustomEditProperties* AProperties, B&& ABody) {
  if (AProperties) AProperties->OpenUpdateBatch();
  return TryFinally(std::forward<B>(ABody), [AProperties] {
    if (AProperties) AProperties->CloseUpdateBatch();
  });
}

// The same, closed without the change notice (the caller tells it itself or
// the change is its own).
template <class B> auto gwInQuietUpdateBatch(TgwCustomEditProperties* AProperties, B&& ABody) {
  if (AProperties) AProperties->OpenUpdateBatch();
  return TryFinally(std::forward<B>(ABody), [AProperties] {
    if (AProperties) AProperties->CloseUpdateBatch(false);
  });
}

// Stores the provider; properties owned by an editor then raise a change.
void gwAttachValuesProvider(TgwCustomEditProperties* AProperties,
                            IgwEditDefaultValuesProvider* AProvider);
// Every live properties object, in the order they were made.
const std::vector<TgwCustomEditProperties*>& gwEditPropertiesList();
