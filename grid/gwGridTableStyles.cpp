#include "grid/gwGridTableStyles.h"

#include "core/gwLookAndFeelPainters.h"
#include "core/zbOffice11.h"
#include "data/gwDataController.h"
#include "grid/gwGridCustomTableView.h"
#include "grid/gwGridTableView.h"
#include "platform/classes/StringLists.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Variants.h"

namespace {
const char* const SummaryColumnKey = "Column";

String SummaryGroupStoredName(const TCollectionItem* Group) {
  return "SummaryGroup" + IntToStr(Group->Index());
}
} // namespace

TgwCustomGridView* gwGridSummaryOwnerView(TgwCustomDataController* Controller) {
  IgwGridDataControllerDesign* Design = nullptr;
  if (!Controller || !Supports(Controller, Design)) return nullptr;
  return Design->OwnerView();
}

String gwGridSummaryColumnStoredName(TObject* Column) {
  if (!Column) return String();
  IgwStoredObject* Stored = nullptr;
  if (Supports(Column, Stored)) {
    String Name;
    Stored->StoredObjectName(Name);
    return Name;
  }
  // An item names itself by its ID under a view that has a storage name.
  auto* Item = dynamic_cast<TgwCustomGridTableItem*>(Column);
  if (!Item) return String();
  const bool ByID = Item->GridView() && !Item->GridView()->StorageName().empty();
  return ByID ? IntToStr(Item->ID()) : Item->Name();
}

TgwCustomGridTableItem* gwGridItemOfStoredName(TgwCustomGridView* View, const String& Name) {
  auto* TableView = dynamic_cast<TgwCustomGridTableView*>(View);
  if (!TableView || Name.empty()) return nullptr;
  for (Integer I = 0; I < TableView->ItemCount(); ++I)
    if (gwGridSummaryColumnStoredName(TableView->Items(I)) == Name) return TableView->Items(I);
  return nullptr;
}

// --- Summary items ----------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridTableSummaryItem) {
  using T = TgwGridTableSummaryItem;
  Class.Implements<IgwGridSummaryItem>();
  Class.Implements<IgwStoredObject>();
  Class.Property("Column", &T::Column, &T::SetColumn);
  Class.Property("DisplayText", &T::DisplayText, &T::SetDisplayText);
  Class.Property("Sorted", &T::Sorted, &T::SetSorted).Default(false);
  Class
      .Property("VisibleForCustomization", &T::VisibleForCustomization,
                &T::SetVisibleForCustomization)
      .Default(true);
}

HRESULT TgwGridTableSummaryItem::QueryInterface(const TGUID& IID, void** Obj) {
  return GetInterface(IID, Obj) ? S_OK : E_NOINTERFACE;
}

void TgwGridTableSummaryItem::Assign(TPersistent* Source) {
  TgwDataSummaryItem::Assign(Source);
  if (auto* Other = dynamic_cast<TgwGridTableSummaryItem*>(Source)) {
    SetDisplayText(Other->FDisplayText);
    SetVisibleForCustomization(Other->FVisibleForCustomization);
  }
}

TgwGridColumn* TgwGridTableSummaryItem::Column() const {
  return dynamic_cast<TgwGridColumn*>(GetLinkedItem());
}

void TgwGridTableSummaryItem::SetColumn(TgwGridColumn* Value) {
  SetLinkedItem(Value);
}

void TgwGridTableSummaryItem::SetDisplayText(const String& Value) {
  if (FDisplayText == Value) return;
  FDisplayText = Value;
  ReportPropertyChange();
}

void TgwGridTableSummaryItem::SetVisibleForCustomization(bool Value) {
  if (FVisibleForCustomization == Value) return;
  FVisibleForCustomization = Value;
  ReportPropertyChange();
}

void TgwGridTableSummaryItem::ReportPropertyChange() {
  if (TgwCustomGridView* View = gwGridSummaryOwnerView(DataController()))
    View->NotifyChanged(gckProperty);
}

