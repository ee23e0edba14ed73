{ The module as the host application binds it: the four exports with the
  register convention, the module's failures (a structured exception of its
  own code) read back, and the floating-point settings a host of this kind
  runs with, checked after every export call. }
unit VordaModule;

{$mode delphi}

interface

uses
  Windows, SysUtils;

const
  ModuleFailureCode = $E0564F52;
  HostControlWord = $1332;
  HostMXCSR = $1900;

type
  { On win64 the compiler ignores "register": the platform's convention
    applies there, which is what the module expects. }
  TDBSyncXE = procedure(a, b: Integer; Conn: PAnsiChar); register;
  TSetEmpresa = procedure(Code: Double); register;
  TExport = procedure(a: Integer; Modal: Boolean); register;
  TLibExit = procedure; register;

  TOutcomeKind = (okReturned, okModuleFailure, okOtherExternal, okOtherClass);

  { What one export call gave. The module's texts live only until its next
    call, so they are copied here at once. }
  TOutcome = record
    Kind: TOutcomeKind;
    ClassName: string;
    Code: Cardinal;
    Flags: Cardinal;
    ParamCount: Integer;
    AnsiText: RawByteString;
    WideText: UnicodeString;
    Ora: PtrInt;
  end;

  TModule = class
  private
    FPath: UnicodeString;
    FHandle: HMODULE;
    FDBSyncXE: TDBSyncXE;
    FSetEmpresa: TSetEmpresa;
    FReport: TExport;
    FLibExit: TLibExit;
    function Bind(const Name: AnsiString): Pointer;
  public
    constructor Create(const Path: UnicodeString);
    destructor Destroy; override;
    procedure Load;
    { FreeLibrary; True when the DLL is then no longer in the process. }
    function Unload: Boolean;
    procedure DBSyncXE(const ConnectionText: RawByteString);
    procedure SetEmpresa(Code: Double);
    procedure Report(Modal: Boolean);
    procedure LibExit;
  end;

