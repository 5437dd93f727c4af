#pragma once

#include "platform/DialogService.h"
#include "support/PersonTyping.h"

#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>

// One place where a person types a number, as the typed-number tables list them: the window and
// its field (a control's object name, or a grid's), the text typed, and what comes of it: the
// stored text, or a refusal under its caption, after which the value from before stays stored.
struct TypedNumberPlace {
    const char *window;
    const char *field;
    const char *typed;
    const char *stored;                 // nothing when refused
    const char *refusedUnder = nullptr; // the caption of the refusal

    bool refused() const { return refusedUnder != nullptr; }
};

// A place whose typed text is refused under the caption.
inline TypedNumberPlace refusedAt(const char *window, const char *field, const char *typed, const char *caption)
{
    return {window, field, typed, nullptr, caption};
}

// What is stored after typing at the place: the typed number as written, or what was stored before.
inline void expectStored(const TypedNumberPlace &place, const QString &before, const QString &after)
{
    EXPECT_EQ(after, place.refused() ? before : QString::fromUtf8(place.stored));
}

inline void PrintTo(const TypedNumberPlace &place, std::ostream *out)
{
    *out << place.window << " / " << place.field << ": \"" << place.typed << '"';
}

// Brings forward every tab page the control lies on and gives it the focus.
inline void focusOnItsPage(QWidget &control)
{
    for (QWidget *page = &control; page && page->parentWidget(); page = page->parentWidget()) {
        auto *stack = qobject_cast<QStackedWidget *>(page->parentWidget());
        if (auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr)
            tabs->setCurrentWidget(page);
    }
    control.setFocus();
}

// Types over the field's text as a person does, then leaves it by the key (Tab, or Return).
inline void typeIntoFieldAndLeave(QLineEdit &field, const QString &text, Qt::Key leaveBy = Qt::Key_Tab)
{
    focusOnItsPage(field);
    pressAsPerson(Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        pressAsPerson(Qt::Key_Delete);
    typeAsPerson(text);
    pressAsPerson(leaveBy);
    QCoreApplication::processEvents();
}

// The messages said while typing at the place: one refusal under its caption naming the typed
// text ("… Gleitkommawert", or "… Integerwert" for a count), or none.
inline void expectTypedNumberMessages(const RecordingDialogService &dialogs, const TypedNumberPlace &place)
{
    if (!place.refused()) {
        EXPECT_TRUE(dialogs.requests().isEmpty());
        return;
    }
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests().at(0).title, QString::fromUtf8(place.refusedUnder));
    const QString said = dialogs.requests().at(0).text;
    const QString refusal = QStringLiteral("'%1' ist kein gültiger ").arg(QString::fromUtf8(place.typed));
    EXPECT_TRUE(said == refusal + QStringLiteral("Gleitkommawert") || said == refusal + QStringLiteral("Integerwert"))
        << said.toStdString();
}
