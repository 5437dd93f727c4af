#pragma once

#include "platform/Dispatch.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <map>
#include <memory>

// A late-bound object for tests: it knows the members it has been given answers for, records
// every name it is asked to resolve and every call made, and answers from its script. A member
// without an answer is unknown (UnknownName) and is never invoked.
class RecordingDispatch : public Dispatch {
public:
    struct Invocation {
        QString member;
        Call call = Call::Method;
        QVariantList arguments;

        bool operator==(const Invocation &) const = default;
    };
    using Answer = std::function<Outcome(const Invocation &)>;

    static std::shared_ptr<RecordingDispatch> create() { return std::make_shared<RecordingDispatch>(); }

    // The member answers every call with this outcome.
    void answer(const QString &member, const Outcome &outcome);
    // The member succeeds with this result.
    void answerResult(const QString &member, const QVariant &result);
    // The member answers through the function; it may count calls, vary its answers or throw.
    void answerWith(const QString &member, Answer answer);
    // The member raises a fault (a C++ exception) when invoked.
    void answerWithFault(const QString &member);

    HResult resolveName(const QString &name, MemberId &id) override;
    Outcome invoke(MemberId id, Call call, const QVariantList &arguments) override;

    // Every name asked for, in order, known or not.
    const QStringList &resolvedNames() const { return m_resolvedNames; }
    // Every invocation, in order.
    const QList<Invocation> &invocations() const { return m_invocations; }
    void clear();

private:
    std::map<QString, MemberId> m_ids;
    std::map<MemberId, std::pair<QString, Answer>> m_answers;
    QStringList m_resolvedNames;
    QList<Invocation> m_invocations;
};

// Test output shows dispatch values readably.
void PrintTo(const RecordingDispatch::Invocation &invocation, std::ostream *out);
