# Checks one built binary: every DLL it imports is one of Windows' own (so it runs from a bare
# folder), and, when SUBSYSTEM is given, its PE subsystem ("Windows GUI" or "Windows CUI").
# cmake -DOBJDUMP=... -DBINARY=... [-DSUBSYSTEM="Windows GUI"] -P check_imports.cmake
cmake_minimum_required(VERSION 3.16)
set(windows_dlls
    advapi32.dll comctl32.dll comdlg32.dll crypt32.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll
    ole32.dll oleaut32.dll shell32.dll shlwapi.dll user32.dll version.dll winmm.dll wintrust.dll
    ws2_32.dll wsock32.dll)

execute_process(COMMAND ${OBJDUMP} -p ${BINARY} OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} -p ${BINARY} failed")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" lines "${dump}")
if(NOT lines)
    message(FATAL_ERROR "${BINARY}: no import table found")
endif()
set(foreign "")
foreach(line IN LISTS lines)
    string(REPLACE "DLL Name: " "" dll "${line}")
    string(STRIP "${dll}" dll)
    string(TOLOWER "${dll}" lower)
    if(NOT lower IN_LIST windows_dlls)
        list(APPEND foreign ${dll})
    endif()
    message(STATUS "imports ${dll}")
endforeach()
if(foreign)
    message(FATAL_ERROR "${BINARY} imports DLLs that are not Windows' own: ${foreign}")
endif()

if(DEFINED SUBSYSTEM)
    string(REGEX MATCH "Subsystem[ \t]+[0-9a-fA-F]+[ \t]+\\(([^)]*)\\)" found "${dump}")
    if(NOT CMAKE_MATCH_1 STREQUAL SUBSYSTEM)
        message(FATAL_ERROR "${BINARY}: subsystem '${CMAKE_MATCH_1}', expected '${SUBSYSTEM}'")
    endif()
endif()
