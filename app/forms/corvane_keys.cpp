// TfmCorvaneMacro: key capture in the Corvane key edit and the spell rows' key edits, and the
// wheel over the Corvane key edit. The texts and the latch come from key_capture.cpp.
#include "app/key_capture.h"
#include "corvane_macro.h"

namespace {

TShiftState Modifiers(TShift shift) {
    return TShiftState{shift.Shift, shift.Alt, shift.Ctrl};
}

} // namespace

void TfmCorvaneMacro::edtCorvaneKeyKeyDown(TWinControl& Sender, uint16_t& Key, TShift Shift) {
    const bool corvane = &Sender == &edtCorvaneKey;
    std::string text;
    if (!KeyDownText(corvane, Key, Modifiers(Shift), text)) return;
    TEdit* target = corvane ? &edtCorvaneKey : nullptr;
    for (int i = 0; !target && i < SPELL_KEY_SLOTS; ++i)
        if (SpellKeys[i].edtKey.get() == &Sender) target = SpellKeys[i].edtKey.get();
    if (target) {
        target->SetText(text);
        target->SetSelStart(static_cast<int>(text.size()));
    }
    Key = 0;
}

void TfmCorvaneMacro::edtCorvaneKeyKeyUp(TWinControl&, uint16_t& Key, TShift Shift) {
    KeyUpRearm(Modifiers(Shift));
    Key = 0;
}

void TfmCorvaneMacro::FormMouseWheelDown(TShift, POINT MousePos, bool& Handled) {
    MouseWheel(false, MousePos, Handled);
}

void TfmCorvaneMacro::FormMouseWheelUp(TShift, POINT MousePos, bool& Handled) {
    MouseWheel(true, MousePos, Handled);
}

void TfmCorvaneMacro::MouseWheel(bool up, POINT mousePos, bool& handled) {
    if (ActiveControl() != &edtCorvaneKey || !edtCorvaneKey.Focused()) return;
    POINT p = mousePos;
    ScreenToClient(panCorvaneKey.Handle(), &p);
    handled = true;
    if (!PointInControl(p.x, p.y, edtCorvaneKey.Left(), edtCorvaneKey.Top(), edtCorvaneKey.Width(),
                        edtCorvaneKey.Height()))
        return;
    const std::string text = WheelKeyText(up);
    edtCorvaneKey.SetText(text);
    edtCorvaneKey.SetSelStart(static_cast<int>(text.size()));
    g_bWheelLatch = true;
}
