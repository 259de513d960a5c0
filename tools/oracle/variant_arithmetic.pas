{ Prints the table of variant arithmetic and comparison that tests/data/variant_arithmetic.txt
  holds: every operator over pairs of operands of every kind, with the result kind and value.

  From the top of the tree, building outside it:

    fpc -O1 -FE/tmp tools/oracle/variant_arithmetic.pas &&
        /tmp/variant_arithmetic > tests/data/variant_arithmetic.txt

  A line is: operator, left operand, right operand (empty for a unary operator), result, and
  optionally a note, separated by tabs. Values are written kind:text, the kinds being
  i (32-bit integer), l (64-bit integer), d (double), t (date), b (Boolean), s (string),
  n (Null) and e (Unassigned); a failure is written !class. Doubles carry 17 digits.

  Where Free Pascal departs from the platform's documented rules, the operands are first
  given the value the platform gives them (Unassigned is 0, an empty string or False beside
  the other operand; True is -1 where Free Pascal refuses a Boolean), the result is Free
  Pascal's for those operands, and the note says what Free Pascal gives itself. Rows whose
  result depends on how a string becomes an integer or a date are left out (those
  conversions have tables of their own), and so are dates beside numbers beyond the
  calendar. }
program variant_arithmetic;

{$mode delphi}

uses
  SysUtils, Variants;

type
  TOp = (opAdd, opSub, opMul, opDiv, opIntDiv, opMod, opAnd, opOr, opEq, opNe, opLt, opGt,
    opLe, opGe, opNeg, opNot);

const
  OpNames: array[TOp] of string = ('+', '-', '*', '/', 'div', 'mod', 'and', 'or', '=', '<>',
    '<', '>', '<=', '>=', 'neg', 'not');

var
  Operands: array of Variant;

procedure Add(const Value: Variant);
begin
  SetLength(Operands, Length(Operands) + 1);
  Operands[High(Operands)] := Value;
end;

function Digits(Value: Double): string;
begin
  Result := FloatToStrF(Value, ffGeneral, 17, 0);
end;

function Show(const Value: Variant): string;
begin
  case VarType(Value) of
    varEmpty: Result := 'e:';
    varNull: Result := 'n:';
    varSmallint, varShortInt, varInteger, varByte, varWord: Result := 'i:' + IntToStr(Value);
    varLongWord, varInt64, varQWord: Result := 'l:' + IntToStr(Int64(Value));
    varDouble, varSingle, varCurrency: Result := 'd:' + Digits(Double(Value));
    varDate: Result := 't:' + Digits(Double(VarToDateTime(Value)));
    varBoolean: if Boolean(Value) then Result := 'b:True' else Result := 'b:False';
    varString, varUString, varOleStr: Result := 's:' + VarToStr(Value);
  else
    Result := '?:' + VarTypeAsText(VarType(Value));
  end;
end;

function Failure(E: Exception): string;
begin
  if E is EZeroDivide then Result := '!zero-divide'
  else if E is EInvalidOp then Result := '!invalid-operation'
  else if E is EDivByZero then Result := '!division-by-zero'
  else if (E is EVariantError) or (E is EConvertError) then Result := '!conversion'
  else Result := '!' + E.ClassName;
end;

function Apply(Op: TOp; const A, B: Variant): string;
var
  R: Variant;
begin
  try
    case Op of
      opAdd: R := A + B;
      opSub: R := A - B;
      opMul: R := A * B;
      opDiv: R := A / B;
      opIntDiv: R := A div B;
      opMod: R := A mod B;
      opAnd: R := A and B;
      opOr: R := A or B;
      opEq: R := A = B;
      opNe: R := A <> B;
      opLt: R := A < B;
      opGt: R := A > B;
      opLe: R := A <= B;
      opGe: R := A >= B;
      opNeg: R := -A;
      opNot: R := not A;
    end;
    Result := Show(R);
  except
    on E: Exception do Result := Failure(E);
  end;
end;

function IsString(const V: Variant): Boolean;
begin
  Result := VarIsStr(V);
end;

function IsNumber(const V: Variant): Boolean;
begin
  Result := VarIsNumeric(V) and not VarIsType(V, varBoolean);
end;

function IsBoolean(const V: Variant): Boolean;
begin
  Result := VarIsType(V, varBoolean);
end;

function IsComparison(Op: TOp): Boolean;
begin
  Result := Op in [opEq, opNe, opLt, opGt, opLe, opGe];
end;

{ The value the platform gives an Unassigned operand beside Other. }
function ForUnassigned(Op: TOp; const Other: Variant): Variant;
var
  Zero: Integer;
begin
  Zero := 0;
  if IsString(Other) and ((Op = opAdd) or IsComparison(Op)) then Result := ''
  else if IsBoolean(Other) and ((Op in [opAnd, opOr]) or IsComparison(Op)) then Result := False
  else Result := Zero;
end;

function BooleanAsInteger(const V: Variant): Variant;
var
  N: Integer;
begin
  if Boolean(V) then N := -1 else N := 0;
  Result := N;
end;

