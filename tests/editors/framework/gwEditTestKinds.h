#pragma once
// A test editor kind that publishes what the base properties hold, a
// default-values provider whose every answer a test sets, a repository
// item of the test kind, and a component that owns properties the way an
// editor or a column does.

#include "editors/framework/gwEditAlignment.h"
#include "editors/framework/gwEditProperties.h"
#include "editors/framework/gwEditRepository.h"

// Publishes MaxValue and MinValue flags too, as the text kinds do.
class TTestEditPropertiesValues : public TgwCustomEditPropertiesValues {
  GW_CLASS(TTestEditPropertiesValues, TgwCustomEditPropertiesValues)

public:
  using TgwCustomEditPropertiesValues::TgwCustomEditPropertiesValues;
};

class TTestEditProperties : public TgwCustomEditProperties {
  GW_CLASS(TTestEditProperties, TgwCustomEditProperties)

public:
  explicit TTestEditProperties(TPersistent* AOwner) : TgwCustomEditProperties(AOwner) {
    CreateAssignedValues();
  }
  TgwCustomEditPropertiesValuesClass AssignedValuesType() const override {
    return TTestEditPropertiesValues::StaticClass();
  }
  bool HasTextualValue() const override { return Textual; }
  Byte DisplayFormatFlags() const override { return FormatFlags; }
  void ForgetComponent(TComponent* AComponent) override { Forgotten.push_back(AComponent); }

  bool Textual = true;
  Byte FormatFlags = 0;
  std::vector<TComponent*> Forgotten;
};

// Every query answers what the test put in.
class TTestValuesProvider : public TgwCustomEditDefaultValuesProvider {
  GW_CLASS(TTestValuesProvider, TgwCustomEditDefaultValuesProvider)

public:
  using TgwCustomEditDefaultValuesProvider::TgwCustomEditDefaultValuesProvider;
  bool AllowsEditMode() override { return EditMode; }
  TAlignment DefaultAlignment() override { return Alignment; }
  TgwEditValueKind DefaultValueKind() override { return TgwEditValueKind(ValueKind); }
  bool IsFieldModifiable() override { return Modifiable; }
  String DefaultDisplayFormat() override { return DisplayFormat; }
  String DefaultEditFormat() override { return EditFormat; }
  String DefaultEditMask() override { return EditMask; }
  bool IsFloatValue() override { return Float; }
  Integer DefaultMaxLength() override { return MaxLength; }
  Double DefaultMaxValue() override { return MaxValue; }
  Double DefaultMinValue() override { return MinValue; }
  Integer DefaultPrecision() override { return Precision; }
  bool IsFieldReadOnly() override { return FieldReadOnly; }
  bool IsFieldRequired() override { return Required; }
  bool IsDataAware() override { return DataAware; }
  bool IsSpecialFieldKind() override { return Special; }
  bool IsCurrencyValue() override { return Currency; }
  bool IsDataActive() override { return DataActive; }
  bool HasDisplayFormat(bool AEditing) override {
    AskedEditing.push_back(AEditing);
    return DisplayFormatPresent;
  }
  bool HasEditMask() override { return EditMaskPresent; }
  bool HasSetTextHandler() override { return SetTextHandler; }
  bool IsCharValid(TKeyChar AChar) override { return AChar != RefusedChar; }

  bool EditMode = true;
  TAlignment Alignment = taRightJustify;
  Integer ValueKind = 7;
  bool Modifiable = true;
  String DisplayFormat = "0.00";
  String EditFormat = "0.0";
  String EditMask = "999";
  bool Float = true;
  Integer MaxLength = 12;
  Double MaxValue = 100;
  Double MinValue = -5;
  Integer Precision = 4;
  bool FieldReadOnly = false;
  bool Required = true;
  bool DataAware = true;
  bool Special = true;
  bool Currency = true;
  bool DataActive = false;
  bool DisplayFormatPresent = true;
  bool EditMaskPresent = true;
  bool SetTextHandler = true;
  TKeyChar RefusedChar = U'x';
  std::vector<bool> AskedEditing;
};

// Owns its properties as an editor, a column or a row does, and publishes
// them for form descriptions.
class TTestPropertiesOwner : public TComponent {
  GW_CLASS(TTestPropertiesOwner, TComponent)

public:
  explicit TTestPropertiesOwner(TComponent* AOwner);
  ~TTestPropertiesOwner() override;
  TTestEditProperties* Properties() const { return FProperties.get(); }
  void SetProperties(TTestEditProperties* Value) { FProperties->Assign(Value); }

  Integer Changes = 0;

private:
  void PropertiesChanged(TObject*) { ++Changes; }
  std::unique_ptr<TTestEditProperties> FProperties;
};

class TTestRepositoryItem : public TgwEditRepositoryItem {
  GW_CLASS(TTestRepositoryItem, TgwEditRepositoryItem)

public:
  explicit TTestRepositoryItem(TComponent* AOwner) : TgwEditRepositoryItem(AOwner) {
    CreateProperties();
  }
  TgwCustomEditPropertiesClass PropertiesType() const override {
    return TTestEditProperties::StaticClass();
  }
  TTestEditProperties* TestProperties() const {
    return static_cast<TTestEditProperties*>(Properties());
  }
  void SetTestProperties(TTestEditProperties* Value) { AssignProperties(Value); }
};
