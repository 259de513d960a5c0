{ FloatToStrF in every notation at precisions 1 to 18, and FloatToStr. Columns: settings,
  format, precision, digits, value, bits of the value, result, note. }
program float_to_str_f;

{$mode objfpc}{$H+}

uses SysUtils, OracleTable;

const
  FormatNames: array[TFloatFormat] of string = ('ffGeneral', 'ffExponent', 'ffFixed',
    'ffNumber', 'ffCurrency');
  Beyond = 'a value with more digits before the point than the precision is written in ' +
    'general notation';
  Once = 'the value rounds once, on its exact binary value';
  NoMinus = 'a value that rounds to zero has no minus sign';
  Places = 'fixed notation keeps at most Precision significant digits and rounds once, at ' +
    'the last place it writes';
  Eighteen = 'precision 18 gives 18 significant digits of the exact value';
  ZeroExponent = 'the exponent notation always has its exponent';
  ExponentDigits = 'in scientific notation the general format writes at least Digits ' +
    'exponent digits';

type
  TValue = record
    text: string;
    value: Double;
    { The documented 18-digit general and exponent forms. }
    general18, exponent18: string;
  end;

procedure ApplySettings(const settings: string);
begin
  UseSettings(Copy(settings, 1, Pos(' ', settings + ' ') - 1));
  if Pos(' c=', settings) > 0 then
    CurrencyFormat := StrToInt(Trim(Copy(settings, Pos(' c=', settings) + 3, 2)));
  if Pos(' n=', settings) > 0 then
    NegCurrFormat := StrToInt(Trim(Copy(settings, Pos(' n=', settings) + 3, 2)));
end;

procedure CaseOf(const settings: string; format: TFloatFormat; precision, digits: Integer;
  const valueText: string; value: Double; const documented, reason: string);
begin
  ApplySettings(settings);
  DecidedRow([settings, FormatNames[format], IntToStr(precision), IntToStr(digits), valueText,
    Bits(value)], FloatToStrF(value, format, precision, digits), documented, reason);
end;

{ Fixed, number and currency notation from the digits of FloatToDecimal (which rounds as
  the platform does up to 17 digits): "-ddd,ddd.dd" placed as the currency settings say. }
function Fixed(const rec: TFloatRec; format: TFloatFormat; digits: Integer): string;
var
  i, places: Integer;
  number, c: string;
  negative: Boolean;

  function Digit(index: Integer): Char;
  begin
    if (index >= 0) and (index < StrLen(PChar(@rec.Digits[0]))) then
      Result := rec.Digits[index]
    else
      Result := '0';
  end;

