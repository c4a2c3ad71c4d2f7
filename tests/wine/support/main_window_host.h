// Test helper: Pellmark's three windows made in this process as its start makes them, over
// class-data blocks filled from the sample class data and a program folder of their own (with
// KEYSET.INI and, unless left out, a copy of Pindle.dll or of a stand-in). The windows are
// destroyed and the class readers reset with the object. Header-only; the app_ Wine tests.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_dir.h"
#include "app/class_readers.h"
#include "app/forms/corvane_macro.h"
#include "app/forms/small_forms.h"
#include "pindle_host.h"
#include "player_input.h"
#include "shared/class_table.h"
#include "support/class_data_block.h"

class TMainWindowHost {
public:
    // pindle: the file of this build's folder that the program folder gets as its Pindle.dll
    // (a stand-in of a broken one, say); null for none.
    TMainWindowHost(const std::string& folderPrefix, const std::string& keyset,
                    const char* pindle = "Pindle.dll") {
        for (const auto& entry : g_ClassCodes)
            m_Blocks.push_back(
                std::make_unique<TClassDataBlock>(entry.BlockName, ReadClassDataFixture(entry.ItemName)));
        m_Folder = std::make_unique<TProgramFolder>(folderPrefix, keyset);
        if (!pindle)
            DeleteFileA(m_Folder->PindleCopy().c_str());
        else if (std::string(pindle) != "Pindle.dll")
            CopyFileA((ExeDir() + pindle).c_str(), m_Folder->PindleCopy().c_str(), FALSE);
        g_strAppDir = m_Folder->Dir();
        Application.CreateForm(fmCorvaneMacro);
        Application.CreateForm(fmReadme);
        Application.CreateForm(fmCycleDesc);
    }
    ~TMainWindowHost() {
        Application.DestroyForms();
        ResetZhiYeIni();
    }
    TMainWindowHost(const TMainWindowHost&) = delete;
    TMainWindowHost& operator=(const TMainWindowHost&) = delete;

    TfmCorvaneMacro& Form() const { return *fmCorvaneMacro; }
    const TProgramFolder& Folder() const { return *m_Folder; }

    // Shows the main window; whether its deferred start ended ("完成装载") within timeoutMs.
    bool Start(DWORD timeoutMs = 8000) const {
        Form().Show();
        return PumpUntil([this] { return Form().StatusBar.PanelText(0) == "完成装载"; }, timeoutMs);
    }

private:
    std::vector<std::unique_ptr<TClassDataBlock>> m_Blocks;
    std::unique_ptr<TProgramFolder> m_Folder;
};
