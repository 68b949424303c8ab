#pragma once
// The single-line text editor's settings (TgwCustomTextEditProperties): case
// and password echo, lookup items with incremental search, display and edit
// formats of numbers (the bound field's as fallbacks), a maximum length, IME
// settings and the range check of the numeric and date kinds. Every
// text-based editor kind derives its properties from these. Also the small
// value helpers those kinds share: which values were assigned, character
// case, and thousand separators in typed numbers.

#include <array>
#include <bitset>
#include <cstddef>
#include <functional>
#include <memory>

#include "editors/framework/gwDrawTextUtils.h"
#include "editors/framework/gwEdit.h"
#include "editors/framework/gwEditFrameworkFwd.h"
#include "editors/framework/gwEditProperties.h"
#include "editors/framework/gwEditViewData.h"
#include "editors/framework/gwEditViewInfo.h"
#include "editors/framework/gwEditorKind.h"
#include "editors/framework/gwFilterEditHelpers.h"
#include "editors/framework/gwFormats.h"
#include "editors/framework/gwListBox.h"
#include "platform/classes/WeakLinks.h"
#include "platform/controls/StdCtrls.h"
#include "platform/rtl/Finally.h"

class TStringList;
class TStrings;
class TFiler;
class TReader;

GW_ENUM(TgwEditEchoMode, eemNormal, eemPassword);
GW_ENUM(TImeMode, imDisable, imClose, imOpen, imDontCare, imSAlpha, imAlpha, imHira, imSKata,
        imKata, imChinese, imSHanguel, imHanguel);
using TImeName = String;
GW_ENUM(TgwTextEditViewStyle, vsNormal, vsHideCursor, vsButtonsOnly, vsButtonsAutoWidth);
using TgwNewLookupDisplayTextEvent = TEvent<void(TObject* Sender, const TCaption& AText)>;
// Bytes of typed input that are always accepted.
using TgwTextEditCharSet = std::bitset<256>;
// One of a range kind's two bounds.
enum class TgwValueBound : Byte { Min, Max };

// --- Value helpers -----------------------------------------------------------------------

// The assigned flags of the text kinds: the base ones plus the display
// format, the edit format and the maximum length.
class TgwTextEditPropertiesValues : public TgwCustomEditPropertiesValues {
  GW_CLASS(TgwTextEditPropertiesValues, TgwCustomEditPropertiesValues)

public:
  explicit TgwTextEditPropertiesValues(TPersistent* AOwner);
  void Assign(TPersistent* Source) override;
  void ResetFlags() override;

  bool DisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(bool Value);
  bool EditFormat() const { return FEditFormat; }
  void SetEditFormat(bool Value);
  bool MaxLength() const { return FMaxLength; }
  void SetMaxLength(bool Value);
  // Written only when set, the owner's own text empty and the owner's class
  // publishing the property.
  bool IsDisplayFormatStored() const;
  bool IsEditFormatStored() const;

private:
  bool IsFormatFlagStored(bool AFlag, const char* AName) const;

  bool FDisplayFormat = false;
  bool FEditFormat = false;
  bool FMaxLength = false;
};

// The text editor's assigned-value flags and N more of a kind (TSelf): each
// tells the owner when it flips; Assign copies them from the same kind and
// ResetFlags clears them with the rest.
template <class TSelf, std::size_t N>
class TgwTextEditPropertiesValuesWith : public TgwTextEditPropertiesValues {
public:
  using TgwTextEditPropertiesValues::TgwTextEditPropertiesValues;

  void Assign(TPersistent* Source) override {
    BeginChange();
    TryFinally(
        [&] {
          TgwTextEditPropertiesValues::Assign(Source);
          if (const TgwTextEditPropertiesValuesWith* Other = dynamic_cast<TSelf*>(Source))
            for (std::size_t I = 0; I < N; ++I)
              SetFlag(FAdded[I], Other->FAdded[I]);
        },
        [&] { EndChange(); });
  }
  void ResetFlags() override {
    BeginChange();
    TryFinally(
        [&] {
          TgwTextEditPropertiesValues::ResetFlags();
          for (bool& Flag : FAdded)
            SetFlag(Flag, false);
        },
        [&] { EndChange(); });
  }

protected:
  bool Added(std::size_t I) const { return FAdded[I]; }
  void SetAdded(std::size_t I, bool Value) { SetFlag(FAdded[I], Value); }

private:
  std::array<bool, N> FAdded{};
};

// Upper or lower case by the locale; ecNormal leaves the text.
void gwApplyCharCase(String& S, TEditCharCase ACharCase);
// Moves the part from the first "E" or "e" on into AExponent.
void gwSplitExponent(String& S, String& AExponent);
void gwRemoveThousandSeparators(String& S);
// Groups the digits before the decimal separator (or the end) by three,
// keeping surrounding blanks and an exponent apart.
void gwInsertThousandSeparators(String& S);
// A number once the thousand separators are gone; False for an empty text.
bool gwIsNumberText(const String& S);

// --- Properties --------------------------------------------------------------------------

