#pragma once
// Field definitions: the columns a dataset offers, from which it creates
// its default fields and against which it binds persistent ones.

#include "platform/classes/Collections.h"
#include "platform/db/DB.h"

class TComponent;
class TField;
class TFieldDefs;

class TFieldDef : public TCollectionItem {
  GW_CLASS(TFieldDef, TCollectionItem)

public:
  explicit TFieldDef(TCollection* Collection);

  const String& Name() const { return FName; }
  void SetName(const String& Value);
  String DisplayName() const override { return FName; }
  TFieldType DataType() const { return FDataType; }
  void SetDataType(TFieldType Value);
  Integer Size() const { return FSize; }
  void SetSize(Integer Value);
  Integer Precision() const { return FPrecision; }
  void SetPrecision(Integer Value);
  bool Required() const { return FRequired; }
  void SetRequired(bool Value);
  // 1-based position, given when the definition is added.
  Integer FieldNo() const { return FFieldNo; }
  void SetFieldNo(Integer Value) { FFieldNo = Value; }
  TFieldDefs* FieldDefs() const;
  // The field class that fits (raises "Unknown field type" without one).
  TClass FieldClass() const;
  // A field of FieldClass named after this definition, owned by Owner and
  // attached to the dataset of the definitions.
  TField* CreateField(TComponent* Owner);

  void Assign(TPersistent* Source) override;

private:
  String FName;
  TFieldType FDataType = ftUnknown;
  Integer FSize = 0;
  Integer FPrecision = 0;
  bool FRequired = false;
  Integer FFieldNo = 0;
};

class TFieldDefs : public TOwnedCollection {
  GW_CLASS(TFieldDefs, TOwnedCollection)

public:
  // The owner is the dataset.
  explicit TFieldDefs(TPersistent* AOwner);

  TDataSet* DataSet() const;
  TFieldDef* Items(Integer Index) const;
  TFieldDef* AddFieldDef();
  // Raises "Duplicate field name '%s'" when the name is taken.
  TFieldDef* Add(const String& Name, TFieldType DataType, Integer Size = 0, bool Required = false);
  // Case-insensitive; -1 / nullptr when missing; Find raises "Field '%s' not found".
  Integer IndexOf(const String& Name) const;
  TFieldDef* Find(const String& Name) const;
  // Re-reads the definitions from the dataset unless they are up to date.
  void Update();
  bool Updated() const { return FUpdated; }
  void SetUpdated(bool Value) { FUpdated = Value; }

protected:
  void Update(TCollectionItem* Item) override;

private:
  bool FUpdated = false;
};
