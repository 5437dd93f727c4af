#pragma once

#include "dialogs/SystemMainForm.h"
#include "masterdata/IMasterDataDialogs.h"
#include "widgets/ModalResult.h"

#include <functional>
#include <utility>

// An editor with Save, owned by the host: the host's OK stores and closes the host only when the
// record was written; onShow runs when the host is shown.
template <typename Editor>
MasterDataEditor hostedEditor(TSystemMainForm &host, Editor *editor, std::function<void()> onShow)
{
    MasterDataEditor result;
    result.frame = editor;
    result.save = [editor, &host] {
        if (editor->Save())
            host.setModalResult(ModalResult::Ok);
    };
    result.onShow = std::move(onShow);
    return result;
}
