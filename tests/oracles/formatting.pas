program formatting;
{ Golden vectors for number, currency and date formatting and parsing, under
  two fixed format settings: "us" (M/d/yyyy, '.' decimal, ',' thousands) and
  "ru" (dd.MM.yyyy, ',' decimal, ' ' thousands).

  One case per line, fields separated by tabs:
    kind  settings  arguments...  result  [note]
  Doubles travel as the hex of their IEEE bits; currencies as their value
  times 10,000; a refused input gives the result "!". Where Free Pascal
  differs from the documented behaviour of the platform we follow, the line
  holds the platform's result and a note saying what Free Pascal gives. }

uses SysUtils, DateUtils, Math;

const
  Tab = #9;

type
  TDeviation = record
    Key, Platform: string;
    Reason: Integer;
  end;

const
  Reasons: array[0..15] of string = (
    'a value that rounds to zero shows no minus sign, as FloatToStrF shows it',
    'a # placeholder with no digit shows nothing, also when the value rounds to zero',
    'an empty negative section means the positive one, with a minus sign',
    'currency digits are exact; Free Pascal goes through floating point',
    'the fixed formats round the 18 significant digits of the value, as FormatFloat does (1.005 is 1.00499999999999989)',
    'an unsigned 64-bit argument prints unsigned',
    'the precision counts characters and never splits one',
    'the default precision of %e is 15 digits',
    '%g writes at least three exponent digits, as %e does',
    'the default precision of %g is 15 digits',
    'an unknown or missing conversion character is a format error',
    'only an am/pm specifier after the hour selects the 12-hour clock',
    'm after h means minutes when only text or quotes lie between',
    'a number needs a digit, an exponent needs digits; no other words are numbers',
    'after a date, an hour with an AM/PM marker is a time as it is alone',
    'a decimal value beyond the Integer range is refused');

  { Key: the line without its result. }
  Deviations: array[0..165] of TDeviation = (
    (Key: 'FormatFloat'#9'us'#9'0'#9'BF70624DD2F1A9FC'; Platform: '0'; Reason: 0),
    (Key: 'FormatFloat'#9'us'#9'0.00'#9'BF70624DD2F1A9FC'; Platform: '0.00'; Reason: 0),
    (Key: 'FormatFloat'#9'us'#9'#.##'#9'3F5437C5692B3CC5'; Platform: ''; Reason: 1),
    (Key: 'FormatFloat'#9'us'#9'#.##'#9'3EE4F8B588E368F1'; Platform: ''; Reason: 1),
    (Key: 'FormatFloat'#9'us'#9'#.##'#9'3E8421F5F40D8376'; Platform: ''; Reason: 1),
    (Key: 'FormatFloat'#9'us'#9'#.##'#9'BF70624DD2F1A9FC'; Platform: ''; Reason: 1),
    (Key: 'FormatFloat'#9'us'#9'#.##'#9'0000000000000001'; Platform: ''; Reason: 1),
    (Key: 'FormatFloat'#9'us'#9'#,##0.00'#9'BF70624DD2F1A9FC'; Platform: '0.00'; Reason: 0),
    (Key: 'FormatFloat'#9'us'#9'#,##0'#9'BF70624DD2F1A9FC'; Platform: '0'; Reason: 0),
    (Key: 'FormatFloat'#9'us'#9'0.###'#9'3EE4F8B588E368F1'; Platform: '0'; Reason: 1),
    (Key: 'FormatFloat'#9'us'#9'0.###'#9'3E8421F5F40D8376'; Platform: '0'; Reason: 1),
    (Key: 'FormatFloat'#9'us'#9'0.###'#9'0000000000000001'; Platform: '0'; Reason: 1),
    (Key: 'FormatFloat'#9'us'#9'000.0'#9'BF70624DD2F1A9FC'; Platform: '000.0'; Reason: 0),
    (Key: 'FormatFloat'#9'us'#9'#'#9'BF70624DD2F1A9FC'; Platform: ''; Reason: 0),
    (Key: 'FormatFloat'#9'us'#9'0-00'#9'BF70624DD2F1A9FC'; Platform: '0-00'; Reason: 0),
    (Key: 'FormatFloat'#9'us'#9'##0.0E+0'#9'0000000000000000'; Platform: '0.0E+0'; Reason: 1),
    (Key: 'FormatFloat'#9'us'#9'#E-0'#9'0000000000000000'; Platform: 'E0'; Reason: 1),
    (Key: 'FormatFloat'#9'us'#9'0.00;;"nil"'#9'BFF0000000000000'; Platform: '-1.00'; Reason: 2),
    (Key: 'FormatFloat'#9'us'#9'0.00;;"nil"'#9'BFE0000000000000'; Platform: '-0.50'; Reason: 2),
    (Key: 'FormatFloat'#9'us'#9'0.00;;"nil"'#9'C0934A456D5CFAAD'; Platform: '-1234.57'; Reason: 2),
    (Key: 'FormatFloat'#9'us'#9'0.00;;"nil"'#9'BF70624DD2F1A9FC'; Platform: '0.00'; Reason: 2),
    (Key: 'FormatFloat'#9'us'#9'"$"#,##0.00'#9'BF70624DD2F1A9FC'; Platform: '$0.00'; Reason: 0),
    (Key: 'FormatFloat'#9'us'#9'''pre''0.0'' post'''#9'BF70624DD2F1A9FC'; Platform: 'pre0.0 post'; Reason: 0),
    (Key: 'FormatFloat'#9'us'#9'#,0000000'#9'BF70624DD2F1A9FC'; Platform: '0,000,000'; Reason: 0),
    (Key: 'FormatFloat'#9'us'#9'0.0##'#9'3EE4F8B588E368F1'; Platform: '0.0'; Reason: 1),
    (Key: 'FormatFloat'#9'us'#9'0.0##'#9'3E8421F5F40D8376'; Platform: '0.0'; Reason: 1),
    (Key: 'FormatFloat'#9'us'#9'0.0##'#9'0000000000000001'; Platform: '0.0'; Reason: 1),
    (Key: 'FormatFloat'#9'us'#9'.00'#9'BF70624DD2F1A9FC'; Platform: '.00'; Reason: 0),
    (Key: 'FormatFloat'#9'us'#9'x#y'#9'BF70624DD2F1A9FC'; Platform: 'xy'; Reason: 0),
    (Key: 'FormatFloat'#9'us'#9',0.00'#9'BF70624DD2F1A9FC'; Platform: '0.00'; Reason: 0),
    (Key: 'FormatFloat'#9'us'#9'#,##0.00 "р."'#9'BF70624DD2F1A9FC'; Platform: '0.00 р.'; Reason: 0),
    (Key: 'FormatFloat'#9'us'#9'0.00;'#9'BFF0000000000000'; Platform: '-1.00'; Reason: 2),
    (Key: 'FormatFloat'#9'us'#9'0.00;'#9'BFE0000000000000'; Platform: '-0.50'; Reason: 2),
    (Key: 'FormatFloat'#9'us'#9'0.00;'#9'C0934A456D5CFAAD'; Platform: '-1234.57'; Reason: 2),
    (Key: 'FormatFloat'#9'us'#9'0.00;'#9'BF70624DD2F1A9FC'; Platform: '0.00'; Reason: 2),
    (Key: 'FormatFloat'#9'ru'#9'0'#9'BF70624DD2F1A9FC'; Platform: '0'; Reason: 0),
    (Key: 'FormatFloat'#9'ru'#9'0.00'#9'BF70624DD2F1A9FC'; Platform: '0,00'; Reason: 0),
    (Key: 'FormatFloat'#9'ru'#9'#.##'#9'3F5437C5692B3CC5'; Platform: ''; Reason: 1),
    (Key: 'FormatFloat'#9'ru'#9'#.##'#9'3EE4F8B588E368F1'; Platform: ''; Reason: 1),
    (Key: 'FormatFloat'#9'ru'#9'#.##'#9'3E8421F5F40D8376'; Platform: ''; Reason: 1),
    (Key: 'FormatFloat'#9'ru'#9'#.##'#9'BF70624DD2F1A9FC'; Platform: ''; Reason: 1),
    (Key: 'FormatFloat'#9'ru'#9'#.##'#9'0000000000000001'; Platform: ''; Reason: 1),
    (Key: 'FormatFloat'#9'ru'#9'#,##0.00'#9'BF70624DD2F1A9FC'; Platform: '0,00'; Reason: 0),
    (Key: 'FormatFloat'#9'ru'#9'#,##0'#9'BF70624DD2F1A9FC'; Platform: '0'; Reason: 0),
    (Key: 'FormatFloat'#9'ru'#9'0.###'#9'3EE4F8B588E368F1'; Platform: '0'; Reason: 1),
    (Key: 'FormatFloat'#9'ru'#9'0.###'#9'3E8421F5F40D8376'; Platform: '0'; Reason: 1),
    (Key: 'FormatFloat'#9'ru'#9'0.###'#9'0000000000000001'; Platform: '0'; Reason: 1),
    (Key: 'FormatFloat'#9'ru'#9'000.0'#9'BF70624DD2F1A9FC'; Platform: '000,0'; Reason: 0),
    (Key: 'FormatFloat'#9'ru'#9'#'#9'BF70624DD2F1A9FC'; Platform: ''; Reason: 0),
    (Key: 'FormatFloat'#9'ru'#9'0-00'#9'BF70624DD2F1A9FC'; Platform: '0-00'; Reason: 0),
    (Key: 'FormatFloat'#9'ru'#9'##0.0E+0'#9'0000000000000000'; Platform: '0,0E+0'; Reason: 1),
    (Key: 'FormatFloat'#9'ru'#9'#E-0'#9'0000000000000000'; Platform: 'E0'; Reason: 1),
    (Key: 'FormatFloat'#9'ru'#9'0.00;;"nil"'#9'BFF0000000000000'; Platform: '-1,00'; Reason: 2),
    (Key: 'FormatFloat'#9'ru'#9'0.00;;"nil"'#9'BFE0000000000000'; Platform: '-0,50'; Reason: 2),
    (Key: 'FormatFloat'#9'ru'#9'0.00;;"nil"'#9'C0934A456D5CFAAD'; Platform: '-1234,57'; Reason: 2),
    (Key: 'FormatFloat'#9'ru'#9'0.00;;"nil"'#9'BF70624DD2F1A9FC'; Platform: '0,00'; Reason: 2),
    (Key: 'FormatFloat'#9'ru'#9'"$"#,##0.00'#9'BF70624DD2F1A9FC'; Platform: '$0,00'; Reason: 0),
    (Key: 'FormatFloat'#9'ru'#9'''pre''0.0'' post'''#9'BF70624DD2F1A9FC'; Platform: 'pre0,0 post'; Reason: 0),
    (Key: 'FormatFloat'#9'ru'#9'#,0000000'#9'BF70624DD2F1A9FC'; Platform: '0 000 000'; Reason: 0),
    (Key: 'FormatFloat'#9'ru'#9'0.0##'#9'3EE4F8B588E368F1'; Platform: '0,0'; Reason: 1),
    (Key: 'FormatFloat'#9'ru'#9'0.0##'#9'3E8421F5F40D8376'; Platform: '0,0'; Reason: 1),
    (Key: 'FormatFloat'#9'ru'#9'0.0##'#9'0000000000000001'; Platform: '0,0'; Reason: 1),
    (Key: 'FormatFloat'#9'ru'#9'.00'#9'BF70624DD2F1A9FC'; Platform: ',00'; Reason: 0),
    (Key: 'FormatFloat'#9'ru'#9'x#y'#9'BF70624DD2F1A9FC'; Platform: 'xy'; Reason: 0),
    (Key: 'FormatFloat'#9'ru'#9',0.00'#9'BF70624DD2F1A9FC'; Platform: '0,00'; Reason: 0),
    (Key: 'FormatFloat'#9'ru'#9'#,##0.00 "р."'#9'BF70624DD2F1A9FC'; Platform: '0,00 р.'; Reason: 0),
    (Key: 'FormatFloat'#9'ru'#9'0.00;'#9'BFF0000000000000'; Platform: '-1,00'; Reason: 2),
    (Key: 'FormatFloat'#9'ru'#9'0.00;'#9'BFE0000000000000'; Platform: '-0,50'; Reason: 2),
    (Key: 'FormatFloat'#9'ru'#9'0.00;'#9'C0934A456D5CFAAD'; Platform: '-1234,57'; Reason: 2),
    (Key: 'FormatFloat'#9'ru'#9'0.00;'#9'BF70624DD2F1A9FC'; Platform: '0,00'; Reason: 2),
    (Key: 'FormatCurr'#9'us'#9'#.##'#9'5'; Platform: ''; Reason: 1),
    (Key: 'FormatCurr'#9'us'#9'#.##'#9'15'; Platform: ''; Reason: 1),
    (Key: 'FormatCurr'#9'us'#9'0.###'#9'-9223372036854775807'; Platform: '-922337203685477.581'; Reason: 3),
    (Key: 'FormatCurr'#9'us'#9'##0.0E+0'#9'0'; Platform: '0.0E+0'; Reason: 1),
    (Key: 'FormatCurr'#9'us'#9'#E-0'#9'0'; Platform: 'E0'; Reason: 1),
    (Key: 'FormatCurr'#9'us'#9'0.00;;"nil"'#9'-10000'; Platform: '-1.00'; Reason: 2),
    (Key: 'FormatCurr'#9'us'#9'0.00;;"nil"'#9'-12345678'; Platform: '-1234.57'; Reason: 2),
    (Key: 'FormatCurr'#9'us'#9'0.00;;"nil"'#9'-9223372036854775807'; Platform: '-922337203685477.58'; Reason: 2),
    (Key: 'FormatCurr'#9'us'#9'0.0##'#9'-9223372036854775807'; Platform: '-922337203685477.581'; Reason: 3),
    (Key: 'FormatCurr'#9'us'#9'0.00;'#9'-10000'; Platform: '-1.00'; Reason: 2),
    (Key: 'FormatCurr'#9'us'#9'0.00;'#9'-12345678'; Platform: '-1234.57'; Reason: 2),
    (Key: 'FormatCurr'#9'us'#9'0.00;'#9'-9223372036854775807'; Platform: '-922337203685477.58'; Reason: 2),
    (Key: 'FormatCurr'#9'ru'#9'#.##'#9'5'; Platform: ''; Reason: 1),
    (Key: 'FormatCurr'#9'ru'#9'#.##'#9'15'; Platform: ''; Reason: 1),
    (Key: 'FormatCurr'#9'ru'#9'0.###'#9'-9223372036854775807'; Platform: '-922337203685477,581'; Reason: 3),
    (Key: 'FormatCurr'#9'ru'#9'##0.0E+0'#9'0'; Platform: '0,0E+0'; Reason: 1),
    (Key: 'FormatCurr'#9'ru'#9'#E-0'#9'0'; Platform: 'E0'; Reason: 1),
    (Key: 'FormatCurr'#9'ru'#9'0.00;;"nil"'#9'-10000'; Platform: '-1,00'; Reason: 2),
    (Key: 'FormatCurr'#9'ru'#9'0.00;;"nil"'#9'-12345678'; Platform: '-1234,57'; Reason: 2),
    (Key: 'FormatCurr'#9'ru'#9'0.00;;"nil"'#9'-9223372036854775807'; Platform: '-922337203685477,58'; Reason: 2),
    (Key: 'FormatCurr'#9'ru'#9'0.0##'#9'-9223372036854775807'; Platform: '-922337203685477,581'; Reason: 3),
    (Key: 'FormatCurr'#9'ru'#9'0.00;'#9'-10000'; Platform: '-1,00'; Reason: 2),
    (Key: 'FormatCurr'#9'ru'#9'0.00;'#9'-12345678'; Platform: '-1234,57'; Reason: 2),
    (Key: 'FormatCurr'#9'ru'#9'0.00;'#9'-9223372036854775807'; Platform: '-922337203685477,58'; Reason: 2),
    (Key: 'FloatToStrF'#9'us'#9'3FF0147AE147AE14'#9'ffFixed'#9'15'#9'2'; Platform: '1.00'; Reason: 4),
    (Key: 'FloatToStrF'#9'us'#9'3FF0147AE147AE14'#9'ffFixed'#9'7'#9'2'; Platform: '1.00'; Reason: 4),
    (Key: 'FloatToStrF'#9'us'#9'3FF0147AE147AE14'#9'ffNumber'#9'15'#9'2'; Platform: '1.00'; Reason: 4),
    (Key: 'FloatToStrF'#9'us'#9'3FF0147AE147AE14'#9'ffNumber'#9'7'#9'2'; Platform: '1.00'; Reason: 4),
    (Key: 'FloatToStrF'#9'us'#9'3FF0147AE147AE14'#9'ffCurrency'#9'15'#9'2'; Platform: '$1.00'; Reason: 4),
    (Key: 'FloatToStrF'#9'us'#9'3FF0147AE147AE14'#9'ffCurrency'#9'7'#9'2'; Platform: '$1.00'; Reason: 4),
    (Key: 'FloatToStrF'#9'ru'#9'3FF0147AE147AE14'#9'ffFixed'#9'15'#9'2'; Platform: '1,00'; Reason: 4),
    (Key: 'FloatToStrF'#9'ru'#9'3FF0147AE147AE14'#9'ffFixed'#9'7'#9'2'; Platform: '1,00'; Reason: 4),
    (Key: 'FloatToStrF'#9'ru'#9'3FF0147AE147AE14'#9'ffNumber'#9'15'#9'2'; Platform: '1,00'; Reason: 4),
    (Key: 'FloatToStrF'#9'ru'#9'3FF0147AE147AE14'#9'ffNumber'#9'7'#9'2'; Platform: '1,00'; Reason: 4),
    (Key: 'FloatToStrF'#9'ru'#9'3FF0147AE147AE14'#9'ffCurrency'#9'15'#9'2'; Platform: '1,00 р.'; Reason: 4),
    (Key: 'FloatToStrF'#9'ru'#9'3FF0147AE147AE14'#9'ffCurrency'#9'7'#9'2'; Platform: '1,00 р.'; Reason: 4),
    (Key: 'Format'#9'us'#9'%d'#9'u:18446744073709551615'; Platform: '18446744073709551615'; Reason: 5),
    (Key: 'Format'#9'us'#9'%.2s'#9's:жёлтый'; Platform: 'жё'; Reason: 6),
    (Key: 'Format'#9'us'#9'%e'#9'e:40934A0000000000'; Platform: '1.23450000000000E+003'; Reason: 7),
    (Key: 'Format'#9'us'#9'%g'#9'e:4415AF1D78B58C40'; Platform: '1E020'; Reason: 8),
    (Key: 'Format'#9'us'#9'%.3g'#9'e:4132D68700000000'; Platform: '1.23E006'; Reason: 8),
    (Key: 'Format'#9'us'#9'%g'#9'e:3EE4F8B588E368F1'; Platform: '0.00001'; Reason: 9),
    (Key: 'Format'#9'us'#9'%g'#9'e:3EB0C6F7A0B5ED8D'; Platform: '1E-006'; Reason: 8),
    (Key: 'Format'#9'us'#9'%z'#9'i:1'; Platform: '!'; Reason: 10),
    (Key: 'Format'#9'us'#9'%'#9; Platform: '!'; Reason: 10),
    (Key: 'Format'#9'ru'#9'%d'#9'u:18446744073709551615'; Platform: '18446744073709551615'; Reason: 5),
    (Key: 'Format'#9'ru'#9'%.2s'#9's:жёлтый'; Platform: 'жё'; Reason: 6),
    (Key: 'Format'#9'ru'#9'%e'#9'e:40934A0000000000'; Platform: '1,23450000000000E+003'; Reason: 7),
    (Key: 'Format'#9'ru'#9'%g'#9'e:4415AF1D78B58C40'; Platform: '1E020'; Reason: 8),
    (Key: 'Format'#9'ru'#9'%.3g'#9'e:4132D68700000000'; Platform: '1,23E006'; Reason: 8),
    (Key: 'Format'#9'ru'#9'%g'#9'e:3EE4F8B588E368F1'; Platform: '0,00001'; Reason: 9),
    (Key: 'Format'#9'ru'#9'%g'#9'e:3EB0C6F7A0B5ED8D'; Platform: '1E-006'; Reason: 8),
    (Key: 'Format'#9'ru'#9'%z'#9'i:1'; Platform: '!'; Reason: 10),
    (Key: 'Format'#9'ru'#9'%'#9; Platform: '!'; Reason: 10),
    (Key: 'FormatDateTime'#9'us'#9'AMPM h'#9'40E5671800000000'; Platform: 'PM 18'; Reason: 11),
    (Key: 'FormatDateTime'#9'us'#9'AMPM h'#9'40E5670000000000'; Platform: 'AM 0'; Reason: 11),
    (Key: 'FormatDateTime'#9'us'#9'AMPM h'#9'0000000000000000'; Platform: 'AM 0'; Reason: 11),
    (Key: 'FormatDateTime'#9'us'#9'AMPM h'#9'40E1D5BFFFFFF9C9'; Platform: 'PM 23'; Reason: 11),
    (Key: 'FormatDateTime'#9'us'#9'AMPM h'#9'40E56E40AAAAAAAB'; Platform: 'AM 0'; Reason: 11),
    (Key: 'FormatDateTime'#9'us'#9'AMPM h'#9'40000000018DAEA2'; Platform: 'AM 0'; Reason: 11),
    (Key: 'FormatDateTime'#9'us'#9'h "x" mm'#9'40E5671800000000'; Platform: '18 x 00'; Reason: 12),
    (Key: 'FormatDateTime'#9'us'#9'h "x" mm'#9'40E5670000000000'; Platform: '0 x 00'; Reason: 12),
    (Key: 'FormatDateTime'#9'us'#9'h "x" mm'#9'0000000000000000'; Platform: '0 x 00'; Reason: 12),
    (Key: 'FormatDateTime'#9'us'#9'h "x" mm'#9'BFF4000000000000'; Platform: '6 x 00'; Reason: 12),
    (Key: 'FormatDateTime'#9'us'#9'h "x" mm'#9'40E5F90C1D1CC738'; Platform: '9 x 05'; Reason: 12),
    (Key: 'FormatDateTime'#9'us'#9'h "x" mm'#9'40E1D5BFFFFFF9C9'; Platform: '23 x 59'; Reason: 12),
    (Key: 'FormatDateTime'#9'us'#9'h "x" mm'#9'40E56E5000000000'; Platform: '12 x 00'; Reason: 12),
    (Key: 'FormatDateTime'#9'us'#9'h "x" mm'#9'40E56E40AAAAAAAB'; Platform: '0 x 30'; Reason: 12),
    (Key: 'FormatDateTime'#9'us'#9'h "x" mm'#9'40000000018DAEA2'; Platform: '0 x 00'; Reason: 12),
    (Key: 'FormatDateTime'#9'ru'#9'AMPM h'#9'40E5671800000000'; Platform: ' 18'; Reason: 11),
    (Key: 'FormatDateTime'#9'ru'#9'AMPM h'#9'40E5670000000000'; Platform: ' 0'; Reason: 11),
    (Key: 'FormatDateTime'#9'ru'#9'AMPM h'#9'0000000000000000'; Platform: ' 0'; Reason: 11),
    (Key: 'FormatDateTime'#9'ru'#9'AMPM h'#9'40E1D5BFFFFFF9C9'; Platform: ' 23'; Reason: 11),
    (Key: 'FormatDateTime'#9'ru'#9'AMPM h'#9'40E56E40AAAAAAAB'; Platform: ' 0'; Reason: 11),
    (Key: 'FormatDateTime'#9'ru'#9'AMPM h'#9'40000000018DAEA2'; Platform: ' 0'; Reason: 11),
    (Key: 'FormatDateTime'#9'ru'#9'h "x" mm'#9'40E5671800000000'; Platform: '18 x 00'; Reason: 12),
    (Key: 'FormatDateTime'#9'ru'#9'h "x" mm'#9'40E5670000000000'; Platform: '0 x 00'; Reason: 12),
    (Key: 'FormatDateTime'#9'ru'#9'h "x" mm'#9'0000000000000000'; Platform: '0 x 00'; Reason: 12),
    (Key: 'FormatDateTime'#9'ru'#9'h "x" mm'#9'BFF4000000000000'; Platform: '6 x 00'; Reason: 12),
    (Key: 'FormatDateTime'#9'ru'#9'h "x" mm'#9'40E5F90C1D1CC738'; Platform: '9 x 05'; Reason: 12),
    (Key: 'FormatDateTime'#9'ru'#9'h "x" mm'#9'40E1D5BFFFFFF9C9'; Platform: '23 x 59'; Reason: 12),
    (Key: 'FormatDateTime'#9'ru'#9'h "x" mm'#9'40E56E5000000000'; Platform: '12 x 00'; Reason: 12),
    (Key: 'FormatDateTime'#9'ru'#9'h "x" mm'#9'40E56E40AAAAAAAB'; Platform: '0 x 30'; Reason: 12),
    (Key: 'FormatDateTime'#9'ru'#9'h "x" mm'#9'40000000018DAEA2'; Platform: '0 x 00'; Reason: 12),
    (Key: 'StrToFloat'#9'us'#9'.'; Platform: '!'; Reason: 13),
    (Key: 'StrToFloat'#9'us'#9'inf'; Platform: '!'; Reason: 13),
    (Key: 'StrToFloat'#9'us'#9'nan'; Platform: '!'; Reason: 13),
    (Key: 'StrToFloat'#9'us'#9'1e+'; Platform: '!'; Reason: 13),
    (Key: 'StrToFloat'#9'us'#9'e5'; Platform: '!'; Reason: 13),
    (Key: 'StrToFloat'#9'ru'#9'inf'; Platform: '!'; Reason: 13),
    (Key: 'StrToFloat'#9'ru'#9'nan'; Platform: '!'; Reason: 13),
    (Key: 'StrToFloat'#9'ru'#9'1e+'; Platform: '!'; Reason: 13),
    (Key: 'StrToFloat'#9'ru'#9'e5'; Platform: '!'; Reason: 13),
    (Key: 'StrToDateTime'#9'us'#9'1/2/2020 5pm'; Platform: '40E56716AAAAAAAB'; Reason: 14),
    (Key: 'StrToInt'#9'us'#9'2147483648'; Platform: '!'; Reason: 15),
    (Key: 'StrToInt'#9'ru'#9'2147483648'; Platform: '!'; Reason: 15));

  FloatValues: array[0..21] of Double = (0, 1, -1, 0.5, -0.5, 1.005, 0.125, 2.5, 1234.5678,
    -1234.5678, 1234567.891, 0.001234, 1E-5, 1.5E-7, 123456789012.345, 1E15, 1E20, -0.004,
    999.9999, 0.1, 123456789, 5E-324);

  { Values as grid cells show them, for FloatToStr alone: quarters and
    thousandths at every length up to 15 digits, whole numbers, and their
    neighbours past 15 digits or 3 decimals. }
  CellFloatValues: array[0..21] of Double = (45000.25, -12345.75, 999999.125, 1000000.5,
    123456789012.125, 99999999999.999, 999999999999.5, 3, 250000, -1E14, 100000000000000,
    1234.0625, 1.001, 10.01, 1.1, 0.0001, 1E-10, -1.5E300, 1.7976931348623157E308,
    2.2250738585072014E-308, 123456789012345.6, 12345678901234.56);

  CurrValues: array[0..10] of Int64 = (0, 10000, -10000, 12345678, -12345678, 5, 50000, 15,
    123456789012345678, -9223372036854775807, 25000);

  FloatFormats: array[0..27] of string = ('', '0', '0.00', '#.##', '#,##0.00', '#,##0', '0.###',
    '000.0', '#', '0-00', '0.00E+00', '0.0e-0', '##0.0E+0', '0.000E+000', '#E-0',
    '#,##0.00;(#,##0.00);"zero"', '0.0;-0.0', '0.00;;"nil"', '"$"#,##0.00', '''pre''0.0'' post''',
    '#,0000000', '0.0##', '.00', 'x#y', ',0.00', '#,##0.00 "р."', '0.00;', ';0.00');

  FloatFormatNames: array[TFloatFormat] of string = ('ffGeneral', 'ffExponent', 'ffFixed',
    'ffNumber', 'ffCurrency');

  { Precision and Digits for FloatToStrF. The general format always gets
    Digits 0 and the fixed formats only values with no more integer digits
    than the precision: Free Pascal ignores both where the platform pads the
    exponent or switches to the scientific form (FormatTest.cpp covers them). }
  PrecisionDigits: array[0..4, 0..1] of Integer = ((15, 2), (7, 2), (17, 4), (4, 1), (2, 3));

  { Format string, then its arguments: i: Integer, I: Int64, u: UInt64, e: Double,
    c: Currency (times 10,000), s: string, b: Boolean, p: Pointer, separated by '|'. }
  FormatCases: array[0..62, 0..1] of string = (
    ('%d', 'i:-12'), ('%5d', 'i:42'), ('%-5d|', 'i:42'), ('%.5d', 'i:-12'), ('%x', 'i:-1'),
    ('%x', 'I:-1'), ('%.4x', 'i:255'), ('%u', 'i:-1'), ('%u', 'I:-1'),
    ('%d', 'I:9223372036854775807'), ('%d', 'u:18446744073709551615'), ('%s', 's:abc'),
    ('%8.3s', 's:abcdef'), ('%-6s|', 's:ab'), ('%.2s', 's:жёлтый'), ('%1:s %0:s', 's:a|s:b'),
    ('%s %s %0:s %s', 's:a|s:b'), ('%*d', 'i:5|i:42'), ('%-*d|', 'i:5|i:42'),
    ('%.*f', 'i:3|e:3.14159'), ('%f', 'e:2.5'), ('%.0f', 'e:2.5'), ('%.1f', 'e:0.05'),
    ('%10.4f', 'e:3.14159'), ('%e', 'e:1234.5'), ('%.3e', 'e:12345.678'), ('%.3e', 'e:-0.000123'),
    ('%g', 'e:1234567'), ('%g', 'e:1E20'), ('%.3g', 'e:1234567'), ('%g', 'e:0.00001'),
    ('%g', 'e:1E-6'), ('%n', 'e:1234567.891'), ('%.0n', 'e:2.5'), ('%m', 'e:-12.5'),
    ('%m', 'c:123456789'), ('%.1m', 'e:3'), ('%f', 'c:15'), ('%%', ''), ('%d%%', 'i:50'),
    ('%p', 'p:255'), ('%3d|%-3d|%03d', 'i:7|i:7|i:7'), ('%s=%d', 's:x|i:1'),
    ('%2:s%1:s%0:s', 's:a|s:b|s:c'), ('%.3d', 'I:-5'), ('%5.2f', 'e:-1.005'), ('%n', 'e:-0.001'),
    ('%d', 'e:1.5'), ('%f', 'i:1'), ('%s', 'i:1'), ('%d', 's:x'), ('%d', ''), ('%z', 'i:1'),
    ('%', ''), ('%5', 'i:1'), ('%2:d', 'i:1|i:2'), ('%p', 'i:1'), ('%d', 'b:1'), ('abc %s def', ''),
    ('%x', 'e:1'), ('%m', 'i:1'), ('%g', 's:1'), ('%.5x', 'I:-2'));

  DateFormats: array[0..30] of string = ('c', 'ddddd', 'dddddd', 't', 'tt', 'd/m/yy',
    'dd/mm/yyyy', 'ddd dddd', 'mmm mmmm', 'yy yyyy y', 'h:n:s', 'hh:nn:ss.zzz', 'z', 'h:mm',
    'hh:mm am/pm', 'h AM/PM', 'h a/p', 'h A/P', 'hh ampm', 'AMPM h', 'h:ss:mm', 'hh nn mm',
    '"quoted" ''single'' d', 'yyyy-mm-dd"T"hh:nn:ss', 'h "x" mm', 'm', 'mm', 'dd.mm.yyyy', '',
    'hh:nn am/pm "at" d', 'D MMM YYYY');

  FloatInputs: array[0..35] of string = ('1.5', ' 1.5 ', '-1.5e3', '1E+5', '.5', '1.', '+3',
    '1e-5', '0', '-0', '123456789012345678901234567890', '1e308', '2.5E-3', '0.1', '3.14159',
    '', ' ', '.', '-', '1e', '1,5', '1.5x', 'abc', '1 000', '1.2.3', '0x10', '$10', 'inf', 'nan',
    '1,000.5', '1e+', 'e5', '--1', '1e5.5', '١', '1.5 x');

  CurrInputs: array[0..12] of string = ('1.23456', '1.00005', '1.00015', '-2.5', '0.00004',
    '922337203685477.5807', '922337203685477.5808', '1e3', '12.5e-2', 'abc', '', '1,5', '1.5');

  DateInputs: array[0..20] of string = ('1/2/2020', ' 1/2/2020 ', '12/31/1999', '2/29/2020',
    '2/29/2019', '13/1/2020', '1/2/20', '1/2/99', '1/2/2020 5:00', '1-2-2020', '', 'abc',
    '1/2/2020x', '1 / 2 / 2020', '1/2/2020.', '31.12.1999', '1.2.2020', '31.12.1999.',
    '0/1/2020', '1/2/2020/', '12/30/1899');

  TimeInputs: array[0..20] of string = ('12:00:00.5', '5', '5 pm', 'pm 5:30', '13 pm', '0 am',
    '12 am', '25:00', '1:2:3', ' 1:02 ', '1:', '1:02x', '23:59:59.999', '11:30 PM', '',
    '13:45', '1:02:03,5', '12:60', '7:05:09.123 AM', '12 PM', 'am');

  DateTimeInputs: array[0..9] of string = ('1/2/2020 5:00', '1/2/2020', '1/2/2020 5:00 xyz',
    '5:30', '1/2/2020 5pm', '12/30/1899 6:00', '12/29/1899 6:00', '31.12.1999 23:59:59',
    '1/2/2020 13:00 PM', '2/29/2020 11:30:15.250 PM');

  IntInputs: array[0..17] of string = ('12', ' 12', '12 ', '-12', '+12', '$FF', '0x1F', 'x10',
    '$FFFFFFFF', '2147483647', '2147483648', '-2147483648', '', '-', '1a', '$', '-$10', '0X7f');

var
  US, RU: TFormatSettings;

function DoubleHex(D: Double): string;
begin
  Result := IntToHex(PInt64(@D)^, 16);
end;

function CurrScaled(C: Currency): Int64;
begin
  Result := PInt64(@C)^;
end;

function ScaledCurr(N: Int64): Currency;
begin
  PInt64(@Result)^ := N;
end;

procedure Emit(const Key, Value: string);
var
  I: Integer;
begin
  for I := Low(Deviations) to High(Deviations) do
    if Deviations[I].Key = Key then
    begin
      WriteLn(Key, Tab, Deviations[I].Platform, Tab, 'note: Free Pascal gives "', Value,
        '"; ', Reasons[Deviations[I].Reason]);
      Exit;
    end;
  WriteLn(Key, Tab, Value);
end;

procedure SetCommon(var S: TFormatSettings);
begin
  S.CurrencyDecimals := 2;
  S.TimeSeparator := ':';
  S.ListSeparator := ';';
  S.TwoDigitYearCenturyWindow := 50;
end;

procedure SetUS(var S: TFormatSettings);
const
  Months: array[1..12] of string = ('January', 'February', 'March', 'April', 'May', 'June',
    'July', 'August', 'September', 'October', 'November', 'December');
  Days: array[1..7] of string = ('Sunday', 'Monday', 'Tuesday', 'Wednesday', 'Thursday',
    'Friday', 'Saturday');
var
  I: Integer;
begin
  S := DefaultFormatSettings;
  SetCommon(S);
  S.CurrencyFormat := 0;
  S.NegCurrFormat := 0;
  S.ThousandSeparator := ',';
  S.DecimalSeparator := '.';
  S.DateSeparator := '/';
  S.CurrencyString := '$';
  S.ShortDateFormat := 'M/d/yyyy';
  S.LongDateFormat := 'dddd, MMMM d, yyyy';
  S.TimeAMString := 'AM';
  S.TimePMString := 'PM';
  S.ShortTimeFormat := 'h:mm AMPM';
  S.LongTimeFormat := 'h:mm:ss AMPM';
  for I := 1 to 12 do
  begin
    S.LongMonthNames[I] := Months[I];
    S.ShortMonthNames[I] := Copy(Months[I], 1, 3);
  end;
  for I := 1 to 7 do
  begin
    S.LongDayNames[I] := Days[I];
    S.ShortDayNames[I] := Copy(Days[I], 1, 3);
  end;
end;

procedure SetRU(var S: TFormatSettings);
const
  Months: array[1..12] of string = ('январь', 'февраль', 'март', 'апрель', 'май', 'июнь',
    'июль', 'август', 'сентябрь', 'октябрь', 'ноябрь', 'декабрь');
  ShortMonths: array[1..12] of string = ('янв', 'фев', 'мар', 'апр', 'май', 'июн', 'июл',
    'авг', 'сен', 'окт', 'ноя', 'дек');
  Days: array[1..7] of string = ('воскресенье', 'понедельник', 'вторник', 'среда', 'четверг',
    'пятница', 'суббота');
  ShortDays: array[1..7] of string = ('Вс', 'Пн', 'Вт', 'Ср', 'Чт', 'Пт', 'Сб');
var
  I: Integer;
begin
  S := DefaultFormatSettings;
  SetCommon(S);
  S.CurrencyFormat := 3;
  S.NegCurrFormat := 8;
  S.ThousandSeparator := ' ';
  S.DecimalSeparator := ',';
  S.DateSeparator := '.';
  S.CurrencyString := 'р.';
  S.ShortDateFormat := 'dd.MM.yyyy';
  S.LongDateFormat := 'd MMMM yyyy "г."';
  S.TimeAMString := '';
  S.TimePMString := '';
  S.ShortTimeFormat := 'h:mm';
  S.LongTimeFormat := 'h:mm:ss';
  for I := 1 to 12 do
  begin
    S.LongMonthNames[I] := Months[I];
    S.ShortMonthNames[I] := ShortMonths[I];
  end;
  for I := 1 to 7 do
  begin
    S.LongDayNames[I] := Days[I];
    S.ShortDayNames[I] := ShortDays[I];
  end;
end;

procedure ForEachSettings(const Kind: string; Proc: Pointer);
type
  TProc = procedure(const Prefix: string; const S: TFormatSettings);
begin
  TProc(Proc)(Kind + Tab + 'us', US);
  TProc(Proc)(Kind + Tab + 'ru', RU);
end;

function Guarded(const F: string; V: Double; const S: TFormatSettings): string;
begin
  try
    Result := FormatFloat(F, V, S);
  except
    on E: EConvertError do Result := '!' + E.Message;
  end;
end;

procedure DoFormatFloat(const Prefix: string; const S: TFormatSettings);
var
  F, V: Integer;
begin
  for F := Low(FloatFormats) to High(FloatFormats) do
    for V := Low(FloatValues) to High(FloatValues) do
      Emit(Prefix + Tab + FloatFormats[F] + Tab + DoubleHex(FloatValues[V]),
        Guarded(FloatFormats[F], FloatValues[V], S));
end;

procedure DoFormatCurr(const Prefix: string; const S: TFormatSettings);
var
  F, V: Integer;
begin
  for F := Low(FloatFormats) to High(FloatFormats) do
    for V := Low(CurrValues) to High(CurrValues) do
      Emit(Prefix + Tab + FloatFormats[F] + Tab + IntToStr(CurrValues[V]),
        FormatCurr(FloatFormats[F], ScaledCurr(CurrValues[V]), S));
end;

procedure DoFloatToStrF(const Prefix: string; const S: TFormatSettings);
var
  V, P, D: Integer;
  F: TFloatFormat;
begin
  for V := Low(FloatValues) to High(FloatValues) do
    for F := Low(TFloatFormat) to High(TFloatFormat) do
      for P := Low(PrecisionDigits) to High(PrecisionDigits) do
      begin
        D := PrecisionDigits[P, 1];
        if F = ffGeneral then D := 0;
        if (F >= ffFixed) and (Abs(FloatValues[V]) >= IntPower(10, PrecisionDigits[P, 0])) then
          Continue;
        Emit(Prefix + Tab + DoubleHex(FloatValues[V]) + Tab + FloatFormatNames[F] + Tab +
          IntToStr(PrecisionDigits[P, 0]) + Tab + IntToStr(D),
          FloatToStrF(FloatValues[V], F, PrecisionDigits[P, 0], D, S));
      end;
end;

procedure DoFloatToStr(const Prefix: string; const S: TFormatSettings);
var
  V: Integer;
begin
  for V := Low(FloatValues) to High(FloatValues) do
    Emit(Prefix + Tab + DoubleHex(FloatValues[V]), FloatToStr(FloatValues[V], S));
  for V := Low(CellFloatValues) to High(CellFloatValues) do
    Emit(Prefix + Tab + DoubleHex(CellFloatValues[V]), FloatToStr(CellFloatValues[V], S));
end;

procedure DoCurrToStrF(const Prefix: string; const S: TFormatSettings);
var
  V, D: Integer;
  F: TFloatFormat;
begin
  for V := Low(CurrValues) to High(CurrValues) do
  begin
    for F := ffFixed to ffCurrency do
      for D := 0 to 4 do
        if D <> 3 then
          Emit(Prefix + Tab + IntToStr(CurrValues[V]) + Tab + FloatFormatNames[F] + Tab +
            IntToStr(D), CurrToStrF(ScaledCurr(CurrValues[V]), F, D, S));
  end;
end;

procedure DoCurrToStr(const Prefix: string; const S: TFormatSettings);
var
  V: Integer;
begin
  for V := Low(CurrValues) to High(CurrValues) do
    Emit(Prefix + Tab + IntToStr(CurrValues[V]), CurrToStr(ScaledCurr(CurrValues[V]), S));
end;

procedure DoFormat(const Prefix: string; const S: TFormatSettings);
var
  C, P, N: Integer;
  Spec, Item, Shown, Value: string;
  Args: array of TVarRec;
  Ints: array[0..7] of Int64;
  Words: array[0..7] of QWord;
  Floats: array[0..7] of Extended;
  Currs: array[0..7] of Currency;
  Strs: array[0..7] of AnsiString;
  D: Double;
begin
  for C := Low(FormatCases) to High(FormatCases) do
  begin
    Spec := FormatCases[C, 1];
    SetLength(Args, 0);
    Shown := '';
    N := 0;
    while Spec <> '' do
    begin
      P := Pos('|', Spec);
      if P = 0 then P := Length(Spec) + 1;
      Item := Copy(Spec, 1, P - 1);
      Delete(Spec, 1, P);
      Value := Copy(Item, 3, MaxInt);
      SetLength(Args, N + 1);
      case Item[1] of
        'i': begin Args[N].VType := vtInteger; Args[N].VInteger := StrToInt(Value); end;
        'I': begin Ints[N] := StrToInt64(Value); Args[N].VType := vtInt64; Args[N].VInt64 := @Ints[N]; end;
        'u': begin Words[N] := StrToQWord(Value); Args[N].VType := vtQWord; Args[N].VQWord := @Words[N]; end;
        'e':
          begin
            D := StrToFloat(Value, US);
            Floats[N] := D;
            Value := DoubleHex(D);
            Args[N].VType := vtExtended;
            Args[N].VExtended := @Floats[N];
          end;
        'c': begin Currs[N] := ScaledCurr(StrToInt64(Value)); Args[N].VType := vtCurrency; Args[N].VCurrency := @Currs[N]; end;
        's': begin Strs[N] := Value; Args[N].VType := vtAnsiString; Args[N].VAnsiString := Pointer(Strs[N]); end;
        'b': begin Args[N].VType := vtBoolean; Args[N].VBoolean := Value = '1'; end;
        'p': begin Args[N].VType := vtPointer; Args[N].VPointer := Pointer(PtrUInt(StrToInt(Value))); end;
      end;
      if Shown <> '' then Shown := Shown + '|';
      Shown := Shown + Item[1] + ':' + Value;
      Inc(N);
    end;
    try
      Value := Format(FormatCases[C, 0], Args, S);
    except
      on EConvertError do Value := '!';
    end;
    Emit(Prefix + Tab + FormatCases[C, 0] + Tab + Shown, Value);
  end;
end;

function GuardedDate(const F: string; V: TDateTime; const S: TFormatSettings): string;
begin
  try
    Result := FormatDateTime(F, V, S);
  except
    on E: EConvertError do Result := '!' + E.Message;
  end;
end;

procedure DoFormatDateTime(const Prefix: string; const S: TFormatSettings);
var
  F, V: Integer;
  Values: array[0..8] of TDateTime;
  Cells: array[0..17] of TDateTime;
begin
  Values[0] := EncodeDateTime(2020, 1, 2, 18, 0, 0, 0);
  Values[1] := EncodeDate(2020, 1, 2);
  Values[2] := 0;
  Values[3] := -1.25;
  Values[4] := EncodeDateTime(2023, 3, 15, 9, 5, 7, 45);
  Values[5] := EncodeDateTime(1999, 12, 31, 23, 59, 59, 999);
  Values[6] := EncodeDateTime(2020, 2, 29, 12, 0, 0, 0);
  Values[7] := EncodeDateTime(2020, 2, 29, 0, 30, 0, 0);
  Values[8] := EncodeDateTime(1900, 1, 1, 0, 0, 0, 1);
  for F := Low(DateFormats) to High(DateFormats) do
    for V := Low(Values) to High(Values) do
      Emit(Prefix + Tab + DateFormats[F] + Tab + DoubleHex(Values[V]),
        GuardedDate(DateFormats[F], Values[V], S));
  { Dates as grid cells show them ('c' alone): whole days and moments before
    1900 and after, leap days and the century turns, the first and last day. }
  Cells[0] := EncodeDate(1850, 6, 15);
  Cells[1] := EncodeDateTime(1850, 6, 15, 6, 30, 0, 0);
  Cells[2] := EncodeDate(1899, 12, 29);
  Cells[3] := EncodeDate(1899, 12, 31);
  Cells[4] := EncodeDate(1900, 2, 28);
  Cells[5] := EncodeDate(1900, 3, 1);
  Cells[6] := EncodeDate(1904, 2, 29);
  Cells[7] := EncodeDate(2000, 2, 29);
  Cells[8] := EncodeDateTime(2000, 2, 29, 23, 59, 59, 0);
  Cells[9] := EncodeDate(2100, 3, 1);
  Cells[10] := EncodeDate(2400, 2, 29);
  Cells[11] := EncodeDate(1, 1, 1);
  Cells[12] := EncodeDateTime(1, 1, 1, 12, 0, 0, 0);
  Cells[13] := EncodeDate(9999, 12, 31);
  Cells[14] := EncodeDateTime(9999, 12, 31, 23, 59, 59, 0);
  Cells[15] := 45999;
  Cells[16] := 45000.5;
  Cells[17] := -36522.75;
  for V := Low(Cells) to High(Cells) do
    Emit(Prefix + Tab + 'c' + Tab + DoubleHex(Cells[V]), GuardedDate('c', Cells[V], S));
end;

procedure DoStrToFloat(const Prefix: string; const S: TFormatSettings);
var
  I: Integer;
  E: Extended;
begin
  for I := Low(FloatInputs) to High(FloatInputs) do
    if TryStrToFloat(FloatInputs[I], E, S) then
      Emit(Prefix + Tab + FloatInputs[I], DoubleHex(E))
    else
      Emit(Prefix + Tab + FloatInputs[I], '!');
end;

procedure DoStrToCurr(const Prefix: string; const S: TFormatSettings);
var
  I: Integer;
  C: Currency;
begin
  for I := Low(CurrInputs) to High(CurrInputs) do
    if TryStrToCurr(CurrInputs[I], C, S) then
      Emit(Prefix + Tab + CurrInputs[I], IntToStr(CurrScaled(C)))
    else
      Emit(Prefix + Tab + CurrInputs[I], '!');
end;

procedure DoStrToDate(const Prefix: string; const S: TFormatSettings);
var
  I: Integer;
  D: TDateTime;
begin
  for I := Low(DateInputs) to High(DateInputs) do
    if TryStrToDate(DateInputs[I], D, S) then
      Emit(Prefix + Tab + DateInputs[I], DoubleHex(D))
    else
      Emit(Prefix + Tab + DateInputs[I], '!');
end;

procedure DoStrToTime(const Prefix: string; const S: TFormatSettings);
var
  I: Integer;
  D: TDateTime;
begin
  for I := Low(TimeInputs) to High(TimeInputs) do
    if TryStrToTime(TimeInputs[I], D, S) then
      Emit(Prefix + Tab + TimeInputs[I], DoubleHex(D))
    else
      Emit(Prefix + Tab + TimeInputs[I], '!');
end;

procedure DoStrToDateTime(const Prefix: string; const S: TFormatSettings);
var
  I: Integer;
  D: TDateTime;
begin
  for I := Low(DateTimeInputs) to High(DateTimeInputs) do
    if TryStrToDateTime(DateTimeInputs[I], D, S) then
      Emit(Prefix + Tab + DateTimeInputs[I], DoubleHex(D))
    else
      Emit(Prefix + Tab + DateTimeInputs[I], '!');
end;

procedure DoStrToInt(const Prefix: string; const S: TFormatSettings);
var
  I, N: Integer;
begin
  for I := Low(IntInputs) to High(IntInputs) do
    if TryStrToInt(IntInputs[I], N) then
      Emit(Prefix + Tab + IntInputs[I], IntToStr(N))
    else
      Emit(Prefix + Tab + IntInputs[I], '!');
end;

begin
  SetUS(US);
  SetRU(RU);
  ForEachSettings('FormatFloat', @DoFormatFloat);
  ForEachSettings('FormatCurr', @DoFormatCurr);
  ForEachSettings('FloatToStrF', @DoFloatToStrF);
  ForEachSettings('FloatToStr', @DoFloatToStr);
  ForEachSettings('CurrToStrF', @DoCurrToStrF);
  ForEachSettings('CurrToStr', @DoCurrToStr);
  ForEachSettings('Format', @DoFormat);
  ForEachSettings('FormatDateTime', @DoFormatDateTime);
  ForEachSettings('StrToFloat', @DoStrToFloat);
  ForEachSettings('StrToCurr', @DoStrToCurr);
  ForEachSettings('StrToDate', @DoStrToDate);
  ForEachSettings('StrToTime', @DoStrToTime);
  ForEachSettings('StrToDateTime', @DoStrToDateTime);
  ForEachSettings('StrToInt', @DoStrToInt);
end.
