// Check-box cells as a grid paints them: through the properties, view data
// and a view info, without a control. The peer is the same number of text
// cells of the text editor's kind, painted the same way in the same binary:
// a check-box cell should cost no more than a text cell.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>

#include "bench/support/AllocationCount.h"
#include "bench/support/RunBenchmarks.h"
#include "bench/support/SmokeRun.h"
#include "core/gwCanvas.h"
#include "core/gwControls.h"
#include "core/gwDWMApi.h"
#include "core/gwGraphics.h"

#include "core/gwLookAndFeelPainters.h"
#include "core/gwLookAndFeels.h"
#include "core/zbOffice11.h"
#include "core/zbThemeManager.h"
#include "core/zbUxTheme.h"
#include "editors/framework/gwContainer.h"
#include "editors/framework/gwDrawTextUtils.h"
#include "editors/framework/gwEdit.h"
#include "editors/framework/gwEditPaintUtils.h"
#include "editors/framework/gwEditStyles.h"
#include "editors/framework/gwEditUtils.h"
#include "editors/framework/gwFormats.h"
#include "editors/framework/gwMaskEdit.h"
#include "editors/framework/gwSpinEdit.h"
#include "editors/framework/gwTextEdit.h"
#include "editors/gwCheckBox.h"
#include "editors/gwCheckListBox.h"
#include "editors/gwEditorsUnits.h"
#include "editors/gwImageComboBox.h"
#include "editors/gwMemo.h"
#include "editors/gwTimeEdit.h"
#include "platform/controls/Forms.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/graphics/ImageLists.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"
#include "platform/windows/HeadlessTesting.h"

