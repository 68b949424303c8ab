#include "platform/classes/Events.h"

#include "platform/classes/ClassesConsts.h"

void EventNotAssignedError() {
  throw EEventError(&SEventNotAssigned);
}

void EventSignatureError() {
  throw EEventError(&SEventSignature);
}