{ Gives A and B the values the platform's rules give them; Rule names the rule applied. }
procedure Documented(Op: TOp; var A, B: Variant; Unary: Boolean; out Rule: string);
var
  Zero: Integer;
begin
  Rule := '';
  Zero := 0;
  if Unary then
  begin
    if VarIsEmpty(A) then begin A := Zero; Rule := 'Unassigned is 0'; end
    else if IsBoolean(A) and (Op = opNeg) then
    begin
      A := BooleanAsInteger(A);
      Rule := 'True is -1';
    end;
    Exit;
  end;
  if VarIsEmpty(A) and VarIsEmpty(B) then
  begin
    if Op in [opDiv, opIntDiv, opMod] then
    begin
      A := Zero;
      B := Zero;
      Rule := 'Unassigned is 0';
    end;
    Exit;
  end;
  if VarIsEmpty(A) then
  begin
    A := ForUnassigned(Op, B);
    Rule := 'Unassigned takes the other operand''s kind';
  end
  else if VarIsEmpty(B) then
  begin
    B := ForUnassigned(Op, A);
    Rule := 'Unassigned takes the other operand''s kind';
  end;
  if IsComparison(Op) and (IsBoolean(A) <> IsBoolean(B)) and not VarIsNull(A) and
    not VarIsNull(B) then
  begin
    Rule := 'a Boolean compares with a string as a Boolean, with a number as -1 or 0';
    if IsString(A) then A := StrToBool(A)
    else if IsString(B) then B := StrToBool(B)
    else if IsBoolean(A) then A := BooleanAsInteger(A)
    else B := BooleanAsInteger(B);
  end
  else if (Op in [opAnd, opOr]) and (IsBoolean(A) <> IsBoolean(B)) and
    not (IsString(A) or IsString(B) or VarIsNull(A) or VarIsNull(B)) then
  begin
    if IsBoolean(A) then A := BooleanAsInteger(A) else B := BooleanAsInteger(B);
    Rule := 'beside a number, a Boolean is -1 or 0';
  end
  else if (Op = opDiv) and (IsBoolean(A) or IsBoolean(B)) then
  begin
    if IsBoolean(A) then A := BooleanAsInteger(A);
    if IsBoolean(B) then B := BooleanAsInteger(B);
    Rule := 'True is -1';
  end;
end;

{ Rows whose result belongs to another conversion's table. }
function LeftOut(Op: TOp; const A, B: Variant; Unary: Boolean): Boolean;
  function DecimalString(const V: Variant): Boolean;
  begin
    Result := IsString(V) and (Pos('.', VarToStr(V)) > 0);
  end;
  function Huge(const V: Variant): Boolean;
  begin
    Result := IsNumber(V) and (Abs(Double(V)) > 3e6);
  end;
begin
  if Unary then
    Exit((Op = opNot) and DecimalString(A));
  { A string beside a date becomes a date. }
  if (IsString(A) and VarIsType(B, varDate)) or (IsString(B) and VarIsType(A, varDate)) then
    Exit(True);
  { A number beside a date that is out of the calendar's range. }
  if (VarIsType(A, varDate) and Huge(B)) or (VarIsType(B, varDate) and Huge(A)) then
    Exit(True);
  { Integer operators take a string as an integer, unless beside a Boolean or Null. }
  if (Op in [opIntDiv, opMod, opAnd, opOr]) and (DecimalString(A) or DecimalString(B)) then
    Exit(not ((Op in [opAnd, opOr]) and (IsBoolean(A) or IsBoolean(B) or VarIsNull(A) or
      VarIsNull(B))));
  Result := False;
end;

procedure Row(Op: TOp; const A, B: Variant; Unary: Boolean);
var
  Raw, Expected, Rule, Right: string;
  DA, DB: Variant;
begin
  if LeftOut(Op, A, B, Unary) then Exit;
  if Unary then Right := '' else Right := Show(B);
  DA := A;
  DB := B;
  Expected := '';
  try
    Documented(Op, DA, DB, Unary, Rule);
  except
    on E: Exception do Expected := Failure(E);
  end;
  { Free Pascal stops the program on an Unassigned divisor or dividend. }
  if (Op in [opDiv, opIntDiv, opMod]) and (VarIsEmpty(A) or VarIsEmpty(B)) then
    Raw := '(stops the program)'
  else
    Raw := Apply(Op, A, B);
  if Expected = '' then Expected := Apply(Op, DA, DB);
  Write(OpNames[Op], #9, Show(A), #9, Right, #9, Expected);
  if Expected <> Raw then Write(#9'# ', Rule, '; Free Pascal gives ', Raw);
  WriteLn;
end;

var
  I32: Integer;
  I64: Int64;
  D: Double;
  Op: TOp;
  I, J: Integer;
begin
  DefaultFormatSettings.DecimalSeparator := '.';
  DefaultFormatSettings.ThousandSeparator := ',';
  I32 := 7; Add(I32);
  I32 := 0; Add(I32);
  I32 := -3; Add(I32);
  I32 := 2147483647; Add(I32);
  I64 := 5000000000; Add(I64);
  D := 2.5; Add(D);
  D := 0.1; Add(D);
  D := 0; Add(D);
  Add(True);
  Add(False);
  Add('12');
  Add('2.5');
  Add('abc');
  Add('ABC');
  Add('');
  Add(Null);
  Add(Unassigned);
  D := 36526.5; Add(VarFromDateTime(D));
  for Op := opAdd to opGe do
    for I := 0 to High(Operands) do
      for J := 0 to High(Operands) do
        Row(Op, Operands[I], Operands[J], False);
  for Op := opNeg to opNot do
    for I := 0 to High(Operands) do
      Row(Op, Operands[I], Unassigned, True);
end.
