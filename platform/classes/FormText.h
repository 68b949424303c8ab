#pragma once
// Form descriptions in the platform's text syntax:
//
//   object Form1: TForm1
//     Caption = 'Main'#13#10'form'
//     Font.Height = -11
//     Options = [opA, opB]
//     Columns = <
//       item
//         Width = 10
//       end>
//     Data = {0A0B0C}
//     OnClick = Form1Click
//     object Button1: TButton
//     end
//   end
//
// A text description is turned into the binary component stream (keeping the
// line of every value) and read with TReader, so both forms load the same way.

#include <utility>
#include <vector>

#include "platform/rtl/Types.h"

class TStream;
class TComponent;

// Fills Root (or a new instance of the description's class when Root is
// nullptr) from a text description; see TReader::ReadRootComponent for
// loading, references, events and errors. Syntax errors raise EReadError
// "Syntax error: ... (line %d)".
TComponent* ReadComponentFromText(const String& Text, TComponent* Root);
TComponent* ReadComponentFromTextStream(TStream& Stream, TComponent* Root);
// Reads the text description stored as resource ResName (Resources.h) into
// Instance; EResNotFound when there is no such resource.
TComponent* ReadComponentRes(const String& ResName, TComponent* Instance);

// The text description of Root and what it owns; properties at their default
// or not stored are left out.
String WriteComponentToText(TComponent* Root);

// Converts between the two forms; the binary one starts with the signature.
void ObjectTextToBinary(TStream& Input, TStream& Output);
void ObjectBinaryToText(TStream& Input, TStream& Output);
// Text to binary, also giving the source line of each value's position in
// Output (ascending positions), for read-error messages.
void ObjectTextToBinary(TStream& Input, TStream& Output,
                        std::vector<std::pair<Int64, Integer>>* LineMap);
