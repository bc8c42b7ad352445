; Kestrov VPN's setup program: a per-user installation with an uninstaller, built by the
; `setup` target from the assembled program folder (kv_setup_program in KvSetup.cmake passes):
;   VERSION        shown version, 0.1.0+1     VERSION_QUAD  the same as four numbers
;   LISTS          folder of install-files.nsh and uninstall-files.nsh (write_file_lists.cmake)
;   ICON           the program's icon         WINDOW_CLASS  the running program's window class
;   OUTFILE        the setup program to write
;
; No elevation: everything goes to the user's own profile and registry hive.
; Command line: /S silent; /D=FOLDER another folder; /DesktopShortcut also in silent mode.

; A 64-bit stub: the 32-bit one needs Windows' 32-bit layer, which 64-bit-only systems lack.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true
ManifestSupportedOS all

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include Sections.nsh
!include WinMessages.nsh

!define PRODUCT "Kestrov VPN"
!define PUBLISHER "Kestrov VPN"
!define PROGRAM "Kestrov-VPN.exe"
!define UNINSTALLER "Uninstall.exe"
!define SHORTCUT "${PRODUCT}.lnk"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\KestrovVPN"
!define SYNCHRONIZE 0x00100000
; How long the running program gets to close after WM_CLOSE, per round.
!define CLOSE_WAIT_MS 20000

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
; An earlier installation's folder, where an upgrade goes.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC

!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAM}"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the fallback; the user's Windows display language picks the other.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Russian"

VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${PRODUCT} setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "© Kestrov VPN"

LangString SectionProgram ${LANG_ENGLISH} "Kestrov VPN"
LangString SectionProgram ${LANG_RUSSIAN} "Кестров VPN"
LangString SectionDesktop ${LANG_ENGLISH} "Desktop shortcut"
LangString SectionDesktop ${LANG_RUSSIAN} "Ярлык на рабочем столе"
LangString StillRunning ${LANG_ENGLISH} "Kestrov VPN is running and did not close. Close it, then choose Retry."
LangString StillRunning ${LANG_RUSSIAN} "Кестров VPN запущен и не закрылся. Закройте его и нажмите «Повтор»."
LangString FilesNotWritten ${LANG_ENGLISH} "Some files could not be written to $INSTDIR."
LangString FilesNotWritten ${LANG_RUSSIAN} "Не удалось записать некоторые файлы в $INSTDIR."

; Asks a running Kestrov VPN to close, as its own close button would, and waits for its
; process to end: its files are in use until then. The program keeps one instance per
; session and its top-level window, shown or hidden, has our class; FindWindow sees only
; this session's windows. WM_CLOSE is posted, not sent, so a busy program cannot stall us.
!macro DEFINE_CLOSE_RUNNING_PROGRAM PREFIX
Function ${PREFIX}CloseRunningProgram
  Push $0
  Push $1
  Push $2
  Push $3
  StrCpy $3 0  ; the window closed in the last round
  ${Do}
    FindWindow $0 "${WINDOW_CLASS}"
    ${If} $0 == 0
      ${Break}
    ${EndIf}
    ${If} $0 == $3
      ; Still there after its round: the program does not close.
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(StillRunning)" /SD IDCANCEL IDRETRY retry
      SetErrorLevel 2
      Abort
      retry:
    ${EndIf}
    StrCpy $3 $0
    System::Call 'user32::GetWindowThreadProcessId(p r0, *i .r1) i'
    System::Call 'kernel32::OpenProcess(i ${SYNCHRONIZE}, i 0, i r1) p .r2'
    System::Call 'user32::PostMessageW(p r0, i ${WM_CLOSE}, p 0, p 0) i'
    ${If} $2 P<> 0
      System::Call 'kernel32::WaitForSingleObject(p r2, i ${CLOSE_WAIT_MS}) i'
      System::Call 'kernel32::CloseHandle(p r2) i'
    ${Else}
      Sleep 1000
    ${EndIf}
  ${Loop}
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro DEFINE_CLOSE_RUNNING_PROGRAM ""
!insertmacro DEFINE_CLOSE_RUNNING_PROGRAM "un."

