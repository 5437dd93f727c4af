#pragma once

#include <QList>
#include <QString>
#include <map>
#include <optional>

// One row of the document chooser: the template's name (the row's caption), its source ("GL"
// global, "VO" the rental object's own) and its path.
struct DocumentChoice {
    QString name;
    QString source;
    QString path;

    bool operator==(const DocumentChoice &) const = default;
};

// What the chart opens of the folders built after it: the document chooser and the price engine.
// The program's main part implements it with the real classes.
class IChartDialogFactory {
public:
    virtual ~IChartDialogFactory() = default;

    // Shows the document chooser, owned by the chart, with these rows in this order and the first
    // selected, modally; returns the caption of the row selected when it closed, whichever way it
    // was closed; nothing when no row is selected any more.
    virtual std::optional<QString> chooseDocument(const QList<DocumentChoice> &rows) = 0;
    // Runs the price engine over the field map without messages: it reads START_DATE, END_DATE,
    // PRICECLASS and PERSONS and writes, among others, PRICECLASS_SAISONS and PRICECLASS_TYPE.
    virtual void calcPriceClass(std::map<QString, QString> &fields) = 0;
};
