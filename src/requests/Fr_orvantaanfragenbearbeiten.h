#pragma once

#include "requests/OrvantaAnfragenServices.h"
#include "requests/RequestRecord.h"

#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

namespace Ui {
class TOrvantaAnfragenFrame;
}

// Works through the booking requests that the Orvanta link imported: lists them, shows the guest
// of the selected one and whether that guest is in the guest file, takes the guest in, books or
// reserves the checked requests and deletes them. Every command works on the records of the last
// load, row by row.
class TOrvantaAnfragenFrame : public QWidget {
    Q_OBJECT
public:
    using sAnfragen_t = RequestRecord;

    explicit TOrvantaAnfragenFrame(OrvantaAnfragenServices services, QWidget *parent = nullptr);
    ~TOrvantaAnfragenFrame() override;

    // The records of the last load, parallel to the rows of the list.
    const std::vector<sAnfragen_t> &records() const { return m_records; }

    void loadAnfragen();
    void showRequest();
    void cbAlleAnfragenClick();
    // A selection and a deselection alike.
    void lvAnfragenSelectItem();
    // The guest's id in the guest file, -1 when not found.
    bool findGuest(const QString &name, const QString &firstName, const QString &city, const QString &postcode,
                   int &guestId);

    void btnAufnehmenClick();
    // Asks whether the missing guest of the row is to be taken in, then whether to edit it first;
    // true when both questions were put, whether or not a guest was stored.
    bool askAddGuest(int row);
    void addGuest(int row);
    void editNewGuest(int row);

    void btnBuchenClick();
    void btnReservierenClick();
    void btnLoeschenClick();
    // Books (type 1) or reserves the row's request without a dialog; true when it was stored.
    bool insertBooking(int type, int guestId, int row);
    void editBooking(int guestId, int row);
    void editReservation(int guestId, int row);
    // Marks the request processed, or deletes it with "anschließend löschen"; a request deleted
    // elsewhere meanwhile is told so.
    void finishRequest(int64_t requestId);
    // A request booked is no longer checked: when a later checked one fails, the list is not
    // loaded again, and pressing "Buchen" once more must not take it up a second time.
    void uncheckRequest(int64_t requestId);

private:
    // Deletes the requests of the conditions "id = …" (one per checked row).
    void deleteRequests(const QStringList &conditions);
    void addColumns(const QStringList &descriptions);
    void addRow(const sAnfragen_t &record);
    void clearPanel();
    int selectedRow() const;
    int guestOf(const sAnfragen_t &record);
    void bookChecked(int type);
    void bookRow(int type, int row);
    void editInDialog(int type, int guestId, int row);

    std::unique_ptr<Ui::TOrvantaAnfragenFrame> m_ui;
    OrvantaAnfragenServices m_services;
    std::vector<sAnfragen_t> m_records;
};
