#pragma once
// The multi-line text editor: a text editor whose inner control is the
// platform's multi-line edit. The container mirrors the edit's scroll bars
// with its own, the wheel scrolls the text even without bars, and cells
// paint the text in rows (wrapped unless a horizontal bar is asked for).
// Grids show only the first line of a value as its display text.

#include "editors/framework/gwTextEdit.h"
#include "editors/gwEditorsFwd.h"

// The first line of AText: it ends before the first CR or LF among its
// first AMaxChars characters and is at most AMaxChars characters long
// (0: no limit). Counts characters, never splitting one.
String gwCutToFirstLine(const String& AText, Integer AMaxChars);

// --- Properties --------------------------------------------------------------------------

class TgwCustomMemoProperties : public TgwCustomTextEditProperties {
  GW_CLASS(TgwCustomMemoProperties, TgwCustomTextEditProperties)

public:
  static constexpr Integer DisplayTextLimit = 250;

  explicit TgwCustomMemoProperties(TPersistent* AOwner);
  void Assign(TPersistent* Source) override;

  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle Value);
  Integer VisibleLineCount() const { return FVisibleLineCount; }
  // Negative values are stored as 0.
  void SetVisibleLineCount(Integer Value);
  bool WantReturns() const { return FWantReturns; }
  void SetWantReturns(bool Value);
  bool WantTabs() const { return FWantTabs; }
  void SetWantTabs(bool Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  // The text wraps: WordWrap without a horizontal bar.
  bool WrapsText() const;
  // The horizontal part of the alignment, as a form publishes it.
  TAlignment HorzAlignment() const;
  void SetHorzAlignment(TAlignment Value);
  bool IsHorzAlignmentStored() const;

  // The first line of the text editor's text (at most 250 characters),
  // or the whole text with AFullText.
  void MemoDisplayText(const Variant& AValue, bool AFullText, String& AText);

  TClassOf<TgwCustomEdit> EditorType() const override;
  TClassOf<TgwCustomEditViewData> ViewDataType() const override;
  TClassOf<TgwCustomEditViewInfo> ViewInfoType() const override;
  bool WantsTabKey() const override { return FWantTabs; }
  bool IsMultiLineEditor() const override { return true; }
  // Not for a blob field's value.
  TgwEditValueSource IsRawTextEditing(bool) const override;
  WideString ValueToDisplayText(const Variant& AEditValue) override;
  using TgwCustomTextEditProperties::ValueToDisplayText;

private:
  template <class T> void SetSetting(T& AField, T AValue);

  TScrollStyle FScrollBars = ssNone;
  Integer FVisibleLineCount = 0;
  bool FWantReturns = true;
  bool FWantTabs = false;
  bool FWordWrap = true;
};

class TgwMemoProperties : public TgwCustomMemoProperties {
  GW_CLASS(TgwMemoProperties, TgwCustomMemoProperties)

public:
  using TgwCustomMemoProperties::TgwCustomMemoProperties;
};

// --- View data and view info -------------------------------------------------------------

// Rows of text from the top, wrapped when the properties wrap, cut to
// VisibleLineCount rows when it is set.
class TgwCustomMemoViewData : public TgwCustomTextEditViewData {
  GW_CLASS(TgwCustomMemoViewData, TgwCustomTextEditViewData)

public:
  using TgwCustomTextEditViewData::TgwCustomTextEditViewData;
  TgwCustomMemoProperties* MemoProperties() const;

  Integer MaxLineCount() const override;
  TgwTextOutputFlags TextDrawFlags() const override;
  void TextForValue(const Variant& AValue, String& AText) override;
  void GetFrameSizes(TSize& ASize) const override;
  void GetContentExtra(TgwCanvas* ACanvas, const Variant& AValue,
                       const TgwEditSizeProperties& ASizeProperties, TSize& ASize) override;
  void MeasureEditSize(TgwCanvas* ACanvas, bool AIsInplace,
                       const TgwEditSizeProperties& ASizeProperties, TSize& AMinContentSize,
                       TgwCustomEditViewInfo* AViewInfo, TSize& ASize) override;
};

class TgwCustomMemoViewInfo : public TgwCustomTextEditViewInfo {
  GW_CLASS(TgwCustomMemoViewInfo, TgwCustomTextEditViewInfo)
};

// --- Inner memo --------------------------------------------------------------------------

// The text editor's inner edit turned multi-line: it keeps the memo's
// lines, scroll bars and wrapping, and reports scrolling to the editor so
// the container's bars follow.
class TgwCustomInnerMemo : public TgwCustomInnerTextEdit {
  GW_CLASS(TgwCustomInnerMemo, TgwCustomInnerTextEdit)

public:
  explicit TgwCustomInnerMemo(TComponent* AOwner);
  ~TgwCustomInnerMemo() override;

