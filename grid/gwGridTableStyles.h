#pragma once
// The table view's styles, the style sheet that shares them and a column's
// own styles; the summary items and group links, which tie the data
// controller's summaries to columns and store their column by its stored
// name.

#include "core/gwStyles.h"
#include "data/gwDataSummary.h"
#include "grid/gwGridCustomTableView.h"

class TgwCustomGridTableItem;
class TgwGridColumn;
class TgwGridTableView;

// What a footer, a group row or a customization list asks of a summary item
// beyond its kind and format.
class IgwGridSummaryItem : public virtual IInterface {
  GW_INTERFACE("{0C3E2A57-6D0B-4C57-9E5F-2B6A7B1C8D41}")

public:
  virtual String DisplayText() const = 0;
  virtual bool VisibleForCustomization() const = 0;
};

// The view whose data controller holds Controller's summaries; nil for a
// controller of no view.
TgwCustomGridView* gwGridSummaryOwnerView(TgwCustomDataController* Controller);
// The name a layout stores a summary's column by (its stored object name);
// empty without a column.
String gwGridSummaryColumnStoredName(TObject* Column);
// The item of View stored under Name; nil when none is.
TgwCustomGridTableItem* gwGridItemOfStoredName(TgwCustomGridView* View, const String& Name);

// A footer or group summary of one column.
class TgwGridTableSummaryItem : public TgwDataSummaryItem,
                                public IgwGridSummaryItem,
                                public IgwStoredObject {
  GW_CLASS(TgwGridTableSummaryItem, TgwDataSummaryItem)

public:
  using TgwDataSummaryItem::TgwDataSummaryItem;
  HRESULT QueryInterface(const TGUID& IID, void** Obj) override;
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }
  void Assign(TPersistent* Source) override;

  // A column of another view (or none of this controller) leaves it nil.
  TgwGridColumn* Column() const;
  void SetColumn(TgwGridColumn* Value);
  String DisplayText() const override { return FDisplayText; }
  void SetDisplayText(const String& Value);
  bool VisibleForCustomization() const override { return FVisibleForCustomization; }
  void SetVisibleForCustomization(bool Value);

  // --- IgwStoredObject: the column, by its stored name; named by its
  // place: "FooterSummaryItem" i, "DefaultGroupSummaryItem" i or
  // "SummaryGroup" g "_Item" i ---
  void StoredObjectName(String& AName) override;
  bool ListStoredProperties(TStrings* AList) override;
  void ReadStoredProperty(const String& AName, Variant& AValue) override;
  void ApplyStoredProperty(const String& AName, const Variant& AValue) override;

private:
  void ReportPropertyChange();

  String FDisplayText;
  bool FVisibleForCustomization = true;
};

// A summary group's link to the column it groups by.
class TgwGridTableSummaryGroupItemLink : public TgwDataSummaryGroupItemLink,
                                         public IgwStoredObject {
  GW_CLASS(TgwGridTableSummaryGroupItemLink, TgwDataSummaryGroupItemLink)

public:
  using TgwDataSummaryGroupItemLink::TgwDataSummaryGroupItemLink;
  HRESULT QueryInterface(const TGUID& IID, void** Obj) override;
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }

  TgwGridColumn* Column() const;
  void SetColumn(TgwGridColumn* Value);

  // "SummaryGroup" g "_Link" j.
  void StoredObjectName(String& AName) override;
  bool ListStoredProperties(TStrings* AList) override;
  void ReadStoredProperty(const String& AName, Variant& AValue) override;
  void ApplyStoredProperty(const String& AName, const Variant& AValue) override;

private:
  TgwCustomDataController* DataController() const;
};

// A summary group: stored as "SummaryGroup" g, with no keys of its own (its
// items and links are stored beside it).
class TgwGridTableSummaryGroup : public TgwDataSummaryGroup, public IgwStoredObject {
  GW_CLASS(TgwGridTableSummaryGroup, TgwDataSummaryGroup)

public:
  using TgwDataSummaryGroup::TgwDataSummaryGroup;
  HRESULT QueryInterface(const TGUID& IID, void** Obj) override;
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }

  void StoredObjectName(String& AName) override;
  bool ListStoredProperties(TStrings* /*AList*/) override { return true; }
  void ReadStoredProperty(const String& /*AName*/, Variant& /*AValue*/) override {}
  void ApplyStoredProperty(const String& /*AName*/, const Variant& /*AValue*/) override {}
};