{ What an exception caught around an export call was. }
function OutcomeOf(E: Exception): TOutcome;
function ReturnedOutcome: TOutcome;
{ The problems with a module failure's record; '' when it keeps the contract. }
function FailureRecordProblems(const O: TOutcome): string;
function DescribeOutcome(const O: TOutcome): UnicodeString;

{ Sets the host's x87 control word and MXCSR and takes them as the reference. }
procedure SetHostFloatSettings;
{ Compares the settings with the reference (and puts them back if changed);
  True when they were the reference. }
function CheckFloatSettings(const After: string): Boolean;
function FloatCheckCount: Integer;
{ The settings as the processor reads them back after SetHostFloatSettings. }
function FloatReferenceText: string;
{ Empty when every export call left the settings as they were. }
function FloatDeviations: string;

implementation

var
  ReferenceCW: Word;
  ReferenceMXCSR: DWord;
  FloatChecks: Integer;
  Deviations: string;

const
  { MXCSR's low six bits are sticky status flags any computation may set;
    the rest is the setting. }
  MXCSRControlMask = $FFC0;

procedure SetHostFloatSettings;
begin
  Set8087CW(HostControlWord);
  SetMXCSR(HostMXCSR);
  { The processor may report reserved bits set: the reference is what it reads back. }
  ReferenceCW := Get8087CW;
  ReferenceMXCSR := GetMXCSR and MXCSRControlMask;
end;

function CheckFloatSettings(const After: string): Boolean;
var
  CW: Word;
  MXCSR: DWord;
begin
  Inc(FloatChecks);
  CW := Get8087CW;
  MXCSR := GetMXCSR and MXCSRControlMask;
  Result := (CW = ReferenceCW) and (MXCSR = ReferenceMXCSR);
  if not Result then
  begin
    if Length(Deviations) < 600 then
      Deviations := Deviations + Format('after %s: x87 $%.4x MXCSR $%.4x; ', [After, CW, MXCSR]);
    { Put back, so that one deviation is not counted again by every later call. }
    Set8087CW(ReferenceCW);
    SetMXCSR((GetMXCSR and not MXCSRControlMask) or ReferenceMXCSR);
  end;
end;

function FloatCheckCount: Integer;
begin
  Result := FloatChecks;
end;

function FloatReferenceText: string;
begin
  Result := Format('x87 control word $%.4x, MXCSR $%.4x', [ReferenceCW, ReferenceMXCSR]);
end;

function FloatDeviations: string;
begin
  Result := Deviations;
end;

function ReturnedOutcome: TOutcome;
begin
  Result := Default(TOutcome);
  Result.Kind := okReturned;
end;

function OutcomeOf(E: Exception): TOutcome;
var
  Rec: PExceptionRecord;
begin
  Result := Default(TOutcome);
  Result.ClassName := E.ClassName;
  if not (E is EExternal) then
  begin
    Result.Kind := okOtherClass;
    Result.AnsiText := RawByteString(E.Message);
    Exit;
  end;
  Rec := EExternal(E).ExceptionRecord;
  Result.Code := Rec^.ExceptionCode;
  Result.Flags := Rec^.ExceptionFlags;
  Result.ParamCount := Rec^.NumberParameters;
  if Result.Code <> ModuleFailureCode then
  begin
    Result.Kind := okOtherExternal;
    Exit;
  end;
  Result.Kind := okModuleFailure;
  if Result.ParamCount >= 1 then
    Result.AnsiText := RawByteString(PAnsiChar(Rec^.ExceptionInformation[0]));
  if Result.ParamCount >= 2 then
    Result.WideText := UnicodeString(PWideChar(Rec^.ExceptionInformation[1]));
  if Result.ParamCount >= 3 then
    Result.Ora := PtrInt(Rec^.ExceptionInformation[2]);
end;

{ The UTF-16 text in the ANSI code page, as Windows converts it. }
function AnsiOf(const Text: UnicodeString): RawByteString;
var
  Size: Integer;
begin
  Result := '';
  if Text = '' then
    Exit;
  Size := WideCharToMultiByte(CP_ACP, 0, PWideChar(Text), Length(Text), nil, 0, nil, nil);
  SetLength(Result, Size);
  WideCharToMultiByte(CP_ACP, 0, PWideChar(Text), Length(Text), PAnsiChar(Result), Size, nil, nil);
end;

function FailureRecordProblems(const O: TOutcome): string;
begin
  Result := '';
  if O.Flags and EXCEPTION_NONCONTINUABLE = 0 then
    Result := Result + 'not flagged noncontinuable; ';
  if O.ParamCount <> 3 then
    Result := Result + Format('%d parameters, not 3; ', [O.ParamCount]);
  if O.AnsiText = '' then
    Result := Result + 'no ANSI message; ';
  if O.WideText = '' then
    Result := Result + 'no UTF-16 message; ';
  if (O.AnsiText <> '') and (O.WideText <> '') and (AnsiOf(O.WideText) <> O.AnsiText) then
    Result := Result + 'the ANSI and UTF-16 messages differ; ';
end;

function OneLine(const S: UnicodeString): UnicodeString;
var
  I: Integer;
begin
  Result := S;
  for I := 1 to Length(Result) do
    if Result[I] < ' ' then
      Result[I] := ' ';
  if Length(Result) > 240 then
    Result := Copy(Result, 1, 240) + '...';
end;

{ The module's message as its UTF-16 text: whether the ANSI text says the
  same is among FailureRecordProblems. }
function DescribeOutcome(const O: TOutcome): UnicodeString;
begin
  case O.Kind of
    okReturned:
      Result := 'returned without an exception';
    okModuleFailure:
      Result := UnicodeString(Format('%s $%.8x flags %d, %d parameters, ORA %d, ',
        [O.ClassName, O.Code, O.Flags, O.ParamCount, O.Ora])) + '"' + OneLine(O.WideText) + '"';
    okOtherExternal:
      Result := UnicodeString(Format('%s of another code: $%.8x flags %d, %d parameters',
        [O.ClassName, O.Code, O.Flags, O.ParamCount]));
  else
    Result := UnicodeString(O.ClassName) + ': "' + OneLine(UnicodeString(O.AnsiText)) + '"';
  end;
end;

constructor TModule.Create(const Path: UnicodeString);
begin
  inherited Create;
  FPath := Path;
end;

destructor TModule.Destroy;
begin
  if FHandle <> 0 then
    FreeLibrary(FHandle);
  inherited Destroy;
end;

function TModule.Bind(const Name: AnsiString): Pointer;
begin
  Result := GetProcAddress(FHandle, PAnsiChar(Name));
  if Result = nil then
    raise Exception.CreateFmt('%s does not export %s', [string(FPath), Name]);
end;

procedure TModule.Load;
begin
  FHandle := LoadLibraryW(PWideChar(FPath));
  if FHandle = 0 then
    raise Exception.CreateFmt('LoadLibrary(%s) failed: %s', [string(FPath), SysErrorMessage(GetLastError)]);
  FDBSyncXE := Bind('DBSyncXE');
  FSetEmpresa := Bind('SetEmpresa');
  FReport := Bind('Ex_F_RMapeamentoCamaraResfriamento2');
  FLibExit := Bind('LibExit');
end;

function TModule.Unload: Boolean;
var
  Name: UnicodeString;
begin
  if FHandle = 0 then
    Exit(False);
  Name := ExtractFileName(FPath);
  Result := FreeLibrary(FHandle);
  FHandle := 0;
  Result := Result and (GetModuleHandleW(PWideChar(Name)) = 0);
end;

procedure TModule.DBSyncXE(const ConnectionText: RawByteString);
begin
  try
    FDBSyncXE(0, 0, PAnsiChar(ConnectionText));
  finally
    CheckFloatSettings('DBSyncXE');
  end;
end;

procedure TModule.SetEmpresa(Code: Double);
begin
  try
    FSetEmpresa(Code);
  finally
    CheckFloatSettings('SetEmpresa');
  end;
end;

procedure TModule.Report(Modal: Boolean);
begin
  try
    FReport(0, Modal);
  finally
    CheckFloatSettings('Ex_F_RMapeamentoCamaraResfriamento2');
  end;
end;

procedure TModule.LibExit;
begin
  try
    FLibExit;
  finally
    CheckFloatSettings('LibExit');
  end;
end;

end.
