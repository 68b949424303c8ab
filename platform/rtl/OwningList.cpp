#include "platform/rtl/OwningList.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/RtlConsts.h"

void RaiseOwningListIndexError(Integer Index) {
  throw EListError(&SListIndexError, {Index});
}
