{ StrToDate, StrToTime and StrToDateTime under each order of the short date pattern.
  Columns: settings, routine, text, result, note. The result is the value written as
  yyyy-mm-dd hh:nn:ss.zzz, with CY for the current year, or "error". }
program str_to_date_time;

{$mode objfpc}{$H+}

uses SysUtils, DateUtils, OracleTable;

{ In the texts below % stands for the date separator, @ for the time separator and # for
  the decimal separator of the settings. }
function Localized(const text: string): string;
begin
  Result := StringReplace(text, '%', DateSeparator, [rfReplaceAll]);
  Result := StringReplace(Result, '@', TimeSeparator, [rfReplaceAll]);
  Result := StringReplace(Result, '#', DecimalSeparator, [rfReplaceAll]);
end;

function Written(ok: Boolean; value: TDateTime; currentYearText: Boolean): string;
begin
  if not ok then Exit('error');
  Result := FormatDateTime('yyyy"-"mm"-"dd hh":"nn":"ss"."zzz', value);
  if currentYearText and (YearOf(value) = YearOf(Now)) then
    Result := 'CY' + Copy(Result, 5, Length(Result));
end;

procedure CaseOf(const settings, routine, pattern: string; const documented: string = '';
  const reason: string = '');
var
  text: string;
  value: TDateTime;
  ok: Boolean;
begin
  UseSettings(settings);
  text := Localized(pattern);
  value := 0;
  if routine = 'StrToDate' then
    ok := TryStrToDate(text, value)
  else if routine = 'StrToTime' then
    ok := TryStrToTime(text, value)
  else
    ok := TryStrToDateTime(text, value);
  DecidedRow([settings, routine, text], Written(ok, value, routine <> 'StrToTime'), documented,
    reason);
end;

const
  Dates: array[0..22] of string = ('3%5%2003', '03%05%2003', ' 3 % 5 % 2003 ', '3%5',
    '3%5%03', '3%5%99', '3%5%0003', '2003%3%5', '13%13%2003', '2%29%2004', '29%2%2004',
    '2%29%2003', '3%5%2003%', '3%5%', '3%5%2003 x', '3%5%12345', '3%%5', '', '3/5/2003 ',
    '31%12%9999', '1%1%1', '0%1%2003', '12%31%10000');
  Times: array[0..20] of string = ('14@07@09', '2@07 PM', '2@07@09 pm', 'PM 2@07', '14',
    '24@00', '12@00 AM', '12@00 PM', '0@00 AM', '13@00 PM', '14@07@09#5', '14@07@09#123',
    '14@60', ' 14 @ 07 ', '14@07@', '', '1@2@3', '14@07@09#12345', '2@07 nachm', '9 vorm',
    'am 9');
  DateTimes: array[0..5] of string = ('3%5%2003 14@07', '3%5%2003', '14@07',
    '3%5%2003 2@07 PM', '3%5%2003x', '29%12%1899 06@00');
  SettingsNames: array[0..2] of string = ('us', 'eu', 'ymd');
var
  settings, text: string;
begin
  WriteLn('# StrToDate, StrToTime and StrToDateTime by Free Pascal ', {$I %FPCVERSION%},
    ', from tools/oracle/str_to_date_time.pas; see tools/oracle/make-tables.sh');
  WriteLn('# settings', #9, 'routine', #9, 'text', #9, 'result', #9, 'note');
  for settings in SettingsNames do
  begin
    for text in Dates do CaseOf(settings, 'StrToDate', text);
    CaseOf(settings, 'StrToDate', '5', 'error', 'a date is two or three numbers');
    for text in DateTimes do CaseOf(settings, 'StrToDateTime', text);
  end;
  for text in Times do CaseOf('us', 'StrToTime', text);
  for text in Times do CaseOf('eu', 'StrToTime', text);
end.
