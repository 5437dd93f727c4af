/*
 * Shows the seasons of one group and one year in a tree and lets the user change year or group and
 * add, rename, copy or delete seasons. The shown year is kept only as the text of SpeedButton3 and
 * the group as the current text of sgCombo, so the handlers read both back from the widgets. The
 * seasons themselves belong to the SeasonEditor's list, and the rows hold plain pointers into it.
 * Handlers that change the list therefore end by rebuilding the rows through loadSeasons, after
 * saving where they save.
 */
#include "pricing/SaisonsFrame.h"

#include "ui_SaisonsFrame.h"

#include "app/AppConstants.h"
#include "dialogs/Kxdialogclass.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "platform/CommandConnect.h"
#include "platform/CommandEdge.h"
#include "platform/DiagButtons.h"
#include "platform/DialogService.h"
#include "platform/FormatSettings.h"
#include "platform/ModalRunner.h"
#include "pricing/SeasonEditor.h"
#include "pricing/SeasonGroupNew.h"
#include "pricing/StartDateKeys.h"
#include "widgets/ContextMenu.h"
#include "widgets/LabeledEdit.h"
#include "widgets/ModalResult.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// The caption doubles as the mark by which SpacerDelegate recognises the row it leaves blank, so
// it must differ from the captions of season rows.
const QString SpacerCaption = QStringLiteral("<--spacer-->");
constexpr int NormalImage = 10;
constexpr int SpecialImage = 1;
// Holds the row's TSaison pointer as void*, null on the spacer row; readers must cast back to
// exactly that type.
constexpr int SeasonRole = Qt::UserRole;
constexpr int ImageRole = Qt::UserRole + 1;

// Leaves the spacer row between the normal and the special seasons empty.
class SpacerDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Column 0 is asked whatever cell is being painted, because only that column carries the
        // caption; this way the whole row stays blank.
        if (index.siblingAtColumn(0).data().toString() == SpacerCaption)
            return;
        QStyledItemDelegate::paint(painter, option, index);
    }
};

// The marks of normal and special rows: a small filled square.
QIcon rowImage(int image)
{
    QPixmap picture(12, 12);
    // A new QPixmap has undefined content, so it is cleared before anything is drawn.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QColor(0x40, 0x40, 0x40));
    painter.setBrush(image == SpecialImage ? QColor(0xE0, 0x90, 0x20) : QColor(0x30, 0x90, 0x40));
    painter.drawRect(1, 1, 9, 9);
    return QIcon(picture);
}

QString dateText(int64_t seconds)
{
    return shortDateText(civilDate(seconds));
}

void warn(const QString &text)
{
    DialogService::instance().messageBox(MessageKind::Warning, text, buttonBit(MessageButton::Ok));
}

void showError(const QString &text)
{
    DialogService::instance().messageBox(MessageKind::Error, text, buttonBit(MessageButton::Ok));
}

// The date of the year from a day and a month field; invalid when a field is empty, no number or
// the day does not exist.
QDate fieldDate(int year, const QLineEdit &day, const QLineEdit &month)
{
    bool dayOk = false;
    bool monthOk = false;
    const int d = day.text().toInt(&dayOk);
    const int m = month.text().toInt(&monthOk);
    return dayOk && monthOk ? QDate(year, m, d) : QDate();
}

} // namespace