void TgwGridTableSummaryItem::StoredObjectName(String& AName) {
  AName.clear();
  TgwDataSummary* Summary = DataController() ? DataController()->Summary() : nullptr;
  if (!Summary) return;
  const String Index = IntToStr(this->Index());
  if (Collection() == Summary->FooterSummaryItems())
    AName = "FooterSummaryItem" + Index;
  else if (Collection() == Summary->DefaultGroupSummaryItems())
    AName = "DefaultGroupSummaryItem" + Index;
  else if (auto* Group = dynamic_cast<TgwDataSummaryGroup*>(
               static_cast<TgwDataSummaryItems*>(Collection())->GetOwner()))
    AName = SummaryGroupStoredName(Group) + "_Item" + Index;
}

bool TgwGridTableSummaryItem::ListStoredProperties(TStrings* AList) {
  AList->Add(SummaryColumnKey);
  return false;
}

void TgwGridTableSummaryItem::ReadStoredProperty(const String& AName, Variant& AValue) {
  if (AName == SummaryColumnKey) AValue = gwGridSummaryColumnStoredName(GetLinkedItem());
}

void TgwGridTableSummaryItem::ApplyStoredProperty(const String& AName, const Variant& AValue) {
  if (AName != SummaryColumnKey) return;
  SetLinkedItem(gwGridItemOfStoredName(gwGridSummaryOwnerView(DataController()), VarToStr(AValue)));
}

// --- Summary group links ----------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridTableSummaryGroupItemLink) {
  using T = TgwGridTableSummaryGroupItemLink;
  Class.Implements<IgwStoredObject>();
  Class.Property("Column", &T::Column, &T::SetColumn);
}

HRESULT TgwGridTableSummaryGroupItemLink::QueryInterface(const TGUID& IID, void** Obj) {
  return GetInterface(IID, Obj) ? S_OK : E_NOINTERFACE;
}

TgwCustomDataController* TgwGridTableSummaryGroupItemLink::DataController() const {
  auto* Links = dynamic_cast<TgwDataSummaryGroupItemLinks*>(Collection());
  return Links ? Links->Group()->Groups()->Summary()->DataController() : nullptr;
}

TgwGridColumn* TgwGridTableSummaryGroupItemLink::Column() const {
  return dynamic_cast<TgwGridColumn*>(GetLinkedItem());
}

void TgwGridTableSummaryGroupItemLink::SetColumn(TgwGridColumn* Value) {
  SetLinkedItem(Value);
}

void TgwGridTableSummaryGroupItemLink::StoredObjectName(String& AName) {
  auto* Links = dynamic_cast<TgwDataSummaryGroupItemLinks*>(Collection());
  AName = Links ? SummaryGroupStoredName(Links->Group()) + "_Link" + IntToStr(Index()) : String();
}

bool TgwGridTableSummaryGroupItemLink::ListStoredProperties(TStrings* AList) {
  AList->Add(SummaryColumnKey);
  return true;
}

void TgwGridTableSummaryGroupItemLink::ReadStoredProperty(const String& AName, Variant& AValue) {
  if (AName == SummaryColumnKey) AValue = gwGridSummaryColumnStoredName(GetLinkedItem());
}

void TgwGridTableSummaryGroupItemLink::ApplyStoredProperty(const String& AName,
                                                           const Variant& AValue) {
  if (AName != SummaryColumnKey) return;
  SetLinkedItem(gwGridItemOfStoredName(gwGridSummaryOwnerView(DataController()), VarToStr(AValue)));
}

// --- Summary groups ---------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridTableSummaryGroup) {
  Class.Implements<IgwStoredObject>();
}

HRESULT TgwGridTableSummaryGroup::QueryInterface(const TGUID& IID, void** Obj) {
  return GetInterface(IID, Obj) ? S_OK : E_NOINTERFACE;
}

void TgwGridTableSummaryGroup::StoredObjectName(String& AName) {
  AName = SummaryGroupStoredName(this);
}

// --- View styles ------------------------------------------------------------------------------

