#pragma once
// Views: the abstract base of every view a grid shows, with the change kinds
// a view posts, the bases of its handlers (controller, painter, view data,
// view info and its cache), its option, bitmap and style bases, listener
// links, the stored-object interfaces and the registry of view kinds.

#include <memory>
#include <vector>

#include "core/gwControls.h"
#include "core/gwCoreFwd.h"
#include "core/gwLookAndFeelPainters.h"
#include "core/gwStyles.h"
#include "data/gwDataFwd.h"
#include "grid/gwGridCommon.h"
#include "platform/classes/ClassesFwd.h"
#include "platform/classes/Persistent.h"
#include "platform/classes/WeakLinks.h"
#include "platform/graphics/GraphicsFwd.h"
#include "platform/rtl/Variants.h"

class TgwCustomGrid;
class TgwCustomGridView;
class TgwGridLevel;
class TgwRegion;
class TgwUpdateControlInfo;

// What a change of an option, item or view calls for.
enum TgwGridChangeKind : Byte { gckProperty = 0, gckLayout = 1, gckSize = 2 };

// --- Change kinds of one view ---------------------------------------------------------------

class TgwCustomGridViewChange : public TgwCustomGridChange {
  GW_CLASS(TgwCustomGridViewChange, TgwCustomGridChange)

public:
  using TCreateArgs = std::tuple<TgwCustomGridView*>;

  // AView nil: a change of the whole grid.
  explicit TgwCustomGridViewChange(TgwCustomGridView* AView) : FView(AView) {}
  TgwCustomGridView* View() const { return FView; }
  bool Matches(const TgwCustomGridChange* Other) const override;

private:
  TgwCustomGridView* FView;
};

// Lay the view (or, without one, the whole grid) out again.
class TgwGridLayoutChange : public TgwCustomGridViewChange {
  GW_CLASS(TgwGridLayoutChange, TgwCustomGridViewChange)

public:
  using TgwCustomGridViewChange::TgwCustomGridViewChange;
  void Perform() override;
  bool IsCoveredBy(const TgwCustomGridChange* Other) const override;
};

// Measure the view again, and its masters unless told otherwise.
class TgwGridSizeChange : public TgwCustomGridViewChange {
  GW_CLASS(TgwGridSizeChange, TgwCustomGridViewChange)

public:
  TgwGridSizeChange(TgwCustomGridView* AView, bool AViewOnly, bool AKeepMasterSizes)
      : TgwCustomGridViewChange(AView), FViewOnly(AViewOnly), FKeepMasterSizes(AKeepMasterSizes) {}
  bool ViewOnly() const { return FViewOnly; }
  bool KeepMasterSizes() const { return FKeepMasterSizes; }
  void Perform() override;
  bool IsCoveredBy(const TgwCustomGridChange* Other) const override;
  bool Matches(const TgwCustomGridChange* Other) const override;

private:
  bool FViewOnly;
  bool FKeepMasterSizes;
};

// Repaint a rectangle of the view, a region of it, or all of it.
class TgwGridViewChange : public TgwCustomGridViewChange {
  GW_CLASS(TgwGridViewChange, TgwCustomGridViewChange)

public:
  explicit TgwGridViewChange(TgwCustomGridView* AView);
  TgwGridViewChange(TgwCustomGridView* AView, const TRect& ADirtyBounds);
  // Keeps a copy of ADirtyRegion.
  TgwGridViewChange(TgwCustomGridView* AView, const TgwRegion* ADirtyRegion);
  ~TgwGridViewChange() override;

  const TRect& DirtyBounds() const { return FDirtyBounds; }
  TgwRegion* DirtyRegion() const { return FDirtyRegion.get(); }
  void Perform() override;
  bool IsCoveredBy(const TgwCustomGridChange* Other) const override;
  bool Matches(const TgwCustomGridChange* Other) const override;

private:
  TRect FDirtyBounds;
  std::unique_ptr<TgwRegion> FDirtyRegion;
};

