#pragma once

#include "widgets/ModalDialog.h"

#include <memory>

namespace Ui {
class TTransferDBForm;
}
class DatabaseTools;
class KxSQL;

// The database tools window: copies every table from one connection entry's database into
// another's and, once opened with Shift and Ctrl held, creates, empties and drops the target's
// tables and runs statements on it. Its two connections are its own.
class TTransferDBForm : public ModalDialog {
    Q_OBJECT
public:
    // The lists offer the entries; the source list selects the active connection, or the first.
    TTransferDBForm(QWidget *owner, const QStringList &entries, const QString &activeConnection);
    ~TTransferDBForm() override;

    // What "DBTools" does: the window over the owner with the program's connection entries.
    static void open(QWidget *owner);

    // Shift and Ctrl held at the opening: the administrator tools become usable.
    void enableAdministratorTools();

public slots:
    void transferDBBtnClick();
    void createTablesBtnClick();
    void insertDefaultBtnClick();
    void deleteTablesBtnClick();
    void dropTablesBtnClick();
    void loadFromFileBtnClick();
    void sqlQueryBtnClick();
    void cancelClick();

private:
    void log(const QString &line);
    bool confirm(const QString &question) const;
    // Step P; false, after the message, when no target is chosen.
    bool prepareTarget();
    void prepare();
    QString sourceName() const;
    QString targetName() const;

    std::unique_ptr<Ui::TTransferDBForm> m_ui;
    std::unique_ptr<KxSQL> m_sourceSQL;
    std::unique_ptr<KxSQL> m_targetSQL;
    std::unique_ptr<DatabaseTools> m_tools;
};
