#pragma once
// Menus: items with captions, shortcuts and OnClick, and popup menus shown
// at a point. The platform draws a popup in a window of its own and runs it
// with the keyboard and the mouse; on the headless screen a test can also
// script the choice.

#include <functional>
#include <memory>
#include <vector>

#include "platform/controls/Controls.h"

class TBitmap;
class TCanvas;
class TCustomImageList;
class TMenu;

using TShortCut = Word;
inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;
inline constexpr TShortCut scNone = 0;

TShortCut ShortCut(Word Key, TShiftState Shift);
void ShortCutToKey(TShortCut ShortCut, Word& Key, TShiftState& Shift);
// "Ctrl+Shift+F5"; "" for none.
String ShortCutToText(TShortCut ShortCut);
// The other way (case-insensitive); 0 when the text is not a shortcut.
TShortCut TextToShortCut(const String& Text);
// The character after the "&" of a caption matches Key (case-insensitive, any script).
bool IsAccel(TKeyChar Key, const String& Caption);
String StripHotkey(const String& Text);

GW_ENUM(TPopupAlignment, paLeft, paRight, paCenter);

// Owner-drawn items (the menu's OwnerDraw): their size, then their drawing.
using TMenuMeasureItemEvent =
    TEvent<void(TObject* Sender, TCanvas* ACanvas, Integer& Width, Integer& Height)>;
using TMenuDrawItemEvent =
    TEvent<void(TObject* Sender, TCanvas* ACanvas, TRect ARect, bool Selected)>;

class TMenuItem : public TComponent {
  GW_CLASS(TMenuItem, TComponent)

public:
  explicit TMenuItem(TComponent* AOwner);
  ~TMenuItem() override;

  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value) { FCaption = Value; }
  bool IsLine() const { return FCaption == "-"; }
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value) { FChecked = Value; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value) { FEnabled = Value; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value) { FVisible = Value; }
  bool Default() const { return FDefault; }
  void SetDefault(bool Value) { FDefault = Value; }
  bool RadioItem() const { return FRadioItem; }
  void SetRadioItem(bool Value) { FRadioItem = Value; }
  Integer GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(Integer Value) { FGroupIndex = Value; }
  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut Value) { FShortCut = Value; }
  const String& Hint() const { return FHint; }
  void SetHint(const String& Value) { FHint = Value; }
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer Value) { FImageIndex = Value; }
  // Drawn when the menu's images give none; created on first use, owned, and
  // assigning copies the pixels.
  TBitmap* Bitmap();
  void SetBitmap(TBitmap* Value);
  bool HasBitmap() const;
  GW_EVENT_PROPERTY(TNotifyEvent, OnClick)
  virtual void Click();
  GW_EVENT_PROPERTY(TMenuMeasureItemEvent, OnMeasureItem)
  GW_EVENT_PROPERTY(TMenuDrawItemEvent, OnDrawItem)

  // --- Sub-items (the item frees them) ----------------------------------------------
  Integer Count() const { return Integer(FItems.size()); }
  TMenuItem* Items(Integer Index) const;
  void Add(TMenuItem* Item);
  void Insert(Integer Index, TMenuItem* Item);
  void Delete(Integer Index);
  void Remove(TMenuItem* Item);
  void Clear();
  Integer IndexOf(const TMenuItem* Item) const;
  TMenuItem* Find(const String& ACaption) const;
  TMenuItem* Parent() const { return FParent; }
  TMenu* Menu() const;

  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

private:
  friend class TMenu;
  String FCaption;
  bool FChecked = false, FEnabled = true, FVisible = true, FDefault = false, FRadioItem = false;
  Integer FGroupIndex = 0;
  TShortCut FShortCut = 0;
  String FHint;
  Integer FImageIndex = -1;
  std::unique_ptr<TBitmap> FBitmap;
  TNotifyEvent FOnClick;
  TMenuMeasureItemEvent FOnMeasureItem;
  TMenuDrawItemEvent FOnDrawItem;
  std::vector<TMenuItem*> FItems;
  TMenuItem* FParent = nullptr;
  TMenu* FMenu = nullptr;
};

class TMenu : public TComponent {
  GW_CLASS(TMenu, TComponent)

public:
  explicit TMenu(TComponent* AOwner);
  ~TMenu() override;
  TMenuItem* Items() const { return FItems.get(); }
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  bool OwnerDraw() const { return FOwnerDraw; }
  void SetOwnerDraw(bool Value) { FOwnerDraw = Value; }
  // Clicks the enabled item whose shortcut the key message gives.
  bool IsShortCut(TWMKey& Message);
  TMenuItem* FindItemByShortCut(TShortCut Value) const;
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  std::unique_ptr<TMenuItem> FItems;
  TCustomImageList* FImages = nullptr;
  bool FOwnerDraw = false;
};

class TPopupMenu : public TMenu {
  GW_CLASS(TPopupMenu, TMenu)

public:
  explicit TPopupMenu(TComponent* AOwner);
  TPopupAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TPopupAlignment Value) { FAlignment = Value; }
  bool AutoPopup() const { return FAutoPopup; }
  void SetAutoPopup(bool Value) { FAutoPopup = Value; }
  TComponent* PopupComponent() const { return FPopupComponent; }
  void SetPopupComponent(TComponent* Value) { FPopupComponent = Value; }
  TPoint PopupPoint() const { return FPopupPoint; }
  GW_EVENT_PROPERTY(TNotifyEvent, OnPopup)
  // Shows the menu at a screen point and returns once it has closed (the
  // chosen item clicked).
  virtual void Popup(Integer X, Integer Y);
  void Notification(TComponent* AComponent, TOperation Operation) override;

protected:
  virtual void DoPopup(TObject* Sender);

private:
  TPopupAlignment FAlignment = paLeft;
  bool FAutoPopup = true;
  TComponent* FPopupComponent = nullptr;
  TPoint FPopupPoint;
  TNotifyEvent FOnPopup;
};

// Scripted choices for popup menus (the headless screen): each Popup takes
// the next one instead of running the menu window. A choice names an item
// by caption (without "&"), tag or index among the visible items, or
// dismisses the menu.
struct TPopupChoice {
  enum TKind { ByCaption, ByTag, ByIndex, Dismiss } Kind = Dismiss;
  String Caption;
  NativeInt Tag = 0;
  Integer Index = -1;
};
void ScriptPopupChoice(const TPopupChoice& Choice);
struct TPopupCall {
  TPopupMenu* Menu;
  TPoint Point;
};
// Every Popup, in order (cleared by ClearPopupCalls).
const std::vector<TPopupCall>& PopupCalls();
void ClearPopupCalls();
struct TMenuLoop;
// The popup menu's run under way, if one runs (null otherwise).
extern TMenuLoop* ActiveMenuLoop;
// True while a popup menu runs (keys and the mouse go to the menu). Asked
// for every message the loop takes: inline.
inline bool PopupMenuActive() {
  return ActiveMenuLoop != nullptr;
}
// The application's message filter: the running menu takes key and mouse
// messages.
bool PopupMenuFilterMessage(const MSG& Msg);
