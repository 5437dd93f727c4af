/*
 * Gives the shared entry editor a memo of several lines as its description, turning stored text
 * into lines and back.
 */
#include "chart/SperrungBearbeitenFrom.h"

#include "ui_SperrungBearbeitenFrom.h"

#include "widgets/MemoText.h"

#include <QRegularExpression>

TSperrungBearbeitenFrom::TSperrungBearbeitenFrom(KxSQL &sql, QWidget *owner)
    : EntryEditForm(sql, owner), m_ui(std::make_unique<Ui::TSperrungBearbeitenFrom>())
{
    m_ui->setupUi(this);
    setFixedSize(size());
    // Must follow setupUi, which creates these widgets. The memo is left out because description
    // and setDescription serve it.
    attach({m_ui->Ankunft, m_ui->Abreise, m_ui->EDTWochen, m_ui->EDTTage, m_ui->EDTVermietobjekt, m_ui->Ok,
            m_ui->Abbruch});
}

TSperrungBearbeitenFrom::~TSperrungBearbeitenFrom() = default;

QString TSperrungBearbeitenFrom::description() const
{
    return memoLines(*m_ui->EDTSperrung).join(QStringLiteral("\r\n"));
}

void TSperrungBearbeitenFrom::setDescription(const QString &text)
{
    // CR LF is tried first so that it counts as one break: "a\r\nb" gives two lines, where a lone
    // \r tried first would put an empty one between them.
    setMemoLines(*m_ui->EDTSperrung, text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))));
}
