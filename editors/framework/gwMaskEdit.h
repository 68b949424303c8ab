#pragma once
// The masked editor: the text editor with an input mask, either a picture
// mask or a regular expression. Every editing key goes to a mode object of
// the mask's kind first (gwMaskEditModes); the platform edit acts on the key
// only when the mode lets it. Without a mask (an empty or blank one) the
// editor is the text editor, lookup items included. The properties format
// masked values for display through a mode of their own, so hosts show
// them without an editor.

#include <memory>

#include "editors/framework/gwEditFrameworkFwd.h"
#include "editors/framework/gwMaskEditModes.h"
#include "editors/framework/gwTextEdit.h"

using TgwEditMask = String;
GW_ENUM_INFO(TgwMaskKind, emkStandard, emkRegExpr, emkRegExprEx)

// --- Properties --------------------------------------------------------------------------

class TgwCustomMaskEditProperties : public TgwCustomTextEditProperties,
                                    public IgwMaskEditModeOptions {
  GW_CLASS(TgwCustomMaskEditProperties, TgwCustomTextEditProperties)

public:
  explicit TgwCustomMaskEditProperties(TPersistent* AOwner);
  ~TgwCustomMaskEditProperties() override;
  void Assign(TPersistent* Source) override;

  bool AlwaysShowBlanksAndLiterals() const { return FAlwaysShowBlanksAndLiterals; }
  void SetAlwaysShowBlanksAndLiterals(bool Value);
  // Forced on while CharCase is not ecNormal.
  void SetCaseInsensitive(bool Value);
  // The own mask; a blank standard one falls back to the bound field's.
  TgwEditMask EditMask() const;
  // Compiles the mask first: one that does not compile raises
  // EgwMaskEditError and leaves the old mask in force.
  void SetEditMask(const TgwEditMask& Value);
  const String& CachedEmptyMaskText() const { return FCachedEmptyMaskText; }
  void SetCachedEmptyMaskText(const String& Value) { FCachedEmptyMaskText = Value; }
  void SetIgnoreMaskBlank(bool Value);
  TgwMaskKind MaskKind() const { return FMaskKind; }
  void SetMaskKind(TgwMaskKind Value);
  bool HasMask() const { return !IsBlankMask(EditMask()); }
  // Empty, or only blanks, NUL, tabs and line breaks.
  static bool IsBlankMask(const String& AText);

  // A mode of AKind working for AHost (nil: formatting only, with these
  // properties as options).
  virtual std::unique_ptr<TgwMaskEditCustomMode> CreateModeForKind(TgwMaskKind AKind,
                                                                   IgwMaskEditModeHost* AHost);
  // Nil without a mask; else a host-less mode that compiled EditMask.
  std::unique_ptr<TgwMaskEditCustomMode> CreateCompiledMode();

  // --- The modes' options ----------------------------------------------------------------
  bool BeepOnError() const override { return TgwCustomTextEditProperties::BeepOnError(); }
  bool IgnoreMaskBlank() const override { return FIgnoreMaskBlank; }
  bool CaseInsensitive() const override { return FCaseInsensitive; }
  bool KeepsCharCase() const override { return CharCase() == ecNormal; }

  // --- Overrides -------------------------------------------------------------------------
  void SetCharCase(TEditCharCase Value) override;
  void RaiseChanged() override;
  TClassOf<TgwCustomEdit> EditorType() const override;
  bool UsesLookupData() const override { return !HasMask(); }
  bool IsValueShowable(const Variant& AValue) const override;
  Byte DisplayFormatFlags() const override { return HasMask() ? 0 : 1; }
  void MaxLengthChanged() override;
  void ConvertToDisplayValue(const Variant& AEditValue, Variant& ADisplayValue,
                             bool AEditing) override;
  void ValidateShownValue(Variant& ADisplayValue, TCaption& AErrorText, bool& AError,
                          TgwCustomEdit* AEdit) override;

private:
  TgwMaskEditCustomMode* DisplayModeFor();

  bool FAlwaysShowBlanksAndLiterals = false;
  bool FCaseInsensitive = true;
  TgwEditMask FEditMask;
  String FCachedEmptyMaskText;
  bool FIgnoreMaskBlank = false;
  TgwMaskKind FMaskKind = emkStandard;
  bool FMaxLengthGuard = false;
  std::unique_ptr<TgwMaskEditCustomMode> FDisplayMode;
};

