; SPDX-License-Identifier: GPL-3.0-or-later
; The Windows installer of Mirtan, made by scripts/windows-package.sh, which
; defines VERSION (and VERSION4, its four-number form), ICON, FILES and
; UNFILES (the lines that install and remove each file and folder of the
; staged program, as the portable zip holds it) and OUTFILE.
;
; A per-user install: no administrator is asked for. The program goes to
; %LOCALAPPDATA%\Programs\Mirtan, the Start menu gets "Mirtan", the user's
; PATH gets the folder (for mirtan-cli in cmd.exe and PowerShell), and the
; uninstaller takes away exactly these: the files it installed by name, the
; folders only when nothing else is left in them, the PATH entry and its own
; registry key. What the program wrote itself (its settings, the recordings'
; cache) is the user's and stays.

; A 64-bit installer for the 64-bit program: it runs wherever the program
; does, and under a wine without 32-bit support.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "WordFunc.nsh"
!include "WinMessages.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Mirtan"

Name "Mirtan"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Mirtan"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Mirtan ${VERSION}"

VIProductVersion "${VERSION4}"
VIAddVersionKey /LANG=1049 "ProductName" "Mirtan"
VIAddVersionKey /LANG=1049 "FileDescription" "Mirtan ${VERSION}: установка"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "LegalCopyright" "GPL-3.0-or-later"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\mirtan.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

; The user's PATH, with the program's folder added or taken away; the value
; goes when nothing else is left in it. Windows re-reads it on the broadcast.
!macro PathEntry un
Function ${un}readUserPath
  ClearErrors
  ReadRegStr $0 HKCU "Environment" "Path"
FunctionEnd
Function ${un}writeUserPath
  ${If} $0 == ""
    DeleteRegValue HKCU "Environment" "Path"
  ${Else}
    WriteRegExpandStr HKCU "Environment" "Path" "$0"
  ${EndIf}
  SendMessage ${HWND_BROADCAST} ${WM_WININICHANGE} 0 "STR:Environment" /TIMEOUT=500
FunctionEnd
!macroend
!insertmacro PathEntry ""
!insertmacro PathEntry "un."

Section "Mirtan"
  SetShellVarContext current
  ; An earlier version in the same folder takes its own files away first,
  ; so that none of them is left behind by this one's uninstaller.
  ${If} ${FileExists} "$INSTDIR\uninstall.exe"
    ExecWait '"$INSTDIR\uninstall.exe" /S _?=$INSTDIR'
    Delete "$INSTDIR\uninstall.exe"
  ${EndIf}
  ; The folder that holds the program's (%LOCALAPPDATA%\Programs) exists on
  ; most systems, but not on all: one made here goes with the program.
  ${GetParent} "$INSTDIR" $1
  ${IfNot} ${FileExists} "$1\*.*"
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "ParentCreated" 1
  ${EndIf}
  !include "${FILES}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Mirtan.lnk" "$INSTDIR\mirtan.exe" "" "$INSTDIR\mirtan.exe" 0 \
    SW_SHOWNORMAL "" "Журналы и настройки карты телефона МИРТАН"

  ; Added once: WordAdd leaves a list that holds the entry (in any case) as it is.
  Call readUserPath
  ${WordAdd} "$0" ";" "+$INSTDIR" $0
  Call writeUserPath

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Mirtan"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\mirtan.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\Mirtan.lnk"
  !include "${UNFILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ReadRegDWORD $1 HKCU "${UNINSTALL_KEY}" "ParentCreated"
  ${If} $1 == 1
    ${un.GetParent} "$INSTDIR" $1
    RMDir "$1"
  ${EndIf}

  Call un.readUserPath
  ${un.WordAdd} "$0" ";" "-$INSTDIR" $0
  Call un.writeUserPath

  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
