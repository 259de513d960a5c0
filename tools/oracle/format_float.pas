{ FormatFloat: every section rule. Columns: settings, pattern, value, bits of the value,
  result, note. }
program format_float;

{$mode objfpc}{$H+}

uses SysUtils, OracleTable;

procedure CaseOf(const settings, pattern, valueText: string; value: Double;
  const documented, reason: string);
begin
  UseSettings(settings);
  DecidedRow([settings, pattern, valueText, Bits(value)], FormatFloat(pattern, value),
    documented, reason);
end;

procedure F(const pattern, valueText: string);
begin
  CaseOf('us', pattern, valueText, Dbl(valueText), '', '');
end;

procedure Documented(const pattern, valueText, documented, reason: string);
begin
  CaseOf('us', pattern, valueText, Dbl(valueText), documented, reason);
end;

const
  { The platform's own examples of patterns, each on 1234, -1234, 0.5 and 0. }
  Examples: array[0..8] of string = ('0', '0.00', '#.##', '#,##0.00', '#,##0.00;(#,##0.00)',
    '#,##0.00;;Zero', '0.000E+00', '#.###E-0', '#,##0');
  ExampleValues: array[0..3] of string = ('1234', '-1234', '0.5', '0');
  NoMinus = 'a value that rounds to zero is written as zero, without a minus sign';
  Fifteen = 'at most 15 significant digits, zeros after them';
  EmptySection = 'an empty section uses the first one';
var
  i, j: Integer;
  third: Double;
begin
  WriteLn('# FormatFloat(pattern, value) by Free Pascal ', {$I %FPCVERSION%},
    ', from tools/oracle/format_float.pas; see tools/oracle/make-tables.sh');
  WriteLn('# settings', #9, 'pattern', #9, 'value', #9, 'bits', #9, 'result', #9, 'note');
  for i := 0 to High(Examples) do
    for j := 0 to High(ExampleValues) do
      if (Examples[i] = '#,##0.00;;Zero') and (ExampleValues[j] = '-1234') then
        Documented(Examples[i], ExampleValues[j], '-1,234.00', EmptySection)
      else
        F(Examples[i], ExampleValues[j]);

  { Placeholders: forced zeros, optional digits, places beyond the pattern. }
  F('00.0', '0.05'); F('000', '7'); F('#0#', '5'); F('0#.#0', '5.5'); F('0.#0#', '1.5');
  F('0.0#0', '1.5'); F('0.###', '1.5'); F('0.###', '2'); F('#', '123456'); F('0', '-123456');
  F('.00', '12.5'); F('"x".00', '12.5'); F('#.00', '0.5'); F('00.00.00', '12.3456');
  F('0 0', '12'); F('0 "x" 0', '123');
  { Thousands separators wherever the commas stand. }
  F('0,000', '5'); F(',0', '1234'); F('0,.0', '1234'); F('#,##0', '-1234567'); F('##,##', '1234567');
  F('#,##0.00', '1234567.891'); F('0,', '999'); F('#,###', '0');
  CaseOf('eu', '#,##0.00', '1234567.891', Dbl('1234567.891'), '', '');
  CaseOf('eu', '0.0', '-2.25', Dbl('-2.25'), '', '');

  { Rounding: halves away from zero on the exact binary value. }
  F('0', '0.5'); F('0', '1.5'); F('0', '2.5'); F('0', '-2.5'); F('0.00', '0.125');
  F('0.00', '0.375'); F('0.00', '1.005'); F('0.00', '0.015'); F('0.00', '2.675');
  F('0.0', '0.35'); F('0.0', '0.25'); F('0', '999999999999999.5'); F('0', '99999999999999.95');
  F('0.00', '0.005'); F('0.00', '-0.005'); F('0.0', '-0.05');
  third := 1 / 3;
  CaseOf('us', '0.000000', '1/3', third, '', '');
  CaseOf('us', '0.00000000000000000', '1/3', third, '0.33333333333333300', Fifteen);

  { Sections. }
  F('#;(#);zero', '-5'); F('#;(#);zero', '0'); F('#;(#);zero', '5'); F('#;;zero', '-5');
  F('0.0;-0.0 "neg"', '-1.25'); F(';;', '5'); F('', '5.5'); F(';(0)', '-5');
  F('0;0;0', '-0.4'); F('0;;', '-3'); F('0;"z";', '-3'); F('"a;b"0', '1');
  F('0.00;-0.00;"nil"', '0.001');
  Documented('0.00', '-0.001', '0.00', NoMinus);
  Documented('0.0', '-0.04', '0.0', NoMinus);
  Documented('0', '-1e-300', '0', NoMinus);
  { A negative section is the author's: it is written also when the value rounds to zero. }
  F('0.00;(0.00)', '-0.001'); F('0.00;-0.00;zero', '-0.001'); F('0;(0);"z"', '-0.4');
  F('#;-#', '-0.4');
  F('0.00', '-0');

  { Optional places on values that round to zero show nothing. }
  F('#', '0.4'); F('#', '1e-300');
  Documented('#.##', '0.001', '', 'a # place shows a digit only where the value has one');
  Documented('#.##', '-0.001', '', 'a # place shows a digit only where the value has one, ' +
    'and no minus sign for a value that rounds to zero');

  { Literals: quoted in either quote, and characters with no meaning. }
  F('''$''#,##0.00', '1234.5'); F('"$"0.00', '-5'); F('0.00 %', '0.125'); F('#%', '0.5');
  F('x0', '-5'); F('abc', '5'); F('abc', '-5'); F('0 "x" ''y''', '3'); F('"unterminated 0', '1');
  F('0 "E+0"', '1234');

  { Scientific notation. }
  F('0.###E+00', '12345.678'); F('0.00E-0', '0.000123'); F('##0.0E+0', '1234');
  F('#,##0.0E+0', '1234567'); F('0.00E+0', '1e-300'); F('0.00e+00', '12345'); F('0.00e-00', '12345');
  F('0E+0000000', '5'); F('0.0E-0', '-0.000123'); F('0.00E+00;(0.00E+00)', '-1234');
  F('0.00E+00', '0'); F('#.##E+00', '0'); F('00.0E+0', '5'); F('0.0E+0', '9.96');

  { Large values: 15 significant digits; 18 or more integer digits in general notation. }
  Documented('0.00', '12345678901234567', '12345678901234600.00', Fifteen);
  Documented('#,##0', '1234567890123456', '1,234,567,890,123,460', Fifteen);
  F('0', '1e15'); F('0', '123456789012345'); F('#,##0.00', '1e17'); F('0', '1e300');
  F('0.00', '1e20');
end.
