#pragma once

#include "db/SqlDialect.h"

// A connection type the program does not know (or none loaded yet): values are escaped the
// MySQL way, and no connection can be opened.
class UnknownEngineDialect final : public SqlDialect {
public:
    QString qtDriver() const override { return {}; }
    EscapeRule escapeRule() const override { return EscapeRule::BackslashesAndDoubledQuotes; }
};
