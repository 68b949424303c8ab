#include "platform/rtl/Exceptions.h"

#include "platform/rtl/Format.h"
#include "platform/rtl/RtlConsts.h"

Exception::Exception(const TResStringRec* ResString) : FMessage(LoadResString(ResString)) {}

Exception::Exception(const TResStringRec* ResString, std::initializer_list<TVarRec> Args)
    : FMessage(Format(LoadResString(ResString), Args)) {}

void Abort() {
  throw EAbort(&SOperationAborted);
}
