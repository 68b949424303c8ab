#pragma once
// The base of every editor control (TgwCustomEdit), stand-alone on a form
// or made by a host to edit one cell in place: its properties (its own or a
// repository item's), its data binding, its edit value and the two status
// flags; how a value travels from the binding or the host through the
// user's typing and validation to posting; how a host activates an in-place
// editor and which keys the editor hands back to it. The editor unit's
// start-up is here too.

#include <functional>
#include <memory>
#include <vector>

#include "editors/framework/gwContainer.h"
#include "editors/framework/gwEditFrameworkFwd.h"
#include "editors/framework/gwEditProperties.h"
#include "editors/framework/gwEditRepository.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/rtl/Variants.h"

using TgwEditDataBindingClass = TClassOf<TgwEditDataBinding>;
using TgwCustomEditDataClass = TClassOf<TgwCustomEditData>;

using TgwEditEditingEvent = TEvent<void(TObject* Sender, bool& ACanEdit)>;
// The host key hook: keys an in-place editor leaves to its host.
using TgwEditHostKeyEvent = TEvent<void(TObject* Sender, Word& AKey, TShiftState AShift)>;

// What an editor asks of its inner platform control (the text kinds' inner
// edit answers more).
class IgwCustomInnerEdit : public IgwContainerInnerControl {
  GW_INTERFACE("{468D21B5-48AA-4077-8ED5-4C6112D460B1}")

public:
  virtual TWinControl* Control() = 0;
  // The editor that owns the control.
  virtual TgwCustomEdit* Container() = 0;
  virtual LRESULT CallDefaultHandler(UINT AMsg, WPARAM AWParam, LPARAM ALParam) = 0;
  virtual void GetEditValue(Variant& AValue) = 0;
  virtual TNotifyEvent GetOnChange() = 0;
  virtual bool GetReadOnly() = 0;
  virtual void LockBounds(bool ALock) = 0;
  // Focuses the control without selecting its text.
  virtual void SafelySetFocus() = 0;
  virtual void SetEditValue(const Variant& AValue) = 0;
  virtual void SetParent(TWinControl* AParent) = 0;
  virtual void SetOnChange(const TNotifyEvent& AHandler) = 0;
  virtual void SetReadOnly(bool AValue) = 0;
};

class TgwTimer;

class TgwCustomEdit : public TgwContainer, public IgwEditRepositoryItemListener {
  GW_CLASS(TgwCustomEdit, TgwContainer)

public:
  // The virtual constructor of the in-place editor lists.
  using TCreateArgs = std::tuple<TComponent*, bool>;

  explicit TgwCustomEdit(TComponent* AOwner);
  TgwCustomEdit(TComponent* AOwner, bool AIsInplace);
  ~TgwCustomEdit() override;
  void BeforeDestruction() override;

