#pragma once

#include <QString>
#include <QWidget>
#include <memory>

namespace Ui {
class TSaisonsFrame;
}
class DBAdapter;
class KxSQL;
class NetControl;
class QAction;
class QLineEdit;
class QMenu;
class QTreeWidgetItem;
class SeasonEditor;
class TSaison;
class TSaisonList;

// The season editor: the season groups, and per group and year the normal seasons (kept
// gap-free) and the special seasons. Every change is written at once, one year at a time:
// adding, renaming and deleting save the shown year, copying saves the next year and opening the
// group list saves the shown year; the year buttons and a group change save nothing.
class TSaisonsFrame : public QWidget {
    Q_OBJECT
public:
    TSaisonsFrame(KxSQL &sql, const DBAdapter &dictionary, NetControl &net, QWidget *owner = nullptr);
    ~TSaisonsFrame() override;

    void focusNameField();
    // The text of sgCombo; empty for "Standard".
    QString getGroupName() const;
    void loadSeasonGroups();
    // Fills the list with the shown year's seasons; reads nothing from the database.
    void loadSeasons();

    TSaisonList &seasons();
    int spacerIndex() const { return m_spacerIndex; }
    QMenu *PopupMenu() const { return m_popupMenu; }

public slots:
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void sgComboChange();
    void sgComboDropDown();
    void sgBtnNewClick();
    void Button1Click();
    void Umbenennen1Click();
    void Jahrvor1Click();
    void Lschen1Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int shownYear() const;
    void showYear(int year);
    // False when the year was not written (told, and the list reloaded as stored).
    bool saveYear(int year);
    // Not empty and no season's name in the year; a refusal is shown.
    bool acceptsNewName(const QString &name, int year);
    // The season of the selected row; null for none and for the spacer.
    TSaison *selectedSeason() const;
    bool isRowSelected() const;
    void addRow(TSaison *season, const QString &caption, int image);
    void resetEntry();
    void buildPopupMenu();
    bool startFieldKey(QLineEdit &field, bool isDay, const QString &key);

    std::unique_ptr<Ui::TSaisonsFrame> m_ui;
    std::unique_ptr<SeasonEditor> m_editor;
    QMenu *m_popupMenu = nullptr;
    int m_spacerIndex = 0;
};
