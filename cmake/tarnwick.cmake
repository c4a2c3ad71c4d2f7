# Compiler settings shared by every target, and the rule that picks a test folder's sources.

set(TARNWICK_WIN32 OFF)
if(TARNWICK_FLAVOUR STREQUAL "win32")
    set(TARNWICK_WIN32 ON)
endif()

add_compile_options(-Wall -Wextra -finput-charset=UTF-8)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # Every narrow literal is GBK (code page 936) at run time. clang cannot do this; the fuzz
    # build only exercises code whose literals are ASCII.
    add_compile_options(-fexec-charset=GBK)
endif()

if(TARNWICK_WIN32)
    add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0501)
    # Every processor that runs the game has SSE2: floats are computed in SSE registers (IEEE
    # single precision, whatever the x87 control word of the host process says) and the marker
    # search vectorises. Windows calls back with the stack aligned to 4 bytes only, so functions
    # that keep 16-byte data on the stack realign it themselves.
    add_compile_options(-msse2 -mfpmath=sse -mincoming-stack-boundary=2)
    # -static: otherwise the posix toolchain still imports libwinpthread-1.dll.
    add_link_options(-static -static-libgcc -static-libstdc++)
elseif(TARNWICK_FLAVOUR STREQUAL "native")
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
elseif(TARNWICK_FLAVOUR STREQUAL "tsan")
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
elseif(TARNWICK_FLAVOUR STREQUAL "fuzz")
    # Coverage instrumentation for all code; the fuzz targets link libFuzzer's main.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)
    add_link_options(-fsanitize=address,undefined)
endif()

# The test sources of one folder for this build (each module lists its own sources): every *.cpp,
# but *_win32.cpp only in the win32 build and *_native.cpp only in the others.
function(tarnwick_test_sources out dir)
    file(GLOB all CONFIGURE_DEPENDS ${dir}/*.cpp)
    set(result "")
    foreach(f IN LISTS all)
        if(f MATCHES "_win32\\.cpp$")
            if(TARNWICK_WIN32)
                list(APPEND result ${f})
            endif()
        elseif(f MATCHES "_native\\.cpp$")
            if(NOT TARNWICK_WIN32)
                list(APPEND result ${f})
            endif()
        else()
            list(APPEND result ${f})
        endif()
    endforeach()
    set(${out} ${result} PARENT_SCOPE)
endfunction()
