#pragma once
// The button editor: the masked editor with buttons of its own in the text
// area. A new one carries one ellipsis button that the click key presses;
// a form description that stores buttons replaces it.

#include "editors/framework/gwMaskEdit.h"

class TgwCustomButtonEditProperties : public TgwCustomMaskEditProperties {
  GW_CLASS(TgwCustomButtonEditProperties, TgwCustomMaskEditProperties)

public:
  explicit TgwCustomButtonEditProperties(TPersistent* AOwner);
  TClassOf<TgwCustomEdit> EditorType() const override;
};

// What a form publishes of the button editor's settings.
class TgwButtonEditProperties : public TgwCustomButtonEditProperties {
  GW_CLASS(TgwButtonEditProperties, TgwCustomButtonEditProperties)

public:
  using TgwCustomButtonEditProperties::TgwCustomButtonEditProperties;
  // The published form of the collection: a copy of the given one.
  void SetButtons(TgwEditButtons* Value) { Buttons()->Assign(Value); }
};

class TgwCustomButtonEdit : public TgwEditorOf<TgwCustomMaskEdit, TgwCustomButtonEditProperties> {
  GW_CLASS(TgwCustomButtonEdit, TgwCustomMaskEdit)

public:
  explicit TgwCustomButtonEdit(TComponent* AOwner) : TgwCustomButtonEdit(AOwner, false) {}
  TgwCustomButtonEdit(TComponent* AOwner, bool AIsInplace);

  // The button style values are offered for a button editor's styles.
  TgwContainerStyleValues StyleValueMask() const override;
};

class TgwButtonEdit : public TgwEditorOf<TgwCustomButtonEdit, TgwButtonEditProperties> {
  GW_CLASS(TgwButtonEdit, TgwCustomButtonEdit)

public:
  explicit TgwButtonEdit(TComponent* AOwner) : TgwButtonEdit(AOwner, false) {}
  TgwButtonEdit(TComponent* AOwner, bool AIsInplace);

protected:
  // The first reading drops the default button, so that the stored buttons
  // (none too) replace it instead of joining it.
  void ReadState(TReader& Reader) override;

private:
  bool FButtonsReset = false;
};

// Registers "ButtonEdit" with the editor kinds (no filter helper of its own).
TUnit gwButtonEditUnit();