class TgwCustomTextEditProperties
    : public TgwPropertiesWithValues<TgwCustomEditProperties, TgwTextEditPropertiesValues>,
      public IgwFormatControllerListener {
  GW_CLASS(TgwCustomTextEditProperties, TgwCustomEditProperties)

public:
  explicit TgwCustomTextEditProperties(TPersistent* AOwner);
  ~TgwCustomTextEditProperties() override;
  void BeforeDestruction() override;
  void Assign(TPersistent* Source) override;
  void DefineProperties(TFiler* Filer) override;

  // --- Values ----------------------------------------------------------------------------
  TEditCharCase CharCase() const { return FCharCase; }
  virtual void SetCharCase(TEditCharCase Value);
  // Own when assigned, else the field's, else DefaultDisplayFormat.
  String DisplayFormat() const;
  void SetDisplayFormat(const String& Value);
  bool IsDisplayFormatStored() const;
  TgwEditEchoMode EchoMode() const { return FEchoMode; }
  void SetEchoMode(TgwEditEchoMode Value);
  // The format editing would use.
  String EditFormat() const;
  void SetEditFormat(const String& Value);
  bool IsEditFormatStored() const;
  bool ExactMatchLookup() const { return FExactMatchLookup; }
  void SetExactMatchLookup(bool Value);
  const TgwTextEditCharSet& ExtraValidChars() const { return FExtraValidChars; }
  void SetExtraValidChars(const TgwTextEditCharSet& Value);
  bool HideCursor() const { return FHideCursor; }
  void SetHideCursor(bool Value);
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool Value);
  TImeMode ImeMode() const { return FImeMode; }
  void SetImeMode(TImeMode Value);
  TImeName ImeName() const { return FImeName; }
  void SetImeName(const TImeName& Value);
  bool ImmediateUpdateText() const { return FImmediateUpdateText; }
  void SetImmediateUpdateText(bool Value);
  bool IncrementalSearch() const { return FIncrementalSearch; }
  void SetIncrementalSearch(bool Value);
  // True only while a locale change is being raised.
  bool InLocaleChange() const { return FInLocaleChange; }
  bool ListSearchHighlight() const { return FListSearchHighlight; }
  void SetListSearchHighlight(bool Value);
  TStrings* LookupItems() const;
  void SetLookupItems(TStrings* Value);
  bool LookupItemsSorted() const;
  void SetLookupItemsSorted(bool Value);
  // Own when assigned, else DefaultMaxLength.
  Integer MaxLength() const;
  void SetMaxLength(Integer Value);
  bool IsMaxLengthStored() const;
  bool OEMConvert() const { return FOEMConvert; }
  void SetOEMConvert(bool Value);
  TKeyChar PasswordChar() const { return FPasswordChar; }
  void SetPasswordChar(TKeyChar Value);
  bool UseDisplayFormatWhenEditing() const { return FUseDisplayFormatWhenEditing; }
  void SetUseDisplayFormatWhenEditing(bool Value);
  TgwTextEditViewStyle ViewStyle() const;
  void SetViewStyle(TgwTextEditViewStyle Value);
  GW_EVENT_PROPERTY(TgwNewLookupDisplayTextEvent, OnNewLookupDisplayText)

  // --- Kind-specific behaviour -----------------------------------------------------------
  void LocaleFormatsChanged() override;
  virtual void CheckValueBounds(const Variant& ADisplayValue, TCaption& AErrorText,
                                TgwCustomEdit* AEdit, bool& AError);
  virtual void EmptyTextValue(Variant& AValue) const;
  // The unfocused text of a value the editor cannot show: a date as the
  // locale's date and time, anything else as its text.
  virtual void UnshowableDisplayValue(const Variant& AValue, Variant& ADisplayValue) const;
  virtual bool IsLookupItemText(const String& AText) const;
  virtual void DefaultDisplayFormat(String& AFormat) const;
  virtual Integer DefaultMaxLength() const;
  virtual Integer LookupRowCount() const { return 8; }
  // 0 free text, 1 editable list-bound text, 2 fixed list, 3 no caret.
  virtual Integer TextEditingStyle() const { return FHideCursor ? 3 : 0; }
  virtual bool UsesThousandSeparator(bool) const { return false; }
  virtual void EffectiveEditFormat(bool& AIsCurrency, bool& AHasFieldMask, String& AFormat,
                                   TgwCustomEdit* AEdit) const;
  // The kinds that hold numbers or dates between MinValue and MaxValue.
  virtual bool IsRangeEditor() const { return false; }
  virtual bool HasLookupPopup() const { return false; }
  virtual bool IsMultiLineEditor() const { return false; }
  virtual bool IsSpecialInputChar(Word, TShiftState) const { return false; }
  virtual bool IsBoundInForce(TgwValueBound ABound) const;
  virtual bool HasBoundsInForce() const;
  virtual void FormatChanged();
  virtual void MaxLengthChanged();
  virtual bool UsesLookupData() const { return true; }
  virtual void ApplyEchoAndCase(String& AText) const;
  // A text the lookup refuses (list styles) gives False; an accepted one is
  // written back with the character case applied.
  virtual bool AcceptLookupValue(Variant& AValue, bool AEditing) const;
  // Whether a text value is itself a text of the list, which the list styles
  // check before showing it (a lookup's key is not).
  virtual bool ValuesAreListTexts(bool) const { return true; }

  void MakeDisplayValue(const Variant& AEditValue, bool AEditing, Variant& ADisplayValue);
  // The text of the display value. Properties that read a text anyway give
  // it without the display Variant: cells ask for every row painted.
  virtual void DisplayTextOfValue(const Variant& AEditValue, bool AEditing, String& AText);
  void ValueToDisplayText(const Variant& AValue, String& AText, bool ANotEditing);
  bool IsValueShowable(const Variant& AValue, bool AEditing) const;
  bool CanIncrementalSearch() const;

  // --- Overrides -------------------------------------------------------------------------
  void ReapplyAlignment(TObject* Sender) override;
  void SetAlignment(TgwEditAlignment* Value) override;
  bool HasTextualValue() const override { return true; }
  Byte DisplayFormatFlags() const override { return 1; }
  bool IsFilterable() const override { return true; }
  bool HasValueComparer() const override { return true; }
  bool AreValuesEqual(const Variant& AValue1, const Variant& AValue2) override;
  WideString ValueToDisplayText(const Variant& AEditValue) override;
  Cardinal ButtonCapabilityFlags() const override;
  bool IsValueShowable(const Variant& AValue) const override;
  bool NeedsValueCommit() const override { return TextEditingStyle() != 3; }
  void ConvertToDisplayValue(const Variant& AEditValue, Variant& ADisplayValue,
                             bool AEditing) override;
  void ValidateShownValue(Variant& ADisplayValue, TCaption& AErrorText, bool& AError,
                          TgwCustomEdit* AEdit) override;
  TgwEditValueSource IsRawTextEditing(bool) const override { return TgwEditValueSource::Text; }
  TClassOf<TgwCustomEdit> EditorType() const override;
  TClassOf<TgwCustomEditViewData> ViewDataType() const override;
  TClassOf<TgwCustomEditViewInfo> ViewInfoType() const override;

private:
  void LookupItemsChanged(TObject* Sender);
  void ReadDisplayFormatAssigned(TReader& Reader);
  void SetFlagValue(bool& AField, bool AValue);
  void EditingDisplayText(const Variant& AValue, Variant& ADisplayValue);

  TEditCharCase FCharCase = ecNormal;
  String FDisplayFormat;
  TgwEditEchoMode FEchoMode = eemNormal;
  String FEditFormat;
  bool FListSearchHighlight = true;
  bool FInLocaleChange = false;
  bool FHideCursor = false;
  bool FHideSelection = true;
  TImeMode FImeMode = imDontCare;
  TImeName FImeName;
  bool FImmediateUpdateText = false;
  bool FIncrementalSearch = true;
  std::unique_ptr<TStringList> FLookupItems;
  Integer FMaxLength = 0;
  bool FExactMatchLookup = false;
  bool FOEMConvert = false;
  TKeyChar FPasswordChar = 0;
  bool FUseDisplayFormatWhenEditing = false;
  TgwTextEditCharSet FExtraValidChars;
  TgwNewLookupDisplayTextEvent FOnNewLookupDisplayText;
};

