#pragma once
// The custom filter dialog: the filter of one item as one or two
// conditions joined by AND or OR, each an operator list and a value editor
// of the item's kind; and the test of whether a whole filter still fits it.

#include <array>
#include <tuple>
#include <vector>

#include "editors/framework/gwEditFrameworkFwd.h"
#include "editors/framework/gwFilterEditHelpers.h"
#include "editors/gwEditorsFwd.h"
#include "platform/classes/WeakLinks.h"
#include "platform/controls/Forms.h"

class TBevel;
class TLabel;
class TgwFilterCriteria;
class TgwFilterCriteriaItem;
class TgwFilterCriteriaItemList;
class TgwLookAndFeel;
struct TUnit;

// Registers the dialog's stored description and the combo box class it
// names. Needs the units of the labels, bevels, the library's buttons and
// radio buttons started before it.
TUnit gwFilterDialogUnit();

// True when the filter holds more than one or two conditions on an item
// joined by AND or OR, under an AND root, with operators the dialog offers.
bool gwNeedsFilterBuilder(TgwFilterCriteria* ACriteria);

class TgwFilterDialog : public TForm {
  GW_CLASS(TgwFilterDialog, TForm)

public:
  using TCreateArgs = std::tuple<TgwFilterCriteria*, TObject*, TgwCustomEditProperties*, String,
                                 TgwValueTypeClass, TgwLookAndFeel*, TFont*>;

  // Owned by the application; nil ALookAndFeel or AFont keep the form's.
  TgwFilterDialog(TgwFilterCriteria* ACriteria, TObject* AItemLink,
                  TgwCustomEditProperties* AProperties, const String& ACaption,
                  TgwValueTypeClass AValueTypeClass, TgwLookAndFeel* ALookAndFeel, TFont* AFont);

  // The components of the description, bound by name.
  TLabel* lblTitle = nullptr;
  TBevel* bvlLine = nullptr;
  TLabel* lblColumnCaption = nullptr;
  TLabel* lblSingle = nullptr;
  TLabel* lblSeries = nullptr;
  TLabel* lblEdit1PlaceHolder = nullptr;
  TLabel* lblEdit2PlaceHolder = nullptr;
  TgwComboBox* cbOperator1 = nullptr;
  TgwComboBox* cbOperator2 = nullptr;
  TgwButton* btnOK = nullptr;
  TgwButton* btnCancel = nullptr;
  TgwRadioButton* rbAnd = nullptr;
  TgwRadioButton* rbOr = nullptr;

  TgwCustomEdit* ValueEdit(Integer ARow) const;
  // The operator code chosen in a row's combo; 0 for none or the empty entry.
  Integer SelectedOperator(TgwComboBox* ACombo) const;

  virtual TgwComboBox* ComboForEdit(TgwCustomEdit* AEdit) const;
  virtual void CollectOperators(TgwFilterControlOperators& AOperators) const;
  virtual void SetColumnCaption(const String& ACaption);
  virtual void InitFromCriteria();
  virtual void ApplyLookAndFeel(TgwLookAndFeel* ALookAndFeel);
  // The rows into the criteria: the item's conditions are replaced.
  virtual void ApplyToCriteria();

  void FormCloseQuery(TObject* Sender, bool& CanClose);
  void cbOperator1Click(TObject* Sender);
  void cbOperator2PropertiesChange(TObject* Sender);

private:
  // A row: its combo, its value editor (nil once a program freed it: the
  // row has no value then), what OK read from them, and the condition it
  // was filled from (written back as it was when the user left the row
  // alone).
  struct TRow {
    TgwComboBox* Combo = nullptr;
    TWeakRef<TgwCustomEdit> Edit;
    Variant Value;
    String Text;
    bool Read = false;
    Byte ReadKind = 0;
    Variant ReadValue;
    String ReadCaption;
    Integer ShownIndex = -1;
    Variant ShownValue;
  };

  void FillOperatorCombos();
  TgwCustomEdit* CreateValueEdit(TLabel* APlace, TWinControl* AAfter);
  void ReadRowFrom(TRow& ARow, TgwFilterCriteriaItem* ACondition);
  Integer IndexOfOperator(TgwComboBox* ACombo, Integer ACode) const;
  TRow& RowOfCombo(TgwComboBox* ACombo);
  bool IsRowTouched(const TRow& ARow) const;
  void ReadValue(TRow& ARow);
  void UpdateValidChars(TgwCustomEdit* AEdit);
  void UpdateWildcardHints();
  void AddCondition(TgwFilterCriteriaItemList* AList, const TRow& ARow);

  TgwFilterCriteria* FCriteria;
  TObject* FItemLink;
  TgwCustomEditProperties* FProperties;
  TgwFilterEditHelperClass FHelper = nullptr;
  TgwValueTypeClass FValueTypeClass;
  // The codes cbOperator1 lists in order; cbOperator2 lists an empty entry
  // before them.
  std::vector<Integer> FCodes;
  std::array<TRow, 2> FRows;
};

using TgwFilterDialogClass = TClassOf<TgwFilterDialog>;
// The class gwRunCustomFilterDialog makes its dialog of.
extern TgwFilterDialogClass gwFilterDialogClass;

// Runs the dialog for AItemLink's conditions in ACriteria; on OK they are
// replaced. False, and no dialog, when no filter helper is registered for
// the properties' class.
bool gwRunCustomFilterDialog(TgwFilterCriteria* ACriteria, TObject* AItemLink,
                             TgwCustomEditProperties* AProperties, const String& ACaption,
                             TgwValueTypeClass AValueTypeClass, TgwLookAndFeel* ALookAndFeel,
                             TFont* AFont);