TSaisonsFrame::TSaisonsFrame(KxSQL &sql, const DBAdapter &dictionary, NetControl &net, QWidget *owner)
    : QWidget(owner), m_ui(std::make_unique<Ui::TSaisonsFrame>()),
      m_editor(std::make_unique<SeasonEditor>(sql, dictionary, net))
{
    m_ui->setupUi(this);
    const int widths[] = {160, 220, 80, 80};
    for (int column = 0; column < 4; ++column)
        m_ui->Sa->setColumnWidth(column, widths[column]);
    // setItemDelegate does not take ownership; the tree as parent is what deletes the delegate.
    m_ui->Sa->setItemDelegate(new SpacerDelegate(m_ui->Sa));
    // Disabling a parent disables the widgets inside it, so the end day starts out locked,
    // although Button1Click still reads it.
    m_ui->EDEndD->parentWidget()->setEnabled(false);
    buildPopupMenu();

    connectCommand(m_ui->SpeedButton1, &QToolButton::clicked, this, &TSaisonsFrame::SpeedButton1Click);
    connectCommand(m_ui->SpeedButton2, &QToolButton::clicked, this, &TSaisonsFrame::SpeedButton2Click);
    connectCommand(m_ui->SpeedButton3, &QToolButton::clicked, this, &TSaisonsFrame::SpeedButton3Click);
    connectCommand(m_ui->sgCombo, &QComboBox::activated, this, &TSaisonsFrame::sgComboChange);
    connectCommand(m_ui->sgCombo, &DropDownComboBox::dropDown, this, &TSaisonsFrame::sgComboDropDown);
    connectCommand(m_ui->sgBtnNew, &QPushButton::clicked, this, &TSaisonsFrame::sgBtnNewClick);
    connectCommand(m_ui->Button1, &QPushButton::clicked, this, &TSaisonsFrame::Button1Click);
    popUpOnRightClick(*m_ui->Sa, *m_popupMenu);
    // Only the two start fields get the key handling of eventFilter.
    for (QLineEdit *field : {m_ui->EDStartD, m_ui->EDStartM})
        field->installEventFilter(this);

    // The year has to be in the button before loadSeasons runs, because shownYear reads it from
    // there.
    m_ui->SpeedButton3->setText(
        QStringLiteral("%1").arg(civilDate(Clock::instance().civilSeconds()).year(), 4, 10, QLatin1Char('0')));
    // The order matters: the combo must be filled before getGroupName can read it, and the group
    // loaded before its rows can be shown.
    loadSeasonGroups();
    m_editor->loadGroup(getGroupName());
    loadSeasons();
}

// Defined here because destroying m_ui and m_editor needs the complete types Ui::TSaisonsFrame and
// SeasonEditor, whose headers are included above.
TSaisonsFrame::~TSaisonsFrame() = default;

void TSaisonsFrame::buildPopupMenu()
{
    m_popupMenu = new QMenu(this);
    m_popupMenu->setObjectName(QStringLiteral("PopupMenu"));
    const auto addItem = [this](const char *name, const QString &caption, void (TSaisonsFrame::*slot)()) {
        QAction *action = m_popupMenu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connectCommand(action, &QAction::triggered, this, slot);
    };
    addItem("Umbenennen1", QStringLiteral("Umbenennen"), &TSaisonsFrame::Umbenennen1Click);
    m_popupMenu->addSeparator();
    addItem("Jahrvor1", QStringLiteral("Kopieren: Jahr vor >"), &TSaisonsFrame::Jahrvor1Click);
    m_popupMenu->addSeparator();
    addItem("Lschen1", QStringLiteral("Löschen"), &TSaisonsFrame::Lschen1Click);
}

void TSaisonsFrame::focusNameField()
{
    m_ui->EDSaisonName->setFocus();
}

QString TSaisonsFrame::getGroupName() const
{
    const QString name = m_ui->sgCombo->currentText();
    // The editor is given an empty name for the standard group, not its caption in the combo.
    return name == SeasonEditor::StandardGroup ? QString() : name;
}

TSaisonList &TSaisonsFrame::seasons()
{
    return m_editor->seasons();
}

void TSaisonsFrame::loadSeasonGroups()
{
    m_ui->sgCombo->clear();
    m_ui->sgCombo->addItems(m_editor->seasonGroupNames());
    m_ui->sgCombo->setCurrentIndex(0);
}

// A null season makes the spacer row, with neither image nor dates. Column 3 stays empty here,
// because the end shown for a normal season depends on whether it is the last one; loadSeasons
// fills it in.
void TSaisonsFrame::addRow(TSaison *season, const QString &caption, int image)
{
    auto *row = new QTreeWidgetItem(m_ui->Sa);
    row->setText(0, caption);
    row->setData(0, SeasonRole, QVariant::fromValue(static_cast<void *>(season)));
    if (season) {
        row->setData(0, ImageRole, image);
        row->setIcon(0, rowImage(image));
        row->setText(1, season->name);
        row->setText(2, dateText(season->start));
    }
}

