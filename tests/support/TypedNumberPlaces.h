#pragma once

#include "platform/DialogService.h"
#include "support/PersonTyping.h"

#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <array>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

// One place where a person types a number, as the typed-number tables list them: the window and
// its field (a control's object name, or a grid's), the text typed, and what comes of it: the
// stored text, or a refusal under its caption, after which the value from before stays stored.
struct TypedNumberPlace {
    const char *window;
    const char *field;
    const char *typed;
    const char *stored;                 // nothing when refused
    const char *refusedUnder = nullptr; // the caption of the refusal
    const char *reason = nullptr;       // where told: "ist zu groß" or "ist kein gültiger"

    bool refused() const { return refusedUnder != nullptr; }
};

// What typing a text into a field comes to: the text stored, or the reason it is refused for.
struct TypedOutcome {
    const char *stored = nullptr;
    const char *reason = nullptr;
};

inline constexpr TypedOutcome TooLarge{nullptr, "ist zu groß"};
inline constexpr TypedOutcome NoNumber{nullptr, "ist kein gültiger"};
// Refusals that name the rule the text breaks.
inline constexpr TypedOutcome SignInAmount{nullptr,
                                           "ist kein gültiger Gleitkommawert: ein Vorzeichen ist nicht erlaubt"};
inline constexpr TypedOutcome SignInCount{nullptr, "ist kein gültiger Integerwert: ein Vorzeichen ist nicht erlaubt"};
inline constexpr TypedOutcome ThirdDecimal{
    nullptr, "ist kein gültiger Gleitkommawert: erlaubt sind höchstens zwei Nachkommastellen"};
inline constexpr TypedOutcome storedAs(const char *text)
{
    return {text, nullptr};
}

// The texts every count and amount field is tried with, as a person slips: too large for a
// 32-bit count, signed, with a letter, a unit, a range, grouped, three decimals.
inline constexpr std::array<const char *, 8> TriedTexts = {"3000000000", "-5",  "3x",    "-2",
                                                           "4 Pers.",    "2-4", "1.000", "12,345"};

// One place per tried text in the field, each with its outcome, given in the order of TriedTexts.
inline std::vector<TypedNumberPlace> triedIn(const char *window, const char *field, const char *caption,
                                             const std::array<TypedOutcome, TriedTexts.size()> &outcomes)
{
    std::vector<TypedNumberPlace> places;
    for (std::size_t i = 0; i < TriedTexts.size(); ++i) {
        const TypedOutcome &outcome = outcomes[i];
        places.push_back(
            {window, field, TriedTexts[i], outcome.stored, outcome.stored ? nullptr : caption, outcome.reason});
    }
    return places;
}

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
// text ("… ist kein gültiger Gleitkommawert", "… Integerwert" for a count, either followed by the
// rule the text breaks, as ": ein Vorzeichen ist nicht erlaubt"; "… Prozentwert: erlaubt sind …"
// for a rate, or "… ist zu groß" where the field's reader takes no such number) for the place's
// reason, or none.
inline void expectTypedNumberMessages(const RecordingDialogService &dialogs, const TypedNumberPlace &place)
{
    if (!place.refused()) {
        EXPECT_TRUE(dialogs.requests().isEmpty());
        return;
    }
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests().at(0).title, QString::fromUtf8(place.refusedUnder));
    const QString said = dialogs.requests().at(0).text;
    const QString quoted = QStringLiteral("'%1' ").arg(QString::fromUtf8(place.typed));
    const QString notANumber = quoted + QStringLiteral("ist kein gültiger ");
    const auto names = [&said, &notANumber](const QString &kind) {
        return said == notANumber + kind || said.startsWith(notANumber + kind + QStringLiteral(": "));
    };
    EXPECT_TRUE(names(QStringLiteral("Gleitkommawert")) || names(QStringLiteral("Integerwert")) ||
                said.startsWith(notANumber + QStringLiteral("Prozentwert: erlaubt sind ")) ||
                said == quoted + QStringLiteral("ist zu groß"))
        << said.toStdString();
    if (place.reason) {
        EXPECT_TRUE(said.startsWith(quoted + QString::fromUtf8(place.reason))) << said.toStdString();
    }
}
