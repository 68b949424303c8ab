#pragma once
// The list box: items with objects, single, multiple and extended
// selection, sorting, scrolling, typing search, owner drawing with fixed or
// variable heights (WM_DRAWITEM and WM_MEASUREITEM come back reflected as
// CN_ messages) and the virtual styles whose items come from events.

#include <memory>
#include <vector>

#include "platform/classes/StringLists.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/controls/CustomControls.h"
#include "platform/controls/EditMessages.h"
#include "platform/controls/StdCtrls.h"

GW_ENUM(TListBoxStyle, lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable, lbVirtual,
        lbVirtualOwnerDraw);
GW_ENUM(TOwnerDrawStateItem, odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault,
        odHotLight, odInactive, odNoAccel, odNoFocusRect, odReserved1, odReserved2, odComboBoxEdit);
using TOwnerDrawState = TSet<TOwnerDrawStateItem>;

class TCustomListBox;
using TDrawItemEvent =
    TEvent<void(TWinControl* Control, Integer Index, TRect Rect, TOwnerDrawState State)>;
using TMeasureItemEvent = TEvent<void(TWinControl* Control, Integer Index, Integer& Height)>;
using TLBGetDataEvent = TEvent<void(TWinControl* Control, Integer Index, String& Data)>;
using TLBGetDataObjectEvent =
    TEvent<void(TWinControl* Control, Integer Index, TObject*& DataObject)>;
using TLBFindDataEvent = TEvent<Integer(TWinControl* Control, String FindString)>;

// The items of a list box (of a virtual one: nothing stored, the count only).
class TListBoxStrings : public TStrings {
  GW_CLASS(TListBoxStrings, TStrings)

public:
  explicit TListBoxStrings(TCustomListBox* ListBox) : FListBox(ListBox) {}
  Integer Count() const override;
  Integer Add(const String& S) override;
  Integer AddObject(const String& S, TObject* AObject) override;
  void Insert(Integer Index, const String& S) override;
  void Delete(Integer Index) override;
  void Clear() override;
  Integer IndexOf(const String& S) const override;

protected:
  String Get(Integer Index) const override;
  void Put(Integer Index, const String& S) override;
  TObject* GetObject(Integer Index) const override;
  void PutObject(Integer Index, TObject* AObject) override;

private:
  TCustomListBox* FListBox;
};

class TCustomListBox : public TCustomControl {
  GW_CLASS(TCustomListBox, TCustomControl)

public:
  explicit TCustomListBox(TComponent* AOwner);
  ~TCustomListBox() override;

