#include "platform/controls/Dialogs.h"

#include <algorithm>
#include <filesystem>
#include <fnmatch.h>

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Application.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/ControlsConsts.h"
#include "platform/controls/Labels.h"
#include "platform/controls/ListBoxes.h"
#include "platform/controls/StdCtrls.h"
#include "platform/graphics/Pictures.h"
#include "platform/rtl/StrUtils.h"
#include "platform/windows/MessageBoxes.h"

namespace fs = std::filesystem;

// --- Message dialogs ----------------------------------------------------------------------

String MessageDlgCaption(TMsgDlgType DlgType) {
  static const TResStringRec* const Captions[] = {&SMsgDlgWarning, &SMsgDlgError,
                                                  &SMsgDlgInformation, &SMsgDlgConfirm, nullptr};
  return LoadResString(Captions[DlgType]);
}

namespace {

const TResStringRec* const ButtonCaptions[] = {
    &SMsgDlgYes,    &SMsgDlgNo,  &SMsgDlgOK,      &SMsgDlgCancel,   &SMsgDlgAbort, &SMsgDlgRetry,
    &SMsgDlgIgnore, &SMsgDlgAll, &SMsgDlgNoToAll, &SMsgDlgYesToAll, &SMsgDlgHelp};
const TModalResult ButtonResults[] = {mrYes,    mrNo,  mrOk,      mrCancel,   mrAbort, mrRetry,
                                      mrIgnore, mrAll, mrNoToAll, mrYesToAll, mrNone};

// The message box type with exactly these buttons; -1 when there is none.
Integer BoxTypeOf(TMsgDlgButtons Buttons) {
  Buttons.Exclude(mbHelp);
  const std::pair<TMsgDlgButtons, UINT> Types[] = {
      {{mbOK}, MB_OK},
      {{mbOK, mbCancel}, MB_OKCANCEL},
      {{mbAbort, mbRetry, mbIgnore}, MB_ABORTRETRYIGNORE},
      {{mbYes, mbNo, mbCancel}, MB_YESNOCANCEL},
      {{mbYes, mbNo}, MB_YESNO},
      {{mbRetry, mbCancel}, MB_RETRYCANCEL},
  };
  for (const auto& [Set, Type] : Types)
    if (Set == Buttons) return Integer(Type);
  return -1;
}

UINT IconOf(TMsgDlgType DlgType) {
  static constexpr UINT Icons[] = {MB_ICONWARNING, MB_ICONERROR, MB_ICONINFORMATION,
                                   MB_ICONQUESTION, 0};
  return Icons[DlgType];
}

// A message form for button sets the message box has no type for.
TModalResult ShowMessageForm(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons) {
  TForm Form(Application);
  Form.SetBorderStyle(bsDialog);
  Form.SetPosition(poScreenCenter);
  Form.SetCaption(DlgType == mtCustom ? Application->Title() : MessageDlgCaption(DlgType));
  auto* Text = new TLabel(&Form);
  Text->SetParent(&Form);
  Text->SetShowAccelChar(false);
  Text->SetBounds(16, 16, 0, 0);
  Text->SetCaption(Msg);
  Integer X = 16;
  const Integer Top = Text->Top() + Text->Height() + 16;
  bool First = true;
  for (Integer B = mbYes; B <= mbHelp; ++B) {
    if (!Buttons.Contains(TMsgDlgBtn(B))) continue;
    auto* Button = new TButton(&Form);
    Button->SetParent(&Form);
    Button->SetBounds(X, Top, 75, 25);
    Button->SetCaption(LoadResString(ButtonCaptions[B]));
    Button->SetModalResult(ButtonResults[B]);
    Button->SetDefault(First);
    Button->SetCancel(B == mbCancel || B == mbNo);
    First = false;
    X += 83;
  }
  Form.SetClientWidth(std::max<Integer>(X + 8, Text->Width() + 32));
  Form.SetClientHeight(Top + 25 + 16);
  return Form.ShowModal();
}

} // namespace

