#pragma once
// Message dialogs (MessageDlg, ShowMessage) over the platform's message box,
// with our own form for button sets it has no type for; open and save
// dialogs drawn as our own modal forms (folder list, file name, filter,
// default extension, overwrite question). Headless, each is answered by the
// test's scripted input like any modal form.

#include "platform/classes/StringLists.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/controls/Forms.h"

GW_ENUM(TMsgDlgType, mtWarning, mtError, mtInformation, mtConfirmation, mtCustom);
GW_ENUM(TMsgDlgBtn, mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll,
        mbYesToAll, mbHelp);
using TMsgDlgButtons = TSet<TMsgDlgBtn>;

// The captions by type: "Warning", "Error", "Information", "Confirm".
String MessageDlgCaption(TMsgDlgType DlgType);
Integer MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                   Integer HelpCtx = 0);
void ShowMessage(const String& Msg);

GW_ENUM(TOpenOption, ofReadOnly, ofOverwritePrompt, ofHideReadOnly, ofNoChangeDir, ofShowHelp,
        ofNoValidate, ofAllowMultiSelect, ofExtensionDifferent, ofPathMustExist, ofFileMustExist,
        ofCreatePrompt, ofShareAware, ofNoReadOnlyReturn, ofNoTestFileCreate, ofNoNetworkButton,
        ofNoLongNames, ofOldStyleDialog, ofNoDereferenceLinks, ofEnableIncludeNotify,
        ofEnableSizing, ofDontAddToRecent, ofForceShowHidden);
using TOpenOptions = TSet<TOpenOption>;

class TFileDialogForm;

class TOpenDialog : public TComponent {
  GW_CLASS(TOpenDialog, TComponent)

public:
  explicit TOpenDialog(TComponent* AOwner) : TComponent(AOwner) {}
  const String& InitialDir() const { return FInitialDir; }
  void SetInitialDir(const String& Value) { FInitialDir = Value; }
  const String& Title() const { return FTitle; }
  void SetTitle(const String& Value) { FTitle = Value; }
  const String& DefaultExt() const { return FDefaultExt; }
  void SetDefaultExt(const String& Value) { FDefaultExt = Value; }
  // "Text files (*.txt)|*.txt|All (*.*)|*.*": description and masks in pairs.
  const String& Filter() const { return FFilter; }
  void SetFilter(const String& Value) { FFilter = Value; }
  // 1-based, as the platform counts filters.
  Integer FilterIndex() const { return FFilterIndex; }
  void SetFilterIndex(Integer Value) { FFilterIndex = Value; }
  const String& FileName() const { return FFileName; }
  void SetFileName(const String& Value) { FFileName = Value; }
  TOpenOptions Options() const { return FOptions; }
  void SetOptions(TOpenOptions Value) { FOptions = Value; }
  // Shows the dialog modally; true when a file was chosen (FileName holds it).
  virtual bool Execute();

protected:
  virtual bool IsSave() const { return false; }
  virtual String DefaultTitle() const { return "Open"; }

private:
  friend class TFileDialogForm;
  String FInitialDir, FTitle, FDefaultExt, FFilter, FFileName;
  Integer FFilterIndex = 1;
  TOpenOptions FOptions{ofHideReadOnly, ofEnableSizing};
};

class TSaveDialog : public TOpenDialog {
  GW_CLASS(TSaveDialog, TOpenDialog)

public:
  using TOpenDialog::TOpenDialog;

protected:
  bool IsSave() const override { return true; }
  String DefaultTitle() const override { return "Save As"; }
};

// The file dialogs of pictures: the filter lists every registered picture
// format until another is set. There is no preview.
class TOpenPictureDialog : public TOpenDialog {
  GW_CLASS(TOpenPictureDialog, TOpenDialog)

public:
  explicit TOpenPictureDialog(TComponent* AOwner);
};

class TSavePictureDialog : public TSaveDialog {
  GW_CLASS(TSavePictureDialog, TSaveDialog)

public:
  explicit TSavePictureDialog(TComponent* AOwner);
};

TUnit DialogsUnit();
