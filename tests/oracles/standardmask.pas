program standardmask;
{ Golden vectors for the standard edit mask: Free Pascal's FormatMaskText
  lays a fully filled value over a mask. One case per line, fields separated
  by tabs: mask, value, formatted text. The date separator is '/' and the
  time separator ':'. }

uses SysUtils, MaskUtils;

const
  Tab = #9;

procedure Emit(const Mask, Value: string);
begin
  WriteLn(Mask, Tab, Value, Tab, FormatMaskText(Mask, Value));
end;

begin
  DefaultFormatSettings.DateSeparator := '/';
  DefaultFormatSettings.TimeSeparator := ':';
  Emit('!\(999\)000-0000;1;_', '(555)123-4567');
  Emit('!\(999\)000-0000;0;_', '5551234567');
  Emit('00/00/0000;1;_', '12/05/2024');
  Emit('00/00/0000;0;_', '12052024');
  Emit('!90:00:00;1;_', '12:34:56');
  Emit('>LL<ll', 'aBcD');
  Emit('>LLL<>LLL', 'abcDeF');
  Emit('<LLLL', 'AbCd');
  Emit('00-00;0', '1234');
  Emit('00-00;1', '12-34');
  Emit('AAA-999;1', 'ab1-123');
  Emit('AAA-999;0', 'ab1123');
  Emit('aaa;0', 'x9Z');
  Emit('#99', '-12');
  Emit('#99', '+05');
  Emit('\L0\;', 'L5;');
  Emit('CCC', 'x+?');
  Emit('>CCC', 'ab1');
  Emit('LL\\00', 'ab\12');
  Emit('99.99;1;*', '12.34');
  Emit('0;0', '7');
end.
