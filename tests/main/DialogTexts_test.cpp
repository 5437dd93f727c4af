#include "main/ReportMenuItems.h"
#include "main/StartUpHarness.h"

#include "../widgets/WidgetPictures.h"
#include "app/Globalvars.h"
#include "chart/BelegungsPlan.h"
#include "main/HostedRows.h"
#include "main/NetSessionsRow.h"
#include "main/ProgramBilling.h"
#include "main/ProgramBookingContext.h"
#include "main/StartUpEnvironment.h"
#include "platform/CivilTime.h"
#include "platform/KeyState.h"
#include "widgets/XPWizardHeader.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

// A 1280 x 800 screen, of which a window sized by the screen leaves 150 pixels each way.
const QSize ScreenSizedWindow(1280 - 150, 800 - 150);

// The menu items that open the dialogs the program registers besides its hosted frames and the
// report form: the booking search in each mode, the released reservations, the person types and
// the document bar.
const char *const DialogItems[] = {"GehezuBuchungber1",      "GehezuBuchungber2",          "GehezuBuchungber3",
                                   "GehezuBuchungberGast1",  "FreigegebeneResevierungen1", "Belegung1",
                                   "DokumentManagerTaskbar1"};

// Where a control draws a text: the room the control gives it and the rectangle the text takes
// there, both in the control's coordinates. A single line may overhang its room's height by the
// font's leading; wrapped lines must fit in both directions.
struct ShownText {
    const QWidget *control;
    QString text;
    QRect room;
    QRect drawn;
    bool wraps = false;

    bool fits() const
    {
        const bool across = drawn.left() >= room.left() && drawn.right() <= room.right();
        return across && (!wraps || (drawn.top() >= room.top() && drawn.bottom() <= room.bottom()));
    }
};

QSize singleLineSize(const QFontMetrics &metrics, const QString &text)
{
    return metrics.size(Qt::TextShowMnemonic, text);
}

std::optional<ShownText> labelText(const QLabel &label)
{
    if (label.text().isEmpty() || Qt::mightBeRichText(label.text()))
        return std::nullopt;
    const int margin = std::max(label.margin(), 0);
    const QRect room = label.contentsRect().adjusted(margin, margin, -margin, -margin);
    const QSize needed = label.wordWrap() ? QSize(room.width(), label.heightForWidth(label.width()) - 2 * margin)
                                          : singleLineSize(label.fontMetrics(), label.text());
    return ShownText{&label, label.text(), room,
                     QStyle::alignedRect(label.layoutDirection(), label.alignment(), needed, room), label.wordWrap()};
}

// A check box, radio button or push button: its text beside the mark or centred on the face.
std::optional<ShownText> buttonText(const QAbstractButton &button, QStyle::SubElement contents, Qt::Alignment alignment)
{
    if (button.text().isEmpty())
        return std::nullopt;
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    QRect room = button.style()->subElementRect(contents, &option, &button);
    if (!button.icon().isNull())
        room.setLeft(room.left() + button.iconSize().width() + 4);
    const QSize needed = singleLineSize(button.fontMetrics(), button.text());
    return ShownText{&button, button.text(), room,
                     QStyle::alignedRect(button.layoutDirection(), alignment, needed, room)};
}

std::optional<ShownText> groupTitle(const QGroupBox &box)
{
    if (box.title().isEmpty())
        return std::nullopt;
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.textAlignment = box.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box.isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    option.features = box.isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    return ShownText{&box, box.title(), box.rect(),
                     box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box)};
}

