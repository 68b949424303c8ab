#pragma once
// An object that owns editor properties of a class it may change (a
// vertical grid's edit containers).

#include "editors/framework/gwEditProperties.h"

class IgwEditPropertiesContainer : public virtual IInterface {
  GW_INTERFACE("{7A4C1E5B-2D93-4F1A-9B6E-3C8D0F2A5E71}")

public:
  virtual TgwCustomEditProperties* GetProperties() = 0;
  virtual TgwCustomEditPropertiesClass GetPropertiesClass() = 0;
  virtual void SetPropertiesClass(TgwCustomEditPropertiesClass Value) = 0;
};
