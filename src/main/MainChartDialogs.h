#pragma once

#include "chart/IChartDialogFactory.h"

class DBAdapter;
class KxSQL;
class TAppGlobals;

// What the occupancy chart opens of the folders built after it, with the real classes: the
// document chooser over the active window, and the price engine on the main component.
class MainChartDialogs final : public IChartDialogFactory {
public:
    MainChartDialogs(KxSQL &sql, TAppGlobals &globals, const DBAdapter &dictionary);

    std::optional<QString> chooseDocument(const QList<DocumentChoice> &rows) override;
    void calcPriceClass(std::map<QString, QString> &fields) override;

    // ---- The chart's booking commands (stand-ins until their dialogs and the recalculation are
    // wired in: each opens nothing and stores nothing) ----
    void newBooking(const NewRangeSetup &setup, bool reservation) override;
    void newAllotment(const NewRangeSetup &setup) override;
    void newBlock(const NewRangeSetup &setup) override;
    QWidget *createFreeObjectsFrame(QWidget *host, int64_t arrival, int64_t departure) override;
    void RecalcBookingAll(int bookingId) override;
    // ---- end of the booking commands ----

private:
    KxSQL &m_sql;
    TAppGlobals &m_globals;
    const DBAdapter &m_dictionary;
};