Integer MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, Integer) {
  const Integer Type = BoxTypeOf(Buttons);
  if (Type < 0) return ShowMessageForm(Msg, DlgType, Buttons);
  const String Caption = DlgType == mtCustom ? Application->Title() : MessageDlgCaption(DlgType);
  // The box's answers are the modal results of the same names.
  return Application->MessageBox(Msg, Caption, UINT(Type) | IconOf(DlgType));
}

void ShowMessage(const String& Msg) {
  Application->MessageBox(Msg, Application->Title(), MB_OK);
}

// --- File dialogs -------------------------------------------------------------------------

// The form of the open and save dialogs: the folder's entries ("[..]" and
// "[folder]" first, then files matching the filter), the file name and the
// filter list, OK and Cancel.
class TFileDialogForm : public TForm {
  GW_CLASS(TFileDialogForm, TForm)

public:
  TFileDialogForm(TComponent* AOwner, TOpenDialog* Dialog);
  String Chosen;
  void EntriesDblClick(TObject*);
  void EntriesClick(TObject*);
  void FilterClick(TObject*);
  void OkClick(TObject*);

private:
  struct TFilter {
    String Description, Masks;
  };
  void Fill();
  bool Matches(const String& Name) const;
  void Accept(String Name);

  TOpenDialog* FDialog;
  fs::path FFolder;
  std::vector<TFilter> FFilters;
  TEdit* FName;
  TListBox* FEntries;
  TListBox* FFilterList;
  TLabel* FFolderLabel;
};

GW_DEFINE_CLASS(TFileDialogForm) {}

TFileDialogForm::TFileDialogForm(TComponent* AOwner, TOpenDialog* Dialog)
    : TForm(AOwner), FDialog(Dialog) {
  const TOpenOptions Options = Dialog->Options();
  SetBorderStyle(Options.Contains(ofEnableSizing) ? bsSizeable : bsDialog);
  SetPosition(poScreenCenter);
  SetCaption(Dialog->Title().empty() ? Dialog->DefaultTitle() : Dialog->Title());
  SetClientWidth(400);
  SetClientHeight(300);
  FFolderLabel = new TLabel(this);
  FFolderLabel->SetParent(this);
  FFolderLabel->SetShowAccelChar(false);
  FFolderLabel->SetBounds(8, 8, 0, 0);
  FEntries = new TListBox(this);
  FEntries->SetParent(this);
  FEntries->SetBounds(8, 28, 384, 170);
  FEntries->SetOnDblClick(TNotifyEvent(this, &TFileDialogForm::EntriesDblClick));
  FEntries->SetOnClick(TNotifyEvent(this, &TFileDialogForm::EntriesClick));
  FName = new TEdit(this);
  FName->SetParent(this);
  FName->SetBounds(8, 206, 300, 21);
  FFilterList = new TListBox(this);
  FFilterList->SetParent(this);
  FFilterList->SetBounds(8, 234, 300, 58);
  FFilterList->SetOnClick(TNotifyEvent(this, &TFileDialogForm::FilterClick));
  auto* Ok = new TButton(this);
  Ok->SetParent(this);
  Ok->SetBounds(316, 204, 75, 25);
  Ok->SetCaption(LoadResString(Dialog->IsSave() ? &SSaveButton : &SOpenButton));
  Ok->SetDefault(true);
  Ok->SetOnClick(TNotifyEvent(this, &TFileDialogForm::OkClick));
  auto* Cancel = new TButton(this);
  Cancel->SetParent(this);
  Cancel->SetBounds(316, 234, 75, 25);
  Cancel->SetCaption(LoadResString(&SMsgDlgCancel));
  Cancel->SetCancel(true);
  Cancel->SetModalResult(mrCancel);

  // "Description|masks|Description|masks..."
  const String& Filter = Dialog->Filter();
  std::vector<String> Parts;
  for (size_t Start = 0;;) {
    const size_t Bar = Filter.find('|', Start);
    Parts.push_back(Filter.substr(Start, Bar == String::npos ? String::npos : Bar - Start));
    if (Bar == String::npos) break;
    Start = Bar + 1;
  }
  for (size_t I = 0; I + 1 < Parts.size(); I += 2)
    FFilters.push_back({Parts[I], Parts[I + 1]});
  for (const TFilter& F : FFilters)
    FFilterList->Items()->Add(F.Description);
  if (!FFilters.empty())
    FFilterList->SetItemIndex(
        std::clamp<Integer>(Dialog->FilterIndex() - 1, 0, Integer(FFilters.size()) - 1));

  fs::path Initial = Dialog->FileName();
  std::error_code Error;
  if (Initial.has_parent_path() && fs::is_directory(Initial.parent_path(), Error))
    FFolder = Initial.parent_path();
  else if (!Dialog->InitialDir().empty() && fs::is_directory(Dialog->InitialDir(), Error))
    FFolder = Dialog->InitialDir();
  else
    FFolder = fs::current_path(Error);
  FName->SetText(Initial.filename().string());
  // Focus starts in the file name, as the name is what most answers type.
  FName->SetTabOrder(0);
  Fill();
}

