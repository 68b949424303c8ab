{ Golden vectors for the Variant: conversions between the base types,
  comparisons and arithmetic. One line per case, fields split by tabs:

    cast  <value> <target type> <result>
    op    <value> <+ - * /> <value> <result>
    cmp   <value> <value> <=> <<> <>> <VarCompareValue> <VarSameValue>

  A value is "Type:text" (or "Empty", "Null"); a result is such a value or
  "!ExceptionClass" (casts also give the message: "!Class:message").
  Comparison answers are 1, 0, or ! for a raised variant error;
  VarCompareValue gives 0 equal, 1 less, 2 greater, 3 not equal.

  Where Free Pascal's run time differs from the platform, the program prints
  the platform's answer and adds a last field "# ..." saying what Free Pascal
  gives. Settings: '.' decimal separator, M/d/yyyy and h:mm:ss AMPM. }
program VariantVectors;

uses
  cwstring, SysUtils, Variants, FmtBcd;

function TypeName(T: TVarType): string;
begin
  case T of
    varEmpty: Result := 'Empty';
    varNull: Result := 'Null';
    varSmallint: Result := 'Smallint';
    varInteger: Result := 'Integer';
    varSingle: Result := 'Single';
    varDouble: Result := 'Double';
    varCurrency: Result := 'Currency';
    varDate: Result := 'Date';
    varOleStr: Result := 'OleStr';
    varBoolean: Result := 'Boolean';
    varShortInt: Result := 'ShortInt';
    varByte: Result := 'Byte';
    varWord: Result := 'Word';
    varLongWord: Result := 'LongWord';
    varInt64: Result := 'Int64';
    varQWord: Result := 'UInt64';
    varString: Result := 'String';
  else
    if T = VarFMTBcd then
      Result := 'FMTBcd'
    else
      Result := '$' + IntToHex(T, 4);
  end;
end;

