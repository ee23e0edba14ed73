{ The host's own top-level window and message loop, made with the Windows API
  alone, as a host written with another framework has them; and the watch
  that, from a timer on that window, closes the module's modal report window
  while the export runs its own loop; the one that reads and closes a message
  box; the one that calls LibExit while the preview's loop runs; the one
  that follows Windows' own loops in the module's frames (moving a window,
  a dialog of the system's); keys typed as a user types them. }
unit HostWindow;

{$mode delphi}

interface

uses
  Windows;

const
  HostTitle = 'Host de teste';
  ReportTitlePart = 'Resfriamento';
  PreviewTitlePart = 'Visualiza';

type
  TModalWatch = record
    Check: string;          { the check under way, named if the watch gives up }
    Started: QWord;
    Ticks: Integer;
    Report: HWND;           { the report window, once seen }
    SeenAt: QWord;
    Title: UnicodeString;
    HostEnabled: Boolean;   { IsWindowEnabled(host) when the report window was closed }
    Owner: HWND;            { the report window's owner then }
    ClosePosted: Boolean;
    ClosedAt: QWord;
  end;

  { A window that the module opens over one of its own (a message box): found
    by a timer of the host's window, its text copied with Ctrl+C, as a user
    copies a Windows message box's, then closed with WM_CLOSE. }
  TBoxWatch = record
    Owner: HWND;            { the window it stands over, not taken for it }
    Box: HWND;
    Title: UnicodeString;
    CopiedAt: QWord;
    Text: UnicodeString;    { the clipboard's text after Ctrl+C }
    ClosePosted: Boolean;
  end;

  { What the host does from a timer of its window once the module's preview
    shows: LibExit, called while the module's own loop runs. }
  TExitAction = procedure of object;
  TExitWatch = record
    Action: TExitAction;
    Preview: HWND;
    Title: UnicodeString;
    CalledAt: QWord;
    Called: Boolean;
    Failure: UnicodeString;   { what the action raised, if anything }
  end;

  { The host's timer inside loops that Windows runs itself in the module's
    frames: the move loop of the module's window, started by the host
    (WM_SYSCOMMAND SC_MOVE) and driven with arrow keys, ended with Enter; then a
    dialog of the system's (#32770) over the module's window, such as the
    print dialog, answered with Answer (IDCANCEL, or IDOK: its Print button).
    Each tick counts whether the host's floating-point settings were in
    force. }
  TNativeLoopWatch = record
    MoveTicks: Integer;       { ticks inside the move loop }
    MoveWrong: Integer;       { of them, with settings not the host's }
    MoveEndPosted: Boolean;
    Owner: HWND;              { the window a dialog stands over }
    Answer: WPARAM;           { the button the dialog is answered with }
    Dialog: HWND;
    DialogTitle: UnicodeString;
    DialogTicks: Integer;
    DialogWrong: Integer;
    DialogClosePosted: Boolean;
  end;

  { Called when the modal export does not return: the program cannot go on. }
  TGiveUp = procedure(const Check, Why: string);

var
  HostWnd: HWND;
  ModalWatch: TModalWatch;
  BoxWatch: TBoxWatch;
  ExitWatch: TExitWatch;
  NativeLoopWatch: TNativeLoopWatch;
  GiveUp: TGiveUp;

procedure CreateHostWindow;
{ The host's loop for Ms milliseconds. }
procedure Pump(Ms: DWord);
{ The host's loop until Wnd is destroyed or hidden (True), or Ms passed. }
function PumpUntilGone(Wnd: HWND; Ms: DWord): Boolean;
{ The module's report window: a visible top-level window of this thread whose
  title names the chill chamber; 0 when there is none. }
function FindReportWindow: HWND;
function WindowTitle(Wnd: HWND): UnicodeString;
{ How many WM_QUIT messages the host's loop has taken: the module must post none. }
function QuitMessages: Integer;
procedure StartModalWatch(const Check: string);
procedure StopModalWatch;
procedure StartBoxWatch(Owner: HWND);
procedure StopBoxWatch;
procedure StartExitWatch(Action: TExitAction);
procedure StopExitWatch;
procedure StartNativeLoopWatch(Owner: HWND; Answer: WPARAM);
procedure StopNativeLoopWatch;
{ A visible top-level window of this thread other than the host's and Skip. }
function OtherThreadWindow(Skip: HWND): HWND;
{ The module's preview: a visible top-level window of this thread whose title
  begins with PreviewTitlePart; 0 when there is none. }
function FindPreviewWindow: HWND;
{ Keys typed into the focused window through the system's input queue: each
  pressed in order, then released in reverse, as a chord (VK_MENU, Ord('V'))
  is typed. False when the system took them not all. }
function TypeChord(const Keys: array of Word): Boolean;

implementation

uses
  SysUtils, VordaModule;

const
  WatchTimer = 1;
  BoxTimer = 2;
  ExitTimer = 3;
  NativeLoopTimer = 4;
  NativeLoopInterval = 100;
  { Ticks inside a loop before the host ends it. }
  NativeLoopTicks = 5;
  { GetGUIThreadInfo's flag for a thread in a move or size loop. }
  GUI_INMOVESIZE = $2;
  ExitInterval = 50;
  WatchInterval = 250;
  { Qt puts the text on the clipboard when it takes the keys, within this. }
  CopyTime = 750;
  { The report window is left to settle this long before it is closed. }
  SettleTime = 750;
  NoWindowLimit = 120000;
  NoReturnLimit = 30000;

type
  { GetGUIThreadInfo's record, declared here as the function is. }
  TThreadGuiInfo = record
    cbSize: DWord;
    flags: DWord;
    hwndActive, hwndFocus, hwndCapture, hwndMenuOwner, hwndMoveSize, hwndCaret: HWND;
    rcCaret: TRect;
  end;

function GetGUIThreadInfo(Thread: DWord; var Info: TThreadGuiInfo): WINBOOL; stdcall;
  external 'user32' name 'GetGUIThreadInfo';

var
  Quits: Integer;

function WindowTitle(Wnd: HWND): UnicodeString;
var
  Buffer: array[0..511] of WideChar;
  Len: Integer;
begin
  Len := GetWindowTextW(Wnd, @Buffer[0], Length(Buffer));
  SetString(Result, PWideChar(@Buffer[0]), Len);
end;

type
  TWindowSearch = record
    TitlePart: UnicodeString;
    AtStart: Boolean;   { the title begins with TitlePart, else holds it anywhere }
    Skip: HWND;         { a window not to take }
    Found: HWND;
  end;
  PWindowSearch = ^TWindowSearch;

function MatchWindowProc(Wnd: HWND; Param: LPARAM): WINBOOL; stdcall;
var
  Search: PWindowSearch;
  At: Integer;
begin
  Search := PWindowSearch(Param);
  At := Pos(Search^.TitlePart, WindowTitle(Wnd));
  Result := not ((Wnd <> Search^.Skip) and (Wnd <> HostWnd) and IsWindowVisible(Wnd) and (At > 0)
    and (not Search^.AtStart or (At = 1)));
  if not Result then
    Search^.Found := Wnd;
end;

{ A visible top-level window of this thread, not the host's, by its title. }
function FindThreadWindow(const TitlePart: UnicodeString; AtStart: Boolean; Skip: HWND): HWND;
var
  Search: TWindowSearch;
begin
  Search.TitlePart := TitlePart;
  Search.AtStart := AtStart;
  Search.Skip := Skip;
  Search.Found := 0;
  EnumThreadWindows(GetCurrentThreadId, @MatchWindowProc, LPARAM(@Search));
  Result := Search.Found;
end;

function OtherWindowProc(Wnd: HWND; Param: LPARAM): WINBOOL; stdcall;
var
  Search: PWindowSearch;
begin
  Search := PWindowSearch(Param);
  Result := (Wnd = Search^.Skip) or (Wnd = HostWnd) or not IsWindowVisible(Wnd);
  if not Result then
    Search^.Found := Wnd;
end;

function OtherThreadWindow(Skip: HWND): HWND;
var
  Search: TWindowSearch;
begin
  Search := Default(TWindowSearch);
  Search.Skip := Skip;
  EnumThreadWindows(GetCurrentThreadId, @OtherWindowProc, LPARAM(@Search));
  Result := Search.Found;
end;

function FindReportWindow: HWND;
begin
  Result := FindThreadWindow(ReportTitlePart, False, 0);
end;

function FindPreviewWindow: HWND;
begin
  Result := FindThreadWindow(PreviewTitlePart, True, 0);
end;

procedure ModalTick;
var
  Wnd: HWND;
  Now: QWord;
begin
  Now := GetTickCount64;
  Inc(ModalWatch.Ticks);
  if ModalWatch.ClosePosted then
  begin
    if Now - ModalWatch.ClosedAt > NoReturnLimit then
      GiveUp(ModalWatch.Check, Format('the modal export had not returned %d s after WM_CLOSE to its window',
        [NoReturnLimit div 1000]));
    Exit;
  end;
  Wnd := FindReportWindow;
  if Wnd = 0 then
  begin
    if Now - ModalWatch.Started > NoWindowLimit then
      GiveUp(ModalWatch.Check, Format('no report window within %d s of the modal export call',
        [NoWindowLimit div 1000]));
    Exit;
  end;
  if ModalWatch.Report <> Wnd then
  begin
    ModalWatch.Report := Wnd;
    ModalWatch.SeenAt := Now;
    Exit;
  end;
  if Now - ModalWatch.SeenAt < SettleTime then
    Exit;
  ModalWatch.HostEnabled := IsWindowEnabled(HostWnd);
  ModalWatch.Owner := GetWindow(Wnd, GW_OWNER);
  ModalWatch.Title := WindowTitle(Wnd);
  ModalWatch.ClosePosted := PostMessageW(Wnd, WM_CLOSE, 0, 0);
  ModalWatch.ClosedAt := Now;
end;

function TypeChord(const Keys: array of Word): Boolean;
var
  Inputs: array of TInput;
  I, N: Integer;
begin
  N := Length(Keys);
  SetLength(Inputs, 2 * N);
  for I := 0 to N - 1 do
  begin
    Inputs[I] := Default(TInput);
    Inputs[I]._Type := INPUT_KEYBOARD;
    Inputs[I].ki.wVk := Keys[I];
    Inputs[2 * N - 1 - I] := Inputs[I];
    Inputs[2 * N - 1 - I].ki.dwFlags := KEYEVENTF_KEYUP;
  end;
  Result := SendInput(2 * N, @Inputs[0], SizeOf(TInput)) = UINT(2 * N);
end;

function ClipboardText: UnicodeString;
var
  Data: THandle;
  Text: PWideChar;
begin
  Result := '';
  if not OpenClipboard(HostWnd) then
    Exit;
  try
    Data := GetClipboardData(CF_UNICODETEXT);
    if Data = 0 then
      Exit;
    Text := GlobalLock(Data);
    if Text <> nil then
    begin
      Result := Text;
      GlobalUnlock(Data);
    end;
  finally
    CloseClipboard;
  end;
end;

procedure BoxTick;
var
  Wnd: HWND;
begin
  if BoxWatch.ClosePosted then
    Exit;
  if BoxWatch.Box = 0 then
  begin
    { The box has the module's title, as the window it stands over. }
    Wnd := FindThreadWindow(ReportTitlePart, False, BoxWatch.Owner);
    if Wnd = 0 then
      Exit;
    BoxWatch.Box := Wnd;
    BoxWatch.Title := WindowTitle(Wnd);
    SetForegroundWindow(Wnd);
    TypeChord([VK_CONTROL, Ord('C')]);
    BoxWatch.CopiedAt := GetTickCount64;
    Exit;
  end;
  if GetTickCount64 - BoxWatch.CopiedAt < CopyTime then
    Exit;
  BoxWatch.Text := ClipboardText;
  BoxWatch.ClosePosted := PostMessageW(BoxWatch.Box, WM_CLOSE, 0, 0);
end;

procedure ExitTick;
begin
  if ExitWatch.Called then
    Exit;
  ExitWatch.Preview := FindPreviewWindow;
  if ExitWatch.Preview = 0 then
    Exit;
  ExitWatch.Title := WindowTitle(ExitWatch.Preview);
  ExitWatch.Called := True;
  ExitWatch.CalledAt := GetTickCount64;
  try
    ExitWatch.Action();
  except
    on E: Exception do
      ExitWatch.Failure := UnicodeString(E.ClassName + ': ' + E.Message);
  end;
end;

function DialogProc(Wnd: HWND; Param: LPARAM): WINBOOL; stdcall;
var
  Name: array[0..63] of WideChar;
begin
  Result := True;
  if not IsWindowVisible(Wnd) or (GetWindow(Wnd, GW_OWNER) <> NativeLoopWatch.Owner) then
    Exit;
  GetClassNameW(Wnd, @Name[0], Length(Name));
  if UnicodeString(PWideChar(@Name[0])) <> '#32770' then
    Exit;
  NativeLoopWatch.Dialog := Wnd;
  Result := False;
end;

procedure NativeLoopTick(SettingsKept: Boolean);
var
  Info: TThreadGuiInfo;
begin
  Info := Default(TThreadGuiInfo);
  Info.cbSize := SizeOf(Info);
  if GetGUIThreadInfo(GetCurrentThreadId, Info) and ((Info.flags and GUI_INMOVESIZE) <> 0) then
  begin
    Inc(NativeLoopWatch.MoveTicks);
    if not SettingsKept then
      Inc(NativeLoopWatch.MoveWrong);
    { The window moves as the arrow keys tell it; Enter ends the move. }
    if NativeLoopWatch.MoveTicks < NativeLoopTicks then
      PostMessageW(Info.hwndMoveSize, WM_KEYDOWN, VK_RIGHT, 0)
    else if not NativeLoopWatch.MoveEndPosted then
      NativeLoopWatch.MoveEndPosted := PostMessageW(Info.hwndMoveSize, WM_KEYDOWN, VK_RETURN, 0);
    Exit;
  end;
  if NativeLoopWatch.DialogClosePosted then
    Exit;
  if NativeLoopWatch.Dialog = 0 then
  begin
    EnumThreadWindows(GetCurrentThreadId, @DialogProc, 0);
    if NativeLoopWatch.Dialog = 0 then
      Exit;
    NativeLoopWatch.DialogTitle := WindowTitle(NativeLoopWatch.Dialog);
  end;
  if not IsWindowVisible(NativeLoopWatch.Dialog) then
    Exit;
  Inc(NativeLoopWatch.DialogTicks);
  if not SettingsKept then
    Inc(NativeLoopWatch.DialogWrong);
  if NativeLoopWatch.DialogTicks >= NativeLoopTicks then
    NativeLoopWatch.DialogClosePosted := PostMessageW(NativeLoopWatch.Dialog, WM_COMMAND, NativeLoopWatch.Answer, 0);
end;

function HostWndProc(Wnd: HWND; Msg: UINT; WParam: WPARAM; LParam: LPARAM): LRESULT; stdcall;
var
  SettingsKept: Boolean;
begin
  { The watches' timers run inside the module's loops: the host's code must
    find its own floating-point settings there too. }
  SettingsKept := True;
  if Msg = WM_TIMER then
    SettingsKept := CheckFloatSettings('the host''s timer, dispatched by the module''s loop');
  if (Msg = WM_TIMER) and (WParam = WatchTimer) then
  begin
    ModalTick;
    Result := 0;
  end
  else if (Msg = WM_TIMER) and (WParam = BoxTimer) then
  begin
    BoxTick;
    Result := 0;
  end
  else if (Msg = WM_TIMER) and (WParam = ExitTimer) then
  begin
    ExitTick;
    Result := 0;
  end
  else if (Msg = WM_TIMER) and (WParam = NativeLoopTimer) then
  begin
    NativeLoopTick(SettingsKept);
    Result := 0;
  end
  else
    Result := DefWindowProcW(Wnd, Msg, WParam, LParam);
end;

procedure CreateHostWindow;
var
  WndClass: TWndClassW;
begin
  WndClass := Default(TWndClassW);
  WndClass.lpfnWndProc := @HostWndProc;
  WndClass.hInstance := HInstance;
  WndClass.hCursor := LoadCursor(0, IDC_ARROW);
  WndClass.hbrBackground := COLOR_BTNFACE + 1;
  WndClass.lpszClassName := 'VordaPascalHost';
  if RegisterClassW(WndClass) = 0 then
    RaiseLastOSError;
  HostWnd := CreateWindowExW(0, WndClass.lpszClassName, HostTitle, WS_OVERLAPPEDWINDOW,
    40, 40, 480, 320, 0, 0, HInstance, nil);
  if HostWnd = 0 then
    RaiseLastOSError;
  ShowWindow(HostWnd, SW_SHOWNORMAL);
  UpdateWindow(HostWnd);
end;

procedure PumpPending;
var
  Msg: TMsg;
begin
  while PeekMessageW(@Msg, 0, 0, 0, PM_REMOVE) do
    if Msg.message = WM_QUIT then
      Inc(Quits)
    else
    begin
      TranslateMessage(@Msg);
      DispatchMessageW(@Msg);
    end;
end;

procedure Pump(Ms: DWord);
var
  Start: QWord;
begin
  Start := GetTickCount64;
  repeat
    PumpPending;
    MsgWaitForMultipleObjects(0, nil, False, 20, QS_ALLINPUT);
  until GetTickCount64 - Start >= Ms;
  PumpPending;
end;

function PumpUntilGone(Wnd: HWND; Ms: DWord): Boolean;
var
  Start: QWord;
begin
  Start := GetTickCount64;
  repeat
    PumpPending;
    Result := not IsWindow(Wnd) or not IsWindowVisible(Wnd);
    if Result then
      Exit;
    MsgWaitForMultipleObjects(0, nil, False, 20, QS_ALLINPUT);
  until GetTickCount64 - Start >= Ms;
end;

function QuitMessages: Integer;
begin
  Result := Quits;
end;

procedure StartModalWatch(const Check: string);
begin
  ModalWatch := Default(TModalWatch);
  ModalWatch.Check := Check;
  ModalWatch.Started := GetTickCount64;
  SetTimer(HostWnd, WatchTimer, WatchInterval, nil);
end;

procedure StopModalWatch;
begin
  KillTimer(HostWnd, WatchTimer);
end;

procedure StartBoxWatch(Owner: HWND);
begin
  BoxWatch := Default(TBoxWatch);
  BoxWatch.Owner := Owner;
  SetTimer(HostWnd, BoxTimer, WatchInterval, nil);
end;

procedure StopBoxWatch;
begin
  KillTimer(HostWnd, BoxTimer);
end;

procedure StartExitWatch(Action: TExitAction);
begin
  ExitWatch := Default(TExitWatch);
  ExitWatch.Action := Action;
  SetTimer(HostWnd, ExitTimer, ExitInterval, nil);
end;

procedure StopExitWatch;
begin
  KillTimer(HostWnd, ExitTimer);
end;

procedure StartNativeLoopWatch(Owner: HWND; Answer: WPARAM);
begin
  NativeLoopWatch := Default(TNativeLoopWatch);
  NativeLoopWatch.Owner := Owner;
  NativeLoopWatch.Answer := Answer;
  SetTimer(HostWnd, NativeLoopTimer, NativeLoopInterval, nil);
end;

procedure StopNativeLoopWatch;
begin
  KillTimer(HostWnd, NativeLoopTimer);
end;

end.
