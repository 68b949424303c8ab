#pragma once
// A skin for tests: registered under a name while a TgwTestSkin lives, its
// painter answers a chosen spin-button metric and fills each spin button it
// is asked to draw with SpinFaceColor, recording the call.

#include <vector>

#include "core/gwCanvas.h"
#include "core/gwLookAndFeelPainters.h"

struct TgwSkinSpinButtonCall {
  TRect Rect;
  TgwArrowPointing Pointing;
  bool Fast;
  TgwButtonState State;
};

class TgwTestSkinPainter : public TgwStandardLookAndFeelPainter {
public:
  static constexpr TColor SpinFaceColor = TColor(0x00563412);

  Integer SpinButtonMetric() const override { return Metric; }
  void PaintSpinButton(TgwCanvas* Canvas, const TRect& Rect, TgwArrowPointing Pointing, bool Fast,
                       TgwButtonState State) const override {
    Calls.push_back({Rect, Pointing, Fast, State});
    Canvas->FillArea(Rect, SpinFaceColor);
  }

  // The painter is one shared instance: the test skin sets and clears these.
  mutable Integer Metric = 0;
  mutable std::vector<TgwSkinSpinButtonCall> Calls;
};

class TgwTestSkin {
public:
  TgwTestSkin(const String& AName, Integer ASpinButtonMetric) : FName(AName) {
    Painter()->Metric = ASpinButtonMetric;
    Painter()->Calls.clear();
    gwExtendedStylePainters()->RegisterPainter(AName, Painter());
  }
  ~TgwTestSkin() {
    if (TgwExtendedStylePainters* Painters = gwExtendedStylePainters())
      Painters->UnregisterPainter(FName);
    Painter()->Calls.clear();
  }
  TgwTestSkin(const TgwTestSkin&) = delete;
  TgwTestSkin& operator=(const TgwTestSkin&) = delete;

  static const TgwTestSkinPainter* Painter() {
    return static_cast<const TgwTestSkinPainter*>(gwPainterClass<TgwTestSkinPainter>());
  }
  // The spin buttons drawn since the last call.
  std::vector<TgwSkinSpinButtonCall> TakeSpinButtons() {
    std::vector<TgwSkinSpinButtonCall> Result;
    Result.swap(Painter()->Calls);
    return Result;
  }

private:
  String FName;
};