void TSaisonsFrame::loadSeasons()
{
    // Deletes all rows, and with them the pointers to seasons that may no longer exist.
    m_ui->Sa->clear();
    m_spacerIndex = 0;
    const int year = shownYear();
    TSaisonList &list = seasons();
    int normalRows = 0;
    // The first pass adds only the normal seasons, so they occupy rows 0 to normalRows - 1 without
    // gaps; the loop over the end dates relies on that.
    for (int i = 0; i < list.getCount(); ++i) {
        TSaison *season = list.getSaison(i);
        if (season->getYear() == year && !season->special)
            addRow(season, QStringLiteral("Saison %1").arg(++normalRows), NormalImage);
    }
    if (normalRows > 0) {
        addRow(nullptr, SpacerCaption, 0);
        // Rows count from 0, so behind three normal seasons the spacer has index 3. Without normal
        // seasons there is no spacer and the index stays 0.
        m_spacerIndex = normalRows;
        for (int row = 0; row < normalRows; ++row) {
            const TSaison *season =
                static_cast<TSaison *>(m_ui->Sa->topLevelItem(row)->data(0, SeasonRole).value<void *>());
            // The last normal season always runs to the end of the year.
            const int64_t end = row == normalRows - 1 ? civilSecondsOf(QDate(year, 12, 31)) : season->end;
            m_ui->Sa->topLevelItem(row)->setText(3, dateText(end));
        }
    }
    int specialRows = 0;
    for (int i = 0; i < list.getCount(); ++i) {
        TSaison *season = list.getSaison(i);
        if (season->getYear() == year && season->special) {
            addRow(season, QStringLiteral("Special Saison %1").arg(++specialRows), SpecialImage);
            m_ui->Sa->topLevelItem(m_ui->Sa->topLevelItemCount() - 1)->setText(3, dateText(season->end));
        }
    }
}

int TSaisonsFrame::shownYear() const
{
    return m_ui->SpeedButton3->text().toInt();
}

void TSaisonsFrame::showYear(int year)
{
    m_ui->SpeedButton3->setText(QString::number(year));
    // The year about to be shown is normalized in the list before its rows are built; nothing is
    // saved here.
    seasons().normalizeYear(year);
    loadSeasons();
}

bool TSaisonsFrame::saveYear(int year)
{
    return m_editor->saveYear(year);
}

void TSaisonsFrame::SpeedButton1Click()
{
    showYear(shownYear() - 1);
}

void TSaisonsFrame::SpeedButton2Click()
{
    showYear(shownYear() + 1);
}

void TSaisonsFrame::SpeedButton3Click()
{
    m_ui->SpeedButton3->setText(
        QStringLiteral("%1").arg(civilDate(Clock::instance().civilSeconds()).year(), 4, 10, QLatin1Char('0')));
    loadSeasons();
}

void TSaisonsFrame::sgComboChange()
{
    m_editor->loadGroup(getGroupName());
    loadSeasons();
}

void TSaisonsFrame::sgComboDropDown()
{
    // Saves while the old group is still the current one, before a choice from the opened list
    // makes sgComboChange load another.
    saveYear(shownYear());
    loadSeasons();
}

void TSaisonsFrame::sgBtnNewClick()
{
    QStringList groups;
    for (int i = 0; i < m_ui->sgCombo->count(); ++i)
        groups << m_ui->sgCombo->itemText(i);
    TSeasonGroupNew dialog(this);
    // The check itself adds the group, so after an Ok it exists already and only has to be found
    // in the refilled combo. The captured references stay valid because the dialog runs within
    // this function.
    dialog.setOkCheck([this, &dialog, &groups] {
        const QString error = m_editor->addGroup(dialog.edtGroupName()->text(), groups);
        if (!error.isEmpty())
            showError(error);
        return error.isEmpty();
    });
    if (ModalRunner::exec(dialog) != ModalResult::Ok)
        return;
    const QString name = dialog.edtGroupName()->text();
    // The new group is chosen, with its seasons (none yet), ready for its first season.
    loadSeasonGroups();
    m_ui->sgCombo->setCurrentIndex(m_ui->sgCombo->findText(name, Qt::MatchExactly));
    // Setting the index in code does not emit activated, so the handler is called directly to load
    // the group and its rows.
    sgComboChange();
}