  TStrings* Lines() const { return FLinesList.get(); }
  void SetLines(TStrings* Value) { FLinesList->Assign(Value); }
  TgwCustomMemo* Memo() const;

  bool GetMultiLine() override { return true; }
  void KeyPress(TKeyChar& Key) override;
  void KeyUp(Word& Key, TShiftState Shift) override;

  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle AValue) { ChangeScrollBars(AValue); }
  bool WantReturns() const { return FWantReturns; }
  void SetWantReturns(bool AValue) { FWantReturns = AValue; }
  bool WantTabs() const { return FWantTabs; }
  void SetWantTabs(bool AValue) { FWantTabs = AValue; }
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool AValue) { ChangeWordWrap(AValue); }

protected:
  void CreateWnd() override;

private:
  std::unique_ptr<TMemoStrings> FLinesList;
};

// --- Editor ------------------------------------------------------------------------------

class TgwCustomMemo : public TgwEditorOf<TgwCustomTextEdit, TgwCustomMemoProperties> {
  GW_CLASS(TgwCustomMemo, TgwCustomTextEdit)

public:
  explicit TgwCustomMemo(TComponent* AOwner) : TgwCustomMemo(AOwner, false) {}
  TgwCustomMemo(TComponent* AOwner, bool AIsInplace);

  TgwCustomInnerMemo* InnerMemo() const;
  TStrings* Lines() const;
  void SetLines(TStrings* Value);
  bool ScrollBarsApplied() const { return FScrollBarsApplied; }
  bool IsDeletingSelection() const { return FDeletingSelection; }
  // Enter while WantReturns is on or Ctrl is held; Tab while WantTabs is
  // on or as a character.
  virtual bool WantsMemoKey(Word AKey, TShiftState AShift, bool AForChar) const;

  TClass InnerControlType() const override;
  bool KeepsDrawValue() const override { return true; }
  void RespondToPropertiesChange(TgwCustomEditProperties* AProperties) override;
  bool UsesScrollBars() const override;
  bool AllowsWheelWithoutBars(Integer AStepCode) const override;
  // The wheel scrolls the text up and down, with or without bars.
  Integer WheelScrollTarget() const override { return 2; }
  void ScrollContent(TScrollBarKind AKind, TScrollCode ACode, Integer& APosition) override;
  void FitInnerEditToClient() override;
  void SyncInnerEditLook() override;
  void CollectPaintState(TgwCustomEditViewData* AViewData) override;
  bool IsAutoSizing() const override;
  bool AcceptsNumericChar(Word AKey, TShiftState AShift) const override;
  bool IsTextChangingKey(TKeyChar AKey) const override;
  bool AcceptsActivationKey(TKeyChar AKey) const override { return AKey != 13; }
  bool IsEmbedded() const override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void ProcessNavigationKey(Word& AKey, TShiftState AShift) override;
  void NoteContentChanged(TObject* Sender) override;
  void DeleteSelectedText() override;
  void CutToClipboard() override;
  void TypeInText(const String& AText) override;
  void SelectWholeText() override;

protected:
  void CreateParams(TCreateParams& Params) override;
  void ReadState(TReader& Reader) override;
  void CMFontChanged(TMessage& Message);
  void WMCommand(TWMCommand& Message);
  void WMWindowPosChanged(TMessage& Message);

private:
  void ReplaceSelectionTyped(const String& AText);
  void TakeLinesAsValue();
  void AddLine();
  void RefreshAfterInput();

  bool FScrollBarsApplied = false;
  bool FDeletingSelection = false;
  bool FFittingMemo = false;
};

class TgwMemo : public TgwEditorOf<TgwCustomMemo, TgwMemoProperties> {
  GW_CLASS(TgwMemo, TgwCustomMemo)

public:
  explicit TgwMemo(TComponent* AOwner) : TgwMemo(AOwner, false) {}
  TgwMemo(TComponent* AOwner, bool AIsInplace);
};

// Filters a memo by like, not like and blank tests only.
class TgwFilterMemoHelper : public TgwFilterTextEditHelper {
  GW_CLASS(TgwFilterMemoHelper, TgwFilterTextEditHelper)

public:
  void CollectAllowedOperators(TgwCustomEditProperties* AProperties,
                               TgwValueTypeClass AValueTypeClass, bool ARangesAllowed,
                               TgwFilterControlOperators& AOperators) const override;
};

// Registers "Memo" with the editor kinds and its filter helper.
TUnit gwMemoUnit();
