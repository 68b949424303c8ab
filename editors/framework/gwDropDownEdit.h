#pragma once
// The drop-down editors' popup window: a frame in the edit style's popup
// border style, an optional client edge and shadow, a sys panel strip with a
// size grip and a close button, resizing by the grip and the frame, the grip
// corner chosen from where the popup ended up, and the popup's size from its
// content or the editor's settings.

#include <vector>

#include "editors/framework/gwContainer.h"
#include "editors/framework/gwEditDataBinding.h"
#include "editors/framework/gwEditFrameworkFwd.h"
#include "editors/framework/gwEditStyles.h"
#include "editors/framework/gwMaskEdit.h"
#include "platform/classes/WeakLinks.h"
#include "platform/controls/Forms.h"
#include "platform/controls/ListBoxes.h"

// Why a drop-down popup closed; 1, 2 and 4 take the popup's selection.
enum TgwCloseUpReason : Byte {
  gwcuNone = 0,   // focus left, closed by program, outside click, close button
  gwcuTab = 1,    // Tab with the popup value posted on Tab
  gwcuToggle = 2, // Alt+Up, Alt+Down or F4
  gwcuCancel = 3, // Esc; Enter on a read-only editor
  gwcuAccept = 4  // Enter; a click on a list item
};

// Private messages of the drop-down editors: a character for the popup's
// focused control (posted to the popup), and re-syncing the list with the
// text (posted to the editor).
constexpr UINT GW_DROPDOWN_POPUP_CHAR = 0x8096;
constexpr UINT GW_DROPDOWN_SYNC_LIST = 0x8097;

// What the popup window asks of the editor it belongs to (its owner).
class IgwEditPopupWindowHost {
public:
  // The rectangle the popup is placed against, in the editor's parent's
  // coordinates.
  virtual TRect PopupAnchorRect() = 0;
  virtual TSize CalcPopupContentSize() = 0;
  // Places the content in the popup's client rectangle.
  virtual void PlaceLookupList(const TRect& ARect) = 0;
  virtual void CloseUpWithReason(TgwCloseUpReason AReason) = 0;
  virtual void EndPopupSession() = 0;
  // The user resized the popup (kept across showings) and during this showing.
  virtual bool PopupUserResized() const = 0;
  virtual void NotePopupUserResized() = 0;
  // Whether the popup may be resized at all (the properties' say).
  virtual bool PopupWindowQuery() = 0;
  // Whether lookup data fills the popup; then it snaps the list to a size
  // (content size in and out) within AMaxSize, or refuses.
  virtual bool ProvidesLookupContent() = 0;
  virtual bool FitLookupList(TSize& ASize, const TSize& AMaxSize) = 0;

protected:
  ~IgwEditPopupWindowHost() = default;
};

// The popup's layout and painting. Grip corners: 0 top-left, 1 top-right,
// 2 bottom-left, 3 bottom-right; the sys panel lies at the grip's side.
class TgwCustomEditPopupWindowViewInfo : public TgwContainerViewInfo {
  GW_CLASS(TgwCustomEditPopupWindowViewInfo, TgwContainerViewInfo)

public:
  TgwCustomEditPopupWindowViewInfo();

  virtual void Calculate();
  // Draws the frame and shrinks R by it.
  virtual void PaintBorder(TgwCanvas* Canvas, TRect& R);
  // Widths at the four sides (Left, Top, Right, Bottom).
  virtual TRect GetBorderExtents() const;
  virtual TRect GetClientExtent() const { return GetBorderExtents(); }
  virtual Integer GetSysPanelHeight() const;
  // Whether P lies on a sizing zone; the directions it drags (-1, 0, 1).
  virtual bool SizingHitTest(const TPoint& P, Integer& AHorz, Integer& AVert) const;
  void PaintContent(TgwCanvas* Canvas) override;

  Integer FrameWidth() const;
  Integer ClientEdgeWidth() const;
  bool GripAtTop() const { return GripCorner < 2; }
  bool GripAtRight() const { return GripCorner == 1 || GripCorner == 3; }
  bool HasSysPanel() const { return SysPanelHeight > 0; }
  // The close button's and the grip's widths as the minimum size counts them.
  Integer CloseButtonWidth() const;
  Integer GripWidth() const;
  TRect SysPanelRect() const;
  bool CloseButtonThemed() const { return ThemedCloseButtonState != 0; }

  TgwEditPopupBorderStyle PopupBorderStyle = epbsDefault;
  bool ClientEdge = false;
  bool CloseButton = false;
  TRect CloseButtonRect;
  TgwLookAndFeelPainterClass KindPainter = nullptr;
  Integer ThemedCloseButtonState = 0;
  Integer CloseButtonState = 1; // 1 normal, 2 hot, 3 pressed
  Integer RequestedSysPanelHeight = 0;
  bool Sizeable = false;
  Byte GripCorner = 3;
  TRect GripRect;
  TRect GripArea;
  TRect InnerRect;
  Integer SizingZoneWidth = 0;
  Integer SysPanelHeight = 0;
  bool ShowSysPanel = false;
  // Whether the popup editor's own 3D frame is drawn (four single lines).
  bool FourLineFrame3D = false;

private:
  bool WindowPartThemed() const;
  void PaintSysPanelParts(TgwCanvas* Canvas);
};

