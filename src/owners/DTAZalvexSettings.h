#pragma once

#include <QString>

// The ordering party the DTA wizard remembers between runs.
struct DTAZalvexUser {
    QString name;
    QString ort;
    QString bank;
    QString kto;
    QString blz;

    bool isComplete() const;
};

// The values the DTA wizard keeps between runs.
struct DTAZalvexValues {
    QString createDrive;
    int printCopies = 2;
    bool print = true;
    int currency = 0;
    DTAZalvexUser user;
};

// The wizard's settings file, section [DTA-Zalvex] of data/DTA-Zalvex.ini. A file that cannot be
// read gives the defaults; a write that fails ends the writing without a word, as the settings
// are a convenience and never worth stopping the wizard for.
class DTAZalvexSettings {
public:
    DTAZalvexSettings();

    DTAZalvexValues read() const;
    // "CreateDrive" only when a target is given, the five user values only when all five are.
    void write(const DTAZalvexValues &values) const;
    // The folder of new projects, created when missing; always ends with "/".
    QString defProjectPath() const;

    static QString fileName();

private:
    QString m_fileName;
};
