// A key typed into a memo that holds one 100,000-character line, and
// painted: at the line's start, middle and end, wrapped and not, into words
// and into digits without a space (10,000 characters too, to show the
// growth). The floor is the same key typed into a 100-character line: a key
// should cost what the lines it changes cost, not the whole text. Outside
// the timed region each case checks that the typed characters stand where
// they were typed and that the memo's lines are those of the same text laid
// out whole.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <iterator>
#include <string>

#include "bench/support/SmokeRun.h"
#include "platform/controls/Application.h"
#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "platform/windows/HeadlessTesting.h"
#include "platform/windows/WinApi.h"

namespace {

const Integer LongLine = SmokeSized<Integer>(100000, 3000);
// Long enough to show how a key's cost grows, short enough to lay out whole
// on every key within a run.
const Integer MiddleLine = SmokeSized<Integer>(10000, 1000);
constexpr Integer ShortLine = 100;

// Length characters of words picked at random, or of random digits, so
// that the texts measured seldom come twice.
String LineOf(Integer Length, bool Digits) {
  const char* Words[] = {"съешь", "же",    "ещё", "этих", "мягких", "французских", "булок,",
                         "да",    "выпей", "чаю", "lazy", "dog",    "jumps",       "over"};
  std::uint32_t Seed = 88;
  auto Next = [&Seed](std::uint32_t Below) {
    Seed = Seed * 1664525u + 1013904223u;
    return (Seed >> 8) % Below;
  };
  String Text;
  for (Integer Chars = 0; Chars < Length;) {
    String Piece =
        Digits ? String(1, char('0' + Next(10))) : String(Words[Next(std::size(Words))]) + " ";
    Integer PieceChars = 0;
    for (const char Byte : Piece)
      PieceChars += (static_cast<unsigned char>(Byte) & 0xC0) != 0x80;
    // The last piece cut to size.
    if (Chars + PieceChars > Length) Piece = String(size_t(PieceChars = Length - Chars), 'a');
    Text += Piece;
    Chars += PieceChars;
  }
  return Text;
}

LRESULT Send(TWinControl* C, UINT Msg, WPARAM W = 0, LPARAM L = 0) {
  return SendMessage(C->Handle(), Msg, W, L);
}

// Every line's start, as the memo reports them.
std::string LineStarts(TMemo* M) {
  std::string Starts;
  const auto Lines = Integer(Send(M, EM_GETLINECOUNT));
  for (Integer Line = 0; Line < Lines; ++Line)
    Starts += std::to_string(Send(M, EM_LINEINDEX, WPARAM(Line))) + " ";
  return Starts;
}

class TMemoSession {
public:
  TMemoSession(bool Wrap, const String& Text) : FScreen(800, 600) {
    InitControls();
    Form = new TForm(Application);
    Form->SetBounds(0, 0, 400, 300);
    Memo = MakeMemo(Wrap, 10);
    Memo->SetText(Text);
    Form->Show();
    Memo->SetFocus();
    Headless::ProcessMessages();
  }
  ~TMemoSession() {
    delete Form;
    DoneControls();
  }
  TMemo* MakeMemo(bool Wrap, Integer Top) {
    auto* M = new TMemo(Form);
    M->SetParent(Form);
    M->SetBounds(10, Top, 185, 89);
    M->SetScrollBars(ssVertical);
    M->SetWordWrap(Wrap);
    return M;
  }
  // What went wrong, or nothing: Typed keys typed from Caret on, and the
  // lines laid out as the whole text would be.
  std::string Check(Integer Caret, Integer Typed, Integer Length) {
    Send(Memo, EM_SETSEL, 0, -1);
    if (Memo->SelLength() != Length + Typed) return "the memo does not hold every typed key";
    Send(Memo, EM_SETSEL, WPARAM(Caret), WPARAM(Caret + Typed));
    if (Memo->SelText() != String(size_t(Typed), 'x')) return "the keys are not where typed";
    TMemo* Whole = MakeMemo(Memo->WordWrap(), 110);
    Whole->SetText(Memo->Text());
    if (LineStarts(Whole) != LineStarts(Memo)) return "the lines differ from the whole text's";
    return {};
  }
  TForm* Form = nullptr;
  TMemo* Memo = nullptr;

private:
  Headless::TScreen FScreen;
};

// Arguments: the line's length, wrapped, where (0 start, 1 middle, 2 end),
// digits.
void MemoKey(benchmark::State& State) {
  const auto Length = Integer(State.range(0));
  const bool Wrap = State.range(1) != 0, Digits = State.range(3) != 0;
  TMemoSession Session(Wrap, LineOf(Length, Digits));
  const Integer Caret = State.range(2) == 0 ? 0 : State.range(2) == 1 ? Length / 2 : Length;
  Send(Session.Memo, EM_SETSEL, WPARAM(Caret), LPARAM(Caret));
  Integer Typed = 0;
  for (auto _ : State) {
    Headless::TypeText("x");
    Headless::ProcessMessages();
    ++Typed;
  }
  const std::string Fault = Session.Check(Caret, Typed, Length);
  if (!Fault.empty()) State.SkipWithError(Fault.c_str());
}

void MemoKeyCases(benchmark::internal::Benchmark* Case) {
  Case->ArgNames({"chars", "wrap", "where", "digits"});
  for (const Integer Length : {ShortLine, MiddleLine, LongLine})
    for (const Integer Wrap : {1, 0})
      for (const Integer Digits : {0, 1})
        for (const Integer Where : {0, 1, 2})
          Case->Args({Length, Wrap, Where, Digits});
}
BENCHMARK(MemoKey)->Apply(MemoKeyCases)->Unit(benchmark::kMicrosecond);

} // namespace
