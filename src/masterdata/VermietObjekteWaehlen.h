#pragma once

#include "masterdata/RentObjectPickerList.h"
#include "widgets/ModalDialog.h"

#include <memory>

namespace Ui {
class TVermietObjekteWaehlen;
}
class KxSQL;
struct WorkstationSettings;

// The modal rental-object picker: finds rental objects by typing and returns the NAME of the
// chosen one. Shown with showModal(); result 1 after OK, 2 after cancelling.
class TVermietObjekteWaehlen : public ModalDialog {
    Q_OBJECT
public:
    TVermietObjekteWaehlen(KxSQL &sql, const WorkstationSettings &settings, QWidget *owner = nullptr);
    ~TVermietObjekteWaehlen() override;

    void loadObjects();

    // The result: NAME of the chosen row.
    QString ObjectName;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void KFSuchenachChange();
    void CustomersCellSelectCell();
    void Button1Click();
    void CustomersCellMouseDown(int col, int row, bool leftButton);
    void CustomersCellDblClick();
    void SCBScroll(int position);
    void btnSortClick();

    void fillRows(const QList<QStringList> &rows);

    std::unique_ptr<Ui::TVermietObjekteWaehlen> m_ui;
    const WorkstationSettings &m_settings;
    RentObjectPickerList m_list;
    // While the grid fills, the window repaints but a search typed meanwhile waits for the end.
    bool m_filling = false;
    bool m_searchPending = false;
};
