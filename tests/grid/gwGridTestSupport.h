#pragma once
// A grid on a headless form with the core's, the data storage's, the page
// control's and the grid's units started; a test view kind whose handlers
// record every call, and a grid that logs every change it performs.

#include <string>
#include <vector>

#include "data/gwDataController.h"
#include "grid/gwGrid.h"
#include "grid/gwGridCustomView.h"
#include "grid/gwGridLevel.h"
#include "tests/support/core/gwControlsTestSupport.h"

// Items-free unbound data: enough for relations and patterns.
class TTestGridDataController : public TgwDataController {
  GW_CLASS(TTestGridDataController, TgwDataController)

public:
  explicit TTestGridDataController(TComponent* AOwner) : TgwDataController(AOwner) {}
  TObject* GetItemObject(Integer) const override { return nullptr; }
  Integer GetItemCount() const override { return 0; }
  // The clone of the relation's level for the record, which this
  // controller keeps and frees.
  TObject* GetDetailLinkObject(TgwCustomDataRelation* Relation, Integer RecordIndex) override;
};

// Each handler writes its calls to the view's Calls.
class TTestGridController : public TgwCustomGridController {
  GW_CLASS(TTestGridController, TgwCustomGridController)

public:
  using TgwCustomGridController::TgwCustomGridController;
  void ControlFocusChanged() override;
  void FocusView(bool NotifyMaster) override;
  void UnfocusView() override;
};

class TTestGridPainter : public TgwCustomGridPainter {
  GW_CLASS(TTestGridPainter, TgwCustomGridPainter)

public:
  using TgwCustomGridPainter::TgwCustomGridPainter;
};

class TTestGridViewData : public TgwCustomGridViewData {
  GW_CLASS(TTestGridViewData, TgwCustomGridViewData)

public:
  using TgwCustomGridViewData::TgwCustomGridViewData;
};

class TTestGridViewInfo : public TgwCustomGridViewInfo {
  GW_CLASS(TTestGridViewInfo, TgwCustomGridViewInfo)

public:
  using TgwCustomGridViewInfo::TgwCustomGridViewInfo;

protected:
  void Calculate() override;
};

class TTestGridViewInfoCache : public TgwCustomGridViewInfoCache {
  GW_CLASS(TTestGridViewInfoCache, TgwCustomGridViewInfoCache)

public:
  using TgwCustomGridViewInfoCache::TgwCustomGridViewInfoCache;
  void ResetCachedValues(bool KeepMasterSizes) override;
};

class TTestGridView : public TgwCustomGridView {
  GW_CLASS(TTestGridView, TgwCustomGridView)

public:
  explicit TTestGridView(TComponent* AOwner);
  std::vector<std::string> Calls;
  // Whether its details count as shown (a master row expanded).
  bool ShowsDetails = false;
  bool IsDetailShown(const TgwCustomGridView*) const override { return ShowsDetails; }

protected:
  TgwCustomGridControllerClass ControllerClass() const override;
  TgwCustomDataControllerClass DataControllerClass() const override;
  TgwCustomGridPainterClass PainterClass() const override;
  TgwCustomGridViewDataClass ViewDataClass() const override;
  TgwCustomGridViewInfoCacheClass ViewInfoCacheClass() const override;
  TgwCustomGridViewInfoClass ViewInfoClass() const override;
};

// Logs every change it performs: "Layout V1", "Size -", "Repaint V2" ...
class TRecordingGrid : public TgwGrid {
  GW_CLASS(TRecordingGrid, TgwGrid)

public:
  using TgwGrid::TgwGrid;
  std::vector<std::string> Performed;
  // Off: nothing is logged (a log entry allocates).
  bool Records = true;
  void RunChange(TgwCustomGridChange& Change) override;
};

// The clone Detail shows for a record of its master, made and kept by the
// master's data controller; freeing it goes through that controller too.
TTestGridView* gwMakeTestClone(TgwGridLevel* Detail, Integer MasterRecord);
void gwFreeTestClone(TgwGridLevel* Detail, Integer MasterRecord);

// The short text of a change: its kind and its view's name ("-" for none).
std::string gwDescribeChange(const TgwCustomGridChange* Change);

class gwGridTest : public gwControlsTestBase {
protected:
  gwGridTest();
  void SetUp() override;
  void TearDown() override;

  // A view named Name on the grid (not yet shown by a level).
  TTestGridView* NewView(const char* Name);
  // A level under Parent (the root when nil) showing View.
  TgwGridLevel* NewLevel(TgwCustomGridView* View, TgwGridLevel* Parent = nullptr);
  std::vector<std::string> TakePerformed() { return std::exchange(Grid->Performed, {}); }

  TForm* Form = nullptr;
  TRecordingGrid* Grid = nullptr;
};
