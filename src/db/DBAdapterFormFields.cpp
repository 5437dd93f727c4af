/*
 * Moves one record between a form's controls and its table, and keeps track of mandatory and
 * dynamic fields. Loading, saving and marking walk the table's column definitions and find each
 * control through the name that getControlName builds, so renaming a control cuts it off from its
 * column. Dynamic columns take part in loading and saving only after loadDynFields has registered
 * them for the table. The user-field panel is addressed by a dynamic column's label, the database
 * by its column name.
 */
#include "db/DBAdapter.h"

#include "db/FormControl.h"
#include "db/Kxsql.h"
#include "db/MandatoryFieldFilter.h"
#include "db/RecordUpdate.h"
#include "db/SqlDialect.h"
#include "platform/DialogService.h"
#include "platform/UpperCase.h"
#include "widgets/ControlText.h"
#include "widgets/UserFields.h"

#include <QWidget>

namespace {

const QString DynFieldPrefix = QStringLiteral("DF_");

void showPlainMessage(const QString &text)
{
    DialogService::instance().messageBox(MessageKind::Plain, text, buttonBit(MessageButton::Ok));
}

void showError(const QString &text)
{
    DialogService::instance().messageBox(MessageKind::Error, text, buttonBit(MessageButton::Ok));
}

// A result's column name without a leading "table.".
QString withoutTablePrefix(const QString &name)
{
    // Without a dot indexOf answers -1, so mid starts at 0 and the whole name comes back;
    // "cu.DF_Farbe" gives "DF_Farbe".
    return name.mid(name.indexOf(u'.') + 1);
}

} // namespace

QString DBAdapter::getControlName(DBTable table, const QString &key) const
{
    if (!DBTables::isTable(table))
        return {};
    // The tables from "event" on carry no underscore behind their prefix.
    const QString separator = table < DBTables::EVENT ? QStringLiteral("_") : QString();
    return QStringLiteral("EF") + getTableKey(table) + separator + upperPerCharacter(key);
}

void DBAdapter::loadFormFields(QWidget &owner, DBTable table, KxSQL &sql, TUserFields *userFields) const
{
    const KxDataSet &row = sql.getDataSet();
    for (const auto &[key, field] : getTableFields(table)) {
        if (!field.loadIntoForm)
            continue;
        const std::optional<FormControl> control = FormControl::find(owner, getControlName(table, key));
        if (!control) {
            showPlainMessage(QStringLiteral("Feld nicht gefunden: ") + key);
            continue;
        }
        if (control->kind() != FormControl::Kind::Text) {
            control->load(row.fieldByName(field.column).asString(), field.sqlType);
            continue;
        }
        // A column the result lacks is reported, and the other fields are still loaded.
        try {
            control->load(row.fieldByName(field.column).asString(), field.sqlType);
        } catch (const std::exception &error) {
            showPlainMessage(QString::fromUtf8(error.what()));
        }
    }
    if (!userFields)
        return;
    for (const auto &[key, dynField] : getDynFields(table)) {
        // A value already in the panel wins over the one in the row.
        if (userFields->getValue(dynField.label).isEmpty())
            userFields->setValue(dynField.label, row.fieldByName(dynField.column).asString());
    }
}

FormSaveResult DBAdapter::saveFormFields(QWidget &owner, DBTable table, KxSQL &sql, const TUserFields *userFields) const
{
    QStringList keys;
    QStringList values;
    for (const auto &[key, field] : getTableFields(table)) {
        if (!field.saveFromForm)
            continue;
        const std::optional<FormControl> control = FormControl::find(owner, getControlName(table, key));
        if (!control)
            continue;
        // A control that yields no value leaves its column out of both lists, so an update does
        // not touch what is stored there. The two lists must stay parallel: the value at a
        // position belongs to the column at the same position.
        if (const std::optional<QString> value = control->saveValue(field.sqlType)) {
            keys.append(field.column);
            values.append(*value);
        }
    }
    if (userFields) {
        // Registered dynamic columns are written without the test for a missing value that form
        // columns have, so a field emptied in the panel is sent as well.
        for (const auto &[key, dynField] : getDynFields(table)) {
            keys.append(dynField.column);
            values.append(userFields->getValue(dynField.label));
        }
    }

    const QString idColumn = getFieldName(table, QStringLiteral("ID"));
    const QString tableName = getTableName(table);
    const std::optional<FormControl> idControl = FormControl::find(owner, getControlName(table, QStringLiteral("ID")));
    const std::optional<QString> idText = idControl ? idControl->shownText() : std::nullopt;
    // A missing id control and one that has no text to show end alike. Just a control that is
    // there and empty means a new row; treating the other cases as empty would insert a second row
    // for a record that is already stored.
    if (!idText) {
        showPlainMessage(QStringLiteral("Fehler, Index nicht gefunden!"));
        return FormSaveResult::Failed;
    }
    if (!idText->isEmpty()) {
        // Only a number names the row: the id goes into the condition unquoted.
        bool isNumber = false;
        // The text "12" leads to the condition value 12, while "12a" is refused. The condition is
        // built from the parsed number, so the control's text itself does not get into the
        // statement.
        const qlonglong id = idText->toLongLong(&isNumber);
        if (!isNumber) {
            showPlainMessage(QStringLiteral("Fehler, Index nicht gefunden!"));
            return FormSaveResult::Failed;
        }
        // The update is handed over as a callable, and writeRecord's answer decides the result:
        // DeletedElsewhere becomes Deleted, and anything else but Written becomes Failed.
        const RecordWrite write = writeRecord(sql, table, [&] {
            return sql.Update(tableName, keys, values,
                              QStringLiteral("WHERE ") + idColumn + QStringLiteral(" = ") + QString::number(id));
        });
        if (write == RecordWrite::Written)
            return FormSaveResult::Saved;
        return write == RecordWrite::DeletedElsewhere ? FormSaveResult::Deleted : FormSaveResult::Failed;
    }
    const QString counter = upperPerCharacter(tableName);
    const int id = getNextId(counter);
    if (id < 0) {
        showError(QStringLiteral("Fehler, neuer Index für Tabelle ") + counter +
                  QStringLiteral(" konnte nicht erstellt werden!"));
        return FormSaveResult::Failed;
    }
    // Column and value are both put in front, which keeps the two lists parallel. The new id is
    // not written back to the id control here.
    keys.prepend(QStringLiteral("N:") + idColumn);
    values.prepend(QString::number(id));
    return sql.Insert(tableName, keys, values, QString()) ? FormSaveResult::Saved : FormSaveResult::Failed;
}

