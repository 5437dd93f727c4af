#pragma once

#include "billing/DuplicateInvoiceReset.h"

#include <QObject>
#include <QString>

class KxSQL;
class QPainter;
class QPrinter;
class QWidget;

// The list of bookings that need repair, printed as a banded report (a heading on every page, the
// column titles once, a row per booking), and the reset of their duplicate invoice numbers. It is
// never shown; the start-up checks fill it and hand it to their dialog.
class TQRDupeInvoices : public QObject {
    Q_OBJECT
public:
    explicit TQRDupeInvoices(KxSQL &sql, QWidget *owner = nullptr);

    void addRow(const DupeInvoiceRow &row);
    const QList<DupeInvoiceRow> &rows() const { return m_rows; }

    // The page heading, QRLabel1.
    const QString &heading() const { return m_heading; }
    void setHeading(const QString &heading) { m_heading = heading; }

    // Asked before each detail band: more data moves to the next row; the end starts the next run
    // at the first row again.
    void QRNeedData(bool &moreData);
    void QR_AS_IDPrint(QString &value) const;
    void QR_INVOICE_IDPrint(QString &value) const;

    // Prints the list as one job on the printer as it is set up; false when the job cannot start.
    bool print(QPrinter &printer);
    // Prints on the default printer without dialog; says so when there is none.
    void printOnDefaultPrinter();

    // Resets the invoices of the rows under the wait window and reports the outcome; true when
    // they were reset.
    bool resetInvoices();

private:
    struct Page;
    void printBands(QPainter &painter, QPrinter &printer);

    KxSQL &m_sql;
    QWidget *m_owner;
    QList<DupeInvoiceRow> m_rows;
    int m_currentRow = 0;
    QString m_heading = QStringLiteral("Buchungen mit gleichen Rechnungsnummern");
};
