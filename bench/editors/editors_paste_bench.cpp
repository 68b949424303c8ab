// A pasted text of 100,000 characters of one kind (words, NULs, stray bytes,
// tabs, characters of two and three bytes, one long word) in a focused text
// editor and a combo box, up to the repaint that shows it: a single line
// must lay out within one frame (16.7 ms). The paste is taken back untimed;
// each run checks the editor holds what was pasted.

#include <benchmark/benchmark.h>

#include "bench/support/SmokeRun.h"
#include "editors/framework/gwDropDownEdit.h"
#include "editors/framework/gwTextEdit.h"
#include "platform/controls/Application.h"
#include "platform/controls/Clipbrd.h"
#include "platform/controls/Forms.h"
#include "platform/rtl/StrUtils.h"
#include "platform/windows/HeadlessTesting.h"
#include "platform/windows/WinMessages.h"

namespace {

const Integer PastedChars = SmokeSized<Integer>(100000, 5000);

struct TKind {
  const char* Name;
  String Piece; // repeated up to PastedChars characters
};

const TKind Kinds[] = {{"words", "a b "},         {"nuls", String("a\0b ", 4)},
                       {"stray_bytes", "a\x80"},  {"tabs", "a\tb "},
                       {"two_bytes", "\xC3\xA9"}, {"three_bytes", "\xE4\xB8\xAD"},
                       {"one_word", "abcdefgh"}};

String PastedText(const TKind& Kind) {
  String Text;
  const size_t PieceChars = Utf8Length(Kind.Piece);
  for (size_t Chars = 0; Chars < size_t(PastedChars); Chars += PieceChars)
    Text += Kind.Piece;
  return Text;
}

template <class TEditor> void PasteInto(benchmark::State& State) {
  const TKind& Kind = Kinds[State.range(0)];
  State.SetLabel(Kind.Name);
  auto* Form = new TForm(Application);
  Form->SetBounds(0, 0, 400, 100);
  auto* Edit = new TEditor(Form);
  Edit->SetBounds(10, 10, 300, 21);
  Edit->SetParent(Form);
  Form->Show();
  Headless::ProcessMessages();
  Edit->SetFocus();
  Headless::ProcessMessages();
  Clipboard()->SetAsText(PastedText(Kind));
  Integer Shown = -1;
  for (auto _ : State) {
    Headless::WithKey(VK_CONTROL, [] { Headless::PressKey('V'); });
    Headless::ProcessMessages();
    State.PauseTiming();
    Shown = Integer(Utf8Length(Edit->Text()));
    Edit->SetEditValue(String());
    Headless::ProcessMessages();
    State.ResumeTiming();
  }
  delete Form;
  if (Shown < PastedChars) State.SkipWithError("the editor does not hold the pasted text");
}

void PasteIntoTextEdit(benchmark::State& State) {
  PasteInto<TgwTextEdit>(State);
}
BENCHMARK(PasteIntoTextEdit)->DenseRange(0, std::size(Kinds) - 1)->Unit(benchmark::kMillisecond);

void PasteIntoComboBox(benchmark::State& State) {
  PasteInto<TgwComboBox>(State);
}
BENCHMARK(PasteIntoComboBox)->DenseRange(0, std::size(Kinds) - 1)->Unit(benchmark::kMillisecond);

} // namespace
