{ FormatDateTime: every specifier. Columns: settings, pattern, value, bits of the value,
  result, note. }
program format_date_time;

{$mode objfpc}{$H+}

uses SysUtils, OracleTable;

const
  SameDay = 'the day name is the name of the day the value rounds to, as the date is';
  Copied = 'an a that starts no am/pm mark is copied in upper case like any other letter';

procedure CaseOf(const settings, pattern, valueText: string; value: Double;
  const documented, reason: string);
var
  fpcResult: string;
begin
  UseSettings(settings);
  try
    fpcResult := FormatDateTime(pattern, value);
  except
    on e: Exception do fpcResult := 'error: ' + e.Message;
  end;
  DecidedRow([settings, pattern, valueText, Bits(value)], fpcResult, documented, reason);
end;

const
  Patterns: array[0..65] of string = (
    'd', 'dd', 'ddd', 'dddd', 'ddddd', 'dddddd', 'm', 'mm', 'mmm', 'mmmm', 'mmmmm',
    'y', 'yy', 'yyy', 'yyyy', 'h', 'hh', 'hhh', 'n', 'nn', 's', 'ss', 'z', 'zz', 'zzz', 'zzzz',
    't', 'tt', 'c', '', 'am/pm', 'AM/PM', 'Am/Pm', 'a/p', 'A/P', 'ampm', 'AMPM', 'h am/pm',
    'hh:nn a/p', 'h:nn:ss ampm', 'am/pm hh', 'hh hh am/pm', 'hh"am/pm"', '/', ':',
    'dd/mm/yyyy', 'yyyy-mm-dd hh:nn:ss.zzz', 'hh:mm', 'h:m', 'hh mm', 'h.mm', 'h"x"mm',
    'hh:mm:ss mm', 'mm:ss', 'hnmm', 'DD.MM.YYYY HH:NN', 'Mm dD yYYy', 'c c', 'tt am/pm',
    '"quoted d" ''single m''', '"unterminated d', 'x q e g', 'ddd, d. mmmm yyyy',
    'mmm-dd hh.nn.ss.zzz', 'cc', 'ttt');
  Localized: array[0..12] of string = ('ddd', 'dddd', 'mmm', 'mmmm', 'ddddd', 'dddddd', 't',
    'tt', 'c', 'ampm', 'hh:nn ampm', 'dd/mm/yy', 'hh:nn:ss');
var
  values: array[0..3] of Double;
  names: array[0..3] of string = ('2003-03-05 14:07:09.045', '1999-12-26 09:05:03.007',
    '2003-12-28 00:00', '0.5');
  i, j: Integer;
begin
  WriteLn('# FormatDateTime(pattern, value) by Free Pascal ', {$I %FPCVERSION%},
    ', from tools/oracle/format_date_time.pas; see tools/oracle/make-tables.sh');
  WriteLn('# settings', #9, 'pattern', #9, 'value', #9, 'bits', #9, 'result', #9, 'note');
  values[0] := EncodeDate(2003, 3, 5) + EncodeTime(14, 7, 9, 45);
  values[1] := EncodeDate(1999, 12, 26) + EncodeTime(9, 5, 3, 7);
  values[2] := EncodeDate(2003, 12, 28);
  values[3] := Dbl('0.5');
  for i := 0 to High(Patterns) do
    for j := 0 to High(values) do
      CaseOf('us', Patterns[i], names[j], values[j], '', '');
  for i := 0 to High(Localized) do
    for j := 0 to 1 do
      CaseOf('eu', Localized[i], names[j], values[j], '', '');

  { The edges of the calendar and of the day. }
  CaseOf('us', 'yyyy-mm-dd hh:nn:ss.zzz dddd', '-1.25', Dbl('-1.25'), '', '');
  CaseOf('us', 'yyyy-mm-dd hh:nn:ss.zzz dddd', '0.99999999999', Dbl('0.99999999999'),
    '1899-12-31 00:00:00.000 Sunday', SameDay);
  CaseOf('us', 'yyyy-mm-dd hh:nn:ss.zzz dddd', '2958465.5', Dbl('2958465.5'), '', '');
  CaseOf('us', 'yyyy-mm-dd hh:nn:ss.zzz dddd', '-693593', Dbl('-693593'), '', '');
  CaseOf('us', 'yyyy-mm-dd hh:nn:ss.zzz', '1/3', 1 / 3, '', '');
  CaseOf('us', 'hh:nn:ss.zzz', '0.5 + 0.5 ms', Dbl('0.5') + Dbl('0.0005') / 86400, '', '');

  { Letters a that start no mark. }
  CaseOf('us', 'a', names[0], values[0], 'A', Copied);
  CaseOf('us', 'hamm', names[0], values[0], '14A03', Copied);
end.
