#pragma once

#include "widgets/VclColor.h"

#include <QObject>

// The signal colour of an empty mandatory field.
inline constexpr TColor MandatoryFieldColor = 0xAB93BA;

// Watches the mandatory fields of one form: a field that receives the focus turns white, and one
// that loses it is painted in the signal colour again while it is still empty. The form owns it.
class MandatoryFieldFilter : public QObject {
    Q_OBJECT
public:
    // The form's filter, made on first use.
    static MandatoryFieldFilter &of(QWidget &form);

    // Watching a field twice is watching it once.
    void watch(QWidget &field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit MandatoryFieldFilter(QWidget &form);
};
