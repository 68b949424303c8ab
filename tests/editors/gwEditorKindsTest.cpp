// Every registered editor kind: read from a form description with its own
// properties class and its buttons, written back unchanged, and each setting
// its properties publish read from a description and written back.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/gwClasses.h"
#include "editors/framework/gwEditButtons.h"
#include "editors/framework/gwEditRepository.h"
#include "editors/gwGroupBox.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/FormText.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Forms.h"
#include "platform/rtl/Format.h"
#include "tests/editors/gwEditorsTestFixture.h"

namespace {

using TButtonKinds = std::vector<TgwEditButtonKind>;

// The editor class and properties class of registered kind I.
struct TKind {
  TClass Editor;
  TClass Properties;
};

TKind KindAt(Integer I) {
  const TgwCustomEditPropertiesClass Class = gwEditorPropertiesRegistry()->ClassAt(I);
  std::unique_ptr<TgwCustomEditProperties> Sample(Class.Create(nullptr));
  return {Sample->EditorType(), Class};
}

// A form holding one editor, Edit1, of class AEditor with the property
// lines ALines.
String Description(TClass AEditor, const String& ALines = {}) {
  return "object Form1: TForm\n  object Edit1: " + AEditor->ClassName() + "\n" + ALines +
         "  end\nend\n";
}

TgwCustomEdit* EditOf(TForm* AForm) {
  return dynamic_cast<TgwCustomEdit*>(AForm->FindComponent("Edit1"));
}

} // namespace

class gwEditorKindsTest : public EditorsControlTest {
protected:
  static std::unique_ptr<TForm> ReadForm(const String& AText) {
    std::unique_ptr<TForm> Form(NewForm());
    ReadComponentFromText(AText, Form.get());
    return Form;
  }
  // The text a form read from AText writes, and the text the form read from
  // that one writes.
  static std::pair<String, String> WrittenTwice(const String& AText) {
    const String Written = WriteComponentToText(ReadForm(AText).get());
    return {Written, WriteComponentToText(ReadForm(Written).get())};
  }
};

// The buttons each kind makes: a drop-down kind one drop-down button, the
// spin kinds their two, the button editor an ellipsis (the blob editor too,
// until its kind is a memo or a picture), the MRU editor the drop-down button
// and its ellipsis.
TEST_F(gwEditorKindsTest, EveryKindReadsItsOwnPropertiesAndButtonsAndWritesTheSameTextAgain) {
  const std::map<String, TButtonKinds> Buttons = {
      {"TgwBlobEdit", {bkEllipsis}},
      {"TgwButtonEdit", {bkEllipsis}},
      {"TgwCalcEdit", {bkDown}},
      {"TgwCheckBox", {}},
      {"TgwComboBox", {bkDown}},
      {"TgwCurrencyEdit", {}},
      {"TgwDateEdit", {bkDown}},
      {"TgwHyperLinkEdit", {}},
      {"TgwImage", {}},
      {"TgwImageComboBox", {bkDown}},
      {"TgwLookupComboBox", {bkDown}},
      {"TgwMaskEdit", {}},
      {"TgwMemo", {}},
      {"TgwMRUEdit", {bkDown, bkEllipsis}},
      {"TgwPopupEdit", {bkDown}},
      {"TgwRadioGroup", {}},
      {"TgwSpinEdit", {bkDown, bkDown}},
      {"TgwTextEdit", {}},
      {"TgwTimeEdit", {bkDown, bkDown}},
  };
  ASSERT_EQ(gwEditorPropertiesRegistry()->Count(), Integer(Buttons.size()));
  for (Integer I = 0; I < gwEditorPropertiesRegistry()->Count(); ++I) {
    const TKind Kind = KindAt(I);
    const String Name = Kind.Editor->ClassName();
    SCOPED_TRACE(Name);
    ASSERT_EQ(GetClass(Name), Kind.Editor);
    const auto [Written, Again] = WrittenTwice(Description(Kind.Editor));
    EXPECT_EQ(Again, Written);

    {
      const std::unique_ptr<TForm> Form = ReadForm(Description(Kind.Editor));
      ASSERT_NE(EditOf(Form.get()), nullptr);
      EXPECT_EQ(EditOf(Form.get())->Properties()->ClassType(), Kind.Properties);
    }
    // Made as a form designer makes it (a read one takes its buttons from
    // the description).
    const std::unique_ptr<TForm> Form(NewForm());
    auto* Edit = static_cast<TgwCustomEdit*>(Kind.Editor->CreateWith<TComponent*>(Form.get()));
    EXPECT_EQ(Edit->Properties()->ClassType(), Kind.Properties);

    ASSERT_EQ(Buttons.count(Name), 1u);
    const TButtonKinds& Expected = Buttons.at(Name);
    TgwEditButtons* Made = Edit->Properties()->Buttons();
    ASSERT_EQ(Made->Count(), Integer(Expected.size()));
    for (Integer B = 0; B < Made->Count(); ++B)
      EXPECT_EQ(Made->ButtonAt(B)->Kind(), Expected[std::size_t(B)]) << B;
  }
}

