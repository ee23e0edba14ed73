{ The host's own top-level window and message loop, made with the Windows API
  alone, as a host written with another framework has them; and the watch
  that, from a timer on that window, closes the module's modal report window
  while the export runs its own loop. }
unit HostWindow;

{$mode delphi}

interface

uses
  Windows;

const
  HostTitle = 'Host de teste';
  ReportTitlePart = 'Resfriamento';

type
  TModalWatch = record
    Check: string;          { the check under way, named if the watch gives up }
    Started: QWord;
    Ticks: Integer;
    Report: HWND;           { the report window, once seen }
    SeenAt: QWord;
    Title: UnicodeString;
    HostEnabled: Boolean;   { IsWindowEnabled(host) when the report window was closed }
    ClosePosted: Boolean;
    ClosedAt: QWord;
  end;

  { Called when the modal export does not return: the program cannot go on. }
  TGiveUp = procedure(const Check, Why: string);

var
  HostWnd: HWND;
  ModalWatch: TModalWatch;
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

implementation

uses
  SysUtils;

const
  WatchTimer = 1;
  WatchInterval = 250;
  { The report window is left to settle this long before it is closed. }
  SettleTime = 750;
  NoWindowLimit = 120000;
  NoReturnLimit = 30000;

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

function FindReportProc(Wnd: HWND; Param: LPARAM): WINBOOL; stdcall;
begin
  Result := True;
  if IsWindowVisible(Wnd) and (Pos(UnicodeString(ReportTitlePart), WindowTitle(Wnd)) > 0) then
  begin
    HWND(Pointer(Param)^) := Wnd;
    Result := False;
  end;
end;

function FindReportWindow: HWND;
begin
  Result := 0;
  EnumThreadWindows(GetCurrentThreadId, @FindReportProc, LPARAM(@Result));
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
  ModalWatch.Title := WindowTitle(Wnd);
  ModalWatch.ClosePosted := PostMessageW(Wnd, WM_CLOSE, 0, 0);
  ModalWatch.ClosedAt := Now;
end;

function HostWndProc(Wnd: HWND; Msg: UINT; WParam: WPARAM; LParam: LPARAM): LRESULT; stdcall;
begin
  if (Msg = WM_TIMER) and (WParam = WatchTimer) then
  begin
    ModalTick;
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

end.
