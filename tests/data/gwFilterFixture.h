#pragma once
// Criteria over a small table for the filter tests: targets are fields with
// a name, a caption and a stream id; records are rows of values.

#include <memory>
#include <vector>

#include "data/gwFilter.h"
#include "platform/classes/TypInfo.h"

class TTestField : public TObject {
  GW_CLASS(TTestField, TObject)

public:
  TTestField(Integer AIndex, String AName, String ACaption, Integer AID)
      : Index(AIndex), Name(std::move(AName)), Caption(std::move(ACaption)), ID(AID) {}
  Integer Index;
  String Name;
  String Caption;
  Integer ID;
};

class TTestCriteria;

class TTestCondition : public TgwFilterCriteriaItem {
  GW_CLASS(TTestCondition, TgwFilterCriteriaItem)

public:
  using TgwFilterCriteriaItem::TgwFilterCriteriaItem;
  void FetchRecordValue(Integer RecordIndex, Variant& Value) override;
  String ReadFieldCaption() override { return Field()->Caption; }
  String ReadFieldName() override { return Field()->Name; }

private:
  TTestField* Field() const { return static_cast<TTestField*>(GetTarget()); }
};

class TTestCriteria : public TgwFilterCriteria {
  GW_CLASS(TTestCriteria, TgwFilterCriteria)

public:
  TTestCriteria() {
    // A, B and C carry names; D is known by its id only.
    AddField("A", "Alpha", 1);
    AddField("B", "Beta", 2);
    AddField("C", "Gamma", 3);
    AddField("", "Delta", 4);
  }
  TTestField* Field(Integer Index) const { return Fields[size_t(Index)].get(); }
  TTestField* FieldByName(const String& Name) const {
    for (const auto& F : Fields)
      if (F->Name == Name) return F.get();
    return nullptr;
  }
  TgwFilterCriteriaItemClass ConditionClass() override {
    return TgwFilterCriteriaItemClass(TTestCondition::StaticClass());
  }
  Integer TargetToID(TObject* Target) override { return static_cast<TTestField*>(Target)->ID; }
  String TargetToName(TObject* Target) override { return static_cast<TTestField*>(Target)->Name; }
  TObject* TargetFromID(Integer ID) override {
    for (const auto& F : Fields)
      if (F->ID == ID) return F.get();
    return nullptr;
  }
  TObject* TargetFromName(const String& Name) override {
    return Name.empty() ? nullptr : FieldByName(Name);
  }

  std::vector<std::vector<Variant>> Rows;

private:
  void AddField(const char* Name, const char* Caption, Integer ID) {
    Fields.push_back(std::make_unique<TTestField>(Integer(Fields.size()), Name, Caption, ID));
  }
  std::vector<std::unique_ptr<TTestField>> Fields;
};

inline void TTestCondition::FetchRecordValue(Integer RecordIndex, Variant& Value) {
  Value =
      static_cast<TTestCriteria*>(GetCriteria())->Rows[size_t(RecordIndex)][size_t(Field()->Index)];
}