// --- Styles -----------------------------------------------------------------------------------

// The table view's style indexes after the table-like ones (1-7).
constexpr Integer gwGridTableStyleFilterRowInfoText = 8;
constexpr Integer gwGridTableStyleFooter = 9;
constexpr Integer gwGridTableStyleGroup = 10;
constexpr Integer gwGridTableStyleGroupByBox = 11;
constexpr Integer gwGridTableStyleGroupFooterSortedSummary = 12;
constexpr Integer gwGridTableStyleGroupSortedSummary = 13;
constexpr Integer gwGridTableStyleGroupSummary = 14;
constexpr Integer gwGridTableStyleHeader = 15;
constexpr Integer gwGridTableStyleNewItemRowInfoText = 16;
constexpr Integer gwGridTableStyleIndicator = 17;
constexpr Integer gwGridTableStylePreview = 18;

// A footer cell handed to a style lookup: the row whose group footer it is
// (nil for the view's footer), its column, the footer's group level and
// the summary item.
class TgwGridRowFooterCellPos : public TObject {
  GW_CLASS(TgwGridRowFooterCellPos, TObject)

public:
  TgwGridRowFooterCellPos(TgwCustomGridRecord* ARow, TgwGridColumn* AColumn,
                          Integer AFooterGroupLevel, TgwDataSummaryItem* ASummaryItem)
      : Row(ARow), Column(AColumn), FooterGroupLevel(AFooterGroupLevel), SummaryItem(ASummaryItem) {
  }
  TgwCustomGridRecord* Row;
  TgwGridColumn* Column;
  Integer FooterGroupLevel;
  TgwDataSummaryItem* SummaryItem;
};

// A group row's summary handed to a style lookup.
class TgwGridGroupSummaryInfo : public TObject {
  GW_CLASS(TgwGridGroupSummaryInfo, TObject)

public:
  TgwGridGroupSummaryInfo(TgwCustomGridRecord* ARow, TgwDataSummaryItem* ASummaryItem)
      : Row(ARow), SummaryItem(ASummaryItem) {}
  TgwCustomGridRecord* Row;
  TgwDataSummaryItem* SummaryItem;
};

using TgwGridGetFooterStyleExEvent =
    TEvent<void(TgwGridTableView* Sender, TgwCustomGridRecord* ARow, TgwGridColumn* AColumn,
                Integer AFooterGroupLevel, TgwCustomStyle*& AStyle)>;
using TgwGridGetFooterSummaryStyleEvent = TEvent<void(
    TgwGridTableView* AView, TgwCustomGridRecord* ARow, TgwGridColumn* AColumn,
    Integer AFooterGroupLevel, TgwDataSummaryItem* ASummaryItem, TgwCustomStyle*& AStyle)>;
using TgwGridGetGroupStyleEvent =
    TEvent<void(TgwGridTableView* Sender, TgwCustomGridRecord* ARecord, Integer ALevel,
                TgwCustomStyle*& AStyle)>;
using TgwGridGetGroupSummaryStyleEvent =
    TEvent<void(TgwGridTableView* Sender, TgwCustomGridRecord* ARow, TgwGridColumn* AColumn,
                TgwDataSummaryItem* ASummaryItem, TgwCustomStyle*& AStyle)>;
using TgwGridGetHeaderStyleEvent =
    TEvent<void(TgwGridTableView* Sender, TgwGridColumn* AColumn, TgwCustomStyle*& AStyle)>;

// The table view's styles: every part's style, the events that may choose
// another style for one cell, and the look and feel's colours as defaults.
class TgwGridTableViewStyles : public TgwCustomGridTableViewStyles {
  GW_CLASS(TgwGridTableViewStyles, TgwCustomGridTableViewStyles)

public:
  using TgwCustomGridTableViewStyles::TgwCustomGridTableViewStyles;
  void Assign(TPersistent* Source) override;
  void DefaultViewParamsFor(Integer Index, TObject* AData, TgwViewParams& AParams) override;
  // Nil for the styles of a style sheet.
  TgwGridTableView* GridTableView() const;