// The window every drop-down editor shows its content in.
class TgwCustomEditPopupWindow : public TgwCustomPopupWindow {
  GW_CLASS(TgwCustomEditPopupWindow, TgwCustomPopupWindow)

public:
  explicit TgwCustomEditPopupWindow(TComponent* AOwner);
  ~TgwCustomEditPopupWindow() override;
  void BeforeDestruction() override;

  TWinControl* EditorControl() const { return PopupOwner(); }
  IgwEditPopupWindowHost* Host() const;
  TgwCustomEditPopupWindowViewInfo* PopupViewInfo() const;

  bool FitContent() const { return FFitContent; }
  void SetFitContent(bool Value) { FFitContent = Value; }
  TgwEditPopupBorderStyle BorderStyle() const { return PopupViewInfo()->PopupBorderStyle; }
  void SetBorderStyle(TgwEditPopupBorderStyle Value);
  bool ClientEdge() const { return PopupViewInfo()->ClientEdge; }
  void SetClientEdge(bool Value);
  bool CloseButton() const { return PopupViewInfo()->CloseButton; }
  void SetCloseButton(bool Value);
  Integer MinHeight() const { return FMinHeight; }
  void SetMinHeight(Integer Value) { FMinHeight = Value; }
  Integer MinWidth() const { return FMinWidth; }
  void SetMinWidth(Integer Value) { FMinWidth = Value; }
  bool NativeStyle() const { return PopupViewInfo()->NativeStyle; }
  void SetNativeStyle(bool Value);
  Integer PreferredHeight() const { return FPreferredHeight; }
  void SetPreferredHeight(Integer Value) { FPreferredHeight = Value; }
  Integer PreferredWidth() const { return FPreferredWidth; }
  void SetPreferredWidth(Integer Value) { FPreferredWidth = Value; }
  bool Shadow() const { return PopupViewInfo()->Shadow; }
  void SetShadow(bool Value);
  bool Sizeable() const { return PopupViewInfo()->Sizeable; }
  void SetSizeable(bool Value);
  bool ShowSysPanel() const { return PopupViewInfo()->ShowSysPanel; }
  void SetShowSysPanel(bool Value);
  Integer SysPanelHeight() const { return PopupViewInfo()->RequestedSysPanelHeight; }
  void SetSysPanelHeight(Integer Value);
  // The fitting flag: set while the editor sizes and places the popup.
  bool Fitting() const { return FFitting; }
  void SetFitting(bool Value) { FFitting = Value; }
  // The largest size the content may take next to the editor.
  TSize LargestContentSize() const;
  // Whether a grip or frame drag is under way.
  bool Resizing() const;

  // The control the next showing focuses, and the open request posted for it.
  void RequestOpen(TWinControl* AFocusControl);
  bool OpenRequestPending() const { return FOpenPending; }
  // Drops a posted open request; whether one was pending.
  bool CancelOpenRequest();

  virtual void CalcPopupViewInfo();
  virtual void ForwardCharToFocus(char32_t AChar);
  virtual TPoint MinimumPopupSize();

  bool IsResizable() const override;
  void PopupFor(TWinControl* FocusControl) override;
  void ComputePlacement(TPoint& Point) override;
  void FitToChildren() override;
  void RequestClose(TModalResult Result) override;
  void FireClosed() override;
  void FireClosing() override;
  void PointerLeft(TControl* Control) override;
  // A press on the editor itself belongs to the popup (its button toggles).
  bool OwnsMouseTarget(HWND Wnd, UINT Msg, const TPoint& P, TShiftState Shift) override;
  TgwContainerViewInfoClass ViewInfoType() const override;
  // A new look (the style follows the editor's popup look): a shown popup
  // is laid out and painted again in it.
  void HandleStyleChange(TgwContainerStyle* Sender) override;

protected:
  void CreateParams(TCreateParams& Params) override;
  // A popup holding the focus closes on Esc (reason 3) and on F4, Alt+Up
  // and Alt+Down (reason 2) as the editor would.
  void KeyDown(Word& Key, TShiftState Shift) override;
  // Whether KeyDown closes the popup on those keys itself; a window whose
  // content decides answers false.
  virtual bool ClosesOnKeys() const { return true; }
  void AdjustClientRect(TRect& Rect) override;
  bool CanResize(Integer& NewWidth, Integer& NewHeight) override;
  void Resize() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void PopupCharMessage(TWMChar& Message);
  void OpenRequestMessage(TMessage& Message);

  // The rectangle the popup is placed against, on the screen.
  TRect EditorScreenRect() const;
  TRect AnchorScreenRect() const;
  void SetCloseButtonState(Integer State);

private:
  void ShowSizingCursor(Integer AHorz, Integer AVert);
  void BeginResizing(const TPoint& ScreenPoint, Integer AHorz, Integer AVert);
  void TrackResizing(const TPoint& ScreenPoint);
  void EndResizing();
  TRect ProposedResizeRect(const TPoint& ScreenPoint);
  void RelayOut();
  void UpdateShape();