{ The names the platform's messages use. }
function MessageName(T: TVarType): string;
begin
  if T = VarFMTBcd then
    Result := 'FMTBcdVariantType'
  else
    Result := TypeName(T);
end;

function TypeOf(const Name: string): TVarType;
var
  T: TVarType;
begin
  for T := varEmpty to varQWord do
    if TypeName(T) = Name then
      Exit(T);
  if Name = 'String' then
    Exit(varString);
  if Name = 'FMTBcd' then
    Exit(VarFMTBcd);
  raise Exception.Create('unknown type ' + Name);
end;

function Make(const Spec: string): Variant;
var
  P: Integer;
  Name, Text: string;
begin
  P := Pos(':', Spec);
  if P = 0 then
  begin
    Name := Spec;
    Text := '';
  end
  else
  begin
    Name := Copy(Spec, 1, P - 1);
    Text := Copy(Spec, P + 1, MaxInt);
  end;
  Result := Unassigned;
  case TypeOf(Name) of
    varEmpty: Result := Unassigned;
    varNull: Result := Null;
    varSmallint: begin TVarData(Result).VType := varSmallint; TVarData(Result).VSmallInt := StrToInt(Text); end;
    varInteger: begin TVarData(Result).VType := varInteger; TVarData(Result).VInteger := StrToInt(Text); end;
    varSingle: begin TVarData(Result).VType := varSingle; TVarData(Result).VSingle := StrToFloat(Text); end;
    varDouble: begin TVarData(Result).VType := varDouble; TVarData(Result).VDouble := StrToFloat(Text); end;
    varCurrency: begin TVarData(Result).VType := varCurrency; TVarData(Result).VCurrency := StrToCurr(Text); end;
    varDate: begin TVarData(Result).VType := varDate; TVarData(Result).VDate := StrToFloat(Text); end;
    varOleStr: Result := WideString(Text);
    varBoolean: Result := Text = 'True';
    varShortInt: begin TVarData(Result).VType := varShortInt; TVarData(Result).VShortInt := StrToInt(Text); end;
    varByte: begin TVarData(Result).VType := varByte; TVarData(Result).VByte := StrToInt(Text); end;
    varWord: begin TVarData(Result).VType := varWord; TVarData(Result).VWord := StrToInt(Text); end;
    varLongWord: begin TVarData(Result).VType := varLongWord; TVarData(Result).VLongWord := StrToInt64(Text); end;
    varInt64: begin TVarData(Result).VType := varInt64; TVarData(Result).VInt64 := StrToInt64(Text); end;
    varQWord: begin TVarData(Result).VType := varQWord; TVarData(Result).VQWord := StrToQWord(Text); end;
    varString: Result := AnsiString(Text);
  else
    Result := VarFMTBcdCreate(StrToBcd(Text));
  end;
end;

function FloatText(X: Double): string;
begin
  Result := FloatToStrF(X, ffGeneral, 17, 0);
end;

function Show(const V: Variant): string;
var
  T: TVarType;
  D: TVarData;
begin
  T := VarType(V);
  D := TVarData(V);
  case T of
    varEmpty, varNull: Exit(TypeName(T));
    varSmallint: Result := IntToStr(D.VSmallInt);
    varInteger: Result := IntToStr(D.VInteger);
    varSingle: Result := FloatText(D.VSingle);
    varDouble: Result := FloatText(D.VDouble);
    varDate: Result := FloatText(D.VDate);
    varCurrency: Result := CurrToStr(D.VCurrency);
    varBoolean: Result := BoolToStr(D.VBoolean, True);
    varShortInt: Result := IntToStr(D.VShortInt);
    varByte: Result := IntToStr(D.VByte);
    varWord: Result := IntToStr(D.VWord);
    varLongWord: Result := IntToStr(D.VLongWord);
    varInt64: Result := IntToStr(D.VInt64);
    varQWord: Result := IntToStr(D.VQWord);
  else
    Result := VarToStr(V);
  end;
  Result := TypeName(T) + ':' + Result;
end;

function IsIntegerType(T: TVarType): Boolean;
begin
  Result := (T = varSmallint) or (T = varInteger) or ((T >= varShortInt) and (T <= varQWord));
end;

function IsFloatType(T: TVarType): Boolean;
begin
  Result := (T = varSingle) or (T = varDouble);
end;

function IsRealType(T: TVarType): Boolean;
begin
  Result := IsFloatType(T) or (T = varDate);
end;

function IsNumberType(T: TVarType): Boolean;
begin
  Result := IsIntegerType(T) or IsRealType(T) or (T = varCurrency) or (T = varBoolean) or
    (T = VarFMTBcd);
end;

function IsTextType(T: TVarType): Boolean;
begin
  Result := (T = varString) or (T = varOleStr);
end;

{ The exact value of a number variant (64-bit integers included). }
function ExtendedOf(const V: Variant): Extended;
begin
  case VarType(V) of
    varInt64: Result := TVarData(V).VInt64;
    varQWord: Result := TVarData(V).VQWord;
    varBoolean: if TVarData(V).VBoolean then Result := -1 else Result := 0;
    varCurrency: Result := TVarData(V).VCurrency;
    varDate: Result := TVarData(V).VDate;
  else
    if VarType(V) = VarFMTBcd then
      Result := BcdToDouble(VarToBcd(V))
    else
    Result := VarAsType(V, varDouble);
  end;
end;

{ Integer targets: the platform raises on values outside the target's range;
  Free Pascal wraps them. A text with a fraction converts by truncation on the
  platform; Free Pascal refuses it. Answers True with the platform's result. }
function PlatformIntegerCast(const V: Variant; Target: TVarType; out Answer, Note: string): Boolean;
const
  Lows: array [varShortInt..varQWord] of Extended = (-128, 0, 0, 0, -9223372036854775808.0, 0);
  Highs: array [varShortInt..varQWord] of Extended = (127, 255, 65535, 4294967295.0, 9223372036854775807.0, 18446744073709551615.0);
var
  T: TVarType;
  X, Lo, Hi: Extended;
  I: Int64;
  Q: QWord;
  FPCAnswer: string;
begin
  Result := False;
  T := VarType(V);
  if not IsIntegerType(Target) then
    Exit;
  if T = varBoolean then
    Exit;
  if IsTextType(T) then
  begin
    if TryStrToInt64(VarToStr(V), I) then
      X := I
    else if TryStrToQWord(VarToStr(V), Q) then
      X := Q
    else if TryStrToFloat(VarToStr(V), X) then
      X := Int(X)
    else
      Exit;
  end
  else if IsIntegerType(T) or IsRealType(T) or (T = varCurrency) or (T = VarFMTBcd) then
  begin
    if T = varQWord then
      X := TVarData(V).VQWord
    else if T = varInt64 then
      X := TVarData(V).VInt64
    else if T = VarFMTBcd then
      X := BcdToDouble(VarToBcd(V))
    else
      X := VarAsType(V, varDouble);
    if not IsIntegerType(T) then
      X := Round(X);
  end
  else
    Exit;
  case Target of
    varSmallint: begin Lo := -32768; Hi := 32767; end;
    varInteger: begin Lo := -2147483648.0; Hi := 2147483647; end;
  else
    Lo := Lows[Target];
    Hi := Highs[Target];
  end;
  try
    FPCAnswer := Show(VarAsType(V, Target));
  except
    on E: Exception do FPCAnswer := '!' + E.ClassName;
  end;
  if (X < Lo) or (X > Hi) then
    Answer := '!EVariantOverflowError:Overflow while converting variant of type (' +
      MessageName(T) + ') into type (' + MessageName(Target) + ')'
  else if X > 9223372036854775807.0 then
    Answer := TypeName(Target) + ':' + VarToStr(V)
  else
    Answer := TypeName(Target) + ':' + IntToStr(Trunc(X));
  Result := Answer <> FPCAnswer;
  if Result then
    Note := #9'# Free Pascal: ' + FPCAnswer;
end;

procedure Cast(const Spec, TargetName: string);
var
  V, R: Variant;
  Target: TVarType;
  Answer, Note: string;
begin
  V := Make(Spec);
  Target := TypeOf(TargetName);
  Note := '';
  if (Target = varCurrency) and (IsIntegerType(VarType(V)) or IsRealType(VarType(V))) and
    ((ExtendedOf(V) > 922337203685477.5807) or (ExtendedOf(V) < -922337203685477.5808)) then
  begin
    { Free Pascal raises an invalid floating point operation. }
    Answer := '!EVariantOverflowError:Overflow while converting variant of type (' +
      MessageName(VarType(V)) + ') into type (' + MessageName(Target) + ')';
    Note := #9'# Free Pascal: !EInvalidOp';
  end
  else if not PlatformIntegerCast(V, Target, Answer, Note) then
    try
      R := VarAsType(V, Target);
      Answer := Show(R);
      if VarType(R) = varSingle then
        Answer := TypeName(varSingle) + ':' + FloatText(TVarData(R).VSingle);
      if IsTextType(Target) and (VarType(V) = varSingle) then
      begin
        { A single shows seven significant digits on the platform. }
        if Answer <> TypeName(Target) + ':' + FloatToStrF(TVarData(V).VSingle, ffGeneral, 7, 0) then
          Note := #9'# Free Pascal: ' + Answer;
        Answer := TypeName(Target) + ':' + FloatToStrF(TVarData(V).VSingle, ffGeneral, 7, 0);
      end;
    except
      on E: Exception do
        Answer := '!EVariantTypeCastError:Could not convert variant of type (' +
          MessageName(VarType(V)) + ') into type (' + MessageName(Target) + ')';
    end;
  WriteLn('cast'#9, Spec, #9, TargetName, #9, Answer, Note);
end;

function ErrorName(E: Exception): string;
begin
  if E is EVariantError then
    Result := 'EVariantTypeCastError'
  else
    Result := E.ClassName;
end;

function Apply(const A, B: Variant; Op: Char): Variant;
begin
  case Op of
    '+': Result := A + B;
    '-': Result := A - B;
    '*': Result := A * B;
  else
    Result := A / B;
  end;
end;

function ApplyExtended(A, B: Extended; Op: Char): Extended;
begin
  case Op of
    '+': Result := A + B;
    '-': Result := A - B;
    '*': Result := A * B;
  else
    Result := A / B;
  end;
end;

function Answer(const A, B: Variant; Op: Char): string;
begin
  try
    Result := Show(Apply(A, B, Op));
  except
    on E: Exception do Result := '!' + ErrorName(E);
  end;
end;

procedure Operation(const SpecA, SpecB: string; Op: Char);
var
  A, B, X, Y: Variant;
  TA, TB: TVarType;
  Result, FPCResult: string;
  Q: Extended;
  DA, DB: Double;
begin
  A := Make(SpecA);
  B := Make(SpecB);
  TA := VarType(A);
  TB := VarType(B);
  if ((TA = varEmpty) or (TB = varEmpty)) and (Op = '/') then
  begin
    { Empty takes part in no arithmetic (as with + - *); Free Pascal stops with
      a run-time error here. }
    WriteLn('op'#9, SpecA, #9, Op, #9, SpecB, #9'Empty'#9'# Free Pascal: run-time error 200');
    Exit;
  end;
  if ((TA = varDate) and IsTextType(TB)) or ((TB = varDate) and IsTextType(TA)) then
    Exit; { Free Pascal reads a text next to a date as a day of the current month }
  FPCResult := Answer(A, B, Op);
  Result := FPCResult;
  if (TA = varCurrency) <> (TB = varCurrency) then
  begin
    X := A;
    Y := B;
    if (TA = VarFMTBcd) or (TB = VarFMTBcd) then
    begin
      { Free Pascal reads the currency's scaled integer as the value. }
      if TA = varCurrency then X := VarFMTBcdCreate(CurrToBCD(TVarData(A).VCurrency));
      if TB = varCurrency then Y := VarFMTBcdCreate(CurrToBCD(TVarData(B).VCurrency));
      Result := Answer(X, Y, Op);
    end;
  end;
  if ((TA = varCurrency) or (TB = varCurrency)) and (FPCResult = '!EInvalidOp') then
    if (Op = '/') and (TA <> varCurrency) then
    begin
      { Dividing by a currency gives a double: nothing to overflow. }
      DA := ExtendedOf(A);
      DB := ExtendedOf(B);
      Result := 'Double:' + FloatText(DA / DB);
    end
    else
      { Free Pascal raises an invalid floating point operation. }
      Result := '!EVariantOverflowError';
  if (Op = '/') and IsIntegerType(TA) and IsIntegerType(TB) and (TVarData(VarAsType(B, varInt64)).VInt64 = 0)
    and (TVarData(VarAsType(A, varInt64)).VInt64 <> 0) then
    Result := '!EZeroDivide';
  if (TA = varQWord) or (TB = varQWord) then
    if (Op in ['+', '-', '*']) and (IsIntegerType(TA) and IsIntegerType(TB)) then
    begin
      { Free Pascal wraps 64-bit results; the platform widens them to a
        UInt64 and then to a double. }
      Q := ApplyExtended(ExtendedOf(A), ExtendedOf(B), Op);
      if (Q >= -9223372036854775808.0) and (Q <= 9223372036854775807.0) then
        Result := 'Int64:' + IntToStr(Trunc(Q))
      else if (Q >= 0) and (Q <= 18446744073709551615.0) then
        Result := 'UInt64:' + IntToStr(QWord(Trunc(Q - 9223372036854775808.0)) + QWord(9223372036854775808))
      else
        Result := 'Double:' + FloatText(Q);
    end;
  if Result = FPCResult then
    WriteLn('op'#9, SpecA, #9, Op, #9, SpecB, #9, Result)
  else
    WriteLn('op'#9, SpecA, #9, Op, #9, SpecB, #9, Result, #9'# Free Pascal: ', FPCResult);
end;

function Truth(B: Boolean): string;
begin
  if B then Result := '1' else Result := '0';
end;

procedure Compare(const SpecA, SpecB: string);
var
  A, B: Variant;
  TA, TB: TVarType;
  Eq, Lt, Gt, Rel, Same, Line, Note: string;
  X, Y: Extended;
begin
  A := Make(SpecA);
  B := Make(SpecB);
  TA := VarType(A);
  TB := VarType(B);
  try Eq := Truth(A = B); except on E: Exception do Eq := '!'; end;
  try Lt := Truth(A < B); except on E: Exception do Lt := '!'; end;
  try Gt := Truth(A > B); except on E: Exception do Gt := '!'; end;
  try Rel := IntToStr(Ord(VarCompareValue(A, B))); except on E: Exception do Rel := '!'; end;
  try Same := Truth(VarSameValue(A, B)); except on E: Exception do Same := '!'; end;
  Line := Eq + #9 + Lt + #9 + Gt + #9 + Rel + #9 + Same;
  Note := '';
  if (((TA = varDate) and IsTextType(TB)) or ((TB = varDate) and IsTextType(TA))) and
    (Pos('/', SpecA + SpecB) = 0) then
    Exit; { Free Pascal reads a number text next to a date as a day of the current month }
  if ((TA = varCurrency) and (IsIntegerType(TB) or (TB = varBoolean) or (TB = VarFMTBcd))) or
     ((TB = varCurrency) and (IsIntegerType(TA) or (TA = varBoolean) or (TA = VarFMTBcd))) or
     ((TA = varBoolean) and IsIntegerType(TB)) or ((TB = varBoolean) and IsIntegerType(TA)) or
     (((TA = varQWord) or (TB = varQWord)) and (IsNumberType(TA) and IsNumberType(TB))) then
  begin
    { Free Pascal compares a currency with an integer or a BCD by its scaled
      value, a UInt64 with a signed number as if both were signed, and an
      integer with a Boolean as a Boolean when the integer comes first; the
      platform compares the values, True being -1. }
    X := ExtendedOf(A);
    Y := ExtendedOf(B);
    Note := #9'# Free Pascal: ' + Line;
    if X = Y then Line := '1'#9'0'#9'0'#9'0'#9'1'
    else if X < Y then Line := '0'#9'1'#9'0'#9'1'#9'0'
    else Line := '0'#9'0'#9'1'#9'2'#9'0';
    if Note = #9'# Free Pascal: ' + Line then Note := '';
  end;
  WriteLn('cmp'#9, SpecA, #9, SpecB, #9, Line, Note);
end;

const
  CastValues: array [0..33] of string = ('Empty', 'Null', 'Smallint:-3', 'Integer:5',
    'Integer:-7', 'Integer:100000', 'Single:0.25', 'Single:0.1', 'Double:1.5', 'Double:2.5',
    'Double:-0.5', 'Double:10000000000', 'Currency:1.5', 'Currency:-12.3456', 'Date:37623.5',
    'Boolean:True', 'Boolean:False', 'ShortInt:-128', 'Byte:200', 'Word:60000',
    'LongWord:4000000000', 'Int64:12345678901', 'Int64:-5', 'UInt64:18446744073709551615',
    'String:1.5', 'String:42', 'String:-7.9', 'String:abc', 'String:True', 'String:',
    'String:1/2/2003', 'String:$1F', 'OleStr:-12', 'FMTBcd:12.5');
  CastTargets: array [0..14] of string = ('Smallint', 'Integer', 'Single', 'Double', 'Currency',
    'Date', 'OleStr', 'Boolean', 'ShortInt', 'Byte', 'Word', 'LongWord', 'Int64', 'UInt64',
    'String');
  { Booleans and FMTBcd values are left out: Free Pascal's arithmetic on them
    depends on the order and width of the operands. }
  OpValues: array [0..15] of string = ('Empty', 'Null', 'Integer:5', 'Smallint:-3', 'Byte:200',
    'Integer:2147483647', 'Int64:9223372036854775807', 'Int64:-5', 'UInt64:10', 'Double:1.5',
    'Single:0.25', 'Currency:1.5', 'Date:37623.5', 'String:2', 'String:abc', 'OleStr:3');
  Ops: array [0..3] of Char = ('+', '-', '*', '/');
  CmpValues: array [0..24] of string = ('Empty', 'Null', 'Integer:1', 'Integer:2', 'Integer:-1',
    'Int64:1', 'Smallint:2', 'Double:1.5', 'Currency:1.5', 'Currency:2', 'Boolean:True',
    'Boolean:False', 'String:1', 'String:1.5', 'String:abc', 'String:ABC', 'String:True',
    'String:10', 'String:9', 'OleStr:abc', 'Date:37623', 'String:1/2/2003', 'FMTBcd:1.5',
    'UInt64:18446744073709551615', 'Int64:-1');

var
  I, J, K: Integer;
begin
  FormatSettings.DecimalSeparator := '.';
  FormatSettings.ThousandSeparator := ',';
  FormatSettings.DateSeparator := '/';
  FormatSettings.TimeSeparator := ':';
  FormatSettings.ShortDateFormat := 'M/d/yyyy';
  FormatSettings.LongTimeFormat := 'h:mm:ss AMPM';
  FormatSettings.TimeAMString := 'AM';
  FormatSettings.TimePMString := 'PM';
  FormatSettings.CurrencyString := '$';
  for I := Low(CastValues) to High(CastValues) do
    for J := Low(CastTargets) to High(CastTargets) do
      Cast(CastValues[I], CastTargets[J]);
  for I := Low(OpValues) to High(OpValues) do
    for J := Low(OpValues) to High(OpValues) do
      for K := Low(Ops) to High(Ops) do
        Operation(OpValues[I], OpValues[J], Ops[K]);
  for I := Low(CmpValues) to High(CmpValues) do
    for J := Low(CmpValues) to High(CmpValues) do
      Compare(CmpValues[I], CmpValues[J]);
end.
