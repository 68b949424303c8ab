#include "platform/controls/Dialogs.h"

#include <algorithm>
#include <filesystem>
#include <fnmatch.h>

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Application.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/ComboBoxes.h"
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

// The form of the open and save dialogs, as a desktop file dialog: the
// folder and its parents in a drop-down with a button one level up, the
// folder's entries (its folders first, then the files the chosen type
// matches, each with its glyph), the file name and the drop-down of file
// types, Open (Save) and Cancel. It can be moved, sized and closed, never
// minimised or maximised.
class TFileDialogForm : public TForm {
  GW_CLASS(TFileDialogForm, TForm)

public:
  TFileDialogForm(TComponent* AOwner, TOpenDialog* Dialog);
  String Chosen;
  void EntriesDblClick(TObject*);
  void EntriesClick(TObject*);
  void EntriesKeyDown(TObject*, Word& Key, TShiftState Shift);
  void DrawEntry(TWinControl* Control, Integer Index, TRect Rect, TOwnerDrawState State);
  void LookInChange(TObject*);
  void TypeChange(TObject*);
  void UpClick(TObject*);
  void OkClick(TObject*);

private:
  struct TFilter {
    String Description, Masks;
  };
  TLabel* NewLabel(const TResStringRec* Caption, TWinControl* FocusControl, Integer Top);
  void Fill();
  void Enter(const fs::path& Folder);
  bool IsFolderEntry(Integer Index) const { return Index >= 0 && Index < FFolderCount; }
  bool Matches(const String& Name) const;
  void Accept(String Name);

  TOpenDialog* FDialog;
  fs::path FFolder;
  std::vector<TFilter> FFilters;
  std::vector<fs::path> FLookInPaths;
  Integer FFolderCount = 0;
  TComboBox* FLookIn;
  TListBox* FEntries;
  TEdit* FName;
  TComboBox* FTypes;
};

GW_DEFINE_CLASS(TFileDialogForm) {}