  // --- Values and state ------------------------------------------------------------
  // A copy of the stored edit value.
  virtual Variant EditValue() const { return FEditValue; }
  // Ignored while stores are locked, and while the user's change is refused.
  virtual void SetEditValue(const Variant& AValue);
  TgwCustomEditProperties* Properties() const { return FProperties.get(); }
  void SetProperties(TgwCustomEditProperties* Value) { FProperties->Assign(Value); }
  TgwEditDataBinding* DataBinding() const { return FDataBinding.get(); }
  TgwEditRepositoryItem* RepositoryItem() const { return FRepositoryItem; }
  // Raises EgwEditError when the item's kind does not fit; the old item
  // stays then.
  void SetRepositoryItem(TgwEditRepositoryItem* Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  bool AutoSize() const { return FAutoSize; }
  // Ignored in place.
  void SetAutoSize(bool Value) override;
  // --- Editing: what the host and the editor's parts tell it ------------------------
  // The user changed the value: modified (since entry too), to be validated
  // again.
  void MarkModified();
  // The value is taken (validated, or no longer editable): not modified,
  // though still changed since entry.
  void MarkValueTaken();
  // The shown value is the stored one (editing begins, the value was posted
  // or replaced): neither modified flag.
  void MarkUnmodified();
  // Runs ABody and puts both modified flags back however it ends.
  void KeepingModifiedFlags(const std::function<void()>& ABody);
  // Runs ABody with the change notices held back (the change-events
  // catcher); when the outermost body ends, what was held back fires once
  // (Holding) or is dropped (Dropping).
  void HoldingChangeNotices(const std::function<void()>& ABody);
  void DroppingChangeNotices(const std::function<void()>& ABody);
  // The change notice of the shown value, then the value-changed notice.
  void ShowValue();
  void NotifyValueChanged();
  // Whether the user may change the value now (asks OnEditing).
  bool CanModify();
  // Validates a modified editor's shown text; with ARaise a refused value
  // raises EgwEditValidationError (or a silent abort).
  bool ValidateEdit(bool ARaise);
  // Posts to the host (in place: errors are the host's to report) or to the
  // data binding (stand-alone: refocus, beep and raise again).
  void PostValue(bool AValidate);

  bool IsInplace() const { return FInplace; }
  bool IsModified() const { return FModified; }
  bool IsModifiedAfterEnter() const { return FModifiedAfterEnter; }
  bool IsValidatedSinceChange() const { return FValidatedSinceChange; }
  bool IsPosting() const { return FPosting; }
  bool IsEditing() const { return FEditing; }
  // The button under the mouse when the left button went down (-1 none).
  Integer PressedButtonIndex() const { return FPressedButtonIndex; }
  TgwCustomEditData* EditData() const { return FEditData; }
  // The cached content offsets of the last layout.
  const TgwEditContentOffsets& ContentOffsets() const { return FContentOffsets; }
  void CacheContentOffsets(const TgwEditContentOffsets& Value);
  bool HasCachedContentOffsets() const { return FContentOffsetsCached; }
  const Variant& ValueOnEntry() const { return FValueOnEntry; }
  bool IsValidating() const { return FValidating; }
  // The last Esc reverted the value and its character is still to come.
  bool IsEscapeHandled() const { return FEscapeHandled; }
  bool IsActivated() const { return FActivated; }
  bool IsRefocusing() const { return FRefocusing; }
  IgwCustomInnerEdit* InnerEdit() const { return FInnerEdit; }
  // The bounds of the cell a host edits in place (empty when none).
  const TRect& InplaceCellBounds() const { return FInplaceCellBounds; }
  void SetInplaceCellBounds(const TRect& Value) { FInplaceCellBounds = Value; }
  // The host's item (column or row) and record of the cell.
  TObject* InplaceItem() const { return FInplaceItem; }
  void SetInplaceItem(TObject* Value) { FInplaceItem = Value; }
  Integer InplaceRecordIndex() const { return FInplaceRecordIndex; }
  void SetInplaceRecordIndex(Integer Value) { FInplaceRecordIndex = Value; }
  // Counters: a lock adds one, an unlock takes one off while above 0. While
  // notices are locked Click is not fired; while stores are locked
  // EditValue assignments are ignored.
  void LockValueNotify(bool ALock);
  // Inside CanModify (which may ask the user's OnEditing).
  bool IsInCanModify() const { return FInCanModify; }
  void LockValueStore(bool ALock);

  GW_EVENT_PROPERTY(TNotifyEvent, PropertiesEvents)
  GW_EVENT_PROPERTY(TgwEditEditingEvent, OnEditing)
  // Set by an in-place host: the keys the editor leaves, and the posting of
  // its value.
  GW_EVENT_PROPERTY(TgwEditHostKeyEvent, HostKeyHook)
  GW_EVENT_PROPERTY(TNotifyEvent, HostPostHook)

  // --- Value flow: what a host, a binding or the editor's parts ask --------------------
  virtual void StoreEditValue(const Variant& AValue, bool AIsUserChange);
  // Validates before a host hides the editor; raises what validation raises.
  virtual bool RunValidation();
  // The text the user sees.
  virtual void ReadShownText(Variant& AValue) const;
  // Puts a display value into the inner editor.
  virtual void WriteBackValue(const Variant&) {}
  virtual void DisplayToEditValue(const Variant&, Variant&, bool) {}
  virtual bool IsCharValid(TKeyChar AChar) const;
  virtual bool IsReadOnlyNow() const;
  virtual bool CanBeginDataEdit();
  virtual bool ShouldStoreEditValue() const;
  virtual void SelectWholeText() {}
  virtual void CopyToClipboard() {}
  virtual void CutToClipboard() {}
  virtual void PasteFromClipboard() {}

  // --- In place ------------------------------------------------------------------------
  // AEditData is the host's slot for the cell: filled when empty and the
  // kind keeps edit data.
  virtual void ActivateInplace(std::unique_ptr<TgwCustomEditData>& AEditData);
  // Then types AKey unless the kind refuses it.
  virtual void ActivateWithKey(TKeyChar AKey, std::unique_ptr<TgwCustomEditData>& AEditData);
  // X, Y in the parent's client coordinates.
  virtual void ActivateWithMouse(TShiftState AShift, Integer X, Integer Y,
                                 std::unique_ptr<TgwCustomEditData>& AEditData);
  // The keys an editor's popup or a host hands to the editor.
  virtual void ProcessNavigationKey(Word& AKey, TShiftState AShift);
  virtual bool IsEmbedded() const { return FInplace; }
  // While an activation by a key holds the inner control.
  bool IsInnerHooked() const { return FInnerHooked; }
  // Whether the double-click timer of an in-place activation runs.
  bool IsDoubleClickPending() const;

  // --- Sizes and painting: what a host, a painter or a layout asks ---------------------
  virtual bool IsAutoSizing() const { return !FInplace && FAutoSize; }
  virtual void GetDefaultSizeInfo(TgwEditSizeProperties& ASizeProperties) const;
  virtual Integer GetInnerTextIndent() const { return 0; }
  virtual bool IsBoundAndFlagged() const;
  virtual bool PaintsParentBackground() const { return false; }
  virtual bool IsTransparentNow() const { return !FInplace && FTransparent; }
  virtual bool KeepsDrawValue() const { return false; }
  virtual void UpdateDrawValue() {}
  virtual TgwCustomEditPropertiesClass PropertiesType() const;
  // The change notice of the user's edit (OnChange of the properties in use).
  virtual void FireChange();

  // The edit data of the cell being edited (the host owns it): a cleared
  // one is initialised through StoreEditData.
  void RefreshEditData(TgwCustomEditData* AEditData);
  void SetEditData(TgwCustomEditData* AEditData);
  // Whether the data binding's provider is data-aware.
  bool IsDataBound() const;

  // --- Container ---------------------------------------------------------------------------
  bool IsHostedInplace() const override { return FInplace; }
  // The inner edit's own focus operation.
  void FocusInnerControl() override;
  void PlaceInnerControl() override;
  void GetTabOrderList(std::vector<TWinControl*>& List) const override;
  // The six editor style values.
  TgwContainerStyleValues StyleValueMask() const override;
  // The properties class's view info.
  TgwContainerViewInfoClass ViewInfoType() const override;
  TgwCustomEditViewInfo* EditViewInfo() const;
  // Lays the editor out with its view data and invalidates what changed;
  // a mouse event compares with the layout before it and tracks the
  // pressed button.
  bool RefreshView(const TPoint& P, Integer Button, TShiftState Shift, bool IsMouseEvent) override;
  // The distances of the layout's border.
  void GetBorderExtent(TRect& R) override;
  bool CanResize(Integer& NewWidth, Integer& NewHeight) override;

  // --- View ------------------------------------------------------------------------------
  // View data of the active properties for the current state style; the
  // caller owns them.
  virtual std::unique_ptr<TgwCustomEditViewData> MakeViewData();
  // Whether no inner edit answers yet (being destroyed, or a kind's inner
  // control not made).
  bool HasNoInnerEditor() const;
  // Tab is the editor's own key (it may leave it to its host).
  bool WantsTabNavigation() const override { return false; }
  TgwContainerStyleClass StyleType() const override;
  TgwCustomEditStyle* ActiveStyle() const;

  // --- Repository item listener -------------------------------------------------------
  void ItemDestroying(TgwEditRepositoryItem* ASender) override;
  void ItemPropertiesModified(TgwEditRepositoryItem* ASender) override;

  // Keys and focus: the platform's notices run the editor's handling.
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(TKeyChar& Key) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  void DoEnter() override;
  void DoExit() override;
  void FireFocusChanged() override;
  void Click() override;
  void DblClick() override;
  void DefaultHandler(TMessage& Message) override;
  // The first parent and a new name tell the data binding.
  void SetParent(TWinControl* AParent) override;
  void SetName(const String& NewName) override;
  // An action the editor does not take goes to its data binding.
  bool ExecuteAction(TBasicAction* Action) override;
  bool UpdateAction(TBasicAction* Action) override;
  // The editor or its inner edit has the focus or is its form's active
  // control (a host asks before it lets Esc put a value back).
  virtual bool IsFocusWithin() const;

protected:
  // --- Hooks: the base asks them, the kinds answer or react ----------------------------
  virtual void StoreEditValueChecked(const Variant& AValue);
  virtual void EmptyEditValue();
  // Refocuses, selects and beeps; raises with AText, or a silent abort
  // with AAbort.
  virtual void ReportValidationError(const String& AText, bool AAbort);
  // The inner control's change handler.
  virtual void NoteContentChanged(TObject* Sender);
  virtual bool CanPassKey(Word AKey, TShiftState AShift);
  // Refuses a character the value may not take (with a beep when it is
  // invalid); answers whether Key is left.
  virtual bool CheckTypedChar(TKeyChar& AKey);
  virtual void FilterKeyPress(TKeyChar& AKey);
  virtual bool IsClickKey(Word AKey, TShiftState AShift);
  // Clicks the default button.
  virtual void GetDefaultButtonOrdinal();
  virtual bool CheckValueBeforeExit();
  virtual bool IsWheelAllowed(TShiftState AShift) const;
  // Around an activation by a key (the kinds hold back what the inner
  // control would show or do meanwhile).
  virtual void BeginKeyActivation();
  virtual void EndKeyActivation();
  // Makes the inner control of InnerControlType; nil without one.
  virtual IgwCustomInnerEdit* HandleInnerKeyMessage();
  virtual void SetUpInnerControl();
  virtual void FitInnerEditToClient();
  virtual void EndPosting() { FPosting = false; }
  virtual void BeginPosting() { FPosting = true; }
  virtual bool HasAutoWidthButtons() const;
  virtual bool AcceptsNumericChar(Word, TShiftState) const { return false; }
  virtual bool IsTextChangingKey(TKeyChar) const { return false; }
  virtual void FireButtonClick(Integer AIndex);
  virtual void OnButtonPressed(Integer) {}
  virtual void OnButtonReleased(Integer) {}
  virtual void AfterKeyUp(Word&, TShiftState) {}
  virtual void BeforeTabLeave(TShiftState) {}
  virtual void FireEditValueChanged();
  virtual void AfterEnter() {}
  virtual void MakeEmptyEditValue(Variant& AValue) const;
  virtual TgwEditDataBindingClass DataBindingType() const;
  // None in the base.
  virtual TgwCustomEditDataClass EditDataType() const;
  virtual void ReadCurrentValue(Variant& AValue) const;
  virtual TClass InnerControlType() const { return nullptr; }
  virtual void StoreEditData(TgwCustomEditData*) {}
  virtual bool AllowsTyping() const { return true; }
  virtual void ReadEditingValue(Variant& AValue) const;
  virtual void ApplyDataValue(const Variant&) {}
  virtual void ApplyDataValueLocked(const Variant& AValue);
  virtual bool IsOwnChildWindow(HWND) const { return false; }
  virtual bool ClickChangesValue() const { return false; }
  virtual bool AcceptsSpecialChar(Word, TShiftState) const { return false; }
  virtual void FormatDisplayValue(const Variant& AEditValue, Variant& ADisplayValue,
                                  bool AEditFocused);
  virtual void RespondToPropertiesChange(TgwCustomEditProperties* AProperties);
  virtual void AfterPropertiesChange() {}
  virtual void ReloadListSource() {}
  virtual bool AcceptsActivationKey(TKeyChar) const { return true; }
  virtual void AssignText() {}
  virtual void SyncDisplayFromValue() {}
  virtual void RefreshShownText() {}
  virtual bool CanShowHint() const { return true; }
  virtual bool HasInnerTextEditor() const { return false; }
  virtual bool AcceptsPropertiesClass(TgwEditRepositoryItem* AItem) const;
  virtual bool IsTextBased() const { return false; }
  // Puts back the value the editor had when it got the focus (the bound
  // value when data-aware), for properties that ask for it.
  virtual void CommitModifiedValue();
  virtual void CollectPaintState(TgwCustomEditViewData* AViewData);
  // Paints the editor as a copy (a data-aware editor painted for another
  // record): the bound value, laid out with no mouse and no buttons held.
  virtual void RenderCopy();
  // Release and click of the button pressed before, or the press of one.
  virtual void TrackButtonPress(TgwCustomEditViewInfo* AOldViewInfo, bool AFlag);

  void Paint() override;
  void Loaded() override;
  void ReadState(TReader& Reader) override;
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;
  void CreateHandle() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  // The inner edit's messages, first: the popup shortcuts, and a press that
  // drags the editor (the edit sees nothing of it).
  bool FilterInnerMessage(TWinControl* Inner, TMessage& Message) override;
  // Makes the editor's parts of their types (style, properties, data
  // binding, inner control): the constructor calls it, and a kind that
  // changes a type calls it again at the end of its own.
  void SetUpEditor();
  // The text kinds set the editing flag around every input path.
  void SetEditingFlag(bool AValue) { FEditing = AValue; }
  virtual void HandleEnter();
  virtual void HandleExit(bool ACallDoExit);

  // What HoldingChangeNotices and KeepingModifiedFlags do, for a kind whose
  // lock and unlock lie apart: an unlock with AReplay fires what was held
  // back once the last lock goes; a pop puts back the flags of the last push.
  void LockChangeNotices();
  void UnlockChangeNotices(bool AReplay);
  void PushModifiedFlags();
  void PopModifiedFlags();

  void WMCopy(TMessage& Message);
  void WMCut(TMessage& Message);
  void WMPaste(TMessage& Message);
  void CMDialogChar(TWMChar& Message);

private:
  // The parts built into the editor ask its hooks.
  friend class TgwEditDataBinding;
  friend class TgwCustomEditViewInfo;

  void WithChangeNoticesLocked(const std::function<void()>& ABody, bool AReplay);
  void OwnPropertiesChanged(TObject* Sender);
  void FireNotice(bool& APending, const std::function<void()>& AFire);
  void RefreshLook();
  bool IsLoadingOrDestroying() const;
  bool HasFocusNow() const;
  void FocusInnerOrSelf();
  void WriteBackShownValue(const Variant& ADisplayValue);
  void RevertOnEscape(Word& AKey);
  void EmptyOnClearKey();
  void ValidateAndPostOnEnter();
  void LeaveByTab(Word& AKey, TShiftState AShift);
  void DoubleClickTimeOut(TObject* Sender);
  void ReleaseInnerControl();
  bool FindAccelButton(TKeyChar AChar, Integer& AIndex) const;
  void ApplyAutoSize(Integer& AWidth, Integer& AHeight);

  bool FAutoSize = true;
  Integer FPressedButtonIndex = -1;
  // The change-events catcher: its lock count and what it held back.
  Integer FCatcherLockCount = 0;
  bool FPendingChange = false;
  bool FPendingValueChanged = false;
  Integer FValueNotifyLock = 0;
  std::unique_ptr<TgwTimer> FDoubleClickTimer;
  bool FInCanModify = false;
  Integer FValueStoreLock = 0;
  bool FFocusCache = false;
  IgwCustomInnerEdit* FInnerEdit = nullptr;
  bool FInnerHooked = false;
  bool FValidating = false;
  bool FEscapeHandled = false;
  bool FActivated = false;
  bool FRefocusing = false;
  bool FFirstParentPending = true;
  bool FViewCalculated = false;
  TgwEditHostKeyEvent FHostKeyHook;
  TNotifyEvent FHostPostHook;
  TRect FInplaceCellBounds;
  TObject* FInplaceItem = nullptr;
  Integer FInplaceRecordIndex = -1;
  TgwCustomEditData* FEditData = nullptr; // the host's
  bool FContentOffsetsCached = false;
  TgwEditContentOffsets FContentOffsets;
  bool FValidatedSinceChange = false;
  bool FInplace = false;
  bool FPosting = false;
  bool FEditing = false;
  bool FModifiedAfterEnter = false;
  bool FModified = false;
  // Pairs of (modified after enter, modified) around nested operations.
  std::vector<std::pair<bool, bool>> FChangeLocks;
  TNotifyEvent FPropertiesEvents;
  TgwEditRepositoryItem* FRepositoryItem = nullptr;
  bool FTransparent = false;
  TgwEditEditingEvent FOnEditing;
  std::unique_ptr<TgwEditDataBinding> FDataBinding;
  Variant FEditValue;
  Variant FValueOnEntry;
  std::unique_ptr<TgwCustomEditProperties> FProperties;
};

using TgwCustomEditClass = TClassOf<TgwCustomEdit>;

// The repository item's properties (given the binding's provider) when the
// editor uses one, else its own.
TgwCustomEditProperties* gwEditActiveProperties(TgwCustomEdit* AEdit);
TgwCustomEditProperties* gwEditProperties(TgwCustomEdit* AEdit);
bool gwEditCanPost(TgwCustomEdit* AEdit);
// Hands a key to the host key hook when one is set.
void gwEditFireKeyDown(TgwCustomEdit* AEdit, Word& AKey, TShiftState AShift);
// Lays the editor out at the cursor with no button, as the current keys are.
void gwEditRefreshMouseState(TgwCustomEdit* AEdit);
void gwSendKeyDown(TgwCustomEdit* AEdit, Word AKey);
// The MK_ key flags of a mouse message for a shift state.
Word gwShiftStateToKeys(TShiftState AShift);
void gwSendChar(TgwCustomEdit* AEdit, TKeyChar AChar);
// 0, Tab, line feed, form feed, carriage return and blank.
bool gwIsBlankChar(TKeyChar AChar);

// The editor unit: the mouse-wheel cursor (screen cursor 4101), the default
// edit style controller, and the filter captions read through the library's
// localised lookup; shutdown frees the registries and the controller.
TUnit gwEditUnit();
// Screen cursor of the editors' mouse-wheel panning.
inline constexpr Integer crgwEditMouseWheel = 4101;
