// Placeholder until the condition language lands; delete on merge.
#include <cstdint>

int CheckCondition(const char*, uint8_t) {
    return 0;
}
