// Qt 5 (offscreen raster) doing the same work as this library's graphics
// benchmarks, so that ratios come from one run on one machine. A measuring
// aid only: built when Qt is installed, needed by nothing else. Before timing,
// each peer benchmark draws the work once beside ours and stops with an error
// unless the peer drew as much (ink within a quarter, texts as wide within a
// tenth, blended pixels within one step).

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/graphics/LibraryWork.h"
#include "platform/graphics/Blit.h"
#include "platform/graphics/Text.h"

using namespace GraphicsWork;

namespace {

void StartQt() {
  static int Argc = 1;
  static char Name[] = "graphics_bench";
  static char* Argv[] = {Name, nullptr};
  static QGuiApplication* App = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(Argc, Argv); // lives as long as the process
  }();
  (void)App;
}

QFont PeerFont() {
  QFont Font("DejaVu Sans");
  Font.setPixelSize(11);
  return Font;
}

QImage WhiteScreen() {
  QImage Screen(ScreenWidth, ScreenHeight, QImage::Format_ARGB32_Premultiplied);
  Screen.fill(Qt::white);
  return Screen;
}

const std::uint32_t* PixelsOf(const QImage& Screen) {
  return reinterpret_cast<const std::uint32_t*>(Screen.constBits());
}

// Pixels of none of the given colours.
std::size_t InkOf(const std::uint32_t* Pixels, std::initializer_list<std::uint32_t> Background) {
  std::size_t Ink = 0;
  for (std::size_t I = 0; I < std::size_t(ScreenWidth) * ScreenHeight; ++I)
    Ink +=
        std::find(Background.begin(), Background.end(), Pixels[I] & 0xFFFFFF) == Background.end();
  return Ink;
}

std::vector<QString> ToQt(const std::vector<std::string>& Texts) {
  std::vector<QString> Result;
  for (const std::string& Text : Texts)
    Result.push_back(QString::fromStdString(Text));
  return Result;
}

// Stops the run unless Peer / Ours lies in [1 - Slack, 1 / (1 - Slack)].
bool Alike(benchmark::State& State, const char* What, double Peer, double Ours, double Slack) {
  const double Ratio = Ours > 0 ? Peer / Ours : 0;
  State.counters[std::string(What) + "_vs_ours"] = Ratio;
  if (Ratio >= 1 - Slack && Ratio <= 1 / (1 - Slack)) return true;
  State.SkipWithError((std::string("the peer's ") + What + " differs from ours").c_str());
  return false;
}

double OurWidths(const std::vector<std::string>& Texts) {
  TScreen Screen(8, 8);
  double Sum = 0;
  for (const std::string& Text : Texts) {
    SIZE Size{};
    GetTextExtentPoint32(Screen.DC, Text.data(), Integer(Text.size()), &Size);
    Sum += Size.cx;
  }
  return Sum;
}

double PeerWidths(const std::vector<QString>& Texts) {
  const QFontMetrics Metrics(PeerFont());
  double Sum = 0;
  for (const QString& Text : Texts)
    Sum += Metrics.horizontalAdvance(Text);
  return Sum;
}

void PeerDrawShortTexts(QImage& Screen, const std::vector<QString>& Texts) {
  QPainter Painter(&Screen);
  Painter.setFont(PeerFont());
  Painter.setPen(Qt::black);
  const int Ascent = Painter.fontMetrics().ascent();
  for (int I = 0; I < int(Texts.size()); ++I)
    Painter.drawText(ShortTextX(I), ShortTextY(I) + Ascent, Texts[std::size_t(I)]);
}

void DrawShortTexts_Qt(benchmark::State& State) {
  StartQt();
  const bool NewTexts = State.range(0) != 0;
  std::vector<std::string> Texts(ShortTextCount);
  for (int I = 0; I < ShortTextCount; ++I)
    Texts[std::size_t(I)] = ShortText(NewTexts, 0, I);
  {
    TScreen Ours;
    DrawShortTextsOn(Ours.DC, Texts);
    QImage Peer = WhiteScreen();
    PeerDrawShortTexts(Peer, ToQt(Texts));
    if (!Alike(State, "ink", double(InkOf(PixelsOf(Peer), {0xFFFFFF})),
               double(InkOf(Ours.Pixels(), {0xFFFFFF})), 0.25) ||
        !Alike(State, "width", PeerWidths(ToQt(Texts)), OurWidths(Texts), 0.1))
      return;
  }
  QImage Screen = WhiteScreen();
  std::vector<QString> Drawn;
  int Round = 1;
  for (auto _ : State) {
    State.PauseTiming();
    if (NewTexts || Drawn.empty()) {
      for (int I = 0; I < ShortTextCount; ++I)
        Texts[std::size_t(I)] = ShortText(NewTexts, Round, I);
      Drawn = ToQt(Texts);
    }
    ++Round;
    State.ResumeTiming();
    PeerDrawShortTexts(Screen, Drawn);
  }
  State.SetItemsProcessed(State.iterations() * ShortTextCount);
}
BENCHMARK(DrawShortTexts_Qt)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

