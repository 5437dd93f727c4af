/*
 * Watches the title, the name and the salutation field and remembers the last proposal, whose
 * comparison with the field's text decides whether a change may overwrite it.
 */
#include "masterdata/SalutationFollower.h"
#include "platform/CommandConnect.h"
#include "platform/CommandEdge.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

// The salutation field is the parent, so the follower is deleted together with it.
SalutationFollower::SalutationFollower(QComboBox &title, QLineEdit &name, QLineEdit &salutation, Proposal proposal)
    : QObject(&salutation), m_title(title), m_name(name), m_salutation(salutation), m_proposal(std::move(proposal))
{
    connectCommand(&m_title, &QComboBox::currentTextChanged, this, &SalutationFollower::follow);
    connectCommand(&m_name, &QLineEdit::textChanged, this, &SalutationFollower::follow);
    m_salutation.installEventFilter(this);
}

void SalutationFollower::propose()
{
    if (m_salutation.text().isEmpty())
        show();
}

bool SalutationFollower::eventFilter(QObject *watched, QEvent *event)
{
    return CommandEdge::runHandler([&] {
        if (watched == &m_salutation && event->type() == QEvent::FocusIn)
            propose();
        return QObject::eventFilter(watched, event);
    });
}

// Until the first proposal m_proposed is unset, which protects a loaded salutation. Once text is
// edited by hand it differs from m_proposed and is left alone.
void SalutationFollower::follow()
{
    // An owner's proposal may be empty for a title typed halfway; it still follows.
    if (m_proposed && m_salutation.text() == *m_proposed)
        show();
}

void SalutationFollower::show()
{
    m_proposed = m_proposal(m_title.currentText(), m_name.text());
    m_salutation.setText(*m_proposed);
}
