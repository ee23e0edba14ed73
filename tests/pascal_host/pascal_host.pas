{ Drives vorda_camara.dll as the host application does, from a program of
  the host's own kind: Object Pascal, the exports bound with LoadLibrary and
  GetProcAddress and called with the register convention, a window and a
  message loop of its own, failures caught with try ... except, and the
  floating-point settings such a host runs with.

    vorda-pascal-host.exe CONNECTION-FILE --day YYYY-MM-DD [--library DLL]

  CONNECTION-FILE holds the connection text (NAME=VALUE lines) of a database
  the module can open, passed to DBSyncXE byte for byte; the day is one with
  slaughter records in it, for a report run; DLL defaults to vorda_camara.dll
  beside this program. Each check prints one line, PASS or
  FAIL, name, colon, what was seen; the exit status is 0 only when all
  passed. }
program PascalHost;

{$mode delphi}
{$apptype console}

uses
  Windows, SysUtils, VordaModule, HostWindow, HostChecks;

const
  Company = 1;
  Cycles = 3;

type
  TSetup = (suNone, suFailedConnect);
  TCall = (caConnect, caCompany, caModalReport, caModelessReport);

  { A call that must fail; Ora -1 takes any ORA number. }
  TFailureCase = record
    Name: string;
    Setup: TSetup;
    Call: TCall;
    Text: RawByteString;
    Ora: PtrInt;
    Fragment: RawByteString;
  end;

var
  LibraryPath: UnicodeString;
  ConnectionText: RawByteString;
  ReportDay: string;

procedure GiveUpRun(const Check, Why: string);
begin
  Verdict(False, Check, UnicodeString(Why + '; the host ends here'));
  ExitProcess(3);
end;

procedure ReadArguments;
var
  I: Integer;
  ConnectionFile: string;
  Stream: THandle;
  Size: Int64;
begin
  ConnectionFile := '';
  LibraryPath := UnicodeString(ExtractFilePath(ParamStr(0))) + 'vorda_camara.dll';
  I := 1;
  while I <= ParamCount do
  begin
    if (ParamStr(I) = '--library') and (I < ParamCount) then
    begin
      Inc(I);
      LibraryPath := UnicodeString(ParamStr(I));
    end
    else if (ParamStr(I) = '--day') and (I < ParamCount) then
    begin
      Inc(I);
      ReportDay := ParamStr(I);
    end
    else if ConnectionFile = '' then
      ConnectionFile := ParamStr(I)
    else
      raise Exception.CreateFmt('unexpected argument %s', [ParamStr(I)]);
    Inc(I);
  end;
  if (ConnectionFile = '') or (Length(ReportDay) <> 10) then
    raise Exception.Create('usage: vorda-pascal-host CONNECTION-FILE --day YYYY-MM-DD [--library DLL]');
  Stream := FileOpen(ConnectionFile, fmOpenRead or fmShareDenyNone);
  if Stream = THandle(-1) then
    raise Exception.CreateFmt('cannot read %s', [ConnectionFile]);
  try
    Size := FileSeek(Stream, Int64(0), fsFromEnd);
    FileSeek(Stream, 0, fsFromBeginning);
    SetLength(ConnectionText, Size);
    if (Size > 0) and (FileRead(Stream, ConnectionText[1], Size) <> Size) then
      raise Exception.CreateFmt('cannot read %s', [ConnectionFile]);
  finally
    FileClose(Stream);
  end;
end;

{ The connection text with the line NAME=... given Value, or left out when
  Remove. Names are compared as the module compares them: case aside. }
function EditLine(const Text, Name, Value: RawByteString; Remove: Boolean): RawByteString;
var
  Start, Stop, Ending, Equals: Integer;
  Line: RawByteString;
