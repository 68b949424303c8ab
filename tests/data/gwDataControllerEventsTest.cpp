// The controllers' events as a form description binds them, the settings it
// stores, and the listener lists they tell while listeners remove and free
// one another.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/gwCustomDataSource.h"
#include "data/gwDBDataFilter.h"
#include "gwDBDataTestSupport.h"
#include "gwDataControllerFixture.h"
#include "platform/classes/Components.h"
#include "platform/classes/FormText.h"
#include "platform/classes/TypInfo.h"

namespace {

// A controller that publishes its events, filter and summary as the views'
// controllers do.
class TPublishingController : public TgwDataController {
  GW_CLASS(TPublishingController, TgwDataController)

public:
  using TgwDataController::TgwDataController;
  TObject* GetItemObject(Integer) const override { return nullptr; }
};

// A view that owns its controller, as a grid view does, and handles its events.
class TEventsView : public TComponent {
  GW_CLASS(TEventsView, TComponent)

public:
  explicit TEventsView(TComponent* AOwner)
      : TComponent(AOwner), FController(std::make_unique<TPublishingController>(this)) {}
  TPublishingController* DataController() const { return FController.get(); }

  void Notified(TgwCustomDataController*) {}
  void RecordTold(TgwCustomDataController*, Integer) {}
  void Asked(TgwCustomDataController*, Integer, bool&) {}
  void Compared(TgwCustomDataController*, Integer, Integer, Integer, const Variant&, const Variant&,
                Integer&) {}
  void RecordChanged(TgwCustomDataController*, Integer, Integer) {}
  void Changed(TObject*) { ++ChangedCalls; }
  void ValueListWanted(TgwFilterCriteria*, Integer, TgwDataFilterValueList*) {}
  void Summarised(TgwDataSummary*) {}

  Integer ChangedCalls = 0;

private:
  std::unique_ptr<TPublishingController> FController;
};

// The dataset-bound side: the controller's key event and its filter's events.
class TPublishingDBController : public TTestDBController {
  GW_CLASS(TPublishingDBController, TgwDBDataController)

public:
  using TTestDBController::TTestDBController;
};

class TDBEventsView : public TComponent {
  GW_CLASS(TDBEventsView, TComponent)

public:
  explicit TDBEventsView(TComponent* AOwner)
      : TComponent(AOwner), FController(std::make_unique<TPublishingDBController>(this)) {}
  TPublishingDBController* DataController() const { return FController.get(); }
  TgwDBDataFilterCriteria* DBFilter() const { return FController->DBFilter(); }

  void HasChildrenAsked(TgwDBDataController*, Integer, Integer, const String&, const Variant&,
                        bool&) {}
  void BeforeFilterChange(TgwDBDataFilterCriteria*, TDataSet*, const String&) {}
  void FilterValueText(TgwDBDataFilterCriteria*, const Variant&, String&) {}

private:
  std::unique_ptr<TPublishingDBController> FController;
};

} // namespace

#define GW_PUBLISH_EVENT(C, Name) Class.Property(#Name, &C::Name, &C::Set##Name)
GW_DEFINE_CLASS(TPublishingController) {
  GW_PUBLISH_EVENT(TPublishingController, OnAfterCancel);
  GW_PUBLISH_EVENT(TPublishingController, OnAfterDelete);
  GW_PUBLISH_EVENT(TPublishingController, OnAfterInsert);
  GW_PUBLISH_EVENT(TPublishingController, OnAfterPost);
  GW_PUBLISH_EVENT(TPublishingController, OnBeforeCancel);
  GW_PUBLISH_EVENT(TPublishingController, OnBeforeDelete);
  GW_PUBLISH_EVENT(TPublishingController, OnBeforeInsert);
  GW_PUBLISH_EVENT(TPublishingController, OnBeforePost);
  GW_PUBLISH_EVENT(TPublishingController, OnFilterRecord);
  GW_PUBLISH_EVENT(TPublishingController, OnNewRecord);
  GW_PUBLISH_EVENT(TPublishingController, OnCompare);
  GW_PUBLISH_EVENT(TPublishingController, OnDataChanged);
  GW_PUBLISH_EVENT(TPublishingController, OnDetailCollapsing);
  GW_PUBLISH_EVENT(TPublishingController, OnDetailCollapsed);
  GW_PUBLISH_EVENT(TPublishingController, OnDetailExpanding);
  GW_PUBLISH_EVENT(TPublishingController, OnDetailExpanded);
  GW_PUBLISH_EVENT(TPublishingController, OnGroupingChanged);
  GW_PUBLISH_EVENT(TPublishingController, OnRecordChanged);
  GW_PUBLISH_EVENT(TPublishingController, OnSortingChanged);
  Class.Property("Filter", &TPublishingController::Filter);
  Class.Property("Summary", &TPublishingController::Summary);
}
GW_DEFINE_CLASS(TPublishingDBController) {
  GW_PUBLISH_EVENT(TPublishingDBController, OnDetailHasChildren);
  Class.Property("DataModeController", &TPublishingDBController::DataModeController);
}
#undef GW_PUBLISH_EVENT