namespace {

TgwLookAndFeelPainterClass TableStylesPainter(const TgwCustomGridView* View) {
  return View ? View->LookAndFeelPainter() : gwPainterClass<TgwStandardLookAndFeelPainter>();
}

// The Office 2003 scheme's group row colours (clBtnFace and clBtnShadow in
// the classic scheme).
TColor Office11GroupRowColor() {
  return zbOffice11Colors[61];
}
TColor Office11GroupRowTextColor() {
  return zbOffice11Colors[63];
}

} // namespace

GW_DEFINE_CLASS(TgwGridRowFooterCellPos) {}
GW_DEFINE_CLASS(TgwGridGroupSummaryInfo) {}

GW_DEFINE_CLASS(TgwGridTableViewStyles) {
  using T = TgwGridTableViewStyles;
  Class.Property("FilterRowInfoText", &T::FilterRowInfoText, &T::SetFilterRowInfoText);
  Class.Property("Footer", &T::Footer, &T::SetFooter);
  Class.Property("Group", &T::Group, &T::SetGroup);
  Class.Property("GroupByBox", &T::GroupByBox, &T::SetGroupByBox);
  Class.Property("GroupFooterSortedSummary", &T::GroupFooterSortedSummary,
                 &T::SetGroupFooterSortedSummary);
  Class.Property("GroupSortedSummary", &T::GroupSortedSummary, &T::SetGroupSortedSummary);
  Class.Property("GroupSummary", &T::GroupSummary, &T::SetGroupSummary);
  Class.Property("Header", &T::Header, &T::SetHeader);
  Class.Property("Indicator", &T::Indicator, &T::SetIndicator);
  Class.Property("NewItemRowInfoText", &T::NewItemRowInfoText, &T::SetNewItemRowInfoText);
  Class.Property("Preview", &T::Preview, &T::SetPreview);
  Class.Property("OnGetFooterStyle", &T::OnGetFooterStyle, &T::SetOnGetFooterStyle);
  Class.Property("OnGetFooterStyleEx", &T::OnGetFooterStyleEx, &T::SetOnGetFooterStyleEx);
  Class.Property("OnGetFooterSummaryStyle", &T::OnGetFooterSummaryStyle,
                 &T::SetOnGetFooterSummaryStyle);
  Class.Property("OnGetGroupStyle", &T::OnGetGroupStyle, &T::SetOnGetGroupStyle);
  Class.Property("OnGetGroupSummaryStyle", &T::OnGetGroupSummaryStyle,
                 &T::SetOnGetGroupSummaryStyle);
  Class.Property("OnGetHeaderStyle", &T::OnGetHeaderStyle, &T::SetOnGetHeaderStyle);
  Class.Property("OnGetPreviewStyle", &T::OnGetPreviewStyle, &T::SetOnGetPreviewStyle);
}

TgwGridTableView* TgwGridTableViewStyles::GridTableView() const {
  return AsOrNil<TgwGridTableView>(GridView());
}

void TgwGridTableViewStyles::Assign(TPersistent* Source) {
  TgwCustomGridTableViewStyles::Assign(Source);
  auto* Other = dynamic_cast<TgwGridTableViewStyles*>(Source);
  if (!Other) return;
  for (Integer Index = gwGridTableStyleFilterRowInfoText; Index <= gwGridTableStyleHeader; ++Index)
    SetStyleAt(Index, Other->GetStyleAt(Index));
  for (Integer Index :
       {gwGridTableStyleIndicator, gwGridTableStyleNewItemRowInfoText, gwGridTableStylePreview})
    SetStyleAt(Index, Other->GetStyleAt(Index));
  SetOnGetFooterStyle(Other->FOnGetFooterStyle);
  SetOnGetFooterStyleEx(Other->FOnGetFooterStyleEx);
  SetOnGetFooterSummaryStyle(Other->FOnGetFooterSummaryStyle);
  SetOnGetGroupStyle(Other->FOnGetGroupStyle);
  SetOnGetGroupSummaryStyle(Other->FOnGetGroupSummaryStyle);
  SetOnGetHeaderStyle(Other->FOnGetHeaderStyle);
  SetOnGetPreviewStyle(Other->FOnGetPreviewStyle);
}

