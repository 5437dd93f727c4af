#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TLeistungenFrame;
}
class DBAdapter;
class KxSQL;
class QMenu;
class QTreeWidgetItem;
class TLeistung;
class TLeistungen;
class TNeueLeistung;

// The services catalogue: the services of table sv listed by group, added, edited and deleted.
// Additions and edits stay in memory until SaveAndClose; a deletion is written at once.
class TLeistungenFrame : public QWidget {
    Q_OBJECT
public:
    // Loads the catalogue over the connection; askDelete: the workstation asks before deleting a
    // service (ASKBEFORE and ASKSERVICE).
    TLeistungenFrame(KxSQL &sql, const DBAdapter &dictionary, bool askDelete, QWidget *owner = nullptr);
    ~TLeistungenFrame() override;

    // Stores new and changed services and then closes the host. When they could not be stored
    // the host stays open with every change, so the user can try again.
    void SaveAndClose();

    const TLeistungen &services() const { return *m_services; }
    QMenu *PopupMenuL() const;

private:
    void FillGroups();
    void FillList();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void PopupMenuLPopup();

    TLeistung *selectedService() const;
    bool confirmDelete() const;
    // Fills the dialog from the service for an edit.
    static void showService(TNeueLeistung &dialog, const TLeistung &service);

    std::unique_ptr<Ui::TLeistungenFrame> m_ui;
    KxSQL &m_sql;
    const DBAdapter &m_dictionary;
    bool m_askDelete;
    std::unique_ptr<TLeistungen> m_services;
    QMenu *m_popup;
};
