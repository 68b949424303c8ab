// fuzz-deps: data
// The filter criteria stream (filter files, the grid's "Filter" value, the
// "Criteria" property): whatever it accepts writes and reads back the same,
// also through a data controller's filter in its component form.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "data/gwDataController.h"
#include "data/gwDataField.h"
#include "data/gwDataFilter.h"
#include "data/gwDataNotices.h"
#include "data/gwFilter.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"

namespace {

class TFuzzTarget : public TObject {
public:
  TFuzzTarget(Integer AID) : ID(AID), Name("F" + std::to_string(AID)) {}
  Integer ID;
  String Name;
};

class TFuzzCondition : public TgwFilterCriteriaItem {
  GW_CLASS(TFuzzCondition, TgwFilterCriteriaItem)

public:
  using TgwFilterCriteriaItem::TgwFilterCriteriaItem;
  void FetchRecordValue(Integer, Variant& Value) override { Value = 1; }
  String ReadFieldCaption() override { return Target()->Name; }
  String ReadFieldName() override { return Target()->Name; }

private:
  TFuzzTarget* Target() const { return static_cast<TFuzzTarget*>(GetTarget()); }
};

// Every id is a target (named "F<id>"); names of other forms are unknown.
class TFuzzCriteria : public TgwFilterCriteria {
  GW_CLASS(TFuzzCriteria, TgwFilterCriteria)

public:
  TFuzzCriteria() { SetVersion(3); }
  TgwFilterCriteriaItemClass ConditionClass() override {
    return TgwFilterCriteriaItemClass(TFuzzCondition::StaticClass());
  }
  Integer TargetToID(TObject* Target) override { return static_cast<TFuzzTarget*>(Target)->ID; }
  String TargetToName(TObject* Target) override { return static_cast<TFuzzTarget*>(Target)->Name; }
  TObject* TargetFromID(Integer ID) override {
    auto& Slot = FTargets[ID];
    if (!Slot) Slot = std::make_unique<TFuzzTarget>(ID);
    return Slot.get();
  }
  TObject* TargetFromName(const String& Name) override {
    if (Name.size() < 2 || Name[0] != 'F') return nullptr;
    char* End = nullptr;
    const long ID = std::strtol(Name.c_str() + 1, &End, 10);
    if (*End != 0 || ID < INT32_MIN || ID > INT32_MAX) return nullptr;
    TObject* Target = TargetFromID(Integer(ID));
    return TargetToName(Target) == Name ? Target : nullptr;
  }

private:
  std::map<Integer, std::unique_ptr<TFuzzTarget>> FTargets;
};

// A controller whose items are known by their position.
class TFuzzController : public TgwDataController {
public:
  TFuzzController() : TgwDataController(nullptr) {
    for (auto* Type :
         {TgwIntegerValueType::Class(), TgwStringValueType::Class(), TgwFloatValueType::Class()}) {
      FItems.push_back(std::make_unique<TObject>());
      LinkItem(FItems.back().get());
      SetItemValueTypeClass(Integer(FItems.size()) - 1, Type);
    }
  }
  TObject* GetItemObject(Integer Index) const override { return FItems.at(size_t(Index)).get(); }
  Integer GetItemID(TObject* Item) const override {
    for (size_t I = 0; I < FItems.size(); ++I)
      if (FItems[I].get() == Item) return Integer(I);
    return -1;
  }

private:
  std::vector<std::unique_ptr<TObject>> FItems;
};

// The bytes as the "Criteria" of a controller's filter, written in the
// component form and read through it again.
void CheckComponentForm(const uint8_t* Data, size_t Size) {
  TFuzzController Controller;
  TgwDataFilterCriteria* Filter = Controller.Filter();
  TBytesStream Input(TBytes(Data, Data + Size));
  try {
    Filter->ReadCriteria(&Input);
  } catch (const EReadError&) {
    return;
  }
  Filter->SetActive(Size % 2 == 1);
  TMemoryStream Form;
  Filter->WriteWrappedStream(&Form);
  Form.SetPosition(0);
  TFuzzController Other;
  Other.Filter()->ReadWrappedStream(&Form);
  if (!Other.Filter()->IsSameAs(Filter) || Other.Filter()->Active() != Filter->Active())
    std::abort();
}

} // namespace

GW_DEFINE_CLASS(TFuzzCondition) {}
GW_DEFINE_CLASS(TFuzzCriteria) {}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TFuzzCriteria Criteria;
  TBytesStream Input(TBytes(Data, Data + Size));
  try {
    Criteria.ReadCriteria(&Input);
  } catch (const EReadError&) {
    if (!Criteria.HasNoConditions()) std::abort(); // a failed read changed the criteria
    return 0;
  }
  // A value its operator cannot take (a list for LIKE, a date far beyond
  // year 9999) raises the platform's error in evaluation and text, never
  // crashes.
  try {
    Criteria.Evaluate(0);
  } catch (const Exception&) {
  }
  try {
    Criteria.ComposeFilterText();
    Criteria.ComposeCaptionText();
  } catch (const Exception&) {
  }

  TMemoryStream First;
  Criteria.WriteCriteria(&First, 0);
  First.SetPosition(0);
  TFuzzCriteria Copy;
  Copy.ReadCriteria(&First);
  TMemoryStream Second;
  Copy.WriteCriteria(&Second, 0);
  if (First.Size() != Second.Size() ||
      std::memcmp(First.Memory(), Second.Memory(), size_t(First.Size())) != 0)
    std::abort();
  CheckComponentForm(Data, Size);
  return 0;
}