template <class TEventType>
void TgwGridTableViewStyles::StoreEvent(TEventType& Field, const TEventType& Value) {
  if (Field == Value) return;
  Field = Value;
  if (GridView()) GridView()->NotifyChanged(gckProperty);
}

void TgwGridTableViewStyles::SetOnGetFooterStyle(const TgwGridGetCellStyleEvent& Value) {
  StoreEvent(FOnGetFooterStyle, Value);
}
void TgwGridTableViewStyles::SetOnGetFooterStyleEx(const TgwGridGetFooterStyleExEvent& Value) {
  StoreEvent(FOnGetFooterStyleEx, Value);
}
void TgwGridTableViewStyles::SetOnGetFooterSummaryStyle(
    const TgwGridGetFooterSummaryStyleEvent& Value) {
  StoreEvent(FOnGetFooterSummaryStyle, Value);
}
void TgwGridTableViewStyles::SetOnGetGroupStyle(const TgwGridGetGroupStyleEvent& Value) {
  StoreEvent(FOnGetGroupStyle, Value);
}
void TgwGridTableViewStyles::SetOnGetGroupSummaryStyle(
    const TgwGridGetGroupSummaryStyleEvent& Value) {
  StoreEvent(FOnGetGroupSummaryStyle, Value);
}
void TgwGridTableViewStyles::SetOnGetHeaderStyle(const TgwGridGetHeaderStyleEvent& Value) {
  StoreEvent(FOnGetHeaderStyle, Value);
}
void TgwGridTableViewStyles::SetOnGetPreviewStyle(const TgwGridGetCellStyleEvent& Value) {
  StoreEvent(FOnGetPreviewStyle, Value);
}

void TgwGridTableViewStyles::DefaultViewParamsFor(Integer Index, TObject* AData,
                                                  TgwViewParams& AParams) {
  TgwCustomGridTableViewStyles::DefaultViewParamsFor(Index, AData, AParams);
  if (Index < gwGridTableStyleFilterRowInfoText) return;
  TgwGridTableView* View = GridTableView();
  const TgwLookAndFeelPainterClass Painter = TableStylesPainter(View);
  auto* Record = AsOrNil<TgwCustomGridRecord>(AData);
  switch (Index) {
  case gwGridTableStyleFilterRowInfoText:
  case gwGridTableStyleNewItemRowInfoText:
    TgwCustomGridTableViewStyles::GetContentParams(Record, nullptr, AParams);
    AParams.TextColor = clGrayText;
    return;
  case gwGridTableStyleFooter:
    AParams.Color = Painter->FooterColor();
    AParams.TextColor = Painter->FooterTextColor();
    return;
  case gwGridTableStyleGroup:
    TgwCustomGridTableViewStyles::GetContentParams(Record, nullptr, AParams);
    if (!View || View->OptionsView()->GroupRowStyle() == grsStandard) {
      AParams.Color = Painter->GroupRowColor();
      AParams.TextColor = Painter->GroupRowTextColor();
    } else if (Record) {
      AParams.Color = clWindow;
      AParams.TextColor = Office11GroupRowTextColor();
    } else {
      AParams.Color = Office11GroupRowColor();
    }
    return;
  case gwGridTableStyleGroupByBox:
    AParams.Color = Painter->GroupByBoxColor();
    AParams.TextColor = Painter->GroupByBoxTextColor();
    return;
  case gwGridTableStyleGroupFooterSortedSummary:
    if (auto* Pos = AsOrNil<TgwGridRowFooterCellPos>(AData); Pos && Pos->Column)
      Pos->Column->Styles()->GetFooterParams(Pos->Row, Pos->FooterGroupLevel, Pos->SummaryItem,
                                             AParams);
    else
      GetFooterParams(nullptr, nullptr, -1, nullptr, AParams);
    return;
  case gwGridTableStyleGroupSortedSummary:
    if (auto* Info = AsOrNil<TgwGridGroupSummaryInfo>(AData))
      GetGroupSummaryParams(Info->Row, Info->SummaryItem, AParams);
    return;
  case gwGridTableStyleGroupSummary: {
    auto* Info = AsOrNil<TgwGridGroupSummaryInfo>(AData);
    GetGroupParams(Info ? Info->Row : Record, -1, AParams);
    return;
  }
  case gwGridTableStylePreview:
    TgwCustomGridTableViewStyles::GetContentParams(
        Record, View ? View->Preview()->Column() : nullptr, AParams);
    AParams.TextColor = Painter->PreviewTextColor();
    return;
  default:
    AParams.Color = Painter->HeaderColor();
    AParams.TextColor = Painter->HeaderTextColor();
    return;
  }
}

