#pragma once
// A host's cache of in-place editors (TgwInplaceEditList): one editor per
// editor-properties object, made on first use and handed to whichever cell
// of that column or row is edited. Every live list is known globally, so
// that properties which go are unbound from their editor in every list; the
// editor stays as a free editor of its class for the next properties of
// that kind. The editors are windows of their host while they edit, and go
// with it when it is freed first: the list then forgets them.

#include <vector>

#include "editors/framework/gwEditFrameworkFwd.h"
#include "platform/classes/Objects.h"
#include "platform/classes/WeakLinks.h"

using TgwCustomEditClass = TClassOf<TgwCustomEdit>;
using TgwCustomEditPropertiesClass = TClassOf<TgwCustomEditProperties>;

class TgwInplaceEditList : public TObject {
  GW_CLASS(TgwInplaceEditList, TObject)

public:
  TgwInplaceEditList();
  ~TgwInplaceEditList() override;

  // The editor bound to AProperties, else a free one of their editor class
  // bound on the spot, else a new one; every time, the editor's own
  // properties take AProperties (its change notices held back meanwhile).
  TgwCustomEdit* AcquireEditor(TgwCustomEditProperties* AProperties);
  // The bound editor; else the first free one whose class is exactly the
  // properties' editor class, which is bound to them. Nil when none.
  TgwCustomEdit* FindEditor(TgwCustomEditProperties* AProperties);
  // The first free editor of the class's editor class (nil when none),
  // left free.
  TgwCustomEdit* FindFreeEditor(TgwCustomEditPropertiesClass APropertiesClass);
  // The same, creating and keeping a free one when there is none; its
  // properties are left as they are.
  TgwCustomEdit* AcquireFreeEditor(TgwCustomEditPropertiesClass APropertiesClass);
  // Frees the editor bound to AProperties (nothing when none); later items
  // move down.
  void DropEditor(TgwCustomEditProperties* AProperties);
  // The editor bound to AProperties becomes free.
  void UnbindProperties(TgwCustomEditProperties* AProperties);
  void Clear();

  // The editors still there, in order.
  Integer Count() const;
  TgwCustomEdit* Editors(Integer Index) const;
  // Nil for a free editor.
  TgwCustomEditProperties* PropertiesOf(Integer Index) const;

private:
  struct TItem {
    TItem(TgwCustomEdit* AEdit, TgwCustomEditProperties* AProperties)
        : Edit(AEdit), Properties(AProperties) {}
    TItem(TItem&&) noexcept = default;
    // Items move down over one that left: only an empty slot is written.
    TItem& operator=(TItem&& Other) noexcept {
      Edit.Reset(Other.Edit.Release());
      Properties = Other.Properties;
      return *this;
    }
    TOwnedRef<TgwCustomEdit> Edit;
    TgwCustomEditProperties* Properties;
  };
  // Drops the items whose editor went with its parent window.
  void ForgetFreedEditors();
  const TItem& LiveItem(Integer Index) const;
  Integer IndexOfProperties(TgwCustomEditProperties* AProperties) const;
  Integer IndexOfFree(TClass AEditClass) const;
  TgwCustomEdit* AcquireFreeEditorOfClass(TgwCustomEditClass AEditClass);
  TgwCustomEdit* Append(TgwCustomEditClass AEditClass, TgwCustomEditProperties* AProperties);

  std::vector<TItem> FItems;
};

// Unbinds AProperties in every list (the properties are going).
void gwUnbindPropertiesEverywhere(TgwCustomEditProperties* AProperties);
// Whether the global list of lists exists (it goes with the last list).
bool gwInplaceEditListsExist();