// The grid gained or lost the focus.
class TgwGridControlFocusChange : public TgwCustomGridViewChange {
  GW_CLASS(TgwGridControlFocusChange, TgwCustomGridViewChange)

public:
  using TgwCustomGridViewChange::TgwCustomGridViewChange;
  void Perform() override;
};

// --- Handlers -------------------------------------------------------------------------------

class TgwCustomGridController;
class TgwCustomGridPainter;
class TgwCustomGridViewData;
class TgwCustomGridViewInfo;
class TgwCustomGridViewInfoCache;

// The base of every per-view part: short ways to the view's other parts.
class TgwGridViewHandler : public TgwInterfacedPersistent {
  GW_CLASS(TgwGridViewHandler, TgwInterfacedPersistent)

public:
  using TCreateArgs = std::tuple<TgwCustomGridView*>;

  explicit TgwGridViewHandler(TgwCustomGridView* AGridView);
  TgwCustomGridView* GridView() const { return FGridView; }
  TgwCustomGrid* Control() const;
  TgwLookAndFeelPainterClass LookAndFeelPainter() const;
  TgwCustomGridController* Controller() const;
  TgwCustomDataController* DataController() const;
  TgwCustomGridPainter* Painter() const;
  TgwCustomGridViewData* ViewData() const;
  TgwCustomGridViewInfo* ViewInfo() const;
  TgwControl* Site() const;

private:
  TgwCustomGridView* FGridView;
};

// Input of a view. The mouse, keys and the customization form come with the
// view's hit tests; here the reactions the view framework asks for.
class TgwCustomGridController : public TgwGridViewHandler {
  GW_CLASS(TgwCustomGridController, TgwGridViewHandler)

public:
  using TgwGridViewHandler::TgwGridViewHandler;
  // The grid gained or lost the focus.
  virtual void ControlFocusChanged() {}
  // The view became the grid's focused view.
  virtual void FocusView() {}
  virtual void UnfocusView() {}
  // Shows or closes the customization form.
  virtual void SetCustomization(bool /*Value*/) {}
  // A change reached the view while its customization form may be open.
  virtual void RefreshCustomization() {}
  // The grid's mouse or drag mode ends.
  virtual void CancelMode() {}
};

// Draws the view on its site; here only the invalidation a repaint change asks for.
class TgwCustomGridPainter : public TgwGridViewHandler {
  GW_CLASS(TgwCustomGridPainter, TgwGridViewHandler)

public:
  using TgwGridViewHandler::TgwGridViewHandler;
  virtual void RepaintRect(const TRect& Rect);
  virtual void RepaintRegion(TgwRegion* Region);
  virtual void RepaintAll();
};

// The view's records.
class TgwCustomGridViewData : public TgwGridViewHandler {
  GW_CLASS(TgwCustomGridViewData, TgwGridViewHandler)

public:
  using TgwGridViewHandler::TgwGridViewHandler;
};

// The view's layout. A calculation runs once at a time: changes posted
// meanwhile are dropped.
class TgwCustomGridViewInfo : public TgwGridViewHandler {
  GW_CLASS(TgwCustomGridViewInfo, TgwGridViewHandler)

public:
  using TgwGridViewHandler::TgwGridViewHandler;
  bool IsCalculating() const { return FCalculating; }
  // Lays the view out in Bounds; a call during a calculation is ignored.
  void CalculateAt(const TRect& Bounds);
  // The window the view draws in; none before it is made.
  virtual TgwControl* Site() const { return nullptr; }

protected:
  virtual void Calculate(const TRect& /*Bounds*/) {}

private:
  bool FCalculating = false;
};

// Sizes measured once and kept between calculations.
class TgwCustomGridViewInfoCache : public TgwGridViewHandler {
  GW_CLASS(TgwCustomGridViewInfoCache, TgwGridViewHandler)

public:
  using TgwGridViewHandler::TgwGridViewHandler;
  virtual void ResetCachedValues(bool /*KeepMasterSizes*/) {}
};

