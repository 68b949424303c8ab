// Keyboard navigation in a grid shows and hides an in-place editor on every
// cell move: activating a reused in-place editor in a host's cell and
// hiding it again (validation and posting included), against the floor of
// moving, filling, showing, focusing and hiding a plain platform edit on the
// same form.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "core/gwControls.h"
#include "core/gwGraphics.h"
#include "platform/controls/Application.h"
#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "platform/windows/HeadlessTesting.h"
#include "tests/support/editors/gwEditTestHost.h"

namespace {

constexpr Integer RowCount = 40;

// A shown form with the editor units started: a host of one text column
// and a plain edit beside it.
class TEditorSession {
public:
  TEditorSession() : FScreen(800, 1000) {
    InitControls();
    Form = new TForm(Application);
    Form->SetBorderStyle(bsNone);
    Form->SetBounds(0, 0, 800, 1000);
    Host = new TTestInplaceHost(Form);
    Host->SetBounds(0, 0, 300, RowCount * TTestInplaceHost::CellHeight);
    Host->SetParent(Form);
    Host->AddColumn(TTestTextEditProperties::StaticClass());
    Plain = new TEdit(Form);
    Plain->SetBounds(400, 0, TTestInplaceHost::CellWidth, TTestInplaceHost::CellHeight);
    Plain->SetVisible(false);
    Plain->SetParent(Form);
    Floor = new TEdit(Form);
    Floor->SetBounds(400, 900, 100, 20);
    Floor->SetParent(Form);
    for (Integer Row = 0; Row < RowCount; ++Row) {
      Host->SetValue(0, Row, String("value ") + char('A' + Row % 26));
      Texts.push_back(String("value ") + char('A' + Row % 26));
    }
    Form->Show();
    Headless::ProcessMessages();
  }
  ~TEditorSession() {
    delete Form;
    DoneControls();
  }

  TForm* Form;
  TTestInplaceHost* Host;
  TEdit* Plain;
  TEdit* Floor;
  std::vector<String> Texts;

private:
  Headless::TScreen FScreen;
};

void InplaceActivateAndHide(benchmark::State& State) {
  TEditorSession Session;
  Integer Row = 0, Wrong = 0;
  for (auto _ : State) {
    auto* Edit = static_cast<TTestTextEdit*>(Session.Host->Edit(0, Row));
    Headless::ProcessMessages();
    Wrong += Edit->ShownText() != Session.Texts[std::size_t(Row)] || !Edit->Inner()->Focused();
    Session.Host->HideEditor();
    Headless::ProcessMessages();
    Row = (Row + 1) % RowCount;
  }
  if (Wrong) State.SkipWithError("the editor did not show its cell");
}
BENCHMARK(InplaceActivateAndHide)->Unit(benchmark::kMicrosecond);

// The floor: the same cell moves with a plain edit.
void PlainEditMoveShowFocusHide(benchmark::State& State) {
  TEditorSession Session;
  Integer Row = 0, Wrong = 0;
  TEdit* Plain = Session.Plain;
  for (auto _ : State) {
    const TRect R = Session.Host->CellRect(0, Row);
    Plain->SetBounds(400 + R.Left, R.Top, R.Width(), R.Height());
    Plain->SetText(Session.Texts[std::size_t(Row)]);
    Plain->SetVisible(true);
    Plain->SetFocus();
    Plain->SelectAll();
    Headless::ProcessMessages();
    Wrong += Plain->Text() != Session.Texts[std::size_t(Row)] || !Plain->Focused();
    Plain->SetVisible(false);
    Session.Floor->SetFocus();
    Headless::ProcessMessages();
    Row = (Row + 1) % RowCount;
  }
  if (Wrong) State.SkipWithError("the edit did not show its cell");
}
BENCHMARK(PlainEditMoveShowFocusHide)->Unit(benchmark::kMicrosecond);

} // namespace
