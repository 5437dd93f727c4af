#pragma once

#include "db/CatalogFields.h"
#include "db/DBField.h"
#include "db/DBTable.h"
#include "db/DynDBField.h"
#include "db/RecordUpdate.h"

#include <QString>
#include <QStringList>
#include <map>

class IdSource;
class KxSQL;
class QWidget;
class SqlDialect;
class TLeistungen;
class TSaisonList;
class TUserFields;

// How a form's record was written by DBAdapter::saveFormFields.
enum class FormSaveResult { Saved, Deleted, Failed };

// The data dictionary: the 25 tables by number with their table keys and physical names, and
// every column of a table by its logical key. Column keys may be given in any case. Walks over a
// table's columns follow the byte order of the keys. The program uses the one instance of
// getInstance(); tests make their own.
class DBAdapter {
public:
    DBAdapter();

    static DBAdapter &getInstance();

    // "AS" ... "NCS"; empty for a number that names no table.
    QString getTableKey(DBTable table) const;
    // "a" ... "ncs"; empty for a number that names no table.
    QString getTableName(DBTable table) const;

    // The physical column name. Throws DBAdapterError "DBADAPTER: EMPTY_KEY: <table key>.<KEY>"
    // for a key the table lacks.
    QString getFieldName(DBTable table, const QString &key) const;
    // The name under which a column is read from a result: "<table>.<column>" once table prefixes
    // are on (SQLite reports joined columns that way), else the column alone. Throws as
    // getFieldName.
    QString getFullFieldName(DBTable table, const QString &key) const;
    // The logical key of a physical column name, compared without regard to case; a leading
    // "table." is ignored. Empty when no column of the table has that name.
    QString getFieldKey(DBTable table, const QString &columnName) const;

    // Empty text, SqlType::UnlimitedText and 0 for a key the table lacks.
    QString getFieldCaption(DBTable table, const QString &key) const;
    SqlType getFieldSQLType(DBTable table, const QString &key) const;
    quint8 getFieldFlags(DBTable table, const QString &key) const;

    // Empty for a number that names no table. Valid as long as the dictionary.
    const DBFieldMap &getTableFields(DBTable table) const;

    // Called once the connection is known to be SQLite; nothing switches it off again.
    void setUseTablePrefix();

    // Where the ids of new rows come from; not owned. Until the program installs one, every draw
    // answers -1.
    void setIdSource(IdSource *source) { m_idSource = source; }
    // The counter's next value; -1 when none could be drawn.
    int getNextId(const QString &counterName) const;

    // Form binding, mandatory fields and dynamic user fields, in DBAdapterFormFields.cpp. The
    // control of column KEY of a table is the owner's descendant named getControlName(table, KEY).

    // "EF", the table's binding prefix and the key in upper case ("EFCU_NAME", "EFTGNAME"); empty
    // for a number that names no table.
    QString getControlName(DBTable table, const QString &key) const;
    // Fills the table's controls from the current row of sql's result, and the empty fields of
    // the user-field panel when one is given. A missing control is reported by name.
    void loadFormFields(QWidget &owner, DBTable table, KxSQL &sql, TUserFields *userFields) const;
    // Writes the controls (and the panel's fields) as one row: an update of the row whose id the
    // id control holds, or an insert under a new id drawn from the table's counter when that
    // control is empty. Deleted, after telling the user, when the row to update is gone (another
    // workstation deleted it; no row is made in its place). Failed when nothing was written:
    // after a message when the id control is missing, its text is no integer or no id could be
    // drawn; sql reports a failed statement.
    FormSaveResult saveFormFields(QWidget &owner, DBTable table, KxSQL &sql, const TUserFields *userFields) const;
    // Paints every empty mandatory control; true when there was one.
    bool markEmptyMandatoryFields(QWidget &owner, DBTable table) const;
    // From now on a mandatory control turns white with the focus and is painted again when it
    // loses the focus empty.
    void attachMandatoryFieldEvents(QWidget &owner, DBTable table) const;
    // Registers the table's "DF_" columns from one row read through sql; none when the read fails.
    void loadDynFields(DBTable table, KxSQL &sql);
    // Empty for a table without dynamic columns.
    const DynDBFieldMap &getDynFields(DBTable table) const;
    // The column's label; empty for a key the table lacks.
    QString getDynFieldName(DBTable table, const QString &key) const;
    // Appends the keys in order; nothing happens without a list.
    void getDynFieldKeys(QStringList *list, DBTable table) const;

