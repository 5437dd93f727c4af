#pragma once

#include "booking/TouristTaxTables.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TKurtaxenmodul;
}
class IdSource;
class KxSQL;
class QMenu;
class StringGrid;
class TAppGlobals;

// What the tourist-tax module works with: the main connection, the person types, the counters
// "TG" and "TS", and the workstation setting ASKBEFORE.
struct TouristTaxServices {
    KxSQL &sql;
    TAppGlobals &globals;
    IdSource &ids;
    bool askBefore = false;
};

// The editor of the tourist-tax groups, their tax seasons one year at a time and each season's
// price per person type. Every change is written by the operation that makes it; the price grid
// is written when it loses the focus, before the year changes and when the host closes.
class TKurtaxenmodul : public QWidget {
    Q_OBJECT
public:
    TKurtaxenmodul(QWidget *owner, const TouristTaxServices &services);
    ~TKurtaxenmodul() override;

    void reload();
    void loadTaxGroups();
    void loadTaxSeasons();
    void loadPersonPrices();
    void savePersonPrices();
    // Writes the price grid, a cell being edited included.
    void commitPersonPrices();
    // Copies the season and tells a refusal; the outcome says whether a copy was made.
    TaxOutcome copySeasonToYear(const QString &seasonId, int targetYear);
    // Makes the last group of that name current, as a click on its row does.
    void selectGroupByName(const QString &name);

    int shownYear() const;
    QMenu *TaxGroupPopup() const { return m_taxGroupPopup; }
    QMenu *TaxSaisonPopup() const { return m_taxSaisonPopup; }
    QMenu *CopyPopUp() const { return m_copyPopUp; }

private:
    void TaxGroupsClick();
    void TaxSaisonsClick();
    void TaxPersonsExit(QWidget *old, QWidget *now);
    void Hinzufgen1Click();
    void Umbenennen1Click();
    void Lschen1Click();
    void Hinzufgen2Click();
    void Umbenennen2Click();
    void lschen2Click();
    void Button7Click();
    void KopierenJahrvor1Click();
    void KopeirenJahrzurck1Click();
    void Jahrvor1Click();
    void Jahrzurck1Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();

    void setUpGrids();
    void setUpMenus();
    void connectControls();
    void showYear(int year);
    void copySelected(int step, const QString &text);
    void copyAll(int step, const QString &text);
    bool askDelete(const QString &text) const;
    // An input that refuses an empty or listed name while it is open; "-1" when cancelled.
    static QString askNewName(const QString &title, const QString &header, const QString &comment,
                              const QString &preset, const QStringList &listed, TaxOutcome taken);
    QString selectedGroupId() const;
    QStringList listedGroupNames() const;
    int selectedSeason() const;
    void runLoading(const std::function<void()> &load);

    std::unique_ptr<Ui::TKurtaxenmodul> m_ui;
    TouristTaxServices m_services;
    TouristTaxTables m_tables;
    QList<TaxSeasonRow> m_seasons;
    QMenu *m_taxGroupPopup = nullptr;
    QMenu *m_taxSaisonPopup = nullptr;
    QMenu *m_copyPopUp = nullptr;
    bool m_loading = false;
};
