{ Golden vectors for the currency editor's number reading: the thousand
  separator removed, the text read by TextToFloat as an extended value, then
  accepted only when 0 or of a magnitude within 5.0e-324..1.7e308. Lines:
    read <decimal> <thousand> <quoted text> <1|0> <16 hex digits of the double> }
program currencyedit;

uses SysUtils;

function Bits(D: Double): string;
begin
  Result := IntToHex(PInt64(@D)^, 16);
end;

procedure ReadCase(Dec, Thou: Char; const S: string);
var E: Extended; D: Double; FS: TFormatSettings; T: string; Ok: Boolean;
begin
  FS := DefaultFormatSettings;
  FS.DecimalSeparator := Dec;
  FS.ThousandSeparator := Thou;
  T := StringReplace(S, Thou, '', [rfReplaceAll]);
  E := 0;
  if T = '' then Ok := True
  else Ok := TextToFloat(PChar(T), E, fvExtended, FS) and
    ((E = 0) or ((Abs(E) >= 5.0e-324) and (Abs(E) <= 1.7e308)));
  if Ok then D := E else D := 0;
  WriteLn('read ', Dec, ' ', Thou, ' "', S, '" ', Ord(Ok), ' ', Bits(D));
end;

const
  Texts: array[0..16] of string = ('0', '5e-324', '4e-324', '1.7e308', '1.8e308', '-1.7e308',
    '-1.8e308', '1,234.56', '1.234,56', '12.5', '12,5', '', '-0', '1e', 'x', '2.5e-3',
    '1 000');
var I: Integer;
begin
  for I := Low(Texts) to High(Texts) do ReadCase('.', ',', Texts[I]);
  for I := Low(Texts) to High(Texts) do ReadCase(',', '.', Texts[I]);
end.
