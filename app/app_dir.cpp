// The program folder (see app_dir.h).
#include "app_dir.h"

std::string g_strAppDir;
