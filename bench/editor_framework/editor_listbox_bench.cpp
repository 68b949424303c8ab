// The list box's typing search, one key over many items that finds the last
// one, against the platform list box's own search for the same prefix on
// the same form. Both start from the top each time (no pause between keys
// extends a search) and must select the same item.

#include <benchmark/benchmark.h>

#include "bench/support/SmokeRun.h"
#include "core/gwControls.h"
#include "core/gwGraphics.h"
#include "editors/framework/gwListBox.h"
#include "platform/controls/Application.h"
#include "platform/controls/Forms.h"
#include "platform/rtl/Format.h"
#include "platform/windows/HeadlessTesting.h"
#include "platform/windows/MessageLoop.h"
#include "platform/windows/WinMessages.h"

namespace {

class TListSession {
public:
  explicit TListSession(Integer Count) : FScreen(800, 600) {
    InitControls();
    Form = new TForm(Application);
    Form->SetBounds(0, 0, 800, 600);
    List = new TgwListBox(Form);
    List->SetBounds(10, 10, 200, 300);
    List->SetParent(Form);
    Plain = new TListBox(Form);
    Plain->SetBounds(300, 10, 200, 300);
    Plain->SetParent(Form);
    auto Items = std::make_unique<TStringList>();
    for (Integer I = 0; I + 1 < Count; ++I)
      Items->Add("item " + IntToStr(I));
    Items->Add("zebra");
    List->SetItems(Items.get());
    Plain->SetItems(Items.get());
    List->SetAutoCompleteDelay(0);
    Plain->SetAutoCompleteDelay(0);
    Form->Show();
    Headless::ProcessMessages();
  }
  ~TListSession() {
    delete Form;
    DoneControls();
  }

  TForm* Form;
  TgwListBox* List;
  TListBox* Plain;

private:
  Headless::TScreen FScreen;
};

void ListBoxTypingSearch(benchmark::State& State) {
  const auto Count = Integer(State.range(0));
  TListSession Session(Count);
  TgwInnerListBox* Inner = Session.List->InnerListBox();
  Integer Wrong = 0;
  for (auto _ : State) {
    Inner->SetItemIndex(0);
    SendMessage(Inner->Handle(), TWMChar::Make(WM_CHAR, U'z'));
    Wrong += Inner->ItemIndex() != Count - 1;
  }
  if (Wrong) State.SkipWithError("the search did not find the last item");
}
BENCHMARK(ListBoxTypingSearch)->Apply(SmokeArgs<500, 10000, 100000>)->Unit(benchmark::kMillisecond);

void PlatformListBoxTypingSearch(benchmark::State& State) {
  const auto Count = Integer(State.range(0));
  TListSession Session(Count);
  TListBox* Plain = Session.Plain;
  Integer Wrong = 0;
  for (auto _ : State) {
    Plain->SetItemIndex(0);
    SendMessage(Plain->Handle(), TWMChar::Make(WM_CHAR, U'z'));
    Wrong += Plain->ItemIndex() != Count - 1;
  }
  if (Wrong) State.SkipWithError("the search did not find the last item");
}
BENCHMARK(PlatformListBoxTypingSearch)
    ->Apply(SmokeArgs<500, 100000>)
    ->Unit(benchmark::kMillisecond);

} // namespace