  bool FFitting = false;
  bool FFitContent = true;
  Integer FMinHeight = 0;
  Integer FMinWidth = 0;
  Integer FPreferredHeight = 0;
  Integer FPreferredWidth = 0;
  bool FOpenPending = false;
  TWeakRef<TWinControl> FPendingFocus;
};

using TgwCustomEditPopupWindowClass = TClassOf<TgwCustomEditPopupWindow>;

GW_ENUM(TgwPopupDirection, gwpdVertical, gwpdHorizontal);
using TgwEditCloseUpEvent = TEvent<void(TObject* Sender, TgwCloseUpReason AReason)>;

// --- Drop-down editor --------------------------------------------------------------------

// The look of a drop-down editor's popup: the editor style's look and feel
// as it is now. The editor refreshes it after each style change or view
// refresh; what differs from the last refresh goes to the listeners (the
// popup window's style follows it).
class TgwEditPopupControlLookAndFeel : public TgwLookAndFeel {
  GW_CLASS(TgwEditPopupControlLookAndFeel, TgwLookAndFeel)

public:
  explicit TgwEditPopupControlLookAndFeel(TgwCustomDropDownEdit* AEdit);
  void Refresh() { CompareWithSaved(); }

protected:
  TgwLookAndFeelKind ResolveKind() const override;
  bool ResolveNativeStyle() const override;
  TzbSkinName ResolveSkinName() const override;
  TgwLookAndFeelPainterClass ResolveSkinPainter() const override;

private:
  TgwLookAndFeel* EditorLook() const;
  TgwCustomDropDownEdit* FEdit;
};

// The popup settings and events of every drop-down kind.
class TgwCustomDropDownEditProperties : public TgwCustomMaskEditProperties {
  GW_CLASS(TgwCustomDropDownEditProperties, TgwCustomMaskEditProperties)

public:
  explicit TgwCustomDropDownEditProperties(TPersistent* AOwner);
  void Assign(TPersistent* Source) override;

  Integer ButtonGlyphIndex() const { return FButtonGlyphIndex; }
  // The glyph of the button at ButtonGlyphIndex; nil when there is no such
  // button. A glyph with pixels makes the button a glyph button, an empty
  // one makes a glyph button a drop-down arrow again.
  TBitmap* ButtonGlyph() const;
  void SetButtonGlyph(TBitmap* Value);
  bool IsButtonGlyphStored() const;
  // Moves the glyph to another button, which becomes a glyph button.
  void SetGlyphButtonIndex(Integer Value);
  void RaiseChanged() override;
  bool ImmediateDropDown() const { return FImmediateDropDown; }
  void SetImmediateDropDown(bool Value) { FImmediateDropDown = Value; }
  bool ImmediatePopup() const { return FImmediatePopup; }
  void SetImmediatePopup(bool Value) { FImmediatePopup = Value; }
  TAlignment PopupAlignment() const;
  void SetPopupAlignment(TAlignment Value);
  TgwPopupHorzPlacement PopupAlignHorz() const { return FPopupAlignHorz; }
  TgwPopupVertPlacement PopupAlignVert() const { return FPopupAlignVert; }
  void SetPopupAlignVert(TgwPopupVertPlacement Value) { FPopupAlignVert = Value; }
  bool PopupAutoSize() const { return FPopupAutoSize; }
  void SetPopupAutoSize(bool Value) { FPopupAutoSize = Value; }
  bool PopupClientEdge() const { return FPopupClientEdge; }
  void SetPopupClientEdge(bool Value);
  TgwPopupDirection PopupDirection() const { return FPopupDirection; }
  void SetPopupDirection(TgwPopupDirection Value) { FPopupDirection = Value; }
  Integer PopupHeight() const { return FPopupHeight; }
  void SetPopupHeight(Integer Value);
  Integer PopupMinHeight() const { return FPopupMinHeight; }
  void SetPopupMinHeight(Integer Value);
  Integer PopupMinWidth() const { return FPopupMinWidth; }
  void SetPopupMinWidth(Integer Value);
  bool PopupSizeable() const { return FPopupSizeable; }
  void SetPopupSizeable(bool Value);
  bool PopupSysPanelStyle() const { return FPopupSysPanelStyle; }
  void SetPopupSysPanelStyle(bool Value);
  Integer PopupWidth() const { return FPopupWidth; }
  void SetPopupWidth(Integer Value);
  bool PostPopupValueOnTab() const { return FPostPopupValueOnTab; }
  void SetPostPopupValueOnTab(bool Value) { FPostPopupValueOnTab = Value; }

  GW_EVENT_PROPERTY(TCloseQueryEvent, OnCloseQuery)
  GW_EVENT_PROPERTY(TNotifyEvent, OnCloseUp)
  GW_EVENT_PROPERTY(TNotifyEvent, OnInitPopup)
  GW_EVENT_PROPERTY(TNotifyEvent, OnPopup)
  // The close-up event with its reason (not published).
  GW_EVENT_PROPERTY(TgwEditCloseUpEvent, OnCloseUpWithReason)

