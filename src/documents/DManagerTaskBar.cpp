/*
 * Builds a screen-wide bar that drives an office program through its own link: it loads and closes
 * documents and inserts placeholder fields at the cursor. The constructor wires the controls,
 * connects the office and then fills the group box; choosing a group fills the name box, and the
 * two texts together give the variable to insert. The slots share the link and the result of its
 * one connection attempt. Without a usable link they do nothing, and messages appear only when a
 * load or an insertion fails.
 */
#include "documents/DManagerTaskBar.h"

#include "ui_DManagerTaskBar.h"

#include "app/WriterDocumentFilters.h"
#include "documents/KXOpenOffice.h"
#include "platform/AppPaths.h"
#include "platform/CommandConnect.h"
#include "platform/DialogService.h"
#include "widgets/OpenDialogSafe.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

constexpr int BarHeight = 74;

const QString PlaceholderFailed = QStringLiteral("Fehler beim Einfügen des Platzhalters");
const QString NotCreated = QStringLiteral("Dokument konnte nicht erstellt werden");
const QString NotOpened = QStringLiteral("Dokument konnte nicht geöffnet werden");

// Without a primary screen the rectangle is empty, so the bar gets width 0 and position 0,0 and no
// null screen is read.
QRect screenArea()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

} // namespace

TDManagerTaskBar::TDManagerTaskBar(OfficeMaker makeOffice, const DBAdapter &dictionary, QWidget *owner)
    : ModalDialog(owner), m_ui(std::make_unique<Ui::TDManagerTaskBar>()), m_placeholders(dictionary)
{
    m_ui->setupUi(this);
    // A tool window has no task-bar entry; the desktop reserves no strip for it on Linux, so it
    // keeps to the top edge on top of the other windows.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    m_openDialog = new TOpenDialogSafe(this, AppPaths::templatesFolder());
    m_openDialog->setObjectName(QStringLiteral("OpenDialog1"));
    m_openDialog->setNameFilters(writerDocumentFilters());
    // Tool buttons and menu entries share their slots, so both ways run the same checks.
    connectCommand(m_ui->ToolButton2, &QToolButton::clicked, this, &TDManagerTaskBar::Neu1Click);
    connectCommand(m_ui->Neu1, &QAction::triggered, this, &TDManagerTaskBar::Neu1Click);
    connectCommand(m_ui->ToolButton3, &QToolButton::clicked, this, &TDManagerTaskBar::ffnen1Click);
    connectCommand(m_ui->ffnen1, &QAction::triggered, this, &TDManagerTaskBar::ffnen1Click);
    connectCommand(m_ui->ToolButton4, &QToolButton::clicked, this, &TDManagerTaskBar::ToolButton4Click);
    connectCommand(m_ui->Beenden1, &QAction::triggered, this, &TDManagerTaskBar::Beenden1Click);
    // This connection exists before buildFieldGroups fills the box, which is why that method has
    // to hold back the box's signals.
    connectCommand(m_ui->cbFieldHolderGroups, &QComboBox::currentTextChanged, this,
            &TDManagerTaskBar::cbFieldHolderGroupsChange);
    connectCommand(m_ui->Button1, &QPushButton::clicked, this, &TDManagerTaskBar::btnAddFieldHolderClick);

    setBarSize();
    move(screenArea().topLeft());
    connectOffice(makeOffice);
    buildFieldGroups();
}

// Defined here because the unique_ptr members need the complete Ui::TDManagerTaskBar and
// KXOpenOffice types for deletion; the header only declares them.
TDManagerTaskBar::~TDManagerTaskBar() = default;

void TDManagerTaskBar::setBarSize()
{
    m_barWidth = screenArea().width();
    m_barHeight = BarHeight;
    // The size is fixed, so the user cannot resize the bar. The stored values are what barWidth()
    // and barHeight() report.
    setFixedSize(m_barWidth, m_barHeight);
}

void TDManagerTaskBar::connectOffice(const OfficeMaker &makeOffice)
{
    m_connectResult = 0;
    m_office = makeOffice();
    // A maker that returns nothing counts as -1. A link that failed to connect is still kept, so
    // officeReady has to test the result as well as the pointer.
    m_connectResult = m_office ? m_office->connect() : -1;
}

