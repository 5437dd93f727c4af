#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <memory>

namespace Ui {
class TPreisklassenBearbeiten;
}
class DBAdapter;
class IdSource;
class KxSQL;
class PriceClassEditor;
class QLineEdit;
class QTimer;
class TAppGlobals;
class TSaison;
struct TypedNumberField;

// The price-class editor: the class's type, flat prices, add-charges and discounts, and year by
// year the base price of each season of its group, edited in the self-drawn grid NSA. Each row's
// "Bearbeiten" cell opens the season's details. The base prices of the shown year are stored by
// OK and, after a question, at a change of year.
class TPreisklassenBearbeiten : public QWidget {
    Q_OBJECT
public:
    TPreisklassenBearbeiten(KxSQL &sql, const DBAdapter &dictionary, IdSource &ids, TAppGlobals &globals,
                            QWidget *owner = nullptr);
    ~TPreisklassenBearbeiten() override;

    // 1 new class, 3 existing class, 4 existing special class.
    int mode = 1;
    int priceClassId = -1;
    const bool closeHostOnOk = true;
    QList<TSaison *> rowSeasons;
    int seasonCounter = 0;
    bool buttonPressed = false;
    int pressedCol = -1;
    int pressedRow = -1;
    int editCol = -2;
    int editRow = -2;

    QLineEdit *Edit1() const;

    void loadPriceClass();
    // Stores the class and the shown year's base prices and closes the host; false when nothing
    // was stored, which keeps the host open.
    bool saveAndClose();
    void loadYear();
    // Stores the shown year's base prices, with an empty detail row for each season lacking one;
    // false, storing nothing, when a base price is not an amount.
    bool saveBasePrices();
    void copyDetailsToNextYear(int row);
    // Opens the details of the row's season.
    void openDetails(int row);

public slots:
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void NSASelectCell(int col, int row);
    void GPEditChange();
    void GPEditExit();
    void T1Timer();
    void Button1Click();
    void Button2Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int shownYear() const;
    // Ends the typing of a base price: an accepted one goes into its cell as the program writes
    // amounts; a refused one is said, the cell gets back its price and the edit opens on it again.
    // False when refused.
    bool takeEditedPrice();
    // The class's own fields a person types numbers into.
    QList<TypedNumberField> typedFields() const;
    void changeYear(int year);
    void makeButtonPictures();
    bool onButtonCell(int col, int row) const;

    std::unique_ptr<Ui::TPreisklassenBearbeiten> m_ui;
    std::unique_ptr<PriceClassEditor> m_editor;
    KxSQL &m_sql;
    const DBAdapter &m_dictionary;
    TAppGlobals &m_globals;
    QTimer *m_t1 = nullptr;
    QString m_priceBeforeEdit;
    bool m_takingPrice = false;
};