using TgwCustomGridControllerClass = TClassOf<TgwCustomGridController>;
using TgwCustomGridPainterClass = TClassOf<TgwCustomGridPainter>;
using TgwCustomGridViewDataClass = TClassOf<TgwCustomGridViewData>;
using TgwCustomGridViewInfoClass = TClassOf<TgwCustomGridViewInfo>;
using TgwCustomGridViewInfoCacheClass = TClassOf<TgwCustomGridViewInfoCache>;
using TgwCustomDataControllerClass = TClassOf<TgwCustomDataController>;

// --- Options, background bitmaps and styles -------------------------------------------------

// The base of a view's option objects: each reports its changes to the view.
class TgwCustomGridOptions : public TgwInterfacedPersistent {
  GW_CLASS(TgwCustomGridOptions, TgwInterfacedPersistent)

public:
  using TCreateArgs = std::tuple<TgwCustomGridView*>;

  // Joins the view's list of option objects (none for a nil view).
  explicit TgwCustomGridOptions(TgwCustomGridView* AGridView);
  ~TgwCustomGridOptions() override;
  // From another option object nothing is copied; anything else is refused.
  void Assign(TPersistent* Source) override;

  virtual void Changed(TgwGridChangeKind Kind);
  virtual TgwCustomGridView* GridView() const { return FGridView; }
  // A component the view held on to is going.
  virtual void ComponentRemoved(TComponent* /*AComponent*/, TOperation /*Operation*/) {}
  TgwLookAndFeelPainterClass LookAndFeelPainter() const;

private:
  TgwCustomGridView* FGridView;
};

class TgwCustomGridOptionsBehavior : public TgwCustomGridOptions {
  GW_CLASS(TgwCustomGridOptionsBehavior, TgwCustomGridOptions)

public:
  using TgwCustomGridOptions::TgwCustomGridOptions;
  void Assign(TPersistent* Source) override;
  // A clone reads its pattern's value.
  bool PostponedSynchronization() const;
  // Stored without a change report.
  void SetPostponedSynchronization(bool Value) { FPostponedSynchronization = Value; }

private:
  bool FPostponedSynchronization = true;
};

class TgwCustomGridOptionsData : public TgwCustomGridOptions {
  GW_CLASS(TgwCustomGridOptionsData, TgwCustomGridOptions)

public:
  using TgwCustomGridOptions::TgwCustomGridOptions;
};

class TgwCustomGridOptionsSelection : public TgwCustomGridOptions {
  GW_CLASS(TgwCustomGridOptionsSelection, TgwCustomGridOptions)

public:
  using TgwCustomGridOptions::TgwCustomGridOptions;
};

class TgwCustomGridOptionsView : public TgwCustomGridOptions {
  GW_CLASS(TgwCustomGridOptionsView, TgwCustomGridOptions)

public:
  using TgwCustomGridOptions::TgwCustomGridOptions;
};

// Bitmaps by index (0 the background); reading an index never yields nil.
class TgwCustomGridBackgroundBitmaps : public TgwCustomGridOptions {
  GW_CLASS(TgwCustomGridBackgroundBitmaps, TgwCustomGridOptions)

public:
  explicit TgwCustomGridBackgroundBitmaps(TgwCustomGridView* AGridView);
  ~TgwCustomGridBackgroundBitmaps() override;
  void Assign(TPersistent* Source) override;

  // Made empty on first read; a change of it is a layout change.
  TBitmap* Bitmap(Integer Index);
  void SetBitmap(Integer Index, TBitmap* Value);
  TBitmap* Background() { return Bitmap(0); }
  void SetBackground(TBitmap* Value) { SetBitmap(0, Value); }

  // The style whose bitmap backs the index (-1: none).
  virtual Integer StyleIndexOf(Integer Index) const { return Index == 0 ? 0 : -1; }
  virtual TBitmap* StyleBitmap(Integer Index) const;
  // The stored bitmap unless empty, else the style's.
  virtual TBitmap* EffectiveBitmap(Integer Index);

private:
  void BitmapChanged(TObject* Sender);

  std::vector<std::unique_ptr<TBitmap>> FBitmaps;
};