// The mask editor's published settings: the text editor's, the mask's, and
// validation on Enter by default (see gwPublishTextEditSettings).
template <class T> void gwPublishMaskEditSettings(TClassBuilder<T>& Class) {
  gwPublishTextEditSettings(Class);
  Class
      .Property("AlwaysShowBlanksAndLiterals", &T::AlwaysShowBlanksAndLiterals,
                &T::SetAlwaysShowBlanksAndLiterals)
      .Default(false);
  Class.Property("CaseInsensitive", &T::CaseInsensitive, &T::SetCaseInsensitive).Default(true);
  Class.Property("IgnoreMaskBlank", &T::IgnoreMaskBlank, &T::SetIgnoreMaskBlank).Default(false);
  Class.Property("MaskKind", &T::MaskKind, &T::SetMaskKind).Default(emkStandard);
  Class.Property("EditMask", &T::EditMask, &T::SetEditMask);
  Class.Property("ValidateOnEnter", &T::ValidateOnEnter, &T::SetValidateOnEnter).Default(true);
}

// What a form publishes of the masked kind.
class TgwMaskEditProperties : public TgwCustomMaskEditProperties {
  GW_CLASS(TgwMaskEditProperties, TgwCustomMaskEditProperties)

public:
  using TgwCustomMaskEditProperties::TgwCustomMaskEditProperties;
};

// --- Editor ------------------------------------------------------------------------------

// The platform edit of a masked editor: every selection move of its own
// (keys, clicks, drags) is reported to the editor's mode.
class TgwMaskInnerEdit : public TgwCustomInnerTextEdit {
  GW_CLASS(TgwMaskInnerEdit, TgwCustomInnerTextEdit)

public:
  using TgwCustomInnerTextEdit::TgwCustomInnerTextEdit;
  void DefaultHandler(TMessage& Message) override;

protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;

private:
  TgwCustomMaskEdit* MaskEdit() const;
};

