/*
 * Each way of scripting an answer ends in answerWith, which files a function under an id. A caller
 * first resolves a member's name to that id and then invokes by it; one map links name to id, the
 * other id to answer. Names and answered calls are logged on the way for the test to read.
 */
#include "support/RecordingDispatch.h"

#include <ostream>
#include <stdexcept>

void RecordingDispatch::answer(const QString &member, const Outcome &outcome)
{
    answerWith(member, [outcome](const Invocation &) { return outcome; });
}

void RecordingDispatch::answerResult(const QString &member, const QVariant &result)
{
    answer(member, Outcome{Ok, result, {}, {}});
}

void RecordingDispatch::answerWith(const QString &member, Answer answer)
{
    const auto known = m_ids.find(member);
    // Ids count up from 1, and as entries are never removed, none is given twice. Scripting a
    // member again keeps its id and replaces its answer, so an id resolved earlier stays usable.
    const MemberId id = known != m_ids.end() ? known->second : static_cast<MemberId>(m_ids.size() + 1);
    m_ids[member] = id;
    m_answers[id] = {member, std::move(answer)};
}

void RecordingDispatch::answerWithFault(const QString &member)
{
    answerWith(member, [](const Invocation &invocation) -> Outcome {
        throw std::runtime_error("fault in " + invocation.member.toStdString());
    });
}

Dispatch::HResult RecordingDispatch::resolveName(const QString &name, MemberId &id)
{
    m_resolvedNames.append(name);
    const auto known = m_ids.find(name);
    if (known == m_ids.end())
        return UnknownName;
    id = known->second;
    return Ok;
}

Dispatch::Outcome RecordingDispatch::invoke(MemberId id, Call call, const QVariantList &arguments)
{
    const auto answer = m_answers.find(id);
    if (answer == m_answers.end())
        return Outcome{UnknownName, {}, {}, {}};
    const Invocation invocation{answer->second.first, call, arguments};
    // Logged before the answer runs, so a call whose answer throws is recorded too.
    m_invocations.append(invocation);
    return answer->second.second(invocation);
}

void RecordingDispatch::clear()
{
    // The script stays: ids and answers outlive a clear.
    m_resolvedNames.clear();
    m_invocations.clear();
}

void PrintTo(const RecordingDispatch::Invocation &invocation, std::ostream *out)
{
    *out << invocation.member.toStdString() << '/' << static_cast<int>(invocation.call) << '(';
    for (qsizetype i = 0; i < invocation.arguments.size(); ++i) {
        const QVariant &argument = invocation.arguments[i];
        *out << (i ? ", " : "") << argument.typeName() << ' ';
        if (argument.metaType() == QMetaType::fromType<DispatchObject>())
            *out << argument.value<DispatchObject>().get();
        else
            *out << argument.toString().toStdString();
    }
    *out << ')';
}
