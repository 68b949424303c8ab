#pragma once
// The standard controls drawn by us in the classic look: the edit (single
// and multi-line), buttons, check boxes, radio buttons and labels. Each
// answers the platform's messages and sends its notifications to the parent
// by WM_COMMAND, which the parent reflects back as CN_COMMAND.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/classes/Alignment.h"
#include "platform/classes/StringLists.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/controls/CustomControls.h"
#include "platform/controls/EditMessages.h"
#include "platform/controls/Forms.h"

GW_ENUM(TEditCharCase, ecNormal, ecUpperCase, ecLowerCase);
using TBorderStyle = TFormBorderStyle;

// The edit. Text, caret, selection and MaxLength count characters (code
// points); the text is kept decoded so no operation can split a character.
class TPopupMenu;

class TCustomEdit : public TCustomControl {
  GW_CLASS(TCustomEdit, TCustomControl)

public:
  explicit TCustomEdit(TComponent* AOwner);

  Integer SelStart() const;
  void SetSelStart(Integer Value);
  Integer SelLength() const;
  void SetSelLength(Integer Value);
  String SelText() const;
  void SetSelText(const String& Value);
  void SelectAll();
  void ClearSelection();
  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();
  void Undo();
  bool CanUndo() const { return FUndo.Valid; }
  void ClearUndo() { FUndo.Valid = false; }
  bool Modified() const { return FModified; }
  void SetModified(bool Value) { FModified = Value; }

