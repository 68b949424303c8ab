#pragma once
// A unit whose start-up acts on the first call only and whose shutdown acts
// only when the calls are balanced again: a program that lists the unit
// twice (or a test that starts it once more) sets it up and tears it down
// once.

#include <functional>
#include <utility>

#include "platform/classes/UnitRegistry.h"

inline TUnit gwCountedUnit(String Name, Integer& Counter, std::function<void()> Initialization,
                           std::function<void()> Finalization) {
  return {std::move(Name),
          [&Counter, Initialization = std::move(Initialization)] {
            if (Counter++ == 0) Initialization();
          },
          [&Counter, Finalization = std::move(Finalization)] {
            if (Counter > 0 && --Counter == 0) Finalization();
          }};
}