// The settings every text kind publishes (the spin kinds no more than
// these). A published properties class of a text kind lists them itself (its
// parents are the unpublished classes, so nothing is inherited from the text
// editor's published class), then its own, which may give a setting another
// default.
template <class T> void gwPublishEditSettings(TClassBuilder<T>& Class) {
  Class.Property("AssignedValues", &T::AssignedValues, [](T* P, TgwTextEditPropertiesValues* V) {
    P->TgwCustomEditProperties::SetAssignedValues(V);
  });
  Class.Property("Alignment", &T::Alignment, &T::SetAlignment).Stored(&T::IsAlignmentStored);
  Class.Property("AutoSelect", &T::AutoSelect, &T::SetAutoSelect).Default(true);
  Class.Property("BeepOnError", &T::BeepOnError, &T::SetBeepOnError).Default(false);
  Class.Property("ClearKey", &T::ClearKey, &T::SetClearKey).Default(0);
  Class.Property("EchoMode", &T::EchoMode, &T::SetEchoMode).Default(eemNormal);
  Class.Property("HideSelection", &T::HideSelection, &T::SetHideSelection).Default(true);
  Class.Property("ImeMode", &T::ImeMode, &T::SetImeMode).Default(imDontCare);
  Class.Property("ImeName", &T::ImeName, &T::SetImeName);
  Class.Property("ReadOnly", &T::ReadOnly, &T::SetReadOnly).Stored(&T::IsReadOnlyStored);
  Class
      .Property("UseLeftAlignmentOnEditing", &T::UseLeftAlignmentOnEditing,
                &T::SetUseLeftAlignmentOnEditing)
      .Stored(&T::IsUseLeftAlignmentOnEditingStored);
  Class.Property("ValidateOnEnter", &T::ValidateOnEnter, &T::SetValidateOnEnter).Default(false);
  Class.Property("OnChange", &T::OnChange, &T::SetOnChange);
  Class.Property("OnEditValueChanged", &T::OnEditValueChanged, &T::SetOnEditValueChanged);
  Class.Property("OnValidate", &T::OnValidate, &T::SetOnValidate);
}

// The text editor's published settings: those above, the case, the length
// and the lookup.
template <class T> void gwPublishTextEditSettings(TClassBuilder<T>& Class) {
  gwPublishEditSettings(Class);
  Class.Property("CharCase", &T::CharCase, &T::SetCharCase).Default(ecNormal);
  Class.Property("IncrementalSearch", &T::IncrementalSearch, &T::SetIncrementalSearch)
      .Default(true);
  Class.Property("LookupItems", &T::LookupItems, &T::SetLookupItems);
  Class.Property("LookupItemsSorted", &T::LookupItemsSorted, &T::SetLookupItemsSorted)
      .Default(false);
  Class.Property("MaxLength", &T::MaxLength, &T::SetMaxLength).Stored(&T::IsMaxLengthStored);
  Class.Property("OEMConvert", &T::OEMConvert, &T::SetOEMConvert).Default(false);
  Class.Property("OnNewLookupDisplayText", &T::OnNewLookupDisplayText,
                 &T::SetOnNewLookupDisplayText);
}

// The display and edit formats a number kind publishes, stored only when
// assigned.
template <class T> void gwPublishFormatSettings(TClassBuilder<T>& Class) {
  Class.Property("DisplayFormat", &T::DisplayFormat, &T::SetDisplayFormat)
      .Stored(&T::IsDisplayFormatStored);
  Class.Property("EditFormat", &T::EditFormat, &T::SetEditFormat).Stored(&T::IsEditFormatStored);
  Class
      .Property("UseDisplayFormatWhenEditing", &T::UseDisplayFormatWhenEditing,
                &T::SetUseDisplayFormatWhenEditing)
      .Default(false);
}

// The bounds a range kind publishes: stored only when assigned.
template <class T> void gwPublishValueBounds(TClassBuilder<T>& Class) {
  Class.Property("MaxValue", &T::MaxValue, &T::SetMaxValue).Stored(&T::IsMaxValueStored);
  Class.Property("MinValue", &T::MinValue, &T::SetMinValue).Stored(&T::IsMinValueStored);
}

// What a form publishes of the text kind.
class TgwTextEditProperties : public TgwCustomTextEditProperties {
  GW_CLASS(TgwTextEditProperties, TgwCustomTextEditProperties)

public:
  using TgwCustomTextEditProperties::TgwCustomTextEditProperties;
};

// --- View data and view info ------------------------------------------------------------

// The content margins of a text area: (1, 1, 1, 3) stand-alone, (1, 1, 1, 1)
// in place (left, top, right, bottom).
void gwTextAreaMargins(bool AIsInplace, TRect& AMargins);

// How a text kind lays a value out: the shown text, its rectangle inside the
// client area, the draw flags and the selection colours; it also measures
// what a text needs. Grids and stand-alone editors share it.
class TgwCustomTextEditViewData : public TgwCustomEditViewData {
  GW_CLASS(TgwCustomTextEditViewData, TgwCustomEditViewData)

public:
  TgwCustomTextEditViewData(TgwCustomEditProperties* AProperties, TgwCustomEditStyle* AStyle,
                            bool AIsInplace);

  // --- Kind-specific ---------------------------------------------------------------------
  // The editor's inner edit shows the text itself.
  virtual bool EditHasFocusState() const;
  virtual Integer MaxLineCount() const { return FMaxLineCount; }
  // Painted with the native combo-box frame.
  virtual bool DrawsAsComboBox() const { return false; }
  virtual void PrepareTextOutput(TgwCanvas* ACanvas, TgwCustomTextEditViewInfo* AViewInfo);
  virtual void DisplayValueToText(const Variant& AValue, TgwCustomTextEditViewInfo* AViewInfo);
  virtual TgwTextOutputFlags TextDrawFlags() const;
  virtual void CalcTextRect(TRect& AMargins) const;

  // --- Overrides -------------------------------------------------------------------------
  void LayOut(TgwCanvas* ACanvas, const TRect& ABounds, const TPoint& AMousePos, Integer AButton,
              TShiftState AShift, TgwCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) override;
  void AfterLayOut(TgwCanvas* ACanvas, const Variant& AValue,
                   TgwCustomEditViewInfo* AViewInfo) override;
  void InitViewInfoTheme(TgwEditButtonViewInfo* AButtonViewInfo) override;
  void ReadPropertiesSettings() override;
  void TextForValue(const Variant& AValue, String& AText) override;
  void GetContentExtra(TgwCanvas* ACanvas, const Variant& AValue,
                       const TgwEditSizeProperties& ASizeProperties, TSize& ASize) override;
  void MeasureContent(TgwCanvas* ACanvas, TgwCustomEditViewInfo* AViewInfo,
                      TRect& AExtent) override;

  // --- Non-virtual -----------------------------------------------------------------------
  TgwCustomTextEditProperties* TextProperties() const;
  // The bound field's provider formats the display text.
  bool ProviderFormats() const { return FProviderFormats; }
  // The text of a value as painted: TextForValue, then OnGetDisplayText.
  String DisplayTextOf(const Variant& AValue);
  // DisplayTextOf a text value, without making a variant of it where this
  // class's TextForValue gives a text value back as it is.
  String DisplayTextOfText(String AText);
  // DisplayTextOfText gives every text back as it is, save for what the
  // display text event does: no conversion, echo or case changes it.
  bool PassesTextsThrough() const;
  // The editing style, laid out stand-alone in a list style (2 or 3).
  bool IsStandaloneListStyle() const;
  // Whether the rows, and so the draw flags, depend on the text.
  bool ShouldWordWrap() const;
  // Host-set: the painted selection (character range) and its colours
  // (clDefault: derived), and the row limit (0: none).
  Integer SelStart() const { return FSelStart; }
  Integer SelLength() const { return FSelLength; }
  void SetSelection(Integer AStart, Integer ALength) {
    FSelStart = AStart;
    FSelLength = ALength;
  }
  TColor SelTextColor() const { return FSelTextColor; }
  TColor SelBackgroundColor() const { return FSelBackgroundColor; }
  void SetSelectionColors(TColor ATextColor, TColor ABackgroundColor) {
    FSelTextColor = ATextColor;
    FSelBackgroundColor = ABackgroundColor;
  }
  void SetMaxLineCount(Integer Value) { FMaxLineCount = Value; }

private:
  void CopySelection(TgwCustomTextEditViewInfo* AViewInfo) const;

