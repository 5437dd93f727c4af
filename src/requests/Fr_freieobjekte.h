#pragma once

#include "db/Minidb.h"
#include "requests/FreeObjectServices.h"

#include <QDate>
#include <QWidget>
#include <cstdint>
#include <memory>

namespace Ui {
class TFreieObjekteFrame;
}
class FreeObjectSearch;
class QTreeWidgetItem;

// Finds the rental objects free for a whole period that take the party, shows the price of the
// chosen one and books or reserves it for a guest from the guest picker. The frame only shows
// what FreeObjectSearch reads; each search and click computes anew.
class TFreieObjekteFrame : public QWidget {
    Q_OBJECT
public:
    explicit TFreieObjekteFrame(FreeObjectServices services, QWidget *parent = nullptr);
    ~TFreieObjekteFrame() override;

    // Appends one row "type=0" per person type; hosts call it once, right after making the frame.
    void fillPersonTypes();
    // The period an opener presets (a day of the chart, a dragged range).
    void setPeriod(const QDate &arrival, const QDate &departure);

    void btnSucheClick();
    void ListView1Click();
    void btnBuchenClick();
    void btnResevierenClick();
    // Tests the period of the selected row again and hands the booking on; true only when it was
    // stored.
    bool insertBooking(int type, int guest);

private:
    // The persons table of the inputs and their total; nothing when the first row has no key.
    bool readPersons(int &total);
    void listCandidate(FreeObjectSearch &search, int id, const QString &name, int64_t arrival, int64_t departure);
    void bookSelected(int type);
    bool personsGiven() const;
    QString personsText() const;
    QTreeWidgetItem *selectedRow() const;

    std::unique_ptr<Ui::TFreieObjekteFrame> m_ui;
    FreeObjectServices m_services;
    TMiniDB m_persons;
    bool m_searching = false;
};