class TgwCustomGridStyles : public TgwStyles, public IgwFontChangeListener {
  GW_CLASS(TgwCustomGridStyles, TgwStyles)

public:
  using TgwStyles::TgwStyles;
  void DefaultViewParamsFor(Integer Index, TObject* AData, TgwViewParams& AParams) override;
  // The owners of the styles in use, except the view's own owner.
  void AddStyleSheetLinks(std::vector<TComponent*>& List) const;
  virtual TgwCustomGridView* GridView() const = 0;
  void NotifyFontChange(TObject*, TFont* Font) override { FontChanged(Font); }

protected:
  void StyleIndexChanged(Integer Index) override;
};

class TgwCustomGridViewStyles : public TgwCustomGridStyles {
  GW_CLASS(TgwCustomGridViewStyles, TgwCustomGridStyles)

public:
  using TCreateArgs = std::tuple<TgwCustomGridView*>;

  explicit TgwCustomGridViewStyles(TgwCustomGridView* AGridView);
  void Assign(TPersistent* Source) override;
  void DefaultViewParamsFor(Integer Index, TObject* AData, TgwViewParams& AParams) override;
  TgwCustomGridView* GridView() const override;

  TgwCustomStyle* Background() const { return GetStyleAt(0); }
  void SetBackground(TgwCustomStyle* Value) { SetStyleAt(0, Value); }
};

using TgwCustomGridBackgroundBitmapsClass = TClassOf<TgwCustomGridBackgroundBitmaps>;
using TgwCustomGridOptionsBehaviorClass = TClassOf<TgwCustomGridOptionsBehavior>;
using TgwCustomGridOptionsDataClass = TClassOf<TgwCustomGridOptionsData>;
using TgwCustomGridOptionsSelectionClass = TClassOf<TgwCustomGridOptionsSelection>;
using TgwCustomGridOptionsViewClass = TClassOf<TgwCustomGridOptionsView>;
using TgwCustomGridViewStylesClass = TClassOf<TgwCustomGridViewStyles>;

// --- Listener links and stored objects ------------------------------------------------------

// Taken before firing an event that may free the view: View() reads nil once
// the view is gone.
class TgwGridListenerLink {
public:
  explicit TgwGridListenerLink(TgwCustomGridView* AView) : FView(AView) {}
  TgwCustomGridView* View() const { return FView.Get(); }
  void Clear() { FView.Reset(); }

private:
  TWeakRef<TgwCustomGridView> FView;
};

// A storage engine reads and restores an object's layout through these.
class IgwStoredObject : public virtual IInterface {
  GW_INTERFACE("{79A05009-CAC3-47E8-B454-F6F3D91F495D}")

public:
  virtual void StoredObjectName(String& AName) = 0;
  virtual bool ListStoredProperties(TStrings* AList) = 0;
  virtual void ReadStoredProperty(const String& AName, Variant& AValue) = 0;
  virtual void ApplyStoredProperty(const String& AName, const Variant& AValue) = 0;
};

class IgwStoredParent : public virtual IInterface {
  GW_INTERFACE("{6AF48CD0-3A0B-4BEC-AC88-5D323432A686}")

public:
  virtual TObject* CreateStoredChild(const String& AObjectName, const String& AClassName) = 0;
  virtual void FreeStoredChild(TObject* AObject) = 0;
  virtual void ListStoredChildren(TList* AList) = 0;
};

// --- The view -------------------------------------------------------------------------------

using TgwGridViewGetStoredPropertiesEvent = TEvent<void(TObject* Sender, TStrings* AProperties)>;
using TgwGridViewGetStoredPropertyValueEvent =
    TEvent<void(TObject* Sender, const String& AName, Variant& AValue)>;
using TgwGridViewSetStoredPropertyValueEvent =
    TEvent<void(TObject* Sender, const String& AName, const Variant& AValue)>;
using TgwGridInitStoredObjectEvent = TEvent<void(TObject* Sender, TObject* AObject)>;