void TSaisonsFrame::Button1Click()
{
    const int year = shownYear();
    // Both dates get the shown year, so an entry cannot reach into another year. 29 and 02 are
    // accepted for 2024 but refused for 2023.
    const QDate start = fieldDate(year, *m_ui->EDStartD, *m_ui->EDStartM);
    const QDate end = fieldDate(year, *m_ui->EDEndD, *m_ui->EDEndM);
    if (!start.isValid() || !end.isValid()) {
        warn(QStringLiteral("Das eingegebene Datum ist fehlerhaft, bitte überprüfen Sie ihre Eingabe!"));
        return;
    }
    const QString name = m_ui->EDSaisonName->text();
    if (name.isEmpty()) {
        warn(QStringLiteral("Sie haben keinen Saisonnamen angegeben."));
        return;
    }
    TSaisonList &list = seasons();
    // The name and the start day must each be unique within the year; both are checked before the
    // list is touched, so a refusal here changes nothing.
    if (list.existsNameInYear(name, year)) {
        warn(QStringLiteral("Sie verwenden bereits den eingegebenen Saisonnamen!"));
        return;
    }
    if (list.existsStartInYear(year, civilSecondsOf(start))) {
        warn(QStringLiteral("Sie verwenden bereits das eingegebe Startdatum!"));
        return;
    }
    auto season = std::make_unique<TSaison>(name, civilSecondsOf(start));
    season->end = civilSecondsOf(end);
    season->id = 0;
    // Ownership passes to the list; the local pointer is empty from here on.
    list.addSaison(std::move(season));
    list.sortByStart();
    list.normalizeYear(year);
    // A refused season leaves the list as stored and the entry as typed.
    if (saveYear(year))
        resetEntry();
    loadSeasons();
}

void TSaisonsFrame::resetEntry()
{
    // The defaults span the whole year, from 01.01. to 31.12.
    m_ui->CheckBox1->setChecked(false);
    m_ui->EDSaisonName->clear();
    m_ui->EDStartD->setText(QStringLiteral("01"));
    m_ui->EDStartM->setText(QStringLiteral("01"));
    m_ui->EDEndD->setText(QStringLiteral("31"));
    m_ui->EDEndM->setText(QStringLiteral("12"));
}

bool TSaisonsFrame::isRowSelected() const
{
    // In Qt the current item need not be selected, for instance after its selection was removed,
    // so both are required.
    return m_ui->Sa->currentItem() && m_ui->Sa->currentItem()->isSelected();
}

TSaison *TSaisonsFrame::selectedSeason() const
{
    // Null means either no selection or the spacer row; Lschen1Click tells the two apart by asking
    // isRowSelected first.
    if (!isRowSelected())
        return nullptr;
    return static_cast<TSaison *>(m_ui->Sa->currentItem()->data(0, SeasonRole).value<void *>());
}

void TSaisonsFrame::Umbenennen1Click()
{
    TSaison *season = selectedSeason();
    if (!season)
        return;
    const int year = shownYear();
    const QString answer = SimpleInput(QStringLiteral("Neuer Name"), QStringLiteral("Saison umbenennen..."),
                                       QStringLiteral("Hier können Sie die Saison umbenennen."), season->name,
                                       [this, year](const QString &typed) { return acceptsNewName(typed, year); });
    // An answer of "-1" leaves the name as it was; the year is saved and the rows are rebuilt in
    // either case.
    if (answer != QStringLiteral("-1"))
        season->name = answer;
    saveYear(year);
    loadSeasons();
}

