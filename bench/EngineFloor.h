#pragma once

#include "FirebirdFloor.h"
#include "MariaDbFloor.h"
#include "TypedFloor.h"
#include "support/TestDatabase.h"

#include <memory>

// The floor reader of the database's engine: its own C client reading by type, every text inline
// as the best program written against it reads them (MariaDB's client has them inline; Firebird's
// floor reads each text cast to a VARCHAR of its longest value).
inline std::unique_ptr<FloorReader> floorFor(const TestDatabase &database)
{
    if (database.engine() == TestDatabase::MySQL)
        return std::make_unique<MariaDbFloor>(database.host().toStdString(), database.port(),
                                              database.user().toStdString(), database.password().toStdString(),
                                              database.databaseName().toStdString());
    if (database.engine() == TestDatabase::Firebird)
        return std::make_unique<FirebirdFloor>(QStringLiteral("%1/%2:%3")
                                                   .arg(database.host())
                                                   .arg(database.port())
                                                   .arg(database.databaseName())
                                                   .toStdString(),
                                               database.user().toStdString(), database.password().toStdString());
    return std::make_unique<TypedFloorConnection>(database.databaseName());
}
