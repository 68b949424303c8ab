// The filter builder dialog run over a linked component, answered by
// scripted input: its place, file open and save through the file dialogs,
// applying, closing by keys, and handlers that free what the dialog uses.

#include "filtercontrol/gwFilterControlDialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/gwLookAndFeels.h"
#include "data/gwDataFilter.h"
#include "editors/framework/gwDropDownEdit.h"
#include "editors/gwButtons.h"
#include "gwFilterControlTestSupport.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Application.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Labels.h"
#include "platform/controls/Screen.h"
#include "platform/windows/HeadlessTesting.h"

namespace fs = std::filesystem;
using namespace gwFilterControl;

class gwFilterControlDialogTest : public gwControlsTestBase {
protected:
  TUnitList DialogUnits;
  TStubFilterLink* Link = nullptr;
  fs::path Folder;
  Integer Applied = 0;
  std::function<void(TObject*)> OnApply;
  std::function<void(TObject*)> OnShow;

  void SetUp() override {
    gwControlsTestBase::SetUp();
    gwStartFilterTestUnits(
        DialogUnits, {ExtCtrlsUnit(), LabelsUnit(), DialogsUnit(), gwFilterControlDialogUnit()});
    gwResetFilterBuilderDialogBounds();
    Link = new TStubFilterLink(nullptr);
    Link->AddRecords({{"pear", 30}, {"apple", 12}, {"plum", 17}});
    LinkFilter()->SetActive(true);
    const auto* Test = ::testing::UnitTest::GetInstance()->current_test_info();
    Folder = fs::temp_directory_path() / ("gw_filter_builder_" + String(Test->name()));
    fs::remove_all(Folder);
    fs::create_directories(Folder);
  }
  void TearDown() override {
    delete Link;
    DialogUnits.Finalize();
    fs::remove_all(Folder);
  }
  TgwDataFilterCriteria* LinkFilter() const { return Link->Controller()->Filter(); }
  TObject* Item(Integer Index) const { return Link->Controller()->Item(Index); }
  String Linked() const { return DescribeList(Link, LinkFilter()->Root()); }
  static TfmFilterControlDialog* Dialog() {
    return dynamic_cast<TfmFilterControlDialog*>(Screen->ActiveForm());
  }
  static TgwCustomFilterControl* Control() { return Dialog()->FilterControl(); }
  static void Press(TControl* Button) { Click(Button, 10, 10); }
  void FireApply(TObject* Sender) {
    ++Applied;
    if (OnApply) OnApply(Sender);
  }
  void FireShow(TObject* Sender) {
    if (OnShow) OnShow(Sender);
  }
  // Runs the dialog with AScript, when given, as its first idle step.
  bool Run(std::function<void()> AScript, TgwFilterControlClass AClass = nullptr,
           TgwLookAndFeel* ALookAndFeel = nullptr, TColor AColor = clDefault,
           TFont* AFont = nullptr) {
    if (AScript) Headless::WhenIdle(std::move(AScript));
    return gwRunFilterBuilderDialogOfClass(
        AClass ? AClass : TgwFilterControlClass(TgwFilterControl::StaticClass()), Link,
        ALookAndFeel, TNotifyEvent(this, &gwFilterControlDialogTest::FireApply),
        TNotifyEvent(this, &gwFilterControlDialogTest::FireShow), AColor, Folder.string(), AFont);
  }
  // Answers the next file dialog with a typed name.
  static void ChooseFile(const String& AName) {
    Headless::WhenIdle([AName] {
      Headless::TypeText(AName);
      Headless::PressKey(VK_RETURN);
    });
  }
  String Caption(const String& AName) const {
    return "Filter builder - [" + (Folder / AName).string() + "]";
  }
  static String Bytes(const fs::path& APath) {
    std::ifstream In(APath, std::ios::binary);
    std::stringstream Content;
    Content << In.rdbuf();
    return Content.str();
  }
  static std::vector<String> Reported() { return Application->ReportedExceptions(); }
};

