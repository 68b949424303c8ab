#pragma once
// Type-to-find over the visible records of a data controller.

#include "platform/classes/Objects.h"

class TgwCustomDataController;
class TgwCustomDataField;

class TgwDataControllerSearch : public TObject {
  GW_CLASS(TgwDataControllerSearch, TObject)

public:
  using TCreateArgs = std::tuple<TgwCustomDataController*>;

  explicit TgwDataControllerSearch(TgwCustomDataController* AController)
      : FController(AController) {}

  virtual void LocateRecordAt(Integer Position);
  virtual Integer ScanForText(Integer StartPosition, Integer EndPosition, const String& Text,
                              bool Forward);
  virtual bool StartSearch(Integer ItemIndex, const String& Text);
  virtual bool ContinueSearch(bool Forward);
  virtual void SuspendSearch() { FLocked = true; }
  virtual void ResumeSearch() { FLocked = false; }

  void CancelSearch();
  Integer SearchItemIndex() const;
  bool IsSearching() const { return FSearching; }
  const String& GetSearchText() const { return FSearchText; }
  void SetSearchItem(Integer ItemIndex);
  // The controller forgets a field that goes.
  void ForgetField(const TgwCustomDataField* Field);

private:
  TgwCustomDataController* FController;
  bool FLocked = false;
  bool FSearching = false;
  String FSearchText;
  TgwCustomDataField* FSearchField = nullptr;
};
