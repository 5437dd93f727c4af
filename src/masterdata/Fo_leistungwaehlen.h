#pragma once

#include "widgets/ModalDialog.h"

#include <QStringList>
#include <memory>

namespace Ui {
class TLeistungWaehlenForm;
}
class DBAdapter;
class KxSQL;
class QTreeWidgetItem;
class TLeistungen;

// Puts together the services of one booking: the catalogue by group on the left, the chosen rows
// (count, name, date, unit, VAT rate, single and total price, day-price mark) and their sum. It
// starts from the booking's services; a booking without any gets the rental object's default
// services and every automatic service of the catalogue. Usable without being shown: the caller
// runs LoadChosenServices and AddDefaultServices and reads the rows and SumText.
class TLeistungWaehlenForm : public ModalDialog {
    Q_OBJECT
public:
    // Columns of a chosen row; Anzahl is the row's caption.
    enum Column { Anzahl, Bezeichnung, Datum, Einheit, Mwst, EPreis, GPreis, TPreis, ColumnCount };

    // Loads the catalogue over the connection.
    TLeistungWaehlenForm(KxSQL &sql, const DBAdapter &dictionary, QWidget *owner = nullptr);
    ~TLeistungWaehlenForm() override;

    // The booking's SERVICES list; empty while it has none.
    QString ServicesText;
    // The sum of the chosen rows, "0.00".
    QString SumText;
    // The booking's rental object; -1 for none.
    int RentObjectId = -1;

    void LoadChosenServices();
    // Only for a booking without services: the rental object's defaults, then the automatic
    // services not among the rows yet.
    void AddDefaultServices();

    // The chosen rows in order, each the texts of its eight columns.
    QList<QStringList> chosenRows() const;

private:
    void FillGroups();
    void FillServices();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void COUNTChange();
    void ListView1SelectItem();
    void UpdateServicesSum();

    void addDefaultsOfRentObject(const QString &today);
    void addAutomaticServices(const QString &today);
    QTreeWidgetItem *appendRow(const QStringList &columns);
    QTreeWidgetItem *selectedChosenRow() const;

    std::unique_ptr<Ui::TLeistungWaehlenForm> m_ui;
    KxSQL &m_sql;
    const DBAdapter &m_dictionary;
    std::unique_ptr<TLeistungen> m_services;
};
