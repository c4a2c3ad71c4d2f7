// Placeholder until the screen reader and the condition language land; delete on merge.
#include <cstdint>

bool GetMem(int, int) {
    return false;
}

int GetZhiYeTianFu(int32_t* zhiYe, int32_t* tianFu) {
    *zhiYe = -1;
    *tianFu = -1;
    return 0;
}

int CheckCondition(const char*, uint8_t) {
    return 0;
}
