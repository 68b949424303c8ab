#include "platform/classes/Messages.h"

TMessage TWMMouse::Make(Cardinal Msg, Word Keys, SmallInt X, SmallInt Y) {
  return TMessage{Msg, Keys, LPARAM(Word(X)) | LPARAM(Word(Y)) << 16, 0};
}

TMessage TWMKey::Make(Cardinal Msg, Word CharCode, Integer KeyData) {
  return TMessage{Msg, CharCode, LPARAM(KeyData), 0};
}

TMessage TCMMouseEnter::Make(Cardinal Msg, TObject* Control) {
  return TMessage{Msg, 0, reinterpret_cast<LPARAM>(Control), 0};
}