namespace {

const Integer CellCount = SmokeSized<Integer>(2000, 200);
constexpr Integer Columns = 24;
constexpr Integer Rows = 60;
constexpr Integer CellWidth = 80;
constexpr Integer CellHeight = 18;

struct TScreen {
  TScreen() : Bitmap(Columns * CellWidth, Rows * CellHeight), Canvas(Bitmap.Canvas()) {
    Bitmap.SetPixelFormat(pf32bit);
  }
  void Clear() {
    Bitmap.Canvas()->Brush()->SetColor(clWhite);
    Bitmap.Canvas()->FillRect({0, 0, Bitmap.Width(), Bitmap.Height()});
  }
  TBitmap Bitmap;
  TgwCanvas Canvas;
};

TRect CellOf(Integer I) {
  return Bounds((I % Columns) * CellWidth, ((I / Columns) % Rows) * CellHeight, CellWidth,
                CellHeight);
}

// One column of cells of a kind, painted as a grid paints them: fresh view
// data per cell, one view info for the column.
template <class TProperties> struct TColumn {
  explicit TColumn(const std::function<void(TProperties*)>& ASetUp = {})
      : Properties(nullptr), Style(nullptr, false, nullptr, gwcsNormal) {
    if (ASetUp) ASetUp(&Properties);
    Style.LookAndFeel()->SetNativeStyle(false);
    Style.LookAndFeel()->SetKind(lfStandard);
    Style.SetColor(clWindow);
    Info.reset(Properties.ViewInfoType().Create());
  }
  void Paint(TScreen& Screen, Integer I, const Variant& Value) {
    const std::unique_ptr<TgwCustomEditViewData> Data(Properties.BuildViewData(&Style, true));
    gwPlaceViewInfoAt(Data.get(), &Screen.Canvas, CellOf(I), {-1, -1}, gwmbNone, {}, Info.get(),
                      false);
    Data->AfterLayOut(&Screen.Canvas, Value, Info.get());
    Info->PaintOn(&Screen.Canvas);
  }
  TProperties Properties;
  TgwCustomEditStyle Style;
  std::unique_ptr<TgwCustomEditViewInfo> Info;
};

Variant CheckValue(Integer I) {
  return I % 3 == 0 ? Null() : Variant(I % 3 == 1);
}
Variant TextValue(Integer I) {
  return Variant(String(I % 3 == 0 ? "" : I % 3 == 1 ? "True" : "False"));
}

// Pixels other than the window colour inside a cell: the work shows.
Integer Ink(TScreen& Screen, Integer I) {
  const TRect R = CellOf(I);
  Integer Count = 0;
  for (Integer Y = R.Top; Y < R.Bottom; ++Y)
    for (Integer X = R.Left; X < R.Right; ++X)
      Count += ColorToRGB(Screen.Bitmap.Canvas()->Pixels(X, Y)) != ColorToRGB(clWindow);
  return Count;
}

// Both kinds fill every cell and draw their value in it (a check, or a text
// where the value has one).
template <class TProperties, class F>
bool PaintsEveryCell(F ValueOf, const std::function<void(TProperties*)>& ASetUp) {
  TScreen Screen;
  TColumn<TProperties> Column(ASetUp);
  Screen.Clear();
  for (Integer I = 0; I < Columns * 3; ++I)
    Column.Paint(Screen, I, ValueOf(I));
  for (Integer I = 0; I < Columns * 3; ++I) {
    const bool Empty =
        VarToStr(ValueOf(I)).empty() && !std::is_same_v<TProperties, TgwCheckBoxProperties>;
    if ((Ink(Screen, I) > 0) == Empty) return false;
  }
  return true;
}

template <class TProperties, class F>
void PaintCells(benchmark::State& State, F ValueOf,
                const std::function<void(TProperties*)>& ASetUp = {}) {
  TScreen Screen;
  TColumn<TProperties> Column(ASetUp);
  std::vector<Variant> Values;
  for (Integer I = 0; I < CellCount; ++I)
    Values.push_back(ValueOf(I));
  const long Before = Allocations;
  long Paints = 0;
  for (auto _ : State) {
    for (Integer I = 0; I < CellCount; ++I)
      Column.Paint(Screen, I, Values[std::size_t(I)]);
    Paints += CellCount;
  }
  State.counters["allocations_per_cell"] = double(Allocations - Before) / double(Paints);
  State.SetItemsProcessed(Paints);
  if (!PaintsEveryCell<TProperties>(ValueOf, ASetUp))
    State.SkipWithError("a cell shows the wrong thing");
}

void CheckBoxCells(benchmark::State& State) {
  PaintCells<TgwCheckBoxProperties>(State, CheckValue);
}
BENCHMARK(CheckBoxCells)->Unit(benchmark::kMillisecond);

// The peer: text cells of the text editor's kind.
void TextCells(benchmark::State& State) {
  PaintCells<TgwTextEditProperties>(State, TextValue);
}
BENCHMARK(TextCells)->Unit(benchmark::kMillisecond);

// The money column: integer spin cells with grouped digits and one pair of
// spin buttons; the peer is text cells with one button.
Variant SpinValue(Integer I) {
  return Variant(Int64(I) * 1237);
}
Variant ButtonTextValue(Integer I) {
  return Variant(IntToStr(I * 1237));
}
void SpinCells(benchmark::State& State) {
  PaintCells<TgwSpinEditProperties>(State, SpinValue, [](TgwSpinEditProperties* P) {
    P->SetValueType(vtInt);
    P->SetDisplayFormat("0,");
  });
}
BENCHMARK(SpinCells)->Unit(benchmark::kMillisecond);

void TextButtonCells(benchmark::State& State) {
  PaintCells<TgwTextEditProperties>(State, ButtonTextValue,
                                    [](TgwTextEditProperties* P) { P->Buttons()->AddButton(); });
}
BENCHMARK(TextButtonCells)->Unit(benchmark::kMillisecond);

// Memo cells holding three lines; the peer is TextCells.
Variant MemoValue(Integer I) {
  return Variant("Line one " + IntToStr(I) + "\r\nline two\r\nline three");
}
void MemoCells(benchmark::State& State) {
  PaintCells<TgwMemoProperties>(State, MemoValue);
}
BENCHMARK(MemoCells)->Unit(benchmark::kMillisecond);

// --- The grid's filter drop-down: a check list box of a column's values ---------------------

// Distinct texts in no order, Latin and Cyrillic, as a column's values come.
std::vector<String> FilterTexts(Integer Count) {
  std::vector<String> Texts;
  UInt64 Seed = 88172645463325252ull;
  for (Integer I = 0; I < Count; ++I) {
    Seed ^= Seed << 13;
    Seed ^= Seed >> 7;
    Seed ^= Seed << 17;
    Texts.push_back(String(Seed % 3 == 0 ? "Значение " : "Value ") +
                    IntToStr(Integer(Seed % 1000000)) + "-" + IntToStr(I));
  }
  return Texts;
}

std::unique_ptr<TgwCheckListBox> FilledBox(const std::vector<String>& Texts) {
  auto Box = std::make_unique<TgwCheckListBox>(nullptr);
  Box->Items()->BeginUpdate();
  for (const String& Text : Texts)
    Box->AddItem()->SetText(Text);
  Box->Items()->EndUpdate();
  return Box;
}

// Filling inside the items' bracket, sizing to the widest text and one toggle.
void CheckListFillAndSize(benchmark::State& State) {
  const std::vector<String> Texts = FilterTexts(Integer(State.range(0)));
  for (auto _ : State) {
    auto Box = FilledBox(Texts);
    benchmark::DoNotOptimize(Box->CalculateAutoWidth());
    Box->InnerCheckListBox()->ToggleCheck(Integer(Texts.size() / 2));
    if (Box->GetListItemCount() != Integer(Texts.size()) || Box->EditValue().AsInt64() != 0 ||
        !Box->GetCheckItem(Integer(Texts.size() / 2))->Checked())
      State.SkipWithError("the box holds the wrong thing");
  }
  State.SetItemsProcessed(State.iterations() * State.range(0));
}
// Several rounds of the larger box too: one alone is mostly first touches of fresh pages.
BENCHMARK(CheckListFillAndSize)
    ->Apply(SmokeArgs<500, 10000, 100000>)
    ->Apply(MinTimeUnlessSmoke<3>)
    ->Unit(benchmark::kMillisecond);

void CheckListSort(benchmark::State& State) {
  const std::vector<String> Texts = FilterTexts(Integer(State.range(0)));
  for (auto _ : State) {
    State.PauseTiming();
    auto Box = FilledBox(Texts);
    State.ResumeTiming();
    Box->SetSorted(true);
    State.PauseTiming();
    for (Integer I = 1; I < Box->Items()->Count(); ++I)
      if (AnsiCompareText(Box->GetCheckItem(I - 1)->Text(), Box->GetCheckItem(I)->Text()) > 0)
        State.SkipWithError("not sorted");
    Box.reset();
    State.ResumeTiming();
  }
}
BENCHMARK(CheckListSort)->Apply(SmokeArgs<500, 10000>)->Unit(benchmark::kMillisecond);

// The floor: std::sort of the same texts with the same comparison.
void StdSortTexts(benchmark::State& State) {
  const std::vector<String> Texts = FilterTexts(Integer(State.range(0)));
  const auto Before = [](const String& A, const String& B) { return AnsiCompareText(A, B) < 0; };
  std::vector<String> Copy;
  for (auto _ : State) {
    Copy = Texts;
    std::sort(Copy.begin(), Copy.end(), Before);
    benchmark::DoNotOptimize(Copy.data());
  }
  if (Copy.size() != Texts.size() || !std::is_sorted(Copy.begin(), Copy.end(), Before))
    State.SkipWithError("not sorted");
}
BENCHMARK(StdSortTexts)->Apply(SmokeArgs<500, 10000>)->Unit(benchmark::kMillisecond);

// One item at a time, outside the bracket: each addition writes the value again.
void CheckListFillOneByOne(benchmark::State& State) {
  const std::vector<String> Texts = FilterTexts(Integer(State.range(0)));
  std::unique_ptr<TgwCheckListBox> Box;
  for (auto _ : State) {
    Box = std::make_unique<TgwCheckListBox>(nullptr);
    for (const String& Text : Texts)
      Box->AddItem()->SetText(Text);
    benchmark::DoNotOptimize(Box->GetListItemCount());
  }
  if (Box->Items()->Count() != Integer(Texts.size())) State.SkipWithError("items missing");
  for (Integer I = 0; I < Box->Items()->Count(); ++I)
    if (Box->GetCheckItem(I)->Text() != Texts[std::size_t(I)]) {
      State.SkipWithError("an item holds another text");
      break;
    }
}
BENCHMARK(CheckListFillOneByOne)->Apply(SmokeArgs<200, 1000, 10000>)->Unit(benchmark::kMillisecond);
// Opening an image combo box measures every row (and, wrapped, measures
// them again at the popup's width): the time must grow with the item count
// and no faster. Arguments: items, MultiLineText.
void ImageComboOpen(benchmark::State& State) {
  const Integer Count = Integer(State.range(0));
  auto* Form = new TForm(nullptr);
  Form->SetBounds(100, 100, 400, 200);
  Form->Show();
  auto* Combo = new TgwImageComboBox(Form);
  Combo->SetBounds(10, 10, 200, 24);
  Combo->SetParent(Form);
  TgwImageComboBoxProperties* P = Combo->Properties();
  auto* Images = new TCustomImageList(Form);
  Images->SetSize(16, 16);
  TBitmap Image(16, 16);
  Images->Add(&Image, nullptr);
  P->SetImages(Images);
  P->SetMultiLineText(State.range(1) != 0);
  P->Items()->BeginUpdate();
  for (Integer I = 0; I < Count; ++I) {
    TgwImageComboBoxItem* Item = P->Items()->Add();
    Item->SetDescription(Format("Item number %d with a description long enough to wrap", {I}));
    Item->SetValue(I);
    Item->SetImageIndex(0);
  }
  P->Items()->EndUpdate();
  Combo->SetFocus();
  Headless::ProcessMessages();
  for (auto _ : State) {
    Headless::PressKey(VK_F4);
    Headless::ProcessMessages();
    if (!Combo->PopupOpen()) State.SkipWithError("the popup did not open");
    Headless::PressKey(VK_ESCAPE);
    Headless::ProcessMessages();
  }
  State.SetItemsProcessed(State.iterations() * Count);
  delete Form;
}
// Items by MultiLineText; a smoke run opens a short list of each.
void ImageComboSizes(benchmark::internal::Benchmark* Case) {
  for (const std::int64_t Wrapped : {0, 1}) {
    if (SmokeRun())
      Case->Args({200, Wrapped});
    else
      for (const std::int64_t Items : {1000, 10000})
        Case->Args({Items, Wrapped});
  }
}
BENCHMARK(ImageComboOpen)->Apply(ImageComboSizes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  Headless::TScreen Screen;
  TUnitList Units{gwGraphicsUnit(),
                  zbUxThemeUnit(),
                  zbThemeManagerUnit(),
                  zbOffice11Unit(),
                  gwLookAndFeelPaintersUnit(),
                  gwLookAndFeelsUnit(),
                  gwControlsUnit(),
                  gwDWMApiUnit(),
                  gwDrawTextUtilsUnit(),
                  gwEditPaintUtilsUnit(),
                  gwEditUtilsUnit(),
                  gwContainerUnit(),
                  gwFormatsUnit(),
                  gwEditUnit(),
                  gwTextEditUnit(),
                  gwMaskEditUnit(),
                  gwSpinEditUnit(),
                  gwTimeEditUnit(),
                  gwCheckBoxUnit()};
  gwAddEditorsUnits(Units);
  Units.Initialize();
  const int Exit = RunBenchmarks(argc, argv);
  Units.Finalize();
  return Exit;
}
