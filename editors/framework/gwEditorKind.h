#pragma once
// The shapes every editor kind repeats. An editor level names its properties
// class once, as a template argument: the level's constructor makes the
// properties again of that class (the levels below it made theirs), and the
// typed accessors cast to the class that was made. A properties level that
// adds assigned-value flags names its flags class the same way (the flags
// themselves: TgwTextEditPropertiesValuesWith).

#include <type_traits>

#include "core/gwClasses.h"
#include "editors/framework/gwEdit.h"
#include "editors/framework/gwEditProperties.h"
#include "editors/framework/gwEditRepository.h"
#include "editors/framework/gwFilterEditHelpers.h"
#include "platform/classes/ClassFactories.h"
#include "platform/classes/ClassRegistry.h"

// An editor level over TBase whose properties are TProperties.
template <class TBase, class TProperties> class TgwEditorOf : public TBase {
public:
  TgwEditorOf(TComponent* AOwner, bool AIsInplace) : TBase(AOwner, AIsInplace) {
    this->SetUpEditor();
  }

  TProperties* Properties() const { return static_cast<TProperties*>(TgwCustomEdit::Properties()); }
  // The repository item's properties while the editor is bound to one.
  TProperties* ActiveProperties() const {
    return static_cast<TProperties*>(gwEditActiveProperties(const_cast<TgwEditorOf*>(this)));
  }
  TgwCustomEditPropertiesClass PropertiesType() const override {
    return TProperties::StaticClass();
  }
};

// A properties level over TBase whose assigned-value flags are TValues.
template <class TBase, class TValues> class TgwPropertiesWithValues : public TBase {
public:
  explicit TgwPropertiesWithValues(TPersistent* AOwner) : TBase(AOwner) {
    this->CreateAssignedValues();
  }

  TValues* AssignedValues() const {
    return static_cast<TValues*>(TgwCustomEditProperties::AssignedValues());
  }
  TgwCustomEditPropertiesValuesClass AssignedValuesType() const override {
    return TValues::StaticClass();
  }
};

// An editor kind's unit makes the kind readable from form descriptions: its
// class registered by name and made with an owner.
template <class TEditor> void gwRegisterEditorClass() {
  RegisterClasses({TEditor::StaticClass()});
  RegisterOwnerConstructor<TEditor>();
}

template <class TEditor> void gwUnregisterEditorClass() {
  UnregisterOwnerConstructor<TEditor>();
  UnRegisterClasses({TEditor::StaticClass()});
}

// What a kind's unit registers when it starts: the editor class, its
// published properties class under "Name|Description" and, unless THelper is
// void, the filter helper of those properties.
template <class TEditor, class TProperties, class THelper = void>
void gwRegisterEditorKind(const String& ADescription) {
  gwRegisterEditorClass<TEditor>();
  gwEditorPropertiesRegistry()->RegisterEntry(TProperties::StaticClass(), ADescription);
  if constexpr (!std::is_void_v<THelper>)
    gwFilterEditsControllerInstance()->RegisterPair(TProperties::StaticClass(),
                                                    gwFilterEditHelper<THelper>());
}

// The same undone when the unit ends; the properties stay listed until the
// registry goes with the editor framework.
template <class TEditor, class TProperties, class THelper = void> void gwUnregisterEditorKind() {
  gwUnregisterEditorClass<TEditor>();
  if constexpr (!std::is_void_v<THelper>)
    if (gwFilterEditsControllerExists())
      gwFilterEditsControllerInstance()->UnregisterPair(TProperties::StaticClass(),
                                                        gwFilterEditHelper<THelper>());
}

// A kind's filter helper over TBase whose value editor is a TEditor.
template <class TBase, class TEditor> class TgwFilterHelperFor : public TBase {
public:
  TClassOf<TgwCustomEdit> GetValueEditClass() const override { return TEditor::StaticClass(); }
};

// A kind's filter helper over TBase whose value editor is a TEditor and whose
// conditions are the comparisons and blanks, with ranges and lists where
// they are allowed.
template <class TBase, class TEditor>
class TgwComparisonFilterHelperFor : public TgwFilterHelperFor<TBase, TEditor> {
public:
  void CollectAllowedOperators(TgwCustomEditProperties*, TgwValueTypeClass, bool ARangesAllowed,
                               TgwFilterControlOperators& AOperators) const override {
    gwCollectComparisonOperators(ARangesAllowed, AOperators);
  }
};

// A filter helper that prepares the value editor's properties as THelper
// does and then, when they are a TProperties, gives them its kind's own
// settings.
template <class THelper, class TProperties> class TgwKindSettingsFilterHelper : public THelper {
public:
  void AdjustValueEditProperties(TgwCustomEditProperties* AProperties,
                                 TgwCustomEditProperties* AItemProperties,
                                 bool AKeepButtons) const override {
    THelper::AdjustValueEditProperties(AProperties, AItemProperties, AKeepButtons);
    if (auto* Properties = dynamic_cast<TProperties*>(AProperties))
      AdjustKindProperties(*Properties);
  }

protected:
  virtual void AdjustKindProperties(TProperties& AProperties) const = 0;
};