bool TFileDialogForm::Matches(const String& Name) const {
  if (FFilters.empty()) return true;
  const Integer Index = std::max<Integer>(FFilterList->ItemIndex(), 0);
  const String& Masks = FFilters[size_t(Index)].Masks;
  for (size_t Start = 0; Start <= Masks.size();) {
    size_t End = Masks.find(';', Start);
    if (End == String::npos) End = Masks.size();
    String Mask = Masks.substr(Start, End - Start);
    if (Mask == "*.*") Mask = "*";
    if (!Mask.empty() && fnmatch(Mask.c_str(), Name.c_str(), FNM_CASEFOLD) == 0) return true;
    Start = End + 1;
  }
  return false;
}

void TFileDialogForm::Fill() {
  FFolderLabel->SetCaption(FFolder.string());
  FEntries->Items()->BeginUpdate();
  FEntries->Clear();
  std::vector<String> Folders, Files;
  std::error_code Error;
  for (const auto& Entry : fs::directory_iterator(FFolder, Error)) {
    const String Name = Entry.path().filename().string();
    if (Entry.is_directory(Error))
      Folders.push_back(Name);
    else if (Matches(Name))
      Files.push_back(Name);
  }
  std::sort(Folders.begin(), Folders.end());
  std::sort(Files.begin(), Files.end());
  if (FFolder.has_parent_path() && FFolder != FFolder.root_path()) FEntries->Items()->Add("[..]");
  for (const String& F : Folders)
    FEntries->Items()->Add("[" + F + "]");
  for (const String& F : Files)
    FEntries->Items()->Add(F);
  FEntries->Items()->EndUpdate();
}

void TFileDialogForm::EntriesClick(TObject*) {
  const Integer Index = FEntries->ItemIndex();
  if (Index < 0) return;
  const String Item = FEntries->Items()->Strings(Index);
  if (Item.front() != '[') FName->SetText(Item);
}

void TFileDialogForm::EntriesDblClick(TObject*) {
  const Integer Index = FEntries->ItemIndex();
  if (Index < 0) return;
  const String Item = FEntries->Items()->Strings(Index);
  if (Item.front() != '[') return Accept(Item);
  FFolder = Item == "[..]" ? FFolder.parent_path() : FFolder / Item.substr(1, Item.size() - 2);
  Fill();
}

void TFileDialogForm::FilterClick(TObject*) {
  Fill();
}

void TFileDialogForm::OkClick(TObject*) {
  Accept(FName->Text());
}

