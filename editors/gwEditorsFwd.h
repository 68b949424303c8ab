#pragma once
// Declarations of the editors' classes.
// A header that only names these (pointers, references, parameters) includes
// this one instead of their full headers.

class TgwBlobEditProperties;
class TgwButton;
class TgwButtonEditProperties;
class TgwCalcEditProperties;
class TgwCheckBoxProperties;
class TgwCurrencyEditProperties;
class TgwCustomBlobEdit;
class TgwCustomButton;
class TgwCustomButtonGroup;
class TgwCustomButtonGroupProperties;
class TgwCustomCalcEdit;
class TgwCustomCalendar;
class TgwCustomCheckListBox;
class TgwCustomGroupBox;
class TgwCustomImageComboBox;
class TgwCustomImageComboBoxProperties;
class TgwCustomInnerCheckListBox;
class TgwCustomLookupDBGrid;
class TgwCustomLookupEdit;
class TgwCustomLookupEditProperties;
class TgwCustomLookupGrid;
class TgwCustomMRUEditProperties;
class TgwCustomMemo;
class TgwCustomNavigatorButtons;
class TgwCustomRadioGroup;
class TgwDateEditProperties;
class TgwHyperLinkEditProperties;
class TgwImageComboBoxProperties;
class TgwImageProperties;
class TgwLookupComboBoxProperties;
class TgwLookupGridColumns;
class TgwMRUEditProperties;
class TgwMemoProperties;
class TgwNavigatorControlNotifier;
class TgwRadioButton;
class TgwRadioGroupProperties;
class TgwTimeEditProperties;
