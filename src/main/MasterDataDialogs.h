#pragma once

#include "masterdata/IMasterDataDialogs.h"
#include "masterdata/IOwnerDocuments.h"

// What the master-data lists reach of the editors and of the program's document manager.
class MasterDataDialogs : public IMasterDataDialogs, public IOwnerDocuments {
public:
    MasterDataEditor newGuestEditor(TSystemMainForm &host) override;
    MasterDataEditor ownerEditor(TSystemMainForm &host, int ownerId, KxSQL &ownerRow) override;
    std::optional<QString> chooseDocumentTemplate(QWidget *owner, const DocumentTemplateRequest &request) override;
    void openLoeschenIn(QWidget *owner) override;
    void printOwner(const QString &templatePath, int ownerId, int copies) override;

    // The guest editor for a new guest with no country chosen, as the repeated entry opens it.
    MasterDataEditor guestEditorWithoutCountry(TSystemMainForm &host);

    // The program's one instance.
    static MasterDataDialogs &instance();
};
