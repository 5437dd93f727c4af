#pragma once

#include "masterdata/EquipmentCatalogue.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TAppAusstattung;
}
class DBAdapter;
class IdSource;
class KxSQL;
class QMenu;
class QTreeWidgetItem;

// The equipment catalogue: the entries with a tick each, added, edited and deleted in the list
// only, and written back as a whole by save(), the host's OK. Closing the host otherwise drops
// every change.
class TAppAusstattung : public QWidget {
    Q_OBJECT
public:
    // askBeforeDelete: the workstation asks before deleting equipment (ASKBEFORE and ASKENVIRONMENT).
    TAppAusstattung(KxSQL &sql, const DBAdapter &dictionary, IdSource &ids, bool askBeforeDelete,
                    QWidget *owner = nullptr);
    ~TAppAusstattung() override;

    void loadList();
    // Writes the list to the table and closes the host; when no id can be drawn it says so, writes
    // nothing and leaves the host open.
    void save();

    QMenu *PopupMenu() const { return m_popupMenu; }

public slots:
    void Hinzufgen1Click();
    void Bearbeiten1Click();
    void Lschen1Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addRow(const EquipmentEntry &entry);
    QTreeWidgetItem *selectedRow() const;
    QList<EquipmentEntry> listedEntries() const;
    void buildPopupMenu();
    void closeHost(int result);

    std::unique_ptr<Ui::TAppAusstattung> m_ui;
    EquipmentCatalogue m_catalogue;
    bool m_askBeforeDelete;
    QMenu *m_popupMenu = nullptr;
};
