#pragma once
// A filter link over a fixed list of items with no records behind them:
// integer items are edited by a spin editor, the others by a text editor.

#include <memory>
#include <vector>

#include "filtercontrol/gwFilterControl.h"

struct TFixedFilterItem {
  String Caption;
  String Name; // also the field name
  TgwValueTypeClass ValueType;
};

class TFixedFilterItems : public TComponent, public IgwFilterControl {
  GW_CLASS(TFixedFilterItems, TComponent)

public:
  TFixedFilterItems(TComponent* AOwner, std::vector<TFixedFilterItem> AItems);
  ~TFixedFilterItems() override;

  // The criteria answered are AControl's own; without a control, none.
  void SetControl(TgwCustomFilterControl* AControl) { FControl = AControl; }

  void GetCaption(Integer AIndex, String& ACaption) override;
  Integer GetCount() override { return Integer(FItems.size()); }
  TgwFilterCriteria* GetCriteria() override;
  TObject* GetItemLink(Integer AIndex) override { return FTargets.at(size_t(AIndex)).get(); }
  Integer GetItemLinkID(Integer AIndex) override { return AIndex; }
  void GetItemLinkName(Integer AIndex, String& AName) override;
  void GetFieldName(Integer AIndex, String& AName) override { GetItemLinkName(AIndex, AName); }
  TgwCustomEditProperties* GetProperties(Integer AIndex) override;
  TgwValueTypeClass GetValueType(Integer AIndex) override;

private:
  std::vector<TFixedFilterItem> FItems;
  std::vector<std::unique_ptr<TObject>> FTargets;
  std::vector<std::unique_ptr<TgwCustomEditProperties>> FProperties;
  TgwCustomFilterControl* FControl = nullptr;
};
