#pragma once
// Declarations of the editor framework's classes.
// A header that only names these (pointers, references, parameters) includes
// this one instead of their full headers.

class TgwComboBox;
class TgwComboBoxProperties;
class TgwContainer;
class TgwContainerStyle;
class TgwCustomComboBox;
class TgwCustomDropDownEdit;
class TgwCustomEdit;
class TgwCustomEditData;
class TgwCustomEditProperties;
class TgwCustomEditStyle;
class TgwCustomEditViewData;
class TgwCustomEditViewInfo;
class TgwCustomMaskEdit;
class TgwCustomPopupWindow;
class TgwCustomSpinEdit;
class TgwCustomSpinEditProperties;
class TgwCustomTextEdit;
class TgwCustomTextEditLookupData;
class TgwCustomTextEditViewInfo;
class TgwEditAlignment;
class TgwEditButtonViewInfo;
class TgwEditDataBinding;
class TgwEditRepository;
class TgwEditRepositoryItem;
class TgwEditStyle;
class TgwInplaceEditList;
class TgwListBox;
class TgwMaskEditProperties;
class TgwPopupEditProperties;
class TgwPressRepeatTimer;
class TgwRegExpr;
class TgwSpinEditProperties;
class TgwStandardMask;
class TgwStyleController;
class TgwTextEditProperties;

// How a native editor's background is framed: as an edit, as a combo box
// that is typed into, or as a drop-down list, which looks like a button.
enum class TgwEditBackgroundKind : unsigned char { Edit, ComboBox, DropDownList };
