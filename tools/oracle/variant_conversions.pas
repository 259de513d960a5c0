{ The variant conversions: each value converted to text, Integer, Double (written by
  FloatToStr), Boolean and date (written yyyy-mm-dd hh:nn:ss), and VarToStr. Columns:
  value (Type:text, with the bits of doubles and dates), then one column per conversion,
  then the note. A cell is the result, "error", or "-" where no rule is documented and
  the conversion is not checked (the note says so). Settings: us. }
program variant_conversions;

{$mode objfpc}{$H+}

uses SysUtils, Variants, OracleTable;

type
  TOverride = record
    column: Integer;  { 1 text, 2 Integer, 3 Double, 4 Boolean, 5 date, 6 VarToStr }
    documented, reason: string;
  end;

function O(column: Integer; const documented, reason: string): TOverride;
begin
  Result.column := column;
  Result.documented := documented;
  Result.reason := reason;
end;

procedure CaseOf(const name: string; const v: Variant; const overrides: array of TOverride);
var
  cells: array[1..6] of string;
  notes: string;
  i, n: Integer;
  d: Double;
  b: Boolean;
  s, result, note: string;
begin
  try s := v; cells[1] := s; except cells[1] := 'error'; end;
  try n := v; cells[2] := IntToStr(n); except cells[2] := 'error'; end;
  try d := v; cells[3] := FloatToStr(d); except cells[3] := 'error'; end;
  try b := v; cells[4] := BoolToStr(b, True); except cells[4] := 'error'; end;
  try
    cells[5] := FormatDateTime('yyyy"-"mm"-"dd hh":"nn":"ss', VarToDateTime(v));
  except
    cells[5] := 'error';
  end;
  cells[6] := VarToStr(v);
  notes := '';
  for i := 0 to High(overrides) do
  begin
    Decide(cells[overrides[i].column], overrides[i].documented, overrides[i].reason, result, note);
    if note = '' then Continue;
    cells[overrides[i].column] := result;
    if notes <> '' then notes := notes + '; ';
    notes := notes + 'column ' + IntToStr(overrides[i].column) + ' ' + note;
  end;
  Row([name, cells[1], cells[2], cells[3], cells[4], cells[5], cells[6], notes]);
end;

procedure CaseOf(const name: string; const v: Variant);
begin
  CaseOf(name, v, []);
end;

const
  Numeric = 'a numeric string converts as its number, rounded to even for an Integer';
  Thousands = 'string-to-number conversion reads no thousands separators';
  Range = 'a value outside the Integer range is a conversion error, not a wrapped value';
  NoRule = 'a lone number as a date has no documented rule and is not checked';
var
  d: Double;
begin
  UseSettings('us');
  LongTimeFormat := 'hh:nn:ss';
  WriteLn('# Variant conversions by Free Pascal ', {$I %FPCVERSION%},
    ', from tools/oracle/variant_conversions.pas; see tools/oracle/make-tables.sh');
  WriteLn('# settings us with LongTimeFormat hh:nn:ss');
  WriteLn('# value', #9, 'text', #9, 'Integer', #9, 'Double', #9, 'Boolean', #9, 'date', #9,
    'VarToStr', #9, 'note');
  CaseOf('Boolean:True', True); CaseOf('Boolean:False', False);
  CaseOf('Integer:42', 42); CaseOf('Integer:-7', -7);
  CaseOf('Int64:5000000000', Int64(5000000000), [O(2, 'error', Range)]);
  CaseOf('Int64:-5', Int64(-5));
  d := Dbl('2.5'); CaseOf('Double:' + Bits(d), d);
  d := Dbl('3.5'); CaseOf('Double:' + Bits(d), d);
  d := Dbl('-2.5'); CaseOf('Double:' + Bits(d), d);
  d := Dbl('0.1'); CaseOf('Double:' + Bits(d), d);
  d := Dbl('1e20'); CaseOf('Double:' + Bits(d), d);
  d := Dbl('-0'); CaseOf('Double:' + Bits(d), d);
  CaseOf('String:12', '12', [O(5, '-', NoRule)]);
  CaseOf('String:-12', '-12', [O(5, '-', NoRule)]);
  CaseOf('String:2.6', '2.6', [O(2, '3', Numeric)]);
  CaseOf('String:2.5', '2.5', [O(2, '2', Numeric)]);
  CaseOf('String: 12 ', ' 12 ', [O(2, '12', Numeric), O(3, '12', Numeric), O(5, '-', NoRule)]);
  CaseOf('String:1e3', '1e3', [O(2, '1000', Numeric)]);
  CaseOf('String:$1F', '$1F');
  CaseOf('String:1,234', '1,234', [O(3, 'error', Thousands)]);
  CaseOf('String:abc', 'abc'); CaseOf('String:', '');
  CaseOf('String:True', 'True'); CaseOf('String:true', 'true'); CaseOf('String:FALSE', 'FALSE');
  CaseOf('String:3/5/2003', '3/5/2003'); CaseOf('String:3/5/2003 14:07', '3/5/2003 14:07');
  CaseOf('String:14:07', '14:07');
  CaseOf('Null', Null); CaseOf('Empty', Unassigned);
  d := EncodeDate(2003, 3, 5); CaseOf('Date:' + Bits(d), VarFromDateTime(d));
  d := EncodeDate(2003, 3, 5) + Dbl('0.5'); CaseOf('Date:' + Bits(d), VarFromDateTime(d));
  d := Dbl('0.25'); CaseOf('Date:' + Bits(d), VarFromDateTime(d));
  d := 0; CaseOf('Date:' + Bits(d), VarFromDateTime(d));
  d := Dbl('-1.25'); CaseOf('Date:' + Bits(d), VarFromDateTime(d));
  d := EncodeDate(2003, 3, 5) + Dbl('0.99999999999');
  CaseOf('Date:' + Bits(d), VarFromDateTime(d));
end.
