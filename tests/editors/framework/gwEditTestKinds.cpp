#include "gwEditTestKinds.h"

#include "platform/classes/TypInfo.h"

GW_DEFINE_CLASS(TTestEditPropertiesValues) {
  Class
      .Property("MaxValue", &TTestEditPropertiesValues::MaxValue,
                &TTestEditPropertiesValues::SetMaxValue)
      .Stored(&TTestEditPropertiesValues::IsMaxValueStored);
  Class
      .Property("MinValue", &TTestEditPropertiesValues::MinValue,
                &TTestEditPropertiesValues::SetMinValue)
      .Stored(&TTestEditPropertiesValues::IsMinValueStored);
}

GW_DEFINE_CLASS(TTestEditProperties) {
  using P = TTestEditProperties;
  Class.Property("Alignment", &P::Alignment, &P::SetAlignment).Stored(&P::IsAlignmentStored);
  Class.Property("AssignedValues", &P::AssignedValues, &P::SetAssignedValues);
  Class.Property("AutoSelect", &P::AutoSelect, &P::SetAutoSelect).Default(true);
  Class.Property("BeepOnError", &P::BeepOnError, &P::SetBeepOnError).Default(false);
  Class.Property("Buttons", &P::Buttons, &P::SetButtons);
  Class.Property("ClearKey", &P::ClearKey, &P::SetClearKey).Default(0);
  Class.Property("ClickKey", &P::ClickKey, &P::SetClickKey).Default(gwDefaultClickKey);
  Class.Property("ImmediatePost", &P::ImmediatePost, &P::SetImmediatePost).Default(false);
  Class.Property("MaxValue", &P::MaxValue, &P::SetMaxValue).Stored(&P::IsMaxValueStored);
  Class.Property("MinValue", &P::MinValue, &P::SetMinValue).Stored(&P::IsMinValueStored);
  Class.Property("ReadOnly", &P::ReadOnly, &P::SetReadOnly).Stored(&P::IsReadOnlyStored);
  Class
      .Property("UseLeftAlignmentOnEditing", &P::UseLeftAlignmentOnEditing,
                &P::SetUseLeftAlignmentOnEditing)
      .Stored(&P::IsUseLeftAlignmentOnEditingStored);
  Class.Property("ValidateOnEnter", &P::ValidateOnEnter, &P::SetValidateOnEnter).Default(false);
  Class.Property("OnValidate", &P::OnValidate, &P::SetOnValidate);
}

GW_DEFINE_CLASS(TTestValuesProvider) {}

GW_DEFINE_CLASS(TTestPropertiesOwner) {
  Class.Property("Properties", &TTestPropertiesOwner::Properties,
                 &TTestPropertiesOwner::SetProperties);
}

TTestPropertiesOwner::TTestPropertiesOwner(TComponent* AOwner)
    : TComponent(AOwner), FProperties(std::make_unique<TTestEditProperties>(this)) {
  FProperties->SetOnPropertiesChanged(TNotifyEvent(this, &TTestPropertiesOwner::PropertiesChanged));
}

TTestPropertiesOwner::~TTestPropertiesOwner() {
  FProperties->SetOnPropertiesChanged(nullptr);
}

GW_DEFINE_CLASS(TTestRepositoryItem) {
  Class.Property("Properties", &TTestRepositoryItem::TestProperties,
                 &TTestRepositoryItem::SetTestProperties);
}
