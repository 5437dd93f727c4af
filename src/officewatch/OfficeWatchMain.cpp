#include "documents/OfficeWatch.h"

#include <QString>

// brelvo-officewatch <connection>: ends the office the program left running for the user's
// documents once the user has closed the last of them.
int main(int argc, char *argv[])
{
    if (argc != 2)
        return 2;
    OfficeWatch::run(QString::fromLocal8Bit(argv[1]));
    return 0;
}
