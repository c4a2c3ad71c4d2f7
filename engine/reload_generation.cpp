// The reload generation's reads and marks (see reload_generation.h). The word lies in shared
// memory that every hooked process maps, so it is read and written with the compiler's atomic
// operations on the plain field of the record.
#include "reload_generation.h"

uint32_t ReadReloadGeneration(const TYPE_RELOADGEN& mark) noexcept {
    return __atomic_load_n(&mark.Generation, __ATOMIC_ACQUIRE);
}

bool ReloadGenerationHeld(const TYPE_RELOADGEN& mark, uint32_t generation) noexcept {
    // the table reads before this fence come before the load below
    __atomic_thread_fence(__ATOMIC_ACQUIRE);
    return __atomic_load_n(&mark.Generation, __ATOMIC_RELAXED) == generation;
}

TReloadWriting::TReloadWriting(TYPE_RELOADGEN& mark) noexcept : m_mark(mark) {
    // The next odd count: one that a writer left odd (its process ended in the middle of a
    // reload) moves on as well, so that no reader takes the count of that half-written table.
    const uint32_t now = __atomic_load_n(&m_mark.Generation, __ATOMIC_RELAXED);
    m_writing = (now + 1) | 1;
    __atomic_store_n(&m_mark.Generation, m_writing, __ATOMIC_RELAXED);
    // the odd count comes before every write of the table
    __atomic_thread_fence(__ATOMIC_RELEASE);
}

TReloadWriting::~TReloadWriting() {
    __atomic_store_n(&m_mark.Generation, m_writing + 1, __ATOMIC_RELEASE);
}
