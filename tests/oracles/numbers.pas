{ Golden vectors for numbers, BCD, time stamps and calendar arithmetic.
  Each line: a tag, then space-separated fields. Doubles are printed as the
  16 hex digits of their bits, extended values as their 10 bytes, BCD values
  as their 34 bytes. Free Pascal's behaviour is followed except where marked
  "differs" below; the test keeps those cases out of the comparison. }
program numbers;

uses SysUtils, DateUtils, FmtBCD, Math;

function Bits(D: Double): string;
begin
  Result := IntToHex(PInt64(@D)^, 16);
end;

function Bytes(const P; Count: Integer): string;
var I: Integer; B: PByte;
begin
  Result := '';
  B := PByte(@P);
  for I := 0 to Count - 1 do Result := Result + IntToHex(B[I], 2);
end;

procedure RoundCase(D: Double);
begin
  WriteLn('round ', Bits(D), ' ', Round(D), ' ', Trunc(D));
end;

procedure CurrencyCase(D: Double);
var C: Currency; Back: Double;
begin
  C := D;
  Back := C;
  WriteLn('curr ', Bits(D), ' ', PInt64(@C)^, ' ', Bits(Back));
end;

procedure ExtendedCase(const Name: string; E: Extended);
begin
  WriteLn('ext ', Name, ' ', Bytes(E, 10));
end;

procedure BcdTextCase(const S: string);
var B: TBcd;
begin
  B := StrToBcd(S);
  WriteLn('strtobcd ', S, ' ', Bytes(B, SizeOf(B)), ' ', BcdToStr(B));
end;

procedure CurrToBcdCase(Scaled: Int64);
var C: Currency; B: TBcd; Back: Currency;
begin
  PInt64(@C)^ := Scaled;
  CurrToBCD(C, B);
  BCDToCurr(B, Back);
  WriteLn('currtobcd ', Scaled, ' ', Bytes(B, SizeOf(B)), ' ', BcdToStr(B), ' ', PInt64(@Back)^);
end;

procedure BcdToCurrCase(const S: string);
var C: Currency;
begin
  try
    if BCDToCurr(StrToBcd(S), C) then
      WriteLn('bcdtocurr ', S, ' ', PInt64(@C)^)
    else
      WriteLn('bcdtocurr ', S, ' overflow');
  except
    on E: Exception do WriteLn('bcdtocurr ', S, ' raises');
  end;
end;