  bool FProviderFormats = false;
  // Plain text properties: a text value shows as it is, with echo and case.
  bool FPlainTexts = false;
  Integer FSelStart = 0;
  Integer FSelLength = 0;
  TColor FSelTextColor = clDefault;
  TColor FSelBackgroundColor = clDefault;
  Integer FMaxLineCount = 0;
};

// The painted state of a text kind: its text and laid-out rows, painted with
// the selection, a selection bar and a focus rectangle.
class TgwCustomTextEditViewInfo : public TgwCustomEditViewInfo {
  GW_CLASS(TgwCustomTextEditViewInfo, TgwCustomEditViewInfo)

public:
  TgwCustomTextEditViewInfo() = default;
  // Every field of From's layout but its text and rows, then AText: a
  // single-line layout of the same inputs as From's but for its text.
  TgwCustomTextEditViewInfo(const TgwCustomTextEditViewInfo& From, String AText);

  virtual void DrawSelectionText(TgwCanvas* ACanvas);
  // Draws the text area of a layout its owner draws (OwnerDrawing): nothing
  // here.
  virtual void DrawTextArea(TgwCanvas*, TRect&) {}
  // The y of the first row's baseline by the vertical alignment.
  virtual Integer TextBaselineY();

  void PaintContent(TgwCanvas* Canvas) override;
  bool PaintKeepsDCState() const override;
  void ShiftBy(Integer DX, Integer DY) override;
  bool GetHintArea(TgwCanvas* ACanvas, const TPoint& APoint, const TRect& AArea, bool& AIsMultiLine,
                   String& AText, TRect& ATextRect) override;

  // --- State, as the layout wrote it ---------------------------------------------------
  // By size, the one-byte fields first: they fill the end of the base's
  // fields, and no padding falls between the rest (one per cell).
  bool ComboBoxLook = false;
  bool DrawSelectionBar = false;
  Byte EditingStyle = 0;
  bool HasPopup = false;
  bool EditShowsText = false;
  bool OwnerDrawing = false;
  TgwTextOutputFlags DrawFlags = 0;
  Integer MaxLineCount = 0;
  Integer SelStart = 0;
  Integer SelLength = 0;
  TColor SelTextColor = clDefault;
  TColor SelBackgroundColor = clDefault;
  TRect TextRect;
  String Text;
  // Taken anew with every change of Text or its layout: measuring and
  // painting the same text again find its rows by this number.
  TgwTextVersion TextVersion = 0;

  // Text or its layout changed: the rows are broken again when painted.
  void ForgetTextRows();
  // Only the text changed (a kept layout showing another value); the same
  // text keeps the rows it was broken into.
  void ReplaceText(String AText);
  // ReplaceText for a text its caller gives up: moved in once, without a
  // second string on the way.
  void TakeText(String&& AText);
  // Breaks the text no paint has broken yet (HasNewTextToBreak answers
  // true) into its rows in Font on ACanvas, as DrawSelectionText would, so
  // that a painter of many cells can measure their new texts in one go
  // before drawing them. Only the plain view info, whose paint changes
  // nothing of the canvas before measuring; the caller has Font on ACanvas.
  void BreakNewTextBeforePaint(TgwCanvas* ACanvas) { FillTextCache(ACanvas); }
  // The plain view info with a text its paint has not broken yet.
  bool HasNewTextToBreak() const;

  // The rows of the last paint, kept until the next layout (its fields by
  // size, as above).
  struct TTextOutputCache {
    TgwTextParams Params;
    TRect Rect;
    Integer SelStart = 0; // bytes
    Integer SelLength = 0;
    TColor SelTextColor = clDefault;
    TColor SelBackgroundColor = clDefault;
    Integer RowCount = 0;
    bool Initialized = false;
    // Params hold from the last paint (ReplaceText).
    bool ParamsKept = false;
    bool ForcedEllipsis = false;
    TgwTextRows Rows;
    // A text shown whole on Row, in Rect, nothing selected.
    void KeepOneRow(const TRect& ARect, const TgwTextRow& Row, TColor ASelTextColor,
                    TColor ASelBackgroundColor);
  };
  TTextOutputCache TextCache;

private:
  void FillTextCache(TgwCanvas* ACanvas);
  bool DrawNewFittingLine(TgwCanvas* ACanvas);
  // The rows of a text that is not one fitting line.
  void FillTextRows(HDC DC);
  void PaintFocusRect(TgwCanvas* ACanvas, const TRect& ARect);
};

// The extent a text needs in AViewData's style: its natural size without an
// available width in ASizeProperties, else the rows it breaks into there;
// ALineCount above 0 fixes the rows; AAddFrame adds the frame.
void gwMeasureEditTextExtent(TgwCanvas* ACanvas, TgwCustomTextEditViewData* AViewData,
                             const String& AText, TgwTextOutputFlags AFlags,
                             const TgwEditSizeProperties& ASizeProperties, Integer ALineCount,
                             bool AAddFrame, TSize& ASize);

// --- Lookup data -------------------------------------------------------------------------

// The list a text editor's lookup shows in its popup. Rows of one height
// are only counted (the virtual owner-drawn style), so opening the list
// stores nothing per item; rows of their own heights keep one stored row
// each for its height. Each row's text comes from ItemCaption, so the
// lookup items are never copied. The row under the pointer follows the
// mouse; the editor keeps the keyboard focus.
class TgwCustomEditListBox : public TgwCustomInnerListBox {
  GW_CLASS(TgwCustomEditListBox, TgwCustomInnerListBox)

public:
  explicit TgwCustomEditListBox(TComponent* AOwner);

  TgwCustomTextEdit* Edit() const { return FEdit; }
  void SetEdit(TgwCustomTextEdit* Value) { FEdit = Value; }
  bool HotTrack() const { return FHotTrack; }
  void SetHotTrack(bool Value) { FHotTrack = Value; }
  GW_EVENT_PROPERTY(TNotifyEvent, OnSelectionChange)
  // Counts the rows anew (or, for rows of their own heights, adds empty
  // ones at the end or deletes the last ones); the selected row stays while
  // it is still there.
  void SetItemCount(Integer Value);
  // Selects the row; the bars follow and OnSelectionChange runs.
  void SetItemIndex(Integer Value);

