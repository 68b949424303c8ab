#pragma once
// The data navigator: a row of sixteen small buttons (first, prior page,
// prior, next, next page, last, insert, append, delete, edit, post, cancel,
// refresh, save bookmark, go to bookmark, filter) that a host control draws
// inside itself and that act on the host's data. The host implements
// IgwNavigatorOwner, the data IgwNavigator; this unit holds the button
// settings, their layout, painting, hot tracking, press repeat and hints.

#include <array>
#include <memory>
#include <vector>

#include "core/gwLookAndFeelPainters.h"
#include "editors/framework/gwEditFrameworkFwd.h"
#include "editors/gwEditorsFwd.h"
#include "platform/classes/Components.h"
#include "platform/classes/Events.h"

class TCanvas;
class TChangeLink;
class TCustomImageList;
class THintWindow;
class TWinControl;
class TgwCanvas;
class TgwLookAndFeel;
class TgwTimer;

GW_ENUM(TgwNavigatorChangeType, nctProperties, nctLayout, nctAppearance);

// The buttons' default indexes: their order, their cell of the shared image
// strip and the action code the data target gets.
inline constexpr Integer gwnbFirst = 0;
inline constexpr Integer gwnbPriorPage = 1;
inline constexpr Integer gwnbPrior = 2;
inline constexpr Integer gwnbNext = 3;
inline constexpr Integer gwnbNextPage = 4;
inline constexpr Integer gwnbLast = 5;
inline constexpr Integer gwnbInsert = 6;
inline constexpr Integer gwnbAppend = 7;
inline constexpr Integer gwnbDelete = 8;
inline constexpr Integer gwnbEdit = 9;
inline constexpr Integer gwnbPost = 10;
inline constexpr Integer gwnbCancel = 11;
inline constexpr Integer gwnbRefresh = 12;
inline constexpr Integer gwnbSaveBookmark = 13;
inline constexpr Integer gwnbGotoBookmark = 14;
inline constexpr Integer gwnbFilter = 15;
inline constexpr Integer gwNavigatorButtonCount = 16;

// The host that draws a navigator inside itself.
class IgwNavigatorOwner : public virtual IInterface {
  GW_INTERFACE("{504B7F43-8847-46C5-B84A-C24F8E5E61A6}")

public:
  virtual void NavigatorChanged(TgwNavigatorChangeType AChangeType) = 0;
  // The navigator's rectangle in the control.
  virtual TRect GetNavigatorBounds() = 0;
  virtual TgwCustomNavigatorButtons* GetNavigatorButtons() = 0;
  virtual TCanvas* GetNavigatorCanvas() = 0;
  virtual TWinControl* GetNavigatorControl() = 0;
  virtual bool GetNavigatorFocused() = 0;
  virtual TgwLookAndFeel* GetNavigatorLookAndFeel() = 0;
  virtual TComponent* GetNavigatorOwner() = 0;
  virtual bool GetNavigatorShowHint() = 0;
  virtual bool GetNavigatorTabStop() = 0;
  // Asks the enabled states again.
  virtual void RefreshNavigator() = 0;
  // Visibility, enabled flags or images changed: lay out again.
  virtual void NavigatorStateChanged() = 0;
};

// The data a navigator acts on.
class IgwNavigator : public virtual IInterface {
  GW_INTERFACE("{A15F80CA-DE56-47CB-B0EB-035D0BF90E9D}")

public:
  virtual bool CanAppend() = 0;
  virtual bool CanDelete() = 0;
  virtual bool CanEdit() = 0;
  virtual bool CanInsert() = 0;
  virtual bool IsActive() = 0;
  virtual bool IsBof() = 0;
  virtual bool IsBookmarkAvailable() = 0;
  virtual bool IsEditing() = 0;
  virtual bool IsEof() = 0;
  virtual void ClearBookmark() = 0;
  // Performs the action the button of that index names.
  virtual void DoAction(Integer AButtonIndex) = 0;
  virtual TgwNavigatorControlNotifier* GetNotifier() = 0;
  virtual bool IsActionSupported(Integer AButtonIndex) = 0;
};

using TgwNavigatorButtonClickEvent =
    TEvent<void(TObject* Sender, Integer AButtonIndex, bool& ADone)>;

