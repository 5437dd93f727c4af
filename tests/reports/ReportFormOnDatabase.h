#pragma once

#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "reports/SucheNew.h"
#include "support/KxsqlTestConnection.h"
#include "support/RecordingDocumentService.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>

// The report form over a database fixture: the clock at 15.01.2025 10:00, every message recorded,
// printing into a recording document service. The test opens the form; it closes before the
// fixture does.
template <typename Fixture> class WithReportForm : public Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        if (this->IsSkipped() || this->HasFailure())
            return;
        clock.setCivilSeconds(civilSecondsOf(QDate(2025, 1, 15), QTime(10, 0)));
        Clock::setInstance(&clock);
        DialogService::setInstance(&dialogs);
    }

    void TearDown() override
    {
        form.reset();
        DialogService::setInstance(nullptr);
        Clock::setInstance(nullptr);
        Fixture::TearDown();
    }

    template <typename T> T *control(const char *name) const
    {
        T *found = form->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Every statement error of the main connection as a failure of the test.
    void expectNoErrors() const
    {
        for (const ReportedError &error : this->mainErrors.errors())
            ADD_FAILURE() << error.where.toStdString() << ": " << error.message.toStdString();
    }

    ManualClock clock;
    RecordingDialogService dialogs;
    RecordingDocumentService documents;
    std::unique_ptr<TSucheNew> form;
};