// Serves as the input check of the rename dialog and shows the reason for a refusal itself, so
// Umbenennen1Click needs no message of its own.
bool TSaisonsFrame::acceptsNewName(const QString &name, int year)
{
    if (name.isEmpty()) {
        ShowDiag(AppConstants::ApplicationTitle, QStringLiteral("Fehler"), QStringLiteral("Kein Name"),
                 QStringLiteral("Sie haben keinen Namen angegeben!"), 3, DiagButtons::Ok);
        return false;
    }
    if (seasons().existsNameInYear(name, year)) {
        ShowDiag(AppConstants::ApplicationTitle, QStringLiteral("Fehler"), QStringLiteral("Name vorhanden"),
                 QStringLiteral("Sie haben bereits eine Saison mit diesem Namen!"), 3, DiagButtons::Ok);
        return false;
    }
    return true;
}

void TSaisonsFrame::Jahrvor1Click()
{
    TSaison *season = selectedSeason();
    if (!season)
        return;
    const int year = shownYear();
    if (!seasons().copyToYear(*season, year + 1))
        showError(QStringLiteral("Saison konnte aus folgenden möglichen Gründen nicht kopiert werden:\n"
                                 "- Saison existiert bereits\n- Tag existiert im Zieljahr nicht\n"
                                 "- Saisonname ist im Zieljahr bereits vorhanden\n"));
    // The copy belongs to the following year, so that year is saved, while the view stays on the
    // shown one.
    saveYear(year + 1);
    loadSeasons();
}

void TSaisonsFrame::Lschen1Click()
{
    if (!isRowSelected())
        return;
    const int year = shownYear();
    // With the spacer row selected there is no season to delete, and the year is merely saved.
    // After a deletion the old rows must not be used until loadSeasons has rebuilt them.
    if (TSaison *season = selectedSeason())
        m_editor->deleteSeason(season, year);
    else
        saveYear(year);
    loadSeasons();
}

bool TSaisonsFrame::eventFilter(QObject *watched, QEvent *event)
{
    return CommandEdge::runHandler([&] {
        auto *field = qobject_cast<QLineEdit *>(watched);
        if (!field || (field != m_ui->EDStartD && field != m_ui->EDStartM))
            return QWidget::eventFilter(watched, event);
        if (event->type() == QEvent::FocusIn) {
            // The field is emptied on entry so that the date is typed afresh; returning false lets
            // the field still process the focus event.
            field->clear();
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Backspace is recognised by its key code and passed on as BackspaceKey, so the key rules
        // see it as a single character like the others.
        const QString text = key->key() == Qt::Key_Backspace ? QString(BackspaceKey) : key->text();
        if (text.size() != 1)
            return false; // navigation keys and the like pass
        return startFieldKey(*field, field == m_ui->EDStartD, text);
    });
}

// True when the key is consumed here.
bool TSaisonsFrame::startFieldKey(QLineEdit &field, bool isDay, const QString &key)
{
    const QChar character = key.at(0);
    // Day and month follow different key rules, but both answer with the same set of effects,
    // carried out below.
    switch (isDay ? dayKeyEffect(field.text(), character) : monthKeyEffect(field.text(), character)) {
    case DateKeyEffect::Accept:
        return false;
    case DateKeyEffect::Swallow:
        return true;
    case DateKeyEffect::PadThenAccept:
        // The key itself is let through and lands behind the zero, so a typed 5 ends up as "05".
        field.setText(QStringLiteral("0"));
        field.setCursorPosition(1);
        return false;
    case DateKeyEffect::MoveOn:
        // The key is consumed, so the field would never receive it and it is inserted here,
        // provided there is room. Moving the focus then empties the month field through the
        // FocusIn branch of eventFilter.
        if (field.text().size() < field.maxLength())
            field.insert(key);
        m_ui->EDStartM->setFocus();
        return true;
    case DateKeyEffect::SwallowAndGoBack:
        // Going back empties the day field as well, again through FocusIn, so the day has to be
        // typed anew.
        m_ui->EDStartD->setFocus();
        return true;
    }
    return true;
}
