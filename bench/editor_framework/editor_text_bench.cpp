// The text editor's hot paths: a screenful of text cells laid out and
// painted through the text kind's view data and view info, against filling
// the same cells and drawing the same texts directly; and a character typed
// into a focused text editor with many lookup items (incremental search and
// completion), against a bare loop over the same items with the same
// case-insensitive prefix test. Both searches must grow with the items.

#include <benchmark/benchmark.h>

#include "bench/support/SmokeRun.h"
#include "core/gwCanvas.h"
#include "core/gwControls.h"
#include "core/gwDWMApi.h"
#include "core/gwGraphics.h"
#include "editors/framework/gwDrawTextUtils.h"
#include "editors/framework/gwEdit.h"
#include "editors/framework/gwEditPaintUtils.h"
#include "editors/framework/gwEditStyles.h"
#include "editors/framework/gwEditUtils.h"
#include "editors/framework/gwTextEdit.h"
#include "platform/classes/StringLists.h"
#include "platform/controls/Application.h"
#include "platform/controls/Forms.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Text.h"
#include "platform/rtl/StrUtils.h"
#include "platform/windows/HeadlessTesting.h"

namespace {

// --- Text cells --------------------------------------------------------------------------

constexpr Integer TextCells = 2000;
constexpr Integer CellColumns = 24;
constexpr Integer CellRows = 60;

TRect TextCellOf(Integer I) {
  return {(I % CellColumns) * 80, ((I / CellColumns) % CellRows) * 18, (I % CellColumns) * 80 + 80,
          ((I / CellColumns) % CellRows) * 18 + 18};
}

const std::vector<String>& TextCellValues() {
  static const std::vector<String> Values = [] {
    std::vector<String> Result;
    for (Integer I = 0; I < TextCells; ++I)
      Result.push_back("Text " + std::to_string(I));
    return Result;
  }();
  return Values;
}

struct TTextScreen {
  TTextScreen() : Bitmap(1920, 1080), Canvas(Bitmap.Canvas()) { Bitmap.SetPixelFormat(pf32bit); }
  TBitmap Bitmap;
  TgwCanvas Canvas;
};

struct TTextCells {
  TTextCells() : Properties(nullptr), Style(nullptr, false, nullptr, gwcsNormal) {
    Style.LookAndFeel()->SetNativeStyle(false);
    Style.LookAndFeel()->SetKind(lfStandard);
    Style.SetColor(clWindow);
  }
  // What a grid does per cell: view data for the column, laid out on the
  // cell, the value turned into its text, painted.
  void PaintThroughViewData(TTextScreen& Screen, Integer I) {
    const std::unique_ptr<TgwCustomEditViewData> Data(Properties.BuildViewData(&Style, true));
    Data->LayOut(&Screen.Canvas, TextCellOf(I), {-1, -1}, gwmbNone, {}, &Info, false);
    Data->AfterLayOut(&Screen.Canvas, TextCellValues()[std::size_t(I)], &Info);
    Info.PaintOn(&Screen.Canvas);
  }
  // The floor: the cell filled and its text drawn where the view info puts it.
  void PaintDirectly(TTextScreen& Screen, Integer I) {
    const TRect Cell = TextCellOf(I);
    gwFillRectCached(&Screen.Canvas, Cell, clWindow);
    Screen.Canvas.AssignFont(Style.VisibleFont());
    Screen.Canvas.PlatformCanvas()->RequiredState({csHandleValid, csFontValid});
    const String& Text = TextCellValues()[std::size_t(I)];
    const TRect Area{Cell.Left + 1, Cell.Top + 1, Cell.Right - 1, Cell.Bottom - 1};
    const RECT Clip = Area;
    SetTextColor(Screen.Canvas.DeviceHandle(), ColorToRGB(clWindowText));
    SetBkMode(Screen.Canvas.DeviceHandle(), TRANSPARENT);
    ExtTextOut(Screen.Canvas.DeviceHandle(), Area.Left, Area.Top, ETO_CLIPPED, &Clip, Text.c_str(),
               UINT(Text.size()), nullptr);
  }

