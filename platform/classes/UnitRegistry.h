#pragma once
// Unit initialisation and finalisation. Each program (and each test binary,
// through a GoogleTest global environment) lists the units it uses, lower
// layers first, in one explicit list: initialised in that order, finalised
// in reverse. Nothing runs from static constructors.

#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/rtl/Types.h"

struct TUnit {
  String Name;
  std::function<void()> Initialization;
  std::function<void()> Finalization;
};

class TUnitList {
public:
  TUnitList() = default;
  TUnitList(std::initializer_list<TUnit> Units) : FUnits(Units) {}
  TUnitList(const TUnitList&) = delete;
  TUnitList& operator=(const TUnitList&) = delete;
  // Finalises what is still initialised.
  ~TUnitList();

  // Appends a unit; only before Initialize.
  void Add(TUnit Unit);
  // Initialises every unit in order. When one raises, those already
  // initialised are finalised in reverse and the exception goes on.
  void Initialize();
  // Finalises the initialised units in reverse order. Every finalisation
  // runs even when one raises; the first exception is raised afterwards.
  void Finalize();

  bool Initialized() const { return FInitializedCount > 0; }
  Integer Count() const { return Integer(FUnits.size()); }
  const TUnit& Units(Integer Index) const { return FUnits.at(size_t(Index)); }

private:
  std::vector<TUnit> FUnits;
  size_t FInitializedCount = 0;
};

// The units of this library: the class registry with its TPersistent group.
TUnit ClassesUnit();
