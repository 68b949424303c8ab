// Message dialogs and file dialogs answered by scripted input, the
// Clipboard object, and opening documents with the desktop opener.

#include <filesystem>
#include <fstream>

#include "platform/controls/Buttons.h"
#include "platform/controls/Clipbrd.h"
#include "platform/controls/ComboBoxes.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/ListBoxes.h"
#include "platform/controls/ShellOpen.h"
#include "platform/controls/StdCtrls.h"
#include "platform/graphics/Pictures.h"
#include "platform/windows/Clipboard.h"
#include "platform/windows/MessageBoxes.h"
#include "tests/support/FormsTestSupport.h"

namespace fs = std::filesystem;

namespace {

class DialogTest : public FormsTest {
protected:
  fs::path Folder;
  void SetUp() override {
    Folder = fs::temp_directory_path() /
             ("gw_dialogs_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
              "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Folder);
    fs::create_directories(Folder / "папка");
    for (const char* Name : {"отчёт.flt", "b.flt", "c.txt", "папка/внутри.flt"})
      std::ofstream(Folder / Name) << "x";
  }
  void TearDown() override { fs::remove_all(Folder); }
  // The file dialog's own controls, found on the active modal form.
  static TForm* ModalForm() { return dynamic_cast<TForm*>(Screen->ActiveForm()); }
  static std::vector<String> Names(TListBox* Entries) {
    std::vector<String> Result;
    for (Integer I = 0; I < Entries->Count(); ++I)
      Result.push_back(Entries->Items()->Strings(I));
    return Result;
  }
  template <class T> static T* Find(TForm* Form, Integer Which = 0) {
    for (Integer I = 0; I < Form->ComponentCount(); ++I)
      if (auto* C = dynamic_cast<T*>(Form->Components(I)); C && Which-- == 0) return C;
    return nullptr;
  }
};

TEST_F(DialogTest, MessageDlgMapsButtonSetsIconsAndCaptions) {
  auto* Form = NewForm();
  auto* Edit = NewChild<TEdit>(Form, {10, 10, 200, 31});
  Form->Show();
  Edit->SetFocus();
  Headless::AnswerMessageBox(IDYES);
  EXPECT_EQ(MessageDlg("Удалить?", mtConfirmation, {mbYes, mbNo}), mrYes);
  EXPECT_TRUE(Edit->Focused()); // the box gives the focus back
  Headless::AnswerMessageBox(IDCANCEL);
  EXPECT_EQ(MessageDlg("Сохранить?", mtWarning, {mbYes, mbNo, mbCancel}), mrCancel);
  Application->SetTitle("Программа");
  Headless::AnswerMessageBox(IDOK);
  ShowMessage("Готово");
  const auto Shown = Headless::MessageBoxesShown();
  ASSERT_EQ(Shown.size(), 3u);
  EXPECT_EQ(Shown[0].Caption, "Confirm");
  EXPECT_EQ(Shown[0].Type, MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(Shown[1].Caption, "Warning");
  EXPECT_EQ(Shown[1].Type, MB_YESNOCANCEL | MB_ICONWARNING);
  EXPECT_EQ(Shown[2].Text, "Готово");
  EXPECT_EQ(Shown[2].Caption, "Программа");
  // A set with no box type is our own form, answered by its keys.
  Headless::WhenIdle([] { Headless::PressKey(VK_RIGHT); });
  Headless::WhenIdle([] {
    auto* Form = dynamic_cast<TForm*>(Screen->ActiveForm());
    ASSERT_NE(Form, nullptr);
    EXPECT_EQ(Form->Caption(), "Information");
    Headless::WithKey(VK_MENU, [] { Headless::PressKey('A'); }); // "&All"
  });
  EXPECT_EQ(MessageDlg("Заменить?", mtInformation, {mbYes, mbAll, mbCancel}), mrAll);
  Headless::WhenIdle([] { Headless::PressKey(VK_ESCAPE); });
  EXPECT_EQ(MessageDlg("Заменить?", mtError, {mbYes, mbAll, mbCancel}), mrCancel);
}

TEST_F(DialogTest, OpenDialogListsTheFilterAndTakesATypedName) {
  TOpenDialog Dialog(Application);
  Dialog.SetInitialDir(Folder.string());
  Dialog.SetFilter("Filters (*.flt)|*.flt|Все (*.*)|*.*");
  Dialog.SetTitle("Открыть фильтр");
  std::vector<String> Listed;
  Headless::WhenIdle([&] {
    TForm* Form = ModalForm();
    ASSERT_NE(Form, nullptr);
    EXPECT_EQ(Form->Caption(), "Открыть фильтр");
    TListBox* Entries = Find<TListBox>(Form);
    for (Integer I = 0; I < Entries->Count(); ++I)
      Listed.push_back(Entries->Items()->Strings(I));
    Headless::TypeText("b");
    Headless::PressKey(VK_RETURN);
  });
  ASSERT_TRUE(Dialog.Execute());
  EXPECT_EQ(Listed, (std::vector<String>{"папка", "b.flt", "отчёт.flt"}));
  EXPECT_EQ(fs::path(Dialog.FileName()), Folder / "b"); // no default extension given

  Dialog.SetDefaultExt("flt");
  Dialog.SetOptions({ofFileMustExist});
  Headless::AnswerMessageBox(IDOK);
  Headless::WhenIdle([&] {
    Headless::TypeText("нет");
    Headless::PressKey(VK_RETURN); // not found: a message, the dialog stays
  });
  Headless::WhenIdle([&] {
    Find<TEdit>(ModalForm())->SetText("отчёт");
    Headless::PressKey(VK_RETURN);
  });
  ASSERT_TRUE(Dialog.Execute());
  EXPECT_EQ(fs::path(Dialog.FileName()), Folder / "отчёт.flt");
  EXPECT_EQ(Headless::MessageBoxesShown().back().Text, "нет.flt\nFile not found.");

  Headless::WhenIdle([] { Headless::PressKey(VK_ESCAPE); });
  EXPECT_FALSE(Dialog.Execute());
  EXPECT_EQ(fs::path(Dialog.FileName()), Folder / "отчёт.flt");
}

TEST_F(DialogTest, OpenDialogWalksIntoFoldersByDoubleClick) {
  TOpenDialog Dialog(Application);
  Dialog.SetInitialDir(Folder.string());
  Dialog.SetFilter("Filters (*.flt)|*.flt");
  Headless::WhenIdle([&] {
    TListBox* Entries = Find<TListBox>(ModalForm());
    const TRect R = Entries->ItemRect(0); // "папка"
    const TPoint P = Entries->ClientToScreen({5, R.Top + 2});
    Headless::DoubleClick(P.X, P.Y);
    ASSERT_EQ(Entries->Count(), 1);
    const TRect F = Entries->ItemRect(0); // "внутри.flt"
    const TPoint Q = Entries->ClientToScreen({5, F.Top + 2});
    Headless::Advance(1000);
    Headless::DoubleClick(Q.X, Q.Y);
  });
  ASSERT_TRUE(Dialog.Execute());
  EXPECT_EQ(fs::path(Dialog.FileName()), Folder / "папка" / "внутри.flt");
}

// A desktop file dialog: a frame without minimise and maximise buttons, the
// folder's path in a drop-down with a button one level up, folders by name
// with a folder's glyph, and the file types in a drop-down list.
TEST_F(DialogTest, OpenDialogLooksAndBehavesAsADesktopFileDialog) {
  TOpenDialog Dialog(Application);
  Dialog.SetInitialDir((Folder / "папка").string());
  Dialog.SetFilter("Filters (*.flt)|*.flt|Все (*.*)|*.*");
  Headless::WhenIdle([&] {
    TForm* Form = ModalForm();
    ASSERT_NE(Form, nullptr);
    const DWORD Style = DWORD(GetWindowLong(Form->Handle(), GWL_STYLE));
    EXPECT_NE(Style & WS_SYSMENU, 0u);
    EXPECT_EQ(Style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0u);
    TComboBox* LookIn = Find<TComboBox>(Form, 0);
    TComboBox* Types = Find<TComboBox>(Form, 1);
    TListBox* Entries = Find<TListBox>(Form);
    ASSERT_TRUE(LookIn && Types && Entries);
    EXPECT_EQ(fs::path(LookIn->Text()), Folder / "папка");
    EXPECT_EQ(Types->Text(), "Filters (*.flt)");
    EXPECT_EQ(Names(Entries), (std::vector<String>{"внутри.flt"}));
    // One level up by its button: the folder shows with its glyph.
    TButton* Up = nullptr;
    for (Integer I = 0; TButton* B = Find<TButton>(Form, I); ++I)
      if (B->Caption() == "Up One Level") Up = B;
    ASSERT_NE(Up, nullptr);
    Click(Up, 5, 5);
    EXPECT_EQ(fs::path(LookIn->Text()), Folder);
    EXPECT_EQ(Names(Entries), (std::vector<String>{"папка", "b.flt", "отчёт.flt"}));
    Form->Update();
    const TRect Row = Entries->ItemRect(0);
    EXPECT_EQ(Pixel(Entries, Row.Left + 8, Row.Top + 9), COLORREF(0x4CC8F0));
    EXPECT_NE(Pixel(Entries, Entries->ItemRect(1).Left + 8, Entries->ItemRect(1).Top + 9),
              COLORREF(0x4CC8F0));
    // The type list drops below its box; a click on a row chooses it.
    Click(Types, 5, 5);
    EXPECT_TRUE(Types->DroppedDown());
    const TPoint Below = Types->ClientToScreen({10, Types->Height() + Types->Height() + 4});
    Headless::MoveMouse(Below.X, Below.Y);
    Headless::PressMouse();
    Headless::ReleaseMouse();
    EXPECT_FALSE(Types->DroppedDown());
    EXPECT_EQ(Types->Text(), "Все (*.*)");
    EXPECT_EQ(Names(Entries), (std::vector<String>{"папка", "b.flt", "c.txt", "отчёт.flt"}));
    // By keys: Alt+Down drops it, Up and Enter choose; Esc closes it alone.
    Types->SetFocus();
    Headless::WithKey(VK_MENU, [] { Headless::PressKey(VK_DOWN); });
    EXPECT_TRUE(Types->DroppedDown());
    Headless::PressKey(VK_UP);
    Headless::PressKey(VK_RETURN);
    EXPECT_FALSE(Types->DroppedDown());
    EXPECT_EQ(Types->Text(), "Filters (*.flt)");
    EXPECT_EQ(Names(Entries), (std::vector<String>{"папка", "b.flt", "отчёт.flt"}));
    Headless::PressKey(VK_F4);
    Headless::PressKey(VK_ESCAPE);
    EXPECT_FALSE(Types->DroppedDown());
    EXPECT_TRUE(Form->Visible());
    // Enter on a folder opens it, Backspace goes back up; the path's
    // drop-down goes to any folder above.
    Entries->SetFocus();
    Headless::PressKey(VK_HOME);
    Headless::PressKey(VK_RETURN);
    EXPECT_EQ(fs::path(LookIn->Text()), Folder / "папка");
    Headless::PressKey(VK_BACK);
    EXPECT_EQ(fs::path(LookIn->Text()), Folder);
    LookIn->SetFocus();
    Headless::PressKey(VK_UP);
    EXPECT_EQ(fs::path(LookIn->Text()), Folder.parent_path());
    Headless::PressKey(VK_HOME);
    EXPECT_EQ(fs::path(LookIn->Text()), Folder.root_path());
    Headless::PressKey(VK_ESCAPE);
  });
  EXPECT_FALSE(Dialog.Execute());
}

TEST_F(DialogTest, SaveDialogAddsTheExtensionAndAsksBeforeOverwriting) {
  TSaveDialog Dialog(Application);
  Dialog.SetInitialDir(Folder.string());
  Dialog.SetDefaultExt("flt");
  Dialog.SetOptions({ofOverwritePrompt, ofHideReadOnly});
  Headless::AnswerMessageBox(IDNO);
  Headless::WhenIdle([] {
    Headless::TypeText("b");
    Headless::PressKey(VK_RETURN); // exists: "no" keeps the dialog up
  });
  Headless::AnswerMessageBox(IDYES);
  Headless::WhenIdle([] { Headless::PressKey(VK_RETURN); });
  ASSERT_TRUE(Dialog.Execute());
  EXPECT_EQ(fs::path(Dialog.FileName()), Folder / "b.flt");
  const auto Shown = Headless::MessageBoxesShown();
  ASSERT_EQ(Shown.size(), 2u);
  EXPECT_EQ(Shown[0].Text, "b.flt already exists.\nDo you want to replace it?");
  EXPECT_EQ(Shown[0].Caption, "Save As");
  // A new name needs no question.
  Headless::WhenIdle([] {
    Headless::TypeText("новый");
    Headless::PressKey(VK_RETURN);
  });
  ASSERT_TRUE(Dialog.Execute());
  EXPECT_EQ(fs::path(Dialog.FileName()), Folder / "новый.flt");
  EXPECT_EQ(Headless::MessageBoxesShown().size(), 2u);
}

TEST_F(DialogTest, ClipboardObjectRoundTripsTextAndData) {
  Clipboard()->SetAsText("буфер обмена");
  EXPECT_TRUE(Clipboard()->HasFormat(CF_TEXT));
  EXPECT_EQ(GetClipboardText(), "буфер обмена");
  SetClipboardText("снаружи");
  EXPECT_EQ(Clipboard()->AsText(), "снаружи");
  // Several formats between Open and Close: the board is emptied once.
  const UINT Format = RegisterClipboardFormat("GW test format");
  Clipboard()->Open();
  Clipboard()->SetAsText("текст");
  Clipboard()->SetAsBytes(Format, {1, 2, 3});
  Clipboard()->Close();
  EXPECT_TRUE(Clipboard()->HasFormat(CF_TEXT));
  EXPECT_EQ(Clipboard()->GetAsBytes(Format), (std::vector<Byte>{1, 2, 3}));
  Clipboard()->Clear();
  EXPECT_FALSE(Clipboard()->HasFormat(CF_TEXT));
  // An edit pastes what the object put there.
  auto* Form = NewForm();
  auto* Edit = NewChild<TEdit>(Form, {10, 10, 200, 31});
  Form->Show();
  Edit->SetFocus();
  Clipboard()->SetAsText("вставка");
  Headless::WithKey(VK_CONTROL, [] { Headless::PressKey('V'); });
  EXPECT_EQ(Edit->Text(), "вставка");
}

TEST_F(DialogTest, OpeningALinkRunsTheOpenerWithAnArgumentVector) {
  ClearShellOpenRequests();
  const String Hostile = "https://example.org/?q=a b;rm -rf ~&x=$(id)";
  EXPECT_GT(ShellExecute(nullptr, "OPEN", Hostile.c_str(), nullptr, nullptr, SW_SHOWMAXIMIZED), 32);
  EXPECT_TRUE(OpenDocument((Folder / "c.txt").string()));
  EXPECT_EQ(ShellExecute(nullptr, "print", "x", nullptr, nullptr, 1), 31);
  EXPECT_EQ(ShellExecute(nullptr, "open", "", nullptr, nullptr, 1), 2);
  ASSERT_EQ(ShellOpenRequests().size(), 2u);
  // The target is one argument, whatever it holds.
  EXPECT_EQ(ShellOpenRequests()[0], (std::vector<String>{"xdg-open", Hostile}));
  EXPECT_EQ(ShellOpenRequests()[1][1], (Folder / "c.txt").string());
}

} // namespace

TEST_F(DialogTest, PictureDialogsListEveryPictureFormat) {
  RegisterStandardGraphicFormats();
  TOpenPictureDialog Open(Application);
  TSavePictureDialog Save(Application);
  for (TOpenDialog* Dialog : {static_cast<TOpenDialog*>(&Open), static_cast<TOpenDialog*>(&Save)}) {
    EXPECT_EQ(Dialog->Filter(), TPicture::GraphicFilter(nullptr));
    for (const char* Extension : {"*.bmp", "*.png", "*.jpg", "*.ico", "*.wmf", "*.emf"})
      EXPECT_NE(Dialog->Filter().find(Extension), String::npos) << Extension;
  }
  std::ofstream(Folder / "a.bmp") << "x";
  Headless::WhenIdle([] {
    Headless::TypeText("a");
    Headless::PressKey(VK_RETURN);
  });
  Open.SetInitialDir(Folder.string());
  Open.SetDefaultExt("bmp");
  ASSERT_TRUE(Open.Execute());
  EXPECT_EQ(fs::path(Open.FileName()), Folder / "a.bmp");
}
