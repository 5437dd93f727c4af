/*
 * Edits the detail row of one season in one price class, inside a host dialog. The opener passes
 * in the row it has read, the ids, the caption and a save check; loadDetails() then fills the
 * bound controls, and Save() writes them back and closes the host. An event filter on the
 * day-price list and on its in-place editors lets through only characters a number can hold, and
 * sorts the list when the focus leaves it.
 */
#include "pricing/PreisklassenEinstellung.h"

#include "ui_PreisklassenEinstellung.h"

#include "db/DBAdapter.h"
#include "platform/CommandEdge.h"
#include "pricing/BoundControls.h"
#include "pricing/ValueListControls.h"
#include "widgets/ModalDialog.h"
#include "widgets/OpenGridEditors.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

// The room a line edit keeps between its frame and its text on each side.
constexpr int CaptionPadding = 2;

// The in-place editors of the day-price list pass their keys through the frame first.
class FilteredEditorDelegate : public QStyledItemDelegate {
public:
    // The filter is only pointed to, not owned; here it is the frame that contains the list.
    FilteredEditorDelegate(QObject *filter, QObject *parent) : QStyledItemDelegate(parent), m_filter(filter) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        // Key events go to the widget with the focus, which is this editor while a cell is open.
        // Without the filter on it, typed characters would get past the frame's check.
        if (editor)
            editor->installEventFilter(m_filter);
        return editor;
    }

private:
    QObject *m_filter;
};

} // namespace

TPreisklassenEinstellungFrame::TPreisklassenEinstellungFrame(KxSQL &sql, const DBAdapter &dictionary,
                                                             TAppGlobals &globals, QWidget *owner)
    : QWidget(owner), m_ui(std::make_unique<Ui::TPreisklassenEinstellungFrame>()), m_sql(sql), m_dictionary(dictionary),
      m_globals(globals)
{
    m_ui->setupUi(this);
    QPalette white = m_ui->Edit1->palette();
    white.setColor(QPalette::Base, Qt::white);
    m_ui->Edit1->setPalette(white);
    QFont bold = m_ui->Edit1->font();
    bold.setBold(true);
    m_ui->Edit1->setFont(bold);
    using ValueListControls::Rows;
    using Kind = TypedNumber::Kind;
    ValueListControls::setUp(*m_ui->EFPCD_DEFAULT_PERSON_VAL, QStringLiteral("Reisender"), QStringLiteral("Wert"),
                             Rows::Fixed, {std::nullopt, Kind::Decimal});
    ValueListControls::setUp(*m_ui->EFPCD_DEFAULT_DAY_VAL, QStringLiteral("ab Tage"), QStringLiteral("Preis"),
                             Rows::EditableWithEmptyRow, {Kind::Count, Kind::Amount});
    // Two filters are needed: the delegate's covers the editors opened in the cells, the one below
    // covers the list's own keys and its loss of focus.
    m_ui->EFPCD_DEFAULT_DAY_VAL->setItemDelegate(new FilteredEditorDelegate(this, m_ui->EFPCD_DEFAULT_DAY_VAL));
    m_ui->EFPCD_DEFAULT_DAY_VAL->installEventFilter(this);
}

TPreisklassenEinstellungFrame::~TPreisklassenEinstellungFrame() = default;

void TPreisklassenEinstellungFrame::setCaption(const QString &text)
{
    QLineEdit &caption = *m_ui->Edit1;
    caption.setText(text);
    caption.setCursorPosition(0);
    // The whole caption reads in the field: the frame, and with it its host, is as wide as it needs.
    const int frame = caption.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &caption);
    const QMargins margins = caption.textMargins();
    // A text 300 pixels wide with a frame of 1 and no margins needs 300 + 2 * (1 + 2) = 306
    // pixels.
    caption.setMinimumWidth(caption.fontMetrics().horizontalAdvance(text) + margins.left() + margins.right() +
                            2 * (frame + CaptionPadding));
}

void TPreisklassenEinstellungFrame::setPriceClassId(int id)
{
    m_ui->EFPCD_PRICECLASS_IDX->setText(QString::number(id));
}

// Without a stored row the bound controls stay as built; the person types are filled in either
// way, after the row's values.
void TPreisklassenEinstellungFrame::loadDetails()
{
    if (detailsExist == 1)
        BoundControls::load(*this, DBTables::PCD, m_dictionary, m_row);
    ValueListControls::fillPersonTypes(*m_ui->EFPCD_DEFAULT_PERSON_VAL, m_globals);
}

bool TPreisklassenEinstellungFrame::Save()
{
    // What an open cell editor holds is checked and taken first; refused, nothing is stored.
    if (!commitOpenGridEditors(*this))
        return false;
    // These two controls get their texts from the opener, not from the user, and must hold them
    // before saveFormFields() reads the form.
    m_ui->EFPCD_SAISON_IDX->setText(seasonIdText);
    m_ui->EFPCD_NAME->setText(priceClassName);
    // Asked as late as possible, directly before the write; without a check the write goes ahead.
    if (m_saveCheck && !m_saveCheck())
        return false;
    if (m_dictionary.saveFormFields(*this, DBTables::PCD, m_sql, nullptr) != FormSaveResult::Saved)
        return false;
    // The host closes with Ok only once the row is stored, which the opener relies on; each
    // earlier return leaves it open.
    if (ModalDialog *host = parentWidget() ? owningModalDialog(*this) : nullptr)
        host->setModalResult(ModalResult::Ok);
    return true;
}

// Turns a refused character into a null QChar, which the event filter takes as the sign to swallow
// the key: "7" and "," stay, "a" and "-" become null. The limit of 128 is there because isDigit()
// also accepts digits of other scripts.
void TPreisklassenEinstellungFrame::ValueCharBlock(QChar &key) const
{
    // Both separators get through, so that a number typed in another format ("80.50") reaches the
    // cell's check whole and is refused there instead of losing its point.
    const bool allowed = (key.isDigit() && key.unicode() < 128) || key == u',' || key == u'.';
    if (!allowed && key != u'\b' && key != u'\r')
        key = QChar();
}

// Compares the lines as text without regard to case; lines that compare equal keep their order.
void TPreisklassenEinstellungFrame::ValueLeftFocus()
{
    QStringList lines = m_ui->EFPCD_DEFAULT_DAY_VAL->strings();
    std::stable_sort(lines.begin(), lines.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    m_ui->EFPCD_DEFAULT_DAY_VAL->setStrings(lines);
}

bool TPreisklassenEinstellungFrame::eventFilter(QObject *watched, QEvent *event)
{
    return CommandEdge::runHandler([&] {
        if (event->type() == QEvent::KeyPress) {
            const auto *press = static_cast<QKeyEvent *>(event);
            // Only keys that give exactly one printable character are checked. Arrows, Backspace
            // and Enter give none and pass untouched, so moving and editing still work.
            if (press->text().size() == 1 && press->text().at(0).isPrint()) {
                QChar key = press->text().at(0);
                ValueCharBlock(key);
                if (key.isNull())
                    return true;
            }
        }
        if (watched == m_ui->EFPCD_DEFAULT_DAY_VAL && event->type() == QEvent::FocusOut) {
            QWidget *next = QApplication::focusWidget();
            // Opening a cell moves the focus to an editor inside the list, which is not leaving
            // it; sorting then would replace the lines under the open editor. No focus widget at
            // all does count as leaving.
            if (!next || !m_ui->EFPCD_DEFAULT_DAY_VAL->isAncestorOf(next))
                ValueLeftFocus();
        }
        return QWidget::eventFilter(watched, event);
    });
}