  // True when the row was drawn: no default drawing then.
  virtual bool DrawItemCustom(Integer, const TRect&, TOwnerDrawState) { return false; }
  virtual void ItemCaption(Integer AIndex, String& AText);
  virtual void ItemsChanged() {}
  // Re-reads the row heights and the style after a setting changed; the
  // lookup runs it before it counts the rows.
  virtual void ApplyRowSettings() {}
  virtual Integer HeightForRows(Integer ACount);
  // The height of "Wg" in the list's font (every row's by default).
  virtual Integer RowHeight(Integer AIndex);
  virtual Integer ItemTextWidth(Integer AIndex);

  void Click() override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;

protected:
  void DrawItem(Integer Index, TRect Rect, TOwnerDrawState State) override;
  void MeasureItem(Integer Index, Integer& Height) override;
  // A wheel the base does not take scrolls by the system's wheel lines.
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;

private:
  void SelectionChanged();

  TgwCustomTextEdit* FEdit = nullptr; // owns the popup that owns the list
  bool FHotTrack = true;
  TNotifyEvent FOnSelectionChange;
};

using TgwCustomEditListBoxClass = TClassOf<TgwCustomEditListBox>;

// What a text editor asks of its lookup list: the 24 operations in their
// order (drop-down kinds add theirs after them).
class IgwTextEditLookupData : public virtual IInterface {
  GW_INTERFACE("{F49C5F08-7758-4362-A360-1DF02354E708}")

public:
  virtual bool CalcListSize(TSize& ASize, Integer AMaxHeight, Integer AMaxWidth) = 0;
  virtual void RestoreItemIndex() = 0;
  virtual TgwCustomTextEditLookupData* Instance() = 0;
  virtual void HookA() = 0;
  virtual void HookB() = 0;
  virtual bool ContainsText(const String& AText) = 0;
  virtual TWinControl* ActiveControl() = 0;
  virtual void GetCurrentKey(Variant& AKey) = 0;
  virtual void GetDisplayText(const Variant& AKey, String& AText) = 0;
  virtual TNotifyEvent GetOnCurrentKeyChanged() = 0;
  virtual TNotifyEvent GetOnSelectItem() = 0;
  virtual TPoint ListExtent() = 0;
  // 0 first, 1 last, 2 next, 3 previous, 4 page up, 5 page down.
  virtual void Go(Integer ADirection, bool ACycle) = 0;
  virtual void PrepareList(TWinControl* AParent) = 0;
  virtual bool IsEmpty() = 0;
  virtual bool IsMouseOverList(const TPoint& P) = 0;
  virtual bool Locate(String& AText, String& ATail, bool AFromNext) = 0;
  virtual void PositionList(const TRect& ARect) = 0;
  virtual void Refresh() = 0;
  virtual void SelectItem() = 0;
  virtual void SetCurrentKey(const Variant& AKey) = 0;
  virtual void SetOnCurrentKeyChanged(const TNotifyEvent& AHandler) = 0;
  virtual void SetOnSelectItem(const TNotifyEvent& AHandler) = 0;
  virtual void TextChanged() = 0;
  // The drop-down editor opens its list, closes it, and lets it go from its
  // parent.
  virtual void CloseList() = 0;
  virtual void DetachList() = 0;
  virtual void OpenList() = 0;
};

// The list logic of a text editor with lookup items: the current key and
// item index, the search by prefix and the stepping. This class shows no
// list (ListBoxClass is nil); the drop-down kinds do.
class TgwCustomTextEditLookupData : public TgwInterfacedPersistent, public IgwTextEditLookupData {
  GW_CLASS(TgwCustomTextEditLookupData, TgwInterfacedPersistent)

public:
  explicit TgwCustomTextEditLookupData(TPersistent* AOwner);

  TgwCustomTextEdit* OwnerEdit() const;
  Integer CurrentKey() const { return FCurrentKey; }
  Integer ItemIndex() const { return FItemIndex; }

  virtual void ItemText(Integer AIndex, String& AText) const;
  virtual Integer ItemCount() const;
  virtual TgwCustomEditListBoxClass ListBoxClass() const { return nullptr; }
  // The item index follows the list's selection.
  virtual void TakeListItemIndex(TObject* Sender);
  virtual bool LocateByPrefix(String& AText, String& ATail, bool AExactInMru, bool AFromNext);
  virtual void SyncListItemCount();
  // Makes the list inside AParent (once) and fills it for an opening.
  virtual void PrepareListBox(TWinControl* AParent);
  virtual void SetListBoxBounds(const TRect& ARect);
  virtual void RefreshList() { SyncListItemCount(); }
  virtual void SyncItemIndexWithText();

  // Nil before the first PrepareListBox, and once its owner freed it.
  TgwCustomEditListBox* ListBox() const { return FListBox.Get(); }
  // The list exists and shows.
  bool IsListShown() const;

  Integer FindItemText(const String& AText) const;
  void ItemTextForKey(Integer AKey, String& AText) const;
  void SetCurrentKeyIndex(Integer AIndex);
  void MoveItemIndex(Integer AIndex);
  void MoveCurrentItem(Integer ADirection, bool ACycle);
  void SelectKey(Integer AKey);
  void ChooseListedItem();
  void FireSelectItem();

  // --- The interface ---------------------------------------------------------------------
  bool CalcListSize(TSize&, Integer, Integer) override { return true; }
  void RestoreItemIndex() override;
  TgwCustomTextEditLookupData* Instance() override { return this; }
  void HookA() override {}
  void HookB() override {}
  bool ContainsText(const String& AText) override { return FindItemText(AText) != -1; }
  TWinControl* ActiveControl() override { return ListBox(); }
  void GetCurrentKey(Variant& AKey) override { AKey = FCurrentKey; }
  void GetDisplayText(const Variant& AKey, String& AText) override;
  TNotifyEvent GetOnCurrentKeyChanged() override { return FOnCurrentKeyChanged; }
  TNotifyEvent GetOnSelectItem() override { return FOnSelectItem; }
  TPoint ListExtent() override { return {0, 0}; }
  void Go(Integer ADirection, bool ACycle) override { MoveCurrentItem(ADirection, ACycle); }
  void PrepareList(TWinControl* AParent) override { PrepareListBox(AParent); }
  bool IsEmpty() override { return ItemCount() == 0; }
  // P in screen coordinates.
  bool IsMouseOverList(const TPoint& P) override;
  bool Locate(String& AText, String& ATail, bool AFromNext) override {
    return LocateByPrefix(AText, ATail, false, AFromNext);
  }
  void PositionList(const TRect& ARect) override { SetListBoxBounds(ARect); }
  void Refresh() override { RefreshList(); }
  void SelectItem() override { ChooseListedItem(); }
  void SetCurrentKey(const Variant& AKey) override;
  void SetOnCurrentKeyChanged(const TNotifyEvent& AHandler) override {
    FOnCurrentKeyChanged = AHandler;
  }
  void SetOnSelectItem(const TNotifyEvent& AHandler) override { FOnSelectItem = AHandler; }
  void TextChanged() override { SyncItemIndexWithText(); }
  void CloseList() override {}
  void DetachList() override {}
  void OpenList() override {}

private:
  TgwCustomTextEditProperties* ActiveProperties() const;
  void NotFound(const String& AText, bool AExactInMru);