TEST_F(gwEditorKindsTest, AGroupBoxWritesTheSameTextAfterItsFirstReadBack) {
  const auto [Written, Again] = WrittenTwice(Description(TgwGroupBox::StaticClass()));
  EXPECT_EQ(Again, Written);
}

namespace {

// One down from a value above 1 (a limit may stand just above it), else one up.
Integer Neighbour(Integer AValue) {
  return AValue > 1 ? AValue - 1 : AValue + 1;
}

// A value other than the property's present one, as a description writes it;
// empty for the kinds this table only looks up (objects, events, sets).
String OtherValueText(TObject* AInstance, const TPropInfo* AProp) {
  const TTypeInfo* Type = AProp->PropType();
  switch (Type->Kind) {
  case tkBool:
  case tkEnumeration: {
    const Integer Now = Integer(GetOrdProp(AInstance, AProp) - Type->MinValue);
    return Type->EnumNames.at(std::size_t((Now + 1) % Integer(Type->EnumNames.size())));
  }
  case tkInteger:
    return IntToStr(Neighbour(Integer(GetOrdProp(AInstance, AProp))));
  case tkFloat:
    return IntToStr(Neighbour(Integer(GetFloatProp(AInstance, AProp))));
  case tkString:
    return "'00'";
  default:
    return {};
  }
}

String ValueText(TObject* AInstance, const TPropInfo* AProp) {
  switch (AProp->PropType()->Kind) {
  case tkBool:
  case tkEnumeration:
    return GetEnumProp(AInstance, AProp->Name());
  case tkInteger:
    return IntToStr(GetOrdProp(AInstance, AProp));
  case tkFloat:
    return IntToStr(Integer(GetFloatProp(AInstance, AProp)));
  case tkString:
    return "'" + GetStrProp(AInstance, AProp) + "'";
  default:
    return {};
  }
}

// What each published properties class lists, names separated by spaces: its
// own settings and those of its bases it publishes again.
const std::map<String, String>& PublishedSettings() {
  const String Edit = "Alignment AssignedValues AutoSelect BeepOnError ClearKey EchoMode "
                      "HideSelection ImeMode ImeName ReadOnly UseLeftAlignmentOnEditing "
                      "ValidateOnEnter OnChange OnEditValueChanged OnValidate ";
  const String Text = Edit + "CharCase IncrementalSearch LookupItems LookupItemsSorted MaxLength "
                             "OEMConvert OnNewLookupDisplayText ";
  const String Mask = "AlwaysShowBlanksAndLiterals CaseInsensitive IgnoreMaskBlank MaskKind "
                      "EditMask ";
  const String DropDown = "ButtonGlyph ImmediateDropDown PopupAlignment PostPopupValueOnTab "
                          "OnCloseUp OnInitPopup OnPopup ";
  static const std::map<String, String> Published = {
      {"TgwTextEditProperties", Text},
      {"TgwMaskEditProperties", Text + Mask},
      {"TgwComboBoxProperties",
       Text + Mask + DropDown +
           "DropDownAutoWidth DropDownListStyle DropDownRows DropDownSizeable DropDownWidth "
           "ImmediateUpdateText ItemHeight Items Revertable Sorted OnDrawItem OnMeasureItem"},
      {"TgwPopupEditProperties",
       Text + Mask + DropDown +
           "PopupControl ImmediatePopup PopupAutoSize PopupClientEdge PopupHeight PopupMinHeight "
           "PopupMinWidth PopupSizeable PopupSysPanelStyle PopupWidth OnCloseQuery"},
      {"TgwSpinEditProperties",
       Edit + "CanEdit ExceptionOnInvalidInput Increment LargeIncrement MaxValue MinValue "
              "SpinButtons UseCtrlIncrement ValueType OnGetValue DisplayFormat EditFormat "
              "ImmediatePost UseDisplayFormatWhenEditing UseMouseWheel"},
      {"TgwCurrencyEditProperties",
       "Alignment AssignedValues AutoSelect ClearKey DecimalPlaces DisplayFormat EchoMode "
       "EditFormat HideSelection MaxLength MaxValue MinValue Nullable NullString ReadOnly "
       "UseDisplayFormatWhenEditing UseThousandSeparator ValidateOnEnter OnChange "
       "OnEditValueChanged OnValidate"},
      {"TgwDateEditProperties",
       "Alignment ArrowsForYear AssignedValues AutoSelect ButtonGlyph ClearKey DateButtons "
       "DateOnError ImeMode ImeName ImmediatePost InputKind Kind MaxDate MinDate "
       "PostPopupValueOnTab ReadOnly SaveTime ShowTime UseLeftAlignmentOnEditing ValidateOnEnter "
       "WeekNumbers YearsInMonthList OnChange OnCloseUp OnEditValueChanged OnInitPopup OnPopup "
       "OnValidate"},
      {"TgwTimeEditProperties",
       "Alignment AssignedValues AutoCorrectHours AutoSelect BeepOnError Circular ClearKey "
       "HideSelection ImmediatePost ReadOnly ShowDate TimeFormat Use24HourFormat "
       "UseCtrlIncrement UseTimeFormatWhenUnfocused ValidateOnEnter OnChange OnEditValueChanged "
       "OnValidate"},
      {"TgwCalcEditProperties",
       "Alignment AssignedValues AutoSelect BeepOnError ButtonGlyph ClearKey DisplayFormat "
       "ImeMode ImeName ImmediatePost Precision ReadOnly QuickClose ScientificFormat "
       "UseLeftAlignmentOnEditing UseThousandSeparator ValidateOnEnter OnChange OnCloseUp "
       "OnEditValueChanged OnInitPopup OnPopup OnValidate"},
      {"TgwMRUEditProperties",
       "Alignment AssignedValues AutoSelect BeepOnError ButtonGlyph CaseInsensitive CharCase "
       "ClearKey ClickKey DropDownAutoWidth DropDownListStyle DropDownRows DropDownSizeable "
       "DropDownWidth HideSelection IgnoreMaskBlank ImeMode ImeName ImmediateDropDown "
       "ImmediatePost ImmediateUpdateText IncrementalSearch ItemHeight LookupItems "
       "LookupItemsSorted MaskKind EditMask MaxItemCount MaxLength OEMConvert PopupAlignment "
       "PostPopupValueOnTab ReadOnly Revertable ShowEllipsis UseLeftAlignmentOnEditing "
       "ValidateOnEnter OnButtonClick OnChange OnCloseUp OnDeleteLookupItem OnDrawItem "
       "OnEditValueChanged OnInitPopup OnMeasureItem OnNewLookupDisplayText OnPopup OnValidate"},
      {"TgwButtonEditProperties",
       "Buttons ClickKey ViewStyle HideCursor EditMask MaskKind CaseInsensitive IgnoreMaskBlank "
       "Alignment AssignedValues AutoSelect BeepOnError CharCase ClearKey EchoMode HideSelection "
       "IncrementalSearch LookupItems LookupItemsSorted MaxLength OEMConvert ReadOnly "
       "ValidateOnEnter OnButtonClick OnChange OnEditValueChanged OnNewLookupDisplayText "
       "OnValidate"},
      {"TgwBlobEditProperties",
       "AlwaysSaveData AssignedValues BlobEditKind BlobPaintStyle ClearKey ImeMode ImeName "
       "ImmediatePopup ImmediatePost MemoAutoReplace MemoCharCase MemoMaxLength MemoOEMConvert "
       "MemoScrollBars MemoWantReturns MemoWantTabs MemoWordWrap PictureAutoSize PictureFilter "
       "PictureGraphicClassName PictureTransparency PopupHeight PopupWidth ReadOnly "
       "ShowExPopupItems ShowPicturePopup OnAssignPicture OnButtonClick OnChange OnCloseQuery "
       "OnCloseUp OnEditValueChanged OnGetGraphicClass OnInitPopup OnPopup OnValidate"},
      {"TgwCheckBoxProperties",
       "Alignment AllowGrayed AssignedValues Caption ClearKey DisplayChecked DisplayUnchecked "
       "DisplayGrayed FullFocusRect Glyph GlyphCount ImmediatePost MultiLine NullStyle ReadOnly "
       "UseAlignmentWhenInplace ValueChecked ValueGrayed ValueUnchecked OnChange "
       "OnEditValueChanged"},
      {"TgwHyperLinkEditProperties",
       "Alignment AssignedValues AutoComplete AutoSelect ClearKey ImeMode ImeName "
       "IncrementalSearch LinkColor LookupItems LookupItemsSorted Prefix ReadOnly StartKey "
       "SingleClick UseLeftAlignmentOnEditing UsePrefix ValidateOnEnter OnChange "
       "OnEditValueChanged OnStartClick OnValidate"},
      {"TgwImageProperties",
       "AssignedValues Caption Center ClearKey CustomFilter GraphicClassName GraphicTransparency "
       "ImmediatePost PopupMenuLayout ReadOnly ShowFocusRect Stretch OnAssignPicture OnChange "
       "OnCustomClick OnEditValueChanged OnGetGraphicClass"},
      {"TgwImageComboBoxProperties",
       "Alignment AssignedValues ButtonGlyph ClearKey DefaultDescription DefaultImageIndex "
       "DropDownRows ImageAlign Images ImeMode ImeName ImmediateDropDown ImmediatePost "
       "ImmediateUpdateText Items LargeImages MultiLineText PopupAlignment PostPopupValueOnTab "
       "ReadOnly Revertable ShowDescriptions ValidateOnEnter OnButtonClick OnChange OnCloseQuery "
       "OnCloseUp OnEditValueChanged OnInitPopup OnPopup OnValidate"},
      {"TgwLookupComboBoxProperties",
       "Alignment AutoSelect AssignedValues ButtonGlyph CharCase ClearKey HideSelection ImeMode "
       "ImeName MaxLength OEMConvert PopupAlignment PostPopupValueOnTab ReadOnly Revertable "
       "UseLeftAlignmentOnEditing ValidateOnEnter OnChange OnCloseUp OnEditValueChanged "
       "OnInitPopup OnNewLookupDisplayText OnPopup OnValidate CaseSensitiveSearch "
       "DropDownAutoSize DropDownHeight DropDownListStyle DropDownRows DropDownSizeable "
       "DropDownWidth GridMode ImmediateDropDown ImmediatePost IncrementalFiltering KeyFieldNames "
       "ListColumns ListFieldNames ListFieldIndex ListOptions ListSource OnSortingChanged"},
      {"TgwMemoProperties",
       "Alignment AssignedValues AutoSelect CharCase ClearKey HideSelection ImeMode ImeName "
       "MaxLength OEMConvert ReadOnly ScrollBars VisibleLineCount WantReturns WantTabs WordWrap "
       "OnChange OnEditValueChanged OnValidate"},
      {"TgwRadioGroupProperties",
       "AssignedValues ClearKey Columns DefaultCaption DefaultValue ImmediatePost Items ReadOnly "
       "WordWrap OnChange OnEditValueChanged"},
  };
  return Published;
}

std::vector<String> Words(const String& AText) {
  std::vector<String> Result;
  std::istringstream Stream(AText);
  for (std::string Word; Stream >> Word;)
    Result.push_back(Word);
  return Result;
}

// Settings whose written text is not the value just read: a name that names
// nothing registered reads back empty, a list of field names is written as
// the columns it made, a column index needs columns, a blob editor's kind
// follows its field, a check box's caption is the control's, a list of
// recently used entries is never sorted.
bool KeepsNoPlainValue(const String& AClass, const String& AName) {
  static const std::set<String> Names = {
      "TgwImageProperties.GraphicClassName",        "TgwBlobEditProperties.PictureGraphicClassName",
      "TgwBlobEditProperties.BlobEditKind",         "TgwLookupComboBoxProperties.ListFieldNames",
      "TgwLookupComboBoxProperties.ListFieldIndex", "TgwCheckBoxProperties.Caption",
      "TgwMRUEditProperties.LookupItemsSorted"};
  return Names.count(AClass + "." + AName) != 0;
}

} // namespace

