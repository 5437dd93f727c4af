#pragma once

#include "booking/BookingCalc.h"
#include "booking/Fo_buchungbearbeiten.h"
#include "platform/DialogService.h"
#include "platform/ModalRunner.h"
#include "support/ProgramFolder.h"
#include "widgets/ModalDialog.h"

#include "BookingRecordTest.h"
#include "support/MiniTables.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>

// A stored booking's snapshot: the named fields first, filled up with fields of no interest to
// the given count.
inline QString snapshotText(int fieldCount, const QList<std::pair<QString, QString>> &named)
{
    QStringList fields;
    QStringList values;
    for (const auto &[field, value] : named) {
        fields << field;
        values << value;
    }
    while (fields.size() < fieldCount) {
        fields << QStringLiteral("FIELD%1").arg(fields.size());
        values << QString();
    }
    return miniTable(fields, {values});
}

// OK pressed in a scripted run of a dialog: its result after the press, None while it stays open.
inline int pressOk(QDialog &dialog)
{
    dialog.findChild<QAbstractButton *>(QStringLiteral("Button1"))->click();
    return static_cast<ModalDialog &>(dialog).modalResult();
}

// The edit-booking dialog on every engine, with the tables its
// header and catalogue read; messages are recorded.
class EditBookingTest : public BookingRecordTest {
protected:
    void SetUp() override
    {
        BookingRecordTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        for (DBTable table : {DBTables::SV, DBTables::AI, DBTables::PA})
            createTable(table);
        DialogService::setInstance(&dialogs);
    }

    void TearDown() override
    {
        calc.reset();
        form.reset();
        ModalRunner::setInstance(nullptr);
        DialogService::setInstance(nullptr);
        BookingRecordTest::TearDown();
    }

    // The dialog for booking 1 without a calculator.
    void makeForm()
    {
        form = std::make_unique<TBuchungBearbeitenForm>(nullptr, *mainSql, *globals);
        control<QLineEdit>("EFAS_ID")->setText(QStringLiteral("1"));
    }

    void showForm()
    {
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    // The dialog for booking 1 driven by a loaded and recalculated calculator, shown.
    void open()
    {
        makeForm();
        calc = loaded(*mainSql);
        calc->reCalc();
        calc->attachForm(*form);
        showForm();
    }

    template <typename Control = QWidget> Control *control(const char *name)
    {
        auto *found = form->findChild<Control *>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QString labelText(const char *name) { return control<QLabel>(name)->text(); }

    // Booking 1 deleted at another workstation, through a connection of its own.
    void deleteBookingElsewhere()
    {
        std::unique_ptr<KxSQL> other = connection->connect();
        ASSERT_TRUE(other);
        ASSERT_TRUE(other->Delete("a", "WHERE assignment_id = 1"));
    }

    // The program folder the connection set up for this test.
    const ScopedProgramFolder &programFolder() const { return connection->folder(); }

    RecordingDialogService dialogs;
    std::unique_ptr<TBuchungBearbeitenForm> form;
    std::unique_ptr<BookingCalc> calc;
};
