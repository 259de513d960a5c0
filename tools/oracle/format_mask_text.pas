{ FormatMaskText: literals, blanks, case marks, right-to-left layouts and the mask's
  fields. Columns: settings, mask, text, result, note. }
program format_mask_text;

{$mode objfpc}{$H+}

uses SysUtils, MaskUtils, OracleTable;

procedure CaseOf(const settings, mask, text, documented, reason: string);
var
  fpcResult, result, note: string;
begin
  UseSettings(settings);
  if reason <> '' then
    fpcResult := documented  { Free Pascal is not run on these; see the note }
  else
    fpcResult := FormatMaskText(mask, text);
  result := fpcResult;
  note := '';
  if reason <> '' then
    note := 'documented: ' + reason + '; Free Pascal ends with an access violation';
  Row([settings, mask, text, result, note]);
end;

procedure M(const mask, text: string);
begin
  CaseOf('us', mask, text, '', '');
end;

begin
  WriteLn('# FormatMaskText(mask, text) by Free Pascal ', {$I %FPCVERSION%},
    ', from tools/oracle/format_mask_text.pas; see tools/oracle/make-tables.sh');
  WriteLn('# settings', #9, 'mask', #9, 'text', #9, 'result', #9, 'note');
  { Literals between the places, escaped mask characters, separators of the settings. }
  M('999-999;0; ', '123456'); M('(999) 000-0000;0;_', '5551234567'); M('\(999\);0; ', '123');
  M('cc\;cc;0; ', 'abcd'); M('_999;0; ', '12'); M('9_9;0; ', '12'); M('LL-00;0; ', 'ab12');
  M('\\999;0; ', '12'); M('\L\a\C000;0; ', '123');
  M('99/99/99;0; ', '010203'); M('99:99;0; ', '1234');
  CaseOf('eu', '99/99/99;0; ', '010203', '', ''); CaseOf('eu', '99:99;0; ', '1234', '', '');
  { Places the text leaves empty are blanks; text beyond the places is dropped. }
  M('999-999;0;_', '123'); M('999-999;0; ', '12-34'); M('AA-AA;0;*', 'abc');
  M('999-999;0; ', '1234567'); M('ccc;0; ', 'a b'); M('#99;0; ', '-12');
  { Case marks belong to the edit control: the text keeps its case. }
  M('>LLL;0; ', 'abc'); M('<LLL;0; ', 'ABC'); M('>L<LL;0; ', 'abc'); M('>aaa<>aaa;0; ', 'abcdef');
  { ! lays the text out from the right. }
  M('!999;0; ', '12'); M('999!;0; ', '12'); M('!999-999;0; ', '1234'); M('!999;0; ', '12345');
  { The fields: 1 (the default) when the text holds the literals; only the last four
    characters of a mask are read for them. }
  M('999-999', '123456'); M('999-999;1;_', '123456'); M('999-999;1;_', '123-456');
  M('999-999;1;_', '12-4'); M('999-999;1; ', '1-2345'); M('!999-999;1;_', '12-4');
  M('999-999;0', '123456'); M('00;1;0; ', '12'); M('999-999;1;_;0; ', '123456');
  { An empty text gives the layout with blanks. Free Pascal 3.2.2 ends with an access
    violation on it. }
  CaseOf('us', '999-999;0; ', '', '   -   ', 'an empty text fills no place');
  CaseOf('us', '(999);1;_', '', '(   )', 'an empty text fills no place');
end.
