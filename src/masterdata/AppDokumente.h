#pragma once

#include "masterdata/DocumentTemplates.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class TAppDokumente;
}
class DBAdapter;
class IdSource;
class KxSQL;
class QAction;
class QMenu;
class QTreeWidgetItem;

// The global document templates: listed in name order, and every addition, change and deletion
// stored at once. Its host only closes it.
class TAppDokumente : public QWidget {
    Q_OBJECT
public:
    // Opens the dialog that clears the rental objects' own template lists; the button "Löschen
    // in..." is disabled without it.
    using LoeschenInOpener = std::function<void(QWidget *owner)>;

    TAppDokumente(KxSQL &sql, const DBAdapter &dictionary, IdSource &ids, LoeschenInOpener openLoeschenIn,
                  QWidget *owner = nullptr);
    ~TAppDokumente() override;

    void loadList();
    QMenu *PopupMenu() const { return m_popupMenu; }

public slots:
    void Hinzufgen1Click();
    // A copies column that is no whole number raises ConversionError before the dialog opens.
    void Bearbeiten1Click();
    void Lschen1Click();
    void Button4Click();
    // Enters the templates the program ships into an empty catalogue.
    void MustervorlagenClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addRow(const DocumentTemplate &document);
    void showInRow(QTreeWidgetItem &item, const DocumentTemplate &document);
    DocumentTemplate rowTemplate(const QTreeWidgetItem &item) const;
    QTreeWidgetItem *selectedRow() const;
    bool nameListed(const QString &name) const;
    void buildPopupMenu();

    std::unique_ptr<Ui::TAppDokumente> m_ui;
    DocumentTemplates m_templates;
    LoeschenInOpener m_openLoeschenIn;
    QMenu *m_popupMenu = nullptr;
    QAction *m_starterTemplates = nullptr;
};
