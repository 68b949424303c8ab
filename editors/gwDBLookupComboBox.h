#pragma once
// The lookup combo box: a dataset lookup editor whose list is a
// dataset-bound lookup grid over the list dataset. Publishes the editor
// and its settings, and registers the editor kind and its filter helper.

#include <memory>

#include "editors/gwDBLookupEdit.h"
#include "editors/gwLookupDBGrid.h"
#include "platform/classes/UnitRegistry.h"

class TgwLookupComboBoxProperties : public TgwCustomDBLookupEditProperties {
  GW_CLASS(TgwLookupComboBoxProperties, TgwCustomDBLookupEditProperties)

public:
  explicit TgwLookupComboBoxProperties(TPersistent* AOwner);
  ~TgwLookupComboBoxProperties() override;
  void Assign(TPersistent* Source) override;

  TgwCustomLookupDBGrid* Grid() const { return FGrid.get(); }
  TgwLookupDBGridColumns* ListColumns() const;
  void SetListColumns(TgwLookupDBGridColumns* Value);
  TgwLookupDBGridOptions* ListOptions() const;
  void SetListOptions(TgwLookupDBGridOptions* Value);
  // Nil while bound to a lookup field.
  TDataSource* ListSource() const;
  void SetListSource(TDataSource* Value);
  TNotifyEvent OnSortingChanged() const;
  void SetOnSortingChanged(const TNotifyEvent& Value);

  virtual TClassOf<TgwCustomLookupDBGrid> ListGridClass() const;
  virtual void ListOptionsChanged(TObject* Sender);

  // --- The list --------------------------------------------------------------------------
  Integer ListColumnCount() const override;
  TgwCustomLookupGrid* ListGrid() const override { return FGrid.get(); }
  TgwCustomDataController* ListDataController() const override;
  TgwDBDataController* ListDBDataController() const override;
  Integer ListContentWidth() const override;
  Integer FitListHeight(Integer AHeight) const override;
  Integer ListHeightForRows(Integer ACount) const override;
  bool IsPointOnListRow(const TPoint& P) const override;
  void SetListHandlers(const TgwLookupGridCloseUpEvent& ACloseUp, const TNotifyEvent& AFocused,
                       const TNotifyEvent& AClick) override;
  void InitializeListLook(TgwLookAndFeel* ALookAndFeel, TColor AColor, TFont* AFont) override;
  void ListShowing() override;
  void ShowListFocusedRow() override;
  void ReleaseListCapture() override;
  void BeginListColumnsUpdate() override;
  void EndListColumnsUpdate() override;
  void EnsureListColumn(const String& AFieldName) override;
  void SetListColumnsFromNames(const String& ANames) override;
  TField* ListColumnField(Integer AIndex) const override;
  void ListColumnFieldName(Integer AIndex, String& AName) const override;
  Integer FindListColumn(const String& AFieldName) const override;
  TClassOf<TgwCustomEdit> EditorType() const override;

private:
  std::unique_ptr<TgwCustomLookupDBGrid> FGrid;
};

class TgwCustomLookupComboBox
    : public TgwEditorOf<TgwCustomDBLookupEdit, TgwLookupComboBoxProperties> {
  GW_CLASS(TgwCustomLookupComboBox, TgwCustomDBLookupEdit)

public:
  explicit TgwCustomLookupComboBox(TComponent* AOwner) : TgwCustomLookupComboBox(AOwner, false) {}
  TgwCustomLookupComboBox(TComponent* AOwner, bool AIsInplace);
};

class TgwLookupComboBox : public TgwCustomLookupComboBox {
  GW_CLASS(TgwLookupComboBox, TgwCustomLookupComboBox)

public:
  explicit TgwLookupComboBox(TComponent* AOwner) : TgwLookupComboBox(AOwner, false) {}
  TgwLookupComboBox(TComponent* AOwner, bool AIsInplace);
};

class TgwFilterLookupComboBoxHelper
    : public TgwKindSettingsFilterHelper<
          TgwFilterHelperFor<TgwFilterComboBoxHelper, TgwLookupComboBox>,
          TgwLookupComboBoxProperties> {
  GW_CLASS(TgwFilterLookupComboBoxHelper, TgwFilterComboBoxHelper)

public:
  // Equals, does not equal, is blank and is not blank.
  void CollectAllowedOperators(TgwCustomEditProperties* AProperties,
                               TgwValueTypeClass AValueTypeClass, bool ARangesAllowed,
                               TgwFilterControlOperators& AOperators) const override;
  bool IsValueAcceptable(TgwValueTypeClass, Variant&) const override { return true; }
  bool CanUseDefaultValuesProvider(TgwCustomEditProperties* AItemProperties) const override;

protected:
  void AdjustKindProperties(TgwLookupComboBoxProperties& AProperties) const override;
};

// Registers the editor kind and its filter helper.
TUnit gwDBLookupComboBoxUnit();
