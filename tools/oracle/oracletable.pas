{ What every oracle program shares: the named format settings the tables use (the test
  readers define the same ones), double values passed by their bits, and the output of
  one table row. A row carries the result Free Pascal gives, or, where Free Pascal departs
  from the documented behaviour of the platform, the documented result and a note that
  says what Free Pascal gives and why it is not taken. }
unit OracleTable;

{$mode objfpc}{$H+}

interface

uses SysUtils;

{ us: the platform's neutral settings; eu: comma decimals, dots between thousands, "-"
  between date numbers, "." between time numbers, names in capitals; ymd: year first. }
procedure UseSettings(const name: string);
{ A double from its decimal text, and the 16 hexadecimal digits of its bits. }
function Dbl(const text: string): Double;
function Bits(value: Double): string;
{ One row: the cells joined by tabs. Results are written between brackets [ ] by none of
  the tables; a cell never holds a tab or a line break. }
procedure Row(const cells: array of string);
{ The result Free Pascal gives unless a documented one is given (with the reason) that
  differs from it. Note is empty when the result is Free Pascal's own. }
procedure Decide(const fpcResult, documented, reason: string; out result, note: string);
{ One row of the cells, then the decided result and its note. }
procedure DecidedRow(const cells: array of string; const fpcResult, documented, reason: string);

implementation

procedure UseSettings(const name: string);
const
  UsShortMonths: array[1..12] of string = ('Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul',
    'Aug', 'Sep', 'Oct', 'Nov', 'Dec');
  UsLongMonths: array[1..12] of string = ('January', 'February', 'March', 'April', 'May',
    'June', 'July', 'August', 'September', 'October', 'November', 'December');
  UsShortDays: array[1..7] of string = ('Sun', 'Mon', 'Tue', 'Wed', 'Thu', 'Fri', 'Sat');
  UsLongDays: array[1..7] of string = ('Sunday', 'Monday', 'Tuesday', 'Wednesday',
    'Thursday', 'Friday', 'Saturday');
var
  i: Integer;
begin
  DecimalSeparator := '.';
  ThousandSeparator := ',';
  DateSeparator := '/';
  TimeSeparator := ':';
  ShortDateFormat := 'm/d/yyyy';
  LongDateFormat := 'dddd, mmmm d, yyyy';
  ShortTimeFormat := 'h:nn AMPM';
  LongTimeFormat := 'h:nn:ss AMPM';
  TimeAMString := 'AM';
  TimePMString := 'PM';
  CurrencyString := '$';
  CurrencyFormat := 0;
  NegCurrFormat := 0;
  CurrencyDecimals := 2;
  TwoDigitYearCenturyWindow := 50;
  for i := 1 to 12 do
  begin
    ShortMonthNames[i] := UsShortMonths[i];
    LongMonthNames[i] := UsLongMonths[i];
  end;
  for i := 1 to 7 do
  begin
    ShortDayNames[i] := UsShortDays[i];
    LongDayNames[i] := UsLongDays[i];
  end;
  if name = 'eu' then
  begin
    DecimalSeparator := ',';
    ThousandSeparator := '.';
    DateSeparator := '-';
    TimeSeparator := '.';
    ShortDateFormat := 'dd/mm/yyyy';
    LongDateFormat := 'dddd d mmmm yyyy';
    ShortTimeFormat := 'hh:nn';
    LongTimeFormat := 'hh:nn:ss';
    TimeAMString := 'vorm';
    TimePMString := 'nachm';
    CurrencyString := 'EUR';
    CurrencyFormat := 3;
    NegCurrFormat := 8;
    TwoDigitYearCenturyWindow := 0;
    for i := 1 to 12 do
    begin
      ShortMonthNames[i] := UpperCase(UsShortMonths[i]);
      LongMonthNames[i] := UpperCase(UsLongMonths[i]);
    end;
    for i := 1 to 7 do
    begin
      ShortDayNames[i] := UpperCase(UsShortDays[i]);
      LongDayNames[i] := UpperCase(UsLongDays[i]);
    end;
  end
  else if name = 'ymd' then
  begin
    DateSeparator := '.';
    ShortDateFormat := 'yyyy/mm/dd';
  end
  else if name <> 'us' then
    raise Exception.Create('unknown settings ' + name);
end;

function Dbl(const text: string): Double;
var
  saved: Char;
begin
  saved := DecimalSeparator;
  DecimalSeparator := '.';
  Result := StrToFloat(text);
  DecimalSeparator := saved;
end;

function Bits(value: Double): string;
var
  raw: QWord;
begin
  Move(value, raw, SizeOf(raw));
  Result := IntToHex(raw, 16);
end;

procedure Row(const cells: array of string);
var
  i: Integer;
begin
  for i := 0 to High(cells) do
  begin
    if i > 0 then Write(#9);
    Write(cells[i]);
  end;
  WriteLn;
end;

procedure Decide(const fpcResult, documented, reason: string; out result, note: string);
begin
  if (reason = '') or (documented = fpcResult) then
  begin
    result := fpcResult;
    note := '';
  end
  else
  begin
    result := documented;
    note := 'documented: ' + reason + '; Free Pascal gives "' + fpcResult + '"';
  end;
end;

procedure DecidedRow(const cells: array of string; const fpcResult, documented, reason: string);
var
  all: array of string;
  i: Integer;
begin
  SetLength(all, Length(cells) + 2);
  for i := 0 to High(cells) do all[i] := cells[i];
  Decide(fpcResult, documented, reason, all[Length(cells)], all[Length(cells) + 1]);
  Row(all);
end;

end.