  virtual Integer DropDownButtonIndex() const { return 0; }
  virtual bool OpensOnTextClick() const { return false; }
  virtual bool PostsAfterPopupClosed() const { return false; }
  virtual TgwCustomEditPopupWindowClass PopupWindowClass() const;
  virtual bool PopupWindowQuery() const { return true; }
  virtual bool PopupTakesFocus() const { return false; }

  TClassOf<TgwCustomEdit> EditorType() const override;
  TClassOf<TgwCustomEditViewData> ViewDataType() const override;
  bool HasLookupPopup() const override { return true; }

protected:
  bool FImmediatePopup = false;
  bool FPopupAutoSize = true;
  Integer FPopupHeight = 0;
  Integer FPopupMinHeight = 0;
  Integer FPopupMinWidth = 0;
  bool FPopupSizeable = false;
  Integer FPopupWidth = 0;

private:
  TgwEditButton* GlyphButton() const;
  // Glyph buttons follow their glyphs.
  void SyncGlyphButtonKind();

  Integer FButtonGlyphIndex = 0;
  bool FInRaiseChanged = false;
  bool FImmediateDropDown = true;
  bool FPopupClientEdge = false;
  TgwPopupDirection FPopupDirection = gwpdVertical;
  TgwPopupHorzPlacement FPopupAlignHorz = phpLeft;
  bool FPopupSysPanelStyle = false;
  TgwPopupVertPlacement FPopupAlignVert = pvpBottom;
  bool FPostPopupValueOnTab = false;
  TCloseQueryEvent FOnCloseQuery;
  TNotifyEvent FOnCloseUp;
  TNotifyEvent FOnInitPopup;
  TNotifyEvent FOnPopup;
  TgwEditCloseUpEvent FOnCloseUpWithReason;
};

// The look of a drop-down editor: its button is not hot while the popup it
// opened is shown (and stays pressed where the native look holds it), and
// a focused fixed list shows its text on the highlight.
class TgwCustomDropDownEditViewData : public TgwCustomTextEditViewData {
  GW_CLASS(TgwCustomDropDownEditViewData, TgwCustomTextEditViewData)

public:
  using TgwCustomTextEditViewData::TgwCustomTextEditViewData;
  void LayOut(TgwCanvas* ACanvas, const TRect& ABounds, const TPoint& AMousePos, Integer AButton,
              TShiftState AShift, TgwCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) override;
  void ComputeButtonStates(TgwCanvas* ACanvas, const TRect& ARect, const TPoint& AMousePos,
                           Integer AButton, TShiftState AShift, TgwCustomEditViewInfo* AViewInfo,
                           bool AIsMouseEvent) override;

  bool PopupOpen = false;
  bool HotWhileOpen = false;
  // The native look under desktop composition: the drop-down button is
  // drawn pressed while its popup shows.
  bool DropButtonHeld = false;

private:
  bool DrawsSelectionBar(TgwCustomTextEditViewInfo* AViewInfo) const;
};

// The popup size a host keeps per column for an in-place drop-down editor.
class TgwCustomDropDownEditData : public TgwCustomEditData {
  GW_CLASS(TgwCustomDropDownEditData, TgwCustomEditData)

public:
  using TgwCustomEditData::TgwCustomEditData;
  bool Sized = false;
  Integer Width = 0;
  Integer Height = 0;
};

