#pragma once

#include "app/AppConstants.h"
#include "db/RecordSaveGuard.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TEigentuemerNeu;
}
class BirthdayEntry;
class KxSQL;
class SalutationFollower;
class TUserFields;

// Creates or edits one owner: the row of ow bound to the "EFOW_" controls, the birthday in three
// small fields, the letter salutation proposed from title and name, the stamps of creation and
// change, the user-defined fields and, for an existing owner, the names of their rental objects.
class TEigentuemerNeu : public QWidget {
    Q_OBJECT
public:
    explicit TEigentuemerNeu(KxSQL &sql, QWidget *owner = nullptr);
    ~TEigentuemerNeu() override;

    // The caller of an existing owner loads the row (the binding, then these, in this order)
    // while the connection's current result stands on it.
    void loadRow(int id);
    void ShowDates();
    void LoadRentObjects();
    void SplitBirthday();

    // The host's OK: checks, then stores the row. True when the row was written; the host then
    // closes with OK. False leaves everything typed in place.
    bool Save();
    void FocusTitle();

    TUserFields &userFields() const { return *m_userFields; }
    int ownerId = -1;

private:
    void showPage(QWidget *page);
    bool emailAccepted();
    bool eventFilter(QObject *watched, QEvent *event) override;

    std::unique_ptr<Ui::TEigentuemerNeu> m_ui;
    KxSQL &m_sql;
    std::unique_ptr<TUserFields> m_userFields;
    BirthdayEntry *m_birthday;
    SalutationFollower *m_salutation;
    RecordSaveGuard m_guard{DBTables::OW, AppConstants::ApplicationTitle};
};