// The first dialog of a run is centred with the description's size and
// shows its texts; the next opens where and as large as the last was closed.
TEST_F(gwFilterControlDialogTest, OpensCentredFirstThenWhereTheLastOneClosed) {
  TRect First;
  EXPECT_FALSE(Run([&] {
    TfmFilterControlDialog* D = Dialog();
    ASSERT_NE(D, nullptr);
    First = D->BoundsRect();
    EXPECT_EQ(D->ClientWidth(), 552);
    EXPECT_EQ(D->ClientHeight(), 316);
    EXPECT_EQ(D->Caption(), "Filter builder - [untitled.flt]");
    EXPECT_EQ(D->btOpen->Caption(), "&Open...");
    EXPECT_EQ(D->btSave->Caption(), "&Save As...");
    EXPECT_EQ(D->btApply->Caption(), "&Apply");
    EXPECT_EQ(D->btOk->Caption(), "OK");
    EXPECT_EQ(D->btCancel->Caption(), "Cancel");
    EXPECT_EQ(D->OpenDialog->Title(), "Open an existing filter");
    EXPECT_EQ(D->SaveDialog->Title(), "Save the active filter to file");
    EXPECT_EQ(D->SaveDialog->Filter(), "Filters (*.flt)|*.flt");
    EXPECT_EQ(D->OpenDialog->InitialDir(), Folder.string());
    EXPECT_EQ(D->SaveDialog->FileName(), "untitled.flt");
    // The control fills what the buttons' panel leaves.
    EXPECT_EQ(Control()->BoundsRect(), TRect(0, 0, 552, 316 - 38));
    D->SetBounds(40, 30, 700, 400);
    Press(D->btCancel);
  }));
  const TRect Work = Screen->WorkAreaRect();
  EXPECT_EQ(First.Left, (Work.Width() - First.Width()) / 2);
  EXPECT_EQ(First.Top, (Work.Height() - First.Height()) / 2);
  EXPECT_FALSE(Run([&] {
    EXPECT_EQ(Dialog()->BoundsRect(), TRect(40, 30, 740, 430));
    Headless::PressKey(VK_ESCAPE);
  }));
}

// Save then open: the caption names the full path, the bytes round-trip,
// an overwrite answered No keeps the old file, and a corrupt or foreign
// file is reported with rows, criteria and caption unchanged.
TEST_F(gwFilterControlDialogTest, FilesSaveAndOpenThroughTheFileDialogs) {
  LinkFilter()->AppendCondition(nullptr, Item(siAge), fokGreater, 15, "15");
  std::ofstream(Folder / "corrupt.flt", std::ios::binary) << "not a filter";
  EXPECT_TRUE(Run([&] {
    ChooseFile("first");
    Press(Dialog()->btSave);
    EXPECT_EQ(Dialog()->Caption(), Caption("first.flt"));
    const String Saved = Bytes(Folder / "first.flt");
    ASSERT_FALSE(Saved.empty());

    // Another filter asked to overwrite the file, answered No: the old
    // bytes stay and the file dialog is left with Esc.
    Control()->Clear();
    Headless::AnswerMessageBox(IDNO);
    ChooseFile("first");
    Headless::WhenIdle([] { Headless::PressKey(VK_ESCAPE); });
    Press(Dialog()->btSave);
    EXPECT_EQ(Bytes(Folder / "first.flt"), Saved);
    EXPECT_EQ(Dialog()->Caption(), Caption("first.flt"));

    ChooseFile("first");
    Press(Dialog()->btOpen);
    EXPECT_EQ(Control()->RowCount(), 2);
    ChooseFile("second");
    Press(Dialog()->btSave);
    EXPECT_EQ(Bytes(Folder / "second.flt"), Saved);
    EXPECT_EQ(Dialog()->Caption(), Caption("second.flt"));

    Application->ClearReportedExceptions();
    ChooseFile("corrupt");
    Press(Dialog()->btOpen);
    ASSERT_EQ(Reported().size(), 1u);
    EXPECT_TRUE(Reported()[0] == "Stream read error" ||
                Reported()[0] == "Can't build filter from source")
        << Reported()[0];
    EXPECT_EQ(Control()->RowCount(), 2);
    EXPECT_EQ(Dialog()->Caption(), Caption("second.flt"));
    Press(Dialog()->btOk);
  }));
  EXPECT_EQ(Linked(), "AND(Age k4 15 '15')");
}

// OK and Apply with an incomplete condition apply nothing and keep the
// dialog open; Cancel after Apply answers False, the applied filter stays.
TEST_F(gwFilterControlDialogTest, ApplyKeepsTheDialogAndCancelKeepsWhatWasApplied) {
  EXPECT_FALSE(Run([&] {
    TgwCustomFilterControl* C = Control();
    C->AddCondition(nullptr);
    auto* Row = As<TgwConditionViewInfo>(C->FocusedRow());
    Row->SetItemIndex(siBlankCaption); // an item without caption: incomplete
    Application->ClearReportedExceptions();
    Press(Dialog()->btOk);
    Press(Dialog()->btApply);
    EXPECT_EQ(Reported(), std::vector<String>(2, "The filter has an incomplete condition"));
    EXPECT_EQ(Applied, 0);
    ASSERT_NE(Dialog(), nullptr);

    Row->SetItemIndex(siName);
    Row->SetOperator(fcopLike);
    Row->Values(0) = {"p%", "p%"};
    Press(Dialog()->btApply);
    EXPECT_EQ(Applied, 1);
    EXPECT_EQ(Link->VisibleNames(), (std::vector<String>{"pear", "plum"}));
    Press(Dialog()->btCancel);
  }));
  EXPECT_EQ(Linked(), "AND(Name k6 p% 'p%')");
  EXPECT_EQ(Link->VisibleNames(), (std::vector<String>{"pear", "plum"}));
}