  TgwTextEditProperties Properties;
  TgwCustomEditStyle Style;
  TgwCustomTextEditViewInfo Info;
};

// The view info shows the cell's own text in the area the floor draws in.
bool SameTextCells() {
  TTextScreen Screen;
  TTextCells Cells;
  for (Integer I = 0; I < CellColumns * CellRows && I < TextCells; ++I) {
    Cells.PaintThroughViewData(Screen, I);
    const TRect Cell = TextCellOf(I);
    const TRect Area{Cell.Left + 1, Cell.Top + 1, Cell.Right - 1, Cell.Bottom - 1};
    if (Cells.Info.Text != TextCellValues()[std::size_t(I)] || Cells.Info.TextRect != Area)
      return false;
  }
  return true;
}

void TextCellsThroughProperties(benchmark::State& State) {
  TTextScreen Screen;
  TTextCells Cells;
  for (auto _ : State)
    for (Integer I = 0; I < TextCells; ++I)
      Cells.PaintThroughViewData(Screen, I);
  if (!SameTextCells())
    State.SkipWithError("the cells do not show their texts where the floor does");
}
BENCHMARK(TextCellsThroughProperties)->Unit(benchmark::kMillisecond);

void TextCellsDirectly(benchmark::State& State) {
  TTextScreen Screen;
  TTextCells Cells;
  for (auto _ : State)
    for (Integer I = 0; I < TextCells; ++I)
      Cells.PaintDirectly(Screen, I);
}
BENCHMARK(TextCellsDirectly)->Unit(benchmark::kMillisecond);

// --- Typing with incremental search ------------------------------------------------------

// Items "item00000" .. and, last, the only one that starts with "z".
std::vector<String> LookupItemTexts(Integer ACount) {
  std::vector<String> Items;
  for (Integer I = 0; I + 1 < ACount; ++I) {
    char Name[16];
    std::snprintf(Name, sizeof Name, "item%05d", I);
    Items.emplace_back(Name);
  }
  Items.emplace_back("Zebra crossing");
  return Items;
}

// A shown form with a focused text editor over ACount lookup items.
class TTypingSession {
public:
  explicit TTypingSession(Integer ACount) : FScreen(400, 200), Items(LookupItemTexts(ACount)) {
    InitControls();
    Form = new TForm(Application);
    Form->SetBorderStyle(bsNone);
    Form->SetBounds(0, 0, 400, 200);
    Edit = new TgwTextEdit(Form);
    Edit->SetBounds(10, 10, 200, 21);
    Edit->SetParent(Form);
    TStrings* Lookup = Edit->Properties()->LookupItems();
    Lookup->BeginUpdate();
    for (const String& Each : Items)
      Lookup->Add(Each);
    Lookup->EndUpdate();
    Form->Show();
    Edit->SetFocus();
    Headless::ProcessMessages();
  }
  ~TTypingSession() {
    delete Form;
    DoneControls();
  }

  TForm* Form;
  TgwTextEdit* Edit;

private:
  Headless::TScreen FScreen;

public:
  std::vector<String> Items;

private:
};

void TypedCharacterSearchesTheItems(benchmark::State& State) {
  TTypingSession Session(Integer(State.range(0)));
  Integer Wrong = 0;
  for (auto _ : State) {
    State.PauseTiming();
    Session.Edit->SetText(String());
    State.ResumeTiming();
    Headless::TypeText("z");
    Wrong +=
        Session.Edit->Text() != "Zebra crossing" || Session.Edit->ItemIndex() != State.range(0) - 1;
  }
  if (Wrong) State.SkipWithError("typing did not complete to the last item");
}
BENCHMARK(TypedCharacterSearchesTheItems)
    ->Apply(SmokeArgs<200, 1000, 10000>)
    ->Unit(benchmark::kMicrosecond);

// The floor: the same prefix test over the same items, nothing else.
void BarePrefixLoop(benchmark::State& State) {
  const std::vector<String> Items = LookupItemTexts(Integer(State.range(0)));
  const String Typed = "z";
  Integer Wrong = 0;
  for (auto _ : State) {
    const size_t Length = Utf8Length(Typed);
    Integer Found = -1;
    String Prefix;
    for (Integer I = 0; I < Integer(Items.size()); ++I) {
      const String& Item = Items[std::size_t(I)];
      if (Utf8Length(Item) < Length) continue;
      Prefix.assign(Item, 0, Utf8ByteOffset(Item, Length));
      if (AnsiSameText(Prefix, Typed)) {
        Found = I;
        break;
      }
    }
    benchmark::DoNotOptimize(Found);
    Wrong += Found != State.range(0) - 1;
  }
  if (Wrong) State.SkipWithError("the loop did not find the last item");
}
BENCHMARK(BarePrefixLoop)->Apply(SmokeArgs<200, 1000, 10000>)->Unit(benchmark::kMicrosecond);

} // namespace
