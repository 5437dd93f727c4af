#pragma once

#include "db/DBTable.h"
#include "reports/ResultSorting.h"
#include "reports/SearchColumns.h"
#include "widgets/ModalDialog.h"

#include <QMap>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <memory>

namespace Ui {
class TSucheNew;
}
class CompanyRecords;
class DBAdapter;
class IDocumentService;
class IdSource;
class Invoice;
class KxSQL;
class QComboBox;
class QListWidget;
class QRadioButton;
struct ResultTable;
class TAppGlobals;
class TAppSortGroups;
class TResultListView;
struct BookingListCriteria;

// What the report form works with: the main window's SQL component, the data dictionary, the
// sort groups of rental objects, the agency's companies and the workstation's choice of the
// extended arrival list.
struct ReportFormServices {
    KxSQL &sql;
    const DBAdapter &dictionary;
    const TAppSortGroups &sortGroups;
    const CompanyRecords &companies;
    bool extendedArrivalSearch = true;
    // The variable store and the document output of the printed lists.
    IDocumentService *documents = nullptr;
    // Editing and invoicing the bookings of a list; the person types the price engine reads (the
    // program's one object when none is given).
    TAppGlobals *globals = nullptr;
    IdSource *counters = nullptr;
};

// The report form "Suche": eleven pages, one per kind of list, a shared panel of criteria, the
// column choice of the page's list type, the period and the result tabs. Each page keeps its
// choices in its section of data/suche.ini.
class TSucheNew : public ModalDialog {
    Q_OBJECT
public:
    TSucheNew(QWidget *owner, const ReportFormServices &services);
    ~TSucheNew() override;

    // The page the form shows: the start page until the form is shown, then the page last set up.
    int pageIndex() const { return m_pageIndex; }
    void setPageIndex(int page) { m_pageIndex = page; }
    int resultCount() const { return m_resultCount; }
    quint16 joinMask() const { return m_joinMask; }

    // Page set-up and settings.
    void FormShow();
    void PageControl1Change();
    // Saves the settings of the page PageControl1 shows.
    void saveSettings();
    bool hasCheckedColumns() const;
    // What every page's "Suchen" asks first: whether a column is checked, else the user is told
    // to check one, as a list without columns shows nothing.
    bool columnsChosen() const;
    void CheckListBox1Click();
    void fillAppartmentGroups();
    void fillOwners();
    void fillCompanies();
    void rbAppartmentClick();
    void rbOwnerClick();

    // The criteria at this moment. The period stays unchanged without a month selected.
    void getSearchPeriod(QString &start, QString &end) const;
    void getBookingFilter(QString &text) const;
    void getRentObjectFilter(QString &text) const;
    // On the company column of the bookings or the invoices table.
    QString getCompanyCondition(DBTable table) const;

    // Commands on the selected result list.
    void markAllClick();
    void marNoneClick();
    void Button12Click();
    void btnCloseClick();

    // The searches of the arrival and the payment page.
    void Button1Click();
    void Button3Click();
    // The arrival and departure list with the next arrival of each rental object.
    void buildArrivalList(bool arrivals, bool departures, const QObject *sender);

    // The booking, invoice, guest-stay and unprinted-invoice lists.
    void Button4Click();
    void Button2Click();
    void Button6Click();
    void Button7Click();

    // Editing the selected booking of a list, and invoicing the marked bookings of a list.
    void BearbeitenBuchungClick();
    void RgDruckenClick();
    // The free periods with the price of their first night, and the apartment occupancy.
    void Button5Click();
    void Button10Click();

    // The statistics counted over the period: persons per day, the services list and the
    // lodging statistics.
    void Button8Click(const QObject *sender);
    void Button9Click(const QObject *sender);
    void Button11Click(const QObject *sender);

    // Result tabs.
    TResultListView *createResultListView();
    // Empty unless the sender is a page's search button.
    void getResultTitle(const QObject *sender, QString &title) const;
    void getNumberedTitle(const QString &text, QString &title) const;
    static QString getListViewName(const QString &title);
    void addResultTab(const QObject *sender, QWidget *listView, const QString &title);
    void addPageResultTab(const QObject *sender, QWidget *listView);
    TResultListView *getActiveResultListView() const;
    void SearchResultsMouseDown(const QPoint &point);
    void SearchResultsMouseUp(const QPoint &point);

    // The column-table lists: one SELECT over the checked columns, sorted by the sort choices and
    // shown as a new result tab.
    void doListSearch(const QString &where, DBTable table, const SearchColumnTable &columnTable, const QObject *sender,
                      qint8 listType);
    void buildResultList(const QString &where, DBTable table, const SearchColumnTable &columnTable,
                         const QObject *sender, const QString &title, qint8 listType);
    void setJoinMask(quint16 mask) { m_joinMask = mask; }

    // Sorting: by the sort choices, or by a clicked column, every click reversing the direction.
    // A new list is sorted before the view shows it, so that it is filled once.
    void showSorted(TResultListView *view, ResultTable table) const;
    void MainListViewColumnClick(TResultListView *view, int column);
    void reSortListClick();

    // Printing: the header variables of a search, and the active result through its template.
    void setSearchVariables(const QString &group, const QString &title, const QString &type);
    static QString stripCloseMark(const QString &title);
    void btnPrintClick();

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    ResultSorting::SortKeys criteriaKeys(const ResultTable &table) const;
    // Sorts the rows and shows them; a payment list then shows its collective invoices' payments
    // under the first of their bookings.
    static void showSortedBy(TResultListView *view, ResultTable table, const ResultSorting::SortKeys &keys);
    int listTypeOfPage(int page) const;
    void setActivePage(int page);
    void PageControl1UserChange();
    void enableForPage(int page);
    void loadSettings(int page);
    void saveSettingsOf(int page);
    void reportSaveFailure(const QString &fileName);
    void setRadio(QRadioButton *button, bool checked);
    void radioClicked(QRadioButton *button);
    QListWidget *columnList() const;
    QComboBox *bezogenAufCombo(int page) const;
    void bindControls();
    void bindListActions();
    void setUpPictures();
    void showTabCaptionsWhole();
    BookingListCriteria bookingListCriteria(const QComboBox *dateBasis) const;
    // The guest invoice for one invoicing step, numbered from the network-wide counters.
    std::unique_ptr<Invoice> makeInvoice() const;
    void runBookingPageList(const QObject *sender, const QString &where, const QString &title,
                            const QString &documentType, qint8 listType);
    // The checked rows of the column list, in list order.
    QList<int> checkedColumnRows() const;
    // Disables the searches, the tabs and "Schließen" while a run lets events through.
    void setSearchInputEnabled(bool enabled);
    void addCountedResult(const QObject *sender, const ResultTable &table, const QString &title, const QString &type);

    std::unique_ptr<Ui::TSucheNew> m_ui;
    ReportFormServices m_services;
    int m_resultCount = 0;
    bool m_pressedOtherTab = false;
    bool m_closeMarkPressed = false;
    QRect m_closeMarkRect;
    quint16 m_joinMask = 0;
    // Per list view (by name): the column last clicked and the direction, 1 ascending.
    QMap<QString, int> m_sortColumns;
    QMap<QString, int> m_sortDirections;
    int m_pageIndex = 0;
    // One message per opening when suche.ini cannot be written.
    bool m_saveFailureReported = false;
    bool m_searchRunning = false;
    // The view of the search under way, until its tab is added.
    QPointer<TResultListView> m_viewWithoutTab;
};
