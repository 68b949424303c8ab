{ Golden vectors for the spin editor's number rules: the integer step
  rounding (Round, halves to even) and the text a spin editor reads
  (TryStrToInt64; TryStrToFloat with an explicit decimal separator, then
  held within plus or minus 1.7e308). Lines:
    round <step text> <rounded>
    int <quoted text> <1|0> <value>
    float <separator> <quoted text> <1|0> <16 hex digits of the double> }
program spinedit;

uses SysUtils;

function Bits(D: Double): string;
begin
  Result := IntToHex(PInt64(@D)^, 16);
end;

procedure RoundCase(const S: string);
var D: Double; FS: TFormatSettings;
begin
  FS := DefaultFormatSettings;
  FS.DecimalSeparator := '.';
  D := StrToFloat(S, FS);
  WriteLn('round ', S, ' ', Round(D));
end;

procedure IntCase(const S: string);
var V: Int64;
begin
  V := 0;
  if TryStrToInt64(S, V) then WriteLn('int "', S, '" 1 ', V)
  else WriteLn('int "', S, '" 0 0');
end;

procedure FloatCase(Sep: Char; const S: string);
var D: Double; FS: TFormatSettings; Ok: Boolean;
begin
  FS := DefaultFormatSettings;
  FS.DecimalSeparator := Sep;
  FS.ThousandSeparator := #0;
  D := 0;
  Ok := TryStrToFloat(S, D, FS) and (Abs(D) <= 1.7e308);
  if not Ok then D := 0;
  WriteLn('float ', Sep, ' "', S, '" ', Ord(Ok), ' ', Bits(D));
end;

const
  Steps: array[0..11] of string = ('0.5', '1.5', '2.5', '3.5', '-0.5', '-1.5', '-2.5',
    '0.49999999999999994', '1', '10', '1000000.5', '4503599627370495.5');
  Ints: array[0..17] of string = ('0', '123', '-45', '+7', '00012', '9223372036854775807',
    '-9223372036854775808', '9223372036854775808', '-9223372036854775809', '1e3', '1.5',
    '1,000', '', '-', '12a', '--1', '+-1', '99999999999999999999');
  Floats: array[0..18] of string = ('1.5', '1,5', '-2.25', '1e3', '1E-3', '+.5e1', '1.',
    '.5', '1.7e308', '-1.7e308', '1.8e308', '-1.8e308', '5e-324', '0', '', 'abc',
    '1.2.3', '1,000.5', '2e');
var I: Integer;
begin
  for I := Low(Steps) to High(Steps) do RoundCase(Steps[I]);
  for I := Low(Ints) to High(Ints) do IntCase(Ints[I]);
  for I := Low(Floats) to High(Floats) do FloatCase('.', Floats[I]);
  for I := Low(Floats) to High(Floats) do FloatCase(',', Floats[I]);
end.
