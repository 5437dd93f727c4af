#pragma once

#include "widgets/ModalDialog.h"

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

// Puts "Ok" with the result Ok below the grid the layout holds, as the program's dialogs have it,
// then shows the dialog and waits until it is the active window, so that typed keys reach it.
inline QPushButton *addOkAndShow(ModalDialog &dialog, QVBoxLayout &layout, bool okIsDefault)
{
    auto *ok = new QPushButton("Ok", &dialog);
    ok->setDefault(okIsDefault);
    layout.addWidget(ok);
    dialog.setButtonModalResult(ok, ModalResult::Ok);
    dialog.resize(320, 200);
    dialog.show();
    dialog.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    return ok;
}