{ Marks the next vector as one where Free Pascal is wrong: the test checks
  the library's own value for it instead. }
procedure Differs(const Why: string);
begin
  WriteLn('differs ', Why);
end;

procedure BcdCompareCase(const A, B: string);
begin
  WriteLn('bcdcompare ', A, ' ', B, ' ', BcdCompare(StrToBcd(A), StrToBcd(B)));
end;

procedure TimeStampCase(D: Double);
var T: TTimeStamp; H, M, S, MS: Word;
begin
  T := DateTimeToTimeStamp(D);
  DecodeTime(D, H, M, S, MS);
  WriteLn('timestamp ', Bits(D), ' ', T.Time, ' ', T.Date, ' ', Bits(TimeStampToDateTime(T)), ' ',
    Round(TimeStampToMSecs(T)), ' ', H, ' ', M, ' ', S, ' ', MS);
end;

procedure MSecsCase(MSecs: Int64);
var T: TTimeStamp;
begin
  T := MSecsToTimeStamp(MSecs);
  WriteLn('msecs ', MSecs, ' ', T.Time, ' ', T.Date);
end;

procedure DateCase(Y, M, D: Word);
var V: TDateTime; Y2, M2, D2: Word;
begin
  V := EncodeDate(Y, M, D);
  DecodeDate(V, Y2, M2, D2);
  WriteLn('date ', Y, ' ', M, ' ', D, ' ', Round(V), ' ', DayOfWeek(V), ' ', Ord(IsLeapYear(Y)), ' ',
    DaysInAMonth(Y, M), ' ', Y2, ' ', M2, ' ', D2);
end;

procedure TimeCase(H, M, S, MS: Word);
begin
  WriteLn('time ', H, ' ', M, ' ', S, ' ', MS, ' ', Bits(EncodeTime(H, M, S, MS)));
end;

procedure IncMonthCase(Y, M, D: Word; N: Integer);
var V: TDateTime; Y2, M2, D2: Word;
begin
  V := EncodeDate(Y, M, D);
  V := IncMonth(V, N);
  DecodeDate(V, Y2, M2, D2);
  WriteLn('incmonth ', Y, ' ', M, ' ', D, ' ', N, ' ', Y2, ' ', M2, ' ', D2);
end;

var
  I: Integer;
  Y, M: Word;
  E: Extended;
begin
  DecimalSeparator := '.';

  { Round: halves to even; Trunc toward zero. }
  RoundCase(0.5); RoundCase(1.5); RoundCase(2.5); RoundCase(3.5);
  RoundCase(-0.5); RoundCase(-1.5); RoundCase(-2.5); RoundCase(-3.5);
  RoundCase(0.49999999999999994); RoundCase(2.5000000000000004); RoundCase(-2.4999999999999996);
  RoundCase(1.7); RoundCase(-1.7); RoundCase(0); RoundCase(123456789.5); RoundCase(123456790.5);
  RoundCase(4503599627370495.5); RoundCase(-4503599627370495.5); RoundCase(9007199254740993.0);
  RoundCase(1e18); RoundCase(-9.2e18);

  { Currency from and to double: the scaled value rounds halves to even. }
  CurrencyCase(0); CurrencyCase(1); CurrencyCase(-1); CurrencyCase(1.5); CurrencyCase(0.1);
  CurrencyCase(0.00005); CurrencyCase(0.00015); CurrencyCase(0.00025); CurrencyCase(-0.00005);
  CurrencyCase(-0.00015); CurrencyCase(1.23455); CurrencyCase(1.23465); CurrencyCase(2.675);
  CurrencyCase(12345.6789); CurrencyCase(-98765.4321); CurrencyCase(1e-5); CurrencyCase(3e-5);
  CurrencyCase(922337203685477.0); CurrencyCase(-922337203685477.0); CurrencyCase(1/3);
  CurrencyCase(2/3); CurrencyCase(-2/3); CurrencyCase(0.30000000000000004); CurrencyCase(1e10 + 0.00005);

  { The x87 10-byte layout. }
  ExtendedCase('zero', 0);
  ExtendedCase('one', 1);
  ExtendedCase('minus_one', -1);
  E := 1; E := E / 10; ExtendedCase('tenth', E);
  E := 1; E := E / 3; ExtendedCase('third', E);
  ExtendedCase('pi', Pi);
  ExtendedCase('big', 1e4000);
  ExtendedCase('small', 1e-4000);
  ExtendedCase('max_double', 1.7976931348623157e308);
  ExtendedCase('one_and_half', 1.5);
  ExtendedCase('minus_12345_678', -12345.678);
  ExtendedCase('infinity', Infinity);
  ExtendedCase('minus_infinity', NegInfinity);
  E := 1; for I := 1 to 16444 do E := E / 2; ExtendedCase('smallest_denormal', E);

  { BCD from text: leading zeros and trailing fraction zeros are dropped;
    zero is the empty record. }
  BcdTextCase('0'); BcdTextCase('1'); BcdTextCase('-1'); BcdTextCase('12.34'); BcdTextCase('-12.34');
  BcdTextCase('0.5'); BcdTextCase('-0.05'); BcdTextCase('100'); BcdTextCase('1.500');
  BcdTextCase('007.10'); BcdTextCase('.5'); BcdTextCase('+5'); BcdTextCase('0.000');
  BcdTextCase('922337203685477.5807'); BcdTextCase('-922337203685477.5808');
  BcdTextCase('123456789012345678901234567890.123456789');
  BcdTextCase('1234567890123456789012345678901234567890123456789012345678901234');
  BcdTextCase('0.000000000000000000000000000000000000000000000000000000000000001');
  BcdTextCase('99999999999999999999.99999');

  { Currency to BCD keeps four decimals. }
  CurrToBcdCase(0); CurrToBcdCase(15000); CurrToBcdCase(-12345678); CurrToBcdCase(1);
  CurrToBcdCase(1230000); CurrToBcdCase(9223372036854775807); CurrToBcdCase(-10000);
  Differs('the smallest Currency overflows to -214748.3648');
  CurrToBcdCase(-9223372036854775807 - 1);

  { BCD to Currency rounds the fifth decimal half away from zero. }
  BcdToCurrCase('1.23456'); BcdToCurrCase('1.23455'); BcdToCurrCase('-1.23455');
  BcdToCurrCase('1.23454'); BcdToCurrCase('0.00005');
  Differs('a negative value below the fourth decimal raises an overflow');
  BcdToCurrCase('-0.00004');
 
  BcdToCurrCase('922337203685477.5807'); BcdToCurrCase('-922337203685477.5808');
  BcdToCurrCase('922337203685477.5808'); BcdToCurrCase('99999999999999999999'); BcdToCurrCase('0');

  BcdCompareCase('1.50', '1.5'); BcdCompareCase('-0', '0'); BcdCompareCase('-1', '-2');
  BcdCompareCase('0.1', '0.01'); BcdCompareCase('10', '9.99'); BcdCompareCase('-10', '9.99');
  BcdCompareCase('0', '0.001'); BcdCompareCase('-0.001', '0'); BcdCompareCase('123.456', '123.4561');
  BcdCompareCase('99999999999999999999', '100000000000000000000');

  { Time stamps: milliseconds of the day and days since 0001-01-01 plus one;
    before 1899-12-30 the time part is the absolute fraction. }
  TimeStampCase(0); TimeStampCase(1); TimeStampCase(0.25); TimeStampCase(0.75);
  TimeStampCase(-1.25); TimeStampCase(-0.25); TimeStampCase(-600000.5); TimeStampCase(2);
  TimeStampCase(45000.999988426); TimeStampCase(45000.9999999); TimeStampCase(36526.5);
  TimeStampCase(-693593); TimeStampCase(2958465.999988426); TimeStampCase(12345.678901234);
  TimeStampCase(EncodeDate(2024, 2, 29) + EncodeTime(23, 59, 59, 999));
  TimeStampCase(EncodeDate(1, 1, 1)); TimeStampCase(EncodeDate(9999, 12, 31));
  MSecsCase(0); MSecsCase(86400000); MSecsCase(63842227200000); MSecsCase(63842227200001);
  MSecsCase(86399999);

  { The calendar across the whole range. }
  Y := 1;
  while Y <= 9999 do
  begin
    for M := 1 to 12 do
    begin
      DateCase(Y, M, 1);
      DateCase(Y, M, DaysInAMonth(Y, M));
    end;
    if Y < 100 then Inc(Y, 7) else if Y < 1580 then Inc(Y, 97) else if Y < 1890 then Inc(Y, 13)
    else if Y < 2110 then Inc(Y, 1) else Inc(Y, 301);
  end;
  DateCase(1600, 2, 29); DateCase(1700, 2, 28); DateCase(1899, 12, 30); DateCase(1899, 12, 31);
  DateCase(1900, 1, 1); DateCase(2000, 2, 29); DateCase(9999, 12, 31);

  TimeCase(0, 0, 0, 0); TimeCase(12, 0, 0, 0); TimeCase(23, 59, 59, 999); TimeCase(6, 30, 15, 500);
  TimeCase(0, 0, 0, 1); TimeCase(18, 45, 0, 0);

  IncMonthCase(2024, 1, 31, 1); IncMonthCase(2023, 1, 31, 1); IncMonthCase(2024, 3, 31, -1);
  IncMonthCase(2024, 12, 15, 1); IncMonthCase(2024, 1, 15, -1); IncMonthCase(2024, 1, 15, -13);
  IncMonthCase(2024, 5, 31, 12); IncMonthCase(2024, 2, 29, 12); IncMonthCase(2024, 2, 29, 48);
  IncMonthCase(2000, 10, 31, -8); IncMonthCase(1999, 12, 31, 2); IncMonthCase(2024, 6, 30, -30);
  IncMonthCase(2024, 6, 30, 0); IncMonthCase(1, 1, 1, 11); IncMonthCase(9999, 12, 31, -119987);
  IncMonthCase(2024, 7, 31, -12); IncMonthCase(2024, 7, 31, -24); IncMonthCase(2024, 8, 31, 1);
end.
