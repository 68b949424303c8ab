// The calendar repaints its whole month at every key: 42 cells, the day
// headings and the week numbers. Stepping PgDn 120 times through the
// headless message loop is measured against the peer, which draws only the
// 42 day numbers of each month with DrawText on the same window. Goal:
// within three times the peer.

#include <benchmark/benchmark.h>

#include "bench/support/SmokeRun.h"
#include "editors/gwCalendar.h"
#include "platform/controls/Forms.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/graphics/Raster.h"
#include "platform/graphics/Text.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Format.h"
#include "platform/windows/HeadlessTesting.h"

namespace {

const Integer Steps = SmokeSized<Integer>(120, 12);

struct TCalendarForm {
  TCalendarForm() : Form(new TForm(nullptr)) {
    Form->SetBounds(50, 50, 400, 300);
    Form->Show();
    Calendar = new TgwCustomCalendar(Form);
    Calendar->SetBounds(10, 10, 20, 20);
    Calendar->SetParent(Form);
    Calendar->SetWeekNumbers(true);
    Calendar->SetFocus();
    Headless::ProcessMessages();
  }
  ~TCalendarForm() {
    delete Form;
    Headless::ProcessMessages();
  }
  TForm* Form;
  TgwCustomCalendar* Calendar;
};

void CalendarPageDown(benchmark::State& State) {
  TCalendarForm Host;
  for (auto _ : State) {
    State.PauseTiming();
    Host.Calendar->SelectAndShowDate(EncodeDate(2000, 1, 15));
    Headless::ProcessMessages();
    State.ResumeTiming();
    for (Integer I = 0; I < Steps; ++I) {
      Headless::PressKey(VK_NEXT);
      Headless::ProcessMessages();
    }
  }
  if (Host.Calendar->SelectedDate() != EncodeDate(Word(2000 + Steps / 12), 1, 15))
    State.SkipWithError("the keys did not step the months");
  State.SetItemsProcessed(State.iterations() * Steps);
}
BENCHMARK(CalendarPageDown)->Unit(benchmark::kMillisecond);

// Whether each of the 42 day cells holds a pixel other than Blank.
bool EveryCellInked(TgwCustomCalendar* Calendar, COLORREF Blank) {
  for (Integer Cell = 0; Cell < 42; ++Cell) {
    const TRect R = Calendar->CellRect(Cell % 7, Cell / 7);
    bool Inked = false;
    for (Integer Y = R.Top; Y < R.Bottom && !Inked; ++Y)
      for (Integer X = R.Left; X < R.Right && !Inked; ++X)
        Inked = Headless::WindowPixel(Calendar->Handle(), X, Y) != Blank;
    if (!Inked) return false;
  }
  return true;
}

// The peer: the day numbers of the same 120 months, DrawText alone.
void DayNumbersDrawText(benchmark::State& State) {
  TCalendarForm Host;
  TgwCustomCalendar* Calendar = Host.Calendar;
  constexpr COLORREF Blank = RGB(255, 0, 255);
  Integer Drawn = 0;
  for (auto _ : State) {
    HDC DC = GetDC(Calendar->Handle());
    State.PauseTiming();
    // Blanked first, so that the check below sees only the peer's own ink.
    const TRect Client = Calendar->ClientRect();
    RECT All{Client.Left, Client.Top, Client.Right, Client.Bottom};
    HBRUSH Brush = CreateSolidBrush(Blank);
    FillRect(DC, &All, Brush);
    DeleteObject(Brush);
    Drawn = 0;
    State.ResumeTiming();
    SelectObject(DC, Calendar->Font()->Handle());
    TDateTime Month = EncodeDate(2000, 1, 1);
    for (Integer I = 0; I < Steps; ++I) {
      Month = IncMonth(Month, 1);
      const TDateTime First = Month - DayOfWeek(Month) + 1;
      for (Integer Cell = 0; Cell < 42; ++Cell) {
        const TRect Bounds = Calendar->CellRect(Cell % 7, Cell / 7);
        RECT R{Bounds.Left, Bounds.Top, Bounds.Right - 3, Bounds.Bottom};
        String Text = IntToStr(DayOf(First + Cell));
        if (DrawText(DC, Text, &R, DT_RIGHT | DT_VCENTER | DT_SINGLELINE) > 0) ++Drawn;
      }
    }
    ReleaseDC(Calendar->Handle(), DC);
  }
  if (Drawn != Steps * 42) State.SkipWithError("a day number was not drawn");
  if (!EveryCellInked(Calendar, Blank)) State.SkipWithError("a cell shows no day number");
  State.SetItemsProcessed(State.iterations() * Steps);
}
BENCHMARK(DayNumbersDrawText)->Unit(benchmark::kMillisecond);

} // namespace
