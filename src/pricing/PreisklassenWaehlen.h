#pragma once

#include "pricing/PreisklassenFrame.h"
#include "widgets/ModalDialog.h"

#include <memory>

namespace Ui {
class TPreisklassenWaehlenForm;
}
class DBAdapter;
class KxSQL;
class PriceClassChoice;

// The price classes one rental object offers: assigns one to a booking, or opens one in the
// editor. Enter and Escape both end it as cancelled.
class TPreisklassenWaehlenForm : public ModalDialog {
    Q_OBJECT
public:
    TPreisklassenWaehlenForm(KxSQL &sql, const DBAdapter &dictionary, PriceClassEditorOpener openEditor,
                             QWidget *owner = nullptr);
    ~TPreisklassenWaehlenForm() override;

    int rentObjectId = -1;
    int bookingId = -1;
    bool hasPriceClasses = true;

    void loadPriceClasses();
    // Shows "OK" in place of "Bearbeiten..." and lets a double click assign.
    void setAssignMode();
    void setHeader(const QString &caption, const QString &comment);

public slots:
    void Button1Click();
    void Button2Click();

private:
    int selectedRow() const;

    std::unique_ptr<Ui::TPreisklassenWaehlenForm> m_ui;
    std::unique_ptr<PriceClassChoice> m_choice;
    PriceClassEditorOpener m_openEditor;
    bool m_assignMode = false;
};