void TgwGridTableViewStyles::GetContentParams(TgwCustomGridRecord* ARecord, TObject* AItem,
                                              TgwViewParams& AParams) {
  TgwGridTableView* View = GridTableView();
  auto* Column = AsOrNil<TgwGridColumn>(AItem);
  if (Column && View && Column == View->Preview()->Column()) {
    GetPreviewParams(ARecord, Column, AParams);
    return;
  }
  if (Column) {
    Column->Styles()->GetContentParams(ARecord, AParams);
    return;
  }
  TgwCustomGridTableViewStyles::GetContentParams(ARecord, AItem, AParams);
}

bool TgwGridTableViewStyles::ContentVariesByRecord(TgwCustomGridTableItem* AItem) const {
  if (TgwCustomGridTableViewStyles::ContentVariesByRecord(AItem)) return true;
  auto* Column = AsOrNil<TgwGridColumn>(AItem);
  TgwGridTableView* View = GridTableView();
  return Column && ((View && Column == View->Preview()->Column()) ||
                    Column->Styles()->OnGetContentStyle().Assigned());
}

void TgwGridTableViewStyles::GetFooterCellParams(TgwCustomGridRecord* ARow, TgwGridColumn* AColumn,
                                                 Integer AFooterGroupLevel,
                                                 TgwDataSummaryItem* ASummaryItem,
                                                 TgwViewParams& AParams) {
  if (AFooterGroupLevel >= 0 && ASummaryItem && ASummaryItem->Sorted()) {
    TgwGridRowFooterCellPos Pos(ARow, AColumn, AFooterGroupLevel, ASummaryItem);
    ResolveViewParams(gwGridTableStyleGroupFooterSortedSummary, &Pos, nullptr, AParams);
  } else if (AColumn) {
    AColumn->Styles()->GetFooterParams(ARow, AFooterGroupLevel, ASummaryItem, AParams);
  } else {
    GetFooterParams(ARow, nullptr, AFooterGroupLevel, ASummaryItem, AParams);
  }
}

void TgwGridTableViewStyles::GetFooterParams(TgwCustomGridRecord* ARow, TgwGridColumn* AColumn,
                                             Integer AFooterGroupLevel,
                                             TgwDataSummaryItem* ASummaryItem,
                                             TgwViewParams& AParams) {
  TgwCustomStyle* Style = nullptr;
  if (FOnGetFooterStyle.Assigned()) FOnGetFooterStyle(GridView(), ARow, AColumn, Style);
  if (FOnGetFooterStyleEx.Assigned())
    FOnGetFooterStyleEx(GridTableView(), ARow, AColumn, AFooterGroupLevel, Style);
  if (ASummaryItem && FOnGetFooterSummaryStyle.Assigned())
    FOnGetFooterSummaryStyle(GridTableView(), ARow, AColumn, AFooterGroupLevel, ASummaryItem,
                             Style);
  TgwGridRowFooterCellPos Pos(ARow, AColumn, AFooterGroupLevel, ASummaryItem);
  ResolveViewParams(gwGridTableStyleFooter, &Pos, Style, AParams);
}

void TgwGridTableViewStyles::GetGroupParams(TgwCustomGridRecord* ARecord, Integer ALevel,
                                            TgwViewParams& AParams) {
  TgwCustomStyle* Style = nullptr;
  if (FOnGetGroupStyle.Assigned())
    FOnGetGroupStyle(GridTableView(), ARecord, ARecord ? ARecord->Level() : ALevel, Style);
  ResolveViewParams(gwGridTableStyleGroup, ARecord, Style, AParams);
}

