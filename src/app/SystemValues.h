#pragma once

#include <QString>

// Names and error texts the operating system gives; "" when it refuses.

QString GetLocalComputerName();
QString GetLocalUserName();

// "Fehlernummer: ", the number of the calling thread's last system error, a line feed and the
// system's text for that number.
QString GetLastErrorText();
