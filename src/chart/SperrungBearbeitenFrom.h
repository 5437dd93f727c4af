#pragma once

#include "chart/EntryEditForm.h"

#include <memory>

namespace Ui {
class TSperrungBearbeitenFrom;
}

// "Sperrung bearbeiten": the reason of a block, over several lines.
class TSperrungBearbeitenFrom : public EntryEditForm {
    Q_OBJECT
public:
    explicit TSperrungBearbeitenFrom(KxSQL &sql, QWidget *owner = nullptr);
    ~TSperrungBearbeitenFrom() override;

    // The memo's lines joined by CR LF, as they are stored.
    QString description() const override;
    void setDescription(const QString &text) override;

private:
    std::unique_ptr<Ui::TSperrungBearbeitenFrom> m_ui;
};