class TgwNavigatorButton : public TPersistent {
  GW_CLASS(TgwNavigatorButton, TPersistent)

public:
  TgwNavigatorButton(TgwCustomNavigatorButtons* AButtons, Integer ADefaultIndex,
                     bool ADefaultVisible);
  void Assign(TPersistent* Source) override;
  TPersistent* GetOwner() const override;

  TgwCustomNavigatorButtons* Buttons() const { return FButtons; }
  Integer DefaultIndex() const { return FDefaultIndex; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  const String& Hint() const { return FHint; }
  // Compared with letter case.
  void SetHint(const String& Value);
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  // Stored once assigned through the property.
  bool IsVisibleStored() const { return FVisibleAssigned; }
  GW_EVENT_PROPERTY(TNotifyEvent, OnClick)

  // Hint, or the default hint of the index.
  String EffectiveHint() const;
  // An image of the buttons' Images when ImageIndex points into them.
  bool HasOwnImage() const;
  TCustomImageList* ImageList() const;
  Integer ImageListIndex() const;
  TPoint ImageSize() const;
  // Own Enabled and the buttons' rule for the index.
  bool IsEnabled() const;
  // OnClick when set; otherwise OnButtonClick, then the default action
  // unless the handler said it was done.
  void DoClick();

private:
  TgwCustomNavigatorButtons* FButtons;
  Integer FDefaultIndex;
  bool FDefaultVisible;
  bool FEnabled = true;
  String FHint;
  Integer FImageIndex = -1;
  bool FVisibleAssigned = false;
  bool FVisible;
  TNotifyEvent FOnClick;
};

class TgwCustomNavigatorButtons : public TPersistent {
  GW_CLASS(TgwCustomNavigatorButtons, TPersistent)

public:
  explicit TgwCustomNavigatorButtons(IgwNavigatorOwner* AOwner);
  ~TgwCustomNavigatorButtons() override;
  void Assign(TPersistent* Source) override;
  TPersistent* GetOwner() const override;

  IgwNavigatorOwner* Owner() const { return FOwner; }
  TgwNavigatorButton* Button(Integer AIndex) const { return FButtons[std::size_t(AIndex)].get(); }
  bool ConfirmDelete() const { return FConfirmDelete; }
  virtual void SetConfirmDelete(bool Value) { FConfirmDelete = Value; }
  TCustomImageList* Images() const { return FImages; }
  virtual void SetImages(TCustomImageList* Value);
  const TgwNavigatorButtonClickEvent& OnButtonClick() const { return FOnButtonClick; }
  virtual void SetOnButtonClick(const TgwNavigatorButtonClickEvent& Value) {
    FOnButtonClick = Value;
  }

  virtual void DoButtonClick(Integer) {}
  // The host control's Enabled.
  virtual bool IsButtonEnabled(Integer AIndex);
  // The default hint of the index; empty outside 0..15.
  virtual String GetButtonHint(Integer AIndex);
  virtual void ReleaseBookmark() {}

protected:
  TCustomImageList* FImages = nullptr;

private:
  void ImagesChanged(TObject* Sender);

  IgwNavigatorOwner* FOwner;
  std::array<std::unique_ptr<TgwNavigatorButton>, gwNavigatorButtonCount> FButtons;
  std::unique_ptr<TChangeLink> FImageChangeLink;
  bool FConfirmDelete = true;
  TgwNavigatorButtonClickEvent FOnButtonClick;
};

using TgwGetNavigatorEvent = TEvent<IgwNavigator*()>;

// The buttons a data host shows: enabled by the data target's state, their
// clicks handed to it.
class TgwNavigatorControlButtons : public TgwCustomNavigatorButtons {
  GW_CLASS(TgwNavigatorControlButtons, TgwCustomNavigatorButtons)

public:
  using TgwCustomNavigatorButtons::TgwCustomNavigatorButtons;

  void SetConfirmDelete(bool Value) override;
  void SetImages(TCustomImageList* Value) override;
  void SetOnButtonClick(const TgwNavigatorButtonClickEvent& Value) override;
  GW_EVENT_PROPERTY(TgwGetNavigatorEvent, OnGetNavigator)

  IgwNavigator* Navigator() const { return FOnGetNavigator ? FOnGetNavigator() : nullptr; }
  void DoButtonClick(Integer AIndex) override;
  bool IsButtonEnabled(Integer AIndex) override;
  void ReleaseBookmark() override;

