#pragma once

#include "widgets/ModalDialog.h"

#include <QString>

class KxSQL;
class LabeledEdit;
class QPushButton;

// The stored texts of an allotment or a block as its edit dialog shows them: the days in the
// workstation's short date format, the rental object's name and the description.
struct EntryTexts {
    QString arrival;
    QString departure;
    QString rentObject;
    QString description;
};

// What the allotment's and the block's edit dialogs share: the period with its stay length and
// the rental object, read-only, and one description that "Ok" stores in the row of the booking
// id. The subclass hands over its controls and its description control.
class EntryEditForm : public ModalDialog {
    Q_OBJECT
public:
    int bookingId() const { return m_bookingId; }
    void setBookingId(int bookingId) { m_bookingId = bookingId; }

    void showEntry(const EntryTexts &texts);
    // Wochen and Tage from the texts of Ankunft and Abreise, when both have one.
    void updateStayLength();
    // "Ok": the description as it stands, an empty one included.
    void OkClick();

    virtual QString description() const = 0;
    virtual void setDescription(const QString &text) = 0;

protected:
    struct Controls {
        LabeledEdit *Ankunft;
        LabeledEdit *Abreise;
        LabeledEdit *EDTWochen;
        LabeledEdit *EDTTage;
        LabeledEdit *EDTVermietobjekt;
        QPushButton *Ok;
        QPushButton *Abbruch;
    };

    EntryEditForm(KxSQL &sql, QWidget *owner);
    // Called by the subclass once its layout is set up.
    void attach(const Controls &controls);

private:
    KxSQL &m_sql;
    Controls m_controls{};
    int m_bookingId = -1;
};
