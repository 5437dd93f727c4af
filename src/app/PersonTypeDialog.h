#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The person-type editor as the main window's command drives it: a grid of three columns
// (Description, IgnoreInCureCharge, IgnoreInPriceClass) below its header row, check boxes over
// the two flag columns and the choice of the default type.
class PersonTypeDialog {
public:
    virtual ~PersonTypeDialog() = default;

    // One row per person type, three texts each; the descriptions become the default's choices.
    virtual void setRows(const QList<QStringList> &rows) = 0;
    virtual void createCheckBoxes() = 0;
    // Chooses the item equal to the name; none when no item is.
    virtual void chooseDefault(const QString &name) = 0;
    // Runs the save when "Ok" is pressed, before the dialog closes: false, or a failure it told,
    // keeps the dialog open with what was typed.
    virtual void setSave(std::function<bool()> save) = 0;
    // Shows the dialog modally; its "Ok" gives 1.
    virtual int showModal() = 0;
    virtual QList<QStringList> rows() const = 0;
    // The text of the default's choice.
    virtual QString defaultType() const = 0;
};
