#pragma once

#include "app/AppConstants.h"
#include "db/RecordSaveGuard.h"
#include "masterdata/RentObjectEditorServices.h"
#include "masterdata/RentObjectListTexts.h"
#include "masterdata/RentObjectPictures.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TVermietobjektNeu;
}
class QKeyEvent;
class TLeistungen;
class TUserFields;
struct TypedNumberField;

// Creates or edits one rental object: the row of ro bound to the "EFRO_" controls, its lists shown
// in list views and grids on eight pages, the owner, company and tourist-tax group chosen by name.
class TVermietobjektNeu : public QWidget {
    Q_OBJECT
public:
    explicit TVermietobjektNeu(const RentObjectEditorServices &services, QWidget *owner = nullptr);
    ~TVermietobjektNeu() override;

    // The caller of an existing object loads the row while the connection's current result stands
    // on it: the binding, then the loaders in the callers' order.
    void loadRow(int id);

    void LoadEquipment();
    void LoadDocuments();
    void LoadPictures();
    void LoadServices();
    void LoadAddcharges();
    void LoadDiscounts();
    void ShowDates();
    void LoadOwner();
    void LoadCureGroup();

    // The host's on-show hook.
    void PrepareShow();
    // The host's OK: checks, then stores the row and redraws the chart. True when the row was
    // written; the host then closes with OK. False leaves everything typed in place.
    bool Save();

    int objectId = -1;
    QString ownerText;

private:
    // Pages.
    void B_DatenClick();
    void showMainPage();
    bool eventFilter(QObject *watched, QEvent *event) override;
    void comboHistoryEvent(QObject *watched, QEvent *event);
    void connectListPages();
    void connectServicesPage();

    // Equipment.
    void MergeEquipmentCatalogue();
    void StoreEquipment();
    void addEquipmentRow(const EquipmentRow &row);
    QList<EquipmentRow> equipmentRows() const;
    void BitBtn1Click();
    // Enter in the inline edits moves on and is dropped.
    bool equipmentEditKey(QObject *watched, const QKeyEvent &key);
    void AusstattungAddClick();
    void AusstattungEditClick();
    void AusstattungDeleteClick();

    // Documents.
    void StoreDocuments();
    void addDocumentRow(const DocumentRow &row);
    void Hinzufgen1Click();
    void Bearbeiten1Click();
    void Lschen1Click();

    // Pictures.
    void StorePictures();
    void refillPictures();
    void BitBtn3Click();
    void LBPicturesClick();
    void BitBtn2Click();

    // Price classes.
    void LoadPriceClasses();
    QList<PriceClassRow> priceClassRows() const;
    void showPriceClassRows(const QList<PriceClassRow> &rows);
    void StorePriceClasses();
    void LVPreisklassenDblClick();

    // Owner, company, tourist-tax group, dates.
    void FillOwners();
    void FillCompanies();
    void FillCureGroups();
    void StampDates();
    void StoreOwner();
    void StoreCompany();
    void StoreCureGroup();

    // Services.
    void FillServiceGroups();
    void FillGroupServices();
    QList<ServiceRow> serviceRows() const;
    void showServiceRows(const QList<ServiceRow> &rows);
    void StoreServices();
    void SERVICES_ADDClick();
    void SERVICES_EDITClick();
    void SERVICES_DELClick();
    void SERVICESSelectItem();
    void COUNTChange();

    // Charges and discounts.
    void StoreAddcharges();
    void StoreDiscounts();

    bool emailAccepted();
    // The object's own fields a person types numbers into.
    QList<TypedNumberField> typedFields() const;
    // False when the row was gone (told so) or the database refused the statement.
    bool clearCureGroupWhenChosen();

    std::unique_ptr<Ui::TVermietobjektNeu> m_ui;
    RentObjectEditorServices m_services;
    std::unique_ptr<TUserFields> m_userFields;
    std::unique_ptr<TLeistungen> m_catalogue;
    RentObjectPictures m_pictures;
    int m_shownPicture = -1;
    QString m_cureGroupName;
    QString m_loadedCureGroupId;
    RecordSaveGuard m_guard{DBTables::RO, AppConstants::ApplicationTitle};
};