class TgwCustomMaskEdit : public TgwEditorOf<TgwCustomTextEdit, TgwCustomMaskEditProperties>,
                          public IgwMaskEditModeHost {
  GW_CLASS(TgwCustomMaskEdit, TgwCustomTextEdit)

public:
  explicit TgwCustomMaskEdit(TComponent* AOwner) : TgwCustomMaskEdit(AOwner, false) {}
  TgwCustomMaskEdit(TComponent* AOwner, bool AIsInplace);
  ~TgwCustomMaskEdit() override;

  TgwMaskEditCustomMode* MaskMode() const { return FMaskMode.get(); }
  // The value text of the shown text, brought up to date when read after a
  // change.
  const String& MaskedValueText() const;

  // Keys that only the platform edit hears.
  void SimulateKeyDown(Word AKey);
  void SimulateChar(char32_t AChar);
  void SetMaskSelectionStart(Integer AValue);
  void SetMaskSelectionLength(Integer AValue);
  void PassTextToMode(const String& AText);
  String ModeEmptyText() const;
  // The inner edit's selection moved by itself: the mask highlights the
  // character at the caret.
  void HighlightMaskCaret();
  void HighlightWhileDragging();

  virtual bool AllowsTextToMode() const { return true; }
  virtual void PushTextAsValue();

  // --- The modes' host -------------------------------------------------------------------
  const IgwMaskEditModeOptions& ActiveOptions() const override;
  bool HasInnerEdit() const override { return InnerTextEdit() != nullptr; }
  bool HasWindow() const override;
  String ShownText() const override { return Text(); }
  void ShowText(const String& AText) override;
  Integer SelStart() const override;
  Integer SelLength() const override;
  Integer CaretIndex() const override { return TgwCustomTextEdit::CaretIndex(); }
  void SetSelection(Integer AStart, Integer ALength) override;
  bool ShiftSelecting() const override { return FShiftSelecting; }
  void SetShiftSelecting(bool AValue) override { FShiftSelecting = AValue; }
  void SendKey(Word AKey) override { SimulateKeyDown(AKey); }
  void SendChar(char32_t AChar) override { SimulateChar(AChar); }
  // A last veto over a character the mask accepted (1-based position).
  bool AcceptsCharAt(char32_t&, Integer) override { return true; }
  void Beep() override;
  bool IsModified() const override { return TgwCustomTextEdit::IsModified(); }
  String DisplayTextOfEditValue() const override;
  void StoreEditValueChecked(const String& AValue) override;
  using TgwCustomTextEdit::StoreEditValueChecked;

  // --- Overrides -------------------------------------------------------------------------
  TClass InnerControlType() const override { return TgwMaskInnerEdit::StaticClass(); }
  void CurrentText(String& AText) const override;
  void RespondToPropertiesChange(TgwCustomEditProperties* AProperties) override;
  void ApplyDataValue(const Variant& AValue) override;
  void DisplayToEditValue(const Variant& ADisplay, Variant& AValue, bool AEditing) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(TKeyChar& Key) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  void FilterKeyPress(TKeyChar& AKey) override;
  void CutToClipboard() override;
  void PasteFromClipboard() override;
  void TypeInText(const String& AText) override;
  void NoteContentChanged(TObject* Sender) override;
  bool AssignTextInput(const String& AText) override;
  void SyncDisplayFromValue() override;
  void RefreshShownText() override;
  void DblClick() override;
  void DoEnter() override;

protected:
  void Loaded() override;
  // The mode and the cached empty text, after SetUpEditor.
  void SetUpMaskEditor();
  // Activation by a key only stops the inner edit painting until the key is
  // in, then repaints it.
  void BeginKeyActivation() override;
  void EndKeyActivation() override;

private:
  // Runs a key of the user: the mode's writes count as the user's changes.
  template <class F> auto AsUserInput(F ABody);
  void ApplyMaskChanges(TgwCustomMaskEditProperties* P);
  bool HandleMaskKeyDown(Word& Key, TShiftState Shift);
  // Writes only the characters of AText that differ from the shown text.
  void ReplaceChangedRange(const String& AText);
  // Pasting and typing in a text: the mode prepares and places the caret.
  void TypeInThroughMode(const String& AText);
  void EatKeyFiringOnKeyDown(Word& Key, TShiftState Shift);

  bool FMaskSelectionGuard = false;
  std::unique_ptr<TgwMaskEditCustomMode> FMaskMode;
  bool FSimulatingKey = false;
  bool FShiftSelecting = false;
  mutable String FMaskedValueText;
  mutable bool FMaskedValueTextStale = false;
  bool FInUserInput = false;
  bool FInnerRedrawOff = false;
};

class TgwMaskEdit : public TgwEditorOf<TgwCustomMaskEdit, TgwMaskEditProperties> {
  GW_CLASS(TgwMaskEdit, TgwCustomMaskEdit)

public:
  explicit TgwMaskEdit(TComponent* AOwner) : TgwMaskEdit(AOwner, false) {}
  TgwMaskEdit(TComponent* AOwner, bool AIsInplace);
};

// How the filter control edits values with a masked editor.
class TgwFilterMaskEditHelper : public TgwFilterTextEditHelper {
  GW_CLASS(TgwFilterMaskEditHelper, TgwFilterTextEditHelper)

public:
  TClassOf<TgwCustomEdit> GetValueEditClass() const override;
  // Comparisons and blanks; like only without a mask on text.
  void CollectAllowedOperators(TgwCustomEditProperties* AProperties,
                               TgwValueTypeClass AValueTypeClass, bool ARangesAllowed,
                               TgwFilterControlOperators& AOperators) const override;
  // The text helper's preparation; a regular-expression source gets the
  // mode that types forced characters, and AutoSelect only without a mask.
  void AdjustValueEditProperties(TgwCustomEditProperties* AProperties,
                                 TgwCustomEditProperties* AItemProperties,
                                 bool AKeepButtons) const override;
};

// Registers "MaskEdit" with the editor kinds and its filter helper.
TUnit gwMaskEditUnit();
