#pragma once
// Forms: top-level windows made without a description (the plain
// constructor, CreateNew) or from their text description, shown, closed and
// run modally; they track the focused control and preview keys.

#include "platform/controls/Controls.h"
#include <memory>

GW_ENUM(TFormBorderStyle, bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin);
GW_ENUM(TBorderIcon, biSystemMenu, biMinimize, biMaximize, biHelp);
using TBorderIcons = TSet<TBorderIcon>;
GW_ENUM(TFormStyle, fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop);
GW_ENUM(TPosition, poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter,
        poDesktopCenter, poMainFormCenter, poOwnerFormCenter);
GW_ENUM(TDefaultMonitor, dmDesktop, dmPrimary, dmMainForm, dmActiveForm);
GW_ENUM(TCloseAction, caNone, caHide, caFree, caMinimize);
GW_ENUM(TFormStateItem, fsCreating, fsVisible, fsShowing, fsModal, fsCreatedMDIChild, fsActivated);
using TFormState = TSet<TFormStateItem>;
GW_ENUM(TPopupMode, pmNone, pmAuto, pmExplicit);
GW_ENUM(TWindowState, wsNormal, wsMinimized, wsMaximized);

using TModalResult = Integer;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;
inline constexpr TModalResult mrAll = 8;
inline constexpr TModalResult mrNoToAll = 9;
inline constexpr TModalResult mrYesToAll = 10;
inline constexpr TModalResult mrClose = 11;

using TCloseEvent = TEvent<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = TEvent<void(TObject* Sender, bool& CanClose)>;
using TShortCutEvent = TEvent<void(TWMKey& Msg, bool& Handled)>;

// A form's scroll bar settings, kept for the descriptions that set them.
class TControlScrollBar : public TPersistent {
  GW_CLASS(TControlScrollBar, TPersistent)

public:
  TControlScrollBar() = default;
  void Assign(TPersistent* Source) override;
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value) { FVisible = Value; }
  Integer Range() const { return FRange; }
  void SetRange(Integer Value) { FRange = Value; }
  Integer Position() const { return FPosition; }
  void SetPosition(Integer Value) { FPosition = Value; }
  Integer Increment() const { return FIncrement; }
  void SetIncrement(Integer Value) { FIncrement = Value; }

private:
  bool FVisible = true;
  Integer FRange = 0;
  Integer FPosition = 0;
  Integer FIncrement = 8;
};

class TCustomForm : public TWinControl {
  GW_CLASS(TCustomForm, TWinControl)

public:
  // CreateNew: a form with no description.
  explicit TCustomForm(TComponent* AOwner);
  ~TCustomForm() override;
  void BeforeDestruction() override;

  // Reads the form's text description into it (controls created, published
  // fields bound, events bound by name, Loaded), then runs OnCreate. A
  // descendant with a description calls it at the end of its constructor.
  void ReadDescription(const String& Text);
  // The same from a description stored as a resource.
  void ReadDescriptionResource(const String& ResName);

