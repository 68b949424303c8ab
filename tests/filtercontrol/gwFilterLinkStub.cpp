#include "gwFilterLinkStub.h"

#include "data/gwDataFilter.h"
#include "data/gwDataStorage.h"
#include "data/gwVariants.h"
#include "editors/framework/gwMaskEdit.h"
#include "editors/framework/gwSpinEdit.h"
#include "editors/framework/gwTextEdit.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Format.h"

Integer TStubDataController::GetItemID(TObject* Item) const {
  for (size_t I = 0; I < FItems.size(); ++I)
    if (FItems[I].get() == Item) return Integer(I);
  return -1;
}

void TStubDataController::AddItem(TgwValueTypeClass Type) {
  FItems.push_back(std::make_unique<TObject>());
  LinkItem(FItems.back().get());
  SetItemValueTypeClass(Integer(FItems.size()) - 1, Type);
}

GW_DEFINE_CLASS(TStubFilterLink) {
  Class.Implements<IgwFilterControl>();
}

TStubFilterLink::TStubFilterLink(TComponent* AOwner)
    : TComponent(AOwner),
      FController(std::make_unique<TStubDataController>()), FCaptions{"Name", "Age", "Code", "Memo",
                                                                      ""} {
  FProperties.push_back(std::make_unique<TgwTextEditProperties>(nullptr));
  FProperties.push_back(std::make_unique<TgwSpinEditProperties>(nullptr));
  FProperties.push_back(std::make_unique<TgwMaskEditProperties>(nullptr));
  FProperties.push_back(std::make_unique<TgwCustomEditProperties>(nullptr));
  FProperties.push_back(std::make_unique<TgwTextEditProperties>(nullptr));
  const TgwValueTypeClass Text = TgwStringValueType::Class();
  const TgwValueTypeClass Number = TgwIntegerValueType::Class();
  for (TgwValueTypeClass Type : {Text, Number, Text, Number, Text})
    FController->AddItem(Type);
}

TStubFilterLink::~TStubFilterLink() = default;

void TStubFilterLink::GetCaption(Integer AIndex, String& ACaption) {
  ACaption = FCaptions.at(size_t(AIndex));
}

TgwFilterCriteria* TStubFilterLink::GetCriteria() {
  return FCriteria ? FCriteria : FController->Filter();
}

void TStubFilterLink::GetItemLinkName(Integer AIndex, String& AName) {
  AName = "item" + IntToStr(AIndex);
}

void TStubFilterLink::GetFieldName(Integer AIndex, String& AName) {
  AName = "F" + FCaptions.at(size_t(AIndex));
}

TgwCustomEditProperties* TStubFilterLink::GetProperties(Integer AIndex) {
  return FProperties.at(size_t(AIndex)).get();
}

TgwValueTypeClass TStubFilterLink::GetValueType(Integer AIndex) {
  return FController->GetItemValueTypeClass(AIndex);
}

void TStubFilterLink::AddRecords(const std::vector<std::pair<const char*, Integer>>& Rows) {
  FController->LockChanges();
  FController->SetStoredRecordCount(Integer(Rows.size()));
  for (Integer R = 0; R < Integer(Rows.size()); ++R) {
    FController->WriteCellValue(R, siName, String(Rows[size_t(R)].first));
    if (Rows[size_t(R)].second >= 0) FController->WriteCellValue(R, siAge, Rows[size_t(R)].second);
  }
  FController->UnlockChanges();
}

std::vector<String> TStubFilterLink::VisibleNames() const {
  std::vector<String> Result;
  for (Integer P = 0; P < FController->GetVisibleRecordCount(); ++P) {
    Variant Name;
    FController->ReadCellValue(FController->GetVisibleRecordIndex(P), siName, Name);
    Result.push_back(VarToStr(Name));
  }
  return Result;
}

String ValueText(const Variant& V) {
  if (VarIsNull(V)) return "null";
  if (!VarIsArray(V)) return VarToStr(V);
  String Text;
  for (Integer I = VarArrayLowBound(V, 1); I <= VarArrayHighBound(V, 1); ++I)
    Text += (Text.empty() ? "" : "|") + ValueText(VarArrayGet(V, I));
  return "[" + Text + "]";
}

namespace {

const char* const JunctionNames[] = {"AND", "OR", "NOTAND", "NOTOR"};

} // namespace

// A criteria tree as "AND(item kind value 'caption', OR(...))".
String DescribeList(TStubFilterLink* Link, TgwFilterCriteriaItemList* List) {
  String Text = String(JunctionNames[List->Junction()]) + "(";
  for (Integer I = 0; I < List->ChildCount(); ++I) {
    if (I > 0) Text += ", ";
    TgwCustomFilterCriteriaItem* Child = List->ChildAt(I);
    if (auto* Sub = dynamic_cast<TgwFilterCriteriaItemList*>(Child)) {
      Text += DescribeList(Link, Sub);
      continue;
    }
    auto* Condition = static_cast<TgwFilterCriteriaItem*>(Child);
    String Caption;
    Link->GetCaption(Link->Controller()->GetItemID(Condition->GetTarget()), Caption);
    Text += Caption + " k" + IntToStr(Integer(Condition->ConditionKind())) + " " +
            ValueText(Condition->Value()) + " '" + Condition->ValueCaption() + "'";
  }
  return Text + ")";
}