// Every setting a published properties class lists is in its type
// information, and a value read from a description is written back.
TEST_F(gwEditorKindsTest, EachPublishedSettingReadsFromADescriptionAndIsWrittenBack) {
  const std::map<String, String>& Published = PublishedSettings();
  ASSERT_EQ(Integer(Published.size()), gwEditorPropertiesRegistry()->Count());
  for (Integer I = 0; I < gwEditorPropertiesRegistry()->Count(); ++I) {
    const TKind Kind = KindAt(I);
    const auto Names = Published.find(Kind.Properties->ClassName());
    ASSERT_NE(Names, Published.end()) << Kind.Properties->ClassName();
    for (const String& Name : Words(Names->second)) {
      SCOPED_TRACE(Kind.Properties->ClassName() + "." + Name);
      const TPropInfo* Prop = GetPropInfo(Kind.Properties, Name);
      ASSERT_NE(Prop, nullptr);
      // One form at a time: each is read under the same name.
      auto ValueAndText = [&](const String& AText) {
        const std::unique_ptr<TForm> Form = ReadForm(AText);
        return std::pair{ValueText(EditOf(Form.get())->Properties(), Prop),
                         WriteComponentToText(Form.get())};
      };
      String Value;
      {
        const std::unique_ptr<TForm> Plain = ReadForm(Description(Kind.Editor));
        Value = OtherValueText(EditOf(Plain.get())->Properties(), Prop);
      }
      if (Value.empty() || KeepsNoPlainValue(Kind.Properties->ClassName(), Name)) continue;
      const auto [Read, Written] =
          ValueAndText(Description(Kind.Editor, "    Properties." + Name + " = " + Value + "\n"));
      EXPECT_EQ(Read, Value);
      EXPECT_EQ(ValueAndText(Written).first, Value);
    }
  }
}
