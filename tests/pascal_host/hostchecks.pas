{ The host's verdicts: one line per check on standard output, in UTF-8,
  written through at once so that a run that ends abruptly still shows what
  it got through. }
unit HostChecks;

{$mode delphi}

interface

procedure Verdict(Passed: Boolean; const Name: string; const Text: UnicodeString);
function FailedChecks: Integer;
{ Format for the verdicts' texts, whose numbers and names are ASCII. }
function Fmt(const Pattern: string; const Args: array of const): UnicodeString;

{ Working set (GetProcessMemoryInfo) and private bytes of the process, in KB. }
procedure ProcessMemory(out WorkingSetKB, PrivateKB: PtrUInt);

implementation

uses
  Windows, SysUtils;

{$packrecords c}
type
  TProcessMemoryCounters = record
    cb: DWord;
    PageFaultCount: DWord;
    PeakWorkingSetSize, WorkingSetSize: PtrUInt;
    QuotaPeakPagedPoolUsage, QuotaPagedPoolUsage: PtrUInt;
    QuotaPeakNonPagedPoolUsage, QuotaNonPagedPoolUsage: PtrUInt;
    PagefileUsage, PeakPagefileUsage: PtrUInt;
  end;

function K32GetProcessMemoryInfo(Process: THandle; var Counters: TProcessMemoryCounters; Size: DWord): BOOL;
  stdcall; external 'kernel32' name 'K32GetProcessMemoryInfo';

var
  Failed: Integer;

procedure Verdict(Passed: Boolean; const Name: string; const Text: UnicodeString);
var
  Line: UTF8String;
  Written: DWord;
begin
  if Passed then
    Line := UTF8Encode('PASS ' + UnicodeString(Name) + ': ' + Text + #13#10)
  else
  begin
    Line := UTF8Encode('FAIL ' + UnicodeString(Name) + ': ' + Text + #13#10);
    Inc(Failed);
  end;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), Line[1], Length(Line), Written, nil);
end;

function Fmt(const Pattern: string; const Args: array of const): UnicodeString;
begin
  Result := UnicodeString(Format(Pattern, Args));
end;

function FailedChecks: Integer;
begin
  Result := Failed;
end;

{ Private bytes are the committed pages of the process's own (not mapped
  from files or shared): counted here from VirtualQuery, since Wine gives
  its swap use as the counters' PrivateUsage. }
function CommittedPrivateKB: PtrUInt;
var
  Info: TMemoryBasicInformation;
  Address, Next: PtrUInt;
begin
  Result := 0;
  Address := 0;
  while VirtualQuery(Pointer(Address), Info, SizeOf(Info)) = SizeOf(Info) do
  begin
    if (Info.State = MEM_COMMIT) and (Info._Type = MEM_PRIVATE) then
      Inc(Result, Info.RegionSize div 1024);
    Next := PtrUInt(Info.BaseAddress) + Info.RegionSize;
    if Next <= Address then
      Break;
    Address := Next;
  end;
end;

procedure ProcessMemory(out WorkingSetKB, PrivateKB: PtrUInt);
var
  Counters: TProcessMemoryCounters;
begin
  Counters := Default(TProcessMemoryCounters);
  Counters.cb := SizeOf(Counters);
  if K32GetProcessMemoryInfo(GetCurrentProcess, Counters, SizeOf(Counters)) then
    WorkingSetKB := Counters.WorkingSetSize div 1024
  else
    WorkingSetKB := 0;
  PrivateKB := CommittedPrivateKB;
end;

end.
