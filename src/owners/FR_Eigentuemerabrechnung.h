#pragma once

#include "owners/OwnerStatementSearch.h"

#include <QFrame>
#include <QMap>
#include <QStringList>
#include <memory>

namespace Ui {
class TEigentuemerabrechnung;
}
class Clock;
class CompanyRecords;
class IBookingEditOpener;
class IDocumentService;
class IOldBookingConverter;
class IniFile;
class KxSQL;
class NetControl;
class QTreeWidgetItem;
class TAppSortGroups;
struct OwnerPrintOptions;
struct OwnerSelection;

// What the owner-statement frame works with: the main connection, this instance's coordination,
// the agency's companies and sort groups, config.ini, the clock, the booking side's opener of
// the edit-booking dialog (none while the program has none), and for the print the document
// output and the booking side's conversion of imported bookings (the print needs both).
struct OwnerSettlementServices {
    KxSQL &sql;
    NetControl &net;
    const CompanyRecords &companies;
    const TAppSortGroups &sortGroups;
    IniFile &config;
    const Clock &clock;
    IBookingEditOpener *editOpener = nullptr;
    IDocumentService *documents = nullptr;
    IOldBookingConverter *converter = nullptr;
};

// The owner settlement: the user picks a company, a period and an owner, rental object or group,
// searches the invoiced bookings, may edit one of them, and ticks the rows to settle and print.
class TEigentuemerabrechnung : public QFrame {
    Q_OBJECT
public:
    // The columns of lvOwnerInvoice that the commands read.
    enum Column { Owner = 0, RentObject = 1, InvoiceNumber = 2, Arrival = 5, Departure = 6, BookingNumber = 7 };

    explicit TEigentuemerabrechnung(const OwnerSettlementServices &services, QWidget *owner = nullptr);
    ~TEigentuemerabrechnung() override;

    // Appends the condition of the owner, rental-object or group choice to a WHERE text.
    void AddSelectionFilter(QString &where);
    // The search's criteria as the controls stand, without the selection's condition.
    OwnerSearchCriteria searchCriteria() const;
    // The booking numbers of the ticked rows, in list order.
    QStringList checkedBookingIds() const;

    void SearchBtnClick();
    void EditBtnClick();
    void PrintBtnClick();
    void Button1Click();
    void Button3Click();
    void rbOwnersClick();
    void rbAppsClick();
    void rbAppGrpsClick();
    void lvOwnerInvoiceColumnClick(int column);
    // Less than zero, zero or more than zero as the first row sorts before, with or after the second.
    int lvOwnerInvoiceCompare(const QTreeWidgetItem &first, const QTreeWidgetItem &second) const;
    void cbSortPrintChange();

    int sortColumn() const { return m_sortColumn; }

private:
    void LoadAppGroups();
    void LoadApps();
    void LoadOwners();
    void LoadCompanies();
    void connectControls();
    void setPictures();
    void setColumnWidths();
    OwnerSelection selection() const;
    SettlementPeriod period() const;
    void fillList(const OwnerSearchResult &found);
    // Runs the search as the controls stand and shows what it finds with its count and total;
    // false when nothing is found, with the list emptied and the labels left as they were.
    bool showSearch();
    void sortList();
    void setAllChecked(bool checked);
    QMap<QString, QString> searchFields() const;
    QString periodText(const QDate &date) const;
    void printChecked(const OwnerPrintOptions &options);

    std::unique_ptr<Ui::TEigentuemerabrechnung> m_ui;
    OwnerSettlementServices m_services;
    int m_sortColumn = 0;
};