QColor FromRgb(std::uint32_t Rgb) {
  return QColor(int(Rgb >> 16) & 0xFF, int(Rgb >> 8) & 0xFF, int(Rgb) & 0xFF);
}

void PeerPaintGrid(QImage& Screen, const std::vector<QString>& Texts) {
  QPainter Painter(&Screen);
  Painter.setFont(PeerFont());
  const QColor Even = FromRgb(GridEvenRgb), Odd = FromRgb(GridOddRgb), Line = FromRgb(GridLineRgb);
  for (int Row = 0; Row < GridRows; ++Row)
    for (int Column = 0; Column < GridColumns; ++Column) {
      const QRect Cell(Column * CellWidth, Row * CellHeight, CellWidth, CellHeight);
      Painter.fillRect(Cell, (Row & 1) ? Odd : Even);
      Painter.setPen(Line);
      Painter.drawLine(Cell.right(), Cell.top(), Cell.right(), Cell.bottom());
      Painter.drawLine(Cell.left(), Cell.bottom(), Cell.right(), Cell.bottom());
      Painter.setPen(Qt::black);
      const QRect Text(Cell.left() + 2, Cell.top(), CellWidth - 5, CellHeight - 1);
      const QString& Shown = Texts[std::size_t(Row * GridColumns + Column)];
      Painter.drawText(Text, Qt::AlignVCenter | Qt::AlignLeft,
                       Painter.fontMetrics().elidedText(Shown, Qt::ElideRight, Text.width()));
    }
}

std::vector<std::string> GridTexts(bool New, int Frame) {
  std::vector<std::string> Texts(GridRows * GridColumns);
  for (int I = 0; I < GridRows * GridColumns; ++I)
    Texts[std::size_t(I)] = GridText(New, Frame, I);
  return Texts;
}

void PaintGridScreen_Qt(benchmark::State& State) {
  StartQt();
  const bool NewTexts = State.range(0) != 0;
  {
    const std::vector<std::string> Texts = GridTexts(NewTexts, 0);
    TScreen Ours;
    TGridPainter(Ours.DC).Paint(Texts);
    QImage Peer = WhiteScreen();
    PeerPaintGrid(Peer, ToQt(Texts));
    // The cells' fills and lines are most of the screen: count the texts' ink.
    if (!Alike(State, "ink", double(InkOf(PixelsOf(Peer), {GridEvenRgb, GridOddRgb, GridLineRgb})),
               double(InkOf(Ours.Pixels(), {GridEvenRgb, GridOddRgb, GridLineRgb})), 0.25))
      return;
  }
  QImage Screen = WhiteScreen();
  std::vector<QString> Texts = ToQt(GridTexts(false, 0));
  int Frame = 0;
  for (auto _ : State) {
    if (NewTexts) {
      State.PauseTiming();
      Texts = ToQt(GridTexts(true, ++Frame));
      State.ResumeTiming();
    }
    PeerPaintGrid(Screen, Texts);
  }
}
BENCHMARK(PaintGridScreen_Qt)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void AlphaBlendFullScreen_Qt(benchmark::State& State) {
  StartQt();
  QImage Source(ScreenWidth, ScreenHeight, QImage::Format_ARGB32_Premultiplied);
  for (int Y = 0; Y < ScreenHeight; ++Y)
    std::fill_n(reinterpret_cast<std::uint32_t*>(Source.scanLine(Y)), ScreenWidth,
                HalfTransparentPixel);
  auto Blend = [&](QImage& Dest) {
    QPainter Painter(&Dest);
    Painter.drawImage(0, 0, Source);
  };
  {
    TScreen From, Ours;
    std::fill_n(From.Pixels(), std::size_t(ScreenWidth) * ScreenHeight, HalfTransparentPixel);
    BLENDFUNCTION Function;
    Function.AlphaFormat = AC_SRC_ALPHA;
    Function.SourceConstantAlpha = 255;
    AlphaBlend(Ours.DC, 0, 0, ScreenWidth, ScreenHeight, From.DC, 0, 0, ScreenWidth, ScreenHeight,
               Function);
    QImage Peer = WhiteScreen();
    Blend(Peer);
    const std::uint32_t* P = PixelsOf(Peer);
    const std::uint32_t* O = Ours.Pixels();
    int Worst = 0;
    for (std::size_t I = 0; I < std::size_t(ScreenWidth) * ScreenHeight; ++I)
      for (int Shift = 0; Shift < 24; Shift += 8)
        Worst =
            std::max(Worst, std::abs(int((P[I] >> Shift) & 0xFF) - int((O[I] >> Shift) & 0xFF)));
    State.counters["worst_step"] = Worst;
    if (Worst > 1) {
      State.SkipWithError("the peer's blend differs from ours");
      return;
    }
  }
  QImage Screen = WhiteScreen();
  for (auto _ : State)
    Blend(Screen);
}
BENCHMARK(AlphaBlendFullScreen_Qt)->Unit(benchmark::kMillisecond);

} // namespace
