#pragma once

#include <QString>
#include <functional>
#include <optional>

class KxSQL;
class QWidget;
class TSystemMainForm;

// An editor frame put into a dialog host, with what the host calls of it. A null frame means
// that no editor could be made; the caller then opens nothing.
struct MasterDataEditor {
    QWidget *frame = nullptr;
    // The host's OK button: checks and stores; on success it sets the host's result to 1, on
    // failure it tells the user and keeps the host open.
    std::function<void()> save;
    // When the host is shown.
    std::function<void()> onShow;
    // Whether the editor stored its record; read after the host closed.
    std::function<bool()> saved;
};

// What a document command of the guest search asks of the template chooser: the host's window
// caption, its header comment, and the document type whose global templates it lists.
struct DocumentTemplateRequest {
    QString caption;
    QString comment;
    QString documentType;
};

// The editors of guests and owners as the master-data lists open them. They are built later than
// the lists; the program supplies them, tests a fake.
class IMasterDataDialogs {
public:
    virtual ~IMasterDataDialogs() = default;

    // The guest editor for a new guest (record id -1, country "Deutschland"), owned by the host.
    virtual MasterDataEditor newGuestEditor(TSystemMainForm &host) = 0;
    // The owner editor for that owner, owned by the host, filled from the row on which the
    // connection's current result stands: its fields, dates, rental objects and birthday.
    virtual MasterDataEditor ownerEditor(TSystemMainForm &host, int ownerId, KxSQL &ownerRow) = 0;
    // The template chooser in the dialog host, modal over the owner: the chosen template's path
    // (empty when there was none to choose), or none when the user left it without OK.
    virtual std::optional<QString> chooseDocumentTemplate(QWidget *owner, const DocumentTemplateRequest &request) = 0;
    // The dialog that empties the rental objects' own template lists ("Löschen in..."), modal.
    virtual void openLoeschenIn(QWidget *owner) = 0;
};
