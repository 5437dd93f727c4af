#pragma once

#include "booking/ReleasedReservations.h"
#include "widgets/ModalDialog.h"

#include <memory>

namespace Ui {
class TReservationDeleteForm;
}
class Clock;
class IChartView;
class QMenu;
class QTreeWidgetItem;

// "Reservierungen löschen": the rows whose release date has come, with the guest's telephone
// numbers, so that the agency can call the guests, print the list and give up reservations.
// Filled once when first shown, together with the print group; deletions take no lock and send
// no event, the chart reloads at its next paint. The print group keeps the rows of the opening.
class TReservationDeleteForm : public ModalDialog {
    Q_OBJECT
public:
    // The chart may be null.
    TReservationDeleteForm(KxSQL &sql, const DBAdapter &dictionary, IDocumentService &documents, IChartView *chart,
                           const Clock &clock, QWidget *owner = nullptr);
    ~TReservationDeleteForm() override;

    // Fills the list and the print group the first time; later activations keep them.
    void FormActivate();
    // The popup's "Markierung löschen": the selected row, after a question.
    void Markierunglschen1Click();
    // "Ausgewählte löschen" and the popup's "Ausgewälte löschen": every checked row.
    void btnAusgewhltelschenClick();
    void btnDruckenClick();
    void btnSchlienClick();
    // The path of the global template of the type; copies as the template gives them.
    QString findDocumentTemplate(const QString &type, int &copies);

    QMenu *popupMenu() const { return m_popup; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setUpList();
    void setUpPopup();
    void addRow(const ReleasedReservations::Row &row);
    // Deletes the row's reservation when it still is a due one; false when it stays.
    RecordWrite deleteRow(const QTreeWidgetItem &item);
    void tellNotAllDeleted();
    void redrawChart();

    std::unique_ptr<Ui::TReservationDeleteForm> m_ui;
    ReleasedReservations m_reservations;
    IDocumentService &m_documents;
    IChartView *m_chart;
    const Clock &m_clock;
    QMenu *m_popup = nullptr;
    bool m_filled = false;
};
