/* The functions Windows 7 SP1 offers, as the MinGW-w64 headers declare them for it: this
 * file is compiled with _WIN32_WINNT and WINVER 0x0601 and GCC's -aux-info, which lists
 * every function declaration it saw (C only). The headers declare most functions only from
 * the version that has them; the few later ones they declare for every version are listed
 * in windows7_oracle.cpp. Every header the shipped files, their runtimes or their libraries
 * take a system function from is here. */
#include <winsock2.h>
#include <windows.h>

#include <bcrypt.h>
#include <commctrl.h>
#include <dwmapi.h>
#include <oleacc.h>
#include <psapi.h>
#include <shellapi.h>
#include <shellscalingapi.h>
#include <shlobj.h>
#include <shlwapi.h>
#include <tlhelp32.h>
#include <uiautomation.h>
#include <uxtheme.h>

/* The C runtime (msvcrt.dll), for the runtimes' and the libraries' imports. */
#include <assert.h>
#include <conio.h>
#include <ctype.h>
#include <direct.h>
#include <errno.h>
#include <fcntl.h>
#include <fenv.h>
#include <float.h>
#include <io.h>
#include <locale.h>
#include <malloc.h>
#include <math.h>
#include <mbstring.h>
#include <process.h>
#include <setjmp.h>
#include <share.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/timeb.h>
#include <sys/types.h>
#include <sys/utime.h>
#include <time.h>
#include <wchar.h>
#include <wctype.h>
