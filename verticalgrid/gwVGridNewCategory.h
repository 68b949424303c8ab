#pragma once
// The dialog that names a new category of the vertical grid: a caption
// edit whose OK button stays disabled while the text is empty.

#include "platform/controls/Forms.h"

class TBevel;
class TLabel;
class TgwButton;
class TgwLookAndFeel;
class TgwTextEdit;
struct TUnit;

// Registers the dialog's stored description.
TUnit gwVGridNewCategoryUnit();

class TfmCreateCategory : public TForm {
  GW_CLASS(TfmCreateCategory, TForm)

public:
  // From the stored description; a form owner's window is its parent window.
  explicit TfmCreateCategory(TComponent* AOwner);

  // The components of the description, bound by name.
  TLabel* lbCaption = nullptr;
  TgwTextEdit* edCaption = nullptr;
  TBevel* Bevel = nullptr;
  TgwButton* btOK = nullptr;
  TgwButton* btCancel = nullptr;

  void FormCreate(TObject* Sender);
  void edCaptionPropertiesChange(TObject* Sender);

protected:
  void CreateParams(TCreateParams& Params) override;
};

// Runs the dialog over AOwner (centred on it, in its font, the controls in
// ALookAndFeel) with ACaption in the edit; True and the typed caption in
// ACaption after OK.
bool gwRunNewCategoryDialog(TCustomForm* AOwner, TgwLookAndFeel* ALookAndFeel, String& ACaption);
