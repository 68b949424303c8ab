// Opening a combo box: the drop-down with 1,000 and 100,000 items, first
// (the list filled, the widest text and the rows measured, the popup shown)
// and again (the widths kept), against measuring each item's text once with
// GetTextExtentPoint32 in the list's font. Both must find the same widest
// text.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "bench/support/SmokeRun.h"
#include "editors/framework/gwDropDownEdit.h"
#include "platform/classes/StringLists.h"
#include "platform/controls/Application.h"
#include "platform/controls/Forms.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/graphics/Text.h"
#include "platform/rtl/Format.h"
#include "platform/windows/HeadlessTesting.h"
#include "platform/windows/SystemInfo.h"
#include "platform/windows/WinMessages.h"

namespace {

String ItemText(Integer AIndex) {
  // Widths vary; the widest is not the last.
  return "item " + IntToStr(AIndex) + String(size_t(AIndex % 7), 'w');
}

class TComboSession {
public:
  explicit TComboSession(Integer ACount) {
    Form = new TForm(Application);
    Form->SetBounds(0, 0, 600, 300);
    Combo = new TgwComboBox(Form);
    Combo->SetBounds(10, 10, 200, 21);
    Combo->SetParent(Form);
    TStrings* Items = Combo->Properties()->Items();
    Items->BeginUpdate();
    for (Integer I = 0; I < ACount; ++I)
      Items->Add(ItemText(I));
    Items->EndUpdate();
    Form->Show();
    Headless::ProcessMessages();
    Combo->SetFocus();
    Headless::ProcessMessages();
  }
  ~TComboSession() { delete Form; }

  // The widest text as the combo box measured it.
  Integer WidestText() {
    const TSize Extent = Combo->ComboLookupData()->ListBoxExtent(0, 0);
    return Extent.cx - 4 - GetSystemMetrics(SM_CXVSCROLL);
  }

  TForm* Form;
  TgwComboBox* Combo;
};

// The widest of the items' texts, measured one by one in the font.
Integer MeasureEachOnce(const TStrings* AItems, TFont* AFont) {
  HDC DC = GetDC(nullptr);
  HGDIOBJ Old = SelectObject(DC, AFont->Handle());
  Integer Widest = 0;
  for (Integer I = 0; I < AItems->Count(); ++I) {
    const String S = AItems->Strings(I);
    SIZE Size{0, 0};
    GetTextExtentPoint32(DC, S.data(), Integer(S.size()), &Size);
    Widest = std::max<Integer>(Widest, Size.cx);
  }
  SelectObject(DC, Old);
  ReleaseDC(nullptr, DC);
  return Widest;
}

// The first opening measures every item; each timed one here is a first,
// the box made anew (untimed) before it.
void ComboFirstOpen(benchmark::State& State) {
  bool Right = true;
  for (auto _ : State) {
    State.PauseTiming();
    auto Session = std::make_unique<TComboSession>(Integer(State.range(0)));
    State.ResumeTiming();
    Headless::PressKey(VK_F4);
    State.PauseTiming();
    Right =
        Right && Session->Combo->PopupOpen() &&
        Session->WidestText() == MeasureEachOnce(Session->Combo->Properties()->Items(),
                                                 Session->Combo->ComboLookupData()->List()->Font());
    Session.reset();
    State.ResumeTiming();
  }
  if (!Right) State.SkipWithError("the popup did not open or measured another widest text");
  State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(ComboFirstOpen)->Apply(SmokeArgs<200, 1000, 100000>)->Unit(benchmark::kMillisecond);

// Opened again with the items unchanged: the measured widths are kept.
void ComboOpenAgain(benchmark::State& State) {
  TComboSession Session(Integer(State.range(0)));
  Headless::PressKey(VK_F4);
  Headless::PressKey(VK_ESCAPE);
  bool Right = true;
  for (auto _ : State) {
    Headless::PressKey(VK_F4);
    State.PauseTiming();
    Right = Right && Session.Combo->PopupOpen();
    Headless::PressKey(VK_ESCAPE);
    Right = Right && !Session.Combo->PopupOpen();
    State.ResumeTiming();
  }
  if (!Right) State.SkipWithError("the popup did not open and close");
  State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(ComboOpenAgain)->Apply(SmokeArgs<200, 1000, 100000>)->Unit(benchmark::kMillisecond);

void MeasureItemTexts(benchmark::State& State) {
  TComboSession Session(Integer(State.range(0)));
  Headless::PressKey(VK_F4); // the list exists with its font
  const Integer Expected = Session.WidestText();
  TFont* Font = Session.Combo->ComboLookupData()->List()->Font();
  const TStrings* Items = Session.Combo->Properties()->Items();
  Integer Widest = 0;
  for (auto _ : State) {
    Widest = MeasureEachOnce(Items, Font);
    benchmark::DoNotOptimize(Widest);
  }
  if (Widest != Expected) State.SkipWithError("the peer found another widest text");
  State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(MeasureItemTexts)->Apply(SmokeArgs<200, 1000, 100000>)->Unit(benchmark::kMillisecond);

} // namespace