  bool AutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool Value) { FAutoSelect = Value; }
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool Value);
  Integer MaxLength() const { return FMaxLength; }
  void SetMaxLength(Integer Value) { FMaxLength = Value < 0 ? 0 : Value; }
  TEditCharCase CharCase() const { return FCharCase; }
  void SetCharCase(TEditCharCase Value);
  TKeyChar PasswordChar() const { return FPasswordChar; }
  void SetPasswordChar(TKeyChar Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  bool OEMConvert() const { return FOEMConvert; }
  void SetOEMConvert(bool Value) { FOEMConvert = Value; }
  TAlignment Alignment() const { return FAlignment; }
  // Fixed at creation: a change makes the window again.
  void SetAlignment(TAlignment Value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  Integer LeftMargin() const { return FLeftMargin; }
  Integer RightMargin() const { return FRightMargin; }
  GW_EVENT_PROPERTY(TNotifyEvent, OnChange)

  void DefaultHandler(TMessage& Message) override;

protected:
  void CNCommand(TWMCommand& Message);
  void CMEnter(TMessage& Message);
  void CMFontChanged(TMessage& Message);
  // The edit keeps its own text: nothing to copy into the window.
  void CMTextChanged(TMessage&) {}
  virtual void Change();
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void Paint() override;
  void FetchPaintAhead() const override;
  bool ClassLeavesPaintingToDefault() const override;
  String GetText() const override;
  void SetTextBuf(const String& Value) override;
  bool Multiline() const { return FMultiline; }
  void SetMultiline(bool Value) { FMultiline = Value; }
  // Memo behaviour: Enter and Tab typed into the text.
  bool FWantReturns = false;
  bool FWantTabs = false;

  // The text as characters, with the line starts of the multi-line edit.
  std::u32string FChars;
  // The visible lines (wrapped), each without its line break.
  struct TLine {
    Integer Start = 0, Length = 0;
    // The end of the characters laying the line out read: a change before
    // it can alter the line, one from it on cannot.
    Integer Reach = 1;
    // Its width once measured, -1 before.
    Integer Width = -1;
  };
  std::vector<TLine> FLines{TLine{}};
  bool FWordWrap = false;
  Integer FTopLine = 0;
  Integer FScrollX = 0;
  void UpdateLines();
  // Lays the lines out again after the characters From to OldEnd became
  // From to NewEnd: only the lines that read a replaced character, up to
  // the first that starts as before on unchanged text.
  void UpdateLinesAfter(Integer From, Integer OldEnd, Integer NewEnd);
  Integer LineFromChar(Integer Index) const;
  Integer LineHeight();
  Integer VisibleLines();
  void NotifyParent(WORD Code);
  // Replaces the selection; false when nothing could go in.
  bool ReplaceSelection(std::u32string Chars, bool CanUndo);
  // Replaces a range of characters, selection and undo left as after typing.
  void ReplaceRange(Integer From, Integer To, const String& Text);
  void ScrollTo(Integer TopLine, Integer ScrollX);
  void UpdateScrollBars();
  // The multi-line settings that make the window again (a memo's, or an
  // edit that turned multi-line).
  void ChangeScrollBars(TScrollStyle Value);
  void ChangeWordWrap(bool Value);
  Integer TextWidthOf(Integer From, Integer To);
  // The width from a line's start to Index, as the line is laid out and drawn.
  Integer LineWidthTo(Integer LineStart, Integer Index);
  Integer FCaret = 0;
  TScrollStyle FScrollBars = ssNone;

private:
  friend class TMemoStrings;
  struct TUndoState {
    bool Valid = false;
    std::u32string Chars;
    Integer Anchor = 0, Caret = 0;
  };
  void SetSelection(Integer AnchorPos, Integer CaretPos);
  void DeleteRange(Integer From, Integer To);
  // The characters from From on changed (all of them by default); with
  // OldEnd, only those up to OldEnd, which are now those up to NewEnd.
  void TextChanged(Integer From = 0, Integer OldEnd = -1, Integer NewEnd = -1);
  // The width lines are wrapped to now, 0 when they are not wrapped.
  Integer WrapWidth();
  // The visual line that starts at Start, and where the next one starts
  // (-1 after the text's last line).
  TLine LayOutLine(Integer Start, Integer& Next);
  bool LineFits(const TLine& L, Integer Width);
  Integer LineWidth(Integer Line);
  // The platform's own edit menu, for an edit without a PopupMenu.
  void ShowEditMenu(TPoint ScreenPos);
  void EditMenuClick(TObject* Sender);
  void HandleKeyDown(WORD Key);
  void HandleChar(char32_t Char);
  void MoveCaret(Integer Position, bool Extend);
  Integer WordLeft(Integer From) const;
  Integer WordRight(Integer From) const;
  void SelectWordAt(Integer Index);
  Integer CharFromPoint(Integer X, Integer Y);
  // The x of a line's first character in the format rectangle Format.
  Integer LineLeft(Integer Line, const TRect& Format);
  [[gnu::cold]] Integer AlignedShift(Integer Line, const TRect& Format);
  TPoint PosFromChar(Integer Index);
  TRect FormatRect() const;
  TRect FormatRectIn(TRect Client) const;
  void ScrollCaretIntoView();
  void UpdateCaret();
  String DisplayedText(Integer From, Integer To) const;
  // The same, made in Scratch only when it is not cut from the kept text.
  std::string_view ShownText(Integer From, Integer To, String& Scratch) const;
  const String& EncodedText() const;
  [[gnu::cold]] String PasswordText(size_t Count) const;
  // Every change re-measures the caret's prefix and the line several times
  // over (scrolling, caret, painting): widths stay known until the text
  // before their end, the font or the password char changes.
  struct TMeasuredWidth {
    Integer From = 0, To = 0, Width = 0;
  };
  static constexpr Integer MeasuredKept = 4;
  TMeasuredWidth FMeasured[MeasuredKept];
  Integer FMeasuredCount = 0, FMeasuredNext = 0;
  // A line is laid out in pieces of PieceChars characters, each shaped on
  // its own: a key re-shapes only its own piece, however long the line, and
  // painting draws only the pieces that show. Widths of the whole pieces of
  // one line, summed (PieceEnds[K]: pieces 0 to K).
  static constexpr Integer PieceChars = 64;
  Integer FPiecesLine = -1;
  std::vector<Integer> FPieceEnds;
  Integer PiecesWidth(Integer LineStart, Integer Count);
  Integer MeasureChars(Integer From, Integer To);
  void ForgetWidths();
  void ForgetWidthsFrom(Integer Index);
  // Repaints what a change from Index on can alter, or everything.
  void InvalidateFrom(Integer Index);
  // Repaints the characters From to To of a single line.
  void InvalidateChars(Integer From, Integer To);
  bool SelectionShown() const;
  // Where a line's runs go: its box, the paint's clip, the x of its first
  // character and the index of that character.
  struct TEditRunPlace {
    TRect Line, Clip;
    Integer Left, LineStart;
  };
  void PaintRun(TCanvas* C, const TEditRunPlace& Place, Integer From, Integer To, bool Selected);
  // The rare ways of a paint, kept out of its common path.
  [[gnu::cold]] void PaintLineWithSelection(TCanvas* C, const TEditRunPlace& Place, Integer End);
  [[gnu::cold]] static void FillSelection(TCanvas* C, const TRect& R);
  std::u32string Converted(std::u32string Chars) const;

  // The wrap width the lines were laid out for (-1 for none yet).
  Integer FLaidOutWidth = -1;
  // The font's line height while the font stays (-1 for not measured).
  Integer FLineHeight = -1;
  Integer CharWidth(char32_t Char);

  Integer FAnchor = 0;
  bool FHideSelection = true;
  bool FMultiline = false;
  // FChars as UTF-8, valid until the next change (every change of FChars
  // goes through TextChanged): a paint cuts its lines' texts from it.
  mutable bool FTextEncoded = false;
  TKeyChar FPasswordChar = 0;
  TAlignment FAlignment = taLeftJustify;
  TBorderStyle FBorderStyle = bsSingle;
  Integer FLeftMargin = 1, FRightMargin = 1;
  mutable String FEncodedText;
  // Last, after the fields a paint reads: none of these is read by one.
  bool FModified = false;
  bool FAutoSelect = true;
  bool FReadOnly = false;
  bool FOEMConvert = false;
  bool FSelecting = false;
  // Consecutive typing is undone as one step.
  bool FTyping = false;
  Integer FMaxLength = 0;
  TEditCharCase FCharCase = ecNormal;
  TNotifyEvent FOnChange;
  TPopupMenu* FEditMenu = nullptr;
  // Widths of single characters as shown, for a first guess at where a
  // wrapped line breaks (its true break is measured).
  std::unordered_map<char32_t, Integer> FCharWidths;
  TUndoState FUndo;
};

class TEdit : public TCustomEdit {
  GW_CLASS(TEdit, TCustomEdit)

public:
  using TCustomEdit::TCustomEdit;
};

// The lines of a multi-line edit as strings: wrapped lines count as lines,
// as the user sees them; changing one edits the text in place.
class TMemoStrings : public TStrings {
  GW_CLASS(TMemoStrings, TStrings)

public:
  explicit TMemoStrings(TCustomEdit* Memo) : FMemo(Memo) {}
  Integer Count() const override;
  void Insert(Integer Index, const String& S) override;
  void Delete(Integer Index) override;
  void Clear() override;

protected:
  String Get(Integer Index) const override;
  void Put(Integer Index, const String& S) override;
  String GetTextStr() const override;
  void SetTextStr(const String& Value) override;

private:
  TCustomEdit* FMemo;
};

// The multi-line edit.
class TCustomMemo : public TCustomEdit {
  GW_CLASS(TCustomMemo, TCustomEdit)

public:
  explicit TCustomMemo(TComponent* AOwner);
  ~TCustomMemo() override;
  TStrings* Lines() const { return FLinesList.get(); }
  void SetLines(TStrings* Value) { FLinesList->Assign(Value); }
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle Value) { ChangeScrollBars(Value); }
  bool WantReturns() const { return FWantReturns; }
  void SetWantReturns(bool Value) { FWantReturns = Value; }
  bool WantTabs() const { return FWantTabs; }
  void SetWantTabs(bool Value) { FWantTabs = Value; }
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value) { ChangeWordWrap(Value); }
  // The caret as line and character in it.
  TPoint CaretPos() const;

private:
  std::unique_ptr<TMemoStrings> FLinesList;
};

class TMemo : public TCustomMemo {
  GW_CLASS(TMemo, TCustomMemo)

public:
  using TCustomMemo::TCustomMemo;
};

// Registers the unit's classes for form descriptions.
TUnit StdCtrlsUnit();
