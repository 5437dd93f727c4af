#pragma once

#include "masterdata/OwnerList.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TEigentuemerBearbeiten;
}
class IMasterDataDialogs;
class IOwnerDocuments;
class KxSQL;
class QTimer;
struct WorkstationSettings;

// The owners list, a frame of the dialog host: finds owners by typing, opens one in the owner
// editor, deletes one to whom nothing refers and hands one to a document template.
class TEigentuemerBearbeiten : public QWidget {
    Q_OBJECT
public:
    TEigentuemerBearbeiten(KxSQL &sql, IMasterDataDialogs &dialogs, IOwnerDocuments &documents,
                           const WorkstationSettings &settings, QWidget *owner = nullptr);
    ~TEigentuemerBearbeiten() override;

    void loadOwners();
    void editOwner(int ownerId);

    // The host's "Ok", the button "Bearbeiten", the popup entry and a double click.
    void Bearbeiten1Click();
    void Lschen1Click();
    // Shows the open dialog and hands the chosen template and the current row's owner to the
    // document manager. Raises IntegerConversionError where the row holds no owner number.
    void btnPrintClick();

    bool noResult() const { return m_noResult; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void T1Timer();
    void KFSuchenachChange();
    void KFSuchenachKeyPress(QChar key);
    void OwnersCellMouseDown(int col, int row, bool leftButton);
    void SCBScroll(int position);
    void btnSortClick();
    void CBSOrderChange();
    void writeTitles();
    // The current row's owner number as a whole number, or -1.
    int currentOwner() const;
    void refuseDeletion(OwnerDeletion reason, bool asked);

    std::unique_ptr<Ui::TEigentuemerBearbeiten> m_ui;
    KxSQL &m_sql;
    IMasterDataDialogs &m_dialogs;
    IOwnerDocuments &m_documents;
    const WorkstationSettings &m_settings;
    OwnerList m_list;
    QTimer *m_t1;
    bool m_noResult = false;
    QChar m_lastKey;
};
