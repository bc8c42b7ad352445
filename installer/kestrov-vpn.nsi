; Kestrov VPN's setup program: a per-user installation with an uninstaller, built by the
; `setup` target from the assembled program folder (make_setup.cmake passes):
;   VERSION        shown version, 0.1.0+1     VERSION_QUAD  the same as four numbers
;   LISTS          folder of install-files.nsh and uninstall-files.nsh (write_file_lists.cmake)
;   ICON           the program's icon         WINDOW_CLASS  the running program's window class
;   OUTFILE        the setup program to write
;   CMAKE, SIGN_SCRIPT  (when signing) cmake and KvSign.cmake, which signs a file in place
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

!ifdef SIGN_SCRIPT
  ; The uninstaller is signed before it is packed into the setup program, then the setup
  ; program itself; a signing that fails fails the build.
  !uninstfinalize '"${CMAKE}" "-DKV_SIGN_FILE=%1" -P "${SIGN_SCRIPT}"' = 0
  !finalize '"${CMAKE}" "-DKV_SIGN_FILE=%1" -P "${SIGN_SCRIPT}"' = 0
!endif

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
LangString FilesNotWritten ${LANG_ENGLISH} "Some files could not be written to $INSTDIR. Nothing was changed."
LangString FilesNotWritten ${LANG_RUSSIAN} "Не удалось записать некоторые файлы в $INSTDIR. Ничего не изменено."
LangString FileInUse ${LANG_ENGLISH} "$INSTDIR\$Failed is in use by another program. Close that program, then choose Retry."
LangString FileInUse ${LANG_RUSSIAN} "Файл $INSTDIR\$Failed занят другой программой. Закройте её и нажмите «Повтор»."
LangString NotSwitched ${LANG_ENGLISH} "The new files could not be put in place in $INSTDIR. Nothing was changed."
LangString NotSwitched ${LANG_RUSSIAN} "Не удалось поместить новые файлы в $INSTDIR. Ничего не изменено."
LangString PreviousNotRemoved ${LANG_ENGLISH} "The installed version could not be removed. It was left as it was."
LangString PreviousNotRemoved ${LANG_RUSSIAN} "Не удалось удалить установленную версию. Она оставлена как была."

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

; ---------------------------------------------------------------------------------------
; Installing and upgrading without a moment where no working version is installed.
;
; 1. Every new file, the uninstaller too, is written to a work folder inside the
;    installation folder ($Staging). If one cannot be written (a full disk, a folder the
;    user may not write to), the work folder goes and nothing else was touched.
; 2. Everything the installation folder held is moved, file by file, into a second work
;    folder ($Aside). A move is a rename on the same volume: it needs no space and can be
;    undone. A file that another program holds open cannot be moved; then every file moved
;    so far goes back and the user may close that program and retry.
; 3. The new files are moved into the installation folder.
; 4. The earlier version's own uninstaller runs against what was set aside (or in its own
;    folder, if it was installed elsewhere) and removes exactly what it installed: files
;    this version no longer ships go too, and its uninstall entry is replaced by ours.
;    _?= runs it in place, so ExecWait returns when it is done and gives its status. If it
;    fails, steps 3 and 2 are undone. (An uninstaller fails only before it removes
;    anything: when the program does not close.)
; 5. What is left of the set-aside files is the user's own: it goes back where it was.
; Any failure before step 5 leaves the earlier version as it was, listed once, and ends the
; setup program with status 2.
; ---------------------------------------------------------------------------------------

!define WORK_NEW "~kestrov-setup-new"
!define WORK_OLD "~kestrov-setup-old"

Var Staging       ; the new files, before they are put in place
Var Aside         ; what the installation folder held, until the new version is in place
Var Failed        ; the relative path of a file that could not be moved
Var ListRoot      ; WriteFileList: the folder to list
Var ListFile      ; WriteFileList: the list to write; MoveListed: the list to read
Var ListHandle
Var MoveFrom      ; MoveListed: the folders to move between
Var MoveTo
Var Journal       ; MoveListed: where the files it moved are recorded (to undo the moves)
Var Earlier       ; the earlier version's uninstaller, and the folder it runs against
Var EarlierFolder