  TgwCustomTextEdit* FOwnerEdit;
  TWeakRef<TgwCustomEditListBox> FListBox;
  Integer FCurrentKey = -1;
  Integer FItemIndex = -1;
  TNotifyEvent FOnCurrentKeyChanged;
  TNotifyEvent FOnSelectItem;
};

using TgwCustomTextEditLookupDataClass = TClassOf<TgwCustomTextEditLookupData>;

// --- Inner edit --------------------------------------------------------------------------

// What a text editor reads and sets of its inner edit beyond the base
// operations.
class IgwInnerTextEdit : public IgwCustomInnerEdit {
  GW_INTERFACE("{263EBB8D-1EA9-4CAC-8367-ADD74D2A9651}")

public:
  virtual void ClearSelection() = 0;
  virtual void CopyToClipboard() = 0;
  virtual TAlignment GetAlignment() = 0;
  virtual bool GetAutoSelect() = 0;
  virtual TEditCharCase GetCharCase() = 0;
  virtual TgwEditEchoMode GetEchoMode() = 0;
  virtual bool GetHideSelection() = 0;
  // The low byte of a pending double-byte input-method character: never,
  // as characters arrive whole.
  virtual TKeyChar GetImeLastChar() = 0;
  virtual TImeMode GetImeMode() = 0;
  virtual TImeName GetImeName() = 0;
  // The editor swallowed the key under way.
  virtual bool GetInternalUpdating() = 0;
  virtual Integer GetMaxLength() = 0;
  virtual bool GetMultiLine() = 0;
  virtual bool GetOEMConvert() = 0;
  virtual TNotifyEvent GetOnSelChange() = 0;
  virtual TKeyChar GetPasswordChar() = 0;
  virtual Integer GetSelLength() = 0;
  virtual Integer GetSelStart() = 0;
  virtual String GetSelText() = 0;
  virtual void SelectAll() = 0;
  // Left while the editor's properties keep editing left-aligned.
  virtual void SetAlignment(TAlignment AValue) = 0;
  virtual void SetAutoSelect(bool AValue) = 0;
  virtual void SetCharCase(TEditCharCase AValue) = 0;
  virtual void SetEchoMode(TgwEditEchoMode AValue) = 0;
  virtual void SetHideSelection(bool AValue) = 0;
  virtual void SetInternalUpdating(bool AValue) = 0;
  virtual void SetImeMode(TImeMode AValue) = 0;
  virtual void SetImeName(const TImeName& AValue) = 0;
  virtual void SetMaxLength(Integer AValue) = 0;
  virtual void SetOEMConvert(bool AValue) = 0;
  virtual void SetOnSelChange(const TNotifyEvent& AHandler) = 0;
  // The password character of the password echo ("*" when #0).
  virtual void SetPasswordChar(TKeyChar AValue) = 0;
  virtual void SetSelLength(Integer AValue) = 0;
  virtual void SetSelStart(Integer AValue) = 0;
  virtual void SetSelText(const String& AValue) = 0;
};

// The text and selection of an inner edit before a key, to learn whether
// the key changed anything.
struct TgwCustomInnerTextEditPrevState {
  bool TextSaved = false;
  String Text;
  Integer SelLength = 0;
  Integer SelStart = 0;
};

void gwSaveInnerEditState(IgwInnerTextEdit* AEdit, bool ASaveText,
                          TgwCustomInnerTextEditPrevState& AState);
// Whether the selection moved or the text changed (ignoring case) since
// AState; True without a window.
bool gwInnerEditStateChanged(IgwInnerTextEdit* AEdit,
                             const TgwCustomInnerTextEditPrevState& AState);

// The platform edit a text editor hosts: keys, clipboard commands and focus
// go to the editor first.
class TgwCustomInnerTextEdit : public TCustomEdit, public IgwInnerTextEdit {
  GW_CLASS(TgwCustomInnerTextEdit, TCustomEdit)

public:
  explicit TgwCustomInnerTextEdit(TComponent* AOwner);
  TWinControl* InnerControlObject() override { return this; }
  TgwContainer* InnerControlContainer() override;
  TWinControl* Control() override { return this; }
  TgwCustomEdit* Container() override;
  LRESULT CallDefaultHandler(UINT AMsg, WPARAM AWParam, LPARAM ALParam) override;
  void GetEditValue(Variant& AValue) override { AValue = Text(); }
  TNotifyEvent GetOnChange() override { return OnChange(); }
  bool GetReadOnly() override { return ReadOnly(); }
  void LockBounds(bool ALock) override;
  void SafelySetFocus() override;
  void SetEditValue(const Variant& AValue) override { SetText(VarToStr(AValue)); }
  void SetParent(TWinControl* AParent) override { TCustomEdit::SetParent(AParent); }
  void SetOnChange(const TNotifyEvent& AHandler) override { TCustomEdit::SetOnChange(AHandler); }
  void SetReadOnly(bool AValue) override { TCustomEdit::SetReadOnly(AValue); }
  // Set while the editor swallowed the key under way.
  bool KeyConsumed() const { return FKeyConsumed; }
  // The caret's character index.
  Integer CaretPosition() const { return FCaret; }
  // The platform edit's own cut and paste, after the editor agreed.
  void CutToClipboardDirect() { TCustomEdit::CutToClipboard(); }
  void PasteFromClipboardDirect() { TCustomEdit::PasteFromClipboard(); }
  void SetKeyConsumed(bool Value) { FKeyConsumed = Value; }

  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(TKeyChar& Key) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  // Nothing while LockBounds holds it; the move does not lay the editor out
  // again.
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
  // The editor hears the mouse on the text, at the same place in its own
  // coordinates; a drag over the text is the editor's alone.
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void Click() override;
  void DblClick() override;
  void DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) override;
  void DragDrop(TObject* Source, Integer X, Integer Y) override;
  // Focusable exactly when the editor is, its form included.
  bool CanFocus() const override;
  // The editor steps or scrolls by the wheel: the message goes on to it.
  bool DoMouseWheel(TShiftState, Integer, TPoint) override { return false; }
  // An action the edit does not take goes to the editor's data binding.
  bool ExecuteAction(TBasicAction* Action) override;
  bool UpdateAction(TBasicAction* Action) override;
  // The editor previews what would reach the default handling (its context
  // menu before the edit's own).
  void DefaultHandler(TMessage& Message) override;
  // The editor's drag starts instead (its FilterInnerMessage).
  bool BeginsAutoDragOnPress() const override;
  // The editor sees each message first.
  TWinControl* MessageFilter() const override;

  // --- Text edit interface ---------------------------------------------------------------
  void ClearSelection() override { TCustomEdit::ClearSelection(); }
  void CopyToClipboard() override { TCustomEdit::CopyToClipboard(); }
  TAlignment GetAlignment() override { return Alignment(); }
  bool GetAutoSelect() override { return AutoSelect(); }
  TEditCharCase GetCharCase() override { return CharCase(); }
  TgwEditEchoMode GetEchoMode() override { return FEchoMode; }
  bool GetHideSelection() override { return HideSelection(); }
  TKeyChar GetImeLastChar() override { return 0; }
  TImeMode GetImeMode() override { return FImeMode; }
  TImeName GetImeName() override { return FImeName; }
  bool GetInternalUpdating() override { return FKeyConsumed; }
  Integer GetMaxLength() override { return MaxLength(); }
  bool GetMultiLine() override { return false; }
  bool GetOEMConvert() override { return OEMConvert(); }
  TNotifyEvent GetOnSelChange() override { return FOnSelChange; }
  TKeyChar GetPasswordChar() override { return FPasswordChar; }
  Integer GetSelLength() override { return SelLength(); }
  Integer GetSelStart() override { return SelStart(); }
  String GetSelText() override { return SelText(); }
  void SelectAll() override;
  void SetAlignment(TAlignment AValue) override;
  void SetAutoSelect(bool AValue) override { TCustomEdit::SetAutoSelect(AValue); }
  void SetCharCase(TEditCharCase AValue) override { TCustomEdit::SetCharCase(AValue); }
  void SetEchoMode(TgwEditEchoMode AValue) override;
  void SetHideSelection(bool AValue) override { TCustomEdit::SetHideSelection(AValue); }
  void SetInternalUpdating(bool AValue) override { FKeyConsumed = AValue; }
  void SetImeMode(TImeMode AValue) override { FImeMode = AValue; }
  void SetImeName(const TImeName& AValue) override { FImeName = AValue; }
  void SetMaxLength(Integer AValue) override { TCustomEdit::SetMaxLength(AValue); }
  void SetOEMConvert(bool AValue) override { TCustomEdit::SetOEMConvert(AValue); }
  void SetOnSelChange(const TNotifyEvent& AHandler) override { FOnSelChange = AHandler; }
  void SetPasswordChar(TKeyChar AValue) override;
  void SetSelLength(Integer AValue) override;
  void SetSelStart(Integer AValue) override;
  void SetSelText(const String& AValue) override { TCustomEdit::SetSelText(AValue); }
  // Left margin 0, right margin 1: the container's margins frame the text.
  virtual void UpdateMargins();