TFileDialogForm::TFileDialogForm(TComponent* AOwner, TOpenDialog* Dialog)
    : TForm(AOwner), FDialog(Dialog) {
  const TOpenOptions Options = Dialog->Options();
  SetBorderStyle(Options.Contains(ofEnableSizing) ? bsSizeable : bsDialog);
  SetBorderIcons({biSystemMenu});
  SetPosition(poScreenCenter);
  SetCaption(Dialog->Title().empty() ? Dialog->DefaultTitle() : Dialog->Title());
  SetClientWidth(430);
  SetClientHeight(282);
  FLookIn = new TComboBox(this);
  FLookIn->SetParent(this);
  FLookIn->SetBounds(96, 10, 226, 21);
  FLookIn->SetOnChange(TNotifyEvent(this, &TFileDialogForm::LookInChange));
  NewLabel(&SLookInLabel, FLookIn, 14);
  auto* Up = new TButton(this);
  Up->SetParent(this);
  Up->SetBounds(330, 9, 92, 23);
  Up->SetCaption(LoadResString(&SUpOneLevel));
  Up->SetOnClick(TNotifyEvent(this, &TFileDialogForm::UpClick));
  FEntries = new TListBox(this);
  FEntries->SetParent(this);
  FEntries->SetBounds(8, 40, 414, 168);
  FEntries->SetStyle(lbOwnerDrawFixed);
  FEntries->SetItemHeight(18);
  FEntries->SetOnDrawItem(TDrawItemEvent(this, &TFileDialogForm::DrawEntry));
  FEntries->SetOnDblClick(TNotifyEvent(this, &TFileDialogForm::EntriesDblClick));
  FEntries->SetOnClick(TNotifyEvent(this, &TFileDialogForm::EntriesClick));
  FEntries->SetOnKeyDown(TKeyEvent(this, &TFileDialogForm::EntriesKeyDown));
  FName = new TEdit(this);
  FName->SetParent(this);
  FName->SetBounds(96, 218, 240, 21);
  NewLabel(&SFileNameLabel, FName, 222);
  FTypes = new TComboBox(this);
  FTypes->SetParent(this);
  FTypes->SetBounds(96, 250, 240, 21);
  FTypes->SetOnChange(TNotifyEvent(this, &TFileDialogForm::TypeChange));
  NewLabel(&SFilesOfTypeLabel, FTypes, 254);
  auto* Ok = new TButton(this);
  Ok->SetParent(this);
  Ok->SetBounds(347, 216, 75, 25);
  Ok->SetCaption(LoadResString(Dialog->IsSave() ? &SSaveButton : &SOpenButton));
  Ok->SetDefault(true);
  Ok->SetOnClick(TNotifyEvent(this, &TFileDialogForm::OkClick));
  auto* Cancel = new TButton(this);
  Cancel->SetParent(this);
  Cancel->SetBounds(347, 248, 75, 25);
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
    FTypes->Items()->Add(F.Description);
  if (!FFilters.empty())
    FTypes->SetItemIndex(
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

TLabel* TFileDialogForm::NewLabel(const TResStringRec* Caption, TWinControl* FocusControl,
                                  Integer Top) {
  auto* Label = new TLabel(this);
  Label->SetParent(this);
  Label->SetBounds(8, Top, 0, 0);
  Label->SetCaption(LoadResString(Caption));
  Label->SetFocusControl(FocusControl);
  return Label;
}

bool TFileDialogForm::Matches(const String& Name) const {
  if (FFilters.empty()) return true;
  const Integer Index = std::max<Integer>(FTypes->ItemIndex(), 0);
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
  FLookInPaths.clear();
  for (fs::path Step = FFolder;; Step = Step.parent_path()) {
    FLookInPaths.insert(FLookInPaths.begin(), Step);
    if (!Step.has_parent_path() || Step == Step.parent_path()) break;
  }
  FLookIn->Items()->BeginUpdate();
  FLookIn->Items()->Clear();
  for (const fs::path& Path : FLookInPaths)
    FLookIn->Items()->Add(Path.string());
  FLookIn->Items()->EndUpdate();
  FLookIn->SetItemIndex(Integer(FLookInPaths.size()) - 1);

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
  FEntries->Items()->BeginUpdate();
  FEntries->Clear();
  for (const String& F : Folders)
    FEntries->Items()->Add(F);
  for (const String& F : Files)
    FEntries->Items()->Add(F);
  FEntries->Items()->EndUpdate();
  FFolderCount = Integer(Folders.size());
}

void TFileDialogForm::Enter(const fs::path& Folder) {
  FFolder = Folder.lexically_normal();
  if (FFolder.has_relative_path() && !FFolder.has_filename()) FFolder = FFolder.parent_path();
  Fill();
}

// A folder (a tab and a body) or a page with a turned corner, then the name.
void TFileDialogForm::DrawEntry(TWinControl*, Integer Index, TRect Rect, TOwnerDrawState State) {
  TCanvas* C = FEntries->Canvas();
  const bool Selected = State.Contains(odSelected);
  C->Brush()->SetColor(Selected ? clHighlight : clWindow);
  C->FillRect(Rect);
  const Integer X = Rect.Left + 3, Y = Rect.Top + (Rect.Height() - 14) / 2;
  C->Pen()->SetColor(clWindowText);
  if (IsFolderEntry(Index)) {
    C->Brush()->SetColor(TColor(0x4CC8F0)); // a folder's yellow
    C->Rectangle(X, Y, X + 7, Y + 3);
    C->Rectangle(X, Y + 2, X + 16, Y + 13);
  } else {
    C->Brush()->SetColor(clWhite);
    const TPoint Page[] = {
        {X + 2, Y}, {X + 10, Y}, {X + 13, Y + 3}, {X + 13, Y + 13}, {X + 2, Y + 13}};
    const TPoint Corner[] = {{X + 10, Y}, {X + 10, Y + 3}, {X + 13, Y + 3}};
    C->Polygon(Page, 5);
    C->Polyline(Corner, 3);
  }
  C->Brush()->SetColor(Selected ? clHighlight : clWindow);
  C->Font()->SetColor(Selected ? clHighlightText : clWindowText);
  C->TextRect({Rect.Left + 22, Rect.Top, Rect.Right, Rect.Bottom}, Rect.Left + 22,
              Rect.Top + (Rect.Height() - C->TextHeight("Wg")) / 2,
              FEntries->Items()->Strings(Index));
  if (State.Contains(odFocused)) C->DrawFocusRect(Rect);
}

void TFileDialogForm::EntriesClick(TObject*) {
  const Integer Index = FEntries->ItemIndex();
  if (Index >= 0 && !IsFolderEntry(Index)) FName->SetText(FEntries->Items()->Strings(Index));
}

void TFileDialogForm::EntriesDblClick(TObject*) {
  const Integer Index = FEntries->ItemIndex();
  if (Index < 0) return;
  const String Item = FEntries->Items()->Strings(Index);
  if (!IsFolderEntry(Index)) return Accept(Item);
  Enter(FFolder / Item);
}

void TFileDialogForm::EntriesKeyDown(TObject*, Word& Key, TShiftState) {
  if (Key != VK_BACK) return;
  Key = 0;
  UpClick(nullptr);
}

void TFileDialogForm::LookInChange(TObject*) {
  const Integer Index = FLookIn->ItemIndex();
  if (Index >= 0 && Index < Integer(FLookInPaths.size())) Enter(FLookInPaths[size_t(Index)]);
}

void TFileDialogForm::TypeChange(TObject*) {
  Fill();
}

void TFileDialogForm::UpClick(TObject*) {
  if (FFolder.has_parent_path() && FFolder != FFolder.parent_path()) Enter(FFolder.parent_path());
}

void TFileDialogForm::OkClick(TObject*) {
  // Enter on a folder of the list opens it.
  const Integer Index = FEntries->ItemIndex();
  if (ActiveControl() == FEntries && IsFolderEntry(Index))
    return Enter(FFolder / FEntries->Items()->Strings(Index));
  Accept(FName->Text());
}

void TFileDialogForm::Accept(String Name) {
  if (Name.empty()) return;
  std::error_code Error;
  fs::path Path = fs::path(Name).is_absolute() ? fs::path(Name) : FFolder / Name;
  if (fs::is_directory(Path, Error)) {
    FName->SetText({});
    return Enter(Path);
  }
  if (Name.find_first_of("*?") != String::npos) {
    // A mask typed in the name narrows the list, as a new type would.
    FFilters.insert(FFilters.begin(), {Name, Name});
    FTypes->Items()->Insert(0, Name);
    FTypes->SetItemIndex(0);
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
  FDialog->FFilterIndex = std::max<Integer>(FTypes->ItemIndex(), 0) + 1;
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
