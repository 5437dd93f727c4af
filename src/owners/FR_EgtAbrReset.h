#pragma once

#include "owners/OwnerStatementCancellation.h"

#include <QFrame>
#include <memory>

namespace Ui {
class TEgtAbrReset;
}
class Clock;
class IDocumentService;
class KxSQL;

// "Abrechnung stornieren": the user types statement numbers and ranges, a cancellation text, and
// whether the cancellation document is printed; the statements are cancelled and their bookings
// released for a new settlement.
class TEgtAbrReset : public QFrame {
    Q_OBJECT
public:
    TEgtAbrReset(KxSQL &sql, const Clock &clock, IDocumentService &documents, QWidget *owner = nullptr);
    ~TEgtAbrReset() override;

    void FocusNumberEdit();
    void Button1Click();
    // The path of the first template of the type, and its copies.
    QString GetDocument(const QString &type, int &copies);

private:
    // The memo's lines, each followed by CR LF.
    QString cancelText() const;
    void printCancellation(qint64 number);

    std::unique_ptr<Ui::TEgtAbrReset> m_ui;
    OwnerStatementCancellation m_cancellation;
    IDocumentService &m_documents;
};