// The first Esc closes the open operator list, the second the dialog.
TEST_F(gwFilterControlDialogTest, EscClosesAnOpenListBeforeTheDialog) {
  LinkFilter()->AppendCondition(nullptr, Item(siAge), fokGreater, 15, "15");
  EXPECT_FALSE(Run([&] {
    TfmFilterControlDialog* D = Dialog();
    TgwCustomFilterControl* C = Control();
    C->SetFocus();
    C->FocusRow(C->Rows(1));
    C->SetFocusPart(fhpOperator);
    Headless::PressKey(VK_RETURN);
    ASSERT_EQ(C->EditMode(), femOperatorList);
    ASSERT_TRUE(C->ListEditor()->PopupOpen());
    Headless::PressKey(VK_ESCAPE);
    Process();
    EXPECT_FALSE(C->ListEditor()->PopupOpen());
    EXPECT_EQ(D->ModalResult(), mrNone); // the dialog stays
    Headless::PressKey(VK_ESCAPE);
    Process();
    EXPECT_EQ(D->ModalResult(), mrCancel);
  }));
  EXPECT_EQ(Applied, 0);
}

// The arguments reach the form: look and feel as master, colour, font.
TEST_F(gwFilterControlDialogTest, LookAndFeelColourAndFontArgumentsApply) {
  TgwLookAndFeel LookAndFeel(nullptr);
  TFont Font;
  Font.SetName("MS Sans Serif");
  Font.SetHeight(-22);
  EXPECT_FALSE(Run(
      [&] {
        TfmFilterControlDialog* D = Dialog();
        for (TgwButton* B : {D->btOk, D->btCancel, D->btApply, D->btOpen, D->btSave})
          EXPECT_EQ(B->LookAndFeel()->Master(), &LookAndFeel);
        EXPECT_EQ(Control()->LookAndFeel()->Master(), &LookAndFeel);
        EXPECT_EQ(Control()->Color(), clInfoBk);
        EXPECT_EQ(D->Font()->Height(), -22);
        EXPECT_GT(D->btOk->Height(), 23); // scaled with the larger font
        Press(D->btCancel);
      },
      nullptr, &LookAndFeel, clInfoBk, &Font));
}

// A control class that cannot be linked shows only its disabled root.
TEST_F(gwFilterControlDialogTest, AControlClassWithoutTheLinkShowsItsDisabledRoot) {
  LinkFilter()->AppendCondition(nullptr, Item(siAge), fokGreater, 15, "15");
  EXPECT_FALSE(Run(
      [&] {
        EXPECT_FALSE(Control()->HasLink());
        EXPECT_EQ(Control()->RowCount(), 1);
        EXPECT_FALSE(Control()->ViewInfo()->Enabled());
        Headless::PressKey(VK_ESCAPE);
      },
      TgwCustomFilterControl::StaticClass()));
}

// Handlers the caller gives may free the link, or the dialog itself.
TEST_F(gwFilterControlDialogTest, HandlersMayFreeTheDialogOrTheLink) {
  OnShow = [](TObject* Sender) { delete Sender; };
  EXPECT_FALSE(Run(nullptr));

  OnShow = nullptr;
  LinkFilter()->AppendCondition(nullptr, Item(siAge), fokGreater, 15, "15");
  OnApply = [this](TObject*) {
    delete Link;
    Link = nullptr;
  };
  EXPECT_TRUE(Run([] { Press(Dialog()->btOk); }));
  EXPECT_EQ(Link, nullptr);

  Link = new TStubFilterLink(nullptr);
  LinkFilter()->AppendCondition(nullptr, Item(siAge), fokGreater, 15, "15");
  OnApply = [](TObject* Sender) { delete static_cast<TControl*>(Sender)->Parent(); };
  EXPECT_FALSE(Run([] { Press(Dialog()->btApply); }));
}

// A program may free the dialog's control while it shows: Apply and OK then
// have nothing to apply, and OK still closes the dialog.
TEST_F(gwFilterControlDialogTest, TheButtonsOutliveTheControl) {
  EXPECT_TRUE(Run([] {
    TfmFilterControlDialog* D = Dialog();
    delete D->FilterControl();
    EXPECT_EQ(D->FilterControl(), nullptr);
    Press(D->btApply);
    Press(D->btOk);
  }));
  EXPECT_EQ(Applied, 0);
  EXPECT_TRUE(Reported().empty());
}
