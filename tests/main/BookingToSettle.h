#pragma once

// A booking that the owner settlement finds, and its "Bearbeiten" from the settlement's host.

#include "db/Kxsql.h"
#include "owners/FR_Eigentuemerabrechnung.h"

#include <QDialog>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

// Booking 12 (invoice 5) of owner Ostwald's "Haus Watt", three nights from the arrival, not settled.
inline void insertBookingToSettle(KxSQL &sql, int64_t arrival)
{
    ASSERT_TRUE(sql.Execute("INSERT INTO ro (rentobject_id, name, owner_id) VALUES (4, 'Haus Watt', 3)"));
    ASSERT_TRUE(sql.Execute("INSERT INTO ow (owner_id, name, firstname) VALUES (3, 'Ostwald', 'Greta')"));
    ASSERT_TRUE(sql.Execute(QStringLiteral("INSERT INTO a (assignment_id, rentobject, owner, customer, type_val, "
                                           "invoice_id, owner_invoice_id, start_date, end_date, owner_data, "
                                           "guest_data, rentobject_data) VALUES (12, 4, 3, 0, '1', 5, 0, %1, %2, "
                                           "'', '', '')")
                                .arg(arrival)
                                .arg(arrival + 3 * 86400)));
}

// In the settlement's host: searches, chooses the one booking found and presses "Bearbeiten".
// False, with the failure added, when the host shows no such booking.
inline bool editTheOneFoundBooking(QDialog &host)
{
    auto *frame = host.findChild<TEigentuemerabrechnung *>();
    EXPECT_NE(frame, nullptr);
    if (!frame)
        return false;
    frame->findChild<QPushButton *>("SearchBtn")->click();
    auto *list = frame->findChild<QTreeWidget *>("lvOwnerInvoice");
    EXPECT_EQ(list->topLevelItemCount(), 1);
    if (list->topLevelItemCount() != 1)
        return false;
    list->setCurrentItem(list->topLevelItem(0));
    frame->findChild<QPushButton *>("EditBtn")->click();
    return true;
}