TgwDataSummaryItem* TgwGridTableViewStyles::SortedSummaryItemOf(TgwCustomGridRecord* ARow) const {
  TgwCustomGridView* View = GridView();
  if (!View || !ARow) return nullptr;
  TgwDataSummaryItems* Items = View->DataController()->Summary()->GroupItemsOfLevel(ARow->Level());
  return Items ? Items->SortingSummaryItem() : nullptr;
}

void TgwGridTableViewStyles::GetGroupSummaryCellParams(TgwCustomGridRecord* ARow,
                                                       TgwDataSummaryItem* ASummaryItem,
                                                       TgwViewParams& AParams) {
  if (!FResolvingSortedSummary && ASummaryItem && ASummaryItem == SortedSummaryItemOf(ARow)) {
    FResolvingSortedSummary = true;
    TgwGridGroupSummaryInfo Info(ARow, ASummaryItem);
    TryFinally(
        [&] { ResolveViewParams(gwGridTableStyleGroupSortedSummary, &Info, nullptr, AParams); },
        [&] { FResolvingSortedSummary = false; });
    return;
  }
  auto* Column =
      ASummaryItem ? dynamic_cast<TgwGridColumn*>(ASummaryItem->GetLinkedItem()) : nullptr;
  if (Column)
    Column->Styles()->GetGroupSummaryParams(ARow, ASummaryItem, AParams);
  else
    GetGroupSummaryParams(ARow, ASummaryItem, AParams);
}

void TgwGridTableViewStyles::GetRecordGroupSummaryParams(TgwCustomGridRecord* ARecord,
                                                         TgwDataSummaryItem* ASummaryItem,
                                                         TgwViewParams& AParams) {
  TgwGridTableView* View = GridTableView();
  if (View && View->DrawsCellSelected(ARecord, nullptr, nullptr)) {
    GetDataCellParams(ARecord, nullptr, AParams, false, nullptr);
    return;
  }
  GetGroupSummaryCellParams(ARecord, ASummaryItem, AParams);
}

void TgwGridTableViewStyles::GetGroupSummaryParams(TgwCustomGridRecord* ARow,
                                                   TgwDataSummaryItem* ASummaryItem,
                                                   TgwViewParams& AParams) {
  TgwCustomStyle* Style = nullptr;
  if (FOnGetGroupSummaryStyle.Assigned()) {
    auto* Column =
        ASummaryItem ? dynamic_cast<TgwGridColumn*>(ASummaryItem->GetLinkedItem()) : nullptr;
    FOnGetGroupSummaryStyle(GridTableView(), ARow, Column, ASummaryItem, Style);
  }
  TgwGridGroupSummaryInfo Info(ARow, ASummaryItem);
  ResolveViewParams(gwGridTableStyleGroupSummary, &Info, Style, AParams);
}

void TgwGridTableViewStyles::GetHeaderParams(TgwGridColumn* AColumn, TgwViewParams& AParams) {
  TgwCustomStyle* Style = nullptr;
  if (FOnGetHeaderStyle.Assigned()) FOnGetHeaderStyle(GridTableView(), AColumn, Style);
  ResolveViewParams(gwGridTableStyleHeader, AColumn, Style, AParams);
}

void TgwGridTableViewStyles::GetPreviewParams(TgwCustomGridRecord* ARecord, TgwGridColumn* AColumn,
                                              TgwViewParams& AParams) {
  TgwCustomStyle* Style = nullptr;
  if (ARecord && FOnGetPreviewStyle.Assigned())
    FOnGetPreviewStyle(GridView(), ARecord, AColumn, Style);
  ResolveViewParams(gwGridTableStylePreview, ARecord, Style, AParams);
}

GW_DEFINE_CLASS(TgwGridTableViewStyleSheet) {
  using T = TgwGridTableViewStyleSheet;
  Class.Property("Styles", &T::Styles, &T::SetStyles);
}

