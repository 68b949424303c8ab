#pragma once
// How an editor reaches what supplies its value (TgwEditDataBinding):
// nothing in the base (the editor keeps its own value), a dataset field in
// the data-aware editors. The binding owns the default-values provider that
// gives the editor's properties their data-dependent defaults.
// TgwCustomEditData is what a host keeps per cell between activations of
// the same editor; it outlives the editor.

#include <memory>

#include "data/gwDataUtils.h"
#include "editors/framework/gwEditFrameworkFwd.h"
#include "editors/framework/gwEditProperties.h"

class TWinControl;

class TgwEditDataBinding : public TPersistent {
  GW_CLASS(TgwEditDataBinding, TPersistent)

public:
  using TCreateArgs = std::tuple<TgwCustomEdit*>;

  explicit TgwEditDataBinding(TgwCustomEdit* AEdit);
  ~TgwEditDataBinding() override;
  // The editor.
  TPersistent* GetOwner() const override;
  TgwCustomEdit* Edit() const { return FEdit; }

  // The default values changed: the editor's active properties raise a
  // change; shared properties of a repository item do it quietly and only
  // this editor responds.
  virtual void ResolveProperties();
  virtual void ReadShownText(Variant& AValue) const;
  virtual bool IsEditModified() const;
  virtual bool IsEditModifiedAlt() const;
  virtual void ReadEditValue(Variant& AValue) const;
  // Discards the user's change.
  virtual void CommitEdit();
  virtual void PutDisplayValue(const Variant& AValue);
  // Marks the editor modified.
  virtual bool EnterEditMode();
  virtual void PutStoredValue(const Variant&) {}
  virtual bool CanModify() const;
  virtual bool IsModifiedNow() const { return IsEditModifiedAlt(); }
  // Whether the binding carries out an action the editor left.
  virtual bool IsDataSourceAware(TComponent*) const { return false; }
  virtual TgwCustomEditDefaultValuesProviderClass ProviderType() const;
  // Marks a focused editor modified; answers the focus.
  virtual bool IsEditFocused();
  // Whether the binding updates an action the editor left.
  virtual bool CanPostNow(TComponent*) const { return false; }
  virtual void RefreshEditDisplay();
  // After loading, a new name or a first parent.
  virtual void AfterEditEnter() {}

  TgwCustomEditDefaultValuesProvider* Provider() const { return FProvider.get(); }
  IgwEditDefaultValuesProvider* ValuesProvider() const { return FProvider.get(); }
  bool IsDataAvailable() const { return FProvider->IsDataActive(); }

protected:
  // Makes the provider of ProviderType: the constructor calls it, and a
  // descendant that changes the type calls it again at the end of its own.
  void CreateProvider();

private:
  TgwCustomEdit* FEdit;
  std::unique_ptr<TgwCustomEditDefaultValuesProvider> FProvider;
};

using TgwEditDataBindingClass = TClassOf<TgwEditDataBinding>;

// The library's data binding under the editors' name; nothing of its own.
class TgwDataBinding : public TgwCustomDataBinding {
  GW_CLASS(TgwDataBinding, TgwCustomDataBinding)

public:
  using TgwCustomDataBinding::TgwCustomDataBinding;
};

// What a host keeps per cell for the editor that edits it.
class TgwCustomEditData : public TObject {
  GW_CLASS(TgwCustomEditData, TObject)

public:
  using TCreateArgs = std::tuple<TgwCustomEdit*>;

  explicit TgwCustomEditData(TgwCustomEdit* AEdit);
  ~TgwCustomEditData() override;

  // Starts afresh: the editor initialises it at its next activation (at
  // once when it is the editor's current edit data).
  void Clear();
  bool Cleared() const { return FCleared; }
  // Nil once the editor is freed.
  TgwCustomEdit* Edit() const { return FEdit; }

private:
  friend class TgwCustomEdit;
  void EditFreed(TComponent* AComponent);

  bool FCleared = false;
  TgwCustomEdit* FEdit;
  std::unique_ptr<TgwFreeNotificator> FFreeNotificator;
};

using TgwCustomEditDataClass = TClassOf<TgwCustomEditData>;

// A data-bound control losing the focus commits its value. A commit that
// raises puts the focus back on the control (while it lives) and the error
// goes on; AExiting keeps that refocus from committing again. False when
// the commit freed the control.
bool gwCommitBoundValueOnExit(TWinControl* AControl, TgwCustomDataBinding* ABinding,
                              bool& AExiting);