begin
  Result := '';
  Start := 1;
  while Start <= Length(Text) do
  begin
    Stop := Start;
    while (Stop <= Length(Text)) and not (Text[Stop] in [#10, #13]) do
      Inc(Stop);
    Ending := 0;
    if Stop <= Length(Text) then
      if (Text[Stop] = #13) and (Stop < Length(Text)) and (Text[Stop + 1] = #10) then
        Ending := 2
      else
        Ending := 1;
    Line := Copy(Text, Start, Stop - Start);
    Equals := Pos('=', Line);
    if (Equals > 0) and SameText(Copy(Line, 1, Equals - 1), Name) then
    begin
      if not Remove then
        Result := Result + Copy(Line, 1, Equals) + Value + Copy(Text, Stop, Ending);
    end
    else
      Result := Result + Line + Copy(Text, Stop, Ending);
    Start := Stop + Ending;
  end;
end;

function ValueOf(const Text, Name: RawByteString): RawByteString;
var
  Lines: TStringArray;
  Line: string;
  Equals: Integer;
begin
  Result := '';
  Lines := string(StringReplace(Text, #13, #10, [rfReplaceAll])).Split([#10]);
  for Line in Lines do
  begin
    Equals := Pos('=', Line);
    if (Equals > 0) and SameText(Copy(Line, 1, Equals - 1), Name) then
      Exit(Copy(Line, Equals + 1, MaxInt));
  end;
end;

function FailureCase(const Name: string; Setup: TSetup; Call: TCall; const Text: RawByteString;
  Ora: PtrInt; const Fragment: RawByteString): TFailureCase;
begin
  Result.Name := Name;
  Result.Setup := Setup;
  Result.Call := Call;
  Result.Text := Text;
  Result.Ora := Ora;
  Result.Fragment := Fragment;
end;

{ What the call gave: returned, or the exception it raised. }
function Attempt(M: TModule; Call: TCall; const Text: RawByteString): TOutcome;
begin
  try
    case Call of
      caConnect: M.DBSyncXE(Text);
      caCompany: M.SetEmpresa(Company);
      caModalReport: M.Report(True);
      caModelessReport: M.Report(False);
    end;
    Result := ReturnedOutcome;
  except
    on E: Exception do
      Result := OutcomeOf(E);
  end;
end;

{ Each failure must reach the host as the module's structured exception,
  caught by try ... except, with its message; a correct DBSyncXE then works.
  The first case runs in the freshly loaded module. }
procedure CheckFailures(M: TModule);
var
  Cases: array of TFailureCase;
  C: TFailureCase;
  O, Recovery: TOutcome;
  Problems: UnicodeString;
begin
  Cases := [
    FailureCase('company-before-connect', suNone, caCompany, '', -1, ''),
    FailureCase('wrong-password', suNone, caConnect,
      EditLine(ConnectionText, 'PASSWORD', 'not-the-password', False), 1017, 'ORA-01017'),
    FailureCase('missing-database', suNone, caConnect,
      EditLine(ConnectionText, 'SERVER NAME',
        'sqlite:' + Copy(ValueOf(ConnectionText, 'SERVER NAME'), Length('sqlite:') + 1, MaxInt)
          + '.missing\vorda.db', False), -1, ''),
    FailureCase('no-server-name', suNone, caConnect, EditLine(ConnectionText, 'SERVER NAME', '', True), -1, ''),
    FailureCase('company-after-failed-connect', suFailedConnect, caCompany, '', -1, '')];
  for C in Cases do
  begin
    Problems := '';
    { A session that was open, closed by a DBSyncXE that failed. }
    if C.Setup = suFailedConnect then
      if Attempt(M, caConnect, ConnectionText).Kind <> okReturned then
        Problems := 'the set-up''s correct DBSyncXE failed; '
      else if Attempt(M, caConnect, EditLine(ConnectionText, 'PASSWORD', 'not-the-password', False)).Kind
        <> okModuleFailure then
        Problems := 'the set-up''s DBSyncXE with a wrong password did not fail; ';
    O := Attempt(M, C.Call, C.Text);
    if O.Kind <> okModuleFailure then
      Problems := Problems + 'expected the module''s structured exception, got: ' + DescribeOutcome(O) + '; '
    else
    begin
      Problems := Problems + UnicodeString(FailureRecordProblems(O));
      if (C.Ora >= 0) and (O.Ora <> C.Ora) then
        Problems := Problems + Fmt('ORA %d, expected %d; ', [O.Ora, C.Ora]);
      if (C.Fragment <> '') and (Pos(C.Fragment, O.AnsiText) = 0) then
        Problems := Problems + Fmt('the message does not contain "%s"; ', [C.Fragment]);
    end;
    Recovery := Attempt(M, caConnect, ConnectionText);
    if Recovery.Kind <> okReturned then
      Problems := Problems + 'the correct DBSyncXE after it raised ' + DescribeOutcome(Recovery) + '; ';
    if Problems = '' then
      Verdict(True, 'failure/' + C.Name, DescribeOutcome(O) + '; a correct DBSyncXE then worked')
    else
      Verdict(False, 'failure/' + C.Name, Problems + 'arrived: ' + DescribeOutcome(O));
  end;
end;

procedure CheckConnect(M: TModule);
var
  O: TOutcome;
begin
  O := Attempt(M, caConnect, ConnectionText);
  if O.Kind = okReturned then
    O := Attempt(M, caCompany, '');
  Verdict(O.Kind = okReturned, 'connect', 'DBSyncXE with the connection file and SetEmpresa(1): '
    + DescribeOutcome(O));
end;

type
  TReportRun = record
    Problems: UnicodeString;
    Detail: UnicodeString;
  end;

{ The modal export, its window closed by the host's timer. The module's loop
  must dispatch the host's timer, and (when RequireDisabled) keep the host's
  window disabled while the report window is up. }
function RunModal(M: TModule; const Check: string; RequireDisabled: Boolean): TReportRun;
var
  O: TOutcome;
  Start, Took: QWord;
begin
  Result := Default(TReportRun);
  StartModalWatch(Check);
  Start := GetTickCount64;
  O := Attempt(M, caModalReport, '');
  Took := GetTickCount64 - Start;
  StopModalWatch;
  if O.Kind <> okReturned then
    Result.Problems := Result.Problems + 'the modal export raised ' + DescribeOutcome(O) + '; ';
  if ModalWatch.Ticks = 0 then
    Result.Problems := Result.Problems + 'the host''s timer was not dispatched while the export ran; '
  else if ModalWatch.Report = 0 then
    Result.Problems := Result.Problems + 'the timer never saw a report window; '
  else if not ModalWatch.ClosePosted then
    Result.Problems := Result.Problems + 'the export returned before the timer closed its window; ';
  if RequireDisabled and ModalWatch.ClosePosted and ModalWatch.HostEnabled then
    Result.Problems := Result.Problems + 'the timer saw the host window enabled while the modal report window was up; ';
  if RequireDisabled and ModalWatch.ClosePosted and (ModalWatch.Owner <> HostWnd) then
    Result.Problems := Result.Problems + 'the report window was not owned by the host''s window; ';
  if not IsWindowEnabled(HostWnd) then
    Result.Problems := Result.Problems + 'the host window is still disabled after the export returned; '
  else if RequireDisabled and (GetActiveWindow <> HostWnd) then
    Result.Problems := Result.Problems + 'the host window is not the active window after the export returned; ';
  if FindReportWindow <> 0 then
    Result.Problems := Result.Problems + 'a report window is still shown after the export returned; ';
  Result.Detail := Fmt('the timer ran %d times in the export''s loop, saw ', [ModalWatch.Ticks])
    + '"' + ModalWatch.Title + '"' + Fmt(' owned by %s with the host window %s and posted WM_CLOSE; '
    + 'the export returned %.1f s after the call, the host window %s',
    [BoolToStr(ModalWatch.Owner = HostWnd, 'the host window', 'another window'),
     BoolToStr(ModalWatch.HostEnabled, 'enabled', 'disabled'), Took / 1000,
     BoolToStr(GetActiveWindow = HostWnd, 'active again', 'not active')]);
end;

{ The report window closed as its title bar's close button does: what went
  wrong, or ''. }
function CloseReportWindow(Wnd: HWND): UnicodeString;
begin
  Result := '';
  PostMessageW(Wnd, WM_CLOSE, 0, 0);
  if not PumpUntilGone(Wnd, 10000) then
    Result := 'the report window was still shown 10 s after WM_CLOSE; ';
end;

{ The modeless export returns with its window open; the window then lives in
  the host's own loop and closes there. }
function RunModeless(M: TModule): TReportRun;
var
  O: TOutcome;
  Start, Took, Closing, ClosedIn: QWord;
  Wnd: HWND;
  Title: UnicodeString;
  Quits: Integer;
begin
  Result := Default(TReportRun);
  Quits := QuitMessages;
  Start := GetTickCount64;
  O := Attempt(M, caModelessReport, '');
  Took := GetTickCount64 - Start;
  if O.Kind <> okReturned then
    Result.Problems := 'the modeless export raised ' + DescribeOutcome(O) + '; ';
  Wnd := FindReportWindow;
  if Wnd = 0 then
  begin
    Result.Problems := Result.Problems + 'no report window shown when the modeless export returned; ';
    Exit;
  end;
  Title := WindowTitle(Wnd);
  Pump(1000);
  if not IsWindow(Wnd) or not IsWindowVisible(Wnd) then
    Result.Problems := Result.Problems + 'the report window went away by itself in the host''s loop; ';
  if not IsWindowEnabled(HostWnd) then
    Result.Problems := Result.Problems + 'the host window is disabled while the modeless window is open; ';
  Closing := GetTickCount64;
  Result.Problems := Result.Problems + CloseReportWindow(Wnd);
  ClosedIn := GetTickCount64 - Closing;
  CheckFloatSettings('the modeless report window in the host''s loop');
  if QuitMessages <> Quits then
    Result.Problems := Result.Problems + 'a WM_QUIT reached the host''s loop; ';
  Result.Detail := Fmt('the export returned in %d ms with ', [Took]) + '"' + Title + '"'
    + Fmt(' shown in the host''s thread; after 1 s of the host''s loop WM_CLOSE closed it in %d ms', [ClosedIn]);
end;

const
  { SQLite's lock bytes in a database file: the pending byte, the reserved
    byte and the shared range, from 1 GiB on. Held by another program, they
    stop every read of the file. }
  SqliteLockOffset = $40000000;
  SqliteLockBytes = 512;
  { The module waits 5 s for a locked database; then its message comes. }
  BoxLimit = 30000;

{ The modeless report window for a check, or 0 when the export failed or
  showed none, which fails the check. }
function OpenModeless(M: TModule; const Check: string): HWND;
var
  O: TOutcome;
begin
  O := Attempt(M, caModelessReport, '');
  Result := FindReportWindow;
  if (O.Kind <> okReturned) or (Result = 0) then
  begin
    Verdict(False, Check, 'the modeless export gave ' + DescribeOutcome(O) + Fmt(' and report window %d', [Result]));
    Result := 0;
  end;
end;

{ A text's lines joined by " | ", for a verdict's one line. }
function OneLine(const Text: UnicodeString): UnicodeString;
var
  I: Integer;
begin
  Result := '';
  for I := 1 to Length(Text) do
    if Text[I] = #10 then
      Result := Result + ' | '
    else if Text[I] <> #13 then
      Result := Result + Text[I];
end;

{ A modeless report window whose run fails, the database being held by
  another program (here the host, on a handle of its own): Alt+V typed into
  the window must end in the module's message box, whose text (copied with
  Ctrl+C, as from any Windows message box) names the failure, and the host's
  loop goes on with the window still open. }
procedure CheckModelessFailure(M: TModule);
var
  Wnd: HWND;
  Problems: UnicodeString;
  Path: UnicodeString;
  Database: THandle;
  Overlapped: TOverlapped;
  Quits: Integer;
  Start, Took: QWord;
begin
  Problems := '';
  Took := 0;
  Quits := QuitMessages;
  Wnd := OpenModeless(M, 'modeless-failure');
  if Wnd = 0 then
    Exit;
  Pump(1000);
  Path := UnicodeString(Copy(ValueOf(ConnectionText, 'SERVER NAME'), Length('sqlite:') + 1, MaxInt));
  Database := CreateFileW(PWideChar(Path), GENERIC_READ or GENERIC_WRITE,
    FILE_SHARE_READ or FILE_SHARE_WRITE or FILE_SHARE_DELETE, nil, OPEN_EXISTING, 0, 0);
  Overlapped := Default(TOverlapped);
  Overlapped.Offset := SqliteLockOffset;
  if Database = INVALID_HANDLE_VALUE then
    Problems := 'cannot open ' + Path + Fmt(' (error %d); ', [GetLastError])
  else if not LockFileEx(Database, LOCKFILE_EXCLUSIVE_LOCK or LOCKFILE_FAIL_IMMEDIATELY, 0, SqliteLockBytes, 0,
    @Overlapped) then
    Problems := Fmt('cannot lock the database (error %d): the module holds it between runs; ', [GetLastError])
  else
    try
      StartBoxWatch(Wnd);
      SetForegroundWindow(Wnd);
      Start := GetTickCount64;
      if not TypeChord([VK_MENU, Ord('V')]) then
        Problems := 'SendInput did not take Alt+V; ';
      while not BoxWatch.ClosePosted and (GetTickCount64 - Start < BoxLimit) do
        Pump(100);
      Took := GetTickCount64 - Start;
    finally
      StopBoxWatch;
      UnlockFileEx(Database, 0, SqliteLockBytes, 0, @Overlapped);
    end;
  if Database <> INVALID_HANDLE_VALUE then
    CloseHandle(Database);
  if Problems = '' then
  begin
    if BoxWatch.Box = 0 then
      Problems := Fmt('no message box within %d s of Alt+V; ', [BoxLimit div 1000])
    else
    begin
      if Pos(UnicodeString('ORA-00054'), BoxWatch.Text) = 0 then
        Problems := 'the box''s text (Ctrl+C) does not name ORA-00054: "' + BoxWatch.Text + '"; ';
      if not PumpUntilGone(BoxWatch.Box, 10000) then
        Problems := Problems + 'the message box was still shown 10 s after WM_CLOSE; ';
    end;
    Pump(1000);
    if not IsWindow(Wnd) or not IsWindowVisible(Wnd) then
      Problems := Problems + 'the report window went away after the failure; ';
    if not IsWindowEnabled(HostWnd) then
      Problems := Problems + 'the host window is disabled after the message box closed; ';
  end;
  CheckFloatSettings('the failed run in the host''s loop');
  Problems := Problems + CloseReportWindow(Wnd);
  if QuitMessages <> Quits then
    Problems := Problems + 'a WM_QUIT reached the host''s loop; ';
  if Problems = '' then
    Verdict(True, 'modeless-failure', Fmt('with the database locked, Alt+V in the modeless window gave, '
      + '%.1f s later, the message box ', [Took / 1000]) + '"' + BoxWatch.Title + '" reading "'
      + OneLine(BoxWatch.Text) + '"; after it the host''s loop '
      + 'went on with the window open, and WM_CLOSE closed it')
  else
    Verdict(False, 'modeless-failure', Problems);
end;

{ One key typed, and the host's loop run while the module takes it. }
procedure TypeKey(Key: Word);
begin
  TypeChord([Key]);
  Pump(150);
end;

{ The report's day typed into the report window in front: Tab to the date,
  the day without slashes, Tab on. }
procedure TypeReportDay;
var
  Day: string;
  I: Integer;
begin
  Day := Copy(ReportDay, 9, 2) + Copy(ReportDay, 6, 2) + Copy(ReportDay, 1, 4);
  TypeKey(VK_TAB);
  for I := 1 to Length(Day) do
    TypeKey(Ord(Day[I]));
  TypeKey(VK_TAB);
end;

const
  { How long the host waits for a loop or a dialog of the system's. }
  LoopLimit = 30000;

{ "Imprime" in the report window, the report's day typed first; back once
  the native-loop watch has answered the system's print dialog, or after
  LoopLimit. }
procedure PrintFromWindow(Wnd: HWND);
var
  Start: QWord;
begin
  SetForegroundWindow(Wnd);
  TypeReportDay;
  TypeChord([VK_MENU, Ord('I')]);
  Start := GetTickCount64;
  while not NativeLoopWatch.DialogClosePosted and (GetTickCount64 - Start < LoopLimit) do
    Pump(50);
end;

{ Loops that Windows runs itself while the module's code is on the stack:
  the host moves the modeless report window (WM_SYSCOMMAND SC_MOVE, then
  arrow keys and Enter, as a user moves a window from the keyboard), then
  Alt+I opens the system's print dialog over it. The timer of the host's
  window must find the host's floating-point settings in every tick inside
  both, the dialog closed with Cancel, and the window still open. }
procedure CheckNativeLoops(M: TModule);
var
  Wnd: HWND;
  Problems: UnicodeString;
  Before, After: TRect;
  Start: QWord;
begin
  Problems := '';
  Wnd := OpenModeless(M, 'native-loops');
  if Wnd = 0 then
    Exit;
  Pump(1000);
  GetWindowRect(Wnd, Before);
  StartNativeLoopWatch(Wnd, IDCANCEL);
  try
    PostMessageW(Wnd, WM_SYSCOMMAND, SC_MOVE, 0);
    Start := GetTickCount64;
    while not NativeLoopWatch.MoveEndPosted and (GetTickCount64 - Start < LoopLimit) do
      Pump(50);
    Pump(500);
    GetWindowRect(Wnd, After);
    PrintFromWindow(Wnd);
    if NativeLoopWatch.DialogClosePosted and not PumpUntilGone(NativeLoopWatch.Dialog, 10000) then
      Problems := 'the system''s dialog was still shown 10 s after Cancel; ';
  finally
    StopNativeLoopWatch;
  end;
  if NativeLoopWatch.MoveTicks = 0 then
    Problems := Problems + Fmt('the host''s timer never ran inside a move loop within %d s of SC_MOVE; ',
      [LoopLimit div 1000])
  else if NativeLoopWatch.MoveWrong > 0 then
    Problems := Problems + Fmt('in %d of %d ticks inside the move loop the settings were not the host''s; ',
      [NativeLoopWatch.MoveWrong, NativeLoopWatch.MoveTicks]);
  if NativeLoopWatch.Dialog = 0 then
    Problems := Problems + Fmt('no dialog of the system''s over the report window within %d s of Alt+I; ',
      [LoopLimit div 1000])
  else if NativeLoopWatch.DialogWrong > 0 then
    Problems := Problems + Fmt('in %d of %d ticks while "', [NativeLoopWatch.DialogWrong,
      NativeLoopWatch.DialogTicks]) + NativeLoopWatch.DialogTitle + '" was up the settings were not the host''s; ';
  Pump(1000);
  if not IsWindow(Wnd) or not IsWindowVisible(Wnd) then
    Problems := Problems + 'the report window went away; ';
  Problems := Problems + CloseReportWindow(Wnd);
  if Problems = '' then
    Verdict(True, 'native-loops', Fmt('the host''s timer ran %d times inside the move loop of the report window '
      + '(moved by %d, %d px) and %d times while the system''s dialog "', [NativeLoopWatch.MoveTicks,
      After.Left - Before.Left, After.Top - Before.Top, NativeLoopWatch.DialogTicks]) + NativeLoopWatch.DialogTitle
      + '" was up over it, each time with the host''s settings; Cancel closed the dialog and the window stayed open')
  else
    Verdict(False, 'native-loops', Problems);
end;

{ Printing from the host: the day typed into the modeless report window,
  Alt+I, and the system's print dialog answered with its Print button (the
  default printer, the whole report). The print must then end by itself:
  for 3 s no window of the module's but the report window, and that one
  enabled, within 2 min; a message box left up fails the check with its
  title. What reached the printer is the build script's to check. }
procedure CheckHostPrint(M: TModule);
const
  PrintLimit = 120000;
  QuietFor = 3000;
var
  Wnd, Other: HWND;
  Start, QuietSince: QWord;
  Problems, Shown: UnicodeString;
begin
  Problems := '';
  Wnd := OpenModeless(M, 'host-print');
  if Wnd = 0 then
    Exit;
  Pump(1000);
  StartNativeLoopWatch(Wnd, IDOK);
  try
    PrintFromWindow(Wnd);
  finally
    StopNativeLoopWatch;
  end;
  Start := GetTickCount64;
  if not NativeLoopWatch.DialogClosePosted then
    Problems := Fmt('no print dialog of the system''s over the report window within %d s of Alt+I; ',
      [LoopLimit div 1000])
  else
  begin
    QuietSince := Start;
    Shown := '';
    repeat
      Pump(100);
      Other := OtherThreadWindow(Wnd);
      if (Other <> 0) or not IsWindowEnabled(Wnd) then
      begin
        QuietSince := GetTickCount64;
        if Other <> 0 then
          Shown := WindowTitle(Other);
      end;
    until (GetTickCount64 - QuietSince >= QuietFor) or (GetTickCount64 - Start >= PrintLimit);
    if GetTickCount64 - QuietSince < QuietFor then
      Problems := Fmt('the print had not ended %d s after the dialog''s Print button (last window shown: "',
        [PrintLimit div 1000]) + Shown + '"); ';
  end;
  if not IsWindow(Wnd) or not IsWindowVisible(Wnd) then
    Problems := Problems + 'the report window went away; ';
  Problems := Problems + CloseReportWindow(Wnd);
  if Problems = '' then
    Verdict(True, 'host-print', '"' + NativeLoopWatch.DialogTitle + Fmt('" answered with its Print button; the print '
      + 'ended within %d s, the report window open and enabled, no message box', [(QuietSince - Start) div 1000]))
  else
    Verdict(False, 'host-print', Problems);
end;

{ LibExit from the host's own code while the module's loop runs: a timer of
  the host's window calls it as soon as the preview shows, while its pages
  are being made. The day is typed into the modeless report window (Tab, the
  date without slashes, Tab) and Alt+V starts the run. The module must end
  its loops and close its windows, and the host's loop go on; the unload
  that follows is the cycles' first step. }
procedure CheckLibExitDuringRun(M: TModule);
var
  Wnd: HWND;
  Problems: UnicodeString;
  Start, Gone: QWord;
  Quits: Integer;
begin
  Problems := '';
  Quits := QuitMessages;
  Wnd := OpenModeless(M, 'libexit-during-run');
  if Wnd = 0 then
    Exit;
  Pump(1000);
  SetForegroundWindow(Wnd);
  StartExitWatch(M.LibExit);
  try
    TypeReportDay;
    TypeChord([VK_MENU, Ord('V')]);
    Start := GetTickCount64;
    while not ExitWatch.Called and (GetTickCount64 - Start < 60000) do
      Pump(50);
    Gone := 0;
    if ExitWatch.Called then
    begin
      while ((FindReportWindow <> 0) or (FindPreviewWindow <> 0)) and (GetTickCount64 - ExitWatch.CalledAt < 10000) do
        Pump(20);
      Gone := GetTickCount64 - ExitWatch.CalledAt;
    end;
  finally
    StopExitWatch;
  end;
  if not ExitWatch.Called then
    Problems := 'no preview within 60 s of Alt+V; '
  else
  begin
    if ExitWatch.Failure <> '' then
      Problems := 'LibExit raised ' + ExitWatch.Failure + '; ';
    if (FindReportWindow <> 0) or (FindPreviewWindow <> 0) then
      Problems := Problems + 'a window of the module was still shown 10 s after LibExit; ';
  end;
  Pump(1000);
  if not IsWindowEnabled(HostWnd) then
    Problems := Problems + 'the host window is disabled after LibExit; ';
  if QuitMessages <> Quits then
    Problems := Problems + 'a WM_QUIT reached the host''s loop; ';
  if Problems = '' then
    Verdict(True, 'libexit-during-run', 'the host''s timer called LibExit inside the module''s loop as soon as "'
      + ExitWatch.Title + Fmt('" showed the run of %s; it returned, the preview and the report window were '
      + 'gone %d ms later and the host''s loop went on', [ReportDay, Gone]))
  else
    Verdict(False, 'libexit-during-run', Problems);
end;

procedure CheckModal(M: TModule);
var
  R: TReportRun;
begin
  R := RunModal(M, 'modal', True);
  Verdict(R.Problems = '', 'modal', R.Problems + R.Detail);
end;

procedure CheckModeless(M: TModule);
var
  R: TReportRun;
begin
  R := RunModeless(M);
  Verdict(R.Problems = '', 'modeless', R.Problems + R.Detail);
end;

function MB(KB: PtrUInt): string;
begin
  Result := Format('%.1f', [KB / 1024]);
end;

{ Load, use, unload, again: the module and Qt must come and go cleanly. After
  each FreeLibrary the host's loop runs on: a timer or a message left for the
  unloaded code would end the process there. }
procedure CheckCycles(M: TModule);
var
  Cycle: Integer;
  Problems: UnicodeString;
  Step: string;
  R: TReportRun;
  O: TOutcome;
  WorkingSet, Private: array[0..Cycles] of PtrUInt;
begin
  Problems := '';
  { The module loaded for the checks above is the first to go; LibExit came
    during the run above, and a second call does nothing. }
  try
    M.LibExit;
    { Outside the calling order, yet refused as any failure is, not a crash. }
    O := Attempt(M, caCompany, '');
    if O.Kind <> okModuleFailure then
      Problems := Problems + 'the first load: SetEmpresa after LibExit gave ' + DescribeOutcome(O)
        + ', not the module''s structured exception; ';
    if not M.Unload then
      Problems := Problems + 'the first load: vorda_camara.dll still loaded after FreeLibrary; ';
  except
    on E: Exception do
      Problems := Problems + 'the first load: LibExit raised ' + DescribeOutcome(OutcomeOf(E)) + '; ';
  end;
  CheckFloatSettings('FreeLibrary');
  Pump(500);
  ProcessMemory(WorkingSet[0], Private[0]);
  for Cycle := 1 to Cycles do
  begin
    M := TModule.Create(LibraryPath);
    try
      Step := 'LoadLibrary';
      try
        M.Load;
        CheckFloatSettings('LoadLibrary');
        Step := 'DBSyncXE';
        M.DBSyncXE(ConnectionText);
        Step := 'SetEmpresa';
        M.SetEmpresa(Company);
        R := RunModeless(M);
        if R.Problems <> '' then
          Problems := Problems + Fmt('cycle %d, modeless: ', [Cycle]) + R.Problems;
        R := RunModal(M, 'cycles', False);
        if R.Problems <> '' then
          Problems := Problems + Fmt('cycle %d, modal: ', [Cycle]) + R.Problems;
        Step := 'LibExit';
        M.LibExit;
      except
        on E: Exception do
          Problems := Problems + Fmt('cycle %d, %s raised ', [Cycle, Step]) + DescribeOutcome(OutcomeOf(E)) + '; ';
      end;
      if not M.Unload then
        Problems := Problems + Fmt('cycle %d: vorda_camara.dll still loaded after FreeLibrary; ', [Cycle]);
      CheckFloatSettings('FreeLibrary');
      Pump(500);
    finally
      M.Free;
    end;
    ProcessMemory(WorkingSet[Cycle], Private[Cycle]);
  end;
  Verdict(Problems = '', 'cycles', Problems + Fmt('%d cycles of LoadLibrary, DBSyncXE, SetEmpresa, modeless '
    + 'and modal report, LibExit, FreeLibrary; working set after the first load and each cycle %s, %s, %s, %s MB, '
    + 'private bytes %s, %s, %s, %s MB; growth per cycle (1 to %d) %d KB working set, %d KB private',
    [Cycles, MB(WorkingSet[0]), MB(WorkingSet[1]), MB(WorkingSet[2]), MB(WorkingSet[3]),
     MB(Private[0]), MB(Private[1]), MB(Private[2]), MB(Private[3]), Cycles,
     (PtrInt(WorkingSet[Cycles]) - PtrInt(WorkingSet[1])) div (Cycles - 1),
     (PtrInt(Private[Cycles]) - PtrInt(Private[1])) div (Cycles - 1)]));
end;

procedure CheckFloatThroughout;
begin
  Verdict(FloatDeviations = '', 'fp-settings', Fmt('%s', [FloatDeviations]) + Fmt('%s (set as $%.4x and $%.4x) '
    + 'checked after %d export calls, loads, unloads and runs of the host''s loop',
    [FloatReferenceText, HostControlWord, HostMXCSR, FloatCheckCount]));
end;

var
  Module: TModule;
begin
  SetHostFloatSettings;
  GiveUp := GiveUpRun;
  try
    ReadArguments;
    CreateHostWindow;
    Module := TModule.Create(LibraryPath);
    try
      Module.Load;
      CheckFloatSettings('LoadLibrary');
      CheckFailures(Module);
      CheckConnect(Module);
      CheckModal(Module);
      CheckModeless(Module);
      CheckModelessFailure(Module);
      CheckNativeLoops(Module);
      CheckHostPrint(Module);
      CheckLibExitDuringRun(Module);
      CheckCycles(Module);
    finally
      Module.Free;
    end;
    CheckFloatThroughout;
  except
    on E: Exception do
    begin
      Verdict(False, 'host', UnicodeString(E.ClassName + ': ' + E.Message));
      Halt(2);
    end;
  end;
  if FailedChecks > 0 then
    Halt(1);
end.