TgwGridTableViewStyles* TgwGridTableViewStyleSheet::Styles() {
  return static_cast<TgwGridTableViewStyles*>(TgwCustomStyleSheet::Styles());
}

void TgwGridTableViewStyleSheet::SetStyles(TgwGridTableViewStyles* Value) {
  Styles()->Assign(Value);
}

TgwCustomStylesClass TgwGridTableViewStyleSheet::StylesClassOf() const {
  return TgwGridTableViewStyles::StaticClass();
}

// --- Column styles ----------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridColumnStyles) {
  using T = TgwGridColumnStyles;
  Class.Property("Content", &T::Content, &T::SetContent);
  Class.Property("Footer", &T::Footer, &T::SetFooter);
  Class.Property("GroupSummary", &T::GroupSummary, &T::SetGroupSummary);
  Class.Property("Header", &T::Header, &T::SetHeader);
  Class.Property("OnGetContentStyle", &T::OnGetContentStyle, &T::SetOnGetContentStyle);
  Class.Property("OnGetFooterStyle", &T::OnGetFooterStyle, &T::SetOnGetFooterStyle);
  Class.Property("OnGetFooterStyleEx", &T::OnGetFooterStyleEx, &T::SetOnGetFooterStyleEx);
  Class.Property("OnGetFooterSummaryStyle", &T::OnGetFooterSummaryStyle,
                 &T::SetOnGetFooterSummaryStyle);
  Class.Property("OnGetGroupSummaryStyle", &T::OnGetGroupSummaryStyle,
                 &T::SetOnGetGroupSummaryStyle);
  Class.Property("OnGetHeaderStyle", &T::OnGetHeaderStyle, &T::SetOnGetHeaderStyle);
}

TgwGridColumn* TgwGridColumnStyles::Column() const {
  return AsOrNil<TgwGridColumn>(Owner());
}

TgwCustomGridView* TgwGridColumnStyles::GridView() const {
  TgwGridColumn* Owning = Column();
  return Owning ? Owning->GridView() : nullptr;
}

TgwGridTableViewStyles* TgwGridColumnStyles::ViewStyles() const {
  TgwCustomGridView* View = GridView();
  return View ? AsOrNil<TgwGridTableViewStyles>(View->Styles()) : nullptr;
}

void TgwGridColumnStyles::Assign(TPersistent* Source) {
  TgwCustomGridStyles::Assign(Source);
  auto* Other = dynamic_cast<TgwGridColumnStyles*>(Source);
  if (!Other) return;
  for (Integer Index = 0; Index <= 3; ++Index)
    SetStyleAt(Index, Other->GetStyleAt(Index));
  SetOnGetContentStyle(Other->FOnGetContentStyle);
  SetOnGetFooterStyle(Other->FOnGetFooterStyle);
  SetOnGetFooterStyleEx(Other->FOnGetFooterStyleEx);
  SetOnGetFooterSummaryStyle(Other->FOnGetFooterSummaryStyle);
  SetOnGetGroupSummaryStyle(Other->FOnGetGroupSummaryStyle);
  SetOnGetHeaderStyle(Other->FOnGetHeaderStyle);
}

template <class TEventType>
void TgwGridColumnStyles::StoreEvent(TEventType& Field, const TEventType& Value) {
  if (Field == Value) return;
  Field = Value;
  if (TgwGridColumn* Owning = Column()) Owning->ReportChange(gckProperty);
}

void TgwGridColumnStyles::SetOnGetContentStyle(const TgwGridGetCellStyleEvent& Value) {
  StoreEvent(FOnGetContentStyle, Value);
}
void TgwGridColumnStyles::SetOnGetFooterStyle(const TgwGridGetCellStyleEvent& Value) {
  StoreEvent(FOnGetFooterStyle, Value);
}
void TgwGridColumnStyles::SetOnGetFooterStyleEx(const TgwGridGetFooterStyleExEvent& Value) {
  StoreEvent(FOnGetFooterStyleEx, Value);
}
void TgwGridColumnStyles::SetOnGetFooterSummaryStyle(
    const TgwGridGetFooterSummaryStyleEvent& Value) {
  StoreEvent(FOnGetFooterSummaryStyle, Value);
}
void TgwGridColumnStyles::SetOnGetGroupSummaryStyle(const TgwGridGetGroupSummaryStyleEvent& Value) {
  StoreEvent(FOnGetGroupSummaryStyle, Value);
}
void TgwGridColumnStyles::SetOnGetHeaderStyle(const TgwGridGetHeaderStyleEvent& Value) {
  StoreEvent(FOnGetHeaderStyle, Value);
}