// Every text the window shows through a label, check box, radio button, push button or group title.
QList<ShownText> shownTexts(const QWidget &window)
{
    QList<std::optional<ShownText>> found;
    for (const QLabel *label : window.findChildren<QLabel *>())
        found << labelText(*label);
    for (const QCheckBox *box : window.findChildren<QCheckBox *>())
        found << buttonText(*box, QStyle::SE_CheckBoxContents, Qt::AlignLeft | Qt::AlignVCenter);
    for (const QRadioButton *button : window.findChildren<QRadioButton *>())
        found << buttonText(*button, QStyle::SE_RadioButtonContents, Qt::AlignLeft | Qt::AlignVCenter);
    for (const QPushButton *button : window.findChildren<QPushButton *>())
        found << buttonText(*button, QStyle::SE_PushButtonContents, Qt::AlignCenter);
    for (const QGroupBox *box : window.findChildren<QGroupBox *>())
        found << groupTitle(*box);
    QList<ShownText> shown;
    for (const std::optional<ShownText> &text : found) {
        if (text && text->control->isVisibleTo(&window))
            shown << *text;
    }
    return shown;
}

// The first parent whose edges no longer cut what it holds: a scrolled area's content moves into
// view, so its viewport ends the measuring.
bool scrolledInto(const QWidget &parent)
{
    const auto *area = qobject_cast<const QAbstractScrollArea *>(parent.parentWidget());
    return area && area->viewport() == &parent;
}

// The parent whose edge cuts the part of the text its control shows, if any.
const QWidget *cuttingParent(const ShownText &text, const QWidget &window)
{
    const QRect shown = text.drawn.intersected(text.control->rect());
    for (const QWidget *parent = text.control->parentWidget(); parent; parent = parent->parentWidget()) {
        const QRect inParent(text.control->mapTo(parent, shown.topLeft()), shown.size());
        if (!parent->rect().contains(inParent))
            return parent;
        if (parent == &window || scrolledInto(*parent))
            break;
    }
    return nullptr;
}

// Every shown text of the window that does not fit into its control's room or is cut by a
// parent's edge, as "name: text (why)".
QStringList cutTexts(const QWidget &window)
{
    QStringList cut;
    for (const ShownText &text : shownTexts(window)) {
        const QString name = text.control->objectName() + QStringLiteral(": ") + text.text;
        if (!text.fits())
            cut << QStringLiteral("%1 (needs %2 x %3, room %4 x %5)")
                       .arg(name)
                       .arg(text.drawn.width())
                       .arg(text.drawn.height())
                       .arg(text.room.width())
                       .arg(text.room.height());
        else if (const QWidget *parent = cuttingParent(text, window))
            cut << QStringLiteral("%1 (cut by the edge of %2)").arg(name, parent->objectName());
    }
    return cut;
}

// The texts of every page of the window's tab widgets, each as `of` gives them.
QStringList onEveryPage(QWidget &window, const std::function<QStringList(const QWidget &)> &of)
{
    QStringList texts = of(window);
    for (QTabWidget *tabs : window.findChildren<QTabWidget *>()) {
        const int shown = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            texts << of(window);
        }
        tabs->setCurrentIndex(shown);
    }
    texts.removeDuplicates();
    return texts;
}

// The window's texts that hold the English placeholder of an empty header.
QStringList placeholderTexts(const QWidget &window)
{
    QStringList texts{window.windowTitle()};
    for (const ShownText &text : shownTexts(window))
        texts << text.text;
    for (const TXPWizardHeader *header : window.findChildren<TXPWizardHeader *>()) {
        if (header->isVisibleTo(&window))
            texts << header->shownCaption() << header->shownComment();
    }
    return texts.filter(QStringLiteral("Your"));
}

// ---- How the user reaches a window ----

// What the user does in a window on the way to the next one, which it opens.
using Action = std::function<void(QDialog &)>;

// Opens the first window of the way from the main window.
using Opener = std::function<void(TMainForm &)>;

Opener menuItem(const QString &item)
{
    return [item](TMainForm &mainForm) {
        auto *action = mainForm.findChild<QAction *>(item);
        ASSERT_NE(action, nullptr) << item.toStdString();
        ASSERT_TRUE(action->isEnabled()) << item.toStdString();
        action->trigger();
    };
}

TBelegungsPlan &chartOf(const TMainForm &mainForm)
{
    return *mainForm.findChild<TBelegungsPlan *>();
}