; Locate's callback: one file of $ListRoot, relative, unless it is in a work folder.
Function ListOneFile
  Push $0
  Push $1
  StrLen $0 "$ListRoot\${WORK_NEW}\"
  StrCpy $1 "$R8\" $0
  ${If} $1 != "$ListRoot\${WORK_NEW}\"
    StrLen $0 "$ListRoot\${WORK_OLD}\"
    StrCpy $1 "$R8\" $0
    ${If} $1 != "$ListRoot\${WORK_OLD}\"
      StrLen $0 "$ListRoot\"
      StrCpy $1 $R9 "" $0
      ; UTF-16: a file of the user's may have any letters in its name.
      FileWriteUTF16LE $ListHandle "$1$\r$\n"
    ${EndIf}
  ${EndIf}
  Pop $1
  Pop $0
  Push ""  ; go on
FunctionEnd

; Writes the relative path of every file below $ListRoot, one a line, to $ListFile.
Function WriteFileList
  FileOpen $ListHandle $ListFile w
  ${If} ${FileExists} "$ListRoot\*.*"
    ${Locate} "$ListRoot" "/L=F /G=1 /B=0" ListOneFile
  ${EndIf}
  FileClose $ListHandle
  ClearErrors
FunctionEnd

; Moves each file named in $ListFile from $MoveFrom to $MoveTo, recording it in $Journal.
; Stops at the first that cannot be moved, names it in $Failed and sets the error flag.
Function MoveListed
  Push $0
  Push $1
  Push $2
  Push $3
  StrCpy $Failed ""
  FileOpen $0 $ListFile r
  FileOpen $2 $Journal w
  ${Do}
    ClearErrors
    FileReadUTF16LE $0 $1
    ${IfThen} ${Errors} ${|} ${Break} ${|}
    StrCpy $1 $1 -2  ; the line's end
    ${GetParent} "$MoveTo\$1" $3
    CreateDirectory $3
    ClearErrors
    Rename "$MoveFrom\$1" "$MoveTo\$1"
    ${If} ${Errors}
      StrCpy $Failed $1
      ${Break}
    ${EndIf}
    FileWriteUTF16LE $2 "$1$\r$\n"
  ${Loop}
  FileClose $0
  FileClose $2
  Pop $3
  Pop $2
  Pop $1
  Pop $0
  ClearErrors
  ${IfThen} $Failed != "" ${|} SetErrors ${|}
FunctionEnd

; Moves back what MoveListed recorded in $Journal (from $MoveTo to $MoveFrom).
Function UndoMoves
  Push $MoveFrom
  Push $MoveTo
  Push $ListFile
  Push $Journal
  Push $0
  StrCpy $0 $MoveFrom
  StrCpy $MoveFrom $MoveTo
  StrCpy $MoveTo $0
  StrCpy $ListFile $Journal
  StrCpy $Journal "$PLUGINSDIR\undone.txt"
  Call MoveListed
  Pop $0
  Pop $Journal
  Pop $ListFile
  Pop $MoveTo
  Pop $MoveFrom
FunctionEnd

; Removes $0 and the folders in it if no file is left anywhere below it.
Function RemoveIfNoFiles
  Push $ListRoot
  Push $ListFile
  Push $1
  Push $2
  StrCpy $ListRoot $0
  StrCpy $ListFile "$PLUGINSDIR\left.txt"
  Call WriteFileList
  FileOpen $1 $ListFile r
  FileReadUTF16LE $1 $2
  ${If} ${Errors}
    FileClose $1
    RMDir /r $0
  ${Else}
    FileClose $1
  ${EndIf}
  Pop $2
  Pop $1
  Pop $ListFile
  Pop $ListRoot
  ClearErrors
FunctionEnd

