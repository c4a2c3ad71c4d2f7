// Native stand-in for the named class-data blocks that CRWINIFILE::OpenShared opens: a
// process-local registry that tests and fuzz targets fill. A name that is not registered
// behaves as a block just created zero-filled (Valid 0), so its open fails.
#pragma once

#include "shared/records.h"

// Makes block openable under name until it is unregistered. The block is read (copied) at each
// open, so it must stay alive while it is registered.
void RegisterNativeSharedBlock(const char* name, const TYPE_ZHIYEMEM* block);
void UnregisterNativeSharedBlock(const char* name);
