#pragma once

#include <QString>
#include <cstdint>
#include <functional>

// What the free-object search hands to the new-booking command run without its dialog.
struct FreeObjectBookingRequest {
    int type = 1; // 1 booking, 2 reservation
    int64_t start = 0;
    int64_t end = 0;
    int rentObject = -1;
    int priceClass = 0;
    int guest = -1;
    QString persons; // TMiniDB text of NAME and VALUE
    QString information;

    bool operator==(const FreeObjectBookingRequest &) const = default;
};

// The new-booking command without its dialog: claims the period (a lock or booking of another
// workstation refuses it, with its own message), stores the booking and answers whether it did.
using BookWithoutDialogFn = std::function<bool(const FreeObjectBookingRequest &)>;