GW_DEFINE_CLASS(TEventsView) {
  Class.Property("DataController", &TEventsView::DataController);
  Class.Method("Notified", &TEventsView::Notified);
  Class.Method("RecordTold", &TEventsView::RecordTold);
  Class.Method("Asked", &TEventsView::Asked);
  Class.Method("Compared", &TEventsView::Compared);
  Class.Method("RecordChanged", &TEventsView::RecordChanged);
  Class.Method("Changed", &TEventsView::Changed);
  Class.Method("ValueListWanted", &TEventsView::ValueListWanted);
  Class.Method("Summarised", &TEventsView::Summarised);
}
GW_DEFINE_CLASS(TDBEventsView) {
  Class.Property("DataController", &TDBEventsView::DataController);
  Class.Property("DBFilter", &TDBEventsView::DBFilter);
  Class.Method("HasChildrenAsked", &TDBEventsView::HasChildrenAsked);
  Class.Method("BeforeFilterChange", &TDBEventsView::BeforeFilterChange);
  Class.Method("FilterValueText", &TDBEventsView::FilterValueText);
}

namespace {

struct TBinding {
  const char* Property;
  const char* Handler;
};

String DescriptionOf(const char* Root, const std::vector<TBinding>& Bindings) {
  String Text = String("object View: ") + Root + "\n";
  for (const TBinding& Each : Bindings)
    Text += String("  ") + Each.Property + " = " + Each.Handler + "\n";
  return Text + "end\n";
}

// Each property names the handler it was bound to, read back through its own
// class's property table.
void ExpectBound(TComponent* View, const std::vector<TBinding>& Bindings) {
  for (const TBinding& Each : Bindings) {
    SCOPED_TRACE(Each.Property);
    const String Path = Each.Property;
    const size_t Dot = Path.rfind('.');
    TObject* Target = View;
    for (size_t Start = 0; Start < Dot;) {
      const size_t Next = Path.find('.', Start);
      Target = GetObjectProp(Target, Path.substr(Start, Next - Start));
      Start = Next + 1;
    }
    const TPropInfo* Prop = GetPropInfo(Target, Path.substr(Dot + 1));
    ASSERT_NE(Prop, nullptr);
    ASSERT_EQ(Prop->Kind(), tkMethod);
    EXPECT_EQ(View->MethodName(Prop->GetMethod(Target)), Each.Handler);
  }
}

TEST(DataControllerEvents, AFormDescriptionBindsEveryPublishedEvent) {
  TDataUnits Units;
  const std::vector<TBinding> Bindings = {
      {"DataController.OnAfterCancel", "Notified"},
      {"DataController.OnAfterDelete", "Notified"},
      {"DataController.OnAfterInsert", "Notified"},
      {"DataController.OnAfterPost", "Notified"},
      {"DataController.OnBeforeCancel", "Notified"},
      {"DataController.OnBeforeDelete", "RecordTold"},
      {"DataController.OnBeforeInsert", "Notified"},
      {"DataController.OnBeforePost", "Notified"},
      {"DataController.OnFilterRecord", "Asked"},
      {"DataController.OnNewRecord", "RecordTold"},
      {"DataController.OnCompare", "Compared"},
      {"DataController.OnDataChanged", "Changed"},
      {"DataController.OnDetailCollapsing", "Asked"},
      {"DataController.OnDetailCollapsed", "RecordTold"},
      {"DataController.OnDetailExpanding", "Asked"},
      {"DataController.OnDetailExpanded", "RecordTold"},
      {"DataController.OnGroupingChanged", "Changed"},
      {"DataController.OnRecordChanged", "RecordChanged"},
      {"DataController.OnSortingChanged", "Changed"},
      {"DataController.Filter.OnGetValueList", "ValueListWanted"},
      {"DataController.Summary.OnAfterSummary", "Summarised"},
  };
  TEventsView View(nullptr);
  ReadComponentFromText(DescriptionOf("TEventsView", Bindings), &View);
  ExpectBound(&View, Bindings);
  // Bound to this view: the controller's own change reaches its handler.
  View.DataController()->SetStoredRecordCount(2);
  EXPECT_EQ(View.ChangedCalls, 1);
}

TEST(DataControllerEvents, AFormDescriptionBindsTheDatasetControllersEvents) {
  TDataUnits Units;
  const std::vector<TBinding> Bindings = {
      {"DataController.OnDetailHasChildren", "HasChildrenAsked"},
      {"DBFilter.OnBeforeChange", "BeforeFilterChange"},
      {"DBFilter.OnFormatFilterTextValue", "FilterValueText"},
  };
  TDBEventsView View(nullptr);
  ReadComponentFromText(DescriptionOf("TDBEventsView", Bindings), &View);
  ExpectBound(&View, Bindings);
}

// The data mode settings are stored when they differ from their defaults
// (SyncMode is on by default) and read back.
TEST(DataControllerEvents, AFormDescriptionStoresTheDataModeSettings) {
  TDataUnits Units;
  TDBEventsView View(nullptr);
  const String Plain = WriteComponentToText(&View);
  EXPECT_EQ(Plain.find("DataModeController"), String::npos) << Plain;
  TgwDBDataModeController* Mode = View.DataController()->DataModeController();
  Mode->SetDetailInSQLMode(true);
  Mode->SetGridModeBufferCount(7);
  Mode->SetSmartRefresh(true);
  Mode->SetSyncMode(false);
  const String Text = WriteComponentToText(&View);
  for (const char* Line : {"DataController.DataModeController.DetailInSQLMode = True",
                           "DataController.DataModeController.GridModeBufferCount = 7",
                           "DataController.DataModeController.SmartRefresh = True",
                           "DataController.DataModeController.SyncMode = False"})
    EXPECT_NE(Text.find(Line), String::npos) << Line << "\n" << Text;
  EXPECT_EQ(Text.find("GridMode ="), String::npos) << Text;
  TDBEventsView Copy(nullptr);
  ReadComponentFromText(Text, &Copy);
  TgwDBDataModeController* Read = Copy.DataController()->DataModeController();
  EXPECT_TRUE(Read->DetailInSQLMode());
  EXPECT_EQ(Read->GridModeBufferCount(), 7);
  EXPECT_TRUE(Read->SmartRefresh());
  EXPECT_FALSE(Read->SyncMode());
  EXPECT_FALSE(Read->GridMode());
}

TEST(DataControllerEvents, SummaryItemsPublishTheirEvents) {
  for (const auto& [Class, Name] : {std::pair{TgwDataSummaryItem::StaticClass(), "OnGetText"},
                                    std::pair{TgwDataSummaryItems::StaticClass(), "OnSummary"}}) {
    SCOPED_TRACE(Name);
    const TPropInfo* Prop = GetPropInfo(Class, Name);
    ASSERT_NE(Prop, nullptr);
    EXPECT_EQ(Prop->Kind(), tkMethod);
  }
}

// --- Listener lists ---------------------------------------------------------------------

// A data-changed listener that logs its calls; When runs inside its call.
class TChangeListener {
public:
  TChangeListener(TgwCustomDataController* AController, std::vector<std::string>& ALog,
                  std::string AName)
      : Controller(AController), Log(ALog), Name(std::move(AName)) {
    Controller->AddDataChangedListener(Event(), nullptr);
  }
  ~TChangeListener() {
    if (Controller) Controller->RemoveDataChangedListener(Event());
  }
  TNotifyEvent Event() { return TNotifyEvent(this, &TChangeListener::Changed); }
  void Changed(TObject*) {
    Log.push_back(Name);
    if (When) When();
  }

