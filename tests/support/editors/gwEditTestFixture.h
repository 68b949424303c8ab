#pragma once
// The fixture of the editor control's tests: a shown form with the editor
// units started, a stand-alone test editor beside a plain edit to move the
// focus to, and an in-place host.

#include <gtest/gtest.h>

#include <functional>

#include "platform/controls/Application.h"
#include "platform/controls/Forms.h"
#include "platform/windows/HeadlessTesting.h"
#include "tests/support/core/gwControlsTestSupport.h"
#include "tests/support/editors/gwEditTestHost.h"

// A lambda as an event handler: the object must outlive the event.
template <class Sig> struct THandler;
template <class... A> struct THandler<void(A...)> {
  std::function<void(A...)> Fn;
  void Call(A... Args) { Fn(std::forward<A>(Args)...); }
  template <class E> E Event() { return E(this, &THandler::Call); }
};

class EditControlTest : public gwControlsTestBase {
protected:
  void SetUp() override {
    gwControlsTestBase::SetUp();
    EditUnits.Initialize();
    Form = NewForm(100, 100, 500, 300);
    Form->Show();
    Process();
    Application->ClearReportedExceptions();
  }
  void TearDown() override {
    delete Form;
    EditUnits.Finalize();
  }

  template <class T = TTestTextEdit> T* NewEdit(TRect R = {10, 10, 130, 31}) {
    auto* Edit = new T(Form);
    // The test kinds measure no text: their own size would be the frame's.
    Edit->SetAutoSize(false);
    Edit->SetBounds(R.Left, R.Top, R.Width(), R.Height());
    Edit->SetParent(Form);
    return Edit;
  }
  TEdit* NewOther() { return NewChild<TEdit>(Form, {10, 250, 110, 271}); }
  TTestInplaceHost* NewHost() {
    auto* Host = NewChild<TTestInplaceHost>(Form, {10, 60, 330, 180});
    Process();
    return Host;
  }
  void Type(const String& Text) {
    Headless::TypeText(Text);
    Process();
  }
  void Press(WORD Key) {
    Headless::PressKey(Key);
    Process();
  }
  void PressWith(WORD Modifier, WORD Key) {
    Headless::WithKey(Modifier, [&] { Headless::PressKey(Key); });
    Process();
  }
  static std::vector<String> Reported() { return Application->ReportedExceptions(); }

  TUnitList EditUnits{gwContainerUnit(), gwEditUnit()};
  TForm* Form = nullptr;
};
