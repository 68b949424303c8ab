#include "tests/grid/gwGridTestSupport.h"

#include "data/gwDataField.h"
#include "data/gwDataNotices.h"
#include "data/gwDataRelations.h"
#include "data/gwDataStorage.h"
#include "pagecontrol/gwPC.h"
#include "pagecontrol/gwPCPainters.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Forms.h"

GW_DEFINE_CLASS(TTestGridDataController) {}
GW_DEFINE_CLASS(TTestGridController) {}
GW_DEFINE_CLASS(TTestGridPainter) {}
GW_DEFINE_CLASS(TTestGridViewData) {}
GW_DEFINE_CLASS(TTestGridViewInfo) {}
GW_DEFINE_CLASS(TTestGridViewInfoCache) {}
GW_DEFINE_CLASS(TTestGridView) {}
GW_DEFINE_CLASS(TRecordingGrid) {}

namespace {
TTestGridView* TestView(TgwGridViewHandler* Handler) {
  return static_cast<TTestGridView*>(Handler->GridView());
}
} // namespace

void TTestGridController::ControlFocusChanged() {
  TestView(this)->Calls.push_back("ControlFocusChanged");
}

void TTestGridController::FocusView(bool) {
  TestView(this)->Calls.push_back("FocusView");
}

void TTestGridController::UnfocusView() {
  TestView(this)->Calls.push_back("UnfocusView");
}

void TTestGridViewInfo::Calculate() {
  TestView(this)->Calls.push_back("Calculate");
}

void TTestGridViewInfoCache::ResetCachedValues(bool KeepMasterSizes) {
  TestView(this)->Calls.push_back(KeepMasterSizes ? "ResetCache keep" : "ResetCache");
}

TTestGridView::TTestGridView(TComponent* AOwner) : TgwCustomGridView(AOwner) {
  PrepareInstance();
}

TgwCustomGridControllerClass TTestGridView::ControllerClass() const {
  return TTestGridController::StaticClass();
}

TgwCustomDataControllerClass TTestGridView::DataControllerClass() const {
  return TTestGridDataController::StaticClass();
}

TgwCustomGridPainterClass TTestGridView::PainterClass() const {
  return TTestGridPainter::StaticClass();
}

TgwCustomGridViewDataClass TTestGridView::ViewDataClass() const {
  return TTestGridViewData::StaticClass();
}

TgwCustomGridViewInfoCacheClass TTestGridView::ViewInfoCacheClass() const {
  return TTestGridViewInfoCache::StaticClass();
}

TgwCustomGridViewInfoClass TTestGridView::ViewInfoClass() const {
  return TTestGridViewInfo::StaticClass();
}

TObject* TTestGridDataController::GetDetailLinkObject(TgwCustomDataRelation* Relation,
                                                      Integer RecordIndex) {
  return static_cast<TgwGridLevel*>(Relation->Item())->CreateDetailView(Relation, RecordIndex);
}

TTestGridView* gwMakeTestClone(TgwGridLevel* Detail, Integer MasterRecord) {
  TgwCustomDataController* Master = Detail->Parent()->GridView()->DataController();
  if (Master->StoredRecordTotal() <= MasterRecord) Master->SetStoredRecordCount(MasterRecord + 1);
  return static_cast<TTestGridView*>(
      Master->GetDetailLinkObjectOf(MasterRecord, Detail->DataRelation()->IndexInList()));
}

void gwFreeTestClone(TgwGridLevel* Detail, Integer MasterRecord) {
  TgwCustomDataController* Master = Detail->Parent()->GridView()->DataController();
  Master->GetRelations()->ResetDetailInfo(MasterRecord, Detail->DataRelation()->IndexInList());
}

std::string gwDescribeChange(const TgwCustomGridChange* Change) {
  std::string Kind = Change->ClassName();
  for (const char* Prefix : {"TgwGrid", "TTest"})
    if (Kind.starts_with(Prefix)) Kind.erase(0, std::string(Prefix).size());
  if (Kind.ends_with("Change")) Kind.erase(Kind.size() - 6);
  if (Kind == "View") Kind = "Repaint";
  const auto* ViewChange = dynamic_cast<const TgwCustomGridViewChange*>(Change);
  const TgwCustomGridView* View = ViewChange ? ViewChange->View() : nullptr;
  return Kind + " " + (View ? std::string(View->Name()) : std::string("-"));
}

void TRecordingGrid::RunChange(TgwCustomGridChange& Change) {
  if (Records) Performed.push_back(gwDescribeChange(&Change));
  TgwGrid::RunChange(Change);
}

gwGridTest::gwGridTest() {
  Units.Add(gwDataStorageUnit());
  Units.Add(gwPCUnit());
  Units.Add(gwPCPaintersUnit());
  gwAddGridUnits(Units);
}

void gwGridTest::SetUp() {
  gwControlsTestBase::SetUp();
  RegisterClasses({TTestGridView::StaticClass(), TgwGrid::StaticClass(),
                   TRecordingGrid::StaticClass(), TTestPanel::StaticClass()});
  Form = NewForm(100, 100, 400, 300);
  Grid = new TRecordingGrid(Form);
  Grid->SetName("Grid");
  Grid->SetBounds(10, 10, 300, 200);
  Grid->SetParent(Form);
}

void gwGridTest::TearDown() {
  delete Form;
  UnRegisterClasses({TTestPanel::StaticClass(), TRecordingGrid::StaticClass(),
                     TgwGrid::StaticClass(), TTestGridView::StaticClass()});
  gwControlsTestBase::TearDown();
}

TTestGridView* gwGridTest::NewView(const char* Name) {
  auto* View = new TTestGridView(Form);
  View->SetName(Name);
  View->SetParentComponent(Grid);
  return View;
}

TgwGridLevel* gwGridTest::NewLevel(TgwCustomGridView* View, TgwGridLevel* Parent) {
  auto* Level = new TgwGridLevel(Form);
  (Parent ? Parent : Grid->RootLevel())->AddChild(Level);
  Level->SetGridView(View);
  return Level;
}
