// Setting and removing the keyboard and get-message hooks: which hook is set when, and what the
// exports return. Portable; hooks_win32.cpp passes the real SetWindowsHookExA behind IHookSetter.
#pragma once

#include <cstdint>

enum class THookKind { Keyboard, Mouse };

struct TSetHookResult {
    void* Hook;     // null when the hook could not be set
    uint32_t Error; // the platform's error code of a failure
};

class IHookSetter {
public:
    virtual TSetHookResult SetHook(THookKind kind) noexcept = 0;
    virtual bool RemoveHook(void* hook) noexcept = 0;

protected:
    ~IHookSetter() = default;
};

struct THookHandles {
    void* Keyboard;
    void* Mouse;
};

// Sets whichever hook is missing, the mouse hook first. 0 when both are set, else the error code
// of the failing call (the keyboard hook's when both fail). A hook that was set stays set.
int InstallHooks(IHookSetter& setter, THookHandles& hooks) noexcept;

// Removes the hooks that are set and clears their handles whatever the outcome; returns 0.
int UninstallHooks(IHookSetter& setter, THookHandles& hooks) noexcept;
