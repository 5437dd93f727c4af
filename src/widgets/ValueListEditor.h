#pragma once

#include "widgets/StringGrid.h"

#include <optional>

// Rows of a key and a value under a title row, showing a list of "key=value" strings, one
// string a row. Values are edited in place; keys are fixed (painted as a fixed column and
// never selected) unless they are made editable. Keys are found without regard to case.
class ValueListEditor : public StringGrid {
    Q_OBJECT
public:
    explicit ValueListEditor(QWidget *parent = nullptr);

    void setTitleCaptions(const QString &keyTitle, const QString &valueTitle);

    bool keysEditable() const;
    void setKeysEditable(bool editable);

    // The entries as "key=value" lines, and back (a line without "=" is a key with an empty value).
    QStringList strings() const;
    void setStrings(const QStringList &lines);
    // The number of entries (the rows below the title row).
    int entryCount() const;

    QString key(int row) const;
    // The value of the first row with the key; empty when there is none.
    QString value(const QString &key) const;
    // Sets the value of the first row with the key, or appends a row for it.
    void setValue(const QString &key, const QString &value);
    // A new row at the end, or before the current row when `append` is false; returns its number.
    int insertRow(const QString &key, const QString &value, bool append);
    using StringGrid::insertRow;
    std::optional<int> findRow(const QString &key) const;
};
