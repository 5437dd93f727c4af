#pragma once

#include "dialogs/SystemMainForm.h"
#include "masterdata/IMasterDataDialogs.h"
#include "widgets/ModalResult.h"

#include <functional>
#include <memory>
#include <utility>

// An editor with Save, owned by the host: the host's OK stores and closes the host only when the
// record was written, and the editor counts as saved from then on; onShow runs when the host is
// shown.
template <typename Editor>
MasterDataEditor hostedEditor(TSystemMainForm &host, Editor *editor, std::function<void()> onShow)
{
    auto stored = std::make_shared<bool>(false);
    MasterDataEditor result;
    result.frame = editor;
    result.save = [editor, &host, stored] {
        if (!editor->Save())
            return;
        *stored = true;
        host.setModalResult(ModalResult::Ok);
    };
    result.onShow = std::move(onShow);
    result.saved = [stored] { return *stored; };
    return result;
}
