#pragma once
// Push buttons, check boxes and radio buttons drawn in the classic look.
// A click (mouse release inside, Space, or Enter and Esc for the default
// and cancel buttons) goes to the parent as BN_CLICKED and comes back
// reflected as CN_COMMAND, where the control acts on it.

#include "platform/classes/UnitRegistry.h"
#include "platform/controls/CustomControls.h"
#include "platform/controls/EditMessages.h"
#include "platform/controls/Forms.h"

GW_ENUM(TCheckBoxState, cbUnchecked, cbChecked, cbGrayed);
GW_ENUM(TLeftRight, taLeftSide, taRightSide);

// What the three kinds share: the pressed look while the mouse or Space is
// down, the notifications, word wrap and the owner-draw route.
class TButtonControl : public TCustomControl {
  GW_CLASS(TButtonControl, TCustomControl)

public:
  explicit TButtonControl(TComponent* AOwner);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  // Whether the mouse or Space holds the button down now.
  bool Pressed() const { return FPressed; }

  void DefaultHandler(TMessage& Message) override;

protected:
  void CNCommand(TWMCommand& Message);
  void CMTextChanged(TMessage& Message);
  void CMEnabledChanged(TMessage& Message);
  // Alt with the caption's accelerator: focus and click.
  void CMDialogChar(TCMDialogChar& Message);
  // BN_CLICKED came back: push, toggle or check.
  virtual void Clicked() = 0;
  void CreateWnd() override;
  void Paint() override;
  bool ClassLeavesPaintingToDefault() const override;
  // The face without the owner-draw route.
  virtual void PaintFace(TCanvas* Canvas) = 0;
  // ODS_ flags of the owner-draw record.
  virtual UINT OwnerDrawState() const;
  // BM_GETCHECK and BM_SETCHECK (the window's state: no click, siblings untouched).
  virtual WPARAM CheckState() const { return BST_UNCHECKED; }
  virtual void SetCheckState(WPARAM) {}
  void NotifyParent(WORD Code);
  void DrawCaption(TCanvas* Canvas, TRect R, UINT Format);
  // A check box's or radio button's face: the background, the box of Kind
  // (DFCS_ flags of DFC_BUTTON) on the side Alignment leaves it and the
  // caption beside it; answers the caption's rectangle.
  TRect PaintBoxFace(TCanvas* Canvas, UINT Kind, TLeftRight Alignment);
  bool IsOwnerDrawn() const;

private:
  void SetPressed(bool Value);
  bool FWordWrap = false;
  bool FPressed = false;
  bool FMouseInside = false;
};

class TButton : public TButtonControl {
  GW_CLASS(TButton, TButtonControl)

public:
  explicit TButton(TComponent* AOwner);
  bool Default() const { return FDefault; }
  void SetDefault(bool Value);
  bool Cancel() const { return FCancel; }
  void SetCancel(bool Value) { FCancel = Value; }
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }
  void Click() override;
  // Whether the button looks like the default one now (focus moves it).
  bool Active() const;
  // Whether it is the one Enter presses while Focused has the focus: itself
  // focused, or the default button while no other push button is.
  bool ActiveWith(TWinControl* Focused) const;
  // BM_SETSTYLE with BS_DEFPUSHBUTTON or BS_PUSHBUTTON when that changes (an
  // owner-drawn button is repainted instead).
  void SetButtonStyle(bool ADefault);

protected:
  void CMDialogKey(TCMDialogKey& Message);
  void CMFocusChanged(TCMFocusChanged& Message);
  void CreateParams(TCreateParams& Params) override;
  void Clicked() override { Click(); }
  void PaintFace(TCanvas* Canvas) override;
  UINT OwnerDrawState() const override;

private:
  // The rare looks of a paint, kept out of its common path.
  [[gnu::cold]] static TRect PaintDefaultButtonFrame(TCanvas* Canvas, TRect R);
  [[gnu::cold]] static void PaintPressedDefault(TCanvas* Canvas, const TRect& R);
  [[gnu::cold]] static void DrawButtonFocus(TCanvas* Canvas, TRect R);
  bool FDefault = false;
  bool FCancel = false;
  TModalResult FModalResult = mrNone;
};

class TCustomCheckBox : public TButtonControl {
  GW_CLASS(TCustomCheckBox, TButtonControl)

public:
  explicit TCustomCheckBox(TComponent* AOwner);
  TCheckBoxState State() const { return FState; }
  void SetState(TCheckBoxState Value);
  bool Checked() const { return FState == cbChecked; }
  void SetChecked(bool Value) { SetState(Value ? cbChecked : cbUnchecked); }
  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }
  TLeftRight Alignment() const { return FAlignment; }
  void SetAlignment(TLeftRight Value);
  // The next state of a click: unchecked, checked, grayed (when allowed).
  virtual void Toggle();

protected:
  void CreateParams(TCreateParams& Params) override;
  void Clicked() override { Toggle(); }
  void PaintFace(TCanvas* Canvas) override;
  UINT OwnerDrawState() const override;
  WPARAM CheckState() const override { return static_cast<WPARAM>(FState); }
  void SetCheckState(WPARAM Value) override;

private:
  // The focused look, kept out of a paint's common path.
  [[gnu::cold]] void DrawCaptionFocus(TCanvas* Canvas, const TRect& Text);
  TCheckBoxState FState = cbUnchecked;
  bool FAllowGrayed = false;
  TLeftRight FAlignment = taRightSide;
};

class TCheckBox : public TCustomCheckBox {
  GW_CLASS(TCheckBox, TCustomCheckBox)

public:
  using TCustomCheckBox::TCustomCheckBox;
};

// Checking one unchecks its siblings on the same parent, without their
// click events.
class TRadioButton : public TButtonControl {
  GW_CLASS(TRadioButton, TButtonControl)

public:
  explicit TRadioButton(TComponent* AOwner);
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);
  TLeftRight Alignment() const { return FAlignment; }
  void SetAlignment(TLeftRight Value);

protected:
  void CNCommand(TWMCommand& Message);
  void CreateParams(TCreateParams& Params) override;
  void Clicked() override { SetChecked(true); }
  void PaintFace(TCanvas* Canvas) override;
  UINT OwnerDrawState() const override;
  WPARAM CheckState() const override { return FChecked ? BST_CHECKED : BST_UNCHECKED; }
  void SetCheckState(WPARAM Value) override;

private:
  bool FChecked = false;
  bool FClicksDisabled = false;
  TLeftRight FAlignment = taRightSide;
};

TUnit ButtonsUnit();
