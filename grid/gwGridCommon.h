#pragma once
// What the grid and its views share without knowing each other's classes:
// the change objects a grid queues, merges and performs, and the descriptions
// of what opens when a drag rests over one place.

#include <memory>

#include "platform/classes/Objects.h"

class TgwCustomGrid;
struct TUnit;

// The grid's cursors (screen cursor numbers): sizing a column or a row and
// dragging use the library's own cursors; selecting rows from the indicator
// uses the grid's arrow, drawn by gwGridCommonUnit.
inline constexpr Integer crgwGridColumnSizing = 2110;
inline constexpr Integer crgwGridRowSizing = 2109;
// A drop here takes the dragged item away.
inline constexpr Integer crgwGridRemove = 2108;
inline constexpr Integer crgwGridNoDrop = 2112;
inline constexpr Integer crgwGridDrag = 2113;
inline constexpr Integer crgwGridMultiDrag = 2111;
inline constexpr Integer crgwGridSelectRow = 4007;

// The object as a T, nil when it is none: a walk up the class chain, far
// cheaper than dynamic_cast where layouts and paints ask it for every cell.
template <class T> T* AsOrNil(TObject* Object) {
  return Is<T>(Object) ? static_cast<T*>(Object) : nullptr;
}

// One visual consequence of a change (relayout, re-measure, repaint, focus,
// data). The grid owns it from its post until it is performed or dropped.
class TgwCustomGridChange : public TObject {
  GW_CLASS(TgwCustomGridChange, TObject)
  GW_POOLED

public:
  // The grid that performs the change; nil while a view without a grid
  // performs it itself.
  TgwCustomGrid* Control() const { return FControl; }

  // False: the grid releases its lock before performing the change in a batch.
  virtual bool RunsWhileLocked() const { return true; }
  virtual void Perform() = 0;
  // Performing Other makes this change unnecessary.
  virtual bool IsCoveredBy(const TgwCustomGridChange* /*Other*/) const { return false; }
  virtual bool CanDropDuplicates() const { return true; }
  // Other is the same change (the base: exactly the same class).
  virtual bool Matches(const TgwCustomGridChange* Other) const {
    return Other->ClassType() == ClassType();
  }
  // False: performed at once, even while the grid is locked.
  virtual bool CanBeQueued() const { return true; }

private:
  friend class TgwCustomGrid;
  TgwCustomGrid* FControl = nullptr;
};

using TgwGridChangePtr = std::unique_ptr<TgwCustomGridChange>;

// What opens when a drag rests long enough over one place of the grid.
class TgwCustomGridDragOpenInfo : public TObject {
  GW_CLASS(TgwCustomGridDragOpenInfo, TObject)

public:
  // The same place: exactly the same class (descendants compare their data).
  virtual bool Equals(const TgwCustomGridDragOpenInfo* Other) const {
    return Other->ClassType() == ClassType();
  }
  // Opens it.
  virtual void Run() = 0;
};

// Draws the select-row cursor GW_GRIDSELECTROWCURSOR into the screen's table.
TUnit gwGridCommonUnit();
