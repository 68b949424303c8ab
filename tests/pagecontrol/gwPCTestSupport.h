#pragma once
// Tab controls on forms of a headless screen, with the core's units and the
// page-control units started, and the test painters: one whose tab widths
// are the captions' numbers (for the row layout), and a multi-selecting one.

#include <memory>

#include "pagecontrol/gwPC.h"
#include "pagecontrol/gwPCPainters.h"
#include "pagecontrol/gwPCPaintersFactory.h"
#include "tests/support/core/gwControlsTestSupport.h"

// Tabs as long as their captions say ("120"), of height 20, in rows of the
// control's width with Interval between tabs; no insets, so a tab's position
// is its place in its row.
class TRowsTestPainter : public TgwPCTabsPainter {
  GW_CLASS(TRowsTestPainter, TgwPCTabsPainter)

public:
  using TgwPCTabsPainter::TgwPCTabsPainter;
  static inline Integer Interval = 0;

  TgwPCStyleID GetStyleID() const override { return 100; }
  String GetStyleName() const override { return "Rows"; }
  bool IsDefaultForLookAndFeel(TgwLookAndFeel*) const override { return false; }
  bool IsNativeForLookAndFeel(TgwLookAndFeel*) const override { return false; }
  Integer CalculateTabNormalWidth(const TgwPCTabViewInfo* Tab) override;
  Integer CalculateTabNormalHeight() override { return 20; }
  Integer GetMinTabNormalWidth(Integer) override { return 1; }
  TgwPCValuePair GetTabsInterval() override { return {Interval, 0}; }
  TRect GetTabCorrection(Integer) override { return TRect(); }
  TgwPCTabsAreaGeometry CalculateTabsAreaGeometry(TgwPCNavigatorButtons Buttons) override {
    return TgwPCStandardPainter::CalculateTabsAreaGeometry(Buttons);
  }
};

// A button-style painter: multi-selection and push-button tabs.
class TMultiSelectTestPainter : public TgwPCTabsPainter {
  GW_CLASS(TMultiSelectTestPainter, TgwPCTabsPainter)

public:
  using TgwPCTabsPainter::TgwPCTabsPainter;
  TgwPCStyleID GetStyleID() const override { return 101; }
  String GetStyleName() const override { return "Multi"; }
  bool IsDefaultForLookAndFeel(TgwLookAndFeel*) const override { return false; }
  bool IsNativeForLookAndFeel(TgwLookAndFeel*) const override { return false; }
  Integer GetButtonStyleKind() const override { return 1; }
  bool AllowRotate() const override { return false; }
};

// The Tabs painter that records the tab repaints it is asked for.
class TRecordingTestPainter : public TgwPCTabsPainter {
  GW_CLASS(TRecordingTestPainter, TgwPCTabsPainter)

public:
  using TgwPCTabsPainter::TgwPCTabsPainter;
  struct TRepaint {
    Integer VisibleIndex;
    TgwTabChangeKind Kind;
    friend bool operator==(const TRepaint&, const TRepaint&) = default;
  };
  std::vector<TRepaint> Repaints;

  TgwPCStyleID GetStyleID() const override { return 102; }
  String GetStyleName() const override { return "Recording"; }
  bool IsDefaultForLookAndFeel(TgwLookAndFeel*) const override { return false; }
  bool IsNativeForLookAndFeel(TgwLookAndFeel*) const override { return false; }
  void RepaintTab(Integer VisibleIndex, TgwTabChangeKind Kind) override {
    Repaints.push_back({VisibleIndex, Kind});
    TgwPCTabsPainter::RepaintTab(VisibleIndex, Kind);
  }
};

// Counts its relayouts and paints; records its change events.
class TCountingTabControl : public TgwTabControl {
  GW_CLASS(TCountingTabControl, TgwTabControl)

public:
  explicit TCountingTabControl(TComponent* AOwner);
  Integer Relayouts = 0;
  Integer Paints = 0;
  std::vector<String> Events;
  bool AllowChange = true;

  void Relayout() override {
    ++Relayouts;
    TgwTabControl::Relayout();
  }
  TRecordingTestPainter* Recorder();

protected:
  void Paint() override {
    ++Paints;
    TgwTabControl::Paint();
  }

private:
  void Changing(TObject*, bool& Allow);
  void Changed(TObject*);
};

class gwPCTest : public gwControlsTestBase {
protected:
  gwPCTest() {
    Units.Add(gwPCUnit());
    Units.Add(gwPCPaintersUnit());
  }
  TForm* Form = nullptr;

  void SetUp() override;
  void TearDown() override;
  // A tab control on the form with these captions, shown and painted.
  TgwTabControl* NewTabControl(std::initializer_list<const char*> Captions,
                               TRect Bounds = {10, 10, 310, 210});
  static void RegisterTestPainters();
  static void UnregisterTestPainters();
};