  // The published buttons, read by index; writing one assigns into it.
  template <Integer I> TgwNavigatorButton* ButtonOf() const { return Button(I); }
  template <Integer I> void SetButtonOf(TgwNavigatorButton* Value) { Button(I)->Assign(Value); }

private:
  TgwGetNavigatorEvent FOnGetNavigator;
};

// One laid-out visible button.
struct TgwNavigatorButtonViewInfo {
  TgwNavigatorButton* Button = nullptr;
  TRect Bounds;
  bool Enabled = false;
  String Hint;
};

// The navigator as one host shows it: layout, painting, the mouse, press
// repeat and hints.
class TgwNavigatorViewInfo : public TObject {
  GW_CLASS(TgwNavigatorViewInfo, TObject)

public:
  TgwNavigatorViewInfo(IgwNavigatorOwner* AOwner, bool AInplace);
  ~TgwNavigatorViewInfo() override;

  void MakeDirty() { FDirty = true; }
  // Lays the visible buttons out; AWidth and AHeight come back as used.
  void CalculateButtonsLayout(Integer& AWidth, Integer& AHeight, bool AUseImageHeight);
  // Lays out in the owner's bounds and reads the enabled states and hints.
  void Calculate();
  void Paint();
  void MouseDown(Integer X, Integer Y);
  // (-1, -1) when the mouse left the host.
  void UpdateHotTrack(Integer X, Integer Y);
  void MouseUp(Integer X, Integer Y);
  // Repaints the buttons whose enabled state changed.
  void RefreshButtonsEnabled();

  Integer ButtonCount() const { return Integer(FButtons.size()); }
  const TgwNavigatorButtonViewInfo& ButtonInfo(Integer AIndex) const {
    return FButtons[std::size_t(AIndex)];
  }
  // The view info of the visible button at P; -1 for none.
  Integer ButtonAt(const TPoint& P) const;
  TgwNavigatorButton* HotButton() const { return FHot; }
  TgwNavigatorButton* PressedButton() const { return FPressed; }
  TgwNavigatorButton* FocusedButton() const;
  THintWindow* HintWindow() const { return FHintWindow.get(); }
  bool HintShowing() const { return FHintShowing; }
  // The painter state of a visible button.
  TgwButtonState ButtonState(Integer AIndex) const;

private:
  TgwLookAndFeelPainterClass Painter() const;
  TPoint ButtonSize(TgwNavigatorButton* AButton, Integer AIndex, bool AUseImageHeight) const;
  Integer IndexOfButton(TgwNavigatorButton* AButton) const;
  void PaintButton(Integer AIndex);
  void InvalidateButton(TgwNavigatorButton* AButton);
  void UpdateSelected();
  void UpdateHint(bool AShow);
  void PressTimerTick(TObject* Sender);
  void HintTimerTick(TObject* Sender);
  bool HostEnabled() const;

  IgwNavigatorOwner* FOwner;
  bool FInplace;
  std::vector<TgwNavigatorButtonViewInfo> FButtons;
  TgwNavigatorButton* FHot = nullptr;
  TgwNavigatorButton* FPressed = nullptr;
  TgwNavigatorButton* FFocused = nullptr;
  bool FDirty = true;
  bool FSelected = false;
  std::unique_ptr<TgwCanvas> FCanvas;
  std::unique_ptr<TgwPressRepeatTimer> FPressTimer;
  std::unique_ptr<TgwTimer> FHintTimer;
  std::unique_ptr<THintWindow> FHintWindow;
  bool FHintShowing = false;
};

// Lets a data control refresh every navigator bound to it.
class TgwNavigatorControlNotifier : public TObject {
  GW_CLASS(TgwNavigatorControlNotifier, TObject)

public:
  void AddNavigator(IgwNavigatorOwner* ANavigator);
  void RemoveNavigator(IgwNavigatorOwner* ANavigator);
  // RefreshNavigator of each, in the order they were added.
  void RefreshNavigators();

private:
  std::vector<IgwNavigatorOwner*> FList;
};

// The glyph strip shared by every navigator (12 x 11 cells, cell i for the
// button of index i), made on first use.
TCustomImageList* gwNavigatorImages();
// A new bitmap of the strip the shared images come from.
TBitmap* gwLoadNavigatorButtonsBitmap();

// Frees the shared images when finalised.
TUnit gwNavigatorUnit();
