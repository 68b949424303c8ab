#pragma once
// Grid levels: a tree of nodes, each linking one view, with its tab's caption
// and image, how its details are framed and tabbed, and its tab styles. A
// detail level's view is a pattern cloned for each master record.

#include <memory>

#include "core/gwClasses.h"
#include "core/gwStyles.h"
#include "data/gwDataFwd.h"
#include "data/gwDataRelations.h"
#include "platform/classes/WeakLinks.h"
#include "platform/graphics/Colors.h"
#include "platform/rtl/OwningList.h"

class TgwCustomGrid;
class TgwCustomGridRecord;
class TgwCustomGridView;
class TgwGridLevel;

GW_ENUM(TgwGridDetailTabsPosition, dtpNone, dtpLeft, dtpTop);

// How a level's details are framed and tabbed.
class TgwGridLevelOptions : public TPersistent {
  GW_CLASS(TgwGridLevelOptions, TPersistent)

public:
  using TCreateArgs = std::tuple<TgwGridLevel*>;

  explicit TgwGridLevelOptions(TgwGridLevel* ALevel) : FLevel(ALevel) {}
  void Assign(TPersistent* Source) override;
  TPersistent* GetOwner() const override;

  TColor DetailFrameColor() const { return FDetailFrameColor; }
  void SetDetailFrameColor(TColor Value);
  // clDefault: the grid painter's detail frame colour.
  TColor EffectiveDetailFrameColor() const;
  Integer DetailFrameWidth() const { return FDetailFrameWidth; }
  // Negative widths become 0.
  void SetDetailFrameWidth(Integer Value);
  TgwGridDetailTabsPosition DetailTabsPosition() const { return FDetailTabsPosition; }
  void SetDetailTabsPosition(TgwGridDetailTabsPosition Value);
  bool TabsForEmptyDetails() const { return FTabsForEmptyDetails; }
  void SetTabsForEmptyDetails(bool Value);

protected:
  Integer FDetailFrameWidth = 1;

private:
  void Changed(bool Size);

  TgwGridLevel* FLevel;
  TColor FDetailFrameColor = clDefault;
  TgwGridDetailTabsPosition FDetailTabsPosition = dtpNone;
  bool FTabsForEmptyDetails = true;
};

// The root level's options: no frame around the grid.
class TgwGridRootLevelOptions : public TgwGridLevelOptions {
  GW_CLASS(TgwGridRootLevelOptions, TgwGridLevelOptions)

public:
  explicit TgwGridRootLevelOptions(TgwGridLevel* ALevel) : TgwGridLevelOptions(ALevel) {
    FDetailFrameWidth = 0;
  }
};

using TgwGridLevelGetOwnTabStyleEvent =
    TEvent<void(TgwGridLevel* Sender, TgwCustomGridRecord* AMasterRecord, TgwCustomStyle*& AStyle)>;
using TgwGridLevelGetTabStyleEvent =
    TEvent<void(TgwGridLevel* Sender, TgwGridLevel* ATabLevel, TgwCustomStyle*& AStyle)>;

// The styles of a level's detail tabs.
class TgwGridLevelStyles : public TgwStyles {
  GW_CLASS(TgwGridLevelStyles, TgwStyles)

public:
  using TCreateArgs = std::tuple<TgwGridLevel*>;
  enum : Integer { TabIndex = 0, TabsBackgroundIndex = 1 };

  explicit TgwGridLevelStyles(TgwGridLevel* ALevel);
  void Assign(TPersistent* Source) override;
  void DefaultViewParamsFor(Integer Index, TObject* AData, TgwViewParams& AParams) override;
  TgwGridLevel* Level() const { return FLevel; }

  TgwCustomStyle* Tab() const { return GetStyleAt(TabIndex); }
  void SetTab(TgwCustomStyle* Value) { SetStyleAt(TabIndex, Value); }
  TgwCustomStyle* TabsBackground() const { return GetStyleAt(TabsBackgroundIndex); }
  void SetTabsBackground(TgwCustomStyle* Value) { SetStyleAt(TabsBackgroundIndex, Value); }
  GW_EVENT_PROPERTY(TgwGridLevelGetOwnTabStyleEvent, OnGetOwnTabStyle)
  GW_EVENT_PROPERTY(TgwGridLevelGetTabStyleEvent, OnGetTabStyle)

  virtual void DoGetOwnTabStyle(TgwCustomGridRecord* AMasterRecord, TgwCustomStyle*& AStyle);
  // The parameters of ATabLevel's tab among this level's detail tabs.
  virtual void GetTabParams(TgwCustomGridRecord* AMasterRecord, TgwGridLevel* ATabLevel,
                            TgwViewParams& AParams);

protected:
  void StyleIndexChanged(Integer Index) override;

private:
  TgwGridLevel* FLevel;
  TgwGridLevelGetOwnTabStyleEvent FOnGetOwnTabStyle;
  TgwGridLevelGetTabStyleEvent FOnGetTabStyle;
};

using TgwGridLevelGetGridViewEvent = TEvent<void(
    TgwGridLevel* Sender, TgwCustomGridRecord* AMasterRecord, TgwCustomGridView*& AGridView)>;