// The mask editor with a drop-down button and a popup window.
class TgwCustomDropDownEdit
    : public TgwEditorOf<TgwCustomMaskEdit, TgwCustomDropDownEditProperties>,
      public IgwEditPopupWindowHost {
  GW_CLASS(TgwCustomDropDownEdit, TgwCustomMaskEdit)

public:
  explicit TgwCustomDropDownEdit(TComponent* AOwner) : TgwCustomDropDownEdit(AOwner, false) {}
  TgwCustomDropDownEdit(TComponent* AOwner, bool AIsInplace);
  ~TgwCustomDropDownEdit() override;
  void BeforeDestruction() override;

  TgwCustomEditPopupWindow* PopupWindow() const { return FPopupWindow.Get(); }
  bool PopupOpen() const;
  void SetPopupOpen(bool Value);
  TgwCloseUpReason CloseUpReason() const { return FCloseUpReason; }
  bool UserResized() const { return FUserResized; }

  virtual bool HasPopupContent() { return false; }
  void CloseUpWithReason(TgwCloseUpReason AReason) override;
  virtual void CreatePopupWindow();
  virtual void FireCloseUp();
  void EndPopupSession() override;
  virtual void PreparePopup();
  virtual void FirePopup();
  virtual void OpenPopup();
  virtual TWinControl* PopupFocusControl() { return nullptr; }
  TSize CalcPopupContentSize() override { return {0, 0}; }
  virtual void AttachLookupList();
  virtual void ApplyPopupSettings();
  TgwEditPopupControlLookAndFeel* PopupLookAndFeel() const { return FPopupLookAndFeel.get(); }
  virtual void PopupLookAndFeelChanged() {}
  void PlaceLookupList(const TRect&) override {}
  virtual void PositionPopup();
  // The popup fits its content again: a sizeable in-place popup forgets the
  // cell's size, any other the properties' height.
  void GiveUpPopupHeight();

  // --- The popup's questions ---------------------------------------------------------------
  TRect PopupAnchorRect() override;
  bool PopupUserResized() const override { return FUserResized; }
  void NotePopupUserResized() override;
  bool PopupWindowQuery() override;
  bool ProvidesLookupContent() override;
  bool FitLookupList(TSize& ASize, const TSize& AMaxSize) override;

  // --- Overrides -------------------------------------------------------------------------
  TgwCustomEditDataClass EditDataType() const override;
  void StoreEditData(TgwCustomEditData* AEditData) override;
  bool HasOpenPopup() const override { return PopupOpen(); }
  // Both refresh the popup's look and feel.
  void ApplyStyleChange(TgwContainerStyle* Sender) override;
  bool RefreshView(const TPoint& P, Integer Button, TShiftState Shift, bool IsMouseEvent) override;
  void CollectPaintState(TgwCustomEditViewData* AViewData) override;
  bool Focused() const override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(TKeyChar& Key) override;
  void DoExit() override;
  void FireFocusChanged() override;
  bool RunValidation() override;
  bool IsClickKey(Word AKey, TShiftState AShift) override;
  bool IsEmbedded() const override;
  void BeforeTabLeave(TShiftState AShift) override;
  void ActivateInplace(std::unique_ptr<TgwCustomEditData>& AEditData) override;
  void ActivateWithKey(TKeyChar AKey, std::unique_ptr<TgwCustomEditData>& AEditData) override;
  bool AcceptsActivationKey(TKeyChar AKey) const override;
  void RespondToPropertiesChange(TgwCustomEditProperties* AProperties) override;
  void OnButtonPressed(Integer AIndex) override;
  bool AllowsLookupStepping(bool AByWheel) const override;
  // A paste that changed the text opens the popup (ImmediateDropDown) and
  // re-syncs the list with the new text.
  void PasteFromClipboard() override;
  // A left press on the text of a focused editor whose kind opens on it.
  void TextClicked();

protected:
  // The posted re-sync of the open list with the text.
  void WMSyncList(TMessage& Message);
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  // Makes the popup window: each kind's constructor calls it after its
  // SetUpEditor and SetUpMaskEditor.
  void SetUpDropDownEditor();
  // What the editor does when its popup reports that it closed.
  virtual void HandlePopupClosed();
  void SetCloseUpReason(TgwCloseUpReason AReason) { FCloseUpReason = AReason; }

private:
  void PopupShown(TObject* Sender);
  void PopupClosed(TObject* Sender);
  void PopupCloseQuery(TObject* Sender, bool& CanClose);
  void PopupLookChanged(TgwLookAndFeel* Sender, TgwLookAndFeelValues Values);
  TgwCustomDropDownEditData* DropDownEditData() const;
  template <class F> void ForEachProperties(F ACall);

  bool FActivatingWithMouse = false;
  bool FHotWhileOpen = false;
  bool FPopupCycleOpen = false;
  bool FUserResized = false;
  bool FResizedThisShowing = false;
  TgwCloseUpReason FCloseUpReason = gwcuNone;
  std::unique_ptr<TgwEditPopupControlLookAndFeel> FPopupLookAndFeel;
  TOwnedRef<TgwCustomEditPopupWindow> FPopupWindow;
};

// How the filter control edits values with a drop-down kind: its buttons stay.
class TgwFilterDropDownEditHelper : public TgwFilterMaskEditHelper {
  GW_CLASS(TgwFilterDropDownEditHelper, TgwFilterMaskEditHelper)

public:
  bool CanKeepEditButtons() const override { return true; }
};

// The button glyph and the popup's events, which every drop-down kind
// publishes besides the text settings (see gwPublishTextEditSettings).
template <class T> void gwPublishPopupEvents(TClassBuilder<T>& Class) {
  Class.Property("ButtonGlyph", &T::ButtonGlyph, &T::SetButtonGlyph)
      .Stored(&T::IsButtonGlyphStored);
  Class.Property("OnCloseUp", &T::OnCloseUp, &T::SetOnCloseUp);
  Class.Property("OnInitPopup", &T::OnInitPopup, &T::SetOnInitPopup);
  Class.Property("OnPopup", &T::OnPopup, &T::SetOnPopup);
}

// Those and how the popup opens, lines up and posts, as the lists publish
// them.
template <class T> void gwPublishDropDownSettings(TClassBuilder<T>& Class) {
  gwPublishPopupEvents(Class);
  Class.Property("ImmediateDropDown", &T::ImmediateDropDown, &T::SetImmediateDropDown)
      .Default(true);
  Class.Property("PopupAlignment", &T::PopupAlignment, &T::SetPopupAlignment)
      .Default(taLeftJustify);
  Class.Property("PostPopupValueOnTab", &T::PostPopupValueOnTab, &T::SetPostPopupValueOnTab)
      .Default(false);
}

// --- Combo box ---------------------------------------------------------------------------

GW_ENUM(TgwEditDropDownListStyle, lsEditFixedList, lsEditList, lsFixedList);

using TgwEditDrawItemEvent =
    TEvent<void(TgwCustomComboBox* AControl, TgwCanvas* ACanvas, Integer AIndex, const TRect& ARect,
                TOwnerDrawState AState)>;
