// The class-data blocks on Windows (see class_blocks_win32.h).
#include "class_blocks_win32.h"

#include "shared/shared_section.h"

// A smaller section of the block's name made elsewhere gives no block, so the text never runs
// past its end.
TYPE_ZHIYEMEM* TWin32ClassBlocks::OpenClassBlock(const std::string& blockName) {
    return static_cast<TYPE_ZHIYEMEM*>(MapSharedSection(blockName.c_str(), ZHIYEMEM_SIZE));
}
