#pragma once

#include "app/PersonTypeDialog.h"
#include "widgets/ModalDialog.h"

#include <memory>

namespace Ui {
class TGlobaleGaeste;
}
class QComboBox;
class TCheckStringGrid;

// The editor of the person types: one grid row per type with its name and the two flags that
// leave it out of the tourist tax and of the price class ("1" or "0", shown as check boxes that
// write the cell at once), and the choice of the main guest's type. The choice follows the
// position, not the name: it is refilled from the names after every edit, addition and removal.
// The main window's command fills it and stores what it holds at "Ok".
class TGlobaleGaeste : public ModalDialog, public PersonTypeDialog {
    Q_OBJECT
public:
    explicit TGlobaleGaeste(QWidget *owner = nullptr);
    ~TGlobaleGaeste() override;

    void setRows(const QList<QStringList> &rows) override;
    void createCheckBoxes() override { CreateCheckBoxes(); }
    void chooseDefault(const QString &name) override;
    void setSave(std::function<bool()> save) override { setOkCheck(std::move(save)); }
    int showModal() override { return ModalDialog::showModal(); }
    QList<QStringList> rows() const override;
    QString defaultType() const override;

    // Shows the flag cells of every data row as check boxes, ticked where the cell is "1".
    void CreateCheckBoxes();
    void FillGuestPersontype();

    void btnAddClick();
    void btnDropClick();
    void sgSetEditText(int col, int row, const QString &text);

    TCheckStringGrid *sg() const;
    QComboBox *GuestPersontype() const;

private:
    void FormCreate();
    void writeRow(int row, const QStringList &texts);

    std::unique_ptr<Ui::TGlobaleGaeste> m_ui;
};
