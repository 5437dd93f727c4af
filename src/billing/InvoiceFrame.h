#pragma once

#include "widgets/StringGrid.h"

#include <QWidget>
#include <memory>
#include <optional>

namespace Ui {
class TInvoiceFrame;
}
class KxSQL;
class TAppGlobals;
struct InvoiceSettingsValues;
struct TypedNumberField;

// The invoice settings: the VAT rates by date and the defaults of a booking's first payment,
// shared by all workstations. The frame loads them when made; the host's OK button stores them.
// Grid cells are edited only through the two hidden editors laid over the chosen cell.
class TInvoiceFrame : public QWidget {
    Q_OBJECT
public:
    TInvoiceFrame(KxSQL &sql, TAppGlobals &globals, QWidget *owner = nullptr);
    ~TInvoiceFrame() override;

    void loadTaxRates();

public slots:
    // Stores the six keys and refreshes the program's copies; a number or date that cannot be
    // read, or settings that could not be loaded, store nothing and keep the dialog open.
    void saveSettings();
    void btnAddClick();
    void btnDropClick();
    void sgSelectCell(int col, int row);
    void DTPChange();
    void DTPExit();
    void EDTChange();
    void EDTExit();
    void PaymentTargetDateClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showSettings(const InvoiceSettingsValues &values);
    InvoiceSettingsValues shownSettings(const QString &globalTax) const;
    void placeEditor(QWidget &editor, int col, int row);
    TypedNumberField firstPaymentField() const;
    // The edit over a cell of the rate column.
    TypedNumberField rateField() const;
    // Ends the typing of a rate: an accepted one goes into its cell as a whole number; a refused
    // one is said, the cell gets back its rate and the edit opens on it again. False when refused.
    bool takeEditedRate();
    // The stored VAT text of the grid; nothing, after saying why, when a row cannot be read.
    std::optional<QString> buildTaxRates();
    bool isEditing() const { return m_editing.isValid(); }
    void endEditing() { m_editing = {-2, -2}; }
    int currentYear() const;
    // Keeps the dialog open after a failed save.
    void keepHostOpen();

    std::unique_ptr<Ui::TInvoiceFrame> m_ui;
    KxSQL &m_sql;
    TAppGlobals &m_globals;
    // The cell being edited; {-2, -2} while none is.
    GridCoord m_editing{-2, -2};
    bool m_loading = false;
    // The stored settings were read; false after a failed read, whose defaults are never stored.
    bool m_loaded = false;
    QString m_rateBeforeEdit;
    bool m_takingRate = false;
};
