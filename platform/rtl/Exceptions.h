#pragma once
// The platform's exception classes. Each carries its Message; EAbort is the
// silent one that the application's handler does not report.

#include <exception>
#include <initializer_list>

#include "platform/rtl/Types.h"

struct TResStringRec;
class TVarRec;

class Exception : public std::exception {
public:
  explicit Exception(String Message) : FMessage(std::move(Message)) {}
  // The text of a string-table entry, formatted with Args when they are
  // given: every library raises its messages this way, as
  // throw EListError(&SListIndexError, {Index}).
  explicit Exception(const TResStringRec* ResString);
  Exception(const TResStringRec* ResString, std::initializer_list<TVarRec> Args);
  ~Exception() override = default;

  const String& Message() const noexcept { return FMessage; }
  void SetMessage(String Value) { FMessage = std::move(Value); }
  Integer HelpContext() const noexcept { return FHelpContext; }
  void SetHelpContext(Integer Value) noexcept { FHelpContext = Value; }
  const char* what() const noexcept override { return FMessage.c_str(); }

private:
  String FMessage;
  Integer FHelpContext = 0;
};

// Declares `Name` deriving from `Parent` with the parent's constructors.
#define GW_DECLARE_EXCEPTION(Name, Parent)                                                         \
  class Name : public Parent {                                                                     \
  public:                                                                                          \
    using Parent::Parent;                                                                          \
  }

GW_DECLARE_EXCEPTION(EAbort, Exception);
GW_DECLARE_EXCEPTION(EConvertError, Exception);
GW_DECLARE_EXCEPTION(EVariantError, Exception);
GW_DECLARE_EXCEPTION(EVariantTypeCastError, EVariantError);
GW_DECLARE_EXCEPTION(EVariantOverflowError, EVariantError);
GW_DECLARE_EXCEPTION(EVariantInvalidArgError, EVariantError);
GW_DECLARE_EXCEPTION(EVariantBadIndexError, EVariantError);
GW_DECLARE_EXCEPTION(EVariantBadVarTypeError, EVariantError);
GW_DECLARE_EXCEPTION(EVariantInvalidOpError, EVariantError);
GW_DECLARE_EXCEPTION(EVariantArrayLockedError, EVariantError);
GW_DECLARE_EXCEPTION(EVariantNotAnArrayError, EVariantError);
GW_DECLARE_EXCEPTION(EVariantArrayCreateError, EVariantError);
GW_DECLARE_EXCEPTION(EListError, Exception);
GW_DECLARE_EXCEPTION(EStringListError, Exception);
GW_DECLARE_EXCEPTION(EStreamError, Exception);
GW_DECLARE_EXCEPTION(EReadError, EStreamError);
GW_DECLARE_EXCEPTION(EWriteError, EStreamError);
GW_DECLARE_EXCEPTION(EFilerError, EStreamError);
GW_DECLARE_EXCEPTION(EFCreateError, EStreamError);
GW_DECLARE_EXCEPTION(EFOpenError, EStreamError);
GW_DECLARE_EXCEPTION(EInvalidOperation, Exception);
GW_DECLARE_EXCEPTION(EInvalidCast, Exception);
GW_DECLARE_EXCEPTION(EAbstractError, Exception);
GW_DECLARE_EXCEPTION(EOutOfMemory, Exception);
GW_DECLARE_EXCEPTION(EInvalidPointer, Exception);
GW_DECLARE_EXCEPTION(EExternal, Exception);
GW_DECLARE_EXCEPTION(EIntError, EExternal);
GW_DECLARE_EXCEPTION(EIntOverflow, EIntError);
GW_DECLARE_EXCEPTION(ERangeError, EIntError);
GW_DECLARE_EXCEPTION(EDivByZero, EIntError);
GW_DECLARE_EXCEPTION(EMathError, EExternal);
GW_DECLARE_EXCEPTION(EInvalidOp, EMathError);
GW_DECLARE_EXCEPTION(EZeroDivide, EMathError);
GW_DECLARE_EXCEPTION(EOverflow, EMathError);
GW_DECLARE_EXCEPTION(EUnderflow, EMathError);
GW_DECLARE_EXCEPTION(EOSError, Exception);
GW_DECLARE_EXCEPTION(EBcdException, Exception);
GW_DECLARE_EXCEPTION(EBcdOverflowException, EBcdException);
GW_DECLARE_EXCEPTION(ENotSupportedException, Exception);
GW_DECLARE_EXCEPTION(EArgumentException, Exception);
GW_DECLARE_EXCEPTION(EArgumentOutOfRangeException, EArgumentException);

// Raises EAbort: ends the current operation without a message to the user.
[[noreturn]] void Abort();