using TgwGridLevelClass = TClassOf<TgwGridLevel>;
using TgwGridLevelOptionsClass = TClassOf<TgwGridLevelOptions>;
using TgwGridLevelStylesClass = TClassOf<TgwGridLevelStyles>;

class TgwGridLevel : public TgwComponent {
  GW_CLASS(TgwGridLevel, TgwComponent)

public:
  explicit TgwGridLevel(TComponent* AOwner);
  ~TgwGridLevel() override;
  void BeforeDestruction() override;

  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value);
  TgwCustomGridView* GridView() const { return FGridView; }
  void SetGridView(TgwCustomGridView* Value);
  Integer ImageIndex() const { return FImageIndex; }
  // Below -1 becomes -1.
  void SetImageIndex(Integer Value);
  Integer MaxDetailHeight() const { return FMaxDetailHeight; }
  // 0: unlimited; negative becomes 0.
  void SetMaxDetailHeight(Integer Value);
  TgwGridLevelOptions* Options() const { return FOptions.get(); }
  void SetOptions(TgwGridLevelOptions* Value) { FOptions->Assign(Value); }
  TgwGridLevelStyles* Styles() const { return FStyles.get(); }
  void SetStyles(TgwGridLevelStyles* Value) { FStyles->Assign(Value); }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  GW_EVENT_PROPERTY(TgwGridLevelGetGridViewEvent, OnGetGridView)

  // --- The tree ---
  TgwCustomGrid* Control() const { return FControl; }
  TgwGridLevel* Parent() const { return FParent; }
  Integer Count() const { return FItems.Count(); }
  TgwGridLevel* Items(Integer Index) const { return FItems[Index]; }
  Integer Index() const;
  Integer VisibleCount() const { return Integer(FVisibleItems.size()); }
  TgwGridLevel* VisibleItems(Integer Index) const { return FVisibleItems.at(size_t(Index)); }
  // This level's relation in its parent's view's data controller (nil
  // while the parent has no view).
  TgwCustomDataRelation* DataRelation() const { return FDataRelation.Get(); }
  bool IsRoot() const;
  bool IsTop() const;
  bool IsActive() const;
  // Visible, the active one for a top level, and its parent shown.
  bool IsShownInTree() const;
  bool IsVisibleInChain() const;
  // Appends AChild (taken off its old parent first).
  void AddChild(TgwGridLevel* AChild);
  void RemoveChild(TgwGridLevel* AChild);
  // The index is clamped to the children.
  void MoveChild(TgwGridLevel* AChild, Integer AIndex);
  // A new child level owned by this level's owner.
  TgwGridLevel* AddNewChild();
  void Activate();
  void Deactivate();

  // --- Streaming ---
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  void SetChildOrder(TComponent* Child, Integer Order) override;

  // A clone of the level's view (or the one OnGetGridView picks) for a master
  // record; nil for no detail.
  virtual TgwCustomGridView* CreateDetailView(TgwCustomDataRelation* Relation,
                                              Integer MasterRecordIndex);
  virtual void Changed(bool Size);
  virtual void CheckDetailHeight(Integer& Height) const;
  virtual String DisplayCaption() const;
  virtual TgwGridLevelClass LevelClass() const;
  virtual TgwGridLevelOptionsClass OptionsClass() const;
  virtual TgwGridLevelStylesClass StylesClass() const;
  virtual void VisibleChildChanged(TgwGridLevel* AChild);

protected:
  // The options and styles of this class (again, when a descendant's
  // constructor calls it).
  void MakeParts();

private:
  friend class TgwCustomGrid;

  void SetControl(TgwCustomGrid* Value);
  void RebuildVisibleItems();
  void MakeDataRelation();
  void FreeDataRelation();
  // Attaches or detaches the view's data controller to this level's relation.
  void AttachViewData(bool Attach);
  void RelinkChildren();
  template <class TBody> void InGridChanges(TBody Body);

  String FCaption;
  TgwCustomGridView* FGridView = nullptr;
  Integer FImageIndex = -1;
  Integer FMaxDetailHeight = 0;
  std::unique_ptr<TgwGridLevelOptions> FOptions;
  std::unique_ptr<TgwGridLevelStyles> FStyles;
  bool FVisible = true;
  TgwGridLevelGetGridViewEvent FOnGetGridView;
  TgwCustomGrid* FControl = nullptr;
  TgwGridLevel* FParent = nullptr;
  TOwningList<TgwGridLevel> FItems;
  std::vector<TgwGridLevel*> FVisibleItems;
  TWeakRef<TgwCustomDataRelation> FDataRelation;
};

// The level the grid owns: its children are the top levels.
class TgwGridRootLevel : public TgwGridLevel {
  GW_CLASS(TgwGridRootLevel, TgwGridLevel)

public:
  explicit TgwGridRootLevel(TComponent* AOwner);
  TgwGridLevelOptionsClass OptionsClass() const override;
};

// Whether DisplayCaption strips the accelerator marker (on at start).
bool gwGridLevelHotkeysStripped();
void gwSetGridLevelHotkeysStripped(bool Value);
