#pragma once

#include "booking/PeriodClaim.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

class IBillingService;
class KxSQL;
class NetControl;
class TAppGlobals;

// What a new booking or reservation is made of once its input was checked.
struct NewBookingInput {
    // Civil seconds of the arrival and the departure day, each at 00:00:00.
    int64_t arrival = 0;
    int64_t departure = 0;
    int rentObjectId = -1;
    int customerId = -1;
    // TYPE 2 instead of 1.
    bool reservation = false;
    // The release day of a reservation, stored only when given.
    std::optional<int64_t> freeDate;
    // ASSIGNMENT_DATE: civil seconds of today at 00:00:00.
    int64_t today = 0;
    QString persons;
    QString passengers;
    QString services;
    QString servicesValue;
    QString information;
    // The price class by its name (the dialog) or by its id (-1: none; booking without dialog).
    std::optional<QString> priceClassName;
    int priceClassId = -1;
};

// Where a new booking is stored: the main connection, the services object, the coordination
// session and the guest invoice of the recalculation; the opener's lock, when it hands one over.
struct NewBookingTarget {
    KxSQL &sql;
    TAppGlobals &globals;
    NetControl &net;
    IBillingService &billing;
    std::optional<PeriodLock> openerLock;
    // Runs between the insert and the calculation, inside their transaction: where tests stand in
    // for a program that dies half-way.
    std::function<void(int bookingId)> beforeCalculation;
};

// Stores a new booking or reservation: reads the rental object's row, builds the first values of
// the booking (cleaning, charges and discounts with their owner lists, price class, the snapshots
// of rental object, guest and owner), claims the period, inserts the row and has it calculated in
// the same transaction, so no booking is ever stored without its amounts. Every refusal is told to
// the user here, and so is a booking calculated without VAT; true only when a row was stored.
class NewBookingCommand {
public:
    explicit NewBookingCommand(const NewBookingTarget &target) : m_target(target) {}

    bool store(const NewBookingInput &input);
    // The id of the row stored by the last store; 0 when none was.
    int storedId() const { return m_storedId; }

    // The columns the claim writes after ID, from the input and the rental object's row (texts
    // under its column keys).
    PeriodClaim::Columns columns(const NewBookingInput &input, const std::map<QString, QString> &rentObject);

private:
    PeriodClaim::Outcome insertCalculated(const NewBookingInput &input, const std::map<QString, QString> &rentObject);
    // The rental object's row under its column keys; nothing when it is gone.
    std::optional<std::map<QString, QString>> rentObjectRow(int rentObjectId);
    std::optional<QString> priceClassOf(const NewBookingInput &input);

    NewBookingTarget m_target;
    int m_storedId = 0;
};
