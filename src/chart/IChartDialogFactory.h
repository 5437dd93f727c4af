#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <optional>

class QWidget;

// One row of the document chooser: the template's name (the row's caption), its source ("GL"
// global, "VO" the rental object's own) and its path.
struct DocumentChoice {
    QString name;
    QString source;
    QString path;

    bool operator==(const DocumentChoice &) const = default;
};

// What the chart opens of the folders built after it: the document chooser and the price engine.
// The program's main part implements it with the real classes.
class IChartDialogFactory {
public:
    virtual ~IChartDialogFactory() = default;

    // Shows the document chooser, owned by the chart, with these rows in this order and the first
    // selected, modally; returns the caption of the row selected when it closed, whichever way it
    // was closed; nothing when no row is selected any more.
    virtual std::optional<QString> chooseDocument(const QList<DocumentChoice> &rows) = 0;
    // Runs the price engine over the field map without messages: it reads START_DATE, END_DATE,
    // PRICECLASS and PERSONS and writes, among others, PRICECLASS_SAISONS and PRICECLASS_TYPE.
    virtual void calcPriceClass(std::map<QString, QString> &fields) = 0;

    // ---- The chart's booking commands: new ranges, the free-object search, the recalculation ----
    // A range dragged over free days as the dialog of the chart's mode opens with it: days at
    // 00:00 in civil seconds, the rental object, and for a booking or reservation the names of the
    // object's price classes with the index of its standard class (-1 when none is marked).
    struct NewRangeSetup {
        int64_t arrival = 0;
        int64_t departure = 0;
        QString rentObjectName;
        int rentObjectId = -1;
        QStringList priceClasses;
        int standardPriceClass = -1;
    };
    // Each dialog is owned by the chart, shown modally with dates and object fixed, and stores its
    // row itself; the chart does not read how it closed. An exception of the dialog reaches the
    // caller.
    // The new-booking dialog, in reservation mode when asked.
    virtual void newBooking(const NewRangeSetup &setup, bool reservation) = 0;
    // The allotment dialog (TYPE 3) and the block dialog (TYPE 4).
    virtual void newAllotment(const NewRangeSetup &setup) = 0;
    virtual void newBlock(const NewRangeSetup &setup) = 0;
    // The free-object search frame, owned by the host, with its persons listed and its period
    // preset (each picker keeps its time of day); null when there is none to show.
    virtual QWidget *createFreeObjectsFrame(QWidget *host, int64_t arrival, int64_t departure) = 0;
    // Computes price class, tourist tax and all amounts of the stored booking again and saves
    // them, without a dialog; called outside any transaction.
    virtual void RecalcBookingAll(int bookingId) = 0;
    // ---- end of the booking commands ----
};
