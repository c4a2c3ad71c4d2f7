// The hand-over of the update run's status texts. The update thread calls SetStatusText with each
// new text (it replaces the previous one); an implementation passes the text on to the GUI thread,
// which shows it. The update thread itself never touches a window.
#pragma once

#include <string>

class TStatusTextSink {
public:
    virtual ~TStatusTextSink() = default;
    // Called on the update thread; must not block on the update thread's own progress.
    virtual void SetStatusText(const std::string& text) = 0;
};