; An earlier (or the same) version: its own uninstaller removes exactly what it installed,
; so files this version no longer ships go too, and its uninstall entry is replaced by ours.
; _?= runs it in place, so ExecWait returns when it is done; it cannot delete itself then.
Function RemovePreviousInstallation
  Push $0
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\${UNINSTALLER}"
    ExecWait '"$0\${UNINSTALLER}" /S _?=$0'
    Delete "$0\${UNINSTALLER}"
    RMDir "$0"
  ${EndIf}
  Pop $0
FunctionEnd

Section "!$(SectionProgram)" SectionProgram
  SectionIn RO
  Call CloseRunningProgram
  Call RemovePreviousInstallation

  ClearErrors
  !include "${LISTS}/install-files.nsh"
  ${If} ${Errors}
    ; A file that could not be replaced: in silent mode NSIS skips it and sets the flag.
    MessageBox MB_OK|MB_ICONSTOP "$(FilesNotWritten)" /SD IDOK
    SetErrorLevel 2
    Abort
  ${EndIf}
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  SetOutPath "$INSTDIR"  ; the shortcut's working folder
  CreateShortCut "$SMPROGRAMS\${SHORTCUT}" "$INSTDIR\${PROGRAM}" "" "$INSTDIR\${PROGRAM}" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM},0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  SectionGetSize ${SectionProgram} $0  ; KiB, as EstimatedSize wants
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section /o "$(SectionDesktop)" SectionDesktop
  SetOutPath "$INSTDIR"
  CreateShortCut "$DESKTOP\${SHORTCUT}" "$INSTDIR\${PROGRAM}" "" "$INSTDIR\${PROGRAM}" 0
  ; Remembered, so that the uninstaller removes a desktop shortcut only if we made it.
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "DesktopShortcut" 1
SectionEnd

Function .onInit
  ; An upgrade keeps the desktop shortcut the earlier installation made.
  ReadRegDWORD $0 HKCU "${UNINSTALL_KEY}" "DesktopShortcut"
  ${GetParameters} $1
  ClearErrors
  ${GetOptions} $1 "/DesktopShortcut" $2
  ${If} $0 == 1
  ${OrIfNot} ${Errors}
    !insertmacro SelectSection ${SectionDesktop}
  ${EndIf}
FunctionEnd

; The uninstaller runs from a copy in the temporary folder, so that it can remove the
; original; that copy cannot remove itself while it runs, and a per-user program cannot have
; it removed at the next start of Windows. A hidden batch file keeps trying, about once a
; second, until this process has ended, then removes the copy, its folder and itself. (A
; batch file, not one `cmd /c` line: Wine's command shell mishandles redirections inside
; a parenthesised loop body.)
Function un.RemoveOwnCopyAfterExit
  ${If} $EXEDIR != $INSTDIR  ; not run in place (_?=), as an upgrade runs it
    StrCpy $1 "$TEMP\kestrov-vpn-uninstall-cleanup.cmd"
    FileOpen $0 $1 w
    FileWrite $0 '@set tries=0$\r$\n:retry$\r$\n@ping -n 2 127.0.0.1 >nul$\r$\n'
    FileWrite $0 '@del /f /q "$EXEPATH" 2>nul$\r$\n@rmdir "$EXEDIR" 2>nul$\r$\n@set /a tries+=1 >nul$\r$\n'
    FileWrite $0 '@if exist "$EXEDIR" if %tries% lss 600 goto retry$\r$\n@del /f /q "%~f0"$\r$\n'
    FileClose $0
    SetOutPath $TEMP  ; the shell's working folder must not be the one it removes
    ExecShell "open" "$SYSDIR\cmd.exe" '/d /c "$1"' SW_HIDE
  ${EndIf}
FunctionEnd

Section "Uninstall"
  Call un.CloseRunningProgram
  !include "${LISTS}/uninstall-files.nsh"
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"

  Delete "$SMPROGRAMS\${SHORTCUT}"
  ReadRegDWORD $0 HKCU "${UNINSTALL_KEY}" "DesktopShortcut"
  ${If} $0 == 1
    Delete "$DESKTOP\${SHORTCUT}"
  ${EndIf}
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  Call un.RemoveOwnCopyAfterExit
SectionEnd