; What was set aside and is not part of any installation any more (the user's own files,
; or everything, after a setup that was interrupted half-way) goes back to its place. A
; set-aside file whose place holds a file of the new version is an old copy of it: it goes.
Function BringBackSetAside
  Push $0
  Push $1
  Push $2
  StrCpy $ListRoot $Aside
  StrCpy $ListFile "$PLUGINSDIR\aside-left.txt"
  Call WriteFileList
  FileOpen $0 $ListFile r
  ${Do}
    ClearErrors
    FileReadUTF16LE $0 $1
    ${IfThen} ${Errors} ${|} ${Break} ${|}
    StrCpy $1 $1 -2
    ${If} ${FileExists} "$INSTDIR\$1"
      Delete "$Aside\$1"
    ${Else}
      ${GetParent} "$INSTDIR\$1" $2
      CreateDirectory $2
      Rename "$Aside\$1" "$INSTDIR\$1"
    ${EndIf}
  ${Loop}
  FileClose $0
  StrCpy $0 $Aside
  Call RemoveIfNoFiles  ; whatever could not go back stays where it is
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

; Takes the new files out of the installation folder again, folders they brought included,
; and puts back what was set aside.
Function PutBackEarlier
  Push $0
  Push $1
  StrCpy $MoveFrom $Staging
  StrCpy $MoveTo $INSTDIR
  StrCpy $Journal "$PLUGINSDIR\moved-in.txt"
  Call UndoMoves
  ; Folders the new files made: each parent of each, deepest first; RMDir leaves a
  ; folder that holds anything.
  FileOpen $0 "$PLUGINSDIR\moved-in.txt" r
  ${Do}
    ClearErrors
    FileReadUTF16LE $0 $1
    ${IfThen} ${Errors} ${|} ${Break} ${|}
    StrCpy $1 $1 -2
    ${Do}
      ${GetParent} $1 $1
      ${IfThen} $1 == "" ${|} ${Break} ${|}
      RMDir "$INSTDIR\$1"
    ${Loop}
  ${Loop}
  FileClose $0
  StrCpy $MoveFrom $INSTDIR
  StrCpy $MoveTo $Aside
  StrCpy $Journal "$PLUGINSDIR\moved-aside.txt"
  Call UndoMoves
  StrCpy $0 $Aside
  Call RemoveIfNoFiles
  RMDir /r $Staging
  RMDir $INSTDIR  ; if this setup made it
  Pop $1
  Pop $0
FunctionEnd

Function .onInstFailed
  ; A file that could not be written, and the user chose to abort: only the work folder
  ; holds anything of this run.
  ${If} $Staging != ""
    SetOutPath $TEMP
    RMDir /r $Staging
    RMDir $INSTDIR
  ${EndIf}
FunctionEnd