// The base of every view. Its parts come from class-returning operations,
// which a C++ constructor cannot reach: every concrete kind ends its
// constructor with PrepareInstance(), which builds them (again, when a
// descendant's constructor calls it after its ancestor's).
class TgwCustomGridView : public TgwControlChildComponent,
                          public IgwStoredObject,
                          public IgwStoredParent {
  GW_CLASS(TgwCustomGridView, TgwControlChildComponent)

public:
  explicit TgwCustomGridView(TComponent* AOwner);
  ~TgwCustomGridView() override;
  void BeforeDestruction() override;
  void PrepareInstance() override;

  // From another view: data structure, settings and data, in one bracket.
  void Assign(TPersistent* Source) override;
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void SetName(const String& NewName) override;
  void AssignOwnerControl(TgwControl* AControl) override;
  bool HasParent() const override;
  TComponent* GetParentComponent() const override;
  // A clone made for AControl: owned by the control's owner, never streamed.
  TgwCustomGridView* CreateCloneFor(TgwCustomGrid* AControl) const;
  bool IsTransient() const { return FTransient; }

  // --- Parts ---
  TgwCustomGrid* Control() const;
  TgwCustomGridController* Controller() const { return FController.get(); }
  TgwCustomDataController* DataController() const { return FDataController.get(); }
  TgwCustomGridPainter* Painter() const { return FPainter.get(); }
  TgwCustomGridViewData* ViewData() const { return FViewData.get(); }
  TgwCustomGridViewInfoCache* ViewInfoCache() const { return FViewInfoCache.get(); }
  TgwCustomGridViewInfo* ViewInfo() const { return FViewInfo.get(); }
  TgwControl* Site() const;
  TgwCustomGridBackgroundBitmaps* BackgroundBitmaps() const { return FBackgroundBitmaps.get(); }
  TgwCustomGridOptionsBehavior* OptionsBehavior() const { return FOptionsBehavior.get(); }
  TgwCustomGridOptionsData* OptionsData() const { return FOptionsData.get(); }
  TgwCustomGridOptionsSelection* OptionsSelection() const { return FOptionsSelection.get(); }
  TgwCustomGridOptionsView* OptionsView() const { return FOptionsView.get(); }
  TgwCustomGridViewStyles* Styles() const { return FStyles.get(); }
  TgwLookAndFeelPainterClass LookAndFeelPainter() const;

  // --- Update bracket and changes ---
  void LockUpdate();
  void UnlockUpdate();
  // Ends the bracket dropping what the grid queued meanwhile.
  void AbandonUpdate();
  bool IsUpdateLocked() const { return FLockCount > 0; }
  void NotifyChanged(TgwGridChangeKind Kind);
  // False when the change was dropped (the view loads, goes, has no view
  // info or is calculating); it is freed either way once done.
  bool PostChange(TgwGridChangePtr Change);
  bool PostLayoutChange(bool ForThisView);
  // ViewOnly is forced without a grid.
  bool PostSizeChange(bool ViewOnly, bool KeepMasterSizes);
  bool PostRepaint();
  // An empty rectangle posts nothing.
  bool PostRepaintRect(const TRect& Rect);
  bool PostRepaintRegion(const TgwRegion* Region);
  // A pattern forwards to its clones.
  void RepaintOrRelayout(bool Relayout);

  // --- Where the view stands ---
  TgwGridLevel* Level() const { return FLevel; }
  TgwCustomGrid* StorageControl() const { return FStorageControl; }
  bool IsPattern() const;
  bool IsDetail() const;
  TgwCustomGridView* MasterView() const;
  Integer MasterRowIndex() const;
  bool HasMasterInChain(const TgwCustomGridView* View) const;
  bool IsFocusedView() const;
  void SetFocused(bool Value);
  // Being destroyed, or the master (any up the chain) is.
  bool IsDestroying() const;

  // --- Clones ---
  void AddClone(TgwCustomGridView* View);
  Integer CloneCount() const { return Integer(FClones.size()); }
  TgwCustomGridView* Clones(Integer Index) const { return FClones.at(size_t(Index)); }
  TgwCustomGridView* PatternView() const { return FPatternView; }
  bool Synchronization() const;
  void SetSynchronization(bool Value);
  bool SynchronizationActive() const;
  bool IsAssigningPattern() const { return FAssigningPattern; }
  bool IsSynchronizing() const { return FSynchronizing; }
  bool SynchronizationAssignNeeded() const { return FSynchronizationAssignNeeded; }
  void SynchronizeClones(bool MayPostpone);
  void AssignFromSource(TgwCustomGridView* Source);
  void ApplyPendingSynchronization();

  // --- Listener links ---
  std::unique_ptr<TgwGridListenerLink> CreateListenerLink() {
    return std::make_unique<TgwGridListenerLink>(this);
  }
  static void RemoveListenerLink(TgwGridListenerLink* Link) { Link->Clear(); }

  // --- Stored objects ---
  String StorageName() const { return FStorageName; }
  void SetStorageName(const String& Value) { FStorageName = Value; }
  Integer StoredVersion() const { return FStoredVersion; }
  void StoredObjectName(String& AName) override;
  bool ListStoredProperties(TStrings* AList) override;
  void ReadStoredProperty(const String& AName, Variant& AValue) override;
  void ApplyStoredProperty(const String& AName, const Variant& AValue) override;
  TObject* CreateStoredChild(const String& AObjectName, const String& AClassName) override;
  void FreeStoredChild(TObject* AObject) override;
  void ListStoredChildren(TList* AList) override;
  virtual void BeginRestoring() {}
  virtual void EndRestoring() { RestoringFinished(); }

  // Setting one of these reports a property change when the handler's code changes.
  const TgwGridViewGetStoredPropertiesEvent& OnGetStoredProperties() const {
    return FOnGetStoredProperties;
  }
  void SetOnGetStoredProperties(const TgwGridViewGetStoredPropertiesEvent& Value);
  const TgwGridViewGetStoredPropertyValueEvent& OnGetStoredPropertyValue() const {
    return FOnGetStoredPropertyValue;
  }
  void SetOnGetStoredPropertyValue(const TgwGridViewGetStoredPropertyValueEvent& Value);
  const TgwGridViewSetStoredPropertyValueEvent& OnSetStoredPropertyValue() const {
    return FOnSetStoredPropertyValue;
  }
  void SetOnSetStoredPropertyValue(const TgwGridViewSetStoredPropertyValueEvent& Value);
  GW_EVENT_PROPERTY(TgwGridInitStoredObjectEvent, OnInitStoredObject)

  // --- Questions the grid and the levels ask ---
  virtual bool CanBeFocused() const;
  virtual bool IsTabStop() const;
  virtual void DetailDataChanged(TgwCustomGridView* /*Detail*/) {}
  virtual void VisibleDetailLevelsChanged(TgwGridLevel* /*Level*/, Integer /*OldCount*/,
                                          Integer /*NewCount*/) {}
  virtual bool AcceptsChanges() const;
  virtual bool IsVisibleInLevel(bool LevelVisible) const;
  virtual bool IsControlFocused() const;
  virtual bool UsesSizeChangeForLayout() const { return false; }
  virtual bool IsViewVisible() const;
  virtual bool IsDetailShown(const TgwCustomGridView* /*Detail*/) const { return false; }
  virtual void FocusChanged(bool Focused);
  virtual void SizeChanged();
  virtual void LookAndFeelChanged();
  virtual void SetLevel(TgwGridLevel* Value);
  void PostLayoutOrSize(bool A, bool B);

protected:
  virtual void CreateHandlers();
  virtual void DestroyHandlers();
  virtual void HookDataController();
  virtual void CreateOptions();
  virtual void DestroyOptions();
  virtual void AssignDataStructure(TgwCustomGridView* Source);
  virtual void AssignViewSettings(TgwCustomGridView* Source);
  virtual void AssignData(TgwCustomGridView* Source) { AssignDataStructure(Source); }
  virtual void AfterChanged(TgwGridChangeKind Kind);
  virtual void SettingsApplied() {}
  virtual void RestoringFinished() {}
  // The data controller's notices.
  virtual void DataChanged(TgwUpdateControlInfo* Info);
  virtual void DoInitStoredObject(TObject* AObject);
  void ListDesignerLinkTargets(std::vector<TComponent*>& List) override;

  virtual TgwCustomGridControllerClass ControllerClass() const = 0;
  virtual TgwCustomDataControllerClass DataControllerClass() const = 0;
  virtual TgwCustomGridPainterClass PainterClass() const = 0;
  virtual TgwCustomGridViewDataClass ViewDataClass() const = 0;
  virtual TgwCustomGridViewInfoCacheClass ViewInfoCacheClass() const { return nullptr; }
  virtual TgwCustomGridViewInfoClass ViewInfoClass() const = 0;
  virtual TgwCustomGridBackgroundBitmapsClass BackgroundBitmapsClass() const;
  virtual TgwCustomGridOptionsBehaviorClass OptionsBehaviorClass() const;
  virtual TgwCustomGridOptionsDataClass OptionsDataClass() const;
  virtual TgwCustomGridOptionsSelectionClass OptionsSelectionClass() const;
  virtual TgwCustomGridOptionsViewClass OptionsViewClass() const;
  virtual TgwCustomGridViewStylesClass StylesClass() const;

private:
  friend class TgwCustomGridOptions;
  friend class TgwCustomGrid;
  friend class TgwGridLevel;

  void ClearLevel() { FLevel = nullptr; }
  void SetStorageControl(TgwCustomGrid* Value) { FStorageControl = Value; }
  void RemoveClone(TgwCustomGridView* View);
  void SubscribeToGridFont(TgwCustomGrid* Grid, bool Subscribe);
  template <class TBody> void InUpdate(TBody Body);
  template <class TBody> void InAbandonedUpdate(TBody Body);

  std::unique_ptr<TgwCustomGridController> FController;
  std::unique_ptr<TgwCustomDataController> FDataController;
  std::unique_ptr<TgwCustomGridPainter> FPainter;
  std::unique_ptr<TgwCustomGridViewData> FViewData;
  std::unique_ptr<TgwCustomGridViewInfo> FViewInfo;
  std::unique_ptr<TgwCustomGridViewInfoCache> FViewInfoCache;
  std::vector<TgwCustomGridOptions*> FOptionsList;
  std::unique_ptr<TgwCustomGridBackgroundBitmaps> FBackgroundBitmaps;
  std::unique_ptr<TgwCustomGridOptionsBehavior> FOptionsBehavior;
  std::unique_ptr<TgwCustomGridOptionsData> FOptionsData;
  std::unique_ptr<TgwCustomGridOptionsSelection> FOptionsSelection;
  std::unique_ptr<TgwCustomGridOptionsView> FOptionsView;
  std::unique_ptr<TgwCustomGridViewStyles> FStyles;
  bool FTransient = false;
  bool FAssigningPattern = false;
  bool FSynchronizing = false;
  bool FSyncPending = false;
  bool FSynchronizationAssignNeeded = false;
  bool FSynchronization = true;
  Integer FLockCount = 0;
  std::vector<TgwCustomGridView*> FClones;
  TgwCustomGridView* FPatternView = nullptr;
  TgwGridLevel* FLevel = nullptr;
  TgwCustomGrid* FStorageControl = nullptr;
  TgwCustomGrid* FGrid = nullptr;
  TgwCustomGrid* FFontGrid = nullptr;
  String FStorageName;
  Integer FStoredVersion = 0;
  TgwGridViewGetStoredPropertiesEvent FOnGetStoredProperties;
  TgwGridViewGetStoredPropertyValueEvent FOnGetStoredPropertyValue;
  TgwGridViewSetStoredPropertyValueEvent FOnSetStoredPropertyValue;
  TgwGridInitStoredObjectEvent FOnInitStoredObject;
};

using TgwCustomGridViewClass = TClassOf<TgwCustomGridView>;

// --- Registry of view kinds ---------------------------------------------------------------

// Kinds whose description starts with "DB" sort after all others.
class TgwGridRegisteredViews : public TgwRegisteredClasses {
  GW_CLASS(TgwGridRegisteredViews, TgwRegisteredClasses)

public:
  TgwGridRegisteredViews();
  Integer CompareEntries(Integer Index1, Integer Index2) const override;
};

// Made by gwGridCustomViewUnit's start, freed by its end.
TgwGridRegisteredViews* gwGridRegisteredViews();
TUnit gwGridCustomViewUnit();