void TgwGridColumnStyles::DefaultViewParamsFor(Integer Index, TObject* AData,
                                               TgwViewParams& AParams) {
  TgwCustomGridStyles::DefaultViewParamsFor(Index, AData, AParams);
  TgwGridTableViewStyles* View = ViewStyles();
  if (!View) return;
  switch (Index) {
  case 0:
    View->TgwCustomGridTableViewStyles::GetContentParams(AsOrNil<TgwCustomGridRecord>(AData),
                                                         Column(), AParams);
    return;
  case 1:
    if (auto* Pos = AsOrNil<TgwGridRowFooterCellPos>(AData))
      View->GetFooterParams(Pos->Row, Column(), Pos->FooterGroupLevel, Pos->SummaryItem, AParams);
    return;
  case 2:
    if (auto* Info = AsOrNil<TgwGridGroupSummaryInfo>(AData))
      View->GetGroupSummaryParams(Info->Row, Info->SummaryItem, AParams);
    return;
  default:
    View->GetHeaderParams(Column(), AParams);
    return;
  }
}

void TgwGridColumnStyles::GetContentParams(TgwCustomGridRecord* ARecord, TgwViewParams& AParams) {
  TgwCustomStyle* Style = nullptr;
  if (ARecord && FOnGetContentStyle.Assigned())
    FOnGetContentStyle(GridView(), ARecord, Column(), Style);
  ResolveViewParams(0, ARecord, Style, AParams);
}

void TgwGridColumnStyles::GetFooterParams(TgwCustomGridRecord* ARow, Integer AFooterGroupLevel,
                                          TgwDataSummaryItem* ASummaryItem,
                                          TgwViewParams& AParams) {
  auto* View = dynamic_cast<TgwGridTableView*>(GridView());
  TgwCustomStyle* Style = nullptr;
  if (FOnGetFooterStyle.Assigned()) FOnGetFooterStyle(View, ARow, Column(), Style);
  if (FOnGetFooterStyleEx.Assigned())
    FOnGetFooterStyleEx(View, ARow, Column(), AFooterGroupLevel, Style);
  if (ASummaryItem && FOnGetFooterSummaryStyle.Assigned())
    FOnGetFooterSummaryStyle(View, ARow, Column(), AFooterGroupLevel, ASummaryItem, Style);
  TgwGridRowFooterCellPos Pos(ARow, Column(), AFooterGroupLevel, ASummaryItem);
  ResolveViewParams(1, &Pos, Style, AParams);
}

void TgwGridColumnStyles::GetGroupSummaryParams(TgwCustomGridRecord* ARecord,
                                                TgwDataSummaryItem* ASummaryItem,
                                                TgwViewParams& AParams) {
  TgwCustomStyle* Style = nullptr;
  if (ARecord && FOnGetGroupSummaryStyle.Assigned())
    FOnGetGroupSummaryStyle(dynamic_cast<TgwGridTableView*>(GridView()), ARecord, Column(),
                            ASummaryItem, Style);
  TgwGridGroupSummaryInfo Info(ARecord, ASummaryItem);
  ResolveViewParams(2, &Info, Style, AParams);
}

void TgwGridColumnStyles::GetHeaderParams(TgwViewParams& AParams) {
  TgwCustomStyle* Style = nullptr;
  if (FOnGetHeaderStyle.Assigned())
    FOnGetHeaderStyle(dynamic_cast<TgwGridTableView*>(GridView()), Column(), Style);
  ResolveViewParams(3, nullptr, Style, AParams);
}