bool DBAdapter::markEmptyMandatoryFields(QWidget &owner, DBTable table) const
{
    bool foundEmpty = false;
    for (const auto &[key, field] : getTableFields(table)) {
        if (!field.mandatory)
            continue;
        const std::optional<FormControl> control = FormControl::find(owner, getControlName(table, key));
        const std::optional<QString> text = control ? control->shownText() : std::nullopt;
        // A control that is missing or has no text to show does not count as empty. The walk goes
        // on after the first hit, so one call paints all empty mandatory controls of the table.
        if (text && text->isEmpty()) {
            setControlColor(control->widget(), MandatoryFieldColor);
            foundEmpty = true;
        }
    }
    return foundEmpty;
}

void DBAdapter::attachMandatoryFieldEvents(QWidget &owner, DBTable table) const
{
    MandatoryFieldFilter &filter = MandatoryFieldFilter::of(owner);
    for (const auto &[key, field] : getTableFields(table)) {
        if (!field.mandatory)
            continue;
        const std::optional<FormControl> control = FormControl::find(owner, getControlName(table, key));
        // The content does not matter here, just that the control has text at all; these are the
        // controls that markEmptyMandatoryFields can judge.
        if (control && control->shownText())
            filter.watch(control->widget());
    }
}

void DBAdapter::loadDynFields(DBTable table, KxSQL &sql)
{
    DynDBFieldMap &fields = m_dynFields[getTableKey(table)];
    // Emptied before the query, so that columns of an earlier load do not outlive a failed read.
    fields.clear();
    if (!sql.Query(sql.dialect().selectFirstRows(1, QStringLiteral("* FROM ") + getTableName(table))))
        return;
    // Just the column names of the result are used, not the values of its row.
    for (const QString &resultName : sql.getDataSet().fieldNames()) {
        const QString name = withoutTablePrefix(resultName);
        if (!name.startsWith(DynFieldPrefix, Qt::CaseSensitive))
            continue;
        // "DF_Farbe" gets the label "Farbe" and the key "FARBE". The label is cut after 255
        // characters, while the column keeps its full name for use in statements.
        const QString label = name.mid(DynFieldPrefix.size(), 255);
        const QString key = upperPerCharacter(label);
        fields[key] = DynDBField{key, name, true, label};
    }
}

const DynDBFieldMap &DBAdapter::getDynFields(DBTable table) const
{
    // For a registered table the caller gets the stored map itself, which loadDynFields empties
    // and refills in place; do not reload a table while walking over its dynamic columns.
    static const DynDBFieldMap none;
    const auto entry = m_dynFields.find(getTableKey(table));
    return entry == m_dynFields.end() ? none : entry->second;
}

QString DBAdapter::getDynFieldName(DBTable table, const QString &key) const
{
    const DynDBFieldMap &fields = getDynFields(table);
    // Keys are stored in upper case, so the requested key is raised the same way before the
    // search.
    const auto entry = fields.find(upperPerCharacter(key));
    return entry == fields.end() ? QString() : entry->second.label;
}

void DBAdapter::getDynFieldKeys(QStringList *list, DBTable table) const
{
    if (!list)
        return;
    for (const auto &[key, field] : getDynFields(table))
        list->append(key);
}
