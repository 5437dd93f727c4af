#pragma once

#include "booking/AllotmentBlockCommand.h"
#include "widgets/ModalDialog.h"

#include <QDate>

class LabeledEdit;
class QDateEdit;
class QPushButton;

// What the allotment and the block dialog share: period, stay length and rental object, the
// checks of the confirm button in their order and the store. The subclass hands over its
// controls and its purpose text.
class RangeEntryForm : public ModalDialog {
    Q_OBJECT
public:
    // The controls of one dialog, by their names in its layout.
    struct Controls {
        QDateEdit *Ankunft;
        QDateEdit *Abreise;
        LabeledEdit *EDTWochen;
        LabeledEdit *EDTTage;
        LabeledEdit *EDTVermietobjekt;
        QPushButton *btnVobjektSuchen;
        QPushButton *confirm;
        QPushButton *cancel;
    };

    // A lock its opener holds for exactly this period of the rental object; the store runs under
    // it and leaves it to the opener.
    void handOverLock(const PeriodLock &lock) { m_openerLock = lock; }

    void setArrival(const QDate &day);
    void setDeparture(const QDate &day);
    void setRentObjectName(const QString &name);
    // Enables both pickers and shows the rental-object chooser, as the chart's popup does.
    void enablePeriodChoice();
    void updateStayLength();
    void btnVobjektSuchenClick();

protected:
    RangeEntryForm(const RangeEntryContext &context, RangeEntryInput::Kind kind, QWidget *owner);
    // Called by the subclass once its layout is set up.
    void attach(const Controls &controls);
    virtual QString purpose() const = 0;
    // The confirm button: true when the row was stored; the dialog stays open otherwise.
    bool confirm();

private:
    bool inputAccepted() const;

    RangeEntryContext m_context;
    RangeEntryInput::Kind m_kind;
    Controls m_controls{};
    std::optional<PeriodLock> m_openerLock;
};