protected:
  void CreateWnd() override;
  void UpdateEcho();
  void WMGetDlgCode(TMessage& Message);
  void WMKeyDown(TWMKey& Message);
  void WMSize(TMessage& Message);
  void WMUndo(TMessage& Message);
  void EMSetSel(TMessage& Message);
  void WMChar(TWMChar& Message);
  void WMImeChar(TWMChar& Message);
  void WMCut(TMessage& Message);
  void WMPaste(TMessage& Message);
  void WMClear(TMessage& Message);
  void WMImeComposition(TMessage& Message);
  // The editor hears of the edit's focus, which it does not get itself.
  void WMSetFocus(TMessage& Message);
  void WMKillFocus(TMessage& Message);
  // The edit paints its whole client area and the container draws the
  // frame: neither an erase nor a frame of its own.
  void WMEraseBkgnd(TMessage& Message) { Message.Result = 1; }
  void WMNCPaint(TMessage& Message) { Message.Result = 0; }

private:
  TgwCustomEdit* Editor() const;
  TgwCustomTextEdit* TextEdit() const;
  template <class F> void AsEditing(F Body);
  bool FKeyConsumed = false;
  Integer FBoundsLock = 0;
  TgwEditEchoMode FEchoMode = eemNormal;
  TKeyChar FPasswordChar = 0;
  TImeMode FImeMode = imDontCare;
  TImeName FImeName;
  TNotifyEvent FOnSelChange;
};

// --- Editor ------------------------------------------------------------------------------

class TgwCustomTextEdit : public TgwEditorOf<TgwCustomEdit, TgwCustomTextEditProperties> {
  GW_CLASS(TgwCustomTextEdit, TgwCustomEdit)

public:
  explicit TgwCustomTextEdit(TComponent* AOwner) : TgwCustomTextEdit(AOwner, false) {}
  TgwCustomTextEdit(TComponent* AOwner, bool AIsInplace);
  ~TgwCustomTextEdit() override;
  void BeforeDestruction() override;

  TgwCustomInnerTextEdit* InnerTextEdit() const;
  IgwTextEditLookupData* LookupData() const { return FLookupData.get(); }
  bool BeepOnEnter() const { return FBeepOnEnter; }
  void SetBeepOnEnter(bool Value) { FBeepOnEnter = Value; }
  String Text() const;
  void SetText(const String& Value);
  bool SearchSelectionShown() const { return FSearchSelectionShown; }
  void SetSearchSelection(bool AOn);
  bool LookupTextFlag() const { return FLookupTextFlag; }
  void MarkLookupTextSet() { FLookupTextFlag = true; }
  void ClearLookupTextFlag() { FLookupTextFlag = false; }
  bool PopupClosedByKey() const { return FPopupClosedByKey; }
  void SetPopupClosedByKey(bool Value) { FPopupClosedByKey = Value; }
  // Inside CanModify.
  bool IsInCanModify() const;

  Integer SelectionStart() const;
  Integer SelectionLength() const;
  void SetSelectionStart(Integer Value);
  void SetSelectionLength(Integer Value);
  void SelectRange(Integer AStart, Integer ALength);
  // The caret's character index (the edit keeps it: no bisection of pixel
  // positions, which went wrong past 32,767 characters).
  Integer CaretIndex() const;
  Integer ItemIndex() const;
  // The item index of a lookup key (the lookup combo's keys are not
  // indexes).
  virtual Integer IsEmptyVariant(const Variant& AValue) const;
  // Whether the data binding reports the editor modified: a stepped item
  // is posted at once only then.
  virtual bool BindingReport() const;
  // Makes AValue the current item and its text the value; a change of
  // index clicks.
  virtual void SetItemIndex(Integer AValue);
  virtual void ValueForItemIndex(Integer AIndex, Variant& AValue);
  virtual void ItemIndexToValue(Integer AIndex, Variant& AValue) { AValue = AIndex; }
  // The object stored with the current lookup item; nil without one.
  virtual TObject* CurrentLookupEntry() const;
  // Commits what the editor shows when its properties change: a list-bound
  // text the list refuses becomes empty.
  virtual void CommitDisplayText();
  virtual void CheckBoundsOnEdit();
  // The range kinds clamp the value to their bounds.
  virtual void EnforceValueBounds() {}
  // Not in place and no data-aware field behind the editor.
  virtual bool ValueNeedsPosting() const;
  virtual Integer InnerTextHeight() const;
  // The inner edit's selection moved (the mask kinds show their position).
  virtual void UpdateCaretHighlight(TObject*) {}
  // The mask kinds apply their mask again after an undo.
  virtual void RefreshMaskedText() {}
  IgwInnerTextEdit* InnerTextEditInterface() const;
  // Raises the properties' change and shows the value again.
  virtual void ReapplyProperties();
  // The inner edit takes the layout's background and text colours.
  virtual void SyncInnerEditLook();
  // A text the lookup items do not hold became the value.
  virtual void FireNewLookupDisplayText(const String& AText);
  // Sets the text as the user would, when the editor may be modified.
  virtual void ReplaceText(const String& AText);
  void ApplyDataValueLocked(const Variant& AValue) override;
  void ActivateInplace(std::unique_ptr<TgwCustomEditData>& AEditData) override;
  bool LookupStepping() const { return FLookupStepping; }

