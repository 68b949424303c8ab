#pragma once
// A component the filter control filters: five items over a data
// controller with records (a text item, an integer spin item, a mask item,
// an integer item whose plain editor cannot filter and a text item without
// caption), its filter the controller's own.

#include <memory>
#include <vector>

#include "data/gwDataController.h"
#include "filtercontrol/gwFilterControl.h"

enum TStubItem { siName, siAge, siCode, siMemo, siBlankCaption, siCount };

class TStubDataController : public TgwDataController {
public:
  TStubDataController() : TgwDataController(nullptr) {}
  TObject* GetItemObject(Integer Index) const override { return FItems.at(size_t(Index)).get(); }
  // Items are known by their position, as the link reports them.
  Integer GetItemID(TObject* Item) const override;
  void AddItem(TgwValueTypeClass Type);
  TObject* Item(Integer Index) const { return FItems.at(size_t(Index)).get(); }

private:
  std::vector<std::unique_ptr<TObject>> FItems;
};

class TStubFilterLink : public TComponent, public IgwFilterControl {
  GW_CLASS(TStubFilterLink, TComponent)

public:
  explicit TStubFilterLink(TComponent* AOwner);
  ~TStubFilterLink() override;

  void GetCaption(Integer AIndex, String& ACaption) override;
  Integer GetCount() override { return FCount; }
  TgwFilterCriteria* GetCriteria() override;
  TObject* GetItemLink(Integer AIndex) override { return FController->Item(AIndex); }
  Integer GetItemLinkID(Integer AIndex) override { return AIndex; }
  void GetItemLinkName(Integer AIndex, String& AName) override;
  void GetFieldName(Integer AIndex, String& AName) override;
  TgwCustomEditProperties* GetProperties(Integer AIndex) override;
  TgwValueTypeClass GetValueType(Integer AIndex) override;

  TStubDataController* Controller() const { return FController.get(); }
  // Fewer items (0 reports none); the controller keeps all five.
  void SetCount(Integer Value) { FCount = Value; }
  // Records (name, age), the age Null where negative.
  void AddRecords(const std::vector<std::pair<const char*, Integer>>& Rows);
  std::vector<String> VisibleNames() const;
  // The filter answered instead of the controller's (nil: the controller's).
  void UseCriteria(TgwFilterCriteria* ACriteria) { FCriteria = ACriteria; }
  // Renames an item's caption (the sorted default item follows captions).
  void SetCaption(Integer AIndex, const String& ACaption) {
    FCaptions.at(size_t(AIndex)) = ACaption;
  }

private:
  std::unique_ptr<TStubDataController> FController;
  std::vector<std::unique_ptr<TgwCustomEditProperties>> FProperties;
  std::vector<String> FCaptions;
  Integer FCount = siCount;
  TgwFilterCriteria* FCriteria = nullptr;
};

// A value as the descriptions show it: "null", "[a|b]" for an array.
String ValueText(const Variant& V);
// A criteria tree as "AND(item kind value 'caption', OR(...))".
String DescribeList(TStubFilterLink* Link, TgwFilterCriteriaItemList* List);
