// Setting and removing the two hooks: results, second calls and partly failed installs, through
// a fake hook setter.
#include <gtest/gtest.h>

#include <vector>

#include "hook_install.h"

namespace {

int g_keyboardHook, g_mouseHook;
// The addresses of two dummies are distinct non-null handles, so a test can tell which hook was
// stored or removed.
void* const kKeyboard = &g_keyboardHook;
void* const kMouse = &g_mouseHook;

// Answers each request from the fields set by the test and logs the calls in order, so that both
// the sequence and the number of calls can be checked.
class TFakeSetter final : public IHookSetter {
public:
    uint32_t keyboardError = 0; // 0: the keyboard hook is set
    uint32_t mouseError = 0;
    // Makes a failing call return a null handle together with error 0, a failure that gives no
    // reason.
    bool failWithoutCode = false;
    bool removeSucceeds = true;
    std::vector<THookKind> setCalls;
    std::vector<void*> removed;

    TSetHookResult SetHook(THookKind kind) noexcept override {
        setCalls.push_back(kind);
        const uint32_t error = kind == THookKind::Keyboard ? keyboardError : mouseError;
        // The configured error decides whether the call fails; the code handed out may still be 0.
        if (error != 0) return {nullptr, failWithoutCode ? 0u : error};
        return {kind == THookKind::Keyboard ? kKeyboard : kMouse, 0};
    }
    bool RemoveHook(void* hook) noexcept override {
        removed.push_back(hook);
        return removeSucceeds;
    }
};

using Calls = std::vector<THookKind>;
constexpr THookKind kKb = THookKind::Keyboard, kMs = THookKind::Mouse;

// Both hooks are tried even if one fails, and a hook that was set stays in place. The mouse hook
// is set first, yet when both fail the keyboard's error is returned: 5, not 8.
TEST(InstallHooks, FirstCallResults) {
    const struct {
        const char* what;
        uint32_t keyboardError, mouseError;
        int result;
        void* keyboard;
        void* mouse;
    } cases[] = {
        {"both set", 0, 0, 0, kKeyboard, kMouse},
        {"keyboard fails", 5, 0, 5, nullptr, kMouse},
        {"mouse fails", 0, 8, 8, kKeyboard, nullptr},
        {"both fail: the keyboard's error", 5, 8, 5, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TFakeSetter setter;
        setter.keyboardError = c.keyboardError;
        setter.mouseError = c.mouseError;
        THookHandles hooks{nullptr, nullptr};
        EXPECT_EQ(InstallHooks(setter, hooks), c.result);
        EXPECT_EQ(setter.setCalls, (Calls{kMs, kKb}));
        EXPECT_EQ(hooks.Keyboard, c.keyboard);
        EXPECT_EQ(hooks.Mouse, c.mouse);
    }
}

// A non-null handle counts as already set, so a repeated call does not install a hook twice and a
// partly failed install can be completed later.
TEST(InstallHooks, LaterCallSetsOnlyWhatIsMissing) {
    const struct {
        THookHandles before;
        Calls calls;
    } cases[] = {
        {{kKeyboard, kMouse}, {}},
        {{kKeyboard, nullptr}, {kMs}},
        {{nullptr, kMouse}, {kKb}},
    };
    for (const auto& c : cases) {
        TFakeSetter setter;
        THookHandles hooks = c.before;
        EXPECT_EQ(InstallHooks(setter, hooks), 0);
        EXPECT_EQ(setter.setCalls, c.calls);
        EXPECT_EQ(hooks.Keyboard, kKeyboard);
        EXPECT_EQ(hooks.Mouse, kMouse);
    }
}

TEST(InstallHooks, FailureWithoutAReasonIsStillAFailure) {
    TFakeSetter setter;
    // Any nonzero value will do here: it makes the call fail, and the flag below hides the code.
    setter.keyboardError = 1;
    setter.failWithoutCode = true;
    THookHandles hooks{nullptr, nullptr};
    // A caller that tests for 0 must not take the null handle for success, so the missing code has
    // to become some nonzero result.
    EXPECT_NE(InstallHooks(setter, hooks), 0);
    EXPECT_EQ(hooks.Keyboard, nullptr);
}

// The keyboard hook is removed before the mouse hook. A failed removal is not reported and its
// handle is dropped as well, so a later call will not try it again.
TEST(UninstallHooks, ClearsEveryHandleEvenWhenRemovalFails) {
    for (bool succeeds : {true, false}) {
        TFakeSetter setter;
        setter.removeSucceeds = succeeds;
        THookHandles hooks{kKeyboard, kMouse};
        EXPECT_EQ(UninstallHooks(setter, hooks), 0);
        EXPECT_EQ(setter.removed, (std::vector<void*>{kKeyboard, kMouse}));
        EXPECT_EQ(hooks.Keyboard, nullptr);
        EXPECT_EQ(hooks.Mouse, nullptr);
    }
}

TEST(UninstallHooks, ProcessWithoutHooksRemovesNothing) {
    TFakeSetter setter;
    THookHandles hooks{nullptr, kMouse};
    EXPECT_EQ(UninstallHooks(setter, hooks), 0);
    // The null keyboard handle is skipped and not passed to the setter.
    EXPECT_EQ(setter.removed, std::vector<void*>{kMouse});
    EXPECT_EQ(UninstallHooks(setter, hooks), 0);
    // The first call cleared the mouse handle, so the second finds nothing to remove.
    EXPECT_EQ(setter.removed.size(), 1u);
}

} // namespace