// The centre of a day cell of the chart's first row inside the booking's stay, or of a free day
// for -1.
std::optional<QPoint> dayCell(TBelegungsPlan &chart, int bookingId)
{
    QList<TRect> cells;
    for (const std::vector<Grid_t> &column : chart.model().grid()) {
        const Grid_t &day = column.front();
        const bool free = day.firstImage == CellImage::NoImage && day.secondImage == CellImage::NoImage;
        if (bookingId == -1 ? free : day.firstBookingId == bookingId && day.secondImage == CellImage::NoImage)
            cells << day.rect;
    }
    if (cells.isEmpty())
        return std::nullopt;
    const TRect &cell = cells.at(cells.size() / 2);
    return QPoint((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
}

// The entry of the chart's popup menu on the first row's day of the booking (-1: a free day).
Opener chartPopup(const QString &entry, int bookingId)
{
    return [entry, bookingId](TMainForm &mainForm) {
        TBelegungsPlan &chart = chartOf(mainForm);
        const std::optional<QPoint> cell = dayCell(chart, bookingId);
        ASSERT_TRUE(cell) << "no day of booking " << bookingId;
        QTest::mouseClick(&chart, Qt::RightButton, {}, *cell);
        auto *menu = mainForm.findChild<QMenu *>(QStringLiteral("bPlanPopup"));
        ASSERT_NE(menu, nullptr);
        const QList<QAction *> actions = menu->actions();
        const auto found = std::find_if(actions.cbegin(), actions.cend(),
                                        [&entry](const QAction *action) { return action->text() == entry; });
        ASSERT_NE(found, actions.cend()) << entry.toStdString();
        menu->hide();
        (*found)->trigger();
    };
}

// Shows the tab page that holds the control, and the pages holding that page.
void showPageOf(QWidget &control, const QWidget &window)
{
    for (QWidget *page = &control; page && page != &window; page = page->parentWidget()) {
        QWidget *stack = page->parentWidget();
        if (auto *tabs = qobject_cast<QTabWidget *>(stack ? stack->parentWidget() : nullptr))
            tabs->setCurrentWidget(page);
    }
}

// The control a path of names leads to: "TPreisklassenFrame/Button1" is the hosted frame's
// button, not its host's of the same name.
template <typename Control> Control *byPath(const QDialog &dialog, const QString &path)
{
    const QObject *parent = &dialog;
    const QStringList names = path.split(u'/');
    for (qsizetype n = 0; parent && n + 1 < names.size(); ++n)
        parent = parent->findChild<QWidget *>(names.at(n));
    return parent ? parent->findChild<Control *>(names.last()) : nullptr;
}

// Clicks the window's button, on whichever page it lies.
Action click(const QString &button)
{
    return [button](QDialog &dialog) {
        auto *found = byPath<QAbstractButton>(dialog, button);
        ASSERT_NE(found, nullptr) << button.toStdString();
        showPageOf(*found, dialog);
        found->click();
    };
}

// Chooses the first row of the window's list, then clicks the button.
Action firstRowThen(const QString &list, const QString &button)
{
    return [list, button](QDialog &dialog) {
        auto *rows = byPath<QTreeWidget>(dialog, list);
        ASSERT_TRUE(rows && rows->topLevelItemCount() > 0) << list.toStdString();
        rows->setCurrentItem(rows->topLevelItem(0));
        click(button)(dialog);
    };
}

// A window the test measures: how it is opened, what the user does in each window on the way,
// and the class of the window reached.
struct Window {
    QString name;
    Opener open;
    QList<Action> way;
    QString shownClass;
    bool screenSized = false;
};

// The menu item of every hosted frame the program registers, then those of the report pages and
// the dialogs; the frames sized by the screen marked.
QList<Window> menuWindows(const MenuRegistry &registry)
{
    QList<Window> windows;
    const auto add = [&windows](const char *item, bool screenSized) {
        windows.append({QString::fromLatin1(item), menuItem(QString::fromLatin1(item)), {}, {}, screenSized});
    };
    for (const HostedRow &row : hostedRows()) {
        if (registry.frame(row.row))
            add(row.menuItem, row.sizeable);
    }
    for (const char *item : ReportPageItems)
        add(item, false);
    for (const char *item : DialogItems)
        add(item, false);
    return windows;
}

// The dialogs' font as the user has it: at its default size and scaled to 125 %, as a larger
// system font gives it. The agency has a rental object with a price class, a guest and two
// bookings in the shown chart, the second invoiced.
class DialogTexts : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        QFont scaled = m_applicationFont;
        scaled.setPointSizeF(m_applicationFont.pointSizeF() * GetParam() / 100.0);
        QApplication::setFont(scaled);
        registerProgramCommands(harness.registry);
        registerNetSessionsFrame(harness.registry);
        keys.hold(true, true);
        KeyState::setInstance(&keys);
        harness.programChart = true;
        harness.programServices = true;
        harness.chooseConnection("SQLite");
        harness.start();
        ASSERT_EQ(harness.mainForm->startUpOk(), 1);
        ASSERT_TRUE(harness.addOneOfEach());
        fillAgency();
        // Started again, the chart shows the agency as it is now.
        harness.start();
        ASSERT_TRUE(harness.showStarted());
        harness.dialogs.clear();
    }

    void TearDown() override
    {
        KeyState::setInstance(nullptr);
        QApplication::setFont(m_applicationFont);
    }

    void execute(const QString &statement)
    {
        ASSERT_TRUE(harness.mainForm->SQL().Execute(statement)) << statement.toStdString();
    }

    QString table(DBTable table) const { return harness.dictionary.getTableName(table); }
    QString field(DBTable table, const char *key) const
    {
        return harness.dictionary.getFieldName(table, QString::fromLatin1(key));
    }

    void fillAgency()
    {
        execute(
            QStringLiteral("UPDATE %1 SET %2 = 'Haus am See'").arg(table(DBTables::RO), field(DBTables::RO, "NAME")));
        execute(QStringLiteral("UPDATE %1 SET %2 = 'Brandt', %3 = 'Anna'")
                    .arg(table(DBTables::CU), field(DBTables::CU, "NAME"), field(DBTables::CU, "FIRSTNAME")));
        execute(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (1, 'Sommer', '0')")
                    .arg(table(DBTables::PC), field(DBTables::PC, "ID"), field(DBTables::PC, "NAME"),
                         field(DBTables::PC, "PRICECLASS_TYPE")));
        TMainForm &mainForm = *harness.mainForm;
        Invoice billing = programBilling();
        const BuchenContext context =
            programBookingContext(mainForm.SQL(), mainForm.globals(), mainForm.net(), billing, AppSettings, &mainForm);
        const int64_t today = civilDayStart(harness.clock.civilSeconds());
        for (int firstDay : {2, 9}) {
            ASSERT_TRUE(TBuchenForm::BookWithoutDialog(context, 1, today + firstDay * SecondsPerDay,
                                                       today + (firstDay + 5) * SecondsPerDay - 1, 1, -1, 1, {}, {}));
        }
        KxSQL &sql = mainForm.SQL();
        const QString id = field(DBTables::AS, "ID");
        ASSERT_TRUE(
            sql.Select(table(DBTables::AS), id, QStringLiteral("ORDER BY ") + field(DBTables::AS, "START_DATE")));
        KxDataSet &rows = sql.getDataSet();
        for (rows.first(); !rows.eof(); rows.next())
            bookings << rows.fieldByName(id).asString().toInt();
        ASSERT_EQ(bookings.size(), 2);
        execute(QStringLiteral("UPDATE %1 SET %2 = '77' WHERE %3 = %4")
                    .arg(table(DBTables::AS), field(DBTables::AS, "INVOICE_ID"), id)
                    .arg(bookings.at(1)));
    }

    // The dialogs opened from within others: the booking dialogs from the chart, and the editors
    // of the master-data frames.
    QList<Window> nestedWindows()
    {
        return {
            {"Buchen", chartPopup("Buchen...", FreeDay), {}, "TBuchenForm"},
            {"Reservieren", chartPopup("Reservieren...", FreeDay), {}, "TBuchenForm"},
            {"Gast-auswaehlen", chartPopup("Buchen...", FreeDay), {click("Button1")}, "TSystemMainForm"},
            {"Buchung-bearbeiten", chartPopup("Buchung bearbeiten...", bookings[0]), {}, "TBuchungBearbeitenForm"},
            {"Buchung-bearbeiten-mit-Rechnung",
             chartPopup("Buchung bearbeiten...", bookings[1]),
             {},
             "TBuchungBearbeitenForm"},
            {"Zahlung", chartPopup("Buchung bearbeiten...", bookings[0]), {click("PAYMENT_ADD")}, "TPayment"},
            {"Neue-Leistung",
             menuItem("Leistungenbearbeiten1"),
             {[this](QDialog &dialog) {
                 // A new group, named in the input it asks for, takes the new service.
                 harness.dialogs.scriptText(QStringLiteral("Frühstück"));
                 click("TLeistungenFrame/Button1")(dialog);
                 click("TLeistungenFrame/Button2")(dialog);
             }},
             "TNeueLeistung"},
            {"Neue-Preisklasse", menuItem("Preise1"), {click("TPreisklassenFrame/Button1")}, "TPreisklasseNameNeuForm"},
            {"Preisklasse-bearbeiten",
             menuItem("Preise1"),
             {firstRowThen("TPreisklassenFrame/ListView1", "TPreisklassenFrame/Button2")},
             "TSystemMainForm"},
            {"Neue-Saisongruppe", menuItem("Vermietobjekte2"), {click("sgBtnNew")}, "TSeasonGroupNew"},
        };
    }

    static constexpr int FreeDay = -1;
    const QFont m_applicationFont = QApplication::font();
    ManualKeyState keys;
    StartUpHarness harness;
    QList<int> bookings;
};