  virtual bool ComposeInputText(const String& AInserted, String& AResult, Integer& ACaret);
  virtual void TypeInText(const String& AText);
  virtual void DeleteSelectedText();
  virtual bool AssignTextInput(const String& AText);
  virtual void CurrentText(String& AText) const;
  virtual void SyncLookupSelection();
  virtual bool AllowsLookupStepping(bool) const { return false; }
  // Runs ABody with the editing flag set, as every user input path does.
  void RunEditingInput(const std::function<void()>& ABody);
  TgwCustomTextEditViewInfo* TextViewInfo() const;

  // The inner edit shows the text in the free and list-bound styles while
  // focused or left-aligned; otherwise the editor paints it.
  bool KeepsDrawValue() const override;
  // Re-reads the shown text into the view info and repaints it.
  void UpdateDrawValue() override;
  bool RefreshView(const TPoint& P, Integer Button, TShiftState Shift, bool IsMouseEvent) override;
  // The inner edit is clipped away while the editor paints the text.
  void MeasureInnerBounds(const TRect& Available, TControl* Control,
                          TgwInnerControlClip& Clip) override;
  void ProcessNavigationKey(Word& AKey, TShiftState AShift) override;
  void RespondToPropertiesChange(TgwCustomEditProperties* AProperties) override;
  // The inner edit one text line high, placed by the vertical alignment.
  void FitInnerEditToClient() override;

  TClass InnerControlType() const override;
  bool HasInnerTextEditor() const override { return InnerTextEdit() != nullptr; }
  bool IsTextBased() const override { return true; }
  bool AllowsTyping() const override;
  bool IsTextChangingKey(TKeyChar AKey) const override;
  // Delete and the keys that step the items change the value without
  // typing: they pass only when the editor may be modified.
  bool AcceptsNumericChar(Word AKey, TShiftState AShift) const override;
  // Where the text starts inside the editor.
  Integer GetInnerTextIndent() const override;
  void KeyPress(TKeyChar& Key) override;
  // The focus the inner edit got meanwhile arrives again, keeping the
  // selection the typed key left.
  void EndKeyActivation() override;
  void ReadShownText(Variant& AValue) const override;
  void ReadEditingValue(Variant& AValue) const override;
  void WriteBackValue(const Variant& AValue) override;
  void SyncDisplayFromValue() override;
  void RefreshShownText() override;
  void ApplyDataValue(const Variant& AValue) override;
  void DisplayToEditValue(const Variant& ADisplay, Variant& AValue, bool) override {
    AValue = ADisplay;
  }
  void SelectWholeText() override;
  void FilterKeyPress(TKeyChar& AKey) override;
  void NoteContentChanged(TObject* Sender) override;
  void CopyToClipboard() override;
  void CutToClipboard() override;
  void PasteFromClipboard() override;
  void DoExit() override;

protected:
  // A kind with a lookup list of its own puts it in place of the plain one.
  void ReplaceLookupData(std::unique_ptr<TgwCustomTextEditLookupData> AData);
  // The inner edit is being given the editor's own text.
  bool IsShowingText() const { return FShowing; }
  void WMGetText(TWMGetText& Message);
  void WMGetTextLength(TMessage& Message);
  void WMSetText(TWMSetText& Message);
  void WMChar(TMessage& Message);
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;

private:
  bool SearchAndComplete(String& AText);
  bool CanSearchOnType() const;
  void ShowText(const String& AText);
  void RunEditingFlag(bool AOn, const std::function<void()>& ABody);
  void PostItemIndexValue(TObject* Sender);
  void PaintSelectionState(TgwCustomTextEditViewInfo* AViewInfo);
  void ClipInnerEdit();
  bool CanStepLookup(bool AByWheel) const;
  // Moves the current item (a lookup direction) as the user does: the
  // change is marked and, with ImmediatePost, posted.
  void StepLookup(Integer ADirection);
  // The lookup's current key (the interface's, so keys of any type compare).
  Variant CurrentLookupKey() const;
  bool StepsOnKey(Word AKey, TShiftState AShift);
  void PushPropertiesToInnerEdit();

  bool FBeepOnEnter = true;
  bool FSearchSelectionShown = false;
  bool FInSetText = false;
  bool FRefreshingFromValue = false;
  String FTextAtDestruction;
  bool FPopupClosedByKey = false;
  bool FShowing = false;
  bool FLookupTextFlag = false;
  bool FLookupStepping = false;
  bool FFitting = false;
  std::unique_ptr<TgwCustomTextEditLookupData> FLookupData;
};

class TgwTextEdit : public TgwEditorOf<TgwCustomTextEdit, TgwTextEditProperties> {
  GW_CLASS(TgwTextEdit, TgwCustomTextEdit)

public:
  explicit TgwTextEdit(TComponent* AOwner) : TgwTextEdit(AOwner, false) {}
  TgwTextEdit(TComponent* AOwner, bool AIsInplace) : TgwEditorOf(AOwner, AIsInplace) {}
};

// How the filter control edits values with a text editor.
class TgwFilterTextEditHelper : public TgwCustomFilterEditHelper {
  GW_CLASS(TgwFilterTextEditHelper, TgwCustomFilterEditHelper)

public:
  virtual TClassOf<TgwCustomEdit> GetValueEditClass() const;
  // The base preparation, then AutoSelect and HideSelection on and the
  // normal view style.
  void AdjustValueEditProperties(TgwCustomEditProperties* AProperties,
                                 TgwCustomEditProperties* AItemProperties,
                                 bool AKeepButtons) const override;
  void WriteFilterValue(TgwCustomEdit* AEdit, TgwCustomEditProperties* AProperties,
                        const Variant& AValue) const override;
};

// Registers "TextEdit" with the editor kinds and its filter helper.
TUnit gwTextEditUnit();

// The editor's lookup data, nil without one.
IgwTextEditLookupData* gwQueryLookupData(TgwCustomEdit* AEdit);
// The editing state the conversions get: the properties do not compare by
// display text, or the editor is focused.
bool gwEditCanStartEditing(TgwCustomEdit* AEdit);
// Sets the modified flag and fires the change notice.
void gwEditMarkModifiedAndChange(TgwCustomEdit* AEdit);
TgwCustomTextEditProperties* gwTextEditActiveProperties(TgwCustomEdit* AEdit);
// Regroups the thousand separators of a focused numeric editor's text,
// keeping the caret behind the same digit.
void gwReformatNumberEditText(TgwCustomTextEdit* AEdit);
