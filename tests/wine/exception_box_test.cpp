// The standard exception box that Pellmark and Driftel show for an exception at their top level:
// the exception's text (or none) under the program's name, with an OK button only.
#include <gtest/gtest.h>

#include <string>

#include "shared/exception_box.h"
#include "wine/support/dialog_driver.h"
#include "wine/support/wine_child.h"

// Child: the box with the text of argv[1] (empty when absent); exit code 7 once it was closed.
WINE_CHILD(exception_box) {
    ShowExceptionBox(argc > 1 ? argv[1] : "");
    return 7;
}

TEST(ExceptionBox, ShowsTheTextUnderTheProgramNameAndReturnsOnOk) {
    for (const std::string text : {"disk on fire", ""}) {
        SCOPED_TRACE(text);
        TChildProcess child("exception_box", text.empty() ? "" : "\"" + text + "\"");
        ASSERT_TRUE(child.Started());
        HWND box = WaitForProcessDialog(child.ProcessId(), 5000);
        ASSERT_NE(box, nullptr);
        char caption[64] = {};
        GetWindowTextA(box, caption, sizeof caption);
        EXPECT_STREQ(caption, "wine_exception_box_test");
        const std::string statics = DialogStaticTexts(box);
        if (text.empty()) {
            EXPECT_EQ(statics.find_first_not_of('\n'), std::string::npos) << statics;
        } else {
            EXPECT_NE(statics.find(text), std::string::npos) << statics;
        }
        EXPECT_EQ(GetDlgItem(box, IDCANCEL), nullptr);
        EXPECT_EQ(child.Wait(300), -1) << "returned before OK";
        EXPECT_TRUE(PressDialogButton(box, IDOK));
        EXPECT_EQ(child.Wait(5000), 7);
    }
}