  // The preview column's cells take the preview's parameters.
  void GetContentParams(TgwCustomGridRecord* ARecord, TObject* AItem,
                        TgwViewParams& AParams) override;
  // Also the column's own content event, and the preview's cells.
  bool ContentVariesByRecord(TgwCustomGridTableItem* AItem) const override;
  // A footer cell: the sorted summary of a group footer, else its column's
  // footer parameters.
  virtual void GetFooterCellParams(TgwCustomGridRecord* ARow, TgwGridColumn* AColumn,
                                   Integer AFooterGroupLevel, TgwDataSummaryItem* ASummaryItem,
                                   TgwViewParams& AParams);
  // The view's footer or a group footer: the three footer events, each
  // seeing the style chosen so far, then Footer.
  virtual void GetFooterParams(TgwCustomGridRecord* ARow, TgwGridColumn* AColumn,
                               Integer AFooterGroupLevel, TgwDataSummaryItem* ASummaryItem,
                               TgwViewParams& AParams);
  // A group row (ALevel when there is no record).
  virtual void GetGroupParams(TgwCustomGridRecord* ARecord, Integer ALevel, TgwViewParams& AParams);
  // A group row's summary cell: the group's sorted summary, its column's
  // group summary, else the view's.
  virtual void GetGroupSummaryCellParams(TgwCustomGridRecord* ARow,
                                         TgwDataSummaryItem* ASummaryItem, TgwViewParams& AParams);
  // A group summary of a record: the selection while the record is drawn
  // selected, else its cell's parameters.
  virtual void GetRecordGroupSummaryParams(TgwCustomGridRecord* ARecord,
                                           TgwDataSummaryItem* ASummaryItem,
                                           TgwViewParams& AParams);
  virtual void GetGroupSummaryParams(TgwCustomGridRecord* ARow, TgwDataSummaryItem* ASummaryItem,
                                     TgwViewParams& AParams);
  virtual void GetHeaderParams(TgwGridColumn* AColumn, TgwViewParams& AParams);
  virtual void GetPreviewParams(TgwCustomGridRecord* ARecord, TgwGridColumn* AColumn,
                                TgwViewParams& AParams);

  TgwCustomStyle* FilterRowInfoText() const {
    return GetStyleAt(gwGridTableStyleFilterRowInfoText);
  }
  void SetFilterRowInfoText(TgwCustomStyle* Value) {
    SetStyleAt(gwGridTableStyleFilterRowInfoText, Value);
  }
  TgwCustomStyle* Footer() const { return GetStyleAt(gwGridTableStyleFooter); }
  void SetFooter(TgwCustomStyle* Value) { SetStyleAt(gwGridTableStyleFooter, Value); }
  TgwCustomStyle* Group() const { return GetStyleAt(gwGridTableStyleGroup); }
  void SetGroup(TgwCustomStyle* Value) { SetStyleAt(gwGridTableStyleGroup, Value); }
  TgwCustomStyle* GroupByBox() const { return GetStyleAt(gwGridTableStyleGroupByBox); }
  void SetGroupByBox(TgwCustomStyle* Value) { SetStyleAt(gwGridTableStyleGroupByBox, Value); }
  TgwCustomStyle* GroupFooterSortedSummary() const {
    return GetStyleAt(gwGridTableStyleGroupFooterSortedSummary);
  }
  void SetGroupFooterSortedSummary(TgwCustomStyle* Value) {
    SetStyleAt(gwGridTableStyleGroupFooterSortedSummary, Value);
  }
  TgwCustomStyle* GroupSortedSummary() const {
    return GetStyleAt(gwGridTableStyleGroupSortedSummary);
  }
  void SetGroupSortedSummary(TgwCustomStyle* Value) {
    SetStyleAt(gwGridTableStyleGroupSortedSummary, Value);
  }
  TgwCustomStyle* GroupSummary() const { return GetStyleAt(gwGridTableStyleGroupSummary); }
  void SetGroupSummary(TgwCustomStyle* Value) { SetStyleAt(gwGridTableStyleGroupSummary, Value); }
  TgwCustomStyle* Header() const { return GetStyleAt(gwGridTableStyleHeader); }
  void SetHeader(TgwCustomStyle* Value) { SetStyleAt(gwGridTableStyleHeader, Value); }
  TgwCustomStyle* Indicator() const { return GetStyleAt(gwGridTableStyleIndicator); }
  void SetIndicator(TgwCustomStyle* Value) { SetStyleAt(gwGridTableStyleIndicator, Value); }
  TgwCustomStyle* NewItemRowInfoText() const {
    return GetStyleAt(gwGridTableStyleNewItemRowInfoText);
  }
  void SetNewItemRowInfoText(TgwCustomStyle* Value) {
    SetStyleAt(gwGridTableStyleNewItemRowInfoText, Value);
  }
  TgwCustomStyle* Preview() const { return GetStyleAt(gwGridTableStylePreview); }
  void SetPreview(TgwCustomStyle* Value) { SetStyleAt(gwGridTableStylePreview, Value); }

