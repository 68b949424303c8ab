#pragma once
// The most-recently-used editor: a combo box whose list learns every text
// the user commits. A committed text goes to the top of LookupItems (an
// entry already there moves up in its own letter case) and the list is cut
// to MaxItemCount. A second, ellipsis button offers an action of the
// application's. The list is never sorted: a sorted list could not take an
// entry at its top.

#include <memory>

#include "editors/framework/gwDropDownEdit.h"
#include "editors/gwEditorsFwd.h"

class TBitmap;

using TgwMRUEditDeleteLookupItemEvent =
    TEvent<void(TgwCustomMRUEditProperties* AProperties, Integer AItemIndex)>;

class TgwCustomMRUEditProperties : public TgwCustomComboBoxProperties {
  GW_CLASS(TgwCustomMRUEditProperties, TgwCustomComboBoxProperties)

public:
  static constexpr Integer EllipsisButtonIndex = 1;

  explicit TgwCustomMRUEditProperties(TPersistent* AOwner);
  ~TgwCustomMRUEditProperties() override;
  void Assign(TPersistent* Source) override;

  // Made on first read; a glyph turns the glyph button into a bkGlyph one.
  TBitmap* ButtonGlyph();
  void SetButtonGlyph(TBitmap* Value);
  bool HasButtonGlyph() const;
  // The ellipsis button while it shows, else the drop-down button.
  Integer GlyphButtonIndex() const { return FShowEllipsis ? EllipsisButtonIndex : 0; }
  Integer MaxItemCount() const { return FMaxItemCount; }
  // Negative values are stored as 0 (no limit).
  void SetMaxItemCount(Integer Value);
  bool ShowEllipsis() const { return FShowEllipsis; }
  void SetShowEllipsis(bool Value);
  // The list stays unsorted: a sorted one could not take a new top entry.
  void SetLookupItemsSorted(bool) { TgwCustomComboBoxProperties::SetLookupItemsSorted(false); }
  void SetSorted(bool Value) { SetLookupItemsSorted(Value); }
  // Deletes entries from the end, each told first, down to MaxItemCount.
  void TrimItems();
  GW_EVENT_PROPERTY(TNotifyEvent, OnButtonClick)
  GW_EVENT_PROPERTY(TgwMRUEditDeleteLookupItemEvent, OnDeleteLookupItem)

  TClassOf<TgwCustomEdit> EditorType() const override;
  // Hands the list learned while editing back to the cell's properties.
  void CopyExtraFrom(TgwCustomEditProperties* AProperties) override;

private:
  void SyncGlyphButton();
  void GlyphChanged(TObject* Sender);

  Integer FMaxItemCount = 0;
  bool FShowEllipsis = true;
  bool FSyncing = false;
  std::unique_ptr<TBitmap> FButtonGlyph;
  TNotifyEvent FOnButtonClick;
  TgwMRUEditDeleteLookupItemEvent FOnDeleteLookupItem;
};

class TgwMRUEditProperties : public TgwCustomMRUEditProperties {
  GW_CLASS(TgwMRUEditProperties, TgwCustomMRUEditProperties)

public:
  using TgwCustomMRUEditProperties::TgwCustomMRUEditProperties;
};

class TgwCustomMRUEdit : public TgwEditorOf<TgwCustomComboBox, TgwCustomMRUEditProperties> {
  GW_CLASS(TgwCustomMRUEdit, TgwCustomComboBox)

public:
  explicit TgwCustomMRUEdit(TComponent* AOwner) : TgwCustomMRUEdit(AOwner, false) {}
  TgwCustomMRUEdit(TComponent* AOwner, bool AIsInplace);

  // Puts AText at the top of the list (see the unit's comment).
  virtual void AddItem(const String& AText);

  // Only the ellipsis button clicks.
  void FireButtonClick(Integer AIndex) override;
  // Enter commits the text, unless it takes a row chosen in the open popup.
  void KeyDown(Word& Key, TShiftState Shift) override;
  void ApplyDataValueLocked(const Variant& AValue) override;

protected:
  void SetUpMRUEdit();

private:
  void ItemChosen(TObject* Sender);
  TNotifyEvent FPostItemIndexValue;
};

class TgwMRUEdit : public TgwEditorOf<TgwCustomMRUEdit, TgwMRUEditProperties> {
  GW_CLASS(TgwMRUEdit, TgwCustomMRUEdit)

public:
  explicit TgwMRUEdit(TComponent* AOwner) : TgwMRUEdit(AOwner, false) {}
  TgwMRUEdit(TComponent* AOwner, bool AIsInplace);
};

// Registers "MRUEdit" with the editor kinds and the text editor's filter
// helper.
TUnit gwMRUEditUnit();