void TDManagerTaskBar::buildFieldGroups()
{
    m_placeholders.buildFieldGroups();
    // An editable combo box makes its first added item current and reports the change. Blocked
    // until the method ends, the box cannot start cbFieldHolderGroupsChange, which would fill the
    // names for a group nobody chose.
    const QSignalBlocker blocker(m_ui->cbFieldHolderGroups);
    m_ui->cbFieldHolderGroups->clear();
    m_ui->cbFieldHolderGroups->addItems(m_placeholders.groups());
    // No group is chosen after the start.
    m_ui->cbFieldHolderGroups->setCurrentIndex(-1);
    m_ui->cbFieldHolderGroups->setEditText(QString());
    m_ui->cbFieldHolderName->clear();
    m_ui->cbFieldHolderName->setEditText(QString());
}

bool TDManagerTaskBar::officeReady() const
{
    return m_office && KXOpenOffice::isConnected(m_connectResult);
}

void TDManagerTaskBar::tell(const QString &message) const
{
    DialogService::instance().messageBox(MessageKind::Plain, message, buttonBit(MessageButton::Ok));
}

bool TDManagerTaskBar::loadForEditing(const QString &path)
{
    // AsTemplate false, as a boolean: the office takes no number for it.
    const DispatchObject property = m_office->createPropertyValue();
    // The property is complete only with both name and value. If either cannot be set, the load is
    // not tried, since the path must not be opened without the explicit false.
    if (!property || !Dispatch::succeeded(m_office->setPropertyText(property, "Name", "AsTemplate")) ||
        !Dispatch::succeeded(m_office->setPropertyBool(property, "Value", false)))
        return false;
    return static_cast<bool>(m_office->loadDocument(path, property));
}

void TDManagerTaskBar::Neu1Click()
{
    if (officeReady() && !loadForEditing(QString()))
        tell(NotCreated);
}

void TDManagerTaskBar::ffnen1Click()
{
    // The file dialog comes first. Cancelling it and a missing office connection both end the
    // click without a message.
    if (!m_openDialog->execute() || !officeReady())
        return;
    if (!loadForEditing(m_openDialog->selectedFiles().value(0)))
        tell(NotOpened);
}

void TDManagerTaskBar::ToolButton4Click()
{
    if (!officeReady())
        return;
    // Closes whichever document the office reports as current, not just one that this bar has
    // loaded.
    const DispatchObject document = m_office->getCurrentComponent();
    if (document)
        m_office->closeDocument(document, 1);
}

void TDManagerTaskBar::Beenden1Click()
{
    setModalResult(ModalResult::Cancel);
}

void TDManagerTaskBar::cbFieldHolderGroupsChange()
{
    // currentTextChanged also fires while a group is being typed, so the names are rebuilt at each
    // change. An empty text leaves the name list as it is.
    const QString group = m_ui->cbFieldHolderGroups->currentText();
    if (group.isEmpty())
        return;
    m_ui->cbFieldHolderName->clear();
    m_ui->cbFieldHolderName->addItems(m_placeholders.displayNames(group));
}

void TDManagerTaskBar::btnAddFieldHolderClick()
{
    if (!m_office)
        return;
    // With no current document or no name chosen the click has no effect and shows no message.
    const DispatchObject document = m_office->getCurrentComponent();
    if (!document || m_ui->cbFieldHolderName->currentText().isEmpty())
        return;
    // A typed name the group does not offer has no variable: no nameless master is made.
    const QString variable =
        m_placeholders.variableName(m_ui->cbFieldHolderGroups->currentText(), m_ui->cbFieldHolderName->currentText());
    if (variable.isEmpty())
        return;
    if (!insertPlaceholder(document, variable))
        tell(PlaceholderFailed);
}

// Works as a chain: the document's masters give the variable's master, and only with a master is a
// field created. A missing link passes null on to the next step, and the check before the
// insertion turns it into false.
bool TDManagerTaskBar::insertPlaceholder(const DispatchObject &document, const QString &variableName)
{
    const DispatchObject masters = m_office->getTextFieldMasters(document);
    const DispatchObject master =
        masters ? m_office->setUserField(document, masters, variableName, PlaceholderGroups::content(variableName))
                : nullptr;
    const DispatchObject field = master ? m_office->createUserField(document) : nullptr;
    // The field takes its name and content from the master, so it has to be attached before it
    // goes into the text.
    if (field)
        m_office->attachFieldMaster(master, field);
    const DispatchObject text = m_office->getText(document);
    const DispatchObject cursor = m_office->getViewCursor(m_office->getCurrentController(document));
    if (!cursor || !field)
        return false;
    m_office->insertTextContent(text, field, cursor);
    return true;
}
