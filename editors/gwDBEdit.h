#pragma once
// The defaults a dataset field gives to editor properties: alignment,
// formats, mask, length, bounds, precision, read-only state and the valid
// characters, answered from the bound field and its data source. The base
// of the providers of dataset-bound grid columns, rows and lookup columns.

#include "editors/framework/gwEditProperties.h"
#include "platform/classes/WeakLinks.h"
#include "platform/db/DBFwd.h"

class TgwCustomDBEditDefaultValuesProvider : public TgwCustomEditDefaultValuesProvider {
  GW_CLASS(TgwCustomDBEditDefaultValuesProvider, TgwCustomEditDefaultValuesProvider)

public:
  explicit TgwCustomDBEditDefaultValuesProvider(TPersistent* AOwner);

  // Neither is owned; each reads nil once it is freed.
  TDataSource* DataSource() const;
  void BindDataSource(TDataSource* ADataSource);
  TField* Field() const;
  void SetField(TField* AField);

  bool AllowsEditMode() override;
  TAlignment DefaultAlignment() override;
  TgwEditValueKind DefaultValueKind() override;
  bool IsFieldModifiable() override;
  String DefaultDisplayFormat() override;
  String DefaultEditFormat() override;
  String DefaultEditMask() override;
  bool IsFloatValue() override;
  Integer DefaultMaxLength() override;
  Double DefaultMaxValue() override;
  Double DefaultMinValue() override;
  Integer DefaultPrecision() override;
  bool IsFieldReadOnly() override;
  bool IsFieldRequired() override;
  bool IsSpecialFieldKind() override;
  bool IsCurrencyValue() override;
  // A field is bound and its dataset is open.
  bool IsDataActive() override;
  bool IsDataAware() override { return true; }
  bool HasDisplayFormat(bool ACurrencyCounts) override;
  // A display format that is not the numeric field's own.
  bool HasEditMask() override;
  bool HasSetTextHandler() override;
  bool IsCharValid(TKeyChar AChar) override;

private:
  // The field when active, else nil.
  TField* ActiveField();
  // Field's bound rounded to its precision for a float field.
  Double BoundOf(Double AInherited, bool AMax);

  TWeakRef<TDataSource> FDataSource;
  TWeakRef<TField> FField;
};
