#pragma once
// The filter builder dialog: a filter control over the component whose
// filter it edits, with buttons to open and save filter files, apply, and
// close with OK or Cancel. The dialog closed last in the program's run
// gives the next one its place and size.

#include "editors/gwEditorsFwd.h"
#include "filtercontrol/gwFilterControl.h"
#include "platform/classes/WeakLinks.h"
#include "platform/controls/Forms.h"

class TOpenDialog;
class TPanel;
class TSaveDialog;
class TgwLookAndFeel;
struct TUnit;

// Registers the dialog's stored description. Needs the units of the panels,
// the file dialogs and the library's buttons started before it.
TUnit gwFilterControlDialogUnit();

class TfmFilterControlDialog : public TForm {
  GW_CLASS(TfmFilterControlDialog, TForm)

public:
  // From the stored description; placed where Position says, not where the
  // description was designed.
  explicit TfmFilterControlDialog(TComponent* AOwner);

  // The components of the description, bound by name.
  TPanel* pnlBottom = nullptr;
  TgwButton* btOpen = nullptr;
  TgwButton* btSave = nullptr;
  TPanel* pnlBottomRight = nullptr;
  TgwButton* btOk = nullptr;
  TgwButton* btCancel = nullptr;
  TgwButton* btApply = nullptr;
  TOpenDialog* OpenDialog = nullptr;
  TSaveDialog* SaveDialog = nullptr;

  // Nil once freed (a program may free it while the dialog shows).
  TgwCustomFilterControl* FilterControl() const { return FFilterControl.Get(); }
  // Texts, file dialogs, the control's place and the remembered bounds.
  void SetUp(TgwCustomFilterControl* AControl, const String& AInitialDir);
  // The full path of the last file opened or saved, "untitled.flt" at first.
  const String& FileName() const { return FFileName; }

  void acOpenExecute(TObject* Sender);
  void acSaveExecute(TObject* Sender);
  void acApplyExecute(TObject* Sender);
  void acOkExecute(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void FormKeyPress(TObject* Sender, TKeyChar& Key);

protected:
  void CreateParams(TCreateParams& Params) override;

private:
  void SetFileName(const String& Value);

  TWeakRef<TgwCustomFilterControl> FFilterControl; // the run function's
  String FFileName;
  // The active control had an open popup at the last key down.
  bool FPopupWasOpen = false;
};

// Shows the filter builder over ALinkComponent with a control of
// AControlClass. clDefault keeps the control's colour, an empty folder the
// current one, nil the form's look and feel or font. True after OK.
bool gwRunFilterBuilderDialogOfClass(TgwFilterControlClass AControlClass,
                                     TComponent* ALinkComponent, TgwLookAndFeel* ALookAndFeel,
                                     TNotifyEvent AOnApplyFilter, TNotifyEvent AOnShow,
                                     TColor AColor, const String& AInitialDir, TFont* AFont);
bool gwRunFilterBuilderDialog(TComponent* ALinkComponent, TgwLookAndFeel* ALookAndFeel,
                              TNotifyEvent AOnApplyFilter, TNotifyEvent AOnShow, TColor AColor,
                              const String& AInitialDir, TFont* AFont);

// Forgets the bounds of the last closed dialog: the next one opens centred
// with the description's size.
void gwResetFilterBuilderDialogBounds();
