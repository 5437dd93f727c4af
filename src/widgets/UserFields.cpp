/*
 * Builds a scrolling column of labelled edits inside a host panel and finds them again by key.
 * createFrame must run first: until the frame exists, addField returns without adding anything.
 * addField then puts a panel with one edit into the column and records the key and the panel in
 * m_fields. Reads and writes both go through findEdit, which walks that list and looks the edit up
 * by its object name, so the names given in addField must not change afterwards.
 */
#include "widgets/UserFields.h"

#include "widgets/LabeledEdit.h"

#include <QRandomGenerator>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The remainder lies between 0 and 2147483646, so it never needs more than the ten digits the name
// reserves for it.
constexpr quint32 NameModulus = 2147483647;

QVBoxLayout *hostLayout(QWidget &host)
{
    if (auto *layout = qobject_cast<QVBoxLayout *>(host.layout()))
        return layout;
    auto *layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

// A draw of the process's generator, 0 to 2147483647.
quint32 drawNumber()
{
    return QRandomGenerator::global()->generate() & 0x7FFFFFFFu;
}

} // namespace

TUserFields::TUserFields(QWidget *hostPanel) : m_host(hostPanel) {}

TUserFields::~TUserFields()
{
    // The guarded pointer is null when the host has already destroyed the frame, and deleting null
    // does nothing. Otherwise the column, panels and edits go with the frame.
    delete m_frame.data();
}

void TUserFields::createFrame()
{
    if (!m_host || m_frame)
        return;
    m_frame = new QScrollArea(m_host);
    m_frame->setFrameShape(QFrame::NoFrame);
    m_frame->setWidgetResizable(true);
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch();
    // The column was made without a parent; the scroll area takes ownership of it here.
    m_frame->setWidget(column);
    hostLayout(*m_host)->addWidget(m_frame);
}

void TUserFields::addField(const QString &key, const QString &caption, const QString &text)
{
    if (!m_frame || !m_host)
        return;
    QWidget *column = m_frame->widget();
    auto *panel = new QWidget(column);
    panel->setObjectName(newPanelName());
    panel->setFixedHeight(FieldHeight);
    auto *edit = new LabeledEdit(panel);
    edit->setObjectName(QStringLiteral("EDUserField") + panel->objectName());
    edit->setLabelText(caption + u':');
    edit->setGeometry(EditLeft, EditTop, m_host->width() - EditMargin, edit->sizeHint().height());
    edit->setText(text);
    // In front of the stretch that keeps the column at the top.
    auto *layout = static_cast<QVBoxLayout *>(column->layout());
    // The stretch is always the last item: with two fields the count is 3, and the new panel goes
    // in at index 2.
    layout->insertWidget(layout->count() - 1, panel);
    m_fields.append({key, panel});
}

void TUserFields::setValue(const QString &key, const QString &text)
{
    if (QLineEdit *edit = findEdit(key))
        edit->setText(text);
}

QString TUserFields::getValue(const QString &key) const
{
    const QLineEdit *edit = findEdit(key);
    return edit ? edit->text() : QString();
}

QLineEdit *TUserFields::findEdit(const QString &key) const
{
    for (const Field &field : m_fields) {
        if (field.key.compare(key, Qt::CaseInsensitive) != 0)
            continue;
        // The first entry with the key decides, even when its panel is gone; a later entry with
        // the same key is not tried.
        if (!field.panel)
            return nullptr;
        return field.panel->findChild<QLineEdit *>(QStringLiteral("EDUserField") + field.panel->objectName(),
                                                   Qt::FindDirectChildrenOnly);
    }
    return nullptr;
}

QString TUserFields::newPanelName() const
{
    // Drawn again until no panel of the frame has the name.
    QString name;
    do {
        const quint32 a = drawNumber();
        const quint32 b = drawNumber();
        // With a = 12345 and b = 678 the name is "ID_MID00_UID0000000678_045".
        name = QStringLiteral("ID_MID00_UID%1_%2")
                   .arg(b % NameModulus, 10, 10, QLatin1Char('0'))
                   .arg(a % 100, 3, 10, QLatin1Char('0'));
    } while (m_frame->widget()->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly));
    return name;
}