  // --- Showing and closing --------------------------------------------------------
  void Show();
  void Hide() { SetVisible(false); }
  void Close();
  bool CloseQuery();
  // Frees the form once the messages queued before have been handled.
  void Release();
  TModalResult ShowModal();
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }
  TFormState FormState() const { return FFormState; }
  bool Active() const { return FActive; }

  // --- Focus ------------------------------------------------------------------------
  TWinControl* ActiveControl() const { return FActiveControl; }
  void SetActiveControl(TWinControl* Control);
  void FocusControl(TWinControl* Control);
  // Runs the exit and enter notices from the old focused control to Control.
  virtual bool SetFocusedControl(TWinControl* Control);
  // Control is hidden, disabled or going: focus leaves it.
  void DefocusControl(TWinControl* Control, bool Removing);
  void SetFocus() override;
  bool CanFocus() const override;
  void SendCancelMode(TControl* Sender);

  // --- Keys ------------------------------------------------------------------------
  bool KeyPreview() const { return FKeyPreview; }
  void SetKeyPreview(bool Value) { FKeyPreview = Value; }
  virtual bool IsShortCut(TWMKey& Message);

  // --- Looks and placement ----------------------------------------------------------------
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle Value);
  TBorderIcons BorderIcons() const { return FBorderIcons; }
  void SetBorderIcons(TBorderIcons Value);
  TFormStyle FormStyle() const { return FFormStyle; }
  void SetFormStyle(TFormStyle Value);
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition Value) { FPosition = Value; }
  TDefaultMonitor DefaultMonitor() const { return FDefaultMonitor; }
  void SetDefaultMonitor(TDefaultMonitor Value) { FDefaultMonitor = Value; }
  TWindowState WindowState() const { return FWindowState; }
  void SetWindowState(TWindowState Value);
  bool Scaled() const { return FScaled; }
  void SetScaled(bool Value) { FScaled = Value; }
  Integer PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(Integer Value) { FPixelsPerInch = Value; }
  Integer TextHeight() const { return FTextHeight; }
  void SetTextHeight(Integer Value) { FTextHeight = Value; }
  bool OldCreateOrder() const { return FOldCreateOrder; }
  void SetOldCreateOrder(bool Value) { FOldCreateOrder = Value; }
  bool AlphaBlend() const { return FAlphaBlend; }
  void SetAlphaBlend(bool Value);
  Byte AlphaBlendValue() const { return FAlphaBlendValue; }
  void SetAlphaBlendValue(Byte Value);
  bool TransparentColor() const { return FTransparentColor; }
  void SetTransparentColor(bool Value);
  TColor TransparentColorValue() const { return FTransparentColorValue; }
  void SetTransparentColorValue(TColor Value);
  TPopupMode PopupMode() const { return FPopupMode; }
  void SetPopupMode(TPopupMode Value) { FPopupMode = Value; }
  TCustomForm* PopupParent() const { return FPopupParent; }
  void SetPopupParent(TCustomForm* Value);
  TControlScrollBar* HorzScrollBar() const { return FHorzScrollBar.get(); }
  void SetHorzScrollBar(TControlScrollBar* V) { FHorzScrollBar->Assign(V); }
  TControlScrollBar* VertScrollBar() const { return FVertScrollBar.get(); }
  void SetVertScrollBar(TControlScrollBar* V) { FVertScrollBar->Assign(V); }
  // No multiple-document forms exist: these answer nothing.
  TCustomForm* ActiveMDIChild() const { return nullptr; }
  Integer MDIChildCount() const { return 0; }

  // --- Events -----------------------------------------------------------------------------
  GW_EVENT_PROPERTY(TNotifyEvent, OnCreate)
  GW_EVENT_PROPERTY(TNotifyEvent, OnDestroy)
  GW_EVENT_PROPERTY(TNotifyEvent, OnShow)
  GW_EVENT_PROPERTY(TNotifyEvent, OnHide)
  GW_EVENT_PROPERTY(TCloseEvent, OnClose)
  GW_EVENT_PROPERTY(TCloseQueryEvent, OnCloseQuery)
  GW_EVENT_PROPERTY(TNotifyEvent, OnActivate)
  GW_EVENT_PROPERTY(TNotifyEvent, OnDeactivate)
  GW_EVENT_PROPERTY(TShortCutEvent, OnShortCut)

  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  void Loaded() override;
  void ChangeScale(Integer M, Integer D) override;

protected:
  // --- The message map ------------------------------------------------------------------
  void WMClose(TMessage& Message);
  void WMActivate(TWMActivate& Message);
  void WMActivateApp(TWMActivateApp& Message);
  void CMActivate(TMessage& Message);
  void CMDeactivate(TMessage& Message);
  void CMShowingChanged(TMessage& Message);
  void CMDialogKey(TCMDialogKey& Message);
  // A posted request to move the focus along the tab order.
  void WMNextDlgCtl(TWMNextDlgCtl& Message);
  void CMRelease(TMessage& Message);
  void WMGetMinMaxInfo(TWMGetMinMaxInfo& Message);

  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  bool ClassLeavesPointerToDefault() const override;
  bool IsTopLevel() const override { return FParent == nullptr; }
  virtual void DoCreate();
  virtual void DoDestroy();
  virtual void DoShow();
  virtual void DoHide();
  virtual void DoClose(TCloseAction& Action);
  virtual void Activate();
  virtual void Deactivate();
  void SetWindowFocus();
  void ApplyPosition();
  void ApplyLayered();
  void CloseModal();
  // Published component properties named like an owned component take it.
  void BindFields();
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  TWinControl* FActiveControl = nullptr;
  TWinControl* FFocusedControl = nullptr;
  TModalResult FModalResult = mrNone;
  TFormState FFormState;
  bool FActive = false;
  bool FKeyPreview = false;
  bool FScaled = true;
  bool FOldCreateOrder = false;
  bool FPositioned = false;
  TFormBorderStyle FBorderStyle = bsSizeable;
  TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
  TFormStyle FFormStyle = fsNormal;
  TPosition FPosition = poDesigned;
  TDefaultMonitor FDefaultMonitor = dmActiveForm;
  TWindowState FWindowState = wsNormal;
  Integer FPixelsPerInch = 96;
  Integer FTextHeight = 13;
  bool FAlphaBlend = false;
  Byte FAlphaBlendValue = 255;
  bool FTransparentColor = false;
  TColor FTransparentColorValue = clBlack;
  TPopupMode FPopupMode = pmNone;
  TCustomForm* FPopupParent = nullptr;
  std::unique_ptr<TControlScrollBar> FHorzScrollBar;
  std::unique_ptr<TControlScrollBar> FVertScrollBar;
  TNotifyEvent FOnCreate, FOnDestroy, FOnShow, FOnHide, FOnActivate, FOnDeactivate;
  TCloseEvent FOnClose;
  TCloseQueryEvent FOnCloseQuery;
  TShortCutEvent FOnShortCut;
};

class TForm : public TCustomForm {
  GW_CLASS(TForm, TCustomForm)

public:
  using TCustomForm::TCustomForm;
};

using TFormClass = TClassOf<TCustomForm>;
