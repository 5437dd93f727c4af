#pragma once

#include "masterdata/RentObjectEditorServices.h"
#include "masterdata/RentObjectListQuery.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TVermietobjektBearbeiten;
}
class NetControl;
class SearchListFrame;
struct WorkstationSettings;

// The rental-object list, a frame of the dialog host: finds rental objects with their owners by
// typing, opens one in the rental-object editor and deletes one to which no booking refers,
// telling the other workstations.
class TVermietobjektBearbeiten : public QWidget {
    Q_OBJECT
public:
    TVermietobjektBearbeiten(const RentObjectEditorServices &services, NetControl &net,
                             const WorkstationSettings &settings, QWidget *owner = nullptr);
    ~TVermietobjektBearbeiten() override;

    void Reload();
    void EditRentObject(int id);

    // The button "Bearbeiten", the popup entry and the host's "Ok". Where column 4 of the current
    // row holds no number, this and the delete raise IntegerConversionError.
    void Bearbeiten1Click();
    void Lschen1Click();

    bool noHits() const;

private:
    void ObjectsCellDblClick();
    int currentRentObject() const;

    std::unique_ptr<Ui::TVermietobjektBearbeiten> m_ui;
    RentObjectEditorServices m_services;
    NetControl &m_net;
    const WorkstationSettings &m_settings;
    RentObjectListQuery m_query;
    SearchListFrame *m_search;
};
