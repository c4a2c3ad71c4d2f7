// The reload generation (TYPE_RELOADGEN in "BRAMWELD_RELOAD"): the mark that the one writer of
// the cycle table puts around its writes, and the reads by which a decision knows that what it
// took from the table one reload wrote completely. A sequence count over shared memory: the
// writer makes it odd, writes the table and makes it even; a reader that finds the same even
// count before and after its reads read no write. Used by loader.cpp (the writer),
// decision.cpp and corvane_key_view.cpp (the readers).
#pragma once

#include <cstdint>

#include "shared/records.h"

// The generation now, ordered before the reads of the table that follow it.
uint32_t ReadReloadGeneration(const TYPE_RELOADGEN& mark) noexcept;

// An odd generation: a reload is writing the table.
constexpr bool IsReloadWriting(uint32_t generation) {
    return (generation & 1) != 0;
}

// True when the generation is still `generation`, read after the reads of the table before this
// call: those reads met no write of the table.
bool ReloadGenerationHeld(const TYPE_RELOADGEN& mark, uint32_t generation) noexcept;

// Marks the cycle table as being written for the life of the object: odd from its construction,
// even again, and moved on, from its destruction.
class TReloadWriting {
public:
    explicit TReloadWriting(TYPE_RELOADGEN& mark) noexcept;
    ~TReloadWriting();
    TReloadWriting(const TReloadWriting&) = delete;
    TReloadWriting& operator=(const TReloadWriting&) = delete;

private:
    TYPE_RELOADGEN& m_mark;
    uint32_t m_writing;
};