  const TgwGridGetCellStyleEvent& OnGetFooterStyle() const { return FOnGetFooterStyle; }
  void SetOnGetFooterStyle(const TgwGridGetCellStyleEvent& Value);
  const TgwGridGetFooterStyleExEvent& OnGetFooterStyleEx() const { return FOnGetFooterStyleEx; }
  void SetOnGetFooterStyleEx(const TgwGridGetFooterStyleExEvent& Value);
  const TgwGridGetFooterSummaryStyleEvent& OnGetFooterSummaryStyle() const {
    return FOnGetFooterSummaryStyle;
  }
  void SetOnGetFooterSummaryStyle(const TgwGridGetFooterSummaryStyleEvent& Value);
  const TgwGridGetGroupStyleEvent& OnGetGroupStyle() const { return FOnGetGroupStyle; }
  void SetOnGetGroupStyle(const TgwGridGetGroupStyleEvent& Value);
  const TgwGridGetGroupSummaryStyleEvent& OnGetGroupSummaryStyle() const {
    return FOnGetGroupSummaryStyle;
  }
  void SetOnGetGroupSummaryStyle(const TgwGridGetGroupSummaryStyleEvent& Value);
  const TgwGridGetHeaderStyleEvent& OnGetHeaderStyle() const { return FOnGetHeaderStyle; }
  void SetOnGetHeaderStyle(const TgwGridGetHeaderStyleEvent& Value);
  const TgwGridGetCellStyleEvent& OnGetPreviewStyle() const { return FOnGetPreviewStyle; }
  void SetOnGetPreviewStyle(const TgwGridGetCellStyleEvent& Value);

private:
  template <class TEventType> void StoreEvent(TEventType& Field, const TEventType& Value);
  TgwDataSummaryItem* SortedSummaryItemOf(TgwCustomGridRecord* ARow) const;

  TgwGridGetCellStyleEvent FOnGetFooterStyle;
  TgwGridGetFooterStyleExEvent FOnGetFooterStyleEx;
  TgwGridGetFooterSummaryStyleEvent FOnGetFooterSummaryStyle;
  TgwGridGetGroupStyleEvent FOnGetGroupStyle;
  TgwGridGetGroupSummaryStyleEvent FOnGetGroupSummaryStyle;
  TgwGridGetHeaderStyleEvent FOnGetHeaderStyle;
  TgwGridGetCellStyleEvent FOnGetPreviewStyle;
  // Resolving a group's sorted summary falls back on the group summary
  // lookup, which must not come back to it.
  bool FResolvingSortedSummary = false;
};

// Table view styles that several views share.
class TgwGridTableViewStyleSheet : public TgwCustomStyleSheet {
  GW_CLASS(TgwGridTableViewStyleSheet, TgwCustomStyleSheet)

public:
  using TgwCustomStyleSheet::TgwCustomStyleSheet;
  TgwGridTableViewStyles* Styles();
  void SetStyles(TgwGridTableViewStyles* Value);
  TgwCustomStylesClass StylesClassOf() const override;
};

