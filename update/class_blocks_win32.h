// The class-data blocks on Windows: named paging-file sections of 65,536 bytes, created or opened
// and mapped writable. Neither the section nor the view is ever released: the blocks belong to
// Pellmark's process and live until it ends, whatever readers open and close meanwhile.
#pragma once

#include "zhiye_download.h"

class TWin32ClassBlocks final : public TClassBlocks {
public:
    TYPE_ZHIYEMEM* OpenClassBlock(const std::string& blockName) override;
};
