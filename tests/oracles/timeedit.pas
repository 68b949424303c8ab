{ Golden vectors for the time editor's texts: FormatDateTime of the six
  display formats and StrToTime of the texts the editor reads back, under
  four designator pairs (the AM string longer than the PM one among them,
  and none at all). Lines:
    show <am>|<pm>|<format>|<seconds>|<text>
    read <am>|<pm>|<text>|<1|0>|<seconds>
  StrToTime knows only the designators AM and PM: a text is read with its
  locale designator put back as one of them. }
program timeedit;

uses SysUtils;

const
  Formats: array[0..5] of string =
    ('hh:nn:ss ampm', 'hh:nn ampm', 'hh ampm', 'hh:nn:ss', 'hh:nn', 'hh');
  Seconds: array[0..7] of Integer =
    (0, 1800, 3599, 39600, 43200, 45000, 47109, 86399);
  Ams: array[0..3] of string = ('AM', 'a.m.', 'vorm.', '');
  Pms: array[0..3] of string = ('PM', 'p.m.', 'nm.', '');

var
  FS: TFormatSettings;
  P, F, S: Integer;
  Text: string;
  T: TDateTime;

procedure Read(const ADigits, ADesignator, AAsRead: string);
var Shown: string;
begin
  Shown := ADigits;
  if ADesignator <> '' then Shown := Shown + ' ' + ADesignator;
  if TryStrToTime(ADigits + AAsRead, T, FS) then
    WriteLn('read ', FS.TimeAMString, '|', FS.TimePMString, '|', Shown, '|1|', Round(T * 86400))
  else
    WriteLn('read ', FS.TimeAMString, '|', FS.TimePMString, '|', Shown, '|0|0');
end;

begin
  FS := DefaultFormatSettings;
  FS.TimeSeparator := ':';
  for P := 0 to 3 do
  begin
    FS.TimeAMString := Ams[P];
    FS.TimePMString := Pms[P];
    for F := 0 to 5 do
      for S := 0 to 7 do
      begin
        Text := TrimRight(FormatDateTime(Formats[F], Seconds[S] / 86400, FS));
        WriteLn('show ', Ams[P], '|', Pms[P], '|', Formats[F], '|', Seconds[S], '|', Text);
      end;
    { The editor reads the 12-hour digits with the designator it finds. }
    for S := 0 to 7 do
    begin
      Text := Copy(FormatDateTime('hh:nn:ss ampm', Seconds[S] / 86400, FS), 1, 8);
      if Ams[P] <> '' then
      begin
        Read(Text, Ams[P], ' AM');
        Read(Text, Pms[P], ' PM');
      end
      else
        Read(FormatDateTime('hh:nn:ss', Seconds[S] / 86400, FS), '', '');
    end;
  end;
end.