// A column's own styles: Content (0), Footer (1), GroupSummary (2) and
// Header (3), whose defaults are the view's lookups for the same cell.
class TgwGridColumnStyles : public TgwCustomGridStyles {
  GW_CLASS(TgwGridColumnStyles, TgwCustomGridStyles)

public:
  using TgwCustomGridStyles::TgwCustomGridStyles;
  void Assign(TPersistent* Source) override;
  void DefaultViewParamsFor(Integer Index, TObject* AData, TgwViewParams& AParams) override;
  TgwCustomGridView* GridView() const override;
  TgwGridColumn* Column() const;

  void GetContentParams(TgwCustomGridRecord* ARecord, TgwViewParams& AParams);
  // The column's footer events, each seeing the style chosen so far, then
  // Footer.
  void GetFooterParams(TgwCustomGridRecord* ARow, Integer AFooterGroupLevel,
                       TgwDataSummaryItem* ASummaryItem, TgwViewParams& AParams);
  void GetGroupSummaryParams(TgwCustomGridRecord* ARecord, TgwDataSummaryItem* ASummaryItem,
                             TgwViewParams& AParams);
  void GetHeaderParams(TgwViewParams& AParams);

  TgwCustomStyle* Content() const { return GetStyleAt(0); }
  void SetContent(TgwCustomStyle* Value) { SetStyleAt(0, Value); }
  TgwCustomStyle* Footer() const { return GetStyleAt(1); }
  void SetFooter(TgwCustomStyle* Value) { SetStyleAt(1, Value); }
  TgwCustomStyle* GroupSummary() const { return GetStyleAt(2); }
  void SetGroupSummary(TgwCustomStyle* Value) { SetStyleAt(2, Value); }
  TgwCustomStyle* Header() const { return GetStyleAt(3); }
  void SetHeader(TgwCustomStyle* Value) { SetStyleAt(3, Value); }

  const TgwGridGetCellStyleEvent& OnGetContentStyle() const { return FOnGetContentStyle; }
  void SetOnGetContentStyle(const TgwGridGetCellStyleEvent& Value);
  const TgwGridGetCellStyleEvent& OnGetFooterStyle() const { return FOnGetFooterStyle; }
  void SetOnGetFooterStyle(const TgwGridGetCellStyleEvent& Value);
  const TgwGridGetFooterStyleExEvent& OnGetFooterStyleEx() const { return FOnGetFooterStyleEx; }
  void SetOnGetFooterStyleEx(const TgwGridGetFooterStyleExEvent& Value);
  const TgwGridGetFooterSummaryStyleEvent& OnGetFooterSummaryStyle() const {
    return FOnGetFooterSummaryStyle;
  }
  void SetOnGetFooterSummaryStyle(const TgwGridGetFooterSummaryStyleEvent& Value);
  const TgwGridGetGroupSummaryStyleEvent& OnGetGroupSummaryStyle() const {
    return FOnGetGroupSummaryStyle;
  }
  void SetOnGetGroupSummaryStyle(const TgwGridGetGroupSummaryStyleEvent& Value);
  const TgwGridGetHeaderStyleEvent& OnGetHeaderStyle() const { return FOnGetHeaderStyle; }
  void SetOnGetHeaderStyle(const TgwGridGetHeaderStyleEvent& Value);

private:
  template <class TEventType> void StoreEvent(TEventType& Field, const TEventType& Value);
  TgwGridTableViewStyles* ViewStyles() const;

  TgwGridGetCellStyleEvent FOnGetContentStyle;
  TgwGridGetCellStyleEvent FOnGetFooterStyle;
  TgwGridGetFooterStyleExEvent FOnGetFooterStyleEx;
  TgwGridGetFooterSummaryStyleEvent FOnGetFooterSummaryStyle;
  TgwGridGetGroupSummaryStyleEvent FOnGetGroupSummaryStyle;
  TgwGridGetHeaderStyleEvent FOnGetHeaderStyle;
};