Section "!$(SectionProgram)" SectionProgram
  SectionIn RO
  Call CloseRunningProgram
  InitPluginsDir
  StrCpy $Aside "$INSTDIR\${WORK_OLD}"
  ${If} ${FileExists} "$Aside\*.*"
    Call BringBackSetAside
  ${EndIf}
  StrCpy $Staging "$INSTDIR\${WORK_NEW}"
  RMDir /r $Staging

  ; 1. The new files.
  ClearErrors
  CreateDirectory $Staging
  !include "${LISTS}/install-files.nsh"
  WriteUninstaller "$Staging\${UNINSTALLER}"
  SetOutPath $TEMP  ; a folder that is some process's working folder cannot be removed
  ${If} ${Errors}
    ; In silent mode NSIS skips a file it cannot write and sets the flag.
    RMDir /r $Staging
    RMDir $INSTDIR
    MessageBox MB_OK|MB_ICONSTOP "$(FilesNotWritten)" /SD IDOK
    SetErrorLevel 2
    Abort
  ${EndIf}

  ; 2. Everything the folder held, aside.
  StrCpy $ListRoot $INSTDIR
  StrCpy $ListFile "$PLUGINSDIR\present.txt"
  Call WriteFileList
  ${Do}
    StrCpy $MoveFrom $INSTDIR
    StrCpy $MoveTo $Aside
    StrCpy $Journal "$PLUGINSDIR\moved-aside.txt"
    Call MoveListed
    ${IfNot} ${Errors}
      ${Break}
    ${EndIf}
    Call UndoMoves
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(FileInUse)" /SD IDCANCEL IDRETRY retry_aside
    StrCpy $0 $Aside
    Call RemoveIfNoFiles
    RMDir /r $Staging
    SetErrorLevel 2
    Abort
    retry_aside:
  ${Loop}

  ; The earlier version's uninstaller: where its entry says it is installed, unless that is
  ; this folder (however the path is written), whose files are now aside.
  ReadRegStr $EarlierFolder HKCU "${UNINSTALL_KEY}" "InstallLocation"
  StrCpy $Earlier ""
  ${If} $EarlierFolder != ""
    ${If} ${FileExists} "$EarlierFolder\${UNINSTALLER}"
      StrCpy $Earlier "$EarlierFolder\${UNINSTALLER}"
    ${ElseIf} ${FileExists} "$Aside\${UNINSTALLER}"
      StrCpy $EarlierFolder $Aside
      StrCpy $Earlier "$Aside\${UNINSTALLER}"
    ${EndIf}
  ${EndIf}

  ; 3. The new files, in place.
  StrCpy $ListRoot $Staging
  StrCpy $ListFile "$PLUGINSDIR\new.txt"
  Call WriteFileList
  StrCpy $MoveFrom $Staging
  StrCpy $MoveTo $INSTDIR
  StrCpy $Journal "$PLUGINSDIR\moved-in.txt"
  Call MoveListed
  ${If} ${Errors}
    Call PutBackEarlier
    MessageBox MB_OK|MB_ICONSTOP "$(NotSwitched)" /SD IDOK
    SetErrorLevel 2
    Abort
  ${EndIf}
  RMDir /r $Staging

  ; 4. The earlier version removed by its own uninstaller.
  ${If} $Earlier != ""
    ClearErrors
    ExecWait '"$Earlier" /S _?=$EarlierFolder' $0
    ${If} ${Errors}
    ${OrIf} $0 != 0
      Call PutBackEarlier
      MessageBox MB_OK|MB_ICONSTOP "$(PreviousNotRemoved)" /SD IDOK
      SetErrorLevel 2
      Abort
    ${EndIf}
    Delete $Earlier  ; run in place, it cannot remove itself
    ${If} $EarlierFolder != $Aside
      RMDir $EarlierFolder
    ${EndIf}
  ${EndIf}

  ; 5. The user's own files back.
  Call BringBackSetAside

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
; Its name is one no other uninstall uses at the same time (GetTempFileName reserves it). It
; lies beside the copy's folder and runs there, and names the copy, its folder and itself
; by the names the setup system gave them, relative to that folder: cmd reads a batch file
; in the console's code page and expands every % in it (Wine's cmd even the % inside a
; variable's value), so no path of the user's (Cyrillic letters, a %) may appear in it.
Function un.RemoveOwnCopyAfterExit
  ${If} $EXEDIR != $INSTDIR  ; not run in place (_?=), as an upgrade runs it
    ${GetParent} $EXEDIR $3
    ${GetFileName} $EXEDIR $4
    GetTempFileName $1 $3
    ${GetFileName} $1 $5
    FileOpen $0 "$1.cmd" w
    FileWrite $0 '@set tries=0$\r$\n:retry$\r$\n@ping -n 2 127.0.0.1 >nul$\r$\n'
    FileWrite $0 '@del /f /q "$4\$EXEFILE" 2>nul$\r$\n@rmdir "$4" 2>nul$\r$\n@set /a tries+=1 >nul$\r$\n'
    FileWrite $0 '@if exist "$4\" if %tries% lss 600 goto retry$\r$\n'
    FileWrite $0 '@del /f /q "$5" 2>nul$\r$\n@del /f /q "$5.cmd"$\r$\n'
    FileClose $0
    SetOutPath $3  ; the batch file's working folder
    ExecShell "open" "$SYSDIR\cmd.exe" '/d /c "$5.cmd"' SW_HIDE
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