    // Schema creation, in DBAdapterSchema.cpp. The dialect is the connection's (KxSQL::dialect())
    // or, without one, SqlDialect::forConnectionType.

    // The CREATE TABLE statement of one table, ended by an empty line.
    QString getCreateTableScript(DBTable table, const SqlDialect &dialect) const;
    // The index statements of the dialect, one line each; each is also run on the connection
    // when one is given.
    QString getIndexScript(KxSQL *connection, const SqlDialect &dialect) const;
    // Every table in creation order, then the indexes.
    QString getSchemaScript(const SqlDialect &dialect) const;
    // With a connection, creates every table and then the indexes on it; failures are the
    // connection's to report. With a file name, then saves the schema script with CR LF line
    // ends and returns it; throws DBAdapterError when the file cannot be written. Empty text for
    // an empty file name.
    QString createTables(KxSQL *connection, const QString &fileName, const SqlDialect &dialect) const;
    // MySQL's table optimisation for every table, sent on whatever connection is given.
    void optimizeTables(KxSQL *connection) const;

    // "1", "30", "255", "1024" or "4096" for the sized text types, else empty.
    static QString getVarcharSize(SqlType type);

    // Seasons and services, in DBAdapterStorage.cpp. Ids of new rows are drawn first; when one
    // cannot be drawn the user is told and nothing is written. The writes of one save run in one
    // transaction, and the saves answer whether it was committed.

    // Writes the seasons of the list that start in the year as rows of the named group ("Standard"
    // or empty: the standard group; a name that table sg lacks is stored as the standard group);
    // a new season takes its id once its row is written. Seasons missing from the list stay.
    // A stored season deleted elsewhere is told under the one row rule and nothing is written.
    RecordWrite saveSeasons(TSaisonList &list, const QString &groupName, KxSQL &sql, int year) const;
    // Replaces the list's content by the group's seasons in the order of their start; a name that
    // table sg lacks loads the seasons of every group.
    void loadSeasons(TSaisonList &list, const QString &groupName, KxSQL &sql) const;
    // Inserts the services without id, which take their new ids, and updates those with STATE 1;
    // every written service is left with STATE 0. A changed service deleted elsewhere is told under
    // the one row rule and nothing is written.
    bool saveServices(TLeistungen &services, KxSQL &sql) const;
    // Deletes the rows of the services with STATE -1, all or none; one deleted elsewhere is told
    // under the one row rule.
    RecordWrite deleteServices(const TLeistungen &services, KxSQL &sql) const;
    // Replaces the list's content by the rows of table sv; of rows with equal NAME, CHUNKS and
    // COSTS the first is kept. Throws DBAdapterError for a price or rate that is no number.
    void loadServices(TLeistungen &services, KxSQL &sql) const;

    // Field catalogues of documents and lists, in DBAdapterCatalogs.cpp. Each empties the
    // catalogue first; keys are compared exactly.

    // The columns of the table: IDENTIFIER, NAME, DESCRIPTION, TYPE.
    void getFieldCatalog(DBTable table, FieldCatalog &catalog) const;
    // The manual fields of the group: IDENTIFIER, NAME, TYPE.
    void getManualFieldCatalog(FieldCatalog &catalog, const QString &group) const;
    // The columns of a list-valued column: IDENTIFIER (the list field), MDBIDENTIFIER, MDBNAME,
    // MDBDESCRIPTION, MDBTYPE.
    void getMiniDBFieldCatalog(DBTable table, const QString &listField, FieldCatalog &catalog) const;
    // The columns of a list-valued column; empty for one without definitions.
    const MiniDBFieldMap &getMiniDBFields(DBTable table, const QString &listField) const;

private:
    void loadCatalogDefinitions();

    const DBField *findField(DBTable table, const QString &key) const;
    QString primaryKeyColumn(DBTable table) const;

    std::map<QString, DBFieldMap> m_tables; // by table key
    // The registered "DF_" columns, by table key.
    std::map<QString, DynDBFieldMap> m_dynFields;
    bool m_useTablePrefix = false;
    IdSource *m_idSource = nullptr;
    std::map<QString, std::map<QString, MiniDBFieldMap>> m_miniDBFields; // by table key, list field
    std::map<QString, ManualFieldMap> m_manualFields;                    // by group
};