using TgwComboMeasureItemEvent =
    TEvent<void(TgwCustomComboBox* AControl, Integer AIndex, TgwCanvas* ACanvas, Integer& AHeight)>;

class TgwCustomComboBoxProperties : public TgwCustomDropDownEditProperties {
  GW_CLASS(TgwCustomComboBoxProperties, TgwCustomDropDownEditProperties)

public:
  explicit TgwCustomComboBoxProperties(TPersistent* AOwner);
  void Assign(TPersistent* Source) override;

  TgwEditDropDownListStyle DropDownListStyle() const { return FDropDownListStyle; }
  void SetDropDownListStyle(TgwEditDropDownListStyle Value);
  Integer DropDownRows() const { return FDropDownRows; }
  // Values below 1 are ignored.
  void SetDropDownRows(Integer Value);
  Integer ItemHeight() const { return FItemHeight; }
  void SetItemHeight(Integer Value);
  bool Revertable() const { return FRevertable; }
  void SetRevertable(bool Value) { FRevertable = Value; }
  // The published names of the drop-down settings.
  bool DropDownAutoWidth() const { return PopupAutoSize(); }
  void SetDropDownAutoWidth(bool Value) { SetPopupAutoSize(Value); }
  bool DropDownSizeable() const { return PopupSizeable(); }
  void SetDropDownSizeable(bool Value) { SetPopupSizeable(Value); }
  Integer DropDownWidth() const { return PopupWidth(); }
  void SetDropDownWidth(Integer Value) { SetPopupWidth(Value); }
  TStrings* Items() const { return LookupItems(); }
  void SetItems(TStrings* Value) { SetLookupItems(Value); }
  bool Sorted() const { return LookupItemsSorted(); }
  void SetSorted(bool Value) { SetLookupItemsSorted(Value); }

  GW_EVENT_PROPERTY(TgwEditDrawItemEvent, OnDrawItem)
  GW_EVENT_PROPERTY(TgwComboMeasureItemEvent, OnMeasureItem)

  Integer TextEditingStyle() const override;
  Integer LookupRowCount() const override { return FDropDownRows; }
  bool OpensOnTextClick() const override { return FDropDownListStyle == lsFixedList; }
  TgwCustomEditPopupWindowClass PopupWindowClass() const override;
  TClassOf<TgwCustomEdit> EditorType() const override;
  TClassOf<TgwCustomEditViewData> ViewDataType() const override;
  TClassOf<TgwCustomEditViewInfo> ViewInfoType() const override;

private:
  TgwEditDropDownListStyle FDropDownListStyle = lsEditList;
  Integer FDropDownRows = 8;
  Integer FItemHeight = 0;
  bool FRevertable = false;
  TgwEditDrawItemEvent FOnDrawItem;
  TgwComboMeasureItemEvent FOnMeasureItem;
};

class TgwComboBoxProperties : public TgwCustomComboBoxProperties {
  GW_CLASS(TgwComboBoxProperties, TgwCustomComboBoxProperties)

public:
  using TgwCustomComboBoxProperties::TgwCustomComboBoxProperties;
};

// A combo box's look: the native combo-box frame, and in the fixed-list
// style the text area OnDrawItem draws for the item shown.
class TgwCustomComboBoxViewData : public TgwCustomDropDownEditViewData {
  GW_CLASS(TgwCustomComboBoxViewData, TgwCustomDropDownEditViewData)

public:
  using TgwCustomDropDownEditViewData::TgwCustomDropDownEditViewData;
  bool DrawsAsComboBox() const override { return true; }
  // An editor shows its item index.
  void LayOut(TgwCanvas* ACanvas, const TRect& ABounds, const TPoint& AMousePos, Integer AButton,
              TShiftState AShift, TgwCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) override;
  // A cell without an editor shows the item of its value's text.
  void AfterLayOut(TgwCanvas* ACanvas, const Variant& AValue,
                   TgwCustomEditViewInfo* AViewInfo) override;

private:
  bool OwnerDrawsText() const;
  void ShowItem(TgwCustomEditViewInfo* AViewInfo, Integer AIndex) const;
};

class TgwCustomComboBoxViewInfo : public TgwCustomTextEditViewInfo {
  GW_CLASS(TgwCustomComboBoxViewInfo, TgwCustomTextEditViewInfo)

public:
  // The item the owner-drawn text area shows; -1 paints the text.
  Integer ItemIndex = -1;

  void DrawTextArea(TgwCanvas* ACanvas, TRect& ARect) override;
};

// The list in a combo box's popup: its rows are the combo box's items, a
// release over a row takes it, the row under the pointer is highlighted
// (and stays when the pointer leaves the rows), and OnDrawItem draws the
// rows when assigned.
class TgwCustomComboBoxListBox : public TgwCustomEditListBox {
  GW_CLASS(TgwCustomComboBoxListBox, TgwCustomEditListBox)

public:
  explicit TgwCustomComboBoxListBox(TComponent* AOwner);
  TgwCustomComboBox* ComboBox() const;
  // The pointer's next move does not take the row under it.
  void SkipNextMouseMove() { FSkipMouseMove = true; }

