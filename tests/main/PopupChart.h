#pragma once

// A workstation's chart as the program builds it, driven through its popup menu.

#include "booking/BuchenTest.h"
#include "chart/BelegungsPlan.h"
#include "chart/ChartFakes.h"
#include "main/MainChartDialogs.h"
#include "platform/Clock.h"
#include "widgets/ModalDialog.h"
#include "widgets/ValueListEditor.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

// One workstation's chart with its popup menu, its dialogs and its coordination session.
struct PopupChart {
    PopupChart(BookingStation &station, const FakeApps &apps) : chart(nullptr, station.settings, apps, &host)
    {
        chart.setDatabase(station.sql.get(), &DBAdapter::getInstance());
        chart.setNetControl(station.net.get());
        chart.setDialogFactory(std::make_unique<MainChartDialogs>(
            *station.sql, station.globals, DBAdapter::getInstance(), *station.net, station.settings));
        chart.setPopupMenu(&menu);
        chart.resize(1050, 160);
        chart.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&chart));
        chart.rePaint(0, 0);
    }

    // The cell of the day's column on the object's row.
    QPoint cellCentre(int column)
    {
        const TRect rect = chart.model().grid().at(static_cast<size_t>(column)).at(0).rect;
        return {(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2};
    }

    // A right click on the day, then the entry of the menu that opened.
    void choose(const QString &entry, int column)
    {
        QTest::mouseClick(&chart, Qt::RightButton, {}, cellCentre(column));
        for (QAction *action : menu.actions()) {
            if (action->text() == entry) {
                menu.hide();
                action->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no entry " << entry.toStdString();
    }

    // The bookings read anew and drawn, as after another workstation's change.
    void reload()
    {
        chart.setRedrawFull(true);
        chart.rePaint(0, 0);
    }

    FakeHost host;
    QMenu menu;
    TBelegungsPlan chart;
};

// The booking tests on 10 June at noon, the day the popup charts show first.
class PopupChartTest : public BuchenTest {
protected:
    static constexpr int64_t June10 = 1781049600;

    void SetUp() override
    {
        clock.setCivilSeconds(June10 + 12 * 3600);
        Clock::setInstance(&clock);
        BuchenTest::SetUp();
    }

    void TearDown() override
    {
        BuchenTest::TearDown();
        Clock::setInstance(nullptr);
    }

    ManualClock clock;
};

template <typename T> T &control(QWidget &form, const char *name)
{
    T *found = form.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

// Guest, persons or purpose, as a user enters them, then the dialog's confirm button.
inline void enterAndConfirm(QDialog &dialog)
{
    dialog.show();
    if (auto *form = qobject_cast<TBuchenForm *>(&dialog)) {
        form->setGuest(3, QStringLiteral("Müller, Anna"));
        control<ValueListEditor>(dialog, "Persons").setValue(QStringLiteral("Erwachsene"), QStringLiteral("2"));
        QTest::mouseClick(&control<QPushButton>(dialog, "btnBuchen"), Qt::LeftButton);
    } else {
        control<QLineEdit>(dialog, "EDTKontingent").setText(QStringLiteral("Messe"));
        QTest::mouseClick(&control<QPushButton>(dialog, "Kontingent"), Qt::LeftButton);
    }
}

// The entry chosen on the day's cell, and the dialog it opens entered and confirmed as a user does.
inline void enterThroughPopup(ScriptedModalRunner &runner, PopupChart &chart, const QString &entry, int column)
{
    runner.addStep([](QDialog &dialog) {
        enterAndConfirm(dialog);
        return static_cast<ModalDialog &>(dialog).modalResult();
    });
    chart.choose(entry, column);
}
