#pragma once

#include <array>

// The menu items that open the report form, at its start pages 0 to 10 in this order.
inline constexpr std::array<const char *, 11> ReportPageItems = {"AnAbreise1",
                                                                 "Buchungen1",
                                                                 "Rechnungen1",
                                                                 "Zahlungen1",
                                                                 "FreieZeitrume1",
                                                                 "AnzahlderPersonen1",
                                                                 "Beherbergungststatistik1",
                                                                 "Aufenthaltsliste1",
                                                                 "Leistungen1",
                                                                 "Auslastungen1",
                                                                 "offeneRechnung1"};
