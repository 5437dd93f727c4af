#pragma once

#include "pricing/PriceFields.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class TPreisklassenEinstellungFrame;
}
class DBAdapter;
class KxSQL;
class TAppGlobals;

// One season's details of a price class: the values per person type, the switch for time-based
// day prices and the day prices by length of stay, all in the season's detail row. The base price
// is not shown here; the editor's grid keeps it.
class TPreisklassenEinstellungFrame : public QWidget {
    Q_OBJECT
public:
    TPreisklassenEinstellungFrame(KxSQL &sql, const DBAdapter &dictionary, TAppGlobals &globals,
                                  QWidget *owner = nullptr);
    ~TPreisklassenEinstellungFrame() override;

    int detailsExist = 0;
    QString seasonIdText;
    QString priceClassName;

    // The detail row the frame shows, read by the opener before the frame is shown.
    void setDetailRow(const FieldMap &row) { m_row = row; }
    // Asked before storing; storing goes on only when it answers true.
    void setSaveCheck(std::function<bool()> check) { m_saveCheck = std::move(check); }
    void setCaption(const QString &text);
    void setPriceClassId(int id);

    void loadDetails();
    // Stores the row and closes the host; false when nothing was stored.
    bool Save();
    // Lets only digits, "," and ".", backspace and Enter through; the others become 0.
    void ValueCharBlock(QChar &key) const;
    // Sorts the day-price lines as texts, without regard to case.
    void ValueLeftFocus();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<Ui::TPreisklassenEinstellungFrame> m_ui;
    KxSQL &m_sql;
    const DBAdapter &m_dictionary;
    TAppGlobals &m_globals;
    FieldMap m_row;
    std::function<bool()> m_saveCheck;
};