void TFileDialogForm::Accept(String Name) {
  if (Name.empty()) return;
  std::error_code Error;
  fs::path Path = fs::path(Name).is_absolute() ? fs::path(Name) : FFolder / Name;
  if (fs::is_directory(Path, Error)) {
    FFolder = Path.lexically_normal();
    FName->SetText({});
    return Fill();
  }
  if (Name.find_first_of("*?") != String::npos) {
    // A mask typed in the name narrows the list, as a new filter would.
    FFilters.insert(FFilters.begin(), {Name, Name});
    FFilterList->Items()->Insert(0, Name);
    FFilterList->SetItemIndex(0);
    FName->SetText({});
    return Fill();
  }
  if (!Path.has_extension() && !FDialog->DefaultExt().empty()) {
    const String& Ext = FDialog->DefaultExt();
    Path += Ext.front() == '.' ? Ext : "." + Ext;
  }
  const TOpenOptions Options = FDialog->Options();
  const bool Exists = fs::exists(Path, Error);
  if (!FDialog->IsSave() && Options.Contains(ofFileMustExist) && !Exists) {
    Application->MessageBox(Path.filename().string() + "\nFile not found.", Caption(),
                            MB_OK | MB_ICONWARNING);
    return;
  }
  if ((Options.Contains(ofPathMustExist) || FDialog->IsSave()) &&
      !fs::is_directory(Path.parent_path(), Error)) {
    Application->MessageBox(Path.parent_path().string() + "\nPath does not exist.", Caption(),
                            MB_OK | MB_ICONWARNING);
    return;
  }
  if (FDialog->IsSave() && Options.Contains(ofOverwritePrompt) && Exists &&
      Application->MessageBox(Path.filename().string() +
                                  " already exists.\nDo you want to replace it?",
                              Caption(), MB_YESNO | MB_ICONWARNING) != IDYES)
    return;
  Chosen = Path.string();
  FDialog->FFilterIndex = std::max<Integer>(FFilterList->ItemIndex(), 0) + 1;
  SetModalResult(mrOk);
}

bool TOpenDialog::Execute() {
  TFileDialogForm Form(Application, this);
  if (Form.ShowModal() != mrOk) return false;
  FFileName = Form.Chosen;
  return true;
}

GW_DEFINE_CLASS(TOpenDialog) {
  Class.Property("InitialDir", &TOpenDialog::InitialDir, &TOpenDialog::SetInitialDir);
  Class.Property("Title", &TOpenDialog::Title, &TOpenDialog::SetTitle);
  Class.Property("DefaultExt", &TOpenDialog::DefaultExt, &TOpenDialog::SetDefaultExt);
  Class.Property("Filter", &TOpenDialog::Filter, &TOpenDialog::SetFilter);
  Class.Property("FilterIndex", &TOpenDialog::FilterIndex, &TOpenDialog::SetFilterIndex).Default(1);
  Class.Property("FileName", &TOpenDialog::FileName, &TOpenDialog::SetFileName);
  Class.Property("Options", &TOpenDialog::Options, &TOpenDialog::SetOptions);
}

GW_DEFINE_CLASS(TSaveDialog) {}
GW_DEFINE_CLASS(TOpenPictureDialog) {}
GW_DEFINE_CLASS(TSavePictureDialog) {}

TOpenPictureDialog::TOpenPictureDialog(TComponent* AOwner) : TOpenDialog(AOwner) {
  SetFilter(TPicture::GraphicFilter(nullptr));
}

TSavePictureDialog::TSavePictureDialog(TComponent* AOwner) : TSaveDialog(AOwner) {
  SetFilter(TPicture::GraphicFilter(nullptr));
}

TUnit DialogsUnit() {
  return {"Dialogs",
          [] {
            RegisterClasses({TOpenDialog::StaticClass(), TSaveDialog::StaticClass(),
                             TOpenPictureDialog::StaticClass(), TSavePictureDialog::StaticClass()});
          },
          [] {
            UnRegisterClasses({TOpenDialog::StaticClass(), TSaveDialog::StaticClass(),
                               TOpenPictureDialog::StaticClass(),
                               TSavePictureDialog::StaticClass()});
          }};
}