  void ItemCaption(Integer AIndex, String& AText) override;
  bool DrawItemCustom(Integer AIndex, const TRect& ARect, TOwnerDrawState AState) override;
  // The sum of the first ACount rows' heights.
  Integer HeightForRows(Integer ACount) override;

protected:
  void WMLButtonDown(TWMMouse& Message);
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

private:
  bool FSkipMouseMove = false;
};

// The combo box's rows: ItemHeight (the standard height when 0), changed
// by OnMeasureItem.
class TgwComboBoxListBox : public TgwCustomComboBoxListBox {
  GW_CLASS(TgwComboBoxListBox, TgwCustomComboBoxListBox)

public:
  using TgwCustomComboBoxListBox::TgwCustomComboBoxListBox;
  Integer RowHeight(Integer AIndex) override;
  // Rows measured by OnMeasureItem are stored one by one, others only counted.
  void ApplyRowSettings() override;

protected:
  void MeasureItem(Integer Index, Integer& Height) override;
};

// The combo box's lookup data: the list box it shows and its sizes.
class TgwComboBoxLookupData : public TgwCustomTextEditLookupData {
  GW_CLASS(TgwComboBoxLookupData, TgwCustomTextEditLookupData)

public:
  explicit TgwComboBoxLookupData(TPersistent* AOwner);
  ~TgwComboBoxLookupData() override;
  TgwComboBoxListBox* List() const;
  // The list's size for the rows it shows within the limits (0: none).
  TSize ListBoxExtent(Integer AMaxHeight, Integer AMaxWidth);
  // Highlights a row without choosing it (the list follows).
  void Highlight(Integer AIndex);
  // The widest item text in the font, measured once per change of the items
  // or of the font.
  Integer WidestItemWidth(TFont* AFont) {
    MeasureWidestItem(AFont);
    return FWidestText;
  }

  TgwCustomEditListBoxClass ListBoxClass() const override;
  bool CalcListSize(TSize& ASize, Integer AMaxHeight, Integer AMaxWidth) override;
  void Go(Integer ADirection, bool ACycle) override;
  void PrepareListBox(TWinControl* AParent) override;
  // The items may have changed: their widths are measured again.
  void RefreshList() override;
  void RestoreItemIndex() override;
  // The list follows the item the text finds.
  void TextChanged() override;

private:
  TgwCustomComboBox* ComboBox() const;
  Integer WidestItem() const { return FWidestText; }

  // Measures the items once per change of the items or of the font.
  void MeasureWidestItem(TFont* AFont);

  Integer FWidestText = 0;
  bool FWidthsKnown = false;
  std::unique_ptr<TFont> FMeasuredFont;
};

// The combo box's popup: as wide as the editor at least, the sys panel only
// when sizeable.
class TgwComboBoxPopupWindow : public TgwCustomEditPopupWindow {
  GW_CLASS(TgwComboBoxPopupWindow, TgwCustomEditPopupWindow)

public:
  using TgwCustomEditPopupWindow::TgwCustomEditPopupWindow;
  void FitToChildren() override;
};

class TgwCustomComboBox : public TgwEditorOf<TgwCustomDropDownEdit, TgwCustomComboBoxProperties> {
  GW_CLASS(TgwCustomComboBox, TgwCustomDropDownEdit)

public:
  explicit TgwCustomComboBox(TComponent* AOwner) : TgwCustomComboBox(AOwner, false) {}
  TgwCustomComboBox(TComponent* AOwner, bool AIsInplace);

  TgwComboBoxLookupData* ComboLookupData() const;
  void SetItemIndex(Integer Value) override;

  bool HasPopupContent() override;
  TSize CalcPopupContentSize() override;
  void PlaceLookupList(const TRect& ARect) override;
  void DblClick() override;
  // Also finds the item of the cell's text.
  void ActivateInplace(std::unique_ptr<TgwCustomEditData>& AEditData) override;
  // A changed text finds its item when the list should follow it.
  void NoteContentChanged(TObject* Sender) override;
  // Whether a text change re-syncs the item index: not while the lookup
  // writes the text itself; always while the list shows or is about to
  // show unsearched, and in the list-bound styles; otherwise when a
  // focused editor's text is not its current item's.
  virtual bool TextNeedsListSync() const;

protected:
  void SetUpComboBox();
};

class TgwComboBox : public TgwEditorOf<TgwCustomComboBox, TgwComboBoxProperties> {
  GW_CLASS(TgwComboBox, TgwCustomComboBox)

public:
  explicit TgwComboBox(TComponent* AOwner) : TgwComboBox(AOwner, false) {}
  TgwComboBox(TComponent* AOwner, bool AIsInplace);
};

class TgwFilterComboBoxHelper : public TgwFilterDropDownEditHelper {
  GW_CLASS(TgwFilterComboBoxHelper, TgwFilterDropDownEditHelper)

public:
  TClassOf<TgwCustomEdit> GetValueEditClass() const override;
  void AdjustValueEditProperties(TgwCustomEditProperties* AProperties,
                                 TgwCustomEditProperties* AItemProperties,
                                 bool AKeepButtons) const override;
};

