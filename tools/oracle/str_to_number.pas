{ StrToInt and StrToFloat. Columns: settings, routine, text, result (StrToFloat's value
  written by FloatToStr under us), note. }
program str_to_number;

{$mode objfpc}{$H+}

uses SysUtils, OracleTable;

procedure CaseOf(const settings, routine, text: string; const documented: string = '';
  const reason: string = '');
var
  fpcResult: string;
  d: Double;
  n: Integer;
begin
  UseSettings(settings);
  if routine = 'StrToInt' then
  begin
    if TryStrToInt(text, n) then fpcResult := IntToStr(n) else fpcResult := 'error';
  end
  else if TryStrToFloat(text, d) then
  begin
    UseSettings('us');
    fpcResult := FloatToStr(d);
  end
  else
    fpcResult := 'error';
  DecidedRow([settings, routine, text], fpcResult, documented, reason);
end;

const
  Thousands = 'string-to-number conversion reads no thousands separators';
  Floats: array[0..15] of string = ('1.5', ' 1.5 ', '-1.5', '+1.5', '1.', '.5', '1e3',
    '1.5E-3', '1e', '', '.', 'abc', '1.5x', '1 5', '1e400', '0.000001');
  Integers: array[0..13] of string = ('42', ' -17', '+5', '$FF', '0x10', '-2147483648',
    '2147483648', '', 'abc', '12 ', '1.5', '$', '$FFFFFFFF', '1,000');
var
  text: string;
begin
  WriteLn('# StrToInt and StrToFloat by Free Pascal ', {$I %FPCVERSION%},
    ', from tools/oracle/str_to_number.pas; see tools/oracle/make-tables.sh');
  WriteLn('# settings', #9, 'routine', #9, 'text', #9, 'result', #9, 'note');
  for text in Floats do
    if text = '.' then
      CaseOf('us', 'StrToFloat', text, 'error', 'a number has at least one digit')
    else
      CaseOf('us', 'StrToFloat', text);
  CaseOf('us', 'StrToFloat', '1,234.5', 'error', Thousands);
  CaseOf('eu', 'StrToFloat', '1,5');
  CaseOf('eu', 'StrToFloat', '1.5');
  CaseOf('eu', 'StrToFloat', '1.234,5', 'error', Thousands);
  for text in Integers do
    if text = '2147483648' then
      CaseOf('us', 'StrToInt', text, 'error', 'a decimal number outside the Integer range ' +
        'is not valid')
    else
      CaseOf('us', 'StrToInt', text);
end.