  TgwCustomDataController* Controller;
  std::vector<std::string>& Log;
  std::string Name;
  std::function<void()> When;
};

TEST(DataControllerListeners, AListenerRemovedAndFreedByAnEarlierOneIsNotCalled) {
  TDataUnits Units;
  TTestDataController C(nullptr);
  std::vector<std::string> Log;
  TChangeListener First(&C, Log, "first");
  auto Freed = std::make_unique<TChangeListener>(&C, Log, "freed");
  TChangeListener Last(&C, Log, "last");
  First.When = [&] { Freed.reset(); };
  C.SetStoredRecordCount(1);
  EXPECT_EQ(Log, (std::vector<std::string>{"first", "last"}));
}

TEST(DataControllerListeners, AListenerThatFreesTheControllerEndsTheWalk) {
  TDataUnits Units;
  auto C = std::make_unique<TTestDataController>(nullptr);
  std::vector<std::string> Log;
  TChangeListener First(C.get(), Log, "first");
  TChangeListener Second(C.get(), Log, "second");
  First.When = [&] {
    First.Controller = Second.Controller = nullptr;
    C.reset();
  };
  C->SetStoredRecordCount(1);
  EXPECT_EQ(C, nullptr);
  EXPECT_EQ(Log, std::vector<std::string>{"first"});
}

// A source of empty records for the controllers that show it.
class TCountSource : public TgwCustomDataSource {
public:
  Integer AppendRecord() override { return ++FCount; }
  void DeleteRecord(Integer) override { --FCount; }
  Variant GetValue(Integer, Integer) override { return Null(); }
  void SetValue(Integer, Integer, const Variant&) override {}
  void LoadRecords() override {
    for (Integer Handle = 1; Handle <= FCount; ++Handle)
      CurrentProvider()->StoreRecordHandle(Handle);
  }

private:
  Integer FCount = 2;
};

// The first controller's data-changed handler frees what the case names.
struct TFreeingHandler {
  std::function<void()> Free;
  Integer Calls = 0;
  void Changed(TObject*) {
    ++Calls;
    if (Free) std::exchange(Free, nullptr)();
  }
  void Noticed(TgwUpdateControlInfo*) { Changed(nullptr); }
};

TEST(DataControllerListeners, ASourceSkipsAControllerFreedMeanwhileAndStopsWhenItGoes) {
  TDataUnits Units;
  for (const bool FreeSource : {false, true}) {
    SCOPED_TRACE(FreeSource ? "the source is freed" : "the other controller is freed");
    auto Source = std::make_unique<TCountSource>();
    auto First = std::make_unique<TTestDataController>(nullptr);
    auto Second = std::make_unique<TTestDataController>(nullptr);
    First->Provider()->SetCustomDataSource(Source.get());
    Second->Provider()->SetCustomDataSource(Source.get());
    TFreeingHandler Handler;
    TFreeingHandler SecondHandler;
    First->SetOnDataChanged(TNotifyEvent(&Handler, &TFreeingHandler::Changed));
    Second->SetOnDataChanged(TNotifyEvent(&SecondHandler, &TFreeingHandler::Changed));
    if (FreeSource)
      Handler.Free = [&] { Source.reset(); };
    else
      Handler.Free = [&] { Second.reset(); };
    TCountSource* Told = Source.get();
    Told->DataChanged();
    // Once for the change, and once more when it loses the source.
    EXPECT_EQ(Handler.Calls, FreeSource ? 2 : 1);
    EXPECT_EQ(FreeSource ? Source == nullptr : Second == nullptr, true);
    if (FreeSource) {
      EXPECT_FALSE(First->IsProviderMode());
    }
  }
}

// Three views of one table: while the first holds a data lock the dataset
// moves and the other two wait; replayed, the last one follows the dataset and
// its notice frees what the case names.
TEST_F(DBDataController, AReplayedViewMayFreeAnotherWaitingViewOrTheReplayingOne) {
  for (const bool FreeReplaying : {false, true}) {
    SCOPED_TRACE(FreeReplaying ? "the replaying view is freed" : "a waiting view is freed");
    auto Replaying = MakeController(T);
    auto Waiting = MakeController(T);
    auto Last = MakeController(T);
    Replaying->Provider()->LockData();
    T.Table->Locate("ID", 3, TLocateOptions());
    Replaying->Provider()->UnlockData(); // the other two wait for the lock
    TFreeingHandler Handler;
    Last->SetOnUpdateControl(TgwUpdateControlEvent(&Handler, &TFreeingHandler::Noticed));
    TgwDBDataProvider* Provider = Replaying->GetDBProvider();
    if (FreeReplaying)
      Handler.Free = [&] { Replaying.reset(); };
    else
      Handler.Free = [&] { Waiting.reset(); };
    Provider->ReplayListeners();
    EXPECT_GE(Handler.Calls, 1);
    EXPECT_EQ(FreeReplaying ? Replaying == nullptr : Waiting == nullptr, true);
    EXPECT_EQ(VarToInt(Last->CellValue(Last->GetFocusedRecordIndex(), 0)), 3);
  }
}

} // namespace
