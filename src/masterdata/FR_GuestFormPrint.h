#pragma once

#include "masterdata/GuestListSort.h"
#include "masterdata/GuestSearch.h"

#include <QFrame>
#include <memory>
#include <optional>

namespace Ui {
class TGuestFormPrint;
}
class IDocumentService;
class IMasterDataDialogs;
class IniFile;
class KxSQL;
class QDateTimeEdit;
class QRadioButton;
class QTreeWidget;
struct GuestSearchSettings;
struct TypedNumberField;

// The guest search for serial letters (mode 1), guest lists (mode 2), the CSV export (mode 3) and
// birthday lists and letters (mode 4). The user sets criteria, searches, and ticks the guests the
// output commands work on. The settings of the mode are kept in a file of the data folder and
// written back when the frame is destroyed.
class TGuestFormPrint : public QFrame {
    Q_OBJECT
public:
    // The columns of LV.
    enum Column { NameColumn = 0, FirstNameColumn, ZipColumn, CityColumn, IdColumn, MarkColumn, ColumnCount };

    TGuestFormPrint(KxSQL &sql, IDocumentService &documents, IMasterDataDialogs &dialogs, QWidget *owner = nullptr);
    ~TGuestFormPrint() override;

    int mode() const { return m_mode; }
    // Chooses the mode and shows its controls; before LoadSearchSettings, which reads the mode's
    // settings file.
    void setMode(int mode);
    void LoadSearchSettings();

    // A number of months beyond the arrows' range or no count at all is refused under its caption,
    // as on leaving the field; the list then stays as it was.
    void btnSearchClick();
    void cbBlockedClick();
    void btnSelectAllClick();
    void btnSelectNoneClick();
    void LVColumnClick(int column);
    void FrameResize();

    // The output commands on the ticked guests. The printing ones first refuse copies beyond the
    // arrows' range or no count at all, as on leaving the field.
    void btnPrintClick();
    void btnPrintBirthdayMergeClick();
    void btnPrintListClick();
    void btnPrintBirthdayListClick();
    void btnExportClick();
    void btnSearchFileClick();
    void FillExportFieldList();

    // The guest numbers of the ticked rows, from top to bottom.
    QStringList checkedGuestIds() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setUpControls();
    void connectControls();
    QList<QRadioButton *> searchTypeButtons() const;
    int searchType() const;
    void setSearchType(int type);
    void applySettings(const GuestSearchSettings &settings);
    GuestSearchSettings settingsOfControls() const;
    void saveSettings();
    QList<TypedNumberField> monthFields() const;
    TypedNumberField copiesField() const;
    GuestSearchCriteria criteria() const;
    std::optional<BirthdayWindow> birthdayWindow() const;
    void addRow(const FoundGuest &guest);
    void sortList();
    void setChecked(QTreeWidget &list, bool checked);
    void setOutputButtonsEnabled(bool enabled);
    QStringList checkedExportKeys() const;
    int copies() const;
    std::optional<QString> chooseTemplate(const QString &caption, const QString &comment, const QString &type);
    void printSerialLetterOf(const QString &caption, const QString &comment, const QString &type);
    void printListOf(const QString &caption, const QString &comment, const QString &type, bool birthdays);

    std::unique_ptr<Ui::TGuestFormPrint> m_ui;
    KxSQL &m_sql;
    IDocumentService &m_documents;
    IMasterDataDialogs &m_dialogs;
    int m_mode = 0;
    std::unique_ptr<IniFile> m_settingsFile;
    GuestListSort m_sort;
    bool m_exportFieldsFilled = false;
};