// At its default size on a 1280 x 800 screen every window the program registers, and every dialog
// opened from one, shows each label, check box, radio button, push button and group title whole
// within its control and every parent, and no English placeholder.
TEST_P(DialogTexts, NoTextOfAWindowIsCut)
{
    const QList<Window> windows = menuWindows(harness.registry) + nestedWindows();
    ASSERT_GE(windows.size(), HostedRowCount);
    for (const Window &window : windows) {
        SCOPED_TRACE(window.name.toStdString());
        for (const Action &action : window.way) {
            harness.runner.addStep([action](QDialog &dialog) {
                dialog.show();
                action(dialog);
                return 2;
            });
        }
        QStringList cut;
        QStringList placeholders;
        QString reached;
        const QString picture = QStringLiteral("%1-%2").arg(window.name).arg(GetParam());
        harness.runner.addStep([&](QDialog &dialog) {
            if (window.screenSized)
                dialog.resize(ScreenSizedWindow);
            dialog.show();
            QApplication::processEvents();
            reached = QString::fromLatin1(dialog.metaObject()->className());
            cut = onEveryPage(dialog, cutTexts);
            placeholders = onEveryPage(dialog, placeholderTexts);
            keepPicture(pictureOf(dialog), picture);
            return 2;
        });
        window.open(*harness.mainForm);
        ASSERT_EQ(harness.runner.stepsLeft(), 0)
            << "opened no window; shown: " << harness.runner.dialogsRun().join(u',').toStdString()
            << "; told: " << harness.shownDialogs().join(u',').toStdString();
        if (!window.shownClass.isEmpty())
            EXPECT_EQ(reached, window.shownClass);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
        EXPECT_TRUE(placeholders.isEmpty()) << placeholders.join(u'\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(FontSizes, DialogTexts, ::testing::Values(100, 125),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return "Percent" + std::to_string(info.param);
                         });

} // namespace