  TStrings* Items() const { return FItems.get(); }
  void SetItems(TStrings* Value) { FItems->Assign(Value); }
  Integer Count() const;
  // Virtual styles: the number of items the events provide.
  void SetCount(Integer Value);
  void Clear() { FItems->Clear(); }
  Integer ItemIndex() const;
  void SetItemIndex(Integer Value);
  bool Selected(Integer Index) const;
  void SetSelected(Integer Index, bool Value);
  Integer SelCount() const;
  Integer TopIndex() const { return FTopIndex; }
  void SetTopIndex(Integer Value);
  Integer ItemHeight() const { return FItemHeight; }
  void SetItemHeight(Integer Value);
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool Value);
  bool ExtendedSelect() const { return FExtendedSelect; }
  void SetExtendedSelect(bool Value) { FExtendedSelect = Value; }
  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);
  TListBoxStyle Style() const { return FStyle; }
  // Makes the window again; variable items are measured anew.
  void SetStyle(TListBoxStyle Value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  // The platform's own typing search; off when a caller runs its own.
  bool AutoComplete() const { return FAutoComplete; }
  void SetAutoComplete(bool Value) { FAutoComplete = Value; }
  // Milliseconds of pause after which the next typed letter starts a new
  // search instead of extending the last one.
  Cardinal AutoCompleteDelay() const { return FAutoCompleteDelay; }
  void SetAutoCompleteDelay(Cardinal Value) { FAutoCompleteDelay = Value; }
  // The width the items scroll across; the horizontal bar shows while it is
  // wider than the client area.
  Integer ScrollWidth() const { return FScrollWidth; }
  void SetScrollWidth(Integer Value);
  // Tab stops of the item texts, in dialog units; 0 shows tabs as they are.
  Integer TabWidth() const { return FTabWidth; }
  void SetTabWidth(Integer Value);
  // Columns of equal width across the client area, items flowing top to
  // bottom and on into the next column; 0 is the single column.
  Integer Columns() const { return FColumns; }
  void SetColumns(Integer Value);
  TRect ItemRect(Integer Index) const;
  // The item at a client point; -1 past the last one when Existing, else Count.
  Integer ItemAtPos(TPoint Pos, bool Existing) const;
  void SelectAll();
  void ClearSelection();

  GW_EVENT_PROPERTY(TDrawItemEvent, OnDrawItem)
  GW_EVENT_PROPERTY(TMeasureItemEvent, OnMeasureItem)
  GW_EVENT_PROPERTY(TLBGetDataEvent, OnData)
  GW_EVENT_PROPERTY(TLBGetDataObjectEvent, OnDataObject)
  // Virtual styles: the search of LB_FINDSTRING and typing (-1 when not found).
  GW_EVENT_PROPERTY(TLBFindDataEvent, OnDataFind)

  void DefaultHandler(TMessage& Message) override;

protected:
  void CNCommand(TWMCommand& Message);
  void CNDrawItem(TWMDrawItem& Message);
  void CNMeasureItem(TWMMeasureItem& Message);
  void WMEraseBkgnd(TWMEraseBkgnd& Message);
  // Draws one item: the event when set, else the text on the selection colours.
  virtual void DrawItem(Integer Index, TRect Rect, TOwnerDrawState State);
  virtual void MeasureItem(Integer Index, Integer& Height);
  // Room for Count items at once: adding many then moves none of them.
  void ReserveItems(Integer Count);
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void Paint() override;
  void FetchPaintAhead() const override;
  bool PaintsWholeClient() const override;
  bool ClassLeavesPaintingToDefault() const override;

private:
  friend class TListBoxStrings;
  struct TItem {
    String Text;
    TObject* Object = nullptr;
    Integer Height = 0;
    bool Selected = false;
  };
  bool IsVirtual() const { return FStyle == lbVirtual || FStyle == lbVirtualOwnerDraw; }
  bool IsOwnerDrawn() const { return FStyle != lbStandard && FStyle != lbVirtual; }
  // CN_DRAWITEM's work: the item's colours, its drawing and focus.
  void PaintItem(const DRAWITEMSTRUCT& Item);
  // The rare ways of a repaint, kept out of its common path.
  [[gnu::cold]] TRect RareItemRect(Integer Index) const;
  [[gnu::cold]] void SendDrawItem(DRAWITEMSTRUCT& Item);
  [[gnu::cold]] static void UseSelectedColors(TCanvas* C);
  [[gnu::cold]] static void DrawItemFocus(TCanvas* C, const TRect& R);
  [[gnu::cold]] void DrawItemWithTabs(TRect Rect, const String& Text);
  // Whether Paint may draw the items without sending CN_DRAWITEM.
  bool DrawsItemsItself();
  // Whether every row shown is a plain list's own row of text, unselected,
  // unfocused and without tabs: one fill under them all then draws what a
  // fill for each row and one below them do, in fewer calls.
  bool ShowsPlainRows(const TRect& Client, bool Focus);
  void PaintPlainRows(const TRect& Client);
  String ItemText(Integer Index) const;
  Integer HeightOf(Integer Index) const;
  Integer InsertItem(Integer Index, const String& S, TObject* Object);
  void DeleteItem(Integer Index);
  void ResetContent();
  Integer SortedIndex(const String& S) const;
  void Measure(Integer Index);
  void RemeasureAll();
  Integer StandardItemHeight();
  void ScrollHorizontally(Integer X);
  bool SetTabStops(WPARAM Count, const Integer* Stops);
  void DrawTabbedText(TRect Rect, const String& Text);
  static void DrawFilledItemText(TCanvas* C, Integer X, Integer Y, const String& Text);
  Integer VisibleCount() const;
  // The whole rows from First that fit in Height (at least one).
  Integer RowsShownIn(Integer First, Integer Height) const;
  Integer LastTopIndex() const;
  bool IsMultiColumn() const { return FColumns > 0; }
  Integer RowsPerColumn() const;
  Integer VisibleColumns() const;
  Integer ColumnCount() const;
  void FitColumnWidth();
  void ScrollColumns(Integer Column);
  void SetCaret(Integer Index);
  void MakeVisible(Integer Index);
  void UpdateScrollBar();
  // A user's choice: selection by the selection model, then LBN_SELCHANGE.
  void Choose(Integer Index, bool Shift, bool Ctrl);
  void SelectRange(Integer From, Integer To);
  void NotifyParent(WORD Code);
  void TypeSearch(char32_t Char);
  Integer FindString(const String& S, Integer After, bool Exact) const;
  void CheckIndex(Integer Index) const;

  std::unique_ptr<TListBoxStrings> FItems;
  std::vector<TItem> FList;
  Integer FVirtualCount = 0;
  std::vector<bool> FVirtualSelected;
  Integer FCaret = -1;
  Integer FAnchor = -1;
  Integer FTopIndex = 0;
  Integer FScrollWidth = 0;
  Integer FScrollX = 0;
  Integer FTabWidth = 0;
  Integer FColumns = 0;
  Integer FColumnWidth = 1;
  // The window's tab stop spacing in dialog units.
  Integer FTabStop = 32;
  Integer FItemHeight = 16;
  bool FItemHeightSet = false;
  bool FMultiSelect = false;
  bool FExtendedSelect = true;
  bool FSorted = false;
  bool FAutoComplete = true;
  Cardinal FAutoCompleteDelay = 1000;
  TListBoxStyle FStyle = lbStandard;
  TBorderStyle FBorderStyle = bsSingle;
  String FSearch;
  std::int64_t FSearchTime = 0;
  TDrawItemEvent FOnDrawItem;
  TMeasureItemEvent FOnMeasureItem;
  TLBGetDataEvent FOnData;
  TLBGetDataObjectEvent FOnDataObject;
  TLBFindDataEvent FOnDataFind;
};

class TListBox : public TCustomListBox {
  GW_CLASS(TListBox, TCustomListBox)

public:
  using TCustomListBox::TCustomListBox;
};

TUnit ListBoxesUnit();