begin
  number := '';
  if rec.Exponent <= 0 then
    number := '0'
  else
    for i := 0 to rec.Exponent - 1 do
    begin
      number := number + Digit(i);
      places := rec.Exponent - i;
      if (format <> ffFixed) and (places > 1) and ((places - 1) mod 3 = 0) then
        number := number + ThousandSeparator;
    end;
  if digits > 0 then
  begin
    number := number + DecimalSeparator;
    for i := 0 to digits - 1 do
      number := number + Digit(rec.Exponent + i);
  end;
  negative := rec.Negative and (rec.Digits[0] <> #0);
  if format <> ffCurrency then
  begin
    if negative then number := '-' + number;
    Exit(number);
  end;
  c := CurrencyString;
  if not negative then
    case CurrencyFormat of
      0: Result := c + number;
      1: Result := number + c;
      2: Result := c + ' ' + number;
    else
      Result := number + ' ' + c;
    end
  else
    case NegCurrFormat of
      0: Result := '(' + c + number + ')';
      1: Result := '-' + c + number;
      2: Result := c + '-' + number;
      3: Result := c + number + '-';
      4: Result := '(' + number + c + ')';
      5: Result := '-' + number + c;
      6: Result := number + '-' + c;
      7: Result := number + c + '-';
      8: Result := '-' + number + ' ' + c;
      9: Result := '-' + c + ' ' + number;
      10: Result := number + ' ' + c + '-';
      11: Result := c + ' ' + number + '-';
      12: Result := c + ' -' + number;
      13: Result := number + '- ' + c;
      14: Result := '(' + c + ' ' + number + ')';
    else
      Result := '(' + number + ' ' + c + ')';
    end;
end;

{ Fixed, number and currency notation as the platform writes them. }
procedure FixedCase(const settings: string; format: TFloatFormat; precision, digits: Integer;
  const valueText: string; value: Double);
var
  rec: TFloatRec;
  effective: Integer;
begin
  ApplySettings(settings);
  effective := precision;
  if effective < 2 then effective := 2;
  FloatToDecimal(rec, value, effective, digits);
  if rec.Exponent > effective then
    CaseOf(settings, format, precision, digits, valueText, value,
      FloatToStrF(value, ffGeneral, effective, 0), Beyond)
  else if (rec.Digits[0] = #0) and (value < 0) then
    CaseOf(settings, format, precision, digits, valueText, value, Fixed(rec, format, digits),
      NoMinus)
  else
    CaseOf(settings, format, precision, digits, valueText, value, Fixed(rec, format, digits),
      Places);
end;

{ The platform's rules where Free Pascal departs from them, for the main table. }
procedure Platform(const v: TValue; format: TFloatFormat; precision, digits: Integer;
  const settings: string);
begin
  { The double nearest 0.000012345 lies below it: 1.2344999999999999995E-5. }
  if (v.text = '-0.000012345') and (precision = 4) and (format = ffGeneral) then
    CaseOf(settings, format, precision, digits, v.text, v.value, '-0.00001234', Once)
  else if (v.text = '-0.000012345') and (precision = 4) and (format = ffExponent) then
    CaseOf(settings, format, precision, digits, v.text, v.value, '-1.234E-5', Once)
  else if (precision = 18) and (format = ffGeneral) then
    CaseOf(settings, format, precision, digits, v.text, v.value, v.general18, Eighteen)
  else if (precision = 18) and (format = ffExponent) then
    CaseOf(settings, format, precision, digits, v.text, v.value, v.exponent18, Eighteen)
  else if format in [ffFixed, ffNumber, ffCurrency] then
    FixedCase(settings, format, precision, digits, v.text, v.value)
  else
    CaseOf(settings, format, precision, digits, v.text, v.value, '', '');
end;

function V(const text: string; value: Double; const general18, exponent18: string): TValue;
begin
  Result.text := text;
  Result.value := value;
  Result.general18 := general18;
  Result.exponent18 := exponent18;
end;

var
  values: array of TValue;
  item: TValue;
  format: TFloatFormat;
  precision: Integer;
  zero, third, tiny: Double;
begin
  WriteLn('# FloatToStrF(value, format, precision, digits) and FloatToStr by Free Pascal ',
    {$I %FPCVERSION%}, ', from tools/oracle/float_to_str_f.pas; see tools/oracle/make-tables.sh');
  WriteLn('# settings', #9, 'format', #9, 'precision', #9, 'digits', #9, 'value', #9, 'bits',
    #9, 'result', #9, 'note');
  third := 1 / 3;
  values := [
    V('0.1', Dbl('0.1'), '0.100000000000000006', '1.00000000000000006E-1'),
    V('1234567.891', Dbl('1234567.891'), '1234567.89100000006', '1.23456789100000006E+6'),
    V('-0.000012345', Dbl('-0.000012345'), '-0.0000123449999999999995',
      '-1.23449999999999995E-5'),
    V('1e15', Dbl('1e15'), '1000000000000000', '1.00000000000000000E+15'),
    V('0.125', Dbl('0.125'), '0.125', '1.25000000000000000E-1'),
    V('1/3', third, '0.333333333333333315', '3.33333333333333315E-1'),
    V('-1234.5', Dbl('-1234.5'), '-1234.5', '-1.23450000000000000E+3')];
  for item in values do
    for precision := 1 to 18 do
      for format := Low(TFloatFormat) to High(TFloatFormat) do
        if format in [ffGeneral, ffExponent] then
          Platform(item, format, precision, 0, 'us')
        else
          Platform(item, format, precision, 2, 'us');

  { Digits: places after the point, or the least exponent digits. }
  for precision := 0 to 4 do
  begin
    CaseOf('us', ffExponent, 5, precision, '1e20', Dbl('1e20'), '', '');
    FixedCase('us', ffFixed, 15, precision, '2.5', Dbl('2.5'));
    FixedCase('us', ffNumber, 15, precision * 4, '-1234567.25', Dbl('-1234567.25'));
  end;
  CaseOf('us', ffGeneral, 15, 0, '1.5e-7', Dbl('1.5e-7'), '', '');
  CaseOf('us', ffGeneral, 15, 3, '1.5e-7', Dbl('1.5e-7'), '1.5E-007', ExponentDigits);
  CaseOf('us', ffGeneral, 15, 4, '1e20', Dbl('1e20'), '1E0020', ExponentDigits);
  zero := 0;
  CaseOf('us', ffExponent, 4, 0, '0', zero, '0.000E+0', ZeroExponent);
  CaseOf('us', ffExponent, 4, 2, '0', zero, '0.000E+00', ZeroExponent);
  CaseOf('us', ffGeneral, 15, 0, '0', zero, '', '');
  FixedCase('us', ffFixed, 15, 2, '0', zero);
  FixedCase('us', ffFixed, 15, 2, '-0.004', Dbl('-0.004'));
  FixedCase('us', ffNumber, 15, 0, '-0.4', Dbl('-0.4'));
  FixedCase('us', ffFixed, 15, 0, '2.5', Dbl('2.5'));
  FixedCase('us', ffFixed, 15, 0, '-3.5', Dbl('-3.5'));
  FixedCase('us', ffFixed, 15, 1, '0.25', Dbl('0.25'));
  FixedCase('us', ffFixed, 15, 1, '0.35', Dbl('0.35'));
  FixedCase('us', ffFixed, 15, 2, '1e15', Dbl('1e15'));
  FixedCase('us', ffFixed, 15, 2, '999999999999999', Dbl('999999999999999'));

  { Currency: every placement, and the European settings. }
  for precision := 0 to 3 do
    FixedCase('us c=' + IntToStr(precision), ffCurrency, 15, 2, '1234.5', Dbl('1234.5'));
  for precision := 0 to 15 do
    FixedCase('us n=' + IntToStr(precision), ffCurrency, 15, 2, '-1234.5', Dbl('-1234.5'));
  FixedCase('eu', ffCurrency, 15, 2, '1234567.891', Dbl('1234567.891'));
  FixedCase('eu', ffCurrency, 15, 2, '-0.5', Dbl('-0.5'));
  FixedCase('eu', ffCurrency, 15, 0, '-0.4', Dbl('-0.4'));
  FixedCase('eu', ffNumber, 15, 2, '1234567.891', Dbl('1234567.891'));
  CaseOf('eu', ffGeneral, 15, 0, '-2.5', Dbl('-2.5'), '', '');

  { FloatToStr: general notation with 15 digits. }
  UseSettings('us');
  tiny := Dbl('0.00001');
  for item in [V('0.00001', tiny, '', ''), V('0.0000099999', Dbl('0.0000099999'), '', ''),
      V('0.000099999999999999999', Dbl('0.000099999999999999999'), '', ''),
      V('123456789012345', Dbl('123456789012345'), '', ''),
      V('999999999999999.9', Dbl('999999999999999.9'), '', ''),
      V('1e15', Dbl('1e15'), '', ''), V('0.1', Dbl('0.1'), '', ''),
      V('0.3', Dbl('0.1') + Dbl('0.2'), '', ''), V('100', Dbl('100'), '', ''),
      V('-1/3', -third, '', ''), V('1e-300', Dbl('1e-300'), '', ''),
      V('1.7976931348623157e308', Dbl('1.7976931348623157e308'), '', ''),
      V('5e-324', Dbl('4.9406564584124654e-324'), '', ''), V('0', zero, '', '')] do
    Row(['us', 'FloatToStr', '15', '0', item.text, Bits(item.value), FloatToStr(item.value), '']);
  UseSettings('eu');
  Row(['eu', 'FloatToStr', '15', '0', '2.25', Bits(Dbl('2.25')), FloatToStr(Dbl('2.25')), '']);
end.