// Conditions on a kind that offers a fixed set of choices (a check box, a
// radio group): a combo box with a fixed list of the choices' texts.
class TgwFilterFixedListHelper : public TgwFilterComboBoxHelper {
  GW_CLASS(TgwFilterFixedListHelper, TgwFilterComboBoxHelper)

public:
  // The texts, the fixed list and nothing else: no provider, no events.
  void AdjustValueEditProperties(TgwCustomEditProperties* AProperties,
                                 TgwCustomEditProperties* AItemProperties,
                                 bool AKeepButtons) const override;
  // Selects the text of the value (AProperties: the kind's).
  void WriteFilterValue(TgwCustomEdit* AEdit, TgwCustomEditProperties* AProperties,
                        const Variant& AValue) const override;
  bool IsValueShownAsText() const override { return true; }

protected:
  // False when AProperties are not of the helper's kind.
  virtual bool ListTexts(TgwCustomEditProperties* AProperties,
                         std::vector<String>& ATexts) const = 0;
  virtual bool ListIndexOf(TgwCustomEditProperties* AProperties, const Variant& AValue,
                           Integer& AIndex) const = 0;
};

// --- Popup editor --------------------------------------------------------------------------

class TgwCustomPopupEditProperties : public TgwCustomDropDownEditProperties {
  GW_CLASS(TgwCustomPopupEditProperties, TgwCustomDropDownEditProperties)

public:
  explicit TgwCustomPopupEditProperties(TPersistent* AOwner);
  void Assign(TPersistent* Source) override;

  // Nil once the control is freed.
  TControl* PopupControl() const { return FPopupControl.Get(); }
  void SetPopupControl(TControl* Value) { FPopupControl.Reset(Value); }

  TClassOf<TgwCustomEdit> EditorType() const override;
  TgwCustomEditPopupWindowClass PopupWindowClass() const override;
  bool HasLookupPopup() const override { return false; }
  bool PopupTakesFocus() const override { return true; }

private:
  TWeakRef<TControl> FPopupControl;
};

class TgwPopupEditProperties : public TgwCustomPopupEditProperties {
  GW_CLASS(TgwPopupEditProperties, TgwCustomPopupEditProperties)

public:
  explicit TgwPopupEditProperties(TPersistent* AOwner);
};

// The popup editor's own 3D frame: four single lines.
class TgwPopupEditPopupWindowViewInfo : public TgwCustomEditPopupWindowViewInfo {
  GW_CLASS(TgwPopupEditPopupWindowViewInfo, TgwCustomEditPopupWindowViewInfo)

public:
  TgwPopupEditPopupWindowViewInfo() { FourLineFrame3D = true; }
};

class TgwPopupEditPopupWindow : public TgwCustomEditPopupWindow {
  GW_CLASS(TgwPopupEditPopupWindow, TgwCustomEditPopupWindow)

public:
  explicit TgwPopupEditPopupWindow(TComponent* AOwner);
  TgwContainerViewInfoClass ViewInfoType() const override;
};

// The drop-down editor whose popup hosts a control of the form, given back
// when the popup closes.
class TgwCustomPopupEdit : public TgwEditorOf<TgwCustomDropDownEdit, TgwCustomPopupEditProperties> {
  GW_CLASS(TgwCustomPopupEdit, TgwCustomDropDownEdit)

public:
  explicit TgwCustomPopupEdit(TComponent* AOwner) : TgwCustomPopupEdit(AOwner, false) {}
  TgwCustomPopupEdit(TComponent* AOwner, bool AIsInplace);

  // Stores the reason and asks the popup to close (posted).
  virtual void ClosePopupWindow(TgwCloseUpReason AReason);
  virtual void RestorePopupControl();
  virtual void SavePopupControl();

  bool HasPopupContent() override { return ActiveProperties()->PopupControl() != nullptr; }
  TWinControl* PopupFocusControl() override;
  TSize CalcPopupContentSize() override;
  void PlaceLookupList(const TRect& ARect) override;
  // Raises EgwEditError for a control that would host the editor itself.
  void PreparePopup() override;
  void PositionPopup() override;

protected:
  void HandlePopupClosed() override;

private:
  TAlign FSavedAlign = alNone;
  TRect FSavedBounds;
  TWeakRef<TWinControl> FSavedParent;
  bool FSavedVisible = false;
  TFormBorderStyle FSavedBorderStyle = bsNone;
  TWeakRef<TControl> FHosted;
};

class TgwPopupEdit : public TgwEditorOf<TgwCustomPopupEdit, TgwPopupEditProperties> {
  GW_CLASS(TgwPopupEdit, TgwCustomPopupEdit)

public:
  explicit TgwPopupEdit(TComponent* AOwner) : TgwPopupEdit(AOwner, false) {}
  TgwPopupEdit(TComponent* AOwner, bool AIsInplace);
};

// The cursor of a drag direction pair.
TCursor gwSizingCursor(Integer AHorz, Integer AVert);

// Registers "ComboBox" and "PopupEdit" with the editor kinds, and the combo
// box's filter helper.
TUnit gwDropDownEditUnit();
