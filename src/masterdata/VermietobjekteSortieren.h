#pragma once

#include "masterdata/SortGroupsFile.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

namespace Ui {
class TVermietobjekteSortieren;
}
class IChartView;
class QListWidget;
class QTimer;
class SortGroupList;
class TAppGlobals;
class TAppSortGroups;

// The user's sort groups of rental objects: one tab per group holding the names of its rental
// objects in the group's order, filled by dragging from the list of all rental objects and
// ordered with the arrow buttons. The groups reach data/sortierung.ini only when the user
// answers "Ja" on closing.
class TVermietobjekteSortieren : public QWidget {
    Q_OBJECT
public:
    // The chart, when there is one, is rebuilt after a save.
    TVermietobjekteSortieren(TAppGlobals &globals, TAppSortGroups &groups, IChartView *chart, QWidget *owner = nullptr);
    ~TVermietobjekteSortieren() override;

    void loadGroups();
    // Asks whether to save when the groups changed since they were loaded, saves on "Ja" and
    // closes the host in any case.
    void confirmAndClose();
    // Writes the groups to the sort file and rebuilds the global groups; false when the file
    // could not be written (the old one stays as it was).
    bool saveGroups();

    // The list of the selected group; null when there is no group.
    QListWidget *currentList() const;
    // The lists of the groups in tab order.
    QList<QListWidget *> groupLists() const;

public slots:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void TabControl1Change();
    void BitBtn1MouseDown();
    void BitBtn1MouseUp();
    void BitBtn2MouseDown();
    void BitBtn2MouseUp();
    void TUTimer();
    void TDTimer();

public:
    // Only a drag from the list of all rental objects is accepted.
    bool MainBoxDragOver(QObject *source) const;
    void MainBoxDragDrop(QListWidget &target, QObject *source);

private:
    // Creates the group's tab and list; false (after the message) when the name is refused.
    bool newGroup(const QString &name);
    // Not empty, valid and not a group's name already; a refusal is shown.
    bool acceptsGroupName(const QString &name) const;
    bool hasSelectedEntry() const;
    void moveSelectedEntry(int step);
    void fillRentObjects(QStringList &allNames);
    // The groups as shown, with the ids of their rental objects.
    QList<SortGroupsFile::Group> shownGroups() const;
    void applyColours();

    std::unique_ptr<Ui::TVermietobjekteSortieren> m_ui;
    TAppGlobals &m_globals;
    TAppSortGroups &m_groups;
    IChartView *m_chart;
    QTimer *m_TU;
    QTimer *m_TD;
    QList<SortGroupList *> m_lists; // the object of each tab
    QListWidget *m_currentList = nullptr;
    int m_nextListNumber = 1;
    QString m_groupToCreate;
    bool m_loading = false;
    QList<SortGroupsFile::Group> m_loadedGroups;
};
